/*
 * Exercises the conversions of DataFormat between text and numbers, units, dates, currencies and
 * durations, together with the loading of its localized tables. The tables, the default indexes
 * and the user's choices are static members of DataFormat, so each test shares them with the tests
 * before it. init() puts them back to the shipped English state first, and a test is then free to
 * empty or overwrite them. Many checks are table-driven: a _data slot fills rows and the slot of
 * the same name reads one row with QFETCH and compares.
 */
#include "dataformat.h"
#include "vlversion.h"

#include <QtTest>

// Qt Test finds the private slots through the meta-object and pairs a slot with its _data slot by
// name alone. Renaming one of a pair without the other leaves the test without its rows.
class tst_DataFormat : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this name by itself before each test function, and again for each data row, so
    // no row inherits the static state of the row before it.
    void init();

    void formatNumber_data();
    void formatNumber();
    void numberStringFromString_data();
    void numberStringFromString();
    void formatInfo_data();
    void formatInfo();
    void formatInfo2();
    void displayString();
    void choiceLists();
    void typedChecks();
    void spans();
    void fmlFormat();
    void formatFraction_data();
    void formatFraction();

    void loadsShippedEnglishTable();
    void missingFileChangesNothing();
    void builtinDefaultsMatchShippedTable();
    void defaultIndexNotRangeChecked();
    void userChoiceWinsOverDefault();
    void currentFallsBackPastTheEnd();

    void serialDays_data();
    void serialDays();
    void dateFromText();
    void dateTimeText_data();
    void dateTimeText();
    void twoDigitYearText_data();
    void twoDigitYearText();
    void durationToString_data();
    void durationToString();
    void formatDuration_data();
    void formatDuration();
    void durationFromString_data();
    void durationFromString();
    void durationToTime();
    void currencyIndex();

private:
    // Writes the XML to a file of the given name and returns its path, ready for
    // loadLocalizeFile().
    static QString tablePath(const QString &name, const QByteArray &xml);
    // Nothing is written here, so a path built in it names a file that does not exist. tablePath()
    // keeps its files in a directory of its own.
    QTemporaryDir m_dir;
};

// Every test starts from the shipped English tables.
void tst_DataFormat::init()
{
    // The choices go before the load, because a user format or currency left by an earlier test
    // would win over the table's default.
    DataFormat::s_userDateFormat.clear();
    DataFormat::s_userCurrency.clear();
    DataFormat::s_inited = false;
    DataFormat::s_durUnits.clear();
    // A table whose Dates or Currency element has no Default attribute keeps the old index, so an
    // index left by another test has to be set to 0 here.
    DataFormat::s_deftDateFmt = 0;
    DataFormat::s_deftCurrencyFmt = 0;
    // The language has to be set before loadLocalize(), since one test leaves it at 99, for which
    // there is no table file. If the load fails, QVERIFY fails in init() and Qt Test does not run
    // the test function.
    VLVersion::s_langID = LangEnglish;
    QVERIFY(DataFormat::loadLocalize());
}

QString tst_DataFormat::tablePath(const QString &name, const QByteArray &xml)
{
    // Static, so the directory and its files outlast the call and the returned path stays valid
    // for the rest of the run. Files share this directory, so two tables need different names
    // unless one is meant to replace the other.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    // Truncate matters when a name is used again: a shorter table would otherwise end in the tail
    // of the longer one. If the file can't be opened the path is still returned, and the tests
    // that expect a successful load then fail there.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(xml);
    return path;
}

