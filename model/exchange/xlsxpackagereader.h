#ifndef XLSXPACKAGEREADER_H
#define XLSXPACKAGEREADER_H

#include "excelsheet.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QXmlStreamReader;

// Reads the worksheets of an unpacked .xlsx package into sheets of cell texts: sheets in
// workbook order, cells placed by their references, strings resolved by their cell type.
class XLSXPackageReader
{
    Q_DECLARE_TR_FUNCTIONS(XLSXPackageReader)

public:
    // folder ends in "/".
    explicit XLSXPackageReader(const QString &folder);

    // The first maxSheets worksheets; false, with errorString(), for a damaged package.
    bool read(QVector<ExcelSheet> &sheets, int maxSheets);
    QString errorString() const { return m_error; }

    // Shared strings of a part; false when the part exists but cannot be read.
    static bool readSharedStrings(const QString &path, QStringList &strings);
    // 0-based column of a reference such as "AB12" (up to XFD); -1 when it is none.
    static int columnOfReference(const QString &reference);
    static int columnOfReference(const QStringRef &reference);

private:
    bool worksheetPaths(QStringList &paths);
    bool workbookSheetTargets(QStringList &targets);
    QStringList listedWorksheets() const;
    bool insideFolder(const QString &path) const;
    void readDateStyles();
    bool readSheet(const QString &path, ExcelSheet &sheet);
    bool readRow(QXmlStreamReader &xml, ExcelSheet &sheet);
    bool readCell(QXmlStreamReader &xml, int defaultColumn, ExcelCell &cell, bool &hasValue);
    bool cellValue(const QStringRef &type, const QString &value, int style, QString &text);
    bool sharedString(QXmlStreamReader &xml, QString &text);
    bool fail(const QString &message);

    QString m_folder;
    QString m_sheetName;
    QString m_error;
    QStringList m_sharedStrings;
    bool m_date1904 = false;
    // Cell formats whose number format shows a date or a time.
    QSet<int> m_dateStyles;
};

#endif
