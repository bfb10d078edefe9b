/*
 * Paints and runs a dialog frame without a window manager's help. The mouse handlers share
 * m_pressY, m_dragOffset and m_closeHover: a press records where a drag starts, a move either
 * shifts the window or tests the close zone, and a release while the close button is lit rejects
 * the dialog. paintEvent draws the frame and the highlight from the stored state. On showing, the
 * size is fitted to the screen first and the position corrected after the base class has placed
 * the dialog.
 */
#include "flatdialog.h"

#include "imagepath.h"
#include "officestyle.h"
#include "unitutil.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
// The fraction is cut off, not rounded: at a scale of 1.25, 34 becomes 42.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

FlatDialog::FlatDialog(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_pen(Qt::SolidLine)
{
    m_pen.setWidth(1);
    // Without tracking, moves would arrive only while a button is held, and the close button could
    // not light up under a hovering pointer.
    setMouseTracking(true);
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/skin/image32/option.svg"))));
    m_title = windowTitle();
    m_closePixmap = QPixmap(scaledImagePath(QStringLiteral(":/dock/image32/dock/1_libclose.svg")));
}

FlatDialog::~FlatDialog() = default;

int FlatDialog::titleBandHeight()
{
    return px(24);
}

bool FlatDialog::inCloseZone(const QPoint &pos, int width)
{
    // All four bounds are exclusive: at scale 1.0 and a width of 300, x from 267 to 298 and y from
    // 3 to 21 hit the button.
    return pos.x() > width - px(34) && pos.x() < width - 1 && pos.y() > px(2) && pos.y() < px(22);
}

QRect FlatDialog::closeHighlightRect(int width)
{
    return QRect(width - px(36), px(2), px(34), px(21));
}

void FlatDialog::setWindowTitle(const QString &title)
{
    m_title = title;
    QDialog::setWindowTitle(title);
}

void FlatDialog::setWindowIcon(const QPixmap &icon)
{
    const double scale = UnitUtil::dpiScale96();
    // At 1.0 and 2.0 the picture keeps its own size; other scales fit it into the box that
    // paintEvent reserves for it.
    m_icon = scale == 1.0 || scale == 2.0 || icon.isNull()
                 ? icon
                 : fitPixmap(icon, QSize(px(16), px(16)));
    QDialog::setWindowIcon(QIcon(m_icon));
}

void FlatDialog::setSizeChanged(bool resizable)
{
    Q_UNUSED(resizable)
    setSizeGripEnabled(true);
}

void FlatDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    m_pressY = pos.y();
    if (event->button() == Qt::LeftButton && pos.y() >= 0 && pos.y() <= titleBandHeight())
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void FlatDialog::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    // A drag needs a press inside the band below the border row, away from the close button.
    if (m_pressY >= 1 && m_pressY <= titleBandHeight() && pos.x() < width() - px(35)) {
        // The pointer keeps the offset to the frame's corner that the press stored, so subtracting
        // it from the global position gives the new corner.
        if (event->buttons() & Qt::LeftButton)
            move(event->globalPos() - m_dragOffset);
        QDialog::mouseMoveEvent(event);
        return;
    }
    // Also reached when a press in the band is held at the close button, as its x fails the test
    // above; a release there still closes the dialog.
    m_closeHover = inCloseZone(pos, width());
    update();
    QDialog::mouseMoveEvent(event);
}

void FlatDialog::mouseReleaseEvent(QMouseEvent *event)
{
    // -1 ends the drag, since mouseMoveEvent needs a row of at least 1.
    m_pressY = -1;
    if (m_closeHover) {
        // Cleared before reject hides the dialog, so that the highlight is not still lit when the
        // same dialog is shown again.
        m_closeHover = false;
        reject();
        emit closeClicked();
    } else {
        update();
    }
    QDialog::mouseReleaseEvent(event);
}

void FlatDialog::leaveEvent(QEvent *event)
{
    m_closeHover = false;
    update();
    QDialog::leaveEvent(event);
}

void FlatDialog::paintEvent(QPaintEvent *)
{
    const bool dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    const int w = width();
    const int h = height();
    const int band = titleBandHeight();
    QPainter p(this);
    // A QRect built from two points includes both, so 1 to w - 2 leaves the outermost pixel on
    // each side unfilled.
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)), QColor(dark ? "#5f5f5f" : "#ffffff"));
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, band)), QColor(dark ? "#4f4d4d" : "#5b6379"));
    if (!m_icon.isNull())
        p.drawPixmap(QRect(px(8), px(4), px(16), px(16)), m_icon);
    m_pen.setColor(QColor(dark ? "#434040" : "#bebebe"));
    p.setPen(m_pen);
    p.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
    m_pen.setColor(QColor("#e4e4e4"));
    p.setPen(m_pen);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font;
    font.setPointSize(10);
    p.setFont(font);
    p.drawText(QRect(px(30), 0, px(200), band), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // Filled before the close picture is drawn, which would otherwise disappear under the
    // highlight.
    if (m_closeHover)
        p.fillRect(closeHighlightRect(w), QColor(dark ? "#464646" : "#d8e1f2"));
    if (!m_closePixmap.isNull())
        p.drawPixmap(w - px(24), px(7), m_closePixmap);
}

QSize FlatDialog::fittedSize(const QSize &size, const QSize &minimum, const QRect &available)
{
    if (available.isEmpty())
        return size;
    // The minimum wins over the screen: on an area 800 wide, a width of 900 becomes 800, but with
    // a minimum of 850 it becomes 850.
    return QSize(qMax(minimum.width(), qMin(size.width(), available.width())),
                 qMax(minimum.height(), qMin(size.height(), available.height())));
}

QRect FlatDialog::keptInside(const QRect &frame, const QRect &available)
{
    if (available.isEmpty())
        return frame;
    QRect kept = frame;
    // Right and bottom first, so that a frame larger than the area still shows its title band
    // and its left side.
    if (kept.right() > available.right())
        kept.moveRight(available.right());
    if (kept.bottom() > available.bottom())
        kept.moveBottom(available.bottom());
    // For a frame 1000 wide on an area from 0 to 799, the step for the right side leaves the left
    // at -200; this one brings it back to 0.
    if (kept.left() < available.left())
        kept.moveLeft(available.left());
    if (kept.top() < available.top())
        kept.moveTop(available.top());
    return kept;
}

QRect FlatDialog::availableArea() const
{
    // The screen of the window the dialog belongs to; the one under the pointer without one.
    const QWidget *host = parentWidget() ? parentWidget()->window() : nullptr;
    // A host that is still hidden is passed over like a missing one, and the pointer's screen is
    // tried next.
    QScreen *screen = host && host->isVisible() ? host->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FlatDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised dialog is
    // restored; the empty rectangle then leaves the user's size and position alone.
    const QRect available = event->spontaneous() ? QRect() : availableArea();
    if (!available.isEmpty()) {
        const QSize fitted = fittedSize(size(), minimumSize().expandedTo(minimumSizeHint()), available);
        if (fitted != size())
            resize(fitted);
    }
    // The base centres a dialog on its parent; the frame then has to stay on the screen.
    QDialog::showEvent(event);
    if (!available.isEmpty()) {
        // Without a window-manager frame, geometry covers the whole window, so its corner can go
        // straight to move.
        const QRect kept = keptInside(geometry(), available);
        if (kept != geometry())
            move(kept.topLeft());
    }
}
