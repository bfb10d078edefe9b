/*
 * Tests the grid of the task table: its columns, the row heights, their XML form, their undo
 * records and the text shown in each cell. A column is addressed in two ways, by its position in
 * the full list and by its number among the visible ones, and many checks here pin down which of
 * the two a call expects. Row heights likewise are stored per task, hidden ones included, while
 * callers often pass visible rows. The tests make their own documents or grids, but the formats in
 * DataFormat and the column names in RowColumnData are static and shared by all of them.
 */
#include "dataformat.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "undocoldata.h"
#include "undoitemdata.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QtTest>

using namespace TestSupport;

class tst_RowColumnData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultColumns();
    void lookupsOutOfRange();
    void moveColumn();
    void insertRowHeightByRow_data();
    void insertRowHeightByRow();
    void saveWritesHeightsAndColumns();
    void parseRowHeights_data();
    void parseRowHeights();
    void parseColumnsReplacesList();
    void parseKeepsHeightsForClipboard();
    void undoColumnValues();
    void itemText_data();
    void itemText();
    void itemTextOutOfRange();
    void replaceColumns();
    void kindOfCreatedAndLoadedColumns_data();
    void kindOfCreatedAndLoadedColumns();
    void kindOutlivesTheTitle_data();
    void kindOutlivesTheTitle();

private:
    static QDomElement savedGrid(const RowColumnData &grid, QDomDocument &dom);
};

// Fixes one currency and one date format, so that expected texts such as "$1,234.5" and
// "06/03/2024 08:00" do not hang on other settings. This comes after initLibrary(), so nothing
// done there can replace these values.
void tst_RowColumnData::initTestCase()
{
    initLibrary();
    DataFormat::s_currencyUnits = {{QStringLiteral("Test dollar"), QStringLiteral("TST"), QStringLiteral("$")}};
    DataFormat::s_deftCurrencyFmt = 0;
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy")};
    DataFormat::s_deftDateFmt = 0;
}

// Saves the grid below a new root element and returns that element, ready for parse(). An XML
// document has a single root, so callers pass a fresh QDomDocument for each save.
QDomElement tst_RowColumnData::savedGrid(const RowColumnData &grid, QDomDocument &dom)
{
    QDomElement holder = dom.createElement(QStringLiteral("RowColumn"));
    dom.appendChild(holder);
    grid.save(holder);
    return holder;
}

void tst_RowColumnData::defaultColumns()
{
    VLDocument doc;
    const RowColumnData &grid = *doc.rowColumnData;
    // The list holds 24 columns, of which the first 8 are visible; the other 16 are there but
    // hidden.
    QCOMPARE(grid.columnDataList.size(), 24);
    QCOMPARE(grid.columnCount(), 8);
    const QStringList shown = {"ID", "Task", "Start", "Finish", "Duration", "Progress", "Priority", "Resources"};
    const QList<double> widths = {30, 240, 128, 128, 80, 80, 80, 200};
    for (int col = 0; col < 8; ++col) {
        QCOMPARE(grid.getColumnDataByColumn(col)->title, shown.at(col));
        QCOMPARE(grid.getColumnDataByColumn(col)->width, widths.at(col));
    }
    // Successors is a known kind of column, yet a new grid does not contain it, so the lookup must
    // cope with a name that is not in the list.
    QVERIFY(!grid.getColumnDataByName(QStringLiteral("Successors")));
    QCOMPARE(grid.getColumnDataByName(QStringLiteral("Outline Level"))->isHide, true);
    QCOMPARE(grid.getColumnDataByName(QStringLiteral("Early Start"))->width, 128.0);
}

