/*
 * Checks the editing of a project's resource sheet through ResourceSheetEditor: adding, renaming,
 * deleting, retyping and pricing resources, and showing their amounts as text. A test fills a
 * fresh document, calls the editor with a row index into the resource list, then reads the list,
 * the tasks' assignments and the undo actions to see that they agree. Refused input shows as a
 * false return with an error text, while document and undo list stay as they were. The currency
 * settings are static and outlive a document, so the test that swaps them puts them back.
 */
#include "actionmanager.h"
#include "dataformat.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcesheeteditor.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QtTest>

using TestSupport::addSheetResource;
using TestSupport::addTask;
using TestSupport::documentState;
using TestSupport::undoRedoRoundTrip;

namespace {
QDateTime day(int d)
{
    return QDateTime(QDate(2024, 6, d), QTime(0, 0));
}

// A summary over two tasks; Ann works on both children, Bob on the second one.
void buildProject(VLDocument &doc)
{
    // The order of these calls fixes the row indexes the tests use: Phase 0, Design 1, Build 2,
    // Test 3. The summary comes first because its id is needed as the parent of the two children.
    VLTaskInfo *summary = addTask(doc, QStringLiteral("Phase"), day(3), 4);
    addTask(doc, QStringLiteral("Design"), day(3), 2, summary->id);
    addTask(doc, QStringLiteral("Build"), day(5), 2, summary->id);
    addTask(doc, QStringLiteral("Test"), day(10), 3);
    addSheetResource(doc, QStringLiteral("Ann"), 1, 40);
    addSheetResource(doc, QStringLiteral("Bob"), 2, 25);
    doc.getTaskInfoAt(1)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(2)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(2)->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
}

QStringList sheetNames(const VLDocument &doc)
{
    QStringList names;
    for (const ResourceInfo *info : doc.resourceInfoData->resourceInfoList)
        names << info->name;
    return names;
}
} // namespace

class tst_ResourceSheetEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void newNamesFollowTheLargestId_data();
    void newNamesFollowTheLargestId();
    void editsAreUndoneWithTheirTasks_data();
    void editsAreUndoneWithTheirTasks();
    void namesAreRefused_data();
    void namesAreRefused();
    void renameReachesAssignments();
    void ratesKeepTheStoredUnit();
    void negativeAmounts();
    void retypeClearsWorkAndUndoRestoresIt();
    void currencyChangeRewritesAmounts();
};

// A row gives the names and ids on the sheet, then the names two additions should get and the id
// of the last one. In "5 taken" the largest id is 4, so resource5 would come next, but another
// resource has that name; the number moves on to 6 and the id goes with it, ending at 7.
void tst_ResourceSheetEditor::newNamesFollowTheLargestId_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<int>("lastId");
    QTest::newRow("empty") << QStringList() << QList<int>() << QStringList{"resource1", "resource2"} << 2;
    QTest::newRow("after 4") << QStringList{"resource3", "resource4"} << QList<int>{3, 4}
                             << QStringList{"resource5", "resource6"} << 6;
    QTest::newRow("5 taken") << QStringList{"resource5", "x"} << QList<int>{1, 4}
                             << QStringList{"resource6", "resource7"} << 7;
}

void tst_ResourceSheetEditor::newNamesFollowTheLargestId()
{
    QFETCH(QStringList, existing);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, added);
    QFETCH(int, lastId);
    VLDocument doc;
    for (int i = 0; i < existing.size(); ++i)
        addSheetResource(doc, existing.at(i), ids.at(i), 0);
    ResourceSheetEditor editor(&doc);
    QStringList names;
    ResourceInfo *last = nullptr;
    for (int i = 0; i < added.size(); ++i) {
        last = editor.addResource();
        // A failed check leaves the function here, which keeps a null result from being read on
        // the next line.
        QVERIFY(last);
        names << last->name;
    }
    QCOMPARE(names, added);
    QCOMPARE(last->id, lastId);
    QCOMPARE(last->type, 0);
    QCOMPARE(last->maxUnits, 1.0);
    QCOMPARE(ResourceSheetEditor::rateText(*last, ResourceSheetEditor::StandardRate), QStringLiteral("$0/h"));
    // Each addition is an undo step of its own, so one undo takes off the last resource and leaves
    // the first.
    QCOMPARE(doc.actionManager.m_undoActions.size(), added.size());
    doc.actionManager.undo(1);
    QCOMPARE(doc.resourceInfoData->resourceInfoList.size(), existing.size() + added.size() - 1);
}

