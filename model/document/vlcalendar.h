#ifndef VLCALENDAR_H
#define VLCALENDAR_H

#include "vlganttmodule_export.h"
#include "vldaytime.h"

#include <QList>
#include <QString>

// One calendar exception: a date range that is working or not, with its own working periods.
class VLGANTTMODULE_EXPORT VLCalendar
{
public:
    VLCalendar();
    ~VLCalendar();
    VLCalendar(const VLCalendar &) = delete;
    VLCalendar &operator=(const VLCalendar &) = delete;

    QString name;
    unsigned int startDate = 0;
    unsigned int finishDate = 0;
    bool isException = true;
    bool isWork = false;
    QList<VLDayTime *> dayTimeList;
};

#endif
