/*
 * Turns the content of the selected view into printed sheets. contentSize() measures that content,
 * sheetGrid() derives the sheet counts and scale from it and the print settings, and tileOrigin()
 * places each sheet over the content. drawSheets() then scales, shifts and clips the painter per
 * sheet and has the view draw its whole content through that window. preview() and print() both
 * set the page layout before they begin the painter, and print() also checks the page range and
 * reports errors. The document, views and source must be set first, since without them the grid
 * has no sheets.
 */
#include "printrenderer.h"

#include "customtable.h"
#include "customview.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "resourcestatusview.h"
#include "resourcetableview.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlprintconfig.h"
#include "vlrowindex.h"
#include "vltaskcollection.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcPrint, "velmora.print")

namespace {
// The report view's description line sits this far above its table.
constexpr double kReportTitleSpace = 10;

// Sheets for a ratio of content to page: a content that overruns a sheet by less than 1 % of
// the sheet takes no further sheet.
int sheetsFor(double ratio)
{
    // Adding 0.49 before rounding rounds up with a small tolerance: 2.005 becomes 2.495 and gives
    // 2 sheets, while 2.02 becomes 2.51 and gives 3.
    return ratio > 0 ? qRound(ratio + 0.49) : 0;
}
} // namespace

void PrintRenderer::setTaskViews(GtTreeView *table, GanttGraphicsView *chart)
{
    m_taskTable = table;
    m_chart = chart;
}

void PrintRenderer::setResourceViews(ResourceTableView *table, ResourceStatusView *usageGrid)
{
    m_resourceTable = table;
    m_usageGrid = usageGrid;
}

QSizeF PrintRenderer::pageSize(const VLPrintConfig &config)
{
    const double w = UnitUtil::unitToPixel(config.width, unsigned(config.unit));
    const double h = UnitUtil::unitToPixel(config.height, unsigned(config.unit));
    // The configured width and height may come in either order, because the orientation flag alone
    // decides which side lies across: 1000 by 700 in portrait gives 700 by 1000.
    if (config.portrait)
        return QSizeF(qMin(w, h), qMax(w, h));
    return QSizeF(qMax(w, h), qMin(w, h));
}

PrintRenderer::SheetGrid PrintRenderer::sheetGrid(const VLPrintConfig &config, const QSizeF &content)
{
    SheetGrid grid;
    const QSizeF page = pageSize(config);
    grid.pageWidth = page.width();
    grid.pageHeight = page.height();
    const double s = UnitUtil::dpiScale();
    // Margins count as part of the content on both sides, so they are scaled along with it and
    // surround the whole grid rather than each sheet.
    const double width = content.width() + 2 * config.left * s;
    const double height = content.height() + 2 * config.top * s;
    // Nothing to lay out: the counts stay 0 so that no empty job is begun.
    if (!(grid.pageWidth > 0) || !(grid.pageHeight > 0) || !(width > 0) || !(height > 0))
        return grid;
    if (config.fittoSheet) {
        if (config.hSheet < 1 || config.vSheet < 1)
            return grid;
        grid.columns = config.hSheet;
        grid.rows = config.vSheet;
        // The tighter direction sets the one scale, which keeps proportions. Two columns and one
        // row of 800 by 1000 pages for a content of 3200 by 1000 give min(1600 / 3200, 1000 /
        // 1000) = 0.5. A small content gets a scale above 1 and is enlarged.
        grid.scale = qMin(grid.columns * grid.pageWidth / width, grid.rows * grid.pageHeight / height);
        return grid;
    }
    if (config.zoom < 1)
        return grid;
    // Here the scale is given and the counts follow: at zoom 50 a width of 3200 becomes 1600,
    // which takes two columns of 800.
    grid.scale = config.zoom * 0.01;
    grid.columns = sheetsFor(width * grid.scale / grid.pageWidth);
    grid.rows = sheetsFor(height * grid.scale / grid.pageHeight);
    return grid;
}

QSizeF PrintRenderer::contentSize(double *leftWidth) const
{
    double left = 0;
    // A default QSizeF is invalid and counts as empty, so a source whose views are not set ends up
    // with no sheets.
    QSizeF size;
    if (m_document) {
        switch (m_source) {
        case Source::Tasks:
            if (m_taskTable && m_chart && m_document->taskCollection) {
                left = std::trunc(m_taskTable->columnX(m_taskTable->columnCount() - 1));
                const VLRowIndex &rows = m_document->rowIndex();
                // Without rows there is no last row to take the bottom from, so the height comes
                // from the position reported for row -1.
                const double bottom = rows.rowCount() > 0 ? rows.rowBottom(rows.rowCount() - 1)
                                                          : m_document->getRowYByRow(-1, false);
                size = QSizeF(left + m_document->taskCollection->totalWidth, std::trunc(bottom));
            }
            break;
        case Source::Resources:
            if (m_resourceTable && m_resourceTable->table()) {
                const CustomTable *table = m_resourceTable->table();
                left = std::trunc(table->width);
                // A missing usage grid adds no width, which leaves the resource table to be laid
                // out alone.
                const double grid = m_usageGrid && m_usageGrid->table() ? std::trunc(m_usageGrid->table()->width) : 0;
                size = QSizeF(left + grid, std::trunc(table->height));
            }
            break;
        case Source::Report:
            if (m_report && m_report->table())
                size = QSizeF(std::trunc(m_report->table()->width), std::trunc(m_report->table()->height));
            break;
        case Source::None:
            break;
        }
    }
    if (leftWidth)
        *leftWidth = left;
    return size;
}

