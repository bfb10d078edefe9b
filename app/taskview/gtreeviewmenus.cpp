#include "gtreeview.h"

#include "actionmanager.h"
#include "celldatetimeedit.h"
#include "custommenu.h"
#include "doublespinbox.h"
#include "gtcolumnlayout.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "undostep.h"
#include "viewdrag.h"
#include "vldocument.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

// The header menu, the editors' clipboard keys and drops on the grid.

void GtTreeView::createHeaderMenu()
{
    m_headerMenu = new CustomMenu(this);
    m_headerMenu->setObjectName(QStringLiteral("headerMenu"));
    m_hideColumnAction = m_headerMenu->addAction(tr("Hide Column"));
    m_hideColumnAction->setObjectName(QStringLiteral("hideColumn"));
    connect(m_hideColumnAction, &QAction::triggered, this, &GtTreeView::hideColumn);
    m_manageColumnAction = m_headerMenu->addAction(tr("Manage Column"));
    m_manageColumnAction->setObjectName(QStringLiteral("manageColumn"));
    connect(m_manageColumnAction, &QAction::triggered, this, &GtTreeView::custColumn);
}

void GtTreeView::showHeaderMenu(bool canHide)
{
    m_hideColumnAction->setEnabled(canHide);
    m_headerMenu->exec(QCursor::pos());
}

void GtTreeView::hideColumn()
{
    if (!hasLayout() || m_headerColumn <= 0)
        return;
    const GtColumnLayout columns(m_document->rowColumnData);
    if (!columns.isValid(m_headerColumn))
        return;
    UndoStep step(m_document, UndoColumnHideShow, TaskAction::ScopeColumns);
    ActionManager::backupAllColData();
    columns.at(m_headerColumn).data->isHide = true;
    step.commit();
    m_activeColumn = -1;
    showOnlyOne(0);
    updateSceneWidth();
    emit undoStepCommitted();
    emit uiStatusChangeRequested(UiUndo);
    viewport()->update();
}

void GtTreeView::custColumn()
{
    if (hasLayout())
        emit columnDialogRequested();
}

bool GtTreeView::editorClipboardKey(int key)
{
    if (key != Qt::Key_C && key != Qt::Key_X && key != Qt::Key_V)
        return false;
    // The visible editor's text field: the plain editors, the value box's, the date editor's.
    QLineEdit *edit = nullptr;
    for (QLineEdit *candidate : {m_textEdit, m_baselineEdit, m_resourcesEdit}) {
        if (candidate && candidate->isVisible())
            edit = candidate;
    }
    if (!edit && m_valueBox && m_valueBox->isVisible())
        edit = m_valueBox->lineEdit();
    if (!edit && m_dateTimeEdit && m_dateTimeEdit->isVisible())
        edit = m_dateTimeEdit->findChild<QLineEdit *>();
    if (!edit && m_priorityBox && m_priorityBox->isVisible())
        return true; // a list without text: the key does nothing, not even to the rows
    if (!edit)
        return false;
    // Without a selection (the grid has the focus, the editor lost it) the key takes the cell's
    // whole text.
    if (!edit->hasSelectedText())
        edit->selectAll();
    m_editorKeyDone = key;
    if (key == Qt::Key_C)
        edit->copy();
    else if (edit->isReadOnly())
        return true;
    else if (key == Qt::Key_X)
        edit->cut();
    else
        edit->paste();
    return true;
}

void GtTreeView::keyReleaseEvent(QKeyEvent *event)
{
    // A clipboard key whose command is off (Paste without rows on the clipboard) still reaches
    // the open editor on its release.
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) && !event->isAutoRepeat() && isHaveBtnShow()
        && m_editorKeyDone != key)
        editorClipboardKey(key);
    if (!event->isAutoRepeat())
        m_editorKeyDone = 0;
    QAbstractScrollArea::keyReleaseEvent(event);
}

void GtTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!ViewDrag::accept(event))
        QAbstractScrollArea::dragEnterEvent(event);
}

void GtTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!ViewDrag::accept(event))
        QAbstractScrollArea::dragMoveEvent(event);
}

void GtTreeView::dropEvent(QDropEvent *event)
{
    if (m_dropHandler && m_dropHandler(event->mimeData()))
        event->acceptProposedAction();
    else
        QAbstractScrollArea::dropEvent(event);
}
