/*
 * Checks how resources are assigned to tasks and how cost, work, names, percent and baseline
 * values reach the summary tasks above. Each test builds a new document, links tasks by parent id
 * and changes a leaf. Some methods then carry the change up through the parents, while the
 * basisSub ones derive a summary anew from its children; the tests cover both ways and expect them
 * to agree. Many values are set directly on the tasks, so the matching update call has to follow
 * before a result is read.
 */
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "testsupport.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

// Assignments of resources to tasks and the roll-ups of summary tasks.
class tst_Assignments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resourceXml();
    void cost_data();
    void cost();
    void noWorkingHoursGivesFiniteCost();
    void addAndRemoveMatchNames();
    void assignToLeafClearsParentAndRollsUp();
    void removingLastAssignment();
    void summaryNames_data();
    void summaryNames();
    void outdentTakesNamesOut();
    void percentRollUp();
    void onlyMilestonesGiveZero();
    void remainingCost_data();
    void remainingCost();
    void baselineCost_data();
    void baselineCost();
    void baselineDates();
    void damagedOutlineEndsWalks();
    void fullRederivation();

private:
    // Midnight at the start of a Monday, as an invalid time becomes 00:00. Up to five calendar
    // days from here are all working days, so the durations in most tests can be read as working
    // days.
    static QDateTime monday() { return QDateTime(QDate(2024, 6, 3), QTime()); }
    static ResourceInfo *addEntry(VLDocument &doc, const QString &name, int type, double rate, int costUnit = 1,
                                  double costPer = 0);
};

void tst_Assignments::initTestCase()
{
    initLibrary();
}

ResourceInfo *tst_Assignments::addEntry(VLDocument &doc, const QString &name, int type, double rate, int costUnit,
                                        double costPer)
{
    auto *info = new ResourceInfo;
    info->name = name;
    // The id is taken before the entry joins the list. The first entry of a new document gets 1,
    // which addAndRemoveMatchNames relies on.
    info->id = doc.resourceInfoData->maxID();
    info->type = type;
    info->cost = rate;
    info->costUnit = costUnit;
    info->costPer = costPer;
    doc.resourceInfoData->resourceInfoList.append(info);
    return info;
}

void tst_Assignments::resourceXml()
{
    QDomDocument xml;
    QDomElement list = xml.createElement("ResourceList");
    Resource a;
    a.name = "Anna";
    a.units = 0.5;
    // Larger than a signed 32-bit number can hold, so reading it back as a signed int would fail.
    a.workSecs = 4000000000u;
    a.id = -3;
    a.type = 2;
    a.cost = 0.1;
    a.costUnit = 4;
    a.overtimeCost = 7.25;
    a.overtimeUnit = 0;
    // So small that saving it with a fixed number of decimals would turn it into 0.
    a.costPer = 1e-9;
    Resource b;
    b.name = "Bob";
    a.save(list);
    b.save(list);
    QCOMPARE(list.childNodes().count(), 2);

    QList<Resource> back;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        Resource r;
        r.parse(e);
        back.append(r);
    }
    QCOMPARE(back.at(0).name, a.name);
    QCOMPARE(back.at(0).units, a.units);
    QCOMPARE(back.at(0).workSecs, a.workSecs);
    QCOMPARE(back.at(0).id, a.id);
    QCOMPARE(back.at(0).type, a.type);
    QCOMPARE(back.at(0).cost, a.cost);
    QCOMPARE(back.at(0).costUnit, a.costUnit);
    QCOMPARE(back.at(0).overtimeCost, a.overtimeCost);
    QCOMPARE(back.at(0).overtimeUnit, a.overtimeUnit);
    QCOMPARE(back.at(0).costPer, a.costPer);
    QCOMPARE(back.at(1).name, QStringLiteral("Bob"));

    QDomElement sparse = xml.createElement("Resource");
    sparse.setAttribute("Name", "C");
    // Qt reads "inf" as a valid double, so parse has to reject it itself; the cost becomes 0.
    // Attributes that are absent give the defaults, 1 for both units and costUnit.
    sparse.setAttribute("Cost", "inf");
    Resource c;
    c.parse(sparse);
    QCOMPARE(c.units, 1.0);
    QCOMPARE(c.costUnit, 1);
    QCOMPARE(c.cost, 0.0);
}

