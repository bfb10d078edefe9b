/*
 * Keeps parallel tables that lead from visible row to list position and back, with the lower edge
 * of each row as a running sum that starts at the header. rebuild() fills them in one pass;
 * update(), insertAt() and removeAt() patch them after a known edit of the list, and return false
 * before changing anything when the document does not fit what is held. Row positions stay
 * ascending and edges never need the task list again, which is what the binary searches in
 * rowsUpTo() and rowAtY() rest on. The id table is separate: it is made on demand by posOfId() and
 * dropped when a patch cannot keep it right.
 */
#include "vlrowindex.h"

#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <algorithm>

void VLRowIndex::rebuild(const VLDocument *doc)
{
    // Clearing comes first, so a missing document or grid leaves an empty index that still has its
    // header and bar sizes.
    clear();
    const double s = UnitUtil::dpiScale96();
    m_header = 40.0 * s;
    m_bar = 15.0 * s;
    if (!doc || !doc->rowColumnData)
        return;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const RowColumnData *grid = doc->rowColumnData;
    m_taskCount = tasks.size();
    m_heightCount = grid->rowHeightList.size();
    m_doc = doc;
    // A position keeps -1 when its task is hidden, which is how rowOfPos() reports it.
    m_posRow.fill(-1, m_taskCount);
    m_posTask.resize(m_taskCount);
    m_posId.resize(m_taskCount);
    // Edges accumulate from the header: with a header of 40 and heights of 20 and 30 they are 60
    // and 90.
    double bottom = m_header;
    for (int pos = 0; pos < m_taskCount; ++pos) {
        const VLTaskInfo *task = tasks.at(pos);
        m_posTask[pos] = task;
        // The ids are copied so that posOfId() can make its table later without reading the tasks.
        m_posId[pos] = task->id;
        if (task->hideId != 0)
            continue;
        bottom += grid->getRowHeightByPos(pos, true);
        // The row number is the count of rows so far, so it has to be taken before the append.
        m_posRow[pos] = m_rowPos.size();
        m_rowPos.append(pos);
        m_rowBottom.append(bottom);
    }
}

bool VLRowIndex::update(const VLDocument *doc, int first, int last)
{
    if (!doc || doc != m_doc || !doc->rowColumnData || !matchesCounts(doc))
        return false;
    first = qMax(0, first);
    last = qMin(last, m_taskCount - 1);
    // An empty range means that nothing changed, which counts as success.
    if (first > last)
        return true;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const RowColumnData *grid = doc->rowColumnData;
    // The rows of the range before and after the edit.
    const int firstRow = rowsUpTo(first - 1);
    // m_rowPos still describes the state before the edit here, so the old row count must be taken
    // before the table is written.
    const int oldRows = rowsUpTo(last) - firstRow;
    QVector<int> positions;
    QVector<double> heights;
    for (int pos = first; pos <= last; ++pos) {
        const VLTaskInfo *task = tasks.at(pos);
        m_posTask[pos] = task;
        m_posId[pos] = task->id;
        m_posRow[pos] = -1;
        if (task->hideId != 0)
            continue;
        m_posRow[pos] = firstRow + positions.size();
        positions.append(pos);
        heights.append(grid->getRowHeightByPos(pos, true));
    }
    const int newRows = positions.size();
    // The old lower edge of the range has to be read before rows are inserted or removed. If the
    // range had no visible row, this is the edge of the row before it, or the header's.
    const double oldBottom = rowBottom(firstRow + oldRows - 1);
    double bottom = rowBottom(firstRow - 1);
    if (newRows != oldRows) {
        // Rows shown or hidden: the rows after the range move up or down as a block.
        const int shift = newRows - oldRows;
        // The inserted zeros only make room; the loop further down fills in the real positions and
        // edges.
        if (shift > 0) {
            m_rowPos.insert(firstRow, shift, 0);
            m_rowBottom.insert(firstRow, shift, 0.0);
        } else {
            m_rowPos.remove(firstRow, -shift);
            m_rowBottom.remove(firstRow, -shift);
        }
        for (int pos = last + 1; pos < m_taskCount; ++pos) {
            if (m_posRow.at(pos) >= 0)
                m_posRow[pos] += shift;
        }
    }
    for (int i = 0; i < newRows; ++i) {
        bottom += heights.at(i);
        m_rowPos[firstRow + i] = positions.at(i);
        m_rowBottom[firstRow + i] = bottom;
    }
    // Rows after the range move by the change in its total height. A row that grows from 20 to 25
    // pushes them down by 5, and hiding two rows of 20 pulls them up by 40.
    const double delta = bottom - oldBottom;
    if (delta != 0.0) {
        for (int row = firstRow + newRows; row < m_rowBottom.size(); ++row)
            m_rowBottom[row] += delta;
    }
    if (m_idsMade) {
        // With repeated ids, writing entries one by one cannot tell which task now comes first, so
        // the whole table is made again on the next lookup.
        if (m_repeatedIds)
            m_idsMade = false;
        else
            addIds(first, last);
    }
    return true;
}

