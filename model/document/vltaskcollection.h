#ifndef VLTASKCOLLECTION_H
#define VLTASKCOLLECTION_H

#include "vldateticks.h"
#include "vlganttmodule_export.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QVector>

#include <vector>

class VLDocument;
class VLTaskInfo;

// The document's timeline scale: time range, tick lists and time <-> chart position,
// plus the link, move and stretch operations that work through that scale.
class VLGANTTMODULE_EXPORT VLTaskCollection
{
public:
    explicit VLTaskCollection(VLDocument *doc);
    ~VLTaskCollection();
    VLTaskCollection(const VLTaskCollection &) = delete;
    VLTaskCollection &operator=(const VLTaskCollection &) = delete;

    // Tick lists: local midnights from the range start to the range end.
    QDateTime getYearDateListAt(int i) const;
    QDateTime getQuarterDateListAt(int i) const;
    QDateTime getMonthDateListAt(int i) const;
    QDateTime getWeekDateListAt(int i) const;
    QDateTime getDayDateListAt(int i) const;
    int yearDateCount() const { return m_ticks.years().size(); }
    int quarterDateCount() const { return m_ticks.quarters().size(); }
    int monthDateCount() const { return m_ticks.months().size(); }
    int weekDateCount() const { return m_ticks.weeks().size(); }
    int dayDateCount() const { return m_ticks.days().size(); }

    // Alignment helpers; the time of day is kept.
    static unsigned int getQuarterMinDateStartSecs(unsigned int t);
    static unsigned int getMonthMinDateStartSecs(unsigned int t);
    static unsigned int getWeekMinDateStartSecs(unsigned int t);

    // Range.
    double updateMinDateStartSecs(unsigned int t, int unit) const;
    double updateMaxDateFinishSecs(unsigned int t, int unit) const;
    void updateRange();
    void appendMinorTypeDateTime();
    void setStDateToFiDate(const QDateTime &start, const QDateTime &end);
    void updateTotalWidth();
    void updateTooSmallTotalWidth(int viewWidth, int unit);

    // Time <-> position.
    unsigned int secsFromPosition(double x) const;
    double positionFromSecs(unsigned int t) const;
    double dayPositionFromSecs(unsigned int t) const;
    double hourPositionFromSecs(unsigned int clock) const;
    double minutePositionFromSecs(unsigned int clock) const;

    // Bar geometry.
    double getTaskPtBeginX(VLTaskInfo *task) const;
    double getTaskPtEndX(VLTaskInfo *task) const;
    void updateTaskPoint();
    // The bars of the list positions first to last only, after an edit that moved just those.
    void updateRowsPoint(int first, int last);
    bool updateRowsPointFromIndex(int first, int last);
    void updateRageAndTaskPoint();
    void updateTaskCollection();
    // What updateTaskCollection gives after a new task was put at list position pos, worked
    // out from the rows the insert changes: the summaries above it, the tasks a push moved and
    // the rows below it. Every bar is drawn again only when the scale changed, and the full
    // pass runs instead when a summary elsewhere no longer spans its subtasks.
    void updateAfterRowInserted(int pos);
    // What the position of a time depends on besides the calendar.
    struct Scale
    {
        unsigned int rangeStart;
        unsigned int rangeEnd;
        unsigned int totalWidth;
        unsigned int majorUnit;
        unsigned int minorUnit;
        int unitWidth;
        bool operator==(const Scale &o) const
        {
            return rangeStart == o.rangeStart && rangeEnd == o.rangeEnd && totalWidth == o.totalWidth
                && majorUnit == o.majorUnit && minorUnit == o.minorUnit && unitWidth == o.unitWidth;
        }
    };
    Scale scale() const;
    // What updateRageAndTaskPoint gives after the row at list position pos was removed:
    // before is the scale the bars were drawn for when the edit began, changed the tasks whose
    // dates or progress the removal set (the summaries above it); the rows below move up.
    void updateAfterRowRemoved(int pos, const Scale &before, const QList<VLTaskInfo *> &changed);
    // What updateRageAndTaskPoint then firstOpenFitWidth give after an undo or redo that wrote
    // the values and bars of the tasks with the ids written alone, besides the order, the
    // hidden flags and the heights of the rows: every row is placed again, the written bars
    // drawn again, and every bar when the scale changed. Without written, both in full.
    void updateAfterExchange(const QList<unsigned int> *written);
    void firstOpenFitWidth();
    unsigned int getMinTaskStartSecs() const;
    unsigned int getMaxTaskFinishSecs() const;

