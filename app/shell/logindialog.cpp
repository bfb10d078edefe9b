#include "logindialog.h"

#include "accountseam.h"
#include "imagepath.h"
#include "linklabel.h"
#include "msgbox.h"
#include "officestyle.h"
#include "registdialog.h"
#include "requestclock.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QVBoxLayout>

#ifndef QT_NO_SSL
#include <QSslConfiguration>
#include <QSslSocket>
#endif

namespace {

int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

QFont pointFont(const QFont &base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

const char kSignInStyle[] =
    "QPushButton{color: #ffffff; border: 0px solid #ffffff; background-color: #4085e5;}"
    "QPushButton:hover{ background: #4791ff;}"
    "QPushButton:pressed{color: #ffffff;                                border: 0px solid #ffffff;"
    "                                background-color: #366ec2;}";

// The service's JSON object, or an empty one with valid false.
QJsonObject replyObject(const QByteArray &body, bool *valid)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    *valid = error.error == QJsonParseError::NoError && doc.isObject();
    return *valid ? doc.object() : QJsonObject();
}

QString statusOf(const QJsonObject &object)
{
    return object.value(QLatin1String("status")).toVariant().toString();
}

} // namespace

LoginDialog::LoginDialog(VLCloudManager *manager, QWidget *parent, AccountSeam *seam)
    : FlatDialog(parent)
    , m_manager(manager)
    , m_seam(seam)
{
    if (!m_manager)
        return;
    if (!m_seam)
        m_seam = new AccountSeam(this);
    build();
}

LoginDialog::~LoginDialog()
{
    abortPending();
}

void LoginDialog::build()
{
    setWindowTitle(tr("Sign In"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/1_signin.svg"))));
    setFixedSize(px(346), px(256));

    m_requestClock = m_seam->createClock(this);
    connect(m_requestClock, &RequestClock::timeout, this, &LoginDialog::requestReplyTimedOut);
    m_messageClock = m_seam->createClock(this);
    connect(m_messageClock, &RequestClock::timeout, this, [this] {
        m_messageLabel->hide();
        setMessageTone(Tone::Error);
    });
    connect(this, &FlatDialog::closeClicked, this, &LoginDialog::deleteReply);

    auto *title = new QLabel(tr("Account sign in"), this);
    title->setFont(pointFont(title->font(), 14));

    m_accountField = new QLineEdit(this);
    m_accountField->setMinimumHeight(px(26));
    m_accountField->setPlaceholderText(tr("Email Account"));
    QFont accountFont = pointFont(m_accountField->font(), 9);
    accountFont.setWeight(QFont::Normal);
    m_accountField->setFont(accountFont);

    m_passwordField = new QLineEdit(this);
    m_passwordField->setMinimumHeight(px(26));
    m_passwordField->setPlaceholderText(tr("Password"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setFont(pointFont(m_passwordField->font(), 9));

    m_rememberBox = new QCheckBox(tr("Remember password"), this);
    m_rememberBox->setChecked(true);
    m_rememberBox->setFont(pointFont(m_rememberBox->font(), 9));
    m_rememberBox->setToolTip(tr("Remembers your account only. Your password is never stored."));

    auto makeLink = [this](const QString &text, int points) {
        auto *link = new LinkLabel(this);
        link->setTextFormat(Qt::RichText);
        link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
        link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        link->setObjectName(QStringLiteral("LinkLabel"));
        link->setOpenExternalLinks(false);
        link->setFont(pointFont(link->font(), points));
        return link;
    };
    m_lostPasswordLink = makeLink(tr("Lost password"), 9);
    connect(m_lostPasswordLink, &LinkLabel::released, this, &LoginDialog::LostPassword);
    m_signUpLink = makeLink(tr("Sign Up"), 10);
    connect(m_signUpLink, &LinkLabel::released, this, &LoginDialog::registerAccount);

    m_signInButton = new QPushButton(tr("Sign In"), this);
    m_signInButton->setMinimumSize(px(100), px(30));
    m_signInButton->setFont(pointFont(m_signInButton->font(), 10));
    m_signInButton->setStyleSheet(QString::fromLatin1(kSignInStyle));
    connect(m_signInButton, &QPushButton::clicked, this, &LoginDialog::accountLogin);

    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(m_rememberBox);
    checkRow->addStretch();
    checkRow->addWidget(m_lostPasswordLink);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_signInButton);
    buttonRow->addStretch();
    buttonRow->addWidget(m_signUpLink);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(30), px(45), px(30), px(15));
    layout->setSpacing(px(10));
    layout->addWidget(title);
    layout->addSpacing(px(16));
    layout->addWidget(m_accountField);
    layout->addWidget(m_passwordField);
    layout->addLayout(checkRow);
    layout->addSpacing(px(8));
    layout->addStretch();
    layout->addLayout(buttonRow);

    // Not in the layout: it sits over the gap above the e-mail field.
    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setFixedHeight(px(18));
    m_messageLabel->setFont(pointFont(m_messageLabel->font(), 9));
    setMessageTone(Tone::Error);
    m_messageLabel->hide();

    if (VlRibbon::OfficeStyle::s_isOffice2013Dark) {
        m_signInButton->setStyleSheet(QString());
        title->setStyleSheet(QStringLiteral("color: rgb(238, 238, 238);"));
        m_rememberBox->setStyleSheet(QStringLiteral("color: white;"));
    } else {
        title->setStyleSheet(QStringLiteral("color: rgb(70, 100, 200);"));
        m_rememberBox->setStyleSheet(QStringLiteral("color: blue;"));
    }
    m_accountField->setFocus();
}

void LoginDialog::setAccount(const QString &account)
{
    m_account = account;
    if (m_accountField)
        m_accountField->setText(account);
}

void LoginDialog::setPassword(const QString &password)
{
    m_password = password;
    if (m_passwordField)
        m_passwordField->setText(password);
}

bool LoginDialog::rememberAccount() const
{
    return m_rememberBox && m_rememberBox->isChecked();
}

bool LoginDialog::isAccountFormat(const QString &account)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-zA-Z._-]+@.+\\.[a-zA-Z]+")));
    return pattern.match(account).hasMatch();
}

