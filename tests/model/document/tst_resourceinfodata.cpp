/*
 * Tests the resource sheet of a document: the defaults of its entries, their XML form, the lookups
 * by name and id, and the way a changed entry reaches the tasks that use it. Each test makes its
 * own objects, so none depends on another's sheet; what they share is the library setup done once
 * at the start. The later tests also add tasks and assign resources by name. There the entry is
 * edited first and a separate call then carries the change into the assignments and costs, so the
 * order of these steps matters.
 */
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QtTest>

using namespace TestSupport;

// Qt Test runs the private slots in the order they are declared, with initTestCase() before the
// first. A slot ending in _data is no test of its own: it fills the table for the slot of the same
// name, which then runs once per row.
class tst_ResourceInfoData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newEntryDefaults();
    void typeNames();
    void xmlRoundTrip();
    void xmlReadingAppendsAndKeepsDefaults();
    void lookups();
    void maxID();
    void costUnits_data();
    void costUnits();
    void uniqueNames();
    void deleteByName();
    void typeChangeReachesAssignments();
    void rateChangeRecomputesCost();
    void totals();

private:
    static ResourceInfo *addEntry(ResourceInfoData &sheet, const QString &name, int id, int type = 0,
                                  double rate = 0);
};

void tst_ResourceInfoData::initTestCase()
{
    initLibrary();
}

// Puts the entry straight into the list, so no id is allotted and no name is checked: the caller
// picks both and can build sheets with gaps or odd ids. The returned pointer is the one in the
// list, so later edits through it change the sheet.
ResourceInfo *tst_ResourceInfoData::addEntry(ResourceInfoData &sheet, const QString &name, int id, int type,
                                             double rate)
{
    auto *info = new ResourceInfo;
    info->name = name;
    info->id = id;
    info->type = type;
    info->cost = rate;
    sheet.resourceInfoList.append(info);
    return info;
}

void tst_ResourceInfoData::newEntryDefaults()
{
    const ResourceInfo info;
    QCOMPARE(info.id, 0);
    QCOMPARE(info.type, 0);
    QCOMPARE(info.maxUnits, 1.0);
    QCOMPARE(info.cost, 0.0);
    QCOMPARE(info.costUnit, 1);
    // Ties the default unit to its text: index 1 stands for a rate per hour, so a new entry's cost
    // is read as an hourly rate.
    QCOMPARE(ResourceInfoData::getCostUintText(info.costUnit), QStringLiteral("/h"));
    QCOMPARE(info.overtimeUnit, 1);
    QCOMPARE(info.overtimeCost + info.costPer + info.totalCost + info.totalWork + info.totalUnits, 0.0);
    QVERIFY(info.name.isEmpty() && info.group.isEmpty() && info.email.isEmpty() && info.notes.isEmpty());
    QCOMPARE(info.firstStart + info.lastFinish, 0u);
}

void tst_ResourceInfoData::typeNames()
{
    VLDocument doc;
    const ResourceInfoData &sheet = *doc.resourceInfoData;
    QCOMPARE(sheet.typeList, QStringList({"Work", "Material", "Cost", "Equipment", "Company"}));
    QCOMPARE(sheet.getTypeTextByIndex(1), QStringLiteral("Material"));
    // There are five types, 0 to 4, so 5 is the first index past the end and gives an empty text.
    // The search by text is case-sensitive: "work" is not found although "Work" is type 0.
    QCOMPARE(sheet.getTypeTextByIndex(5), QString());
    QCOMPARE(sheet.getTypeIndex(QStringLiteral("Company")), 4);
    QCOMPARE(sheet.getTypeIndex(QStringLiteral("work")), -1);
    // Without a document the sheet has no type names at all, so code using a detached sheet cannot
    // turn a type into text.
    const ResourceInfoData detached(nullptr);
    QVERIFY(detached.typeList.isEmpty());
}

