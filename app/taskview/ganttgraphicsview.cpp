#include "ganttgraphicsview.h"

#include <QPainter>

GanttGraphicsView::GanttGraphicsView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
}

void GanttGraphicsView::setDocument(VLDocument *document)
{
    m_document = document;
    viewport()->update();
}

void GanttGraphicsView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
}
