/*
 * Pins down how a single task record behaves by itself and together with its document, from
 * defaults and copying to id lists, collapsing and the texts in microAttrs. Tests about one record
 * use a bare VLTaskInfo. Those about children or links first build a small document, because such
 * relations are stored as ids that have to be looked up there. Several cases also pass a null
 * document, an unknown id or an index out of range, which must leave the record as it was or give
 * an empty answer. The tests share no state.
 */
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QtTest>

using namespace TestSupport;

class tst_VLTaskInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void newTaskDefaults();
    void copyKeepsFontAndAssignmentSlots();
    void idListOperations();
    void orderedChildInsertion_data();
    void orderedChildInsertion();
    void indexFromPercent_data();
    void indexFromPercent();
    void nestedCollapseAndExpand();
    void collapseSurvivesLoopingChildLists();
    void hyperlinkText();
    void linkTags();
    void microTexts_data();
    void microTexts();
    void initMicroAttrOnAdd();
    void addedTaskIsCreatedAtDocumentClock();
    void createdWithoutClockReadsWallClock();
    void summaryFontIsBold();
};

void tst_VLTaskInfo::newTaskDefaults()
{
    const VLTaskInfo task;
    QCOMPARE(task.level, 1);
    QCOMPARE(task.durationUnits, 4u);
    QVERIFY(task.isFirstCost);
    QVERIFY(task.childIds.isEmpty() && task.dependIds.isEmpty() && task.dependOnIds.isEmpty());
    QCOMPARE(task.microAttrs[VLTaskInfo::MsPriority], QStringLiteral("500"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsDuration], QStringLiteral("PT8H0M0S"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsFreeSlack], QStringLiteral("16800"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsCalendarUID], QStringLiteral("-1"));
    int filled = 0;
    // Starts at 1, so slot 0 is not part of the count.
    for (int slot = 1; slot < VLTaskInfo::MsSlotCount; ++slot)
        filled += task.microAttrs[slot].isEmpty() ? 0 : 1;
    // 61 task texts, two of which (CreateDate, ConstraintDate) start empty.
    QCOMPARE(filled, 59);
    // Assignment texts such as this one stay empty until initMicroAttr() fills them.
    QVERIFY(task.microAttrs[VLTaskInfo::MsResourceUID].isEmpty());
}

// The = operator takes over the name, points, task texts and hyperlinks, but keeps the target's
// own font and leaves out the assignment texts. assign() copies less: beginPoint stays at its
// default.
void tst_VLTaskInfo::copyKeepsFontAndAssignmentSlots()
{
    VLTaskInfo from;
    from.name = "Source";
    from.beginPoint = QPointF(5, 6);
    from.microAttrs[VLTaskInfo::MsWBS] = "7";
    from.microAttrs[VLTaskInfo::MsUnits] = "3";
    VLHyperlink *link = new VLHyperlink;
    link->address = "/tmp/a.txt";
    from.hyperlinkSheet.append(link);

    VLTaskInfo to;
    // Made bold to differ from the source, so a font that was copied after all would show.
    QFont bold;
    bold.setBold(true);
    to.font = bold;
    to = from;
    QCOMPARE(to.name, QStringLiteral("Source"));
    QCOMPARE(to.beginPoint, QPointF(5, 6));
    QCOMPARE(to.microAttrs[VLTaskInfo::MsWBS], QStringLiteral("7"));
    QVERIFY(to.microAttrs[VLTaskInfo::MsUnits].isEmpty());
    QVERIFY(to.font.bold());
    QCOMPARE(to.hyperlinkSheet.count(), 1);
    // The target needs links of its own; with a shared object, a change made through one task
    // would also alter the other.
    QVERIFY(to.hyperlinkSheet.at(0) != link);

    VLTaskInfo assigned;
    assigned.assign(from);
    QCOMPARE(assigned.beginPoint, QPointF());
    QCOMPARE(assigned.name, QStringLiteral("Source"));
}

