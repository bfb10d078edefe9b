/*
 * Tests copying, cutting and pasting task rows through the system clipboard, from the XML payload
 * to the rebuilt tree, links, columns and dates. A typical test builds the same five-task project,
 * fills the clipboard with copy() or cut(), calls paste() on the same or another document and lets
 * idProblem() check that ids, parents, links and row heights still agree. The clipboard outlives
 * the document that filled it, which is what carries rows from one document to another;
 * setClipboard() writes damaged payloads there directly. Snapshots from documentState() show
 * whether undo, redo or a refused paste left the document as expected.
 */
#include "actionmanager.h"
#include "clipbdmanager.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QClipboard>
#include <QDomDocument>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QtTest>

#include <ctime>

using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// Midnight in local time on a day of June 2024, where the 3rd and the 10th are Mondays. Being
// local, the instant depends on the zone in force, which pasteInOtherZoneKeepsDates() relies on.
QDateTime day(int d)
{
    return QDateTime(QDate(2024, 6, d), QTime(0, 0));
}

// Rows: 0 Phase (1), 1 Design (2), 2 Build (3), 3 Test (4), 4 Ship (5); Design -> Build, Build -> Test.
void buildProject(VLDocument &doc)
{
    // Ids follow the order of the addTask() calls, 1 to 5, and the tests use them as literals.
    // Adding a task in between would shift them.
    VLTaskInfo *phase = addTask(doc, QStringLiteral("Phase"), day(3), 4);
    addTask(doc, QStringLiteral("Design"), day(3), 2, phase->id);
    addTask(doc, QStringLiteral("Build"), day(5), 2, phase->id);
    // Called once Phase has its subtasks; cutLastSubtaskMakesParentNormal() expects Phase to be
    // bold at the start.
    phase->initFont();
    addTask(doc, QStringLiteral("Test"), day(10), 3);
    addTask(doc, QStringLiteral("Ship"), day(14), 0);
    TestSupport::link(doc, 2, 3);
    TestSupport::link(doc, 3, 4);
}

// Returns an empty string when the document is consistent, otherwise the first problem found, so
// comparing with QString() prints the reason on failure. The ids are gathered in a pass of their
// own because a task may refer to one further down the list.
QString idProblem(const VLDocument &doc)
{
    QSet<unsigned int> ids;
    for (const VLTaskInfo *task : doc.taskInfoList) {
        if (ids.contains(task->id))
            return QStringLiteral("duplicate id %1").arg(task->id);
        ids.insert(task->id);
    }
    for (const VLTaskInfo *task : doc.taskInfoList) {
        // Checks only that the ids exist, not that a link is entered at both of its ends.
        const QList<unsigned int> refs = task->childIds + task->dependIds + task->dependOnIds;
        for (unsigned int id : refs) {
            if (!ids.contains(id))
                return QStringLiteral("task %1 refers to missing %2").arg(task->id).arg(id);
        }
        // A parentId of 0 marks a top-level task and needs no match.
        if (task->parentId != 0 && !ids.contains(task->parentId))
            return QStringLiteral("task %1 has missing parent").arg(task->id);
    }
    if (doc.rowColumnData->rowHeightList.size() != doc.taskInfoList.size())
        return QStringLiteral("row heights out of step");
    return QString();
}

void setClipboard(const QByteArray &payload)
{
    // The clipboard takes ownership of the QMimeData, so it must not be deleted here.
    auto *data = new QMimeData;
    data->setData(ClipbdManager::mimeType(), payload);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}
} // namespace

class tst_ClipbdManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void cleanup() { ActionManager::clearUndoAction(); }
    void payloadLayout();
    void selectionReducesToTops();
    void copyPasteLinkedTasks();
    void pasteAtEndAndUnderTarget();
    void collapsedSummaryStaysCollapsed();
    void cutDetachesOutsideLinks();
    void cutLastSubtaskMakesParentNormal();
    void pasteIntoOtherDocument();
    void pasteInOtherZoneKeepsDates();
    void damagedPayloadChangesNothing_data();
    void damagedPayloadChangesNothing();
    void pasteTakesPayloadColumns();
};

