#ifndef MSPROJECTREADER_H
#define MSPROJECTREADER_H

#include "vlganttmodule_export.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class MsProjectText;
class ResourceInfo;
struct VLDayTime;
class VLDocument;
class VLTaskInfo;

// Reads a Microsoft Project XML file into scratch tasks and resources, then hands them to the
// document in one step: a file that fails any check leaves the document untouched.
class VLGANTTMODULE_EXPORT MsProjectReader
{
public:
    explicit MsProjectReader(VLDocument &doc);
    ~MsProjectReader();
    MsProjectReader(const MsProjectReader &) = delete;
    MsProjectReader &operator=(const MsProjectReader &) = delete;

    bool read(const QString &path);
    QString errorString() const { return m_error; }
    QStringList notes() const { return m_notes; }

    // Files larger than this are refused before they are parsed.
    static constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxTasks = 1000000;
    static constexpr int kMaxDepth = 256;

private:
    // The project summary: the task with UID 0, or one with ID 0 at outline level 0.
    static bool isProjectSummary(const QDomElement &task);

    bool loadDom(const QString &path);
    void readProjectFields(const QDomElement &root);
    void readCalendar(const QDomElement &calendars);
    void buildWorkingDay();
    bool readTasks(const QDomElement &tasks, const MsProjectText &text);
    void buildOutline();
    void readLinks();
    void breakLinkCycles();
    void readResources(const QDomElement &resources);
    void readAssignments(const QDomElement &assignments, const MsProjectText &text);
    void adopt();
    void note(int count, const QString &what);

    VLDocument &m_doc;
    QDomDocument m_dom;
    QString m_error;
    QStringList m_notes;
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
    QList<QDomElement> m_taskElements;
    QList<int> m_fileLevels;
    QHash<unsigned int, VLTaskInfo *> m_taskOfUid;
    QList<ResourceInfo *> m_resources;
    QHash<QString, ResourceInfo *> m_resourceOfUid;
};

#endif
