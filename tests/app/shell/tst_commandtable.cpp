/*
 * Turns the rows of CommandTable into Qt Test cases and runs them against the MainWindow held in
 * s_window. A case builds a Plan, which resets that window and fills a document, then satisfy() or
 * a few clicks bring about the state under test. A refresh through updateUIBtnStatus must follow
 * state that is set directly, before a command's enabled flag is read. The press goes through
 * TestSupport, and the result is read back from the document, the views or the lists m_opened and
 * m_boxes. Those lists are filled by hooks that init() installs in place of the URL opener and the
 * message box answer.
 */
#include "mainwindow.h"

#include "clipbdmanager.h"
#include "commandpress.h"
#include "commandtable.h"
#include "findreplacedialog.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "runinglog.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonpage.h"
#include "shellstart.h"
#include "spellcheckwidget.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using BackstagePage = MainWindow::BackstagePage;

// Every row of the command table, pressed as a user presses it: the state its rule names is set
// up, the command must be enabled, its key or its button runs it, and its effect is looked at;
// with the rule broken the command must be disabled.

Q_DECLARE_METATYPE(CommandId)
Q_DECLARE_METATYPE(TestSupport::Press)
Q_DECLARE_METATYPE(TestSupport::Across)

using TestSupport::addTask;
using namespace CommandNeed;

namespace {
// Midnight at the start of a day in June 2024, so at(3) is 3 June. The day must lie in 1 to 30, or
// the QDate is invalid.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// One main window serves every case (building it is the slow part); each case starts from it
// shown, with no document but possibly a fresh plan: Phase (Design, Build), Test, Release (Ship)
// and filler tasks after them, enough for the chart to scroll both ways; the Gantt page in front,
// nothing selected, an empty clipboard.
MainWindow *s_window = nullptr;

// Resets the shared window when constructed, so a case makes its Plan first and needs just one: a
// second would close the first one's document. The task pointers are borrowed from that document
// and stay null when it is made without tasks.
struct Plan
{
    MainWindow &w;
    // Null when the plan is made without a document; rowOf(), steps(), byName() and click()
    // dereference it and may not be called then.
    VLDocument *doc = nullptr;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *design = nullptr;
    VLTaskInfo *test = nullptr;
    VLTaskInfo *release = nullptr;
    // Overwritten by each filler in turn, so it ends as "Filler 39", the bottom row of the plan.
    VLTaskInfo *last = nullptr;

    // withTasks counts only together with withDocument: without a document the constructor returns
    // before it looks at the tasks.
    explicit Plan(bool withDocument = true, bool withTasks = true)
        : w(*s_window)
    {
        // The list is read afresh on each pass because closing shortens it; a close that left its
        // document in the list would keep this loop running. The modified mark is dropped first,
        // so the document has no unsaved work when it is closed.
        while (!MainWindow::documents().isEmpty()) {
            MainWindow::documents().first()->isModified = false;
            w.closeDocument(MainWindow::documents().first());
        }
        // An earlier case may have left copied rows here, and they would enable Paste in a case
        // that expects it off.
        QGuiApplication::clipboard()->clear();
        w.findPanel()->hide();
        w.spellPanel()->hide();
        // Scroll ranges depend on the size of the viewport, so the cases start from one fixed
        // window size.
        w.resize(1400, 800);
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.backstageView()->hide();
        w.ribbonBar()->setCurrentPage(0);
        // Shortcuts and keyboard focus work only in the active window, and activation arrives
        // asynchronously, hence the wait after the request.
        QApplication::setActiveWindow(&w);
        QTest::qWaitForWindowActive(&w);
        // The commands still show the state of the document just closed, so they are refreshed
        // before this early return.
        if (!withDocument) {
            w.updateUIBtnStatus(UiAll);
            return;
        }
        w.newDrawing();
        // Hidden a second time, so that whatever newDrawing leaves in front, the backstage does
        // not cover the grid the case will click.
        w.backstageView()->hide();
        doc = w.activeDocument();
        // The parents are named by id, so Phase and Release must be added before their subtasks.
        // The rows come out as Phase 0, Design 1, Build 2, Test 3, Release 4, Ship 5, and the
        // fillers from 6 to 45.
        if (withTasks) {
            phase = addTask(*doc, QStringLiteral("Phase"), at(3), 4);
            design = addTask(*doc, QStringLiteral("Design"), at(3), 2, phase->id);
            addTask(*doc, QStringLiteral("Build"), at(5), 2, phase->id);
            test = addTask(*doc, QStringLiteral("Test"), at(10), 3);
            release = addTask(*doc, QStringLiteral("Release"), at(13), 1);
            addTask(*doc, QStringLiteral("Ship"), at(13), 1, release->id);
            // The fillers start two days apart, from 14 June for number 0 to 31 August for number
            // 39 (14 June plus 78 days). A null QTime beside a valid date means midnight to
            // QDateTime.
            for (int i = 0; i < 40; ++i)
                last = addTask(*doc, QStringLiteral("Filler %1").arg(i), QDateTime(QDate(2024, 6, 14).addDays(2 * i), QTime()), 1);
            doc->taskCollection->updateTaskCollection();
        }
        // Building the plan must not count as a user's change, or Save would start out enabled.
        // The mark is therefore cleared before activeDocChanged lets the window take over the
        // document.
        doc->isModified = false;
        w.activeDocChanged(doc);
        w.treeView()->setFocus();
    }
    GtTreeView *grid() const { return w.treeView(); }
    // Looked up anew on each call, so it follows a task that moved; a row number kept from before
    // a press is the old position to compare with.
    int rowOf(const VLTaskInfo *task) const { return doc->getRowByTaskID(task->id); }
    // A click on the task's name cell, with Ctrl to add it to the selection.
    void click(const VLTaskInfo *task, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The click lands at half the height of the row, the mean of its top and bottom, and at
        // half of columnX(0), which is left of the first column.
        const VLRowIndex &rows = doc->rowIndex();
        const int row = rowOf(task);
        // The ID cell selects the row without opening an editor.
        const QPoint pos(int(grid()->columnX(0) / 2), int((rows.rowTop(row) + rows.rowBottom(row)) / 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, pos);
    }
    // The number of steps that can be undone: Undo lowers it by one and Redo raises it by one.
    int steps() const { return doc->actionManager.m_undoActions.size(); }
    // Gives the first task with exactly this name, or null. The tests use null as proof that a
    // task is gone; a result passed to click() must not be null.
    VLTaskInfo *byName(const QString &name) const
    {
        for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
            if (task->name == name)
                return task;
        }
        return nullptr;
    }
};

// Closes the next modal dialog a command opens and says which class it was.
struct DialogCatcher
{
    // Stays empty until a dialog has been caught, which lets a failure message show that none
    // came.
    QString opened;
    QTimer timer;
    // A modal dialog holds up the code that opened it, so the timer has to be running before the
    // press; its ticks are then delivered by the dialog's own event loop. The lambda keeps the
    // address of this object, so the object must stay where it was made.
    DialogCatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is up find no modal widget and simply wait for the
            // next one, 20 ms later.
            if (!dialog)
                return;
            opened = QLatin1String(dialog->metaObject()->className());
            // Stopped before the dialog is rejected, so one catcher closes one dialog and a later
            // one is not swallowed unnoticed.
            timer.stop();
            dialog->reject();
        });
        timer.start();
    }
};

