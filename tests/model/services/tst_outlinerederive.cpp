// Random structural edits on a generated plan, recorded, undone and redone: after every step
// each task's schedule values must equal a straightforward reference, a recursive roll-up
// over the outline and the full late-date pass on a copy of the document.
#include "actionmanager.h"
#include "plangenerator.h"
#include "resource.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "testsupport.h"
#include "undotaskbaseline.h"
#include "undokind.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QHash>
#include <QVector>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The sums a summary must show, worked out from its leaves. baseStart and baseFinish mean
// something only once anyLeaf is set; until then they are plain zeros.
struct Rollup
{
    double cost = 0;
    double work = 0;
    double remaining = 0;
    double baseline = 0;
    // Tells a baseline that adds up to 0 from no baseline at all, which a summary has to show as
    // an empty text.
    bool anyBaseline = false;
    unsigned int baseStart = 0;
    unsigned int baseFinish = 0;
    bool anyLeaf = false;
    QStringList names;
};

// Leaves below task in depth-first childIds order, each summary's figures added leaf by leaf.
void collect(VLDocument &doc, const QHash<unsigned int, VLTaskInfo *> &byId, const VLTaskInfo *task,
             Rollup &r, int depth)
{
    // Stops a cycle in childIds from recursing without end. QVERIFY leaves only this call, so the
    // caller must ask QTest::currentTestFailed() before it uses r.
    QVERIFY(depth < 200);
    for (unsigned int id : task->childIds) {
        const VLTaskInfo *child = byId.value(id);
        QVERIFY2(child, qPrintable(QStringLiteral("child %1 of %2 missing").arg(id).arg(task->id)));
        // A nested summary's own figures are passed over and its leaves are added in their place,
        // so nothing counts twice and a wrong value in a nested summary cannot leak into the
        // reference.
        if (child->isParent()) {
            collect(doc, byId, child, r, depth + 1);
            continue;
        }
        r.cost += child->cost;
        // Work is converted with the document's settings before it is added, so this sum can
        // change although no leaf was written.
        r.work += child->transforHourWork(&doc, child->work);
        // Remaining cost counts only for leaves with a resource, while cost and work count for all
        // leaves.
        if (child->isHaveResource())
            r.remaining += child->remainingCost;
        // An empty baselineCost adds 0 below and leaves the flag alone; a leaf with the text "0"
        // also adds 0 but sets it.
        r.anyBaseline = r.anyBaseline || !child->baselineCost.isEmpty();
        r.baseline += child->baselineCost.toDouble();
        // The first leaf seeds both dates, because a minimum taken against the initial 0 would
        // stay 0. With leaves starting at 500 and 300, baseStart becomes 500 and then 300. anyLeaf
        // may be set only after both lines.
        r.baseStart = r.anyLeaf ? qMin(r.baseStart, child->baseStart) : child->baseStart;
        r.baseFinish = r.anyLeaf ? qMax(r.baseFinish, child->baseFinish) : child->baseFinish;
        r.anyLeaf = true;
        // Names are compared after trimming, so two resources whose names differ only in outer
        // blanks give one entry. Null entries in the list are skipped.
        for (const Resource *res : child->resourceList) {
            if (res && !r.names.contains(res->name.trimmed()))
                r.names.append(res->name.trimmed());
        }
    }
}

// Equal up to the 16 digits the native file keeps of a number.
bool same(double a, double b)
{
    // The tolerance grows with the larger value and has a floor of 1: two costs near 1000 may
    // differ by 1e-11, values below 1 by 1e-14. A NaN on either side compares as different.
    return qAbs(a - b) <= 1e-14 * qMax(1.0, qMax(qAbs(a), qAbs(b)));
}

QString where(int step, const QString &what, const VLTaskInfo *task)
{
    return QStringLiteral("step %1, %2, task %3 \"%4\"").arg(step).arg(what).arg(task->id).arg(task->name);
}

