/*
 * Turns a tick and the units of the two tiers into label text, with no state of its own. For the
 * upper tier, upperKind decides whether a tick starts a label and of which kind, and upperLabel
 * then hands that kind to the method that formats it; the lower tier needs only lowerLabel. Widths
 * pass through widthClass before they are compared, and the date format is read afresh on each
 * call, so a changed default shows in the next label.
 */
#include "gantttimescale.h"

#include "dataformat.h"
#include "vltaskinfo.h"
#include "vlversion.h"

namespace {
const QString kLongEnglish = QStringLiteral("dddd,MMMM dd,yyyy");
const QString kShortEnglish = QStringLiteral("ddd,MMM dd,yyyy");

bool isQuarterMonth(int month)
{
    return (month - 1) % 3 == 0;
}

QString localeDate(const QDate &date, const QString &format)
{
    return VLVersion::s_locale.toString(date, format);
}
} // namespace

QString GanttTimescale::defaultDateFormat()
{
    return DataFormat::currentDateFormat();
}

QString GanttTimescale::lowerDateFormat()
{
    // Only an exact match with the long English form under an English locale is shortened; another
    // format comes back unchanged, however long.
    const QString format = defaultDateFormat();
    if (format == kLongEnglish && VLVersion::s_locale.language() == QLocale::English)
        return kShortEnglish;
    return format;
}

// Rounds down to a class: 59 gives 20, 99 gives 60 and 150 gives 100. Zero and negative widths
// also give 20.
int GanttTimescale::widthClass(int unitWidth)
{
    if (unitWidth >= 100)
        return 100;
    return unitWidth >= 60 ? 60 : 20;
}

QString GanttTimescale::lowerLabel(int minorUnit, int unitWidth, const QDateTime &tick)
{
    const int width = widthClass(unitWidth);
    const QDate date = tick.date();
    switch (minorUnit) {
    case UnitYear:
        if (width == 100)
            return localeDate(date, lowerDateFormat());
        return date.toString(width == 60 ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    case UnitQuarter:
        // Only January, April, July and October carry text: April gives (4 - 1) / 3 + 1 = 2, so
        // "Q2", while May stays blank.
        return isQuarterMonth(date.month()) ? QStringLiteral("Q%1").arg((date.month() - 1) / 3 + 1) : QString();
    case UnitMonth:
        if (width == 100)
            return localeDate(date, QStringLiteral("MMM-yyyy"));
        return width == 60 ? localeDate(date, QStringLiteral("MMM")) : QString::number(date.month());
    case UnitWeek:
    case UnitDay:
        if (width == 100)
            return localeDate(date, lowerDateFormat());
        return width == 60 ? localeDate(date, QStringLiteral("MMM dd")) : QString::number(date.day());
    case UnitHour:
        return QString::number(tick.time().hour());
    case UnitMinute:
        return QString::number(tick.time().minute());
    default:
        return QString();
    }
}

// The short form ignores the default date format and shows only the year's digits; the long form
// writes the whole date.
QString GanttTimescale::yearLabel(bool longForm, int minorUnit, int unitWidth, const QDateTime &tick)
{
    const int width = widthClass(unitWidth);
    if (!longForm)
        return tick.date().toString(width == 20 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
    QString format = defaultDateFormat();
    if (format == kLongEnglish && width == 20 && minorUnit == UnitQuarter)
        format = kShortEnglish;
    return localeDate(tick.date(), format);
}

QString GanttTimescale::periodLabel(int majorUnit, int minorUnit, int unitWidth, const QDateTime &tick)
{
    const int width = widthClass(unitWidth);
    QString format = defaultDateFormat();
    if (format == kLongEnglish && width == 20 && minorUnit == UnitWeek && majorUnit == UnitMonth)
        format = kShortEnglish;
    if (minorUnit == UnitMonth && width == 20 && format.contains(QLatin1String("MMMM"))
        && format.contains(QLatin1String("yyyy"))) {
        // Dropping one M turns "dddd,MMMM dd,yyyy" into "dddd,MMM dd,yyyy"; removing the five
        // characters of "dddd," then leaves "MMM dd,yyyy".
        format.remove(format.indexOf(QLatin1Char('M')), 1);
        if (format.startsWith(QLatin1Char('d')))
            format.remove(0, 5);
    }
    return localeDate(tick.date(), format);
}

// The minutes are cut off, not rounded: a tick at 09:45 is labelled 09:00.
QString GanttTimescale::hourLabel(const QDateTime &tick)
{
    const QDateTime onTheHour(tick.date(), QTime(tick.time().hour(), 0));
    return VLVersion::s_locale.toString(onTheHour, defaultDateFormat() + QStringLiteral(" hh:mm"));
}

QString GanttTimescale::upperLabel(UpperKind kind, int majorUnit, int minorUnit, int unitWidth,
                                   const QDateTime &tick)
{
    switch (kind) {
    case YearShort: return yearLabel(false, minorUnit, unitWidth, tick);
    case YearLong: return yearLabel(true, minorUnit, unitWidth, tick);
    case Period: return periodLabel(majorUnit, minorUnit, unitWidth, tick);
    case Hour: return hourLabel(tick);
    default: return QString();
    }
}

bool GanttTimescale::startsPeriod(int majorUnit, const QDate &date)
{
    switch (majorUnit) {
    case UnitYear: return date.month() == 1 && date.day() == 1;
    case UnitQuarter: return date.day() == 1 && isQuarterMonth(date.month());
    case UnitMonth: return date.day() == 1;
    case UnitWeek: return date.dayOfWeek() == Qt::Monday;
    case UnitDay: return true;
    default: return false;
    }
}

GanttTimescale::UpperKind GanttTimescale::upperKind(int majorUnit, int minorUnit, const QDateTime &tick,
                                                    int firstHour)
{
    const QDate date = tick.date();
    switch (minorUnit) {
    case UnitYear:
        return majorUnit == UnitYear ? YearShort : NoLabel;
    case UnitQuarter:
        return majorUnit == UnitYear && date.month() == 1 ? YearLong : NoLabel;
    case UnitMonth:
        if (majorUnit == UnitYear)
            return date.month() == 1 ? YearLong : NoLabel;
        return majorUnit == UnitQuarter && startsPeriod(UnitQuarter, date) ? Period : NoLabel;
    case UnitDay:
        // The comparison relies on the numeric order of TimeUnit: a major unit above UnitWeek gets
        // no label over days.
        if (TimeUnit(majorUnit) > UnitWeek || !startsPeriod(majorUnit, date))
            return NoLabel;
        return majorUnit == UnitYear ? YearLong : Period;
    case UnitHour:
    case UnitMinute: {
        const QTime time = tick.time();
        if (minorUnit == UnitMinute && time.minute() != 0)
            return NoLabel;
        // Under an hour major each full hour starts a label, so this comes before the firstHour
        // test below.
        if (minorUnit == UnitMinute && majorUnit == UnitHour)
            return Hour;
        // A day counts as starting at firstHour, not at midnight. With firstHour 8 and a day
        // major, the 08:00 tick gets the label and 09:00 gets none.
        if (TimeUnit(majorUnit) > UnitDay || time.hour() != firstHour || !startsPeriod(majorUnit, date))
            return NoLabel;
        return majorUnit == UnitYear ? YearLong : Period;
    }
    default:
        return NoLabel;
    }
}
