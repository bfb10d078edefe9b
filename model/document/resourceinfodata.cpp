/*
 * Keeps the resource sheet's entries, finds them by position, id or name, stores them under a
 * "ResourceInfo" element, and fills their cached totals from the tasks. Both update methods first
 * zero the caches they own, then let forEachAssignment pair entries with assignments by trimmed
 * name and add up each pair. The entries are owned here, so a pointer from a getter is valid until
 * its entry is deleted or the sheet is cleared.
 */
#include "resourceinfodata.h"

#include "resource.h"
#include "resourceinfo.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QSet>

QMap<int, QString> ResourceInfoData::s_typeItems;

namespace {
const char *const kCostUnitSuffixes[5] = {"/min", "/h", "/d", "/w", "/m"};
} // namespace

ResourceInfoData::ResourceInfoData(VLDocument *doc)
    : document(doc)
{
    if (!doc)
        return;
    // The type index is the position in typeList, so all five slots must exist. operator[]
    // supplies an empty string for a missing key. The texts are copied now, so s_typeItems has to
    // be filled before the sheet is built.
    for (int i = 0; i < 5; ++i)
        typeList.append(s_typeItems[i]);
}

ResourceInfoData::~ResourceInfoData()
{
    clearResourceInfoData();
}

void ResourceInfoData::clearResourceInfoData()
{
    qDeleteAll(resourceInfoList);
    resourceInfoList.clear();
}

ResourceInfo *ResourceInfoData::getResourceInfoAt(int i) const
{
    return i >= 0 && i < resourceInfoList.size() ? resourceInfoList.at(i) : nullptr;
}

ResourceInfo *ResourceInfoData::getResourceInfoByID(int id) const
{
    for (ResourceInfo *info : resourceInfoList) {
        if (info && info->id == id)
            return info;
    }
    return nullptr;
}

// Spaces around either name are ignored, so "Ann " finds " Ann". With duplicates the first entry
// in the list wins.
ResourceInfo *ResourceInfoData::getResourceInfoByName(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (ResourceInfo *info : resourceInfoList) {
        if (info && info->name.trimmed() == wanted)
            return info;
    }
    return nullptr;
}

// Compares exactly, spaces included, unlike getResourceInfoByName.
bool ResourceInfoData::isHaveSameResourceName(const QString &name) const
{
    for (const ResourceInfo *info : resourceInfoList) {
        if (info && info->name == name)
            return true;
    }
    return false;
}

// Returns the next free id, one above the largest in use; an empty sheet gives 1.
int ResourceInfoData::maxID() const
{
    int largest = 0;
    for (const ResourceInfo *info : resourceInfoList) {
        if (info)
            largest = qMax(largest, info->id);
    }
    return largest + 1;
}

QString ResourceInfoData::differentSuffixResourceName(const QString &name) const
{
    QString current = name;
    // With a largest id of 4, maxID gives 5 and k starts at 6. If "Paint" is taken the next try is
    // "Paint6", then "Paint67", since digits are added to the previous try and not to the original
    // name.
    int k = maxID() + 1;
    // Each round appends one more digit group, so this ends after at most one round per entry.
    while (isHaveSameResourceName(current.trimmed())) {
        current += QString::number(k);
        ++k;
    }
    return current;
}

// Removes the first match only. The tasks are not touched, so their assignments of that name
// remain.
void ResourceInfoData::deleteResourceByName(const QString &name)
{
    if (name.isEmpty())
        return;
    const QString wanted = name.trimmed();
    for (int i = 0; i < resourceInfoList.size(); ++i) {
        ResourceInfo *info = resourceInfoList.at(i);
        if (info && info->name.trimmed() == wanted) {
            resourceInfoList.remove(i);
            delete info;
            return;
        }
    }
}

// Adds to what out already holds; the caller clears it if a fresh list is wanted.
void ResourceInfoData::resourceGetTaskList(VLDocument *doc, ResourceInfo *info, QList<VLTaskInfo *> &out)
{
    if (!doc || !info)
        return;
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        if (task && task->getResourceByName(info->name))
            out.append(task);
    }
}

QString ResourceInfoData::getTypeTextByIndex(int i) const
{
    return i >= 0 && i < typeList.size() ? typeList.at(i) : QString();
}

int ResourceInfoData::getTypeIndex(const QString &text) const
{
    return typeList.indexOf(text);
}

QString ResourceInfoData::getCostUintText(int i)
{
    return i >= 0 && i < 5 ? QString::fromLatin1(kCostUnitSuffixes[i]) : QString();
}

// Matches the end of the text, so "25/min" gives 0 and "12.5/h" gives 1. "/m" cannot be mistaken
// for "/min", because the latter ends in "in". Text without a known suffix gives -1.
int ResourceInfoData::getCostUnitIndex(const QString &text)
{
    for (int i = 0; i < 5; ++i) {
        if (text.endsWith(QLatin1String(kCostUnitSuffixes[i])))
            return i;
    }
    return -1;
}