// Leaf values a generated plan leaves uniform: costs, progress, baselines and units vary here.
void varyLeaves(VLDocument &doc, QRandomGenerator &rng)
{
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (task->isParent())
            continue;
        // Costs run from 0.00 to 999.99 and work from 0 to 99.75 in quarters, so sums have
        // fractions in which a changed order of adding can show.
        task->cost = rng.bounded(100000) / 100.0;
        task->work = rng.bounded(400) / 4.0;
        // Taken from the cost just drawn, so this must follow it; the result is 0 to 99 percent of
        // that cost.
        task->remainingCost = task->cost * rng.bounded(100) / 100.0;
        // About a third of the leaves keep the baseline they came with, so that summaries can have
        // leaves both with and without a drawn one.
        if (rng.bounded(3) != 0)
            task->baselineCost = QString::number(rng.bounded(5000) / 10.0);
        // The baseline starts zero to four whole days before the task and ends zero to four days
        // after it, so its dates often differ from the scheduled ones.
        task->baseStart = task->start - unsigned(rng.bounded(5)) * 86400;
        task->baseFinish = task->finish + unsigned(rng.bounded(5)) * 86400;
        if (rng.bounded(4) == 0)
            task->durationUnits = rng.bounded(2) == 0 ? UnitHour : UnitWeek;
    }
    // The values above went straight into the leaves. The summaries have to be rolled up from them
    // before the caller makes its first check.
    doc.basisSubUpdateFromSomeColumn();
    doc.updateAllTaskEarlyLate();
}

// One recorded step: the document before and after it. A change made since without a step
// makes the states inexact; such a change is then checked on its own.
struct Step
{
    QString before;
    QString after;
    // Once cleared it is not set again. The step is still undone and redone, but its two texts are
    // no longer compared with the document.
    bool exact = true;
};

// A note written without a step while `depth` steps were done: undoing and redoing steps done
// after it must leave it.
struct LooseNote
{
    unsigned int taskId;
    QString text;
    // With 3 steps done when the note is written, the note is expected to survive as long as at
    // least 3 steps stay done. Undoing the third may bring back a state from before the note.
    int depth;
};

// A write straight into a leaf, as the grid, the side page and the importers make them: the
// roll-up that follows must see it although nobody reported it.
void writeLeaf(VLDocument &doc, QRandomGenerator &rng)
{
    // The draw is over all tasks, so a call that hits a summary writes nothing. The list must not
    // be empty.
    VLTaskInfo *leaf = doc.taskInfoList.at(int(rng.bounded(doc.taskInfoList.size())));
    if (leaf->isParent())
        return;
    switch (rng.bounded(5)) {
    case 0:
        leaf->cost = rng.bounded(100000) / 100.0;
        break;
    case 1:
        leaf->work = rng.bounded(400) / 4.0;
        break;
    case 2:
        // Half of these writes clear the baseline, which may leave a summary with none below it;
        // its text then has to become empty again.
        leaf->baselineCost = rng.bounded(2) == 0 ? QString() : QString::number(rng.bounded(5000) / 10.0);
        break;
    case 3:
        leaf->remainingCost = leaf->cost * rng.bounded(100) / 100.0;
        break;
    default:
        // The name changes on the Resource object itself, so another leaf that points to the same
        // object sees it too. With only three possible names, different resources soon share one,
        // which tests that a summary lists a name once.
        if (!leaf->resourceList.isEmpty() && leaf->resourceList.first())
            leaf->resourceList.first()->name = QStringLiteral("Renamed %1").arg(rng.bounded(3));
        break;
    }
}

// What the chart shows of the tasks and its scale.
struct Chart
{
    // The four lists hold one entry per task in taskInfoList order, so two charts can be compared
    // by position only while no row is added or removed between them.
    QVector<QPointF> begin;
    QVector<QPointF> end;
    QVector<double> width;
    QVector<double> progress;
    unsigned int rangeStart = 0;
    unsigned int rangeEnd = 0;
    unsigned int totalWidth = 0;
    unsigned int minorUnit = 0;
    int unitWidth = 0;
};

// Copies the values out of the tasks, so the result stays as it was when the same document is
// drawn again.
Chart chartOf(const VLDocument &doc)
{
    Chart c;
    for (const VLTaskInfo *task : doc.taskInfoList) {
        c.begin.append(task->beginPoint);
        c.end.append(task->endPoint);
        c.width.append(task->countWidth);
        c.progress.append(task->firstWidth);
    }
    c.rangeStart = doc.taskCollection->rangeStart;
    c.rangeEnd = doc.taskCollection->rangeEnd;
    c.totalWidth = doc.taskCollection->totalWidth;
    c.minorUnit = doc.minorUnit;
    c.unitWidth = doc.unitWidth;
    return c;
}

