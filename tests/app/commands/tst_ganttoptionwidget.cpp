/*
 * Drives the options dialog of a Gantt plan without a user and checks what OK and Cancel leave in
 * the document, the chart and the undo list. A typical test builds a small plan, opens the dialog
 * on it, changes controls directly or through a cell's delegate, and then calls the accept or
 * reject slot itself. Results are compared as text dumps, so one comparison covers a whole list or
 * document. The dialog also touches static state such as the date format, the title colour and the
 * hooks, and tests that change it put it back for those that run later.
 */
#include "ganttoptionwidget.h"

#include "calendarwidget.h"
#include "commandmessage.h"
#include "customview.h"
#include "dataformat.h"
#include "ganttgraphicsview.h"
#include "gtcelltext.h"
#include "resource.h"
#include "rowcolumndata.h"
#include "stylebutton.h"
#include "testsupport.h"
#include "timetable.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using namespace TestSupport;

namespace {
// 3 to 9 June 2024: Monday to Sunday. Dates on the day scale start at local midnight.
const QDate kMonday(2024, 6, 3);

QDateTime dayScale(const QDate &date)
{
    return date.startOfDay();
}

// Gives the same local midnight as dayScale, but in the unsigned seconds the document stores. Both
// go through startOfDay, so tasks and expected values agree in whatever time zone the tests run.
unsigned int daySecs(const QDate &date)
{
    return unsigned(date.startOfDay().toSecsSinceEpoch());
}

// A plan with a summary over two leaves: "Mid" on Wednesday 5 June and "Sat" on Saturday
// 8 June (Saturday works in this fixture), one day each; a chart shows it. "Now" is Monday
// noon; the project dates are stored, so OK keeps them (they are not part of an undo step).
struct Plan
{
    // The document is declared before the chart that points to it. Members are destroyed in
    // reverse order, so the chart goes first and never outlives its document.
    VLDocument doc;
    GanttGraphicsView chart;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *mid = nullptr;
    VLTaskInfo *sat = nullptr;

    Plan()
    {
        // Starts with automatic zoom off. The test that expects a unit change to switch it off has
        // to turn it on first.
        doc.autoZoom = false;
        // Day indexes count from Monday as 0, so 5 is Saturday. Sunday, index 6, stays off, which
        // is why work pushed off a Saturday lands on the following Monday.
        doc.workDays[5] = true;
        doc.fixedNowSecs = daySecs(kMonday) + 12 * 3600;
        doc.startDate = daySecs(kMonday);
        doc.finishDate = daySecs(kMonday.addDays(6));
        // The summary starts on Wednesday with a length of four days, Wednesday to Saturday, so it
        // already spans both leaves before the dialog opens.
        phase = addTask(doc, "Phase", dayScale(kMonday.addDays(2)), 4);
        mid = addTask(doc, "Mid", dayScale(kMonday.addDays(2)), 1, phase->id);
        sat = addTask(doc, "Sat", dayScale(kMonday.addDays(5)), 1, phase->id);
        chart.resize(600, 300);
        // The document is handed over once its tasks exist, so the chart is given a complete plan.
        chart.setDocument(&doc);
    }
    double duration(VLTaskInfo *task) { return VLTaskInfo::getDurValueByTaskInfo(&doc, task); }
};

// Answers every box (Ok unless told otherwise) and keeps its title and text.
struct Boxes
{
    QStringList titles;
    QStringList texts;
    bool answer = true;
    Boxes()
    {
        // The lambda captures this object, so the hook must not stay installed after the object is
        // gone; the destructor removes it. Since the hook is set for the whole class
        // CommandMessage, keep one Boxes alive at a time.
        CommandMessage::setHook([this](CommandMessage::Kind, const QString &title, const QString &text) {
            titles << title;
            texts << text;
            return answer;
        });
    }
    ~Boxes() { CommandMessage::setHook(nullptr); }
};

// Edits one cell of a dialog table through its delegate, as a double click and Return do.
void editCell(TimeTable *table, int row, int column, const QVariant &value)
{
    const QModelIndex index = table->model()->index(row, column);
    QAbstractItemDelegate *delegate = table->itemDelegate();
    QStyleOptionViewItem option;
    QWidget *editor = delegate->createEditor(table->viewport(), option, index);
    // A failed QVERIFY returns from this helper alone, and the calling test carries on with the
    // cell unedited. Look here first when a later comparison fails as well.
    QVERIFY(editor);
    delegate->setEditorData(editor, index);
    // QTimeEdit derives from QDateTimeEdit, so it must be tried first. In the other order a time
    // editor would match the date branch and have its date set instead of its time.
    if (auto *time = qobject_cast<QTimeEdit *>(editor))
        time->setTime(value.toTime());
    else if (auto *date = qobject_cast<QDateTimeEdit *>(editor))
        date->setDate(value.toDate());
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(value.toString());
    // Up to here the value exists in the editor alone. This call passes it to the table's model,
    // from where the dialog can take it over.
    delegate->setModelData(editor, table->model(), index);
    // No view opened this editor, so none will close it. Without the delete it would stay a child
    // of the viewport until the table is destroyed.
    delete editor;
}

// Writes a calendar list as one line in list order, so a comparison checks sorting as well as
// content. A one-day holiday reads "Holiday 2024-06-05..2024-06-05 ex=1 work=0 []", where the
// flags print as 1 or 0 and the empty brackets mean no periods of its own.
QString exceptionsText(const QList<VLCalendar *> &list)
{
    QStringList parts;
    for (const VLCalendar *c : list) {
        QStringList periods;
        for (const VLDayTime *p : c->dayTimeList)
            periods << QStringLiteral("%1-%2").arg(p->startSecs).arg(p->finishSecs);
        parts << QStringLiteral("%1 %2..%3 ex=%4 work=%5 [%6]")
                     .arg(c->exceptionName, c->startDate.toString(Qt::ISODate), c->finishDate.toString(Qt::ISODate))
                     .arg(c->isException)
                     .arg(c->isWork)
                     .arg(periods.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char('|'));
}

// Lists periods in seconds from midnight, in list order. The usual day of 08:00 to 12:00 and 13:00
// to 17:00 reads "28800-43200,46800-61200".
QString periodsText(const QList<VLDayTime *> &list)
{
    QStringList parts;
    for (const VLDayTime *p : list)
        parts << QStringLiteral("%1-%2").arg(p->startSecs).arg(p->finishSecs);
    return parts.join(QLatin1Char(','));
}
} // namespace

// The options dialog as a whole: units, date format, project dates, automatic progress, the
// title colour, and OK as one "Option" step that lays out the leaf tasks on the new calendar.
class tst_GanttOptionWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these private slots by name: this one runs once before the tests, and a slot
    // ending in _data fills the table of rows for the test of the same name.
    void initTestCase();
    void noDocumentGivesEmptyFrame();
    void loadsFromDocument();
    void majorUnitOffersTheUnitsAfterIt_data();
    void majorUnitOffersTheUnitsAfterIt();
    void minorUnitStoredRelative_data();
    void minorUnitStoredRelative();
    void majorUnitAloneMakesNoStep();
    void autoProgressOnCommitsUnchangedOptions();
    void autoProgressAsksFirst_data();
    void autoProgressAsksFirst();
    void titleColourStaysAfterCancel();
    void dateFormatChoiceIsKept();
    void projectDates_data();
    void projectDates();
    void saturdayOffMovesLeafToMonday();
    void holidayMovesTaskInTableAndChart();
    void rescheduledAssignmentsFollowTheirTask();
    void nestedSummariesFollow();
    void cancelChangesNothing();
    void exceptionPeriodEditSurvivesOk();
    void milestonesStayWithoutLength_data();
    void milestonesStayWithoutLength();
    void optionStepUndoesAndRedoes();
    void calendarsRoundTripThroughFile();
    void listsFromFileAreSorted();
    void calendarOpensOnThePlan();
    void dayTablesAreNotClipped();
};

