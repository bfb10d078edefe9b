/*
 * Streams a Microsoft Project XML file and turns it into tasks, resources, links and a working
 * calendar, which replace those of the document. The read goes over the file once and, when
 * sections come in an awkward order, up to two times more. Project elements go into a DOM tree,
 * while the task, resource and assignment sections are parsed straight from the stream. Working
 * time must be known before tasks are read, and both tasks and resources before assignments. The
 * results stay with the reader until the last step, adopt, so a refused file leaves the document
 * as it was.
 */
#include "msprojectreader.h"

#include "msprojecttext.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlcalendar.h"
#include "vlworkcalendar.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A missing child gives a null element whose text is empty, so a caller cannot tell a missing
// element from an empty one.
QString childText(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QString::fromLatin1(name)).text().trimmed();
}

// On failure value is set to 0 rather than left alone, because toUInt returns 0 then. A caller
// that has a default to keep must read into a local first, as readProjectFields does for
// MinutesPerDay.
bool readUnsigned(const QString &text, unsigned int &value)
{
    bool ok = false;
    value = text.trimmed().toUInt(&ok);
    return ok;
}

// Microsoft Project numbers resources types 0 material, 1 work, 2 cost; the sheet 0 work, 1 material.
int sheetTypeOf(const QString &fileType)
{
    const QString type = fileType.trimmed();
    if (type == QLatin1String("0"))
        return 1;
    if (type == QLatin1String("2"))
        return 2;
    // "1" lands here, and so do an empty text and an unknown number: a resource without a usable
    // type counts as work.
    return 0;
}

} // namespace

MsProjectReader::MsProjectReader(VLDocument &doc)
    : m_doc(doc)
{
}

// Frees what adopt did not hand over. After a refused file that is everything read so far; after a
// good one it can still be resources of a file without a task section, or exceptions of a calendar
// without a week. The assignments in resourceList are deleted by hand before their task.
MsProjectReader::~MsProjectReader()
{
    for (VLTaskInfo *task : qAsConst(m_tasks)) {
        qDeleteAll(task->resourceList);
        delete task;
    }
    qDeleteAll(m_resources);
    qDeleteAll(m_periods);
    qDeleteAll(m_exceptions);
    delete m_text;
}

// Both texts carry a %1 for the count, the singular one too. A count of zero or less adds nothing,
// so callers report unconditionally.
void MsProjectReader::note(int count, const QString &one, const QString &many)
{
    if (count > 0)
        m_notes.append((count == 1 ? one : many).arg(count));
}

// What writing over the file would drop, in a few words for the question before a save.
void MsProjectReader::loss(int count, const QString &one, const QString &many)
{
    if (count > 0)
        m_losses.append((count == 1 ? one : many).arg(count));
}

// The same for resources, which are read once while tasks may be read again.
void MsProjectReader::resourceLoss(int count, const QString &one, const QString &many)
{
    if (count > 0)
        m_resourceLosses.append((count == 1 ? one : many).arg(count));
}

// Task fields of the file that no field of the record holds and the export does not write
// from another one, named as the file names them.
void MsProjectReader::lossOfFields(const QSet<QString> &names)
{
    // Baseline, ExtendedAttribute and TimephasedData are in this set although their data is
    // dropped: readTasks reports each of them as a loss with a count, and naming them here would
    // report them twice.
    static const QSet<QString> rebuilt{
        QStringLiteral("EarlyStart"), QStringLiteral("EarlyFinish"), QStringLiteral("ActualStart"),
        QStringLiteral("ActualFinish"), QStringLiteral("StartSlack"), QStringLiteral("FinishSlack"),
        QStringLiteral("Baseline"), QStringLiteral("ExtendedAttribute"), QStringLiteral("TimephasedData")};
    QStringList kept;
    for (const QString &name : names) {
        if (!rebuilt.contains(name))
            kept.append(name);
    }
    if (!kept.isEmpty())
        m_losses.append(tr("the task fields %1").arg(fieldList(kept)));
}

// A few names in order, and how many more there are.
QString MsProjectReader::fieldList(QStringList names)
{
    // The names come from a QSet, whose order is arbitrary; sorting gives the same file the same
    // text each time. Eight names become the first six followed by " and 2 more".
    std::sort(names.begin(), names.end());
    const int shown = 6;
    QString list = QStringList(names.mid(0, shown)).join(QStringLiteral(", "));
    if (names.size() > shown)
        list += tr(" and %1 more").arg(names.size() - shown);
    return list;
}

// --- The file.

namespace {
// Fields of the project element that the working day and the dates of the tasks are read with.
bool shapesTime(const QStringRef &name)
{
    // The names in this list must match what takeWorkingTime reads from the tree. One left out
    // would let tasks keep dates or durations worked out before that element was seen, as readFile
    // asks for a second reading of the tasks just for these.
    return name == QLatin1String("DefaultStartTime") || name == QLatin1String("DefaultFinishTime")
        || name == QLatin1String("MinutesPerDay") || name == QLatin1String("CalendarUID")
        || name == QLatin1String("Calendars") || name == QLatin1String("StartDate")
        || name == QLatin1String("FinishDate");
}

// Skips the element the stream is in; false when it nests deeper than maxNesting.
bool skipElement(QXmlStreamReader &xml, int maxNesting)
{
    // depth counts the open elements below the starting one, so the end tag met at depth 0 is the
    // element's own. For an element with one child, depth goes to 1 at the child's start, back to
    // 0 at its end, and the next end tag returns true.
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxNesting) {
            // Callers may ignore the result: a raised error makes the reader's later reads fail,
            // so their loops end and the hasError test after them catches it. The word "nesting"
            // is what refuse looks for.
            xml.raiseError(QStringLiteral("nesting"));
            return false;
        }
        if (token == QXmlStreamReader::EndElement && depth-- == 0)
            return true;
    }
    return false;
}

// Leaves the stream on the element's end tag. The text is not trimmed, and text inside nested
// elements is included in reading order.
QString leafText(QXmlStreamReader &xml, int maxNesting)
{
    QString text;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            // The text of one element can come in several Characters tokens, for instance around a
            // CDATA section or a comment, so later pieces are appended to the first.
            if (text.isEmpty())
                text = MsProjectText::ownText(xml.text());
            else
                text += xml.text();
        } else if (token == QXmlStreamReader::StartElement && ++depth > maxNesting) {
            xml.raiseError(QStringLiteral("nesting"));
            return QString();
        } else if (token == QXmlStreamReader::EndElement && depth-- == 0) {
            break;
        }
    }
    return text;
}
} // namespace

// Turns the marker words raised while reading into a message for the user, and other parser errors
// into one with the line number. A custom error with a different text leaves m_error as it is. The
// result is false in every case, so that callers can return it directly.
bool MsProjectReader::refuse(const QXmlStreamReader &xml, const QString &path)
{
    if (xml.error() == QXmlStreamReader::CustomError && xml.errorString() == QLatin1String("nesting"))
        m_error = tr("\"%1\" nests elements more than %2 deep; Microsoft Project XML does not.").arg(path).arg(kMaxDepth);
    else if (xml.error() == QXmlStreamReader::CustomError && xml.errorString() == QLatin1String("size"))
        m_error = tr("The project elements of \"%1\" hold more than %2 MB; it is not read.")
                      .arg(path).arg(kMaxProjectElementBytes / (1024 * 1024));
    else if (xml.error() == QXmlStreamReader::CustomError && xml.errorString() == QLatin1String("dtd"))
        m_error = tr("\"%1\" declares a document type or entities; Microsoft Project XML has none.").arg(path);
    else if (xml.error() != QXmlStreamReader::CustomError)
        m_error = tr("\"%1\" is not well-formed XML (line %2: %3).")
                      .arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return false;
}

