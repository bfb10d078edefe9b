/*
 * Tests the life of open documents in the main window, from New or opening a file through
 * switching and saving to closing. Message boxes and the file dialog are answered by hooks, which
 * also note what each one said, so a test sets the answers, calls the window and then compares the
 * notes. The list of documents is static and shared by all windows, so each test must leave it
 * empty for the next one. Files go into one temporary folder that lasts for the whole run, which
 * is why tests remove or rewrite a file before they rely on it.
 */
#include "mainwindow.h"

#include "actionmanager.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonstyle.h"
#include "smalldisk.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vltaskinfo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

using BackstagePage = MainWindow::BackstagePage;

// The open documents: New and its names, switching, the save question on close, and Save.
class tst_DocumentList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newNamesCountUp();
    void newShowsEmptyPlan();
    void lookups();
    void closeQuestion_data();
    void closeQuestion();
    void closeActivatesNeighbour();
    void untouchedImportClosesWithoutQuestion();
    void exitAsksFromLastAndCancelKeepsWindow();
    void saveWithoutDocument();
    void saveInPlace_data();
    void saveInPlace();
    void saveNeverSavedAsksWhere();
    void saveFailureIsShown();
    void fullDiskSaveNamesTheSpace();
    void backstageNewAndClose();

private:
    QString writeProject(const QString &name);
    // Answers every box with the standard button, noting what each box said.
    void answerBoxes(int button);
    // Answers the file dialog with a path and a filter, noting what it proposed.
    void answerSaveDialog(const QString &path, const QString &filter);

    QTemporaryDir m_dir;
    QStringList m_boxes;      // "title: text [button texts]"
    // Filled together with m_boxes, one entry for each box, so equal indexes belong to the same
    // box. The entry is empty when the box had a single line. A test that clears one list has to
    // clear the other.
    QStringList m_reasons;    // the lines below each box's text
    QStringList m_proposals;  // "caption | proposed | filters"
};

namespace {
// Both filters serve twice: as the answer that decides the suffix of the written file, and joined
// by ";;" as the full list the dialog is expected to offer.
const QString kNative = QStringLiteral("Velmora Project XML Files (*.vlpx)");
const QString kXml = QStringLiteral("Microsoft Project XML Files (*.xml)");
// Kept as int because the answer hook returns int. The buttons carry their own labels: in the
// close question these three read Save, Don't Save and Cancel.
const int kSave = QMessageBox::Ok;
const int kDontSave = QMessageBox::NoToAll;
const int kCancel = QMessageBox::Cancel;
// The box names no cause of its own: the writer's account below it says what happened.
const QString kSaveFailed = QStringLiteral("Save: Save failed.");
} // namespace

void tst_DocumentList::initTestCase()
{
    // The application takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QVERIFY(m_dir.isValid());
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
    { MainWindow first; } // reads the recent-file list once for the run
    // Set after the window above has read its list, so that reading cannot replace it.
    // closeQuestion expects the proposed file to lie in this folder.
    VLDocument::s_config.recentFileManager.recentFileFolder = m_dir.path();
}

void tst_DocumentList::init()
{
    m_boxes.clear();
    m_reasons.clear();
    m_proposals.clear();
    // The defaults for a test that sets no answers: a box is cancelled and the file dialog gives
    // back no path. A box nobody expected is still noted in m_boxes, where a comparison finds it.
    answerBoxes(kCancel);
    answerSaveDialog(QString(), QString());
}

void tst_DocumentList::cleanup()
{
    // The hooks hold a pointer to this fixture, and some also refer to locals of a test, so they
    // are dropped after each test.
    MsgBox::setAnswerHook(nullptr);
    MainWindow::setSaveNameHook(nullptr);
    // The test's own window is already destroyed here. A document left over would shift the
    // indexes the next test uses in documents().
    QCOMPARE(MainWindow::documents().size(), 0); // every window deletes what it holds
}

