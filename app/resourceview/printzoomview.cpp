/*
 * Draws a scaled picture of a drawing laid over paper sheets. The setters store sizes, mode, zoom
 * and sheet counts; layout() works out the geometry from them again at each paint, so there is no
 * cached result to keep in step. In zoom mode the sheet counts follow from the drawing size, in
 * fit mode the drawing size follows from the counts. Painting goes from back to front: background,
 * legend, hatched paper, white drawing, sheet boundaries, corner mark. Later steps cover earlier
 * ones, so their order matters.
 */
#include "printzoomview.h"

#include "unitutil.h"
#include "vldocument.h"
#include "vlprintconfig.h"

#include <QPainter>

#include <algorithm>

namespace {
// Keeps the fraction, so positions are rounded once, when the layout rectangles are built.
double px(double value)
{
    return value * UnitUtil::dpiScale96();
}

const QColor kBackground(150, 150, 150);
const QColor kHatch(150, 240, 100);
const QColor kBoundary(160, 160, 160);

// Sheets for a ratio of drawing to paper, as the print renderer counts them.
int sheetsFor(double ratio)
{
    // Rounds up, but forgives an overshoot of just under a hundredth of a sheet: 1.005 gives 1,
    // 1.02 gives 2 and 2.3 gives 3. A ratio such as 0.005 gives 0.
    return ratio > 0 ? qRound(ratio + 0.49) : 0;
}

QPen boundaryPen(bool dashed)
{
    return QPen(kBoundary, 1, dashed ? Qt::DashLine : Qt::SolidLine);
}
} // namespace

PrintZoomView::PrintZoomView(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(int(px(310)), int(px(250)));
}

// The document is read during the call and its pointer is not kept. A null document leaves the
// previous sizes in place.
void PrintZoomView::setSizeIndex(int orientation, QSizeF sizeCm, VLDocument *doc, const QRectF &content)
{
    if (!doc)
        return;
    m_orientation = orientation;
    // Paper and drawing are later divided by each other, so the centimetres are turned into pixels
    // first.
    const double w = UnitUtil::unitToPixel(sizeCm.width(), QStringLiteral("cm"));
    const double h = UnitUtil::unitToPixel(sizeCm.height(), QStringLiteral("cm"));
    // Landscape swaps the sides: 21 x 29.7 cm becomes 29.7 wide. Any orientation other than 1
    // counts as portrait.
    m_paperWidth = orientation == 1 ? h : w;
    m_paperHeight = orientation == 1 ? w : h;
    const double s = UnitUtil::dpiScale();
    m_drawWidth = content.width() + 2 * doc->printConfig.left * s;
    m_drawHeight = content.height() + 2 * doc->printConfig.top * s;
}

void PrintZoomView::setMode(bool zoomMode)
{
    m_zoomMode = zoomMode;
    update();
}

void PrintZoomView::setZoomSize(double zoom)
{
    m_zoom = zoom;
    if (zoom <= 5000)
        update();
}

void PrintZoomView::setHorizontalSheet(int n)
{
    m_across = n;
    update();
}

void PrintZoomView::setVerticalSheet(int n)
{
    m_down = n;
    update();
}

PrintZoomView::Layout PrintZoomView::layout() const
{
    // Leaves 10 at the left, right and top and 34 at the bottom, where the legend stands. At scale
    // 1 the area is 290 x 206.
    const double areaWidth = width() - px(20);
    const double areaHeight = height() - px(44);
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes; the
    // divisions in both layouts rely on this.
    if (!(m_paperWidth > 0) || !(m_paperHeight > 0) || !(m_drawWidth > 0) || !(m_drawHeight > 0)
        || areaWidth <= 0 || areaHeight <= 0)
        return Layout();
    return m_zoomMode ? zoomLayout(areaWidth, areaHeight) : fitLayout(areaWidth, areaHeight);
}

