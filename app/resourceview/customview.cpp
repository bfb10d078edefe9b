/*
 * Paints a table of columns and rows by hand on the viewport and lets the mouse select rows and
 * resize or move columns. No scene item is drawn; the scene supplies the rectangle that sets the
 * scroll range and the mapping between table and viewport coordinates. Sizes are worked out in a
 * fixed order, table, then scene, then origin, as each step uses the one before. A drag lives in
 * m_operateHead and m_operateLineX: a press picks the column, moves place the guide line, and the
 * release applies the result to m_table. With printForm set, the same drawing functions use scene
 * coordinates directly and leave nothing out.
 */
#include "customview.h"

#include "cell.h"
#include "customtable.h"
#include "headitem.h"
#include "rowcolumndata.h"
#include "tablerow.h"
#include "vldocument.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

QColor CustomView::s_titleColor(245, 161, 81);

namespace {
// Lengths before scaling; their uses pass them through px. This one is the height of the band
// above the table that holds the description.
const double kDescribe = 26;
// During a resize the guide line stops this far to the right of the column's left edge.
const double kMinColumn = 30;
// How far the pointer has to be from the press before a column move shows its line.
const double kMoveThreshold = 10;
} // namespace

CustomView::CustomView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(parent)
    , m_table(new CustomTable)
{
    // Without a scene from the caller the view makes one as its child, so it goes with the view. A
    // scene passed in keeps its owner.
    if (!scene)
        scene = m_ownScene = new QGraphicsScene(this);
    setScene(scene);
    m_sceneMargin = px(30);
    // The colour is static, so constructing a view resets it for all of them.
    s_titleColor = QColor(245, 161, 81);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Moves without a button arrive too: the cursor shows where a column edge can be grabbed.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CustomView::vReportsBarChange);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CustomView::hReportsBarChange);
}

CustomView::~CustomView()
{
    // The table is a plain allocation made in the constructor, and the view owns it.
    delete m_table;
}

void CustomView::setDocument(VLDocument *document)
{
    m_document = document;
    // Both pointers were obtained from m_table, so they are dropped before init can replace what
    // they point to.
    m_selectRow = nullptr;
    m_operateHead = nullptr;
    m_table->init();
    updateTableSize();
    updateSceneSize();
    updateInitiShowPosition();
    viewport()->update();
}

void CustomView::setDescribeAndNameList(const QString &describe, const QStringList &names)
{
    m_describeText = describe;
    // The old heads go in the next line, and a drag must not keep pointing at one.
    m_operateHead = nullptr;
    m_table->clearHeadItemList();
    const QString start = RowColumnData::s_columnNames.value(RowColumnData::ColStart);
    const QString finish = RowColumnData::s_columnNames.value(RowColumnData::ColFinish);
    double x = 0;
    for (int i = 0; i < names.size(); ++i) {
        auto *head = new HeadItem;
        head->title = names.at(i);
        head->width = px(100);
        // Every string contains the empty string, so without the isEmpty tests a missing column
        // name would widen all columns. Titles with the start or finish name get 120 instead of
        // 100.
        if ((!start.isEmpty() && head->title.contains(start)) || (!finish.isEmpty() && head->title.contains(finish)))
            head->width = px(120);
        head->columnIndex = i;
        // The running sum of the widths before it: at scale 1, three plain columns start at 0, 100
        // and 200.
        head->x = x;
        m_table->headItems.append(head);
        x += head->width;
    }
}

void CustomView::updateTableSize()
{
    double width = 0;
    // Hidden columns take no width.
    for (const HeadItem *head : qAsConst(m_table->headItems))
        width += head->hidden ? 0 : head->width;
    // The height includes the header, so the table's y plus its height is the bottom of the last
    // row.
    double height = CustomTable::headerHeight();
    for (const TableRow *row : qAsConst(m_table->rows))
        height += row->height;
    m_table->width = width;
    m_table->height = height;
}