void tst_ClipbdManager::payloadLayout()
{
    VLDocument doc;
    buildProject(doc);
    // A fractional height on Build, the third copied row, shows that heights are written in row
    // order and without rounding.
    doc.rowColumnData->rowHeightList[2] = 30.25;
    QList<int> rows{0};
    QList<unsigned int> ids;
    // Besides listing the ids this call fills the clipboard and sets cutDocument, as no copy() is
    // made before both are checked. Row 0 alone brings in the subtasks, hence ids 1, 2, 3.
    QVERIFY(doc.clipbdManager.getCopyIDList(ids, rows));
    QCOMPARE(ids, (QList<unsigned int>{1, 2, 3}));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QVERIFY(data && data->hasFormat(QStringLiteral("application/velmora-xml")));
    QDomDocument dom;
    QVERIFY(dom.setContent(data->data(ClipbdManager::mimeType())));
    const QDomElement root = dom.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Clipboard"));
    QCOMPARE(root.attribute(QStringLiteral("Version")), QStringLiteral("1.4"));
    QCOMPARE(root.firstChildElement(QStringLiteral("TaskList")).childNodes().size(), 3);
    QCOMPARE(root.firstChildElement(QStringLiteral("RowHeightList")).attribute(QStringLiteral("RowHeight")),
             QStringLiteral("30;30;30.25"));
    QVERIFY(!root.firstChildElement(QStringLiteral("RowColumn")).firstChildElement(QStringLiteral("ColumnList")).isNull());
    QCOMPARE(doc.clipbdManager.cutDocument, &doc);
}

void tst_ClipbdManager::selectionReducesToTops()
{
    VLDocument doc;
    buildProject(doc);
    // Unsorted, with a repeat and a subtask beside its parent: row 2 (Build) is already covered by
    // row 0 (Phase) and the second 4 counts once, leaving ids 1 and 5. getCopyIDList() then adds
    // subtasks 2 and 3 again.
    QList<int> rows{2, 0, 4, 4};
    doc.clipbdManager.topTaskListByMultiRow(rows);
    QCOMPARE(doc.clipbdManager.taskIds, (QList<unsigned int>{1, 5}));
    QList<unsigned int> ids;
    doc.clipbdManager.getCopyIDList(ids, rows);
    QCOMPARE(ids, (QList<unsigned int>{1, 2, 3, 5}));
}

void tst_ClipbdManager::copyPasteLinkedTasks()
{
    VLDocument doc;
    buildProject(doc);
    QList<int> rows{1, 2}; // Design -> Build
    doc.clipbdManager.copy(rows);
    const QString before = documentState(doc);

    // The backups must be taken after the record is opened and before paste() runs, because
    // paste() changes both tasks and columns and undo has to bring back the earlier state.
    ActionManager::preUndoAction(&doc, UndoPaste, TaskAction::ScopeTaskList | TaskAction::ScopeColumns);
    ActionManager::backAllTaskData();
    ActionManager::backupAllColData();
    QVERIFY(doc.clipbdManager.paste(0));
    ActionManager::addUndoAction();
    const QString after = documentState(doc);

    QCOMPARE(idProblem(doc), QString());
    QCOMPARE(doc.taskInfoList.size(), 7);
    VLTaskInfo *design = doc.getTaskInfoAt(0);
    VLTaskInfo *build = doc.getTaskInfoAt(1);
    QCOMPARE(design->name, QStringLiteral("Design1"));
    QCOMPARE(build->name, QStringLiteral("Build1"));
    // Copies get ids not used by the originals, so links inside the block have to be translated to
    // the new numbers, as the next checks show.
    QVERIFY(design->id > 5 && build->id > 5);
    QCOMPARE(design->parentId, 0u);
    QCOMPARE(design->level, 1);
    QCOMPARE(design->dependIds, QList<unsigned int>{build->id});
    QCOMPARE(build->dependOnIds, QList<unsigned int>{design->id});
    QVERIFY(build->dependIds.isEmpty()); // Build -> Test led out of the block
    // The original Test keeps its single predecessor; the copied Build must not add itself as a
    // second one.
    QCOMPARE(doc.getTaskInfoByID(4)->dependOnIds, QList<unsigned int>{3});

    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    doc.actionManager.redo();
    QCOMPARE(documentState(doc), after);
}

