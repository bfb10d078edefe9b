/*
 * Keeps a path as a plain run of elements and works out subpaths, lengths and tangents from it
 * when asked. The drawing calls only append; subpath spans are not stored but found again from the
 * MoveTo elements, so edits to the list need no bookkeeping. To shorten open ends, the elements of
 * a span become line and cubic segments, these are trimmed by arc length, and the result is
 * written back as elements that remember the old end points. Arrow head code can then walk the
 * open ends with a cursor and ask for their directions.
 */
#include "vlpath.h"

#include <QtMath>

#include <algorithm>

namespace {

// One drawn segment of a subpath: a line (p0 to p3) or a cubic (p0, p1, p2, p3).
struct Segment
{
    bool curve = false;
    QPointF p0, p1, p2, p3;
};

// Absolute tolerance in path units, tested on x and y separately. It absorbs the rounding of sine
// and cosine, so a full ellipse from arcTo still ends on its start.
const double kSamePoint = 1e-9;

bool samePoint(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < kSamePoint && qAbs(a.y() - b.y()) < kSamePoint;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

QPointF cubicPoint(const Segment &s, double t)
{
    const double u = 1.0 - t;
    return u * u * u * s.p0 + 3 * u * u * t * s.p1 + 3 * u * t * t * s.p2 + t * t * t * s.p3;
}

// Chords per cubic when measuring. segmentLength and parameterAtLength must walk the same chords,
// or trimStart could pick a length on a curve that the second walk never reaches.
const int kCurveSteps = 32;

double segmentLength(const Segment &s)
{
    if (!s.curve)
        return distance(s.p0, s.p3);
    double length = 0.0;
    QPointF previous = s.p0;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const QPointF p = cubicPoint(s, double(i) / kCurveSteps);
        length += distance(previous, p);
        previous = p;
    }
    return length;
}

// Curve parameter at which the arc length from p0 reaches length.
double parameterAtLength(const Segment &s, double length)
{
    double walked = 0.0;
    QPointF previous = s.p0;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const QPointF p = cubicPoint(s, double(i) / kCurveSteps);
        const double step = distance(previous, p);
        // Interpolates inside the chord that crosses the length: with i = 5, 10 walked, a chord of
        // 2 and length 11, the result is (4 + 0.5) / 32. The test for a positive step avoids
        // dividing by zero where points coincide.
        if (walked + step >= length && step > 0.0)
            return (i - 1 + (length - walked) / step) / kCurveSteps;
        walked += step;
        previous = p;
    }
    // The chords ran out first, so the whole curve is used up.
    return 1.0;
}

// The part of the curve after parameter t (de Casteljau).
Segment curveTail(const Segment &s, double t)
{
    const QPointF a = s.p0 + (s.p1 - s.p0) * t;
    const QPointF b = s.p1 + (s.p2 - s.p1) * t;
    const QPointF c = s.p2 + (s.p3 - s.p2) * t;
    const QPointF ab = a + (b - a) * t;
    const QPointF bc = b + (c - b) * t;
    Segment tail;
    tail.curve = true;
    // This is the curve's point at t, the same as cubicPoint gives; with bc and c as control
    // points the tail keeps the original shape.
    tail.p0 = ab + (bc - ab) * t;
    tail.p1 = bc;
    tail.p2 = c;
    tail.p3 = s.p3;
    return tail;
}

Segment reversed(const Segment &s)
{
    Segment r = s;
    r.p0 = s.p3;
    r.p1 = s.p2;
    r.p2 = s.p1;
    r.p3 = s.p0;
    return r;
}

// Both the order and each segment's direction must flip to keep the chain joined: A to B, B to C
// becomes C to B, B to A.
void reverseAll(QVector<Segment> &segments)
{
    std::reverse(segments.begin(), segments.end());
    for (Segment &s : segments)
        s = reversed(s);
}

