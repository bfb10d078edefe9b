// Dates and work of Microsoft Project XML files as a planner reads them: no finish before its
// start, work in hours as the file gives it, no task of the file without its length, after the
// import and after writing the file again (straight and through .vlpx).
#include "resource.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "undokind.h"
#include "undostep.h"
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace {

// An absent element and an empty one both give an empty string, because Qt answers with a null
// element whose text is empty; callers use isEmpty() for "not given". Only direct children are
// searched and the first of a name counts, so a Start nested deeper is not taken for the task's
// own.
QString child(const QDomElement &e, const char *name)
{
    return e.firstChildElement(QString::fromLatin1(name)).text().trimmed();
}

// "PT#H#M#S" (and "P#DT...") in hours; -1 for anything else.
double hoursOf(const QString &text)
{
    // The order of the parts is fixed, but each may be absent: "PT4H0M0S" gives 4, "P1DT2H" gives
    // 24 + 2 = 26 and "PT0H0M0S" gives 0. Static, so the pattern is built once for all calls.
    static const QRegularExpression form(
        QStringLiteral("^P(?:(\\d+)D)?(?:T(?:([\\d.]+)H)?(?:([\\d.]+)M)?(?:([\\d.]+)S)?)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    // Empty text and a negative duration do not match. The -1 keeps "no usable length" apart from
    // a real 0, and compareWithFile relies on that with its >= 0 and > 0 tests.
    if (!m.hasMatch())
        return -1;
    return m.captured(1).toDouble() * 24 + m.captured(2).toDouble() + m.captured(3).toDouble() / 60
        + m.captured(4).toDouble() / 3600;
}

// What the file itself says about one task, read straight from its XML and not through the
// importer, so that a mistake of the importer cannot slip into the expected values.
struct FileTask
{
    QString name;
    QString start;
    QString finish;
    // Becomes -1 when the file's Duration is absent or of another form.
    double durationHours = 0;
    // One value for all tasks of a file; it turns the file's hours into its own days.
    double minutesPerDay = 480;
    bool summary = false;
    bool hasWork = false; // assignments to work resources
    // To be read only with hasWork set, since 0 also stands for a task without such assignments.
    double workHours = 0;
};

// The tasks of a file in the order a planner shows them (no project summary, no blank rows),
// with the Work of their assignments to work resources summed.
QList<FileTask> fileTasks(const QString &path)
{
    QDomDocument dom;
    QFile file(path);
    // An unreadable file gives an empty list and no message; it shows up as a wrong size where the
    // callers compare the number of tasks.
    if (!file.open(QIODevice::ReadOnly) || !dom.setContent(&file, false))
        return {};
    const QDomElement root = dom.documentElement();
    QHash<QString, bool> workResource;
    const QDomElement resources = root.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement r = resources.firstChildElement(QStringLiteral("Resource")); !r.isNull();
         r = r.nextSiblingElement(QStringLiteral("Resource"))) {
        // A resource without a Type counts as a work resource, as Type 1 does. Blank and nameless
        // resources get no entry, so assignments to them add no hours below.
        if (child(r, "IsNull") != QLatin1String("1") && !child(r, "Name").isEmpty())
            workResource.insert(child(r, "UID"), child(r, "Type").isEmpty() || child(r, "Type") == QLatin1String("1"));
    }
    QList<FileTask> tasks;
    // Assignments name their task by UID, while the plan is compared by position; this map leads
    // from one to the other.
    QHash<QString, int> posOfUid;
    const double minutesPerDay = child(root, "MinutesPerDay").isEmpty() ? 480 : child(root, "MinutesPerDay").toDouble();
    const QDomElement list = root.firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = list.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        const QString level = child(t, "OutlineLevel");
        // UID 0 or ID 0 alone does not make a project summary: the outline level must be 0 too, or
        // be absent in the case of UID 0. A task with UID 0 at level 1 therefore stays in the
        // list.
        const bool projectSummary = (child(t, "UID") == QLatin1String("0") && (level.isEmpty() || level == QLatin1String("0")))
                                    || (child(t, "ID") == QLatin1String("0") && level == QLatin1String("0"));
        if (projectSummary || child(t, "IsNull") == QLatin1String("1"))
            continue;
        FileTask task;
        task.name = t.firstChildElement(QStringLiteral("Name")).text();
        task.start = child(t, "Start");
        task.finish = child(t, "Finish");
        task.durationHours = hoursOf(child(t, "Duration"));
        task.summary = child(t, "Summary") == QLatin1String("1");
        task.minutesPerDay = minutesPerDay;
        // The size before the append is the index the task is about to get, so this line has to
        // come first. Skipped rows get no entry, which keeps the positions in step with the
        // planner's list.
        posOfUid.insert(child(t, "UID"), tasks.size());
        tasks.append(task);
    }
    const QDomElement assignments = root.firstChildElement(QStringLiteral("Assignments"));
    for (QDomElement a = assignments.firstChildElement(QStringLiteral("Assignment")); !a.isNull();
         a = a.nextSiblingElement(QStringLiteral("Assignment"))) {
        const int pos = posOfUid.value(child(a, "TaskUID"), -1);
        // Both lookups fall back to "skip": an assignment to the project summary or to an unknown
        // task has no position, and one to a resource missing from the map counts as not being
        // work.
        if (pos < 0 || !workResource.value(child(a, "ResourceUID"), false))
            continue;
        tasks[pos].hasWork = true;
        // A missing Work reads as -1, and qMax makes that 0. Otherwise an assignment of 4 h beside
        // one without Work would sum to 3 h.
        tasks[pos].workHours += qMax(0.0, hoursOf(child(a, "Work")));
    }
    return tasks;
}

QString shown(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Every task of doc against the file it came from, position by position. With fileDays, a leaf
// shown in days has the file's number of days (a file written from a plain plan counts its own).
void compareWithFile(VLDocument &doc, const QList<FileTask> &file, const QString &stage, bool fileDays = true)
{
    // A failed check in this helper returns from the helper only: the test is marked as failed,
    // but its caller goes on with the next stage. The sizes come first because the loop reads both
    // lists with one index.
    QCOMPARE(doc.taskInfoList.size(), file.size());
    for (int pos = 0; pos < file.size(); ++pos) {
        VLTaskInfo *task = doc.taskInfoList.at(pos);
        const FileTask &given = file.at(pos);
        // Leads each message below, so that a failure names the stage and the task; positions are
        // counted from 1 there.
        const QString where = QStringLiteral("%1, task %2 \"%3\"").arg(stage).arg(pos + 1).arg(given.name);
        const QDateTime start = VLTaskInfo::showDateTime(&doc, task->start, true);
        const QDateTime finish = VLTaskInfo::showFinishDateTime(&doc, task->start, task->finish);
        QVERIFY2(finish >= start, qPrintable(where + QStringLiteral(": ") + shown(start) + QStringLiteral(" to ") + shown(finish)));
        // The late dates are held to the order rule alone; they are not compared with dates of the
        // file.
        const QDateTime lateStart = VLTaskInfo::showDateTime(&doc, task->lateStart, true);
        QVERIFY2(VLTaskInfo::showFinishDateTime(&doc, task->lateStart, task->lateFinish) >= lateStart,
                 qPrintable(where + QStringLiteral(": late dates")));
        const double days = VLTaskInfo::getDurValueByTaskInfo(&doc, task);
        if (task->isParent()) {
            // A summary the file gives a length has one, on the file's days.
            if (given.durationHours > 0)
                QVERIFY2(days > 0, qPrintable(where + QStringLiteral(": summary without duration")));
            // Summaries are compared by calendar day and not by time of day. The first ten
            // characters of "2024-06-05T08:00:00" are "2024-06-05", the form Qt::ISODate gives a
            // date.
            QCOMPARE(start.date().toString(Qt::ISODate), given.start.left(10));
            QCOMPARE(finish.date().toString(Qt::ISODate), given.finish.left(10));
            continue;
        }
        // A leaf shown in days has the file's number of them.
        if (fileDays && task->durationUnits == UnitDay && given.durationHours >= 0) {
            // The file's own day length decides: 27 h at 540 minutes a day is 27 * 60 / 540 = 3
            // days, where 480 would make it 3.375. A length of 0 is checked as well, so a
            // milestone must show 0 days; the -1 of an unreadable Duration is kept out by the
            // condition above.
            const double fileDays = given.durationHours * 60 / given.minutesPerDay;
            QVERIFY2(std::abs(days - fileDays) <= 0.05,
                     qPrintable(QStringLiteral("%1: %2 d, the file %3 d").arg(where).arg(days).arg(fileDays)));
        }
        // Holds for leaves in any unit, and also when fileDays is off, so a task cannot lose its
        // length on the longest route unnoticed.
        if (given.durationHours > 0)
            QVERIFY2(VLTaskInfo::getDurValueByTaskInfo(&doc, task) > 0, qPrintable(where + QStringLiteral(": no duration")));
        if (given.hasWork) {
            const double hours = task->workHours(&doc);
            // The margin of 0.01 h is 36 seconds, room for rounding but not for a wrong count of
            // hours.
            QVERIFY2(std::abs(hours - given.workHours) < 0.01,
                     qPrintable(QStringLiteral("%1: work %2 h, the file %3 h").arg(where).arg(hours).arg(given.workHours)));
        }
    }
}

QString sampleDir()
{
    return dataPath(QStringLiteral("mspdi"));
}

// A one-calendar project (08:00 - 12:00 and 13:00 - 17:00, Monday to Friday, Saturday 8 June
// 2024 made working 08:00 - 10:00) with the given tasks and assignments to "Ann".
QByteArray projectXml(const QString &tasks, const QString &assignments)
{
    // DayType 1 is Sunday and 7 is Saturday, both off. The entry with DayType 0 and a TimePeriod
    // is the exception for one date, and it overrides the Saturday rule for 8 June. The %1 between
    // them takes the five working days.
    const QString week = QStringLiteral(
        "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
        "%1"
        "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay>"
        "<WeekDay><DayType>0</DayType><DayWorking>1</DayWorking><TimePeriod><FromDate>2024-06-08T00:00:00</FromDate>"
        "<ToDate>2024-06-08T23:59:00</ToDate></TimePeriod><WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime>"
        "<ToTime>10:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay>");
    QString days;
    // Four hours before lunch and four after make 8 h a day, which agrees with the MinutesPerDay
    // of 480 further down. A change to these times has to change that number too, or days and
    // hours no longer fit.
    for (int type = 2; type <= 6; ++type)
        days += QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>1</DayWorking><WorkingTimes>"
                               "<WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
                               "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime>"
                               "</WorkingTimes></WeekDay>").arg(type);
    // The arg() overload with several strings fills all places in one pass, so a percent sign
    // inside the given tasks or assignments would not be taken for another place to fill.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<Project xmlns=\"http://schemas.microsoft.com/project\"><Name>Fixture</Name>"
               "<StartDate>2024-06-03T08:00:00</StartDate><FinishDate>2024-06-14T17:00:00</FinishDate>"
               "<CalendarUID>1</CalendarUID><DefaultStartTime>08:00:00</DefaultStartTime>"
               "<DefaultFinishTime>17:00:00</DefaultFinishTime><MinutesPerDay>480</MinutesPerDay>"
               "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
               "<WeekDays>%1</WeekDays></Calendar></Calendars>"
               "<Tasks>%2</Tasks>"
               "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type></Resource></Resources>"
               "<Assignments>%3</Assignments></Project>")
        .arg(week.arg(days), tasks, assignments)
        .toUtf8();
}

