/*
 * Tests the conversions between numbers, texts and format strings in DataFormat, and its formula
 * evaluator. Most tests are pairs: a _data function fills a table with arguments and expected
 * results, and the matching function checks one row at a time. init() resets static state of
 * DataFormat before each row, so that rows do not influence one another. Lengths are in pixels at
 * 96 per inch, dates are day counts with the time as a fraction, and NaN marks a missing or
 * impossible number.
 */
#include "dataformat.h"
#include "unitutil.h"
#include "vlversion.h"

#include <QtTest>

#include <cmath>
#include <limits>

using DF = DataFormat;

Q_DECLARE_METATYPE(DataFormat::eDataType)

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kFoot = 1152;   // pixels at 96 dpi
const double kInch = 96;
const double kMm = 96 / 25.4;

DF::eDataType typeOf(int value) { return static_cast<DF::eDataType>(value); }

// NaN never equals itself, so it gets its own test. The 1 added to both sides is there because
// qFuzzyCompare() cannot compare against zero: an expected 0 becomes 1 against 1. An expected -1
// would bring the zero back, so a row with it would pass on an exact match only.
bool sameNumber(double actual, double expected)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    return qFuzzyCompare(1 + actual, 1 + expected);
}
} // namespace

class tst_TypedValue : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void generateFormats_data();
    void generateFormats();
    void dateFormatsOffered();
    void numberToString_data();
    void numberToString();
    void numberFromString_data();
    void numberFromString();
    void numberFromStringMU_data();
    void numberFromStringMU();
    void stringToString_data();
    void stringToString();
    void stringFromString_data();
    void stringFromString();

    void formula_data();
    void formula();
    void formulaDateDifference();
    void formulaOutsideTextIsHarmless();
    void parsersTakeGarbage();
};

// Qt Test runs this before every test function and again before every data row. The language is
// set before loadLocalize() runs; the tables expect English words such as TRUE, Inch and Euro. If
// the check fails, the row is not run.
void tst_TypedValue::init()
{
    DF::s_userDateFormat.clear();
    DF::s_userCurrency.clear();
    DF::s_inited = false;
    DF::s_durUnits.clear();
    DF::s_deftDateFmt = 0;
    DF::s_deftCurrencyFmt = 0;
    VLVersion::s_langID = LangEnglish;
    QVERIFY(DF::loadLocalize());
}

void tst_TypedValue::generateFormats_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<QStringList>("formats");
    // Units: mm cm m km in ft yd mi pt px; currencies: USD EUR ...
    QTest::newRow("text cases") << 0 << false << 0 << 0 << "" << QStringList{"@", "@+", "@-"};
    QTest::newRow("measure with unit text") << 1 << false << 1 << 0 << "kg" << QStringList{"0.0 \"kg\""};
    // Index 4 is inches and gives two choices, the short and the long name. Index 1 (cm) and index
    // 9 (px) give the bare number format instead.
    QTest::newRow("measure by unit") << 1 << true << 2 << 4 << ""
                                     << QStringList{"#,###0.00 \"in\"", "#,###0.00 \"Inch\""};
    QTest::newRow("measure cm not offered") << 1 << false << 0 << 1 << "" << QStringList{"0"};
    QTest::newRow("measure last unit not offered") << 1 << false << 0 << 9 << "" << QStringList{"0"};
    // Index 1 is EUR: symbol in front, code in front, code behind, name behind. Index 0, although
    // a listed currency, and index 99 beyond the list both fall back to the bare number format.
    QTest::newRow("currency") << 4 << true << 2 << 1 << ""
                              << QStringList{"\"€\"#,###0.00", "\"EUR\"#,###0.00", "#,###0.00 \"EUR\"",
                                             "#,###0.00 \"Euro\""};
    QTest::newRow("currency at index 0") << 4 << true << 2 << 0 << "" << QStringList{"#,###0.00"};
    QTest::newRow("currency past the end") << 4 << false << 0 << 99 << "" << QStringList{"0"};
    QTest::newRow("percent") << 7 << false << 1 << 0 << "" << QStringList{"0.0%"};
    QTest::newRow("scientific") << 8 << false << 2 << 0 << "" << QStringList{"0.00E+00", "0.00E+0"};
    QTest::newRow("negative decimals") << 7 << false << -3 << 0 << "" << QStringList{"0%"};
    QTest::newRow("duration") << 3 << true << 2 << 0 << "" << QStringList{};
    QTest::newRow("bool") << 5 << true << 2 << 0 << "" << QStringList{};
    QTest::newRow("type 9") << 9 << true << 2 << 0 << "" << QStringList{};
}

