// OK: the options written into the document as one "Option" step, and the leaf tasks laid out
// again on the new calendar with their working durations.
#include "ganttoptionwidget.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "ganttgraphicsview.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "undostep.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QVector>

#include <algorithm>

namespace {
unsigned int storedMinor(unsigned int major, unsigned int minor)
{
    return major == UnitYear ? minor : minor - major - 1;
}
} // namespace

void GanttOptionWidget::accepted()
{
    QDialog::accept();
    VLDocument *doc = m_document;
    if (!m_view || !doc || doc->dayTimeList.isEmpty() || !doc->taskCollection || !m_tabs)
        return;
    UndoStep step(doc, UndoOption, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    std::stable_sort(m_calendars.begin(), m_calendars.end(), sortByCalendarDate);
    std::stable_sort(m_dayTimes.begin(), m_dayTimes.end(), sortByDayTime);
    m_view->setTimeUnits(m_majorUnit, m_minorUnit);

    doc->autoPercent = m_autoProgressBox->isChecked();
    bool commit = doc->autoPercent;
    const bool unitsChanged = applyUnits();
    const bool dateFormatChanged = applyDateFormat();
    applyProjectDates();

    TaskEditor editor(doc, TaskEditor::CallersStep);
    const QList<double> durations = editor.workingDurations();
    bool reschedule = applyWeek();
    reschedule = applyExceptions() || reschedule;
    commit = commit || reschedule;
    if (applyPeriods())
        commit = reschedule = true;
    if (reschedule)
        editor.rescheduleOnCalendar(durations);

    // A step that changed nothing is dropped with its snapshot of every task.
    if (commit)
        step.commit();
    else
        step.abandon();
    if (unitsChanged)
        doc->autoZoom = false;
    if (unitsChanged && !commit)
        doc->isModified = true;
    doc->taskCollection->updateRageAndTaskPoint();
    doc->updateAutoPercent();
    m_view->updateTooSmallTotalWidth(doc->taskCollection);
    emit optionsApplied(commit, unitsChanged, dateFormatChanged);
}

bool GanttOptionWidget::applyUnits()
{
    VLDocument *doc = m_document;
    bool changed = false;
    if (doc->majorUnit != m_majorUnit) {
        doc->majorUnit = m_majorUnit;
        changed = true;
    }
    const unsigned int minor = storedMinor(m_majorUnit, m_minorUnit);
    if (doc->minorUnit != minor) {
        doc->minorUnit = minor;
        changed = true;
    }
    return changed;
}

bool GanttOptionWidget::applyDateFormat()
{
    const int index = m_dateFormatCombo->currentIndex();
    if (index < 0 || index >= DataFormat::s_dateFormats.size())
        return false;
    DataFormat::s_deftDateFmt = index;
    VLConfig &settings = VLDocument::s_config;
    const QString format = DataFormat::s_dateFormats.at(index);
    if (settings.dateFormat == format)
        return false;
    // A format picked here is the user's choice and survives the next start.
    settings.dateFormat = format;
    settings.formatMarks |= VLConfig::MarkDateFormat;
    return true;
}

void GanttOptionWidget::applyProjectDates()
{
    // Dates the document already holds came from a file and are kept; only a document without
    // any takes the range the chart shows.
    if (m_keepProjectDates)
        return;
    m_document->startDate = unsigned(qBound<qint64>(0, m_startEdit->dateTime().toSecsSinceEpoch(), 0xffffffffLL));
    m_document->finishDate = unsigned(qBound<qint64>(0, m_finishEdit->dateTime().toSecsSinceEpoch(), 0xffffffffLL));
}

bool GanttOptionWidget::applyWeek()
{
    QVector<bool> working;
    for (const QCheckBox *box : qAsConst(m_weekDays))
        working.append(box->isChecked());
    return TaskEditor(m_document).setWorkDays(working);
}

bool GanttOptionWidget::applyExceptions()
{
    if (!isChangeExceptionTableData())
        return false;
    QList<VLCalendar *> &stored = m_document->calendarList;
    for (VLCalendar *calendar : qAsConst(stored)) {
        if (calendar)
            calendar->clear();
    }
    qDeleteAll(stored);
    stored.clear();
    for (const VLCalendar *calendar : qAsConst(m_calendars)) {
        auto *copy = new VLCalendar;
        oldToNewCalear(calendar, copy);
        stored.append(copy);
    }
    return true;
}

bool GanttOptionWidget::applyPeriods()
{
    if (!isChangeDayTimeTableData())
        return false;
    qDeleteAll(m_document->dayTimeList);
    m_document->dayTimeList.clear();
    for (const VLDayTime *period : qAsConst(m_dayTimes))
        m_document->dayTimeList.append(new VLDayTime(*period));
    return true;
}
