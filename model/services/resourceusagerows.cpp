// Sub-rows, cell texts, running totals and over-allocation colours of the resource usage grid.
#include "resourceusage.h"

#include "cell.h"
#include "customtable.h"
#include "dataformat.h"
#include "headitem.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablerow.h"
#include "unitutil.h"
#include "vldocument.h"

namespace {
// Sizes are written for a 96 dpi screen; at a scale factor of 1.5 the sub-row height of 21 becomes
// 31.5.
double px(double value)
{
    return value * UnitUtil::dpiScale96();
}

const double kSubRowHeight = 21;
const QLatin1String kHour("h");

QString number(double value)
{
    return DataFormat::formatNumber(value, 3, 2, 1);
}

// The number a shown text holds, units and grouping left out.
double shownValue(const QString &text)
{
    return DataFormat::numberStringFromString(text, 2).toDouble();
}
} // namespace

// Rebuilds the lookups from row id to partner row and from row id to resource. The task series
// must be computed first: with an empty m_taskSeries, a group whose first child row is found would
// lose its resource and its sub-rows would stay blank.
void ResourceUsage::resolveRows()
{
    m_partnerById.clear();
    m_resourceOfRow.clear();
    if (!m_partner)
        return;
    // This pass has to finish before groups are matched, because the match looks child rows up by
    // id. When an id occurs twice, the first row keeps it.
    for (TableRow *row : qAsConst(m_partner->rows)) {
        auto *r = static_cast<ResourceTableRow *>(row);
        if (!m_partnerById.contains(r->rowId))
            m_partnerById.insert(r->rowId, r);
    }
    const ResourceInfoData *sheet = m_document ? m_document->resourceInfoData : nullptr;
    if (!sheet)
        return;
    // Groups and resources are matched by trimmed, case-sensitive name; of several resources with
    // one name, the first in the sheet wins.
    QHash<QString, ResourceInfo *> byName;
    for (ResourceInfo *info : sheet->resourceInfoList) {
        if (info && !byName.contains(info->name.trimmed()))
            byName.insert(info->name.trimmed(), info);
    }
    for (TableRow *row : qAsConst(m_partner->rows)) {
        const auto *r = static_cast<const ResourceTableRow *>(row);
        // Top-level group rows have both ids at 0. Task rows are left out here and find their
        // resource through their parent in rowResource.
        if (r->itemId != 0 || r->parentRowId != 0)
            continue;
        ResourceInfo *info = byName.value(r->name.trimmed(), nullptr);
        // A group whose tasks are not assigned to the resource of the same name (the group of
        // unassigned tasks) stands for no resource.
        if (info && !r->childRowIds.isEmpty()) {
            // The first child alone decides. If its row cannot be found, the match by name stands.
            const ResourceTableRow *child = m_partnerById.value(r->childRowIds.first(), nullptr);
            if (child && !m_taskSeries.contains(qMakePair(static_cast<const ResourceInfo *>(info), child->itemId)))
                info = nullptr;
        }
        if (info)
            m_resourceOfRow.insert(r->rowId, info);
    }
}

ResourceTableRow *ResourceUsage::partnerRowByID(unsigned int id) const
{
    return m_partnerById.value(id, nullptr);
}

ResourceInfo *ResourceUsage::rowResource(const ResourceTableRow *partnerRow) const
{
    if (!partnerRow)
        return nullptr;
    if (partnerRow->itemId == 0)
        return m_resourceOfRow.value(partnerRow->rowId, nullptr);
    // One level up is enough for a task row; a parent that is itself a task row gives null.
    const ResourceTableRow *parent = partnerRowByID(partnerRow->parentRowId);
    return parent && parent->itemId == 0 ? m_resourceOfRow.value(parent->rowId, nullptr) : nullptr;
}

// A group row gets the resource's total series, a task row the series of that one assignment. The
// pointer leads into the hash, so use it at once and do not keep it across a recomputation of the
// values.
const ResourceUsage::Series *ResourceUsage::seriesOf(const ResourceTableRow *partnerRow,
                                                     const ResourceInfo *info) const
{
    if (!partnerRow || !info)
        return nullptr;
    if (partnerRow->itemId == 0) {
        const auto it = m_resourceSeries.constFind(info);
        return it == m_resourceSeries.cend() ? nullptr : &it.value();
    }
    const auto it = m_taskSeries.constFind(qMakePair(info, partnerRow->itemId));
    return it == m_taskSeries.cend() ? nullptr : &it.value();
}

double ResourceUsage::rowValue(const ResourceTableRow *partnerRow, int period, int item) const
{
    const Series *series = seriesOf(partnerRow, rowResource(partnerRow));
    return series ? series->value(seriesKind(item), period) : 0;
}