void tst_TypedValue::generateFormats()
{
    QFETCH(int, type);
    QFETCH(bool, grouping);
    QFETCH(int, decimals);
    QFETCH(int, unitIndex);
    QFETCH(QString, unitText);
    QFETCH(QStringList, formats);
    // The leftover entry shows that the list is replaced, not extended; rows for types 3, 5 and 9
    // expect it to end up empty.
    QList<QString> result{QStringLiteral("stale")};
    DF::generateFormats(result, typeOf(type), grouping, decimals, unitIndex, unitText);
    QCOMPARE(QStringList(result), formats);
}

void tst_TypedValue::dateFormatsOffered()
{
    QList<QString> formats;
    DF::generateFormats(formats, DF::DtDate, true, 2, 3, QStringLiteral("kg"));
    QCOMPARE(QStringList(formats), DF::s_dateFormats);
    QVERIFY(!formats.isEmpty());
}

void tst_TypedValue::numberToString_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const QString feetInches = QStringLiteral("0 \"ft\" 0.00 \"in\"");

    // Decimals in the format are an upper limit: 0.00 prints 1234.5 with one digit, since trailing
    // zeros are dropped. A blank separates the number from a unit on either side.
    QTest::newRow("amount, unit after") << 1234.5 << "#,###0.00 \"kg\"" << 4 << "1,234.5 kg";
    QTest::newRow("amount, ungrouped") << 1234.5 << "0.00 \"kg\"" << 4 << "1234.5 kg";
    QTest::newRow("amount, unit first") << 1234.5 << "\"$\"#,###0.00" << 4 << "$ 1,234.5";
    QTest::newRow("amount, no unit") << 1234.4 << "#,###0" << 4 << "1,234";
    QTest::newRow("marker dropped") << 1234.5 << "#,###0.00[br]" << 4 << "1,234.5";

    // 1.5 ft is 1728 pixels, which is one whole foot of 1152 and 576 over, or 6 in. A part that is
    // zero is left out, but when both are zero the inches remain, so the text is not empty.
    QTest::newRow("1.5 ft") << 1.5 * kFoot << feetInches << 1 << "1 ft 6 in";
    QTest::newRow("0.5 ft") << 0.5 * kFoot << feetInches << 1 << "6 in";
    QTest::newRow("2 ft") << 2 * kFoot << feetInches << 1 << "2 ft";
    QTest::newRow("zero ft") << 0.0 << feetInches << 1 << "0 in";
    QTest::newRow("inch decimals") << 1.3 * kFoot << feetInches << 1 << "1 ft 3.6 in";
    // At two decimals 11.999 in becomes 12.00, which has to carry into the feet; otherwise the
    // text would read 1 ft 12 in.
    QTest::newRow("inches round up") << kFoot + 11.999 * kInch << feetInches << 1 << "2 ft";
    QTest::newRow("other unit pair") << 100.0 << "0 \"m\" 0 \"cm\"" << 1 << "";
    QTest::newRow("one unit") << 5 * kMm << "0.0 \"mm\"" << 1 << "5 mm";
    QTest::newRow("no unit") << 12.34 << "0.0" << 1 << "12.3";
    // With the [br] marker a measure is divided by 1000 while it is above 1000, and each step
    // moves to the next letter: 12000 gives 12K. Exactly 1000 stays as it is, and after four
    // steps, at T, division stops, so 2.5e15 gives 2500T.
    QTest::newRow("thousands") << 12000.0 << "0[br]" << 1 << "12K";
    QTest::newRow("millions") << 1234567.0 << "0.0[br]" << 1 << "1.2M";
    QTest::newRow("four divisions at most") << 2.5e15 << "0[br]" << 1 << "2500T";
    QTest::newRow("1000 stays") << 1000.0 << "0[br]" << 1 << "1000";
    QTest::newRow("letters with unit") << 2000 * kInch << "0[br] \"in\"" << 1 << "2K in";
    QTest::newRow("measure infinity") << qInf() << feetInches << 1 << "0 in";

    // 45000 is the number of days since 1899-12-30 and .5 is noon. The fraction is taken as clock
    // time without a time zone, so 02:30 comes out even on a day when local clocks skip that hour.
    QTest::newRow("date") << 45000.5 << "yyyy-MM-dd hh:mm" << 2 << "2023-03-15 12:00";
    QTest::newRow("summer date") << 45446.75 << "yyyy-MM-dd hh:mm" << 2 << "2024-06-03 18:00";
    QTest::newRow("skipped clock time") << 45382 + 2.5 / 24 << "yyyy-MM-dd hh:mm" << 2 << "2024-03-31 02:30";
    QTest::newRow("duration") << 1.5 << "[d] \"d\" [h] \"h\"" << 3 << "1 d 12 h";
    QTest::newRow("true") << 0.5 << "" << 5 << "TRUE";
    QTest::newRow("false") << -1.0 << "" << 5 << "FALSE";
    QTest::newRow("percent") << 0.125 << "0.0%" << 7 << "12.5%";
    QTest::newRow("scientific") << 1234.5 << "0.00E+00" << 8 << "1.23E+03";
    QTest::newRow("scientific NaN") << kNaN << "0.0E+00" << 8 << "0.0E+00";
    QTest::newRow("text is general") << 1234.5 << "@" << 0 << "1234.5";
    QTest::newRow("choice is general") << 1e20 << "" << 6 << "1e+20";
    QTest::newRow("type 9 is general") << 3.0 << "0.00" << 9 << "3";
}

