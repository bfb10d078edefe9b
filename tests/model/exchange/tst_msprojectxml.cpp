/*
 * Runs the Microsoft Project XML import and export end to end: most tests write or pick a file,
 * load it into a VLDocument, and compare the model, the exported XML or a second import with what
 * is expected. The free functions at the top build small project files as text, read exports back
 * as a DOM independent of the importer, and flatten a document into comparable strings. Internally
 * a task's day covers a whole calendar day in seconds while the file speaks in clock times and
 * working hours, so many expected values come from that conversion. Tests share no documents: each
 * makes its own, and those that write files use a temporary folder of their own.
 */
#include "msprojectreader.h"
#include "msprojecttext.h"
#include "msprojectwriter.h"
#include "plandump.h"
#include "plangenerator.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// A file that cannot be opened or parsed gives a null or incomplete document instead of a failure
// here. Callers notice because lookups in it find nothing, or because they check isNull()
// themselves. Namespace processing is off, so elements are found by their plain tag names.
QDomDocument readDom(const QString &path)
{
    QDomDocument dom;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        dom.setContent(&file, false);
    return dom;
}

// A missing element and an empty one both give an empty string, because text() of a null element
// is empty. Tests that must tell the two apart, such as zeroFieldsLeftOutReadBack, look at
// firstChildElement().isNull() instead.
QString child(const QDomElement &e, const char *name)
{
    return e.firstChildElement(QString::fromLatin1(name)).text().trimmed();
}

// The tasks a file holds for a planner: all but the project summary (UID 0 at level 0, or ID 0
// at level 0) and blank rows.
QList<QDomElement> fileTasks(const QDomDocument &dom)
{
    QList<QDomElement> out;
    const QDomElement tasks = dom.documentElement().firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = tasks.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        const QString level = child(t, "OutlineLevel");
        // A missing OutlineLevel is accepted for UID 0 but not for ID 0 below, where the level
        // must be written as 0. A summary with a UID of its own, say UID 7, ID 0 and level 0, is
        // caught by the second test, while a UID 7, ID 7 task at level 0 stays in the list.
        if (child(t, "UID") == QLatin1String("0") && (level.isEmpty() || level == QLatin1String("0")))
            continue;
        if (child(t, "ID") == QLatin1String("0") && level == QLatin1String("0"))
            continue;
        if (child(t, "IsNull") == QLatin1String("1"))
            continue;
        out.append(t);
    }
    return out;
}

// Returns the path even when the file could not be opened, so the failure surfaces in the caller
// as a load error. The QFile closes at the end of the function, which flushes the bytes before
// anyone reads them. A second call with the same name overwrites the first file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Wraps task elements in a minimal project with a day of 08:00 to 17:00 and 480 working minutes,
// so one hour of the nine is a break. The extra text lands before Tasks. Tests that need a section
// after it replace the closing Tasks tag, so that tag should stay unique in the output.
QByteArray project(const QByteArray &tasks, const QByteArray &extra = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<DefaultStartTime>08:00:00</DefaultStartTime><DefaultFinishTime>17:00:00</DefaultFinishTime>"
           "<MinutesPerDay>480</MinutesPerDay>" + extra + "<Tasks>" + tasks + "</Tasks></Project>";
}

// Well-formed XML whose only oddity is its depth. The tests call it with 300, past the 256 levels
// named in the expected message, so a refusal can come from the nesting limit and not from a
// syntax error.
QByteArray nested(int depth)
{
    return QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth);
}

// The fixed dates and duration agree with the day in project(): Monday 08:00 to Tuesday 17:00 is
// two days of eight hours, hence PT16H0M0S. UID and ID get the same number. The extra elements
// come last and are inserted unescaped, so they must be valid XML, and a caller wanting another ID
// has to cut out the one written here.
QByteArray task(int uid, const char *name, int level, const QByteArray &more = QByteArray())
{
    return "<Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(uid) + "</ID><Name>" + name
           + "</Name><OutlineLevel>" + QByteArray::number(level)
           + "</OutlineLevel><Start>2024-03-04T08:00:00</Start><Finish>2024-03-05T17:00:00</Finish>"
             "<Duration>PT16H0M0S</Duration>" + more + "</Task>";
}

// Gives the first match, so names should be unique in the tests that use it, and nullptr when no
// task has the name. The pointer comes straight from the document's list and is valid only as long
// as that task exists.
const VLTaskInfo *taskNamed(const VLDocument &doc, const QString &name)
{
    for (const VLTaskInfo *t : doc.taskInfoList) {
        if (t->name == name)
            return t;
    }
    return nullptr;
}

// Searches the Task elements as they stand in the file, including the project summary and blank
// rows that fileTasks drops. Without a match the element is null, and child() on it then gives
// empty strings, which fail the comparisons of the callers.
QDomElement elementNamed(const QDomDocument &dom, const QString &name)
{
    const QDomElement tasks = dom.documentElement().firstChildElement(QStringLiteral("Tasks"));
    for (QDomElement t = tasks.firstChildElement(QStringLiteral("Task")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Task"))) {
        if (child(t, "Name") == name)
            return t;
    }
    return QDomElement();
}

// A sample exported again, straight or through .vlpx.
QDomDocument exportAgain(const QString &sample, bool throughVlpx, const QTemporaryDir &dir)
{
    // Any step that fails gives a null document, and the callers then fail on the values they look
    // up. The file names are fixed, so two calls with the same folder overwrite each other's
    // output. That is fine as the result has been read into memory before the return.
    VLDocument doc;
    if (!doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/")) + sample))
        return QDomDocument();
    const QString out = dir.filePath(QStringLiteral("again.xml"));
    if (throughVlpx) {
        const QString native = dir.filePath(QStringLiteral("again.vlpx"));
        VLDocument reopened;
        // The order matters: the native file is written from the import, opened in a second
        // document, and only that one is exported. What .vlpx does not store is therefore missing
        // from the XML, which is what the caller wants to find out.
        if (!doc.save(native) || !reopened.loadFromFile(native) || !reopened.save(out))
            return QDomDocument();
    } else if (!doc.save(out)) {
        return QDomDocument();
    }
    return readDom(out);
}

QStringList names(const VLDocument &doc)
{
    QStringList out;
    for (const VLTaskInfo *t : doc.taskInfoList)
        out.append(t->name);
    return out;
}

// What a round trip must keep, per task, with links as positions.
QStringList outline(const VLDocument &doc)
{
    // Task ids belong to one document and may differ after an import, so links and parents are
    // compared by their place in the task list. A task linked to the first task shows 0, and an id
    // that is not in the list, such as the 0 of a top-level task's parent, shows as -1.
    QHash<unsigned int, int> pos;
    for (int i = 0; i < doc.taskInfoList.size(); ++i)
        pos.insert(doc.taskInfoList.at(i)->id, i);
    QStringList out;
    for (const VLTaskInfo *t : doc.taskInfoList) {
        QStringList preds;
        for (unsigned int id : t->dependOnIds)
            preds.append(QString::number(pos.value(id, -1)));
        QStringList res;
        for (const Resource *r : t->resourceList)
            res.append(r->name);
        // Times and durations are cut to whole minutes by integer division, so differences of
        // seconds within one minute do not count as a change. Predecessors and resources keep
        // their list order, which means that a reordering shows up as a difference.
        out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(t->name).arg(t->start / 60).arg(t->finish / 60).arg(t->durationSecs / 60)
                       .arg(t->percent).arg(t->level).arg(pos.value(t->parentId, -1))
                       .arg(preds.join(QLatin1Char(','))).arg(res.join(QLatin1Char(','))));
    }
    return out;
}

// Lets a test use a command line program where it is installed and pass over that check where it
// is not. The lookup goes through the search path of the environment the test runs in.
bool hasTool(const char *name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// A file's bytes but the time it was saved.
QByteArray savedBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf("<LastSaved>");
    const int end = bytes.indexOf("</LastSaved>", at);
    // Removes the opening tag and the time but leaves the closing tag, the same in both files
    // being compared. Without this, two saves a second apart would differ. A file with no
    // LastSaved element gives at = -1 and stays untouched, and an unreadable file gives an empty
    // array.
    if (at >= 0 && end > at)
        bytes.remove(at, end - at);
    return bytes;
}

// The plan as the dump tool shows it, and the Microsoft Project texts of every task but the
// critical one, which the export writes from the task's flag.
QString modelDump(VLDocument &doc)
{
    QString text;
    QTextStream out(&text);
    PlanDump::write(doc, out);
    // The stream buffers its output, and the loop below appends to the same string directly.
    // Without the flush the dump could end up missing or after the task texts.
    out.flush();
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList)) {
        QStringList texts;
        // The critical slot becomes an empty text instead of being skipped, so the later texts
        // keep their positions between the bars and a difference can be traced to its slot.
        for (int slot = 0; slot < t->microAttrs.size(); ++slot)
            texts.append(slot == VLTaskInfo::MsCritical ? QString() : t->microAttrs.at(slot));
        text += texts.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return text;
}

// The task elements a reader takes as zero (or off) when they are missing, as a new task has them.
QHash<QString, QString> zeroDefaultElements()
{
    // Takes the defaults from a freshly initialised task instead of a list of names, so a new
    // element that starts at zero is picked up without touching the tests. The slots run from
    // MsType up to, but not including, MsResourceUID. A slot that starts at another value, as
    // EffortDriven does with 1, stays out.
    VLTaskInfo added;
    added.initMicroAttr(true);
    QHash<QString, QString> defaults;
    for (int slot = VLTaskInfo::MsType; slot < VLTaskInfo::MsResourceUID; ++slot) {
        const QString &text = added.microAttrs.at(slot);
        if (text == QLatin1String("0") || text == QLatin1String("PT0H0M0S"))
            defaults.insert(VLTaskInfo::microElementName(slot), text);
    }
    return defaults;
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data fills a
// table first, and the slot of the same name without the ending then runs once per row, reading
// its columns with QFETCH. A failed QVERIFY or QCOMPARE returns from the current function, so
// later steps of that row do not run.
class TestMsProjectXml : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Every later slot builds VLDocument objects on top of this
    // setup, so it has to stay named initTestCase for Qt Test to find it.
    void initTestCase() { TestSupport::initLibrary(); }

    void clockTable_data();
    void clockTable();
    void readForms_data();
    void readForms();
    void realFiles_data();
    void realFiles();
    void damagedFiles_data();
    void damagedFiles();
    void datesKeepTheirDay_data();
    void datesKeepTheirDay();
    void workOfAssignments_data();
    void workOfAssignments();
    void ownWorkFollowsDuration();
    void workingDayOfTheFile();
    void workingDayFromDefaults();
    void workingDayFromCalendar_data();
    void workingDayFromCalendar();
    void zeroLength_data();
    void zeroLength();
    void projectSummaryWithUidOfItsOwn();
    void outlineAndLinkRepairs();
    void ownDocumentExport();
    void holidaysThroughNativeFile_data();
    void holidaysThroughNativeFile();
    void timephasedWork();
    void saveRoutesAndFailures();
    void lastSavedFollowsTheDocumentClock_data();
    void lastSavedFollowsTheDocumentClock();
    void thousandTasksKeepOutline();
    void sectionsInAnyOrder_data();
    void sectionsInAnyOrder();
    void deepNestingInsideATaskIsRefused();
    void zeroFieldsLeftOutReadBack();
    void onlyTheProjectElementsAreKept();
    void generatedPlanOutAndBack();
    void defaultElementsReadAsMissingOnes();
    void oversizedFileIsNotRead();
    void keptTextsHoldOnlyThemselves();
    void repeatedTextsStayWithTheirTask();
    void openedPlanHoldsItsScheduleValues();
    void criticalPathAndWorkOfARealFile();
    void ratesOutAndBack_data();
    void ratesOutAndBack();
    void ratesOfRealFiles_data();
    void ratesOfRealFiles();
    void ratesThatAreNoNumbers_data();
    void ratesThatAreNoNumbers();
};