void CustomView::updateSceneSize()
{
    // The scroll bars take room from the viewport only when the scene will need them.
    const QSize avail = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const double w = m_table->width + m_sceneMargin;
    const double h = m_table->height + px(62);
    const bool vOff = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const bool hOff = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    bool needV = !vOff && h > avail.height();
    const bool needH = !hOff && w > avail.width() - (needV ? bar : 0);
    // A horizontal bar can make the vertical one necessary. With 500 by 300 available, a bar of
    // 16, w 600 and h 290, the height fits at first, but the horizontal bar leaves 284, so both
    // are needed. needH is already true here and needs no second test.
    needV = needV || (!vOff && needH && h > avail.height() - bar);
    // The scene is at least as large as the room left, so a small table brings no bars and has
    // space to be centred in.
    const double sceneW = qMax(double(avail.width() - (needV ? bar : 0)), w);
    const double sceneH = qMax(double(avail.height() - (needH ? bar : 0)), h);
    scene()->setSceneRect(0, 0, sceneW, sceneH);
}

void CustomView::updateInitiShowPosition()
{
    QPointF origin(0, 0);
    // Uses the scene rectangle, so updateSceneSize has to run first. A table 600 wide in a scene
    // 800 wide starts at x 100; without centring it starts at the corner.
    if (m_centerTable) {
        const QRectF rect = scene()->sceneRect();
        origin = QPointF((rect.width() - m_table->width) / 2, (rect.height() - m_table->height) / 2);
    }
    m_table->updateColumnPoint(-1, origin);
    m_table->x = origin.x();
    m_table->y = origin.y();
}

QPoint CustomView::toPaint(QPointF scenePoint, bool printForm) const
{
    // On paper there is no scrolling, so the scene point is taken as it is, with its fraction cut
    // off; on screen mapFromScene takes the scroll position into account.
    if (printForm)
        return QPoint(int(scenePoint.x()), int(scenePoint.y()));
    return mapFromScene(scenePoint);
}

QPointF CustomView::scenePos(const QMouseEvent *event) const
{
    return mapToScene(event->pos());
}

QRectF CustomView::visibleSceneRect() const
{
    return mapToScene(viewport()->rect()).boundingRect();
}

int CustomView::firstRowFrom(const QList<TableRow *> &rows, double y)
{
    // A binary search, so the rows must be ordered by their top. For tops 40, 63 and 86 and y 60
    // it returns 1; when all rows lie above y it returns the row count.
    const auto it = std::partition_point(rows.cbegin(), rows.cend(),
                                         [y](const TableRow *row) { return row->top < y; });
    return int(it - rows.cbegin());
}

QFont CustomView::paintFont(QFont font, bool printForm) const
{
    // A font sized in pixels reports a point size of -1 and is left as it is. A 12 point font with
    // m_printDevice at 2 is drawn at 6.
    if (printForm && m_printDevice > 1 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() / m_printDevice);
    return font;
}

void CustomView::drawCusomView(QPainter &painter, bool printForm)
{
    painter.setFont(paintFont(QFont(), printForm));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The order sets what lies on top: the selection fill goes under the text and lines, and the
    // guide line of a drag is painted over everything.
    drawDescribeText(painter, printForm);
    drawSelectRow(painter, printForm);
    drawHead(painter, printForm);
    drawTableBody(painter, printForm);
    drawOperateColLine(painter, printForm);
}

void CustomView::drawDescribeText(QPainter &painter, bool printForm)
{
    if (m_describeText.isEmpty())
        return;
    painter.save();
    painter.setPen(QPen(s_titleColor, 1, Qt::SolidLine, Qt::RoundCap));
    QFont font;
    font.setPointSize(12);
    painter.setFont(paintFont(font, printForm));
    // The text starts px(kDescribe) above the table and wraps within the table's width.
    const QPoint topLeft = toPaint(QPointF(m_table->x, m_table->y - px(kDescribe)), printForm);
    painter.drawText(QRect(topLeft, QSize(int(m_table->width), int(px(kDescribe)))),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_describeText);
    painter.restore();
}

void CustomView::drawSelectRow(QPainter &painter, bool printForm)
{
    if (m_selectRow)
        fillSelectedRow(painter, m_selectRow, printForm);
}

