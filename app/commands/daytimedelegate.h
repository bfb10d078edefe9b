#ifndef DAYTIMEDELEGATE_H
#define DAYTIMEDELEGATE_H

#include <QStyledItemDelegate>

class GanttOptionWidget;
class TimeTable;

// The editor of the period tables: a time editor in whole hours whose edits the dialog checks
// against the other periods. Cells show their times as "hh:mm".
class DayTimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    DayTimeDelegate(QWidget *dialog, QWidget *table);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    GanttOptionWidget *m_dialog = nullptr;
    TimeTable *m_table = nullptr;
};

#endif