// The working day of nine clock hours is spread over the 86400 seconds of a stored day, so one
// clock second is about 2.67 stored ones. Half a day, 43200, is therefore 4.5 hours after 08:00,
// which is 12:30. Each row is checked in both directions.
void TestMsProjectXml::clockTable_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("isFinish");
    QTest::addColumn<QString>("text");
    QTest::newRow("start at midnight") << 4 << 0 << false << "2024-03-04T08:00:00";
    QTest::newRow("start half way") << 4 << 43200 << false << "2024-03-04T12:30:00";
    // The end of Friday's work and Monday's start are one moment of work; each keeps its date.
    QTest::newRow("start at the end of a Friday") << 8 << 86399 << false << "2024-03-08T17:00:00";
    // A finish at midnight belongs to the day that ends there: the stored value is the 9th at 0
    // seconds, the text is the 8th at 17:00. One second later, as in the last row, the finish
    // belongs to the new day and reads 08:00. That single second is what tells the two apart.
    QTest::newRow("finish at the midnight ending the 8th") << 9 << 0 << true << "2024-03-08T17:00:00";
    QTest::newRow("finish half way") << 8 << 43200 << true << "2024-03-08T12:30:00";
    QTest::newRow("finish at the start of a Monday") << 11 << 1 << true << "2024-03-11T08:00:00";
}

void TestMsProjectXml::clockTable()
{
    QFETCH(int, day);
    QFETCH(int, offset);
    QFETCH(bool, isFinish);
    QFETCH(QString, text);
    const MsProjectText form(QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    const QDate date(2024, 3, day);
    // Seconds into the local day, whatever its length.
    const qint64 length = date.startOfDay().secsTo(date.addDays(1).startOfDay());
    const unsigned int stored = TestSupport::localSecs(2024, 3, day) + unsigned(offset == 86399 ? length - 1 : offset);
    QCOMPARE(isFinish ? form.finishText(stored) : form.startText(stored), text);
    // Reading the text back must give exactly the stored value, not merely one close to it.
    // Otherwise a plan would drift a little with each export and import.
    unsigned int back = 0;
    QVERIFY(isFinish ? form.readFinish(text, back) : form.readStart(text, back));
    QCOMPARE(back, stored);
    // Durations use another scale than clocks: a stored day of 86400 seconds is eight hours of
    // work, not nine, as the break does not count. Two days give 16 hours, and one second of work
    // is three stored seconds.
    QCOMPARE(form.durationText(2 * 86400), QStringLiteral("PT16H0M0S"));
    unsigned int duration = 0;
    QVERIFY(form.readDuration(QStringLiteral("PT16H0M0S"), duration));
    QCOMPARE(duration, 2u * 86400u);
}

void TestMsProjectXml::readForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDuration");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("value");
    // Durations are scaled by three: 8.5 hours are 30600 seconds, stored as 91800. A second and a
    // half gives 4.5, which rounds to 5. A negative duration is read without error but comes out
    // as 0, whereas words and a bare P are refused.
    QTest::newRow("half hour") << "PT8H30M0S" << true << true << uint(3 * (8 * 3600 + 1800));
    QTest::newRow("fraction of second") << "PT0H0M1.5S" << true << true << uint(5);
    QTest::newRow("negative lead is no duration") << "-PT8H0M0S" << true << true << 0u;
    QTest::newRow("words") << "eight hours" << true << false << 0u;
    QTest::newRow("bare P") << "P" << true << false << 0u;
    QTest::newRow("no T") << "2024-03-04 08:00:00" << false << false << 0u;
    QTest::newRow("bad month") << "2024-13-04T08:00:00" << false << false << 0u;
    QTest::newRow("bad clock") << "2024-03-04T08:61:00" << false << false << 0u;
    // For dates the value column is the offset from the midnight of 4 March. 06:00 lies before the
    // working day begins at 08:00, so it is moved to the start of the day, offset 0, and the text
    // still counts as readable.
    QTest::newRow("clamped before the day") << "2024-03-04T06:00:00" << false << true << 0u;
}

void TestMsProjectXml::readForms()
{
    QFETCH(QString, text);
    QFETCH(bool, isDuration);
    QFETCH(bool, ok);
    QFETCH(uint, value);
    const MsProjectText form(QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    unsigned int out = 0;
    const bool read = isDuration ? form.readDuration(text, out) : form.readStart(text, out);
    QCOMPARE(read, ok);
    // The value is compared just for texts that can be read, since the table gives refused ones a
    // filler of 0. Dates get the midnight of 4 March added, so that the table holds small offsets
    // and does not depend on the local time zone.
    if (ok && isDuration)
        QCOMPARE(out, value);
    if (ok && !isDuration)
        QCOMPARE(out, TestSupport::localSecs(2024, 3, 4) + value);
    // Percentages are fractions in the model and whole numbers in the file: 0.5 is written as 50,
    // and a third becomes 33, which would read back as 0.33. Progress that is not a whole percent
    // therefore changes on its first export.
    QCOMPARE(MsProjectText::percentText(0.5), QStringLiteral("50"));
    QCOMPARE(MsProjectText::percentText(1.0 / 3.0), QStringLiteral("33"));
    QCOMPARE(MsProjectText::readPercent(QStringLiteral("50")), 0.5);
}

void TestMsProjectXml::realFiles_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(TestSupport::dataPath(QStringLiteral("mspdi")));
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // A wrong data folder would otherwise yield an empty table, and the samples would go unchecked
    // without a clear sign. Samples may be added freely, since the rows are taken from the folder
    // listing, sorted by name.
    QVERIFY(files.size() >= 10);
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

// Every sample written by another program: tasks, names, outline, dates, progress, links and
// assignments as the file has them, then export, check and import again.
void TestMsProjectXml::realFiles()
{
    QFETCH(QString, path);
    // The expectations are read from the sample by a plain DOM parse, not through the importer, so
    // an error in the importer cannot hide by appearing on both sides.
    const QDomDocument dom = readDom(path);
    QVERIFY(!dom.isNull());
    const QList<QDomElement> expected = fileTasks(dom);
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    QCOMPARE(doc.filePath, path);
    QCOMPARE(doc.taskInfoList.size(), expected.size());

    const QDomElement root = dom.documentElement();
    const MsProjectText form = MsProjectWriter::textForm(doc);
    int minLevel = 1000;
    // Files number their top level as 0 or 1, and some leave the level out, which counts as 1. The
    // lowest level found is shifted to 1 below. In a file with levels 0, 1 and 0 the minimum is 0,
    // and the tasks are expected at 1, 2 and 1.
    for (const QDomElement &t : expected)
        minLevel = qMin(minLevel, child(t, "OutlineLevel").isEmpty() ? 1 : child(t, "OutlineLevel").toInt());
    QHash<QString, unsigned int> idOfUid;
    // Links and assignments name tasks by UID, the model by its own ids. The two lists are matched
    // by position, which is sound because their sizes were compared before. Looking up a UID that
    // is not here gives 0.
    for (int i = 0; i < expected.size(); ++i)
        idOfUid.insert(child(expected.at(i), "UID"), doc.taskInfoList.at(i)->id);
    QList<const VLTaskInfo *> ancestors;
    const QString minute = QStringLiteral("yyyy-MM-ddThh:mm");
    for (int i = 0; i < expected.size(); ++i) {
        const QDomElement &t = expected.at(i);
        const VLTaskInfo *task = doc.taskInfoList.at(i);
        QCOMPARE(task->name, t.firstChildElement(QStringLiteral("Name")).text());
        const int level = (child(t, "OutlineLevel").isEmpty() ? 1 : child(t, "OutlineLevel").toInt()) - minLevel + 1;
        QCOMPARE(task->level, level);
        // The list holds the open summaries from the top down. Dropping entries until fewer than
        // the level remain leaves the parent last. For levels 1, 2, 2 the second subtask removes
        // the first one, and the phase is its parent again. At level 1 the list is empty and the
        // parent id must be 0.
        while (ancestors.size() >= level)
            ancestors.removeLast();
        QCOMPARE(task->parentId, ancestors.isEmpty() ? 0u : ancestors.last()->id);
        ancestors.append(task);
        // The user sees the file's own dates and clocks, milestones and starts at the end of a
        // working day included.
        QCOMPARE(VLTaskInfo::showDateTime(&doc, task->start, true).toString(minute), child(t, "Start").left(16));
        // Dates of the form 2024-03-04T08:00:00 sort as text in the order of time, so no parsing
        // is needed. Finish not after start means a task without length, and the model then has to
        // hold one and the same value for both, not two readings of one clock time.
        if (child(t, "Finish") > child(t, "Start"))
            QCOMPARE(VLTaskInfo::showDateTime(&doc, task->finish, false).toString(minute), child(t, "Finish").left(16));
        else
            QCOMPARE(task->finish, task->start);
        // Durations keep their hours in the document's working day.
        QCOMPARE(form.durationText(task->durationSecs), child(t, "Duration"));
        QCOMPARE(task->percent, child(t, "PercentComplete").toDouble() / 100.0);
        QCOMPARE(task->milestone, child(t, "Milestone") == QLatin1String("1"));
        QList<unsigned int> preds;
        for (QDomElement l = t.firstChildElement(QStringLiteral("PredecessorLink")); !l.isNull();
             l = l.nextSiblingElement(QStringLiteral("PredecessorLink")))
            preds.append(idOfUid.value(child(l, "PredecessorUID")));
        // The lists are compared in full and in order. A sample whose links the importer drops or
        // repairs would fail here. Such files are covered with made-up input in
        // outlineAndLinkRepairs.
        QCOMPARE(task->dependOnIds, preds);
    }
    // Assignments by TaskUID to named resources show on their tasks.
    QHash<QString, QString> resourceName;
    const QDomElement resources = root.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement r = resources.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        resourceName.insert(child(r, "UID"), child(r, "Name"));
    const QDomElement assignments = root.firstChildElement(QStringLiteral("Assignments"));
    for (QDomElement a = assignments.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        const QString name = resourceName.value(child(a, "ResourceUID"));
        // The walk passes over assignments whose resource has no name, such as the placeholder for
        // unassigned work, and those whose task was left out of the model. For the others the
        // resource must be on the task and in the document's resource list as well.
        VLTaskInfo *task = doc.getTaskInfoByID(idOfUid.value(child(a, "TaskUID")));
        if (!name.isEmpty() && task) {
            QVERIFY2(task->getResourceByName(name), qPrintable(task->name + " lacks " + name));
            QVERIFY(doc.resourceInfoData->getResourceInfoByName(name));
        }
    }

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    QVERIFY2(doc.save(out), qPrintable(doc.errorString()));
    // Checks with a second parser that the export is well-formed, where xmllint is installed.
    // Execute waits for the program to end, and 0 is its exit code for a file without errors.
    if (hasTool("xmllint"))
        QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), out}), 0);
    VLDocument again;
    QVERIFY2(again.loadFromXml(out), qPrintable(again.errorString()));
    // Compares the two models, not the two files: the export may add or leave out elements as long
    // as the tasks, dates, links and resource names survive.
    QCOMPARE(outline(again), outline(doc));
}

void TestMsProjectXml::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not xml") << QByteArray("PK\x03\x04 zip bytes") << "not well-formed";
    // The first 200 bytes end inside the project's opening settings, before Tasks, so the parser
    // meets the end of the file with Project still open.
    QTest::newRow("cut short") << project(task(1, "A", 1)).left(200) << "not well-formed";
    QTest::newRow("foreign root") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << "rather than";
    // Both entity rows expect the message about the document type. The second one's entity grows
    // to just 40 letters, so no size limit could be what stops it: the declaration itself is
    // refused, before any entity is put in place.
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Project [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<Project><Name>&x;</Name></Project>")
        << "document type";
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Project [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                      "<Project><Name>&b;</Name></Project>")
        << "document type";
    // With no document type an entity other than the five built into XML is undefined, which makes
    // the file not well-formed. A document type after the root breaks the grammar of XML too, and
    // so gets the same message and not the one for a document type.
    QTest::newRow("entity outside a document type")
        << project(task(1, "A", 1, "<Notes>&lol;</Notes>")) << "not well-formed";
    QTest::newRow("document type after the root")
        << QByteArray(project(task(1, "A", 1)) + "<!DOCTYPE Project [<!ENTITY a \"a\">]>") << "not well-formed";
    // The nesting rows put the same 300 levels into each section: a project element, a calendar, a
    // resource and an assignment. A task has its own test in deepNestingInsideATaskIsRefused. A
    // change to how one section is read can thus not lose the limit there unnoticed.
    QTest::newRow("nesting in a project element")
        << project(task(1, "A", 1), "<ExtendedAttributes>" + nested(300) + "</ExtendedAttributes>") << "256 deep";
    QTest::newRow("nesting in a calendar")
        << project(task(1, "A", 1), "<Calendars><Calendar><UID>1</UID><Name>" + nested(300) + "</Name></Calendar></Calendars>")
        << "256 deep";
    QTest::newRow("nesting in a resource")
        << project(task(1, "A", 1)).replace("</Tasks>", "</Tasks><Resources><Resource><UID>1</UID><Name>" + nested(300)
                                                         + "</Name></Resource></Resources>")
        << "256 deep";
    QTest::newRow("nesting in an assignment")
        << project(task(1, "A", 1)).replace("</Tasks>", "</Tasks><Assignments><Assignment><TaskUID>1</TaskUID><Work>"
                                                         + nested(300) + "</Work></Assignment></Assignments>")
        << "256 deep";
    // A readable task comes before the broken one, so the failure strikes after part of the plan
    // was read. That makes the check for an unchanged document meaningful in these two rows.
    QTest::newRow("start unreadable")
        << project(task(1, "A", 1) + "<Task><UID>2</UID><Name>B</Name><Start>soon</Start></Task>") << "start";
    QTest::newRow("duration unreadable")
        << project(task(1, "A", 1) + "<Task><UID>2</UID><Name>B</Name><Duration>long</Duration></Task>") << "duration";
}

