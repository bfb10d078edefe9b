// The rows of the chart's body: separators, task, summary and milestone bars, the overlay
// of a link being drawn, and the finish-to-start connectors with their arrow heads.
#include "ganttgraphicsview.h"

#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vllineformat.h"
#include "vltaskinfo.h"

#include <QPainter>

#include <cmath>

namespace {
// Bar sizes in 96-dpi units; each use multiplies by the dpi scale. A milestone's diamond takes the
// same 15 as both its width and its height.
constexpr double kBarHeight = 15.0;
constexpr double kSummaryInner = 10.0;

// Half up, for negative values too: the integer part of x + 0.5, toward minus infinity.
double roundHalfUp(double x)
{
    // At -2.5 this gives -2, where std::round would give -3, so a bar edge left of the view's
    // origin rounds in the same direction as one inside it.
    return std::floor(x + 0.5);
}

QPen solidPen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The line format of the connectors' arrow heads: a closed, filled triangle at the end.
VLLineFormat arrowFormat(bool dark)
{
    VLLineFormat format;
    format.fill().setSolidColor(VLColor(GanttGraphicsView::arrowHeadColor(dark)));
    format.setWidth(1.0f);
    // Only the end point carries a head, so the order of the two points handed to drawLine decides
    // which way the arrow points.
    format.beginHead().clear();
    format.endHead().set(2, 2.5);
    return format;
}
} // namespace

// Left corner, top, right, bottom and back, in a box 15 units square that starts half a unit below
// the task's top. With scale 1, no scroll, a begin point of (100, 50) and an offset of 10, the
// corners are (110, 58), (117.5, 50.5), (125, 58) and (117.5, 65.5). Print mode ignores the scroll
// offsets because it paints at scene positions.
QPainterPath GanttGraphicsView::drawMilestonePath(VLTaskInfo *task) const
{
    QPainterPath path;
    if (!task || !task->milestone)
        return path;
    const double s = UnitUtil::dpiScale96();
    const int hScroll = m_printMode ? 0 : m_hScroll;
    const int vScroll = m_printMode ? 0 : m_vScroll;
    const double x0 = task->beginPoint.x() + milestoneOffset() - hScroll;
    const double t = task->beginPoint.y() + 0.5 * s - vScroll;
    const double half = kBarHeight / 2 * s;
    path.moveTo(x0, t + half);
    path.lineTo(x0 + half, t);
    path.lineTo(x0 + 2 * half, t + half);
    path.lineTo(x0 + half, t + 2 * half);
    path.lineTo(x0, t + half);
    return path;
}

QPainterPath GanttGraphicsView::drawParentTaskPath(VLTaskInfo *task) const
{
    QPainterPath path;
    if (!task || !task->isParent())
        return path;
    const double s = UnitUtil::dpiScale96();
    const int hScroll = m_printMode ? 0 : m_hScroll;
    const int vScroll = m_printMode ? 0 : m_vScroll;
    const double x = task->beginPoint.x() - hScroll;
    // Cut to a whole pixel exactly as drawBar cuts its top, so the bracket and the progress strip
    // filled over it share one upper edge.
    const double top = std::trunc(task->beginPoint.y() - vScroll);
    const double w = task->countWidth;
    const double b = top + kBarHeight * s;
    // A bracket narrower than its two feet gets feet of half its width.
    const double span = task->endPoint.x() - task->beginPoint.x();
    // At scale 1 a span of 40 gets feet of 8, while a span of 10 gets feet of 5 that meet in the
    // middle instead of crossing. Both branches give 8 at a span of 16, so the shape does not jump
    // while zooming.
    const double foot = span >= 16 * s ? 8 * s : span / 2;
    // The underside between the feet lies 5 units above their tips: with the top at 100 the tips
    // are at 115 and the underside at 110, which is also where drawBar's progress strip ends.
    const double rise = (kBarHeight - kSummaryInner) * s;
    path.moveTo(x, top);
    path.lineTo(x, b);
    path.lineTo(x + foot, b - rise);
    path.lineTo(x + w - foot, b - rise);
    path.lineTo(x + w, b);
    path.lineTo(x + w, top);
    path.closeSubpath();
    return path;
}

