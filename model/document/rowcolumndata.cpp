/*
 * Manages the task grid's layout: an ordered list of columns, some hidden, and one height per task
 * position. Callers address items either by place among the visible ones (row, col) or by place in
 * the full list (pos), and much of the code converts between the two. Column widths are held
 * scaled to the screen and stored unscaled, while row heights are held unscaled and scaled on
 * request. Methods that change heights also invalidate the document's row index.
 */
#include "rowcolumndata.h"

#include "quarkmanager.h"
#include "undocoldata.h"
#include "undoitemdata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDomElement>
#include <QStringList>

#include <algorithm>
#include <cmath>

// Has to be filled before columns are created or parsed, since titles are copied from it then; a
// missing id gives an empty title.
QMap<int, QString> RowColumnData::s_columnNames;

namespace {
// A width or height read from a file: finite and within what a screen can show.
double saneLength(double value)
{
    // NaN, infinite and negative values become 0, which keeps one bad number in a file from
    // upsetting the layout sums.
    if (!std::isfinite(value) || value < 0)
        return 0;
    return qMin(value, 100000.0);
}
} // namespace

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
    // Ids 0 to 23; the first eight are shown. "Successors" is never a default column.
    static const double widths[24] = {30, 240, 128, 128, 80, 80, 80, 200, 80, 80, 80, 80,
                                      128, 128, 128, 128, 80, 80, 80, 80, 128, 128, 80, 80};
    // The table holds widths for a scale of 1. At a scale of 1.5 the task column's 240 is kept as
    // 360, and columnDataSave divides it back.
    const double scale = UnitUtil::dpiScale96();
    // Makes the method usable as a reset, but pointers to the earlier columns become invalid.
    clearColDataList();
    for (int id = 0; id < 24; ++id) {
        auto *column = new ColumnData;
        column->isHide = id >= 8;
        column->kind = id;
        column->title = s_columnNames.value(id);
        column->width = widths[id] * scale;
        columnDataList.append(column);
    }
}

void RowColumnData::clearColDataList()
{
    qDeleteAll(columnDataList);
    columnDataList.clear();
}

