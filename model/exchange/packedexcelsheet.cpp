/*
 * Packs cell texts into one byte buffer beside an index, then serves them row by row. add()
 * appends to both, and finish() sorts the index if needed and builds the row starts, between two
 * of which row() finds its cells to decode. Until finish() has run, or once a later cell raises
 * the row count, row() returns nothing because the table of starts has the wrong size.
 */
#include "packedexcelsheet.h"

#include <algorithm>
#include <cstring>

namespace {
bool fitsLatin1(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// A length of 300 becomes the bytes 0xAC 0x02: its low seven bits (44) with the high bit set to
// say more follow, then 2.
void appendLength(QByteArray &out, quint32 length)
{
    while (length >= 0x80) {
        out.append(char(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    out.append(char(length));
}
} // namespace

namespace {
// These limits also keep the narrowing in add() lossless: row 65535 just fits the quint16 and
// column 255 the quint8.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;

bool inSheet(int row, int column)
{
    return row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns;
}
} // namespace

void PackedExcelSheet::extendTo(int row, int column)
{
    if (!inSheet(row, column))
        return;
    m_rows = qMax(m_rows, row + 1);
    m_columns = qMax(m_columns, column + 1);
}

void PackedExcelSheet::add(int row, int column, const QString &text)
{
    if (!inSheet(row, column))
        return;
    extendTo(row, column);
    const bool wide = !fitsLatin1(text);
    // A repeat of the last place also clears the flag, since order() is what drops the replaced
    // cell.
    if (!m_cells.isEmpty()) {
        const Cell &last = m_cells.constLast();
        if (row < last.row || (row == last.row && column <= last.column))
            m_ordered = false;
    }
    m_cells.append(Cell{quint32(m_text.size()), quint16(row), quint8(column), quint8(wide)});
    appendLength(m_text, quint32(text.size()));
    if (wide) {
        m_text.append(reinterpret_cast<const char *>(text.constData()), text.size() * 2);
    } else {
        const int at = m_text.size();
        m_text.resize(at + text.size());
        char *out = m_text.data() + at;
        for (QChar c : text)
            *out++ = char(c.unicode());
    }
}

void PackedExcelSheet::order()
{
    // Stable, so of the cells of one place the last given stays last and is kept.
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Compacts in place: kept never passes i, so no unread cell is overwritten. A replaced text
    // loses its index entry but its bytes stay in m_text.
    int kept = 0;
    for (int i = 0; i < m_cells.size(); ++i) {
        const bool replaced = i + 1 < m_cells.size() && m_cells.at(i + 1).row == m_cells.at(i).row
                              && m_cells.at(i + 1).column == m_cells.at(i).column;
        if (!replaced)
            m_cells[kept++] = m_cells.at(i);
    }
    m_cells.resize(kept);
    m_ordered = true;
}

void PackedExcelSheet::finish()
{
    if (!m_ordered)
        order();
    m_cells.squeeze();
    m_text.squeeze();
    // Cells in rows 0, 0 and 2 of three rows give the starts 0, 2, 2, 3; row 1 is empty because
    // its start equals its end.
    m_rowStart.fill(0, m_rows + 1);
    int cell = 0;
    for (int r = 0; r <= m_rows; ++r) {
        while (cell < m_cells.size() && m_cells.at(cell).row < r)
            ++cell;
        m_rowStart[r] = quint32(cell);
    }
}

QString PackedExcelSheet::textOf(const Cell &cell) const
{
    const char *at = m_text.constData() + cell.offset;
    quint32 length = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 byte = quint8(*at++);
        length |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    if (!cell.wide)
        return QString::fromLatin1(at, int(length));
    QString text(int(length), Qt::Uninitialized);
    // Copied bytewise because the characters may start at an odd address in the buffer.
    std::memcpy(text.data(), at, length * 2);
    return text;
}

QVector<ExcelCell> PackedExcelSheet::row(int index) const
{
    QVector<ExcelCell> cells;
    if (index < 0 || index >= m_rows || m_rowStart.size() != m_rows + 1)
        return cells;
    const int first = int(m_rowStart.at(index));
    const int end = int(m_rowStart.at(index + 1));
    cells.reserve(end - first);
    for (int i = first; i < end; ++i)
        cells.append(ExcelCell{m_cells.at(i).column, textOf(m_cells.at(i))});
    return cells;
}

QVector<bool> PackedExcelSheet::usedColumns() const
{
    QVector<bool> used(m_columns, false);
    // Starts at the second row, so a column with text in the first row alone counts as unused.
    const int first = m_rowStart.size() > 1 ? int(m_rowStart.at(1)) : m_cells.size();
    for (int i = first; i < m_cells.size(); ++i)
        used[m_cells.at(i).column] = true;
    return used;
}
