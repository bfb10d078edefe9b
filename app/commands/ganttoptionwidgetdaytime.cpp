// The working periods of the day: the two tables of the options dialog over one list.
#include "ganttoptionwidget.h"

#include "timetable.h"
#include "unitutil.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QScrollBar>

namespace {
// The fraction is cut, not rounded: at a scale of 1.25 a width of 99 gives 123.75 and so 123
// pixels.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// A time typed into a table counts in whole hours.
QTime fullHour(const QTime &time)
{
    return QTime(time.hour(), 0);
}

// 00:00 is the start of the day as a From and its end as a To.
unsigned int fromSecs(const QTime &time)
{
    return VLTaskInfo::timeToSecs(time, true);
}

unsigned int toSecs(const QTime &time)
{
    return VLTaskInfo::timeToSecs(time, false);
}

QTableWidgetItem *timeItem(unsigned int secs)
{
    // The cell holds a QTime rather than formatted text, so it reads back as a time; the blank
    // filler rows hold an empty string, which converts to an invalid QTime.
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, VLTaskInfo::secsToTime(secs));
    return item;
}
} // namespace

// One builder serves both tabs: the flag picks the column width and the set of slots the table's
// signals reach. The table comes back without a parent, so the caller has to place it.
TimeTable *GanttOptionWidget::createDayTimeTable(bool calendarTab)
{
    auto *table = new TimeTable;
    table->setFixedHeight(px(140));
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("From"), tr("To")});
    const int width = px(calendarTab ? 106 : 99);
    table->setColumnWidth(0, width);
    table->setColumnWidth(1, width);
    if (calendarTab) {
        connect(table, &TimeTable::addRow, this, &GanttOptionWidget::cdrAddTimeRow);
        connect(table, &TimeTable::deleteRow, this, &GanttOptionWidget::cdrDeleteTimeRow);
        connect(table, &QTableWidget::currentItemChanged, this, &GanttOptionWidget::itemCdrTimeChanged);
    } else {
        connect(table, &TimeTable::addRow, this, &GanttOptionWidget::addTimeRow);
        connect(table, &TimeTable::deleteRow, this, &GanttOptionWidget::deleteTimeRow);
        connect(table, &QTableWidget::currentItemChanged, this, &GanttOptionWidget::itemTimeChanged);
    }
    return table;
}

void GanttOptionWidget::updateDayTimeTable(bool grow)
{
    updatePeriodTable(m_timeTable, GeneralDayTime, grow);
}

void GanttOptionWidget::updateCdrDayTimeTable(bool grow)
{
    updatePeriodTable(m_cdrTimeTable, CalendarDayTime, grow);
}

// Rewrites the rows from m_dayTimes, row i showing period i. With grow a row is inserted for each
// period whatever the table already holds, then spare ones are added: two periods in an empty
// table make 2 rows, which is below 4, so the count becomes 5; four periods also end at 5, six at
// 7.
void GanttOptionWidget::updatePeriodTable(TimeTable *table, TableType type, bool grow)
{
    if (!table)
        return;
    const int scroll = table->verticalScrollBar()->value();
    for (int i = 0; i < m_dayTimes.size(); ++i) {
        if (grow || i >= table->rowCount())
            table->insertRow(table->rowCount());
        table->setItem(i, 0, timeItem(m_dayTimes.at(i)->startSecs));
        table->setItem(i, 1, timeItem(m_dayTimes.at(i)->finishSecs));
    }
    if (grow)
        table->setRowCount(table->rowCount() < 4 ? 5 : table->rowCount() + 1);
    // setItem() deletes the cell it replaces, so this also wipes the times a deleted period left
    // behind.
    for (int i = m_dayTimes.size(); i < table->rowCount(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(QString()));
        table->setItem(i, 1, new QTableWidgetItem(QString()));
    }
    updateTableWidth(table, type);
    table->verticalScrollBar()->setValue(scroll);
}

void GanttOptionWidget::addTimeRow()
{
    if (!m_document || !m_exceptTable || !m_timeTable)
        return;
    m_timeTable->insertRow(m_timeTable->rowCount());
    updateTableWidth(m_timeTable, GeneralDayTime);
}

void GanttOptionWidget::cdrAddTimeRow()
{
    if (!m_document || !m_exceptTable || !m_cdrTimeTable)
        return;
    m_cdrTimeTable->insertRow(m_cdrTimeTable->rowCount());
    updateTableWidth(m_cdrTimeTable, CalendarDayTime);
}

void GanttOptionWidget::deleteTimeRow()
{
    deletePeriodRow(m_timeTable, GeneralDayTime);
}

void GanttOptionWidget::cdrDeleteTimeRow()
{
    deletePeriodRow(m_cdrTimeTable, CalendarDayTime);
}

// Removes the selected period from the current calendar, if there is one, from the list and from
// the table. With no row selected only a spare last row goes. Rows are removed only while there
// are more than five: deleting row 0 of two periods in five rows leaves one period in row 0 and
// rows 1 to 4 blank.
void GanttOptionWidget::deletePeriodRow(TimeTable *table, TableType type)
{
    if (!m_document || !m_exceptTable || !table)
        return;
    const int row = table->currentRow();
    if (row < 0) {
        if (table->rowCount() > 5)
            table->removeRow(table->rowCount() - 1);
        updatePeriodTable(table, type, false);
        return;
    }
    // Without a working period the schedule has no working time at all.
    if (row < m_dayTimes.size() && m_dayTimes.size() == 1) {
        warn(lastPeriodText());
        return;
    }
    if (VLCalendar *calendar = m_calendars.value(m_exceptTable->currentRow(), nullptr))
        calendar->removeDayTimesAt(row);
    // takeAt() only unlinks the pointer, so the period is freed by hand.
    if (row < m_dayTimes.size())
        delete m_dayTimes.takeAt(row);
    if (table->rowCount() > 5)
        table->removeRow(row);
    updatePeriodTable(table, type, false);
}

