/*
 * Writes a whole plan as one Project XML document. save() opens the target and write() runs the
 * steps in a fixed order: project dates and task UIDs are settled first because later parts quote
 * them, then come the header and calendars, built here or copied from an imported file's DOM, then
 * tasks, resources and assignments. Resources go before assignments, which look their numbers up
 * in m_resourceUidOfName. The helpers write through m_xml, which is set only while write() runs.
 * Exporting also changes the document, since dates and new UIDs are stored back in it.
 */
#include "msprojectwriter.h"

#include "msprojectsink.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vlsavefile.h"
#include "vltaskinfo.h"
#include "vlxmltext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QString kNamespace = QStringLiteral("http://schemas.microsoft.com/project");
// The schema's rate format of a material resource, whose rate is per unit of it.
constexpr int kMaterialRateFormat = 8;

// The sheet numbers types 0 work, 1 material, 2 cost; the file 1 work, 0 material, 2 cost.
QString fileTypeOf(int sheetType)
{
    // A type outside 0 to 2 goes out as work.
    return QString::number(sheetType == 1 ? 0 : sheetType == 2 ? 2 : 1);
}

// A resource's rates, from a sheet entry or from an assignment whose name the sheet lacks.
struct Rates
{
    // In the sheet's numbering; fileTypeOf translates it on writing. The default unit 1 is per
    // hour.
    int type = 0;
    double standard = 0.0;
    int standardUnit = 1;
    double overtime = 0.0;
    int overtimeUnit = 1;
    double perUse = 0.0;
};

// Serves ResourceInfo and Resource alike through their common field names. The values fill Rates
// by position, so the order here must follow the order of its fields.
template<typename T>
Rates ratesOf(const T &r)
{
    return Rates{r.type, r.cost, r.costUnit, r.overtimeCost, r.overtimeUnit, r.costPer};
}

// In schema order between MaxUnits and the resource's costs. A work resource's rates go per
// hour with the unit they are shown in; a material's is per unit of it and has no overtime.
// Cost per use is in hundredths of the currency, as the file's costs are.
void writeRates(QXmlStreamWriter &xml, const Rates &rates, int hoursPerDay, int weekDays)
{
    const auto addText = [&xml](const char *name, const QString &text) {
        xml.writeTextElement(QString::fromLatin1(name), text);
    };
    const bool work = rates.type == 0;
    const auto perHour = [&](double rate, int unit) {
        // A work rate of 80 a day with 8 hours a day goes out as 10, with rate format 3 to show it
        // per day. Other types keep their rate unconverted.
        return work ? MsProjectText::ratePerHour(rate, unit, hoursPerDay, weekDays) : rate;
    };
    // A negative, infinite or undefined rate is written as 0 rather than left out.
    const auto amount = [](double value) { return std::isfinite(value) && value > 0.0 ? value : 0.0; };
    addText("StandardRate", MsProjectText::decimalText(amount(perHour(rates.standard, rates.standardUnit))));
    addText("StandardRateFormat",
            QString::number(work ? MsProjectText::rateFormatOfUnit(rates.standardUnit) : kMaterialRateFormat));
    if (work) {
        addText("OvertimeRate", MsProjectText::decimalText(amount(perHour(rates.overtime, rates.overtimeUnit))));
        addText("OvertimeRateFormat", QString::number(MsProjectText::rateFormatOfUnit(rates.overtimeUnit)));
    }
    // A cost per use of 5.5 is written as 550.
    addText("CostPerUse", MsProjectText::decimalText(amount(rates.perUse) * 100.0));
}

} // namespace

// The clock mapping is taken from the document's periods once, here; a writer made before the
// periods change keeps the old window.
MsProjectWriter::MsProjectWriter(VLDocument &doc)
    : m_doc(doc), m_text(textForm(doc))
{
}

MsProjectText MsProjectWriter::textForm(const VLDocument &doc)
{
    // The clocks map as the document's scheduling shows them; an imported file's default
    // times stay in its header.
    return MsProjectText::forPeriods(doc.dayTimeList);
}