// A groupSize above 0 sets the digits per comma group, 0 means no grouping and -1 selects exponent
// form. decimals is an upper limit in the plain form, where trailing zeros are dropped.
void tst_DataFormat::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("roundDigits");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << 1234567.891 << 3 << 2 << 1 << "1,234,567.89";
    QTest::newRow("negative grouped") << -1234.5 << 3 << 2 << 1 << "-1,234.5";
    // The sign must not count as a digit: with six digits a comma would otherwise land directly
    // behind the minus.
    QTest::newRow("six digits negative") << -1.23456e5 << 3 << 2 << 1 << "-123,456";
    // Rounding comes before grouping. 999.999 with 2 decimals becomes 1000.00, which needs a comma
    // that the digits of the input would not have called for.
    QTest::newRow("carry into new group") << 999.999 << 3 << 2 << 1 << "1,000";
    QTest::newRow("whole") << 12.0 << 3 << 2 << 1 << "12";
    // Trimming of zeros may only touch those behind a decimal point, or 100 would shrink to 1.
    QTest::newRow("zeros before point kept") << 100.0 << 0 << 0 << 1 << "100";
    QTest::newRow("tiny") << 0.004 << 0 << 2 << 1 << "0";
    QTest::newRow("tiny negative") << -0.004 << 0 << 2 << 1 << "-0";
    // With roundDigits 3 the result is a multiple of 100, so 1234 gives 1200.
    QTest::newRow("round down") << 1234.0 << 0 << 0 << 3 << "1200";
    QTest::newRow("round half up") << 1250.0 << 0 << 0 << 3 << "1300";
    // A half goes towards positive infinity, not away from zero: -1250 / 100 is -12.5, and adding
    // 0.5 and taking the floor gives -12, thus -1200. The same steps take 1250 to 1300.
    QTest::newRow("round negative half") << -1250.0 << 0 << 0 << 3 << "-1200";
    // roundDigits takes effect with 0 decimals only. One decimal is enough to leave 1234 as it is.
    QTest::newRow("rounding needs no decimals") << 1234.0 << 0 << 1 << 3 << "1234";
    // 9.0e12 is above the range of a 32-bit integer even after division by 100, so the rounding
    // must not pass through an int.
    QTest::newRow("rounding past 32 bits") << 9.0e12 << 0 << 0 << 3 << "9000000000000";
    QTest::newRow("exponent") << 12345.678 << -1 << 2 << 1 << "1.23e+04";
    // Exponent form keeps its trailing zeros, unlike the plain form.
    QTest::newRow("exponent untrimmed") << 1200.0 << -1 << 2 << 1 << "1.20e+03";
    QTest::newRow("ten decimals") << 0.25 << 0 << 10 << 1 << "0.25";
    // Infinity and NaN have no digits to group, so both give the text "0".
    QTest::newRow("infinity") << qInf() << 3 << 2 << 1 << "0";
    QTest::newRow("not a number") << qQNaN() << 3 << 2 << 1 << "0";
}

void tst_DataFormat::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, groupSize);
    QFETCH(int, decimals);
    QFETCH(int, roundDigits);
    QFETCH(QString, text);
    QCOMPARE(DataFormat::formatNumber(value, groupSize, decimals, roundDigits), text);
}

// The text is reduced to its first number, then written with at most the given decimals and
// without grouping. Text that holds no number gives "0", not an empty string.
void tst_DataFormat::numberStringFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");
    QTest::newRow("currency text") << "1,234.50 USD" << 2 << "1234.5";
    QTest::newRow("empty") << "" << 2 << "0";
    QTest::newRow("no number") << "abc" << 2 << "0";
    QTest::newRow("leading point") << ".5" << 2 << "0.5";
    QTest::newRow("exponent") << "3e5" << 0 << "300000";
    // An e counts as an exponent only with digits behind it. Without that rule "5e" and "5 EUR"
    // would not come out as 5.
    QTest::newRow("letter e without digits") << "5e" << 2 << "5";
    QTest::newRow("currency code") << "5 EUR" << 2 << "5";
    // At most two exponent digits are read, so "1e123" is taken as 1e12 and the 3 is dropped. This
    // also bounds the length of the result.
    QTest::newRow("two exponent digits") << "1e123" << 0 << "1000000000000";
    // A second decimal point ends the number: 1.2 is kept and ".3" is ignored.
    QTest::newRow("second point") << "1.2.3" << 1 << "1.2";
    QTest::newRow("percent with blanks") << " 12 % " << 1 << "12";
    QTest::newRow("plus sign") << "+7" << 0 << "7";
    QTest::newRow("double minus") << "--5" << 0 << "-5";
    QTest::newRow("quoted") << "'42'" << 0 << "42";
}

void tst_DataFormat::numberStringFromString()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    QCOMPARE(DataFormat::numberStringFromString(text, decimals), result);
}

// The group size comes from the # and comma part, the decimals from the zeros behind the point,
// and the unit from the quoted text on either side of the number.
void tst_DataFormat::formatInfo_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("unit");
    QTest::newRow("unit after") << "#,###0.00 'USD'" << 3 << 2 << "USD";
    QTest::newRow("unit before") << "'$'#,###0.00" << 3 << 2 << "$";
    QTest::newRow("plain") << "0" << 0 << 0 << "";
    // A quoted text with a blank in it is not accepted as a unit, so the unit comes back empty
    // while the decimals are still read.
    QTest::newRow("blank breaks unit") << "'US Dollar' 0.0" << 0 << 1 << "";
    QTest::newRow("double quotes") << "0.0 \"kg\"" << 0 << 1 << "kg";
}

