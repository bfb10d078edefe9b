#ifndef CLIPBDMANAGER_H
#define CLIPBDMANAGER_H

#include "vlganttmodule_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class VLDocument;
class VLTaskInfo;

// Copy, cut and paste of task rows through the system clipboard. The payload is outside input:
// a paste renumbers every task, keeps parent, child and link ids only within the pasted set, and
// a payload that is foreign, damaged or inconsistent changes nothing.
class VLGANTTMODULE_EXPORT ClipbdManager
{
public:
    ClipbdManager();
    virtual ~ClipbdManager();
    ClipbdManager(const ClipbdManager &) = delete;
    ClipbdManager &operator=(const ClipbdManager &) = delete;

    static const QString &mimeType();

    void copy(QList<int> &rows);
    void cut(QList<int> &rows);
    // Inserts the clipboard's tasks above visible row `row` (negative: after the last row).
    // False when there was nothing usable to paste; the document is then unchanged.
    bool paste(int row);
    // The same with a payload given directly.
    bool pastePayload(const QByteArray &payload, int row);

    // Fills ids with the copied tasks (each top followed by its descendants) and puts them on
    // the clipboard; false when nothing was put there.
    bool getCopyIDList(QList<unsigned int> &ids, QList<int> &rows);
    // The payload that getCopyIDList would place on the clipboard; empty when there is none.
    QByteArray buildPayload(QList<unsigned int> &ids, QList<int> &rows);
    void topTaskListByMultiRow(QList<int> &rows);
    bool isTopTask(VLTaskInfo *task) const;

    VLDocument *document = nullptr;
    // The document itself once this manager has copied or cut; pasted assignments are kept only then.
    VLDocument *cutDocument = nullptr;
    // Tops of the selection of the last copy or cut, in selection order.
    QList<unsigned int> taskIds;

    // More tasks than this in one payload is not something a copy produced.
    static constexpr int kMaxPasteTasks = 1000000;

private:
    QHash<unsigned int, VLTaskInfo *> tasksById() const;
    void detachFromOutside(const QList<unsigned int> &cutIds);
    void removeCutTasks(const QList<unsigned int> &cutIds);
};

#endif
