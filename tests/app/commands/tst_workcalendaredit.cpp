/*
 * Checks how the options dialog edits working periods and calendar exceptions. Options builds a
 * document, a chart and the dialog on top of them; editCell then changes a cell through the
 * table's delegate, which sets off the dialog's own checks and refresh. The outcome is read back
 * as short text from periodsText and rangesText, and Boxes collects the warnings raised meanwhile.
 * Periods are seconds since midnight, so 28800-43200 is 08:00 to 12:00 and 86400 is the end of the
 * day. Most tests look at the dialog's lists; the document's own list is compared after
 * accepted().
 */
#include "ganttoptionwidget.h"

#include "calendarwidget.h"
#include "commandmessage.h"
#include "dataformat.h"
#include "ganttgraphicsview.h"
#include "testsupport.h"
#include "timetable.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QtTest>

using namespace TestSupport;

namespace {
using Periods = QList<QPair<unsigned, unsigned>>;

// Answers every box with Ok and keeps its text; every box here is a warning of the dialog.
struct Boxes
{
    QStringList texts;
    // The hook is global and captures this object, so only one Boxes can listen at a time and it
    // must outlive the edits it watches. Messages of another kind or title are answered as well,
    // but not recorded.
    Boxes()
    {
        CommandMessage::setHook([this](CommandMessage::Kind kind, const QString &title, const QString &text) {
            if (kind == CommandMessage::Warning && title == GanttOptionWidget::messageTitle())
                texts << text;
            return true;
        });
    }
    // Without this the hook would keep pointing at a destroyed object.
    ~Boxes() { CommandMessage::setHook(nullptr); }
};

// Both dates belong to the exception, so a single day has the same date twice. By default it is
// nonworking, and it gets no periods of its own here.
VLCalendar *exception(const QString &name, const QDate &from, const QDate &to, bool working = false)
{
    auto *c = new VLCalendar;
    c->exceptionName = name;
    c->isException = true;
    c->isWork = working;
    c->startDate = from;
    c->finishDate = to;
    return c;
}

// A document with the given periods (seconds pairs) and exceptions, and its options dialog.
struct Options
{
    VLDocument doc;
    GanttGraphicsView chart;
    GanttOptionWidget *dialog = nullptr;

    explicit Options(const Periods &periods = {{28800, 43200}, {46800, 61200}},
                     const QList<VLCalendar *> &exceptions = {})
    {
        // Fixes the document's current time at the start of 3 June 2024, so that tests which
        // depend on today give the same result on any day.
        doc.fixedNowSecs = unsigned(QDate(2024, 6, 3).startOfDay().toSecsSinceEpoch());
        // The document's existing periods are replaced by the given ones. qDeleteAll frees the
        // objects but leaves their pointers in the list, so the list has to be cleared before it
        // is filled.
        qDeleteAll(doc.dayTimeList);
        doc.dayTimeList.clear();
        for (const auto &p : periods)
            doc.dayTimeList.append(new VLDayTime(p.first, p.second));
        doc.calendarList = exceptions;
        chart.setDocument(&doc);
        // Created last, when the document and the chart already hold the data it is to show.
        dialog = new GanttOptionWidget(&doc, &chart);
    }
    // The destructor body runs before the members are destroyed, so the dialog goes while its
    // document and chart still exist.
    ~Options() { delete dialog; }
    TimeTable *periods() const { return dialog->dayTimeTable(); }
    TimeTable *exceptions() const { return dialog->exceptionTable(); }
};

// Asks the delegate for an editor directly, without mouse or focus, and loads the cell's value
// into it. The index comes from the model, so this also works for rows without an entry. The
// caller has to delete the editor.
QWidget *openEditor(TimeTable *table, int row, int column)
{
    const QModelIndex index = table->model()->index(row, column);
    QStyleOptionViewItem option;
    QWidget *editor = table->itemDelegate()->createEditor(table->viewport(), option, index);
    table->itemDelegate()->setEditorData(editor, index);
    return editor;
}

// Edits one cell through its delegate, as a double click and Return do.
void editCell(TimeTable *table, int row, int column, const QVariant &value)
{
    QWidget *editor = openEditor(table, row, column);
    QVERIFY(editor);
    // QTimeEdit derives from QDateTimeEdit, so it has to be tried first; otherwise a time cell
    // would be treated as a date and its time would never be set.
    if (auto *time = qobject_cast<QTimeEdit *>(editor))
        time->setTime(value.toTime());
    else if (auto *date = qobject_cast<QDateTimeEdit *>(editor))
        date->setDate(value.toDate());
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(value.toString());
    // Writing to the model is the actual edit: the dialog reacts to it here, and its lists can be
    // compared as soon as editCell returns.
    table->itemDelegate()->setModelData(editor, table->model(), table->model()->index(row, column));
    delete editor;
}

// Gives text such as "28800-43200,46800-61200" in list order, and an empty string for an empty
// list.
QString periodsText(const QList<VLDayTime *> &list)
{
    QStringList parts;
    for (const VLDayTime *p : list)
        parts << QStringLiteral("%1-%2").arg(p->startSecs).arg(p->finishSecs);
    return parts.join(QLatin1Char(','));
}

// Gives text such as "A 06-10..06-12|B 06-20..06-21" in list order. The year is left out, and an
// exception without a name starts with a space.
QString rangesText(const QList<VLCalendar *> &list)
{
    QStringList parts;
    for (const VLCalendar *c : list)
        parts << QStringLiteral("%1 %2..%3").arg(c->exceptionName, c->startDate.toString("MM-dd"),
                                                 c->finishDate.toString("MM-dd"));
    return parts.join(QLatin1Char('|'));
}

// The cells hold raw values, so the text a user sees comes from the delegate. This passes the
// stored value through displayText() to get it.
QString cellText(TimeTable *table, int row, int column)
{
    const QModelIndex index = table->model()->index(row, column);
    auto *delegate = qobject_cast<QStyledItemDelegate *>(table->itemDelegate());
    return delegate->displayText(index.data(), QLocale::c());
}
} // namespace