// An element of the project itself, kept as a tree for the export to write back.
bool MsProjectReader::readProjectElement(QXmlStreamReader &xml, QDomElement &parent, int depth)
{
    // The stream stands on the element's start tag here and on its end tag when this returns true.
    // The tree is built without recursion: current is the element being filled, and nested
    // elements move it down and up again.
    QDomElement current = m_dom.createElement(xml.qualifiedName().toString());
    parent.appendChild(current);
    for (const QXmlStreamAttribute &attribute : xml.attributes())
        current.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    // level is the depth of the element being filled. With depth 2, a child raises it to 3; the
    // child's end tag finds 3, lowers it to 2 and moves current back to the parent; the next end
    // tag finds 2 and finishes.
    int level = depth;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++level > kMaxDepth) {
                xml.raiseError(QStringLiteral("nesting"));
                return false;
            }
            QDomElement child = m_dom.createElement(xml.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                child.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            current.appendChild(child);
            current = child;
            // m_keptBytes is a running estimate over all project elements of the file, not over
            // this one alone: a flat 64 for a nested element and two bytes for each UTF-16 unit of
            // text.
            m_keptBytes += 64;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (level-- == depth)
                return true;
            current = current.parentNode().toElement();
            break;
        case QXmlStreamReader::Characters:
            // Text between elements is layout, as the tree reader left it out.
            if (!xml.isWhitespace()) {
                const QString text = MsProjectText::ownText(xml.text());
                // A CDATA section stays one in the tree, so the export can write it back in the
                // form it had.
                current.appendChild(xml.isCDATA() ? QDomNode(m_dom.createCDATASection(text))
                                                  : QDomNode(m_dom.createTextNode(text)));
                m_keptBytes += 2 * xml.text().size();
            }
            break;
        default:
            break;
        }
        if (m_keptBytes > kMaxProjectElementBytes) {
            xml.raiseError(QStringLiteral("size"));
            return false;
        }
    }
    return !xml.hasError();
}

// The first pass builds the tree of project elements and records which sections exist. Later
// passes skip the project elements and read just the sections that are still not done. On failure
// m_error is meant for the user.
bool MsProjectReader::readFile(const QString &path, bool first)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = tr("Cannot open \"%1\": %2.").arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        m_error = tr("\"%1\" is larger than %2 MB; it is not read.").arg(path).arg(kMaxFileBytes / (1024 * 1024));
        return false;
    }
    QXmlStreamReader xml(&file);
    // Document types bring entities, which project files never use.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference)
            xml.raiseError(QStringLiteral("dtd"));
    }
    if (xml.hasError())
        return refuse(xml, path);
    // The root is compared by its qualified name, so a prefixed Project element is refused, while
    // a default namespace makes no difference. The elements below it are matched by local name.
    if (xml.qualifiedName() != QLatin1String("Project")) {
        m_error = tr("\"%1\" holds \"%2\" rather than a Microsoft Project file.").arg(path, xml.qualifiedName().toString());
        return false;
    }
    if (first) {
        QDomElement root = m_dom.createElement(QStringLiteral("Project"));
        for (const QXmlStreamAttribute &attribute : xml.attributes())
            root.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        m_dom.appendChild(root);
    }
    QDomElement root = m_dom.documentElement();
    while (xml.readNextStartElement()) {
        const QStringRef name = xml.name();
        Section section = SectionCount;
        if (name == QLatin1String("Tasks"))
            section = TasksSection;
        else if (name == QLatin1String("Resources"))
            section = ResourcesSection;
        else if (name == QLatin1String("Assignments"))
            section = AssignmentsSection;
        if (section == SectionCount) {
            if (!first) {
                // The root is at depth 1 and this element at depth 2, which leaves kMaxDepth - 2
                // levels below it. readProjectElement applies the same limit by counting up from
                // 2.
                skipElement(xml, kMaxDepth - 2);
                continue;
            }
            // A field the tasks were read with, coming after them: they are read again.
            if (m_done[TasksSection] && shapesTime(name))
                m_timeAfterTasks = true;
            if (!readProjectElement(xml, root, 2))
                break;
            continue;
        }
        // Only the first of each kind counts; the others are not written back either.
        const bool firstOfKind = first ? !m_present[section] : !m_done[section];
        if (first)
            m_present[section] = true;
        // Assignments need the tasks and resources they name (or to know there are none).
        const auto have = [&](Section needed) { return m_done[needed] || (!first && !m_present[needed]); };
        const bool ready = section != AssignmentsSection || (have(TasksSection) && have(ResourcesSection));
        // A section that cannot be read yet is skipped but stays marked as present, which is how
        // read knows that another pass is needed. With Assignments before Tasks, the first pass
        // skips the assignments and the second finds the tasks done and reads them.
        if (!firstOfKind || m_done[section] || !ready || (section == TasksSection && m_timeAfterTasks)) {
            skipElement(xml, kMaxDepth - 2);
            continue;
        }
        if (!readSection(xml, section))
            break;
    }
    // A message set while reading a section, such as the one for too many tasks, says more than an
    // XML error would and is kept. That path does not raise an error on the stream, so it has to
    // be tested here first.
    if (!m_error.isEmpty())
        return false;
    // Whatever follows the root element is still checked.
    while (!xml.hasError() && !xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD)
            xml.raiseError(QStringLiteral("dtd"));
    }
    if (xml.hasError())
        return refuse(xml, path);
    return true;
}

bool MsProjectReader::readSection(QXmlStreamReader &xml, Section section)
{
    bool ok = false;
    switch (section) {
    case TasksSection:
        // The working time is fixed when the first section that depends on it arrives, because
        // parseXml needs m_text. m_text doubles as the sign that this was done, and dropTasks
        // resets it.
        if (!m_text)
            takeWorkingTime();
        ok = readTasks(xml);
        break;
    case ResourcesSection:
        ok = readResources(xml);
        break;
    default:
        // Only once the tasks are read, or in a later pass: the project's elements are all known.
        if (!m_text)
            takeWorkingTime();
        ok = readAssignments(xml);
        break;
    }
    // A section that failed stays not done. Success here means that its records are in the member
    // lists, which the sections that depend on it rely on.
    m_done[section] = ok;
    return ok && !xml.hasError();
}

// The working day and the text forms, from the project's own elements read so far.
void MsProjectReader::takeWorkingTime()
{
    // The order matters. readProjectFields gives the UID that readCalendar searches for,
    // readCalendar gives the times that buildWorkingDay turns into m_periods, and m_text is made
    // from those periods.
    const QDomElement root = m_dom.documentElement();
    readProjectFields(root);
    readCalendar(root.firstChildElement(QStringLiteral("Calendars")));
    buildWorkingDay();
    // Clocks and durations map onto the day as the document's scheduling will see it.
    m_text = new MsProjectText(MsProjectText::forPeriods(m_periods));
    m_text->readStart(childText(root, "StartDate"), m_projectStart);
    m_text->readFinish(childText(root, "FinishDate"), m_projectFinish);
}

// Puts the reader back to where it stood before any task or working time was read. Whatever
// takeWorkingTime, readTasks or readAssignments adds to must be cleared here, or the next pass
// would add to it again and double counts and messages. The tree, the resources and their losses
// stay, since they do not depend on the working time.
void MsProjectReader::dropTasks()
{
    for (VLTaskInfo *task : qAsConst(m_tasks)) {
        qDeleteAll(task->resourceList);
        delete task;
    }
    m_tasks.clear();
    m_taskLinks.clear();
    m_linkStart.clear();
    m_fileLevels.clear();
    m_taskOfUid.clear();
    qDeleteAll(m_periods);
    m_periods.clear();
    qDeleteAll(m_exceptions);
    m_exceptions.clear();
    m_repeatingExceptions = 0;
    m_withoutDuration.clear();
    m_losses.clear();
    m_summaryUids.clear();
    m_summaryAssignments.clear();
    m_summaryName.clear();
    m_unkeptTaskFields.clear();
    m_taskBaselines = 0;
    m_taskCustomFields = 0;
    m_taskTimephased = 0;
    m_calendarTimes.clear();
    m_hasWeek = false;
    std::fill(std::begin(m_workDays), std::end(m_workDays), false);
    // Index 0 is Monday, so the first five are Monday to Friday: the week assumed until a calendar
    // says otherwise.
    std::fill(m_workDays, m_workDays + 5, true);
    delete m_text;
    m_text = nullptr;
    // m_present keeps its marks, so the loop in read sees tasks and assignments as missing and
    // starts another pass.
    m_done[TasksSection] = false;
    m_done[AssignmentsSection] = false;
    // No resource message is lost with these: readResources puts its messages in m_resourceLosses
    // alone, and the notes on the calendar and the working day are made anew.
    m_notes.clear();
}

