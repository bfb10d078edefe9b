/*
 * Checks how a task record is turned into XML or into an undo snapshot and back, including
 * incomplete and damaged input. A task with its fields filled in is the source of the round trips:
 * it is written, read into a new task, and the two are compared by shared helpers. The XML lives
 * in one member document, which the helpers replace on each call. Tasks that carry assignments are
 * made on the heap and registered in a member list, from which they and their assignments are
 * freed after each test.
 */
#include "resource.h"
#include "testsupport.h"
#include "undoitemdata.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QtTest>

using namespace TestSupport;

class tst_VLTaskElement : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, and cleanup() after each test function or data
    // row.
    void initTestCase() { initLibrary(); }
    void cleanup();
    void emptyRecordWritesNothing();
    void roundTrip();
    void idLists_data();
    void idLists();
    void widthsAtInterfaceScale();
    void boldThreshold_data();
    void boldThreshold();
    void missingAttributesKeepValues();
    void resourceListAnyChildTag();
    void repeatedChildrenApplyAgain();
    void undoRoundTrip();
    void undoNullItem();
    void undoShortSnapshot();

private:
    // A record with every saved field set, two hyperlinks and two assignments.
    VLTaskInfo *fullTask();
    QDomElement save(const VLTaskInfo &task);
    QDomElement element(const QString &xml);

    // Holds the tree behind the element that save() or element() returned, until the next call to
    // either of them.
    QDomDocument m_dom;
    QList<VLTaskInfo *> m_tasks;
};

// The assignments go first, while their task still holds the list, and then the task. A task on
// the stack is not registered in m_tasks, so assignments given to it would not be freed here.
void tst_VLTaskElement::cleanup()
{
    for (VLTaskInfo *task : qAsConst(m_tasks)) {
        qDeleteAll(task->resourceList);
        delete task;
    }
    m_tasks.clear();
}

// Sets the fields that compareAssignments() looks at. The name, units, cost and cost unit come
// from the caller, so that two assignments in one list can be told apart.
static Resource *assignment(const QString &name, double units, double cost, int costUnit)
{
    auto *r = new Resource;
    r->name = name;
    r->units = units;
    r->workSecs = 86400 * 3;
    r->id = 4;
    r->type = 0;
    r->cost = cost;
    r->costUnit = costUnit;
    r->overtimeCost = 12.25;
    r->overtimeUnit = 2;
    r->costPer = 7.5;
    return r;
}

VLTaskInfo *tst_VLTaskElement::fullTask()
{
    auto *t = new VLTaskInfo;
    m_tasks.append(t);
    t->resourceNames = QStringLiteral("Ann; Bob");
    // The angle brackets, ampersand and quotes have to be escaped in XML and come back unchanged.
    t->name = QStringLiteral("Design <draft> & \"review\"");
    t->priority = 3;
    t->progress = 5;
    t->percent = 0.1;
    t->start = 1717372800;
    t->finish = 1717632000;
    t->lateStart = 1717459200;
    t->lateFinish = 1717718400;
    // One second off start and finish, so a mix-up between the two pairs of dates cannot pass the
    // comparison.
    t->baseStart = 1717372801;
    t->baseFinish = 1717632001;
    t->earlySlack = QStringLiteral("1 d");
    t->lateSlack = QStringLiteral("2 d");
    t->durationSecs = 3 * 86400;
    t->durationUnits = UnitHour;
    t->work = 24.5;
    // Neither this nor the third below fits into a few digits. QCOMPARE lets doubles differ by
    // about one part in 1e12, so the saved text has to keep roughly that many digits.
    t->cost = 1234.5678901234;
    t->remainingCost = 1.0 / 3.0;
    t->baselineCost = QStringLiteral("$100.00");
    // An XML reader turns a raw line break inside an attribute into a space, so there it survives
    // only as a character reference.
    t->notes = QStringLiteral("line 1\nline 2");
    t->criticalPath = true;
    t->countWidth = 120.5;
    t->firstWidth = 12.25;
    t->milestone = false;
    t->isToggler = true;
    t->level = 2;
    t->id = 7;
    t->parentId = 3;
    t->hideId = 2;
    // The ids here and in childIds are not ascending, so sorting them anywhere on the way would
    // fail the comparison.
    t->dependIds = {9, 8};
    t->dependOnIds = {5};
    t->childIds = {11, 10, 12};
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(11);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    t->font = font;
    VLHyperlink *place = t->hyperlinkSheet.autoAddHyperlink();
    place->subAddress = QStringLiteral("Build");
    VLHyperlink *web = t->hyperlinkSheet.autoAddHyperlink();
    web->type = VLHyperlink::WebPage;
    web->address = QStringLiteral("example.org");
    t->resourceList << assignment(QStringLiteral("Ann"), 0.5, 40.0, 1)
                    << assignment(QStringLiteral("Bob"), 1.25, 300.5, 2);
    return t;
}

