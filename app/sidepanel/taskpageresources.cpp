#include "taskpage.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "plaintooltip.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourceitem.h"
#include "taskaction.h"
#include "treeitemdelegate.h"
#include "undostep.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

// The resource tree of the task page: every resource of the sheet, grouped, with a check box
// that assigns it to the active task and the assignment's Unit and Work.

namespace {
enum Column { ColName = 0, ColUnit = 1, ColWork = 2 };

const double kValueLimit = 10000000.0;
// 14,000 days.
const double kWorkLimit = 1209600000.0;
const char kNoWork[] = "--";

int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}

QString number(double value)
{
    return DataFormat::formatNumber(value, 3, 1, 1);
}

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

ResourceInfo *TaskPage::sheetResource(const QString &name) const
{
    if (!m_document || !m_document->resourceInfoData)
        return nullptr;
    return m_document->resourceInfoData->getResourceInfoByName(name);
}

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
    m_resourceTree->setEnabled(!task->isParent() && m_treeView->selectedRows().size() < 2 && isEnabled());
    m_resourceTree->blockSignals(true);
    m_resourceTree->clear();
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
        setGroupCheckState(group);
        group->setExpanded(true);
    }
    m_resourceTree->blockSignals(false);
    setMinimumHeight(std::max(m_treeRowCount * px(23) + px(320), px(500)));
}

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
    if (info && info->type != 0)
        setCellText(row, ColWork, QLatin1String(kNoWork));
    updateItemText(m_document, m_taskInfo->getResourceByName(name), row);
}

