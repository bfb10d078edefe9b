/*
 * Runs two hover panels over the document area and turns their signals into searches, replacements
 * and grid updates. A request first passes checks on the document, grid, panel and column data. A
 * GridTextSearch is then built from the panel's options, and its result is shown in the grid or in
 * a message box. No search object outlives its request: for single steps the grid's active cell
 * carries the position from one request to the next. createHoverPanels has to run first, as the
 * panel methods do nothing until both panels exist.
 */
#include "mainwindow.h"

#include "findreplacedialog.h"
#include "gridtextsearch.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "rowcolumndata.h"
#include "spellcheckwidget.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QLineEdit>
#include <QSplitter>

// Find and replace, the spell check panel that shares its corner, and the window-wide
// selection keys. The panels only ask; the searching and the undo steps are GridTextSearch's.

namespace {
// The search position is the grid's current cell; both panels float over the document area.
GridTextSearch searchOf(VLDocument *doc, const FindReplaceDialog *panel)
{
    // The search is built afresh for each request, so a changed column, case or whole-word choice
    // in the panel counts from the very next step.
    GridTextSearch search(doc);
    search.setOptions(panel->findText(), panel->columnTitle(), panel->isCaseSensitive(), panel->isWholeWords());
    return search;
}
} // namespace

// Builds both panels once as hidden children of the window; a second call would replace the stored
// pointers with new panels and connect those as well. Closing either panel ends in
// updateHoverWidgetPos, because the place of one depends on whether the other is visible.
void MainWindow::createHoverPanels()
{
    m_findPanel = new FindReplaceDialog(this);
    connect(m_findPanel, &FindReplaceDialog::findPreviousText, this, &MainWindow::findThePreviousText);
    connect(m_findPanel, &FindReplaceDialog::findNextText, this, &MainWindow::findTheNextText);
    connect(m_findPanel, &FindReplaceDialog::replaceText, this, &MainWindow::replaceTheText);
    connect(m_findPanel, &FindReplaceDialog::replaceAllText, this, &MainWindow::replaceTheAllText);
    connect(m_findPanel, &FlatDialog::closeClicked, this, &MainWindow::findReplaceClosed);
    m_findPanel->hide();
    m_spellPanel = new SpellCheckWidget(this);
    connect(m_spellPanel, &FlatDialog::closeClicked, this, &MainWindow::updateHoverWidgetPos);
    // The panel reports only a row, so the task column is looked up at each change: the user may
    // have moved or hidden columns since the panel opened. The undo buttons are refreshed last,
    // after the grid shows the corrected name.
    connect(m_spellPanel, &SpellCheckWidget::nameChanged, this, [this](int row) {
        if (!m_treeView || !m_activeDoc || !m_activeDoc->rowColumnData)
            return;
        const int column = m_activeDoc->rowColumnData->shownColumnOfKind(RowColumnData::ColTask);
        m_treeView->updataItem(row, column, true);
        m_treeView->clearSelMutiData();
        m_treeView->setClickMutiRowActive();
        m_treeView->viewport()->update();
        updateUndoOrRedoBtn();
    });
    connect(m_spellPanel, &SpellCheckWidget::finishedMessage, this,
            [this](const QString &title, const QString &text) { MsgBox::information(this, title, text); });
    // The size is given for 96 dpi and scaled once here; at a scale of 1.5 the panel becomes 450
    // by 480 pixels.
    const double s = UnitUtil::dpiScale96();
    m_spellPanel->resize(int(300 * s), int(320 * s));
    m_spellPanel->hide();
}

void MainWindow::showFindReplaceDialog()
{
    if (!m_findPanel || m_findPanel->isVisible())
        return;
    m_findPanel->setDocument(m_activeDoc);
    m_findPanel->show();
    m_findPanel->raise();
    m_findPanel->findEdit()->setFocus();
    updateHoverWidgetPos();
}

// Hands the selected tasks to the spell panel by id instead of by row. Document and task list are
// set, and the panel shown and placed, before startSpell begins the check. With nothing selected
// the list goes over empty.
void MainWindow::startSpellCheck()
{
    if (!m_spellPanel || !m_activeDoc || !m_treeView)
        return;
    QVector<unsigned int> ids;
    // A row that yields no task is left out, so the list can be shorter than the selection.
    for (int row : qAsConst(m_treeView->selectedRows())) {
        if (const VLTaskInfo *task = m_activeDoc->getTaskInfoByRow(row))
            ids << task->id;
    }
    m_spellPanel->setDocument(m_activeDoc);
    m_spellPanel->setTasks(ids);
    m_spellPanel->show();
    m_spellPanel->raise();
    updateHoverWidgetPos();
    m_spellPanel->startSpell();
}

void MainWindow::findReplaceClosed()
{
    if (m_ganttView)
        updateHoverWidgetPos();
}

