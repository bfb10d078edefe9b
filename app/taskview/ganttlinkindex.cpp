/*
 * Finds the dependency links that reach into a range of list positions without testing them all.
 * rebuild sorts the links by first position and lays a tree over their last positions;
 * linksMeeting walks that tree and then scans the links held aside. After an edit, update or
 * updateAfterMoves marks entries as dropped and keeps fresh copies aside instead of sorting again.
 * When either returns false, the caller must rebuild before the next query. The document is only
 * pointed to and must outlive its use here.
 */
#include "ganttlinkindex.h"

#include "vldocument.h"
#include "vlrowindex.h"
#include "vltaskinfo.h"

#include <algorithm>
#include <climits>

namespace {
// Changes gathered before a rebuild is cheaper than the detours they cost a paint.
int changeLimit(int links)
{
    // With 10,000 links the limit is 1,250 changes; up to 2,048 links it stays at 256.
    return qMax(256, links / 8);
}
} // namespace

void GanttLinkIndex::clear()
{
    m_doc = nullptr;
    m_taskCount = -1;
    m_links.clear();
    m_dropped.clear();
    m_droppedCount = 0;
    m_maxLast.clear();
    // rebuild doubles this value until it covers the links, so it has to start at 1, not 0.
    m_leafBase = 1;
    m_byPosition = false;
    m_firstOfPre.clear();
    m_samePre.clear();
    m_firstOfSuc.clear();
    m_sameSuc.clear();
    m_renewed.clear();
    m_renewedCount = 0;
}

// Compares only the document pointer and the task count. An edit that keeps the count is not
// noticed here and has to be reported through update or updateAfterMoves.
bool GanttLinkIndex::isBuiltFor(const VLDocument *doc) const
{
    return doc && doc == m_doc && doc->taskInfoList.size() == m_taskCount;
}

int GanttLinkIndex::posOf(unsigned int id) const
{
    return m_doc->rowIndex().posOfId(id);
}

int GanttLinkIndex::preOf(const Held &held) const
{
    return m_byPosition ? held.prePos : posOf(held.preId);
}

int GanttLinkIndex::sucOf(const Held &held) const
{
    return m_byPosition ? held.sucPos : posOf(held.sucId);
}

// The upper end of the link's span, or -1 when either task has no position, as after its removal.
int GanttLinkIndex::firstPosOf(int entry) const
{
    const int pre = preOf(m_links.at(entry));
    const int suc = sucOf(m_links.at(entry));
    return pre < 0 || suc < 0 ? -1 : qMin(pre, suc);
}

int GanttLinkIndex::lastPosOf(int entry) const
{
    const int pre = preOf(m_links.at(entry));
    const int suc = sucOf(m_links.at(entry));
    return pre < 0 || suc < 0 ? -1 : qMax(pre, suc);
}

