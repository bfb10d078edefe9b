/*
 * Checks the document model in memory, without a window. Tests build a VLDocument on the stack,
 * fill it through the TestSupport helpers or by hand, and compare what its calls return. A task is
 * addressed in three ways: by position in taskInfoList from 0, by tag, which is the position plus
 * one so that 0 means none, and by row, which counts visible tasks. A slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name once per table row. initTestCase runs before
 * the tests and calls initLibrary once for them.
 */
#include "resource.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QtTest>

using namespace TestSupport;

class tst_VLDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newDocumentDefaults();
    void collapsedSummaryLookups();
    void rowGeometry();
    void pointToTask_data();
    void pointToTask();
    void listPrimitives();
    void removeReleasesAssignments();
    void themeColors_data();
    void themeColors();
    void findText_data();
    void findText();
    void replaceText_data();
    void replaceText();
    void unitNames();
    void microTimeTexts();
    void syncXmlCopiesElementTree();

private:
    // Positions: 0 "A", 1 "Phase" (collapsed) with 2 "B" and 3 "C", 4 "D".
    void buildCollapsedFixture(VLDocument &doc);
};

void tst_VLDocument::initTestCase()
{
    initLibrary();
}

// Ids are given in the order of adding, starting at 1, so position p holds id p + 1. Phase is
// therefore id 2 and D is id 5, which the id lists in the tests rely on. Adding a task in between
// shifts the expected numbers.
void tst_VLDocument::buildCollapsedFixture(VLDocument &doc)
{
    const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
    addTask(doc, "A", monday, 1);
    VLTaskInfo *phase = addTask(doc, "Phase", monday, 2);
    addTask(doc, "B", monday, 1, phase->id);
    addTask(doc, "C", monday.addDays(1), 1, phase->id);
    addTask(doc, "D", monday.addDays(2), 1);
    // With B and C hidden, five positions leave three rows: A is row 0, Phase row 1 and D row 2.
    collapse(doc, phase->id);
}

void tst_VLDocument::newDocumentDefaults()
{
    VLDocument doc;
    QVERIFY(doc.taskInfoList.isEmpty());
    QVERIFY(!doc.isModified);
    QCOMPARE(doc.majorUnit, 3u);
    QCOMPARE(doc.unitWidth, 100);
    QCOMPARE(doc.projectUnit, 4u);
    // Checks both ends of the working run, 0 and 4, and the two free days after it.
    QVERIFY(doc.workDays[0] && doc.workDays[4] && !doc.workDays[5] && !doc.workDays[6]);
    QCOMPARE(doc.dayTimeList.size(), 2);
    QVERIFY(doc.docGuid.startsWith('{') && doc.docGuid.endsWith('}'));
    QVERIFY(doc.taskCollection && doc.resourceInfoData && doc.rowColumnData && doc.microDocument);
    // The managers hold a pointer back to their document, so the address is compared and not a
    // copy of its content.
    QCOMPARE(doc.actionManager.document, &doc);
    QCOMPARE(doc.clipbdManager.document, &doc);
    // columnDataList is longer than columnCount says, so the two cannot stand in for each other as
    // loop bounds.
    QCOMPARE(doc.rowColumnData->columnDataList.size(), 24);
    QCOMPARE(doc.rowColumnData->columnCount(), 8);
    QCOMPARE(doc.rowColumnData->columnDataList.at(1)->title, QStringLiteral("Task"));
    // Without tasks both calls give 0 instead of failing, so callers cannot tell an empty plan
    // from a real 0.
    QCOMPARE(doc.maxTaskID(), 0u);
    QCOMPARE(doc.getMinStartSecs(), 0u);
    QVERIFY(!doc.saveXml(QStringLiteral("/nonexistent-folder/unused.xml"), false, true));
}

