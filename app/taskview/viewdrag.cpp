#include "viewdrag.h"

#include <QDragMoveEvent>
#include <QMimeData>

bool ViewDrag::accept(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(QStringLiteral("velmora/library-item"))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return true;
    }
    if (data->hasText() || data->hasUrls()) {
        event->acceptProposedAction();
        return true;
    }
    return false;
}
