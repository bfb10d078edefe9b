#ifndef XLSXDATAENGINE_H
#define XLSXDATAENGINE_H

#include "vlganttmodule_export.h"
#include "excelrowimport.h"
#include "excelsheet.h"
#include "xlsxdatabase.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

class VLTaskInfo;

// Reads and writes .xlsx packages for one document.
class VLGANTTMODULE_EXPORT XLSXDataEngine : public XLSXDataBase
{
    Q_DECLARE_TR_FUNCTIONS(XLSXDataEngine)

public:
    explicit XLSXDataEngine(VLDocument *doc);
    ~XLSXDataEngine();

    // --- Import
    // Reads the title row of each sheet into the Excel title lists and pairs them by title.
    bool initExcelTitles(const QString &path);
    // Reads the data rows into the document; on failure the document is left as it was.
    bool importData(const QString &path);
    QString errorString() const { return m_error; }
    // The Start, Finish and Duration cells the last importData could not read.
    const ExcelImportReport &importReport() const { return m_report; }
    // Reads every worksheet of the package unpacked in folder (ending in "/").
    bool praserSheetXml(const QString &folder, const QStringList &sharedStrings, QVector<ExcelSheet> &sheets);
    void parseStylesXml(const QString &folder);
    // The date-time pattern of an Excel number-format code; empty when it is no date or time code.
    static QString parseFormatType(const QString &code);
    void createDocTaskInfo(const ExcelSheet &sheet);
    void createDocResource(const ExcelSheet &sheet);
    void createWorkAssign(const ExcelSheet &sheet);
    void updateTaskInfoParentID(VLTaskInfo *task);

    // --- Export
    // Writes the package with the columns of the Excel title lists into folder, as a tree;
    // false, with errorString(), when a part could not be written.
    bool exportData(const QString &folder);
    // The same zipped into path, which is replaced only once the package is complete.
    bool exportFile(const QString &path);

private:
    bool readPackage(const QString &path, QVector<ExcelSheet> &sheets);

    QString m_error;
    ExcelImportReport m_report;
    // The sheets the title scan read, for the import that follows it: the package is unpacked
    // and parsed once. Kept while the file's size and time stay the same.
    struct ReadPackage
    {
        QString path;
        qint64 size = -1;
        qint64 modified = 0;
        QVector<ExcelSheet> sheets;
        QString dateTimeFormat;
    };
    ReadPackage m_read;
};

#endif
