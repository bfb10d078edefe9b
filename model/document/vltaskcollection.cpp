#include "vltaskcollection.h"
#include "vltaskcollectionengine_p.h"

#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlworktimeutil.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

bool VLTaskCollection::m_isInit = true;

namespace {

using VLWorkTimeUtil::localTime;

unsigned int toSecs(const QDateTime &dt)
{
    const qint64 secs = dt.toSecsSinceEpoch();
    return secs < 0 ? 0u : unsigned(qMin<qint64>(secs, 0xffffffffLL));
}

unsigned int localMidnight(const QDate &date)
{
    return toSecs(QDateTime(date, QTime(0, 0)));
}

// The same time of day on another date.
unsigned int onDate(unsigned int t, const QDate &date)
{
    return toSecs(QDateTime(date, localTime(t).time()));
}

unsigned int yearStart(unsigned int t)
{
    const QDate d = localTime(t).date();
    return onDate(t, QDate(d.year(), 1, 1));
}

unsigned int alignToUnit(unsigned int t, int unit)
{
    switch (unit) {
    case UnitYear: return yearStart(t);
    case UnitQuarter: return VLTaskCollection::getQuarterMinDateStartSecs(t);
    case UnitMonth: return VLTaskCollection::getMonthMinDateStartSecs(t);
    case UnitWeek: return VLTaskCollection::getWeekMinDateStartSecs(t);
    default: return t;
    }
}

unsigned int addMonths(unsigned int t, int months)
{
    return toSecs(localTime(t).toDateTime().addMonths(months));
}

unsigned int addDays(unsigned int t, int days)
{
    return toSecs(localTime(t).toDateTime().addDays(days));
}

// The chart end for the last finish t: the shortest chart from s, or one step past t.
unsigned int rangeEndFor(unsigned int (*add)(unsigned int, int), unsigned int s, unsigned int t,
                         int shortest, int step)
{
    const unsigned int minEnd = add(s, shortest);
    return t < minEnd ? minEnd : add(t > 0 ? t - 1 : 0, step);
}

// Whole working hours from the first day to the hour of clock, at w hours a day from hour b;
// *minute receives clock's minute.
double workingHoursTo(unsigned int first, unsigned int clock, int b, int w, int *minute)
{
    const VLLocalClock c = localTime(clock);
    const qint64 d = localTime(first).date().daysTo(c.date());
    *minute = c.time().minute();
    return double(d) * w + qMax(c.time().hour() - b, 0);
}

// The x of a task's begin or end at the document's minor unit.
double taskPointX(VLDocument *doc, VLTaskInfo *task, bool begin)
{
    switch (doc->getMinorUnit()) {
    case UnitYear:
    case UnitQuarter:
    case UnitMonth:
    case UnitWeek:
    case UnitDay: return task->taskDayPoint(doc, begin);
    case UnitHour: return task->taskHourPoint(doc, begin);
    case UnitMinute: return task->taskMinutePoint(doc, begin);
    default: return 0;
    }
}

// Passes over the tasks wait on memory, the tasks lying apart: they ask for the lines of
// the task this far ahead that they read and write.
constexpr int kPrefetchAhead = 16;

void prefetchRow(const QList<VLTaskInfo *> &tasks, int pos)
{
    if (pos + kPrefetchAhead >= tasks.size())
        return;
    const VLTaskInfo *ahead = tasks.at(pos + kPrefetchAhead);
    __builtin_prefetch(&ahead->start);
    __builtin_prefetch(&ahead->hideId);
    __builtin_prefetch(&ahead->beginPoint, 1);
    __builtin_prefetch(&ahead->firstWidth, 1);
    __builtin_prefetch(&ahead->childIds);
}

QDateTime tickAt(const QVector<QDateTime> &list, int i)
{
    return i >= 0 && i < list.size() ? list.at(i) : QDateTime();
}

} // namespace

