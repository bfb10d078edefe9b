/*
 * Paints a grid of resource figures per time period beside a partner resource table, with rows
 * kept level between the two. m_usage holds the boundaries, values and row state and fills the
 * same m_table that is painted here. updateInternalData is the full rebuild, and its steps must
 * keep their order: range, columns, values, rows, texts, sizes. A change of shown items redoes the
 * rows without the range or values. On screen, painting looks up the first row and column near the
 * view by binary search. The marked rows are plain pointers into row lists, so rebuilds have to
 * drop or find them again.
 */
#include "resourcestatusview.h"

#include "cell.h"
#include "customtable.h"
#include "headitem.h"
#include "majorheaditem.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

// Shared by all views and filled by the first one constructed; later views reuse the same texts.
QMap<int, QString> ResourceStatusView::s_rightResViewNames;

// m_table comes from the base class, which is constructed first, so m_usage can take it here. The
// names must exist before they are given to m_usage and before the menu is built from them.
ResourceStatusView::ResourceStatusView(QGraphicsScene *scene, QWidget *parent)
    : CustomView(scene, parent)
    , m_usage(m_table)
{
    m_centerTable = false;
    m_canMoveColumn = false;
    m_canResizeColumn = true;
    m_lineColor = QColor(180, 180, 180);
    m_sceneMargin = 0;
    setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ResourceStatusView::verScrollBarChange);
    if (s_rightResViewNames.isEmpty())
        initNames();
    m_usage.setItemNames(s_rightResViewNames);
    createInfoMenu();
}

// The partner holds a pointer back to this view and has to let go of it before the view
// disappears.
ResourceStatusView::~ResourceStatusView()
{
    if (m_resTableView)
        m_resTableView->setStatusView(nullptr);
    clearMajorHeads();
}

// The array is indexed by the item keys of ResourceUsage, so its order must follow theirs and a
// new key needs a new entry. QT_TR_NOOP only marks the texts; tr() translates them when this runs.
void ResourceStatusView::initNames()
{
    const char *const names[ResourceUsage::ItemCount] = {
        QT_TR_NOOP("Work"), QT_TR_NOOP("Actual Work"), QT_TR_NOOP("Add Up Work"), QT_TR_NOOP("Cost"),
        QT_TR_NOOP("Actual Cost"), QT_TR_NOOP("Add Up Cost"), QT_TR_NOOP("Overallocation")};
    for (int key = 0; key < ResourceUsage::ItemCount; ++key)
        s_rightResViewNames[key] = tr(names[key]);
}

// Columns, labels and row marks are dropped at once, so nothing painted in between can refer to
// them. This method does not call updateInternalData itself.
void ResourceStatusView::setDocument(VLDocument *document)
{
    // The rows and columns describe the previous document.
    m_usage.setDocument(document);
    m_selectStatusRow = nullptr;
    m_selectGroupRow = nullptr;
    m_table->clearHeadItemList();
    clearMajorHeads();
    CustomView::setDocument(document);
}

// Links the two views both ways. The old partner is disconnected and loses its back pointer first,
// and both marks are cleared because they may point into its rows. Null just undoes the link.
void ResourceStatusView::setResourceTableView(ResourceTableView *view)
{
    if (m_resTableView) {
        disconnect(m_resTableView, nullptr, this, nullptr);
        m_resTableView->setStatusView(nullptr);
    }
    m_resTableView = view;
    m_resTable = view ? view->table() : nullptr;
    m_selectStatusRow = nullptr;
    m_selectGroupRow = nullptr;
    m_usage.setPartnerTable(m_resTable);
    if (!view)
        return;
    view->setStatusView(this);
    connect(view, &ResourceTableView::tableRebuilt, this, &ResourceStatusView::updateResourceStatusView);
    connect(view, &ResourceTableView::rowsHidden, this, &ResourceStatusView::partnerRowsHidden);
    connect(view, &QObject::destroyed, this, [this] { setResourceTableView(nullptr); });
}

// An unknown level is ignored. The zoomActionsChanged signal is sent by zoomOutOrIn, not from
// here.
void ResourceStatusView::setZoomLevel(int level)
{
    // A negative level is past the last unit too.
    if (TimeUnit(level) > UnitHour)
        return;
    m_usage.setZoomLevel(level);
    updateInternalData();
}