void tst_Assignments::cost_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("costUnit");
    QTest::addColumn<double>("costPer");
    QTest::addColumn<double>("units");
    QTest::addColumn<double>("days");
    QTest::addColumn<unsigned>("durationUnit");
    QTest::addColumn<double>("cost");
    // Two days of 8 hours at 40 an hour give 640.
    QTest::newRow("40/h, 2 days") << 0 << 40.0 << 1 << 0.0 << 1.0 << 2.0 << unsigned(UnitDay) << 640.0;
    // Units multiply both parts: 640 * 2 for the work and 10 * 2 per use, 1300 together.
    QTest::newRow("units 2, per use 10") << 0 << 40.0 << 1 << 10.0 << 2.0 << 2.0 << unsigned(UnitDay) << 1300.0;
    // For material, the rate is multiplied by the units and the per-use cost is added once: 5 * 3
    // + 2 = 17. The nine days play no part.
    QTest::newRow("material") << 1 << 5.0 << 1 << 2.0 << 3.0 << 9.0 << unsigned(UnitDay) << 17.0;
    // 44 days come to two months of 22 working days each.
    QTest::newRow("per month, 44 days") << 0 << 2200.0 << 4 << 0.0 << 1.0 << 44.0 << unsigned(UnitDay) << 4400.0;
    QTest::newRow("per day, unit hour") << 0 << 100.0 << 2 << 0.0 << 1.0 << 2.0 << unsigned(UnitHour) << 200.0;
    // One working day has 8 * 60 = 480 minutes, whatever unit the duration is shown in.
    QTest::newRow("per minute, unit week") << 0 << 1.0 << 0 << 0.0 << 1.0 << 1.0 << unsigned(UnitWeek) << 480.0;
    // An unknown cost unit makes the work free, so only the per-use cost is left.
    QTest::newRow("unknown cost unit") << 0 << 40.0 << 9 << 5.0 << 1.0 << 2.0 << unsigned(UnitDay) << 5.0;
}

void tst_Assignments::cost()
{
    QFETCH(int, type);
    QFETCH(double, rate);
    QFETCH(int, costUnit);
    QFETCH(double, costPer);
    QFETCH(double, units);
    QFETCH(double, days);
    QFETCH(unsigned, durationUnit);
    QFETCH(double, cost);
    VLDocument doc;
    addEntry(doc, "R", type, rate, costUnit, costPer);
    // Calendar days of a 5-day week so that `days` working days fit.
    const double calendarDays = std::floor(days / 5) * 7 + std::fmod(days, 5);
    VLTaskInfo *task = addTask(doc, "T", monday(), calendarDays);
    task->durationUnits = durationUnit;
    // In hours, a day counts 8 * 3600 seconds; in the other units it counts a full 86400.
    task->durationSecs = durationUnit == UnitHour ? unsigned(days * 8 * 3600) : unsigned(days * 86400);
    task->addOrDelResourceByName(&doc, "R", true);
    Resource *r = task->getResourceByName("R");
    r->units = units;
    // The units were changed directly on the assignment, so its work seconds have to be derived
    // again before the cost is read.
    task->updateResourceWorkSecs(&doc);
    QCOMPARE(task->resourceCost(&doc, r), cost);
    task->updateCostAndWork(&doc);
    QCOMPARE(task->cost, cost);
    // Without a document or a resource the cost is 0, not an error.
    QCOMPARE(task->resourceCost(nullptr, r), 0.0);
    QCOMPARE(task->resourceCost(&doc, nullptr), 0.0);
}

void tst_Assignments::noWorkingHoursGivesFiniteCost()
{
    VLDocument doc;
    // Leaves the working day with no hours. A daily rate on a task measured in hours needs the
    // hours per day, so a plain division by them would give infinity or NaN.
    doc.clearDayTimes();
    addEntry(doc, "R", 0, 100, 2);
    VLTaskInfo *task = addTask(doc, "T", monday(), 2);
    task->durationUnits = UnitHour;
    task->addOrDelResourceByName(&doc, "R", true);
    QVERIFY(std::isfinite(task->cost));
    QCOMPARE(task->cost, 0.0);
}

void tst_Assignments::addAndRemoveMatchNames()
{
    VLDocument doc;
    addEntry(doc, "Anna", 0, 10);
    VLTaskInfo *task = addTask(doc, "T", monday(), 1);
    task->addOrDelResourceByName(&doc, "Anna", true);
    // Names are trimmed before they are compared, so this is the same resource and no second
    // assignment appears. Case does matter: removing "anna" below leaves Anna in place.
    task->addOrDelResourceByName(&doc, "  Anna ", true);
    QCOMPARE(task->resourceList.size(), 1);
    QVERIFY(task->isActiveTaskResource(" Anna"));
    task->addOrDelResourceByName(&doc, "anna", false);
    QCOMPARE(task->resourceList.size(), 1);
    QVERIFY(!task->getResourceByName(QString()));
    // A name the sheet lacks is still assigned, with the defaults.
    task->addOrDelResourceByName(&doc, "Ghost", true);
    QCOMPARE(task->getResourceByName("Ghost")->cost, 0.0);
    // The default work is that of the one-day task, 86400 seconds.
    QCOMPARE(task->getResourceByName("Ghost")->workSecs, 86400u);
    QCOMPARE(task->resourceNames, QStringLiteral("Anna; Ghost"));
    QCOMPARE(task->getResourceByName("Anna")->id, 1);
}

