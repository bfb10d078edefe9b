// The working week, the month calendar and the exception-day table of the options dialog.
#include "ganttoptionwidget.h"

#include "calendarwidget.h"
#include "dataformat.h"
#include "daytimedelegate.h"
#include "exceptiondelegate.h"
#include "stylebutton.h"
#include "timetable.h"
#include "unitutil.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {
// Scales a size given for a 96 dpi screen to the current one. The cast drops the fraction, so 6 at
// a scale of 1.25 gives 7, not 8.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// Goes through a QDateTime at the start of the day because a format with time fields would not be
// filled in from a bare QDate. An invalid date gives an empty text, which is how an empty cell
// looks.
QString dateText(const QDate &date)
{
    return date.isValid() ? date.startOfDay().toString(DataFormat::currentDateFormat()) : QString();
}

// A date cell shows the date in the default format and keeps the date itself, so that formats
// with two-digit years or without a year read back the date they show.
QTableWidgetItem *dateItem(const QDate &date)
{
    auto *item = new QTableWidgetItem(dateText(date));
    item->setData(Qt::UserRole, date);
    return item;
}

// Compares by position, so the same periods in another order count as different.
bool samePeriods(const QList<VLDayTime *> &a, const QList<VLDayTime *> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const VLDayTime *x = a.at(i);
        const VLDayTime *y = b.at(i);
        if (!x || !y) {
            // Two nulls at the same place match and the loop goes on; a null against a period is a
            // difference.
            if (x != y)
                return false;
        } else if (x->startSecs != y->startSecs || x->finishSecs != y->finishSecs) {
            return false;
        }
    }
    return true;
}

// Compares the fields first and walks the period lists only when those agree. Null equals only
// null.
bool sameException(const VLCalendar *a, const VLCalendar *b)
{
    if (!a || !b)
        return a == b;
    return a->startDate == b->startDate && a->finishDate == b->finishDate && a->exceptionName == b->exceptionName
        && a->isException == b->isException && a->isWork == b->isWork && samePeriods(a->dayTimeList, b->dayTimeList);
}
} // namespace

QWidget *GanttOptionWidget::createCalendarTab()
{
    auto *page = new QWidget;
    // The month calendar has to exist before the exception table, whose delegate is handed the
    // pointer further down.
    m_calendar = new CalendarWidget;
    m_calendar->setFixedSize(px(230), px(200));

    auto *periods = new QVBoxLayout;
    periods->setSpacing(px(6));
    periods->addWidget(new QLabel(tr("Day working time table:")));
    m_cdrTimeTable = createDayTimeTable(true);
    periods->addWidget(m_cdrTimeTable);
    auto *periodButtons = new QHBoxLayout;
    periodButtons->setSpacing(0);
    periodButtons->addStretch();
    StyleButton *addPeriod = textButton(tr("Add"));
    StyleButton *deletePeriod = textButton(tr("Delete"));
    connect(addPeriod, &QToolButton::clicked, this, &GanttOptionWidget::cdrAddTimeRow);
    connect(deletePeriod, &QToolButton::clicked, this, &GanttOptionWidget::cdrDeleteTimeRow);
    periodButtons->addWidget(addPeriod);
    periodButtons->addSpacing(px(6));
    periodButtons->addWidget(deletePeriod);
    periods->addLayout(periodButtons);
    periods->addStretch();

    auto *top = new QHBoxLayout;
    top->setSpacing(px(6));
    top->addWidget(m_calendar, 0, Qt::AlignTop);
    top->addLayout(periods);

    m_nonWorkBox = new QCheckBox(tr("Nonworking"));
    m_nonWorkBox->setCheckable(true);
    m_nonWorkBox->setChecked(false);
    m_nonWorkBox->setEnabled(false);
    m_nonWorkBox->setToolTip(tr("Please select an exception day you have set from the following list first."));
    // clicked, unlike toggled, comes from the user's action and not from setChecked(), so showing
    // another row's state does not rewrite that exception in nonWorkChecked().
    connect(m_nonWorkBox, &QCheckBox::clicked, this, &GanttOptionWidget::nonWorkChecked);

    m_exceptTable = new TimeTable;
    m_exceptTable->setFixedHeight(px(140));
    m_exceptTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_exceptTable->setColumnCount(3);
    m_exceptTable->setHorizontalHeaderLabels({tr("Describe"), tr("Start"), tr("Finish")});
    m_exceptTable->setColumnWidth(0, px(260));
    m_exceptTable->setColumnWidth(1, px(93));
    m_exceptTable->setColumnWidth(2, px(93));
    m_exceptTable->setRowCount(1);
    m_exceptTable->setItemDelegate(new ExceptionDelegate(this, m_calendar));
    // A click on the cell that is already current does not change the current item, so the click
    // has its own connection besides currentItemChanged.
    connect(m_exceptTable, &QTableWidget::cellClicked, this, &GanttOptionWidget::cellExceptClicked);
    connect(m_exceptTable, &QTableWidget::currentItemChanged, this, &GanttOptionWidget::itemExceptChanged);
    connect(m_exceptTable, &TimeTable::addRow, this, &GanttOptionWidget::addExceptRow);
    connect(m_exceptTable, &TimeTable::deleteRow, this, &GanttOptionWidget::deleteExceptRow);
    // The period tables' delegates were made before the exception table they check for.
    for (TimeTable *table : {m_timeTable, m_cdrTimeTable}) {
        // The General tab's table may not have been created yet, hence the null test.
        if (table)
            table->setItemDelegate(new DayTimeDelegate(this, m_exceptTable));
    }

    auto *exceptButtons = new QHBoxLayout;
    exceptButtons->setSpacing(px(6));
    exceptButtons->addStretch();
    StyleButton *addException = textButton(tr("Add"));
    StyleButton *deleteException = textButton(tr("Delete"));
    connect(addException, &QToolButton::clicked, this, &GanttOptionWidget::addExceptRow);
    connect(deleteException, &QToolButton::clicked, this, &GanttOptionWidget::deleteExceptRow);
    exceptButtons->addWidget(addException);
    exceptButtons->addWidget(deleteException);

    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(px(6));
    layout->addLayout(top);
    layout->addWidget(m_nonWorkBox);
    layout->addWidget(new QLabel(tr("Exception day table:")));
    layout->addSpacing(px(2));
    layout->addWidget(m_exceptTable);
    layout->addLayout(exceptButtons);
    layout->addStretch();
    return page;
}

