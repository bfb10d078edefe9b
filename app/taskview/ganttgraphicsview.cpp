/*
 * Paints a scrollable Gantt chart straight from the document's model, without keeping graphics
 * items. A full refresh recalculates the document, copies its units and size into the view and
 * sets the scroll ranges; the scroll bars then feed the offsets used by painting and hit testing.
 * Each paint works out the visible rows and ticks first and then draws the layers from back to
 * front. The link index is kept between paints: undo and redo steps patch it through
 * followStepLinks, and linkIndex() rebuilds it on demand once it is marked stale.
 */
#include "ganttgraphicsview.h"

#include "actionmanager.h"
#include "gtreeview.h"
#include "officestyle.h"
#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlopeaction.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <climits>
#include <cmath>

// Static, so all views share it: while it is true, the next full refresh scrolls to the top and
// clears it, and later refreshes keep the vertical position.
bool GanttGraphicsView::m_isSetVerBarZero = true;

namespace {
// The y below the last row; the header's lower edge without rows.
double bodyBottom(const VLRowIndex &rows)
{
    return rows.rowBottom(rows.rowCount() - 1);
}

// The first row whose lower edge lies below y, by binary search; rowCount() when none does.
int firstRowEndingAfter(const VLRowIndex &rows, double y)
{
    // Rows before lo end at or above y, and rows from hi on end below it, which relies on lower
    // edges that grow with the row number. With edges 40, 60 and 80 and y = 60, the search returns
    // row 2, since an edge exactly at y does not count.
    int lo = 0;
    int hi = rows.rowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (rows.rowBottom(mid) > y)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
} // namespace

GanttGraphicsView::GanttGraphicsView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GanttGraphicsView::vGtViewScrollBarChange);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GanttGraphicsView::hGtViewScrollBarChange);
}

GanttGraphicsView::~GanttGraphicsView() = default;

void GanttGraphicsView::setDocument(VLDocument *document)
{
    // A gesture does not survive a switch of documents, nor the step a progress drag opened.
    if (m_isProgressDrag)
        m_progressDrag.cancel();
    resetGesture();
    m_bandStart = m_bandEnd = QPoint();
    m_rightPressed = false;
    m_panLast = m_rightPressPos = QPoint();
    // Switched only after the cancel above, which therefore still runs with the old document in
    // place.
    m_document = document;
    // Both old connections go before new ones are made, so steps in the previous document no
    // longer reach this view.
    disconnect(m_stepConnection);
    disconnect(m_unitsConnection);
    if (document) {
        // The timescale's units as the options set them; the unit width stays the chart's.
        m_unitsConnection = connect(document->actionManager.notifier(), &StepNotifier::timeUnitsSet, this, [this] {
            m_majorUnit = m_document->majorUnit;
            m_minorUnit = unsigned(m_document->getMinorUnit());
        });
        m_stepConnection = connect(document->actionManager.notifier(), &StepNotifier::stepApplied, this,
                                   [this](UndoKind kind, const QList<unsigned int> &ids, StepNotifier::Direction how) {
                                       // The links are brought up to date before a date change is
                                       // followed. Undo and redo also update the links, but only a
                                       // freshly committed start or finish change goes on to
                                       // followDateChange.
                                       followStepLinks(kind, ids, how);
                                       if (how == StepNotifier::Committed
                                           && (kind == UndoChangeStart || kind == UndoChangeFinish))
                                           followDateChange();
                                   });
    }
    m_linkIndex.clear();
    // Only marked here; the index is built when linkIndex() is next asked for it.
    m_linkIndexStale = true;
    m_rangeStart = m_rangeEnd = document ? document->currentSecs() : 0;
    if (document) {
        updateGtGraphicsView();
        return;
    }
    // updateGtGraphicsView() returns early without a document, so the default units and the empty
    // scene are set here instead.
    updateInterfaceUinit();
    updateSceneRect();
    viewport()->update();
}

