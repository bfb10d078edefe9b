/*
 * Edits the start and end times in a period table without writing to the model itself. An editor
 * opens with the dialog's proposed time, takes the cell's own time if there is one, and on closing
 * hands a changed time to the dialog together with the other end of the period.
 */
#include "daytimedelegate.h"

#include "ganttoptionwidget.h"
#include "timetable.h"

#include <QTimeEdit>

// A widget of another type becomes null here; createEditor then falls back to the default editor
// and setModelData does nothing.
DayTimeDelegate::DayTimeDelegate(QWidget *dialog, QWidget *table)
    : QStyledItemDelegate(dialog)
    , m_dialog(qobject_cast<GanttOptionWidget *>(dialog))
    , m_table(qobject_cast<TimeTable *>(table))
{
}

void DayTimeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}

QString DayTimeDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.type() == QVariant::Time)
        return value.toTime().toString(QStringLiteral("hh:mm"));
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget *DayTimeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (!m_table || !m_dialog || index.column() > 1)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *editor = new QTimeEdit(parent);
    editor->setDisplayFormat(QStringLiteral("hh:mm"));
    editor->setTime(index.column() == 0 ? m_dialog->proposedFrom() : m_dialog->proposedTo());
    return editor;
}

void DayTimeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *timeEdit = qobject_cast<QTimeEdit *>(editor);
    if (!timeEdit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QTime cell = index.data(Qt::DisplayRole).toTime();
    // An empty cell gives an invalid time, so the proposal set by createEditor stays.
    if (cell.isValid())
        timeEdit->setTime(cell);
}

void DayTimeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *timeEdit = qobject_cast<QTimeEdit *>(editor);
    if (!m_dialog || !m_table || !timeEdit || !model)
        return;
    const QTime typed = timeEdit->time();
    // An invalid time differs from what the editor holds, so a proposal accepted unchanged in an
    // empty cell still counts as an entry.
    if (typed == index.data(Qt::DisplayRole).toTime())
        return;
    // Column 0 holds the start and column 1 the end, so each edit reads its partner from the
    // other.
    const QModelIndex other = model->index(index.row(), index.column() == 0 ? 1 : 0);
    const QTime otherTime = other.data(Qt::DisplayRole).toTime();
    if (index.column() == 0)
        m_dialog->setPeriodFrom(index.row(), typed, otherTime);
    else
        m_dialog->setPeriodTo(index.row(), typed, otherTime);
}