VLTaskCollection::VLTaskCollection(VLDocument *doc)
    : document(doc)
{
}

VLTaskCollection::~VLTaskCollection() = default;

QDateTime VLTaskCollection::getYearDateListAt(int i) const { return tickAt(m_ticks.years(), i); }
QDateTime VLTaskCollection::getQuarterDateListAt(int i) const { return tickAt(m_ticks.quarters(), i); }
QDateTime VLTaskCollection::getMonthDateListAt(int i) const { return tickAt(m_ticks.months(), i); }
QDateTime VLTaskCollection::getWeekDateListAt(int i) const { return tickAt(m_ticks.weeks(), i); }
QDateTime VLTaskCollection::getDayDateListAt(int i) const { return tickAt(m_ticks.days(), i); }

unsigned int VLTaskCollection::getQuarterMinDateStartSecs(unsigned int t)
{
    const QDate d = localTime(t).date();
    return onDate(t, QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
}

unsigned int VLTaskCollection::getMonthMinDateStartSecs(unsigned int t)
{
    const QDate d = localTime(t).date();
    return onDate(t, QDate(d.year(), d.month(), 1));
}

unsigned int VLTaskCollection::getWeekMinDateStartSecs(unsigned int t)
{
    // Seven steps at most; a longer walk would mean the date could not be read.
    for (int i = 0; i < 7 && localTime(t).date().dayOfWeek() != Qt::Monday && t >= 86400; ++i)
        t -= 86400;
    return t;
}

double VLTaskCollection::updateMinDateStartSecs(unsigned int t, int unit) const
{
    switch (unit) {
    case UnitYear:
        if (t > 31536000u)
            t = yearStart(addMonths(t, -12));
        break;
    case UnitQuarter:
        if (t > 7948800u)
            t = getQuarterMinDateStartSecs(addMonths(t, -3));
        break;
    case UnitMonth:
        if (t > 2678400u)
            t = getMonthMinDateStartSecs(addMonths(t, -1));
        break;
    case UnitWeek:
        if (t > 604800u)
            t = getWeekMinDateStartSecs(addDays(t, -7));
        break;
    case UnitDay:
    case UnitHour:
    case UnitMinute:
        if (t > 86400u)
            t = addDays(t, -1);
        break;
    default:
        break;
    }
    const unsigned int midnight = localMidnight(localTime(t).date());
    return midnight < 86400u ? 0.0 : double(midnight);
}

double VLTaskCollection::updateMaxDateFinishSecs(unsigned int t, int unit) const
{
    const unsigned int s = rangeStart;
    unsigned int end = t;
    switch (unit) {
    case UnitYear: end = rangeEndFor(addMonths, s, t, 120, 12); break;
    case UnitQuarter: end = rangeEndFor(addMonths, s, t, 36, 3); break;
    case UnitMonth: end = rangeEndFor(addMonths, s, t, 10, 1); break;
    case UnitWeek: end = rangeEndFor(addDays, s, t, 70, 7); break;
    case UnitDay: end = rangeEndFor(addDays, s, t, 10, 1); break;
    case UnitHour: end = rangeEndFor(addDays, s, t, 2, 1); break;
    case UnitMinute: end = addDays(t > 0 ? t - 1 : 0, 1); break;
    default: break;
    }
    return double(localMidnight(localTime(alignToUnit(end, unit)).date()));
}

void VLTaskCollection::updateRange()
{
    if (!document)
        return;
    scanExtremes();
    applyRange();
}

void VLTaskCollection::scanExtremes()
{
    m_extremes.valid = false;
    if (document->taskInfoList.isEmpty())
        return;
    // With the dates at the ends and how many tasks hold them, a move can tell whether
    // the range changed without reading every task again.
    unsigned int first = document->taskInfoList.first()->start;
    unsigned int last = 0;
    int atFirst = 0;
    int atLast = 0;
    const QList<VLTaskInfo *> &tasks = document->taskInfoList;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        if (pos + kPrefetchAhead < tasks.size())
            __builtin_prefetch(&tasks.at(pos + kPrefetchAhead)->start);
        const VLTaskInfo *task = tasks.at(pos);
        if (task->start < first) {
            first = task->start;
            atFirst = 1;
        } else if (task->start == first) {
            ++atFirst;
        }
        if (task->finish > last) {
            last = task->finish;
            atLast = 1;
        } else if (task->finish == last) {
            ++atLast;
        }
    }
    m_extremes = {true, document->taskInfoList.size(), first, last, atFirst, atLast};
}

