/*
 * Builds a report as rows of plain text under the table's headers. setReportKind sets the
 * description and titles, then updateReportsView resets the table, lays the headers out and calls
 * the builder for the kind. A builder turns the headers into column codes with columnCodes, walks
 * the document's data and hands appendRow a function that gives the text for a code. The title
 * strings are the only link between a header and its code, so reportTitles and the list in the
 * matching builder have to agree.
 */
#include "reportsview.h"

#include "cell.h"
#include "customtable.h"
#include "dataformat.h"
#include "exceltitles.h"
#include "headitem.h"
#include "reportoutline.h"
#include "reporttext.h"
#include "resourcetableview.h"
#include "rowcolumndata.h"
#include "tablerow.h"
#include "translatetext.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHash>

namespace {
// Codes of the columns shared by the critical, delayed and behind-baseline reports.
enum TaskListColumn { TlTask, TlStart, TlFinish, TlProgress, TlRemainingWork, TlResources };
// Codes of the top-level cost and leaf work reports.
enum CostColumn { CcTask, CcActualCost, CcRemainingCost, CcCost, CcBaselineCost, CcVariance };
enum WorkColumn { WcTask, WcStart, WcFinish, WcWork, WcActualWork, WcRemainingWork };

// An id without a name gives an empty string, and columnCodes leaves empty titles out of its
// lookup.
QString columnName(int id)
{
    return RowColumnData::s_columnNames.value(id);
}
} // namespace

ReportsView::ReportsView(QGraphicsScene *scene, QWidget *parent)
    : CustomView(scene, parent)
{
    // The task lists' "Remaining Work" title comes from the resource table's names.
    if (ResourceTableView::s_leftResViewNames.isEmpty())
        ResourceTableView::initNames();
}

QString ReportsView::reportDescription(int kind)
{
    switch (kind) {
    case VisibleColumns: return tr("All visible columns of tasks.");
    case ResourceSheet: return tr("All resources information of the current project.");
    case CriticalTasks: return tr("Tasks that will affect the project finish date and can't be delayed.");
    case DelayedTasks: return tr("Tasks that have been delayed in comparison with the current date.");
    case BehindBaseline: return tr("Tasks whose finish date exceed their baseline finish date.");
    case TopLevelCost: return tr("Cost details of all top-level tasks.");
    case ResourceCost: return tr("The cost information of all the resources.");
    case LeafTaskWork: return tr("The total work, actual work and remaining work of all Subtasks.");
    case ResourceWork: return tr("The total work, actual work and remaining work of all work resources.");
    case TaskAllocation: return tr("Description of task allocation.");
    default: return QString();
    }
}

// The titles double as lookup keys for the builders. A title changed here but not in the builder's
// own list gets code -1, and its cells then show the builder's default text.
QStringList ReportsView::reportTitles(int kind, const VLDocument *document)
{
    const auto res = [](int key) { return ExcelTitles::s_resourcNames.value(key); };
    switch (kind) {
    case VisibleColumns: {
        QStringList titles;
        // Only this kind reads the document, so a null document gives an empty list here while the
        // other kinds still return their titles.
        if (document && document->rowColumnData) {
            for (const RowColumnData::ColumnData *column : qAsConst(document->rowColumnData->columnDataList)) {
                if (column && !column->isHide)
                    titles.append(column->title);
            }
        }
        return titles;
    }
    case ResourceSheet: {
        QStringList titles;
        for (int key = 0; key < ExcelTitles::ResCount; ++key)
            titles.append(res(key));
        return titles;
    }
    case CriticalTasks:
    case DelayedTasks:
    case BehindBaseline:
        return {columnName(RowColumnData::ColTask), columnName(RowColumnData::ColStart),
                columnName(RowColumnData::ColFinish), columnName(RowColumnData::ColProgress),
                ResourceTableView::s_leftResViewNames.value(ResourceTableView::ColRemainingWork),
                columnName(RowColumnData::ColResources)};
    case TopLevelCost:
        return {columnName(RowColumnData::ColTask), tr("Actual Cost"), tr("Remaining Cost"), tr("Cost"),
                tr("Baseline Cost"), tr("Cost Variance")};
    case ResourceCost:
        return {res(ExcelTitles::ResName), tr("Work"), tr("Cost"), tr("Actual Work"), tr("Actual Cost"),
                res(ExcelTitles::ResStandardRate), tr("Usage Count"), tr("Cost Per")};
    case LeafTaskWork:
        return {columnName(RowColumnData::ColTask), tr("Start"), tr("Finish"), tr("Work"), tr("Actual Work"),
                tr("Remaining Work")};
    case ResourceWork:
        return {res(ExcelTitles::ResName), tr("Start"), tr("Finish"), tr("Work"), tr("Actual Work"),
                tr("Remaining Work")};
    case TaskAllocation:
        return {columnName(RowColumnData::ColTask), res(ExcelTitles::ResName),
                ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignProgress),
                ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignWork),
                ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignUnit)};
    default:
        return {};
    }
}