bool VLRowIndex::insertAt(const VLDocument *doc, int pos)
{
    if (!doc || doc != m_doc || !doc->rowColumnData || pos < 0 || pos > m_taskCount)
        return false;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    if (tasks.size() != m_taskCount + 1 || doc->rowColumnData->rowHeightList.size() != m_heightCount + 1)
        return false;
    // The neighbours are those the index holds: nothing else moved.
    if ((pos > 0 && tasks.at(pos - 1) != m_posTask.at(pos - 1))
        || (pos < m_taskCount && tasks.at(pos + 1) != m_posTask.at(pos)))
        return false;
    const VLTaskInfo *task = tasks.at(pos);
    // The number of visible rows before pos is also the row the new task takes if it is visible.
    const int row = rowsUpTo(pos - 1);
    // List positions shift even when the new task is hidden. This runs before the new row is
    // inserted, or that row would be counted up too: rows at positions 0, 2, 3 with an insert at 2
    // become 0, 3, 4 and then 0, 2, 3, 4.
    for (int r = row; r < m_rowPos.size(); ++r)
        ++m_rowPos[r];
    m_posTask.insert(pos, task);
    m_posId.insert(pos, task->id);
    m_posRow.insert(pos, -1);
    ++m_taskCount;
    ++m_heightCount;
    if (task->hideId == 0) {
        const double height = doc->rowColumnData->getRowHeightByPos(pos, true);
        m_rowPos.insert(row, pos);
        m_rowBottom.insert(row, (row > 0 ? m_rowBottom.at(row - 1) : m_header) + height);
        for (int r = row + 1; r < m_rowBottom.size(); ++r)
            m_rowBottom[r] += height;
        m_posRow[pos] = row;
        for (int p = pos + 1; p < m_taskCount; ++p) {
            if (m_posRow.at(p) >= 0)
                ++m_posRow[p];
        }
    }
    // The positions after pos moved: the id table is made again, from the ids held.
    m_idsMade = false;
    return true;
}

bool VLRowIndex::removeAt(const VLDocument *doc, int pos)
{
    if (!doc || doc != m_doc || !doc->rowColumnData || pos < 0 || pos >= m_taskCount)
        return false;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    if (tasks.size() != m_taskCount - 1 || doc->rowColumnData->rowHeightList.size() != m_heightCount - 1)
        return false;
    // The removed task may be gone: only its neighbours are looked at.
    if ((pos > 0 && tasks.at(pos - 1) != m_posTask.at(pos - 1))
        || (pos < m_taskCount - 1 && tasks.at(pos) != m_posTask.at(pos + 1)))
        return false;
    const int row = m_posRow.at(pos);
    // For a hidden task this is the first row after it. For a visible one its own number serves,
    // because the next row moves into that place once it is removed.
    const int firstAfter = row >= 0 ? row : rowsUpTo(pos - 1);
    if (row >= 0) {
        // The grid has already dropped this row's height, so it is recovered as the difference
        // between two held edges.
        const double height = m_rowBottom.at(row) - (row > 0 ? m_rowBottom.at(row - 1) : m_header);
        m_rowPos.remove(row);
        m_rowBottom.remove(row);
        for (int r = row; r < m_rowBottom.size(); ++r)
            m_rowBottom[r] -= height;
        for (int p = pos + 1; p < m_taskCount; ++p) {
            if (m_posRow.at(p) >= 0)
                --m_posRow[p];
        }
    }
    // The remaining rows move up one list position whether or not the removed task was visible.
    for (int r = firstAfter; r < m_rowPos.size(); ++r)
        --m_rowPos[r];
    m_posTask.remove(pos);
    m_posId.remove(pos);
    m_posRow.remove(pos);
    --m_taskCount;
    --m_heightCount;
    m_idsMade = false;
    return true;
}

