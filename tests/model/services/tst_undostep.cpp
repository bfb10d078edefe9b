/*
 * Checks how an UndoStep opens, hands over and gives up the one undo record that can be pending.
 * Constructing a step puts a record into the static ActionManager::s_undoAction; commit() moves it
 * to the document's undo list, while abandon() or the end of the step's life drops it. Because
 * that slot is shared by all documents, the tests look at the slot and the list as well as at the
 * step itself. Several of them keep two steps alive at once to show that a step which lost its
 * record leaves the other's alone.
 */
#include "actionmanager.h"
#include "taskaction.h"
#include "testsupport.h"
#include "undostep.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QtTest>

#include <utility>

using TestSupport::addTask;
using TestSupport::documentState;
using TestSupport::undoRedoRoundTrip;

class tst_UndoStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void commitAddsOneNamedEntry_data();
    void commitAddsOneNamedEntry();
    void uncommittedStepLeavesUndoListAlone();
    void abandonedStepDropsItsRecordAtOnce();
    void committedEditUndoesAsARoundTrip();
    void unnamedKindOrNoDocumentOpensNothing_data();
    void unnamedKindOrNoDocumentOpensNothing();
    void secondStepReplacesTheFirst();
    void secondCommitAddsNothing();
    void movedStepCarriesItsRecord();
    void moveAssignmentDropsTheTargetsRecord();
    void documentDestroyedUnderAnOpenStep();

private:
    // Reads the list behind the manager directly, for the tests that expect it to stay empty and
    // have no names to compare.
    static int entries(VLDocument &doc) { return doc.actionManager.m_undoActions.size(); }
};

void tst_UndoStep::initTestCase()
{
    TestSupport::initLibrary();
}

void tst_UndoStep::cleanup()
{
    // The pending record is static, so one left behind by a failed check would otherwise be met by
    // the next test.
    ActionManager::clearUndoAction();
}

void tst_UndoStep::commitAddsOneNamedEntry_data()
{
    // Kind and scope travel through the table as plain integers and are turned back into their
    // types in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<unsigned int>("scope");
    QTest::addColumn<QString>("name");
    QTest::newRow("rename") << int(UndoRename) << unsigned(TaskAction::ScopeTasks) << QStringLiteral("Rename");
    QTest::newRow("link") << int(UndoLink) << unsigned(TaskAction::ScopeTasks) << QStringLiteral("Link");
    QTest::newRow("column move") << int(UndoColumnMove) << unsigned(TaskAction::ScopeColumns)
                                 << QStringLiteral("Column Move");
    QTest::newRow("add") << int(UndoAdd) << unsigned(TaskAction::ScopeTaskList) << QStringLiteral("Add");
}

void tst_UndoStep::commitAddsOneNamedEntry()
{
    QFETCH(int, kind);
    QFETCH(unsigned int, scope);
    QFETCH(QString, name);
    VLDocument doc;
    UndoStep step(&doc, UndoKind(kind), scope);
    QVERIFY(step.isOpen());
    // Compares addresses: the step hands out the pending record itself, not a copy.
    QCOMPARE(step.record(), ActionManager::s_undoAction);
    step.commit();
    QVERIFY(!step.isOpen());
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{name});
    QVERIFY(doc.isModified);
}

void tst_UndoStep::uncommittedStepLeavesUndoListAlone()
{
    VLDocument doc;
    addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    {
        // Gives the undo list an entry beforehand, so the test can tell a list left alone from one
        // that was emptied.
        UndoStep earlier(&doc, UndoAdd, TaskAction::ScopeTaskList);
        earlier.commit();
    }
    // The commit above set this flag; it is cleared so that the last check speaks for the dropped
    // step alone.
    doc.isModified = false;
    {
        UndoStep step(&doc, UndoRename, TaskAction::ScopeTasks);
        ActionManager::addChangeTaskInfo(doc.getTaskInfoAt(0));
        QVERIFY(ActionManager::s_undoAction);
    }
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Add")});
    // Dropping a record is not an undo, so nothing may turn up for redo either.
    QVERIFY(doc.actionManager.m_redoActions.isEmpty());
    QVERIFY(!doc.isModified);
}

void tst_UndoStep::abandonedStepDropsItsRecordAtOnce()
{
    VLDocument doc;
    UndoStep step(&doc, UndoModify, TaskAction::ScopeTasks);
    // The step is still in scope here, so the checks below see the work of abandon() and not of
    // the destructor.
    step.abandon();
    QVERIFY(!step.isOpen());
    QVERIFY(!ActionManager::s_undoAction);
    // Committing after the drop has nothing left to add.
    step.commit();
    QCOMPARE(entries(doc), 0);
}

