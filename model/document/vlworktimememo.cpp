/*
 * Keeps the results of duration, move and snapping calculations in three hash tables, so that a
 * repeated question costs one lookup. A caller first asks forDocument, which empties the tables
 * when the document's inputs differ from the stored ones. It then tries a find method and, on
 * false, computes the value and hands it to the matching keep method. The find and keep methods do
 * not check the inputs themselves, so the pointer has to be fetched anew once the document may
 * have changed.
 */
#include "vlworktimememo.h"

#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vllocalclock.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<bool> s_enabled{true};
// Enough for every date pair of a large plan; past it the memo starts afresh.
constexpr int kLimit = 1 << 16;

// A template because Period is private to VLWorkTimeMemo and cannot be named out here.
template <typename Kept>
bool samePeriods(const QVector<Kept> &kept, const QList<VLDayTime *> &periods)
{
    if (kept.size() != periods.size())
        return false;
    for (int i = 0; i < kept.size(); ++i) {
        const VLDayTime *period = periods.at(i);
        const Kept &k = kept.at(i);
        // Two null entries match without a look at their seconds; the order of the tests keeps a
        // null period from being read.
        if (k.present != (period != nullptr)
            || (period && (k.start != period->startSecs || k.finish != period->finishSecs)))
            return false;
    }
    return true;
}

// Amounts are compared by bit pattern: 0.0 and -0.0 become separate keys, and a NaN finds itself
// again.
quint64 bitsOf(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
} // namespace

void VLWorkTimeMemo::setEnabled(bool on)
{
    s_enabled = on;
}

bool VLWorkTimeMemo::enabled()
{
    return s_enabled;
}

VLWorkTimeMemo *VLWorkTimeMemo::forDocument(const VLDocument *doc)
{
    // The cached clock arithmetic is the one these results stand for.
    if (!doc || !s_enabled || !VLLocalClock::offsetCache())
        return nullptr;
    // One memo serves all documents of a thread, so alternating between two with different inputs
    // empties it at each switch.
    thread_local VLWorkTimeMemo memo;
    const quint64 zone = VLLocalClock::zoneStamp();
    if (!memo.sameInputs(doc, zone)) {
        // forget clears m_valid and takeInputs sets it, so in the opposite order each later call
        // would empty the tables again.
        memo.forget();
        memo.takeInputs(doc, zone);
    }
    return &memo;
}

bool VLWorkTimeMemo::sameInputs(const VLDocument *doc, quint64 zone) const
{
    // The exceptions by their stamp, not one by one: a lookup must not walk them all.
    return m_valid && zone == m_zone && m_hasCollection == (doc->taskCollection != nullptr)
        && std::equal(m_week, m_week + 7, doc->workDays) && samePeriods(m_periods, doc->dayTimeList)
        && m_calendarStamp == doc->calendarStamp() && m_exceptionCount == doc->calendarList.size();
}

void VLWorkTimeMemo::takeInputs(const VLDocument *doc, quint64 zone)
{
    m_zone = zone;
    m_hasCollection = doc->taskCollection != nullptr;
    std::copy(doc->workDays, doc->workDays + 7, m_week);
    m_periods.clear();
    for (const VLDayTime *period : doc->dayTimeList)
        m_periods.append(period ? Period{period->startSecs, period->finishSecs, true} : Period{0, 0, false});
    m_calendarStamp = doc->calendarStamp();
    m_exceptionCount = doc->calendarList.size();
    m_valid = true;
}

void VLWorkTimeMemo::forget()
{
    m_valid = false;
    m_durations.clear();
    m_moves.clear();
    m_snaps.clear();
}

bool VLWorkTimeMemo::findDuration(unsigned int start, unsigned int finish, unsigned int unit, unsigned int *out) const
{
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined; start 1 and finish
    // 2 give 4294967298.
    const auto it = m_durations.constFind(qMakePair((quint64(start) << 32) | finish, quint64(unit)));
    if (it == m_durations.constEnd())
        return false;
    *out = it.value();
    return true;
}

void VLWorkTimeMemo::keepDuration(unsigned int start, unsigned int finish, unsigned int unit, unsigned int value)
{
    if (m_durations.size() >= kLimit)
        m_durations.clear();
    m_durations.insert(qMakePair((quint64(start) << 32) | finish, quint64(unit)), value);
}

bool VLWorkTimeMemo::findMove(unsigned int from, double amount, unsigned int unit, unsigned int *out) const
{
    const auto it = m_moves.constFind(qMakePair((quint64(from) << 32) | unit, bitsOf(amount)));
    if (it == m_moves.constEnd())
        return false;
    *out = it.value();
    return true;
}

void VLWorkTimeMemo::keepMove(unsigned int from, double amount, unsigned int unit, unsigned int value)
{
    if (m_moves.size() >= kLimit)
        m_moves.clear();
    m_moves.insert(qMakePair((quint64(from) << 32) | unit, bitsOf(amount)), value);
}

namespace {
quint64 snapKey(int kind, unsigned int t, bool dayScale)
{
    // Bit 0 holds the scale, bits 1 and 2 the kind (0 to 3), and t starts at bit 8: t 10,
    // ReduceFinish and day scale give 2560 + 6 + 1 = 2567.
    return (quint64(t) << 8) | (quint64(kind) << 1) | (dayScale ? 1 : 0);
}
} // namespace

bool VLWorkTimeMemo::findSnap(SnapKind kind, unsigned int t, bool dayScale, unsigned int *out) const
{
    const auto it = m_snaps.constFind(snapKey(kind, t, dayScale));
    if (it == m_snaps.constEnd())
        return false;
    *out = it.value();
    return true;
}

void VLWorkTimeMemo::keepSnap(SnapKind kind, unsigned int t, bool dayScale, unsigned int value)
{
    if (m_snaps.size() >= kLimit)
        m_snaps.clear();
    m_snaps.insert(snapKey(kind, t, dayScale), value);
}
