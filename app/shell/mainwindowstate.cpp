/*
 * Gathers what currently holds for the document, the selection, the clipboard and the page in
 * front into one bit set, then enables each ribbon command whose rule asks for nothing outside it.
 * Changes arrive through updateUIBtnStatus, whose mask picks the parts to refresh, or straight
 * through updateCommandStates, which recomputes the whole set. The remaining code keeps the font
 * boxes, theme galleries, active cell outline and viewports in line with the active document. Font
 * edits go the other way, from the ribbon through TaskEditor into the document, and then refresh
 * the same state.
 */
#include "mainwindow.h"

#include "actionmanager.h"
#include "clipbdmanager.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "projectpage.h"
#include "resourcestatusview.h"
#include "resourcetableview.h"
#include "ribbonbackstageview.h"
#include "ribbongallery.h"
#include "rowcolumndata.h"
#include "sizecombobox.h"
#include "taskeditor.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlfontcombobox.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QSplitter>
#include <QUrl>

// What the user may do and what is shown: the ribbon's enabled and checked states follow the
// active document and the task table's selection.

namespace {
double scale()
{
    return UnitUtil::dpiScale96();
}

// Only the offered format is checked; the data itself is not read, so this is cheap enough to run
// on each state update. A missing clipboard or empty mime data counts as no rows.
bool clipboardHoldsRows()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    return data && data->hasFormat(ClipbdManager::mimeType());
}
} // namespace

void MainWindow::connectCommandStates()
{
    // Paste follows the clipboard, whichever document (or program instance) filled it.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &MainWindow::updateCommandStates);
    // The backstage covers the pages: the page commands wait until it closes.
    connect(m_backstageView, &VlRibbon::RibbonBackstageView::aboutToShow, this, [this] {
        m_backstageOpen = true;
        updateCommandStates();
    });
    connect(m_backstageView, &VlRibbon::RibbonBackstageView::aboutToHide, this, [this] {
        m_backstageOpen = false;
        updateCommandStates();
    });
    // The two signals report later changes only, so the starting value is read from the view
    // itself.
    m_backstageOpen = !m_backstageView->isHidden();
    // Selected on the resource page scrolls to the active resource.
    connect(m_resourceTableView, &ResourceTableView::activeRowChanged, this, &MainWindow::updateCommandStates);
    connect(m_resourceStatusView, &ResourceStatusView::zoomActionsChanged, this, &MainWindow::updateCommandStates);
}

// The mask is a set of Ui flags and the blocks run in a fixed order: help conditions come first
// because the command update further down reads them, and the outline is refitted before the
// docking pages are refreshed.
void MainWindow::updateUIBtnStatus(unsigned int mask)
{
    if (!m_treeView)
        return;
    VLDocument *doc = m_activeDoc;
    const int current = m_treeView->activeRow();
    // The help pages and addresses change with the settings, not with a click: looked at again
    // only with the document-wide family.
    if (mask & UiDocument) {
        // The bits are cleared first because the loop only adds them. Address i owns the bit
        // TutorialAddress << i, so address 2 sets the bit two places above the first; the flags in
        // CommandNeed must stay consecutive and in the order of helpAddress.
        m_helpConditions = CommandNeed::None;
        for (int i = 0; i < VLConfig::kHelpAddressCount; ++i) {
            if (isOpenableAddress(helpAddress(i)))
                m_helpConditions |= CommandNeed::TutorialAddress << i;
        }
    }
    if (doc && (mask & (UiRows | UiUndo))) {
        m_treeView->setClickMutiRowActive();
        if (doc->rowColumnData && current >= 0)
            refitActiveCell(doc, current);
    }
    // updateUndoOrRedoBtn ends by calling updateCommandStates itself, so either branch updates the
    // commands exactly once.
    if (mask & (UiRows | UiUndo))
        updateUndoOrRedoBtn();
    else
        updateCommandStates();
    if (mask & UiSelection) {
        m_themeGallery->setEnabled(doc != nullptr);
        if (m_projectPage) {
            m_projectPage->setEnabled(doc != nullptr);
            if (!doc) {
                m_projectPage->setDocument(nullptr);
                m_projectPage->clearProjectPage();
            }
        }
        if (doc && !doc->taskInfoList.isEmpty()) {
            // findText gives -1 for a size the list lacks, which leaves the box without a current
            // entry. When UiFont or UiRows is also set, updateFontBtnByRow writes the size as text
            // afterwards.
            if (VLTaskInfo *task = doc->getTaskInfoByRow(current))
                m_fontSizeBox->setCurrentIndex(m_fontSizeBox->findText(QString::number(task->font.pointSize())));
        }
    }
    if (mask & (UiFont | UiRows))
        updateFontBtnByRow(current);
    updateDockingPages();
}

