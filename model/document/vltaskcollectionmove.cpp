/*
 * Carries a change of one task's dates through the plan: subtasks move with their summary,
 * successors are pushed later, and summaries are derived again from their children. The outermost
 * Batch owns the engine, and nested ones join it. Operations change dates at once but queue the
 * pushes that follow; the outermost Batch runs the queue in dependency order when it ends, then
 * refreshes the range and bars once. Code that queues a job therefore needs an open Batch, and
 * dates must be noted before they are overwritten.
 */
#include "vltaskcollection.h"
#include "vltaskcollectionengine_p.h"

#include "vldocument.h"
#include "vltaskinfo.h"

#include <QLoggingCategory>
#include <QtMath>

#include <cmath>
#include <QVector>

Q_LOGGING_CATEGORY(lcTimeline, "velmora.timeline")

VLTaskCollection::Batch::Batch(const VLTaskCollection *collection)
    : m_collection(const_cast<VLTaskCollection *>(collection))
{
    if (!m_collection->m_engine)
        m_collection->m_engine = new Engine;
    ++m_collection->m_engine->depth;
}

VLTaskCollection::Batch::Batch(const VLTaskCollection *collection, bool exactTime)
    : Batch(collection)
{
    m_setsExactTime = true;
    // Saved so that a nested batch can hand the outer setting back. The outermost one need not, as
    // its engine is deleted.
    m_outerExactTime = engine()->exactTime;
    engine()->exactTime = exactTime;
}

VLTaskCollection::Batch::~Batch()
{
    Engine *engine = m_collection->m_engine;
    if (engine->depth > 1) {
        if (m_setsExactTime)
            engine->exactTime = m_outerExactTime;
        --engine->depth;
        return;
    }
    // The engine stays in place with depth 1 while the queue drains, so batches opened by the jobs
    // join it instead of draining again. It is detached before the refresh, so updateTaskGeometry
    // no longer marks tasks as touched, and deleted after it, because the refresh reads its sets.
    m_collection->drainQueue();
    m_collection->m_engine = nullptr;
    if (engine->dirty)
        m_collection->refreshAfterMoves(engine->touched, engine->before);
    delete engine;
}

bool VLTaskCollection::keepsExactTime() const
{
    return m_engine && m_engine->exactTime;
}

void VLTaskCollection::updateTaskGeometry(VLTaskInfo *task)
{
    const double b = getTaskPtBeginX(task);
    const double e = getTaskPtEndX(task);
    task->beginPoint.setX(b);
    task->countWidth = e - b;
    task->endPoint.setX(b + task->countWidth);
    if (m_engine) {
        m_engine->dirty = true;
        m_engine->touched.insert(task);
    }
}

// Numbers the tasks reachable from task that have none yet, in post-order of a depth-first
// walk over successor links and child -> parent edges, each below all earlier numbers: what a
// task drives gets a higher number than the task. A loop from a damaged file is cut at its
// back edge.
int VLTaskCollection::orderOf(VLTaskInfo *task)
{
    // For example, A links to B and B lies in summary S, with nextOrder 0. The walk from A
    // finishes S, B, A, so base is -3 and they get -1, -2 and -3. A task Z linked to A and
    // numbered later gets -4, still before everything it drives.
    Engine *engine = m_engine;
    const auto known = engine->order.constFind(task);
    if (known != engine->order.constEnd())
        return known.value();
    struct Frame { VLTaskInfo *task; int edge; };
    QVector<Frame> stack{{task, 0}};
    QSet<VLTaskInfo *> onStack{task};
    // Numbers of this walk run downwards from below everything numbered so far.
    QVector<VLTaskInfo *> finished;
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        VLTaskInfo *current = top.task;
        const int edge = top.edge++;
        VLTaskInfo *next = nullptr;
        if (edge < current->dependIds.size()) {
            next = taskById(current->dependIds.at(edge));
        } else if (edge == current->dependIds.size()) {
            next = current->parentId ? taskById(current->parentId) : nullptr;
        } else {
            finished.append(current);
            // Each numbered task pays for the jobs it may cause: one with two successors adds 24
            // to the budget.
            engine->budget += 8 * (1 + current->dependIds.size());
            stack.removeLast();
            continue;
        }
        // onStack also keeps the tasks already finished, so each is entered once per walk; tasks
        // numbered by earlier walks are not entered again.
        if (next && !onStack.contains(next) && !engine->order.contains(next)) {
            onStack.insert(next);
            stack.append({next, 0});
        }
    }
    // The first to finish drives nothing unnumbered, so it gets the highest new number.
    const int base = engine->nextOrder - finished.size();
    for (int i = 0; i < finished.size(); ++i)
        engine->order.insert(finished.at(i), base + finished.size() - 1 - i);
    engine->nextOrder = base;
    return engine->order.value(task);
}

