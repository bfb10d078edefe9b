/*
 * Offers one button that writes the active document as an Excel workbook and then opens the file.
 * The constructor connects the button to exportExcel, which works out a starting path, asks for
 * the file name, lets the main window do the writing and opens the result on success. The starting
 * folder comes from the recent file manager in the shared settings, which is also told the path
 * that was chosen. Without a main window the pane stays empty.
 */
#include "officepage.h"

#include "imagepath.h"
#include "exporthost.h"
#include "mainwindow.h"
#include "stylebutton.h"
#include "vldocument.h"
#include "vlfileformats.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

OfficePage::OfficePage(QWidget *parent)
    : ExportPane(parent)
{
    if (!mainWindow())
        return;
    auto *button = new StyleButton(this);
    button->setStyleType(StyleButton::IconCaption);
    button->setIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/4_excel.svg"))), true);
    button->m_captionText = tr("Excel");
    button->setObjectName(QStringLiteral(":/backstage/image32/backstage/4_excel.svg-StyleButton"));
    connect(button, &QToolButton::clicked, this, &OfficePage::exportExcel);
    buildPane(tr("Export to MS Office"),
              tr("Save to the MS Excel file to make this document available from any computer with MS Office."),
              button);
}

OfficePage::~OfficePage() = default;

void OfficePage::exportExcel()
{
    VLDocument *doc = mainWindow() ? mainWindow()->activeDocument() : nullptr;
    if (!doc)
        return;
    VLRecentFileManager &recent = VLDocument::s_config.recentFileManager;
    QString start = recent.recentFileFolder;
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With the folder /home/docs, a document named plan.v2.abc is offered as
    // /home/docs/plan.v2.xlsx, since completeBaseName drops just the last suffix. A document
    // without a name leaves the bare folder as the start.
    if (!doc->fileName.isEmpty())
        start += QLatin1Char('/') + QFileInfo(doc->fileName).completeBaseName() + QStringLiteral(".xlsx");
    QString selected;
    QString path = MainWindow::askSaveName(this, tr("Export"), start,
                                           VLFileFormats::filters(VLFileFormats::WorkbookOffer), &selected);
    // An empty path means the dialog was cancelled, so the remembered folder and the cursor stay
    // as they were.
    if (path.isEmpty())
        return;
    recent.setRecentFileFolder(path);
    setCursor(Qt::WaitCursor);
    // The mapping dialog runs inside, before anything is written.
    const bool written = mainWindow()->exportToFile(path, selected, VLFileFormats::WorkbookOffer);
    setCursor(Qt::ArrowCursor);
    // Only a file that is really there is handed to the desktop; a plain path is no URL.
    if (written)
        MainWindow::openUrl(QUrl::fromLocalFile(path));
}
