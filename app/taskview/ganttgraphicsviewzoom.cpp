/*
 * Changes the chart's time scale, scrolls it to today and opens the chart menu. A Ctrl+wheel turn
 * goes to one of two step methods, which change the document's unit width or its pair of units,
 * copy the width to the timeline and let it recompute its range and task points. Both then end in
 * finishZoomStep, which refreshes the view and emits zoomChanged. The width is held by both
 * document and timeline, and the two must be set together.
 */
#include "ganttgraphicsview.h"

#include "vldocument.h"
#include "vltaskcollection.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

// The zoom ladder: the unit width steps 100, 60, 20 within a pair of time units, then the
// units step. The scale belongs to the document, so each document keeps its own.

namespace {
// The minor units at the two ends of the ladder, as getMinorUnit() numbers them: a lower number is
// a coarser unit.
constexpr int kYear = 0;
constexpr int kMinute = 6;
} // namespace

// False only without a document or on the last rung, width 20 with the coarsest minor unit.
bool GanttGraphicsView::canZoomOut() const
{
    return m_document && !(m_document->unitWidth == 20 && m_document->getMinorUnit() == kYear);
}

bool GanttGraphicsView::canZoomIn() const
{
    return m_document && !(m_document->unitWidth == 100 && m_document->getMinorUnit() == kMinute);
}

// step is negative here: -1 takes the width from 100 to 60 and then 20. The call after that moves
// to the next coarser minor unit and starts again at 100.
void GanttGraphicsView::reduUnitWidthOrIncreaseTiemUnit(int step)
{
    VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    if (!timeline)
        return;
    const int old = m_document->getMinorUnit();
    const int width = m_document->unitWidth;
    if (width > 20) {
        m_document->unitWidth = timeline->unitWidth = width + 40 * step;
        timeline->updateRageAndTaskPoint();
        updateTooSmallTotalWidth(timeline);
    } else if (width == 20 && old != kYear) {
        const int minor = old - 1;
        // The major unit stays one unit coarser than the new minor unit.
        if (old - 2 >= 0 && old - 2 < int(m_document->majorUnit))
            m_document->majorUnit = unsigned(old - 2);
        // minorUnit is stored relative to the major unit. From an old minor unit of 4 the new one
        // is 3, the major becomes 2 and 3 - 2 - 1 = 0 is stored. With major 0 the unit itself is
        // stored: old 2 gives 1.
        const int major = int(m_document->majorUnit);
        m_document->minorUnit = unsigned(major != 0 ? minor - major - 1 : minor);
        m_document->unitWidth = timeline->unitWidth = 100;
        timeline->updateRageAndTaskPoint();
    } else {
        return;
    }
    finishZoomStep(unsigned(old));
}

// The mirror of the method above: a step of 1 takes the width from 20 to 60 and 100, then the
// units step and the width falls back to 20. At 100 with the finest minor unit nothing changes.
void GanttGraphicsView::increaseUnitWidthOrReduTimeUnit(int step)
{
    VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    if (!timeline)
        return;
    const int old = m_document->getMinorUnit();
    const int width = m_document->unitWidth;
    if (width >= 100) {
        if (width != 100 || old > kMinute - 1)
            return;
        // The old minor unit becomes the major one and the minor moves one finer: old 3 gives
        // major 3 and a stored 0, standing for unit 4. Old 0 gives major 0 and a stored 1.
        m_document->majorUnit = unsigned(old);
        m_document->minorUnit = unsigned(old != 0 ? 0 : old + 1);
        m_document->unitWidth = 20;
    } else {
        m_document->unitWidth = width + 40 * step;
    }
    timeline->unitWidth = m_document->unitWidth;
    timeline->updateRageAndTaskPoint();
    updateTooSmallTotalWidth(timeline);
    finishZoomStep(unsigned(old));
}

// oldMinorUnit is the unit from before the step, so callers must read it before they write the new
// units.
void GanttGraphicsView::finishZoomStep(unsigned int oldMinorUnit)
{
    updateInterfaceUinit();
    updateSceneRect();
    m_document->updateSlackAndUnit(oldMinorUnit);
    viewport()->update();
    emit zoomChanged();
}

void GanttGraphicsView::wheelEvent(QWheelEvent *event)
{
    // Ctrl must be the only modifier; Ctrl+Shift scrolls like a plain wheel turn.
    if (event->modifiers() == Qt::ControlModifier) {
        if (m_document) {
            if (event->angleDelta().y() < 0)
                reduUnitWidthOrIncreaseTiemUnit(-1);
            else
                increaseUnitWidthOrReduTimeUnit(1);
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

QMenu *GanttGraphicsView::chartMenu()
{
    auto *menu = findChild<QMenu *>(QStringLiteral("chartMenu"), Qt::FindDirectChildrenOnly);
    if (!menu) {
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("chartMenu"));
    }
    // The menu is made once and refilled on every opening. clear() deletes the actions the menu
    // owns, with their connections; those from m_menuCommands belong elsewhere and stay alive.
    menu->clear();
    QAction *todayLine = menu->addAction(tr("Show Today Line"));
    todayLine->setCheckable(true);
    // Set before toggled is connected, so that filling the menu does not itself switch the line or
    // scroll the chart.
    todayLine->setChecked(m_showTodayLine);
    connect(todayLine, &QAction::toggled, this, [this](bool on) {
        showToDayLine(on);
        if (on)
            goToToday();
    });
    connect(menu->addAction(tr("Roll To Today")), &QAction::triggered, this, &GanttGraphicsView::goToToday);
    // Runs before m_menuCommands is added, so what it changes in the commands already shows in
    // this opening.
    if (m_beforeMenu)
        m_beforeMenu();
    menu->addActions(m_menuCommands);
    return menu;
}

void GanttGraphicsView::goToToday()
{
    VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    if (!timeline)
        return;
    unsigned int t = m_document->todayMidnightSecs();
    // Today is held within the timeline's range: a day past rangeEnd scrolls to the end. Taking
    // off one unit width below leaves a unit visible before it.
    t = t <= timeline->rangeStart ? timeline->rangeStart : qMin(t, timeline->rangeEnd);
    horizontalScrollBar()->setValue(int(timeline->positionFromSecs(t) - timeline->unitWidth));
}

void GanttGraphicsView::contextMenuEvent(QContextMenuEvent *event)
{
    // A bar's own menu belongs to the press on it; elsewhere in the body the chart menu opens.
    if (!m_document || event->pos().y() < 40 || taskAtScenePoint(mapFromSize(event->pos()), true)) {
        QAbstractScrollArea::contextMenuEvent(event);
        return;
    }
    chartMenu()->exec(event->globalPos());
    // exec() blocks until the menu closes, so the flag is set only after that.
    m_menuClosed = true;
}
