#ifndef GANTTPDFEXPORT_H
#define GANTTPDFEXPORT_H

#include "vlganttmodule_export.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVector>

#include "pdftextlayout.h"

// cairo's own handle types, declared here so the header does not need cairo's.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class VLDocument;
class VLTaskInfo;

// Writes the task table and the Gantt chart of one document as a PDF. One exporter serves one
// export: construct it, call exportGannt() and destroy it. Lengths are PDF points, origin top left.
class VLGANTTMODULE_EXPORT GanttPdfExport : public QObject
{
    Q_OBJECT
public:
    explicit GanttPdfExport(VLDocument *document);
    ~GanttPdfExport() override;

    // The whole export. The file is complete when this returns true; on false an existing
    // file at path is left as it was and errorString() says why.
    bool exportGannt(const QString &path);
    QString errorString() const { return m_error; }

    // The measuring pass; exportGannt() runs it. False when there is nothing to measure with.
    bool initExport();

    // Page x of a time; the second on the hour scale.
    double getPosXFromTimeSecs(unsigned int time) const;
    double getHourPosXFromTimeSecs(unsigned int time) const;
    // Lower-tier label format; selects the font on the drawing context when there is one.
    QString getSubDateFormat();
    // Text of one table cell, by the column's kind or its title; empty for an unknown one.
    QString getColumnContent(VLTaskInfo *task, int columnId) const;
    QString getColumnContent(VLTaskInfo *task, const QString &title) const;
    // Centre x of a milestone's diamond.
    double milestoneCenterX(const VLTaskInfo *task) const;

    // The measured layout.
    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    int pageCount() const;
    int rowsPerPage() const;
    int timescaleWidth() const { return m_timescaleWidth; }
    int tableWidth() const { return m_tableWidth; }
    int chartLeft() const { return m_chartLeft; }
    int scaleUnit() const { return m_scaleUnit; }
    double unitWidth() const { return m_unitWidth; }
    int visibleTasks() const { return m_visibleTasks; }
    unsigned int rangeStart() const { return m_rangeStart; }
    unsigned int rangeEnd() const { return m_rangeEnd; }
    int workStartHour() const { return m_workStartHour; }
    int workEndHour() const { return m_workEndHour; }
    QString fontFamily() const { return m_fontFamily; }

    // Image helpers.
    static bool saveImageToFile(const QImage &image, const QString &path);
    static QString suffixToFormat(const QString &suffix);
    static QString formatToSuffix(const QString &format);
    // The icon of a task priority 1 to 8 (the program's resource when it has one, else drawn
    // here); a null image for any other value.
    static QImage priorityImage(int priority);

    // How many texts the export shaped, for tests: each distinct text once per font, and a
    // text drawn many times at most twice more.
    int shapedTexts() const { return m_shaped; }

    // A page never exceeds this many points in either direction (what PDF viewers accept).
    static constexpr int kMaxPageSize = 14400;

private:
    // Width classes of the table columns.
    enum WidthClass {
        WcId, WcTask, WcDates, WcBaseDates, WcDuration, WcProgress, WcPriority, WcResources,
        WcHyperlinks, WcCost, WcWork, WcRemainingCost, WcEarlySlack, WcLateSlack, WcCritical,
        WcNotes, WcBaselineCost, WcOutlineLevel, WcCount
    };
    struct Column {
        int id = -1;
        int widthClass = -1;
        QString title;
    };

    // Measuring pass steps.
    void initTaskSize();
    void setTaskMinMaxDate();
    void getWorkDayStartEndTime();
    bool determineTableAndPageSize();
    void collectColumns();
    void measureHeaders(const PdfTextLayout &text);
    void measureTask(const PdfTextLayout &text, VLTaskInfo *task);
    // A row is drawn bold when its font is, as the table shows summaries (and what the user
    // made bold).
    static bool isBold(const VLTaskInfo *task);
    void determineTimescaleWidth();
    void createTaskTableTitleDateList();
    void adjustDateListHeadTail();
    void setTaskTableUnit();
    void buildRowIndex();