void tst_RowColumnData::lookupsOutOfRange()
{
    VLDocument doc;
    const RowColumnData &grid = *doc.rowColumnData;
    QVERIFY(!grid.getColumnDataByColumn(grid.columnCount()));
    QVERIFY(!grid.getColumnDataByColumn(-1));
    QVERIFY(!grid.getColumnDataByPos(24));
    QCOMPARE(grid.getColumnByName(QString()), -1);
    QCOMPARE(grid.getPosByName(QString()), -1);
    // A hidden column has a position but no visible number: Cost is at 9 in the list and has
    // column -1. Code that mixes the two up would address the wrong column.
    QCOMPARE(grid.getColumnByName(QStringLiteral("Cost")), -1); // hidden
    QCOMPARE(grid.getPosByName(QStringLiteral("Cost")), 9);
    // The document has no tasks, so there is no row height to find and the answer is 0, not the
    // default height.
    QCOMPARE(grid.getRowHeightByPos(0, true), 0.0);
    QCOMPARE(grid.getRowHeightByRow(-1), 0.0);

    // Without a document a grid starts with no columns and no rows, and asking for a cell gives an
    // empty text.
    RowColumnData orphan(nullptr);
    QCOMPARE(orphan.columnDataList.size(), 0);
    QCOMPARE(orphan.rowCount(), 0);
    QCOMPARE(orphan.itemText(0, 0), QString());
}

void tst_RowColumnData::moveColumn()
{
    VLDocument doc;
    RowColumnData &grid = *doc.rowColumnData;
    // Takes Duration out of column 4 and puts it in at 1; Task, Start and Finish each shift one
    // place to the right, while Progress at 5 and the hidden columns behind stay where they are.
    grid.moveColumnDataList(4, 1);
    const QStringList expected = {"ID", "Duration", "Task", "Start", "Finish", "Progress"};
    for (int pos = 0; pos < expected.size(); ++pos)
        QCOMPARE(grid.getColumnDataByPos(pos)->title, expected.at(pos));
    QCOMPARE(grid.getColumnDataByPos(8)->title, QStringLiteral("Hyperlinks"));
    grid.moveColumnDataList(0, 8); // no visible column 8: nothing moves
    QCOMPARE(grid.getColumnDataByPos(0)->title, QStringLiteral("ID"));
}

void tst_RowColumnData::insertRowHeightByRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<double>>("heights");
    // Tasks: 0 "A", 1 "Phase" (collapsed) with 2 "B", 3 "D"; visible rows A, Phase, D.
    QTest::newRow("negative row before first") << -5 << QList<double>{50, 30, 30, 30, 30};
    QTest::newRow("second visible row") << 1 << QList<double>{30, 50, 30, 30, 30};
    // Visible row 2 is task D, at position 3 because the hidden B lies between. The height must go
    // to 3; using the row as a position would give it to B's place.
    QTest::newRow("after hidden child") << 2 << QList<double>{30, 30, 30, 50, 30};
    QTest::newRow("beyond last appends") << 9 << QList<double>{30, 30, 30, 30, 50};
}

void tst_RowColumnData::insertRowHeightByRow()
{
    QFETCH(int, row);
    QFETCH(QList<double>, heights);
    VLDocument doc;
    const QDateTime start(QDate(2024, 6, 3), QTime(0, 0));
    addTask(doc, QStringLiteral("A"), start, 1);
    const unsigned int phase = addTask(doc, QStringLiteral("Phase"), start, 1)->id;
    addTask(doc, QStringLiteral("B"), start, 1, phase);
    addTask(doc, QStringLiteral("D"), start, 1);
    // Must come before the insert: hiding B is what makes visible rows and list positions differ.
    collapse(doc, phase);
    doc.rowColumnData->insertRowHeightByRow(row, 50);
    QCOMPARE(doc.rowColumnData->rowHeightList, heights);
}

