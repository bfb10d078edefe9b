/*
 * Stores one fill as a kind plus a list of positioned colours, and turns it into Qt brushes,
 * painted paths, XML and a binary stream. Painting enters through fillRect() or a fillPath(); a
 * switch on the kind picks a flat colour, a brush from getBrush(), or, for a rectangle gradient,
 * triangles painted one by one under a clip. Gradient stops pass through toGradientStops(), which
 * pads and separates them for Qt. An optional transform is applied to the gradient's geometry, not
 * to the path handed in.
 */
#include "vlpaint.h"

#include "colorutil.h"
#include "quarkmanager.h"
#include "vlpath.h"

#include <QDataStream>
#include <QDomDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace {

// Absolute tolerance for stop positions. These are floats, and just above 0.5 neighbouring floats
// lie about 6e-8 apart, so there it asks for equal values.
const double kSamePosition = 1e-10;

bool nearPosition(double a, double b)
{
    return std::fabs(a - b) < kSamePosition;
}

struct FocusPreset
{
    short x, y;
};
// Percent of the rectangle's width and height, indexed by the number radialIndex() returns: 0 is
// bottom-right, 1 bottom-left, 2 the centre, 3 top-right, 4 top-left. cornerFocusFill() switches
// on these numbers, so the order is fixed.
const FocusPreset kFocusPresets[5] = {{100, 100}, {0, 100}, {50, 50}, {100, 0}, {0, 0}};

// Qt ignores stops outside 0..1, so a sharp edge right at 1 is kept at 1.
QGradientStops qtStops(const VLColorStops &stops)
{
    QVector<QPair<double, QColor> > out;
    VLPaint::toGradientStops(stops, out);
    for (auto &stop : out)
        stop.first = qBound(0.0, stop.first, 1.0);
    return out;
}

// The end points are untransformed; the transform goes on the brush. Shapes painted with it need
// the same transform, which triangle() and drawSeam() apply to their points.
QBrush linearBrushBetween(const QPointF &from, const QPointF &to, const QGradientStops &stops,
                          const QTransform *transform)
{
    QLinearGradient gradient(from, to);
    gradient.setStops(stops);
    QBrush brush(gradient);
    if (transform)
        brush.setTransform(*transform);
    return brush;
}

QPainterPath triangle(const QPointF &a, const QPointF &b, const QPointF &c, const QTransform *transform)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return transform ? transform->map(path) : path;
}

// Overpaints the edge two triangles share with a line two units wide, so that antialiased edges
// show no gap. It changes the painter's pen, which rectFillPath() restores.
void drawSeam(QPainter &painter, const QBrush &brush, QPointF a, QPointF b, const QTransform *transform)
{
    if (transform) {
        a = transform->map(a);
        b = transform->map(b);
    }
    painter.setPen(QPen(brush, 2));
    painter.drawLine(a, b);
}

// Indexed 0..52 by convertHatchStyle(). Each entry lies in 2..14, within the range 1..14 that
// getBrush() casts to Qt::BrushStyle.
const int kHatchTable[53] = {
    9, 10, 13, 12, 11, 14, 8, 8, 7, 6,
    6, 6, 5, 4, 3, 3, 2, 2, 13, 12,
    13, 12, 13, 12, 10, 9, 10, 9, 10, 9,
    13, 12, 9, 10, 7, 4, 9, 9, 12, 11,
    14, 11, 7, 11, 7, 14, 2, 14, 11, 14,
    11, 14, 14};

QColor firstColor(const VLColorStops &stops, const QColor &fallback)
{
    return stops.isEmpty() ? fallback : stops.first().second.color();
}

} // namespace

VLPaint::VLPaint()
{
    clear();
}

VLPaint::VLPaint(const VLPaint &other)
{
    assign(other);
}

// The self check matters because assign() clears this object before copying, so assigning a fill
// to itself would lose its stops.
VLPaint &VLPaint::operator=(const VLPaint &other)
{
    if (this != &other)
        assign(other);
    return *this;
}

VLPaint::~VLPaint() = default;

