/*
 * Walks the cells of the task grid to find text or replace it, moving with one wrapping step
 * function. The find call passes over the cell the caller stands on, while single and full
 * replacement share one helper that looks for the next replaceable cell and hands back its new
 * text without writing it. The writing goes through TaskEditor. The options have to be set first,
 * because with an empty search text finding and replacing return without a hit.
 */
#include "gridtextsearch.h"

#include "rowcolumndata.h"
#include "taskeditor.h"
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

// Guards the arithmetic that follows: step() takes a remainder by the row count, and clamping to
// the last index needs at least one row and one column.
bool GridTextSearch::hasGrid() const
{
    const RowColumnData *grid = m_document ? m_document->rowColumnData : nullptr;
    return grid && !m_find.isEmpty() && grid->rowCount() > 0 && grid->columnCount() > 0;
}

// A negative result stands for no chosen column and for a title the grid does not have, so callers
// also test m_column to tell the two apart.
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
    // With 4 rows and 3 columns, (0, 2) goes forward to (1, 0) and (3, 2) to (0, 0); backward, (0,
    // 0) goes to (3, 2).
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
    // Without a current cell the round begins at the first cell, or at the last when going
    // backward. The current cell itself is tested but only noted. With a chosen column the start
    // may differ from it: from (2, 0) with column 3 chosen, (2, 3) is tested first and counts as
    // elsewhere.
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
        // The text is a local copy that replaceTextStr() changes, so the grid stays as it is and
        // the caller gets the result in replaced.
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
    if (grid->isReplaceColumn(c))
        TaskEditor(m_document).setCellText(m_document->getTaskInfoByRow(r), columnKind(c), replaced);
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
    int hits = 0;
    TaskEditor(m_document).batch(UndoReplaceText, [&](TaskEditor &editor) {
        int r = 0;
        int c = startColumn;
        QString replaced;
        bool inclusive = true;
        // Only the first call may test the starting cell; later ones step on first and stop on
        // coming back to it. Each cell is thus visited once, and replacing "a" by "aa" ends after
        // one round though the new text still matches.
        while (nextHit(replacement, r, c, 0, startColumn, inclusive, replaced)) {
            ++hits;
            row = r;
            column = c;
            if (grid->isReplaceColumn(c))
                editor.setCellText(m_document->getTaskInfoByRow(r), columnKind(c), replaced);
            inclusive = false;
        }
        return hits > 0;
    });
    return hits;
}

int GridTextSearch::columnKind(int column) const
{
    const RowColumnData::ColumnData *data = m_document->rowColumnData->getColumnDataByColumn(column);
    return data ? data->kind : -1;
}

bool GridTextSearch::writeBack(VLTaskInfo *task, const QString &text, int column)
{
    if (!m_document || !task)
        return false;
    return TaskEditor(m_document, TaskEditor::CallersStep).setCellText(task, columnKind(column), text);
}
