#include "plangenerator.h"
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace TestSupport;

// Late dates, slack texts and the critical flag with the default working week (Mon-Fri, 8 h).
class tst_LateDates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chainIsCritical();
    void sideTaskHasSlack();
    void startedTaskHasNoEarlySlack();
    void longerBranchWins();
    void danglingSuccessor();
    void chainTotals();
    void minuteSlack();
    void zoomRewritesSlackUnit();
    void linkLoopFromFileEnds();
    void diamondLatticeIsLinear();
    void walkMatchesPathTotals_data();
    void walkMatchesPathTotals();
    void deepChainWalks();
    void walksOfDifferentPlansInTurn();
    void nothingWithoutDocumentOrTasks();
    void repeatedPassFollowsChange_data();
    void repeatedPassFollowsChange();
    void repeatedPassAfterReopen();
    void lateFinishNeverOnDayOff();

private:
    // A(2 d) -> B(3 d) -> C(1 d) from Monday 3 June 2024, C ending Tuesday 11 June 00:00 (day scale),
    // and a 3-day side task S ending two working days before.
    struct Plan { VLTaskInfo *a, *b, *c, *s; };
    static Plan buildPlan(VLDocument &doc);
    static QDateTime day(int d) { return QDateTime(QDate(2024, 6, d), QTime()); }

    // The plan with a second chain D(1 d) -> E(2 d), a begun task F and a day off, slack in
    // hours, for the repeated passes.
    struct WidePlan { Plan p; VLTaskInfo *d, *e, *f; };
    static WidePlan buildWidePlan(VLDocument &doc);
    static void change(VLDocument &doc, const WidePlan &w, int which);
    struct Results { unsigned int lateStart, lateFinish; QString earlySlack, lateSlack; bool critical; };
    static QVector<Results> results(const VLDocument &doc);
    static QString difference(const QVector<Results> &a, const QVector<Results> &b);

    // Tasks 1..n of the given working days from Monday 3 June, linked as "1>2 2>3" (an id past
    // the last task names none).
    static void buildGraph(VLDocument &doc, const QVector<int> &days, const QString &links);
    // Every total of every path after the task, a path ending where the task it comes to has no
    // successor left to follow (none, ids that name no task, or tasks already on the path).
    static void pathTotals(VLDocument &doc, const QVector<int> &days, QVector<unsigned int> &path,
                           double sum, QList<double> &totals);
};

void tst_LateDates::initTestCase()
{
    initLibrary();
}

tst_LateDates::Plan tst_LateDates::buildPlan(VLDocument &doc)
{
    Plan p;
    p.a = addTask(doc, "A", day(3), 2);
    p.b = addTask(doc, "B", day(5), 3);
    p.c = addTask(doc, "C", day(10), 1);
    p.s = addTask(doc, "S", day(4), 3);
    link(doc, p.a->id, p.b->id);
    link(doc, p.b->id, p.c->id);
    return p;
}

void tst_LateDates::chainIsCritical()
{
    VLDocument doc;
    const Plan p = buildPlan(doc);
    doc.updateAllTaskEarlyLate();
    for (VLTaskInfo *t : {p.a, p.b, p.c}) {
        QVERIFY2(t->criticalPath, qPrintable(t->name));
        QCOMPARE(t->lateSlack, QStringLiteral("0 d"));
        QCOMPARE(t->earlySlack, QStringLiteral("0 d"));
        QCOMPARE(t->lateStart, t->start);
        // A finish at the end of Friday and Monday 00:00 are the same working instant.
        QCOMPARE(doc.getDurationValue(qMin(t->finish, t->lateFinish), qMax(t->finish, t->lateFinish), UnitDay, false),
                 0.0);
    }
    QCOMPARE(p.a->lateFinish, p.a->finish);
    // A's late finish lies 4 working days before the project finish, its late start 6.
    QCOMPARE(doc.getDurationValue(p.a->lateFinish, p.c->finish, UnitDay, false), 4.0);
    QCOMPARE(doc.getDurationValue(p.a->lateStart, p.c->finish, UnitDay, false), 6.0);
}

void tst_LateDates::sideTaskHasSlack()
{
    VLDocument doc;
    const Plan p = buildPlan(doc);
    doc.updateAllTaskEarlyLate();
    QCOMPARE(p.s->lateSlack, QStringLiteral("2 d"));
    QCOMPARE(p.s->earlySlack, QStringLiteral("2 d"));
    QVERIFY(!p.s->criticalPath);
    QCOMPARE(p.s->lateFinish, p.c->finish);
    QCOMPARE(doc.getDurationValue(p.s->lateStart, p.s->lateFinish, UnitDay, true), 3.0);
}