// The focus goes to the centre, preset 2. The setters that change the kind, and parse(), start
// here so that nothing lingers from the previous kind, such as a hatch style.
void VLPaint::clear()
{
    m_kind = None;
    m_direction = 0;
    m_focusX = 50;
    m_focusY = 50;
    m_hatchStyle = 0;
    m_stops.clear();
}

void VLPaint::setNone()
{
    clear();
}

void VLPaint::assign(const VLPaint &other)
{
    clear();
    m_kind = other.m_kind;
    m_direction = other.m_direction;
    m_focusX = other.m_focusX;
    m_focusY = other.m_focusY;
    m_hatchStyle = other.m_hatchStyle;
    m_stops = other.m_stops;
}

// A set bit protects this fill: mask 0x1 copies nothing, mask 0x10 lets the copy through. The line
// variant tests 0x10 instead, so one mask can steer both.
void VLPaint::assignFillFromMask(const VLPaint &other, unsigned int mask)
{
    if (!(mask & 0x1))
        assign(other);
}

void VLPaint::assignLineFillFromMask(const VLPaint &other, unsigned int mask)
{
    if (!(mask & 0x10))
        assign(other);
}

// Takes over positions along with the colours, but keeps this fill's kind, direction, focus and
// hatch style.
void VLPaint::assignColors(const VLPaint &other)
{
    m_stops = other.m_stops;
}

void VLPaint::setSolidColor(const VLColor &color)
{
    clear();
    m_kind = Solid;
    m_stops.append(qMakePair(0.0f, color));
}

// The order matters: getHatch(), fillPath() and saveTo() read stop 0 as the pattern and stop 1 as
// the background. The style isn't checked here; getBrush() ignores numbers outside 1..14.
void VLPaint::setHatch(int style, const VLColor &fore, const VLColor &back)
{
    clear();
    m_kind = Hatch;
    m_stops.append(qMakePair(0.0f, fore));
    m_stops.append(qMakePair(1.0f, back));
    m_hatchStyle = qint16(style);
}

// The meaning of extra depends on the kind: a hatch style for Hatch, unused for Linear, a focus
// preset otherwise. An index outside 0..4 leaves the centre set by clear(), so the 5 that
// getGradient() reports for a free focus doesn't bring that focus back; setFocus() has to follow.
void VLPaint::setGradient(unsigned int kind, const VLColorStops &stops, short direction, short extra)
{
    clear();
    m_kind = quint16(kind);
    if (kind == Linear)
        m_direction = direction;
    else if (kind == Hatch)
        m_hatchStyle = extra;
    else
        setRadialIndex(extra);
    m_stops = stops;
}

// A null array or a count of zero or less gives an empty stop list, yet the kind is still set.
// Both arrays must hold at least count entries.
void VLPaint::setGradient(unsigned int kind, const VLColor *colors, const float *positions, int count,
                          short direction, short extra)
{
    VLColorStops stops;
    for (int i = 0; colors && positions && i < count; ++i)
        stops.append(qMakePair(positions[i], colors[i]));
    setGradient(kind, stops, direction, extra);
}

void VLPaint::setColors(const VLColorStops &stops)
{
    m_stops = stops;
}

// An index below 0 prepends and one past the end appends, so no index is refused. Nothing sorts by
// position; the caller picks the index that keeps the stops in order.
bool VLPaint::insertColorAt(int index, const VLColor &color, const double &position)
{
    const auto stop = qMakePair(float(position), color);
    if (index < 0)
        m_stops.prepend(stop);
    else if (index >= m_stops.size())
        m_stops.append(stop);
    else
        m_stops.insert(index, stop);
    return true;
}

// Refuses when fewer than three stops exist, so at least two remain, the minimum for
// getRadialGradientBrush() and for a hatch's two colours.
bool VLPaint::removeColorAt(int index)
{
    if (index < 0 || index >= m_stops.size() || m_stops.size() < 3)
        return false;
    m_stops.remove(index);
    return true;
}

// Recolours as many stops as the kind uses: one for Solid, two for Hatch, the whole list
// otherwise. Positions stay as they are.
void VLPaint::setSingleRefColor(const VLColor &color)
{
    int count = m_stops.size();
    if (m_kind == Solid)
        count = qMin(count, 1);
    else if (m_kind == Hatch)
        count = qMin(count, 2);
    for (int i = 0; i < count; ++i)
        m_stops[i].second.setRefColor(color.color(), color.themeIndex());
}

