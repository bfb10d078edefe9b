#ifndef RESOURCEITEM_H
#define RESOURCEITEM_H

#include <QTreeWidgetItem>

// A row of the task page's resource tree: a resource (its position in the resource sheet) or a group.
class ResourceItem : public QTreeWidgetItem
{
public:
    enum Kind { NoKind = -1, ResourceRow = 1, GroupRow = 2 };

    ResourceItem(QTreeWidget *view, int type);
    ResourceItem(QTreeWidgetItem *parent, int type);
    ~ResourceItem() override;

    int m_index = -1;
    int m_kind = NoKind;
};

#endif