void tst_DataFormat::formatInfo()
{
    QFETCH(QString, format);
    QFETCH(int, groupSize);
    QFETCH(int, decimals);
    QFETCH(QString, unit);
    // The outputs start with values that no row expects, so an output that formatInfo() leaves
    // unwritten fails the comparison. The "plain" row needs this most, as its results are 0, 0 and
    // an empty unit.
    int g = -5;
    int d = -5;
    QString u = QStringLiteral("old");
    DataFormat::formatInfo(format, g, d, u);
    QCOMPARE(g, groupSize);
    QCOMPARE(d, decimals);
    QCOMPARE(u, unit);
}

void tst_DataFormat::formatInfo2()
{
    QVector<int> groups;
    QVector<int> decimals;
    QStringList units;
    DataFormat::formatInfo2(QStringLiteral("0 'ft' 0.00 'in'"), groups, decimals, units);
    QCOMPARE(units, QStringList({QStringLiteral("ft"), QStringLiteral("in")}));
    QCOMPARE(groups, QVector<int>({0, 0}));
    // The expected decimals start with the last number, 0.00, and end with the first, while the
    // units stand in text order. The same index in the two lists therefore does not mean the same
    // part of the format.
    QCOMPARE(decimals, QVector<int>({2, 0}));

    // Emptied so that the second check holds only what the second call delivers, whether the call
    // appends or replaces.
    groups.clear();
    decimals.clear();
    units.clear();
    DataFormat::formatInfo2(QStringLiteral("#,###0.0"), groups, decimals, units);
    QVERIFY(units.isEmpty());
    QCOMPARE(groups, QVector<int>({3}));
    QCOMPARE(decimals, QVector<int>({1}));
}

// The text depends on which fields are filled: a symbol adds brackets around symbol and name, no
// symbol puts the name in parentheses, and without a code the name stands alone.
void tst_DataFormat::displayString()
{
    QCOMPARE((DataFormat::FmtUnit{QStringLiteral("US Dollar"), QStringLiteral("USD"), QStringLiteral("$")}).displayString(),
             QStringLiteral("USD[$][US Dollar]"));
    QCOMPARE((DataFormat::FmtUnit{QStringLiteral("Millimeter"), QStringLiteral("mm"), QString()}).displayString(),
             QStringLiteral("mm(Millimeter)"));
    QCOMPARE((DataFormat::FmtUnit{QStringLiteral("Only"), QString(), QString()}).displayString(), QStringLiteral("Only"));
}

