/*
 * Turns the document's resource sheet and task list into table rows of ready-made cell texts, then
 * paints and hit-tests them. updateResourceTableView() drives a rebuild: it refreshes the totals,
 * indexes headers and tasks, appends the groups, lays them out and signals the partner grid.
 * Columns are recognised by comparing header titles with a shared name map, so the names must be
 * filled before headers are built, and headers before rows. Groups are linked by row ids and a
 * hide mark rather than by nesting, and collapsing only changes marks and repeats the layout.
 * Painting and mouse handling depend on the list of shown rows and on cells standing in the same
 * order as the headers.
 */
#include "resourcetableview.h"

#include "cell.h"
#include "customtable.h"
#include "exceltitles.h"
#include "headitem.h"
#include "reporttext.h"
#include "resourcestatusview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablerow.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

// Shared by all instances and filled when the first one is constructed. Headers are matched to
// keys by text, so refilling it in another language has to be followed by initHeadItem();
// otherwise the old titles resolve to key -1 and their cells come out empty.
QMap<int, QString> ResourceTableView::s_leftResViewNames;

namespace {
// Unscaled sizes; they go through px() wherever they are used.
const double kResourceRow = 21;
// Row height of the "Unallocated" group and of the tasks under it.
const double kUnallocatedRow = 23;
// Side of the square expand box in the name column, shared by the painting and by the hit test in
// mousePressEvent().
const double kBox = 12;
} // namespace

ResourceTableView::ResourceTableView(QGraphicsScene *scene, QWidget *parent)
    : CustomView(scene, parent)
{
    // The header, cell and box positions are worked out from the table's own x and y.
    m_centerTable = false;
    m_lineColor = QColor(180, 180, 180);
    // The grid's scroll bar moves both views.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must come before initHeadItem(), which creates one header per entry of the map and would
    // create none from an empty one.
    if (s_leftResViewNames.isEmpty())
        initNames();
    initHeadItem();
    m_headMenu = new QMenu(this);
    m_hideColumnAction = new QAction(tr("Hide Column"), this);
    connect(m_hideColumnAction, &QAction::triggered, this, &ResourceTableView::hideColumn);
    m_headMenu->addAction(m_hideColumnAction);
    auto *manage = new QAction(tr("Manage Column"), this);
    connect(manage, &QAction::triggered, this, &ResourceTableView::custColumn);
    m_headMenu->addAction(manage);
    // The default runner blocks until the menu closes, so m_menuPoint has to be set before it is
    // called.
    m_menuRunner = [](QMenu *menu, const QPoint &global) { menu->exec(global); };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ResourceTableView::verScrollBarChange);
}

// Works on the point saved by the last right click in the header, not on the current mouse
// position. The header and its cells stay in their lists, so indexes still match, and a later
// rebuild keeps the column hidden because it does not recreate the headers.
void ResourceTableView::hideColumn()
{
    HeadItem *head = m_table->getHeadItemByPoint(m_menuPoint, false);
    if (!head)
        return;
    const double w = head->width;
    head->hidden = true;
    // Moves the columns after the hidden one left by its width: hiding a 160 wide column shifts
    // them by -160, and the row width below shrinks by the same amount.
    m_table->updateColumnPoint(m_table->headItems.indexOf(head), QPointF(-w, 0));
    m_table->updateTableRowWidth(-w);
    updateSceneSize();
    viewport()->update();
}

void ResourceTableView::custColumn()
{
    emit manageColumnsRequested();
}

// Passes this view's scroll position to the grid. Qt emits valueChanged only when the value really
// changes, so two bars that set each other settle instead of looping.
void ResourceTableView::verScrollBarChange(int value)
{
    if (m_statusView)
        m_statusView->verticalScrollBar()->setValue(value);
}

void ResourceTableView::setDocument(VLDocument *document)
{
    // The rows go with the old document; nothing may keep pointing at them.
    m_rowById.clear();
    m_shownRows.clear();
    // Also emits activeRowChanged(false), so listeners drop their row state before the new
    // document arrives.
    setActiveTableRow(nullptr);
    CustomView::setDocument(document);
}