QString LoginDialog::formProblem(const QString &account, const QString &password)
{
    if (account.isEmpty())
        return tr("Account can not be empty.");
    if (account.size() > kMaxFieldLength)
        return tr("The account is too long (at most %1 characters).").arg(kMaxFieldLength);
    if (password.isEmpty())
        return tr("Password can not be empty.");
    if (password.size() > kMaxFieldLength)
        return tr("Account or password input error.");
    if (!isAccountFormat(account))
        return tr("Account format error.");
    return QString();
}

QUrl LoginDialog::serviceAddress(QString *problem)
{
    QString text = VLDocument::s_config.accountService.trimmed();
    if (text.isEmpty()) {
        *problem = tr("No account service is set up.");
        return QUrl();
    }
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    const QUrl url(text, QUrl::StrictMode);
    if (!AccountSeam::isSecureAddress(url) || url.hasQuery() || url.hasFragment()) {
        *problem = tr("The account service address must begin with https://.");
        return QUrl();
    }
    problem->clear();
    return url;
}

QByteArray LoginDialog::passwordDigest(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex();
}

QByteArray LoginDialog::loginBody(const QString &account, const QString &password)
{
    // Pre-encoded values: QUrlQuery alone would leave "+", "/" and "%41" as they are.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("email"), QString::fromLatin1(QUrl::toPercentEncoding(account)));
    query.addQueryItem(QStringLiteral("pw"), QString::fromLatin1(passwordDigest(password)));
    return query.query(QUrl::FullyEncoded).toLatin1();
}

QUrl LoginDialog::endpoint(const QUrl &base, const QString &tail)
{
    return QUrl(base.toString(QUrl::FullyEncoded) + tail, QUrl::StrictMode);
}

