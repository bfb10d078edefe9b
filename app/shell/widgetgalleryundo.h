#ifndef WIDGETGALLERYUNDO_H
#define WIDGETGALLERYUNDO_H

#include "ribbongallery.h"

// The undo drop-down's list: pointing at a step tells in the popup's label how many steps
// pressing it would undo.
class WidgetGalleryUndo : public VlRibbon::RibbonGallery
{
    Q_OBJECT
public:
    WidgetGalleryUndo();

    // The popup's label: the first QLabel among the parent's children; null when there is none.
    QWidget *findInfoWidget() const;

protected:
    void selectedItemChanged() override;
};

#endif
