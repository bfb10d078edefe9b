/*
 * Drives a real MainWindow through its command table, find panel, select-all and spell check, then
 * compares what the user would see with what the document holds. Apart from the command table,
 * which shares one window, the tests build a fresh Window with three tasks, so rows 0, 1 and 2
 * start out the same. Panel buttons are clicked directly, and message boxes are answered by a hook
 * that records their text, so no test waits for a person. Where an edit can be undone, a
 * documentState snapshot taken before it must match the state after one undo.
 */
#include "mainwindow.h"

#include "commandpress.h"
#include "findreplacedialog.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "ribbonstyle.h"
#include "rowcolumndata.h"
#include "spellcheckwidget.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <memory>

using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// Midnight on the given day of June 2024, so at(3) is 3 June 2024, 00:00. Fixed dates keep the
// document states independent of the day the tests run.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// The main window with Design Task, Build Tasks and Test, the find panel open.
struct Window
{
    MainWindow w;
    // Taken from the window's active document in the constructor. The fixture never deletes it.
    VLDocument *doc = nullptr;
    // One entry per message box shown, in order, as "title: text". Empty means that no box
    // appeared.
    QStringList boxes;

    // Leaves the find panel closed; openPanel shows it. The tasks go straight into the document,
    // so the collection is updated and the window told of the document before a test reads rows
    // through the view. Rows are 0 Design Task, 1 Build Tasks and 2 Test.
    Window()
    {
        w.resize(1300, 800);
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        addTask(*doc, QStringLiteral("Design Task"), at(3), 2);
        addTask(*doc, QStringLiteral("Build Tasks"), at(5), 2);
        addTask(*doc, QStringLiteral("Test"), at(10), 3);
        doc->taskCollection->updateTaskCollection();
        w.activeDocChanged(doc);
        // Answers Ok at once, so a click that raises a box returns to the test. The lambda keeps
        // this pointer, so a Window must stay at its address while the hook is set.
        MsgBox::setAnswerHook([this](MsgBox *box) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            return int(QMessageBox::Ok);
        });
    }
    // The hook is set for the MsgBox class, not for this window, so it would outlive the fixture
    // and write into a destroyed boxes list if it were left in place.
    ~Window() { MsgBox::setAnswerHook(nullptr); }
    FindReplaceDialog *panel() const { return w.findPanel(); }
    // Presses the command first, then fills both fields. A call without a replace text also
    // empties that field, so nothing carries over from an earlier call in the same test.
    void openPanel(const QString &find, const QString &replace = QString())
    {
        VL_PRESS(w, CommandId::FindReplace);
        panel()->findEdit()->setText(find);
        panel()->replaceEdit()->setText(replace);
    }
    // Looks the column up by its name, so the tests hold wherever the task column stands in the
    // layout.
    int taskColumn() const
    {
        return doc->rowColumnData->getColumnByName(RowColumnData::s_columnNames.value(RowColumnData::ColTask));
    }
};
} // namespace

// Lets QVariant carry a CommandId, which addColumn and QFETCH need for the "id" column. It has to
// stand at global scope and before the first use.
Q_DECLARE_METATYPE(CommandId)

class tst_FindReplace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandTable_data();
    void commandTable();
    void panelOpensAtTopRight();
    void findMessages_data();
    void findMessages();
    void replaceAllIsOneUndoStep();
    void markupNameSurvives();
    void findEqualToReplace();
    void selectAllTakesEveryRow();
    void spellPanelCorrectsName();
    // Frees the shared window while the test run is still active, instead of leaving it to the
    // destructor of the test object.
    void cleanupTestCase() { m_window.reset(); }

private:
    // Used by commandTable alone. Null until its first row runs, then kept for the rows that
    // follow.
    std::unique_ptr<MainWindow> m_window;
};

void tst_FindReplace::initTestCase()
{
    // QApplication takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
}