// Returns false with m_error set and the document unchanged. The reader keeps its lists and marks
// between calls, so one reader serves one file.
bool MsProjectReader::read(const QString &path)
{
    m_path = path;
    if (!readFile(path, true))
        return false;
    if (m_timeAfterTasks)
        dropTasks();
    // Sections that came before what they need are read in further passes.
    for (int pass = 0; pass < 2; ++pass) {
        // Two further passes cover the worst order: Assignments, Tasks, Resources, then StartDate.
        // The first pass drops its tasks because of the late date, the second skips the
        // assignments and reads the tasks, and the third reads the assignments.
        const bool missing = (m_present[TasksSection] && !m_done[TasksSection])
            || (m_present[AssignmentsSection] && !m_done[AssignmentsSection]);
        if (!missing)
            break;
        // Left set, this would make readFile skip the task section in the new pass as well.
        m_timeAfterTasks = false;
        if (!readFile(path, false))
            return false;
    }
    m_sawTasks = m_present[TasksSection];
    // A file without a task section has not needed the working time so far, but adopt hands over
    // its periods and dates all the same.
    if (!m_text)
        takeWorkingTime();
    // The steps build on one another: the outline and the links use the ids given in readTasks,
    // the search for loops needs the links stored on both tasks, and adopt takes the finished
    // records away.
    buildOutline();
    readLinks();
    breakLinkCycles();
    adopt();
    return true;
}

void MsProjectReader::readProjectFields(const QDomElement &root)
{
    m_startClock = childText(root, "DefaultStartTime");
    m_finishClock = childText(root, "DefaultFinishTime");
    unsigned int minutes = 0;
    // Zero would make a day without work, and 1440 minutes are a full day of 24 hours. A missing
    // value or one outside this range leaves m_minutesPerDay as it was.
    if (readUnsigned(childText(root, "MinutesPerDay"), minutes) && minutes > 0 && minutes <= 1440)
        m_minutesPerDay = minutes;
    // Without a readable CalendarUID this becomes 0, and readCalendar then looks for a calendar
    // with UID 0.
    readUnsigned(childText(root, "CalendarUID"), m_calendarUid);
}

namespace {
// The working times of one week day, in order and apart; empty when they are not.
QList<QPair<unsigned int, unsigned int>> workingTimes(const QDomElement &day)
{
    // All or nothing: one unreadable or overlapping period empties the whole list, so callers get
    // a complete day or none. Times are seconds since midnight.
    QList<QPair<unsigned int, unsigned int>> times;
    const QDomElement list = day.firstChildElement(QStringLiteral("WorkingTimes"));
    for (QDomElement time = list.firstChildElement(QStringLiteral("WorkingTime")); !time.isNull();
         time = time.nextSiblingElement(QStringLiteral("WorkingTime"))) {
        unsigned int from = 0;
        unsigned int to = 0;
        if (!MsProjectText::readClock(childText(time, "FromTime"), from)
            || !MsProjectText::readClock(childText(time, "ToTime"), to))
            return {};
        // A period that ends at midnight ends the day.
        if (to == 0)
            to = 86400;
        // Periods may touch but not overlap or go back. After 08:00 - 12:00 (28800 to 43200) and
        // 13:00 - 17:00 (46800 to 61200), a period from 16:00 starts at 57600, before 61200, and
        // the day is given up.
        if (to <= from || from >= 86400 || (!times.isEmpty() && from < times.last().second))
            return {};
        times.append({from, to});
    }
    return times;
}
} // namespace

// The working week and the working times of the project calendar (DayType 1 is Sunday).
void MsProjectReader::readCalendar(const QDomElement &calendars)
{
    // Ends at the first calendar whose UID is m_calendarUid. When none matches, m_hasWeek stays
    // false, and adopt then leaves the document's week and calendar list alone.
    for (QDomElement cal = calendars.firstChildElement(QStringLiteral("Calendar")); !cal.isNull();
         cal = cal.nextSiblingElement(QStringLiteral("Calendar"))) {
        unsigned int uid = 0;
        if (!readUnsigned(childText(cal, "UID"), uid) || uid != m_calendarUid)
            continue;
        const QDomElement week = cal.firstChildElement(QStringLiteral("WeekDays"));
        // Monday's times first: a short Friday should not set the whole week's day.
        QList<QPair<unsigned int, unsigned int>> firstTimes;
        for (QDomElement day = week.firstChildElement(QStringLiteral("WeekDay")); !day.isNull();
             day = day.nextSiblingElement(QStringLiteral("WeekDay"))) {
            unsigned int type = 0;
            // Exceptions (DayType 0) are dated days, not the week.
            if (!readUnsigned(childText(day, "DayType"), type) || type < 1 || type > 7)
                continue;
            // A day counts as working just for the text "1"; a missing DayWorking makes it a day
            // off.
            const bool working = childText(day, "DayWorking") == QLatin1String("1");
            // Turns the file's numbering, 1 for Sunday, into the array's, 0 for Monday: 2 gives 7
            // % 7 = 0, 7 gives 12 % 7 = 5 for Saturday, and 1 gives 6 for Sunday.
            m_workDays[(type + 5) % 7] = working;
            m_hasWeek = true;
            if (!working)
                continue;
            const QList<QPair<unsigned int, unsigned int>> times = workingTimes(day);
            if (type == 2 && !times.isEmpty())
                m_calendarTimes = times;
            // The fallback when Monday is off or has no readable times: the first working day in
            // file order that has some. A later day cannot replace it, as the list is no longer
            // empty.
            if (firstTimes.isEmpty())
                firstTimes = times;
        }
        if (m_calendarTimes.isEmpty())
            m_calendarTimes = firstTimes;
        readExceptions(cal);
        note(m_repeatingExceptions, tr("%1 calendar exception that repeats at intervals was not read."), tr("%1 calendar exceptions that repeat at intervals were not read."));
        return;
    }
}

// Exceptions, in either form: week days of type 0 with a time period (repeating exceptions
// written out date by date), or else the exception list of later files, of which a repeating
// exception is read only when it covers its range day after day. A day made working keeps its
// own working times.
void MsProjectReader::readExceptions(const QDomElement &calendar)
{
    // The dated days are searched first, since the presence of even one decides which of the two
    // forms is used.
    const QDomElement week = calendar.firstChildElement(QStringLiteral("WeekDays"));
    bool dated = false;
    for (QDomElement day = week.firstChildElement(QStringLiteral("WeekDay")); !day.isNull();
         day = day.nextSiblingElement(QStringLiteral("WeekDay"))) {
        if (childText(day, "DayType") != QLatin1String("0"))
            continue;
        const QDomElement period = day.firstChildElement(QStringLiteral("TimePeriod"));
        addException(childText(period, "FromDate"), childText(period, "ToDate"), day);
        dated = true;
    }
    const QDomElement list = calendar.firstChildElement(QStringLiteral("Exceptions"));
    // Both forms can describe the same days, and reading both would add each exception twice. The
    // list then serves for the names alone.
    if (dated) {
        nameDatedExceptions(list);
        return;
    }
    for (QDomElement entry = list.firstChildElement(QStringLiteral("Exception")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("Exception"))) {
        // The schema puts the dates in a time period; some writers put them in the exception.
        const QDomElement period = entry.firstChildElement(QStringLiteral("TimePeriod"));
        const QDomElement dates = period.isNull() ? entry : period;
        const QString from = childText(dates, "FromDate");
        const QString to = childText(dates, "ToDate");
        const QString type = childText(entry, "Type");
        const QString every = childText(entry, "Period");
        const bool daily = type.isEmpty() || (type == QLatin1String("1") && (every.isEmpty() || every == QLatin1String("1")));
        // The first ten characters are the date, so an exception from 00:00 to 23:59 of one day
        // compares equal and is kept whatever its repeat type is. One that spans several days and
        // is not daily is counted instead, and readCalendar reports the count.
        if (!daily && from.left(10) != to.left(10)) {
            ++m_repeatingExceptions;
            continue;
        }
        addException(from, to, entry);
    }
}