void ReportsView::setReportKind(int kind)
{
    // The titles go first because updateReportsView positions the headers and appendRow makes one
    // cell per header.
    setDescribeAndNameList(reportDescription(kind), reportTitles(kind, m_document));
    updateReportsView(kind);
}

void ReportsView::updateReportsView(int kind)
{
    m_kind = kind;
    // The selection and the header being worked on belong to the previous state of the table, so
    // neither is carried into the new rows.
    m_selectRow = nullptr;
    m_operateHead = nullptr;
    m_table->init();
    // Cells are laid out from the origin, so the headers start there too, in their current
    // order and widths.
    double x = 0;
    // The running sum must match the one in appendRow, or the columns drift from their headers.
    // Widths of 100, 80 and 120 give x values of 0, 100 and 180.
    for (HeadItem *head : qAsConst(m_table->headItems)) {
        head->x = x;
        head->y = 0;
        x += head->width;
    }
    // Without a document no rows are built, but the sizes, the signal and the repaint below still
    // follow, so the view shows an empty report.
    if (m_document) {
        switch (kind) {
        case VisibleColumns: updateVisibleColumns(); break;
        case ResourceSheet: updateResourcesTable(); break;
        case CriticalTasks: updateCriticalTasks(); break;
        case DelayedTasks: updateDelayTasks(); break;
        case BehindBaseline: updateBehindTasks(); break;
        case TopLevelCost: updateToplevelCost(); break;
        case ResourceCost: updateResourceCost(); break;
        case LeafTaskWork: updateNotParentTaskWork(); break;
        case ResourceWork: updateResourceWork(); break;
        case TaskAllocation: updateTaskAllocation(); break;
        default: break;
        }
    }
    // These steps come after the builder so that they see the finished rows. The signal is sent
    // for an unknown kind too, with the kind as it was passed in.
    updateTableSize();
    updateSceneSize();
    updateInitiShowPosition();
    emit reportBuilt(kind);
    viewport()->update();
}

// Goes through a hash from title to code, so the result has one entry per header in header order.
// With "Task" as 0 and "Cost" as 3 known, the headers "Cost", "Other", "Task" give 3, -1, 0.
QVector<int> ReportsView::columnCodes(const KnownColumns &known) const
{
    QHash<QString, int> byTitle;
    for (const auto &column : known) {
        // Two columns may carry the same title, for example after translation; the earlier one in
        // the list keeps it. Skipping empty titles means a header without text gets -1 rather than
        // the code of an unnamed column.
        if (!column.first.isEmpty() && !byTitle.contains(column.first))
            byTitle.insert(column.first, column.second);
    }
    QVector<int> codes;
    codes.reserve(m_table->headItems.size());
    for (const HeadItem *head : qAsConst(m_table->headItems))
        codes.append(byTitle.value(head->title, -1));
    return codes;
}

// Builders pass this as the index of the row about to be added, so skipped tasks leave no gap
// between the rows.
int ReportsView::rowCount() const
{
    return m_table->rows.size();
}

