// The usage grid's mouse, wheel and zoom steps, and its scrolling in step with the resource table.
#include "resourcestatusview.h"

#include "customtable.h"
#include "headitem.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QDateTime>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// A press wins over a hover. A cleared press point is (0, 0), which lies outside the boxes because
// they start px(3) below the top.
QColor boxFill(const QRect &box, const QPoint &press, const QPoint &hover)
{
    if (box.contains(press))
        return QColor(171, 189, 221);
    if (box.contains(hover))
        return QColor(215, 224, 241);
    return Qt::white;
}
} // namespace

// Finds the row of this grid at a scene height. It is used after a rebuild to pick up the row now
// standing where the marked one was, since the old pointer cannot be kept.
ResourceTableRow *ResourceStatusView::ownRowAt(double y) const
{
    return static_cast<ResourceTableRow *>(m_table->getRowByPoint(QPointF(0, y), false));
}

// Places the boxes from the viewport's right edge; the scroll bar width added to w is taken off
// again. With a viewport of 500, a bar of 17 and a scale of 1, w is 517 and the left box starts at
// 517 - 43 - 17 = 457, the right one at 477. The result depends on the current size, so it is
// refreshed before painting and before hit tests.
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
    // The frame is moved out by one pixel at the top left, so it surrounds the fill instead of
    // covering its edge.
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

