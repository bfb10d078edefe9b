#ifndef VLTASKINFO_H
#define VLTASKINFO_H

#include "vlganttmodule_export.h"
#include "vlhyperlinksheet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QSet>
#include <QPointF>
#include <QString>
#include <QVector>

class MsProjectSink;
class MsProjectText;
class QDomDocument;
class QDomElement;
class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;
class VLDocument;
struct Resource;
struct UndoItemData;

// Time units of durations, the timescale and the document options.
enum TimeUnit : unsigned int {
    UnitYear = 0, UnitQuarter = 1, UnitMonth = 2, UnitWeek = 3, UnitDay = 4, UnitHour = 5, UnitMinute = 6
};

// One task row: outline place, schedule, links, assignments, display values and the
// Microsoft Project texts carried through import and export.
class VLGANTTMODULE_EXPORT VLTaskInfo
{
    Q_DECLARE_TR_FUNCTIONS(VLTaskInfo)

public:
    // Slots of microAttrs (1-based; slot 0 is unused).
    enum MicroSlot {
        MsStartClock = 1, MsFinishClock, MsLateStartClock, MsLateFinishClock,
        MsType = 5, MsIsNull, MsCreateDate, MsWBS, MsOutlineNumber, MsOutlineLevel, MsPriority,
        MsDuration, MsDurationFormat, MsWork, MsResumeValid, MsEffortDriven, MsRecurring,
        MsOverAllocated, MsEstimated, MsSummary, MsCritical, MsIsSubproject, MsIsSubprojectReadOnly,
        MsExternalTask, MsStartVariance, MsFinishVariance, MsWorkVariance, MsFreeSlack, MsTotalSlack,
        MsFixedCost, MsFixedCostAccrual, MsPercentComplete, MsPercentWorkComplete, MsCost,
        MsOvertimeCost, MsOvertimeWork, MsActualDuration, MsActualCost, MsActualOvertimeCost,
        MsActualWork, MsActualOvertimeWork, MsRegularWork, MsRemainingDuration, MsRemainingCost,
        MsRemainingWork, MsRemainingOvertimeCost, MsRemainingOvertimeWork, MsACWP, MsCV,
        MsConstraintType, MsCalendarUID, MsConstraintDate, MsLevelAssignments, MsLevelingCanSplit,
        MsLevelingDelay, MsLevelingDelayFormat, MsIgnoreResourceCalendar, MsHideBar, MsRollup,
        MsBCWS, MsBCWP, MsPhysicalPercentComplete, MsEarnedValueMethod, MsActualWorkProtected,
        MsActualOvertimeWorkProtected = 65,
        MsResourceUID = 66, MsConfirmed, MsCostRateTable, MsCostVariance, MsDelay,
        MsHasFixedRateUnits, MsFixedMaterial, MsLinkedFields, MsResponsePending, MsUnits,
        MsUpdateNeeded, MsVAC, MsWorkContour, MsBookingType = 79,
        MsSlotCount = 80
    };

    VLTaskInfo();
    ~VLTaskInfo();
    VLTaskInfo(const VLTaskInfo &other);
    VLTaskInfo &operator=(const VLTaskInfo &other);
    void assign(const VLTaskInfo &other);
    void clear();

    // Child list.
    unsigned int getTaskChildIDAt(int i) const;
    unsigned int getTaskChildIDByID(unsigned int id) const;
    void insertTaskChildID(int pos, unsigned int id);
    void addTaskInfoChildID(VLDocument *doc, unsigned int id);
    void removeTaskChildIDAt(int i);
    void removeTaskChildIDByID(unsigned int id);
    void replaceChlidIDAt(int i, unsigned int id);
    void replaceChlidIDByID(unsigned int oldId, unsigned int newId);
    bool isParent() const { return !childIds.isEmpty(); }
    // Milestones have no length: they sit where their predecessor finishes. One finishing at a
    // day's end sits on its last second, so that it shows on that day (as imports place it).
    bool isPointMilestone() const { return milestone && !isParent() && finish <= start; }
    static unsigned int milestoneSpot(unsigned int predecessorFinish);
    // The finish successors start from: a milestone on a day's last second hands on the day's end.
    unsigned int linkFinish() const;
    // The finish a summary takes from this child: a milestone at a day's start shows there.
    unsigned int summaryFinish() const;

