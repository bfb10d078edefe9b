/*
 * Turns a document's week, day periods and exceptions into sorted tables, so that a question about
 * a date is a map search and not a walk through the exception list. The constructor fills the
 * tables, and of() hands out a shared calendar that it rebuilds once the document's settings stop
 * matching. Dates are Julian day numbers. In the day and break tables an earlier exception wins
 * over a later one, while the hour table joins the periods of all that cover a date. Queries look
 * at exceptions first and fall back to the week or the document's periods.
 */
#include "vlworkcalendar.h"

#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {
int breakSum(const QList<VLDayTime *> &periods)
{
    int hours = 0;
    for (int i = 0; i + 1 < periods.size(); ++i) {
        if (periods.at(i) && periods.at(i + 1))
            hours += qMax(0, int(periods.at(i + 1)->startSecs / 3600) - int(periods.at(i)->finishSecs / 3600));
    }
    return hours;
}

int weekdayIndex(qint64 jd)
{
    // Julian day 0 was a Monday.
    const qint64 r = jd % 7;
    // The remainder takes the sign of jd, so dates before Julian day 0 need the shift to stay
    // within 0 to 6.
    return int(r < 0 ? r + 7 : r);
}
} // namespace

int VLWorkCalendar::windowStart(const VLDocument *doc)
{
    return doc ? windowStart(doc->dayTimeList) : 0;
}

int VLWorkCalendar::windowStart(const QList<VLDayTime *> &periods)
{
    if (periods.isEmpty() || !periods.first())
        return 0;
    // Rounds down, so a first period from 8:30 opens the window at 8.
    return int(qMin(periods.first()->startSecs, 86400u) / 3600);
}

int VLWorkCalendar::windowFinish(const VLDocument *doc)
{
    return doc ? windowFinish(doc->dayTimeList) : 0;
}

int VLWorkCalendar::windowFinish(const QList<VLDayTime *> &periods)
{
    if (periods.isEmpty() || !periods.last())
        return 0;
    const unsigned int minutes = qMin(periods.last()->finishSecs, 86400u) / 60;
    // Rounds up, so that the window contains the whole last period: 17:30 is 1050 minutes and
    // gives 18. With the cap above, the result is at most 24.
    return int(minutes / 60 + (minutes % 60 ? 1 : 0));
}

int VLWorkCalendar::hoursPerDay(const VLDocument *doc)
{
    return doc ? hoursPerDay(doc->dayTimeList) : 0;
}

// Each period counts from hour to hour, with both ends cut: 8:30 to 12:00 is worth 12 - 8 = 4. A
// reversed period adds nothing.
int VLWorkCalendar::hoursPerDay(const QList<VLDayTime *> &periods)
{
    int hours = 0;
    for (const VLDayTime *period : periods) {
        if (!period)
            continue;
        const int start = int(qMin(period->startSecs, 86400u) / 3600);
        const int finish = int(qMin(period->finishSecs, 86400u) / 3600);
        hours += qMax(0, finish - start);
    }
    return qMin(hours, 24);
}

int VLWorkCalendar::workingWeekdays(const VLDocument *doc)
{
    if (!doc)
        return 0;
    return int(std::count(doc->workDays, doc->workDays + 7, true));
}