// Dated week days have no name; the exception list beside them names the same ranges.
void MsProjectReader::nameDatedExceptions(const QDomElement &list)
{
    // Both ends of the range must match exactly. When two entries cover the same range, the later
    // name replaces the earlier one.
    QHash<QPair<QDate, QDate>, QString> names;
    for (QDomElement entry = list.firstChildElement(QStringLiteral("Exception")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("Exception"))) {
        const QDomElement period = entry.firstChildElement(QStringLiteral("TimePeriod"));
        const QDate first = QDate::fromString(childText(period, "FromDate").left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate last = QDate::fromString(childText(period, "ToDate").left(10), QStringLiteral("yyyy-MM-dd"));
        const QString name = childText(entry, "Name");
        if (first.isValid() && last.isValid() && !name.isEmpty())
            names.insert(qMakePair(first, last), name);
    }
    if (names.isEmpty())
        return;
    for (VLCalendar *exception : qAsConst(m_exceptions)) {
        // A range that is not in the list gives an empty name, which leaves the exception unnamed
        // as before.
        if (exception->exceptionName.isEmpty())
            exception->exceptionName = names.value(qMakePair(exception->startDate, exception->finishDate));
    }
}

// Just the date part of both ends is used. Unreadable dates or a range that runs backwards add
// nothing. The new exception belongs to m_exceptions until adopt moves that list to the document.
void MsProjectReader::addException(const QString &from, const QString &to, const QDomElement &day)
{
    const QDate first = QDate::fromString(from.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(to.left(10), QStringLiteral("yyyy-MM-dd"));
    const bool working = childText(day, "DayWorking") == QLatin1String("1");
    const QList<QPair<unsigned int, unsigned int>> periods = working ? workingTimes(day) : QList<QPair<unsigned int, unsigned int>>();
    // A working day without working times of its own cannot be told from an ordinary one.
    if (!first.isValid() || !last.isValid() || last < first || (working && periods.isEmpty()))
        return;
    auto *exception = new VLCalendar;
    exception->isException = true;
    exception->isWork = working;
    exception->startDate = first;
    exception->finishDate = last;
    exception->exceptionName = childText(day, "Name");
    for (const auto &period : periods)
        exception->dayTimeList.append(new VLDayTime(period.first, period.second));
    m_exceptions.append(exception);
}

// The document's working day: the calendar's working times; without them the default start and
// finish times less the break that MinutesPerDay leaves, at noon when it fits.
void MsProjectReader::buildWorkingDay()
{
    if (!m_calendarTimes.isEmpty()) {
        for (const auto &time : qAsConst(m_calendarTimes))
            m_periods.append(new VLDayTime(time.first, time.second));
        const unsigned int minutes = unsigned(VLWorkCalendar::hoursPerDay(m_periods)) * 60;
        // The difference is just noted. m_minutesPerDay keeps the file's own figure, which
        // takeFileScales needs to show durations as the file counts them.
        if (minutes != m_minutesPerDay)
            m_notes.append(tr("The file counts %1 minutes to a working day and its calendar %2; durations keep "
                              "their hours and are counted in days of the calendar.")
                               .arg(m_minutesPerDay).arg(minutes));
        return;
    }
    // MsProjectText works out a usable window from the two clocks. When its start differs from the
    // clock in the file, the file's clocks were not taken, and the user is told.
    const MsProjectText window(m_startClock, m_finishClock, m_minutesPerDay);
    if (!m_startClock.isEmpty() && !m_finishClock.isEmpty() && window.startClock() != m_startClock.left(8))
        m_notes.append(tr("The default start and finish times do not form a working day; 08:00 - 17:00 is used."));
    const unsigned int s = window.startSecs();
    const unsigned int f = window.finishSecs();
    // With 08:00 - 17:00 and 480 minutes, the span is 32400 s, work is 28800 and pause 3600. Noon
    // (43200) fits, so the periods are 28800 to 43200 and 46800 to 61200. With 13:00 - 22:00 noon
    // is too early, and the break starts after half the work, at 46800 + 14400 = 61200. qMin keeps
    // pause from wrapping below zero when MinutesPerDay exceeds the span.
    const unsigned int work = qMin(f - s, m_minutesPerDay * 60);
    const unsigned int pause = (f - s) - work;
    const unsigned int pauseStart = s < 43200 && 43200 + pause < f ? 43200 : s + work / 2;
    // Both parts must have some length. Without a break, or with one that would swallow either
    // part, the day is a single period.
    if (pause > 0 && pauseStart > s && pauseStart + pause < f) {
        m_periods.append(new VLDayTime(s, pauseStart));
        m_periods.append(new VLDayTime(pauseStart + pause, f));
    } else {
        m_periods.append(new VLDayTime(s, f));
    }
}

// --- Tasks, outline and links.

bool MsProjectReader::isProjectSummary(const VLTaskInfo::MsTaskRead &task)
{
    const QString &level = task.outlineLevel;
    unsigned int number = 0;
    // UID 0 alone is not enough: a task with that UID at a deeper level is kept as an ordinary
    // task.
    if (readUnsigned(task.uid, number) && number == 0)
        return level.isEmpty() || level == QLatin1String("0");
    // Some writers give the summary a UID of its own; other tasks at level 0 are the top level.
    return readUnsigned(task.fileId, number) && number == 0 && level == QLatin1String("0");
}

bool MsProjectReader::readTasks(QXmlStreamReader &xml)
{
    // Each Task element becomes a record through parseXml. Blank rows and the project summary are
    // then left out, and the others get defaults for missing dates, an id and an outline level.
    // Predecessors are just noted here, since they may name tasks further down the file.
    int blank = 0;
    int duplicateUids = 0;
    unsigned int maxUid = 0;
    QList<VLTaskInfo *> withoutUid;
    // A new task's texts, shared by every task until a field of the file changes one.
    VLTaskInfo added;
    added.initMicroAttr(true);
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Task")) {
            skipElement(xml, kMaxDepth - 3);
            continue;
        }
        if (m_tasks.size() >= kMaxTasks) {
            m_error = tr("The file holds more than %1 tasks; it is not read.").arg(kMaxTasks);
            return false;
        }
        auto *task = new VLTaskInfo;
        task->microAttrs = added.microAttrs;
        task->microUid = 0;
        VLTaskInfo::MsTaskRead found;
        found.previous = m_tasks.isEmpty() ? nullptr : m_tasks.last();
        found.unkept = &m_unkeptTaskFields;
        QString why;
        const bool read = task->parseXml(xml, *m_text, &why, found, kMaxDepth - 3);
        if (xml.hasError()) {
            delete task;
            return false;
        }
        // This and the test for the project summary come before read is looked at, so a blank row
        // or a summary that parseXml rejects does not refuse the whole file.
        if (found.isNull == QLatin1String("1")) {
            delete task;
            ++blank;
            continue;
        }
        m_taskBaselines += found.hasBaseline ? 1 : 0;
        m_taskCustomFields += found.hasExtendedAttribute ? 1 : 0;
        m_taskTimephased += found.hasTimephasedData ? 1 : 0;
        if (isProjectSummary(found)) {
            // The summary gets no record, but its UID is remembered: readAssignments would
            // otherwise count its assignments as naming no task.
            m_summaryUids.insert(found.uid);
            if (m_summaryName.isEmpty())
                m_summaryName = task->name;
            delete task;
            continue;
        }
        // Neighbouring tasks of a file mostly carry the same texts: they share one copy.
        if (!m_tasks.isEmpty()) {
            const QVector<QString> &before = m_tasks.last()->microAttrs;
            // Equal data pointers mean that the two already share one buffer, which spares
            // comparing the texts. Otherwise equal vectors are replaced by the earlier one, and
            // QVector's implicit sharing frees the copy.
            if (task->microAttrs.constData() != before.constData() && task->microAttrs == before)
                task->microAttrs = before;
        }
        // Appended before the check for failure, so that the destructor frees the task and the
        // list size gives its number in the message.
        m_tasks.append(task);
        if (!read) {
            m_error = tr("Task %1: %2.").arg(m_tasks.size()).arg(why);
            return false;
        }
        unsigned int uid = 0;
        const bool hasUid = readUnsigned(found.uid, uid);
        // Without dates a task starts with the project; without a duration it spans its dates.
        if (!found.hasStart)
            task->start = m_projectStart;
        // Start is settled first, then finish against it, then the late dates from both. A finish
        // before the start makes a task without length rather than a negative span.
        if (!found.hasFinish || task->finish < task->start)
            task->finish = task->start;
        if (!found.hasLateStart)
            task->lateStart = task->start;
        if (!found.hasLateFinish)
            task->lateFinish = task->finish;
        if (!found.hasDuration)
            m_withoutDuration.insert(task);
        // The id is the position in m_tasks plus 1, counted without blank rows and summaries.
        // breakLinkCycles turns ids back into positions by this rule, and adopt looks parents up
        // with it.
        task->id = unsigned(m_tasks.size());
        bool levelOk = false;
        // Bounded so that counting levels from the smallest one cannot overflow.
        m_fileLevels.append(qBound(0, found.outlineLevel.toInt(&levelOk), kMaxTasks));
        if (!levelOk)
            m_fileLevels.last() = 1;
        // The links of all tasks lie in one flat array, and this holds where each task's part
        // begins; it ends where the next one starts. Tasks with 2, 0 and 1 links give the starts
        // 0, 2, 2. Every kept task needs its entry, so this comes before the continue for tasks
        // without a UID.
        m_linkStart.push_back(int(m_taskLinks.size()));
        for (const VLTaskInfo::MsTaskRead::Link &link : qAsConst(found.links)) {
            HeldLink held;
            held.uidRead = readUnsigned(link.predecessorUid, held.predecessorUid);
            // A missing type counts as finish-to-start, like "1". A lag that is not a number reads
            // as 0.0 and so counts as no lag.
            held.otherType = !link.type.isEmpty() && link.type != QLatin1String("1");
            held.lag = !link.lag.isEmpty() && link.lag.toDouble() != 0.0;
            m_taskLinks.push_back(held);
        }
        // The first task with a UID keeps it, and links and assignments that name the UID go to
        // that task.
        if (!hasUid || m_taskOfUid.contains(uid)) {
            duplicateUids += hasUid ? 1 : 0;
            withoutUid.append(task);
            continue;
        }
        m_taskOfUid.insert(uid, task);
        // New UIDs are given after the loop, when the largest one is known, as a later task could
        // hold a higher one. With 3, 7 and a repeated 3, the third task gets 8.
        maxUid = qMax(maxUid, uid);
    }
    // Tasks without a UID of their own get fresh ones, so the export keeps UIDs unique.
    for (VLTaskInfo *task : qAsConst(withoutUid))
        task->microUid = ++maxUid;
    note(blank, tr("%1 blank row was left out."), tr("%1 blank rows were left out."));
    loss(blank, tr("%1 blank row"), tr("%1 blank rows"));
    loss(m_taskBaselines, tr("the baselines of %1 task"), tr("the baselines of %1 tasks"));
    loss(m_taskCustomFields, tr("the custom fields of %1 task"), tr("the custom fields of %1 tasks"));
    loss(m_taskTimephased, tr("the timephased data of %1 task"), tr("the timephased data of %1 tasks"));
    lossOfFields(m_unkeptTaskFields);
    note(duplicateUids, tr("%1 task repeated a UID of an earlier task and was given a new one."), tr("%1 tasks repeated a UID of an earlier task and were given new ones."));
    return !xml.hasError();
}