void tst_ClipbdManager::pasteAtEndAndUnderTarget()
{
    VLDocument doc;
    buildProject(doc);
    doc.getTaskInfoByID(4)->cost = 100;
    // Taken before pasting, so that the copied cost of 100 can be seen arriving in the parent's
    // total.
    const double phaseCost = doc.getTaskInfoByID(1)->cost;
    QList<int> rows{3}; // Test
    doc.clipbdManager.copy(rows);
    // Row -1 appends at the end, which leaves Build at index 2 for the second paste.
    QVERIFY(doc.clipbdManager.paste(-1));
    QCOMPARE(doc.taskInfoList.last()->name, QStringLiteral("Test1"));
    // In front of Build, the copy becomes Phase's child at Build's place.
    QVERIFY(doc.clipbdManager.paste(2));
    QCOMPARE(idProblem(doc), QString());
    VLTaskInfo *copy = doc.getTaskInfoAt(2);
    // The digit 1 is appended until the name is free: Test is taken, Test1 is taken by the first
    // paste, so this copy becomes Test11.
    QCOMPARE(copy->name, QStringLiteral("Test11"));
    QCOMPARE(copy->parentId, 1u);
    QCOMPARE(copy->level, 2);
    // The new id goes between 2 and 3 because childIds follows the order of the rows.
    QCOMPARE(doc.getTaskInfoByID(1)->childIds, (QList<unsigned int>{2, copy->id, 3}));
    QCOMPARE(doc.getTaskInfoByID(1)->cost, phaseCost + 100);
}

void tst_ClipbdManager::collapsedSummaryStaysCollapsed()
{
    VLDocument doc;
    buildProject(doc);
    TestSupport::collapse(doc, 1);
    QList<int> rows{0};
    doc.clipbdManager.copy(rows);
    QVERIFY(doc.clipbdManager.paste(0));
    QCOMPARE(idProblem(doc), QString());
    VLTaskInfo *summary = doc.getTaskInfoAt(0);
    QVERIFY(summary->isToggler);
    // The hidden copies must point to the new summary; a hideId still holding 1 would tie them to
    // the original Phase.
    QCOMPARE(doc.getTaskInfoAt(1)->hideId, summary->id);
    QCOMPARE(doc.getTaskInfoAt(2)->hideId, summary->id);
    QCOMPARE(doc.getTaskInfoAt(2)->level, 2);
    // getTaskInfoAt() counts hidden tasks and getTaskInfoByRow() does not, so the old summary at
    // index 3 is on row 1.
    QCOMPARE(doc.getTaskInfoByRow(1)->id, 1u); // the old summary follows on the next row
}

void tst_ClipbdManager::cutDetachesOutsideLinks()
{
    VLDocument doc;
    buildProject(doc);
    TestSupport::link(doc, 3, 5); // Build now has two successors outside the cut
    QList<int> rows{2};
    doc.clipbdManager.cut(rows);
    QCOMPARE(doc.taskInfoList.size(), 4);
    QCOMPARE(idProblem(doc), QString());
    // The other end of each broken link must be cleared too, or these tasks would refer to id 3,
    // which is gone.
    QVERIFY(doc.getTaskInfoByID(4)->dependOnIds.isEmpty());
    QVERIFY(doc.getTaskInfoByID(5)->dependOnIds.isEmpty());
    QVERIFY(doc.getTaskInfoByID(2)->dependIds.isEmpty());
    QCOMPARE(doc.getTaskInfoByID(1)->childIds, QList<unsigned int>{2});

    // Cut together, a link between two tasks survives the round trip.
    VLDocument other;
    buildProject(other);
    QList<int> both{2, 3};
    other.clipbdManager.cut(both);
    QVERIFY(other.clipbdManager.paste(0));
    QCOMPARE(idProblem(other), QString());
    // The original left with the cut, so the name is free and gets no suffix.
    QCOMPARE(other.getTaskInfoAt(0)->name, QStringLiteral("Build"));
    QCOMPARE(other.getTaskInfoAt(0)->dependIds, QList<unsigned int>{other.getTaskInfoAt(1)->id});
}

