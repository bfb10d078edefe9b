#include "vllocalclock.h"

#include <QDateTime>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace {
constexpr qint64 kDay = 86400;
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01
// The C library's conversions are exact here on every system Qt runs on; past 2037 Qt maps
// dates to stand-in years, so those stay with Qt.
constexpr qint64 kFirstDay = 2;
constexpr qint64 kLastDay = 24835; // 2037-12-30

std::atomic<bool> s_cacheOn{true};

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Offsets from UTC of each UTC day, filled on demand. Slots are atomic so threads may share the
// table: each slot only ever receives the one value the zone gives it.
class OffsetTable
{
public:
    static constexpr int kNone = 0x7fffffff;

    OffsetTable()
        : m_start(size_t(kLastDay + 3))
        , m_uniform(size_t(kLastDay + 3))
        , m_settled(size_t(kLastDay + 3))
    {
        clear();
    }

    // The offset that holds through the whole UTC day, or kNone when it changes that day.
    int uniform(qint64 day)
    {
        if (day < kFirstDay || day > kLastDay)
            return kNone;
        std::atomic<int> &slot = m_uniform[size_t(day)];
        int v = slot.load(std::memory_order_relaxed);
        if (v == kUnknown) {
            const int a = start(day);
            v = a == start(day + 1) ? a : kNone;
            slot.store(v, std::memory_order_relaxed);
        }
        return v;
    }

    // The offset that holds from the start of day - 1 to the end of day + 1, or kNone.
    int settled(qint64 day)
    {
        if (day - 1 < kFirstDay || day + 1 > kLastDay)
            return kNone;
        std::atomic<int> &slot = m_settled[size_t(day)];
        int v = slot.load(std::memory_order_relaxed);
        if (v == kUnknown) {
            const int a = uniform(day - 1);
            v = a != kNone && a == uniform(day) && a == uniform(day + 1) ? a : kNone;
            slot.store(v, std::memory_order_relaxed);
        }
        return v;
    }

    // Qt converts with the C library, which follows TZ; a changed TZ empties the table. The
    // environment block and the TZ entry's address tell a change without a search.
    void checkZone()
    {
        char **env = environ;
        char **slot = m_slot.load(std::memory_order_acquire);
        if (env == m_environ.load(std::memory_order_relaxed) && slot
            && *slot == m_entry.load(std::memory_order_relaxed))
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        const char *tz = std::getenv("TZ");
        const std::string zone = tz ? std::string("=") + tz : std::string();
        // Without TZ the end of the block is watched: adding any variable fills it.
        char **found = nullptr;
        for (char **e = env; e; ++e) {
            if (!*e || std::strncmp(*e, "TZ=", 3) == 0) {
                found = e;
                break;
            }
        }
        if (zone != m_zone) {
            m_zone = zone;
            clear();
            m_stamp.fetch_add(1, std::memory_order_relaxed);
        }
        m_environ.store(env, std::memory_order_relaxed);
        m_entry.store(found ? *found : nullptr, std::memory_order_relaxed);
        m_slot.store(found, std::memory_order_release);
    }

    quint64 stamp() const { return m_stamp.load(std::memory_order_relaxed); }

private:
    static constexpr int kUnknown = 0x7ffffffe;

    int start(qint64 day)
    {
        std::atomic<int> &slot = m_start[size_t(day)];
        int v = slot.load(std::memory_order_relaxed);
        if (v == kUnknown) {
            v = QDateTime::fromSecsSinceEpoch(day * kDay).offsetFromUtc();
            slot.store(v, std::memory_order_relaxed);
        }
        return v;
    }

    void clear()
    {
        for (auto *list : {&m_start, &m_uniform, &m_settled}) {
            for (std::atomic<int> &slot : *list)
                slot.store(kUnknown, std::memory_order_relaxed);
        }
    }

    std::vector<std::atomic<int>> m_start;
    std::vector<std::atomic<int>> m_uniform;
    std::vector<std::atomic<int>> m_settled;
    std::mutex m_mutex;
    std::string m_zone;
    std::atomic<char **> m_environ{nullptr};
    std::atomic<char **> m_slot{nullptr};
    std::atomic<char *> m_entry{nullptr};
    std::atomic<quint64> m_stamp{1};
};

