#ifndef UNDOTASKBASELINE_H
#define UNDOTASKBASELINE_H

#include "undotaskstate.h"
#include "vlganttmodule_export.h"

#include <QList>
#include <QVector>

#include <utility>
#include <vector>

class VLTaskInfo;

// The values every task of one document had when an undo step last looked, in list order. A
// step that records every task brings it level with the document (copying only the tasks that
// changed since) instead of copying the whole list, and at its commit takes from it the values
// of just the tasks it changed. Nothing is trusted between looks: each look compares every
// task with its entry.
class VLGANTTMODULE_EXPORT UndoTaskBaseline
{
public:
    enum Difference : quint8 { Same, BarMoved, Changed };
    // The moved bars whose old geometry a match keeps: none (a sync), every one, or those
    // that moved in more than their row's place. A shown bar that only followed its row
    // counts as Same then: whoever exchanges the record places every shown row again.
    enum Bars : quint8 { NoBars, EveryMovedBar, BarsOffTheirRow };

    // How the entries pair with the tasks of a list: an entry with the task of its id, found
    // walking both in order (a step mostly inserts or removes one block), and how they differ.
    struct Match
    {
        std::vector<int> at;          // per entry: the position of its task, -1 when gone
        std::vector<int> from;        // per task: its entry, -1 for a task without one
        std::vector<quint8> diff;     // per entry with a task: a Difference
        int added = 0;                // tasks without an entry
        // Unless NoBars: the geometry the BarMoved entries had, in entry order, each with its
        // task's id and position.
        std::vector<UndoTaskGeometry> movedBars;
    };

    // Brings the baseline level with the tasks and their row heights: afterwards entry i holds
    // the values of task i.
    void sync(const QList<VLTaskInfo *> &tasks, const QList<double> &heights);
    // Pairs the entries with the tasks and compares them. Entries whose bars alone moved take
    // the new geometry at once.
    Match match(const QList<VLTaskInfo *> &tasks, const QList<double> &heights, Bars keep);
    // After match(): entries that differ take the task's values again (also those whose
    // values the caller moved out), entries without a task go, and the order becomes the list's.
    void level(const Match &match, const QList<VLTaskInfo *> &tasks, const QList<double> &heights);
    void clear();

    int size() const { return int(m_order.size()); }
    unsigned int idAt(int i) const { return m_ids[size_t(i)]; }
    const std::vector<unsigned int> &ids() const { return m_ids; }
    UndoTaskState &at(int i) { return m_slots.data()[m_order[size_t(i)]]; }
    // Changes with every sync, level and clear: a step that listed the tasks at one generation
    // finds its values here only while it lasts.
    quint64 generation() const { return m_generation; }
    // How many entries make a part compared or copied on a thread of its own (tests lower it).
    static void setEntriesPerWorker(int entries);

private:
    void pair(const QList<VLTaskInfo *> &tasks, Match &match) const;
    int alignedRun(const QList<VLTaskInfo *> &tasks, int i, int p, Match &match) const;
    void pairLeftovers(const QList<VLTaskInfo *> &tasks, Match &match) const;
    void compareAll(const QList<VLTaskInfo *> &tasks, const QList<double> &heights, Match &match, Bars keep);
    void compareRange(UndoTaskState *states, const QList<VLTaskInfo *> &tasks, const QList<double> &heights,
                      int begin, int end, Match &match, Bars keep, std::vector<UndoTaskGeometry> *bars) const;
    void fillSlots(const std::vector<std::pair<int, int>> &fill, const QList<VLTaskInfo *> &tasks,
                   const QList<double> &heights);
    // A free slot for a new entry (level() makes enough), filled by the caller.
    int freeSlot();

    // The snapshots stay where they were made; m_order names the one of each list position,
    // so a new order moves indexes, not snapshots.
    QVector<UndoTaskState> m_slots;
    std::vector<int> m_freeSlots;
    std::vector<int> m_order;
    std::vector<unsigned int> m_ids;
    quint64 m_generation = 0;
};

#endif
