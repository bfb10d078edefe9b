#include "calendarwidget.h"

#include <QTextCharFormat>

CalendarWidget::CalendarWidget(QWidget *parent)
    : QCalendarWidget(parent)
{
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

void CalendarWidget::updateDateBack(const QDate &from, const QDate &to, const QColor &color)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    const QDate first = qMax(from, minimumDate());
    const QDate last = qMin(to, maximumDate());
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        QTextCharFormat format = dateTextFormat(day);
        format.setBackground(color);
        setDateTextFormat(day, format);
    }
}

void CalendarWidget::clickedDate(const QDate &date)
{
    updateDateBack(date, date, QColor(0, 255, 0));
}

void CalendarWidget::pageChanged(int, int)
{
}
