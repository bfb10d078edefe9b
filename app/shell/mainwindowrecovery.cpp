#include "mainwindow.h"

#include "filerecoverydialog.h"
#include "ribbonbackstageview.h"
#include "runinglog.h"
#include "vldocument.h"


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
    // The copy lives in the autosave folder, which Delete All and later copies overwrite: it gets
    // no path of its own, so Save asks where to keep the work.
    doc->filePath.clear();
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
    VLConfig &config = VLDocument::s_config;
    if (FileRecoveryDialog::recoveryFiles(config.lastCrashTime).isEmpty()) {
        config.lastCrashTime = FileRecoveryDialog::nowSecs();
        storeSettings();
        return;
    }
    FileRecoveryDialog dialog(this, true);
    // The time of this check is kept at once: after another crash only newer copies are offered.
    storeSettings();
    if (dialog.exec() == QDialog::Accepted && m_activeDoc)
        m_backstageView->hide();
}
