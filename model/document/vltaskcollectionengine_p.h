#ifndef VLTASKCOLLECTIONENGINE_P_H
#define VLTASKCOLLECTIONENGINE_P_H

#include "vltaskcollection.h"

#include <QHash>
#include <QSet>

#include <set>
#include <tuple>

// State shared by the nested operations of one outermost timeline call: an id index, the
// pending pushes and summary re-derivations, and whether the range and bars need a refresh.
struct VLTaskCollection::Engine
{
    enum JobKind { PushJob = 0, RederiveJob = 1 };

    int depth = 0;
    bool dirty = false;
    // Topological numbers over successor links and child -> parent edges, given only to the
    // tasks a push reaches: a task gets one when it is first queued, with everything it leads
    // to, each new one below every number given before.
    QHash<VLTaskInfo *, int> order;
    int nextOrder = 0;
    // Tasks whose dates or bar changed, for the refresh at the end, and the dates they had.
    QSet<VLTaskInfo *> touched;
    QHash<VLTaskInfo *, QPair<unsigned int, unsigned int>> before;
    std::set<std::tuple<int, int, VLTaskInfo *>> queue;
    QHash<VLTaskInfo *, VLTaskInfo *> pusher;
    QSet<VLTaskInfo *> pushed;
    QSet<VLTaskInfo *> inMoveAfter;
    // A typed date or time: the moves of this call apply times as they stand, unsnapped.
    bool exactTime = false;
    // Upper bound on jobs, so that a loop of links or parents from a damaged file still ends;
    // it grows with the tasks numbered.
    qint64 budget = 64;
};

// Opens (or joins) the engine for the duration of one call; the outermost one drains the
// pending jobs and refreshes the range and bars once at the end.
class VLTaskCollection::Batch
{
public:
    explicit Batch(const VLTaskCollection *collection);
    // The same, with the moves inside keeping exact times or not until it ends (the pending
    // jobs of an outermost one included).
    Batch(const VLTaskCollection *collection, bool exactTime);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    Engine *engine() const { return m_collection->m_engine; }

private:
    VLTaskCollection *m_collection;
    bool m_setsExactTime = false;
    bool m_outerExactTime = false;
};

#endif
