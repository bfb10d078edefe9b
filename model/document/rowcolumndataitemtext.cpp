/*
 * Produces the text shown in a task grid cell. itemText turns a visible row and column into a task
 * and a column record, and taskCellText then chooses the field by the column's kind, so moving or
 * retitling a column does not change what it shows. Dates, costs and priorities pass through
 * shared helpers to look alike across columns. An empty string stands for a cell with nothing to
 * show, including an invalid row or column.
 */
#include "rowcolumndata.h"

#include "dataformat.h"
#include "translatetext.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QDateTime>

namespace {
QString dateTimeText(VLDocument *doc, unsigned int value, bool isStart)
{
    const QString pattern = DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
    return VLVersion::s_locale.toString(VLTaskInfo::showDateTime(doc, value, isStart), pattern);
}

// Takes the start as well, because showFinishDateTime works from both ends of the task.
QString finishText(VLDocument *doc, unsigned int start, unsigned int finish)
{
    const QString pattern = DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
    return VLVersion::s_locale.toString(VLTaskInfo::showFinishDateTime(doc, start, finish), pattern);
}

QString moneyText(double amount)
{
    return DataFormat::formatCost(amount);
}

// Zero shows a translated word, a positive value its digits, and a negative value nothing.
QString priorityText(int priority)
{
    if (priority == 0)
        return TranslateText::s_translateText.value(0);
    return priority > 0 ? QString::number(priority) : QString();
}
} // namespace

QString RowColumnData::itemText(int row, int col) const
{
    // The grid may ask for cells outside its content, so bad positions give an empty text.
    if (!document || row < 0 || col < 0)
        return QString();
    const VLTaskInfo *task = document->getTaskInfoByRow(row);
    const ColumnData *column = getColumnDataByColumn(col);
    if (!task || !column)
        return QString();
    return taskCellText(task, column->kind);
}

QString RowColumnData::taskCellText(const VLTaskInfo *task, int columnId) const
{
    // The duration and work calls below are given this non-const pointer; the other cases read
    // through task.
    VLTaskInfo *t = const_cast<VLTaskInfo *>(task);
    switch (columnId) {
    case ColId: return QString::number(task->id);
    case ColTask: return task->name;
    case ColStart:
    // The early dates show the same fields as the planned start and finish, while the late dates
    // have fields of their own.
    case ColEarlyStart: return dateTimeText(document, task->start, true);
    case ColFinish:
    case ColEarlyFinish: return finishText(document, task->start, task->finish);
    case ColDuration:
        return DataFormat::formatNumber(VLTaskInfo::getDurValueByTaskInfo(document, t), 0, 1, 1)
            + QLatin1Char(' ') + document->getNameByMinorUnit(task->durationUnits, false);
    case ColProgress:
        // percent is a fraction, so 0.25 is formatted as 25 before the sign is added. Parent tasks
        // show nothing.
        return task->isParent() ? QString()
                                : DataFormat::formatNumber(task->percent * 100, 0, 1, 1) + QLatin1Char('%');
    case ColPriority: return priorityText(task->priority);
    case ColResources: return task->resourceNames;
    case ColCost:
        // Without a resource on the task or below it the cell is blank, which sets "no cost
        // applies" apart from a cost of zero.
        return task->isSubHaveResource(document) || task->isHaveResource() ? moneyText(task->cost) : QString();
    case ColWork:
        if (task->isSubHaveResource(document) || task->isHaveResource())
            return DataFormat::formatNumber(t->workHours(document), 3, 2, 1) + QLatin1Char(' ')
                + document->getNameByMinorUnit(UnitHour, false);
        return QString();
    case ColBaselineCost:
        // The baseline cost is held as text so that empty can mean no baseline, distinct from a
        // baseline of 0.
        return task->baselineCost.isEmpty() ? QString() : moneyText(task->baselineCost.toDouble());
    case ColLateStart: return dateTimeText(document, task->lateStart, true);
    case ColLateFinish: return finishText(document, task->lateStart, task->lateFinish);
    case ColEarlySlack: return task->earlySlack;
    case ColLateSlack: return task->lateSlack;
    case ColNotes: return task->notes;
    // A value of 0 means no baseline date; unchecked, it would be formatted as a real date.
    case ColBaselineStart: return task->baseStart ? dateTimeText(document, task->baseStart, true) : QString();
    case ColBaselineFinish: return task->baseFinish ? dateTimeText(document, task->baseFinish, false) : QString();
    case ColCriticalPath: return task->criticalPath ? TranslateText::s_translateText.value(1) : QString();
    case ColRemainingCost: return QString::number(task->remainingCost, 'g', 6);
    // Covers unknown columns (-1) as well as hyperlinks, outline level and successors, which get
    // no text here.
    default: return QString();
    }
}