void tst_ResourceInfoData::xmlRoundTrip()
{
    VLDocument doc;
    // The values differ from the defaults, so a field lost on the way shows up. The name holds
    // markup characters and the notes a line break, both of which must survive being written as
    // text and parsed again.
    ResourceInfo *info = addEntry(*doc.resourceInfoData, "Anna & <Co>", 3, 1, 12.5);
    info->maxUnits = 0.75;
    info->costUnit = 4;
    // A third has no short decimal form. QCOMPARE allows doubles a relative difference of about
    // 1e-12, so a number written with just six digits, 0.333333, would fail here.
    info->overtimeCost = 1.0 / 3.0;
    info->overtimeUnit = 2;
    info->costPer = 99.25;
    info->group = "Build";
    info->email = "anna@example.org";
    info->notes = "line 1\nline 2";
    info->totalCost = 500; // caches are not stored
    // A null entry in the list must be skipped by save(): the count below is 1, not 2.
    doc.resourceInfoData->resourceInfoList.append(nullptr);

    QDomDocument xml;
    QDomElement root = xml.createElement("Document");
    xml.appendChild(root);
    doc.resourceInfoData->save(root);
    const QDomElement element = root.firstChildElement("ResourceInfo");
    QCOMPARE(element.childNodes().count(), 1);

    VLDocument other;
    other.resourceInfoData->parse(QDomDocument().documentElement()); // null element: nothing
    QVERIFY(other.resourceInfoData->resourceInfoList.isEmpty());
    QDomDocument reread;
    // Goes through real text instead of handing the element over, so that escaping and number
    // formatting are tested as well.
    QVERIFY(reread.setContent(xml.toString()));
    other.resourceInfoData->parse(reread.documentElement().firstChildElement("ResourceInfo"));
    QCOMPARE(other.resourceInfoData->resourceInfoList.size(), 1);
    const ResourceInfo *back = other.resourceInfoData->getResourceInfoAt(0);
    QCOMPARE(back->name, info->name);
    QCOMPARE(back->id, 3);
    QCOMPARE(back->type, 1);
    QCOMPARE(back->maxUnits, 0.75);
    QCOMPARE(back->cost, 12.5);
    QCOMPARE(back->costUnit, 4);
    QCOMPARE(back->overtimeCost, 1.0 / 3.0);
    QCOMPARE(back->overtimeUnit, 2);
    QCOMPARE(back->costPer, 99.25);
    QCOMPARE(back->group, info->group);
    QCOMPARE(back->email, info->email);
    QCOMPARE(back->notes, info->notes);
    QCOMPARE(back->totalCost, 0.0);

    // An empty sheet still writes its element.
    QDomElement emptyRoot = xml.createElement("Document");
    other.resourceInfoData->clearResourceInfoData();
    other.resourceInfoData->save(emptyRoot);
    QVERIFY(!emptyRoot.firstChildElement("ResourceInfo").isNull());
}

void tst_ResourceInfoData::xmlReadingAppendsAndKeepsDefaults()
{
    QDomDocument xml;
    // The first entry has damaged numbers, the second lacks most attributes. The two cases differ:
    // Unit='nan' turns maxUnits into 0, while a missing Unit leaves the default of 1.
    QVERIFY(xml.setContent(QStringLiteral(
        "<ResourceInfo><Column ID='2' Name='A' Cost='abc' Unit='nan'/><Other Name='B' CostUnit=''/></ResourceInfo>")));
    VLDocument doc;
    addEntry(*doc.resourceInfoData, "Old", 1);
    doc.resourceInfoData->parse(xml.documentElement());
    // An element without children adds nothing, so the list ends with the old entry and the two
    // read above: 3.
    doc.resourceInfoData->parse(QDomDocument().createElement("ResourceInfo"));
    const QVector<ResourceInfo *> &list = doc.resourceInfoData->resourceInfoList;
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0)->name, QStringLiteral("Old"));
    QCOMPARE(list.at(1)->cost, 0.0);      // not a number
    QCOMPARE(list.at(1)->maxUnits, 0.0);  // a damaged value never becomes NaN
    QCOMPARE(list.at(2)->name, QStringLiteral("B")); // any tag counts
    QCOMPARE(list.at(2)->costUnit, 1);    // empty attribute keeps the default
    QCOMPARE(list.at(2)->maxUnits, 1.0);
}

