/*
 * Shrinks the stock Qt calendar to fit a small space and colours ranges of its days through their
 * text formats.
 */
#include "calendarwidget.h"

#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>

CalendarWidget::CalendarWidget(QWidget *parent)
    : QCalendarWidget(parent)
{
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Seven day columns and the month bar have to fit a small fixed size.
    QFont small = font();
    small.setPointSizeF(qMin(small.pointSizeF(), 8.0));
    setFont(small);
    // Finds Qt's inner table by its internal object name; if no such child exists, the sections
    // keep their usual minimum width.
    if (auto *view = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"))) {
        view->horizontalHeader()->setMinimumSectionSize(0);
        view->verticalHeader()->setMinimumSectionSize(0);
    }
}

void CalendarWidget::updateDateBack(const QDate &from, const QDate &to, const QColor &color)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    // Clipping to the calendar's own range keeps the loop from visiting days it cannot show.
    const QDate first = qMax(from, minimumDate());
    const QDate last = qMin(to, maximumDate());
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // Starting from the day's present format keeps its other settings, such as the font.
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
