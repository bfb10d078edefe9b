/*
 * Checks how free-form date and duration texts are turned into values, and which texts are
 * refused. For dates, a reader is built from a list of locales and a day/month order; that order
 * decides only where the text itself leaves it open. The order can be derived from a date format
 * with orderOfFormat(), and evidence() tells what a single text says about it. Durations go
 * through a separate static reader that returns a validity flag, an amount and a unit.
 */
#include "datetextreader.h"
#include "durationtextreader.h"

#include <QtTest>

// QVariant holds the values of the data rows, so enums used as columns have to be declared as
// metatypes, outside any class and before the first addColumn() or QFETCH with them.
Q_DECLARE_METATYPE(DateTextReader::Order)
Q_DECLARE_METATYPE(DateTextReader::Evidence)
Q_DECLARE_METATYPE(DurationTextReader::Unit)

// The date and duration texts of spreadsheets and of Microsoft Project's Excel export.
class tst_DateTextReader : public QObject
{
    Q_OBJECT

private slots:
    void englishDates_data();
    void englishDates();
    void otherLocales_data();
    void otherLocales();
    void evidence_data();
    void evidence();
    void orderOfFormat_data();
    void orderOfFormat();
    void durations_data();
    void durations();
};

namespace {
// Builds the expected moment in local time. The time parts default to midnight, which is also what
// a text without a time has to give.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}
} // namespace

// The reader gets no locale in these rows, so English names and markers have to be known without
// one. An invalid QDateTime as the expected moment means that the text must be refused.
void tst_DateTextReader::englishDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateTextReader::Order>("order");
    QTest::addColumn<QDateTime>("moment");
    const auto mdy = DateTextReader::MonthFirst;
    const auto dmy = DateTextReader::DayFirst;
    QTest::newRow("default format") << "06/03/2024" << mdy << at(2024, 6, 3);
    // The same text as the row before with the other order: with both numbers at 12 or less, the
    // order given to the reader decides.
    QTest::newRow("default format, day first") << "06/03/2024" << dmy << at(2024, 3, 6);
    QTest::newRow("default format with time") << "06/03/2024 08:00" << mdy << at(2024, 6, 3, 8);
    QTest::newRow("long English, AM") << "September 1, 2025 8:00 AM" << mdy << at(2025, 9, 1, 8);
    QTest::newRow("long English, PM") << "September 1, 2025 5:30 PM" << mdy << at(2025, 9, 1, 17, 30);
    // Twelve is the exception on the 12-hour clock: 12 AM is hour 0 and 12 PM stays 12, while
    // other PM hours gain 12, as 5:30 PM becomes 17:30.
    QTest::newRow("12 AM is midnight") << "September 1, 2025 12:00 AM" << mdy << at(2025, 9, 1, 0);
    QTest::newRow("12 PM is noon") << "September 1, 2025 12:00 PM" << mdy << at(2025, 9, 1, 12);
    QTest::newRow("lower-case marker with dots") << "September 1, 2025 8:00 p.m." << mdy << at(2025, 9, 1, 20);
    // A marker makes a lone number an hour. No colon is needed then.
    QTest::newRow("an hour and a marker") << "9/1/2025 8 AM" << mdy << at(2025, 9, 1, 8);
    QTest::newRow("long weekday") << "Monday, September 1, 2025" << mdy << at(2025, 9, 1);
    QTest::newRow("weekday, two-digit year") << "Thu 6/08/00" << mdy << at(2000, 6, 8);
    QTest::newRow("weekday with time") << "Mon 9/1/25 8:00 AM" << mdy << at(2025, 9, 1, 8);
    // The border between the centuries lies between 29 and 30, the same as in the two-digit year
    // rows for DataFormat.
    QTest::newRow("two-digit year 29") << "1/2/29" << mdy << at(2029, 1, 2);
    QTest::newRow("two-digit year 30") << "1/2/30" << mdy << at(1930, 1, 2);
    QTest::newRow("short month") << "Sep 1, 2025" << mdy << at(2025, 9, 1);
    QTest::newRow("short month with a dot") << "Sept. 1, 2025" << mdy << at(2025, 9, 1);
    QTest::newRow("day, month, two-digit year") << "1-Sep-25" << mdy << at(2025, 9, 1);
    QTest::newRow("day before the month name") << "08 September 2025 8:00" << mdy << at(2025, 9, 8, 8);
    // A four-digit year in front fixes the order as year, month, day, so the day-first setting has
    // no effect here.
    QTest::newRow("ISO date") << "2025-09-01" << dmy << at(2025, 9, 1);
    QTest::newRow("ISO with T") << "2025-09-01T08:00:00" << mdy << at(2025, 9, 1, 8);
    // The clock time is kept as written. The Z does not shift it to the local zone, and the
    // fraction of a second is dropped.
    QTest::newRow("ISO with Z and fraction") << "2025-09-01T08:00:05.250Z" << mdy << at(2025, 9, 1, 8, 0, 5);
    QTest::newRow("ISO with seconds") << "2025-09-01 17:45:30" << mdy << at(2025, 9, 1, 17, 45, 30);
    // The month is above 12 in the other place: the text says which order it has.
    QTest::newRow("first number above 12") << "29/12/2009" << mdy << at(2009, 12, 29);
    QTest::newRow("second number above 12") << "12/29/2009" << dmy << at(2009, 12, 29);
    // "mar" is March in English and Tuesday (martes) in Spanish; before three numbers a weekday.
    QTest::newRow("weekday word before a day-first date") << "mar 29-12-09 15:00" << mdy << at(2009, 12, 29, 15);
    QTest::newRow("dots as separators") << "29.12.2009" << mdy << at(2009, 12, 29);
    QTest::newRow("a word is no weekday") << "Thu 6/08" << mdy << QDateTime();
    // A day that the month does not have and an hour past the end of the day are refused, not
    // carried over into the next month or day.
    QTest::newRow("31 April") << "4/31/2025" << mdy << QDateTime();
    QTest::newRow("25 o'clock") << "9/1/2025 25:00" << mdy << QDateTime();
    // 13 is already a 24-hour value and contradicts the marker, so the text is refused instead of
    // one of the two being ignored.
    QTest::newRow("13 PM") << "9/1/2025 13:00 PM" << mdy << QDateTime();
    // One word that can't be placed spoils the whole text, even behind a complete date. Otherwise
    // a remark that happens to hold a date would pass for one.
    QTest::newRow("a word after the date") << "9/1/2025 approx" << mdy << QDateTime();
    QTest::newRow("words only") << "after the audit" << mdy << QDateTime();
    // A time without a date is refused. Today is not filled in.
    QTest::newRow("a time only") << "8:00 AM" << mdy << QDateTime();
    QTest::newRow("four numbers") << "1/2/3/2025" << mdy << QDateTime();
    QTest::newRow("empty") << "" << mdy << QDateTime();
}

