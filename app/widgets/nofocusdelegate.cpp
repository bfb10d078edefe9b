/*
 * Clears the focus flag in a copy of the option, which arrives const, and leaves the painting to
 * the base class.
 */
#include "nofocusdelegate.h"

NoFocusDelegate::NoFocusDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

NoFocusDelegate::~NoFocusDelegate() = default;

void NoFocusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    copy.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, copy, index);
}
