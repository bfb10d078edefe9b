/*
 * Checks how a schedule reacts when tasks are linked, dragged, stretched, pushed or moved by row,
 * and that bars, costs and summaries follow. Most tests fill a Plan with tasks in June 2024,
 * refresh the range and bars through the task collection, make one change, and compare stored
 * seconds with dates worked out by hand. The refresh comes before a drag or stretch because the
 * drop target is given as a chart position, and dates only turn into positions once a range is
 * set. Link tests also compare both sides of the links before and after. The last test runs a real
 * project file through the same kind of change and then through saving and reading.
 */
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace TestSupport;

// A small plan starting on Monday 3 June 2024: A, B, C, a summary S holding S1 and a nested
// summary T (holding T1), and X outside.
struct Plan
{
    // The document is owned here, while the hash keeps plain pointers to its tasks by name, so the
    // names can only be used while the plan lives.
    std::unique_ptr<VLDocument> doc{new VLDocument};
    QHash<QString, VLTaskInfo *> task;

    // Adds a task starting on the given day of June 2024 and files it under its name. The parent
    // has to be added first: an unknown parent name looks up as null and is dereferenced here. An
    // empty parent gives id 0, the top level. Adding a name twice leaves the hash pointing at the
    // later task.
    VLTaskInfo *add(const QString &name, int day, double days, const QString &parent = QString())
    {
        const unsigned int parentId = parent.isEmpty() ? 0 : task.value(parent)->id;
        VLTaskInfo *t = addTask(*doc, name, QDateTime(QDate(2024, 6, day), QTime(0, 0)), days, parentId);
        task.insert(name, t);
        return t;
    }
    VLTaskCollection *timeline() const { return doc->taskCollection; }
    // Gives null for a name that was never added, and unlike the hash's own operator does not
    // insert an entry for it.
    VLTaskInfo *operator[](const QString &name) const { return task.value(name); }
};

// Row order is the order of these calls: A, B, C, S, S1, T, T1, X. Tests on link order and outline
// walks depend on it, so a task inserted in the middle changes their expected lists.
static void buildOutline(Plan &plan)
{
    plan.add(QStringLiteral("A"), 3, 2);
    plan.add(QStringLiteral("B"), 5, 2);
    plan.add(QStringLiteral("C"), 7, 1);
    plan.add(QStringLiteral("S"), 3, 2);
    plan.add(QStringLiteral("S1"), 3, 1, QStringLiteral("S"));
    plan.add(QStringLiteral("T"), 4, 1, QStringLiteral("S"));
    plan.add(QStringLiteral("T1"), 4, 1, QStringLiteral("T"));
    plan.add(QStringLiteral("X"), 10, 1);
    // This sets the range and the bars only; a test that needs summary dates worked out from the
    // subtasks calls updateOptionTaskTime itself.
    plan.timeline()->updateRageAndTaskPoint();
}

static QDateTime day(int d)
{
    return QDateTime(QDate(2024, 6, d), QTime(0, 0));
}

// Midnight at the start of the day, which is also how a finish is written: a task filling the 3rd
// and 4th has finish secs(5).
static unsigned int secs(int d)
{
    return unsigned(day(d).toSecsSinceEpoch());
}

// Every link is recorded on both sides, once.
static bool linksMirrored(const VLDocument &doc)
{
    // An id with no task behind it fails the check. The second loop can do with contains, because
    // an id doubled in dependOnIds is counted by the first loop when it reaches the predecessor: X
    // with A listed twice fails while A is being looked at.
    for (const VLTaskInfo *task : doc.taskInfoList) {
        for (unsigned int id : task->dependIds) {
            const VLTaskInfo *suc = doc.getTaskInfoByID(id);
            if (!suc || suc->dependOnIds.count(task->id) != 1 || task->dependIds.count(id) != 1)
                return false;
        }
        for (unsigned int id : task->dependOnIds) {
            const VLTaskInfo *pre = doc.getTaskInfoByID(id);
            if (!pre || !pre->dependIds.contains(task->id))
                return false;
        }
    }
    return true;
}

// Two lists for each task in row order, successors and then predecessors, so a link that is added,
// dropped or merely reordered shows up in a comparison.
static QList<QList<unsigned int>> linkSnapshot(const VLDocument &doc)
{
    QList<QList<unsigned int>> result;
    for (const VLTaskInfo *task : doc.taskInfoList)
        result << task->dependIds << task->dependOnIds;
    return result;
}