void GanttGraphicsView::drawRows(QPainter &painter, const PaintArea &area)
{
    const VLRowIndex &rows = m_document->rowIndex();
    const QPen separator(gridLineColor(area.dark), area.dark || m_printMode ? 1.0 : 0.1, Qt::SolidLine, Qt::RoundCap,
                         Qt::BevelJoin);
    for (int row = area.firstRow; row < area.endRow; ++row) {
        // A visible row is turned into a list position first; the two differ as soon as some tasks
        // are hidden.
        VLTaskInfo *task = m_document->getTaskInfoAt(rows.posOfRow(row));
        if (!task)
            continue;
        const double y = std::trunc(rows.rowBottom(row) - area.vScroll);
        painter.setPen(separator);
        painter.drawLine(QPointF(0, y), QPointF(m_totalWidth, y));
        drawBar(painter, task, area);
        drawResourceLabel(painter, task, area);
    }
}

void GanttGraphicsView::drawBar(QPainter &painter, VLTaskInfo *task, const PaintArea &area)
{
    const double s = UnitUtil::dpiScale96();
    const QPen highlight = solidPen(m_document->themeColor(VLDocument::HighlightLineColor), 1.5 * s);
    painter.setPen(Qt::NoPen);
    // The milestone flag wins over children: a milestone with subtasks is still a diamond.
    if (task->milestone) {
        // The path is already in view coordinates, so it is filled without another scroll shift. A
        // milestone shows no progress and returns before the width-based drawing below.
        const QPainterPath diamond = drawMilestonePath(task);
        painter.fillPath(diamond, m_document->themeColor(VLDocument::MilestoneColor));
        if (task->isActive)
            painter.strokePath(diamond, highlight);
        return;
    }
    const double x = viewX(task->beginPoint.x(), area);
    const double top = std::trunc(task->beginPoint.y() - area.vScroll);
    const double w = task->countWidth;
    const double p = task->firstWidth;
    const QColor done = m_document->themeColor(VLDocument::TaskColor);
    const QColor body = m_document->themeColor(VLDocument::ParentTaskColor);
    if (task->isParent()) {
        const QPainterPath bracket = drawParentTaskPath(task);
        painter.fillPath(bracket, body);
        // Painted after the bracket because it covers part of it: the done share, only as high as
        // the band above the feet, so the feet keep the body colour.
        painter.fillRect(QRectF(roundHalfUp(x), top, roundHalfUp(p), kSummaryInner * s), done);
        if (task->isActive)
            painter.strokePath(bracket, highlight);
        return;
    }
    // A plain bar is two fills side by side: the done share from the begin, then the rest from x +
    // p. With no progress the first has zero width and the second covers the whole bar.
    painter.fillRect(QRectF(roundHalfUp(x), top, roundHalfUp(p), kBarHeight * s), done);
    painter.fillRect(QRectF(roundHalfUp(x + p), top, roundHalfUp(w - p), kBarHeight * s), body);
    if (task->isActive) {
        painter.setPen(highlight);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(roundHalfUp(x), top, std::trunc(w), kBarHeight * s));
    }
}

void GanttGraphicsView::drawResourceLabel(QPainter &painter, VLTaskInfo *task, const PaintArea &area)
{
    // Who does the work, right of a leaf's bar; summaries would only repeat their subtasks.
    if (task->resourceNames.isEmpty() || task->isParent())
        return;
    const double s = UnitUtil::dpiScale96();
    // The label starts 4 units right of what is really drawn: the diamond's right corner for a
    // milestone, the bar's width otherwise.
    const double end = task->milestone ? task->beginPoint.x() + milestoneOffset() + kBarHeight * s
                                       : task->beginPoint.x() + task->countWidth;
    const double x = viewX(end, area) + 4 * s;
    if (!m_printMode && x > area.viewWidth)
        return;
    const double top = std::trunc(task->beginPoint.y() - area.vScroll);
    painter.setPen(labelColor(area.dark));
    // The box is 400 units wide and the text stays on one line, so longer resource lists are
    // clipped at its right edge, not wrapped into the next row.
    painter.drawText(QRectF(x, top, 400 * s, kBarHeight * s), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     task->resourceNames);
}

