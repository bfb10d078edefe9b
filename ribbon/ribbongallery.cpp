/*
 * Lays out a group's items in a grid, paints them and turns mouse input into selection, press and
 * click signals. In ribbon mode it scrolls by whole rows through m_firstRow and draws three
 * controls at the right; otherwise a scroll bar supplies a pixel offset, and scrollOffset() hides
 * the difference. Geometry builds up from contentRect() through the column and row counts to
 * itemRect(), with itemAt() as its inverse, so painting and hit tests agree. A change in the group
 * passes through groupChanged(), which drops the indexes that may no longer fit.
 */
#include "ribbongallery.h"

#include "officepopupmenu.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "ribbonpalette.h"
#include "ribbontooltip.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace VlRibbon {

namespace {
constexpr int controlWidth = 16;
}

RibbonGallery::RibbonGallery(QWidget *parent)
    : QWidget(parent)
{
    // Registering the pointer type lets signals that carry an item work over queued connections.
    qRegisterMetaType<RibbonGalleryItem *>();
    setMouseTracking(true);
    // Hover makes Qt repaint on enter and leave, which the highlight of the controls needs.
    setAttribute(Qt::WA_Hover);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    // The painting reads the bar's value through scrollOffset(), so a repaint is all a scroll
    // needs.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, QOverload<>::of(&QWidget::update));
}

void RibbonGallery::setGalleryGroup(RibbonGalleryGroup *group)
{
    // Without this the old group would go on resetting the gallery whenever its items changed.
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = group;
    if (group)
        connect(group, &RibbonGalleryGroup::itemsChanged, this, &RibbonGallery::groupChanged);
    // Called directly because a new group sends no change signal for items it already holds; a
    // null group takes the same path and leaves an empty view.
    groupChanged();
}

void RibbonGallery::groupChanged()
{
    m_selected = -1;
    m_pressed = -1;
    // Keeps the scroll position where possible. With 3 rows left, a first row of 5 becomes 2, and
    // an empty group gives 0.
    m_firstRow = qBound(0, m_firstRow, qMax(0, rowCount() - 1));
    updateScrollBar();
    updateGeometry();
    update();
}

void RibbonGallery::setCheckedIndex(int index)
{
    // Stored without a range check, so the index may be set before the group is filled;
    // checkedIndex() reports -1 for as long as no item answers to it.
    m_checked = index;
    update();
}

int RibbonGallery::checkedIndex() const
{
    return checkedItem() ? m_checked : -1;
}

void RibbonGallery::setCheckedItem(const RibbonGalleryItem *item)
{
    // An item of another group clears the check, since its index would point at an unrelated item
    // here.
    setCheckedIndex(item && m_group && item->galleryGroup() == m_group ? item->getIndex() : -1);
}

RibbonGalleryItem *RibbonGallery::checkedItem() const
{
    return m_group ? m_group->getItem(m_checked) : nullptr;
}

bool RibbonGallery::isItemSelected() const
{
    return m_group && m_selected >= 0 && m_selected < m_group->getItemCount();
}

void RibbonGallery::setSelectedItem(int index)
{
    // Any index outside the group means no selection, so callers can pass the result of itemAt()
    // as it is.
    if (!m_group || index < 0 || index >= m_group->getItemCount())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    update();
    // The hook below may run code that deletes the gallery; the guarded pointer notices that
    // before another member is touched.
    QPointer<RibbonGallery> self(this);
    selectedItemChanged();
    if (!self)
        return;
    if (auto *menu = qobject_cast<OfficePopupMenu *>(parentWidget()))
        menu->updateInfoLine();
}

void RibbonGallery::selectedItemChanged()
{
}

void RibbonGallery::setPopupMenu(OfficePopupMenu *menu)
{
    m_popupMenu = menu;
    updateScrollBar();
    update();
}

void RibbonGallery::setScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_policy = policy;
    updateScrollBar();
}

QRect RibbonGallery::contentRect() const
{
    QRect r = contentsRect();
    // One pixel goes to the frame on each side and 16 to the controls. A gallery 100 wide has
    // items from x = 1 to 82 and controls from 84 to 99.
    if (inRibbonMode())
        r.adjust(1, 1, -controlWidth - 1, -1);
    else if (m_scrollBar->isVisibleTo(this))
        r.setRight(m_scrollBar->x() - 1);
    return r;
}