void tst_GanttOptionWidget::initTestCase()
{
    initLibrary();
    DataFormat::loadBuiltinDefaults();
    // Format 0 is the starting point the tests rely on; the holiday test expects a cell text
    // beginning "06/06/2024". A test that picks another format has to set 0 again.
    DataFormat::s_deftDateFmt = 0;
}

void tst_GanttOptionWidget::noDocumentGivesEmptyFrame()
{
    // Without a document the dialog builds neither tabs nor buttons, yet its accept slot must
    // still work and close it with Accepted. Code in that slot therefore has to cope with both
    // pointers being null.
    GanttOptionWidget dialog(nullptr, nullptr);
    QVERIFY(!dialog.tabWidget());
    QVERIFY(!dialog.buttonBox());
    dialog.accepted();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_GanttOptionWidget::loadsFromDocument()
{
    Plan plan;
    // Switching Wednesday off gives a gap in the middle of the week, so boxes wired in the wrong
    // order would show up. Together with the fixture's Saturday and the free Sunday, indexes 2 and
    // 6 are expected unchecked.
    plan.doc.workDays[2] = false;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Working Hours"));
    QCOMPARE(dialog.size(), QSize(500, 560));
    QCOMPARE(dialog.tabWidget()->tabText(0), QStringLiteral("General"));
    QCOMPARE(dialog.tabWidget()->tabText(1), QStringLiteral("Calendar"));
    QList<bool> days;
    for (QCheckBox *box : dialog.weekDayBoxes())
        days << box->isChecked();
    QCOMPARE(days, QList<bool>({true, true, false, true, true, true, false}));
    // Two periods: five rows on both tabs, showing the clock times.
    for (TimeTable *table : {dialog.dayTimeTable(), dialog.cdrDayTimeTable()}) {
        // The tables keep five rows even though the plan has two periods; the spare rows are where
        // a new period is typed. Row 1, column 0 is the start of the second period, 46800 seconds,
        // shown as 13:00.
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->item(1, 0)->data(Qt::DisplayRole).toTime(), QTime(13, 0));
    }
    QCOMPARE(dialog.exceptionTable()->rowCount(), 5);
    QCOMPARE(dialog.majorCombo()->currentText(), QStringLiteral("Week"));
    QCOMPARE(dialog.minorCombo()->currentText(), QStringLiteral("Day"));
    QCOMPARE(dialog.dateFormatCombo()->count(), DataFormat::s_dateFormats.size());
    // The combo shows a sample date written in each format instead of the pattern itself; entry 1
    // stands for "yyyy-MM-dd".
    QCOMPARE(dialog.dateFormatCombo()->itemText(1), QStringLiteral("2014-08-24"));
}

