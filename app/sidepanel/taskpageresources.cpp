/*
 * Builds the tree from the resource sheet and turns changes in it into renames or assignments.
 * updateResourceWidget() creates the rows; after that, treeItemDoubleClicked() remembers the cell
 * about to be edited in m_editText, m_editItem and m_editColumn, and treeItemChanged() uses them
 * to tell a rename from a change of check box, Unit or Work. Renames go to ProjectEditor,
 * assignments to TaskEditor, and the affected cells are then written again from the result. The
 * tree reports writes by code just like those of the user, so its signals are blocked around them.
 */
#include "taskpage.h"

#include "dataformat.h"
#include "doublespinbox.h"
#include "plaintooltip.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourceitem.h"
#include "taskeditor.h"
#include "projecteditor.h"
#include "treeitemdelegate.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

// The resource tree of the task page: every resource of the sheet, grouped, with a check box
// that assigns it to the active task and the assignment's Unit and Work.

namespace {
// The values are the tree's column numbers and must match the order of the header labels.
enum Column { ColName = 0, ColUnit = 1, ColWork = 2 };

// Besides being shown, this text serves as a marker: clearItemText() recognises by it a Work cell
// that must not be emptied.
const char kNoWork[] = "--";

int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}

QString number(double value)
{
    return DataFormat::formatNumber(value, 3, 1, 1);
}

// Text and tooltip each raise itemChanged when they change, so callers keep the tree's signals
// blocked or treeItemChanged() would run for them.
void setCellText(QTreeWidgetItem *row, int column, const QString &text)
{
    row->setText(column, text);
    row->setToolTip(column, plainToolTip(text));
}
} // namespace

void TaskPage::createResourceTree()
{
    m_resourceTree = new QTreeWidget(this);
    m_resourceTree->setObjectName(QStringLiteral("resourceTree"));
    m_resourceTree->setColumnCount(3);
    m_resourceTree->setHeaderLabels({tr("Resource"), tr("Unit"), tr("Work")});
    QHeaderView *header = m_resourceTree->header();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setFixedHeight(px(30));
    m_resourceTree->setColumnWidth(ColName, px(165));
    m_resourceTree->setColumnWidth(ColUnit, px(60));
    m_resourceTree->setColumnWidth(ColWork, px(30));
    m_resourceTree->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_resourceTree->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_resourceTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resourceTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without scroll bars the rows need the full height, which updateResourceWidget() provides by
    // raising the page's minimum height with the row count.
    m_resourceTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_resourceTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_resourceTree->setItemDelegate(new TreeItemDelegate(this, m_resourceTree));
    m_resourceTree->setStyleSheet(QStringLiteral(
        "QTreeView {border: 0.5px solid rgb(240, 240, 240)} "
        "QTreeView::item {border: 0.5px solid rgb(240, 240, 240);border-left-color: transparent;"
        "border-top-color: transparent;} "
        "QTreeWidget::item::hover{background: #d8e1f2 ; color: #3c3c3c;} "
        "QTreeWidget::item::selected {background: #bdc1cc; color: #3c3c3c}"));
    connect(m_resourceTree, &QTreeWidget::itemDoubleClicked, this, &TaskPage::treeItemDoubleClicked);
    connect(m_resourceTree, &QTreeWidget::itemClicked, this, &TaskPage::treeItemClicked);
    connect(m_resourceTree, &QTreeWidget::itemChanged, this, &TaskPage::treeItemChanged);
}

// May return null, for one when there is no document or sheet; callers test the result before
// reading the type.
ResourceInfo *TaskPage::sheetResource(const QString &name) const
{
    if (!m_document || !m_document->resourceInfoData)
        return nullptr;
    return m_document->resourceInfoData->getResourceInfoByName(name);
}

