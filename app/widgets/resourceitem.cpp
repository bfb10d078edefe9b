/*
 * Both constructors let the Qt base append the new row to its view or parent item.
 */
#include "resourceitem.h"

ResourceItem::ResourceItem(QTreeWidget *view, int type)
    : QTreeWidgetItem(view, type)
{
}

ResourceItem::ResourceItem(QTreeWidgetItem *parent, int type)
    : QTreeWidgetItem(parent, type)
{
}

ResourceItem::~ResourceItem() = default;
