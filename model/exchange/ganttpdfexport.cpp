/*
 * Measures a project's visible tasks for a Gantt chart in PDF and supplies the texts and x
 * positions needed to draw it. initExport runs the steps in a fixed order: visible tasks, date
 * span and working hours come first, since column widths, page size and timescale width are
 * derived from them, and the ticks and scale unit come last. The position methods then map times
 * to the chart through the unit width and range left by those steps. Cell texts come from
 * getColumnContent, backed by caches that fill on first use.
 */
#include "ganttpdfexport.h"

#include "dataformat.h"
#include "pdftextlayout.h"
#include "rowcolumndata.h"
#include "translatetext.h"
#include "vldateticks.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QFontDatabase>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {
// Page geometry shared by both passes.
constexpr int kMargin = 80;
constexpr int kHeaderBottom = 120;
constexpr int kRowHeight = 24;

// A context on a PDF surface that writes nothing, for measuring text.
struct ScratchContext {
    // Owns both handles, so an instance must not be copied: each copy would destroy them again.
    ScratchContext()
        : surface(cairo_pdf_surface_create(nullptr, 1, 1)), cr(cairo_create(surface))
    {
    }
    ~ScratchContext()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // cairo_create hands back a context in an error state when its surface failed, so this one
    // check covers both.
    bool ok() const { return cairo_status(cr) == CAIRO_STATUS_SUCCESS; }
    cairo_surface_t *surface;
    cairo_t *cr;
};

QDateTime midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

QDate localDate(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs)).date();
}
} // namespace

GanttPdfExport::GanttPdfExport(VLDocument *document)
    : m_document(document), m_fontFamily(QStringLiteral("Arial"))
{
    // Latin fonts lack the glyphs of these languages; take the first family that has them.
    QFontDatabase::WritingSystem system = QFontDatabase::Any;
    if (VLVersion::s_langID == LangChinese)
        system = QFontDatabase::SimplifiedChinese;
    else if (VLVersion::s_langID == LangJapanese)
        system = QFontDatabase::Japanese;
    if (system != QFontDatabase::Any) {
        const QStringList families = QFontDatabase().families(system);
        if (!families.isEmpty())
            m_fontFamily = families.first();
    }
}

GanttPdfExport::~GanttPdfExport()
{
    releaseCairo();
}

bool GanttPdfExport::initExport()
{
    initTaskSize();
    setTaskMinMaxDate();
    getWorkDayStartEndTime();
    if (!determineTableAndPageSize())
        return false;
    createTaskTableTitleDateList();
    adjustDateListHeadTail();
    setTaskTableUnit();
    // Set only when each step has succeeded; a missing document or grid, or a failed text layout,
    // leaves through the return above.
    m_measured = true;
    return true;
}

int GanttPdfExport::rowsPerPage() const
{
    // The 200 is the height outside the rows and equals kHeaderBottom plus kMargin;
    // determineTableAndPageSize adds the same 200 to the page height, so the two must change
    // together.
    return (kMaxPageSize - 200) / kRowHeight;
}

int GanttPdfExport::pageCount() const
{
    // Rounds up: with 50 rows to a page, 50 tasks give 99 / 50 = 1 and 51 give 100 / 50 = 2. An
    // empty project still gets one page.
    return qMax(1, (m_visibleTasks + rowsPerPage() - 1) / rowsPerPage());
}

// Visible tasks in row order, with their rows and tags looked up once for the whole export.
void GanttPdfExport::initTaskSize()
{
    if (!m_document)
        return;
    m_visible.clear();
    m_rowById.clear();
    m_tagById.clear();
    const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        if (!task || task->hideId != 0)
            continue;
        // The row counts visible tasks only, from 0, while the tag counts from 1 over the whole
        // list. If the second of three tasks is hidden, the third gets row 1 and tag 3.
        m_rowById.insert(task->id, m_visible.size());
        m_tagById.insert(task->id, pos + 1);
        m_visible.append(task);
    }
    m_visibleTasks = m_visible.size();
}

