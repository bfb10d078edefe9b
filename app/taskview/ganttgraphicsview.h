#ifndef GANTTGRAPHICSVIEW_H
#define GANTTGRAPHICSVIEW_H

#include "ganttlinkindex.h"
#include "progressdrag.h"
#include "stepnotifier.h"
#include "taskeditor.h"
#include "uistatusmask.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDateTime>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <functional>

class DependOrDependOnMenu;
class GtTreeView;
class QAction;
class QMimeData;
class QMenu;
class QPainter;
class VLDocument;
class VLTaskCollection;
class VLTaskInfo;

// The Gantt chart: a two-tier timescale over the bars and links of the document's visible
// tasks. It holds no task data; every paint reads the document, in view coordinates, and
// touches only the rows and ticks in view. Rows come from the document's row index under
// the same 40 px header as the task table, so both views line up at every scroll position.
class GanttGraphicsView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GanttGraphicsView(QWidget *parent = nullptr);
    ~GanttGraphicsView() override;

    // Points the chart at a document (null for none) and runs the full refresh.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    // The task table beside the chart: a press selects through it, its band paints here too.
    void setTreeView(GtTreeView *treeView);
    GtTreeView *treeView() const;

    // Refreshes, after a document switch or an edit.
    void updateInterfaceUinit();
    void updateSceneRect();
    void updateTooSmallTotalWidth(VLTaskCollection *timeline);
    void updateGtGraphicsView();

    // The whole chart but the today line; print mode paints at scene positions, every tick
    // and row, with print pen widths and the font shrunk by the device factor.
    void drawTaskView(QPainter &painter);
    void setPrintMode(bool on, double deviceFactor = 1.0);
    bool isPrintMode() const { return m_printMode; }

    // Geometry: view point to scene point, the scene size, bars and hits.
    QPointF mapFromSize(const QPoint &p) const;
    int sceneHeight() const { return m_sceneHeight; }
    unsigned int totalWidth() const { return m_totalWidth; }
    int unitWidth() const { return m_unitWidth; }
    unsigned int majorUnit() const { return m_majorUnit; }
    unsigned int minorUnit() const { return m_minorUnit; }
    // The view x at which the timescale header puts a shown date and time, from the header's own
    // ticks; -1 when the header has no tick at or before it.
    double headerX(const QDateTime &shown) const;
    // The time range last painted; the current time until the first paint.
    unsigned int rangeStart() const { return m_rangeStart; }
    unsigned int rangeEnd() const { return m_rangeEnd; }
    // How far right of its bar's begin a milestone's diamond starts at this unit width.
    double milestoneOffset() const;
    // The task whose row holds the scene point; with onBar only when the point is on its
    // bar (2 px slack at the ends) or its diamond. Binary search over the row index.
    VLTaskInfo *taskAtScenePoint(const QPointF &scenePoint, bool onBar) const;
    // The diamond and the summary bracket in view coordinates; empty for other tasks.
    QPainterPath drawMilestonePath(VLTaskInfo *task) const;
    QPainterPath drawParentTaskPath(VLTaskInfo *task) const;

    int getTextWidth(const QString &text) const;
    QString getElidedText(const QString &text, int width) const;

    bool isTodayLineShown() const { return m_showTodayLine; }

    // Zoom steps (ganttgraphicsviewzoom.cpp): out coarsens by one rung (step -1), in refines
    // (step +1); at either end of the ladder nothing changes.
    void reduUnitWidthOrIncreaseTiemUnit(int step);
    void increaseUnitWidthOrReduTimeUnit(int step);
    bool canZoomOut() const;
    bool canZoomIn() const;
    // The chart menu: "Show Today Line" and "Roll To Today"; built afresh before each opening.
    QMenu *chartMenu();
    // Scrolls so that today, held inside the timeline's range, stands one unit from the left.
    void goToToday();
    // Commands the chart menu adds after its own entries (the main window's, with their states);
    // the hook runs before each opening so that those states are current.
    void setMenuCommands(const QList<QAction *> &actions) { m_menuCommands = actions; }
    void setBeforeMenu(const std::function<void()> &hook) { m_beforeMenu = hook; }
    // Where drops of files go (the main window's drop handling); true when it took them.
    using DropHandler = std::function<bool(const QMimeData *data)>;
    void setDropHandler(const DropHandler &handler) { m_dropHandler = handler; }
    // The link menu of the task with that id, rebuilt (ganttgraphicsviewmenus.cpp): "<tag>: <name>"
    // for each predecessor, a separator, each successor. Hovering, choosing and leaving act on
    // this task whatever else is selected.
    DependOrDependOnMenu *linkMenu() const { return m_linkMenu; }
    void updateMenu(unsigned int taskId);
    // The zoom buttons' press zones, as the last paint placed them.
    QRectF zoomOutRect() const { return m_zoomOutRect; }
    QRectF zoomInRect() const { return m_zoomInRect; }
    bool zoomButtonsShown() const { return m_showZoomButtons; }
    // Tooltips (rich text; task and resource names are escaped). showTaskInformation shows
    // the hover text for the bar under a view position and returns its task, or null.
    VLTaskInfo *showTaskInformation(QPoint pos);
    void showStretchFirstInformation(VLTaskInfo *task);
    void showStretchSecondInformation(VLTaskInfo *task);
    QString taskInformationText(VLTaskInfo *task) const;
    QString progressInformationText(VLTaskInfo *task) const;
    QString finishInformationText(VLTaskInfo *task) const;

    // One text of the timescale header as the next paint draws it, in view coordinates.
    struct TierLabel
    {
        bool upper = false;
        // The tick line's x (for an upper label the x its period starts at).
        double tickX = 0;
        QRectF box;
        QString text;
    };
    QVector<TierLabel> timescaleLabels() const;

    // Fixed colours of the picture, light or dark theme.
    static QColor headerBackgroundColor(bool dark);
    static QColor headerLineColor(bool dark);
    static QColor labelColor(bool dark);
    static QColor gridLineColor(bool dark);
    static QColor arrowHeadColor(bool dark);