// Puts the visible panels in the top right corner of the document area, the find panel above the
// spell panel. It returns without moving anything when a panel or container is missing, when both
// panels are hidden, or when the task splitter is 415 pixels wide or less.
void MainWindow::updateHoverWidgetPos()
{
    if (!m_findPanel || !m_spellPanel || !m_taskSplitter || !m_documentArea)
        return;
    if (!m_findPanel->isVisible() && !m_spellPanel->isVisible())
        return;
    if (m_taskSplitter->width() <= 415)
        return;
    // The panels are children of the window, not of the document area, so the area's origin is
    // mapped into window coordinates first.
    const QRect area(m_documentArea->mapTo(this, QPoint(0, 0)), m_documentArea->size());
    const int top = area.y() + int(24 * UnitUtil::dpiScale96());
    const int spellLeft = area.x() + area.width() - m_spellPanel->width() - 1;
    // For an area starting at x 200 and 1000 wide, a find panel 300 wide goes to 902, its edge two
    // pixels past the area; a spell panel of that width goes to 899.
    const int findLeft = area.x() + area.width() - m_findPanel->width() + 2;
    // With the find panel hidden, the spell panel moves up into the corner itself.
    if (!m_findPanel->isVisible()) {
        m_spellPanel->move(spellLeft, top);
        return;
    }
    m_findPanel->move(findLeft, top);
    // Overlaps the find panel by one pixel so that no gap shows between the two.
    if (m_spellPanel->isVisible())
        m_spellPanel->move(spellLeft, top + m_findPanel->height() - 1);
}

void MainWindow::findThePreviousText(const QString &text)
{
    if (m_treeView && !text.isEmpty())
        findPreOrNextText(true);
}

void MainWindow::findTheNextText(const QString &text)
{
    if (m_treeView && !text.isEmpty())
        findPreOrNextText(false);
}

// Searches one step from the active cell and returns true only if another cell matched. Otherwise
// a message tells the user whether the current cell is the sole match or there is none.
bool MainWindow::findPreOrNextText(bool backward)
{
    if (!m_activeDoc || !m_treeView || !m_findPanel || !m_activeDoc->rowColumnData
        || m_findPanel->findText().isEmpty())
        return false;
    const GridTextSearch search = searchOf(m_activeDoc, m_findPanel);
    // Row and column are read before showOnlyOne touches the grid; find gets them as the start,
    // and after FoundElsewhere they name the cell to show.
    int row = m_treeView->activeRow();
    int column = m_treeView->activeColumn();
    const GridTextSearch::FindResult result = search.find(backward, row, column);
    m_treeView->showOnlyOne(0);
    if (result == GridTextSearch::FoundElsewhere) {
        m_treeView->updataItem(row, column, false);
        updateViewPort(false);
        return true;
    }
    m_treeView->viewport()->update();
    MsgBox::information(this, GridTextSearch::findTitle(),
                        result == GridTextSearch::OnlyCurrent ? GridTextSearch::finishedText()
                                                              : GridTextSearch::notFoundText());
    return false;
}

void MainWindow::replaceTheText(const QString &find, const QString &replace)
{
    if (!m_activeDoc || !m_treeView || !m_findPanel || !m_activeDoc->rowColumnData || find.isEmpty())
        return;
    GridTextSearch search = searchOf(m_activeDoc, m_findPanel);
    // The texts carried by the signal take precedence over what searchOf read from the panel; the
    // other options stay the same.
    search.setOptions(find, m_findPanel->columnTitle(), m_findPanel->isCaseSensitive(), m_findPanel->isWholeWords());
    int row = m_treeView->activeRow();
    int column = m_treeView->activeColumn();
    m_treeView->showOnlyOne(0);
    const bool replaced = search.replace(replace, row, column);
    showReplaced(replaced, row, column);
}

void MainWindow::replaceTheAllText(const QString &find, const QString &replace)
{
    if (!m_activeDoc || !m_treeView || !m_findPanel || !m_activeDoc->rowColumnData || find.isEmpty())
        return;
    GridTextSearch search = searchOf(m_activeDoc, m_findPanel);
    search.setOptions(find, m_findPanel->columnTitle(), m_findPanel->isCaseSensitive(), m_findPanel->isWholeWords());
    // Replacing all does not depend on the active cell, so both start at 0. They are used for
    // display only when the count of replacements is above zero.
    int row = 0;
    int column = 0;
    m_treeView->showOnlyOne(0);
    const bool replaced = search.replaceAll(replace, row, column) > 0;
    showReplaced(replaced, row, column);
}

// The last replaced cell is shown and the undo buttons follow; nothing replaced is said so.
void MainWindow::showReplaced(bool replaced, int row, int column)
{
    // Nothing changed in the document, so the view, undo buttons and command states need no
    // refresh.
    if (!replaced) {
        MsgBox::information(this, GridTextSearch::replaceTitle(), GridTextSearch::cantReplaceText());
        return;
    }
    m_treeView->updataItem(row, column, false);
    updateViewPort(true);
    updateUndoOrRedoBtn();
    updateUIBtnStatus(UiAll);
}

// Every shown row, whatever the row heights.
void MainWindow::selectAll()
{
    if (!m_activeDoc || !m_treeView || !m_taskSplitter->isVisible())
        return;
    const int rows = m_treeView->rowCount();
    if (rows <= 0)
        return;
    m_treeView->showOnlyOne(0);
    // No single column stays active, since whole rows are being selected. With three rows the list
    // built below is 0, 1, 2.
    m_treeView->setActiveColumn(-1);
    QList<int> all;
    all.reserve(rows);
    for (int row = 0; row < rows; ++row)
        all.append(row);
    m_treeView->setSelectedRows(all);
    m_treeView->setClickMutiRowActive();
    updateUIBtnStatus(UiAll);
    m_treeView->viewport()->update();
}

void MainWindow::hiedAllBtn()
{
    if (!m_treeView)
        return;
    m_treeView->showOnlyOne(0);
    setViewFocus();
    updateViewPort(true);
}
