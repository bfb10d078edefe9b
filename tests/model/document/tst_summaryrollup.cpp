// The document-wide roll-up keeps what each summary was computed from. Whatever changed in
// between, and however it was written, its result must be the one the per-summary roll-up
// computes from scratch, bit for bit.
#include "plangenerator.h"
#include "resource.h"
#include "testsupport.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Snapshot of the eight task fields the comparison looks at. It holds values rather than a task
// pointer, so it survives later writes to the same task.
struct Derived
{
    double cost;
    double work;
    double remaining;
    QString names;
    QString baselineCost;
    unsigned int baseStart;
    unsigned int baseFinish;
    int assignments;
};

Derived derivedOf(const VLTaskInfo *task)
{
    // Aggregate initialisation goes by position, so this order has to follow the member order of
    // the struct; two swapped doubles would still compile.
    return {task->cost, task->work, task->remainingCost, task->resourceNames, task->baselineCost,
            task->baseStart, task->baseFinish, task->resourceList.size()};
}

bool sameBits(double a, double b)
{
    // Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count
    // as equal. A sum added up in another order that differs in its last bit fails here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameText(const QString &a, const QString &b)
{
    // Qt's == treats a null string and an empty one as equal, so nullness is compared separately.
    return a == b && a.isNull() == b.isNull();
}

QString describe(const Derived &d)
{
    // Seventeen significant digits tell any two different finite doubles apart, so a last-bit
    // mismatch is visible in the failure message.
    return QStringLiteral("cost %1 work %2 rem %3 names \"%4\" base \"%5\" %6-%7 assignments %8")
        .arg(d.cost, 0, 'g', 17).arg(d.work, 0, 'g', 17).arg(d.remaining, 0, 'g', 17).arg(d.names)
        .arg(d.baselineCost).arg(d.baseStart).arg(d.baseFinish).arg(d.assignments);
}

// What the roll-up left, against each summary and leaf re-derived on its own from scratch.
void compareWithScratch(VLDocument &doc, bool figures, const QString &when)
{
    // The roll-up's results must be copied first, because the per-task calls below write into the
    // same fields. After this function the document holds the from-scratch values.
    QVector<Derived> kept;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        kept.append(derivedOf(task));
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        // Leaves are re-derived only in the names mode. With figures set, only summaries are
        // recomputed, since leaf figures are inputs to them.
        if (!task->isParent()) {
            if (!figures)
                task->updateOwnResourceName(&doc);
        } else if (figures)
            task->basisSubUpdateFromSomeColumn(&doc);
        else
            task->basisSubUpdateResourceName(&doc);
    }
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *task = doc.taskInfoList.at(pos);
        const Derived scratch = derivedOf(task);
        const Derived &got = kept.at(pos);
        const bool same = sameBits(got.cost, scratch.cost) && sameBits(got.work, scratch.work)
                          && sameBits(got.remaining, scratch.remaining) && sameText(got.names, scratch.names)
                          && sameText(got.baselineCost, scratch.baselineCost) && got.baseStart == scratch.baseStart
                          && got.baseFinish == scratch.baseFinish && got.assignments == scratch.assignments;
        // On failure QVERIFY2 returns from this helper only, not from the test that called it.
        // That is why the calling loops test currentTestFailed() themselves.
        QVERIFY2(same, qPrintable(QStringLiteral("%1, task %2 at %3: %4, from scratch %5")
                                      .arg(when).arg(task->id).arg(pos).arg(describe(got), describe(scratch))));
    }
}

std::unique_ptr<VLDocument> plan(int tasks)
{
    auto doc = std::make_unique<VLDocument>();
    doc->fixedNowSecs = TestSupport::localSecs(2024, 1, 1);
    PlanGenerator::build(*doc, tasks);
    doc->taskCollection->updateRageAndTaskPoint();
    return doc;
}

VLTaskInfo *randomLeaf(VLDocument &doc, QRandomGenerator &rng)
{
    // Draws until a non-summary turns up and gives up with null after 100 tries.
    for (int tries = 0; tries < 100; ++tries) {
        VLTaskInfo *task = doc.taskInfoList.at(int(rng.bounded(doc.taskInfoList.size())));
        if (!task->isParent())
            return task;
    }
    return nullptr;
}

// The set holds a name that is a prefix of another, one with outer spaces and an empty one, which
// tell whole-name handling from substring matching. The draws below use bounded(7), so that bound
// must change with the number of entries.
const char *const kNames[] = {"Ann", "Anna", " Bob ", "Res 1", "Res 2", "", "Cy"};

