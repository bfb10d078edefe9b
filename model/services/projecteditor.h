#ifndef PROJECTEDITOR_H
#define PROJECTEDITOR_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QString>
#include <QVector>

class VLCalendar;
class VLDayTime;
class VLDocument;

// The edits the project page and the task page's resource tree make to the whole plan: each
// records itself as one undo step, committed when it changed something and dropped when not.
// False when nothing changed.
class VLGANTTMODULE_EXPORT ProjectEditor
{
public:
    explicit ProjectEditor(VLDocument *doc);

    // The project's name is no undo step; a changed one marks the document modified. An
    // empty name is refused.
    bool setName(const QString &name);
    // Compared as the page shows it, two decimals.
    bool setBaselineCost(double value);
    // Moves every task shift minor units of the chart (earlier when below 0), keeping the
    // links; the late dates follow.
    bool moveSchedule(double shift);
    // A resource renamed in place (sheet position, the name it had, the new one): the tasks
    // that carry it follow. An empty name or one that another resource has is refused.
    bool renameResource(int position, const QString &old, const QString &name);
    // Every resource of the group takes the new group name; an empty one is refused.
    bool renameGroup(const QString &old, const QString &name);
    // The plan's theme; undo puts back applied, the theme the plan had before any hover
    // preview the document may still show.
    bool setTheme(int index, int applied);

    // The options dialog's settings for the plan, applied as one "Option" step: the leaf tasks
    // are laid out again on a changed calendar with their working durations. The step is
    // dropped when only the units changed (the document is then marked modified) or nothing.
    struct Options
    {
        bool autoPercent = false;
        unsigned int majorUnit = 0;
        // As the chart counts it.
        unsigned int minorUnit = 0;
        bool setDates = false;
        unsigned int startDate = 0;
        unsigned int finishDate = 0;
        QVector<bool> workDays;
        // New lists handed over whole (the editor takes them), when replace says so.
        bool replaceExceptions = false;
        QList<VLCalendar *> exceptions;
        bool replacePeriods = false;
        QList<VLDayTime *> periods;
    };
    struct Applied
    {
        bool committed = false;
        bool unitsChanged = false;
    };
    Applied applyOptions(const Options &options);

private:
    bool setTimeUnits(unsigned int major, unsigned int minor);

    VLDocument *m_doc;
};

#endif
