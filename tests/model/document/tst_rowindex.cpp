#include "actionmanager.h"
#include "rowcolumndata.h"
#include "roweditor.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlrowindex.h"
#include "vltaskinfo.h"

#include <QtTest>

using TestSupport::addTask;
using TestSupport::collapse;

namespace {
QDateTime day(int d)
{
    return QDateTime(QDate(2024, 6, d), QTime(8, 0));
}

// Phase (summary of Design and Build), Test, Ship; Build is 45.5 pixels high.
void buildPlan(VLDocument &doc)
{
    VLTaskInfo *phase = addTask(doc, QStringLiteral("Phase"), day(3), 4);
    addTask(doc, QStringLiteral("Design"), day(3), 2, phase->id);
    addTask(doc, QStringLiteral("Build"), day(5), 2, phase->id);
    addTask(doc, QStringLiteral("Test"), day(10), 3);
    addTask(doc, QStringLiteral("Ship"), day(14), 0);
    doc.rowColumnData->rowHeightList[2] = 45.5;
    doc.invalidateRowIndex();
}

// A row's lower edge, or the top of its bar, summed over the rows above it; a hidden task or
// a position past the end gives the last row's lower edge.
double walkedY(const VLDocument &doc, int pos, bool barTop)
{
    double bottom = 40.0;
    for (int i = 0; i < doc.taskInfoList.size(); ++i) {
        if (doc.taskInfoList.at(i)->hideId != 0) {
            if (i == pos)
                break;
            continue;
        }
        const double height = doc.rowColumnData->getRowHeightByPos(i, true);
        if (i == pos)
            return barTop ? bottom + (height - 15.0) / 2 : bottom + height;
        bottom += height;
    }
    double last = 40.0;
    for (int i = 0; i < doc.taskInfoList.size(); ++i) {
        if (doc.taskInfoList.at(i)->hideId == 0)
            last += doc.rowColumnData->getRowHeightByPos(i, true);
    }
    return pos < 0 ? 40.0 : last;
}

// The document's row places, read from its index while that is current, against the walk.
void compareYWithWalk(const VLDocument &doc)
{
    for (int pos = -1; pos <= doc.taskInfoList.size(); ++pos) {
        QCOMPARE(doc.getRowYByPos(pos, false), walkedY(doc, pos, false));
        QCOMPARE(doc.getRowYByPos(pos, true), walkedY(doc, pos, true));
    }
}

// The index against the document's own walking lookups.
void compareWithWalk(const VLDocument &doc)
{
    const VLRowIndex &index = doc.rowIndex();
    QCOMPARE(index.rowCount(), doc.rowColumnData->rowCount());
    for (int row = -1; row <= index.rowCount(); ++row) {
        QCOMPARE(index.posOfRow(row), doc.getPosByRow(row));
        if (row < 0 || row >= index.rowCount())
            continue;
        const int pos = index.posOfRow(row);
        QCOMPARE(index.rowBottom(row), walkedY(doc, pos, false));
        QCOMPARE(index.barTop(row), walkedY(doc, pos, true));
        QCOMPARE(doc.getRowYByRow(row, false), walkedY(doc, pos, false));
        QCOMPARE(doc.getRowYByRow(row, true), walkedY(doc, pos, true));
        QCOMPARE(index.rowHeight(row), doc.rowColumnData->getRowHeightByRow(row));
        QCOMPARE(index.rowOfPos(index.posOfRow(row)), row);
    }
    const double last = index.rowBottom(index.rowCount() - 1);
    for (double y = 0; y <= last + 20; y += 0.5) {
        QCOMPARE(index.rowAtY(y, false), doc.getRowByPtY(y, false));
        QCOMPARE(index.rowAtY(y, true), doc.getRowByPtY(y, true));
    }
}
} // namespace

