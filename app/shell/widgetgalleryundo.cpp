/*
 * Looks up the label among the parent's children at each change of selection and writes the count
 * into it; without a parent or a label nothing happens.
 */
#include "widgetgalleryundo.h"

#include <QLabel>

WidgetGalleryUndo::WidgetGalleryUndo()
    : VlRibbon::RibbonGallery(nullptr)
{
}

QWidget *WidgetGalleryUndo::findInfoWidget() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    for (QObject *child : parent->children()) {
        if (auto *label = qobject_cast<QLabel *>(child))
            return label;
    }
    return nullptr;
}

void WidgetGalleryUndo::selectedItemChanged()
{
    auto *label = qobject_cast<QLabel *>(findInfoWidget());
    if (!label)
        return;
    // Items count from zero, so item 2 reads as 3 actions.
    if (isItemSelected())
        label->setText(tr("Undo %1 Actions").arg(getSelectedItem() + 1));
    else
        label->setText(tr("Cancel"));
}