void tst_GanttOptionWidget::majorUnitOffersTheUnitsAfterIt_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<QStringList>("offered");
    // Year is the exception to the rule: it may be its own minor unit. For Quarter and Hour the
    // list begins one unit further down, so Hour leaves Minute as the sole choice.
    QTest::newRow("year offers year too") << int(UnitYear)
        << QStringList({"Year", "Quarter", "Month", "Week", "Day", "Hour", "Minute"});
    QTest::newRow("quarter") << int(UnitQuarter) << QStringList({"Month", "Week", "Day", "Hour", "Minute"});
    QTest::newRow("hour") << int(UnitHour) << QStringList({"Minute"});
}

void tst_GanttOptionWidget::majorUnitOffersTheUnitsAfterIt()
{
    QFETCH(int, major);
    QFETCH(QStringList, offered);
    Plan plan;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.majorCombo()->setCurrentIndex(major);
    // Setting the index from code does not emit the combo's activated signal. The direct call
    // makes the handler run whichever signal the dialog listens to, and it is this handler that
    // refills the minor list.
    dialog.majorBox(major);
    QStringList texts;
    for (int i = 0; i < dialog.minorCombo()->count(); ++i)
        texts << dialog.minorCombo()->itemText(i);
    QCOMPARE(texts, offered);
    QCOMPARE(dialog.minorCombo()->currentText(), offered.first());
    // The minor combo's index is not the unit itself, because the list starts at a different unit
    // for each major unit. With Quarter chosen, index 0 must give Quarter plus one, which is
    // Month; with Year it gives Year.
    QCOMPARE(dialog.chosenMinorUnit(), unsigned(major == UnitYear ? UnitYear : major + 1));
}

void tst_GanttOptionWidget::minorUnitStoredRelative_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<QString>("minor");
    // The document stores the minor unit as its position in the list offered for the major unit.
    // Year offers Year, Quarter, Month, Week, Day, so Day is 4; Week offers Day, Hour, Minute, so
    // Hour is 1.
    QTest::addColumn<unsigned int>("stored");
    QTest::newRow("year, year") << int(UnitYear) << "Year" << 0u;
    QTest::newRow("year, day") << int(UnitYear) << "Day" << 4u;
    QTest::newRow("week, hour") << int(UnitWeek) << "Hour" << 1u;
    QTest::newRow("month, day") << int(UnitMonth) << "Day" << 1u;
}

void tst_GanttOptionWidget::minorUnitStoredRelative()
{
    QFETCH(int, major);
    QFETCH(QString, minor);
    QFETCH(unsigned int, stored);
    Plan plan;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.majorCombo()->setCurrentIndex(major);
    dialog.majorBox(major);
    dialog.minorCombo()->setCurrentText(minor);
    dialog.minorBox(dialog.minorCombo()->currentIndex());
    dialog.accepted();
    QCOMPARE(plan.doc.majorUnit, unsigned(major));
    // The stored number has a meaning only together with the major unit. getMinorUnit turns the
    // pair back into a real unit, and that is what the chart must hold.
    QCOMPARE(plan.doc.minorUnit, stored);
    QCOMPARE(plan.chart.majorUnit(), unsigned(major));
    QCOMPARE(plan.chart.minorUnit(), unsigned(plan.doc.getMinorUnit()));
}

void tst_GanttOptionWidget::majorUnitAloneMakesNoStep()
{
    Plan plan;
    // Turned on so that the check below can see it go off: choosing a unit by hand ends automatic
    // zoom.
    plan.doc.autoZoom = true;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    QSignalSpy applied(&dialog, &GanttOptionWidget::optionsApplied);
    dialog.majorCombo()->setCurrentIndex(UnitMonth);
    dialog.majorBox(UnitMonth);
    dialog.accepted();
    QCOMPARE(plan.doc.majorUnit, unsigned(UnitMonth));
    // A unit change is written straight to the document. It marks the document as modified but
    // cannot be undone, so it must not leave an entry here.
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!plan.doc.autoZoom);
    QVERIFY(plan.doc.isModified);
    QCOMPARE(applied.count(), 1);
    // The first flag is false because no undo step was made, and the third because the date format
    // stayed the same. The second is true here, where the units changed.
    QCOMPARE(applied.at(0), QVariantList({false, true, false}));
}

void tst_GanttOptionWidget::autoProgressOnCommitsUnchangedOptions()
{
    Plan plan;
    // With automatic progress on, OK makes an Option step even though no control was touched.
    // Unchanged options are thus no reason to skip the commit in this state.
    plan.doc.autoPercent = true;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    QVERIFY(dialog.autoProgressBox()->isChecked());
    dialog.accepted();
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList({"Option"}));
}