void tst_VLTaskInfo::idListOperations()
{
    VLTaskInfo task;
    // An index below 0 is treated as the front and one past the end as the end. So 8 goes before 3
    // here, and the index of 99 further down puts 8 after 2.
    task.insertTaskChildID(0, 3);
    task.insertTaskChildID(-3, 8);
    QCOMPARE(task.childIds, (QList<unsigned int>{8, 3}));
    task.insertDependID(0, 1);
    task.insertDependID(1, 2);
    task.insertDependID(99, 8);
    // 8 is already in the list, so it is neither added twice nor moved to the front.
    task.insertDependID(0, 8);
    QCOMPARE(task.dependIds, (QList<unsigned int>{1, 2, 8}));
    QCOMPARE(task.getDependIDAt(2), 8u);
    // An index out of range reads as 0 and does not fail.
    QCOMPARE(task.getDependIDAt(3), 0u);
    QCOMPARE(task.getTaskChildIDAt(-1), 0u);
    task.replaceChlidIDByID(3, 4);
    // Neither index 7 here nor index 5 in the replacement below exists, so both calls leave their
    // list as it is.
    task.removeTaskChildIDAt(7);
    QCOMPARE(task.childIds, (QList<unsigned int>{8, 4}));
    task.removeDependIDByID(2);
    task.replaceDependIDAt(5, 9);
    QCOMPARE(task.dependIds, (QList<unsigned int>{1, 8}));
    QVERIFY(task.isParent());
}

void tst_VLTaskInfo::orderedChildInsertion_data()
{
    QTest::addColumn<QList<int>>("childPositions");
    QTest::addColumn<QList<int>>("expectedOrder");
    // Positions of the children in the task list; the new child sits at position 7.
    QTest::newRow("between two") << QList<int>{5, 9} << QList<int>{5, 7, 9};
    QTest::newRow("before the first greater") << QList<int>{5, 9, 12} << QList<int>{5, 7, 9, 12};
    QTest::newRow("first") << QList<int>{9, 12} << QList<int>{7, 9, 12};
    QTest::newRow("appended") << QList<int>{2, 5} << QList<int>{2, 5, 7};
}

void tst_VLTaskInfo::orderedChildInsertion()
{
    QFETCH(QList<int>, childPositions);
    QFETCH(QList<int>, expectedOrder);
    VLDocument doc;
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    // Thirteen tasks, because the rows use positions up to 12.
    for (int i = 0; i < 13; ++i)
        addTask(doc, QString::number(i), day, 1);
    VLTaskInfo *parent = doc.getTaskInfoAt(0);
    // Filled directly, past the function under test, in ascending order of position.
    for (int pos : childPositions)
        parent->childIds.append(doc.getTaskInfoAt(pos)->id);
    parent->addTaskInfoChildID(&doc, doc.getTaskInfoAt(7)->id);
    QList<int> order;
    // Ids are turned back into positions, so the check does not depend on which ids the document
    // handed out.
    for (unsigned int id : parent->childIds)
        order.append(doc.getPosByID(id));
    QCOMPARE(order, expectedOrder);
    // Adding the same child again, leaving out the document or naming an id that no task has must
    // not change the list.
    parent->addTaskInfoChildID(&doc, doc.getTaskInfoAt(7)->id);
    QCOMPARE(parent->childIds.size(), expectedOrder.size());
    parent->addTaskInfoChildID(nullptr, 1);
    parent->addTaskInfoChildID(&doc, 999);
    QCOMPARE(parent->childIds.size(), expectedOrder.size());
}

void tst_VLTaskInfo::indexFromPercent_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<unsigned int>("index");
    QTest::newRow("zero") << 0.0 << 1u;
    QTest::newRow("tiny") << 0.06 << 1u;
    QTest::newRow("half a step") << 0.0625 << 2u;
    QTest::newRow("0.3") << 0.3 << 3u;
    QTest::newRow("half") << 0.5 << 5u;
    QTest::newRow("almost done") << 0.99 << 9u;
    QTest::newRow("done") << 1.0 << 9u;
    QTest::newRow("above one") << 1.5 << 1u;
    QTest::newRow("negative") << -0.1 << 1u;
}

void tst_VLTaskInfo::indexFromPercent()
{
    QFETCH(double, fraction);
    QFETCH(unsigned int, index);
    QCOMPARE(VLTaskInfo::indexFromPercent(fraction), index);
}

