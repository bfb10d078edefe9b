#ifndef XLSXDATABASE_H
#define XLSXDATABASE_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class VLDocument;

// Folder paths, tables and texts that the .xlsx readers and writers share.
class VLGANTTMODULE_EXPORT XLSXDataBase
{
public:
    explicit XLSXDataBase(VLDocument *doc = nullptr);
    ~XLSXDataBase();
    XLSXDataBase(const XLSXDataBase &) = delete;
    XLSXDataBase &operator=(const XLSXDataBase &) = delete;

    // Column letters to a 1-based column number: A 1, Z 26, AA 27, ZZ 702; 0 for anything else.
    static int convertCharToNum(const QString &letters);

    // --- Reading
    // The shared strings of the package unpacked in folder (ending in "/"); empty when the
    // part is missing or unreadable.
    static QStringList praserShareStrXml(const QString &folder);
    static QStringList sharedStringsFromFile(const QString &path);

    // --- Writing (package parts)
    // Sets the folder paths below folder, creates the tree and writes the fixed parts. Each
    // writer returns false when its part could not be written.
    bool initExport(const QString &folder);
    bool createContent();
    bool createApp();
    bool createCore();
    bool createOthers();
    // From sharedStrings; an empty list still gives a valid part, which the relationships name.
    bool createSharedString();
    // The number formats of formatKinds as (id, code) pairs.
    void combineExportFormat();

    // Sheet names in sheet order: tasks, resources, assignments.
    static QStringList s_xmlNameList;

    QString rootPath;
    QString relsPath;
    QString docPropsPath;
    QString xlPath;
    QString dateTimeFormat;
    QString worksheetsPath;
    QString xlRelsPath;
    QString worksheetRelsPath;
    QString themePath;
    VLDocument *document = nullptr;
    QStringList sharedStrings;
    QList<QPair<int, QString>> numFmtList;
    QString currencyFormat;
    QList<int> formatKinds;
};

#endif
