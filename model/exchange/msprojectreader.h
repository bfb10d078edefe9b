#ifndef MSPROJECTREADER_H
#define MSPROJECTREADER_H

#include "vlganttmodule_export.h"

#include "vltaskinfo.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class MsProjectText;
class QXmlStreamReader;
class ResourceInfo;
class VLCalendar;
struct VLDayTime;
class VLDocument;
class VLTaskInfo;

// Reads a Microsoft Project XML file into scratch tasks and resources, then hands them to the
// document in one step: a file that fails any check leaves the document untouched. The file
// is read as a stream: only the project's own elements (what the export replays) are kept as
// a tree, the tasks, resources and assignments go straight into their records.
class VLGANTTMODULE_EXPORT MsProjectReader
{
    Q_DECLARE_TR_FUNCTIONS(MsProjectReader)

public:
    explicit MsProjectReader(VLDocument &doc);
    ~MsProjectReader();
    MsProjectReader(const MsProjectReader &) = delete;
    MsProjectReader &operator=(const MsProjectReader &) = delete;

    bool read(const QString &path);
    QString errorString() const { return m_error; }
    QStringList notes() const { return m_notes; }

    // Files larger than this are refused before they are parsed; what is held in memory is
    // bounded by the number of tasks and the size of the project's own elements.
    static constexpr qint64 kMaxFileBytes = 4LL * 1024 * 1024 * 1024;
    static constexpr qint64 kMaxProjectElementBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxTasks = 1000000;
    static constexpr int kMaxDepth = 256;

private:
    // The project summary: the task with UID 0, or one with ID 0 at outline level 0.
    static bool isProjectSummary(const VLTaskInfo::MsTaskRead &task);

    enum Section { TasksSection, ResourcesSection, AssignmentsSection, SectionCount };
    bool readFile(const QString &path, bool first);
    bool refuse(const QXmlStreamReader &xml, const QString &path);
    bool readProjectElement(QXmlStreamReader &xml, QDomElement &parent, int depth);
    bool readSection(QXmlStreamReader &xml, Section section);
    void takeWorkingTime();
    void readProjectFields(const QDomElement &root);
    void readCalendar(const QDomElement &calendars);
    void buildWorkingDay();
    bool readTasks(QXmlStreamReader &xml);
    void dropTasks();
    void buildOutline();
    void readLinks();
    void breakLinkCycles();
    bool readResources(QXmlStreamReader &xml);
    static void readRates(const QHash<QString, QString> &texts, ResourceInfo &info);
    void takeRates();
    bool readAssignments(QXmlStreamReader &xml);
    void adopt();
    // Each takes the text for one and the text for more, "%1" the count.
    void note(int count, const QString &one, const QString &many);
    void loss(int count, const QString &one, const QString &many);
    void resourceLoss(int count, const QString &one, const QString &many);
    void lossOfFields(const QSet<QString> &names);
    static QString fieldList(QStringList names);
    void readExceptions(const QDomElement &calendar);
    void nameDatedExceptions(const QDomElement &list);
    void addException(const QString &from, const QString &to, const QDomElement &day);
    void takeFileScales();
    void keepFileDuration(VLTaskInfo &task, const MsProjectText &fileDays) const;

    VLDocument &m_doc;
    QString m_path;
    QDomDocument m_dom;
    qint64 m_keptBytes = 0;
    MsProjectText *m_text = nullptr;
    // Which sections the file has, and which were read on the way; a section that comes
    // before what it needs is read in a second pass.
    bool m_present[SectionCount] = {};
    bool m_done[SectionCount] = {};
    bool m_timeAfterTasks = false;
    QString m_error;
    QStringList m_notes;
    QStringList m_losses;
    QStringList m_resourceLosses;
    // The file's project summary, which is not read as a task, and the resources its
    // assignments name ("" for none).
    QSet<QString> m_summaryUids;
    QStringList m_summaryAssignments;
    QString m_summaryName;
    QSet<QString> m_unkeptTaskFields;
    int m_taskBaselines = 0;
    int m_taskCustomFields = 0;
    int m_taskTimephased = 0;
    // The project calendar's exceptions: days off, and days made working with their own periods.
    QList<VLCalendar *> m_exceptions;
    int m_repeatingExceptions = 0;
    // Tasks whose duration the file does not give: measured on the document's calendar.
    QSet<VLTaskInfo *> m_withoutDuration;
    QString m_startClock;
    QString m_finishClock;
    unsigned int m_minutesPerDay = 480;
    unsigned int m_projectStart = 0;
    unsigned int m_projectFinish = 0;
    unsigned int m_calendarUid = 0;
    bool m_hasWeek = false;
    bool m_workDays[7] = {true, true, true, true, true, false, false};
    // Working times of the project calendar's first working weekday that has them.
    QList<QPair<unsigned int, unsigned int>> m_calendarTimes;
    QList<VLDayTime *> m_periods;
    bool m_sawTasks = false;

    QList<VLTaskInfo *> m_tasks;
    // The links of every task, held until all tasks are read: the predecessor's UID as read
    // and what the link's type and lag tell, those of task pos from m_linkStart[pos] on.
    struct HeldLink {
        unsigned int predecessorUid = 0;
        bool uidRead = false;
        bool otherType = false;
        bool lag = false;
    };
    std::vector<HeldLink> m_taskLinks;
    std::vector<int> m_linkStart;
    QList<int> m_fileLevels;
    QHash<unsigned int, VLTaskInfo *> m_taskOfUid;
    QList<ResourceInfo *> m_resources;
    QHash<QString, ResourceInfo *> m_resourceOfUid;
};

#endif
