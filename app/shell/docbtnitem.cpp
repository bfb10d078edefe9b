/*
 * Paints a row by hand on top of a tool button's frame and lends one static pair of buttons to
 * whichever row the pointer enters. enterEvent() reparents, places and shows the pair, while
 * leaveEvent() only hides it, so the last row entered stays its parent. That is why the destructor
 * has to hand the buttons back.
 */
#include "docbtnitem.h"

#include "unitutil.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

QToolButton *DocBtnItem::s_topBtn = nullptr;
QToolButton *DocBtnItem::s_closeBtn = nullptr;

DocBtnItem::DocBtnItem(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(false);
    setAutoRaise(true);
    setMouseTracking(true);
}

DocBtnItem::~DocBtnItem()
{
    // The rows are rebuilt whenever the lists change; the shared buttons outlive them.
    for (QToolButton *button : {s_topBtn, s_closeBtn}) {
        // Qt deletes a widget's children along with it, so a button still parented here would be
        // destroyed and leave its static pointer dangling.
        if (button && button->parentWidget() == this) {
            button->hide();
            button->setParent(nullptr);
        }
    }
}

void DocBtnItem::setIcon(const QPixmap &pixmap)
{
    // At a scale of 1.25 a 48 by 24 pixmap becomes 32 by 16; at exactly 1 or 2 it keeps its own
    // size. A null pixmap is stored as it is.
    const double scale = UnitUtil::dpiScale96();
    m_pixmap = scale == 1.0 || scale == 2.0 || pixmap.isNull()
                   ? pixmap
                   : pixmap.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void DocBtnItem::mousePressEvent(QMouseEvent *event)
{
    // The comparison is exact: a left press while another button is held does not reach the base
    // class.
    if (event->buttons() == Qt::LeftButton) {
        event->accept();
        QToolButton::mousePressEvent(event);
    }
    setChecked(false);
}

void DocBtnItem::mouseMoveEvent(QMouseEvent *event)
{
    QToolButton::mouseMoveEvent(event);
}

void DocBtnItem::enterEvent(QEvent *event)
{
    if (s_topBtn && s_closeBtn) {
        const int w = width();
        // setParent() hides a widget, so show() has to come after it. In a row 300 wide the
        // buttons land at x 252 and 274.
        s_topBtn->setParent(this);
        s_topBtn->move(w - 48, 7);
        s_topBtn->show();
        s_closeBtn->setParent(this);
        s_closeBtn->move(w - 26, 7);
        s_closeBtn->show();
    }
    QToolButton::enterEvent(event);
}

void DocBtnItem::leaveEvent(QEvent *event)
{
    // Another row may have taken the buttons already; the parent test keeps this row from hiding
    // them there.
    if (s_topBtn && s_closeBtn && s_topBtn->parentWidget() == this && s_closeBtn->parentWidget() == this) {
        s_topBtn->hide();
        s_closeBtn->hide();
    }
    QToolButton::leaveEvent(event);
}

void DocBtnItem::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    if (m_name.isEmpty() || m_path.isEmpty())
        return;
    const int w = width();
    const int h = height();
    const int pw = m_pixmap.width();
    const int ph = m_pixmap.height();
    if (!m_pixmap.isNull()) {
        // The pixmap's height is used for centring only if it exceeds the icon size and fits the
        // row. With h 50, ph 32 and an icon height of 16, H is 32 and the picture starts at x 9, y
        // 9.
        const int H = (iconSize().height() < ph && ph <= h - 1) ? ph : iconSize().height();
        p.drawPixmap(int(0.18 * h), int(0.5 * (h - H)), m_pixmap);
    }
    QFont bold = font();
    bold.setPointSize(9);
    bold.setWeight(75);
    QFont normal = font();
    normal.setPointSize(9);
    normal.setWeight(50);
    // The icon's margin of 0.18 h is counted on both sides: with h 50, pw 32 and w 300 the text
    // starts at 50, is 250 wide and is elided at 220.
    const double left = 0.36 * h + pw;
    const double textWidth = (w - pw) - 0.36 * h;
    const int elideWidth = int(textWidth - 30);
    p.setFont(bold);
    p.drawText(QRectF(left, 0.1 * h - 2, textWidth, 0.5 * h), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(bold).elidedText(m_name, Qt::ElideRight, elideWidth));
    p.setFont(normal);
    p.drawText(QRectF(left, 0.5 * h, textWidth, 0.5 * h), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(normal).elidedText(m_path, Qt::ElideRight, elideWidth));
}
