#include "gtreeview.h"

#include <QPainter>

GtTreeView::GtTreeView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // The chart's vertical scroll bar drives both views.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void GtTreeView::setDocument(VLDocument *document)
{
    m_document = document;
    viewport()->update();
}

void GtTreeView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
}