void tst_LateDates::startedTaskHasNoEarlySlack()
{
    VLDocument doc;
    const Plan p = buildPlan(doc);
    p.s->percent = 0.3;
    doc.updateAllTaskEarlyLate();
    QCOMPARE(p.s->earlySlack, QStringLiteral("0 d"));
    QCOMPARE(p.s->lateSlack, QStringLiteral("2 d"));
}

void tst_LateDates::longerBranchWins()
{
    VLDocument doc;
    VLTaskInfo *root = addTask(doc, "Root", day(3), 1);
    VLTaskInfo *shortBranch = addTask(doc, "Short", day(4), 3);
    VLTaskInfo *longBranch = addTask(doc, "Long", day(4), 7); // 5 working days
    link(doc, root->id, shortBranch->id);
    link(doc, root->id, longBranch->id);
    doc.updateAllTaskEarlyLate();
    QVERIFY(root->criticalPath);
    QVERIFY(longBranch->criticalPath);
    QCOMPARE(shortBranch->lateSlack, QStringLiteral("2 d"));
    QCOMPARE(root->lateFinish, root->finish);
}

void tst_LateDates::danglingSuccessor()
{
    VLDocument doc;
    VLTaskInfo *a = addTask(doc, "A", day(3), 1);
    addTask(doc, "End", day(3), 3);
    a->dependIds.append(999);
    doc.updateAllTaskEarlyLate();
    QCOMPARE(a->lateFinish, doc.getMaxFinishSecs());
    QCOMPARE(a->lateSlack, QStringLiteral("2 d"));
}

void tst_LateDates::chainTotals()
{
    VLDocument doc;
    const Plan p = buildPlan(doc);
    QList<double> sums;
    double sum = 0;
    p.a->recurDependTaskMaxDurValue(&doc, p.a, sum, sums);
    QCOMPARE(sums, QList<double>({4.0}));
    sum = 1;
    p.a->recurDependTaskMaxDurValue(&doc, p.c, sum, sums);
    QCOMPARE(sums, QList<double>({4.0, 1.0}));
    p.a->recurDependTaskMaxDurValue(nullptr, p.a, sum, sums);
    QCOMPARE(sums.size(), 2);
}

void tst_LateDates::minuteSlack()
{
    VLDocument doc;
    doc.majorUnit = UnitHour; // minor unit: minute
    const Plan p = buildPlan(doc);
    doc.updateAllTaskEarlyLate();
    QCOMPARE(p.s->lateSlack, QStringLiteral("960 min"));
    QCOMPARE(p.c->lateSlack, QStringLiteral("0 min"));
    QVERIFY(p.c->criticalPath);
}

void tst_LateDates::zoomRewritesSlackUnit()
{
    VLDocument doc;
    doc.majorUnit = UnitDay; // minor unit: hour
    const Plan p = buildPlan(doc);
    doc.updateAllTaskEarlyLate();
    QCOMPARE(p.s->lateSlack, QStringLiteral("16 h"));
    const unsigned int lateFinish = p.s->lateFinish;

    doc.majorUnit = UnitWeek; // minor unit: day
    doc.updateSlackAndUnit(UnitHour);
    QCOMPARE(p.s->lateSlack, QStringLiteral("2 d"));
    QCOMPARE(p.s->lateFinish, lateFinish);

    doc.majorUnit = UnitMonth; // minor unit: week; both day or coarser: texts stay
    p.s->lateSlack = QStringLiteral("kept");
    doc.updateSlackAndUnit(UnitDay);
    QCOMPARE(p.s->lateSlack, QStringLiteral("kept"));
}

void tst_LateDates::linkLoopFromFileEnds()
{
    VLDocument doc;
    VLTaskInfo *a = addTask(doc, "A", day(3), 1);
    VLTaskInfo *b = addTask(doc, "B", day(4), 1);
    VLTaskInfo *c = addTask(doc, "C", day(5), 1);
    link(doc, a->id, b->id);
    link(doc, b->id, c->id);
    link(doc, c->id, a->id); // loop, as a damaged file can hold
    link(doc, b->id, b->id);
    doc.updateAllTaskEarlyLate();
    for (VLTaskInfo *t : {a, b, c})
        QVERIFY(!t->lateSlack.isEmpty());
    QList<double> sums;
    double sum = 0;
    a->recurDependTaskMaxDurValue(&doc, a, sum, sums);
    QCOMPARE(sums.size(), 1);
}

