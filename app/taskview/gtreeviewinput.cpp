/*
 * Turns mouse, wheel and key events on the task grid into selections, column resizes and moves,
 * open editors and link menus. A press records what was hit in members such as m_headerColumn,
 * m_guideX and m_bandPressPos, moves update them, and the release acts on them and then resets
 * them. Event positions are viewport pixels; adding m_hOffset or m_vOffset gives the scene
 * coordinates in which rows and columns are laid out. Keyboard moves and in-document links end in
 * updataItem, which sets the active cell and scrolls it into view.
 */
#include "gtreeview.h"

#include "actionmanager.h"
#include "celldatetimeedit.h"
#include "custommenu.h"
#include "doublespinbox.h"
#include "gtcolumnlayout.h"
#include "hyperlinkicon.h"
#include "hyperlinkopener.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "undostep.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlhyperlink.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include <cmath>

namespace {
// The cast drops the fraction: at a scale of 1.25, px(5) is 6.25 and becomes 6.
int px(double pixels)
{
    return int(pixels * UnitUtil::dpiScale96());
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// Qt gives a letter the same key code with or without Shift, so one range covers both cases.
// Punctuation and signs do not open an editor.
bool opensEditor(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}
} // namespace

void GtTreeView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The press that dismisses the question is used up by that and selects nothing.
    if (m_questionShown) {
        m_questionShown = false;
        showOnlyOne(0);
        return;
    }
    if (!hasLayout())
        return;
    // The open editor commits to its own cell before the press moves the active one.
    showOnlyOne(0);
    const QPoint pos = event->pos();
    m_bandRect = QRectF();
    // Near a column's right edge both values can be valid: edge names the column whose edge was
    // hit, span the column the pointer is in.
    const int edge = columnFromPos(pos.x(), true);
    const int span = columnFromPos(pos.x(), false);
    const GtColumnLayout columns(m_document->rowColumnData);
    VLTaskInfo *task = nullptr;
    // The 2 extra pixels let a press just past the last column's right edge still count as inside
    // the table, so that edge can be grabbed too.
    if (pos.x() + m_hOffset <= columns.right() + 2) {
        // The header is the top px(40) of the viewport and does not scroll vertically, so y is
        // compared without m_vOffset, while x is taken in scene coordinates.
        if (pos.y() <= px(40) && pos.x() + m_hOffset > 5) {
            pressHeader(event, edge, span);
        } else {
            const int row = m_document->rowIndex().rowAtY(pos.y() + m_vOffset, false);
            // A Shift+click that extends the run has already set the selection and sent its
            // signals, so the rest of the press, which would select one row alone, must not run.
            if (pressExtendsSelection(event, row))
                return;
            // Only a left press starts a band: the menu of a right press takes its release.
            m_bandPressPos = event->button() == Qt::LeftButton ? QPoint(pos.x(), pos.y() + m_vOffset) : QPoint();
            // The press y already includes m_vOffset, so the band's start stays on its row when
            // the view scrolls during the drag.
            m_bandCurrentPos = m_bandPressPos;
            m_activeColumn = span;
            m_activeRow = row;
            // A plain press moves the anchor, from which a later Shift+click or Shift+arrow
            // measures its run.
            m_anchorRow = row;
            task = m_document->getTaskInfoAt(m_document->rowIndex().posOfRow(m_activeRow));
            pressRowShowBtn(event, task, false);
        }
    } else {
        // Right of the last column there is no cell, so both indexes become -1, and the selection
        // code below is given row -1.
        m_activeColumn = -1;
        m_activeRow = -1;
        if (event->button() == Qt::RightButton && pos.y() <= px(40))
            showHeaderMenu(false);
    }
    const bool right = event->button() == Qt::RightButton;
    if (right && m_activeRow >= 0 && m_selectedRows.contains(m_activeRow)) {
        // A right press on a selected row keeps the selection the menu will act on.
    } else if (event->modifiers() == Qt::ControlModifier && !right) {
        // This needs Control and no other modifier; Control together with Shift falls through to
        // selecting the row alone.
        clickMutiRow(true, true, m_activeRow);
    } else {
        // A right press on a row that is not selected selects it alone first, so the menu never
        // acts on rows the user cannot see selected.
        clickMutiRow(false, false, m_activeRow);
    }
    setClickMutiRowActive();
    emit uiStatusChangeRequested(UiSelection);
    // The header test is repeated in negated form, so a right press on a title does not ask for
    // the row menu as well. Repainting is requested before the signal, so that a menu with its own
    // event loop can appear over the updated selection.
    if (right && columns.isValid(m_activeColumn) && !(pos.y() <= px(40) && pos.x() + m_hOffset > 5)) {
        emit viewPortUpdateRequested(true);
        viewport()->update();
        emit rowMenuRequested(QCursor::pos());
        return;
    }
    // task is still null after a press in the header or right of the table, so the link menu is
    // considered only for a body cell.
    if (task && event->button() == Qt::LeftButton && columns.isValid(m_activeColumn)
        && columns.at(m_activeColumn).kind == RowColumnData::ColHyperlinks)
        showHyperlinkMenu(task, pos);
    emit viewPortUpdateRequested(true);
    viewport()->update();
}