PrintRenderer::SheetGrid PrintRenderer::sheetGrid() const
{
    if (!m_document)
        return SheetGrid();
    const QSizeF content = contentSize();
    // A view with nothing to show prints no margins alone.
    if (content.isEmpty())
        return SheetGrid();
    return sheetGrid(m_document->printConfig, content);
}

QPointF PrintRenderer::tileOrigin(const SheetGrid &grid, int sheet) const
{
    if (!m_document || grid.count() < 1 || grid.scale <= 0)
        return QPointF();
    const VLPrintConfig &config = m_document->printConfig;
    const double s = UnitUtil::dpiScale();
    // The tile is one page measured in content pixels: a page 800 wide at scale 0.5 covers 1600.
    // The rounding must match that in drawSheets(), or the step between tiles and their clip width
    // would differ and leave gaps or overlaps.
    const double tw = qRound(grid.pageWidth / grid.scale);
    const double th = qRound(grid.pageHeight / grid.scale);
    const QSizeF content = contentSize();
    double ox = -config.left * s;
    double oy = -config.top * s;
    if (m_source == Source::Report && m_report && m_report->table()) {
        // A report table keeps its own position in the scene, so the tiles start from there, with
        // room above for the description line.
        ox = m_report->table()->x - config.left * s;
        oy = m_report->table()->y - kReportTitleSpace * UnitUtil::dpiScale96() - config.top * s;
    }
    // Sheets run left to right, then down: with 3 columns, sheet 4 is row 1, column 1.
    const int r = sheet / grid.columns;
    const int c = sheet % grid.columns;
    // The grid is centred on the content plus margins: its overhang is split between the sides.
    const double x = c * tw + ox - (tw * grid.columns - (content.width() + 2 * config.left * s)) / 2;
    // As for x, half the overhang moves the grid outwards: two rows of 1000 over 1600 of content
    // and margins leave 400, so the first tile starts 200 higher.
    const double y = r * th + oy - (th * grid.rows - (content.height() + 2 * config.top * s)) / 2;
    return QPointF(x, y);
}

double PrintRenderer::deviceFactor(QPainter &painter)
{
    QPaintDevice *device = painter.device();
    // A point is 1/72 inch, so a 600 dpi device gives about 8.33.
    return device ? device->logicalDpiX() / 72.0 : 1.0;
}