    // Successors (dependIds) and predecessors (dependOnIds).
    unsigned int getDependIDAt(int i) const;
    unsigned int getDependOnIDAt(int i) const;
    void insertDependID(int pos, unsigned int id);
    void insertDependOnID(int pos, unsigned int id);
    void removeDependIDByID(unsigned int id);
    void removeDependOnIDByID(unsigned int id);
    void replaceDependIDAt(int i, unsigned int id);
    void replaceDependOnIDAt(int i, unsigned int id);

    // Completion and progress marks.
    void setPercent(double fraction) { percent = fraction; }
    static unsigned int indexFromPercent(double fraction);
    static double percentOfIndex(int index);
    static double percentOfIndex(const QString &label);
    static bool isPercentOfIndex(double fraction);

    // Texts and conversions.
    static QString unitString(unsigned int unit);
    QString getHyperlinksContent(bool fullPath) const;
    QString getDependOnListTagContent(VLDocument *doc, bool predecessors) const;
    static QString durTomicroFormat(unsigned int daySecs);
    static unsigned int stringTimeToUint(const QString &text);

    // Display.
    void initFont();
    // Hides or shows the tasks below node for collapsed. The row index is dropped, unless
    // written is given: then the tasks whose hidden flag changed are added to it, and the
    // caller tells the index.
    static bool recurveShowOrHide(VLDocument *doc, VLTaskInfo *collapsed, VLTaskInfo *node, bool hide,
                                  QVector<const VLTaskInfo *> *written = nullptr);

    // Microsoft Project defaults of a new task, created at nowSecs (0: the wall clock); callers
    // with a document pass its clock (VLDocument::currentSecs).
    bool initMicroAttr(bool reset, unsigned int nowSecs = 0);
    static QString defaultMicroAttr(int slot);

    // --- Working time: week, day periods, calendars, day scale, durations.
    // Class-level queries on the document's working week, day periods and exceptions; all
    // return 0, false or the input unchanged for a null document.
    static int isWorkday(VLDocument *doc, const QDateTime &t);
    static bool isWorkTime(VLDocument *doc, const QDateTime &t);
    static bool isHaveWorkDay(VLDocument *doc);
    static void onWeekWorkDays(VLDocument *doc, QList<unsigned int> &out, bool working);
    static int dayWorkTime(VLDocument *doc, const QDateTime &t = QDateTime());
    static int startOrFinishHour(VLDocument *doc, bool first);
    static int dayTimeOff(VLDocument *doc, const QDateTime &t);
    static unsigned int secsHourTransDay(VLDocument *doc, unsigned int clock);
    static unsigned int secsDayTransHour(VLDocument *doc, unsigned int dayScale);
    static double dayTimeStartToFinishOff(VLDocument *doc, const QDateTime &start, const QDateTime &finish);
    static double dayTimeStartToFinishWorkTime(VLDocument *doc, const QDateTime &start, const QDateTime &finish);
    static QTime secsToTime(unsigned int secs, bool unused = false);
    static unsigned int timeToSecs(const QTime &time, bool isStart);
    static QDateTime getDateTime(const QDateTime &t);