void tst_DocumentList::answerBoxes(int button)
{
    // Replaces the hook set before, so a test can change its answer midway. The button is captured
    // by value and stays valid after this call returns.
    MsgBox::setAnswerHook([this, button](MsgBox *box) {
        // In the order of the answers 0, 1 and 2.
        QStringList buttons;
        // A box returns null for a standard button it does not have, so only the buttons present
        // are listed. The fixed order keeps the text independent of how the platform arranges
        // them.
        for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::NoToAll, QMessageBox::Cancel}) {
            if (QAbstractButton *b = box->button(which))
                buttons << b->text();
        }
        // The first line is the box's own message; a second one carries the writer's account.
        const QString text = box->text();
        // Brackets appear from two buttons up: the close question ends in "[Save|Don't
        // Save|Cancel]", while a box with one button gives just "Save: No document!".
        m_boxes << box->windowTitle() + QStringLiteral(": ") + text.section(QLatin1Char('\n'), 0, 0)
                       + (buttons.size() > 1 ? QStringLiteral(" [") + buttons.join(QLatin1Char('|')) + QLatin1Char(']')
                                             : QString());
        // Section 1 onwards is all that follows the first line break, or an empty string if there
        // is none.
        m_reasons << text.section(QLatin1Char('\n'), 1);
        return button;
    });
}

void tst_DocumentList::answerSaveDialog(const QString &path, const QString &filter)
{
    // An empty path stands for a cancelled dialog. The filter goes back through the pointer, as
    // the user's choice in a real dialog would.
    MainWindow::setSaveNameHook(
        [this, path, filter](const QString &caption, const QString &proposed, const QString &filters, QString *selected) {
            m_proposals << caption + QStringLiteral(" | ") + proposed + QStringLiteral(" | ") + filters;
            *selected = filter;
            return path;
        });
}

QString tst_DocumentList::writeProject(const QString &name)
{
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2, 0);
    const QString path = m_dir.filePath(name);
    // An empty result means the save failed, so callers check it before they open the file. The
    // document itself ends with this function and only the file remains.
    return doc.saveTo(path, false, true) ? path : QString();
}

void tst_DocumentList::newNamesCountUp()
{
    const QString path = writeProject(QStringLiteral("plan.vlpx"));
    QVERIFY(!path.isEmpty());
    // Numbering starts at 1 again in each test although all share one process. closeQuestion
    // depends on this, since it expects Project1 in each of its rows.
    MainWindow w;
    w.newDrawing();
    w.newDrawing();
    QVERIFY(w.openFile(path, QString()));
    w.newDrawing();
    QStringList names;
    for (VLDocument *doc : qAsConst(MainWindow::documents()))
        names << doc->fileName;
    // Opening a file uses up a number too.
    QCOMPARE(names, QStringList({"Project1", "Project2", "plan", "Project4"}));
    QCOMPARE(w.activeDocument()->fileName, QStringLiteral("Project4"));
}

void tst_DocumentList::newShowsEmptyPlan()
{
    MainWindow w;
    w.show();
    // The checks below need a window that is really on screen: isVisible() is false for a child of
    // a hidden window, and the splitter sizes come from the layout.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.backstageView()->hide();
    w.newDrawing();
    QCOMPARE(MainWindow::documents().size(), 1);
    VLDocument *doc = w.activeDocument();
    QVERIFY(doc);
    QVERIFY(doc->taskInfoList.isEmpty());
    QVERIFY(!doc->isModified);
    QVERIFY(doc->filePath.isEmpty());
    QVERIFY(doc->savedName.isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("Project1 - Velmora Project"));
    QVERIFY(w.welcomeLabel()->isHidden());
    QVERIFY(w.taskSplitter()->isVisible());
    QCOMPARE(w.treeView()->document(), doc);
    QCOMPARE(w.ganttView()->document(), doc);
    QList<bool> checked;
    for (QAction *a : qAsConst(w.viewSwitchActions()))
        checked << a->isChecked();
    // Comparing the whole list fixes the number of switches as well as their state: four, with the
    // first and third on.
    QCOMPARE(checked, QList<bool>({true, false, true, false}));
    // The table is the wider side.
    const QList<int> sizes = w.taskSplitter()->sizes();
    QCOMPARE(sizes.size(), 2);
    QVERIFY(sizes.at(0) > sizes.at(1));
    QVERIFY(!w.command(CommandId::Save)->isEnabled()); // nothing to save yet
    QVERIFY(m_boxes.isEmpty());
}