void tst_RowColumnData::saveWritesHeightsAndColumns()
{
    VLDocument doc;
    RowColumnData &grid = *doc.rowColumnData;
    grid.rowHeightList = {30, 30, 45.5};
    // Position 9 is Cost, a hidden column. Its width must be saved too, or it would be lost for
    // the time the column is shown again.
    grid.getColumnDataByPos(9)->width = 123.5;
    QDomDocument dom;
    const QDomElement holder = savedGrid(grid, dom);
    QCOMPARE(holder.firstChildElement().tagName(), QStringLiteral("RowHeightList"));
    QCOMPARE(holder.firstChildElement().attribute("RowHeight"), QStringLiteral("30;30;45.5"));
    const QDomElement list = holder.firstChildElement("ColumnList");
    QCOMPARE(list.childNodes().size(), 24);
    const QDomElement cost = list.childNodes().at(9).toElement();
    QCOMPARE(cost.attribute("IsHide"), QStringLiteral("1"));
    // Key is the number of the column's kind and not its title. In a grid with the default order
    // it equals the position.
    QCOMPARE(cost.attribute("Key"), QStringLiteral("9"));
    QCOMPARE(cost.attribute("Width"), QStringLiteral("123.5"));
    QCOMPARE(list.firstChildElement().attribute("IsHide"), QStringLiteral("0"));

    grid.rowHeightList.clear();
    QDomDocument empty;
    // With no heights the attribute is empty or absent, both of which read back as an empty text.
    QCOMPARE(savedGrid(grid, empty).firstChildElement().attribute("RowHeight"), QString());
}

void tst_RowColumnData::parseRowHeights_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("heights");
    QTest::newRow("plain") << "30;30;45.5" << QList<double>{30, 30, 45.5};
    // An empty part still takes its place as 0, so the heights behind it stay with their tasks.
    QTest::newRow("empty part is 0") << "30;;45" << QList<double>{30, 0, 45};
    // An attribute that is empty as a whole is no list of one zero: the old heights remain.
    QTest::newRow("empty keeps old") << "" << QList<double>{1, 2};
    // Each bad part is mended by itself: text, negative numbers and nan become 0, and a huge value
    // is cut to 100000. The number of parts stays the same.
    QTest::newRow("garbage and absurd") << "abc;-4;1e300;nan" << QList<double>{0, 0, 100000, 0};
}

void tst_RowColumnData::parseRowHeights()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, heights);
    QDomDocument dom;
    dom.setContent(QStringLiteral("<RowColumn><RowHeightList RowHeight=\"%1\"/></RowColumn>").arg(text));
    RowColumnData grid(nullptr);
    // Old heights that appear in no other row, so that the table can tell values kept from values
    // read.
    grid.rowHeightList = {1, 2};
    grid.parse(dom.documentElement(), false);
    QCOMPARE(grid.rowHeightList, heights);
}

void tst_RowColumnData::parseColumnsReplacesList()
{
    VLDocument doc;
    RowColumnData &grid = *doc.rowColumnData;
    QDomDocument dom;
    // Mixes good and odd input: an unknown element before the list, a child with another tag and
    // an unknown key, and an empty width. The three children must replace all 24 default columns.
    dom.setContent(QStringLiteral("<RowColumn><Other/><ColumnList>"
                                  "<Column IsHide=\"0\" Key=\"4\" Width=\"90\"/>"
                                  "<Anything Key=\"77\"/>"
                                  "<Column IsHide=\"1\" Key=\"1\" Width=\"\"/>"
                                  "</ColumnList></RowColumn>"));
    grid.parse(dom.documentElement(), false);
    QCOMPARE(grid.columnDataList.size(), 3);
    QCOMPARE(grid.getColumnDataByPos(0)->title, QStringLiteral("Duration"));
    QCOMPARE(grid.getColumnDataByPos(0)->width, 90.0);
    // The child counts as a column whatever its tag. Key 77 has no name, so the title stays empty,
    // and the missing IsHide means visible; that makes two visible columns of three.
    QCOMPARE(grid.getColumnDataByPos(1)->title, QString()); // id without a name
    QCOMPARE(grid.getColumnDataByPos(1)->isHide, false);
    QCOMPARE(grid.getColumnDataByPos(2)->isHide, true);
    QCOMPARE(grid.getColumnDataByPos(2)->width, 0.0);
    QCOMPARE(grid.columnCount(), 2);
}