QString taskXml(int uid, const QString &start, const QString &finish, const QString &duration, int format,
                bool milestone = false)
{
    // All places with %1 take the uid, so a task's name follows from it: uid 2 is named "T2". In
    // these tests format 7 goes with durations read back in days (PT8H as 1) and format 5 with
    // durations read back in hours (PT4H as 4). Uids start at 1, because writtenDates leaves out
    // UID 0.
    return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>1</OutlineLevel>"
                          "<Start>%2</Start><Finish>%3</Finish><Duration>%4</Duration>"
                          "<DurationFormat>%5</DurationFormat><Milestone>%6</Milestone></Task>")
        .arg(uid)
        .arg(start, finish, duration)
        .arg(format)
        .arg(milestone ? 1 : 0);
}

QString assignmentXml(int uid, int taskUid, const QString &units, const QString &work)
{
    // ResourceUID is fixed at 1, the single resource that projectXml writes, so these strings fit
    // only into that project.
    return QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%2</TaskUID><ResourceUID>1</ResourceUID>"
                          "<Units>%3</Units><Work>%4</Work></Assignment>")
        .arg(uid)
        .arg(taskUid)
        .arg(units, work);
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A short write counts as failure. The QFile closes when the function returns, so the data is
    // flushed before a test loads the path.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The Start and Finish elements of the tasks of a written file, in order.
