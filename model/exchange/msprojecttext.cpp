/*
 * Converts stored seconds to and from the file's texts for dates, clocks, durations, percentages
 * and rates. A stored moment is placed by its local midnight, and its offset within that day is
 * scaled linearly onto the working window m_start to m_finish; reading does the reverse. The
 * constructors fix the window and the minutes per day. Const methods fill the mutable caches
 * m_midnights and m_days, so threads sharing one object need a lock. Readers of clocks, dates and
 * durations try a fixed layout first and then a slower, more tolerant parse.
 */
#include "msprojecttext.h"

#include "vlworkcalendar.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <iterator>
#include <limits>

namespace {
constexpr unsigned int kDaySecs = 86400;
// Stored values are unsigned int, so results are compared with this in a wider type before they
// are narrowed.
constexpr qint64 kMaxStored = std::numeric_limits<unsigned int>::max();

// Digits written straight into the text: a file of many tasks writes millions of these.
void putDigits(QChar *&out, unsigned int value, int width)
{
    // Filled from the right, so a value too long for width loses its leading digits: 123 at width
    // 2 gives "23".
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    }
    out += width;
}

QString dateTimeText(const QDate &date, unsigned int clock)
{
    // A clock of 24:00:00 is the next day's midnight.
    const QDate day = date.addDays(clock / kDaySecs);
    clock %= kDaySecs;
    // The layout below has exactly 19 characters with four for the year, so other years go through
    // QDate's formatting.
    if (day.year() < 0 || day.year() > 9999)
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + MsProjectText::clockText(clock);
    QString text(19, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, unsigned(day.year()), 4);
    *out++ = QLatin1Char('-');
    putDigits(out, unsigned(day.month()), 2);
    *out++ = QLatin1Char('-');
    putDigits(out, unsigned(day.day()), 2);
    *out++ = QLatin1Char('T');
    putDigits(out, clock / 3600, 2);
    *out++ = QLatin1Char(':');
    putDigits(out, (clock / 60) % 60, 2);
    *out++ = QLatin1Char(':');
    putDigits(out, clock % 60, 2);
    return text;
}

// The value of the digits of text from..to, -1 when one of them is no ASCII digit.
int digitsAt(const QString &text, int from, int to)
{
    // Nine digits are the most that surely fit an int, and callers keep their ranges within that.
    // An empty range gives 0.
    int value = 0;
    for (int i = from; i < to; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "hh:mm:ss" at from, as readClock takes it.
bool clockAt(const QString &text, int from, unsigned int &secs)
{
    // The caller must have checked that eight characters follow from; secs is set only on success.
    if (text.at(from + 2) != QLatin1Char(':') || text.at(from + 5) != QLatin1Char(':'))
        return false;
    const int h = digitsAt(text, from, from + 2);
    const int m = digitsAt(text, from + 3, from + 5);
    const int sec = digitsAt(text, from + 6, from + 8);
    // Hour 24 is accepted only as 24:00:00, which gives 86400; 24:00:01 is refused.
    if (h < 0 || m < 0 || sec < 0 || m > 59 || sec > 59 || h > 24 || (h == 24 && (m || sec)))
        return false;
    secs = unsigned(h * 3600 + m * 60 + sec);
    return true;
}
} // namespace

MsProjectText::MsProjectText(const QString &startClock, const QString &finishClock, unsigned int minutesPerDay)
{
    unsigned int s = 0;
    unsigned int f = 0;
    // Both clocks must be readable and in order, or the default pair stays whole; one good clock
    // alone changes nothing.
    if (readClock(startClock, s) && readClock(finishClock, f) && f > s) {
        m_start = s;
        m_finish = f;
    }
    // More than the 1440 minutes of a day is refused like 0, so m_minutesPerDay stays a valid
    // divisor for readDuration.
    if (minutesPerDay > 0 && minutesPerDay <= 24 * 60)
        m_minutesPerDay = minutesPerDay;
}

MsProjectText::MsProjectText(unsigned int windowStartSecs, unsigned int windowFinishSecs, unsigned int minutesPerDay)
{
    // The finish must lie after the start, because readStart and readFinish divide by the
    // difference of the two.
    if (windowFinishSecs > windowStartSecs && windowFinishSecs <= kDaySecs) {
        m_start = windowStartSecs;
        m_finish = windowFinishSecs;
    }
    if (minutesPerDay > 0 && minutesPerDay <= 24 * 60)
        m_minutesPerDay = minutesPerDay;
}

MsProjectText MsProjectText::forPeriods(const QList<VLDayTime *> &periods)
{
    // The helpers count in hours: 8, 17 and 8 become 28800 s, 61200 s and 480 minutes.
    return MsProjectText(unsigned(VLWorkCalendar::windowStart(periods)) * 3600,
                         unsigned(VLWorkCalendar::windowFinish(periods)) * 3600,
                         unsigned(VLWorkCalendar::hoursPerDay(periods)) * 60);
}

bool MsProjectText::readClock(const QString &text, unsigned int &secs)
{
    // The form every writer uses, read without splitting; anything else takes the long way.
    if (text.size() == 8 && clockAt(text, 0, secs))
        return true;
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // A missing seconds part stays 0, so "8:30" reads as 30600.
    unsigned int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        // Some writers add fractions of a second ("35.1"); they are dropped.
        const QString part = i == 2 ? parts.at(i).section(QLatin1Char('.'), 0, 0) : parts.at(i);
        bool ok = false;
        values[i] = part.toUInt(&ok);
        if (!ok || part.size() > 2)
            return false;
    }
    if (values[1] > 59 || values[2] > 59 || values[0] > 24 || (values[0] == 24 && (values[1] || values[2])))
        return false;
    secs = values[0] * 3600 + values[1] * 60 + values[2];
    return true;
}

