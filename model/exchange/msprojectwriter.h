#ifndef MSPROJECTWRITER_H
#define MSPROJECTWRITER_H

#include "vlganttmodule_export.h"
#include "msprojecttext.h"

#include <QCoreApplication>
#include <QDomNode>
#include <QHash>
#include <QList>
#include <QString>

class QXmlStreamWriter;
class Resource;
class VLDocument;
class VLTaskInfo;
struct VLDayTime;

// Writes the Microsoft Project XML of a document: the project fields of the last imported file
// when there is one (else our own), then calendars, tasks, resources and assignments in schema
// order. The elements go to the stream as they are made; no tree of the whole file is built.
class VLGANTTMODULE_EXPORT MsProjectWriter
{
    Q_DECLARE_TR_FUNCTIONS(MsProjectWriter)

public:
    explicit MsProjectWriter(VLDocument &doc);

    void write(QXmlStreamWriter &xml);
    // Writes through a temporary file renamed over path; false (with why) leaves path as it was.
    bool save(const QString &path, QString *error);

    // The clock window and working day the export uses.
    static MsProjectText textForm(const VLDocument &doc);
    // The day-scale work of an assignment (null: the task's assignment to no resource).
    static unsigned int workSecs(const VLTaskInfo &task, const Resource *assignment);
    // The ResourceUID of the task's assignment to no resource.
    static QString unassignedResourceUid(const VLTaskInfo &task);

private:
    void computeProjectDates();
    void assignUids();
    QString lastSavedText() const;
    void writeOwnHeader();
    void writeImportedHeader();
    void writeWorkingTimes(const QList<VLDayTime *> &periods);
    void writeExceptionDays();
    void writeExceptionList();
    void writeCalendars();
    void writeTasks();
    void writeResources();
    void writeAssignments();
    void addText(const char *name, const QString &text);
    void copyNode(const QDomNode &node);

    VLDocument &m_doc;
    QXmlStreamWriter *m_xml = nullptr;
    MsProjectText m_text;
    unsigned int m_start = 0;
    unsigned int m_finish = 0;
    QHash<QString, int> m_resourceUidOfName;
};

#endif