// Each row gives a command's exact text, shortcuts and tooltip. Empty keys mean that the action
// must have no shortcut, while an empty tooltip means that the tooltip is not compared, as for
// Remove Task.
void tst_FindReplace::commandTable_data()
{
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("paste command") << CommandId::Paste << "Paste" << "Ctrl+V" << "Insert clipboard contents.";
    QTest::newRow("cut command") << CommandId::Cut << "Cut" << "Ctrl+X" << "Cut the selection and put it on the clipboard.";
    QTest::newRow("copy command") << CommandId::Copy << "Copy" << "Ctrl+C" << "Copy the selection and put it on the clipboard.";
    // Two shortcuts in one cell: the order counts, because the test joins the action's list in its
    // own order. Enter is the keypad key and Return the main one.
    QTest::newRow("add task command") << CommandId::AddTask << "Add Task" << "Enter, Return"
                              << "Add a new task at the end, the same level as the last show task.";
    QTest::newRow("insert task command") << CommandId::InsertTask << "Insert Task" << "Ins"
                                 << "Insert a new task above the selected task, the same level as the selected task.";
    QTest::newRow("add sub task command") << CommandId::AddSubTask << "Add Sub Task" << ""
                                  << "Add a new sub task below the selected task, one level lower than the selected task.";
    QTest::newRow("remove task command") << CommandId::RemoveTask << "Remove Task" << "Del" << "";
    QTest::newRow("outdent command") << CommandId::OutdentTask << "Outdent Task" << "Shift+Tab, Ctrl+Left"
                             << "Outdent task, which may become a summary task.";
    QTest::newRow("indent command") << CommandId::IndentTask << "Indent Task" << "Tab, Ctrl+Right"
                            << "Indent task, this task becomes a subtask of the previous task.";
    QTest::newRow("move up command") << CommandId::MoveUp << "Move Up" << "Ctrl+Up"
                             << "Move the task up, if it is a summary task, the subtask will also move up.";
    QTest::newRow("move down command") << CommandId::MoveDown << "Move Down" << "Ctrl+Down"
                               << "Move the task down, if it is a summary task, the subtask will also move down.";
    QTest::newRow("link command") << CommandId::Link << "Link" << "" << "Select at least two tasks to link.";
    QTest::newRow("unlink command") << CommandId::Unlink << "Unlink" << "" << "Unlink select tasks.";
    QTest::newRow("milestone command") << CommandId::Milestone << "Milestone" << ""
                               << "The milestone task is used to mark events in the project with a duration of zero.";
    // The run of 38 spaces between the breaks is part of the expected string. The comparison is
    // exact, so a change in spacing fails the row.
    QTest::newRow("hyperlink command") << CommandId::InsertHyperlink << "Insert Hyperlink" << "Ctrl+K"
                               << "Insert a link to a task for quick access to webpage, file or folder. <br />"
                                      + QString(38, QLatin1Char(' '))
                                      + "<br /> Hyperlink can also take you to a certain topic.";
    QTest::newRow("edit resources command") << CommandId::EditResources << "Edit Resources" << "Ctrl+R"
                                    << "Can add resources or set resource information. <br />"
                                           + QString(38, QLatin1Char(' '))
                                           + "<br /> Resources can be anyone, or materials, costs, equipment, "
                                             "companies, etc. used to complete tasks.";
    QTest::newRow("selected command") << CommandId::ScrollToSelected << "Selected" << "Ctrl+Shift+F5"
                              << "Scroll to the start date of the selected task. <br />";
    QTest::newRow("today command") << CommandId::ScrollToToday << "Today" << "Ctrl+Shift+T" << "Scroll to the position of today. <br />";
    // QAction::text() returns the raw string, ampersand markers included, so all three ampersands
    // are expected here and not the form a button would draw.
    QTest::newRow("find command") << CommandId::FindReplace << "Find &&& Replace" << "Ctrl+F"
                          << "Find and replace the text in the document.";
}

void tst_FindReplace::commandTable()
{
    QFETCH(CommandId, id);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, toolTip);
    // Built once, on the first row, because the rows only read the actions and can share a window.
    if (!m_window)
        m_window = std::make_unique<MainWindow>();
    QAction *action = m_window->command(id);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // Portable key names are collected and joined, so Add Task yields "Enter, Return" on any
    // platform. An action without shortcuts yields an empty string, which matches the empty keys
    // cell.
    QStringList shown;
    for (const QKeySequence &key : action->shortcuts())
        shown << key.toString();
    QCOMPARE(shown.join(QStringLiteral(", ")), keys);
    if (!toolTip.isEmpty())
        QCOMPARE(action->toolTip(), toolTip);
}

