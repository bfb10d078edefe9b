#ifndef VLWORKCALENDAR_H
#define VLWORKCALENDAR_H

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVector>

#include "vllocalclock.h"

#include <map>
#include <memory>

class VLCalendar;
class VLDocument;
struct VLDayTime;

// A read-only snapshot of a document's working time: the day window, the week and the
// exceptions as sorted disjoint day spans, so that day-off counts over long ranges are closed
// forms instead of per-day scans and a date is looked up, not searched for. Not exported.
class VLWorkCalendar
{
public:
    explicit VLWorkCalendar(const VLDocument *doc);

    // The snapshot of the document's working time as it is now, kept while the week, the day
    // periods, the length of the exception list and VLDocument::calendarStamp stay the same.
    // The pointer keeps it alive for the caller even when another call replaces it.
    static std::shared_ptr<const VLWorkCalendar> of(const VLDocument *doc);

    // Window hours s and f of the document's periods (0 and 0 without periods).
    static int windowStart(const VLDocument *doc);
    static int windowFinish(const VLDocument *doc);
    // Working hours of an ordinary day; inverted periods count 0.
    static int hoursPerDay(const VLDocument *doc);
    // The same for a list of periods that no document holds yet.
    static int windowStart(const QList<VLDayTime *> &periods);
    static int windowFinish(const QList<VLDayTime *> &periods);
    static int hoursPerDay(const QList<VLDayTime *> &periods);
    static int workingWeekdays(const VLDocument *doc);

    int s = 0;
    int f = 0;
    int w = 0;
    int n = 0;
    // No usable working time: durations and arithmetic fall back to elapsed time.
    bool elapsedOnly() const { return n == 0 || w <= 0 || f <= s; }

    // 1 or 0 for a date an active exception decides, else 2 or 0 from the week.
    int isWorkday(const QDate &date) const;
    // The exceptions' part alone: 1 or 0 when an active exception decides the date, else -1.
    int exceptionWorkday(const QDate &date) const;
    // Whether an active exception covering the date has a working period holding the hour.
    bool exceptionWorkHour(const QDate &date, unsigned int hour) const;
    // The break hours the first entry covering the date gives it, -1 when it gives none.
    int exceptionBreakHours(const QDate &date) const;
    // Dates off in [a, b], both included; 0 when a is after b.
    qint64 dayOffCount(const QDate &a, const QDate &b) const;
    // VLTaskInfo::isWorkTime without a scan of the whole exception list.
    bool isWorkTime(const VLLocalClock &t) const;
    // VLTaskInfo::dayTimeOff likewise.
    int breakHours(const QDate &date) const;
    // The nearest working date at or after (forward) or at or before date; invalid when none.
    QDate nearestWorkday(const QDate &date, bool forward) const;

private:
    struct Span {
        qint64 first;
        qint64 last;
        bool work;
        int breaks; // break hours of the exception's own periods, -1: the document's
    };
    struct PeriodException {
        qint64 first;
        qint64 last;
        QVector<QPair<unsigned int, unsigned int>> periods;
    };
    // Days on which the working periods of the active exceptions covering them are the same.
    struct PeriodSpan {
        qint64 last;
        QVector<QPair<unsigned int, unsigned int>> periods;
    };
    void indexPeriodExceptions(const QVector<PeriodException> &entries);
    using SpanMap = std::map<qint64, Span>; // keyed by first day; disjoint
    qint64 weekdayOffCount(qint64 a, qint64 b) const;
    static SpanMap::const_iterator spanAtOrAfter(const SpanMap &spans, qint64 jd);
    SpanMap::const_iterator spanAtOrAfter(qint64 jd) const { return spanAtOrAfter(m_spans, jd); }
    static void addException(SpanMap &spans, qint64 first, qint64 last, bool work, int breaks);

    bool m_week[7] = {};
    SpanMap m_spans;
    SpanMap m_breakSpans; // every entry, active or not, for the break hours of a date
    int m_breaks = 0;
    std::map<qint64, PeriodSpan> m_periodSpans; // keyed by first day; disjoint
    QVector<QPair<unsigned int, unsigned int>> m_periods;
};

// Internal forms of the working-hour measures and the day-off snapping on a snapshot.
namespace VLWorkTime {
double offHours(VLDocument *doc, const VLWorkCalendar &cal, const VLLocalClock &start, const VLLocalClock &finish);
double workHours(VLDocument *doc, const VLWorkCalendar &cal, const VLLocalClock &start, const VLLocalClock &finish);
unsigned int moveForwardStart(VLDocument *doc, const VLWorkCalendar &cal, unsigned int t, bool dayScale);
unsigned int moveBackStart(VLDocument *doc, const VLWorkCalendar &cal, unsigned int t, bool dayScale);
unsigned int addFinish(VLDocument *doc, const VLWorkCalendar &cal, unsigned int t, bool dayScale);
unsigned int reduceFinish(VLDocument *doc, const VLWorkCalendar &cal, unsigned int t, bool dayScale);
enum Direction { Earlier, Later };
unsigned int shiftFinish(VLDocument *doc, const VLWorkCalendar &cal, unsigned int t, bool dayScale,
                         Direction direction);
} // namespace VLWorkTime

#endif