void ResourceTableView::initNames()
{
    // The order must match the enum from ColId to ColProgress, because the key is used as the
    // index into this array.
    const char *const own[] = {QT_TR_NOOP("ID"), QT_TR_NOOP("Name"), QT_TR_NOOP("Start"), QT_TR_NOOP("Finish"),
                               QT_TR_NOOP("Work"), QT_TR_NOOP("Cost"), QT_TR_NOOP("Actual Work"),
                               QT_TR_NOOP("Actual Cost"), QT_TR_NOOP("Remaining Work"),
                               QT_TR_NOOP("Remaining Cost"), QT_TR_NOOP("Progress")};
    for (int key = ColId; key <= ColProgress; ++key)
        s_leftResViewNames[key] = tr(own[key]);
    s_leftResViewNames[ColMaxUnits] = ExcelTitles::s_resourcNames.value(ExcelTitles::ResMaxUnits);
    s_leftResViewNames[ColUnit] = ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignUnit);
    // Relies on the last seven keys and the Excel title keys from ResType on running in the same
    // order: ColGroup is ColType + 4, so it reads the title at ResType + 4.
    for (int key = ColType; key <= ColNotes; ++key)
        s_leftResViewNames[key] = ExcelTitles::s_resourcNames.value(key - ColType + ExcelTitles::ResType);
}

// Builds one header per name in key order, since QMap iterates sorted by key. Columns without a
// width set here keep the default of HeadItem.
void ResourceTableView::initHeadItem()
{
    m_table->clearHeadItemList();
    int x = 0;
    for (auto it = s_leftResViewNames.cbegin(); it != s_leftResViewNames.cend(); ++it) {
        auto *head = new HeadItem;
        head->title = it.value();
        if (head->title == s_leftResViewNames.value(ColId))
            head->width = px(30);
        else if (head->title == s_leftResViewNames.value(ColName))
            head->width = px(160);
        else if (head->title == s_leftResViewNames.value(ColStart) || head->title == s_leftResViewNames.value(ColFinish))
            head->width = px(120);
        head->columnIndex = it.key();
        // The first six keys, ColId to ColCost, start shown. As the hidden ones all come after
        // them, the x values of the shown columns have no gaps even though hidden widths are added
        // to x as well.
        head->hidden = it.key() > ColCost;
        head->x = x;
        x = int(x + head->width);
        m_table->headItems.append(head);
    }
}

// Gives hours for a resource of type 0 and the assigned units for other types. A missing argument,
// or a task that does not have the resource, gives 0.
double ResourceTableView::getResourceTaskWork(VLDocument *document, VLTaskInfo *task, ResourceInfo *resource)
{
    if (!document || !task || !resource)
        return 0;
    const Resource *assignment = task->getResourceByName(resource->name);
    if (!assignment)
        return 0;
    // The resource's type decides, not the assignment's.
    if (resource->type == 0)
        return task->assignmentHours(document, assignment);
    return assignment->units;
}

// Rebuilds all rows from the document. Without a document or a resource sheet it returns at once
// and leaves the present table as it is.
void ResourceTableView::updateResourceTableView()
{
    if (!m_document || !m_document->resourceInfoData)
        return;
    ResourceInfoData *sheet = m_document->resourceInfoData;
    // Pointers into the table are dropped before init() resets it; a paint or click must not reach
    // a row of the previous build.
    setActiveTableRow(nullptr);
    m_selectRow = nullptr;
    m_operateHead = nullptr;
    m_table->init();
    m_rowById.clear();
    m_shownRows.clear();
    // The totals and dates must be current before any row is made, because resourceTask() copies
    // them into texts that are not recomputed when painting.
    sheet->udpateWorkAndCost(m_document);
    sheet->updateWorkStarAndFinishWork(m_document);

    // Which header is which column, and which tasks each name is assigned to: once per rebuild.
    QHash<QString, int> keyOfTitle;
    for (auto it = s_leftResViewNames.cbegin(); it != s_leftResViewNames.cend(); ++it) {
        // When two columns share a title, the first key wins and both columns show that key's
        // values.
        if (!keyOfTitle.contains(it.value()))
            keyOfTitle.insert(it.value(), it.key());
    }
    m_headKeys.clear();
    // Parallel to headItems. A title that is not in the map gets -1, which falls to the default
    // case of the text callbacks and leaves the cell empty.
    for (const HeadItem *head : qAsConst(m_table->headItems))
        m_headKeys.append(keyOfTitle.value(head->title, -1));
    m_tasksByName.clear();
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (!task)
            continue;
        // Names already met in this task, so that a task holding the same resource twice still
        // gives a single child row.
        QSet<QString> seen;
        for (const Resource *r : qAsConst(task->resourceList)) {
            const QString key = r ? r->name.trimmed() : QString();
            if (r && !seen.contains(key)) {
                seen.insert(key);
                m_tasksByName[key].append(task);
            }
        }
    }

    // The order of these calls is the order of the groups on screen: unallocated tasks, then type
    // 0 resources, then the others.
    unallocatedTask();
    if (!sheet->resourceInfoList.isEmpty()) {
        updateTypeResourceInfo(true);
        updateTypeResourceInfo(false);
    }
    // The index serves only this rebuild; emptying it avoids keeping task pointers that could go
    // stale when tasks are edited.
    m_tasksByName.clear();
    for (TableRow *row : qAsConst(m_table->rows)) {
        auto *resourceRow = static_cast<ResourceTableRow *>(row);
        m_rowById.insert(resourceRow->rowId, resourceRow);
    }
    // Lays the rows out and sums the widths, so it has to run before the scene is sized from the
    // table.
    updateTableSize();
    updateSceneSize();
    updateInitiShowPosition();
    // Emitted once rows, ids and layout are complete, since a listener may read them straight
    // away.
    emit tableRebuilt();
    viewport()->update();
}