// Counts the tasks whose hideId is 0, so the result can be smaller than the number of heights.
int RowColumnData::rowCount() const
{
    if (!document)
        return 0;
    int rows = 0;
    for (const VLTaskInfo *task : qAsConst(document->taskInfoList)) {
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

// Takes a list position, hidden tasks included. A position outside the list gives 0.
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
    // A row the document cannot place needs no check here if its position falls outside the list,
    // because getRowHeightByPos then returns 0.
    return getRowHeightByPos(document->getPosByRow(row), true);
}

RowColumnData::ColumnData *RowColumnData::getColumnDataByPos(int pos) const
{
    return pos >= 0 && pos < columnDataList.size() ? columnDataList.at(pos) : nullptr;
}

RowColumnData::ColumnData *RowColumnData::getColumnDataByName(const QString &title) const
{
    for (ColumnData *column : columnDataList) {
        if (column->title == title)
            return column;
    }
    return nullptr;
}

// Hidden columns are skipped in the count. If the second of three columns is hidden, col 1 gives
// the third and col 2 gives null.
RowColumnData::ColumnData *RowColumnData::getColumnDataByColumn(int col) const
{
    if (col < 0)
        return nullptr;
    int visible = 0;
    for (ColumnData *column : columnDataList) {
        if (column->isHide)
            continue;
        if (visible == col)
            return column;
        ++visible;
    }
    return nullptr;
}

int RowColumnData::getColumnByName(const QString &title) const
{
    // Columns with an unknown key have an empty title, so an empty search would match one of them.
    if (title.isEmpty())
        return -1;
    return shownColumnWhere([&](const ColumnData *column) { return column->title == title; });
}

int RowColumnData::getPosByName(const QString &title) const
{
    if (title.isEmpty())
        return -1;
    return posWhere([&](const ColumnData *column) { return column->title == title; });
}

RowColumnData::ColumnData *RowColumnData::columnOfKind(int kind) const
{
    const int pos = posOfKind(kind);
    return pos >= 0 ? columnDataList.at(pos) : nullptr;
}

int RowColumnData::shownColumnOfKind(int kind) const
{
    // -1 marks a column of unknown kind and must not be searchable as if it were a kind.
    if (kind < 0)
        return -1;
    return shownColumnWhere([kind](const ColumnData *column) { return column->kind == kind; });
}

int RowColumnData::posOfKind(int kind) const
{
    if (kind < 0)
        return -1;
    return posWhere([kind](const ColumnData *column) { return column->kind == kind; });
}

// The result counts shown columns before the match, so it can be passed to getColumnDataByColumn;
// a hidden match is passed over.
int RowColumnData::shownColumnWhere(const std::function<bool(const ColumnData *)> &matches) const
{
    int visible = 0;
    for (const ColumnData *column : columnDataList) {
        if (column->isHide)
            continue;
        if (matches(column))
            return visible;
        ++visible;
    }
    return -1;
}

int RowColumnData::posWhere(const std::function<bool(const ColumnData *)> &matches) const
{
    for (int pos = 0; pos < columnDataList.size(); ++pos) {
        if (matches(columnDataList.at(pos)))
            return pos;
    }
    return -1;
}

// A reverse lookup in the title map. An unknown title gives 0, the same value as ColId.
int RowColumnData::columnIdOfTitle(const QString &title)
{
    for (auto it = s_columnNames.cbegin(); it != s_columnNames.cend(); ++it) {
        if (it.value() == title)
            return it.key();
    }
    return 0;
}

void RowColumnData::oldToNewColValue(const ColumnData *from, ColumnData *to)
{
    if (!from || !to)
        return;
    to->isHide = from->isHide;
    to->kind = from->kind;
    to->title = from->title;
    to->width = from->width;
}

// Both arguments count shown columns, but the move happens in the full list. With the second of
// three columns hidden, moving 0 to 1 shifts list position 0 to position 2, and the hidden column
// slides to the front.
void RowColumnData::moveColumnDataList(int from, int to)
{
    const ColumnData *fromColumn = getColumnDataByColumn(from);
    const ColumnData *toColumn = getColumnDataByColumn(to);
    if (!fromColumn || !toColumn)
        return;
    const int fromPos = columnDataList.indexOf(const_cast<ColumnData *>(fromColumn));
    const int toPos = columnDataList.indexOf(const_cast<ColumnData *>(toColumn));
    if (fromPos < 0 || toPos < 0)
        return;
    columnDataList.move(fromPos, toPos);
}

void RowColumnData::setAllColDataHide()
{
    for (ColumnData *column : qAsConst(columnDataList))
        column->isHide = true;
}

// Inserts before the height of the task now shown at that row. With tasks shown, hidden, shown,
// row 1 maps to position 2. A row beyond the last shown task appends.
void RowColumnData::insertRowHeightByRow(int row, double height)
{
    rowHeightsChanged();
    row = qBound(0, row, rowHeightList.size());
    if (document) {
        // The two lists may differ in length while tasks are being added or removed, so the walk
        // stays within both.
        const int limit = qMin(document->taskInfoList.size(), rowHeightList.size());
        int visible = 0;
        for (int pos = 0; pos < limit; ++pos) {
            if (document->taskInfoList.at(pos)->hideId != 0)
                continue;
            if (visible == row) {
                rowHeightList.insert(pos, height);
                return;
            }
            ++visible;
        }
    }
    rowHeightList.append(height);
}

void RowColumnData::insertRowHeightByPos(int pos, double height)
{
    rowHeightsChanged();
    // A negative position inserts at the front and one past the end appends.
    rowHeightList.insert(qBound(0, pos, rowHeightList.size()), height);
}

void RowColumnData::replaceRowHeight(int pos, double height)
{
    rowHeightsChanged();
    if (pos >= 0 && pos < rowHeightList.size())
        rowHeightList[pos] = height;
}

void RowColumnData::replaceRowHeightByRow(int row, double height)
{
    if (!document || row < 0)
        return;
    // The position is looked up before replaceRowHeight invalidates the index. A position outside
    // the list changes nothing.
    replaceRowHeight(document->getPosByRow(row), height);
}

void RowColumnData::removeRowHeightAt(int pos)
{
    rowHeightsChanged();
    if (pos >= 0 && pos < rowHeightList.size())
        rowHeightList.removeAt(pos);
}

// Adjusts at the end only, so earlier heights keep their tasks. Three heights for five tasks gain
// two of 30; without a document the list is emptied.
void RowColumnData::fitRowHeightsToTasks()
{
    rowHeightsChanged();
    const int tasks = document ? document->taskInfoList.size() : 0;
    while (rowHeightList.size() > tasks)
        rowHeightList.removeLast();
    rowHeightList.reserve(tasks);
    while (rowHeightList.size() < tasks)
        rowHeightList.append(kDefaultRowHeight);
}

// Can be const because it touches the document and not this object. Each method that edits
// rowHeightList has to call it, or rows would be placed by outdated heights.
void RowColumnData::rowHeightsChanged() const
{
    if (document)
        document->invalidateRowIndex();
}

bool RowColumnData::isReplaceColumn(int col) const
{
    const ColumnData *column = getColumnDataByColumn(col);
    if (!column)
        return false;
    // Tested by kind and not by title, so a renamed or translated header gives the same answer.
    // Hidden columns cannot be reached through col, and unknown kinds are not in the list.
    static const int replaceable[] = {ColTask, ColDuration, ColProgress, ColPriority, ColNotes, ColBaselineCost};
    return std::find(std::begin(replaceable), std::end(replaceable), column->kind) != std::end(replaceable);
}

// Heights go into a single attribute joined by semicolons, with up to six significant digits, so
// 30 and 45.5 become "30;45.5". Columns are written in list order, which is how their arrangement
// survives a reload.
void RowColumnData::save(QDomElement &parent) const
{
    QDomDocument owner = parent.ownerDocument();
    QStringList heights;
    heights.reserve(rowHeightList.size());
    for (double height : rowHeightList)
        heights.append(QString::number(height, 'g', 6));
    QDomElement heightList = owner.createElement(QStringLiteral("RowHeightList"));
    heightList.setAttribute(QStringLiteral("RowHeight"), heights.join(QLatin1Char(';')));
    parent.appendChild(heightList);

    QDomElement columnList = owner.createElement(QStringLiteral("ColumnList"));
    for (const ColumnData *column : columnDataList)
        column->columnDataSave(columnList);
    parent.appendChild(columnList);
}

// Tags other than the two known ones are ignored, and a part that is absent leaves its current
// data alone. With keepRowHeights the columns are still replaced.
void RowColumnData::parse(const QDomElement &parent, bool keepRowHeights)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        switch (QuarkManager::quarkFromString(child.tagName())) {
        case QkRowHeightList:
            if (!keepRowHeights)
                parseRowHeights(child);
            break;
        case QkColumnList:
            parseColumns(child);
            break;
        default:
            break;
        }
    }
}