void GanttLinkIndex::rebuild(const VLDocument *doc)
{
    clear();
    m_doc = doc;
    if (!doc)
        return;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    m_taskCount = tasks.size();
    // The first task with an id wins, as the document's own lookup by id does.
    const VLRowIndex &rows = doc->rowIndex();
    struct Found
    {
        Held held;
        int first;
        int last;
    };
    QVector<Found> found;
    // Links are found in predecessor order; counting them by first position sorts them in
    // one more pass and keeps that order among equal firsts.
    QVector<int> bucket(m_taskCount + 1, 0);
    for (int pos = 0; pos < tasks.size(); ++pos) {
        const VLTaskInfo *task = tasks.at(pos);
        const QList<unsigned int> &successors = task->dependIds;
        // An earlier task has the same id, so looking this one up by id would give the wrong row.
        // From here on the positions seen now are used for all links.
        if (!successors.isEmpty() && rows.posOfId(task->id) != pos)
            m_byPosition = true;
        for (int slot = 0; slot < successors.size(); ++slot) {
            const int sucPos = rows.posOfId(successors.at(slot));
            const Held held{task->id, successors.at(slot), slot, pos, sucPos};
            if (sucPos < 0) {
                // No task has the id yet: held aside, found when one does.
                m_renewed[held.preId].append(held);
                ++m_renewedCount;
                continue;
            }
            found.append({held, qMin(pos, sucPos), qMax(pos, sucPos)});
            // Counted one place further on, so that the running sums give each group's start. For
            // first positions 0, 2, 0 among three tasks the sums are 0, 2, 2, 3: the links
            // starting at 0 go from place 0, the one starting at 2 to place 2.
            ++bucket[found.last().first + 1];
        }
    }
    // In this mode a link without a successor row keeps sucPos -1 and could never be found later,
    // since any change leads to a rebuild; holding it would serve nothing.
    if (m_byPosition) {
        m_renewed.clear();
        m_renewedCount = 0;
    }
    for (int pos = 0; pos < m_taskCount; ++pos)
        bucket[pos + 1] += bucket.at(pos);
    QVector<int> lasts(found.size());
    m_links.resize(found.size());
    for (const Found &link : qAsConst(found)) {
        const int at = bucket[link.first]++;
        m_links[at] = link.held;
        lasts[at] = link.last;
    }
    m_dropped.fill(false, m_links.size());
    m_samePre.fill(-1, m_links.size());
    m_sameSuc.fill(-1, m_links.size());
    // Going backwards makes each chain run in rising order. The heads are stored plus one because
    // a new hash value is 0. For entries 2 and 5 of one id, 5 gets next -1 and head 6, then 2 gets
    // next 5 and head 3; a walk reads 2, 5, -1.
    for (int i = m_links.size() - 1; i >= 0; --i) {
        int &byPre = m_firstOfPre[m_links.at(i).preId];
        m_samePre[i] = byPre - 1;
        byPre = i + 1;
        int &bySuc = m_firstOfSuc[m_links.at(i).sucId];
        m_sameSuc[i] = bySuc - 1;
        bySuc = i + 1;
    }
    // The leaves are a power of two: five links give eight leaves in an array of 16, the three
    // spare ones holding -1.
    while (m_leafBase < m_links.size())
        m_leafBase *= 2;
    m_maxLast.fill(-1, 2 * m_leafBase);
    for (int i = 0; i < m_links.size(); ++i)
        m_maxLast[m_leafBase + i] = i;
    // Children stand at 2 * node and 2 * node + 1, so counting down fills them before their
    // parent. A node keeps the entry, not its position, so that its reach can be looked up again
    // after rows shift.
    for (int node = m_leafBase - 1; node >= 1; --node) {
        const int a = m_maxLast.at(2 * node);
        const int b = m_maxLast.at(2 * node + 1);
        m_maxLast[node] = a < 0 ? b : b < 0 ? a : lasts.at(b) > lasts.at(a) ? b : a;
    }
}

// Replaces the links leading from the touched tasks in two passes: first all their old entries are
// dropped, then their successor lists are read again. The sorted part itself is not changed. A
// false from the first test leaves the index as it was; one from the last line comes after the
// changes are made.
bool GanttLinkIndex::update(const VLDocument *doc, const QList<unsigned int> &touchedIds)
{
    if (!doc || doc != m_doc || m_byPosition || touchedIds.size() > qMax(64, m_taskCount / 8))
        return false;
    QList<unsigned int> touched = touchedIds;
    std::sort(touched.begin(), touched.end());
    // A repeated id would add its links to m_renewedCount twice, while the hash keeps them once.
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    const VLRowIndex &rows = doc->rowIndex();
    for (unsigned int id : qAsConst(touched)) {
        for (int entry = m_firstOfPre.value(id) - 1; entry >= 0; entry = m_samePre.at(entry)) {
            if (!m_dropped.at(entry)) {
                m_dropped[entry] = true;
                ++m_droppedCount;
            }
        }
        // Links read again by an earlier update are replaced too, or the task would show both its
        // old and its new ones.
        const auto renewed = m_renewed.find(id);
        if (renewed != m_renewed.end()) {
            m_renewedCount -= renewed.value().size();
            m_renewed.erase(renewed);
        }
    }
    for (unsigned int id : qAsConst(touched)) {
        const int pos = rows.posOfId(id);
        // A removed task counts as a change too: the spans ending on it are walked past.
        if (pos < 0) {
            ++m_droppedCount;
            continue;
        }
        const VLTaskInfo *task = doc->taskInfoList.at(pos);
        QVector<Held> links;
        for (int slot = 0; slot < task->dependIds.size(); ++slot)
            links.append({id, task->dependIds.at(slot), slot});
        if (!links.isEmpty()) {
            m_renewedCount += links.size();
            m_renewed.insert(id, links);
        }
    }
    m_taskCount = doc->taskInfoList.size();
    return m_droppedCount + m_renewedCount <= changeLimit(m_links.size());
}

