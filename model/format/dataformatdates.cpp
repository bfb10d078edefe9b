// Per-language tables, dates, durations and currencies of DataFormat.
#include "dataformat.h"

#include "vlfilepathmanager.h"
#include "vlversion.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QRegExp>

#include <cmath>

const QString DataFormat::s_fallbackDateFormat = QStringLiteral("MM/dd/yyyy");
const QString DataFormat::s_fallbackCurrency = QStringLiteral("USD");

namespace {

const char kDurationCode[] = "\\[([a-zA-Z]+)\\]";
const qint64 kSecsPerDay = 86400;
// About 27,000 years either side: far beyond any date, small enough for exact seconds.
const double kMaxSerialDays = 1e7;

// Day 0 of the serial count, shared by both directions of the conversion.
QDate serialBaseDate() { return QDate(1899, 12, 30); }

// Serial days count wall-clock days and seconds of the day, so a summer date reads the same
// in a zone with daylight saving as in UTC.
double serialOf(const QDateTime &moment)
{
    // Brings a moment held in UTC or another zone to local time before its date and clock are
    // read. Milliseconds are dropped by the division below, so noon on 1 January 1900 is exactly
    // 2.5.
    const QDateTime local = moment.toLocalTime();
    const qint64 secsOfDay = local.time().msecsSinceStartOfDay() / 1000;
    return double(serialBaseDate().daysTo(local.date())) + double(secsOfDay) / double(kSecsPerDay);
}

// Tries the format as given and then with a time added, so "05/06/2024 14:30" is accepted under
// "MM/dd/yyyy" through the second suffix. fromString must match the entire text, so a wrong suffix
// fails instead of dropping the rest. If none fits, the result is invalid.
QDateTime parseWithFallbacks(const QString &text, const QString &format)
{
    static const char *const suffixes[] = {"", " hh:mm", " hh:mm:ss", " hh"};
    for (const char *suffix : suffixes) {
        const QDateTime moment = QDateTime::fromString(text, format + QLatin1String(suffix));
        if (moment.isValid())
            return moment;
    }
    return QDateTime();
}

// Truncation toward zero, keeping a value a rounding error below a whole number whole
// (17/24 of a day is 17 hours, not 16).
double wholePart(double value)
{
    const double nearest = std::round(value);
    // Adding 0.0 on both returns turns a negative zero into plain zero, which would otherwise
    // print as "-0".
    if (std::fabs(value - nearest) < 1e-9)
        return nearest + 0.0;
    return std::trunc(value) + 0.0;
}

QString wholeText(double value) { return QString::number(value, 'f', 0); }

// Converting a double outside the int range is undefined in C++, so values are held within a
// billion either side and non-finite ones become 0.
int clampedInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(qBound(-1e9, std::trunc(value), 1e9));
}

// Finds the first two bracketed codes: "[d] days [h]" gives d and h. An output without a code is
// left untouched, so callers pass in empty strings and test for them.
void durationCodes(const QString &format, QString &first, QString &second)
{
    QRegExp code(QString::fromLatin1(kDurationCode));
    const int pos = code.indexIn(format);
    if (pos < 0)
        return;
    first = code.cap(1);
    if (code.indexIn(format, pos + code.matchedLength()) >= 0)
        second = code.cap(1);
}

} // namespace

// Cheap to call repeatedly. If neither the language file nor the built-in one loads, s_inited
// stays false and the next call tries again.
void DataFormat::init()
{
    if (s_inited)
        return;
    if (!loadLocalize())
        loadBuiltinDefaults();
}

QString DataFormat::localizePath()
{
    // applicationDirPath() needs an application object. The empty path makes loadLocalizeFile
    // fail, which sends init() to the built-in tables.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QLatin1String("/Config/DataFormat/")
        + VLVersion::langBrev() + QLatin1String(".xml");
}

bool DataFormat::loadLocalize()
{
    return loadLocalizeFile(localizePath());
}

// A failed load returns before anything is changed, so tables from an earlier load survive.
bool DataFormat::loadLocalizeFile(const QString &path)
{
    QDomDocument doc;
    if (path.isEmpty() || !VLFilePathManager::loadXmlFile(doc, path))
        return false;
    s_inited = true;
    applyLocalize(doc);
    return true;
}

