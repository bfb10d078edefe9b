// OK: the options written into the document as one "Option" step, and the leaf tasks laid out
// again on the new calendar with their working durations.
#include "ganttoptionwidget.h"

#include "dataformat.h"
#include "ganttgraphicsview.h"
#include "projecteditor.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QVector>

#include <algorithm>

void GanttOptionWidget::accepted()
{
    QDialog::accept();
    VLDocument *doc = m_document;
    if (!m_view || !doc || doc->dayTimeList.isEmpty() || !doc->taskCollection || !m_tabs)
        return;
    std::stable_sort(m_calendars.begin(), m_calendars.end(), sortByCalendarDate);
    std::stable_sort(m_dayTimes.begin(), m_dayTimes.end(), sortByDayTime);
    ProjectEditor::Options options;
    options.autoPercent = m_autoProgressBox->isChecked();
    options.majorUnit = m_majorUnit;
    options.minorUnit = m_minorUnit;
    const bool dateFormatChanged = applyDateFormat();
    readProjectDates(options);
    for (const QCheckBox *box : qAsConst(m_weekDays))
        options.workDays.append(box->isChecked());
    readCalendar(options);
    // The chart follows the units from the document's notifier.
    const ProjectEditor::Applied applied = ProjectEditor(doc).applyOptions(options);
    m_view->updateTooSmallTotalWidth(doc->taskCollection);
    emit optionsApplied(applied.committed, applied.unitsChanged, dateFormatChanged);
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

void GanttOptionWidget::readProjectDates(ProjectEditor::Options &options) const
{
    // Dates the document already holds came from a file and are kept; only a document without
    // any takes the range the chart shows.
    if (m_keepProjectDates)
        return;
    options.setDates = true;
    options.startDate = unsigned(qBound<qint64>(0, m_startEdit->dateTime().toSecsSinceEpoch(), 0xffffffffLL));
    options.finishDate = unsigned(qBound<qint64>(0, m_finishEdit->dateTime().toSecsSinceEpoch(), 0xffffffffLL));
}

void GanttOptionWidget::readCalendar(ProjectEditor::Options &options) const
{
    options.replaceExceptions = isChangeExceptionTableData();
    if (options.replaceExceptions) {
        for (const VLCalendar *calendar : qAsConst(m_calendars)) {
            auto *copy = new VLCalendar;
            oldToNewCalear(calendar, copy);
            options.exceptions.append(copy);
        }
    }
    options.replacePeriods = isChangeDayTimeTableData();
    if (options.replacePeriods) {
        for (const VLDayTime *period : qAsConst(m_dayTimes))
            options.periods.append(new VLDayTime(*period));
    }
}