// Creates a row with the next id. The counter is not reset by a rebuild, so an old id does not
// find a new row by accident. It starts at 1 because 0 means "no parent" in parentRowId and "not
// hidden" in hideId.
ResourceTableRow *ResourceTableView::newRow(unsigned int parentRowId, unsigned int taskId, const QString &name)
{
    auto *row = new ResourceTableRow;
    row->rowId = m_nextRowId++;
    row->parentRowId = parentRowId;
    row->itemId = taskId;
    row->name = name;
    return row;
}

void ResourceTableView::appendCells(ResourceTableRow *row, int indexInGroup, double rowHeight,
                                    const std::function<QString(int)> &text)
{
    // Hidden columns get cells too, so that cell k always belongs to header k; the painting and
    // the name column test index both lists with the same number.
    for (int k = 0; k < m_table->headItems.size(); ++k) {
        const HeadItem *head = m_table->headItems.at(k);
        auto *cell = new Cell;
        // The header's own x: a column hidden or moved earlier keeps its cells under its header.
        cell->x = head->x;
        // A provisional y, as if every group began right under the header: the row with index 2
        // and height 21 starts 42 below it. updateTableRowY() later stacks the groups.
        cell->y = CustomTable::headerHeight() + indexInGroup * rowHeight;
        cell->width = head->width;
        cell->height = rowHeight;
        cell->rowIndex = indexInGroup;
        cell->columnIndex = k;
        cell->text = text(m_headKeys.value(k, -1));
        row->append(cell);
    }
    row->height = rowHeight;
}

// The hour name is added for type 0 resources only; for the others the value is a plain quantity.
QString ResourceTableView::workText(double value, bool workResource) const
{
    return ReportText::number(value, 3, 2) + (workResource ? ReportText::hourName(m_document) : QString());
}

// Groups the leaf tasks whose assignment list is empty. Summary tasks are left out, and with no
// such task the group is not created at all.
void ResourceTableView::unallocatedTask()
{
    if (!m_document)
        return;
    QList<VLTaskInfo *> tasks;
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (task && !task->isParent() && task->resourceList.isEmpty())
            tasks.append(task);
    }
    if (tasks.isEmpty())
        return;
    unsigned int first = tasks.first()->start;
    unsigned int last = tasks.first()->finish;
    // The group spans from the earliest start to the latest finish: tasks running 10 to 20 and 5
    // to 12 give 5 to 20.
    for (const VLTaskInfo *task : qAsConst(tasks)) {
        first = qMin(first, task->start);
        last = qMax(last, task->finish);
    }
    VLDocument *doc = m_document;
    const double height = px(kUnallocatedRow);
    const QString zeroWork = QStringLiteral("0") + ReportText::hourName(doc);
    const QString zeroCost = ReportText::currencySymbol() + QStringLiteral("0");
    const QString full = QStringLiteral("100%");
    ResourceTableRow *group = newRow(0, 0, tr("Unallocated"));
    // appendCells() calls the callback before it returns, so capturing locals by reference is fine
    // here and in the other two callbacks below.
    appendCells(group, 0, height, [&](int key) {
        switch (key) {
        case ColName: return group->name;
        case ColStart: return ReportText::dateTime(doc, first, true);
        case ColFinish: return ReportText::finishDateTime(doc, first, last);
        case ColWork: case ColActualWork: case ColRemainingWork: return zeroWork;
        case ColCost: case ColActualCost: case ColRemainingCost: return zeroCost;
        case ColProgress: return QStringLiteral("0%");
        case ColMaxUnits: return full;
        default: return QString();
        }
    });
    m_table->append(group);
    for (int i = 0; i < tasks.size(); ++i) {
        const VLTaskInfo *task = tasks.at(i);
        ResourceTableRow *row = newRow(group->rowId, task->id, task->name);
        // The parent keeps the child's id, not a pointer; collapsing looks the rows up through
        // m_rowById.
        group->appendChildID(row->rowId);
        appendCells(row, i + 1, height, [&](int key) {
            switch (key) {
            case ColName: return task->name;
            case ColStart: return ReportText::dateTime(doc, task->start, true);
            case ColFinish: return ReportText::finishDateTime(doc, task->start, task->finish);
            case ColWork: case ColActualWork: case ColRemainingWork: return zeroWork;
            case ColCost: case ColActualCost: case ColRemainingCost: return zeroCost;
            case ColProgress: return QStringLiteral("0%");
            case ColUnit: return full;
            default: return QString();
            }
        });
        m_table->append(row);
    }
}