// A null document leaves the members at their initial values. The order of calendarList matters,
// because addException lets the earlier entry keep its dates.
VLWorkCalendar::VLWorkCalendar(const VLDocument *doc)
{
    if (!doc)
        return;
    s = windowStart(doc);
    f = windowFinish(doc);
    w = hoursPerDay(doc);
    n = workingWeekdays(doc);
    std::copy(doc->workDays, doc->workDays + 7, m_week);
    for (const VLDayTime *period : doc->dayTimeList) {
        if (period)
            m_periods.append({period->startSecs, period->finishSecs});
    }
    m_breaks = breakSum(doc->dayTimeList);
    QVector<PeriodException> periodExceptions;
    // Without an entry of its own breaks every date has the document's.
    const bool ownBreaks = std::any_of(doc->calendarList.cbegin(), doc->calendarList.cend(),
                                       [](const VLCalendar *cal) { return cal && cal->dayTimeList.size() >= 2; });
    for (const VLCalendar *cal : doc->calendarList) {
        // An entry without breaks of its own still claims its dates, with -1. Lookups there use
        // the document's breaks, and a later entry cannot take the dates over. isException is not
        // required for this table.
        if (ownBreaks && cal && cal->startDate.isValid() && cal->finishDate.isValid() && cal->startDate <= cal->finishDate)
            addException(m_breakSpans, cal->startDate.toJulianDay(), cal->finishDate.toJulianDay(), false,
                         cal->dayTimeList.size() >= 2 ? breakSum(cal->dayTimeList) : -1);
        if (!cal || !cal->isException || !cal->startDate.isValid() || !cal->finishDate.isValid()
            || cal->startDate > cal->finishDate)
            continue;
        addException(m_spans, cal->startDate.toJulianDay(), cal->finishDate.toJulianDay(), cal->isWork, -1);
        if (cal->dayTimeList.isEmpty())
            continue;
        PeriodException entry{cal->startDate.toJulianDay(), cal->finishDate.toJulianDay(), {}};
        for (const VLDayTime *period : cal->dayTimeList) {
            if (period)
                entry.periods.append({period->startSecs, period->finishSecs});
        }
        periodExceptions.append(entry);
    }
    indexPeriodExceptions(periodExceptions);
}

// Cuts the date line where an entry begins or ends; each piece gets the periods of every entry
// covering it. Entries seldom overlap, so the pieces are about as many as the entries.
void VLWorkCalendar::indexPeriodExceptions(const QVector<PeriodException> &entries)
{
    if (entries.isEmpty())
        return;
    QVector<qint64> cuts;
    cuts.reserve(entries.size() * 2);
    for (const PeriodException &entry : entries)
        cuts << entry.first << entry.last + 1;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QVector<int> byFirst(entries.size());
    std::iota(byFirst.begin(), byFirst.end(), 0);
    std::stable_sort(byFirst.begin(), byFirst.end(),
                     [&entries](int a, int b) { return entries.at(a).first < entries.at(b).first; });
    QVector<int> active;
    int next = 0;
    // Entries 10..20 and 15..25 give the cuts 10, 15, 21 and 26, hence the pieces 10..14, 15..20
    // and 21..25, the middle one with the periods of both.
    for (int c = 0; c + 1 < cuts.size(); ++c) {
        const qint64 first = cuts.at(c);
        const qint64 last = cuts.at(c + 1) - 1;
        // byFirst is sorted by first day, so next only moves forward and each entry joins active
        // once.
        while (next < byFirst.size() && entries.at(byFirst.at(next)).first <= first)
            active.append(byFirst.at(next++));
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](int i) { return entries.at(i).last < first; }),
                     active.end());
        // Dates between entries get no piece. A lookup must therefore check the last day of the
        // piece it finds.
        if (active.isEmpty())
            continue;
        PeriodSpan span{last, {}};
        for (int i : qAsConst(active))
            span.periods += entries.at(i).periods;
        m_periodSpans.emplace(first, span);
    }
}

// Keeps one calendar per thread and compares it with the document on each call. The shared pointer
// keeps a calendar alive for a caller that still holds it after a rebuild has replaced it.
std::shared_ptr<const VLWorkCalendar> VLWorkCalendar::of(const VLDocument *doc)
{
    struct Kept
    {
        quint64 stamp = 0;
        int exceptions = -1;
        bool week[7] = {};
        QVector<QPair<unsigned int, unsigned int>> periods;
        QVector<bool> present;
        std::shared_ptr<const VLWorkCalendar> calendar;
    };
    thread_local Kept kept;
    // Callers dereference the result without a test, so a null document gets a calendar of its
    // own, which is not kept.
    if (!doc)
        return std::make_shared<const VLWorkCalendar>(doc);
    // The week and the day periods are compared by value, but of the exceptions only their number
    // is. An edit inside an exception is noticed only through calendarStamp().
    bool same = kept.calendar && kept.stamp == doc->calendarStamp() && kept.exceptions == doc->calendarList.size()
        && std::equal(kept.week, kept.week + 7, doc->workDays) && kept.present.size() == doc->dayTimeList.size();
    for (int i = 0; same && i < doc->dayTimeList.size(); ++i) {
        const VLDayTime *period = doc->dayTimeList.at(i);
        same = kept.present.at(i) == (period != nullptr)
            && (!period || kept.periods.at(i) == qMakePair(period->startSecs, period->finishSecs));
    }
    if (same)
        return kept.calendar;
    kept.stamp = doc->calendarStamp();
    kept.exceptions = doc->calendarList.size();
    std::copy(doc->workDays, doc->workDays + 7, kept.week);
    kept.periods.clear();
    kept.present.clear();
    for (const VLDayTime *period : doc->dayTimeList) {
        kept.present.append(period != nullptr);
        // A null period stores a placeholder, so that periods and present share their indices with
        // dayTimeList.
        kept.periods.append(period ? qMakePair(period->startSecs, period->finishSecs) : qMakePair(0u, 0u));
    }
    kept.calendar = std::make_shared<const VLWorkCalendar>(doc);
    return kept.calendar;
}