void tst_TypedValue::numberToString()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(DF::numberToString(value, format, typeOf(type)), text);
}

void tst_TypedValue::numberFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");

    // The magnitude letter counts for a measure but not for an amount: the same 12K is 12000 as
    // type 1 and 12 as type 4.
    QTest::newRow("12K") << "12K" << "0[br]" << 1 << 12000.0;
    QTest::newRow("12K as amount") << "12K" << "0[br]" << 4 << 12.0;
    QTest::newRow("letter later") << " 1.5  mega" << "0.0[br]" << 1 << 1.5e6;
    QTest::newRow("T") << "3t" << "0[br]" << 1 << 3e12;
    QTest::newRow("letters and unit") << "2K" << "0 \"in\"[br]" << 1 << 2000 * kInch;
    QTest::newRow("feet and inches") << "1ft 6in" << "0 \"ft\" 0.00 \"in\"" << 1 << 1.5 * kFoot;
    QTest::newRow("default unit") << "5" << "0.0 \"mm\"" << 1 << 5 * kMm;
    // A number without a unit of its own takes the format unit at its position. Here 2 has ft,
    // while 3 is the second number and takes cm, giving 2304 pixels plus 30 mm.
    QTest::newRow("second default unit") << "2ft3" << "0 \"mm\" 0 \"cm\"" << 1 << 2 * kFoot + 30 * kMm;
    QTest::newRow("no unit") << "7" << "0" << 1 << 7.0;
    QTest::newRow("measure without digits") << "abc" << "0 \"mm\"" << 1 << kNaN;
    QTest::newRow("measure empty") << "" << "0[br]" << 1 << kNaN;

    QTest::newRow("date") << "2024-06-03" << "yyyy-MM-dd" << 2 << 45446.0;
    QTest::newRow("date and time") << " 2024-06-03  18:00 " << "yyyy-MM-dd hh:mm" << 2 << 45446.75;
    QTest::newRow("winter date") << "2023-03-15 12:00" << "yyyy-MM-dd hh:mm" << 2 << 45000.5;
    // 02:30 does not exist on that day in zones that move to summer time.
    QTest::newRow("spring gap") << "2024-03-31 02:30" << "yyyy-MM-dd hh:mm" << 2 << 45382 + 2.5 / 24;
    // Only the given format is tried, so a time that the format does not mention makes the whole
    // text unreadable.
    QTest::newRow("no fallbacks") << "2024-06-03 10:00" << "yyyy-MM-dd" << 2 << kNaN;
    QTest::newRow("bad date") << "2024-13-01" << "yyyy-MM-dd" << 2 << kNaN;
    QTest::newRow("duration") << "3 days" << "[d] \"days\"" << 3 << 3.0;

    QTest::newRow("amount") << "-12.5 kg" << "0.0 \"kg\"" << 4 << -12.5;
    QTest::newRow("grouped amount") << "1,234.50 USD" << "#,###0.00" << 4 << 1234.5;
    QTest::newRow("amount without number") << "abc" << "0" << 4 << kNaN;
    // 400 nines exceed the largest double, about 1.8e308; the overflow is reported as NaN and not
    // as infinity.
    QTest::newRow("amount too large") << QString(400, QLatin1Char('9')) << "0" << 4 << kNaN;
    QTest::newRow("percent") << "12.5%" << "0.0%" << 7 << 0.125;
    QTest::newRow("percent without number") << "%" << "0.0%" << 7 << kNaN;
    QTest::newRow("scientific") << "1.5E+03" << "0.00E+00" << 8 << 1500.0;
    QTest::newRow("scientific lower") << "2e5" << "0.00E+00" << 8 << 2e5;
    QTest::newRow("dangling exponent") << "5e" << "0.00E+00" << 8 << 5.0;
    QTest::newRow("scientific garbage") << "x" << "0.00E+00" << 8 << kNaN;

    // Booleans have no unreadable case here: the words true and false count regardless of case and
    // quotes, a number is true above zero, and other text such as yes gives 0.
    QTest::newRow("quoted true") << "\"TRUE\"" << "" << 5 << 1.0;
    QTest::newRow("false") << "False" << "" << 5 << 0.0;
    QTest::newRow("positive number") << "3" << "" << 5 << 1.0;
    QTest::newRow("negative number") << "-2" << "" << 5 << 0.0;
    QTest::newRow("other word") << "yes" << "" << 5 << 0.0;

    QTest::newRow("text") << "5" << "@" << 0 << kNaN;
    QTest::newRow("choice") << "5" << "" << 6 << kNaN;
    QTest::newRow("type 9") << "5" << "" << 9 << kNaN;
    QTest::newRow("plain text") << "5" << "" << 10 << kNaN;
}