// The table's key for a command, used as the start of failure messages.
QString key(CommandId id)
{
    return QLatin1String(CommandTable::row(id).key);
}

// Sets up what the rule names: the selection the view needs, the clipboard, steps, an address.
void satisfy(Plan &p, CommandId id, CommandRule rule)
{
    // Comes before the document check because this rule bit needs no document. The mail address
    // sits in the fifth place of the list, index 4, so four empty entries stand in front of it.
    // The setting is static and outlives the case until cleanup() clears it.
    if (rule & ContactAddress) {
        VLDocument::s_config.helpAddresses = QStringList({QString(), QString(), QString(), QString(),
                                                          QStringLiteral("mailto:support@example.org")});
    }
    if (!p.doc)
        return;
    // One task added through the grid serves three rule bits at once: it marks the document
    // modified and leaves a step to undo.
    if (rule & (UndoSteps | RedoSteps | Modified))
        p.grid()->addTask();
    // Taking that step back is what gives Redo something to do. The undo count is then 0, and a
    // press of Redo brings it to 1.
    if (rule & RedoSteps)
        p.w.undoSlot();
    // The rule bits do not mention an existing link, so the command is named here: Test is linked
    // to Release for Unlink to have something to remove.
    if (id == CommandId::Unlink)
        TestSupport::link(*p.doc, p.test->id, p.release->id);
    // Release has the subtask Ship, so it can be collapsed and then offered for expanding. Phase
    // stays open for the commands that collapse.
    if (rule & CanExpand)
        TestSupport::collapse(*p.doc, p.release->id);
    // Copying needs a selection of its own, so it runs before the selection for the command is
    // made; the clicks below then replace it where the rule asks for another row.
    if (rule & ClipboardRows) {
        p.click(p.test);
        p.grid()->copy();
    }
    // The first matching branch decides the selection, so the special needs come before the
    // general ones. A rule with both CanOutdent and Selection gets Design, which is a subtask;
    // Test is at the top level and could not be outdented.
    if (rule & CanOutdent)
        p.click(p.design);
    else if (rule & CanExpand)
        p.click(p.release);
    else if (rule & CanCollapse)
        p.click(p.phase);
    else if (rule & TwoRows) {
        // The plain click starts a new selection and the Ctrl click adds to it. Test goes first
        // and Release second, and the check for Link expects Release to depend on Test.
        p.click(p.test);
        p.click(p.release, Qt::ControlModifier);
    } else if (rule & (Selection | ScrollTarget | CurrentTask | CanIndent | CanMoveUp | CanMoveDown | LeafSelected)) {
        // Test suits this whole group: it is a leaf, Phase stands above it on the same level to be
        // indented under, and there are rows on both sides to move past.
        p.click(p.test);
    }
    // The Gantt page is already in front, so a press that did nothing would pass; starting from
    // the resource page makes the switch visible.
    if (id == CommandId::GanttChart || id == CommandId::ReportsGanttChart)
        p.w.resourceStatus();
    if (id == CommandId::ScrollToSelected || id == CommandId::RollToSelected) {
        // The worked example: the bar begins at 750, one unit is 100 px, the task is in row 3.
        p.doc->unitWidth = 100;
        p.test->beginPoint.setX(750);
    }
    // Sets the clock to 1 January 2031, years after the last filler of August 2024, so that today
    // lies beyond the end of the chart and the scroll has to stop at its end.
    if (id == CommandId::ScrollToToday)
        p.doc->fixedNowSecs = TestSupport::localSecs(2031, 1, 1);
    // Must come last: the fields above were set directly, and the commands take their enabled
    // state from this refresh.
    p.w.updateUIBtnStatus(UiAll);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. initTestCase and
// cleanupTestCase run once around the whole, init and cleanup around each data row, and a slot
// ending in _data supplies the rows of the test it is named after.
class tst_CommandTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyRowIsBuilt();
    void pressEveryCommand_data();
    void pressEveryCommand();
    void brokenRuleDisables_data();
    void brokenRuleDisables();
    void copyAndPasteAddsOneTask();
    void cutAndPasteMovesTheTask();
    void pastedNames_data();
    void pastedNames();
    void pasteFromAnotherDocument();
    void pasteRestoresTheArrowCursor();
    void redoAlsoOnCtrlY();
    void selectedOnTheFirstRowScrollsToTheTop();
    void shortcutPageListsTheRibbonsKeys();
    void menuFromIds();
    void contactUsOpensItsOwnPage();
    void helpWithoutOpenerSaysWhere_data();
    void helpWithoutOpenerSaysWhere();

private:
    // Receives the files that Save and Export PDF write; the folder is deleted together with this
    // object.
    QTemporaryDir m_dir;
    // The addresses that commands asked to open during the current case, in order. The hook notes
    // them instead of starting a browser or mail program.
    QList<QUrl> m_opened;
    // The texts of the message boxes of the current case, each answered No by the hook without
    // being shown to anyone.
    QStringList m_boxes;
};

