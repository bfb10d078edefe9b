// Mouse editing in the chart: a press selects the row in the task table and picks the
// gesture; dragging moves a bar, stretches it by its finish handle, sets its progress or
// draws a link to another bar; the release applies the gesture as one undo step.
#include "ganttgraphicsview.h"

#include "dataformat.h"
#include "gtreeview.h"
#include "roweditor.h"
#include "taskeditor.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace {
constexpr int kDragThreshold = 5;

double scaled(double v)
{
    return v * UnitUtil::dpiScale96();
}
} // namespace

GanttGraphicsView::BarZones GanttGraphicsView::barZones(const VLTaskInfo *task) const
{
    BarZones zones;
    zones.bx = task->beginPoint.x() - m_hScroll;
    zones.px = zones.bx + task->firstWidth;
    zones.ex = zones.bx + task->countWidth;
    zones.top = std::trunc(task->beginPoint.y() - m_vScroll);
    return zones;
}

QRectF GanttGraphicsView::handleRect(double x, double top, bool hovering)
{
    return QRectF(x - scaled(3), top, scaled(hovering ? 4 : 5), scaled(15));
}

bool GanttGraphicsView::inMoveZone(const VLTaskInfo *task, QPoint pos, bool hovering) const
{
    const BarZones z = barZones(task);
    const int x = pos.x();
    const int y = pos.y();
    if (y <= scaled(40) || y < z.top || y > z.top + scaled(15))
        return false;
    if (task->milestone) {
        const double x0 = task->beginPoint.x() + milestoneOffset() - m_hScroll;
        return x0 < x && x < x0 + scaled(15);
    }
    // The body of the bar, less a few pixels around the two handles.
    if (hovering)
        return x > z.bx + 2 && x != z.px && x < z.ex;
    return (x > z.bx + 3 && x <= z.px - 3) || (x >= z.px + 1 && x < z.ex - 2);
}

VLTaskInfo *GanttGraphicsView::pressedTask() const
{
    if (!m_document || m_pressRow < 0)
        return nullptr;
    return m_document->getTaskInfoAt(m_document->rowIndex().posOfRow(m_pressRow));
}