void tst_GanttOptionWidget::autoProgressAsksFirst_data()
{
    QTest::addColumn<bool>("checking");
    QTest::addColumn<bool>("answer");
    // The box ends in the requested state after OK and goes back to the opposite one after Cancel.
    // Unchecking with Cancel therefore leaves it checked.
    QTest::addColumn<bool>("checkedAfter");
    QTest::newRow("check, OK") << true << true << true;
    QTest::newRow("check, Cancel") << true << false << false;
    QTest::newRow("uncheck, Cancel") << false << false << true;
}

void tst_GanttOptionWidget::autoProgressAsksFirst()
{
    QFETCH(bool, checking);
    QFETCH(bool, answer);
    QFETCH(bool, checkedAfter);
    Plan plan;
    // The box starts opposite to the wanted state, so that a single click produces it.
    plan.doc.autoPercent = !checking;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    Boxes boxes;
    boxes.answer = answer;
    QSignalSpy clicks(dialog.autoProgressBox(), &QCheckBox::clicked);
    dialog.show();
    dialog.tabWidget()->setCurrentIndex(0);
    // A check box reacts on its indicator and text, not across its full width, so the click goes
    // near the left edge at half height. The spy then proves that it hit, since a refused change
    // can leave the box looking untouched.
    QTest::mouseClick(dialog.autoProgressBox(), Qt::LeftButton, {}, QPoint(5, dialog.autoProgressBox()->height() / 2));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(dialog.autoProgressBox()->isChecked(), checkedAfter);
    QCOMPARE(boxes.titles, QStringList({"Velmora"}));
    QVERIFY(boxes.texts.first().startsWith(checking ? "The progress is automatically set" : "Progress is not"));
    QVERIFY(boxes.texts.first().endsWith("<br/>Are you sure to do this?"));
}

void tst_GanttOptionWidget::titleColourStaysAfterCancel()
{
    // The title colour is static and shared by the whole program, so it is remembered here and set
    // again at the end.
    const QColor before = CustomView::s_titleColor;
    Plan plan;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    // The hook supplies the colour in place of a choice made by a user. It is removed right after
    // use so that later tests do not get this colour.
    GanttOptionWidget::setColorHook([](const QColor &) { return QColor(10, 20, 30); });
    dialog.reportTitleColor();
    GanttOptionWidget::setColorHook(nullptr);
    dialog.rejected();
    // The colour takes effect as soon as it is chosen, outside the options that OK commits. Cancel
    // does not take it back, and it leaves no undo step.
    QCOMPARE(CustomView::s_titleColor, QColor(10, 20, 30));
    QCOMPARE(dialog.titleColorButton()->colorBrush().color(), QColor(10, 20, 30));
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    CustomView::s_titleColor = before;
}

void tst_GanttOptionWidget::dateFormatChoiceIsKept()
{
    VLConfig &settings = VLDocument::s_config;
    // The settings object is static, so a copy taken before the first change is what allows it to
    // be restored at the end.
    const VLConfig saved = settings;
    Plan plan;
    {
        GanttOptionWidget dialog(&plan.doc, &plan.chart);
        QSignalSpy applied(&dialog, &GanttOptionWidget::optionsApplied);
        dialog.dateFormatCombo()->setCurrentIndex(1);
        dialog.accepted();
        QCOMPARE(DataFormat::s_deftDateFmt, 1);
        QCOMPARE(settings.dateFormat, QStringLiteral("yyyy-MM-dd"));
        // Besides the pattern, the settings record that the date format was set, as a bit in
        // formatMarks. The test looks at that bit alone, since other marks may be set too.
        QVERIFY(settings.formatMarks & VLConfig::MarkDateFormat);
        QCOMPARE(applied.at(0).at(2).toBool(), true);
    }
    // A second dialog shows that the choice is read back from shared state, as the first one is
    // already destroyed. Accepting it unchanged must report false for the date format.
    GanttOptionWidget again(&plan.doc, &plan.chart);
    QCOMPARE(again.dateFormatCombo()->currentIndex(), 1);
    QSignalSpy applied(&again, &GanttOptionWidget::optionsApplied);
    again.accepted();
    QCOMPARE(applied.at(0).at(2).toBool(), false);
    settings = saved;
    settings.formatMarks = saved.formatMarks;
    DataFormat::s_deftDateFmt = 0;
}

void tst_GanttOptionWidget::projectDates_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("none stored: the chart's range") << false;
    QTest::newRow("stored dates are kept") << true;
}