// Starts a new document on each call, so the list holds at most this one task. The result is a
// null element when saveTo() writes nothing, which is how emptyRecordWritesNothing() recognises a
// skipped record.
QDomElement tst_VLTaskElement::save(const VLTaskInfo &task)
{
    m_dom = QDomDocument();
    QDomElement list = m_dom.createElement(QStringLiteral("TaskList"));
    m_dom.appendChild(list);
    task.saveTo(list, 0);
    return list.firstChildElement();
}

// Text that is not well-formed gives a null element, not a partly read one.
QDomElement tst_VLTaskElement::element(const QString &xml)
{
    m_dom = QDomDocument();
    if (!m_dom.setContent(xml))
        return QDomElement();
    return m_dom.documentElement();
}

// Serves both the XML and the undo round trip, so it leaves out what they treat differently:
// criticalPath and the hyperlinks come back from XML but not from a snapshot. A failed QCOMPARE
// returns from this helper only; the calling test is marked as failed but runs on.
static void compareSavedFields(const VLTaskInfo &a, const VLTaskInfo &b)
{
    QCOMPARE(a.resourceNames, b.resourceNames);
    QCOMPARE(a.name, b.name);
    QCOMPARE(a.priority, b.priority);
    QCOMPARE(a.progress, b.progress);
    QCOMPARE(a.percent, b.percent);
    QCOMPARE(a.start, b.start);
    QCOMPARE(a.finish, b.finish);
    QCOMPARE(a.lateStart, b.lateStart);
    QCOMPARE(a.lateFinish, b.lateFinish);
    QCOMPARE(a.baseStart, b.baseStart);
    QCOMPARE(a.baseFinish, b.baseFinish);
    QCOMPARE(a.earlySlack, b.earlySlack);
    QCOMPARE(a.lateSlack, b.lateSlack);
    QCOMPARE(a.durationSecs, b.durationSecs);
    QCOMPARE(a.durationUnits, b.durationUnits);
    QCOMPARE(a.work, b.work);
    QCOMPARE(a.cost, b.cost);
    QCOMPARE(a.remainingCost, b.remainingCost);
    QCOMPARE(a.baselineCost, b.baselineCost);
    QCOMPARE(a.notes, b.notes);
    QCOMPARE(a.countWidth, b.countWidth);
    QCOMPARE(a.firstWidth, b.firstWidth);
    QCOMPARE(a.milestone, b.milestone);
    QCOMPARE(a.isToggler, b.isToggler);
    QCOMPARE(a.level, b.level);
    QCOMPARE(a.id, b.id);
    QCOMPARE(a.parentId, b.parentId);
    QCOMPARE(a.hideId, b.hideId);
    QCOMPARE(a.dependIds, b.dependIds);
    QCOMPARE(a.dependOnIds, b.dependOnIds);
    QCOMPARE(a.childIds, b.childIds);
    // Compared part by part and with bold() in place of the weight, because XML stores only
    // whether the font is bold.
    QCOMPARE(a.font.family(), b.font.family());
    QCOMPARE(a.font.pointSize(), b.font.pointSize());
    QCOMPARE(a.font.bold(), b.font.bold());
    QCOMPARE(a.font.italic(), b.font.italic());
    QCOMPARE(a.font.underline(), b.font.underline());
    QCOMPARE(a.font.strikeOut(), b.font.strikeOut());
}

