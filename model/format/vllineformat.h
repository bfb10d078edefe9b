/*
 * Describes how a line looks and offers ways to paint it, to collect its head outlines and to
 * store it. Callers edit the parts through the reference accessors, and the drawing methods read
 * them afresh on each call, so nothing needs to be refreshed after a change. The private helpers
 * work on a path already shortened for the heads.
 */
#ifndef VLLINEFORMAT_H
#define VLLINEFORMAT_H

#include "vlganttmodule_export.h"
#include "vlarrowhead.h"
#include "vllinedash.h"
#include "vlpaint.h"

#include <QPointF>
#include <QRectF>

class QDataStream;
class QDomElement;
class QPainter;
class QPen;
class QTransform;
class VLPath;

// A line style: its fill (none means no line), width, rounding, cap, dash and two arrow heads.
class VLGANTTMODULE_EXPORT VLLineFormat
{
public:
    VLLineFormat();
    VLLineFormat(const VLLineFormat &other);
    VLLineFormat &operator=(const VLLineFormat &other);
    ~VLLineFormat();

    // Back to a solid black flat line of width 1 without heads.
    void clear();
    void assign(const VLLineFormat &other);
    // Bits set in mask protect this format's values from being overwritten.
    void assignLineFromMask(const VLLineFormat &other, unsigned int mask);

    VLPaint &fill() { return m_fill; }
    const VLPaint &fill() const { return m_fill; }
    float width() const { return m_width; }
    void setWidth(float width) { m_width = width; }
    float rounding() const { return m_rounding; }
    void setRounding(float rounding) { m_rounding = rounding; }
    int cap() const { return m_cap; }
    // Takes a Qt::PenCapStyle value, which is cast back when a pen is built.
    void setCap(int cap) { m_cap = cap; }
    VLLineDash &dash() { return m_dash; }
    const VLLineDash &dash() const { return m_dash; }
    VLArrowHead &beginHead() { return m_beginHead; }
    const VLArrowHead &beginHead() const { return m_beginHead; }
    VLArrowHead &endHead() { return m_endHead; }
    const VLArrowHead &endHead() const { return m_endHead; }

    bool operator==(const VLLineFormat &other) const;
    bool operator!=(const VLLineFormat &other) const { return !(*this == other); }
    // Like operator==, except that the fills are compared by their theme origin.
    bool isSameInTheme(const VLLineFormat &other) const;

    // Line width plus the larger overhang of the two heads, unscaled.
    double lineFormatWidth() const;
    void getPenNoHead(QPen &pen, const QRectF &rect, const QTransform *transform) const;

    // scale applies to the pen width and headScale to the heads. The path is not changed, and rect
    // is the area a non-solid fill is laid over.
    void drawPath(VLPath &path, QPainter &painter, const QRectF &rect, double scale, double headScale,
                  const QTransform *transform, bool bevel) const;
    void drawLine(QPainter &painter, const QPointF &from, const QPointF &to, const QRectF &rect, double scale,
                  const QTransform *transform) const;
    void drawRect(const QRectF &rect, QPainter &painter, double scale, const QTransform *transform) const;
    void addHeadPath(VLPath &path, double headScale) const;

    // Returns false only for a null element; single missing values are not an error.
    bool parse(const QDomElement &element);
    void saveTo(QDomElement &parent) const;
    // Leaves the format unchanged and returns false when the stream runs short.
    bool read(QDataStream &stream);
    void write(QDataStream &stream) const;

private:
    // Where a head's tip goes and which way it faces, in degrees.
    struct HeadPlace
    {
        QPointF at;
        double angle;
    };
    bool hasHeads() const { return m_beginHead.kind() != 0 || m_endHead.kind() != 0; }
    double beginMiter(double headScale) const;
    double endMiter(double headScale) const;
    // The miter must be the one used to shorten the path.
    QVector<HeadPlace> beginPlaces(const VLPath &shortened, double miter) const;
    QVector<HeadPlace> endPlaces(const VLPath &shortened, double miter) const;
    // Both ends' heads, each with where it stands on the shortened path.
    QVector<QPair<const VLArrowHead *, HeadPlace>> headPlaces(const VLPath &shortened, double m1, double m2) const;
    bool compare(const VLLineFormat &other, bool themeOnly) const;

    VLPaint m_fill;
    // Has no initialiser, so each constructor must go through clear.
    float m_width;
    float m_rounding;
    // Kept as qint32 so that it can be streamed directly.
    qint32 m_cap;
    VLLineDash m_dash;
    VLArrowHead m_beginHead;
    VLArrowHead m_endHead;
};

#endif
