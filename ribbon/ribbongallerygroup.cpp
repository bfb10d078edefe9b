/*
 * Keeps an ordered list of owned items and gives each one a pointer back to its group and its
 * index. Changes to the list or the cell size end in changed(), which raises the generation
 * counter and signals the galleries.
 */
#include "ribbongallerygroup.h"

#include "ribbongalleryitem.h"

namespace VlRibbon {

RibbonGalleryGroup::RibbonGalleryGroup(QObject *parent)
    : QObject(parent)
{
}

RibbonGalleryGroup::~RibbonGalleryGroup()
{
    qDeleteAll(m_items);
}

RibbonGalleryGroup *RibbonGalleryGroup::createGalleryGroup(QObject *parent)
{
    return new RibbonGalleryGroup(parent);
}

void RibbonGalleryGroup::setSize(const QSize &size)
{
    // Width 0 is kept because it has a meaning, while the height is at least 1, so (-5, 0) becomes
    // (0, 1).
    m_size = QSize(qMax(0, size.width()), qMax(1, size.height()));
    changed();
}

void RibbonGalleryGroup::appendItem(RibbonGalleryItem *item)
{
    // An item already in a group is refused, as two groups would both delete it.
    if (!item || item->m_group)
        return;
    item->m_group = this;
    item->m_index = m_items.size();
    m_items.append(item);
    changed();
}

RibbonGalleryItem *RibbonGalleryGroup::addItem(const QString &caption, const QPixmap &pixmap, const QColor &color)
{
    auto *item = new RibbonGalleryItem(caption);
    if (!pixmap.isNull())
        item->setIcon(QIcon(pixmap));
    item->setColor(color);
    appendItem(item);
    return item;
}

RibbonGalleryItem *RibbonGalleryGroup::addItemFromMap(const QString &caption, int id, const QPixmap &pixmap,
                                                      const QSize &size, const QColor &color, int itemStyle,
                                                      int value, const QString &assistText)
{
    RibbonGalleryItem *item = addItem(caption, pixmap, color);
    item->setId(id);
    item->setSizeHint(size);
    item->setItemStyle(itemStyle);
    item->setValue(value);
    item->setAssistText(assistText);
    return item;
}

void RibbonGalleryGroup::removeItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.takeAt(index);
    // Later items move up: removing index 1 of 4 renumbers old 2 and 3 as 1 and 2.
    for (int i = index; i < m_items.size(); ++i)
        m_items.at(i)->m_index = i;
    changed();
}

void RibbonGalleryGroup::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    changed();
}

void RibbonGalleryGroup::changed()
{
    // Counted before the signal, so a directly connected slot reads the new value.
    ++m_generation;
    emit itemsChanged();
}

} // namespace VlRibbon