// The shell and the library are started before the window is built. If the temporary folder cannot
// be made, the check returns early and s_window stays null, and Qt Test then skips the tests that
// need it.
void tst_CommandTable::initTestCase()
{
    TestSupport::startShell();
    TestSupport::initLibrary();
    QVERIFY(m_dir.isValid());
    s_window = new MainWindow;
}

// Documents left open by the last case are marked unchanged first, so that deleting the window
// meets no unsaved work. After a failed start s_window is null, and deleting null does nothing.
void tst_CommandTable::cleanupTestCase()
{
    for (VLDocument *doc : MainWindow::documents())
        doc->isModified = false;
    delete s_window;
    s_window = nullptr;
}

// Runs before each data row, so the lists and the help addresses of one row do not leak into the
// next. The hooks capture this object, which is why cleanup() takes them out again.
void tst_CommandTable::init()
{
    m_opened.clear();
    m_boxes.clear();
    VLDocument::s_config.helpAddresses.clear();
    // Answering true tells the caller that the page was opened; helpWithoutOpenerSaysWhere
    // replaces this hook with one that answers false.
    MainWindow::setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    MsgBox::setAnswerHook([this](MsgBox *box) {
        m_boxes << box->text();
        return int(QMessageBox::No);
    });
    // Stands in for the file dialog: the proposed file name is kept and its folder replaced by
    // m_dir, so "Plan.pdf" proposed in any folder is written to m_dir.
    MainWindow::setSaveNameHook([this](const QString &, const QString &proposed, const QString &, QString *) {
        return m_dir.filePath(QFileInfo(proposed).fileName());
    });
}

// Runs after a failed row as well, so a test that stops halfway still leaves the hooks and
// settings in order.
void tst_CommandTable::cleanup()
{
    MainWindow::setUrlOpener(nullptr);
    MainWindow::setSaveNameHook(nullptr);
    // Replaced and not removed: a box that appears between cases or during teardown still gets the
    // answer No and cannot block the run, and this hook no longer touches m_boxes.
    MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::No); });
    VLDocument::s_config.helpAddresses.clear();
}

// Each row becomes one action with the row's text, keys and check mark, reachable by a key, a
// button or the menu of another command.
void tst_CommandTable::everyRowIsBuilt()
{
    Plan p(false);
    for (const CommandRow &row : CommandTable::rows()) {
        QAction *action = p.w.command(row.id);
        // A missing action has to end the test here, because the lines below dereference it.
        QVERIFY2(action, row.key);
        QCOMPARE(action->objectName(), QLatin1String(row.key));
        QCOMPARE(action->text(), CommandTable::actionText(row));
        QCOMPARE(action->shortcuts(), row.keys);
        QCOMPARE(action->isCheckable(), row.checkable);
        QVERIFY2(p.w.actions().contains(action), row.key); // its keys work from every tab
        // An action with no key and no button passes only if the table places it in a menu, since
        // otherwise a user would have no way to run it.
        const bool reachable = !row.keys.isEmpty() || p.w.commandButton(row.id) || row.place == CommandPlace::MenuEntry
                               || row.place == CommandPlace::ContextMenu;
        QVERIFY2(reachable, row.key);
    }
    // No two commands share a key: each key runs one command.
    QHash<QKeySequence, QString> owner;
    // The map holds the row that claimed each key first, so the message can name both rows. A key
    // listed twice within one row is caught too.
    for (const CommandRow &row : CommandTable::rows()) {
        for (const QKeySequence &keys : row.keys) {
            QVERIFY2(!owner.contains(keys), qPrintable(keys.toString() + " " + owner.value(keys) + " " + row.key));
            owner.insert(keys, QLatin1String(row.key));
        }
    }
}

// Each command by its key (or its one way in), and each command with a button also by clicks on
// its left edge, middle and right edge: a strip that takes no click fails its row.
void tst_CommandTable::pressEveryCommand_data()
{
    // Qt Test calls this after initTestCase, so s_window already exists and can be asked for its
    // buttons. A command with a shown button gives four cases: one by any way in, and one for each
    // of the three points.
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<TestSupport::Press>("how");
    QTest::addColumn<TestSupport::Across>("at");
    using TestSupport::Across;
    const QList<QPair<Across, const char *>> points{
        {Across::LeftEdge, "left edge"}, {Across::Middle, "middle"}, {Across::RightEdge, "right edge"}};
    for (const CommandRow &row : CommandTable::rows()) {
        QTest::newRow(row.key) << row.id << TestSupport::Press::Any << Across::Middle;
        const QWidget *button = s_window->commandButton(row.id);
        // isHidden() speaks of the button itself and not of the ribbon page around it, so buttons
        // on pages that are not in front still get their cases. A hidden button keeps just the
        // general case above.
        if (!button || button->isHidden())
            continue;
        for (const auto &point : points)
            QTest::newRow(qPrintable(QStringLiteral("%1, button %2").arg(QLatin1String(row.key), QLatin1String(point.second))))
                << row.id << TestSupport::Press::Button << point.first;
    }
}

