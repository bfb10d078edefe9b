// The chart's tooltips (hover, progress drag, finish drag) and the Start and Finish values
// typed elsewhere, which reach the schedule through the chart.
#include "ganttgraphicsview.h"

#include "dataformat.h"
#include "gantttimescale.h"
#include "gtreeview.h"
#include "rowcolumndata.h"
#include "taskeditor.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QHelpEvent>
#include <QToolTip>

#include <cmath>

namespace {
// Passed to QToolTip::showText as its display time in milliseconds: a tip goes after ten seconds
// even if the pointer stays inside its rectangle.
constexpr int kTipMsecs = 10000;

double scaled(double v)
{
    return v * UnitUtil::dpiScale96();
}

QString dateText(const QDateTime &t)
{
    return VLVersion::s_locale.toString(t, GanttTimescale::defaultDateFormat());
}

QString dateTimeText(const QDateTime &t)
{
    return VLVersion::s_locale.toString(t, GanttTimescale::defaultDateFormat() + QStringLiteral(" hh:mm"));
}

// Seconds are counted from the UTC epoch; with no time spec given, the result is in local time, so
// the texts show the user's own clock.
QDateTime localDateTime(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs));
}
} // namespace

// Tooltip requests are answered here for the viewport, and other events go on to the base class.
// With no task under the pointer the old tip is hidden and the event ignored; true is returned in
// both cases, so the base class does not handle the request again.
bool GanttGraphicsView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    if (!showTaskInformation(static_cast<QHelpEvent *>(event)->pos())) {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

// Picks the unit for durations in the tips from the document's minor unit and writes its suffix.
// Units below the hour are told in days, hours and minutes in themselves; another value gives an
// empty suffix with UnitYear. Without a document the day is used.
int GanttGraphicsView::tipUnit(QString *suffix) const
{
    const int minor = m_document ? m_document->getMinorUnit() : int(UnitDay);
    if (minor < int(UnitHour)) {
        *suffix = tr("d");
        return UnitDay;
    }
    if (minor == int(UnitHour)) {
        *suffix = tr("h");
        return UnitHour;
    }
    if (minor == int(UnitMinute)) {
        *suffix = tr("min");
        return UnitMinute;
    }
    suffix->clear();
    return UnitYear;
}

double GanttGraphicsView::tipDuration(const VLTaskInfo *task, unsigned int end, int unit) const
{
    // The times are unsigned, so a reversed span has no negative form: an end at or before the
    // start gives 0, and the helpers below get only a positive span.
    if (end <= task->start)
        return 0;
    const unsigned int secs = VLTaskInfo::getDurationSecs(m_document, task->start, end, unsigned(unit));
    return VLTaskInfo::getDurationValue(m_document, secs, unit);
}

// Builds the hover text as rich text. A milestone gets its name and finish only; other tasks add
// start, duration and progress. Without a document, timeline or task the text is empty.
QString GanttGraphicsView::taskInformationText(VLTaskInfo *task) const
{
    if (!m_document || !m_document->taskCollection || !task)
        return QString();
    // The text holds <br /> and is shown as HTML, so a name such as "a<b" must be escaped or part
    // of it would be read as a tag.
    const QString name = task->name.toHtmlEscaped();
    const QString finishText = dateTimeText(VLTaskInfo::showFinishDateTime(m_document, task->start, task->finish));
    if (task->milestone)
        return tr("Task: ") + name + QStringLiteral("<br />") + tr("Finish: ") + finishText;
    QString suffix;
    const int unit = tipUnit(&suffix);
    const double d = tipDuration(task, task->finish, unit);
    unsigned int c = VLTaskInfo::getTaskPercentFinishSecs(m_document, task);
    if (c == m_document->taskCollection->secsFromPosition(task->beginPoint.x()))
        ++c;
    // The done part is measured from the task's start to this adjusted end, in the same unit as
    // the full duration, so the two figures can be compared.
    c = VLTaskCollection::reduceFinishOnDayOff(m_document, c, true);
    const double done = tipDuration(task, c, unit);
    const QString startText = dateTimeText(VLTaskInfo::showDateTime(m_document, task->start, true));
    // percent is a fraction: 0.25 is shown as 25%.
    const QString percent = DataFormat::formatNumber(task->percent * 100, 0, 1, 1) + QLatin1Char('%');
    QString text = tr("Task:") + name + QStringLiteral("<br />") + startText + QLatin1Char(' ') + finishText
        + QStringLiteral("<br />") + tr("Duration:") + QLatin1Char(' ') + DataFormat::formatNumber(d, 3, 1, 1)
        + QLatin1Char(' ') + suffix + QStringLiteral("<br />") + tr("Progress:") + QLatin1Char(' ') + percent
        + QLatin1Char('(') + DataFormat::formatNumber(done, 3, 1, 1) + suffix + QLatin1Char(')');
    // Priority 0 and empty resource names add no line, so the tip grows only with what is set.
    if (task->priority != 0)
        text += QStringLiteral("<br />") + tr("Priority:") + QLatin1Char(' ') + QString::number(task->priority);
    if (!task->resourceNames.isEmpty())
        text += QStringLiteral("<br />") + tr("Resources:") + QLatin1Char(' ') + task->resourceNames.toHtmlEscaped();
    return text;
}

QString GanttGraphicsView::progressInformationText(VLTaskInfo *task) const
{
    if (!m_document || !m_document->taskCollection || !task)
        return QString();
    QString suffix;
    const int unit = tipUnit(&suffix);
    unsigned int c = VLTaskInfo::getTaskPercentFinishSecs(m_document, task);
    // An end exactly on the bar's left edge is moved on by one second because the date below is
    // taken from c - 1. At 00:00 on the 10th, c - 1 would fall on the 9th; with the added second
    // it is 00:00 on the 10th.
    if (c == m_document->taskCollection->secsFromPosition(task->beginPoint.x()))
        ++c;
    const double done = tipDuration(task, c, unit);
    // The end is exclusive, so the date is read one second earlier: an end at 00:00 on the 12th
    // shows the 11th. The test for 0 keeps the unsigned subtraction from wrapping round.
    return RowColumnData::s_columnNames.value(RowColumnData::ColProgress) + QLatin1Char(':') + QLatin1Char(' ')
        + DataFormat::formatNumber(task->percent * 100, 0, 1, 1) + QLatin1Char('%') + QLatin1Char('(')
        + DataFormat::formatNumber(done, 0, 1, 1) + suffix + QLatin1Char(')') + QStringLiteral("<br />")
        + tr("Percentage Complete:") + QLatin1Char(' ') + dateText(localDateTime(c > 0 ? c - 1 : 0));
}

// Works the finish out from the bar's drawn right edge, beginPoint.x() plus countWidth, and not
// from task->finish, so the tip follows the width the bar has at that moment.
QString GanttGraphicsView::finishInformationText(VLTaskInfo *task) const
{
    if (!m_document || !m_document->taskCollection || !task)
        return QString();
    QString suffix;
    const int unit = tipUnit(&suffix);
    const VLTaskCollection *timeline = m_document->taskCollection;
    const unsigned int e =
        task->onHalfOrOneDaySecs(m_document, timeline->secsFromPosition(task->beginPoint.x() + task->countWidth));
    const int minor = m_document->getMinorUnit();
    // Only with hours or minutes as minor unit does the edge go through secsHourTransDay; with
    // coarser units it is used as it came from onHalfOrOneDaySecs.
    const unsigned int clock = minor == UnitHour || minor == UnitMinute ? VLTaskInfo::secsHourTransDay(m_document, e) : e;
    const unsigned int f = VLTaskCollection::reduceFinishOnDayOff(m_document, clock, true);
    const double d = tipDuration(task, f, unit);
    return tr("Task:") + task->name.toHtmlEscaped() + QStringLiteral("<br />") + tr("Duration:") + QLatin1Char(' ')
        + DataFormat::formatNumber(d, 3, 1, 1) + QLatin1Char(' ') + suffix + QStringLiteral("<br />") + tr("Finish:")
        + QLatin1Char(' ') + dateText(localDateTime(f > 0 ? f - 1 : 0));
}

// Shows the hover tip for the bar at a viewport position and returns its task. Null means no tip
// was shown, which viewportEvent takes as the sign to hide the last one.
VLTaskInfo *GanttGraphicsView::showTaskInformation(QPoint pos)
{
    VLTaskInfo *task = taskAtScenePoint(mapFromSize(pos), true);
    if (!task || !m_document || !m_document->taskCollection)
        return nullptr;
    m_hoverPos = pos;
    const BarZones z = barZones(task);
    // QToolTip hides the tip once the pointer leaves this rectangle, given in viewport
    // coordinates, so moving along the bar keeps it open.
    const QRect stay(int(z.bx), int(z.top), int(std::trunc(task->countWidth)), int(scaled(15)));
    QToolTip::showText(viewport()->mapToGlobal(pos), taskInformationText(task), viewport(), stay, kTipMsecs);
    return task;
}

void GanttGraphicsView::showStretchFirstInformation(VLTaskInfo *task)
{
    if (!task || !m_document)
        return;
    const BarZones z = barZones(task);
    // beginPoint.y() is a scene height, so m_vScroll is taken off to get a viewport height; the
    // zone's x is used as it is.
    const QPoint at(int(z.px), int(task->beginPoint.y() - m_vScroll));
    const QRect stay(int(z.px), int(task->beginPoint.y() + scaled(22) - m_vScroll), int(scaled(180)), int(scaled(60)));
    QToolTip::showText(viewport()->mapToGlobal(at), progressInformationText(task), viewport(), stay, kTipMsecs);
}

void GanttGraphicsView::showStretchSecondInformation(VLTaskInfo *task)
{
    if (!task || !m_document)
        return;
    const BarZones z = barZones(task);
    const QPoint at(int(z.ex), int(task->beginPoint.y() - m_vScroll));
    const QRect stay(int(z.ex + 1), int(task->beginPoint.y() + scaled(23) - m_vScroll), int(scaled(150)),
                     int(scaled(70)));
    QToolTip::showText(viewport()->mapToGlobal(at), finishInformationText(task), viewport(), stay, kTipMsecs);
}

// Hands the new date to a TaskEditor made for this one call. If setDate returns false, nothing in
// the view is refreshed.
void GanttGraphicsView::gtDateTimeChaged(unsigned int secs, uint id, TaskEditor::DateKind kind)
{
    // The chart follows what the schedule made of the date. The caller holds the step that
    // records it; a step of the task editor's own is followed when it is committed.
    if (TaskEditor(m_document, TaskEditor::CallersStep).setDate(id, secs, kind))
        followDateChange();
}

// Brings the widths and the scene rectangle up to date, then asks for repaints and tells the
// listeners. m_document is read without a test, so it must be set; the tree view may be null.
void GanttGraphicsView::followDateChange()
{
    updateInterfaceUinit();
    updateTooSmallTotalWidth(m_document->taskCollection);
    updateSceneRect();
    viewport()->update();
    if (m_treeView)
        m_treeView->viewport()->update();
    emit viewPortUpdateRequested(true);
    emit dockingPagesUpdateRequested();
}