QList<QPair<QString, QString>> writtenDates(const QString &path)
{
    QDomDocument dom;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !dom.setContent(&file, false))
        return {};
    QList<QPair<QString, QString>> dates;
    const QDomElement list = dom.documentElement().firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = list.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        // Leaves out a project summary the export may have put in front, so the first pair belongs
        // to the first real task. Dates stay as text and can be compared to the letter.
        if (child(t, "UID") != QLatin1String("0"))
            dates.append({child(t, "Start"), child(t, "Finish")});
    }
    return dates;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the rows of its namesake. The loaded document is local to each test, so only the
// temporary folder is shared.
class tst_MsProjectDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySample_data();
    void everySample();
    void zeroLength_data();
    void zeroLength();
    void hourTaskWorkIsTheFilesWork();
    void workingExceptionKeepsItsHours();
    void taskOnDayOffKeepsItsDuration();
    void notesNameWhatSavingDrops();
    void holidaysOfTheFileAreDaysOff();
    void nineHourDaysCountAsDays();

private:
    // Removed with its contents when the test object goes. Tests use different file names in it;
    // the rows of one test write over each other's files.
    QTemporaryDir m_dir;
};

void tst_MsProjectDates::initTestCase()
{
    initLibrary();
    QVERIFY(m_dir.isValid());
    // With an empty or misplaced sample folder everySample would get no rows and compare nothing,
    // so that case fails here, before any other test runs.
    QVERIFY(!QDir(sampleDir()).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
}

void tst_MsProjectDates::everySample_data()
{
    QTest::addColumn<QString>("path");
    const QStringList names = QDir(sampleDir()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QDir(sampleDir()).filePath(name);
}

void tst_MsProjectDates::everySample()
{
    QFETCH(QString, path);
    // Read once from the sample and used for all four comparisons below, so each stage is measured
    // against the source and not against the stage before it.
    const QList<FileTask> file = fileTasks(path);
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    compareWithFile(doc, file, QStringLiteral("import"));

    const QString straight = m_dir.filePath(QStringLiteral("straight.xml"));
    // The same save call serves both formats in this test; only the ending of the path differs.
    QVERIFY2(doc.save(straight), qPrintable(doc.errorString()));
    VLDocument again;
    QVERIFY2(again.loadFromXml(straight), qPrintable(again.errorString()));
    compareWithFile(again, file, QStringLiteral("xml to xml"));

    const QString native = m_dir.filePath(QStringLiteral("through.vlpx"));
    const QString back = m_dir.filePath(QStringLiteral("through.xml"));
    // The native file is written from the imported plan, not from the re-read XML, so the two
    // routes are checked apart from each other.
    QVERIFY2(doc.save(native), qPrintable(doc.errorString()));
    VLDocument reopened;
    QVERIFY2(reopened.loadFromFile(native), qPrintable(reopened.errorString()));
    compareWithFile(reopened, file, QStringLiteral("xml to vlpx"));
    QVERIFY2(reopened.save(back), qPrintable(reopened.errorString()));
    VLDocument third;
    QVERIFY2(third.loadFromXml(back), qPrintable(third.errorString()));
    // The flag is off because this XML was written from a plan that came out of .vlpx, so its
    // number of days may differ. Dates, work and "has a length at all" are still compared.
    compareWithFile(third, file, QStringLiteral("xml to vlpx to xml"), false);
}

void tst_MsProjectDates::zeroLength_data()
{
    QTest::addColumn<QString>("clock");
    // The edges are the hard cases, because two clock times share one amount of work: 12:00 and
    // 13:00 both have 4 worked hours behind them, and 17:00 on one day equals 08:00 on the next. A
    // finish worked out from working time alone could land on the other one.
    QTest::newRow("day start") << QStringLiteral("08:00:00");
    QTest::newRow("before lunch") << QStringLiteral("12:00:00");
    QTest::newRow("after lunch") << QStringLiteral("13:00:00");
    QTest::newRow("day end") << QStringLiteral("17:00:00");
}

// A milestone on Wednesday 5 June at each edge of the working day: its finish is its start
// when read, written, read again and dragged to Thursday.
void tst_MsProjectDates::zeroLength()
{
    QFETCH(QString, clock);
    const QString at = QStringLiteral("2024-06-05T") + clock;
    const QString path = m_dir.filePath(QStringLiteral("zero.xml"));
    QVERIFY(writeFile(path, projectXml(taskXml(1, at, at, QStringLiteral("PT0H0M0S"), 7, true), QString())));
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    VLTaskInfo *task = doc.taskInfoList.at(0);
    // shown() gives no seconds, so "08:00:00" is cut to "08:00" to make "2024-06-05 08:00".
    const QString expected = QStringLiteral("2024-06-05 ") + clock.left(5);
    QCOMPARE(shown(VLTaskInfo::showDateTime(&doc, task->start, true)), expected);
    QCOMPARE(shown(VLTaskInfo::showFinishDateTime(&doc, task->start, task->finish)), expected);
    // The stored values are compared besides the shown ones, since the display could cover up a
    // finish that lies before its start.
    QVERIFY(task->finish >= task->start);

    const QString written = m_dir.filePath(QStringLiteral("zero-out.xml"));
    QVERIFY2(doc.save(written), qPrintable(doc.errorString()));
    const QList<QPair<QString, QString>> dates = writtenDates(written);
    QCOMPARE(dates.size(), 1);
    // The written text must equal the input to the letter, for example "2024-06-05T12:00:00".
    // Reading only through the importer could let a writing error and a reading error cancel out.
    QCOMPARE(dates.at(0).first, at);
    QCOMPARE(dates.at(0).second, at);
    VLDocument again;
    QVERIFY2(again.loadFromXml(written), qPrintable(again.errorString()));
    VLTaskInfo *read = again.taskInfoList.at(0);
    QCOMPARE(shown(VLTaskInfo::showFinishDateTime(&again, read->start, read->finish)), expected);

    // A drag moves the milestone a day later; start and finish stay one moment.
    const unsigned int day = 86400;
    // Stored times count seconds, so a day is added as 86400; the move itself wants a position,
    // hence the conversion. The checks after it compare finish with start and do not ask for a
    // fixed date.
    task->updateMoveAfter(&doc, doc.taskCollection->positionFromSecs(task->start + day));
    QVERIFY(task->finish >= task->start);
    QCOMPARE(shown(VLTaskInfo::showFinishDateTime(&doc, task->start, task->finish)),
             shown(VLTaskInfo::showDateTime(&doc, task->start, true)));
}

// A 4-hour task with one full-time assignment of 4 hours: 4 h of work, not three times as many,
// and written back as the file had it.
void tst_MsProjectDates::hourTaskWorkIsTheFilesWork()
{
    const QString path = m_dir.filePath(QStringLiteral("hours.xml"));
    // The second task fills Monday 10 to Friday 14 June, 5 * 8 = 40 h, so a length that spans
    // nights and lunches is covered beside one that fits into a morning.
    const QString tasks = taskXml(1, QStringLiteral("2024-06-03T08:00:00"), QStringLiteral("2024-06-03T12:00:00"),
                                  QStringLiteral("PT4H0M0S"), 5)
        + taskXml(2, QStringLiteral("2024-06-10T08:00:00"), QStringLiteral("2024-06-14T17:00:00"),
                  QStringLiteral("PT40H0M0S"), 5);
    const QString assignments = assignmentXml(1, 1, QStringLiteral("1"), QStringLiteral("PT4H0M0S"))
        + assignmentXml(2, 2, QStringLiteral("1"), QStringLiteral("PT40H0M0S"));
    QVERIFY(writeFile(path, projectXml(tasks, assignments)));
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    VLTaskInfo *four = doc.taskInfoList.at(0);
    VLTaskInfo *forty = doc.taskInfoList.at(1);
    // QCOMPARE on doubles allows only a tiny relative error, so these are in effect exact values.
    // The duration is in hours here because the file asks for hours; the work is in hours in any
    // case.
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, four), 4.0);
    QCOMPARE(four->workHours(&doc), 4.0);
    QCOMPARE(four->assignmentHours(&doc, four->resourceList.at(0)), 4.0);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, forty), 40.0);
    QCOMPARE(forty->workHours(&doc), 40.0);

    const QString written = m_dir.filePath(QStringLiteral("hours-out.xml"));
    QVERIFY2(doc.save(written), qPrintable(doc.errorString()));
    // Read with the XML helper and not with the importer, so the file on disk is what gets
    // checked.
    const QList<FileTask> back = fileTasks(written);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).durationHours, 4.0);
    QCOMPARE(back.at(0).workHours, 4.0);
    QCOMPARE(back.at(1).durationHours, 40.0);
    QCOMPARE(back.at(1).workHours, 40.0);
}

