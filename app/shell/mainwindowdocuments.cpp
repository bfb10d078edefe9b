#include "mainwindow.h"

#include "gtreeview.h"
#include "mdititle.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "runinglog.h"
#include "tasksplit.h"
#include "vldocument.h"
#include "vlfileformats.h"
#include "vlversion.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

// The list of open documents: new, activate, the save question, Save and close.

MainWindow::SaveNameHook MainWindow::s_saveNameHook;

void MainWindow::setSaveNameHook(const SaveNameHook &hook)
{
    s_saveNameHook = hook;
}

VLDocument *MainWindow::newDocument()
{
    auto *doc = new VLDocument;
    m_documents.append(doc);
    return doc;
}

void MainWindow::removeDocument(VLDocument *doc)
{
    if (!doc)
        return;
    // The views must not keep a pointer to a deleted document.
    if (doc == m_activeDoc)
        activeDocChanged(nullptr);
    if (m_mdiTitle)
        m_mdiTitle->removeTab(doc);
    m_documents.removeOne(doc);
    delete doc;
}

int MainWindow::isDocumentOpened(const QString &filePath)
{
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents.at(i)->filePath == filePath)
            return i;
    }
    return -1;
}

VLDocument *MainWindow::docByIndex(int index)
{
    return m_documents.value(index, nullptr);
}

void MainWindow::setActDocument(VLDocument *doc)
{
    m_activeDoc = doc;
    // Every commit, undo and redo of the document's steps: the undo list and the command states.
    disconnect(m_stepConnection);
    if (doc)
        m_stepConnection = connect(doc->actionManager.notifier(), &StepNotifier::stepApplied, this,
                                   &MainWindow::updateUndoOrRedoBtn);
}

void MainWindow::newDrawing()
{
    VLDocument *doc = newDocument();
    if (!doc)
        return;
    doc->setFileName(QStringLiteral("%1%2").arg(tr("Project"), QString::number(m_docCounter)));
    setActDocument(doc);
    setViewFocus();
    checkGanttViewActions();
    activeDocChanged(doc);
    ++m_docCounter;
}

void MainWindow::activeDocChanged(VLDocument *doc)
{
    if (m_activeDoc != doc)
        setActDocument(doc);
    showDocumentTab(doc);
    showActiveDocument();
    if (m_taskSplit)
        m_taskSplit->fit();
    updateDocumentCommands();
    updateUIBtnStatus(UiAll);
}

void MainWindow::setViewFocus()
{
    if (m_treeView)
        m_treeView->setFocus(Qt::OtherFocusReason);
}

void MainWindow::checkGanttViewActions()
{
    for (QAction *report : qAsConst(m_reportActions))
        report->setChecked(false);
    // Home and Reports each have Gantt Chart then Resource Status.
    for (int i = 0; i < m_viewSwitchActions.size(); ++i)
        m_viewSwitchActions.at(i)->setChecked(i % 2 == 0);
}

void MainWindow::updateDocumentCommands()
{
    updateCommandStates();
}

void MainWindow::showDocumentTab(VLDocument *doc)
{
    if (!m_mdiTitle || !doc)
        return;
    if (m_mdiTitle->tabOf(doc)) {
        m_mdiTitle->setCurrentDoc(doc);
        return;
    }
    // The window is making this document active already.
    const bool blocked = m_mdiTitle->blockSignals(true);
    m_mdiTitle->addMdiTitle(doc);
    m_mdiTitle->blockSignals(blocked);
}

bool MainWindow::canClose(VLDocument *doc)
{
    // Only a change the user made is worth the question: an imported file left as it was is not.
    if (!doc || !doc->isModified || doc->untouchedImport)
        return true;
    QString text = tr("Do you want to save %1?").arg(doc->fileName);
    // Saving in place writes over a file another program wrote, in this program's form; once
    // written here, the file is ours.
    const VLFileFormats::Format *format = VLFileFormats::ofPath(doc->filePath);
    if (format && format->keepsDocument && format->writer != VLFileFormats::NativeWriter && !doc->wroteFilePath)
        text += QLatin1Char('\n') + tr("Saving writes over %1, which another program wrote.")
                                          .arg(QDir::toNativeSeparators(doc->filePath));
    const int answer = MsgBox::question(this, tr("Velmora"), text, tr("Save"), tr("Don't Save"), tr("Cancel"));
    if (answer == 2)
        return false;
    if (answer == 1)
        return true;
    const SaveOver over = doc->filePath.isEmpty() ? SaveOver::Write : askSaveOverImport(doc);
    if (over != SaveOver::Write)
        return over == SaveOver::SavedElsewhere;
    if (keepsDocument(doc->filePath))
        return saveReported(doc, doc->filePath, tr("Save"));
    return saveAsked(doc, VLFileFormats::DocumentOffer);
}

bool MainWindow::keepsDocument(const QString &path)
{
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    return format && format->keepsDocument;
}