// The Calendar tab's exceptions and the two period tables of the options dialog: their edits,
// overlap refusals, deletions and the table widget's keys.
class tst_WorkCalendarEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exceptionDateOverlap_data();
    void exceptionDateOverlap();
    void startAfterFinishMovesFinish();
    void nameOnEmptyRowCreatesException_data();
    void nameOnEmptyRowCreatesException();
    void exceptionContainingTodayIsCurrent();
    void nonworkingSwitchesPeriods();
    void deleteException();
    void deleteWithoutCurrentRowKeepsFiveRows();
    void dayOffTurnsRedInCalendarHeader();
    void fromEdit_data();
    void fromEdit();
    void toEdit_data();
    void toEdit();
    void editorProposesHourAfterLastFinish_data();
    void editorProposesHourAfterLastFinish();
    void periodFromCalendarTabShowsOnGeneral();
    void lastPeriodCannotBeDeleted();
    void deletePeriodAlsoFromCurrentException();
    void periodTablesGrowFromFive_data();
    void periodTablesGrowFromFive();
    void twoDigitYearKeepsCentury();
    void doubleClickEditsPeriod();
    void tableKeys();
    void tableToolTipShowsTime();
};

void tst_WorkCalendarEdit::initTestCase()
{
    initLibrary();
    DataFormat::loadBuiltinDefaults();
    // Index 0 is the format behind the expected texts such as "06/07/2024". It is a static
    // setting, so a test that changes it has to set it back.
    DataFormat::s_deftDateFmt = 0;
}

void tst_WorkCalendarEdit::exceptionDateOverlap_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<QString>("ranges");
    // Row 0 is "A" on 10 to 12 June, row 1 "B" on 20 to 21 June.
    const QString unchanged = "A 06-10..06-12|B 06-20..06-21";
    // Finish dates are inclusive. Starting B on 12 June would share that day with A and is
    // refused, while 13 June is free. A range that would enclose the other one is refused too,
    // though neither of its ends lies inside it.
    QTest::newRow("start on another's finish") << 1 << QDate(2024, 6, 12) << true << unchanged;
    QTest::newRow("start the day after") << 1 << QDate(2024, 6, 13) << true << "A 06-10..06-12|B 06-13..06-21";
    QTest::newRow("start enclosing another") << 1 << QDate(2024, 6, 9) << true << unchanged;
    QTest::newRow("finish enclosing another") << 0 << QDate(2024, 6, 22) << false << unchanged;
    QTest::newRow("finish before the next") << 0 << QDate(2024, 6, 19) << false << "A 06-10..06-19|B 06-20..06-21";
    QTest::newRow("new row inside a range") << 2 << QDate(2024, 6, 11) << true << unchanged;
}