void tst_CommandTable::pressEveryCommand()
{
    QFETCH(CommandId, id);
    QFETCH(TestSupport::Press, how);
    QFETCH(TestSupport::Across, at);
    const CommandRow &row = CommandTable::row(id);
    // The order matters: the plan gives the clean start, satisfy() builds on it and refreshes the
    // commands, and only then does the enabled flag mean anything.
    Plan p(true, true);
    satisfy(p, id, row.rule);
    QVERIFY2(p.w.command(id)->isEnabled(), qPrintable(key(id) + " is disabled although its rule holds"));

    // What each command visibly does.
    int tasks = p.doc->taskInfoList.size();
    // These values are read after satisfy(), which may itself have added a task or a step, and
    // before the press. For Undo that makes 1 step here and 0 afterwards.
    int steps = p.steps();
    int documents = MainWindow::documents().size();
    int unitWidth = p.doc->unitWidth;
    const bool autoZoom = p.doc->autoZoom;
    const int minor = p.doc->getMinorUnit();
    const int testRow = p.rowOf(p.test);
    const QFont font = p.test->font;
    std::unique_ptr<DialogCatcher> dialog;
    // Gives an empty text if the expected dialog was caught and otherwise the reason, including
    // the class that opened in its place. It also copes with a command for which no catcher was
    // made.
    auto expectDialog = [&](const char *className) -> QString {
        return dialog && dialog->opened == QLatin1String(className)
                   ? QString()
                   : QStringLiteral("no %1 opened (%2)").arg(QLatin1String(className), dialog ? dialog->opened : QString());
    };
    // Asks for exactly one opened address, a local file whose path ends in the given name; a page
    // opened twice fails as well.
    auto opened = [&](const QString &fileName) -> QString {
        return m_opened.size() == 1 && m_opened.first().toLocalFile().endsWith(fileName)
                   ? QString()
                   : QStringLiteral("opened %1").arg(m_opened.isEmpty() ? QString() : m_opened.first().toString());
    };
    // These commands open a modal dialog, and the press does not return until it is closed. The
    // catcher must therefore exist before the press below; other commands run without one.
    switch (id) {
    case CommandId::InsertHyperlink:
    case CommandId::WorkingHours:
    case CommandId::EditResources:
    case CommandId::Columns:
    case CommandId::FileRecovery:
    case CommandId::About:
        dialog = std::make_unique<DialogCatcher>();
        break;
    default: break;
    }

    {
        // An empty text means that the press was delivered; anything else is the reason it could
        // not be, and checking an effect would then be pointless.
        const QString pressError = TestSupport::pressCommand(p.w, id, how, at);
        if (!pressError.isEmpty())
            QFAIL(qPrintable(pressError));
    }

    // QFAIL returns from the function it stands in, which here is just the lambda. The test itself
    // would carry on, so fail() is called as its very last statement.
    auto fail = [&](const QString &why) { QFAIL(qPrintable(key(id) + ": " + why)); };
    QScrollBar *hbar = p.w.ganttView()->horizontalScrollBar();
    QScrollBar *vbar = p.w.ganttView()->verticalScrollBar();
    QString why;
    // Each case leaves why empty when it finds the effect. A new command needs a case of its own
    // here: without one nothing is checked, and the press alone would pass.
    switch (id) {
    case CommandId::Undo: if (p.steps() != steps - 1) why = "no step undone"; break;
    case CommandId::Redo: if (p.steps() != steps + 1) why = "no step redone"; break;
    case CommandId::New: if (MainWindow::documents().size() != documents + 1) why = "no new document"; break;
    case CommandId::Open:
        if (!p.w.backstageView()->isVisible() || !p.w.isCurrentBackstagePage(p.w.backstagePage(BackstagePage::Open)))
            why = "the Open page is not shown";
        break;
    // Both halves count: the mark must be gone and a file must exist at the path the document now
    // has.
    case CommandId::Save:
        if (p.doc->isModified || !QFile::exists(p.doc->filePath)) why = "nothing written";
        break;
    case CommandId::Print:
        if (!p.w.backstageView()->isVisible() || !p.w.isCurrentBackstagePage(p.w.backstagePage(BackstagePage::Print)))
            why = "the Print page is not shown";
        break;
    case CommandId::GanttChart:
    case CommandId::ReportsGanttChart: if (p.w.currentView() != 0) why = "not on the Gantt page"; break;
    case CommandId::ResourceStatus:
    case CommandId::ReportsResourceStatus: if (p.w.currentView() != 1) why = "not on the resource page"; break;
    // satisfy() copied Test, and the original is still in the plan, so the pasted row has to be
    // called Test1.
    case CommandId::Paste:
        if (p.doc->taskInfoList.size() != tasks + 1 || !p.byName(QStringLiteral("Test1"))) why = "nothing pasted";
        break;
    case CommandId::Cut: if (p.doc->taskInfoList.size() != tasks - 1 || p.byName("Test")) why = "nothing cut"; break;
    // Besides the data on the clipboard this checks that Paste was switched on by the copy itself,
    // as nothing here refreshes the commands after the press.
    case CommandId::Copy:
        if (!QGuiApplication::clipboard()->mimeData()->hasFormat(ClipbdManager::mimeType())) why = "nothing copied";
        if (!p.w.command(CommandId::Paste)->isEnabled()) why = "Paste stays off";
        break;
    case CommandId::FontGrow: if (p.test->font.pointSize() != font.pointSize() + 1) why = "size unchanged"; break;
    case CommandId::FontShrink: if (p.test->font.pointSize() != font.pointSize() - 1) why = "size unchanged"; break;
    case CommandId::Bold: if (p.test->font.weight() < 58) why = "not bold"; break;
    case CommandId::Italic: if (p.test->font.style() == QFont::StyleNormal) why = "not italic"; break;
    case CommandId::Underline: if (!p.test->font.underline()) why = "not underlined"; break;
    case CommandId::Strikethrough: if (!p.test->font.strikeOut()) why = "not struck out"; break;
    case CommandId::AddTask:
    case CommandId::InsertTask: if (p.doc->taskInfoList.size() != tasks + 1) why = "no task added"; break;
    case CommandId::AddSubTask:
        if (p.doc->taskInfoList.size() != tasks + 1 || !p.test->isParent()) why = "no subtask added";
        break;
    case CommandId::RemoveTask: if (p.doc->taskInfoList.contains(p.test)) why = "not removed"; break;
    // A parentId of 0 stands for the top level: Design must lose its parent Phase, and the
    // indented Test below must gain one.
    case CommandId::OutdentTask: if (p.design->parentId != 0) why = "not outdented"; break;
    case CommandId::IndentTask: if (p.test->parentId == 0) why = "not indented"; break;
    case CommandId::MoveUp: if (p.rowOf(p.test) >= testRow) why = "not moved up"; break;
    case CommandId::MoveDown: if (p.rowOf(p.test) <= testRow) why = "not moved down"; break;
    case CommandId::Link: if (!p.release->dependOnIds.contains(p.test->id)) why = "not linked"; break;
    // A link is recorded at both ends, in dependOnIds of the later task and dependIds of the
    // earlier one, and both have to be emptied.
    case CommandId::Unlink: if (!p.release->dependOnIds.isEmpty() || !p.test->dependIds.isEmpty()) why = "still linked"; break;
    case CommandId::Milestone: if (!p.test->milestone) why = "no milestone"; break;
    case CommandId::InsertHyperlink: why = expectDialog("HyperLinkPage"); break;
    case CommandId::WorkingHours: why = expectDialog("GanttOptionWidget"); break;
    case CommandId::EditResources: why = expectDialog("ResourceDialog"); break;
    case CommandId::Columns: why = expectDialog("ColumnCustomizeDialog"); break;
    case CommandId::FileRecovery: why = expectDialog("FileRecoveryDialog"); break;
    case CommandId::About: why = expectDialog("AboutVelmoraDialog"); break;
    // The save hook put the file in m_dir under the document's name with the last suffix replaced,
    // so "a.b.x" becomes "a.b.pdf". The command must write it and then hand it to the opener.
    case CommandId::ExportPdf: {
        const QString pdf = m_dir.filePath(QFileInfo(p.doc->fileName).completeBaseName() + ".pdf");
        if (!QFile::exists(pdf))
            why = "no PDF written";
        else
            why = opened(QFileInfo(pdf).fileName());
        // Open cannot read it back, so it is no recent document.
        for (const VLRecentFileManager::RecFile &entry : qAsConst(VLDocument::s_config.recentFileManager.recentFiles)) {
            // QFileInfo compares the files meant and not the spelling of their paths, so an entry
            // written in another form is found as well.
            if (QFileInfo(entry.path) == QFileInfo(pdf))
                why = "the PDF is among the recent documents";
        }
        break;
    }
    case CommandId::ScrollToSelected:
    case CommandId::RollToSelected:
        // Across, the bar's start at 750 less one unit of 100 gives 650. Down, 90 is the top of
        // row 3, with 30 for each of the three rows above it.
        if (hbar->value() != 650 || vbar->value() != 90)
            why = QStringLiteral("scrolled to %1/%2").arg(hbar->value()).arg(vbar->value());
        break;
    case CommandId::ScrollToToday: {
        VLTaskCollection *timeline = p.doc->taskCollection;
        // The target is one unit before the end of the range, held within the limits of the scroll
        // bar. The extra test for a value above 0 rules out a pass where the chart did not scroll.
        const int end = int(timeline->positionFromSecs(timeline->rangeEnd) - timeline->unitWidth);
        if (hbar->value() != qBound(hbar->minimum(), end, hbar->maximum()) || hbar->value() <= 0)
            why = QStringLiteral("scrolled to %1").arg(hbar->value());
        break;
    }
    case CommandId::FindReplace: if (!p.w.findPanel()->isVisible()) why = "no panel"; break;
    case CommandId::SpellCheck: if (!p.w.spellPanel()->isVisible()) why = "no panel"; break;
    case CommandId::ZoomOut:
    case CommandId::ZoomIn:
        // A zoom step may change the width of a unit or move to another minor unit, so either
        // difference counts.
        if (p.doc->unitWidth == unitWidth && p.doc->getMinorUnit() == minor) why = "zoom unchanged";
        break;
    // The document's setting has to flip, and the check mark of the action has to agree with it.
    case CommandId::AutoZoom:
        if (p.doc->autoZoom == autoZoom || p.w.command(id)->isChecked() != p.doc->autoZoom) why = "not toggled";
        break;
    // isToggler is true while a summary is collapsed, so Expand must clear it on Release and
    // Collapse must set it on Phase.
    case CommandId::Expand: if (p.release->isToggler) why = "still collapsed"; break;
    case CommandId::Collapse: if (!p.phase->isToggler) why = "not collapsed"; break;
    case CommandId::ExpandAll: if (p.phase->isToggler || p.release->isToggler) why = "not expanded"; break;
    case CommandId::CollapseAll: if (!p.phase->isToggler || !p.release->isToggler) why = "not collapsed"; break;
    case CommandId::OutlineLevel: break; // pressing it showed its menu
    case CommandId::OutlineLevel1:
    case CommandId::OutlineLevel2:
    case CommandId::OutlineLevel3:
    case CommandId::OutlineLevel4:
    case CommandId::OutlineLevel5:
    case CommandId::OutlineLevel6:
    case CommandId::OutlineLevel7:
    case CommandId::OutlineLevel8:
    case CommandId::OutlineLevel9:
        // Level 1 shows the top level alone, so Phase must be collapsed. From level 2 on its
        // subtasks are visible, and as the plan is two levels deep, levels 2 to 9 look the same.
        if (p.phase->isToggler != (id == CommandId::OutlineLevel1)) why = "wrong levels shown";
        break;
    case CommandId::ShowAllLevels: if (p.phase->isToggler || p.release->isToggler) why = "not all shown"; break;
    case CommandId::TaskVisibleColumns:
    case CommandId::ResourcesReport:
    case CommandId::CriticalTasks:
    case CommandId::DelayTasks:
    case CommandId::BehindTasks:
    case CommandId::TopLevelCost:
    case CommandId::ResourceCost:
    case CommandId::TaskWork:
    case CommandId::ResourceWork:
    case CommandId::TaskAllocation:
        // The reports share view 2, so the page number alone cannot tell them apart; the check
        // mark shows which one was chosen.
        if (p.w.currentView() != 2 || !p.w.command(id)->isChecked()) why = "no report";
        break;
    case CommandId::Tutorial: why = opened("tutorial.html"); break;
    case CommandId::Faq: why = opened("faq.html"); break;
    case CommandId::ShortcutKeys: why = opened("shortcuts.html"); break;
    case CommandId::HomePage: why = opened("index.html"); break;
    case CommandId::ContactUs:
        // Compares the complete list, so a second address opened beside the mail would fail too.
        if (m_opened != QList<QUrl>({QUrl(QStringLiteral("mailto:support@example.org"))})) why = "no mail";
        break;
    case CommandId::SelectAll:
        if (p.grid()->selectedRows().size() != p.grid()->rowCount()) why = "not every row";
        break;
    case CommandId::CloseEditors:
        if (p.grid()->isHaveBtnShow() || !p.grid()->hasFocus()) why = "an editor is open or the grid has no focus";
        break;
    // The window object lives on after closing, and the next Plan shows it again.
    case CommandId::Exit: if (p.w.isVisible()) why = "the window is still open"; break;
    case CommandId::Count: break;
    }
    if (!why.isEmpty())
        fail(why);
}

