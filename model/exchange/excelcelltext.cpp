/*
 * Turns a document's tasks, resources and assignments into rows of text cells, one cell for each
 * requested column key. The constructor maps task ids to list positions, and the outline walks
 * rely on that map, so the task list must not change while the object is in use.
 * tasksInOutlineOrder and assignRows choose the rows; taskRow, resourceRow and assignRow then
 * write their cells in the order of the keys. The two counting methods repeat the selection rules
 * without building rows and have to stay in step with them. The form changes how ID numbers are
 * written and how many decimals assignment work gets.
 */
#include "excelcelltext.h"

#include "dataformat.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "translatetext.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

// The date pattern and currency symbol are read once here, so all cells of one export share them.
// Without a document the map stays empty and the row methods return empty lists.
ExcelCellText::ExcelCellText(VLDocument *doc, Form form)
    : m_doc(doc)
    , m_form(form)
    , m_datePattern(DataFormat::currentDateFormat() + QStringLiteral(" hh:mm"))
    , m_currency(DataFormat::currentCurrency().symbol)
{
    if (!m_doc)
        return;
    m_positionOfId.reserve(m_doc->taskInfoList.size());
    // Runs backwards because insert replaces an earlier value: with ids 7, 8, 7 position 2 is
    // stored first and then overwritten by 0, so the first task with an id wins.
    for (int pos = m_doc->taskInfoList.size() - 1; pos >= 0; --pos) {
        if (const VLTaskInfo *task = m_doc->taskInfoList.at(pos))
            m_positionOfId.insert(task->id, pos);
    }
}

QString ExcelCellText::number(double value, int decimals)
{
    return DataFormat::formatNumber(value, 3, decimals, 1);
}

QString ExcelCellText::money(double amount) const
{
    return m_currency + number(amount, 2);
}

QString ExcelCellText::dateText(unsigned int time, bool isStart) const
{
    return VLVersion::s_locale.toString(VLTaskInfo::showDateTime(m_doc, time, isStart), m_datePattern);
}

// A finish earlier than the start is treated like one equal to it.
QString ExcelCellText::finishText(unsigned int start, unsigned int finish) const
{
    // A task without length finishes where it starts: the same text, which reads back as a milestone.
    return finish > start ? dateText(finish, false) : dateText(start, true);
}

QList<VLTaskInfo *> ExcelCellText::tasksInOutlineOrder() const
{
    QList<VLTaskInfo *> order;
    if (!m_doc)
        return order;
    QList<unsigned int> top;
    m_doc->taskParentZeroIDList(top);
    // A stack of pending ids, so deep outlines need no recursion; ids already written are
    // skipped, so a damaged child list cannot loop.
    QList<unsigned int> pending;
    // Pushed in reverse because takeLast takes from the end. With top tasks 1 and 4, and 2 and 3
    // below 1, the stack goes from 4, 1 to 4, 3, 2, which writes 1, 2, 3, 4.
    for (int i = top.size() - 1; i >= 0; --i)
        pending.append(top.at(i));
    QSet<unsigned int> written;
    while (!pending.isEmpty()) {
        const unsigned int id = pending.takeLast();
        // A listed id without a task gives -1 and is passed over. The map holds positions of
        // non-null tasks only, so the entry read below needs no null check.
        const int pos = m_positionOfId.value(id, -1);
        if (pos < 0 || written.contains(id))
            continue;
        written.insert(id);
        VLTaskInfo *task = m_doc->taskInfoList.at(pos);
        order.append(task);
        for (int i = task->childIds.size() - 1; i >= 0; --i)
            pending.append(task->childIds.at(i));
    }
    return order;
}

// Gives the size of the list from tasksInOutlineOrder without building it. Order does not matter
// for a count, so children are pushed as they come.
int ExcelCellText::taskRowCount() const
{
    if (!m_doc)
        return 0;
    QList<unsigned int> top;
    m_doc->taskParentZeroIDList(top);
    QList<unsigned int> pending;
    for (unsigned int id : qAsConst(top))
        pending.append(id);
    // Marks positions instead of ids; each id maps to one position, so both walks skip the same
    // repeats.
    std::vector<bool> written(size_t(m_doc->taskInfoList.size()), false);
    int count = 0;
    while (!pending.isEmpty()) {
        const int pos = m_positionOfId.value(pending.takeLast(), -1);
        if (pos < 0 || written[size_t(pos)])
            continue;
        written[size_t(pos)] = true;
        ++count;
        for (unsigned int child : m_doc->taskInfoList.at(pos)->childIds)
            pending.append(child);
    }
    return count;
}

