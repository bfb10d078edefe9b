/*
 * Copies the values of one task into a snapshot, tells later whether the task still holds them,
 * and writes them back. The constructor, the two comparisons behind sameValues and restore work on
 * the same fields and must change together, or a field is lost or its change goes unseen. Bar
 * geometry is compared by its own calls, though restore writes it too. The task holds assignments
 * and links by pointer, so they are copied one by one, while Qt's strings, lists and font are
 * shared. The prefetch functions only warm the cache and change no result.
 */
#include "undotaskstate.h"

#include "vltaskinfo.h"

namespace {
// The numbers come first because && stops at the first difference; the name is compared as text
// only when both sides no longer share one string.
bool sameAssignment(const Resource &a, const Resource &b)
{
    return a.id == b.id && a.type == b.type && a.workSecs == b.workSecs && a.units == b.units && a.cost == b.cost
        && a.costUnit == b.costUnit && a.overtimeCost == b.overtimeCost && a.overtimeUnit == b.overtimeUnit
        && a.costPer == b.costPer && (a.name.isSharedWith(b.name) || a.name == b.name);
}

void prefetchLines(const void *object, size_t size)
{
    const char *p = static_cast<const char *>(object);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(p + offset);
    // The object need not start on a cache line, so steps of 64 can miss its tail. With 100 bytes
    // starting 60 into a line, the loop touches bytes 60 and 124, but the last byte is 159, one
    // line further.
    __builtin_prefetch(p + size - 1);
}

bool sameLink(const VLHyperlink &a, const VLHyperlink &b)
{
    return a.id == b.id && a.type == b.type && a.isDefault == b.isDefault && a.name == b.name
        && a.description == b.description && a.address == b.address && a.subAddress == b.subAddress
        && a.relatAddress == b.relatAddress && a.extraInfo == b.extraInfo;
}

// A member still shared with the snapshot cannot have changed: writing to it would have
// detached it. Only a member that was replaced is compared by value.
template<typename T>
bool same(const T &a, const T &b)
{
    return a.isSharedWith(b) || a == b;
}
} // namespace

UndoTaskGeometry::UndoTaskGeometry(const VLTaskInfo &task, int pos)
    : id(task.id), position(pos), beginPoint(task.beginPoint), endPoint(task.endPoint),
      countWidth(task.countWidth), firstWidth(task.firstWidth)
{
}

bool UndoTaskGeometry::sameAs(const VLTaskInfo &t) const
{
    // QPointF's == allows for tiny rounding differences, while the two widths must match exactly.
    return beginPoint == t.beginPoint && endPoint == t.endPoint && countWidth == t.countWidth
        && firstWidth == t.firstWidth;
}

bool UndoTaskGeometry::sameBesideRow(const VLTaskInfo &t) const
{
    // Only y is left out: a bar that went from (10, 40) to (10, 64) with its widths kept still
    // matches here, but not in sameAs.
    return beginPoint.x() == t.beginPoint.x() && endPoint.x() == t.endPoint.x() && countWidth == t.countWidth
        && firstWidth == t.firstWidth;
}

// A second call with the same task undoes the first, so one record can serve both directions.
// Neither id nor position is exchanged or checked: the caller must pass the task the record was
// made from.
void UndoTaskGeometry::swapWith(VLTaskInfo &t)
{
    qSwap(beginPoint, t.beginPoint);
    qSwap(endPoint, t.endPoint);
    qSwap(countWidth, t.countWidth);
    qSwap(firstWidth, t.firstWidth);
}

