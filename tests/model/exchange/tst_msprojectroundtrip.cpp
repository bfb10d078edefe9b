// Every Microsoft Project XML sample out and back in, task by task: straight to .xml, and
// through our own .vlpx on the way. What the planner cannot hold is listed below by name.
#include "testsupport.h"
#include "vldocument.h"

#include <QDir>
#include <QFileInfo>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// Gives an empty string for an absent element as well as for an empty one, so the two do not count
// as a difference between files. Surrounding white space is dropped.
QString child(const QDomElement &e, const char *name)
{
    return e.firstChildElement(QString::fromLatin1(name)).text().trimmed();
}

// One assignment as it is compared: matched by resource name, then checked for its work text.
struct Assignment
{
    QString resource; // the resource's name; "(none)" for the assignment to no resource
    // Compared only for the assignment to no resource, since other resources may get new numbers
    // in the export.
    QString resourceUid;
    QString work;
};

// One task as text from one file, built the same way for the sample and for our output. Keeping
// text and not numbers means that a change of form shows too, such as "PT8H0M0S" turned into
// "PT480M0S".
struct TaskRow
{
    QString uid;
    QString name;
    QString start;
    QString finish;
    QString duration;
    QString days; // the Duration in the file's own working days, as its reader shows it
    QString percent;
    // 1 for the outermost tasks of the file, whatever number the file itself starts at.
    int level = 1;
    QStringList predecessors; // as task positions
    QList<Assignment> assignments;
};

// A Duration ("PT75H0M0S") over the file's MinutesPerDay, to three places; the text as it
// stands when it is not of that form.
QString durationDays(const QString &duration, int minutesPerDay)
{
    // Stricter than the standard form: hours, minutes and seconds must all be there as whole
    // numbers. Anything else is handed back unchanged and is then compared as text.
    const QRegularExpression form(QStringLiteral("^PT(\\d+)H(\\d+)M(\\d+)S$"));
    const QRegularExpressionMatch m = form.match(duration);
    // The second test keeps a MinutesPerDay of 0 or an unreadable one from becoming a division by
    // zero.
    if (!m.hasMatch() || minutesPerDay <= 0)
        return duration;
    // "PT75H0M0S" is 4500 minutes, and at 480 a day that is "9.375". Since the hours are compared
    // as well, a file that keeps its hours but changes MinutesPerDay still shows up here.
    const double minutes = m.captured(1).toDouble() * 60 + m.captured(2).toDouble() + m.captured(3).toDouble() / 60;
    return QString::number(minutes / minutesPerDay, 'f', 3);
}

