#ifndef GANTTLINKINDEX_H
#define GANTTLINKINDEX_H

#include <QVector>

class VLDocument;

// The document's finish-to-start links as spans of list positions, so that a paint asks
// only for the links that reach into the visible rows: one end among them, or passing
// across them from above to below. Row order follows list order, so a span of positions
// meets the visible positions exactly when its connector can cross the visible rows.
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
    int linkCount() const { return m_links.size(); }

    // The links whose span of positions meets first..last, ordered by predecessor position
    // and then by the successor's place in its list.
    void linksMeeting(int first, int last, QVector<Link> &out) const;
    // Whether the document still holds the link where the index saw it.
    static bool isCurrent(const VLDocument *doc, const Link &link);

private:
    void collect(int node, int lo, int hi, int end, int first, QVector<Link> &out) const;

    const VLDocument *m_doc = nullptr;
    int m_taskCount = -1;
    // Sorted by the span's first position; m_maxLast is a max tree over the spans' last
    // positions (leaves from m_leafBase), which prunes the walk to the spans that reach far enough.
    QVector<Link> m_links;
    QVector<int> m_firsts;
    QVector<int> m_maxLast;
    int m_leafBase = 1;
};

#endif