static void compareAssignments(const VLTaskInfo &a, const VLTaskInfo &b)
{
    // A mismatch returns here, so at(i) below cannot run past the end of the second list.
    QCOMPARE(a.resourceList.size(), b.resourceList.size());
    for (int i = 0; i < a.resourceList.size(); ++i) {
        const Resource *x = a.resourceList.at(i);
        const Resource *y = b.resourceList.at(i);
        // Each task must have objects of its own; cleanup() would delete a shared one twice.
        QVERIFY(x != y);
        QCOMPARE(x->name, y->name);
        QCOMPARE(x->units, y->units);
        QCOMPARE(x->workSecs, y->workSecs);
        QCOMPARE(x->id, y->id);
        QCOMPARE(x->type, y->type);
        QCOMPARE(x->cost, y->cost);
        QCOMPARE(x->costUnit, y->costUnit);
        QCOMPARE(x->overtimeCost, y->overtimeCost);
        QCOMPARE(x->overtimeUnit, y->overtimeUnit);
        QCOMPARE(x->costPer, y->costPer);
    }
}

void tst_VLTaskElement::emptyRecordWritesNothing()
{
    VLTaskInfo fresh;
    // A new task has level 1, and that alone keeps it from being empty: with level 0 the same
    // record counts as blank and is skipped on saving.
    QVERIFY(!fresh.isEmpty());
    QCOMPARE(save(fresh).tagName(), QStringLiteral("Task"));

    VLTaskInfo blank;
    blank.level = 0;
    QVERIFY(blank.isEmpty());
    QVERIFY(save(blank).isNull());
}

void tst_VLTaskElement::roundTrip()
{
    VLTaskInfo *source = fullTask();
    const QDomElement e = save(*source);
    QCOMPARE(e.attribute(QStringLiteral("Childs")), QStringLiteral("11;10;12"));
    QCOMPARE(e.attribute(QStringLiteral("CriticalPath")), QStringLiteral("1"));
    QStringList children;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << c.tagName();
    // This also fixes the order in which the child elements are written.
    QCOMPARE(children, QStringList({"Format", "Hyperlinks", "ResourceList"}));

    auto *read = new VLTaskInfo;
    m_tasks.append(read);
    QVERIFY(read->parse(e, 0));
    compareSavedFields(*read, *source);
    QCOMPARE(read->criticalPath, true);
    compareAssignments(*read, *source);
    QCOMPARE(read->hyperlinkSheet.count(), 2);
    QCOMPARE(read->hyperlinkSheet.at(0)->subAddress, QStringLiteral("Build"));
    QCOMPARE(read->hyperlinkSheet.at(1)->type, int(VLHyperlink::WebPage));
    QCOMPARE(read->hyperlinkSheet.at(1)->address, QStringLiteral("example.org"));
}

// Texts are split at semicolons. In "3;;5" the empty part counts as 0 and is not skipped, which
// gives 3, 0, 5, while a wholly empty text gives no ids at all. Of repeated ids the first one
// stays, so "4;2;4;2" gives 4, 2.
void tst_VLTaskElement::idLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<unsigned int>>("ids");
    QTest::newRow("empty") << "" << QList<unsigned int>();
    QTest::newRow("empty part reads 0") << "3;;5" << QList<unsigned int>{3, 0, 5};
    QTest::newRow("duplicates dropped") << "4;2;4;2" << QList<unsigned int>{4, 2};
    QTest::newRow("not a number") << "x;6" << QList<unsigned int>{0, 6};
}