// The tasks of a file as a planner sees them: without the project summary and blank rows,
// levels counted from the file's top.
QList<TaskRow> readRows(const QString &path)
{
    QDomDocument dom;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !dom.setContent(&file, false))
        return {};
    const QDomElement root = dom.documentElement();
    // Collected first, because positions and the top level must be known before the first row is
    // built: a link may name a task that comes later in the file.
    QList<QDomElement> elements;
    const QDomElement tasks = root.firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = tasks.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        const QString level = child(t, "OutlineLevel");
        // The same test stands in assignmentKeys and summaryName. The three have to agree, or
        // positions and the project summary would mean different tasks in different checks.
        const bool summary = (child(t, "UID") == QLatin1String("0") && (level.isEmpty() || level == QLatin1String("0")))
                             || (child(t, "ID") == QLatin1String("0") && level == QLatin1String("0"));
        if (!summary && child(t, "IsNull") != QLatin1String("1"))
            elements.append(t);
    }
    const QString minutesText = child(root, "MinutesPerDay");
    const int minutesPerDay = minutesText.isEmpty() ? 480 : minutesText.toInt();
    QHash<QString, int> posOfUid;
    // Starts above any level expected in a file, so the first task lowers it. Levels 2, 3, 2 give
    // a top of 2 and come out as 1, 2, 1.
    int top = 1000;
    for (int i = 0; i < elements.size(); ++i) {
        posOfUid.insert(child(elements.at(i), "UID"), i);
        top = qMin(top, child(elements.at(i), "OutlineLevel").toInt());
    }
    QList<TaskRow> rows;
    for (const QDomElement &t : elements) {
        TaskRow row;
        row.uid = child(t, "UID");
        // Not trimmed, unlike the other fields, so blanks at either end of a name have to survive
        // the round trip too.
        row.name = t.firstChildElement(QStringLiteral("Name")).text();
        row.start = child(t, "Start");
        row.finish = child(t, "Finish");
        row.duration = child(t, "Duration");
        row.days = durationDays(row.duration, minutesPerDay);
        // An absent percentage is read as "0", so a file that leaves it out equals one that writes
        // the zero.
        row.percent = child(t, "PercentComplete").isEmpty() ? QStringLiteral("0") : child(t, "PercentComplete");
        row.level = child(t, "OutlineLevel").toInt() - top + 1;
        // Links become positions because UIDs may change on the way. A link to something outside
        // the rows, such as the project summary, becomes -1 and is kept, so it cannot vanish
        // unnoticed. The order of the links counts in the comparison.
        for (QDomElement l = t.firstChildElement(QStringLiteral("PredecessorLink")); !l.isNull();
             l = l.nextSiblingElement(QStringLiteral("PredecessorLink")))
            row.predecessors.append(QString::number(posOfUid.value(child(l, "PredecessorUID"), -1)));
        rows.append(row);
    }
    QHash<QString, QString> resourceName;
    const QDomElement resources = root.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement r = resources.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        // A nameless resource gets no entry, so its assignments are treated like those to no
        // resource, "(none)".
        if (!child(r, "Name").isEmpty())
            resourceName.insert(child(r, "UID"), child(r, "Name"));
    }
    const QDomElement assignments = root.firstChildElement(QStringLiteral("Assignments"));
    for (QDomElement a = assignments.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        const int pos = posOfUid.value(child(a, "TaskUID"), -1);
        // Assignments on the project summary or on an unknown task have no row to go to.
        // assignmentKeys takes them in, which is why assignmentsComeBack exists beside everyFile.
        if (pos < 0)
            continue;
        const QString uid = child(a, "ResourceUID");
        rows[pos].assignments.append({resourceName.value(uid, QStringLiteral("(none)")), uid, child(a, "Work")});
    }
    for (TaskRow &row : rows) {
        // Puts a row's assignments in an order that does not depend on how the file lists them.
        std::sort(row.assignments.begin(), row.assignments.end(),
                  [](const Assignment &a, const Assignment &b) { return a.resource < b.resource; });
    }
    return rows;
}

// Every assignment of a file, the project summary's among them: the task by its place among the
// tasks a planner sees ("summary" for the project summary), the resource by name ("(none)").
QStringList assignmentKeys(const QString &path)
{
    QDomDocument dom;
    QFile file(path);
    // A word and not an empty list, so that an output that cannot be read differs from a file
    // without assignments.
    if (!file.open(QIODevice::ReadOnly) || !dom.setContent(&file, false))
        return {QStringLiteral("unreadable")};
    const QDomElement root = dom.documentElement();
    QHash<QString, QString> taskKey;
    // Goes up only for tasks that get a number, so blank rows and the project summary leave no gap
    // and the places match the positions of readRows.
    int place = 0;
    const QDomElement tasks = root.firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = tasks.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        const QString level = child(t, "OutlineLevel");
        const bool summary = (child(t, "UID") == QLatin1String("0") && (level.isEmpty() || level == QLatin1String("0")))
                             || (child(t, "ID") == QLatin1String("0") && level == QLatin1String("0"));
        if (summary)
            taskKey.insert(child(t, "UID"), QStringLiteral("summary"));
        else if (child(t, "IsNull") != QLatin1String("1"))
            taskKey.insert(child(t, "UID"), QString::number(place++));
    }
    QHash<QString, QString> resourceName;
    const QDomElement resources = root.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement r = resources.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        if (!child(r, "Name").isEmpty() && child(r, "IsNull") != QLatin1String("1"))
            resourceName.insert(child(r, "UID"), child(r, "Name"));
    }
    QStringList keys;
    const QDomElement assignments = root.firstChildElement(QStringLiteral("Assignments"));
    for (QDomElement a = assignments.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        // Keys look like "3 Ann", "summary (none)" or "(no task) Ann". Neither work nor UIDs are
        // part of them, so this asks only whether an assignment is there, not what it holds.
        keys.append(taskKey.value(child(a, "TaskUID"), QStringLiteral("(no task)")) + QLatin1Char(' ')
                    + resourceName.value(child(a, "ResourceUID"), QStringLiteral("(none)")));
    }
    // Sorted because the two files may list assignments in a different order. Equal keys are kept,
    // so the number of assignments has to agree as well.
    keys.sort();
    return keys;
}