void tst_ClipbdManager::cutLastSubtaskMakesParentNormal()
{
    VLDocument doc;
    buildProject(doc);
    // Confirms the bold start, so that the normal weight below is known to come from the cut.
    QCOMPARE(doc.getTaskInfoByID(1)->font.weight(), int(QFont::Bold));
    QList<int> rows{1, 2};
    doc.clipbdManager.cut(rows);
    QVERIFY(doc.getTaskInfoByID(1)->childIds.isEmpty());
    QCOMPARE(doc.getTaskInfoByID(1)->font.weight(), int(QFont::Normal));
}

namespace {
// Changes the zone of the whole process. tzset() makes the C library read TZ again, so later local
// time conversions use the new zone.
void setZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Lists each task as name, start and finish. ISO text of a local time carries no offset, so lists
// made in two zones can be compared as they are.
QStringList shownDates(VLDocument &doc)
{
    QStringList dates;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        dates << task->name + QLatin1Char(' ')
                     + VLTaskInfo::showDateTime(&doc, task->start, true).toString(Qt::ISODate) + QLatin1Char(' ')
                     + VLTaskInfo::showFinishDateTime(&doc, task->start, task->finish).toString(Qt::ISODate);
    }
    return dates;
}
} // namespace

// Rows copied in one zone and pasted by a program running in another show the same dates.
void tst_ClipbdManager::pasteInOtherZoneKeepsDates()
{
    const QByteArray old = qgetenv("TZ");
    setZone("Europe/Berlin");
    QStringList copied;
    {
        // The source is destroyed before the zone changes, so the paste has nothing but the
        // clipboard to work from.
        VLDocument source;
        buildProject(source);
        // Phase brings its two subtasks along, so these three rows cover all five tasks and both
        // lists have the same length and order.
        QList<int> rows{0, 3, 4};
        source.clipbdManager.copy(rows);
        copied = shownDates(source);
    }
    setZone("Asia/Tokyo");
    VLDocument target;
    const bool pasted = target.clipbdManager.paste(-1);
    const QStringList shown = shownDates(target);
    // The zone is put back before the first check, because a failing check returns at once and
    // would leave Tokyo in force for the tests that follow.
    setZone(old);
    QVERIFY(pasted);
    QCOMPARE(shown, copied);
}

void tst_ClipbdManager::pasteIntoOtherDocument()
{
    VLDocument source;
    buildProject(source);
    auto *info = new ResourceInfo;
    info->name = QStringLiteral("Ann");
    info->id = 1;
    source.resourceInfoData->resourceInfoList.append(info);
    // Gives Design an assignment in the source, so that the empty resource lists at the end mean
    // something.
    source.getTaskInfoByID(2)->addOrDelResourceByName(&source, QStringLiteral("Ann"), true);
    QList<int> rows{0, 3};
    source.clipbdManager.copy(rows);

    VLDocument target; // has never copied: assignments are stripped
    addTask(target, QStringLiteral("Other"), day(3), 1);
    addTask(target, QStringLiteral("More"), day(4), 1);
    // Pasting in front of More puts Phase, Design, Build and Test at indexes 1 to 4, for 2 + 4 = 6
    // tasks.
    QVERIFY(target.clipbdManager.paste(1));
    QCOMPARE(idProblem(target), QString());
    QCOMPARE(target.taskInfoList.size(), 6);
    VLTaskInfo *phase = target.getTaskInfoAt(1);
    QCOMPARE(phase->name, QStringLiteral("Phase"));
    QCOMPARE(target.getTaskInfoAt(2)->parentId, phase->id);
    QCOMPARE(target.getTaskInfoAt(2)->dependIds, QList<unsigned int>{target.getTaskInfoAt(3)->id});
    QCOMPARE(target.getTaskInfoAt(4)->name, QStringLiteral("Test"));
    QCOMPARE(target.getTaskInfoAt(4)->parentId, 0u);
    QVERIFY(target.getTaskInfoAt(2)->resourceList.isEmpty());
    QVERIFY(target.getTaskInfoAt(2)->resourceNames.isEmpty());
}

