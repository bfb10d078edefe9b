#include "mainwindow.h"

#include "findreplacedialog.h"
#include "gridtextsearch.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "rowcolumndata.h"
#include "spellcheckwidget.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QAction>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>

// Find and replace, the spell check panel that shares its corner, and the window-wide
// selection keys. The panels only ask; the searching and the undo steps are GridTextSearch's.

namespace {
// The search position is the grid's current cell; both panels float over the document area.
GridTextSearch searchOf(VLDocument *doc, const FindReplaceDialog *panel)
{
    GridTextSearch search(doc);
    search.setOptions(panel->findText(), panel->columnTitle(), panel->isCaseSensitive(), panel->isWholeWords());
    return search;
}

struct HomeCommand
{
    const char *name;
    const char *caption;
    QList<QKeySequence> keys;
    const char *toolTip;
};
} // namespace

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
    connect(m_spellPanel, &SpellCheckWidget::nameChanged, this, [this](int row) {
        if (!m_treeView || !m_activeDoc || !m_activeDoc->rowColumnData)
            return;
        const int column =
            m_activeDoc->rowColumnData->getColumnByName(RowColumnData::s_columnNames.value(RowColumnData::ColTask));
        m_treeView->updataItem(row, column, true);
        m_treeView->clearSelMutiData();
        m_treeView->setClickMutiRowActive();
        m_treeView->viewport()->update();
        updateUndoOrRedoBtn();
    });
    connect(m_spellPanel, &SpellCheckWidget::finishedMessage, this,
            [this](const QString &title, const QString &text) { MsgBox::information(this, title, text); });
    const double s = UnitUtil::dpiScale96();
    m_spellPanel->resize(int(300 * s), int(320 * s));
    m_spellPanel->hide();

    auto *selectAllKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    connect(selectAllKey, &QShortcut::activated, this, &MainWindow::selectAll);
    auto *escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escapeKey, &QShortcut::activated, this, &MainWindow::hiedAllBtn);
}