// Follows the same rule as VLTaskInfo::isWorkTime, but on the copied periods, so it needs no
// document.
bool VLWorkCalendar::isWorkTime(const VLLocalClock &t) const
{
    if (!t.isValid())
        return false;
    const unsigned int h = unsigned(t.hour());
    if (exceptionWorkHour(t.date(), h))
        return true;
    if (m_periods.size() < 2)
        return s <= int(h) && int(h) <= f;
    for (int i = 0; i + 1 < m_periods.size(); ++i) {
        if (m_periods.at(i).second / 3600 <= h && h < m_periods.at(i + 1).first / 3600)
            return false;
    }
    return true;
}

// The first entry of the list that covers a date decides it, so a later entry only fills the
// gaps left by earlier ones.
int VLWorkCalendar::breakHours(const QDate &date) const
{
    if (!date.isValid())
        return 0;
    const qint64 jd = date.toJulianDay();
    const auto it = spanAtOrAfter(m_breakSpans, jd);
    // The span found may begin after jd, hence the test on first. Breaks of -1 mean that the entry
    // has none of its own.
    if (it != m_breakSpans.end() && it->second.first <= jd && it->second.breaks >= 0)
        return it->second.breaks;
    return m_breaks;
}

// Adds only the parts of first..last that no span holds yet, which keeps the spans disjoint and
// keyed by their first day. Adding 8..15 where 10..12 exists inserts 8..9 and 13..15.
void VLWorkCalendar::addException(SpanMap &spans, qint64 first, qint64 last, bool work, int breaks)
{
    // Inserting into the map keeps the walking iterator valid.
    qint64 cursor = first;
    auto it = spanAtOrAfter(spans, first);
    for (; it != spans.end() && it->second.first <= last && cursor <= last; ++it) {
        const Span &span = it->second;
        if (span.first > cursor)
            spans.emplace_hint(it, cursor, Span{cursor, span.first - 1, work, breaks});
        // Continues after the existing span. The first one met may have begun before the range.
        cursor = qMax(cursor, span.last + 1);
    }
    if (cursor <= last)
        spans.emplace_hint(it, cursor, Span{cursor, last, work, breaks});
}

// The first span whose last day is at or after jd.
VLWorkCalendar::SpanMap::const_iterator VLWorkCalendar::spanAtOrAfter(const SpanMap &spans, qint64 jd)
{
    // upper_bound finds the first span beginning after jd. Since spans are disjoint, only the one
    // before it can still reach jd.
    auto it = spans.upper_bound(jd);
    if (it != spans.begin()) {
        auto before = std::prev(it);
        if (before->second.last >= jd)
            return before;
    }
    return it;
}

// Gives the same codes as VLTaskInfo::isWorkday: 1 or 0 from an exception, 2 or 0 from the week.
int VLWorkCalendar::isWorkday(const QDate &date) const
{
    if (!date.isValid())
        return 0;
    const int decided = exceptionWorkday(date);
    if (decided >= 0)
        return decided;
    return m_week[weekdayIndex(date.toJulianDay())] ? 2 : 0;
}