class tst_RowIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void emptyDocument();
    void matchesWalkingLookups();
    void followsOutlineEdits();
    void followsUndo();
    void followsRowHeightCalls();
    void positionsOfIds();
    void movesUpdateInPlace_data();
    void movesUpdateInPlace();
    void insertsAndRemovalsUpdateInPlace_data();
    void insertsAndRemovalsUpdateInPlace();
    void rowCommandsAndTheirUndoFollowRows_data();
    void rowCommandsAndTheirUndoFollowRows();
};

void tst_RowIndex::emptyDocument()
{
    VLDocument doc;
    const VLRowIndex &index = doc.rowIndex();
    QCOMPARE(index.rowCount(), 0);
    QCOMPARE(index.rowBottom(0), 40.0);
    QCOMPARE(index.rowTop(0), 40.0);
    QCOMPARE(index.rowAtY(41, true), -1);
    QCOMPARE(index.posOfRow(0), -1);
}

void tst_RowIndex::matchesWalkingLookups()
{
    VLDocument doc;
    buildPlan(doc);
    compareWithWalk(doc);
    const VLRowIndex &index = doc.rowIndex();
    QCOMPARE(index.rowTop(0), 40.0);
    QCOMPARE(index.rowTop(3), 40.0 + 30 + 30 + 45.5);
    QCOMPARE(index.rowAtY(40, false), -1);
    QCOMPARE(index.rowAtY(70, false), 0);
    QCOMPARE(index.rowAtY(70.5, false), 1);
    QCOMPARE(index.rowAtY(1000, false), -1);
    QCOMPARE(index.rowAtY(1000, true), 4);
}

void tst_RowIndex::followsOutlineEdits()
{
    VLDocument doc;
    buildPlan(doc);
    QCOMPARE(doc.rowIndex().rowCount(), 5);
    doc.collapseTaskInfo(doc.getTaskInfoAt(0));
    QCOMPARE(doc.rowIndex().rowCount(), 3);
    QCOMPARE(doc.rowIndex().posOfRow(1), 3);
    compareWithWalk(doc);
    doc.expandTaskInfo(doc.getTaskInfoAt(0));
    compareWithWalk(doc);
    doc.insertTaskByRow(1);
    QCOMPARE(doc.rowIndex().rowCount(), 6);
    compareWithWalk(doc);
    doc.indentTaskByRow(4);
    doc.moveUpByRow(4);
    compareWithWalk(doc);
    doc.removeTaskByRow(0);
    compareWithWalk(doc);
    // The hidden flags written by hand, then announced.
    VLDocument other;
    buildPlan(other);
    QCOMPARE(other.rowIndex().rowCount(), 5);
    collapse(other, other.getTaskInfoAt(0)->id);
    compareWithWalk(other);
}

void tst_RowIndex::followsUndo()
{
    VLDocument doc;
    buildPlan(doc);
    QCOMPARE(doc.rowIndex().rowCount(), 5);
    ActionManager::preUndoAction(&doc, UndoCollapse, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    doc.collapseTaskInfo(doc.getTaskInfoAt(0));
    ActionManager::addUndoAction();
    QCOMPARE(doc.rowIndex().rowCount(), 3);
    doc.actionManager.undo(1);
    QCOMPARE(doc.rowIndex().rowCount(), 5);
    compareWithWalk(doc);
    doc.actionManager.redo();
    QCOMPARE(doc.rowIndex().rowCount(), 3);
    compareWithWalk(doc);
}

void tst_RowIndex::followsRowHeightCalls()
{
    VLDocument doc;
    buildPlan(doc);
    QCOMPARE(doc.rowIndex().rowBottom(4), 40.0 + 4 * 30 + 45.5);
    doc.rowColumnData->replaceRowHeightByRow(0, 60);
    QCOMPARE(doc.rowIndex().rowBottom(0), 100.0);
    compareWithWalk(doc);
    doc.rowColumnData->removeRowHeightAt(4);
    QCOMPARE(doc.rowIndex().rowHeight(4), 0.0);
    doc.rowColumnData->fitRowHeightsToTasks();
    QCOMPARE(doc.rowIndex().rowHeight(4), RowColumnData::kDefaultRowHeight);
    compareWithWalk(doc);
}

void tst_RowIndex::positionsOfIds()
{
    VLDocument doc;
    buildPlan(doc);
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos)
        QCOMPARE(doc.rowIndex().posOfId(doc.getTaskInfoAt(pos)->id), pos);
    QCOMPARE(doc.rowIndex().posOfId(999), -1);
    collapse(doc, doc.getTaskInfoAt(0)->id);
    QCOMPARE(doc.rowIndex().posOfId(doc.getTaskInfoAt(1)->id), 1);
    QCOMPARE(doc.rowIndex().rowOfPos(1), -1);
}

