/*
 * Builds the reports on resources: the sheet itself, cost and work per resource, and the
 * assignments per task. The first three add a row for each entry in the document's resource list,
 * and the cost and work reports call the sheet's update function before they read its totals. The
 * allocation report walks the tasks instead and takes a summary's rows from a ReportOutline. Each
 * maps the current headers to codes with columnCodes and adds its rows through appendRow.
 */
#include "reportsview.h"

#include "customtable.h"
#include "exceltitles.h"
#include "headitem.h"
#include "reportoutline.h"
#include "reporttext.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskinfo.h"

// The four reports drawn from the resource sheet and the tasks' assignments.

namespace {
// These enums share names with those in reportsview.cpp but have other values. The unnamed
// namespace keeps them apart, so the two files cannot be joined into one without renaming.
enum CostColumn { RcName, RcWork, RcCost, RcActualWork, RcActualCost, RcStandardRate, RcUsageCount, RcCostPer };
enum WorkColumn { RwName, RwStart, RwFinish, RwWork, RwActualWork, RwRemainingWork };
enum AllocationColumn { AcTask, AcName, AcProgress, AcWork, AcUnit };

QString resourceTitle(int key)
{
    return ExcelTitles::s_resourcNames.value(key);
}

// Type 0 is work measured in time. For other types the reports leave out the hour name and the
// rate's time unit.
bool isWorkResource(const ResourceInfo *info)
{
    return info->type == 0;
}

// Has no currency symbol, so callers put it in front. The unit text follows the number directly,
// without a space added here.
QString rateText(double rate, int unit)
{
    return ReportText::number(rate, 3, 2) + ResourceInfoData::getCostUintText(unit);
}
} // namespace

void ReportsView::updateResourcesTable()
{
    const ResourceInfoData *sheet = m_document->resourceInfoData;
    // Without a sheet the report keeps its headers and has no rows.
    if (!sheet)
        return;
    KnownColumns known;
    for (int key = 0; key < ExcelTitles::ResCount; ++key)
        known.append({resourceTitle(key), key});
    const QVector<int> codes = columnCodes(known);
    for (int i = 0; i < sheet->resourceInfoList.size(); ++i) {
        const ResourceInfo *info = sheet->resourceInfoList.at(i);
        if (!info)
            continue;
        const bool work = isWorkResource(info);
        appendRow(rowCount(), codes, [&](int key) {
            switch (key) {
            // The number is the position in the sheet, not the row index, so a null entry still
            // uses one up: with the second of three entries null, the rows show 1 and 3.
            case ExcelTitles::ResId: return QString::number(i + 1);
            case ExcelTitles::ResName: return info->name;
            case ExcelTitles::ResMaxUnits: return work ? ReportText::percent(info->maxUnits) : QString();
            case ExcelTitles::ResType: return sheet->getTypeTextByIndex(info->type);
            case ExcelTitles::ResStandardRate:
                // Only work has a rate per unit of time; for other types the cost is a plain
                // amount of money.
                return work ? ReportText::currencySymbol() + rateText(info->cost, info->costUnit)
                            : ReportText::money(info->cost);
            case ExcelTitles::ResOvertimeRate:
                return work ? ReportText::currencySymbol() + rateText(info->overtimeCost, info->overtimeUnit)
                            : QString();
            case ExcelTitles::ResCostPer: return ReportText::money(info->costPer);
            case ExcelTitles::ResGroup: return info->group;
            case ExcelTitles::ResEmail: return info->email;
            case ExcelTitles::ResNotes: return info->notes;
            default: return QString();
            }
        });
    }
}