void VLTaskCollection::enqueuePush(VLTaskInfo *pre, VLTaskInfo *suc)
{
    Engine *engine = m_engine;
    const int sucOrder = orderOf(suc);
    // A push back along a loop of links is applied once; pushes forward always are.
    if (engine->pushed.contains(suc) && orderOf(pre) >= sucOrder)
        return;
    // Several predecessors may push one task before its job runs. The one finishing last is kept,
    // and the queue, being a set, holds a single push job for the task.
    VLTaskInfo *&current = engine->pusher[suc];
    if (!current || pre->finish > current->finish)
        current = pre;
    engine->queue.insert(std::make_tuple(sucOrder, int(Engine::PushJob), suc));
}

// Repeated requests for one summary merge into one job. At equal order a push sorts before a
// re-derivation, so a pushed summary has moved its subtasks before its dates are taken from them.
void VLTaskCollection::enqueueRederive(VLTaskInfo *summary)
{
    Engine *engine = m_engine;
    engine->queue.insert(std::make_tuple(orderOf(summary), int(Engine::RederiveJob), summary));
}

void VLTaskCollection::drainQueue()
{
    Engine *engine = m_engine;
    while (!engine->queue.empty()) {
        // When the budget runs out, the remaining jobs are dropped and the dates stay as they are
        // at that point.
        if (--engine->budget < 0) {
            qCWarning(lcTimeline) << "stopped pushing tasks: the links or parents form a loop";
            engine->queue.clear();
            return;
        }
        // The lowest number comes first, so a task is handled before what it drives. The front is
        // read afresh each round because a job may queue others.
        const auto job = *engine->queue.begin();
        engine->queue.erase(engine->queue.begin());
        VLTaskInfo *task = std::get<2>(job);
        if (std::get<1>(job) == Engine::RederiveJob)
            updateTaskTimeToChildsTask(task, true);
        else
            processPush(task);
    }
}

// Where a milestone sits after its predecessors (and its summaries' predecessors) finish.
unsigned int VLTaskCollection::milestoneFloor(VLTaskInfo *milestone) const
{
    unsigned int last = 0;
    for (unsigned int id : qAsConst(milestone->dependOnIds)) {
        if (const VLTaskInfo *pre = taskById(id))
            last = qMax(last, pre->finish);
    }
    for (VLTaskInfo *ancestor : ancestorsOf(milestone)) {
        for (unsigned int id : qAsConst(ancestor->dependOnIds)) {
            if (const VLTaskInfo *pre = taskById(id))
                last = qMax(last, pre->finish);
        }
    }
    // 0 tells placeMilestone that no predecessor holds the milestone, so it stays where it is.
    return last == 0 ? 0 : VLTaskInfo::milestoneSpot(last);
}

// A milestone is not moved to the next working moment as a task with a length is: it stays on
// its predecessor's finish, at a day's end or a break included, and keeps no length.
bool VLTaskCollection::placeMilestone(VLTaskInfo *milestone, bool forwardOnly)
{
    if (!document || !milestone)
        return false;
    const unsigned int spot = milestoneFloor(milestone);
    // A milestone already on the spot but with a finish elsewhere passes this test, so that its
    // length is still removed.
    if (spot == 0 || (forwardOnly && spot < milestone->start)
        || (spot == milestone->start && milestone->finish == spot))
        return false;
    const unsigned int oldStart = milestone->start;
    // The old dates have to be noted before the lines below overwrite them.
    noteDates(milestone);
    milestone->start = spot;
    milestone->finish = spot;
    milestone->durationSecs = 0;
    updateTaskGeometry(milestone);
    // If the start stayed, 0 is passed so that recalculateTask does not move any subtasks.
    recalculateTask(milestone, oldStart == spot ? 0 : oldStart);
    return true;
}

void VLTaskCollection::processPush(VLTaskInfo *suc)
{
    VLTaskInfo *pre = m_engine->pusher.take(suc);
    m_engine->pushed.insert(suc);
    // Checked again because the dates may have changed since the push was queued; an earlier job
    // may already have moved the task far enough.
    if (!pre || suc->start >= pre->linkFinish())
        return;
    if (suc->isPointMilestone() || (suc->milestone && !suc->isParent() && suc->durationSecs == 0)) {
        if (placeMilestone(suc, true))
            pushSuccessors(suc);
        return;
    }
    const double x = pre->milestone ? positionFromSecs(pre->finish) : getTaskPtEndX(pre);
    const unsigned int oldStart = suc->start;
    // The old start is read before this move, since recalculateTask needs it to shift the subtasks
    // of a pushed summary. Successors come last, when the new finish is known.
    suc->moveToStop(document, x, nullptr, false);
    recalculateTask(suc, oldStart);
    pushSuccessors(suc);
}

