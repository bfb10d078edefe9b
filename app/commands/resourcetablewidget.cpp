/*
 * Turns keys and mouse presses in the resource table into row selection and signals, and gives two
 * in-cell combo boxes their own key handling. The table changes no data itself: adding and
 * deleting rows go out as requests. Other keys end in itemClicked, so a listener can follow the
 * keyboard as it does the mouse.
 */
#include "resourcetablewidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

ResourceTableWidget::ResourceTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
}

void ResourceTableWidget::selectRowAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Must come before selectRow, as moving the current cell can shrink the selection to that
    // cell.
    setCurrentCell(row, 0);
    selectRow(row);
}

void ResourceTableWidget::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    switch (event->key()) {
    case Qt::Key_Up:
        if (row > 0)
            selectRowAt(row - 1);
        break;
    case Qt::Key_Down:
        if (row >= 0 && row < rowCount() - 1)
            selectRowAt(row + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With three rows, Enter on row 2 or with no current row (-1) asks for a new one.
        if (row < 0 || row == rowCount() - 1) {
            emit addRowRequested();
            return;
        }
        selectRowAt(row + 1);
        break;
    case Qt::Key_Delete:
        if (row >= 0)
            emit deleteRowRequested(row);
        return;
    default:
        break;
    }
    // Also reached when the row stays put, as with Up on row 0; the item is null without a current
    // cell.
    emit itemClicked(currentItem());
}

void ResourceTableWidget::mousePressEvent(QMouseEvent *event)
{
    QTableWidgetItem *hit = itemAt(event->pos());
    if (hit) {
        // The cell itself becomes current (its row selected): going by the row's first cell
        // would scroll the table sideways under the pointer.
        setCurrentItem(hit);
        selectRow(hit->row());
    } else {
        setCurrentItem(nullptr);
        clearSelection();
        // The base class reports clicks only on cells, so empty space is announced here.
        emit itemClicked(nullptr);
    }
    emit pressed();
    QTableWidget::mousePressEvent(event);
}

TableTypeComboBox::TableTypeComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void TableTypeComboBox::keyPressEvent(QKeyEvent *event)
{
    // Accepted either way: an ignored key would reach the dialog or the table behind the box.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressed();
        break;
    case Qt::Key_F4:
    case Qt::Key_Space:
        showPopup();
        break;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier)
            showPopup();
        break;
    case Qt::Key_Escape:
        // The dialog ends the edit without a change.
        event->ignore();
        break;
    // Plain Down and typed letters stop here, so they cannot change the selected entry.
    default:
        break;
    }
}

TableCostComboBox::TableCostComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TableCostComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit returnPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}