void ReportsView::updateResourceCost()
{
    ResourceInfoData *sheet = m_document->resourceInfoData;
    if (!sheet)
        return;
    // Must run before the rows are built, because they read the totals from the resource entries.
    // It is also why the sheet is not const here, unlike in updateResourcesTable.
    sheet->udpateWorkAndCost(m_document);
    const QVector<int> codes = columnCodes({{resourceTitle(ExcelTitles::ResName), RcName},
                                            {tr("Work"), RcWork},
                                            {tr("Cost"), RcCost},
                                            {tr("Actual Work"), RcActualWork},
                                            {tr("Actual Cost"), RcActualCost},
                                            {resourceTitle(ExcelTitles::ResStandardRate), RcStandardRate},
                                            {tr("Usage Count"), RcUsageCount},
                                            {tr("Cost Per"), RcCostPer}});
    const QString h = ReportText::hourName(m_document);
    const QString symbol = ReportText::currencySymbol();
    for (const ResourceInfo *info : qAsConst(sheet->resourceInfoList)) {
        if (!info)
            continue;
        const bool work = isWorkResource(info);
        appendRow(rowCount(), codes, [&](int code) {
            // The codes that are not money return from this first switch, so the symbol can be the
            // default of the second one.
            switch (code) {
            case RcName: return info->name;
            case RcUsageCount: return ReportText::number(info->totalUnits, 3, 1);
            // The work of a resource that is not of the work type is a quantity, so it gets no
            // hour name.
            case RcWork: return ReportText::number(info->totalWork, 3, 2) + (work ? h : QString());
            case RcActualWork: return ReportText::number(info->actualWork, 3, 2) + (work ? h : QString());
            default: break;
            }
            // The money columns are known by elimination: any other title gets the symbol.
            switch (code) {
            case RcCost: return symbol + ReportText::number(info->totalCost, 3, 2);
            case RcActualCost: return symbol + ReportText::number(info->actualCost, 3, 2);
            case RcStandardRate:
                return symbol + (work ? rateText(info->cost, info->costUnit) : ReportText::number(info->cost, 3, 2));
            case RcCostPer: return symbol + ReportText::number(info->costPer, 3, 2);
            default: return symbol;
            }
        });
    }
}

void ReportsView::updateResourceWork()
{
    ResourceInfoData *sheet = m_document->resourceInfoData;
    if (!sheet)
        return;
    // Has to come before the loop, which reads the start, finish and work values from the entries.
    sheet->updateWorkStarAndFinishWork(m_document);
    const QVector<int> codes = columnCodes({{resourceTitle(ExcelTitles::ResName), RwName},
                                            {tr("Start"), RwStart},
                                            {tr("Finish"), RwFinish},
                                            {tr("Work"), RwWork},
                                            {tr("Actual Work"), RwActualWork},
                                            {tr("Remaining Work"), RwRemainingWork}});
    VLDocument *doc = m_document;
    const QString h = ReportText::hourName(doc);
    const QString na = QStringLiteral("NA");
    for (const ResourceInfo *info : qAsConst(sheet->resourceInfoList)) {
        if (!info)
            continue;
        // Chosen once per resource and used by the three work columns, so they carry the same
        // suffix.
        const QString unit = isWorkResource(info) ? h : QString();
        appendRow(rowCount(), codes, [&](int code) {
            switch (code) {
            case RwName: return info->name;
            // A time of 0 marks a resource without a start, and likewise without a finish below;
            // NA then stands in for a date.
            case RwStart: return info->firstStart == 0 ? na : ReportText::dateTime(doc, info->firstStart, true);
            case RwFinish: return info->lastFinish == 0 ? na : ReportText::finishDateTime(doc, info->firstStart, info->lastFinish);
            case RwWork: return ReportText::number(info->totalWork, 3, 2) + unit;
            case RwActualWork: return ReportText::number(info->actualWork, 3, 2) + unit;
            // Derived from the two columns before it: 40 total and 15 actual leave 25.
            case RwRemainingWork: return ReportText::number(info->totalWork - info->actualWork, 3, 2) + unit;
            default: return QString();
            }
        });
    }
}