void tst_VLTaskElement::idLists()
{
    QFETCH(QString, text);
    QFETCH(QList<unsigned int>, ids);
    QDomElement e = element(QStringLiteral("<Task/>"));
    // The same text goes into all three attributes, so the three lists have to follow the same
    // reading rules.
    for (const char *name : {"Depends", "Predecessors", "Childs"})
        e.setAttribute(QLatin1String(name), text);
    VLTaskInfo task;
    task.parse(e, 0);
    QCOMPARE(task.dependIds, ids);
    QCOMPARE(task.dependOnIds, ids);
    QCOMPARE(task.childIds, ids);

    // Empty lists are still written, as empty attributes.
    VLTaskInfo fresh;
    const QDomElement saved = save(fresh);
    // attribute() also answers with an empty text when the attribute is missing, so hasAttribute()
    // is what proves that it was written.
    QVERIFY(saved.hasAttribute(QStringLiteral("Depends")));
    QCOMPARE(saved.attribute(QStringLiteral("Predecessors")), QString());
}

// At the interface scale these tests run with, widths pass through unchanged: 120 in the file is
// 120.0 in the task and is written again as "120", without decimals.
void tst_VLTaskElement::widthsAtInterfaceScale()
{
    VLTaskInfo task;
    task.parse(element(QStringLiteral("<Task CountWidth='120' FirstWidth='30.5'/>")), 0);
    QCOMPARE(task.countWidth, 120.0);
    QCOMPARE(task.firstWidth, 30.5);
    QCOMPARE(save(task).attribute(QStringLiteral("CountWidth")), QStringLiteral("120"));
}

// QFont::bold() is true for weights above QFont::Medium, which is 57 on this scale. So 57 is saved
// as "0" and 63 as "1".
void tst_VLTaskElement::boldThreshold_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("bold");
    QTest::newRow("63") << 63 << "1";
    QTest::newRow("57") << 57 << "0";
}

void tst_VLTaskElement::boldThreshold()
{
    QFETCH(int, weight);
    QFETCH(QString, bold);
    VLTaskInfo task;
    task.font.setWeight(weight);
    const QDomElement format = save(task).firstChildElement(QStringLiteral("Format"));
    QCOMPARE(format.attribute(QStringLiteral("Bold")), bold);

    VLTaskInfo read;
    read.parse(element(QStringLiteral("<Task><Format Bold='1'/></Task>")), 0);
    // Only the flag is stored, so the exact weight does not survive: 63 is saved as "1" and read
    // back as 75.
    QCOMPARE(read.font.weight(), 75);
}

// A missing or empty text leaves the value alone, but a text that is not a number is taken as 0,
// which is why level drops from its default 1 to 0. Unknown attributes and elements are passed
// over.
void tst_VLTaskElement::missingAttributesKeepValues()
{
    VLTaskInfo task;
    task.name = QStringLiteral("kept");
    task.durationUnits = UnitWeek;
    task.font.setPointSize(13);
    task.parse(element(QStringLiteral("<Task Name='' Level='x' Priority='12' Unknown='1'>"
                                      "<Format Family='' PointSize=''/><Other/></Task>")), 0);
    QCOMPARE(task.name, QStringLiteral("kept"));
    QCOMPARE(task.durationUnits, unsigned(UnitWeek));
    QCOMPARE(task.level, 0);
    QCOMPARE(task.priority, 12);
    QCOMPARE(task.font.pointSize(), 13);
}

// Each child of ResourceList becomes an assignment, whatever its tag is. Missing attributes fall
// back to defaults: cost unit 1 for the first entry and units 1.0 for the second. The units are
// stored under the name Percent.
void tst_VLTaskElement::resourceListAnyChildTag()
{
    auto *task = new VLTaskInfo;
    m_tasks.append(task);
    task->parse(element(QStringLiteral("<Task><ResourceList><Resource Name='Ann' Percent='0.5'/>"
                                       "<Whatever Name='Bob' CostUnit='3'/></ResourceList></Task>")), 0);
    QCOMPARE(task->resourceList.size(), 2);
    QCOMPARE(task->resourceList.at(0)->units, 0.5);
    QCOMPARE(task->resourceList.at(0)->costUnit, 1);
    QCOMPARE(task->resourceList.at(1)->name, QStringLiteral("Bob"));
    QCOMPARE(task->resourceList.at(1)->units, 1.0);
    QCOMPARE(task->resourceList.at(1)->costUnit, 3);
}

