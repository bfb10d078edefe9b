#ifndef SCHEDULESNAPSHOT_H
#define SCHEDULESNAPSHOT_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QVector>

class VLDocument;

// The dates and links of every task at one moment: tells whether an edit changed the
// schedule, so that an edit that changed nothing records no undo step.
class VLGANTTMODULE_EXPORT ScheduleSnapshot
{
public:
    explicit ScheduleSnapshot(const VLDocument *document);

    bool differs(const VLDocument *document) const;

private:
    struct Entry
    {
        unsigned int id;
        unsigned int start;
        unsigned int finish;
        QList<unsigned int> successors;
        QList<unsigned int> predecessors;
    };
    static QVector<Entry> take(const VLDocument *document);

    QVector<Entry> m_entries;
};

#endif
