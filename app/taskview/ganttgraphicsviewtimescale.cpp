// The parts of the chart that do not depend on single tasks: body grid, non-working shading,
// selected-row bands, the two-tier timescale header and the today line.
#include "ganttgraphicsview.h"

#include "gantttimescale.h"
#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QPainter>

#include <cmath>

namespace {
// Heights before DPI scaling. The header is two tiers of 20, and the mouse code also takes
// scaled(40) as the top of the rows, so a change here has to be made there too.
constexpr int kHeaderHeight = 40;
constexpr int kTierHeight = 20;

// The fixed dark colour is not used for week ticks, which keep the theme's weekend colour in both
// modes.
QColor shadingColor(const VLDocument *doc, bool dark, unsigned int minorUnit)
{
    if (dark && minorUnit != UnitWeek)
        return QColor(211, 201, 191);
    return doc->themeColor(VLDocument::WeekendColor);
}

// The period list whose starts the week rule looks for under a major unit.
int periodCount(const VLTaskCollection *timeline, unsigned int major)
{
    // Another unit gives 0, so firstPeriodAfter skips its loop and gets the invalid date from
    // periodAt. Both switches must cover the same units, because the count from this one bounds
    // the index used in the other.
    switch (major) {
    case UnitYear: return timeline->yearDateCount();
    case UnitQuarter: return timeline->quarterDateCount();
    case UnitMonth: return timeline->monthDateCount();
    default: return 0;
    }
}

QDateTime periodAt(const VLTaskCollection *timeline, unsigned int major, int i)
{
    switch (major) {
    case UnitYear: return timeline->getYearDateListAt(i);
    case UnitQuarter: return timeline->getQuarterDateListAt(i);
    case UnitMonth: return timeline->getMonthDateListAt(i);
    default: return QDateTime();
    }
}

// The first period start later than t, by binary search; invalid when none.
QDateTime firstPeriodAfter(const VLTaskCollection *timeline, unsigned int major, const QDateTime &t)
{
    // The starts must ascend: those before lo are not later than t, those from hi on are. With
    // starts on 1 January, 1 February and 1 March and t on 1 February, mid 1 is not later, so lo
    // becomes 2; mid 2 is later, so hi becomes 2 and 1 March is returned.
    int lo = 0;
    int hi = periodCount(timeline, major);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (periodAt(timeline, major, mid) > t)
            hi = mid;
        else
            lo = mid + 1;
    }
    return periodAt(timeline, major, lo);
}
} // namespace

