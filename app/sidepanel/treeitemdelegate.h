#ifndef TREEITEMDELEGATE_H
#define TREEITEMDELEGATE_H

#include <QStyledItemDelegate>

class QTreeWidget;
class TaskPage;

// The editors of the task page's resource tree: a line edit for names, a number field for the
// Unit ("%" for a work resource, a plain quantity otherwise) and the Work (in the task's
// duration unit). No focus frame is painted.
class TreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TreeItemDelegate(TaskPage *page, QTreeWidget *tree);
    ~TreeItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    // The short name of the active task's duration unit; empty without one.
    QString unitName() const;

    TaskPage *m_page = nullptr;
    QTreeWidget *m_tree = nullptr;
};

#endif
