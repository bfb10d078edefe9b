#include "mainwindow.h"

#include "msgbox.h"
#include "vldocument.h"

#include <QFileInfo>

// What the reader of another program's file could not keep reaches the user: once after the
// file opens, and as a question before the first save would write over that file.

void MainWindow::showImportNotes(VLDocument *doc)
{
    if (!doc || doc->microImportNotes.isEmpty())
        return;
    const QString name = QFileInfo(doc->filePath).fileName();
    QString text = tr("%1 was opened, but not everything in it could be kept:").arg(name);
    for (const QString &line : qAsConst(doc->microImportNotes))
        text += QStringLiteral("\n- ") + line;
    MsgBox::information(this, tr("Open File"), text, QMessageBox::Ok);
}

MainWindow::SaveOver MainWindow::askSaveOverImport(VLDocument *doc)
{
    if (!doc || doc->microImportLosses.isEmpty())
        return SaveOver::Write;
    // One line for each kind of content, as the reader of the file recorded them.
    QString text = tr("Saving will drop:");
    for (const QString &line : qAsConst(doc->microImportLosses))
        text += QStringLiteral("\n- ") + line;
    text += QLatin1Char('\n') + tr("Save anyway, or Save As .vlpx?");
    const int answer = MsgBox::question(this, tr("Save"), text, tr("Save Anyway"), tr("Save As .vlpx"), tr("Cancel"));
    if (answer == 0) {
        doc->microImportLosses.clear();
        return SaveOver::Write;
    }
    if (answer == 1) {
        if (saveAsked(doc, VLFileFormats::DocumentOffer))
            return SaveOver::SavedElsewhere;
    }
    return SaveOver::Cancelled;
}
