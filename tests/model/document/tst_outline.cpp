/*
 * Builds small outlines by task name, applies the document's edit calls and compares the resulting
 * order, parents, levels, links and dates. Outline owns the document and maps names to tasks, so a
 * test can ask for a row or a child list without counting ids. brokenInvariant then walks the
 * whole document through CHECK_OUTLINE and names the first rule an edit has broken, which catches
 * damage away from the task under test. The last test chains links, stretching, costs and deletion
 * together.
 */
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

QDateTime day(int d)
{
    return QDateTime(QDate(2024, 6, d), QTime(0, 0));
}

// Local midnight as an unsigned second count, the form in which tasks keep start and finish. A
// finish of secs(6) therefore means that 5 June is the last day.
unsigned int secs(int d)
{
    return unsigned(day(d).toSecsSinceEpoch());
}

// A document built by name: tasks start in the week of Monday 3 June 2024.
struct Outline
{
    std::unique_ptr<VLDocument> doc{new VLDocument};
    // Plain pointers into the document. An entry is not removed with its task, so a name must not
    // be looked up after its task has been deleted.
    QHash<QString, VLTaskInfo *> byName;

    VLTaskInfo *add(const QString &name, int d = 3, double days = 1, const QString &parent = QString())
    {
        // The parent must have been added before under this name, since its id is read without a
        // check. A parent id of 0 puts the task at the top level.
        const unsigned int parentId = parent.isEmpty() ? 0 : byName.value(parent)->id;
        VLTaskInfo *t = addTask(*doc, name, day(d), days, parentId);
        byName.insert(name, t);
        return t;
    }
    VLTaskInfo *operator[](const QString &name) const { return byName.value(name); }
    int row(const QString &name) const { return doc->getRowByTaskID(byName.value(name)->id); }
    QStringList names() const
    {
        QStringList result;
        for (const VLTaskInfo *t : doc->taskInfoList)
            result << t->name;
        return result;
    }
    // Follows the order of childIds rather than that of the task list, so a test sees when the two
    // drift apart.
    QStringList childNames(const QString &name) const
    {
        QStringList result;
        for (unsigned int id : byName.value(name)->childIds)
            result << doc->getTaskInfoByID(id)->name;
        return result;
    }
};

// Ids unique, one row height per position, parent and child lists mirrored and in outline
// order, levels following parents, links on both sides, hidden rows under collapsed
// ancestors only. Returns the first broken rule, empty when all hold.
QString brokenInvariant(const VLDocument &doc)
{
    const QList<VLTaskInfo *> &tasks = doc.taskInfoList;
    if (doc.rowColumnData->rowHeightList.size() != tasks.size())
        return QStringLiteral("row heights %1 for %2 tasks").arg(doc.rowColumnData->rowHeightList.size()).arg(tasks.size());
    // Maps each id to its list position. It is filled completely before the second loop, because
    // children and successors can stand later in the list.
    QHash<unsigned int, int> pos;
    for (int i = 0; i < tasks.size(); ++i) {
        // Id 0 is refused since it is the mark for "none" in parentId and hideId.
        if (tasks.at(i)->id == 0 || pos.contains(tasks.at(i)->id))
            return QStringLiteral("id %1 not unique").arg(tasks.at(i)->id);
        pos.insert(tasks.at(i)->id, i);
    }
    for (int i = 0; i < tasks.size(); ++i) {
        const VLTaskInfo *t = tasks.at(i);
        const QString who = t->name;
        if (t->parentId == 0 && t->level != 1)
            return who + QStringLiteral(": top level at level %1").arg(t->level);
        if (t->parentId != 0) {
            if (!pos.contains(t->parentId))
                return who + QStringLiteral(": parent missing");
            const VLTaskInfo *p = tasks.at(pos.value(t->parentId));
            // Counted rather than looked up, so a child listed twice is found as well as one left
            // out.
            if (p->childIds.count(t->id) != 1)
                return who + QStringLiteral(": not once in parent's child list");
            if (t->level != p->level + 1)
                return who + QStringLiteral(": level %1 under level %2").arg(t->level).arg(p->level);
            if (pos.value(p->id) >= i)
                return who + QStringLiteral(": before its parent");
        }
        // Compares neighbours in the list: a task at level 3 directly after one at level 1 is a
        // fault, while any step back up is allowed.
        if (i > 0 && t->level > tasks.at(i - 1)->level + 1)
            return who + QStringLiteral(": skips a level");
        // Starts at the parent's own position, so the first child has to stand below it. Children
        // at 3 and 5 under a parent at 2 pass; 5 before 3 fails.
        int last = i;
        for (unsigned int c : t->childIds) {
            if (!pos.contains(c) || tasks.at(pos.value(c))->parentId != t->id)
                return who + QStringLiteral(": child %1 does not point back").arg(c);
            if (pos.value(c) <= last)
                return who + QStringLiteral(": children out of order");
            last = pos.value(c);
        }
        // Each link is checked from the end that lists it, here and in the loop below, so a
        // one-sided entry is found whichever side holds it.
        for (unsigned int s : t->dependIds) {
            if (!pos.contains(s) || !tasks.at(pos.value(s))->dependOnIds.contains(t->id))
                return who + QStringLiteral(": successor %1 not mirrored").arg(s);
        }
        for (unsigned int p : t->dependOnIds) {
            if (!pos.contains(p) || !tasks.at(pos.value(p))->dependIds.contains(t->id))
                return who + QStringLiteral(": predecessor %1 not mirrored").arg(p);
        }
        bool underCollapsed = false;
        // Goes up through all ancestors, as a collapsed one further up hides the task too. The
        // step limit ends the walk if the parents form a loop.
        for (unsigned int a = t->parentId, steps = 0; a != 0 && pos.contains(a) && steps < 1000; ++steps) {
            const VLTaskInfo *anc = tasks.at(pos.value(a));
            underCollapsed = underCollapsed || anc->isToggler;
            a = anc->parentId;
        }
        // Works both ways: a task left hidden after its summary is expanded is as wrong as a
        // visible one under a collapsed summary. Which ancestor hideId names is not checked.
        if (underCollapsed != (t->hideId != 0))
            return who + QStringLiteral(": hidden %1 but under collapsed %2").arg(t->hideId).arg(underCollapsed);
    }
    return QString();
}

} // namespace