// Removes length from the start of the segments; the last one shrinks to a point at most.
void trimStart(QVector<Segment> &segments, double length)
{
    while (length > 0.0 && !segments.isEmpty()) {
        Segment &first = segments.first();
        const double segLength = segmentLength(first);
        // Whole segments go while another follows. For lines of 3 and 10 and a length of 5, the
        // first is removed and the second starts 2/10 along.
        if (segLength <= length && segments.size() > 1) {
            length -= segLength;
            segments.removeFirst();
            continue;
        }
        // The only segment left collapses to a line of no length at its end point, so the list
        // never becomes empty here and appendSegments can rely on a first segment.
        if (segLength <= length) {
            first.curve = false;
            first.p0 = first.p3;
        } else if (first.curve) {
            first = curveTail(first, parameterAtLength(first, length));
        } else {
            first.p0 += (first.p3 - first.p0) * (length / segLength);
        }
        return;
    }
}

void trimEnd(QVector<Segment> &segments, double length)
{
    reverseAll(segments);
    trimStart(segments, length);
    reverseAll(segments);
}

VLPath::VLElement makeElement(const QPointF &p, int kind)
{
    VLPath::VLElement e;
    e.x = e.x2 = p.x();
    e.y = e.y2 = p.y();
    e.kind = kind;
    return e;
}

QPointF ellipsePoint(const QRectF &rect, double radians)
{
    return QPointF(rect.center().x() + rect.width() / 2 * std::cos(radians),
                   rect.center().y() + rect.height() / 2 * std::sin(radians));
}

// Derivative by the angle in radians; arcTo scales it to place its control points along the
// tangent.
QPointF ellipseDerivative(const QRectF &rect, double radians)
{
    return QPointF(-rect.width() / 2 * std::sin(radians), rect.height() / 2 * std::cos(radians));
}

double directionDegrees(const QPointF &from, const QPointF &to)
{
    return qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

} // namespace

VLPath::VLPath() = default;

QPointF VLPath::currentPoint() const
{
    return m_elements.isEmpty() ? QPointF() : m_elements.last().point();
}

void VLPath::moveTo(const QPointF &point)
{
    m_elements.append(makeElement(point, MoveTo));
}

void VLPath::lineTo(const QPointF &point)
{
    // Without a current point the line starts at the origin, the point currentPoint reports for an
    // empty path.
    if (m_elements.isEmpty())
        moveTo(QPointF());
    m_elements.append(makeElement(point, LineTo));
}

void VLPath::cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end)
{
    if (m_elements.isEmpty())
        moveTo(QPointF());
    // A curve takes three consecutive elements, and the readers below depend on that order.
    m_elements.append(makeElement(c1, CurveTo));
    m_elements.append(makeElement(c2, CurveToData));
    m_elements.append(makeElement(end, CurveToData));
}

void VLPath::addRect(const QRectF &rect)
{
    moveTo(rect.topLeft());
    lineTo(rect.topRight());
    lineTo(rect.bottomRight());
    lineTo(rect.bottomLeft());
    // The explicit line back to the corner is what makes isClosed accept the rectangle.
    lineTo(rect.topLeft());
}

void VLPath::arcTo(const QRectF &rect, double startAngle, double sweepAngle)
{
    double angle = qDegreesToRadians(startAngle);
    const QPointF start = ellipsePoint(rect, angle);
    if (m_elements.isEmpty())
        moveTo(start);
    else if (!samePoint(currentPoint(), start))
        lineTo(start);
    // Arcs of at most a quarter turn keep the cubic close to the ellipse.
    const int arcCount = int(std::ceil(qAbs(sweepAngle) / 90.0 - 1e-9));
    // A sweep of 0 adds no curve, only the start point if needed. 270 degrees gives 3 arcs and 100
    // gives 2 of 50; the small slack above keeps rounding noise from adding another arc.
    if (arcCount <= 0)
        return;
    const double step = qDegreesToRadians(sweepAngle) / arcCount;
    // Standard control distance for a circular arc, about 0.5523 for a quarter turn. It has the
    // sign of the step, so negative sweeps put the control points on the right side too.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < arcCount; ++i) {
        const double next = angle + step;
        const QPointF p0 = ellipsePoint(rect, angle);
        const QPointF p3 = ellipsePoint(rect, next);
        cubicTo(p0 + k * ellipseDerivative(rect, angle), p3 - k * ellipseDerivative(rect, next), p3);
        angle = next;
    }
}

