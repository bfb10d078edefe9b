/*
 * Sends the account requests and hands out their clocks. get() and post() check the address before
 * they call the virtual send(), so a derived class that replaces send() also gets only https
 * addresses from them.
 */
#include "accountseam.h"

#include "requestclock.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

AccountSeam::AccountSeam(QObject *parent)
    : QObject(parent)
{
}

AccountSeam::~AccountSeam() = default;

bool AccountSeam::isSecureAddress(const QUrl &url)
{
    // QUrl keeps the scheme in lower case, so HTTPS in capitals passes too.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QNetworkReply *AccountSeam::get(const QNetworkRequest &request)
{
    if (!isSecureAddress(request.url()))
        return nullptr;
    return send(QNetworkAccessManager::GetOperation, request, QByteArray());
}

QNetworkReply *AccountSeam::post(const QNetworkRequest &request, const QByteArray &body)
{
    if (!isSecureAddress(request.url()))
        return nullptr;
    return send(QNetworkAccessManager::PostOperation, request, body);
}

RequestClock *AccountSeam::createClock(QObject *owner)
{
    return new RequestClock(owner);
}

QNetworkReply *AccountSeam::send(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                                 const QByteArray &body)
{
    // Made at the first request and owned by this object; a send() that is overridden never
    // creates it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // Redirects are not followed: an https address must not hand the form on to another one.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    if (operation == QNetworkAccessManager::PostOperation)
        return m_network->post(request, body);
    return m_network->get(request);
}