// The English tables built into the library, for a run without the language file.
void DataFormat::loadBuiltinDefaults()
{
    // readDurations appends to its list without clearing it, so it is emptied here first.
    s_durUnits.clear();
    loadLocalizeFile(QStringLiteral(":/velmora/dataformat/en.xml"));
}

// Groups are told apart by tag name and may come in any order. An unknown group is skipped, and a
// table whose group is absent keeps its contents.
void DataFormat::applyLocalize(const QDomDocument &doc)
{
    for (QDomElement group = doc.documentElement().firstChildElement(); !group.isNull();
         group = group.nextSiblingElement()) {
        const QString name = group.tagName();
        if (name == QLatin1String("DTUnits"))
            readDtUnits(group);
        else if (name == QLatin1String("Strings"))
            readStrings(group);
        else if (name == QLatin1String("Durations"))
            readDurations(group);
        else if (name == QLatin1String("Dates"))
            readDates(group);
        else if (name == QLatin1String("Units"))
            readUnits(group);
        else if (name == QLatin1String("Currency"))
            readCurrencies(group);
    }
}

void DataFormat::readDtUnits(const QDomElement &group)
{
    int slot = 0;
    // The slot advances even past an empty text, so later units keep their places and the skipped
    // slot keeps its earlier value.
    for (QDomElement e = group.firstChildElement(); !e.isNull() && slot < 8; e = e.nextSiblingElement(), ++slot) {
        const QString text = e.attribute(QStringLiteral("Local"));
        if (!text.isEmpty())
            s_dtUnits[slot] = text;
    }
}

void DataFormat::readStrings(const QDomElement &group)
{
    int slot = 0;
    // Unlike readDtUnits, an empty or missing attribute overwrites the slot with empty text.
    for (QDomElement e = group.firstChildElement(); !e.isNull() && slot < 3; e = e.nextSiblingElement(), ++slot)
        s_strFormts[slot] = e.attribute(QStringLiteral("Local"));
}

void DataFormat::readDurations(const QDomElement &group)
{
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString text = e.attribute(QStringLiteral("Local"));
        // Empty texts are dropped, so positions in the list count the filled entries only.
        if (!text.isEmpty())
            s_durUnits.append(text);
    }
}

void DataFormat::readDates(const QDomElement &group)
{
    s_dateFormats.clear();
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString format = e.attribute(QStringLiteral("Format"));
        if (!format.isEmpty())
            s_dateFormats.append(format);
    }
    // Without the attribute the previous index remains; text that is not a number gives 0.
    if (group.hasAttribute(QStringLiteral("Default")))
        s_deftDateFmt = group.attribute(QStringLiteral("Default")).toInt();
    // The user's format is matched by its exact text and wins over the file's default. One the
    // table lacks leaves that default in force.
    const int chosen = s_userDateFormat.isEmpty() ? -1 : s_dateFormats.indexOf(s_userDateFormat);
    if (chosen >= 0)
        s_deftDateFmt = chosen;
}

void DataFormat::readUnits(const QDomElement &group)
{
    s_numberUnits.clear();
    // Flag is the unit's code here, and the symbol stays empty.
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        s_numberUnits.append({e.attribute(QStringLiteral("Local")), e.attribute(QStringLiteral("Flag")), QString()});
}

void DataFormat::readCurrencies(const QDomElement &group)
{
    s_currencyUnits.clear();
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The attributes differ from those of the units: the code comes from NewFlag, and Flag
        // holds the symbol.
        s_currencyUnits.append({e.attribute(QStringLiteral("Local")), e.attribute(QStringLiteral("NewFlag")),
                                e.attribute(QStringLiteral("Flag"))});
    }
    if (group.hasAttribute(QStringLiteral("Default")))
        s_deftCurrencyFmt = group.attribute(QStringLiteral("Default")).toInt();
    if (s_userCurrency.isEmpty())
        return;
    // Runs after the default is read so that the user's choice overrides it. The first entry with
    // that code wins, and an unknown code changes nothing.
    for (int i = 0; i < s_currencyUnits.size(); ++i) {
        if (s_currencyUnits.at(i).code == s_userCurrency) {
            s_deftCurrencyFmt = i;
            return;
        }
    }
}