void GanttPdfExport::setTaskMinMaxDate()
{
    m_minStart = m_visible.isEmpty() ? 0 : m_visible.first()->start;
    m_maxFinish = 0;
    for (const VLTaskInfo *task : qAsConst(m_visible)) {
        m_minStart = qMin(m_minStart, task->start);
        m_maxFinish = qMax(m_maxFinish, task->finish);
        // Units are ordered from coarse to fine, so this catches a duration given in a unit finer
        // than days; one such task is enough to permit the hour scale.
        if (task->durationUnits > UnitDay)
            m_hourDurations = true;
    }
}

void GanttPdfExport::getWorkDayStartEndTime()
{
    if (!m_document || m_document->dayTimeList.isEmpty())
        return;
    const int s = VLTaskInfo::startOrFinishHour(m_document, true);
    const int e = VLTaskInfo::startOrFinishHour(m_document, false);
    // Only a window that starts after midnight and ends later the same day is accepted; otherwise
    // the hours set before stay in force.
    if (0 < s && s < e && e <= 23) {
        m_workStartHour = s;
        m_workEndHour = e;
    }
}

// Calendar days from the first start to the day of the last finish's last second.
int GanttPdfExport::calendarDays() const
{
    // A finish at midnight belongs to the day before: from the 3rd to 00:00 on the 5th gives the
    // 3rd and 4th, so 2 days.
    const qint64 days = localDate(m_minStart).daysTo(localDate(m_maxFinish - 1u)) + 1;
    // A lone milestone at midnight would give no day at all; the chart shows at least one.
    return int(qBound<qint64>(1, days, 1000000));
}

bool GanttPdfExport::determineTableAndPageSize()
{
    if (!m_document || !m_document->rowColumnData)
        return false;
    ScratchContext scratch;
    if (!scratch.ok())
        return false;
    const PdfTextLayout text(scratch.cr, m_fontFamily, 9, false, &m_textWidths[0]);
    // Regular and bold each have their own entry of m_textWidths. getSubDateFormat passes entry 0
    // with the regular face again, so the pairing has to stay.
    const PdfTextLayout bold(scratch.cr, m_fontFamily, 9, true, &m_textWidths[1]);
    if (!text.isValid() || !bold.isValid())
        return false;
    collectColumns();
    measureHeaders(text);
    for (VLTaskInfo *task : qAsConst(m_visible))
        measureTask(isBold(task) ? bold : text, task);
    m_shaped += text.shapedCount() + bold.shapedCount();
    m_widths[WcTask] += 10;
    m_widths[WcResources] += 10;

    double table = 0;
    for (const Column &column : qAsConst(m_columns))
        table += widthOf(column.widthClass);
    m_tableWidth = int(table);
    determineTimescaleWidth();
    m_chartLeft = m_tableWidth + 82;
    m_pageWidth = m_chartLeft + m_timescaleWidth + kMargin;
    // A project with fewer tasks than fit gets a shorter page: 10 tasks give 10 * 24 + 200 = 440.
    m_pageHeight = qMin(m_visibleTasks, rowsPerPage()) * kRowHeight + 200;
    return true;
}

// The visible grid columns that have a width class, in grid order.
void GanttPdfExport::collectColumns()
{
    m_columns.clear();
    const RowColumnData *grid = m_document->rowColumnData;
    const int count = grid->columnCount();
    for (int i = 0; i < count; ++i) {
        const RowColumnData::ColumnData *data = grid->getColumnDataByColumn(i);
        if (!data || data->isHide)
            continue;
        Column column;
        column.title = data->title;
        column.id = data->kind;
        column.widthClass = widthClassOf(column.id);
        if (column.widthClass >= 0)
            m_columns.append(column);
    }
}