void tst_RowColumnData::parseKeepsHeightsForClipboard()
{
    VLDocument doc;
    RowColumnData source(&doc);
    source.rowHeightList = {60, 70};
    source.getColumnDataByPos(0)->isHide = true;
    QDomDocument dom;
    const QDomElement holder = savedGrid(source, dom);

    RowColumnData &grid = *doc.rowColumnData;
    grid.rowHeightList = {30};
    // With true as second argument the columns are read but the row heights are left alone, as the
    // heights of the copied grid belong to other tasks. The same element read with false then
    // brings 60 and 70.
    grid.parse(holder, true);
    QCOMPARE(grid.rowHeightList, QList<double>{30});
    QCOMPARE(grid.getColumnDataByPos(0)->isHide, true);
    grid.parse(holder, false);
    QCOMPARE(grid.rowHeightList, (QList<double>{60, 70}));
}

void tst_RowColumnData::undoColumnValues()
{
    RowColumnData::ColumnData column;
    column.isHide = true;
    column.title = QStringLiteral("Notes");
    column.width = 77.5;
    UndoColData record;
    column.getUndoColVal(&record);
    QCOMPARE(record.intValues, QList<int>{1});
    QCOMPARE(record.doubleValues, QList<double>{77.5});
    QCOMPARE(record.stringValues, QList<QString>{"Notes"});

    RowColumnData::ColumnData restored;
    restored.setUndoColVal(&record);
    QCOMPARE(restored.isHide, true);
    QCOMPARE(restored.title, QStringLiteral("Notes"));
    QCOMPARE(restored.width, 77.5);
    // Neither a null record nor an empty one may change the column, so the width is still 77.5
    // after both.
    restored.setUndoColVal(nullptr);
    UndoColData empty;
    restored.setUndoColVal(&empty); // a short record must not read past its lists
    QCOMPARE(restored.width, 77.5);

    VLDocument doc;
    doc.rowColumnData->rowHeightList = {30.9, 45.5};
    UndoItemData item;
    doc.rowColumnData->getUndoRowVal(&item);
    // Row heights go into the record as whole numbers with the fraction cut off: 30.9 becomes 30
    // and 45.5 becomes 45.
    QCOMPARE(item.intValues, (QVector<int>{30, 45}));
    // The record is now shorter than the list. Just the heights it has values for are set; the
    // second keeps its 45.5.
    item.intValues = {20};
    doc.rowColumnData->setUndoRowVal(&item);
    QCOMPARE(doc.rowColumnData->rowHeightList, (QList<double>{20, 45.5}));
}

void tst_RowColumnData::itemText_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("id") << "ID" << "1";
    QTest::newRow("name") << "Task" << "Write";
    // The task is added with a start at midnight, but the cell shows 08:00, the beginning of the
    // working day.
    QTest::newRow("start on the clock") << "Start" << "06/03/2024 08:00";
    QTest::newRow("duration") << "Duration" << "5 d";
    QTest::newRow("progress") << "Progress" << "50%";
    QTest::newRow("priority zero") << "Priority" << "None";
    QTest::newRow("cost without assignment") << "Cost" << "";
    // Baseline cost is held as text and shown with currency sign and thousands separator;
    // remaining cost is a number with the same value and is shown plain. The two rows keep this
    // difference in place.
    QTest::newRow("baseline cost") << "Baseline Cost" << "$1,234.5";
    QTest::newRow("baseline start unset") << "Baseline Start" << "";
    QTest::newRow("remaining cost plain") << "Remaining Cost" << "1234.5";
    QTest::newRow("critical") << "Critical Path" << "Yes";
    QTest::newRow("late slack as stored") << "Late Slack" << "2 d";
    QTest::newRow("notes") << "Notes" << "see plan";
    QTest::newRow("hyperlinks drawn by table") << "Hyperlinks" << "";
    QTest::newRow("outline level empty") << "Outline Level" << "";
}