// Sub-rows are appended in partner order, then item order, so those of one partner row lie side by
// side. With three items, the second partner row's block starts at index 3. setRowsHidden relies
// on this layout, so a change to infoItems needs a new call here.
void ResourceUsage::initTableRow()
{
    // Totals are keyed by own row index, which means something else once the rows are rebuilt.
    m_runningTotals.clear();
    m_shownRows.clear();
    if (!m_table)
        return;
    m_table->init();
    m_ownById.clear();
    m_firstSubRow.clear();
    resolveRows();
    // With no items shown, the partner rows keep the heights they had.
    if (!m_partner || infoItems.isEmpty())
        return;
    const double height = px(kSubRowHeight);
    for (TableRow *row : qAsConst(m_partner->rows)) {
        auto *partner = static_cast<ResourceTableRow *>(row);
        m_firstSubRow.insert(partner->rowId, m_table->rows.size());
        double sum = 0;
        for (const QString &item : qAsConst(infoItems)) {
            auto *sub = new ResourceTableRow;
            // The sub-rows of one partner row share its row id, so an id names a block in this
            // table and not a single row.
            sub->rowId = partner->rowId;
            sub->itemId = partner->itemId;
            sub->hideId = partner->hideId;
            sub->parentRowId = partner->parentRowId;
            sub->name = item;
            sub->height = height;
            m_table->append(sub);
            // An id lookup therefore returns the first sub-row of the block.
            if (!m_ownById.contains(sub->rowId))
                m_ownById.insert(sub->rowId, sub);
            sum += height;
        }
        // The partner row becomes as tall as its block, which keeps both tables aligned: three
        // items at scale 1 give 63.
        partner->height = sum;
    }
}

ResourceTableRow *ResourceUsage::getTableRowByID(unsigned int id) const
{
    return m_ownById.value(id, nullptr);
}

double ResourceUsage::updateTableRowY()
{
    if (!m_table) {
        m_shownRows.clear();
        return CustomTable::headerHeight();
    }
    return ResourceTableRow::layOutRows(m_table->rows, &m_shownRows);
}

void ResourceUsage::updateTableSize()
{
    if (!m_table)
        return;
    double width = 0;
    // Hidden columns take no width.
    for (const HeadItem *head : qAsConst(m_table->headItems))
        width += head->hidden ? 0 : head->width;
    for (TableRow *row : qAsConst(m_table->rows))
        row->width = width;
    m_table->width = width;
    m_table->height = updateTableRowY();
}

void ResourceUsage::setRowsHidden(const QList<unsigned int> &rowIds, unsigned int hiddenBy)
{
    if (!m_table)
        return;
    // The block length is the current item count, so it must equal the count used when the rows
    // were built.
    const int count = infoItems.size();
    for (unsigned int id : rowIds) {
        const auto it = m_firstSubRow.constFind(id);
        if (it == m_firstSubRow.cend())
            continue;
        for (int j = 0; j < count && it.value() + j < m_table->rows.size(); ++j)
            static_cast<ResourceTableRow *>(m_table->rows.at(it.value() + j))->hideId = hiddenBy;
    }
    // Hiding moves the rows below, so the layout and the list of shown rows are renewed. Row
    // indices do not change, and cached running totals stay usable.
    m_table->height = updateTableRowY();
}

ResourceUsage::RowContext ResourceUsage::contextOf(const ResourceTableRow *row) const
{
    RowContext context;
    // A context can be valid without a resource or series; such a sub-row still shows its item
    // name, with empty period cells.
    context.valid = row && m_partner && m_document && m_document->resourceInfoData;
    if (!context.valid)
        return context;
    context.itemText = row->name;
    context.item = itemOfName(row->name);
    const ResourceTableRow *partner = partnerRowByID(row->rowId);
    context.info = rowResource(partner);
    context.series = seriesOf(partner, context.info);
    return context;
}

QString ResourceUsage::cellText(const ResourceTableRow *row, int column) const
{
    return textOf(contextOf(row), column);
}

// Gives the text of one period by itself. For the two add-up items this is just the period's
// share, which cellAt then accumulates.
QString ResourceUsage::textOf(const RowContext &context, int column) const
{
    if (!context.valid || column < 0)
        return QString();
    if (column == 0)
        return context.itemText;
    // Column 0 holds the item name, so column 1 is period 0.
    const int period = column - 1;
    const double v = context.series ? context.series->value(seriesKind(context.item), period) : 0;
    const bool workResource = context.info && context.info->type == 0;
    // Work carries the hour unit for resources of type 0; quantities of other types are shown
    // bare.
    const QString unit = workResource ? QString(kHour) : QString();
    QString text;
    if (v != 0) {
        switch (context.item) {
        case ItemWork:
        case ItemActualWork: text = number(v) + unit; break;
        case ItemCost:
        case ItemActualCost:
        case ItemAddUpCost: text = DataFormat::formatCost(v); break;
        case ItemOverallocation:
            if (workResource) {
                const double over = overallocation(context.info, v, period);
                if (over != 0)
                    text = number(over) + kHour;
            }
            break;
        default: break;
        }
    }
    // The running work starts from "0h", which the running total turns into an empty cell.
    if (context.info && context.item == ItemAddUpWork)
        text = number(v) + unit;
    return text;
}