void tst_FindReplace::panelOpensAtTopRight()
{
    Window win;
    // Both panels must start hidden, or the visibility check after the command would prove
    // nothing.
    QVERIFY(!win.panel()->isVisible());
    QVERIFY(!win.w.spellPanel()->isVisible());
    QVERIFY(win.w.command(CommandId::FindReplace)->isEnabled());
    win.openPanel(QStringLiteral("x"));
    QVERIFY(win.panel()->isVisible());
    QCOMPARE(win.panel()->parentWidget(), &win.w);
    QCOMPARE(win.panel()->columnsBox()->itemText(0), QStringLiteral("All Columns"));
    // The panel is a child of the window, so its geometry is in window coordinates. The document
    // area is mapped into the same system before the two are compared.
    const QRect area(win.w.documentArea()->mapTo(&win.w, QPoint(0, 0)), win.w.documentArea()->size());
    // QRect::right() is left + width - 1, hence the + 1 on both sides. The panel reaches 2 pixels
    // past the area: an area at x 0 and 1300 wide has right() 1299, and the panel must have 1301.
    QCOMPARE(win.panel()->geometry().right() + 1, area.right() + 1 + 2);
    QCOMPARE(win.panel()->y(), area.y() + 24);
    win.w.startSpellCheck();
    // With both panels open the spell panel sits below and overlaps the last pixel line of the
    // find panel. A find panel at y 100 and 200 high puts it at 299, not 300.
    QCOMPARE(win.w.spellPanel()->y(), win.panel()->y() + win.panel()->height() - 1);
}

// An empty box column means that the search must end without a message. foundRow is the active row
// after the click, which equals startRow when the cell must not move.
void tst_FindReplace::findMessages_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("foundRow");
    QTest::addColumn<QString>("box");
    // Lower-case "task" also occurs in row 0, but the search begins past the current cell, so it
    // lands on "Build Tasks" in row 1. The match ignores case.
    QTest::newRow("match elsewhere") << "task" << false << 0 << 1 << "";
    // With whole words on, "Tasks" in row 1 does not count. The only hit is the current row 0, so
    // the search wraps round, reports that it is finished and stays there.
    QTest::newRow("only match is current") << "Task" << true << 0 << 0 << "Find: We're finished searching the page.";
    QTest::newRow("no match keeps the cell") << "zzz" << false << 2 << 2
                                             << "Find: Could not find what you are looking for!";
}

void tst_FindReplace::findMessages()
{
    QFETCH(QString, find);
    QFETCH(bool, wholeWords);
    QFETCH(int, startRow);
    QFETCH(int, foundRow);
    QFETCH(QString, box);
    Window win;
    // Sets the starting cell before the search, because the result depends on where it begins.
    win.w.treeView()->updataItem(startRow, win.taskColumn(), false);
    win.openPanel(find);
    win.panel()->wholeWordsBox()->setChecked(wholeWords);
    // Button 1 searches; in the tests below, button 2 replaces one match and button 3 replaces
    // all.
    win.panel()->button(1)->click();
    // Joined without a separator, so an empty expectation demands no box at all and a second,
    // unexpected box would spoil the match.
    QCOMPARE(win.boxes.join(QString()), box);
    QCOMPARE(win.w.treeView()->activeRow(), foundRow);
    QCOMPARE(win.w.treeView()->activeColumn(), win.taskColumn());
}

void tst_FindReplace::replaceAllIsOneUndoStep()
{
    Window win;
    // Taken before the panel opens, so the final comparison also shows that opening it and typing
    // leave the document alone.
    const QString before = documentState(*win.doc);
    win.openPanel(QStringLiteral("Task"), QStringLiteral("Job"));
    win.panel()->button(3)->click();
    QVERIFY(win.boxes.isEmpty());
    QCOMPARE(win.doc->getTaskInfoByRow(0)->name, QStringLiteral("Design Job"));
    // Whole words are off, so the match inside "Tasks" is replaced as well and gives "Jobs".
    QCOMPARE(win.doc->getTaskInfoByRow(1)->name, QStringLiteral("Build Jobs"));
    // Two names changed, yet one entry is expected, so a single undo(1) must bring both back.
    QCOMPARE(win.doc->actionManager.undoActionNames(), QStringList{QStringLiteral("Replace Text")});
    QVERIFY(win.doc->isModified);
    // The active cell ends on the last row that was changed; row 2, "Test", has no match.
    QCOMPARE(win.w.treeView()->activeRow(), 1);
    win.doc->actionManager.undo(1);
    QCOMPARE(documentState(*win.doc), before);
}

