/*
 * Points TZ at /etc/localtime unless TZ has a value or that file is absent.
 */
#include "vllocalzone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void VLLocalZone::pin()
{
    if (!qEnvironmentVariableIsEmpty("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