void GanttPdfExport::measureHeaders(const PdfTextLayout &text)
{
    // The first column id of each width class names its header.
    static const int headerIds[WcCount] = {
        RowColumnData::ColId, -1, -1, RowColumnData::ColBaselineStart, RowColumnData::ColDuration,
        RowColumnData::ColProgress, RowColumnData::ColPriority, RowColumnData::ColResources,
        RowColumnData::ColHyperlinks, RowColumnData::ColCost, RowColumnData::ColWork,
        RowColumnData::ColRemainingCost, RowColumnData::ColEarlySlack, RowColumnData::ColLateSlack,
        RowColumnData::ColCriticalPath, RowColumnData::ColNotes, RowColumnData::ColBaselineCost,
        RowColumnData::ColOutlineLevel};
    for (int c = 0; c < WcCount; ++c) {
        if (headerIds[c] >= 0)
            m_widths[c] = int(text.width(RowColumnData::s_columnNames.value(headerIds[c])) + 20);
    }
    // These two classes have no header id above. The task column starts at 0 and is sized by names
    // alone; the date columns start from a sample date, not from their titles.
    m_widths[WcTask] = 0;
    m_widths[WcDates] = int(text.width(QStringLiteral("2022-02-22")) + 20);
}

bool GanttPdfExport::isBold(const VLTaskInfo *task)
{
    return task->font.bold();
}

// Widens the columns to fit one task and never narrows them, so it must run after measureHeaders
// has set the starting widths, once for each visible task.
void GanttPdfExport::measureTask(const PdfTextLayout &text, VLTaskInfo *task)
{
    auto widen = [&](int widthClass, const QString &cell, double extra) {
        if (!cell.isEmpty())
            m_widths[widthClass] = qMax(m_widths[widthClass], int(std::ceil(text.width(cell) + extra)));
    };
    const QString hourName = m_document->getNameByMinorUnit(UnitHour, false);
    for (const Column &column : qAsConst(m_columns)) {
        switch (column.widthClass) {
        case WcId:
            // Tags of four digits and more would run past a column sized by its title.
            widen(WcId, getColumnContent(task, column.id), 10);
            break;
        case WcTask:
            // Each level adds 20 for the indent: a name 61.3 wide at level 2 needs 62 + 40 = 102,
            // to which the caller later adds 10.
            if (!task->name.isEmpty())
                m_widths[WcTask] = qMax(m_widths[WcTask],
                                        int(std::ceil(text.width(task->name))) + 20 * task->level);
            break;
        case WcDates: widen(WcDates, dateText(task->start), 20); break;
        case WcBaseDates: widen(WcBaseDates, dateText(task->baseStart), 20); break;
        case WcDuration: widen(WcDuration, getColumnContent(task, column.id), 0); break;
        case WcResources: widen(WcResources, task->resourceNames, 0); break;
        case WcHyperlinks: widen(WcHyperlinks, task->getHyperlinksContent(false), 0); break;
        case WcCost: widen(WcCost, moneyText(task->cost), 0); break;
        case WcWork:
            widen(WcWork, DataFormat::formatNumber(task->work, 3, 2, 1) + QLatin1Char(' ') + hourName, 0);
            break;
        case WcRemainingCost: widen(WcRemainingCost, moneyText(task->remainingCost), 0); break;
        case WcEarlySlack: widen(WcEarlySlack, task->earlySlack, 0); break;
        case WcLateSlack: widen(WcLateSlack, task->lateSlack, 0); break;
        case WcCritical:
            if (task->criticalPath)
                widen(WcCritical, TranslateText::s_translateText.value(1), 0);
            break;
        case WcNotes: widen(WcNotes, getColumnContent(task, column.id), 0); break;
        case WcBaselineCost: widen(WcBaselineCost, getColumnContent(task, column.id), 0); break;
        case WcOutlineLevel: widen(WcOutlineLevel, DataFormat::formatNumber(task->level, 3, 0, 1), 0); break;
        // Progress and priority are not measured and keep the width of their headers.
        default: break;
        }
    }
}