void tst_DateTextReader::englishDates()
{
    QFETCH(QString, text);
    QFETCH(DateTextReader::Order, order);
    QFETCH(QDateTime, moment);
    // The empty braces are the list of locales, not a default order.
    const DateTextReader reader({}, order);
    QCOMPARE(reader.read(text), moment);
}

// These rows pair a locale with a text in its own style, and some with names from another
// language.
void tst_DateTextReader::otherLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment");
    // Spanish, as Excel and Microsoft Project write it in Spain.
    QTest::newRow("es long") << "es_ES" << "lunes, 1 de septiembre de 2025 8:00" << at(2025, 9, 1, 8);
    QTest::newRow("es short month") << "es_ES" << "1 sept 2025" << at(2025, 9, 1);
    QTest::newRow("es numeric, day first") << "es_ES" << "1/9/25 8:00" << at(2025, 9, 1, 8);
    // "mar" is a weekday here, since a full numeric date follows. The marker is written with a
    // blank inside and still counts as one: 3:15 p. m. is 15:15.
    QTest::newRow("es weekday and p. m.") << "es_ES" << "mar 2/9/2025 3:15 p. m." << at(2025, 9, 2, 15, 15);
    // The text comes from Qt's own locale data, so the names are spelled as the Qt in use spells
    // them. The date is a Tuesday in March, whose Spanish names, martes and marzo, both begin with
    // "mar".
    QTest::newRow("es built by QLocale")
        << "es_ES" << QLocale(QStringLiteral("es_ES")).toString(at(2025, 3, 4, 9), QStringLiteral("dddd d MMMM yyyy H:mm"))
        << at(2025, 3, 4, 9);
    // Vietnamese: "SA" and "CH" are its AM and PM.
    QTest::newRow("vi AM marker") << "vi_VN" << "08 September 2025 8:00 SA" << at(2025, 9, 8, 8);
    QTest::newRow("vi PM marker") << "vi_VN" << "08 September 2025 8:00 CH" << at(2025, 9, 8, 20);
    // The month is a word followed by a number, so the 9 has to be taken as the month although the
    // date is not purely numeric.
    QTest::newRow("vi long") << "vi_VN" << "Thứ Hai, 1 tháng 9, 2025 08:00" << at(2025, 9, 1, 8);
    QTest::newRow("de long") << "de_DE" << "Montag, 1. September 2025 08:00" << at(2025, 9, 1, 8);
    QTest::newRow("de numeric") << "de_DE" << "01.09.25 08:00" << at(2025, 9, 1, 8);
    // No blanks separate the parts, the weekday touches the day, and the AM marker stands before
    // the time instead of behind it. Splitting at blanks would not be enough.
    QTest::newRow("zh") << "zh_CN" << QString::fromUtf8("2025年9月1日星期一 上午8:00") << at(2025, 9, 1, 8);
    QTest::newRow("zh afternoon") << "zh_CN" << QString::fromUtf8("2025/9/1 下午3:30") << at(2025, 9, 1, 15, 30);
    // A name of a language not given is still read: a plan may come from any language.
    QTest::newRow("French not given") << "es_ES" << "1 septembre 2025" << at(2025, 9, 1);
    // The marker stands in front and adds 12 hours, though the reader is given German only.
    QTest::newRow("Japanese marker not given") << "de_DE" << QString::fromUtf8("2025/9/1 午後3:30") << at(2025, 9, 1, 15, 30);
    // A word that is no name in any language is one the reader cannot follow.
    QTest::newRow("no language's name") << "es_ES" << "1 blorptember 2025" << QDateTime();
}

