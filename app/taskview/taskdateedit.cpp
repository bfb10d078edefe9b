#include "taskdateedit.h"

#include "gtcolumnlayout.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

namespace {
const unsigned int kDaySecs = 86400;

// Typed times are applied as they stand, without snapping to the timescale, for the length of
// one edit only.
struct TypedTime
{
    TypedTime() { VLTaskInfo::s_isSetTime = true; }
    ~TypedTime() { VLTaskInfo::s_isSetTime = false; }
};
} // namespace

bool TaskDateEdit::apply(VLDocument *doc, const QDateTime &value, unsigned int taskId, int column)
{
    if (!doc || !doc->rowColumnData || !doc->taskCollection || column < 0 || !value.isValid())
        return false;
    const RowColumnData::ColumnData *record = doc->rowColumnData->getColumnDataByColumn(column);
    VLTaskInfo *task = doc->getTaskInfoByID(taskId);
    if (!record || !task)
        return false;
    const qint64 secs = value.toSecsSinceEpoch();
    if (secs <= 0 || secs > 0xffffffffLL)
        return false;
    const int kind = record->kind;
    if (kind == RowColumnData::ColStart)
        return applyStart(doc, task, unsigned(secs));
    if (kind == RowColumnData::ColFinish)
        return applyFinish(doc, task, unsigned(secs));
    return false;
}

bool TaskDateEdit::applyTyped(VLDocument *doc, const QDateTime &value, unsigned int taskId, bool isStart)
{
    VLTaskInfo *task = doc ? doc->getTaskInfoByID(taskId) : nullptr;
    const qint64 secs = value.isValid() ? value.toSecsSinceEpoch() : 0;
    if (!task || !doc->taskCollection || secs <= 0 || secs > 0xffffffffLL)
        return false;
    return isStart ? applyStart(doc, task, unsigned(secs)) : applyFinish(doc, task, unsigned(secs));
}

unsigned int TaskDateEdit::typedSecs(VLDocument *doc, const QDateTime &typed)
{
    if (!doc || !typed.isValid())
        return 0;
    const QDateTime value = VLTaskInfo::editTimeTransDayTime(doc, typed, true);
    const qint64 secs = value.isValid() ? value.toSecsSinceEpoch() : 0;
    // The chart takes a finish less one second, so the first second cannot be stored.
    if (secs <= 1 || secs > 0xffffffffLL)
        return 0;
    return unsigned(secs);
}

QDateTime TaskDateEdit::travelValue(unsigned int secs, bool isStart)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs) - (isStart ? 0 : 1));
}

bool TaskDateEdit::applyStart(VLDocument *doc, VLTaskInfo *task, unsigned int start)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline || !task || start == task->start)
        return false;
    const unsigned int oldStart = task->start;
    const unsigned int oldFinish = task->finish;
    const int unit = doc->getMinorUnit();
    // The range grows first, so that the new start has a position on the chart.
    const unsigned int length = task->finish > task->start ? task->finish - task->start : 0;
    if (start < timeline->rangeStart) {
        timeline->rangeStart = unsigned(timeline->updateMinDateStartSecs(start, unit));
        timeline->updateTotalWidth();
    } else if (qint64(start) + length > timeline->rangeEnd) {
        timeline->rangeEnd = unsigned(timeline->updateMaxDateFinishSecs(start + length, unit));
        timeline->updateTotalWidth();
    }
    {
        const TypedTime typed;
        task->updateMoveAfter(doc, timeline->positionFromSecs(start));
    }
    return settle(doc, task, oldStart, oldFinish);
}

bool TaskDateEdit::applyFinish(VLDocument *doc, VLTaskInfo *task, unsigned int lastSecond)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline || !task)
        return false;
    const unsigned int oldStart = task->start;
    const unsigned int oldFinish = task->finish;
    const unsigned int finish = VLTaskCollection::lessThanMaximum(task->start, lastSecond + 1);
    // A finish that is not after the start becomes a day after it.
    const unsigned int target = finish > task->start ? finish : task->start + kDaySecs;
    if (target > timeline->rangeEnd) {
        timeline->rangeEnd = unsigned(timeline->updateMaxDateFinishSecs(target, doc->getMinorUnit()));
        timeline->updateTotalWidth();
    }
    {
        const TypedTime typed;
        task->stretch(doc, timeline->positionFromSecs(target), false);
        timeline->recalculateTask(task, 0);
    }
    return settle(doc, task, oldStart, oldFinish);
}

// The chart refits; a task whose dates changed brings the rest of the plan along.
bool TaskDateEdit::settle(VLDocument *doc, VLTaskInfo *task, unsigned int oldStart, unsigned int oldFinish)
{
    VLTaskCollection *timeline = doc->taskCollection;
    timeline->firstOpenFitWidth();
    timeline->updateRageAndTaskPoint();
    const bool changed = task->start != oldStart || task->finish != oldFinish;
    if (changed)
        afterChange(doc, task);
    return changed;
}

void TaskDateEdit::afterChange(VLDocument *doc, VLTaskInfo *task)
{
    doc->isModified = true;
    doc->updateAllTaskEarlyLate();
    VLTaskInfo::updateOneTaskFirstWidth(doc, task);
    task->updateParentPercent(doc);
}
