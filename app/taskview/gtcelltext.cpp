/*
 * Turns a task's fields into the strings of the grid, choosing by column kind in cellText for the
 * cell and in toolTipText for the tooltip. The tooltip reuses the cell's text for many kinds but
 * formats costs directly, without the test for assignments. Dates, money and numbers go through
 * the current DataFormat settings at each call, so nothing here is cached. The private helpers
 * expect the non-null document and task that cellText has checked.
 */
#include "gtcelltext.h"

#include "dataformat.h"
#include "rowcolumndata.h"
#include "translatetext.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QStringList>

// The pattern is built on each call, so a change of the default date format shows at the next
// paint.
QString GtCellText::dateTimeText(VLDocument *doc, unsigned int secs, bool isStart)
{
    const QString pattern = DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
    return VLVersion::s_locale.toString(VLTaskInfo::showDateTime(doc, secs, isStart), pattern);
}

QString GtCellText::finishText(VLDocument *doc, unsigned int start, unsigned int finish)
{
    const QString pattern = DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
    return VLVersion::s_locale.toString(VLTaskInfo::showFinishDateTime(doc, start, finish), pattern);
}

QString GtCellText::currencySymbol()
{
    return DataFormat::currentCurrency().symbol;
}

QString GtCellText::moneyText(double amount)
{
    return currencySymbol() + DataFormat::formatNumber(amount, 3, 2, 1);
}

// Relies on the list being in outline order. For a level 1 task at position 3 followed by levels
// 2, 3, 2 and 1, the scan covers positions 4 to 6 and stops at 7.
bool GtCellText::hasResourcedDescendant(VLDocument *doc, const VLTaskInfo *task)
{
    if (!doc || !task || !task->isParent())
        return false;
    // A summary's descendants follow it in the list, deeper than it; stop at the first one
    // with assignments rather than collecting the subtree.
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const int pos = doc->rowIndex().posOfId(task->id);
    // A task whose ID is not in the row index counts as having no assignments below it.
    if (pos < 0)
        return false;
    for (int i = pos + 1; i < tasks.size() && tasks.at(i)->level > task->level; ++i) {
        if (tasks.at(i)->isHaveResource())
            return true;
    }
    return false;
}

// The task's own assignments are tested first, so the scan of its descendants runs only when it
// has none.
bool GtCellText::isResourced(VLDocument *doc, const VLTaskInfo *task)
{
    return task && (task->isHaveResource() || hasResourcedDescendant(doc, task));
}

// Empty unless the task or one below it has assignments, so a plain task shows no text rather than
// zero hours.
QString GtCellText::workText(VLDocument *doc, const VLTaskInfo *task)
{
    // Work is counted in hours whatever unit the duration is shown in, as the reports and the
    // resource views count it.
    if (!hasResourcedDescendant(doc, task) && !task->isHaveResource())
        return QString();
    return DataFormat::formatNumber(task->workHours(doc), 0, 2, 1) + QLatin1Char(' ')
        + doc->getNameByMinorUnit(UnitHour, false);
}

QString GtCellText::successorsText(VLDocument *doc, const VLTaskInfo *task)
{
    // The ID tags of the successors on view; a task hidden under a collapsed summary has none.
    const VLRowIndex &rows = doc->rowIndex();
    QStringList tags;
    for (unsigned int id : task->dependIds) {
        const int pos = rows.posOfId(id);
        // The tag is the list position plus one, the same number the ID column shows: positions 2
        // and 6 give "3; 7".
        if (rows.rowOfPos(pos) >= 0)
            tags.append(QString::number(pos + 1));
    }
    return tags.join(QStringLiteral("; "));
}

