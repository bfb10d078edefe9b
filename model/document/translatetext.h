#ifndef TRANSLATETEXT_H
#define TRANSLATETEXT_H

#include "vlganttmodule_export.h"

#include <QMap>
#include <QString>

// Carries two translated words of the task grid: 0 "None" (priority 0), 1 "Yes" (critical).
class VLGANTTMODULE_EXPORT TranslateText
{
public:
    TranslateText() = default;
    static QMap<int, QString> s_translateText;
};

#endif
