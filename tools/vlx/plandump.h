#ifndef PLANDUMP_H
#define PLANDUMP_H

#include <QHash>
#include <QString>

class VLDocument;
class QTextStream;

// Writes one JSON object per task, one per line, in list order.
class PlanDump
{
public:
    static void write(VLDocument &doc, QTextStream &out);

private:
    PlanDump() = delete;
    static QString taskLine(VLDocument &doc, int pos, const QHash<unsigned int, int> &posOfId);
};

#endif
