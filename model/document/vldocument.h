#ifndef VLDOCUMENT_H
#define VLDOCUMENT_H

#include "vlganttmodule_export.h"
#include "actionmanager.h"
#include "clipbdmanager.h"
#include "vlconfig.h"
#include "vlprintconfig.h"
#include "vlrowindex.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDomDocument;
class QDomElement;
class ResourceInfoData;
class RowColumnData;
class VLCalendar;
class VLLateDateCache;
class VLSummaryRollup;
class VLTaskCollection;
class VLTaskInfo;
struct VLDayTime;

// One open project: the task outline and everything that hangs off it.
class VLGANTTMODULE_EXPORT VLDocument
{
    Q_DECLARE_TR_FUNCTIONS(VLDocument)

public:
    // Colour roles of a theme set; the index passed to themeColor().
    enum ThemeColorRole {
        SelectLineColor = 0, SelectRowColor, ParentTaskColor, HighlightLineColor,
        TaskColor, WeekendColor, TaskLineColor, MilestoneColor
    };
    struct ThemeColor
    {
        QColor selectLineColor;
        QColor selectRowColor;
        QColor parentTaskColor;
        QColor highlightLineColor;
        QColor taskColor;
        QColor weekendColor;
        QColor taskLineColor;
        QColor milestoneColor;
    };

    VLDocument();
    virtual ~VLDocument();
    VLDocument(const VLDocument &) = delete;
    VLDocument &operator=(const VLDocument &) = delete;

    // Task lookups: null, -1 or 0 rather than fail.
    VLTaskInfo *getTaskInfoAt(int pos) const;
    VLTaskInfo *getTaskInfoByID(unsigned int id) const;
    VLTaskInfo *getTaskInfoByRow(int row) const;
    VLTaskInfo *getTaskByTag(unsigned int tag) const;
    VLTaskInfo *getTaskInfoByName(const QString &name) const;
    VLTaskInfo *getPreTaskInfoByTaskInfo(VLTaskInfo *task) const;
    unsigned int maxTaskID() const;
    bool isHaveSameTaskID(unsigned int id) const;
    bool isHaveSameTaskName(const QString &name) const;
    bool isHaveDifferentTaskSameName(VLTaskInfo *task) const;
    unsigned int getMinStartSecs() const;
    unsigned int getMaxFinishSecs() const;
    int getMaxLevel() const;
    void taskParentZeroIDList(QList<unsigned int> &ids) const;
    double getToltalCost() const;
    double getCostToCompletion() const;

    // Ids, positions (list index), rows (visible index) and tags (position + 1).
    int getPosByID(unsigned int id) const;
    int getPosByRow(int row) const;
    int getRowByPos(int pos) const;
    int getRowByTaskID(unsigned int id) const;
    unsigned int getTagByRow(int row) const;
    unsigned int getTagByTaskID(unsigned int id) const;
    int getRowByTag(int tag) const;

    // Row geometry in scene pixels.
    double getRowYByPos(int pos, bool barTop) const;
    double getRowYByRow(int row, bool barTop) const;
    int getRowByPtY(double y, bool clampToLast) const;
    VLTaskInfo *getTaskInfoByToScenePoint(QPointF pt, bool onBar) const;
    static int getTextWidth(const QString &text, const QFont &font);
    static QString getElidedText(const QString &text, int width, const QFont &font);
    // The visible rows by position and y, rebuilt on first use after a change: what views
    // look rows up in while they paint. The document's and the grid layout's own edits keep
    // it current; code that hides or shows tasks, reorders them or changes a row height by
    // writing the fields directly calls invalidateRowIndex() afterwards.
    const VLRowIndex &rowIndex() const;
    void invalidateRowIndex() const { m_rowIndexValid = false; }
    // After an edit that touched only the list positions first to last and kept the number of
    // tasks (a move of rows, a collapse): the index is brought up to date for those rows alone.
    void invalidateRowIndex(int first, int last) const;
    // Marks an edit of the task list in progress: until it ends, row, position and id lookups
    // read the list itself. The end invalidates the row index.
    void beginRowEdit() const { ++m_rowEdits; }
    // keepIndex: the edit brought the index up to date itself (rowInsertedAt, rowRemovedAt)
    // and changed no other row; a change that invalidated it meanwhile still holds.
    void endRowEdit(bool keepIndex = false) const;
    // After the document's own insert of one task at list position pos together with its row
    // height, or the removal of the task there with its height: the index takes the change in
    // place when it is current, else it is built again on next use.
    void rowInsertedAt(int pos) const;
    void rowRemovedAt(int pos) const;
    // The row index when it is current and no edit is under way, else null: lookups then
    // read the task list. Unlike rowIndex(), never builds it.
    const VLRowIndex *currentRowIndex() const;

