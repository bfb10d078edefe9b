#ifndef VLROWINDEX_H
#define VLROWINDEX_H

#include "vlganttmodule_export.h"

#include <QVector>

#include "vltaskindex.h"

class VLDocument;
class VLTaskInfo;

// The visible rows of a document: the list position and lower edge of each row, so that views
// find the rows of a y range, and a row's place, without walking the task list. Built in one
// pass; lookups are constant time or a binary search.
class VLGANTTMODULE_EXPORT VLRowIndex
{
public:
    VLRowIndex() = default;

    void rebuild(const VLDocument *doc);
    // Brings the index up to date after an edit that touched only the list positions first to
    // last (moved, hid or showed tasks there, changed their row heights) and kept the number
    // of tasks: the rows there are read again, the rest shift. False when the index cannot
    // tell (it was built for another task count): rebuild it then.
    bool update(const VLDocument *doc, int first, int last);
    // After one task was put at list position pos together with its row height, the rest
    // kept in order: the row is added in place and the rows after it shift. False when the
    // index cannot tell (it was not built for the list around pos): rebuild it then.
    bool insertAt(const VLDocument *doc, int pos);
    // After the task at list position pos was taken out with its row height, the rest kept in
    // order. False as for insertAt.
    bool removeAt(const VLDocument *doc, int pos);
    void clear();
    // Whether the document still has the task and row-height counts the index was built from.
    bool matchesCounts(const VLDocument *doc) const;

    int rowCount() const { return m_rowPos.size(); }
    // The list position of a visible row; -1 out of range.
    int posOfRow(int row) const;
    // The visible row of a list position; -1 for a hidden task or a position out of range.
    int rowOfPos(int pos) const;
    // The list position of a task id; -1 when no task has it. The id table is made on the
    // first call after a rebuild, so a rebuild for painting alone does not pay for it.
    int posOfId(unsigned int id) const;
    // The number of visible rows at list positions up to and including pos.
    int rowsUpTo(int pos) const;
    // Whether the index was built (or updated) with this task at the list position: a cheap
    // test that the list has not been reordered behind the index's back.
    bool holds(int pos, const VLTaskInfo *task) const
    {
        return pos >= 0 && pos < m_posTask.size() && m_posTask.at(pos) == task;
    }

    // Scene y with the header included: a row's top and lower edge, its height, and the top
    // of the bar centred in it. Rows before the first give the header's lower edge, rows after
    // the last the last row's lower edge.
    double rowTop(int row) const;
    double rowBottom(int row) const;
    double rowHeight(int row) const;
    double barTop(int row) const;
    // The row whose span (top, bottom] holds y; -1 above the first row and below the last,
    // or the last row below it when clampToLast.
    int rowAtY(double y, bool clampToLast) const;

    double headerHeight() const { return m_header; }
    double barHeight() const { return m_bar; }

private:
    void addIds(int first, int last) const;

    QVector<int> m_rowPos;
    QVector<const VLTaskInfo *> m_posTask;
    QVector<unsigned int> m_posId;   // the ids as of the last read of each position
    QVector<int> m_posRow;
    QVector<double> m_rowBottom;
    const VLDocument *m_doc = nullptr;
    mutable VLTaskIndex m_posById;
    mutable bool m_idsMade = false;
    mutable bool m_repeatedIds = false;
    int m_taskCount = 0;
    int m_heightCount = 0;
    double m_header = 40.0;
    double m_bar = 15.0;
};

#endif