QString MsProjectText::clockText(unsigned int secs)
{
    // Hours of 100 and more do not fit the two digits of the layout below: 360000 gives
    // "100:00:00".
    if (secs / 3600 > 99)
        return QStringLiteral("%1:%2:%3")
            .arg(secs / 3600, 2, 10, QLatin1Char('0'))
            .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(secs % 60, 2, 10, QLatin1Char('0'));
    QString text(8, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, secs / 3600, 2);
    *out++ = QLatin1Char(':');
    putDigits(out, (secs / 60) % 60, 2);
    *out++ = QLatin1Char(':');
    putDigits(out, secs % 60, 2);
    return text;
}

qint64 MsProjectText::midnightOf(const QDate &date) const
{
    const auto found = m_midnights.constFind(date.toJulianDay());
    if (found != m_midnights.cend())
        return found.value();
    const qint64 midnight = date.startOfDay().toSecsSinceEpoch();
    // Past this size days are no longer remembered, only computed again, which bounds the memory.
    // Both maps are filled together so that dateOf can find what was looked up here.
    if (m_midnights.size() < 100000) {
        m_midnights.insert(date.toJulianDay(), midnight);
        m_days.insert(midnight, date);
    }
    return midnight;
}

QDate MsProjectText::dateOf(unsigned int stored) const
{
    // The entry before the first later midnight is the latest cached day that began by this
    // moment. It is the right day only if the moment also precedes the following midnight;
    // otherwise the cache has a gap here.
    auto next = m_days.upperBound(qint64(stored));
    if (next != m_days.begin()) {
        const auto day = std::prev(next);
        if (qint64(stored) < midnightOf(day.value().addDays(1)))
            return day.value();
    }
    const QDate date = QDateTime::fromSecsSinceEpoch(stored).date();
    // Called for its side effect: it caches the day, so the next moment on it is found above.
    midnightOf(date);
    return date;
}

QString MsProjectText::startText(unsigned int stored) const
{
    const QDate date = dateOf(stored);
    const qint64 midnight = midnightOf(date);
    // Measured rather than assumed, since a day on which the clocks change may last 23 or 25
    // hours.
    const qint64 dayLength = qMax<qint64>(1, midnightOf(date.addDays(1)) - midnight);
    const qint64 offset = qBound<qint64>(0, qint64(stored) - midnight, dayLength);
    // This offset and the 1 below are what readStart and readFinish store to keep a window edge on
    // its own date. Scaled, they could come out a second off the edge when the window is as long
    // as the day.
    if (offset == dayLength - 1)
        return dateTimeText(date, m_finish);
    if (offset == 1)
        return dateTimeText(date, m_start);
    const qint64 window = qint64(m_finish) - qint64(m_start);
    // With a window of 08:00 to 17:00, offset 43200 of 86400 adds half of 32400 to 28800, which is
    // 45000 or 12:30.
    const unsigned int clock = m_start + unsigned(std::llround(double(offset) * double(window) / double(dayLength)));
    return dateTimeText(date, clock);
}

QString MsProjectText::finishText(unsigned int stored) const
{
    const QDate date = dateOf(stored);
    // Midnight of the 2nd is written as the 1st at the finish clock, whereas startText writes it
    // as the 2nd at the start clock.
    if (qint64(stored) == midnightOf(date))
        return dateTimeText(date.addDays(-1), m_finish);
    return startText(stored);
}

