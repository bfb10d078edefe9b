/*
 * Exercises the static title lists that pair plan columns with spreadsheet columns, and the
 * conversion of column letters to numbers. The tests work on the shared lists themselves: they
 * overwrite titles, replace entries or rebuild a list from a document's grid, then look entries up
 * again by title or by position. Failed lookups are expected to give -1 or a null pointer, and
 * failed conversions 0.
 */
#include "exceltitles.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "xlsxdatabase.h"

#include <QtTest>

class tst_ExcelTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    // QtTest calls this before every test function and data row, so titles altered by one test are
    // refilled before the next.
    void init() { ExcelTitles::initTitles(); }

    void startUpTables();
    void titleLookup();
    void searchByCrossReference();
    void importMapListFollowsGrid();
    void importMapListWithoutDocument();
    void convertCharToNum_data();
    void convertCharToNum();
};

void tst_ExcelTitles::startUpTables()
{
    QCOMPARE(XLSXDataBase::s_xmlNameList, (QStringList{"Task", "Resource", "Assignments"}));
    QCOMPARE(ExcelTitles::s_projectTaskTitles.size(), 25);
    QCOMPARE(ExcelTitles::s_projectTaskTitles.last()->title, QStringLiteral("Successors"));
    QCOMPARE(ExcelTitles::s_strResourceList.size(), 10);
    QCOMPARE(ExcelTitles::s_strResourceList.at(8), QStringLiteral("E-Mail"));
    QCOMPARE(ExcelTitles::s_projectWorkTitls.size(), 5);
    // A second fill replaces the lists instead of doubling them.
    ExcelTitles::initTitles();
    QCOMPARE(ExcelTitles::s_strResourceList.size(), 10);
    QCOMPARE(ExcelTitles::s_projectResTitles.size(), 10);
}

void tst_ExcelTitles::titleLookup()
{
    // With a blank title at index 4, a plain comparison would match the empty search text; the
    // lookup must still answer -1.
    ExcelTitles::s_projectTaskTitles.at(4)->title.clear();
    QCOMPARE(ExcelTitles::getPosByTaskTitles(QString()), -1);
    // "Start" now stands at 2 and 7, and the first match wins. Case matters, as the next check
    // shows.
    ExcelTitles::s_projectTaskTitles.at(7)->title = QStringLiteral("Start");
    QCOMPARE(ExcelTitles::getPosByTaskTitles("Start"), 2);
    QCOMPARE(ExcelTitles::getPosByTaskTitles("start"), -1);
    QCOMPARE(ExcelTitles::getPosByResTitles("Max Units"), 2);
    QCOMPARE(ExcelTitles::getPosByWorkTitls("Unit"), 4);
    QCOMPARE(ExcelTitles::getPosByWorkTitls("Nothing"), -1);
}

void tst_ExcelTitles::searchByCrossReference()
{
    QList<ExcelData *> &excel = ExcelTitles::s_excelTaskTitles;
    ExcelTitles::clearExcelTitles(excel);
    // An entry with pos -1 is in the list, yet asking for -1 must find nothing. Position 3 occurs
    // at indexes 2 and 3, and the earlier entry is returned.
    for (int pos : {-1, 5, 3, 3}) {
        auto *data = new ExcelData;
        data->pos = pos;
        excel.append(data);
    }
    QVERIFY(!ExcelTitles::getTaskExcelDataByPos(-1));
    QCOMPARE(ExcelTitles::getTaskExcelDataByPos(3), excel.at(2));
    QVERIFY(!ExcelTitles::getTaskExcelDataByPos(4));
    ExcelTitles::clearExcelTitles(excel);
    QVERIFY(excel.isEmpty());
}

void tst_ExcelTitles::importMapListFollowsGrid()
{
    VLDocument doc;
    RowColumnData *grid = doc.rowColumnData;
    QVERIFY(grid);
    // Both columns are hidden in the grid, but Outline Level must stay visible in the import list
    // while Notes follows the grid.
    grid->getColumnDataByName("Outline Level")->isHide = true;
    grid->getColumnDataByName("Notes")->isHide = true;
    grid->moveColumnDataList(2, 0);
    ExcelTitles::initImportMapList(&doc);
    const QList<ExcelData *> &list = ExcelTitles::s_projectTaskTitles;
    QCOMPARE(list.size(), grid->columnDataList.size() + 1);
    QCOMPARE(list.first()->title, grid->columnDataList.first()->title);
    QCOMPARE(list.last()->title, QStringLiteral("Successors"));
    QVERIFY(!list.at(ExcelTitles::getPosByTaskTitles("Outline Level"))->hidden);
    QVERIFY(list.at(ExcelTitles::getPosByTaskTitles("Notes"))->hidden);
}

void tst_ExcelTitles::importMapListWithoutDocument()
{
    // Pointers are compared because a rebuilt list could carry equal titles in new objects.
    ExcelData *first = ExcelTitles::s_projectTaskTitles.first();
    ExcelTitles::initImportMapList(nullptr);
    QCOMPARE(ExcelTitles::s_projectTaskTitles.first(), first);
    QCOMPARE(ExcelTitles::s_projectTaskTitles.size(), 25);
}

void tst_ExcelTitles::convertCharToNum_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("number");
    // Two letters count in base 26 without a zero digit: AZ is 1 * 26 + 26 = 52, ZZ is 26 * 26 +
    // 26 = 702.
    QTest::newRow("A") << "A" << 1;
    QTest::newRow("Z") << "Z" << 26;
    QTest::newRow("AA") << "AA" << 27;
    QTest::newRow("AZ") << "AZ" << 52;
    QTest::newRow("AB") << "AB" << 28;
    QTest::newRow("ZZ") << "ZZ" << 702;
    QTest::newRow("AAA") << "AAA" << 0;
    QTest::newRow("lower") << "a" << 0;
    QTest::newRow("digit") << "A1" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_ExcelTitles::convertCharToNum()
{
    QFETCH(QString, letters);
    QFETCH(int, number);
    QCOMPARE(XLSXDataBase::convertCharToNum(letters), number);
}

QTEST_MAIN(tst_ExcelTitles)
#include "tst_exceltitles.moc"