// Shows another choice of items. Rows are replaced, so every selection is dropped first, in the
// partner too. The columns and the values from the last full rebuild are reused. Without a
// document the list is only stored, and the next rebuild picks it up.
void ResourceStatusView::setInfoItems(const QStringList &items)
{
    m_usage.infoItems = items;
    m_selectRow = nullptr;
    m_selectStatusRow = nullptr;
    m_selectGroupRow = nullptr;
    if (m_resTableView)
        m_resTableView->setActiveTableRow(nullptr);
    if (!m_document)
        return;
    initTableRow();
    m_usage.updateTableRowData();
    m_usage.updateOverStyle();
    updateTableSize();
    updateSceneSize();
    viewport()->update();
}

// Runs when the partner has rebuilt its rows, and does nothing until both a document and a partner
// are set.
void ResourceStatusView::updateResourceStatusView()
{
    if (!m_document || !m_resTableView)
        return;
    m_selectRow = nullptr;
    // The table's rows were rebuilt under both pointers.
    m_selectStatusRow = nullptr;
    m_selectGroupRow = nullptr;
    updateInternalData();
}

// The steps depend on each other: updateRange chooses the periods for the present width,
// initHeadItem makes one column for each, and the rows are created before their texts, styles and
// total size are worked out. Scrolling back to the start comes first, so the view does not keep an
// offset from the old layout.
void ResourceStatusView::updateInternalData()
{
    if (!m_document)
        return;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_usage.setItemNames(s_rightResViewNames);
    m_usage.updateRange(width());
    initHeadItem();
    m_usage.computeValues();
    initTableRow();
    m_usage.updateTableRowData();
    m_usage.updateOverStyle();
    updateTableSize();
    updateSceneSize();
    updateInitiShowPosition();
    if (m_resTableView)
        m_resTableView->viewport()->update();
    viewport()->update();
}

void ResourceStatusView::initTableRow()
{
    // Own rows are about to be replaced; a band on a table row survives.
    if (m_selectStatusRow && (!m_resTableView || m_selectStatusRow != m_resTableView->activeRow()))
        m_selectStatusRow = nullptr;
    // Besides this grid's own rows, this step changes the row heights in the partner table. The
    // partner's row positions, height and scene size are therefore worked out again afterwards, or
    // its rows would no longer line up with these.
    m_usage.initTableRow();
    if (!m_resTableView || !m_resTable)
        return;
    // The table's rows now have the heights of their sub-rows.
    m_resTable->height = m_resTableView->updateTableRowY();
    m_resTableView->updateSceneSize();
    m_resTableView->viewport()->update();
}

void ResourceStatusView::updateTableSize()
{
    m_usage.updateTableSize();
}

// Repeats a fold or unfold made in the partner table. Only visibility and size change, so no
// values are computed again.
void ResourceStatusView::partnerRowsHidden(const QList<unsigned int> &rowIds, unsigned int hiddenBy)
{
    m_usage.setRowsHidden(rowIds, hiddenBy);
    updateSceneSize();
    viewport()->update();
}

// Gives the paint position of a header point. Printing uses table coordinates directly.
QPoint ResourceStatusView::headPoint(double x, double y, bool printForm) const
{
    // The header follows the columns sideways and stays at the top when the rows scroll.
    if (printForm)
        return QPoint(int(x), int(y));
    return QPoint(mapFromScene(QPointF(x, 0)).x(), int(y));
}

// Most callers pass a column's left edge. The margin on both sides keeps a column that starts just
// outside the view but reaches into it.
bool ResourceStatusView::inWindow(double x, bool printForm) const
{
    if (printForm)
        return true;
    const QRectF visible = visibleSceneRect();
    return x >= visible.left() - px(kCulling) && x <= visible.right() + px(kCulling);
}

// Later steps paint over earlier ones: shading and the row band lie under the texts, then the
// frozen first column, the header and the selection frame follow. Shading is limited to the day
// and hour zooms. With printForm the whole table is drawn in its own coordinates, without culling.
void ResourceStatusView::drawRightStatusView(QPainter &painter, bool printForm)
{
    painter.setFont(paintFont(QFont(), printForm));
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (zoomLevel() == UnitDay || zoomLevel() == UnitHour)
        drawWeekenRect(painter, printForm);
    drawSelectRow(painter, printForm);
    drawTableBody(painter, printForm);
    drawFirstCol(painter, printForm);
    // After the body, so that it covers the rows scrolled under it.
    drawHead(painter, printForm);
    drawSelectRect(painter, printForm);
}

