/*
 * Plane geometry helpers for angles, sides, projections and crossings, all without shared state.
 * Most tests rest on a cross product, whose sign tells the side and whose size is compared with a
 * tolerance. Angles are in degrees, and with y pointing down they grow clockwise on screen.
 * Degenerate input such as equal points or parallel lines is mostly caught before a division.
 */
#include "vlmath.h"

#include <cmath>

namespace {

const double kRadToDeg = 57.29577951308232;
// Just below the largest double. It stands for infinity in the functions below, which compare with
// it exactly.
const double kHuge = 1.7e308;

// Saturates at kHuge instead of overflowing, so huge vectors can still be normalised.
double lengthOf(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    return std::isinf(length) ? kHuge : length;
}

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Signed unit step for a component that stands for infinity, else 0.
double infiniteSign(double v)
{
    if (v == kHuge)
        return 1.0;
    if (v == -kHuge)
        return -1.0;
    return 0.0;
}

} // namespace

bool VLMath::vlIsUnitVector(QPointF v)
{
    return std::fabs(lengthOf(v) - 1.0) < 0.0001;
}

QPointF VLMath::vlUnitVector(QPointF v)
{
    const double length = lengthOf(v);
    // A vector without a direction comes back unchanged, so the result is not a unit vector in
    // every case.
    if (length == 0.0 || std::isnan(length))
        return v;
    if (length == kHuge) {
        const double sx = infiniteSign(v.x());
        const double sy = infiniteSign(v.y());
        if (sx != 0.0 && sy != 0.0)
            return QPointF(sx * 0.7071067811865476, sy * 0.7071067811865476);
        if (sx != 0.0)
            return QPointF(sx, 0.0);
        if (sy != 0.0)
            return QPointF(0.0, sy);
        // The components are finite but their length overflows. For (1.5e308, 1.5e308) a quarter
        // has length 5.3e307, and the result is (0.7071, 0.7071).
        const QPointF quarter = v / 4.0;
        return quarter / lengthOf(quarter);
    }
    return v / length;
}

// Expands along the first row; each pointer must lead to three values.
double VLMath::vlDeterminate(const double *r0, const double *r1, const double *r2)
{
    return r0[0] * (r1[1] * r2[2] - r1[2] * r2[1]) - r0[1] * (r1[0] * r2[2] - r1[2] * r2[0])
            + r0[2] * (r1[0] * r2[1] - r1[1] * r2[0]);
}

// Direction from p2 to p1, above -180 and up to 180. With p2 at the origin, (-1, 1) gives -45 +
// 180 = 135 and (-1, -1) gives 45 + 180 = 225, wrapped to -135. Equal points divide 0 by 0 and
// give NaN.
double VLMath::vlAtan(QPointF p1, QPointF p2)
{
    double a = std::atan((p1.y() - p2.y()) / (p1.x() - p2.x()));
    if (p1.x() < p2.x()) {
        a += M_PI;
        if (a > M_PI)
            a -= 2 * M_PI;
    }
    return a * kRadToDeg;
}

// The same direction as vlAtan but from 0 to 360: (1, -1) seen from the origin gives -45 + 360 =
// 315.
double VLMath::vlAtan2(QPointF p1, QPointF p2)
{
    const double dx = p1.x() - p2.x();
    const double dy = p1.y() - p2.y();
    // An x distance under 0.1 snaps to one of the four axis directions, which also keeps the
    // division away from 0. Equal points give 0.
    if (std::fabs(dx) < 0.1) {
        if (std::fabs(dy) > std::fabs(dx))
            return p1.y() < p2.y() ? 270.0 : 90.0;
        return p1.x() < p2.x() ? 180.0 : 0.0;
    }
    double a = std::atan(dy / dx);
    if (p1.x() < p2.x())
        a += M_PI;
    if (a < 0.0)
        a += 2 * M_PI;
    return a * kRadToDeg;
}

// The limit of 1 applies to the cross product, not to a distance. For a (0, 0) and b (10, 0), the
// point (5, 3) gives 30 and side 1, and (5, -3) gives side 2. Near the line, (12, 0) gives 3 for
// lying past b, and (5, 0) gives 4.
int VLMath::vlLineSide(QPointF p, QPointF a, QPointF b)
{
    const double v = (a.y() - b.y()) * (p.x() - b.x()) - (p.y() - b.y()) * (a.x() - b.x());
    if (v >= 1.0)
        return 1;
    if (v <= -1.0)
        return 2;
    return (a.x() <= b.x() && p.x() >= b.x()) ? 3 : 4;
}

// Foot of p2 on the endless line through p1 and p3. It may lie outside the two points: (12, 5) on
// (0, 0) to (10, 0) has factor 1.2 and gives (12, 0).
QPointF VLMath::vlProjection(const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    const QPointF d = p3 - p1;
    const double squared = dot(d, d);
    if (squared == 0.0)
        return p1;
    return p1 + d * (dot(p2 - p1, d) / squared);
}

// Sign of the turn at p1 from p2 towards p3; 1 is clockwise on screen. The tolerance is measured
// against the cross product and so grows in effect with short distances.
int VLMath::vlVectorDir(const QPointF &p1, const QPointF &p2, const QPointF &p3, double tolerance)
{
    const double v = (p3.y() - p1.y()) * (p2.x() - p1.x()) - (p2.y() - p1.y()) * (p3.x() - p1.x());
    if (v < -tolerance)
        return -1;
    if (v > tolerance)
        return 1;
    return 0;
}