// Returns the index in the raw list, with null entries counted: in a sheet of A, null, B the
// position of B is 2. The first match wins, and -1 means none. Document and sheet must exist, as
// they are not tested here.
int TaskPage::sheetPosition(const QString &name) const
{
    const QVector<ResourceInfo *> &sheet = m_document->resourceInfoData->resourceInfoList;
    for (int i = 0; i < sheet.size(); ++i) {
        if (sheet.at(i) && sheet.at(i)->name == name)
            return i;
    }
    return -1;
}

void TaskPage::updateResourceWidget()
{
    VLTaskInfo *task = m_taskInfo;
    if (!m_resourceTree || !m_treeView || !task || !m_document || !m_document->resourceInfoData)
        return;
    // Assignments can be edited for a single selected leaf task only. isEnabled() is the page's
    // own state, so updateTaskInfoPage() enables the page before it calls this.
    m_resourceTree->setEnabled(!task->isParent() && m_treeView->selectedRows().size() < 2 && isEnabled());
    m_resourceTree->blockSignals(true);
    m_resourceTree->clear();
    // clear() has deleted the rows. A kept m_editItem would dangle and could even equal the
    // address of a new row, which would then pass for the double-clicked one.
    m_editText.clear();
    m_editItem = nullptr;
    m_itemEditing = false;
    m_resourceTree->setAnimated(false);

    // Groups in the order their first resource has in the sheet; a resource without group alone.
    QList<ReGroupName> records;
    int resourceCount = 0;
    for (const ResourceInfo *info : qAsConst(m_document->resourceInfoData->resourceInfoList)) {
        if (!info || info->name.isEmpty())
            continue;
        ++resourceCount;
        // A sheet with A in group G, B without group and C in G gives two records: G with A and C,
        // then B. The test for an empty group keeps resources without one from being merged with
        // each other.
        auto found = std::find_if(records.begin(), records.end(), [info](const ReGroupName &r) {
            return !info->group.isEmpty() && r.groupName == info->group;
        });
        if (found != records.end())
            found->resourceNames << info->name;
        else
            records.append({info->group, {info->name}});
    }
    m_resourceTree->setColumnWidth(ColName, px(resourceCount == 0 ? 100 : 165));
    m_treeRowCount = 0;
    for (const ReGroupName &record : qAsConst(records)) {
        if (record.groupName.isEmpty()) {
            addResourceRow(nullptr, record.resourceNames.first());
            continue;
        }
        auto *group = new ResourceItem(m_resourceTree, QTreeWidgetItem::UserType);
        group->m_kind = ResourceItem::GroupRow;
        setCellText(group, ColName, record.groupName);
        group->setTextAlignment(ColUnit, Qt::AlignCenter);
        group->setTextAlignment(ColWork, Qt::AlignCenter);
        ++m_treeRowCount;
        for (const QString &name : record.resourceNames)
            addResourceRow(group, name);
        // Has to follow the loop, because the group's mark is counted from its children.
        setGroupCheckState(group);
        group->setExpanded(true);
    }
    m_resourceTree->blockSignals(false);
    // Group rows count as well. At a scale factor of 1, 10 rows need 10 * 23 + 320 = 550, while 7
    // rows give 481 and are raised to 500.
    setMinimumHeight(std::max(m_treeRowCount * px(23) + px(320), px(500)));
}

// A null parent puts the row at the top level, for a resource without group.
void TaskPage::addResourceRow(QTreeWidgetItem *parent, const QString &name)
{
    auto *row = parent ? new ResourceItem(parent, QTreeWidgetItem::UserType)
                       : new ResourceItem(m_resourceTree, QTreeWidgetItem::UserType);
    ++m_treeRowCount;
    row->m_kind = ResourceItem::ResourceRow;
    // The sheet position, so that a rename finds its entry even where the sheet has gaps.
    row->m_index = sheetPosition(name);
    setCellText(row, ColName, name);
    row->setTextAlignment(ColUnit, Qt::AlignCenter);
    row->setTextAlignment(ColWork, Qt::AlignCenter);
    row->setCheckState(ColName, m_taskInfo->isActiveTaskResource(name) ? Qt::Checked : Qt::Unchecked);
    const ResourceInfo *info = sheetResource(name);
    // Set before updateItemText(), which leaves the row alone when there is no assignment; an
    // unassigned material or cost resource thus still shows the marker.
    if (info && info->type != 0)
        setCellText(row, ColWork, QLatin1String(kNoWork));
    updateItemText(m_document, m_taskInfo->getResourceByName(name), row);
}