void VLPath::closeSubpath()
{
    const QVector<Span> spans = subpaths();
    if (spans.isEmpty())
        return;
    // Closing is a real line to the start, not a mark, so elements appended later without a moveTo
    // still belong to this subpath.
    const QPointF start = m_elements.at(spans.last().begin).point();
    if (!samePoint(currentPoint(), start))
        lineTo(start);
}

void VLPath::toPainterPath(QPainterPath &path) const
{
    path = QPainterPath();
    for (int i = 0; i < m_elements.size(); ++i) {
        const VLElement &e = m_elements.at(i);
        // Callers can edit the elements directly, so a curve is drawn only when both data elements
        // follow; otherwise its points become lines.
        const bool fullCurve = e.kind == CurveTo && i + 2 < m_elements.size()
                && m_elements.at(i + 1).kind == CurveToData && m_elements.at(i + 2).kind == CurveToData;
        if (e.kind == MoveTo) {
            path.moveTo(e.point());
        } else if (fullCurve) {
            path.cubicTo(e.point(), m_elements.at(i + 1).point(), m_elements.at(i + 2).point());
            i += 2;
        } else {
            path.lineTo(e.point());
        }
    }
}

QPainterPath VLPath::toPainterPath() const
{
    QPainterPath path;
    toPainterPath(path);
    return path;
}

void VLPath::fromPainterPath(const QPainterPath &path)
{
    m_elements.clear();
    m_elements.reserve(path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // makeElement sets the second point to the point itself, so positions from before a
        // shortening do not survive a trip through QPainterPath.
        m_elements.append(makeElement(QPointF(e.x, e.y), int(e.type)));
    }
}

QVector<VLPath::Span> VLPath::subpaths() const
{
    QVector<Span> spans;
    for (int i = 0; i < m_elements.size(); ++i) {
        // The first element opens a span whatever its kind, so last() below is valid. Move, line,
        // line, move, line gives the spans 0 to 3 and 3 to 5.
        if (i == 0 || m_elements.at(i).kind == MoveTo)
            spans.append({i, i + 1});
        else
            spans.last().end = i + 1;
    }
    return spans;
}

bool VLPath::isClosed(const Span &span) const
{
    // Three elements are the minimum, so a single line of no length stays open, while a line out
    // and back counts as closed.
    return span.end - span.begin >= 3
            && samePoint(m_elements.at(span.begin).point(), m_elements.at(span.end - 1).point());
}

int VLPath::spanOf(int index) const
{
    // Clamps any index into the list, which must not be empty; getTangent checks that first.
    index = qBound(0, index, m_elements.size() - 1);
    while (index > 0 && m_elements.at(index).kind != MoveTo)
        --index;
    return index;
}

namespace {

QVector<Segment> segmentsOf(const QVector<VLPath::VLElement> &elements, int begin, int end)
{
    QVector<Segment> segments;
    QPointF current = elements.at(begin).point();
    for (int i = begin + 1; i < end; ++i) {
        Segment s;
        s.p0 = current;
        // The bound is the span's end, not the list's, so a cut-off curve cannot take points from
        // the next subpath.
        if (elements.at(i).kind == VLPath::CurveTo && i + 2 < end) {
            s.curve = true;
            s.p1 = elements.at(i).point();
            s.p2 = elements.at(i + 1).point();
            s.p3 = elements.at(i + 2).point();
            i += 2;
        } else {
            s.p3 = elements.at(i).point();
        }
        segments.append(s);
        current = s.p3;
    }
    return segments;
}

void appendSegments(QVector<VLPath::VLElement> &out, const QVector<Segment> &segments)
{
    // Needs at least one segment; setLineHead copies spans without segments before getting here.
    out.append(makeElement(segments.first().p0, VLPath::MoveTo));
    for (const Segment &s : segments) {
        if (s.curve) {
            out.append(makeElement(s.p1, VLPath::CurveTo));
            out.append(makeElement(s.p2, VLPath::CurveToData));
            out.append(makeElement(s.p3, VLPath::CurveToData));
        } else {
            out.append(makeElement(s.p3, VLPath::LineTo));
        }
    }
}

} // namespace