void VLPaint::convertToSolid()
{
    // Copied, not referenced, because setSolidColor() clears the stops before it stores the
    // colour.
    const VLColor color = m_stops.isEmpty() ? VLColor() : m_stops.first().second;
    setSolidColor(color);
}

void VLPaint::clearThemeDep()
{
    for (auto &stop : m_stops)
        stop.second.setThemeIndex(0);
}

void VLPaint::toGray()
{
    for (auto &stop : m_stops)
        stop.second.setDrawnColor(ColorUtil::toGray(stop.second.color()));
}

// Changes Radial fills only. Each run on one reverses the colours and leaves one more stop than
// before, so repeating it on the same stops gives a different result.
void VLPaint::updateRadOffsets(double width, double height)
{
    if (m_kind != Radial || m_stops.isEmpty())
        return;
    // The longer side over the diagonal, so k stays below 1. For 300 by 400 it is 400 / 500.5,
    // about 0.8. The 0.5 also keeps the division defined for an empty rectangle.
    const double k = qMax(width, height) / (std::sqrt(width * width + height * height) + 0.5);
    const int n = m_stops.size();
    for (int i = 0; i < n / 2; ++i)
        std::swap(m_stops[i].second, m_stops[n - 1 - i].second);
    // The shift below moves entries up by one and drops the last, so this duplicate is lost
    // instead of a real stop.
    m_stops.append(m_stops.last());
    // Squeezes positions toward 1: with k = 0.8, 0 becomes 0.2, 0.5 becomes 0.6 and 1 stays 1.
    for (auto &stop : m_stops)
        stop.first = float(1.0 - k * (1.0 - stop.first));
    if (m_stops.first().first != 0.0f) {
        for (int i = m_stops.size() - 1; i > 0; --i)
            m_stops[i] = m_stops[i - 1];
        m_stops[0] = qMakePair(0.0f, m_stops.size() > 1 ? m_stops[1].second : m_stops[0].second);
    }
    const int m = m_stops.size();
    for (int i = 0; i < m / 2; ++i)
        std::swap(m_stops[i].first, m_stops[m - 1 - i].first);
}

// Needs an exact match with a preset; 5 stands for any other focus.
int VLPaint::radialIndex() const
{
    for (int i = 0; i < 5; ++i) {
        if (kFocusPresets[i].x == m_focusX && kFocusPresets[i].y == m_focusY)
            return i;
    }
    return 5;
}

void VLPaint::setRadialIndex(int index)
{
    if (index < 0 || index > 4)
        return;
    m_focusX = kFocusPresets[index].x;
    m_focusY = kFocusPresets[index].y;
}

// Leaves color as it was when there are no stops, so the caller's initial value serves as the
// default.
void VLPaint::getSolidColor(VLColor &color) const
{
    if (!m_stops.isEmpty())
        color = m_stops.first().second;
}

void VLPaint::getHatch(int &style, VLColor &fore, VLColor &back) const
{
    style = m_hatchStyle;
    if (m_stops.size() >= 2) {
        fore = m_stops.at(0).second;
        back = m_stops.at(1).second;
    }
}

// Appends to stops rather than replacing them, so pass an empty list to get just this fill's
// colours. An extra of 5 marks a focus outside the presets.
void VLPaint::getGradient(VLColorStops &stops, short &direction, short &extra) const
{
    stops += m_stops;
    direction = m_direction;
    extra = m_kind == Hatch ? m_hatchStyle : short(radialIndex());
}

QColor VLPaint::refColor(int index) const
{
    if (index < 0 || index >= m_stops.size())
        return QColor(Qt::white);
    return m_stops.at(index).second.refColor();
}

bool VLPaint::isSingleColor() const
{
    // Limits the test to gradients: None and Solid lie below Linear, and Hatch is 6.
    if (m_kind < Linear || m_kind > 5 || m_stops.size() < 2)
        return false;
    const int ref = m_stops.first().second.refRgb();
    for (const auto &stop : m_stops) {
        if (stop.second.refRgb() != ref)
            return false;
    }
    return true;
}