void tst_Assignments::assignToLeafClearsParentAndRollsUp()
{
    VLDocument doc;
    addEntry(doc, "Anna", 0, 40);
    VLTaskInfo *top = addTask(doc, "Top", monday(), 2);
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 2, top->id);
    VLTaskInfo *leaf = addTask(doc, "Leaf", monday(), 2, phase->id);
    phase->resourceList.append(new Resource); // left over from before it became a summary

    leaf->addOrDelResourceByName(&doc, "Anna", true);
    // Assigning to the leaf clears the direct assignments of its parent, which would otherwise
    // count beside those of the leaf.
    QVERIFY(!phase->isHaveResource());
    QCOMPARE(leaf->cost, 640.0);
    QCOMPARE(leaf->work, 2.0);   // in the leaf's unit (days)
    for (VLTaskInfo *summary : {phase, top}) {
        QCOMPARE(summary->cost, 640.0);
        // The same two days in hours, 2 * 8 = 16. Summaries need one common unit because their
        // children may use different ones.
        QCOMPARE(summary->work, 16.0); // summaries count hours
        QCOMPARE(summary->resourceNames, QStringLiteral("Anna"));
    }
    QVERIFY(top->isSubHaveResource(&doc));
    QList<Resource *> all;
    top->allSubTaskResourceList(&doc, all);
    QCOMPARE(all.size(), 1);
    // The list holds the leaf's own Resource pointers, not copies, so a caller must not delete
    // them.
    QCOMPARE(all.first(), leaf->resourceList.first());
}

void tst_Assignments::removingLastAssignment()
{
    VLDocument doc;
    addEntry(doc, "Anna", 0, 40);
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 2);
    VLTaskInfo *leaf = addTask(doc, "Leaf", monday(), 2, phase->id);
    leaf->addOrDelResourceByName(&doc, "Anna", true);
    // Taking the name out has to bring the cost back to 0 on both levels, or the summary would
    // keep the 640 of the removed assignment.
    leaf->addOrDelResourceByName(&doc, "Anna", false);
    QVERIFY(leaf->resourceNames.isEmpty());
    QVERIFY(phase->resourceNames.isEmpty());
    QCOMPARE(leaf->cost, 0.0);
    QCOMPARE(phase->cost, 0.0);
    QCOMPARE(phase->work, 0.0);
    QCOMPARE(phase->remainingCost, 0.0);
    QVERIFY(!phase->isSubHaveResource(&doc));
}

void tst_Assignments::summaryNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("names");
    // A name is left out if it already occurs as part of the text collected so far. The result
    // therefore depends on the order: "Ann" after "Anna" is lost, while "Anna" after "Ann" is
    // added.
    QTest::newRow("contained name dropped") << "Anna" << "Ann" << "Anna";
    QTest::newRow("both kept") << "Ann" << "Anna" << "Ann; Anna";
    QTest::newRow("same name once") << "Bob" << "Bob" << "Bob";
}

void tst_Assignments::summaryNames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, names);
    VLDocument doc;
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 2);
    addTask(doc, "A", monday(), 1, phase->id)->addOrDelResourceByName(&doc, first, true);
    addTask(doc, "B", monday(), 1, phase->id)->addOrDelResourceByName(&doc, second, true);
    QCOMPARE(phase->resourceNames, names);
}

void tst_Assignments::outdentTakesNamesOut()
{
    VLDocument doc;
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 2);
    VLTaskInfo *a = addTask(doc, "A", monday(), 1, phase->id);
    VLTaskInfo *b = addTask(doc, "B", monday(), 1, phase->id);
    a->addOrDelResourceByName(&doc, "Anna", true);
    b->addOrDelResourceByName(&doc, "Bob", true);
    QCOMPARE(phase->resourceNames, QStringLiteral("Anna; Bob"));
    // B is still a child of the phase here. The false argument makes the names be collected
    // without it.
    b->updateParentResources(&doc, false);   // as if B left the phase
    QCOMPARE(phase->resourceNames, QStringLiteral("Anna"));

    phase->resourceNames = QStringLiteral("Anna; Bob; Carl");
    // Called on A, yet Bob goes as well, because the names of its sibling are taken out too. Carl
    // stays, as no task below the phase has that name.
    a->outdentUpateParentResources(&doc);    // takes out every name of the subtree
    QCOMPARE(phase->resourceNames, QStringLiteral("Carl"));

    a->replaceResourceName(&doc, " Anna", "Anne");
    QCOMPARE(a->resourceNames, QStringLiteral("Anne"));
    // The summary's names are collected again from its children. Bob comes back and Carl, whom no
    // child has, disappears.
    QCOMPARE(phase->resourceNames, QStringLiteral("Anne; Bob"));
}