// Appends the boxes to m_weekDays Monday first. updateWeekOffText() relies on index + 1 being the
// Qt::DayOfWeek value, and accepted() passes the checks on in this same order.
QBoxLayout *GanttOptionWidget::createWeekDays()
{
    const QString names[] = {tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"), tr("Friday"),
                             tr("Saturday"), tr("Sunday")};
    auto *first = new QVBoxLayout;
    first->setSpacing(px(6));
    first->setContentsMargins(px(6), px(2), 0, 0);
    auto *second = new QVBoxLayout;
    second->setSpacing(px(6));
    second->setContentsMargins(0, px(2), 0, 0);
    for (int day = 0; day < 7; ++day) {
        auto *box = new QCheckBox(names[day]);
        connect(box, &QCheckBox::clicked, this, &GanttOptionWidget::workCheckBox);
        m_weekDays.append(box);
        // Monday to Friday fill the first column, with extra space between the boxes but none
        // after Friday; the weekend goes into the second.
        if (day < 5) {
            first->addWidget(box);
            if (day < 4)
                first->addSpacing(px(2));
        } else {
            second->addWidget(box);
        }
    }
    second->addStretch();
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(px(6), px(6), px(6), px(6));
    layout->setSpacing(px(6));
    layout->addLayout(first);
    layout->addLayout(second);
    return layout;
}

void GanttOptionWidget::workCheckBox()
{
    updateWeekOffText();
}

// Colours the weekday names of the month calendar from the check boxes: red for a day off, dark
// grey for a working day. It changes only the display; the boxes themselves hold the choice until
// OK.
void GanttOptionWidget::updateWeekOffText()
{
    if (!m_calendar)
        return;
    for (int day = 0; day < 7; ++day) {
        // Starts from the day's present format so that only the text colour changes.
        QTextCharFormat format = m_calendar->weekdayTextFormat(Qt::DayOfWeek(day + 1));
        // A day that has no box yet counts as working. Index 5 is the Saturday box and is written
        // to Qt::Saturday, which is 6.
        const bool off = day < m_weekDays.size() && !m_weekDays.at(day)->isChecked();
        format.setForeground(off ? QColor(255, 0, 0) : QColor(60, 60, 60));
        m_calendar->setWeekdayTextFormat(Qt::DayOfWeek(day + 1), format);
    }
}

// Fills one row from an exception, which must not be null. setItem() deletes the item it replaces,
// so item pointers taken from this row earlier are no longer valid afterwards.
void GanttOptionWidget::setExceptionCells(int row, const VLCalendar *calendar)
{
    m_exceptTable->setItem(row, 0, new QTableWidgetItem(calendar->exceptionName));
    m_exceptTable->setItem(row, 1, dateItem(calendar->startDate));
    m_exceptTable->setItem(row, 2, dateItem(calendar->finishDate));
}

