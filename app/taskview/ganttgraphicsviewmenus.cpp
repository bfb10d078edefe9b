/*
 * Lets the user remove a bar's links from a popup, zoom with two painted buttons and drop data on
 * the chart. Opening the popup refills it from the task's link lists; hovering marks a partner,
 * and a choice looks up both tasks by id, unlinks them and reports an undo step. The zoom buttons
 * are not widgets: drawing them stores their hit areas in members, and a later press is tested
 * against those.
 */
#include "ganttgraphicsview.h"

#include "actionmanager.h"
#include "dependordependonmenu.h"
#include "gtreeview.h"
#include "roweditor.h"
#include "taskaction.h"
#include "undokind.h"
#include "undostep.h"
#include "unitutil.h"
#include "viewdrag.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

// The link menu of a bar, the drops on the chart and the two zoom buttons in its top right
// corner.

namespace {
// Cuts the fraction after scaling, so at scale 1.5 px(43) is 64, not 64.5.
int px(double v)
{
    return int(v * UnitUtil::dpiScale96());
}
} // namespace

// Refills one lasting menu, so its signals are connected once and a choice is handled once. With
// an unknown id the menu ends up empty and m_linkMenuTaskId stays 0.
void GanttGraphicsView::updateMenu(unsigned int taskId)
{
    if (!m_linkMenu) {
        m_linkMenu = new DependOrDependOnMenu(this);
        m_linkMenu->setObjectName(QStringLiteral("linkMenu"));
        connect(m_linkMenu, &QMenu::triggered, this, &GanttGraphicsView::cancelDependOrDependOn);
        connect(m_linkMenu, &QMenu::hovered, this, &GanttGraphicsView::hoveredMenu);
        connect(m_linkMenu, &DependOrDependOnMenu::leave, this, &GanttGraphicsView::leveMenu);
        connect(m_linkMenu, &QMenu::aboutToHide, this, &GanttGraphicsView::hideMenu);
    }
    for (QAction *action : m_linkMenu->actions()) {
        m_linkMenu->removeAction(action);
        delete action;
    }
    m_linkMenu->clear();
    m_linkMenuTaskId = 0;
    VLTaskInfo *task = m_document ? m_document->getTaskInfoByID(taskId) : nullptr;
    if (!task)
        return;
    m_linkMenuTaskId = taskId;
    // Each entry names its partner by id, so a choice still finds it if the lists change.
    auto addEntries = [this](const QList<unsigned int> &ids, bool predecessor) {
        for (unsigned int id : ids) {
            VLTaskInfo *partner = m_document->getTaskInfoByID(id);
            if (!partner)
                continue;
            const QString text = QString::number(m_document->getTagByTaskID(id)) + QStringLiteral(": ")
                                 + partner->name;
            // A name may hold an ampersand: it is shown, not taken as a mnemonic.
            QAction *action = m_linkMenu->addAction(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
            // linkMenuPartner reads this pair back in the same order. The separator carries no
            // data and fails its size test.
            action->setData(QVariantList{predecessor, id});
        }
    };
    addEntries(task->dependOnIds, true);
    m_linkMenu->addSeparator();
    addEntries(task->dependIds, false);
}

// Returns true after the menu has closed, as exec blocks until then and the menu's handlers run
// inside that call. On false, mousePressEvent carries on as for a bar without links.
bool GanttGraphicsView::openLinkMenu(VLTaskInfo *task)
{
    if (!task || (task->dependIds.isEmpty() && task->dependOnIds.isEmpty()))
        return false;
    updateMenu(task->id);
    // The popup takes the mouse release, so the pan begun by this right press is ended here;
    // otherwise the next move would still scroll the chart.
    m_rightPressed = false;
    m_panLast = QPoint();
    m_linkMenu->exec(QCursor::pos());
    return true;
}

// The action is looked up by pointer among the current entries before its data is read, so one
// from an earlier fill gives null. The flag is written only when the entry holds two values, so
// callers initialise it.
VLTaskInfo *GanttGraphicsView::linkMenuPartner(QAction *action, bool *predecessor) const
{
    if (!m_document || !action || !m_linkMenu || !m_linkMenu->actions().contains(action))
        return nullptr;
    const QVariantList data = action->data().toList();
    if (data.size() != 2)
        return nullptr;
    *predecessor = data.at(0).toBool();
    return m_document->getTaskInfoByID(data.at(1).toUInt());
}

void GanttGraphicsView::hoveredMenu(QAction *action)
{
    // The marks go back to the selection, then the hovered partner is highlighted.
    if (m_treeView)
        m_treeView->setClickMutiRowActive();
    bool predecessor = false;
    VLTaskInfo *partner = linkMenuPartner(action, &predecessor);
    if (partner && m_treeView)
        m_treeView->markActive(partner);
    else if (partner)
        partner->isActive = true;
    viewport()->update();
}

void GanttGraphicsView::leveMenu()
{
    if (m_treeView)
        m_treeView->setClickMutiRowActive();
    viewport()->update();
}

// m_menuClosed keeps the next press from starting a selection band, and that press clears it. The
// entries and m_linkMenuTaskId are left in place, since cancelDependOrDependOn needs them.
void GanttGraphicsView::hideMenu()
{
    m_bandStart = QPoint();
    m_bandEnd = QPoint();
    m_menuClosed = true;
    leveMenu();
}

void GanttGraphicsView::cancelDependOrDependOn(QAction *action)
{
    if (!m_treeView || !m_document || !m_document->taskCollection)
        return;
    VLTaskInfo *task = m_document->getTaskInfoByID(m_linkMenuTaskId);
    bool predecessor = false;
    VLTaskInfo *partner = linkMenuPartner(action, &predecessor);
    if (!task || !partner)
        return;
    // Puts the pair in link order: in the menu of task 5, entry {true, 3} gives pre 3 and suc 5,
    // while {false, 8} gives pre 5 and suc 8.
    VLTaskInfo *pre = predecessor ? partner : task;
    VLTaskInfo *suc = predecessor ? task : partner;
    if (!RowEditor(m_document).unlinkTasks(pre, suc))
        return;
    m_linkIndexStale = true;
    m_document->updateAllTaskEarlyLate();
    emit undoStepCommitted();
    emit uiStatusChangeRequested(UiUndo);
    m_treeView->viewport()->update();
    viewport()->update();
}

void GanttGraphicsView::enterEvent(QEvent *event)
{
    m_showZoomButtons = true;
    viewport()->update();
    QAbstractScrollArea::enterEvent(event);
}

void GanttGraphicsView::leaveEvent(QEvent *event)
{
    m_showZoomButtons = false;
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

// Pressed wins over hovered. The release resets m_pressPos to (0, 0), which lies outside both
// zones, so the pressed colour goes with it.
void GanttGraphicsView::drawZoomButton(QPainter &painter, const QRectF &zone, const QRect &border)
{
    QColor fill(Qt::white);
    if (zone.contains(m_pressPos))
        fill = QColor(171, 189, 221);
    else if (zone.contains(m_hoverPos))
        fill = QColor(215, 224, 241);
    painter.fillRect(border, fill);
}

// Since v is added to w and taken off again, positions count from the viewport's right edge. At
// 800 wide and scale 1 the border starts at 756 and the hit zone at 757.
void GanttGraphicsView::drawReducedRect(QPainter &painter)
{
    const int v = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const int w = viewport()->width() + v;
    m_zoomOutRect = QRectF(w - px(43) - v, px(3), px(14), px(14));
    const QRect border(w - px(44) - v, px(2), px(15), px(15));
    drawZoomButton(painter, m_zoomOutRect, border);
    // A step the ladder cannot take shows its sign greyed.
    painter.setPen(canZoomOut() ? QColor(115, 115, 115) : QColor(200, 200, 200));
    painter.drawLine(w - px(40) - v, px(10), w - px(33) - v, px(10));
    painter.setPen(QColor(190, 190, 190));
    painter.drawRect(border);
}

void GanttGraphicsView::drawAddRect(QPainter &painter)
{
    const int v = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const int w = viewport()->width() + v;
    m_zoomInRect = QRectF(w - px(23) - v, px(3), px(14), px(14));
    const QRect border(w - px(24) - v, px(2), px(15), px(15));
    drawZoomButton(painter, m_zoomInRect, border);
    painter.setPen(canZoomIn() ? QColor(115, 115, 115) : QColor(200, 200, 200));
    painter.drawLine(w - px(20) - v, px(10), w - px(12) - v, px(10));
    painter.drawLine(w - px(16) - v, px(6), w - px(16) - v, px(14));
    painter.setPen(QColor(190, 190, 190));
    painter.drawRect(border);
}

// A hit counts as handled even when the button's sign is greyed, so mousePressEvent stops there
// and selects no row underneath.
bool GanttGraphicsView::pressZoomButton(QPointF pos)
{
    if (!m_showZoomButtons || !m_document)
        return false;
    if (m_zoomOutRect.contains(pos)) {
        reduUnitWidthOrIncreaseTiemUnit(-1);
        return true;
    }
    if (m_zoomInRect.contains(pos)) {
        increaseUnitWidthOrReduTimeUnit(1);
        return true;
    }
    return false;
}

void GanttGraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!ViewDrag::accept(event))
        QAbstractScrollArea::dragEnterEvent(event);
}

void GanttGraphicsView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!ViewDrag::accept(event))
        QAbstractScrollArea::dragMoveEvent(event);
}

// With no handler, or one that returns false, the base class decides about the drop.
void GanttGraphicsView::dropEvent(QDropEvent *event)
{
    if (m_dropHandler && m_dropHandler(event->mimeData()))
        event->acceptProposedAction();
    else
        QAbstractScrollArea::dropEvent(event);
}
