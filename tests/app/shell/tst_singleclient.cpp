/*
 * Tests the guard that keeps a second launch from running beside the first: it listens on a local
 * socket, takes messages from later launches and turns them into signals to open a file or to
 * quit. Bytes reach a guard in this process through send() and take effect once the event loop
 * runs. Messages wait in the guard until setReceiverReady(), and a launch counts as handed over
 * once the other side has answered. The last two tests start the real program several times and
 * judge it by its exit codes and files.
 */
#include "singleclient.h"

#include "testsupport.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// The single-instance guard: its socket, the messages it takes, and two real launches.
class tst_SingleClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void socketIsPrivateToUser();
    void acceptedMessages_data();
    void acceptedMessages();
    void relativePathSentAbsolute();
    void messagesReachRunningGuard_data();
    void messagesReachRunningGuard();
    void oversizedMessageIsDropped();
    void messagesBeforeReadyAreKept();
    void staleSocketIsReplaced();
    void closingInstanceFreesTheName();
    void nothingTakenAfterWaitingQuit();
    void handOver_data();
    void handOver();
    void secondLaunchHandsOverAndQuits();
    void secondLaunchDuringStartOpensFile();

private:
    void send(const QByteArray &bytes);
    void sendAndWait(SingleClient &guard, const QByteArray &bytes);
    QTemporaryDir m_files;
    QString m_project;
};

void tst_SingleClient::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProjectTest"));
    QVERIFY(m_files.isValid());
    // Set before the data functions run, which put m_project into their rows.
    m_project = m_files.filePath(QStringLiteral("plan.vlpx"));
    QFile f(m_project);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Writes the bytes as they are, without the closing zero that a real launch sends; here hanging up
// ends the message. Empty bytes mean connecting and hanging up at once. The guard lives in this
// same thread, so the connection waits in the system's queue until the caller lets the event loop
// run.
void tst_SingleClient::send(const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(SingleClient::serverName());
    QVERIFY(socket.waitForConnected(1000));
    if (!bytes.isEmpty()) {
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(1000));
    }
    socket.disconnectFromServer();
}

// Sends, then waits until the guard has taken the connection and dropped its socket, which it
// does once it has acted on the message or refused it.
void tst_SingleClient::sendAndWait(SingleClient &guard, const QByteArray &bytes)
{
    QSignalSpy connected(guard.m_server, &QLocalServer::newConnection);
    send(bytes);
    // Without this wait the next check could pass too early, since the server has no socket
    // children before it has taken the connection either. Accepted sockets are children of the
    // server, which is how the next line finds them.
    QTRY_COMPARE(connected.count(), 1);
    QTRY_VERIFY(guard.m_server->findChildren<QLocalSocket *>().isEmpty());
}

void tst_SingleClient::socketIsPrivateToUser()
{
    SingleClient guard(false);
    QVERIFY(!guard.m_isRunning);
    QVERIFY(guard.m_server && guard.m_server->isListening());
    const QString path = guard.m_server->fullServerName();
    QVERIFY2(path.startsWith(QLatin1Char('/')), qPrintable(path));
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    // 077 keeps the bits of group and others: mode 0700 gives 0, while 0755 would give 055.
    QCOMPARE(int(st.st_mode & 077), 0);            // nobody else may connect
    QCOMPARE(int(st.st_uid), int(::getuid()));
    QCOMPARE(int(QFileInfo(QFileInfo(path).path()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)), 0);
}

void tst_SingleClient::acceptedMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("connect") << QStringLiteral("connect") << true;
    QTest::newRow("quit") << QStringLiteral("quit") << true;
    QTest::newRow("QUIT") << QStringLiteral("QUIT") << false;
    QTest::newRow("existing project") << m_project << true;
    QTest::newRow("missing project") << m_files.filePath(QStringLiteral("gone.vlpx")) << false;
    QTest::newRow("relative path") << QStringLiteral("plan.vlpx") << false;
    QTest::newRow("other suffix") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("folder named like a project") << m_files.path() << false;
    QTest::newRow("command text") << QStringLiteral("rm -rf ~") << false;
}

void tst_SingleClient::acceptedMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QCOMPARE(SingleClient::isAcceptedMessage(message), accepted);
}

void tst_SingleClient::relativePathSentAbsolute()
{
    const QString old = QDir::currentPath();
    QDir::setCurrent(m_files.path());
    // The running program may have another current folder, so a relative name is resolved by the
    // launch before it is sent; the receiving side refuses relative paths.
    QCOMPARE(SingleClient::messageFromArguments({QStringLiteral("prog"), QStringLiteral("plan.vlpx")}), m_project);
    QDir::setCurrent(old);
    QCOMPARE(SingleClient::messageFromArguments({QStringLiteral("prog")}), QString());
    QCOMPARE(SingleClient::messageFromArguments({QStringLiteral("prog"), QStringLiteral("a"), QStringLiteral("quit")}),
             QStringLiteral("quit"));
}