// An entry whose end moved leaves the ordered part: it is kept with the links read again,
// whose positions are looked up on every query.
void GanttLinkIndex::setAside(int entry)
{
    // A link with both ends in the moved span is reached through both chains; it must be held
    // aside only once or a query would return it twice.
    if (m_dropped.at(entry))
        return;
    m_dropped[entry] = true;
    ++m_droppedCount;
    m_renewed[m_links.at(entry).preId].append(m_links.at(entry));
    ++m_renewedCount;
}

// Finds the span of rows the moves can have reached, sets aside every link with an end in it and
// leaves the rest to update. An empty list, an unknown id or too wide a span returns false.
bool GanttLinkIndex::updateAfterMoves(const VLDocument *doc, const QList<unsigned int> &movedIds,
                                      const QList<unsigned int> &changedIds)
{
    if (!doc || doc != m_doc || m_byPosition || movedIds.isEmpty() || movedIds.size() > qMax(64, m_taskCount / 8))
        return false;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const VLRowIndex &rows = doc->rowIndex();
    // The span of the moves: from the first moved task to the last task under the last one.
    int first = tasks.size();
    int last = -1;
    for (unsigned int id : movedIds) {
        const int pos = rows.posOfId(id);
        if (pos < 0)
            return false;
        first = qMin(first, pos);
        int end = pos;
        // The tasks under a row are those following it with a deeper level: for levels 1, 2, 3, 1
        // a move of the first row reaches to the third.
        while (end + 1 < tasks.size() && tasks.at(end + 1)->level > tasks.at(pos)->level)
            ++end;
        last = qMax(last, end);
    }
    if (last - first + 1 > qMax(64, m_taskCount / 8))
        return false;
    // Once this is done, each entry starting inside the span is marked dropped. Their first
    // positions may be out of order among themselves, but the entries still in use lie wholly
    // before or after them, which the binary search relies on.
    for (int pos = first; pos <= last; ++pos) {
        const unsigned int id = tasks.at(pos)->id;
        for (int entry = m_firstOfPre.value(id) - 1; entry >= 0; entry = m_samePre.at(entry))
            setAside(entry);
        for (int entry = m_firstOfSuc.value(id) - 1; entry >= 0; entry = m_sameSuc.at(entry))
            setAside(entry);
    }
    // Links just set aside from a changed task are erased again by update and read from its
    // present list.
    return update(doc, changedIds);
}

// Counts the links whose two tasks both have a position now; the range 0 to INT_MAX lets every
// such link meet.
int GanttLinkIndex::linkCount() const
{
    int count = 0;
    for (int i = 0; i < m_links.size(); ++i) {
        Link link;
        count += !m_dropped.at(i) && meets(m_links.at(i), 0, INT_MAX, &link) ? 1 : 0;
    }
    for (const QVector<Held> &links : m_renewed) {
        for (const Held &held : links) {
            Link link;
            count += meets(held, 0, INT_MAX, &link) ? 1 : 0;
        }
    }
    return count;
}

bool GanttLinkIndex::meets(const Held &held, int first, int last, Link *link) const
{
    const int pre = preOf(held);
    const int suc = sucOf(held);
    // The span has to overlap first..last, not end in it: a link from 2 to 9 meets rows 4 to 6.
    // link is written only when the result is true.
    if (pre < 0 || suc < 0 || qMax(pre, suc) < first || qMin(pre, suc) > last)
        return false;
    *link = {pre, suc, held.slot};
    return true;
}