// One write of the kind the table, the side page, the importers and the undo records make,
// straight into the fields and told to nobody.
QString mutate(VLDocument &doc, QRandomGenerator &rng)
{
    VLTaskInfo *leaf = randomLeaf(doc, rng);
    // May be a summary or a leaf. In case 9 that matters: on a summary the write spoils a result,
    // on a leaf it changes the cost that summaries add up.
    VLTaskInfo *any = doc.taskInfoList.at(int(rng.bounded(doc.taskInfoList.size())));
    switch (rng.bounded(14)) {
    case 0:
        // Sevenths, like the thirds below, mostly have no exact binary form, so sums of them
        // depend on the order of addition and the bitwise check has something to catch.
        leaf->cost = rng.bounded(100000) / 7.0;
        return QStringLiteral("leaf cost");
    case 1:
        leaf->work = rng.bounded(400) / 3.0;
        return QStringLiteral("leaf work");
    case 2:
        leaf->remainingCost = rng.bounded(1000) / 3.0;
        return QStringLiteral("leaf remaining cost");
    case 3:
        // About one draw in three leaves a null string; otherwise a draw of 1234 gives "123.4".
        leaf->baselineCost = rng.bounded(3) == 0 ? QString() : QString::number(rng.bounded(5000) / 10.0);
        return QStringLiteral("leaf baseline cost");
    case 4:
        leaf->baseStart = leaf->start - unsigned(rng.bounded(5)) * 86400;
        // One draw in four stores 0 as the finish; the others move it zero to four days of 86400
        // seconds past the task's finish.
        leaf->baseFinish = rng.bounded(4) == 0 ? 0 : leaf->finish + unsigned(rng.bounded(5)) * 86400;
        return QStringLiteral("leaf baseline dates");
    case 5:
        leaf->durationUnits = unsigned(rng.bounded(7));
        return QStringLiteral("leaf duration unit");
    case 6:
        if (!leaf->resourceList.isEmpty() && leaf->resourceList.first()) {
            // Renamed in place, as the resource sheet's rename does.
            leaf->resourceList.first()->name = QString::fromLatin1(kNames[rng.bounded(7)]);
            return QStringLiteral("assignment renamed in place");
        }
        // Reached when the leaf has no assignment, or a null first one; there is nothing to
        // rename, so one is added instead.
        Q_FALLTHROUGH();
    case 7: {
        auto *r = new Resource;
        r->name = QString::fromLatin1(kNames[rng.bounded(7)]);
        // The bound is size + 1 so that the end is a possible position; an empty list gives
        // bounded(1), which is 0.
        leaf->resourceList.insert(int(rng.bounded(leaf->resourceList.size() + 1)), r);
        return QStringLiteral("assignment added");
    }
    case 8:
        if (!leaf->resourceList.isEmpty()) {
            delete leaf->resourceList.takeAt(int(rng.bounded(leaf->resourceList.size())));
            return QStringLiteral("assignment removed");
        }
        // Leaves a list of size 1 with no resource in it. A later removal may take this entry, and
        // deleting null does nothing.
        leaf->resourceList.append(nullptr);
        return QStringLiteral("null assignment");
    case 9:
        // A summary's figures changed behind the roll-up's back must be put right.
        any->cost += 1;
        any->resourceNames += QStringLiteral("x");
        any->baselineCost = QStringLiteral("7");
        any->baseStart += 1;
        return QStringLiteral("any task's derived fields");
    case 10:
        // The last period ends on a full hour from 13:00 to 18:00, that is 46800 to 64800 seconds.
        // No task field changes, yet the roll-up must still match.
        if (!doc.dayTimeList.isEmpty())
            doc.dayTimeList.last()->finishSecs = (13 + rng.bounded(6)) * 3600;
        return QStringLiteral("working hours");
    case 11:
        doc.workDays[rng.bounded(7)] = rng.bounded(2) == 0;
        return QStringLiteral("working days");
    case 12: {
        // The record replaced by a copy, as the undo records rebuild the list.
        const int pos = doc.taskInfoList.indexOf(leaf);
        auto *copy = new VLTaskInfo;
        doc.assignPartValue(leaf, copy);
        // Emptied before the delete, so destroying the old record finds no resources in its list.
        leaf->resourceList.clear();
        delete leaf;
        doc.taskInfoList[pos] = copy;
        copy->cost += 0.5;
        return QStringLiteral("record replaced");
    }
    // With bounded(14) only 13 lands here.
    default:
        leaf->resourceNames = QStringLiteral("stale");
        return QStringLiteral("leaf names text");
    }
}

} // namespace

class TestSummaryRollup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void matchesScratchAfterDirectWrites_data();
    void matchesScratchAfterDirectWrites();
    void outlineOutOfOrder_data();
    void outlineOutOfOrder();
    void unchangedSummaryKeepsItsTexts();
    void emptiedSummaryGetsZeros();
};

void TestSummaryRollup::matchesScratchAfterDirectWrites_data()
{
    QTest::addColumn<quint32>("sequence");
    QTest::addColumn<int>("tasks");
    QTest::newRow("random sequence 3, 200 tasks") << quint32(3) << 200;
    QTest::newRow("random sequence 11, 81 tasks") << quint32(11) << 81;
}

