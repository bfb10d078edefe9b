/*
 * Shows either a text or a picture in one shared label and paints a frame around it. The label
 * gets its fixed place in the constructor, and frameRect derives the frame from the label's size,
 * so painting and the minimum size agree.
 */
#include "preview.h"

#include "officestyle.h"
#include "unitutil.h"

#include <QLabel>
#include <QPainter>

namespace {
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

Preview::Preview(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setGeometry(QRect(QPoint(px(12), px(12)), examplePreviewSize()));
    // Room for the frame, which reaches 18 pixels past the label's size.
    setMinimumSize(frameRect().bottomRight().x() + 1, frameRect().bottomRight().y() + 1);
}

Preview::~Preview() = default;

QSize Preview::examplePreviewSize()
{
    return QSize(px(182), px(267));
}

// Needs the label to exist. The corners are inclusive: at scale 1 the label is 182 by 267, the
// frame ends at (200, 285) and the widget needs 201 by 286.
QRect Preview::frameRect() const
{
    return QRect(QPoint(px(5), px(5)), QPoint(m_label->width() + px(18), m_label->height() + px(18)));
}

void Preview::setTextPreview(const QString &text)
{
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setText(text);
}

void Preview::setImagePreview(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setPixmap(pixmap.scaled(examplePreviewSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Preview::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class handles the event.
        QPainter painter(this);
        painter.setPen(QColor(VlRibbon::OfficeStyle::s_isOffice2013Dark ? QStringLiteral("#605f5f")
                                                                        : QStringLiteral("#bebebe")));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frameRect());
    }
    QWidget::paintEvent(event);
}