public slots:
    // A typed start or finish (as stored) for the task with that id, from the table or the
    // task page. The caller records the undo step around the call.
    void gtDateTimeChaged(unsigned int secs, uint id, TaskEditor::DateKind kind);
    void vGtViewScrollBarChange(int value);
    void hGtViewScrollBarChange(int hScrollBarValue);
    void showToDayLine(bool show);
    // The link menu's entries: hover highlights the partner, a choice removes that link as one
    // "UnLink" step; leaving or closing takes the highlight off.
    void hoveredMenu(QAction *action);
    void cancelDependOrDependOn(QAction *action);
    void leveMenu();
    void hideMenu();

signals:
    // The full refresh is done: the table and the side panel follow the document now.
    void refreshed();
    // A zoom step changed the document's scale.
    void zoomChanged();
    // Requests to the main window after a press or an edit in the chart: enabled state of
    // the commands (a UiStatusMask), a repaint of both views, the undo buttons after a
    // committed step, the visible side-panel page, the link page.
    void uiStatusChangeRequested(int mask);
    void viewPortUpdateRequested(bool sceneSizes);
    void undoStepCommitted();
    void dockingPagesUpdateRequested();

protected:
    // The links by list position, built on first use and then kept up with the steps.
    const GanttLinkIndex &linkIndex() const;
    bool linkIndexStale() const { return m_linkIndexStale; }
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The link being drawn with the mouse: the overlay of candidates, target and rubber line.
    void drawCanDenpenTaskPath(VLTaskInfo *source, QPainter &painter);
    void drawDepenLine(QPainter &painter);

    // Gesture state the painting reads; mouse editing sets it. m_gesture: 0 undecided,
    // 1 moving a bar, 2 drawing a link from the task at list position m_linkSourcePos.
    int m_gesture = 0;
    QPointF m_linkEnd;
    double m_linkStartX = 0;
    int m_linkSourcePos = -1;

    // The rest of a mouse gesture. m_pressRow is the visible row of the left or right press
    // (-1 none); a move is pending from a press on a bar's body, a handle drag from a press on
    // its progress (m_isProgressDrag) or finish handle. m_dragRatio holds the completion at a
    // progress press, the progress share of the bar during a finish drag. A progress drag's
    // step (m_progressDrag) lives from the press to the release.
    int m_pressRow = -1;
    bool m_isMovePending = false;
    bool m_isHandleDrag = false;
    bool m_isProgressDrag = false;
    ProgressDrag m_progressDrag;
    QPoint m_dragLast;
    double m_dragRatio = 0;
    bool m_rightPressed = false;
    QPoint m_rightPressPos;
    QPoint m_panLast;
    // Rubber band: start at (view x, scene y), end in view coordinates; (0, 0) for none.
    QPoint m_bandStart;
    QPoint m_bandEnd;
    bool m_menuClosed = false;
    QPointF m_pressPos;
    QPointF m_hoverPos;

