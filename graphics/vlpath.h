#ifndef VLPATH_H
#define VLPATH_H

#include "vlgraphics_export.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QVector>

// A drawing path held as a flat list of elements, with the line-end services
// that arrow heads need (shortening open ends, finding them, their tangents).
// Angles are in degrees with y pointing down: 0 is +x, 90 is +y.
// A subpath counts as closed when its last point is its first point.
class VLGRAPHICS_EXPORT VLPath
{
public:
    // Element kinds share the numbering of QPainterPath::ElementType.
    enum ElementKind : int {
        MoveTo = 0,
        LineTo = 1,
        CurveTo = 2,     // first control point of a cubic
        CurveToData = 3  // second control point, then the curve's end point
    };

    struct VLElement
    {
        double x = 0.0;
        double y = 0.0;
        // Where a shortened end was before; equals the point otherwise.
        double x2 = 0.0;
        double y2 = 0.0;
        int kind = MoveTo;

        QPointF point() const { return QPointF(x, y); }
        QPointF secondPoint() const { return QPointF(x2, y2); }
    };

    VLPath();

    QVector<VLElement> &elements() { return m_elements; }
    const QVector<VLElement> &elements() const { return m_elements; }
    int elementCount() const { return m_elements.size(); }
    bool isEmpty() const { return m_elements.isEmpty(); }
    void clear() { m_elements.clear(); }

    void append(const VLElement &element) { m_elements.append(element); }
    void append(const VLPath &other) { m_elements += other.m_elements; }
    void moveTo(const QPointF &point);
    void lineTo(const QPointF &point);
    void cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end);
    void addRect(const QRectF &rect);
    // Arc of the ellipse in rect; joined to the current point by a line when apart.
    void arcTo(const QRectF &rect, double startAngle, double sweepAngle);
    void closeSubpath();

    void toPainterPath(QPainterPath &path) const;
    QPainterPath toPainterPath() const;
    void fromPainterPath(const QPainterPath &path);

    // Cuts every open subpath back by these lengths at its start and its end.
    void setLineHead(double beginMiter, double endMiter);
    // Next open subpath start from cursor on: returns its first element's index
    // (or -1), first = its start point, second = the point after it.
    int getOpenedStart(QPointF &first, QPointF &second, int &cursor) const;
    // Next open subpath end from cursor on: returns its last element's index (or -1),
    // first = the point before the end, second = the end point, other = the subpath's start index.
    int getOpenedEnd(QPointF &first, QPointF &second, int &cursor, int &other) const;
    // Direction of travel at the start or the end of the subpath holding element index.
    double getTangent(int index, bool atStart) const;

private:
    struct Span
    {
        int begin;
        int end; // one past the last element
    };
    QVector<Span> subpaths() const;
    bool isClosed(const Span &span) const;
    int spanOf(int index) const;
    QPointF currentPoint() const;

    QVector<VLElement> m_elements;
};

#endif