// Collects the tasks below the given one, parents before their children, with the same stack walk
// as tasksInOutlineOrder. The task must not be null.
QList<VLTaskInfo *> ExcelCellText::descendantsOf(const VLTaskInfo *task) const
{
    QList<VLTaskInfo *> result;
    // Starts with the task itself, so a child list that leads back to it neither loops nor puts it
    // among its own descendants.
    QSet<unsigned int> seen{task->id};
    QList<unsigned int> pending;
    for (int i = task->childIds.size() - 1; i >= 0; --i)
        pending.append(task->childIds.at(i));
    while (!pending.isEmpty()) {
        const unsigned int id = pending.takeLast();
        const int pos = m_positionOfId.value(id, -1);
        if (pos < 0 || seen.contains(id))
            continue;
        seen.insert(id);
        VLTaskInfo *child = m_doc->taskInfoList.at(pos);
        result.append(child);
        for (int i = child->childIds.size() - 1; i >= 0; --i)
            pending.append(child->childIds.at(i));
    }
    return result;
}

// Looks at all levels below the task but not at the task's own resources. It walks the whole
// subtree, which is why taskRow asks once per row and passes the answer on to the cells.
bool ExcelCellText::isSubAssigned(const VLTaskInfo *task) const
{
    const QList<VLTaskInfo *> below = descendantsOf(task);
    return std::any_of(below.cbegin(), below.cend(), [](const VLTaskInfo *t) { return t->isHaveResource(); });
}

// Rows follow the task list, not the outline. A leaf gives one row per assignment, even when two
// share a name, while a summary merges its rows by resource name.
QList<ExcelCellText::AssignRow> ExcelCellText::assignRows() const
{
    QList<AssignRow> rows;
    if (!m_doc)
        return rows;
    for (VLTaskInfo *task : qAsConst(m_doc->taskInfoList)) {
        if (!task)
            continue;
        if (!task->isParent()) {
            for (Resource *assignment : qAsConst(task->resourceList)) {
                if (assignment)
                    rows.append({task, assignment});
            }
            continue;
        }
        // One row per resource name below the summary, the first leaf assignment of each, with
        // the work of all the leaves below for that resource.
        QHash<QString, int> rowOfName;
        // Nested summaries are skipped here because their leaves are already in the list, so no
        // hours count twice. If one leaf has R1 for 8 hours and R2 for 4, and another R1 for 2,
        // the summary gets R1 with 10 and R2 with 4.
        for (const VLTaskInfo *leaf : descendantsOf(task)) {
            if (leaf->isParent())
                continue;
            for (Resource *assignment : leaf->resourceList) {
                if (!assignment)
                    continue;
                if (!rowOfName.contains(assignment->name)) {
                    // The size before the append is the index of the new row, so this line has to
                    // come first. An index is kept rather than a reference because an append can
                    // move the rows.
                    rowOfName.insert(assignment->name, rows.size());
                    rows.append({task, assignment, 0.0});
                }
                rows[rowOfName.value(assignment->name)].hours += leaf->assignmentHours(m_doc, assignment);
            }
        }
    }
    return rows;
}

// Must count by the same rules as assignRows: non-null assignments on a leaf, distinct resource
// names below a summary. It leaves out the hours, which the count does not need.
int ExcelCellText::assignRowCount() const
{
    int count = 0;
    if (!m_doc)
        return count;
    for (const VLTaskInfo *task : qAsConst(m_doc->taskInfoList)) {
        if (!task)
            continue;
        if (!task->isParent()) {
            count += int(std::count_if(task->resourceList.cbegin(), task->resourceList.cend(),
                                       [](const Resource *r) { return r != nullptr; }));
            continue;
        }
        QSet<QString> names;
        for (const VLTaskInfo *leaf : descendantsOf(task)) {
            if (leaf->isParent())
                continue;
            for (const Resource *assignment : leaf->resourceList) {
                if (assignment)
                    names.insert(assignment->name);
            }
        }
        count += names.size();
    }
    return count;
}

// A null document or task gives no cells at all, whereas an unknown key gives an empty cell, so a
// written row has as many cells as there are keys.
QStringList ExcelCellText::taskRow(VLTaskInfo *task, const QList<int> &keys) const
{
    QStringList cells;
    if (!m_doc || !task)
        return cells;
    const bool summaryAssigned = task->isParent() && isSubAssigned(task);
    for (int key : keys)
        cells.append(taskCell(task, key, summaryAssigned));
    return cells;
}

