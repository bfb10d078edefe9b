/*
 * Fills a document with a synthetic, fully scheduled plan. build() creates a heading and up to
 * nineteen leaves at a time and links the leaves; then schedule() dates the leaves and rollUp()
 * derives the headings from them, so the two passes must run in that order. Tasks refer to each
 * other by id, and both passes turn ids back into pointers through a hash. A finish is exclusive:
 * it is midnight after the last working day, so a successor may start on that very date.
 */
#include "plangenerator.h"

#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <climits>

namespace {
constexpr int kGroupSize = 20;
constexpr int kLanePhases = 10;
constexpr int kResourceCount = 5;
constexpr double kHourlyRate = 40.0;
constexpr unsigned int kDaySecs = 86400;

class Calendar
{
public:
    explicit Calendar(const VLDocument &doc)
    {
        std::copy(std::begin(doc.workDays), std::end(doc.workDays), std::begin(m_workDays));
        // A week without any working day would keep onOrAfter() looping forever, so it counts as
        // seven working days instead.
        if (std::none_of(std::begin(m_workDays), std::end(m_workDays), [](bool b) { return b; }))
            std::fill(std::begin(m_workDays), std::end(m_workDays), true);
    }
    // Qt numbers the days from Monday = 1 to Sunday = 7, so index 0 is Monday.
    bool isWorkDay(const QDate &date) const { return m_workDays[date.dayOfWeek() - 1]; }
    QDate onOrAfter(QDate date) const
    {
        while (!isWorkDay(date))
            date = date.addDays(1);
        return date;
    }
    // The last working day of a span of days working days starting on the working day first.
    QDate lastDay(QDate first, int days) const
    {
        // The first day already counts as one, hence days - 1 steps. With a Monday to Friday week,
        // three days from a Friday give Friday, Monday, Tuesday.
        for (int left = days - 1; left > 0; --left)
            first = onOrAfter(first.addDays(1));
        return first;
    }
    // Counts from inclusive to until exclusive, which matches the exclusive finish of a task; an
    // empty or reversed span gives 0.
    int workDaysBetween(QDate from, const QDate &until) const
    {
        int count = 0;
        for (; from < until; from = from.addDays(1))
            count += isWorkDay(from) ? 1 : 0;
        return count;
    }

private:
    bool m_workDays[7];
};

// Clamped, never wrapped: a date past the range must not come back as one in 1970.
unsigned int midnight(const QDate &date)
{
    return unsigned(qBound<qint64>(0, QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(), 0xffffffffLL));
}

// Uses local time just as midnight() does; reading the value as UTC could shift the date by a day.
QDate dateOf(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).date();
}

VLTaskInfo *newTask(VLDocument &doc, const QString &name, int level, unsigned int parentId)
{
    auto *task = new VLTaskInfo;
    // Ids follow the list position, starting at 1, so the id has to be taken before the append.
    task->id = unsigned(doc.taskInfoList.size() + 1);
    task->name = name;
    task->level = level;
    task->parentId = parentId;
    task->durationUnits = UnitDay;
    task->initFont();
    task->initMicroAttr(true, doc.currentSecs());
    doc.taskInfoList.append(task);
    // Each task gets its own row height, so the two lists must grow together.
    doc.rowColumnData->rowHeightList.append(RowColumnData::kDefaultRowHeight);
    return task;
}

void addResources(VLDocument &doc)
{
    for (int i = 1; i <= kResourceCount; ++i) {
        auto *info = new ResourceInfo;
        info->id = i;
        info->name = QStringLiteral("Res %1").arg(i);
        info->cost = kHourlyRate;
        doc.resourceInfoData->resourceInfoList.append(info);
    }
}

void assign(VLTaskInfo *task, int index, int days)
{
    auto *assignment = new Resource;
    assignment->id = index % kResourceCount + 1;
    assignment->name = QStringLiteral("Res %1").arg(assignment->id);
    assignment->cost = kHourlyRate;
    assignment->workSecs = unsigned(days) * kDaySecs;
    task->resourceList.append(assignment);
    task->resourceNames = assignment->name;
    task->work = days;
    // Eight paid hours a day: three days cost 3 * 8 * 40 = 960, while workSecs above counts full
    // 24-hour days.
    task->cost = days * 8 * kHourlyRate;
}

void addLink(VLTaskInfo *from, VLTaskInfo *to)
{
    // Both ends record the link; schedule() reads only dependOnIds.
    from->dependIds.append(to->id);
    to->dependOnIds.append(from->id);
}

