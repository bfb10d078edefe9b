#ifndef QUARKMANAGER_H
#define QUARKMANAGER_H

#include "vlbasecore_export.h"

#include <QMap>
#include <QString>
#include <QVector>

// Ids of the interned names. Readers switch on these, so the order is binding.
enum QuarkId : unsigned int {
    QkNone = 0,
    QkMm, QkCm, QkM, QkKm, QkIn, QkFtIn, QkFt, QkYd, QkMi, QkPt, QkPica, QkDidot, QkCicero, QkPx,
    QkDeg, QkRad, QkDa, QkV,
    QkPage, QkReserved20, QkWidth, QkHeight, QkX, QkY,
    QkDocument, QkVersion, QkPrintSetup, QkGanttOption, QkType, QkID, QkValue, QkReserved32,
    QkTask, QkWorkDay, QkMajorUnit, QkMinorUnit, QkProjectUnit, QkBaselineCost, QkStartDate,
    QkFinishDate, QkStartTime, QkFinishTime, QkUnitWidth, QkTaskList, QkAutoZoom, QkAuto, QkThemeIndex,
    QkResourceInfo, QkRowColumn, QkRowHeightList, QkColumnList, QkPrintCfg, QkFormat, QkResourceList,
    QkHyperlinks, QkHyperlink, QkDescription, QkAddress, QkSubAddress, QkRelatAddress, QkExtraInfo,
    QkDefault,
    QkHSpacing, QkVSpacing, QkColor, QkCharacter, QkParagraph, QkList, QkLineFormat,
    QkSolid, QkHatch, QkLinear, QkRadial, QkRectangle, QkReserved75,
    QkLib, QkOpenLibIdx, QkMouseSensitive, QkMinValidDist, QkMinValidSize, QkHideCptsMinSize,
    QkAutoSaveElapse, QkUndoLevel, QkRecentTemplates, QkRecentFileNum, QkDefaultTheme, QkAntiAlias,
    QkCheckUpdate, QkRecovery, QkClipArtWHRatio, QkLastCrashTime, QkLanguage,
    QkCdStartTime, QkCdFinishTime, QkCdCalendar, QkCdCalendarList, QkCdExceptionName, QkCdStartDate,
    QkCdFinishDate, QkCdIsException, QkCdIsWork, QkCdDayTimes,
    QkExpSize, QkExpZoom, QkExpShapes, QkExpSolution, QkExpSolutionX, QkExpSolutionY, QkExpUnit,
    QkApplyTheme, QkExportFlag, QkReserved112, QkDateFormat, QkTimeFormat, QkCurrencyUnit, QkWindowPos,
    QkCount = QkWindowPos
};

// Maps the fixed vocabulary of unit words and XML names to small ids and back.
// One table per process, built on first use and never changed afterwards.
class VLBASECORE_EXPORT QuarkManager
{
public:
    static unsigned int quarkFromString(const QString &name);
    static QString quarkToString(int id);
    static void init();
    static void addAndVerify(unsigned int id, const QString &name);

    static QVector<QString> m_names;
    static QMap<QString, unsigned int> m_idMap;
    static bool m_inited;

private:
    QuarkManager() = delete;
};

#endif
