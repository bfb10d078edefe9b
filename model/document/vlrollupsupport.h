#ifndef VLROLLUPSUPPORT_H
#define VLROLLUPSUPPORT_H

#include <QHash>
#include <QList>
#include <QString>

class VLDocument;
class VLTaskInfo;

// Internal helpers of the assignment, roll-up and late-date code: bounded outline walks and
// the few working-time and number conversions they need. Not exported.
namespace VLRollupSupport {

// Id -> task for one pass over the document; built once instead of a linear lookup per task.
QHash<unsigned int, VLTaskInfo *> taskIndex(const VLDocument *doc);

// The task with the id (the first one when ids repeat), as VLDocument::getTaskInfoByID, but
// through an id -> position map kept between calls. Every hit is checked against the list and
// every miss is confirmed by a scan, so edits of the list never give a stale answer.
VLTaskInfo *taskById(const VLDocument *doc, unsigned int id);
// Its position, as VLDocument::getPosByID (-1 when there is none).
int positionById(const VLDocument *doc, unsigned int id);

// Parent, grandparent, ... nearest first. Stops at parent 0, an unknown id, a repeated task or
// after as many steps as the document has tasks.
QList<VLTaskInfo *> ancestors(const VLDocument *doc, const VLTaskInfo *task);

// Every task below `task`, depth first in childIds order; unknown ids left out, a task reached
// twice (a damaged outline) is listed once.
QList<VLTaskInfo *> descendants(const VLDocument *doc, const VLTaskInfo *task);

// Working hours of an ordinary day and working weekdays (7 when there is none).
double hoursPerDay(const VLDocument *doc);
int workWeekDays(const VLDocument *doc);

// Seconds of a duration scale expressed in a time unit.
double durationValue(const VLDocument *doc, double secs, unsigned int unit);
// Working duration in seconds of the unit's scale between two day-scale dates.
unsigned int durationSecs(const VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit);
// An amount of work in the task's duration unit expressed in hours.
double toHours(const VLDocument *doc, const VLTaskInfo *task, double amount);
// The task's duration in its own unit.
double taskDurationValue(const VLDocument *doc, const VLTaskInfo *task);

// Work seconds of an assignment: duration × units, truncated and kept inside 32 bits.
unsigned int scaledWorkSecs(unsigned int durationSecs, double units);

// The effective minor unit of the timescale (the unit of slack and drag snapping).
unsigned int effectiveMinorUnit(const VLDocument *doc);

// Appends `name` after "; " unless the text already holds it anywhere (a plain substring
// test, so "Ann" is taken as present once "Anna" is listed).
void appendUniqueName(QString &text, const QString &name);

// Baseline cost is a text so an empty cell stays empty; a text that is no number counts 0.
double baselineValue(const QString &text);
// A baseline cost sum as its text: 'g' with 6 significant digits.
QString baselineText(double value);

// Number text in the C form: thousands grouped with ",", at most `decimals` decimals,
// trailing zeros dropped.
QString numberText(double value, int decimals);

} // namespace VLRollupSupport

#endif
