/*
 * An item delegate that changes nothing but the painting; editors, size hints and the display of
 * data stay those of QStyledItemDelegate.
 */
#ifndef NOFOCUSDELEGATE_H
#define NOFOCUSDELEGATE_H

#include <QStyledItemDelegate>

// Paints items without the focus rectangle.
class NoFocusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NoFocusDelegate(QObject *parent = nullptr);
    ~NoFocusDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
