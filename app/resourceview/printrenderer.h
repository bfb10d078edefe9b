#ifndef PRINTRENDERER_H
#define PRINTRENDERER_H

#include <QCoreApplication>
#include <QRectF>
#include <QSizeF>
#include <QString>

class CustomView;
class GanttGraphicsView;
class GtTreeView;
class QPainter;
class QPrinter;
class QWidget;
class ResourceStatusView;
class ResourceTableView;
class VLDocument;
class VLPrintConfig;

// Lays the whole content of the view in front (task table and chart, resource table and usage
// grid, or a report) over a grid of sheets sized by the document's print settings, and draws
// each sheet as one clipped tile of that content. The owner says which view is in front; the
// renderer knows the views' print forms and nothing of the window around them.
class PrintRenderer
{
    Q_DECLARE_TR_FUNCTIONS(PrintRenderer)
public:
    enum class Source { None, Tasks, Resources, Report };

    // The grid of sheets: rows down, columns across, the page in 96-dpi pixels and the scale
    // from content pixels to page pixels. No sheets means nothing to print.
    struct SheetGrid
    {
        int rows = 0;
        int columns = 0;
        double pageWidth = 0;
        double pageHeight = 0;
        double scale = 0;
        int count() const { return rows * columns; }
    };

    void setDocument(VLDocument *document) { m_document = document; }
    VLDocument *document() const { return m_document; }
    void setTaskViews(GtTreeView *table, GanttGraphicsView *chart);
    // The usage grid may be absent; the resource table is then printed alone.
    void setResourceViews(ResourceTableView *table, ResourceStatusView *usageGrid);
    void setReportView(CustomView *report) { m_report = report; }
    void setSource(Source source) { m_source = source; }
    Source source() const { return m_source; }

    // The page in pixels for the orientation: the narrow side across in portrait.
    static QSizeF pageSize(const VLPrintConfig &config);
    // Sheet counts and scale for a content of this size (without margins).
    static SheetGrid sheetGrid(const VLPrintConfig &config, const QSizeF &content);
    // The content of the view in front, each part truncated to whole pixels; leftWidth gets
    // the width of the left part (the table beside a chart).
    QSizeF contentSize(double *leftWidth = nullptr) const;
    SheetGrid sheetGrid() const;
    // The content rectangle of the last sheet drawn; empty before the first.
    QRectF printContentRect() const { return m_contentRect; }
    // Top-left corner of a sheet's tile (0-based, row by row) in content coordinates.
    QPointF tileOrigin(const SheetGrid &grid, int sheet) const;

    // Draws sheets first..last (1-based, inclusive) on a painter active on printer; the first
    // goes on the page the painter opened, each later one on a new page. Returns the number drawn.
    int drawSheets(QPrinter *printer, QPainter &painter, int first, int last);
    // Renders every sheet, for the print preview.
    void preview(QPrinter *printer);
    // Prints the sheets of the printer's print range. Nothing to print, a range beyond the
    // sheets or a printer that does not start gives false and errorString(); no job is begun
    // then. With a progress parent a cancellable progress dialog follows the sheets.
    bool print(QPrinter *printer, QWidget *progressParent = nullptr);
    QString errorString() const { return m_error; }

    // Device pixels per point of the painter's device (1.0 without a device): the task views
    // divide their font sizes by its whole part while printing.
    static double deviceFactor(QPainter &painter);

private:
    void applyOrientation(QPrinter *printer) const;
    void drawContent(QPainter &painter, double leftWidth, double factor);
    void drawTasks(QPainter &painter, double leftWidth, double factor);

    VLDocument *m_document = nullptr;
    GtTreeView *m_taskTable = nullptr;
    GanttGraphicsView *m_chart = nullptr;
    ResourceTableView *m_resourceTable = nullptr;
    ResourceStatusView *m_usageGrid = nullptr;
    CustomView *m_report = nullptr;
    Source m_source = Source::None;
    QRectF m_contentRect;
    QString m_error;
};

#endif