void MsProjectReader::buildOutline()
{
    if (m_tasks.isEmpty())
        return;
    // Levels count from the file's smallest one, so a writer that starts at 0 gives top-level tasks.
    const int base = *std::min_element(m_fileLevels.cbegin(), m_fileLevels.cend());
    // ancestors is the path from the top level down to the task before, one entry for each level.
    // Levels 1, 2, 4, 2 become 1, 2, 3, 2: the 4 has just two tasks above it and is moved up to 3,
    // and the last task drops back to be a child of the first.
    QList<VLTaskInfo *> ancestors;
    int jumps = 0;
    for (int pos = 0; pos < m_tasks.size(); ++pos) {
        VLTaskInfo *task = m_tasks.at(pos);
        int level = m_fileLevels.at(pos) - base + 1;
        if (level > ancestors.size() + 1) {
            ++jumps;
            level = ancestors.size() + 1;
        }
        // Leaves level - 1 entries, so the last one is the parent; for a top-level task the list
        // is empty.
        while (ancestors.size() >= level)
            ancestors.removeLast();
        task->level = level;
        if (!ancestors.isEmpty()) {
            VLTaskInfo *parent = ancestors.last();
            task->parentId = parent->id;
            parent->childIds.append(task->id);
        }
        ancestors.append(task);
    }
    // The font of a task depends only on whether it is a summary: made twice, shared by all.
    VLTaskInfo plain;
    plain.initFont();
    VLTaskInfo summary;
    // A made-up child id makes this record count as a summary when initFont looks at it. The
    // record is dropped at the end of the method.
    summary.childIds.append(0);
    summary.initFont();
    for (VLTaskInfo *task : qAsConst(m_tasks))
        task->font = task->isParent() ? summary.font : plain.font;
    note(jumps, tr("%1 task skipped outline levels and was placed one level below the task above."), tr("%1 tasks skipped outline levels and were placed one level below the task above."));
}

// Turns the UIDs noted by readTasks into links between records, now that every task is known. Both
// sides are stored, the predecessor on the task and the successor on the predecessor, and later
// steps rely on the two lists agreeing.
void MsProjectReader::readLinks()
{
    int otherTypes = 0;
    int lags = 0;
    int unknown = 0;
    for (int pos = 0; pos < m_tasks.size(); ++pos) {
        VLTaskInfo *task = m_tasks.at(pos);
        // Most tasks have a few predecessors: their list tells a repeated one; a set only for many.
        QSet<unsigned int> seen;
        const auto repeated = [&](unsigned int id) {
            if (task->dependOnIds.size() < 16)
                return task->dependOnIds.contains(id);
            // Built once, when the sixteenth predecessor is in the list, and kept up to date below
            // for each further one. Searching the list each time would make a task with thousands
            // of predecessors slow.
            if (seen.isEmpty())
                seen = QSet<unsigned int>(task->dependOnIds.cbegin(), task->dependOnIds.cend());
            return seen.contains(id);
        };
        const int end = pos + 1 < int(m_linkStart.size()) ? m_linkStart[size_t(pos) + 1] : int(m_taskLinks.size());
        for (int k = pos < int(m_linkStart.size()) ? m_linkStart[size_t(pos)] : end; k < end; ++k) {
            const HeldLink &link = m_taskLinks[size_t(k)];
            VLTaskInfo *pred = link.uidRead ? m_taskOfUid.value(link.predecessorUid) : nullptr;
            // A link from a task to itself is counted here too, together with unreadable and
            // unknown UIDs.
            if (!pred || pred == task) {
                ++unknown;
                continue;
            }
            // A repeated link is left out without a message, and its type and lag are not counted:
            // the first one decides.
            if (repeated(pred->id))
                continue;
            if (!seen.isEmpty())
                seen.insert(pred->id);
            if (link.otherType)
                ++otherTypes;
            if (link.lag)
                ++lags;
            task->dependOnIds.append(pred->id);
            pred->dependIds.append(task->id);
        }
    }
    // The noted links are not needed again, and shrink_to_fit gives their memory back before the
    // document takes the tasks.
    m_taskLinks.clear();
    m_taskLinks.shrink_to_fit();
    m_linkStart.clear();
    m_linkStart.shrink_to_fit();
    note(otherTypes, tr("%1 link of another type than finish-to-start was read as finish-to-start."), tr("%1 links of another type than finish-to-start were read as finish-to-start."));
    note(lags, tr("%1 link with a lag or lead was read without it."), tr("%1 links with a lag or lead were read without it."));
    note(unknown, tr("%1 link that named no other task of the file was left out."), tr("%1 links that named no other task of the file were left out."));
    loss(lags, tr("%1 link lag"), tr("%1 link lags"));
    loss(otherTypes, tr("%1 link type"), tr("%1 link types"));
    loss(unknown, tr("%1 link to no task"), tr("%1 links to no task"));
}