void tst_LateDates::diamondLatticeIsLinear()
{
    // 40 layers of two tasks, each linked to both of the next layer: 2^40 paths, so a walk
    // that visits every path never ends (bench_latedates times the walk).
    VLDocument doc;
    QList<VLTaskInfo *> previous;
    for (int layer = 0; layer < 40; ++layer) {
        QList<VLTaskInfo *> current{addTask(doc, "L", day(3), 1), addTask(doc, "R", day(3), 1)};
        for (VLTaskInfo *from : qAsConst(previous)) {
            for (VLTaskInfo *to : qAsConst(current))
                link(doc, from->id, to->id);
        }
        previous = current;
    }
    QList<double> sums;
    double sum = 0;
    VLTaskInfo *first = doc.taskInfoList.first();
    first->recurDependTaskMaxDurValue(&doc, first, sum, sums);
    QCOMPARE(sums, QList<double>({39.0}));
}

void tst_LateDates::buildGraph(VLDocument &doc, const QVector<int> &days, const QString &links)
{
    for (int d : days)
        addTask(doc, "T", day(3), d);
    for (const QString &pair : links.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = pair.split(QLatin1Char('>'));
        VLTaskInfo *from = doc.getTaskInfoByID(ends.at(0).toUInt());
        const unsigned int to = ends.at(1).toUInt();
        if (doc.getTaskInfoByID(to))
            link(doc, from->id, to);
        else
            from->dependIds.append(to);
    }
}

void tst_LateDates::pathTotals(VLDocument &doc, const QVector<int> &days, QVector<unsigned int> &path,
                               double sum, QList<double> &totals)
{
    bool followed = false;
    for (unsigned int id : doc.getTaskInfoByID(path.last())->dependIds) {
        if (!doc.getTaskInfoByID(id) || path.contains(id))
            continue;
        followed = true;
        path.append(id);
        pathTotals(doc, days, path, sum + days.at(int(id) - 1), totals);
        path.removeLast();
    }
    if (!followed)
        totals.append(sum);
}

void tst_LateDates::walkMatchesPathTotals_data()
{
    QTest::addColumn<QVector<int>>("days");
    QTest::addColumn<QString>("links");
    QTest::addColumn<unsigned int>("from");
    QTest::addColumn<double>("longest"); // -1: nothing appended
    QTest::newRow("chain") << QVector<int>{2, 3, 1} << "1>2 2>3" << 1u << 4.0;
    QTest::newRow("chain from its middle") << QVector<int>{2, 3, 1} << "1>2 2>3" << 2u << 1.0;
    QTest::newRow("no successors") << QVector<int>{2, 3} << "1>2" << 2u << 0.0;
    QTest::newRow("fork") << QVector<int>{1, 3, 4} << "1>2 1>3" << 1u << 4.0;
    QTest::newRow("fork, longer branch first") << QVector<int>{1, 4, 3} << "1>2 1>3" << 1u << 4.0;
    QTest::newRow("join") << QVector<int>{1, 2, 3, 1} << "1>3 2>3 3>4" << 2u << 4.0;
    QTest::newRow("diamond") << QVector<int>{1, 2, 4, 1} << "1>2 1>3 2>4 3>4" << 1u << 5.0;
    QTest::newRow("shortcut past a chain") << QVector<int>{1, 1, 1, 3} << "1>4 1>2 2>3 3>4" << 1u << 5.0;
    QTest::newRow("two diamonds") << QVector<int>{1, 1, 2, 1, 3, 1, 1}
                                  << "1>2 1>3 2>4 3>4 4>5 4>6 5>7 6>7" << 1u << 7.0;
    QTest::newRow("only a missing successor") << QVector<int>{1} << "1>99" << 1u << -1.0;
    QTest::newRow("missing successor beside a real one") << QVector<int>{1, 2} << "1>99 1>2" << 1u << 2.0;
    QTest::newRow("successor whose links all dangle") << QVector<int>{1, 2} << "1>2 2>98 2>99" << 1u << 2.0;
    QTest::newRow("loop back to the start") << QVector<int>{1, 1, 1} << "1>2 2>3 3>1" << 1u << 2.0;
    QTest::newRow("task its own successor") << QVector<int>{1, 2} << "1>2 2>2" << 1u << 2.0;
    QTest::newRow("only its own successor") << QVector<int>{3} << "1>1" << 1u << 0.0;
    QTest::newRow("loop in the middle") << QVector<int>{1, 1, 1, 2} << "1>2 2>3 3>2 3>4" << 1u << 4.0;
    QTest::newRow("loop between two branches") << QVector<int>{1, 2, 3} << "1>2 1>3 2>3 3>2" << 1u << 5.0;
}

