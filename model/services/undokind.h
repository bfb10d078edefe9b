#ifndef UNDOKIND_H
#define UNDOKIND_H

// The kind of an undoable step, given to UndoStep (ActionManager::preUndoAction); it names
// the step through ActionManager::s_undoString. The program, the name tables and the tests
// share these numbers, so they never change.
enum UndoKind : int {
    // Opens no step.
    UndoNone = -1,
    UndoUnknown = 0,
    UndoCut = 1,
    UndoPaste = 2,
    UndoModify = 3,
    UndoAdd = 4,
    UndoInsert = 5,
    UndoDelete = 6,
    UndoIndent = 7,
    UndoOutdent = 8,
    UndoMilestone = 9,
    UndoMoveUp = 10,
    UndoMoveDown = 11,
    UndoLink = 12,
    UndoUnlink = 13,
    UndoExpand = 14,
    UndoCollapse = 15,
    UndoExpandAll = 16,
    UndoCollapseAll = 17,
    UndoOutlineLevel = 18,
    UndoColumnHideShow = 19,
    UndoColumnMove = 20,
    UndoColumnSize = 21,
    UndoSpellingCheck = 22,
    UndoReplaceText = 23,
    UndoTaskResource = 24,
    UndoDocumentResource = 25,
    UndoEditHyperlink = 26,
    UndoDocumentChange = 27,
    UndoOption = 28,
    // Edits of one value, named by what they change.
    UndoRename = 29,
    UndoMove = 30,
    UndoChangeDuration = 31,
    UndoChangeStart = 32,
    UndoChangeFinish = 33,
    UndoChangeProgress = 34,
    UndoChangePriority = 35,
    UndoChangeNotes = 36,
    UndoChangeBaseline = 37,
    UndoKindCount = 38
};

#endif