QNetworkRequest LoginDialog::serviceRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
#ifndef QT_NO_SSL
    // The peer's certificate is always checked; nothing here ever ignores an SSL error.
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
#endif
    return request;
}

void LoginDialog::placeMessage()
{
    if (!m_messageLabel)
        return;
    if (layout())
        layout()->activate();
    m_messageLabel->setMinimumWidth(m_accountField->width() + px(20));
    m_messageLabel->move(m_accountField->x(), m_accountField->y() - m_messageLabel->height());
}

void LoginDialog::setMessageTone(Tone tone)
{
    m_messageLabel->setStyleSheet(tone == Tone::Error ? QStringLiteral("color: rgb(230, 0, 0);")
                                                      : QStringLiteral("color: rgb(0, 190, 0);"));
}

void LoginDialog::showMessage(const QString &text, Tone tone)
{
    m_messageClock->stop();
    placeMessage();
    setMessageTone(tone);
    m_messageLabel->setText(text);
    m_messageLabel->show();
    m_accountField->setFocus();
}

void LoginDialog::setControlsEnabled(bool enabled)
{
    m_signInButton->setEnabled(enabled);
    m_lostPasswordLink->setEnabled(enabled);
    m_signUpLink->setEnabled(enabled);
}

void LoginDialog::refuse(const QString &text)
{
    showMessage(text);
    setCursor(Qt::ArrowCursor);
    m_signInButton->setText(tr("Sign In"));
}

void LoginDialog::startRequest(bool reset)
{
    m_requestClock->start(kRequestTimeoutMs);
    setControlsEnabled(false);
    m_requestRunning = true;
    m_resetRunning = reset;
}