// Qt Test runs initTestCase once before the others and pairs a test with the slot of the same name
// ending in _data. Tests build their own plan or document, so they share no schedule and none
// depends on what an earlier one left behind.
class tst_TaskMoves : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void linkRules_data();
    void linkRules();
    void linksKeepRowOrder();
    void fileLoopTerminates();
    void removeSummaryInnerLinks();
    void outlineWalks();
    void stretchPushesChain();
    void pushKeepsWorkingLengthOnEveryScale_data();
    void pushKeepsWorkingLengthOnEveryScale();
    void movingEarlierLeavesSuccessor();
    void dragOntoOwnStartDoesNothing();
    void dragBeforePredecessorStopsAtItsFinish();
    void summaryDragMovesNestedSubtasks();
    void stretchToStartGivesShortestFinish();
    void stretchUpdatesWorkAndCost();
    void rederiveWithoutSummariesChangesNothing();
    void barsAfterAMoveMatchAFullRefresh_data();
    void barsAfterAMoveMatchAFullRefresh();
    void moveUpAndDownPlaceEveryBar_data();
    void moveUpAndDownPlaceEveryBar();
    void pushedMilestoneSitsAtPredecessorsFinish();
};

namespace {
// Widths and progress are compared exactly, since placing a bar twice from the same dates has to
// give the same numbers. QPointF's own comparison allows for rounding in the points.
struct Bar
{
    QPointF begin;
    QPointF end;
    double width;
    double progress;
    bool operator==(const Bar &o) const
    {
        return begin == o.begin && end == o.end && width == o.width && progress == o.progress;
    }
};

// Copies the values out, so a later refresh of the document cannot change a snapshot already
// taken.
QVector<Bar> barsOf(const VLDocument &doc)
{
    QVector<Bar> bars;
    for (const VLTaskInfo *t : doc.taskInfoList)
        bars.append({t->beginPoint, t->endPoint, t->countWidth, t->firstWidth});
    return bars;
}

// Chains of five one-day tasks under summaries, ten groups, some with progress and rows of
// several heights.
void buildGroups(Plan &plan)
{
    // The five subtasks are given the days 3, 4, 7, 8 and 9: from the third one on, two extra days
    // are added, which leaves a gap in the chain between the second and the third.
    for (int g = 0; g < 10; ++g) {
        const QString summary = QStringLiteral("G%1").arg(g);
        plan.add(summary, 3, 1);
        VLTaskInfo *previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            VLTaskInfo *t = plan.add(QStringLiteral("G%1.%2").arg(g).arg(i), 3 + i + (i > 1 ? 2 : 0), 1, summary);
            t->setPercent(i % 2 ? 0.5 : 0.0);
            // The first task of a group has no predecessor, so the chains stay separate and a push
            // in one group does not reach another through a link.
            if (previous)
                link(*plan.doc, previous->id, t->id);
            previous = t;
        }
        // With six tasks to a group the index is 4 for the first group and 58 for the last, and
        // the heights run from 30.7 to 39.7. The fractions matter: row tops then fall between
        // whole pixels, where two ways of adding up heights could round differently.
        plan.doc->rowColumnData->rowHeightList[plan.doc->taskInfoList.size() - 2] = 30.7 + g;
    }
    // Summary dates are derived from the subtasks first, because the bars placed by the next call
    // are drawn from those dates.
    plan.timeline()->updateOptionTaskTime();
    plan.timeline()->updateRageAndTaskPoint();
}
} // namespace

// A move places again only the bars of the tasks it moved, or every bar when the range
// changed; either way the result is what placing every bar gives.
void tst_TaskMoves::barsAfterAMoveMatchAFullRefresh_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("days");
    // The days are an offset from the task's own start. The rows cover a push that stays within
    // the range, one that reaches its end, a task whose move can shorten the plan, and a summary
    // that takes its subtasks along.
    QTest::newRow("inside the range") << "G3.1" << 1;
    QTest::newRow("pushes to the range end") << "G9.0" << 5;
    QTest::newRow("last task earlier") << "G9.4" << -1;
    QTest::newRow("a summary") << "G4" << 1;
}