void VLTaskCollection::applyRange()
{
    unsigned int first = 0;
    unsigned int last = 0;
    if (m_extremes.valid) {
        first = m_extremes.first;
        last = m_extremes.last;
    } else {
        first = last = localMidnight(localTime(document->currentSecs()).date());
    }
    const int u = document->getMinorUnit();
    rangeStart = unsigned(updateMinDateStartSecs(first, u));
    rangeEnd = unsigned(updateMaxDateFinishSecs(last, u));
}

void VLTaskCollection::appendMinorTypeDateTime()
{
    setStDateToFiDate(localTime(rangeStart).toDateTime(), localTime(rangeEnd).toDateTime());
}

void VLTaskCollection::setStDateToFiDate(const QDateTime &start, const QDateTime &end)
{
    const bool valid = start.isValid() && end.isValid();
    if (valid && start.toSecsSinceEpoch() == m_ticksFrom && end.toSecsSinceEpoch() == m_ticksTo)
        return;
    m_ticksFrom = valid ? start.toSecsSinceEpoch() : -1;
    m_ticksTo = valid ? end.toSecsSinceEpoch() : -1;
    if (valid)
        m_ticks.build(start.date(), end.date());
    else
        m_ticks.clear();
}

void VLTaskCollection::updateTotalWidth()
{
    if (!document)
        return;
    appendMinorTypeDateTime();
    const int u = document->getMinorUnit();
    double count = 0;
    switch (u) {
    case UnitYear: count = m_ticks.years().size(); break;
    case UnitQuarter: count = m_ticks.quarters().size(); break;
    case UnitMonth: count = m_ticks.months().size(); break;
    case UnitWeek: count = m_ticks.weeks().size(); break;
    case UnitDay: count = m_ticks.days().size(); break;
    case UnitHour: count = double(workingWindowHours(nullptr)) * m_ticks.days().size(); break;
    case UnitMinute: count = 60.0 * workingWindowHours(nullptr) * m_ticks.days().size(); break;
    default: break;
    }
    const double width = count * document->unitWidth * UnitUtil::dpiScale96();
    totalWidth = width > 0 ? unsigned(qMin(width, 4294967295.0)) : 0u;
}

void VLTaskCollection::updateTooSmallTotalWidth(int viewWidth, int unit)
{
    if (!document || totalWidth == 0)
        return;
    const double span = double(rangeEnd) - double(rangeStart);
    const double end = rangeStart + std::trunc(span * (viewWidth + 200 * UnitUtil::dpiScale96()) / totalWidth);
    rangeEnd = unsigned(updateMaxDateFinishSecs(unsigned(qBound(0.0, end, 4294967295.0)), unit));
    updateTotalWidth();
    updateTaskPoint();
}

unsigned int VLTaskCollection::chartEndSecs() const
{
    if (!document)
        return rangeEnd;
    // Asked for every bar; the month units are a time-zone conversion, so the end is kept for
    // the range end, unit and zone it was worked out for.
    const int unit = document->getMinorUnit();
    const quint64 zone = VLLocalClock::zoneStamp();
    if (m_chartEnd.secs != 0 && m_chartEnd.rangeEnd == rangeEnd && m_chartEnd.unit == unit && m_chartEnd.zone == zone)
        return m_chartEnd.secs;
    unsigned int end = 0;
    switch (unit) {
    case UnitYear: end = addMonths(rangeEnd, 12); break;
    case UnitQuarter: end = addMonths(rangeEnd, 3); break;
    case UnitMonth: end = addMonths(rangeEnd, 1); break;
    case UnitWeek: end = rangeEnd + 604800u; break;
    default: end = rangeEnd + 86400u; break;
    }
    m_chartEnd = {rangeEnd, unit, zone, end};
    return end;
}

