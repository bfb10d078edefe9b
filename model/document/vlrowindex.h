#ifndef VLROWINDEX_H
#define VLROWINDEX_H

#include "vlganttmodule_export.h"

#include <QVector>

class VLDocument;

// The visible rows of a document in one table: list position <-> row and the scene y of
// each row (header included), so views find the rows under a y range by binary search
// instead of walking the task list. Built in one pass; answers what VLDocument's
// getRowYByPos, getPosByRow, getRowByPos and getRowByPtY answer for the same state.
class VLGANTTMODULE_EXPORT VLRowIndex
{
public:
    void rebuild(const VLDocument *doc);
    void clear();
    // Cheap guard: built for this document with as many tasks and row heights as it has now.
    bool isBuiltFor(const VLDocument *doc) const;

    int rowCount() const { return m_posOfRow.size(); }
    int taskCount() const { return m_rowOfPos.size(); }
    // -1 for a row or position that has no counterpart (hidden task, out of range).
    int posOfRow(int row) const;
    int rowOfPos(int pos) const;
    // Scene y of a row's top and bottom; the header's bottom for a row out of range.
    double rowTop(int row) const;
    double rowBottom(int row) const;
    double rowHeight(int row) const { return rowBottom(row) - rowTop(row); }
    // The y below the last row (the header's bottom without rows).
    double bottom() const;
    // The row with top < y <= bottom; -1 when none (as getRowByPtY without clamping).
    int rowAtY(double y) const;
    // The first row whose bottom lies below y; rowCount() when none does.
    int firstRowEndingAfter(double y) const;

private:
    const VLDocument *m_doc = nullptr;
    int m_heightCount = -1;
    double m_headerBottom = 0;
    QVector<int> m_posOfRow;
    QVector<int> m_rowOfPos;
    // m_bottoms[r] is the bottom of row r.
    QVector<double> m_bottoms;
};

#endif
