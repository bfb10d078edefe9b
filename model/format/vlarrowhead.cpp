/*
 * Draws the heads at line ends and gives the lengths that go with them. A VLArrowHead holds a kind
 * and a size; headPath() turns these with line width and scale into a half height c, buildShape()
 * picks the coordinates by kind, and the finished VLPath is converted to a QPainterPath. In the
 * head's frame the tip is normally at the origin and the shape extends towards negative x.
 * headMiter(), curveMiter(), curveSpecial(), updateSize() and isFilledKind() each switch on the
 * same kind numbers separately, so changing a kind's geometry means checking all of them.
 */
#include "vlarrowhead.h"

#include "vlpath.h"

#include <QPainterPath>

#include <cmath>
#include <initializer_list>

namespace {

// Builds a head shape in the head's own frame.
class ShapeBuilder
{
public:
    // c is half the height of a typical head, already scaled.
    explicit ShapeBuilder(double c) : m_c(c) {}

    // The first point starts a new subpath, so several calls add separate pieces to one head.
    void polyline(std::initializer_list<QPointF> points, bool closed)
    {
        bool first = true;
        for (const QPointF &p : points) {
            if (first)
                m_path.moveTo(p);
            else
                m_path.lineTo(p);
            first = false;
        }
        if (closed)
            m_path.closeSubpath();
    }
    // A stroke across the axis, 2c long and centred on it.
    void bar(double x) { polyline({QPointF(x, m_c), QPointF(x, -m_c)}, false); }
    void ellipse(const QRectF &rect)
    {
        // Starts at the rightmost point, which is where angle 0 lies, so the arc needs no line
        // leading to it.
        m_path.moveTo(QPointF(rect.right(), rect.center().y()));
        m_path.arcTo(rect, 0, 360);
    }
    // Radius c around (-c, 0), so the circle touches the tip.
    void circle() { ellipse(QRectF(-2 * m_c, -m_c, 2 * m_c, 2 * m_c)); }
    // The start should be the point of the ellipse at angle from; the callers' numbers fit angles
    // that turn from positive x towards positive y.
    void arcFrom(const QPointF &start, const QRectF &rect, double from, double sweep)
    {
        m_path.moveTo(start);
        m_path.arcTo(rect, from, sweep);
    }
    // A line from the tip to (-1.732c, -c) and an arc back; the line is dropped when tiny.
    void tipAndArc(const QRectF &rect, double from, double sweep)
    {
        m_path.moveTo(QPointF(0, 0));
        const QPointF corner(-1.732 * m_c, -m_c);
        // Both distances fall below 1 once c is under about 0.577.
        if (!(std::fabs(corner.x()) < 1.0 && std::fabs(corner.y()) < 1.0))
            m_path.lineTo(corner);
        m_path.arcTo(rect, from, sweep);
        m_path.closeSubpath();
    }
    // A writable reference, so buildShape() can add arcs and rectangles that have no helper here.
    VLPath &path() { return m_path; }

private:
    double m_c;
    VLPath m_path;
};

// Several kinds share their geometry and differ only in this answer: 12 and 5, 13 and 6, 18 and
// 19, 20 and 21, 22 and 30, 15 and 47.
bool isFilledKind(int kind)
{
    switch (kind) {
    case 2: case 4: case 5: case 6: case 8: case 16: case 17: case 19: case 21: case 30: case 31: case 47:
        return true;
    default:
        return false;
    }
}

// 1.732 is the square root of 3, so a half height of c with a depth of 1.732c makes equilateral
// triangles. The second tip sits on the back of the first, for a total depth of 3.464c, the value
// headMiter() gives for these kinds.
void twoTriangles(ShapeBuilder &s, double c)
{
    s.polyline({{0, 0}, {-1.732 * c, -c}, {-1.732 * c, c}}, true);
    s.polyline({{-1.732 * c, 0}, {-3.464 * c, -c}, {-3.464 * c, c}}, true);
}

// Same spacing as twoTriangles(), but open strokes without backs.
void twoVees(ShapeBuilder &s, double c)
{
    s.polyline({{-1.732 * c, -c}, {0, 0}, {-1.732 * c, c}}, false);
    s.polyline({{-3.464 * c, -c}, {-1.732 * c, 0}, {-3.464 * c, c}}, false);
}

// The vertex lies behind, at -2c, and the arms open forward to the tip's x; the second stroke
// joins vertex and tip along the axis.
void fork(ShapeBuilder &s, double c)
{
    s.polyline({{0, -c}, {-2 * c, 0}, {0, c}}, false);
    s.polyline({{-2 * c, 0}, {0, 0}}, false);
}

// Length 3.464e and height 2e. The caller passes 0.9c for e, and headMiter() repeats that 0.9 for
// kinds 22 and 30.
void diamond(ShapeBuilder &s, double e)
{
    s.polyline({{0, 0}, {-1.732 * e, -e}, {-3.464 * e, 0}, {-1.732 * e, e}}, true);
}

// B is c plus one scale unit. Heads drawn through (-B, -B) and (-B, B) open at 90 degrees, since
// depth and half height are equal. A kind without a case adds nothing to the path.
void buildShape(ShapeBuilder &s, int kind, double c, double B)
{
    // Both ahead circles have radius 2c and pass through (-1.732c, -c) and (-1.732c, c). ahead5 is
    // centred behind the head, so its arc cuts in to -1.464c; ahead6 is centred on the tip, so its
    // arc bulges out to -2c.
    const QRectF ahead5(-5.464 * c, -2 * c, 4 * c, 4 * c);
    const QRectF ahead6(-2 * c, -2 * c, 4 * c, 4 * c);
    const QRectF tail(-4 * c, -c, 2 * c, 2 * c);
    switch (kind) {
    case 1: s.polyline({{-B, -B}, {0, 0}, {-B, B}}, false); break;
    case 2: s.polyline({{-B, -B}, {0, 0}, {-B, B}}, true); break;
    case 3: s.polyline({{-2 * c, -c}, {0, 0}, {-2 * c, c}}, false); break;
    case 4: s.polyline({{-2 * c, -c}, {0, 0}, {-2 * c, c}}, true); break;
    case 5: case 12: s.tipAndArc(ahead5, -30, 60); break;
    case 6: case 13: s.tipAndArc(ahead6, -150, -60); break;
    case 7:
        // Two quarter ellipses that leave the tip along the axis and flare out to (-2c, -c) and
        // (-2c, c).
        s.arcFrom({0, 0}, QRectF(-2 * c, -2 * c, 4 * c, 2 * c), 90, 90);
        s.arcFrom({0, 0}, QRectF(-2 * c, 0, 4 * c, 2 * c), -90, -90);
        break;
    case 8: s.polyline({{0, 0}, {-3.464 * c, -c}, {-1.732 * c, 0}, {-3.464 * c, c}}, true); break;
    case 9: s.polyline({{0, 0}, {-2 * c, -c}, {-2 * c, c}}, true); break;
    case 10: s.polyline({{0, 0}, {-B, -B}, {-B, B}}, true); break;
    case 11: s.polyline({{0, 0}, {-1.732 * c, -c}, {-1.732 * c, c}}, true); break;
    case 14: {
        // Three arcs of radius d, each starting where the last one ended: tip to (-0.866d, -0.5d),
        // on to (-0.866d, 0.5d), and back to the tip. The middle one comes nearest the tip at
        // -0.732d, which is the 1.464B in headMiter().
        const double d = 2 * B;
        s.arcFrom({0, 0}, QRectF(-d, -2 * d, 2 * d, 2 * d), 90, 60);
        s.path().arcTo(QRectF(-2.732 * d, -d, 2 * d, 2 * d), -30, 60);
        s.path().arcTo(QRectF(-d, 0, 2 * d, 2 * d), -150, 60);
        break;
    }
    case 15: case 47: twoTriangles(s, c); break;
    // Slender heads: with e = 1.3c the half height is only 0.65c, and the depth is 2.6c here and
    // 3.9c for the next kind.
    case 16: { const double e = 1.3 * c; s.polyline({{0, 0}, {-2 * e, -0.5 * e}, {-2 * e, 0.5 * e}}, true); break; }
    case 17: { const double e = 1.3 * c; s.polyline({{0, 0}, {-3 * e, -0.5 * e}, {-3 * e, 0.5 * e}}, true); break; }
    case 18: case 19: s.circle(); break;
    case 20: case 21: s.path().addRect(QRectF(-2 * c, -c, 2 * c, 2 * c)); break;
    case 22: case 30: diamond(s, 0.9 * c); break;
    case 23: s.bar(-c); break;
    case 24: s.bar(-c); s.bar(-2 * c); break;
    case 25: s.bar(-c); s.bar(-2 * c); s.bar(-3 * c); break;
    // The circle ends at -2c, so the first bar stands one c behind it; the next two kinds add bars
    // at the same spacing.
    case 26: s.bar(-3 * c); s.circle(); break;
    case 27: s.bar(-3 * c); s.bar(-4 * c); s.circle(); break;
    case 28: s.bar(-3 * c); s.bar(-4 * c); s.bar(-5 * c); s.circle(); break;
    case 29:
        s.circle();
        s.polyline({{-2 * c, 0}, {-3.732 * c, -c}, {-5.464 * c, 0}, {-3.732 * c, c}}, true);
        break;
    case 31: { const double e = 0.9 * c; s.polyline({{0, 0}, {-2 * e, -e}, {-3 * e, 0}, {-2 * e, e}}, true); break; }
    case 32: s.polyline({{-1.732 * c, -c}, {0, 0}, {-1.732 * c, c}}, false); s.bar(-3 * c); break;
    case 33: twoVees(s, c); break;
    // 5.196 is three times 1.732, which puts the bar one step behind the second vee.
    case 34: twoVees(s, c); s.bar(-5.196 * c); break;
    case 35: fork(s, c); break;
    case 36: fork(s, c); s.bar(-3 * c); break;
    // The tail circle spans -4c to -2c and so touches the fork's vertex.
    case 37: fork(s, c); s.ellipse(tail); break;
    case 38: s.bar(-c); s.polyline({{-2 * c, 0}, {0, 0}}, false); s.ellipse(tail); break;
    case 39: s.polyline({{-c, c}, {c, -c}}, false); break;
    case 40: s.polyline({{-3 * c, c}, {-c, -c}}, false); break;
    // Kinds 41 to 46 are half heads: their points stay on the axis or on its positive y side.
    case 41: s.polyline({{-B, B}, {0, 0}, {-B, 0}}, false); break;
    case 42: s.polyline({{-2 * B, B}, {0, 0}, {-B, 0}}, false); break;
    case 43: s.polyline({{-3.464 * c, c}, {0, 0}, {-c, 0}}, false); break;
    case 44: s.polyline({{0, 0}, {-B, B}, {-B, 0}}, true); break;
    case 45: s.polyline({{0, 0}, {-2 * B, B}, {-2 * B, 0}}, true); break;
    case 46: s.polyline({{0, 0}, {-3.464 * c, c}, {-3.464 * c, 0}}, true); break;
    case 48: s.polyline({{0, -1.5 * c}, {0, 1.5 * c}}, false); s.polyline({{-3 * c, -c}, {-c, 0}, {-3 * c, c}}, false); break;
    case 49: s.polyline({{0, -c}, {-2 * c, 0}, {0, c}}, false); break;
    default: break;
    }
}

} // namespace