unsigned int VLTaskCollection::secsFromPosition(double x) const
{
    if (!document)
        return 0;
    if (totalWidth == 0)
        return rangeStart;
    const int u = document->getMinorUnit();
    const qint64 t = (u == UnitHour || u == UnitMinute) ? clockScaleSecs(x, u)
        : qint64(rangeStart) + qint64(std::trunc((double(chartEndSecs()) - double(rangeStart)) * (x / totalWidth)));
    if (t <= 0)
        return 0;
    const unsigned int secs = unsigned(qMin<qint64>(t, 0xffffffffLL));
    const int seconds = localTime(secs).time().second();
    return seconds < 30 ? secs - unsigned(seconds) : secs - unsigned(seconds) + 60u;
}

// At the hour and minute scales every calendar day is W working hours wide; walking back
// by calendar days keeps the inverse exact on days of 23 or 25 hours.
qint64 VLTaskCollection::clockScaleSecs(double x, int u) const
{
    const int w = workingWindowHours(nullptr);
    const double perUnit = document->unitWidth * UnitUtil::dpiScale96();
    if (w <= 0 || perUnit <= 0)
        return rangeStart;
    const double hours = (x / perUnit) / (u == UnitMinute ? 60.0 : 1.0);
    const double days = std::floor(hours / w + 1e-9);
    const double fraction = (hours - days * w) / w;
    const QDate date = localTime(rangeStart).date().addDays(qint64(days));
    return qint64(localMidnight(date)) + qint64(std::trunc(fraction * 86400));
}

double VLTaskCollection::positionFromSecs(unsigned int t) const
{
    if (!document)
        return 0;
    const TimeUnit u = TimeUnit(document->getMinorUnit());
    if (u <= UnitDay)
        return dayPositionFromSecs(t);
    const unsigned int clock = VLTaskInfo::secsDayTransHour(document, t);
    return u == UnitHour ? hourPositionFromSecs(clock) : minutePositionFromSecs(clock);
}

double VLTaskCollection::dayPositionFromSecs(unsigned int t) const
{
    if (!document || TimeUnit(document->getMinorUnit()) > UnitDay)
        return 0;
    const unsigned int end = chartEndSecs();
    if (end <= rangeStart || t < rangeStart)
        return 0;
    return double(t - rangeStart) * totalWidth / double(end - rangeStart);
}

int VLTaskCollection::workingWindowHours(int *firstHour) const
{
    if (!document)
        return 0;
    const int b = VLTaskInfo::startOrFinishHour(document, true);
    const int e = VLTaskInfo::startOrFinishHour(document, false);
    if (firstHour)
        *firstHour = b;
    return qMax(0, e - b);
}

double VLTaskCollection::hourPositionFromSecs(unsigned int clock) const
{
    if (!document)
        return 0;
    int b = 0;
    const int w = workingWindowHours(&b);
    int minute = 0;
    const double hours = workingHoursTo(rangeStart, clock, b, w, &minute) + minute / 60.0;
    return hours * document->unitWidth * UnitUtil::dpiScale96();
}

double VLTaskCollection::minutePositionFromSecs(unsigned int clock) const
{
    if (!document)
        return 0;
    int b = 0;
    const int w = workingWindowHours(&b);
    int minute = 0;
    const double minutes = workingHoursTo(rangeStart, clock, b, w, &minute) * 60.0 + minute;
    return minutes * document->unitWidth * UnitUtil::dpiScale96();
}