void RowColumnData::parseRowHeights(const QDomElement &element)
{
    const QString text = element.attribute(QStringLiteral("RowHeight"));
    // Splitting an empty text would give one empty part and so a single height of 0; the current
    // heights are kept instead.
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(';'));
    rowHeightsChanged();
    rowHeightList.clear();
    rowHeightList.reserve(parts.size());
    // An unreadable part still takes its slot: "30;abc;45" gives 30, 0 and 45, so later heights
    // stay with their tasks. The count need not match the tasks; fitRowHeightsToTasks evens it
    // out.
    for (const QString &part : parts)
        rowHeightList.append(saneLength(part.toDouble()));
}

// The old columns are deleted before reading, so pointers to them become invalid, and an element
// without children leaves the grid with no columns.
void RowColumnData::parseColumns(const QDomElement &element)
{
    clearColDataList();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto *column = new ColumnData;
        column->columnDataParse(child);
        columnDataList.append(column);
    }
}

void RowColumnData::getUndoRowVal(UndoItemData *data) const
{
    if (!data)
        return;
    for (double height : rowHeightList)
        data->intValues.append(int(height));
}

void RowColumnData::setUndoRowVal(const UndoItemData *data)
{
    rowHeightsChanged();
    if (!data)
        return;
    // Heights are matched by position. Rows beyond the record keep their present height, and
    // surplus recorded values are ignored.
    const int count = qMin(rowHeightList.size(), data->intValues.size());
    for (int pos = 0; pos < count; ++pos)
        rowHeightList[pos] = data->intValues.at(pos);
}

void RowColumnData::ColumnData::columnDataSave(QDomElement &list) const
{
    QDomElement element = list.ownerDocument().createElement(QStringLiteral("Column"));
    element.setAttribute(QStringLiteral("IsHide"), isHide ? 1 : 0);
    // A column without a known kind is written under the key found for its title.
    element.setAttribute(QStringLiteral("Key"), kind >= 0 ? kind : columnIdOfTitle(title));
    // Dividing by the scale makes the file independent of the screen: 360 at a scale of 1.5 is
    // stored as 240. Sixteen digits keep repeated saving and loading from drifting visibly.
    element.setAttribute(QStringLiteral("Width"), QString::number(width / UnitUtil::dpiScale96(), 'g', 16));
    list.appendChild(element);
}

void RowColumnData::ColumnData::columnDataParse(const QDomElement &element)
{
    const QString hide = element.attribute(QStringLiteral("IsHide"));
    if (!hide.isEmpty())
        isHide = hide.toInt() != 0;
    const QString key = element.attribute(QStringLiteral("Key"));
    if (!key.isEmpty()) {
        const int id = key.toInt();
        // A key outside 0 to 24 gives kind -1, so the column is kept in place but matches no kind
        // search.
        kind = id >= 0 && id < ColCount ? id : -1;
        title = s_columnNames.value(id);
    }
    const QString widthText = element.attribute(QStringLiteral("Width"));
    // The limit applies before scaling, so the width in memory may exceed 100000 on a scaled
    // screen.
    if (!widthText.isEmpty())
        width = saneLength(widthText.toDouble()) * UnitUtil::dpiScale96();
}

// setUndoColVal reads the first item of each list, so the record should have empty lists when this
// appends to it.
void RowColumnData::ColumnData::getUndoColVal(UndoColData *data) const
{
    if (!data)
        return;
    data->kind = kind;
    data->intValues.append(isHide ? 1 : 0);
    data->doubleValues.append(width);
    data->stringValues.append(title);
}

void RowColumnData::ColumnData::setUndoColVal(const UndoColData *data)
{
    if (!data)
        return;
    kind = data->kind;
    // A record missing a list restores only what it holds rather than reading past its end.
    if (!data->intValues.isEmpty())
        isHide = data->intValues.first() != 0;
    if (!data->doubleValues.isEmpty())
        width = data->doubleValues.first();
    if (!data->stringValues.isEmpty())
        title = data->stringValues.first();
}