// Row heights, progress and a collapsed summary that the generated plan leaves uniform.
void varyRows(VLDocument &doc, QRandomGenerator &rng)
{
    static const double heights[] = {30.0, 22.5, 41.3, 17.0};
    QList<double> &rows = doc.rowColumnData->rowHeightList;
    for (int pos = 0; pos < rows.size(); ++pos)
        rows[pos] = heights[rng.bounded(4)];
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (!task->isParent() && rng.bounded(2) == 0)
            task->setPercent(rng.bounded(11) / 10.0);
    }
    // Picks a position that is a multiple of 20: with 90 tasks in the list, 90 / 20 is 4 and the
    // choice is 0, 20, 40 or 60.
    doc.collapseTaskInfo(doc.getTaskInfoAt(int(rng.bounded(doc.taskInfoList.size() / 20)) * 20));
    // Heights and progress were written directly, so the roll-up and then the chart are brought up
    // to date before the first edit. Otherwise an edit would be blamed for differences that were
    // there before it.
    doc.basisSubUpdateFromSomeColumn();
    doc.taskCollection->updateTaskCollection();
}

} // namespace

// Two tests run random edits from a fixed seed and the third checks one prepared case. The check
// helpers report through QVERIFY, which returns from the helper only, so the step loops ask
// QTest::currentTestFailed() and stop at the first bad step.
class TestOutlineRederive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    // The part size is set through a static call and would outlast the row that lowered it. This
    // runs after each data row and puts back the value the undivided rows use.
    void cleanup() { UndoTaskBaseline::setEntriesPerWorker(16384); }
    void randomEditsMatchReference_data();
    void randomEditsMatchReference();
    void rowEditsDrawWhatFullPassDraws_data();
    void rowEditsDrawWhatFullPassDraws();
    void insertRederivesStaleSummaryElsewhere();

private:
    void checkChart(VLDocument &doc, int step);
    void checkRollups(VLDocument &doc, int step);
    void checkAgainstFullPass(VLDocument &doc, int step, const QString &dir);
    void checkLooseNotes(VLDocument &doc, QVector<LooseNote> &notes, int depth, int step);
    void checkAgainstWalk(VLDocument &doc, int step);
    static void changeWorkingTime(VLDocument &doc, QRandomGenerator &rng);
};

void TestOutlineRederive::checkLooseNotes(VLDocument &doc, QVector<LooseNote> &notes, int depth, int step)
{
    // Drops the notes written after the step that is now undone. They stay dropped when the step
    // is redone, because the redo may put back a text from before the note.
    notes.erase(std::remove_if(notes.begin(), notes.end(), [&](const LooseNote &n) { return n.depth > depth; }),
                notes.end());
    for (const LooseNote &note : qAsConst(notes)) {
        const VLTaskInfo *task = doc.getTaskInfoByID(note.taskId);
        // A missing task passes, since a later delete may have removed it; an undo of that delete
        // brings the note back under test.
        QVERIFY2(!task || task->notes == note.text,
                 qPrintable(QStringLiteral("step %1, note of task %2 lost").arg(step).arg(note.taskId)));
    }
}

