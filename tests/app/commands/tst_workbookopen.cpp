/*
 * Opens and exports workbooks through the main window while hooks stand in for the user. The
 * dialog hook receives the column-mapping dialog, calls its OK or Cancel handler and returns the
 * result, which decides whether the window keeps the document or writes the file. Message boxes
 * and command messages have hooks of their own, used to count them or keep their text. The hooks
 * are global and several of them capture locals of the running test, so cleanup() has to clear
 * them each time.
 */
#include "mainwindow.h"

#include "commandmessage.h"
#include "dataformat.h"
#include "excelexchange.h"
#include "exceldialog.h"
#include "msgbox.h"
#include "shellstart.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Workbooks opened and exported by the main window go through the column-mapping dialog.
class tst_WorkbookOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openGoesThroughDialog();
    void cancelledDialogDropsDocument();
    void damagedWorkbookIsRefused();
    void unreadableDatesAreSaidBeforeThePlan();
    void exportWritesChosenColumns();

private:
    QTemporaryDir m_dir;
};

void tst_WorkbookOpen::initTestCase()
{
    TestSupport::startShell();
    // Set for the whole run, before the first export.
    MainWindow::setOpenExportedFile(false);
    QVERIFY(m_dir.isValid());
}

// QtTest also calls this after a failed test. A hook left in place would refer to local variables
// that no longer exist.
void tst_WorkbookOpen::cleanup()
{
    ExcelExchange::setDialogHook(nullptr);
    MsgBox::setAnswerHook(nullptr);
    CommandMessage::setHook(nullptr);
}

void tst_WorkbookOpen::openGoesThroughDialog()
{
    MainWindow w;
    int dialogs = 0;
    ExcelExchange::setDialogHook([&](ExcelDialog &dialog) {
        ++dialogs;
        // A dialog for the wrong direction or with another parent is rejected. openFile() then has
        // nothing to accept, and the check on its result fails.
        if (dialog.isExport() || dialog.parent() != &w)
            return int(QDialog::Rejected);
        dialog.onOk();
        return dialog.result();
    });
    QVERIFY(w.openFile(TestSupport::dataPath(QStringLiteral("excel/libreoffice-plan.xlsx")), QString()));
    QCOMPARE(dialogs, 1);
    QCOMPARE(MainWindow::documents().size(), 1);
    QVERIFY(w.activeDocument());
    QCOMPARE(w.activeDocument()->taskInfoList.size(), 5);
    QCOMPARE(w.activeDocument()->taskInfoList.first()->name, QStringLiteral("Survey site"));
    QCOMPARE(w.activeDocument()->fileName, QStringLiteral("libreoffice-plan"));
    // An imported project counts as changed: it has no file of its own yet.
    QVERIFY(w.activeDocument()->isModified);
    QVERIFY(w.welcomeLabel()->isHidden());
    // Cleared so that the window is not closed over a project marked as changed.
    w.activeDocument()->isModified = false;
    w.close();
}

void tst_WorkbookOpen::cancelledDialogDropsDocument()
{
    MainWindow w;
    int boxes = 0;
    MsgBox::setAnswerHook([&](MsgBox *) {
        ++boxes;
        return int(QMessageBox::Ok);
    });
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onCancel();
        return dialog.result();
    });
    QVERIFY(!w.openFile(TestSupport::dataPath(QStringLiteral("excel/ganttproject-issue2519-pt-biff8.xls")), QString()));
    QVERIFY(MainWindow::documents().isEmpty());
    QVERIFY(!w.activeDocument());
    // Cancelling is the user's own choice: it ends without a message box and leaves no document
    // behind.
    QCOMPARE(boxes, 0);
}

void tst_WorkbookOpen::damagedWorkbookIsRefused()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a ZIP entry, the container format of .xlsx files,
    // but no archive follows. The file thus looks right at its start and fails only when it is
    // read.
    file.write("PK\x03\x04 this is no workbook");
    file.close();
    MainWindow w;
    QString text;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        text = box->text();
        return int(QMessageBox::Ok);
    });
    int dialogs = 0;
    ExcelExchange::setDialogHook([&](ExcelDialog &) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    // The expected warning would otherwise appear in the test log. The pattern accepts any text,
    // but QtTest fails the test if no warning arrives at all.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QVERIFY(!w.openFile(path, QString()));
    // The short message, then the reader's account.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Open file failed!"));
    QVERIFY(text.contains(QStringLiteral("damaged.xlsx")));
    // The file is refused while being read, before there are columns to map.
    QCOMPARE(dialogs, 0);
    QVERIFY(MainWindow::documents().isEmpty());
}

void tst_WorkbookOpen::unreadableDatesAreSaidBeforeThePlan()
{
    MainWindow w;
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onOk();
        return dialog.result();
    });
    QString text;
    // Starts as true, so that the check further down also fails if the hook is never called.
    bool planShown = true;
    CommandMessage::setHook([&](CommandMessage::Kind, const QString &, const QString &message) {
        text = message;
        // Records whether the window already has an active document at the moment the message
        // appears; it must not have one yet.
        planShown = w.activeDocument() != nullptr;
        return true;
    });
    QVERIFY(w.openFile(TestSupport::dataPath(QStringLiteral("excel/handmade-task-list.xlsx")), QString()));
    QVERIFY(text.contains(QStringLiteral("Row 4, Start: 'after the audit' is not a date I can read.")));
    QVERIFY(!planShown);
    QVERIFY(w.activeDocument());
    // The unreadable date does not cost the row: all five tasks are loaded.
    QCOMPARE(w.activeDocument()->taskInfoList.size(), 5);
    w.activeDocument()->isModified = false;
    w.close();
}

void tst_WorkbookOpen::exportWritesChosenColumns()
{
    MainWindow w;
    w.newDrawing();
    QVERIFY(w.activeDocument());
    TestSupport::addTask(*w.activeDocument(), QStringLiteral("Dig"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 2);
    const QString path = m_dir.filePath(QStringLiteral("plan.xls"));
    // The first attempt is cancelled and must leave no file; the same path is then exported with
    // OK.
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onCancel();
        return dialog.result();
    });
    QVERIFY(!w.exportWorkbook(path));
    QVERIFY(!QFileInfo::exists(path));
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onOk();
        return dialog.result();
    });
    QVERIFY(w.exportWorkbook(path));
    QVERIFY(QFileInfo(path).size() > 0);
    // Read back through the same dialog.
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onOk();
        return dialog.result();
    });
    QVERIFY(w.openFile(path, QString()));
    // The reopened workbook becomes the active document and holds the one exported task.
    QCOMPARE(w.activeDocument()->taskInfoList.size(), 1);
    QCOMPARE(w.activeDocument()->taskInfoList.first()->name, QStringLiteral("Dig"));
    for (VLDocument *doc : qAsConst(MainWindow::documents()))
        doc->isModified = false;
    w.close();
}

QTEST_MAIN(tst_WorkbookOpen)
#include "tst_workbookopen.moc"