void tst_TaskMoves::barsAfterAMoveMatchAFullRefresh()
{
    QFETCH(QString, moved);
    QFETCH(int, days);
    Plan plan;
    buildGroups(plan);
    // One task ends the plan; moving it earlier shrinks the range.
    plan["G9.4"]->finish += 86400;
    // The finish was changed directly, so the range and bars have to catch up before a position is
    // asked for.
    plan.timeline()->updateRageAndTaskPoint();
    VLTaskInfo *t = plan[moved];
    // A negative offset works although start is unsigned: -86400 wraps around when converted and
    // the sum wraps back, giving the second exactly one day earlier.
    t->updateMoveAfter(plan.doc.get(), plan.timeline()->positionFromSecs(t->start + days * 86400), true);
    const unsigned int rangeStart = plan.timeline()->rangeStart;
    const unsigned int rangeEnd = plan.timeline()->rangeEnd;
    // The snapshot is taken before the full refresh overwrites the bars. The range is kept as
    // well, because a wrong range would shift bars even where the dates are right.
    const QVector<Bar> after = barsOf(*plan.doc);
    plan.timeline()->updateRageAndTaskPoint();
    QCOMPARE(plan.timeline()->rangeStart, rangeStart);
    QCOMPARE(plan.timeline()->rangeEnd, rangeEnd);
    QVERIFY(after == barsOf(*plan.doc));
}

void tst_TaskMoves::moveUpAndDownPlaceEveryBar_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("task");
    QTest::newRow("leaf up") << true << "G2.3";
    QTest::newRow("leaf down") << false << "G2.1";
    QTest::newRow("summary up") << true << "G5";
    QTest::newRow("summary down") << false << "G5";
}

void tst_TaskMoves::moveUpAndDownPlaceEveryBar()
{
    QFETCH(bool, up);
    QFETCH(QString, task);
    Plan plan;
    buildGroups(plan);
    // With G6 collapsed, moving G5 down has to pass a group whose subtasks are hidden, so rows and
    // list positions no longer run in step below it.
    collapse(*plan.doc, plan["G6"]->id);
    plan.timeline()->updateRageAndTaskPoint();
    // The row is looked up after the collapse, as hiding rows can change the number.
    const int row = plan.doc->getRowByTaskID(plan[task]->id);
    // A negative result means nothing was moved. It has to fail here, or the bar comparison below
    // would pass on an unchanged plan.
    QVERIFY(up ? plan.doc->moveUpByRow(row) >= 0 : plan.doc->moveDownByRow(row) >= 0);
    const QVector<Bar> after = barsOf(*plan.doc);
    plan.timeline()->updateTaskPoint();
    QVERIFY(after == barsOf(*plan.doc));
}

// An entry such as "A>B" means A is the predecessor of B. The existing links are made first, then
// the link from "from" to "to" is tried, and "made" says whether it must be accepted.
void tst_TaskMoves::linkRules_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("made");
    QTest::newRow("self") << QStringList() << "A" << "A" << false;
    QTest::newRow("duplicate") << QStringList{"A>B"} << "A" << "B" << false;
    QTest::newRow("reverse") << QStringList{"A>B"} << "B" << "A" << false;
    QTest::newRow("loop through chain") << QStringList{"A>B", "B>C"} << "C" << "A" << false;
    // A link to a summary binds what lies inside it. With A>S, S1 already waits for A, so S1>A
    // would close a loop although S1 itself has no link. The next row asks the same two levels
    // down.
    QTest::newRow("subtask of successor back") << QStringList{"A>S"} << "S1" << "A" << false;
    QTest::newRow("nested subtask of successor back") << QStringList{"A>S"} << "T1" << "A" << false;
    QTest::newRow("summary to own subtask") << QStringList() << "S" << "S1" << false;
    QTest::newRow("summary to nested subtask") << QStringList() << "S" << "T1" << false;
    QTest::newRow("subtask to own summary") << QStringList() << "T1" << "S" << false;
    // X waits for S, and S cannot end before S1 does. If S1 also waited for X, neither could
    // start.
    QTest::newRow("loop through summary") << QStringList{"S>X"} << "X" << "S1" << false;
    QTest::newRow("subtask to outside task") << QStringList() << "S1" << "X" << true;
    QTest::newRow("outside task to subtask") << QStringList() << "X" << "T1" << true;
    QTest::newRow("chain on") << QStringList{"A>B"} << "B" << "C" << true;
    QTest::newRow("sibling subtasks") << QStringList() << "S1" << "T1" << true;
}

