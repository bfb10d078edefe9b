#ifndef ACCOUNTSEAM_H
#define ACCOUNTSEAM_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;
class QNetworkRequest;
class RequestClock;

// What the account dialogs reach the outside through: the network and their clocks. The program
// uses this one (Qt's network access, QTimer clocks); tests derive from it, answer the requests
// themselves and move time by hand, so they never touch the network or the wall clock.
class AccountSeam : public QObject
{
    Q_OBJECT
public:
    explicit AccountSeam(QObject *parent = nullptr);
    ~AccountSeam() override;

    // The reply of the request, owned by the caller (deleteLater). Only https addresses are
    // sent to: for any other address nothing leaves the program and the answer is null.
    QNetworkReply *get(const QNetworkRequest &request);
    QNetworkReply *post(const QNetworkRequest &request, const QByteArray &body);

    // A clock of the owner's, stopped.
    virtual RequestClock *createClock(QObject *owner);

    static bool isSecureAddress(const QUrl &url);

protected:
    virtual QNetworkReply *send(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                                const QByteArray &body);

private:
    QNetworkAccessManager *m_network = nullptr;
};

#endif