// The zoom enlarges the drawing while the paper keeps its size. Example at scale 1 and zoom 1:
// paper 800 x 1000 and drawing 1000 x 900 give ratios 1.25 and 0.9, so 2 columns and 1 row. The
// factor k is the smaller of 290/1600 and 206/1000, 0.18125, which makes the grid 290 x 181.25 and
// the drawing 181.25 x 163.125.
PrintZoomView::Layout PrintZoomView::zoomLayout(double areaWidth, double areaHeight) const
{
    Layout l;
    if (!(m_zoom > 0))
        return l;
    const double dwz = m_drawWidth * m_zoom;
    const double dhz = m_drawHeight * m_zoom;
    l.columns = sheetsFor(dwz / m_paperWidth);
    l.rows = sheetsFor(dhz / m_paperHeight);
    // The larger of grid and drawing has to fit, since the drawing can stick out a little when
    // sheetsFor forgives an overshoot. It also keeps the divisor above zero when a count is 0.
    const double k = qMin(areaWidth / qMax(m_paperWidth * l.columns, dwz), areaHeight / qMax(m_paperHeight * l.rows, dhz));
    l.sheetWidth = m_paperWidth * k;
    l.sheetHeight = m_paperHeight * k;
    const double gw = l.columns * l.sheetWidth;
    const double gh = l.rows * l.sheetHeight;
    const double dw = dwz * k;
    const double dh = dhz * k;
    const double gx = px(10) + (areaWidth - gw) / 2;
    const double gy = px(10) + (areaHeight - gh) / 2;
    l.grid = QRect(qRound(gx), qRound(gy), int(gw), int(gh));
    l.drawing = QRect(qRound(gx + (gw - dw) / 2), qRound(gy + (gh - dh) / 2), int(dw), int(dh));
    // A difference of up to 3 scaled pixels counts as a match, so a sliver too thin to read as
    // paper is not hatched and the corner mark is shown instead.
    l.hatched = qAbs(dw - gw) > px(3) || qAbs(dh - gh) > px(3);
    l.corner = !l.hatched;
    // Zoom mode folds the top left corner. paintEvent passes drawCorner the matching side, so
    // point and flag belong together.
    l.cornerAt = l.grid.topLeft();
    l.valid = true;
    return l;
}

// The counts are given and m_zoom plays no part. With paper 800 x 1000, drawing 1000 x 900 and 2 x
// 1 sheets at scale 1, the grid is 290 x 181.25. The drawing starts at 181.25 x 163.125 and grows
// by the smaller of 1.6 and 1.11 to about 201.4 x 181.25, filling the height.
PrintZoomView::Layout PrintZoomView::fitLayout(double areaWidth, double areaHeight) const
{
    Layout l;
    // A count of 0 would put a zero in the divisors below.
    if (m_across < 1 || m_down < 1)
        return l;
    l.columns = m_across;
    l.rows = m_down;
    const double k = qMin(areaWidth / (m_paperWidth * m_across), areaHeight / (m_paperHeight * m_down));
    l.sheetWidth = m_paperWidth * k;
    l.sheetHeight = m_paperHeight * k;
    const double gw = m_across * l.sheetWidth;
    const double gh = m_down * l.sheetHeight;
    const double dw = m_drawWidth * k;
    const double dh = m_drawHeight * k;
    // The drawing is scaled uniformly to fill the grid one way.
    const double f = qMin(gw / dw, gh / dh);
    const double sw = dw * f;
    const double sh = dh * f;
    const double gx = px(10) + (areaWidth - gw) / 2;
    const double gy = px(10) + (areaHeight - gh) / 2;
    l.grid = QRect(qRound(gx), qRound(gy), int(gw), int(gh));
    l.drawing = QRect(qRound(gx + (gw - sw) / 2), qRound(gy + (gh - sh) / 2), int(sw), int(sh));
    l.hatched = qAbs(sw - gw) > px(3) || qAbs(sh - gh) > px(3);
    l.corner = !l.hatched;
    // The mark sits at the drawing's right edge and the grid's top, the top right corner that fit
    // mode folds.
    l.cornerAt = QPoint(l.drawing.x() + int(sw), l.grid.y());
    l.valid = true;
    return l;
}