void tst_TaskMoves::linkRules()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, made);
    Plan plan;
    buildOutline(plan);
    for (const QString &pair : existing) {
        const QStringList ends = pair.split('>');
        // The starting links go through the same checked call as the one under test, so a row that
        // lists a forbidden link fails here and not later.
        QVERIFY(plan.timeline()->taskDependTask(plan[ends.at(0)], plan[ends.at(1)]));
    }
    const auto before = linkSnapshot(*plan.doc);
    const unsigned int start = plan[to]->start;
    // The query answers as the link will, and changes nothing.
    QCOMPARE(plan.timeline()->canDependTask(plan[from], plan[to]), made);
    QCOMPARE(linkSnapshot(*plan.doc), before);
    // Asked first and made second: the answer of canDependTask has to agree with what
    // taskDependTask then does on the same, still unchanged plan.
    QCOMPARE(plan.timeline()->taskDependTask(plan[from], plan[to]), made);
    QVERIFY(linksMirrored(*plan.doc));
    QCOMPARE(plan[to]->start, start);    // linking moves no dates
    // A refused link must leave no half behind, so the whole snapshot is compared and not just the
    // two tasks.
    if (!made)
        QCOMPARE(linkSnapshot(*plan.doc), before);
    else
        QVERIFY(plan[from]->dependIds.contains(plan[to]->id));
}

// Links are made out of row order on purpose. A gets X, then C, then B, and the list must read B,
// C, X; X gets A, C, B and must read A, B, C.
void tst_TaskMoves::linksKeepRowOrder()
{
    Plan plan;
    buildOutline(plan);
    VLTaskCollection *tc = plan.timeline();
    QVERIFY(tc->taskDependTask(plan["A"], plan["X"]));
    QVERIFY(tc->taskDependTask(plan["A"], plan["C"]));
    QVERIFY(tc->taskDependTask(plan["A"], plan["B"]));
    QCOMPARE(plan["A"]->dependIds, (QList<unsigned int>{plan["B"]->id, plan["C"]->id, plan["X"]->id}));
    QVERIFY(tc->taskDependTask(plan["C"], plan["X"]));
    QVERIFY(tc->taskDependTask(plan["B"], plan["X"]));
    QCOMPARE(plan["X"]->dependOnIds, (QList<unsigned int>{plan["A"]->id, plan["B"]->id, plan["C"]->id}));
}

void tst_TaskMoves::fileLoopTerminates()
{
    Plan plan;
    buildOutline(plan);
    // The helper writes a link without the loop check, which is the only way to get A>B and B>A
    // together here; taskDependTask refuses the second.
    link(*plan.doc, plan["A"]->id, plan["B"]->id);
    link(*plan.doc, plan["B"]->id, plan["A"]->id);
    VLTaskCollection *tc = plan.timeline();
    QVERIFY(tc->taskEqualDependTask(plan["A"], plan["B"]));
    // Either answer is accepted for a link out of a looped task. What counts is that the call
    // returns and that a link, if made, is on both sides.
    QVERIFY(!tc->taskDependTask(plan["B"], plan["C"]) || linksMirrored(*plan.doc));
    QVERIFY(!tc->taskDependTask(plan["C"], plan["A"]));
    plan["A"]->updateMoveAfter(plan.doc.get(), tc->positionFromSecs(secs(4)));
    // Both ends of the loop were pushed at most once around; the move itself ended.
    QVERIFY(plan["A"]->start >= secs(4));
    // Both links of the loop cannot hold at once: B after A and A after B would need each to start
    // after the other has ended. One of the two is all that can be asked.
    QVERIFY(plan["B"]->start >= plan["A"]->finish || plan["A"]->start >= plan["B"]->finish);
}

void tst_TaskMoves::removeSummaryInnerLinks()
{
    Plan plan;
    buildOutline(plan);
    VLTaskCollection *tc = plan.timeline();
    VLTaskInfo *summary = plan["X"];
    // X gains subtasks that are linked to it from a file, directly and through a chain.
    link(*plan.doc, plan["A"]->id, summary->id);
    link(*plan.doc, summary->id, plan["B"]->id);
    link(*plan.doc, plan["C"]->id, plan["A"]->id);
    link(*plan.doc, plan["A"]->id, plan["C"]->id);    // a loop must not hang the walk
    // A and B become subtasks only in the summary's child list; their own parent ids stay as they
    // were, so the walk under test has to start from childIds.
    summary->childIds << plan["A"]->id << plan["B"]->id;
    tc->deleteDependOrDependOnID(summary);
    QVERIFY(!plan["A"]->dependIds.contains(summary->id));
    QVERIFY(!plan["B"]->dependOnIds.contains(summary->id));
    // X had A as its only predecessor and B as its only successor, both now subtasks, so nothing
    // may be left on either side.
    QVERIFY(summary->dependIds.isEmpty() && summary->dependOnIds.isEmpty());
    QVERIFY(linksMirrored(*plan.doc));
}