    // List primitives; the caller keeps the grid's row heights in step.
    void appendTaskInfoList(VLTaskInfo *task);
    void insertTaskInfoList(int row, VLTaskInfo *task);
    void removeTaskInfoByID(unsigned int id);
    void removeTaskInfoAt(int row);
    void clearTaskInfoList();
    void replaceByID(unsigned int id, VLTaskInfo *task);
    void replaceAt(int pos, VLTaskInfo *task);

    QString getNameByMinorUnit(unsigned int unit, bool longName) const;
    void clearDayTimes();

    // Theme colours.
    void initThemeColor();
    QColor themeColor(int role) const;

    // Find and replace in task texts.
    bool findTextStr(const QString &text, const QString &what, bool caseSensitive, bool wholeWords) const;
    bool replaceTextStr(QString &text, const QString &what, const QString &with, bool caseSensitive,
                        bool wholeWords, bool firstOnly) const;

    // Microsoft Project XML helpers.
    bool syncXml(QDomElement &dest, QDomElement &src, QDomDocument &doc);
    static QString uintToMicroTimeFormat(unsigned int time, unsigned int offset);
    static QString uintToMicroTimeFormat(unsigned int time, const QString &clock, bool useClock);
    static unsigned int getUintTime(unsigned int time);
    // Writes Microsoft Project XML through a temporary file renamed over the target; replays
    // the last imported file's project fields, or our own layout when nothing was imported.
    bool saveXml(const QString &path, bool unused1, bool unused2);
    // Imports a Microsoft Project XML file and makes it the document's file.
    bool loadFromXml(const QString &path);
    // The import: the whole file is read and checked first, so false (see errorString())
    // leaves the document as it was.
    bool loadXmlDocument(const QString &path, unsigned int unused);
    // What the last import carried over only in part (link types, lags, dropped links), one line each.
    QStringList microImportNotes;
    // What of the imported file the model could not hold, so that writing over the file drops
    // it ("3 link lags"); empty once the user has agreed to save over the file.
    QStringList microImportLosses;
    // The resources the imported file assigned to its project summary ("" for none), which the
    // export gives its own summary back.
    QStringList microSummaryAssignments;
    // The name the imported file gave its project summary.
    QString microSummaryName;
    // The imported file's minutes to a working day, which its durations are counted in; 0 when
    // the plan did not come from such a file (the export then counts the calendar's day).
    unsigned int microMinutesPerDay = 0;

    // --- Working time.
    // The working-time arithmetic keeps the calendar exceptions indexed by date and looks at
    // calendarList again only when its length changes or after this call: code that edits an
    // exception in place, or replaces entries, calls it afterwards.
    void calendarsChanged();
    quint64 calendarStamp() const { return m_calendarStamp; }
    // Working duration between two day-scale dates in unit; rounded to the shown decimals when asked.
    double getDurationValue(unsigned int start, unsigned int finish, unsigned int unit, bool rounded);
    // Texts of the options element: "WorkDay", "StartTime" and "FinishTime".
    QString workDaysText() const;
    void parseWorkDaysText(const QString &text);
    QString dayTimeStartText() const;
    QString dayTimeFinishText() const;
    void parseDayTimeStartText(const QString &text);
    void parseDayTimeFinishText(const QString &text);

