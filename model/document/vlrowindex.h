#ifndef VLROWINDEX_H
#define VLROWINDEX_H

#include "vlganttmodule_export.h"

#include <QHash>
#include <QVector>

class VLDocument;

// The visible rows of a document: the list position and lower edge of each row, so that views
// find the rows of a y range, and a row's place, without walking the task list. Built in one
// pass; lookups are constant time or a binary search.
class VLGANTTMODULE_EXPORT VLRowIndex
{
public:
    VLRowIndex() = default;

    void rebuild(const VLDocument *doc);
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
    QVector<int> m_rowPos;
    QVector<int> m_posRow;
    QVector<double> m_rowBottom;
    const VLDocument *m_doc = nullptr;
    mutable QHash<unsigned int, int> m_posById;
    mutable bool m_idsMade = false;
    int m_taskCount = 0;
    int m_heightCount = 0;
    double m_header = 40.0;
    double m_bar = 15.0;
};

#endif