void ResourceInfoData::save(QDomElement &root) const
{
    QDomElement element = root.ownerDocument().createElement(QStringLiteral("ResourceInfo"));
    for (const ResourceInfo *info : resourceInfoList) {
        if (info)
            info->resourceInfoSave(element);
    }
    root.appendChild(element);
}

// Appends to the current entries, so replacing a sheet needs clearResourceInfoData first. Each
// child element becomes an entry whatever its tag.
void ResourceInfoData::parse(const QDomElement &element)
{
    if (element.isNull())
        return;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto *info = new ResourceInfo;
        info->resourceInfoParse(child);
        resourceInfoList.append(info);
    }
}

namespace {
// Calls visit(entry, task, assignment) for every entry and every task that holds an assignment of
// the entry's name (the task's first one of that trimmed name), in task-list order. One pass over
// the tasks instead of one per entry.
template<typename Visit>
void forEachAssignment(VLDocument *doc, const QVector<ResourceInfo *> &entries, Visit visit)
{
    // Maps to a list because several entries may share a trimmed name; each of them then receives
    // the assignment.
    QHash<QString, QList<ResourceInfo *>> byName;
    for (ResourceInfo *info : entries) {
        if (info)
            byName[info->name.trimmed()].append(info);
    }
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        if (!task)
            continue;
        // Names already handled in this task. If it holds both "Ann" and "Ann ", only the first is
        // visited, so the task is not counted twice.
        QSet<QString> done;
        for (Resource *r : qAsConst(task->resourceList)) {
            const QString key = r ? r->name.trimmed() : QString();
            if (!r || done.contains(key))
                continue;
            done.insert(key);
            for (ResourceInfo *info : byName.value(key))
                visit(info, task, r);
        }
    }
}

// Hours for type 0, plain units for other types, so the two kinds of total are in different
// measures.
double assignmentWork(VLDocument *doc, VLTaskInfo *task, const Resource *r)
{
    if (r->type != 0)
        return r->units;
    return VLRollupSupport::toHours(doc, task, task->resourceWork(doc, r));
}
} // namespace

void ResourceInfoData::udpateWorkAndCost(VLDocument *doc)
{
    if (!doc || resourceInfoList.isEmpty())
        return;
    // The visits below add to these fields, so without the reset a second call would double the
    // totals.
    for (ResourceInfo *info : qAsConst(resourceInfoList)) {
        if (!info)
            continue;
        info->totalCost = info->totalWork = info->actualCost = info->actualWork = info->totalUnits = 0;
    }
    forEachAssignment(doc, resourceInfoList, [doc](ResourceInfo *info, VLTaskInfo *task, Resource *r) {
        const double w = assignmentWork(doc, task, r);
        const double c = task->resourceCost(doc, r);
        info->totalWork += w;
        info->totalCost += c;
        info->actualWork += w * task->percent;
        if (task->percent != 0) {
            // The per-use charge counts in full as soon as the task has any progress; the rest
            // follows progress. With c 100, perUse 20 and percent 0.25, the actual cost is 20 +
            // 0.25 * 80 = 40. At percent 0 nothing is added.
            const double perUse = r->type != 0 ? r->costPer : r->units * r->costPer;
            info->actualCost += perUse + task->percent * (c - perUse);
        }
        info->totalUnits += info->type != 0 ? 1.0 : r->units;
    });
}

// Refreshes work and the date span but leaves the cost and unit totals as they were.
void ResourceInfoData::updateWorkStarAndFinishWork(VLDocument *doc)
{
    if (!doc || resourceInfoList.isEmpty())
        return;
    // Entries whose span has been started. The reset value 0 cannot serve as that mark, because
    // qMin against it would hold firstStart at 0.
    QSet<ResourceInfo *> counted;
    for (ResourceInfo *info : qAsConst(resourceInfoList)) {
        if (!info)
            continue;
        info->totalWork = info->actualWork = 0;
        info->firstStart = info->lastFinish = 0;
    }
    forEachAssignment(doc, resourceInfoList, [doc, &counted](ResourceInfo *info, VLTaskInfo *task, Resource *r) {
        const double w = assignmentWork(doc, task, r);
        // An assignment without work does not stretch the span; an entry with no work at all keeps
        // 0 for both dates.
        if (w == 0)
            return;
        info->totalWork += w;
        info->actualWork += w * task->percent;
        if (!counted.contains(info)) {
            counted.insert(info);
            info->firstStart = task->start;
            info->lastFinish = task->finish;
        } else {
            info->firstStart = qMin(info->firstStart, task->start);
            info->lastFinish = qMax(info->lastFinish, task->finish);
        }
    });
}