// The index comes from a file and the table can be empty, so it is checked before use.
QString DataFormat::currentDateFormat()
{
    if (s_deftDateFmt >= 0 && s_deftDateFmt < s_dateFormats.size())
        return s_dateFormats.at(s_deftDateFmt);
    return s_fallbackDateFormat;
}

DataFormat::FmtUnit DataFormat::currentCurrency()
{
    if (s_deftCurrencyFmt >= 0 && s_deftCurrencyFmt < s_currencyUnits.size())
        return s_currencyUnits.at(s_deftCurrencyFmt);
    return {QStringLiteral("US Dollar"), s_fallbackCurrency, QStringLiteral("$")};
}

QString DataFormat::formatCost(double value)
{
    // Groups of three and at most two decimals, with rounding to tens switched off by the last
    // argument. Under the fallback currency 1234.5 gives "$1,234.5".
    return currentCurrency().symbol + formatNumber(value, 3, 2, 1);
}

// days is written only on success.
bool DataFormat::daysFromDateString(const QString &text, const QString &format, double &days)
{
    const QDateTime moment = parseWithFallbacks(text, format);
    if (!moment.isValid())
        return false;
    days = serialOf(moment);
    return true;
}

bool DataFormat::dayMinuteFromDateString(const QString &text, const QString &format, double &days, int &minuteOfDay)
{
    const QDateTime moment = parseWithFallbacks(text, format);
    if (!moment.isValid())
        return false;
    days = serialOf(moment);
    const qint64 secsOfDay = moment.toLocalTime().time().msecsSinceStartOfDay() / 1000;
    // A second is 1/60, about 0.017 of a minute, so adding 0.01 absorbs rounding error without
    // lifting 59 seconds to the next minute: 14:30:59 gives 870.
    minuteOfDay = int(double(secsOfDay) / 60.0 + 0.01);
    return true;
}

QString DataFormat::daysToDateString(double days, const QString &format)
{
    // Rejecting non-finite and huge values first keeps the conversion to qint64 defined.
    if (!std::isfinite(days) || std::fabs(days) > kMaxSerialDays)
        return QString();
    // A serial day is rarely exact in binary, so a tenth of a second is added before the cut; a
    // time just short of 17:00:00 would otherwise show as 16:59:59. For 2.5 the total is 216000,
    // which is day 2 and 43200 seconds: noon on 1 January 1900.
    const qint64 total = qint64(days * double(kSecsPerDay) + 0.1);
    qint64 dayPart = total / kSecsPerDay;
    qint64 secs = total % kSecsPerDay;
    // Division and remainder round toward zero in C++, so a moment before day 0 leaves negative
    // seconds. Borrowing a day brings them into 0 to 86399, as a clock time needs.
    if (secs < 0) {
        secs += kSecsPerDay;
        --dayPart;
    }
    const QDate date = serialBaseDate().addDays(dayPart);
    const QTime time = QTime(0, 0).addSecs(int(secs));
    QDateTime moment(date, time);
    // A clock time skipped by a daylight-saving change still has a text of its own.
    if (!moment.isValid())
        moment = QDateTime(date, time, Qt::UTC);
    return moment.toString(format);
}

// An invalid moment gives 0, which is also the serial of the base date itself, so a caller who
// must tell them apart has to check validity first.
double DataFormat::dateTimeToDouble(QDateTime moment)
{
    return moment.isValid() ? serialOf(moment) : 0.0;
}

