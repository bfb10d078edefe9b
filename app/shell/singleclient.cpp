#include "singleclient.h"

#include "runinglog.h"
#include "vlfileformats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kBufferProperty[] = "vlMessage";
const char kDoneProperty[] = "vlDone";

// Only a socket of ours may be removed as stale.
bool isOwnSocket(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}
} // namespace

const char SingleClient::kAcknowledge;

SingleClient::SingleClient(bool disabled, QObject *parent)
    : QObject(parent)
{
    if (disabled)
        return;
    const QString name = serverName();
    // A running instance that is closing takes no message; once it is gone the name is free.
    QElapsedTimer trying;
    trying.start();
    while (trying.elapsed() < kHandOverPatienceMs) {
        switch (sendToRunning(name)) {
        case HandedOver: m_isRunning = true; return;
        case NoServer: startServer(name, true); return;
        case NotTaken: break;
        }
        RuningLog::log(QStringLiteral("single instance guard: the running instance took no message"));
        QThread::msleep(100);
    }
    // Someone holds the name and answers nothing: run unguarded rather than take it away.
    startServer(name, false);
}

SingleClient::~SingleClient() = default;

QString SingleClient::serverName()
{
    const QString app = QCoreApplication::applicationName();
    // Qt makes sure the runtime folder belongs to us and is closed to others.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QLatin1Char('/') + app + QStringLiteral(".socket");
    return app + QLatin1Char('-') + QString::number(::getuid());
}

QString SingleClient::messageFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    const QString last = arguments.last();
    // The running instance has another working folder: send files by absolute path.
    const QFileInfo info(last);
    if (last != QLatin1String("quit") && last != QLatin1String("connect") && info.isFile() && info.isRelative())
        return info.absoluteFilePath();
    return last;
}

bool SingleClient::isOpenableFile(const QString &path)
{
    // The same formats and checks as every other way in: a FIFO or a device is never taken.
    return QFileInfo(path).isAbsolute() && VLFileFormats::openRefusal(path).isEmpty();
}

bool SingleClient::isAcceptedMessage(const QString &message)
{
    if (message.isEmpty() || message == QLatin1String("connect") || message == QLatin1String("quit")
        || message == QLatin1String("New Version"))
        return true;
    return isOpenableFile(message);
}

SingleClient::HandOver SingleClient::sendToRunning(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(kConnectWaitMs))
        return NoServer;
    QByteArray bytes = messageFromArguments(QCoreApplication::arguments()).toUtf8().left(kMaxMessageBytes);
    bytes.append('\0');
    socket.write(bytes);
    socket.flush();
    socket.waitForBytesWritten(kWriteWaitMs);
    // Only the answer says the message was taken: a closing instance reads and drops it.
    QElapsedTimer waited;
    waited.start();
    while (socket.state() == QLocalSocket::ConnectedState && waited.elapsed() < kAcknowledgeWaitMs) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(kAcknowledgeWaitMs - waited.elapsed())))
            break;
        if (socket.read(1).startsWith(kAcknowledge)) {
            socket.disconnectFromServer();
            return HandedOver;
        }
    }
    if (socket.bytesAvailable() > 0 && socket.read(1).startsWith(kAcknowledge))
        return HandedOver;
    socket.abort();
    return NotTaken;
}

void SingleClient::startServer(const QString &name, bool mayReplace)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleClient::localSocketConnect);
    if (m_server->listen(name))
        return;
    // A socket left behind by a crashed run of ours answers nobody; take its place.
    if (mayReplace && m_server->serverError() == QAbstractSocket::AddressInUseError && isOwnSocket(name)) {
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return;
    }
    RuningLog::log(QStringLiteral("single instance guard off: ") + m_server->errorString());
}

void SingleClient::localSocketConnect()
{
    while (QLocalSocket *socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readSome(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finishMessage(socket); });
        // The sender has a short time to say what it wants; a silent one is dropped.
        QTimer::singleShot(kReadWaitMs, socket, [this, socket] { finishMessage(socket); });
        readSome(socket);
    }
}

// A message is whole at its zero byte; a sender without one is done when it disconnects.
void SingleClient::readSome(QLocalSocket *socket)
{
    readMessage(socket);
    if (!socket->property(kDoneProperty).toBool() && socket->property(kBufferProperty).toByteArray().contains('\0'))
        finishMessage(socket);
}

void SingleClient::readMessage(QLocalSocket *socket)
{
    if (socket->property(kDoneProperty).toBool())
        return;
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    buffer += socket->read(kMaxMessageBytes + 1 - buffer.size());
    if (buffer.size() > kMaxMessageBytes) {
        RuningLog::log(QStringLiteral("single instance guard: message too long"));
        socket->setProperty(kDoneProperty, true);
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setProperty(kBufferProperty, buffer);
}

void SingleClient::finishMessage(QLocalSocket *socket)
{
    if (socket->property(kDoneProperty).toBool())
        return;
    readMessage(socket);
    if (socket->property(kDoneProperty).toBool())
        return;
    socket->setProperty(kDoneProperty, true);
    QByteArray bytes = socket->property(kBufferProperty).toByteArray();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    const QString message = QString::fromUtf8(bytes);
    // The answer goes out before the message is acted on: opening a file may take a while. After
    // a "quit" that waits for the window nothing is taken: the program will be gone.
    if (!m_closing && !m_quitPending && isAcceptedMessage(message)
        && (m_ready || m_pending.size() < kMaxPendingMessages)) {
        socket->write(&kAcknowledge, 1);
        socket->flush();
        socket->waitForBytesWritten(kReadWaitMs);
    }
    socket->disconnectFromServer();
    socket->deleteLater();
    dispatch(message);
}

bool SingleClient::dispatch(const QString &message)
{
    if (m_closing || m_quitPending) {
        RuningLog::log(QStringLiteral("single instance guard: closing, message left to the sender"));
        return false;
    }
    if (!isAcceptedMessage(message)) {
        RuningLog::log(QStringLiteral("single instance guard: message refused"));
        return false;
    }
    if (message == QLatin1String("connect"))
        return true;
    if (m_ready) {
        deliver(message);
        return true;
    }
    // Nobody listens yet: a file sent during the splash would be lost.
    if (m_pending.size() < kMaxPendingMessages) {
        m_pending.append(message);
        m_quitPending = message == QLatin1String("quit");
        return true;
    }
    RuningLog::log(QStringLiteral("single instance guard: too many messages before start"));
    return false;
}

void SingleClient::stopListening()
{
    m_closing = true;
    // Closing the server frees the name: a later launch starts as the first instance.
    if (m_server)
        m_server->close();
}

void SingleClient::deliver(const QString &message)
{
    if (m_closing) {
        RuningLog::log(QStringLiteral("single instance guard: closing, message dropped"));
        return;
    }
    if (message == QLatin1String("quit")) {
        emit autoQuit();
        // A close the user cancelled leaves the program running: it takes messages again.
        m_quitPending = false;
    } else {
        emit startOpen(message);
    }
}

void SingleClient::setReceiverReady()
{
    // A "quit" handled before the event loop runs would close the window with nobody to end
    // the loop; the zero timer delivers once it runs.
    QTimer::singleShot(0, this, &SingleClient::deliverPending);
}

void SingleClient::deliverPending()
{
    m_ready = true;
    const QStringList pending = m_pending;
    m_pending.clear();
    for (const QString &message : pending)
        deliver(message);
}