void tst_TypedValue::numberFromString()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(int, type);
    QFETCH(double, value);
    const double result = DF::numberFromString(text, format, unsigned(type));
    QVERIFY2(sameNumber(result, value), qPrintable(QString::number(result, 'g', 17)));
}

void tst_TypedValue::numberFromStringMU_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<double>("pixels");
    QTest::newRow("words") << "1ft 6in" << QStringList{} << 1.5 * kFoot;
    QTest::newRow("bare number, no units") << "7" << QStringList{} << 7.0;
    // The unit list is indexed by how many numbers came before, so 3, the second number, takes cm.
    // Past the end the last unit is used again: in the next row 1in, 2 and 3 are all inches, 6 in
    // together or 576 pixels.
    QTest::newRow("count picks unit") << "2ft3" << QStringList{"mm", "cm"} << 2 * kFoot + 30 * kMm;
    QTest::newRow("last unit repeats") << "1in;2;3" << QStringList{"mm", "in"} << 6 * kInch;
    QTest::newRow("blanks join digits") << "1 2" << QStringList{"in"} << 12 * kInch;
    // Unlike numberFromString(), which answers NaN for a measure without digits, this gives 0. In
    // the next row an unknown word counts as pixels and does not fall back to the listed unit.
    QTest::newRow("no number") << "ft in" << QStringList{"in"} << 0.0;
    QTest::newRow("unknown word") << "5zz" << QStringList{"in"} << 5.0;
    QTest::newRow("upper case word") << "2IN" << QStringList{} << 2 * kInch;
}

