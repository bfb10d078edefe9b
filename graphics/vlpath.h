#ifndef VLPATH_H
#define VLPATH_H

#include "vlgraphics_export.h"

#include <QPainterPath>

// A drawing path: our own stand-in for the platform's path class.
class VLGRAPHICS_EXPORT VLPath
{
public:
    VLPath();
    void addRect(const QRectF &rect);
    void closeSubpath();
    QPainterPath toPainterPath() const;
    void fromPainterPath(const QPainterPath &path);

private:
    QPainterPath m_path;
};

#endif