// Links that close a loop would make every later walk over successors endless; the link
// that comes back to a task on the current path is dropped.
void MsProjectReader::breakLinkCycles()
{
    // A depth-first walk along the successors with a stack of its own, so a long chain of tasks
    // cannot exhaust the call stack. Tasks marked 2 are not entered again, which keeps the work in
    // proportion to the number of tasks and links.
    const int n = m_tasks.size();
    std::vector<char> state(size_t(n), 0); // 0 new, 1 on the path, 2 done
    std::vector<std::pair<int, int>> stack; // position, next successor index
    int dropped = 0;
    // Ids are positions + 1 here.
    for (int root = 0; root < n; ++root) {
        if (state.at(root) != 0)
            continue;
        stack.push_back({root, 0});
        state[root] = 1;
        while (!stack.empty()) {
            auto &top = stack.back();
            VLTaskInfo *task = m_tasks.at(top.first);
            if (top.second >= task->dependIds.size()) {
                state[top.first] = 2;
                stack.pop_back();
                continue;
            }
            const unsigned int succId = task->dependIds.at(top.second);
            const int succ = int(succId) - 1;
            // A successor still on the path closes a loop. With 1 to 2, 2 to 3 and 3 to 1, the
            // walk from task 1 drops the link from 3 back to 1. It is removed on both sides, and
            // the index stays because the next successor has moved into its place.
            if (state.at(succ) == 1) {
                task->dependIds.removeAt(top.second);
                m_tasks.at(succ)->dependOnIds.removeOne(task->id);
                ++dropped;
                continue;
            }
            // Moved on before the push below: push_back may move the stack's memory, and top would
            // then refer to freed storage.
            ++top.second;
            if (state.at(succ) == 0) {
                state[succ] = 1;
                stack.push_back({succ, 0});
            }
        }
    }
    note(dropped, tr("%1 link that closed a loop was left out."), tr("%1 links that closed a loop were left out."));
    loss(dropped, tr("%1 link that closed a loop"), tr("%1 links that closed a loop"));
}

// --- Resources and assignments.

namespace {
// The leaf children of the element the stream is in, first of each name; nested ones skipped.
QHash<QString, QString> leafTexts(QXmlStreamReader &xml, int maxNesting, const QVector<QString> &wanted,
                                  QSet<QString> *skipped = nullptr)
{
    // Reads up to the end tag of the element, with the texts untrimmed. Names outside wanted are
    // skipped and, when asked for, reported in skipped so that the caller can tell the user about
    // them.
    QHash<QString, QString> texts;
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (!wanted.contains(name)) {
            if (skipped)
                skipped->insert(name);
            skipElement(xml, maxNesting - 1);
            continue;
        }
        // Read even when the name was seen before, since the stream has to move past the element;
        // the first value is the one kept.
        const QString value = leafText(xml, maxNesting - 1);
        if (!texts.contains(name))
            texts.insert(name, value);
    }
    return texts;
}
} // namespace

bool MsProjectReader::readResources(QXmlStreamReader &xml)
{
    static const QVector<QString> wanted{QStringLiteral("UID"), QStringLiteral("Name"), QStringLiteral("IsNull"),
                                         QStringLiteral("Type"), QStringLiteral("MaxUnits"), QStringLiteral("Group"),
                                         QStringLiteral("EmailAddress"), QStringLiteral("Notes"),
                                         QStringLiteral("StandardRate"), QStringLiteral("StandardRateFormat"),
                                         QStringLiteral("OvertimeRate"), QStringLiteral("OvertimeRateFormat"),
                                         QStringLiteral("CostPerUse"), QStringLiteral("CalendarUID")};
    // Resources are told apart by name in the document, so the file's resources are merged by name
    // here.
    QHash<QString, ResourceInfo *> byName;
    int baselines = 0;
    int customFields = 0;
    int timephased = 0;
    int calendars = 0;
    // Fields a user enters on a resource that the resource sheet has no place for.
    static const QSet<QString> entered{
        QStringLiteral("Initials"), QStringLiteral("WorkGroup"), QStringLiteral("Code"), QStringLiteral("AccrueAt"),
        QStringLiteral("AvailableFrom"), QStringLiteral("AvailableTo"), QStringLiteral("BookingType"),
        QStringLiteral("CanLevel"), QStringLiteral("IsBudget"), QStringLiteral("IsGeneric"),
        QStringLiteral("IsInactive"), QStringLiteral("Hyperlink"), QStringLiteral("HyperlinkAddress"),
        QStringLiteral("NTAccount"), QStringLiteral("Phonetics"), QStringLiteral("MaterialLabel"),
        QStringLiteral("AvailabilityPeriods")};
    QSet<QString> unkept;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Resource")) {
            skipElement(xml, kMaxDepth - 3);
            continue;
        }
        QSet<QString> skipped;
        const QHash<QString, QString> texts = leafTexts(xml, kMaxDepth - 3, wanted, &skipped);
        if (xml.hasError())
            return false;
        // Counts resources, not elements: skipped is a set, so a resource with several baselines
        // adds 1.
        baselines += skipped.contains(QStringLiteral("Baseline")) ? 1 : 0;
        customFields += skipped.contains(QStringLiteral("ExtendedAttribute")) ? 1 : 0;
        timephased += skipped.contains(QStringLiteral("TimephasedData")) ? 1 : 0;
        for (const QString &name : qAsConst(skipped)) {
            if (entered.contains(name))
                unkept.insert(name);
        }
        // The export gives resources no calendar of their own.
        const QString calendar = texts.value(QStringLiteral("CalendarUID")).trimmed();
        calendars += !calendar.isEmpty() && calendar != QLatin1String("-1") ? 1 : 0;
        const QString uid = texts.value(QStringLiteral("UID")).trimmed();
        const QString name = texts.value(QStringLiteral("Name")).trimmed();
        // Such a resource gets no entry in m_resourceOfUid, so an assignment that names it is
        // later read as one to no resource.
        if (name.isEmpty() || uid.isEmpty() || texts.value(QStringLiteral("IsNull")).trimmed() == QLatin1String("1"))
            continue;
        // Two resources of one name share the record of the first, and both UIDs lead to it: UIDs
        // 4 and 9, both named "Crane", give one row. The later one's type, rates and notes are not
        // looked at.
        ResourceInfo *info = byName.value(name);
        if (!info) {
            info = new ResourceInfo;
            m_resources.append(info);
            byName.insert(name, info);
            info->name = name;
            info->id = m_resources.size();
            info->type = sheetTypeOf(texts.value(QStringLiteral("Type")));
            bool ok = false;
            const double units = texts.value(QStringLiteral("MaxUnits")).trimmed().toDouble(&ok);
            if (ok && std::isfinite(units) && units >= 0.0)
                info->maxUnits = units;
            info->group = texts.value(QStringLiteral("Group")).trimmed();
            info->email = texts.value(QStringLiteral("EmailAddress")).trimmed();
            info->notes = texts.value(QStringLiteral("Notes"));
            readRates(texts, *info);
        }
        // Keyed by the trimmed text, not by a number, and readAssignments looks it up in the same
        // form.
        m_resourceOfUid.insert(uid, info);
    }
    resourceLoss(calendars, tr("the calendar of %1 resource"), tr("the calendars of %1 resources"));
    resourceLoss(baselines, tr("the baselines of %1 resource"), tr("the baselines of %1 resources"));
    resourceLoss(customFields, tr("the custom fields of %1 resource"), tr("the custom fields of %1 resources"));
    resourceLoss(timephased, tr("the timephased data of %1 resource"), tr("the timephased data of %1 resources"));
    if (!unkept.isEmpty())
        m_resourceLosses.append(tr("the resource fields %1").arg(fieldList(unkept.values())));
    return !xml.hasError();
}

// A rate that is not a number is left at 0, as other numbers the file gets wrong are. A work
// resource's rates stay per hour until the working day is known (takeRates).
void MsProjectReader::readRates(const QHash<QString, QString> &texts, ResourceInfo &info)
{
    MsProjectText::readAmount(texts.value(QStringLiteral("StandardRate")), info.cost);
    double perUse = 0.0;
    // CostPerUse is divided by 100 while StandardRate is taken as it stands: 1500 per use is kept
    // as 15.
    if (MsProjectText::readAmount(texts.value(QStringLiteral("CostPerUse")), perUse))
        info.costPer = perUse / 100.0;
    // Rates per unit of time and overtime belong to work resources. takeRates makes the same
    // distinction and leaves the cost of other types unconverted.
    if (info.type != 0)
        return;
    MsProjectText::readAmount(texts.value(QStringLiteral("OvertimeRate")), info.overtimeCost);
    info.costUnit = MsProjectText::unitOfRateFormat(texts.value(QStringLiteral("StandardRateFormat")));
    info.overtimeUnit = MsProjectText::unitOfRateFormat(texts.value(QStringLiteral("OvertimeRateFormat")));
}