// Saturday 8 June is made working 08:00 - 10:00 by the file's calendar: a 2-hour task on it
// keeps its 2 hours.
void tst_MsProjectDates::workingExceptionKeepsItsHours()
{
    const QString path = m_dir.filePath(QStringLiteral("exception.xml"));
    const QString tasks = taskXml(1, QStringLiteral("2024-06-08T08:00:00"), QStringLiteral("2024-06-08T10:00:00"),
                                  QStringLiteral("PT2H0M0S"), 5);
    QVERIFY(writeFile(path, projectXml(tasks, assignmentXml(1, 1, QStringLiteral("1"), QStringLiteral("PT2H0M0S")))));
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    // The list holds the one exception and no entry for the normal week, so a count of 1 also
    // shows that the weekdays did not turn into exceptions.
    QCOMPARE(doc.calendarList.size(), 1);
    const VLCalendar *exception = doc.calendarList.at(0);
    QVERIFY(exception->isException && exception->isWork);
    QCOMPARE(exception->startDate, QDate(2024, 6, 8));
    QCOMPARE(exception->dayTimeList.size(), 1);
    // Times of day are seconds from midnight, 10 * 3600 = 36000 for 10:00. The unsigned literal
    // matches the field's type, as QCOMPARE wants two values of one type.
    QCOMPARE(exception->dayTimeList.at(0)->finishSecs, 10u * 3600);
    VLTaskInfo *task = doc.taskInfoList.at(0);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, task), 2.0);
    QCOMPARE(task->workHours(&doc), 2.0);
}

