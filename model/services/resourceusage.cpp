// Range, periods and values of the resource usage grid.
#include "resourceusage.h"

#include "customtable.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlworkcalendar.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
double px(double value)
{
    return value * UnitUtil::dpiScale96();
}

const double kColumnWidth = 100;

// Document times are unsigned 32-bit seconds. A date before 1970 becomes 0 and one past the upper
// limit becomes the largest value, where a plain cast would wrap around.
unsigned int toSecs(const QDateTime &t)
{
    const qint64 secs = t.toSecsSinceEpoch();
    return secs < 0 ? 0u : unsigned(qMin<qint64>(secs, 0xffffffffLL));
}

unsigned int midnightOf(const QDate &date)
{
    return toSecs(QDateTime(date, QTime(0, 0)));
}

QDateTime localOf(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs));
}

// The position in this array is the item's key, so the order must match the item enum.
const char *const kItemSources[ResourceUsage::ItemCount] = {
    "Work", "Actual Work", "Add Up Work", "Cost", "Actual Cost", "Add Up Cost", "Overallocation"};
} // namespace

ResourceUsage::ResourceUsage(CustomTable *table)
    : m_table(table)
{
    for (int key = 0; key < ItemCount; ++key)
        m_itemNames.insert(key, QString::fromLatin1(kItemSources[key]));
    infoItems.append(m_itemNames.value(ItemWork));
}

ResourceUsage::~ResourceUsage() = default;

// The stored series and row lookups belong to the old document and are emptied, and the document
// is set before the periods are rebuilt from it. The ticks stay those of the last range until
// updateRange() is called.
void ResourceUsage::setDocument(VLDocument *document)
{
    m_runningTotals.clear();
    m_document = document;
    m_resourceSeries.clear();
    m_taskSeries.clear();
    m_resourceOfRow.clear();
    m_partnerById.clear();
    m_ownById.clear();
    m_firstSubRow.clear();
    refreshPeriods();
}

void ResourceUsage::setPartnerTable(CustomTable *partner)
{
    m_partner = partner;
    m_partnerById.clear();
    m_resourceOfRow.clear();
}

void ResourceUsage::setItemNames(const QMap<int, QString> &names)
{
    // The shown items keep their place under their new texts.
    QList<int> shown;
    // The keys are read while the old texts are still in the map; after the renaming below, the
    // shown texts could no longer be found.
    for (const QString &text : qAsConst(infoItems))
        shown.append(itemOfName(text));
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // Unknown keys and empty texts are passed over, so such an item keeps its present name.
        if (it.key() >= 0 && it.key() < ItemCount && !it.value().isEmpty())
            m_itemNames.insert(it.key(), it.value());
    }
    infoItems.clear();
    for (int key : qAsConst(shown)) {
        if (key >= 0)
            infoItems.append(m_itemNames.value(key));
    }
}

QString ResourceUsage::itemName(int key) const
{
    return m_itemNames.value(key);
}