// The name of a file's project summary; empty without one.
QString summaryName(const QString &path)
{
    QDomDocument dom;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !dom.setContent(&file, false))
        return QString();
    const QDomElement tasks = dom.documentElement().firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = tasks.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        const QString level = child(t, "OutlineLevel");
        // The first task that fits wins, wherever it stands in the list.
        if ((child(t, "UID") == QLatin1String("0") && (level.isEmpty() || level == QLatin1String("0")))
            || (child(t, "ID") == QLatin1String("0") && level == QLatin1String("0")))
            return t.firstChildElement(QStringLiteral("Name")).text();
    }
    return QString();
}

// How many elements of a container's records hold a child element of the given name.
int recordsWith(const QDomElement &root, const char *container, const char *name)
{
    int count = 0;
    const QDomElement list = root.firstChildElement(QString::fromLatin1(container));
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Counts records and not children: an assignment with fifty TimephasedData elements adds
        // 1. Blank records do not count, whatever they hold.
        if (!e.firstChildElement(QString::fromLatin1(name)).isNull() && child(e, "IsNull") != QLatin1String("1"))
            ++count;
    }
    return count;
}

// One difference: the field, the file's text and ours.
struct Difference
{
    QString task;
    QString field;
    QString theirs;
    QString ours;
    QString duration; // the task's Duration in our file
};

// Compares row i of one file with row i of the other and stops at the end of the shorter list.
// Missing or extra tasks are therefore not reported here, and the caller has to compare the sizes
// first.
QList<Difference> compare(const QList<TaskRow> &theirs, const QList<TaskRow> &ours)
{
    QList<Difference> out;
    for (int i = 0; i < theirs.size() && i < ours.size(); ++i) {
        const TaskRow &a = theirs.at(i);
        const TaskRow &b = ours.at(i);
        // Notes a difference and goes on, so a run lists everything that changed and not just the
        // first field.
        auto check = [&](const char *field, const QString &x, const QString &y) {
            if (x != y)
                out.append({a.name, QString::fromLatin1(field), x, y, b.duration});
        };
        check("UID", a.uid, b.uid);
        check("Name", a.name, b.name);
        check("Start", a.start, b.start);
        check("Finish", a.finish, b.finish);
        check("Duration", a.duration, b.duration);
        check("DurationDays", a.days, b.days);
        check("PercentComplete", a.percent, b.percent);
        check("OutlineLevel", QString::number(a.level), QString::number(b.level));
        check("Predecessors", a.predecessors.join(QLatin1Char(',')), b.predecessors.join(QLatin1Char(',')));
        // Assignments by resource name: our writer numbers the resources afresh.
        QHash<QString, Assignment> mine;
        for (const Assignment &x : b.assignments)
            mine.insert(x.resource, x);
        for (const Assignment &x : a.assignments) {
            // An empty "ours" marks an assignment the output lacks; an empty "theirs", further
            // down, one that only the output has.
            if (!mine.contains(x.resource)) {
                out.append({a.name, QStringLiteral("Assignment"), x.resource, QString(), b.duration});
                continue;
            }
            // take() removes the match, so whatever is left in the map after this loop exists only
            // in our file.
            const Assignment y = mine.take(x.resource);
            // Without a resource no name could show a changed number, so here the UID itself is
            // compared.
            if (x.resource == QLatin1String("(none)"))
                check("ResourceUID", x.resourceUid, y.resourceUid);
            check("Work", x.work, y.work);
        }
        for (const Assignment &y : qAsConst(mine))
            out.append({a.name, QStringLiteral("Assignment"), QString(), y.resource, b.duration});
    }
    return out;
}

// Passed through the test table as an int, which spares registering the enum with Qt's type
// system.
enum Route { Direct, ThroughVlpx };

// A difference the planner cannot avoid, by name; files lists the samples that show it.
struct Expected
{
    // Shown when a listed case no longer occurs, and also the key by which everyFile remembers
    // what it has seen, so names have to differ.
    const char *name;
    // The case excuses differences on this route alone; the same difference on the other one
    // fails.
    Route route;
    // File names without a folder. A listed file has to show the difference, so a sample must not
    // be added as a precaution.
    QStringList files;
    // Decides about one difference at a time. It should be as narrow as possible, because whatever
    // it accepts is no longer reported for the listed files.
    std::function<bool(const Difference &)> covers;
};