void tst_RowColumnData::itemText()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    VLDocument doc;
    VLTaskInfo *task = addTask(doc, QStringLiteral("Write"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 5);
    task->percent = 0.5;
    task->baselineCost = QStringLiteral("1234.5");
    task->remainingCost = 1234.5;
    task->criticalPath = true;
    task->lateSlack = QStringLiteral("2 d");
    task->notes = QStringLiteral("see plan");
    RowColumnData &grid = *doc.rowColumnData;
    // itemText() takes a visible column number, and several columns of the table are hidden by
    // default. Unless shown first, they would give -1 here and an empty text.
    grid.getColumnDataByName(column)->isHide = false;
    QCOMPARE(grid.itemText(0, grid.getColumnByName(column)), text);
}

void tst_RowColumnData::itemTextOutOfRange()
{
    VLDocument doc;
    const QDateTime start(QDate(2024, 6, 3), QTime(0, 0));
    const unsigned int summary = addTask(doc, QStringLiteral("Phase"), start, 5)->id;
    addTask(doc, QStringLiteral("Child"), start, 5, summary);
    const RowColumnData &grid = *doc.rowColumnData;
    // Column 5 is Progress. A summary shows none, so this cell is empty although row and column
    // are both valid.
    QCOMPARE(grid.itemText(0, 5), QString()); // progress of a summary
    QCOMPARE(grid.itemText(2, 0), QString());
    QCOMPARE(grid.itemText(0, 8), QString());
    QCOMPARE(grid.itemText(-1, 0), QString());
    // A valid cell at the end shows that the empty texts above come from the bad indexes and not
    // from a grid that gives no text at all.
    QCOMPARE(grid.itemText(1, 0), QStringLiteral("2"));
}

void tst_RowColumnData::replaceColumns()
{
    VLDocument doc;
    RowColumnData &grid = *doc.rowColumnData;
    // The argument is a visible column number. Task and Priority allow replacing, ID and Start do
    // not, and numbers outside 0 to 7 are refused.
    QVERIFY(grid.isReplaceColumn(1));  // Task
    QVERIFY(!grid.isReplaceColumn(0)); // ID
    QVERIFY(!grid.isReplaceColumn(2)); // Start
    QVERIFY(grid.isReplaceColumn(6));  // Priority
    QVERIFY(!grid.isReplaceColumn(8));
    QVERIFY(!grid.isReplaceColumn(-1));
}

void tst_RowColumnData::kindOfCreatedAndLoadedColumns_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("kind");
    QTest::newRow("start") << "<Column Key=\"2\"/>" << int(RowColumnData::ColStart);
    // Key 24 is valid though a new grid has no such column, so a saved grid may hold more kinds
    // than the default one. 25 is the first key past the end and gives -1, as do a negative and a
    // missing key.
    QTest::newRow("successors") << "<Column Key=\"24\"/>" << int(RowColumnData::ColSuccessors);
    QTest::newRow("key past the last") << "<Column Key=\"25\"/>" << -1;
    QTest::newRow("negative key") << "<Column Key=\"-1\"/>" << -1;
    QTest::newRow("no key") << "<Column IsHide=\"0\"/>" << -1;
}

void tst_RowColumnData::kindOfCreatedAndLoadedColumns()
{
    QFETCH(QString, element);
    QFETCH(int, kind);
    VLDocument doc;
    // In a new grid the kind of each column equals its position, 0 to 23. Saved keys rest on these
    // numbers, so a changed order of kinds would give old files other columns.
    for (int id = 0; id < 24; ++id)
        QCOMPARE(doc.rowColumnData->getColumnDataByPos(id)->kind, id);
    QDomDocument dom;
    QVERIFY(dom.setContent(QStringLiteral("<RowColumn><ColumnList>%1</ColumnList></RowColumn>").arg(element)));
    // Reading needs no document: the kind comes from the key alone.
    RowColumnData grid(nullptr);
    grid.parse(dom.documentElement(), true);
    QCOMPARE(grid.columnDataList.size(), 1);
    QCOMPARE(grid.getColumnDataByPos(0)->kind, kind);
}

