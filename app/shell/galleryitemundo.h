#ifndef GALLERYITEMUNDO_H
#define GALLERYITEMUNDO_H

#include "ribbongalleryitem.h"

// One undo step in the drop-down. Pressing a step undoes it and every newer one, so all of
// them show highlighted together.
class GalleryItemUndo : public VlRibbon::RibbonGalleryItem
{
public:
    explicit GalleryItemUndo(const QString &caption);

    void draw(QPainter *p, VlRibbon::RibbonGallery *gallery, QRect rect, bool enabled, bool selected, bool pressed,
              bool checked) override;
};

#endif