// Appends the groups of one kind, type 0 or not, in sheet order. Calling it once for each kind
// sorts the table by kind without reordering the sheet.
void ResourceTableView::updateTypeResourceInfo(bool workResources)
{
    if (!m_document || !m_document->resourceInfoData)
        return;
    for (ResourceInfo *info : qAsConst(m_document->resourceInfoData->resourceInfoList)) {
        if (info && (info->type == 0) == workResources)
            resourceTask(info);
    }
}

// Appends one parent row with the resource's totals, then one child row for each task assigned to
// it. The child rows rely on m_tasksByName, which is filled only during updateResourceTableView();
// called at another time, this adds the parent alone.
void ResourceTableView::resourceTask(ResourceInfo *resource)
{
    if (!m_document || !resource || !m_document->resourceInfoData)
        return;
    VLDocument *doc = m_document;
    const ResourceInfoData *sheet = doc->resourceInfoData;
    const bool work = resource->type == 0;
    const double height = px(kResourceRow);
    const QString symbol = ReportText::currencySymbol();
    ResourceTableRow *parent = newRow(0, 0, resource->name);
    const double total = resource->totalWork;
    const double actual = resource->actualWork;
    appendCells(parent, 0, height, [&](int key) {
        switch (key) {
        case ColId: return QString::number(resource->id);
        case ColName: return resource->name;
        // A zero date means the resource has none, so the cell stays empty instead of showing the
        // zero point of the calendar.
        case ColStart: return resource->firstStart ? ReportText::dateTime(doc, resource->firstStart, true) : QString();
        case ColFinish:
            return resource->lastFinish ? ReportText::finishDateTime(doc, resource->firstStart, resource->lastFinish) : QString();
        case ColWork: return workText(total, work);
        case ColActualWork: return workText(actual, work);
        case ColRemainingWork: return workText(total - actual, work);
        // With no work the ratio would divide by zero, so progress is 0. With a total of 40 and 10
        // done, progress is 0.25 and the remaining work 30.
        case ColProgress: return ReportText::percent(total == 0 ? 0 : actual / total);
        case ColCost: return ReportText::money(resource->totalCost);
        case ColActualCost: return ReportText::money(resource->actualCost);
        case ColRemainingCost: return ReportText::money(resource->totalCost - resource->actualCost);
        case ColMaxUnits: return work ? ReportText::percent(resource->maxUnits) : QString();
        case ColType: return sheet->getTypeTextByIndex(resource->type);
        case ColStandardRate: return ReportText::money(resource->cost) + ResourceInfoData::getCostUintText(resource->costUnit);
        case ColOvertimeRate:
            return ReportText::money(resource->overtimeCost) + ResourceInfoData::getCostUintText(resource->overtimeUnit);
        case ColCostPer: return ReportText::money(resource->costPer);
        case ColGroup: return resource->group;
        case ColEmail: return resource->email;
        case ColNotes: return resource->notes;
        default: return QString();
        }
    });
    m_table->append(parent);

    // An empty name is assigned to nothing, as the name lookups of the tasks have it.
    const QList<VLTaskInfo *> tasks =
        resource->name.isEmpty() ? QList<VLTaskInfo *>() : m_tasksByName.value(resource->name.trimmed());
    for (int i = 0; i < tasks.size(); ++i) {
        VLTaskInfo *task = tasks.at(i);
        ResourceTableRow *row = newRow(parent->rowId, task->id, QString());
        parent->appendChildID(row->rowId);
        // May be null if the name lookup finds no match; the cost and unit cells are then left
        // empty.
        const Resource *a = task->getResourceByName(resource->name);
        const double w = getResourceTaskWork(doc, task, resource);
        const double p = task->percent;
        const double c = task->resourceCost(doc, a);
        // The fixed part of the cost: for a type 0 assignment costPer is charged for each unit,
        // otherwise once.
        const double perUse = a && a->type == 0 ? a->costPer * a->units : (a ? a->costPer : 0);
        // The fixed part counts in full as soon as the task has begun, and the rest grows with
        // progress. With costPer 50, 2 units, a cost of 500 and progress 0.25, perUse is 100, the
        // actual cost 100 + 400 * 0.25 = 200 and the remaining cost 300.
        const double actualCost = p > 0 ? perUse + (c - perUse) * p : 0;
        appendCells(row, i + 1, height, [&](int key) {
            switch (key) {
            case ColName: return task->name;
            case ColStart: return ReportText::dateTime(doc, task->start, true);
            case ColFinish: return ReportText::finishDateTime(doc, task->start, task->finish);
            case ColWork: return workText(w, work);
            case ColActualWork: return workText(w * p, work);
            case ColRemainingWork: return workText(p == 0 ? w : w - w * p, work);
            case ColProgress: return ReportText::percent(p);
            case ColCost: return a ? ReportText::money(c) : QString();
            case ColActualCost: return p > 0 ? ReportText::money(actualCost) : symbol + QStringLiteral("0");
            case ColRemainingCost: return ReportText::money(c - actualCost);
            case ColUnit:
                if (!a)
                    return QString();
                return a->type == 0 ? ReportText::percent(a->units) : ReportText::number(a->units, 3, 1);
            default: return QString();
            }
        });
        m_table->append(row);
    }
}

