#ifndef CALENDARWIDGET_H
#define CALENDARWIDGET_H

#include <QCalendarWidget>

// The month calendar of the options dialog: exception ranges are shaded on it.
class CalendarWidget : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit CalendarWidget(QWidget *parent = nullptr);

    // Every date from from through to (both included) gets the background; nothing when to is
    // before from.
    void updateDateBack(const QDate &from, const QDate &to, const QColor &color);

    static QColor exceptionColor() { return QColor(170, 188, 147); }
    static QColor clearedColor() { return QColor(255, 255, 255); }

public slots:
    void clickedDate(const QDate &date);
    void pageChanged(int year, int month);
};

#endif
