#ifndef GANTTLINKINDEX_H
#define GANTTLINKINDEX_H

#include <QHash>
#include <QList>
#include <QVector>

class VLDocument;

// The document's finish-to-start links as spans of list positions, so that a paint asks
// only for the links that reach into the visible rows: one end among them, or passing
// across them from above to below. Row order follows list order, so a span of positions
// meets the visible positions exactly when its connector can cross the visible rows.
//
// A link is held by the ids of its two tasks; positions are read from the document's row
// index when asked. Rows added or taken out elsewhere keep the order of the others, so the
// order of the spans and the tree over their ends stay right without touching any link.
// An edit that kept that order only renews the links its touched tasks lead from.
class GanttLinkIndex
{
public:
    struct Link
    {
        int prePos = -1;
        int sucPos = -1;
        // Where the successor stands in the predecessor's successor list.
        int slot = -1;
    };

    void rebuild(const VLDocument *doc);
    void clear();
    // Built for this document with as many tasks as it has now.
    bool isBuiltFor(const VLDocument *doc) const;
    // After an edit that kept the list order of every task it did not remove: the links
    // from the touched tasks are read again, the others stay. False when the index was not
    // built for the document or has gathered too many changes: rebuild it then.
    bool update(const VLDocument *doc, const QList<unsigned int> &touchedIds);
    // After rows moved among themselves (one step of row moves): every task whose list
    // position changed is among the shown tasks moved, or under one of them. The links
    // that end in the span those reach are held aside, the others keep their order; then
    // the links from the changed tasks are read again as update does.
    bool updateAfterMoves(const VLDocument *doc, const QList<unsigned int> &movedIds,
                          const QList<unsigned int> &changedIds);
    int linkCount() const;

    // The links whose span of positions meets first..last, ordered by predecessor position
    // and then by the successor's place in its list.
    void linksMeeting(int first, int last, QVector<Link> &out) const;
    // Whether the links held in order are still in the order of their first positions and
    // each node of the tree still reaches as far as the links under it: what a query relies on.
    bool holdsOrder() const;
    // Whether the document still holds the link where the index saw it.
    static bool isCurrent(const VLDocument *doc, const Link &link);

private:
    struct Held
    {
        unsigned int preId = 0;
        unsigned int sucId = 0;
        int slot = -1;
        // The positions as built, used instead of the ids when two tasks share an id.
        int prePos = -1;
        int sucPos = -1;
    };
    int posOf(unsigned int id) const;
    int preOf(const Held &held) const;
    int sucOf(const Held &held) const;
    int firstPosOf(int entry) const;
    int lastPosOf(int entry) const;
    bool meets(const Held &held, int first, int last, Link *link) const;
    int entriesStartingUpTo(int last) const;
    void collect(int node, int lo, int hi, int end, int first, int last, QVector<Link> &out) const;
    void setAside(int entry);

    const VLDocument *m_doc = nullptr;
    int m_taskCount = -1;
    // Two tasks share an id: the links are held by the positions seen, the index rebuilt on any change.
    bool m_byPosition = false;
    // Sorted by the span's first position when built; m_maxLast is a max tree over the
    // spans' last positions (leaves from m_leafBase), each node naming the entry that
    // reached furthest, which prunes the walk to the spans that reach far enough.
    QVector<Held> m_links;
    QVector<bool> m_dropped;
    int m_droppedCount = 0;
    QVector<int> m_maxLast;
    int m_leafBase = 1;
    // The entries of each predecessor id: the first one plus one (0: none), then a chain.
    QHash<unsigned int, int> m_firstOfPre;
    QVector<int> m_samePre;
    // The same by successor id.
    QHash<unsigned int, int> m_firstOfSuc;
    QVector<int> m_sameSuc;
    // Links read again since the build, by predecessor id.
    QHash<unsigned int, QVector<Held>> m_renewed;
    int m_renewedCount = 0;
};

#endif