// The allowed gap scales with the values: 0.5 and 0.500001 differ by 1e-6, times 100000 is 0.1,
// below 0.5, so they match. Zero matches only zero, since the smaller magnitude is then 0.
bool VLPaint::sameRelative(double a, double b)
{
    return qMin(std::fabs(a), std::fabs(b)) >= 100000.0 * std::fabs(a - b);
}

bool VLPaint::sameStop(const QPair<float, VLColor> &a, const QPair<float, VLColor> &b, bool themeOnly) const
{
    if (themeOnly)
        return sameRelative(a.first, b.first) && a.second.isSameInTheme(b.second);
    return nearPosition(a.first, b.first) && a.second == b.second;
}

// Fields the kind doesn't use are left out: direction counts just for Linear, focus just for
// Radial and RectGradient. Kinds without a case, None among them, are equal by kind alone.
bool VLPaint::compare(const VLPaint &other, bool themeOnly) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Linear:
    case Radial:
    case RectGradient:
        if (m_stops.size() != other.m_stops.size())
            return false;
        for (int i = 0; i < m_stops.size(); ++i) {
            if (!sameStop(m_stops.at(i), other.m_stops.at(i), themeOnly))
                return false;
        }
        if (m_kind == Linear)
            return m_direction == other.m_direction;
        return m_focusX == other.m_focusX && m_focusY == other.m_focusY;
    case Solid:
        if (m_stops.isEmpty())
            return true;
        return !other.m_stops.isEmpty() && sameStop(m_stops.first(), other.m_stops.first(), themeOnly);
    case Hatch:
        if (m_stops.size() < 2)
            return true;
        if (m_hatchStyle != other.m_hatchStyle || other.m_stops.size() < 2)
            return false;
        // Positions are skipped here, unlike in the exact comparison below.
        if (themeOnly)
            return m_stops.at(0).second.isSameInTheme(other.m_stops.at(0).second)
                    && m_stops.at(1).second.isSameInTheme(other.m_stops.at(1).second);
        return sameStop(m_stops.at(0), other.m_stops.at(0), false)
                && sameStop(m_stops.at(1), other.m_stops.at(1), false);
    default:
        return true;
    }
}

bool VLPaint::operator==(const VLPaint &other) const
{
    return compare(other, false);
}

bool VLPaint::isSameInTheme(const VLPaint &other) const
{
    return compare(other, true);
}

// Appends to out without clearing it and expects ascending stops. Red at 0.3, blue at 0.3 and
// green at 0.8 give 0 red, 0.3 red, 0.301 blue, 0.8 green and 1 green: both ends are padded and
// the coinciding stop is pushed on.
void VLPaint::toGradientStops(const VLColorStops &stops, QVector<QPair<double, QColor> > &out)
{
    if (stops.isEmpty())
        return;
    if (stops.first().first > 0.0f)
        out.append(qMakePair(0.0, stops.first().second.color()));
    // Starting from 0 also moves a first stop at 0 to 0.001; with Qt's default spread the first
    // colour extends back over that gap.
    double previous = 0.0;
    for (const auto &stop : stops) {
        double position = stop.first;
        // A stop on top of the previous one would vanish in Qt; keep it as a sharp edge.
        if (std::fabs(position - previous) < 0.0001)
            position = previous + 0.001;
        out.append(qMakePair(position, stop.second.color()));
        // Keeps the stored position, not the shifted one, so the next stop is measured against the
        // real value.
        previous = stop.first;
    }
    if (stops.last().first < 1.0f)
        out.append(qMakePair(1.0, stops.last().second.color()));
}