void TestOutlineRederive::checkRollups(VLDocument &doc, int step)
{
    // Built anew for each check, because edits add and remove tasks between the checks.
    QHash<unsigned int, VLTaskInfo *> byId;
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList))
        byId.insert(task->id, task);
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (!task->isParent())
            continue;
        Rollup r;
        collect(doc, byId, task, r, 0);
        if (QTest::currentTestFailed())
            return;
        // Cost, work and remaining cost are compared exactly. That holds only while the roll-up
        // adds the leaves in the same depth-first order as collect; adding subtotals of nested
        // summaries could differ in the last digit and fail here.
        QVERIFY2(task->cost == r.cost, qPrintable(where(step, QStringLiteral("cost"), task)));
        QVERIFY2(task->work == r.work, qPrintable(where(step, QStringLiteral("work"), task)));
        QVERIFY2(task->remainingCost == r.remaining, qPrintable(where(step, QStringLiteral("remaining cost"), task)));
        QVERIFY2(task->baselineCost.isEmpty() == !r.anyBaseline, qPrintable(where(step, QStringLiteral("baseline"), task)));
        // The summary keeps its baseline cost as text, so digits may be lost in writing it and a
        // small relative difference is allowed.
        if (r.anyBaseline)
            QVERIFY2(qAbs(task->baselineCost.toDouble() - r.baseline) <= 1e-6 * qMax(1.0, r.baseline),
                     qPrintable(where(step, QStringLiteral("baseline cost"), task)));
        // Without a leaf the reference dates are still the zeros they began with, and there is
        // nothing to compare.
        if (r.anyLeaf) {
            QVERIFY2(task->baseStart == r.baseStart && task->baseFinish == r.baseFinish,
                     qPrintable(where(step, QStringLiteral("baseline dates"), task)));
        }
        // Both lists are sorted first, so the order of the names is free but a missing, extra or
        // repeated one fails. A name that itself contained "; " would be split in two here.
        QStringList names = task->resourceNames.split(QStringLiteral("; "), Qt::SkipEmptyParts);
        QStringList wanted = r.names;
        names.sort();
        wanted.sort();
        QVERIFY2(names == wanted, qPrintable(where(step, QStringLiteral("resource names ") + task->resourceNames, task)));
        // Assignments belong to leaves; a summary shows their names but must hold none itself,
        // even after an indent has just turned a leaf into a summary.
        QVERIFY2(task->resourceList.isEmpty(), qPrintable(where(step, QStringLiteral("summary assignments"), task)));
    }
}

// The document saved, opened again and derived from scratch holds what the edited one holds.
void TestOutlineRederive::checkAgainstFullPass(VLDocument &doc, int step, const QString &dir)
{
    const QString path = dir + QStringLiteral("/step.vlpx");
    QVERIFY2(doc.save(path), qPrintable(doc.errorString()));
    VLDocument fresh;
    // Both documents must work from the same moment, or values that depend on the current time
    // could differ for no fault of the edit.
    fresh.fixedNowSecs = doc.fixedNowSecs;
    QVERIFY2(fresh.loadFromFile(path), qPrintable(fresh.errorString()));
    // The timescale is the view's, not the file's.
    fresh.majorUnit = doc.majorUnit;
    fresh.minorUnit = doc.minorUnit;
    // Runs after the timescale is copied, because slack is given in its unit; the other way round,
    // days could be compared with hours. The late-date pass comes last, as in the other places
    // that call both.
    fresh.basisSubUpdateFromSomeColumn();
    fresh.updateAllTaskEarlyLate();
    // The loop reads both lists at the same position, so their lengths have to agree first.
    QCOMPARE(fresh.taskInfoList.size(), doc.taskInfoList.size());
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *a = doc.taskInfoList.at(pos);
        const VLTaskInfo *b = fresh.taskInfoList.at(pos);
        // The outline comes first: if the ids at a position differ, the comparisons below would
        // set two unrelated tasks side by side.
        QVERIFY2(a->id == b->id && a->parentId == b->parentId && a->level == b->level && a->childIds == b->childIds,
                 qPrintable(where(step, QStringLiteral("outline"), a)));
        QVERIFY2(a->start == b->start && a->finish == b->finish, qPrintable(where(step, QStringLiteral("dates"), a)));
        QVERIFY2(a->durationSecs == b->durationSecs, qPrintable(where(step, QStringLiteral("duration"), a)));
        QVERIFY2(a->percent == b->percent, qPrintable(where(step, QStringLiteral("progress"), a)));
        // These figures went through the file as decimal numbers, and the sums over them may
        // differ in the last digits. Dates and durations are compared exactly.
        QVERIFY2(same(a->cost, b->cost) && same(a->work, b->work) && same(a->remainingCost, b->remainingCost),
                 qPrintable(where(step, QStringLiteral("cost and work %1 %2 %3 against %4 %5 %6")
                                            .arg(a->cost).arg(a->work).arg(a->remainingCost)
                                            .arg(b->cost).arg(b->work).arg(b->remainingCost), a)));
        QVERIFY2(a->lateStart == b->lateStart && a->lateFinish == b->lateFinish,
                 qPrintable(where(step, QStringLiteral("late dates %1/%2 against %3/%4")
                                            .arg(a->lateStart).arg(a->lateFinish).arg(b->lateStart).arg(b->lateFinish), a)));
        QVERIFY2(a->criticalPath == b->criticalPath, qPrintable(where(step, QStringLiteral("critical flag"), a)));
        QVERIFY2(a->earlySlack == b->earlySlack && a->lateSlack == b->lateSlack,
                 qPrintable(where(step, QStringLiteral("slack %1/%2 against %3/%4")
                                            .arg(a->earlySlack, a->lateSlack, b->earlySlack, b->lateSlack), a)));
    }
    // Done on the reopened copy, since the walk overwrites the late dates, slack and critical
    // flags of its document. The edited one must go into the next step with the values its own
    // pass left.
    checkAgainstWalk(fresh, step);
}

