#ifndef PACKEDEXCELSHEET_H
#define PACKEDEXCELSHEET_H

#include "vlganttmodule_export.h"
#include "excelrowsource.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// A worksheet read from a workbook, kept compact until its rows are imported: the texts lie in
// one buffer, each in Latin-1 when it fits and in UTF-16 otherwise, beside an index of eight
// bytes a cell sorted by row and column. A row's texts are made only when it is read.
class VLGANTTMODULE_EXPORT PackedExcelSheet : public ExcelRowSource
{
public:
    // Cells beyond the 65,536 rows and 256 columns of a sheet are dropped.
    // The sheet reaches at least to (row, column), whether or not a text is kept there.
    void extendTo(int row, int column);
    // The text of the cell at (row, column); a later text of the same cell replaces it.
    void add(int row, int column, const QString &text);
    // Orders the cells and gives back the spare room; call once all cells are added.
    void finish();

    int rowCount() const override { return m_rows; }
    int columnCount() const override { return m_columns; }
    QVector<ExcelCell> row(int index) const override;
    QVector<bool> usedColumns() const override;

    // Where a cell's text starts in the buffer, and how it is written.
    struct Cell
    {
        quint32 offset;
        quint16 row;
        quint8 column;
        quint8 wide;
    };

private:
    QString textOf(const Cell &cell) const;
    void order();

    QVector<Cell> m_cells;
    // Where each row's cells start in m_cells, and one past the last row.
    QVector<quint32> m_rowStart;
    // Per text: its length in characters (7 bits a byte, low first), then its characters.
    QByteArray m_text;
    int m_rows = 0;
    int m_columns = 0;
    bool m_ordered = true;
};

Q_DECLARE_TYPEINFO(PackedExcelSheet::Cell, Q_PRIMITIVE_TYPE);

#endif
