#ifndef HEADITEM_H
#define HEADITEM_H

#include "vlganttmodule_export.h"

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
};

#endif