unsigned int MsProjectWriter::workSecs(const VLTaskInfo &task, const Resource *assignment)
{
    if (!assignment) {
        // A negative share means that none was recorded, and the whole duration then counts as
        // unassigned work.
        const double share = task.microUnassignedShare < 0.0 ? 1.0 : task.microUnassignedShare;
        return VLRollupSupport::scaledWorkSecs(task.durationSecs, share);
    }
    // A work resource carries its own work; the others take the duration at their units.
    if (assignment->type == 0)
        return assignment->workSecs;
    return VLRollupSupport::scaledWorkSecs(task.durationSecs, assignment->units);
}

QString MsProjectWriter::unassignedResourceUid(const VLTaskInfo &task)
{
    // The file's own mark for "no resource" (some writers use -1), else the schema's.
    bool ok = false;
    const int uid = task.microAttrs[VLTaskInfo::MsResourceUID].trimmed().toInt(&ok);
    // "-1" is kept as it is. A missing or unreadable number, or one of 0 or more, which is no mark
    // for "no resource", gives -65535.
    return ok && uid < 0 ? QString::number(uid) : QStringLiteral("-65535");
}

void MsProjectWriter::addText(const char *name, const QString &text)
{
    // Leaving out empty texts lets callers pass optional fields, such as a resource's group,
    // without a test of their own.
    if (!text.isEmpty())
        m_xml->writeTextElement(QString::fromLatin1(name), VLXmlText::carried(text));
}

// An element of the imported file as it was read: attributes, text and children.
void MsProjectWriter::copyNode(const QDomNode &node)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        m_xml->writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            m_xml->writeAttribute(attribute.name(), attribute.value());
        }
        // Children are copied in document order, so mixed text and elements keep their places.
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            copyNode(child);
        m_xml->writeEndElement();
    } else if (node.isCDATASection()) {
        // QDomCDATASection derives from QDomText, so this test comes before the one for plain text
        // and keeps the section a CDATA section.
        m_xml->writeCDATA(VLXmlText::carried(node.toCDATASection().data()));
    } else if (node.isText()) {
        m_xml->writeCharacters(VLXmlText::carried(node.toText().data()));
    } else if (node.isComment()) {
        // Other kinds of node, such as processing instructions, match no branch and are dropped.
        m_xml->writeComment(node.toComment().data());
    }
}

void MsProjectWriter::computeProjectDates()
{
    if (m_doc.taskInfoList.isEmpty()) {
        // Without tasks the plan starts at its stored start or, if that is 0, at today's midnight,
        // and its finish is never put before that. The document's own dates are left alone in this
        // case.
        m_start = m_doc.microStart ? m_doc.microStart : m_doc.todayMidnightSecs();
        m_finish = qMax(m_start, m_doc.microFinish);
        return;
    }
    // Seeded from the first task, because a start of 0 would win every qMin below.
    m_start = m_doc.taskInfoList.first()->start;
    m_finish = m_doc.taskInfoList.first()->finish;
    unsigned int lateStart = m_doc.taskInfoList.first()->lateStart;
    unsigned int lateFinish = m_doc.taskInfoList.first()->lateFinish;
    for (const VLTaskInfo *task : qAsConst(m_doc.taskInfoList)) {
        m_start = qMin(m_start, task->start);
        m_finish = qMax(m_finish, task->finish);
        lateStart = qMin(lateStart, task->lateStart);
        lateFinish = qMax(lateFinish, task->lateFinish);
    }
    // Kept in the document as well, so the dates it holds after an export match the tasks.
    m_doc.microStart = m_start;
    m_doc.microFinish = m_finish;
    m_doc.microLateStart = lateStart;
    m_doc.microLateFinish = lateFinish;
}

