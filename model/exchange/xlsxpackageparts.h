#ifndef XLSXPACKAGEPARTS_H
#define XLSXPACKAGEPARTS_H

#include "vlganttmodule_export.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The folder tree and the fixed parts of an .xlsx package of three worksheets: content types,
// document properties, workbook, relationships and styles. Each writer returns false when its
// part could not be written.
class VLGANTTMODULE_EXPORT XlsxPackageParts
{
public:
    // Sets the folder paths below root (a trailing "/" or not names the same tree).
    explicit XlsxPackageParts(const QString &root);

    bool createFolders() const;
    bool createContent() const;
    bool createApp() const;
    // Both time stamps carry the one instant, in UTC.
    bool createCore(const QDateTime &now) const;
    // The workbook with its sheet names, its relationships and the package relationships.
    bool createOthers(const QStringList &sheetNames) const;
    // The stylesheet; cellXfs holds as many entries as its count says (at least one).
    bool createStyles(int cellFormats, const QString &dateTimeCode) const;
    // The installation's styles template, only where no styles part was written; false when
    // the copy failed.
    bool copyStylesTemplate() const;

    QString rootFolder;
    QString relsFolder;
    QString docPropsFolder;
    QString workbookFolder;
    QString worksheetsFolder;
    QString workbookRelsFolder;
    QString worksheetRelsFolder;
    QString themeFolder;

    static constexpr int kSheetCount = 3;
};

#endif