// The rates in the units they are shown in, by the document's working day, and each
// assignment's copy of its resource's rates.
void MsProjectReader::takeRates()
{
    // The hours and week days come from the document, so its working time must already be the
    // file's. Costs are converted in place, so a second call would convert them twice. The tasks
    // and resources must still be in the reader's own lists.
    const int hoursPerDay = VLRollupSupport::hoursPerDay(&m_doc);
    const int weekDays = VLRollupSupport::workWeekDays(&m_doc);
    QHash<QString, const ResourceInfo *> byName;
    for (ResourceInfo *info : qAsConst(m_resources)) {
        if (info->type == 0) {
            info->cost = MsProjectText::rateInUnit(info->cost, info->costUnit, hoursPerDay, weekDays);
            info->overtimeCost = MsProjectText::rateInUnit(info->overtimeCost, info->overtimeUnit, hoursPerDay, weekDays);
        }
        byName.insert(info->name, info);
    }
    for (VLTaskInfo *task : qAsConst(m_tasks)) {
        for (Resource *r : qAsConst(task->resourceList)) {
            // Names are unique after the merging in readResources, so a name is enough to find the
            // rates.
            if (const ResourceInfo *info = byName.value(r->name)) {
                r->cost = info->cost;
                r->costUnit = info->costUnit;
                r->overtimeCost = info->overtimeCost;
                r->overtimeUnit = info->overtimeUnit;
                r->costPer = info->costPer;
            }
        }
    }
}

// Adds to tasks that are already read. At this point work and durations are both in day-scale
// seconds; takeFileScales converts them later, so the two can be compared directly here.
bool MsProjectReader::readAssignments(QXmlStreamReader &xml)
{
    QSet<VLTaskInfo *> withTexts;
    QSet<VLTaskInfo *> withShare;
    int unmatched = 0;
    int repeated = 0;
    int baselines = 0;
    int customFields = 0;
    int timephased = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Assignment")) {
            skipElement(xml, kMaxDepth - 3);
            continue;
        }
        // The leaf children: a few that decide the assignment, and the assignment's texts.
        QString taskUidText;
        QString resourceUid;
        QString workText;
        QString unitsText;
        bool hasWork = false;
        bool hasUnits = false;
        bool hasTaskUid = false;
        bool hasResource = false;
        bool hasTimephased = false;
        bool hasBaseline = false;
        bool hasCustomFields = false;
        QVector<QPair<int, QString>> slotTexts;
        while (xml.readNextStartElement()) {
            const QStringRef ref = xml.name();
            // name points into the reader's buffer without a copy and is good just until the
            // stream moves on. Everything that depends on it is therefore decided before
            // skipElement or leafText is called.
            const QString name = QString::fromRawData(ref.unicode(), ref.size());
            if (name == QLatin1String("TimephasedData") || name == QLatin1String("Baseline")
                || name == QLatin1String("ExtendedAttribute")) {
                (name == QLatin1String("TimephasedData") ? hasTimephased
                 : name == QLatin1String("Baseline")     ? hasBaseline
                                                         : hasCustomFields) = true;
                skipElement(xml, kMaxDepth - 4);
                continue;
            }
            const int slot = VLTaskInfo::assignmentSlotOfElement(name);
            QString *target = nullptr;
            bool *seen = nullptr;
            if (name == QLatin1String("TaskUID")) {
                target = &taskUidText;
                seen = &hasTaskUid;
            } else if (name == QLatin1String("Work")) {
                target = &workText;
                seen = &hasWork;
            } else if (name == QLatin1String("Units")) {
                target = &unitsText;
                seen = &hasUnits;
            }
            const bool isResource = name == QLatin1String("ResourceUID") && !hasResource;
            // An element with a slot is read even when it is a repeated or unneeded one, because
            // its text is kept for the task; the first of each deciding element still sets the
            // value.
            const bool wanted = (seen && !*seen) || isResource || slot >= 0;
            if (!wanted) {
                skipElement(xml, kMaxDepth - 4);
                continue;
            }
            const QString value = leafText(xml, kMaxDepth - 4);
            if (seen && !*seen) {
                *target = value;
                *seen = true;
            }
            if (isResource) {
                resourceUid = value.trimmed();
                hasResource = true;
            }
            if (slot >= 0)
                slotTexts.append({slot, value});
        }
        if (xml.hasError())
            return false;
        timephased += hasTimephased ? 1 : 0;
        baselines += hasBaseline ? 1 : 0;
        customFields += hasCustomFields ? 1 : 0;
        unsigned int taskUid = 0;
        VLTaskInfo *task = readUnsigned(taskUidText, taskUid) ? m_taskOfUid.value(taskUid) : nullptr;
        const ResourceInfo *info = m_resourceOfUid.value(resourceUid);
        if (!task && m_summaryUids.contains(taskUidText.trimmed())) {
            // An entry without a resource is kept as an empty name, so the list has one entry for
            // each assignment of the summary.
            m_summaryAssignments.append(info ? info->name : QString());
            continue;
        }
        if (!task) {
            ++unmatched;
            continue;
        }
        // A task has one set of assignment texts, taken from its first assignment in the file; the
        // texts of further ones are not stored.
        if (!withTexts.contains(task)) {
            // A text equal to the slot's keeps the texts the task shares with the others.
            for (const auto &text : qAsConst(slotTexts)) {
                // at() reads without detaching, while operator[] gives the task a copy of its own.
                // Writing equal texts would undo the sharing set up in readTasks.
                if (task->microAttrs.at(text.first) != text.second)
                    task->microAttrs[text.first] = text.second;
            }
            withTexts.insert(task);
        }
        unsigned int work = 0;
        const bool workRead = m_text->readDuration(workText.trimmed(), work);
        if (!info) {
            // No resource: the work the file gives the unassigned task, as a share of its duration.
            if (!withShare.contains(task)) {
                // Four days of work on a task of eight days give 0.5. A duration of 0 would divide
                // by zero, and unreadable work says nothing, so both count as a full share of 1.0.
                const bool measurable = workRead && task->durationSecs > 0;
                task->microUnassignedShare = measurable ? double(work) / double(task->durationSecs) : 1.0;
                withShare.insert(task);
            }
            continue;
        }
        // Also met when two resources of one name were merged: the second assignment would name
        // the same resource again. Its work is not added to the first.
        if (task->getResourceByName(info->name)) {
            ++repeated;
            continue;
        }
        auto *assignment = new Resource;
        assignment->name = info->name;
        assignment->id = info->id;
        assignment->type = info->type;
        bool ok = false;
        const double units = unitsText.trimmed().toDouble(&ok);
        // Missing, unreadable, infinite or negative units count as one full unit.
        assignment->units = ok && std::isfinite(units) && units >= 0.0 ? units : 1.0;
        // Just work resources carry work. When the file gives none that can be read, it follows
        // from the task's duration and the units.
        if (info->type == 0)
            assignment->workSecs = workRead ? work : VLRollupSupport::scaledWorkSecs(task->durationSecs, assignment->units);
        task->resourceList.append(assignment);
    }
    // An assignment to no resource beside real ones is written only as the real ones.
    int besideResources = 0;
    // Counted after the loop, because the real assignments of a task may come after the one
    // without a resource.
    for (const VLTaskInfo *task : qAsConst(withShare))
        besideResources += task->resourceList.isEmpty() ? 0 : 1;
    note(unmatched, tr("%1 assignment named no task of the file and was left out."), tr("%1 assignments named no task of the file and were left out."));
    loss(unmatched, tr("%1 assignment to no task"), tr("%1 assignments to no task"));
    loss(repeated, tr("%1 repeated assignment of a resource to a task"), tr("%1 repeated assignments of a resource to a task"));
    loss(besideResources, tr("%1 assignment to no resource on a task with resources"), tr("%1 assignments to no resource on tasks with resources"));
    loss(timephased, tr("the timephased data of %1 assignment"), tr("the timephased data of %1 assignments"));
    loss(baselines, tr("the baselines of %1 assignment"), tr("the baselines of %1 assignments"));
    loss(customFields, tr("the custom fields of %1 assignment"), tr("the custom fields of %1 assignments"));
    return !xml.hasError();
}

