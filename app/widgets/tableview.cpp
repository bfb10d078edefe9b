/*
 * Sets up a bare list look on a table view: fixed-height rows, no grid or headers, the last column
 * filling the width, and a signal sent when the pointer leaves.
 */
#include "tableview.h"

#include "nofocusdelegate.h"
#include "unitutil.h"

#include <QHeaderView>

TableView::TableView(bool big, QWidget *parent)
    : QTableView(parent)
{
    // The cast drops the fraction: a scale of 1.5 turns 23 into 34, not 34.5.
    const int rowHeight = int((big ? 23 : 20) * UnitUtil::dpiScale96());
    // The style's minimum would hold the rows higher.
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    setItemDelegate(new NoFocusDelegate(this));
    setGridStyle(Qt::NoPen);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

TableView::~TableView() = default;

void TableView::leaveEvent(QEvent *event)
{
    emit leaveView();
    QTableView::leaveEvent(event);
}