// A file that fails leaves the document exactly as it was.
void TestMsProjectXml::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    VLDocument doc;
    // The document starts with content, a path and the usual two working periods, so that anything
    // an aborted import clears or overwrites can be seen. An empty document would pass without
    // proving this.
    TestSupport::addTask(doc, QStringLiteral("Kept"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 2);
    doc.filePath = QStringLiteral("/old/path.vlpx");
    const QStringList before = outline(doc);
    QVERIFY(!doc.loadFromXml(writeFile(dir, QStringLiteral("bad.xml"), bytes)));
    QVERIFY2(doc.errorString().contains(message), qPrintable(doc.errorString()));
    QCOMPARE(outline(doc), before);
    QCOMPARE(doc.filePath, QStringLiteral("/old/path.vlpx"));
    QCOMPARE(doc.dayTimeList.size(), 2);
    // A file that does not exist must leave the document alone as well. It runs on the same
    // document after the failed load, so two failures in a row are covered.
    QVERIFY(!doc.loadFromXml(dir.filePath(QStringLiteral("missing.xml"))));
    QCOMPARE(outline(doc), before);
}

void TestMsProjectXml::datesKeepTheirDay_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("finish");
    // The end of one working day is the start of the next in working time; each keeps the
    // date the file gave it. 11 August 2023 and 2 March 2001 are Fridays.
    QTest::newRow("milestone on a Friday evening") << "mpxjnet-msproject-sample1.xml" << "Milestone 2"
                                                   << "2023-08-11T17:00:00" << "2023-08-11T17:00:00";
    QTest::newRow("milestone without its flag") << "projectlibre-openproj-new-product.xml" << "Prototype completed"
                                                << "2001-03-02T17:00:00" << "2001-03-02T17:00:00";
    QTest::newRow("start at a day's end") << "projectlibre-openproj-new-product.xml" << "Regional Promotions"
                                          << "2001-04-25T17:00:00" << "2001-05-23T17:00:00";
    QTest::newRow("milestone at a day's start") << "mpxj-project2002-sample-oneline.xml" << "Third task"
                                                << "2003-01-07T08:00:00" << "2003-01-07T08:00:00";
    QTest::newRow("finish at a day's start") << "mpxj-project2002-sample-oneline.xml" << "First Task"
                                             << "2003-01-07T08:00:00" << "2003-03-18T08:00:00";
}

void TestMsProjectXml::datesKeepTheirDay()
{
    QFETCH(QString, sample);
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QString, finish);
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/")) + sample), qPrintable(doc.errorString()));
    const VLTaskInfo *task = taskNamed(doc, name);
    QVERIFY(task);
    const QString minute = QStringLiteral("yyyy-MM-ddThh:mm");
    QCOMPARE(VLTaskInfo::showDateTime(&doc, task->start, true).toString(minute), start.left(16));
    // A milestone has to have equal stored values. Showing its finish through the finish rule
    // could give another day for the same moment, since a midnight reads as the evening before, so
    // the values are compared directly.
    if (start == finish)
        QCOMPARE(task->finish, task->start);
    else
        QCOMPARE(VLTaskInfo::showDateTime(&doc, task->finish, false).toString(minute), finish.left(16));
    QTemporaryDir dir;
    // The native file has to keep the distinction between the end of one day and the start of the
    // next as well, which is why each sample is also sent through .vlpx. Here the full text with
    // seconds is compared, whereas the model was checked to the minute.
    for (bool throughVlpx : {false, true}) {
        const QDomElement again = elementNamed(exportAgain(sample, throughVlpx, dir), name);
        QCOMPARE(child(again, "Start"), start);
        QCOMPARE(child(again, "Finish"), finish);
    }
}

// An empty resource UID in a row means the task's first assignment, whoever it is for. The rows
// with -65535 or -1 name the placeholder for work without a resource, and the two spellings must
// be found again as the file had them.
void TestMsProjectXml::workOfAssignments_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resourceUid");
    QTest::addColumn<QString>("work");
    // A day of 08:00 - 17:00 in the calendar, 12:00 - 21:00 as the default times.
    QTest::newRow("unassigned on another default day") << "ganttproject-holidays-2010.xml" << "task1" << "-65535"
                                                       << "PT32H0M0S";
    // 40 hours over eight working days of its own calendar.
    QTest::newRow("task with a calendar of its own") << "mpxjnet-msproject-sample1.xml" << "Task 6" << "" << "PT40H0M0S";
    QTest::newRow("half-time with work of its own") << "mpxj-project2002-sample-oneline.xml" << "Second Task" << ""
                                                    << "PT200H0M0S";
    QTest::newRow("unassigned without work") << "mpxj-project2007-null-tasks.xml" << "Task 2" << "-65535" << "PT0H0M0S";
    QTest::newRow("no resource as -1") << "aspose-net870-createcalendar.xml" << "Task2" << "-1" << "PT8H0M0S";
}

// Each assignment's work comes back as the file had it; the days of the breakdown add up to it.
void TestMsProjectXml::workOfAssignments()
{
    QFETCH(QString, sample);
    QFETCH(QString, name);
    QFETCH(QString, resourceUid);
    QFETCH(QString, work);
    QTemporaryDir dir;
    const QDomDocument dom = exportAgain(sample, false, dir);
    // The assignment names its task by UID, and the export may have numbered the tasks anew. The
    // UID is therefore looked up by name in the exported file and not taken from the sample.
    const QString taskUid = child(elementNamed(dom, name), "UID");
    QVERIFY(!taskUid.isEmpty());
    const QDomElement assignments = dom.documentElement().firstChildElement(QStringLiteral("Assignments"));
    QDomElement found;
    for (QDomElement a = assignments.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        if (child(a, "TaskUID") == taskUid && (resourceUid.isEmpty() || child(a, "ResourceUID") == resourceUid)) {
            found = a;
            break;
        }
    }
    QVERIFY(!found.isNull());
    QCOMPARE(child(found, "Work"), work);
    // Total and parts are read with the same eight-hour form, whatever the plan's own working day
    // is. The scale is the same on both sides, so it does not affect whether they add up.
    const MsProjectText hours(QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    unsigned int sum = 0;
    int entries = 0;
    for (QDomElement p = found.firstChildElement(QStringLiteral("TimephasedData")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("TimephasedData")), ++entries) {
        unsigned int value = 0;
        QVERIFY(hours.readDuration(child(p, "Value"), value));
        sum += value;
    }
    unsigned int total = 0;
    QVERIFY(hours.readDuration(work, total));
    // Each entry is written in whole seconds of work, and one of those is three stored seconds, so
    // the sum may be off by three for each entry. An assignment without a breakdown, as one with
    // no work may be, is not compared.
    if (entries > 0)
        QVERIFY2(qAbs(qint64(sum) - qint64(total)) <= 3 * entries, qPrintable(QString::number(sum)));
}

// Work the planner computes: a full-time assignment's work is the task's duration.
void TestMsProjectXml::ownWorkFollowsDuration()
{
    VLDocument doc;
    VLTaskInfo *task = TestSupport::addTask(doc, QStringLiteral("Dig"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 5);
    // Gives the task its set of Microsoft Project texts before resources are added, as an imported
    // task would have them.
    task->initMicroAttr(true);
    task->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    task->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
    task->getResourceByName(QStringLiteral("Bob"))->units = 0.5;
    // Bob's share is set directly on his resource entry, after his work was worked out for the
    // full share. The work has to be computed again before the export, or it would be that of a
    // full-time assignment.
    task->updateResourceWorkSecs(&doc);
    TestSupport::addTask(doc, QStringLiteral("Wait"), QDateTime(QDate(2024, 3, 11), QTime(0, 0)), 2)->initMicroAttr(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("own.xml"));
    QVERIFY2(doc.saveXml(path, false, true), qPrintable(doc.errorString()));
    const QDomDocument dom = readDom(path);
    QStringList works;
    const QDomElement assignments = dom.documentElement().firstChildElement(QStringLiteral("Assignments"));
    for (QDomElement a = assignments.firstChildElement(); !a.isNull(); a = a.nextSiblingElement())
        works.append(child(a, "Units") + ' ' + child(a, "Work"));
    // Five days are 40 hours, so Ann at full time has 40 and Bob at half has 20. The two-day task
    // without resources is still written as an assignment, with units 1 and 16 hours. The task's
    // Duration stays at 40 hours, however many people share it.
    QCOMPARE(works, QStringList({"1 PT40H0M0S", "0.5 PT20H0M0S", "1 PT16H0M0S"}));
    QCOMPARE(child(elementNamed(dom, QStringLiteral("Dig")), "Duration"), QStringLiteral("PT40H0M0S"));
}

// A file whose MinutesPerDay (450) is not its calendar's working day (8 hours): the dates come
// through the calendar to the minute and the durations keep their hours.
void TestMsProjectXml::workingDayOfTheFile()
{
    VLDocument doc;
    QVERIFY(doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/mpxj-project2007-null-tasks.xml"))));
    // Two periods, 08:00 to some break and on to 17:00, show that the day was taken from the
    // calendar. The 450 minutes of the file would have needed a shorter one.
    QCOMPARE(doc.dayTimeList.size(), 2);
    QCOMPARE(doc.dayTimeList.at(0)->startSecs, 8u * 3600);
    QCOMPARE(doc.dayTimeList.at(1)->finishSecs, 17u * 3600);
    const VLTaskInfo *task = taskNamed(doc, QStringLiteral("Task 1"));
    QVERIFY(task);
    QCOMPARE(VLTaskInfo::showDateTime(&doc, task->start, true), QDateTime(QDate(2008, 11, 3), QTime(9, 0)));
    QCOMPARE(VLTaskInfo::showDateTime(&doc, task->finish, false), QDateTime(QDate(2008, 11, 14), QTime(12, 0)));
    // 75 hours, as stored and as the dates count them.
    QCOMPARE(MsProjectWriter::textForm(doc).durationText(task->durationSecs), QStringLiteral("PT75H0M0S"));
    // Monday from 09:00 gives 7 hours, eight full days give 64, and the last Friday until 12:00
    // gives 4, together 75. In days of eight hours that is 9.375, and times 8 it is 75 again. With
    // the file's 450 minutes it would be 10 days, which would not fit the dates.
    const unsigned int counted = VLTaskInfo::getDurationSecs(&doc, task->start, task->finish, UnitDay);
    QCOMPARE(qRound(VLTaskInfo::getDurationValue(&doc, counted, UnitDay) * 8), 75);
    QCOMPARE(counted, task->durationSecs);
    QVERIFY(doc.microImportNotes.join(QLatin1Char('\n')).contains(QStringLiteral("450 minutes")));
}

// Without working times in a calendar the day is the default times less the break that the
// file's MinutesPerDay leaves; durations count in those minutes.
void TestMsProjectXml::workingDayFromDefaults()
{
    const QByteArray bytes =
        "<?xml version=\"1.0\"?><Project><DefaultStartTime>08:00:00</DefaultStartTime>"
        "<DefaultFinishTime>16:00:00</DefaultFinishTime><MinutesPerDay>420</MinutesPerDay><Tasks>"
        "<Task><UID>1</UID><ID>1</ID><Name>Seven</Name><Start>2024-03-04T08:00:00</Start>"
        "<Finish>2024-03-08T16:00:00</Finish><Duration>PT35H0M0S</Duration></Task></Tasks></Project>";
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("seven.xml"), bytes)), qPrintable(doc.errorString()));
    // From 08:00 to 16:00 are 480 minutes. Less the 420 of MinutesPerDay, 60 are left for the
    // break, which is placed from 12:00 to 13:00 and so makes two periods out of one.
    QCOMPARE(doc.dayTimeList.size(), 2);
    QCOMPARE(doc.dayTimeList.at(0)->finishSecs, 12u * 3600);
    QCOMPARE(doc.dayTimeList.at(1)->startSecs, 13u * 3600);
    const VLTaskInfo *task = doc.taskInfoList.value(0);
    QVERIFY(task);
    // 35 hours in days of seven hours are five days, stored as 5 times 86400. Read at eight hours
    // a day they would be 4.375 days and the finish would no longer match the duration.
    QCOMPARE(task->durationSecs, 5u * 86400);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, const_cast<VLTaskInfo *>(task)), 5.0);
    // The export must turn the five stored days back into 35 hours, so the seven-hour day has to
    // be kept with the document and not be replaced by the usual eight hours.
    const QString path = dir.filePath(QStringLiteral("again.xml"));
    QVERIFY(doc.save(path));
    const QDomElement again = fileTasks(readDom(path)).value(0);
    QCOMPARE(child(again, "Finish"), QStringLiteral("2024-03-08T16:00:00"));
    QCOMPARE(child(again, "Duration"), QStringLiteral("PT35H0M0S"));
}