// The walk from each task on its own, with nothing kept from an earlier pass, gives what the
// document's pass gave.
void TestOutlineRederive::checkAgainstWalk(VLDocument &doc, int step)
{
    struct Late { unsigned int start, finish; QString early, late; bool critical; };
    // All results are copied before the first walk, because updateEarlyLate writes into the task
    // it is called on and may overwrite what is to be compared.
    QVector<Late> kept;
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList))
        kept.append({t->lateStart, t->lateFinish, t->earlySlack, t->lateSlack, t->criticalPath});
    // Read once before the loop, so all tasks are measured against the same project finish.
    const unsigned int projectFinish = doc.getMaxFinishSecs();
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        VLTaskInfo *t = doc.taskInfoList.at(pos);
        t->updateEarlyLate(&doc, projectFinish);
        const Late &k = kept.at(pos);
        QVERIFY2(k.start == t->lateStart && k.finish == t->lateFinish && k.early == t->earlySlack
                     && k.late == t->lateSlack && k.critical == t->criticalPath,
                 qPrintable(where(step, QStringLiteral("walk %1/%2 %3/%4 against %5/%6 %7/%8")
                                            .arg(t->lateStart).arg(t->lateFinish).arg(t->earlySlack, t->lateSlack)
                                            .arg(k.start).arg(k.finish).arg(k.early, k.late), t)));
    }
}

// What the app changes between edits besides the outline: the working week and hours, a day
// off, the timescale (the unit of slack); each followed by the late-date pass.
void TestOutlineRederive::changeWorkingTime(VLDocument &doc, QRandomGenerator &rng)
{
    switch (rng.bounded(4)) {
    case 0: {
        const int day = int(rng.bounded(7));
        doc.workDays[day] = !doc.workDays[day];
        // If the day just switched off was the last working one, it is switched on again. A week
        // without working days would leave the schedule no time to count.
        if (std::none_of(doc.workDays, doc.workDays + 7, [](bool on) { return on; }))
            doc.workDays[day] = true;
        break;
    }
    case 1: // the afternoon moved, its length kept (work in hours keeps its days)
        // The last entry of dayTimeList becomes 13 to 17, 14 to 18 or 15 to 19 o'clock, in seconds
        // of the day. The finish is derived from the new start, so the order of these two lines
        // matters.
        doc.dayTimeList.last()->startSecs = (13 + rng.bounded(3)) * 3600;
        doc.dayTimeList.last()->finishSecs = doc.dayTimeList.last()->startSecs + 4 * 3600;
        break;
    case 2: {
        auto *off = new VLCalendar;
        off->isException = true;
        off->isWork = false;
        // A single free day between 1 January and 29 April 2024, as addDays gets 0 to 119. The
        // same day may be drawn more than once.
        off->startDate = off->finishDate = QDate(2024, 1, 1).addDays(rng.bounded(120));
        doc.calendarList.append(off);
        // The calendar was put straight into the list, so the document has to be told before the
        // passes below count working time.
        doc.calendarsChanged();
        break;
    }
    default:
        doc.majorUnit = doc.majorUnit == UnitDay ? 0 : UnitDay; // slack in hours or days
        break;
    }
    // Work in hours follows the hours of a day.
    doc.basisSubUpdateFromSomeColumn();
    doc.updateAllTaskEarlyLate();
}

