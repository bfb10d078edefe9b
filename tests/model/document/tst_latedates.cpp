#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QtTest>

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
    void nothingWithoutDocumentOrTasks();

private:
    // A(2 d) -> B(3 d) -> C(1 d) from Monday 3 June 2024, C ending Tuesday 11 June 00:00 (day scale),
    // and a 3-day side task S ending two working days before.
    struct Plan { VLTaskInfo *a, *b, *c, *s; };
    static Plan buildPlan(VLDocument &doc);
    static QDateTime day(int d) { return QDateTime(QDate(2024, 6, d), QTime()); }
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

QTEST_MAIN(tst_LateDates)
#include "tst_latedates.moc"
