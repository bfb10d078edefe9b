#ifndef RUNINGLOG_H
#define RUNINGLOG_H

#include "vlbasecore_export.h"

#include <QString>

// Optional plain-text diagnostic log "runinglog.xml" in the configuration folder, on only when
// the first element of "runingconfig.xml" there carries Log="TRUE". Read once per run.
class VLBASECORE_EXPORT RuningLog
{
public:
    static void init();
    static void log(const QString &text);
    static void errorLog(const QString &text);
    static void save(const QString &line);

    static bool s_inited;
    static bool s_log;

private:
    RuningLog() = delete;
};

#endif