void tst_DocumentList::lookups()
{
    MainWindow w;
    w.newDrawing();
    w.newDrawing();
    MainWindow::documents().at(1)->filePath = QStringLiteral("/work/Plan.vlpx");
    // The result is the index of the match or -1, and the comparison is case-sensitive:
    // "Plan.vlpx" is found at 1, "plan.vlpx" is not found.
    QCOMPARE(MainWindow::isDocumentOpened(QStringLiteral("/work/Plan.vlpx")), 1);
    QCOMPARE(MainWindow::isDocumentOpened(QStringLiteral("/work/plan.vlpx")), -1);
    // An empty path matches the first document without a file, here index 0, so a result of 0 or
    // more does not prove that a file is open.
    QCOMPARE(MainWindow::isDocumentOpened(QString()), 0); // the new one has no path
    QCOMPARE(MainWindow::docByIndex(0), MainWindow::documents().at(0));
    // With two documents the valid indexes are 0 and 1. One step outside on either side gives null
    // instead of a failed list access.
    QCOMPARE(MainWindow::docByIndex(-1), nullptr);
    QCOMPARE(MainWindow::docByIndex(2), nullptr);
    w.setActDocument(MainWindow::documents().at(0));
    QCOMPARE(w.activeDocument(), MainWindow::documents().at(0));
}

void tst_DocumentList::closeQuestion_data()
{
    // Empty strings carry meaning in these columns: no path is a document without a file, no
    // chosen name is a cancelled dialog, and no written name means that no file is looked for.
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("path");      // the document's file, relative to the fixture folder
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen");    // what the file dialog returns
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("written");   // the file that must exist afterwards
    QTest::addColumn<QString>("message");   // a box after the question

    QTest::newRow("unchanged") << false << QString() << kCancel << QString() << QString() << true << QString()
                               << QString();
    QTest::newRow("cancel") << true << QString() << kCancel << QString() << QString() << false << QString()
                            << QString();
    QTest::newRow("don't save") << true << QString() << kDontSave << QString() << QString() << true << QString()
                                << QString();
    QTest::newRow("save in place") << true << QStringLiteral("own.vlpx") << kSave << QString() << QString() << true
                                   << QStringLiteral("own.vlpx") << QString();
    // The folder part "afile" is a plain file, so the write fails. The document must then stay
    // open, with the failure box following the question.
    QTest::newRow("save in place fails") << true << QStringLiteral("afile/own.vlpx") << kSave << QString()
                                         << QString() << false << QString() << kSaveFailed;
    QTest::newRow("dialog cancelled") << true << QString() << kSave << QString() << kNative << false << QString()
                                      << QString();
    // The name is given without a suffix and the filter supplies it: "chosen" becomes chosen.vlpx
    // here and chosen.xml in the next row.
    QTest::newRow("dialog, native") << true << QString() << kSave << QStringLiteral("chosen") << kNative << true
                                    << QStringLiteral("chosen.vlpx") << QString();
    QTest::newRow("dialog, xml") << true << QString() << kSave << QStringLiteral("chosen") << kXml << true
                                 << QStringLiteral("chosen.xml") << QString();
    QTest::newRow("dialog, unwritable") << true << QString() << kSave << QStringLiteral("afile/chosen") << kNative
                                        << false << QString() << kSaveFailed;
}

