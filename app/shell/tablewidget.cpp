/*
 * Tints rows by setting the background of each cell's item: cellEntered and cellClicked bring the
 * hover and click colours, while mouse moves and leaving the widget turn rows white again.
 * m_hoverRow remembers the row entered last, so that entering another can whiten it first. The
 * tints are brushes on the items and do not touch the view's selection.
 */
#include "tablewidget.h"

#include <QHeaderView>
#include <QMouseEvent>

TableWidget::TableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without mouse tracking cellEntered would come only while a button is held, and hovering
    // would tint nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(this, &QTableWidget::cellEntered, this, &TableWidget::listEntered);
    connect(this, &QTableWidget::cellClicked, this, &TableWidget::listClicked);
}

TableWidget::~TableWidget() = default;

void TableWidget::setRowColor(int row, const QColor &color)
{
    for (int column = 0; column < columnCount(); ++column) {
        if (QTableWidgetItem *cell = item(row, column))
            cell->setBackground(color);
    }
}

void TableWidget::clearHoveredAll()
{
    for (int row = 0; row < rowCount(); ++row)
        setRowColor(row, Qt::white);
    // With no current item currentRow() is -1, so leaveEvent then exempts no row.
    setCurrentItem(nullptr);
}

void TableWidget::clearHover(int row)
{
    if (row >= 0 && row < rowCount())
        setRowColor(row, Qt::white);
}

void TableWidget::listEntered(int row, int column)
{
    // item() gives null for the initial -1 and for a row since removed, so a stale m_hoverRow does
    // no harm.
    if (item(m_hoverRow, 0))
        setRowColor(m_hoverRow, Qt::white);
    if (QTableWidgetItem *cell = item(row, column)) {
        if (cell->isSelected()) {
            m_hoverRow = row;
            return;
        }
        if (!cell->text().isEmpty() && row != currentRow())
            setRowColor(row, hoverColor());
    }
    m_hoverRow = row;
}

void TableWidget::listClicked(int row, int column)
{
    QTableWidgetItem *cell = item(row, column);
    if (cell && !cell->text().isEmpty() && row != currentRow())
        setRowColor(row, clickColor());
}

void TableWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!itemAt(event->pos())) {
        for (int row = 0; row < rowCount(); ++row)
            setRowColor(row, Qt::white);
    }
    QTableWidget::mouseMoveEvent(event);
}

void TableWidget::leaveEvent(QEvent *event)
{
    for (int row = 0; row < rowCount(); ++row) {
        // Unlike a move over empty space, which whitens every row, leaving the widget spares the
        // current one.
        if (row != currentRow())
            setRowColor(row, Qt::white);
    }
    QTableWidget::leaveEvent(event);
}