// Conditions build up from general to specific, and each early return leaves out what can't hold:
// without a document only the help and clipboard bits remain, and without selected rows none of
// the row bits are set.
CommandRule MainWindow::commandConditions() const
{
    using namespace CommandNeed;
    CommandRule holds = m_helpConditions;
    if (clipboardHoldsRows())
        holds |= ClipboardRows;
    VLDocument *doc = m_activeDoc;
    if (!doc)
        return holds;
    holds |= Document;
    if (!doc->taskInfoList.isEmpty())
        holds |= Tasks;
    if (doc->isModified)
        holds |= Modified;
    if (!doc->actionManager.m_undoActions.isEmpty())
        holds |= UndoSteps;
    if (!doc->actionManager.m_redoActions.isEmpty())
        holds |= RedoSteps;
    // The backstage covers whichever page is behind it.
    const int view = m_backstageOpen ? -1 : currentView();
    if (view == 0)
        holds |= GanttPage | ViewPage;
    if (view == 1)
        holds |= ViewPage;
    if (view == 0 && m_ganttView) {
        if (m_ganttView->canZoomIn())
            holds |= CanZoomIn;
        if (m_ganttView->canZoomOut())
            holds |= CanZoomOut;
    } else if (view == 1 && m_resourceStatusView) {
        if (m_resourceStatusView->canZoomIn())
            holds |= CanZoomIn;
        if (m_resourceStatusView->canZoomOut())
            holds |= CanZoomOut;
    }
    // ScrollTarget has a different source on each page: an active resource here, a non-empty row
    // selection on the Gantt page further down. Both serve the same command.
    if (view == 1 && m_resourceTableView && m_resourceTableView->activeRow())
        holds |= ScrollTarget;
    if (!m_treeView)
        return holds;
    if (doc->getTaskInfoByRow(m_treeView->activeRow()))
        holds |= CurrentTask;
    const QList<int> &rows = m_treeView->selectedRows();
    if (rows.isEmpty())
        return holds;
    holds |= Selection;
    if (rows.size() >= 2)
        holds |= TwoRows;
    if (view == 0)
        holds |= ScrollTarget;
    // Each pair ties a question to the table view to the bit it grants. They are asked only once a
    // selection exists; a new row-dependent command needs its pair here as well as its rule.
    const std::pair<bool (GtTreeView::*)() const, CommandRule> viewSays[] = {
        {&GtTreeView::canOutdent, CanOutdent},   {&GtTreeView::canIndent, CanIndent},
        {&GtTreeView::canMoveUp, CanMoveUp},     {&GtTreeView::canMoveDown, CanMoveDown},
        {&GtTreeView::canExpand, CanExpand},     {&GtTreeView::canCollapse, CanCollapse},
        {&GtTreeView::hasLeafSelected, LeafSelected}};
    for (const auto &query : viewSays) {
        if ((m_treeView->*query.first)())
            holds |= query.second;
    }
    return holds;
}

void MainWindow::updateCommandStates()
{
    // Signals can ask for an update before the commands have been created; the unchecked command()
    // lookups below rely on this return.
    if (m_commands.isEmpty())
        return;
    const CommandRule holds = commandConditions();
    for (const CommandRow &row : CommandTable::rows()) {
        // What is left of the rule after removing the conditions that hold is what is missing. A
        // rule of Document and Selection with only Document holding leaves Selection, so the
        // action is disabled; a rule of zero is always enabled.
        if (QAction *action = command(row.id))
            action->setEnabled((row.rule & ~holds) == 0);
    }
    // The check marks that show the document rather than a click.
    if (m_treeView)
        command(CommandId::Milestone)->setChecked(m_treeView->isCurrentMilestone());
    QAction *autoZoom = command(CommandId::AutoZoom);
    // Blocked so that showing the document's setting does not emit toggled as a user's click
    // would. The earlier blocking state is put back, not simply switched off.
    const bool blocked = autoZoom->blockSignals(true);
    autoZoom->setChecked(m_activeDoc && m_activeDoc->autoZoom);
    autoZoom->blockSignals(blocked);
    // The font boxes are no commands; they follow the rule of the font buttons.
    setFontBoxesEnabled((CommandTable::row(CommandId::Bold).rule & ~holds) == 0);
}

