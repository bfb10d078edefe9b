#include "galleryitemundo.h"

#include "ribbongallery.h"

GalleryItemUndo::GalleryItemUndo(const QString &caption)
    : VlRibbon::RibbonGalleryItem(caption)
{
}

void GalleryItemUndo::draw(QPainter *p, VlRibbon::RibbonGallery *gallery, QRect rect, bool enabled, bool, bool pressed,
                           bool checked)
{
    // Index 0 is the newest step; the highlighted one and all newer ones are undone together.
    const int highlighted = gallery && gallery->isItemSelected() ? gallery->getSelectedItem() : -1;
    VlRibbon::RibbonGalleryItem::draw(p, gallery, rect, enabled, highlighted >= getIndex(), pressed, checked);
}