void tst_CommandTable::brokenRuleDisables_data()
{
    QTest::addColumn<CommandId>("id");
    // Carried as a plain number, since CommandRule is not among the types declared as metatypes at
    // the top; brokenRuleDisables tests the bits again.
    QTest::addColumn<uint>("bits");
    QTest::addColumn<QString>("broken");
    // The texts are more than labels: brokenRuleDisables chooses its setup by comparing them, so a
    // change here has to be made there as well.
    const QList<QPair<CommandRule, QString>> ways{
        {Document, "no document"},       {Tasks, "no tasks"},
        {Selection, "no selection"},     {TwoRows, "one row"},
        {ClipboardRows, "empty clipboard"}, {GanttPage, "resource page"},
        {ViewPage, "report page"},       {Modified, "unchanged"},
        {UndoSteps, "no steps"},         {RedoSteps, "nothing undone"},
        {ScrollTarget, "no selection"},  {CanOutdent, "top-level task"},
        {CanIndent, "first subtask"},    {CanMoveUp, "first task"},
        {CanMoveDown, "last task"},      {CanExpand, "expanded summary"},
        {CanCollapse, "leaf"},           {LeafSelected, "summary"},
        {CanZoomIn, "finest zoom"},      {CanZoomOut, "coarsest zoom"},
        {ContactAddress, "address not opened"},  {CurrentTask, "no selection"}};
    for (const CommandRow &row : CommandTable::rows()) {
        QStringList done;
        for (const auto &way : ways) {
            // Several bits can be broken in the same way: Selection, ScrollTarget and CurrentTask
            // all fail with "no selection". A command with two of them gets one case, which
            // carries the bit listed first.
            if ((row.rule & way.first) && !done.contains(way.second)) {
                done << way.second;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(row.key), way.second)))
                    << row.id << uint(way.first) << way.second;
            }
        }
    }
}