void tst_DateTextReader::otherLocales()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    const QLocale language(locale);
    // The order comes from the locale's own short format. For a Spanish d/M/yy that is day first,
    // so 1/9/25 is read as 1 September.
    const DateTextReader reader({language}, DateTextReader::orderOfFormat(language.dateFormat(QLocale::ShortFormat)));
    QCOMPARE(reader.read(text), moment);
}

// A text speaks for an order only if one of its first two numbers is above 12 and so can't be a
// month. 6/8/09 fits both orders and says nothing.
void tst_DateTextReader::evidence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateTextReader::Evidence>("evidence");
    QTest::newRow("day above 12 first") << "29/12/09" << DateTextReader::SaysDayFirst;
    QTest::newRow("day above 12 second") << "12/29/09 8:00" << DateTextReader::SaysMonthFirst;
    QTest::newRow("both 12 or less") << "6/8/09" << DateTextReader::NoEvidence;
    // The 29 is above 12 here too, but with the year in front the order is already fixed, so it
    // says nothing about how other texts are to be read.
    QTest::newRow("ISO") << "2009-12-29" << DateTextReader::NoEvidence;
    QTest::newRow("month name") << "December 29, 2009" << DateTextReader::NoEvidence;
    QTest::newRow("no date") << "soon" << DateTextReader::NoEvidence;
}

void tst_DateTextReader::evidence()
{
    QFETCH(QString, text);
    QFETCH(DateTextReader::Evidence, evidence);
    QCOMPARE(DateTextReader().evidence(text), evidence);
}

// What counts is whether the day or the month comes first in the format. The place of the year has
// no influence, so yyyy-MM-dd is month first.
void tst_DateTextReader::orderOfFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<DateTextReader::Order>("order");
    QTest::newRow("program default") << "MM/dd/yyyy" << DateTextReader::MonthFirst;
    QTest::newRow("European") << "dd/MM/yyyy" << DateTextReader::DayFirst;
    QTest::newRow("Spanish short") << "d/M/yy" << DateTextReader::DayFirst;
    QTest::newRow("German short") << "dd.MM.yy" << DateTextReader::DayFirst;
    QTest::newRow("ISO") << "yyyy-MM-dd" << DateTextReader::MonthFirst;
    // dddd is the weekday and not the day of the month. Taken as a day, it would make this format
    // day first.
    QTest::newRow("month name") << "dddd, MMMM d, yyyy" << DateTextReader::MonthFirst;
    // Letters in quotes are literal text, so the quoted d in front must not be taken for the day.
    QTest::newRow("quoted letters") << "'d' MM/dd" << DateTextReader::MonthFirst;
}

void tst_DateTextReader::orderOfFormat()
{
    QFETCH(QString, format);
    QFETCH(DateTextReader::Order, order);
    QCOMPARE(DateTextReader::orderOfFormat(format), order);
}