// codes must hold an entry for each current header, as columnCodes returns it, because it is
// indexed by header position. The text function is called only during this call, which is why the
// builders' lambdas may capture their locals by reference.
void ReportsView::appendRow(int r, const QVector<int> &codes, const std::function<QString(int)> &text)
{
    auto *row = new TableRow;
    double x = 0;
    for (int c = 0; c < m_table->headItems.size(); ++c) {
        auto *cell = new Cell;
        // Cells take their header's width, so the grid lines of header and body agree.
        cell->width = m_table->headItems.at(c)->width;
        cell->height = 30 * UnitUtil::dpiScale96();
        cell->x = x;
        // The position follows from r alone, not from the rows already present. With a scale of 1,
        // row 2 starts 60 below the header.
        cell->y = CustomTable::headerHeight() + r * cell->height;
        cell->text = text(codes.at(c));
        cell->rowIndex = r;
        cell->columnIndex = c;
        row->append(cell);
        x += cell->width;
    }
    // A row without headers has no cell that could give it a height, so it is set directly.
    if (row->cells.isEmpty())
        row->height = 30 * UnitUtil::dpiScale96();
    m_table->append(row);
}

void ReportsView::updateVisibleColumns()
{
    KnownColumns known;
    // Here the codes are the RowColumnData ids themselves, which visibleColumnText switches on.
    for (int id = 0; id < RowColumnData::ColCount; ++id)
        known.append({columnName(id), id});
    const QVector<int> codes = columnCodes(known);
    // One pass over the outline serves all rows. The leaf assignments are not asked for, since
    // this report only needs to know whether anything below a summary is assigned.
    const ReportOutline outline(m_document, false);
    const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        if (!task || task->hideId != 0)
            continue;
        // pos counts hidden tasks and rowCount does not. If the second of three tasks is hidden,
        // the rows are 0 and 1 but the ID column shows 1 and 3.
        appendRow(rowCount(), codes, [&](int id) { return visibleColumnText(task, id, pos, outline); });
    }
}

// Gives the text of one cell. The outline must have been built from the same document as the task,
// since it is asked about the task by pointer.
QString ReportsView::visibleColumnText(VLTaskInfo *task, int columnId, int position, const ReportOutline &outline)
{
    VLDocument *doc = m_document;
    // A summary counts as assigned when a task below it holds an assignment, even if it has none
    // itself. The cost columns stay empty for a task with neither, instead of showing an amount.
    const bool summaryAssigned = task->isParent() && outline.hasAssignedDescendant(task);
    const bool assigned = summaryAssigned || task->isHaveResource();
    switch (columnId) {
    case RowColumnData::ColId: return QString::number(position + 1);
    case RowColumnData::ColTask: return task->name;
    case RowColumnData::ColStart:
    case RowColumnData::ColEarlyStart: return ReportText::dateTime(doc, task->start, true);
    case RowColumnData::ColFinish:
    case RowColumnData::ColEarlyFinish: return ReportText::finishDateTime(doc, task->start, task->finish);
    case RowColumnData::ColDuration:
        return ReportText::number(VLTaskInfo::getDurValueByTaskInfo(doc, task), 0, 1) + QLatin1Char(' ')
            + doc->getNameByMinorUnit(task->durationUnits, false);
    // percent is a fraction from 0 to 1, so 0.255 shows as 25.5 followed by the percent sign.
    case RowColumnData::ColProgress: return ReportText::number(task->percent * 100, 0, 1) + QLatin1Char('%');
    // Zero has a text of its own, positive values show as numbers, and a negative priority leaves
    // the cell empty.
    case RowColumnData::ColPriority:
        if (task->priority == 0)
            return TranslateText::s_translateText.value(0);
        return task->priority > 0 ? QString::number(task->priority) : QString();
    case RowColumnData::ColResources: return task->resourceNames;
    case RowColumnData::ColHyperlinks:
        return task->hyperlinkSheet.count() == 0 ? QString() : task->getHyperlinksContent(false);
    case RowColumnData::ColCost: return assigned ? ReportText::money(task->cost) : QString();
    case RowColumnData::ColWork:
        // This test comes first, so a summary with assigned tasks below shows its work in hours
        // even when it has a resource of its own. Other assigned tasks use the name of their
        // duration unit.
        if (summaryAssigned)
            return ReportText::number(task->work, 0, 2) + QLatin1Char(' ') + ReportText::hourName(doc);
        if (task->isHaveResource())
            return ReportText::number(task->work, 0, 2) + QLatin1Char(' ')
                + doc->getNameByMinorUnit(task->durationUnits, false);
        return QString();
    case RowColumnData::ColRemainingCost: return assigned ? ReportText::money(task->remainingCost) : QString();
    case RowColumnData::ColLateStart: return ReportText::dateTime(doc, task->lateStart, true);
    case RowColumnData::ColLateFinish: return ReportText::finishDateTime(doc, task->lateStart, task->lateFinish);
    case RowColumnData::ColEarlySlack: return task->earlySlack;
    case RowColumnData::ColLateSlack: return task->lateSlack;
    case RowColumnData::ColCriticalPath:
        return task->criticalPath ? TranslateText::s_translateText.value(1) : QString();
    case RowColumnData::ColNotes: return task->notes;
    case RowColumnData::ColBaselineStart:
        // A baseline time of 0 means none is set, so the cell stays empty rather than showing the
        // date that 0 stands for.
        return task->baseStart ? ReportText::dateTime(doc, task->baseStart, true) : QString();
    case RowColumnData::ColBaselineFinish:
        return task->baseFinish ? ReportText::dateTime(doc, task->baseFinish, false) : QString();
    case RowColumnData::ColBaselineCost:
        // A text that is no plain number reads as 0 (toDouble's failure value).
        return task->baselineCost.isEmpty() ? QString() : ReportText::money(task->baselineCost.toDouble());
    case RowColumnData::ColOutlineLevel: return QString::number(task->level);
    default: return QString();
    }
}