void tst_GanttOptionWidget::projectDates()
{
    QFETCH(bool, stored);
    Plan plan;
    const unsigned int start = daySecs(QDate(2024, 1, 2));
    const unsigned int finish = daySecs(QDate(2024, 12, 30));
    // Zero stands for "no date stored". The stored dates lie months away from the tasks, so they
    // cannot be mistaken for dates derived from the plan.
    plan.doc.startDate = stored ? start : 0;
    plan.doc.finishDate = stored ? finish : 0;
    // The chart paints once so that it holds the timeline's range.
    QImage image(600, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    plan.chart.drawTaskView(painter);
    painter.end();
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    const unsigned int shownStart = stored ? start : plan.chart.rangeStart();
    QCOMPARE(dialog.startDateEdit()->dateTime().toSecsSinceEpoch(), qint64(shownStart));
    QVERIFY(!dialog.startDateEdit()->isEnabled());
    dialog.accepted();
    // If nothing was stored, OK writes the timeline's range into the document, so the zeros are
    // gone afterwards. Stored dates come through unchanged, and the edit is disabled, so the user
    // cannot alter them here.
    QCOMPARE(plan.doc.startDate, stored ? start : plan.doc.taskCollection->rangeStart);
    QCOMPARE(plan.doc.finishDate, stored ? finish : plan.doc.taskCollection->rangeEnd);
}

void tst_GanttOptionWidget::milestonesStayWithoutLength_data()
{
    QTest::addColumn<int>("weekday"); // the box unchecked: 4 Friday, 5 Saturday
    QTest::addColumn<QTime>("clock");
    // Two days off times four clock times gives eight rows. The times are the four edges of the
    // two working periods, where a moment can count as the end of one period or the start of the
    // next.
    const QList<QPair<int, const char *>> days{{5, "Saturday off"}, {4, "Friday off"}};
    for (const auto &day : days) {
        for (const QTime &clock : {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(day.second), clock.toString(QStringLiteral("hh:mm")))))
                << day.first << clock;
    }
}

// Milestones on Friday 7 and Saturday 8 June at the edges of the working day: after OK lays the
// plan out again without that day, each one finishes at the moment it starts.
void tst_GanttOptionWidget::milestonesStayWithoutLength()
{
    QFETCH(int, weekday);
    QFETCH(QTime, clock);
    Plan plan;
    QList<VLTaskInfo *> milestones;
    for (const QDate &date : {QDate(2024, 6, 7), QDate(2024, 6, 8)}) {
        VLTaskInfo *m = addTask(plan.doc, "M", dayScale(date), 0);
        // The clock time is converted to the document's own scale before it is stored. Start and
        // finish get the same value, so the milestone has no length going in.
        m->start = m->finish = VLTaskInfo::secsHourTransDay(&plan.doc, unsigned(QDateTime(date, clock).toSecsSinceEpoch()));
        m->milestone = true;
        m->durationSecs = 0;
        milestones << m;
    }
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.show();
    // Whichever day is unchecked, one milestone lies on it and the other does not, so both the
    // moved and the unmoved case are covered by each row.
    QTest::mouseClick(dialog.weekDayBoxes().at(weekday), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!dialog.weekDayBoxes().at(weekday)->isChecked());
    dialog.accepted();
    QVERIFY(!plan.doc.workDays[weekday]);
    for (VLTaskInfo *m : qAsConst(milestones)) {
        // The raw finish may lie after the start but never before it. What the user sees is
        // stricter: both cells must show the same text and the duration must be exactly zero.
        QVERIFY(m->finish >= m->start);
        const QString start = GtCellText::cellText(&plan.doc, 0, m, RowColumnData::ColStart);
        QCOMPARE(GtCellText::cellText(&plan.doc, 0, m, RowColumnData::ColFinish), start);
        QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&plan.doc, m), 0.0);
    }
}

void tst_GanttOptionWidget::saturdayOffMovesLeafToMonday()
{
    Plan plan;
    const double duration = plan.duration(plan.sat);
    QCOMPARE(duration, 1.0);
    // The dump taken before the dialog opens is what undo has to reproduce; the one taken after OK
    // is what redo has to reproduce.
    const QString before = documentState(plan.doc);
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    QSignalSpy applied(&dialog, &GanttOptionWidget::optionsApplied);
    dialog.show();
    QTest::mouseClick(dialog.weekDayBoxes().at(5), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!dialog.weekDayBoxes().at(5)->isChecked());
    dialog.accepted();
    QVERIFY(!plan.doc.workDays[5]);
    // Saturday 8 June is now off and Sunday was off before, so the leaf moves two days to Monday
    // the 10th. It keeps its length of one day, "Mid" on Wednesday stays put, and the summary's
    // finish follows the moved leaf.
    QCOMPARE(plan.sat->start, daySecs(QDate(2024, 6, 10)));
    QCOMPARE(plan.duration(plan.sat), duration);
    QCOMPARE(plan.mid->start, daySecs(QDate(2024, 6, 5)));
    QCOMPARE(plan.phase->finish, plan.sat->finish);
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList({"Option"}));
    QCOMPARE(applied.at(0).at(0).toBool(), true);
    const QString after = documentState(plan.doc);
    // One undo must bring back both the working day and the task dates, since they belong to the
    // same step.
    plan.doc.actionManager.undo(1);
    QVERIFY(plan.doc.workDays[5]);
    QCOMPARE(plan.sat->start, daySecs(QDate(2024, 6, 8)));
    QCOMPARE(documentState(plan.doc), before);
    plan.doc.actionManager.redo();
    QCOMPARE(documentState(plan.doc), after);
}