const QList<Expected> &expectedDifferences()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Expected> list = {
        // The native file keeps no Microsoft Project UIDs; the export numbers tasks afresh
        // (the links and assignments still name the same tasks, compared by position here).
        {"task UIDs are numbered afresh after .vlpx", ThroughVlpx,
         {"mpxj-project2002-sample-oneline.xml", "mpxj-project2007-null-tasks.xml", "mpxjnet-msproject-sample1.xml",
          "projectlibre-openproj-new-product.xml"},
         [](const Difference &d) { return d.field == QLatin1String("UID"); }},
        {"no resource is written as -65535 after .vlpx", ThroughVlpx, {"aspose-net870-createcalendar.xml"},
         [](const Difference &d) { return d.field == QLatin1String("ResourceUID") && d.ours == QLatin1String("-65535"); }},
    };
    return list;
}

} // namespace

// Two tests share one table of sample and route. The third has one row per sample, since the
// losses are known right after the import and no file is written for them.
class TestMsProjectRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void everyFile_data();
    void everyFile();
    void assignmentsComeBack_data() { everyFile_data(); }
    void assignmentsComeBack();
    void lossesNameWhatTheFileHolds_data();
    void lossesNameWhatTheFileHolds();
};

void TestMsProjectRoundTrip::everyFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("route");
    const QDir dir(TestSupport::dataPath(QStringLiteral("mspdi")));
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // A floor for the number of samples: a wrong or half-filled folder fails here and does not
    // pass with little or nothing compared.
    QVERIFY(files.size() >= 10);
    for (const QString &name : files) {
        // Two rows per sample. The row name carries the route, so a failing line tells which way
        // the file went.
        QTest::newRow(qPrintable(name + " to .xml")) << dir.filePath(name) << int(Direct);
        QTest::newRow(qPrintable(name + " through .vlpx")) << dir.filePath(name) << int(ThroughVlpx);
    }
}

void TestMsProjectRoundTrip::everyFile()
{
    QFETCH(QString, path);
    QFETCH(int, route);
    // A folder per row, so no output of an earlier row can be read by mistake.
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    if (route == ThroughVlpx) {
        const QString native = dir.filePath(QStringLiteral("plan.vlpx"));
        QVERIFY2(doc.save(native), qPrintable(doc.errorString()));
        // A new document, so that the output holds only what the .vlpx file kept. Saving from the
        // first one would carry over data that never went through the native format.
        VLDocument reopened;
        QVERIFY2(reopened.loadFromFile(native), qPrintable(reopened.errorString()));
        QVERIFY2(reopened.save(out), qPrintable(reopened.errorString()));
    } else {
        QVERIFY2(doc.save(out), qPrintable(doc.errorString()));
    }
    const QList<TaskRow> theirs = readRows(path);
    const QList<TaskRow> ours = readRows(out);
    // Has to come before compare, which looks only at the rows both lists have.
    QCOMPARE(ours.size(), theirs.size());

    const QString file = QFileInfo(path).fileName();
    QSet<QString> seen;
    QStringList unexplained;
    for (const Difference &d : compare(theirs, ours)) {
        bool covered = false;
        for (const Expected &e : expectedDifferences()) {
            // A difference is excused only if route, file and kind all fit. The first case that
            // fits takes it, and only that one is marked as seen, so two cases must not cover the
            // same difference.
            if (e.route == route && e.files.contains(file) && e.covers(d)) {
                seen.insert(QString::fromLatin1(e.name));
                covered = true;
                break;
            }
        }
        if (!covered)
            unexplained.append(QStringLiteral("%1: %2 %3 -> %4").arg(d.task, d.field, d.theirs, d.ours));
    }
    // All unexplained differences go into one message, a line each in the form "task: field theirs
    // -> ours".
    QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));
    // The list names only what happens: each case listed for this file shows in it.
    for (const Expected &e : expectedDifferences()) {
        // A case that no longer occurs fails the test, so its file has to be taken off the list
        // once the planner keeps that content.
        if (e.route == route && e.files.contains(file))
            QVERIFY2(seen.contains(QString::fromLatin1(e.name)), e.name);
    }
}

// Every assignment of the file is written back, to a resource or to none, on a task or on the
// project summary, also when the plan went through our own file on the way.
void TestMsProjectRoundTrip::assignmentsComeBack()
{
    QFETCH(QString, path);
    QFETCH(int, route);
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    if (route == ThroughVlpx) {
        const QString native = dir.filePath(QStringLiteral("plan.vlpx"));
        QVERIFY2(doc.save(native), qPrintable(doc.errorString()));
        VLDocument reopened;
        QVERIFY2(reopened.loadFromFile(native), qPrintable(reopened.errorString()));
        QVERIFY2(reopened.save(out), qPrintable(reopened.errorString()));
    } else {
        QVERIFY2(doc.save(out), qPrintable(doc.errorString()));
    }
    // Both key lists come from the XML on disk, so the importer has no part in judging its own
    // result.
    QCOMPARE(assignmentKeys(out), assignmentKeys(path));
    // The project summary keeps the file's title when the file goes straight out again.
    if (route == Direct && !summaryName(path).isEmpty())
        QCOMPARE(summaryName(out), summaryName(path));
}