void TestMsProjectXml::workingDayFromCalendar_data()
{
    QTest::addColumn<QByteArray>("weekDays");
    QTest::addColumn<QString>("periods");
    // Builds one WeekDay element. Empty times make a day off: DayWorking is 0 and the WorkingTimes
    // element is left out altogether. In this format the days are numbered from Sunday as 1, so 2
    // is Monday and 6 is Friday.
    auto day = [](int type, const QByteArray &times) {
        QByteArray xml = "<WeekDay><DayType>" + QByteArray::number(type) + "</DayType><DayWorking>"
                         + (times.isEmpty() ? "0" : "1") + "</DayWorking>";
        if (!times.isEmpty())
            xml += "<WorkingTimes>" + times + "</WorkingTimes>";
        return xml + "</WeekDay>";
    };
    auto time = [](const char *from, const char *to) {
        return QByteArray("<WorkingTime><FromTime>") + from + "</FromTime><ToTime>" + to + "</ToTime></WorkingTime>";
    };
    const QByteArray normal = time("08:00:00", "12:00:00") + time("13:00:00", "17:00:00");
    // Friday stands first in the file, so taking the first working day found would give four
    // hours. The expected periods are seconds since midnight: 28800 is 08:00 and 61200 is 17:00.
    QTest::newRow("Monday's times, not a short Friday")
        << day(6, time("08:00:00", "12:00:00")) + day(2, normal) << "28800-43200 46800-61200";
    // A period that ends at 00:00:00 ends at the following midnight, 86400, not at 0. Taken as 0,
    // its end would lie before its start at 14:00.
    QTest::newRow("a shift to midnight") << day(2, time("14:00:00", "00:00:00")) << "50400-86400";
    // Periods that overlap cannot be used, and the day falls back to the default times. 10:00 to
    // 18:00 less 420 minutes leaves one hour of break: 10:00 to 12:00 and 13:00 to 18:00 are two
    // and five hours, the seven that MinutesPerDay asks for.
    QTest::newRow("overlapping times: the default day")
        << day(2, time("08:00:00", "13:00:00") + time("12:00:00", "17:00:00")) << "36000-43200 46800-64800";
    QTest::newRow("no working times: the default day") << day(2, QByteArray()) << "36000-43200 46800-64800";
}

// The working day comes from the project calendar's times; without usable ones from the
// default times (10:00 - 18:00 here) less the break of MinutesPerDay.
void TestMsProjectXml::workingDayFromCalendar()
{
    QFETCH(QByteArray, weekDays);
    QFETCH(QString, periods);
    const QByteArray bytes =
        "<?xml version=\"1.0\"?><Project><CalendarUID>1</CalendarUID><DefaultStartTime>10:00:00</DefaultStartTime>"
        "<DefaultFinishTime>18:00:00</DefaultFinishTime><MinutesPerDay>420</MinutesPerDay><Calendars><Calendar>"
        "<UID>1</UID><WeekDays>" + weekDays + "</WeekDays></Calendar></Calendars><Tasks/></Project>";
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("calendar.xml"), bytes)), qPrintable(doc.errorString()));
    QStringList got;
    // The periods are joined in the order the document holds them, so their order and number are
    // checked along with their limits. The project has no tasks, which shows that the day does not
    // depend on them.
    for (const VLDayTime *period : qAsConst(doc.dayTimeList))
        got.append(QStringLiteral("%1-%2").arg(period->startSecs).arg(period->finishSecs));
    QCOMPARE(got.join(QLatin1Char(' ')), periods);
}

void TestMsProjectXml::zeroLength_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<bool>("zero");
    // A finish before the start counts as no length, the same as an equal one, so no task gets a
    // negative duration. One minute is already a length, and a missing finish is not taken for an
    // equal one: such a task may still have a duration of its own.
    QTest::newRow("the same moment") << "2024-03-08T17:00:00" << "2024-03-08T17:00:00" << true;
    QTest::newRow("finish before start") << "2024-03-08T17:00:00" << "2024-03-08T08:00:00" << true;
    QTest::newRow("a later day") << "2024-03-08T17:00:00" << "2024-03-11T08:00:00" << false;
    QTest::newRow("later the same day") << "2024-03-08T08:00:00" << "2024-03-08T08:01:00" << false;
    QTest::newRow("no finish") << "2024-03-08T08:00:00" << "" << false;
}

void TestMsProjectXml::zeroLength()
{
    QFETCH(QString, start);
    QFETCH(QString, finish);
    QFETCH(bool, zero);
    QCOMPARE(MsProjectText::isZeroLength(start, finish), zero);
}

void TestMsProjectXml::projectSummaryWithUidOfItsOwn()
{
    VLDocument doc;
    QVERIFY(doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/projectlibre-openproj-new-product.xml"))));
    // The summary of this file does not have UID 0, so it can be recognised just by its ID and
    // level. If it were taken for a task there would be 43, with everything else one level deeper.
    QCOMPARE(doc.taskInfoList.size(), 42);
    QVERIFY(!taskNamed(doc, QStringLiteral("Product #23 Development")));
    QCOMPARE(doc.taskInfoList.first()->name, QStringLiteral("Begin project"));
    QCOMPARE(doc.taskInfoList.first()->level, 1);
    QCOMPARE(taskNamed(doc, QStringLiteral("Design Phase"))->level, 1);
    QCOMPARE(taskNamed(doc, QStringLiteral("Prototype design"))->level, 2);

    // Level 0 as the top of the outline, the way some writers number it, with the summary as ID 0.
    const QByteArray bytes = project(task(7, "Summary", 0, "<ID>0</ID>").replace("<ID>7</ID>", "")
                                     + task(1, "Phase", 0) + task(2, "Step", 1) + task(3, "Other", 0));
    QTemporaryDir dir;
    VLDocument top;
    QVERIFY(top.loadFromXml(writeFile(dir, QStringLiteral("levels.xml"), bytes)));
    QCOMPARE(names(top), QStringList({"Phase", "Step", "Other"}));
    QList<int> levels;
    for (const VLTaskInfo *t : qAsConst(top.taskInfoList))
        levels.append(t->level);
    // With the summary gone, the file's levels 0, 1 and 0 are shifted by one. The model counts its
    // outline from 1.
    QCOMPARE(levels, QList<int>({1, 2, 1}));
}

// Loops of links and outline levels that jump end in bounded work and a usable outline.
void TestMsProjectXml::outlineAndLinkRepairs()
{
    // The defaults give a plain link of type 1, finish-to-start, without lag. The link to Lagged
    // sets both, so that one link calls up two different notes.
    auto pred = [](int uid, int type = 1, int lag = 0) {
        return "<PredecessorLink><PredecessorUID>" + QByteArray::number(uid) + "</PredecessorUID><Type>"
               + QByteArray::number(type) + "</Type><LinkLag>" + QByteArray::number(lag) + "</LinkLag></PredecessorLink>";
    };
    // No UID 0 summary, levels from 0 as some writers do, a jump from 0 to 3, UIDs unlike IDs.
    const QByteArray tasks = task(10, "Top", 0, pred(30)) + task(20, "Deep", 3, pred(10) + pred(99))
                             + task(30, "Next", 1, pred(20) + pred(30)) + task(40, "Lagged", 0, pred(30, 3, 4800))
                             + "<Task><UID>50</UID><IsNull>1</IsNull></Task>";
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("loops.xml"), project(tasks))), qPrintable(doc.errorString()));
    QCOMPARE(names(doc), QStringList({"Top", "Deep", "Next", "Lagged"}));
    QList<int> levels;
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList))
        levels.append(t->level);
    // The file's levels are 0, 3, 1 and 0. A task can be at most one level below the one before
    // it, so the 3 comes down to a child of Top, level 2, and the 1 becomes 2 as well. Next is
    // then a sibling of Deep and not its parent.
    QCOMPARE(levels, QList<int>({1, 2, 2, 1}));
    QCOMPARE(doc.taskInfoList.at(1)->parentId, doc.taskInfoList.at(0)->id);
    QCOMPARE(doc.taskInfoList.at(2)->parentId, doc.taskInfoList.at(0)->id);
    QVERIFY(doc.taskInfoList.at(0)->isParent());
    // Top <- Next <- Deep <- Top was a loop: one link of it is gone, the rest holds in both lists.
    int links = 0;
    // A link is stored twice, with the successor in dependOnIds and with the predecessor in
    // dependIds. A repair that removed it on one side only would leave the two lists contradicting
    // each other.
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList)) {
        links += t->dependOnIds.size();
        for (unsigned int id : t->dependOnIds)
            QVERIFY(doc.getTaskInfoByID(id)->dependIds.contains(t->id));
    }
    // Six links are in the file. The one to UID 99 and that of Next to itself name no other task
    // and are dropped, and one of the three in the loop goes to break it. Two of the loop and the
    // one of Lagged remain, the latter in spite of its type and lag.
    QCOMPARE(links, 3);
    QCOMPARE(doc.taskInfoList.at(3)->dependOnIds, QList<unsigned int>({doc.taskInfoList.at(2)->id}));
    const QString notes = doc.microImportNotes.join(QLatin1Char('\n'));
    QVERIFY2(notes.contains(QStringLiteral("closed a loop")), qPrintable(notes));
    QVERIFY(notes.contains(QStringLiteral("another type than finish-to-start")));
    QVERIFY(notes.contains(QStringLiteral("lag")));
    QVERIFY(notes.contains(QStringLiteral("named no other task")));
    QVERIFY(notes.contains(QStringLiteral("outline levels")));
    QVERIFY2(notes.contains(QStringLiteral("1 blank row was left out.")), qPrintable(notes));
}

