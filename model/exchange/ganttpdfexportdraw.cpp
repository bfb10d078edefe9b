/*
 * Turns the measured layout of a document into PDF pages through cairo, streaming the bytes into a
 * VLSaveFile that is committed only after cairo has finished without error. exportGannt() drives
 * it: initExport() measures, openSurface() creates the surface and context, exportGanntPage()
 * paints one slice of rows at a time, and releaseCairo() tears down. The drawing methods take no
 * page argument. They share m_context, m_firstRow, m_rows and m_pageHeight, which must be set for
 * the current page first. Table and chart use the same fixed vertical grid, so a task's cells and
 * its bar line up.
 */
#include "ganttpdfexport.h"

#include "dataformat.h"
#include "pdftextlayout.h"
#include "rowcolumndata.h"
#include "translatetext.h"
#include "vldocument.h"
#include "vlsavefile.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

Q_LOGGING_CATEGORY(lcPdfExport, "velmora.exchange.pdf")

namespace {
// The margin is also written out as a literal 80 in the y coordinates below, so the two must
// change together.
constexpr int kMargin = 80;
// Other row positions follow from this height: the header spans y 80 to 120, row 0 spans 120 to
// 144, its middle is 132, and a 12 point bar centred in it starts at 126. Changing the height
// means changing those literals too.
constexpr int kRowHeight = 24;

// cairo's output goes through a VLSaveFile, so a failed export never replaces the old file.
cairo_status_t writeToSaveFile(void *closure, const unsigned char *data, unsigned int length)
{
    auto *file = static_cast<VLSaveFile *>(closure);
    const qint64 written = file->write(reinterpret_cast<const char *>(data), qint64(length));
    // A short write counts as a failure. The error status sticks to the surface, which is how
    // exportGannt() learns of it after finishing.
    return written == qint64(length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
} // namespace

// Measures, opens the target, draws page by page, then finishes cairo before committing the file.
// Failures before the drawing return with m_error set; failures while drawing are not checked per
// page but show up in the surface status at the end.
bool GanttPdfExport::exportGannt(const QString &path)
{
    m_error.clear();
    if (!m_document) {
        m_error = tr("There is no document to export.");
        return false;
    }
    // Layout and tick data belong to one run, so an exporter that has already measured or still
    // holds a surface is refused rather than reused.
    if (m_measured || m_surface) {
        m_error = tr("This exporter has already been used.");
        return false;
    }
    if (!initExport()) {
        m_error = tr("The document has no task table to export.");
        return false;
    }
    // This object must outlive the cairo surface, because the surface keeps a pointer to it and
    // may still write while finishing. The paths below therefore release cairo before the function
    // returns.
    VLSaveFile file(path);
    if (!file.open()) {
        m_error = file.errorString();
        return false;
    }
    if (!openSurface(path, &file))
        return false;
    for (int page = 0; page < pageCount(); ++page) {
        const int first = page * rowsPerPage();
        // The last page takes the remainder: with 60 tasks and 25 rows per page, page 2 starts at
        // row 50 and has 10 rows. A negative count is raised to 0 below, giving a page with just
        // the header.
        const int rows = qMin(rowsPerPage(), m_visibleTasks - first);
        // The extra 200 points are the two margins of 80 and the 40 point header. Ten rows give
        // 440.
        m_pageHeight = qMax(0, rows) * kRowHeight + 200;
        // cairo applies a new page size only if it is set before anything is drawn on that page.
        // The size is in real PDF points, so it needs the scale that the context applies to the
        // drawing itself.
        cairo_pdf_surface_set_size(m_surface, m_pageWidth * m_pageScale, m_pageHeight * m_pageScale);
        // The save and restore pair keeps the scale from multiplying from page to page.
        cairo_save(m_context);
        cairo_scale(m_context, m_pageScale, m_pageScale);
        exportGanntPage(first, qMax(0, rows));
        cairo_show_page(m_context);
        cairo_restore(m_context);
    }
    // Puts back the height of the first page, so that pageHeight() does not report that of a
    // shorter last page after the export.
    m_pageHeight = qMin(m_visibleTasks, rowsPerPage()) * kRowHeight + 200;
    // Finishing writes the rest of the document; only then does cairo's status tell it all.
    cairo_surface_finish(m_surface);
    // The status has to be read before releaseCairo(), which destroys the surface and clears the
    // pointer.
    const cairo_status_t status = cairo_surface_status(m_surface);
    releaseCairo();
    if (status != CAIRO_STATUS_SUCCESS) {
        m_error = tr("Cannot write \"%1\": %2")
                      .arg(QFileInfo(path).fileName(), QString::fromUtf8(cairo_status_to_string(status)));
        qCWarning(lcPdfExport) << "cairo failed:" << cairo_status_to_string(status);
        // When the file itself failed, its message names the real cause, while cairo would only
        // report a write error.
        if (file.failure() != VLSaveFile::NoFailure)
            m_error = file.errorString();
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

// A page wider than viewers accept is drawn scaled down; tall charts are split into pages instead.
bool GanttPdfExport::openSurface(const QString &path, void *sink)
{
    // A layout 28800 points wide gets scale 0.5 and a page 14400 wide. Drawing code keeps using
    // unscaled coordinates.
    m_pageScale = m_pageWidth > kMaxPageSize ? double(kMaxPageSize) / m_pageWidth : 1.0;
    m_surface = cairo_pdf_surface_create_for_stream(writeToSaveFile, sink, m_pageWidth * m_pageScale,
                                                    m_pageHeight * m_pageScale);
    // cairo hands back an object in an error state instead of null, so success is tested through
    // the status of the surface and then of the context.
    if (cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS) {
        m_context = cairo_create(m_surface);
        if (cairo_status(m_context) == CAIRO_STATUS_SUCCESS)
            return true;
    }
    m_error = tr("Cannot create the PDF file \"%1\".").arg(QFileInfo(path).fileName());
    // Cairo is released first because destroying a surface can still write to the sink; only then
    // is the file cancelled.
    releaseCairo();
    static_cast<VLSaveFile *>(sink)->cancel();
    return false;
}

// Frees what was built on the context before the context, and the context before its surface.
// Pointers are cleared as it goes, so a second call does nothing and does not count the shaped
// texts twice.
void GanttPdfExport::releaseCairo()
{
    for (cairo_surface_t *icon : qAsConst(m_iconSurfaces))
        cairo_surface_destroy(icon);
    m_iconSurfaces.clear();
    // The layouts hold the shaping counts, so these are added up before the layouts are deleted.
    if (m_text)
        m_shaped += m_text->shapedCount();
    if (m_boldText)
        m_shaped += m_boldText->shapedCount();
    delete m_text;
    m_text = nullptr;
    delete m_boldText;
    m_boldText = nullptr;
    if (m_context)
        cairo_destroy(m_context);
    m_context = nullptr;
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = nullptr;
}

// Paints back to front: the backgrounds and grid come first, then the dependency lines, then the
// bars on top of them, and the outline last. The row range is stored in members because the
// methods called here read it from there.
void GanttPdfExport::exportGanntPage(int firstRow, int rows)
{
    m_firstRow = firstRow;
    m_rows = rows;
    // cairo's PDF backend merges the area of every drawing into one region; once a white page
    // covers it all, that merge stays a single rectangle instead of growing with each stroke.
    setColor(255, 255, 255);
    fillRect(QRectF(0, 0, m_pageWidth, m_pageHeight));
    drawDataTableFrame(rows);
    drawDataTableContent();
    drawTaskTableFrame();
    drawTaskDepend();
    drawTask();
    drawOutline();
}

// Creates the plain and bold layouts together on first use, so testing m_text alone is enough.
// Without a context nothing is created, and the text helpers then return 0 or draw nothing. Both
// layouts use the width tables kept in m_textWidths.
void GanttPdfExport::selectFont()
{
    if (!m_text && m_context) {
        m_text = new PdfTextLayout(m_context, m_fontFamily, 9, false, &m_textWidths[0]);
        m_boldText = new PdfTextLayout(m_context, m_fontFamily, 9, true, &m_textWidths[1]);
    }
}

double GanttPdfExport::textWidth(const QString &text, bool bold) const
{
    const PdfTextLayout *layout = bold ? m_boldText : m_text;
    return layout ? layout->width(text) : 0.0;
}

double GanttPdfExport::fontHeight() const
{
    return m_text ? m_text->height() : 0.0;
}

void GanttPdfExport::showText(double x, double y, const QString &text, bool bold)
{
    if (const PdfTextLayout *layout = bold ? m_boldText : m_text)
        layout->show(x, y, text);
}

void GanttPdfExport::setColor(int r, int g, int b, double alpha)
{
    cairo_set_source_rgba(m_context, r / 255.0, g / 255.0, b / 255.0, alpha);
}

void GanttPdfExport::setThemeColor(int role)
{
    const QColor color = m_document->themeColor(role);
    cairo_set_source_rgb(m_context, color.redF(), color.greenF(), color.blueF());
}

void GanttPdfExport::strokeLine(double x0, double y0, double x1, double y1)
{
    cairo_move_to(m_context, x0, y0);
    cairo_line_to(m_context, x1, y1);
    cairo_stroke(m_context);
}

void GanttPdfExport::fillRect(const QRectF &rect)
{
    cairo_rectangle(m_context, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(m_context);
}

// Draws the grey header, the centred titles and the column separators. A separator stands at the
// right edge of its column and runs down through the rows; the left edge of the table comes from
// drawOutline().
void GanttPdfExport::drawDataTableFrame(int rows)
{
    selectFont();
    setColor(241, 241, 241);
    fillRect(QRectF(kMargin, 80, m_tableWidth, 40));
    const double fh = fontHeight();
    const double yh = 80 + (40 - fh) / 2 + fh - 2;
    cairo_set_line_width(m_context, 0.5);
    cairo_save(m_context);
    double x = kMargin;
    for (const Column &column : qAsConst(m_columns)) {
        const int w = widthOf(column.widthClass);
        const double tw = textWidth(column.title);
        const bool even = column.widthClass == WcTask || column.widthClass == WcDates
            || column.widthClass == WcBaseDates;
        setColor(0, 0, 0);
        // Titles outside the three listed width classes sit half a point further left: in a column
        // 50 wide, a title 30 wide starts at 9.5 instead of 10.
        showText(x + (w - tw - (even ? 0 : 1)) / 2, yh, column.title);
        x += w;
        setColor(190, 190, 190);
        strokeLine(x, 80, x, 120 + kRowHeight * rows);
    }
    cairo_restore(m_context);
}

// Rows are counted from the top of the page, and m_firstRow turns that count into an index into
// m_visible. The rule is drawn above a row, so the bottom edge of the last row is left to the
// outline.
void GanttPdfExport::drawDataTableContent()
{
    selectFont();
    const double fh = fontHeight();
    for (int i = 0; i < m_rows; ++i) {
        VLTaskInfo *task = m_visible.at(m_firstRow + i);
        const double top = 120 + kRowHeight * i;
        setColor(190, 190, 190);
        strokeLine(kMargin, top, kMargin + m_tableWidth, top);
        // With a font height of 12, row 0 gets 120 + 24 - 6 - 2 = 136. drawPriority() repeats this
        // formula starting from the row's bottom edge, 144, so both must stay equal for the texts
        // of a row to line up.
        const double yc = top + kRowHeight - (kRowHeight - fh) / 2 - 2;
        setColor(0, 0, 0);
        const bool bold = isBold(task);
        double x = kMargin;
        for (const Column &column : qAsConst(m_columns)) {
            const int w = widthOf(column.widthClass);
            if (column.widthClass == WcTask) {
                // Names are left-aligned and indented by 20 points per outline level, unlike the
                // other texts, which are centred.
                showText(x + 20 * task->level, yc, task->name, bold);
            } else if (column.widthClass == WcPriority) {
                drawPriority(task, x, w, i, bold);
            } else {
                const QString text = getColumnContent(task, column.id);
                showText(x + (w - textWidth(text, bold)) / 2, yc, text, bold);
            }
            x += w;
        }
    }
}

void GanttPdfExport::drawPriority(VLTaskInfo *task, double x, double width, int row, bool bold)
{
    if (task->priority == 0) {
        const QString none = TranslateText::s_translateText.value(0);
        const double fh = fontHeight();
        const double yc = 144 + kRowHeight * row - (kRowHeight - fh) / 2 - 2;
        showText(x + (width - textWidth(none, bold)) / 2, yc, none, bold);
        return;
    }
    // The icon is 12 points square and starts 6 below the row's top, which centres it. If there is
    // no surface for the priority, the cell stays empty.
    if (cairo_surface_t *icon = iconSurface(task->priority))
        exportImage(icon, QRectF(x + (width - 12) / 2, 144 + kRowHeight * row - 18, 12, 12));
    // The caller sets black once per row, so the colour is restored for the columns that follow
    // the icon.
    setColor(0, 0, 0);
}

// Draws the chart's background and lower tier. The weekend shading is an opaque fill, so it must
// come before the grid lines or it would hide them.
void GanttPdfExport::drawTaskTableFrame()
{
    drawTaskTableHead();
    drawWeekendShading();
    cairo_set_line_width(m_context, 0.5);
    setColor(45, 66, 96, 0.07);
    for (int i = 0; i < m_rows; ++i)
        strokeLine(m_chartLeft, 144 + kRowHeight * i, m_chartLeft + m_timescaleWidth, 144 + kRowHeight * i);

    const QString format = getSubDateFormat();
    const QVector<QDateTime> &lower = lowerTicks();
    // On the hour scale a column is one working hour, so five days of 8 hours make 40 columns. On
    // other scales there is one column of equal width per lower tick.
    const int n = m_scaleUnit == UnitHour ? m_dayTicks.size() * hours() : lower.size();
    for (int i = 0; i < n; ++i) {
        // The first line is moved half a point inwards, and so is the closing line after the loop,
        // which keeps them inside the chart's edges.
        const double x = m_chartLeft + i * m_unitWidth + (i == 0 ? 0.5 : 0.0);
        drawTaskTableVertLine(x, m_rows, i != 0);
        if (m_scaleUnit == UnitHour)
            drawSubDateHour(x, i);
        else
            drawSubDate(x, VLVersion::s_locale.toString(lower.at(i), format));
    }
    drawTaskTableVertLine(m_chartLeft + n * m_unitWidth - 0.5, m_rows, false);
    drawUpperTier();
}

void GanttPdfExport::drawTaskTableHead()
{
    setColor(241, 241, 241);
    fillRect(QRectF(m_chartLeft, 80, m_timescaleWidth, 40));
    setColor(255, 255, 255);
    cairo_set_line_width(m_context, 0.5);
    strokeLine(m_chartLeft, 100, m_chartLeft + m_timescaleWidth, 100);
}

// Shades days off on the hour, day and week scales; coarser scales get none. Rectangles are given
// relative to the chart's left edge and the header's top, so y 40 is the first row. They are half
// a point wider on both sides so that neighbouring days overlap without a gap.
void GanttPdfExport::drawWeekendShading()
{
    setThemeColor(VLDocument::WeekendColor);
    if (m_scaleUnit == UnitHour || m_scaleUnit == UnitDay) {
        const double dayWidth = m_scaleUnit == UnitHour ? hours() * m_unitWidth : m_unitWidth;
        for (int i = 0; i < m_dayTicks.size(); ++i) {
            if (VLTaskInfo::isWorkday(m_document, m_dayTicks.at(i)) == 0)
                drawWeekendRect(QRectF(i * dayWidth - 0.5, 40, dayWidth + 1, kRowHeight * m_rows + 0.5));
        }
    } else if (m_scaleUnit == UnitWeek) {
        QList<unsigned int> daysOff;
        VLTaskInfo::onWeekWorkDays(m_document, daysOff, false);
        for (int i = 0; i < m_weekTicks.size(); ++i) {
            // A day off is placed by its offset k within the week: with a unit width of 70 and k
            // of 5, the shade starts at 49.5 and is 11 wide.
            for (unsigned int k : qAsConst(daysOff))
                drawWeekendRect(QRectF((i + k / 7.0) * m_unitWidth - 0.5, 40, m_unitWidth / 7 + 1,
                                       kRowHeight * m_rows + 0.5));
        }
    }
}

void GanttPdfExport::drawWeekendRect(const QRectF &rect)
{
    fillRect(rect.translated(m_chartLeft, 80));
}

// Draws one column boundary through the rows, and with upper set also a white divider through the
// lower header tier. The outermost lines of the chart leave the divider out.
void GanttPdfExport::drawTaskTableVertLine(double x, int rows, bool upper)
{
    cairo_set_line_width(m_context, 0.5);
    if (upper) {
        setColor(255, 255, 255);
        strokeLine(x, 100, x, 120);
    }
    setColor(233, 236, 238);
    strokeLine(x, 120, x, 120 + kRowHeight * rows + 0.5);
}

void GanttPdfExport::drawSubDate(double x, const QString &text)
{
    setColor(0, 0, 0);
    showText(x + (m_unitWidth - textWidth(text) - 1) / 2, (38 - fontHeight()) / 2 + 100, text);
}

void GanttPdfExport::drawSubDateHour(double x, int slot)
{
    // Slots run on across days, so the remainder gives the hour within a day: with work from 8 to
    // 16, slot 9 is labelled 9. The lower bound of 1 avoids a division by zero when both hours are
    // equal.
    const QString text = QString::number(m_workStartHour + slot % qMax(1, hours()));
    setColor(0, 0, 0);
    showText(x + (m_unitWidth - textWidth(text) - 2) / 2, (38 - fontHeight()) / 2 + 100, text);
}

void GanttPdfExport::drawUpperTier()
{
    const QVector<QDateTime> &ticks = upperTicks();
    for (int i = 0; i < ticks.size(); ++i) {
        double x = 0;
        if (m_scaleUnit == UnitHour) {
            // The hour scale shows working hours only, so the position is counted in whole days
            // rather than elapsed seconds: with 8 hours of 10 points, a tick two days after the
            // first lies 160 points in.
            x = m_chartLeft + ticks.first().date().daysTo(ticks.at(i).date()) * hours() * m_unitWidth;
        } else {
            // The boundary before a partial first unit lies outside the chart.
            if (ticks.at(i).toSecsSinceEpoch() < qint64(m_rangeStart))
                continue;
            // The check above also guarantees that the tick is not negative before it is cast to
            // unsigned.
            x = getPosXFromTimeSecs(unsigned(ticks.at(i).toSecsSinceEpoch()));
        }
        if (i == 0 && x - m_chartLeft < 0.00001)
            x += 0.5;
        drawMainDateAndVertLine(x, ticks.at(i));
    }
}

// Draws the divider and label of one upper-tier unit. The divider stops at 99.5, short of the
// white line between the tiers at 100. The format depends on the lower tier's unit; hour and day
// scales use the document date format.
void GanttPdfExport::drawMainDateAndVertLine(double x, const QDateTime &tick)
{
    setColor(135, 135, 135);
    cairo_set_line_width(m_context, 0.5);
    strokeLine(x, 80, x, 99.5);
    selectFont();
    QString format;
    switch (m_scaleUnit) {
    case UnitYear: format = QStringLiteral("yy"); break;
    case UnitQuarter:
    case UnitMonth: format = QStringLiteral("MMM yyyy"); break;
    case UnitWeek: format = QStringLiteral("MMM dd,yyyy"); break;
    default: format = DataFormat::currentDateFormat(); break;
    }
    const QString text = VLVersion::s_locale.toString(tick, format);
    const double w = textWidth(text);
    // A label may run at most 6 points past the chart's right edge. With the edge at 1000 and a
    // text 40 wide, x 960 ends at 1003 and is drawn, while x 964 ends at 1007 and is dropped. The
    // divider stays either way.
    if (x + 3 + w > m_chartLeft + m_timescaleWidth + 6)
        return;
    setColor(0, 0, 0);
    showText(x + 3, (38 - fontHeight()) / 2 + 80, text);
}

// Draws an arrow from the finish of a task to the start of each task in its dependIds. Lines leave
// at the middle of the row, run across, then go up or down to the target's bar.
void GanttPdfExport::drawTaskDepend()
{
    cairo_set_line_width(m_context, 0.75);
    setColor(128, 128, 128);
    for (int r = 0; r < m_rows; ++r) {
        const VLTaskInfo *from = m_visible.at(m_firstRow + r);
        if (from->dependIds.isEmpty())
            continue;
        const double xs = from->milestone ? milestoneCenterX(from) + 6 : taskX(from->finish);
        const double ys = 132 + kRowHeight * r;
        for (unsigned int id : from->dependIds) {
            const int row = rowOf(id);
            const int g = row - m_firstRow;
            // Skips targets that have no row, lie on another page or are the task itself, so a
            // link across a page break is not drawn.
            if (row < 0 || g == r || g < 0 || g >= m_rows)
                continue;
            const VLTaskInfo *to = m_visible.at(row);
            const bool above = g < r;
            const double xe = to->milestone ? milestoneCenterX(to) : taskX(to->start) + 3;
            const double yb = 126 + kRowHeight * g;
            // The tip stops one point outside the 12 point bar. From row 0 to row 2 it ends at
            // 173, above the bar at 174; from row 2 to row 0 it ends at 139, below the bar that
            // ends at 138.
            const double ye = above ? yb + 13 : yb - 1;
            cairo_move_to(m_context, xs, ys);
            // When the target is left of the diamond's tip or less than 6 points to its right, the
            // line first steps out 6 points, moves to the row's edge and crosses there, so it does
            // not run back through the diamond.
            if (from->milestone && xe - xs < 6) {
                const double v = above ? -12 : 12;
                cairo_line_to(m_context, xs + 6, ys);
                cairo_line_to(m_context, xs + 6, ys + v);
                cairo_line_to(m_context, xe, ys + v);
            } else {
                cairo_line_to(m_context, xe, ys);
            }
            cairo_line_to(m_context, xe, ye);
            // The arrowhead's wings lie on the side the line comes from: below the tip when
            // pointing up, above it when pointing down.
            const double a = above ? 4 : -4;
            cairo_move_to(m_context, xe - 2.5, ye + a);
            cairo_line_to(m_context, xe, ye);
            cairo_line_to(m_context, xe + 2.5, ye + a);
            cairo_stroke(m_context);
        }
    }
}

// Milestones are tested first, so a milestone is drawn as a diamond even if it has children. Other
// tasks are split at their progress point.
void GanttPdfExport::drawTask()
{
    for (int r = 0; r < m_rows; ++r) {
        const VLTaskInfo *task = m_visible.at(m_firstRow + r);
        const double y = 126 + kRowHeight * r;
        if (task->milestone) {
            drawMilestone(QPointF(milestoneCenterX(task), y));
            continue;
        }
        const double x0 = taskX(task->start);
        const double w = taskX(task->finish) - x0;
        // Progress is the ratio of the two widths, held between 0 and 1, and 0 when countWidth is
        // not positive. With 3 of 12 the share is 0.25, so a bar 200 wide gets 50 points in the
        // task colour and 150 in the other.
        const double share = task->countWidth > 0 ? qBound(0.0, task->firstWidth / task->countWidth, 1.0) : 0.0;
        const double pw = w * share;
        if (task->isParent()) {
            drawParent(QPointF(x0, y), w, pw);
            continue;
        }
        setThemeColor(VLDocument::TaskColor);
        fillRect(QRectF(x0, y, pw, 12));
        setThemeColor(VLDocument::ParentTaskColor);
        fillRect(QRectF(x0 + pw, y, w - pw, 12));
    }
}

// A summary is a bracket whose ends slope down to points; a short one gets narrower slopes.
void GanttPdfExport::drawParent(const QPointF &topLeft, double width, double progressWidth)
{
    double b = 12;
    double total = width;
    // b is the width of both slopes together. A width of 7.5 gives b 7 and a total of 9.5, so the
    // underside runs from 3.5 to 6 and the slopes do not cross.
    if (width < 12) {
        b = std::trunc(width);
        total = width + 2;
    }
    const double x0 = topLeft.x();
    const double y = topLeft.y();
    const double h = 12 * 0.7;
    cairo_move_to(m_context, x0, y);
    cairo_line_to(m_context, x0, y + 12);
    cairo_line_to(m_context, x0 + b / 2, y + h);
    cairo_line_to(m_context, x0 + total - b / 2, y + h);
    cairo_line_to(m_context, x0 + total, y + 12);
    cairo_line_to(m_context, x0 + total, y);
    cairo_close_path(m_context);
    setThemeColor(VLDocument::ParentTaskColor);
    cairo_fill(m_context);
    setThemeColor(VLDocument::TaskColor);
    // Progress covers only the upper 8.4 points and is measured on the true width, not the widened
    // total, so the pointed ends keep the summary colour.
    fillRect(QRectF(x0, y, progressWidth, h));
}

// Fills a diamond 12 points wide and high, hanging from the given top point. drawTaskDepend()
// relies on the half width of 6 to start its lines at the right tip.
void GanttPdfExport::drawMilestone(const QPointF &top)
{
    cairo_move_to(m_context, top.x(), top.y());
    cairo_line_to(m_context, top.x() + 6, top.y() + 6);
    cairo_line_to(m_context, top.x(), top.y() + 12);
    cairo_line_to(m_context, top.x() - 6, top.y() + 6);
    cairo_close_path(m_context);
    setThemeColor(VLDocument::MilestoneColor);
    cairo_fill(m_context);
}

void GanttPdfExport::drawOutline()
{
    setColor(190, 190, 190);
    cairo_set_line_width(m_context, 0.5);
    // With the page height of rows * 24 + 200, the lower edge falls at 120 + 24 * rows, exactly
    // under the last row. This needs m_pageHeight to be that of the current page.
    cairo_rectangle(m_context, kMargin, 80, m_pageWidth - 2 * kMargin, m_pageHeight - 2 * kMargin);
    cairo_stroke(m_context);
}
