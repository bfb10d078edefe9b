#ifndef ROWHOVERDELEGATE_H
#define ROWHOVERDELEGATE_H

#include <QStyledItemDelegate>

class QTableWidget;

// Paints the whole row of a table as hovered while the pointer is over any of its cells.
class RowHoverDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    RowHoverDelegate(QTableWidget *table, QObject *parent = nullptr);
    ~RowHoverDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTableWidget *m_table = nullptr;
};

#endif