    // Durations and date arithmetic; dates and durations on the day scale.
    // The working duration (named apart from the durationSecs field it fills).
    static unsigned int getDurationSecs(VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit);
    static double getDurationValue(VLDocument *doc, unsigned int seconds, int unit);
    static double getDurValueByTaskInfo(VLDocument *doc, VLTaskInfo *task);
    // Whether the duration a file gave still holds (dates and unit as given), and forgetting it.
    bool keepsGivenDuration() const;
    void setGivenDuration(unsigned int secs);
    void forgetGivenDuration() { givenDurationSecs = 0; }
    static double totalWorkDays(VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit);
    static unsigned int backwardsDateTime(VLDocument *doc, unsigned int from, double amount, unsigned int unit);
    static unsigned int getTaskPercentFinishSecs(VLDocument *doc, VLTaskInfo *task);
    void milestoneSecs(VLDocument *doc, unsigned int newStart);
    static int totalDayOff(VLDocument *doc, unsigned int from, unsigned int to);
    static double stretchDayOff(VLDocument *doc, unsigned int from, unsigned int to);
    double transforHourWork(VLDocument *doc, double amount) const;
    // Duration and work seconds in the scale of the task's unit (working seconds for hours and
    // minutes, day-scale seconds for days and weeks, elapsed seconds for months and longer)
    // from day-scale seconds of working time, and back.
    unsigned int unitSecsFromDayScale(VLDocument *doc, unsigned int daySecs) const;
    unsigned int dayScaleFromUnitSecs(VLDocument *doc, unsigned int secs) const;
    // Work in hours: of one assignment, and of the task (a summary's is kept in hours).
    double assignmentHours(VLDocument *doc, const Resource *r) const;
    double workHours(VLDocument *doc) const;
    double workDaysTransforNewUnitWork(VLDocument *doc, double days, unsigned int unit) const;
    double transforNewUnitWork(VLDocument *doc, unsigned int newUnit) const;
    static QDateTime showDateTime(VLDocument *doc, unsigned int stored, bool isStart);
    // The finish of a span as shown: a span without length (a milestone) finishes at the moment
    // it starts, though the day scale keeps a finish at a day's start as the end of the day before.
    static QDateTime showFinishDateTime(VLDocument *doc, unsigned int start, unsigned int finish);
    static QDateTime editTimeTransDayTime(VLDocument *doc, const QDateTime &typed, bool isStart);
    static QDateTime removeLastDayOff(VLDocument *doc, const QDateTime &t);
    static QDateTime dateOnDayOff(VLDocument *doc, const QDateTime &t, bool fromItself, bool forward);

    // --- Timeline geometry, links, moves and stretches.
    // Bar begin (begin true) or end x at the day and coarser, the hour and the minute scales.
    double taskDayPoint(VLDocument *doc, bool begin) const;
    double taskHourPoint(VLDocument *doc, bool begin) const;
    double taskMinutePoint(VLDocument *doc, bool begin) const;
    static void updateOneTaskFirstWidth(VLDocument *doc, VLTaskInfo *task);
    // A dragged day-scale time snapped to the timescale (a clock time at the hour and minute
    // scales); widens the range start when the time lies before it.
    // keepTime: a typed time, kept as it stands at the day and coarser scales.
    unsigned int onHalfOrOneDaySecs(VLDocument *doc, unsigned int dragged, bool keepTime = false);
    // Moves the start to the time at x (to secs), keeping the working duration.
    void moveToStop(VLDocument *doc, double x, VLTaskInfo *anchor, bool snap);
    void moveToStopSecs(VLDocument *doc, unsigned int secs, VLTaskInfo *anchor, bool snap);
    // A move with its consequences: successors, subtasks and summaries. keepTime applies the
    // time as it stands (a typed one) instead of snapping it to the timescale.
    void updateMoveAfter(VLDocument *doc, double x, bool keepTime = false);
    void moveStartToSecs(VLDocument *doc, unsigned int secs, bool keepTime);
    // Sets the finish from x (from secs), then pushes successors and re-derives summaries.
    void stretch(VLDocument *doc, double x, bool snap);
    void stretchSecs(VLDocument *doc, unsigned int secs, bool snap, bool keepTime = false);
    // Live preview while dragging: shifts the bar only.
    void move(int dx);
    void projectMove(VLDocument *doc, unsigned int time);

    // --- Resource assignments and summary roll-ups.
    Resource *getResourceAt(int i) const;
    Resource *getResourceByName(const QString &name) const;
    bool isActiveTaskResource(const QString &name) const;
    bool isHaveResource() const { return !resourceList.isEmpty(); }
    bool isSubHaveResource(VLDocument *doc) const;
    static bool isResourceContains(const QList<Resource *> &list, const Resource *r);
    void allSubTaskResourceList(VLDocument *doc, QList<Resource *> &list) const;
    void subTaskResourceName(VLDocument *doc, VLTaskInfo *top, QStringList &names, VLTaskInfo *except) const;
    void addOrDelResourceByName(VLDocument *doc, const QString &name, bool add);
    void clearResources();
    void deleteResourceByID(int id);
    void updateResourceWorkSecs(VLDocument *doc);
    double resourceWork(VLDocument *doc, const Resource *r) const;
    double resourceCost(VLDocument *doc, const Resource *r) const;
    void updateResourceName(VLDocument *doc);
    // The task's own part of updateResourceName: a summary's names from below, a leaf's from
    // its assignments; the summaries above are left alone.
    void updateOwnResourceName(VLDocument *doc);
    void basisSubUpdateResourceName(VLDocument *doc);
    void updateParentResources(VLDocument *doc, bool rederive);
    void outdentUpateParentResources(VLDocument *doc);
    void replaceResourceName(VLDocument *doc, const QString &oldName, const QString &newName);