// Tells whether secs, as a new start or finish for row, collides with another period. Both bounds
// count, so a From equal to another period's finish is an overlap. A row with no period yet gets
// only this point test; a stored one is also tested for enclosing: with 8:00-12:00 and
// 13:00-17:00, a To of 18:00 in row 0 lies in no period but would swallow the second.
bool GanttOptionWidget::isDayTimeOverlap(unsigned int secs, int row, bool isStart) const
{
    const VLDayTime *edited = m_dayTimes.value(row, nullptr);
    for (int i = 0; i < m_dayTimes.size(); ++i) {
        const VLDayTime *other = m_dayTimes.at(i);
        if (i == row || !other)
            continue;
        if (other->startSecs <= secs && secs <= other->finishSecs)
            return true;
        if (!edited)
            continue;
        // The new range would enclose the other period.
        if (isStart && secs < other->startSecs && edited->finishSecs > other->finishSecs)
            return true;
        if (!isStart && edited->startSecs < other->startSecs && secs > other->finishSecs)
            return true;
    }
    return false;
}

bool GanttOptionWidget::isChangeDayTimeTableData() const
{
    if (!m_document)
        return false;
    const QList<VLDayTime *> &stored = m_document->dayTimeList;
    if (stored.size() != m_dayTimes.size())
        return true;
    for (int i = 0; i < m_dayTimes.size(); ++i) {
        const VLDayTime *a = m_dayTimes.at(i);
        const VLDayTime *b = stored.at(i);
        if (!b || a->startSecs != b->startSecs || a->finishSecs != b->finishSecs)
            return true;
    }
    return false;
}

// Proposes the next full hour after the last period in the list: 17:00 or 17:30 gives 18:00. In
// the last hour of the day it moves by a minute instead, 23:30 to 23:31, and stops at 23:59.
QTime GanttOptionWidget::proposedFrom() const
{
    if (m_dayTimes.isEmpty())
        return QTime(8, 0);
    const QTime finish = VLTaskInfo::secsToTime(m_dayTimes.last()->finishSecs);
    return finish.hour() == 23 ? QTime(23, qMin(59, finish.minute() + 1)) : QTime(finish.hour() + 1, 0);
}

QTime GanttOptionWidget::proposedTo() const
{
    if (m_dayTimes.isEmpty())
        return QTime(12, 0);
    const QTime finish = VLTaskInfo::secsToTime(m_dayTimes.last()->finishSecs);
    return finish.hour() == 23 ? QTime(0, 0) : QTime(finish.hour() + 1, 0);
}

// Both ends are checked before storePeriod() runs, so a refused time leaves the list as it was.
// With an empty To, a typed 8:45 becomes 8:00 to 9:00, and 23:00 runs to 00:00, the end of the
// day.
bool GanttOptionWidget::setPeriodFrom(int row, const QTime &typed, const QTime &cellTo)
{
    if (row < 0 || !typed.isValid())
        return false;
    const QTime from = fullHour(typed);
    if (isDayTimeOverlap(fromSecs(from), row, true)) {
        warn(timeOverlapText());
        return false;
    }
    QTime to;
    if (!cellTo.isValid())
        to = from.hour() == 23 ? QTime(0, 0) : QTime(from.hour() + 1, 0);
    else if (cellTo <= from && cellTo.hour() != 0)
        return false;
    else
        to = fullHour(cellTo);
    if (isDayTimeOverlap(toSecs(to), row, false)) {
        warn(timeOverlapText());
        return false;
    }
    storePeriod(row, fromSecs(from), toSecs(to));
    return true;
}

bool GanttOptionWidget::setPeriodTo(int row, const QTime &typed, const QTime &cellFrom)
{
    if (row < 0 || !typed.isValid())
        return false;
    const QTime to = fullHour(typed);
    if (isDayTimeOverlap(toSecs(to), row, false)) {
        warn(timeOverlapText());
        return false;
    }
    QTime from;
    if (!cellFrom.isValid()) {
        // Midnight is handled apart because hour 0 minus 1 would make an invalid QTime.
        if (to.hour() == 0) {
            // 23:00 is taken when the last period already ends in that hour.
            if (!m_dayTimes.isEmpty() && m_dayTimes.last()->finishSecs / 3600 == 23) {
                warn(timeOverlapText());
                return false;
            }
            from = QTime(23, 0);
        } else {
            from = QTime(to.hour() - 1, 0);
        }
    } else if (to <= cellFrom && to != QTime(0, 0)) {
        warn(timeOverlapText());
        return false;
    } else {
        from = cellFrom;
    }
    if (isDayTimeOverlap(fromSecs(from), row, true)) {
        warn(timeOverlapText());
        return false;
    }
    storePeriod(row, fromSecs(from), toSecs(to));
    return true;
}

// A row past the end of the list appends, so a period typed into row 4 when there are two becomes
// entry 2, and the refresh shows it in row 2. Both tables are redrawn because they share
// m_dayTimes.
void GanttOptionWidget::storePeriod(int row, unsigned int from, unsigned int to)
{
    if (row < m_dayTimes.size()) {
        m_dayTimes[row]->startSecs = from;
        m_dayTimes[row]->finishSecs = to;
    } else {
        m_dayTimes.append(new VLDayTime(from, to));
    }
    updateDayTimeTable(false);
    updateCdrDayTimeTable(false);
}