void tst_TaskMoves::outlineWalks()
{
    Plan plan;
    buildOutline(plan);
    VLTaskCollection *tc = plan.timeline();
    // The list starts with a stray entry to show that parentIDListByTask replaces its contents.
    // The result runs from the nearest summary outwards, T and then S.
    QList<VLTaskInfo *> up{plan["A"]};
    tc->parentIDListByTask(plan["T1"], up);
    QCOMPARE(up, (QList<VLTaskInfo *>{plan["T"], plan["S"]}));
    tc->parentIDListByTask(plan["A"], up);
    QVERIFY(up.isEmpty());
    // A parent id that belongs to no task ends the walk with an empty list, the same as a task at
    // the top level.
    plan["C"]->parentId = 999;
    tc->parentIDListByTask(plan["C"], up);
    QVERIFY(up.isEmpty());
    // Unlike the walk upwards, this one appends: the 42 stays in front and the subtasks follow in
    // row order, with T1 right after its own summary T.
    QList<unsigned int> below{42};
    tc->subIDListByTask(plan["S"], below);
    QCOMPARE(below, (QList<unsigned int>{42, plan["S1"]->id, plan["T"]->id, plan["T1"]->id}));
    tc->subIDListByTask(plan["A"], below);
    QCOMPARE(below.size(), 4);
    // T, the direct parent of T1, does not contain S1, so the search goes on to S. T1 and A share
    // no summary, which gives null.
    QCOMPARE(tc->sameParentTask(plan["T1"], plan["S1"]), plan["S"]);
    QCOMPARE(tc->sameParentTask(plan["T1"], plan["A"]), nullptr);
}

void tst_TaskMoves::stretchPushesChain()
{
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 3, 2);    // Mon, Tue
    VLTaskInfo *b = plan.add(QStringLiteral("B"), 5, 2);    // Wed, Thu
    VLTaskInfo *c = plan.add(QStringLiteral("C"), 7, 1);    // Fri
    VLTaskCollection *tc = plan.timeline();
    tc->updateRageAndTaskPoint();
    QVERIFY(tc->taskDependTask(a, b));
    QVERIFY(tc->taskDependTask(b, c));
    // The length is taken in working time before the push, so the later comparison does not depend
    // on which days B ends up on.
    const unsigned int bWork = VLTaskInfo::getDurationSecs(plan.doc.get(), b->start, b->finish, UnitDay);
    // A now ends with Wednesday the 5th. B moves to Thursday and Friday and ends at secs(8), a
    // Saturday midnight, so C goes on to Monday the 10th.
    a->stretch(plan.doc.get(), tc->positionFromSecs(secs(6)), true);
    QCOMPARE(a->finish, secs(6));
    QCOMPARE(b->start, secs(6));
    QCOMPARE(VLTaskInfo::getDurationSecs(plan.doc.get(), b->start, b->finish, UnitDay), bWork);
    QCOMPARE(b->finish, secs(8));    // ends with Friday
    QCOMPARE(c->start, secs(10));    // the weekend is skipped
    QCOMPARE(c->finish, secs(11));
    // The pushed bar has to be in its new place straight after the stretch, without a full refresh
    // by the caller.
    QCOMPARE(b->beginPoint.x(), tc->positionFromSecs(b->start));
}

// A pushed task keeps its working length whatever the scale the chart shows: in months the
// length was moved by the calendar and a three-day task pushed over a weekend ended on the
// Saturday with two days.
void tst_TaskMoves::pushKeepsWorkingLengthOnEveryScale_data()
{
    QTest::addColumn<unsigned int>("majorUnit");
    QTest::addColumn<unsigned int>("minorUnit");
    QTest::newRow("days") << unsigned(UnitWeek) << 0u;
    QTest::newRow("weeks") << unsigned(UnitMonth) << 0u;
    QTest::newRow("months") << unsigned(UnitQuarter) << 0u;
    // Under a year, minor unit 0 shows years again; 1 is needed to get quarters.
    QTest::newRow("quarters") << unsigned(UnitYear) << 1u;
}