// A rescheduled task's work assignments are derived again from its length and units; other
// kinds carry no work.
void tst_GanttOptionWidget::rescheduledAssignmentsFollowTheirTask()
{
    Plan plan;
    auto *half = new Resource;
    half->name = QStringLiteral("Ann");
    half->units = 0.5;
    half->workSecs = 7; // written for another length
    auto *material = new Resource;
    material->name = QStringLiteral("Bolt");
    material->type = 1;
    material->workSecs = 7;
    // The wrong value of 7 seconds in both resources makes a skipped recalculation visible. With
    // units of 0.5 the first must end at half the task's length; the other, of type 1, must end at
    // zero.
    plan.sat->resourceList << half << material;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.show();
    QTest::mouseClick(dialog.weekDayBoxes().at(5), Qt::LeftButton, {}, QPoint(5, 5));
    dialog.accepted();
    QCOMPARE(plan.sat->start, daySecs(QDate(2024, 6, 10)));
    QCOMPARE(half->workSecs, plan.sat->durationSecs / 2);
    QCOMPARE(material->workSecs, 0u);
}

void tst_GanttOptionWidget::holidayMovesTaskInTableAndChart()
{
    Plan plan;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    // The selected day supplies the dates of a new exception, so it has to be set before the name
    // is typed. Typing a name into an empty row is what creates the exception.
    dialog.calendarWidget()->setSelectedDate(QDate(2024, 6, 5));
    editCell(dialog.exceptionTable(), 0, 0, QStringLiteral("Holiday"));
    QCOMPARE(dialog.calendars().size(), 1);
    // The non-working choice applies to the exception in the current row, so that row must be
    // selected first. It also leaves the exception without periods, seen as empty brackets below.
    dialog.exceptionTable()->setCurrentCell(0, 0);
    dialog.nonWorkChecked(true);
    dialog.accepted();
    QCOMPARE(exceptionsText(plan.doc.calendarList), QStringLiteral("Holiday 2024-06-05..2024-06-05 ex=1 work=0 []"));
    // With Wednesday the 5th a holiday, the task moves to Thursday the 6th and still lasts one
    // day.
    QCOMPARE(plan.mid->start, daySecs(QDate(2024, 6, 6)));
    QCOMPARE(plan.duration(plan.mid), 1.0);
    // The table's Start cell and the bar follow the task.
    const int row = plan.doc.getRowByTaskID(plan.mid->id);
    QCOMPARE(GtCellText::cellText(&plan.doc, row, plan.mid, RowColumnData::ColStart),
             GtCellText::dateTimeText(&plan.doc, daySecs(QDate(2024, 6, 6)), true));
    QVERIFY(GtCellText::cellText(&plan.doc, row, plan.mid, RowColumnData::ColStart).startsWith("06/06/2024"));
    const VLTaskCollection *timeline = plan.doc.taskCollection;
    // The bar's stored point has to be worked out again after the move. Comparing it both with the
    // task's own position and with that of the expected date catches an old point and a wrong date
    // alike.
    QCOMPARE(plan.mid->beginPoint.x(), timeline->getTaskPtBeginX(plan.mid));
    QCOMPARE(plan.mid->beginPoint.x(), timeline->positionFromSecs(daySecs(QDate(2024, 6, 6))));
}

void tst_GanttOptionWidget::nestedSummariesFollow()
{
    Plan plan;
    VLTaskInfo *inner = addTask(plan.doc, "Inner", dayScale(kMonday.addDays(5)), 1, plan.phase->id);
    VLTaskInfo *deep = addTask(plan.doc, "Deep", dayScale(kMonday.addDays(5)), 1, inner->id);
    // The summary's finish is set by hand to that of the deepest leaf, so the plan is consistent
    // before the calendar changes.
    plan.phase->finish = deep->finish;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.weekDayBoxes().at(5)->setChecked(false);
    dialog.accepted();
    QCOMPARE(deep->start, daySecs(QDate(2024, 6, 10)));
    // "Inner" is itself a summary, so it must take its start from "Deep" one level below, while
    // the outer summary still ends with the moved work.
    QCOMPARE(inner->start, deep->start);
    QCOMPARE(plan.phase->finish, deep->finish);
}

void tst_GanttOptionWidget::cancelChangesNothing()
{
    Plan plan;
    const QString before = documentState(plan.doc);
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.weekDayBoxes().at(5)->setChecked(false);
    // Row 2 is an empty row, so this edit adds a third period instead of changing one. Both edits
    // must stay in the dialog's own data until OK, or the dump would differ after Cancel.
    editCell(dialog.dayTimeTable(), 2, 0, QTime(18, 0));
    dialog.rejected();
    QCOMPARE(documentState(plan.doc), before);
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
}