int ResourceUsage::itemOfName(const QString &text) const
{
    // The map runs by ascending key, so if two items share a text the lower key is returned.
    for (auto it = m_itemNames.cbegin(); it != m_itemNames.cend(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return -1;
}

void ResourceUsage::setZoomLevel(int level)
{
    // A negative level is past the last unit too.
    if (TimeUnit(level) > UnitHour)
        return;
    // Switches to another boundary list over the same ticks. The date range is still snapped to
    // the old unit until updateRange() runs.
    m_zoomLevel = level;
    refreshPeriods();
}

const QVector<QDateTime> &ResourceUsage::boundaryList(int level) const
{
    switch (level) {
    case UnitYear: return m_ticks.years();
    case UnitQuarter: return m_ticks.quarters();
    case UnitMonth: return m_ticks.months();
    case UnitWeek: return m_ticks.weeks();
    case UnitHour: return m_hourList;
    default: return m_ticks.days();
    }
}

// Finds the span of the tasks that have resources, snaps it to the zoom unit and builds the ticks.
// If the columns then hardly fill the view, the range is stretched to the right. The order
// matters: hours are made from the day ticks, and the width is counted from the finished
// boundaries.
void ResourceUsage::updateRange(double viewWidth)
{
    if (!m_document || !m_document->taskCollection)
        return;
    unsigned int start = m_document->currentSecs();
    // Without assignments the range is empty at the current time until it is snapped.
    unsigned int finish = start;
    bool first = true;
    for (const VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (!task || task->resourceList.isEmpty())
            continue;
        // The first task with resources replaces the current time. Otherwise a plan wholly in the
        // future would have its range reach back to today.
        if (first) {
            start = task->start;
            finish = task->finish;
            first = false;
        } else {
            start = qMin(start, task->start);
            finish = qMax(finish, task->finish);
        }
    }
    const VLTaskCollection *scale = m_document->taskCollection;
    m_startSecs = unsigned(scale->updateMinDateStartSecs(start, m_zoomLevel));
    m_finishSecs = unsigned(scale->updateMaxDateFinishSecs(finish, m_zoomLevel));
    setStDateToFiDate(localOf(m_startSecs), localOf(m_finishSecs));
    if (m_zoomLevel == UnitHour)
        updateHourList();
    const double total = boundaries().size() * px(kColumnWidth) + px(kColumnWidth);
    if (viewWidth + px(30) >= total)
        updateTooSmallTotalWidth(total, viewWidth);
    refreshPeriods();
}

// An invalid end empties the ticks, and the refresh then leaves no periods.
void ResourceUsage::setStDateToFiDate(QDateTime start, QDateTime finish)
{
    if (start.isValid() && finish.isValid())
        m_ticks.build(start.date(), finish.date());
    else
        m_ticks.clear();
    refreshPeriods();
}

void ResourceUsage::updateHourList()
{
    m_hourList.clear();
    const QVector<QDateTime> &days = m_ticks.days();
    if (m_document && days.size() > 2) {
        const int h1 = VLTaskInfo::startOrFinishHour(m_document, true);
        const int h2 = VLTaskInfo::startOrFinishHour(m_document, false);
        // The first and last days are the margins of the range and get no hours.
        for (int i = 1; i + 1 < days.size(); ++i) {
            const QDate date = days.at(i).date();
            // The finish hour is exclusive: 9 to 17 gives the eight entries 9 to 16. The limit of
            // 24 is needed because QTime has no hour 24.
            for (int h = h1; h < h2 && h < 24; ++h) {
                const unsigned int clock = toSecs(QDateTime(date, QTime(h, 0)));
                m_hourList.append(localOf(VLTaskInfo::secsHourTransDay(m_document, clock)));
            }
        }
    }
    refreshPeriods();
}

// Stretches the range in proportion to the missing width. At scale 1, a total of 900 in a view of
// 1000 gives 1060 / 900, so a span of 90 days becomes 106, which is then snapped to the zoom unit.
void ResourceUsage::updateTooSmallTotalWidth(double totalWidth, double viewWidth)
{
    if (!m_document || !m_document->taskCollection || totalWidth <= 0)
        return;
    const double span = double(m_finishSecs) - double(m_startSecs);
    const double factor = (viewWidth + px(60)) / totalWidth;
    // Bounded to 32 bits while still a double, since converting a larger value to unsigned is
    // undefined.
    const double end = qBound(0.0, double(m_startSecs) + std::trunc(span * factor), 4294967295.0);
    m_finishSecs = unsigned(m_document->taskCollection->updateMaxDateFinishSecs(unsigned(end), m_zoomLevel));
    setStDateToFiDate(localOf(m_startSecs), localOf(m_finishSecs));
    updateHourList();
}

// Gives the end of the last period, which has no boundary after it in the list. Date units end at
// local midnight.
unsigned int ResourceUsage::nextUnitStart(const QDateTime &boundary) const
{
    const QDate d = boundary.date();
    switch (m_zoomLevel) {
    case UnitYear: return midnightOf(QDate(d.year() + 1, 1, 1));
    // The division drops back to the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4, so
    // April 1 plus three months is July 1.
    case UnitQuarter: return midnightOf(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1).addMonths(3));
    case UnitMonth: return midnightOf(QDate(d.year(), d.month(), 1).addMonths(1));
    // Monday is day 1, so a Wednesday moves 5 days and a Monday 7, both to the next Monday.
    case UnitWeek: return midnightOf(d.addDays(8 - d.dayOfWeek()));
    case UnitHour: {
        if (!m_document)
            return toSecs(boundary) + 3600;
        // One working hour later, on the clock.
        const unsigned int clock = VLTaskInfo::secsDayTransHour(m_document, toSecs(boundary));
        return VLTaskInfo::secsHourTransDay(m_document, clock + 3600);
    }
    default: return midnightOf(d.addDays(1));
    }
}

// Rebuilds what depends on the boundaries, the zoom level or the working times, so it must run
// after a change to any of them. m_periodSecs holds one entry more than there are periods: period
// p runs from entry p up to, but not including, entry p + 1.
void ResourceUsage::refreshPeriods()
{
    m_periodSecs.clear();
    m_workingDays.clear();
    m_periodHours.clear();
    m_hoursPerDay = m_document ? VLTaskInfo::dayWorkTime(m_document) : 0;
    QList<unsigned int> weekDays;
    VLTaskInfo::onWeekWorkDays(m_document, weekDays, true);
    // Without any working weekday 7 is used, which also keeps the weekly rate from dividing by 0.
    m_weekDays = weekDays.isEmpty() ? 7 : weekDays.size();
    const QVector<QDateTime> &list = boundaries();
    if (list.isEmpty())
        return;
    m_periodSecs.reserve(list.size() + 1);
    for (const QDateTime &t : list)
        m_periodSecs.append(toSecs(t));
    m_periodSecs.append(nextUnitStart(list.last()));
    // -1 marks a period not measured yet; periodHours() fills it on first use.
    m_periodHours.fill(-1, list.size());
    if (!m_document || TimeUnit(m_zoomLevel) > UnitMonth)
        return;
    // Months, quarters and years hold the working days of the calendar, not a fixed count.
    const VLWorkCalendar calendar(m_document);
    m_workingDays.reserve(list.size());
    for (int p = 0; p < list.size(); ++p) {
        const QDate first = localOf(m_periodSecs.at(p)).date();
        // A period ends where the next one starts, so its last day is the day before. April runs
        // from the 1st to May 1, giving the 30th and 30 days; with 8 days off, 22 working days
        // remain.
        const QDate last = localOf(m_periodSecs.at(p + 1)).date().addDays(-1);
        const qint64 days = first.daysTo(last) + 1;
        const qint64 off = calendar.n == 0 ? 0 : calendar.dayOffCount(first, last);
        m_workingDays.append(int(qMax<qint64>(0, days - off)));
    }
}

// 0 stands for a period outside the list, and the hour calculations treat a time of 0 as none.
unsigned int ResourceUsage::periodStart(int period) const
{
    return period >= 0 && period + 1 < m_periodSecs.size() ? m_periodSecs.at(period) : 0;
}

unsigned int ResourceUsage::periodEnd(int period) const
{
    return period >= 0 && period + 1 < m_periodSecs.size() ? m_periodSecs.at(period + 1) : 0;
}

int ResourceUsage::firstPeriodEndingAfter(unsigned int t) const
{
    if (m_periodSecs.size() < 2)
        return 0;
    // Searches the period ends, which start at the second entry. With entries 100, 200 and 300, a
    // time of 200 gives period 1, because period 0 ends exactly there; from 300 on the result is
    // 2, the number of periods.
    const auto it = std::upper_bound(m_periodSecs.cbegin() + 1, m_periodSecs.cend(), t);
    return int(it - (m_periodSecs.cbegin() + 1));
}

int ResourceUsage::workingDays(int period) const
{
    return m_workingDays.value(period, 0);
}

// Measured once and kept until the periods are rebuilt. The index is not checked, so the period
// must exist.
double ResourceUsage::periodHours(int period) const
{
    double &hours = m_periodHours[period];
    if (hours < 0)
        hours = m_document->getDurationValue(periodStart(period), periodEnd(period), UnitHour, false);
    return hours;
}

double ResourceUsage::clippedHours(unsigned int s, unsigned int f, int period) const
{
    const unsigned int b0 = periodStart(period);
    const unsigned int b1 = periodEnd(period);
    // Ends are exclusive: a task that finishes exactly where the period starts has no hours in it.
    if (s >= b1 || f <= b0)
        return 0;
    s = qMax(s, b0);
    f = qMin(f, b1);
    if (s == 0 || f == 0 || s >= f)
        return 0;
    // A whole period is the same span for every task: measured once.
    if (s == b0 && f == b1)
        return periodHours(period);
    return m_document->getDurationValue(s, f, UnitHour, false);
}

// Gives the assignment's share between two times. For work of 20 hours on a task of 40, a stretch
// of 8 hours gets 8 * 20 / 40 = 4. Without recorded work, the units are multiplied by the hours.
// For other types the units are a quantity spread evenly: 10 units over 40 hours put 2 into those
// 8.
double ResourceUsage::timeWork(VLTaskInfo *task, const Resource *res, unsigned int start, unsigned int finish) const
{
    if (!m_document || !task || !res)
        return 0;
    const double d = m_document->getDurationValue(start, finish, UnitHour, false);
    // A milestone or a task in non-working time has no hours to spread the quantity over.
    const double whole = m_document->getDurationValue(task->start, task->finish, UnitHour, false);
    if (res->type == 0) {
        // The assignment's own work, as the whole grid spreads it (addAssignment).
        if (res->workSecs > 0 && whole > 0)
            return d * task->assignmentHours(m_document, res) / whole;
        return d * res->units;
    }
    return whole > 0 ? res->units * d / whole : 0;
}

// Prices hours at the rate's unit, or a quantity at its unit price for types other than 0. With 8
// hours a day and 5 days a week, 20 hours at a weekly rate of 1000 are 20 / 8 / 5 = 0.5 weeks, so
// 500. The cost per use is not included; callers add it once.
double ResourceUsage::timeCost(const Resource *res, double work) const
{
    if (!res || work == 0 || !m_document)
        return 0;
    if (res->type != 0)
        return work * res->cost;
    // Day, week and month rates are per working day; a day without hours costs nothing.
    const double hd = m_hoursPerDay;
    switch (res->costUnit) {
    case 0: return work * 60 * res->cost;
    case 1: return work * res->cost;
    case 2: return hd > 0 ? work / hd * res->cost : 0;
    case 3: return hd > 0 ? work / hd / m_weekDays * res->cost : 0;
    case 4: return hd > 0 ? work / hd / 22 * res->cost : 0;
    default: return 0;
    }
}

// Returns the hours above what the resource can do in the period. In a week of 5 days with 8 hours
// and a factor of 1, the capacity is 40, so 50 hours give 10. Units from the month up use the
// counted working days of that very period.
double ResourceUsage::overallocation(const ResourceInfo *info, double work, int period) const
{
    if (!info || !m_document)
        return 0;
    const double hd = m_hoursPerDay;
    // Without working hours there is no capacity to measure against.
    if (hd <= 0)
        return 0;
    const double m = info->maxUnits;
    double capacity = 0;
    switch (m_zoomLevel) {
    case UnitYear:
    case UnitQuarter:
    case UnitMonth: capacity = workingDays(period) * hd * m; break;
    case UnitWeek: capacity = m_weekDays * hd * m; break;
    case UnitDay: capacity = hd * m; break;
    case UnitHour: capacity = m; break;
    default: return 0;
    }
    return work > capacity ? work - capacity : 0;
}

// The running totals read the same series as their plain item, and overallocation reads work.
// Kinds below 2 are amounts of work, the others money, which calculateByTask() relies on.
int ResourceUsage::seriesKind(int item)
{
    switch (item) {
    case ItemActualWork: return 1;
    case ItemCost:
    case ItemAddUpCost: return 2;
    case ItemActualCost: return 3;
    default: return 0;
    }
}

double ResourceUsage::Series::value(int kind, int period) const
{
    // A task's series begins at its first period, so the period is shifted by that; outside the
    // stored stretch the value is 0.
    const int i = period - first;
    const QVector<double> &values = kind == 1 ? actualWork : kind == 2 ? cost : kind == 3 ? actualCost : work;
    return i >= 0 && i < values.size() ? values.at(i) : 0;
}

// Works out one cell straight from the task, without the stored series. firstCost is read and
// written: the first call that finds work adds the cost per use and clears it, so a caller has to
// go through the periods in order with the same flag. A null pointer leaves that cost out.
double ResourceUsage::calculateByTask(VLTaskInfo *task, const ResourceInfo *info, int period, int item,
                                      bool *firstCost) const
{
    if (!task || !info || period < 0 || !m_document || period + 1 >= m_periodSecs.size())
        return 0;
    const bool actual = item == ItemActualWork || item == ItemActualCost;
    const unsigned int s = task->start;
    // Actual values stop at the point the completion has reached, planned ones at the task's
    // finish.
    const unsigned int f = actual ? VLTaskInfo::getTaskPercentFinishSecs(m_document, task) : task->finish;
    const unsigned int b0 = periodStart(period);
    const unsigned int b1 = periodEnd(period);
    if (s >= b1 || f <= b0)
        return 0;
    const unsigned int cs = qMax(s, b0);
    const unsigned int cf = qMin(f, b1);
    if (cs == 0 || cf == 0 || cs >= cf)
        return 0;
    const Resource *assignment = task->getResourceByName(info->name);
    if (!assignment)
        return 0;
    const double w = timeWork(task, assignment, cs, cf);
    if (w == 0)
        return 0;
    if (seriesKind(item) < 2)
        return w;
    double c = timeCost(assignment, w);
    if (firstCost && *firstCost) {
        // For work, the cost per use counts for every unit: 5 per use with 2 units adds 10. Other
        // types add it once.
        c += assignment->type == 0 ? assignment->costPer * assignment->units : assignment->costPer;
        *firstCost = false;
    }
    return c;
}

// Measures the task's hours per period before any units are applied, so all its assignments can
// share the result. Both lists have the same length and start at the first period that ends after
// the task's start.
ResourceUsage::TaskHours ResourceUsage::taskHours(VLTaskInfo *task) const
{
    TaskHours result;
    const unsigned int s = task->start;
    const unsigned int f = task->finish;
    // At 0 percent the actual end is the start itself, which makes all actual hours 0.
    const unsigned int fa = task->percent == 0 ? s : VLTaskInfo::getTaskPercentFinishSecs(m_document, task);
    // The loop runs to the later of the two ends, so that neither list is cut short.
    const unsigned int end = qMax(f, fa);
    const int n = periodCount();
    result.first = firstPeriodEndingAfter(s);
    for (int p = result.first; p < n && periodStart(p) < end; ++p) {
        result.hours.append(clippedHours(s, f, p));
        result.actualHours.append(clippedHours(s, fa, p));
    }
    // The whole duration, not clipped to the range; dividing by the clipped hours would put too
    // much into the visible periods.
    result.total = m_document->getDurationValue(s, f, UnitHour, false);
    return result;
}

// Adds one assignment to its resource's totals and, for the first task with that id, keeps its own
// series for the task row. The hours must come from the current periods, because their positions
// index the totals directly.
void ResourceUsage::addAssignment(VLTaskInfo *task, const ResourceInfo *info, const Resource *assignment,
                                  const TaskHours &hours)
{
    const QPair<const ResourceInfo *, unsigned int> key(info, task->id);
    // Two tasks under one id: the row shows the first, as the id lookup finds it.
    const bool rowSeries = !m_taskSeries.contains(key);
    Series own;
    own.first = hours.first;
    // What one task hour contributes. Half a unit turns 8 hours into 4; a quantity of 10 on a task
    // of 40 hours gives 0.25, so 8 hours take 2.
    double factor = assignment->units;
    if (assignment->type != 0)
        factor = hours.total > 0 ? assignment->units / hours.total : 0;
    else if (hours.total > 0 && assignment->workSecs > 0)
        // The assignment's own work (an imported file's may differ from units times duration),
        // spread over the task's working time.
        factor = task->assignmentHours(m_document, assignment) / hours.total;
    const double perUse = assignment->type == 0 ? assignment->costPer * assignment->units : assignment->costPer;
    bool firstCost = true;
    bool firstActualCost = true;
    Series &total = m_resourceSeries[info];
    // The first assignment of a resource fills its series with zeros for all periods, so the sums
    // below can add by index.
    if (total.work.isEmpty()) {
        const int n = periodCount();
        total.work.fill(0, n);
        total.actualWork.fill(0, n);
        total.cost.fill(0, n);
        total.actualCost.fill(0, n);
    }
    for (int i = 0; i < hours.hours.size(); ++i) {
        const double w = factor * hours.hours.at(i);
        const double a = factor * hours.actualHours.at(i);
        double c = timeCost(assignment, w);
        double ac = timeCost(assignment, a);
        // The per-use cost goes into the first period in which the task has work.
        if (w != 0 && firstCost) {
            c += perUse;
            firstCost = false;
        }
        if (a != 0 && firstActualCost) {
            ac += perUse;
            firstActualCost = false;
        }
        const int p = hours.first + i;
        total.work[p] += w;
        total.actualWork[p] += a;
        total.cost[p] += c;
        total.actualCost[p] += ac;
        if (rowSeries) {
            own.work.append(w);
            own.actualWork.append(a);
            own.cost.append(c);
            own.actualCost.append(ac);
        }
    }
    if (rowSeries)
        m_taskSeries.insert(key, own);
}

// Fills the series of resources and tasks for the whole grid. It has to run again when tasks, the
// sheet or the periods change.
void ResourceUsage::computeValues()
{
    // Emptied before the early return, so that a plan without a sheet or periods shows no old
    // values.
    m_runningTotals.clear();
    m_resourceSeries.clear();
    m_taskSeries.clear();
    m_resourceOfRow.clear();
    if (!m_document || !m_document->resourceInfoData || periodCount() == 0)
        return;
    // Assignments name their resource; the sheet entries by trimmed name, in sheet order.
    QHash<QString, QList<const ResourceInfo *>> byName;
    for (const ResourceInfo *info : qAsConst(m_document->resourceInfoData->resourceInfoList)) {
        // Several sheet entries may share a trimmed name; they are kept in one list, and each is
        // handled on its own.
        if (info && !info->name.isEmpty())
            byName[info->name.trimmed()].append(info);
    }
    QSet<const ResourceInfo *> seen;
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (!task || task->resourceList.isEmpty())
            continue;
        // Emptied per task: a second assignment that leads to the same sheet entry is skipped, or
        // its hours would be counted twice.
        seen.clear();
        TaskHours hours;
        bool measured = false;
        for (const Resource *r : qAsConst(task->resourceList)) {
            if (!r)
                continue;
            const auto it = byName.constFind(r->name.trimmed());
            // An assignment whose name is not in the sheet has no row to add to and is left out.
            if (it == byName.cend())
                continue;
            for (const ResourceInfo *info : it.value()) {
                if (seen.contains(info))
                    continue;
                seen.insert(info);
                // The task's first assignment of that name counts, as its lookup by name finds it.
                const Resource *assignment = task->getResourceByName(info->name);
                if (!assignment)
                    continue;
                // Measured at the first match and reused for the task's other assignments, so a
                // task without a match costs no calendar work.
                if (!measured) {
                    hours = taskHours(task);
                    measured = true;
                }
                addAssignment(task, info, assignment, hours);
            }
        }
    }
}