namespace {
// "yy" reads as 19yy; a two-digit year means 1930 to 2029, as the spreadsheets take it.
QDateTime pivotTwoDigitYear(const QDateTime &moment, const QString &format)
{
    // Four-digit years are taken as typed. In a "yy" format 00 is read as 1900 and moves to 2000,
    // while 30 stays 1930.
    if (!moment.isValid() || format.contains(QLatin1String("yyyy")) || !format.contains(QLatin1String("yy")))
        return moment;
    return moment.date().year() < 1930 ? moment.addYears(100) : moment;
}

// The year is adjusted after both attempts, so it applies with or without a time. An invalid
// result passes through unchanged.
QDateTime dateTimeByFormat(const QString &text, const QString &format)
{
    QDateTime result = QDateTime::fromString(text, format);
    if (!result.isValid())
        result = QDateTime::fromString(text, format + QLatin1String(" hh:mm"));
    return pivotTwoDigitYear(result, format);
}

// The text and format without a leading weekday ("Thu 6/08/00", "ddd MM/dd/yy"); false when
// the text has none. Qt checks a weekday against the 19yy reading of a two-digit year, so such
// a date is read without it.
bool dropWeekday(QString &text)
{
    static const QRegExp weekday(QStringLiteral("^[^\\d\\s,]+\\.?,?\\s+"));
    // text is changed only when true is returned.
    if (weekday.indexIn(text) != 0)
        return false;
    text = text.mid(weekday.matchedLength());
    return true;
}

QString formatWithoutWeekday(const QString &format)
{
    // At least three d are required, so a format that starts with the day number, such as
    // "dd/MM/yyyy", is left whole.
    static const QRegExp weekday(QStringLiteral("^d{3,4}\\.?,?\\s+"));
    return weekday.indexIn(format) == 0 ? format.mid(weekday.matchedLength()) : format;
}
} // namespace

// Needs s_dateFormats to be filled, so init() has to run first. Table order decides an ambiguous
// text: "05/06/2024" follows whichever matching format is listed first.
QDateTime DataFormat::getDateTimeByDateTimeText(const QString &text, bool todayIfEmpty)
{
    QDateTime result;
    if (todayIfEmpty)
        result = QDateTime(QDate::currentDate(), QTime(0, 0));
    // Today at midnight is returned only from here, for empty text or an empty table. Text that
    // fits no format gives an invalid result, whatever todayIfEmpty says.
    if (text.isEmpty() || s_dateFormats.isEmpty())
        return result;
    for (const QString &format : qAsConst(s_dateFormats)) {
        result = dateTimeByFormat(text, format);
        if (result.isValid())
            return result;
    }
    // Second pass, reached only when no format fits the full text. The weekday is cut from the
    // text and from each format, so both sides still match.
    QString dateOnly = text;
    if (!dropWeekday(dateOnly))
        return QDateTime();
    for (const QString &format : qAsConst(s_dateFormats)) {
        result = dateTimeByFormat(dateOnly, formatWithoutWeekday(format));
        if (result.isValid())
            return result;
    }
    return QDateTime();
}

// The parts may exceed their usual range and are simply added up: 0 days and 36 hours give 1.5.
// Converting to double first avoids integer division.
double DataFormat::timeToDuration(int days, int hours, int minutes, int seconds)
{
    return double(days) + double(hours) / 24.0 + double(minutes) / 1440.0 + double(seconds) / 86400.0;
}

// Splits from the largest unit down, handing each remainder to the next: 1.5 gives 1 day and 12
// hours. A negative value gives negative parts, and a fraction of a second is cut.
void DataFormat::durationToTime(double value, int &days, int &hours, int &minutes, int &seconds)
{
    if (!std::isfinite(value))
        value = 0;
    const double whole = wholePart(value);
    days = clampedInt(whole);
    double rest = (value - whole) * 24.0;
    hours = clampedInt(wholePart(rest));
    // After wholePart has snapped upward this remainder can be slightly below zero; the next step
    // turns that into 0.
    rest = (rest - wholePart(rest)) * 60.0;
    minutes = clampedInt(wholePart(rest));
    rest = (rest - wholePart(rest)) * 60.0;
    seconds = clampedInt(wholePart(rest));
}

// d, h, mm and w take the whole units and leave the rest in value for the next code, while dd, hh,
// ww and ss use up everything and leave 0. So 1.5 under d gives "1" and leaves 0.5, which h prints
// as "12", but hh alone gives "36.0". An unknown code gives empty text and leaves value alone.
QString DataFormat::formatDuration(double &value, const QString &code)
{
    if (code == QLatin1String("d")) {
        const double days = wholePart(value);
        value -= days;
        return wholeText(days);
    }
    if (code == QLatin1String("h")) {
        const double hours = wholePart(value * 24.0);
        value -= hours / 24.0;
        return wholeText(hours);
    }
    if (code == QLatin1String("mm")) {
        const double minutes = wholePart(value * 1440.0);
        value -= minutes / 1440.0;
        return wholeText(minutes);
    }
    if (code == QLatin1String("w")) {
        const double weeks = wholePart(value / 7.0);
        value -= weeks * 7.0;
        return wholeText(weeks);
    }
    double all = 0;
    if (code == QLatin1String("dd"))
        all = value;
    else if (code == QLatin1String("hh"))
        all = value * 24.0;
    else if (code == QLatin1String("ww"))
        all = value / 7.0;
    else if (code == QLatin1String("ss"))
        all = value * 86400.0;
    else
        return QString();
    value = 0;
    // Seconds are printed whole, the other totals with one decimal.
    return code == QLatin1String("ss") ? wholeText(wholePart(all)) : QString::number(all, 'f', 1);
}

