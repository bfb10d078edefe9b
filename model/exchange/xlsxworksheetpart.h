#ifndef XLSXWORKSHEETPART_H
#define XLSXWORKSHEETPART_H

#include "vlganttmodule_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

class XlsxSharedStrings;

// One worksheet of an .xlsx package being written. Rows are appended in order from row 1,
// their cells from column A; every cell is a shared string.
class VLGANTTMODULE_EXPORT XlsxWorksheetPart
{
public:
    explicit XlsxWorksheetPart(XlsxSharedStrings &strings);

    void appendRow(const QStringList &cells);
    int rowCount() const { return m_rows.size(); }

    // Only the selected sheet carries tabSelected; Excel groups all selected sheets.
    bool write(const QString &path, int columnCount, bool selected) const;

    // "A" for 1, "Z" for 26, "AA" for 27.
    static QString columnName(int column);

private:
    XlsxSharedStrings &m_strings;
    QVector<QVector<int>> m_rows;
};

#endif
