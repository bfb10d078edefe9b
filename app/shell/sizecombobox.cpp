/*
 * Replaces the combo box's popup list with a TableView and re-emits its hover and leave signals as
 * the box's own.
 */
#include "sizecombobox.h"

#include "tableview.h"

SizeComboBox::SizeComboBox(QWidget *parent)
    : QComboBox(parent)
{
    auto *list = new TableView(false, nullptr);
    // setView() makes the combo box the view's owner, so it is built without a parent.
    setView(list);
    connect(list, &TableView::entered, this, &SizeComboBox::itemHover);
    connect(list, &TableView::leaveView, this, &SizeComboBox::leavePupopView);
}

SizeComboBox::~SizeComboBox() = default;

void SizeComboBox::leavePupopView()
{
    emit leavePupop();
}

void SizeComboBox::itemHover(const QModelIndex &index)
{
    emit itemHovered(index.row());
}