// Kind 0 draws nothing; headPath() returns an empty path for it.
void VLArrowHead::clear()
{
    m_kind = 0;
    m_size = 2.5;
}

// Changes either value alone: -1 keeps the kind and a negative size keeps the size, while a size
// of zero is stored. The kind is not checked against a range here; headPath() does that.
void VLArrowHead::set(int kind, double size)
{
    if (kind != -1)
        m_kind = qint16(kind);
    if (!(size < 0.0))
        m_size = size;
}

bool VLArrowHead::operator==(const VLArrowHead &other) const
{
    return m_kind == other.m_kind && m_size == other.m_size;
}

// Matches exactly, without rounding to a neighbour: 6 gives 3, while 5 gives 7, one past the last
// index, meaning not listed.
int VLArrowHead::sizeIndex(int size)
{
    static const int sizes[] = {2, 3, 4, 6, 9, 12, 14};
    for (int i = 0; i < 7; ++i) {
        if (sizes[i] == size)
            return i;
    }
    return 7;
}

// Heads grow with the square root of the line width, slower than the line: size 2.5 at width 4
// gives 5. Widths up to 1 leave the size as it is, so thin lines do not shrink their heads.
double VLArrowHead::baseSize(double width) const
{
    return width > 1.0 ? m_size * std::sqrt(width) : m_size;
}

