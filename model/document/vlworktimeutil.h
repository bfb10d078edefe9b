#ifndef VLWORKTIMEUTIL_H
#define VLWORKTIMEUTIL_H

#include <QDateTime>

// Local-time helpers of the working-time code; Unix seconds are unsigned 32-bit values.
namespace VLWorkTimeUtil {

inline QDateTime localTime(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs));
}

inline qint64 secsOf(const QDateTime &t)
{
    return t.toSecsSinceEpoch();
}

inline unsigned int clampSecs(qint64 secs)
{
    return unsigned(qBound<qint64>(0, secs, 0xffffffffLL));
}

inline unsigned int clampSecs(const QDateTime &t)
{
    return clampSecs(t.toSecsSinceEpoch());
}

// date at hour:00:00; hour 24 is the next date's midnight.
inline QDateTime atHour(const QDate &date, int hour)
{
    if (hour >= 24)
        return date.addDays(1).startOfDay();
    return QDateTime(date, QTime(qMax(0, hour), 0));
}

inline bool isWholeHour(const QDateTime &t)
{
    return t.time().minute() == 0 && t.time().second() == 0;
}

inline QDateTime wholeHour(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), 0));
}

} // namespace VLWorkTimeUtil

#endif