// A document that never imported a file writes a complete file of its own, in schema order.
void TestMsProjectXml::ownDocumentExport()
{
    VLDocument doc;
    doc.setFileName(QStringLiteral("Plan"));
    const QDateTime monday(QDate(2024, 3, 4), QTime(0, 0));
    VLTaskInfo *phase = TestSupport::addTask(doc, QStringLiteral("Phase"), monday, 5);
    VLTaskInfo *a = TestSupport::addTask(doc, QStringLiteral("Ärger & <Co>"), monday, 2, phase->id);
    VLTaskInfo *b = TestSupport::addTask(doc, QStringLiteral("B"), monday.addDays(2), 3, phase->id);
    TestSupport::link(doc, a->id, b->id);
    a->percent = 0.5;
    a->notes = QStringLiteral("note");
    // The texts are set up here for tasks that were made in the program, after progress and notes
    // were given. The UIDs exist from then on, which is why the clash below is made after this
    // loop and not before.
    for (VLTaskInfo *t : {phase, a, b})
        t->initMicroAttr(true);
    b->microUid = a->microUid; // a clash the writer must resolve
    // The resource is added to the task alone and not to the document's resource list. The writer
    // still has to put it into the file's Resources, or the import further down would not find
    // Ann. The list on the task takes the raw pointer.
    auto *r = new Resource;
    r->name = QStringLiteral("Ann");
    a->resourceList.append(r);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("own.xml"));
    QVERIFY2(doc.saveXml(path, false, true), qPrintable(doc.errorString()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    // UTF-8 as it stands, the markup characters escaped.
    QVERIFY(bytes.contains(QStringLiteral("Ärger &amp; &lt;Co&gt;").toUtf8()));
    // The raw bytes were checked above because a parser would hide how the name was escaped. From
    // here on the parsed tree is used, where the escapes are resolved.
    const QDomDocument dom = readDom(path);
    const QDomElement root = dom.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("xmlns")), QStringLiteral("http://schemas.microsoft.com/project"));
    QCOMPARE(child(root, "DefaultStartTime"), QStringLiteral("08:00:00"));
    QCOMPARE(child(root, "DefaultFinishTime"), QStringLiteral("17:00:00"));
    QCOMPARE(child(root, "MinutesPerDay"), QStringLiteral("480"));
    // The project's dates are the outer limits of its tasks: Phase starts on Monday the 4th and
    // its five days end on Friday the 8th, when B's three days from Wednesday end too.
    QCOMPARE(child(root, "StartDate"), QStringLiteral("2024-03-04T08:00:00"));
    QCOMPARE(child(root, "FinishDate"), QStringLiteral("2024-03-08T17:00:00"));
    QStringList rootOrder;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        rootOrder.append(e.tagName());
    QVERIFY(rootOrder.indexOf(QStringLiteral("Calendars")) < rootOrder.indexOf(QStringLiteral("Tasks")));
    QVERIFY(rootOrder.indexOf(QStringLiteral("Tasks")) < rootOrder.indexOf(QStringLiteral("Resources")));
    QCOMPARE(rootOrder.last(), QStringLiteral("Assignments"));

    // Schema order of the task fields we write.
    const QStringList order = QStringLiteral(
        "UID ID Name Type IsNull CreateDate WBS OutlineNumber OutlineLevel Priority Start Finish Duration "
        "DurationFormat Work ResumeValid EffortDriven Recurring OverAllocated Estimated Milestone Summary Critical "
        "IsSubproject IsSubprojectReadOnly ExternalTask EarlyStart EarlyFinish LateStart LateFinish StartVariance "
        "FinishVariance WorkVariance FreeSlack TotalSlack FixedCost FixedCostAccrual PercentComplete "
        "PercentWorkComplete Cost OvertimeCost OvertimeWork ActualStart ActualFinish ActualDuration ActualCost "
        "ActualOvertimeCost ActualWork ActualOvertimeWork RegularWork RemainingDuration RemainingCost RemainingWork "
        "RemainingOvertimeCost RemainingOvertimeWork ACWP CV ConstraintType CalendarUID ConstraintDate "
        "LevelAssignments LevelingCanSplit LevelingDelay LevelingDelayFormat IgnoreResourceCalendar Notes HideBar "
        "Rollup BCWS BCWP PhysicalPercentComplete EarnedValueMethod PredecessorLink ActualWorkProtected "
        "ActualOvertimeWorkProtected").split(QLatin1Char(' '));
    const QList<QDomElement> tasks = fileTasks(dom);
    QCOMPARE(tasks.size(), 3);
    // UID 0 is taken from the beginning, as it stands for the project summary. A task that was
    // given 0 would count as a duplicate.
    QSet<QString> uids{QStringLiteral("0")};
    for (const QDomElement &t : tasks) {
        int last = -1;
        int nameCount = 0;
        for (QDomElement e = t.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const int at = order.indexOf(e.tagName());
            // The position may repeat, since a task can have several PredecessorLink elements, but
            // it may not go back. A tag that is missing from the list has position -1 and fails
            // after any listed one.
            QVERIFY2(at >= last, qPrintable(e.tagName()));
            last = at;
            nameCount += e.tagName() == QLatin1String("Name");
            // Elements with children of their own, such as a link, have no text worth checking. A
            // leaf without text fails, because an optional value that is not set should be left
            // out of the file.
            if (e.firstChildElement().isNull())
                QVERIFY2(!e.text().isEmpty(), qPrintable(e.tagName() + " is empty"));
        }
        QCOMPARE(nameCount, 1);
        QVERIFY2(!uids.contains(child(t, "UID")), "UIDs are unique");
        uids.insert(child(t, "UID"));
    }
    QCOMPARE(child(tasks.at(0), "Summary"), QStringLiteral("1"));
    QCOMPARE(child(tasks.at(1), "OutlineNumber"), QStringLiteral("1.1"));
    QCOMPARE(child(tasks.at(1), "OutlineLevel"), QStringLiteral("2"));
    QCOMPARE(child(tasks.at(1), "Start"), QStringLiteral("2024-03-04T08:00:00"));
    QCOMPARE(child(tasks.at(1), "Finish"), QStringLiteral("2024-03-05T17:00:00"));
    QCOMPARE(child(tasks.at(1), "Duration"), QStringLiteral("PT16H0M0S"));
    QCOMPARE(child(tasks.at(1), "PercentComplete"), QStringLiteral("50"));
    // A and B went in with the same UID. The link must point to the number A was finally given, so
    // the writer has to settle the UIDs before it writes any link.
    QCOMPARE(child(tasks.at(2).firstChildElement(QStringLiteral("PredecessorLink")), "PredecessorUID"),
             child(tasks.at(1), "UID"));

    VLDocument back;
    QVERIFY2(back.loadFromXml(path), qPrintable(back.errorString()));
    QCOMPARE(outline(back), outline(doc));
    QVERIFY(back.resourceInfoData->getResourceInfoByName(QStringLiteral("Ann")));

    // A cross-check with the import stylesheet of Planner, an independent reader of the format. It
    // runs only where both xsltproc and the stylesheet are installed. The second task must be
    // nested inside Phase, which shows that the outline levels are understood in the same way.
    if (hasTool("xsltproc") && QFile::exists(QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl"))) {
        QProcess xslt;
        xslt.start(QStringLiteral("xsltproc"), {QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl"), path});
        QVERIFY(xslt.waitForFinished(30000));
        const QDomDocument planner = [&] { QDomDocument d; d.setContent(xslt.readAllStandardOutput()); return d; }();
        const QDomNodeList plannerTasks = planner.elementsByTagName(QStringLiteral("task"));
        QCOMPARE(plannerTasks.size(), 3);
        QCOMPARE(plannerTasks.at(0).toElement().attribute(QStringLiteral("name")), QStringLiteral("Phase"));
        QCOMPARE(plannerTasks.at(1).parentNode().toElement().attribute(QStringLiteral("name")), QStringLiteral("Phase"));
        QCOMPARE(planner.elementsByTagName(QStringLiteral("predecessor")).size(), 1);
    }
}

// Work day by day: completed days first, the day where completion ends split, days off skipped.
void TestMsProjectXml::holidaysThroughNativeFile_data()
{
    QTest::addColumn<bool>("listOnly");
    QTest::newRow("both forms") << false;
    // Later writers give only the exception list, its dates in a time period.
    QTest::newRow("exception list") << true;
}

// A plan's days off and extra working days go out with its calendar and come back: a task over
// a holiday keeps its working days after .vlpx, .xml and the import.
void TestMsProjectXml::holidaysThroughNativeFile()
{
    QFETCH(bool, listOnly);
    VLDocument doc;
    doc.setFileName(QStringLiteral("Holidays"));
    // Adds one exception to the calendar list directly. A working exception gets a single period
    // of 32400 to 43200, which is 09:00 to 12:00, and a day off keeps an empty list. The three
    // calls below make a single day, a range of days and an extra Saturday.
    const auto exception = [&](const char *name, QDate from, QDate to, bool work) {
        auto *day = new VLCalendar;
        day->isException = true;
        day->isWork = work;
        day->exceptionName = QString::fromLatin1(name);
        day->startDate = from;
        day->finishDate = to;
        if (work)
            day->dayTimeList = {new VLDayTime(32400, 43200)};
        doc.calendarList.append(day);
    };
    exception("Carnival", QDate(2024, 3, 5), QDate(2024, 3, 5), false);
    exception("Works outing", QDate(2024, 3, 13), QDate(2024, 3, 15), false);
    exception("Inventory", QDate(2024, 3, 9), QDate(2024, 3, 9), true);
    // The exceptions were put into the list by hand, so the document is told before anything
    // counts working days. The duration below depends on Tuesday being off.
    doc.calendarsChanged();
    // Monday to Thursday's midnight with Tuesday off: two working days.
    VLTaskInfo *task = TestSupport::addTask(doc, QStringLiteral("Over the holiday"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 3);
    // The task was made with a length of three days. The duration is counted again from its dates
    // through the calendar, which leaves Monday and Wednesday.
    task->durationSecs = VLTaskInfo::getDurationSecs(&doc, task->start, task->finish, task->durationUnits);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, task), 2.0);

    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("plan.vlpx"));
    QVERIFY2(doc.save(native), qPrintable(doc.errorString()));
    VLDocument reopened;
    QVERIFY2(reopened.loadFromFile(native), qPrintable(reopened.errorString()));
    const QString xml = dir.filePath(QStringLiteral("plan.xml"));
    QVERIFY2(reopened.save(xml), qPrintable(reopened.errorString()));
    if (listOnly) {
        QDomDocument dom = readDom(xml);
        // Exceptions are written in two forms, as week days of type 0 and as a list of their own.
        // Taking out the first form leaves what a later writer would give, so the import has to
        // manage with the list.
        QDomElement days = dom.documentElement().firstChildElement(QStringLiteral("Calendars"))
                               .firstChildElement(QStringLiteral("Calendar")).firstChildElement(QStringLiteral("WeekDays"));
        for (QDomElement day = days.firstChildElement(); !day.isNull();) {
            // The next element is fetched before the removal. Once taken out of the tree, a node
            // has no sibling any more and the loop would end at the first exception.
            const QDomElement next = day.nextSiblingElement();
            if (child(day, "DayType") == QLatin1String("0"))
                days.removeChild(day);
            day = next;
        }
        QFile file(xml);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dom.toByteArray());
    }
    VLDocument back;
    QVERIFY2(back.loadFromXml(xml), qPrintable(back.errorString()));
    // Three exceptions, no more: in the row with both forms each day off is in the file twice, and
    // reading them both must not double it. The order of the list has to survive too, since the
    // loop compares by position.
    QCOMPARE(back.calendarList.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const VLCalendar *a = doc.calendarList.at(i);
        const VLCalendar *b = back.calendarList.at(i);
        QCOMPARE(b->exceptionName, a->exceptionName);
        QCOMPARE(b->startDate, a->startDate);
        QCOMPARE(b->finishDate, a->finishDate);
        QCOMPARE(b->isWork, a->isWork);
        QCOMPARE(b->dayTimeList.size(), a->dayTimeList.size());
    }
    QCOMPARE(back.calendarList.at(2)->dayTimeList.first()->startSecs, 32400u);
    QCOMPARE(back.calendarList.at(2)->dayTimeList.first()->finishSecs, 43200u);
    QCOMPARE(back.taskInfoList.size(), 1);
    VLTaskInfo *read = back.taskInfoList.first();
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&back, read), 2.0);
    QCOMPARE(read->start, task->start);
    QCOMPARE(read->finish, task->finish);
}