void tst_TaskMoves::pushKeepsWorkingLengthOnEveryScale()
{
    QFETCH(unsigned int, majorUnit);
    QFETCH(unsigned int, minorUnit);
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 3, 2);    // Mon, Tue
    VLTaskInfo *b = plan.add(QStringLiteral("B"), 5, 3);    // Wed to Fri
    plan.doc->majorUnit = majorUnit;
    plan.doc->minorUnit = minorUnit;
    VLTaskCollection *tc = plan.timeline();
    tc->updateRageAndTaskPoint();
    QVERIFY(tc->taskDependTask(a, b));
    const unsigned int bWork = VLTaskInfo::getDurationSecs(plan.doc.get(), b->start, b->finish, UnitDay);
    // Only the field is set, so B has not moved yet and the next call alone is responsible for the
    // push.
    a->finish = secs(6);    // A now ends with Wednesday
    tc->compareTaskAndDepenTask(a, b);
    QCOMPARE(b->start, secs(6));
    QCOMPARE(VLTaskInfo::getDurationSecs(plan.doc.get(), b->start, b->finish, UnitDay), bWork);
    // Three working days from Thursday the 6th are the 6th, 7th and 10th, hence the finish at
    // secs(11).
    QCOMPARE(b->finish, secs(11));    // Thursday, Friday and Monday
}

void tst_TaskMoves::movingEarlierLeavesSuccessor()
{
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 4, 1);    // Tue
    VLTaskInfo *b = plan.add(QStringLiteral("B"), 5, 1);    // Wed
    VLTaskCollection *tc = plan.timeline();
    tc->updateRageAndTaskPoint();
    QVERIFY(tc->taskDependTask(a, b));
    a->updateMoveAfter(plan.doc.get(), tc->positionFromSecs(secs(3)));
    QCOMPARE(a->start, secs(3));
    QCOMPARE(a->finish, secs(4));
    // A link sets the earliest start and does not pull: A ends a day sooner and B stays on
    // Wednesday, with Tuesday left free between them.
    QCOMPARE(b->start, secs(5));
}

void tst_TaskMoves::dragOntoOwnStartDoesNothing()
{
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 4, 2);
    plan.timeline()->updateRageAndTaskPoint();
    const unsigned int start = a->start;
    const unsigned int finish = a->finish;
    a->updateMoveAfter(plan.doc.get(), a->beginPoint.x());
    QCOMPARE(a->start, start);
    QCOMPARE(a->finish, finish);
}

void tst_TaskMoves::dragBeforePredecessorStopsAtItsFinish()
{
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 3, 3);    // Mon to Wed
    VLTaskInfo *b = plan.add(QStringLiteral("B"), 10, 1);   // next Monday
    VLTaskCollection *tc = plan.timeline();
    tc->updateRageAndTaskPoint();
    QVERIFY(tc->taskDependTask(a, b));
    // The drop on Tuesday the 4th is before A's finish at secs(6), so B lands on Thursday the 6th
    // and, one day long, ends at secs(7).
    b->updateMoveAfter(plan.doc.get(), tc->positionFromSecs(secs(4)));
    QCOMPARE(b->start, a->finish);
    QCOMPARE(b->finish, secs(7));
}

void tst_TaskMoves::summaryDragMovesNestedSubtasks()
{
    Plan plan;
    buildOutline(plan);
    VLTaskCollection *tc = plan.timeline();
    tc->updateOptionTaskTime();
    tc->updateRageAndTaskPoint();
    VLTaskInfo *s = plan["S"];
    QCOMPARE(s->start, secs(3));
    QCOMPARE(s->finish, secs(5));
    // Two working days later: Wednesday.
    s->updateMoveAfter(plan.doc.get(), tc->positionFromSecs(secs(5)));
    QCOMPARE(plan["S1"]->start, secs(5));
    QCOMPARE(plan["T1"]->start, secs(6));
    QCOMPARE(plan["T1"]->finish, secs(7));
    QCOMPARE(plan["T"]->start, secs(6));
    QCOMPARE(s->start, secs(5));
    QCOMPARE(s->finish, secs(7));
}

void tst_TaskMoves::stretchToStartGivesShortestFinish()
{
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 4, 2);
    VLTaskCollection *tc = plan.timeline();
    tc->updateRageAndTaskPoint();
    // The target, the 3rd, lies before the task's own start on the 4th. The finish may not reach
    // or pass the start, so the shortest length is used instead.
    a->stretch(plan.doc.get(), tc->positionFromSecs(secs(3)), true);
    // Half a day, pulled back out of the lunch break that ends it.
    QCOMPARE(a->finish, VLTaskCollection::reduceFinishOnDayOff(plan.doc.get(), a->start + 43200, true));
    // Stored seconds are not clock time. Converted, the finish reads noon, where the working
    // morning ends.
    QCOMPARE(VLTaskInfo::secsDayTransHour(plan.doc.get(), a->finish), localSecs(2024, 6, 4, 12, 0));
}