bool MsProjectText::readDateAndClock(const QString &text, QDate &date, unsigned int &clock)
{
    // "yyyy-MM-ddThh:mm:ss" read in place; anything else takes the long way.
    if (text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
        && text.at(10) == QLatin1Char('T')) {
        const int y = digitsAt(text, 0, 4);
        const int m = digitsAt(text, 5, 7);
        const int d = digitsAt(text, 8, 10);
        if (y >= 0 && m >= 0 && d >= 0 && clockAt(text, 11, clock)) {
            // A text of the right shape with an impossible date, such as 2024-02-30, is refused
            // here. On failure date and clock may already have been changed.
            date = QDate(y, m, d);
            return date.isValid();
        }
    }
    const QStringList parts = text.trimmed().split(QLatin1Char('T'));
    if (parts.size() != 2)
        return false;
    date = QDate::fromString(parts.at(0), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && readClock(parts.at(1), clock);
}

QString MsProjectText::ownText(const QStringRef &text)
{
    // Building from pointer and size copies the characters; a null reference stays a null string.
    return text.isNull() ? QString() : QString(text.unicode(), text.size());
}

bool MsProjectText::isZeroLength(const QString &startText, const QString &finishText)
{
    QDate startDate;
    QDate finishDate;
    unsigned int startClock = 0;
    unsigned int finishClock = 0;
    // If either text cannot be read, the task is taken to have a length.
    if (!readDateAndClock(startText, startDate, startClock) || !readDateAndClock(finishText, finishDate, finishClock))
        return false;
    return finishDate < startDate || (finishDate == startDate && finishClock <= startClock);
}

bool MsProjectText::readOnDay(const QString &text, qint64 &midnight, qint64 &dayLength, unsigned int &clock) const
{
    QDate date;
    if (!readDateAndClock(text, date, clock))
        return false;
    midnight = midnightOf(date);
    dayLength = qMax<qint64>(2, midnightOf(date.addDays(1)) - midnight);
    // Without the clamp, the callers' unsigned clock - m_start would wrap round for a clock before
    // the window.
    clock = qBound(m_start, clock, m_finish);
    // The whole day, including the midnight that ends it, must fit the stored type, so days before
    // 1970 or too far ahead are refused before the callers cast.
    return midnight >= 0 && midnight + dayLength <= kMaxStored;
}

bool MsProjectText::readStart(const QString &text, unsigned int &stored) const
{
    qint64 midnight = 0;
    qint64 dayLength = 0;
    unsigned int clock = 0;
    if (!readOnDay(text, midnight, dayLength, clock))
        return false;
    const double fraction = double(clock - m_start) / double(m_finish - m_start);
    // In a window of 08:00 to 17:00, 12:30 is the fraction 0.5 and lands 43200 after midnight;
    // 17:00 would land on the next midnight and is held at 86399.
    stored = unsigned(midnight + qMin(dayLength - 1, std::llround(fraction * double(dayLength))));
    return true;
}

bool MsProjectText::readFinish(const QString &text, unsigned int &stored) const
{
    qint64 midnight = 0;
    qint64 dayLength = 0;
    unsigned int clock = 0;
    if (!readOnDay(text, midnight, dayLength, clock))
        return false;
    const double fraction = double(clock - m_start) / double(m_finish - m_start);
    // 17:00 gives the full 86400, the next midnight, which finishText turns back into this date;
    // 08:00 gives 0 and is raised to 1.
    stored = unsigned(midnight + qMax<qint64>(1, std::llround(fraction * double(dayLength))));
    return true;
}

QString MsProjectText::durationText(unsigned int daySecs) const
{
    // At 480 minutes a day, 43200 becomes 14400 seconds, "PT4H0M0S". Rounding before the split
    // keeps minutes and seconds below 60.
    const qint64 real = std::llround(double(daySecs) * double(m_minutesPerDay) * 60.0 / double(kDaySecs));
    QString text = QStringLiteral("PT");
    text.reserve(16);
    text += QString::number(real / 3600);
    text += QLatin1Char('H');
    text += QString::number((real % 3600) / 60);
    text += QLatin1Char('M');
    text += QString::number(real % 60);
    text += QLatin1Char('S');
    return text;
}

bool MsProjectText::readDuration(const QString &text, unsigned int &daySecs) const
{
    // "PT#H#M#S" in whole numbers, the form of most files, read in place.
    const int h = text.indexOf(QLatin1Char('H'));
    const int m = text.indexOf(QLatin1Char('M'));
    // The upper limits allow at most nine digits a number, so digitsAt cannot overflow.
    if (text.startsWith(QLatin1String("PT")) && text.endsWith(QLatin1Char('S')) && h > 2 && m > h + 1
        && text.size() > m + 2 && h < 12 && m - h <= 10 && text.size() - m <= 11) {
        const int hours = digitsAt(text, 2, h);
        const int minutes = digitsAt(text, h + 1, m);
        const int seconds = digitsAt(text, m + 1, text.size() - 1);
        if (hours >= 0 && minutes >= 0 && seconds >= 0) {
            const double real = double(hours) * 3600.0 + double(minutes) * 60.0 + double(seconds);
            // The reverse of durationText: "PT8H0M0S" is 28800 seconds, which at 480 minutes a day
            // gives 86400.
            const double value = real * double(kDaySecs) / (double(m_minutesPerDay) * 60.0);
            if (value > double(kMaxStored))
                return false;
            daySecs = unsigned(std::llround(value));
            return true;
        }
    }
    static const QRegularExpression form(QStringLiteral(
        "^(-)?P(?:(\\d+)D)?(?:T(?:(\\d+(?:\\.\\d*)?)H)?(?:(\\d+(?:\\.\\d*)?)M)?(?:(\\d+(?:\\.\\d*)?)S)?)?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = form.match(trimmed);
    // Every part of the pattern is optional, so a bare "P" or a "T" with nothing after it would
    // match and read as 0.
    if (!match.hasMatch() || trimmed == QLatin1String("P") || trimmed.endsWith(QLatin1Char('T')))
        return false;
    // A day part counts as 24 hours of working time: at 480 minutes a day "P1D" gives 259200, and
    // "PT7.5H" gives 81000.
    const double real = match.captured(2).toDouble() * 86400.0 + match.captured(3).toDouble() * 3600.0
                        + match.captured(4).toDouble() * 60.0 + match.captured(5).toDouble();
    // A negative span is no duration of a task.
    const double value = match.captured(1).isEmpty() ? real * double(kDaySecs) / (double(m_minutesPerDay) * 60.0) : 0.0;
    if (!std::isfinite(value) || value > double(kMaxStored))
        return false;
    daySecs = unsigned(std::llround(value));
    return true;
}

QString MsProjectText::percentText(double fraction)
{
    // Infinity counts as 0 here too, where clamping alone would turn it into 100.
    if (!std::isfinite(fraction))
        fraction = 0.0;
    return QString::number(qRound(qBound(0.0, fraction, 1.0) * 100.0));
}

double MsProjectText::readPercent(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Unreadable text gives 0.0, the same as a real 0, and "150" gives 1.0.
    return ok && std::isfinite(value) ? qBound(0.0, value / 100.0, 1.0) : 0.0;
}

namespace {
// Working hours in one of the sheet's rate units; 0 for a unit it does not have.
double hoursInUnit(int unit, int hoursPerDay, int weekDays)
{
    // With 8 hours and 5 days, which also replace values of 0 or less, units 0 to 4 hold 1/60, 1,
    // 8, 40 and 176 hours.
    const double day = hoursPerDay > 0 ? hoursPerDay : 8;
    const double week = day * (weekDays > 0 ? weekDays : 5);
    switch (unit) {
    case 0: return 1.0 / 60.0;
    case 1: return 1.0;
    case 2: return day;
    case 3: return week;
    case 4: return day * 22.0;
    default: return 0.0;
    }
}
} // namespace

double MsProjectText::ratePerHour(double rate, int unit, int hoursPerDay, int weekDays)
{
    const double hours = hoursInUnit(unit, hoursPerDay, weekDays);
    // A rate of 400 a week over 40 hours is 10 an hour. An unknown unit leaves the rate as it is,
    // and rateInUnit does the same.
    return hours > 0.0 ? rate / hours : rate;
}

double MsProjectText::rateInUnit(double perHour, int unit, int hoursPerDay, int weekDays)
{
    const double hours = hoursInUnit(unit, hoursPerDay, weekDays);
    return hours > 0.0 ? perHour * hours : perHour;
}

int MsProjectText::rateFormatOfUnit(int unit)
{
    return unit >= 0 && unit <= 4 ? unit + 1 : 2;
}

int MsProjectText::unitOfRateFormat(const QString &format)
{
    bool ok = false;
    const int value = format.trimmed().toInt(&ok);
    // Format 3 gives unit 2; 7 or unreadable text gives 1, per hour.
    return ok && value >= 1 && value <= 5 ? value - 1 : 1;
}

QString MsProjectText::decimalText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Ten fixed decimals guarantee a point, which stops the stripping of zeros: 100 goes through
    // "100." to "100" and not to "1".
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value, such as -1e-12, rounds to "-0.0000000000" and would be left with its
    // sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool MsProjectText::readAmount(const QString &text, double &value)
{
    bool ok = false;
    const double read = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read) || read < 0.0)
        return false;
    value = read;
    return true;
}
