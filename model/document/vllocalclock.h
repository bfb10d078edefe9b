#ifndef VLLOCALCLOCK_H
#define VLLOCALCLOCK_H

#include "vlganttmodule_export.h"

#include <QDate>
#include <QTime>

class QDateTime;

// A local date and time to the second, with the operations of QDateTime in local time and the
// same results. On a date without a change of the zone's offset the conversions are plain
// arithmetic on a cached offset; near a change, outside 1970..2037 and when the cache is off
// every operation goes through QDateTime itself.
class VLGANTTMODULE_EXPORT VLLocalClock
{
public:
    VLLocalClock() = default;

    static VLLocalClock fromSecs(qint64 secs);
    // QDateTime(date, time) in local time, to the second. A wall time that a change of offset
    // skips stays invalid, with Qt's date, time and seconds, as QDateTime has it.
    static VLLocalClock fromWall(const QDate &date, const QTime &time);
    static VLLocalClock startOfDay(const QDate &date);
    static VLLocalClock fromDateTime(const QDateTime &t);

    bool isValid() const { return m_valid; }
    qint64 toSecs() const { return m_secs; }
    QDate date() const;
    QTime time() const;
    int hour() const { return m_hasWall ? int(dayPart() / 3600) : -1; }
    QDateTime toDateTime() const;

    VLLocalClock addSecs(qint64 secs) const;
    VLLocalClock addDays(qint64 days) const;
    qint64 secsTo(const VLLocalClock &other) const { return other.m_secs - m_secs; }

    bool operator==(const VLLocalClock &o) const { return m_secs == o.m_secs; }
    bool operator!=(const VLLocalClock &o) const { return !(*this == o); }
    bool operator<(const VLLocalClock &o) const { return m_secs < o.m_secs; }
    bool operator<=(const VLLocalClock &o) const { return m_secs <= o.m_secs; }
    bool operator>(const VLLocalClock &o) const { return m_secs > o.m_secs; }
    bool operator>=(const VLLocalClock &o) const { return m_secs >= o.m_secs; }

    // Off: every conversion asks QDateTime, the reference the cached arithmetic must match.
    static void setOffsetCache(bool on);
    static bool offsetCache();
    // Changes whenever the local zone does (TZ set to another zone), so results computed in one
    // zone can tell they no longer hold.
    static quint64 zoneStamp();

private:
    VLLocalClock(qint64 secs, qint64 wall, bool valid = true)
        : m_secs(secs), m_wall(wall), m_valid(valid), m_hasWall(true) {}
    static VLLocalClock fromQt(const QDateTime &t);
    static bool fastWall(const QDate &date, const QTime &time, VLLocalClock *out);
    qint64 dayPart() const;

    qint64 m_secs = 0; // Unix seconds
    qint64 m_wall = 0; // local wall time as seconds since 1970-01-01 00:00 wall
    bool m_valid = false;
    // Qt keeps the date and time of a wall time that a change skips, though it is invalid.
    bool m_hasWall = false;
};

#endif