void tst_TaskMoves::stretchUpdatesWorkAndCost()
{
    Plan plan;
    auto *info = new ResourceInfo;
    info->name = QStringLiteral("R");
    info->id = 1;
    info->cost = 40;    // per hour
    info->costUnit = 1;
    // The resource has to be in the document's list before it is assigned, since a task refers to
    // it by name.
    plan.doc->resourceInfoData->resourceInfoList.append(info);
    VLTaskInfo *s = plan.add(QStringLiteral("S"), 3, 2);
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 3, 2, QStringLiteral("S"));    // Mon, Tue
    a->durationUnits = UnitDay;
    a->addOrDelResourceByName(plan.doc.get(), QStringLiteral("R"), true);
    // Two days of eight hours at 40 an hour make 640. After the stretch to three days it is 24
    // hours and 960.
    QCOMPARE(a->cost, 640.0);
    QCOMPARE(a->work, 2.0);
    VLTaskCollection *tc = plan.timeline();
    tc->updateRageAndTaskPoint();
    a->stretch(plan.doc.get(), tc->positionFromSecs(secs(6)), true);    // to the end of Wednesday
    QCOMPARE(a->finish, secs(6));
    QCOMPARE(a->cost, 960.0);
    QCOMPARE(a->work, 3.0);
    // The assignment's own seconds count a working day as 86400, so three days are 3 x 86400
    // although only 24 hours are paid.
    QCOMPARE(a->getResourceByName(QStringLiteral("R"))->workSecs, 3u * 86400);
    QCOMPARE(s->cost, 960.0);    // the summary's roll-up follows
    QCOMPARE(s->work, 24.0);     // in hours
}

void tst_TaskMoves::rederiveWithoutSummariesChangesNothing()
{
    Plan plan;
    VLTaskInfo *a = plan.add(QStringLiteral("A"), 4, 2);
    plan.timeline()->updateRageAndTaskPoint();
    const unsigned int start = a->start;
    plan.timeline()->updateOptionTaskTime();
    QCOMPARE(a->start, start);
    QCOMPARE(a->finish, start + 2 * 86400);
}

// Gives the first task with the name in row order, skipping empty entries, or null when there is
// none.
static VLTaskInfo *taskNamed(const VLDocument &doc, const QString &name)
{
    for (VLTaskInfo *t : doc.taskInfoList) {
        if (t && t->name == name)
            return t;
    }
    return nullptr;
}