QTEST_MAIN(tst_RowIndex)
namespace {
// The rows as the task list itself gives them, independent of any index.
void compareWithList(const VLDocument &doc)
{
    const VLRowIndex &index = doc.rowIndex();
    QList<int> rows;
    QList<double> bottoms;
    double bottom = index.headerHeight();
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const int row = doc.taskInfoList.at(pos)->hideId == 0 ? rows.size() : -1;
        QCOMPARE(index.rowOfPos(pos), row);
        QCOMPARE(doc.getRowByPos(pos), row >= 0 ? row : rows.size() - 1);
        if (row < 0)
            continue;
        rows << pos;
        bottom += doc.rowColumnData->rowHeightList.at(pos);
        bottoms << bottom;
    }
    QCOMPARE(index.rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(index.posOfRow(row), rows.at(row));
        QCOMPARE(doc.getPosByRow(row), rows.at(row));
        QCOMPARE(index.rowBottom(row), bottoms.at(row));
        QCOMPARE(doc.getTaskInfoByRow(row), doc.taskInfoList.at(rows.at(row)));
    }
    QCOMPARE(doc.getPosByRow(rows.size()), -1);
    for (int pos = doc.taskInfoList.size() - 1; pos >= 0; --pos) {
        const unsigned int id = doc.taskInfoList.at(pos)->id;
        int wanted = pos;
        for (int k = 0; k < pos; ++k) {
            if (doc.taskInfoList.at(k)->id == id) {
                wanted = k;
                break;
            }
        }
        QCOMPARE(doc.getPosByID(id), wanted);
        QCOMPARE(doc.getTaskInfoByID(id), doc.taskInfoList.at(wanted));
    }
}
} // namespace

void tst_RowIndex::movesUpdateInPlace_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("all shown") << false;
    QTest::newRow("a summary collapsed") << true;
}

// Moves keep the index current for the rows they touch: after each, the index and the lookups
// it serves agree with the list, row heights and hidden rows included.
void tst_RowIndex::movesUpdateInPlace()
{
    QFETCH(bool, collapsed);
    VLDocument doc;
    for (int p = 0; p < 4; ++p) {
        VLTaskInfo *phase = addTask(doc, QStringLiteral("Phase %1").arg(p), day(3), 4);
        for (int c = 0; c < 3; ++c)
            addTask(doc, QStringLiteral("Step %1.%2").arg(p).arg(c), day(3 + c), 1, phase->id);
    }
    for (int pos = 0; pos < doc.rowColumnData->rowHeightList.size(); ++pos)
        doc.rowColumnData->rowHeightList[pos] = 20 + 5 * (pos % 4);
    if (collapsed)
        collapse(doc, doc.getTaskInfoAt(4)->id);
    doc.invalidateRowIndex();
    compareWithList(doc);
    const int rows = doc.rowIndex().rowCount();
    // Leaves and summaries, up and down, from the first row to the last.
    for (int round = 0; round < 3; ++round) {
        for (int row = 0; row < rows; ++row) {
            const bool down = (row + round) % 2 == 0;
            const int before = doc.rowIndex().rowCount();
            const int to = down ? doc.moveDownByRow(row) : doc.moveUpByRow(row);
            QCOMPARE(doc.rowIndex().rowCount(), before);
            if (to >= 0)
                QVERIFY(doc.getTaskInfoByRow(to));
            compareWithList(doc);
        }
    }
}