// Each step changes assignments or costs of tasks; undo must bring every task back, and redo
// must take the change again.
void tst_ResourceSheetEditor::editsAreUndoneWithTheirTasks_data()
{
    // The number picks the case in the switch of the test, so the two lists have to stay in step.
    QTest::addColumn<int>("edit");
    QTest::newRow("delete") << 0;
    QTest::newRow("rename") << 1;
    QTest::newRow("type") << 2;
    QTest::newRow("rate") << 3;
    QTest::newRow("unit") << 4;
    QTest::newRow("cost per use") << 5;
    QTest::newRow("overtime") << 6;
}

void tst_ResourceSheetEditor::editsAreUndoneWithTheirTasks()
{
    QFETCH(int, edit);
    VLDocument doc;
    buildProject(doc);
    ResourceSheetEditor editor(&doc);
    const QString before = documentState(doc);
    // Starting from false makes an edit number without a case fail at the check below.
    bool changed = false;
    switch (edit) {
    case 0: changed = editor.deleteResource(0); break;
    case 1: changed = editor.rename(0, QStringLiteral("Anna")); break;
    case 2: changed = editor.setType(0, 1); break;
    case 3: changed = editor.setRate(0, ResourceSheetEditor::StandardRate, QStringLiteral("55")); break;
    case 4: changed = editor.setRateUnit(0, ResourceSheetEditor::StandardRate, 2); break;
    case 5: changed = editor.setCostPer(0, QStringLiteral("$12.5")); break;
    case 6: changed = editor.setRate(0, ResourceSheetEditor::OvertimeRate, QStringLiteral("90")); break;
    }
    QVERIFY(changed);
    // The edit touches the sheet and the tasks, yet has to be one step; with two, a single undo
    // would leave the document half changed.
    QCOMPARE(doc.actionManager.m_undoActions.size(), 1);
    // Without a visible change the round trip would compare equal states and prove nothing.
    QVERIFY(documentState(doc) != before);
    const QString roundTrip = undoRedoRoundTrip(doc, before);
    QVERIFY2(roundTrip.isEmpty(), qPrintable(roundTrip));
}

void tst_ResourceSheetEditor::namesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QString() << QStringLiteral("Resource name can't be empty.");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("Resource name can't be empty.");
    // Row 0 is Ann, so Bob's name clashes with another resource. The variant with blanks shows
    // that the name is trimmed before it is compared.
    QTest::newRow("repeated") << QStringLiteral("Bob") << QStringLiteral("Resource name can't be repeated.");
    QTest::newRow("repeated, blanks") << QStringLiteral(" Bob ") << QStringLiteral("Resource name can't be repeated.");
}

void tst_ResourceSheetEditor::namesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    VLDocument doc;
    buildProject(doc);
    ResourceSheetEditor editor(&doc);
    const QString before = documentState(doc);
    // A refused name sets the error text, changes nothing and adds no undo step, so there is no
    // empty step to undo.
    QVERIFY(!editor.rename(0, name));
    QCOMPARE(editor.errorString(), error);
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
}

void tst_ResourceSheetEditor::renameReachesAssignments()
{
    VLDocument doc;
    buildProject(doc);
    ResourceSheetEditor editor(&doc);
    QVERIFY(editor.rename(0, QStringLiteral("  Anna ")));
    QCOMPARE(sheetNames(doc), (QStringList{"Anna", "Bob"}));
    // Assignments are found by name, so a rename that stopped at the sheet would cut them off from
    // their resource. Both of Ann's tasks are checked, and the old name must be gone rather than
    // stand beside the new one.
    QVERIFY(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Anna")));
    QVERIFY(doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Anna")));
    QVERIFY(!doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
}

void tst_ResourceSheetEditor::ratesKeepTheStoredUnit()
{
    VLDocument doc;
    buildProject(doc);
    ResourceSheetEditor editor(&doc);
    // The number is taken from the text but its unit is not: "12/d" stores 12 and the rate stays
    // per hour.
    QVERIFY(editor.setRate(0, ResourceSheetEditor::StandardRate, QStringLiteral("12/d")));
    ResourceInfo *ann = editor.resourceAt(0);
    QCOMPARE(ann->cost, 12.0);
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::StandardRate), QStringLiteral("$12/h"));
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->cost, 12.0);
    // Unit 2 is the day. Changing the unit keeps the number: 12 per hour becomes 12 per day, not
    // 96.
    QVERIFY(editor.setRateUnit(0, ResourceSheetEditor::StandardRate, 2));
    QCOMPARE(ann->costUnit, 2);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->costUnit, 2);
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::StandardRate), QStringLiteral("$12/d"));
    // The text groups thousands and rounds to two decimals, and the day unit set above remains.
    QVERIFY(editor.setRate(0, ResourceSheetEditor::StandardRate, QStringLiteral("1234.567")));
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::StandardRate), QStringLiteral("$1,234.57/d"));
}