double VLTaskCollection::getTaskPtBeginX(VLTaskInfo *task) const
{
    if (!document || !task)
        return 0;
    return taskPointX(document, task, true);
}

double VLTaskCollection::getTaskPtEndX(VLTaskInfo *task) const
{
    if (!document || !task)
        return 0;
    return taskPointX(document, task, false);
}

void VLTaskCollection::updateTaskPoint()
{
    if (!document)
        return;
    updateRowsPoint(0, document->taskInfoList.size() - 1);
    m_barsScale = scale();
    m_barsScaleKnown = true;
}

void VLTaskCollection::updateRowsPoint(int first, int last)
{
    if (!document)
        return;
    // Row tops are accumulated in one pass: two neighbouring bars lie half of each row's
    // height apart, so only the first shown row needs the document's row lookup. Rows before
    // first are only counted, the same way, so that their sum is the one a full pass makes.
    const QList<VLTaskInfo *> &tasks = document->taskInfoList;
    last = qMin(last, tasks.size() - 1);
    if (updateRowsPointFromIndex(qMax(0, first), last))
        return;
    double y = 0;
    double previousHeight = -1;
    for (int pos = 0; pos <= last; ++pos) {
        prefetchRow(tasks, pos);
        VLTaskInfo *task = tasks.at(pos);
        // One pass: the progress width of a task needs only its own bar.
        if (task->hideId == 0) {
            const double height = document->rowColumnData ? document->rowColumnData->getRowHeightByPos(pos, true) : 0;
            y = previousHeight < 0 ? document->getRowYByPos(pos, true) : y + (previousHeight + height) / 2;
            previousHeight = height;
            if (pos < first)
                continue;
            const double b = getTaskPtBeginX(task);
            const double e = getTaskPtEndX(task);
            task->beginPoint = QPointF(b, std::trunc(y));
            task->countWidth = e - b;
            task->endPoint = QPointF(b + task->countWidth, std::trunc(y));
        }
        if (pos >= first)
            VLTaskInfo::updateOneTaskFirstWidth(document, task);
    }
}

// The same with the rows' places taken from the document's row index, when it is current:
// only the rows asked for are read. False, with nothing done, when the index cannot serve.
bool VLTaskCollection::updateRowsPointFromIndex(int first, int last)
{
    const VLRowIndex *rows = document->currentRowIndex();
    if (!rows || !document->rowColumnData)
        return false;
    const QList<VLTaskInfo *> &tasks = document->taskInfoList;
    for (int pos = first; pos <= last; ++pos) {
        if (!rows->holds(pos, tasks.at(pos)))
            return false;
    }
    for (int pos = first; pos <= last; ++pos) {
        prefetchRow(tasks, pos);
        VLTaskInfo *task = tasks.at(pos);
        if (task->hideId == 0) {
            const int row = rows->rowOfPos(pos);
            if (row < 0)
                return false;
            const double y = rows->barTop(row);
            const double b = getTaskPtBeginX(task);
            const double e = getTaskPtEndX(task);
            task->beginPoint = QPointF(b, std::trunc(y));
            task->countWidth = e - b;
            task->endPoint = QPointF(b + task->countWidth, std::trunc(y));
        }
        VLTaskInfo::updateOneTaskFirstWidth(document, task);
    }
    return true;
}

void VLTaskCollection::updateOneBar(VLTaskInfo *task)
{
    if (task->hideId == 0) {
        const double b = getTaskPtBeginX(task);
        const double e = getTaskPtEndX(task);
        task->beginPoint.setX(b);
        task->countWidth = e - b;
        task->endPoint.setX(b + task->countWidth);
    }
    VLTaskInfo::updateOneTaskFirstWidth(document, task);
}

VLTaskCollection::Scale VLTaskCollection::scale() const
{
    if (!document)
        return {rangeStart, rangeEnd, totalWidth, 0, 0, 0};
    return {rangeStart, rangeEnd, totalWidth, document->majorUnit, document->minorUnit, document->unitWidth};
}

