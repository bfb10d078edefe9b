/*
 * Checks that durations recorded under a name add up and come out correctly in the text report.
 * Measurements are kept in a static map shared by the whole process, so a record made in one test
 * is still there in the next. Qt Test runs the slots in declaration order, and the report test
 * relies on that.
 */
#include "vlfilepathmanager.h"
#include "vlperformance.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_Performance : public QObject
{
    Q_OBJECT
private slots:
    void statisticsOfThreeMeasurements();
    void neverTimedAveragesZero();
    void runningTimerAveragesZero();
    void nestedTimersShareRecord();
    void reportListsNamesInOrder();
    void reportFile();
};

void tst_Performance::statisticsOfThreeMeasurements()
{
    const QString name = QStringLiteral("three");
    // Durations go in as nanoseconds and the average comes out in milliseconds: 6000000 / 3 /
    // 1000000 = 2.0. The middle value comes first, so neither extreme can pass by merely keeping
    // the first one.
    VLPerformance::addMeasurement(name, 2000000);
    VLPerformance::addMeasurement(name, 1000000);
    VLPerformance::addMeasurement(name, 3000000);
    const VLPerformance::TimerData data = VLPerformance::timerData(name);
    QCOMPARE(data.count, 3);
    QCOMPARE(data.total, qint64(6000000));
    QCOMPARE(data.shortest, qint64(1000000));
    QCOMPARE(data.longest, qint64(3000000));
    QCOMPARE(VLPerformance::getAverageDuration(name), 2.0);
}

void tst_Performance::neverTimedAveragesZero()
{
    QCOMPARE(VLPerformance::getAverageDuration(QStringLiteral("never")), 0.0);
    // Asking for an average must not insert an empty record, which would then show up in the
    // report.
    QVERIFY(!VLPerformance::s_dataMap.contains(QStringLiteral("never")));
}

void tst_Performance::runningTimerAveragesZero()
{
    // The record exists as soon as the timer is constructed, while its average stays 0.0 until a
    // duration has been added.
    VLPerformance timer(QStringLiteral("running"));
    QCOMPARE(VLPerformance::getAverageDuration(QStringLiteral("running")), 0.0);
    QVERIFY(VLPerformance::s_dataMap.contains(QStringLiteral("running")));
}

void tst_Performance::nestedTimersShareRecord()
{
    const QString name = QStringLiteral("nested");
    {
        VLPerformance outer(name);
        {
            VLPerformance inner(name);
            QTest::qSleep(2);
        }
        QTest::qSleep(1);
    }
    const VLPerformance::TimerData data = VLPerformance::timerData(name);
    QCOMPARE(data.count, 2);
    // The inner timer covers the 2 ms sleep; the outer one covers that plus 1 ms more, hence the
    // gap of at least 1000000 ns.
    QVERIFY(data.shortest >= 2000000);
    QVERIFY(data.longest >= data.shortest + 1000000);
    QCOMPARE(data.total, data.shortest + data.longest);
}

void tst_Performance::reportListsNamesInOrder()
{
    VLPerformance::addMeasurement(QStringLiteral("zeta"), 1500000);
    VLPerformance::addMeasurement(QStringLiteral("alpha"), 500000);
    const QString text = VLPerformance::allToString();
    QVERIFY(text.indexOf(QLatin1String("Name = alpha")) < text.indexOf(QLatin1String("Name = zeta")));
    QVERIFY(text.contains(QStringLiteral(
            "Name = zeta : \r\n\tTotal Time = 1.5\r\n\tCount Number = 1\r\n\tAverage Time = 1.5\r\n\n")));
    // This record comes from statisticsOfThreeMeasurements, so this slot cannot pass when run
    // alone.
    QVERIFY(text.contains(QStringLiteral("Name = three : \r\n\tTotal Time = 6\r\n")));
}

void tst_Performance::reportFile()
{
    const QString path = VLPerformance::toTextFile();
    QVERIFY(!path.isEmpty());
    QCOMPARE(path, VLFilePathManager::templatePath(QStringLiteral("reports.txt")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Opened without the Text flag, so the \r\n pairs are compared unchanged.
    QCOMPARE(QString::fromUtf8(file.readAll()), VLPerformance::allToString());
}

QTEST_GUILESS_MAIN(tst_Performance)
#include "tst_performance.moc"