// How many entries, in their order, start at or before last. Entries whose task was removed
// have no position and are stepped over; the others keep their order.
int GanttLinkIndex::entriesStartingUpTo(int last) const
{
    int lo = 0;
    int hi = m_links.size();
    while (lo < hi) {
        // The probe moves on from mid to the next entry with a position. For first positions 0,
        // none, none, 7 and last 3, the probe from 2 finds 7 and hi becomes 2; from 1 it finds
        // nothing and hi becomes 1; entry 0 then sets lo to 1, the answer.
        const int mid = lo + (hi - lo) / 2;
        int probe = mid;
        int at = -1;
        while (probe < hi && (at = firstPosOf(probe)) < 0)
            ++probe;
        if (probe == hi)
            hi = mid;
        else if (at <= last)
            lo = probe + 1;
        else
            hi = mid;
    }
    return lo;
}

// Walks the tree from node, which covers the entries lo to hi - 1, and appends the links that meet
// the range. Subtrees from end onwards start too late, and those whose furthest span stops before
// first are skipped whole.
void GanttLinkIndex::collect(int node, int lo, int hi, int end, int first, int last, QVector<Link> &out) const
{
    if (lo >= end)
        return;
    const int furthest = m_maxLast.at(node);
    if (furthest < 0)
        return;
    // A node whose furthest span lost a task cannot say how far its spans reach: look inside.
    const int reach = lastPosOf(furthest);
    if (reach >= 0 && reach < first)
        return;
    if (node >= m_leafBase) {
        Link link;
        // Dropped entries stay in the tree and still count for a node's reach; they are left out
        // only here at the leaf.
        if (!m_dropped.at(lo) && meets(m_links.at(lo), first, last, &link))
            out.append(link);
        return;
    }
    const int mid = (lo + hi) / 2;
    collect(2 * node, lo, mid, end, first, last, out);
    collect(2 * node + 1, mid, hi, end, first, last, out);
}

void GanttLinkIndex::linksMeeting(int first, int last, QVector<Link> &out) const
{
    out.clear();
    if (!m_doc || last < first)
        return;
    if (!m_links.isEmpty())
        collect(1, 0, m_leafBase, entriesStartingUpTo(last), first, last, out);
    // The links held aside have no order to search by, so each one is tested; the limit in update
    // keeps their number small.
    for (const QVector<Held> &links : m_renewed) {
        for (const Held &held : links) {
            Link link;
            if (meets(held, first, last, &link))
                out.append(link);
        }
    }
    // Needed because the tree yields links by first position and the hash in no fixed order. The
    // slot decides between links of one predecessor.
    std::sort(out.begin(), out.end(), [](const Link &a, const Link &b) {
        return a.prePos != b.prePos ? a.prePos < b.prePos : a.slot < b.slot;
    });
}

bool GanttLinkIndex::holdsOrder() const
{
    int previous = -1;
    for (int i = 0; i < m_links.size(); ++i) {
        const int first = firstPosOf(i);
        // Dropped entries and those with a removed task are passed over, as a query does not
        // return them.
        if (m_dropped.at(i) || first < 0)
            continue;
        if (first < previous)
            return false;
        previous = first;
        const int last = lastPosOf(i);
        // Climbs from the leaf's parent to the root. A node whose named entry has lost a task
        // gives -1 and passes, since collect looks inside such a node anyway.
        for (int node = (m_leafBase + i) / 2; node >= 1; node /= 2) {
            const int reach = lastPosOf(m_maxLast.at(node));
            if (reach >= 0 && reach < last)
                return false;
        }
    }
    return true;
}

// Compares the successor's id at the link's slot with the task now at sucPos, so a link kept from
// an earlier query can be tested before use. A missing row or a slot past the end of the list
// gives false.
bool GanttLinkIndex::isCurrent(const VLDocument *doc, const Link &link)
{
    const VLTaskInfo *pre = doc ? doc->getTaskInfoAt(link.prePos) : nullptr;
    const VLTaskInfo *suc = doc ? doc->getTaskInfoAt(link.sucPos) : nullptr;
    return pre && suc && link.slot >= 0 && link.slot < pre->dependIds.size()
        && pre->dependIds.at(link.slot) == suc->id;
}