void LoginDialog::accountLogin()
{
    if (!m_signInButton || m_requestRunning)
        return;
    m_signInButton->setText(tr("Sign In . . . "));
    placeMessage();
    m_account = m_accountField->text();
    m_password = m_passwordField->text();
    QString problem;
    const QUrl base = serviceAddress(&problem);
    if (problem.isEmpty())
        problem = formProblem(m_account, m_password);
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    const QByteArray body = loginBody(m_account, m_password);
    QNetworkRequest request = serviceRequest(endpoint(base, QStringLiteral("api/user/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());

    m_messageClock->stop();
    m_messageLabel->hide();
    startRequest(false);
    QNetworkReply *reply = m_seam->post(request, body);
    if (!reply) {
        m_requestClock->stop();
        m_requestRunning = false;
        setControlsEnabled(true);
        refuse(tr("The account service address must begin with https://."));
        return;
    }
    m_pending.append(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { loginReplyFinished(reply); });
    setCursor(Qt::BusyCursor);
}

void LoginDialog::loginReplyFinished(QNetworkReply *reply)
{
    if (!reply || !m_signInButton)
        return;
    m_pending.removeAll(reply);
    reply->deleteLater();
    if (m_resetRunning)
        return;
    m_requestRunning = false;
    m_signInButton->setText(tr("Sign In"));
    setCursor(Qt::ArrowCursor);
    m_requestClock->stop();
    setControlsEnabled(true);

    const QByteArray body = reply->readAll();
    bool valid = false;
    const QJsonObject object = replyObject(body, &valid);
    QString text;
    if (reply->error() != QNetworkReply::NoError) {
        if (body.isEmpty())
            text = tr("The network request error.");
        else if (valid)
            text = object.value(QLatin1String("user")).toString();
    } else if (valid) {
        if (statusOf(object) == QLatin1String("success")) {
            const QJsonValue data = object.value(QLatin1String("data"));
            if (data.isObject())
                m_token = data.toObject().value(QLatin1String("token")).toString();
            m_messageLabel->hide();
            accept();
            return;
        }
        // What the service says went wrong, rather than whatever the label said before.
        text = object.value(QLatin1String("user")).toString();
    }
    if (text.isEmpty())
        text = QObject::tr("Unknown error.");
    showMessage(text);
}

void LoginDialog::LostPassword()
{
    if (!m_signInButton || m_requestRunning)
        return;
    placeMessage();
    const QString account = m_accountField->text();
    // As for signing in: first whether there is a service at all, then the account.
    auto accountProblem = [&account] {
        if (account.isEmpty())
            return tr("Please enter the previous account number.");
        if (account.size() > kMaxFieldLength)
            return tr("The account is too long (at most %1 characters).").arg(kMaxFieldLength);
        return isAccountFormat(account) ? QString() : tr("Account format error.");
    };
    QString problem;
    const QUrl base = serviceAddress(&problem);
    if (problem.isEmpty())
        problem = accountProblem();
    if (!problem.isEmpty()) {
        showMessage(problem);
        return;
    }
    // The account is one segment of the path: "/", "&", "?" and "#" are encoded too.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(account));
    const QUrl url = endpoint(base, QStringLiteral("api/user/forget/") + segment);
    startRequest(true);
    QNetworkReply *reply = m_seam->get(serviceRequest(url));
    if (!reply) {
        m_requestClock->stop();
        m_requestRunning = m_resetRunning = false;
        setControlsEnabled(true);
        showMessage(tr("The account service address must begin with https://."));
        return;
    }
    m_resetReply = reply;
    m_pending.append(reply);
    connect(reply, &QNetworkReply::finished, this, &LoginDialog::findReplyFinished);
    setCursor(Qt::BusyCursor);
    showMessage(tr("Sending email..."), Tone::Success);
}

void LoginDialog::findReplyFinished()
{
    if (!m_signInButton)
        return;
    if (auto *stale = qobject_cast<QNetworkReply *>(sender()); stale && stale != m_resetReply) {
        // A reply of a reset this dialog no longer waits for.
        m_pending.removeAll(stale);
        stale->deleteLater();
        return;
    }
    m_requestRunning = false;
    m_resetRunning = false;
    setCursor(Qt::ArrowCursor);
    m_requestClock->stop();
    QNetworkReply *reply = m_resetReply;
    m_resetReply = nullptr;
    if (!reply)
        return;
    m_pending.removeAll(reply);
    reply->deleteLater();

    const QByteArray body = reply->readAll();
    bool valid = false;
    const QJsonObject object = replyObject(body, &valid);
    if (reply->error() != QNetworkReply::NoError) {
        showMessage(body.isEmpty() ? tr("The network request error.") : tr("Sent email failed."));
    } else if (valid && statusOf(object) == QLatin1String("success")) {
        showMessage(tr("Sent email successfully."), Tone::Success);
        // Hidden again after a while; the dialog stays usable meanwhile.
        m_messageClock->start(kMessagePauseMs);
    } else {
        showMessage(QObject::tr("Unknown error."));
    }
    setControlsEnabled(true);
}

void LoginDialog::requestReplyTimedOut()
{
    if (!m_signInButton)
        return;
    m_requestRunning = false;
    m_requestClock->stop();
    setCursor(Qt::ArrowCursor);
    MsgBox::information(this, tr("Sign In"), tr("Sign in timed out."));
}

void LoginDialog::deleteReply()
{
    if (!m_signInButton)
        return;
    m_requestClock->stop();
    m_messageClock->stop();
    setCursor(Qt::ArrowCursor);
    // A closed dialog wants no answer: what is still under way is dropped.
    abortPending();
    m_requestRunning = m_resetRunning = false;
    m_signInButton->setText(tr("Sign In"));
    setControlsEnabled(true);
}

void LoginDialog::abortPending()
{
    const QVector<QPointer<QNetworkReply>> pending = m_pending;
    m_pending.clear();
    m_resetReply = nullptr;
    for (const QPointer<QNetworkReply> &reply : pending) {
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void LoginDialog::registerAccount()
{
    if (!m_signInButton || m_requestRunning)
        return;
    m_messageLabel->hide();
    // On the heap: closing the sign-in dialog meanwhile takes the sign-up dialog with it.
    QPointer<RegistDialog> dialog = new RegistDialog(this);
    dialog->exec();
    delete dialog;
}