QString MainWindow::askSaveFileName(VLDocument *doc, VLFileFormats::Offer offer, QString *selectedFilter)
{
    // A document of a file (a recovered one among them) is offered beside its file.
    QString proposed = doc->filePath.isEmpty() ? VLDocument::s_config.recentFileManager.recentFileFolder
                                               : QFileInfo(doc->filePath).absolutePath();
    if (proposed.isEmpty())
        proposed = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!doc->fileName.isEmpty())
        proposed += QLatin1Char('/') + doc->fileName + QLatin1Char('.') + VLFileFormats::formats().first().suffix;
    return askSaveName(this, tr("Save As"), proposed, VLFileFormats::filters(offer), selectedFilter);
}

bool MainWindow::saveAsked(VLDocument *doc, VLFileFormats::Offer offer)
{
    QString selected;
    QString path = askSaveFileName(doc, offer, &selected);
    return !path.isEmpty() && writeFile(doc, path, selected, offer);
}

// The document now stands for the written file and has no unsaved changes. The .vlpx writer
// sees to both itself, the .xml writer leaves them to its callers.
void MainWindow::markSaved(VLDocument *doc, const QString &path)
{
    if (doc->filePath != path)
        doc->setFilePath(path, QString());
    // The file holds everything its autosave copy (a recovered one too) held.
    doc->removeBackupFile();
    doc->isModified = false;
    doc->savedName = doc->fileName;
    // The file written is ours now: nothing more of the imported one to lose.
    doc->microImportLosses.clear();
    doc->wroteFilePath = true;
    if (m_mdiTitle)
        m_mdiTitle->setTitleName(doc);
    if (doc == m_activeDoc)
        updateWindowTitle();
    updateDocumentCommands();
}

bool MainWindow::saveReported(VLDocument *doc, const QString &path, const QString &title)
{
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    setMyCursor(Qt::WaitCursor);
    bool saved = false;
    if (format && format->writer == VLFileFormats::NativeWriter)
        saved = doc->saveTo(path, false, true);
    else if (format && format->writer == VLFileFormats::MsProjectWriter)
        saved = doc->saveXml(path, false, true);
    else
        saved = doc->save(path); // says which formats it writes
    setMyCursor(Qt::ArrowCursor);
    if (saved) {
        markSaved(doc, path);
        return true;
    }
    RuningLog::errorLog(doc->errorString());
    // The writer's own account names the first real cause (no space, no access, the folder
    // gone); the guess at access rights is only for a writer that gave none.
    QString text = tr("Save failed.");
    if (doc->errorString().isEmpty())
        text = tr("Save failed. You do not have enough access privileges to create the file.");
    else
        text += QLatin1Char('\n') + doc->errorString();
    MsgBox::information(this, title, text, QMessageBox::Ok);
    return false;
}

void MainWindow::save()
{
    if (!m_activeDoc) {
        backstageInit();
        MsgBox::information(this, tr("Save"), tr("No document!"), QMessageBox::Ok);
        return;
    }
    // An imported workbook has a path the document cannot write: it goes to Save As.
    if (keepsDocument(m_activeDoc->filePath) && m_activeDoc->savedName == m_activeDoc->fileName) {
        if (askSaveOverImport(m_activeDoc) == SaveOver::Write)
            saveReported(m_activeDoc, m_activeDoc->filePath, tr("Save"));
    } else {
        saveAsked(m_activeDoc, VLFileFormats::DocumentOffer); // never saved, or renamed since
    }
    updateDocumentCommands();
}

bool MainWindow::closeDocument(VLDocument *doc)
{
    const int index = m_documents.indexOf(doc);
    if (index < 0)
        return true;
    if (!canClose(doc))
        return false;
    if (doc == m_activeDoc)
        activeDocChanged(index > 0 ? m_documents.at(index - 1) : m_documents.value(1, nullptr));
    removeDocument(doc);
    return true;
}

bool MainWindow::closeAllDocuments()
{
    // From the most recently opened to the first, as the tabs close.
    while (!m_documents.isEmpty()) {
        if (!closeDocument(m_documents.last()))
            return false;
    }
    return true;
}

QString MainWindow::getStyleSheet(const QString &selector, const QString &borderWidth)
{
    const QString font = VLVersion::s_font.family();
    const QString text = QStringLiteral("#3c3c3c");
    const QString base = QStringLiteral("#ffffff");
    const QString widget = QStringLiteral("{background-color:%1; font-family: %2; color: %3;border-width: %4px; "
                                          "border-style: solid; border-color: #bebebe;}")
                               .arg(base, font, text, borderWidth);
    const QString item = QStringLiteral("{ background: %1;color: %2;}");
    return QStringLiteral("QToolTip{font-family: %1; color: %2;}").arg(font, text)
           + QStringLiteral("QHeaderView::section {color: %1;}").arg(text)
           + selector + widget
           + selector + QStringLiteral(":disabled") + widget
           + selector + QStringLiteral("::item") + item.arg(base, text)
           + selector + QStringLiteral("::item:selected:active") + item.arg(QStringLiteral("#afbedf"), text)
           + selector + QStringLiteral("::item:selected:!active ") + item.arg(QStringLiteral("#afbedf"), text)
           + selector + QStringLiteral("::item:hover ") + item.arg(QStringLiteral("#d8e1f2"), text)
           + selector + QStringLiteral("::item:disabled ") + item.arg(base, QStringLiteral("#565656"));
}
