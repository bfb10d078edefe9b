/*
 * Exercises the undo and redo lists that a VLDocument carries in its actionManager, and the static
 * protocol that opens, fills and commits one pending record. Tests either push FakeRecord objects
 * straight onto a document, so that the outcome of a step is chosen in advance, or go through
 * preUndoAction() and addUndoAction() with real TaskAction records. The pending record and the
 * undo level are static and shared by all documents, so init() and cleanup() reset them around
 * each test function and data row.
 */
#include "actionmanager.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlopeaction.h"

#include <QtTest>

namespace {
// A record whose exchange succeeds or fails as told.
class FakeRecord : public VLOpeAction
{
public:
    // m_name is inherited, so it can only be assigned in the body and not in the initializer list.
    FakeRecord(const QString &name, bool works = true) : m_works(works) { m_name = name; }
    bool execute() override { return m_works; }
    bool unExecute() override { return m_works; }

private:
    bool m_works;
};
} // namespace

class tst_ActionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void undoLevelBoundsTheStack_data();
    void undoLevelBoundsTheStack();
    void undoCounts_data();
    void undoCounts();
    void redoReappliesTheLastUndoneStep();
    void failingStepIsDropped();
    void namesListNewestFirst();
    void everyPushSetsModified();
    void protocolOpensOneRecord();
    void unnamedKindOrNoDocumentOpensNothing();
    void recordOfDestroyedDocumentIsDiscarded();
    void kindsNameTheirSteps();

private:
    // The record is handed over as a raw pointer, and no test deletes it afterwards.
    void commit(VLDocument &doc, const QString &name) { doc.actionManager.addUndoAction(new FakeRecord(name), true); }
    // Holds the configured level for cleanup(); initTestCase() overwrites the 60 before the first
    // test runs.
    int m_savedLevel = 60;
};

void tst_ActionManager::initTestCase()
{
    TestSupport::initLibrary();
    // Read after initLibrary(), so the level that gets restored is the one in force once the
    // library is set up.
    m_savedLevel = VLDocument::s_config.undoLevel;
}

void tst_ActionManager::init()
{
    VLDocument::s_config.undoLevel = 60;
}

void tst_ActionManager::cleanup()
{
    // A failed check returns from its test at once and can leave a record open, which the next
    // test would then find.
    ActionManager::clearUndoAction();
    VLDocument::s_config.undoLevel = m_savedLevel;
}

void tst_ActionManager::undoLevelBoundsTheStack_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("commits");
    QTest::addColumn<int>("expected");
    QTest::newRow("61st commit drops the oldest") << 60 << 61 << 60;
    QTest::newRow("under the limit") << 60 << 7 << 7;
    // The limit cannot push the stack below one step: five commits at level 0 leave just "5".
    QTest::newRow("level 0 keeps the newest") << 0 << 5 << 1;
    QTest::newRow("negative level keeps the newest") << -4 << 5 << 1;
}

void tst_ActionManager::undoLevelBoundsTheStack()
{
    QFETCH(int, level);
    QFETCH(int, commits);
    QFETCH(int, expected);
    VLDocument::s_config.undoLevel = level;
    VLDocument doc;
    for (int i = 1; i <= commits; ++i)
        commit(doc, QString::number(i));
    // Steps are named 1 to commits, so the survivors are known by name: after 61 commits with 60
    // kept, the first is 61 - 60 + 1 = 2.
    QCOMPARE(doc.actionManager.m_undoActions.size(), expected);
    QCOMPARE(doc.actionManager.m_undoActions.last()->m_name, QString::number(commits));
    QCOMPARE(doc.actionManager.m_undoActions.first()->m_name, QString::number(commits - expected + 1));
}

void tst_ActionManager::undoCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("undone");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("more than stacked") << 100 << 7;
}

void tst_ActionManager::undoCounts()
{
    QFETCH(int, n);
    QFETCH(int, undone);
    VLDocument doc;
    for (int i = 1; i <= 7; ++i)
        commit(doc, QString::number(i));
    doc.actionManager.undo(n);
    // A step that is undone moves from one list to the other, so the sizes add up to 7: undo(2)
    // leaves 5 and 2, while a count of 100 stops at 7.
    QCOMPARE(doc.actionManager.m_undoActions.size(), 7 - undone);
    QCOMPARE(doc.actionManager.m_redoActions.size(), undone);
    if (undone == 7) // the oldest step was undone last, so it is redone first
        QCOMPARE(doc.actionManager.m_redoActions.last()->m_name, QStringLiteral("1"));
}

void tst_ActionManager::redoReappliesTheLastUndoneStep()
{
    VLDocument doc;
    for (int i = 1; i <= 5; ++i)
        commit(doc, QString::number(i));
    // Undoing 5, 4 and 3 leaves "3" at the end of the redo list, which is the end redo() takes
    // from. One redo then gives 1, 2, 3 to undo and 5, 4 to redo.
    doc.actionManager.undo(3);
    doc.actionManager.redo();
    QCOMPARE(doc.actionManager.m_undoActions.last()->m_name, QStringLiteral("3"));
    QCOMPARE(doc.actionManager.m_redoActions.size(), 2);
    // A new commit empties the redo list, since its steps no longer fit the document; the undo
    // list is now 1, 2, 3, new.
    commit(doc, QStringLiteral("new"));
    QVERIFY(doc.actionManager.m_redoActions.isEmpty());
    QCOMPARE(doc.actionManager.m_undoActions.size(), 4);

    // Lowering the limit below the stack size: one dropped, one added per push.
    VLDocument::s_config.undoLevel = 2;
    commit(doc, QStringLiteral("after"));
    QCOMPARE(doc.actionManager.m_undoActions.size(), 4);
}

