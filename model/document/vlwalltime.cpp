/*
 * Converts task times between local Unix seconds and a form that does not depend on the time zone,
 * and reads and writes either form as text. Both directions split a time into a date and a part of
 * that date, rescale the part when the date is not 86400 seconds long, and join them again. They
 * share a per-thread memo of the last date's midnight and length, and the flags passed to text and
 * read must agree for a value to survive the trip.
 */
#include "vlwalltime.h"

#include "vllocalclock.h"

#include <QDate>
#include <QStringRef>

#include <cmath>

namespace {
constexpr qint64 kDay = 86400;

qint64 epochDay()
{
    static const qint64 day = QDate(1970, 1, 1).toJulianDay();
    return day;
}

// Plain division rounds towards zero, which would put -1 on day 0. Here it gives day -1, leaving a
// part of 86399.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

unsigned int clampSecs(qint64 secs)
{
    return unsigned(qBound<qint64>(0, secs, 0xffffffffLL));
}

struct DaySpan
{
    qint64 midnight = 0;
    qint64 length = kDay;
};

// Neighbouring times of a plan mostly fall on a few dates: the last date asked is remembered.
DaySpan spanOf(const QDate &date)
{
    struct Memo
    {
        quint64 zone = 0;
        qint64 day = 0;
        DaySpan span;
        bool valid = false;
    };
    static thread_local Memo memo;
    const quint64 zone = VLLocalClock::zoneStamp();
    const qint64 day = date.toJulianDay();
    // The zone stamp is part of the key, since midnight and length of the same date differ between
    // zones.
    if (!memo.valid || memo.zone != zone || memo.day != day) {
        memo.span.midnight = VLLocalClock::startOfDay(date).toSecs();
        memo.span.length = VLLocalClock::startOfDay(date.addDays(1)).toSecs() - memo.span.midnight;
        memo.zone = zone;
        memo.day = day;
        memo.valid = true;
    }
    return memo.span;
}

qint64 scaled(qint64 part, qint64 from, qint64 to)
{
    return qint64(std::llround(double(part) * double(to) / double(from)));
}
} // namespace

QString VLWallTime::attributeName()
{
    return QStringLiteral("Times");
}

QString VLWallTime::attributeValue()
{
    return QStringLiteral("Wall");
}

qint64 VLWallTime::fromLocal(unsigned int secs)
{
    if (secs == 0)
        return 0;
    const QDate date = VLLocalClock::fromSecs(qint64(secs)).date();
    const DaySpan span = spanOf(date);
    const qint64 length = span.length;
    qint64 part = qint64(secs) - span.midnight;
    // On a 23-hour date, 41400 of 82800 seconds becomes 43200. The cap keeps rounding from
    // reaching the next date's midnight.
    if (length != kDay && length > 0)
        part = qMin(kDay - 1, scaled(part, length, kDay));
    return (date.toJulianDay() - epochDay()) * kDay + part;
}

unsigned int VLWallTime::toLocal(qint64 wall)
{
    if (wall == 0)
        return 0;
    const qint64 days = floorDiv(wall, kDay);
    qint64 part = wall - days * kDay;
    const QDate date = QDate::fromJulianDay(epochDay() + days);
    // A day number beyond QDate's range goes to the nearest end of the unsigned range.
    if (!date.isValid())
        return wall < 0 ? 0u : 0xffffffffu;
    const DaySpan span = spanOf(date);
    const qint64 length = span.length;
    if (length != kDay && length > 0)
        part = qMin(length - 1, scaled(part, kDay, length));
    return clampSecs(span.midnight + part);
}

QString VLWallTime::text(unsigned int secs, unsigned int flags)
{
    return (flags & kFlag) ? QString::number(fromLocal(secs)) : QString::number(secs);
}

unsigned int VLWallTime::read(const QStringRef &text, unsigned int flags)
{
    if (!(flags & kFlag))
        return text.toUInt();
    bool ok = false;
    const qint64 wall = text.toLongLong(&ok);
    return ok ? toLocal(wall) : 0u;
}

unsigned int VLWallTime::read(const QString &text, unsigned int flags)
{
    return read(QStringRef(&text), flags);
}
