#include "gridtextsearch.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "undostep.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <algorithm>

GridTextSearch::GridTextSearch(VLDocument *document)
    : m_document(document)
{
}

void GridTextSearch::setOptions(const QString &find, const QString &column, bool caseSensitive, bool wholeWords)
{
    m_find = find;
    m_column = column;
    m_caseSensitive = caseSensitive;
    m_wholeWords = wholeWords;
}

bool GridTextSearch::hasGrid() const
{
    const RowColumnData *grid = m_document ? m_document->rowColumnData : nullptr;
    return grid && !m_find.isEmpty() && grid->rowCount() > 0 && grid->columnCount() > 0;
}

int GridTextSearch::chosenColumn() const
{
    return m_column.isEmpty() ? -1 : m_document->rowColumnData->getColumnByName(m_column);
}

bool GridTextSearch::matches(int row, int column) const
{
    return m_document->findTextStr(m_document->rowColumnData->itemText(row, column), m_find, m_caseSensitive,
                                   m_wholeWords);
}

// Across a row, then the next row; with one chosen column down its rows. Wraps at the ends.
void GridTextSearch::step(bool backward, int &row, int &column) const
{
    const int rows = m_document->rowColumnData->rowCount();
    const int columns = m_document->rowColumnData->columnCount();
    const bool allColumns = m_column.isEmpty();
    if (!backward) {
        if (allColumns && ++column < columns)
            return;
        if (allColumns)
            column = 0;
        row = (row + 1) % rows;
        return;
    }
    if (allColumns && --column >= 0)
        return;
    if (allColumns)
        column = columns - 1;
    row = row > 0 ? row - 1 : rows - 1;
}

GridTextSearch::FindResult GridTextSearch::find(bool backward, int &row, int &column) const
{
    if (!hasGrid())
        return NotFound;
    const int rows = m_document->rowColumnData->rowCount();
    const int columns = m_document->rowColumnData->columnCount();
    const int chosen = chosenColumn();
    if (!m_column.isEmpty() && chosen < 0)
        return NotFound;
    const int currentRow = row;
    const int currentColumn = column;
    int r = row >= 0 ? std::min(row, rows - 1) : (backward ? rows - 1 : 0);
    int c = chosen >= 0 ? chosen : (column >= 0 ? std::min(column, columns - 1) : (backward ? columns - 1 : 0));
    const int startRow = r;
    const int startColumn = c;
    bool atCurrent = false;
    do {
        if (matches(r, c)) {
            if (r == currentRow && c == currentColumn) {
                atCurrent = true;
            } else {
                row = r;
                column = c;
                return FoundElsewhere;
            }
        }
        step(backward, r, c);
    } while (r != startRow || c != startColumn);
    return atCurrent ? OnlyCurrent : NotFound;
}

bool GridTextSearch::nextHit(const QString &replacement, int &row, int &column, int endRow, int endColumn,
                             bool startInclusive, QString &replaced) const
{
    int r = row;
    int c = column;
    if (!startInclusive) {
        step(false, r, c);
        if (r == endRow && c == endColumn)
            return false;
    }
    do {
        QString text = m_document->rowColumnData->itemText(r, c);
        if (m_document->findTextStr(text, m_find, m_caseSensitive, m_wholeWords)
            && m_document->replaceTextStr(text, m_find, replacement, m_caseSensitive, m_wholeWords, false)
            && m_document->getTaskInfoByRow(r)) {
            row = r;
            column = c;
            replaced = text;
            return true;
        }
        step(false, r, c);
    } while (r != endRow || c != endColumn);
    return false;
}

bool GridTextSearch::movesOthers(int column) const
{
    const RowColumnData::ColumnData *data = m_document->rowColumnData->getColumnDataByColumn(column);
    const int id = data ? data->kind : -1;
    return id == RowColumnData::ColDuration || id == RowColumnData::ColProgress;
}

bool GridTextSearch::replace(const QString &replacement, int &row, int &column)
{
    // The same text in and out would find the same cell for ever.
    if (!hasGrid() || m_find == replacement)
        return false;
    const RowColumnData *grid = m_document->rowColumnData;
    const int chosen = chosenColumn();
    if (!m_column.isEmpty() && chosen < 0)
        return false;
    int r = std::clamp(row, 0, grid->rowCount() - 1);
    int c = chosen >= 0 ? chosen : std::clamp(column, 0, grid->columnCount() - 1);
    QString replaced;
    if (!nextHit(replacement, r, c, r, c, true, replaced))
        return false;
    row = r;
    column = c;
    if (!grid->isReplaceColumn(c))
        return true;
    VLTaskInfo *task = m_document->getTaskInfoByRow(r);
    UndoStep step(m_document, UndoReplaceText, TaskAction::ScopeTasks);
    if (movesOthers(c))
        ActionManager::backAllTaskData();
    else
        ActionManager::addChangeTaskInfo(task);
    writeBack(task, replaced, c);
    step.commit();
    return true;
}

int GridTextSearch::replaceAll(const QString &replacement, int &row, int &column)
{
    if (!hasGrid() || m_find == replacement)
        return 0;
    const RowColumnData *grid = m_document->rowColumnData;
    const int chosen = chosenColumn();
    if (!m_column.isEmpty() && chosen < 0)
        return 0;
    const int startColumn = chosen >= 0 ? chosen : 0;
    UndoStep step(m_document, UndoReplaceText, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    int hits = 0;
    int r = 0;
    int c = startColumn;
    QString replaced;
    bool inclusive = true;
    while (nextHit(replacement, r, c, 0, startColumn, inclusive, replaced)) {
        ++hits;
        row = r;
        column = c;
        if (grid->isReplaceColumn(c))
            writeBack(m_document->getTaskInfoByRow(r), replaced, c);
        inclusive = false;
    }
    if (hits == 0)
        return 0;
    step.commit();
    return hits;
}

bool GridTextSearch::writeBack(VLTaskInfo *task, const QString &text, int column)
{
    const RowColumnData::ColumnData *data =
        m_document && task ? m_document->rowColumnData->getColumnDataByColumn(column) : nullptr;
    if (!data)
        return false;
    // Replace All records every write in its one step.
    TaskEditor editor(m_document, TaskEditor::CallersStep);
    switch (data->kind) {
    case RowColumnData::ColTask:
        editor.rename(task, text);
        return true;
    case RowColumnData::ColDuration: {
        const unsigned int unit = task->durationUnits;
        const double value = DataFormat::numberStringFromString(text, unit == UnitMinute ? 0 : 1).toDouble();
        // A replacement without length leaves the duration alone.
        if (value > 0)
            editor.setDuration(task, value);
        return true;
    }
    case RowColumnData::ColProgress:
        editor.setProgress(task, DataFormat::numberStringFromString(text, 1).toDouble());
        return true;
    case RowColumnData::ColPriority:
        task->priority = std::clamp(DataFormat::numberStringFromString(text, 0).toInt(), 0, 8);
        return true;
    case RowColumnData::ColNotes:
        task->notes = text;
        return true;
    case RowColumnData::ColBaselineCost: {
        const QString number = DataFormat::numberStringFromString(text, 2);
        task->baselineCost = number.startsWith(QLatin1Char('-')) ? QStringLiteral("0") : number;
        return true;
    }
    default:
        return false;
    }
}