void ReportsView::updateTaskAllocation()
{
    // The leaf assignments are asked for here because the summaries' rows are made from them. They
    // are distinct by name, and the hours are looked up by the same name, so two leaf tasks that
    // give "Painter" 3 and 5 hours make one row with 8 under their summary.
    const ReportOutline outline(m_document, true);
    int row = 0;
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (!task)
            continue;
        // A leaf task gets a row for each of its own assignments. No hours are passed, so the
        // default of -1 makes the row use the assignment's own work.
        if (!task->isParent()) {
            for (Resource *assignment : qAsConst(task->resourceList))
                setTaskAllocationText(m_document, task, assignment, row++);
            continue;
        }
        // A summary's row per resource: the work of the tasks below it, as the usage grid sums it.
        for (Resource *assignment : outline.leafAssignments(task))
            setTaskAllocationText(m_document, task, assignment, row++, outline.leafHours(task, assignment->name));
    }
}

void ReportsView::setTaskAllocationText(VLDocument *document, VLTaskInfo *task, Resource *assignment, int row,
                                        double hours)
{
    // A call with a missing argument or a negative row adds nothing.
    if (!document || !task || !assignment || row < 0)
        return;
    // The codes depend only on the headers; a report of many rows looks them up once.
    QStringList titles;
    for (const HeadItem *head : qAsConst(m_table->headItems))
        titles.append(head->title);
    // The titles themselves are compared, so a renamed or reordered header rebuilds the codes even
    // when the number of columns is unchanged.
    if (m_allocationCodes.size() != titles.size() || m_allocationTitles != titles) {
        // Progress and work are accepted under two titles each, the translated word and the
        // assignment table's name, and both lead to the same code. Should the two be equal,
        // columnCodes keeps the first, with the same result.
        m_allocationCodes = columnCodes({{RowColumnData::s_columnNames.value(RowColumnData::ColTask), AcTask},
                                         {resourceTitle(ExcelTitles::ResName), AcName},
                                         {tr("Progress"), AcProgress},
                                         {ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignProgress), AcProgress},
                                         {tr("Work"), AcWork},
                                         {ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignWork), AcWork},
                                         {ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignUnit), AcUnit}});
        m_allocationTitles = titles;
    }
    const bool work = assignment->type == 0;
    appendRow(row, m_allocationCodes, [&](int code) {
        switch (code) {
        case AcTask: return task->name;
        case AcName: return assignment->name;
        // This is the progress of the task, so all assignments of a task show the same value.
        case AcProgress: return ReportText::number(task->percent * 100, 3, 1) + QLatin1Char('%');
        case AcWork:
            // For other types the amount is a number of units, and the hours passed in are not
            // used.
            if (!work)
                return ReportText::number(assignment->units, 3, 1);
            // Zero counts as a sum that was passed in; only a negative value selects the
            // assignment's own work. With the task in minutes, 1.5 hours show as 90.
            if (hours >= 0 && task->durationUnits == UnitMinute)
                return ReportText::number(hours * 60, 3, 0) + QLatin1Char(' ')
                    + document->getNameByMinorUnit(UnitMinute, false);
            if (hours >= 0)
                return ReportText::number(hours, 3, 1) + QLatin1Char(' ') + ReportText::hourName(document);
            // workSecs is in seconds, so 5400 gives 90 minutes. Dividing by 60.0 keeps the
            // fraction until number rounds it.
            if (task->durationUnits == UnitMinute)
                return ReportText::number(assignment->workSecs / 60.0, 3, 0) + QLatin1Char(' ')
                    + document->getNameByMinorUnit(UnitMinute, false);
            return ReportText::number(task->assignmentHours(document, assignment), 3, 1) + QLatin1Char(' ')
                + ReportText::hourName(document);
        // For work the units are a fraction of full time, so 0.5 shows as 50 percent; for other
        // types they are a plain quantity.
        case AcUnit: return work ? ReportText::percent(assignment->units) : ReportText::number(assignment->units, 3, 1);
        default: return QString();
        }
    });
}