// The axis runs through the centre at m_direction degrees, with the starting and opposite corners
// projected onto its ends. A 100 by 50 rectangle at the origin gives (0,25) to (100,25) for 0
// degrees and (50,0) to (50,50) for 90.
void VLPaint::linearBrush(QBrush &brush, const QRectF &rect, const QTransform *transform) const
{
    // At least 1 each, so a flat or empty rectangle still yields an axis with some length.
    const double w = qMax(rect.width(), 1.0);
    const double h = qMax(rect.height(), 1.0);
    const QPointF centre(rect.x() + w / 2, rect.y() + h / 2);
    // Each quadrant starts from the corner that lies furthest back along the direction. Read as
    // unsigned, a negative angle exceeds 270, so -30 takes the last branch just as 330 does.
    const quint16 a = quint16(m_direction);
    QPointF from(-w / 2, -h / 2), to(w / 2, h / 2);
    if (a > 90 && a <= 180) {
        from = QPointF(w / 2, -h / 2);
        to = QPointF(-w / 2, h / 2);
    } else if (a > 180 && a <= 270) {
        from = QPointF(w / 2, h / 2);
        to = QPointF(-w / 2, -h / 2);
    } else if (a > 270) {
        from = QPointF(-w / 2, h / 2);
        to = QPointF(w / 2, -h / 2);
    }
    // Project both corners onto the gradient's axis, then place the axis in the rectangle.
    const QTransform unrotate = QTransform().rotate(-m_direction);
    from = QPointF(unrotate.map(from).x(), 0.0);
    to = QPointF(unrotate.map(to).x(), 0.0);
    // QTransform applies the later call first: the axis is rotated about the origin, then moved to
    // the centre. Swapping the calls would swing the centre offset round as well.
    const QTransform place = QTransform().translate(centre.x(), centre.y()).rotate(m_direction);
    brush = linearBrushBetween(place.map(from), place.map(to), qtStops(m_stops), transform);
}

// Updates brush in place, so whatever a case doesn't set stays as the caller left it. RectGradient
// is approximated by the radial brush here, because one brush can't hold the separate triangles
// that fillPath() paints.
void VLPaint::getBrush(QBrush &brush, const QRectF &rect, const QTransform *transform) const
{
    switch (m_kind) {
    case None:
        brush.setStyle(Qt::NoBrush);
        break;
    case Solid:
        brush.setStyle(Qt::SolidPattern);
        if (!m_stops.isEmpty())
            brush.setColor(m_stops.first().second.color());
        break;
    case Linear:
        linearBrush(brush, rect, transform);
        break;
    case Radial:
    case RectGradient:
        getRadialGradientBrush(brush, rect, transform);
        break;
    case Hatch:
        // Covers Qt's solid and pattern styles; higher numbers mean gradients or textures, which
        // need more data than a style and a colour.
        if (m_hatchStyle >= 1 && m_hatchStyle <= 14)
            brush.setStyle(Qt::BrushStyle(m_hatchStyle));
        if (!m_stops.isEmpty())
            brush.setColor(m_stops.first().second.color());
        break;
    default:
        break;
    }
}

QBrush VLPaint::getBrush(const QRectF &rect, const QTransform *transform) const
{
    QBrush brush;
    getBrush(brush, rect, transform);
    return brush;
}

// With fewer than two stops brush is left alone, so a default-constructed one paints nothing.
void VLPaint::getRadialGradientBrush(QBrush &brush, const QRectF &rect, const QTransform *transform) const
{
    if (m_stops.size() < 2)
        return;
    const double w = rect.width();
    const double h = rect.height();
    const double diagonal = std::sqrt(w * w + h * h);
    const bool cornerX = m_focusX == 0 || m_focusX == 100;
    const bool cornerY = m_focusY == 0 || m_focusY == 100;
    // The radius has to reach the corner farthest from the focus. From a corner that is the
    // diagonal, from the centre half of it; elsewhere the focus's distance from the centre plus
    // half the diagonal is an upper bound. For 300 by 400 and focus (25, 50) it is 75 + 250 = 325,
    // while the farthest corner is about 301 away.
    double radius;
    if (cornerX && cornerY) {
        radius = diagonal;
    } else if (m_focusX == 50 && m_focusY == 50) {
        radius = diagonal / 2;
    } else {
        const double dx = (m_focusX / 100.0 - 0.5) * w;
        const double dy = (m_focusY / 100.0 - 0.5) * h;
        radius = std::sqrt(dx * dx + dy * dy) + diagonal / 2;
    }
    QRadialGradient gradient(rect.center(), radius);
    gradient.setStops(qtStops(m_stops));
    gradient.setFocalRadius(0);
    const QPointF focus(rect.x() + m_focusX / 100.0 * w, rect.y() + m_focusY / 100.0 * h);
    // Centre and focal point coincide, which gives circles around the focus; this replaces the
    // centre passed to the constructor.
    gradient.setCenter(focus);
    gradient.setFocalPoint(focus);
    brush = QBrush(gradient);
    if (transform)
        brush.setTransform(*transform);
}

