#ifndef GANTTOPTIONWIDGET_H
#define GANTTOPTIONWIDGET_H

#include "flatdialog.h"
#include "projecteditor.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

class CalendarWidget;
class GanttGraphicsView;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QTabWidget;
class QTableWidgetItem;
class StyleButton;
class TimeTable;
class VLCalendar;
class VLDocument;
struct VLDayTime;

// The "Working Hours" dialog: timescale units, date format, automatic progress and report title
// colour on the General tab, the working week and the working periods of the day, and the dated
// exceptions on the Calendar tab. It edits copies; OK writes them into the document as one
// "Option" undo step and lays the leaf tasks out again on the new calendar.
class GanttOptionWidget : public FlatDialog
{
    Q_OBJECT
public:
    // Which column widths a table takes.
    enum TableType { GeneralDayTime = 0, CalendarDayTime = 1, ExceptionDays = 2 };

    // Without a document the dialog is an empty frame that can only be closed.
    GanttOptionWidget(VLDocument *document, GanttGraphicsView *view, QWidget *parent = nullptr);
    ~GanttOptionWidget() override;

    void initDialog();
    void setStartEditDate(const QDate &date);
    void setFinishEditDate(const QDate &date);

    // --- Working week and exceptions.
    void updateWeekOffText();
    void updateExceptionTable(bool grow);
    void removeCalendarAt(int index);
    bool isCalendarDateOverlap(const QDate &date, int row, bool isStart) const;
    bool isChangeExceptionTableData() const;
    static void oldToNewCalear(const VLCalendar *from, VLCalendar *to);
    // (start, finish) order: a strict weak order also on overlapping ranges from a file.
    static bool sortByCalendarDate(const VLCalendar *a, const VLCalendar *b);
    void updateTableWidth(TimeTable *table, TableType type);
    // The edits of the exception table's delegate; false when refused or dropped.
    bool setExceptionName(int row, const QString &text);
    bool setExceptionDate(int row, const QDate &date, bool isStart);
    // The date a row's Start (or Finish) cell holds; invalid for an empty cell.
    QDate exceptionCellDate(int row, bool isStart) const;

    // --- Working periods of the day.
    void updateDayTimeTable(bool grow);
    void updateCdrDayTimeTable(bool grow);
    bool isDayTimeOverlap(unsigned int secs, int row, bool isStart) const;
    bool isChangeDayTimeTableData() const;
    static bool sortByDayTime(const VLDayTime *a, const VLDayTime *b);
    // The edits of a period table's delegate on row; false when refused or dropped.
    bool setPeriodFrom(int row, const QTime &typed, const QTime &cellTo);
    bool setPeriodTo(int row, const QTime &typed, const QTime &cellFrom);
    // What the editor of an empty From or To cell proposes.
    QTime proposedFrom() const;
    QTime proposedTo() const;