// UID 0 is the project summary; a task without a UID of its own, or with one another task
// already has, gets the next free one and keeps it for later exports.
void MsProjectWriter::assignUids()
{
    QSet<unsigned int> used;
    used.reserve(m_doc.taskInfoList.size());
    unsigned int maxUid = 0;
    // The highest UID is found before any is given out, so a new one cannot clash with that of a
    // task further down the list.
    for (const VLTaskInfo *task : qAsConst(m_doc.taskInfoList))
        maxUid = qMax(maxUid, task->microUid);
    for (VLTaskInfo *task : qAsConst(m_doc.taskInfoList)) {
        // The first task in list order keeps a shared UID: 5, 5, 0 becomes 5, 6, 7.
        if (task->microUid == 0 || used.contains(task->microUid))
            task->microUid = ++maxUid;
        used.insert(task->microUid);
    }
}

void MsProjectWriter::write(QXmlStreamWriter &xml)
{
    m_xml = &xml;
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("Project"));
    // As the default namespace it covers the unprefixed elements below, whether written here or
    // copied from the imported file.
    xml.writeAttribute(QStringLiteral("xmlns"), kNamespace);
    // Dates and UIDs must be final before anything is written: the header and the project summary
    // quote the dates, and predecessor links quote the UIDs of tasks anywhere in the list.
    computeProjectDates();
    assignUids();
    const QDomElement imported = m_doc.microDocument ? m_doc.microDocument->documentElement() : QDomElement();
    // No imported document, or one without a root element, means that the header and calendar are
    // built from the plan. An imported header brings its calendars along among the copied
    // children.
    if (imported.isNull()) {
        writeOwnHeader();
        writeCalendars();
    } else {
        writeImportedHeader();
    }
    writeTasks();
    writeResources();
    writeAssignments();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The stream belongs to the caller and may not outlive this call.
    m_xml = nullptr;
}

