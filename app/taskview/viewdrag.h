#ifndef VIEWDRAG_H
#define VIEWDRAG_H

class QDragMoveEvent;

// What the task table and the chart accept while something is dragged over them: the program's
// library items move, text and file lists are offered to the main window's drop handling.
// False when the data is none of these; the caller then leaves the event to its base class.
namespace ViewDrag {
bool accept(QDragMoveEvent *event);
}

#endif
