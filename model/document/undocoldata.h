#ifndef UNDOCOLDATA_H
#define UNDOCOLDATA_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QString>

// Snapshot of one task-grid column held by an undo record: hidden flag, width, title, kind.
struct VLGANTTMODULE_EXPORT UndoColData
{
    int kind = -1;
    QList<int> intValues;
    QList<double> doubleValues;
    QList<QString> stringValues;
};

#endif