// A task on Sunday 9 June, which the calendar does not work (one writer puts every task on a
// weekend day): it keeps the file's 8 hours (1 d) and its dates.
void tst_MsProjectDates::taskOnDayOffKeepsItsDuration()
{
    const QString path = m_dir.filePath(QStringLiteral("sunday.xml"));
    const QString tasks = taskXml(1, QStringLiteral("2024-06-09T08:00:00"), QStringLiteral("2024-06-09T17:00:00"),
                                  QStringLiteral("PT8H0M0S"), 7);
    QVERIFY(writeFile(path, projectXml(tasks, assignmentXml(1, 1, QStringLiteral("1"), QStringLiteral("PT8H0M0S")))));
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    VLTaskInfo *task = doc.taskInfoList.at(0);
    // 8 h * 60 / 480 = 1 day. Counting the calendar's working time between the two dates would
    // give 0 on a Sunday, so the length has to come from the file.
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, task), 1.0);
    QCOMPARE(task->workHours(&doc), 8.0);
    QCOMPARE(shown(VLTaskInfo::showDateTime(&doc, task->start, true)), QStringLiteral("2024-06-09 08:00"));
    QCOMPARE(shown(VLTaskInfo::showFinishDateTime(&doc, task->start, task->finish)), QStringLiteral("2024-06-09 17:00"));
}