// Children are applied in document order, and a later one overrides an earlier one of its kind.
// The second Format puts 14 over 8, the second ResourceList replaces A and B with C, and
// Hyperlinks drops the link the task already had.
void tst_VLTaskElement::repeatedChildrenApplyAgain()
{
    auto *task = new VLTaskInfo;
    m_tasks.append(task);
    task->hyperlinkSheet.autoAddHyperlink();
    task->parse(element(QStringLiteral(
        "<Task><Format PointSize='8'/><ResourceList><R Name='A'/><R Name='B'/></ResourceList>"
        "<Hyperlinks><Hyperlink ID='5' Type='3'/></Hyperlinks>"
        "<Format PointSize='14'/><ResourceList><R Name='C'/></ResourceList></Task>")), 0);
    QCOMPARE(task->font.pointSize(), 14);
    QCOMPARE(task->resourceList.size(), 1);
    QCOMPARE(task->resourceList.at(0)->name, QStringLiteral("C"));
    QCOMPARE(task->hyperlinkSheet.count(), 1);
    QCOMPARE(task->hyperlinkSheet.at(0)->id, 5);
}

void tst_VLTaskElement::undoRoundTrip()
{
    VLTaskInfo *source = fullTask();
    // The repeated 9 puts three ids into the snapshot although the restored task keeps two. The
    // returned index has to step over all three, or it would not point at the 45 added below.
    source->dependIds = {9, 8, 9};
    source->beginPoint = QPointF(10.5, 20);
    source->endPoint = QPointF(130.25, 35);
    UndoItemData item;
    source->getUndoVal(&item);
    QCOMPARE(item.id, 7u);
    item.intValues.append(45); // the undo record keeps the row height right after the task

    auto *restored = new VLTaskInfo;
    m_tasks.append(restored);
    // The source has true here, so finding false at the end proves that restoring leaves this
    // field alone.
    restored->criticalPath = false;
    const int heightIndex = restored->setUndoVal(&item);
    // The result is the position just after the task's own numbers, where the caller continues
    // with its values.
    QCOMPARE(heightIndex, item.intValues.size() - 1);
    QCOMPARE(item.intValues.at(heightIndex), 45);

    source->dependIds = {9, 8}; // restoring drops the repeated successor
    compareSavedFields(*restored, *source);
    QCOMPARE(restored->beginPoint, source->beginPoint);
    QCOMPARE(restored->endPoint, source->endPoint);
    compareAssignments(*restored, *source);
    QCOMPARE(restored->font.weight(), 75);
    QCOMPARE(restored->criticalPath, false);
    QCOMPARE(restored->hyperlinkSheet.count(), 0);
}

// Both calls have to accept a null item; restoring then answers -1, which cannot be mistaken for
// an index.
void tst_VLTaskElement::undoNullItem()
{
    VLTaskInfo task;
    task.getUndoVal(nullptr);
    QCOMPARE(task.setUndoVal(nullptr), -1);
}

void tst_VLTaskElement::undoShortSnapshot()
{
    // A damaged snapshot claiming a million successors restores what it holds and stops.
    UndoItemData item;
    // The successor count stands at index 7 and only two ids follow it. Reading has to stop at the
    // end of the list and not at the claimed count, so 4 and 5 are kept and the returned index is
    // at least 10.
    item.intValues = {9, 0, 0, 0, 0, 0, 0, 1000000, 4, 5};
    VLTaskInfo task;
    QVERIFY(task.setUndoVal(&item) >= item.intValues.size());
    QCOMPARE(task.dependIds, QList<unsigned int>({4, 5}));
    QVERIFY(task.resourceList.isEmpty());
}

// Starts a GUI application, which QFont needs.
QTEST_MAIN(tst_VLTaskElement)
#include "tst_vltaskelement.moc"