// The walk appends the caller's sum plus the longest of the totals a walk over every path
// gives, which is all the late dates take from the list.
void tst_LateDates::walkMatchesPathTotals()
{
    QFETCH(QVector<int>, days);
    QFETCH(QString, links);
    QFETCH(unsigned int, from);
    QFETCH(double, longest);
    VLDocument doc;
    buildGraph(doc, days, links);
    VLTaskInfo *task = doc.getTaskInfoByID(from);

    QList<double> paths;
    QVector<unsigned int> path{from};
    bool anyTask = task->dependIds.isEmpty();
    for (unsigned int id : qAsConst(task->dependIds))
        anyTask = anyTask || doc.getTaskInfoByID(id);
    if (anyTask)
        pathTotals(doc, days, path, 0.0, paths);
    const double pathsLongest = paths.isEmpty() ? -1.0 : *std::max_element(paths.cbegin(), paths.cend());
    QCOMPARE(pathsLongest, longest);

    const double sum = 0.5;
    double given = sum;
    QList<double> sums{-7.0}; // what the caller had is kept
    task->recurDependTaskMaxDurValue(&doc, task, given, sums);
    QCOMPARE(given, sum);
    QList<double> expected{-7.0};
    if (longest >= 0)
        expected.append(sum + longest);
    QCOMPARE(sums, expected);
}

void tst_LateDates::deepChainWalks()
{
    // A chain far deeper than a walk by recursion could go.
    const int count = 100000;
    VLDocument doc;
    const unsigned int start = unsigned(day(3).toSecsSinceEpoch());
    for (int i = 0; i < count; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->start = start;
        task->finish = start + 86400;
        task->durationSecs = 86400;
        if (i + 1 < count)
            task->dependIds.append(unsigned(i + 2));
        doc.taskInfoList.append(task);
    }
    QList<double> sums;
    double sum = 0;
    VLTaskInfo *first = doc.taskInfoList.first();
    first->recurDependTaskMaxDurValue(&doc, first, sum, sums);
    QCOMPARE(sums, QList<double>({double(count - 1)}));
}

// A walk over a large plan, then one over a small plan, then the large one changed: nothing of
// one walk shows in the next.
void tst_LateDates::walksOfDifferentPlansInTurn()
{
    VLDocument large;
    buildGraph(large, QVector<int>(3000, 1), QString());
    for (unsigned int id = 1; id < 3000; ++id)
        link(large, id, id + 1);
    VLDocument small;
    buildGraph(small, {1, 2, 4, 1}, QStringLiteral("1>2 1>3 2>4 3>4"));
    VLTaskInfo *largeFirst = large.taskInfoList.first();
    VLTaskInfo *smallFirst = small.taskInfoList.first();
    QList<double> sums;
    double sum = 0;
    largeFirst->recurDependTaskMaxDurValue(&large, largeFirst, sum, sums);
    smallFirst->recurDependTaskMaxDurValue(&small, smallFirst, sum, sums);
    VLTaskInfo *middle = large.taskInfoList.at(1500);
    middle->dependIds.clear(); // the chain now ends at task 1501
    largeFirst->recurDependTaskMaxDurValue(&large, largeFirst, sum, sums);
    smallFirst->recurDependTaskMaxDurValue(&small, small.taskInfoList.last(), sum, sums);
    QCOMPARE(sums, QList<double>({2999.0, 5.0, 1500.0, 0.0}));
}

void tst_LateDates::nothingWithoutDocumentOrTasks()
{
    VLDocument doc;
    doc.updateAllTaskEarlyLate();
    doc.updateSlackAndUnit(UnitHour);
    VLTaskInfo task;
    task.updateEarlyLate(nullptr, 100);
    QVERIFY(task.lateSlack.isEmpty());
    QCOMPARE(task.lateFinish, 0u);
}

