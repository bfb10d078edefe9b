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
#include "vlworkcalendar.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MsProjectReader", text);
}

QString childText(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QString::fromLatin1(name)).text().trimmed();
}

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
    return 0;
}

} // namespace

MsProjectReader::MsProjectReader(VLDocument &doc)
    : m_doc(doc)
{
}

MsProjectReader::~MsProjectReader()
{
    for (VLTaskInfo *task : qAsConst(m_tasks)) {
        qDeleteAll(task->resourceList);
        delete task;
    }
    qDeleteAll(m_resources);
    qDeleteAll(m_periods);
}

void MsProjectReader::note(int count, const QString &what)
{
    if (count > 0)
        m_notes.append(what.arg(count));
}

// --- The file.

bool MsProjectReader::loadDom(const QString &path)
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
    const QByteArray bytes = file.readAll();
    // A first pass refuses document types: they bring entities, which project files never use.
    // It also bounds the nesting: the DOM parser recurses once per level and would run out of stack.
    QXmlStreamReader scan(bytes);
    int depth = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            m_error = tr("\"%1\" declares a document type or entities; Microsoft Project XML has none.").arg(path);
            return false;
        }
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth) {
            m_error = tr("\"%1\" nests elements more than %2 deep; Microsoft Project XML does not.").arg(path).arg(kMaxDepth);
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (scan.hasError()) {
        m_error = tr("\"%1\" is not well-formed XML (line %2: %3).")
                      .arg(path).arg(scan.lineNumber()).arg(scan.errorString());
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!m_dom.setContent(bytes, false, &message, &line, &column)) {
        m_error = tr("\"%1\" is not well-formed XML (line %2: %3).").arg(path).arg(line).arg(message);
        return false;
    }
    const QDomElement root = m_dom.documentElement();
    if (root.tagName() != QLatin1String("Project")) {
        m_error = tr("\"%1\" holds \"%2\" rather than a Microsoft Project file.").arg(path, root.tagName());
        return false;
    }
    return true;
}

bool MsProjectReader::read(const QString &path)
{
    if (!loadDom(path))
        return false;
    const QDomElement root = m_dom.documentElement();
    readProjectFields(root);
    readCalendar(root.firstChildElement(QStringLiteral("Calendars")));
    buildWorkingDay();
    // Clocks and durations map onto the day as the document's scheduling will see it.
    const MsProjectText text = MsProjectText::forPeriods(m_periods);
    text.readStart(childText(root, "StartDate"), m_projectStart);
    text.readFinish(childText(root, "FinishDate"), m_projectFinish);
    const QDomElement tasks = root.firstChildElement(QStringLiteral("Tasks"));
    m_sawTasks = !tasks.isNull();
    if (!readTasks(tasks, text))
        return false;
    buildOutline();
    readLinks();
    breakLinkCycles();
    readResources(root.firstChildElement(QStringLiteral("Resources")));
    readAssignments(root.firstChildElement(QStringLiteral("Assignments")), text);
    adopt();
    return true;
}

void MsProjectReader::readProjectFields(const QDomElement &root)
{
    m_startClock = childText(root, "DefaultStartTime");
    m_finishClock = childText(root, "DefaultFinishTime");
    unsigned int minutes = 0;
    if (readUnsigned(childText(root, "MinutesPerDay"), minutes) && minutes > 0 && minutes <= 1440)
        m_minutesPerDay = minutes;
    readUnsigned(childText(root, "CalendarUID"), m_calendarUid);
}

namespace {
// The working times of one week day, in order and apart; empty when they are not.
QList<QPair<unsigned int, unsigned int>> workingTimes(const QDomElement &day)
{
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
            const bool working = childText(day, "DayWorking") == QLatin1String("1");
            m_workDays[(type + 5) % 7] = working;
            m_hasWeek = true;
            if (!working)
                continue;
            const QList<QPair<unsigned int, unsigned int>> times = workingTimes(day);
            if (type == 2 && !times.isEmpty())
                m_calendarTimes = times;
            if (firstTimes.isEmpty())
                firstTimes = times;
        }
        if (m_calendarTimes.isEmpty())
            m_calendarTimes = firstTimes;
        return;
    }
}