int RibbonGallery::cellHeight() const
{
    // The lower bound of 1 matters because this height is a divisor in itemAt() and in the
    // painting.
    return m_group ? qMax(1, m_group->size().height()) : 20;
}

int RibbonGallery::cellWidth() const
{
    const int w = m_group ? m_group->size().width() : 0;
    // A group without a cell width gets one column as wide as the content, which makes it a plain
    // list.
    return w > 0 ? w : qMax(1, contentRect().width());
}

int RibbonGallery::columnCount() const
{
    return qMax(1, contentRect().width() / cellWidth());
}

int RibbonGallery::rowCount() const
{
    const int count = m_group ? m_group->getItemCount() : 0;
    const int columns = columnCount();
    // Rounds up so that a partly filled last row counts: 10 items in 4 columns give 13 / 4 = 3
    // rows.
    return (count + columns - 1) / columns;
}

int RibbonGallery::scrollOffset() const
{
    return inRibbonMode() ? m_firstRow * cellHeight() : m_scrollBar->value();
}

QRect RibbonGallery::itemRect(int index) const
{
    if (!m_group || index < 0 || index >= m_group->getItemCount())
        return QRect();
    const QRect area = contentRect();
    const int columns = columnCount();
    // With 4 columns of 30 by 20 pixels and an offset of 20, item 9 sits in column 1 of row 2, at
    // 30, 20 from the corner of the content. Rows scrolled past get a negative y.
    return QRect(area.x() + (index % columns) * cellWidth(), area.y() + (index / columns) * cellHeight() - scrollOffset(),
                 cellWidth(), cellHeight());
}

int RibbonGallery::itemAt(const QPoint &pos) const
{
    const QRect area = contentRect();
    if (!m_group || !area.contains(pos))
        return -1;
    const int column = (pos.x() - area.x()) / cellWidth();
    const int row = (pos.y() - area.y() + scrollOffset()) / cellHeight();
    // The strip right of the last column belongs to no item. In 130 pixels with cells of 30, x =
    // 125 gives column 4 of 0 to 3, which would otherwise pick the first item of the next row.
    if (column >= columnCount())
        return -1;
    const int index = row * columnCount() + column;
    // The last row may have empty cells after the final item.
    return index < m_group->getItemCount() ? index : -1;
}

void RibbonGallery::updateScrollBar()
{
    const QRect r = contentsRect();
    const int w = m_scrollBar->sizeHint().width();
    const int room = r.height();
    // Decide on the bar from the full width, then lay out again for the width it leaves.
    m_scrollBar->setVisible(false);
    bool show = false;
    if (!inRibbonMode()) {
        show = m_policy == Qt::ScrollBarAlwaysOn
            || (m_policy == Qt::ScrollBarAsNeeded && rowCount() * cellHeight() > room);
    }
    if (show)
        m_scrollBar->setVisible(true);
    const int content = rowCount() * cellHeight();
    m_scrollBar->setGeometry(r.right() - w + 1, r.top(), w, r.height());
    // The range is set for a hidden bar too, as scrollOffset() still reads its value: a range of 0
    // to 0 pulls an old offset back to 0, and with the bar switched off by policy the wheel can
    // still scroll.
    m_scrollBar->setRange(0, qMax(0, content - room));
    m_scrollBar->setPageStep(qMax(1, room));
    m_scrollBar->setSingleStep(cellHeight());
}

void RibbonGallery::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateScrollBar();
}

QSize RibbonGallery::sizeHint() const
{
    // A base size wins only if both its sides are set; otherwise the hint is four columns by three
    // rows.
    if (baseSize().width() > 0 && baseSize().height() > 0)
        return baseSize();
    const int w = m_group && m_group->size().width() > 0 ? m_group->size().width() * 4 : 160;
    // The extra 18 pixels are just what contentRect() takes away again, so cells of 30 give 138
    // and leave 120 for the four columns.
    return QSize(w + (inRibbonMode() ? controlWidth + 2 : 0), cellHeight() * 3);
}

QSize RibbonGallery::minimumSizeHint() const
{
    return QSize(40, qMin(sizeHint().height(), cellHeight()));
}