void TestMsProjectXml::timephasedWork()
{
    VLDocument doc;
    // Thursday to the Monday after: three working days around a weekend.
    VLTaskInfo *t = TestSupport::addTask(doc, QStringLiteral("T"), QDateTime(QDate(2024, 3, 7), QTime(0, 0)), 3);
    // Three calendar days from Thursday would end on Saturday night. The finish is moved to the
    // midnight that ends Monday the 11th, so the weekend lies inside the task.
    t->finish = TestSupport::localSecs(2024, 3, 12);
    t->percent = 0.5;
    t->initMicroAttr(true);
    QDomDocument out;
    QDomElement assignment = out.createElement(QStringLiteral("Assignment"));
    const MsProjectText form(QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    // Called directly on a bare element, without a whole export, so that the breakdown can be read
    // in isolation. The null resource stands for work without an assignee, and the UID for it
    // comes from the writer, -65535 for this task.
    t->saveAssign(assignment, out, &doc, form, 1, MsProjectWriter::unassignedResourceUid(*t), 1.0,
                  MsProjectWriter::workSecs(*t, nullptr));
    QCOMPARE(child(assignment, "ResourceUID"), QStringLiteral("-65535"));
    QCOMPARE(child(assignment, "Work"), QStringLiteral("PT24H0M0S"));
    QStringList entries;
    for (QDomElement p = assignment.firstChildElement(QStringLiteral("TimephasedData")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("TimephasedData")))
        entries.append(child(p, "Type") + ' ' + child(p, "Start") + ' ' + child(p, "Finish") + ' ' + child(p, "Value"));
    // Half of 24 hours is done: Thursday's eight and four of Friday. Type 2 entries are completed
    // work and type 1 what remains. Friday is divided at 12:30, half of the nine clock hours,
    // though each part has four hours of work. Saturday and Sunday have no entry.
    QCOMPARE(entries, QStringList({
        "2 2024-03-07T08:00:00 2024-03-07T17:00:00 PT8H0M0S",
        "2 2024-03-08T08:00:00 2024-03-08T12:30:00 PT4H0M0S",
        "1 2024-03-08T12:30:00 2024-03-08T17:00:00 PT4H0M0S",
        "1 2024-03-11T08:00:00 2024-03-11T17:00:00 PT8H0M0S",
    }));
}

void TestMsProjectXml::saveRoutesAndFailures()
{
    QTemporaryDir dir;
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("A"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 1);
    const QString path = dir.filePath(QStringLiteral("routed.xml"));
    // The general save picks the format by the file's suffix. A Project root shows that the .xml
    // name led to the exchange format and not to the native one.
    QVERIFY(doc.save(path));
    QCOMPARE(readDom(path).documentElement().tagName(), QStringLiteral("Project"));
    // A failed save names why and leaves what was there.
    QVERIFY(!doc.saveXml(dir.filePath(QStringLiteral("no/such/folder/x.xml")), false, true));
    QVERIFY(!doc.errorString().isEmpty());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString locked = dir.filePath(QStringLiteral("locked/kept.xml"));
    QVERIFY(doc.saveXml(locked, false, true));
    const QByteArray before = readDom(locked).toByteArray();
    // Without write permission on the folder no new file can be made in it, which blocks a save
    // that writes beside the old file and then replaces it.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    doc.taskInfoList.first()->name = QStringLiteral("changed");
    const bool saved = doc.saveXml(locked, false, true);
    // The permission is given back before the result is looked at. If a check failed first, the
    // function would return with the folder locked and the temporary folder could not be cleaned
    // up.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A user with full rights is not stopped by the permissions, so the save may succeed. Only
    // when it fails must the old content be there, and the changed task name makes sure that a
    // half-done save would be visible.
    if (!saved)
        QCOMPARE(readDom(locked).toByteArray(), before);
}

// A generated plan of 1,000 tasks out and back in keeps its outline (the timing is a benchmark).
void TestMsProjectXml::lastSavedFollowsTheDocumentClock_data()
{
    QTest::addColumn<bool>("imported");
    QTest::newRow("own document") << false;
    QTest::newRow("imported file") << true;
}

void TestMsProjectXml::lastSavedFollowsTheDocumentClock()
{
    QFETCH(bool, imported);
    QTemporaryDir dir;
    VLDocument doc;
    if (imported) {
        // The imported file brings an old LastSaved of its own. As the export writes back project
        // elements that it kept from the file, this row makes sure the old time is replaced.
        const QString in = writeFile(dir, QStringLiteral("in.xml"),
                                     project(task(1, "A", 1), "<LastSaved>2001-01-01T00:00:00</LastSaved>"));
        QVERIFY2(doc.loadFromXml(in), qPrintable(doc.errorString()));
    } else {
        TestSupport::addTask(doc, QStringLiteral("A"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 2);
    }
    // A fixed present for the document makes the expected text exact. The time is written as it
    // is, 09:30, without the stretching between the clock and the stored day that task dates go
    // through.
    doc.fixedNowSecs = TestSupport::localSecs(2024, 3, 7, 9, 30);
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    QVERIFY2(doc.saveXml(out, false, true), qPrintable(doc.errorString()));
    QCOMPARE(child(readDom(out).documentElement(), "LastSaved"), QStringLiteral("2024-03-07T09:30:00"));
}

void TestMsProjectXml::thousandTasksKeepOutline()
{
    // 50 phases of 19 linked tasks each.
    VLDocument doc;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    for (int phase = 0; phase < 50; ++phase) {
        VLTaskInfo *summary = TestSupport::addTask(doc, QStringLiteral("Phase %1").arg(phase), start, 40);
        VLTaskInfo *previous = nullptr;
        for (int k = 0; k < 19; ++k) {
            VLTaskInfo *t = TestSupport::addTask(doc, QStringLiteral("Task %1.%2").arg(phase).arg(k),
                                                 start.addDays(phase % 300 + 2 * k), 2, summary->id);
            t->percent = (k % 5) / 4.0;
            // Links stay within a phase: the pointer starts as null for each one, so its first
            // task has no predecessor and a phase of 19 tasks has 18 links.
            if (previous)
                TestSupport::link(doc, previous->id, t->id);
            previous = t;
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xml"));
    QVERIFY(doc.saveXml(path, false, true));
    VLDocument back;
    QVERIFY2(back.loadFromXml(path), qPrintable(back.errorString()));
    QCOMPARE(back.taskInfoList.size(), 1000);
    QCOMPARE(outline(back), outline(doc));
}

// The reader streams the file; sections that come before what they need are read again, so
// the order of the project's elements does not change what arrives.
void TestMsProjectXml::sectionsInAnyOrder_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    // The head column does not go into the file. It names the section that comes first, and the
    // test builds the body from that.
    QTest::newRow("schema order") << QByteArray() << QByteArray();
    QTest::newRow("working day after the tasks") << QByteArray("<Tasks>") << QByteArray();
    QTest::newRow("assignments first") << QByteArray("<Assignments>") << QByteArray();
}

void TestMsProjectXml::sectionsInAnyOrder()
{
    QFETCH(QByteArray, head);
    // The day is 09:00 to 18:00, not the 08:00 to 17:00 of the other tests. If tasks were
    // converted before this was read and not again afterwards, their offsets within the day would
    // be wrong and the outlines would differ.
    const QByteArray clock = "<DefaultStartTime>09:00:00</DefaultStartTime><DefaultFinishTime>18:00:00</DefaultFinishTime>"
                             "<MinutesPerDay>480</MinutesPerDay>";
    const QByteArray tasks = "<Tasks>" + task(1, "A", 1, "<Priority>300</Priority>")
                             + task(2, "B", 1, "<PredecessorLink><PredecessorUID>1</PredecessorUID></PredecessorLink>")
                             + "</Tasks>";
    const QByteArray resources = "<Resources><Resource><UID>4</UID><Name>Ann</Name></Resource></Resources>";
    const QByteArray assignments = "<Assignments><Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>4</ResourceUID>"
                                   "<Work>PT8H0M0S</Work><Confirmed>1</Confirmed></Assignment></Assignments>";
    const QByteArray open = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">";
    QByteArray body;
    if (head == "<Tasks>")
        body = tasks + clock + resources + assignments;
    else if (head == "<Assignments>")
        body = assignments + clock + resources + tasks;
    else
        body = clock + tasks + resources + assignments;
    QTemporaryDir dir;
    VLDocument ordered;
    QVERIFY(ordered.loadFromXml(writeFile(dir, QStringLiteral("ordered.xml"), open + clock + tasks + resources
                                                                                   + assignments + "</Project>")));
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("any.xml"), open + body + "</Project>")),
             qPrintable(doc.errorString()));
    QCOMPARE(outline(doc), outline(ordered));
    QCOMPARE(doc.microStartTime, QStringLiteral("09:00:00"));
    QCOMPARE(doc.taskInfoList.at(0)->microAttrs[VLTaskInfo::MsPriority], QStringLiteral("300"));
    QCOMPARE(doc.taskInfoList.at(1)->microAttrs[VLTaskInfo::MsConfirmed], QStringLiteral("1"));
    // Reading a section twice must not report its notes twice. The priority above comes from the
    // task and the Confirmed flag from the assignment, so both are checked to reach their task in
    // each order.
    QCOMPARE(doc.microImportNotes, ordered.microImportNotes);
}

void TestMsProjectXml::deepNestingInsideATaskIsRefused()
{
    QByteArray deep;
    for (int i = 0; i < 300; ++i)
        deep += "<x>";
    for (int i = 0; i < 300; ++i)
        deep += "</x>";
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY(!doc.loadFromXml(writeFile(dir, QStringLiteral("deep.xml"), project(task(1, "A", 1, "<Notes>" + deep + "</Notes>")))));
    QVERIFY2(doc.errorString().contains(QStringLiteral("nests elements more than 256 deep")), qPrintable(doc.errorString()));
    // The task itself is readable up to its notes. Since the document was empty before, a task in
    // the list would mean that part of a refused file had been taken over.
    QVERIFY(doc.taskInfoList.isEmpty());
}