bool VLTaskCollection::summaryFollowsChildren(const VLTaskInfo *summary, int pos) const
{
    const QList<VLTaskInfo *> &tasks = document->taskInfoList;
    bool found = false;
    unsigned int first = 0;
    unsigned int last = 0;
    // Subtasks mostly follow their summary in order: look there before asking the index.
    int hint = pos + 1;
    for (unsigned int id : qAsConst(summary->childIds)) {
        const VLTaskInfo *child = nullptr;
        for (int near = hint; near < tasks.size() && near < hint + 8 && !child; ++near) {
            if (tasks.at(near)->id == id) {
                child = tasks.at(near);
                hint = near + 1;
            }
        }
        if (!child)
            child = taskById(id);
        if (!child)
            continue;
        first = found ? qMin(first, child->start) : child->start;
        last = found ? qMax(last, child->finish) : child->finish;
        found = true;
    }
    // updateTaskTimeToChildsTask leaves such a summary alone.
    if (!found || first == 0 || last == 0)
        return true;
    if (summary->start != first || summary->finish != last
        || summary->durationSecs != VLTaskInfo::getDurationSecs(document, first, last, summary->durationUnits))
        return false;
    for (unsigned int id : qAsConst(summary->dependIds)) {
        const VLTaskInfo *suc = taskById(id);
        if (suc && suc->start < summary->finish)
            return false;
    }
    return true;
}

bool VLTaskCollection::passOverRows(int yFrom, const QSet<const VLTaskInfo *> *summariesBut, const Picks *picks)
{
    // Each task is read once for all three: the tasks lie apart in memory, so passes cost.
    m_extremes.valid = false;
    const QList<VLTaskInfo *> &tasks = document->taskInfoList;
    if (tasks.isEmpty())
        return true;
    Extremes ex = {true, tasks.size(), tasks.first()->start, 0, 0, 0};
    double y = 0;
    double previousHeight = -1;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        prefetchRow(tasks, pos);
        VLTaskInfo *task = tasks.at(pos);
        ex.take(task->start, task->finish);
        // The same accumulation as updateRowsPoint, so that the tops come out to the last bit.
        if (task->hideId == 0) {
            const double height = document->rowColumnData ? document->rowColumnData->getRowHeightByPos(pos, true) : 0;
            y = previousHeight < 0 ? document->getRowYByPos(pos, true) : y + (previousHeight + height) / 2;
            previousHeight = height;
            if (pos >= yFrom) {
                task->beginPoint.setY(std::trunc(y));
                task->endPoint.setY(std::trunc(y));
            }
        }
        if (summariesBut && task->isParent() && !summariesBut->contains(task) && !summaryFollowsChildren(task, pos))
            return false;
        if (picks && std::binary_search(picks->ids->cbegin(), picks->ids->cend(), task->id))
            picks->tasks->push_back(task);
    }
    m_extremes = ex;
    return true;
}

void VLTaskCollection::updateAfterRowInserted(int pos)
{
    VLTaskInfo *task = document ? document->getTaskInfoAt(pos) : nullptr;
    const Scale before = scale();
    if (!task || !barsDrawnAt(before)) {
        updateTaskCollection();
        return;
    }
    const QList<VLTaskInfo *> above = ancestorsOf(task);
    const QSet<const VLTaskInfo *> skip(above.cbegin(), above.cend());
    // A summary elsewhere that does not match its subtasks would be re-derived and pushed
    // by the full pass; only that pass does it in the same order. The pushes change dates
    // alone, so the rows can be placed first.
    if (!passOverRows(pos, &skip)) {
        updateTaskCollection();
        return;
    }
    {
        Batch batch(this);
        // Nested summaries first, as updateOptionTaskTime visits them.
        for (VLTaskInfo *summary : above)
            updateTaskTimeToChildsTask(summary, true);
    }
    const Scale afterPushes = scale();
    if (!m_extremes.valid || m_extremes.count != document->taskInfoList.size())
        scanExtremes();
    applyRange();
    updateTotalWidth();
    fitRangeToTasks(true);
    if (!(afterPushes == before) || !(scale() == before)) {
        updateTaskPoint();
        return;
    }
    updateOneBar(task);
    for (VLTaskInfo *summary : above)
        updateOneBar(summary);
}