// Quote marks around literal words ("days" or 'days') are dropped from the result.
QString DataFormat::durationToString(double value, const QString &format)
{
    QString first;
    QString second;
    durationCodes(format, first, second);
    QString result = format;
    double running = value;
    // The first code must be handled before the second, because formatDuration lowers running to
    // what is left. With "[d] 'days' [h]" the value 1.5 becomes "1 days 12".
    if (!first.isEmpty())
        result.replace(QLatin1Char('[') + first + QLatin1Char(']'), formatDuration(running, first));
    if (!second.isEmpty())
        result.replace(QLatin1Char('[') + second + QLatin1Char(']'), formatDuration(running, second));
    result.remove(QLatin1Char('"'));
    result.remove(QLatin1Char('\''));
    return result;
}

// Takes the first two numbers of the text and pairs them by order with the first two codes; the
// words between are not compared. A missing number counts as 0, and a format without codes gives
// 0.
double DataFormat::durationFromString(const QString &text, const QString &format)
{
    QRegExp number(QStringLiteral("[+-]?[\\d]+([\\.][\\d]*)?"));
    double x = 0;
    double y = 0;
    int pos = number.indexIn(text);
    if (pos >= 0) {
        x = number.cap(0).toDouble();
        if (number.indexIn(text, pos + number.matchedLength()) >= 0)
            y = number.cap(0).toDouble();
    }
    QString first;
    QString second;
    durationCodes(format, first, second);
    // The total codes return at once, keeping the fraction and ignoring a second number: "1.5"
    // under "[ww]" is 10.5 days.
    if (first == QLatin1String("ww"))
        return x * 7.0;
    if (first == QLatin1String("dd"))
        return x;
    if (first == QLatin1String("hh"))
        return x / 24.0;

    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (first == QLatin1String("w")) {
        // From here on the parts are whole numbers, so fractions are cut: 1.5 weeks count as 10
        // days.
        days = clampedInt(x * 7.0);
    } else if (first == QLatin1String("d")) {
        days = clampedInt(x);
    } else if (first == QLatin1String("h")) {
        // Above 24 the hours are split into days and hours, so 30 becomes 1 day and 6 hours. The
        // total is the same as without the split.
        if (x > 24) {
            days = clampedInt(x / 24.0);
            hours = clampedInt(x - 24.0 * days);
        } else {
            hours = clampedInt(x);
        }
    } else if (first == QLatin1String("mm")) {
        minutes = clampedInt(x);
    } else if (first == QLatin1String("ss")) {
        seconds = clampedInt(x);
    }

    // Adds to what the first code has set instead of replacing it. The sum is formed in double
    // before clampedInt, so it cannot overflow an int.
    if (second == QLatin1String("w"))
        days = clampedInt(days + y * 7.0);
    else if (second == QLatin1String("d"))
        days = clampedInt(days + y);
    else if (second == QLatin1String("h"))
        hours = clampedInt(hours + y);
    else if (second == QLatin1String("mm"))
        minutes = clampedInt(minutes + y);
    else if (second == QLatin1String("ss"))
        seconds = clampedInt(seconds + y);
    return timeToDuration(days, hours, minutes, seconds);
}

// Empty text selects entry 0 and an unknown one gives -1. The first row matching by code, name or
// symbol wins, so a symbol shared by several currencies finds the one listed first.
int DataFormat::currencyUnitIndex(const QString &text)
{
    if (text.isEmpty())
        return 0;
    for (int i = 0; i < s_currencyUnits.size(); ++i) {
        const FmtUnit &unit = s_currencyUnits.at(i);
        if (unit.code == text || unit.localName == text || unit.symbol == text)
            return i;
    }
    return -1;
}
