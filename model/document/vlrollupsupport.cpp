/*
 * Answers outline questions (position by id, ancestors, descendants) and converts durations, work
 * and baseline costs for the roll-up code. The walks find each task through taskById(), which
 * relies on a per-thread position map that is verified on every hit and rebuilt when it proves
 * stale. Both walks end even on an outline that loops back on itself. The conversions turn
 * missing, negative or non-numeric input into a plain default and keep second counts inside 32
 * bits before handing them on.
 */
#include "vlrollupsupport.h"

#include "dataformat.h"
#include "vldocument.h"
#include "vltaskindex.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <algorithm>
#include <QSet>

#include <cmath>

namespace {
// The id -> position map of the document last asked about. Rebuilt when the document or its
// task count changes, or when a checked entry no longer matches.
struct PositionCache
{
    const VLDocument *doc = nullptr;
    int size = -1;
    VLTaskIndex posById;

    void rebuild(const VLDocument *d)
    {
        doc = d;
        size = d->taskInfoList.size();
        posById.build(d->taskInfoList);
    }

    // The cached position when it still holds the id, else -1.
    int checked(const VLDocument *d, unsigned int id) const
    {
        // The map may be older than the list, so the position is tested against the list's present
        // size before the entry is read and its id compared.
        const int pos = posById.position(id);
        return pos >= 0 && pos < d->taskInfoList.size() && d->taskInfoList.at(pos)->id == id ? pos : -1;
    }
};

// One map for each thread, so lookups need no lock on it. The stored document pointer is only
// compared, never followed, so it may outlive its document.
thread_local PositionCache t_positions;
} // namespace

namespace VLRollupSupport {

int positionById(const VLDocument *doc, unsigned int id)
{
    if (!doc)
        return -1;
    PositionCache &cache = t_positions;
    // These tests catch another document or a changed count. A reorder keeps both: when tasks A, B
    // become B, A, the map still puts A at 0, checked() finds B there, and the scan below returns
    // 1 and renews the map.
    if (cache.doc != doc || cache.size != doc->taskInfoList.size())
        cache.rebuild(doc);
    int pos = cache.checked(doc, id);
    if (pos < 0) {
        // A miss or a moved entry: a scan decides, and a found task means the map is stale.
        pos = doc->getPosByID(id);
        if (pos >= 0)
            cache.rebuild(doc);
    }
    return pos;
}

VLTaskInfo *taskById(const VLDocument *doc, unsigned int id)
{
    const int pos = positionById(doc, id);
    return pos < 0 ? nullptr : doc->taskInfoList.at(pos);
}

QHash<unsigned int, VLTaskInfo *> taskIndex(const VLDocument *doc)
{
    QHash<unsigned int, VLTaskInfo *> index;
    if (!doc)
        return index;
    index.reserve(doc->taskInfoList.size());
    for (VLTaskInfo *task : doc->taskInfoList) {
        // Without the contains() test a later task with the same id would replace the first one,
        // and the result would differ from taskById().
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
        VLTaskInfo *parent = taskById(doc, parentId);
        // With task 5 under 7 and 7 under 5, the walk from 5 lists 7, meets 5 again and stops, so
        // the result is 7 alone.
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
    // The starting task counts as seen, so an outline that leads back to it does not list it as
    // its own descendant.
    QSet<const VLTaskInfo *> seen{task};
    // Explicit stack: deep outlines must not exhaust the call stack.
    QList<unsigned int> stack;
    // Children are pushed last to first because takeLast() takes from the end: for children 2 and
    // 3, task 2 and everything below it come out before 3.
    for (int i = task->childIds.size() - 1; i >= 0; --i)
        stack.append(task->childIds.at(i));
    while (!stack.isEmpty()) {
        VLTaskInfo *child = taskById(doc, stack.takeLast());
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
    return doc ? VLTaskInfo::dayWorkTime(const_cast<VLDocument *>(doc)) : 0;
}

int workWeekDays(const VLDocument *doc)
{
    if (!doc)
        return 7;
    const int days = int(std::count(std::begin(doc->workDays), std::end(doc->workDays), true));
    // The result is never 0, so callers can divide by it.
    return days == 0 ? 7 : days;
}

double durationValue(const VLDocument *doc, double secs, unsigned int unit)
{
    // Written as a negation so that NaN, which fails every comparison, gives 0 too.
    if (!doc || !(secs > 0))
        return 0;
    // The limit is tested before the cast, since converting a double beyond the range of unsigned
    // is undefined. Fractions are cut off: 12.9 becomes 12.
    const unsigned int whole = secs >= 4294967295.0 ? 4294967295u : unsigned(secs);
    return VLTaskInfo::getDurationValue(const_cast<VLDocument *>(doc), whole, int(unit));
}

unsigned int durationSecs(const VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit)
{
    return VLTaskInfo::getDurationSecs(const_cast<VLDocument *>(doc), start, finish, unit);
}

double toHours(const VLDocument *doc, const VLTaskInfo *task, double amount)
{
    // Without a task there is no duration unit to convert from, so the amount comes back
    // unchanged.
    if (!task)
        return amount;
    return task->transforHourWork(const_cast<VLDocument *>(doc), amount);
}

double taskDurationValue(const VLDocument *doc, const VLTaskInfo *task)
{
    return VLTaskInfo::getDurValueByTaskInfo(const_cast<VLDocument *>(doc), const_cast<VLTaskInfo *>(task));
}

unsigned int effectiveMinorUnit(const VLDocument *doc)
{
    if (!doc)
        return UnitDay;
    // Under a major unit the stored minor unit counts from the unit just after it: major 2 with
    // minor 1 gives 4. With major 0 it is already the unit itself.
    return doc->majorUnit == 0 ? doc->minorUnit : doc->majorUnit + doc->minorUnit + 1;
}

unsigned int scaledWorkSecs(unsigned int durationSecs, double units)
{
    // The product is formed in double, where it cannot wrap at 32 bits: 28800 seconds at 0.5 units
    // give 14400. A negative or NaN product gives 0.
    const double secs = double(durationSecs) * units;
    if (!(secs > 0))
        return 0;
    return secs >= 4294967295.0 ? 4294967295u : unsigned(secs);
}

void appendUniqueName(QString &text, const QString &name)
{
    // An empty name is never appended to a filled text, because every text contains the empty
    // string.
    if (text.isEmpty())
        text = name;
    else if (!text.contains(name))
        text += QLatin1String("; ") + name;
}

double baselineValue(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString baselineText(double value)
{
    // Six digits round larger sums: 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

QString numberText(double value, int decimals)
{
    return DataFormat::formatNumber(value, 3, decimals, 1);
}

} // namespace VLRollupSupport