void tst_CommandTable::brokenRuleDisables()
{
    QFETCH(CommandId, id);
    QFETCH(uint, bits);
    QFETCH(QString, broken);
    const CommandRule rule = CommandTable::row(id).rule;
    // The two broken bits that concern the plan as a whole are handled by how it is built: no
    // document at all, or a document without tasks.
    Plan p(!(bits & Document), !(bits & Tasks));
    // A selection that the rule's view query refuses.
    const QHash<QString, VLTaskInfo *> refused{{QStringLiteral("one row"), p.test},
                                               {QStringLiteral("top-level task"), p.test},
                                               {QStringLiteral("first subtask"), p.design},
                                               {QStringLiteral("first task"), p.phase},
                                               {QStringLiteral("last task"), p.last},
                                               {QStringLiteral("expanded summary"), p.phase},
                                               {QStringLiteral("leaf"), p.test},
                                               {QStringLiteral("summary"), p.phase}};
    // In these cases the click is the whole setup. Design, for example, is the first subtask of
    // Phase, so it has no earlier sibling to be indented under.
    if (refused.contains(broken)) {
        p.click(refused.value(broken));
    } else if (p.doc && !p.doc->taskInfoList.isEmpty() && broken != QLatin1String("no selection")) {
        // Everything else the rule names holds.
        satisfy(p, id, rule & ~bits);
    } else if (broken == QLatin1String("address not opened") || !p.doc) {
        // Without a document satisfy() can set the mail address and nothing else. The cases "no
        // tasks" and "no selection" reach neither branch: the first has no rows to click, and the
        // second must not click one.
        satisfy(p, id, rule & ~bits);
    }
    // The list has to hold an address that is refused. An empty list would not disable the
    // command, because Contact Us then falls back to the program's own page.
    if (broken == QLatin1String("address not opened")) {
        VLDocument::s_config.helpAddresses = QStringList({QString(), QString(), QString(), QString(),
                                                          QStringLiteral("ftp://example.org/support")});
    }
    if (broken == QLatin1String("resource page"))
        p.w.resourceStatus();
    if (broken == QLatin1String("report page"))
        p.w.criticalTasks();
    if (broken == QLatin1String("finest zoom") || broken == QLatin1String("coarsest zoom")) {
        const bool finest = broken == QLatin1String("finest zoom");
        // The extremes are set directly instead of being reached by repeated zooming: hours at 100
        // px for the finest, years at 20 px for the coarsest. The width is kept in both the
        // document and its task collection, so the two are set together.
        p.doc->majorUnit = finest ? UnitHour : UnitYear;
        p.doc->minorUnit = 0;
        p.doc->unitWidth = p.doc->taskCollection->unitWidth = finest ? 100 : 20;
    }
    // Setting up the rest of the rule may have edited the plan, so the mark is taken back before
    // the refresh.
    if (p.doc && (broken == QLatin1String("unchanged") || broken == QLatin1String("nothing undone")))
        p.doc->isModified = false;
    p.w.updateUIBtnStatus(UiAll);
    QVERIFY2(!p.w.command(id)->isEnabled(), qPrintable(key(id) + " is enabled with " + broken));
    // And a press does nothing: the helper refuses a disabled command.
    QVERIFY(!TestSupport::pressCommand(p.w, id).isEmpty());
}

// Copy a row, select another, Paste: one task more with the copied name, undone in one step.
void tst_CommandTable::copyAndPasteAddsOneTask()
{
    Plan p;
    // A snapshot of the whole document, so the comparison after Undo also notices leftovers beyond
    // the number of tasks.
    const QString before = TestSupport::documentState(*p.doc);
    const int tasks = p.doc->taskInfoList.size();
    QVERIFY(!p.w.command(CommandId::Paste)->isEnabled());
    p.click(p.test);
    VL_PRESS(p.w, CommandId::Copy);
    QVERIFY(p.w.command(CommandId::Paste)->isEnabled());
    // Phase is in row 0, so a paste above it puts the copy in row 0 and moves the rest down.
    p.click(p.phase);
    VL_PRESS(p.w, CommandId::Paste);
    QCOMPARE(p.doc->taskInfoList.size(), tasks + 1);
    // The copy comes above the selected task; its name is made unique.
    QCOMPARE(p.doc->getTaskInfoByRow(0)->name, QStringLiteral("Test1"));
    // One entry shows two things: Copy leaves no step of its own, and the paste with its renaming
    // counts as a single step.
    QCOMPARE(p.doc->actionManager.undoActionNames(), QStringList{QStringLiteral("Paste")});
    VL_PRESS(p.w, CommandId::Undo);
    QCOMPARE(TestSupport::documentState(*p.doc), before);
}

