#ifndef RESOURCESTATUSVIEW_H
#define RESOURCESTATUSVIEW_H

#include "customview.h"
#include "resourceusage.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>

#include <functional>

class QAction;
class QMenu;

class MajorHeadItem;
class ResourceTableView;

// The time-phased grid beside the resource table: for every row of the table one sub-row per
// shown item (work, cost, running totals, over-allocation), one column per period of the zoom
// level under a two-tier time header, with non-working days and hours shaded. The values come
// from ResourceUsage when the grid is rebuilt; painting only reads the stored texts.
class ResourceStatusView : public CustomView
{
    Q_OBJECT
public:
    explicit ResourceStatusView(QGraphicsScene *scene = nullptr, QWidget *parent = nullptr);
    ~ResourceStatusView() override;

    // Fills the item names with the running language's texts.
    static void initNames();
    static QMap<int, QString> s_rightResViewNames;
    // The label date format: the default one, shortened in English when it spells names out.
    static QString labelDateFormat();

    void setDocument(VLDocument *document) override;
    // The resource table whose rows the grid repeats; the grid follows its rebuilds and collapses.
    void setResourceTableView(ResourceTableView *view);
    ResourceTableView *resourceTableView() const { return m_resTableView; }
    const ResourceUsage &usage() const { return m_usage; }
    ResourceUsage &usage() { return m_usage; }

    int zoomLevel() const { return m_usage.zoomLevel(); }
    // A level from 0 (years) to 5 (hours), then a full rebuild.
    void setZoomLevel(int level);
    QStringList infoItems() const { return m_usage.infoItems; }
    // The shown items in this order; rows and values follow, the periods stay.
    void setInfoItems(const QStringList &items);

    // The main window's entry point: the whole grid from the document.
    void updateResourceStatusView();
    void updateInternalData();
    void initTableRow();
    void updateTableSize() override;

    // Columns and upper-tier labels for the current level.
    void initHeadItem();
    void clearMajorHeads();
    MajorHeadItem *getMajorHeadItemBycolumn(int column) const;
    const QList<MajorHeadItem *> &majorHeads() const { return m_majorHeads; }

    // Painting; the print form uses scene coordinates as they stand and draws everything.
    void drawRightStatusView(QPainter &painter, bool printForm = false);
    void drawHead(QPainter &painter, bool printForm = false);
    void drawWeekenRect(QPainter &painter, bool printForm = false);
    void drawTableBody(QPainter &painter, bool printForm = false);
    void drawFirstCol(QPainter &painter, bool printForm = false);
    void drawSelectRow(QPainter &painter, bool printForm = false);
    void drawSelectRect(QPainter &painter, bool printForm = false);
    void drawReducedRect(QPainter &painter);
    void drawAddRect(QPainter &painter);

    // One zoom step: UnitHour (5) one level finer, UnitYear (0) one coarser; then the zoom
    // actions' states follow.
    void zoomOutOrIn(int unit);
    // Says which zoom steps are possible now (zoomActionsChanged).
    void updateActZoom();
    bool canZoomIn() const { return zoomLevel() < 5; }
    bool canZoomOut() const { return zoomLevel() > 0; }

    ResourceTableRow *selectStatusRow() const { return m_selectStatusRow; }
    void setSelectStatusRow(ResourceTableRow *row) { m_selectStatusRow = row; }
    ResourceTableRow *selectGroupRow() const { return m_selectGroupRow; }
    void setSelectGroupRow(ResourceTableRow *row) { m_selectGroupRow = row; }
    QRect reducedRect() const { return m_reducedRect; }
    QRect addRect() const { return m_addRect; }
    bool mouseIn() const { return m_mouseIn; }

    // The menu of shown items and "Show Today Line"; right click and the option picture run it.
    QMenu *infoMenu() const { return m_infoMenu; }
    // Runs the info menu; a seam so tests can pick an entry instead.
    void setMenuRunner(const std::function<void(QMenu *, const QPoint &)> &runner) { m_menuRunner = runner; }
    bool todayLineShown() const { return m_showTodayLine; }
    // The x of the column before the period holding today (or the active table row's date); -1
    // when there is none. Scrolls there when asked.
    double selected(bool today, bool scroll);
    void drawSetColumnPix(QPainter &painter);
    void toDayRedLien(QPainter &painter);

signals:
    // The zoom-in and zoom-out steps the grid can take; the host's zoom actions follow.
    void zoomActionsChanged(bool canZoomIn, bool canZoomOut);

public slots:
    void partnerRowsHidden(const QList<unsigned int> &rowIds, unsigned int hiddenBy);
    void verScrollBarChange(int value);
    void informatSlot(QAction *action);
    void showToDayLine();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Tooltips of the period cells: the text the grid paints there, worked out when shown.
    bool viewportEvent(QEvent *event) override;

public:
    // The text of the period cell under a scene point, as painted there unelided; empty over
    // the first column, the header or no cell.
    QString periodTextAt(const QPointF &scenePoint) const;

private:
    void addMajor(const QString &text, int column, double x);
    void addWeekMajor(int index, double columnX, double firstWidth, int *monthIndex);
    QPoint headPoint(double x, double y, bool printForm) const;
    bool inWindow(double x, bool printForm) const;
    // Index of the first column whose right edge reaches x; columns are in ascending order.
    int firstColumnFrom(double x) const;
    // Own row index of the first shown sub-row whose top lies at or below y; the row count when none.
    int firstShownRowFrom(double y) const;
    void updateZoomBoxes();
    // The row under a scene y, or null; used to keep the band on its row across a rebuild.
    ResourceTableRow *ownRowAt(double y) const;

    ResourceUsage m_usage;
    QList<MajorHeadItem *> m_majorHeads;
    ResourceTableView *m_resTableView = nullptr;
    CustomTable *m_resTable = nullptr;
    ResourceTableRow *m_selectStatusRow = nullptr;
    ResourceTableRow *m_selectGroupRow = nullptr;
    QPoint m_pressPoint;
    QPoint m_hoverPoint;
    QRect m_reducedRect;
    QRect m_addRect;
    bool m_mouseIn = false;
    bool m_showTodayLine = false;
    QMenu *m_infoMenu = nullptr;
    QAction *m_todayAction = nullptr;
    std::function<void(QMenu *, const QPoint &)> m_menuRunner;
    void createInfoMenu();
    void runInfoMenu(const QPoint &global);
};

#endif