// Titles of another language, so that no title matches the names the grid was made with.
struct OtherLanguage
{
    // Initialised before the constructor body runs, so it holds the names as they were before the
    // loop changes them.
    QMap<int, QString> kept = RowColumnData::s_columnNames;
    OtherLanguage()
    {
        for (auto it = RowColumnData::s_columnNames.begin(); it != RowColumnData::s_columnNames.end(); ++it)
            it.value() = QStringLiteral("Spalte %1").arg(it.key());
    }
    ~OtherLanguage() { RowColumnData::s_columnNames = kept; }
};

void tst_RowColumnData::kindOutlivesTheTitle_data()
{
    QTest::addColumn<bool>("otherLanguage");
    QTest::newRow("renamed") << false;
    QTest::newRow("read in another language") << true;
}

// What a column shows, whether it can be replaced and what is saved must follow its kind and not
// its title. The test breaks the link between title and name in one of two ways and then expects
// the same answers as before.
void tst_RowColumnData::kindOutlivesTheTitle()
{
    QFETCH(bool, otherLanguage);
    VLDocument doc;
    addTask(doc, QStringLiteral("Write"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 5);
    RowColumnData &grid = *doc.rowColumnData;
    QDomDocument before;
    // Saved before any title or name changes, to be compared with the second save below.
    savedGrid(grid, before);
    // Kept outside the if block, so that the other names hold until the test ends, the second save
    // and the undo check included.
    QScopedPointer<OtherLanguage> language;
    if (otherLanguage) {
        // The grid keeps the titles it was read with; the names are now another language's.
        language.reset(new OtherLanguage);
        QCOMPARE(grid.getColumnDataByPos(2)->title, QStringLiteral("Start"));
    } else {
        for (RowColumnData::ColumnData *column : qAsConst(grid.columnDataList))
            column->title = QStringLiteral("Renamed ") + column->title;
    }
    QCOMPARE(grid.itemText(0, 1), QStringLiteral("Write"));
    QCOMPARE(grid.itemText(0, 2), QStringLiteral("06/03/2024 08:00"));
    QCOMPARE(grid.itemText(0, 4), QStringLiteral("5 d"));
    QVERIFY(grid.isReplaceColumn(1));
    QVERIFY(!grid.isReplaceColumn(2));
    // Finish is visible and has column 3; Cost is hidden, so it is looked up by its position 9 in
    // the full list.
    QCOMPARE(grid.shownColumnOfKind(RowColumnData::ColFinish), 3);
    QCOMPARE(grid.posOfKind(RowColumnData::ColCost), 9);
    QCOMPARE(grid.columnOfKind(RowColumnData::ColCost), grid.getColumnDataByPos(9));
    QDomDocument after;
    savedGrid(grid, after);
    // Equal output in both cases means that neither renamed titles nor another language leave a
    // trace in the saved grid.
    QCOMPARE(after.toString(), before.toString());

    // An undo record of the columns puts the kind back with the title.
    UndoColData record;
    grid.getColumnDataByPos(2)->getUndoColVal(&record);
    RowColumnData::ColumnData restored;
    restored.setUndoColVal(&record);
    QCOMPARE(restored.kind, int(RowColumnData::ColStart));
    // Copying one column's values into another must take the kind along too; position 4 is
    // Duration.
    RowColumnData::ColumnData copy;
    RowColumnData::oldToNewColValue(grid.getColumnDataByPos(4), &copy);
    QCOMPARE(copy.kind, int(RowColumnData::ColDuration));
}

QTEST_MAIN(tst_RowColumnData)
#include "tst_rowcolumndata.moc"
