/*
 * Lets the user reorder, show and hide columns, working on private copies until OK is pressed. One
 * dialog serves two sources, chosen by m_manageKind: a document's task columns or a resource
 * table's heads. Each slot changes the table widget and the matching copy together, so a row and
 * its copy must stay aligned; task copies sit one place further on, because their first entry is
 * not listed. OK hands the task copies over to the document inside an undo step, or replays the
 * order and visibility onto the live resource heads.
 */
#include "columncustomizedialog.h"

#include "actionmanager.h"
#include "customtable.h"
#include "dialogparts.h"
#include "headitem.h"
#include "imagepath.h"
#include "resourcetableview.h"
#include "tablerow.h"
#include "taskaction.h"
#include "undostep.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Scales a length given for 96 dpi and cuts off the fraction: at a scale of 1.25, 35 becomes 43.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

ColumnCustomizeDialog::ColumnCustomizeDialog(eManageColumn kind, VLDocument *document,
                                             ResourceTableView *resourceView, QWidget *parent)
    : FlatDialog(parent)
    , m_manageKind(kind)
{
    // The pictures are the program's; a dialog built without them has no icon.
    const QString icon = scaledImagePath(QStringLiteral(":/view/image32/view/columns.svg"));
    if (QFile::exists(icon))
        setWindowIcon(QPixmap(icon));
    setWindowTitle(tr("Manage Column"));
    int shown = 0;
    if (kind == ResourceColumns) {
        m_resourceView = resourceView;
        m_resourceTable = resourceView ? resourceView->table() : nullptr;
        // Returning here leaves the dialog without its table and buttons, which is why the move
        // and select slots test m_columnTable first.
        if (!m_resourceTable)
            return;
        for (const HeadItem *head : qAsConst(m_resourceTable->headItems)) {
            m_headItems.append(new HeadItem(*head));
            if (!head->hidden)
                ++shown;
        }
    } else if (kind == TaskColumns) {
        m_document = document;
        m_rowColumnData = document ? document->rowColumnData : nullptr;
        if (!m_rowColumnData)
            return;
        shown = m_rowColumnData->columnCount();
        for (const RowColumnData::ColumnData *column : qAsConst(m_rowColumnData->columnDataList)) {
            auto *copy = new RowColumnData::ColumnData;
            RowColumnData::oldToNewColValue(column, copy);
            m_colDatas.append(copy);
        }
    }
    createColumnCustomizeDialog();
    const int rows = m_columnTable->rowCount();
    // The unlisted first task column counts as shown but has no row. With ten task copies there
    // are nine rows, so a shown count of 10 equals 9 + 1 and Select All starts disabled.
    const int listedOffset = kind == TaskColumns ? 1 : 0;
    m_selectAllBtn->setEnabled(shown != rows + listedOffset);
    m_deselectAllBtn->setEnabled(shown != 1);
    setFixedHeight(px(400));
}

ColumnCustomizeDialog::~ColumnCustomizeDialog()
{
    // Frees the copies still held here. After a task OK the list is empty, so the columns handed
    // to the document are not deleted.
    qDeleteAll(m_colDatas);
    qDeleteAll(m_headItems);
}

// For task columns this includes the unlisted first entry, so it is one more than the number of
// rows.
int ColumnCustomizeDialog::copyCount() const
{
    return m_manageKind == TaskColumns ? m_colDatas.size() : m_headItems.size();
}