void GanttGraphicsView::setTreeView(GtTreeView *treeView)
{
    m_treeView = treeView;
}

GtTreeView *GanttGraphicsView::treeView() const
{
    return m_treeView;
}

void GanttGraphicsView::updateInterfaceUinit()
{
    if (m_document) {
        m_majorUnit = m_document->majorUnit;
        m_minorUnit = unsigned(m_document->getMinorUnit());
        m_unitWidth = m_document->unitWidth;
    } else {
        m_majorUnit = UnitWeek;
        m_minorUnit = UnitDay;
        m_unitWidth = 100;
    }
}

void GanttGraphicsView::updateSceneRect()
{
    if (!m_document || !m_document->taskCollection) {
        m_totalWidth = 0;
        m_sceneHeight = 0;
        updateScrollRanges();
        return;
    }
    // The document's edits keep its row index current (or drop it): the height is read from it.
    m_totalWidth = m_document->taskCollection->totalWidth;
    // An empty list gets height 0 rather than the header's edge, so there is nothing to scroll
    // vertically.
    m_sceneHeight = m_document->taskInfoList.isEmpty() ? 0 : int(bodyBottom(m_document->rowIndex()));
    updateScrollRanges();
}

void GanttGraphicsView::updateScrollRanges()
{
    const QSize view = viewport()->size();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // The range is what does not fit: 3000 wide in a view of 800 gives 0 to 2200, and content
    // narrower than the view gives 0. The unsigned width is capped before the cast so that it
    // cannot turn negative.
    h->setRange(0, qMax(0, int(qMin<unsigned int>(m_totalWidth, INT_MAX)) - view.width()));
    h->setPageStep(view.width());
    h->setSingleStep(qMax(1, view.width() / 20));
    v->setRange(0, qMax(0, m_sceneHeight - view.height()));
    v->setPageStep(view.height());
    v->setSingleStep(qMax(1, view.height() / 20));
    // Read back last, because setRange() may have clamped the values.
    m_hScroll = h->value();
    m_vScroll = v->value();
}

void GanttGraphicsView::updateTooSmallTotalWidth(VLTaskCollection *timeline)
{
    if (!timeline)
        return;
    // With a scale of 1 and a viewport of 800, the limit is 830: a timeline of 830 or less is
    // handed on for adjustment, while one of 831 is left alone.
    const unsigned int needed = unsigned(std::trunc(viewport()->width() + 30 * UnitUtil::dpiScale96()));
    if (needed >= timeline->totalWidth) {
        timeline->updateTooSmallTotalWidth(viewport()->width(), int(m_minorUnit));
        // The timeline's width may have changed, and m_totalWidth and the scroll range are only
        // copies of it.
        updateSceneRect();
        viewport()->update();
    }
}

void GanttGraphicsView::updateGtGraphicsView()
{
    if (!m_document || !m_document->taskCollection)
        return;
    VLTaskCollection *timeline = m_document->taskCollection;
    // Every full refresh returns to the left end, unlike the vertical bar, which is reset only
    // while the shared flag is set.
    horizontalScrollBar()->setValue(0);
    timeline->updateTaskCollection();
    m_document->updateCostCompletCostWork();
    m_document->updateResourcesName();
    m_document->updateAllTaskEarlyLate();
    m_document->updateAutoPercent();
    // The units have to be read before the width check below, which passes m_minorUnit to the
    // timeline.
    updateInterfaceUinit();
    updateTooSmallTotalWidth(timeline);
    // Needed even after the width check, which updates the scene only when the timeline was too
    // narrow.
    updateSceneRect();
    if (m_isSetVerBarZero) {
        verticalScrollBar()->setValue(0);
        m_isSetVerBarZero = false;
    }
    viewport()->update();
    emit refreshed();
}