tst_LateDates::WidePlan tst_LateDates::buildWidePlan(VLDocument &doc)
{
    WidePlan w;
    doc.majorUnit = UnitDay; // slack in hours, where the working hours show
    w.p = buildPlan(doc);
    w.d = addTask(doc, "D", day(4), 1);
    w.e = addTask(doc, "E", day(5), 2);
    w.f = addTask(doc, "F", day(3), 4);
    w.f->percent = 0.25;
    link(doc, w.d->id, w.e->id);
    // An exception the plan starts with: Thursday 6 June is off.
    auto *off = new VLCalendar;
    off->isException = true;
    off->isWork = false;
    off->startDate = off->finishDate = QDate(2024, 6, 6);
    doc.calendarList.append(off);
    doc.calendarsChanged();
    return w;
}

// The changes a kept pass could miss, numbered for the data rows.
void tst_LateDates::change(VLDocument &doc, const WidePlan &w, int which)
{
    switch (which) {
    case 0: doc.workDays[5] = true; break; // Saturday
    case 1: doc.dayTimeList.at(1)->finishSecs = 18 * 3600; break;
    case 2: {
        auto *off = new VLCalendar;
        off->isException = true;
        off->isWork = false;
        off->startDate = off->finishDate = QDate(2024, 6, 7);
        doc.calendarList.append(off);
        doc.calendarsChanged();
        break;
    }
    case 3: // the same number of exceptions, one of them moved
        doc.calendarList.first()->startDate = doc.calendarList.first()->finishDate = QDate(2024, 6, 5);
        doc.calendarsChanged();
        break;
    case 4: doc.majorUnit = UnitWeek; break; // slack in days
    case 5: link(doc, w.p.s->id, w.p.c->id); break;
    case 6:
        w.p.b->removeDependIDByID(w.p.c->id);
        w.p.c->removeDependOnIDByID(w.p.b->id);
        break;
    case 7: // past the project finish
        w.e->start += 7 * 86400;
        w.e->finish += 7 * 86400;
        break;
    case 8: w.p.c->finish -= 86400; break;
    case 9: w.p.a->percent = 0.5; w.f->percent = 0; break;
    case 10: // results written over, as an undo puts old ones back
        w.p.b->lateSlack = QStringLiteral("9 d");
        w.p.b->lateStart = 0;
        w.p.s->criticalPath = true;
        break;
    case 11: doc.taskInfoList.move(0, 4); break;
    case 12: w.e->id = w.p.b->id; break; // two tasks with one id, as a damaged file can hold
    case 13: // a loop through the side task: where the walk cuts it shows in the chain
        link(doc, w.p.c->id, w.p.s->id);
        link(doc, w.p.s->id, w.p.a->id);
        break;
    case 14: {
        const int row = doc.taskInfoList.indexOf(w.p.b);
        delete doc.taskInfoList.takeAt(row); // A's successor id now names no task
        break;
    }
    default: // a task renumbered: its predecessor's link no longer reaches it
        w.e->id += 100;
        break;
    }
}

QVector<tst_LateDates::Results> tst_LateDates::results(const VLDocument &doc)
{
    QVector<Results> out;
    for (const VLTaskInfo *t : doc.taskInfoList)
        out.append({t->lateStart, t->lateFinish, t->earlySlack, t->lateSlack, t->criticalPath});
    return out;
}

QString tst_LateDates::difference(const QVector<Results> &a, const QVector<Results> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 rows against %2").arg(a.size()).arg(b.size());
    for (int row = 0; row < a.size(); ++row) {
        const Results &x = a.at(row);
        const Results &y = b.at(row);
        if (x.lateStart != y.lateStart || x.lateFinish != y.lateFinish || x.earlySlack != y.earlySlack
            || x.lateSlack != y.lateSlack || x.critical != y.critical) {
            return QStringLiteral("row %1: %2 %3 %4 %5 %6 against %7 %8 %9 %10 %11")
                .arg(row).arg(x.lateStart).arg(x.lateFinish).arg(x.earlySlack, x.lateSlack).arg(x.critical)
                .arg(y.lateStart).arg(y.lateFinish).arg(y.earlySlack, y.lateSlack).arg(y.critical);
        }
    }
    return QString();
}

