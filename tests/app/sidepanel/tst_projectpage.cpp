#include "dataformat.h"
#include "doublespinbox.h"
#include "projectpage.h"
#include "schedulefixture.h"
#include "stylebutton.h"
#include "taskeditor.h"
#include "testsupport.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using TestSupport::documentState;

namespace {
// A page on view showing the fixture.
struct Page
{
    ProjectPage page;
    explicit Page(VLDocument &doc)
    {
        page.setDocument(&doc);
        page.updateProjectPage();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    void typeStart(const QDateTime &value)
    {
        page.m_startEdit->setDateTime(value);
        emit page.m_startEdit->editingFinished();
    }
    void typeFinish(const QDateTime &value)
    {
        page.m_finishEdit->setDateTime(value);
        emit page.m_finishEdit->editingFinished();
    }
    void typeBaseline(const QString &text)
    {
        QLineEdit *edit = page.m_baseCostBox->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

// Start and finish of every task, in list order, as day-scale dates.
QList<QPair<QDateTime, QDateTime>> schedule(const VLDocument &doc)
{
    QList<QPair<QDateTime, QDateTime>> dates;
    for (const VLTaskInfo *task : doc.taskInfoList)
        dates.append({QDateTime::fromSecsSinceEpoch(task->start), QDateTime::fromSecsSinceEpoch(task->finish)});
    return dates;
}

QList<unsigned int> durations(const VLDocument &doc)
{
    QList<unsigned int> secs;
    for (const VLTaskInfo *task : doc.taskInfoList)
        secs.append(task->durationSecs);
    return secs;
}
} // namespace

class tst_ProjectPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void refreshShowsTheProject();
    void refreshOnlyDisplays();
    void emptyDocumentShowsToday();
    void movingTheProjectShiftsEveryTask_data();
    void movingTheProjectShiftsEveryTask();
    void unchangedDateMovesNothing();
    void baselineCostIsOneStep();
    void unitChangeRecordsNoStep();
    void stepsElsewhereRefreshThePage();
    void renameMarksModified();
};

void tst_ProjectPage::refreshShowsTheProject()
{
    ScheduleFixture f;
    f.doc.setFileName(QStringLiteral("Launch"));
    f.doc.baselineCost = 1250.5;
    Page p(f.doc);
    QCOMPARE(p.page.m_nameEdit->text(), QStringLiteral("Launch"));
    QCOMPARE(p.page.m_startEdit->dateTime(), ScheduleFixture::at(3, 8));
    // The milestone on Thursday 13 June ends the project.
    QCOMPARE(p.page.m_finishEdit->date(), QDate(2024, 6, 13));
    QCOMPARE(p.page.m_durationEdit->text(), QStringLiteral("8"));
    QCOMPARE(p.page.m_unitBox->currentText(), QStringLiteral("Workday"));
    const QString symbol = DataFormat::currentCurrency().symbol;
    QCOMPARE(p.page.m_baseCostBox->text(), symbol + QStringLiteral("1,250.5"));
    QCOMPARE(p.page.m_totalCostEdit->text(), symbol + QStringLiteral("0"));
    QVERIFY(!p.page.m_durationEdit->isEnabled() && !p.page.m_totalCostEdit->isEnabled());
}

void tst_ProjectPage::refreshOnlyDisplays()
{
    ScheduleFixture f;
    // An imported plan may start on a day off and carry no name.
    f.review->start = ScheduleFixture::secs(1, 10);
    f.doc.fileName.clear();
    f.doc.filePath = QStringLiteral("/plans/Launch.xml");
    const QString before = documentState(f.doc);
    Page p(f.doc);
    QCOMPARE(p.page.m_nameEdit->text(), QStringLiteral("Launch"));
    p.page.updateProjectPage();
    p.page.m_unitBox->setFocus();
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
    QVERIFY(!f.doc.isModified);
    QVERIFY(f.steps().isEmpty());
}

void tst_ProjectPage::emptyDocumentShowsToday()
{
    VLDocument doc;
    doc.fixedNowSecs = ScheduleFixture::secs(7, 12);
    Page p(doc);
    QCOMPARE(p.page.m_startEdit->date(), QDate(2024, 6, 7));
    QCOMPARE(p.page.m_durationEdit->text(), QStringLiteral("0"));
    // Moving an empty project moves nothing.
    p.typeStart(ScheduleFixture::at(10, 8));
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
    QVERIFY(!doc.isModified);
}

void tst_ProjectPage::movingTheProjectShiftsEveryTask_data()
{
    QTest::addColumn<bool>("finish");
    QTest::addColumn<QDate>("typed");
    // Starts before: Phase 3, Design 3, Build 5, Test 10, Review 3, Ship 13 June; the project
    // starts on Monday 3 June and ends with the milestone on Thursday 13 June.
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("start a day later") << false << QDate(2024, 6, 4) << QList<int>{4, 4, 6, 11, 4, 14};
    QTest::newRow("start over the weekend") << false << QDate(2024, 6, 10) << QList<int>{10, 10, 12, 17, 10, 20};
    // Before the chart's first day: the chart reaches back rather than pile the tasks up there.
    QTest::newRow("start a day earlier") << false << QDate(2024, 5, 31) << QList<int>{31, 31, 4, 7, 31, 12};
    QTest::newRow("start a week earlier") << false << QDate(2024, 5, 27) << QList<int>{27, 27, 29, 3, 27, 6};
    QTest::newRow("finish a day later") << true << QDate(2024, 6, 14) << QList<int>{4, 4, 6, 11, 4, 14};
    QTest::newRow("finish a day earlier") << true << QDate(2024, 6, 12) << QList<int>{31, 31, 4, 7, 31, 12};
}

void tst_ProjectPage::movingTheProjectShiftsEveryTask()
{
    QFETCH(bool, finish);
    QFETCH(QDate, typed);
    QFETCH(QList<int>, starts);
    ScheduleFixture f;
    const QString before = documentState(f.doc);
    const QList<unsigned int> lengths = durations(f.doc);
    Page p(f.doc);
    QSignalSpy committed(&p.page, &ProjectPage::undoStepCommitted);
    if (finish)
        p.typeFinish(QDateTime(typed, p.page.m_finishEdit->time()));
    else
        p.typeStart(QDateTime(typed, QTime(8, 0)));
    QList<int> moved;
    for (const auto &dates : schedule(f.doc))
        moved.append(dates.first.date().day());
    QCOMPARE(moved, starts);
    // Every task keeps its working length, the summary spans its subtasks.
    QCOMPARE(durations(f.doc), lengths);
    QCOMPARE(f.phase->start, f.design->start);
    QCOMPARE(f.phase->finish, f.build->finish);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Modify")});
    QCOMPARE(committed.count(), 1);
    QVERIFY(f.doc.isModified);
    QCOMPARE(p.page.m_startEdit->dateTime(), VLTaskInfo::showDateTime(&f.doc, f.doc.getMinStartSecs(), true));
    // One undo puts every task back.
    f.doc.actionManager.undo(1);
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
}

void tst_ProjectPage::unchangedDateMovesNothing()
{
    ScheduleFixture f;
    // The plan starts on a Saturday: leaving the shown start as it is must not snap it to Monday.
    for (VLTaskInfo *task : {f.phase, f.design, f.review})
        task->start = ScheduleFixture::secs(1);
    const QString before = documentState(f.doc);
    Page p(f.doc);
    emit p.page.m_startEdit->editingFinished();
    emit p.page.m_finishEdit->editingFinished();
    // A time within the same second as the project's start moves nothing either.
    p.typeStart(ScheduleFixture::at(3, 8));
    p.typeStart(p.page.m_startEdit->dateTime());
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
    QVERIFY(f.steps().isEmpty());
    QVERIFY(!f.doc.isModified);
}

void tst_ProjectPage::baselineCostIsOneStep()
{
    ScheduleFixture f;
    Page p(f.doc);
    const QString symbol = DataFormat::currentCurrency().symbol;
    p.typeBaseline(QStringLiteral("1250.5"));
    QCOMPARE(f.doc.baselineCost, 1250.5);
    QCOMPARE(p.page.m_baseCostBox->text(), symbol + QStringLiteral("1,250.5"));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Document Change")});
    // The same value again is no step.
    p.typeBaseline(QStringLiteral("1,250.50"));
    QCOMPARE(f.steps().size(), 1);
    // The arrow hands over grouped text, which must not read as 0.
    QTest::mouseClick(p.page.m_baseCostBox->upButton(), Qt::LeftButton);
    QCOMPARE(f.doc.baselineCost, 1251.5);
    QCOMPARE(f.steps().size(), 2);
    f.doc.actionManager.undo(2);
    QCOMPARE(f.doc.baselineCost, 0.0);
}

void tst_ProjectPage::unitChangeRecordsNoStep()
{
    ScheduleFixture f;
    Page p(f.doc);
    p.page.m_unitBox->setCurrentIndex(UnitWeek);
    QCOMPARE(f.doc.projectUnit, unsigned(UnitWeek));
    QCOMPARE(p.page.m_durationEdit->text(), QStringLiteral("1.6"));
    QVERIFY(f.steps().isEmpty());
    QVERIFY(!f.doc.isModified);
}

void tst_ProjectPage::renameMarksModified()
{
    ScheduleFixture f;
    f.doc.setFileName(QStringLiteral("Launch"));
    Page p(f.doc);
    QSignalSpy renamed(&p.page, &ProjectPage::projectNameChanged);
    p.page.m_nameEdit->setText(QStringLiteral("Launch 2"));
    emit p.page.m_nameEdit->editingFinished();
    QCOMPARE(f.doc.fileName, QStringLiteral("Launch 2"));
    QVERIFY(f.doc.isModified);
    QCOMPARE(renamed.count(), 1);
    QVERIFY(f.steps().isEmpty());
    // A document keeps a name: an empty one is refused.
    p.page.m_nameEdit->setText(QStringLiteral("  "));
    emit p.page.m_nameEdit->editingFinished();
    QCOMPARE(f.doc.fileName, QStringLiteral("Launch 2"));
    QCOMPARE(p.page.m_nameEdit->text(), QStringLiteral("Launch 2"));
    QCOMPARE(renamed.count(), 1);
}

// A step the page did not make (a task's new finish, its undo) shows at once.
void tst_ProjectPage::stepsElsewhereRefreshThePage()
{
    ScheduleFixture f;
    Page p(f.doc);
    const QDateTime shown = p.page.m_finishEdit->dateTime();
    QVERIFY(TaskEditor(&f.doc).setFinish(f.ship, f.ship->finish + 2 * 86400));
    QTRY_VERIFY(p.page.m_finishEdit->dateTime() > shown);
    f.doc.actionManager.undo(1);
    QTRY_COMPARE(p.page.m_finishEdit->dateTime(), shown);
    p.typeBaseline(QStringLiteral("300"));
    QCOMPARE(f.doc.baselineCost, 300.0);
    QCOMPARE(p.page.m_finishEdit->dateTime(), shown);
}

QTEST_MAIN(tst_ProjectPage)
#include "tst_projectpage.moc"
