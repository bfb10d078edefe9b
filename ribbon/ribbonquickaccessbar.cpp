/*
 * Turns the actions added to a widget into a row of icon buttons that ends with the customise
 * button. Qt's action events drive it: an added action gets a button, a changed one has its button
 * refreshed and a removed one loses it. A hash maps each action to its button, while a separate
 * set holds the actions chosen for display. A button shows when its action is in that set and is
 * itself visible, so a new action stays hidden until setActionVisible is called for it.
 */
#include "ribbonquickaccessbar.h"

#include "ribbonbutton.h"
#include "ribbonpalette.h"

#include <QAction>
#include <QActionEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>

namespace VlRibbon {

namespace {
// A small down arrow under a bar: the usual mark of a customise button.
QIcon customizeIcon()
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#5a5a5a"));
    p.drawRect(4, 5, 8, 1);
    const QPointF arrow[] = {QPointF(4, 8), QPointF(12, 8), QPointF(8, 12)};
    p.drawPolygon(arrow, 3);
    return QIcon(pix);
}
} // namespace

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 1, 4, 1);
    m_layout->setSpacing(1);
    m_customizeAction = new QAction(customizeIcon(), tr("Customize Quick Access Toolbar"), this);
    m_customizeButton = new RibbonButton(this);
    m_customizeButton->setDefaultAction(m_customizeAction);
    m_customizeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_customizeMenu = new QMenu(this);
    m_layout->addWidget(m_customizeButton);
    connect(m_customizeAction, &QAction::triggered, this, &RibbonQuickAccessBar::openCustomizeMenu);
}

void RibbonQuickAccessBar::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded && !m_buttons.contains(action)) {
        auto *button = new RibbonButton(this);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setDefaultAction(action);
        m_buttons.insert(action, button);
        // Inserting at the customise button's index keeps that button last. An action inserted
        // before another one takes the place of that one's button instead.
        int at = m_layout->indexOf(m_customizeButton);
        if (event->before()) {
            if (RibbonButton *next = m_buttons.value(event->before()))
                at = m_layout->indexOf(next);
        }
        m_layout->insertWidget(at, button);
        updateButton(action);
    } else if (event->type() == QEvent::ActionChanged) {
        updateButton(action);
    } else if (event->type() == QEvent::ActionRemoved) {
        // Forgetting the choice here means that an action added again later starts hidden.
        m_visible.remove(action);
        // The button is deleted from the event loop, because the removal may have been set off by
        // a click on this very button.
        if (RibbonButton *button = m_buttons.take(action))
            button->deleteLater();
    }
    QWidget::actionEvent(event);
}

void RibbonQuickAccessBar::updateButton(QAction *action)
{
    RibbonButton *button = m_buttons.value(action);
    if (!button)
        return;
    // A drop-down (the undo list) gets its own arrow part.
    button->setPopupMode(action->menu() ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    button->setVisible(m_visible.contains(action) && action->isVisible());
    button->updateGeometry();
}

void RibbonQuickAccessBar::setActionVisible(QAction *action, bool visible)
{
    // Actions without a button here are ignored, so the set holds none that the bar does not show.
    if (!action || !m_buttons.contains(action))
        return;
    if (visible)
        m_visible.insert(action);
    else
        m_visible.remove(action);
    updateButton(action);
}

bool RibbonQuickAccessBar::isActionVisible(QAction *action) const
{
    return m_visible.contains(action);
}

void RibbonQuickAccessBar::openCustomizeMenu()
{
    m_customizeMenu->clear();
    QAction *header = m_customizeMenu->addAction(tr("Customize Quick Access Toolbar"));
    header->setEnabled(false);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    const auto list = actions();
    for (QAction *action : list) {
        QAction *entry = m_customizeMenu->addAction(RibbonButton::plainText(action->text()));
        entry->setCheckable(true);
        // Set before the connection is made, so filling the menu does not call setActionVisible.
        entry->setChecked(isActionVisible(action));
        connect(entry, &QAction::toggled, this, [this, action](bool on) { setActionVisible(action, on); });
    }
    // Receivers can still add entries of their own here, as the menu is not on screen yet.
    emit showCustomizeMenu(m_customizeMenu);
    m_customizeMenu->popup(m_customizeButton->mapToGlobal(QPoint(0, m_customizeButton->height())));
}

} // namespace VlRibbon