// Tests the milestone flag before children, in the same order as drawBar, so the outline follows
// the shape that was painted. The plain-bar branch leaves its pen and an empty brush set on the
// painter.
void GanttGraphicsView::outlineBar(QPainter &painter, VLTaskInfo *task, const QPen &pen, const PaintArea &area)
{
    if (task->milestone) {
        painter.strokePath(drawMilestonePath(task), pen);
    } else if (task->isParent()) {
        painter.strokePath(drawParentTaskPath(task), pen);
    } else {
        const double x = viewX(task->beginPoint.x(), area);
        const double top = std::trunc(task->beginPoint.y() - area.vScroll);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(roundHalfUp(x), top, std::trunc(task->countWidth), kBarHeight * UnitUtil::dpiScale96()));
    }
}

// Accepts a null source, which drawLinkOverlay passes when the source is hidden. A source whose
// parentId is 0 gets no candidates outlined.
void GanttGraphicsView::drawCanDenpenTaskPath(VLTaskInfo *source, QPainter &painter)
{
    // Siblings of the link's source are the tasks it may link to; only those in view are outlined.
    if (!m_document || !source || source->parentId == 0)
        return;
    const PaintArea area = paintArea();
    const VLRowIndex &rows = m_document->rowIndex();
    const QPen candidate = solidPen(Qt::yellow, 1.5 * UnitUtil::dpiScale96());
    for (int row = area.firstRow; row < area.endRow; ++row) {
        VLTaskInfo *task = m_document->getTaskInfoAt(rows.posOfRow(row));
        if (task && task != source && task->parentId == source->parentId)
            outlineBar(painter, task, candidate, area);
    }
}

