/*
 * Checks a log that writes lines only when an XML switch file turns it on. Each test gets its own
 * temporary configuration folder and cleared static flags, then writes the switch file if it needs
 * one, calls the log and reads the resulting lines back. The switch file has to be in place before
 * the first log call, because that call reads the switch and keeps the answer until newRun.
 */
#include "runinglog.h"
#include "vlfilepathmanager.h"

#include <QtTest>

class tst_RuningLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchValues_data();
    void switchValues();
    void logLine();
    void errorLine();
    void emptyTextAppendsNothing();
    void linesAppendAcrossRuns();
    void switchReadOncePerRun();

private:
    void writeSwitch(const QByteArray &xml);
    QStringList logLines() const;
    void newRun();

    QTemporaryDir *m_home = nullptr;
    QByteArray m_oldConfig;
};

void tst_RuningLog::init()
{
    m_home = new QTemporaryDir;
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Set before newRun and before any log call, so that the files of this test land in the
    // temporary folder and not in the user's real configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.config")));
    newRun();
}

void tst_RuningLog::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    delete m_home;
    m_home = nullptr;
    newRun();
}

// The switch is read once per run; starting over stands for the next start of the program.
void tst_RuningLog::newRun()
{
    // With s_inited cleared, the next log call reads the switch file again; s_log is cleared as
    // well, so a test starts from "off" whatever the previous one left behind.
    RuningLog::s_inited = false;
    RuningLog::s_log = false;
}

void tst_RuningLog::writeSwitch(const QByteArray &xml)
{
    QFile file(VLFilePathManager::configPath(QStringLiteral("runingconfig.xml")));
    // QFile creates no folders, so this open depends on the configuration folder existing by now.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
}

QStringList tst_RuningLog::logLines() const
{
    QFile file(VLFilePathManager::configPath(QStringLiteral("runinglog.xml")));
    // A missing log file gives an empty list, so callers that expect no lines accept both an
    // absent and an empty file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_RuningLog::switchValues_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("on");
    QTest::newRow("no switch file") << QByteArray() << false;
    QTest::newRow("upper case") << QByteArray("<Config Log=\"TRUE\"/>") << true;
    QTest::newRow("any element name") << QByteArray("<Anything Log=\"TRUE\"><x/></Anything>") << true;
    // Only the exact text TRUE switches the log on; case is not folded and blanks are not trimmed.
    QTest::newRow("lower case") << QByteArray("<Config Log=\"true\"/>") << false;
    QTest::newRow("mixed case") << QByteArray("<Config Log=\"True\"/>") << false;
    QTest::newRow("blank around") << QByteArray("<Config Log=\" TRUE\"/>") << false;
    QTest::newRow("attribute missing") << QByteArray("<Config/>") << false;
    // The root element is never closed. The attribute can be read before the parser meets the
    // error, yet the log must stay off.
    QTest::newRow("malformed") << QByteArray("<Config Log=\"TRUE\">") << false;
}

void tst_RuningLog::switchValues()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, on);
    if (!xml.isEmpty())
        writeSwitch(xml);
    // The switch is read during this call, so s_log means nothing before it.
    RuningLog::log(QStringLiteral("initScreen"));
    QCOMPARE(RuningLog::s_log, on);
    QCOMPARE(QFileInfo::exists(VLFilePathManager::configPath(QStringLiteral("runinglog.xml"))), on);
}

void tst_RuningLog::logLine()
{
    writeSwitch("<Config Log=\"TRUE\"/>");
    const QDateTime before = QDateTime::currentDateTime();
    RuningLog::log(QStringLiteral("initScreen"));
    const QDateTime after = QDateTime::currentDateTime();
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    // Month and day may have one digit, while hours, minutes and seconds are padded to two. The
    // milliseconds are captured apart, so that the part up to the seconds can be compared alone.
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("^(\\d{4}-\\d{1,2}-\\d{1,2} \\d{2}:\\d{2}:\\d{2}):(\\d{3}) initScreen$")).match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    // The stamp is one of the seconds the call took, compared as text: read back, a local time
    // in the hour that a DST change repeats would be ambiguous.
    QStringList seconds;
    // Starting at the full second matters: from 10:00:05.900 to 10:00:06.050 the loop yields 05
    // and 06, whereas stepping from 05.900 would jump to 06.900 and miss 06.
    for (QDateTime t = before.addMSecs(-before.time().msec()); t <= after; t = t.addSecs(1))
        seconds << t.toString(QStringLiteral("yyyy-M-d hh:mm:ss"));
    QVERIFY2(seconds.contains(match.captured(1)), qPrintable(lines.first()));
}

void tst_RuningLog::errorLine()
{
    writeSwitch("<Config Log=\"TRUE\"/>");
    // The line break inside the text must become a blank, so that one message stays one line.
    // Error lines carry [error] and no milliseconds.
    RuningLog::errorLog(QStringLiteral("Open file failed!\nsecond line"));
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral(
                 "^\\d{4}-\\d{1,2}-\\d{1,2} \\d{2}:\\d{2}:\\d{2} \\[error\\] Open file failed! second line$"))
                 .match(lines.first()).hasMatch(),
             qPrintable(lines.first()));
}

void tst_RuningLog::emptyTextAppendsNothing()
{
    writeSwitch("<Config Log=\"TRUE\"/>");
    RuningLog::log(QString());
    RuningLog::errorLog(QString());
    QVERIFY(logLines().isEmpty());
}

void tst_RuningLog::linesAppendAcrossRuns()
{
    writeSwitch("<Config Log=\"TRUE\"/>");
    RuningLog::log(QStringLiteral("translator"));
    // The second run must append to the existing file, not truncate it.
    newRun();
    RuningLog::log(QStringLiteral("splash.finish"));
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral(" translator")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral(" splash.finish")));
}

void tst_RuningLog::switchReadOncePerRun()
{
    // This call finds no switch file and settles on "off", so the file written next has no effect
    // until newRun.
    RuningLog::log(QStringLiteral("before"));
    writeSwitch("<Config Log=\"TRUE\"/>");
    RuningLog::log(QStringLiteral("after"));
    QVERIFY(logLines().isEmpty());
    newRun();
    RuningLog::log(QStringLiteral("next start"));
    // Exactly one line: the texts logged while the log was off are dropped, not held back and
    // written later.
    QCOMPARE(logLines().size(), 1);
}

QTEST_GUILESS_MAIN(tst_RuningLog)
#include "tst_runinglog.moc"
