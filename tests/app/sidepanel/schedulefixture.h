#ifndef SCHEDULEFIXTURE_H
#define SCHEDULEFIXTURE_H

#include "vldocument.h"

#include <QDateTime>
#include <QStringList>

class VLTaskInfo;

// A small plan on the day scale, Monday to Friday, from Monday 3 June 2024; tags in brackets:
//   [1] Phase (summary)  Mon 3 - Fri 7
//   [2]   Design          Mon 3 - Tue 4, linked to Build
//   [3]   Build           Wed 5 - Thu 6
//   [4] Test              Mon 10 - Wed 12
//   [5] Review            Mon 3 - Mon 10 (6 days), not linked
//   [6] Ship              milestone on Thu 13
// "Today" is Friday 7 June; the document is unmodified and has no undo steps.
struct ScheduleFixture
{
    ScheduleFixture();

    // y-m-d in June 2024 at a clock hour, local time.
    static QDateTime at(int day, int hour = 0);
    static unsigned int secs(int day, int hour = 0);
    QStringList steps() const { return doc.actionManager.undoActionNames(); }
    // The first line where two document states part, empty when they are equal: what
    // QCOMPARE shows is then the line that differs, not the start of two long texts.
    static QString firstDifference(const QString &a, const QString &b);

    VLDocument doc;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *design = nullptr;
    VLTaskInfo *build = nullptr;
    VLTaskInfo *test = nullptr;
    VLTaskInfo *review = nullptr;
    VLTaskInfo *ship = nullptr;
};

#endif