void tst_DocumentList::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(QString, path);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(bool, closed);
    QFETCH(QString, written);
    QFETCH(QString, message);
    // A plain file where a folder should be: no one, not even root, can write below it.
    QFile blocker(m_dir.filePath(QStringLiteral("afile")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file left by an earlier test or run of this row would satisfy the existence check below
    // without anything being written.
    if (!written.isEmpty())
        QFile::remove(m_dir.filePath(written));

    MainWindow w;
    w.newDrawing();
    VLDocument *doc = w.activeDocument();
    // Only the path is set, and no such file exists yet. That is enough for the close to save in
    // place without the file dialog.
    if (!path.isEmpty())
        doc->filePath = m_dir.filePath(path);
    doc->isModified = modified;
    answerBoxes(answer);
    // An empty name has to stay empty: filePath() would turn it into the folder's own path, which
    // no longer means a cancelled dialog.
    answerSaveDialog(chosen.isEmpty() ? QString() : m_dir.filePath(chosen), filter);

    QCOMPARE(w.closeDocument(doc), closed);
    // The order counts: the question comes first and the failure box second. An unmodified
    // document expects no box at all.
    QStringList expected;
    if (modified)
        expected << QStringLiteral("Velmora: Do you want to save Project1? [Save|Don't Save|Cancel]");
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(m_boxes, expected);
    QCOMPARE(MainWindow::documents().size(), closed ? 0 : 1);
    QCOMPARE(w.activeDocument(), closed ? nullptr : doc);
    // After Cancel or a failed save the changes are still unsaved. If the flag were cleared, the
    // next close would drop them without asking.
    if (!closed)
        QVERIFY(doc->isModified);
    if (!written.isEmpty())
        QVERIFY(QFile::exists(m_dir.filePath(written)));
    // The dialog belongs to the answer Save on a document without a path. The other rows must
    // leave the proposals empty, including the one that saves to its own file.
    const bool dialogAsked = answer == kSave && path.isEmpty();
    QCOMPARE(m_proposals.size(), dialogAsked ? 1 : 0);
    if (dialogAsked)
        QCOMPARE(m_proposals.first(), QStringLiteral("Save As | ") + m_dir.filePath(QStringLiteral("Project1.vlpx"))
                                          + QStringLiteral(" | ") + kNative + QStringLiteral(";;") + kXml);
}

void tst_DocumentList::closeActivatesNeighbour()
{
    MainWindow w;
    w.show();
    w.backstageView()->hide();
    w.newDrawing();
    w.newDrawing();
    w.newDrawing();
    VLDocument *first = MainWindow::documents().at(0);
    VLDocument *middle = MainWindow::documents().at(1);
    VLDocument *last = MainWindow::documents().at(2);
    // New leaves the third document active, so the middle one is activated first to give it a
    // neighbour on both sides. Closing then runs 2, 1, 3, and the active document goes from 2 to
    // 1, to 3 and to none.
    w.activeDocChanged(middle);
    QCOMPARE(w.treeView()->document(), middle);
    QVERIFY(w.closeDocument(middle));
    QCOMPARE(w.activeDocument(), first); // the left neighbour
    QCOMPARE(w.ganttView()->document(), first);
    QVERIFY(w.closeDocument(first));
    QCOMPARE(w.activeDocument(), last); // no left neighbour: the next one
    QCOMPARE(w.windowTitle(), QStringLiteral("Project3 - Velmora Project"));
    QVERIFY(w.closeDocument(last));
    QCOMPARE(w.activeDocument(), nullptr);
    QCOMPARE(w.treeView()->document(), nullptr);
    QVERIFY(w.taskSplitter()->isHidden());
    QVERIFY(w.welcomeLabel()->isVisible());
    QVERIFY(m_boxes.isEmpty()); // nothing had changed
}

void tst_DocumentList::exitAsksFromLastAndCancelKeepsWindow()
{
    const QString settings = VLFilePathManager::configPath(QStringLiteral("settings.xml"));
    // Removed first, so that finding the file later proves that the accepted close wrote it.
    QFile::remove(settings);
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.newDrawing();
    w.newDrawing();
    for (VLDocument *doc : qAsConst(MainWindow::documents()))
        doc->isModified = true;
    int asked = 0;
    // This hook notes the plain text without title or buttons. It refers to the local counter and
    // so must not be called once this test has returned.
    MsgBox::setAnswerHook([&](MsgBox *box) {
        m_boxes << box->text();
        // Project2 is asked about first and dropped, then Project1 gets Cancel. The refused exit
        // therefore does not bring Project2 back, and one document remains.
        return ++asked == 1 ? kDontSave : kCancel;
    });
    QVERIFY(!w.close());
    QCOMPARE(m_boxes, QStringList({"Do you want to save Project2?", "Do you want to save Project1?"}));
    QVERIFY(w.isVisible());
    QCOMPARE(MainWindow::documents().size(), 1);
    QCOMPARE(w.activeDocument()->fileName, QStringLiteral("Project1"));
    QVERIFY(!QFile::exists(settings)); // a refused close writes nothing
    // With the last change taken away there is nothing to ask, so the second close goes through.
    MainWindow::documents().first()->isModified = false;
    QVERIFY(w.close());
    QVERIFY(QFile::exists(settings));
}

void tst_DocumentList::saveWithoutDocument()
{
    MainWindow w;
    answerBoxes(QMessageBox::Ok);
    w.save();
    // The box has a single button, so its entry has no bracketed part. Without a document the file
    // dialog must not appear either.
    QCOMPARE(m_boxes, QStringList({"Save: No document!"}));
    QVERIFY(m_proposals.isEmpty());
}

void tst_DocumentList::untouchedImportClosesWithoutQuestion()
{
    const QString path = m_dir.filePath(QStringLiteral("imported.xml"));
    // QFile::copy does not overwrite an existing file, so an older copy has to go first.
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(VL_TEST_DATA_DIR "/mspdi/mpxjnet-msproject-sample1.xml"), path));
    MainWindow w;
    QVERIFY(w.openFile(path, QString()));
    VLDocument *doc = w.activeDocument();
    // The reader's note on what the file held that it could not keep.
    QCOMPARE(m_boxes.size(), 1);
    // Cleared so that the first entry of each list below belongs to the close question and not to
    // the note shown on opening.
    m_boxes.clear();
    m_reasons.clear();
    // The import counts as modified (Save stays offered), yet nobody changed anything.
    QVERIFY(doc->isModified);
    QVERIFY(w.canClose(doc));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
    // A change the user makes is asked about, and the question says whose file a save writes over.
    ActionManager::preUndoAction(doc, UndoRename, TaskAction::ScopeTasks);
    // The edit goes through the undo steps: start the action, register the task, change it, then
    // add the action. isModified was already true before, so canClose cannot tell the user's
    // change by that flag alone.
    ActionManager::addChangeTaskInfo(doc->taskInfoList.first());
    doc->taskInfoList.first()->name = QStringLiteral("Renamed");
    ActionManager::addUndoAction();
    // The default answer from init is Cancel, so being asked shows up as a refusal to close.
    QVERIFY(!w.canClose(doc));
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Velmora: Do you want to save imported? [Save|Don't Save|Cancel]")});
    QVERIFY(m_reasons.first().contains(QStringLiteral("another program")));
    QVERIFY(m_reasons.first().contains(QStringLiteral("imported.xml")));
    doc->isModified = false;
}

