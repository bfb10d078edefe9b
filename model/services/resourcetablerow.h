#ifndef RESOURCETABLEROW_H
#define RESOURCETABLEROW_H

#include "tablerow.h"

#include <QString>

// A row of a collapsible tree of rows: resource rows with their task rows beneath.
class VLGANTTMODULE_EXPORT ResourceTableRow : public TableRow
{
public:
    ResourceTableRow();
    ~ResourceTableRow() override;

    // Keeps the child ids in descending order without duplicates.
    void appendChildID(unsigned int id);
    unsigned int getChildByPos(int index) const;

    unsigned int rowId = 0;
    unsigned int itemId = 0;
    unsigned int hideId = 0;
    unsigned int parentRowId = 0;
    bool collapsed = false;
    QString name;
    QList<unsigned int> childRowIds;
};

#endif