void ColumnCustomizeDialog::createColumnCustomizeDialog()
{
    m_columnTable = new QTableWidget(0, 1, this);
    m_columnTable->setHorizontalHeaderLabels({tr("Column")});
    m_columnTable->setColumnWidth(0, px(278));
    m_columnTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QHeaderView *header = m_columnTable->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setFixedHeight(px(25));
    header->setStretchLastSection(true);
    m_columnTable->verticalHeader()->hide();
    m_columnTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_columnTable->verticalHeader()->setDefaultSectionSize(px(25));
    // Titles cannot be edited, but the check boxes still react to clicks.
    m_columnTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_columnTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_columnTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_columnTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columnTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_columnTable->setStyleSheet(dialogTableStyle());
    connect(m_columnTable, &QTableWidget::itemClicked, this, &ColumnCustomizeDialog::onItemClicked);

    if (m_manageKind == TaskColumns) {
        // Starts at 1: the first task column gets no row and so can be neither moved nor hidden in
        // this dialog.
        for (int pos = 1; pos < m_colDatas.size(); ++pos)
            addRow(m_colDatas.at(pos)->title, m_colDatas.at(pos)->isHide);
    } else {
        for (const HeadItem *head : qAsConst(m_headItems))
            addRow(head->title, head->hidden);
    }
    // With no current item, currentRow gives -1 and both move slots do nothing until a row is
    // picked.
    m_columnTable->setCurrentItem(nullptr);

    m_okBtn = dialogButton(tr("OK"), this, &ColumnCustomizeDialog::onOk);
    m_cancelBtn = dialogButton(tr("Cancel"), this, &ColumnCustomizeDialog::onCancel);
    m_moveUpBtn = dialogButton(tr("Move Up"), this, &ColumnCustomizeDialog::onMoveUp);
    m_moveDownBtn = dialogButton(tr("Move Down"), this, &ColumnCustomizeDialog::onMoveDown);
    m_selectAllBtn = dialogButton(tr("Select All"), this, &ColumnCustomizeDialog::onSelectAll);
    m_deselectAllBtn = dialogButton(tr("Deselect All"), this, &ColumnCustomizeDialog::onDeselectAll);
    m_moveUpBtn->setEnabled(false);
    m_moveDownBtn->setEnabled(false);

    auto *side = new QVBoxLayout;
    side->setSpacing(px(15));
    for (QPushButton *button : {m_moveUpBtn, m_moveDownBtn, m_selectAllBtn, m_deselectAllBtn})
        side->addWidget(button);
    side->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(px(10));
    bottom->addStretch();
    bottom->addWidget(m_okBtn);
    bottom->addWidget(m_cancelBtn);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(px(6));
    middle->addWidget(m_columnTable);
    middle->addLayout(side);
    auto *outer = new QVBoxLayout(this);
    // The top margin leaves room for the frame's title band.
    outer->setContentsMargins(px(9), px(35), px(9), px(9));
    outer->addLayout(middle);
    outer->addLayout(bottom);
    m_columnTable->setMinimumWidth(px(278));
}

void ColumnCustomizeDialog::addRow(const QString &title, bool hidden)
{
    auto *item = new QTableWidgetItem(title);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The tick means "shown", the reverse of the hidden flag kept in the copies.
    item->setCheckState(hidden ? Qt::Unchecked : Qt::Checked);
    const int row = m_columnTable->rowCount();
    m_columnTable->insertRow(row);
    m_columnTable->setItem(row, 0, item);
}

void ColumnCustomizeDialog::setCopyHidden(int row, bool hidden)
{
    if (m_manageKind == TaskColumns) {
        // Row 0 belongs to task copy 1. value returns null for a place outside the list, so a row
        // without a copy is ignored.
        if (RowColumnData::ColumnData *copy = m_colDatas.value(row + 1))
            copy->isHide = hidden;
    } else if (HeadItem *copy = m_headItems.value(row)) {
        copy->hidden = hidden;
    }
}

void ColumnCustomizeDialog::onItemClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    const int row = item->row();
    m_columnTable->setCurrentItem(item);
    m_columnTable->selectRow(row);
    m_moveUpBtn->setEnabled(row > 0);
    m_moveDownBtn->setEnabled(row < m_columnTable->rowCount() - 1);
    // The click signal arrives after the check box has toggled, so the state read here is already
    // the new one.
    setCopyHidden(row, item->checkState() != Qt::Checked);
    // The latest action names the undo step. A click that changes nothing sets it too, but
    // taskCopiesChanged decides whether a step is made at all.
    m_undoKind = UndoColumnHideShow;
}