    // --- For the delegates, the window and tests.
    VLDocument *document() const { return m_document; }
    const QList<VLCalendar *> &calendars() const { return m_calendars; }
    const QList<VLDayTime *> &dayTimes() const { return m_dayTimes; }
    TimeTable *exceptionTable() const { return m_exceptTable; }
    TimeTable *dayTimeTable() const { return m_timeTable; }
    TimeTable *cdrDayTimeTable() const { return m_cdrTimeTable; }
    CalendarWidget *calendarWidget() const { return m_calendar; }
    QCheckBox *nonWorkBox() const { return m_nonWorkBox; }
    QCheckBox *autoProgressBox() const { return m_autoProgressBox; }
    QList<QCheckBox *> weekDayBoxes() const { return m_weekDays; }
    QComboBox *majorCombo() const { return m_majorCombo; }
    QComboBox *minorCombo() const { return m_minorCombo; }
    QComboBox *dateFormatCombo() const { return m_dateFormatCombo; }
    StyleButton *titleColorButton() const { return m_colorButton; }
    QTabWidget *tabWidget() const { return m_tabs; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    QDateTimeEdit *startDateEdit() const { return m_startEdit; }
    QDateTimeEdit *finishDateEdit() const { return m_finishEdit; }
    unsigned int chosenMajorUnit() const { return m_majorUnit; }
    unsigned int chosenMinorUnit() const { return m_minorUnit; }
    // The texts of the overlap refusals and of the refused deletion of the last period.
    static QString dateOverlapText();
    static QString timeOverlapText();
    static QString lastPeriodText();
    static QString messageTitle();

    // Stands in for the colour dialog; gets the current colour, returns the chosen one or an
    // invalid colour for Cancel.
    using ColorHook = std::function<QColor(const QColor &current)>;
    static void setColorHook(const ColorHook &hook);

signals:
    // OK has written the options; the window refreshes its views and commands from these.
    void optionsApplied(bool committed, bool unitsChanged, bool dateFormatChanged);

public slots:
    void majorBox(int index);
    void minorBox(int index);
    void reportTitleColor();
    void autoProgreBox(bool isChecked);
    void accepted();
    void rejected();
    void itemExceptChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void cellExceptClicked(int row, int column);
    void addExceptRow();
    void deleteExceptRow();
    void itemCdrTimeChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void cdrAddTimeRow();
    void cdrDeleteTimeRow();
    void itemTimeChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void addTimeRow();
    void deleteTimeRow();
    void nonWorkChecked(bool isChecked);
    void workCheckBox();
    void tabChanged(int index);

private:
    void buildDialog();
    QWidget *createGeneralTab();
    QWidget *createCalendarTab();
    QBoxLayout *createGeneralLeft();
    QBoxLayout *createWeekDays();
    TimeTable *createDayTimeTable(bool calendarTab);
    StyleButton *textButton(const QString &text);
    void loadDateFormats();
    void fillMinorUnits(int major);
    void showPlanOnCalendar();
    void clearCalendar();
    void clearDayTimes();
    VLCalendar *newException(const QString &name, const QDate &date) const;
    void setExceptionCells(int row, const VLCalendar *calendar);
    void setNonWorkFrom(const VLCalendar *calendar);
    void updatePeriodTable(TimeTable *table, TableType type, bool grow);
    void deletePeriodRow(TimeTable *table, TableType type);
    void storePeriod(int row, unsigned int from, unsigned int to);
    void warn(const QString &text);

    // Applying on OK (ganttoptionwidgetapply.cpp).
    bool applyDateFormat();
    void readProjectDates(ProjectEditor::Options &options) const;
    // Copies of the exception and working-period tables, where they differ from the document's.
    void readCalendar(ProjectEditor::Options &options) const;

    VLDocument *m_document = nullptr;
    GanttGraphicsView *m_view = nullptr;
    StyleButton *m_colorButton = nullptr;
    QCheckBox *m_autoProgressBox = nullptr;
    QComboBox *m_dateFormatCombo = nullptr;
    QComboBox *m_majorCombo = nullptr;
    QComboBox *m_minorCombo = nullptr;
    unsigned int m_majorUnit = 3;
    unsigned int m_minorUnit = 4;
    QStringList m_unitNames;
    QDateTimeEdit *m_startEdit = nullptr;
    QDateTimeEdit *m_finishEdit = nullptr;
    QList<QCheckBox *> m_weekDays;
    QCheckBox *m_nonWorkBox = nullptr;
    CalendarWidget *m_calendar = nullptr;
    TimeTable *m_exceptTable = nullptr;
    TimeTable *m_cdrTimeTable = nullptr;
    TimeTable *m_timeTable = nullptr;
    QList<VLCalendar *> m_calendars;
    QList<VLDayTime *> m_dayTimes;
    QTabWidget *m_tabs = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    // The document's own project dates are kept when it has them.
    bool m_keepProjectDates = false;

    static ColorHook s_colorHook;
};

#endif
