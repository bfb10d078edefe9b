#include "actionmanager.h"
#include "rowcolumndata.h"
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

// The index against the document's own walking lookups.
void compareWithWalk(const VLDocument &doc)
{
    const VLRowIndex &index = doc.rowIndex();
    QCOMPARE(index.rowCount(), doc.rowColumnData->rowCount());
    for (int row = -1; row <= index.rowCount(); ++row) {
        QCOMPARE(index.posOfRow(row), doc.getPosByRow(row));
        if (row < 0 || row >= index.rowCount())
            continue;
        QCOMPARE(index.rowBottom(row), doc.getRowYByRow(row, false));
        QCOMPARE(index.barTop(row), doc.getRowYByRow(row, true));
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
#include "tst_rowindex.moc"