void VLRowIndex::clear()
{
    m_rowPos.clear();
    m_posTask.clear();
    m_posId.clear();
    m_posRow.clear();
    m_rowBottom.clear();
    m_posById.clear();
    m_idsMade = false;
    m_repeatedIds = false;
    m_doc = nullptr;
    m_taskCount = 0;
    m_heightCount = 0;
}

bool VLRowIndex::matchesCounts(const VLDocument *doc) const
{
    // Without a document or grid only an empty index matches.
    if (!doc || !doc->rowColumnData)
        return m_taskCount == 0 && m_heightCount == 0;
    // Equal counts do not prove equal order; holds() tests a single position for that.
    return doc->taskInfoList.size() == m_taskCount && doc->rowColumnData->rowHeightList.size() == m_heightCount;
}

int VLRowIndex::posOfRow(int row) const
{
    return row >= 0 && row < m_rowPos.size() ? m_rowPos.at(row) : -1;
}

int VLRowIndex::rowOfPos(int pos) const
{
    return pos >= 0 && pos < m_posRow.size() ? m_posRow.at(pos) : -1;
}

int VLRowIndex::posOfId(unsigned int id) const
{
    // This const call may write the mutable table, so threads that share an index need a lock
    // around it.
    if (!m_idsMade && m_doc) {
        const int count = m_posTask.size();
        const QVector<unsigned int> &ids = m_posId;
        // The first of two tasks with one id wins, as the document's own id lookups do.
        m_posById.build(ids);
        m_repeatedIds = false;
        // A position whose id is found elsewhere is a later repeat: for ids 4, 7, 4 the lookup of
        // 4 gives 0, not 2. One repeat is enough, so the loop stops there.
        for (int pos = 0; pos < count && !m_repeatedIds; ++pos)
            m_repeatedIds = m_posById.position(ids.at(pos)) != pos;
        m_idsMade = true;
    }
    return m_posById.position(id);
}

// The ids of the tasks now at first to last. An id that another task outside the range also
// has makes the table be built again on its next use, so the first of them still wins.
void VLRowIndex::addIds(int first, int last) const
{
    // From the last, so that of two tasks of the range with one id the first wins.
    for (int pos = last; pos >= first; --pos) {
        const unsigned int id = m_posId.at(pos);
        const int known = m_posById.position(id);
        // The id held at the known position is compared as well, because the table can keep an
        // entry for a task that has since moved away.
        if ((known >= 0 && known != pos && (known < first || known > last) && m_posId.at(known) == id)
            || !m_posById.place(id, pos)) {
            // Entries already placed may stay half updated, since posOfId() builds the table anew
            // before it reads it.
            m_idsMade = false;
            return;
        }
    }
}

int VLRowIndex::rowsUpTo(int pos) const
{
    if (pos < 0)
        return 0;
    // With rows at positions 0, 2 and 5, pos 2 and pos 4 both give 2.
    return int(std::upper_bound(m_rowPos.cbegin(), m_rowPos.cend(), pos) - m_rowPos.cbegin());
}

double VLRowIndex::rowTop(int row) const
{
    // Row 0 asks for the edge of row -1, which rowBottom() answers with the header's.
    return rowBottom(row - 1);
}

double VLRowIndex::rowBottom(int row) const
{
    if (row < 0 || m_rowBottom.isEmpty())
        return m_header;
    return m_rowBottom.at(qMin(row, m_rowBottom.size() - 1));
}

double VLRowIndex::rowHeight(int row) const
{
    if (row < 0 || row >= m_rowBottom.size())
        return 0;
    return rowBottom(row) - rowTop(row);
}

double VLRowIndex::barTop(int row) const
{
    // A top of 60, a height of 30 and a bar of 15 give 67.5. A row lower than the bar gives a
    // value above the row's own top.
    return rowTop(row) + (rowHeight(row) - m_bar) / 2;
}

int VLRowIndex::rowAtY(double y, bool clampToLast) const
{
    // A y exactly on the header's edge belongs to the header, and clampToLast does not change
    // that.
    if (m_rowBottom.isEmpty() || y <= m_header)
        return -1;
    // The first lower edge at or below y; the edge before it lies above y, so y is inside.
    const auto it = std::lower_bound(m_rowBottom.cbegin(), m_rowBottom.cend(), y);
    // With edges 60 and 90, y 60 is in row 0 and 60.5 in row 1; 91 gives -1, or row 1 when
    // clamped.
    if (it != m_rowBottom.cend())
        return int(it - m_rowBottom.cbegin());
    return clampToLast ? m_rowBottom.size() - 1 : -1;
}