int VLWorkCalendar::exceptionWorkday(const QDate &date) const
{
    if (!date.isValid())
        return -1;
    const qint64 jd = date.toJulianDay();
    const auto it = spanAtOrAfter(jd);
    if (it != m_spans.end() && it->second.first <= jd)
        return it->second.work ? 1 : 0;
    return -1;
}

bool VLWorkCalendar::exceptionWorkHour(const QDate &date, unsigned int hour) const
{
    if (m_periodSpans.empty() || !date.isValid())
        return false;
    const qint64 jd = date.toJulianDay();
    auto it = m_periodSpans.upper_bound(jd);
    if (it == m_periodSpans.begin())
        return false;
    // Steps back to the last piece beginning on or before the date, the only one that can cover
    // it.
    --it;
    if (it->second.last < jd)
        return false;
    for (const auto &period : it->second.periods) {
        // The finish hour is exclusive: 9:00 to 12:00 covers the hours 9, 10 and 11.
        if (period.first / 3600 <= hour && hour < period.second / 3600)
            return true;
    }
    return false;
}

// Unlike breakHours, this returns -1 when no exception sets breaks, leaving the fallback to the
// caller.
int VLWorkCalendar::exceptionBreakHours(const QDate &date) const
{
    if (!date.isValid())
        return -1;
    const qint64 jd = date.toJulianDay();
    const auto it = spanAtOrAfter(m_breakSpans, jd);
    if (it != m_breakSpans.end() && it->second.first <= jd && it->second.breaks >= 0)
        return it->second.breaks;
    return -1;
}

qint64 VLWorkCalendar::weekdayOffCount(qint64 a, qint64 b) const
{
    if (a > b)
        return 0;
    const qint64 days = b - a + 1;
    // Whole weeks are counted by multiplication and only the remaining days one by one. For ten
    // days from a Monday in a Monday to Friday week that is 1 * 2, and the remaining Monday to
    // Wednesday adds 0.
    qint64 count = (days / 7) * (7 - n);
    for (qint64 jd = a + (days / 7) * 7; jd <= b; ++jd)
        count += m_week[weekdayIndex(jd)] ? 0 : 1;
    return count;
}

// Counts off days with both ends included. It starts from the plain week and then, for each
// exception span inside the range, replaces the week's count with the span's own.
qint64 VLWorkCalendar::dayOffCount(const QDate &a, const QDate &b) const
{
    if (!a.isValid() || !b.isValid() || a > b)
        return 0;
    const qint64 first = a.toJulianDay();
    const qint64 last = b.toJulianDay();
    qint64 count = weekdayOffCount(first, last);
    for (auto it = spanAtOrAfter(first); it != m_spans.end() && it->second.first <= last; ++it) {
        const Span &span = it->second;
        const qint64 lo = qMax(first, span.first);
        const qint64 hi = qMin(last, span.last);
        // In a Monday to Friday week, Monday to Sunday starts at 2. An off Wednesday takes away 0
        // and adds 1, giving 3; a working Saturday takes away 1 and adds nothing, giving 1.
        count -= weekdayOffCount(lo, hi);
        if (!span.work)
            count += hi - lo + 1;
    }
    return count;
}

// Returns the date itself if it works, otherwise the nearest working date in the chosen direction.
// The result is an invalid date if the search runs out, as with a week without workdays and no
// working exception ahead.
QDate VLWorkCalendar::nearestWorkday(const QDate &date, bool forward) const
{
    if (!date.isValid())
        return QDate();
    qint64 jd = date.toJulianDay();
    const int step = forward ? 1 : -1;
    // Every span is passed at most once and at most a week separates working weekdays.
    const size_t bound = (m_spans.size() + 2) * 8;
    for (size_t guard = 0; guard < bound; ++guard) {
        const auto it = spanAtOrAfter(jd);
        if (it != m_spans.end() && it->second.first <= jd) {
            const Span &span = it->second;
            if (span.work)
                return QDate::fromJulianDay(jd);
            // Jumps over the whole off span at once, so a long holiday costs one turn of the loop.
            jd = forward ? span.last + 1 : span.first - 1;
            continue;
        }
        if (m_week[weekdayIndex(jd)])
            return QDate::fromJulianDay(jd);
        jd += step;
    }
    return QDate();
}