// Shift+click: the run of rows from the anchor to the pressed row, the anchor staying put.
bool GtTreeView::pressExtendsSelection(QMouseEvent *event, int row)
{
    // Returning false hands the press back to mousePressEvent, which then treats it as an ordinary
    // click.
    if (event->modifiers() != Qt::ShiftModifier || event->button() != Qt::LeftButton || row < 0)
        return false;
    // The anchor may be unset or lie past the end once the table has fewer rows; the active row
    // then takes its place.
    const int anchor = m_anchorRow >= 0 && m_anchorRow < rowCount() ? m_anchorRow : m_activeRow;
    if (anchor < 0)
        return false;
    selectRun(anchor, row);
    return true;
}

// Selects the rows between the two ends, both included, in either direction: anchor 7 and row 4
// give rows 4 to 7. Shift+click and Shift+Up or Shift+Down both come here. The selection is
// rebuilt from nothing each time, which is how a run shrinks as well as grows.
void GtTreeView::selectRun(int anchor, int row)
{
    const VLRowIndex &rows = m_document->rowIndex();
    showOnlyOne(0);
    m_anchorRow = anchor;
    // The moving end becomes the active row, so the next Shift+arrow continues from it while the
    // anchor stays.
    m_activeRow = row;
    m_activeColumn = -1;
    const int lo = qMin(anchor, row);
    const int hi = qMax(anchor, row);
    m_selectedRows.clear();
    // Rows can differ in height, so the band's height is summed row by row instead of multiplied
    // out.
    double height = 0;
    for (int r = lo; r <= hi; ++r) {
        m_selectedRows.append(r);
        height += rows.rowHeight(r);
    }
    m_bandRect = QRectF(0, rows.rowTop(lo), int(GtColumnLayout(m_document->rowColumnData).right()), height);
    setClickMutiRowActive();
    emit uiStatusChangeRequested(UiSelection);
    emit viewPortUpdateRequested(true);
    viewport()->update();
}

// Decides what a header drag will do. An edge takes precedence over the title it belongs to, and
// m_moveColumnMode separates a move from a resize in the move and release handlers.
void GtTreeView::pressHeader(QMouseEvent *event, int edge, int span)
{
    const bool left = event->button() == Qt::LeftButton;
    if (edge < 0 && span >= 0) {
        // Inside a title: a left drag may move the column.
        m_headerColumn = span;
        m_moveColumnMode = left;
        if (left)
            viewport()->setCursor(Qt::SizeAllCursor);
    } else if (edge >= 0) {
        // On a column's right edge: a left drag resizes it.
        m_headerColumn = edge;
        m_activeColumn = edge;
        // A non-zero m_guideX is the sign that a resize is under way; a right press leaves it 0,
        // so its release changes no width.
        m_guideX = left ? std::round(event->localPos().x()) : 0;
    }
    // The first column can be neither hidden nor managed from its title.
    if (event->button() == Qt::RightButton && m_headerColumn > 0)
        showHeaderMenu(true);
}