void ResourceUsage::updateTableRowData()
{
    m_runningTotals.clear();
    if (!m_table || !m_document)
        return;
    const double top = CustomTable::headerHeight();
    const double width = m_table->headItems.isEmpty() ? 0 : m_table->headItems.first()->width;
    for (int r = 0; r < m_table->rows.size(); ++r) {
        auto *row = static_cast<ResourceTableRow *>(m_table->rows.at(r));
        // Old cells go first, so repeated calls do not pile up name cells.
        row->clearCell();
        auto *cell = new Cell;
        cell->width = width;
        cell->height = row->height;
        cell->y = top + r * row->height;
        cell->rowIndex = r;
        cell->text = cellText(row, 0);
        row->append(cell);
    }
}

ResourceUsage::CellView ResourceUsage::cellAt(int rowIndex, int column) const
{
    CellView view;
    // Column 0 is refused as well, since the name cell is stored in the row. The upper bound keeps
    // the later index into the totals in range.
    if (!m_table || !m_document || rowIndex < 0 || rowIndex >= m_table->rows.size() || column < 1
        || column >= m_table->headItems.size())
        return view;
    const auto *row = static_cast<const ResourceTableRow *>(m_table->rows.at(rowIndex));
    const RowContext context = contextOf(row);
    const QString text = textOf(context, column);
    if (context.item == ItemAddUpWork || context.item == ItemAddUpCost) {
        // The running totals add the shown, rounded values.
        QVector<double> &totals = m_runningTotals[rowIndex];
        if (totals.isEmpty()) {
            totals.reserve(m_table->headItems.size() - 1);
            double sum = 0;
            for (int k = 1; k < m_table->headItems.size(); ++k) {
                // If thirds of an hour are shown as 0.33, three of them add up to 0.99 and not 1,
                // matching the visible figures.
                sum += shownValue(textOf(context, k));
                totals.append(sum);
            }
        }
        const double total = totals.at(column - 1);
        if (context.item == ItemAddUpWork)
            view.text = total == 0 ? QString() : number(total) + (text.endsWith(kHour) ? QString(kHour) : QString());
        else
            view.text = total == 0 ? QString() : DataFormat::formatCost(total);
    } else {
        view.text = text;
    }
    view.color = overColor(row, column - 1);
    return view;
}

// The test uses the work value whatever item the row shows, so all sub-rows of a partner row
// change colour in the same periods. A task row is measured by its own work: with a capacity of 8
// hours, two tasks of 6 hours each colour the resource row (12) but neither task row.
QColor ResourceUsage::overColor(const ResourceTableRow *row, int period) const
{
    const ResourceTableRow *partner = partnerRowByID(row->rowId);
    const ResourceInfo *info = rowResource(partner);
    if (!info || info->type != 0)
        return QColor(Qt::black);
    const Series *series = seriesOf(partner, info);
    const double v = series ? series->value(seriesKind(ItemWork), period) : 0;
    if (v <= 0 || overallocation(info, v, period) <= 0)
        return QColor(Qt::black);
    return partner->itemId == 0 ? resourceOverColor() : taskOverColor();
}

// Colours the partner table's rows as a whole: one over-allocated period is enough to mark a row,
// and a row that no longer has one goes back to black.
void ResourceUsage::updateOverStyle()
{
    if (!m_table || !m_partner || !m_document || !m_document->resourceInfoData)
        return;
    // The period cells take their colours when painted (cellAt); the table's rows turn here.
    for (TableRow *row : qAsConst(m_partner->rows)) {
        auto *partner = static_cast<ResourceTableRow *>(row);
        if (!m_firstSubRow.contains(partner->rowId))
            continue;
        const ResourceInfo *info = rowResource(partner);
        if (!info || info->type != 0)
            continue;
        const QColor over = partner->itemId == 0 ? resourceOverColor() : taskOverColor();
        bool marked = false;
        if (const Series *series = seriesOf(partner, info)) {
            for (int i = 0; i < series->work.size(); ++i) {
                // A series starts at its own first period, so the index is shifted to get the
                // grid's period.
                const int period = series->first + i;
                const double v = series->work.at(i);
                if (v <= 0 || overallocation(info, v, period) <= 0)
                    continue;
                marked = true;
                break;
            }
        }
        for (Cell *cell : qAsConst(partner->cells))
            cell->color = marked ? over : QColor(Qt::black);
    }
}