void tst_DataFormat::choiceLists()
{
    // Positions count from 1 and the comparison is case-sensitive, so "Low" is 3 and "low" is -1.
    // An empty entry such as the one in "a;;b" has a position too.
    QCOMPARE(DataFormat::lookUpU(QStringLiteral("High;Normal;Low"), QStringLiteral("Low")), 3);
    QCOMPARE(DataFormat::lookUpU(QStringLiteral("High;Normal;Low"), QStringLiteral("low")), -1);
    QCOMPARE(DataFormat::lookUpU(QStringLiteral("a;;b"), QString()), 2);
    // An index outside the list, be it 0 or 9, gives the last entry, so the caller gets no sign
    // that the index was out of range.
    QCOMPARE(DataFormat::indexU(0, QStringLiteral("a;b")), QStringLiteral("b"));
    QCOMPARE(DataFormat::indexU(9, QStringLiteral("a;b")), QStringLiteral("b"));
    QCOMPARE(DataFormat::indexU(1, QStringLiteral("a;b")), QStringLiteral("a"));
    // VLDATEFORMAT is not a list itself but a name that stands for the loaded date formats,
    // counted from 1 like any other list.
    QCOMPARE(DataFormat::lookUpU(QStringLiteral("VLDATEFORMAT"), QStringLiteral("yyyy-MM-dd")), 2);
    QCOMPARE(DataFormat::indexU(1, QStringLiteral("VLDATEFORMAT")), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(DataFormat::lookUp(QByteArray("x;y"), QByteArray("y")), 2);
    QCOMPARE(DataFormat::index(5, QByteArray("x;y")), QByteArray("y"));
    // With the named list empty there is no last entry to fall back on, and the result is an empty
    // string.
    DataFormat::s_dateFormats.clear();
    QCOMPARE(DataFormat::indexU(1, QStringLiteral("VLDATEFORMAT")), QString());
}

// The three checks return whether the text has the type and write the output only on success. The
// outputs are preset so that a write on failure would show.
void tst_DataFormat::typedChecks()
{
    double real = -1;
    QVERIFY(!DataFormat::isAbsReal(QString(), real));
    QVERIFY(!DataFormat::isAbsReal(QStringLiteral("12a"), real));
    QCOMPARE(real, -1.0);
    QVERIFY(DataFormat::isAbsReal(QStringLiteral("2.5"), real));
    QCOMPARE(real, 2.5);

    bool flag = false;
    QVERIFY(DataFormat::isAbsBool(QStringLiteral("true"), flag));
    QVERIFY(flag);
    QVERIFY(DataFormat::isAbsBool(QStringLiteral("0"), flag));
    QVERIFY(!flag);
    // A number is true unless it is zero. Going through an integer would turn 0.5 into 0 and so
    // into false.
    QVERIFY(DataFormat::isAbsBool(QStringLiteral("0.5"), flag));
    QVERIFY(flag);
    flag = true;
    QVERIFY(!DataFormat::isAbsBool(QStringLiteral("maybe"), flag));
    QVERIFY(flag);

    QString text = QStringLiteral("old");
    QVERIFY(DataFormat::isAbsString(QStringLiteral("\"abc\""), text));
    QCOMPARE(text, QStringLiteral("abc"));
    // A single quote character can't be both the opening and the closing one, so it is no string
    // although it begins and ends with a quote.
    QVERIFY(!DataFormat::isAbsString(QStringLiteral("\""), text));
    QVERIFY(!DataFormat::isAbsString(QStringLiteral("abc"), text));
}

void tst_DataFormat::spans()
{
    // "0-9" is a range of characters, not the three characters 0, - and 9.
    QCOMPARE(DataFormat::spanInclude(QStringLiteral("a1b2c3"), QStringLiteral("0-9")), QStringLiteral("123"));
    QCOMPARE(DataFormat::spanExclude(QStringLiteral("a1b2c3"), QStringLiteral("0-9")), QStringLiteral("abc"));
    // An empty set means no filter: the text passes whole instead of losing every character.
    QCOMPARE(DataFormat::spanInclude(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    QCOMPARE(DataFormat::numberUnitIndex(QStringLiteral("mm")), -1);
}

// The zeros behind the point set the decimals and a u or U at the end appends the unit after a
// blank. Unlike formatNumber(), trailing zeros stay, so 2 with "0.0" gives "2.0".
void tst_DataFormat::fmlFormat()
{
    QCOMPARE(DataFormat::fmlFormat("0.00u", 3.14159, "kg"), QStringLiteral("3.14 kg"));
    QCOMPARE(DataFormat::fmlFormat("0.0", 2, "kg"), QStringLiteral("2.0"));
    QCOMPARE(DataFormat::fmlFormat("0", 2.6, "kg"), QStringLiteral("3"));
    // Seven zeros are asked for and six decimals are given, which is the upper limit.
    QCOMPARE(DataFormat::fmlFormat("0.0000000U", 1, "m"), QStringLiteral("1.000000 m"));
}

// The fraction is counted in sixteenths and then reduced: 0.75 is 12/16 and is written as 3/4.
void tst_DataFormat::formatFraction_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 2.5 << "2 1/2";
    // The blank between whole part and fraction stays even when there is no whole part, so the
    // text begins with it.
    QTest::newRow("no whole part") << 0.5 << " 1/2";
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("zero") << 0.0 << "";
    // 0.99 is 15.84 sixteenths. Rounded to 16/16 it has to carry into the whole part, giving "2"
    // and not "1 16/16".
    QTest::newRow("rounds up") << 1.99 << "2";
    QTest::newRow("negative") << -1.5 << "-1";
    // 0.02 is only 0.32 of a sixteenth, yet it is written as 1/16: a small remainder is taken up,
    // not rounded to the nearest sixteenth.
    QTest::newRow("sixteenth") << 3.02 << "3 1/16";
    QTest::newRow("lowest terms") << 1.75 << "1 3/4";
}

void tst_DataFormat::formatFraction()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DataFormat::formatFraction(value), text);
}