// The current cell's outline after the rows or columns under it changed size.
void MainWindow::refitActiveCell(VLDocument *doc, int row)
{
    QRectF rect = m_treeView->activeCellRect();
    rect.setTop(int(doc->getRowYByRow(row - 1, false)));
    const int pos = doc->getPosByRow(row);
    // The height list is indexed by position, not by row number, hence the conversion and the
    // bounds check. Stored heights are unscaled: 20 at a scale of 1.25 gives (20 + 1) * 1.25 =
    // 26.25. With no valid position the old height stays.
    if (pos >= 0 && pos < doc->rowColumnData->rowHeightList.size())
        rect.setHeight((doc->rowColumnData->rowHeightList.at(pos) + 1) * scale());
    const int column = m_treeView->activeColumn();
    const RowColumnData::ColumnData *record = column >= 0 ? doc->rowColumnData->getColumnDataByColumn(column) : nullptr;
    // The width is replaced only if the lookup at the outline's left edge, less the horizontal
    // offset, gives the column before the active one; otherwise the old width is kept.
    if (record && m_treeView->columnFromPos(rect.x() - m_treeView->hOffset(), true) == column - 1)
        rect.setWidth(record->width);
    m_treeView->setActiveCellRect(rect);
}

void MainWindow::updateViewPort(bool recompute)
{
    if (!m_treeView || !m_ganttView || !m_taskSplitter->isVisible())
        return;
    // The views keep their scroll positions in step through signals; not while they rebuild.
    const bool treeBlocked = m_treeView->blockSignals(true);
    // Each view's previous blocking state is saved and restored separately, so a caller that had
    // already blocked one finds it still blocked.
    const bool ganttBlocked = m_ganttView->blockSignals(true);
    if (recompute) {
        // Scene sizes are recomputed before the repaints are requested. Callers that changed row
        // heights or the document's steps pass true; false only repaints.
        m_treeView->updateSceneWidth();
        m_ganttView->updateSceneRect();
    }
    m_treeView->viewport()->update();
    m_ganttView->viewport()->update();
    m_treeView->blockSignals(treeBlocked);
    m_ganttView->blockSignals(ganttBlocked);
}

void MainWindow::onSplitterMoved(int, int)
{
    if (!m_treeView)
        return;
    m_treeView->updateSceneWidth();
    if (VLTaskCollection *timeline = getTaskCollection())
        timeline->updateTotalWidth();
}

// Null stands for no document as well as for a document without a collection, so callers need a
// single test.
VLTaskCollection *MainWindow::getTaskCollection() const
{
    return m_activeDoc ? m_activeDoc->taskCollection : nullptr;
}

void MainWindow::updateThemeIndex()
{
    // The window's index remembers what the galleries show, so both are touched only when the
    // document's theme differs.
    if (!m_activeDoc || m_activeDoc->themeIndex == m_themeIndex)
        return;
    m_themeIndex = m_activeDoc->themeIndex;
    m_themeGallery->setCheckedIndex(m_themeIndex);
    m_themePopupGallery->setCheckedIndex(m_themeIndex);
}

void MainWindow::updateActZoom()
{
    // Both pages' zoom rules are read by the command states.
    updateCommandStates();
}

// False does not clear the modified flag; it only recomputes the states, so Save stays enabled
// while the document is still marked modified.
void MainWindow::setActSaveEnable(bool enabled)
{
    // Save's rule reads the document's modified flag; a change that set it asks again.
    if (enabled && m_activeDoc)
        m_activeDoc->isModified = true;
    updateCommandStates();
}

void MainWindow::setAutoZoomChecked(bool checked)
{
    // Signals are not blocked here, so a real change emits toggled, unlike the synchronisation in
    // updateCommandStates.
    command(CommandId::AutoZoom)->setChecked(checked);
}