void tst_FindReplace::markupNameSurvives()
{
    Window win;
    // A name that looks like markup has to be handled as plain characters. Read as rich text, the
    // tag would vanish and the entity would turn into a single ampersand, so both the search and
    // the stored name would differ.
    win.doc->getTaskInfoByRow(2)->name = QStringLiteral("<b>&amp; Test");
    win.openPanel(QStringLiteral("Test"), QStringLiteral("Check"));
    win.panel()->button(2)->click();
    QCOMPARE(win.doc->getTaskInfoByRow(2)->name, QStringLiteral("<b>&amp; Check"));
    // Searches for the markup characters themselves. The replace field is now empty, but only the
    // search button is clicked, so the name must stay as it is.
    win.openPanel(QStringLiteral("<b>&amp;"));
    win.panel()->button(1)->click();
    QCOMPARE(win.w.treeView()->activeRow(), 2);
    QCOMPARE(win.doc->getTaskInfoByRow(2)->name, QStringLiteral("<b>&amp; Check"));
}

// Row 2 does contain "Test", but replacing it with itself would change nothing. Both replace
// buttons must treat that as no match, show one box each and record no undo step.
void tst_FindReplace::findEqualToReplace()
{
    Window win;
    win.openPanel(QStringLiteral("Test"), QStringLiteral("Test"));
    win.panel()->button(2)->click();
    win.panel()->button(3)->click();
    QCOMPARE(win.boxes, (QStringList{QStringLiteral("Replace: Can't find what you want to replace!"),
                                     QStringLiteral("Replace: Can't find what you want to replace!")}));
    QVERIFY(win.doc->actionManager.undoActionNames().isEmpty());
}

void tst_FindReplace::selectAllTakesEveryRow()
{
    Window win;
    // Gives all three rows a height of 55, so select-all is checked with heights set row by row.
    for (int row = 0; row < 3; ++row)
        win.doc->rowColumnData->replaceRowHeightByRow(row, 55);
    win.w.selectAll();
    QCOMPARE(win.w.treeView()->selectedRows(), (QList<int>{0, 1, 2}));
    // Cleared so that the second comparison can pass only if Ctrl+A itself selects the rows.
    win.w.treeView()->setSelectedRows({});
    // Qt matches window shortcuts only in the active window, so the key is sent after the
    // activation has been confirmed.
    QApplication::setActiveWindow(&win.w);
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    QTest::keyClick(win.w.treeView(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(win.w.treeView()->selectedRows(), (QList<int>{0, 1, 2}));
}

void tst_FindReplace::spellPanelCorrectsName()
{
    // The suggestions come from the installed dictionary, so the test is skipped on a machine
    // without it.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("no en_US dictionary installed");
    Window win;
    win.doc->getTaskInfoByRow(0)->name = QStringLiteral("Desgn task");
    // Taken after the misspelling is written, so the undo at the end must lead back to "Desgn
    // task".
    const QString before = documentState(*win.doc);
    // F7 on the selected task, as a user presses it.
    win.w.treeView()->clickMutiRow(false, false, 0);
    win.w.updateUIBtnStatus(UiSelection);
    VL_PRESS(win.w, CommandId::SpellCheck);
    SpellCheckWidget *panel = win.w.spellPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->messageText(), QStringLiteral("Not in dictionary: Desgn"));
    // Looked up by exact text because the position of a suggestion depends on the dictionary. The
    // check for an empty list protects the first() call below.
    const QList<QListWidgetItem *> design = panel->suggestionList()->findItems(QStringLiteral("Design"), Qt::MatchExactly);
    QVERIFY(!design.isEmpty());
    panel->suggestionList()->setCurrentItem(design.first());
    panel->button(QStringLiteral("Accept"))->click();
    // Only the misspelled word is swapped; the rest of the name stays.
    QCOMPARE(win.doc->getTaskInfoByRow(0)->name, QStringLiteral("Design task"));
    QCOMPARE(win.doc->actionManager.undoActionNames(), QStringList{QStringLiteral("Spelling Check")});
    QCOMPARE(win.w.treeView()->activeRow(), 0);
    QCOMPARE(win.w.treeView()->activeColumn(), win.taskColumn());
    win.doc->actionManager.undo(1);
    QCOMPARE(documentState(*win.doc), before);
}

// Supplies main() with a QApplication and runs the private slots in declaration order. The moc
// file is included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_FindReplace)
#include "tst_findreplace.moc"