void GanttGraphicsView::mousePressEvent(QMouseEvent *event)
{
    if (!m_treeView) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->pos();
    if (event->button() == Qt::RightButton) {
        m_rightPressed = true;
        m_panLast = pos;
        m_rightPressPos = pos;
    }
    m_treeView->setFocus(Qt::OtherFocusReason);
    if (!m_document || !m_document->taskCollection)
        return;
    m_pressRow = -1;
    m_pressPos = event->localPos();
    if (event->button() == Qt::LeftButton && pressZoomButton(m_pressPos)) {
        viewport()->update();
        return;
    }
    if (pos.y() < scaled(40))
        return;
    m_pressRow = m_document->rowIndex().rowAtY(pos.y() + m_vScroll, false);
    VLTaskInfo *task = pressedTask();
    if (event->button() == Qt::LeftButton && task)
        pickGesture(task, pos);
    if (!m_rightPressed && !m_isMovePending && !m_isProgressDrag && !m_isHandleDrag && !m_menuClosed
        && (m_bandStart.x() == 0 || m_bandStart.y() == 0))
        m_bandStart = QPoint(pos.x(), pos.y() + m_vScroll);
    else
        m_bandStart = QPoint();
    m_menuClosed = false;
    m_bandEnd = m_bandStart;
    selectPressedRow(event);
    if (event->button() == Qt::RightButton && task) {
        // The chart's and the link menu's right click are handled apart from the drags.
        if (m_isProgressDrag)
            m_progressDrag.cancel();
        m_isMovePending = m_isHandleDrag = m_isProgressDrag = false;
        m_dragLast = QPoint();
        m_linkEnd = QPointF();
        m_linkStartX = 0;
        m_gesture = 0;
        // A linked bar opens the list of its links, built from and acting on this bar.
        if (openLinkMenu(taskAtScenePoint(mapFromSize(pos), true))) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
    showFinishTipAtPress(pos);
    event->accept();
}

void GanttGraphicsView::pickGesture(VLTaskInfo *task, QPoint pos)
{
    // A press without the release of the last one starts afresh.
    if (m_isProgressDrag)
        m_progressDrag.cancel();
    m_isMovePending = m_isHandleDrag = m_isProgressDrag = false;
    m_gesture = 0;
    const BarZones z = barZones(task);
    m_pressedBar = {task->beginPoint, task->endPoint, task->countWidth, task->firstWidth};
    if (inMoveZone(task, pos, false)) {
        m_isMovePending = true;
        m_dragLast = pos;
        m_linkStartX = pos.x();
        viewport()->setCursor(Qt::SizeAllCursor);
        return;
    }
    // A diamond has no handles; a summary's dates follow its subtasks.
    const bool handles = !task->milestone && !task->isParent();
    if (handles && handleRect(z.px, z.top, false).contains(pos)) {
        m_isHandleDrag = true;
        if (task->countWidth > scaled(5)) {
            // The step lives from the press: the completion changes while the pointer moves.
            m_progressDrag = ProgressDrag(m_document, task);
            m_isProgressDrag = true;
            m_dragRatio = task->percent;
        } else {
            // Too narrow to tell the handles apart: the finish wins.
            m_isProgressDrag = false;
        }
        viewport()->setCursor(Qt::SizeHorCursor);
    } else if (handles && handleRect(z.ex, z.top, false).contains(pos)) {
        m_isHandleDrag = true;
        m_isProgressDrag = false;
        viewport()->setCursor(Qt::SizeHorCursor);
    } else {
        m_isHandleDrag = false;
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

void GanttGraphicsView::selectPressedRow(QMouseEvent *event)
{
    m_treeView->pressGanttViewSelectTreeView(m_pressRow);
    if (event->modifiers() == Qt::ControlModifier) {
        m_treeView->clickMutiRow(true, event->button() == Qt::LeftButton, m_pressRow);
    } else {
        m_treeView->clickMutiRow(false, false, m_pressRow);
        m_treeView->clearSelMutiData();
    }
    m_treeView->setClickMutiRowActive();
    emit uiStatusChangeRequested(UiSelection);
    emit viewPortUpdateRequested(true);
    m_treeView->viewport()->update();
    viewport()->update();
}

void GanttGraphicsView::showFinishTipAtPress(QPoint pos)
{
    const QPoint shifted = pos - QPoint(int(scaled(3)), 0);
    VLTaskInfo *task = taskAtScenePoint(mapFromSize(shifted), true);
    if (!task) {
        QToolTip::hideText();
        return;
    }
    const BarZones z = barZones(task);
    if (!task->milestone && handleRect(z.ex, z.top, false).contains(shifted))
        showStretchSecondInformation(task);
}

void GanttGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    viewport()->update();
    const QPoint pos = event->pos();
    m_hoverPos = pos;
    if (!m_treeView || !m_document || !m_document->taskCollection) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    if (m_rightPressed) {
        panBy(pos);
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    viewport()->setCursor(Qt::ArrowCursor);
    if (m_bandStart.y() != 0) {
        m_bandEnd = pos;
        m_treeView->viewport()->update();
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    VLTaskInfo *task = pressedTask();
    updateHoverCursor(pos, task);
    if (!task)
        return;
    if (m_isMovePending) {
        dragBar(task, pos);
    } else if (m_isHandleDrag && !task->isParent()) {
        dragHandle(task, pos);
    } else {
        m_isHandleDrag = false;
        viewport()->setCursor(Qt::ArrowCursor);
        QAbstractScrollArea::mouseMoveEvent(event);
    }
    viewport()->update();
}

void GanttGraphicsView::panBy(QPoint pos)
{
    if (m_panLast.x() <= 0)
        m_panLast.setX(pos.x());
    if (m_panLast.y() <= 0)
        m_panLast.setY(pos.y());
    if (m_panLast.x() > 0) {
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() + pos.x() - m_panLast.x());
        m_panLast.setX(pos.x());
    }
    if (m_panLast.y() > 0) {
        const int dy = pos.y() - m_panLast.y();
        verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
        m_treeView->verticalScrollBar()->setValue(m_treeView->verticalScrollBar()->value() + dy);
        m_panLast.setY(pos.y());
    }
}

void GanttGraphicsView::updateHoverCursor(QPoint pos, VLTaskInfo *pressed)
{
    // During a gesture its own cursor; otherwise only the bar under the pointer can decide.
    if (m_gesture == 2) {
        viewport()->setCursor(Qt::DragLinkCursor);
        return;
    }
    if (pressed && m_isMovePending) {
        viewport()->setCursor(Qt::SizeAllCursor);
        return;
    }
    if (pressed && m_isHandleDrag && !pressed->isParent()) {
        viewport()->setCursor(Qt::SizeHorCursor);
        return;
    }
    // Hover zones keep 4 px clear of the scroll bars.
    if (pos.y() >= viewport()->height() - scaled(4) || pos.x() >= viewport()->width() - scaled(4))
        return;
    VLTaskInfo *task = taskAtScenePoint(mapFromSize(pos), false);
    if (!task || task->hideId != 0)
        return;
    const BarZones z = barZones(task);
    if (!task->milestone && !task->isParent()
        && (handleRect(z.px, z.top, true).contains(pos) || handleRect(z.ex, z.top, true).contains(pos))) {
        viewport()->setCursor(Qt::SizeHorCursor);
        return;
    }
    if (inMoveZone(task, pos, true))
        viewport()->setCursor(Qt::SizeAllCursor);
}

void GanttGraphicsView::dragHandle(VLTaskInfo *task, QPoint pos)
{
    const double b = task->beginPoint.x() - m_hScroll;
    const double x = pos.x();
    if (m_isProgressDrag) {
        dragProgress(task, x, b);
        return;
    }
    if (x < b) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    // A bar shrunk to nothing has no share left to measure: keep the last one.
    if (task->countWidth > 0)
        m_dragRatio = task->firstWidth / task->countWidth;
    task->countWidth = x - b;
    task->firstWidth = (x - b) * m_dragRatio;
    showStretchSecondInformation(task);
}

void GanttGraphicsView::dragProgress(VLTaskInfo *task, double x, double b)
{
    if (x < b || x > b + task->countWidth) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const unsigned int unit = task->durationUnits;
    const double total = m_document->getDurationValue(task->start, task->finish, unit, false);
    // No working time to take a share of: the completion stays as it is.
    if (!(total > 0))
        return;
    double sceneX = x - b + task->beginPoint.x();
    if (std::trunc(task->endPoint.x()) == sceneX)
        sceneX = task->endPoint.x();
    const unsigned int t = m_document->taskCollection->secsFromPosition(sceneX);
    const unsigned int secs = t > task->start ? VLTaskInfo::getDurationSecs(m_document, task->start, t, unit) : 0;
    const double done = VLTaskInfo::getDurationValue(m_document, secs, int(unit));
    const double completion = DataFormat::formatNumber(done / total, 0, 10, 1).toDouble();
    task->setPercent(qBound(0.0, completion, 1.0));
    task->firstWidth = x - b;
    showStretchFirstInformation(task);
}

void GanttGraphicsView::dragBar(VLTaskInfo *task, QPoint pos)
{
    const int dx = pos.x() - m_dragLast.x();
    const int dy = pos.y() - m_dragLast.y();
    if (m_gesture == 0) {
        // Mostly sideways moves the bar, mostly up or down draws a link; a diagonal waits.
        if (qAbs(dx) >= kDragThreshold && qAbs(dy) < kDragThreshold) {
            m_gesture = 1;
        } else if (qAbs(dx) < kDragThreshold && qAbs(dy) >= kDragThreshold) {
            m_gesture = 2;
            m_linkSourcePos = m_document->rowIndex().posOfRow(m_pressRow);
        } else {
            return;
        }
    }
    if (m_gesture == 1) {
        task->move(dx);
        m_dragLast = pos;
        viewport()->setCursor(Qt::SizeAllCursor);
    } else {
        m_linkEnd = pos;
        viewport()->setCursor(Qt::DragLinkCursor);
    }
}

void GanttGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_document || !m_document->taskCollection) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->pos();
    if (!m_panLast.isNull())
        viewport()->setCursor(Qt::ArrowCursor);
    m_panLast = QPoint();
    m_rightPressPos = QPoint();
    m_rightPressed = false;
    if (m_bandStart.x() != 0 || m_bandStart.y() != 0) {
        if (m_treeView)
            m_treeView->selectMutiRow(m_bandStart, pos);
        m_bandStart = QPoint();
        m_bandEnd = QPoint();
        m_linkEnd = QPointF();
    }
    m_pressPos = QPointF();
    if (m_zoomOutRect.contains(m_hoverPos) || m_zoomInRect.contains(m_hoverPos))
        viewport()->update();
    VLTaskInfo *task = pressedTask();
    if (!task) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        event->accept();
        return;
    }
    if (m_isHandleDrag && m_isProgressDrag)
        releaseProgress();
    bool changed = false;
    if (m_gesture == 2)
        changed = releaseLink(task, pos);
    else if (m_isHandleDrag && !m_isProgressDrag && !task->isParent())
        changed = releaseFinish(task);
    else if (m_isMovePending && m_gesture == 1)
        changed = releaseMove(task);
    finishEdit(changed);
    QAbstractScrollArea::mouseReleaseEvent(event);
    event->accept();
}