void tst_WorkCalendarEdit::exceptionDateOverlap()
{
    QFETCH(int, row);
    QFETCH(QDate, date);
    QFETCH(bool, isStart);
    QFETCH(QString, ranges);
    Options o({{28800, 61200}}, {exception("A", QDate(2024, 6, 10), QDate(2024, 6, 12)),
                                 exception("B", QDate(2024, 6, 20), QDate(2024, 6, 21))});
    Boxes boxes;
    const QString before = rangesText(o.dialog->calendars());
    // Column 1 holds the start and column 2 the finish.
    editCell(o.exceptions(), row, isStart ? 1 : 2, date);
    QCOMPARE(rangesText(o.dialog->calendars()), ranges);
    // A refusal is recognised from the expected text: if it equals the ranges before the edit,
    // exactly one warning must appear, otherwise none.
    const bool refused = ranges == before;
    QCOMPARE(boxes.texts, refused ? QStringList({"Date intervals overlap, please change the range."}) : QStringList());
    if (!refused)
        QCOMPARE(o.exceptions()->item(row, isStart ? 1 : 2)->text(), date.toString("MM/dd/yyyy"));
}

// An edit that would put the start after the finish moves the other date along. Starting on 15
// June pulls the finish from the 12th to the 15th, and finishing on 1 June then pulls the start
// back to the 1st.
void tst_WorkCalendarEdit::startAfterFinishMovesFinish()
{
    Options o({{28800, 61200}}, {exception("A", QDate(2024, 6, 10), QDate(2024, 6, 12))});
    editCell(o.exceptions(), 0, 1, QDate(2024, 6, 15));
    QCOMPARE(rangesText(o.dialog->calendars()), QStringLiteral("A 06-15..06-15"));
    editCell(o.exceptions(), 0, 2, QDate(2024, 6, 1));
    QCOMPARE(rangesText(o.dialog->calendars()), QStringLiteral("A 06-01..06-01"));
    // A date typed on an empty row makes a nameless exception of that day.
    editCell(o.exceptions(), 3, 2, QDate(2024, 7, 4));
    // The edit was made on row 3, but the new exception simply follows "A" in the list. The space
    // after the bar is its empty name.
    QCOMPARE(rangesText(o.dialog->calendars()), QStringLiteral("A 06-01..06-01| 07-04..07-04"));
    // The new exception takes over the general working periods.
    QCOMPARE(periodsText(o.dialog->calendars().at(1)->dayTimeList), QStringLiteral("28800-61200"));
}

void tst_WorkCalendarEdit::nameOnEmptyRowCreatesException_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("ranges");
    // A name alone gives no date, so the selected day of the month calendar is used. 5 June is
    // free; 11 June lies within A, and the day after A's finish, 13 June, is taken instead.
    QTest::newRow("free selected date") << QDate(2024, 6, 5) << "A 06-10..06-12|Trip 06-05..06-05";
    QTest::newRow("taken: first free day after the last") << QDate(2024, 6, 11) << "A 06-10..06-12|Trip 06-13..06-13";
}

void tst_WorkCalendarEdit::nameOnEmptyRowCreatesException()
{
    QFETCH(QDate, selected);
    QFETCH(QString, ranges);
    Options o({{28800, 43200}, {46800, 61200}}, {exception("A", QDate(2024, 6, 10), QDate(2024, 6, 12))});
    // Has to be selected before the name is entered, since the edit reads it to date the new
    // exception.
    o.dialog->calendarWidget()->setSelectedDate(selected);
    editCell(o.exceptions(), 2, 0, QStringLiteral("Trip"));
    QCOMPARE(rangesText(o.dialog->calendars()), ranges);
    const VLCalendar *trip = o.dialog->calendars().last();
    QVERIFY(trip->isException);
    // An exception made by typing a name is a working one, and so it gets the general periods.
    QVERIFY(trip->isWork);
    QCOMPARE(periodsText(trip->dayTimeList), QStringLiteral("28800-43200,46800-61200"));
    // The refresh shows it on the row after "A", shaded in the month calendar.
    QCOMPARE(o.exceptions()->item(1, 0)->text(), QStringLiteral("Trip"));
    QCOMPARE(o.exceptions()->item(2, 0)->text(), QString());
    QCOMPARE(o.dialog->calendarWidget()->dateTextFormat(trip->startDate).background().color(),
             CalendarWidget::exceptionColor());
}

