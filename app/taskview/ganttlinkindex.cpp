#include "ganttlinkindex.h"

#include "vldocument.h"
#include "vltaskindex.h"
#include "vltaskinfo.h"

#include <algorithm>

namespace {
int spanFirst(const GanttLinkIndex::Link &link)
{
    return qMin(link.prePos, link.sucPos);
}

int spanLast(const GanttLinkIndex::Link &link)
{
    return qMax(link.prePos, link.sucPos);
}
} // namespace

void GanttLinkIndex::clear()
{
    m_doc = nullptr;
    m_taskCount = -1;
    m_links.clear();
    m_firsts.clear();
    m_maxLast.clear();
    m_leafBase = 1;
}

bool GanttLinkIndex::isBuiltFor(const VLDocument *doc) const
{
    return doc && doc == m_doc && doc->taskInfoList.size() == m_taskCount;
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
    const VLTaskIndex posById(tasks);
    QVector<Link> found;
    // Links are found in predecessor order; counting them by first position sorts them in
    // one more pass and keeps that order among equal firsts.
    QVector<int> bucket(m_taskCount + 1, 0);
    for (int pos = 0; pos < tasks.size(); ++pos) {
        const QList<unsigned int> &successors = tasks.at(pos)->dependIds;
        for (int slot = 0; slot < successors.size(); ++slot) {
            const int sucPos = posById.position(successors.at(slot));
            if (sucPos < 0)
                continue;
            found.append({pos, sucPos, slot});
            ++bucket[spanFirst(found.last()) + 1];
        }
    }
    for (int pos = 0; pos < m_taskCount; ++pos)
        bucket[pos + 1] += bucket.at(pos);
    m_links.resize(found.size());
    for (const Link &link : qAsConst(found))
        m_links[bucket[spanFirst(link)]++] = link;
    m_firsts.reserve(m_links.size());
    for (const Link &link : qAsConst(m_links))
        m_firsts.append(spanFirst(link));
    while (m_leafBase < m_links.size())
        m_leafBase *= 2;
    m_maxLast.fill(-1, 2 * m_leafBase);
    for (int i = 0; i < m_links.size(); ++i)
        m_maxLast[m_leafBase + i] = spanLast(m_links.at(i));
    for (int node = m_leafBase - 1; node >= 1; --node)
        m_maxLast[node] = qMax(m_maxLast.at(2 * node), m_maxLast.at(2 * node + 1));
}

void GanttLinkIndex::collect(int node, int lo, int hi, int end, int first, QVector<Link> &out) const
{
    if (lo >= end || m_maxLast.at(node) < first)
        return;
    if (node >= m_leafBase) {
        out.append(m_links.at(lo));
        return;
    }
    const int mid = (lo + hi) / 2;
    collect(2 * node, lo, mid, end, first, out);
    collect(2 * node + 1, mid, hi, end, first, out);
}

void GanttLinkIndex::linksMeeting(int first, int last, QVector<Link> &out) const
{
    out.clear();
    if (m_links.isEmpty() || last < first)
        return;
    // Spans that start at or before last; of those, the ones that end at or after first.
    const int end = int(std::upper_bound(m_firsts.cbegin(), m_firsts.cend(), last) - m_firsts.cbegin());
    collect(1, 0, m_leafBase, end, first, out);
    std::sort(out.begin(), out.end(), [](const Link &a, const Link &b) {
        return a.prePos != b.prePos ? a.prePos < b.prePos : a.slot < b.slot;
    });
}

bool GanttLinkIndex::isCurrent(const VLDocument *doc, const Link &link)
{
    const VLTaskInfo *pre = doc ? doc->getTaskInfoAt(link.prePos) : nullptr;
    const VLTaskInfo *suc = doc ? doc->getTaskInfoAt(link.sucPos) : nullptr;
    return pre && suc && link.slot >= 0 && link.slot < pre->dependIds.size()
        && pre->dependIds.at(link.slot) == suc->id;
}