void GanttGraphicsView::setPrintMode(bool on, double deviceFactor)
{
    m_printMode = on;
    // A factor of zero or less falls back to 1, so the font size is never divided by it.
    m_deviceFactor = deviceFactor > 0 ? deviceFactor : 1.0;
}

QPointF GanttGraphicsView::mapFromSize(const QPoint &p) const
{
    // Viewport to scene coordinates; viewX() goes the other way for x.
    return QPointF(p.x() + m_hScroll, p.y() + m_vScroll);
}

double GanttGraphicsView::milestoneOffset() const
{
    // Centres the 15-wide milestone mark in one timescale unit: (100 - 15) / 2 = 42.5, (60 - 15) /
    // 2 = 22.5 and (20 - 15) / 2 = 2.5. Any other unit width gives no inset.
    const double s = UnitUtil::dpiScale96();
    switch (m_unitWidth) {
    case 100: return 42.5 * s;
    case 60: return 22.5 * s;
    case 20: return 2.5 * s;
    default: return 0;
    }
}

VLTaskInfo *GanttGraphicsView::taskAtScenePoint(const QPointF &scenePoint, bool onBar) const
{
    if (!m_document)
        return nullptr;
    const VLRowIndex &rows = m_document->rowIndex();
    // The y picks a row, the row a list position and the position a task. Without onBar, any x in
    // the row will do.
    VLTaskInfo *task = m_document->getTaskInfoAt(rows.posOfRow(rows.rowAtY(scenePoint.y(), false)));
    if (!task || !onBar)
        return task;
    const double s = UnitUtil::dpiScale96();
    const double x = scenePoint.x();
    if (task->milestone) {
        // With a begin of 100, a unit width of 100 and a scale of 1, the mark is hit from 142.5 to
        // 157.5.
        const double left = task->beginPoint.x() + milestoneOffset();
        return x >= left && x <= left + 15 * s ? task : nullptr;
    }
    // Bars get a margin of 2 on each side, which makes thin ones easier to hit: a bar from 100 to
    // 180 is hit from 98 to 182 at scale 1.
    return x >= task->beginPoint.x() - 2 * s && x <= task->endPoint.x() + 2 * s ? task : nullptr;
}

int GanttGraphicsView::getTextWidth(const QString &text) const
{
    return text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text);
}

QString GanttGraphicsView::getElidedText(const QString &text, int width) const
{
    if (getTextWidth(text) <= width)
        return text;
    return fontMetrics().elidedText(text, Qt::ElideRight, width);
}

QColor GanttGraphicsView::headerBackgroundColor(bool dark)
{
    return dark ? QColor(72, 70, 70) : QColor(241, 241, 241);
}

QColor GanttGraphicsView::headerLineColor(bool dark)
{
    return dark ? QColor(190, 190, 190) : QColor(255, 255, 255);
}

QColor GanttGraphicsView::labelColor(bool dark)
{
    return dark ? QColor(228, 228, 228) : QColor(30, 30, 30);
}

QColor GanttGraphicsView::gridLineColor(bool dark)
{
    return dark ? QColor(190, 190, 190) : QColor(25, 50, 76);
}

QColor GanttGraphicsView::arrowHeadColor(bool dark)
{
    return dark ? QColor(0, 255, 0) : QColor(30, 30, 30);
}

void GanttGraphicsView::vGtViewScrollBarChange(int value)
{
    m_vScroll = value;
    viewport()->update();
}

void GanttGraphicsView::hGtViewScrollBarChange(int hScrollBarValue)
{
    // The first horizontal scroll brings up the zoom buttons, which paintEvent draws from then on
    // while the flag stays set.
    m_showZoomButtons = true;
    // The rubber line of a link starts on the bar: it moves with the content.
    if (m_gesture == 2)
        m_linkStartX -= hScrollBarValue - m_hScroll;
    // Stored after the shift above, which needs the old offset: scrolling from 100 to 130 moves
    // the line's start 30 to the left.
    m_hScroll = hScrollBarValue;
    viewport()->update();
}

