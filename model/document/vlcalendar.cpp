#include "vlcalendar.h"

VLCalendar::VLCalendar() = default;

VLCalendar::~VLCalendar()
{
    qDeleteAll(dayTimeList);
}
