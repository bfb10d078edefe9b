#ifndef VLLATEDATEWALK_H
#define VLLATEDATEWALK_H

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <memory>
#include <utility>
#include <vector>

#include "vltaskindex.h"

class VLDocument;
class VLTaskInfo;

// Late dates, slack texts and critical flags of tasks. The longest successor chain of each task
// is found once and remembered, so a whole document costs O(tasks + links); a link that comes
// back to a task on the current path (a loop from a file) ends that path. Internal.
class VLLateDateWalk
{
public:
    explicit VLLateDateWalk(VLDocument *doc);
    ~VLLateDateWalk();
    VLLateDateWalk(const VLLateDateWalk &) = delete;
    VLLateDateWalk &operator=(const VLLateDateWalk &) = delete;

    // Longest sum of successor durations after `task` in the slack unit. reachesAny tells
    // whether any successor id names a task.
    double longestChain(VLTaskInfo *task, bool *reachesAny = nullptr);
    void apply(VLTaskInfo *task, unsigned int projectFinish);

    // The unit of slack: the timescale's minor unit, never coarser than a day.
    static unsigned int slackUnit(const VLDocument *doc);
    static QString slackText(const VLDocument *doc, double value, unsigned int unit);

private:
    enum State : unsigned char { Unseen = 0, OnPath = 1, Done = 2 };
    double durationOf(const VLTaskInfo *task);
    double durationOfDates(unsigned int start, unsigned int finish);
    void readTasks();
    void readLinks();
    // False when the walk reached too many tasks to follow them one by one; the tasks on the
    // path are then unseen again.
    bool walkTasks(int root);
    void walkLinks(int root);
    double workingValue(unsigned int from, unsigned int to);
    unsigned int before(unsigned int from, double amount);
    QString slackTextOf(double value);
    // The list position of the (first) task with the id, -1 for none; the index is built on
    // first use, so a task without successors costs no pass over the list.
    int slotOf(unsigned int id);
    void walkFrom(int root);

    // The arrays by list position. A walk over a large plan fills megabytes of them, and fresh
    // ones cost a page fault per page; each thread keeps the last walk's arrays for the next.
    struct Arrays {
        VLTaskIndex index;
        QVector<unsigned int> ids; // of every task, for the index
        std::vector<unsigned char> state;
        std::vector<double> longest;
        std::vector<double> through; // of each task done: its own duration plus its chain
        // Each task's dates, read with its id: they share its first cache line.
        std::vector<std::pair<unsigned int, unsigned int>> dates;
        // Successor positions of the task at each position (-1: an id no task has), from
        // links[firstLink[pos]] up to links[firstLink[pos + 1]].
        std::vector<int> firstLink;
        std::vector<int> links;
        // The path of the walk over links: a task, its next link and its longest chain so far.
        struct Step { int slot; int next; int end; double best; };
        std::vector<Step> path;
    };
    static std::unique_ptr<Arrays> &spareArrays();

    VLDocument *m_doc;
    unsigned int m_unit;
    bool m_indexed = false;
    bool m_linksRead = false;
    std::unique_ptr<Arrays> m_arrays;
    bool m_lastDurationKnown = false;
    unsigned int m_lastStart = 0;
    unsigned int m_lastFinish = 0;
    double m_lastDuration = 0;
    QHash<quint64, QString> m_slackTexts; // by the value's bits
    // Working-time arithmetic goes through local time and is the cost of a pass; tasks share
    // dates and chain lengths, so each distinct question is asked once per pass.
    QHash<quint64, double> m_durationByDates;
    QHash<quint64, double> m_slackByDates;
    QHash<QPair<unsigned int, double>, unsigned int> m_before;
};

#endif