void tst_ClipbdManager::damagedPayloadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("payload");
    // replace() changes every occurrence, so the name follows the id: "%1" as 2 gives ID 2 and
    // name T2. It also edits in place, which is why each row works on a copy.
    const QByteArray task = "<Task ID=\"%1\" ParentID=\"%2\" Name=\"T%1\"%3/>";
    auto tasks = [&](const QList<QByteArray> &items) {
        return "<Clipboard Version=\"1.4\"><TaskList>" + items.join() + "</TaskList></Clipboard>";
    };
    QTest::newRow("not XML") << QByteArray("<Clipboard><TaskList>");
    // Well-formed and with a TaskList inside, so only the name of the root element gives it away.
    QTest::newRow("foreign root") << QByteArray("<html><body><TaskList><Task ID=\"1\"/></TaskList></body></html>");
    // Task 1 has parent 2 and task 2 has parent 1, so walking up from either would never reach the
    // top.
    QTest::newRow("parent cycle")
        << tasks({QByteArray(task).replace("%1", "1").replace("%2", "2").replace("%3", ""),
                  QByteArray(task).replace("%1", "2").replace("%2", "1").replace("%3", "")});
    QTest::newRow("self parent") << tasks({QByteArray(task).replace("%1", "1").replace("%2", "1").replace("%3", "")});
    QTest::newRow("link loop")
        << tasks({QByteArray(task).replace("%1", "1").replace("%2", "0").replace("%3", " Depends=\"2\""),
                  QByteArray(task).replace("%1", "2").replace("%2", "0").replace("%3", " Depends=\"1\"")});
    // 0 already means "no parent", so it cannot serve as the id of a task.
    QTest::newRow("zero id") << tasks({QByteArray(task).replace("%1", "0").replace("%2", "0").replace("%3", "")});
    QTest::newRow("repeated id")
        << tasks({QByteArray(task).replace("%1", "1").replace("%2", "0").replace("%3", ""),
                  QByteArray(task).replace("%1", "1").replace("%2", "0").replace("%3", "")});
}

void tst_ClipbdManager::damagedPayloadChangesNothing()
{
    QFETCH(QByteArray, payload);
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    setClipboard(payload);
    // Has to be announced before paste() runs. It also makes the warning compulsory: Qt Test fails
    // the function if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused paste")));
    QVERIFY(!doc.clipbdManager.paste(0));
    QCOMPARE(documentState(doc), before);
}

void tst_ClipbdManager::pasteTakesPayloadColumns()
{
    VLDocument doc;
    buildProject(doc);
    // Moves the first column away so that the source differs from a new document; the width is set
    // afterwards, on whichever column is then at position 1.
    doc.rowColumnData->moveColumnDataList(0, 3);
    doc.rowColumnData->getColumnDataByPos(1)->width = 123;
    QList<int> rows{4};
    doc.clipbdManager.copy(rows);
    VLDocument target;
    const QString firstTitle = doc.rowColumnData->getColumnDataByPos(0)->title;
    // Without this difference at the start, the same check after the paste would prove nothing.
    QVERIFY(target.rowColumnData->getColumnDataByPos(0)->title != firstTitle);
    QVERIFY(target.clipbdManager.paste(-1));
    QCOMPARE(target.rowColumnData->getColumnDataByPos(0)->title, firstTitle);
    QCOMPARE(target.rowColumnData->getColumnDataByPos(1)->width, 123.0);
    QCOMPARE(target.taskInfoList.size(), 1);
    // Numbering starts over in an empty document: Ship was 5 in the source and is 1 here.
    QCOMPARE(target.getTaskInfoAt(0)->id, 1u);
}

QTEST_MAIN(tst_ClipbdManager)
#include "tst_clipbdmanager.moc"
