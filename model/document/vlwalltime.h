#ifndef VLWALLTIME_H
#define VLWALLTIME_H

#include "vlganttmodule_export.h"

#include <QString>

class QStringRef;

// Zone-free times of the native file, the clipboard and other copies that may be read on another
// machine. A task time is held as local Unix seconds; its wall form is the local date and the
// part of that date it has reached, counted as seconds since 1970-01-01 00:00 with every date
// 86400 seconds long. A date that a change of offset makes 23 or 25 hours long is scaled to 86400
// seconds, so a time keeps its place in its day in every zone. 0 (no time) stays 0.
class VLGANTTMODULE_EXPORT VLWallTime
{
public:
    // Bit of the element readers' and writers' flags: the times are in wall form.
    static constexpr unsigned int kFlag = 0x100;
    // The root attribute that marks a part whose times are in wall form, and its value.
    static QString attributeName();
    static QString attributeValue();

    static qint64 fromLocal(unsigned int secs);
    static unsigned int toLocal(qint64 wall);

    // The text a writer stores for secs, and the local seconds of a stored text.
    static QString text(unsigned int secs, unsigned int flags);
    static unsigned int read(const QStringRef &text, unsigned int flags);
    static unsigned int read(const QString &text, unsigned int flags);

private:
    VLWallTime() = delete;
};

#endif