// The selection fill across the table's width over one row.
void CustomView::fillSelectedRow(QPainter &painter, const TableRow *row, bool printForm)
{
    // The fill colour comes from the document's theme, so without a document no selection is
    // drawn.
    if (!m_document)
        return;
    const QPoint topLeft = toPaint(QPointF(m_table->x, row->top), printForm);
    painter.fillRect(QRect(topLeft, QSize(int(m_table->width), int(row->height))),
                     m_document->themeColor(VLDocument::SelectRowColor));
}

void CustomView::drawHead(QPainter &painter, bool printForm)
{
    painter.save();
    const double tx = m_table->x;
    const double ty = m_table->y;
    const double header = px(kHeader);
    const QPoint topLeft = toPaint(QPointF(tx, ty), printForm);
    painter.fillRect(QRect(topLeft, QSize(int(m_table->width), int(header))), QColor(241, 241, 241));
    drawLine(topLeft, toPaint(QPointF(tx + m_table->width, ty), printForm), m_lineColor, painter);
    drawLine(toPaint(QPointF(tx, ty + header), printForm), toPaint(QPointF(tx + m_table->width, ty + header), printForm),
             m_lineColor, painter);
    const QRectF visible = visibleSceneRect();
    for (const HeadItem *head : qAsConst(m_table->headItems)) {
        if (head->hidden)
            continue;
        // A head that starts left of the view can still reach into it, so that side is tested with
        // the margin kCulling. Print draws all heads that are not hidden.
        if (!printForm && (head->x < visible.left() - px(kCulling) || head->x > visible.right()))
            continue;
        const QPoint top = toPaint(QPointF(head->x, ty), printForm);
        // Each head draws only its left line; drawLastVerLine closes the right side of the last
        // one.
        drawLine(top, toPaint(QPointF(head->x, ty + header), printForm), m_lineColor, painter);
        painter.drawText(QRect(top, QSize(int(head->width), int(header))),
                         Qt::AlignCenter | Qt::TextWordWrap, head->title);
    }
    drawLastVerLine(painter, true, printForm);
    painter.restore();
}

void CustomView::drawTableBody(QPainter &painter, bool printForm)
{
    const QList<TableRow *> &rows = m_table->rows;
    if (rows.isEmpty())
        return;
    const QRectF visible = visibleSceneRect();
    const QFontMetrics metrics(font());
    const double bodyTop = m_table->y + px(kHeader);
    const double bodyBottom = m_table->y + m_table->height;
    bool firstRow = true;
    // On screen the first row is found by search, with a margin above the view for a row that is
    // partly visible. Rows are ordered, so the first one below the view ends the loop. Print
    // starts at 0 and runs to the end.
    for (int i = printForm ? 0 : firstRowFrom(rows, visible.top() - px(kCulling)); i < rows.size(); ++i) {
        const TableRow *row = rows.at(i);
        if (!printForm && row->top > visible.bottom())
            break;
        for (const Cell *cell : row->cells) {
            if (!printForm && (cell->x < visible.left() - px(kCulling) || cell->x > visible.right()))
                continue;
            QString text = cell->text;
            // Text wider than its cell is shortened with an ellipsis at the right.
            if (metrics.horizontalAdvance(text) > cell->width)
                text = metrics.elidedText(text, Qt::ElideRight, int(cell->width));
            painter.save();
            painter.setPen(cell->color);
            const QPoint topLeft = toPaint(QPointF(cell->x, cell->y), printForm);
            painter.drawText(QRect(topLeft, QSize(int(cell->width), int(cell->height))),
                             Qt::AlignCenter | Qt::TextSingleLine, text);
            painter.restore();
            // One row draws the column lines of the whole body.
            if (firstRow)
                drawLine(toPaint(QPointF(cell->x, bodyTop), printForm), toPaint(QPointF(cell->x, bodyBottom), printForm),
                         m_lineColor, painter);
        }
        // Cleared after the first row drawn, whatever its index, so the column lines appear once
        // even when row 0 is scrolled out of view.
        firstRow = false;
        // The line under a row is taken from its last cell, and last() must not be called on an
        // empty list.
        if (!row->cells.isEmpty()) {
            const Cell *last = row->cells.last();
            const double y = last->y + last->height;
            drawLine(toPaint(QPointF(m_table->x, y), printForm),
                     toPaint(QPointF(m_table->x + m_table->width, y), printForm), m_lineColor, painter);
        }
    }
    drawLastVerLine(painter, false, printForm);
}

