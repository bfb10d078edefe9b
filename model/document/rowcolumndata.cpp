#include "rowcolumndata.h"

#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

QMap<int, QString> RowColumnData::s_columnNames;

RowColumnData::RowColumnData(VLDocument *doc)
    : document(doc)
{
    if (document)
        initColumnDataList();
}

RowColumnData::~RowColumnData()
{
    rowHeightList.clear();
    clearColDataList();
}

void RowColumnData::initColumnDataList()
{
    // Ids 0 to 23; the first eight are shown.
    static const double widths[24] = {30, 240, 128, 128, 80, 80, 80, 200, 80, 80, 80, 80,
                                      128, 128, 128, 128, 80, 80, 80, 80, 128, 128, 80, 80};
    clearColDataList();
    for (int id = 0; id < 24; ++id) {
        auto *column = new ColumnData;
        column->isHide = id >= 8;
        column->title = s_columnNames.value(id);
        column->width = widths[id] * UnitUtil::dpiScale96();
        columnDataList.append(column);
    }
}

void RowColumnData::clearColDataList()
{
    qDeleteAll(columnDataList);
    columnDataList.clear();
}

int RowColumnData::rowCount() const
{
    if (!document)
        return 0;
    int rows = 0;
    for (const VLTaskInfo *task : document->taskInfoList) {
        if (task->hideId == 0)
            ++rows;
    }
    return rows;
}

int RowColumnData::columnCount() const
{
    int count = 0;
    for (const ColumnData *column : columnDataList) {
        if (!column->isHide)
            ++count;
    }
    return count;
}

double RowColumnData::getRowHeightByPos(int pos, bool scaled) const
{
    if (pos < 0 || pos >= rowHeightList.size())
        return 0;
    return rowHeightList.at(pos) * (scaled ? UnitUtil::dpiScale96() : 1.0);
}

double RowColumnData::getRowHeightByRow(int row) const
{
    if (!document || row < 0)
        return 0;
    return getRowHeightByPos(document->getPosByRow(row), true);
}
