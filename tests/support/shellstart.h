#ifndef SHELLSTART_H
#define SHELLSTART_H

#include "ribbonstyle.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"

#include <QApplication>
#include <QFile>

// For the programs that run the main window: its style and names, and the settings read
// afresh from a removed file, so that every run starts from the first-start state.
namespace TestSupport {

inline void startShell()
{
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QFile::remove(VLFilePathManager::configPath(QStringLiteral("settings.xml")));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
}

} // namespace TestSupport

#endif
