// The task editor's edits on a small plan: the result in the model, the summary rolled up over
// its subtasks, late dates as a fresh walk gives them, and the recorded step undone.
#include "actionmanager.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "testsupport.h"
#include "undokind.h"
#include "undostep.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// Drives TaskEditor over small plans, each built in a fresh document, and checks the dates, flags
// and undo that result. The main table test builds a Plan per row, opens an undo record, sends the
// row through apply() to an editor call, then compares the tasks, the summary and the undone
// document. Shorter tests cover the name question, typed times and missing input, and the last
// group changes the working calendar under a MilestonePlan. Undo recording goes through static
// ActionManager calls, so backup, edit and closing must keep that order, and cleanup() clears the
// record between rows. The values of Edit fill the table's first column and are switched on by
// both apply() and undoKind().
enum Edit { Rename, Milestone, Start, Finish, Duration, Progress, WorkWeek };

// Midnight is the default, and a finish in the tables is the moment after the last day: one day of
// work on the 5th runs from secs(5) to secs(6).
unsigned int secs(int day, int hour = 0, int minute = 0)
{
    return localSecs(2024, 6, day, hour, minute);
}

// From Monday 3 June 2024: summary S holds S1 (two days) linked to S2 (one day); X stands apart.
struct Plan
{
    std::unique_ptr<VLDocument> doc{new VLDocument};
    // These point at tasks found in doc's taskInfoList, so they are usable only while doc lives.
    VLTaskInfo *s = nullptr;
    VLTaskInfo *s1 = nullptr;
    VLTaskInfo *s2 = nullptr;
    VLTaskInfo *x = nullptr;