OffsetTable &table()
{
    static OffsetTable t;
    t.checkZone();
    return t;
}

qint64 wallOf(const QDate &date, const QTime &time)
{
    return (date.toJulianDay() - kEpochJulianDay) * kDay + time.msecsSinceStartOfDay() / 1000;
}
} // namespace

void VLLocalClock::setOffsetCache(bool on)
{
    s_cacheOn = on;
}

bool VLLocalClock::offsetCache()
{
    return s_cacheOn;
}

quint64 VLLocalClock::zoneStamp()
{
    return table().stamp();
}

VLLocalClock VLLocalClock::fromQt(const QDateTime &t)
{
    if (t.isValid())
        return VLLocalClock(t.toSecsSinceEpoch(), wallOf(t.date(), t.time()));
    VLLocalClock invalid;
    invalid.m_secs = t.toSecsSinceEpoch();
    if (t.date().isValid() && t.time().isValid()) {
        invalid.m_wall = wallOf(t.date(), t.time());
        invalid.m_hasWall = true;
    }
    return invalid;
}

VLLocalClock VLLocalClock::fromDateTime(const QDateTime &t)
{
    if (!t.isValid())
        return fromQt(t);
    return fromSecs(t.toSecsSinceEpoch());
}

VLLocalClock VLLocalClock::fromSecs(qint64 secs)
{
    if (s_cacheOn) {
        const int offset = table().uniform(floorDiv(secs, kDay));
        if (offset != OffsetTable::kNone)
            return VLLocalClock(secs, secs + offset);
    }
    return fromQt(QDateTime::fromSecsSinceEpoch(secs));
}

// A wall time whose day and both neighbours keep one offset exists once and maps back to itself:
// no offset reaches a whole day, so every instant that could show it lies within those days.
bool VLLocalClock::fastWall(const QDate &date, const QTime &time, VLLocalClock *out)
{
    if (!s_cacheOn || !date.isValid() || !time.isValid())
        return false;
    const int ms = time.msecsSinceStartOfDay();
    if (ms % 1000 != 0)
        return false;
    const qint64 wall = (date.toJulianDay() - kEpochJulianDay) * kDay + ms / 1000;
    const int offset = table().settled(floorDiv(wall, kDay));
    if (offset == OffsetTable::kNone)
        return false;
    *out = VLLocalClock(wall - offset, wall);
    return true;
}

VLLocalClock VLLocalClock::fromWall(const QDate &date, const QTime &time)
{
    VLLocalClock fast;
    if (fastWall(date, time, &fast))
        return fast;
    return fromQt(QDateTime(date, time));
}

VLLocalClock VLLocalClock::startOfDay(const QDate &date)
{
    VLLocalClock fast;
    if (fastWall(date, QTime(0, 0), &fast))
        return fast;
    return fromQt(date.startOfDay());
}

QDate VLLocalClock::date() const
{
    if (!m_hasWall)
        return QDate();
    return QDate::fromJulianDay(floorDiv(m_wall, kDay) + kEpochJulianDay);
}

qint64 VLLocalClock::dayPart() const
{
    return m_wall - floorDiv(m_wall, kDay) * kDay;
}

QTime VLLocalClock::time() const
{
    if (!m_hasWall)
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(dayPart() * 1000));
}

QDateTime VLLocalClock::toDateTime() const
{
    if (m_valid)
        return QDateTime::fromSecsSinceEpoch(m_secs);
    return m_hasWall ? QDateTime(date(), time()) : QDateTime();
}

VLLocalClock VLLocalClock::addSecs(qint64 secs) const
{
    if (!m_valid)
        return fromQt(toDateTime().addSecs(secs));
    return fromSecs(m_secs + secs);
}

VLLocalClock VLLocalClock::addDays(qint64 days) const
{
    if (!m_valid)
        return fromQt(toDateTime().addDays(days));
    VLLocalClock fast;
    if (fastWall(date().addDays(days), time(), &fast))
        return fast;
    // Near a change of offset Qt's own rule for the hour that is missing or doubled decides.
    return fromQt(toDateTime().addDays(days));
}