// Leaves of one group: a chain, every fourth leaf also linked two on.
void linkGroup(const QList<VLTaskInfo *> &leaves)
{
    // Nineteen leaves get 18 chain links and 5 extra ones, from k = 0, 4, 8, 12 and 16. With the
    // link from the previous phase that makes 24 for 20 tasks, or 1.2 each.
    for (int k = 0; k + 1 < leaves.size(); ++k) {
        addLink(leaves.at(k), leaves.at(k + 1));
        if (k % 4 == 0 && k + 2 < leaves.size())
            addLink(leaves.at(k), leaves.at(k + 2));
    }
}

// Earliest start after all predecessors; the tasks come in list order, predecessors first.
void schedule(VLDocument &doc, const Calendar &calendar, const QDate &projectStart)
{
    QHash<unsigned int, VLTaskInfo *> byId;
    byId.reserve(doc.taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList))
        byId.insert(task->id, task);
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (task->isParent())
            continue;
        QDate first = projectStart;
        // Without predecessors the project start stands. A predecessor ending on a Friday has its
        // finish on Saturday, which onOrAfter() then moves to the next working day.
        for (unsigned int pred : qAsConst(task->dependOnIds))
            first = std::max(first, dateOf(byId.value(pred)->finish));
        first = calendar.onOrAfter(first);
        const int days = int(task->durationSecs / kDaySecs);
        task->start = midnight(first);
        task->finish = midnight(calendar.lastDay(first, days).addDays(1));
    }
}

void rollUp(VLDocument &doc, const Calendar &calendar)
{
    QHash<unsigned int, VLTaskInfo *> byId;
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList))
        byId.insert(task->id, task);
    for (VLTaskInfo *summary : qAsConst(doc.taskInfoList)) {
        if (!summary->isParent())
            continue;
        // Starting from the extremes lets the first child replace both values.
        unsigned int start = UINT_MAX;
        unsigned int finish = 0;
        double work = 0;
        double cost = 0;
        for (unsigned int childId : qAsConst(summary->childIds)) {
            const VLTaskInfo *child = byId.value(childId);
            start = std::min(start, child->start);
            finish = std::max(finish, child->finish);
            work += child->work * 8;
            cost += child->cost;
        }
        summary->start = start;
        summary->finish = finish;
        // The duration counts working days, not elapsed time: with a Monday to Friday week, Friday
        // to an exclusive Wednesday is three days, not five.
        summary->durationSecs = unsigned(calendar.workDaysBetween(dateOf(start), dateOf(finish))) * kDaySecs;
        summary->work = work;
        summary->cost = cost;
    }
}
} // namespace

void PlanGenerator::build(VLDocument &doc, int taskCount)
{
    const Calendar calendar(doc);
    const QDate projectStart = calendar.onOrAfter(QDate(2024, 1, 1));
    addResources(doc);
    doc.taskInfoList.reserve(doc.taskInfoList.size() + taskCount);
    VLTaskInfo *previousLast = nullptr;
    for (int made = 0, phase = 0; made < taskCount; ++phase) {
        VLTaskInfo *summary = newTask(doc, QStringLiteral("Phase %1").arg(made / kGroupSize + 1), 1, 0);
        ++made;
        QList<VLTaskInfo *> leaves;
        for (int k = 1; k < kGroupSize && made < taskCount; ++k, ++made) {
            VLTaskInfo *leaf = newTask(doc, QStringLiteral("Task %1").arg(made + 1), 2, summary->id);
            // Durations cycle through 1 to 5 days. assign() takes the same remainder of made, so
            // Res 3 gets just the three-day tasks.
            const int days = 1 + made % 5;
            leaf->durationSecs = unsigned(days) * kDaySecs;
            assign(leaf, made, days);
            summary->childIds.append(leaf->id);
            leaves.append(leaf);
        }
        if (leaves.isEmpty()) {
            // A lone heading at the end stays a plain one-day task.
            summary->durationSecs = kDaySecs;
            continue;
        }
        // Phases run in lanes of ten chained phases, as parallel work streams do, so that even
        // 100,000 tasks end within a few years of the project start.
        if (previousLast && phase % kLanePhases != 0)
            addLink(previousLast, leaves.first());
        // Links always run from an earlier task to a later one, which is what lets schedule()
        // finish in a single pass.
        linkGroup(leaves);
        previousLast = leaves.last();
    }
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        std::sort(task->dependIds.begin(), task->dependIds.end());
        std::sort(task->dependOnIds.begin(), task->dependOnIds.end());
    }
    schedule(doc, calendar, projectStart);
    rollUp(doc, calendar);
    // What a plan saved by the program carries besides: bars, late dates, slack, critical flags.
    if (doc.taskCollection)
        doc.taskCollection->updateRageAndTaskPoint();
    doc.updateAllTaskFirstWidth();
    doc.updateAllTaskEarlyLate();
    doc.isModified = true;
}
