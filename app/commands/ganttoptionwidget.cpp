/*
 * Builds a modal dialog with a General and a Calendar tab and fills it from one document.
 * buildDialog creates the widgets first, then initDialog loads the dates, units, work days,
 * calendar entries and working periods into them. The calendar entries and periods are copied into
 * m_calendars and m_dayTimes, which the dialog owns, and unit choices are kept in m_majorUnit and
 * m_minorUnit. The report title color is different: it goes straight to CustomView when it is
 * picked.
 */
#include "ganttoptionwidget.h"

#include "calendarwidget.h"
#include "commandmessage.h"
#include "customview.h"
#include "dataformat.h"
#include "daytimedelegate.h"
#include "exceptiondelegate.h"
#include "ganttgraphicsview.h"
#include "imagepath.h"
#include "stylebutton.h"
#include "timetable.h"
#include "unitutil.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

GanttOptionWidget::ColorHook GanttOptionWidget::s_colorHook;

namespace {
// Scales a length to the screen and cuts off the fraction: at a factor of 1.5, 23 gives 34.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// 24 August 2014, 20:07: the sample every date format is shown with.
const double kSampleDay = 41875.8382;

// The minimum is raised to the text's own width, so a long translation is not cut off. With 0 the
// label keeps its default minimum.
QLabel *label(const QString &text, int minimumWidth = 0)
{
    auto *l = new QLabel(text);
    if (minimumWidth > 0)
        l->setMinimumWidth(qMax(px(minimumWidth), l->sizeHint().width()));
    return l;
}

// Combo boxes, date editors and group boxes of the General tab grow sideways only.
void fixHeight(QWidget *widget, int height)
{
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Group boxes pass 0 and take their height from their content.
    if (height > 0)
        widget->setFixedHeight(px(height));
}

// Labels stacked over each other get one width, so that their fields line up.
void sameWidth(QLabel *a, QLabel *b)
{
    // Works on the minimum widths that label() has set; a label made without one would count as 0
    // here.
    const int width = qMax(a->minimumWidth(), b->minimumWidth());
    a->setMinimumWidth(width);
    b->setMinimumWidth(width);
}

// The layout has no parent yet, so the caller has to add it to another one; it may append a
// stretch first.
QHBoxLayout *row(QWidget *first, QWidget *second)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(px(6));
    layout->addWidget(first);
    layout->addWidget(second);
    return layout;
}
} // namespace

GanttOptionWidget::GanttOptionWidget(VLDocument *document, GanttGraphicsView *view, QWidget *parent)
    : FlatDialog(parent)
    , m_document(document)
    , m_view(view)
{
    // Positions in this list serve as unit numbers, and minorBox looks names up in it, so the
    // order must stay that of the Unit constants and the names must differ from each other.
    m_unitNames << tr("Year") << tr("Quarter") << tr("Month") << tr("Week") << tr("Day") << tr("Hour")
                << tr("Minute");
    // Without a document neither widgets nor data are set up.
    if (!m_document)
        return;
    buildDialog();
    initDialog();
}

// Deletes the dialog's own copies; the document's calendars and periods are separate objects and
// stay.
GanttOptionWidget::~GanttOptionWidget()
{
    clearCalendar();
    clearDayTimes();
}

// The hook replaces the color dialog in reportTitleColor; an empty one brings the dialog back.
void GanttOptionWidget::setColorHook(const ColorHook &hook)
{
    s_colorHook = hook;
}

QString GanttOptionWidget::messageTitle()
{
    return tr("Velmora Project");
}

QString GanttOptionWidget::dateOverlapText()
{
    return tr("Date intervals overlap, please change the range.");
}

QString GanttOptionWidget::timeOverlapText()
{
    return tr("Time intervals overlap, please change the range.");
}

QString GanttOptionWidget::lastPeriodText()
{
    return tr("The working day needs at least one working period, so the last one cannot be deleted.");
}

void GanttOptionWidget::warn(const QString &text)
{
    CommandMessage::warning(this, messageTitle(), text);
}