    void updateParentPercent(VLDocument *doc);
    void basisSubUpdateCostAndWork(VLDocument *doc);
    void updateParentCostAndWork(VLDocument *doc, double costChange, double workChange, bool convertWork);
    void updateCostAndWork(VLDocument *doc);
    void basisSubUpdateCompletCost(VLDocument *doc);
    void updateParentCompletCost(VLDocument *doc, double change);
    void updateRemainCost(VLDocument *doc);
    void basisSubUpdateStrBaseCost(VLDocument *doc);
    void updateParentStrBaseCost(VLDocument *doc, double change);
    void basisSubUpdateParentStrBaseCost(VLDocument *doc);
    void basisSubUpdateBaselineStartAndFinish(VLDocument *doc);
    void updateParentBaselineStartAndFinish(VLDocument *doc);
    void basisSubUpdateFromSomeColumn(VLDocument *doc);
    // basisSubUpdateFromSomeColumn for every summary of the document in one pass.
    static void basisSubUpdateAllSummaries(VLDocument *doc);
    // basisSubUpdateResourceName for every summary of the document in one pass.
    static void basisSubUpdateAllResourceNames(VLDocument *doc);
    void updateParentInfoFromSomeColumn(VLDocument *doc, bool attach, bool convertWork);

    // --- Late dates, slack and critical path.
    void updateEarlyLate(VLDocument *doc, unsigned int projectFinish);
    // Appends sum + the longest chain of successor durations after `task` (in the slack unit);
    // nothing when no successor id names a task. Only the longest total is appended: it is all
    // the late dates use, and listing every path would grow exponentially. A loop of links
    // ends a path where it comes back.
    void recurDependTaskMaxDurValue(VLDocument *doc, VLTaskInfo *task, double &sum, QList<double> &sums) const;

    // --- Task element and undo snapshot.
    // Appends a "Task" element to parent; nothing for an empty record.
    void saveTo(QDomElement &parent, unsigned int version) const;
    // Reads a "Task" element; missing attributes keep the current values. Always true.
    bool parse(const QDomElement &task, unsigned int version);
    // The streaming forms of the same element: saveStart writes the start tag with the
    // attributes and puts the child elements under `children` for the caller to stream before
    // the end tag (false, and nothing written, for an empty record); the reader takes the
    // attributes from the stream and the child elements from `children`.
    bool saveStart(QXmlStreamWriter &out, QDomElement &children, unsigned int version) const;
    bool parse(const QXmlStreamAttributes &attributes, const QDomElement &children, unsigned int version);
    // A "Format" child element's attributes, for readers that stream the children.
    void parseFormat(const QXmlStreamAttributes &format);
    bool isEmpty() const;
    // Positional snapshot for undo; setUndoVal returns the index after the task's integers
    // (where the undo record keeps the row height), -1 for a null item.
    void getUndoVal(UndoItemData *item) const;
    int setUndoVal(UndoItemData *item);

