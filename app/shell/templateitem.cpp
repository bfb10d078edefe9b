/*
 * Draws a tile in three layers: the tool button, the picture and the title. The setters do the
 * work beforehand, scaling and placing the pixmap and laying out the title in m_document, so that
 * painting only draws the stored results. Lengths are given for a scale of 1 and pass through
 * px().
 */
#include "templateitem.h"

#include "imagepath.h"
#include "officestyle.h"
#include "unitutil.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace {
int px(double value)
{
    // The fraction is cut off: at a scale of 1.25, 113 gives 141.
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

TemplateItem::TemplateItem(QWidget *parent)
    : QToolButton(parent)
    , m_iconPos(px(10), px(20))
    , m_textPos(px(5), px(113))
{
    setAutoRaise(true);
    setCheckable(true);
    setFixedSize(px(180), px(180));
    setFont(QFont());
}

TemplateItem::~TemplateItem() = default;

void TemplateItem::setItemText(const QString &text)
{
    m_text = text;
    layoutTitle();
    update();
}

void TemplateItem::setItemIcon(const QPixmap &pixmap)
{
    const int box = px(130);
    m_pixmap = fitPixmap(pixmap, QSize(box, box));
    m_iconPos = QPoint(px(25), px(10));
    // The shorter side is centred in the box. At scale 1 a picture of 130 x 80 goes to x 25 and y
    // (130 - 80) / 2 + 10 = 35; a square one stays at 25, 10.
    if (m_pixmap.width() > m_pixmap.height())
        m_iconPos.setY((box - m_pixmap.height()) / 2 + px(10));
    else if (m_pixmap.height() > m_pixmap.width())
        m_iconPos.setX((box - m_pixmap.width()) / 2 + px(25));
    update();
}

QString TemplateItem::twoLineTitle(const QString &text, const QFontMetrics &metrics, int limit)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
    auto widthOf = [&](const QString &word) { return metrics.horizontalAdvance(word + QLatin1Char(' ')); };
    QStringList kept{words.first()};
    int running = widthOf(words.first());
    int i = 1;
    // The word that overflows the first line is not skipped: i stays on it and it opens the
    // second. With a limit of 100 and widths of 40, 40, 30, 60 and 50, the lines take 80 and 90
    // and the fifth word is dropped.
    for (; i < words.size(); ++i) {
        running += widthOf(words.at(i));
        if (running >= limit)
            break;
        kept.append(words.at(i));
    }
    int second = 0;
    for (; i < words.size(); ++i) {
        second += widthOf(words.at(i));
        if (second >= limit)
            break;
        kept.append(words.at(i));
    }
    return kept.join(QLatin1Char(' '));
}

void TemplateItem::layoutTitle()
{
    QFont font = m_document.defaultFont();
    font.setFamily(this->font().family());
    m_document.setDefaultFont(font);
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    m_document.setDefaultTextOption(option);
    m_document.setTextWidth(px(170));
    m_document.setPlainText(m_text);
    // The whole text is laid out first, since only the resulting height tells whether it needs
    // cutting. The document then wraps the shortened text itself; twoLineTitle() inserts no line
    // break.
    if (m_document.size().height() > px(40))
        m_document.setPlainText(twoLineTitle(m_text, fontMetrics(), width() - px(16)));
}

void TemplateItem::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    if (!m_pixmap.isNull())
        painter.drawPixmap(m_iconPos, m_pixmap);
    // The layout draws from the painter's origin, so the origin moves to the title's place once
    // the picture is drawn.
    painter.translate(m_textPos);
    QAbstractTextDocumentLayout::PaintContext context;
    const bool dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    context.palette.setColor(QPalette::Text, QColor(dark ? QStringLiteral("#e4e4e4") : QStringLiteral("#3c3c3c")));
    m_document.documentLayout()->draw(&painter, context);
}

void TemplateItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    QToolButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