// A length back from the tip in scaled units. For many closed kinds it is where the back of the
// shape crosses the axis, so these factors must follow the coordinates in buildShape().
double VLArrowHead::headMiter(double width, double scale) const
{
    const double c = baseSize(width) * scale;
    // c and B are computed just as headPath() does. At width 4, scale 1 and size 2.5, c is 5, B is
    // 6 and L is 4, so kind 2 gives 6 and kind 1 gives 2.
    const double B = scale + c;
    // A scaled line width below 1.35 counts as no width at all.
    const double L = width * scale < 1.35 ? 0.0 : width * scale;
    switch (m_kind) {
    case 1: return L / 2;
    case 2: case 10: case 41: case 42: case 44: return B;
    case 5: case 12: return 1.464 * c;
    case 8: return 2 * L;
    case 11: return 1.732 * c;
    case 14: return 1.464 * B;
    case 15: case 46: case 47: return 3.464 * c;
    case 16: return 2.6 * c;
    case 17: return 3.9 * c;
    case 22: case 30: return 1.732 * 0.9 * c * 2;
    case 23: case 24: case 25: case 39: case 40: return 0.0;
    case 29: return 5.464 * c + 0.2 * L;
    case 31: return 2.7 * c;
    case 37: case 38: return 4 * c;
    case 43: return c;
    case 45: return 2 * B;
    case 48: return c + L / 2;
    case 49: return 2.5 * c;
    case 4: case 6: case 9: case 13: case 18: case 19: case 20: case 21:
    case 26: case 27: case 28: case 35: case 36:
        return 2 * c;
    default: // 0, 3, 7, 32, 33, 34 and kinds from 50 up
        return L;
    }
}