void tst_Assignments::percentRollUp()
{
    VLDocument doc;
    VLTaskInfo *top = addTask(doc, "Top", monday(), 10);
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 10, top->id);
    VLTaskInfo *a = addTask(doc, "A", monday(), 2, phase->id);
    VLTaskInfo *b = addTask(doc, "B", monday(), 8, phase->id); // 6 working days over a weekend
    VLTaskInfo *m = addTask(doc, "M", monday(), 0, phase->id);
    a->percent = 1.0;
    b->percent = 0.0;
    m->percent = 1.0;
    a->updateParentPercent(&doc);
    // Children weigh by their working days: (2 * 1.0 + 6 * 0.0) / 8 = 0.25. The milestone has no
    // duration and so no weight, although it is done.
    QCOMPARE(phase->percent, 0.25);
    QCOMPARE(top->percent, 0.25);

    // A child in hours weighs by its own unit: 16 hours against 2 days.
    b->durationUnits = UnitHour;
    // Two calendar days in seconds, which are 16 working hours.
    b->finish = b->start + 2 * 86400;
    b->percent = 0.5;
    phase->updateParentPercent(&doc);
    QCOMPARE(phase->percent, (2 * 1.0 + 16 * 0.5) / 18);
}

void tst_Assignments::onlyMilestonesGiveZero()
{
    VLDocument doc;
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 1);
    addTask(doc, "M", monday(), 0, phase->id)->percent = 1.0;
    // A value other than 0, so the test sees that the update really writes the result. The
    // durations add up to 0 here, and the percent has to become 0 without a division by that sum.
    phase->percent = 0.7;
    phase->updateParentPercent(&doc);
    QCOMPARE(phase->percent, 0.0);
}

void tst_Assignments::remainingCost_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("remaining");
    // The per-use cost, 100 * 2 = 200, counts as spent once the task has begun: (1000 - 200) * 0.5
    // = 400 remain. At 0 percent the whole 1000 is still open.
    QTest::newRow("half done") << 0.5 << 400.0;
    QTest::newRow("not begun") << 0.0 << 1000.0;
    QTest::newRow("done") << 1.0 << 0.0;
}

void tst_Assignments::remainingCost()
{
    QFETCH(double, percent);
    QFETCH(double, remaining);
    VLDocument doc;
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 1);
    VLTaskInfo *leaf = addTask(doc, "Leaf", monday(), 1, phase->id);
    auto *r = new Resource;
    r->costPer = 100;
    r->units = 2;
    leaf->resourceList.append(r);
    // The cost is given directly and does not follow from the resource, so the expected values
    // depend only on the percent and the per-use cost.
    leaf->cost = 1000;
    leaf->percent = percent;
    leaf->updateRemainCost(&doc);
    QCOMPARE(leaf->remainingCost, remaining);
    QCOMPARE(phase->remainingCost, remaining);
    phase->remainingCost = -5; // drift repaired by the full re-derivation
    phase->basisSubUpdateCompletCost(&doc);
    QCOMPARE(phase->remainingCost, remaining);
}

void tst_Assignments::baselineCost_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("summary");
    QTest::newRow("one empty") << "100" << "" << "100";
    // Summaries of empty values stay empty and do not become "0".
    QTest::newRow("both empty") << "" << "" << "";
    // Text that is not a number counts as 0 in the sum.
    QTest::newRow("not a number") << "abc" << "50" << "50";
    // The sum is written with six significant digits, so 1234567 becomes 1.23457e+06 and loses its
    // last digit.
    QTest::newRow("seven digits") << "1234567" << "0" << "1.23457e+06";
}