    Plan()
    {
        doc->fixedNowSecs = secs(1);
        // S comes first because S1 and S2 are added with its id. S1 takes two days from the 3rd
        // and so ends at secs(5), exactly where S2 starts; S2 ends at secs(6), which makes the
        // three days given to S.
        s = addTask(*doc, QStringLiteral("S"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 3);
        s1 = addTask(*doc, QStringLiteral("S1"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 2, s->id);
        s2 = addTask(*doc, QStringLiteral("S2"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 1, s->id);
        x = addTask(*doc, QStringLiteral("X"), QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 1);
        link(*doc, s1->id, s2->id);
        // The updates come after the link, so the dates they work out already count S2 as
        // following S1. edits() later compares the stored late dates with a fresh walk, so they
        // have to be filled in from the outset.
        doc->taskCollection->updateRageAndTaskPoint();
        doc->updateAllTaskEarlyLate();
    }
    // Gives the first task whose name matches exactly, or nullptr when there is none, so callers
    // check before using it.
    VLTaskInfo *task(const QString &name) const
    {
        for (VLTaskInfo *t : doc->taskInfoList) {
            if (t->name == name)
                return t;
        }
        return nullptr;
    }
};

// Runs one table row and returns what the editor said about a change. The meaning of value depends
// on the edit: seconds for Start and Finish, days for Duration, 0 to 100 for Progress, a weekday
// index for WorkWeek, and nothing for Rename and Milestone. Seconds survive the trip through
// double because it holds every 32-bit whole number exactly.
bool apply(Plan &plan, int edit, VLTaskInfo *task, double value, const QString &text)
{
    TaskEditor editor(plan.doc.get());
    switch (edit) {
    case Rename: return editor.rename(task, text);
    case Milestone: return editor.toggleMilestones({task});
    case Start: return editor.setStart(task, unsigned(value));
    case Finish: return editor.setFinish(task, unsigned(value));
    case Duration: return editor.setDuration(task, value);
    case Progress: return editor.setProgress(task, value);
    case WorkWeek: {
        // value names the day (0 Monday) that stops being a working day.
        const QList<double> durations = editor.workingDurations();
        // The week starts as Monday to Friday, then loses the named day: value 2 clears Wednesday,
        // while value 5 clears a Saturday that is already off and leaves the week as it was.
        QVector<bool> week(7, true);
        week[5] = week[6] = false;
        week[int(value)] = false;
        // An unchanged week comes back as false and nothing is rescheduled, which is what the
        // "Saturday off already" row expects.
        if (!editor.setWorkDays(week))
            return false;
        // The lengths were measured before setWorkDays(), under the old week. Measured afterwards,
        // a task lying across the day just taken off would count as shorter and would not keep its
        // length.
        editor.rescheduleOnCalendar(durations);
        return true;
    }
    default: return false;
    }
}

// Picks the kind under which the step is recorded. Milestone has no case of its own and is
// recorded as UndoModify.
int undoKind(int edit)
{
    switch (edit) {
    case Rename: return UndoRename;
    case Start: return UndoChangeStart;
    case Finish: return UndoChangeFinish;
    case Duration: return UndoChangeDuration;
    case Progress: return UndoChangeProgress;
    case WorkWeek: return UndoOption;
    default: return UndoModify;
    }
}

} // namespace

class tst_TaskEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    // Qt Test calls this after each data row, not just after each function, so no row starts with
    // a step recorded against the previous row's document.
    void cleanup() { ActionManager::clearUndoAction(); }
    void edits_data();
    void edits();
    void nameRule_data();
    void nameRule();
    void typedStartKeepsItsTime_data();
    void typedStartKeepsItsTime();
    void typedSecsOfNothing();
    void milestonesFollowReschedules_data();
    void milestonesFollowReschedules();
};

void tst_TaskEditor::edits_data()
{
    // Each row must stream its values in this column order and with these exact types, which Qt
    // Test checks only at run time. That is why the enum is cast to int and numbers are written as
    // 0.0 or 3.0.
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("task");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<unsigned int>("start");
    QTest::addColumn<unsigned int>("finish");
    QTest::addColumn<bool>("milestone");
    QTest::addColumn<double>("percent");
    QTest::addColumn<unsigned int>("s2Start");
    QTest::addColumn<unsigned int>("summaryStart");
    QTest::addColumn<unsigned int>("summaryFinish");

    const QString s1 = QStringLiteral("S1");
    const QString s2 = QStringLiteral("S2");
    const QString none;
    QTest::newRow("rename") << int(Rename) << s2 << 0.0 << QStringLiteral("Review") << true << secs(5) << secs(6)
                            << false << 0.0 << secs(5) << secs(3) << secs(6);
    QTest::newRow("rename to the same name") << int(Rename) << s2 << 0.0 << s2 << false << secs(5) << secs(6)
                                             << false << 0.0 << secs(5) << secs(3) << secs(6);
    // Switching the flag on leaves the dates alone: S2 is a milestone yet still runs from the 5th
    // to the 6th. Compare the row with no duration, where start and finish meet.
    QTest::newRow("milestone") << int(Milestone) << s2 << 0.0 << none << true << secs(5) << secs(6) << true
                               << 0.0 << secs(5) << secs(3) << secs(6);
    QTest::newRow("milestone of a summary") << int(Milestone) << QStringLiteral("S") << 0.0 << none << false
                                            << secs(3) << secs(6) << false << 0.0 << secs(5) << secs(3) << secs(6);
    // S1 keeps its two days, so starting on the 4th it ends at secs(6). S2 moves there and ends at
    // secs(7), and the summary follows at both ends.
    QTest::newRow("start a day later pushes S2") << int(Start) << s1 << double(secs(4)) << none << true << secs(4)
                                                 << secs(6) << false << 0.0 << secs(6) << secs(4) << secs(7);
    QTest::newRow("start unchanged") << int(Start) << s1 << double(secs(3)) << none << false << secs(3) << secs(5)
                                     << false << 0.0 << secs(5) << secs(3) << secs(6);
    // The 8th is a Saturday, so S1 starts on Monday the 10th and ends at secs(12), and S2 runs
    // from the 12th to the 13th. X also sits on the 10th but has no link, so it stays put.
    QTest::newRow("start on a Saturday goes to Monday")
        << int(Start) << s1 << double(secs(8)) << none << true << secs(10) << secs(12) << false << 0.0 << secs(12)
        << secs(10) << secs(13);
    QTest::newRow("finish a day later pushes S2") << int(Finish) << s1 << double(secs(6)) << none << true
                                                  << secs(3) << secs(6) << false << 0.0 << secs(6) << secs(3)
                                                  << secs(7);
    // A finish on the 2nd lies before the start on the 3rd, so S1 shrinks to one day, ending at
    // secs(4). S2 is not pulled forward into the gap: it stays on the 5th.
    QTest::newRow("finish before the start takes a day") << int(Finish) << s1 << double(secs(2)) << none << true
                                                         << secs(3) << secs(4) << false << 0.0 << secs(5)
                                                         << secs(3) << secs(6);
    QTest::newRow("duration of three days") << int(Duration) << s1 << 3.0 << none << true << secs(3) << secs(6)
                                            << false << 0.0 << secs(6) << secs(3) << secs(7);
    QTest::newRow("duration unchanged") << int(Duration) << s1 << 2.0 << none << false << secs(3) << secs(5)
                                        << false << 0.0 << secs(5) << secs(3) << secs(6);
    // With zero days S2 starts and finishes at secs(5) and becomes a milestone. The summary ends
    // one second later, because a milestone's summaryFinish() lies just past its point.
    QTest::newRow("no duration is a milestone") << int(Duration) << s2 << 0.0 << none << true << secs(5)
                                                << secs(5) << true << 0.0 << secs(5) << secs(3) << secs(5) + 1;
    QTest::newRow("negative duration") << int(Duration) << s2 << -1.0 << none << false << secs(5) << secs(6)
                                       << false << 0.0 << secs(5) << secs(3) << secs(6);
    QTest::newRow("progress half") << int(Progress) << s1 << 50.0 << none << true << secs(3) << secs(5) << false
                                   << 0.5 << secs(5) << secs(3) << secs(6);
    // Input is in percent but stored as a fraction, so 50 becomes 0.5; 150 is capped at 1.0 and
    // still counts as a change. The next row's -5 leaves 0 in place and counts as none.
    QTest::newRow("progress over 100") << int(Progress) << s1 << 150.0 << none << true << secs(3) << secs(5)
                                       << false << 1.0 << secs(5) << secs(3) << secs(6);
    QTest::newRow("progress below 0") << int(Progress) << s1 << -5.0 << none << false << secs(3) << secs(5)
                                      << false << 0.0 << secs(5) << secs(3) << secs(6);
    // The 5th stops being a working day, so S2 moves to the 6th and ends at secs(7). S1 lies on
    // Monday and Tuesday and does not move.
    QTest::newRow("Wednesday off moves S2 to Thursday") << int(WorkWeek) << s2 << 2.0 << none << true << secs(6)
                                                        << secs(7) << false << 0.0 << secs(6) << secs(3)
                                                        << secs(7);
    QTest::newRow("Saturday off already") << int(WorkWeek) << s2 << 5.0 << none << false << secs(5) << secs(6)
                                          << false << 0.0 << secs(5) << secs(3) << secs(6);
}

void tst_TaskEditor::edits()
{
    QFETCH(int, edit);
    QFETCH(QString, task);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(bool, changed);
    QFETCH(unsigned int, start);
    QFETCH(unsigned int, finish);
    QFETCH(bool, milestone);
    QFETCH(double, percent);
    QFETCH(unsigned int, s2Start);
    QFETCH(unsigned int, summaryStart);
    QFETCH(unsigned int, summaryFinish);

    Plan plan;
    VLDocument &doc = *plan.doc;
    VLTaskInfo *edited = plan.task(task);
    // QVERIFY leaves the function on failure, so a misspelt task name in the table ends the row
    // here instead of reaching the editor as a null pointer.
    QVERIFY(edited);
    const QString before = documentState(doc);

    // Recorded as the views record it.
    ActionManager::preUndoAction(&doc, undoKind(edit), TaskAction::ScopeTasks);
    // The copy has to be taken before apply(), since it holds the state that undo returns to. Rows
    // that change nothing are recorded and undone in the same way.
    ActionManager::backAllTaskData();
    QCOMPARE(apply(plan, edit, edited, value, text), changed);
    ActionManager::addUndoAction();

    QCOMPARE(edited->start, start);
    QCOMPARE(edited->finish, finish);
    QCOMPARE(edited->milestone, milestone);
    QCOMPARE(edited->percent, percent);
    if (edit == Rename && changed)
        QCOMPARE(edited->name, text);
    // S2 follows S1 and never starts before it ends; X is left alone.
    QCOMPARE(plan.s2->start, s2Start);
    QVERIFY(plan.s2->start >= plan.s1->finish);
    QCOMPARE(plan.x->start, secs(10));
    // The summary spans its subtasks; its progress comes from theirs.
    QCOMPARE(plan.s->start, summaryStart);
    QCOMPARE(plan.s->finish, summaryFinish);
    // The table's fixed dates are checked first, then the same dates against the subtasks as they
    // now stand, so a wrong table entry and a wrong roll-up show up separately.
    QCOMPARE(plan.s->start, qMin(plan.s1->start, plan.s2->start));
    QCOMPARE(plan.s->finish, qMax(plan.s1->summaryFinish(), plan.s2->summaryFinish()));
    // No row gives S2 any progress, so S is above zero exactly when S1 is. S2's empty share can
    // only lower the figure: S1 at 0.5 leaves S somewhere above 0 and at most 0.5.
    QCOMPARE(plan.s->percent > 0, plan.s1->percent > 0);
    QVERIFY(plan.s->percent <= plan.s1->percent);
    // Late dates as a walk from each task on its own gives them.
    const unsigned int projectFinish = doc.getMaxFinishSecs();
    for (VLTaskInfo *t : qAsConst(doc.taskInfoList)) {
        const unsigned int lateStart = t->lateStart;
        const unsigned int lateFinish = t->lateFinish;
        const bool critical = t->criticalPath;
        // The walk writes its results into the same task, which is why the stored values are
        // copied first. A late date left stale by the edit would differ from the one worked out
        // here.
        t->updateEarlyLate(&doc, projectFinish);
        QCOMPARE(t->lateStart, lateStart);
        QCOMPARE(t->lateFinish, lateFinish);
        QCOMPARE(t->criticalPath, critical);
    }
    // Undo gives the plan back.
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
}

void tst_TaskEditor::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asks");
    QTest::newRow("another task's name") << QStringLiteral("S1") << true;
    // This matches X only if the surrounding spaces are dropped before comparing. The "s1" row
    // shows that case does count, so it is free to use beside S1.
    QTest::newRow("with spaces around") << QStringLiteral("  X ") << true;
    QTest::newRow("a new name") << QStringLiteral("Review") << false;
    QTest::newRow("another case") << QStringLiteral("s1") << false;
}