void GanttGraphicsView::restorePressedBar(VLTaskInfo *task)
{
    task->beginPoint = m_pressedBar.beginPoint;
    task->endPoint = m_pressedBar.endPoint;
    task->countWidth = m_pressedBar.countWidth;
    task->firstWidth = m_pressedBar.firstWidth;
}

bool GanttGraphicsView::releaseProgress()
{
    if (!m_progressDrag.release())
        return false;
    emit undoStepCommitted();
    return true;
}

bool GanttGraphicsView::releaseLink(VLTaskInfo *task, QPoint pos)
{
    VLTaskInfo *successor = taskAtScenePoint(mapFromSize(pos), true);
    // A link the timeline refuses (same task, a loop, one branch) records nothing at all.
    const bool linked = RowEditor(m_document).linkTasks(task, successor);
    if (linked)
        emit undoStepCommitted();
    refreshAfterRelease();
    return linked;
}

bool GanttGraphicsView::releaseFinish(VLTaskInfo *task)
{
    const double dragged = task->beginPoint.x() + task->countWidth;
    // The step takes the bar as it was before the drag.
    restorePressedBar(task);
    return finishBarDrag(TaskEditor(m_document).stretchBarTo(task, dragged));
}

bool GanttGraphicsView::releaseMove(VLTaskInfo *task)
{
    VLTaskCollection *timeline = m_document->taskCollection;
    double dragged = task->beginPoint.x();
    // A diamond is drawn in the cell that holds its finish, whose begin is not its time: a
    // short drag would snap it to the cell's begin. It moves by the distance dragged.
    if (task->milestone)
        dragged = timeline->positionFromSecs(task->start) + dragged - m_pressedBar.beginPoint.x();
    restorePressedBar(task);
    return finishBarDrag(TaskEditor(m_document).moveBarTo(task, dragged));
}

