#include "vlrollupsupport.h"

#include "dataformat.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <algorithm>
#include <QSet>

#include <cmath>

namespace VLRollupSupport {

QHash<unsigned int, VLTaskInfo *> taskIndex(const VLDocument *doc)
{
    QHash<unsigned int, VLTaskInfo *> index;
    if (!doc)
        return index;
    index.reserve(doc->taskInfoList.size());
    for (VLTaskInfo *task : doc->taskInfoList) {
        if (task && !index.contains(task->id))
            index.insert(task->id, task);
    }
    return index;
}

QList<VLTaskInfo *> ancestors(const VLDocument *doc, const VLTaskInfo *task)
{
    QList<VLTaskInfo *> result;
    if (!doc || !task)
        return result;
    const int maxSteps = doc->taskInfoList.size();
    unsigned int parentId = task->parentId;
    while (parentId != 0 && result.size() < maxSteps) {
        VLTaskInfo *parent = doc->getTaskInfoByID(parentId);
        if (!parent || parent == task || result.contains(parent))
            break;
        result.append(parent);
        parentId = parent->parentId;
    }
    return result;
}

QList<VLTaskInfo *> descendants(const VLDocument *doc, const VLTaskInfo *task)
{
    QList<VLTaskInfo *> result;
    if (!doc || !task || task->childIds.isEmpty())
        return result;
    const QHash<unsigned int, VLTaskInfo *> index = taskIndex(doc);
    QSet<const VLTaskInfo *> seen{task};
    // Explicit stack: deep outlines must not exhaust the call stack.
    QList<unsigned int> stack;
    for (int i = task->childIds.size() - 1; i >= 0; --i)
        stack.append(task->childIds.at(i));
    while (!stack.isEmpty()) {
        VLTaskInfo *child = index.value(stack.takeLast(), nullptr);
        if (!child || seen.contains(child))
            continue;
        seen.insert(child);
        result.append(child);
        for (int i = child->childIds.size() - 1; i >= 0; --i)
            stack.append(child->childIds.at(i));
    }
    return result;
}

double hoursPerDay(const VLDocument *doc)
{
    if (!doc)
        return 0;
    int hours = 0;
    for (const VLDayTime *period : doc->dayTimeList) {
        if (period)
            hours += int(period->finishSecs / 3600) - int(period->startSecs / 3600);
    }
    return hours;
}

int workWeekDays(const VLDocument *doc)
{
    if (!doc)
        return 7;
    int days = 0;
    for (bool working : doc->workDays)
        days += working ? 1 : 0;
    return days == 0 ? 7 : days;
}

double durationValue(const VLDocument *doc, double secs, unsigned int unit)
{
    if (!doc)
        return 0;
    switch (unit) {
    case UnitYear: return secs / 31536000.0;
    case UnitQuarter: return secs / 7776000.0;
    case UnitMonth: return secs / 2592000.0;
    case UnitWeek: return secs / (workWeekDays(doc) * 86400.0);
    case UnitDay: return secs / 86400.0;
    case UnitHour: return secs / 3600.0;
    case UnitMinute: return secs / 60.0;
    default: return 0;
    }
}

namespace {
// Working days between two day-scale dates: each working date counts by its covered share.
double workingDays(const VLDocument *doc, unsigned int start, unsigned int finish)
{
    const bool anyWorkday = std::any_of(std::begin(doc->workDays), std::end(doc->workDays),
                                        [](bool w) { return w; });
    double days = 0;
    QDateTime day = QDateTime::fromSecsSinceEpoch(start);
    day.setTime(QTime(0, 0));
    while (unsigned(day.toSecsSinceEpoch()) < finish) {
        const QDateTime next = day.addDays(1);
        const qint64 from = qMax<qint64>(day.toSecsSinceEpoch(), start);
        const qint64 to = qMin<qint64>(next.toSecsSinceEpoch(), finish);
        const qint64 length = next.toSecsSinceEpoch() - day.toSecsSinceEpoch();
        if (!anyWorkday || doc->workDays[day.date().dayOfWeek() - 1])
            days += double(to - from) / double(length);
        day = next;
    }
    return days;
}
} // namespace

unsigned int durationSecs(const VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit)
{
    if (!doc || start >= finish)
        return 0;
    const double days = workingDays(doc, start, finish);
    switch (unit) {
    case UnitWeek:
    case UnitDay: return unsigned(days * 86400);
    case UnitHour:
    case UnitMinute: return unsigned(std::lround(hoursPerDay(doc) * days * 3600));
    default: return finish - start;
    }
}

double toHours(const VLDocument *doc, const VLTaskInfo *task, double amount)
{
    if (!doc || !task || amount == 0)
        return amount;
    const double w = hoursPerDay(doc);
    switch (task->durationUnits) {
    case UnitYear: return amount * 264 * w;
    case UnitQuarter: return amount * 66 * w;
    case UnitMonth: return amount * 22 * w;
    case UnitWeek: return amount * workWeekDays(doc) * w;
    case UnitDay: return amount * w;
    case UnitHour: return amount;
    case UnitMinute: return amount / 60;
    default: return 0;
    }
}

double taskDurationValue(const VLDocument *doc, const VLTaskInfo *task)
{
    if (!doc || !task)
        return 0;
    const unsigned int secs = durationSecs(doc, task->start, task->finish, task->durationUnits);
    return secs == 1 ? 0 : durationValue(doc, secs, task->durationUnits);
}

unsigned int scaledWorkSecs(unsigned int durationSecs, double units)
{
    const double secs = double(durationSecs) * units;
    if (!(secs > 0))
        return 0;
    return secs >= 4294967295.0 ? 4294967295u : unsigned(secs);
}

QString numberText(double value, int decimals)
{
    return DataFormat::formatNumber(value, 3, decimals, 1);
}

} // namespace VLRollupSupport