private:
    // What one paint covers: scroll offsets, the view size and the rows in view.
    struct PaintArea
    {
        int hScroll = 0;
        int vScroll = 0;
        int viewWidth = 0;
        int viewHeight = 0;
        int firstRow = 0;
        int endRow = 0;
        // The y below the last row, truncated, in view coordinates.
        int bodyBottom = 0;
        bool dark = false;
    };
    // Ticks of the lower tier in view: the first index and one past the last.
    struct TickRange
    {
        int first = 0;
        int end = 0;
    };

    PaintArea paintArea() const;
    TickRange visibleTicks(const PaintArea &area) const;
    int tickCount() const;
    QDateTime tickDateTime(int k) const;
    int hoursPerDay() const;
    double viewX(double sceneX, const PaintArea &area) const;
    void updateScrollRanges();
    void finishZoomStep(unsigned int oldMinorUnit);
    void followDateChange();
    void followStepLinks(UndoKind kind, const QList<unsigned int> &taskIds, StepNotifier::Direction how);

    // Timescale and grid (ganttgraphicsviewtimescale.cpp).
    void drawGrid(QPainter &painter, const PaintArea &area, const TickRange &ticks);
    void drawSelectedBands(QPainter &painter, const PaintArea &area);
    void drawHeader(QPainter &painter, const PaintArea &area);
    void addUpperLabel(QVector<TierLabel> &labels, int kind, double x, const QDateTime &tick) const;
    void addWeekUpperLabel(QVector<TierLabel> &labels, const PaintArea &area, int i) const;
    void drawTodayLine(QPainter &painter, const PaintArea &area);

    // Mouse editing (ganttgraphicsviewmouse.cpp).
    // Where a bar is, in view coordinates: begin, progress end and end x, and its top.
    struct BarZones
    {
        double bx = 0;
        double px = 0;
        double ex = 0;
        double top = 0;
    };
    // The bar's geometry when the press picked it, put back before the edit's snapshot.
    struct PressedBar
    {
        QPointF beginPoint;
        QPointF endPoint;
        double countWidth = 0;
        double firstWidth = 0;
    };
    BarZones barZones(const VLTaskInfo *task) const;
    bool inMoveZone(const VLTaskInfo *task, QPoint pos, bool hovering) const;
    static QRectF handleRect(double x, double top, bool hovering);
    VLTaskInfo *pressedTask() const;
    void pickGesture(VLTaskInfo *task, QPoint pos);
    void selectPressedRow(QMouseEvent *event);
    void panBy(QPoint pos);
    void updateHoverCursor(QPoint pos, VLTaskInfo *pressed);
    void dragHandle(VLTaskInfo *task, QPoint pos);
    void dragProgress(VLTaskInfo *task, double x, double b);
    void dragBar(VLTaskInfo *task, QPoint pos);
    void restorePressedBar(VLTaskInfo *task);
    bool releaseProgress();
    bool releaseLink(VLTaskInfo *task, QPoint pos);
    bool releaseFinish(VLTaskInfo *task);
    bool releaseMove(VLTaskInfo *task);
    // Tells of a drag's committed step and refreshes the chart; returns changed.
    bool finishBarDrag(bool changed);
    void refreshAfterRelease();
    void finishEdit(bool changed);
    void resetGesture();
    void scrollTowardLinkEnd();
    void showFinishTipAtPress(QPoint pos);
    // Menus and zoom buttons (ganttgraphicsviewmenus.cpp).
    bool openLinkMenu(VLTaskInfo *task);
    VLTaskInfo *linkMenuPartner(QAction *action, bool *predecessor) const;
    void drawReducedRect(QPainter &painter);
    void drawAddRect(QPainter &painter);
    void drawZoomButton(QPainter &painter, const QRectF &zone, const QRect &border);
    bool pressZoomButton(QPointF pos);

    // Tooltips (ganttgraphicsviewtips.cpp).
    int tipUnit(QString *suffix) const;
    double tipDuration(const VLTaskInfo *task, unsigned int end, int unit) const;

    // Rows, bars and links (ganttgraphicsviewbars.cpp).
    void drawRows(QPainter &painter, const PaintArea &area);
    void drawBar(QPainter &painter, VLTaskInfo *task, const PaintArea &area);
    void drawResourceLabel(QPainter &painter, VLTaskInfo *task, const PaintArea &area);
    void drawLinkOverlay(QPainter &painter, const PaintArea &area);
    void outlineBar(QPainter &painter, VLTaskInfo *task, const QPen &pen, const PaintArea &area);
    void drawLink(QPainter &painter, VLTaskInfo *pre, int prePos, VLTaskInfo *suc, const PaintArea &area);

    VLDocument *m_document = nullptr;
    // To the document's announcements of its steps: a typed date moves the range with it.
    QMetaObject::Connection m_stepConnection;
    QMetaObject::Connection m_unitsConnection;
    QPointer<GtTreeView> m_treeView;
    PressedBar m_pressedBar;
    int m_vScroll = 0;
    int m_hScroll = 0;
    int m_unitWidth = 100;
    bool m_showTodayLine = false;
    unsigned int m_majorUnit = 3;
    unsigned int m_minorUnit = 4;
    unsigned int m_totalWidth = 0;
    unsigned int m_rangeStart = 0;
    unsigned int m_rangeEnd = 0;
    int m_sceneHeight = 0;
    bool m_printMode = false;
    double m_deviceFactor = 1.0;
    QList<QAction *> m_menuCommands;
    std::function<void()> m_beforeMenu;
    DropHandler m_dropHandler;
    DependOrDependOnMenu *m_linkMenu = nullptr;
    unsigned int m_linkMenuTaskId = 0;
    bool m_showZoomButtons = false;
    QRectF m_zoomOutRect;
    QRectF m_zoomInRect;
    mutable GanttLinkIndex m_linkIndex;
    mutable bool m_linkIndexStale = true;

    // Only the first full refresh of the process puts the vertical position back to the top.
    static bool m_isSetVerBarZero;
};

#endif