void TaskPage::updateItemText(VLDocument *document, Resource *assignment, ResourceItem *row)
{
    if (!document || !m_taskInfo || !assignment || !row)
        return;
    // Type 0 holds its units as a fraction, so 0.5 is shown as 50%. Other types show the plain
    // number and no work.
    if (assignment->type == 0) {
        // In hours, as the table, the reports and the usage grid count work.
        const double work = m_taskInfo->assignmentHours(document, assignment);
        setCellText(row, ColUnit, number(assignment->units * 100) + QLatin1Char('%'));
        setCellText(row, ColWork, number(work) + QLatin1Char(' ') + document->getNameByMinorUnit(UnitHour, false));
    } else {
        setCellText(row, ColUnit, number(assignment->units));
        setCellText(row, ColWork, QLatin1String(kNoWork));
    }
}

void TaskPage::clearItemText(ResourceItem *row)
{
    setCellText(row, ColUnit, QString());
    if (row->text(ColWork) != QLatin1String(kNoWork))
        setCellText(row, ColWork, QString());
}

// With 2 of 3 members checked the group is partially checked. A group without children ends up
// unchecked, since the zero count is tested first.
void TaskPage::setGroupCheckState(QTreeWidgetItem *group)
{
    int checked = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->checkState(ColName) != Qt::Unchecked)
            ++checked;
    }
    group->setCheckState(ColName, checked == 0 ? Qt::Unchecked
                                 : checked == group->childCount() ? Qt::Checked : Qt::PartiallyChecked);
}

void TaskPage::treeItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    auto *row = static_cast<ResourceItem *>(item);
    if (!row)
        return;
    m_itemEditing = true;
    m_editText = row->text(column);
    m_editItem = row;
    m_editColumn = column;
    Qt::ItemFlags flags = row->flags();
    bool editable = true;
    // A group row has neither Unit nor Work of its own, so just its name can be edited.
    if (row->m_kind == ResourceItem::GroupRow) {
        editable = column == ColName;
    } else {
        if (!m_document || !m_document->resourceInfoData) {
            m_itemEditing = false;
            return;
        }
        // A material or cost resource has no work to edit.
        const ResourceInfo *info = sheetResource(row->text(ColName));
        editable = !(info && info->type != 0 && column == ColWork);
    }
    // The tree emits the double click before it tries to open an editor, so the flag set here
    // already decides whether this same double click starts editing.
    row->setFlags(editable ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
    // The flag change is announced as an edit of the row; that notification is not one.
    m_itemEditing = false;
}

// A click forgets the remembered cell, so the text of a finished or abandoned edit cannot turn a
// later change into a rename.
void TaskPage::treeItemClicked(QTreeWidgetItem *, int)
{
    m_itemEditing = false;
    m_editText.clear();
    m_editItem = nullptr;
}