// A macro rather than a function, so a failure reports the line of the calling test and ends that
// test.
#define CHECK_OUTLINE(doc) QCOMPARE(brokenInvariant(doc), QString())

class tst_Outline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void addToEmptyDocument();
    void newNamesCountFromTheFirstInsert();
    void addSkipsWeekend();
    void addNamesAreUnique();
    void addFollowsLastVisible_data();
    void addFollowsLastVisible();
    void addUnderParentOfLastVisible();
    void insertBeforeRow();
    void insertedTaskIsOneWorkingDay_data();
    void insertedTaskIsOneWorkingDay();
    void insertSubTask();
    void insertSubTaskUnderCollapsed();
    void removeExpandedSummaryPromotesChildren();
    void removeCollapsedSummaryDropsSubtreeAndLinks();
    void removeUnlinks();
    void moveUpRefusals();
    void moveUpWithSubtree();
    void moveDownSummary();
    void moveDownLastSibling();
    void indentRefusals();
    void indentUnderPreviousSibling();
    void indentUnderCollapsedHides();
    void outdentMiddleChild();
    void outdentLastChild();
    void expandAndCollapse();
    void suffixNames();
    void suffixNamesFollowEdits_data();
    void suffixNamesFollowEdits();
    void assignPartValueSharesAssignments();
    void updateDependTaskFromTags();
    void autoPercent();
    void durationValue();
    void endToEnd();
};

void tst_Outline::newNamesCountFromTheFirstInsert()
{
    // A plan whose names are not the default ones: the first insert already counts.
    Outline o;
    o.add("Design");
    o.add("Build");
    o.add("Ship");
    // Each number is the task count plus one: three tasks give Task4, then four give Task5 at the
    // end and five give Task6 below the first row.
    o.doc->insertTaskByRow(0);
    o.doc->addTaskInfo();
    o.doc->insertSubTaskByRow(0);
    QCOMPARE(o.names(), QStringList({"Task4", "Task6", "Design", "Build", "Ship", "Task5"}));
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::addToEmptyDocument()
{
    VLDocument doc;
    // Pins the current time to Wednesday afternoon. The new task starts at that day's midnight, so
    // the time of day is dropped.
    doc.fixedNowSecs = unsigned(QDateTime(QDate(2024, 6, 5), QTime(14, 30)).toSecsSinceEpoch());
    doc.addTaskInfo();
    QCOMPARE(doc.taskInfoList.size(), 1);
    const VLTaskInfo *t = doc.taskInfoList.first();
    QCOMPARE(t->name, QStringLiteral("Task1"));
    QCOMPARE(t->id, 1u);
    QCOMPARE(t->level, 1);
    QCOMPARE(doc.rowColumnData->rowHeightList, QList<double>{30});
    QCOMPARE(t->start, secs(5));
    QCOMPARE(t->finish, secs(6));
    QCOMPARE(t->durationSecs, 86400u);
    QCOMPARE(t->microUid, 1u);
    QCOMPARE(t->microAttrs[VLTaskInfo::MsWBS], QStringLiteral("2"));
    CHECK_OUTLINE(doc);
}

void tst_Outline::addSkipsWeekend()
{
    VLDocument doc;
    doc.fixedNowSecs = unsigned(QDateTime(QDate(2024, 6, 8), QTime(9, 0)).toSecsSinceEpoch()); // Saturday
    doc.addTaskInfo();
    const VLTaskInfo *t = doc.taskInfoList.first();
    // Tested against the snapping rule and against the plain date, Monday 10 June, so an error in
    // the rule itself would show too.
    QCOMPARE(t->start, VLTaskCollection::moveForwarstartOnDayOff(&doc, secs(8), true));
    QCOMPARE(t->start, secs(10));
    QCOMPARE(t->finish, VLTaskCollection::addFinishOnDayOff(&doc, t->start + 86400, true));
}

void tst_Outline::addNamesAreUnique()
{
    Outline o;
    o.add("Task1");
    o.add("Task2");
    o.doc->addTaskInfo();
    // Two tasks make the first number tried 3, which is free.
    QCOMPARE(o.doc->taskInfoList.last()->name, QStringLiteral("Task3"));

    Outline gap;
    gap.add("Task1");
    gap.add("Task2");
    gap.add("Task4");
    gap.doc->addTaskInfo();
    // Three tasks make the first number 4. That name is taken, so the count goes on to 5; the free
    // Task3 below it is not used.
    QCOMPARE(gap.doc->taskInfoList.last()->name, QStringLiteral("Task5"));
    // Ids are counted apart from names: the fourth task has id 4 although it is called Task5.
    QCOMPARE(gap.doc->taskInfoList.last()->id, 4u);
}

void tst_Outline::addFollowsLastVisible_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<unsigned int>("finish");
    QTest::newRow("three days") << 3.0 << secs(4);
    // Noon on the day scale is the lunch break, which the finish rule steps over; the
    // finish is filled in by the test.
    QTest::newRow("half a day") << 0.5 << 0u;
}