void PrintZoomView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    // Painted before the layout is checked, so the legend appears even when there is nothing to
    // lay out.
    drawLegend(painter);
    const Layout l = layout();
    if (l.valid) {
        // Hatches the whole grid; the white drawing painted next covers its part and leaves the
        // pattern on the bare paper.
        if (l.hatched)
            drawHatched(painter, l.grid);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(l.drawing);
        painter.setBrush(Qt::NoBrush);
        if (m_zoomMode)
            drawZoomBoundaries(painter, l);
        else
            drawFitBoundaries(painter, l);
        if (l.corner)
            drawCorner(painter, l, !m_zoomMode);
    }
    // Closed before the base class handles the event, so no painter is still active on the widget
    // at that point.
    painter.end();
    QWidget::paintEvent(event);
}

void PrintZoomView::drawLegend(QPainter &painter)
{
    const int h = height();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(px(40), h - px(19), px(22), px(12)));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QRectF(px(70), h - px(21), px(100), px(16)), Qt::AlignLeft | Qt::AlignVCenter, tr("Drawing Page"));
    drawHatched(painter, QRectF(px(180), h - px(19), px(22), px(12)).toRect());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(px(210), h - px(21), px(180), px(16)), Qt::AlignLeft | Qt::AlignVCenter, tr("Print Paper"));
}

// The pattern brush leaves its gaps unpainted, hence the white fill first; otherwise the grey
// background would show through.
void PrintZoomView::drawHatched(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(rect);
    painter.setBrush(QBrush(kHatch, Qt::FDiagPattern));
    painter.drawRect(rect);
    painter.restore();
}

void PrintZoomView::drawZoomBoundaries(QPainter &painter, const Layout &l)
{
    const QRect &g = l.grid;
    const QRect &d = l.drawing;
    painter.setPen(boundaryPen(true));
    // On a single sheet there is no inner boundary. A line marks the sheet's edge just where the
    // drawing reaches more than a pixel past it.
    if (l.columns == 1 && l.rows == 1) {
        if (d.width() - l.sheetWidth > 1)
            painter.drawLine(QPointF(g.x() + l.sheetWidth, g.y() + 1), QPointF(g.x() + l.sheetWidth, d.bottom()));
        if (d.height() - l.sheetHeight > 1)
            painter.drawLine(QPointF(g.x() + 1, g.y() + l.sheetHeight), QPointF(d.right(), g.y() + l.sheetHeight));
        return;
    }
    // Starts at 1 because the outer edges are not boundaries: 3 columns give lines at one and two
    // sheet widths. Dashes run from the grid's start to the drawing's far edge.
    for (int i = 1; i < l.columns; ++i)
        painter.drawLine(QPointF(g.x() + i * l.sheetWidth, g.y() + 1), QPointF(g.x() + i * l.sheetWidth, d.y() + d.height() - 1));
    for (int j = 1; j < l.rows; ++j)
        painter.drawLine(QPointF(g.x() + 1, g.y() + j * l.sheetHeight), QPointF(d.x() + d.width() - 1, g.y() + j * l.sheetHeight));
    // Over the bare paper the boundaries go on solid.
    painter.setPen(boundaryPen(false));
    if (g.height() > d.height()) {
        for (int i = 1; i < l.columns; ++i)
            painter.drawLine(QPointF(g.x() + i * l.sheetWidth, d.y() + d.height()), QPointF(g.x() + i * l.sheetWidth, g.y() + g.height() - 1));
    }
    if (g.width() > d.width()) {
        for (int j = 1; j < l.rows; ++j)
            painter.drawLine(QPointF(d.x() + d.width(), g.y() + j * l.sheetHeight), QPointF(g.x() + g.width() - 1, g.y() + j * l.sheetHeight));
    }
}