// A stored midnight is both the end of one working day and the start of the next. isStart picks
// the reading: 17:00 of the day before for a finish, 08:00 for a start.
static QString shown(VLDocument &doc, unsigned int stored, bool isStart)
{
    return VLTaskInfo::showDateTime(&doc, stored, isStart).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Task 3 -> Milestone 1 (finish to start) in a real file: lengthening Task 2 pushes Task 3,
// and the milestone follows to Task 3's finish. It stays on that working day's end (its last
// second, as the file's reader places a milestone at 17:00) with no length, the summary ends
// there with no working time added, and the dates survive saving.
void tst_TaskMoves::pushedMilestoneSitsAtPredecessorsFinish()
{
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml"))),
             qPrintable(doc.errorString()));
    VLTaskInfo *t2 = taskNamed(doc, QStringLiteral("Task 2"));
    VLTaskInfo *t3 = taskNamed(doc, QStringLiteral("Task 3"));
    VLTaskInfo *m = taskNamed(doc, QStringLiteral("Milestone 1"));
    VLTaskInfo *sum = taskNamed(doc, QStringLiteral("Summary Task 1"));
    QVERIFY(t2 && t3 && m && sum && m->milestone);
    QCOMPARE(shown(doc, m->start, true), QStringLiteral("2023-08-22 17:00"));
    QCOMPARE(shown(doc, m->finish, false), QStringLiteral("2023-08-22 17:00"));
    QCOMPARE(shown(doc, sum->finish, false), QStringLiteral("2023-08-22 17:00"));

    // Task 2 from 4 to 6 days, as the table's duration cell does it.
    VLTaskCollection *timeline = doc.taskCollection;
    const unsigned int newFinish = VLTaskInfo::backwardsDateTime(&doc, t2->start, 6, t2->durationUnits);
    t2->finish = newFinish;
    t2->durationSecs = VLTaskInfo::getDurationSecs(&doc, t2->start, newFinish, t2->durationUnits);
    // The range has to grow before the stretch, so that the new finish and whatever it pushes have
    // a place on the chart. The total width depends on the range and follows it.
    if (newFinish > timeline->rangeEnd) {
        timeline->rangeEnd = unsigned(timeline->updateMaxDateFinishSecs(newFinish, doc.getMinorUnit()));
        timeline->updateTotalWidth();
    }
    // Order matters from here: the stretch pushes the successors, the bars are then placed from
    // the new dates, and early and late dates come last because slack and the critical path are
    // worked out from final dates.
    t2->stretchSecs(&doc, newFinish, false, true);
    timeline->recalculateTask(t2, 0);
    timeline->updateRageAndTaskPoint();
    doc.updateAllTaskEarlyLate();

    QCOMPARE(shown(doc, t3->start, true), QStringLiteral("2023-08-11 08:00"));
    QCOMPARE(shown(doc, t3->finish, false), QStringLiteral("2023-08-24 17:00"));
    // The milestone sits where its predecessor ends, and has no length.
    QCOMPARE(m->start, VLTaskInfo::milestoneSpot(t3->finish));
    QCOMPARE(m->finish, m->start);
    QCOMPARE(shown(doc, m->start, true), QStringLiteral("2023-08-24 17:00"));
    QCOMPARE(sum->finish, t3->finish);
    QCOMPARE(shown(doc, sum->finish, false), QStringLiteral("2023-08-24 17:00"));
    // No working time between Task 3's finish and the milestone: the summary is as long as its
    // bars, 20 days from 07/28 08:00 to 08/24 17:00.
    QCOMPARE(doc.getDurationValue(t3->finish, m->start, UnitDay, false), 0.0);
    // Friday 28 July is one day, the three full weeks up to 18 August are fifteen, and Monday 21
    // to Thursday 24 August are four: 20 in all.
    QCOMPARE(doc.getDurationValue(sum->start, sum->finish, UnitDay, true), 20.0);
    QCOMPARE(doc.getDurationValue(sum->start, t3->finish, UnitDay, true), 20.0);
    // Task 3 drives the milestone at the end of the plan: both critical, no slack.
    QVERIFY(t3->criticalPath);
    QVERIFY(m->criticalPath);
    QCOMPARE(doc.getDurationValue(t3->finish, t3->lateFinish, UnitDay, true), 0.0);

    // Out to .xml and back, twice. The file keeps a milestone as one instant, as the plan does:
    // neither round trip changes anything.
    auto datesOf = [](const VLDocument &d) {
        // Dates are keyed by name, so they can be compared between documents whose tasks are
        // different objects. Where tasks share a name, the last one in row order counts.
        QHash<QString, QPair<unsigned int, unsigned int>> all;
        for (const VLTaskInfo *t : d.taskInfoList) {
            if (t)
                all.insert(t->name, qMakePair(t->start, t->finish));
        }
        return all;
    };
    auto expected = datesOf(doc);
    expected[m->name].second = m->start;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("round0.xml"));
    QVERIFY2(doc.save(path), qPrintable(doc.errorString()));
    // Each round reads the file the previous one wrote and saves a new one from what it read. An
    // error that only appears when a reread plan is written again therefore shows in the second
    // round.
    for (int round = 1; round <= 2; ++round) {
        VLDocument reread;
        QVERIFY2(reread.loadFromXml(path), qPrintable(reread.errorString()));
        const auto after = datesOf(reread);
        QCOMPARE(after.size(), expected.size());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            // Checked first because value() on a missing name would return a pair of zeros and
            // report a wrong date in place of a lost task.
            QVERIFY2(after.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(qMakePair(it.key(), after.value(it.key()).first), qMakePair(it.key(), it.value().first));
            QCOMPARE(qMakePair(it.key(), after.value(it.key()).second), qMakePair(it.key(), it.value().second));
        }
        const VLTaskInfo *milestone = taskNamed(reread, m->name);
        QCOMPARE(shown(reread, milestone->start, true), QStringLiteral("2023-08-24 17:00"));
        QCOMPARE(shown(reread, taskNamed(reread, sum->name)->finish, false), QStringLiteral("2023-08-24 17:00"));
        path = dir.filePath(QStringLiteral("round%1.xml").arg(round));
        QVERIFY2(reread.save(path), qPrintable(reread.errorString()));
    }
}

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// here, after the declaration.
QTEST_MAIN(tst_TaskMoves)
#include "tst_taskmoves.moc"