void GanttOptionWidget::buildDialog()
{
    setModal(true);
    setFixedSize(px(500), px(560));
    setWindowTitle(tr("Working Hours"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/home/image32/home/working_hours.svg"))));

    m_tabs = new QTabWidget(this);
    m_tabs->setFont(VLVersion::s_font);
    m_tabs->setTabPosition(QTabWidget::North);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->addTab(createGeneralTab(), tr("General"));
    m_tabs->addTab(createCalendarTab(), tr("Calendar"));
    m_tabs->setCurrentIndex(0);
    // Connected after the tabs are added: adding the first one emits currentChanged, which would
    // refresh a table before initDialog has loaded any data.
    connect(m_tabs, &QTabWidget::currentChanged, this, &GanttOptionWidget::tabChanged);

    m_buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_buttons->setCenterButtons(false);
    QPushButton *ok = m_buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *cancel = m_buttons->addButton(QDialogButtonBox::Cancel);
    ok->setText(tr("OK"));
    cancel->setText(tr("Cancel"));
    const QString look = QStringLiteral("QPushButton{color:#3c3c3c;}QPushButton: disabled{color:#a0a0a0;}");
    ok->setStyleSheet(look);
    cancel->setStyleSheet(look);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &GanttOptionWidget::accepted);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &GanttOptionWidget::rejected);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(px(6));
    layout->setContentsMargins(px(15), px(45), px(15), px(15));
    layout->addWidget(m_tabs);
    layout->addStretch();
    layout->addWidget(m_buttons);
}

StyleButton *GanttOptionWidget::textButton(const QString &text)
{
    auto *button = new StyleButton;
    button->setStyleType(StyleButton::SideText);
    button->m_sideText = text;
    button->setText(text);
    button->setFixedSize(px(60), px(23));
    return button;
}

QBoxLayout *GanttOptionWidget::createGeneralLeft()
{
    auto *left = new QVBoxLayout;
    left->setSpacing(px(8));

    m_colorButton = new StyleButton;
    m_colorButton->setFixedSize(px(40), px(20));
    m_colorButton->setStyleType(StyleButton::Swatch);
    m_colorButton->setPopupMode(QToolButton::DelayedPopup);
    m_colorButton->updateColorSelect(QBrush(CustomView::s_titleColor));
    connect(m_colorButton, &QToolButton::clicked, this, &GanttOptionWidget::reportTitleColor);
    auto *colorRow = row(label(tr("Report Title Color:")), m_colorButton);
    colorRow->addStretch();
    left->addLayout(colorRow);

    m_autoProgressBox = new QCheckBox;
    m_autoProgressBox->setFixedHeight(px(30));
    // clicked comes from the user alone, so the setChecked call in initDialog does not raise the
    // question.
    connect(m_autoProgressBox, &QCheckBox::clicked, this, &GanttOptionWidget::autoProgreBox);
    auto *autoRow = new QHBoxLayout;
    autoRow->addWidget(label(tr("Auto Progress:")));
    autoRow->addSpacing(px(163));
    autoRow->addWidget(m_autoProgressBox);
    autoRow->addStretch();
    left->addLayout(autoRow);

    m_dateFormatCombo = new QComboBox;
    fixHeight(m_dateFormatCombo, 23);
    left->addLayout(row(label(tr("Date Format:"), 77), m_dateFormatCombo));

    auto *units = new QGroupBox;
    fixHeight(units, 0);
    auto *unitLayout = new QVBoxLayout(units);
    unitLayout->setSpacing(px(12));
    m_majorCombo = new QComboBox;
    m_minorCombo = new QComboBox;
    fixHeight(m_majorCombo, 23);
    fixHeight(m_minorCombo, 23);
    // Hour is the last major unit offered, which leaves Minute as its minor unit.
    for (unsigned int unit = UnitYear; unit <= UnitHour; ++unit)
        m_majorCombo->addItem(m_unitNames.at(unit));
    // activated is not emitted by setCurrentIndex, so loading the document's units in initDialog
    // does not run majorBox, which would reset the minor unit.
    connect(m_majorCombo, QOverload<int>::of(&QComboBox::activated), this, &GanttOptionWidget::majorBox);
    connect(m_minorCombo, QOverload<int>::of(&QComboBox::activated), this, &GanttOptionWidget::minorBox);
    QLabel *majorLabel = label(tr("Major Unit:"), 67);
    QLabel *minorLabel = label(tr("Minor Unit:"), 67);
    sameWidth(majorLabel, minorLabel);
    unitLayout->addSpacing(px(6));
    unitLayout->addLayout(row(majorLabel, m_majorCombo));
    unitLayout->addLayout(row(minorLabel, m_minorCombo));
    unitLayout->addSpacing(px(6));
    left->addWidget(units);
    left->addSpacing(px(22));

    auto *dates = new QGroupBox;
    fixHeight(dates, 0);
    auto *dateLayout = new QVBoxLayout(dates);
    m_startEdit = new QDateTimeEdit(QDateTime::currentDateTime());
    m_finishEdit = new QDateTimeEdit(QDateTime::currentDateTime());
    QString format = DataFormat::currentDateFormat();
    // A date-only format gets a time part, since both fields hold a date and a time: "yyyy-MM-dd"
    // becomes "yyyy-MM-dd hh:mm".
    if (!format.contains(QLatin1Char('h')))
        format += QStringLiteral(" hh:mm");
    for (QDateTimeEdit *edit : {m_startEdit, m_finishEdit}) {
        edit->setDisplayFormat(format);
        // The fields only show the range; the user cannot type in them, and the program sets them
        // through initDialog, setStartEditDate and setFinishEditDate.
        edit->setEnabled(false);
        edit->setCalendarPopup(true);
        fixHeight(edit, 23);
        // Wide enough for a whole date and time beside the popup button.
        const QString widest = QDateTime(QDate(2000, 12, 28), QTime(23, 58)).toString(format);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(widest) + px(34));
    }
    QLabel *startLabel = label(tr("Start Date:"), 67);
    QLabel *finishLabel = label(tr("Finish Date:"), 67);
    sameWidth(startLabel, finishLabel);
    dateLayout->addLayout(row(startLabel, m_startEdit));
    dateLayout->addLayout(row(finishLabel, m_finishEdit));
    left->addWidget(dates);
    left->addStretch();
    return left;
}

