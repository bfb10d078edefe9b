#ifndef VLARROWHEAD_H
#define VLARROWHEAD_H

#include "vlganttmodule_export.h"

#include <QtGlobal>

class QPainterPath;

// An arrow head at a line end: kind 0 is none, 1..49 are shapes; other kinds draw nothing.
// Shapes are given with the tip at (0, 0) and the line arriving from negative x.
class VLGANTTMODULE_EXPORT VLArrowHead
{
public:
    VLArrowHead() = default;

    int kind() const { return m_kind; }
    double size() const { return m_size; }
    void clear();
    void set(int kind, double size);
    bool operator==(const VLArrowHead &other) const;
    bool operator!=(const VLArrowHead &other) const { return !(*this == other); }

    static int sizeIndex(int size);
    // How far the line is cut back so that it ends under the head.
    double headMiter(double width, double scale) const;
    double curveMiter(double width, double scale) const;
    bool curveSpecial() const;
    // How far the head reaches beyond the line's side, without head scale.
    double updateSize(double width) const;
    void headPath(QPainterPath &path, bool &outline, double width, double scale) const;

    static const int kMaxKind = 49;

private:
    double baseSize(double width) const;

    qint16 m_kind = 0;
    double m_size = 2.5;
};

#endif