void tst_WorkCalendarEdit::exceptionContainingTodayIsCurrent()
{
    // Today is 3 June in the fixture.
    Options o({{28800, 61200}}, {exception("Old", QDate(2024, 5, 1), QDate(2024, 5, 2), true),
                                 exception("Now", QDate(2024, 6, 1), QDate(2024, 6, 4))});
    // Of the two, only "Now" contains 3 June, since it runs from 1 to 4 June. Its row is made
    // current when the dialog opens.
    QCOMPARE(o.exceptions()->currentRow(), 1);
    QCOMPARE(o.exceptions()->currentColumn(), 1);
    QVERIFY(o.dialog->nonWorkBox()->isEnabled());
    QVERIFY(o.dialog->nonWorkBox()->isChecked());
    QCOMPARE(o.exceptions()->rowCount(), 5);
    // Clicking another row brings the box in line with it: "Old" is a working exception, so the
    // box is cleared. Row 3 has no exception, so the box is disabled.
    o.dialog->cellExceptClicked(0, 0);
    QVERIFY(!o.dialog->nonWorkBox()->isChecked());
    o.dialog->cellExceptClicked(3, 0);
    QVERIFY(!o.dialog->nonWorkBox()->isEnabled());
}

void tst_WorkCalendarEdit::nonworkingSwitchesPeriods()
{
    Options o({{28800, 43200}, {46800, 61200}}, {exception("A", QDate(2024, 6, 10), QDate(2024, 6, 12), true)});
    VLCalendar *a = o.dialog->calendars().first();
    // A period of 01:00 to 02:00 that differs from the general ones, so that it can be told which
    // periods come back later.
    a->dayTimeList.append(new VLDayTime(3600, 7200));
    o.exceptions()->setCurrentCell(0, 0);
    // Making the exception nonworking empties its periods. Making it working again fills them from
    // the general list, so the earlier 3600-7200 is not restored.
    o.dialog->nonWorkChecked(true);
    QVERIFY(!a->isWork);
    QVERIFY(a->dayTimeList.isEmpty());
    o.dialog->nonWorkChecked(false);
    QVERIFY(a->isWork);
    QCOMPARE(periodsText(a->dayTimeList), QStringLiteral("28800-43200,46800-61200"));
    // On a row without exception the switch changes nothing.
    o.exceptions()->setCurrentCell(3, 0);
    o.dialog->nonWorkChecked(true);
    QVERIFY(a->isWork);
}

void tst_WorkCalendarEdit::deleteException()
{
    Options o({{28800, 61200}}, {exception("A", QDate(2024, 6, 10), QDate(2024, 6, 12)),
                                 exception("B", QDate(2024, 6, 20), QDate(2024, 6, 21), true)});
    o.exceptions()->setCurrentCell(0, 0);
    // Sent as a key press to the table, so the way from the key to the dialog's deletion is
    // covered as well.
    QTest::keyClick(o.exceptions(), Qt::Key_Delete);
    QCOMPARE(rangesText(o.dialog->calendars()), QStringLiteral("B 06-20..06-21"));
    // "B" moves up to row 0. The box now follows B, which is a working exception, so it is enabled
    // and unchecked.
    QCOMPARE(o.exceptions()->item(0, 0)->text(), QStringLiteral("B"));
    QVERIFY(o.dialog->nonWorkBox()->isEnabled());
    QVERIFY(!o.dialog->nonWorkBox()->isChecked());
    // 11 June lay within the deleted exception, so its shading has to be gone from the month
    // calendar.
    QCOMPARE(o.dialog->calendarWidget()->dateTextFormat(QDate(2024, 6, 11)).background().color(),
             CalendarWidget::clearedColor());
}

void tst_WorkCalendarEdit::deleteWithoutCurrentRowKeepsFiveRows()
{
    Options o;
    o.dialog->addExceptRow();
    o.dialog->addExceptRow();
    QCOMPARE(o.exceptions()->rowCount(), 7);
    // Leaves the table without a current row. Three deletions then take it from 7 rows to 6, to 5,
    // and no further.
    o.exceptions()->setCurrentCell(-1, -1);
    o.dialog->deleteExceptRow();
    o.dialog->deleteExceptRow();
    o.dialog->deleteExceptRow();
    QCOMPARE(o.exceptions()->rowCount(), 5);
}