// Has to run again after any change to the rows or their hide marks, because m_shownRows is what
// gets painted. The layout reports indexes, which are turned into row pointers here.
double ResourceTableView::updateTableRowY()
{
    QVector<int> shown;
    const double y = ResourceTableRow::layOutRows(m_table->rows, &shown);
    m_shownRows.clear();
    for (int i : qAsConst(shown))
        m_shownRows.append(m_table->rows.at(i));
    return y;
}

void ResourceTableView::updateTableSize()
{
    double width = 0;
    // A hidden header keeps its width value, so it must be counted as 0 here.
    for (const HeadItem *head : qAsConst(m_table->headItems))
        width += head->hidden ? 0 : head->width;
    const double height = updateTableRowY();
    for (TableRow *row : qAsConst(m_table->rows))
        row->width = width;
    m_table->width = width;
    m_table->height = height;
}

// Flips the row's state and marks its direct children, which is enough because groups are one
// level deep. Collapsing row 7 sets hideId 7 on its children; expanding sets it back to 0. The
// column widths do not change, so only the height is laid out again.
void ResourceTableView::togglerUpdateHideOrShow(ResourceTableRow *row)
{
    if (!row)
        return;
    row->collapsed = !row->collapsed;
    const unsigned int mark = row->collapsed ? row->rowId : 0;
    for (unsigned int id : qAsConst(row->childRowIds)) {
        if (ResourceTableRow *child = getTableRowByID(id))
            child->hideId = mark;
    }
    // Sends ids and the mark, not row pointers, so that the receiver can apply the same change to
    // rows of its own.
    emit rowsHidden(row->childRowIds, mark);
    m_table->height = updateTableRowY();
    updateSceneSize();
    viewport()->update();
}

ResourceTableRow *ResourceTableView::getTableRowByID(unsigned int id) const
{
    return m_rowById.value(id, nullptr);
}

// Emits on every call, even when the row stays the same. The view is not repainted here; that is
// up to the caller.
void ResourceTableView::setActiveTableRow(ResourceTableRow *row)
{
    m_activeRow = row;
    emit activeRowChanged(row != nullptr);
}

// Takes an index into headItems, not a column key, so it still finds the name column if the
// headers are reordered.
bool ResourceTableView::isNameHead(int position) const
{
    const HeadItem *head = m_table->getHeadItemByPos(position);
    return head && head->title == s_leftResViewNames.value(ColName);
}

