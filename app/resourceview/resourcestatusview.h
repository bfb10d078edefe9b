#ifndef RESOURCESTATUSVIEW_H
#define RESOURCESTATUSVIEW_H

#include "customview.h"
#include "resourceusage.h"

#include <QList>
#include <QMap>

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

public slots:
    void partnerRowsHidden(const QList<unsigned int> &rowIds, unsigned int hiddenBy);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addMajor(const QString &text, int column, double x);
    void addWeekMajor(int index, double columnX, double firstWidth, int *monthIndex);
    QPoint headPoint(double x, double y, bool printForm) const;
    bool inWindow(double x, bool printForm) const;

    ResourceUsage m_usage;
    QList<MajorHeadItem *> m_majorHeads;
    ResourceTableView *m_resTableView = nullptr;
    CustomTable *m_resTable = nullptr;
};

#endif
