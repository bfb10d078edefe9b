/*
 * Hosts widgets as entries of a QMenu and keeps an info label below them once a RibbonGallery has
 * been added. addWidget builds the label hidden; a text set on it later shows up through
 * updateInfoLine or at the next opening, because showEvent refreshes colours and label before the
 * menu appears.
 */
#include "officepopupmenu.h"

#include "ribbongallery.h"
#include "ribbonpalette.h"

#include <QLabel>
#include <QWidgetAction>

namespace VlRibbon {

OfficePopupMenu::OfficePopupMenu(QWidget *parent)
    : QMenu(parent)
{
}

OfficePopupMenu *OfficePopupMenu::createPopupMenu(QWidget *parent)
{
    return new OfficePopupMenu(parent);
}

QAction *OfficePopupMenu::addWidget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    // Widgets that arrive once the label exists go in front of it, so it stays below them: gallery
    // A, then widget B gives A, B, label.
    if (m_infoAction)
        insertAction(m_infoAction, action);
    else
        addAction(action);
    if (!m_infoLine && qobject_cast<RibbonGallery *>(widget)) {
        m_infoLine = new QLabel(this);
        m_infoLine->setContentsMargins(8, 4, 8, 4);
        m_infoAction = new QWidgetAction(this);
        m_infoAction->setDefaultWidget(m_infoLine);
        m_infoAction->setVisible(false);
        addAction(m_infoAction);
    }
    return action;
}

void OfficePopupMenu::updateInfoLine()
{
    if (m_infoAction)
        m_infoAction->setVisible(!m_infoLine->text().isEmpty());
}

void OfficePopupMenu::showEvent(QShowEvent *event)
{
    updateStyle();
    updateInfoLine();
    QMenu::showEvent(event);
}

void OfficePopupMenu::updateStyle()
{
    const RibbonPalette pal = RibbonPalette::current();
    const QString sheet = QStringLiteral(
        "VlRibbon--OfficePopupMenu { background: %1; border: 1px solid %2; padding: 1px; }"
        "VlRibbon--OfficePopupMenu::item { color: %3; padding: 4px 24px 4px 24px; }"
        "VlRibbon--OfficePopupMenu::item:selected { background: %4; }"
        "VlRibbon--OfficePopupMenu::separator { height: 1px; background: %2; margin: 2px 4px; }"
        "QLabel { color: %3; background: %5; border-top: 1px solid %2; }")
        .arg(pal.galleryBase.name(), pal.border.name(), pal.text.name(), pal.hover.name(), pal.pageBackground.name());
    // Setting a style sheet restyles the menu and its children, so reopening with an unchanged
    // palette skips it.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

} // namespace VlRibbon