namespace {
// The document's index against one built afresh from the document as it is now.
void compareWithRebuild(const VLDocument &doc)
{
    const VLRowIndex &kept = doc.rowIndex();
    QVERIFY(doc.currentRowIndex());
    compareYWithWalk(doc);
    VLRowIndex fresh;
    fresh.rebuild(&doc);
    QCOMPARE(kept.rowCount(), fresh.rowCount());
    for (int row = 0; row < fresh.rowCount(); ++row) {
        QCOMPARE(kept.posOfRow(row), fresh.posOfRow(row));
        QCOMPARE(kept.rowBottom(row), fresh.rowBottom(row));
    }
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        QCOMPARE(kept.rowOfPos(pos), fresh.rowOfPos(pos));
        QVERIFY(kept.holds(pos, doc.taskInfoList.at(pos)));
        const unsigned int id = doc.taskInfoList.at(pos)->id;
        QCOMPARE(kept.posOfId(id), fresh.posOfId(id));
    }
    QCOMPARE(kept.posOfId(99999), -1);
    QVERIFY(kept.matchesCounts(&doc));
}

enum RowEdit { InsertAt, InsertSubAt, RemoveAt };
} // namespace

void tst_RowIndex::insertsAndRemovalsUpdateInPlace_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("all shown") << false;
    QTest::newRow("a summary collapsed") << true;
}

// Inserts and removals of one row take the index along in place; after each edit, and after
// each undo and redo of them, the index equals one built afresh and the list's own rows.
void tst_RowIndex::insertsAndRemovalsUpdateInPlace()
{
    QFETCH(bool, collapsed);
    VLDocument doc;
    for (int p = 0; p < 4; ++p) {
        VLTaskInfo *phase = addTask(doc, QStringLiteral("Phase %1").arg(p), day(3), 4);
        for (int c = 0; c < 3; ++c)
            addTask(doc, QStringLiteral("Step %1.%2").arg(p).arg(c), day(3 + c), 1, phase->id);
    }
    for (int pos = 0; pos < doc.rowColumnData->rowHeightList.size(); ++pos)
        doc.rowColumnData->rowHeightList[pos] = 20 + 5.5 * (pos % 4);
    if (collapsed)
        collapse(doc, doc.getTaskInfoAt(4)->id);
    doc.invalidateRowIndex();
    compareWithList(doc);
    // Rows of leaves and summaries, at the top, in the middle and at the end; a subtask under
    // a leaf, under an expanded and under a collapsed summary; leaves removed, and a summary
    // (row -1: the first summary's row), whose rows below change too: the index is then built
    // again.
    struct Step
    {
        RowEdit edit;
        int row;
    };
    const QVector<Step> steps = {{InsertAt, 0},    {InsertAt, 2},    {InsertAt, 7},   {InsertSubAt, 3},
                                 {InsertSubAt, 1}, {InsertSubAt, 5}, {RemoveAt, 3},   {RemoveAt, 0},
                                 {InsertAt, 9},    {RemoveAt, -1},   {RemoveAt, 6},   {InsertSubAt, 8}};
    const auto firstSummaryRow = [&doc] {
        for (int row = 0; row < doc.rowIndex().rowCount(); ++row) {
            if (doc.getTaskInfoByRow(row)->isParent())
                return row;
        }
        return -1;
    };
    int summariesRemoved = 0;
    QStringList states{TestSupport::documentState(doc)};
    for (const Step &step : steps) {
        const int row = step.row < 0 ? firstSummaryRow() : qMin(step.row, doc.rowIndex().rowCount() - 1);
        QVERIFY(row >= 0);
        ActionManager::preUndoAction(&doc, step.edit == RemoveAt ? UndoDelete : UndoInsert, TaskAction::ScopeTaskList);
        ActionManager::backAllTaskData();
        const bool leaf = step.edit != RemoveAt || !doc.getTaskInfoByRow(row)->isParent();
        summariesRemoved += leaf ? 0 : 1;
        if (step.edit == InsertAt)
            doc.insertTaskByRow(row);
        else if (step.edit == InsertSubAt)
            doc.insertSubTaskByRow(row);
        else
            doc.removeTaskByRow(row);
        // Still current, without a rebuild, when the edit could take it along.
        QCOMPARE(doc.currentRowIndex() != nullptr, leaf);
        compareWithRebuild(doc);
        compareWithList(doc);
        doc.completeOutlineEdit(step.edit == RemoveAt ? VLDocument::EditDelete
                                : step.edit == InsertAt ? VLDocument::EditInsert
                                                        : VLDocument::EditInsertSub);
        ActionManager::addUndoAction();
        compareWithRebuild(doc);
        states << TestSupport::documentState(doc);
    }
    // Both kinds of removal were met.
    QVERIFY(summariesRemoved > 0 && summariesRemoved < 4);
    for (int i = steps.size() - 1; i >= 0; --i) {
        doc.actionManager.undo(1);
        compareWithRebuild(doc);
        compareWithList(doc);
        QCOMPARE(TestSupport::documentState(doc), states.at(i));
    }
    for (int i = 0; i < steps.size(); ++i) {
        doc.actionManager.redo();
        compareWithRebuild(doc);
        compareWithList(doc);
        // And an edit right after the redo, on the index it left.
        if (i == steps.size() / 2) {
            doc.insertTaskByRow(1);
            compareWithRebuild(doc);
            doc.removeTaskByRow(1);
            compareWithRebuild(doc);
        }
    }
}