bool ColumnCustomizeDialog::moveEntry(int row, int target)
{
    const int rows = m_columnTable->rowCount();
    if (row < 0 || target < 0 || row >= rows || target >= rows)
        return false;
    // Both items are taken out before either is put back, because setItem deletes an item that
    // still occupies the cell.
    QTableWidgetItem *moving = m_columnTable->takeItem(row, 0);
    QTableWidgetItem *other = m_columnTable->takeItem(target, 0);
    m_columnTable->setItem(target, 0, moving);
    m_columnTable->setItem(row, 0, other);
    m_columnTable->setCurrentCell(target, 0);
    m_columnTable->selectRow(target);
    // Both buttons follow the entry's new place.
    m_moveUpBtn->setEnabled(target > 0);
    m_moveDownBtn->setEnabled(target < rows - 1);

    const int offset = m_manageKind == TaskColumns ? 1 : 0;
    // Moving table row 2 up to row 1 moves task copy 3 to place 2, while head copies use the row
    // numbers as they are.
    const int from = row + offset;
    const int to = target + offset;
    if (from >= copyCount() || to >= copyCount())
        return false;
    if (m_manageKind == TaskColumns) {
        m_colDatas.move(from, to);
    } else {
        // A head copy's column position stays its place in the list.
        m_headItems.at(from)->columnIndex = to;
        // Swapping the two indexes matches the list move only for neighbours, which is what both
        // callers pass. A longer move would also shift the entries in between.
        m_headItems.at(to)->columnIndex = from;
        m_headItems.move(from, to);
    }
    return true;
}

void ColumnCustomizeDialog::onMoveUp()
{
    const int row = m_columnTable ? m_columnTable->currentRow() : -1;
    if (row > 0 && moveEntry(row, row - 1))
        m_undoKind = UndoColumnMove;
}

void ColumnCustomizeDialog::onMoveDown()
{
    const int row = m_columnTable ? m_columnTable->currentRow() : -1;
    // The last row needs no test of its own: its target equals the row count, and moveEntry turns
    // that down.
    if (row >= 0 && moveEntry(row, row + 1))
        m_undoKind = UndoColumnMove;
}

void ColumnCustomizeDialog::onSelectAll()
{
    if (!m_columnTable)
        return;
    m_selectAllBtn->setEnabled(false);
    m_deselectAllBtn->setEnabled(true);
    for (int row = 0; row < m_columnTable->rowCount(); ++row) {
        QTableWidgetItem *item = m_columnTable->item(row, 0);
        // Rows already ticked are passed over, so the undo kind changes only when some column
        // really becomes visible.
        if (item && item->checkState() == Qt::Unchecked) {
            item->setCheckState(Qt::Checked);
            // Setting the state in code emits no itemClicked, so the copy has to be updated by
            // hand.
            setCopyHidden(row, false);
            m_undoKind = UndoColumnHideShow;
        }
    }
}

// Clears each listed row. The first task column has no row and keeps its state, so it is not
// affected.
void ColumnCustomizeDialog::onDeselectAll()
{
    if (!m_columnTable)
        return;
    m_selectAllBtn->setEnabled(true);
    m_deselectAllBtn->setEnabled(false);
    for (int row = 0; row < m_columnTable->rowCount(); ++row) {
        QTableWidgetItem *item = m_columnTable->item(row, 0);
        if (item && item->checkState() == Qt::Checked) {
            item->setCheckState(Qt::Unchecked);
            setCopyHidden(row, true);
            m_undoKind = UndoColumnHideShow;
        }
    }
}

