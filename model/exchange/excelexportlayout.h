#ifndef EXCELEXPORTLAYOUT_H
#define EXCELEXPORTLAYOUT_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QString>
#include <QStringList>

class VLDocument;

// What an Excel export writes: the three sheet names and, per sheet, the column titles with
// the field each column shows (-1 for an empty column). Both workbook forms share it.
class VLGANTTMODULE_EXPORT ExcelExportLayout
{
public:
    enum Sheet { TaskSheet = 0, ResourceSheet = 1, AssignSheet = 2, SheetCount = 3 };

    struct Column {
        QString title;
        int key = -1;
    };

    // The grid's columns in grid order, hidden ones included, then "Successors"; every
    // resource and assignment field; the default sheet names.
    static ExcelExportLayout fromDocument(const VLDocument *doc);
    // The Excel title lists that the mapping dialog filled for this export. A column's field
    // is found by the title of the program record its pos names (its own title when none),
    // so renamed columns keep their field.
    static ExcelExportLayout fromExcelTitles();

    // The task column id whose title equals the text, -1 when none.
    static int taskKeyOfTitle(const QString &title);

    // Names a workbook accepts: at most 31 characters, none of :\/?*[], no apostrophe at
    // either end, not empty, and no two equal when case is ignored.
    static QStringList sanitizedSheetNames(const QStringList &names);

    // A workbook format's size: rows below the titles and columns of one worksheet.
    struct Limits {
        int dataRows;
        int columns;
    };
    static constexpr Limits kXlsLimits = {65535, 256};
    static constexpr Limits kXlsxLimits = {1048575, 16384};

    // Why doc cannot be exported to path in a format of these limits (a sheet with more rows
    // or columns than a worksheet holds); empty when it fits.
    QString limitRefusal(VLDocument *doc, const QString &path, const Limits &limits) const;
    // The row part of limitRefusal, which needs no columns: counted without building a row,
    // so a plan too large is refused before any work on it.
    static QString rowRefusal(VLDocument *doc, const QString &path, const Limits &limits);

    QStringList sheetNames;
    QList<Column> columns[SheetCount];
};

#endif