namespace {
enum RowCommand { Insert, InsertSub, Remove, Indent, Outdent, MoveUp, MoveDown, Collapse, Expand };

// The plans of the row command table: with Folded, Phase 1 is folded; the nested ones give
// Step 2.1 two subtasks and Step 2.0 and Step 3.2 one, and with NestedFolded these three
// summaries and Phase 1 are folded.
enum Plan { Flat, Folded, Nested, NestedFolded };

// Four phases of three steps, rows of four heights.
void buildPhases(VLDocument &doc, int plan)
{
    const bool nested = plan == Nested || plan == NestedFolded;
    QList<unsigned int> folded;
    for (int p = 0; p < 4; ++p) {
        VLTaskInfo *phase = addTask(doc, QStringLiteral("Phase %1").arg(p), day(3), 4);
        if (p == 1)
            folded.append(phase->id);
        for (int c = 0; c < 3; ++c) {
            VLTaskInfo *step = addTask(doc, QStringLiteral("Step %1.%2").arg(p).arg(c), day(3 + c), 1, phase->id);
            const int below = !nested ? 0 : (p == 2 && c == 1) ? 2 : ((p == 2 && c == 0) || (p == 3 && c == 2)) ? 1 : 0;
            for (int s = 0; s < below; ++s)
                addTask(doc, QStringLiteral("Step %1.%2.%3").arg(p).arg(c).arg(s), day(3 + c + s), 1, step->id);
            if (below > 0)
                folded.append(step->id);
        }
    }
    for (int pos = 0; pos < doc.rowColumnData->rowHeightList.size(); ++pos)
        doc.rowColumnData->rowHeightList[pos] = 20 + 5.5 * (pos % 4);
    if (plan == Folded)
        collapse(doc, folded.first());
    if (plan == NestedFolded) {
        for (unsigned int id : folded)
            collapse(doc, id);
    }
    doc.invalidateRowIndex();
}

int rowOfName(const VLDocument &doc, const QString &name)
{
    for (const VLTaskInfo *task : doc.taskInfoList) {
        if (task->name == name)
            return doc.getRowByTaskID(task->id);
    }
    return -1;
}

bool runCommand(VLDocument &doc, RowCommand command, int row)
{
    RowEditor rows(&doc);
    QList<int> moved;
    switch (command) {
    case Insert: return rows.insertTask(row, false);
    case InsertSub: return rows.insertTask(row, true);
    case Remove: return rows.removeRows({row});
    case Indent: return rows.indent({row});
    case Outdent: return rows.outdent({row});
    case MoveUp: return rows.moveRows({row}, false, &moved);
    case MoveDown: return rows.moveRows({row}, true, &moved);
    case Collapse: return rows.setCollapsed({row}, true);
    case Expand: return rows.setCollapsed({row}, false);
    }
    return false;
}

// Builds the index, so that what follows shows whether it was kept or dropped.
void buildIndex(const VLDocument &doc)
{
    doc.rowIndex();
    QVERIFY(doc.currentRowIndex());
}
} // namespace

