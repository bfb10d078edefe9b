#ifndef BIFFCELLSINK_H
#define BIFFCELLSINK_H

#include "vlexcel_export.h"

#include <QString>

namespace VlExcel {

// Takes the cells of a workbook as they are read, sheet by sheet, in the order of the file's
// records: a cell given twice keeps its last value. Rows and columns lie inside the format's
// limits and numbers are finite.
class VLEXCEL_EXPORT BiffCellSink
{
public:
    virtual ~BiffCellSink() = default;

    virtual void beginSheet(const QString &name) = 0;
    virtual void integer(quint16 row, quint16 col, int value) = 0;
    virtual void number(quint16 row, quint16 col, double value) = 0;
    virtual void text(quint16 row, quint16 col, const QString &text) = 0;
    virtual void endSheet() = 0;
};

} // namespace VlExcel

#endif