void tst_VLDocument::collapsedSummaryLookups()
{
    VLDocument doc;
    buildCollapsedFixture(doc);
    const unsigned int phaseId = doc.getTaskInfoAt(1)->id;
    const unsigned int cId = doc.getTaskInfoAt(3)->id;

    // Tag 3 is position 2, the hidden B, and tag 6 is one past the last task. Both give null, as
    // tag 0 does.
    QVERIFY(!doc.getTaskByTag(0));
    QVERIFY(!doc.getTaskByTag(3));
    QVERIFY(!doc.getTaskByTag(6));
    QCOMPARE(doc.getTaskByTag(5)->name, QStringLiteral("D"));
    // Position 3 is C, hidden under Phase, so the row of its collapsed summary is returned: 1.
    QCOMPARE(doc.getRowByPos(3), 1);
    QCOMPARE(doc.getRowByPos(4), 2);
    // Unlike getRowByPos, this lookup does not fall back to the summary: tag 4 is the same hidden
    // C and gives -1.
    QCOMPARE(doc.getRowByTag(4), -1);
    QCOMPARE(doc.getRowByTag(5), 2);
    QCOMPARE(doc.getRowByTag(0), -1);
    // C is hidden, so the tag is that of Phase: position 1, tag 2. An unknown id gives 0, the tag
    // of no task.
    QCOMPARE(doc.getTagByTaskID(cId), 2u);
    QCOMPARE(doc.getTagByTaskID(9999), 0u);
    // Row 2 skips the hidden positions 2 and 3 and lands on D at 4. Row 3 does not exist.
    QCOMPARE(doc.getPosByRow(2), 4);
    QCOMPARE(doc.getPosByRow(3), -1);
    QCOMPARE(doc.getTaskInfoByRow(1)->id, phaseId);
    QVERIFY(!doc.getTaskInfoByRow(3));
    QCOMPARE(doc.rowColumnData->rowCount(), 3);
    // Hidden tasks count too: the result is 2 although the visible tasks are at the top level.
    QCOMPARE(doc.getMaxLevel(), 2);

    QList<unsigned int> top;
    doc.taskParentZeroIDList(top);
    QCOMPARE(top, (QList<unsigned int>{1, 2, 5}));
    // Blanks around the name are ignored in the lookup.
    QCOMPARE(doc.getTaskInfoByName("  Phase ")->id, phaseId);
    // A single task of that name is enough for true.
    QVERIFY(doc.isHaveSameTaskName("D"));
    QCOMPARE(doc.getPreTaskInfoByTaskInfo(doc.getTaskInfoAt(1))->name, QStringLiteral("A"));
    QVERIFY(!doc.getPreTaskInfoByTaskInfo(doc.getTaskInfoAt(0)));
}

void tst_VLDocument::rowGeometry()
{
    VLDocument doc;
    buildCollapsedFixture(doc);
    // The header is 40 high and the rows 30, so row 0 spans 40 to 70, row 1 ends at 100 and row 2
    // at 130. A row outside the list gives the bottom of the header. With the flag off the bottom
    // of the row is returned, with it on a point 7.5 below its top.
    QCOMPARE(doc.getRowYByRow(-1, false), 40.0);
    QCOMPARE(doc.getRowYByRow(99, false), 40.0);
    QCOMPARE(doc.getRowYByRow(0, false), 70.0);
    QCOMPARE(doc.getRowYByRow(0, true), 47.5);
    QCOMPARE(doc.getRowYByPos(4, false), 130.0);
    // A hidden task and a position past the end give the bottom of the last visible row.
    QCOMPARE(doc.getRowYByPos(2, false), 130.0);
    QCOMPARE(doc.getRowYByPos(17, false), 130.0);
    // A row owns its bottom edge but not its top one: 40 is still header, 70 still belongs to row
    // 0 and 71 to row 1.
    QCOMPARE(doc.getRowByPtY(40, false), -1);
    QCOMPARE(doc.getRowByPtY(40.5, false), 0);
    QCOMPARE(doc.getRowByPtY(70, false), 0);
    QCOMPARE(doc.getRowByPtY(71, false), 1);
    QCOMPARE(doc.getRowByPtY(500, false), -1);
    // The flag turns a point below the last row into that row instead of -1.
    QCOMPARE(doc.getRowByPtY(500, true), 2);
}

// A milestone is hit within 7.5 of the middle of its first unit, both edges included. With width
// 60 the middle is 100 + 30 = 130, so 122.5 and 137.5 hit. Widths 100 and 20 put the left edge at
// 142.5 and 102.5. Width 45 does not follow this rule: the start point itself hits. A bar from 100
// to 300 takes 2 more on either side.
void tst_VLDocument::pointToTask_data()
{
    QTest::addColumn<int>("unitWidth");
    QTest::addColumn<bool>("milestone");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("hit");
    QTest::newRow("milestone 60 left edge") << 60 << true << 122.5 << true;
    QTest::newRow("milestone 60 right edge") << 60 << true << 137.5 << true;
    QTest::newRow("milestone 60 before") << 60 << true << 122.4 << false;
    QTest::newRow("milestone 60 after") << 60 << true << 137.6 << false;
    QTest::newRow("milestone 100") << 100 << true << 142.5 << true;
    QTest::newRow("milestone 20") << 20 << true << 102.5 << true;
    QTest::newRow("milestone other width") << 45 << true << 100.0 << true;
    QTest::newRow("bar start slack") << 100 << false << 98.0 << true;
    QTest::newRow("bar end slack") << 100 << false << 302.0 << true;
    QTest::newRow("bar outside") << 100 << false << 302.5 << false;
}