void tst_GanttOptionWidget::exceptionPeriodEditSurvivesOk()
{
    Plan plan;
    // The list holds plain pointers, so the old periods are deleted before the list is replaced.
    qDeleteAll(plan.doc.dayTimeList);
    plan.doc.dayTimeList = {new VLDayTime(28800, 61200)};
    auto *special = new VLCalendar;
    special->exceptionName = "Short days";
    special->isException = true;
    special->startDate = QDate(2024, 6, 20);
    special->finishDate = QDate(2024, 6, 21);
    // The exception has two periods while the plan has one, so a delete that hits the wrong list
    // can be told apart.
    special->dayTimeList = {new VLDayTime(28800, 43200), new VLDayTime(46800, 61200)};
    plan.doc.calendarList.append(special);
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.exceptionTable()->setCurrentCell(0, 0);
    // Row 1 of the period table is empty: only the exception has a second period.
    dialog.dayTimeTable()->setCurrentCell(1, 0);
    // The selected exception loses its second period, 46800 to 61200, by the row number taken from
    // the period table. The general working hours keep their single period.
    dialog.deleteTimeRow();
    QCOMPARE(dialog.dayTimes().size(), 1);
    dialog.accepted();
    QCOMPARE(exceptionsText(plan.doc.calendarList),
             QStringLiteral("Short days 2024-06-20..2024-06-21 ex=1 work=1 [28800-43200]"));
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList({"Option"}));
    plan.doc.actionManager.undo(1);
    // Undo must bring back the deleted period, so the step has to keep the old period list
    // separately from the edited one.
    QCOMPARE(plan.doc.calendarList.first()->dayTimeList.size(), 2);
}

void tst_GanttOptionWidget::optionStepUndoesAndRedoes()
{
    Plan plan;
    auto *kept = new VLCalendar;
    kept->exceptionName = "Kept";
    kept->isException = true;
    kept->isWork = false;
    kept->startDate = QDate(2024, 7, 1);
    kept->finishDate = QDate(2024, 7, 1);
    plan.doc.calendarList.append(kept);
    const QString before = documentState(plan.doc);
    const QString calendarsBefore = exceptionsText(plan.doc.calendarList);
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.calendarWidget()->setSelectedDate(QDate(2024, 6, 5));
    // Row 0 already holds "Kept", so the new name goes into row 1. After OK it still comes first,
    // because the list is ordered by start date and June precedes July.
    editCell(dialog.exceptionTable(), 1, 0, QStringLiteral("Works late"));
    editCell(dialog.dayTimeTable(), 2, 0, QTime(18, 0));
    dialog.weekDayBoxes().at(0)->setChecked(false);
    dialog.accepted();
    const QString after = documentState(plan.doc);
    const QString calendarsAfter = exceptionsText(plan.doc.calendarList);
    QCOMPARE(calendarsAfter, QStringLiteral("Works late 2024-06-05..2024-06-05 ex=1 work=1 [28800-43200,46800-61200]|"
                                            "Kept 2024-07-01..2024-07-01 ex=1 work=0 []"));
    // Only a start of 18:00, 64800 seconds, was typed. The new period gets an end one hour later,
    // 68400.
    QCOMPARE(periodsText(plan.doc.dayTimeList), QStringLiteral("28800-43200,46800-61200,64800-68400"));
    plan.doc.actionManager.undo(1);
    QCOMPARE(exceptionsText(plan.doc.calendarList), calendarsBefore);
    QCOMPARE(periodsText(plan.doc.dayTimeList), QStringLiteral("28800-43200,46800-61200"));
    QCOMPARE(documentState(plan.doc), before);
    plan.doc.actionManager.redo();
    QCOMPARE(exceptionsText(plan.doc.calendarList), calendarsAfter);
    QCOMPARE(documentState(plan.doc), after);
}

void tst_GanttOptionWidget::calendarsRoundTripThroughFile()
{
    Plan plan;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.calendarWidget()->setSelectedDate(QDate(2024, 12, 24));
    editCell(dialog.exceptionTable(), 0, 0, QStringLiteral("Christmas"));
    // Column 2 is the finish date. The exception began as the single selected day and now runs for
    // three days, from the 24th to the 26th.
    editCell(dialog.exceptionTable(), 0, 2, QDate(2024, 12, 26));
    dialog.exceptionTable()->setCurrentCell(0, 0);
    dialog.nonWorkChecked(true);
    dialog.calendarWidget()->setSelectedDate(QDate(2024, 12, 28));
    editCell(dialog.exceptionTable(), 1, 0, QStringLiteral("Saturday shift"));
    // Midnight as an end means the end of the day, 86400 and not 0, and the missing start is
    // filled in one hour earlier at 82800. Although typed on the calendar tab, the period lands in
    // the general working hours and not in an exception.
    editCell(dialog.cdrDayTimeTable(), 2, 1, QTime(0, 0));
    dialog.accepted();
    const QString calendars = exceptionsText(plan.doc.calendarList);
    QCOMPARE(calendars, QStringLiteral("Christmas 2024-12-24..2024-12-26 ex=1 work=0 []|"
                                       "Saturday shift 2024-12-28..2024-12-28 ex=1 work=1 [28800-43200,46800-61200]"));
    QCOMPARE(periodsText(plan.doc.dayTimeList), QStringLiteral("28800-43200,46800-61200,82800-86400"));

    QTemporaryDir dir;
    const QString path = dir.filePath("calendars.vlpx");
    QVERIFY2(plan.doc.save(path), qPrintable(plan.doc.errorString()));
    // Reading into a fresh document ensures that the compared values came from the file and not
    // from memory.
    VLDocument read;
    QVERIFY2(read.loadFromFile(path), qPrintable(read.errorString()));
    QCOMPARE(exceptionsText(read.calendarList), calendars);
    QCOMPARE(periodsText(read.dayTimeList), periodsText(plan.doc.dayTimeList));
    QCOMPARE(read.workDays[5], plan.doc.workDays[5]);
}

