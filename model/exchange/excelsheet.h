#ifndef EXCELSHEET_H
#define EXCELSHEET_H

#include <QString>
#include <QVector>

// One worksheet as read from a workbook: the cells of each row, each with its 0-based column,
// in column order. Row 0 holds the titles. Both Excel engines read a whole workbook into
// these first, so a damaged file is refused before the document is touched.
struct ExcelCell
{
    int column = 0;
    QString text;
};

struct ExcelSheet
{
    QVector<QVector<ExcelCell>> rows;
    int columnCount = 0;
};

#endif