void tst_DataFormat::loadsShippedEnglishTable()
{
    QVERIFY(DataFormat::s_inited);
    QVERIFY(DataFormat::localizePath().endsWith(QStringLiteral("/Config/DataFormat/en.xml")));
    QCOMPARE(DataFormat::s_dateFormats.first(), QStringLiteral("MM/dd/yyyy"));
    QVERIFY(DataFormat::s_dateFormats.contains(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(DataFormat::s_currencyUnits.first().code, QStringLiteral("USD"));
    QCOMPARE(DataFormat::s_currencyUnits.first().symbol, QStringLiteral("$"));
    QCOMPARE(DataFormat::s_numberUnits.first().code, QStringLiteral("mm"));
    QVERIFY(DataFormat::s_numberUnits.first().symbol.isEmpty());
    // The index in s_dtUnits carries the meaning, with the year at 0 and the second at 7, so the
    // order of the entries has to stay fixed.
    QCOMPARE(DataFormat::s_dtUnits[0], QStringLiteral("Year"));
    QCOMPARE(DataFormat::s_dtUnits[7], QStringLiteral("Second"));
    QVERIFY(!DataFormat::s_durUnits.isEmpty());
    QCOMPARE(DataFormat::formatCost(1234.5), QStringLiteral("$1,234.5"));
}

void tst_DataFormat::missingFileChangesNothing()
{
    const QStringList formats = DataFormat::s_dateFormats;
    // Reset so that the later check can tell whether a failed load marks the tables as ready. A
    // failed load has to leave both this flag and the lists as they were.
    DataFormat::s_inited = false;
    QVERIFY(!DataFormat::loadLocalizeFile(m_dir.filePath(QStringLiteral("none.xml"))));
    // Here the file exists, but its elements are never closed, so the failure comes while the XML
    // is being read.
    QVERIFY(!DataFormat::loadLocalizeFile(tablePath(QStringLiteral("broken.xml"), "<DataFormat><Dates>")));
    QVERIFY(!DataFormat::s_inited);
    QCOMPARE(DataFormat::s_dateFormats, formats);
    // A language without a file falls back to the built-in English tables.
    VLVersion::s_langID = 99;
    // Emptied first, so that equal formats after init() prove that the list was filled again and
    // not merely left over.
    DataFormat::s_dateFormats.clear();
    DataFormat::init();
    QVERIFY(DataFormat::s_inited);
    QCOMPARE(DataFormat::s_dateFormats, formats);
}

// The built-in tables are a second copy of the shipped English data. A change to the date formats
// or duration units of one has to be made in the other too, or this test fails.
void tst_DataFormat::builtinDefaultsMatchShippedTable()
{
    const QStringList formats = DataFormat::s_dateFormats;
    // This list is copied but not emptied before the built-in load, so entries appended to the old
    // ones would show up as a difference.
    const QVector<QString> durations = DataFormat::s_durUnits;
    DataFormat::s_dateFormats.clear();
    DataFormat::s_currencyUnits.clear();
    DataFormat::loadBuiltinDefaults();
    QCOMPARE(DataFormat::s_dateFormats, formats);
    QCOMPARE(DataFormat::s_durUnits, durations);
    QCOMPARE(DataFormat::s_currencyUnits.size(), 10);
}

void tst_DataFormat::defaultIndexNotRangeChecked()
{
    // Of the four D elements the one with the empty Format is skipped, which leaves three.
    // Default="5" is stored all the same, the unreadable "x" ends as 0, and the unknown element
    // does not make the load fail.
    QVERIFY(DataFormat::loadLocalizeFile(tablePath(QStringLiteral("five.xml"),
        "<T><Dates Default=\"5\"><D Format=\"MM/dd/yyyy\"/><D Format=\"\"/><D Format=\"yyyy-MM-dd\"/>"
        "<D Format=\"dd.MM.yyyy\"/></Dates><Currency Default=\"x\"><C Flag=\"$\" NewFlag=\"USD\" Local=\"US Dollar\"/>"
        "</Currency><Unknown/></T>")));
    QCOMPARE(DataFormat::s_dateFormats.size(), 3);
    QCOMPARE(DataFormat::s_deftDateFmt, 5);
    QCOMPARE(DataFormat::s_deftCurrencyFmt, 0);
}

void tst_DataFormat::userChoiceWinsOverDefault()
{
    DataFormat::s_userDateFormat = QStringLiteral("yyyy-MM-dd");
    DataFormat::s_userCurrency = QStringLiteral("EUR");
    QVERIFY(DataFormat::loadLocalize());
    QCOMPARE(DataFormat::currentDateFormat(), QStringLiteral("yyyy-MM-dd"));
    // The symbol is given as UTF-8 bytes, so the comparison does not depend on how the compiler
    // reads the encoding of this source file.
    QCOMPARE(DataFormat::currentCurrency().symbol, QString::fromUtf8("\xe2\x82\xac"));

    DataFormat::s_userDateFormat = QStringLiteral("not in the table");
    DataFormat::s_userCurrency = QStringLiteral("XXX");
    // The Currency element below has no Default attribute and XXX is not in the table, so nothing
    // replaces this index: 2 survives although the new table has one entry. For the dates the
    // file's Default of 1 is used.
    DataFormat::s_deftCurrencyFmt = 2;
    QVERIFY(DataFormat::loadLocalizeFile(tablePath(QStringLiteral("keep.xml"),
        "<T><Dates Default=\"1\"><D Format=\"a\"/><D Format=\"b\"/></Dates>"
        "<Currency><C Flag=\"$\" NewFlag=\"USD\"/></Currency></T>")));
    QCOMPARE(DataFormat::s_deftDateFmt, 1);
    QCOMPARE(DataFormat::s_deftCurrencyFmt, 2);
}

void tst_DataFormat::currentFallsBackPastTheEnd()
{
    // Since the load stores indexes unchecked, the readers have to cope with them: one past the
    // end and a negative one both lead to the first entry.
    DataFormat::s_deftDateFmt = 999;
    DataFormat::s_deftCurrencyFmt = -3;
    QCOMPARE(DataFormat::currentDateFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(DataFormat::currentCurrency().code, QStringLiteral("USD"));
    // With no first entry either, a fixed date format and the dollar step in, so callers get a
    // usable result even from empty tables.
    DataFormat::s_dateFormats.clear();
    DataFormat::s_currencyUnits.clear();
    DataFormat::s_deftDateFmt = 0;
    DataFormat::s_deftCurrencyFmt = 0;
    QCOMPARE(DataFormat::currentDateFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(DataFormat::formatCost(12), QStringLiteral("$12"));
}

void tst_DataFormat::serialDays_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // Days count from 1899-12-30, with the time as a fraction. 0.8382 of a day is 1207 minutes,
    // which is 20:07. Summer and winter rows stand side by side because a daylight saving shift
    // would move one of them by an hour.
    QTest::newRow("summer evening") << 41875.8382 << "yyyy-MM-dd hh:mm" << "2014-08-24 20:07";
    QTest::newRow("day zero") << 0.0 << "yyyy-MM-dd" << "1899-12-30";
    QTest::newRow("winter noon") << 41640.5 << "yyyy-MM-dd hh:mm" << "2014-01-01 12:00";
    QTest::newRow("before the base") << -1.0 << "yyyy-MM-dd" << "1899-12-29";
    // NaN and values far beyond the range of dates give an empty text instead of a made-up date.
    QTest::newRow("not a number") << qQNaN() << "yyyy-MM-dd" << "";
    QTest::newRow("far out") << 1e300 << "yyyy-MM-dd" << "";
}

void tst_DataFormat::serialDays()
{
    QFETCH(double, days);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(DataFormat::daysToDateString(days, format), text);
}

void tst_DataFormat::dateFromText()
{
    double days = -1;
    // The format names no time, yet the time behind the date is read as well: 1900-01-01 is day 2
    // and 06:00 adds 0.25.
    QVERIFY(DataFormat::daysFromDateString(QStringLiteral("1900-01-01 06:00"), QStringLiteral("yyyy-MM-dd"), days));
    QCOMPARE(days, 2.25);
    int minute = -1;
    QVERIFY(DataFormat::dayMinuteFromDateString(QStringLiteral("2014-08-24 20:07"), QStringLiteral("yyyy-MM-dd"),
                                                days, minute));
    QCOMPARE(minute, 20 * 60 + 7);
    // The days written by dayMinuteFromDateString() still hold the time of day as a fraction. The
    // minute, 1207, is an additional output and not a part split off.
    QCOMPARE(DataFormat::daysToDateString(days, QStringLiteral("yyyy-MM-dd hh:mm")), QStringLiteral("2014-08-24 20:07"));
    // Preset to a value that a successful call would replace, to show that a text which does not
    // fit leaves the output alone.
    days = -1;
    QVERIFY(!DataFormat::daysFromDateString(QStringLiteral("24.08.2014"), QStringLiteral("yyyy-MM-dd"), days));
    QCOMPARE(days, -1.0);

    const QDateTime summer(QDate(2014, 8, 24), QTime(20, 7));
    QCOMPARE(DataFormat::daysToDateString(DataFormat::dateTimeToDouble(summer), QStringLiteral("yyyy-MM-dd hh:mm")),
             QStringLiteral("2014-08-24 20:07"));
    // An invalid QDateTime becomes 0.0, the same number as 1899-12-30, so the result alone can't
    // tell the two apart.
    QCOMPARE(DataFormat::dateTimeToDouble(QDateTime()), 0.0);
}

void tst_DataFormat::dateTimeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("todayIfEmpty");
    QTest::addColumn<QDateTime>("moment");
    // An invalid moment with todayIfEmpty: today's midnight, read when the case runs.
    QTest::newRow("first format") << "08/24/2014" << false << QDateTime(QDate(2014, 8, 24), QTime(0, 0));
    QTest::newRow("second with time") << "2014-08-24 20:07" << false << QDateTime(QDate(2014, 8, 24), QTime(20, 7));
    // Today stands in for an empty text only. A text that fits none of the formats stays invalid
    // even with todayIfEmpty set.
    QTest::newRow("no format fits") << "24.08.2014" << true << QDateTime();
    QTest::newRow("empty, today") << "" << true << QDateTime();
    QTest::newRow("empty, none") << "" << false << QDateTime();
}

void tst_DataFormat::dateTimeText()
{
    QFETCH(QString, text);
    QFETCH(bool, todayIfEmpty);
    QFETCH(QDateTime, moment);
    // Two fixed formats replace the loaded ones, so the rows do not depend on the table. The first
    // row fits the first format and the second row needs the second one.
    DataFormat::s_dateFormats = QStringList({QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd")});
    if (!text.isEmpty() || !todayIfEmpty) {
        QCOMPARE(DataFormat::getDateTimeByDateTimeText(text, todayIfEmpty), moment);
        return;
    }
    // The day may turn while the call runs.
    const QDate before = QDate::currentDate();
    const QDateTime today = DataFormat::getDateTimeByDateTimeText(text, todayIfEmpty);
    const QDate after = QDate::currentDate();
    QCOMPARE(today.time(), QTime(0, 0));
    QVERIFY2(today.date() == before || today.date() == after, qPrintable(today.toString(Qt::ISODate)));
}

// Two-digit years from 00 to 29 belong to 2000 and those from 30 to 99 to 1900. The rows sit on
// both sides of that border.
void tst_DataFormat::twoDigitYearText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("00 is 2000") << "6/08/00" << QDateTime(QDate(2000, 6, 8), QTime(0, 0));
    QTest::newRow("29 is 2029") << "1/2/29" << QDateTime(QDate(2029, 1, 2), QTime(0, 0));
    QTest::newRow("30 is 1930") << "1/2/30" << QDateTime(QDate(1930, 1, 2), QTime(0, 0));
    QTest::newRow("99 is 1999") << "12/31/99" << QDateTime(QDate(1999, 12, 31), QTime(0, 0));
    // The weekday belongs to 2000, not to the 19yy reading of the year.
    QTest::newRow("weekday and two digits") << "Thu 6/08/00" << QDateTime(QDate(2000, 6, 8), QTime(0, 0));
    QTest::newRow("weekday, padded") << "Fri 06/09/00" << QDateTime(QDate(2000, 6, 9), QTime(0, 0));
    QTest::newRow("four digits untouched") << "Thursday, June 8, 1922" << QDateTime(QDate(1922, 6, 8), QTime(0, 0));
    QTest::newRow("a word is no weekday") << "Thu 6/08" << QDateTime();
}

void tst_DataFormat::twoDigitYearText()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    // The list mixes padded and unpadded, two-digit and four-digit formats, with and without a
    // weekday, so each readable row has one that fits.
    DataFormat::s_dateFormats = QStringList({QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yy"),
                                             QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("ddd MM/dd/yy")});
    QCOMPARE(DataFormat::getDateTimeByDateTimeText(text, false), moment);
}

// Each code in brackets takes its share of the value and leaves the rest to the next: 10 days are
// 1 week, and 3 days remain for [d]. Text outside the brackets is copied without its quotes.
void tst_DataFormat::durationToString_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("weeks and days") << 10.0 << "[w]w [d]d" << "1w 3d";
    QTest::newRow("days and hours") << 1.5 << "[d] \"days\" [h] \"hours\"" << "1 days 12 hours";
    QTest::newRow("single quotes") << 1.5 << "[d] 'days' [h] 'hours'" << "1 days 12 hours";
    // Without a larger unit in front, the hours are not limited to 23: 2.75 * 24 is 66.
    QTest::newRow("hours") << 2.75 << "[h]h" << "66h";
    QTest::newRow("one decimal") << 0.5 << "[dd]" << "0.5";
    QTest::newRow("no codes") << 3.0 << "\"plain\" text" << "plain text";
    QTest::newRow("unknown code") << 3.0 << "[q] x" << " x";
    // 17/24 has no exact binary form, so hours cut off without a tolerance could come out as 16.
    // This slot runs before init(), so it may use arithmetic like timeToDuration() but not the
    // loaded tables.
    QTest::newRow("hours from parts") << DataFormat::timeToDuration(0, 17, 0, 0) << "[h]" << "17";
}

void tst_DataFormat::durationToString()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(DataFormat::durationToString(value, format), text);
}

