/*
 * Draws, compares and stores a line style. To draw, drawPath copies the path, asks both heads how
 * much line they need cut away, shortens the copy with setLineHead, strokes it, and then places
 * the head shapes with headPlaces. The cut lengths given to setLineHead must also go to
 * headPlaces, because they decide how the former end points are found. drawLine and drawRect only
 * build a path for drawPath, and addHeadPath takes the same steps to collect outlines instead of
 * painting. XML may omit values, while the binary form has a fixed field order.
 */
#include "vllineformat.h"

#include "vlpath.h"

#include <QDataStream>
#include <QDomDocument>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace {

// Direction in degrees, from -180 to 180, as QTransform::rotate takes it. With y pointing down, a
// point straight below gives 90.
double angleFrom(const QPointF &from, const QPointF &to)
{
    return qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

// Qt applies the last operation to the points first, so the head turns about its tip at (0, 0) and
// is then moved. For at (10, 5) and angle 90, the shape point (-4, 0) turns to (0, -4) and lands
// on (10, 1). In the other order the position itself would be rotated.
QTransform headTransform(const QPointF &at, double angle)
{
    QTransform transform;
    transform.translate(at.x(), at.y());
    transform.rotate(angle);
    return transform;
}

QDomElement addChild(QDomElement &parent, const QString &name)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}

void saveHead(QDomElement &parent, const QString &name, const VLArrowHead &head)
{
    // No element stands for no head. parseHead leaves the head alone in that case, so an earlier
    // head survives unless the format was cleared.
    if (head.kind() == 0)
        return;
    QDomElement element = addChild(parent, name);
    element.setAttribute(QStringLiteral("ID"), qMax(head.kind(), 0));
    element.setAttribute(QStringLiteral("Size"), head.size());
}

void parseHead(const QDomElement &element, VLArrowHead &head)
{
    if (element.isNull())
        return;
    // A missing or unreadable attribute converts to 0, and a negative kind becomes 0, no head.
    head.set(qMax(element.attribute(QStringLiteral("ID")).toInt(), 0),
             element.attribute(QStringLiteral("Size")).toDouble());
}

} // namespace

// The plain number members have no initialisers in the class, so clear must set each of them.
VLLineFormat::VLLineFormat()
{
    clear();
}

VLLineFormat::VLLineFormat(const VLLineFormat &other)
{
    assign(other);
}

VLLineFormat &VLLineFormat::operator=(const VLLineFormat &other)
{
    // assign clears this object before it copies, so without this test a self-assignment would
    // reset the format.
    if (this != &other)
        assign(other);
    return *this;
}

VLLineFormat::~VLLineFormat() = default;

void VLLineFormat::clear()
{
    m_fill.setSolidColor(VLColor(QColor(Qt::black)));
    m_width = 1.0f;
    m_rounding = 0.0f;
    m_cap = Qt::FlatCap;
    m_dash = VLLineDash();
    m_beginHead.clear();
    m_endHead.clear();
}

// The other format must not be this object, since clear runs before the first value is read from
// it.
void VLLineFormat::assign(const VLLineFormat &other)
{
    clear();
    m_fill.assign(other.m_fill);
    m_width = other.m_width;
    m_rounding = other.m_rounding;
    m_cap = other.m_cap;
    m_dash = other.m_dash;
    m_beginHead = other.m_beginHead;
    m_endHead = other.m_endHead;
}

// A set bit keeps this format's own value and a clear bit copies it. Where a test holds two bits,
// either one is enough to keep the value. Mask 0 copies everything handled here, and mask 0x100
// everything but the cap. The fill is not touched.
void VLLineFormat::assignLineFromMask(const VLLineFormat &other, unsigned int mask)
{
    if (!(mask & 0x1020))
        m_width = other.m_width;
    if (!(mask & 0x100))
        m_cap = other.m_cap;
    if (!(mask & 0x200))
        m_rounding = other.m_rounding;
    if (!(mask & 0x20040))
        m_dash = other.m_dash;
    // Both heads share one test, so they are copied or kept together.
    if (!(mask & 0x10080)) {
        m_beginHead = other.m_beginHead;
        m_endHead = other.m_endHead;
    }
}

// Shared by operator== and isSameInTheme, which differ only in how the fills are compared. Widths
// and roundings go through a relative comparison, so they need not be equal bit for bit.
bool VLLineFormat::compare(const VLLineFormat &other, bool themeOnly) const
{
    if (!VLPaint::sameRelative(m_width, other.m_width) || !VLPaint::sameRelative(m_rounding, other.m_rounding))
        return false;
    if (m_cap != other.m_cap || m_dash != other.m_dash || m_beginHead != other.m_beginHead
            || m_endHead != other.m_endHead)
        return false;
    return themeOnly ? m_fill.isSameInTheme(other.m_fill) : m_fill == other.m_fill;
}

