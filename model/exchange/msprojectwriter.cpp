#include "msprojectwriter.h"

#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vlsavefile.h"
#include "vltaskinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kNamespace = QStringLiteral("http://schemas.microsoft.com/project");

QString tr(const char *text)
{
    return QCoreApplication::translate("MsProjectWriter", text);
}

// The sheet numbers types 0 work, 1 material, 2 cost; the file 1 work, 0 material, 2 cost.
QString fileTypeOf(int sheetType)
{
    return QString::number(sheetType == 1 ? 0 : sheetType == 2 ? 2 : 1);
}

} // namespace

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
    return ok && uid < 0 ? QString::number(uid) : QStringLiteral("-65535");
}

void MsProjectWriter::addText(QDomElement &parent, const char *name, const QString &text)
{
    if (text.isEmpty())
        return;
    QDomElement element = m_out.createElement(QString::fromLatin1(name));
    element.appendChild(m_out.createTextNode(text));
    parent.appendChild(element);
}

void MsProjectWriter::computeProjectDates()
{
    if (m_doc.taskInfoList.isEmpty()) {
        m_start = m_doc.microStart ? m_doc.microStart : m_doc.todayMidnightSecs();
        m_finish = qMax(m_start, m_doc.microFinish);
        return;
    }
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
    for (const VLTaskInfo *task : qAsConst(m_doc.taskInfoList))
        maxUid = qMax(maxUid, task->microUid);
    for (VLTaskInfo *task : qAsConst(m_doc.taskInfoList)) {
        if (task->microUid == 0 || used.contains(task->microUid))
            task->microUid = ++maxUid;
        used.insert(task->microUid);
    }
}