void tst_VLDocument::pointToTask()
{
    QFETCH(int, unitWidth);
    QFETCH(bool, milestone);
    QFETCH(double, x);
    QFETCH(bool, hit);
    VLDocument doc;
    doc.unitWidth = unitWidth;
    VLTaskInfo *task = addTask(doc, "M", QDateTime(QDate(2024, 6, 3), QTime(0, 0)), milestone ? 0 : 1);
    // The points are set by hand because no scene lays the task out here. 47.5 lies within row 0,
    // which ends at 70.
    task->beginPoint = QPointF(100, 47.5);
    task->endPoint = QPointF(300, 47.5);
    // With the flag on, x must meet the shape; with it off, a y within the row is enough. At y 20
    // the point is in the header and finds nothing.
    QCOMPARE(doc.getTaskInfoByToScenePoint(QPointF(x, 50), true) == task, hit);
    QCOMPARE(doc.getTaskInfoByToScenePoint(QPointF(x, 50), false), task);
    QVERIFY(!doc.getTaskInfoByToScenePoint(QPointF(x, 20), false));
}

void tst_VLDocument::listPrimitives()
{
    VLDocument doc;
    buildCollapsedFixture(doc);
    // The document takes over the inserted tasks, so the test does not delete them.
    auto *inserted = new VLTaskInfo;
    inserted->id = 50;
    // Row 2 is "D" at position 4: the new task goes before it.
    doc.insertTaskInfoList(2, inserted);
    QCOMPARE(doc.getPosByID(50), 4);
    auto *appended = new VLTaskInfo;
    appended->id = 51;
    // Row 99 does not exist, so the task goes to the end of the list.
    doc.insertTaskInfoList(99, appended);
    QCOMPARE(doc.getPosByID(51), doc.taskInfoList.size() - 1);
    // Null is ignored: five fixture tasks and two new ones make 7.
    doc.appendTaskInfoList(nullptr);
    QCOMPARE(doc.taskInfoList.size(), 7);

    // Row heights are kept in step with the tasks: removing one task takes one height away.
    const int heightsBefore = doc.rowColumnData->rowHeightList.size();
    doc.removeTaskInfoByID(1);
    QCOMPARE(doc.taskInfoList.size(), 6);
    QCOMPARE(doc.rowColumnData->rowHeightList.size(), heightsBefore - 1);
    doc.removeTaskInfoByID(12345);
    QCOMPARE(doc.taskInfoList.size(), 6);
    // Index -1 and id 0 match no task. Nothing may be replaced here, since inserted is already in
    // the list and would stand in it twice.
    doc.replaceAt(-1, inserted);
    doc.replaceByID(0, inserted);
    QCOMPARE(doc.taskInfoList.size(), 6);
    doc.clearTaskInfoList();
    QVERIFY(doc.taskInfoList.isEmpty());
}

void tst_VLDocument::removeReleasesAssignments()
{
    // Runs under LeakSanitizer: neither removing a task nor destroying the document leaks.
    VLDocument doc;
    VLTaskInfo *a = addTask(doc, "A", QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    VLTaskInfo *b = addTask(doc, "B", QDateTime(QDate(2024, 6, 4), QTime(0, 0)), 1);
    // A task owns the resources in its resourceList. Those of A must go with the removal, those of
    // B with the document.
    a->resourceList.append(new Resource);
    b->resourceList.append(new Resource);
    b->resourceList.append(new Resource);
    // a dangles after this call; its id is read before.
    doc.removeTaskInfoByID(a->id);
    QCOMPARE(doc.taskInfoList.size(), 1);
}

// Valid theme indexes and roles both run from 0 to 7. A value outside gives white instead of a
// read past the end of a list.
void tst_VLDocument::themeColors_data()
{
    QTest::addColumn<int>("themeIndex");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("color");
    QTest::newRow("task bar") << 0 << 4 << QColor("#68da68");
    QTest::newRow("milestone set 7") << 7 << 7 << QColor("#f9bf7a");
    QTest::newRow("summary set 3") << 3 << 2 << QColor("#f29f96");
    QTest::newRow("index past the sets") << 8 << 4 << QColor(Qt::white);
    QTest::newRow("negative index") << -1 << 4 << QColor(Qt::white);
    QTest::newRow("role past the end") << 0 << 8 << QColor(Qt::white);
    QTest::newRow("negative role") << 2 << -1 << QColor(Qt::white);
}

void tst_VLDocument::themeColors()
{
    QFETCH(int, themeIndex);
    QFETCH(int, role);
    QFETCH(QColor, color);
    VLDocument doc;
    QCOMPARE(doc.themeColorList.size(), 8);
    // The field is written without a check, so themeColor has to check the index itself.
    doc.themeIndex = themeIndex;
    QCOMPARE(doc.themeColor(role), color);
}

// The text is searched as written: tags and entities are neither stripped nor decoded, so "Build
// it" is not found across a closing tag.
void tst_VLDocument::findText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain") << "Design review" << "review" << false << false << true;
    QTest::newRow("case ignored") << "Design review" << "REVIEW" << false << false << true;
    QTest::newRow("case kept") << "Design review" << "REVIEW" << true << false << false;
    QTest::newRow("whole word missing") << "Designer" << "Design" << false << true << false;
    QTest::newRow("markup is text") << "<b>Build</b> it" << "Build it" << false << false << false;
    QTest::newRow("markup found as written") << "<b>&amp; it" << "<b>&amp;" << false << false << true;
    QTest::newRow("angle brackets in plain name") << "R&D <x>" << "<x>" << false << false << true;
    QTest::newRow("empty text") << "" << "a" << false << false << false;
}