// hideId holds the id of the task whose collapse hides this one, with 0 for a visible task. Inner
// is collapsed first, so collapsing outer must not overwrite the id that leaf already has. That is
// what lets leaf stay hidden when outer is expanded and inner shows again.
void tst_VLTaskInfo::nestedCollapseAndExpand()
{
    VLDocument doc;
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *outer = addTask(doc, "Outer", day, 1);
    VLTaskInfo *inner = addTask(doc, "Inner", day, 1, outer->id);
    VLTaskInfo *leaf = addTask(doc, "Leaf", day, 1, inner->id);
    VLTaskInfo *sibling = addTask(doc, "Sibling", day, 1, outer->id);
    collapse(doc, inner->id);
    collapse(doc, outer->id);
    QCOMPARE(leaf->hideId, inner->id);
    QCOMPARE(inner->hideId, outer->id);
    QCOMPARE(sibling->hideId, outer->id);
    // The flag is cleared by hand before the call, whose last argument is false to show the
    // children and true to hide them.
    outer->isToggler = false;
    QVERIFY(VLTaskInfo::recurveShowOrHide(&doc, outer, outer, false));
    QCOMPARE(inner->hideId, 0u);
    QCOMPARE(sibling->hideId, 0u);
    QCOMPARE(leaf->hideId, inner->id);
    // A task without children and a missing document are both answered with false.
    QVERIFY(!VLTaskInfo::recurveShowOrHide(&doc, leaf, leaf, true));
    QVERIFY(!VLTaskInfo::recurveShowOrHide(nullptr, outer, outer, true));
}

void tst_VLTaskInfo::collapseSurvivesLoopingChildLists()
{
    VLDocument doc;
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *a = addTask(doc, "A", day, 1);
    VLTaskInfo *b = addTask(doc, "B", day, 1, a->id);
    b->childIds.append(a->id);  // a damaged file: B lists its own parent as a child
    // Following the child ids leads from A to B and back to A, so the walk has to break the circle
    // to return at all.
    QVERIFY(VLTaskInfo::recurveShowOrHide(&doc, a, a, true));
    QCOMPARE(b->hideId, a->id);
}

// The flag chooses between the bare file name and the full address; a place in the document shows
// its subAddress either way. The parts are joined by a semicolon without a space, unlike the id
// lists in linkTags().
void tst_VLTaskInfo::hyperlinkText()
{
    VLTaskInfo task;
    auto *file = new VLHyperlink;
    file->type = VLHyperlink::File;
    file->address = "/home/u/docs/b.txt";
    auto *place = new VLHyperlink;
    place->type = VLHyperlink::PlaceInDocument;
    place->subAddress = "Task 3";
    task.hyperlinkSheet.append(file);
    task.hyperlinkSheet.append(place);
    QCOMPARE(task.getHyperlinksContent(false), QStringLiteral("b.txt;Task 3"));
    QCOMPARE(task.getHyperlinksContent(true), QStringLiteral("/home/u/docs/b.txt;Task 3"));
}

void tst_VLTaskInfo::linkTags()
{
    VLDocument doc;
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    // Nine tasks, so that the ids 1 to 9 used by the links exist.
    for (int i = 0; i < 9; ++i)
        addTask(doc, QString::number(i), day, 1);
    link(doc, 1, 4);
    link(doc, 1, 9);
    link(doc, 2, 4);
    // With false the text lists the tasks that follow, with true those that come before. The link
    // from 1 to 4 thus appears as 4 at task 1 and as 1 at task 4.
    QCOMPARE(doc.getTaskInfoByID(1)->getDependOnListTagContent(&doc, false), QStringLiteral("4; 9"));
    QCOMPARE(doc.getTaskInfoByID(4)->getDependOnListTagContent(&doc, true), QStringLiteral("1; 2"));
    QVERIFY(doc.getTaskInfoByID(4)->getDependOnListTagContent(nullptr, true).isEmpty());
}

// A whole day of 86400 seconds stands for 8 working hours, so the seconds are divided by 3: 21600
// becomes 7200, or 2 hours, and 100 becomes 33 with the remainder dropped.
void tst_VLTaskInfo::microTexts_data()
{
    QTest::addColumn<unsigned int>("daySecs");
    QTest::addColumn<QString>("text");
    QTest::newRow("one day") << 86400u << "PT8H0M0S";
    QTest::newRow("quarter day") << 21600u << "PT2H0M0S";
    QTest::newRow("day and a half") << 129600u << "PT12H0M0S";
    QTest::newRow("seconds") << 100u << "PT0H0M33S";
}