void GtTreeView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!hasLayout())
        return;
    const QPoint pos = event->pos();
    const double sx = pos.x() + m_hOffset;
    // With no guide showing, a move only picks the cursor: split over a header edge, four-way
    // while a column is being dragged, otherwise the arrow.
    if (m_guideX == 0) {
        const bool onEdge = sx > 5 && pos.y() <= px(40) && columnFromPos(pos.x(), true) >= 0;
        viewport()->setCursor(onEdge && !m_moveColumnMode ? Qt::SplitHCursor
                              : m_moveColumnMode          ? Qt::SizeAllCursor
                                                          : Qt::ArrowCursor);
    } else if (!m_moveColumnMode && m_headerColumn >= 0) {
        // The resize guide never comes closer than 20 px to the column's left edge.
        const GtColumnLayout columns(m_document->rowColumnData);
        // The limit is in viewport pixels, like the guide. At scale 1, a column starting at 200
        // with the view scrolled by 50 gives 200 - 50 + 20 = 170.
        const double minimum = columns.isValid(m_headerColumn) ? columns.at(m_headerColumn).left - m_hOffset + px(20)
                                                               : px(20);
        const int width = viewport()->width();
        // At the right the guide stops px(5) inside the viewport: at scale 1 and a width of 800, a
        // pointer at 800 or beyond puts it at 795.
        if (pos.x() > minimum)
            m_guideX = pos.x() >= width ? width - px(5) : pos.x();
        else
            m_guideX = minimum;
        viewport()->setCursor(Qt::SplitHCursor);
    }
    if (m_moveColumnMode && sx > 5)
        moveColumnGuide(event);
    // A press y of 0 stands for no band, which is what the default QPoint set by a right press or
    // a release gives.
    if (m_bandPressPos.y() != 0)
        m_bandCurrentPos = pos;
    viewport()->update();
}

// Works out where the dragged column would land. The guide is drawn at the right edge of the
// target column, and m_dropColumn holds the index the column is to take.
void GtTreeView::moveColumnGuide(QMouseEvent *event)
{
    const GtColumnLayout columns(m_document->rowColumnData);
    const double sx = event->pos().x() + m_hOffset;
    viewport()->setCursor(Qt::SizeAllCursor);
    int target = columnFromPos(event->pos().x(), false);
    if (!columns.isValid(target) || target == m_headerColumn)
        return;
    // The left half of a column drops before it.
    if (sx < columns.at(target).left + columns.at(target).width() / 2)
        --target;
    if (target < 0)
        return;
    const double x = columns.at(target).right - m_hOffset;
    // A guide beyond the viewport, or a pointer over the first column, offers no drop. Setting the
    // guide to 0 also makes the release skip the move, and nothing can land ahead of column 0.
    if (x > viewport()->width() || sx <= columns.at(0).right) {
        m_guideX = 0;
        m_dropColumn = -1;
        return;
    }
    m_guideX = x;
    // A column moved left lands just after the target; one moved right takes the target's own
    // index, because its removal shifts the others down. Dragging 5 onto the left half of 3 gives
    // target 2 and drop 3; dragging 1 onto the left half of 4 gives target 3 and drop 3.
    m_dropColumn = target < m_headerColumn ? target + 1 : target;
}

void GtTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!hasLayout())
        return;
    // Both actions read m_guideX, m_headerColumn and m_dropColumn, so they must run before the
    // resets below. A zero guide means there is nothing to apply.
    if (m_guideX != 0 && m_headerColumn >= 0 && !m_moveColumnMode)
        releaseColumnResize();
    else if (m_moveColumnMode && m_guideX != 0)
        releaseColumnMove();
    if (m_moveColumnMode)
        viewport()->setCursor(Qt::ArrowCursor);
    // A release ends any header drag and band, whatever the press started.
    m_moveColumnMode = false;
    m_dropColumn = -1;
    m_guideX = 0;
    m_headerColumn = -1;
    // Only a press in the body starts a band; a header press selects no rows on release.
    if (m_bandPressPos.y() != 0)
        selectMutiRow(m_bandPressPos, event->pos());
    m_bandPressPos = QPoint();
    m_bandCurrentPos = QPoint();
    viewport()->update();
}

