/*
 * Shows tiles as item widgets and keeps m_items in the same order as the list's rows, so one index
 * serves both. A left click arrives through the tile's released signal, while releases the tiles
 * do not take reach mouseReleaseEvent. Both paths move the check mark and m_currentIndex together.
 * A double click relies on its first release having set m_currentIndex.
 */
#include "templatelistwidget.h"

#include "nofocusdelegate.h"
#include "templateitem.h"
#include "unitutil.h"

#include <QMouseEvent>

namespace {
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

TemplateListWidget::TemplateListWidget(QWidget *parent)
    : QListWidget(parent)
    , m_itemSize(px(180), px(180))
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setAutoFillBackground(true);
    setItemDelegate(new NoFocusDelegate(this));
    setFrameShape(QFrame::NoFrame);
    resize(px(983), px(165));
    setResizeMode(QListView::Adjust);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setIconSize(m_itemSize);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral(
        "QListWidget{border-width: 0px; border-style: solid; border-color: rgb(190, 190, 190);}"));
}

TemplateListWidget::~TemplateListWidget() = default;

void TemplateListWidget::addTemplateItem(TemplateItem *item)
{
    insertTemplateItem(m_items.size(), item);
}

void TemplateListWidget::insertTemplateItem(int row, TemplateItem *item)
{
    if (!item)
        return;
    // Rows out of range are clamped: -5 inserts at the front, and a row past the end appends.
    row = qBound(0, row, m_items.size());
    auto *listItem = new QListWidgetItem;
    listItem->setSizeHint(m_itemSize);
    insertItem(row, listItem);
    // The list item must already be in the list, because the widget is attached to its index.
    setItemWidget(listItem, item);
    m_items.insert(row, item);
    // The current tile keeps its mark: with 2 current, an insertion at 1 makes it 3. With none
    // current, -1 is below any row and stays.
    if (m_currentIndex >= row)
        ++m_currentIndex;
    connect(item, &QAbstractButton::released, this, &TemplateListWidget::releasedTemplatesItem);
    connect(item, &TemplateItem::doubleClicked, this, &TemplateListWidget::doubleClickedTemplatesItem);
}

void TemplateListWidget::deleteItem(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    // The tile goes with its row (the view deletes an item's widget later).
    m_items.removeAt(row);
    // takeItem() hands the list item over to the caller, so it has to be deleted here.
    delete takeItem(row);
    if (m_currentIndex == row)
        m_currentIndex = -1;
    else if (m_currentIndex > row)
        --m_currentIndex;
}

TemplateItem *TemplateListWidget::templateItem(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

void TemplateListWidget::clearItem()
{
    clear();
    m_items.clear();
    m_currentIndex = -1;
}

void TemplateListWidget::uncheckAll()
{
    for (TemplateItem *item : qAsConst(m_items))
        item->setChecked(false);
}

void TemplateListWidget::releasedTemplatesItem()
{
    auto *item = qobject_cast<TemplateItem *>(sender());
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    // A checkable button has already toggled itself when released arrives. Clearing all and
    // checking this one keeps a second click from unchecking the tile.
    uncheckAll();
    item->setChecked(true);
    if (m_inDoubleClick) {
        // The release that ends a double click: the tile stays checked, nothing else happens.
        m_inDoubleClick = false;
        return;
    }
    m_currentIndex = index;
    setCurrentRow(index);
    emit templateItemClicked(index);
}

void TemplateListWidget::doubleClickedTemplatesItem()
{
    TemplateItem *item = templateItem(m_currentIndex);
    if (!item || !item->isChecked())
        return;
    // The release that ends the double click is still to come; the flag keeps it from being
    // reported as another click.
    m_inDoubleClick = true;
    emit templateItemDoubleClicked(m_currentIndex);
}

void TemplateListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    uncheckAll();
    // A button ignores right-button releases, so one over a tile comes here as well. Over empty
    // space the row is -1: no tile is checked, but the menu is still requested.
    if (event->button() == Qt::RightButton) {
        const int row = indexAt(event->pos()).row();
        m_currentIndex = row < m_items.size() ? row : -1;
        if (TemplateItem *item = templateItem(m_currentIndex))
            item->setChecked(true);
        emit templateMenuRequested(row);
        return;
    }
    m_currentIndex = -1;
    emit templateItemClicked(-1);
}