void GanttGraphicsView::showToDayLine(bool show)
{
    m_showTodayLine = show;
    viewport()->update();
}

void GanttGraphicsView::scrollContentsBy(int, int)
{
    // Everything is painted from the model at the new offsets; nothing to move.
    viewport()->update();
}

void GanttGraphicsView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_document && m_document->taskCollection)
        updateTooSmallTotalWidth(m_document->taskCollection);
    // Runs even when the timeline was wide enough, since the ranges and page steps depend on the
    // viewport's new size.
    updateScrollRanges();
}

void GanttGraphicsView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const bool dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    painter.fillRect(viewport()->rect(), dark ? QColor(48, 48, 48) : QColor(Qt::white));
    if (!m_document)
        return;
    drawTaskView(painter);
    // The buttons and the today line belong to the screen, so print mode leaves both out.
    if (m_showZoomButtons && !m_printMode) {
        drawReducedRect(painter);
        drawAddRect(painter);
    }
    if (!m_printMode)
        drawTodayLine(painter, paintArea());
    scrollTowardLinkEnd();
}

void GanttGraphicsView::drawTaskView(QPainter &painter)
{
    if (!m_document)
        return;
    painter.save();
    // A factor of 16.6 counts as 16 and gives 7 / 16 = 0.4375 pt. The lower bound of 1 keeps a
    // factor below 1 from becoming a division by zero.
    QFont font;
    // On a printer the size is divided by the device's whole dots-per-point, as the table does;
    // a whole-point size would round a 1200 dpi job's 7 pt up to 1 pt, twice the table's text.
    if (m_printMode)
        font.setPointSizeF(7.0 / qMax(1, int(m_deviceFactor)));
    else
        font.setPointSize(7);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const VLTaskCollection *timeline = m_document->taskCollection;
    if (timeline) {
        // Copied at each paint, so the range follows a timeline that has been recalculated since
        // the last one.
        m_rangeStart = timeline->rangeStart;
        m_rangeEnd = timeline->rangeEnd;
        // The area comes first, because the visible ticks are worked out from its scroll offset
        // and width.
        const PaintArea area = paintArea();
        const TickRange ticks = visibleTicks(area);
        drawGrid(painter, area, ticks);
        drawSelectedBands(painter, area);
        if (m_treeView && !m_printMode)
            m_treeView->drawMoveSelecMutilRow(m_bandStart, m_bandEnd, painter);
        drawRows(painter, area);
        if (m_gesture == 2)
            drawLinkOverlay(painter, area);
        drawDepenLine(painter);
        // After the body, so that rows scrolled under the header are hidden.
        drawHeader(painter, area);
    }
    painter.restore();
}

namespace {
bool movesRows(UndoKind kind)
{
    return kind == UndoMoveUp || kind == UndoMoveDown;
}
} // namespace

// The links follow a step from the tasks whose values it changed. The announcement names
// every bar that moved too; the record tells them apart. An undo run is read from every step
// on the redo list, which holds the ones just undone. Row moves change the list order: one
// step of them is followed from the bars it moved, a run of them is built again.
void GanttGraphicsView::followStepLinks(UndoKind kind, const QList<unsigned int> &taskIds,
                                        StepNotifier::Direction how)
{
    // A stale index is going to be rebuilt from scratch, so patching it would be wasted work.
    if (m_linkIndexStale || !m_document)
        return;
    const ActionManager &steps = m_document->actionManager;
    QList<const VLOpeAction *> records;
    if (how == StepNotifier::Undone) {
        for (const VLOpeAction *record : steps.m_redoActions)
            records.append(record);
    } else if (!steps.m_undoActions.isEmpty()) {
        // For a commit or a redo, the step just applied is the last one on the undo list.
        records.append(steps.m_undoActions.last());
    }
    bool known = kind != UndoUnknown && !taskIds.isEmpty() && !records.isEmpty();
    bool moved = false;
    QList<unsigned int> changed;
    for (const VLOpeAction *record : qAsConst(records)) {
        QList<unsigned int> ids;
        // Once false, known stays false, so a single step that cannot name its changed tasks rules
        // out a patch. The loop still runs on to learn whether any step moved rows.
        known = known && record->m_kind != UndoUnknown && record->changedTaskIds(&ids);
        moved = moved || movesRows(record->m_kind);
        changed += ids;
    }
    // The short circuit keeps the index untouched when the step is not fully known. Three row
    // moves undone in one run give three records, so no patch is tried and the index goes stale.
    if (moved)
        known = known && records.size() == 1 && m_linkIndex.updateAfterMoves(m_document, taskIds, changed);
    else
        known = known && m_linkIndex.update(m_document, changed);
    // Also reached when the index itself reports that it could not take the update.
    if (!known)
        m_linkIndexStale = true;
}

