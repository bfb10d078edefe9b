#ifndef LOGINDIALOG_H
#define LOGINDIALOG_H

#include "flatdialog.h"

#include <QPointer>
#include <QUrl>
#include <QVector>

class AccountSeam;
class LinkLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QNetworkReply;
class QNetworkRequest;
class QPushButton;
class RequestClock;
class VLCloudManager;

// "Sign In" to the account service: e-mail and password, "Remember password", "Lost password"
// and "Sign Up". Nothing in the menus opens it. The service address is the AccountService
// setting and must be https; the form goes out percent-encoded, the password only as its MD5
// digest; what the service answers is shown as plain text. Nothing is written to disk: the
// "Remember password" box tells a caller to keep the account, never the password.
class LoginDialog : public FlatDialog
{
    Q_OBJECT
public:
    // What the main window's cloud sign-in would ask for; nothing asks yet.
    enum LoginType { SignInLogin = 0, SignUpLogin = 1 };
    Q_ENUM(LoginType)

    static constexpr int kRequestTimeoutMs = 30000;
    static constexpr int kMessagePauseMs = 5000;
    static constexpr int kMaxFieldLength = 100;

    // A null manager builds only the empty frame. Without a seam the dialog makes its own,
    // which reaches the real network.
    explicit LoginDialog(VLCloudManager *manager, QWidget *parent = nullptr, AccountSeam *seam = nullptr);
    ~LoginDialog() override;

    void setAccount(const QString &account);
    QString account() const { return m_account; }
    void setPassword(const QString &password);
    QString password() const { return m_password; }
    QString userName() const { return m_userName; }
    // The token of the last successful sign-in, in memory only.
    QString token() const { return m_token; }
    // The state of "Remember password": the caller may keep account(), and only that.
    bool rememberAccount() const;
    bool isRequestRunning() const { return m_requestRunning; }

    QLabel *messageLabel() const { return m_messageLabel; }
    QLineEdit *accountField() const { return m_accountField; }
    QLineEdit *passwordField() const { return m_passwordField; }
    QCheckBox *rememberBox() const { return m_rememberBox; }
    QPushButton *signInButton() const { return m_signInButton; }
    LinkLabel *lostPasswordLink() const { return m_lostPasswordLink; }
    LinkLabel *signUpLink() const { return m_signUpLink; }

    // The form checks of "Sign In", in order; empty when the form may be sent.
    static QString formProblem(const QString &account, const QString &password);
    static bool isAccountFormat(const QString &account);
    // The service's base address from the settings, ending in "/"; an empty address and the
    // reason in problem when none is set up or it is not https.
    static QUrl serviceAddress(QString *problem);
    // The form body: email and pw, each value percent-encoded.
    static QByteArray loginBody(const QString &account, const QString &password);
    static QByteArray passwordDigest(const QString &password);

signals:
    void registAccount();

public slots:
    void accountLogin();
    void LostPassword();
    void registerAccount();
    void loginReplyFinished(QNetworkReply *reply);
    void findReplyFinished();
    void requestReplyTimedOut();
    void deleteReply();

private:
    enum class Tone { Error, Success };
    void build();
    void placeMessage();
    void showMessage(const QString &text, Tone tone = Tone::Error);
    void setMessageTone(Tone tone);
    void setControlsEnabled(bool enabled);
    void refuse(const QString &text);
    void startRequest(bool reset);
    void abortPending();
    static QUrl endpoint(const QUrl &base, const QString &tail);
    static QNetworkRequest serviceRequest(const QUrl &url);

    VLCloudManager *m_manager = nullptr;
    AccountSeam *m_seam = nullptr;
    QLabel *m_messageLabel = nullptr;
    QLineEdit *m_accountField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QCheckBox *m_rememberBox = nullptr;
    QPushButton *m_signInButton = nullptr;
    LinkLabel *m_lostPasswordLink = nullptr;
    LinkLabel *m_signUpLink = nullptr;
    QString m_account;
    QString m_userName;
    QString m_password;
    QString m_token;
    QPointer<QNetworkReply> m_resetReply;
    QVector<QPointer<QNetworkReply>> m_pending;
    RequestClock *m_requestClock = nullptr;
    RequestClock *m_messageClock = nullptr;
    bool m_requestRunning = false;
    bool m_resetRunning = false;
};

#endif
