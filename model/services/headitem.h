#ifndef HEADITEM_H
#define HEADITEM_H

#include "vlganttmodule_export.h"

#include <QDateTime>
#include <QString>

// One column header of a report or resource table.
struct VLGANTTMODULE_EXPORT HeadItem
{
    QString title;
    bool hidden = false;
    double x = 0;
    double y = 0;
    double width = 100;
    int columnIndex = 0;
    // The moment a time column stands for, on the clock; invalid for other columns. Kept here so
    // that nothing has to read a date back from a label.
    QDateTime period;
};

#endif