// Zero work, costs and flags off are left out of the file; reading it back gives every text.
void TestMsProjectXml::zeroFieldsLeftOutReadBack()
{
    VLDocument doc;
    VLTaskInfo *t = TestSupport::addTask(doc, QStringLiteral("T"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 2);
    t->initMicroAttr(true);
    // One cost is set to something other than zero, so the test shows both sides: Cost is written
    // while the costs still at zero are left out.
    t->microAttrs[VLTaskInfo::MsCost] = QStringLiteral("120");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lean.xml"));
    QVERIFY(doc.saveXml(path, false, true));
    const QDomElement written = elementNamed(readDom(path), QStringLiteral("T"));
    QVERIFY(written.firstChildElement(QStringLiteral("ActualCost")).isNull());
    QVERIFY(written.firstChildElement(QStringLiteral("OvertimeWork")).isNull());
    QVERIFY(written.firstChildElement(QStringLiteral("IsNull")).isNull());
    QCOMPARE(child(written, "Cost"), QStringLiteral("120"));
    QCOMPARE(child(written, "EffortDriven"), QStringLiteral("1"));
    // Critical is written even when it is 0, unlike the other flags that are off. The value comes
    // from the task's own flag, not from its text.
    QCOMPARE(child(written, "Critical"), QStringLiteral("0"));
    VLDocument back;
    QVERIFY2(back.loadFromXml(path), qPrintable(back.errorString()));
    const VLTaskInfo *r = back.taskInfoList.value(0);
    QVERIFY(r);
    // The same range of slots that zeroDefaultElements goes through. Each text the new task had
    // must be there after the import, whether it was in the file or filled in for a missing
    // element. The slots listed below are not compared.
    for (int slot = VLTaskInfo::MsType; slot < VLTaskInfo::MsResourceUID; ++slot) {
        if (slot == VLTaskInfo::MsCreateDate || slot == VLTaskInfo::MsWBS || slot == VLTaskInfo::MsOutlineNumber
            || slot == VLTaskInfo::MsDuration || slot == VLTaskInfo::MsRemainingDuration
            || slot == VLTaskInfo::MsConstraintDate
            || slot == VLTaskInfo::MsCritical) // written from the critical flag
            continue;
        QVERIFY2(r->microAttrs[slot] == t->microAttrs[slot], qPrintable(VLTaskInfo::microElementName(slot)));
    }
}

// What the export writes back of the file is the project's own elements; the tasks and
// assignments live in their records only.
void TestMsProjectXml::onlyTheProjectElementsAreKept()
{
    VLDocument doc;
    QVERIFY(doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/mpxj-project2007-null-tasks.xml"))));
    // This tree goes back into the export. Tasks left in it would be held in memory a second time
    // next to their records. The Calendars are expected to stay, as an example of what belongs to
    // the project as a whole.
    const QDomElement root = doc.microDocument->documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Project"));
    QVERIFY(root.firstChildElement(QStringLiteral("Tasks")).isNull());
    QVERIFY(root.firstChildElement(QStringLiteral("Assignments")).isNull());
    QVERIFY(root.firstChildElement(QStringLiteral("Resources")).isNull());
    QVERIFY(!root.firstChildElement(QStringLiteral("Calendars")).isNull());
}

// A generated plan out, in and out again: the second file is the first one, the model read
// from either is the same, and no task element stands at the value a missing one reads as.
void TestMsProjectXml::generatedPlanOutAndBack()
{
    VLDocument doc;
    PlanGenerator::build(doc, 3000);
    // The project summary is named after the file: the files have one name in three folders.
    QTemporaryDir dir;
    QStringList paths;
    for (const char *folder : {"first", "second", "third"}) {
        QVERIFY(QDir(dir.path()).mkdir(QLatin1String(folder)));
        // The name of the file ends up inside it, so the three exports are all called plan.xml.
        // With different names the bytes could not be equal.
        paths.append(dir.filePath(QLatin1String(folder) + QStringLiteral("/plan.xml")));
    }
    QVERIFY2(doc.saveXml(paths.at(0), false, true), qPrintable(doc.errorString()));
    VLDocument back;
    QVERIFY2(back.loadFromXml(paths.at(0)), qPrintable(back.errorString()));
    QCOMPARE(back.taskInfoList.size(), 3000);
    QCOMPARE(outline(back), outline(doc));
    QVERIFY2(back.saveXml(paths.at(1), false, true), qPrintable(back.errorString()));
    VLDocument again;
    QVERIFY2(again.loadFromXml(paths.at(1)), qPrintable(again.errorString()));
    // The byte comparison starts with the second file, written from an imported plan. The first
    // comes from a plan made in the program, and for that step the outlines are compared. From one
    // import to the next, nothing may change any more.
    QCOMPARE(modelDump(again), modelDump(back));
    QVERIFY(again.saveXml(paths.at(2), false, true));
    QCOMPARE(savedBytes(paths.at(2)), savedBytes(paths.at(1)));

    const QHash<QString, QString> zeroDefaults = zeroDefaultElements();
    // Two known names show that the table was filled. If it were empty, the loop below would pass
    // without having checked anything.
    QVERIFY(zeroDefaults.contains(QStringLiteral("ActualCost")));
    QVERIFY(zeroDefaults.contains(QStringLiteral("OvertimeWork")));
    const QDomDocument dom = readDom(paths.at(1));
    for (const QDomElement &t : fileTasks(dom)) {
        for (QDomElement e = t.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const auto found = zeroDefaults.constFind(e.tagName());
            QVERIFY2(found == zeroDefaults.constEnd() || e.text() != found.value(),
                     qPrintable(child(t, "Name") + ": " + e.tagName() + " at its default"));
        }
    }
}

// The same tasks with every zero element written out read as the file that leaves them out.
void TestMsProjectXml::defaultElementsReadAsMissingOnes()
{
    VLDocument doc;
    PlanGenerator::build(doc, 60);
    QTemporaryDir dir;
    const QString lean = dir.filePath(QStringLiteral("lean.xml"));
    QVERIFY(doc.saveXml(lean, false, true));
    QDomDocument dom = readDom(lean);
    const QHash<QString, QString> zeroDefaults = zeroDefaultElements();
    int added = 0;
    // QDomElement is a handle to a shared node, so changing the loop's copy changes the tree that
    // is written out afterwards.
    for (QDomElement t : fileTasks(dom)) {
        for (auto it = zeroDefaults.constBegin(); it != zeroDefaults.constEnd(); ++it) {
            if (!t.firstChildElement(it.key()).isNull())
                continue;
            QDomElement e = dom.createElement(it.key());
            e.appendChild(dom.createTextNode(it.value()));
            // The new elements go in front of the links. For a task without links the reference is
            // null, and Qt then inserts at the beginning, before the UID. The reader has to take
            // these elements in whatever place and order they come.
            t.insertBefore(e, t.firstChildElement(QStringLiteral("PredecessorLink")));
            ++added;
        }
    }
    // More than one element per task on average was added. Otherwise the two files would be nearly
    // the same and their comparison would say little.
    QVERIFY(added > 60);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("full")));
    // The file goes into a folder of its own to keep the name lean.xml, because the project
    // summary is named after the file and would differ otherwise.
    const QString full = writeFile(dir, QStringLiteral("full/lean.xml"), dom.toByteArray(1));
    VLDocument fromLean;
    VLDocument fromFull;
    QVERIFY2(fromLean.loadFromXml(lean), qPrintable(fromLean.errorString()));
    QVERIFY2(fromFull.loadFromXml(full), qPrintable(fromFull.errorString()));
    QCOMPARE(modelDump(fromFull), modelDump(fromLean));
    // Each document writes over the file it was read from, after both have been loaded. The
    // elements added by hand are gone then, and the two files must agree in all but the time of
    // saving.
    QVERIFY(fromLean.saveXml(lean, false, true));
    QVERIFY(fromFull.saveXml(full, false, true));
    QCOMPARE(savedBytes(full), savedBytes(lean));
}

// A file past the size cap is refused before a byte is read (a sparse file takes no space).
void TestMsProjectXml::oversizedFileIsNotRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.xml"));
    {
        // The inner block closes the file before it is loaded. Resizing adds zeros behind a valid
        // project, one byte more than is allowed, so the border itself is tested. Where the file
        // system cannot do this, the test is skipped and not failed.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(project(task(1, "A", 1)));
        if (!file.resize(MsProjectReader::kMaxFileBytes + 1))
            QSKIP("the file system cannot hold a sparse file of this size");
    }
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Kept"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 2);
    doc.filePath = QStringLiteral("/old/path.vlpx");
    const QStringList before = outline(doc);
    QVERIFY(!doc.loadFromXml(path));
    // The exact message matters here. The zeros at the end would make the file unreadable in any
    // case, and only this text shows that it was turned away for its size.
    QCOMPARE(doc.errorString(), QStringLiteral("\"%1\" is larger than 4096 MB; it is not read.").arg(path));
    QCOMPARE(outline(doc), before);
    QCOMPARE(doc.filePath, QStringLiteral("/old/path.vlpx"));
}

// The texts a task keeps are as large as they are, not as large as the stream reader's
// buffer they were read from: a file of 100,000 tasks would otherwise take gigabytes.
void TestMsProjectXml::keptTextsHoldOnlyThemselves()
{
    // The long note comes first so that the reader's buffer has grown to thousands of characters
    // by the time the short tasks follow. A text that shared the buffer would then have a large
    // capacity.
    QByteArray tasks = task(1, "Long", 1, "<Notes>" + QByteArray(20000, 'n') + "</Notes>");
    for (int uid = 2; uid <= 20; ++uid)
        tasks += task(uid, "Short", 1, "<WBS>1." + QByteArray::number(uid) + "</WBS><Priority>700</Priority>");
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("texts.xml"), project(tasks))), qPrintable(doc.errorString()));
    QCOMPARE(doc.taskInfoList.size(), 20);
    QCOMPARE(doc.taskInfoList.first()->notes.size(), 20000);
    // The first task is left out, as its note is meant to be long. For the others capacity() tells
    // how much memory a text holds on to, and 64 leaves room for rounding up while a shared buffer
    // would be far above it.
    for (int pos = 1; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *t = doc.taskInfoList.at(pos);
        QCOMPARE(t->microAttrs.at(VLTaskInfo::MsPriority), QStringLiteral("700"));
        for (const QString *text : {&t->name, &t->microAttrs.at(VLTaskInfo::MsWBS), &t->microAttrs.at(VLTaskInfo::MsPriority)})
            QVERIFY2(text->capacity() < 64, qPrintable(*text + " holds " + QString::number(text->capacity())));
    }
}

// Texts equal to the previous task's are shared with it; each task still reads its own, and
// fields that are not kept are passed over, nested children and all.
void TestMsProjectXml::repeatedTextsStayWithTheirTask()
{
    // The rows follow a value from task to task: B repeats A, C changes the priority and empties
    // the WBS, and D goes back. D's priority is split by a nested element and must read as 500.
    // The nested child in B's EarlyStart must not disturb what comes after it.
    const QByteArray tasks = task(1, "A", 1, "<Priority>500</Priority><WBS>1</WBS>")
        + task(2, "B", 1, "<Priority>500</Priority><WBS>1</WBS><EarlyStart>2024-03-04<x>T08</x></EarlyStart>")
        + task(3, "C", 1, "<Priority>700</Priority><WBS></WBS>")
        + task(4, "D", 1, "<Priority>5<x>0</x>0</Priority><WBS>1</WBS>");
    QTemporaryDir dir;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("repeat.xml"), project(tasks))), qPrintable(doc.errorString()));
    QCOMPARE(doc.taskInfoList.size(), 4);
    const QStringList priorities{QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("700"), QStringLiteral("500")};
    // C's empty WBS has to arrive as empty. A reader that kept the previous text when it found
    // nothing new would give it the 1 of task B.
    const QStringList wbs{QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("1")};
    for (int pos = 0; pos < 4; ++pos) {
        const VLTaskInfo *t = doc.taskInfoList.at(pos);
        QCOMPARE(t->microAttrs.at(VLTaskInfo::MsPriority), priorities.at(pos));
        QCOMPARE(t->microAttrs.at(VLTaskInfo::MsWBS), wbs.at(pos));
    }
    QCOMPARE(doc.taskInfoList.at(1)->start, doc.taskInfoList.at(0)->start);
}

// The same plan opened from .vlpx and from .xml: the file's critical flags and late dates, and
// work from the assignments up through the summaries.
void TestMsProjectXml::openedPlanHoldsItsScheduleValues()
{
    VLDocument source;
    PlanGenerator::build(source, 400);
    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("plan.vlpx"));
    const QString xml = dir.filePath(QStringLiteral("plan.xml"));
    // Both files come from the same source document, so a difference between the two loaded plans
    // can only arise in a format or in its reader.
    QVERIFY2(source.save(native), qPrintable(source.errorString()));
    QVERIFY2(source.saveXml(xml, false, true), qPrintable(source.errorString()));
    VLDocument fromNative;
    VLDocument fromXml;
    QVERIFY2(fromNative.loadFromFile(native), qPrintable(fromNative.errorString()));
    QVERIFY2(fromXml.loadFromXml(xml), qPrintable(fromXml.errorString()));
    QCOMPARE(fromXml.taskInfoList.size(), fromNative.taskInfoList.size());
    int critical = 0;
    int summariesWithWork = 0;
    for (int pos = 0; pos < fromNative.taskInfoList.size(); ++pos) {
        const VLTaskInfo *a = fromNative.taskInfoList.at(pos);
        const VLTaskInfo *b = fromXml.taskInfoList.at(pos);
        const QByteArray where = QByteArray::number(pos + 1) + ' ' + a->name.toUtf8();
        QVERIFY2(a->criticalPath == b->criticalPath, where.constData());
        QVERIFY2(a->lateStart == b->lateStart && a->lateFinish == b->lateFinish, where.constData());
        // Work adds up in floating point along the summaries, and the two formats may sum in
        // another way, so a tiny difference is allowed. The text before it names the task by its
        // one-based position, to find it in a large plan.
        QVERIFY2(qAbs(a->work - b->work) < 1e-6, (where + ' ' + QByteArray::number(a->work) + " != "
                                                   + QByteArray::number(b->work)).constData());
        critical += a->criticalPath ? 1 : 0;
        summariesWithWork += a->isParent() && a->work > 0 ? 1 : 0;
    }
    // Two plans with no critical task, or with nothing else, would agree without proving much. The
    // same goes for summaries: at least one must carry work that came up from its subtasks.
    QVERIFY(critical > 0 && critical < fromNative.taskInfoList.size());
    QVERIFY(summariesWithWork > 0);
}

void TestMsProjectXml::criticalPathAndWorkOfARealFile()
{
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml"))),
             qPrintable(doc.errorString()));
    const QDomDocument dom = readDom(TestSupport::dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml")));
    const QList<QDomElement> tasks = fileTasks(dom);
    QCOMPARE(doc.taskInfoList.size(), tasks.size());
    QStringList critical;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        const VLTaskInfo *task = doc.taskInfoList.at(pos);
        // The flag is taken from the file, not computed anew. A summary can have it too, as the
        // list of names below shows.
        QCOMPARE(task->criticalPath, child(tasks.at(pos), "Critical") == QLatin1String("1"));
        if (task->criticalPath)
            critical.append(task->name);
    }
    QCOMPARE(critical, QStringList({"Summary Task 1", "Task 1", "Task 2", "Task 3", "Milestone 1"}));
    // Work in the task's unit (days of 8 hours); the summary adds up its subtasks in hours.
    const VLTaskInfo *task1 = doc.taskInfoList.at(1);
    const VLTaskInfo *summary = doc.taskInfoList.at(0);
    QCOMPARE(task1->name, QStringLiteral("Task 1"));
    QVERIFY2(task1->work > 0, qPrintable(QString::number(task1->work)));
    double hours = 0;
    // Positions 1 to 4 are the subtasks of the summary at 0. Each one's work is in its own unit,
    // so it is turned into hours before it is added, and the summary's work must already be in
    // hours.
    for (int pos = 1; pos <= 4; ++pos)
        hours += doc.taskInfoList.at(pos)->transforHourWork(&doc, doc.taskInfoList.at(pos)->work);
    QVERIFY(hours > 0);
    QCOMPARE(summary->work, hours);
    // The flags go out as they came in.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    QVERIFY(doc.saveXml(out, false, true));
    const QList<QDomElement> saved = fileTasks(readDom(out));
    QCOMPARE(saved.size(), tasks.size());
    for (int pos = 0; pos < saved.size(); ++pos)
        QCOMPARE(child(saved.at(pos), "Critical"), child(tasks.at(pos), "Critical"));
}