void tst_LateDates::repeatedPassFollowsChange_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("then"); // a second change after a pass, -1 for none
    QTest::addColumn<bool>("walkOrder"); // the results depend on the order of the list
    QTest::newRow("working day added") << 0 << -1 << false;
    QTest::newRow("working hours changed") << 1 << -1 << false;
    QTest::newRow("exception added") << 2 << -1 << false;
    QTest::newRow("exception moved") << 3 << -1 << false;
    QTest::newRow("slack unit from the timescale") << 4 << -1 << false;
    QTest::newRow("link added") << 5 << -1 << false;
    QTest::newRow("link removed") << 6 << -1 << false;
    QTest::newRow("task moved past the project finish") << 7 << -1 << false;
    QTest::newRow("successor shortened") << 8 << -1 << false;
    QTest::newRow("progress") << 9 << -1 << false;
    QTest::newRow("results written over") << 10 << -1 << false;
    QTest::newRow("row moved") << 11 << -1 << false;
    QTest::newRow("repeated id") << 12 << -1 << true;
    QTest::newRow("loop of links") << 13 << -1 << true;
    QTest::newRow("task removed") << 14 << -1 << false;
    QTest::newRow("task renumbered") << 15 << -1 << false;
    // A successor above its task: the rows are put in order, and a later pass keeps it.
    QTest::newRow("row moved, then successor shortened") << 11 << 8 << false;
    QTest::newRow("loop of links, then successor shortened") << 13 << 8 << true;
    QTest::newRow("repeated id, then progress") << 12 << 9 << true;
}

// A pass after a change gives what a first pass over the changed plan gives, and what the
// walk from each task alone gives.
void tst_LateDates::repeatedPassFollowsChange()
{
    QFETCH(int, which);
    QFETCH(int, then);
    QFETCH(bool, walkOrder);
    VLDocument kept;
    const WidePlan k = buildWidePlan(kept);
    kept.updateAllTaskEarlyLate();
    const QVector<Results> before = results(kept);
    change(kept, k, which);
    kept.updateAllTaskEarlyLate();
    if (which != 10)
        QVERIFY2(!difference(before, results(kept)).isEmpty(), "the change must show");
    else
        QCOMPARE(difference(before, results(kept)), QString());
    kept.updateAllTaskEarlyLate();
    if (then >= 0) {
        const QVector<Results> between = results(kept);
        change(kept, k, then);
        kept.updateAllTaskEarlyLate();
        QVERIFY2(!difference(between, results(kept)).isEmpty(), "the second change must show");
    }

    VLDocument first;
    const WidePlan f = buildWidePlan(first);
    change(first, f, which);
    if (then >= 0)
        change(first, f, then);
    first.updateAllTaskEarlyLate();
    QCOMPARE(difference(results(kept), results(first)), QString());
    if (walkOrder)
        return;
    const unsigned int projectFinish = first.getMaxFinishSecs();
    for (VLTaskInfo *t : qAsConst(first.taskInfoList))
        t->updateEarlyLate(&first, projectFinish);
    QCOMPARE(difference(results(kept), results(first)), QString());
}

// A file opened into a document that has had passes: its tasks' results are checked, not trusted.
void tst_LateDates::repeatedPassAfterReopen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.vlpx"));
    VLDocument doc;
    const WidePlan w = buildWidePlan(doc);
    doc.updateAllTaskEarlyLate();
    const QVector<Results> saved = results(doc);
    QVERIFY2(doc.save(path), qPrintable(doc.errorString()));
    change(doc, w, 7);
    change(doc, w, 4);
    doc.updateAllTaskEarlyLate();
    QVERIFY(!difference(saved, results(doc)).isEmpty());
    QVERIFY2(doc.loadFromFile(path), qPrintable(doc.errorString()));
    doc.updateAllTaskEarlyLate();
    QCOMPARE(difference(saved, results(doc)), QString());
    // The file's results written over before the pass are rewritten by it.
    for (VLTaskInfo *t : qAsConst(doc.taskInfoList))
        t->lateSlack = QStringLiteral("stale");
    doc.updateAllTaskEarlyLate();
    QCOMPARE(difference(saved, results(doc)), QString());
}

QTEST_MAIN(tst_LateDates)
// A late finish at the start of a day is shown on the working day before it, as a finish is.
void tst_LateDates::lateFinishNeverOnDayOff()
{
    VLDocument doc;
    PlanGenerator::build(doc, 300);
    doc.updateAllTaskEarlyLate();
    int onDayOff = 0;
    QString first;
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        const QDateTime shown = VLTaskInfo::showFinishDateTime(&doc, task->lateStart, task->lateFinish);
        if (VLTaskInfo::isWorkday(&doc, shown) == 0) {
            if (first.isEmpty())
                first = task->name + QLatin1Char(' ') + shown.toString(Qt::ISODate);
            ++onDayOff;
        }
    }
    QVERIFY2(onDayOff == 0, qPrintable(QStringLiteral("%1 late finishes on a day off, first %2").arg(onDayOff).arg(first)));
}

#include "tst_latedates.moc"