UndoTaskState::UndoTaskState(const VLTaskInfo &task, double rowHeight, bool withHyperlinks)
    : m_id(task.id), m_rowHeight(rowHeight), m_withHyperlinks(withHyperlinks),
      m_priority(task.priority), m_progress(task.progress), m_percent(task.percent), m_start(task.start),
      m_finish(task.finish), m_lateStart(task.lateStart), m_lateFinish(task.lateFinish),
      m_durationSecs(task.durationSecs), m_durationUnits(task.durationUnits),
      m_givenDurationSecs(task.givenDurationSecs), m_givenStart(task.givenStart), m_givenFinish(task.givenFinish),
      m_givenUnits(task.givenUnits), m_parentId(task.parentId),
      m_hideId(task.hideId), m_level(task.level), m_baseStart(task.baseStart), m_baseFinish(task.baseFinish),
      m_microSpare(task.microSpare), m_microResume(task.microResume), m_microUid(task.microUid),
      m_milestone(task.milestone), m_isToggler(task.isToggler), m_criticalPath(task.criticalPath),
      m_isFirstCost(task.isFirstCost), m_geometry(task, -1), m_cost(task.cost), m_work(task.work),
      m_remainingCost(task.remainingCost), m_microUnassignedShare(task.microUnassignedShare),
      m_earlySlack(task.earlySlack), m_lateSlack(task.lateSlack),
      m_resourceNames(task.resourceNames), m_name(task.name), m_baselineCost(task.baselineCost),
      m_notes(task.notes), m_childIds(task.childIds), m_dependIds(task.dependIds),
      m_dependOnIds(task.dependOnIds), m_font(task.font), m_microAttrs(task.microAttrs)
{
    if (!task.resourceList.isEmpty()) {
        // This is the address of the slot in the task's pointer list, not of the assignment it
        // points to.
        m_taskAssignmentsAt = quintptr(&task.resourceList.constFirst());
        m_resources.reserve(task.resourceList.size());
        for (const Resource *assignment : task.resourceList) {
            // Null entries are dropped, so the snapshot can be shorter than the task's list;
            // sameLists skips them in the same way.
            if (assignment)
                m_resources.append(*assignment);
        }
        // Taken after the last append, when the array no longer moves. It stays 0 when every entry
        // was null.
        if (!m_resources.isEmpty())
            m_resourcesAt = quintptr(m_resources.constData());
    }
    if (withHyperlinks) {
        for (const VLHyperlink *link : task.hyperlinkSheet.m_links) {
            if (link)
                m_hyperlinks.append(*link);
        }
    }
}

// Leaves out the geometry and the row height, which have their own comparisons. Doubles are
// compared exactly, since the snapshot holds unaltered copies.
bool UndoTaskState::sameScalars(const VLTaskInfo &t) const
{
    return m_id == t.id && m_priority == t.priority && m_progress == t.progress && m_percent == t.percent
        && m_start == t.start && m_finish == t.finish && m_lateStart == t.lateStart
        && m_lateFinish == t.lateFinish && m_durationSecs == t.durationSecs
        && m_durationUnits == t.durationUnits && m_givenDurationSecs == t.givenDurationSecs
        && m_givenStart == t.givenStart && m_givenFinish == t.givenFinish && m_givenUnits == t.givenUnits
        && m_parentId == t.parentId && m_hideId == t.hideId
        && m_level == t.level && m_baseStart == t.baseStart && m_baseFinish == t.baseFinish
        && m_microSpare == t.microSpare && m_microResume == t.microResume && m_microUid == t.microUid
        && m_milestone == t.milestone && m_isToggler == t.isToggler && m_criticalPath == t.criticalPath
        && m_isFirstCost == t.isFirstCost && m_cost == t.cost && m_work == t.work
        && m_remainingCost == t.remainingCost && m_microUnassignedShare == t.microUnassignedShare;
}

bool UndoTaskState::sameLists(const VLTaskInfo &t) const
{
    // The font has the same shortcut under another name: isCopyOf tells cheaply that both share
    // their data, before == compares the attributes.
    if (!same(m_earlySlack, t.earlySlack) || !same(m_lateSlack, t.lateSlack)
        || !same(m_resourceNames, t.resourceNames) || !same(m_name, t.name)
        || !same(m_baselineCost, t.baselineCost) || !same(m_notes, t.notes) || !same(m_childIds, t.childIds)
        || !same(m_dependIds, t.dependIds) || !same(m_dependOnIds, t.dependOnIds)
        || !(m_font.isCopyOf(t.font) || m_font == t.font) || !same(m_microAttrs, t.microAttrs))
        return false;
    // Counts only the non-null assignments. A task list of A, null, B against a snapshot of A, B
    // compares A at 0, skips the null, compares B at 1 and ends at 2, the snapshot's size.
    int i = 0;
    for (const Resource *assignment : t.resourceList) {
        if (!assignment)
            continue;
        if (i >= m_resources.size() || !sameAssignment(m_resources.at(i), *assignment))
            return false;
        ++i;
    }
    // Catches a task that lost assignments at its end: with A left of A, B the loop finds no
    // difference but stops at 1.
    if (i != m_resources.size())
        return false;
    // Without links in the snapshot, a change to the task's links does not count as a difference.
    if (!m_withHyperlinks)
        return true;
    i = 0;
    for (const VLHyperlink *link : t.hyperlinkSheet.m_links) {
        if (!link)
            continue;
        if (i >= m_hyperlinks.size() || !sameLink(m_hyperlinks.at(i), *link))
            return false;
        ++i;
    }
    return i == m_hyperlinks.size();
}

