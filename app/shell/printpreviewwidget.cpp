/*
 * Turns Ctrl + wheel into a bounded zoom step and signals it.
 */
#include "printpreviewwidget.h"

#include <QWheelEvent>

PrintPreviewWidget::PrintPreviewWidget(QPrinter *printer, QWidget *parent)
    : QPrintPreviewWidget(parent)
    , m_printer(printer)
{
}

void PrintPreviewWidget::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        // A usual wheel notch of 120 adds 0.06: 1.00 becomes 1.06.
        setZoomFactor(qBound(0.1, zoomFactor() + event->angleDelta().y() / 2000.0, 2.0));
        emit zoomFactorChanged();
    }
    QPrintPreviewWidget::wheelEvent(event);
}
