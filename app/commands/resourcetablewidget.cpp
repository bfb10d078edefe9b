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
    emit itemClicked(currentItem());
}

void ResourceTableWidget::mousePressEvent(QMouseEvent *event)
{
    QTableWidgetItem *hit = itemAt(event->pos());
    if (hit) {
        selectRowAt(hit->row());
        setCurrentItem(hit);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
        emit itemClicked(nullptr);
    }
    emit pressed();
    QTableWidget::mousePressEvent(event);
}