// The document's clock, which tests pin, in local time.
QString MsProjectWriter::lastSavedText() const
{
    return QDateTime::fromSecsSinceEpoch(qint64(m_doc.currentSecs())).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

void MsProjectWriter::writeOwnHeader()
{
    const QString name = m_doc.fileName.isEmpty() ? QStringLiteral("Project") : m_doc.fileName;
    unsigned int workDays = 0;
    // Needed for MinutesPerWeek: five working days of 480 minutes give 2400.
    for (bool day : m_doc.workDays)
        workDays += day ? 1 : 0;
    addText("SaveVersion", QStringLiteral("14"));
    addText("Name", name + QStringLiteral(".xml"));
    addText("Title", name);
    addText("LastSaved", lastSavedText());
    addText("ScheduleFromStart", QStringLiteral("1"));
    addText("StartDate", m_text.startText(m_start));
    // For a plan without length, finishText would turn a start at midnight into the end of the day
    // before, putting the finish ahead of the start. Such a plan therefore gets the start's text
    // for both.
    addText("FinishDate", m_finish > m_start ? m_text.finishText(m_finish) : m_text.startText(m_start));
    // Must match the UID that writeCalendars gives the calendar.
    addText("CalendarUID", QStringLiteral("1"));
    addText("DefaultStartTime", m_text.startClock());
    addText("DefaultFinishTime", m_text.finishClock());
    // A plan read from such a file keeps the file's day, which its durations are counted in.
    const unsigned int minutes = m_doc.microMinutesPerDay ? m_doc.microMinutesPerDay : m_text.minutesPerDay();
    addText("MinutesPerDay", QString::number(minutes));
    addText("MinutesPerWeek", QString::number(minutes * workDays));
    addText("DaysPerMonth", QStringLiteral("20"));
}

// The imported file's project fields and calendars, as read, with the dates brought up to date.
void MsProjectWriter::writeImportedHeader()
{
    const QDomElement imported = m_doc.microDocument->documentElement();
    for (QDomElement child = imported.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // These three lists are written afresh from the plan; copying them too would put them in
        // the file twice.
        if (tag == QLatin1String("Tasks") || tag == QLatin1String("Resources") || tag == QLatin1String("Assignments"))
            continue;
        // The dates are replaced where the imported file has them, which keeps its order of
        // elements. A field it lacks is not added.
        if (tag == QLatin1String("StartDate"))
            addText("StartDate", m_text.startText(m_start));
        else if (tag == QLatin1String("FinishDate"))
            addText("FinishDate", m_finish > m_start ? m_text.finishText(m_finish) : m_text.startText(m_start));
        else if (tag == QLatin1String("LastSaved"))
            addText("LastSaved", lastSavedText());
        else
            copyNode(child);
    }
}

// The working times of a day: periods in order, each ending at midnight at the latest.
void MsProjectWriter::writeWorkingTimes(const QList<VLDayTime *> &periods)
{
    QXmlStreamWriter &xml = *m_xml;
    xml.writeStartElement(QStringLiteral("WorkingTimes"));
    for (const VLDayTime *period : periods) {
        // Null, empty and inverted periods are left out, so a ToTime of 00:00:00 can only mean the
        // midnight that ends the day.
        if (!period || period->finishSecs <= period->startSecs)
            continue;
        xml.writeStartElement(QStringLiteral("WorkingTime"));
        addText("FromTime", MsProjectText::clockText(qMin(period->startSecs, 86400u) % 86400));
        // The remainder turns 86400 into 0: a period from 20:00 to midnight is written as 20:00:00
        // to 00:00:00.
        addText("ToTime", MsProjectText::clockText(qMin(period->finishSecs, 86400u) % 86400));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

namespace {
QString exceptionFrom(const VLCalendar &exception)
{
    return exception.startDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00");
}

QString exceptionTo(const VLCalendar &exception)
{
    // The last day is included, so an exception of a single day runs from 00:00 to 23:59 on the
    // same date.
    return exception.finishDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T23:59:00");
}

bool isWritten(const VLCalendar *exception)
{
    // Both forms of the exceptions filter through this test, so they list the same ones. A null
    // entry, an invalid date or an inverted range is left out.
    return exception && exception->isException && exception->startDate.isValid()
           && exception->finishDate.isValid() && exception->startDate <= exception->finishDate;
}
} // namespace

// The calendar's exceptions in both forms of the schema: dated week days, which older readers
// know, then the exception list of later versions.
void MsProjectWriter::writeExceptionDays()
{
    QXmlStreamWriter &xml = *m_xml;
    for (const VLCalendar *exception : qAsConst(m_doc.calendarList)) {
        if (!isWritten(exception))
            continue;
        xml.writeStartElement(QStringLiteral("WeekDay"));
        // Day type 0 marks a dated entry, as opposed to the weekly types 1 to 7 in writeCalendars.
        addText("DayType", QStringLiteral("0"));
        addText("DayWorking", exception->isWork ? QStringLiteral("1") : QStringLiteral("0"));
        xml.writeStartElement(QStringLiteral("TimePeriod"));
        addText("FromDate", exceptionFrom(*exception));
        addText("ToDate", exceptionTo(*exception));
        xml.writeEndElement();
        // Only a working exception has times; a day off is complete with its dates.
        if (exception->isWork)
            writeWorkingTimes(exception->dayTimeList);
        xml.writeEndElement();
    }
}

void MsProjectWriter::writeExceptionList()
{
    QXmlStreamWriter &xml = *m_xml;
    bool any = false;
    for (const VLCalendar *exception : qAsConst(m_doc.calendarList)) {
        if (!isWritten(exception))
            continue;
        // Opened at the first exception that qualifies, so a calendar without one gets no empty
        // list. The end tag after the loop depends on the same flag.
        if (!any)
            xml.writeStartElement(QStringLiteral("Exceptions"));
        any = true;
        xml.writeStartElement(QStringLiteral("Exception"));
        addText("EnteredByOccurrences", QStringLiteral("0"));
        xml.writeStartElement(QStringLiteral("TimePeriod"));
        addText("FromDate", exceptionFrom(*exception));
        addText("ToDate", exceptionTo(*exception));
        xml.writeEndElement();
        addText("Occurrences", QStringLiteral("1"));
        addText("Name", exception->exceptionName);
        addText("Type", QStringLiteral("1"));
        addText("DayWorking", exception->isWork ? QStringLiteral("1") : QStringLiteral("0"));
        if (exception->isWork)
            writeWorkingTimes(exception->dayTimeList);
        xml.writeEndElement();
    }
    if (any)
        xml.writeEndElement();
}

void MsProjectWriter::writeCalendars()
{
    QXmlStreamWriter &xml = *m_xml;
    xml.writeStartElement(QStringLiteral("Calendars"));
    xml.writeStartElement(QStringLiteral("Calendar"));
    addText("UID", QStringLiteral("1"));
    addText("Name", QStringLiteral("Standard"));
    addText("IsBaseCalendar", QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("WeekDays"));
    for (int type = 1; type <= 7; ++type) {
        // The file counts days from 1 for Sunday, while workDays begins with Monday: type 1 reads
        // index 6, type 2 index 0 and type 7 index 5.
        const bool working = m_doc.workDays[(type + 5) % 7];
        xml.writeStartElement(QStringLiteral("WeekDay"));
        addText("DayType", QString::number(type));
        addText("DayWorking", working ? QStringLiteral("1") : QStringLiteral("0"));
        if (working)
            writeWorkingTimes(m_doc.dayTimeList);
        xml.writeEndElement();
    }
    // Dated days have to come before the end tag of WeekDays, while the exception list stands
    // beside that element, inside Calendar.
    writeExceptionDays();
    xml.writeEndElement();
    writeExceptionList();
    xml.writeEndElement();
    xml.writeEndElement();
}

void MsProjectWriter::writeTasks()
{
    QXmlStreamWriter &xml = *m_xml;
    xml.writeStartElement(QStringLiteral("Tasks"));
    const QList<VLTaskInfo *> &list = m_doc.taskInfoList;
    // The project summary comes first, as UID 0 and outline level 0; the plan's own tasks start at
    // level 1 below it.
    xml.writeStartElement(QStringLiteral("Task"));
    addText("UID", QStringLiteral("0"));
    addText("ID", QStringLiteral("0"));
    // The imported file's own title for its project summary, else the document's name.
    addText("Name", !m_doc.microSummaryName.isEmpty() ? m_doc.microSummaryName
                    : m_doc.fileName.isEmpty()        ? QStringLiteral("Project")
                                                      : m_doc.fileName);
    addText("Type", QStringLiteral("1"));
    addText("IsNull", QStringLiteral("0"));
    addText("WBS", QStringLiteral("0"));
    addText("OutlineNumber", QStringLiteral("0"));
    addText("OutlineLevel", QStringLiteral("0"));
    addText("Start", m_text.startText(m_start));
    addText("Finish", m_finish > m_start ? m_text.finishText(m_finish) : m_text.startText(m_start));
    addText("Duration", m_text.durationText(VLTaskInfo::getDurationSecs(&m_doc, m_start, m_finish, UnitDay)));
    addText("DurationFormat", QStringLiteral("7"));
    addText("Milestone", QStringLiteral("0"));
    addText("Summary", QStringLiteral("1"));
    addText("ConstraintType", QStringLiteral("0"));
    xml.writeEndElement();

    QHash<unsigned int, int> posOfId;
    posOfId.reserve(list.size());
    // Parents and predecessors are named by task id, so this map finds their list positions. If an
    // id occurs twice, the later position wins.
    for (int pos = 0; pos < list.size(); ++pos)
        posOfId.insert(list.at(pos)->id, pos);
    // Levels follow the parent chain in list order; a child comes after its parent.
    QList<int> levels;
    levels.reserve(list.size());
    for (int pos = 0; pos < list.size(); ++pos) {
        const int parent = posOfId.value(list.at(pos)->parentId, -1);
        // A parent that is unknown or stands later in the list counts as none, which gives level
        // 1. It also means that levels.at(parent) is already filled in.
        const int level = parent >= 0 && parent < pos ? levels.at(parent) + 1 : 1;
        // A level may exceed the one before it by one at most. After levels 1, 2, 3, 1, a child of
        // the third task would be level 4 and is written as 2.
        levels.append(qMin(level, pos > 0 ? levels.at(pos - 1) + 1 : 1));
    }
    QList<int> counters;
    for (int pos = 0; pos < list.size(); ++pos) {
        const VLTaskInfo *task = list.at(pos);
        VLTaskInfo::MsPlace place;
        // Numbered from 1 in list order, since the project summary has ID 0.
        place.fileId = unsigned(pos + 1);
        place.document = &m_doc;
        place.outlineLevel = levels.at(pos);
        // Taken from the levels just worked out, so the flag agrees with the outline that is
        // written even where a level was capped.
        place.summary = pos + 1 < list.size() && levels.at(pos + 1) > levels.at(pos);
        // Dropping the deeper counters restarts their numbering: levels 1, 2, 2, 1 give 1, 1.1,
        // 1.2 and 2. Levels are at least 1, so counters.last() has an element to count up.
        counters = counters.mid(0, place.outlineLevel);
        while (counters.size() < place.outlineLevel)
            counters.append(0);
        ++counters.last();
        QStringList parts;
        for (int c : qAsConst(counters))
            parts.append(QString::number(c));
        place.outlineNumber = parts.join(QLatin1Char('.'));
        for (unsigned int predId : task->dependOnIds) {
            const int pred = posOfId.value(predId, -1);
            // Links to unknown tasks, to the task itself and repeated links are left out. The UIDs
            // are final because assignUids has already run.
            if (pred >= 0 && pred != pos && !place.predecessorUids.contains(list.at(pred)->microUid))
                place.predecessorUids.append(list.at(pred)->microUid);
        }
        xml.writeStartElement(QStringLiteral("Task"));
        // The Task element is opened and closed here, and the sink adds to whatever the stream has
        // open, so saveXml must end each element it begins.
        MsProjectSink sink(xml);
        task->saveXml(sink, m_text, place);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void MsProjectWriter::writeResources()
{
    QXmlStreamWriter &xml = *m_xml;
    xml.writeStartElement(QStringLiteral("Resources"));
    // Filled afresh on each run; writeAssignments relies on the numbers given here.
    m_resourceUidOfName.clear();
    const int hoursPerDay = VLRollupSupport::hoursPerDay(&m_doc);
    const int weekDays = VLRollupSupport::workWeekDays(&m_doc);
    auto add = [&](const QString &name, const Rates &rates, double maxUnits, const QString &group,
                   const QString &email) {
        // Numbers start at 1, which leaves 0 free to mean "not found" in writeAssignments. They
        // follow the size of the map, so callers must rule out names already in it, or a number
        // would be given twice.
        const int uid = m_resourceUidOfName.size() + 1;
        m_resourceUidOfName.insert(name, uid);
        xml.writeStartElement(QStringLiteral("Resource"));
        addText("UID", QString::number(uid));
        addText("ID", QString::number(uid));
        addText("Name", name);
        addText("Type", fileTypeOf(rates.type));
        addText("IsNull", QStringLiteral("0"));
        addText("Group", group);
        addText("EmailAddress", email);
        addText("MaxUnits", QString::number(maxUnits, 'g', 6));
        writeRates(xml, rates, hoursPerDay, weekDays);
        xml.writeEndElement();
    };
    if (m_doc.resourceInfoData) {
        for (const ResourceInfo *info : qAsConst(m_doc.resourceInfoData->resourceInfoList)) {
            const QString name = info ? info->name.trimmed() : QString();
            // The first sheet entry of a name sets its rates and units; later ones with the same
            // trimmed name are ignored.
            if (!name.isEmpty() && !m_resourceUidOfName.contains(name))
                add(name, ratesOf(*info), info->maxUnits, info->group, info->email);
        }
    }
    // Assignments whose name the sheet lacks still need a resource to point at.
    for (const VLTaskInfo *task : qAsConst(m_doc.taskInfoList)) {
        for (const Resource *r : task->resourceList) {
            const QString name = r ? r->name.trimmed() : QString();
            // The first assignment with such a name supplies the rates, and the resource gets one
            // unit with no group or e-mail.
            if (!name.isEmpty() && !m_resourceUidOfName.contains(name))
                add(name, ratesOf(*r), 1.0, QString(), QString());
        }
    }
    xml.writeEndElement();
}

void MsProjectWriter::writeAssignments()
{
    QXmlStreamWriter &xml = *m_xml;
    xml.writeStartElement(QStringLiteral("Assignments"));
    const QList<VLTaskInfo *> &list = m_doc.taskInfoList;
    // One count runs through both loops and is raised before use, so assignment UIDs start at 1
    // and do not repeat.
    unsigned int uid = 0;
    // The imported file's assignments of its project summary, on the summary written here.
    if (!m_doc.microSummaryAssignments.isEmpty()) {
        // A temporary task stands in for the project summary, with the UID 0 and the dates that
        // writeTasks gave it, so that saveAssign can serve here too.
        VLTaskInfo summary;
        summary.microUid = 0;
        summary.start = m_start;
        summary.finish = m_finish;
        for (const QString &name : qAsConst(m_doc.microSummaryAssignments)) {
            // A name without a written resource goes to the number for no resource instead of
            // being dropped.
            const int resourceUid = m_resourceUidOfName.value(name, 0);
            xml.writeStartElement(QStringLiteral("Assignment"));
            MsProjectSink sink(xml);
            summary.saveAssign(sink, &m_doc, m_text, ++uid,
                               resourceUid > 0 ? QString::number(resourceUid) : QStringLiteral("-65535"), 1.0, 0);
            xml.writeEndElement();
        }
    }
    for (const VLTaskInfo *task : list) {
        bool wrote = false;
        for (const Resource *r : task->resourceList) {
            const int resourceUid = r ? m_resourceUidOfName.value(r->name.trimmed(), 0) : 0;
            // A null or nameless resource has no number. If a task has only such ones, wrote stays
            // false and its work can still go out as unassigned below.
            if (resourceUid == 0)
                continue;
            xml.writeStartElement(QStringLiteral("Assignment"));
            MsProjectSink sink(xml);
            task->saveAssign(sink, &m_doc, m_text, ++uid, QString::number(resourceUid), r->units,
                             workSecs(*task, r));
            xml.writeEndElement();
            wrote = true;
        }
        // A summary's work is its subtasks'; it has an assignment to no resource only when
        // the imported file gave it one.
        if (wrote || (task->isParent() && task->microUnassignedShare < 0.0))
            continue;
        // An unassigned task carries its work on the unassigned resource.
        xml.writeStartElement(QStringLiteral("Assignment"));
        MsProjectSink sink(xml);
        // One unit and the unassigned share of the work; workSecs takes the null resource as the
        // request for that share.
        task->saveAssign(sink, &m_doc, m_text, ++uid, unassignedResourceUid(*task), 1.0, workSecs(*task, nullptr));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

bool MsProjectWriter::save(const QString &path, QString *error)
{
    VLSaveFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Without indentation: the layout would be a quarter of a large file and of its reading.
    QXmlStreamWriter xml(&file);
    write(xml);
    // The stream reports an error both when the device fails and when a text cannot be written.
    // With no failure on the file the text is to blame, and the file is cancelled before commit is
    // reached.
    if (xml.hasError() && file.failure() == VLSaveFile::NoFailure) {
        file.cancel();
        if (error)
            *error = tr("Cannot save \"%1\": a text of the plan could not be written as XML.").arg(path);
        return false;
    }
    // Here a stream error comes from the file itself, and commit is then not attempted. The plan
    // counts as saved only once commit has succeeded.
    if (xml.hasError() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