// Up to two weeks the chart grows with its length, beyond that it is fixed at 800. Ten days give
// 56 * 10 = 560. With hour durations and at most 7 days, 3 days of 8 hours give 18 * 24 = 432,
// while 7 days of 9 hours reach 63 and fall back to 56 * 7 = 392. The hour case must match the
// test for UnitHour in setTaskTableUnit.
void GanttPdfExport::determineTimescaleWidth()
{
    const int g = calendarDays();
    if (g > 14)
        m_timescaleWidth = 800;
    else if (g >= 8 || !m_hourDurations || g * hours() >= 60)
        m_timescaleWidth = 56 * g;
    else
        m_timescaleWidth = 18 * g * hours();
}

void GanttPdfExport::createTaskTableTitleDateList()
{
    VLDateTicks ticks;
    ticks.build(localDate(m_minStart), localDate(m_maxFinish));
    m_yearTicks = ticks.years();
    m_quarterTicks = ticks.quarters();
    m_monthTicks = ticks.months();
    m_weekTicks = ticks.weeks();
    m_dayTicks = ticks.days();
}

// Puts the boundary before the first start in front of each list, so the first unit has a tick.
void GanttPdfExport::adjustDateListHeadTail()
{
    const QDate first = localDate(m_minStart);
    auto prepend = [&](QVector<QDateTime> &ticks, int months, int days) {
        // A list that starts on the first start's day already covers it. Otherwise, with a first
        // start on 10 February and a first month tick on 1 March, 1 February goes in front.
        if (ticks.isEmpty() || ticks.first().date() == first)
            return;
        ticks.prepend(midnight(ticks.first().date().addMonths(months).addDays(days)));
    };
    prepend(m_yearTicks, -12, 0);
    prepend(m_quarterTicks, -3, 0);
    prepend(m_monthTicks, -1, 0);
    prepend(m_weekTicks, 0, -7);
}

// Chooses the lower tier by tick counts, coarsest test first: 20 quarter ticks (60 > 59) give
// quarters and more than 60 give years, 15 month ticks (60 > 59) give months, 10 week ticks (70 >
// 63) give weeks, and anything shorter gives days or hours. adjustDateListHeadTail must have run,
// as its extra ticks count too.
void GanttPdfExport::setTaskTableUnit()
{
    const int q = m_quarterTicks.size();
    int n = 0;
    if (3 * q > 59) {
        m_scaleUnit = q > 60 ? UnitYear : UnitQuarter;
        n = q > 60 ? m_yearTicks.size() : q;
    } else if (4 * m_monthTicks.size() > 59) {
        m_scaleUnit = UnitMonth;
        n = m_monthTicks.size();
    } else if (7 * m_weekTicks.size() > 63) {
        m_scaleUnit = UnitWeek;
        n = m_weekTicks.size();
    } else {
        m_scaleUnit = UnitDay;
        n = m_dayTicks.size();
        const int g = calendarDays();
        if (m_hourDurations && g <= 7 && g * hours() <= 59) {
            m_scaleUnit = UnitHour;
            n = m_dayTicks.size() * hours();
        }
    }
    const QVector<QDateTime> &ticks = lowerTicks();
    m_lowerTickSecs.clear();
    m_lowerTickSecs.reserve(ticks.size());
    for (const QDateTime &tick : ticks)
        m_lowerTickSecs.append(tick.toSecsSinceEpoch());
    if (!ticks.isEmpty()) {
        m_rangeStart = unsigned(ticks.first().toSecsSinceEpoch());
        const QDate last = ticks.last().date();
        // The range ends one whole unit after the last tick, so a last month tick of 1 March ends
        // it on 1 April. The tables are indexed by unit, year to hour, and stepping dates rather
        // than seconds keeps the end at midnight across a clock change.
        static const int months[] = {12, 3, 1, 0, 0, 0};
        static const int days[] = {0, 0, 0, 7, 1, 1};
        m_rangeEnd = unsigned(midnight(last.addMonths(months[m_scaleUnit]).addDays(days[m_scaleUnit]))
                                  .toSecsSinceEpoch());
    }
    m_unitWidth = n > 0 ? double(m_timescaleWidth) / n : double(m_timescaleWidth);
}