QWidget *GanttOptionWidget::createGeneralTab()
{
    auto *page = new QWidget;
    auto *right = new QVBoxLayout;
    right->setSpacing(px(6));
    auto *week = new QGroupBox;
    week->setLayout(createWeekDays());
    right->addWidget(week);
    right->addSpacing(px(53));
    right->addWidget(label(tr("Day working time table:")));
    m_timeTable = createDayTimeTable(false);
    right->addWidget(m_timeTable);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(px(6));
    buttons->addStretch();
    StyleButton *add = textButton(tr("Add"));
    StyleButton *remove = textButton(tr("Delete"));
    connect(add, &QToolButton::clicked, this, &GanttOptionWidget::addTimeRow);
    connect(remove, &QToolButton::clicked, this, &GanttOptionWidget::deleteTimeRow);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    right->addLayout(buttons);
    right->addStretch();

    // Adding the two columns to the page's layout makes the page the parent of their widgets,
    // which have had none until now.
    auto *columns = new QHBoxLayout(page);
    columns->setSpacing(px(6));
    columns->addLayout(createGeneralLeft());
    columns->addLayout(right);
    return page;
}

// Replaces the date and keeps the time of day already in the field. Does nothing before the field
// exists.
void GanttOptionWidget::setStartEditDate(const QDate &date)
{
    if (m_startEdit)
        m_startEdit->setDate(date);
}

void GanttOptionWidget::setFinishEditDate(const QDate &date)
{
    if (m_finishEdit)
        m_finishEdit->setDate(date);
}

// Empties each entry before deleting it and passes over nulls. The list is cleared as well,
// because both initDialog and the destructor call this and the pointers must not be deleted twice.
void GanttOptionWidget::clearCalendar()
{
    for (VLCalendar *calendar : qAsConst(m_calendars)) {
        if (calendar)
            calendar->clear();
    }
    qDeleteAll(m_calendars);
    m_calendars.clear();
}

void GanttOptionWidget::clearDayTimes()
{
    qDeleteAll(m_dayTimes);
    m_dayTimes.clear();
}

// Orders by start date, then by finish date. Two nulls compare as equal, since neither goes before
// the other, which keeps the ordering valid for stable_sort.
bool GanttOptionWidget::sortByCalendarDate(const VLCalendar *a, const VLCalendar *b)
{
    // Null entries go last.
    if (!a || !b)
        return a && !b;
    if (a->startDate != b->startDate)
        return a->startDate < b->startDate;
    return a->finishDate < b->finishDate;
}

// Same scheme as sortByCalendarDate: a period starting at second 28800 goes before one starting at
// 46800, and equal starts are decided by the finish.
bool GanttOptionWidget::sortByDayTime(const VLDayTime *a, const VLDayTime *b)
{
    if (!a || !b)
        return a && !b;
    if (a->startSecs != b->startSecs)
        return a->startSecs < b->startSecs;
    return a->finishSecs < b->finishSecs;
}