void tst_WorkCalendarEdit::dayOffTurnsRedInCalendarHeader()
{
    Options o;
    CalendarWidget *calendar = o.dialog->calendarWidget();
    QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(calendar->weekdayTextFormat(Qt::Monday).foreground().color(), QColor(60, 60, 60));
    o.dialog->show();
    // The first box stands for Monday. The click lands near the left edge, where a check box has
    // its indicator, since the middle of a wide box may lie outside the area that responds.
    QTest::mouseClick(o.dialog->weekDayBoxes().at(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(calendar->weekdayTextFormat(Qt::Monday).foreground().color(), QColor(255, 0, 0));
}

void tst_WorkCalendarEdit::fromEdit_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QString>("periods");
    QTest::addColumn<bool>("warned");
    // The periods are 08:00 to 12:00 only.
    QTest::newRow("on the other's finish") << 1 << QTime(12, 0) << "28800-43200" << true;
    // A new period gets a length of one hour: 13:00 is 46800, and 46800 + 3600 = 50400. Starting
    // at 12:00 is refused because merely touching the finish at 43200 already counts as an
    // overlap.
    QTest::newRow("an hour later") << 1 << QTime(13, 0) << "28800-43200,46800-50400" << false;
    // Times go down to the full hour: 09:30 is 34200 and becomes 32400, which is 09:00.
    QTest::newRow("half hours are cut") << 0 << QTime(9, 30) << "32400-43200" << false;
    QTest::newRow("23:00 ends the day") << 1 << QTime(23, 0) << "28800-43200,82800-86400" << false;
    // 13:00 lies after the row's own finish at 12:00. The edit is dropped without a warning and
    // the period stays as it was.
    QTest::newRow("after its To: dropped") << 0 << QTime(13, 0) << "28800-43200" << false;
}

void tst_WorkCalendarEdit::fromEdit()
{
    QFETCH(int, row);
    QFETCH(QTime, from);
    QFETCH(QString, periods);
    QFETCH(bool, warned);
    Options o({{28800, 43200}});
    Boxes boxes;
    editCell(o.periods(), row, 0, from);
    QCOMPARE(periodsText(o.dialog->dayTimes()), periods);
    QCOMPARE(boxes.texts, warned ? QStringList({"Time intervals overlap, please change the range."}) : QStringList());
    // Both tables show the list.
    const int last = o.dialog->dayTimes().size() - 1;
    // A new period goes to the end of the list, and in the cases for row 0 the only period is also
    // the last, so this index is the edited row either way.
    QCOMPARE(cellText(o.periods(), last, 1),
             VLTaskInfo::secsToTime(o.dialog->dayTimes().at(last)->finishSecs).toString("hh:mm"));
    // The Calendar tab has its own table for the same periods, and it has to show the same start.
    QCOMPARE(o.dialog->cdrDayTimeTable()->item(last, 0)->data(Qt::DisplayRole),
             o.periods()->item(last, 0)->data(Qt::DisplayRole));
}

void tst_WorkCalendarEdit::toEdit_data()
{
    QTest::addColumn<Periods>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("periods");
    QTest::addColumn<bool>("warned");
    const Periods morning{{28800, 43200}};
    // 00:00 as a finish is stored as 86400 and not as 0, which would lie before every start.
    QTest::newRow("00:00 is the end of the day") << morning << 0 << QTime(0, 0) << "28800-86400" << false;
    // 15:00 is 54000, and the missing start is set one hour earlier: 54000 - 3600 = 50400, or
    // 14:00.
    QTest::newRow("empty From gets the hour before") << morning << 1 << QTime(15, 0) << "28800-43200,50400-54000"
                                                     << false;
    QTest::newRow("empty From before 00:00 is 23:00") << morning << 1 << QTime(0, 0) << "28800-43200,82800-86400"
                                                      << false;
    // Unlike a From after its To, which is dropped silently, a To before its From brings up the
    // overlap warning.
    QTest::newRow("not after its From") << morning << 0 << QTime(7, 0) << "28800-43200" << true;
    // Extending 08:00-10:00 to 16:00 would swallow the period from 13:00 to 15:00, so both stay as
    // they were.
    QTest::newRow("enclosing another") << Periods{{28800, 36000}, {46800, 54000}} << 0
                                       << QTime(16, 0) << "28800-36000,46800-54000" << true;
    // An empty row finishing at 00:00 would start at 23:00, but the last period runs until 23:30
    // (84600), so the new one is refused.
    QTest::newRow("23:00 taken by the last period")
        << Periods{{28800, 43200}, {72000, 84600}} << 2 << QTime(0, 0)
        << "28800-43200,72000-84600" << true;
}

void tst_WorkCalendarEdit::toEdit()
{
    QFETCH(Periods, start);
    QFETCH(int, row);
    QFETCH(QTime, to);
    QFETCH(QString, periods);
    QFETCH(bool, warned);
    Options o(start);
    Boxes boxes;
    editCell(o.periods(), row, 1, to);
    QCOMPARE(periodsText(o.dialog->dayTimes()), periods);
    QCOMPARE(boxes.texts, warned ? QStringList({"Time intervals overlap, please change the range."}) : QStringList());
    // The end of the day is kept as 86400 but shown as 00:00.
    if (periods.endsWith("86400"))
        QCOMPARE(cellText(o.periods(), o.dialog->dayTimes().size() - 1, 1), QStringLiteral("00:00"));
}

void tst_WorkCalendarEdit::editorProposesHourAfterLastFinish_data()
{
    QTest::addColumn<Periods>("start");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    // In an empty row both columns propose the last finish plus one hour, here 17:00 + 1 = 18:00.
    QTest::newRow("after 17:00") << Periods{{28800, 61200}} << QTime(18, 0) << QTime(18, 0);
    // One hour after 23:30 would be past midnight. The From editor proposes 23:31 instead, one
    // minute after the last finish, and the To editor proposes 00:00.
    QTest::newRow("after 23:30") << Periods{{28800, 84600}} << QTime(23, 31) << QTime(0, 0);
}

void tst_WorkCalendarEdit::editorProposesHourAfterLastFinish()
{
    QFETCH(Periods, start);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    Options o(start);
    for (int column = 0; column < 2; ++column) {
        // Row 3 is empty in both cases, since each list holds a single period.
        QWidget *editor = openEditor(o.periods(), 3, column);
        auto *timeEdit = qobject_cast<QTimeEdit *>(editor);
        QVERIFY(timeEdit);
        QCOMPARE(timeEdit->time(), column == 0 ? from : to);
        delete editor;
    }
    // A filled cell opens on its own time.
    QWidget *editor = openEditor(o.periods(), 0, 0);
    QCOMPARE(qobject_cast<QTimeEdit *>(editor)->time(), QTime(8, 0));
    delete editor;
}

void tst_WorkCalendarEdit::periodFromCalendarTabShowsOnGeneral()
{
    Options o;
    o.dialog->tabWidget()->setCurrentIndex(1);
    // Only the start is entered, in the first empty row of the Calendar tab's table. The finish at
    // 19:00 comes from the one-hour default.
    editCell(o.dialog->cdrDayTimeTable(), 2, 0, QTime(18, 0));
    o.dialog->tabWidget()->setCurrentIndex(0);
    QCOMPARE(o.periods()->item(2, 0)->data(Qt::DisplayRole).toTime(), QTime(18, 0));
    QCOMPARE(o.periods()->item(2, 1)->data(Qt::DisplayRole).toTime(), QTime(19, 0));
    // Accepting carries the dialog's periods over to the document, where 18:00-19:00 appears as
    // 64800-68400.
    o.dialog->accepted();
    QCOMPARE(periodsText(o.doc.dayTimeList), QStringLiteral("28800-43200,46800-61200,64800-68400"));
}

void tst_WorkCalendarEdit::lastPeriodCannotBeDeleted()
{
    Options o({{28800, 43200}, {46800, 61200}});
    Boxes boxes;
    // With two periods the second can be deleted without any message. The attempt on the remaining
    // one is refused, which gives the single warning expected below.
    o.periods()->setCurrentCell(1, 0);
    o.dialog->deleteTimeRow();
    QCOMPARE(periodsText(o.dialog->dayTimes()), QStringLiteral("28800-43200"));
    o.periods()->setCurrentCell(0, 0);
    o.dialog->deleteTimeRow();
    QCOMPARE(periodsText(o.dialog->dayTimes()), QStringLiteral("28800-43200"));
    QCOMPARE(boxes.texts, QStringList({GanttOptionWidget::lastPeriodText()}));
    QCOMPARE(o.periods()->item(0, 0)->data(Qt::DisplayRole).toTime(), QTime(8, 0));
    // The document also has to be left with one period, because the dialog opened next reads its
    // list.
    o.dialog->accepted();
    QCOMPARE(periodsText(o.doc.dayTimeList), QStringLiteral("28800-43200"));
    // The next dialog on the document loads.
    GanttOptionWidget next(&o.doc, &o.chart);
    QCOMPARE(next.dayTimes().size(), 1);
}

void tst_WorkCalendarEdit::deletePeriodAlsoFromCurrentException()
{
    Options o({{28800, 36000}, {39600, 50400}, {54000, 61200}},
              {exception("Three", QDate(2024, 6, 10), QDate(2024, 6, 11), true)});
    VLCalendar *three = o.dialog->calendars().first();
    // The exception gets three periods of its own. The tiny numbers can't be confused with the
    // general periods.
    for (auto p : Periods{{1, 2}, {3, 4}, {5, 6}})
        three->dayTimeList.append(new VLDayTime(p.first, p.second));
    o.exceptions()->setCurrentCell(0, 0);
    o.dialog->tabWidget()->setCurrentIndex(1);
    o.dialog->cdrDayTimeTable()->setCurrentCell(2, 0);
    // One deletion in row 2 acts on two lists: the third general period goes, and so does the
    // third one of the current working exception.
    o.dialog->cdrDeleteTimeRow();
    QCOMPARE(periodsText(three->dayTimeList), QStringLiteral("1-2,3-4"));
    QCOMPARE(periodsText(o.dialog->dayTimes()), QStringLiteral("28800-36000,39600-50400"));
    // The table keeps its five rows, and the row of the deleted period is now empty.
    QCOMPARE(o.dialog->cdrDayTimeTable()->rowCount(), 5);
    QCOMPARE(o.dialog->cdrDayTimeTable()->item(2, 0)->text(), QString());
}

void tst_WorkCalendarEdit::periodTablesGrowFromFive_data()
{
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("rows");
    // There is room for the periods and one empty row, but at least five rows: four periods fit
    // into 5, six need 7.
    QTest::newRow("one") << 1 << 5;
    QTest::newRow("four") << 4 << 5;
    QTest::newRow("six") << 6 << 7;
}

void tst_WorkCalendarEdit::periodTablesGrowFromFive()
{
    QFETCH(int, periods);
    QFETCH(int, rows);
    Periods list;
    // Each period lasts one hour and is followed by a gap of one hour, so none of them touch. With
    // six, the last is 36000-39600.
    for (int i = 0; i < periods; ++i)
        list.append({unsigned(i) * 7200, unsigned(i) * 7200 + 3600});
    Options o(list);
    QCOMPARE(o.periods()->rowCount(), rows);
    QCOMPARE(o.dialog->cdrDayTimeTable()->rowCount(), rows);
    // Delete on an empty row never takes the table below five rows.
    o.periods()->setCurrentCell(rows - 1, 0);
    o.dialog->deleteTimeRow();
    // Only the seven-row table can shrink, to six; the others stay at five. No period is lost,
    // because the chosen row was empty.
    QCOMPARE(o.periods()->rowCount(), qMax(5, rows - 1));
    QCOMPARE(o.dialog->dayTimes().size(), periods);
    // The column is 87 wide while the table has six rows or more, which here is the case with six
    // periods, and 95 otherwise.
    QCOMPARE(o.periods()->columnWidth(0), rows >= 6 && o.periods()->rowCount() >= 6 ? 87 : 95);
}

// A text such as "6/10/24" carries no century, and Qt reads a two-digit year as 19xx by default.
// Editing the finish must therefore leave both dates in 2024, including the start that was not
// touched.
void tst_WorkCalendarEdit::twoDigitYearKeepsCentury()
{
    DataFormat::s_deftDateFmt = DataFormat::s_dateFormats.indexOf(QStringLiteral("M/d/yy"));
    // indexOf gives -1 if the format is missing, and 0 is the default; the test needs a format
    // different from both.
    QVERIFY(DataFormat::s_deftDateFmt > 0);
    Options o({{28800, 61200}}, {exception("A", QDate(2024, 6, 10), QDate(2024, 6, 12))});
    QCOMPARE(o.exceptions()->item(0, 1)->text(), QStringLiteral("6/10/24"));
    editCell(o.exceptions(), 0, 2, QDate(2024, 6, 14));
    // Set back before the comparisons that follow, since a failing one leaves the test at once and
    // the setting would stay for later tests.
    DataFormat::s_deftDateFmt = 0;
    QCOMPARE(o.dialog->calendars().first()->startDate, QDate(2024, 6, 10));
    QCOMPARE(o.dialog->calendars().first()->finishDate, QDate(2024, 6, 14));
}

void tst_WorkCalendarEdit::doubleClickEditsPeriod()
{
    Options o;
    o.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(o.dialog));
    TimeTable *table = o.periods();
    const QPoint cell = table->visualRect(table->model()->index(2, 0)).center();
    // A real double click begins with an ordinary click, which makes the cell current; the double
    // click then opens the editor.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    // The open editor holds the keyboard focus, so it can be found without knowing how the table
    // stores it.
    auto *editor = qobject_cast<QTimeEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->time(), QTime(18, 0));
    editor->setTime(QTime(19, 0));
    // The table emits addRow for Return when it has the key itself. Here Return belongs to the
    // editor and must only finish the edit, so the count has to stay at 0.
    QSignalSpy added(table, &TimeTable::addRow);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits with the event loop running, because the delegate may commit the edit only after the
    // key press has been handled. 19:00 is 68400, and the finish follows an hour later at 72000.
    QTRY_COMPARE(periodsText(o.dialog->dayTimes()), QStringLiteral("28800-43200,46800-61200,68400-72000"));
    QCOMPARE(added.count(), 0);
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("20:00"));

    // The exception table the same way: a name typed on an empty row.
    o.dialog->tabWidget()->setCurrentIndex(1);
    // The name is typed on an empty row, so the exception takes its date from this selection.
    o.dialog->calendarWidget()->setSelectedDate(QDate(2024, 6, 7));
    TimeTable *exceptions = o.exceptions();
    const QPoint name = exceptions->visualRect(exceptions->model()->index(0, 0)).center();
    QTest::mouseClick(exceptions->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(exceptions->viewport(), Qt::LeftButton, {}, name);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    QTest::keyClicks(line, QStringLiteral("Inventory"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(rangesText(o.dialog->calendars()), QStringLiteral("Inventory 06-07..06-07"));
    QCOMPARE(exceptions->item(0, 1)->text(), QStringLiteral("06/07/2024"));
    QCOMPARE(exceptions->rowCount(), 5);
}

// Uses a bare table without the dialog, so only its key handling and its signals are involved.
void tst_WorkCalendarEdit::tableKeys()
{
    TimeTable table;
    table.setColumnCount(2);
    table.setRowCount(3);
    QSignalSpy added(&table, &TimeTable::addRow);
    QSignalSpy deleted(&table, &TimeTable::deleteRow);
    // There is no current cell yet, so Delete has nothing to act on and sends no signal.
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 0);
    table.setCurrentCell(0, 1);
    // The current row stops at both ends: Up remains on row 0, and three presses of Down end on
    // row 2, the last one.
    QTest::keyClick(&table, Qt::Key_Up);
    QCOMPARE(table.currentRow(), 0);
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Down);
    QCOMPARE(table.currentRow(), 2);
    QCOMPARE(table.currentColumn(), 1);
    // Left and letter keys are expected to do nothing: the current column stays at 1.
    QTest::keyClick(&table, Qt::Key_Left);
    QTest::keyClick(&table, Qt::Key_A);
    QCOMPARE(table.currentColumn(), 1);
    // Return and Enter are separate key codes, and each sends addRow once. Delete now has a
    // current cell and sends deleteRow once.
    QTest::keyClick(&table, Qt::Key_Return);
    QTest::keyClick(&table, Qt::Key_Enter);
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(added.count(), 2);
    QCOMPARE(deleted.count(), 1);
}

void tst_WorkCalendarEdit::tableToolTipShowsTime()
{
    Options o;
    TimeTable *table = o.periods();
    o.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(o.dialog));
    // The point is taken from the table's corner, header included; the row found there is one
    // below the cell meant, and the tooltip is that cell's.
    const QRect morningTo = table->visualRect(table->model()->index(0, 1));
    // visualRect() is relative to the viewport, while toolTipAt() is given a point relative to the
    // table, so the centre of the cell is converted first. The first period ends at 43200, shown
    // as 12:00.
    QCOMPARE(table->toolTipAt(table->viewport()->mapTo(table, morningTo.center())), QStringLiteral("12:00"));
    const QRect empty = table->visualRect(table->model()->index(3, 1));
    // A cell without a time gives an empty tooltip, not 00:00.
    QCOMPARE(table->toolTipAt(table->viewport()->mapTo(table, empty.center())), QString());
}

QTEST_MAIN(tst_WorkCalendarEdit)
#include "tst_workcalendaredit.moc"