bool VLLineFormat::operator==(const VLLineFormat &other) const
{
    return compare(other, false);
}

bool VLLineFormat::isSameInTheme(const VLLineFormat &other) const
{
    return compare(other, true);
}

// The larger head overhang counts once, not the sum of both: width 2 with heads reaching 3 and 5
// beyond the side gives 7.
double VLLineFormat::lineFormatWidth() const
{
    double extent = 0.0;
    if (m_beginHead.kind() > 0)
        extent = m_beginHead.updateSize(m_width);
    if (m_endHead.kind() > 0)
        extent = qMax(extent, m_endHead.updateSize(m_width));
    return m_width + extent;
}

void VLLineFormat::getPenNoHead(QPen &pen, const QRectF &rect, const QTransform *transform) const
{
    // Only the style is set here; colour, width, cap and join of the caller's pen stay as they
    // were.
    if (m_fill.kind() == VLPaint::None) {
        pen.setStyle(Qt::NoPen);
        return;
    }
    if (m_dash.id() > 1)
        m_dash.applyToPen(pen);
    // A solid fill takes its colour from the first stop, with white standing in when there is
    // none.
    if (m_fill.kind() == VLPaint::Solid)
        pen.setColor(m_fill.stops().isEmpty() ? QColor(Qt::white) : m_fill.stops().first().second.color());
    else
        pen.setBrush(m_fill.getBrush(rect, transform));
    // The width goes in unscaled, unlike in drawPath, so any scaling is left to the caller.
    pen.setWidthF(m_width);
    pen.setCapStyle(Qt::PenCapStyle(m_cap));
    pen.setJoinStyle(Qt::RoundJoin);
}

// A result of 0 means that the line is not shortened at this end. beginPlaces and endPlaces test
// for that value and not for the head kind.
double VLLineFormat::beginMiter(double headScale) const
{
    return m_beginHead.kind() != 0 ? m_beginHead.headMiter(m_width, headScale) : 0.0;
}

double VLLineFormat::endMiter(double headScale) const
{
    return m_endHead.kind() != 0 ? m_endHead.headMiter(m_width, headScale) : 0.0;
}

// Head places at the open starts: at the former start point, facing away from the line.
QVector<VLLineFormat::HeadPlace> VLLineFormat::beginPlaces(const VLPath &shortened, double miter) const
{
    QVector<HeadPlace> places;
    QPointF first, second;
    // The cursor carries the search from one call to the next, so a path with several open pieces
    // gets a head at each open start found. A negative index ends the loop.
    int cursor = 0;
    for (int t = shortened.getOpenedStart(first, second, cursor); t >= 0;
         t = shortened.getOpenedStart(first, second, cursor)) {
        if (miter != 0.0) {
            // On a shortened start the element's second point holds the former start. The
            // direction from the new start to it points out of the line, which is where the tip
            // must face.
            const QPointF at = shortened.elements().at(t).secondPoint();
            places.append({at, angleFrom(first, at)});
        } else {
            const double tangent = shortened.getTangent(t, true);
            // Nothing was cut, so the head stands on the start itself. The tangent runs into the
            // line and is turned by half a circle, with the sign chosen to stay within -180 to
            // 180: 30 becomes -150 and -90 becomes 90.
            places.append({first, tangent >= 0.0 ? tangent - 180.0 : tangent + 180.0});
        }
    }
    return places;
}

// Head places at the open ends: at the former end point, facing along the line.
QVector<VLLineFormat::HeadPlace> VLLineFormat::endPlaces(const VLPath &shortened, double miter) const
{
    QVector<HeadPlace> places;
    QPointF first, second;
    int cursor = 0;
    int other = 0;
    for (int t = shortened.getOpenedEnd(first, second, cursor, other); t >= 0;
         t = shortened.getOpenedEnd(first, second, cursor, other)) {
        if (miter != 0.0) {
            const QPointF at = shortened.elements().at(t).secondPoint();
            places.append({at, angleFrom(second, at)});
        } else {
            // At the end the tangent already points out of the line, so it needs no half turn.
            places.append({second, shortened.getTangent(t, false)});
        }
    }
    return places;
}

