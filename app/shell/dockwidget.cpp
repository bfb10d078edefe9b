/*
 * Emits the new size before the base class handles the resize, and ignores close events so close()
 * leaves the dock visible.
 */
#include "dockwidget.h"

#include <QCloseEvent>
#include <QResizeEvent>

DockWidget::DockWidget(QWidget *parent)
    : QDockWidget(parent)
{
}

DockWidget::~DockWidget() = default;

void DockWidget::resizeEvent(QResizeEvent *event)
{
    emit dockSizeChange(event->size());
    QDockWidget::resizeEvent(event);
}

void DockWidget::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