// Brings the live heads into the order of the copies from position onwards, matching the two by
// title. With copies B, A, C and heads A, B, C, the head at 0 is A, whose copy stands at 1, so
// moveColumn(0, 1) is called and the new head at 0 is compared again.
void ColumnCustomizeDialog::updateMoveColumn(int position)
{
    if (!m_resourceTable || position < 0 || position >= m_headItems.size())
        return;
    for (int p = position; p < m_headItems.size(); ++p) {
        const HeadItem *copy = m_headItems.at(p);
        HeadItem *head = m_resourceTable->getHeadItemByPos(p);
        if (!copy || !head)
            continue;
        // Each move sends the head at p to the place its copy holds; equal titles could
        // otherwise send heads round for ever.
        for (int moves = 0; head && head->title != copy->title && moves < m_headItems.size(); ++moves) {
            int j = -1;
            // The search starts behind p because the places before it have already been handled.
            for (int k = p + 1; k < m_headItems.size() && j < 0; ++k) {
                if (m_headItems.at(k)->title == head->title)
                    j = k;
            }
            // No later copy carries this title, so there is nowhere to send the head and this
            // place is left as it is.
            if (j < 0)
                break;
            m_resourceTable->moveColumn(p, j);
            head = m_resourceTable->getHeadItemByPos(p);
        }
        if (head && head->title == copy->title)
            head->hidden = copy->hidden;
    }
}

// Compares the copies with the live columns place by place, so a changed order shows up as well as
// a changed flag. Hiding a column and showing it again counts as no change.
bool ColumnCustomizeDialog::taskCopiesChanged() const
{
    const QList<RowColumnData::ColumnData *> &current = m_rowColumnData->columnDataList;
    if (current.size() != m_colDatas.size())
        return true;
    // Equal sizes were established above, so one index is valid in both lists.
    for (int i = 0; i < current.size(); ++i) {
        const RowColumnData::ColumnData *a = current.at(i);
        const RowColumnData::ColumnData *b = m_colDatas.at(i);
        if (a->isHide != b->isHide || a->kind != b->kind || a->title != b->title || a->width != b->width)
            return true;
    }
    return false;
}

void ColumnCustomizeDialog::applyTaskColumns()
{
    // The step and the backup both come before the column list is replaced, while the old columns
    // are still in place.
    UndoStep step(m_document, m_undoKind, TaskAction::ScopeColumns);
    ActionManager::backupAllColData();
    m_rowColumnData->clearColDataList();
    m_rowColumnData->columnDataList = m_colDatas;
    // The document owns the copies now.
    m_colDatas.clear();
    step.commit();
    m_document->isModified = true;
}

void ColumnCustomizeDialog::applyResourceColumns()
{
    // Order comes first: the loop below pairs heads and copies purely by position.
    updateMoveColumn(0);
    double x = 0;
    for (int i = 0; i < m_headItems.size(); ++i) {
        const HeadItem *copy = m_headItems.at(i);
        if (HeadItem *head = m_resourceTable->getHeadItemByPos(i))
            head->hidden = copy->hidden;
        // A hidden column gets no x and adds no width. Widths of 100, 50 (hidden) and 80 put the
        // visible columns at 0 and 100 and make the total 180.
        if (copy->hidden)
            continue;
        // The heads stand in the copies' order now, so a copy's place is its column.
        m_resourceTable->updateHideColumnX(i, x);
        x += copy->width;
    }
    // The rows and the table take the same total, and it has to be set before the scene size is
    // worked out again.
    for (TableRow *row : qAsConst(m_resourceTable->rows))
        row->width = x;
    m_resourceTable->width = x;
    m_resourceView->updateSceneSize();
    m_resourceView->viewport()->update();
}

void ColumnCustomizeDialog::onOk()
{
    if (m_manageKind == ResourceColumns) {
        if (!m_resourceTable)
            return;
        // Resource columns are applied on each OK without a test for changes, and no undo step is
        // made here.
        applyResourceColumns();
        emit columnsApplied();
    } else {
        if (!m_document || !m_rowColumnData)
            return;
        // OK without a change leaves the document unmodified and the undo list as it was.
        if (taskCopiesChanged()) {
            applyTaskColumns();
            emit columnsApplied();
        }
    }
    accept();
}

void ColumnCustomizeDialog::onCancel()
{
    // Nothing has to be undone: the edits exist only in the copies, which the destructor frees.
    reject();
}