const GanttLinkIndex &GanttGraphicsView::linkIndex() const
{
    // The second test catches an index built for another document even when nobody marked it
    // stale.
    if (m_linkIndexStale || !m_linkIndex.isBuiltFor(m_document)) {
        m_linkIndex.rebuild(m_document);
        m_linkIndexStale = false;
    }
    return m_linkIndex;
}

GanttGraphicsView::PaintArea GanttGraphicsView::paintArea() const
{
    PaintArea area;
    area.dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    // A print covers the whole chart from its origin, wherever the screen is scrolled to.
    area.hScroll = m_printMode ? 0 : m_hScroll;
    area.vScroll = m_printMode ? 0 : m_vScroll;
    area.viewWidth = viewport()->width();
    area.viewHeight = viewport()->height();
    if (!m_document)
        return area;
    const VLRowIndex &rows = m_document->rowIndex();
    // Held in viewport coordinates, unlike the row edges it comes from.
    area.bodyBottom = int(bodyBottom(rows)) - area.vScroll;
    if (m_printMode) {
        area.firstRow = 0;
        area.endRow = rows.rowCount();
        return area;
    }
    // A row is culled only when it lies wholly above or below the view.
    area.firstRow = firstRowEndingAfter(rows, area.vScroll);
    // The end is exclusive, and the search finds the row that crosses the lower edge, so that row
    // is added below. With rows of 20 starting at 40 and no scroll, a height of 90 finds row 2 (80
    // to 100) and ends at 3; a height of 80 also finds row 2 but ends at 2.
    area.endRow = firstRowEndingAfter(rows, area.vScroll + area.viewHeight);
    // When all rows end within the view, endRow equals rowCount(), and the first test prevents
    // asking for the top of a row that does not exist.
    if (area.endRow < rows.rowCount() && rows.rowTop(area.endRow) < area.vScroll + area.viewHeight)
        ++area.endRow;
    return area;
}

double GanttGraphicsView::viewX(double sceneX, const PaintArea &area) const
{
    return sceneX - area.hScroll;
}

int GanttGraphicsView::hoursPerDay() const
{
    const int first = VLTaskInfo::startOrFinishHour(m_document, true);
    const int last = VLTaskInfo::startOrFinishHour(m_document, false);
    // Hours of 8 and 17 give 9; a finish before the start gives 0, which leaves the hour and
    // minute scales without ticks.
    return qMax(0, last - first);
}

int GanttGraphicsView::tickCount() const
{
    const VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    if (!timeline)
        return 0;
    switch (m_minorUnit) {
    case UnitYear: return timeline->yearDateCount();
    case UnitQuarter: return timeline->quarterDateCount();
    case UnitMonth: return timeline->monthDateCount();
    case UnitWeek: return timeline->weekDateCount();
    case UnitDay: return timeline->dayDateCount();
    // Hours and minutes count only the working window: 9 hours over 10 days make 90 hour ticks or
    // 5400 minute ticks.
    case UnitHour: return hoursPerDay() * timeline->dayDateCount();
    case UnitMinute: return 60 * hoursPerDay() * timeline->dayDateCount();
    default: return 0;
    }
}