void tst_VLTaskInfo::microTexts()
{
    QFETCH(unsigned int, daySecs);
    QFETCH(QString, text);
    QCOMPARE(VLTaskInfo::durTomicroFormat(daySecs), text);
    // The text needs three parts, so "08:00" gives 0. A part that is not a number counts as 0 by
    // itself, so "08:xx:00" still gives 8 * 3600 = 28800.
    QCOMPARE(VLTaskInfo::stringTimeToUint("17:30:00"), 17u * 3600 + 30 * 60);
    QCOMPARE(VLTaskInfo::stringTimeToUint("08:00"), 0u);
    QCOMPARE(VLTaskInfo::stringTimeToUint("08:xx:00"), 28800u);
}

void tst_VLTaskInfo::initMicroAttrOnAdd()
{
    VLTaskInfo task;
    task.id = 7;
    task.microAttrs[VLTaskInfo::MsConstraintDate] = "2024-06-03T08:00:00";
    task.microAttrs[VLTaskInfo::MsDuration] = "PT16H0M0S";
    task.microAttrs[VLTaskInfo::MsHideBar] = "1";
    // The 7 seconds added here have to reach CreateDate, which is checked at the end.
    QVERIFY(task.initMicroAttr(true, localSecs(2024, 6, 12, 9, 15) + 7));
    // Texts the task's own schedule fills are left alone; the carried ones are reset.
    QCOMPARE(task.microAttrs[VLTaskInfo::MsConstraintDate], QStringLiteral("2024-06-03T08:00:00"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsDuration], QStringLiteral("PT16H0M0S"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsHideBar], QStringLiteral("0"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsStartClock], QStringLiteral("08:00:00"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsFinishClock], QStringLiteral("17:00:00"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsLevelingDelayFormat], QStringLiteral("8"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsFixedCostAccrual], QStringLiteral("3"));
    // The uid equals the task id, while the WBS text is one higher: id 7 gives "8".
    QCOMPARE(task.microUid, 7u);
    QCOMPARE(task.microAttrs[VLTaskInfo::MsWBS], QStringLiteral("8"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsCritical], QStringLiteral("1"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsConstraintType], QStringLiteral("4"));
    // This text and the units are empty in a new task, so adding has to fill them.
    QCOMPARE(task.microAttrs[VLTaskInfo::MsResourceUID], QStringLiteral("-65535"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsUnits], QStringLiteral("1"));
    QCOMPARE(task.microAttrs[VLTaskInfo::MsCreateDate], QStringLiteral("2024-06-12T09:15:07"));
}

void tst_VLTaskInfo::addedTaskIsCreatedAtDocumentClock()
{
    VLDocument doc;
    // Set before the task is added, because the creation text is written at that moment.
    doc.fixedNowSecs = localSecs(2024, 2, 29, 16, 45);
    doc.addTaskInfo();
    QCOMPARE(doc.taskInfoList.last()->microAttrs[VLTaskInfo::MsCreateDate], QStringLiteral("2024-02-29T16:45:00"));
}

void tst_VLTaskInfo::createdWithoutClockReadsWallClock()
{
    VLTaskInfo task;
    // The margin of a second on each side makes the list below include the whole second in which
    // the call ran, although the text carries no fractions.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(task.initMicroAttr(true));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    // Compared as texts: a local time in the hour a DST change repeats reads back ambiguously.
    QStringList seconds;
    for (QDateTime t = before; t <= after; t = t.addSecs(1))
        seconds << t.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    QVERIFY2(seconds.contains(task.microAttrs[VLTaskInfo::MsCreateDate]), qPrintable(task.microAttrs[VLTaskInfo::MsCreateDate]));
}

// The weight follows from the children at the time of the call, so initFont() has to run again
// once a task gets its first child.
void tst_VLTaskInfo::summaryFontIsBold()
{
    VLTaskInfo task;
    task.initFont();
    QCOMPARE(task.font.pointSize(), 9);
    QCOMPARE(task.font.weight(), int(QFont::Normal));
    task.childIds.append(2);
    task.initFont();
    QCOMPARE(task.font.weight(), int(QFont::Bold));
}

QTEST_MAIN(tst_VLTaskInfo)
#include "tst_vltaskinfo.moc"