void tst_RowIndex::rowCommandsAndTheirUndoFollowRows_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    // Whether the index is still current, without a rebuild, after the command and after
    // each undo and redo of it.
    QTest::addColumn<bool>("keptByCommand");
    QTest::addColumn<bool>("keptByUndo");
    QTest::newRow("insert above a leaf") << int(Flat) << int(Insert) << "Step 0.1" << true << true;
    QTest::newRow("insert above a summary") << int(Folded) << int(Insert) << "Phase 2" << true << true;
    QTest::newRow("insert at the top") << int(Flat) << int(Insert) << "Phase 0" << true << true;
    QTest::newRow("subtask under a leaf") << int(Flat) << int(InsertSub) << "Step 2.1" << true << true;
    QTest::newRow("subtask under a collapsed summary") << int(Folded) << int(InsertSub) << "Phase 1" << true << true;
    QTest::newRow("subtask under an expanded summary") << int(Folded) << int(InsertSub) << "Phase 3" << true << true;
    QTest::newRow("remove a leaf") << int(Flat) << int(Remove) << "Step 3.2" << true << true;
    QTest::newRow("remove the last leaf of a phase") << int(Folded) << int(Remove) << "Step 0.2" << true << true;
    // Its subtasks move up a level: their rows stay, the summary's row alone goes.
    QTest::newRow("remove an expanded summary") << int(Flat) << int(Remove) << "Phase 2" << false << true;
    // Its hidden subtasks go with it, and come back with it.
    QTest::newRow("remove a collapsed summary") << int(Folded) << int(Remove) << "Phase 1" << false << false;
    QTest::newRow("indent a leaf") << int(Flat) << int(Indent) << "Step 0.2" << true << true;
    QTest::newRow("indent a summary") << int(Folded) << int(Indent) << "Phase 2" << true << true;
    // Outdent changes levels and parents in place: only rows newly hidden under the task are
    // read again.
    QTest::newRow("outdent a leaf adopting a sibling") << int(Flat) << int(Outdent) << "Step 2.1" << true << true;
    QTest::newRow("outdent the last leaf") << int(Flat) << int(Outdent) << "Step 3.2" << true << true;
    QTest::newRow("outdent a leaf below a collapsed summary") << int(Folded) << int(Outdent) << "Step 0.2" << true << true;
    QTest::newRow("outdent a leaf adopting a sibling above a collapsed summary") << int(Folded) << int(Outdent) << "Step 0.1" << true << true;
    QTest::newRow("outdent a summary adopting a sibling") << int(Nested) << int(Outdent) << "Step 2.1" << true << true;
    QTest::newRow("outdent the last child, a summary") << int(Nested) << int(Outdent) << "Step 3.2" << true << true;
    QTest::newRow("outdent a subtask adopting a sibling") << int(Nested) << int(Outdent) << "Step 2.1.0" << true << true;
    QTest::newRow("outdent the last subtask") << int(Nested) << int(Outdent) << "Step 2.1.1" << true << true;
    // The sibling adopted goes into the collapsed summary and hides.
    QTest::newRow("outdent a collapsed summary adopting a sibling") << int(NestedFolded) << int(Outdent) << "Step 2.1" << true << true;
    QTest::newRow("outdent a collapsed summary, the last child") << int(NestedFolded) << int(Outdent) << "Step 3.2" << true << true;
    QTest::newRow("outdent a collapsed summary adopting two siblings") << int(NestedFolded) << int(Outdent) << "Step 2.0" << true << true;
    QTest::newRow("outdent a leaf adopting a collapsed summary") << int(NestedFolded) << int(Outdent) << "Step 3.0" << true << true;
    QTest::newRow("move a leaf up") << int(Flat) << int(MoveUp) << "Step 0.2" << true << true;
    QTest::newRow("move a summary down") << int(Folded) << int(MoveDown) << "Phase 1" << true << true;
    QTest::newRow("move a summary up") << int(Flat) << int(MoveUp) << "Phase 3" << true << true;
    QTest::newRow("move a leaf down") << int(Flat) << int(MoveDown) << "Step 1.0" << true << true;
    QTest::newRow("move a leaf up past a collapsed summary") << int(NestedFolded) << int(MoveUp) << "Step 2.2" << true << true;
    QTest::newRow("move a collapsed summary down") << int(NestedFolded) << int(MoveDown) << "Step 2.1" << true << true;
    QTest::newRow("move a collapsed summary up") << int(NestedFolded) << int(MoveUp) << "Step 3.2" << true << true;
    QTest::newRow("move a summary with subtasks down") << int(Nested) << int(MoveDown) << "Step 2.1" << true << true;
    QTest::newRow("move a subtask down") << int(Nested) << int(MoveDown) << "Step 2.1.0" << true << true;
    QTest::newRow("move a phase holding collapsed summaries up") << int(NestedFolded) << int(MoveUp) << "Phase 3" << true << true;
    QTest::newRow("collapse a summary") << int(Flat) << int(Collapse) << "Phase 0" << false << true;
    QTest::newRow("expand a summary") << int(Folded) << int(Expand) << "Phase 1" << false << true;
}

