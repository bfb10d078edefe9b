#ifndef UNDOITEMDATA_H
#define UNDOITEMDATA_H

#include "vlganttmodule_export.h"
#include "vlhyperlinksheet.h"

#include <QString>
#include <QVector>

// Snapshot of one task held by an undo record.
struct VLGANTTMODULE_EXPORT UndoItemData
{
    unsigned int id = 0;
    QVector<int> intValues;
    QVector<double> doubleValues;
    QVector<QString> stringValues;
    VLHyperlinkSheet hyperlinkSheet;
};

#endif