void TaskPage::treeItemChanged(QTreeWidgetItem *item, int column)
{
    const auto own = m_refresh->ownEdit();
    auto *row = static_cast<ResourceItem *>(item);
    if (!m_resourceTree || !m_treeView || !row || column < 0)
        return;
    if (m_itemEditing) {
        m_itemEditing = false;
        return;
    }
    if (!m_document || !m_document->resourceInfoData)
        return;
    const QString text = row->text(column).trimmed();
    // A check-box click also arrives in the name column, but with the text unchanged. Only
    // different text in the very cell that was double-clicked is a rename; the rest is treated as
    // an assignment edit.
    if (!m_editText.isEmpty() && m_editItem == row && m_editColumn == ColName && column == ColName
        && text != m_editText) {
        renameInTree(row, text);
    } else if (VLTaskInfo *task = shownTask()) {
        // Everything up to the unblocking writes to cells, and each write would otherwise enter
        // this slot again.
        m_resourceTree->blockSignals(true);
        if (column == ColName)
            row->setText(ColName, text);
        row->setToolTip(ColName, plainToolTip(row->text(ColName)));
        TaskEditor::AssignmentEdit edit;
        if (column == ColUnit || column == ColWork) {
            // A typed value assigns its resource.
            row->setCheckState(ColName, Qt::Checked);
            edit.valueName = row->text(ColName);
            edit.field = column == ColUnit ? TaskEditor::AssignmentEdit::Units : TaskEditor::AssignmentEdit::Work;
            edit.text = text;
        }
        // Called after a typed value has checked its row, so the group's mark already takes that
        // row into account.
        const QList<ResourceItem *> members = checkBoxMembers(row);
        // All affected rows go into one edit: checking a group of three yields three names marked
        // as assigned and a single call.
        for (const ResourceItem *member : members)
            edit.assigned.append({member->text(ColName), member->checkState(ColName) != Qt::Unchecked});
        const bool changed = TaskEditor(m_document).editAssignments(task, edit);
        // The cells are read back from the task whether or not the edit changed it, so they show
        // the stored values instead of the typed text.
        for (ResourceItem *member : members)
            showAssignment(member);
        m_resourceTree->blockSignals(false);
        stepDone(changed);
    }
    m_itemEditing = false;
    updateTreeAndGanttView();
}

bool TaskPage::renameInTree(ResourceItem *row, const QString &text)
{
    const QString old = m_editText;
    // The double-clicked text is used up: a later check-box click is no rename.
    m_editText.clear();
    m_editItem = nullptr;
    // The row is written again below, so the tree must not be rebuilt by this commit; the guard
    // taken in treeItemChanged() provides for that.
    const bool renamed = row->m_kind == ResourceItem::GroupRow ? renameGroup(old, text) : renameResource(row, old, text);
    m_resourceTree->blockSignals(true);
    setCellText(row, ColName, renamed ? text : old);
    m_resourceTree->blockSignals(false);
    return renamed;
}

bool TaskPage::renameResource(ResourceItem *row, const QString &old, const QString &text)
{
    // An empty name or one that another resource has is refused and the old one put back.
    return stepDone(ProjectEditor(m_document).renameResource(row->m_index, old, text));
}

// A group has no sheet entry of its own. It exists as the group text of its resources and is
// therefore identified by its old name, not by a position.
bool TaskPage::renameGroup(const QString &old, const QString &text)
{
    return stepDone(ProjectEditor(m_document).renameGroup(old, text));
}

// Does more than collect: it also brings the check boxes in line, downwards from a group or
// upwards from a member. It must run with the tree's signals blocked.
QList<ResourceItem *> TaskPage::checkBoxMembers(ResourceItem *row)
{
    QList<ResourceItem *> members;
    if (row->m_kind == ResourceItem::GroupRow) {
        // Every member takes the group's state.
        for (int i = 0; i < row->childCount(); ++i) {
            auto *member = static_cast<ResourceItem *>(row->child(i));
            // A partially checked group counts as checked here, so its members all become checked.
            member->setCheckState(ColName, row->checkState(ColName) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
            members << member;
        }
    } else {
        members << row;
        // A resource without group is a top-level row and has no parent to update.
        if (auto *group = row->parent())
            setGroupCheckState(group);
    }
    return members;
}

// Needs m_taskInfo, which the caller ensures through shownTask(). A checked row takes its cells
// from the task's assignment; an unchecked one loses its values but keeps the marker for no work.
void TaskPage::showAssignment(ResourceItem *row)
{
    if (row->checkState(ColName) != Qt::Unchecked)
        updateItemText(m_document, m_taskInfo->getResourceByName(row->text(ColName)), row);
    else
        clearItemText(row);
}