    // --- Timeline scale.
    // The effective minor unit: counted from year under a year major, else from the next finer unit.
    int getMinorUnit() const;

    // --- Resources and roll-ups.

    // --- Late dates and critical path.
    void updateAllTaskEarlyLate();
    void updateSlackAndUnit(unsigned int oldMinorUnit);

    // --- Outline editing and document-wide updates.
    // Row edits of the task table. Each keeps ids unique, parent and child lists consistent
    // and one row height per position; roll-ups and late dates are left to
    // completeOutlineEdit, which a command calls after the edit.
    void addTaskInfo();
    void insertTaskByRow(int row);
    void insertSubTaskByRow(int row);
    void removeTaskByRow(int row);
    void indentTaskByRow(int row);
    void outdentTaskByRow(int row);
    void upgradeChildTaskByRow(int row);
    bool isCanMoveUp(int row) const;
    bool isCanMoveDown(int row) const;
    // Both return the moved task's new row, -1 when nothing moved.
    int moveUpByRow(int row);
    int moveDownByRow(int row);
    // Moves the task and its subtree from position from to the earlier position to; returns
    // the position after the moved block, 0 when nothing moved.
    int moveTaskInfo(VLTaskInfo *task, int from, int to);
    void expandTaskInfo(VLTaskInfo *task);
    void collapseTaskInfo(VLTaskInfo *task);
    QString differentSuffixTaskName(QString name, bool fromColumnTitle) const;
    // A new task's name: the Task title followed by the task count + 1, or the first free
    // number after it.
    QString newTaskName() const;
    // Copies the record's parts (assignments are handed over, not copied) into to.
    void assignPartValue(VLTaskInfo *from, VLTaskInfo *to);
    // Completes link lists that an importer filled with row tags on one side only.
    void updateDependTask(bool fromPredecessors);

    void updateResourcesName();
    void updateCostCompletCostWork();
    void basisSubUpdateFromSomeColumn();
    void replaceTaskResourceName(const QString &oldName, const QString &newName);
    void updateAllTaskFirstWidth();
    void updateAutoPercent();
    double getDurationValue(unsigned int start, unsigned int finish, unsigned int unit, bool rounded) const;

    // The updates the program's table commands run after their edit, before committing.
    enum OutlineEdit {
        EditAdd, EditInsert, EditInsertSub, EditDelete, EditIndent, EditOutdent,
        EditExpand, EditCollapse, EditMoveUp, EditMoveDown
    };
    void completeOutlineEdit(OutlineEdit edit);

    // The current time; fixedNowSecs (when not 0) stands in for the clock in tests.
    unsigned int currentSecs() const;
    unsigned int todayMidnightSecs() const;
    unsigned int fixedNowSecs = 0;

