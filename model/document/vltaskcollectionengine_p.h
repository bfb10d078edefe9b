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

    QHash<unsigned int, VLTaskInfo *> byId;
    int depth = 0;
    bool dirty = false;
    // Topological index over successor links and child -> parent edges, built on first use.
    QHash<VLTaskInfo *, int> order;
    bool ordered = false;
    std::set<std::tuple<int, int, VLTaskInfo *>> queue;
    QHash<VLTaskInfo *, VLTaskInfo *> pusher;
    QSet<VLTaskInfo *> pushed;
    QSet<VLTaskInfo *> inMoveAfter;
    // Upper bound on jobs, so that a loop of links or parents from a damaged file still ends.
    qint64 budget = 0;
};

// Opens (or joins) the engine for the duration of one call; the outermost one drains the
// pending jobs and refreshes the range and bars once at the end.
class VLTaskCollection::Batch
{
public:
    explicit Batch(const VLTaskCollection *collection);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    Engine *engine() const { return m_collection->m_engine; }

private:
    VLTaskCollection *m_collection;
};

#endif