void tst_TypedValue::numberFromStringMU()
{
    QFETCH(QString, text);
    QFETCH(QStringList, units);
    QFETCH(double, pixels);
    QVERIFY(sameNumber(DF::numberFromStringMU(text, units.toVector()), pixels));
    if (units.size() == 1)
        QVERIFY(sameNumber(DF::numberFromStringSU(text, units.first()), pixels));
}

void tst_TypedValue::stringToString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("result");
    QTest::newRow("true word") << "true" << "" << 5 << "TRUE";
    QTest::newRow("false word") << "False" << "" << 5 << "FALSE";
    QTest::newRow("true number") << "2" << "" << 5 << "TRUE";
    QTest::newRow("no number is false") << "abc" << "" << 5 << "FALSE";
    QTest::newRow("choice unchanged") << "Mixed Case" << "@+" << 6 << "Mixed Case";
    QTest::newRow("plain unchanged") << "Mixed Case" << "@-" << 10 << "Mixed Case";
    QTest::newRow("upper") << "Mixed Case" << "@+" << 0 << "MIXED CASE";
    QTest::newRow("lower") << "Mixed Case" << "@-" << 0 << "mixed case";
    QTest::newRow("as typed") << "Mixed Case" << "@" << 0 << "Mixed Case";
    // The text is read as a plain number and then formatted, so 0.125 becomes 12.5%. Where no
    // number is found, as in the last row, 0 is formatted, unlike the NaN of numberFromString().
    QTest::newRow("percent of fraction") << "0.125" << "0.0%" << 7 << "12.5%";
    QTest::newRow("amount") << "1234.5" << "#,###0.00 \"kg\"" << 4 << "1,234.5 kg";
    QTest::newRow("amount without number") << "n/a" << "0.0" << 4 << "0";
}

void tst_TypedValue::stringToString()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(int, type);
    QFETCH(QString, result);
    QCOMPARE(DF::stringToString(text, format, typeOf(type)), result);
}

void tst_TypedValue::stringFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("result");
    const QString list = QStringLiteral("High;Normal;Low");
    QTest::newRow("text unquoted") << " \"abc\" " << 0 << "abc";
    QTest::newRow("plain unquoted") << "\"abc\"  " << 10 << "abc";
    // For type 6 the format holds the permitted choices. A match has to be exact, including case,
    // once blanks and quotes are stripped; otherwise the last entry is used, so both Medium and
    // high become Low.
    QTest::newRow("choice in list") << " \"Normal\"" << 6 << "Normal";
    QTest::newRow("choice not in list") << "Medium" << 6 << "Low";
    QTest::newRow("choice case differs") << "high" << 6 << "Low";
    QTest::newRow("number untouched") << " \"5\" " << 4 << " \"5\" ";
}

void tst_TypedValue::stringFromString()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, result);
    QCOMPARE(DF::stringFromString(text, QStringLiteral("High;Normal;Low"), unsigned(type)), result);
}