// Shortcuts and tooltips of the Home tab's commands, found by their icon names.
void MainWindow::applyHomeCommandTable()
{
    const QString blanks(38, QLatin1Char(' '));
    const HomeCommand table[] = {
        {"paste", QT_TR_NOOP("Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, QT_TR_NOOP("Insert clipboard contents.")},
        {"cut", QT_TR_NOOP("Cut"), {QKeySequence(Qt::CTRL | Qt::Key_X)},
         QT_TR_NOOP("Cut the selection and put it on the clipboard.")},
        {"copy", QT_TR_NOOP("Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
         QT_TR_NOOP("Copy the selection and put it on the clipboard.")},
        {"add_task", QT_TR_NOOP("Add Task"), {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)},
         QT_TR_NOOP("Add a new task at the end, the same level as the last show task.")},
        {"insert_task", QT_TR_NOOP("Insert Task"), {QKeySequence(Qt::Key_Insert)},
         QT_TR_NOOP("Insert a new task above the selected task, the same level as the selected task.")},
        {"add_sub_task", QT_TR_NOOP("Add Sub Task"), {},
         QT_TR_NOOP("Add a new sub task below the selected task, one level lower than the selected task.")},
        {"remove_task", QT_TR_NOOP("Remove Task"), {QKeySequence(Qt::Key_Delete)}, ""},
        {"outdent", QT_TR_NOOP("Outdent Task"),
         {QKeySequence(Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_Left)},
         QT_TR_NOOP("Outdent task, which may become a summary task.")},
        {"indent", QT_TR_NOOP("Indent Task"), {QKeySequence(Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_Right)},
         QT_TR_NOOP("Indent task, this task becomes a subtask of the previous task.")},
        {"move_up", QT_TR_NOOP("Move Up"), {QKeySequence(Qt::CTRL | Qt::Key_Up)},
         QT_TR_NOOP("Move the task up, if it is a summary task, the subtask will also move up.")},
        {"move_down", QT_TR_NOOP("Move Down"), {QKeySequence(Qt::CTRL | Qt::Key_Down)},
         QT_TR_NOOP("Move the task down, if it is a summary task, the subtask will also move down.")},
        {"link", QT_TR_NOOP("Link"), {}, QT_TR_NOOP("Select at least two tasks to link.")},
        {"unlink", QT_TR_NOOP("Unlink"), {}, QT_TR_NOOP("Unlink select tasks.")},
        {"milestone", QT_TR_NOOP("Milestone"), {},
         QT_TR_NOOP("The milestone task is used to mark events in the project with a duration of zero.")},
        {"hyperlink", QT_TR_NOOP("Insert Hyperlink"), {QKeySequence(Qt::CTRL | Qt::Key_K)}, nullptr},
        {"working_hours", QT_TR_NOOP("Working Hours"), {},
         QT_TR_NOOP("Change working hours, add exception day , time format, sub time display unit, main time "
                    "display unit, working day, etc.")},
        {"edit_resources", QT_TR_NOOP("Edit Resources"), {QKeySequence(Qt::CTRL | Qt::Key_R)}, nullptr},
        {"export_pdf", QT_TR_NOOP("Export PDF"), {}, ""},
        {"selected", QT_TR_NOOP("Selected"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)},
         QT_TR_NOOP("Scroll to the start date of the selected task. <br />")},
        {"today", QT_TR_NOOP("Today"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
         QT_TR_NOOP("Scroll to the position of today. <br />")},
        {"find_replace", QT_TR_NOOP("Find &&& Replace"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
         QT_TR_NOOP("Find and replace the text in the document.")}};
    for (const HomeCommand &c : table) {
        QAction *action = command(QLatin1String(c.name));
        if (!action)
            continue;
        action->setText(tr(c.caption));
        action->setShortcuts(c.keys);
        if (!c.toolTip)
            continue;
        action->setToolTip(tr(c.toolTip));
    }
    if (QAction *hyperlink = command(QStringLiteral("hyperlink")))
        hyperlink->setToolTip(tr("Insert a link to a task for quick access to webpage, file or folder. <br />")
                              + blanks + tr("<br /> Hyperlink can also take you to a certain topic."));
    if (QAction *resources = command(QStringLiteral("edit_resources")))
        resources->setToolTip(tr("Can add resources or set resource information. <br />") + blanks
                              + tr("<br /> Resources can be anyone, or materials, costs, equipment, companies, "
                                   "etc. used to complete tasks."));
    if (QAction *find = command(QStringLiteral("find_replace"))) {
        connect(find, &QAction::triggered, this, &MainWindow::showFindReplaceDialog);
        markCommand(find);
    }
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

void MainWindow::showSpellCheck()
{
    if (!m_spellPanel)
        return;
    m_spellPanel->setDocument(m_activeDoc);
    m_spellPanel->show();
    m_spellPanel->raise();
    updateHoverWidgetPos();
}

void MainWindow::findReplaceClosed()
{
    if (m_ganttView)
        updateHoverWidgetPos();
}

void MainWindow::updateHoverWidgetPos()
{
    if (!m_findPanel || !m_spellPanel || !m_taskSplitter || !m_documentArea)
        return;
    if (!m_findPanel->isVisible() && !m_spellPanel->isVisible())
        return;
    if (m_taskSplitter->width() <= 415)
        return;
    const QRect area(m_documentArea->mapTo(this, QPoint(0, 0)), m_documentArea->size());
    const int top = area.y() + int(24 * UnitUtil::dpiScale96());
    const int spellLeft = area.x() + area.width() - m_spellPanel->width() - 1;
    const int findLeft = area.x() + area.width() - m_findPanel->width() + 2;
    if (!m_findPanel->isVisible()) {
        m_spellPanel->move(spellLeft, top);
        return;
    }
    m_findPanel->move(findLeft, top);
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

bool MainWindow::findPreOrNextText(bool backward)
{
    if (!m_activeDoc || !m_treeView || !m_findPanel || !m_activeDoc->rowColumnData
        || m_findPanel->findText().isEmpty())
        return false;
    const GridTextSearch search = searchOf(m_activeDoc, m_findPanel);
    int row = m_treeView->m_activeRow;
    int column = m_treeView->m_activeColumn;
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
    search.setOptions(find, m_findPanel->columnTitle(), m_findPanel->isCaseSensitive(), m_findPanel->isWholeWords());
    int row = m_treeView->m_activeRow;
    int column = m_treeView->m_activeColumn;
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
    int row = 0;
    int column = 0;
    m_treeView->showOnlyOne(0);
    const bool replaced = search.replaceAll(replace, row, column) > 0;
    showReplaced(replaced, row, column);
}

// The last replaced cell is shown and the undo buttons follow; nothing replaced is said so.
void MainWindow::showReplaced(bool replaced, int row, int column)
{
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
    m_treeView->m_activeColumn = -1;
    m_treeView->m_selectedRows.clear();
    for (int row = 0; row < rows; ++row)
        m_treeView->m_selectedRows.append(row);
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