const QVector<QDateTime> &GanttPdfExport::lowerTicks() const
{
    switch (m_scaleUnit) {
    case UnitYear: return m_yearTicks;
    case UnitQuarter: return m_quarterTicks;
    case UnitMonth: return m_monthTicks;
    case UnitWeek: return m_weekTicks;
    // The hour scale has no ticks of its own and is derived from the days.
    default: return m_dayTicks;
    }
}

const QVector<QDateTime> &GanttPdfExport::upperTicks() const
{
    switch (m_scaleUnit) {
    case UnitYear:
    case UnitQuarter: return m_yearTicks;
    case UnitMonth: return m_quarterTicks;
    case UnitWeek: return m_monthTicks;
    case UnitDay: return m_weekTicks;
    default: return m_dayTicks;
    }
}

// Signed, so a time before the range start lies left of the chart instead of wrapping.
double GanttPdfExport::getPosXFromTimeSecs(unsigned int time) const
{
    if (m_rangeEnd <= m_rangeStart)
        return m_chartLeft;
    // Linear over the range: with 10 days across 560, a time 2.5 days in lies 140 right of
    // m_chartLeft.
    return m_chartLeft
        + double(qint64(time) - qint64(m_rangeStart)) * m_timescaleWidth / double(m_rangeEnd - m_rangeStart);
}

// Counts only working hours, so nights take no width. With a start hour of 9 and 8 hours a day,
// 10:30 on the second day is 1 * 8 + 1 + 0.5 = 9.5 units from the left.
double GanttPdfExport::getHourPosXFromTimeSecs(unsigned int time) const
{
    if (m_dayTicks.isEmpty())
        return m_chartLeft;
    const QDateTime clock = QDateTime::fromSecsSinceEpoch(qint64(VLTaskInfo::secsDayTransHour(m_document, time)));
    const qint64 day = m_dayTicks.first().date().daysTo(clock.date());
    int h = clock.time().hour() - m_workStartHour;
    double f = clock.time().minute() / 60.0;
    // Clock times outside the working window sit at its edges.
    if (h < 0) {
        h = 0;
        f = 0;
    } else if (h >= hours()) {
        h = hours();
        f = 0;
    }
    return m_chartLeft + (double(day) * hours() + h + f) * m_unitWidth;
}

double GanttPdfExport::taskX(unsigned int time) const
{
    return m_scaleUnit == UnitHour ? getHourPosXFromTimeSecs(time) : getPosXFromTimeSecs(time);
}

// A milestone is a moment: its diamond stands in the middle of the lower-tier unit that holds
// it, so one at the very start of the first unit is drawn in the first unit.
double GanttPdfExport::milestoneCenterX(const VLTaskInfo *task) const
{
    if (!task)
        return m_chartLeft;
    const int units = m_scaleUnit == UnitHour ? m_dayTicks.size() * hours() : m_lowerTickSecs.size();
    int k = 1;
    if (m_scaleUnit == UnitHour) {
        const double offset = (getHourPosXFromTimeSecs(task->finish) - m_chartLeft) / m_unitWidth;
        // The small addition keeps an exact hour in its own unit when rounding has left it just
        // below, such as 2.9999999999 for 3.
        k = int(std::floor(offset + 1e-9)) + 1;
    } else {
        const qint64 finish = qint64(task->finish);
        // Counts the ticks at or before the finish, which is the 1-based number of the unit
        // holding it; a finish exactly on a tick belongs to the unit that starts there. The ticks
        // must be in ascending order.
        const auto it = std::upper_bound(m_lowerTickSecs.cbegin(), m_lowerTickSecs.cend(), finish);
        k = int(it - m_lowerTickSecs.cbegin());
    }
    // A finish before the first tick gives 0 and is moved into the first unit; one past the last
    // is held in the last.
    k = qBound(1, k, qMax(1, units));
    return m_chartLeft + (k - 0.5) * m_unitWidth;
}