// A formula is a list of fields split at |, counted from 0, with the code in field 1. For codes 11
// and 12, fields 5 and 6 are the first operator and operand and fields 7 and 8 the second pair;
// fields 2 to 4 have no effect. Codes 51 to 53 take their arguments from field 3 on.
void tst_TypedValue::formula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    const QVariant ten(10.0);
    const QVariant old(QStringLiteral("old"));
    const QVariant abcdef(QStringLiteral("abcdef"));

    QTest::newRow("constant") << "x|10" << ten << QVariant(0);
    QTest::newRow("constant 16") << "x|16|9|9" << ten << QVariant(0);
    QTest::newRow("input alone") << "x|11|||" << ten << QVariant(10.0);
    QTest::newRow("add") << "x|11|a|b|c|1|5" << ten << QVariant(15.0);
    QTest::newRow("subtract") << "x|12||||2|3" << ten << QVariant(7.0);
    QTest::newRow("missing operand") << "x|11||||3" << ten << QVariant(0.0);
    // In the first pair operator 1 adds, 2 subtracts, 3 multiplies and 4 divides. In the second,
    // subtraction is 14: 10 * 2 - 1 = 19. A 2 there is ignored, so the next row stays at 10 + 1 =
    // 11.
    QTest::newRow("two operations") << "x|11||||3|2|14|1" << ten << QVariant(19.0);
    QTest::newRow("second has no 2") << "x|11||||1|1|2|5" << ten << QVariant(11.0);
    QTest::newRow("unknown operator") << "x|11||||7|5" << ten << QVariant(10.0);
    QTest::newRow("text operand is 0") << "x|11||||1|five" << ten << QVariant(10.0);
    QTest::newRow("infinite operand is 0") << "x|11||||1|inf" << ten << QVariant(10.0);
    QTest::newRow("text input is 0") << "x|11||||1|2" << QVariant(QStringLiteral("abc")) << QVariant(2.0);
    QTest::newRow("divide") << "x|11||||4|4" << ten << QVariant(2.5);
    QTest::newRow("divide by zero") << "x|11||||4|0" << ten << QVariant(kNaN);
    QTest::newRow("zero by zero") << "x|11||||4|0" << QVariant(0.0) << QVariant(kNaN);
    QTest::newRow("second divide by zero") << "x|11||||1|0|4|0" << ten << QVariant(kNaN);
    // 1e308 squared exceeds the range of a double. The result is NaN, as for a division by zero,
    // and not infinity.
    QTest::newRow("overflow") << "x|11||||3|1e308" << QVariant(1e308) << QVariant(kNaN);

    QTest::newRow("length") << "x|50" << abcdef << QVariant(6);
    QTest::newRow("left") << "x|51||2" << abcdef << QVariant(QStringLiteral("ab"));
    QTest::newRow("left negative") << "x|51||-1" << abcdef << QVariant(QString());
    QTest::newRow("middle") << "x|52||2|3" << abcdef << QVariant(QStringLiteral("bcd"));
    // Positions count from 1. A start outside the text or a negative length gives the last
    // character instead of an empty string, which is why these rows expect c or f. For the
    // smallest int, a plain subtraction of 1 to get an index would overflow.
    QTest::newRow("middle past the end") << "x|52||10|2" << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("c"));
    QTest::newRow("middle at 0") << "x|52||0|2" << abcdef << QVariant(QStringLiteral("f"));
    QTest::newRow("middle smallest int") << "x|52||-2147483648|2" << abcdef << QVariant(QStringLiteral("f"));
    QTest::newRow("middle negative length") << "x|52||2|-1" << abcdef << QVariant(QStringLiteral("f"));
    QTest::newRow("middle of empty") << "x|52||1|1" << QVariant(QString()) << QVariant(QString());
    QTest::newRow("right") << "x|53||2" << abcdef << QVariant(QStringLiteral("ef"));
    QTest::newRow("lower") << "x|54" << QVariant(QStringLiteral("AbC")) << QVariant(QStringLiteral("abc"));
    QTest::newRow("upper") << "x|55" << QVariant(QStringLiteral("AbC")) << QVariant(QStringLiteral("ABC"));
    QTest::newRow("unchanged") << "x|56" << QVariant(42) << QVariant(42);

    // When the code is unknown or cannot be read as an int, the result variable is left as it was,
    // here the text old set by formula().
    QTest::newRow("unknown code") << "x|99|1|2" << ten << old;
    QTest::newRow("empty formula") << "" << ten << old;
    QTest::newRow("code not a number") << "x|fifty" << ten << old;
    QTest::newRow("code too large") << "x|99999999999999999999" << ten << old;
}

void tst_TypedValue::formula()
{
    QFETCH(QString, formula);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    QByteArray format("0.0");
    QVariant result(QStringLiteral("old"));
    DF::parseFromFormula(formula, format, result, input);
    if (expected.userType() == QMetaType::Double && std::isnan(expected.toDouble())) {
        QCOMPARE(result.userType(), int(QMetaType::Double));
        QVERIFY(std::isnan(result.toDouble()));
    } else {
        QCOMPARE(result, expected);
    }
    QCOMPARE(format, QByteArray("0.0"));
}