// Binary search for the first column whose right edge is not left of x; it needs the columns in
// ascending x. With column 1 at 100 to 200 and column 2 at 200 to 300, x = 200 gives 1 and x = 201
// gives 2. Past the last column the result is the column count.
int ResourceStatusView::firstColumnFrom(double x) const
{
    const QList<HeadItem *> &heads = m_table->headItems;
    const auto it = std::partition_point(heads.cbegin(), heads.cend(),
                                         [x](const HeadItem *head) { return head->x + head->width < x; });
    return int(it - heads.cbegin());
}

// Searches the shown rows only but returns an index into all rows, or the row count if none starts
// at or below y. A row that starts above y and reaches past it is not returned, so the painters
// pass a y reduced by the culling margin.
int ResourceStatusView::firstShownRowFrom(double y) const
{
    const QVector<int> &shown = m_usage.shownRows();
    const QList<TableRow *> &rows = m_table->rows;
    const auto it = std::partition_point(shown.cbegin(), shown.cend(),
                                         [&](int i) { return i < rows.size() && rows.at(i)->top < y; });
    return it == shown.cend() ? rows.size() : *it;
}

// Returns the full text of the cell under a scene point, and an empty string over the header, the
// name column, a hidden column or empty space.
QString ResourceStatusView::periodTextAt(const QPointF &scenePoint) const
{
    if (!m_document || scenePoint.y() < px(kHeader))
        return QString();
    const QList<HeadItem *> &heads = m_table->headItems;
    const int k = firstColumnFrom(scenePoint.x());
    if (k < 1 || k >= heads.size() || heads.at(k)->hidden || heads.at(k)->x > scenePoint.x())
        return QString();
    // The shown row whose band holds the point: the last one starting at or above it.
    const QVector<int> &shown = m_usage.shownRows();
    const QList<TableRow *> &rows = m_table->rows;
    // The search stops at the first row starting below the point, and the one before it is taken.
    // With tops 40, 60 and 80 and a point at 65 it stops at 80 and uses the row at 60. If it stops
    // at the very first row, the point is above all of them.
    const auto it = std::partition_point(shown.cbegin(), shown.cend(),
                                         [&](int i) { return i < rows.size() && rows.at(i)->top <= scenePoint.y(); });
    if (it == shown.cbegin())
        return QString();
    const int i = *(it - 1);
    const TableRow *row = rows.at(i);
    // The point can still be below the end of that row, for example under the last one.
    if (scenePoint.y() >= row->top + row->height)
        return QString();
    return m_usage.cellAt(i, k).text;
}

// Shows the whole cell text as a tooltip, which matters where drawTableBody had to shorten it.
// Points without text are left to the base class.
bool ResourceStatusView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return CustomView::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString text = periodTextAt(mapToScene(help->pos()));
    if (text.isEmpty())
        return CustomView::viewportEvent(event);
    Cell cell;
    cell.text = text;
    QToolTip::showText(help->globalPos(), cellToolTip(&cell), viewport());
    return true;
}

void ResourceStatusView::drawSelectRow(QPainter &painter, bool printForm)
{
    // A row with a negative top has no place in the grid and gets no band.
    if (m_selectStatusRow && m_selectStatusRow->top >= 0)
        fillSelectedRow(painter, m_selectStatusRow, printForm);
}