QPoint ResourceTableView::headPoint(double x, bool printForm) const
{
    // The band's x follows horizontal scrolling, its y stays at the top of the view.
    if (printForm)
        return QPoint(int(x), int(m_table->y));
    // On screen x is mapped from the scene to the viewport, while the table's y is used directly
    // as a viewport y; mapping y as well would make the header scroll away with the rows.
    return QPoint(mapFromScene(QPointF(x, m_table->y)).x(), int(m_table->y));
}

void ResourceTableView::drawLeftTableView(QPainter &painter, bool printForm)
{
    painter.setFont(paintFont(QFont(), printForm));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Drawn first, so that texts and grid lines stay visible on top of the selection band.
    drawSelectRow(painter, printForm);
    drawTableBody(painter, printForm);
    // After the body, so that it covers the rows scrolled under it.
    drawHead(painter, printForm);
    drawOperateColLine(painter, printForm);
}

void ResourceTableView::drawSelectRow(QPainter &painter, bool printForm)
{
    // The active row may be a child in a collapsed group; it stays active but has no place on
    // screen to be filled.
    if (m_activeRow && m_activeRow->hideId == 0)
        fillSelectedRow(painter, m_activeRow, printForm);
}

void ResourceTableView::drawHead(QPainter &painter, bool printForm)
{
    painter.save();
    const double header = px(kHeader);
    const QPoint left = headPoint(m_table->x, printForm);
    const QPoint right = headPoint(m_table->x + m_table->width, printForm);
    painter.fillRect(QRect(left, QSize(int(m_table->width), int(header))), QColor(241, 241, 241));
    drawLine(left, right, m_lineColor, painter);
    drawLine(left + QPoint(0, int(header)), right + QPoint(0, int(header)), m_lineColor, painter);
    const QRectF visible = visibleSceneRect();
    QFont font;
    font.setPointSize(9);
    font = paintFont(font, printForm);
    double x = m_table->x;
    // Adds up the widths of the shown headers only. Separators are drawn for each of them, while
    // titles outside the view are skipped unless printing.
    for (const HeadItem *head : qAsConst(m_table->headItems)) {
        if (head->hidden)
            continue;
        const QPoint top = headPoint(x, printForm);
        drawLine(top, top + QPoint(0, int(header)), m_lineColor, painter);
        // The title needs the column's left edge, while the culling test below uses x after it has
        // moved to the right edge.
        const double left = x;
        x += head->width;
        if (!printForm && (x < visible.left() - px(kCulling) || x > visible.right() + px(kCulling)))
            continue;
        painter.setFont(font);
        painter.drawText(QRect(headPoint(left, printForm), QSize(int(head->width), int(header))),
                         Qt::AlignCenter | Qt::TextWrapAnywhere, head->title);
    }
    const QPoint end = headPoint(x, printForm);
    drawLine(end, end + QPoint(0, int(header)), m_lineColor, painter);
    painter.restore();
}