// Cut then Paste moves the task; undoing takes one step each.
void tst_CommandTable::cutAndPasteMovesTheTask()
{
    Plan p;
    const QString before = TestSupport::documentState(*p.doc);
    const int tasks = p.doc->taskInfoList.size();
    p.click(p.test);
    VL_PRESS(p.w, CommandId::Cut);
    QCOMPARE(p.doc->taskInfoList.size(), tasks - 1);
    QVERIFY(!p.byName(QStringLiteral("Test")));
    QVERIFY(p.w.command(CommandId::Paste)->isEnabled());
    p.click(p.phase);
    VL_PRESS(p.w, CommandId::Paste);
    QCOMPARE(p.doc->taskInfoList.size(), tasks);
    // The cut freed the name, so here the task comes back as Test and not as Test1.
    QCOMPARE(p.doc->getTaskInfoByRow(0)->name, QStringLiteral("Test"));
    // The newest step is named first, and the two presses of Undo below take them back in that
    // order: first the paste, leaving one task too few, then the cut.
    QCOMPARE(p.doc->actionManager.undoActionNames(), QStringList({QStringLiteral("Paste"), QStringLiteral("Cut")}));
    VL_PRESS(p.w, CommandId::Undo);
    QCOMPARE(p.doc->taskInfoList.size(), tasks - 1);
    VL_PRESS(p.w, CommandId::Undo);
    QCOMPARE(TestSupport::documentState(*p.doc), before);
}

void tst_CommandTable::pastedNames_data()
{
    QTest::addColumn<CommandId>("take");
    // rows holds the names to select. pasted holds the names expected directly above the last
    // filler, from top to bottom, counted over all the pastes together.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("pasted");
    QTest::addColumn<int>("times");
    QTest::newRow("cut one") << CommandId::Cut << QStringList{"Test"} << QStringList{"Test"} << 1;
    // Ship is not selected, yet it is expected among the pasted rows because a summary takes its
    // subtasks along.
    QTest::newRow("cut two and a subtask") << CommandId::Cut << QStringList{"Test", "Release"}
                                           << QStringList{"Test", "Release", "Ship"} << 1;
    QTest::newRow("cut a summary") << CommandId::Cut << QStringList{"Phase"} << QStringList{"Phase", "Design", "Build"}
                                   << 1;
    // The second paste of a cut finds the first one's names.
    QTest::newRow("cut, pasted twice") << CommandId::Cut << QStringList{"Test"} << QStringList{"Test", "Test1"} << 2;
    // A copy leaves the originals, so every pasted name is taken and gets "1".
    QTest::newRow("copy two and a subtask") << CommandId::Copy << QStringList{"Test", "Release"}
                                            << QStringList{"Test1", "Release1", "Ship1"} << 1;
    // The "1" is added again until the name is free: at the second paste Test and Test1 are both
    // taken, which leads to Test11 and not Test2.
    QTest::newRow("copy, pasted twice") << CommandId::Copy << QStringList{"Test"} << QStringList{"Test1", "Test11"} << 2;
}

// Cut and paste moves rows under their own names; a pasted name gets "1" only where another
// task of the plan has it.
void tst_CommandTable::pastedNames()
{
    QFETCH(CommandId, take);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, pasted);
    QFETCH(int, times);
    Plan p;
    for (int i = 0; i < rows.size(); ++i)
        p.click(p.byName(rows.at(i)), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    VL_PRESS(p.w, take);
    // The last filler is selected anew before each paste, so a second paste lands between the
    // first one and that filler, and the names stay in the order of pasting.
    for (int i = 0; i < times; ++i) {
        p.click(p.last);
        VL_PRESS(p.w, CommandId::Paste);
    }
    // With Test, Release and Ship cut and pasted, the last filler is back in row 45, so the three
    // pasted rows are 42, 43 and 44.
    const int at = p.rowOf(p.last) - pasted.size();
    QStringList names;
    for (int i = 0; i < pasted.size(); ++i)
        names << p.doc->getTaskInfoByRow(at + i)->name;
    QCOMPARE(names, pasted);
}

// Rows copied in one plan paste into another.
void tst_CommandTable::pasteFromAnotherDocument()
{
    Plan p;
    p.click(p.test);
    VL_PRESS(p.w, CommandId::Copy);
    // The new document becomes the active one while the copied rows stay on the clipboard, and
    // Paste has to be enabled although the new plan is empty.
    VL_PRESS(p.w, CommandId::New);
    p.w.backstageView()->hide();
    VLDocument *other = p.w.activeDocument();
    QVERIFY(other != p.doc);
    QVERIFY(other->taskInfoList.isEmpty());
    QVERIFY(p.w.command(CommandId::Paste)->isEnabled());
    VL_PRESS(p.w, CommandId::Paste);
    QCOMPARE(other->taskInfoList.size(), 1);
    // Test keeps its name, because names only have to differ within one plan and this one had no
    // tasks.
    QCOMPARE(other->taskInfoList.first()->name, QStringLiteral("Test"));
}

void tst_CommandTable::pasteRestoresTheArrowCursor()
{
    Plan p;
    p.click(p.test);
    VL_PRESS(p.w, CommandId::Copy);
    // Gives the chart a cursor other than the arrow beforehand; without it the check would pass
    // even if the paste never touched the cursor.
    p.w.ganttView()->setCursor(Qt::CrossCursor);
    VL_PRESS(p.w, CommandId::Paste);
    for (QWidget *widget : {static_cast<QWidget *>(p.w.ganttView()), static_cast<QWidget *>(p.w.treeView()),
                            static_cast<QWidget *>(&p.w)})
        QCOMPARE(widget->cursor().shape(), Qt::ArrowCursor);
}

