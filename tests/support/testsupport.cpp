/*
 * Builds small documents by hand and turns their state into text for comparison. The builders keep
 * paired data in step: a child with its parent's list, a link with both of its ends, a task with
 * its row height. They compute no schedule, so the dates stay as given. The undo check rests on
 * documentState, which saves the document to a temporary folder and appends fields read straight
 * from memory.
 */
#include "testsupport.h"

#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vlnametables.h"
#include "vltaskinfo.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

QString TestSupport::dataPath(const QString &name)
{
    // The macro must expand to a string literal, since it is joined to the slash at compile time.
    return QStringLiteral(VL_TEST_DATA_DIR_SUPPORT "/") + name;
}

void TestSupport::initLibrary()
{
    static bool done = false;
    if (!done) {
        VLNameTables::initEnglish();
        done = true;
    }
}

VLTaskInfo *TestSupport::addTask(VLDocument &doc, const QString &name, const QDateTime &start, double days,
                                 unsigned int parentId)
{
    auto *task = new VLTaskInfo;
    // One above the highest id in use, so ids stay unique and the first is not zero.
    task->id = doc.maxTaskID() + 1;
    task->name = name;
    task->start = unsigned(start.toSecsSinceEpoch());
    // A day counts as 86400 stored seconds: 2.5 days give 216000, and the finish lies that far
    // after the start. Zero days make a milestone whose finish equals its start.
    task->durationSecs = unsigned(days * 86400);
    task->finish = task->start + task->durationSecs;
    task->milestone = days == 0;
    task->parentId = parentId;
    // Without such a parent the task keeps its default level and no child list changes.
    if (VLTaskInfo *parent = doc.getTaskInfoByID(parentId)) {
        task->level = parent->level + 1;
        parent->childIds.append(task->id);
    }
    task->initFont();
    // The task goes to the end of the list, so add a parent's descendants before the next task
    // outside it, or the outline falls out of order.
    doc.appendTaskInfoList(task);
    doc.rowColumnData->rowHeightList.append(30);
    return task;
}

ResourceInfo *TestSupport::addSheetResource(VLDocument &doc, const QString &name, int id, double rate)
{
    auto *info = new ResourceInfo;
    info->name = name;
    info->id = id;
    info->cost = rate;
    info->overtimeCost = rate * 1.5;
    info->costPer = 7;
    doc.resourceInfoData->resourceInfoList.append(info);
    return info;
}

void TestSupport::collapse(VLDocument &doc, unsigned int summaryId)
{
    VLTaskInfo *summary = doc.getTaskInfoByID(summaryId);
    if (!summary)
        return;
    summary->isToggler = true;
    VLTaskInfo::recurveShowOrHide(&doc, summary, summary, true);
}

void TestSupport::link(VLDocument &doc, unsigned int fromId, unsigned int toId)
{
    VLTaskInfo *from = doc.getTaskInfoByID(fromId);
    VLTaskInfo *to = doc.getTaskInfoByID(toId);
    if (!from || !to)
        return;
    // Inserting at the current size appends, so links keep the order in which they were made. Both
    // ends were looked up first, so an unknown id changes neither list.
    from->insertDependID(from->dependIds.size(), toId);
    to->insertDependOnID(to->dependOnIds.size(), fromId);
}

unsigned int TestSupport::localSecs(int y, int m, int d, int h, int min)
{
    return unsigned(QDateTime(QDate(y, m, d), QTime(h, min)).toSecsSinceEpoch());
}

QString TestSupport::documentState(VLDocument &doc)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !doc.saveDocument(dir.path()))
        return QStringLiteral("<unsaved>");
    QFile file(dir.filePath(QStringLiteral("document.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    QString state = QString::fromUtf8(file.readAll());
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        QStringList texts;
        for (const QString &text : task->microAttrs)
            texts.append(text);
        // The last three texts go through one arg call, so a percent sign with a digit inside one
        // of them is not taken for the place of the next.
        state += QStringLiteral("\n%1 uid=%2 spare=%3 resume=%4 critical=%5 firstCost=%6 slack=%7/%8 [%9]")
                     .arg(task->id).arg(task->microUid).arg(task->microSpare).arg(task->microResume)
                     .arg(task->criticalPath).arg(task->isFirstCost).arg(task->earlySlack, task->lateSlack,
                                                                           texts.join(QLatin1Char('|')));
    }
    QStringList heights;
    // Seventeen significant digits tell any two different doubles apart.
    for (double height : qAsConst(doc.rowColumnData->rowHeightList))
        heights.append(QString::number(height, 'g', 17));
    state += QStringLiteral("\nheights=") + heights.join(QLatin1Char(';'));
    return state;
}

QString TestSupport::undoRedoRoundTrip(VLDocument &doc, const QString &before)
{
    // Taken before the undo, because it is what the redo has to reproduce. When the undo check
    // fails, the function returns without redoing, leaving the document in the undone state.
    const QString after = documentState(doc);
    doc.actionManager.undo(1);
    if (documentState(doc) != before)
        return QStringLiteral("the undo did not give back the state before the step");
    doc.actionManager.redo();
    if (documentState(doc) != after)
        return QStringLiteral("the redo did not give back the state after the step");
    return QString();
}