// --- Handing over.

// The file gives durations and work as working time, read as day-scale seconds; each task
// keeps them in the scale of its unit, measured on the document's working time (set by now).
// A task the file gives no duration spans its dates.
void MsProjectReader::takeFileScales()
{
    // The file's own days: its Duration over its MinutesPerDay, shown until the task is edited.
    const MsProjectText fileDays(m_text->startSecs(), m_text->finishSecs(), m_minutesPerDay);
    for (VLTaskInfo *task : qAsConst(m_tasks)) {
        // The duration is measured between the dates with the document's working time, which gives
        // it directly in the scale of the task's unit; it must not be converted a second time.
        if (m_withoutDuration.contains(task)) {
            task->durationSecs = VLTaskInfo::getDurationSecs(&m_doc, task->start, task->finish, task->durationUnits);
        } else {
            task->durationSecs = task->unitSecsFromDayScale(&m_doc, task->durationSecs);
            keepFileDuration(*task, fileDays);
        }
        for (Resource *r : qAsConst(task->resourceList)) {
            // Work was stored in day scale, as the duration was, and has to move to the same scale
            // as its task. Other types of resources have no work to convert.
            if (r->type == 0)
                r->workSecs = task->unitSecsFromDayScale(&m_doc, r->workSecs);
        }
    }
}

// Keeps the duration as the file states it, worked out from the stored text and the file's own
// length of a day rather than from the converted durationSecs. Milestones, tasks without length
// and unreadable or zero durations get none.
void MsProjectReader::keepFileDuration(VLTaskInfo &task, const MsProjectText &fileDays) const
{
    unsigned int daySecs = 0;
    if (task.milestone || task.finish <= task.start
        || !fileDays.readDuration(task.microAttrs.value(VLTaskInfo::MsDuration).trimmed(), daySecs) || daySecs == 0)
        return;
    switch (task.durationUnits) {
    case UnitDay:
    case UnitWeek:
        task.setGivenDuration(daySecs);
        break;
    case UnitHour:
    case UnitMinute:
        // In day scale 86400 s stand for one day, while hours and minutes need real working
        // seconds. With 480 minutes to a day, one day becomes 86400 * 480 * 60 / 86400 = 28800 s,
        // or 8 hours.
        task.setGivenDuration(unsigned(std::llround(double(daySecs) * m_minutesPerDay * 60.0 / 86400.0)));
        break;
    default:
        break;
    }
}

// The one step that changes the document, run after everything that can fail. The working time is
// handed over first, since the scales, rates, costs and work further down are measured on it.
// Lists are moved by swapping or cleared afterwards, so that no record is left with two owners.
void MsProjectReader::adopt()
{
    VLDocument &doc = m_doc;
    doc.clearDayTimes();
    doc.dayTimeList.swap(m_periods);
    if (m_hasWeek)
        std::copy(std::begin(m_workDays), std::end(m_workDays), std::begin(doc.workDays));
    doc.microStartTime = m_startClock;
    doc.microFinishTime = m_finishClock;
    doc.microMinutesPerDay = m_minutesPerDay;
    doc.microStart = m_projectStart;
    doc.microFinish = m_projectFinish;
    *doc.microDocument = m_dom;
    doc.microImportNotes = m_notes;
    doc.microImportLosses = m_losses + m_resourceLosses;
    doc.microSummaryAssignments = m_summaryAssignments;
    doc.microSummaryName = m_summaryName;
    // Exceptions go with the week they belong to. Without one the document keeps its calendar
    // list, and the exceptions stay with the reader to be deleted.
    if (m_hasWeek) {
        qDeleteAll(doc.calendarList);
        doc.calendarList.clear();
        doc.calendarList.swap(m_exceptions);
        doc.calendarsChanged();
    }
    if (m_sawTasks) {
        // Works on m_tasks and so must come before the swap below, but after the document has the
        // new working day.
        takeFileScales();
        // The assignments of the old tasks are deleted and their lists emptied before the tasks
        // themselves are cleared.
        for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
            qDeleteAll(task->resourceList);
            task->resourceList.clear();
        }
        doc.clearTaskInfoList();
        // Runs while the new tasks and resources are still in m_tasks and m_resources, the lists
        // it goes through.
        takeRates();
        doc.taskInfoList.swap(m_tasks);
        doc.invalidateRowIndex();
        doc.resourceInfoData->clearResourceInfoData();
        for (ResourceInfo *info : qAsConst(m_resources))
            doc.resourceInfoData->resourceInfoList.append(info);
        // The document owns the resources now; left in this list, they would be deleted again by
        // the destructor.
        m_resources.clear();
    }
    // Resource names: a task's own, a summary's from its subtasks (children follow their parent).
    // Read tasks have their positions + 1 as ids; a map only for tasks that do not.
    QHash<unsigned int, int> posOfId;
    // A file without a task section leaves the document's own tasks in place, and their ids may
    // follow any order. The first id that differs from its position fills the map for all tasks.
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        if (doc.taskInfoList.at(pos)->id != unsigned(pos + 1)) {
            posOfId.reserve(doc.taskInfoList.size());
            for (int at = 0; at < doc.taskInfoList.size(); ++at)
                posOfId.insert(doc.taskInfoList.at(at)->id, at);
            break;
        }
    }
    const auto posOf = [&](unsigned int id) {
        // An empty map means that ids are positions plus 1, and the bounds turn an id outside the
        // list into -1.
        if (posOfId.isEmpty())
            return id >= 1 && id <= unsigned(doc.taskInfoList.size()) ? int(id) - 1 : -1;
        return posOfId.value(id, -1);
    };
    QList<QStringList> names;
    names.reserve(doc.taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        QStringList own;
        for (const Resource *r : qAsConst(task->resourceList))
            own.append(r->name);
        names.append(own);
    }
    // Runs from the end, so a summary has the names of all its subtasks before its own turn comes.
    // With a summary over two tasks, the first with "Mixer" and the second with "Crane", the
    // summary gets "Crane; Mixer", as the later task hands its names up first.
    for (int pos = doc.taskInfoList.size() - 1; pos >= 0; --pos) {
        VLTaskInfo *task = doc.taskInfoList.at(pos);
        names[pos].removeDuplicates();
        task->resourceNames = names.at(pos).join(QStringLiteral("; "));
        const int parent = posOf(task->parentId);
        // A parent at or after its child would already have been handled, or be the task itself,
        // so it gets no names.
        if (parent >= 0 && parent < pos)
            names[parent].append(names.at(pos));
    }
    // Cost and work of each task from its assignments, then the summaries' from below, as an
    // opened native file holds them. Assignments the file gives a summary stay.
    if (doc.taskCollection) {
        for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
            if (task->isParent())
                continue;
            // Set to zero first, because the sums below add to what is there, and kept tasks of
            // the document come through here as well.
            task->cost = 0;
            task->work = 0;
            for (const Resource *r : qAsConst(task->resourceList)) {
                task->cost += task->resourceCost(&doc, r);
                task->work += task->resourceWork(&doc, r);
            }
            task->updateRemainCost(&doc);
        }
        // A loop of its own: summaries add up their subtasks, whose cost and work must be final by
        // then.
        for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
            if (task->isParent()) {
                task->basisSubUpdateCostAndWork(&doc);
                task->basisSubUpdateCompletCost(&doc);
            }
        }
    }
    // Needs the final task list and the resource names set above.
    doc.rowColumnData->fitRowHeightsToTasks();
    // Records of the old tasks would restore tasks that are gone.
    ActionManager::emptyActionStack(doc.actionManager.m_undoActions);
    ActionManager::emptyActionStack(doc.actionManager.m_redoActions);
    if (doc.taskCollection)
        doc.taskCollection->updateRageAndTaskPoint();
}