// The notes say what the reader changed; the losses name what saving over the file drops.
void tst_MsProjectDates::notesNameWhatSavingDrops()
{
    VLDocument doc;
    const QString path = QDir(sampleDir()).filePath(QStringLiteral("mpxj-project2002-sample-oneline.xml"));
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    QVERIFY(doc.microImportNotes.contains(QStringLiteral("2 links with a lag or lead were read without it.")));
    // The whole list is compared, wording and order included. A new kind of loss found in this
    // sample has to be added here at its place.
    QCOMPARE(doc.microImportLosses,
             QStringList({QStringLiteral("the timephased data of 16 assignments"), QStringLiteral("2 link lags"),
                          QStringLiteral("3 link types"), QStringLiteral("the calendars of 3 resources"),
                          QStringLiteral("the resource fields AccrueAt, CanLevel, Initials, IsGeneric, IsInactive, WorkGroup")}));
    // Links that are all finish-to-start without lag drop nothing; the file's custom fields,
    // timephased data and resource calendars still go.
    VLDocument plain;
    QVERIFY(plain.loadFromXml(QDir(sampleDir()).filePath(QStringLiteral("mpxj-project2016-durations-111tasks.xml"))));
    const QStringList losses = plain.microImportLosses;
    // Here single entries are looked up, so the sample may report further losses. "1 resource"
    // below also pins the singular form.
    QVERIFY2(losses.contains(QStringLiteral("the custom fields of 110 tasks")), qPrintable(losses.join('|')));
    QVERIFY2(losses.contains(QStringLiteral("the timephased data of 110 assignments")), qPrintable(losses.join('|')));
    QVERIFY2(losses.contains(QStringLiteral("the calendar of 1 resource")), qPrintable(losses.join('|')));
    for (const QString &loss : losses)
        QVERIFY2(!loss.contains(QStringLiteral("link")), qPrintable(loss));
}