void tst_TypedValue::formulaDateDifference()
{
    QByteArray format("yyyy-MM-dd");
    QVariant result;
    // The result is the date in field 3 minus the input, 45446 - 45440 = 6. That is a day count,
    // so the date format is replaced by a number format; otherwise 6 would be shown as a date.
    DF::parseFromFormula(QStringLiteral("x|30||2024-06-03"), format, result, QVariant(45440.0));
    QCOMPARE(result.toDouble(), 6.0);
    QCOMPARE(format, QByteArray("#,###0"));

    // Set again because the call above replaced it with a number format.
    format = "yyyy-MM-dd";
    DF::parseFromFormula(QStringLiteral("x|30||not a date"), format, result, QVariant(1.0));
    QVERIFY(std::isnan(result.toDouble()));
}

// Formula texts come from outside: nothing a text holds may crash, recurse or hang.
void tst_TypedValue::formulaOutsideTextIsHarmless()
{
    QStringList texts{
        QString(100000, QLatin1Char('(')) + QString(100000, QLatin1Char(')')),
        QString(200000, QLatin1Char('|')),
        QStringLiteral("x|11||||3|") + QString(5000, QLatin1Char('9')) + QStringLiteral("|4|1e-400"),
        QStringLiteral("x|11||||4|-0|4|0"),
        QStringLiteral("x|52||2147483647|2147483647"),
        QStringLiteral("|||||||||||||||"),
        QStringLiteral("x|30|" "(((1+2)") + QString(1000, QLatin1Char('|')),
    };
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    QRandomGenerator random(20240603);
    for (int i = 0; i < 200; ++i) {
        QString garbage;
        const int length = int(random.bounded(200));
        for (int c = 0; c < length; ++c)
            garbage += QChar(ushort(random.bounded(1, 0x2fff)));
        // + binds tighter than <<, so this adds two texts: the bare garbage and the same behind a
        // code. i % 60 runs through codes 0 to 59 at least three times in 200 rounds.
        texts << garbage << QStringLiteral("x|%1|").arg(i % 60) + garbage;
    }
    for (const QString &text : qAsConst(texts)) {
        for (const QVariant &input : {QVariant(), QVariant(1e308), QVariant(QStringLiteral("abc")), QVariant(-0.0)}) {
            QByteArray format("yyyy-MM-dd");
            QVariant result;
            DF::parseFromFormula(text, format, result, input);
            // NaN is an accepted outcome, infinity is not. Getting through all texts without a
            // crash or hang is the rest of the test.
            if (result.userType() == QMetaType::Double)
                QVERIFY(!std::isinf(result.toDouble()));
        }
    }
}

void tst_TypedValue::parsersTakeGarbage()
{
    const QStringList texts{
        QString(20000, QLatin1Char('(')),
        QString(20000, QLatin1Char('9')) + QStringLiteral("K"),
        QStringLiteral("1e99999 ft ") + QString(5000, QLatin1Char('e')),
        QString(20000, QLatin1Char('"')),
        QStringLiteral("nan inf -inf"),
        QStringLiteral("1.2.3.4.5e+e-ft"),
    };
    for (const QString &text : texts) {
        for (unsigned int type = 0; type <= 11; ++type) {
            const double value = DF::numberFromString(text, QStringLiteral("0.0 \"ft\" 0 \"in\"[br]"), type);
            QVERIFY(!std::isinf(value));
            // The results of these two calls are not compared; they only have to return.
            DF::stringToString(text, QStringLiteral("0.0 \"mm\""), typeOf(int(type)));
            DF::stringFromString(text, QStringLiteral("a;b"), type);
        }
        QVERIFY(!std::isinf(DF::numberFromStringMU(text, {QStringLiteral("mm")})));
    }
}

QTEST_GUILESS_MAIN(tst_TypedValue)
#include "tst_typedvalue.moc"