// Applies the guide's final position as the column's new width, as one undoable step, then fits
// the active cell's outline to the changed columns.
void GtTreeView::releaseColumnResize()
{
    const GtColumnLayout columns(m_document->rowColumnData);
    if (!columns.isValid(m_headerColumn))
        return;
    RowColumnData::ColumnData *record = columns.at(m_headerColumn).data;
    // The column's left edge is brought into viewport pixels to match the guide: guide 260, left
    // 200 and offset 50 give a width of 260 - 150 = 110.
    const double width = m_guideX - (columns.at(m_headerColumn).left - m_hOffset);
    // A guide that ends exactly on the old edge leaves before a step is opened, so no empty undo
    // entry arises.
    if (width == record->width)
        return;
    // The active cell's outline is found by its left edge before the columns move.
    const int e = columnFromPos(m_activeCellRect.x() - m_hOffset, true);
    // The step is opened and the column data backed up before the width is written, so that undo
    // has the old value; the commit has to follow the write.
    UndoStep step(m_document, UndoColumnSize, TaskAction::ScopeColumns);
    ActionManager::backupAllColData();
    record->width = width;
    step.commit();
    emit undoStepCommitted();
    emit uiStatusChangeRequested(UiUndo);
    const GtColumnLayout resized(m_document->rowColumnData);
    // e is the column whose right edge touches the active cell's left edge, so the active cell is
    // in column e + 1. If that is the resized column, only its width changes. If it lies further
    // right, it moves to the new right edge of e: resizing column 2 with the cell in column 4
    // gives e = 3.
    if (e >= 0 && e == m_headerColumn - 1) {
        m_activeCellRect.setWidth(width);
    } else if (e >= m_headerColumn && resized.isValid(e)) {
        m_activeCellRect.moveLeft(resized.at(e).right);
        if (resized.isValid(e + 1))
            m_activeCellRect.setWidth(resized.at(e + 1).width());
    }
    updateSceneWidth();
}

// Carries out the drop that moveColumnGuide prepared; m_dropColumn is -1 when no valid place was
// offered.
void GtTreeView::releaseColumnMove()
{
    // The first column never moves, and a drop where the column already is moves nothing.
    if (m_dropColumn < 0 || m_headerColumn <= 0 || m_dropColumn == m_headerColumn)
        return;
    // As with a resize, the backup must come before the change and the commit after it.
    UndoStep step(m_document, UndoColumnMove, TaskAction::ScopeColumns);
    ActionManager::backupAllColData();
    m_document->rowColumnData->moveColumnDataList(m_headerColumn, m_dropColumn);
    step.commit();
    emit undoStepCommitted();
    emit uiStatusChangeRequested(UiUndo);
}

// Selects the rows covered by a dragged band. The two points use different coordinates: press.y()
// is already in the scene, while current.y() is a viewport position and still needs m_vOffset.
void GtTreeView::selectMutiRow(QPoint press, QPoint current)
{
    if (!hasLayout())
        return;
    const VLRowIndex &rows = m_document->rowIndex();
    const int n = rowCount();
    int r1 = rows.rowAtY(press.y(), true);
    // A release over the header counts as one at px(41), just beneath it, so the band ends at the
    // topmost visible row and not at one hidden behind the header.
    int r2 = current.y() > px(40) ? rows.rowAtY(current.y() + m_vOffset, true) : rows.rowAtY(px(41) + m_vOffset, true);
    // Both ends are held to the last row, so a band drawn past the end of the table stops there.
    r1 = qMin(r1, n - 1);
    r2 = qMin(r2, n - 1);
    // A band within one row is just a click, and the selection made by the press stands.
    if (r1 == r2 || r1 < 0 || r2 < 0)
        return;
    showOnlyOne(0);
    m_activeColumn = -1;
    const int lo = qMin(r1, r2);
    const int hi = qMax(r1, r2);
    m_selectedRows.clear();
    double height = 0;
    for (int row = lo; row <= hi; ++row) {
        m_selectedRows.append(row);
        height += rows.rowHeight(row);
    }
    setClickMutiRowActive();
    emit uiStatusChangeRequested(UiSelection);
    m_bandRect = QRectF(0, rows.rowTop(lo), int(GtColumnLayout(m_document->rowColumnData).right()), height);
    emit viewPortUpdateRequested(false);
}

