/*
 * Paints the full row from the paint call of the hovered cell, since the view marks just that one
 * cell as under the pointer. Other cells go to the standard painting, without the focus frame.
 */
#include "rowhoverdelegate.h"

#include <QTableWidget>

RowHoverDelegate::RowHoverDelegate(QTableWidget *table, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_table(table)
{
}

RowHoverDelegate::~RowHoverDelegate() = default;

void RowHoverDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    copy.state &= ~QStyle::State_HasFocus;
    QTableWidgetItem *hovered = m_table ? m_table->item(index.row(), index.column()) : nullptr;
    // A hovered cell without an item is painted the plain way and does not light up its row.
    if (!(copy.state & QStyle::State_MouseOver) || !hovered) {
        QStyledItemDelegate::paint(painter, copy, index);
        return;
    }
    // Repaint every filled cell of the row as hovered; cells without an item stay as they are.
    const int row = hovered->row();
    for (int column = 0; column < m_table->columnCount(); ++column) {
        QTableWidgetItem *item = m_table->item(row, column);
        if (!item)
            continue;
        // Each cell starts from the hovered cell's option and gets its own rectangle; the base
        // class reads text and icon from the index.
        QStyleOptionViewItem cell(copy);
        cell.rect = m_table->visualItemRect(item);
        QStyledItemDelegate::paint(painter, cell, m_table->model()->index(row, column));
    }
}