    // --- Native file and backup copies.
    // Saving writes beside the target and renames over it only when complete; loading reads
    // into scratch structures first. On false, errorString() says why and nothing changed.
    bool save(const QString &path);
    bool saveTo(const QString &path, bool isBackup, bool setPath);
    bool saveToVLGT(const QString &path, bool isBackup, bool setPath);
    bool saveBackup();
    // Writes "document.xml" into folder; noSpace tells a full disk from other failures.
    // An autosave copy names the file it was made for (sourcePath) in its root element.
    bool saveDocument(const QString &folder, bool *noSpace = nullptr, const QString &sourcePath = QString());
    bool loadFromFile(const QString &path);
    // maxUnpackedBytes bounds what the file may unpack to (0: the usual limit); needsPage
    // refuses a file without its page part.
    bool loadFromVLGT(const QString &path, qint64 maxUnpackedBytes = 0, bool needsPage = false);
    // Told while a native file is read: the share of its document part read so far, in
    // thousandths (0 while the archive is unpacked, 1000 once the part is read, before the
    // plan is checked). Returning false cancels the read: it fails with "the reading was
    // cancelled" and the document is left as it was.
    std::function<bool(int permille)> readProgress;
    bool loadDocument(const QString &folder, unsigned int version);
    // Reads a .vlpx with both its parts once, at most maxUnpackedBytes unpacked (0: the usual
    // limit); a linked plan's tasks.
    bool loadStructure(const QString &path, qint64 maxUnpackedBytes = 0);
    bool loadStructureFromVLDX(const QString &path);
    void setFilePath(const QString &path, const QString &templatePath);
    void setFileName(const QString &name);
    QString fileSaveName() const;
    QString backupFilePath() const;
    // Removes the autosave copy when this document wrote it or took it over.
    void removeBackupFile();
    // Removes the autosave copy (see removeBackupFile) and frees the name; the destructor calls it.
    void releaseBackupName();
    // A document recovered from the autosave copy at copyPath keeps that copy's name, so its
    // next copy replaces the one it came from; false when a live document holds the name.
    bool adoptBackupCopy(const QString &copyPath);
    // The name of the file an autosave copy was made for: "plan" for "plan_backup_0312a",
    // also through a chain of copies of copies.
    static QString originalNameOfCopy(const QString &copyPath);
    // Whether a live document writes or holds the autosave copy at copyPath.
    static bool copyInUse(const QString &copyPath);
    QString errorString() const { return fileError; }
    static QString autosaveFolder();
    // Six hex digits that stand for the file at path in the names of its autosave copies.
    static QString pathTag(const QString &path);
    QString fileError;

    QList<ThemeColor> themeColorList;
    int themeIndex = 0;
    bool autoPercent = false;
    bool isModified = false;
    // Set when a file of another program was read into the document, which then counts as
    // modified; cleared by the first edit committed, undone or redone after that.
    bool untouchedImport = false;
    // Set once this program has written the file at filePath: it is no longer another program's.
    bool wroteFilePath = false;
    ActionManager actionManager;
    QString docGuid;
    ClipbdManager clipbdManager;
    QList<VLTaskInfo *> taskInfoList;
    VLTaskCollection *taskCollection = nullptr;
    ResourceInfoData *resourceInfoData = nullptr;
    RowColumnData *rowColumnData = nullptr;
    bool workDays[7] = {true, true, true, true, true, false, false};
    unsigned int majorUnit = 3;
    unsigned int minorUnit = 0;
    unsigned int startDate = 0;
    unsigned int finishDate = 0;
    int unitWidth = 100;
    bool autoZoom = true;
    unsigned int projectUnit = 4;
    double baselineCost = 0.0;
    QString filePath;
    // Read from an autosave copy: the path of the file the copy was made for; empty otherwise.
    QString copySourcePath;
    QString fileName;
    // The name the document had when it was last opened or saved as a file; empty for a new one.
    QString savedName;
    QString templatePath;
    QString backupName;
    // The copy under backupName is this document's to replace and remove: it wrote or adopted it.
    bool ownsBackupCopy = false;
    VLPrintConfig printConfig;
    QList<VLCalendar *> calendarList;
    QList<VLDayTime *> dayTimeList;
    QDomDocument *microDocument = nullptr;
    unsigned int microStart = 0;
    unsigned int microFinish = 0;
    unsigned int microLateStart = 0;
    unsigned int microLateFinish = 0;
    QString microStartTime;
    QString microFinishTime;

    static VLConfig s_config;

private:
    quint64 m_calendarStamp = 0;
    std::shared_ptr<VLLateDateCache> m_lateDates; // see updateAllTaskEarlyLate
    mutable VLRowIndex m_rowIndex;
    mutable bool m_rowIndexValid = false;
    mutable int m_rowEdits = 0;
    mutable int m_dirtyFirst = -1; // positions whose rows the index has yet to read again
    mutable int m_dirtyLast = -1;
    // What the summaries were last rolled up from (vlsummaryrollup.h).
    friend class VLSummaryRollup;
    std::shared_ptr<VLSummaryRollup> m_summaryRollup;
};

#endif