void GanttGraphicsView::drawLinkOverlay(QPainter &painter, const PaintArea &area)
{
    const double s = UnitUtil::dpiScale96();
    VLTaskInfo *source = m_document->getTaskInfoAt(m_linkSourcePos);
    if (source && source->hideId != 0)
        source = nullptr;
    drawCanDenpenTaskPath(source, painter);
    // The mouse end is kept in view coordinates while the hit test wants scene ones, hence the
    // mapping. The target is outlined after the candidates so its highlight lies over their
    // yellow; it need not be one of them.
    VLTaskInfo *target = taskAtScenePoint(mapFromSize(m_linkEnd.toPoint()), true);
    if (target)
        outlineBar(painter, target, solidPen(m_document->themeColor(VLDocument::HighlightLineColor), 1.5 * s), area);
    if (!source)
        return;
    QPen rubber(m_document->themeColor(VLDocument::TaskLineColor), 0.3 * s, Qt::DashLine, Qt::SquareCap,
                Qt::BevelJoin);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(rubber);
    // Starts at half the bar's height. Only the y is converted from the scene here; m_linkStartX
    // and m_linkEnd are used as view coordinates as they stand.
    painter.drawLine(QPointF(m_linkStartX, source->beginPoint.y() + 7.5 * s - area.vScroll), m_linkEnd);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void GanttGraphicsView::drawDepenLine(QPainter &painter)
{
    if (!m_document)
        return;
    const PaintArea area = paintArea();
    if (area.firstRow >= area.endRow)
        return;
    const VLRowIndex &rows = m_document->rowIndex();
    // The index works on list positions, so the first and last rows in view are translated. The
    // empty check above must come first, since endRow - 1 would otherwise name no row in view.
    const int first = rows.posOfRow(area.firstRow);
    const int last = rows.posOfRow(area.endRow - 1);
    QVector<GanttLinkIndex::Link> links;
    linkIndex().linksMeeting(first, last, links);
    // A link edited since the last refresh shows the index is stale: build it again, once.
    for (const GanttLinkIndex::Link &link : qAsConst(links)) {
        if (!GanttLinkIndex::isCurrent(m_document, link)) {
            // Setting the flag makes the next linkIndex() call rebuild. The query then refills the
            // very vector this loop walks, so the loop has to stop right after it.
            m_linkIndexStale = true;
            linkIndex().linksMeeting(first, last, links);
            break;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const GanttLinkIndex::Link &link : qAsConst(links)) {
        // Checked again after a possible rebuild, before the stored positions are used to index
        // the task list.
        if (!GanttLinkIndex::isCurrent(m_document, link))
            continue;
        VLTaskInfo *pre = m_document->taskInfoList.at(link.prePos);
        VLTaskInfo *suc = m_document->taskInfoList.at(link.sucPos);
        if (pre->hideId == 0 && suc->hideId == 0)
            drawLink(painter, pre, link.prePos, suc, area);
    }
}

// Draws in view coordinates: from the predecessor's end at mid-bar to a vertical run at cx, then
// to the successor's near edge. With scale 1, sx 200, ex 150, m 57, h 20 and a plain successor
// below, the line goes (200, 57), (206, 57), (206, 77), (154, 77) and down. With sx 100 it goes
// straight from (100, 57) to (154, 57) and down.
void GanttGraphicsView::drawLink(QPainter &painter, VLTaskInfo *pre, int prePos, VLTaskInfo *suc,
                                 const PaintArea &area)
{
    const double s = UnitUtil::dpiScale96();
    const double offset = milestoneOffset();
    const double diamond = kBarHeight * s;
    // Scene ends of the two bars: a milestone's are its diamond's corners.
    const double preEnd = pre->milestone ? pre->beginPoint.x() + offset + diamond : pre->beginPoint.x() + pre->countWidth;
    const double preStoredEnd = pre->milestone ? preEnd : pre->endPoint.x();
    const double sucBegin = suc->milestone ? suc->beginPoint.x() + offset : suc->beginPoint.x();
    const double sx = viewX(preEnd, area);
    const double ex = viewX(sucBegin, area);
    const double m = pre->beginPoint.y() + 7.5 * s - area.vScroll;
    const int h = int(m_document->rowColumnData->getRowHeightByPos(prePos, true)) / 2;
    // The vertical run meets a diamond at its centre, 7.5 units in, and any other bar 4 units in
    // from its begin.
    const double cx = ex + (suc->milestone ? 7.5 : 4) * s;
    // Equal tops count as not below, so the connector then reaches the successor from underneath.
    const bool below = suc->beginPoint.y() > pre->beginPoint.y();
    const double sucTop = suc->beginPoint.y() - area.vScroll;

    QPainterPath path(QPointF(sx, m));
    // The detour needs both an overlap of the stored dates' positions and room on screen: at scale
    // 1, sx 200 and ex 199 give 206 against 206.5, so the direct path is kept.
    if (preStoredEnd > sucBegin && sx + 6 * s > ex + 7.5 * s) {
        // The successor starts before its predecessor ends: step right, half a row over, back.
        const double side = below ? h : -h;
        path.lineTo(sx + 6 * s, m);
        path.lineTo(sx + 6 * s, m + side);
        path.lineTo(cx, m + side);
    } else {
        path.lineTo(cx, m);
    }
    // From above, the line stops 1 unit over a plain bar's top; from below, 1 unit under its
    // 15-unit height.
    if (below)
        path.lineTo(cx, sucTop + (suc->milestone ? 0.5 : -1) * s);
    else
        path.lineTo(cx, sucTop + (suc->milestone ? 14 : 16) * s);
    const QPen pen = area.dark ? solidPen(QColor(0, 255, 0), 1.0)
                               : solidPen(m_document->themeColor(VLDocument::TaskLineColor), (m_printMode ? 1.5 : 0.5) * s);
    painter.strokePath(path, pen);

    double headX = 0;
    double tip = 0;
    if (suc->milestone) {
        headX = ex + 7.5 * s;
        tip = sucTop + (below ? 0.5 : 14.5) * s;
    } else if (below) {
        headX = ex + 4.5 * s;
        tip = sucTop;
    } else {
        headX = ex + 4.25 * s;
        tip = sucTop + (suc->isParent() ? 14 : 16) * s;
    }
    const QPointF p2(headX, tip);
    // The head gets its own short line, 4 units long, whose only job is to give the direction.
    // With the successor's top at 100 and scale 1, a plain bar reached from above has p1 at 96 and
    // the tip at 100, pointing down; reached from below, p1 is at 120 and the tip at 116, pointing
    // up.
    const QPointF p1(headX, tip + (below ? -4 : 4) * s);
    // Smoothing is on for the slanted head only; it is switched off again so the next connector's
    // straight runs stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, true);
    arrowFormat(area.dark).drawLine(painter, p1, p2, QRectF(p1, QSizeF(10, 10)), 1.0, nullptr);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