void tst_GanttOptionWidget::listsFromFileAreSorted()
{
    Plan plan;
    qDeleteAll(plan.doc.dayTimeList);
    // Overlapping periods as a damaged file may hold them; the order must still be total.
    plan.doc.dayTimeList = {new VLDayTime(46800, 61200), new VLDayTime(28800, 50400), new VLDayTime(28800, 43200)};
    // Builds an exception from its name and dates; the sorting check needs nothing else.
    auto exception = [](const QString &name, const QDate &from, const QDate &to) {
        auto *c = new VLCalendar;
        c->exceptionName = name;
        c->isException = true;
        c->startDate = from;
        c->finishDate = to;
        return c;
    };
    plan.doc.calendarList = {exception("late", QDate(2024, 8, 1), QDate(2024, 8, 2)),
                             exception("wide", QDate(2024, 6, 1), QDate(2024, 8, 30)),
                             exception("early", QDate(2024, 6, 1), QDate(2024, 6, 3))};
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    // The constructor alone has sorted the document's own list; OK was never called. Equal starts
    // are decided by the finish, so 28800-43200 comes before 28800-50400, and in the same way
    // "early" comes before "wide" below.
    QCOMPARE(periodsText(plan.doc.dayTimeList), QStringLiteral("28800-43200,28800-50400,46800-61200"));
    QStringList names;
    for (const VLCalendar *c : qAsConst(plan.doc.calendarList))
        names << c->exceptionName;
    QCOMPARE(names, QStringList({"early", "wide", "late"}));
    VLDayTime a(28800, 50400);
    VLDayTime b(46800, 61200);
    // Sorting needs a strict order: a period is not before itself, and of two different periods
    // exactly one comes first. The pair overlaps on purpose, as a comparison by end against start
    // could answer the same both ways.
    QVERIFY(!GanttOptionWidget::sortByDayTime(&a, &a));
    QVERIFY(GanttOptionWidget::sortByDayTime(&a, &b) != GanttOptionWidget::sortByDayTime(&b, &a));
}

// The month calendar shows the plan's first day, not the machine's today.
void tst_GanttOptionWidget::calendarOpensOnThePlan()
{
    Plan plan;
    {
        GanttOptionWidget dialog(&plan.doc, &plan.chart);
        CalendarWidget *calendar = dialog.calendarWidget();
        // The project starts on Monday and "now" is Monday too, so Wednesday can only come from
        // the earliest task.
        QCOMPARE(calendar->selectedDate(), kMonday.addDays(2));
        QCOMPARE(calendar->yearShown(), 2024);
        QCOMPARE(calendar->monthShown(), 6);
    }
    // Without tasks: the project's start.
    VLDocument empty;
    // "Now" is in March and the project starts in February, so the two sources cannot be confused.
    // The chart still belongs to the other plan, which shows that the date comes from the document
    // passed in.
    empty.fixedNowSecs = daySecs(QDate(2023, 3, 15)) + 12 * 3600;
    empty.startDate = daySecs(QDate(2023, 2, 6));
    empty.finishDate = daySecs(QDate(2023, 2, 10));
    GanttOptionWidget dialog(&empty, &plan.chart);
    QCOMPARE(dialog.calendarWidget()->selectedDate(), QDate(2023, 2, 6));
    QCOMPARE(dialog.calendarWidget()->monthShown(), 2);
}

// The period tables show their first column whole: it starts at the table's edge, which has a
// line (the table has no frame and the grid draws none there), and the table lies in its tab.
void tst_GanttOptionWidget::dayTablesAreNotClipped()
{
    Plan plan;
    GanttOptionWidget dialog(&plan.doc, &plan.chart);
    dialog.show();
    // Positions and pixels are dependable once the window has been laid out and shown, so the test
    // waits for that before it measures.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int tab = 0; tab < 2; ++tab) {
        dialog.tabWidget()->setCurrentIndex(tab);
        TimeTable *table = tab == 0 ? dialog.dayTimeTable() : dialog.cdrDayTimeTable();
        // Switching tabs may take effect a little later, so this check is repeated until it holds
        // or times out.
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->horizontalScrollBar()->value(), 0);
        QCOMPARE(table->columnViewportPosition(0), 0);
        const QImage body = table->viewport()->grab().toImage();
        // Looks at the leftmost pixel at half height, which must have the grey of the line. A
        // column shifted or cut at the left would show another colour there.
        QCOMPARE(QColor(body.pixel(0, body.height() / 2)), QColor(0xbe, 0xbe, 0xbe));
        // The table's corner is converted to the coordinates of the tab page, because the
        // rectangle it is compared with starts at that page's own origin.
        const QRect inTab(table->mapTo(dialog.tabWidget()->currentWidget(), QPoint()), table->size());
        QVERIFY(dialog.tabWidget()->currentWidget()->rect().contains(inTab));
    }
}

// Supplies main with a QApplication, which widgets need. The moc output is included below it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_GanttOptionWidget)
#include "tst_ganttoptionwidget.moc"