// Shared by the three task list reports, whose titles reportTitles builds from the same sources.
// The order here matters only when two titles are equal, as the first then wins.
ReportsView::KnownColumns ReportsView::taskListColumns() const
{
    return {{columnName(RowColumnData::ColTask), TlTask},
            {columnName(RowColumnData::ColStart), TlStart},
            {columnName(RowColumnData::ColFinish), TlFinish},
            {columnName(RowColumnData::ColProgress), TlProgress},
            {ResourceTableView::s_leftResViewNames.value(ResourceTableView::ColRemainingWork), TlRemainingWork},
            {columnName(RowColumnData::ColResources), TlResources}};
}

// The row goes to the end of the table. The caller has already decided that the task belongs in
// the report and passes codes made from taskListColumns.
void ReportsView::appendTaskListRow(VLTaskInfo *task, const QVector<int> &codes)
{
    VLDocument *doc = m_document;
    appendRow(rowCount(), codes, [&](int code) {
        switch (code) {
        case TlTask: return task->name;
        case TlStart: return ReportText::dateTime(doc, task->start, true);
        case TlFinish: return ReportText::finishDateTime(doc, task->start, task->finish);
        case TlProgress: return ReportText::number(task->percent * 100, 3, 1) + QLatin1Char('%');
        case TlRemainingWork: {
            // The duration is turned into hours first, so tasks with different duration units can
            // be compared. A task of 16 hours with percent at 0.25 shows 12 hours remaining.
            const double hours = task->transforHourWork(doc, VLTaskInfo::getDurValueByTaskInfo(doc, task));
            return ReportText::number(hours * (1 - task->percent), 3, 2) + ReportText::hourName(doc);
        }
        case TlResources: return task->resourceNames;
        default: return QString();
        }
    });
}

void ReportsView::updateCriticalTasks()
{
    const QVector<int> codes = columnCodes(taskListColumns());
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        // Finished tasks are left out by an exact comparison with 1, so a task at 0.999 is still
        // listed.
        if (task && task->criticalPath && task->percent != 1)
            appendTaskListRow(task, codes);
    }
}

void ReportsView::updateDelayTasks()
{
    const QVector<int> codes = columnCodes(taskListColumns());
    // Read once, so all tasks are measured against the same midnight.
    const unsigned int today = m_document->todayMidnightSecs();
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        // A task that starts today or later cannot be late yet, and dropping it here also spares
        // the calculation below.
        if (!task || task->hideId != 0 || task->percent == 1 || task->start >= today)
            continue;
        // Compares the time that the task's percentage stands for, not its finish, with midnight
        // today. A task may therefore be listed while its finish is still ahead, if its progress
        // has not reached today.
        if (VLTaskInfo::getTaskPercentFinishSecs(m_document, task) < today)
            appendTaskListRow(task, codes);
    }
}

