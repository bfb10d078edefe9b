#include "mainwindow.h"

#include "filerecoverydialog.h"
#include "ribbonbackstageview.h"
#include "runinglog.h"
#include "vldocument.h"

#include <QFileInfo>
#include <QRegularExpression>

// Autosave copies and their recovery.

QString MainWindow::originalNameOfCopy(const QString &copyPath)
{
    // Copies are named "<original>_backup_<random>[_<n>]".
    static const QRegularExpression backupSuffix(QStringLiteral("_backup_[^_]*(_\\d+)?$"));
    QString name = QFileInfo(copyPath).completeBaseName();
    name.remove(backupSuffix);
    return name;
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
        return;
    }
    FileRecoveryDialog dialog(this, true);
    if (dialog.exec() == QDialog::Accepted && m_activeDoc)
        m_backstageView->hide();
}
