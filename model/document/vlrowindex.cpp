#include "vlrowindex.h"

#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <algorithm>

namespace {
constexpr double kHeaderHeight = 40.0;
} // namespace

void VLRowIndex::rebuild(const VLDocument *doc)
{
    clear();
    m_doc = doc;
    m_headerBottom = kHeaderHeight * UnitUtil::dpiScale96();
    if (!doc)
        return;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const RowColumnData *rows = doc->rowColumnData;
    m_heightCount = rows ? rows->rowHeightList.size() : -1;
    m_rowOfPos.fill(-1, tasks.size());
    m_posOfRow.reserve(tasks.size());
    m_bottoms.reserve(tasks.size());
    double y = m_headerBottom;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        if (tasks.at(pos)->hideId != 0)
            continue;
        // A damaged height must not break the ordering the searches rely on.
        const double height = rows ? rows->getRowHeightByPos(pos, true) : 0.0;
        y += height > 0 ? height : 0.0;
        m_rowOfPos[pos] = m_posOfRow.size();
        m_posOfRow.append(pos);
        m_bottoms.append(y);
    }
}

void VLRowIndex::clear()
{
    m_doc = nullptr;
    m_heightCount = -1;
    m_posOfRow.clear();
    m_rowOfPos.clear();
    m_bottoms.clear();
}

bool VLRowIndex::isBuiltFor(const VLDocument *doc) const
{
    if (!doc || doc != m_doc || doc->taskInfoList.size() != m_rowOfPos.size())
        return false;
    return (doc->rowColumnData ? doc->rowColumnData->rowHeightList.size() : -1) == m_heightCount;
}

int VLRowIndex::posOfRow(int row) const
{
    return row >= 0 && row < m_posOfRow.size() ? m_posOfRow.at(row) : -1;
}

int VLRowIndex::rowOfPos(int pos) const
{
    return pos >= 0 && pos < m_rowOfPos.size() ? m_rowOfPos.at(pos) : -1;
}

double VLRowIndex::rowTop(int row) const
{
    if (row <= 0 || row > m_bottoms.size())
        return m_headerBottom;
    return m_bottoms.at(row - 1);
}

double VLRowIndex::rowBottom(int row) const
{
    return row >= 0 && row < m_bottoms.size() ? m_bottoms.at(row) : m_headerBottom;
}

double VLRowIndex::bottom() const
{
    return m_bottoms.isEmpty() ? m_headerBottom : m_bottoms.last();
}

int VLRowIndex::firstRowEndingAfter(double y) const
{
    return int(std::upper_bound(m_bottoms.cbegin(), m_bottoms.cend(), y) - m_bottoms.cbegin());
}

int VLRowIndex::rowAtY(double y) const
{
    // Rows of height 0 own no y; the first row ending at or after y is the one that holds it.
    const int row = int(std::lower_bound(m_bottoms.cbegin(), m_bottoms.cend(), y) - m_bottoms.cbegin());
    if (row >= m_bottoms.size() || !(y > rowTop(row)))
        return -1;
    return row;
}