void tst_DocumentList::saveInPlace_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("native") << QStringLiteral("inplace.vlpx");
    // An imported project file is written again as project XML, once the question has named
    // what the file holds beyond the plan (its timephased data) and the user saved anyway.
    QTest::newRow("project xml") << QStringLiteral("inplace.xml");
}

void tst_DocumentList::saveInPlace()
{
    QFETCH(QString, file);
    const QString path = m_dir.filePath(file);
    if (file.endsWith(QLatin1String(".xml"))) {
        QFile::remove(path);
        QVERIFY(QFile::copy(QStringLiteral(VL_TEST_DATA_DIR "/mspdi/mpxj-project2016-durations-111tasks.xml"), path));
    } else {
        // writeProject returns the path only on success, so this comparison also catches a failed
        // write.
        QCOMPARE(writeProject(file), path);
    }
    MainWindow w;
    QVERIFY(w.openFile(path, QString()));
    VLDocument *doc = w.activeDocument();
    // Opening a file fills in both the saved name and the path, and Save can then write without
    // asking for a place.
    QCOMPARE(doc->savedName, QStringLiteral("inplace"));
    QCOMPARE(doc->filePath, path);
    // The file is deleted while its document is open, so its presence after Save proves that Save
    // wrote it again.
    QVERIFY(QFile::remove(path));
    doc->isModified = true;
    const bool imported = file.endsWith(QLatin1String(".xml"));
    // The answer is the Ok button, which the box for an imported file labels Save Anyway.
    answerBoxes(kSave);
    w.save();
    QVERIFY(QFile::exists(path));
    if (!imported)
        QVERIFY(!doc->isModified);
    QVERIFY(m_proposals.isEmpty());
    if (imported) {
        // The list has been filling since the file was opened, so a single entry also shows that
        // opening this file brought up no note.
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Save: Saving will drop: [Save Anyway|Save As .vlpx|Cancel]")});
        QVERIFY2(m_reasons.first().contains(QStringLiteral("- the timephased data of 110 assignments")),
                 qPrintable(m_reasons.first()));
        // Written by us now: the next save and the close question no longer speak of another program.
        m_boxes.clear();
        m_reasons.clear();
        w.save();
        // The first save has replaced the imported file, so there is nothing left to warn about
        // and the second one asks nothing.
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
        ActionManager::preUndoAction(doc, UndoRename, TaskAction::ScopeTasks);
        ActionManager::addChangeTaskInfo(doc->taskInfoList.first());
        doc->taskInfoList.first()->name = QStringLiteral("Renamed");
        ActionManager::addUndoAction();
        answerBoxes(kCancel);
        // The rename makes canClose ask again. The question itself is the same as for an import,
        // but its reason no longer mentions another program.
        QVERIFY(!w.canClose(doc));
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Velmora: Do you want to save inplace? [Save|Don't Save|Cancel]")});
        QVERIFY2(!m_reasons.first().contains(QStringLiteral("another program")), qPrintable(m_reasons.first()));
    } else {
        QVERIFY(m_boxes.isEmpty());
    }
    doc->isModified = false;
}

void tst_DocumentList::saveNeverSavedAsksWhere()
{
    MainWindow w;
    w.newDrawing();
    VLDocument *doc = w.activeDocument();
    doc->isModified = true;
    answerSaveDialog(m_dir.filePath(QStringLiteral("first")), kNative);
    w.save();
    QCOMPARE(m_proposals.size(), 1);
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("first.vlpx"))));
    // The suffix from the filter becomes part of the path, while the file name, the saved name and
    // the title use the bare "first".
    QCOMPARE(doc->filePath, m_dir.filePath(QStringLiteral("first.vlpx")));
    QCOMPARE(doc->fileName, QStringLiteral("first"));
    QCOMPARE(doc->savedName, QStringLiteral("first"));
    QVERIFY(!doc->isModified);
    QCOMPARE(w.windowTitle(), QStringLiteral("first - Velmora Project"));
    // A second Save writes in place without asking.
    doc->isModified = true;
    w.save();
    // The count covers the whole test, so still 1 means that the second Save did not open the
    // dialog.
    QCOMPARE(m_proposals.size(), 1);
    QVERIFY(!doc->isModified);
}