void PrintZoomView::drawFitBoundaries(QPainter &painter, const Layout &l)
{
    const QRect &g = l.grid;
    const QRect &d = l.drawing;
    painter.setPen(boundaryPen(false));
    for (int i = 1; i < l.columns; ++i) {
        // Picks the boundaries that lie beyond the drawing's width and draws them solid over the
        // full grid height; the rows below do the same with its height.
        if (i * l.sheetWidth - d.width() > 1)
            painter.drawLine(QPointF(g.x() + i * l.sheetWidth, g.y() + 1), QPointF(g.x() + i * l.sheetWidth, g.y() + g.height() - 1));
    }
    for (int j = 1; j < l.rows; ++j) {
        if (j * l.sheetHeight - d.height() > 1)
            painter.drawLine(QPointF(g.x() + 1, g.y() + j * l.sheetHeight), QPointF(g.x() + g.width() - 1, g.y() + j * l.sheetHeight));
    }
    // The uniform scaling fills the grid in one direction, so a gap wider than rounding can remain
    // in just one of them, and one branch is enough.
    if (g.width() - d.width() > 1) {
        for (int j = 1; j < l.rows; ++j)
            painter.drawLine(QPointF(d.x() + d.width() + 1, g.y() + j * l.sheetHeight), QPointF(g.x() + g.width() - 1, g.y() + j * l.sheetHeight));
    } else if (g.height() - d.height() > 1) {
        for (int i = 1; i < l.columns; ++i)
            painter.drawLine(QPointF(g.x() + i * l.sheetWidth, d.y() + d.height() + 1), QPointF(g.x() + i * l.sheetWidth, g.y() + g.height() - 1));
    }
    // Inside a drawing larger than one sheet the boundaries are dashed.
    if (l.sheetWidth >= d.width() && l.sheetHeight >= d.height())
        return;
    painter.setPen(boundaryPen(true));
    // Stops at the first boundary past the drawing; those further out were drawn solid above.
    for (int i = 1; i < l.columns && i * l.sheetWidth + 1 < d.width(); ++i)
        painter.drawLine(QPointF(g.x() + i * l.sheetWidth, g.y() + 1), QPointF(g.x() + i * l.sheetWidth, d.y() + d.height() - 1));
    for (int j = 1; j < l.rows && j * l.sheetHeight + 1 < d.height(); ++j)
        painter.drawLine(QPointF(g.x() + 1, g.y() + j * l.sheetHeight), QPointF(d.x() + d.width() - 1, g.y() + j * l.sheetHeight));
}

// Draws a folded corner 23 units wide: a dashed fold line, two black edges for the flap and
// hatched paper where the corner is turned away. Offsets count from cornerAt, so the top right
// form reaches left with negative dx and the top left form reaches right.
void PrintZoomView::drawCorner(QPainter &painter, const Layout &l, bool topRight)
{
    const double x = l.cornerAt.x();
    const double y = l.cornerAt.y();
    auto at = [&](double dx, double dy) { return QPointF(x + px(dx), y + px(dy)); };
    painter.save();
    QPolygonF triangle;
    if (topRight) {
        painter.setPen(boundaryPen(true));
        painter.drawLine(at(-23, 1), at(0, 23));
        painter.setPen(Qt::black);
        painter.drawLine(at(-23, 1), at(-23, 23));
        painter.drawLine(at(-23, 23), at(0, 23));
        triangle << at(-22, 1) << at(-1, 1) << at(-1, 22);
    } else {
        painter.setPen(boundaryPen(true));
        painter.drawLine(at(1, 23), at(23, 1));
        painter.setPen(Qt::black);
        painter.drawLine(at(1, 23), at(23, 23));
        painter.drawLine(at(23, 1), at(23, 23));
        triangle << at(1, 1) << at(22, 1) << at(1, 22);
    }
    // Without a pen and about one unit inside the outline, so the filling leaves the lines drawn
    // before it visible.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(triangle);
    painter.setBrush(QBrush(kHatch, Qt::FDiagPattern));
    painter.drawPolygon(triangle);
    painter.restore();
}