// Picks the cell text by column key; the cost columns go to costCell, and keys without a case here
// go to scheduleCell, which returns an empty text for those it does not know either.
QString ExcelCellText::taskCell(VLTaskInfo *task, int key, bool summaryAssigned) const
{
    switch (key) {
    case RowColumnData::ColId: {
        const int tag = taskNumber(task->id);
        return m_form == XlsForm ? number(tag, 0) : QString::number(tag);
    }
    case RowColumnData::ColTask:
        return task->name;
    case RowColumnData::ColDuration:
        return number(VLTaskInfo::getDurValueByTaskInfo(m_doc, task), 1) + QLatin1Char(' ')
            + m_doc->getNameByMinorUnit(task->durationUnits, false);
    case RowColumnData::ColProgress:
        // percent is a fraction: 0.255 is written as 25.5 before the sign.
        return number(100.0 * task->percent, 1) + QLatin1Char('%');
    case RowColumnData::ColPriority:
        // The bare number, which the importer reads back; 0 is the "None" text.
        if (task->priority == 0)
            return TranslateText::s_translateText.value(0);
        // A negative priority leaves the cell empty.
        return task->priority > 0 ? QString::number(task->priority) : QString();
    case RowColumnData::ColResources:
        return task->resourceNames;
    case RowColumnData::ColHyperlinks:
        return task->hyperlinkSheet.count() == 0 ? QString() : task->getHyperlinksContent(true);
    case RowColumnData::ColCost:
    case RowColumnData::ColWork:
    case RowColumnData::ColRemainingCost:
    case RowColumnData::ColBaselineCost:
        return costCell(task, key, summaryAssigned);
    case RowColumnData::ColEarlySlack:
        return task->earlySlack;
    case RowColumnData::ColLateSlack:
        return task->lateSlack;
    case RowColumnData::ColCriticalPath:
        return task->criticalPath ? TranslateText::s_translateText.value(1) : QString();
    case RowColumnData::ColNotes:
        return task->notes;
    case RowColumnData::ColOutlineLevel:
        return QString::number(task->level);
    case RowColumnData::ColSuccessors:
        return successorText(task);
    default:
        return scheduleCell(task, key);
    }
}

QString ExcelCellText::scheduleCell(const VLTaskInfo *task, int key) const
{
    switch (key) {
    case RowColumnData::ColStart:
    case RowColumnData::ColEarlyStart:
        return dateText(task->start, true);
    case RowColumnData::ColFinish:
    case RowColumnData::ColEarlyFinish:
        return finishText(task->start, task->finish);
    case RowColumnData::ColLateStart:
        return dateText(task->lateStart, true);
    case RowColumnData::ColLateFinish:
        return finishText(task->lateStart, task->lateFinish);
    case RowColumnData::ColBaselineStart:
        // A baseline time of 0 counts as not set and leaves the cell empty instead of showing the
        // date of second 0.
        return task->baseStart == 0 ? QString() : dateText(task->baseStart, true);
    case RowColumnData::ColBaselineFinish:
        return task->baseFinish == 0 ? QString() : dateText(task->baseFinish, false);
    default:
        return QString();
    }
}

// Cost, remaining cost and work stay empty unless the task has a resource or, for a summary, some
// task below it has one. Baseline cost depends only on its own stored text.
QString ExcelCellText::costCell(const VLTaskInfo *task, int key, bool summaryAssigned) const
{
    const bool assigned = task->isHaveResource();
    switch (key) {
    case RowColumnData::ColCost:
        return summaryAssigned || assigned ? money(task->cost) : QString();
    case RowColumnData::ColRemainingCost:
        return summaryAssigned || assigned ? money(task->remainingCost) : QString();
    case RowColumnData::ColWork:
        // Tested before the task's own resources, so a summary with resources both on itself and
        // below is labelled in hours. The work value is not converted in either branch; only the
        // unit name differs.
        if (summaryAssigned)
            return number(task->work, 2) + QLatin1Char(' ') + m_doc->getNameByMinorUnit(UnitHour, false);
        if (assigned)
            return number(task->work, 2) + QLatin1Char(' ') + m_doc->getNameByMinorUnit(task->durationUnits, false);
        return QString();
    case RowColumnData::ColBaselineCost:
        return task->baselineCost.isEmpty() ? QString() : money(task->baselineCost.toDouble());
    default:
        return QString();
    }
}