// The pairs point at this object's own head members, so the list must not outlive the format or be
// kept across changes to it.
QVector<QPair<const VLArrowHead *, VLLineFormat::HeadPlace>> VLLineFormat::headPlaces(const VLPath &shortened,
                                                                                      double m1, double m2) const
{
    QVector<QPair<const VLArrowHead *, HeadPlace>> heads;
    if (m_beginHead.kind() != 0) {
        for (const HeadPlace &place : beginPlaces(shortened, m1))
            heads.append(qMakePair(&m_beginHead, place));
    }
    if (m_endHead.kind() != 0) {
        for (const HeadPlace &place : endPlaces(shortened, m2))
            heads.append(qMakePair(&m_endHead, place));
    }
    return heads;
}

void VLLineFormat::drawPath(VLPath &path, QPainter &painter, const QRectF &rect, double scale, double headScale,
                            const QTransform *transform, bool bevel) const
{
    // Without a fill there is no line, and its heads are left out too.
    if (m_fill.kind() == VLPaint::None)
        return;
    // The shortening works on a copy, so the caller's path keeps its full length.
    VLPath line = path;
    const double m1 = beginMiter(headScale);
    const double m2 = endMiter(headScale);
    if (hasHeads())
        line.setLineHead(m1, m2);

    QPen pen;
    pen.setCapStyle(Qt::PenCapStyle(m_cap));
    pen.setJoinStyle(bevel ? Qt::BevelJoin : Qt::RoundJoin);
    // Rounded to whole units: width 1.5 at scale 3 gives 4.5 and so 5. Width 1 at scale 0.4 gives
    // 0, which Qt draws as a cosmetic line one pixel wide.
    pen.setWidth(int(std::lround(m_width * scale)));
    if (m_dash.id() > 1)
        m_dash.applyToPen(pen);
    QBrush headBrush;
    if (m_fill.kind() == VLPaint::Solid) {
        const QColor color = m_fill.stops().isEmpty() ? QColor(Qt::white) : m_fill.stops().first().second.color();
        pen.setColor(color);
        headBrush = QBrush(color);
    } else {
        // The one brush serves the line and the filled heads, so a gradient runs on across both.
        headBrush = m_fill.getBrush(rect, transform);
        pen.setBrush(headBrush);
    }

    painter.save();
    // drawPath would otherwise fill the path with whatever brush the painter holds.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(line.toPainterPath());
    if (hasHeads()) {
        // The line has been painted by now, so the pen can be reused. Going back to a solid style
        // keeps the dash pattern out of the head outlines.
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::RoundCap);
        pen.setStyle(Qt::SolidLine);
        for (const auto &head : headPlaces(line, m1, m2)) {
            QPainterPath shape;
            bool outline = true;
            // The head gets the unscaled line width and applies headScale itself. It also reports
            // whether its shape is to be stroked as an open outline or filled.
            head.first->headPath(shape, outline, m_width, headScale);
            shape = headTransform(head.second.at, head.second.angle).map(shape);
            QPen headPen = pen;
            if (outline) {
                headPen.setJoinStyle(Qt::RoundJoin);
                headPen.setWidth(int(m_width * scale));
                painter.strokePath(shape, headPen);
            } else {
                // Filled heads also get a thin outline in the line's own colour or brush.
                painter.fillPath(shape, headBrush);
                headPen.setWidth(1);
                painter.strokePath(shape, headPen);
            }
        }
    }
    painter.restore();
}

void VLLineFormat::drawLine(QPainter &painter, const QPointF &from, const QPointF &to, const QRectF &rect,
                            double scale, const QTransform *transform) const
{
    VLPath path;
    // When the test below fails, the path holds this start point and no segment.
    path.moveTo(from);
    // A line shorter than a pixel either way would only draw a dot.
    if (!(std::fabs(to.x() - from.x()) < 1.0 && std::fabs(to.y() - from.y()) < 1.0))
        path.lineTo(to);
    drawPath(path, painter, rect, scale, scale, transform, false);
}

void VLLineFormat::drawRect(const QRectF &rect, QPainter &painter, double scale, const QTransform *transform) const
{
    VLPath path;
    path.addRect(rect);
    drawPath(path, painter, rect, scale, scale, transform, false);
}

// Adds the head outlines to a path without painting. The fill is not looked at, so a format
// without a visible line still yields its heads.
void VLLineFormat::addHeadPath(VLPath &path, double headScale) const
{
    if (!hasHeads())
        return;
    // Only the copy is shortened, to find where the heads stand; the given path keeps its own
    // elements and gains the outlines.
    VLPath line = path;
    const double m1 = beginMiter(headScale);
    const double m2 = endMiter(headScale);
    line.setLineHead(m1, m2);
    for (const auto &head : headPlaces(line, m1, m2)) {
        QPainterPath shape;
        bool outline = true;
        head.first->headPath(shape, outline, m_width, headScale);
        VLPath headElements;
        headElements.fromPainterPath(headTransform(head.second.at, head.second.angle).map(shape));
        path.append(headElements);
    }
}