    // Links and outline walks.
    // Whether taskDependTask would make the link: not the same task, not linked yet, no
    // loop, not a summary and its own subtask. Changes nothing.
    bool canDependTask(VLTaskInfo *pre, VLTaskInfo *suc) const;
    bool taskDependTask(VLTaskInfo *pre, VLTaskInfo *suc);
    VLTaskInfo *sameParentTask(VLTaskInfo *a, VLTaskInfo *b) const;
    bool taskEqualDependTask(VLTaskInfo *t, VLTaskInfo *i) const;
    void parentIDListByTask(VLTaskInfo *task, QList<VLTaskInfo *> &list) const;
    void subIDListByTask(VLTaskInfo *task, QList<unsigned int> &list) const;
    void deleteDependOrDependOnID(VLTaskInfo *summary);
    void deleteDependIDFromParent(VLTaskInfo *task, VLTaskInfo *summary);
    void deleteDependOnIDFromParent(VLTaskInfo *task, VLTaskInfo *summary);
    void clearDependOrDependOnActive();
    void setTaskInfoActive(VLTaskInfo *task) { activeTask = task; }

    // Moves, pushes and summary dates.
    bool isStrechOrMoveToChange(VLDocument *doc, VLTaskInfo *task, int x, bool finishSide);
    bool isStrechOrMoveToChangeSecs(VLDocument *doc, VLTaskInfo *task, unsigned int secs, bool finishSide);
    // True inside a move that applies a typed time as it stands.
    bool keepsExactTime() const;
    bool compareTaskAndDepenTask(VLTaskInfo *pre, VLTaskInfo *suc);
    // Puts a milestone on its predecessors' latest finish with no length; with forwardOnly it is
    // never moved back. True when it moved.
    bool placeMilestone(VLTaskInfo *milestone, bool forwardOnly);
    void recalculateTask(VLTaskInfo *task, unsigned int oldStart);
    void moveAllSubTask(VLTaskInfo *summary, unsigned int oldStart);
    void updateTaskTimeToChildsTask(VLTaskInfo *summary, bool push);
    void updateOptionTaskTime();
    void updateTaskInfoParentTime(VLTaskInfo *task);

    // Day-off snapping of starts and finishes; dayScale tells whether t is on the day scale.
    static int continuousDayOff(VLDocument *doc, unsigned int t);
    static unsigned int lessThanMaximum(unsigned int start, unsigned int finish);
    static unsigned int moveForwarstartOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
    static unsigned int moveBackOneDayStartOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
    static unsigned int addFinishOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
    static unsigned int reduceFinishOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);

    VLDocument *document = nullptr;
    VLTaskInfo *activeTask = nullptr;

private:
    VLDateTicks m_ticks;
    // The span the tick lists were built for; the same span is not walked again.
    qint64 m_ticksFrom = -1;
    qint64 m_ticksTo = -1;

public:
    unsigned int rangeStart = 0;
    // The last tick; the chart covers up to one minor unit after it.
    unsigned int rangeEnd = 0;
    // The chart's zoom steps store the unit width here too; nothing reads it.
    int unitWidth = 100;
    unsigned int totalWidth = 0;

    static bool m_isInit;