void TestSummaryRollup::matchesScratchAfterDirectWrites()
{
    QFETCH(quint32, sequence);
    QFETCH(int, tasks);
    QRandomGenerator rng(sequence);
    std::unique_ptr<VLDocument> doc = plan(tasks);
    doc->basisSubUpdateFromSomeColumn();
    compareWithScratch(*doc, true, QStringLiteral("first pass"));
    for (int step = 1; step <= 150 && !QTest::currentTestFailed(); ++step) {
        QString what;
        // One to three writes pile up before a pass, so a single pass may have to notice several
        // changes at once.
        const int writes = 1 + int(rng.bounded(3));
        for (int i = 0; i < writes; ++i)
            what += mutate(*doc, rng) + QLatin1Char(' ');
        const QString when = QStringLiteral("step %1 (%2)").arg(step).arg(what);
        // About a third of the steps run the names pass alone. Mixing the two passes checks that
        // neither loses changes made before the other ran.
        if (rng.bounded(3) == 0) {
            doc->updateResourcesName();
            compareWithScratch(*doc, false, when);
        } else {
            doc->basisSubUpdateFromSomeColumn();
            compareWithScratch(*doc, true, when);
        }
    }
}

void TestSummaryRollup::outlineOutOfOrder_data()
{
    QTest::addColumn<int>("shape");
    QTest::newRow("children listed in reverse") << 0;
    QTest::newRow("a child id that names no task") << 1;
    QTest::newRow("a repeated task id") << 2;
    QTest::newRow("a summary listing its own parent") << 3;
    QTest::newRow("a child listed by two summaries") << 4;
    QTest::newRow("a child listed before its parent") << 5;
}

void TestSummaryRollup::outlineOutOfOrder()
{
    QFETCH(int, shape);
    std::unique_ptr<VLDocument> doc = plan(61);
    // This pass runs on the intact outline, so whatever is kept from it describes links that the
    // switch below then alters.
    doc->basisSubUpdateFromSomeColumn();
    QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    VLTaskInfo *first = tasks.at(0);
    VLTaskInfo *second = tasks.at(20);
    switch (shape) {
    case 0:
        std::reverse(first->childIds.begin(), first->childIds.end());
        break;
    case 1:
        first->childIds.insert(3, 999999);
        break;
    case 2:
        // Two records now answer to one id, so both ways of computing must settle on the same one.
        tasks.at(25)->id = tasks.at(5)->id;
        break;
    case 3:
        // Together with the next append this makes each summary list the other. A roll-up that
        // simply followed child ids would never end.
        second->childIds.append(first->id);
        first->childIds.append(second->id);
        second->parentId = first->id;
        break;
    case 4:
        second->childIds.append(first->childIds.at(2));
        break;
    default:
        // The entry at 20 lands at 30 and those from 21 to 30 move up one place, so tasks that
        // followed it now come before it.
        tasks.move(20, 30);
        break;
    }
    // Round 0 meets the altered outline; round 1 meets the same outline after the cost change at
    // the end of round 0.
    for (int round = 0; round < 2 && !QTest::currentTestFailed(); ++round) {
        doc->basisSubUpdateFromSomeColumn();
        compareWithScratch(*doc, true, QStringLiteral("round %1").arg(round));
        tasks.at(7)->cost += 3;
    }
}

// A pass that finds nothing changed writes nothing: the texts stay the very same data.
void TestSummaryRollup::unchangedSummaryKeepsItsTexts()
{
    std::unique_ptr<VLDocument> doc = plan(41);
    doc->basisSubUpdateFromSomeColumn();
    VLTaskInfo *summary = doc->taskInfoList.at(0);
    QVERIFY(summary->isParent());
    QVERIFY(!summary->resourceNames.isEmpty());
    const QString names = summary->resourceNames;
    doc->basisSubUpdateFromSomeColumn();
    // True only if both strings point at the same data block. A text rebuilt with equal characters
    // would fail, which is how a needless write shows up.
    QVERIFY(names.isSharedWith(summary->resourceNames));
    // The resource pointer and the list stay the same and only the text behind them changes, so
    // comparing pointers would miss it.
    doc->taskInfoList.at(1)->resourceList.first()->name = QStringLiteral("Zed");
    doc->basisSubUpdateFromSomeColumn();
    QVERIFY(summary->resourceNames.contains(QStringLiteral("Zed")));
}

void TestSummaryRollup::emptiedSummaryGetsZeros()
{
    std::unique_ptr<VLDocument> doc = plan(21);
    doc->basisSubUpdateFromSomeColumn();
    VLTaskInfo *summary = doc->taskInfoList.at(0);
    // Makes sure the zeros checked further down are a change and not the starting state.
    QVERIFY(summary->cost > 0);
    // Child ids that name no task: a summary with nothing below it.
    for (unsigned int &id : summary->childIds)
        id += 100000;
    doc->basisSubUpdateFromSomeColumn();
    QCOMPARE(summary->cost, 0.0);
    QCOMPARE(summary->work, 0.0);
    // Null is required, not just empty, in line with the nullness check in sameText.
    QVERIFY(summary->resourceNames.isNull());
    QVERIFY(summary->baselineCost.isNull());
    QCOMPARE(summary->baseStart, 0u);
    compareWithScratch(*doc, true, QStringLiteral("emptied"));
}

QTEST_MAIN(TestSummaryRollup)
#include "tst_summaryrollup.moc"