void TestOutlineRederive::randomEditsMatchReference_data()
{
    QTest::addColumn<quint32>("sequence");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<bool>("workingTime"); // working time and timescale changes between edits
    // Tasks per part the undo baseline compares and copies on a thread of its own.
    QTest::addColumn<int>("perPart");
    QTest::addColumn<bool>("leafWrites"); // leaves written directly during a step
    // 16384 is far above the task counts used here, so the whole plan fits in one part.
    QTest::newRow("random sequence 1, 120 tasks") << quint32(1) << 120 << false << 16384 << false;
    QTest::newRow("random sequence 7, 300 tasks") << quint32(7) << 300 << false << 16384 << false;
    QTest::newRow("random sequence 2024, 61 tasks") << quint32(2024) << 61 << false << 16384 << false;
    QTest::newRow("random sequence 5, 150 tasks, working time") << quint32(5) << 150 << true << 16384 << false;
    QTest::newRow("random sequence 31, 80 tasks, working time") << quint32(31) << 80 << true << 16384 << false;
    // Same seed and size as the second row, so the same edits run again. With at most 37 tasks to
    // a part the plan no longer fits in one, and a failure in this row alone points to the
    // division into parts.
    QTest::newRow("random sequence 7, 300 tasks, in parts") << quint32(7) << 300 << false << 37 << false;
    QTest::newRow("random sequence 99, 200 tasks, in parts") << quint32(99) << 200 << false << 16 << false;
    QTest::newRow("random sequence 5, 150 tasks, working time, in parts") << quint32(5) << 150 << true << 23 << false;
    // Shares its seed with the working-time rows but not their edits: the leaf writes draw numbers
    // of their own and shift all later choices.
    QTest::newRow("random sequence 5 with leaf writes, 150 tasks") << quint32(5) << 150 << false << 16384 << true;
    QTest::newRow("random sequence 42 with leaf writes, 80 tasks, in parts") << quint32(42) << 80 << false << 19 << true;
}