void ReportsView::updateBehindTasks()
{
    const QVector<int> codes = columnCodes(taskListColumns());
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        // A baseline finish of 0 means there is no baseline to compare with; without that test
        // every such task would count as behind. The comparison is strict, so a task that finishes
        // exactly on its baseline is not listed.
        if (task && task->hideId == 0 && task->percent != 1 && task->baseFinish != 0
            && task->finish > task->baseFinish)
            appendTaskListRow(task, codes);
    }
}

// Works in two steps: one pass collects the id map and the ids of tasks whose parentId is 0, then
// a row is added for each id in list order.
void ReportsView::updateToplevelCost()
{
    const QVector<int> codes = columnCodes({{columnName(RowColumnData::ColTask), CcTask},
                                            {tr("Actual Cost"), CcActualCost},
                                            {tr("Remaining Cost"), CcRemainingCost},
                                            {tr("Cost"), CcCost},
                                            {tr("Baseline Cost"), CcBaselineCost},
                                            {tr("Cost Variance"), CcVariance}});
    // The top-level ids name their tasks through one id map, the first task of each id.
    QHash<unsigned int, VLTaskInfo *> byId;
    QList<unsigned int> ids;
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (!task)
            continue;
        // The first task of an id keeps it. Two top-level tasks with the same id give two rows,
        // both filled from the first.
        if (!byId.contains(task->id))
            byId.insert(task->id, task);
        if (task->parentId == 0)
            ids.append(task->id);
    }
    const QString symbol = ReportText::currencySymbol();
    for (unsigned int id : qAsConst(ids)) {
        // Never null, because an id enters the list only after the same pass has put it in the
        // map.
        const VLTaskInfo *task = byId.value(id);
        const QString baseline = DataFormat::numberStringFromString(task->baselineCost, 2);
        appendRow(rowCount(), codes, [&](int code) {
            // Every column but the task name is money, so an unknown title shows the symbol alone.
            switch (code) {
            case CcTask: return task->name;
            // The actual cost is derived, not stored: a cost of 500 with 200 remaining gives 300.
            case CcActualCost: return ReportText::money(task->cost - task->remainingCost);
            case CcRemainingCost: return ReportText::money(task->remainingCost);
            case CcCost: return ReportText::money(task->cost);
            case CcBaselineCost: return symbol + baseline;
            case CcVariance: return ReportText::money(task->cost - baseline.toDouble());
            default: return symbol;
            }
        });
    }
}

void ReportsView::updateNotParentTaskWork()
{
    const QVector<int> codes = columnCodes({{columnName(RowColumnData::ColTask), WcTask},
                                            {tr("Start"), WcStart},
                                            {tr("Finish"), WcFinish},
                                            {tr("Work"), WcWork},
                                            {tr("Actual Work"), WcActualWork},
                                            {tr("Remaining Work"), WcRemainingWork}});
    VLDocument *doc = m_document;
    const QString h = ReportText::hourName(doc);
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        // Only leaf tasks get a row, so the work of a task is not listed again under its summary.
        if (!task || task->isParent())
            continue;
        // The work of the task's assignments; an unassigned task's work is its duration.
        const double hours = task->isHaveResource() ? task->workHours(doc)
                                                    : doc->getDurationValue(task->start, task->finish, UnitHour, false);
        // Splits the hours into done and remaining parts that add up to the work column: 8 hours
        // at 0.25 give 2 actual and 6 remaining.
        const double c = task->percent;
        appendRow(rowCount(), codes, [&](int code) {
            switch (code) {
            case WcTask: return task->name;
            case WcStart: return ReportText::dateTime(doc, task->start, true);
            case WcFinish: return ReportText::finishDateTime(doc, task->start, task->finish);
            case WcWork: return ReportText::number(hours, 3, 2) + h;
            case WcActualWork: return ReportText::number(hours * c, 3, 2) + h;
            case WcRemainingWork: return ReportText::number((1 - c) * hours, 3, 2) + h;
            default: return QString();
            }
        });
    }
}