void tst_Assignments::baselineCost()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, summary);
    VLDocument doc;
    VLTaskInfo *top = addTask(doc, "Top", monday(), 1);
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 1, top->id);
    addTask(doc, "A", monday(), 1, phase->id)->baselineCost = first;
    VLTaskInfo *b = addTask(doc, "B", monday(), 1, phase->id);
    b->baselineCost = second;
    b->basisSubUpdateParentStrBaseCost(&doc);
    QCOMPARE(phase->baselineCost, summary);
    QCOMPARE(top->baselineCost, summary);
    // A change of 0 must leave the text above as it is.
    b->updateParentStrBaseCost(&doc, 0);
    QCOMPARE(top->baselineCost, summary);
}

void tst_Assignments::baselineDates()
{
    VLDocument doc;
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 1);
    VLTaskInfo *a = addTask(doc, "A", monday(), 1, phase->id);
    VLTaskInfo *b = addTask(doc, "B", monday(), 1, phase->id);
    a->baseStart = localSecs(2024, 1, 1);
    a->baseFinish = localSecs(2024, 1, 5);
    b->baseStart = localSecs(2024, 1, 3);
    b->baseFinish = localSecs(2024, 1, 9);
    a->updateParentBaselineStartAndFinish(&doc);
    // The summary spans its children: the earliest start, from A, and the latest finish, from B.
    QCOMPARE(phase->baseStart, localSecs(2024, 1, 1));
    QCOMPARE(phase->baseFinish, localSecs(2024, 1, 9));
    addTask(doc, "C", monday(), 1, phase->id);
    phase->basisSubUpdateBaselineStartAndFinish(&doc);
    // C has no baseline, and its start of 0 is the smallest value, so the summary's start becomes
    // 0. The finish takes the largest value and is not affected.
    QCOMPARE(phase->baseStart, 0u);
    QCOMPARE(phase->baseFinish, localSecs(2024, 1, 9));
}

void tst_Assignments::damagedOutlineEndsWalks()
{
    VLDocument doc;
    VLTaskInfo *a = addTask(doc, "A", monday(), 1);
    VLTaskInfo *b = addTask(doc, "B", monday(), 1, a->id);
    // The parent id belongs to no task, so a walk upwards from here must end at once.
    VLTaskInfo *orphan = addTask(doc, "Orphan", monday(), 1, 999);
    // A file where A and B are each other's parent and child.
    a->parentId = b->id;
    b->childIds.append(a->id);
    b->cost = 10;
    b->updateParentCostAndWork(&doc, 5, 0, false);
    // The change of 5 reaches A once. Without a stop for tasks already visited, the walk would go
    // round between A and B without end.
    QCOMPARE(a->cost, 5.0);
    QCOMPARE(b->cost, 10.0); // the walk stops before coming back to B
    // These calls have no result to compare; the test is that they return.
    b->updateParentPercent(&doc);
    a->basisSubUpdateFromSomeColumn(&doc);
    a->updateResourceName(&doc);
    orphan->addOrDelResourceByName(&doc, "Anna", true);
    QCOMPARE(orphan->resourceNames, QStringLiteral("Anna"));
}

void tst_Assignments::fullRederivation()
{
    VLDocument doc;
    addEntry(doc, "Anna", 0, 10);
    VLTaskInfo *phase = addTask(doc, "Phase", monday(), 2);
    VLTaskInfo *a = addTask(doc, "A", monday(), 2, phase->id);
    a->addOrDelResourceByName(&doc, "Anna", true);
    a->baselineCost = "70";
    // Puts wrong values and a leftover resource on the summary, so the results below can only come
    // from deriving it again.
    phase->cost = phase->work = 0;
    phase->resourceNames.clear();
    phase->resourceList.append(new Resource);
    phase->basisSubUpdateFromSomeColumn(&doc);
    // 10 an hour for two days of 8 hours gives 160. Nothing is done yet, so the remaining cost is
    // the same.
    QCOMPARE(phase->cost, 160.0);
    QCOMPARE(phase->work, 16.0);
    QCOMPARE(phase->resourceNames, QStringLiteral("Anna"));
    QCOMPARE(phase->remainingCost, 160.0);
    QCOMPARE(phase->baselineCost, QStringLiteral("70"));
    QVERIFY(!phase->isHaveResource());

    // A stays in the child list, but its share is taken out of the sums. The baseline cost, 70
    // less 70, is then "0" and not empty, unlike a summary whose children have no baseline cost.
    a->updateParentInfoFromSomeColumn(&doc, false, false); // A leaves the phase
    QCOMPARE(phase->cost, 0.0);
    QCOMPARE(phase->work, 0.0);
    QCOMPARE(phase->remainingCost, 0.0);
    QCOMPARE(phase->baselineCost, QStringLiteral("0"));
}

QTEST_MAIN(tst_Assignments)
#include "tst_assignments.moc"
