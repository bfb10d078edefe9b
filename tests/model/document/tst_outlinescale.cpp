// A long sequence of outline edits, roll-ups and undo steps on a generated plan, compared
// with the state the straightforward lookups gave for the same sequence
// (tests/data/outline_edit_sequence.txt). VL_WRITE_STATE=path writes the state instead.
#include "actionmanager.h"
#include "clipbdmanager.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

#include <ctime>

using namespace TestSupport;

namespace {
// Seventeen significant digits are enough to tell any two different doubles apart, so even a
// difference in the last bit of a cost or position shows in the comparison.
QString num(double v)
{
    return QString::number(v, 'g', 17);
}

// Keeps the order of the list, so children or links that are the same but stored in another order
// count as a difference. An empty list gives an empty string, which prints as "c[]" in the state
// line.
QString ids(const QList<unsigned int> &list)
{
    QStringList parts;
    for (unsigned int id : list)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// One line per element, attributes sorted (their order in the file follows a hash), the
// random document id left out.
void canonical(const QDomElement &element, int depth, QStringList &lines)
{
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList parts;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        if (a.name() != QLatin1String("DocGuid"))
            parts << a.name() + QLatin1Char('=') + a.value();
    }
    parts.sort();
    QString text;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        // Only text directly inside this element is gathered; text of nested elements lands on
        // their own lines through the recursion.
        if (n.isText())
            text += n.toText().data();
    }
    lines << QString(depth, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ') + parts.join(QLatin1Char(' '))
                 + (text.isEmpty() ? QString() : QStringLiteral(" text=") + text);
    // Children are visited in document order and not sorted, so a change in element order is
    // reported, unlike one in attribute order.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        canonical(child, depth + 1, lines);
}

// The native dump and the derived fields that it leaves out.
QString fullState(VLDocument &doc)
{
    const QString dump = documentState(doc);
    const QString close = QStringLiteral("</Document>");
    // When the closing tag is missing, indexOf gives -1 and end becomes -1 + 11 = 10, below the
    // tag length of 11. The check further down relies on this to tell "not found" from a tag found
    // at position 0 or later.
    const int end = dump.indexOf(close) + close.size();
    QDomDocument dom;
    if (end < close.size() || !dom.setContent(dump.left(end)))
        return QStringLiteral("<no document>");
    QStringList lines;
    canonical(dom.documentElement(), 0, lines);
    // The creation stamps of new tasks come from the clock.
    QString rest = dump.mid(end);
    // Only the part after the closing tag is masked. A date inside the XML goes into the
    // comparison as it is.
    rest.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d")),
                 QStringLiteral("<stamp>"));
    QString state = lines.join(QLatin1Char('\n')) + rest;
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList)) {
        // The chained arg calls fill the lowest markers still open, so values must stay in marker
        // order: the first five calls take %1 to %5, and the call with eight strings takes %6 to
        // %13. Adding a field in the middle means renumbering the markers after it. Any change to
        // this format also requires the recorded file to be written again.
        state += QStringLiteral("\n#%1 L%2 p%3 h%4 tog%5 c[%6] d[%7] o[%8] res=%9 cost=%10 work=%11 rem=%12 "
                                "base=%13 %14-%15 pct=%16 x=%17,%18 w=%19 fw=%20 ls=%21 lf=%22")
                     .arg(t->id).arg(t->level).arg(t->parentId).arg(t->hideId).arg(t->isToggler)
                     .arg(ids(t->childIds), ids(t->dependIds), ids(t->dependOnIds), t->resourceNames,
                          num(t->cost), num(t->work), num(t->remainingCost), t->baselineCost)
                     .arg(t->baseStart).arg(t->baseFinish)
                     .arg(num(t->percent), num(t->beginPoint.x()), num(t->beginPoint.y()), num(t->countWidth),
                          num(t->firstWidth))
                     .arg(t->lateStart).arg(t->lateFinish);
    }
    return state;
}