void tst_ActionManager::failingStepIsDropped()
{
    VLDocument doc;
    doc.actionManager.addUndoAction(new FakeRecord(QStringLiteral("good")), true);
    doc.actionManager.addUndoAction(new FakeRecord(QStringLiteral("bad"), false), true);
    doc.actionManager.undo(2); // the failing step counts as one of the two
    QCOMPARE(doc.actionManager.m_undoActions.size(), 0);
    QCOMPARE(doc.actionManager.m_redoActions.size(), 1);

    // Appended to the list directly, because a normal commit would clear the redo list and lose
    // "good".
    doc.actionManager.m_redoActions.append(new FakeRecord(QStringLiteral("bad redo"), false));
    doc.actionManager.redo();
    QCOMPARE(doc.actionManager.m_redoActions.size(), 1);
    // The first redo() used up the failing record without putting it on the undo list; this one
    // reaches "good".
    doc.actionManager.redo();
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("good")});
}

void tst_ActionManager::namesListNewestFirst()
{
    VLDocument doc;
    for (int kind : {UndoAdd, UndoModify, UndoDelete}) {
        ActionManager::preUndoAction(&doc, kind, TaskAction::ScopeTasks);
        ActionManager::addUndoAction();
    }
    QCOMPARE(doc.actionManager.undoActionNames(),
             (QStringList{QStringLiteral("Delete"), QStringLiteral("Modify"), QStringLiteral("Add")}));
}

void tst_ActionManager::everyPushSetsModified()
{
    VLDocument doc;
    commit(doc, QStringLiteral("a"));
    QVERIFY(doc.isModified);
    doc.isModified = false; // as after saving
    doc.actionManager.undo(1);
    QVERIFY(doc.isModified);
    doc.isModified = false;
    doc.actionManager.redo();
    QVERIFY(doc.isModified);
    doc.isModified = false;
    // Going around addUndoAction() keeps isModified false, so the check below sees only what the
    // failing undo does to the flag.
    doc.actionManager.m_undoActions.append(new FakeRecord(QStringLiteral("bad"), false));
    doc.actionManager.undo(1);
    QVERIFY(!doc.isModified);
}

void tst_ActionManager::protocolOpensOneRecord()
{
    VLDocument doc;
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    // This pointer is good only until the next preUndoAction(), which discards the uncommitted
    // record.
    TaskAction *first = ActionManager::s_undoAction;
    QVERIFY(first);
    QCOMPARE(first->m_name, QStringLiteral("Modify"));
    // Not committed: the next step discards it (ASan reports a leak otherwise).
    ActionManager::preUndoAction(&doc, UndoLink, TaskAction::ScopeTasks);
    QVERIFY(ActionManager::s_undoAction);
    QCOMPARE(ActionManager::s_undoAction->m_name, QStringLiteral("Link"));
    ActionManager::addUndoAction();
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Link")});
}

void tst_ActionManager::unnamedKindOrNoDocumentOpensNothing()
{
    VLDocument doc;
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    // A kind without a name opens nothing and still discards the Modify record from the line
    // before, so the commit that follows has nothing to push.
    ActionManager::preUndoAction(&doc, -1, TaskAction::ScopeColumns);
    QVERIFY(!ActionManager::s_undoAction);
    ActionManager::addUndoAction();
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());

    ActionManager::preUndoAction(nullptr, UndoModify, TaskAction::ScopeTasks);
    QVERIFY(!ActionManager::s_undoAction);
    // With no record pending both calls must be harmless, even for a null task; getting past them
    // is the whole check.
    ActionManager::backAllTaskData();
    ActionManager::addChangeTaskInfo(nullptr);

    // With the table emptied even a known kind has no name. The copy is put back because the table
    // is static and later tests look names up in it.
    const QMap<int, QString> names = ActionManager::s_undoString;
    ActionManager::s_undoString.clear();
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    QVERIFY(!ActionManager::s_undoAction);
    ActionManager::s_undoString = names;
    QCOMPARE(ActionManager::undoName(99), QString());
}

void tst_ActionManager::recordOfDestroyedDocumentIsDiscarded()
{
    // Allocated on the heap so that the document can be destroyed while its record is still open.
    auto *doc = new VLDocument;
    ActionManager::preUndoAction(doc, UndoAdd, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    delete doc;
    QVERIFY(!ActionManager::s_undoAction);
    ActionManager::addUndoAction(); // must not touch the freed document
}

void tst_ActionManager::kindsNameTheirSteps()
{
    // The size check catches surplus entries, the loop catches kinds without a text.
    QCOMPARE(ActionManager::s_undoString.size(), int(UndoKindCount));
    for (int kind = UndoUnknown; kind < UndoKindCount; ++kind)
        QVERIFY2(!ActionManager::undoName(kind).isEmpty(), qPrintable(QString::number(kind)));
    // The source texts keep their spelling: translations are looked up by them.
    QCOMPARE(ActionManager::undoName(UndoUnknown), QStringLiteral("Unknow"));
    QCOMPARE(ActionManager::undoName(UndoMilestone), QStringLiteral("Mileston"));
    QCOMPARE(ActionManager::undoName(UndoColumnSize), QStringLiteral("Column Size"));
    QCOMPARE(ActionManager::undoName(UndoOption), QStringLiteral("Option"));
}

QTEST_MAIN(tst_ActionManager)
#include "tst_actionmanager.moc"