// The frame surrounds the sub-rows of one resource, taking top and height from the partner's row.
// With fewer than two items there is only one line to a resource and no frame is needed.
void ResourceStatusView::drawSelectRect(QPainter &painter, bool printForm)
{
    if (!m_selectGroupRow || m_selectGroupRow->top < 0 || m_usage.infoItems.size() < 2)
        return;
    painter.save();
    painter.setPen(QPen(Qt::blue, px(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QPoint topLeft = toPaint(QPointF(m_table->x, m_selectGroupRow->top), printForm);
    painter.drawRect(QRect(topLeft, QSize(int(m_table->width), int(m_selectGroupRow->height))));
    painter.restore();
}

// Draws the period cells and grid lines. Column 0 is left to drawFirstCol, so the columns start at
// 1.
void ResourceStatusView::drawTableBody(QPainter &painter, bool printForm)
{
    if (!m_document)
        return;
    const QRectF visible = visibleSceneRect();
    const QFont font = painter.font();
    const double bodyTop = px(kHeader);
    const int firstColumn = printForm ? 1 : firstColumnFrom(visible.left() - px(kCulling));
    const QList<TableRow *> &rows = m_table->rows;
    for (int i = printForm ? 0 : firstShownRowFrom(visible.top() - px(kCulling)); i < rows.size(); ++i) {
        const auto *row = static_cast<const ResourceTableRow *>(rows.at(i));
        if (row->hideId != 0)
            continue;
        // Rows lie in order of their tops, so the first one below the view ends the loop.
        if (!printForm && row->top > visible.bottom())
            break;
        // Columns are in ascending x: start at the first one in view and stop past the last.
        for (int k = std::max(1, firstColumn); k < m_table->headItems.size(); ++k) {
            const HeadItem *head = m_table->headItems.at(k);
            if (!printForm && head->x > visible.right() + px(kCulling))
                break;
            if (head->hidden || !inWindow(head->x, printForm))
                continue;
            const ResourceUsage::CellView cell = m_usage.cellAt(i, k);
            QString text = cell.text;
            if (VLDocument::getTextWidth(text, font) > head->width)
                text = VLDocument::getElidedText(text, int(head->width), font);
            drawLine(toPaint(QPointF(head->x, bodyTop), printForm), toPaint(QPointF(head->x, m_table->height), printForm),
                     m_lineColor, painter);
            // Each column draws only its left line; the last one also closes the table on the
            // right.
            if (k + 1 == m_table->headItems.size()) {
                const double right = head->x + head->width;
                drawLine(toPaint(QPointF(right, bodyTop), printForm), toPaint(QPointF(right, m_table->height), printForm),
                         m_lineColor, painter);
            }
            if (text.isEmpty())
                continue;
            painter.save();
            painter.setPen(cell.color);
            painter.drawText(QRect(toPaint(QPointF(head->x, row->top), printForm), QSize(int(head->width), int(row->height))),
                             Qt::AlignCenter, text);
            painter.restore();
        }
        const double bottom = row->top + row->height;
        drawLine(toPaint(QPointF(m_table->x, bottom), printForm),
                 toPaint(QPointF(m_table->x + m_table->width, bottom), printForm), m_lineColor, painter);
    }
}

// Draws the item names at a fixed x and at the row's scrolled y. The fill hides period cells that
// have moved under the column, and leaves one unit at the top so that the line of the row above
// stays visible.
void ResourceStatusView::drawFirstCol(QPainter &painter, bool printForm)
{
    if (!m_document || m_table->headItems.isEmpty())
        return;
    const QRectF visible = visibleSceneRect();
    const QList<TableRow *> &rows = m_table->rows;
    int width = 0;
    for (int i = printForm ? 0 : firstShownRowFrom(visible.top() - px(kCulling)); i < rows.size(); ++i) {
        const auto *row = static_cast<const ResourceTableRow *>(rows.at(i));
        if (row->hideId != 0 || row->cells.isEmpty())
            continue;
        if (!printForm && row->top > visible.bottom())
            break;
        const Cell *cell = row->cells.first();
        if (!printForm && cell->x > visible.right() + px(kCulling))
            continue;
        // Frozen at the left edge: the item names stay while the periods scroll.
        const int y = printForm ? int(row->top) : mapFromScene(QPointF(0, row->top)).y();
        width = int(cell->width);
        painter.fillRect(QRect(0, y + int(px(1)), width, int(cell->height - px(1))), QColor(250, 250, 250));
        painter.drawText(QRect(0, y, width, int(cell->height)), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWrapAnywhere,
                         cell->text);
    }
    // The width stays 0 if no row was drawn, and then the column's border is left out too.
    if (width > 0) {
        const int top = printForm ? int(px(kHeader)) : mapFromScene(QPointF(0, px(kHeader))).y();
        const int bottom = printForm ? int(m_table->height) : mapFromScene(QPointF(0, m_table->height)).y();
        drawLine(QPoint(width, top), QPoint(width, bottom), m_lineColor, painter);
    }
}

// The grid comes first and the controls and today line go on top. The boxes are placed again on
// each paint, because the viewport or the scroll bar may have changed.
void ResourceStatusView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    drawRightStatusView(painter);
    updateZoomBoxes();
    if (m_mouseIn) {
        drawReducedRect(painter);
        drawAddRect(painter);
    }
    drawSetColumnPix(painter);
    drawOperateColLine(painter);
    toDayRedLien(painter);
}

void ResourceStatusView::resizeEvent(QResizeEvent *event)
{
    // A view grown past its columns gets more periods.
    if (m_document && m_table->width > 0 && event->size().width() + px(30) >= m_table->width) {
        const double y = m_selectStatusRow ? m_selectStatusRow->top : 0;
        updateInternalData();
        m_selectStatusRow = ownRowAt(y);
    }
    CustomView::resizeEvent(event);
}