// The argument is a direction, not a target: UnitHour goes one step finer and UnitYear one step
// coarser. At either end the level stays as it is and nothing is rebuilt, but the action states
// are still sent out.
void ResourceStatusView::zoomOutOrIn(int unit)
{
    int level = zoomLevel();
    if (unit == UnitHour && TimeUnit(level) < UnitHour)
        ++level;
    else if (unit == UnitYear && TimeUnit(level) > UnitYear)
        --level;
    if (level != zoomLevel()) {
        // initTableRow keeps a marked row only if it is the table view's active row, so the mark
        // is moved to that row before the rebuild.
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

// Passes this grid's vertical position on to the resource table, so that the rows of both stay
// level. Resetting the bar in updateInternalData reaches the table the same way.
void ResourceStatusView::verScrollBarChange(int value)
{
    if (m_resTableView)
        m_resTableView->verticalScrollBar()->setValue(value);
}

// The action texts come from s_rightResViewNames, which must be filled before this runs.
// informatSlot later uses the same texts as the item keys.
void ResourceStatusView::createInfoMenu()
{
    m_infoMenu = new QMenu(this);
    const int order[] = {ResourceUsage::ItemWork, ResourceUsage::ItemAddUpWork, ResourceUsage::ItemActualWork,
                         ResourceUsage::ItemCost, ResourceUsage::ItemActualCost, ResourceUsage::ItemAddUpCost,
                         ResourceUsage::ItemOverallocation};
    for (int key : order) {
        QAction *action = m_infoMenu->addAction(s_rightResViewNames.value(key));
        action->setCheckable(true);
        // Work is the one item ticked at the start.
        action->setChecked(key == ResourceUsage::ItemWork);
    }
    m_infoMenu->addSeparator();
    m_todayAction = m_infoMenu->addAction(tr("Show Today Line"));
    m_todayAction->setCheckable(true);
    // The menu reports every action here, the today action included, which is why informatSlot
    // turns that one away and it has a connection of its own.
    connect(m_infoMenu, &QMenu::triggered, this, &ResourceStatusView::informatSlot);
    connect(m_todayAction, &QAction::triggered, this, &ResourceStatusView::showToDayLine);
    // exec() returns only when the menu has closed, so the code after runInfoMenu runs with the
    // choice already applied.
    m_menuRunner = [](QMenu *menu, const QPoint &global) { menu->exec(global); };
}

void ResourceStatusView::runInfoMenu(const QPoint &global)
{
    m_menuRunner(m_infoMenu, global);
}

// Edits a copy of the item list and hands it to setInfoItems, which rebuilds the rows. A newly
// ticked item goes to the end and is not added twice; unticking the last one leaves an empty list.
void ResourceStatusView::informatSlot(QAction *action)
{
    if (!action || action == m_todayAction)
        return;
    QStringList items = m_usage.infoItems;
    const QString text = action->text();
    if (action->isChecked() && !items.contains(text))
        items.append(text);
    else if (!action->isChecked())
        items.removeAll(text);
    setInfoItems(items);
}

// Switching the line on also scrolls to today. If today is outside the periods, selected() returns
// -1 and the view stays where it is.
void ResourceStatusView::showToDayLine()
{
    m_showTodayLine = !m_showTodayLine;
    if (m_showTodayLine)
        selected(true, true);
}

// Finds a time, either today's midnight or the start belonging to the active row, and returns the
// x of the column before the period holding it. It returns -1 when there is no such time or
// period. With scroll set, the view moves there, which leaves one column of context on the left.
double ResourceStatusView::selected(bool today, bool scroll)
{
    if (!m_document || !m_resTableView || !m_document->resourceInfoData)
        return -1;
    qint64 t = -1;
    if (today) {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(m_document->currentSecs());
        t = QDateTime(now.date(), QTime(0, 0)).toSecsSinceEpoch();
    } else if (const ResourceTableRow *row = m_resTableView->activeRow()) {
        // A row with an item id stands for a task and gives that task's start. A row without one
        // stands for a resource, matched by trimmed name, and gives the earliest start among the
        // tasks using it.
        if (row->itemId != 0) {
            const VLTaskInfo *task = m_document->getTaskInfoByID(row->itemId);
            t = task ? qint64(task->start) : -1;
        } else if (const ResourceInfo *info = m_document->resourceInfoData->getResourceInfoByName(row->name)) {
            for (const VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
                for (const Resource *r : task->resourceList) {
                    if (r && r->name.trimmed() == info->name.trimmed() && (t < 0 || task->start < t))
                        t = task->start;
                }
            }
        }
    }
    // A start of 0 is treated like no start at all.
    if (t <= 0)
        return -1;
    const QVector<QDateTime> &bounds = m_usage.boundaries();
    // A period needs the next boundary as its end, so the last one is never matched. With
    // boundaries Monday, Tuesday and Wednesday and t on Tuesday, i is 1 and the result is the x of
    // column 1, Monday's.
    for (int i = 0; i + 1 < bounds.size() && i < m_table->headItems.size(); ++i) {
        if (bounds.at(i).toSecsSinceEpoch() <= t && t < bounds.at(i + 1).toSecsSinceEpoch()) {
            // Period i lies in column i + 1; column i is the one before it.
            const double x = m_table->headItems.at(i)->x;
            if (scroll)
                horizontalScrollBar()->setValue(int(x));
            return x;
        }
    }
    return -1;
}

void ResourceStatusView::toDayRedLien(QPainter &painter)
{
    if (!m_showTodayLine)
        return;
    const double x = selected(true, false);
    if (x < 0)
        return;
    painter.save();
    painter.setPen(Qt::red);
    // selected() gives the column before today's, so one column of 100 plus half of the next puts
    // the line in the middle of today's: from x 100 it lands at 250, within 200 to 300.
    const int vx = mapFromScene(QPointF(x + px(150), 0)).x();
    painter.drawLine(vx, 0, vx, viewport()->height());
    painter.restore();
}

void ResourceStatusView::drawSetColumnPix(QPainter &painter)
{
    static const QIcon icon(QStringLiteral(":/skin/image32/option.svg"));
    // mousePressEvent tests this same rectangle to open the item menu; the two must be changed
    // together.
    icon.paint(&painter, QRect(px(10), px(3), px(14), px(14)));
}

// Below the header a left press first marks the rows, then the boxes and the menu icon are tested.
// A press on a zoom box ends here and does not reach the base class.
void ResourceStatusView::mousePressEvent(QMouseEvent *event)
{
    const QPointF scene = scenePos(event);
    if (event->button() == Qt::RightButton)
        runInfoMenu(event->globalPos());
    if (event->button() == Qt::LeftButton) {
        if (m_resTable && scene.y() > m_table->y + CustomTable::headerHeight()) {
            // The partner row is looked up at x 0, since the pointer's x belongs to this grid's
            // columns; only the height is shared.
            m_selectGroupRow = static_cast<ResourceTableRow *>(m_resTable->getRowByPoint(QPointF(0, scene.y()), false));
            m_selectStatusRow = static_cast<ResourceTableRow *>(m_table->getRowByPoint(scene, false));
            if (m_resTableView) {
                // The two tables have separate row objects, so the match is made by row id. A
                // press below the last row clears the active row.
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
        if (QRect(px(10), px(3), px(14), px(14)).contains(event->pos()))
            runInfoMenu(event->globalPos());
    }
    CustomView::mousePressEvent(event);
    viewport()->update();
}

void ResourceStatusView::mouseMoveEvent(QMouseEvent *event)
{
    // Over a zoom box the base handler is left out, so the arrow cursor stays, and a repaint shows
    // the hover colour.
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
    // update() only queues the repaint, so the box is drawn after the press point has been cleared
    // below.
    if (m_reducedRect.contains(m_hoverPoint) || m_addRect.contains(m_hoverPoint))
        viewport()->update();
    m_pressPoint = QPoint();
    CustomView::mouseReleaseEvent(event);
}

void ResourceStatusView::wheelEvent(QWheelEvent *event)
{
    // Only Ctrl on its own zooms; any other combination scrolls as usual.
    if (event->modifiers() != Qt::ControlModifier) {
        CustomView::wheelEvent(event);
        return;
    }
    event->accept();
    if (!m_document || !m_resTableView)
        return;
    // The band stays on the row it marked, wherever the rebuild puts it.
    const double y = m_selectStatusRow ? m_selectStatusRow->top : 0;
    // Turning the wheel down goes to a coarser unit, otherwise to a finer one. The row's height is
    // read before this call because the call moves the pointer and can replace the rows.
    zoomOutOrIn(event->angleDelta().y() < 0 ? UnitYear : UnitHour);
    m_selectStatusRow = ownRowAt(y);
    viewport()->update();
}

void ResourceStatusView::enterEvent(QEvent *event)
{
    // paintEvent draws the zoom boxes only while this is set, so entering and leaving both need a
    // repaint.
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