// A single letter gives whole units and leaves the remainder in value, as 9.5 days with "w" give 1
// and leave 2.5. A doubled letter uses up the whole value, and an unknown code leaves it
// untouched.
void tst_DataFormat::formatDuration_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left");
    QTest::newRow("hh") << 1.0 << "hh" << "24.0" << 0.0;
    QTest::newRow("h") << 1.03125 << "h" << "24" << 0.03125;
    QTest::newRow("w") << 9.5 << "w" << "1" << 2.5;
    QTest::newRow("ss") << 0.5 << "ss" << "43200" << 0.0;
    QTest::newRow("d") << 2.25 << "d" << "2" << 0.25;
    QTest::newRow("mm") << 0.03125 << "mm" << "45" << 0.0;
    QTest::newRow("ww") << 14.0 << "ww" << "2.0" << 0.0;
    QTest::newRow("unknown") << 1.0 << "x" << "" << 1.0;
}

void tst_DataFormat::formatDuration()
{
    QFETCH(double, value);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(double, left);
    // This call changes value, which is passed by reference, so it has to stand before the check
    // of the remainder. QCOMPARE matches an expected 0.0 only with an exact zero, which is why the
    // rows use binary fractions such as 0.03125.
    QCOMPARE(DataFormat::formatDuration(value, code), text);
    QCOMPARE(value, left);
}

