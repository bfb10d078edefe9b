#ifndef VLWORKTIMEUTIL_H
#define VLWORKTIMEUTIL_H

#include "vllocalclock.h"

#include <QDateTime>

// Local-time helpers of the working-time code; Unix seconds are unsigned 32-bit values.
namespace VLWorkTimeUtil {

using Clock = VLLocalClock;

inline Clock localTime(unsigned int secs)
{
    return Clock::fromSecs(qint64(secs));
}

inline qint64 secsOf(const Clock &t)
{
    return t.toSecs();
}

inline unsigned int clampSecs(qint64 secs)
{
    return unsigned(qBound<qint64>(0, secs, 0xffffffffLL));
}

inline unsigned int clampSecs(const Clock &t)
{
    return clampSecs(t.toSecs());
}

inline Clock startOfDay(const QDate &date)
{
    return Clock::startOfDay(date);
}

// date at hour:00:00; hour 24 is the next date's midnight.
inline Clock atHour(const QDate &date, int hour)
{
    if (hour >= 24)
        return Clock::startOfDay(date.addDays(1));
    return Clock::fromWall(date, QTime(qMax(0, hour), 0));
}

inline bool isWholeHour(const Clock &t)
{
    return t.time().minute() == 0 && t.time().second() == 0;
}

inline Clock wholeHour(const Clock &t)
{
    return Clock::fromWall(t.date(), QTime(t.time().hour(), 0));
}

} // namespace VLWorkTimeUtil

#endif