// The row matters only to the ID column; the other kinds read the task alone, so row and task must
// belong together.
QString GtCellText::cellText(VLDocument *doc, int row, VLTaskInfo *task, int kind)
{
    if (!doc || !task)
        return QString();
    switch (kind) {
    case RowColumnData::ColId: {
        const int pos = doc->rowIndex().posOfRow(row);
        return pos < 0 ? QString() : QString::number(pos + 1);
    }
    case RowColumnData::ColTask: return task->name;
    case RowColumnData::ColStart:
    case RowColumnData::ColEarlyStart: return dateTimeText(doc, task->start, true);
    case RowColumnData::ColFinish:
    case RowColumnData::ColEarlyFinish: return finishText(doc, task->start, task->finish);
    case RowColumnData::ColDuration:
        return DataFormat::formatNumber(VLTaskInfo::getDurValueByTaskInfo(doc, task), 0, 1, 1) + QLatin1Char(' ')
            + doc->getNameByMinorUnit(task->durationUnits, false);
    // The percent field is a fraction: 0.25 is formatted as 25.
    case RowColumnData::ColProgress: return DataFormat::formatNumber(100 * task->percent, 0, 1, 1) + QLatin1Char('%');
    // Only priority 0 has text here.
    case RowColumnData::ColPriority:
        return task->priority == 0 ? TranslateText::s_translateText.value(0) : QString();
    case RowColumnData::ColResources: return task->resourceNames;
    case RowColumnData::ColCost: return isResourced(doc, task) ? moneyText(task->cost) : QString();
    case RowColumnData::ColWork: return workText(doc, task);
    case RowColumnData::ColRemainingCost: return isResourced(doc, task) ? moneyText(task->remainingCost) : QString();
    case RowColumnData::ColLateStart:
        return dateTimeText(doc, task->lateStart, true);
    // The late finish is paired with the late start, not the scheduled one, so that finishText
    // judges the length of the right span.
    case RowColumnData::ColLateFinish: return finishText(doc, task->lateStart, task->lateFinish);
    case RowColumnData::ColEarlySlack: return task->earlySlack;
    case RowColumnData::ColLateSlack: return task->lateSlack;
    case RowColumnData::ColCriticalPath:
        return task->criticalPath ? TranslateText::s_translateText.value(1) : QString();
    case RowColumnData::ColNotes: return task->notes;
    // A baseline date of 0 means that none is set, and the cell stays empty.
    case RowColumnData::ColBaselineStart: return task->baseStart ? dateTimeText(doc, task->baseStart, true) : QString();
    case RowColumnData::ColBaselineFinish:
        return task->baseFinish ? dateTimeText(doc, task->baseFinish, false) : QString();
    case RowColumnData::ColBaselineCost:
        // The baseline cost is kept as text, so an empty string can be told from a recorded cost
        // of zero.
        return task->baselineCost.isEmpty() ? QString() : moneyText(task->baselineCost.toDouble());
    case RowColumnData::ColOutlineLevel: return QString::number(task->level);
    case RowColumnData::ColSuccessors: return successorsText(doc, task);
    default: return QString();
    }
}

// A kind not listed here is elided, so a new column is shortened to its width unless it is added
// above.
bool GtCellText::isElided(int kind)
{
    switch (kind) {
    case RowColumnData::ColId:
    case RowColumnData::ColPriority:
    case RowColumnData::ColCost:
    case RowColumnData::ColWork:
    case RowColumnData::ColRemainingCost:
    case RowColumnData::ColCriticalPath:
    case RowColumnData::ColOutlineLevel:
        return false;
    default:
        return true;
    }
}

QString GtCellText::toolTipText(VLDocument *doc, int row, VLTaskInfo *task, int kind)
{
    if (!doc || !task)
        return QString();
    switch (kind) {
    // Costs show in the tooltip even where the cell stays empty.
    case RowColumnData::ColCost: return moneyText(task->cost);
    case RowColumnData::ColRemainingCost: return moneyText(task->remainingCost);
    // Converting an empty string gives 0, so a task without a baseline cost shows a zero amount
    // here.
    case RowColumnData::ColBaselineCost: return moneyText(task->baselineCost.toDouble());
    case RowColumnData::ColTask:
    case RowColumnData::ColStart:
    case RowColumnData::ColEarlyStart:
    case RowColumnData::ColFinish:
    case RowColumnData::ColEarlyFinish:
    case RowColumnData::ColLateFinish:
    case RowColumnData::ColDuration:
    case RowColumnData::ColProgress:
    case RowColumnData::ColResources:
    case RowColumnData::ColWork:
    case RowColumnData::ColNotes:
    case RowColumnData::ColOutlineLevel:
    case RowColumnData::ColBaselineStart:
    case RowColumnData::ColBaselineFinish:
        return cellText(doc, row, task, kind);
    default:
        return QString();
    }
}