void tst_CommandTable::redoAlsoOnCtrlY()
{
    Plan p;
    QAction *redo = p.w.command(CommandId::Redo);
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // The platform's own keys stay, first.
    for (const QKeySequence &standard : QKeySequence::keyBindings(QKeySequence::Redo))
        QVERIFY(redo->shortcuts().contains(standard));
    // The added task is undone at once, which leaves one step to redo and enables the action.
    p.grid()->addTask();
    VL_PRESS(p.w, CommandId::Undo);
    const int steps = p.steps();
    QVERIFY(redo->isEnabled());
    p.grid()->setFocus();
    // The key itself is sent to the focused grid, so this case depends on Ctrl+Y and not on
    // another key of the same command.
    QTest::keyClick(p.grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(p.steps(), steps + 1);
}

void tst_CommandTable::selectedOnTheFirstRowScrollsToTheTop()
{
    Plan p;
    p.click(p.phase);
    p.w.ganttView()->verticalScrollBar()->setValue(120);
    // A scroll bar limits what it is given, so this makes sure that the chart really was scrolled
    // down before the press; otherwise a final 0 would prove nothing.
    QCOMPARE(p.w.ganttView()->verticalScrollBar()->value(), 120);
    VL_PRESS(p.w, CommandId::ScrollToSelected);
    QCOMPARE(p.w.ganttView()->verticalScrollBar()->value(), 0);
}

// The shortcut-key page lists every command with the keys its action has.
void tst_CommandTable::shortcutPageListsTheRibbonsKeys()
{
    Plan p(false);
    QFile file(MainWindow::shortcutPagePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString page = QString::fromUtf8(file.readAll());
    for (const CommandRow &row : CommandTable::rows()) {
        QAction *action = p.w.command(row.id);
        // The dot does not match a line break, so a match stays within one table row of the page.
        // The key goes into the pattern as it is and must not contain characters with a meaning in
        // regular expressions.
        const QRegularExpression line(
            QStringLiteral("<tr id=\"%1\"><td>[^<]*</td><td class=\"command\">(.*)</td><td class=\"keys\">(.*)</td></tr>")
                .arg(QLatin1String(row.key)));
        const QRegularExpressionMatch match = line.match(page);
        QVERIFY2(match.hasMatch(), row.key);
        // The page holds HTML, so the expected texts are escaped in the same way before comparing;
        // an ampersand would otherwise never match.
        QCOMPARE(match.captured(1), CommandTable::plainText(row).toHtmlEscaped());
        QCOMPARE(match.captured(2), CommandTable::keysText(action->shortcuts()).toHtmlEscaped());
    }
    // Help > Shortcut Key opens that page.
    VL_PRESS(p.w, CommandId::ShortcutKeys);
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(MainWindow::shortcutPagePath())}));
}

// Other widgets build their menus from ids: the entries are the table's actions.
void tst_CommandTable::menuFromIds()
{
    Plan p;
    // The caller owns the returned menu, so it is held in a unique_ptr. The separator takes up a
    // place of its own, which makes four entries out of three commands.
    std::unique_ptr<QMenu> menu(p.w.commandMenu({CommandId::Cut, CommandId::Copy, kMenuSeparator, CommandId::Paste}));
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions().at(0), p.w.command(CommandId::Cut));
    QVERIFY(menu->actions().at(2)->isSeparator());
    QCOMPARE(menu->actions().at(3), p.w.command(CommandId::Paste));
    // The entry is the window's own action, so it shows that action's state: the clipboard is
    // empty and Paste is off.
    QVERIFY(!menu->actions().at(3)->isEnabled());
}

// With no address in the settings, Contact Us opens the program's own contact page.
void tst_CommandTable::contactUsOpensItsOwnPage()
{
    Plan p(false);
    QVERIFY(VLDocument::s_config.helpAddresses.isEmpty());
    p.w.updateUIBtnStatus(UiAll);
    VL_PRESS(p.w, CommandId::ContactUs);
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(MainWindow::helpFolder() + QStringLiteral("/contact.html"))}));
    // The address alone is not enough; the page has to be there on disk as well.
    QVERIFY(QFile::exists(m_opened.first().toLocalFile()));
}

void tst_CommandTable::helpWithoutOpenerSaysWhere_data()
{
    QTest::addColumn<CommandId>("id");
    // The path that the message must end with. Contact Us belongs here too, since init() leaves no
    // address set and it therefore opens a page.
    QTest::addColumn<QString>("where");
    QTest::newRow("Tutorial") << CommandId::Tutorial << MainWindow::helpFolder() + QStringLiteral("/tutorial.html");
    QTest::newRow("FAQ") << CommandId::Faq << MainWindow::helpFolder() + QStringLiteral("/faq.html");
    QTest::newRow("Shortcut Key") << CommandId::ShortcutKeys << MainWindow::shortcutPagePath();
    QTest::newRow("Home Page") << CommandId::HomePage << MainWindow::helpFolder() + QStringLiteral("/index.html");
    QTest::newRow("Contact Us") << CommandId::ContactUs << MainWindow::helpFolder() + QStringLiteral("/contact.html");
}

// A desktop without a program for pages: the press says so with the page's path, and the run
// log keeps it.
void tst_CommandTable::helpWithoutOpenerSaysWhere()
{
    QFETCH(CommandId, id);
    QFETCH(QString, where);
    // Still notes the address but reports failure, which is what a desktop without a suitable
    // program would do. cleanup() removes it again.
    MainWindow::setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return false;
    });
    const QString logPath = VLFilePathManager::configPath(QStringLiteral("runinglog.xml"));
    // Removed beforehand, so that a path found in the log can come only from this press and not
    // from an earlier case.
    QFile::remove(logPath);
    const bool wasLogging = RuningLog::s_log;
    RuningLog::s_inited = true;
    RuningLog::s_log = true;
    Plan p(false);
    VL_PRESS(p.w, id);
    // Put back before the first check, because a failing check leaves the function and would keep
    // logging switched on for later cases.
    RuningLog::s_log = wasLogging;
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_boxes.size(), 1);
    // The path stands on the last line of the message in the platform's own notation, with
    // backslashes on Windows.
    QVERIFY2(m_boxes.first().endsWith(QLatin1Char('\n') + QDir::toNativeSeparators(where)), qPrintable(m_boxes.first()));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QDir::toNativeSeparators(where)));
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_CommandTable)
#include "tst_commandtable.moc"