// The document's working day: the calendar's working times; without them the default start and
// finish times less the break that MinutesPerDay leaves, at noon when it fits.
void MsProjectReader::buildWorkingDay()
{
    if (!m_calendarTimes.isEmpty()) {
        for (const auto &time : qAsConst(m_calendarTimes))
            m_periods.append(new VLDayTime(time.first, time.second));
        const unsigned int minutes = unsigned(VLWorkCalendar::hoursPerDay(m_periods)) * 60;
        if (minutes != m_minutesPerDay)
            m_notes.append(tr("The file counts %1 minutes to a working day and its calendar %2; durations keep "
                              "their hours and are counted in days of the calendar.")
                               .arg(m_minutesPerDay).arg(minutes));
        return;
    }
    const MsProjectText window(m_startClock, m_finishClock, m_minutesPerDay);
    if (!m_startClock.isEmpty() && !m_finishClock.isEmpty() && window.startClock() != m_startClock.left(8))
        m_notes.append(tr("The default start and finish times do not form a working day; 08:00 - 17:00 is used."));
    const unsigned int s = window.startSecs();
    const unsigned int f = window.finishSecs();
    const unsigned int work = qMin(f - s, m_minutesPerDay * 60);
    const unsigned int pause = (f - s) - work;
    const unsigned int pauseStart = s < 43200 && 43200 + pause < f ? 43200 : s + work / 2;
    if (pause > 0 && pauseStart > s && pauseStart + pause < f) {
        m_periods.append(new VLDayTime(s, pauseStart));
        m_periods.append(new VLDayTime(pauseStart + pause, f));
    } else {
        m_periods.append(new VLDayTime(s, f));
    }
}

// --- Tasks, outline and links.

bool MsProjectReader::isProjectSummary(const QDomElement &task)
{
    const QString level = childText(task, "OutlineLevel");
    unsigned int number = 0;
    if (readUnsigned(childText(task, "UID"), number) && number == 0)
        return level.isEmpty() || level == QLatin1String("0");
    // Some writers give the summary a UID of its own; other tasks at level 0 are the top level.
    return readUnsigned(childText(task, "ID"), number) && number == 0 && level == QLatin1String("0");
}