void TestMsProjectXml::ratesOutAndBack_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("perHourText");
    QTest::addColumn<QString>("format");
    // Days of 8 hours, weeks of 5 days, months of 22 days.
    QTest::newRow("minute") << 0 << 1.5 << "90" << "1";
    QTest::newRow("hour") << 1 << 45.0 << "45" << "2";
    QTest::newRow("day") << 2 << 400.0 << "50" << "3";
    QTest::newRow("week") << 3 << 1000.0 << "25" << "4";
    QTest::newRow("month") << 4 << 3520.0 << "20" << "5";
}

// Two resources with rates: the file holds them per hour in schema order, and reading it back
// gives the same rates and the same task and summary costs.
void TestMsProjectXml::ratesOutAndBack()
{
    QFETCH(int, unit);
    QFETCH(double, rate);
    QFETCH(QString, perHourText);
    QFETCH(QString, format);
    VLDocument doc;
    const QDateTime monday(QDate(2024, 3, 4), QTime(0, 0));
    VLTaskInfo *phase = TestSupport::addTask(doc, QStringLiteral("Phase"), monday, 5);
    VLTaskInfo *a = TestSupport::addTask(doc, QStringLiteral("A"), monday, 2, phase->id);
    VLTaskInfo *b = TestSupport::addTask(doc, QStringLiteral("B"), monday.addDays(2), 3, phase->id);
    // Ann stays the same in each row, at an hourly rate with a cost per use, while Bob takes the
    // unit and rate of the row. B has both of them, so its cost mixes two units as soon as Bob is
    // not paid by the hour.
    ResourceInfo *ann = TestSupport::addSheetResource(doc, QStringLiteral("Ann"), 1, 40);
    ann->costPer = 15;
    ResourceInfo *bob = TestSupport::addSheetResource(doc, QStringLiteral("Bob"), 2, rate);
    bob->costUnit = unit;
    bob->overtimeCost = rate * 2;
    bob->overtimeUnit = unit;
    bob->costPer = 0;
    // The resources are assigned after their rates have been set. The costs checked next are
    // expected to be there at once, summary included, without a separate call.
    a->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    b->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    b->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
    QVERIFY(a->cost > 0 && b->cost > a->cost);
    QCOMPARE(phase->cost, a->cost + b->cost);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rates.xml"));
    QVERIFY2(doc.saveXml(path, false, true), qPrintable(doc.errorString()));
    const QDomDocument dom = readDom(path);
    const QDomElement resources = dom.documentElement().firstChildElement(QStringLiteral("Resources"));
    const QDomElement annElement = resources.firstChildElement(QStringLiteral("Resource"));
    const QDomElement bobElement = annElement.nextSiblingElement(QStringLiteral("Resource"));
    QCOMPARE(child(annElement, "Name"), QStringLiteral("Ann"));
    QCOMPARE(child(annElement, "StandardRate"), QStringLiteral("40"));
    QCOMPARE(child(annElement, "StandardRateFormat"), QStringLiteral("2"));
    QCOMPARE(child(annElement, "OvertimeRate"), QStringLiteral("60"));
    // The cost per use is written in hundredths, so 15 becomes 1500, whereas the rate of 40 is
    // written as it is. Mixing the two up would change the costs by a factor of a hundred.
    QCOMPARE(child(annElement, "CostPerUse"), QStringLiteral("1500"));
    QCOMPARE(child(bobElement, "StandardRate"), perHourText);
    QCOMPARE(child(bobElement, "StandardRateFormat"), format);
    QCOMPARE(child(bobElement, "OvertimeRate").toDouble(), perHourText.toDouble() * 2);
    QCOMPARE(child(bobElement, "OvertimeRateFormat"), format);
    QCOMPARE(child(bobElement, "CostPerUse"), QStringLiteral("0"));
    // The tags are compared as one text, which fixes their order and also rules out extra ones.
    // Bob's cost per use is zero and still written, unlike the zero fields of a task.
    QStringList written;
    for (QDomElement e = bobElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        written.append(e.tagName());
    QCOMPARE(written.join(QLatin1Char(' ')), QStringLiteral("UID ID Name Type IsNull MaxUnits StandardRate "
                                                            "StandardRateFormat OvertimeRate OvertimeRateFormat CostPerUse"));

    VLDocument back;
    QVERIFY2(back.loadFromXml(path), qPrintable(back.errorString()));
    for (const ResourceInfo *original : {ann, bob}) {
        const ResourceInfo *read = back.resourceInfoData->getResourceInfoByName(original->name);
        QVERIFY(read);
        QCOMPARE(read->costUnit, original->costUnit);
        QCOMPARE(read->overtimeUnit, original->overtimeUnit);
        // A weekly or monthly rate is divided for the file and multiplied again on import, so it
        // is compared with a small tolerance. The unit is a whole number and must match exactly.
        QVERIFY2(qAbs(read->cost - original->cost) < 1e-6, qPrintable(QString::number(read->cost)));
        QVERIFY(qAbs(read->overtimeCost - original->overtimeCost) < 1e-6);
        QVERIFY(qAbs(read->costPer - original->costPer) < 1e-9);
    }
    QCOMPARE(back.taskInfoList.size(), 3);
    for (int pos = 0; pos < 3; ++pos) {
        const VLTaskInfo *was = doc.taskInfoList.at(pos);
        const VLTaskInfo *is = back.taskInfoList.at(pos);
        QVERIFY2(qAbs(is->cost - was->cost) < 1e-6,
                 qPrintable(is->name + ": " + QString::number(is->cost) + " != " + QString::number(was->cost)));
        for (const Resource *r : is->resourceList) {
            // A resource on a task has its own copy of the rate figures, next to those in the
            // resource list. Both have to survive, as the task's cost depends on them.
            const Resource *original = was->getResourceByName(r->name);
            QVERIFY(original);
            QVERIFY(qAbs(r->cost - original->cost) < 1e-6 && r->costUnit == original->costUnit);
            QVERIFY(qAbs(r->costPer - original->costPer) < 1e-9);
        }
    }
}

void TestMsProjectXml::ratesOfRealFiles_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("perUse");
    QTest::newRow("per use times units") << "mpxjnet-msproject-sample1.xml" << "Resource 3" << 12.0 << 2.0;
    QTest::newRow("two resources on a task") << "mpxj-project2002-sample-oneline.xml" << "First Resource" << 10.0
                                             << 30.0;
}

// The files' own costs (in hundredths) are hours of work at the hourly rate plus the cost per
// use at the assignment's units; the tasks and their summaries come to the same.
void TestMsProjectXml::ratesOfRealFiles()
{
    QFETCH(QString, sample);
    QFETCH(QString, resource);
    QFETCH(double, rate);
    QFETCH(double, perUse);
    const QString path = TestSupport::dataPath(QStringLiteral("mspdi/")) + sample;
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(path), qPrintable(doc.errorString()));
    const ResourceInfo *info = doc.resourceInfoData->getResourceInfoByName(resource);
    QVERIFY(info);
    QCOMPARE(info->cost, rate);
    QCOMPARE(info->costUnit, 1);
    QCOMPARE(info->overtimeUnit, 1);
    QCOMPARE(info->costPer, perUse);
    const QList<QDomElement> tasks = fileTasks(readDom(path));
    QCOMPARE(doc.taskInfoList.size(), tasks.size());
    int withCost = 0;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        const VLTaskInfo *task = doc.taskInfoList.at(pos);
        // The file holds costs in hundredths: a Cost of 1200 is 12 in the model. A missing one
        // gives 0, and the task must then have no cost either.
        const double fileCost = child(tasks.at(pos), "Cost").toDouble() / 100.0;
        QVERIFY2(qAbs(task->cost - fileCost) < 1e-6,
                 qPrintable(task->name + ": " + QString::number(task->cost) + " != " + QString::number(fileCost)));
        withCost += fileCost > 0 ? 1 : 0;
    }
    // A sample without costs would pass the loop with zeros on both sides. At least two tasks have
    // to cost something.
    QVERIFY(withCost >= 2);
}

void TestMsProjectXml::ratesThatAreNoNumbers_data()
{
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("perUse");
    QTest::addColumn<double>("cost");
    // The task has 16 hours of work.
    QTest::newRow("words") << QByteArray("<StandardRate>ten</StandardRate><StandardRateFormat>3</StandardRateFormat>"
                                         "<CostPerUse>lots</CostPerUse>")
                           << 0.0 << 2 << 0.0 << 0.0;
    QTest::newRow("negative") << QByteArray("<StandardRate>-5</StandardRate><CostPerUse>-100</CostPerUse>") << 0.0
                              << 1 << 0.0 << 0.0;
    // A decimal comma is not accepted, and the rate is 0, not 12 or 12.5. The cost per use of 250
    // hundredths is still read, so the task costs 2.50.
    QTest::newRow("comma") << QByteArray("<StandardRate>12,5</StandardRate><CostPerUse>250</CostPerUse>") << 0.0
                           << 1 << 2.5 << 2.5;
    // An unknown format leaves the rate itself intact and falls back to the hour, unit 1: 12.5
    // times 16 hours is 200.
    QTest::newRow("unknown format") << QByteArray("<StandardRate>12.5</StandardRate><StandardRateFormat>x</StandardRateFormat>")
                                    << 12.5 << 1 << 0.0 << 200.0;
    // A rate shown by the year has no unit in the model and becomes hourly. The number in the file
    // is per hour in any case, so 20 times 16 hours gives 320.
    QTest::newRow("year shown per hour") << QByteArray("<StandardRate>20</StandardRate><StandardRateFormat>7</StandardRateFormat>")
                                         << 20.0 << 1 << 0.0 << 320.0;
    QTest::newRow("empty") << QByteArray("<StandardRate></StandardRate><CostPerUse/>") << 0.0 << 1 << 0.0 << 0.0;
}

// A rate the file gets wrong is left at 0, as other numbers are; the rest of the file reads.
void TestMsProjectXml::ratesThatAreNoNumbers()
{
    QFETCH(QByteArray, rates);
    QFETCH(double, rate);
    QFETCH(int, unit);
    QFETCH(double, perUse);
    QFETCH(double, cost);
    QTemporaryDir dir;
    const QByteArray resources = "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type>"
                                 "<MaxUnits>1</MaxUnits>" + rates + "</Resource></Resources>"
                                 "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
                                 "<Units>1</Units><Work>PT16H0M0S</Work></Assignment></Assignments>";
    // Resources and assignments have to stand beside Tasks, and project() offers a place just
    // before it. They are therefore put in behind the closing Tasks tag.
    const QByteArray bytes = project(task(1, "A", 1), QByteArray()).replace("</Tasks>", "</Tasks>" + resources);
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(writeFile(dir, QStringLiteral("bad.xml"), bytes)), qPrintable(doc.errorString()));
    const ResourceInfo *info = doc.resourceInfoData->getResourceInfoByName(QStringLiteral("Ann"));
    QVERIFY(info);
    QCOMPARE(info->cost, rate);
    QCOMPARE(info->costUnit, unit);
    QCOMPARE(info->costPer, perUse);
    QCOMPARE(doc.taskInfoList.size(), 1);
    const VLTaskInfo *a = doc.taskInfoList.first();
    // The assignment must arrive even when the rate is unusable, so the task still shows who works
    // on it and only its cost is affected.
    QCOMPARE(a->resourceNames, QStringLiteral("Ann"));
    QVERIFY2(qAbs(a->cost - cost) < 1e-9, qPrintable(QString::number(a->cost)));
}

// Supplies main() with an application object, runs the slots of the class and returns the number
// of failures. The include after it is needed because a class with Q_OBJECT that is defined in a
// source file has its generated code compiled along with that file.
QTEST_MAIN(TestMsProjectXml)
#include "tst_msprojectxml.moc"
