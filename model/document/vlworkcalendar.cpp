#include "vlworkcalendar.h"

#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"

#include <algorithm>
#include <map>

namespace {
int weekdayIndex(qint64 jd)
{
    // Julian day 0 was a Monday.
    const qint64 r = jd % 7;
    return int(r < 0 ? r + 7 : r);
}
} // namespace

int VLWorkCalendar::windowStart(const VLDocument *doc)
{
    if (!doc || doc->dayTimeList.isEmpty() || !doc->dayTimeList.first())
        return 0;
    return int(qMin(doc->dayTimeList.first()->startSecs, 86400u) / 3600);
}

int VLWorkCalendar::windowFinish(const VLDocument *doc)
{
    if (!doc || doc->dayTimeList.isEmpty() || !doc->dayTimeList.last())
        return 0;
    const unsigned int minutes = qMin(doc->dayTimeList.last()->finishSecs, 86400u) / 60;
    return int(minutes / 60 + (minutes % 60 ? 1 : 0));
}

int VLWorkCalendar::hoursPerDay(const VLDocument *doc)
{
    if (!doc)
        return 0;
    int hours = 0;
    for (const VLDayTime *period : doc->dayTimeList) {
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

VLWorkCalendar::VLWorkCalendar(const VLDocument *doc)
{
    if (!doc)
        return;
    s = windowStart(doc);
    f = windowFinish(doc);
    w = hoursPerDay(doc);
    n = workingWeekdays(doc);
    std::copy(doc->workDays, doc->workDays + 7, m_week);
    for (const VLCalendar *cal : doc->calendarList) {
        if (cal && cal->isException && cal->startDate.isValid() && cal->finishDate.isValid()
            && cal->startDate <= cal->finishDate)
            addException(cal->startDate.toJulianDay(), cal->finishDate.toJulianDay(), cal->isWork);
    }
}

// The first entry of the list that covers a date decides it, so a later entry only fills the
// gaps left by earlier ones.
void VLWorkCalendar::addException(qint64 first, qint64 last, bool work)
{
    QVector<Span> gaps;
    qint64 cursor = first;
    int i = spanIndexAtOrAfter(first);
    for (; i < m_spans.size() && m_spans.at(i).first <= last && cursor <= last; ++i) {
        const Span &span = m_spans.at(i);
        if (span.first > cursor)
            gaps.append({cursor, span.first - 1, work});
        cursor = qMax(cursor, span.last + 1);
    }
    if (cursor <= last)
        gaps.append({cursor, last, work});
    for (const Span &gap : gaps) {
        const auto at = std::lower_bound(m_spans.begin(), m_spans.end(), gap.first,
                                         [](const Span &a, qint64 v) { return a.first < v; });
        m_spans.insert(at, gap);
    }
}

// Index of the first span whose last day is at or after jd.
int VLWorkCalendar::spanIndexAtOrAfter(qint64 jd) const
{
    const auto it = std::lower_bound(m_spans.begin(), m_spans.end(), jd,
                                     [](const Span &a, qint64 v) { return a.last < v; });
    return int(it - m_spans.begin());
}

int VLWorkCalendar::isWorkday(const QDate &date) const
{
    if (!date.isValid())
        return 0;
    const qint64 jd = date.toJulianDay();
    const int i = spanIndexAtOrAfter(jd);
    if (i < m_spans.size() && m_spans.at(i).first <= jd)
        return m_spans.at(i).work ? 1 : 0;
    return m_week[weekdayIndex(jd)] ? 2 : 0;
}

qint64 VLWorkCalendar::weekdayOffCount(qint64 a, qint64 b) const
{
    if (a > b)
        return 0;
    const qint64 days = b - a + 1;
    qint64 count = (days / 7) * (7 - n);
    for (qint64 jd = a + (days / 7) * 7; jd <= b; ++jd)
        count += m_week[weekdayIndex(jd)] ? 0 : 1;
    return count;
}

qint64 VLWorkCalendar::dayOffCount(const QDate &a, const QDate &b) const
{
    if (!a.isValid() || !b.isValid() || a > b)
        return 0;
    const qint64 first = a.toJulianDay();
    const qint64 last = b.toJulianDay();
    qint64 count = weekdayOffCount(first, last);
    for (int i = spanIndexAtOrAfter(first); i < m_spans.size() && m_spans.at(i).first <= last; ++i) {
        const Span &span = m_spans.at(i);
        const qint64 lo = qMax(first, span.first);
        const qint64 hi = qMin(last, span.last);
        count -= weekdayOffCount(lo, hi);
        if (!span.work)
            count += hi - lo + 1;
    }
    return count;
}

QDate VLWorkCalendar::nearestWorkday(const QDate &date, bool forward) const
{
    if (!date.isValid())
        return QDate();
    qint64 jd = date.toJulianDay();
    const int step = forward ? 1 : -1;
    // Every span is passed at most once and at most a week separates working weekdays.
    const int bound = (m_spans.size() + 2) * 8;
    for (int guard = 0; guard < bound; ++guard) {
        const int i = spanIndexAtOrAfter(jd);
        if (i < m_spans.size() && m_spans.at(i).first <= jd) {
            const Span &span = m_spans.at(i);
            if (span.work)
                return QDate::fromJulianDay(jd);
            jd = forward ? span.last + 1 : span.first - 1;
            continue;
        }
        if (m_week[weekdayIndex(jd)])
            return QDate::fromJulianDay(jd);
        jd += step;
    }
    return QDate();
}