void TestOutlineRederive::randomEditsMatchReference()
{
    QFETCH(quint32, sequence);
    QFETCH(int, tasks);
    QFETCH(bool, workingTime);
    QFETCH(int, perPart);
    QFETCH(bool, leafWrites);
    UndoTaskBaseline::setEntriesPerWorker(perPart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QRandomGenerator rng(sequence);
    VLDocument doc;
    doc.fixedNowSecs = TestSupport::localSecs(2024, 1, 1);
    PlanGenerator::build(doc, tasks);
    doc.taskCollection->updateRageAndTaskPoint();
    varyLeaves(doc, rng);
    // Step 0 checks the plan before any edit, so a later failure belongs to an edit and not to the
    // generator or the varied values.
    checkRollups(doc, 0);
    checkAgainstFullPass(doc, 0, dir.path());
    if (QTest::currentTestFailed())
        return;
    // done and undone mirror the action manager's own undo and redo order. Each undo, redo or new
    // step must move exactly one entry here, or a state would be compared with that of another
    // step.
    QVector<Step> done;
    QVector<Step> undone;
    QVector<LooseNote> notes;
    for (int step = 1; step <= 60; ++step) {
        // 0 to 7 give the four edits by choice % 4, 8 undoes and 9 redoes. With nothing to undo or
        // redo they fall through to an edit: 8 % 4 is 0, an insert, and 9 % 4 is 1, a delete.
        const int choice = int(rng.bounded(10));
        // The draw stands first in the condition, so it is made even while steps are undone.
        if (rng.bounded(4) == 0 && undone.isEmpty()) {
            // Written without a step: undoing and redoing the steps after it must leave it (a
            // redo whose task the step changed would put back its values from before).
            VLTaskInfo *task = doc.getTaskInfoAt(int(rng.bounded(doc.taskInfoList.size())));
            task->notes = QStringLiteral("loose %1").arg(step);
            // A task has one note, so an older expectation for the same task goes before the new
            // one is added.
            notes.erase(std::remove_if(notes.begin(), notes.end(),
                                       [&](const LooseNote &n) { return n.taskId == task->id; }),
                        notes.end());
            notes.append({task->id, task->notes, done.size()});
            // The texts recorded for these steps do not contain the new note, so they can no
            // longer match. There are no undone steps to mark, as the condition above requires.
            for (Step &s : done)
                s.exact = false;
        }
        if (choice == 8 && !done.isEmpty()) {
            doc.actionManager.undo(1);
            undone.append(done.takeLast());
            // Compared straight after the undo, before the chart is updated, so the text shows
            // what the undo itself put back.
            if (undone.last().exact)
                QVERIFY2(TestSupport::documentState(doc) == undone.last().before,
                         qPrintable(QStringLiteral("step %1, undo").arg(step)));
            checkLooseNotes(doc, notes, done.size(), step);
            doc.taskCollection->updateRageAndTaskPoint();
        } else if (choice == 9 && !undone.isEmpty()) {
            doc.actionManager.redo();
            done.append(undone.takeLast());
            if (done.last().exact)
                QVERIFY2(TestSupport::documentState(doc) == done.last().after,
                         qPrintable(QStringLiteral("step %1, redo").arg(step)));
            checkLooseNotes(doc, notes, done.size(), step);
            doc.taskCollection->updateRageAndTaskPoint();
        } else {
            const int row = int(rng.bounded(doc.taskInfoList.size()));
            static const int kinds[] = {UndoInsert, UndoDelete, UndoIndent, UndoOutdent};
            static const VLDocument::OutlineEdit edits[] = {VLDocument::EditInsert, VLDocument::EditDelete,
                                                            VLDocument::EditIndent, VLDocument::EditOutdent};
            const int which = choice % 4;
            // Keeps the plan from shrinking away. The step then ends without an edit or a check,
            // but its random draws are spent.
            if (edits[which] == VLDocument::EditDelete && doc.taskInfoList.size() < 10)
                continue;
            const bool outline = which >= 2;
            // Taken before the recording begins and before a direct leaf write, so it is the state
            // that undoing this step has to bring back.
            const QString before = TestSupport::documentState(doc);
            // The order matters: the action is opened and the tasks are backed up while still
            // unchanged, then come the edit and its completion, and addUndoAction closes the step.
            // A change made before the backup would be missing from the undo. Inserts and deletes
            // change the task list itself and so record it; indents and outdents record the tasks.
            ActionManager::preUndoAction(&doc, kinds[which],
                                         outline ? TaskAction::ScopeTasks : TaskAction::ScopeTaskList);
            ActionManager::backAllTaskData();
            // The write falls between backup and completion, so it belongs to the step: the
            // roll-up must pick it up and the undo must take it back with the edit.
            if (leafWrites && rng.bounded(2) == 0)
                writeLeaf(doc, rng);
            switch (which) {
            case 0: doc.insertTaskByRow(row); break;
            case 1: doc.removeTaskByRow(row); break;
            case 2: doc.indentTaskByRow(row); break;
            default: doc.outdentTaskByRow(row); break;
            }
            doc.completeOutlineEdit(edits[which]);
            ActionManager::addUndoAction();
            done.append({before, TestSupport::documentState(doc)});
            // A new edit ends the chance to redo the steps undone before it.
            undone.clear();
        }
        if (workingTime && choice >= 8) {
            // Undo puts back results worked out for the working time of their day; the pass
            // after it has to see them by value.
            doc.updateAllTaskEarlyLate();
        }
        if (workingTime && rng.bounded(3) == 0)
            changeWorkingTime(doc, rng);
        // This runs at the end of each step, the one just recorded included, so in the
        // working-time rows no undo or redo is compared by text. They rely on the two checks
        // below.
        if (workingTime) {
            // Both change tasks without a step.
            for (Step &s : done)
                s.exact = false;
            for (Step &s : undone)
                s.exact = false;
        }
        checkRollups(doc, step);
        if (QTest::currentTestFailed())
            return;
        checkAgainstFullPass(doc, step, dir.path());
        if (QTest::currentTestFailed())
            return;
    }
}

// Inserting and removing rows redraw only what the row changes; the chart must be what a
// full pass over every bar draws at the scale the edit left.
void TestOutlineRederive::checkChart(VLDocument &doc, int step)
{
    // The edited chart is copied first, because the full pass draws into the same document.
    // Afterwards the document holds the full pass's values, and the next edit starts from those.
    const Chart edited = chartOf(doc);
    doc.taskCollection->updateRange();
    doc.taskCollection->updateTotalWidth();
    doc.taskCollection->updateTaskPoint();
    const Chart full = chartOf(doc);
    QVERIFY2(edited.rangeStart == full.rangeStart && edited.rangeEnd == full.rangeEnd
                 && edited.totalWidth == full.totalWidth,
             qPrintable(QStringLiteral("step %1, range").arg(step)));
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *task = doc.taskInfoList.at(pos);
        // QPointF compares with a small tolerance, the widths exactly.
        QVERIFY2(edited.begin.at(pos) == full.begin.at(pos) && edited.end.at(pos) == full.end.at(pos)
                     && edited.width.at(pos) == full.width.at(pos),
                 qPrintable(where(step, QStringLiteral("bar (%1, %2) against (%3, %4)")
                                            .arg(edited.begin.at(pos).x()).arg(edited.begin.at(pos).y())
                                            .arg(full.begin.at(pos).x()).arg(full.begin.at(pos).y()), task)));
        QVERIFY2(edited.progress.at(pos) == full.progress.at(pos),
                 qPrintable(where(step, QStringLiteral("progress width"), task)));
    }
}