QString GanttPdfExport::getSubDateFormat()
{
    ScratchContext scratch;
    const PdfTextLayout text(m_context ? m_context : scratch.cr, m_fontFamily, 9, false, &m_textWidths[0]);
    const QDateTime sample(QDate(2022, 12, 22), QTime(0, 0));
    auto fits = [&](const QString &format) {
        return text.width(VLVersion::s_locale.toString(sample, format)) <= m_unitWidth - 6;
    };
    auto firstFitting = [&](const QStringList &formats) {
        // Formats are listed longest first; the last is returned untested, so a label is chosen
        // even when none fits.
        for (int i = 0; i + 1 < formats.size(); ++i) {
            if (fits(formats.at(i)))
                return formats.at(i);
        }
        return formats.last();
    };
    switch (m_scaleUnit) {
    case UnitYear: return QStringLiteral("yy");
    case UnitQuarter:
    case UnitMonth: return firstFitting({QStringLiteral("MMM-yyyy"), QStringLiteral("MMM"), QStringLiteral("M")});
    case UnitWeek:
    case UnitDay:
        return firstFitting({DataFormat::currentDateFormat(), QStringLiteral("MMM dd"), QStringLiteral("d")});
    default: return QString();
    }
}

int GanttPdfExport::columnIdOf(const QString &title)
{
    for (auto it = RowColumnData::s_columnNames.cbegin(); it != RowColumnData::s_columnNames.cend(); ++it) {
        if (it.value() == title)
            return it.key();
    }
    return -1;
}

// The table is indexed by column id, so its entries must follow the order of the ids. A new id
// without an entry would silently get 0, which is a valid class, not -1.
int GanttPdfExport::widthClassOf(int columnId)
{
    static const int classes[RowColumnData::ColCount] = {
        WcId, WcTask, WcDates, WcDates, WcDuration, WcProgress, WcPriority, WcResources, WcHyperlinks,
        WcCost, WcWork, WcRemainingCost, WcDates, WcDates, WcDates, WcDates, WcEarlySlack, WcLateSlack,
        WcCritical, WcNotes, WcBaseDates, WcBaseDates, WcBaselineCost, WcOutlineLevel, -1};
    return columnId >= 0 && columnId < RowColumnData::ColCount ? classes[columnId] : -1;
}

// Tasks share their dates, and a local date-time is costly to make and format: each time is
// formatted once for the export.
QString GanttPdfExport::dateText(unsigned int time) const
{
    auto it = m_dateTexts.constFind(time);
    if (it != m_dateTexts.constEnd())
        return it.value();
    const QString text = VLVersion::s_locale.toString(QDateTime::fromSecsSinceEpoch(qint64(time)),
                                                      DataFormat::currentDateFormat());
    m_dateTexts.insert(time, text);
    return text;
}

// Measuring and drawing both need it, and the working duration walks the calendar.
QString GanttPdfExport::durationText(VLTaskInfo *task) const
{
    // The key is the task's address, so tasks must neither be replaced nor have their duration
    // changed while stored texts are in use.
    auto it = m_durationTexts.constFind(task);
    if (it != m_durationTexts.constEnd())
        return it.value();
    const QString text = DataFormat::formatNumber(VLTaskInfo::getDurValueByTaskInfo(m_document, task), 3, 1, 1)
        + QLatin1Char(' ') + m_document->getNameByMinorUnit(task->durationUnits, false);
    m_durationTexts.insert(task, text);
    return text;
}