void UndoTaskState::dropHyperlinks()
{
    // The flag has to go along with the list: an empty list with the flag still set would make
    // restore clear the task's links.
    m_withHyperlinks = false;
    m_hyperlinks.clear();
}

bool UndoTaskState::sameValues(const VLTaskInfo &task, double rowHeight) const
{
    // Ordered by cost: one number, then the plain fields, then the lists, which may lead to other
    // memory.
    return m_rowHeight == rowHeight && sameScalars(task) && sameLists(task);
}

// The row height is not a field of the task, so the caller has to put it back from rowHeight().
void UndoTaskState::restore(VLTaskInfo &t) const
{
    t.id = m_id;
    t.priority = m_priority;
    t.progress = m_progress;
    t.percent = m_percent;
    t.start = m_start;
    t.finish = m_finish;
    t.lateStart = m_lateStart;
    t.lateFinish = m_lateFinish;
    t.durationSecs = m_durationSecs;
    t.durationUnits = m_durationUnits;
    t.givenDurationSecs = m_givenDurationSecs;
    t.givenStart = m_givenStart;
    t.givenFinish = m_givenFinish;
    t.givenUnits = m_givenUnits;
    t.parentId = m_parentId;
    t.hideId = m_hideId;
    t.level = m_level;
    t.baseStart = m_baseStart;
    t.baseFinish = m_baseFinish;
    t.microSpare = m_microSpare;
    t.microResume = m_microResume;
    t.microUid = m_microUid;
    t.milestone = m_milestone;
    t.isToggler = m_isToggler;
    t.criticalPath = m_criticalPath;
    t.isFirstCost = m_isFirstCost;
    t.beginPoint = m_geometry.beginPoint;
    t.endPoint = m_geometry.endPoint;
    t.countWidth = m_geometry.countWidth;
    t.firstWidth = m_geometry.firstWidth;
    t.cost = m_cost;
    t.work = m_work;
    t.remainingCost = m_remainingCost;
    t.microUnassignedShare = m_microUnassignedShare;
    t.earlySlack = m_earlySlack;
    t.lateSlack = m_lateSlack;
    t.resourceNames = m_resourceNames;
    t.name = m_name;
    t.baselineCost = m_baselineCost;
    t.notes = m_notes;
    t.childIds = m_childIds;
    t.dependIds = m_dependIds;
    t.dependOnIds = m_dependOnIds;
    t.font = m_font;
    t.microAttrs = m_microAttrs;
    // The old assignments must go first, or the restored ones would be added behind them. Each is
    // a new object, so the snapshot keeps its own copies and can be restored again; pointers to
    // the earlier assignments must not be relied on afterwards.
    t.clearResources();
    for (const Resource &assignment : m_resources)
        t.resourceList.append(new Resource(assignment));
    // A snapshot that took the links of a task without any empties the sheet here; one that did
    // not take them leaves the sheet as it is.
    if (m_withHyperlinks) {
        t.hyperlinkSheet.clear();
        for (const VLHyperlink &link : m_hyperlinks)
            t.hyperlinkSheet.append(new VLHyperlink(link));
    }
}

void UndoTaskState::prefetch() const
{
    // Covers the object itself, not the text and list data its members point to.
    prefetchLines(this, sizeof(*this));
}

void UndoTaskState::prefetchAssignments() const
{
    // Mostly one or two assignments; a prefetch of an address no longer in use is harmless.
    if (m_resourcesAt)
        prefetchLines(reinterpret_cast<const void *>(m_resourcesAt), 2 * sizeof(Resource));
    if (m_taskAssignmentsAt)
        __builtin_prefetch(reinterpret_cast<const void *>(m_taskAssignmentsAt));
}

void UndoTaskState::prefetchTask(const VLTaskInfo &task)
{
    prefetchLines(&task, sizeof(task));
}

void UndoTaskState::prefetchTaskAssignments(const VLTaskInfo &task)
{
    // Walking the list reads its array of pointers, which is why that array should have arrived
    // before this stage.
    for (const Resource *assignment : task.resourceList)
        prefetchLines(assignment, sizeof(Resource));
}