// rect fixes the gradient's geometry and may differ from the path's bounds. path is used as given,
// without the transform, so it must already be in the painter's coordinates.
void VLPaint::fillPath(QPainterPath &path, QPainter &painter, const QRectF &rect, const QTransform *transform) const
{
    QBrush brush;
    switch (m_kind) {
    case Solid:
        painter.fillPath(path, QBrush(firstColor(m_stops, Qt::black)));
        break;
    case Linear:
        getBrush(brush, rect, transform);
        painter.fillPath(path, brush);
        break;
    case Radial:
        getRadialGradientBrush(brush, rect, transform);
        painter.fillPath(path, brush);
        break;
    case RectGradient:
        rectFillPath(path, painter, rect, transform);
        break;
    case Hatch:
        // The background goes down first, since in the painter's default transparent mode a
        // pattern brush leaves the space between its marks unpainted.
        if (m_stops.size() >= 2)
            painter.fillPath(path, QBrush(m_stops.at(1).second.color()));
        getBrush(brush, rect, transform);
        painter.fillPath(path, brush);
        break;
    default:
        break;
    }
}

void VLPaint::fillPath(VLPath &path, QPainter &painter, const QRectF &rect, const QTransform *transform) const
{
    if (m_kind == None)
        return;
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    fillPath(painterPath, painter, rect, transform);
}

void VLPaint::fillRect(const QRectF &rect, QPainter &painter, const QTransform *transform) const
{
    if (m_kind == None)
        return;
    QPainterPath path;
    path.addRect(rect);
    fillPath(path, painter, rect, transform);
}

// The triangles cover the whole rectangle, so the path serves as a clip, intersected with the one
// the painter already has. save() and restore() bracket the work because the clip and the pen
// change.
void VLPaint::rectFillPath(QPainterPath &path, QPainter &painter, const QRectF &rect,
                           const QTransform *transform) const
{
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setClipping(true);
    const QGradientStops stops = qtStops(m_stops);
    const int index = radialIndex();
    // 2 is the centre and 5 a free focus, where four triangles meet; the remaining numbers are
    // corners, which need two.
    if (index == 2 || index == 5)
        pointFocusFill(painter, rect, stops, transform);
    else
        cornerFocusFill(painter, rect, stops, transform);
    painter.restore();
}

// The rectangle cut along the diagonal through the focus corner; each half runs
// toward the far side along the axis of its far edge.
void VLPaint::cornerFocusFill(QPainter &painter, const QRectF &rect, const QGradientStops &stops,
                              const QTransform *transform) const
{
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const QPointF tl(l, t), tr(r, t), br(r, b), bl(l, b);
    QPainterPath first, second;
    QBrush firstBrush, secondBrush;
    QPointF seamFrom, seamTo;
    // rectFillPath() sends just 0, 1, 3 and 4 here, so default stands for 3.
    switch (radialIndex()) {
    case 4: // top-left
        first = triangle(tl, tr, br, transform);
        firstBrush = linearBrushBetween(QPointF(l, t), QPointF(r, t), stops, transform);
        second = triangle(tl, br, bl, transform);
        secondBrush = linearBrushBetween(QPointF(l, t), QPointF(l, b), stops, transform);
        seamFrom = tl;
        seamTo = br;
        break;
    case 0: // bottom-right
        first = triangle(tl, tr, br, transform);
        firstBrush = linearBrushBetween(QPointF(l, b), QPointF(l, t), stops, transform);
        second = triangle(tl, br, bl, transform);
        secondBrush = linearBrushBetween(QPointF(r, t), QPointF(l, t), stops, transform);
        seamFrom = tl;
        seamTo = br;
        break;
    case 1: // bottom-left
        first = triangle(tl, tr, bl, transform);
        firstBrush = linearBrushBetween(QPointF(l, b), QPointF(l, t), stops, transform);
        second = triangle(tr, br, bl, transform);
        secondBrush = linearBrushBetween(QPointF(l, t), QPointF(r, t), stops, transform);
        seamFrom = tr;
        seamTo = bl;
        break;
    default: // top-right
        first = triangle(tl, tr, bl, transform);
        firstBrush = linearBrushBetween(QPointF(r, t), QPointF(l, t), stops, transform);
        second = triangle(tr, br, bl, transform);
        secondBrush = linearBrushBetween(QPointF(l, t), QPointF(l, b), stops, transform);
        seamFrom = tr;
        seamTo = bl;
        break;
    }
    painter.fillPath(first, firstBrush);
    painter.fillPath(second, secondBrush);
    // Both gradients agree along the diagonal, so either brush suits the seam: in a 200 by 100
    // rectangle with its top-left at the origin and in focus, the midpoint (100,50) lies at
    // 100/200 and 50/100, both 0.5.
    drawSeam(painter, secondBrush, seamFrom, seamTo, transform);
}

