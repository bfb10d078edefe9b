#ifndef XLSDATAENGINE_H
#define XLSDATAENGINE_H

#include "vlganttmodule_export.h"
#include "excelrowimport.h"
#include "excelsheet.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <memory>

class PackedExcelSheet;
class VLDocument;
class VLTaskInfo;
namespace VlExcel {
class BasicExcelWorksheet;
}

// Reads and writes Excel 97-2003 workbooks (.xls) for one document.
class VLGANTTMODULE_EXPORT XLSDataEngine
{
    Q_DECLARE_TR_FUNCTIONS(XLSDataEngine)

public:
    explicit XLSDataEngine(VLDocument *doc);
    ~XLSDataEngine();
    XLSDataEngine(const XLSDataEngine &) = delete;
    XLSDataEngine &operator=(const XLSDataEngine &) = delete;

    // --- Import
    // Reads the title row of each sheet into the Excel title lists and pairs them by title.
    bool initExcelTitles(const QString &path);
    // Reads the data rows into the document; on failure the document is left as it was.
    bool importData(const QString &path);
    QString errorString() const { return m_error; }
    // The Start, Finish and Duration cells the last importData could not read.
    const ExcelImportReport &importReport() const { return m_report; }
    static QString getColNameByColumn(int column, VlExcel::BasicExcelWorksheet *sheet);
    void createDocTaskInfo(const ExcelSheet &sheet);
    void createDocResource(const ExcelSheet &sheet);
    void createWorkAssign(const ExcelSheet &sheet);
    void updateTaskInfoParentID(VLTaskInfo *task);

    // --- Export
    // Writes the workbook with the columns of the Excel title lists; the target is replaced
    // only once the whole file is written. False, with errorString(), on any failure.
    bool exportData(const QString &path);

    VLDocument *document = nullptr;

private:
    using Sheets = QVector<std::shared_ptr<const PackedExcelSheet>>;
    bool loadSheets(const QString &path, Sheets &sheets);

    QString m_error;
    ExcelImportReport m_report;
    // The sheets the title scan read, for the import that follows it: the workbook is read
    // once and kept packed. Kept while the file's size and time stay the same.
    struct ReadWorkbook
    {
        QString path;
        qint64 size = -1;
        qint64 modified = 0;
        Sheets sheets;
    };
    ReadWorkbook m_read;
};

#endif
