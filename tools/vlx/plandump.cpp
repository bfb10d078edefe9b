/*
 * Prints a plan as text, one JSON object per line and per task, in the order of the document's
 * task list. The first pass maps each id to its position, and only then are the lines written,
 * because a task may link to one further down. Links are given as tags, meaning positions counted
 * from 1, while the task and its parent are also identified by id.
 */
#include "plandump.h"

#include "resource.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
// The start flag is passed on because the document's conversion from stored seconds to clock time
// takes it into account. The text carries no zone.
QString clockText(VLDocument &doc, unsigned int stored, bool isStart)
{
    return VLTaskInfo::showDateTime(&doc, stored, isStart).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

QJsonArray tagsOf(const QList<unsigned int> &ids, const QHash<unsigned int, int> &posOfId)
{
    QJsonArray tags;
    for (unsigned int id : ids) {
        // An id with no task in the list gives -1 and is left out; position 0 becomes tag 1. The
        // order of the links is kept.
        const int pos = posOfId.value(id, -1);
        if (pos >= 0)
            tags.append(pos + 1);
    }
    return tags;
}
QString finishText(VLDocument &doc, unsigned int start, unsigned int finish)
{
    // A finish is converted together with its start, unlike the single value in clockText.
    return VLTaskInfo::showFinishDateTime(&doc, start, finish).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}
} // namespace

void PlanDump::write(VLDocument &doc, QTextStream &out)
{
    QHash<unsigned int, int> posOfId;
    posOfId.reserve(doc.taskInfoList.size());
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos)
        posOfId.insert(doc.taskInfoList.at(pos)->id, pos);
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos)
        out << taskLine(doc, pos, posOfId) << '\n';
}

QString PlanDump::taskLine(VLDocument &doc, int pos, const QHash<unsigned int, int> &posOfId)
{
    VLTaskInfo *task = doc.taskInfoList.at(pos);
    QJsonArray resources;
    for (const Resource *assignment : qAsConst(task->resourceList))
        resources.append(assignment->name);
    QJsonObject line;
    // Widened because QJsonValue has no constructor for unsigned int and the call would be
    // ambiguous.
    line.insert(QStringLiteral("id"), qint64(task->id));
    line.insert(QStringLiteral("tag"), pos + 1);
    line.insert(QStringLiteral("name"), task->name);
    line.insert(QStringLiteral("level"), task->level);
    // A parent that is not in the list is written as 0. This is an id, not a tag like those in
    // preds and succs.
    line.insert(QStringLiteral("parent"), qint64(posOfId.contains(task->parentId) ? task->parentId : 0));
    line.insert(QStringLiteral("start"), clockText(doc, task->start, true));
    line.insert(QStringLiteral("finish"), finishText(doc, task->start, task->finish));
    line.insert(QStringLiteral("duration"), VLTaskInfo::getDurValueByTaskInfo(&doc, task));
    line.insert(QStringLiteral("durationUnit"), doc.getNameByMinorUnit(task->durationUnits, false));
    line.insert(QStringLiteral("progress"), task->percent);
    line.insert(QStringLiteral("milestone"), task->milestone);
    line.insert(QStringLiteral("preds"), tagsOf(task->dependOnIds, posOfId));
    line.insert(QStringLiteral("succs"), tagsOf(task->dependIds, posOfId));
    line.insert(QStringLiteral("critical"), task->criticalPath);
    // Late dates are printed as stored; nothing is recalculated here.
    line.insert(QStringLiteral("lateStart"), clockText(doc, task->lateStart, true));
    line.insert(QStringLiteral("lateFinish"), finishText(doc, task->lateStart, task->lateFinish));
    line.insert(QStringLiteral("resources"), resources);
    line.insert(QStringLiteral("cost"), task->cost);
    line.insert(QStringLiteral("work"), task->work);
    line.insert(QStringLiteral("workHours"), task->workHours(&doc));
    // The compact form has no line breaks, and one inside a name is escaped, so each task stays on
    // one line. QJsonObject sorts its keys, so the order of the inserts does not show.
    return QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
}