// The numbers in the text are matched in order with the codes in the format. Amounts may exceed
// their unit, so 30 with [h] is 30 / 24 = 1.25 days.
void tst_DataFormat::durationFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::newRow("days and hours") << "3 4" << "[d] [h]" << 3 + 4 / 24.0;
    QTest::newRow("hours over a day") << "30" << "[h]" << 1.25;
    QTest::newRow("dd") << "2.5" << "[dd]" << 2.5;
    // A single letter takes whole units here too and drops the .5, while [dd] keeps it.
    QTest::newRow("d truncates") << "2.5" << "[d]" << 2.0;
    QTest::newRow("negative") << "-1" << "[d]" << -1.0;
    QTest::newRow("fifty hours") << "50" << "[h]" << 2 + 2 / 24.0;
    QTest::newRow("weeks") << "2" << "[ww]" << 14.0;
    QTest::newRow("no numbers") << "none" << "[d]" << 0.0;
    // The result is capped at 1e9 days, so later conversions to integers have a bounded input.
    QTest::newRow("huge") << "99999999999999" << "[d] [h]" << 1e9;
}

void tst_DataFormat::durationFromString()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(double, value);
    QCOMPARE(DataFormat::durationFromString(text, format), value);
}

void tst_DataFormat::durationToTime()
{
    int d = 0, h = 0, m = 0, s = 0;
    // A round trip: the four parts become a fraction of days and have to come back unchanged,
    // without a second lost to the inexact fraction.
    DataFormat::durationToTime(DataFormat::timeToDuration(2, 5, 30, 15), d, h, m, s);
    QCOMPARE(QVector<int>({d, h, m, s}), QVector<int>({2, 5, 30, 15}));
}

// The same lookup accepts a symbol, a code or a full name, and is case-sensitive. Positions count
// from 0 here, unlike those of lookUpU().
void tst_DataFormat::currencyIndex()
{
    QCOMPARE(DataFormat::currencyUnitIndex(QString()), 0);
    QCOMPARE(DataFormat::currencyUnitIndex(QStringLiteral("$")), 0);
    QCOMPARE(DataFormat::currencyUnitIndex(QStringLiteral("EUR")), 1);
    QCOMPARE(DataFormat::currencyUnitIndex(QStringLiteral("British Pound")), 2);
    QCOMPARE(DataFormat::currencyUnitIndex(QString::fromUtf8("\xc2\xa5")), 3);
    QCOMPARE(DataFormat::currencyUnitIndex(QStringLiteral("usd")), -1);
    DataFormat::s_currencyUnits.clear();
    // An empty text gives 0 even when there are no entries, so a result of 0 does not prove that
    // the table has a first entry.
    QCOMPARE(DataFormat::currencyUnitIndex(QString()), 0);
}

// The guiless main sets up a QCoreApplication, so the test runs without a display. The moc include
// behind it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_DataFormat)
#include "tst_dataformat.moc"
