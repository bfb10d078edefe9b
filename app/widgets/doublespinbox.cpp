#include "doublespinbox.h"

#include "dataformat.h"
#include "stylebutton.h"
#include "unitutil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
double scale()
{
    return UnitUtil::dpiScale96();
}

QString arrowIconPath(const QString &name)
{
    const QString set = scale() == 1.0 ? QStringLiteral("image32") : QStringLiteral("image");
    return QStringLiteral(":/dock/%1/dock/%2").arg(set, name);
}
} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QWidget(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(kRepeatDelayMs);
    connect(m_timer, &QTimer::timeout, this, &DoubleSpinBox::onTimeout);

    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lineEdit->setFont(QFont());
    m_lineEdit->setFocus();
    m_lineEdit->setCursorPosition(0);
    m_lineEdit->installEventFilter(this);
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &DoubleSpinBox::lineEidtFinished);
    m_lineEdit->setFixedHeight(int(23 * scale()));

    m_upButton = makeArrow(QStringLiteral("top.svg"));
    m_downButton = makeArrow(QStringLiteral("down.svg"));
    connect(m_upButton, &StyleButton::clicked, this, &DoubleSpinBox::onTopBtn);
    connect(m_downButton, &StyleButton::clicked, this, &DoubleSpinBox::onDownBtn);

    auto *arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_upButton);
    arrows->addSpacing(1);
    arrows->addWidget(m_downButton);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_lineEdit);
    row->addSpacing(1);
    row->addLayout(arrows);
    QWidget::setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

DoubleSpinBox::~DoubleSpinBox()
{
    // Closing the field takes the focus from the line edit, whose editingFinished would otherwise
    // reach this half-destroyed box.
    m_lineEdit->disconnect(this);
}

StyleButton *DoubleSpinBox::makeArrow(const QString &iconName)
{
    auto *button = new StyleButton(this);
    button->setStyleType(StyleButton::Icon);
    button->setIcon(QPixmap(arrowIconPath(iconName)), true);
    button->installEventFilter(this);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedSize(m_buttonWidth, arrowHeight());
    return button;
}

int DoubleSpinBox::arrowHeight() const
{
    return int((m_lineEdit->height() - scale()) / 2);
}

void DoubleSpinBox::showSilently(const QString &text)
{
    const bool wasBlocked = m_lineEdit->blockSignals(true);
    m_lineEdit->setText(text + m_suffix);
    m_lineEdit->blockSignals(wasBlocked);
}

void DoubleSpinBox::setValue(double value)
{
    if (m_lineEdit)
        showSilently(DataFormat::formatNumber(value, 3, m_decimals, 1));
}

void DoubleSpinBox::setText(const QString &text)
{
    if (m_lineEdit)
        showSilently(text);
}

QString DoubleSpinBox::text() const
{
    return m_lineEdit ? m_lineEdit->text() : QString();
}

double DoubleSpinBox::value() const
{
    if (!m_lineEdit)
        return 0.0;
    return DataFormat::numberStringFromString(m_lineEdit->text(), m_decimals).toDouble();
}

bool DoubleSpinBox::blockSignals(bool block)
{
    return m_lineEdit ? m_lineEdit->blockSignals(block) : false;
}

void DoubleSpinBox::setStyleSheet(const QString &styleSheet)
{
    if (m_lineEdit)
        m_lineEdit->setStyleSheet(styleSheet);
}

void DoubleSpinBox::setFocus()
{
    if (m_lineEdit)
        m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void DoubleSpinBox::selectAll()
{
    if (m_lineEdit)
        m_lineEdit->selectAll();
}

void DoubleSpinBox::setCursorPosition(int position)
{
    if (m_lineEdit)
        m_lineEdit->setCursorPosition(position);
}

int DoubleSpinBox::cursorPosition() const
{
    return m_lineEdit ? m_lineEdit->cursorPosition() : 0;
}

void DoubleSpinBox::setMinimumWidth(int width)
{
    if (m_lineEdit)
        m_lineEdit->setMinimumWidth(width);
}

void DoubleSpinBox::setFixedHeight(int height)
{
    if (!m_lineEdit)
        return;
    m_lineEdit->setFixedHeight(height);
    const int arrow = int((height - scale()) / 2);
    m_upButton->setFixedHeight(arrow);
    m_downButton->setFixedHeight(arrow);
}

void DoubleSpinBox::setFixedSize(int width, int height)
{
    if (!m_lineEdit || !m_upButton || !m_downButton)
        return;
    m_lineEdit->setFixedSize(int(width - m_buttonWidth - scale()), height);
    m_upButton->setFixedSize(m_buttonWidth, arrowHeight());
    m_downButton->setFixedSize(m_buttonWidth, arrowHeight());
}

void DoubleSpinBox::setFixedSize(const QSize &size)
{
    setFixedSize(size.width(), size.height());
}

void DoubleSpinBox::setFixedWidth(int width)
{
    if (m_lineEdit && m_upButton && m_downButton)
        m_lineEdit->setFixedWidth(int(width - m_buttonWidth - scale()));
}

void DoubleSpinBox::lineEidtFinished()
{
    QString number = DataFormat::numberStringFromString(m_lineEdit->text(), m_decimals);
    if (number.toDouble() < 0)
        number = QStringLiteral("0");
    showSilently(number);
    emit editChagedText(number);
}

void DoubleSpinBox::step(bool up)
{
    double value = DataFormat::numberStringFromString(m_lineEdit->text(), m_decimals).toDouble();
    value = up ? value + m_singleStep : qMax(0.0, value - m_singleStep);
    const QString number = DataFormat::formatNumber(value, 3, m_decimals, 1);
    const bool wasBlocked = m_lineEdit->blockSignals(true);
    m_lineEdit->setText(number + m_suffix);
    emit editChagedText(number);
    m_lineEdit->setFocus(Qt::OtherFocusReason);
    m_lineEdit->selectAll();
    m_lineEdit->blockSignals(wasBlocked);
}

void DoubleSpinBox::onTopBtn()
{
    step(true);
}

void DoubleSpinBox::onDownBtn()
{
    step(false);
}

void DoubleSpinBox::onTimeout()
{
    step(m_upHeld);
    m_timer->setInterval(kRepeatIntervalMs);
}

bool DoubleSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    const bool isArrow = watched == m_upButton || watched == m_downButton;
    if (isArrow && event->type() == QEvent::MouseButtonPress) {
        m_upHeld = watched == m_upButton;
        m_timer->start(kRepeatDelayMs);
    } else if (isArrow && event->type() == QEvent::MouseButtonRelease) {
        m_timer->stop();
    }
    return QWidget::eventFilter(watched, event);
}