// The clipboard manager reduces the rows to top tasks and leaves their ids in taskIds, which are
// then turned back into rows. Results are appended, so whatever out already holds stays in it.
void GtTreeView::getTopMultiRowList(QList<int> &rows, QList<int> &out)
{
    if (!hasLayout() || rows.isEmpty())
        return;
    m_document->clipbdManager.topTaskListByMultiRow(rows);
    for (unsigned int id : qAsConst(m_document->clipbdManager.taskIds))
        out.append(m_document->getRowByTaskID(id));
}

// Makes a cell active, places its outline in scene coordinates and scrolls as little as needed to
// show it. With keepSelection the selected rows are left alone, which Shift+arrow needs after
// selectRun. Without a valid column, left and width are 0, so the view scrolls back to its left
// end.
void GtTreeView::updataItem(int row, int column, bool keepSelection)
{
    if (row < 0 || !hasLayout())
        return;
    const GtColumnLayout columns(m_document->rowColumnData);
    const VLRowIndex &rows = m_document->rowIndex();
    m_activeRow = row;
    m_activeColumn = column;
    const bool valid = columns.isValid(column);
    const double left = valid ? columns.at(column).left : 0;
    const double width = valid ? columns.at(column).width() : 0;
    m_activeCellRect = QRectF(left, rows.rowTop(row), width, rows.rowHeight(row) + 1);
    if (!keepSelection) {
        oneRow();
        setClickMutiRowActive();
    }
    // Up into view under the header, or down into view above the bottom edge.
    QScrollBar *vertical = verticalScrollBar();
    // The header covers the top px(40), so a row has to start below that. At scale 1, a row at 300
    // with the bar at 280 moves the bar to 260. At the bottom, a row from 900 to 930 in a viewport
    // 500 high moves it from 300 to 930 + 10 - 500 = 440.
    const double top = rows.rowTop(row);
    if (vertical->value() > top - px(40))
        vertical->setValue(int(top - px(40)));
    else if (top + rows.rowHeight(row) >= vertical->value() + viewport()->height())
        vertical->setValue(int(top + rows.rowHeight(row) + px(10) - viewport()->height()));
    QScrollBar *horizontal = horizontalScrollBar();
    if (horizontal->value() > left)
        horizontal->setValue(int(left));
    else if (left + width >= horizontal->value() + viewport()->width())
        horizontal->setValue(int(left + width + px(5) - viewport()->width()));
}

// The open editor is closed before the base class scrolls, so it is not left standing over a
// different cell.
void GtTreeView::wheelEvent(QWheelEvent *event)
{
    showOnlyOne(0);
    QAbstractScrollArea::wheelEvent(event);
}

void GtTreeView::keyPressEvent(QKeyEvent *event)
{
    // Keys with Control belong to the commands; the grid leaves them alone.
    if (event->modifiers() & Qt::ControlModifier) {
        // An ignored key event is passed by Qt to the parent widget.
        event->ignore();
        return;
    }
    if (!keyPress(event))
        QAbstractScrollArea::keyPressEvent(event);
}

// Returns true when the key was used; otherwise keyPressEvent hands it to the base class.
bool GtTreeView::keyPress(QKeyEvent *event)
{
    if (!hasLayout())
        return false;
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && event->modifiers() == Qt::ShiftModifier && m_activeRow >= 0) {
        // Shift+Up and Shift+Down grow or shrink the run from the anchor, as Shift+click does.
        const int anchor = m_anchorRow >= 0 && m_anchorRow < rowCount() ? m_anchorRow : m_activeRow;
        // Unlike plain arrows, a run stops at the first and last row instead of wrapping round.
        const int row = qBound(0, m_activeRow + (key == Qt::Key_Up ? -1 : 1), rowCount() - 1);
        selectRun(anchor, row);
        // This call brings the moving end into view; passing true keeps it from replacing the run
        // just selected.
        updataItem(row, -1, true);
        return true;
    }
    if (isArrowKey(key)) {
        moveActiveCellByKey(key);
        return true;
    }
    // Shift and the keypad flag are part of ordinary typing. Alt or any other modifier makes the
    // key something else, and it opens no editor.
    const bool typed = opensEditor(key) && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (typed || (key == Qt::Key_F2 && event->modifiers() == Qt::NoModifier)) {
        VLTaskInfo *task = m_document->getTaskInfoAt(m_document->rowIndex().posOfRow(m_activeRow));
        // With no mouse event, the editor is opened for the active cell.
        pressRowShowBtn(nullptr, task, true);
        // The key that opened the editor is its first character.
        if (typed)
            typeIntoEditor(event);
        setClickMutiRowActive();
        emit viewPortUpdateRequested(true);
        emit uiStatusChangeRequested(UiAll);
        return true;
    }
    return false;
}