// For the kinds with bars this is the distance to the furthest bar, such as 3c for kind 25 and 5c
// for kind 28. Other kinds fall back to the scaled line width, without the 1.35 cut-off of
// headMiter().
double VLArrowHead::curveMiter(double width, double scale) const
{
    const double c = baseSize(width) * scale;
    switch (m_kind) {
    case 1: return c + scale;
    case 3: case 7: case 24: case 39: case 40: return 2 * c;
    case 8: case 25: case 26: case 32: return 3 * c;
    case 23: return c;
    case 27: return 4 * c;
    case 28: return 5 * c;
    case 33: return 3.464 * c;
    case 34: return 5.196 * c;
    default: return width * scale;
    }
}

// Depends on the kind alone; kind 0 and unknown kinds give false.
bool VLArrowHead::curveSpecial() const
{
    switch (m_kind) {
    case 1: case 3: case 7: case 8: case 23: case 24: case 25: case 26: case 28:
    case 32: case 33: case 34: case 39: case 40:
        return true;
    default:
        return false;
    }
}

// Works without the scale, unlike the two miter lengths. With size 2.5 and width 4, b is 5: kind 1
// gives 7, kind 16 gives 3.75, and a kind without its own case gives 6.
double VLArrowHead::updateSize(double width) const
{
    const double b = baseSize(width);
    switch (m_kind) {
    case 0: return 0.0;
    case 1: case 2: case 10: case 41: case 42: case 44: case 45: return b + 2;
    case 14: case 48: return 1.5 * b;
    case 15: case 34: return 1.732 * b;
    case 16: case 17: return 0.75 * b;
    default: return b + 1;
    }
}

void VLArrowHead::headPath(QPainterPath &path, bool &outline, double width, double scale) const
{
    // Both outputs are set before the range check, so a missing or unknown kind still leaves an
    // empty path and outline true, not the caller's old values.
    path = QPainterPath();
    outline = true;
    if (m_kind <= 0 || m_kind > kMaxKind)
        return;
    const double c = baseSize(width) * scale;
    ShapeBuilder shape(c);
    buildShape(shape, m_kind, c, scale + c);
    shape.path().toPainterPath(path);
    // False tells the caller that the kind is a filled one; the path itself carries no such mark.
    outline = !isFilledKind(m_kind);
}