void GanttOptionWidget::loadDateFormats()
{
    m_dateFormatCombo->clear();
    // One entry per format in list order, so an index in the box is also an index in
    // s_dateFormats.
    for (const QString &format : qAsConst(DataFormat::s_dateFormats))
        m_dateFormatCombo->addItem(DataFormat::daysToDateString(kSampleDay, format));
    // With no formats the box is empty and the upper bound used below would be -1.
    if (DataFormat::s_dateFormats.isEmpty())
        return;
    VLConfig &settings = VLDocument::s_config;
    // A format marked as set in the configuration is selected; if the list lacks it, indexOf gives
    // -1 and qMax turns that into the first entry. Otherwise the current format is stored in the
    // configuration and the default index, clamped to the list, is selected.
    if (settings.formatMarks & VLConfig::MarkDateFormat) {
        m_dateFormatCombo->setCurrentIndex(qMax(0, DataFormat::s_dateFormats.indexOf(settings.dateFormat)));
    } else {
        settings.dateFormat = DataFormat::currentDateFormat();
        m_dateFormatCombo->setCurrentIndex(qBound(0, DataFormat::s_deftDateFmt, m_dateFormatCombo->count() - 1));
    }
}

// The month calendar opens where the plan is: on its first task's start, else on the dates the
// dialog shows, else on the document's today. Never on the machine's today.
void GanttOptionWidget::showPlanOnCalendar()
{
    if (!m_calendar || !m_document)
        return;
    // Zero stands for "none yet" here and for "no start" in a task. Starts of 0, 500 and 300
    // therefore give 300.
    unsigned int first = 0;
    for (const VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (task && task->start != 0 && (first == 0 || task->start < first))
            first = task->start;
    }
    QDate date;
    if (first != 0)
        date = QDateTime::fromSecsSinceEpoch(qint64(first)).date();
    else if (m_keepProjectDates)
        date = m_startEdit->date();
    else
        date = QDateTime::fromSecsSinceEpoch(qint64(m_document->currentSecs())).date();
    if (!date.isValid())
        return;
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
}

// The minor unit is finer than the major one, except that Year also allows Year itself. For Month,
// number 2, the list starts at Week, number 3.
void GanttOptionWidget::fillMinorUnits(int major)
{
    m_minorCombo->clear();
    for (int unit = major == UnitYear ? 0 : major + 1; unit < m_unitNames.size(); ++unit)
        m_minorCombo->addItem(m_unitNames.at(unit));
}

void GanttOptionWidget::initDialog()
{
    VLDocument *doc = m_document;
    // A document without working periods leaves the dialog at the state buildDialog gave it.
    if (!doc || doc->dayTimeList.isEmpty() || !m_tabs)
        return;
    // This sorts the document's own lists, not the copies, so the copies made below come out in
    // date and time order. Equal entries keep their order.
    std::stable_sort(doc->calendarList.begin(), doc->calendarList.end(), sortByCalendarDate);
    std::stable_sort(doc->dayTimeList.begin(), doc->dayTimeList.end(), sortByDayTime);
    m_autoProgressBox->setChecked(doc->autoPercent);
    loadDateFormats();

    // The dates the document holds are shown and kept; without any, the chart's range.
    m_keepProjectDates = doc->startDate != 0 || doc->finishDate != 0;
    const unsigned int start = m_keepProjectDates ? doc->startDate : (m_view ? m_view->rangeStart() : 0);
    const unsigned int finish = m_keepProjectDates ? doc->finishDate : (m_view ? m_view->rangeEnd() : 0);
    // With neither document dates nor a view, the fields keep the current time they were created
    // with.
    if (m_keepProjectDates || m_view) {
        m_startEdit->setDateTime(QDateTime::fromSecsSinceEpoch(qint64(start)));
        m_finishEdit->setDateTime(QDateTime::fromSecsSinceEpoch(qint64(finish)));
    }
    if (!doc->taskCollection)
        return;

    // The old copies go first, so that a repeated call neither leaks them nor doubles the entries.
    clearCalendar();
    for (const VLCalendar *calendar : qAsConst(doc->calendarList)) {
        auto *copy = new VLCalendar;
        oldToNewCalear(calendar, copy);
        m_calendars.append(copy);
    }
    updateExceptionTable(true);
    // Has to follow the filling of the start field and m_keepProjectDates, because it falls back
    // on them when no task has a start.
    showPlanOnCalendar();
    clearDayTimes();
    for (const VLDayTime *period : qAsConst(doc->dayTimeList)) {
        if (period)
            m_dayTimes.append(new VLDayTime(*period));
    }
    updateDayTimeTable(true);
    updateCdrDayTimeTable(true);
    // Bounded by both the seven days and the number of check boxes.
    for (int day = 0; day < 7 && day < m_weekDays.size(); ++day)
        m_weekDays.at(day)->setChecked(doc->workDays[day]);
    updateWeekOffText();
    // The units are loaded only when there is a chart view.
    if (!m_view)
        return;

    // A stored unit beyond Hour is shown as Hour, the last entry of the major box.
    const int major = int(qMin(doc->majorUnit, unsigned(UnitHour)));
    fillMinorUnits(major);
    m_majorUnit = unsigned(major);
    m_minorUnit = unsigned(doc->getMinorUnit());
    m_majorCombo->setCurrentIndex(major);
    // The document's minorUnit is taken as a position in the list just filled, while m_minorUnit
    // holds a unit number. The list must therefore be filled for the right major unit first; a
    // position past its end selects the last entry.
    m_minorCombo->setCurrentIndex(qBound(0, int(doc->minorUnit), m_minorCombo->count() - 1));
}

