/*
 * Takes the Edit Resources command from a disabled action to an undoable change in the document.
 * The test first sees the action disabled, creates a drawing to enable it, and queues a callback
 * that will operate the modal dialog. It then triggers the command and checks the dialog title,
 * the added resource and the single undo name.
 */
#include "mainwindow.h"

#include "commandpress.h"
#include "resourcedialog.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "ribbonbackstageview.h"
#include "shellstart.h"
#include "testsupport.h"
#include "vldocument.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest>

// The Home tab's Edit Resources command: it needs a document, opens the resource sheet dialog
// on it and leaves the added resources and their undo steps behind.
class tst_ResourcesCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensTheDialogOnTheActiveDocument();
};

void tst_ResourcesCommand::initTestCase()
{
    TestSupport::startShell();
    TestSupport::initLibrary();
}

void tst_ResourcesCommand::opensTheDialogOnTheActiveDocument()
{
    MainWindow w;
    w.show();
    w.backstageView()->hide();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAction *editResources = w.command(CommandId::EditResources);
    QVERIFY(editResources);
    QCOMPARE(editResources->text(), QStringLiteral("Edit Resources"));
    QVERIFY(!editResources->isEnabled());
    w.newDrawing();
    QVERIFY(w.activeDocument());
    QVERIFY(editResources->isEnabled());
    QString title;
    // Queued before the command is triggered, because a modal dialog keeps control until it is
    // closed. The callback runs once the event loop turns, finds the open dialog and presses Add,
    // then OK. Without such a dialog it returns early, title stays empty and the comparison after
    // the command fails.
    QTimer::singleShot(0, [&title] {
        auto *dialog = qobject_cast<ResourceDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->title();
        dialog->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    VL_PRESS(w, CommandId::EditResources);
    QCOMPARE(title, QStringLiteral("Resource"));
    QCOMPARE(w.activeDocument()->resourceInfoData->resourceInfoList.size(), 1);
    QCOMPARE(w.activeDocument()->resourceInfoData->resourceInfoList.first()->name, QStringLiteral("resource1"));
    QCOMPARE(w.activeDocument()->actionManager.undoActionNames(), QStringList({"Document Resource"}));
}

QTEST_MAIN(tst_ResourcesCommand)
#include "tst_resourcescommand.moc"
