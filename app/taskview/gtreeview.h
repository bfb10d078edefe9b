#ifndef GTREEVIEW_H
#define GTREEVIEW_H

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QStringList>
#include <QVector>

class GtColumnLayout;
class QFontMetrics;
class VLDocument;
class VLTaskInfo;

// The task table: one row per visible task, rows at the document's row positions under a
// header as tall as the chart's timescale, so both views line up row for row. Everything is
// painted by hand from the document on every repaint; the grid keeps no task data of its own.
// It knows no main window: what the main window must refresh is announced by signals.
class GtTreeView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GtTreeView(QWidget *parent = nullptr);
    ~GtTreeView() override;

    // The active document; the active cell and selection start empty for each new one.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }

    // Counts and geometry; 0 or -1 without a document.
    int columnCount() const;
    int rowCount() const;
    double columnX(int i) const;
    double columnWidth(int i) const;
    int columnFromPos(double x, bool edge) const;
    void updateSceneWidth();
    void updateViewRow(VLTaskInfo *task);
    QString getElidedText(const QString &text, int width) const;
    static double taskIndent(const VLTaskInfo *task);

    // Painting on any painter. In print mode the grid paints in scene coordinates with print
    // pens, culls nothing and divides font sizes by the device ratio; the caller sets the
    // offsets to 0 and back.
    void drawTreeView(QPainter &painter);
    void drawMoveSelecMutilRow(QPoint press, QPoint current, QPainter &painter);
    void setPrintMode(bool printing, int deviceRatio = 1);
    bool isPrintMode() const { return m_printing; }

    // Selection.
    void clickMutiRow(bool multi, bool toggle, int row);
    void setClickMutiRowActive();
    void outRowSetLastRow();
    void oneRow();
    void clearSelMutiData();
    void clearInterface();
    void setActiveTaskInfoByRow(int row);
    void pressGanttViewSelectTreeView(int row);
    bool pressParentToggler(VLDocument *document, VLTaskInfo *task, QPoint pos);

    // Scene rectangle of the active cell: top-left corner, its column's width, row height + 1.
    QRectF m_activeCellRect;
    // Scroll offsets in pixels; the vertical one is the chart's vertical scroll value.
    int m_vOffset = 0;
    int m_hOffset = 0;
    // The active cell; m_activeColumn is -1 while whole rows are selected.
    int m_activeRow = -1;
    int m_activeColumn = -1;
    // Selected visible rows, ascending.
    QList<int> m_selectedRows;
    // Font previewed on the selected rows: 1 its family, 2 its point size, 0 none.
    QFont m_previewFont;
    int m_previewMode = 0;

signals:
    // A typed start or finish for the chart to apply to the task.
    void dateChange(QDateTime value, uint taskId, int column);
    // Requests to the main window: enabled state of the commands (a UiStatusMask), a
    // repaint of both views, the undo buttons after a committed step.
    void uiStatusChangeRequested(int mask);
    void viewPortUpdateRequested(bool sceneSizes);
    void undoStepCommitted();

public slots:
    void horizontalBarSlot(int value);
    void verticalBarSlot(int value);

protected:
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Colours;
    Colours colours() const;
    bool hasLayout() const;
    QFont printFont(QFont font) const;
    int firstPaintedRow() const;
    bool isRowPainted(int row) const;
    QRectF rowRect(int row, double width) const;

    void drawSelecRow(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawSelecMutilRow(QPainter &painter, const Colours &colors);
    void drawBodyVerLine(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawBodyHorLineAndColumnInfo(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawColumnInfo(int row, VLTaskInfo *task, QPainter &painter, const Colours &colors,
                        const GtColumnLayout &columns, const QFontMetrics &elideMetrics);
    void drawTaskCell(int row, VLTaskInfo *task, QPainter &painter, const Colours &colors, const QRectF &cell,
                      double left, const QFontMetrics &elideMetrics);
    void drawIcon(QPainter &painter, const QPixmap &icon, const QRectF &cell);
    void drawSelectControlLine(QPainter &painter, const Colours &colors);
    void drawHead(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawChangeHeadSizeLine(QPainter &painter);

    QString elided(const QString &text, int width, const QFontMetrics &metrics) const;
    const QPixmap &priorityIcon(int priority);
    const QPixmap &hyperlinkIcon();
    static QPixmap loadIcon(const QString &path);
    void setActiveCell(int row, int column);

    VLDocument *m_document = nullptr;
    QPoint m_bandPressPos;
    QPoint m_bandCurrentPos;
    bool m_moveColumnMode = false;
    int m_dropColumn = -1;
    double m_guideX = 0;
    int m_headerColumn = -1;
    QRectF m_bandRect;
    QStringList m_priorityIcons;
    QVector<QPixmap> m_priorityPixmaps;
    QPixmap m_hyperlinkPixmap;
    bool m_printing = false;
    int m_printDevice = 1;
};

#endif