void VLTaskCollection::pushSuccessors(VLTaskInfo *task)
{
    // Copied: a push may not change the list, but a loop must not see it half-walked.
    const QList<unsigned int> ids = task->dependIds;
    for (unsigned int id : ids) {
        if (VLTaskInfo *suc = taskById(id))
            compareTaskAndDepenTask(task, suc);
    }
}

// True means a push was queued, not that the successor has moved: inside an outer batch the move
// waits until that batch ends.
bool VLTaskCollection::compareTaskAndDepenTask(VLTaskInfo *pre, VLTaskInfo *suc)
{
    if (!document || !pre || !suc)
        return false;
    // Successors are pushed forward only, never pulled back.
    if (suc->start >= pre->linkFinish())
        return false;
    // A point milestone may rest on the spot milestoneSpot gives, even where that lies before
    // linkFinish.
    if (suc->isPointMilestone() && suc->start >= VLTaskInfo::milestoneSpot(pre->finish))
        return false;
    Batch batch(this);
    enqueuePush(pre, suc);
    return true;
}

// Queues the summaries instead of deriving them at once, so an engine must be open. The order
// numbers put inner summaries before outer ones.
void VLTaskCollection::rederiveAncestors(VLTaskInfo *task)
{
    for (VLTaskInfo *ancestor : ancestorsOf(task))
        enqueueRederive(ancestor);
}

// Expects the task's new dates to be set already, with oldStart the start before the change. The
// task's own successors are not pushed here; processPush does that itself.
void VLTaskCollection::recalculateTask(VLTaskInfo *task, unsigned int oldStart)
{
    if (!document || !task)
        return;
    Batch batch(this);
    // An old start of 0 says the start did not move (a stretch); measuring the subtasks'
    // distance from the epoch would throw them decades ahead.
    if (task->isParent() && oldStart != 0)
        moveAllSubTask(task, oldStart);
    rederiveAncestors(task);
}

// Keeps each subtask's distance from the summary's start, measured in the minor unit: one found 3
// units from the old start is placed 3 units from the new one. The summary must already hold its
// new start.
void VLTaskCollection::moveAllSubTask(VLTaskInfo *summary, unsigned int oldStart)
{
    if (!document || !summary)
        return;
    Batch batch(this);
    const unsigned int newStart = summary->start;
    const int u = document->getMinorUnit();
    QList<unsigned int> below;
    subIDListByTask(summary, below);
    for (unsigned int id : qAsConst(below)) {
        VLTaskInfo *sub = taskById(id);
        if (!sub)
            continue;
        const double d = document->getDurationValue(qMin(sub->start, oldStart), qMax(sub->start, oldStart),
                                                     unsigned(u), false);
        const unsigned int t = VLTaskInfo::backwardsDateTime(document, newStart, d, unsigned(u));
        if (sub->milestone) {
            noteDates(sub);
            sub->milestoneSecs(document, t);
            m_engine->dirty = true;
            m_engine->touched.insert(sub);
        }
        sub->moveToStop(document, positionFromSecs(t), summary, false);
    }
    // A second pass, so that successors are compared with finishes set after all the subtasks were
    // moved.
    for (unsigned int id : qAsConst(below)) {
        VLTaskInfo *sub = taskById(id);
        if (!sub)
            break;
        const QList<unsigned int> successors = sub->dependIds;
        for (unsigned int sid : successors) {
            VLTaskInfo *suc = taskById(sid);
            if (suc && suc->start < sub->finish)
                suc->updateMoveAfter(document, getTaskPtEndX(sub), keepsExactTime());
        }
    }
}

// Looks at direct children alone, so nested summaries must be up to date first. Children running
// 100 to 300 and 50 to 200 give 50 to 300. With no child found, or an end of 0, the summary keeps
// its dates.
void VLTaskCollection::updateTaskTimeToChildsTask(VLTaskInfo *summary, bool push)
{
    if (!document || !summary || !summary->isParent())
        return;
    Batch batch(this);
    bool found = false;
    unsigned int first = 0;
    unsigned int last = 0;
    for (unsigned int id : qAsConst(summary->childIds)) {
        const VLTaskInfo *child = taskById(id);
        if (!child)
            continue;
        first = found ? qMin(first, child->start) : child->start;
        last = found ? qMax(last, child->summaryFinish()) : child->summaryFinish();
        found = true;
    }
    if (!found || first == 0 || last == 0)
        return;
    if (summary->start != first || summary->finish != last) {
        noteDates(summary);
        m_engine->dirty = true;
        m_engine->touched.insert(summary);
    }
    summary->start = first;
    summary->finish = last;
    summary->durationSecs = VLTaskInfo::getDurationSecs(document, first, last, summary->durationUnits);
    // Both ends are cut to whole positions before the width is taken: 12.7 and 40.2 become 12 and
    // 40, a width of 28.
    const double b = std::trunc(positionFromSecs(first));
    const double e = std::trunc(positionFromSecs(last));
    // The refresh at the end of the batch draws the bar again; without it a summary whose
    // dates stayed would keep these rounded ends until the next full pass.
    if (summary->beginPoint.x() != b || summary->endPoint.x() != e || summary->countWidth != e - b) {
        m_engine->dirty = true;
        m_engine->touched.insert(summary);
    }
    summary->beginPoint.setX(b);
    summary->endPoint.setX(e);
    summary->countWidth = e - b;
    if (push)
        pushSuccessors(summary);
}