// Four triangles from the focus to the sides, each running from the focus level to its side.
void VLPaint::pointFocusFill(QPainter &painter, const QRectF &rect, const QGradientStops &stops,
                             const QTransform *transform) const
{
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const QPointF tl(l, t), tr(r, t), br(r, b), bl(l, b);
    // With left edge 10, width 200 and m_focusX 25, the focus is at x = 60. If it lies on a side,
    // that side's triangle has no area, so its zero-length gradient covers nothing.
    const QPointF f(l + m_focusX / 100.0 * rect.width(), t + m_focusY / 100.0 * rect.height());
    const QBrush top = linearBrushBetween(QPointF(l, f.y()), QPointF(l, t), stops, transform);
    const QBrush right = linearBrushBetween(QPointF(f.x(), t), QPointF(r, t), stops, transform);
    const QBrush bottom = linearBrushBetween(QPointF(l, f.y()), QPointF(l, b), stops, transform);
    const QBrush left = linearBrushBetween(QPointF(f.x(), t), QPointF(l, t), stops, transform);
    painter.fillPath(triangle(tl, tr, f, transform), top);
    painter.fillPath(triangle(tr, br, f, transform), right);
    painter.fillPath(triangle(br, bl, f, transform), bottom);
    painter.fillPath(triangle(tl, bl, f, transform), left);
    drawSeam(painter, top, f, tl, transform);
    drawSeam(painter, top, f, tr, transform);
    drawSeam(painter, bottom, f, bl, transform);
    drawSeam(painter, bottom, f, br, transform);
}

// An index outside 0..52 gives 1, which is Qt::SolidPattern.
int VLPaint::convertHatchStyle(int index)
{
    if (index < 0 || index > 52)
        return 1;
    return kHatchTable[index];
}

// Adds a child element even for None, which then carries no Type attribute. A QDomElement is a
// handle to its node, so attributes set after appendChild() still reach the tree.
void VLPaint::saveTo(QDomElement &parent, const QString &name) const
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    const QString type = QStringLiteral("Type");
    auto saveStops = [&]() {
        for (const auto &stop : m_stops) {
            QDomElement child = parent.ownerDocument().createElement(QStringLiteral("Stop"));
            element.appendChild(child);
            // Whole percent only: 0.333 is stored as 33 and read back as 0.33. Rounding matters,
            // as 0.29f times 100 falls just short of 29 and truncation would store 28.
            child.setAttribute(QStringLiteral("Offset"), int(std::lround(100.0 * double(stop.first))));
            stop.second.saveTo(child);
        }
    };
    switch (m_kind) {
    case Solid:
        element.setAttribute(type, QStringLiteral("Solid"));
        if (!m_stops.isEmpty())
            m_stops.first().second.saveTo(element);
        break;
    case Linear:
        element.setAttribute(type, QStringLiteral("Linear"));
        element.setAttribute(QStringLiteral("Direction"), int(m_direction));
        saveStops();
        break;
    case Radial:
    case RectGradient:
        element.setAttribute(type, m_kind == Radial ? QStringLiteral("Radial") : QStringLiteral("Rectangle"));
        element.setAttribute(QStringLiteral("FocusX"), int(m_focusX));
        element.setAttribute(QStringLiteral("FocusY"), int(m_focusY));
        saveStops();
        break;
    case Hatch:
        element.setAttribute(type, QStringLiteral("Hatch"));
        if (m_stops.size() >= 2) {
            m_stops.at(0).second.saveTo(element, QStringLiteral("ForeColor"));
            m_stops.at(1).second.saveTo(element, QStringLiteral("BackColor"));
        }
        element.setAttribute(QStringLiteral("Style"), int(m_hatchStyle));
        break;
    default:
        break;
    }
}

