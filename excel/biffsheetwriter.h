#ifndef BIFFSHEETWRITER_H
#define BIFFSHEETWRITER_H

#include "vlexcel_export.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace VlExcel {

// One worksheet's BIFF8 substream, built as its cells are given: each cell becomes its record
// at once, so a sheet never exists as a grid of cells. Cells are given row by row, left to
// right; an empty text and a cell beyond the format's 65536 rows or 256 columns are dropped.
class VLEXCEL_EXPORT BiffSheetWriter
{
public:
    // With a spool (a seekable device open for writing), the records go to it in blocks as
    // the sheet grows, each sheet after the one before: finish() then leaves the substream
    // there, returns nothing and spooledSize() tells its length.
    explicit BiffSheetWriter(QIODevice *spool = nullptr);

    // keepEmpty: an empty text is still written, as an empty label.
    void text(unsigned int row, unsigned int col, const QString &text, bool keepEmpty = false);
    void number(unsigned int row, unsigned int col, double value);
    // Widens the extent the sheet declares to at least rows x cols.
    void extendTo(unsigned int rows, unsigned int cols);
    // The finished substream; the writer starts over empty.
    QByteArray finish(bool selected);
    // The length of the last sheet finished into the spool; -1 when the spool refused data.
    qint64 spooledSize() const { return m_spooledSize; }

private:
    bool take(unsigned int row, unsigned int col);
    void spill(bool all);
    void patchExtent();

    QIODevice *m_spool = nullptr;
    qint64 m_sheetStart = 0;     // where the sheet begins in the spool
    qint64 m_spilled = 0;        // bytes of the sheet already in the spool
    qint64 m_spooledSize = 0;
    bool m_failed = false;
    QByteArray m_data;
    unsigned int m_rows = 0;
    unsigned int m_cols = 0;
};

} // namespace VlExcel

#endif