QRect RibbonGallery::controlRect(Control control) const
{
    if (!inRibbonMode() || control == NoControl)
        return QRect();
    const QRect r = contentsRect();
    const int h = r.height() / 3;
    // The control's enum value serves as its slot number from the top, so the enum's order is the
    // order on screen.
    const int top = r.top() + control * h;
    // The last control runs to the bottom edge and takes up the remainder: a height of 62 gives
    // thirds of 20 with 2 left over.
    const int bottom = control == OpenPopup ? r.bottom() : top + h - 1;
    return QRect(QPoint(r.right() - controlWidth + 1, top), QPoint(r.right(), bottom));
}

RibbonGallery::Control RibbonGallery::controlAt(const QPoint &pos) const
{
    for (Control c : {ScrollUp, ScrollDown, OpenPopup}) {
        // Outside ribbon mode the rectangles are all empty, so the answer is NoControl without a
        // separate test.
        if (controlRect(c).contains(pos))
            return c;
    }
    return NoControl;
}

void RibbonGallery::paintControls(QPainter &p)
{
    const RibbonPalette pal = RibbonPalette::current();
    // A paint event carries no mouse position, so it is read from the cursor here.
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const int visibleRows = qMax(1, contentRect().height() / cellHeight());
    for (Control c : {ScrollUp, ScrollDown, OpenPopup}) {
        const QRect r = controlRect(c);
        // Scrolling down needs a row below the visible ones: with 5 rows and 3 visible it ends at
        // first row 2. The popup control depends only on the gallery being enabled.
        const bool usable = isEnabled() && (c == OpenPopup || (c == ScrollUp ? m_firstRow > 0
                                                                              : m_firstRow + visibleRows < rowCount()));
        p.fillRect(r, usable && underMouse() && r.contains(mouse) ? pal.hover : pal.pageBackground);
        p.setPen(pal.border);
        p.drawLine(r.topLeft(), r.bottomLeft());
        if (c != ScrollUp)
            p.drawLine(r.topLeft(), r.topRight());
        const QPointF m = QRectF(r).center();
        QPainterPath arrow;
        // A factor of -1 mirrors the triangle, so one path serves both directions.
        const qreal dir = c == ScrollUp ? -1 : 1;
        arrow.moveTo(m.x() - 3.5, m.y() - 1.5 * dir);
        arrow.lineTo(m.x() + 3.5, m.y() - 1.5 * dir);
        arrow.lineTo(m.x(), m.y() + 2 * dir);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(usable ? pal.text : pal.mutedText.lighter(130));
        p.drawPath(arrow);
        if (c == OpenPopup)
            p.fillRect(QRectF(m.x() - 3.5, m.y() - 4.5, 7, 1.2), usable ? pal.text : pal.mutedText);
    }
}

void RibbonGallery::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    p.fillRect(rect(), pal.galleryBase);
    if (inRibbonMode()) {
        p.setPen(pal.border);
        p.drawRect(contentsRect().adjusted(0, 0, -1, -1));
    }
    const QRect area = contentRect();
    if (m_group && m_group->getItemCount() > 0) {
        const int columns = columnCount();
        const int firstRow = qMax(0, scrollOffset() / cellHeight());
        // May name one row too many, at offset 20 and height 60 with cells of 20 row 4 besides 1
        // to 3; the clip hides it, and a half-visible last row is still drawn.
        const int lastRow = (scrollOffset() + area.height()) / cellHeight();
        const int first = firstRow * columns;
        const int last = qMin(m_group->getItemCount() - 1, (lastRow + 1) * columns - 1);
        p.setClipRect(area);
        for (int i = first; i <= last; ++i) {
            RibbonGalleryItem *item = m_group->getItem(i);
            const QRect r = itemRect(i);
            // Each item gets the painter in the same state, whatever pen, brush or clip the one
            // before it left behind.
            p.save();
            if (m_group->isClipItems())
                p.setClipRect(r.intersected(area));
            item->draw(&p, this, r, isEnabled() && item->isEnabled(), i == m_selected, i == m_pressed, i == m_checked);
            p.restore();
        }
        p.setClipping(false);
    }
    if (inRibbonMode())
        paintControls(p);
}