void TestOutlineRederive::rowEditsDrawWhatFullPassDraws_data()
{
    QTest::addColumn<quint32>("sequence");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<bool>("autoZoom");
    QTest::newRow("sequence 3, 200 tasks, zoom follows") << quint32(3) << 200 << true;
    QTest::newRow("sequence 11, 90 tasks, fixed zoom") << quint32(11) << 90 << false;
    QTest::newRow("sequence 42, 400 tasks, zoom follows") << quint32(42) << 400 << true;
}

void TestOutlineRederive::rowEditsDrawWhatFullPassDraws()
{
    QFETCH(quint32, sequence);
    QFETCH(int, tasks);
    QFETCH(bool, autoZoom);
    QRandomGenerator rng(sequence);
    VLDocument doc;
    doc.fixedNowSecs = TestSupport::localSecs(2024, 1, 1);
    PlanGenerator::build(doc, tasks);
    // Set before the first drawing, so the scale is already chosen under the rule the row is
    // testing.
    doc.autoZoom = autoZoom;
    doc.taskCollection->updateRageAndTaskPoint();
    varyRows(doc, rng);
    // Counts the steps that can be taken back. This test has no redo, so a number is enough and no
    // states are kept.
    int undoable = 0;
    for (int step = 1; step <= 80; ++step) {
        // 0 to 2 insert, 3 inserts a subtask, 4 to 6 remove and 7 undoes. With ten tasks or fewer
        // a removal becomes an insert, and so does an undo with nothing to take back.
        const int choice = int(rng.bounded(8));
        if (choice == 7 && undoable > 0) {
            doc.actionManager.undo(1);
            doc.taskCollection->updateRageAndTaskPoint();
            --undoable;
            continue;
        }
        // With 50 rows the draw below gives 0 to 51. A removal can get a row past the end as well.
        const int rows = doc.rowColumnData->rowCount();
        // Rows past the end too: an insert there appends.
        const int row = int(rng.bounded(rows + 2));
        const bool remove = choice >= 4 && choice < 7 && doc.taskInfoList.size() > 10;
        ActionManager::preUndoAction(&doc, remove ? UndoDelete : UndoInsert, TaskAction::ScopeTaskList);
        ActionManager::backAllTaskData();
        if (remove)
            doc.removeTaskByRow(row);
        else if (choice == 3)
            doc.insertSubTaskByRow(row);
        else
            doc.insertTaskByRow(row);
        // Checked before completeOutlineEdit, so that the drawing done by the row edit itself is
        // tested and not what the completion may redraw.
        checkChart(doc, step);
        if (QTest::currentTestFailed())
            return;
        doc.completeOutlineEdit(remove ? VLDocument::EditDelete : VLDocument::EditInsert);
        ActionManager::addUndoAction();
        ++undoable;
    }
}

// An insert re-derives the summaries above the new row only while every other summary spans
// its subtasks; one that does not (an import, a direct write) is re-derived as before.
void TestOutlineRederive::insertRederivesStaleSummaryElsewhere()
{
    VLDocument doc;
    doc.fixedNowSecs = TestSupport::localSecs(2024, 1, 1);
    PlanGenerator::build(doc, 100);
    doc.taskCollection->updateRageAndTaskPoint();
    VLTaskInfo *stale = nullptr;
    // Keeps the last summary in list order, so that the stale one lies away from the insert near
    // the top.
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (task->isParent())
            stale = task;
    }
    QVERIFY(stale);
    // The right finish is kept before the summary is pushed three days past it, with no call that
    // would tell the document.
    const unsigned int finish = stale->finish;
    stale->finish += 3 * 86400;
    doc.insertTaskByRow(3);
    // The insert alone has to put the date right; no roll-up and no completeOutlineEdit comes
    // between.
    QCOMPARE(stale->finish, finish);
    checkChart(doc, 1);
}

QTEST_MAIN(TestOutlineRederive)
#include "tst_outlinerederive.moc"