void tst_TaskEditor::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, asks);
    Plan plan;
    // Only the question is tested: the name is passed on its own, and no task is renamed.
    QCOMPARE(TaskEditor(plan.doc.get()).nameNeedsConfirmation(name), asks);
}

void tst_TaskEditor::typedStartKeepsItsTime_data()
{
    QTest::addColumn<QDateTime>("typed");
    QTest::addColumn<int>("s2Day");
    // S1 keeps two working days, so from Tuesday 13:07 it reaches Thursday the 6th at 13:07, and
    // S2 starts that day. From Monday 16:59 it reaches Wednesday the 5th.
    QTest::newRow("Tuesday 13:07") << QDateTime(QDate(2024, 6, 4), QTime(13, 7)) << 6;
    QTest::newRow("Tuesday 08:01") << QDateTime(QDate(2024, 6, 4), QTime(8, 1)) << 6;
    QTest::newRow("Monday 16:59") << QDateTime(QDate(2024, 6, 3), QTime(16, 59)) << 5;
}

// On the day scale the typed minute is the one the model keeps; S1 keeps its two days and
// S2 starts after it.
void tst_TaskEditor::typedStartKeepsItsTime()
{
    QFETCH(QDateTime, typed);
    QFETCH(int, s2Day);
    Plan plan;
    // The case depends on the day scale, so a different default unit should fail here and not
    // further down in the dates.
    QCOMPARE(plan.doc->getMinorUnit(), int(UnitDay));
    // Read before the edit, to be compared with the length after it.
    const double days = VLTaskInfo::getDurValueByTaskInfo(plan.doc.get(), plan.s1);
    const unsigned int stored = TaskEditor::typedSecs(plan.doc.get(), typed);
    // Zero is the answer for input that cannot be converted, as typedSecsOfNothing() shows, so it
    // must be ruled out before it is used as a date.
    QVERIFY(stored != 0);
    QVERIFY(TaskEditor(plan.doc.get()).setStart(plan.s1, stored));
    QCOMPARE(plan.s1->start, stored);
    // The stored seconds are turned back into a shown time and compared with the typed one, so the
    // round trip has to keep the minute.
    QCOMPARE(VLTaskInfo::showDateTime(plan.doc.get(), plan.s1->start, true), typed);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(plan.doc.get(), plan.s1), days);
    QVERIFY(plan.s2->start >= plan.s1->finish);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(plan.s2->start).date(), QDate(2024, 6, s2Day));
    // Keeping the typed minute must not leave the collection in its exact-time mode.
    QVERIFY(!plan.doc->taskCollection->keepsExactTime());
}