void TestMsProjectRoundTrip::lossesNameWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(TestSupport::dataPath(QStringLiteral("mspdi")));
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

// The list the save question shows names each kind of content the export writes anew or not
// at all, counted as the file holds it; a file without any of it asks nothing.
void TestMsProjectRoundTrip::lossesNameWhatTheFileHolds()
{
    QFETCH(QString, path);
    QDomDocument dom;
    QFile file(path);
    // The sample is also read as plain XML, which gives counts that do not depend on the importer
    // under test.
    QVERIFY(file.open(QIODevice::ReadOnly) && dom.setContent(&file, false));
    const QDomElement root = dom.documentElement();
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    const QStringList losses = doc.microImportLosses;
    QStringList expected;
    // Adds a line only for a count above zero and picks the singular for exactly 1: "the calendar
    // of 1 resource", but "the calendars of 3 resources". These texts have to follow the wording
    // of the import.
    const auto expect = [&](int count, const char *one, const char *many) {
        if (count > 0)
            expected.append(QString::fromLatin1(count == 1 ? one : many).arg(count));
    };
    expect(recordsWith(root, "Assignments", "TimephasedData"), "the timephased data of %1 assignment",
           "the timephased data of %1 assignments");
    expect(recordsWith(root, "Assignments", "Baseline"), "the baselines of %1 assignment", "the baselines of %1 assignments");
    expect(recordsWith(root, "Tasks", "Baseline"), "the baselines of %1 task", "the baselines of %1 tasks");
    expect(recordsWith(root, "Tasks", "ExtendedAttribute"), "the custom fields of %1 task", "the custom fields of %1 tasks");
    expect(recordsWith(root, "Resources", "ExtendedAttribute"), "the custom fields of %1 resource",
           "the custom fields of %1 resources");
    int calendars = 0;
    const QDomElement resources = root.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement r = resources.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const QString uid = child(r, "CalendarUID");
        // A CalendarUID of -1 means the resource has no calendar, so it counts no more than an
        // absent one does.
        calendars += !uid.isEmpty() && uid != QLatin1String("-1") && child(r, "IsNull") != QLatin1String("1") ? 1 : 0;
    }
    expect(calendars, "the calendar of %1 resource", "the calendars of %1 resources");
    // Looks for each expected line but does not forbid others, since losses may also name content
    // that is not counted here, such as single resource fields.
    for (const QString &line : qAsConst(expected))
        QVERIFY2(losses.contains(line), qPrintable(line + QStringLiteral(" not in: ") + losses.join(QLatin1Char('|'))));
    bool lag = false;
    bool otherType = false;
    const QDomNodeList links = root.elementsByTagName(QStringLiteral("PredecessorLink"));
    for (int i = 0; i < links.size(); ++i) {
        const QDomElement link = links.at(i).toElement();
        // An absent or unreadable lag converts to 0 and so counts as no lag; a lead, being
        // negative, counts as one.
        lag = lag || child(link, "LinkLag").toDouble() != 0.0;
        // Type 1 is finish-to-start, the kind that is not reported as lost; an absent type is
        // taken the same way.
        otherType = otherType || (!child(link, "Type").isEmpty() && child(link, "Type") != QLatin1String("1"));
    }
    // Matches the end of a line in singular or plural, so "1 link lag" and "2 link lags" both fit.
    // The number in front is not checked here.
    const auto named = [&](const QString &end) {
        return std::any_of(losses.cbegin(), losses.cend(),
                           [&](const QString &l) { return l.endsWith(end) || l.endsWith(end + QLatin1Char('s')); });
    };
    // Compared in both directions: a loss that is named although the file has no such link fails
    // just like one that is left out.
    QCOMPARE(named(QStringLiteral(" link lag")), lag);
    QCOMPARE(named(QStringLiteral(" link type")), otherType);
    if (!expected.isEmpty() || lag || otherType)
        QVERIFY(!losses.isEmpty());
}

// Makes the program's main for this class. The .moc include has to follow in this .cpp, because
// the class with Q_OBJECT is declared here and not in a header.
QTEST_MAIN(TestMsProjectRoundTrip)
#include "tst_msprojectroundtrip.moc"
