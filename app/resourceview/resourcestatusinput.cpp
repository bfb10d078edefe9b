// The usage grid's mouse, wheel and zoom steps, and its scrolling in step with the resource table.
#include "resourcestatusview.h"

#include "customtable.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "unitutil.h"
#include "vltaskinfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

QColor boxFill(const QRect &box, const QPoint &press, const QPoint &hover)
{
    if (box.contains(press))
        return QColor(171, 189, 221);
    if (box.contains(hover))
        return QColor(215, 224, 241);
    return Qt::white;
}
} // namespace

ResourceTableRow *ResourceStatusView::ownRowAt(double y) const
{
    return static_cast<ResourceTableRow *>(m_table->getRowByPoint(QPointF(0, y), false));
}

void ResourceStatusView::updateZoomBoxes()
{
    const int sb = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const int w = viewport()->width() + (verticalScrollBar()->isVisible() ? sb : 0);
    m_reducedRect = QRect(w - px(43) - sb, px(3), px(14), px(14));
    m_addRect = QRect(w - px(23) - sb, px(3), px(14), px(14));
}

void ResourceStatusView::drawReducedRect(QPainter &painter)
{
    const QRect box = m_reducedRect;
    painter.fillRect(box, boxFill(box, m_pressPoint, m_hoverPoint));
    painter.setPen(QColor(115, 115, 115));
    const int mid = box.top() + px(7);
    painter.drawLine(box.left() + px(3), mid, box.left() + px(10), mid);
    painter.setPen(QColor(190, 190, 190));
    painter.drawRect(box.adjusted(-1, -1, 0, 0));
}

void ResourceStatusView::drawAddRect(QPainter &painter)
{
    const QRect box = m_addRect;
    painter.fillRect(box, boxFill(box, m_pressPoint, m_hoverPoint));
    painter.setPen(QColor(115, 115, 115));
    const int mid = box.top() + px(7);
    const int centre = box.left() + px(7);
    painter.drawLine(box.left() + px(3), mid, box.left() + px(11), mid);
    painter.drawLine(centre, box.top() + px(3), centre, box.top() + px(11));
    painter.setPen(QColor(190, 190, 190));
    painter.drawRect(box.adjusted(-1, -1, 0, 0));
}

void ResourceStatusView::zoomOutOrIn(int unit)
{
    int level = zoomLevel();
    if (unit == UnitHour && level < UnitHour)
        ++level;
    else if (unit == UnitYear && level > UnitYear)
        --level;
    if (level != zoomLevel()) {
        m_selectStatusRow = m_resTableView ? m_resTableView->activeRow() : nullptr;
        m_usage.setZoomLevel(level);
        updateInternalData();
    }
    updateActZoom();
}

void ResourceStatusView::updateActZoom()
{
    emit zoomActionsChanged(canZoomIn(), canZoomOut());
}

void ResourceStatusView::verScrollBarChange(int value)
{
    if (m_resTableView)
        m_resTableView->verticalScrollBar()->setValue(value);
}

void ResourceStatusView::mousePressEvent(QMouseEvent *event)
{
    const QPointF scene = scenePos(event);
    if (event->button() == Qt::LeftButton) {
        if (m_resTable && scene.y() > m_table->y + CustomTable::headerHeight()) {
            m_selectGroupRow = static_cast<ResourceTableRow *>(m_resTable->getRowByPoint(QPointF(0, scene.y()), false));
            m_selectStatusRow = static_cast<ResourceTableRow *>(m_table->getRowByPoint(scene, false));
            if (m_resTableView) {
                m_resTableView->setActiveTableRow(
                    m_selectStatusRow ? m_resTableView->getTableRowByID(m_selectStatusRow->rowId) : nullptr);
                m_resTableView->viewport()->update();
            }
        }
        m_pressPoint = event->pos();
        updateZoomBoxes();
        if (m_reducedRect.contains(event->pos())) {
            zoomOutOrIn(UnitYear);
            return;
        }
        if (m_addRect.contains(event->pos())) {
            zoomOutOrIn(UnitHour);
            return;
        }
    }
    CustomView::mousePressEvent(event);
    viewport()->update();
}

void ResourceStatusView::mouseMoveEvent(QMouseEvent *event)
{
    m_hoverPoint = event->pos();
    if (m_reducedRect.contains(m_hoverPoint) || m_addRect.contains(m_hoverPoint)) {
        viewport()->setCursor(Qt::ArrowCursor);
        viewport()->update();
        return;
    }
    CustomView::mouseMoveEvent(event);
}

void ResourceStatusView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_reducedRect.contains(m_hoverPoint) || m_addRect.contains(m_hoverPoint))
        viewport()->update();
    m_pressPoint = QPoint();
    CustomView::mouseReleaseEvent(event);
}

void ResourceStatusView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() != Qt::ControlModifier) {
        CustomView::wheelEvent(event);
        return;
    }
    event->accept();
    if (!m_document || !m_resTableView)
        return;
    // The band stays on the row it marked, wherever the rebuild puts it.
    const double y = m_selectStatusRow ? m_selectStatusRow->top : 0;
    zoomOutOrIn(event->angleDelta().y() < 0 ? UnitYear : UnitHour);
    m_selectStatusRow = ownRowAt(y);
    viewport()->update();
}

void ResourceStatusView::enterEvent(QEvent *event)
{
    m_mouseIn = true;
    viewport()->update();
    CustomView::enterEvent(event);
}

void ResourceStatusView::leaveEvent(QEvent *event)
{
    m_mouseIn = false;
    viewport()->update();
    CustomView::leaveEvent(event);
}