void CustomView::drawOperateColLine(QPainter &painter, bool printForm)
{
    // Zero stands for no guide line, and mouseReleaseEvent reads it the same way.
    if (!m_operateHead || m_operateLineX == 0)
        return;
    const double x = m_operateLineX;
    const double ty = m_table->y;
    const double th = m_table->height;
    if (m_isMoveColumn) {
        painter.setPen(QPen(QColor(100, 100, 100), px(2), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(toPaint(QPointF(x, ty + th + px(1)), printForm), toPaint(QPointF(x, ty + px(1)), printForm));
        painter.setPen(QPen(QColor(100, 100, 100), px(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Two short crossbars, at the top and at the bottom of the header, mark the place where
        // the column would go.
        for (double y : {ty + px(1), ty + px(kHeader)})
            painter.drawLine(toPaint(QPointF(x + px(5), y), printForm), toPaint(QPointF(x - px(5), y), printForm));
        return;
    }
    painter.save();
    painter.setPen(QPen(QColor(255, 172, 38), px(2), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(toPaint(QPointF(x, ty), printForm), toPaint(QPointF(x, ty + th), printForm));
    painter.restore();
}

void CustomView::drawLastVerLine(QPainter &painter, bool header, bool printForm)
{
    const double x = m_table->x + m_table->width;
    // Header and body draw their parts of the right edge separately, so a table without rows gets
    // only the header's part.
    const double top = header ? m_table->y : m_table->y + px(kHeader);
    const double bottom = header ? m_table->y + px(kHeader) : m_table->y + m_table->height;
    drawLine(toPaint(QPointF(x, top), printForm), toPaint(QPointF(x, bottom), printForm), m_lineColor, painter);
}

void CustomView::drawLine(QPoint from, QPoint to, const QColor &color, QPainter &painter)
{
    // The caller's pen comes back afterwards; drawHead relies on that, as it writes titles between
    // its lines.
    painter.save();
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(from, to);
    painter.restore();
}

QString CustomView::cellToolTip(const Cell *cell)
{
    if (!cell || cell->text.isEmpty())
        return QString();
    // Escaping shows a text such as "a<b" literally instead of reading it as markup, and the pre
    // style keeps its line breaks and stops wrapping.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(cell->text.toHtmlEscaped());
}

void CustomView::vReportsBarChange(int)
{
    // What is painted depends on the visible rectangle, so a scroll repaints the whole viewport.
    viewport()->update();
}

void CustomView::hReportsBarChange(int)
{
    viewport()->update();
}

bool CustomView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (const Cell *cell = m_table->getCellByPt(mapToScene(help->pos()))) {
            QToolTip::showText(help->globalPos(), cellToolTip(cell), viewport());
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        // True even without a cell, so the base class gets no tooltip event.
        return true;
    }
    return QGraphicsView::viewportEvent(event);
}

void CustomView::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = scenePos(event);
    if (event->button() != Qt::LeftButton) {
        // Another button pressed during a drag cancels it; the release then finds no column and
        // applies nothing.
        m_operateHead = nullptr;
        m_operateLineX = 0;
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // The reference for the move threshold and for the width change on release.
    m_pressX = point.x();
    // Edges are tried before whole heads, so a press close to an edge resizes rather than moves.
    m_operateHead = m_table->getHeadItemByPoint(point, true);
    if (!m_operateHead && m_canMoveColumn) {
        m_operateHead = m_table->getHeadItemByPoint(point, false);
        // The guide line is not set here, so a plain click on a head, without travel, moves
        // nothing on release.
        m_isMoveColumn = m_operateHead != nullptr;
    } else if (m_canResizeColumn) {
        // A press on an edge starts a resize with the guide line at the pointer.
        m_operateLineX = point.x();
        m_isMoveColumn = false;
    }
    viewport()->update();
    // A press in the header band keeps the selection; one on empty space clears it.
    if (point.y() > m_table->y + px(kHeader))
        m_selectRow = m_table->getRowByPoint(point, false);
    QGraphicsView::mousePressEvent(event);
}

void CustomView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF point = scenePos(event);
    const HeadItem *edge = m_table->getHeadItemByPoint(point, true);
    if (!m_operateHead) {
        // With no column held, moving only changes the cursor to show an edge that can be dragged.
        if (edge && m_canResizeColumn) {
            viewport()->setCursor(Qt::SplitHCursor);
        } else {
            viewport()->setCursor(Qt::ArrowCursor);
            m_operateLineX = 0;
        }
    } else if (!m_isMoveColumn || !m_canMoveColumn) {
        if (m_canResizeColumn) {
            viewport()->setCursor(Qt::SplitHCursor);
            // Keeps the column from being dragged too narrow: at scale 1, with its left edge at
            // 200, a pointer at 210 puts the line at 230.
            m_operateLineX = qMax(point.x(), m_operateHead->x + px(kMinColumn));
        }
    } else {
        viewport()->setCursor(Qt::SizeAllCursor);
        const HeadItem *target = m_table->getHeadItemByPoint(point, false);
        if (target && qAbs(point.x() - m_pressX) >= px(kMoveThreshold)) {
            // The half under the pointer picks the gap. Over a column from 200 to 300, x 240 puts
            // the line at 200 and x 260 puts it at the next column's left edge, or at 300 when
            // this is the last.
            if (point.x() < target->x + target->width / 2) {
                m_operateLineX = target->x;
            } else if (const HeadItem *next = m_table->getHeadItemByPos(target->columnIndex + 1)) {
                m_operateLineX = next->x;
            } else {
                m_operateLineX = target->x + target->width;
            }
        } else {
            // Off the heads, or too close to the press, there is no line, and a release here
            // leaves the columns as they are.
            m_operateLineX = 0;
            viewport()->setCursor(Qt::ArrowCursor);
        }
    }
    viewport()->update();
    QGraphicsView::mouseMoveEvent(event);
}

void CustomView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF point = scenePos(event);
    if (m_operateHead && m_operateLineX != 0) {
        if (m_isMoveColumn) {
            if (const HeadItem *target = m_table->getHeadItemByPoint(point, false)) {
                const int from = m_operateHead->columnIndex;
                int to = target->columnIndex;
                const double mid = target->x + target->width / 2;
                // Taking the column out shifts the later ones left by one, so the index depends on
                // the direction. From 0, the left half of column 2 gives 1 and its right half 2;
                // from 3, the left half of column 1 gives 1 and its right half 2.
                if (to > from && point.x() < mid)
                    --to;
                if (to < from && point.x() >= mid)
                    ++to;
                m_table->moveColumn(from, to);
            }
        } else {
            // Signed, so it also narrows: a press at 300 and a line at 340 turn a width of 100
            // into 140, a line at 280 into 80.
            const double d = m_operateLineX - m_pressX;
            const int index = m_operateHead->columnIndex;
            m_table->updateColWidth(index, m_operateHead->width + d);
            m_table->updateColumnPoint(index, QPointF(d, 0));
            QRectF rect = scene()->sceneRect();
            // The scene grows or shrinks by the same amount, so the scroll range follows the table
            // without the origin being worked out again.
            rect.setWidth(rect.width() + d);
            scene()->setSceneRect(rect);
        }
        viewport()->update();
    }
    // Reset after every release, applied or not, so that the next move is treated as hovering.
    m_operateHead = nullptr;
    m_isMoveColumn = false;
    m_operateLineX = 0;
    QGraphicsView::mouseReleaseEvent(event);
}

void CustomView::paintEvent(QPaintEvent *)
{
    // The scene is empty, so the view's own painting would add nothing.
    QPainter painter(viewport());
    drawCusomView(painter);
}

void CustomView::resizeEvent(QResizeEvent *event)
{
    // The room available has changed, so the scene is fitted again before the origin is taken from
    // it.
    updateSceneSize();
    updateInitiShowPosition();
    QGraphicsView::resizeEvent(event);
}
