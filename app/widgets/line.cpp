/*
 * Draws a thin separator in one of two looks. setSeparatorLine stores the notch position and fixes
 * the height; paintEvent then chooses between paintSeparator, a level line broken by a peak, and
 * paintLine, which follows m_lineStyle and m_color. Those two public fields are read at each
 * paint, so a new value shows with the next repaint.
 */
#include "line.h"

#include "officestyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

Line::Line(QWidget *parent)
    : QWidget(parent)
{
    setGeometry(0, 0, 300, 1);
}

Line::~Line() = default;

void Line::setSeparatorLine(bool separator, int x, int height)
{
    m_separator = separator;
    m_separatorX = x;
    // Integer division puts the baseline about three quarters down: a height of 30 gives 30 - 7 =
    // 23. Heights below 7 give less than 6, and paintEvent falls back to the plain line.
    m_separatorY = height - height / 4;
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(QColor(), 1));
    if (m_separator && m_separatorY >= 6)
        paintSeparator(p);
    else
        paintLine(p);
}

void Line::paintSeparator(QPainter &p)
{
    const double y = m_separatorY;
    const int x = m_separatorX;
    p.setPen(QColor(120, 120, 120));
    QPainterPath left;
    left.moveTo(5, y);
    left.lineTo(x - 8, y);
    QPainterPath right;
    right.moveTo(x + 7, y);
    right.lineTo(width(), y);
    p.drawPath(left);
    p.drawPath(right);
    // Switched on only now, for the slanted sides of the notch; the level strokes above are drawn
    // without smoothing.
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath notch;
    notch.moveTo(x - 7, y);
    // The peak lies at a third of the baseline's depth: for 23 that is row 8.
    notch.lineTo(x, qRound(y / 3));
    notch.lineTo(x + 7, y);
    p.drawPath(notch);
}

void Line::paintLine(QPainter &p)
{
    const int w = width();
    const int h = height();
    // A line one pixel thick lies in its only row or column.
    const int cx = w <= 1 ? 0 : int(0.5 * w + 1);
    const int cy = h <= 1 ? 0 : int(0.5 * h + 1);
    const bool dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    QPen pen(dark ? darkColor() : m_color, 1);
    switch (m_lineStyle) {
    case HorizontalSolid:
        p.setPen(pen);
        p.drawLine(0, cy, w, cy);
        break;
    case VerticalSolid:
        p.setPen(pen);
        p.drawLine(cx, 0, cx, h);
        break;
    case VerticalGradient: {
        QLinearGradient g(0, 0, w, h);
        // The alpha shapes the line: transparent at the top, strongest at three tenths of the way,
        // transparent again at the end.
        g.setColorAt(0, QColor(120, 120, 120, 0));
        g.setColorAt(0.1, QColor(120, 120, 120, 50));
        g.setColorAt(0.3, QColor(120, 150, 120, 150));
        g.setColorAt(0.6, QColor(120, 120, 120, 80));
        g.setColorAt(1.0, QColor(120, 120, 120, 0));
        p.setPen(QPen(QBrush(g), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawLine(cx, 0, cx, h);
        break;
    }
    case HorizontalDashed:
    case VerticalDashed: {
        // Each channel is darkened by 10 but held at 0 or above. The alpha of m_color is not
        // carried over, so the default 160 grey with alpha 150 gives opaque 150 grey dashes.
        const QColor c(qMax(0, m_color.red() - 10), qMax(0, m_color.green() - 10), qMax(0, m_color.blue() - 10));
        pen.setColor(dark ? darkColor() : c);
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        if (m_lineStyle == HorizontalDashed)
            p.drawLine(0, cy, w, cy);
        else
            p.drawLine(cx, 0, cx, h);
        break;
    }
    // m_lineStyle is a plain int; a value outside the enum draws nothing.
    default:
        break;
    }
}
