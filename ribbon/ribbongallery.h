#ifndef VLRIBBON_RIBBONGALLERY_H
#define VLRIBBON_RIBBONGALLERY_H

#include "vlribbon_export.h"

#include <QPointer>

#include "officepopupmenu.h"
#include "ribbongallerygroup.h"
#include <QWidget>

class QScrollBar;

namespace VlRibbon {

class OfficePopupMenu;
class RibbonGalleryGroup;
class RibbonGalleryItem;

// A grid of a group's items. In the ribbon (with a popup menu set) it scrolls by rows with the
// buttons at its right, the last one opening the popup; elsewhere it has a scroll bar.
class VLRIBBON_EXPORT RibbonGallery : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGallery(QWidget *parent = nullptr);

    void setGalleryGroup(RibbonGalleryGroup *group);
    RibbonGalleryGroup *galleryGroup() const { return m_group; }

    void setCheckedIndex(int index);
    int checkedIndex() const;
    void setCheckedItem(const RibbonGalleryItem *item);
    RibbonGalleryItem *checkedItem() const;

    // The highlighted (hovered) item.
    int getSelectedItem() const { return m_selected; }
    bool isItemSelected() const;
    void setSelectedItem(int index);

    void setPopupMenu(OfficePopupMenu *menu);
    OfficePopupMenu *popupMenu() const { return m_popupMenu; }
    void setScrollBarPolicy(Qt::ScrollBarPolicy policy);
    Qt::ScrollBarPolicy scrollBarPolicy() const { return m_policy; }

    // Item under a point, -1 for none; the rectangle of an item as laid out now.
    int itemAt(const QPoint &pos) const;
    QRect itemRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void itemPressed(VlRibbon::RibbonGalleryItem *item);
    void itemClicked(VlRibbon::RibbonGalleryItem *item);
    void itemMoveHover(VlRibbon::RibbonGalleryItem *item);
    void leaveGallery();

protected:
    // Called whenever the highlighted item changes.
    virtual void selectedItemChanged();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum Control { NoControl = -1, ScrollUp, ScrollDown, OpenPopup };

    bool inRibbonMode() const { return !m_popupMenu.isNull(); }
    QRect contentRect() const;
    QRect controlRect(Control control) const;
    Control controlAt(const QPoint &pos) const;
    int columnCount() const;
    int cellWidth() const;
    int cellHeight() const;
    int rowCount() const;
    int scrollOffset() const;
    void groupChanged();
    void updateScrollBar();
    void scrollRows(int rows);
    void showPopup();
    void changeSelection(int index);
    void paintControls(QPainter &p);

    QPointer<RibbonGalleryGroup> m_group;
    QPointer<OfficePopupMenu> m_popupMenu;
    QScrollBar *m_scrollBar = nullptr;
    Qt::ScrollBarPolicy m_policy = Qt::ScrollBarAsNeeded;
    int m_checked = -1;
    int m_selected = -1;
    int m_pressed = -1;
    quint64 m_pressedGeneration = 0;
    int m_firstRow = 0;
};

} // namespace VlRibbon

#endif