bool MsProjectReader::readTasks(const QDomElement &tasks, const MsProjectText &text)
{
    int blank = 0;
    int duplicateUids = 0;
    unsigned int maxUid = 0;
    QList<VLTaskInfo *> withoutUid;
    for (QDomElement element = tasks.firstChildElement(QStringLiteral("Task")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Task"))) {
        unsigned int uid = 0;
        const bool hasUid = readUnsigned(childText(element, "UID"), uid);
        const QString levelText = childText(element, "OutlineLevel");
        if (isProjectSummary(element))
            continue;
        if (childText(element, "IsNull") == QLatin1String("1")) {
            ++blank;
            continue;
        }
        if (m_tasks.size() >= kMaxTasks) {
            m_error = tr("The file holds more than %1 tasks; it is not read.").arg(kMaxTasks);
            return false;
        }
        auto *task = new VLTaskInfo;
        m_tasks.append(task);
        task->initMicroAttr(true);
        QString why;
        if (!task->parseXml(element, text, &why)) {
            m_error = tr("Task %1: %2.").arg(m_tasks.size()).arg(why);
            return false;
        }
        // Without dates a task starts with the project; without a duration it spans its dates.
        if (element.firstChildElement(QStringLiteral("Start")).isNull())
            task->start = m_projectStart;
        if (element.firstChildElement(QStringLiteral("Finish")).isNull() || task->finish < task->start)
            task->finish = task->start;
        if (element.firstChildElement(QStringLiteral("LateStart")).isNull())
            task->lateStart = task->start;
        if (element.firstChildElement(QStringLiteral("LateFinish")).isNull())
            task->lateFinish = task->finish;
        if (element.firstChildElement(QStringLiteral("Duration")).isNull() && task->finish > task->start)
            task->durationSecs = VLTaskInfo::getDurationSecs(&m_doc, task->start, task->finish, task->durationUnits);
        task->id = unsigned(m_tasks.size());
        bool levelOk = false;
        // Bounded so that counting levels from the smallest one cannot overflow.
        m_fileLevels.append(qBound(0, levelText.toInt(&levelOk), kMaxTasks));
        if (!levelOk)
            m_fileLevels.last() = 1;
        m_taskElements.append(element);
        if (!hasUid || m_taskOfUid.contains(uid)) {
            duplicateUids += hasUid ? 1 : 0;
            withoutUid.append(task);
            continue;
        }
        m_taskOfUid.insert(uid, task);
        maxUid = qMax(maxUid, uid);
    }
    // Tasks without a UID of their own get fresh ones, so the export keeps UIDs unique.
    for (VLTaskInfo *task : qAsConst(withoutUid))
        task->microUid = ++maxUid;
    note(blank, tr("%1 blank rows were left out."));
    note(duplicateUids, tr("%1 tasks repeated a UID of an earlier task and were given new ones."));
    return true;
}

void MsProjectReader::buildOutline()
{
    if (m_tasks.isEmpty())
        return;
    // Levels count from the file's smallest one, so a writer that starts at 0 gives top-level tasks.
    const int base = *std::min_element(m_fileLevels.cbegin(), m_fileLevels.cend());
    QList<VLTaskInfo *> ancestors;
    int jumps = 0;
    for (int pos = 0; pos < m_tasks.size(); ++pos) {
        VLTaskInfo *task = m_tasks.at(pos);
        int level = m_fileLevels.at(pos) - base + 1;
        if (level > ancestors.size() + 1) {
            ++jumps;
            level = ancestors.size() + 1;
        }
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
    for (VLTaskInfo *task : qAsConst(m_tasks))
        task->initFont();
    note(jumps, tr("%1 tasks skipped outline levels and were placed one level below the task above."));
}

void MsProjectReader::readLinks()
{
    int otherTypes = 0;
    int lags = 0;
    int unknown = 0;
    for (int pos = 0; pos < m_tasks.size(); ++pos) {
        VLTaskInfo *task = m_tasks.at(pos);
        const QDomElement element = m_taskElements.at(pos);
        QSet<unsigned int> seen;
        for (QDomElement link = element.firstChildElement(QStringLiteral("PredecessorLink")); !link.isNull();
             link = link.nextSiblingElement(QStringLiteral("PredecessorLink"))) {
            unsigned int uid = 0;
            VLTaskInfo *pred = readUnsigned(childText(link, "PredecessorUID"), uid) ? m_taskOfUid.value(uid) : nullptr;
            if (!pred || pred == task) {
                ++unknown;
                continue;
            }
            if (seen.contains(pred->id))
                continue;
            seen.insert(pred->id);
            const QString type = childText(link, "Type");
            if (!type.isEmpty() && type != QLatin1String("1"))
                ++otherTypes;
            const QString lag = childText(link, "LinkLag");
            if (!lag.isEmpty() && lag.toDouble() != 0.0)
                ++lags;
            task->dependOnIds.append(pred->id);
            pred->dependIds.append(task->id);
        }
    }
    note(otherTypes, tr("%1 links of another type than finish-to-start were read as finish-to-start."));
    note(lags, tr("%1 links with a lag or lead were read without it."));
    note(unknown, tr("%1 links that named no other task of the file were left out."));
}

// Links that close a loop would make every later walk over successors endless; the link
// that comes back to a task on the current path is dropped.
void MsProjectReader::breakLinkCycles()
{
    const int n = m_tasks.size();
    QList<char> state; // 0 new, 1 on the path, 2 done
    state.reserve(n);
    for (int i = 0; i < n; ++i)
        state.append(0);
    int dropped = 0;
    // Ids are positions + 1 here.
    for (int root = 0; root < n; ++root) {
        if (state.at(root) != 0)
            continue;
        QList<std::pair<int, int>> stack; // position, next successor index
        stack.append({root, 0});
        state[root] = 1;
        while (!stack.isEmpty()) {
            auto &top = stack.last();
            VLTaskInfo *task = m_tasks.at(top.first);
            if (top.second >= task->dependIds.size()) {
                state[top.first] = 2;
                stack.removeLast();
                continue;
            }
            const unsigned int succId = task->dependIds.at(top.second);
            const int succ = int(succId) - 1;
            if (state.at(succ) == 1) {
                task->dependIds.removeAt(top.second);
                m_tasks.at(succ)->dependOnIds.removeOne(task->id);
                ++dropped;
                continue;
            }
            ++top.second;
            if (state.at(succ) == 0) {
                state[succ] = 1;
                stack.append({succ, 0});
            }
        }
    }
    note(dropped, tr("%1 links that closed a loop were left out."));
}

// --- Resources and assignments.

void MsProjectReader::readResources(const QDomElement &resources)
{
    QHash<QString, ResourceInfo *> byName;
    for (QDomElement element = resources.firstChildElement(QStringLiteral("Resource")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Resource"))) {
        const QString uid = childText(element, "UID");
        const QString name = element.firstChildElement(QStringLiteral("Name")).text().trimmed();
        if (name.isEmpty() || uid.isEmpty() || childText(element, "IsNull") == QLatin1String("1"))
            continue;
        ResourceInfo *info = byName.value(name);
        if (!info) {
            info = new ResourceInfo;
            m_resources.append(info);
            byName.insert(name, info);
            info->name = name;
            info->id = m_resources.size();
            info->type = sheetTypeOf(childText(element, "Type"));
            bool ok = false;
            const double units = childText(element, "MaxUnits").toDouble(&ok);
            if (ok && std::isfinite(units) && units >= 0.0)
                info->maxUnits = units;
            info->group = childText(element, "Group");
            info->email = childText(element, "EmailAddress");
            info->notes = element.firstChildElement(QStringLiteral("Notes")).text();
        }
        m_resourceOfUid.insert(uid, info);
    }
}

void MsProjectReader::readAssignments(const QDomElement &assignments, const MsProjectText &text)
{
    QSet<VLTaskInfo *> withTexts;
    QSet<VLTaskInfo *> withShare;
    int unmatched = 0;
    for (QDomElement element = assignments.firstChildElement(QStringLiteral("Assignment")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Assignment"))) {
        unsigned int taskUid = 0;
        VLTaskInfo *task = readUnsigned(childText(element, "TaskUID"), taskUid) ? m_taskOfUid.value(taskUid) : nullptr;
        if (!task) {
            ++unmatched;
            continue;
        }
        if (!withTexts.contains(task)) {
            task->parseAssign(element);
            withTexts.insert(task);
        }
        unsigned int work = 0;
        const bool hasWork = text.readDuration(childText(element, "Work"), work);
        const ResourceInfo *info = m_resourceOfUid.value(childText(element, "ResourceUID"));
        if (!info) {
            // No resource: the work the file gives the unassigned task, as a share of its duration.
            if (!withShare.contains(task)) {
                const bool measurable = hasWork && task->durationSecs > 0;
                task->microUnassignedShare = measurable ? double(work) / double(task->durationSecs) : 1.0;
                withShare.insert(task);
            }
            continue;
        }
        if (task->getResourceByName(info->name))
            continue;
        auto *assignment = new Resource;
        assignment->name = info->name;
        assignment->id = info->id;
        assignment->type = info->type;
        bool ok = false;
        const double units = childText(element, "Units").toDouble(&ok);
        assignment->units = ok && std::isfinite(units) && units >= 0.0 ? units : 1.0;
        if (info->type == 0)
            assignment->workSecs = hasWork ? work : VLRollupSupport::scaledWorkSecs(task->durationSecs, assignment->units);
        task->resourceList.append(assignment);
    }
    note(unmatched, tr("%1 assignments named no task of the file and were left out."));
}

// --- Handing over.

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
    if (m_sawTasks) {
        for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
            qDeleteAll(task->resourceList);
            task->resourceList.clear();
        }
        doc.clearTaskInfoList();
        doc.taskInfoList.swap(m_tasks);
        doc.invalidateRowIndex();
        doc.resourceInfoData->clearResourceInfoData();
        for (ResourceInfo *info : qAsConst(m_resources))
            doc.resourceInfoData->resourceInfoList.append(info);
        m_resources.clear();
    }
    // Resource names: a task's own, a summary's from its subtasks (children follow their parent).
    QHash<unsigned int, int> posOfId;
    posOfId.reserve(doc.taskInfoList.size());
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos)
        posOfId.insert(doc.taskInfoList.at(pos)->id, pos);
    QList<QStringList> names;
    names.reserve(doc.taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        QStringList own;
        for (const Resource *r : qAsConst(task->resourceList))
            own.append(r->name);
        names.append(own);
    }
    for (int pos = doc.taskInfoList.size() - 1; pos >= 0; --pos) {
        VLTaskInfo *task = doc.taskInfoList.at(pos);
        names[pos].removeDuplicates();
        task->resourceNames = names.at(pos).join(QStringLiteral("; "));
        const int parent = posOfId.value(task->parentId, -1);
        if (parent >= 0 && parent < pos)
            names[parent].append(names.at(pos));
    }
    doc.rowColumnData->fitRowHeightsToTasks();
    // Records of the old tasks would restore tasks that are gone.
    ActionManager::emptyActionStack(doc.actionManager.m_undoActions);
    ActionManager::emptyActionStack(doc.actionManager.m_redoActions);
    if (doc.taskCollection)
        doc.taskCollection->updateRageAndTaskPoint();
}
