#include "vlrowindex.h"

#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <algorithm>

void VLRowIndex::rebuild(const VLDocument *doc)
{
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
    m_posRow.fill(-1, m_taskCount);
    double bottom = m_header;
    for (int pos = 0; pos < m_taskCount; ++pos) {
        const VLTaskInfo *task = tasks.at(pos);
        if (task->hideId != 0)
            continue;
        bottom += grid->getRowHeightByPos(pos, true);
        m_posRow[pos] = m_rowPos.size();
        m_rowPos.append(pos);
        m_rowBottom.append(bottom);
    }
}

void VLRowIndex::clear()
{
    m_rowPos.clear();
    m_posRow.clear();
    m_rowBottom.clear();
    m_posById.clear();
    m_idsMade = false;
    m_doc = nullptr;
    m_taskCount = 0;
    m_heightCount = 0;
}

bool VLRowIndex::matchesCounts(const VLDocument *doc) const
{
    if (!doc || !doc->rowColumnData)
        return m_taskCount == 0 && m_heightCount == 0;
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
    if (!m_idsMade && m_doc) {
        const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
        const int count = qMin(m_taskCount, tasks.size());
        m_posById.reserve(count);
        // The first of two tasks with one id wins, as the document's own id lookups do.
        for (int pos = count - 1; pos >= 0; --pos)
            m_posById.insert(tasks.at(pos)->id, pos);
        m_idsMade = true;
    }
    return m_posById.value(id, -1);
}

double VLRowIndex::rowTop(int row) const
{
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
    return rowTop(row) + (rowHeight(row) - m_bar) / 2;
}

int VLRowIndex::rowAtY(double y, bool clampToLast) const
{
    if (m_rowBottom.isEmpty() || y <= m_header)
        return -1;
    // The first lower edge at or below y; the edge before it lies above y, so y is inside.
    const auto it = std::lower_bound(m_rowBottom.cbegin(), m_rowBottom.cend(), y);
    if (it != m_rowBottom.cend())
        return int(it - m_rowBottom.cbegin());
    return clampToLast ? m_rowBottom.size() - 1 : -1;
}