void VLTaskCollection::updateAfterRowRemoved(int pos, const Scale &before, const QList<VLTaskInfo *> &changed)
{
    if (!document)
        return;
    const Scale afterPushes = scale();
    passOverRows(pos, nullptr);
    applyRange();
    updateTotalWidth();
    if (!barsDrawnAt(before) || !(afterPushes == before) || !(scale() == before)) {
        updateTaskPoint();
        return;
    }
    for (VLTaskInfo *task : changed)
        updateOneBar(task);
}

void VLTaskCollection::updateAfterExchange(const QList<unsigned int> *written)
{
    if (!document)
        return;
    if (!written) {
        updateRageAndTaskPoint();
        firstOpenFitWidth();
        return;
    }
    // The bars the exchange left alone were drawn at the scale of the last pass over them all;
    // the ones it wrote may hold a bar recorded at another scale, so they are drawn again. A
    // task it showed again is among them: hidden flags are written with the task's values.
    std::vector<unsigned int> ids(written->cbegin(), written->cend());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<VLTaskInfo *> tasks;
    tasks.reserve(ids.size());
    const Picks picks = {&ids, &tasks};
    passOverRows(0, nullptr, &picks);
    applyRange();
    updateTotalWidth();
    fitRangeToTasks(true);
    if (!barsDrawnAt(scale())) {
        updateTaskPoint();
        return;
    }
    for (VLTaskInfo *task : tasks)
        updateOneBar(task);
}

bool VLTaskCollection::followExtremes(const QHash<VLTaskInfo *, QPair<unsigned int, unsigned int>> &before)
{
    Extremes ex = m_extremes;
    if (!ex.valid || ex.count != document->taskInfoList.size())
        return false;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        ex.atFirst -= it.value().first == ex.first ? 1 : 0;
        ex.atLast -= it.value().second == ex.last ? 1 : 0;
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const VLTaskInfo *task = it.key();
        ex.take(task->start, task->finish);
    }
    // A task that held an end moved inwards and no other holds it: only a pass can tell.
    if (ex.atFirst <= 0 || ex.atLast <= 0)
        return false;
    m_extremes = ex;
    const int u = document->getMinorUnit();
    rangeStart = unsigned(updateMinDateStartSecs(ex.first, u));
    rangeEnd = unsigned(updateMaxDateFinishSecs(ex.last, u));
    return true;
}

void VLTaskCollection::refreshAfterMoves(const QSet<VLTaskInfo *> &moved,
                                         const QHash<VLTaskInfo *, QPair<unsigned int, unsigned int>> &before)
{
    if (!document)
        return;
    // The range follows from the dates at its ends, kept by the last pass over the list and
    // brought up to date from the tasks that moved; the bars of the other tasks stay right
    // while the range stays.
    const unsigned int oldStart = rangeStart;
    const unsigned int oldEnd = rangeEnd;
    if (!followExtremes(before))
        updateRange();
    if (rangeStart != oldStart || rangeEnd != oldEnd) {
        updateTotalWidth();
        updateTaskPoint();
        return;
    }
    for (VLTaskInfo *task : moved)
        updateOneBar(task);
}

void VLTaskCollection::noteDates(VLTaskInfo *task)
{
    if (m_engine && !m_engine->before.contains(task)) {
        m_engine->before.insert(task, qMakePair(task->start, task->finish));
        m_engine->touched.insert(task);
    }
}

