/*
 * Gives table cells their editors and passes finished edits to the dialog instead of writing them
 * to the item model. Column 0 gets a text line, columns 1 and 2 a date field that opens on the
 * row's stored date or on the calendar's selection. setModelData recognizes the editor by its
 * type, so it has to match what createEditor built.
 */
#include "exceptiondelegate.h"

#include "calendarwidget.h"
#include "dataformat.h"
#include "ganttoptionwidget.h"

#include <QDateTimeEdit>
#include <QLineEdit>

// A widget of another class is stored as null: without the calendar createEditor uses the default
// editors, and without either one setModelData drops the edit.
ExceptionDelegate::ExceptionDelegate(QWidget *dialog, QWidget *calendar)
    : QStyledItemDelegate(dialog)
    , m_dialog(qobject_cast<GanttOptionWidget *>(dialog))
    , m_calendar(qobject_cast<CalendarWidget *>(calendar))
{
}

void ExceptionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The option is const, so a copy loses the focus flag; this keeps the focus frame off the
    // current cell.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}

QWidget *ExceptionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (!m_calendar || index.column() > 2)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (index.column() == 0)
        return new QLineEdit(parent);
    // A row without exception opens on the date picked in the month calendar.
    QDate date = index.data(Qt::UserRole).toDate();
    if (!date.isValid())
        date = m_calendar->selectedDate();
    auto *editor = new QDateTimeEdit(date.startOfDay(), parent);
    editor->setDisplayFormat(DataFormat::currentDateFormat());
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setFont(QFont());
    editor->setCalendarPopup(true);
    if (QCalendarWidget *popup = editor->calendarWidget())
        popup->setGridVisible(true);
    return editor;
}

void ExceptionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(index.data(Qt::DisplayRole).toString());
        return;
    }
    // A date editor keeps the date it was opened on.
    if (!qobject_cast<QDateTimeEdit *>(editor))
        QStyledItemDelegate::setEditorData(editor, index);
}

void ExceptionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (!m_dialog || !m_calendar || !model)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        m_dialog->setExceptionName(index.row(), line->text());
        return;
    }
    // Column 1 passes true for the start date, column 2 false for the finish date.
    if (auto *dateEdit = qobject_cast<QDateTimeEdit *>(editor))
        m_dialog->setExceptionDate(index.row(), dateEdit->date(), index.column() == 1);
}