// Shows an exception's state in the Nonworking box. Null, meaning a row without an exception,
// unchecks and disables it. Signals are blocked so that loading a state is not taken for an edit.
void GanttOptionWidget::setNonWorkFrom(const VLCalendar *calendar)
{
    const QSignalBlocker blocker(m_nonWorkBox);
    m_nonWorkBox->setEnabled(calendar != nullptr);
    m_nonWorkBox->setChecked(calendar && !calendar->isWork);
}

// Rewrites the table from m_calendars: row i shows exception i, and the rows after the list are
// blank. With grow each exception inserts a row, which suits the first filling of the one-row
// table; without it rows are added only when the list is longer than the table.
void GanttOptionWidget::updateExceptionTable(bool grow)
{
    if (!m_exceptTable || !m_nonWorkBox)
        return;
    // setCurrentCell() below can scroll the table, so the position is kept here and put back at
    // the end.
    const int scroll = m_exceptTable->verticalScrollBar()->value();
    const QDate today = m_document ? QDateTime::fromSecsSinceEpoch(qint64(m_document->currentSecs())).date()
                                   : QDate::currentDate();
    for (int i = 0; i < m_calendars.size(); ++i) {
        if (grow || i >= m_exceptTable->rowCount())
            m_exceptTable->insertRow(m_exceptTable->rowCount());
        const VLCalendar *calendar = m_calendars.at(i);
        setExceptionCells(i, calendar);
        m_calendar->updateDateBack(calendar->startDate, calendar->finishDate, CalendarWidget::exceptionColor());
        // The exception that covers today becomes the current row and sets the Nonworking box.
        // This happens on each refresh, so the current row can move after an edit elsewhere in the
        // table.
        if (calendar->startDate <= today && today <= calendar->finishDate) {
            m_exceptTable->setCurrentCell(i, 1);
            setNonWorkFrom(calendar);
        }
    }
    // Leaves blank rows for new entries. Two exceptions make the initial one row three, which is
    // below 4 and becomes 5; six exceptions make it seven, which becomes 8.
    if (grow)
        m_exceptTable->setRowCount(m_exceptTable->rowCount() < 4 ? 5 : m_exceptTable->rowCount() + 1);
    // Overwrites what deleted or moved exceptions left behind. These items carry no date in
    // Qt::UserRole, so exceptionCellDate() reads them as empty.
    for (int i = m_calendars.size(); i < m_exceptTable->rowCount(); ++i) {
        for (int column = 0; column < 3; ++column)
            m_exceptTable->setItem(i, column, new QTableWidgetItem(QString()));
    }
    updateTableWidth(m_exceptTable, ExceptionDays);
    m_exceptTable->verticalScrollBar()->setValue(scroll);
}

void GanttOptionWidget::updateTableWidth(TimeTable *table, TableType type)
{
    if (!table)
        return;
    // From six rows on the columns give up 15 to 18 units in total, about what a vertical scroll
    // bar takes: 2 x 8, 2 x 9 or 15 depending on the table.
    const bool many = table->rowCount() >= 6;
    switch (type) {
    case GeneralDayTime:
        table->setColumnWidth(0, px(many ? 87 : 95));
        table->setColumnWidth(1, px(many ? 87 : 95));
        break;
    case CalendarDayTime:
        table->setColumnWidth(0, px(many ? 97 : 106));
        table->setColumnWidth(1, px(many ? 97 : 106));
        break;
    case ExceptionDays:
        table->setColumnWidth(0, px(many ? 245 : 260));
        table->setColumnWidth(1, px(93));
        table->setColumnWidth(2, px(93));
        break;
    }
}

void GanttOptionWidget::cellExceptClicked(int row, int)
{
    if (!m_exceptTable || row < 0)
        return;
    // A row past the end of the list yields null, which disables the box.
    setNonWorkFrom(m_calendars.value(row, nullptr));
}

// Adds a blank table row only. The exception itself is created once a name or a date is entered,
// in setExceptionName() or setExceptionDate().
void GanttOptionWidget::addExceptRow()
{
    if (!m_document || !m_exceptTable)
        return;
    m_exceptTable->insertRow(m_exceptTable->rowCount());
    updateTableWidth(m_exceptTable, ExceptionDays);
}