void MainWindow::setFontBoxesEnabled(bool enabled)
{
    if (m_fontFamilyBox)
        m_fontFamilyBox->setEnabled(enabled);
    if (m_fontSizeBox)
        m_fontSizeBox->setEnabled(enabled);
}

void MainWindow::updateFontBtnByRow(int row)
{
    const VLTaskInfo *task = m_activeDoc ? m_activeDoc->getTaskInfoByRow(row) : nullptr;
    // A row without a task shows the application's default font instead of leaving the previous
    // task's values standing.
    const QFont font = task ? task->font : QFont();
    m_fontFamilyBox->setCurrentText(font.family());
    m_fontSizeBox->setCurrentText(QString::number(font.pointSize()));
    // The style buttons show their commands, whose check marks show the current task's font.
    command(CommandId::Bold)->setChecked(font.weight() >= 58);
    // Oblique counts as italic too, since anything but the normal style checks the button.
    command(CommandId::Italic)->setChecked(font.style() != QFont::StyleNormal);
    command(CommandId::Underline)->setChecked(font.underline());
    command(CommandId::Strikethrough)->setChecked(font.strikeOut());
}

void MainWindow::fontSizeUpOrDown(bool up)
{
    // Text that is not a number reads as 0, so up gives 1 while down gives -1 and is dropped.
    // Fractions survive: 10.5 goes up to 11.5.
    const double size = m_fontSizeBox->currentText().toDouble() + (up ? 1 : -1);
    if (size >= 0)
        m_fontSizeBox->setCurrentText(QStringLiteral("%1").arg(size));
}

// Applies one attribute of the given font to the selected rows; the flag says which, and an
// unknown flag changes nothing.
void MainWindow::setTextFormat(const QFont &font, unsigned int flag)
{
    VLDocument *doc = m_activeDoc;
    if (!doc || !doc->rowColumnData || !doc->taskCollection || !m_treeView)
        return;
    m_treeView->setPreviewMode(0);
    // A copy, so the later test for the active row still refers to the rows that were edited.
    const QList<int> rows = m_treeView->selectedRows();
    TaskEditor::FontPart part;
    switch (flag) {
    case TextSize: part = TaskEditor::FontSize; break;
    case TextFamily: part = TaskEditor::FontFamily; break;
    case TextWeight: part = TaskEditor::FontWeight; break;
    case TextStyle: part = TaskEditor::FontStyle; break;
    case TextUnderline: part = TaskEditor::FontUnderline; break;
    case TextStrikeOut: part = TaskEditor::FontStrikeOut; break;
    default: return;
    }
    // When the editor reports no change, the undo list and the views are left as they are.
    if (!TaskEditor(doc).setFont(rows, font, part))
        return;
    const int active = m_treeView->activeRow();
    // Only a size change affects the row height, and the outline needs moving only if the active
    // row was among those edited and holds a task.
    if (part == TaskEditor::FontSize && rows.contains(active) && doc->getTaskInfoByRow(active)) {
        // The active cell grows with its row.
        QRectF cell = m_treeView->activeCellRect();
        cell.setTop(doc->getRowYByRow(active - 1, false));
        cell.setHeight((doc->rowColumnData->getRowHeightByRow(active) + 1) * scale());
        m_treeView->setActiveCellRect(cell);
        m_treeView->showOnlyOne(0);
    }
    updateUndoOrRedoBtn();
    // The selection band takes the rows' new heights.
    m_treeView->setClickMutiRowActive();
    updateViewPort(true);
}

// Appends the ids of parent tasks with exactly the given number of ancestors, without clearing the
// list first. With A over B over C, level 0 yields A and level 1 yields B; C has no children and
// is skipped at any level.
void MainWindow::getOutlineLevelTaskIDList(int level, QList<unsigned int> &ids)
{
    VLTaskCollection *timeline = getTaskCollection();
    if (level < 0 || !timeline || m_activeDoc->taskInfoList.isEmpty())
        return;
    for (VLTaskInfo *task : qAsConst(m_activeDoc->taskInfoList)) {
        if (!task->isParent())
            continue;
        // A fresh list for each task, so that its size counts this task's ancestors alone.
        QList<VLTaskInfo *> ancestors;
        timeline->parentIDListByTask(task, ancestors);
        if (ancestors.size() == level)
            ids.append(task->id);
    }
}