// Links name tasks by list position, the same numbers as the ID column.
QString ExcelCellText::successorText(const VLTaskInfo *task) const
{
    QStringList numbers;
    // Links whose task number is not positive are left out: numbers 3, 0 and 5 give "3; 5".
    for (unsigned int id : task->dependIds) {
        const int number = taskNumber(id);
        if (number > 0)
            numbers.append(QString::number(number));
    }
    return numbers.join(QStringLiteral("; "));
}

QStringList ExcelCellText::resourceRow(const ResourceInfo *info, const QList<int> &keys) const
{
    QStringList cells;
    if (!m_doc)
        return cells;
    const ResourceInfoData *sheet = m_doc->resourceInfoData;
    for (int key : keys) {
        // A null resource still fills the row with empty cells, so its width matches the other
        // rows.
        if (!info) {
            cells.append(QString());
            continue;
        }
        // Type 0 is paid by time: its cost carries a unit text and it has an overtime rate. Other
        // types show a bare cost and an empty overtime cell.
        const bool work = info->type == 0;
        switch (key) {
        case 0: cells.append(m_form == XlsForm ? number(info->id, 0) : QString::number(info->id)); break;
        case 1: cells.append(info->name); break;
        case 2: cells.append(number(100.0 * info->maxUnits, 1) + QLatin1Char('%')); break;
        case 3: cells.append(sheet ? sheet->getTypeTextByIndex(info->type) : QString()); break;
        case 4:
            cells.append(money(info->cost) + (work ? ResourceInfoData::getCostUintText(info->costUnit) : QString()));
            break;
        case 5:
            cells.append(work ? money(info->overtimeCost) + ResourceInfoData::getCostUintText(info->overtimeUnit)
                              : QString());
            break;
        case 6: cells.append(money(info->costPer)); break;
        case 7: cells.append(info->group); break;
        case 8: cells.append(info->email); break;
        case 9: cells.append(info->notes); break;
        default: cells.append(QString()); break;
        }
    }
    return cells;
}

QStringList ExcelCellText::assignRow(const AssignRow &row, const QList<int> &keys) const
{
    QStringList cells;
    if (!m_doc || !row.task || !row.assignment)
        return cells;
    const Resource *a = row.assignment;
    for (int key : keys) {
        switch (key) {
        case 0: cells.append(row.task->name); break;
        case 1: cells.append(a->name); break;
        // Progress comes from the task, so all assignment rows of one task show the same value.
        case 2: cells.append(number(100.0 * row.task->percent, 1) + QLatin1Char('%')); break;
        case 3: cells.append(assignWorkText(row)); break;
        case 4:
            // For type 0 units is a fraction, so 0.5 becomes 50 with a percent sign; for other
            // types it is an amount and is written as it is.
            cells.append(a->type == 0 ? number(100.0 * a->units, 1) + QLatin1Char('%') : number(a->units, 1));
            break;
        default: cells.append(QString()); break;
        }
    }
    return cells;
}

// Chooses between three sources: the units for a type other than 0, the summed hours when the row
// carries them, else the assignment's own seconds. Time is written in minutes for a task measured
// in minutes and in hours for other units.
QString ExcelCellText::assignWorkText(const AssignRow &row) const
{
    const Resource *a = row.assignment;
    if (a->type != 0)
        return number(a->units, 1);
    const int decimals = m_form == XlsForm ? 0 : 1;
    // Hours of 0 or more mark a row with a sum, as summary rows start at 0.0. The sum is in hours,
    // so 1.5 becomes 90 for a task in minutes.
    if (row.hours >= 0 && row.task->durationUnits == UnitMinute)
        return number(row.hours * 60, decimals) + QLatin1Char(' ') + m_doc->getNameByMinorUnit(UnitMinute, false);
    if (row.hours >= 0)
        return number(row.hours, decimals) + QLatin1Char(' ') + m_doc->getNameByMinorUnit(UnitHour, false);
    if (row.task->durationUnits == UnitMinute) {
        return number(VLTaskInfo::getDurationValue(m_doc, a->workSecs, UnitMinute), decimals) + QLatin1Char(' ')
            + m_doc->getNameByMinorUnit(UnitMinute, false);
    }
    // Goes through the task's own unit: the seconds become a value in that unit first, because
    // transforHourWork takes such a value and turns it into hours.
    const double inUnit = VLTaskInfo::getDurationValue(m_doc, a->workSecs, int(row.task->durationUnits));
    return number(row.task->transforHourWork(m_doc, inUnit), decimals) + QLatin1Char(' ')
        + m_doc->getNameByMinorUnit(UnitHour, false);
}