// Every child element becomes a stop, whatever its tag. A missing Offset, or one that isn't a
// whole number, counts as 0. Stops are appended, so parse() clears the list first.
void VLPaint::parseStops(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        VLColor color;
        color.parse(child.firstChildElement(QStringLiteral("Color")));
        const QString offset = child.attribute(QStringLiteral("Offset"));
        const float position = offset.isEmpty() ? 0.0f : float(offset.toInt() * 0.01);
        m_stops.append(qMakePair(position, color));
    }
}

// Returns false just for a null element, before anything changes. Otherwise the old fill is
// cleared, and an unknown type word leaves None while the result is still true.
bool VLPaint::parse(const QDomElement &element)
{
    if (element.isNull())
        return false;
    clear();
    // GradientType wins over Type when both are present; saveTo() writes Type.
    QString word = element.attribute(QStringLiteral("GradientType"));
    if (word.isEmpty())
        word = element.attribute(QStringLiteral("Type"));
    // A missing attribute keeps the default from clear(), so a gradient without FocusX and FocusY
    // is centred.
    auto readShort = [&element](const char *name, qint16 &target) {
        const QString text = element.attribute(QLatin1String(name));
        if (!text.isEmpty())
            target = text.toShort();
    };
    switch (QuarkManager::quarkFromString(word)) {
    case QkSolid: {
        VLColor color;
        color.parse(element.firstChildElement(QStringLiteral("Color")));
        m_kind = Solid;
        m_stops.append(qMakePair(0.0f, color));
        break;
    }
    case QkHatch: {
        VLColor fore, back;
        fore.parse(element.firstChildElement(QStringLiteral("ForeColor")));
        back.parse(element.firstChildElement(QStringLiteral("BackColor")));
        m_kind = Hatch;
        m_stops.append(qMakePair(0.0f, fore));
        m_stops.append(qMakePair(1.0f, back));
        readShort("Style", m_hatchStyle);
        break;
    }
    case QkLinear:
        m_kind = Linear;
        parseStops(element);
        readShort("Direction", m_direction);
        break;
    case QkRadial:
    case QkRectangle:
        m_kind = word == QLatin1String("Radial") ? Radial : RectGradient;
        parseStops(element);
        readShort("FocusX", m_focusX);
        readShort("FocusY", m_focusY);
        break;
    default:
        break;
    }
    return true;
}

// read() takes the fields in this same order, so a change here needs the same change there. The
// stream's floating-point precision setting has to match on both sides too.
void VLPaint::write(QDataStream &stream) const
{
    stream << m_kind << m_direction << m_hatchStyle << m_focusX << m_focusY << qint32(m_stops.size());
    for (const auto &stop : m_stops) {
        stream << stop.first;
        stop.second.write(stream);
    }
}

// Works on a separate fill and assigns it only after the final status check.
bool VLPaint::read(QDataStream &stream)
{
    VLPaint fill;
    qint32 count = 0;
    stream >> fill.m_kind >> fill.m_direction >> fill.m_hatchStyle >> fill.m_focusX >> fill.m_focusY >> count;
    // A damaged count must not make us allocate or loop past the stream's end.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        float position = 0.0f;
        VLColor color;
        stream >> position;
        color.read(stream);
        if (stream.status() == QDataStream::Ok)
            fill.m_stops.append(qMakePair(position, color));
    }
    // A negative count skips the loop with the status still Ok, so it needs its own test.
    if (stream.status() != QDataStream::Ok || count < 0)
        return false;
    assign(fill);
    return true;
}