// The file's days off count: a task over a holiday lasts the file's 32 hours (4 d), and
// exceptions that repeat are read from the dates the file writes them out on.
void tst_MsProjectDates::holidaysOfTheFileAreDaysOff()
{
    VLDocument holidays;
    QVERIFY(holidays.loadFromXml(QDir(sampleDir()).filePath(QStringLiteral("ganttproject-holidays-2010.xml"))));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&holidays, holidays.taskInfoList.at(0)), 4.0);
    VLDocument repeating;
    QVERIFY(repeating.loadFromXml(QDir(sampleDir()).filePath(QStringLiteral("mpxj-project2010-recurring-exceptions.xml"))));
    // Only start dates are gathered, so an occurrence counts only if it was read as an exception
    // of its own. One long exception from 1 to 10 February would bring in just the first date and
    // fail on the 4th.
    QSet<QDate> off;
    for (const VLCalendar *exception : qAsConst(repeating.calendarList)) {
        if (exception->isException && !exception->isWork)
            off.insert(exception->startDate);
    }
    // "Daily 2": every third day from 1 February 2000, four times.
    for (const QDate &date : {QDate(2000, 2, 1), QDate(2000, 2, 4), QDate(2000, 2, 7), QDate(2000, 2, 10)})
        QVERIFY2(off.contains(date), qPrintable(date.toString(Qt::ISODate)));
    // A day between two occurrences must stay out; this catches a repeat read as running daily.
    QVERIFY(!off.contains(QDate(2000, 2, 2)));
    for (const QString &note : qAsConst(repeating.microImportNotes))
        QVERIFY2(!note.contains(QStringLiteral("repeat")), qPrintable(note));
}

