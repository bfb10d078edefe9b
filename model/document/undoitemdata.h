#ifndef UNDOITEMDATA_H
#define UNDOITEMDATA_H

#include "vlganttmodule_export.h"
#include "vlhyperlinksheet.h"

#include <QString>
#include <QVector>

// Snapshot of one task held by an undo record. The positional values are written and read by
// VLTaskInfo::getUndoVal/setUndoVal; the rest is what those leave out.
struct VLGANTTMODULE_EXPORT UndoItemData
{
    unsigned int id = 0;
    QVector<int> intValues;
    QVector<double> doubleValues;
    QVector<QString> stringValues;
    VLHyperlinkSheet hyperlinkSheet;

    // The Microsoft Project identity and field texts, so an undone delete or paste does not
    // reset them (a later export would write duplicate UIDs).
    unsigned int microUid = 0;
    unsigned int microSpare = 0;
    unsigned int microResume = 0;
    QVector<QString> microTexts;
    bool criticalPath = false;
    bool isFirstCost = true;
    // Exact grid row height; negative when the row had none.
    double rowHeight = -1.0;
};

#endif