// Takes effect at once in the shared CustomView color, without waiting for OK. An invalid color,
// which the color dialog returns on cancel, changes nothing.
void GanttOptionWidget::reportTitleColor()
{
    const QColor chosen = s_colorHook ? s_colorHook(CustomView::s_titleColor)
                                      : QColorDialog::getColor(CustomView::s_titleColor, this);
    if (!chosen.isValid())
        return;
    CustomView::s_titleColor = chosen;
    m_colorButton->updateColorSelect(QBrush(chosen));
}

// The click has already switched the box, so the question asks about the new state, and anything
// but a confirmation switches it back. The document is not changed here.
void GanttOptionWidget::autoProgreBox(bool isChecked)
{
    const QString text = isChecked
        ? tr("The progress is automatically set to the current time, causing the progress you set to be invalid "
             "and cannot be saved. <br/>Are you sure to do this?")
        : tr("Progress is not automatically set, you can set the progress value according to the project "
             "progress. <br/>Are you sure to do this?");
    if (CommandMessage::question(this, tr("Velmora"), text, tr("OK"), tr("Cancel")))
        return;
    // setChecked does not emit clicked, so the question is not asked again; the blocker holds back
    // the box's other change signals too.
    const QSignalBlocker blocker(m_autoProgressBox);
    m_autoProgressBox->setChecked(!isChecked);
}

// A new major unit discards the old minor choice and takes the first one allowed: Week, number 3,
// gives Day, number 4, while Year gives Year.
void GanttOptionWidget::majorBox(int index)
{
    if (index < 0)
        return;
    fillMinorUnits(index);
    m_majorUnit = unsigned(index);
    // Must follow the same rule as fillMinorUnits, so that the number belongs to entry 0 of the
    // refilled box.
    m_minorUnit = unsigned(index == UnitYear ? 0 : index + 1);
    m_minorCombo->setCurrentIndex(0);
}

// The position is ignored because its meaning shifts with the major unit. Under Month, entry 1 is
// Day, and looking up the name gives its unit number, 4.
void GanttOptionWidget::minorBox(int)
{
    const int unit = m_unitNames.indexOf(m_minorCombo->currentText());
    if (unit >= 0)
        m_minorUnit = unsigned(unit);
}

// Only closes the dialog with the Rejected result; a title color picked earlier stays, since it is
// already in CustomView.
void GanttOptionWidget::rejected()
{
    QDialog::reject();
}

void GanttOptionWidget::itemExceptChanged(QTableWidgetItem *, QTableWidgetItem *)
{
}

void GanttOptionWidget::itemCdrTimeChanged(QTableWidgetItem *, QTableWidgetItem *)
{
}

void GanttOptionWidget::itemTimeChanged(QTableWidgetItem *, QTableWidgetItem *)
{
}

// Refreshes the period table of the tab that comes to the front. Index 0 is General because
// buildDialog adds it first; changing that order means changing this test.
void GanttOptionWidget::tabChanged(int index)
{
    if (index == 0)
        updateDayTimeTable(false);
    else
        updateCdrDayTimeTable(false);
}