void TaskPage::updateItemText(VLDocument *document, Resource *assignment, ResourceItem *row)
{
    if (!document || !m_taskInfo || !assignment || !row)
        return;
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

void TaskPage::updateOutOfRangeValue(Resource *assignment, unsigned int durationSecs)
{
    if (!assignment)
        return;
    const double work = double(durationSecs) * assignment->units;
    if (work > kWorkLimit) {
        assignment->workSecs = unsigned(kWorkLimit);
        assignment->units = kWorkLimit / durationSecs;
    } else {
        assignment->workSecs = unsigned(work);
    }
}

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
    row->setFlags(editable ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
    // The flag change is announced as an edit of the row; that notification is not one.
    m_itemEditing = false;
}

void TaskPage::treeItemClicked(QTreeWidgetItem *, int)
{
    m_itemEditing = false;
    m_editText.clear();
    m_editItem = nullptr;
}

QString TaskPage::assignmentsState(const VLTaskInfo *task) const
{
    QString state = QStringLiteral("%1;%2").arg(task->cost, 0, 'g', 17).arg(task->work, 0, 'g', 17);
    for (const Resource *r : task->resourceList) {
        if (r)
            state += QStringLiteral("|%1;%2;%3").arg(r->name).arg(r->units, 0, 'g', 17).arg(r->workSecs);
    }
    return state;
}

void TaskPage::treeItemChanged(QTreeWidgetItem *item, int column)
{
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
    if (!m_editText.isEmpty() && m_editItem == row && m_editColumn == ColName && column == ColName
        && text != m_editText) {
        renameInTree(row, text);
    } else if (VLTaskInfo *task = shownTask()) {
        m_resourceTree->blockSignals(true);
        if (column == ColName)
            row->setText(ColName, text);
        row->setToolTip(ColName, plainToolTip(row->text(ColName)));
        UndoStep step(m_document, UndoTaskResource, TaskAction::ScopeAssignments);
        ActionManager::addTaskAllResources(task);
        const QString before = assignmentsState(task);
        if (column == ColUnit || column == ColWork)
            writeTreeValue(row, column, text);
        applyCheckBoxes(row);
        task->updateCostAndWork(m_document);
        m_resourceTree->blockSignals(false);
        const bool changed = assignmentsState(task) != before;
        if (changed)
            step.commit();
        else
            step.abandon();
        stepDone(changed);
    }
    m_itemEditing = false;
    updateTreeAndGanttView(false);
}

bool TaskPage::renameInTree(ResourceItem *row, const QString &text)
{
    const QString old = m_editText;
    // The double-clicked text is used up: a later check-box click is no rename.
    m_editText.clear();
    m_editItem = nullptr;
    const bool renamed = row->m_kind == ResourceItem::GroupRow ? renameGroup(old, text) : renameResource(row, old, text);
    m_resourceTree->blockSignals(true);
    setCellText(row, ColName, renamed ? text : old);
    m_resourceTree->blockSignals(false);
    return renamed;
}

bool TaskPage::renameResource(ResourceItem *row, const QString &old, const QString &text)
{
    QVector<ResourceInfo *> &sheet = m_document->resourceInfoData->resourceInfoList;
    // An empty name or one that another resource has is refused and the old one put back.
    if (text.isEmpty())
        return false;
    for (int i = 0; i < sheet.size(); ++i) {
        if (i != row->m_index && sheet.at(i) && sheet.at(i)->name == text)
            return false;
    }
    ResourceInfo *info = sheet.value(row->m_index, nullptr);
    if (!info || info->name != old)
        return false;
    UndoStep step(m_document, UndoTaskResource, TaskAction::ScopeResourceName);
    ActionManager::addEditTaskResourceName(info);
    m_document->replaceTaskResourceName(old, text);
    info->name = text;
    step.commit();
    stepDone(true);
    return true;
}

bool TaskPage::renameGroup(const QString &old, const QString &text)
{
    // Without a name the group would fall apart into single resources.
    if (text.isEmpty())
        return false;
    UndoStep step(m_document, UndoTaskResource, TaskAction::ScopeResourceSheet);
    ActionManager::backupAllDocResources();
    bool changed = false;
    for (ResourceInfo *info : qAsConst(m_document->resourceInfoData->resourceInfoList)) {
        if (info && info->group == old) {
            info->group = text;
            changed = true;
        }
    }
    if (changed)
        step.commit();
    else
        step.abandon();
    stepDone(changed);
    return changed;
}

void TaskPage::writeTreeValue(ResourceItem *row, int column, const QString &text)
{
    VLTaskInfo *task = m_taskInfo;
    const QString name = row->text(ColName);
    const double v = qBound(0.0, DataFormat::numberStringFromString(text, 1).toDouble(), kValueLimit);
    Resource *assignment = task->getResourceByName(name);
    if (!assignment) {
        task->addOrDelResourceByName(m_document, name, true);
        assignment = task->getResourceByName(name);
    }
    row->setCheckState(ColName, Qt::Checked);
    if (!assignment)
        return;
    if (column == ColUnit && assignment->type != 0) {
        assignment->workSecs = 0;
        assignment->units = v;
        setCellText(row, ColUnit, number(v));
        setCellText(row, ColWork, QLatin1String(kNoWork));
        return;
    }
    if (column == ColUnit) {
        assignment->units = v / 100;
    } else {
        // Work, typed in hours, over no duration keeps the units and is no work at all.
        const double duration = task->transforHourWork(
            m_document, VLTaskInfo::getDurationValue(m_document, task->durationSecs, int(task->durationUnits)));
        if (duration <= 0) {
            assignment->workSecs = 0;
            updateItemText(m_document, assignment, row);
            return;
        }
        assignment->units = v / duration;
    }
    updateOutOfRangeValue(assignment, task->durationSecs);
    updateItemText(m_document, assignment, row);
}

void TaskPage::applyCheckBoxes(ResourceItem *row)
{
    VLTaskInfo *task = m_taskInfo;
    QList<ResourceItem *> members;
    if (row->m_kind == ResourceItem::GroupRow) {
        // Every member takes the group's state.
        for (int i = 0; i < row->childCount(); ++i) {
            auto *member = static_cast<ResourceItem *>(row->child(i));
            member->setCheckState(ColName, row->checkState(ColName) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
            members << member;
        }
    } else {
        members << row;
        if (auto *group = row->parent())
            setGroupCheckState(group);
    }
    for (ResourceItem *member : qAsConst(members)) {
        const QString name = member->text(ColName);
        const bool assign = member->checkState(ColName) != Qt::Unchecked;
        task->addOrDelResourceByName(m_document, name, assign);
        if (assign)
            updateItemText(m_document, task->getResourceByName(name), member);
        else
            clearItemText(member);
    }
}