bool GanttGraphicsView::finishBarDrag(bool changed)
{
    if (changed)
        emit undoStepCommitted();
    refreshAfterRelease();
    return changed;
}

void GanttGraphicsView::refreshAfterRelease()
{
    m_document->taskCollection->updateRageAndTaskPoint();
    updateInterfaceUinit();
    updateSceneRect();
    viewport()->update();
}

void GanttGraphicsView::finishEdit(bool changed)
{
    // Late dates, slack and the critical flag follow a change of the schedule only.
    if (changed)
        m_document->updateAllTaskEarlyLate();
    emit dockingPagesUpdateRequested();
    updateTooSmallTotalWidth(m_document->taskCollection);
    resetGesture();
    if (m_treeView)
        m_treeView->viewport()->update();
    viewport()->update();
    emit viewPortUpdateRequested(changed);
}

void GanttGraphicsView::resetGesture()
{
    m_dragLast = QPoint();
    m_linkStartX = 0;
    m_linkSourcePos = -1;
    m_linkEnd = QPointF();
    m_gesture = 0;
    m_pressRow = -1;
    m_isMovePending = false;
    m_isHandleDrag = false;
    m_isProgressDrag = false;
    m_dragRatio = 0;
}

void GanttGraphicsView::scrollTowardLinkEnd()
{
    if (m_gesture != 2 || m_printMode)
        return;
    // One pixel per repaint; the scroll repaints, so the chart keeps going while the pointer
    // stays at the edge.
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const double x = m_linkEnd.x();
    const double y = m_linkEnd.y();
    if (x >= viewport()->width() && h->value() < h->maximum())
        h->setValue(m_hScroll + 1);
    else if (x <= 0 && h->value() != 0)
        h->setValue(m_hScroll - 1);
    else if (y >= viewport()->height() && v->value() < v->maximum())
        v->setValue(m_vScroll + 1);
    else if (y <= 0 && v->value() != 0)
        v->setValue(m_vScroll - 1);
}
