/*
 * Walks a real main window from a disabled action to an applied option. With no drawing open the
 * command is disabled, and a new drawing enables it. Accepting the dialog then changes the
 * document's work days and leaves a single undo entry.
 */
#include "mainwindow.h"

#include "commandpress.h"
#include "ganttoptionwidget.h"
#include "ribbonbackstageview.h"
#include "shellstart.h"
#include "testsupport.h"
#include "vldocument.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest>

// The Home tab's Working Hours command: it needs a document, opens the options dialog and
// leaves the window on the applied options.
class tst_WorkingHoursCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensTheDialogOnTheActiveDocument();
};

void tst_WorkingHoursCommand::initTestCase()
{
    TestSupport::startShell();
    TestSupport::initLibrary();
}

void tst_WorkingHoursCommand::opensTheDialogOnTheActiveDocument()
{
    MainWindow w;
    w.show();
    w.backstageView()->hide();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAction *workingHours = w.command(CommandId::WorkingHours);
    QVERIFY(workingHours);
    QCOMPARE(workingHours->text(), QStringLiteral("Working Hours"));
    QVERIFY(!workingHours->isEnabled());
    w.newDrawing();
    QVERIFY(w.activeDocument());
    QVERIFY(workingHours->isEnabled());
    QString title;
    // Queued before the press, because a modal dialog holds its caller until it closes and the
    // callback has to run while it is open. If no such dialog is active the callback returns
    // early, title stays empty and the comparison after the press fails.
    QTimer::singleShot(0, [&title] {
        auto *dialog = qobject_cast<GanttOptionWidget *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // Index 5 is the same entry that workDays[5] is checked for once the dialog is accepted.
        dialog->weekDayBoxes().at(5)->setChecked(true);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    VL_PRESS(w, CommandId::WorkingHours);
    QCOMPARE(title, QStringLiteral("Working Hours"));
    QVERIFY(w.activeDocument()->workDays[5]);
    QCOMPARE(w.activeDocument()->actionManager.undoActionNames(), QStringList({"Option"}));
    QVERIFY(w.findChildren<GanttOptionWidget *>().isEmpty());
}

QTEST_MAIN(tst_WorkingHoursCommand)
#include "tst_workinghourscommand.moc"