void VLTaskCollection::updateRageAndTaskPoint()
{
    updateRange();
    updateTotalWidth();
    updateTaskPoint();
}

void VLTaskCollection::updateTaskCollection()
{
    updateOptionTaskTime();
    updateRageAndTaskPoint();
    firstOpenFitWidth();
}

unsigned int VLTaskCollection::getMinTaskStartSecs() const
{
    if (!document || document->taskInfoList.isEmpty())
        return 0;
    unsigned int result = document->taskInfoList.first()->start;
    for (const VLTaskInfo *task : qAsConst(document->taskInfoList)) {
        if (task->hideId == 0)
            result = qMin(result, task->start);
    }
    return result;
}

unsigned int VLTaskCollection::getMaxTaskFinishSecs() const
{
    if (!document)
        return 0;
    unsigned int result = 0;
    for (const VLTaskInfo *task : qAsConst(document->taskInfoList)) {
        if (task->hideId == 0)
            result = qMax(result, task->finish);
    }
    return result;
}

namespace {

// The minor unit that auto zoom picks for a span of n days under each major unit; -1 keeps it.
int fitMinorUnit(qint64 days, unsigned int major)
{
    static const int table[4][4] = {
        // year, quarter, month, week majors
        {0, -1, -1, -1},    // 1096 days and more
        {1, 0, -1, -1},     // 304 to 1095
        {2, 1, 0, -1},      // 70 to 303
        {3, 2, 1, 0},       // up to 69
    };
    if (major > UnitWeek)
        return -1;
    const int row = days >= 1096 ? 0 : days >= 304 ? 1 : days >= 70 ? 2 : 3;
    return table[row][major];
}

} // namespace

void VLTaskCollection::firstOpenFitWidth()
{
    // The fit starts over from the plan's ends and mostly comes back to the scale it left:
    // bars placed at that scale stay.
    const Scale before = scale();
    if (fitRangeToTasks(false) && !(barsDrawnAt(before) && scale() == before))
        updateTaskPoint();
}

bool VLTaskCollection::fitRangeToTasks(bool extremesKnown)
{
    if (!document)
        return false;
    if (!document->autoZoom)
        return fitToWidth();
    if (document->taskInfoList.isEmpty())
        return false;
    if (!extremesKnown || !m_extremes.valid || m_extremes.count != document->taskInfoList.size())
        scanExtremes();
    const unsigned int first = m_extremes.first;
    const unsigned int last = m_extremes.last;
    if (first == rangeStart && last == rangeEnd)
        return false;
    rangeStart = first;
    rangeEnd = last;
    const qint64 days = localTime(first).date().daysTo(localTime(last).date());
    const int minor = fitMinorUnit(days, document->majorUnit);
    if (minor >= 0)
        document->minorUnit = unsigned(minor);
    document->unitWidth = 100;
    applyRange();
    updateTotalWidth();
    fitToWidth();
    return true;
}

bool VLTaskCollection::fitToWidth()
{
    // Each step needs only the range and the width; the bars follow once, from the caller.
    const double limit = 1300 * UnitUtil::dpiScale96();
    bool zoomed = false;
    while (totalWidth > limit && document->autoZoom) {
        if (document->unitWidth == 100) {
            document->unitWidth = 60;
        } else if (document->unitWidth == 60) {
            document->unitWidth = 20;
        } else if (document->unitWidth == 20) {
            if (TimeUnit(document->getMinorUnit()) <= UnitQuarter)
                return zoomed;
            if (document->minorUnit > 0) {
                --document->minorUnit;
            } else {
                --document->majorUnit;
                document->minorUnit = document->majorUnit == UnitYear ? 1 : 0;
            }
            document->unitWidth = 100;
        } else {
            return zoomed;
        }
        // The dates stay, so the ends found by the last pass still hold.
        applyRange();
        updateTotalWidth();
        zoomed = true;
    }
    return zoomed;
}
