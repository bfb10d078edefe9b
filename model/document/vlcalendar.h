#ifndef VLCALENDAR_H
#define VLCALENDAR_H

#include "vlganttmodule_export.h"
#include "vldaytime.h"

#include <QDate>
#include <QList>
#include <QString>

class QDomElement;

// One calendar exception: a date range that is working or not, with its own working periods.
class VLGANTTMODULE_EXPORT VLCalendar
{
public:
    VLCalendar();
    virtual ~VLCalendar();
    VLCalendar(const VLCalendar &other);
    VLCalendar &operator=(const VLCalendar &other);

    // Element "CdCalendar"; the unsigned arguments are not used.
    void saveTo(QDomElement &parent, unsigned int flags) const;
    void parse(const QDomElement &element, unsigned int flags);

    void clear();
    VLDayTime *getDayTimeAt(int i) const;
    void removeDayTimesAt(int i);
    // Whether the range holds date (an inverted range holds none).
    bool covers(const QDate &date) const { return startDate <= date && date <= finishDate; }

    QString exceptionName;
    QDate startDate;
    QDate finishDate;
    bool isException = false;
    bool isWork = true;
    QList<VLDayTime *> dayTimeList;
};

#endif
