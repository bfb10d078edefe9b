#include "vlpath.h"

VLPath::VLPath() = default;

void VLPath::addRect(const QRectF &rect)
{
    m_path.addRect(rect);
}

void VLPath::closeSubpath()
{
    m_path.closeSubpath();
}

QPainterPath VLPath::toPainterPath() const
{
    return m_path;
}

void VLPath::fromPainterPath(const QPainterPath &path)
{
    m_path = path;
}