void VLTaskCollection::updateOptionTaskTime()
{
    if (!document)
        return;
    Batch batch(this);
    // Last position first: nested summaries are re-derived before the summaries holding them.
    const QList<VLTaskInfo *> tasks = document->taskInfoList;
    for (int pos = tasks.size() - 1; pos >= 0; --pos) {
        if (tasks.at(pos)->isParent())
            updateTaskTimeToChildsTask(tasks.at(pos), true);
    }
}

// Derives the summaries directly, nearest first, so each outer one reads inner dates already
// updated. Unlike with rederiveAncestors, their dates are current on return even inside an outer
// batch; pushes to their successors may still be waiting.
void VLTaskCollection::updateTaskInfoParentTime(VLTaskInfo *task)
{
    if (!document || !task)
        return;
    Batch batch(this);
    for (VLTaskInfo *ancestor : ancestorsOf(task))
        updateTaskTimeToChildsTask(ancestor, true);
}

bool VLTaskCollection::isStrechOrMoveToChange(VLDocument *doc, VLTaskInfo *task, int x, bool finishSide)
{
    return isStrechOrMoveToChangeSecs(doc, task, secsFromPosition(x), finishSide);
}

// Snaps the time and compares the result with the stored date without changing the task, so a drag
// that snaps back to the same place counts as no change.
bool VLTaskCollection::isStrechOrMoveToChangeSecs(VLDocument *doc, VLTaskInfo *task, unsigned int secs,
                                                  bool finishSide)
{
    if (!doc || !task || !doc->taskCollection)
        return false;
    const unsigned int t = task->onHalfOrOneDaySecs(doc, secs, keepsExactTime());
    const unsigned int c = finishSide ? reduceFinishOnDayOff(doc, t, false) : moveForwarstartOnDayOff(doc, t, false);
    const unsigned int stored = finishSide ? task->finish : task->start;
    // Up to UnitDay the stored time is compared as it is. For the other units it is first turned
    // from the day scale into a clock time, to match the snapped one.
    if (TimeUnit(doc->getMinorUnit()) <= UnitDay)
        return c != stored;
    return c != VLTaskInfo::secsDayTransHour(doc, stored);
}

// Gives the latest of t and the predecessors' linkFinish: t at 100 with predecessors at 180 and
// 250 gives 250.
unsigned int VLTaskCollection::startFloor(VLTaskInfo *task, unsigned int t, VLTaskInfo *anchor, bool snap) const
{
    // Predecessors inside a moved summary do not hold its subtasks back, unless snapping.
    for (unsigned int id : qAsConst(task->dependOnIds)) {
        const VLTaskInfo *pre = taskById(id);
        if (!pre)
            continue;
        if (!anchor || snap || !isAncestorOf(anchor, const_cast<VLTaskInfo *>(pre)))
            t = qMax(t, pre->linkFinish());
    }
    // A link into a summary holds back everything inside it, so these predecessors count whatever
    // the anchor.
    for (VLTaskInfo *ancestor : ancestorsOf(task)) {
        for (unsigned int id : qAsConst(ancestor->dependOnIds)) {
            if (const VLTaskInfo *pre = taskById(id))
                t = qMax(t, pre->linkFinish());
        }
    }
    return t;
}

// Queues the summaries above each subtask that has a predecessor outside the summary, so an engine
// must be open. The summary's own id is not among those inside.
void VLTaskCollection::rederiveAroundOutsideLinks(VLTaskInfo *summary)
{
    QList<unsigned int> below;
    subIDListByTask(summary, below);
    const QSet<unsigned int> inside(below.cbegin(), below.cend());
    for (unsigned int id : qAsConst(below)) {
        VLTaskInfo *sub = taskById(id);
        if (!sub)
            continue;
        for (unsigned int pid : qAsConst(sub->dependOnIds)) {
            if (taskById(pid) && !inside.contains(pid)) {
                rederiveAncestors(sub);
                // One outside predecessor is enough, as another would queue the same summaries.
                break;
            }
        }
    }
}