// Missing input is answered with 0 or false: an invalid date, no document, an editor without a
// document, and an id that no task has. The last check makes sure the refused calls left S1 where
// it was.
void tst_TaskEditor::typedSecsOfNothing()
{
    Plan plan;
    QCOMPARE(TaskEditor::typedSecs(plan.doc.get(), QDateTime()), 0u);
    QCOMPARE(TaskEditor::typedSecs(nullptr, QDateTime(QDate(2024, 6, 4), QTime(9, 0))), 0u);
    TaskEditor none(nullptr);
    QVERIFY(!none.setStart(plan.s1, secs(4)));
    QVERIFY(!none.setDate(plan.s1->id, secs(4), TaskEditor::StartDate));
    QVERIFY(!TaskEditor(plan.doc.get()).setDate(999, secs(4), TaskEditor::StartDate));
    QCOMPARE(plan.s1->start, secs(3));
}

namespace {
// A: Thursday 6 June 2024 08:00 for 1.5 days, to Friday 12:00, then milestone M1. In summary S,
// B: Friday for 2 days, to Monday 17:00, then milestone M2 and C of one day after it.
struct MilestonePlan
{
    std::unique_ptr<VLDocument> doc{new VLDocument};
    VLTaskInfo *a = nullptr;
    VLTaskInfo *m1 = nullptr;
    VLTaskInfo *s = nullptr;
    VLTaskInfo *b = nullptr;
    VLTaskInfo *m2 = nullptr;
    VLTaskInfo *c = nullptr;

