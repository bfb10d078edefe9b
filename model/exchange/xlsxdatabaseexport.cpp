/*
 * Creates the fixed parts of an .xlsx package, its shared strings and its number formats.
 * initExport must come first: it sets the folder paths, and the create methods return false while
 * the path they need is empty. The part writers rebuild an XlsxPackageParts from rootPath on each
 * call, so the paths are the state they share.
 */
#include "xlsxdatabase.h"

#include "excelexportlayout.h"
#include "vldocument.h"
#include "xlsxpackageparts.h"
#include "xlsxsharedstrings.h"

#include <QDateTime>

namespace {
XlsxPackageParts partsAt(const QString &root)
{
    return XlsxPackageParts(root);
}
} // namespace

bool XLSXDataBase::initExport(const QString &folder)
{
    // The slash is added here, so folder is passed without one at its end.
    const XlsxPackageParts parts(folder + QLatin1Char('/'));
    rootPath = parts.rootFolder;
    relsPath = parts.relsFolder;
    docPropsPath = parts.docPropsFolder;
    xlPath = parts.workbookFolder;
    worksheetsPath = parts.worksheetsFolder;
    xlRelsPath = parts.workbookRelsFolder;
    worksheetRelsPath = parts.worksheetRelsFolder;
    themePath = parts.themeFolder;
    // Every step runs, so one missing part does not hide the others.
    const bool folders = parts.createFolders();
    const bool content = createContent();
    const bool app = createApp();
    const bool core = createCore();
    const bool others = createOthers();
    return folders && content && app && core && others;
}

bool XLSXDataBase::createContent()
{
    return !rootPath.isEmpty() && partsAt(rootPath).createContent();
}

bool XLSXDataBase::createApp()
{
    return !rootPath.isEmpty() && partsAt(rootPath).createApp();
}

bool XLSXDataBase::createCore()
{
    // The creation time follows the document's own clock when there is a document, otherwise the
    // system clock; both are in UTC.
    const QDateTime now = document ? QDateTime::fromSecsSinceEpoch(qint64(document->currentSecs()), Qt::UTC)
                                   : QDateTime::currentDateTimeUtc();
    return !rootPath.isEmpty() && partsAt(rootPath).createCore(now);
}

bool XLSXDataBase::createOthers()
{
    // The static name list counts only when it has at least three entries, one for each sheet; a
    // shorter list is passed over as a whole for the default names.
    return !rootPath.isEmpty()
        && partsAt(rootPath).createOthers(ExcelExportLayout::sanitizedSheetNames(
            XLSXDataBase::s_xmlNameList.size() >= 3 ? s_xmlNameList : ExcelExportLayout::fromDocument(nullptr).sheetNames));
}

bool XLSXDataBase::createSharedString()
{
    if (xlPath.isEmpty())
        return false;
    XlsxSharedStrings table;
    for (const QString &text : qAsConst(sharedStrings))
        table.indexOf(text);
    return table.write(xlPath + QStringLiteral("sharedStrings.xml"));
}

void XLSXDataBase::combineExportFormat()
{
    // Adds one pair for each kind, in order. Only kinds with a format code of their own use up a
    // number: kinds 1, 0, 4 give the ids 176, 49, 177. The others get a fixed id with an empty
    // code, and an unlisted kind gets id 0.
    int nextCustom = 176;
    for (int kind : qAsConst(formatKinds)) {
        switch (kind) {
        case 0: numFmtList.append({49, QString()}); break;
        case 7: numFmtList.append({10, QString()}); break;
        case 8: numFmtList.append({11, QString()}); break;
        case 1: numFmtList.append({nextCustom++, QStringLiteral("0.00_);(0.00)")}); break;
        case 2: numFmtList.append({nextCustom++, QStringLiteral("yyyy\"年\"m\"月\"d\"日\";@")}); break;
        case 4: numFmtList.append({nextCustom++, currencyFormat}); break;
        default: numFmtList.append({0, QString()}); break;
        }
    }
}
