#include "ribbonpage.h"

#include "ribbongroup.h"

#include <QHBoxLayout>

namespace VlRibbon {

RibbonPage::RibbonPage(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 0, 2, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

void RibbonPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

RibbonGroup *RibbonPage::addGroup(const QString &title)
{
    return addGroup(QIcon(), title);
}

RibbonGroup *RibbonPage::addGroup(const QIcon &icon, const QString &title)
{
    auto *group = new RibbonGroup(icon, title, this);
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    return group;
}

} // namespace VlRibbon
