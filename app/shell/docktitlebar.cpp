/*
 * Paints the side panel's title and pin, and turns a press on the pin into showDockWd().
 * m_collapsed is only read here: it decides the tooltip and the direction of the next press, so
 * the signal's receiver must keep it current. mouseMoveEvent() and leaveEvent() pass the hover
 * state to paintEvent() through m_pinHover.
 */
#include "docktitlebar.h"

#include "imagepath.h"
#include "officestyle.h"
#include "unitutil.h"

#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {
double scale()
{
    return UnitUtil::dpiScale96();
}
} // namespace

DockTitleBar::DockTitleBar(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held and the pin would not light
    // up on hover.
    setMouseTracking(true);
    changeClosePix(true);
}

DockTitleBar::~DockTitleBar() = default;

QSize DockTitleBar::sizeHint() const
{
    return QSize(m_width, int(std::lround(25 * scale())));
}

QSize DockTitleBar::minimumSizeHint() const
{
    return sizeHint();
}

void DockTitleBar::changeClosePix(bool open)
{
    const QString name = open ? QStringLiteral("1_libfixed.svg") : QStringLiteral("1_libfixed2.svg");
    // A picture that fails to load leaves m_pinPixmap null, and paintEvent() then draws an arrow
    // character instead.
    const QPixmap picture(scaledImagePath(QStringLiteral(":/dock/image32/dock/") + name));
    const int side = int(12 * scale());
    m_pinPixmap = picture.isNull() ? QPixmap() : picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    update();
}

QString DockTitleBar::pinToolTip() const
{
    return m_collapsed ? tr("Show Pannel") : tr("Hide Pannel");
}

void DockTitleBar::mousePressEvent(QMouseEvent *event)
{
    // An ignored press travels on to the parent widget, which lets a dock start a drag from its
    // title bar.
    if (!qobject_cast<QDockWidget *>(parentWidget())) {
        event->ignore();
        return;
    }
    const int x = int(std::lround(event->localPos().x()));
    // Cells of 14 pixels are counted from the right edge. At width 200 and scale 1, x 170 gives 19
    // / 14 = 1 and x 180 gives 9 / 14 = 0. Division truncates toward zero, so x 195 with -6 / 14
    // is also cell 0, which thus spans x 176 to 199. Cells 1 and 2 swallow the press without
    // acting.
    const int cell = (width() - 1 - x - int(10 * scale())) / int(14 * scale());
    if (cell < 0 || cell > 2) {
        event->ignore();
        return;
    }
    event->accept();
    if (cell != 0)
        return;
    // The host flips m_collapsed while it handles the signal: the picture follows the new state,
    // upright while the panel stays open, lying once it is shut.
    const bool opening = m_collapsed;
    emit showDockWd(opening);
    changeClosePix(opening);
}

void DockTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    // At width 200 and scale 1 this is x 176 to 199 and y 2 to 24, the same columns as cell 0 in
    // mousePressEvent().
    m_pinHover = pos.x() > width() - 25 * scale() && pos.x() <= width() - 1 && pos.y() >= 2 && pos.y() < 25 * scale();
    if (m_pinHover) {
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("<font color= %1> %2</font>").arg(QStringLiteral("#3c3c3c"), pinToolTip()), this);
    }
    update();
}

void DockTitleBar::leaveEvent(QEvent *event)
{
    // No move event comes once the pointer is outside, so the highlight has to be cleared here.
    m_pinHover = false;
    update();
    QWidget::leaveEvent(event);
}

void DockTitleBar::paintEvent(QPaintEvent *)
{
    const bool dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    QPainter p(this);
    // At width 200 and scale 1 the pin covers x 175 to 198, and a picture 12 wide starts at 198 -
    // 18 = 180.
    const QRect pin(int(width() - 25 * scale()), 1, int(24 * scale()), int(23 * scale()) - 1);
    const char *fill = dark ? (m_pinHover ? "#464646" : "#434040") : (m_pinHover ? "#d8e1f2" : "#ffffff");
    p.fillRect(pin, QColor(QLatin1String(fill)));
    if (!m_pinPixmap.isNull())
        p.drawPixmap(int(pin.right() - (6 * scale() + m_pinPixmap.width())), int(7 * scale()), m_pinPixmap);
    else
        p.drawText(pin, Qt::AlignCenter, m_collapsed ? QStringLiteral("\u00ab") : QStringLiteral("\u00bb"));
    QFont font = p.font();
    font.setPointSize(11);
    p.setFont(font);
    p.setPen(QColor(dark ? QStringLiteral("#e4e4e4") : QStringLiteral("#3c3c3c")));
    p.drawText(rect().adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}