double GanttGraphicsView::headerX(const QDateTime &shown) const
{
    const double width = m_unitWidth * UnitUtil::dpiScale96();
    if (width <= 0 || !shown.isValid())
        return -1;
    // The last tick at or before the moment, by binary search over the ticks the scene holds.
    int lo = 0;
    // An exclusive upper bound: a scene of 1000 with a width of 100 starts at 11. In the loop,
    // tick lo is at or before the moment, and tick hi, once tested, is after it or invalid.
    int hi = int(m_totalWidth / width) + 1;
    if (!tickDateTime(0).isValid() || tickDateTime(0) > shown)
        return -1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        const QDateTime tick = tickDateTime(mid);
        if (tick.isValid() && tick <= shown)
            lo = mid;
        else
            hi = mid;
    }
    const QDateTime from = tickDateTime(lo);
    const QDateTime to = tickDateTime(lo + 1);
    double part = 0;
    // Without a later tick the moment stays on tick lo, and the test also prevents a division by
    // zero.
    if (to.isValid() && to > from)
        part = double(from.secsTo(shown)) / double(from.secsTo(to));
    // With daily ticks of width 100, noon on tick 3 gives (3 + 0.5) * 100 = 350, and a scroll of
    // 200 makes it 150. The result is relative to the viewport, so it is negative for a moment
    // scrolled off to the left.
    return (lo + qBound(0.0, part, 1.0)) * width - horizontalScrollBar()->value();
}

QDateTime GanttGraphicsView::tickDateTime(int k) const
{
    const VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    if (!timeline || k < 0)
        return QDateTime();
    switch (m_minorUnit) {
    case UnitYear: return timeline->getYearDateListAt(k);
    case UnitQuarter: return timeline->getQuarterDateListAt(k);
    case UnitMonth: return timeline->getMonthDateListAt(k);
    case UnitWeek: return timeline->getWeekDateListAt(k);
    case UnitDay: return timeline->getDayDateListAt(k);
    case UnitHour:
    case UnitMinute: {
        // Only the working window of each day is on the scale: h0 .. h1 - 1, numbered on.
        const int perHour = m_minorUnit == UnitHour ? 1 : 60;
        const int perDay = hoursPerDay() * perHour;
        // An empty working window would otherwise divide by zero below.
        if (perDay <= 0)
            return QDateTime();
        // With a window of 8 to 17, hour tick 20 is day 2, slot 2, so 10:00. Minute tick 600 with
        // 540 per day is day 1, slot 60, so 9:00.
        const QDateTime day = timeline->getDayDateListAt(k / perDay);
        const int slot = k % perDay;
        const int hour = VLTaskInfo::startOrFinishHour(m_document, true) + slot / perHour;
        return QDateTime(day.date(), QTime(hour, perHour == 60 ? slot % 60 : 0));
    }
    default:
        return QDateTime();
    }
}

GanttGraphicsView::TickRange GanttGraphicsView::visibleTicks(const PaintArea &area) const
{
    TickRange range;
    const int count = tickCount();
    const int width = qMax(1, int(m_unitWidth * UnitUtil::dpiScale96()));
    if (m_printMode) {
        range.end = count;
        return range;
    }
    // Ticks from one unit left of the view to its right edge.
    range.first = qBound(0, int(std::ceil(double(area.hScroll - width) / width)), count);
    // With a scroll of 250, a width of 100 and a view of 300, first is 2 and end is 6, so ticks 2
    // to 5 are drawn; tick 2 starts at 200 and is partly visible. Bounding end by first keeps the
    // range from running backwards.
    range.end = qBound(range.first, int(std::floor(double(area.hScroll + area.viewWidth) / width)) + 1, count);
    return range;
}