void tst_SingleClient::messagesReachRunningGuard_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("quits");
    // An empty message still opens once, with an empty path; connect is accepted but sends neither
    // signal.
    QTest::newRow("activate") << QByteArray() << 1 << 0;
    QTest::newRow("project") << m_project.toUtf8() << 1 << 0;
    QTest::newRow("quit") << QByteArray("quit") << 0 << 1;
    QTest::newRow("connect") << QByteArray("connect") << 0 << 0;
    QTest::newRow("refused") << QByteArray("/etc/shadow") << 0 << 0;
}

void tst_SingleClient::messagesReachRunningGuard()
{
    QFETCH(QByteArray, message);
    QFETCH(int, opens);
    QFETCH(int, quits);
    SingleClient guard(false);
    guard.setReceiverReady();
    QSignalSpy openSpy(&guard, &SingleClient::startOpen);
    QSignalSpy quitSpy(&guard, &SingleClient::autoQuit);
    sendAndWait(guard, message);
    QCOMPARE(openSpy.count(), opens);
    QCOMPARE(quitSpy.count(), quits);
    if (opens)
        QCOMPARE(openSpy.at(0).at(0).toString(), QString::fromUtf8(message));
}

void tst_SingleClient::oversizedMessageIsDropped()
{
    SingleClient guard(false);
    guard.setReceiverReady();
    QSignalSpy openSpy(&guard, &SingleClient::startOpen);
    sendAndWait(guard, QByteArray(SingleClient::kMaxMessageBytes + 10, 'a'));
    QCOMPARE(openSpy.count(), 0);
}

// The guard listens long before the main window is connected (the splash alone lasts seconds).
void tst_SingleClient::messagesBeforeReadyAreKept()
{
    SingleClient guard(false);
    QStringList received;
    // Both signals write to one list, so the check below covers their order as well as their
    // number.
    connect(&guard, &SingleClient::startOpen, this, [&](const QString &path) { received << path; });
    connect(&guard, &SingleClient::autoQuit, this, [&] { received << QStringLiteral("<quit>"); });
    send(m_project.toUtf8());
    send("quit");
    QTRY_COMPARE(guard.pendingMessages(), 2);
    QVERIFY(received.isEmpty());
    guard.setReceiverReady();
    QVERIFY(received.isEmpty());            // delivered from the event loop, not inside the call
    QTRY_COMPARE(received, QStringList({m_project, QStringLiteral("<quit>")}));
    QCOMPARE(guard.pendingMessages(), 0);
    send(QByteArray());
    QTRY_COMPARE(received.size(), 3);
    QCOMPARE(received.last(), QString());
}

void tst_SingleClient::staleSocketIsReplaced()
{
    const QString name = SingleClient::serverName();
    {
        // A socket file without a server behind it, as a crash leaves it.
        QLocalServer stale;
        stale.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(stale.listen(name));
        stale.close();
    }
    SingleClient guard(false);
    QVERIFY(!guard.m_isRunning);
    QVERIFY(guard.m_server->isListening());
}

// From its close on, the running program takes no message: a launch then runs on its own.
void tst_SingleClient::closingInstanceFreesTheName()
{
    SingleClient running(false);
    QVERIFY(running.m_server->isListening());
    running.setReceiverReady();
    // running still exists here, so it is this call and not the destructor that frees the name.
    running.stopListening();
    SingleClient next(false);
    QVERIFY(!next.m_isRunning);
    QVERIFY(next.m_server && next.m_server->isListening());
}

// A "quit" sent during the splash closes the program once its window is up: a file sent after
// it is refused (its launch then runs on its own) rather than taken and lost.
void tst_SingleClient::nothingTakenAfterWaitingQuit()
{
    SingleClient guard(false);
    QStringList received;
    connect(&guard, &SingleClient::startOpen, this, [&](const QString &path) { received << path; });
    connect(&guard, &SingleClient::autoQuit, this, [&] { received << QStringLiteral("<quit>"); });
    sendAndWait(guard, "quit");
    // The guard still takes the connection, as sendAndWait needs, but drops the message: one stays
    // pending, the quit. In the other order, file before quit, both are kept.
    sendAndWait(guard, m_project.toUtf8());
    QCOMPARE(guard.pendingMessages(), 1);
    guard.setReceiverReady();
    QTRY_COMPARE(received, QStringList{QStringLiteral("<quit>")});
}

void tst_SingleClient::handOver_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("taken and answered") << true;
    // A program going away reads the message, answers nothing and ends: the file would be lost.
    QTest::newRow("read by a program going away") << false;
}

