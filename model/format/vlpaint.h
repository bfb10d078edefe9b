/*
 * Declares a copyable value type that holds one fill and can paint, compare and store it. The kind
 * decides which other fields count, so callers set kind and colours together through
 * setSolidColor(), setHatch() or setGradient(), then draw with the fill functions or ask for a
 * brush. Brushes are built afresh from the fields on request, so a change to the stops shows in
 * the next drawing without any update call.
 */
#ifndef VLPAINT_H
#define VLPAINT_H

#include "vlganttmodule_export.h"
#include "vlcolor.h"

#include <QBrush>
#include <QPair>
#include <QRectF>
#include <QVector>

class QDataStream;
class QPainter;
class QPainterPath;
class QTransform;
class VLPath;

using VLColorStops = QVector<QPair<float, VLColor> >;

// A fill: none, solid, linear/radial/rectangle gradient over colour stops, or a hatch.
// A solid fill uses the first stop; a hatch the first (pattern) and second (background).
class VLGANTTMODULE_EXPORT VLPaint
{
public:
    // The numbers go into the binary stream through write(), so renumbering would change the
    // meaning of stored data. 5 has no name, and the painting switches draw nothing for it.
    enum Kind : quint16 { None = 0, Solid = 1, Linear = 2, Radial = 3, RectGradient = 4, Hatch = 6 };

    VLPaint();
    VLPaint(const VLPaint &other);
    VLPaint &operator=(const VLPaint &other);
    ~VLPaint();

    void assign(const VLPaint &other);
    void assignFillFromMask(const VLPaint &other, unsigned int mask);
    void assignLineFillFromMask(const VLPaint &other, unsigned int mask);
    void assignColors(const VLPaint &other);
    void clear();
    void setNone();

    unsigned int kind() const { return m_kind; }
    short direction() const { return m_direction; }
    short focusX() const { return m_focusX; }
    short focusY() const { return m_focusY; }
    short hatchStyle() const { return m_hatchStyle; }
    const VLColorStops &stops() const { return m_stops; }
    // Gives access to the live list. Keep it in ascending order of position, since
    // toGradientStops() takes the first and last entries as the two ends.
    VLColorStops &stops() { return m_stops; }
    // No range check is made; radialIndex() reports 5 unless the pair is one of the five presets.
    void setFocus(short x, short y) { m_focusX = x; m_focusY = y; }

    void setSolidColor(const VLColor &color);
    void setHatch(int style, const VLColor &fore, const VLColor &back);
    void setGradient(unsigned int kind, const VLColorStops &stops, short direction, short extra);
    void setGradient(unsigned int kind, const VLColor *colors, const float *positions, int count,
                     short direction, short extra);
    void setColors(const VLColorStops &stops);
    bool insertColorAt(int index, const VLColor &color, const double &position);
    bool removeColorAt(int index);
    void setSingleRefColor(const VLColor &color);
    void convertToSolid();
    void clearThemeDep();
    void toGray();
    void updateRadOffsets(double width, double height);

    int radialIndex() const;
    void setRadialIndex(int index);

    void getSolidColor(VLColor &color) const;
    void getHatch(int &style, VLColor &fore, VLColor &back) const;
    void getGradient(VLColorStops &stops, short &direction, short &extra) const;
    QColor refColor(int index) const;
    bool isSingleColor() const;
    bool operator==(const VLPaint &other) const;
    bool operator!=(const VLPaint &other) const { return !(*this == other); }
    bool isSameInTheme(const VLPaint &other) const;

    // Updates brush in place; rect sets the gradient's extent, and a null transform means none is
    // applied.
    void getBrush(QBrush &brush, const QRectF &rect, const QTransform *transform) const;
    QBrush getBrush(const QRectF &rect, const QTransform *transform) const;
    void getRadialGradientBrush(QBrush &brush, const QRectF &rect, const QTransform *transform) const;
    static void toGradientStops(const VLColorStops &stops, QVector<QPair<double, QColor> > &out);

    void fillPath(QPainterPath &path, QPainter &painter, const QRectF &rect, const QTransform *transform) const;
    void fillPath(VLPath &path, QPainter &painter, const QRectF &rect, const QTransform *transform) const;
    void fillRect(const QRectF &rect, QPainter &painter, const QTransform *transform) const;
    void rectFillPath(QPainterPath &path, QPainter &painter, const QRectF &rect,
                      const QTransform *transform) const;

    void saveTo(QDomElement &parent, const QString &name) const;
    bool parse(const QDomElement &element);
    void write(QDataStream &stream) const;
    // Leaves the fill unchanged and returns false when the stream runs short.
    bool read(QDataStream &stream);

    static int convertHatchStyle(int index);
    // Positions a and b count as the same when they agree to about five digits.
    static bool sameRelative(double a, double b);

private:
    bool sameStop(const QPair<float, VLColor> &a, const QPair<float, VLColor> &b, bool themeOnly) const;
    // Backs both operator== and isSameInTheme(); themeOnly switches to the relative position test
    // and the colours' theme comparison.
    bool compare(const VLPaint &other, bool themeOnly) const;
    void linearBrush(QBrush &brush, const QRectF &rect, const QTransform *transform) const;
    void cornerFocusFill(QPainter &painter, const QRectF &rect, const QGradientStops &stops,
                         const QTransform *transform) const;
    void pointFocusFill(QPainter &painter, const QRectF &rect, const QGradientStops &stops,
                        const QTransform *transform) const;
    void parseStops(const QDomElement &element);

    // A plain number and not a Kind, since setGradient() and read() can store values the enum
    // doesn't name.
    quint16 m_kind;
    // Degrees, used by Linear: 0 runs left to right, 90 top to bottom.
    qint16 m_direction;
    // Percent across the rectangle from its left edge, as m_focusY is down from its top; 50 and 50
    // is the centre.
    qint16 m_focusX;
    qint16 m_focusY;
    // A Qt::BrushStyle number, applied by getBrush() only from 1 to 14.
    qint16 m_hatchStyle;
    // Positions are fractions of the gradient's length, normally 0 to 1; qtStops() clamps others
    // before they reach Qt.
    VLColorStops m_stops;
};

#endif