void tst_VLDocument::findText()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(bool, found);
    VLDocument doc;
    QCOMPARE(doc.findTextStr(text, what, caseSensitive, wholeWords), found);
}

// The replaced column is false when the text ends up unchanged, even if a match was found, as in
// the row with the same text. Replaced text is not searched again: "ab" with a to aa gives "aab"
// and stops.
void tst_VLDocument::replaceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("firstOnly");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("result");
    QTest::newRow("all") << "a-a-a" << "a" << "bb" << false << true << "bb-bb-bb";
    QTest::newRow("first only") << "a-a-a" << "a" << "b" << true << true << "b-a-a";
    QTest::newRow("same text") << "a-a" << "a" << "a" << false << false << "a-a";
    QTest::newRow("no match") << "xyz" << "a" << "b" << false << false << "xyz";
    QTest::newRow("plain name keeps its characters") << "R&D <x>" << "R" << "Q" << false << true << "Q&D <x>";
    QTest::newRow("replacement holds the match") << "ab" << "a" << "aa" << false << true << "aab";
    QTest::newRow("markup kept as written") << "<b>Old</b> &amp; name" << "Old" << "New" << false << true
                                           << "<b>New</b> &amp; name";
}

void tst_VLDocument::replaceText()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, firstOnly);
    QFETCH(bool, replaced);
    QFETCH(QString, result);
    VLDocument doc;
    // The text is changed in place, so the return value is checked first and the variable after
    // it.
    QCOMPARE(doc.replaceTextStr(text, what, with, true, false, firstOnly), replaced);
    QCOMPARE(text, result);
}

void tst_VLDocument::unitNames()
{
    VLDocument doc;
    QCOMPARE(doc.getNameByMinorUnit(2, false), QStringLiteral("mon"));
    QCOMPARE(doc.getNameByMinorUnit(4, true), QStringLiteral("Workday"));
    // An index past the last unit gives an empty name.
    QVERIFY(doc.getNameByMinorUnit(7, true).isEmpty());
}

void tst_VLDocument::microTimeTexts()
{
    const unsigned int morning = localSecs(2024, 3, 5, 8, 0);
    // The number overload adds seconds to the moment: 08:00 plus 3600 is 09:00. The text overload
    // puts the given time of day in place of the old one when its flag is on and ignores it when
    // off.
    QCOMPARE(VLDocument::uintToMicroTimeFormat(morning, 0), QStringLiteral("2024-03-05T08:00:00"));
    QCOMPARE(VLDocument::uintToMicroTimeFormat(morning, 3600), QStringLiteral("2024-03-05T09:00:00"));
    QCOMPARE(VLDocument::uintToMicroTimeFormat(morning, QStringLiteral("17:00:00"), true),
             QStringLiteral("2024-03-05T17:00:00"));
    QCOMPARE(VLDocument::uintToMicroTimeFormat(morning, QStringLiteral("17:00:00"), false),
             QStringLiteral("2024-03-05T08:00:00"));
    // Seconds since local midnight: 13:30 is 46800 + 1800 = 48600.
    QCOMPARE(VLDocument::getUintTime(localSecs(2024, 3, 5, 13, 30)), 13u * 3600 + 30 * 60);
}

void tst_VLDocument::syncXmlCopiesElementTree()
{
    QDomDocument src;
    QVERIFY(src.setContent(QStringLiteral("<Task a=\"1\"><UID>3</UID><Ext><F>x</F></Ext></Task>")));
    QDomDocument out;
    // The target must be created by the document it will be appended to. syncXml fills its
    // children; the attribute a of the source is not carried over.
    QDomElement dest = out.createElement(QStringLiteral("Task"));
    QDomElement root = src.documentElement();
    VLDocument doc;
    QVERIFY(doc.syncXml(dest, root, out));
    out.appendChild(dest);
    // An indent of -1 writes no line breaks, so the text can be compared exactly.
    QCOMPARE(out.toString(-1), QStringLiteral("<Task><UID>3</UID><Ext><F>x</F></Ext></Task>"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_VLDocument)
#include "tst_vldocument.moc"