void GanttOptionWidget::deleteExceptRow()
{
    if (!m_document || !m_exceptTable)
        return;
    const int row = m_exceptTable->currentRow();
    VLCalendar *calendar = m_calendars.value(row, nullptr);
    // On a blank row, or with no current row, there is no exception to delete; instead the last
    // table row goes, as long as five remain.
    if (!calendar) {
        if (m_exceptTable->rowCount() > 5)
            m_exceptTable->removeRow(m_exceptTable->rowCount() - 1);
    } else {
        // The days must be uncoloured first, because removeCalendarAt() deletes the object that
        // holds the range.
        m_calendar->updateDateBack(calendar->startDate, calendar->finishDate, CalendarWidget::clearedColor());
        removeCalendarAt(row);
        const int current = m_exceptTable->currentRow();
        if (current < 0) {
            setNonWorkFrom(nullptr);
        } else {
            // The rows below move up on the refresh: the current row shows the next exception.
            setNonWorkFrom(m_calendars.value(current, nullptr));
            // Keeps the table at five rows or more: six shrink to five, while at five the row
            // stays and the refresh below blanks the one left over at the end.
            if (m_exceptTable->rowCount() >= 6)
                m_exceptTable->removeRow(current);
        }
    }
    updateExceptionTable(false);
    updateTableWidth(m_exceptTable, ExceptionDays);
}

// Applies the Nonworking box to the current row's exception. Checked leaves it without periods;
// unchecked gives it fresh copies of the dialog's working periods, replacing any it had of its
// own.
void GanttOptionWidget::nonWorkChecked(bool isChecked)
{
    if (!m_document || !m_exceptTable)
        return;
    VLCalendar *calendar = m_calendars.value(m_exceptTable->currentRow(), nullptr);
    if (!calendar)
        return;
    calendar->clear();
    calendar->isWork = !isChecked;
    if (!isChecked) {
        for (const VLDayTime *period : qAsConst(m_dayTimes))
            calendar->dayTimeList.append(new VLDayTime(*period));
    }
}

// Takes the pointer out of the list before deleting it, so the list never holds a dangling one.
// Later exceptions move down one index while the table stays as it was, so the caller has to
// refresh it.
void GanttOptionWidget::removeCalendarAt(int index)
{
    if (index < 0 || index >= m_calendars.size())
        return;
    VLCalendar *calendar = m_calendars.takeAt(index);
    if (calendar)
        calendar->clear();
    delete calendar;
}

// Tells whether giving this row the date as its start or finish would collide with another
// exception. The row itself is skipped. A row without an exception yet gets only the test of the
// single day.
bool GanttOptionWidget::isCalendarDateOverlap(const QDate &date, int row, bool isStart) const
{
    // An invalid date counts as a collision, so setExceptionDate() refuses it.
    if (!date.isValid())
        return true;
    const VLCalendar *edited = m_calendars.value(row, nullptr);
    for (int i = 0; i < m_calendars.size(); ++i) {
        const VLCalendar *other = m_calendars.at(i);
        if (i == row || !other)
            continue;
        if (other->startDate <= date && date <= other->finishDate)
            return true;
        // With another exception on 10 to 12 June, a range of 5 to 6 June whose finish moves to 15
        // June has neither end inside the other, yet would swallow it. The two tests below catch
        // this, one for each end.
        if (!edited)
            continue;
        // The new range would enclose the other one.
        if (isStart && date < other->startDate && edited->finishDate > other->finishDate)
            return true;
        if (!isStart && edited->startDate < other->startDate && date > other->finishDate)
            return true;
    }
    return false;
}

// Decides whether OK replaces the document's exceptions. accepted() sorts m_calendars before this
// is called; in entry order, equal lists could look different. An exception added and deleted
// again leaves no difference.
bool GanttOptionWidget::isChangeExceptionTableData() const
{
    if (!m_document)
        return false;
    const QList<VLCalendar *> &stored = m_document->calendarList;
    if (stored.size() != m_calendars.size())
        return true;
    // Both lists are in date order here: compare place by place, the periods too.
    for (int i = 0; i < m_calendars.size(); ++i) {
        if (!sameException(m_calendars.at(i), stored.at(i)))
            return true;
    }
    return false;
}

// Makes a deep copy: the target gets its own period objects, so either side can be deleted alone.
// Null periods are left out, and a null source or target makes the call do nothing.
void GanttOptionWidget::oldToNewCalear(const VLCalendar *from, VLCalendar *to)
{
    if (!from || !to)
        return;
    to->exceptionName = from->exceptionName;
    to->isException = from->isException;
    to->isWork = from->isWork;
    to->startDate = from->startDate;
    to->finishDate = from->finishDate;
    // Has to come before the loop, which appends to the period list.
    to->clear();
    for (const VLDayTime *period : from->dayTimeList) {
        if (period)
            to->dayTimeList.append(new VLDayTime(*period));
    }
}