// The amount is kept in the unit of the text and not converted, so "2 w" is 2 weeks and not a
// number of days.
void tst_DateTextReader::durations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("amount");
    QTest::addColumn<DurationTextReader::Unit>("unit");
    using U = DurationTextReader;
    QTest::newRow("days") << "42 days" << true << 42.0 << U::Day;
    QTest::newRow("one day") << "1 day" << true << 1.0 << U::Day;
    QTest::newRow("d") << "3d" << true << 3.0 << U::Day;
    // A lone comma with one digit behind it is the decimal sign, so "2,8" is 2.8. In the row with
    // "1,234.5" a point follows the comma, which makes the comma a group separator.
    QTest::newRow("decimal comma, weeks") << "2,8 wks" << true << 2.8 << U::Week;
    QTest::newRow("decimal point, weeks") << "2.8 wks" << true << 2.8 << U::Week;
    QTest::newRow("wk") << "1 wk" << true << 1.0 << U::Week;
    QTest::newRow("w") << "2 w" << true << 2.0 << U::Week;
    QTest::newRow("hrs") << "16 hrs" << true << 16.0 << U::Hour;
    QTest::newRow("hr") << "1 hr" << true << 1.0 << U::Hour;
    QTest::newRow("h") << "2.5 h" << true << 2.5 << U::Hour;
    QTest::newRow("min") << "90 min" << true << 90.0 << U::Minute;
    // Short units differ by a letter or two: "mon" and "mo" are months while "min" is minutes.
    QTest::newRow("mon") << "1 mon" << true << 1.0 << U::Month;
    QTest::newRow("mons") << "3 mons" << true << 3.0 << U::Month;
    QTest::newRow("mo") << "2 mo" << true << 2.0 << U::Month;
    // The question mark marks an estimated duration in Microsoft Project. It is dropped, with or
    // without a blank before it, and the result carries no sign of it.
    QTest::newRow("an estimate") << "3 days?" << true << 3.0 << U::Day;
    QTest::newRow("an estimate, spaced") << "1.5 hrs ?" << true << 1.5 << U::Hour;
    // Zero is a valid duration and must not be confused with a text that could not be read, so
    // callers have to look at the flag and not at the amount.
    QTest::newRow("milestone") << "0 days" << true << 0.0 << U::Day;
    QTest::newRow("our export") << "1,234.5 d" << true << 1234.5 << U::Day;
    // With no unit at all the number counts as days, but an unknown unit makes the text invalid
    // and does not fall back to days.
    QTest::newRow("a bare number is days") << "2" << true << 2.0 << U::Day;
    // The reader is static and takes no locale, so unit names of several languages are recognized
    // side by side.
    QTest::newRow("Spanish") << QString::fromUtf8("14 días") << true << 14.0 << U::Day;
    QTest::newRow("Spanish weeks") << "4 semanas" << true << 4.0 << U::Week;
    QTest::newRow("Portuguese months") << QString::fromUtf8("1 mês") << true << 1.0 << U::Month;
    QTest::newRow("German") << "3 Tage" << true << 3.0 << U::Day;
    QTest::newRow("German hours") << "4 Std." << true << 4.0 << U::Hour;
    QTest::newRow("French") << "2 semaines" << true << 2.0 << U::Week;
    QTest::newRow("French days") << "5 j" << true << 5.0 << U::Day;
    QTest::newRow("empty") << "" << false << 0.0 << U::Day;
    QTest::newRow("a unit only") << "days" << false << 0.0 << U::Day;
    QTest::newRow("an unknown unit") << "3 fortnights" << false << 0.0 << U::Day;
    // An elapsed day in Microsoft Project runs around the clock, unlike a working day. It is
    // refused so that it is not mistaken for the plain unit.
    QTest::newRow("elapsed days") << "2 edays" << false << 0.0 << U::Day;
    // The minus is not skipped: reading this as 2 days would turn the value around.
    QTest::newRow("negative") << "-2 days" << false << 0.0 << U::Day;
    QTest::newRow("words") << "a few days" << false << 0.0 << U::Day;
}

void tst_DateTextReader::durations()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, amount);
    QFETCH(DurationTextReader::Unit, unit);
    const DurationTextReader::Duration duration = DurationTextReader::read(text);
    QCOMPARE(duration.valid, valid);
    // For a refused text the amount and unit are not compared. The 0.0 and Day in those rows only
    // fill the columns and promise nothing about the result.
    if (!valid)
        return;
    QCOMPARE(duration.amount, amount);
    QCOMPARE(duration.unit, unit);
}

QTEST_MAIN(tst_DateTextReader)
#include "tst_datetextreader.moc"