// Must run after pressRowShowBtn, since it finds the editor by which widget is visible. If none
// was opened, the key is dropped.
void GtTreeView::typeIntoEditor(QKeyEvent *event)
{
    if (event->text().isEmpty())
        return;
    if (m_priorityBox->isVisible()) {
        // A digit names a priority; the box has nothing to type into.
        const int priority = event->text().at(0).digitValue();
        // digitValue gives -1 for a letter, which the range check rejects along with digits past
        // the last entry: in a box of 5 entries, 4 is accepted and 5 changes nothing.
        if (priority >= 0 && priority < m_priorityBox->count()) {
            m_priorityBox->setCurrentIndex(priority);
            priorityBoxChanged(priority);
        }
        return;
    }
    QWidget *target = nullptr;
    if (m_textEdit->isVisible()) {
        // Selecting the old text first lets the typed character replace it, as in the other
        // editors below.
        m_textEdit->selectAll();
        target = m_textEdit;
    } else if (m_baselineEdit->isVisible()) {
        m_baselineEdit->selectAll();
        target = m_baselineEdit;
    } else if (m_valueBox->isVisible()) {
        m_valueBox->lineEdit()->selectAll();
        target = m_valueBox->lineEdit();
    } else if (m_dateTimeEdit->isVisible()) {
        m_dateTimeEdit->selectAllText();
        target = m_dateTimeEdit;
    }
    if (!target)
        return;
    // sendEvent delivers at once and does not take ownership, so a copy on the stack is enough.
    QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(target, &copy);
}

// Moves the active cell by one step for a plain arrow key and reduces the selection to its row.
void GtTreeView::moveActiveCellByKey(int key)
{
    showOnlyOne(0);
    m_bandRect = QRectF();
    m_selectedRows.clear();
    const int rows = rowCount();
    const int columns = columnCount();
    int row = m_activeRow;
    int column = m_activeColumn;
    // Every move wraps around the table; column 0 is never made active by the keyboard.
    switch (key) {
    case Qt::Key_Up:
        if (--row < 0)
            row = rows - 1;
        // After a run or a press outside the table the column is -1; raising it to 1 gives the
        // move a real cell.
        column = qMax(column, 1);
        break;
    case Qt::Key_Down:
        if (++row >= rows)
            row = 0;
        column = qMax(column, 1);
        break;
    case Qt::Key_Right:
        column = qMax(column + 1, 1);
        // With 6 columns, Right from column 5 goes to column 1 of the next row, and from the last
        // row to the first.
        if (column >= columns) {
            column = 1;
            if (++row >= rows)
                row = 0;
        }
        break;
    case Qt::Key_Left:
        // Left from column 1 goes to the last column of the row above, and from row 0 to the last
        // row.
        if (--column <= 0) {
            column = columns - 1;
            if (--row < 0)
                row = rows - 1;
        }
        column = qMax(column, 1);
        break;
    default:
        break;
    }
    // Left and Right can arrive with no active row; Right then still has -1 here and starts at row
    // 0.
    row = qMax(row, 0);
    m_activeRow = row;
    // A plain move resets the anchor, so the next Shift+arrow starts its run here.
    m_anchorRow = row;
    clickMutiRow(false, false, row);
    setClickMutiRowActive();
    updataItem(row, column, false);
    emit uiStatusChangeRequested(UiSelection);
    emit viewPortUpdateRequested(true);
    // Closing an editor may have moved the focus, and the next arrow key has to reach the grid.
    setFocus(Qt::OtherFocusReason);
}

