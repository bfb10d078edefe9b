#include "singleclient.h"

#include "runinglog.h"
#include "vlfileformats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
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

SingleClient::SingleClient(bool disabled, QObject *parent)
    : QObject(parent)
{
    if (disabled)
        return;
    const QString name = serverName();
    if (sendToRunning(name)) {
        m_isRunning = true;
        return;
    }
    startServer(name);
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

bool SingleClient::sendToRunning(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    const QByteArray bytes = messageFromArguments(QCoreApplication::arguments()).toUtf8();
    socket.write(bytes.left(kMaxMessageBytes));
    socket.flush();
    socket.waitForBytesWritten(kWriteWaitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleClient::startServer(const QString &name)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleClient::localSocketConnect);
    if (m_server->listen(name))
        return;
    // A socket left behind by a crashed run of ours answers nobody; take its place.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && isOwnSocket(name)) {
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return;
    }
    RuningLog::log(QStringLiteral("single instance guard off: ") + m_server->errorString());
}

void SingleClient::localSocketConnect()
{
    while (QLocalSocket *socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finishMessage(socket); });
        // The sender has a short time to say what it wants; a silent one is dropped.
        QTimer::singleShot(kReadWaitMs, socket, [this, socket] { finishMessage(socket); });
        readMessage(socket);
    }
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
    const QString message = QString::fromUtf8(socket->property(kBufferProperty).toByteArray());
    socket->abort();
    socket->deleteLater();
    dispatch(message);
}

void SingleClient::dispatch(const QString &message)
{
    if (!isAcceptedMessage(message)) {
        RuningLog::log(QStringLiteral("single instance guard: message refused"));
        return;
    }
    if (message == QLatin1String("connect"))
        return;
    if (m_ready) {
        deliver(message);
        return;
    }
    // Nobody listens yet: a file sent during the splash would be lost.
    if (m_pending.size() < kMaxPendingMessages)
        m_pending.append(message);
    else
        RuningLog::log(QStringLiteral("single instance guard: too many messages before start"));
}

void SingleClient::deliver(const QString &message)
{
    if (message == QLatin1String("quit"))
        emit autoQuit();
    else
        emit startOpen(message);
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