void VLLineFormat::saveTo(QDomElement &parent) const
{
    QDomElement element = addChild(parent, QStringLiteral("LineFormat"));
    // An empty LineFormat element stands for no line. Width, cap, dash and heads are not stored in
    // that case.
    if (m_fill.kind() == VLPaint::None)
        return;
    const QString v = QStringLiteral("V");
    addChild(element, QStringLiteral("LineWeight")).setAttribute(v, QStringLiteral("%1").arg(double(m_width)));
    // Flat is the default of clear and is left out, as are a rounding of 0 and a solid dash.
    if (m_cap == Qt::RoundCap)
        addChild(element, QStringLiteral("LineCap")).setAttribute(v, QStringLiteral("Round"));
    else if (m_cap == Qt::SquareCap)
        addChild(element, QStringLiteral("LineCap")).setAttribute(v, QStringLiteral("Square"));
    if (m_rounding > 0.0f)
        addChild(element, QStringLiteral("Rounding")).setAttribute(v, QStringLiteral("%1").arg(double(m_rounding)));
    if (m_dash.id() > 1)
        addChild(element, QStringLiteral("LinePattern")).setAttribute(QStringLiteral("ID"), m_dash.id());
    saveHead(element, QStringLiteral("BeginArrow"), m_beginHead);
    saveHead(element, QStringLiteral("EndArrow"), m_endHead);
    m_fill.saveTo(element, QStringLiteral("LineFill"));
}

// Elements that are absent keep the current values, so start from a cleared format to get back
// exactly what saveTo left out as default.
bool VLLineFormat::parse(const QDomElement &element)
{
    if (element.isNull())
        return false;
    // Set before reading, because a missing LineFill means no line, whatever fill was there
    // before.
    m_fill.setNone();
    const QString v = QStringLiteral("V");
    const QString weight = element.firstChildElement(QStringLiteral("LineWeight")).attribute(v);
    if (!weight.isEmpty())
        m_width = weight.toFloat();
    const QString cap = element.firstChildElement(QStringLiteral("LineCap")).attribute(v);
    if (cap == QLatin1String("Flat"))
        m_cap = Qt::FlatCap;
    else if (cap == QLatin1String("Round"))
        m_cap = Qt::RoundCap;
    else if (cap == QLatin1String("Square"))
        m_cap = Qt::SquareCap;
    const QString rounding = element.firstChildElement(QStringLiteral("Rounding")).attribute(v);
    if (!rounding.isEmpty())
        m_rounding = rounding.toFloat();
    const QDomElement pattern = element.firstChildElement(QStringLiteral("LinePattern"));
    if (!pattern.isNull())
        m_dash.setId(pattern.attribute(QStringLiteral("ID")).toInt());
    parseHead(element.firstChildElement(QStringLiteral("BeginArrow")), m_beginHead);
    parseHead(element.firstChildElement(QStringLiteral("EndArrow")), m_endHead);
    const QDomElement fill = element.firstChildElement(QStringLiteral("LineFill"));
    if (!fill.isNull())
        m_fill.parse(fill);
    return true;
}

// read extracts the same types in the same order. Dash id and head kinds are widened to qint32 to
// fix their size in the stream.
void VLLineFormat::write(QDataStream &stream) const
{
    m_fill.write(stream);
    stream << m_width << m_rounding << m_cap << qint32(m_dash.id());
    stream << qint32(m_beginHead.kind()) << m_beginHead.size();
    stream << qint32(m_endHead.kind()) << m_endHead.size();
}

// Everything is read into locals first, and the members are assigned only after the stream status
// has been checked.
bool VLLineFormat::read(QDataStream &stream)
{
    VLPaint fill;
    if (!fill.read(stream))
        return false;
    float width = 0.0f, rounding = 0.0f;
    qint32 cap = 0, dash = 0, beginKind = 0, endKind = 0;
    double beginSize = 0.0, endSize = 0.0;
    stream >> width >> rounding >> cap >> dash >> beginKind >> beginSize >> endKind >> endSize;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_fill.assign(fill);
    m_width = width;
    m_rounding = rounding;
    m_cap = cap;
    m_dash.setId(dash);
    // A stored kind of -1 also means no head and is turned into 0.
    m_beginHead.set(beginKind == -1 ? 0 : beginKind, beginSize);
    m_endHead.set(endKind == -1 ? 0 : endKind, endSize);
    return true;
}