    // --- Microsoft Project task element.
    // Where the writer puts a task: its ID, outline place and the UIDs of its predecessors.
    struct MsPlace
    {
        unsigned int fileId = 0;
        QString outlineNumber;
        int outlineLevel = 1;
        bool summary = false;
        QList<unsigned int> predecessorUids;
        // The document whose working time the duration is written in; without it the duration
        // is taken as day-scale seconds.
        VLDocument *document = nullptr;
    };
    // What the file's reader needs to know of a "Task" element besides the task's fields.
    struct MsTaskRead
    {
        struct Link
        {
            QString predecessorUid;
            QString type;
            QString lag;
        };
        QString uid;
        QString fileId;
        QString outlineLevel;
        QString isNull;
        bool hasStart = false;
        bool hasFinish = false;
        bool hasLateStart = false;
        bool hasLateFinish = false;
        bool hasDuration = false;
        // Elements the task record has no place for.
        bool hasBaseline = false;
        bool hasExtendedAttribute = false;
        bool hasTimephasedData = false;
        // When set, the names of the other elements the task record has no place for.
        QSet<QString> *unkept = nullptr;
        QList<Link> links;
        // The task read just before: a text equal to its own is shared rather than copied.
        const VLTaskInfo *previous = nullptr;
    };
    // Reads a "Task" element (not its links or outline place). False, with the reason in
    // error, for a date or a duration that cannot be read.
    bool parseXml(const QDomElement &task, const MsProjectText &text, QString *error);
    // The same from the "Task" element the stream has just entered, read up to its end even
    // when a field fails; the links and the element's identity go into found. Elements nested
    // more than maxNesting levels below the task raise an error on the stream.
    bool parseXml(QXmlStreamReader &xml, const MsProjectText &text, QString *error, MsTaskRead &found,
                  int maxNesting);
    // Appends the task's fields in schema order; links are written as finish-to-start. Fields
    // at the value a reader takes for a missing element (zero work, costs and flags) are left out.
    void saveXml(QDomElement &task, QDomDocument &doc, const MsProjectText &text, const MsPlace &place) const;
    void saveXml(MsProjectSink &task, const MsProjectText &text, const MsPlace &place) const;
    // Takes the assignment texts of an "Assignment" element.
    void parseAssign(const QDomElement &assignment);
    // The slot of an assignment text, -1 for an element that carries none.
    static int assignmentSlotOfElement(const QString &name);
    // Fills an "Assignment" element of this task, with its work (day scale) spread day by day.
    void saveAssign(QDomElement &assignment, QDomDocument &doc, VLDocument *document, const MsProjectText &text,
                    unsigned int assignmentUid, const QString &resourceUid, double units,
                    unsigned int workSecs) const;
    void saveAssign(MsProjectSink &assignment, VLDocument *document, const MsProjectText &text,
                    unsigned int assignmentUid, const QString &resourceUid, double units,
                    unsigned int workSecs) const;
    // The element a text slot travels in; empty for the clock slots. -1 for no slot.
    static QString microElementName(int slot);
    static int microSlotOfElement(const QString &name);

    int priority = 0;
    int progress = 0;
    double percent = 0.0;
    unsigned int start = 0;
    unsigned int finish = 0;
    unsigned int lateStart = 0;
    unsigned int lateFinish = 0;
    QString earlySlack;
    QString lateSlack;
    unsigned int durationSecs = 0;
    unsigned int durationUnits = UnitDay;
    // The duration a file gave the task (in the scale of givenUnits) and the dates it was given
    // for: shown as long as the task keeps those dates and unit and the user sets no other.
    unsigned int givenDurationSecs = 0;
    unsigned int givenStart = 0;
    unsigned int givenFinish = 0;
    unsigned int givenUnits = UnitDay;
    bool milestone = false;
    unsigned int id = 0;
    unsigned int parentId = 0;
    unsigned int hideId = 0;
    bool isToggler = false;
    QString resourceNames;
    QString name;
    int level = 1;
    QPointF beginPoint;
    QPointF endPoint;
    double countWidth = 0.0;
    double firstWidth = 0.0;
    bool isActive = false;
    QList<unsigned int> childIds;
    QList<unsigned int> dependIds;
    QList<unsigned int> dependOnIds;
    QFont font;
    VLHyperlinkSheet hyperlinkSheet;
    QList<Resource *> resourceList;
    double cost = 0.0;
    double work = 0.0;
    double remainingCost = 0.0;
    QString baselineCost;
    QString notes;
    unsigned int baseStart = 0;
    unsigned int baseFinish = 0;
    bool criticalPath = false;
    bool isFirstCost = true;
    unsigned int microSpare = 0;
    unsigned int microResume = 0;
    unsigned int microUid = 0;
    // The work of the task's assignment to no resource as a share of its duration, as an
    // imported file gave it; negative when none was given (a task without resources then
    // counts its whole duration, a summary has no such assignment).
    double microUnassignedShare = -1.0;
    // MsSlotCount texts. Tasks share one list until a slot is written, so most tasks hold no
    // copies of the defaults and an undo snapshot takes the list whole.
    QVector<QString> microAttrs;

private:
    void moveAfter(VLDocument *doc, const double *x, unsigned int secs, bool keepTime);
    void copyFrom(const VLTaskInfo &other, bool withGeometry);
    void resetMicroTaskSlots();
    void saveChildren(QDomElement &e, unsigned int version) const;
    void parseChildren(const QDomElement &task, unsigned int version);
};

#endif
