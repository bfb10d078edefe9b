/*
 * Reports a mouse release as a request for focus and then ignores the event so that it travels on
 * to the parent; each resize reports whether the vertical bar is visible.
 */
#include "scrollarea.h"

#include <QMouseEvent>
#include <QScrollBar>

ScrollArea::ScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

ScrollArea::~ScrollArea() = default;

void ScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    emit areaFocus();
    event->ignore();
}

void ScrollArea::resizeEvent(QResizeEvent *event)
{
    emit scrollVisible(verticalScrollBar()->isVisible());
    QScrollArea::resizeEvent(event);
}