void VLPath::setLineHead(double beginMiter, double endMiter)
{
    // Built apart from m_elements because trimming can drop elements, while the spans still index
    // the old list.
    QVector<VLElement> result;
    result.reserve(m_elements.size());
    for (const Span &span : subpaths()) {
        QVector<Segment> segments = segmentsOf(m_elements, span.begin, span.end);
        // Closed subpaths and lone points have no end to shorten and are copied with their second
        // points intact.
        if (segments.isEmpty() || isClosed(span)) {
            result += m_elements.mid(span.begin, span.end - span.begin);
            continue;
        }
        const QPointF oldStart = segments.first().p0;
        const QPointF oldEnd = segments.last().p3;
        if (beginMiter > 0.0)
            trimStart(segments, beginMiter);
        // Works on what the first trim left: a line of length 4 cut by 3 at both ends becomes a
        // point 3 from its start.
        if (endMiter > 0.0)
            trimEnd(segments, endMiter);
        const int first = result.size();
        appendSegments(result, segments);
        // For a line from (0,0) to (10,0) cut by 2 and 3, the elements are (2,0) with second point
        // (0,0) and (7,0) with second point (10,0). Calling again shortens further from the new
        // ends.
        if (beginMiter > 0.0) {
            result[first].x2 = oldStart.x();
            result[first].y2 = oldStart.y();
        }
        if (endMiter > 0.0) {
            result.last().x2 = oldEnd.x();
            result.last().y2 = oldEnd.y();
        }
    }
    m_elements = result;
}

int VLPath::getOpenedStart(QPointF &first, QPointF &second, int &cursor) const
{
    for (const Span &span : subpaths()) {
        if (span.begin < cursor || span.end - span.begin < 2 || isClosed(span))
            continue;
        first = m_elements.at(span.begin).point();
        second = m_elements.at(span.begin + 1).point();
        // The next call with the same cursor resumes at the following subpath; starting from 0
        // visits them all.
        cursor = span.end;
        return span.begin;
    }
    cursor = m_elements.size();
    return -1;
}

int VLPath::getOpenedEnd(QPointF &first, QPointF &second, int &cursor, int &other) const
{
    for (const Span &span : subpaths()) {
        if (span.begin < cursor || span.end - span.begin < 2 || isClosed(span))
            continue;
        // After a curve this is its second control point, so first to second still gives the
        // direction at the end.
        first = m_elements.at(span.end - 2).point();
        second = m_elements.at(span.end - 1).point();
        other = span.begin;
        cursor = span.end;
        return span.end - 1;
    }
    cursor = m_elements.size();
    return -1;
}

double VLPath::getTangent(int index, bool atStart) const
{
    if (m_elements.isEmpty())
        return 0.0;
    const int begin = spanOf(index);
    int end = begin + 1;
    while (end < m_elements.size() && m_elements.at(end).kind != MoveTo)
        ++end;
    if (atStart) {
        const QPointF p = m_elements.at(begin).point();
        // Skips points that coincide with the start, such as a control point lying on it, as they
        // give no direction.
        for (int i = begin + 1; i < end; ++i) {
            if (!samePoint(p, m_elements.at(i).point()))
                return directionDegrees(p, m_elements.at(i).point());
        }
        return 0.0;
    }
    // Mirrors the search from the end backwards; the angle points out of the path, so a line from
    // (0,0) to (0,5) gives 90.
    const QPointF p = m_elements.at(end - 1).point();
    for (int i = end - 2; i >= begin; --i) {
        if (!samePoint(p, m_elements.at(i).point()))
            return directionDegrees(m_elements.at(i).point(), p);
    }
    return 0.0;
}