void tst_DocumentList::saveFailureIsShown()
{
    QFile blocker(m_dir.filePath(QStringLiteral("afile")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MainWindow w;
    w.newDrawing();
    VLDocument *doc = w.activeDocument();
    doc->isModified = true;
    doc->filePath = m_dir.filePath(QStringLiteral("afile/plan.vlpx"));
    // Path and saved name are both filled in, so the document looks like one saved before and Save
    // goes to its file instead of the dialog.
    doc->savedName = doc->fileName;
    answerBoxes(QMessageBox::Ok);
    w.save();
    QCOMPARE(m_boxes, QStringList({kSaveFailed}));
    // "afile" exists, but as a plain file, so the message reports it as a folder that does not
    // exist. Both names are full paths.
    QCOMPARE(m_reasons, QStringList({QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist.")
                                         .arg(doc->filePath, m_dir.filePath(QStringLiteral("afile")))}));
    QVERIFY(doc->isModified);
    doc->isModified = false;
}

// Save onto a full disk names the space, not access rights, and leaves the old file whole.
void tst_DocumentList::fullDiskSaveNamesTheSpace()
{
    // Declared before the window, so it is destroyed after it and the disk outlasts the document
    // that is saved there.
    SmallDisk disk(128 * 1024);
    if (!disk.isValid())
        QSKIP("no right to mount a small file system");
    MainWindow w;
    w.newDrawing();
    VLDocument *doc = w.activeDocument();
    const QString path = disk.path() + QStringLiteral("/plan.vlpx");
    // The empty plan is saved while there is still room. Its bytes are kept as the measure for the
    // old file after the failed save.
    QVERIFY(doc->saveTo(path, false, true));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    // 400 tasks with long names make the new file much larger than the empty plan already on the
    // disk.
    for (int i = 0; i < 400; ++i)
        TestSupport::addTask(*doc, QStringLiteral("A task with a long name to take room %1").arg(i),
                             QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 1);
    disk.fill();
    doc->isModified = true;
    doc->savedName = doc->fileName;
    answerBoxes(QMessageBox::Ok);
    w.save();
    QCOMPARE(m_boxes, QStringList({kSaveFailed}));
    QCOMPARE(m_reasons.size(), 1);
    QVERIFY2(m_reasons.first().contains(QStringLiteral("no space left")), qPrintable(m_reasons.first()));
    QVERIFY(!m_reasons.first().contains(QStringLiteral("access")));
    // Opened again by path, so this reads what is on the disk now. Equal bytes show that the
    // failed save neither cut short nor replaced the old file.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    QVERIFY(doc->isModified);
    doc->isModified = false;
}

void tst_DocumentList::backstageNewAndClose()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAction *newEntry = w.backstageView()->actionForPage(w.backstagePage(BackstagePage::New));
    QAction *closeEntry = w.backstageView()->actionForPage(w.backstagePage(BackstagePage::Close));
    QVERIFY(newEntry->isEnabled());
    // Close has nothing to act on until a document exists. After New the same entry must be
    // enabled.
    QVERIFY(!closeEntry->isEnabled());
    newEntry->trigger();
    QCOMPARE(MainWindow::documents().size(), 1);
    QVERIFY(!w.backstageView()->isVisible());
    w.jumpToFirstPage();
    QVERIFY(closeEntry->isEnabled());
    w.backstageView()->open();
    // Marked as modified so that Close has to ask. Both Cancel and Don't Save can then be tried on
    // the same document.
    w.activeDocument()->isModified = true;
    answerBoxes(kCancel);
    closeEntry->trigger();
    // The backstage closes even when the user cancels, so it has to be opened again before the
    // next try.
    QVERIFY(!w.backstageView()->isVisible());
    QCOMPARE(MainWindow::documents().size(), 1); // Cancel keeps it
    answerBoxes(kDontSave);
    w.backstageView()->open();
    closeEntry->trigger();
    QVERIFY(MainWindow::documents().isEmpty());
    // With nothing open, Close says so.
    answerBoxes(QMessageBox::Ok);
    w.backstageView()->open();
    // A disabled action ignores trigger(), and with no document open the entry may be disabled.
    // Enabling it by hand makes sure the message is reached.
    closeEntry->setEnabled(true);
    closeEntry->trigger();
    // Only the last entry is compared, because the two save questions from above are still in the
    // list.
    QCOMPARE(m_boxes.last(), QStringLiteral("Close Document: No documents"));
}

QTEST_MAIN(tst_DocumentList)
#include "tst_documentlist.moc"