// The row commands as the table runs them: after each, and after each undo and redo of it (one
// at a time and together with a second command), the index equals one built afresh and the
// list's own rows; it is kept, not built again, exactly where the change allows.
void tst_RowIndex::rowCommandsAndTheirUndoFollowRows()
{
    QFETCH(int, plan);
    QFETCH(int, command);
    QFETCH(QString, name);
    QFETCH(bool, keptByCommand);
    QFETCH(bool, keptByUndo);
    VLDocument doc;
    buildPhases(doc, plan);
    const QString before = TestSupport::documentState(doc);
    const int row = rowOfName(doc, name);
    QVERIFY(row >= 0);
    buildIndex(doc);
    QVERIFY(runCommand(doc, RowCommand(command), row));
    QCOMPARE(doc.currentRowIndex() != nullptr, keptByCommand);
    compareWithRebuild(doc);
    compareWithList(doc);
    const QString after = TestSupport::documentState(doc);
    QVERIFY(after != before);
    for (int round = 0; round < 2; ++round) {
        buildIndex(doc);
        doc.actionManager.undo(1);
        QCOMPARE(doc.currentRowIndex() != nullptr, keptByUndo);
        compareWithRebuild(doc);
        compareWithList(doc);
        QCOMPARE(TestSupport::documentState(doc), before);
        buildIndex(doc);
        doc.actionManager.redo();
        QCOMPARE(doc.currentRowIndex() != nullptr, keptByUndo);
        compareWithRebuild(doc);
        compareWithList(doc);
        QCOMPARE(TestSupport::documentState(doc), after);
    }
    // A second command on the kept index, then both undone at once and done again.
    QVERIFY(runCommand(doc, Insert, 1));
    compareWithRebuild(doc);
    const QString second = TestSupport::documentState(doc);
    doc.actionManager.undo(2);
    compareWithRebuild(doc);
    compareWithList(doc);
    QCOMPARE(TestSupport::documentState(doc), before);
    doc.actionManager.redo();
    compareWithRebuild(doc);
    QCOMPARE(TestSupport::documentState(doc), after);
    doc.actionManager.redo();
    compareWithRebuild(doc);
    compareWithList(doc);
    QCOMPARE(TestSupport::documentState(doc), second);
}

#include "tst_rowindex.moc"