void PrintRenderer::applyOrientation(QPrinter *printer) const
{
    printer->setPageOrientation(m_document->printConfig.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // The margins are already part of the laid-out content, so the printer's own are set to zero
    // and the full paper is used. Otherwise both would add up.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer->setFullPage(true);
}

int PrintRenderer::drawSheets(QPrinter *printer, QPainter &painter, int first, int last)
{
    if (!m_document || !printer)
        return 0;
    if (m_source == Source::Tasks && m_document->taskCollection)
        m_document->taskCollection->updateTaskPoint();
    const SheetGrid grid = sheetGrid();
    // The range is clamped to the existing sheets, and one that ends up empty draws nothing.
    first = qMax(1, first);
    last = qMin(last, grid.count());
    if (grid.count() < 1 || first > last)
        return 0;
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    // Fits the page in 96-dpi pixels onto the device's paper with one factor for both directions,
    // so nothing is stretched if the proportions differ. A page 800 wide on paper 4800 dots wide
    // gives 6, and with a grid scale of 0.5 each content pixel takes 3 dots.
    const double f = qMin(paper.width() / grid.pageWidth, paper.height() / grid.pageHeight);
    const double factor = deviceFactor(painter);
    const double tw = qRound(grid.pageWidth / grid.scale);
    const double th = qRound(grid.pageHeight / grid.scale);
    painter.save();
    painter.scale(f * grid.scale, f * grid.scale);
    int drawn = 0;
    for (int sheet = first - 1; sheet < last; ++sheet) {
        if (drawn > 0)
            printer->newPage();
        double left = 0;
        const QSizeF content = contentSize(&left);
        m_contentRect = QRectF(QPointF(0, 0), content);
        const QPointF origin = tileOrigin(grid, sheet);
        painter.save();
        // The painter is already scaled, so this shift and the clip below are in content
        // coordinates. The clip keeps the neighbouring tiles' content off this sheet, as the views
        // draw everything each time.
        painter.translate(-origin);
        painter.setClipRect(QRectF(origin, QSizeF(tw, th)), Qt::ReplaceClip);
        painter.setClipping(true);
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawContent(painter, left, factor);
        // Also undoes the sideways shifts made while drawing the right-hand part, so the next
        // sheet starts from the scaled painter again.
        painter.restore();
        ++drawn;
    }
    painter.restore();
    return drawn;
}

void PrintRenderer::drawContent(QPainter &painter, double leftWidth, double factor)
{
    // Whole dots per point, at least 1: 8.33 becomes 8. The views are set back to 1 after drawing,
    // so the print ratio does not outlast the sheet. Their pointers need no check here, because a
    // source without its main view has no sheets.
    const int ratio = qMax(1, int(factor));
    switch (m_source) {
    case Source::Tasks:
        drawTasks(painter, leftWidth, factor);
        break;
    case Source::Resources:
        m_resourceTable->setPrintDeviceRatio(ratio);
        m_resourceTable->drawLeftTableView(painter, true);
        m_resourceTable->setPrintDeviceRatio(1);
        if (m_usageGrid) {
            painter.translate(leftWidth + UnitUtil::dpiScale96(), 0);
            m_usageGrid->setPrintDeviceRatio(ratio);
            m_usageGrid->drawRightStatusView(painter, true);
            m_usageGrid->setPrintDeviceRatio(1);
        }
        break;
    case Source::Report:
        m_report->setPrintDeviceRatio(ratio);
        m_report->drawCusomView(painter, true);
        m_report->setPrintDeviceRatio(1);
        break;
    case Source::None:
        break;
    }
}

void PrintRenderer::drawTasks(QPainter &painter, double leftWidth, double factor)
{
    // The table paints at its stored offsets; they go to 0 for the page and come back as they
    // were, so the screen keeps its scroll position. The chart ignores its own in print mode.
    const int hOffset = m_taskTable->hOffset();
    const int vOffset = m_taskTable->vOffset();
    m_taskTable->setHOffset(0);
    m_taskTable->setVOffset(0);
    m_taskTable->setPrintMode(true, int(factor));
    m_taskTable->drawTreeView(painter);
    m_taskTable->setPrintMode(false);
    m_taskTable->setHOffset(hOffset);
    m_taskTable->setVOffset(vOffset);
    // The chart draws from its own left edge, so it is moved past the table. The caller's restore
    // takes this back.
    painter.translate(leftWidth, 0);
    m_chart->setPrintMode(true, factor);
    m_chart->drawTaskView(painter);
    m_chart->setPrintMode(false);
}

void PrintRenderer::preview(QPrinter *printer)
{
    if (!m_document || !printer)
        return;
    applyOrientation(printer);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    drawSheets(printer, painter, 1, sheetGrid().count());
    painter.end();
}

bool PrintRenderer::print(QPrinter *printer, QWidget *progressParent)
{
    m_error.clear();
    if (!m_document || !printer) {
        m_error = tr("There is no document to print.");
        return false;
    }
    // Checked before the painter begins, so that an empty print starts no job.
    const SheetGrid grid = sheetGrid();
    if (grid.count() < 1) {
        m_error = tr("There is nothing to print: the view is empty, or the paper size, the zoom "
                     "or the number of sheets is zero.");
        return false;
    }
    int first = 1;
    int last = grid.count();
    // A missing end page means up to the last sheet, and an end beyond it is cut back: with 12
    // sheets, 3 to 20 prints 3 to 12, while a start at 13 is refused.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = printer->fromPage();
        last = printer->toPage() > 0 ? qMin(printer->toPage(), grid.count()) : grid.count();
        if (first > last) {
            m_error = tr("Pages %1 to %2 are not in the print, which has %3 pages.")
                          .arg(printer->fromPage()).arg(printer->toPage()).arg(grid.count());
            return false;
        }
    }
    applyOrientation(printer);
    QPainter painter;
    if (!painter.begin(printer)) {
        m_error = tr("The printer \"%1\" could not be started.").arg(printer->printerName());
        qCWarning(lcPrint) << "printer did not begin" << printer->printerName() << printer->outputFileName();
        return false;
    }
    if (!progressParent) {
        drawSheets(printer, painter, first, last);
        return painter.end();
    }
    // The bar counts finished sheets: for sheets 3 to 5 it runs from 2 to 5.
    QProgressDialog progress(tr("Preview..."), tr("&Cancel"), first - 1, last, progressParent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setWindowTitle(tr("Print"));
    for (int sheet = first; sheet <= last && !progress.wasCanceled(); ++sheet) {
        progress.setValue(sheet - 1);
        // Lets a click on Cancel arrive between sheets, which is why the flag is read again right
        // after.
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            break;
        // Each call below draws a single sheet and so starts no page itself, which leaves the page
        // break to this loop. The first sheet uses the page opened by begin().
        if (sheet > first)
            printer->newPage();
        drawSheets(printer, painter, sheet, sheet);
    }
    progress.setValue(last);
    // Reached after a cancel too, so the painter is ended either way and its result is returned.
    return painter.end();
}
