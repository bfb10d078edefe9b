/*
 * Shows a single shared tooltip for the whole program: each request refills, moves and shows the
 * same frame. The frame is a child of the window it describes and is deleted with it, so it is
 * held by a QPointer and made anew when that has become null. The content goes in before the
 * position is worked out, because placing the tip needs its final size.
 */
#include "ribbontooltip.h"

#include "ribbonpalette.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace VlRibbon {

int RibbonToolTip::s_wrapMode = RibbonToolTip::NoWrap;

namespace {
QPointer<RibbonToolTip> s_tip;
constexpr int wrapWidth = 300;
}

RibbonToolTip::RibbonToolTip(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::AutoText);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
}

void RibbonToolTip::setWrapMode(int mode)
{
    // Values other than AutoWrap fall back to NoWrap. The mode is read when content is set, so a
    // tip already on screen keeps its width.
    s_wrapMode = mode == AutoWrap ? AutoWrap : NoWrap;
}

int RibbonToolTip::wrapMode()
{
    return s_wrapMode;
}

RibbonToolTip *RibbonToolTip::instance()
{
    // A hidden tip is kept for reuse but is reported as null.
    return s_tip && s_tip->isVisible() ? s_tip.data() : nullptr;
}

QString RibbonToolTip::title() const
{
    return m_title->text();
}

QString RibbonToolTip::text() const
{
    return m_text->text();
}

void RibbonToolTip::setContent(const QString &title, const QString &text)
{
    const RibbonPalette pal = RibbonPalette::current();
    const QString colour = QStringLiteral("color: %1;").arg(pal.text.name());
    m_title->setStyleSheet(colour);
    m_text->setStyleSheet(colour);
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    // A description that merely repeats the title is left out.
    m_text->setVisible(!text.isEmpty() && text != title);
    const bool wrap = s_wrapMode == AutoWrap && m_text->fontMetrics().horizontalAdvance(text) > wrapWidth;
    m_text->setWordWrap(wrap);
    // The label is reused, so a width fixed by an earlier wrapped text must be lifted.
    // setFixedWidth sets the minimum as well as the maximum, which is why the minimum goes back to
    // 0 afterwards; otherwise the tip would be stretched to the largest size.
    m_text->setFixedWidth(wrap ? wrapWidth : QWIDGETSIZE_MAX);
    if (!wrap)
        m_text->setMinimumWidth(0);
    adjustSize();
}

void RibbonToolTip::showToolTip(const QPoint &globalPos, const QString &title, const QString &text, QWidget *w)
{
    if (title.isEmpty() && text.isEmpty()) {
        hideToolTip();
        return;
    }
    // The tip belongs to the window it describes, so it goes away with it.
    QWidget *owner = w ? w->window() : nullptr;
    if (!s_tip)
        s_tip = new RibbonToolTip(owner);
    else if (s_tip->parentWidget() != owner)
        s_tip->setParent(owner, Qt::ToolTip | Qt::FramelessWindowHint);
    s_tip->setContent(title, text);
    QPoint pos = globalPos + QPoint(2, 18);
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // A tip that would pass the right edge is moved left. One that would pass the bottom goes
        // above the pointer: at y 1000 with height 60 and the bottom at 1040, 1018 + 60 is too
        // low, so it goes to 936.
        pos.setX(qMin(pos.x(), area.right() - s_tip->width()));
        if (pos.y() + s_tip->height() > area.bottom())
            pos.setY(globalPos.y() - s_tip->height() - 4);
    }
    s_tip->move(pos);
    // Changing the parent hides a widget, so this is needed even for a tip that was already
    // showing.
    s_tip->show();
}

void RibbonToolTip::hideToolTip()
{
    if (s_tip)
        s_tip->hide();
}

void RibbonToolTip::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    p.fillRect(rect(), pal.galleryBase);
    p.setPen(pal.border);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk to keep it inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace VlRibbon