    MilestonePlan()
    {
        VLDocument &d = *doc;
        a = addTask(d, QStringLiteral("A"), QDateTime(QDate(2024, 6, 6), QTime(0, 0)), 1);
        // addTask() gave A one whole day; its finish is replaced by the point 1.5 working days
        // after the start, all of Thursday plus Friday morning. The milestone is then placed on
        // that finish, so this must come first.
        a->finish = VLTaskInfo::backwardsDateTime(&d, a->start, 1.5, UnitDay);
        m1 = addTask(d, QStringLiteral("M1"), QDateTime(QDate(2024, 6, 6), QTime(0, 0)), 0);
        m1->start = m1->finish = a->finish;
        s = addTask(d, QStringLiteral("S"), QDateTime(QDate(2024, 6, 7), QTime(0, 0)), 1);
        b = addTask(d, QStringLiteral("B"), QDateTime(QDate(2024, 6, 7), QTime(0, 0)), 1, s->id);
        // Two working days from Friday pass over the weekend and end on Monday.
        b->finish = VLTaskInfo::backwardsDateTime(&d, b->start, 2, UnitDay);
        m2 = addTask(d, QStringLiteral("M2"), QDateTime(QDate(2024, 6, 7), QTime(0, 0)), 0, s->id);
        // B finishes at the end of a day, so its milestone is put at milestoneSpot() of that
        // finish, whereas M1 takes A's midday finish as it is.
        m2->start = m2->finish = VLTaskInfo::milestoneSpot(b->finish);
        c = addTask(d, QStringLiteral("C"), QDateTime(QDate(2024, 6, 11), QTime(0, 0)), 1);
        link(d, a->id, m1->id);
        link(d, b->id, m2->id);
        link(d, m2->id, c->id);
        s->initFont();
        // Several dates were set by hand after addTask(), so each length is worked out again from
        // the final start and finish.
        for (VLTaskInfo *task : {a, m1, s, b, m2, c})
            task->durationSecs = VLTaskInfo::getDurationSecs(&d, task->start, task->finish, UnitDay);
        // S was added as a single day but has to end on M2 by the first check, so these updates
        // run only once all dates, links and lengths are in place.
        d.taskCollection->updateOptionTaskTime();
        d.taskCollection->updateRageAndTaskPoint();
    }
};

// Writes name, start and finish in raw seconds for every task in list order. Comparing two such
// strings shows whether anything moved, or whether undo restored each date to the second.
QString taskDates(const VLDocument &doc)
{
    QStringList dates;
    for (const VLTaskInfo *task : doc.taskInfoList)
        dates << QStringLiteral("%1 %2-%3").arg(task->name).arg(task->start).arg(task->finish);
    return dates.join(QLatin1Char(' '));
}

// Gives the finish as weekday and time, such as "Fri 12:00". The date is left out, so finishes
// exactly a week apart would read the same.
QString shownFinish(VLDocument *doc, const VLTaskInfo *task)
{
    return VLTaskInfo::showFinishDateTime(doc, task->start, task->finish).toString(QStringLiteral("ddd hh:mm"));
}

// Each milestone on its predecessor's finish with no length, the summary ending on it and the
// task after it starting at the next working moment.
QString milestoneProblem(MilestonePlan &plan)
{
    VLDocument *doc = plan.doc.get();
    const QList<QPair<VLTaskInfo *, VLTaskInfo *>> pairs{{plan.a, plan.m1}, {plan.b, plan.m2}};
    for (const auto &pair : pairs) {
        VLTaskInfo *m = pair.second;
        // The signed 64-bit difference in the message lets a finish before its start print as a
        // negative length instead of wrapping round.
        if (m->finish != m->start)
            return QStringLiteral("%1 is %2 s long").arg(m->name).arg(qint64(m->finish) - qint64(m->start));
        // Shown times are compared, not seconds, because milestoneSpot() may place a milestone at
        // a different second from the finish it stands for.
        if (shownFinish(doc, m) != shownFinish(doc, pair.first))
            return QStringLiteral("%1 at %2, %3 finishes %4").arg(m->name, shownFinish(doc, m), pair.first->name, shownFinish(doc, pair.first));
    }
    if (shownFinish(doc, plan.s) != shownFinish(doc, plan.m2))
        return QStringLiteral("S finishes %1, M2 at %2").arg(shownFinish(doc, plan.s), shownFinish(doc, plan.m2));
    if (plan.c->start < plan.m2->linkFinish())
        return QStringLiteral("C starts before M2");
    return QString();
}
} // namespace