void tst_Outline::addFollowsLastVisible()
{
    QFETCH(double, days);
    QFETCH(unsigned int, finish);
    Outline o;
    o.add("A", 3, days);
    o.doc->addTaskInfo();
    const VLTaskInfo *t = o.doc->taskInfoList.last();
    QCOMPARE(t->start, secs(3));
    // Half a day is 43200 seconds. The new task takes over that shorter length from A, whereas
    // after a three-day task it lasts one day.
    if (days < 1)
        finish = VLTaskCollection::addFinishOnDayOff(o.doc.get(), secs(3) + 43200, true);
    QCOMPARE(t->finish, finish);
}

void tst_Outline::addUnderParentOfLastVisible()
{
    Outline o;
    o.add("S");
    o.add("S1", 3, 1, "S");
    o.add("T", 3, 1, "S");
    o.add("T1", 4, 1, "T");
    // Leaves S, S1 and T visible and T1 hidden, so the last visible row and the last task in the
    // list differ.
    collapse(*o.doc, o["T"]->id);
    o.doc->addTaskInfo();
    // The last visible task is T, so the new task joins S after T's hidden subtree.
    const VLTaskInfo *t = o.doc->taskInfoList.last();
    QCOMPARE(t->parentId, o["S"]->id);
    QCOMPARE(t->level, 2);
    QCOMPARE(o.doc->getTaskInfoByID(o["S"]->id)->childIds.last(), t->id);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::insertBeforeRow()
{
    Outline o;
    o.add("S");
    o.add("S1", 4, 1, "S");
    o.add("S2", 5, 1, "S");
    // The new task takes S2's place together with its start, level and parent, and S2 moves one
    // row down.
    o.doc->insertTaskByRow(o.row("S2"));
    // Three tasks so far: the new one is named after the fourth place.
    QCOMPARE(o.names(), QStringList({"S", "S1", "Task4", "S2"}));
    QCOMPARE(o.childNames("S"), QStringList({"S1", "Task4", "S2"}));
    const VLTaskInfo *t = o.doc->getTaskInfoAt(2);
    QCOMPARE(t->start, secs(5));
    QCOMPARE(t->level, 2);
    CHECK_OUTLINE(*o.doc);

    o.doc->insertTaskByRow(99); // no task shown there: appended
    QCOMPARE(o.doc->taskInfoList.size(), 5);
    // A negative row is ignored, unlike a row past the end.
    o.doc->insertTaskByRow(-1);
    QCOMPARE(o.doc->taskInfoList.size(), 5);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::insertedTaskIsOneWorkingDay_data()
{
    QTest::addColumn<QTime>("clock");
    QTest::addColumn<int>("modelDays");
    QTest::addColumn<QDateTime>("finish");
    QTest::newRow("day start") << QTime(8, 0) << 3 << QDateTime(QDate(2024, 6, 5), QTime(17, 0));
    // Two hours before lunch and four after it leave two for the next morning, so the task ends at
    // 10:00.
    QTest::newRow("morning") << QTime(10, 0) << 3 << QDateTime(QDate(2024, 6, 6), QTime(10, 0));
    // Four hours on the first afternoon and four the next morning end at 12:00, not at 13:00 after
    // the break.
    QTest::newRow("after lunch") << QTime(13, 0) << 3 << QDateTime(QDate(2024, 6, 6), QTime(12, 0));
    // An hour and a half, the next morning's four hours and two and a half after lunch make eight.
    QTest::newRow("afternoon") << QTime(15, 30) << 3 << QDateTime(QDate(2024, 6, 6), QTime(15, 30));
    // Above a milestone the new task still lasts a day, not zero.
    QTest::newRow("milestone at day start") << QTime(8, 0) << 0 << QDateTime(QDate(2024, 6, 5), QTime(17, 0));
    QTest::newRow("milestone after lunch") << QTime(13, 0) << 0 << QDateTime(QDate(2024, 6, 6), QTime(12, 0));
}

// A task inserted at a row whose task starts at any time of the day lasts one working day: the
// lunch break is not working time.
void tst_Outline::insertedTaskIsOneWorkingDay()
{
    QFETCH(QTime, clock);
    QFETCH(int, modelDays);
    QFETCH(QDateTime, finish);
    Outline o;
    VLTaskInfo *model = o.add(QStringLiteral("Model"), 5, 3);
    VLDocument &doc = *o.doc;
    // Tasks hold their dates on the day scale, so the clock time is converted before it is stored.
    // showDateTime turns it back for the check further down.
    model->start = VLTaskInfo::secsHourTransDay(&doc, unsigned(QDateTime(QDate(2024, 6, 5), clock).toSecsSinceEpoch()));
    // Zero days stand for a milestone, whose finish equals its start.
    model->finish = modelDays ? VLTaskInfo::backwardsDateTime(&doc, model->start, modelDays, UnitDay) : model->start;
    model->milestone = modelDays == 0;
    doc.insertTaskByRow(o.row(QStringLiteral("Model")));
    VLTaskInfo *added = doc.taskInfoList.at(0);
    // Shows that the model really moved down. Otherwise the checks below would measure the model
    // itself.
    QVERIFY(added != model);
    QCOMPARE(VLTaskInfo::showDateTime(&doc, added->start, true), QDateTime(QDate(2024, 6, 5), clock));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, added), 1.0);
    QCOMPARE(VLTaskInfo::showFinishDateTime(&doc, added->start, added->finish), finish);
}