// A finish at midnight shows the day before; a milestone's never shows before its start.
QString GanttPdfExport::finishText(unsigned int start, unsigned int finish) const
{
    // From the 3rd to 00:00 on the 5th shows the 4th; with start and finish equal the time is left
    // alone.
    return dateText(finish > start ? finish - 1u : finish);
}

QString GanttPdfExport::moneyText(double amount) const
{
    return DataFormat::currentCurrency().symbol + DataFormat::formatNumber(amount, 3, 2, 1);
}

bool GanttPdfExport::hasCost(VLTaskInfo *task) const
{
    return (task->isParent() && task->isSubHaveResource(m_document)) || task->isHaveResource();
}

QString GanttPdfExport::getColumnContent(VLTaskInfo *task, const QString &title) const
{
    return getColumnContent(task, columnIdOf(title));
}

QString GanttPdfExport::getColumnContent(VLTaskInfo *task, int columnId) const
{
    if (!m_document || !task)
        return QString();
    switch (columnId) {
    case RowColumnData::ColId: {
        // Tasks that initTaskSize left out, such as hidden ones, are not in the map and are looked
        // up in the document.
        const int tag = m_tagById.contains(task->id) ? m_tagById.value(task->id)
                                                     : int(m_document->getTagByTaskID(task->id));
        return DataFormat::formatNumber(tag, 3, 0, 1);
    }
    case RowColumnData::ColTask: return task->name;
    case RowColumnData::ColStart:
    case RowColumnData::ColEarlyStart: return dateText(task->start);
    case RowColumnData::ColFinish:
    case RowColumnData::ColEarlyFinish: return finishText(task->start, task->finish);
    case RowColumnData::ColLateStart: return dateText(task->lateStart);
    case RowColumnData::ColLateFinish: return finishText(task->lateStart, task->lateFinish);
    case RowColumnData::ColBaselineStart: return task->baseStart ? dateText(task->baseStart) : QString();
    case RowColumnData::ColBaselineFinish:
        return task->baseFinish ? finishText(task->baseStart, task->baseFinish) : QString();
    case RowColumnData::ColDuration: return durationText(task);
    case RowColumnData::ColProgress: return DataFormat::formatNumber(task->percent * 100, 3, 1, 1) + QLatin1Char('%');
    case RowColumnData::ColResources: return task->resourceNames;
    case RowColumnData::ColHyperlinks: return task->getHyperlinksContent(false);
    case RowColumnData::ColCost: return hasCost(task) ? moneyText(task->cost) : QString();
    case RowColumnData::ColRemainingCost: return hasCost(task) ? moneyText(task->remainingCost) : QString();
    case RowColumnData::ColWork:
        // A parent with resources beneath it is shown in hours; other tasks with resources use
        // their own duration unit. The parent test comes first, since a parent may pass both.
        if (task->isParent() && task->isSubHaveResource(m_document))
            return DataFormat::formatNumber(task->work, 3, 2, 1) + QLatin1Char(' ')
                + m_document->getNameByMinorUnit(UnitHour, false);
        if (task->isHaveResource())
            return DataFormat::formatNumber(task->work, 3, 2, 1) + QLatin1Char(' ')
                + m_document->getNameByMinorUnit(task->durationUnits, false);
        return QString();
    case RowColumnData::ColEarlySlack: return task->earlySlack;
    case RowColumnData::ColLateSlack: return task->lateSlack;
    case RowColumnData::ColCriticalPath:
        return task->criticalPath ? TranslateText::s_translateText.value(1) : QString();
    case RowColumnData::ColNotes: return task->notes;
    case RowColumnData::ColBaselineCost:
        // A currency sign alone would stand in an empty cell.
        return task->baselineCost.isEmpty() ? QString() : DataFormat::currentCurrency().symbol + task->baselineCost;
    case RowColumnData::ColOutlineLevel: return DataFormat::formatNumber(task->level, 3, 0, 1);
    default: return QString();
    }
}
