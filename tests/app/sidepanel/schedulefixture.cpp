/*
 * Builds the six-task plan that the page tests run against and compares two document states line
 * by line. The constructor adds the tasks and links them, then gives each a working length through
 * setDuration, and refreshes the derived values last, because they depend on the final dates.
 */
#include "schedulefixture.h"

#include "testsupport.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

namespace {
// A working duration as the model measures it.
void setDuration(VLDocument &doc, VLTaskInfo *task, double days)
{
    task->durationUnits = UnitDay;
    // Zero days makes a milestone, which still spans one second, so its finish stays after its
    // start.
    task->milestone = days == 0;
    task->finish = days == 0 ? task->start + 1 : VLTaskInfo::backwardsDateTime(&doc, task->start, days, UnitDay);
    task->durationSecs = VLTaskInfo::getDurationSecs(&doc, task->start, task->finish, UnitDay);
}
} // namespace

QDateTime ScheduleFixture::at(int day, int hour)
{
    return QDateTime(QDate(2024, 6, day), QTime(hour, 0));
}

unsigned int ScheduleFixture::secs(int day, int hour)
{
    return unsigned(at(day, hour).toSecsSinceEpoch());
}

QString ScheduleFixture::firstDifference(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('\n'));
    const QStringList right = b.split(QLatin1Char('\n'));
    // value() gives an empty string past the end, so extra lines in the longer text are compared
    // as well.
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return left.value(i).trimmed() + QStringLiteral("  <>  ") + right.value(i).trimmed();
    }
    return QString();
}

ScheduleFixture::ScheduleFixture()
{
    TestSupport::initLibrary();
    doc.fixedNowSecs = secs(7, 12);
    phase = TestSupport::addTask(doc, QStringLiteral("Phase"), at(3), 4);
    design = TestSupport::addTask(doc, QStringLiteral("Design"), at(3), 2, phase->id);
    build = TestSupport::addTask(doc, QStringLiteral("Build"), at(5), 2, phase->id);
    test = TestSupport::addTask(doc, QStringLiteral("Test"), at(10), 3);
    review = TestSupport::addTask(doc, QStringLiteral("Review"), at(3), 6);
    ship = TestSupport::addTask(doc, QStringLiteral("Ship"), at(13), 0);
    TestSupport::link(doc, design->id, build->id);
    setDuration(doc, design, 2);
    setDuration(doc, build, 2);
    setDuration(doc, test, 3);
    setDuration(doc, review, 6);
    setDuration(doc, ship, 0);
    setDuration(doc, phase, 4);
    doc.taskCollection->updateTaskCollection();
    doc.updateAllTaskEarlyLate();
    // Cleared after all the building, so a test that finds it set knows that its own actions did
    // it.
    doc.isModified = false;
}
