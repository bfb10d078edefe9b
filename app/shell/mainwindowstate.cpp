#include "mainwindow.h"

#include "actionmanager.h"
#include "clipbdmanager.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "projectpage.h"
#include "resourcestatusview.h"
#include "ribbongallery.h"
#include "rowcolumndata.h"
#include "sizecombobox.h"
#include "taskaction.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlfontcombobox.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

// What the user may do and what is shown: the ribbon's enabled and checked states follow the
// active document and the task table's selection.

namespace {
const char kHasCode[] = "vlHasCode";

// The font group's six buttons, in ribbon order.
enum FontButton { FontGrow, FontShrink, FontBold, FontItalic, FontUnderline, FontStrike };

double scale()
{
    return UnitUtil::dpiScale96();
}
} // namespace

void MainWindow::markCommand(QObject *control)
{
    if (control)
        control->setProperty(kHasCode, true);
}

void MainWindow::setCommandEnabled(QObject *control, bool enabled)
{
    // A command whose code is not in this build stays off whatever the rules say.
    const bool on = enabled && control && control->property(kHasCode).toBool();
    if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(on);
    else if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setEnabled(on);
}

QAction *MainWindow::command(const QString &name) const
{
    for (QAction *action : m_homeActions + m_viewActions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void MainWindow::setCommandsEnabled(const QStringList &names, bool enabled)
{
    for (const QString &name : names)
        setCommandEnabled(command(name), enabled);
}

void MainWindow::connectTaskViews()
{
    markCommand(m_saveAction);
    markCommand(m_printAction);
    connect(m_treeView, &GtTreeView::uiStatusChangeRequested, this,
            [this](int mask) { updateUIBtnStatus(unsigned(mask)); });
    connect(m_treeView, &GtTreeView::viewPortUpdateRequested, this, &MainWindow::updateViewPort);
    connect(m_treeView, &GtTreeView::undoStepCommitted, this, &MainWindow::updateUndoOrRedoBtn);
    // Typed starts and finishes reach the schedule through the chart, which follows the new range.
    connect(m_treeView, &GtTreeView::dateChange, m_ganttView, &GanttGraphicsView::gtDateTimeChaged);
    connect(m_ganttView, &GanttGraphicsView::uiStatusChangeRequested, this,
            [this](int mask) { updateUIBtnStatus(unsigned(mask)); });
    connect(m_ganttView, &GanttGraphicsView::viewPortUpdateRequested, this, &MainWindow::updateViewPort);
    connect(m_ganttView, &GanttGraphicsView::undoStepCommitted, this, &MainWindow::updateUndoOrRedoBtn);
    connect(m_treeView, &GtTreeView::dockingPagesUpdateRequested, this, &MainWindow::updateDockingPages);
    connect(m_treeView, &GtTreeView::linkPageUpdateRequested, this, &MainWindow::updateLinkPage);
    connect(m_ganttView, &GanttGraphicsView::dockingPagesUpdateRequested, this, &MainWindow::updateDockingPages);
    connect(m_ganttView, &GanttGraphicsView::linkPageUpdateRequested, this, &MainWindow::updateLinkPage);
    connect(m_taskSplitter, &QSplitter::splitterMoved, this, &MainWindow::onSplitterMoved);
    GtTreeView::setQuestionHook([](QWidget *parent, const QString &title, const QString &text) {
        return MsgBox::question(parent, title, text, tr("OK"), tr("Cancel"));
    });
    // The font group's controls follow the selection once their containers may.
    m_fontFamilyBox->parentWidget()->setEnabled(true);
    m_fontButtons.first()->parentWidget()->setEnabled(true);
    connectRowCommands();
}

void MainWindow::updateUIBtnStatus(unsigned int mask)
{
    if (!m_treeView)
        return;
    VLDocument *doc = m_activeDoc;
    QList<int> rows = m_treeView->m_selectedRows;
    const int current = m_treeView->m_activeRow;
    if (mask & (UiAll & ~UiUndo))
        updateSelectionCommands(doc, rows, mask);
    if (mask & (UiRows | UiUndo)) {
        updateUndoOrRedoBtn();
        m_treeView->setClickMutiRowActive();
        if (doc) {
            if (doc->rowColumnData && current >= 0)
                refitActiveCell(doc, current);
            setCommandEnabled(m_printAction, !doc->taskInfoList.isEmpty());
        }
    }
    if (mask & (UiFont | UiRows))
        updateFontBtnByRow(current);
    updateDockingPages();
}

void MainWindow::updateSelectionCommands(VLDocument *doc, QList<int> &rows, unsigned int mask)
{
    static const QStringList everything{
        QStringLiteral("paste"), QStringLiteral("cut"), QStringLiteral("copy"), QStringLiteral("working_hours"),
        QStringLiteral("add_task"), QStringLiteral("insert_task"), QStringLiteral("add_sub_task"),
        QStringLiteral("remove_task"), QStringLiteral("outdent"), QStringLiteral("indent"),
        QStringLiteral("milestone"), QStringLiteral("move_up"), QStringLiteral("move_down"), QStringLiteral("link"),
        QStringLiteral("unlink"), QStringLiteral("hyperlink"), QStringLiteral("selected"), QStringLiteral("today"),
        QStringLiteral("edit_resources"), QStringLiteral("export_pdf"), QStringLiteral("find_replace"),
        QStringLiteral("zoom_in"), QStringLiteral("zoom_out"), QStringLiteral("auto_zoom"), QStringLiteral("expand"),
        QStringLiteral("collapse"), QStringLiteral("expand_all"), QStringLiteral("collapse_all"),
        QStringLiteral("outline_level"), QStringLiteral("columns")};
    if (!doc) {
        setCommandsEnabled(everything, false);
        setCommandEnabled(m_saveAction, false);
        setFontControlsEnabled(false);
        setCommandEnabled(m_themeGallery, false);
        setCommandEnabled(m_undoAction, false);
        setCommandEnabled(m_redoAction, false);
        for (QAction *action : m_viewSwitchActions + m_reportActions)
            setCommandEnabled(action, false);
        if (m_projectPage) {
            m_projectPage->setEnabled(false);
            m_projectPage->setDocument(nullptr);
            m_projectPage->clearProjectPage();
        }
        return;
    }
    const QStringList needTasks{QStringLiteral("find_replace"), QStringLiteral("export_pdf"),
                                QStringLiteral("selected"), QStringLiteral("today"), QStringLiteral("hyperlink")};
    const bool hasTasks = !doc->taskInfoList.isEmpty();
    setCommandsEnabled(needTasks, hasTasks);
    setCommandEnabled(m_printAction, hasTasks);
    setCommandEnabled(m_saveAction, hasTasks && doc->isModified);
    if (hasTasks) {
        if (VLTaskInfo *task = doc->getTaskInfoByRow(m_treeView->m_activeRow))
            m_fontSizeBox->setCurrentIndex(m_fontSizeBox->findText(QString::number(task->font.pointSize())));
    }
    if (rows.isEmpty()) {
        setCommandsEnabled({QStringLiteral("cut"), QStringLiteral("copy")}, false);
        if (mask & UiRows)
            setCommandsEnabled({QStringLiteral("add_sub_task"), QStringLiteral("remove_task"),
                                QStringLiteral("outdent"), QStringLiteral("indent"), QStringLiteral("milestone"),
                                QStringLiteral("move_up"), QStringLiteral("move_down"), QStringLiteral("hyperlink"),
                                QStringLiteral("expand"), QStringLiteral("collapse")},
                               false);
        if (mask & UiOutline)
            setCommandsEnabled({QStringLiteral("outdent"), QStringLiteral("indent")}, false);
        if (mask & UiMilestone)
            setCommandEnabled(command(QStringLiteral("milestone")), false);
        if (mask & UiMove)
            setCommandsEnabled({QStringLiteral("move_up"), QStringLiteral("move_down")}, false);
        if (mask & UiExpand)
            setCommandsEnabled({QStringLiteral("expand"), QStringLiteral("collapse")}, false);
        // Selected scrolls to the selected task of the task view, or to the active resource.
        if (m_taskSplitter->isVisible())
            setCommandEnabled(command(QStringLiteral("selected")), false);
    } else {
        setCommandsEnabled({QStringLiteral("copy"), QStringLiteral("cut"), QStringLiteral("selected"),
                            QStringLiteral("hyperlink")},
                           true);
        if (mask & UiRows) {
            setCommandsEnabled({QStringLiteral("add_sub_task"), QStringLiteral("remove_task")}, true);
            setActUpOrDeEnableByRowList(rows);
            setActMoveDownEnableByRowList(rows);
            setActMoveUpEnableByRowList(rows);
            setActExpAndCollEnableByRowList(rows);
            setActMilestoneEnableByRowList(rows);
        }
        if (mask & UiOutline)
            setActUpOrDeEnableByRowList(rows);
        if (mask & UiMilestone)
            setActMilestoneEnableByRowList(rows);
        if (mask & UiMove) {
            setActMoveDownEnableByRowList(rows);
            setActMoveUpEnableByRowList(rows);
        }
        if (mask & UiExpand)
            setActExpAndCollEnableByRowList(rows);
    }
    if (mask & UiLink)
        setCommandsEnabled({QStringLiteral("link"), QStringLiteral("unlink")}, rows.size() >= 2);
    if (mask & UiDocument) {
        setCommandsEnabled({QStringLiteral("working_hours"), QStringLiteral("add_task"),
                            QStringLiteral("insert_task"), QStringLiteral("edit_resources"),
                            QStringLiteral("expand_all"), QStringLiteral("collapse_all"),
                            QStringLiteral("outline_level"), QStringLiteral("columns")},
                           true);
        setFontControlsEnabled(true);
        if (m_taskSplitter->isVisible())
            updateActZoom();
        if (QAction *autoZoom = command(QStringLiteral("auto_zoom"))) {
            setCommandEnabled(autoZoom, true);
            const bool blocked = autoZoom->blockSignals(true);
            autoZoom->setChecked(doc->autoZoom);
            autoZoom->blockSignals(blocked);
        }
    }
    for (QAction *action : m_viewSwitchActions + m_reportActions)
        setCommandEnabled(action, true);
    setCommandEnabled(m_themeGallery, true);
    if (m_projectPage)
        m_projectPage->setEnabled(true);
}

// The current cell's outline after the rows or columns under it changed size.
void MainWindow::refitActiveCell(VLDocument *doc, int row)
{
    QRectF &rect = m_treeView->m_activeCellRect;
    rect.setTop(int(doc->getRowYByRow(row - 1, false)));
    const int pos = doc->getPosByRow(row);
    if (pos >= 0 && pos < doc->rowColumnData->rowHeightList.size())
        rect.setHeight((doc->rowColumnData->rowHeightList.at(pos) + 1) * scale());
    const int column = m_treeView->m_activeColumn;
    const RowColumnData::ColumnData *record = column >= 0 ? doc->rowColumnData->getColumnDataByColumn(column) : nullptr;
    if (record && m_treeView->columnFromPos(rect.x() - m_treeView->m_hOffset, true) == column - 1)
        rect.setWidth(record->width);
}

void MainWindow::updateViewPort(bool recompute)
{
    if (!m_treeView || !m_ganttView || !m_taskSplitter->isVisible())
        return;
    // The views keep their scroll positions in step through signals; not while they rebuild.
    const bool treeBlocked = m_treeView->blockSignals(true);
    const bool ganttBlocked = m_ganttView->blockSignals(true);
    if (recompute) {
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

VLTaskCollection *MainWindow::getTaskCollection() const
{
    return m_activeDoc ? m_activeDoc->taskCollection : nullptr;
}

void MainWindow::updateThemeIndex()
{
    if (!m_activeDoc || m_activeDoc->themeIndex == m_themeIndex)
        return;
    m_themeIndex = m_activeDoc->themeIndex;
    m_themeGallery->setCheckedIndex(m_themeIndex);
    m_themePopupGallery->setCheckedIndex(m_themeIndex);
}

void MainWindow::updateActZoom()
{
    if (!m_activeDoc)
        return;
    // One pair of actions, two rules: the page in front applies its own.
    if (currentView() == 1 && m_resourceStatusView) {
        m_resourceStatusView->updateActZoom();
        return;
    }
    const int width = m_activeDoc->unitWidth;
    const int minor = m_activeDoc->getMinorUnit();
    setCommandEnabled(command(QStringLiteral("zoom_in")), !(width == 100 && minor == UnitMinute));
    setCommandEnabled(command(QStringLiteral("zoom_out")), !(width == 20 && minor == UnitYear));
}

void MainWindow::setGtTreeActEnable(bool enabled)
{
    setCommandsEnabled({QStringLiteral("add_sub_task"), QStringLiteral("remove_task"), QStringLiteral("outdent"),
                        QStringLiteral("indent"), QStringLiteral("milestone")},
                       enabled);
}

void MainWindow::setActUpgradeEnable(bool enabled)
{
    setCommandEnabled(command(QStringLiteral("outdent")), enabled);
}

void MainWindow::setActDegradedEnable(bool enabled)
{
    setCommandEnabled(command(QStringLiteral("indent")), enabled);
}

void MainWindow::setActMoveUpEnableByRowList(QList<int> &rows)
{
    if (!m_activeDoc)
        return;
    const bool any = std::any_of(rows.cbegin(), rows.cend(), [this](int row) { return m_activeDoc->isCanMoveUp(row); });
    setCommandEnabled(command(QStringLiteral("move_up")), any);
}

void MainWindow::setActMoveDownEnableByRowList(QList<int> &rows)
{
    if (!m_activeDoc)
        return;
    const bool any =
        std::any_of(rows.cbegin(), rows.cend(), [this](int row) { return m_activeDoc->isCanMoveDown(row); });
    setCommandEnabled(command(QStringLiteral("move_down")), any);
}

void MainWindow::setActExpAndCollEnableByRowList(QList<int> &rows)
{
    if (!m_activeDoc)
        return;
    bool collapsed = false;
    bool expanded = false;
    for (int row : qAsConst(rows)) {
        const VLTaskInfo *task = m_activeDoc->getTaskInfoByRow(row);
        if (task && task->isParent()) {
            collapsed = collapsed || task->isToggler;
            expanded = expanded || !task->isToggler;
        }
    }
    setCommandEnabled(command(QStringLiteral("expand")), collapsed);
    setCommandEnabled(command(QStringLiteral("collapse")), expanded);
}

void MainWindow::setActMilestoneEnableByRowList(QList<int> &rows)
{
    QAction *milestone = command(QStringLiteral("milestone"));
    if (!m_activeDoc || !m_treeView || !milestone)
        return;
    const bool leaf = std::any_of(rows.cbegin(), rows.cend(), [this](int row) {
        const VLTaskInfo *task = m_activeDoc->getTaskInfoByRow(row);
        return task && !task->isParent();
    });
    setCommandEnabled(milestone, leaf);
    const int current = m_treeView->m_activeRow;
    if (!rows.contains(current))
        milestone->setChecked(false);
    else if (const VLTaskInfo *task = m_activeDoc->getTaskInfoByRow(current))
        milestone->setChecked(task->milestone);
}

void MainWindow::setActUpOrDeEnableByRowList(QList<int> &rows)
{
    if (!m_activeDoc || !m_treeView)
        return;
    m_activeDoc->clipbdManager.topTaskListByMultiRow(rows);
    const QList<unsigned int> ids = rows.isEmpty() ? QList<unsigned int>() : m_activeDoc->clipbdManager.taskIds;
    if (ids.isEmpty()) {
        setGtTreeActEnable(false);
        return;
    }
    bool mayOutdent = false;
    bool mayIndent = false;
    for (unsigned int id : ids) {
        VLTaskInfo *task = m_activeDoc->getTaskInfoByID(id);
        if (!task)
            continue;
        const VLTaskInfo *previous = m_activeDoc->getPreTaskInfoByTaskInfo(task);
        if (!previous) {
            // The first task of the plan can go neither way, whatever the others could.
            setActUpgradeEnable(false);
            setActDegradedEnable(false);
            mayOutdent = mayIndent = false;
            continue;
        }
        if (task->parentId != 0) {
            mayOutdent = true;
            if (previous->id != task->parentId)
                mayIndent = true;
        } else {
            mayIndent = true;
        }
    }
    if (mayIndent || mayOutdent) {
        setActUpgradeEnable(mayOutdent);
        setActDegradedEnable(mayIndent);
    }
}

void MainWindow::setActSaveEnable(bool enabled)
{
    setCommandEnabled(m_saveAction, enabled);
}

void MainWindow::setAutoZoomChecked(bool checked)
{
    if (QAction *autoZoom = command(QStringLiteral("auto_zoom")))
        autoZoom->setChecked(checked);
}

void MainWindow::setFontControlsEnabled(bool enabled)
{
    setCommandEnabled(m_fontFamilyBox, enabled);
    setCommandEnabled(m_fontSizeBox, enabled);
    for (QToolButton *button : qAsConst(m_fontButtons))
        setCommandEnabled(button, enabled);
}

void MainWindow::updateFontBtnByRow(int row)
{
    const VLTaskInfo *task = m_activeDoc ? m_activeDoc->getTaskInfoByRow(row) : nullptr;
    const QFont font = task ? task->font : QFont();
    setFontControlsEnabled(task != nullptr);
    m_fontFamilyBox->setCurrentText(font.family());
    m_fontSizeBox->setCurrentText(QString::number(font.pointSize()));
    if (m_fontButtons.size() > FontStrike) {
        m_fontButtons.at(FontBold)->setChecked(font.weight() >= 58);
        m_fontButtons.at(FontItalic)->setChecked(font.style() != QFont::StyleNormal);
        m_fontButtons.at(FontUnderline)->setChecked(font.underline());
        m_fontButtons.at(FontStrike)->setChecked(font.strikeOut());
    }
}

void MainWindow::fontSizeUpOrDown(bool up)
{
    const double size = m_fontSizeBox->currentText().toDouble() + (up ? 1 : -1);
    if (size >= 0)
        m_fontSizeBox->setCurrentText(QStringLiteral("%1").arg(size));
}

void MainWindow::setTextFormat(const QFont &font, unsigned int flag)
{
    VLDocument *doc = m_activeDoc;
    if (!doc || !doc->rowColumnData || !doc->taskCollection || !m_treeView)
        return;
    m_treeView->m_previewMode = 0;
    const QList<int> rows = m_treeView->m_selectedRows;
    ActionManager::preUndoAction(doc, UndoModify, TaskAction::ScopeTasks);
    bool changed = false;
    for (int row : rows) {
        VLTaskInfo *task = doc->getTaskInfoByRow(row);
        if (!task)
            continue;
        ActionManager::addChangeTaskInfo(task);
        changed = true;
        switch (flag) {
        case TextSize: {
            const double p = font.pointSizeF();
            task->font.setPointSizeF(p);
            // The row grows with its text, never below the default 30 pixels.
            const double h = qMax(30.0, (p - 9) * 0.6 + 21 + p);
            doc->rowColumnData->replaceRowHeightByRow(row, h);
            if (row == m_treeView->m_activeRow) {
                m_treeView->m_activeCellRect.setTop(doc->getRowYByRow(row - 1, false));
                m_treeView->m_activeCellRect.setHeight((h + 1) * scale());
                m_treeView->showOnlyOne(0);
            }
            break;
        }
        case TextFamily: task->font.setFamily(font.family()); break;
        case TextWeight: task->font.setWeight(font.weight() < 58 ? 50 : 75); break;
        case TextStyle: task->font.setStyle(font.style() != QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal); break;
        case TextUnderline: task->font.setUnderline(font.underline()); break;
        case TextStrikeOut: task->font.setStrikeOut(font.strikeOut()); break;
        default: break;
        }
    }
    if (!changed) {
        ActionManager::clearUndoAction();
        return;
    }
    ActionManager::addUndoAction();
    updateUndoOrRedoBtn();
    doc->taskCollection->updateTaskPoint();
    // The selection band takes the rows' new heights.
    m_treeView->setClickMutiRowActive();
    updateViewPort(true);
}

void MainWindow::getOutlineLevelTaskIDList(int level, QList<unsigned int> &ids)
{
    VLTaskCollection *timeline = getTaskCollection();
    if (level < 0 || !timeline || m_activeDoc->taskInfoList.isEmpty())
        return;
    for (VLTaskInfo *task : qAsConst(m_activeDoc->taskInfoList)) {
        if (!task->isParent())
            continue;
        QList<VLTaskInfo *> ancestors;
        timeline->parentIDListByTask(task, ancestors);
        if (ancestors.size() == level)
            ids.append(task->id);
    }
}