void tst_UndoStep::committedEditUndoesAsARoundTrip()
{
    VLDocument doc;
    VLTaskInfo *task = addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    const QString before = documentState(doc);
    UndoStep step(&doc, UndoRename, TaskAction::ScopeTasks);
    // The task is handed to the record before its name changes; after the change the old name
    // would be gone.
    ActionManager::addChangeTaskInfo(task);
    task->name = QStringLiteral("Build");
    step.commit();
    // Guards the round trip: if the edit left no trace in the state text, undoing it would prove
    // nothing.
    QVERIFY(documentState(doc) != before);
    // An empty text means success; otherwise it says what differed and becomes the failure
    // message.
    const QString roundTrip = undoRedoRoundTrip(doc, before);
    QVERIFY2(roundTrip.isEmpty(), qPrintable(roundTrip));
}

void tst_UndoStep::unnamedKindOrNoDocumentOpensNothing_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<int>("kind");
    QTest::newRow("unnamed kind") << true << -1;
    QTest::newRow("kind past the names") << true << 999;
    // The kind is a valid one here, so the null document alone has to keep the step closed.
    QTest::newRow("no document") << false << int(UndoModify);
}

void tst_UndoStep::unnamedKindOrNoDocumentOpensNothing()
{
    QFETCH(bool, withDocument);
    QFETCH(int, kind);
    VLDocument doc;
    // As with the bare protocol, the attempt drops a record still pending.
    UndoStep pending(&doc, UndoModify, TaskAction::ScopeTasks);
    UndoStep step(withDocument ? &doc : nullptr, UndoKind(kind), TaskAction::ScopeTasks);
    QVERIFY(!step.isOpen());
    QVERIFY(!step.record());
    QVERIFY(!pending.isOpen());
    QVERIFY(!ActionManager::s_undoAction);
    step.commit();
    pending.commit();
    QCOMPARE(entries(doc), 0);
}

void tst_UndoStep::secondStepReplacesTheFirst()
{
    VLDocument doc;
    UndoStep first(&doc, UndoModify, TaskAction::ScopeTasks);
    {
        UndoStep second(&doc, UndoLink, TaskAction::ScopeTasks);
        // The first step turns closed although none of its own methods has run; opening the second
        // was enough.
        QVERIFY(!first.isOpen());
        QVERIFY(second.isOpen());
        // The first step no longer owns the pending record: it neither adds nor drops it.
        first.commit();
        first.abandon();
        QCOMPARE(entries(doc), 0);
        QCOMPARE(ActionManager::s_undoAction, second.record());
        second.commit();
    }
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Link")});
}

void tst_UndoStep::secondCommitAddsNothing()
{
    VLDocument doc;
    UndoStep step(&doc, UndoModify, TaskAction::ScopeTasks);
    step.commit();
    // Opened before the repeated commit, so that a record is pending which the first step could
    // wrongly take.
    UndoStep later(&doc, UndoLink, TaskAction::ScopeTasks);
    // The committed step must not add the later step's record.
    step.commit();
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Modify")});
    QVERIFY(later.isOpen());
}

void tst_UndoStep::movedStepCarriesItsRecord()
{
    VLDocument doc;
    UndoStep source(&doc, UndoRename, TaskAction::ScopeTasks);
    // Kept before the move, since the source gives its record away.
    TaskAction *record = source.record();
    {
        UndoStep target(std::move(source));
        QVERIFY(!source.isOpen());
        QVERIFY(target.isOpen());
        QCOMPARE(target.record(), record);
        // The moved-from step gives nothing up when it ends.
        source.abandon();
        QVERIFY(target.isOpen());
        target.commit();
    }
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Rename")});
}

void tst_UndoStep::moveAssignmentDropsTheTargetsRecord()
{
    VLDocument doc;
    UndoStep target(&doc, UndoModify, TaskAction::ScopeTasks);
    // Assigning an empty step has to drop the record the target held, just as ending the target
    // would.
    target = UndoStep();
    QVERIFY(!target.isOpen());
    QVERIFY(!ActionManager::s_undoAction);

    // The temporary on the right ends with this statement; its destructor must not drop the record
    // it has just passed to the target.
    target = UndoStep(&doc, UndoLink, TaskAction::ScopeTasks);
    QVERIFY(target.isOpen());
    target.commit();
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Link")});
}

void tst_UndoStep::documentDestroyedUnderAnOpenStep()
{
    // Created on the heap so that it can be destroyed while the step is still alive.
    auto *doc = new VLDocument;
    UndoStep step(doc, UndoAdd, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    delete doc;
    QVERIFY(!step.isOpen());
    step.commit(); // must not touch the freed document
    VLDocument other;
    // Fills the shared slot with another document's record, which abandon() on the stale step must
    // leave in place.
    UndoStep next(&other, UndoModify, TaskAction::ScopeTasks);
    step.abandon();
    QVERIFY(next.isOpen());
}

// The .moc include after this is needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_UndoStep)
#include "tst_undostep.moc"