void tst_TaskEditor::milestonesFollowReschedules_data()
{
    QTest::addColumn<int>("change");
    // The numbers select the branches in the test: 0 adds Saturday to the week, 1 removes Friday,
    // and 2 leaves the week alone and adds one working Saturday as a calendar exception.
    QTest::newRow("Saturday on") << 0;
    QTest::newRow("Friday off") << 1;
    QTest::newRow("a Saturday made working") << 2;
}

// Working Hours > OK: each milestone stays on its predecessor's finish (12:00 and 17:00), with
// no length, before the change, after it and after undoing it.
void tst_TaskEditor::milestonesFollowReschedules()
{
    QFETCH(int, change);
    MilestonePlan plan;
    VLDocument *doc = plan.doc.get();
    QCOMPARE(shownFinish(doc, plan.m1), QStringLiteral("Fri 12:00"));
    QCOMPARE(shownFinish(doc, plan.m2), QStringLiteral("Mon 17:00"));
    QCOMPARE(milestoneProblem(plan), QString());
    const QString before = taskDates(*doc);
    {
        // The step lives in its own block, so it is committed and gone before the checks and the
        // undo below.
        UndoStep step(doc, UndoOption, TaskAction::ScopeTasks);
        ActionManager::backAllTaskData();
        TaskEditor editor(doc);
        // Measured before either the week or the calendar list changes, so each task keeps the
        // length it had under the old calendar.
        const QList<double> durations = editor.workingDurations();
        QVector<bool> week{true, true, true, true, true, false, false};
        if (change == 0)
            week[5] = true;
        if (change == 1)
            week[4] = false;
        if (change == 2) {
            auto *saturday = new VLCalendar;
            saturday->startDate = saturday->finishDate = QDate(2024, 6, 8);
            saturday->isException = true;
            saturday->isWork = true;
            // Times are seconds from midnight: 8:00 to 12:00, then 13:00 to 17:00. The second span
            // is what lets B finish at "Sat 17:00" below.
            saturday->dayTimeList.append(new VLDayTime(28800, 43200));
            saturday->dayTimeList.append(new VLDayTime(46800, 61200));
            doc->calendarList.append(saturday);
            // The list was changed directly, so the document is told of it before the tasks are
            // rescheduled.
            doc->calendarsChanged();
        }
        // The result is deliberately not a condition here: with change 2 the week is still Monday
        // to Friday, and the tasks must be rescheduled all the same for the added Saturday.
        editor.setWorkDays(week);
        editor.rescheduleOnCalendar(durations);
        step.commit();
    }
    QCOMPARE(milestoneProblem(plan), QString());
    // Without this, a reschedule that moved nothing would pass, since the plan already met every
    // milestone rule beforehand.
    QVERIFY(taskDates(*doc) != before);
    // With Saturday working, B's two days are Friday and Saturday, so M2 moves from Monday to
    // Saturday 17:00. With Friday off that finish is out of reach, so it is not asked for.
    if (change != 1)
        QCOMPARE(shownFinish(doc, plan.m2), QStringLiteral("Sat 17:00"));
    doc->actionManager.undo(1);
    // Dates are compared to the second first. The next check reads the plan's task pointers again,
    // so it relies on undo keeping the same task objects.
    QCOMPARE(taskDates(*doc), before);
    QCOMPARE(milestoneProblem(plan), QString());
}

// Supplies main() and runs the private slots. The moc file is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(tst_TaskEditor)
#include "tst_taskeditor.moc"