int VLMath::vlOrtTurnOrder(const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    // Tolerance 0 means that only an exact cross product of 0 counts as one line.
    const int dir = vlVectorDir(p1, p2, p3, 0);
    if (dir > 0)
        return 1;
    if (dir < 0)
        return 2;
    // On one line: 0 when p2 lies beyond both others, else 3.
    if (p2.x() != p3.x()) {
        if (p2.x() > p1.x() && p2.x() > p3.x())
            return 0;
        if (p2.x() < p1.x() && p2.x() < p3.x())
            return 0;
        return 3;
    }
    // p2 and p3 share x, so y decides instead.
    if (p1.y() < p2.y() && p3.y() < p2.y())
        return 0;
    if (p1.y() > p2.y() && p2.y() < p3.y())
        return 0;
    return 3;
}

double VLMath::vlDegree(QPointF p1, QPointF p2, QPointF p3)
{
    const QPointF a = vlUnitVector(p1 - p2);
    const QPointF b = vlUnitVector(p3 - p2);
    // Rounding can push the product slightly past 1, where acos would return NaN.
    const double angle = std::acos(qBound(-1.0, dot(a, b), 1.0)) * kRadToDeg;
    // The side of the corner gives the sign: corner (0, 0) with p1 (10, 0) and p3 (0, 10) gives
    // 90, and swapping p1 and p3 gives -90.
    return vlLineSide(p2, p1, p3) == 2 ? -angle : angle;
}

QRectF VLMath::vlNormalizeRect(QPointF p1, QPointF p2)
{
    return QRectF(qMin(p1.x(), p2.x()), qMin(p1.y(), p2.y()), std::fabs(p1.x() - p2.x()),
                  std::fabs(p1.y() - p2.y()));
}

QPointF VLMath::vlEllipsePoint(QRectF rect, double angle)
{
    // Folded into -180 to 180, so that the sign of the angle tells the lower half from the upper
    // one below.
    if (angle > 360.0 || angle < -360.0)
        angle = std::fmod(angle, 360.0);
    if (angle < -180.0)
        angle += 360.0;
    else if (angle > 180.0)
        angle -= 360.0;
    const double a = angle / kRadToDeg;
    const double w = rect.width();
    const double h = rect.height() < 0.1 ? 0.1 : rect.height();
    // Turns the direction into the ellipse parameter. For a rectangle 200 by 100 at the origin, 45
    // degrees gives t of 63.4 degrees and the point (144.7, 94.7), which lies on the 45 degree ray
    // from the centre.
    double t = std::atan(std::tan(a) * w / h);
    // atan covers only the right half. For 135 degrees it returns -63.4, and half a turn more
    // gives 116.6.
    if (a < 0.0 && t > 0.0)
        t -= M_PI;
    else if (a > 0.0 && t < 0.0)
        t += M_PI;
    return QPointF(rect.left() + w / 2 + std::cos(t) * w / 2, rect.top() + h / 2 + std::sin(t) * h / 2);
}

QPointF VLMath::vlUprightPoint(QPointF p1, QPointF p2, QPointF p3)
{
    // Upright and level lines are handled apart, because the slope k would be infinite or 1 / k
    // would be.
    if (std::fabs(p1.x() - p2.x()) < 0.001)
        return QPointF((p1.x() + p2.x()) / 2, p3.y());
    if (std::fabs(p1.y() - p2.y()) < 0.001)
        return QPointF(p3.x(), (p1.y() + p2.y()) / 2);
    const double k = (p1.y() - p2.y()) / (p1.x() - p2.x());
    // Meets the line with its perpendicular through p3: (0, 0), (10, 10) and (10, 0) give k = 1
    // and the foot (5, 5).
    const double x = (p2.x() * k - p2.y() + p3.x() / k + p3.y()) / (1 / k + k);
    const double y = p3.y() + (p3.x() - x) / k;
    return QPointF(float(x), float(y));
}

int VLMath::vlCrossPoint(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF &out)
{
    const QPointF da = a2 - a1;
    const QPointF db = b2 - b1;
    const double h = da.x() * db.y() - da.y() * db.x();
    const double la = dot(da, da);
    const double lb = dot(db, db);
    // Compares the squared sine of the angle between the lines with 1e-8, so the test does not
    // depend on their lengths.
    if (h * h > lb * 1e-8 * la) {
        const double s = (db.y() * (b1.x() - a1.x()) - db.x() * (b1.y() - a1.y())) / h;
        out = a1 + s * da;
        return 1;
    }
    // Parallel lines: 2 means apart and 0 means on one line. out is not written in either case.
    const QPointF d = b1 - a1;
    const double off = da.y() * d.x() - da.x() * d.y();
    return off * off > dot(d, d) * la * 1e-6 ? 2 : 0;
}

bool VLMath::vlCrossPoint3(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF &out, double margin)
{
    const QPointF da = a2 - a1;
    const QPointF db = b2 - b1;
    const double h = da.x() * db.y() - da.y() * db.x();
    const double la = dot(da, da);
    const double lb = dot(db, db);
    // Also catches a segment of zero length, so the square roots below are not 0.
    if (h * h <= 1e-8 * la * lb)
        return false;
    const double s = (db.y() * (b1.x() - a1.x()) - db.x() * (b1.y() - a1.y())) / h;
    // Turns the margin from a length into a share of the segment: margin 1 on length 10 accepts s
    // from 0.1 to 0.9.
    const double edgeA = margin / std::sqrt(la);
    if (s < edgeA || s > 1.0 - edgeA)
        return false;
    // The same crossing as a share of the second segment. Both shares must pass before out is
    // written.
    const double u = ((b1.x() - a1.x()) * da.y() - (b1.y() - a1.y()) * da.x()) / h;
    const double edgeB = margin / std::sqrt(lb);
    if (u < edgeB || u > 1.0 - edgeB)
        return false;
    out = a1 + s * da;
    return true;
}
