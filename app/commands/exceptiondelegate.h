#ifndef EXCEPTIONDELEGATE_H
#define EXCEPTIONDELEGATE_H

#include <QStyledItemDelegate>

class CalendarWidget;
class GanttOptionWidget;

// The editor of the exception table: a line editor for the name and date editors with a
// calendar for the start and finish; the dialog checks the dates against the other exceptions.
class ExceptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ExceptionDelegate(QWidget *dialog, QWidget *calendar);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    GanttOptionWidget *m_dialog = nullptr;
    CalendarWidget *m_calendar = nullptr;
};

#endif