void tst_ResourceInfoData::lookups()
{
    VLDocument doc;
    ResourceInfoData &sheet = *doc.resourceInfoData;
    sheet.resourceInfoList.append(nullptr);
    ResourceInfo *anna = addEntry(sheet, "Anna", 4);
    // The lookup trims the name it is given, but isHaveSameResourceName() compares it as it
    // stands, so the same padded text is found by one and not by the other. Both run past the null
    // entry at position 0.
    QCOMPARE(sheet.getResourceInfoByName("  Anna "), anna);
    QVERIFY(!sheet.isHaveSameResourceName("  Anna "));
    QVERIFY(sheet.isHaveSameResourceName("Anna"));
    QVERIFY(!sheet.getResourceInfoByName("anna"));
    QCOMPARE(sheet.getResourceInfoByID(4), anna);
    QVERIFY(!sheet.getResourceInfoByID(5));
    // The list holds two entries, the null one and Anna, so 2 is the first position out of range.
    QVERIFY(!sheet.getResourceInfoAt(2));
    QVERIFY(!sheet.getResourceInfoAt(-1));
}

// maxID() gives the next id to use, not the highest one present: with 3 and 7 in the sheet it
// returns 8. It never falls below 1 in these cases, be the sheet empty or its one id negative.
void tst_ResourceInfoData::maxID()
{
    VLDocument doc;
    ResourceInfoData &sheet = *doc.resourceInfoData;
    QCOMPARE(sheet.maxID(), 1);
    addEntry(sheet, "A", -2);
    QCOMPARE(sheet.maxID(), 1);
    addEntry(sheet, "B", 3);
    addEntry(sheet, "C", 7);
    QCOMPARE(sheet.maxID(), 8);
}

void tst_ResourceInfoData::costUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // The unit must match the whole text behind the slash. "/m" and "/min" begin alike but are
    // units 4 and 0, and "/mon" is neither, so a search for "/m" somewhere in the text would give
    // wrong results.
    QTest::newRow("month") << "40/m" << 4;
    QTest::newRow("minute") << "40/min" << 0;
    QTest::newRow("hour") << "$40.00/h" << 1;
    QTest::newRow("day") << "/d" << 2;
    QTest::newRow("week") << "8/w" << 3;
    QTest::newRow("mon") << "40/mon" << -1;
    QTest::newRow("upper case") << "40/M" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_ResourceInfoData::costUnits()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(ResourceInfoData::getCostUnitIndex(text), index);
    if (index >= 0)
        QVERIFY(text.endsWith(ResourceInfoData::getCostUintText(index)));
    QCOMPARE(ResourceInfoData::getCostUintText(5), QString());
    QCOMPARE(ResourceInfoData::getCostUintText(-1), QString());
}

void tst_ResourceInfoData::uniqueNames()
{
    VLDocument doc;
    ResourceInfoData &sheet = *doc.resourceInfoData;
    addEntry(sheet, "R", 3);
    addEntry(sheet, "R5", 1);
    // R is taken, and so is R5. The next number goes behind the name already extended, which gives
    // R56 and not R6, although R6 is free.
    QCOMPARE(sheet.differentSuffixResourceName("R"), QStringLiteral("R56"));
    // A name not in use comes back untouched, outer spaces included.
    QCOMPARE(sheet.differentSuffixResourceName(" New "), QStringLiteral(" New "));
}

void tst_ResourceInfoData::deleteByName()
{
    VLDocument doc;
    ResourceInfoData &sheet = *doc.resourceInfoData;
    addEntry(sheet, "A", 1);
    addEntry(sheet, "B", 2);
    // An empty name must delete nothing; the padded one is trimmed and removes A.
    sheet.deleteResourceByName(QString());
    sheet.deleteResourceByName(" A ");
    QCOMPARE(sheet.resourceInfoList.size(), 1);
    QCOMPARE(sheet.getResourceInfoAt(0)->name, QStringLiteral("B"));
}

void tst_ResourceInfoData::typeChangeReachesAssignments()
{
    VLDocument doc;
    ResourceInfo *info = addEntry(*doc.resourceInfoData, "Crane", 1, 0, 10);
    info->overtimeCost = 15;
    VLTaskInfo *task = addTask(doc, "Lift", QDateTime(QDate(2024, 6, 3), QTime()), 2);
    task->addOrDelResourceByName(&doc, "Crane", true);
    Resource *r = task->getResourceByName("Crane");
    QVERIFY(r);
    // Units other than 1 make sure that they enter both the cost and the work computed below.
    r->units = 1.5;
    QCOMPARE(r->overtimeCost, 15.0);

    // The new type is set in the entry first; the call then copies it to the assignments of that
    // name. As material the assignment loses its work time and overtime rate, and it costs 10 ×
    // 1.5 = 15.
    info->type = 1;
    info->changeAllTaskSameNameResource(&doc, ResourceInfo::ChangeType);
    QCOMPARE(r->type, 1);
    QCOMPARE(r->workSecs, 0u);
    QCOMPARE(r->overtimeCost, 0.0);
    QCOMPARE(task->cost, 10 * 1.5); // material: rate × units

    info->type = 0;
    info->changeAllTaskSameNameResource(&doc, ResourceInfo::ChangeType);
    // Work seconds count full days of 86400 seconds, not working hours: 2 × 86400 × 1.5 = 259200.
    QCOMPARE(r->workSecs, unsigned(2 * 86400 * 1.5));
    info->changeAllTaskSameNameResource(nullptr, ResourceInfo::ChangeType);
}