private:
    friend class VLTaskInfo;
    class Batch;
    struct Engine;

    // True when it zoomed out; the bars are then still to be refreshed.
    bool fitToWidth();
    // firstOpenFitWidth without the bars; true when they are to be refreshed. extremesKnown:
    // the ends kept from a pass over the current dates stand in for another pass.
    bool fitRangeToTasks(bool extremesKnown);
    // updateRange in two steps: the earliest start and latest finish, then the range from them.
    void scanExtremes();
    void applyRange();
    // One pass over the list: the earliest start and latest finish, the row tops of the visible
    // rows from list position yFrom on (their x left as it is) and, with summariesBut, whether
    // every other summary spans its subtasks with the duration that gives and no successor of
    // it starts before it ends, so that re-deriving it changes nothing. False, and the pass
    // left unfinished, when one does not.
    // With picks, the tasks whose ids are in the sorted list are gathered on the way.
    struct Picks
    {
        const std::vector<unsigned int> *ids;
        std::vector<VLTaskInfo *> *tasks;
    };
    bool passOverRows(int yFrom, const QSet<const VLTaskInfo *> *summariesBut, const Picks *picks = nullptr);
    bool summaryFollowsChildren(const VLTaskInfo *summary, int pos) const;
    // The bar and progress width of one task, as updateRowsPoint sets them but for the y.
    void updateOneBar(VLTaskInfo *task);
    // The scale of the last pass over every bar: the bars an edit leaves alone are right only
    // while it holds.
    Scale m_barsScale = {0, 0, 0, 0, 0, 0};
    bool m_barsScaleKnown = false;
    bool barsDrawnAt(const Scale &s) const { return m_barsScaleKnown && m_barsScale == s; }
    // The chart end last worked out, with what it depends on.
    struct ChartEnd
    {
        unsigned int rangeEnd;
        int unit;
        quint64 zone;
        unsigned int secs;
    };
    mutable ChartEnd m_chartEnd = {0, -1, 0, 0};
    // The earliest start and latest finish at the last look, and how many tasks hold each.
    struct Extremes
    {
        bool valid;
        int count;
        unsigned int first;
        unsigned int last;
        int atFirst;
        int atLast;
        // Counts a task's dates into the ends.
        void take(unsigned int start, unsigned int finish)
        {
            if (start < first) {
                first = start;
                atFirst = 1;
            } else if (start == first) {
                ++atFirst;
            }
            if (finish > last) {
                last = finish;
                atLast = 1;
            } else if (finish == last) {
                ++atLast;
            }
        }
    };
    Extremes m_extremes = {false, 0, 0, 0, 0, 0};

    // Engine helpers (vltaskcollectionmove.cpp).
    VLTaskInfo *taskById(unsigned int id) const;
    unsigned int chartEndSecs() const;
    qint64 clockScaleSecs(double x, int u) const;
    int workingWindowHours(int *firstHour) const;
    QList<VLTaskInfo *> ancestorsOf(VLTaskInfo *task) const;
    bool isAncestorOf(VLTaskInfo *ancestor, VLTaskInfo *task) const;
    bool reachesFrom(VLTaskInfo *target, const QList<VLTaskInfo *> &sources) const;
    QList<VLTaskInfo *> ancestorsBelowCommon(VLTaskInfo *task, VLTaskInfo *other) const;
    void insertInRowOrder(QList<unsigned int> &ids, unsigned int id) const;
    void updateTaskGeometry(VLTaskInfo *task);
    // The refresh at the end of a batch: the range, and the bars of the tasks that moved (of
    // every task when the range changed). before holds the dates the moved tasks had.
    void refreshAfterMoves(const QSet<VLTaskInfo *> &moved,
                           const QHash<VLTaskInfo *, QPair<unsigned int, unsigned int>> &before);
    bool followExtremes(const QHash<VLTaskInfo *, QPair<unsigned int, unsigned int>> &before);
    // Called before a batch changes a task's start or finish.
    void noteDates(VLTaskInfo *task);
    int orderOf(VLTaskInfo *task);
    void enqueuePush(VLTaskInfo *pre, VLTaskInfo *suc);
    void enqueueRederive(VLTaskInfo *summary);
    void pushSuccessors(VLTaskInfo *task);
    void drainQueue();
    void processPush(VLTaskInfo *suc);
    unsigned int milestoneFloor(VLTaskInfo *milestone) const;
    void rederiveAncestors(VLTaskInfo *task);
    unsigned int startFloor(VLTaskInfo *task, unsigned int t, VLTaskInfo *anchor, bool snap) const;
    void rederiveAroundOutsideLinks(VLTaskInfo *summary);

    mutable Engine *m_engine = nullptr;
};

#endif