    // Drawing pass.
    bool openSurface(const QString &path, void *sink);
    void exportGanntPage(int firstRow, int rows);
    void selectFont();
    double textWidth(const QString &text, bool bold = false) const;
    double fontHeight() const;
    void showText(double x, double y, const QString &text, bool bold = false);
    void setColor(int r, int g, int b, double alpha = 1.0);
    void setThemeColor(int role);
    void strokeLine(double x0, double y0, double x1, double y1);
    void fillRect(const QRectF &rect);
    void drawDataTableFrame(int rows);
    void drawDataTableContent();
    void drawPriority(VLTaskInfo *task, double x, double width, int row, bool bold);
    void drawTaskTableFrame();
    void drawTaskTableHead();
    void drawWeekendShading();
    void drawWeekendRect(const QRectF &rect);
    void drawTaskTableVertLine(double x, int rows, bool upper);
    void drawSubDate(double x, const QString &text);
    void drawSubDateHour(double x, int slot);
    void drawUpperTier();
    void drawMainDateAndVertLine(double x, const QDateTime &tick);
    void drawTaskDepend();
    void drawTask();
    void drawParent(const QPointF &topLeft, double width, double progressWidth);
    void drawMilestone(const QPointF &top);
    void drawOutline();
    void exportImage(cairo_surface_t *image, const QRectF &rect);
    cairo_surface_t *iconSurface(int priority);
    void releaseCairo();

    // Helpers.
    double taskX(unsigned int time) const;
    int widthOf(int widthClass) const { return widthClass >= 0 ? m_widths[widthClass] : 0; }
    int rowOf(unsigned int id) const { return m_rowById.value(id, -1); }
    const QVector<QDateTime> &lowerTicks() const;
    const QVector<QDateTime> &upperTicks() const;
    int hours() const { return m_workEndHour - m_workStartHour; }
    int calendarDays() const;
    bool hasCost(VLTaskInfo *task) const;
    QString dateText(unsigned int time) const;
    QString finishText(unsigned int start, unsigned int finish) const;
    QString durationText(VLTaskInfo *task) const;
    QString moneyText(double amount) const;
    static int widthClassOf(int columnId);
    static int columnIdOf(const QString &title);

    VLDocument *m_document = nullptr;
    cairo_t *m_context = nullptr;
    cairo_surface_t *m_surface = nullptr;
    PdfTextLayout *m_text = nullptr; // on m_context
    PdfTextLayout *m_boldText = nullptr; // on m_context
    // Widths of texts in the plain and the bold font, shared by measuring and drawing.
    PdfTextLayout::ShapeTable m_textWidths[2];
    QString m_fontFamily;
    int m_timescaleWidth = 0;
    bool m_hourDurations = false;
    unsigned int m_minStart = 0;
    unsigned int m_maxFinish = 0;
    unsigned int m_rangeStart = 0;
    unsigned int m_rangeEnd = 0;
    int m_workStartHour = 8;
    int m_workEndHour = 16;
    int m_pageHeight = 596;
    int m_pageWidth = 0;
    double m_unitWidth = 0.0;
    int m_scaleUnit = 4;
    int m_firstRow = 0;
    int m_rows = 0;
    QVector<QDateTime> m_yearTicks;
    QVector<QDateTime> m_quarterTicks;
    QVector<QDateTime> m_monthTicks;
    QVector<QDateTime> m_weekTicks;
    QVector<QDateTime> m_dayTicks;
    QVector<qint64> m_lowerTickSecs;
    int m_widths[WcCount] = {};
    int m_tableWidth = 0;
    int m_chartLeft = 0;
    int m_visibleTasks = 0;
    bool m_measured = false;
    double m_pageScale = 1.0;
    QVector<VLTaskInfo *> m_visible;
    QHash<unsigned int, int> m_rowById;
    QHash<unsigned int, int> m_tagById;
    QVector<Column> m_columns;
    QHash<int, cairo_surface_t *> m_iconSurfaces;
    mutable QHash<const VLTaskInfo *, QString> m_durationTexts;
    mutable QHash<unsigned int, QString> m_dateTexts;
    QString m_error;
    int m_shaped = 0;
};

#endif