// Goes tick by tick, shading non-working time first and then drawing the line at the tick's left
// edge, so the line stays visible over its own shading.
void GanttGraphicsView::drawGrid(QPainter &painter, const PaintArea &area, const TickRange &ticks)
{
    const double s = UnitUtil::dpiScale96();
    // The step is cut to whole pixels, as in timescaleLabels, so that grid lines and lower header
    // ticks meet. At unit width 25 and scale 1.25 both use 31; a step of 31.25 in one of them
    // would drift 25 pixels apart after 100 ticks.
    const int width = int(m_unitWidth * s);
    const double top = -area.vScroll;
    const int bottom = area.bodyBottom;
    QPen pen(gridLineColor(area.dark), area.dark || m_printMode ? 1.0 : 0.1, Qt::SolidLine, Qt::RoundCap,
             Qt::BevelJoin);
    const QColor shade = shadingColor(m_document, area.dark, m_minorUnit);
    for (int k = ticks.first; k < ticks.end; ++k) {
        const double x = viewX(double(k) * width, area);
        const QDateTime tick = tickDateTime(k);
        switch (m_minorUnit) {
        case UnitWeek:
            // The cell is split into seven days in whole pixels, and the extra pixel of width
            // closes the gaps left by rounding. At width 45, day 5 starts at 32 and is 7 wide,
            // reaching past the start of day 6 at 38.
            for (int d = 0; d < 7; ++d) {
                if (VLTaskInfo::isWorkday(m_document, QDateTime(tick.date().addDays(d), QTime(0, 0))) == 0)
                    painter.fillRect(QRectF(x + width * d / 7, top, width / 7 + 1, int(bottom + area.vScroll)), shade);
            }
            break;
        case UnitDay:
            if (VLTaskInfo::isWorkday(m_document, tick) == 0)
                painter.fillRect(QRectF(x, 0, width, bottom), shade);
            break;
        case UnitHour:
        case UnitMinute: {
            // Work time is judged at the start of the hour, so a tick at 12:45 is shaded like
            // 12:00.
            const QDateTime onTheHour(tick.date(), QTime(tick.time().hour(), 0));
            if (VLTaskInfo::isWorkday(m_document, onTheHour) == 0 || !VLTaskInfo::isWorkTime(m_document, onTheHour))
                painter.fillRect(QRectF(x, 0, width, bottom), shade);
            break;
        }
        default:
            break;
        }
        painter.setPen(pen);
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
}

void GanttGraphicsView::drawSelectedBands(QPainter &painter, const PaintArea &area)
{
    const VLRowIndex &rows = m_document->rowIndex();
    const QColor fill = area.dark ? QColor(60, 60, 60) : m_document->themeColor(VLDocument::SelectRowColor);
    for (int row = area.firstRow; row < area.endRow; ++row) {
        const int pos = rows.posOfRow(row);
        const VLTaskInfo *task = m_document->getTaskInfoAt(pos);
        if (!task || !task->isActive)
            continue;
        // The band's top is found from the row's bottom edge: bottom 100, height 24 and scroll 30
        // put it at 46.
        const int height = int(m_document->rowColumnData->getRowHeightByPos(pos, true));
        const int y = int(rows.rowBottom(row) - height - area.vScroll);
        painter.fillRect(QRectF(0, y, m_totalWidth, height), fill);
    }
}

// Builds the labels of both tiers in view coordinates without painting; drawHeader draws them.
// Each visible tick gets a lower label, but an upper one only where a major period begins. Without
// a document or timeline the list is empty.
QVector<GanttGraphicsView::TierLabel> GanttGraphicsView::timescaleLabels() const
{
    QVector<TierLabel> labels;
    if (!m_document || !m_document->taskCollection)
        return labels;
    const PaintArea area = paintArea();
    const TickRange ticks = visibleTicks(area);
    const double s = UnitUtil::dpiScale96();
    const int width = int(m_unitWidth * s);
    const int tier = int(kTierHeight * s);
    const int firstHour = VLTaskInfo::startOrFinishHour(m_document, true);
    for (int k = ticks.first; k < ticks.end; ++k) {
        const double x = viewX(double(k) * width, area);
        const QDateTime tick = tickDateTime(k);
        labels.append({false, x, QRectF(x, tier, width, tier),
                       GanttTimescale::lowerLabel(int(m_minorUnit), m_unitWidth, tick)});
        if (m_minorUnit == UnitWeek) {
            addWeekUpperLabel(labels, area, k);
            continue;
        }
        const int kind = GanttTimescale::upperKind(int(m_majorUnit), int(m_minorUnit), tick, firstHour);
        if (kind != GanttTimescale::NoLabel)
            addUpperLabel(labels, kind, x, tick);
    }
    return labels;
}

void GanttGraphicsView::drawHeader(QPainter &painter, const PaintArea &area)
{
    const double s = UnitUtil::dpiScale96();
    const int header = int(kHeaderHeight * s);
    const int tier = int(kTierHeight * s);
    // The header spans the view even when the scale ends inside it.
    const double right = qMax<double>(m_totalWidth, area.viewWidth);
    painter.fillRect(QRectF(0, 0, right, header), headerBackgroundColor(area.dark));
    painter.setPen(QPen(headerLineColor(area.dark), 1.0));
    painter.drawLine(QPointF(0, tier), QPointF(right, tier));
    if (area.dark)
        painter.drawLine(QPointF(0, header), QPointF(right, header));
    for (const TierLabel &label : timescaleLabels()) {
        // Upper ticks stop at the tier divider and lower ones start a pixel below it. Lower text
        // is centred in its tick's cell, while upper text runs right from its tick, as its box
        // does not follow the period's length.
        if (label.upper) {
            painter.setPen(labelColor(area.dark));
            painter.drawLine(QPointF(label.tickX, 0), QPointF(label.tickX, tier));
            painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
        } else {
            painter.setPen(headerLineColor(area.dark));
            painter.drawLine(QPointF(label.tickX, tier + 1), QPointF(label.tickX, header));
            painter.setPen(labelColor(area.dark));
            painter.drawText(label.box, Qt::AlignCenter, label.text);
        }
    }
}

// Expects x already in view coordinates; only the box and its small gap after the tick line are
// scaled here.
void GanttGraphicsView::addUpperLabel(QVector<TierLabel> &labels, int kind, double x, const QDateTime &tick) const
{
    const double s = UnitUtil::dpiScale96();
    const double tier = kTierHeight * s;
    QString text = GanttTimescale::upperLabel(GanttTimescale::UpperKind(kind), int(m_majorUnit), int(m_minorUnit),
                                              m_unitWidth, tick);
    QRectF box;
    switch (kind) {
    case GanttTimescale::YearShort:
        box = QRectF(x + 1 * s, 0, 80 * s, tier);
        break;
    case GanttTimescale::YearLong:
        box = QRectF(x + 1 * s, 0, 130 * s, tier);
        // With quarters 20 wide a year takes 4 x 20 = 80, so the box is narrowed from 130 to stay
        // within its year.
        if (m_minorUnit == UnitQuarter && GanttTimescale::widthClass(m_unitWidth) == 20) {
            box.setWidth(80 * s);
            if (getTextWidth(text) > 80 * s)
                text = getElidedText(text, int(100 * s));
        }
        break;
    case GanttTimescale::Hour:
        box = QRectF(x + 1 * s, 0, 120 * s, tier);
        break;
    default:
        box = QRectF(x + 2 * s, 0, 130 * s, tier);
        break;
    }
    labels.append({true, x, box, text});
}

// The tick number i is also the index into the week list. Only the first period starting after the
// week is looked at, so a week adds at most one label.
void GanttGraphicsView::addWeekUpperLabel(QVector<TierLabel> &labels, const PaintArea &area, int i) const
{
    // A month (quarter, year) that starts inside a week is labelled where its first day
    // falls, interpolated between the week's ticks; one that starts with the week, at the tick.
    const VLTaskCollection *timeline = m_document->taskCollection;
    if (m_majorUnit > UnitMonth)
        return;
    const double s = UnitUtil::dpiScale96();
    const QDateTime week = timeline->getWeekDateListAt(i);
    if (GanttTimescale::startsPeriod(int(m_majorUnit), week.date())) {
        addUpperLabel(labels, GanttTimescale::Period, viewX(double(i) * m_unitWidth * s, area), week);
        return;
    }
    const QDateTime period = firstPeriodAfter(timeline, m_majorUnit, week);
    if (!period.isValid())
        return;
    const double rangeStart = timeline->rangeStart;
    const double p = double(period.toSecsSinceEpoch()) - rangeStart;
    double x = 0;
    if (i + 1 < timeline->weekDateCount()) {
        const QDateTime next = timeline->getWeekDateListAt(i + 1);
        const double span = double(next.toSecsSinceEpoch()) - rangeStart;
        // A period starting at or after the next week belongs to a later tick, which labels it.
        // The span test keeps the division below from a zero or negative divisor.
        if (period >= next || span <= 0)
            return;
        // Maps time from the range start to the next week onto i + 1 ticks. With unit width 70, i
        // = 1 and the next week on day 14, a month starting on day 10 lands at 10 * 140 / 14 =
        // 100, between the ticks at 70 and 140.
        x = std::trunc(p * (m_unitWidth * (i + 1)) / span);
    } else {
        // The last week has no next tick, so the scale is taken from the range start to this week.
        // If the week starts at the range start the span is 0 and no label is added.
        const double span = double(week.toSecsSinceEpoch()) - rangeStart;
        if (span <= 0)
            return;
        x = std::trunc(p * (m_unitWidth * i) / span);
    }
    // x was worked out in unscaled units, so the DPI scale is applied here, before the scroll
    // conversion.
    addUpperLabel(labels, GanttTimescale::Period, viewX(x * s, area), period);
}

void GanttGraphicsView::drawTodayLine(QPainter &painter, const PaintArea &area)
{
    if (!m_showTodayLine || !m_document || !m_document->taskCollection)
        return;
    // 43200 seconds are 12 hours, which puts the line at noon, inside today's cell and not on its
    // left grid line.
    const double scene = m_document->taskCollection->positionFromSecs(m_document->todayMidnightSecs() + 43200);
    const double x = viewX(scene, area);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red));
    painter.drawLine(QPointF(x, 0), QPointF(x, area.viewHeight));
}