void tst_Outline::insertSubTask()
{
    Outline o;
    o.add("A", 3, 3);
    o.add("B");
    o.doc->insertSubTaskByRow(0);
    QCOMPARE(o.names(), QStringList({"A", "Task3", "B"}));
    const VLTaskInfo *sub = o.doc->getTaskInfoAt(1);
    QCOMPARE(sub->parentId, o["A"]->id);
    QCOMPARE(sub->finish, secs(6)); // a leaf gives its own finish
    // Goes in directly under its parent, ahead of the subtask inserted before, so the later name
    // comes first.
    o.doc->insertSubTaskByRow(0);
    QCOMPARE(o.childNames("A"), QStringList({"Task4", "Task3"}));
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::insertSubTaskUnderCollapsed()
{
    Outline o;
    o.add("S");
    o.add("S1", 3, 1, "S");
    o.add("B");
    collapse(*o.doc, o["S"]->id);
    o.doc->insertSubTaskByRow(0);
    QCOMPARE(o.names(), QStringList({"S", "Task4", "S1", "B"}));
    // A task added inside a collapsed summary has to be hidden at once by that summary, or it
    // would show up as a row of its own.
    QCOMPARE(o.doc->getTaskInfoAt(1)->hideId, o["S"]->id);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::removeExpandedSummaryPromotesChildren()
{
    Outline o;
    o.add("P");
    o.add("S", 3, 1, "P");
    o.add("S1", 3, 1, "S");
    o.add("S2", 3, 1, "S");
    o.add("S2a", 3, 1, "S2");
    o.add("Q", 3, 1, "P");
    // S is expanded, so only S goes. S1 and S2 take its place among P's children, before Q, and
    // S2a rises from level 4 to level 3 with its parent.
    o.doc->removeTaskByRow(o.row("S"));
    QCOMPARE(o.names(), QStringList({"P", "S1", "S2", "S2a", "Q"}));
    QCOMPARE(o.childNames("P"), QStringList({"S1", "S2", "Q"}));
    QCOMPARE(o["S2a"]->level, 3);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::removeCollapsedSummaryDropsSubtreeAndLinks()
{
    Outline o;
    o.add("X");
    o.add("Y");
    o.add("S");
    o.add("S1", 3, 1, "S");
    o.add("S2", 3, 1, "S");
    // One link enters the subtree and one leaves it, both at hidden tasks. Deleting the collapsed
    // summary has to clear the outer end of each.
    link(*o.doc, o["X"]->id, o["S2"]->id);
    link(*o.doc, o["S1"]->id, o["Y"]->id);
    collapse(*o.doc, o["S"]->id);
    o.doc->removeTaskByRow(2);
    QCOMPARE(o.names(), QStringList({"X", "Y"}));
    QVERIFY(o["X"]->dependIds.isEmpty());
    QVERIFY(o["Y"]->dependOnIds.isEmpty());
    CHECK_OUTLINE(*o.doc);
    // New tasks reuse the freed ids 3 to 5 and start without links.
    for (int i = 0; i < 3; ++i)
        o.doc->addTaskInfo();
    // Two tasks are left after the deletion, so three additions bring the highest id back to 5.
    QCOMPARE(o.doc->maxTaskID(), 5u);
    QVERIFY(o.doc->getTaskInfoByID(5)->dependOnIds.isEmpty());
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::removeUnlinks()
{
    Outline o;
    o.add("A");
    o.add("B");
    o.add("C");
    link(*o.doc, o["A"]->id, o["B"]->id);
    link(*o.doc, o["B"]->id, o["C"]->id);
    // Removing the middle task clears both of its links and does not join A to C.
    o.doc->removeTaskByRow(1);
    QVERIFY(o["A"]->dependIds.isEmpty());
    QVERIFY(o["C"]->dependOnIds.isEmpty());
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::moveUpRefusals()
{
    Outline o;
    o.add("S");
    o.add("S1", 3, 1, "S");
    QCOMPARE(o.doc->moveUpByRow(0), -1);
    // S1 is the first child. It has no earlier sibling to change places with, and moving up must
    // not take it out of its parent.
    QCOMPARE(o.doc->moveUpByRow(1), -1);
    QVERIFY(!o.doc->isCanMoveUp(1));
    QCOMPARE(o.names(), QStringList({"S", "S1"}));
}

void tst_Outline::moveUpWithSubtree()
{
    Outline o;
    o.add("P");
    o.add("A", 3, 1, "P");
    o.add("A1", 3, 1, "A");
    o.add("B", 3, 1, "P");
    o.add("B1", 3, 1, "B");
    o.add("B2", 3, 1, "B");
    const int row = o.doc->moveUpByRow(o.row("B"));
    // The result is the row the moved task now has. B passes A's whole subtree and takes B1 and B2
    // along.
    QCOMPARE(row, 1);
    QCOMPARE(o.names(), QStringList({"P", "B", "B1", "B2", "A", "A1"}));
    QCOMPARE(o.childNames("P"), QStringList({"B", "A"}));
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::moveDownSummary()
{
    Outline o;
    o.add("S");
    o.add("S1", 3, 1, "S");
    o.add("N");
    o.add("N1", 3, 1, "N");
    o.add("N2", 3, 1, "N");
    // Different heights make the rows traceable: the pair 31, 32 has to move with S and S1 behind
    // the three rows of N.
    o.doc->rowColumnData->rowHeightList = {31, 32, 33, 34, 35};
    const int row = o.doc->moveDownByRow(0);
    QCOMPARE(o.names(), QStringList({"N", "N1", "N2", "S", "S1"}));
    // N and its two subtasks now fill rows 0 to 2, so S lands on row 3.
    QCOMPARE(row, 3);
    QCOMPARE(o.doc->rowColumnData->rowHeightList, QList<double>({33, 34, 35, 31, 32}));
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::moveDownLastSibling()
{
    Outline o;
    o.add("S");
    o.add("S1", 3, 1, "S");
    o.add("S2", 3, 1, "S");
    o.add("X");
    // S2 is the last child of S. The task below it belongs to another level, so there is no
    // sibling to move past.
    QVERIFY(!o.doc->isCanMoveDown(o.row("S2")));
    QCOMPARE(o.doc->moveDownByRow(o.row("S2")), -1);
    QCOMPARE(o.doc->moveDownByRow(o.row("X")), -1);
    QVERIFY(o.doc->isCanMoveDown(o.row("S1")));
    QCOMPARE(o.doc->moveDownByRow(o.row("S1")), 2);
    QCOMPARE(o.names(), QStringList({"S", "S2", "S1", "X"}));
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::indentRefusals()
{
    Outline o;
    o.add("A");
    o.add("S");
    o.add("S1", 3, 1, "S");
    // Neither task has an earlier sibling that could become its parent: A is the first of all and
    // S1 the first child of S.
    o.doc->indentTaskByRow(0);
    o.doc->indentTaskByRow(2);
    QCOMPARE(o["A"]->level, 1);
    QCOMPARE(o["S1"]->parentId, o["S"]->id);
    // A refused indent must not mark the document as changed.
    QVERIFY(!o.doc->isModified);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::indentUnderPreviousSibling()
{
    Outline o;
    o.add("A");
    o.add("A1", 3, 1, "A");
    o.add("B");
    o.add("B1", 3, 1, "B");
    o.doc->taskCollection->updateRageAndTaskPoint();
    // A is the nearest earlier task on B's level, so it becomes the parent. B1 keeps its parent
    // and goes one level deeper with it.
    o.doc->indentTaskByRow(o.row("B"));
    QCOMPARE(o["B"]->parentId, o["A"]->id);
    QCOMPARE(o["B"]->level, 2);
    QCOMPARE(o["B1"]->level, 3);
    QCOMPARE(o.childNames("A"), QStringList({"A1", "B"}));
    QVERIFY(o["A"]->font.bold());
    QVERIFY(o.doc->isModified);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::indentUnderCollapsedHides()
{
    Outline o;
    o.add("A");
    o.add("A1", 3, 1, "A");
    o.add("B");
    o.add("B1", 3, 1, "B");
    collapse(*o.doc, o["A"]->id);
    o.doc->taskCollection->updateRageAndTaskPoint();
    o.doc->indentTaskByRow(o.row("B"));
    // B and its own subtask both take A as the task that hides them.
    QCOMPARE(o["B"]->hideId, o["A"]->id);
    QCOMPARE(o["B1"]->hideId, o["A"]->id);
    // With A collapsed and everything else below it, row 0 is the only one left.
    QCOMPARE(o.doc->getTaskInfoByRow(1), nullptr);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::outdentMiddleChild()
{
    Outline o;
    o.add("P");
    o.add("A", 3, 1, "P");
    o.add("B", 3, 1, "P");
    o.add("C", 4, 1, "P");
    o.add("C1", 4, 1, "C");
    o.add("D", 5, 1, "P");
    o.doc->taskCollection->updateRageAndTaskPoint();
    // The list order stays as it is, so once B is at level 1 the siblings after it can only belong
    // to B. C and D change parent but keep their level.
    o.doc->outdentTaskByRow(o.row("B"));
    QCOMPARE(o.names(), QStringList({"P", "A", "B", "C", "C1", "D"}));
    QCOMPARE(o["B"]->parentId, 0u);
    QCOMPARE(o["B"]->level, 1);
    QCOMPARE(o.childNames("P"), QStringList({"A"}));
    QCOMPARE(o.childNames("B"), QStringList({"C", "D"}));
    QCOMPARE(o["C"]->level, 2);
    QCOMPARE(o["C1"]->level, 3);
    QVERIFY(o["B"]->font.bold());
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::outdentLastChild()
{
    Outline o;
    o.add("G");
    o.add("P", 3, 1, "G");
    o.add("A", 3, 1, "P");
    o.add("B", 3, 1, "P");
    o.add("Z", 3, 1, "G");
    o.doc->taskCollection->updateRageAndTaskPoint();
    o.doc->outdentTaskByRow(o.row("B"));
    QCOMPARE(o["B"]->parentId, o["G"]->id);
    // B goes straight behind its former parent rather than to the end of G's children.
    QCOMPARE(o.childNames("G"), QStringList({"P", "B", "Z"}));
    QCOMPARE(o.childNames("P"), QStringList({"A"}));
    // Takes the last child away from P, which then has to stop being a summary and lose its bold
    // font.
    o.doc->outdentTaskByRow(o.row("A"));
    QVERIFY(!o["P"]->isParent());
    QVERIFY(!o["P"]->font.bold());
    CHECK_OUTLINE(*o.doc);
    o.doc->outdentTaskByRow(0); // a top-level task has nowhere to go
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::expandAndCollapse()
{
    Outline o;
    o.add("S");
    o.add("S1", 3, 1, "S");
    o.doc->collapseTaskInfo(o["S"]);
    QVERIFY(o["S"]->isToggler);
    QCOMPARE(o["S1"]->hideId, o["S"]->id);
    CHECK_OUTLINE(*o.doc);
    o.doc->expandTaskInfo(o["S"]);
    QCOMPARE(o["S1"]->hideId, 0u);
    // A null task is accepted and changes nothing.
    o.doc->expandTaskInfo(nullptr);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::suffixNames()
{
    Outline o;
    o.add("A");
    o.add("A3");
    // Two tasks make the first number 3. A3 is taken, and the next number is added to that
    // candidate rather than to the original name, which gives A34.
    QCOMPARE(o.doc->differentSuffixTaskName(QStringLiteral("A"), false), QStringLiteral("A34"));
    // Names are compared without outer spaces, so " A " counts as taken. The number now follows
    // the column title instead of the given name.
    QCOMPARE(o.doc->differentSuffixTaskName(QStringLiteral(" A "), true), QStringLiteral("Task3"));
    // A free name comes back untouched, including its trailing space.
    QCOMPARE(o.doc->differentSuffixTaskName(QStringLiteral("new "), true), QStringLiteral("new "));
}

namespace {
// The rule spelled out: a name in the way is any task name, trimmed, equal to the candidate.
QString suffixedByScan(const VLDocument &doc, QString name, bool fromColumnTitle)
{
    QSet<QString> taken;
    for (const VLTaskInfo *t : doc.taskInfoList)
        taken.insert(t->name.trimmed());
    const QString title = RowColumnData::s_columnNames.value(1);
    int n = doc.taskInfoList.size() + 1;
    // The plain scan serves as the expected answer. Without the title, name itself grows in each
    // round, so the numbers pile up behind one another.
    while (taken.contains(name.trimmed()))
        name = QStringLiteral("%1%2").arg(fromColumnTitle ? title : name).arg(n++);
    return name;
}
} // namespace

void tst_Outline::suffixNamesFollowEdits_data()
{
    QTest::addColumn<int>("edit");
    QTest::newRow("renamed in place") << 0;
    QTest::newRow("name assigned") << 1;
    QTest::newRow("task replaced at its position") << 2;
    QTest::newRow("row inserted") << 3;
    QTest::newRow("row removed") << 4;
    QTest::newRow("every row replaced") << 5;
    QTest::newRow("name padded with spaces") << 6;
    QTest::newRow("one of two equal names renamed away") << 7;
    QTest::newRow("the name in the way renamed away") << 8;
    QTest::newRow("a name in the way removed") << 9;
}

// The names found at one call are kept for the next; every kind of change to the list or a
// name must show in the next answer.
void tst_Outline::suffixNamesFollowEdits()
{
    QFETCH(int, edit);
    Outline o;
    const QString title = RowColumnData::s_columnNames.value(1);
    for (int i = 0; i < 30; ++i)
        o.add(QStringLiteral("T%1").arg(i));
    const QString wanted = title + QLatin1Char('1');
    // Asked once before the edit so that the names are already held when the change comes. Without
    // this call the test could not notice a stale answer.
    QCOMPARE(o.doc->differentSuffixTaskName(wanted, true), suffixedByScan(*o.doc, wanted, true));
    QList<VLTaskInfo *> &tasks = o.doc->taskInfoList;
    switch (edit) {
    case 0:
        // Turns T7 into the wanted name through calls on the string itself, with no assignment to
        // the member.
        tasks[7]->name.replace(0, 2, title);
        tasks[7]->name.append(QLatin1Char('1'));
        break;
    case 1:
        tasks[12]->name = wanted;
        break;
    case 2: {
        auto *t = new VLTaskInfo;
        t->id = 99;
        t->name = wanted;
        // The task is exchanged directly in the list without a call to the document, and the list
        // keeps its length, so the size alone does not tell that a name changed.
        delete tasks[3];
        tasks[3] = t;
        break;
    }
    case 3:
        o.doc->insertTaskByRow(5);
        break;
    case 4:
        // The name is first taken and asked for, then removed, so the last answer has to change
        // from a numbered name back to the wanted one.
        tasks[20]->name = wanted;
        QCOMPARE(o.doc->differentSuffixTaskName(wanted, true), suffixedByScan(*o.doc, wanted, true));
        o.doc->removeTaskByRow(20);
        break;
    case 5:
        for (int i = 0; i < tasks.size(); ++i) {
            auto *t = new VLTaskInfo;
            t->id = unsigned(100 + i);
            // The thirty new names end in 1 to 30, so the wanted name is taken and the first
            // number tried, 31, is free.
            t->name = title + QString::number(i + 1);
            delete tasks[i];
            tasks[i] = t;
        }
        break;
    case 6:
        tasks[0]->name = QLatin1String("  ") + wanted + QLatin1Char(' ');
        break;
    default:
        // Names in the way counted as they come and go: the name is free only when none is left.
        tasks[10]->name = wanted;
        // Two tasks now hold the wanted name, one of them behind a space. Renaming the first away
        // must still leave the name taken.
        if (edit == 7)
            tasks[11]->name = QLatin1Char(' ') + wanted;
        QCOMPARE(o.doc->differentSuffixTaskName(wanted, true), suffixedByScan(*o.doc, wanted, true));
        if (edit == 9)
            o.doc->removeTaskByRow(10);
        else
            tasks[10]->name = QStringLiteral("X");
        break;
    }
    QCOMPARE(o.doc->differentSuffixTaskName(wanted, true), suffixedByScan(*o.doc, wanted, true));
    // Asks for another name in the other mode between two equal questions, so an answer that
    // leaves a trace behind would alter the third result. With T3 still among thirty tasks the
    // result is T331.
    QCOMPARE(o.doc->differentSuffixTaskName(QStringLiteral("T3"), false), suffixedByScan(*o.doc, QStringLiteral("T3"), false));
    QCOMPARE(o.doc->differentSuffixTaskName(wanted, true), suffixedByScan(*o.doc, wanted, true));
}

void tst_Outline::assignPartValueSharesAssignments()
{
    Outline o;
    VLTaskInfo *from = o.add("From", 4, 2);
    from->progress = 3;
    from->resourceNames = QStringLiteral("Ann");
    from->hyperlinkSheet.autoAddHyperlink();
    auto *r = new Resource;
    r->name = QStringLiteral("Ann");
    from->resourceList.append(r);
    VLTaskInfo to;
    // Gives the target an assignment of its own, to show that the list is replaced and not
    // extended.
    to.resourceList.append(new Resource);
    o.doc->assignPartValue(from, &to);
    QCOMPARE(to.name, QStringLiteral("From"));
    QCOMPARE(to.finish, from->finish);
    QCOMPARE(to.progress, 0);
    QVERIFY(to.resourceNames.isEmpty());
    // The lists hold the same pointers, so both tasks refer to one Resource. The hyperlinks
    // further down are separate copies instead.
    QCOMPARE(to.resourceList, from->resourceList);
    QCOMPARE(to.hyperlinkSheet.count(), 1);
    QVERIFY(to.hyperlinkSheet.at(0) != from->hyperlinkSheet.at(0));
    to.resourceList.clear(); // the document's task still owns them
}

void tst_Outline::updateDependTaskFromTags()
{
    Outline o;
    o.add("A");
    o.add("B");
    o.add("C");
    o["C"]->dependOnIds = {2, 1};   // tags as an importer read them
    o.doc->updateDependTask(true);
    // The predecessors come back in ascending order, and the missing successor entries have been
    // added to A and B.
    QCOMPARE(o["C"]->dependOnIds, QList<unsigned int>({1, 2}));
    QCOMPARE(o["A"]->dependIds, QList<unsigned int>({o["C"]->id}));
    QCOMPARE(o["B"]->dependIds, QList<unsigned int>({o["C"]->id}));
    o.doc->updateDependTask(true); // no duplicates on a second run
    QCOMPARE(o["A"]->dependIds.size(), 1);
    CHECK_OUTLINE(*o.doc);
}

void tst_Outline::autoPercent()
{
    Outline o;
    VLTaskInfo *past = o.add("Past", 3, 2);
    VLTaskInfo *now = o.add("Now", 10, 3);
    VLTaskInfo *future = o.add("Future", 24, 2);
    // Under a collapsed summary the bars are not laid out: their dates still tell.
    o.add("Folded", 3, 30);
    VLTaskInfo *hiddenPast = o.add("Folded past", 3, 2, QStringLiteral("Folded"));
    VLTaskInfo *hiddenFuture = o.add("Folded future", 24, 2, QStringLiteral("Folded"));
    collapse(*o.doc, o["Folded"]->id);
    // Noon on Tuesday 11 June: Past is over, Now runs from 10 to 13 June and is under way, and
    // Future starts on the 24th.
    o.doc->fixedNowSecs = secs(11) + 43200;
    o.doc->taskCollection->updateRageAndTaskPoint();
    o.doc->updateAutoPercent();
    QCOMPARE(now->percent, 0.0); // off until the document asks for it
    o.doc->autoPercent = true;
    o.doc->updateAutoPercent();
    QCOMPARE(past->percent, 1.0);
    // A finished task has its bar filled over the whole width.
    QCOMPARE(past->firstWidth, past->countWidth);
    QCOMPARE(past->progress, 9);
    QCOMPARE(future->percent, 0.0);
    QCOMPARE(future->firstWidth, 0.0);
    QVERIFY(now->percent > 0.0 && now->percent < 1.0);
    QVERIFY(now->firstWidth > 0.0 && now->firstWidth < now->countWidth);
    QCOMPARE(now->progress, int(VLTaskInfo::indexFromPercent(now->percent)));
    // The hidden tasks reach the same two extremes as the visible ones, so a collapsed summary
    // does not freeze its subtasks' progress.
    QCOMPARE(hiddenPast->percent, 1.0);
    QCOMPARE(hiddenFuture->percent, 0.0);
    QCOMPARE(hiddenFuture->progress, int(VLTaskInfo::indexFromPercent(0.0)));
}

void tst_Outline::durationValue()
{
    VLDocument doc;
    QCOMPARE(doc.getDurationValue(secs(3), secs(3), UnitDay, true), 0.0);
    // A finish before the start counts as no duration, not as a negative one.
    QCOMPARE(doc.getDurationValue(secs(4), secs(3), UnitDay, true), 0.0);
    QCOMPARE(doc.getDurationValue(secs(3), secs(5), UnitDay, true), 2.0);
    // One calendar day measured in hours gives its eight working hours, not 24.
    QCOMPARE(doc.getDurationValue(secs(3), secs(4), UnitHour, false), 8.0);
}

// A summary over a linked chain, a task outside and a successor of the summary: stretching
// one subtask pushes its successors, the summary follows, the summary's successor is pushed,
// and the critical flags and the cost roll-up come out right together.
void tst_Outline::endToEnd()
{
    Outline o;
    VLTaskInfo *s = o.add("S", 3, 4);
    VLTaskInfo *a = o.add("A", 3, 2, "S");       // Mon-Tue
    VLTaskInfo *b = o.add("B", 5, 2, "S");       // Wed-Thu
    VLTaskInfo *side = o.add("Side", 3, 1, "S"); // Mon
    VLTaskInfo *after = o.add("After", 10, 1);   // next Mon
    VLTaskInfo *loose = o.add("Loose", 3, 1);
    VLDocument *doc = o.doc.get();
    VLTaskCollection *tc = doc->taskCollection;
    tc->updateRageAndTaskPoint();
    QVERIFY(tc->taskDependTask(a, b));
    // The successor hangs on the summary, not on a subtask, so a change to A has to travel through
    // B and S before it can reach After.
    QVERIFY(tc->taskDependTask(s, after));
    // Costs per unit of material: they stay when a stretch recomputes the tasks' costs.
    const QList<QPair<VLTaskInfo *, double>> costs{{a, 100}, {b, 50}, {side, 25}};
    for (const auto &c : costs) {
        auto *info = new ResourceInfo;
        info->name = c.first->name + QStringLiteral(" kit");
        info->id = doc->resourceInfoData->maxID();
        info->type = 1;
        info->cost = c.second;
        doc->resourceInfoData->resourceInfoList.append(info);
        // Assigned by name, so the entry is put into the document's resource list first.
        c.first->addOrDelResourceByName(doc, info->name, true);
    }
    doc->basisSubUpdateFromSomeColumn();
    QCOMPARE(a->cost, 100.0);
    // The three subtasks add up: 100, 50 and 25.
    QCOMPARE(s->cost, 175.0);

    // The stretch takes a position on the chart, so the date is converted first. A now ends at
    // midnight after Wednesday; B keeps its two days and moves to Thursday and Friday, and After
    // stays put because the weekend still lies in between.
    a->stretch(doc, tc->positionFromSecs(secs(6)), true); // A now Mon-Wed
    QCOMPARE(a->finish, secs(6));
    QCOMPARE(b->start, secs(6));
    QCOMPARE(b->finish, secs(8));
    QCOMPARE(s->finish, secs(8));
    QCOMPARE(after->start, secs(10));

    // B now works Thursday, Friday and Monday, so S ends after Monday and After can no longer
    // start on the 10th.
    b->stretch(doc, tc->positionFromSecs(secs(11)), true); // B runs into the next week
    QCOMPARE(s->finish, b->finish);
    QVERIFY(after->start >= s->finish);
    doc->completeOutlineEdit(VLDocument::EditIndent);
    // Checked as an exact date once the edit is completed; directly after the stretch the test
    // asks only that After does not start before S ends.
    QCOMPARE(after->start, secs(11));
    // The chain through the summary to its successor is critical; the short tasks beside it
    // are not. The subtasks take no late date from their summary's successor.
    QVERIFY(s->criticalPath);
    QVERIFY(after->criticalPath);
    QCOMPARE(a->lateSlack, b->lateSlack);
    QVERIFY(!side->criticalPath);
    QVERIFY(!loose->criticalPath);
    QCOMPARE(s->cost, 175.0);
    CHECK_OUTLINE(*doc);

    // Deleting the summary's first subtask leaves the chain consistent.
    doc->removeTaskByRow(o.row("A"));
    doc->completeOutlineEdit(VLDocument::EditDelete);
    // A was B's only predecessor, so nothing may be left in the list.
    QVERIFY(b->dependOnIds.isEmpty());
    // Without A's 100 the summary keeps B's 50 and Side's 25.
    QCOMPARE(s->cost, 75.0);
    CHECK_OUTLINE(*doc);
}

QTEST_MAIN(tst_Outline)
#include "tst_outline.moc"
