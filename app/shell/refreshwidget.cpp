/*
 * Stacks a red message over a blue button and passes the button's click on as the widget's own
 * signal, so users of the panel need not know the button. The sizes are scaled for the screen when
 * they are set.
 */
#include "refreshwidget.h"

#include "unitutil.h"
#include "vlversion.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Converts a length at 96 dpi to the screen's scale and drops the fraction: at 1.25, px(10) is
// 12.5 and gives 12.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// Takes the font by value, so the caller's font keeps its size and family, and weight carries
// over.
QFont elevenPoints(QFont font)
{
    font.setPointSize(11);
    return font;
}

} // namespace

RefreshWidget::RefreshWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(px(160), px(80));
    setAttribute(Qt::WA_TranslucentBackground);

    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(tr("Can not connect!"));
    m_label->setFont(elevenPoints(m_label->font()));
    m_label->setStyleSheet(QStringLiteral("color: rgb(230, 0, 0);"));
    m_label->setAlignment(Qt::AlignCenter);

    m_button = new QToolButton(this);
    m_button->setText(tr("Refresh"));
    m_button->setMinimumSize(px(90), px(36));
    m_button->setFont(elevenPoints(m_button->font()));
    m_button->setStyleSheet(QStringLiteral(
        "QToolButton{color: #ffffff; border: 0px solid #ffffff; background-color: #4085e5; border-radius:4px;}"
        "QToolButton:hover{ background: #4791ff;}"
        "QToolButton:pressed{color: #ffffff;                            border: 0px solid #ffffff;"
        "                            background-color: #366ec2;                            border-radius: 4px;}"));
    connect(m_button, &QToolButton::clicked, this, &RefreshWidget::refreshSwitchCloud);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(2));
    layout->addWidget(m_label, 0, Qt::AlignCenter);
    layout->addWidget(m_button, 0, Qt::AlignCenter);
}

RefreshWidget::~RefreshWidget() = default;

// The fixed width is the larger of the scaled 160 and the text's width plus a margin. At scale 1,
// a text 200 wide gives 210, while one 100 wide gives 110 and so stays at 160. The width is worked
// out afresh on each call, so a shorter message narrows the panel again.
void RefreshWidget::setErrorDisplay(const QString &text)
{
    m_label->setText(text);
    const QFontMetrics metrics(elevenPoints(VLVersion::s_font));
    setFixedSize(qMax(px(160), metrics.horizontalAdvance(text) + px(10)), px(80));
}

void RefreshWidget::refreshSwitchCloud()
{
    emit clicked();
}
