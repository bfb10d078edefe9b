#ifndef VLCONFIG_H
#define VLCONFIG_H

#include "vlganttmodule_export.h"

#include <QRect>
#include <QString>
#include <QStringList>

// The application settings: one instance per process, VLDocument::s_config.
class VLGANTTMODULE_EXPORT VLConfig
{
public:
    enum FormatMark : unsigned int { MarkDateFormat = 0x1, MarkCurrencyUnit = 0x2, MarkTimeFormat = 0x4 };
    enum OptionFlag : unsigned int { OptAntiAlias = 0x2, OptCheckUpdate = 0x4, OptRecovery = 0x8 };

    VLConfig();

    unsigned int formatMarks = 0;
    float mouseSensitive = 1.5f;
    float minValidDist = 5.0f;
    float minValidSize = 10.0f;
    float hideCptsMinSize = 20.0f;
    unsigned int autoSaveElapse = 600;
    int undoLevel = 60;
    int recentTemplates = 20;
    int recentFileNum = 50;
    int defaultTheme = 1;
    int language = 0;
    int expSize = 0;
    int expZoom = 2;
    int expShapes = 0;
    int expSolution = 0;
    int expSolutionX = 96;
    int expSolutionY = 96;
    int expUnit = 0;
    int hSpacing = 30;
    int vSpacing = 30;
    unsigned int applyTheme = 2;
    unsigned int exportFlag = 0x91FFFF;
    unsigned int optionFlags = 0x2FF;
    bool workDays[7] = {true, true, true, true, true, false, false};
    unsigned int majorUnit = 3;
    unsigned int minorUnit = 0;
    unsigned int startDate = 0;
    unsigned int finishDate = 0;
    unsigned int startTime = 28800;
    unsigned int finishTime = 57600;
    QRect windowPos;
    QString dateFormat;
    QString timeFormat;
    QString currencyUnit;
    QStringList lib;
    int openLibIdx = 0;
    unsigned int lastCrashTime = 0;
};

#endif
