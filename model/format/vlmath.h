/*
 * Offers stateless plane geometry on QPointF and QRectF: angles, side and turn tests, projections,
 * and crossings of two lines. Callers use the functions through the class name, without an object.
 * The two crossing functions hand their point back through a reference parameter, next to an int
 * or bool return value.
 */
#ifndef VLMATH_H
#define VLMATH_H

#include "vlganttmodule_export.h"

#include <QPointF>
#include <QRectF>

// Plane geometry helpers. Angles are in degrees unless a name says otherwise.
class VLGANTTMODULE_EXPORT VLMath
{
public:
    static bool vlIsUnitVector(QPointF v);
    static QPointF vlUnitVector(QPointF v);
    static double vlDeterminate(const double *r0, const double *r1, const double *r2);
    static double vlAtan(QPointF p1, QPointF p2);
    static double vlAtan2(QPointF p1, QPointF p2);
    static int vlLineSide(QPointF p, QPointF a, QPointF b);
    static QPointF vlProjection(const QPointF &p1, const QPointF &p2, const QPointF &p3);
    static int vlVectorDir(const QPointF &p1, const QPointF &p2, const QPointF &p3, double tolerance);
    static int vlOrtTurnOrder(const QPointF &p1, const QPointF &p2, const QPointF &p3);
    static double vlDegree(QPointF p1, QPointF p2, QPointF p3);
    static QRectF vlNormalizeRect(QPointF p1, QPointF p2);
    static QPointF vlEllipsePoint(QRectF rect, double angle);
    static QPointF vlUprightPoint(QPointF p1, QPointF p2, QPointF p3);
    static int vlCrossPoint(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF &out);
    static bool vlCrossPoint3(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF &out, double margin);

private:
    // Deleted so that no object can be made; the functions are all static and share no data.
    VLMath() = delete;
};

#endif
