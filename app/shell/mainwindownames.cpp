#include "mainwindow.h"

#include "shellnames.h"
#include "vldocument.h"

void MainWindow::initialize()
{
    // Loading appends to the lists, so a second window of the same run must not load again.
    VLRecentFileManager &recent = VLDocument::s_config.recentFileManager;
    if (recent.recentFiles.isEmpty() && recent.recentFolders.isEmpty())
        recent.load();
    ShellNames::fill();
}