QDomDocument MsProjectWriter::build()
{
    m_out = QDomDocument();
    m_out.appendChild(m_out.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    QDomElement root = m_out.createElement(QStringLiteral("Project"));
    root.setAttribute(QStringLiteral("xmlns"), kNamespace);
    m_out.appendChild(root);
    computeProjectDates();
    assignUids();
    const QDomElement imported = m_doc.microDocument ? m_doc.microDocument->documentElement() : QDomElement();
    if (imported.isNull()) {
        appendOwnHeader(root);
        appendCalendars(root);
    } else {
        appendImportedHeader(root);
    }
    appendTasks(root);
    appendResources(root);
    appendAssignments(root);
    return m_out;
}

void MsProjectWriter::appendOwnHeader(QDomElement &root)
{
    const QString name = m_doc.fileName.isEmpty() ? QStringLiteral("Project") : m_doc.fileName;
    unsigned int workDays = 0;
    for (bool day : m_doc.workDays)
        workDays += day ? 1 : 0;
    addText(root, "SaveVersion", QStringLiteral("14"));
    addText(root, "Name", name + QStringLiteral(".xml"));
    addText(root, "Title", name);
    addText(root, "LastSaved", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
    addText(root, "ScheduleFromStart", QStringLiteral("1"));
    addText(root, "StartDate", m_text.startText(m_start));
    addText(root, "FinishDate", m_finish > m_start ? m_text.finishText(m_finish) : m_text.startText(m_start));
    addText(root, "CalendarUID", QStringLiteral("1"));
    addText(root, "DefaultStartTime", m_text.startClock());
    addText(root, "DefaultFinishTime", m_text.finishClock());
    addText(root, "MinutesPerDay", QString::number(m_text.minutesPerDay()));
    addText(root, "MinutesPerWeek", QString::number(m_text.minutesPerDay() * workDays));
    addText(root, "DaysPerMonth", QStringLiteral("20"));
}

// The imported file's project fields and calendars, as read, with the dates brought up to date.
void MsProjectWriter::appendImportedHeader(QDomElement &root)
{
    const QDomElement imported = m_doc.microDocument->documentElement();
    for (QDomElement child = imported.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("Tasks") || tag == QLatin1String("Resources") || tag == QLatin1String("Assignments"))
            continue;
        if (tag == QLatin1String("StartDate"))
            addText(root, "StartDate", m_text.startText(m_start));
        else if (tag == QLatin1String("FinishDate"))
            addText(root, "FinishDate", m_finish > m_start ? m_text.finishText(m_finish) : m_text.startText(m_start));
        else if (tag == QLatin1String("LastSaved"))
            addText(root, "LastSaved", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
        else
            root.appendChild(m_out.importNode(child, true));
    }
}

void MsProjectWriter::appendCalendars(QDomElement &root)
{
    QDomElement calendars = m_out.createElement(QStringLiteral("Calendars"));
    root.appendChild(calendars);
    QDomElement calendar = m_out.createElement(QStringLiteral("Calendar"));
    calendars.appendChild(calendar);
    addText(calendar, "UID", QStringLiteral("1"));
    addText(calendar, "Name", QStringLiteral("Standard"));
    addText(calendar, "IsBaseCalendar", QStringLiteral("1"));
    QDomElement week = m_out.createElement(QStringLiteral("WeekDays"));
    calendar.appendChild(week);
    for (int type = 1; type <= 7; ++type) {
        const bool working = m_doc.workDays[(type + 5) % 7];
        QDomElement day = m_out.createElement(QStringLiteral("WeekDay"));
        week.appendChild(day);
        addText(day, "DayType", QString::number(type));
        addText(day, "DayWorking", working ? QStringLiteral("1") : QStringLiteral("0"));
        if (!working)
            continue;
        QDomElement times = m_out.createElement(QStringLiteral("WorkingTimes"));
        day.appendChild(times);
        for (const VLDayTime *period : qAsConst(m_doc.dayTimeList)) {
            if (!period || period->finishSecs <= period->startSecs)
                continue;
            QDomElement time = m_out.createElement(QStringLiteral("WorkingTime"));
            times.appendChild(time);
            addText(time, "FromTime", MsProjectText::clockText(qMin(period->startSecs, 86400u) % 86400));
            addText(time, "ToTime", MsProjectText::clockText(qMin(period->finishSecs, 86400u) % 86400));
        }
    }
}

void MsProjectWriter::appendTasks(QDomElement &root)
{
    QDomElement tasks = m_out.createElement(QStringLiteral("Tasks"));
    root.appendChild(tasks);
    const QList<VLTaskInfo *> &list = m_doc.taskInfoList;
    QDomElement summary = m_out.createElement(QStringLiteral("Task"));
    tasks.appendChild(summary);
    addText(summary, "UID", QStringLiteral("0"));
    addText(summary, "ID", QStringLiteral("0"));
    addText(summary, "Name", m_doc.fileName.isEmpty() ? QStringLiteral("Project") : m_doc.fileName);
    addText(summary, "Type", QStringLiteral("1"));
    addText(summary, "IsNull", QStringLiteral("0"));
    addText(summary, "WBS", QStringLiteral("0"));
    addText(summary, "OutlineNumber", QStringLiteral("0"));
    addText(summary, "OutlineLevel", QStringLiteral("0"));
    addText(summary, "Start", m_text.startText(m_start));
    addText(summary, "Finish", m_finish > m_start ? m_text.finishText(m_finish) : m_text.startText(m_start));
    addText(summary, "Duration", m_text.durationText(VLTaskInfo::getDurationSecs(&m_doc, m_start, m_finish, UnitDay)));
    addText(summary, "DurationFormat", QStringLiteral("7"));
    addText(summary, "Milestone", QStringLiteral("0"));
    addText(summary, "Summary", QStringLiteral("1"));
    addText(summary, "ConstraintType", QStringLiteral("0"));

    QHash<unsigned int, int> posOfId;
    posOfId.reserve(list.size());
    for (int pos = 0; pos < list.size(); ++pos)
        posOfId.insert(list.at(pos)->id, pos);
    // Levels follow the parent chain in list order; a child comes after its parent.
    QList<int> levels;
    levels.reserve(list.size());
    for (int pos = 0; pos < list.size(); ++pos) {
        const int parent = posOfId.value(list.at(pos)->parentId, -1);
        const int level = parent >= 0 && parent < pos ? levels.at(parent) + 1 : 1;
        levels.append(qMin(level, pos > 0 ? levels.at(pos - 1) + 1 : 1));
    }
    QList<int> counters;
    for (int pos = 0; pos < list.size(); ++pos) {
        const VLTaskInfo *task = list.at(pos);
        VLTaskInfo::MsPlace place;
        place.fileId = unsigned(pos + 1);
        place.outlineLevel = levels.at(pos);
        place.summary = pos + 1 < list.size() && levels.at(pos + 1) > levels.at(pos);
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
            if (pred >= 0 && pred != pos && !place.predecessorUids.contains(list.at(pred)->microUid))
                place.predecessorUids.append(list.at(pred)->microUid);
        }
        QDomElement element = m_out.createElement(QStringLiteral("Task"));
        tasks.appendChild(element);
        task->saveXml(element, m_out, m_text, place);
    }
}

void MsProjectWriter::appendResources(QDomElement &root)
{
    QDomElement resources = m_out.createElement(QStringLiteral("Resources"));
    root.appendChild(resources);
    m_resourceUidOfName.clear();
    auto add = [this, &resources](const QString &name, int type, double maxUnits, const QString &group,
                                  const QString &email) {
        const int uid = m_resourceUidOfName.size() + 1;
        m_resourceUidOfName.insert(name, uid);
        QDomElement element = m_out.createElement(QStringLiteral("Resource"));
        resources.appendChild(element);
        addText(element, "UID", QString::number(uid));
        addText(element, "ID", QString::number(uid));
        addText(element, "Name", name);
        addText(element, "Type", fileTypeOf(type));
        addText(element, "IsNull", QStringLiteral("0"));
        addText(element, "Group", group);
        addText(element, "EmailAddress", email);
        addText(element, "MaxUnits", QString::number(maxUnits, 'g', 6));
    };
    if (m_doc.resourceInfoData) {
        for (const ResourceInfo *info : qAsConst(m_doc.resourceInfoData->resourceInfoList)) {
            const QString name = info ? info->name.trimmed() : QString();
            if (!name.isEmpty() && !m_resourceUidOfName.contains(name))
                add(name, info->type, info->maxUnits, info->group, info->email);
        }
    }
    // Assignments whose name the sheet lacks still need a resource to point at.
    for (const VLTaskInfo *task : qAsConst(m_doc.taskInfoList)) {
        for (const Resource *r : task->resourceList) {
            const QString name = r ? r->name.trimmed() : QString();
            if (!name.isEmpty() && !m_resourceUidOfName.contains(name))
                add(name, r->type, 1.0, QString(), QString());
        }
    }
}

void MsProjectWriter::appendAssignments(QDomElement &root)
{
    QDomElement assignments = m_out.createElement(QStringLiteral("Assignments"));
    root.appendChild(assignments);
    const QList<VLTaskInfo *> &list = m_doc.taskInfoList;
    unsigned int uid = 0;
    for (const VLTaskInfo *task : list) {
        bool wrote = false;
        for (const Resource *r : task->resourceList) {
            const int resourceUid = r ? m_resourceUidOfName.value(r->name.trimmed(), 0) : 0;
            if (resourceUid == 0)
                continue;
            QDomElement element = m_out.createElement(QStringLiteral("Assignment"));
            assignments.appendChild(element);
            task->saveAssign(element, m_out, &m_doc, m_text, ++uid, QString::number(resourceUid), r->units,
                             workSecs(*task, r));
            wrote = true;
        }
        // A summary's work is its subtasks'; it has an assignment to no resource only when
        // the imported file gave it one.
        if (wrote || (task->isParent() && task->microUnassignedShare < 0.0))
            continue;
        // An unassigned task carries its work on the unassigned resource.
        QDomElement element = m_out.createElement(QStringLiteral("Assignment"));
        assignments.appendChild(element);
        task->saveAssign(element, m_out, &m_doc, m_text, ++uid, unassignedResourceUid(*task), 1.0,
                         workSecs(*task, nullptr));
    }
}

bool MsProjectWriter::save(const QString &path, QString *error)
{
    VLSaveFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = build().toByteArray(2);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