// A launch ends only once the running program has answered that it took the message.
void tst_SingleClient::handOver()
{
    QFETCH(bool, answered);
    const QString name = SingleClient::serverName();
    // Holds the launch back until the server has tried to listen. It is released even when
    // listening failed, so the main thread cannot hang here.
    QSemaphore listening;
    QByteArray received;
    // The launch does its whole exchange inside the constructor and blocks the main thread, so the
    // other side has to run in a thread of its own. The server is made there too, since a Qt
    // socket belongs to the thread that creates it.
    std::thread running([&] {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        const bool listens = server.listen(name);
        listening.release();
        if (!listens || !server.waitForNewConnection(10000))
            return;
        QLocalSocket *socket = server.nextPendingConnection();
        // A message ends with a zero byte and may come in pieces, so reading goes on until the
        // zero arrives or nothing comes for ten seconds.
        while (!received.contains('\0') && socket->waitForReadyRead(10000))
            received += socket->readAll();
        if (answered) {
            // After the one-byte answer the thread waits for the launch to hang up, so the byte is
            // not cut off by closing first.
            socket->write(&SingleClient::kAcknowledge, 1);
            socket->waitForBytesWritten(1000);
            socket->waitForDisconnected(10000);
        }
        // The name is given up before the connection breaks, so a launch that gets no answer finds
        // it free and can listen itself.
        server.close();
        socket->abort();
    });
    listening.acquire();
    SingleClient launch(false);
    // received is shared without a lock, so it is read after the join. No check may stand between
    // the start of the thread and this line: a failed one returns, and destroying a thread that is
    // not joined ends the program.
    running.join();
    QVERIFY(received.endsWith('\0'));
    QCOMPARE(launch.m_isRunning, answered);
    if (!answered)
        QVERIFY(launch.m_server && launch.m_server->isListening());
}

void tst_SingleClient::secondLaunchHandsOverAndQuits()
{
    const QString program = QStringLiteral(VL_PROGRAM);
    // The program's run log says when its window is up and listening to the guard.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    // Config paths depend on the application name, so the real program's name is set just for
    // these two lookups.
    const QString logSwitch = VLFilePathManager::configPath(QStringLiteral("runingconfig.xml"));
    const QString log = VLFilePathManager::configPath(QStringLiteral("runinglog.xml"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProjectTest"));
    QFile::remove(log);
    QFile switchFile(logSwitch);
    QVERIFY(switchFile.open(QIODevice::WriteOnly));
    switchFile.write("<RuningConfig Log=\"TRUE\"/>");
    switchFile.close();
    // Reads the whole log again on each call, as the program is still writing it; a log that does
    // not exist yet counts as not ready.
    auto windowWired = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("w.startFileRecovery");
    };

    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(program, QStringList());
    QVERIFY(first.waitForStarted());
    // The first one claims the name at once, before its splash.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString socket = runtime + QStringLiteral("/VelmoraProject.socket");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
    // Messages sent during the splash would find no window to act on.
    QTRY_VERIFY_WITH_TIMEOUT(windowWired(), 60000);
    QFile::remove(logSwitch);

    QProcess second;
    second.start(program, {m_project});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
    // Exit code 0 with first still running shows that second handed its file over and did not stay
    // as a program of its own.
    QCOMPARE(first.state(), QProcess::Running);

    QProcess quit;
    quit.start(program, {QStringLiteral("quit")});
    QVERIFY(quit.waitForFinished(60000));
    QCOMPARE(quit.exitCode(), 0);
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QFile settings(VLFilePathManager::configPath(QStringLiteral("settings.xml")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("<WindowPos"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProjectTest"));
}

// A second launch right after the first claimed the socket, during its splash: the file opens
// (the exit records it as recent) instead of being lost.
void tst_SingleClient::secondLaunchDuringStartOpensFile()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A socket's path has room for about 100 bytes.
    QTemporaryDir runtimeDir(QStringLiteral("/tmp/vlrt-XXXXXX"));
    QVERIFY(runtimeDir.isValid());
    const QString runtime = runtimeDir.path();
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString project = home.filePath(QStringLiteral("sent.vlpx"));
    // Here the file must really load, so a true project with one task is saved; the one-byte
    // m_project would not do.
    TestSupport::initLibrary();
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Sent"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 1);
    QVERIFY2(doc.save(project), qPrintable(doc.errorString()));

    // The three processes get the same environment; with another runtime folder a launch would not
    // find the first one's socket.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const QString program = QStringLiteral(VL_PROGRAM);
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(program, QStringList());
    QVERIFY(first.waitForStarted());
    const QString socket = runtime + QStringLiteral("/VelmoraProject.socket");
    // Unlike the test above, this does not wait for the window: the socket exists while the splash
    // still shows, and the file has to wait in the guard.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {project});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
    QProcess quit;
    quit.setProcessEnvironment(env);
    // Sent after second has ended, so the quit stands behind the file in the guard's queue and the
    // file is opened first.
    quit.start(program, {QStringLiteral("quit")});
    QVERIFY(quit.waitForFinished(60000));
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QFile recent(home.filePath(QStringLiteral("Velmora/VelmoraProject/RecentFiles.xml")));
    QVERIFY(recent.open(QIODevice::ReadOnly));
    const QByteArray text = recent.readAll();
    QVERIFY2(text.contains(project.toUtf8()), text.constData());
}

QTEST_MAIN(tst_SingleClient)
#include "tst_singleclient.moc"