// Opens the list of a task's links, but only if the press hit the icon centred in the cell.
// m_hyperlinks is filled in the same order as the menu, and hyperlinkMenu relies on that order.
void GtTreeView::showHyperlinkMenu(VLTaskInfo *task, QPoint pos)
{
    // actions() returns its list by value, so removing actions from the menu does not disturb the
    // loop.
    for (QAction *action : m_hyperlinkMenu->actions()) {
        m_hyperlinkMenu->removeAction(action);
        delete action;
    }
    m_hyperlinkMenu->clear();
    m_hyperlinks.assign(task->hyperlinkSheet);
    const GtColumnLayout columns(m_document->rowColumnData);
    const VLRowIndex &rows = m_document->rowIndex();
    const GtColumnLayout::Column &column = columns.at(m_activeColumn);
    const int d = px(20);
    // At scale 1, a column 60 wide starting at 200 with an offset of 50 puts the icon at (60 - 20)
    // / 2 + 200 - 50 - 1 = 169. The tested square is 4 pixels larger than the icon.
    const int x = (int(column.width()) - d) / 2 + int(column.left) - m_hOffset - 1;
    const int y = int((rows.rowHeight(m_activeRow) - d) / 2 + rows.rowTop(m_activeRow)) - m_vOffset - 1;
    if (!QRect(x, y, d + 4, d + 4).contains(pos) || m_hyperlinks.count() == 0)
        return;
    for (int i = 0; i < m_hyperlinks.count(); ++i) {
        const VLHyperlink *link = m_hyperlinks.at(i);
        auto *action = new QAction(link->description, m_hyperlinkMenu);
        const QPixmap picture = HyperlinkIcon::icon(*link, m_document).pixmap(16, 16);
        if (!picture.isNull())
            action->setIcon(QIcon(picture));
        m_hyperlinkMenu->addAction(action);
    }
    m_hyperlinkMenu->exec(QCursor::pos());
}

// The action's position in the menu is the index of its link, so the menu and m_hyperlinks must
// not change separately.
void GtTreeView::hyperlinkMenu(QAction *action)
{
    if (!hasLayout())
        return;
    const VLHyperlink *link = m_hyperlinks.at(m_hyperlinkMenu->actions().indexOf(action));
    if (!link)
        return;
    openHyperlink(link);
    viewport()->update();
}

GtTreeView::UrlOpener GtTreeView::s_urlOpener;

// The opener is static and so shared by every view; while it is empty, links go to
// QDesktopServices.
void GtTreeView::setUrlOpener(const UrlOpener &opener)
{
    s_urlOpener = opener;
}

// Returns true if the link was followed: for a place in the document when its row exists,
// otherwise as HyperlinkOpener reports.
bool GtTreeView::openHyperlink(const VLHyperlink *link)
{
    if (!link || !hasLayout())
        return false;
    if (link->type == VLHyperlink::PlaceInDocument) {
        // The place is "Name (n)"; a name may hold parentheses itself, so the row is the last pair's.
        const QString place = link->subAddress.trimmed();
        // For "Phase (a) (12)" the last opening parenthesis is the one before 12, which gives n =
        // 12. Without a complete pair ok stays false and the link is refused.
        const int open = place.lastIndexOf(QLatin1Char('('));
        const int close = place.indexOf(QLatin1Char(')'), open);
        bool ok = false;
        const int n = open < 0 || close < 0 ? 0 : place.mid(open + 1, close - open - 1).toInt(&ok);
        if (!ok || n < 1 || n > rowCount())
            return false;
        // Rows in a link count from 1 and those in the grid from 0, so 12 activates row 11, in
        // column 1.
        updataItem(n - 1, 1, false);
        return true;
    }
    // Everything else leaves the program: HyperlinkOpener decides what may.
    const auto opener = [](const QUrl &url) { return s_urlOpener ? s_urlOpener(url) : QDesktopServices::openUrl(url); };
    return HyperlinkOpener::follow(*link, m_document, opener);
}
