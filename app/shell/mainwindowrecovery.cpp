#include "mainwindow.h"

#include "filerecoverydialog.h"
#include "ribbonbackstageview.h"
#include "runinglog.h"
#include "vldocument.h"

#include <QFileInfo>


// Autosave copies and their recovery.

QString MainWindow::originalNameOfCopy(const QString &copyPath)
{
    return VLDocument::originalNameOfCopy(copyPath);
}

bool MainWindow::openRecoveryCopy(const QString &path)
{
    VLDocument *doc = newDocument();
    if (!doc->loadFromFile(path)) {
        RuningLog::errorLog(doc->errorString());
        removeDocument(doc);
        return false;
    }
    ++m_docCounter;
    // The copy lives in the autosave folder, which Delete All and later copies overwrite: the
    // document stands for the file the copy was made for (empty for a new one), and Save asks
    // where to keep the work, offering that file.
    const QString source = doc->copySourcePath;
    doc->filePath = QFileInfo(source).absolutePath() == QFileInfo(path).absolutePath() ? QString() : source;
    doc->templatePath.clear();
    // Its copies go on under the copy's own name: the next one replaces it, and a save or
    // close removes it, so each crash leaves one copy per document.
    if (!doc->adoptBackupCopy(path))
        doc->releaseBackupName();
    doc->setFileName(originalNameOfCopy(path));
    doc->savedName.clear();
    doc->isModified = true;
    checkGanttViewActions();
    activeDocChanged(doc);
    setViewFocus();
    return true;
}

void MainWindow::autoSaveDocuments()
{
    for (VLDocument *doc : qAsConst(m_documents)) {
        if (doc->isModified && !doc->saveBackup())
            RuningLog::errorLog(doc->errorString());
    }
}

void MainWindow::showFileRecoveryDialog()
{
    // Every copy no open document holds is offered, however old: it goes only when its document
    // is saved or the user deletes it.
    if (FileRecoveryDialog::recoveryFiles(true).isEmpty()) {
        VLDocument::s_config.lastCrashTime = FileRecoveryDialog::nowSecs();
        storeSettings();
        return;
    }
    FileRecoveryDialog dialog(this, true);
    storeSettings();
    if (dialog.exec() == QDialog::Accepted && m_activeDoc)
        m_backstageView->hide();
}