// Runs one table command the way the program does: record, edit, refresh, commit.
void command(VLDocument &doc, int kind, VLDocument::OutlineEdit edit, const std::function<void()> &change)
{
    // The backup has to be taken before change() runs, since it must hold the tasks as they were.
    // The row lookups inside the lambdas passed in run only in change(), so they see the rows left
    // by the previous command.
    ActionManager::preUndoAction(&doc, kind, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    change();
    doc.completeOutlineEdit(edit);
    ActionManager::addUndoAction();
}

// 16 summaries (ids 1, 21, 41, ...) of 19 leaves each, chained within and between groups,
// five resources assigned round the leaves.
void buildPlan(VLDocument &doc)
{
    for (int i = 1; i <= 5; ++i) {
        auto *info = new ResourceInfo;
        info->id = i;
        info->name = QStringLiteral("Res %1").arg(i);
        info->cost = 40;
        doc.resourceInfoData->resourceInfoList.append(info);
    }
    QDate date(2024, 1, 1);
    VLTaskInfo *previous = nullptr;
    for (int group = 0; group < 16; ++group) {
        // The summary is created before its leaves because they need its id as their parent, which
        // also gives it the lowest id in the group. Its one day is only a starting value; the
        // roll-up after the loop works from the children.
        VLTaskInfo *summary = addTask(doc, QStringLiteral("Phase %1").arg(group + 1), QDateTime(date, QTime(0, 0)), 1);
        for (int leaf = 0; leaf < 19; ++leaf) {
            // Durations cycle through 1, 2 and 3 days, shifted by one per group. In the first
            // group the leaves start on Monday 1 January, Tuesday 2 January and Thursday 4
            // January; the third lasts three days and would end on Sunday 7 January, so the fourth
            // starts on Monday 8 January.
            const int days = 1 + (group + leaf) % 3;
            VLTaskInfo *task = addTask(doc, QStringLiteral("Task %1.%2").arg(group + 1).arg(leaf + 1),
                                       QDateTime(date, QTime(0, 0)), days, summary->id);
            task->addOrDelResourceByName(&doc, QStringLiteral("Res %1").arg((group + leaf) % 5 + 1), true);
            // previous is not reset between groups, so the last leaf of one group is linked to the
            // first of the next, for example id 20 to id 22. Only the very first leaf has no
            // predecessor.
            if (previous)
                link(doc, previous->id, task->id);
            previous = task;
            date = date.addDays(days);
            while (date.dayOfWeek() > 5)
                date = date.addDays(1);
        }
        summary->initFont();
    }
    doc.taskCollection->updateTaskTimeToChildsTask(doc.getTaskInfoAt(0), true);
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (task->isParent())
            doc.taskCollection->updateTaskTimeToChildsTask(task, true);
    }
    doc.basisSubUpdateFromSomeColumn();
}

// Edits take rows, which shift as tasks are inserted, moved or deleted, so the sequence names
// tasks by id and looks the row up just before use.
int rowOf(const VLDocument &doc, unsigned int id)
{
    return doc.getRowByTaskID(id);
}