void RibbonGallery::changeSelection(int index)
{
    const int before = m_selected;
    setSelectedItem(index);
    // Signals only a move onto another item; losing the selection or staying on the same item
    // sends nothing.
    if (m_selected != before && m_selected >= 0 && m_group)
        emit itemMoveHover(m_group->getItem(m_selected));
}

void RibbonGallery::mouseMoveEvent(QMouseEvent *event)
{
    changeSelection(itemAt(event->pos()));
    if (inRibbonMode())
        update(controlRect(ScrollUp).united(controlRect(OpenPopup)));
    QWidget::mouseMoveEvent(event);
}

void RibbonGallery::mousePressEvent(QMouseEvent *event)
{
    RibbonToolTip::hideToolTip();
    if (event->button() != Qt::LeftButton)
        return;
    // Controls come before items and act on the press itself, without waiting for the release.
    switch (controlAt(event->pos())) {
    case ScrollUp:
        scrollRows(-1);
        return;
    case ScrollDown:
        scrollRows(1);
        return;
    case OpenPopup:
        showPopup();
        return;
    case NoControl:
        break;
    }
    const int index = itemAt(event->pos());
    RibbonGalleryItem *item = m_group ? m_group->getItem(index) : nullptr;
    if (!item || !item->isEnabled())
        return;
    m_pressed = index;
    // The generation is remembered with the index, because an index alone could name a different
    // item by the time of the release.
    m_pressedGeneration = m_group->generation();
    update();
    emit itemPressed(item);
}

void RibbonGallery::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0)
        return;
    const int pressed = m_pressed;
    // Cleared before any signal goes out, so a handler that gets back into the gallery finds no
    // press pending.
    m_pressed = -1;
    update();
    // A handler of itemPressed may have refilled the group; the pressed item is gone then.
    const bool sameItems = m_group && m_group->generation() == m_pressedGeneration;
    QPointer<RibbonGallery> self(this);
    // Dragging off the item before the release cancels the click.
    if (sameItems && itemAt(event->pos()) == pressed)
        emit itemClicked(m_group->getItem(pressed));
    if (!self)
        return;
    // A hosting menu closes once a press that began on an enabled item ends, even if the click was
    // cancelled; pressing empty space leaves it open.
    if (auto *menu = qobject_cast<QMenu *>(parentWidget()))
        menu->close();
}

void RibbonGallery::leaveEvent(QEvent *event)
{
    setSelectedItem(-1);
    // setSelectedItem() returns early when nothing was selected, so the controls need this repaint
    // to lose their highlight.
    update();
    emit leaveGallery();
    QWidget::leaveEvent(event);
}

void RibbonGallery::wheelEvent(QWheelEvent *event)
{
    // A common wheel notch is 120 units, positive when turned away from the user; that should move
    // towards the start, hence the minus signs below.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    if (inRibbonMode())
        scrollRows(-steps);
    else
        m_scrollBar->setValue(m_scrollBar->value() - steps * cellHeight());
    event->accept();
}

void RibbonGallery::scrollRows(int rows)
{
    const int visibleRows = qMax(1, contentRect().height() / cellHeight());
    // Stops with the last row at the bottom: 5 rows with 3 visible allow a first row of 0 to 2.
    m_firstRow = qBound(0, m_firstRow + rows, qMax(0, rowCount() - visibleRows));
    update();
}

void RibbonGallery::showPopup()
{
    if (!m_popupMenu)
        return;
    // The menu opens over the gallery from its top left corner, at least as wide, so it looks like
    // the gallery unfolding.
    m_popupMenu->setMinimumWidth(width());
    m_popupMenu->popup(mapToGlobal(QPoint(0, 0)));
}

bool RibbonGallery::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const RibbonGalleryItem *item = m_group ? m_group->getItem(itemAt(help->pos())) : nullptr;
        if (!item) {
            RibbonToolTip::hideToolTip();
            return true;
        }
        QString tip = item->toolTip();
        // A picture item without a tip falls back on its caption; other styles pass the empty tip
        // on.
        if (tip.isEmpty() && item->itemStyle() == RibbonGalleryItem::PictureStyle)
            tip = item->caption();
        RibbonToolTip::showToolTip(help->globalPos(), tip, QString(), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace VlRibbon