// Builds a working exception of one day with its own copies of the current working periods. The
// caller owns the result until it is appended to m_calendars.
VLCalendar *GanttOptionWidget::newException(const QString &name, const QDate &date) const
{
    auto *calendar = new VLCalendar;
    calendar->exceptionName = name;
    calendar->isException = true;
    calendar->isWork = true;
    calendar->startDate = date;
    calendar->finishDate = date;
    for (const VLDayTime *period : qAsConst(m_dayTimes))
        calendar->dayTimeList.append(new VLDayTime(*period));
    return calendar;
}

// Reads the stored date, not the displayed text. A row just added has no items at all, and that
// too gives an invalid date.
QDate GanttOptionWidget::exceptionCellDate(int row, bool isStart) const
{
    const QTableWidgetItem *item = m_exceptTable ? m_exceptTable->item(row, isStart ? 1 : 2) : nullptr;
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

bool GanttOptionWidget::setExceptionName(int row, const QString &text)
{
    if (!m_exceptTable || row < 0)
        return false;
    const QTableWidgetItem *cell = m_exceptTable->item(row, 0);
    // Spaces at the ends do not count as a change, and a missing cell compares as empty, so
    // confirming an empty editor on a blank row creates nothing. The text is stored untrimmed.
    if (text.trimmed() == (cell ? cell->text().trimmed() : QString()))
        return false;
    m_exceptTable->setItem(row, 0, new QTableWidgetItem(text));
    if (VLCalendar *calendar = m_calendars.value(row, nullptr))
        calendar->exceptionName = text;
    // Naming a row that has no start date also creates its exception, for the day selected in the
    // month calendar or the next free one found below.
    if (!text.isEmpty() && !exceptionCellDate(row, true).isValid()) {
        QDate date = m_calendar->selectedDate();
        // If the selected day is taken, the search starts after the last list entry. That entry
        // need not be the latest in time, so later days are tested too: if it ends on 12 June and
        // 13 June is taken, the result is 14 June.
        if (isCalendarDateOverlap(date, row, true) && !m_calendars.isEmpty() && m_calendars.last()) {
            date = m_calendars.last()->finishDate.addDays(1);
            // The validity test is what ends the loop past the last possible date, since an
            // invalid date always counts as an overlap.
            while (date.isValid() && isCalendarDateOverlap(date, row, true))
                date = date.addDays(1);
        }
        if (date.isValid()) {
            m_exceptTable->setItem(row, 1, dateItem(date));
            m_exceptTable->setItem(row, 2, dateItem(date));
            // The new exception goes to the end of the list, whatever row was edited. With two
            // exceptions, a name typed in row 4 appears in row 2 after the refresh.
            m_calendars.append(newException(text, date));
        }
    }
    updateExceptionTable(false);
    return true;
}

// Checks first, then changes the cells, then the exception and the coloured days, so a refused
// date leaves everything as it was. An unchanged date returns false without a message; an overlap
// shows one.
bool GanttOptionWidget::setExceptionDate(int row, const QDate &date, bool isStart)
{
    if (!m_exceptTable || row < 0 || date == exceptionCellDate(row, isStart))
        return false;
    if (isCalendarDateOverlap(date, row, isStart)) {
        warn(dateOverlapText());
        return false;
    }
    const QDate other = exceptionCellDate(row, !isStart);
    m_exceptTable->setItem(row, isStart ? 1 : 2, dateItem(date));
    // Keeps start from passing finish. In a range of 10 to 12 June, a start of 15 June moves the
    // finish to 15 June as well. An empty other cell takes the same date, giving a single day.
    if (!other.isValid() || (isStart ? other < date : other > date))
        m_exceptTable->setItem(row, isStart ? 2 : 1, dateItem(date));
    const QDate start = exceptionCellDate(row, true);
    const QDate finish = exceptionCellDate(row, false);
    VLCalendar *calendar = m_calendars.value(row, nullptr);
    if (calendar) {
        // Uncolours the old range while the exception still holds it; otherwise days dropped by a
        // shorter range would stay marked.
        m_calendar->updateDateBack(calendar->startDate, calendar->finishDate, CalendarWidget::clearedColor());
        calendar->startDate = start;
        calendar->finishDate = finish;
        calendar->isException = true;
    } else {
        // A date entered on a blank row creates an exception with an empty name, which can be
        // filled in later through setExceptionName().
        calendar = newException(QString(), start);
        calendar->finishDate = finish;
        m_calendars.append(calendar);
    }
    m_calendar->updateDateBack(start, finish, CalendarWidget::exceptionColor());
    updateExceptionTable(false);
    return true;
}