void tst_ResourceSheetEditor::negativeAmounts()
{
    VLDocument doc;
    buildProject(doc);
    ResourceSheetEditor editor(&doc);
    ResourceInfo *ann = editor.resourceAt(0);
    // A negative rate is accepted as zero, so the call succeeds and Ann's 40 turns into 0. A
    // negative cost per use is refused instead and leaves the old 7.
    QVERIFY(editor.setRate(0, ResourceSheetEditor::StandardRate, QStringLiteral("-5")));
    QCOMPARE(ann->cost, 0.0);
    const int steps = doc.actionManager.m_undoActions.size();
    QVERIFY(!editor.setCostPer(0, QStringLiteral("-3")));
    QCOMPARE(editor.errorString(), QStringLiteral("The cost per use can't be negative."));
    QCOMPARE(ann->costPer, 7.0);
    QCOMPARE(doc.actionManager.m_undoActions.size(), steps);
}

void tst_ResourceSheetEditor::retypeClearsWorkAndUndoRestoresIt()
{
    VLDocument doc;
    buildProject(doc);
    ResourceSheetEditor editor(&doc);
    Resource *assignment = doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"));
    const unsigned int work = assignment->workSecs;
    QVERIFY(work > 0);
    // Type 1 has no maximum units and no overtime rate, so both texts are empty, and the standard
    // rate loses its time unit: "$40" rather than "$40/h".
    QVERIFY(editor.setType(0, 1));
    ResourceInfo *ann = editor.resourceAt(0);
    QCOMPARE(ResourceSheetEditor::maxUnitsText(*ann), QString());
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::OvertimeRate), QString());
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::StandardRate), QStringLiteral("$40"));
    assignment = doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"));
    QCOMPARE(assignment->workSecs, 0u);
    QCOMPARE(assignment->type, 1);
    doc.actionManager.undo(1);
    assignment = doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"));
    QCOMPARE(assignment->workSecs, work);
    QCOMPARE(assignment->type, 0);

    // Going back by a second edit instead of undo has to fill the emptied fields again, with 100%
    // and a zero hourly overtime rate.
    QVERIFY(editor.setType(0, 1));
    QVERIFY(editor.setType(0, 0));
    ann = editor.resourceAt(0);
    QCOMPARE(ResourceSheetEditor::maxUnitsText(*ann), QStringLiteral("100%"));
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::OvertimeRate), QStringLiteral("$0/h"));
}

void tst_ResourceSheetEditor::currencyChangeRewritesAmounts()
{
    VLDocument doc;
    buildProject(doc);
    ResourceInfo *ann = doc.resourceInfoData->resourceInfoList.first();
    ann->cost = 12.5;
    // Both settings are static and shared with the other tests, so they are kept here and put back
    // at the end.
    const QVector<DataFormat::FmtUnit> savedUnits = DataFormat::s_currencyUnits;
    const int saved = DataFormat::s_deftCurrencyFmt;
    DataFormat::s_currencyUnits = {{QStringLiteral("US Dollar"), QStringLiteral("USD"), QStringLiteral("$")},
                                   {QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("\u20ac")}};
    DataFormat::s_deftCurrencyFmt = 0;
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::StandardRate), QStringLiteral("$12.5/h"));
    // Switching the currency swaps the sign and converts nothing: 12.5 stays 12.5, because the
    // text is made from the stored number on each call.
    DataFormat::s_deftCurrencyFmt = 1;
    QCOMPARE(ResourceSheetEditor::rateText(*ann, ResourceSheetEditor::StandardRate), QStringLiteral("\u20ac12.5/h"));
    QCOMPARE(ResourceSheetEditor::costPerText(*ann), QStringLiteral("\u20ac7"));
    DataFormat::s_currencyUnits = savedUnits;
    DataFormat::s_deftCurrencyFmt = saved;
}

QTEST_MAIN(tst_ResourceSheetEditor)
#include "tst_resourcesheeteditor.moc"
