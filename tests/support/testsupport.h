#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QDateTime>
#include <QString>

class ResourceInfo;
class VLDocument;
class VLTaskInfo;

namespace TestSupport {

// Absolute path of a file under tests/data.
QString dataPath(const QString &name);

// Fills the library's name tables with their English texts (once per process).
void initLibrary();

// Appends a task with the next id, under parentId (0 = top level), starting at start and lasting
// days working days on the day scale; keeps the parent's child list and the row heights in step.
VLTaskInfo *addTask(VLDocument &doc, const QString &name, const QDateTime &start, double days,
                    unsigned int parentId = 0);

// Appends a work resource to the sheet: rate per hour, half as much again for overtime, 7 per use.
ResourceInfo *addSheetResource(VLDocument &doc, const QString &name, int id, double rate);

// Collapses a summary: sets its toggler and hides its descendants.
void collapse(VLDocument &doc, unsigned int summaryId);

// Records a finish-to-start link in both lists, without any scheduling.
void link(VLDocument &doc, unsigned int fromId, unsigned int toId);

// The document as its native "document.xml" text, followed by what that file leaves out
// (Microsoft Project identity and texts, critical flags, exact row heights). Two states
// compare equal exactly when nothing an undo must restore differs.
QString documentState(VLDocument &doc);

// Undoes the last step, then redoes it: empty when the undo gives back `before` and the redo
// the state the undo started from; otherwise which of the two failed.
QString undoRedoRoundTrip(VLDocument &doc, const QString &before);

// Local time helper: y-m-d h:m in the process's zone, as Unix seconds.
unsigned int localSecs(int y, int m, int d, int h = 0, int min = 0);

} // namespace TestSupport

#endif
