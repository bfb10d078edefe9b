/*
 * Copies each task's id, dates and link lists out of a document and later compares them with a
 * fresh copy taken the same way. A null document counts as a plan without tasks.
 */
#include "schedulesnapshot.h"

#include "vldocument.h"
#include "vltaskinfo.h"

ScheduleSnapshot::ScheduleSnapshot(const VLDocument *document)
    : m_entries(take(document))
{
}

QVector<ScheduleSnapshot::Entry> ScheduleSnapshot::take(const VLDocument *document)
{
    QVector<Entry> entries;
    if (!document)
        return entries;
    entries.reserve(document->taskInfoList.size());
    for (const VLTaskInfo *task : document->taskInfoList)
        entries.append({task->id, task->start, task->finish, task->dependIds, task->dependOnIds});
    return entries;
}

bool ScheduleSnapshot::differs(const VLDocument *document) const
{
    const QVector<Entry> now = take(document);
    if (now.size() != m_entries.size())
        return true;
    // Entries are compared by position, so the same tasks in another order count as a difference.
    for (int i = 0; i < now.size(); ++i) {
        const Entry &a = now.at(i);
        const Entry &b = m_entries.at(i);
        if (a.id != b.id || a.start != b.start || a.finish != b.finish || a.successors != b.successors
            || a.predecessors != b.predecessors)
            return true;
    }
    return false;
}
