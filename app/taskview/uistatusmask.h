#ifndef UISTATUSMASK_H
#define UISTATUSMASK_H

// The families of controls a view asks the main window to bring up to date after a change
// (GtTreeView::uiStatusChangeRequested and its chart's twin). The main window recomputes every
// command's state from the command table's rules whatever the mask; the families say which
// other controls follow: the font group, the undo list and the current cell, the side panel.
enum UiStatusMask : unsigned int {
    UiFont = 2,        // the Home tab's font controls
    UiRows = 4,        // the commands on the selected rows; also UiFont and UiUndo
    UiOutline = 8,     // Outdent and Indent
    UiMilestone = 16,
    UiUndo = 32,       // undo and redo, the current row, Print
    UiMove = 64,       // Move Up and Move Down
    UiDocument = 128,  // the commands on the whole document
    UiLink = 256,
    UiExpand = 512,    // Expand and Collapse
    UiAll = 1022,
    // After the selection changed: everything but the undo family.
    UiSelection = UiAll & ~UiUndo,
    // After an indent or outdent, a move, an expand or collapse.
    UiAfterOutline = UiOutline | UiUndo | UiMove,
    UiAfterMove = UiUndo | UiMove,
    UiAfterExpand = UiUndo | UiExpand
};

#endif
