#ifndef CELL_H
#define CELL_H

#include "vlganttmodule_export.h"

#include <QColor>
#include <QString>

// One cell of a report or resource table.
struct VLGANTTMODULE_EXPORT Cell
{
    double x = 0;
    double y = 0;
    double width = 100;
    double height = 30;
    QColor color = Qt::black;
    QString text;
    int rowIndex = 0;
    int columnIndex = 0;
};

#endif