// Makes the program's main, which creates the test object and runs its slots. It needs the class
// declaration only, so a test body may follow it. The .moc include at the end is required because
// a class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tst_MsProjectDates)
// A calendar of 9-hour days from 08:30 (MinutesPerDay 540): a PT9H task is one day and PT27H
// three, a summary over a Saturday task keeps the file's day; a typed duration replaces the
// file's, and undoing it brings the file's back.
void tst_MsProjectDates::nineHourDaysCountAsDays()
{
    const QString path = dataPath(QStringLiteral("mspdi-fixtures/nine-hour-day.xml"));
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    compareWithFile(doc, fileTasks(path), QStringLiteral("import"));
    // Takes the document by reference and reads the task at the moment of the call, so the calls
    // after the edit and after the undo see the current state.
    const auto days = [&doc](int pos) { return VLTaskInfo::getDurValueByTaskInfo(&doc, doc.taskInfoList.at(pos)); };
    QCOMPARE(days(0), 4.0);
    QCOMPARE(days(1), 1.0);
    QCOMPARE(days(2), 3.0);
    // Against 0.0 the comparison of QCOMPARE leaves no margin, so the length has to be exactly
    // zero.
    QCOMPARE(days(3), 0.0);
    QCOMPARE(days(4), 1.0);
    QCOMPARE(days(5), 1.0);
    QCOMPARE(VLTaskInfo::showDateTime(&doc, doc.taskInfoList.at(1)->start, true).time(), QTime(8, 30));

    const QString native = m_dir.filePath(QStringLiteral("nine.vlpx"));
    QVERIFY(doc.save(native));
    VLDocument reopened;
    QVERIFY(reopened.loadFromFile(native));
    // Still 3 and not 27 / 8 = 3.375, so the length of the day, or the number of days, has to
    // survive the native file.
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&reopened, reopened.taskInfoList.at(2)), 3.0);

    {
        // The order is step, backup, edit, commit. The braces end the step's life before undo is
        // called on the same document.
        UndoStep step(&doc, UndoChangeDuration, TaskAction::ScopeTasks);
        ActionManager::backAllTaskData();
        QVERIFY(TaskEditor(&doc).setDuration(doc.taskInfoList.at(2), 2));
        step.commit();
    }
    // The 2 given to setDuration was taken in days, the task's own unit, and the file's length no
    // longer shines through.
    QCOMPARE(days(2), 2.0);
    doc.actionManager.undo(1);
    QCOMPARE(days(2), 3.0);
}

#include "tst_msprojectdates.moc"
