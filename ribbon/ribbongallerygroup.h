#ifndef VLRIBBON_RIBBONGALLERYGROUP_H
#define VLRIBBON_RIBBONGALLERYGROUP_H

#include "vlribbon_export.h"

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QSize>

namespace VlRibbon {

class RibbonGalleryItem;

// The items of one or more galleries, all of one cell size. The group owns and deletes its items.
class VLRIBBON_EXPORT RibbonGalleryGroup : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGalleryGroup(QObject *parent = nullptr);
    ~RibbonGalleryGroup() override;

    static RibbonGalleryGroup *createGalleryGroup(QObject *parent = nullptr);

    // Cell size; a width of 0 makes every item span the gallery's width.
    void setSize(const QSize &size);
    QSize size() const { return m_size; }
    void setClipItems(bool clip) { m_clipItems = clip; }
    bool isClipItems() const { return m_clipItems; }

    int getItemCount() const { return m_items.size(); }
    RibbonGalleryItem *getItem(int index) const { return m_items.value(index); }
    // Takes ownership.
    void appendItem(RibbonGalleryItem *item);
    RibbonGalleryItem *addItem(const QString &caption, const QPixmap &pixmap = QPixmap(), const QColor &color = QColor());
    RibbonGalleryItem *addItemFromMap(const QString &caption, int id, const QPixmap &pixmap, const QSize &size,
                                      const QColor &color, int itemStyle, int value, const QString &assistText);
    void removeItem(int index);
    void clear();

    // Counts every change of the item list, so a gallery can tell its items were replaced.
    quint64 generation() const { return m_generation; }

signals:
    void itemsChanged();

private:
    void changed();

    QList<RibbonGalleryItem *> m_items;
    QSize m_size = QSize(0, 20);
    bool m_clipItems = true;
    quint64 m_generation = 0;
};

} // namespace VlRibbon

#endif
