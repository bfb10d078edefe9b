/*
 * Checks the conversion between pixels and length units, the feet-and-inches text and the table of
 * page sizes in UnitUtil. The expected numbers rest on 96 pixels per inch. UnitUtil keeps static
 * screen values that initScreen() changes in the middle of the run; the tests after it still
 * expect unscaled numbers, because the scale has to stay 1.
 */
#include "unitutil.h"

#include <QtTest>

class tst_UnitUtil : public QObject
{
    Q_OBJECT
private slots:
    void unitToPixel_data();
    void unitToPixel();
    void pixelToUnitInvertsEveryUnit();
    void unitWords();
    void scaleStaysOne();
    void feetAndInches_data();
    void feetAndInches();
    void predefinedPages_data();
    void predefinedPages();
};

// A unit is an id or a word, and the test below picks the overload by whether the text is a
// number. Factors follow from 96 pixels per inch: a foot is 12 * 96 = 1152, a mile 5280 * 1152 =
// 6082560. Unknown words have the factor 1.
void tst_UnitUtil::unitToPixel_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("pixels");
    QTest::newRow("feet and inches") << 1.0 << "6" << 1152.0;
    QTest::newRow("feet") << 1.0 << "7" << 1152.0;
    QTest::newRow("pica") << 1.0 << "11" << 16.0;
    QTest::newRow("inch") << 1.0 << "5" << 96.0;
    QTest::newRow("pixel") << 7.0 << "14" << 7.0;
    QTest::newRow("no unit") << 7.0 << "0" << 7.0;
    QTest::newRow("not a length") << 7.0 << "15" << 7.0;
    QTest::newRow("word upper case") << 7.0 << "IN" << 672.0;
    QTest::newRow("word with blank") << 1.0 << "ft in" << 1152.0;
    QTest::newRow("unknown word") << 7.0 << "parsec" << 7.0;
    QTest::newRow("empty word") << 7.0 << "" << 7.0;
    QTest::newRow("mile") << 1.0 << "mi" << 6082560.0;
    QTest::newRow("millimetre") << 25.4 << "mm" << 96.0;
}

void tst_UnitUtil::unitToPixel()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, pixels);
    bool numeric = false;
    const unsigned int id = unit.toUInt(&numeric);
    const double result = numeric ? UnitUtil::unitToPixel(value, id) : UnitUtil::unitToPixel(value, unit);
    QCOMPARE(result, pixels);
}

void tst_UnitUtil::pixelToUnitInvertsEveryUnit()
{
    for (unsigned int unit = 0; unit <= 16; ++unit)
        QVERIFY2(qFuzzyCompare(UnitUtil::pixelToUnit(UnitUtil::unitToPixel(3.5, unit), unit), 3.5),
                 qPrintable(QString::number(unit)));
    QCOMPARE(UnitUtil::pixelToUnit(96, 5), 1.0);
}

void tst_UnitUtil::unitWords()
{
    QCOMPARE(UnitUtil::unitStr(1), QStringLiteral("mm"));
    QCOMPARE(UnitUtil::unitStr(14), QStringLiteral("px"));
    QVERIFY(UnitUtil::unitStr(0).isEmpty());
    QVERIFY(UnitUtil::unitStr(500).isEmpty());
}

void tst_UnitUtil::scaleStaysOne()
{
    QCOMPARE(UnitUtil::dpiScale96(), 1.0);
    UnitUtil::initScreen(120, 2.0, QSize(3840, 2160));
    QCOMPARE(UnitUtil::dpiScale96(), 1.0);
    QCOMPARE(UnitUtil::dpiScale(), 1.0);
    // The cache size is set although the scale stays 1: 2400 by 1600, not the 3840 by 2160 passed
    // in.
    QCOMPARE(UnitUtil::s_cacheWidth, 2400);
    QCOMPARE(UnitUtil::s_cacheHeight, 1600);
    QCOMPARE(UnitUtil::unitToPixel(1, 5), 96.0);
}

void tst_UnitUtil::feetAndInches_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<QString>("text");
    QTest::newRow("over a foot") << 30.0 << "2'6\"";
    // Whole feet are split off only above 12 inches: 30 becomes 2'6", but exactly 12 stays 0'12".
    // For negative lengths the sign is written once, in front.
    QTest::newRow("exactly a foot") << 12.0 << "0'12\"";
    QTest::newRow("zero") << 0.0 << "0'";
    QTest::newRow("negative") << -30.0 << "-2'6\"";
}

void tst_UnitUtil::feetAndInches()
{
    QFETCH(double, inches);
    QFETCH(QString, text);
    QCOMPARE(UnitUtil::incheValtoFeetIncheStr(inches), text);
    QCOMPARE(UnitUtil::feetValtoFeetIncheStr(inches / 12), text);
}

void tst_UnitUtil::predefinedPages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned int>("unit");
    QTest::addColumn<QSizeF>("page");
    QTest::newRow("letter") << 0 << 5u << QSizeF(8.5, 11);
    QTest::newRow("A4 in the table") << 13 << 1u << QSizeF(210, 297);
    QTest::newRow("last") << 60 << 1u << QSizeF(1682, 2378);
    // Indexes outside 0 to 60 fall back to A4 in millimetres, so the caller still gets a usable
    // page.
    QTest::newRow("past the end") << 61 << 1u << QSizeF(210, 297);
    QTest::newRow("negative") << -1 << 1u << QSizeF(210, 297);
}

void tst_UnitUtil::predefinedPages()
{
    QFETCH(int, index);
    QFETCH(unsigned int, unit);
    QFETCH(QSizeF, page);
    QSizeF pixels;
    QSizeF size;
    QCOMPARE(UnitUtil::preDefinedPage(index, pixels, size), unit);
    QCOMPARE(size, page);
    // Both sizes are filled by the preDefinedPage() call; letter, 8.5 by 11 in, has to give 816 by
    // 1056 pixels.
    QCOMPARE(pixels, QSizeF(UnitUtil::unitToPixel(page.width(), unit), UnitUtil::unitToPixel(page.height(), unit)));
}

QTEST_GUILESS_MAIN(tst_UnitUtil)
#include "tst_unitutil.moc"
