#ifndef SINGLECLIENT_H
#define SINGLECLIENT_H

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running program per user. A later launch hands its last argument to the running one over a
// local socket that only this user can open, and ends. The running one takes a message of at most
// kMaxMessageBytes and acts only on "connect", "quit", an empty text (activate) or the path of an
// existing file the program opens. The server listens from the start, long before the main window
// exists: what arrives before setReceiverReady() is kept and delivered, in order, once the event
// loop runs after that call.
//
// A message ends with a zero byte (or the sender's disconnect), and the running one answers a
// message it will act on with kAcknowledge. A launch whose message is not acknowledged (the
// running one is closing: stopListening() was called, or it went away) does not end: it tries
// again and, once the name is free, runs as the first instance itself.
class SingleClient : public QObject
{
    Q_OBJECT
public:
    explicit SingleClient(bool disabled, QObject *parent = nullptr);
    ~SingleClient() override;

    // The socket's path: in the user's private runtime folder, else a name carrying the user id.
    static QString serverName();
    // What a later launch sends: its last argument (a relative file path made absolute), or "".
    static QString messageFromArguments(const QStringList &arguments);
    // Whether the running instance acts on a message.
    static bool isAcceptedMessage(const QString &message);
    static bool isOpenableFile(const QString &path);

    // The main window is connected: deliver what was kept, from the event loop.
    void setReceiverReady();
    // The program is closing: later launches get no answer and start on their own.
    void stopListening();
    int pendingMessages() const { return m_pending.size(); }

    static const int kMaxMessageBytes = 8192;
    static const int kMaxPendingMessages = 64;
    static const int kConnectWaitMs = 50;
    static const int kWriteWaitMs = 30000;
    static const int kReadWaitMs = 100;
    static const int kAcknowledgeWaitMs = 30000;
    // How long a launch goes on offering its message to a program that is closing.
    static const int kHandOverPatienceMs = 10000;
    static const char kAcknowledge = '\x06';

    bool m_isRunning = false;
    QLocalServer *m_server = nullptr;

signals:
    void startOpen(const QString &message);
    void autoQuit();

private slots:
    void localSocketConnect();

private:
    enum HandOver { NoServer, HandedOver, NotTaken };
    HandOver sendToRunning(const QString &name);
    void startServer(const QString &name, bool mayReplace);
    void readSome(QLocalSocket *socket);
    void readMessage(QLocalSocket *socket);
    void finishMessage(QLocalSocket *socket);
    bool dispatch(const QString &message);
    void deliver(const QString &message);
    void deliverPending();

    QStringList m_pending;
    bool m_ready = false;
    bool m_closing = false;
    // A "quit" waits in m_pending: what comes after it is not taken.
    bool m_quitPending = false;
};

#endif