// All steps work on one document and each builds on the result of those before it. Adding,
// dropping or reordering a step therefore changes every later snapshot, and the recorded file has
// to be written again.
QString runSequence()
{
    VLDocument doc;
    // Pins the current time so that results don't depend on the day of the run. The leaf durations
    // add up to 607 days from January 2024, so this moment falls inside the plan.
    doc.fixedNowSecs = localSecs(2024, 7, 15, 9);
    buildPlan(doc);
    doc.taskCollection->updateRageAndTaskPoint();
    doc.getTaskInfoAt(3)->baselineCost = QStringLiteral("120.5");
    doc.getTaskInfoAt(30)->baselineCost = QStringLiteral("80");
    doc.getTaskInfoAt(4)->setPercent(0.5);
    QStringList states;

    // Summaries are ids 1, 21, 41, ...
    // Nest groups: indent whole summaries under the one above, then rows inside them.
    command(doc, UndoIndent, VLDocument::EditIndent, [&] { doc.indentTaskByRow(rowOf(doc, 21)); });
    command(doc, UndoIndent, VLDocument::EditIndent, [&] { doc.indentTaskByRow(rowOf(doc, 41)); });
    command(doc, UndoIndent, VLDocument::EditIndent, [&] { doc.indentTaskByRow(rowOf(doc, 10)); });
    command(doc, UndoIndent, VLDocument::EditIndent, [&] { doc.indentTaskByRow(rowOf(doc, 11)); });
    command(doc, UndoIndent, VLDocument::EditIndent, [&] { doc.indentTaskByRow(rowOf(doc, 12)); });
    states << fullState(doc);
    // Outdent a middle child (adopts the siblings below) and a last child.
    command(doc, UndoOutdent, VLDocument::EditOutdent, [&] { doc.outdentTaskByRow(rowOf(doc, 5)); });
    // Id 80 is the last leaf of the group with ids 61 to 80, so it has no siblings below to adopt,
    // while id 5 has them.
    command(doc, UndoOutdent, VLDocument::EditOutdent, [&] { doc.outdentTaskByRow(rowOf(doc, 80)); });
    command(doc, UndoInsert, VLDocument::EditInsert, [&] { doc.insertTaskByRow(rowOf(doc, 50)); });
    command(doc, UndoInsert, VLDocument::EditInsertSub, [&] { doc.insertSubTaskByRow(rowOf(doc, 85)); });
    command(doc, UndoAdd, VLDocument::EditAdd, [&] { doc.addTaskInfo(); });
    states << fullState(doc);
    command(doc, UndoMoveUp, VLDocument::EditMoveUp, [&] { doc.moveUpByRow(rowOf(doc, 127)); });
    command(doc, UndoMoveDown, VLDocument::EditMoveDown, [&] { doc.moveDownByRow(rowOf(doc, 106)); });
    // Id 141 is a summary with leaves 142 to 160, whereas the two moves before it act on single
    // leaves.
    command(doc, UndoMoveDown, VLDocument::EditMoveDown, [&] { doc.moveDownByRow(rowOf(doc, 141)); });
    command(doc, UndoCollapse, VLDocument::EditCollapse, [&] { doc.collapseTaskInfo(doc.getTaskInfoByID(1)); });
    // This group must stay collapsed, because the deletion of id 161 further down is the case of a
    // collapsed summary.
    command(doc, UndoCollapse, VLDocument::EditCollapse, [&] { doc.collapseTaskInfo(doc.getTaskInfoByID(161)); });
    command(doc, UndoExpand, VLDocument::EditExpand, [&] { doc.expandTaskInfo(doc.getTaskInfoByID(1)); });
    states << fullState(doc);
    // Delete a leaf, an expanded summary (its children move up) and a collapsed one.
    command(doc, UndoDelete, VLDocument::EditDelete, [&] { doc.removeTaskByRow(rowOf(doc, 70)); });
    command(doc, UndoDelete, VLDocument::EditDelete, [&] { doc.removeTaskByRow(rowOf(doc, 61)); });
    command(doc, UndoDelete, VLDocument::EditDelete, [&] { doc.removeTaskByRow(rowOf(doc, 161)); });
    states << fullState(doc);
    // Copy a group with its links and paste it higher up.
    QList<int> rows{rowOf(doc, 190), rowOf(doc, 191), rowOf(doc, 192)};
    doc.clipbdManager.copy(rows);
    // Paste doesn't go through command(): it also records the columns, so their data is backed up
    // as well, and completeOutlineEdit is not called.
    ActionManager::preUndoAction(&doc, UndoPaste, TaskAction::ScopeTaskList | TaskAction::ScopeColumns);
    ActionManager::backAllTaskData();
    ActionManager::backupAllColData();
    doc.clipbdManager.paste(rowOf(doc, 100));
    ActionManager::addUndoAction();
    states << fullState(doc);
    doc.actionManager.undo(3);
    // Undo and redo run outside command(), so the refresh is called by hand before the snapshot
    // reads the positions.
    doc.taskCollection->updateRageAndTaskPoint();
    states << fullState(doc);
    doc.actionManager.redo();
    doc.actionManager.redo();
    doc.taskCollection->updateRageAndTaskPoint();
    states << fullState(doc);
    // Document-wide re-derivation.
    doc.basisSubUpdateFromSomeColumn();
    doc.updateResourcesName();
    doc.updateCostCompletCostWork();
    doc.replaceTaskResourceName(QStringLiteral("Res 2"), QStringLiteral("Res Two"));
    doc.updateAllTaskFirstWidth();
    doc.updateAllTaskEarlyLate();
    // One snapshot covers the six calls above, so a mismatch after the last separator may come
    // from any of them.
    states << fullState(doc);
    // The recorder is reached through static calls and was given the address of the local doc, so
    // it is cleared while doc still exists.
    ActionManager::clearUndoAction();
    return states.join(QStringLiteral("\n=====\n"));
}
} // namespace

class tst_OutlineScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editSequenceGivesTheKnownState();
};

void tst_OutlineScale::initTestCase()
{
    // The recorded state holds dates as UTC seconds, whatever zone the run was started in.
    qputenv("TZ", "UTC");
    // Makes the C library take up the new TZ value; this has to happen before the test converts
    // any local time.
    tzset();
    initLibrary();
}

void tst_OutlineScale::editSequenceGivesTheKnownState()
{
    const QString state = runSequence();
    const QString out = qEnvironmentVariable("VL_WRITE_STATE");
    // In write mode nothing is compared. QSKIP leaves the function, so the run is reported as
    // skipped instead of passed.
    if (!out.isEmpty()) {
        QFile file(out);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(state.toUtf8());
        QSKIP("state written");
    }
    QFile file(dataPath(QStringLiteral("outline_edit_sequence.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The state is written without a final newline and the file is read without text translation,
    // so an editor that appends a newline or changes line endings makes the test fail.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = state.split(QLatin1Char('\n'));
    // Stops at the first difference, since later lines often differ as a consequence. The loop
    // covers only the shared length; the size check after it catches missing or extra lines at the
    // end.
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        if (expected.at(i) != actual.at(i))
            QFAIL(qPrintable(QStringLiteral("line %1 differs:\n  expected %2\n  actual   %3")
                                 .arg(i + 1).arg(expected.at(i).left(400), actual.at(i).left(400))));
    }
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(tst_OutlineScale)
#include "tst_outlinescale.moc"