void ResourceTableView::drawTableBody(QPainter &painter, bool printForm)
{
    if (m_shownRows.isEmpty())
        return;
    const QRectF visible = visibleSceneRect();
    const QFontMetrics metrics(font());
    const double bodyTop = CustomTable::headerHeight();
    const double bodyBottom = m_table->height;
    const int nameIndent = int(px(18));
    const int taskIndent = int(px(40));
    const int box = int(px(kBox));
    // m_shownRows runs from top to bottom, so painting can start at the first row near the view
    // and stop at the first one below it. Printing goes through all rows.
    for (int i = printForm ? 0 : firstRowFrom(m_shownRows, visible.top() - px(kCulling)); i < m_shownRows.size(); ++i) {
        const auto *row = static_cast<const ResourceTableRow *>(m_shownRows.at(i));
        if (!printForm && row->top > visible.bottom())
            break;
        for (int k = 0; k < m_table->headItems.size() && k < row->cells.size(); ++k) {
            const HeadItem *head = m_table->headItems.at(k);
            const Cell *cell = row->cells.at(k);
            if (head->hidden)
                continue;
            if (!printForm && (cell->x < visible.left() - px(kCulling) || cell->x > visible.right()))
                continue;
            QString text = cell->text;
            if (metrics.horizontalAdvance(text) > cell->width)
                text = metrics.elidedText(text, Qt::ElideRight, int(cell->width));
            painter.save();
            painter.setPen(cell->color);
            const QRect rect(toPaint(QPointF(cell->x, cell->y), printForm), QSize(int(cell->width), int(cell->height)));
            if (isNameHead(k)) {
                const int indent = row->parentRowId != 0 ? taskIndent : nameIndent;
                // Shortened again from the full text, because the indent leaves less room than the
                // cell width used above: an unscaled 160 wide name cell has 120 left for a task.
                painter.drawText(rect.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 metrics.elidedText(cell->text, Qt::ElideRight, qMax(0, rect.width() - indent)));
                // Only a group row that has children gets an expand box; a resource without tasks
                // has nothing to open.
                if (row->parentRowId == 0 && !row->childRowIds.isEmpty()) {
                    const int bx = rect.left() + int(px(4));
                    const int by = rect.top() + (rect.height() - box) / 2;
                    painter.drawRect(QRect(bx, by, box, box));
                    // The vertical stroke makes a plus when collapsed; the horizontal one alone is
                    // a minus when open. In an unscaled box of 12 the strokes run from 3 to 9 and
                    // cross at 6.
                    if (row->collapsed)
                        painter.drawLine(bx + box / 2, by + box / 4, bx + box / 2, by + box * 3 / 4);
                    painter.drawLine(bx + box / 4, by + box / 2, bx + box * 3 / 4, by + box / 2);
                }
            } else {
                painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
            }
            painter.restore();
            drawLine(toPaint(QPointF(head->x, bodyTop), printForm), toPaint(QPointF(head->x, bodyBottom), printForm),
                     m_lineColor, painter);
        }
        const double bottom = row->top + row->height;
        drawLine(toPaint(QPointF(m_table->x, bottom), printForm),
                 toPaint(QPointF(m_table->x + m_table->width, bottom), printForm), m_lineColor, painter);
    }
    const double right = m_table->x + m_table->width;
    drawLine(toPaint(QPointF(right, bodyTop), printForm), toPaint(QPointF(right, bodyBottom), printForm), m_lineColor,
             painter);
}

// A right click in the header opens the column menu; a left click below it sets the active row,
// may toggle its group and passes the selection to the grid. The base class handles the event last
// in every case.
void ResourceTableView::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = scenePos(event);
    // The header band stays at the top of the viewport whatever the vertical scroll.
    const bool inHeader = event->pos().y() <= CustomTable::headerHeight();
    if (event->button() == Qt::RightButton && inHeader) {
        // The clicked x is kept, but y is placed just inside the table's header: when scrolled
        // down, the click's own scene y lies among the rows and would find no header.
        m_menuPoint = QPointF(point.x(), m_table->y + 1);
        m_hideColumnAction->setEnabled(point.x() > 0 && point.x() <= m_table->x + m_table->width);
        m_menuRunner(m_headMenu, event->globalPos());
    }
    if (event->button() == Qt::LeftButton && !inHeader) {
        auto *row = static_cast<ResourceTableRow *>(m_table->getRowByPoint(point, false));
        // A click on empty space gives a null row and so clears the active row.
        setActiveTableRow(row);
        const Cell *cell = row ? row->getCellByPoint(point) : nullptr;
        if (cell && !row->childRowIds.isEmpty() && isNameHead(cell->columnIndex)) {
            const HeadItem *head = m_table->getHeadItemByPos(cell->columnIndex);
            const double left = head->x + px(4);
            // Matches the box drawn in drawTableBody(). Unscaled, a 21 high row puts the box 4.5
            // below its top, and the hit area then reaches from 2.5 to 19.5.
            const double top = row->top + (row->height - px(kBox)) / 2;
            // The box's hit area is a little larger than the box.
            const QRectF hit(left - 2, top - 2, px(kBox) + 5, px(kBox) + 5);
            if (hit.contains(point))
                togglerUpdateHideOrShow(row);
        }
        if (m_statusView) {
            m_statusView->setSelectGroupRow(nullptr);
            // The grid takes over the same active row and gives up any group row it had selected,
            // so that one selection is shown across both views.
            m_statusView->setSelectStatusRow(m_activeRow);
            m_statusView->viewport()->update();
        }
    }
    CustomView::mousePressEvent(event);
}

// Paints straight on the viewport instead of letting the scene draw, which is why scene positions
// are converted before drawing on screen.
void ResourceTableView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    drawLeftTableView(painter);
}