void tst_ResourceInfoData::rateChangeRecomputesCost()
{
    VLDocument doc;
    ResourceInfo *info = addEntry(*doc.resourceInfoData, "Anna", 1, 0, 40);
    VLTaskInfo *phase = addTask(doc, "Phase", QDateTime(QDate(2024, 6, 3), QTime()), 2);
    VLTaskInfo *task = addTask(doc, "Build", QDateTime(QDate(2024, 6, 3), QTime()), 2, phase->id);
    task->addOrDelResourceByName(&doc, "Anna", true);
    // Two days of 8 hours at 40 an hour: 16 × 40 = 640.
    QCOMPARE(task->cost, 640.0);

    info->cost = 50;
    info->overtimeCost = 70;
    // One call per changed field, as the flag names the field to carry over. The cost becomes 16 ×
    // 50 = 800; the overtime rate of 70 reaches the assignment but does not enter this sum. The
    // summary above the task must follow in cost and remaining cost.
    info->changeAllTaskSameNameResource(&doc, ResourceInfo::ChangeCost);
    info->changeAllTaskSameNameResource(&doc, ResourceInfo::ChangeOvertimeCost);
    QCOMPARE(task->getResourceByName("Anna")->overtimeCost, 70.0);
    QCOMPARE(task->cost, 800.0);
    QCOMPARE(phase->cost, 800.0);
    QCOMPARE(task->remainingCost, 800.0);
    QCOMPARE(phase->remainingCost, 800.0);
}

void tst_ResourceInfoData::totals()
{
    VLDocument doc;
    ResourceInfo *anna = addEntry(*doc.resourceInfoData, "Anna", 1, 0, 10);
    ResourceInfo *sand = addEntry(*doc.resourceInfoData, "Sand", 2, 1, 5);
    ResourceInfo *idle = addEntry(*doc.resourceInfoData, "Idle", 3);
    const QDateTime monday(QDate(2024, 6, 3), QTime());
    VLTaskInfo *a = addTask(doc, "A", monday, 2);
    VLTaskInfo *b = addTask(doc, "B", monday.addDays(2), 1);
    a->addOrDelResourceByName(&doc, "Anna", true);
    b->addOrDelResourceByName(&doc, "Anna", true);
    b->addOrDelResourceByName(&doc, "Sand", true);
    // Half of A's two days is done, so Anna's actual work is 8 of her 24 hours, and 80 of the 240
    // are spent. B has no progress and adds nothing to either.
    a->percent = 0.5;

    doc.resourceInfoData->udpateWorkAndCost(&doc);
    QCOMPARE(anna->totalWork, 24.0);          // 3 days of 8 hours
    QCOMPARE(anna->totalCost, 240.0);
    QCOMPARE(anna->actualWork, 8.0);
    QCOMPARE(anna->actualCost, 80.0);
    // Units add up over the assignments, one each on A and B.
    QCOMPARE(anna->totalUnits, 2.0);
    QCOMPARE(sand->totalWork, 1.0);           // units for other types
    QCOMPARE(sand->totalCost, 5.0);
    QCOMPARE(sand->totalUnits, 1.0);

    doc.resourceInfoData->updateWorkStarAndFinishWork(&doc);
    // The span runs from the earliest start to the latest finish over both tasks. An entry without
    // assignments keeps 0 for both ends.
    QCOMPARE(anna->firstStart, a->start);
    QCOMPARE(anna->lastFinish, b->finish);
    QCOMPARE(idle->firstStart + idle->lastFinish, 0u);
    QCOMPARE(idle->totalWork, 0.0);
}

QTEST_MAIN(tst_ResourceInfoData)
#include "tst_resourceinfodata.moc"
