/*
 * Plays both the account service and the passing of time for the sign-in dialog, so that no test
 * needs a network or has to wait. The dialog is given a FakeSeam, which records each request
 * reaching send() and supplies clocks that only the test moves. A typical test fills the form,
 * presses a control, inspects the recorded request and then calls finishWith() or advance() to
 * deliver an answer or a timeout. The service address, the dark flag and the message box hook are
 * shared by the whole program, so init() sets them afresh before every test.
 */
#include "accountseam.h"
#include "linklabel.h"
#include "logindialog.h"
#include "msgbox.h"
#include "officestyle.h"
#include "ribbonstyle.h"
#include "registdialog.h"
#include "requestclock.h"
#include "vlconfig.h"
#include "vldocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#ifndef QT_NO_SSL
#include <QSslConfiguration>
#include <QSslSocket>
#endif

#include <memory>
#include <vector>

namespace {

// A reply the test finishes by hand; nothing of it goes near a socket.
class FakeReply : public QNetworkReply
{
public:
    // The setters used here are protected in QNetworkReply, which is why they are called from a
    // subclass. The device must be open before anyone can read the body, and unbuffered mode keeps
    // m_offset the one true read position.
    FakeReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Body, error and finished state are all in place before a signal goes out, since a slot may
    // read them at once. As with Qt's own replies, errorOccurred comes before finished. Directly
    // connected slots have run by the time this returns, so a test can check the dialog on the
    // next line.
    void finishWith(const QByteArray &body, NetworkError error = NoError)
    {
        m_body = body;
        m_offset = 0;
        if (error != NoError)
            setError(error, QStringLiteral("fake failure"));
        setFinished(true);
        if (error != NoError)
            emit errorOccurred(error);
        emit finished();
    }

    // The flag is set before the signals, and finished is emitted from within the call. The dialog
    // therefore has to cope with its finished handler running while it is still aborting.
    void abort() override
    {
        aborted = true;
        finishWith(QByteArray(), OperationCanceledError);
    }

    // QIODevice asks subclasses to add the base class's count, which covers bytes it holds itself.
    qint64 bytesAvailable() const override { return m_body.size() - m_offset + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

    bool aborted = false;

protected:
    // Hands out the body in pieces: ten bytes read four at a time come as 4, 4 and 2. After that
    // -1 says that nothing more will come.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_offset);
        if (count <= 0)
            return -1;
        memcpy(data, m_body.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_offset = 0;
};

// A clock that moves only when the test says so.
class ManualClock : public RequestClock
{
public:
    using RequestClock::RequestClock;
    // A second start throws away the time left and begins again. The interval is kept after the
    // clock stops, so a test can still ask what limit was set.
    void start(int milliseconds) override
    {
        m_left = milliseconds;
        interval = milliseconds;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Fires once when the time left reaches zero, however far it is overshot: after start(30000),
    // 29999 leaves 1 and one more fires. The clock goes inactive before the signal, so a slot may
    // start it again. A stopped clock ignores the call.
    void advance(int milliseconds)
    {
        if (!m_active)
            return;
        m_left -= milliseconds;
        if (m_left <= 0) {
            m_active = false;
            emit timeout();
        }
    }
    int interval = 0;

private:
    int m_left = 0;
    bool m_active = false;
};

// Request and body are copies and stay readable for the whole test. The reply is a plain pointer,
// so it must be used before the object is deleted.
struct SentRequest
{
    QNetworkAccessManager::Operation operation;
    QNetworkRequest request;
    QByteArray body;
    FakeReply *reply;
};

class FakeSeam : public AccountSeam
{
public:
    // The order of creation is the only thing that tells the clocks apart, as they are looked up
    // by position. They belong to the owner passed in, so the list must not be used once that
    // owner is gone.
    RequestClock *createClock(QObject *owner) override
    {
        auto *clock = new ManualClock(owner);
        clocks.append(clock);
        return clock;
    }
    // The sign-in dialog asks for its request clock first, then its message clock.
    ManualClock *requestClock() const { return clocks.value(0); }
    // value() gives null for a missing position, so a dialog that made fewer clocks shows up as a
    // null pointer here and not as an index out of range.
    ManualClock *messageClock() const { return clocks.value(1); }
    FakeReply *lastReply() const { return sent.empty() ? nullptr : sent.back().reply; }

    std::vector<SentRequest> sent;
    QList<ManualClock *> clocks;

protected:
    // Every request that gets this far counts as sent, so an empty list proves that nothing went
    // out. The seam is the parent of the reply and deletes it at the latest when it is destroyed
    // itself.
    QNetworkReply *send(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                        const QByteArray &body) override
    {
        auto *reply = new FakeReply(operation, request, this);
        sent.push_back({operation, request, body, reply});
        return reply;
    }
};

// The manager is only tested for null.
VLCloudManager *someManager()
{
    // The address of a static byte serves as a pointer that isn't null. It points to no manager,
    // so nothing may ever be called or read through it.
    static char token;
    return reinterpret_cast<VLCloudManager *>(&token);
}

const QString kService = QStringLiteral("https://accounts.example.org/svc/");

struct Fixture
{
    FakeSeam seam;
    // The seam has to be declared before the dialog: the dialog receives its address on
    // construction and, being destroyed first, can still use it while closing.
    LoginDialog dialog{someManager(), nullptr, &seam};
    Fixture()
    {
        // The window must really be on screen, because isVisible() is false for a child of a
        // hidden window and messageShown() would then never be true.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    void fill(const QString &account, const QString &password)
    {
        dialog.accountField()->setText(account);
        dialog.passwordField()->setText(password);
    }
    // A real mouse click is used instead of calling the slot, so the wiring of the button is
    // tested too.
    void signIn() { QTest::mouseClick(dialog.signInButton(), Qt::LeftButton); }
    void lostPassword() { QTest::mouseClick(dialog.lostPasswordLink(), Qt::LeftButton); }
    QString message() const { return dialog.messageLabel()->text(); }
    bool messageShown() const { return dialog.messageLabel()->isVisible(); }
    // True only if all three controls are enabled. Its negation therefore says that at least one
    // is disabled, not that they all are.
    bool controlsEnabled() const
    {
        return dialog.signInButton()->isEnabled() && dialog.lostPasswordLink()->isEnabled()
               && dialog.signUpLink()->isEnabled();
    }
};

QString grabFolder()
{
    return qEnvironmentVariable("VL_GRAB_DIR");
}

// The widget is drawn in any case, so painting is exercised even without a folder. A file is
// written only when VL_GRAB_DIR is set.
void saveGrab(QWidget *widget, const QString &name)
{
    const QPixmap pixmap = widget->grab();
    QVERIFY(!pixmap.isNull());
    if (!grabFolder().isEmpty())
        QVERIFY(pixmap.save(QDir(grabFolder()).filePath(name)));
}

} // namespace

// The sign-in and sign-up dialogs against a service the test plays itself: form checks, what
// goes out and how it is encoded, the https rule, the service's answers and the clock.
class tst_AccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // screenshots() leaves this flag on, so it has to be reset before each test.
        VlRibbon::OfficeStyle::s_isOffice2013Dark = false;
        VLDocument::s_config.accountService = kService;
        m_boxes.clear();
        // The hook answers each message box with Ok at once, as nobody is there to close it, and
        // notes it as "title: text" for the test to compare.
        MsgBox::setAnswerHook([this](MsgBox *box) {
            m_boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            return int(QMessageBox::Ok);
        });
    }
    void cleanup()
    {
        // The hook captures this object, so it must not stay installed after the test.
        MsgBox::setAnswerHook(nullptr);
        VLDocument::s_config.accountService.clear();
    }

    void buildsTheForm();
    void nullManagerBuildsOnlyTheFrame();
    void lostPasswordWithEmptyFieldAsksForAccount();
    void formChecks_data();
    void formChecks();
    void accountPattern_data();
    void accountPattern();
    void accountIsEncodedInBodyAndPath();
    void passwordGoesOnlyAsDigest();
    void requestKeepsTlsChecksAndNoRedirects();
    void noServiceSaysSo();
    void insecureAddressRefusedBeforeAnyRequest_data();
    void insecureAddressRefusedBeforeAnyRequest();
    void seamRefusesInsecureAddress();
    void replyMarkupShownAsText_data();
    void replyMarkupShownAsText();
    void successAcceptsAndKeepsToken();
    void networkErrorWithoutBody();
    void timeoutThroughTheClock();
    void resetSuccessHidesAfterPause();
    void resetFailure();
    void closeDropsPendingRequest();
    void rememberBoxRemembersAccountOnly();
    void signUpOpensFromLinkAndSendsNothing();
    void accountServiceSetting();
    void screenshots();

private:
    QStringList m_boxes;
};

void tst_AccountDialogs::buildsTheForm()
{
    Fixture f;
    QCOMPARE(f.dialog.title(), QStringLiteral("Sign In"));
    QCOMPARE(f.dialog.size(), QSize(346, 256));
    QCOMPARE(f.dialog.accountField()->placeholderText(), QStringLiteral("Email Account"));
    QCOMPARE(f.dialog.passwordField()->echoMode(), QLineEdit::Password);
    QVERIFY(f.dialog.rememberBox()->isChecked());
    QCOMPARE(f.dialog.lostPasswordLink()->objectName(), QStringLiteral("LinkLabel"));
    QVERIFY(!f.messageShown());
    QCOMPARE(f.dialog.messageLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(f.dialog.messageLabel()->height(), 18);
    // Other tests pick the clocks by position and depend on there being exactly these two.
    QCOMPARE(f.seam.clocks.size(), 2);
}

// Without a manager the dialog has no fields, buttons or title. The public methods are then called
// directly, since there is nothing to click, and each must return without touching the missing
// widgets, sending a request or opening a box.
void tst_AccountDialogs::nullManagerBuildsOnlyTheFrame()
{
    FakeSeam seam;
    LoginDialog dialog(nullptr, nullptr, &seam);
    QVERIFY(!dialog.accountField());
    QVERIFY(!dialog.signInButton());
    QVERIFY(dialog.title().isEmpty());
    dialog.accountLogin();
    dialog.LostPassword();
    dialog.requestReplyTimedOut();
    dialog.deleteReply();
    QVERIFY(seam.sent.empty());
    QVERIFY(m_boxes.isEmpty());
}

void tst_AccountDialogs::lostPasswordWithEmptyFieldAsksForAccount()
{
    Fixture f;
    f.lostPassword();
    QCOMPARE(f.message(), QStringLiteral("Please enter the previous account number."));
    QVERIFY(f.messageShown());
    QVERIFY(f.seam.sent.empty());
    QVERIFY(!f.dialog.isRequestRunning());
    QVERIFY(f.controlsEnabled());
    // Placed just above the e-mail field, as wide as it and 20 more.
    QCOMPARE(f.dialog.messageLabel()->geometry().bottom() + 1, f.dialog.accountField()->y());
    QVERIFY(f.dialog.messageLabel()->width() >= f.dialog.accountField()->width() + 20);
}

// Several rows have two things wrong at once, and the expected message fixes the order of the
// checks: empty account, account length, empty password. An empty form, for instance, complains
// about the account only.
void tst_AccountDialogs::formChecks_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // The text is a well-formed address, so only its length can be the reason for refusing it.
    const QString tooLong = QString(90, QLatin1Char('a')) + QStringLiteral("@example.org"); // 102
    const QString tooLongMessage = QStringLiteral("The account is too long (at most 100 characters).");
    QTest::newRow("empty account") << QString() << "secret" << "Account can not be empty.";
    QTest::newRow("empty account and password") << QString() << QString() << "Account can not be empty.";
    QTest::newRow("too long, no password") << tooLong << QString() << tooLongMessage;
    QTest::newRow("too long with password") << tooLong << "secret" << tooLongMessage;
    QTest::newRow("empty password") << "ann@example.org" << QString() << "Password can not be empty.";
    // The message for an overlong password is the general one and doesn't mention the length,
    // unlike that for an overlong account.
    QTest::newRow("password too long") << "ann@example.org" << QString(101, QLatin1Char('p'))
                                       << "Account or password input error.";
    QTest::newRow("bad format") << "ann.example.org" << "secret" << "Account format error.";
}

void tst_AccountDialogs::formChecks()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, message);
    Fixture f;
    f.fill(account, password);
    f.signIn();
    QCOMPARE(f.message(), message);
    QVERIFY(f.messageShown());
    // A form with a problem must be stopped before any request. The button keeps its normal text
    // and both fields keep what was typed, so the user can correct it.
    QVERIFY(f.seam.sent.empty());
    QCOMPARE(f.dialog.signInButton()->text(), QStringLiteral("Sign In"));
    QVERIFY(f.controlsEnabled());
    QCOMPARE(f.dialog.account(), account);
    QCOMPARE(f.dialog.password(), password);
    // The static check is compared with the dialog's label to make sure that both give the same
    // text for the same input.
    QCOMPARE(LoginDialog::formProblem(account, password), message);
}

// The rows mark the edges of the accepted form. Before the at sign, dots, dashes and underscores
// pass, while a plus, a blank or a letter outside ASCII doesn't. The address must end in a dot
// followed by letters of either case, and one letter is enough.
void tst_AccountDialogs::accountPattern_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("sent");
    QTest::newRow("plain") << "ann@example.org" << true;
    QTest::newRow("dots, dash, underscore") << "a.n_n-e@mail.example.org" << true;
    QTest::newRow("short top level") << "a@b.c" << true;
    QTest::newRow("no dot after at") << "ann@example" << false;
    QTest::newRow("digits at the end") << "ann@example.c0m" << false;
    QTest::newRow("dot at the end") << "ann@example.org." << false;
    QTest::newRow("blank in local part") << "an n@example.org" << false;
    QTest::newRow("plus in local part") << "ann+x@example.org" << false;
    QTest::newRow("no local part") << "@example.org" << false;
    QTest::newRow("upper-case top level") << "ann@example.ORG" << true;
    QTest::newRow("non-ASCII local part") << QString::fromUtf8("\xc3\xa4nn@example.org") << false;
}

void tst_AccountDialogs::accountPattern()
{
    QFETCH(QString, account);
    QFETCH(bool, sent);
    Fixture f;
    f.fill(account, QStringLiteral("secret"));
    f.signIn();
    // An accepted account is recognised by exactly one recorded request, a refused one by none and
    // the format message. The password is fixed and valid, so the account alone decides.
    QCOMPARE(int(f.seam.sent.size()), sent ? 1 : 0);
    if (!sent)
        QCOMPARE(f.message(), QStringLiteral("Account format error."));
    QCOMPARE(LoginDialog::isAccountFormat(account), sent);
}

void tst_AccountDialogs::accountIsEncodedInBodyAndPath()
{
    // The part after the at sign may hold anything, so "&" and "/" do reach the form.
    const QString account = QStringLiteral("a.b@x&pw=0/y.com");
    // Makes sure the account gets past the form check; otherwise the blocks below would find no
    // request to look at.
    QVERIFY(LoginDialog::isAccountFormat(account));
    {
        Fixture f;
        f.fill(account, QStringLiteral("secret"));
        f.signIn();
        QCOMPARE(int(f.seam.sent.size()), 1);
        const SentRequest &sent = f.seam.sent.front();
        QCOMPARE(sent.operation, QNetworkAccessManager::PostOperation);
        QCOMPARE(sent.request.url().toString(QUrl::FullyEncoded),
                 QStringLiteral("https://accounts.example.org/svc/api/user/login"));
        const QByteArray digest = QCryptographicHash::hash("secret", QCryptographicHash::Md5).toHex();
        // The special characters must appear as %40, %26, %3D and %2F. Left as it is, "&pw=0" in
        // the account would start a second pw field ahead of the real one.
        QCOMPARE(sent.body, QByteArray("email=a.b%40x%26pw%3D0%2Fy.com&pw=") + digest);
        // Two fields, whatever the account holds.
        const QUrlQuery query(QString::fromLatin1(sent.body));
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), account);
        QCOMPARE(sent.request.header(QNetworkRequest::ContentTypeHeader).toString(),
                 QStringLiteral("application/x-www-form-urlencoded"));
        // The length must be that of the encoded body, where "@" takes three bytes, not that of
        // the text typed.
        QCOMPARE(sent.request.header(QNetworkRequest::ContentLengthHeader).toInt(), sent.body.size());
        QCOMPARE(sent.request.rawHeader("X-Requested-With"), QByteArray("XMLHttpRequest"));
    }
    {
        Fixture f;
        // The password stays empty on purpose, as a reset asks for the account only.
        f.fill(account, QString());
        f.lostPassword();
        QCOMPARE(int(f.seam.sent.size()), 1);
        const SentRequest &sent = f.seam.sent.front();
        QCOMPARE(sent.operation, QNetworkAccessManager::GetOperation);
        const QUrl url = sent.request.url();
        // Here the account is part of the path, so its "/" must stay %2F. A bare slash would split
        // the account into two path segments.
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://accounts.example.org/svc/api/user/forget/a.b%40x%26pw%3D0%2Fy.com"));
        QVERIFY(!url.hasQuery());
        // The five are the slashes before svc, api, user, forget and the account. A sixth would
        // mean that the one inside the account got through unencoded.
        QCOMPARE(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 5);
        QCOMPARE(sent.request.rawHeader("X-Requested-With"), QByteArray("XMLHttpRequest"));
    }
}

// The password holds a letter outside ASCII and the text "&word=1". The letter shows that the
// digest is taken over UTF-8, as Latin-1 bytes would give another value, and "word" would be
// visible in the body if the plain text were sent.
void tst_AccountDialogs::passwordGoesOnlyAsDigest()
{
    Fixture f;
    // A hex escape takes in every hex digit that follows it. The "s" after the second one isn't a
    // hex digit and so ends it; a letter from a to f there would change the bytes.
    const QString password = QString::fromUtf8("p\xc3\xa4ss&word=1");
    f.fill(QStringLiteral("ann@example.org"), password);
    f.signIn();
    QCOMPARE(int(f.seam.sent.size()), 1);
    const QByteArray body = f.seam.sent.front().body;
    QVERIFY(!body.contains("word"));
    // The 4 skips "&pw=" itself. The pattern then demands 32 lower-case hex digits and nothing
    // more, so the digest must be the last field of the body.
    const QByteArray pw = body.mid(body.indexOf("&pw=") + 4);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(QString::fromLatin1(pw)).hasMatch());
    QCOMPARE(pw, QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
    QCOMPARE(f.dialog.password(), password);
}

void tst_AccountDialogs::requestKeepsTlsChecksAndNoRedirects()
{
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    QCOMPARE(int(f.seam.sent.size()), 1);
    const QNetworkRequest &request = f.seam.sent.front().request;
#ifndef QT_NO_SSL
    QCOMPARE(request.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
#endif
    // With the manual policy Qt does not follow a redirect, so the credentials are not passed on
    // to another address that a reply might name.
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::ManualRedirectPolicy));
    // The request is left unanswered here, which keeps the dialog in its waiting state: controls
    // locked, no message, changed button text.
    QVERIFY(f.dialog.isRequestRunning());
    QVERIFY(!f.controlsEnabled());
    QVERIFY(!f.messageShown());
    QCOMPARE(f.dialog.signInButton()->text(), QStringLiteral("Sign In . . . "));
    // A second press while one is under way sends nothing more.
    f.dialog.accountLogin();
    // Both methods are called directly because a click on a disabled control would be ignored.
    // This way the check for a running request inside the methods is reached.
    f.dialog.LostPassword();
    QCOMPARE(int(f.seam.sent.size()), 1);
}

void tst_AccountDialogs::noServiceSaysSo()
{
    // Overrides what init() has set. The form is filled in correctly, so the missing address is
    // the only reason left for a message, and both ways out must report it.
    VLDocument::s_config.accountService.clear();
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    QCOMPARE(f.message(), QStringLiteral("No account service is set up."));
    f.lostPassword();
    QCOMPARE(f.message(), QStringLiteral("No account service is set up."));
    QVERIFY(f.seam.sent.empty());
    QVERIFY(f.controlsEnabled());
}

// The scheme must be https in any case, so upper-case HTTP is refused as well. An address without
// scheme or host, or with a query, is turned down too, and all get the same message.
void tst_AccountDialogs::insecureAddressRefusedBeforeAnyRequest_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("http") << "http://accounts.example.org/svc/";
    QTest::newRow("HTTP upper case") << "HTTP://accounts.example.org/";
    QTest::newRow("ftp") << "ftp://accounts.example.org/";
    QTest::newRow("no scheme") << "accounts.example.org/svc/";
    QTest::newRow("no host") << "https:///svc/";
    QTest::newRow("with a query") << "https://accounts.example.org/?x=1";
}

void tst_AccountDialogs::insecureAddressRefusedBeforeAnyRequest()
{
    QFETCH(QString, address);
    VLDocument::s_config.accountService = address;
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    QCOMPARE(f.message(), QStringLiteral("The account service address must begin with https://."));
    f.lostPassword();
    QCOMPARE(f.message(), QStringLiteral("The account service address must begin with https://."));
    QVERIFY(f.seam.sent.empty());
    QVERIFY(!f.dialog.isRequestRunning());
    // The refusal comes before the time limit is started; a clock left running would later report
    // a timeout for a request that never existed.
    QVERIFY(!f.seam.requestClock()->isActive());
}

// The https rule is also kept by the seam, independently of the dialog: get() and post() return
// null for http and never reach send(). The https call at the end shows that it is the scheme that
// makes the difference.
void tst_AccountDialogs::seamRefusesInsecureAddress()
{
    FakeSeam seam;
    QVERIFY(!seam.get(QNetworkRequest(QUrl(QStringLiteral("http://accounts.example.org/api/user/forget/a")))));
    QVERIFY(!seam.post(QNetworkRequest(QUrl(QStringLiteral("http://accounts.example.org/api/user/login"))), "x"));
    QVERIFY(seam.sent.empty());
    QNetworkReply *reply = seam.get(QNetworkRequest(QUrl(QStringLiteral("https://accounts.example.org/a"))));
    QVERIFY(reply);
    QCOMPARE(int(seam.sent.size()), 1);
}

void tst_AccountDialogs::replyMarkupShownAsText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("body");
    // The two raw strings are joined by the compiler into one JSON object. The quotes of the user
    // value stand in the second one.
    const QByteArray markup = R"({"status":"fail","user":)"
                              R"("<b>Wrong</b> <a href='https://evil.example'>click</a><img src=x>"})";
    // The same body arrives once with a network error and once as a normal reply with a failed
    // status. The user text must be shown in both cases.
    QTest::newRow("error reply") << int(QNetworkReply::AuthenticationRequiredError) << markup;
    QTest::newRow("refused status") << int(QNetworkReply::NoError) << markup;
}

void tst_AccountDialogs::replyMarkupShownAsText()
{
    QFETCH(int, error);
    QFETCH(QByteArray, body);
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    // The table holds the error as an int, so it is turned back into the enum here.
    f.seam.lastReply()->finishWith(body, QNetworkReply::NetworkError(error));
    const QString shown = QStringLiteral("<b>Wrong</b> <a href='https://evil.example'>click</a><img src=x>");
    // The tags must appear letter by letter. As rich text the link would be clickable and the
    // image would be looked up.
    QCOMPARE(f.message(), shown);
    QCOMPARE(f.dialog.messageLabel()->textFormat(), Qt::PlainText);
    QVERIFY(f.messageShown());
    QVERIFY(f.controlsEnabled());
    QVERIFY(!f.dialog.isRequestRunning());
    // Rejected is also the value before the dialog has been closed, so this only says that the
    // answer did not sign the user in.
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    if (!grabFolder().isEmpty() && error == QNetworkReply::NoError)
        saveGrab(&f.dialog, QStringLiteral("login-markup.png"));
}

// A success must accept the dialog exactly once, keep the token found under "data" and stop the
// request clock. A clock still running would open a timeout box after the sign-in.
void tst_AccountDialogs::successAcceptsAndKeepsToken()
{
    Fixture f;
    QSignalSpy accepted(&f.dialog, &QDialog::accepted);
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    QVERIFY(f.seam.requestClock()->isActive());
    f.seam.lastReply()->finishWith(R"({"status":"success","data":{"token":"t-1"}})");
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(f.dialog.token(), QStringLiteral("t-1"));
    QCOMPARE(f.dialog.account(), QStringLiteral("ann@example.org"));
    QVERIFY(!f.seam.requestClock()->isActive());
    QVERIFY(m_boxes.isEmpty());
}

// Without a body, an error gives the network message. Once there is a body that isn't JSON, the
// message is "Unknown error.", whether or not the reply carries an error. Each further sign-in
// works only because the previous answer unlocked the controls, which the count of three confirms.
void tst_AccountDialogs::networkErrorWithoutBody()
{
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    f.seam.lastReply()->finishWith(QByteArray(), QNetworkReply::HostNotFoundError);
    QCOMPARE(f.message(), QStringLiteral("The network request error."));
    QVERIFY(f.controlsEnabled());

    f.signIn();
    f.seam.lastReply()->finishWith("<html>not json</html>", QNetworkReply::InternalServerError);
    QCOMPARE(f.message(), QStringLiteral("Unknown error."));
    f.signIn();
    f.seam.lastReply()->finishWith("not json");
    QCOMPARE(f.message(), QStringLiteral("Unknown error."));
    QCOMPARE(int(f.seam.sent.size()), 3);
}

void tst_AccountDialogs::timeoutThroughTheClock()
{
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    ManualClock *clock = f.seam.requestClock();
    QVERIFY(clock->isActive());
    QCOMPARE(clock->interval, 30000);
    // One millisecond before the limit nothing may have happened; the next one opens the box. This
    // pins the limit to exactly 30 seconds.
    clock->advance(29999);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(f.dialog.isRequestRunning());
    clock->advance(1);
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Sign In: Sign in timed out.")});
    QVERIFY(!f.dialog.isRequestRunning());
    // The request goes on; the controls wait for its reply.
    QVERIFY(!f.controlsEnabled());
    QVERIFY(!f.seam.lastReply()->aborted);
    // An answer that comes after the timeout is still handled: it unlocks the controls and shows
    // its text. It must not open a second box.
    f.seam.lastReply()->finishWith(R"({"status":"fail","user":"Late answer"})");
    QVERIFY(f.controlsEnabled());
    QCOMPARE(f.message(), QStringLiteral("Late answer"));
    QCOMPARE(m_boxes.size(), 1);
}

// A reset uses both clocks in turn: the request clock while the mail is being sent, then the
// message clock, which hides the success text after five seconds. The text is green from the
// moment of sending.
void tst_AccountDialogs::resetSuccessHidesAfterPause()
{
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QString());
    f.lostPassword();
    QCOMPARE(int(f.seam.sent.size()), 1);
    QCOMPARE(f.message(), QStringLiteral("Sending email..."));
    QVERIFY(f.dialog.messageLabel()->styleSheet().contains(QStringLiteral("rgb(0, 190, 0)")));
    QVERIFY(f.messageShown());
    QVERIFY(!f.controlsEnabled());
    QCOMPARE(f.seam.requestClock()->interval, 30000);
    f.seam.lastReply()->finishWith(R"({"status":"success"})");
    QCOMPARE(f.message(), QStringLiteral("Sent email successfully."));
    QVERIFY(f.messageShown());
    QVERIFY(f.controlsEnabled());
    ManualClock *pause = f.seam.messageClock();
    QVERIFY(pause->isActive());
    QCOMPARE(pause->interval, 5000);
    pause->advance(4999);
    QVERIFY(f.messageShown());
    pause->advance(1);
    QVERIFY(!f.messageShown());
    // The colour goes back to red when the label is hidden, so that the next error doesn't appear
    // in green.
    QVERIFY(f.dialog.messageLabel()->styleSheet().contains(QStringLiteral("rgb(230, 0, 0)")));
}

// Goes through the ways a reset can fail. A failed status gives the mail message, an error without
// a body the network message, and an unknown status "Unknown error.". The malformed account is
// caught by the form, so the number of requests stays at three.
void tst_AccountDialogs::resetFailure()
{
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QString());
    f.lostPassword();
    f.seam.lastReply()->finishWith(R"({"status":"fail"})", QNetworkReply::ContentNotFoundError);
    QCOMPARE(f.message(), QStringLiteral("Sent email failed."));
    QVERIFY(f.dialog.messageLabel()->styleSheet().contains(QStringLiteral("rgb(230, 0, 0)")));
    QVERIFY(f.controlsEnabled());
    f.lostPassword();
    f.seam.lastReply()->finishWith(QByteArray(), QNetworkReply::TimeoutError);
    QCOMPARE(f.message(), QStringLiteral("The network request error."));
    f.lostPassword();
    f.seam.lastReply()->finishWith(R"({"status":"nope"})");
    QCOMPARE(f.message(), QStringLiteral("Unknown error."));
    f.dialog.accountField()->setText(QStringLiteral("not-an-account"));
    f.lostPassword();
    QCOMPARE(f.message(), QStringLiteral("Account format error."));
    QCOMPARE(int(f.seam.sent.size()), 3);
}

void tst_AccountDialogs::closeDropsPendingRequest()
{
    Fixture f;
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    // The pointer is taken before closing and read afterwards. The test thus relies on the dialog
    // not deleting the reply on the spot.
    FakeReply *reply = f.seam.lastReply();
    // Closing aborts the reply, which emits finished at once. That must end quietly, with the
    // clock stopped, the controls unlocked and no message box.
    emit f.dialog.closeClicked();
    QVERIFY(reply->aborted);
    QVERIFY(!f.seam.requestClock()->isActive());
    QVERIFY(!f.dialog.isRequestRunning());
    QVERIFY(f.controlsEnabled());
    QVERIFY(m_boxes.isEmpty());
}

// The box's label speaks of the password, so the tooltip has to say that only the account is kept.
// The second half saves the settings after a successful sign-in and searches the XML for both the
// password and the account.
void tst_AccountDialogs::rememberBoxRemembersAccountOnly()
{
    Fixture f;
    QCOMPARE(f.dialog.rememberBox()->text(), QStringLiteral("Remember password"));
    const QString tip = f.dialog.rememberBox()->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("account only")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("password is never stored")), qPrintable(tip));
    QVERIFY(f.dialog.rememberAccount());
    f.dialog.rememberBox()->setChecked(false);
    // Unticking the box must show in rememberAccount() at once, with no sign-in in between.
    QVERIFY(!f.dialog.rememberAccount());
    // Nothing of the form reaches the settings.
    f.fill(QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    f.signIn();
    f.seam.lastReply()->finishWith(R"({"status":"success"})");
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    doc.appendChild(root);
    VLDocument::s_config.saveTo(root);
    QVERIFY(!doc.toString().contains(QStringLiteral("secret")));
    QVERIFY(!doc.toString().contains(QStringLiteral("ann@")));
}

// The link opens a modal dialog, so the click doesn't return until that dialog is closed. The work
// on it is therefore queued beforehand and runs inside the dialog's own event loop.
void tst_AccountDialogs::signUpOpensFromLinkAndSendsNothing()
{
    Fixture f;
    QString title;
    // A failed check inside the lambda leaves only the lambda. This flag is set after the checks,
    // so the outer function can tell whether they were all passed.
    bool grabbed = false;
    QTimer::singleShot(0, this, [&] {
        auto *regist = qobject_cast<RegistDialog *>(QApplication::activeModalWidget());
        if (!regist)
            return;
        title = regist->title();
        QCOMPARE(regist->size(), QSize(380, 325));
        QCOMPARE(regist->accountField()->placeholderText(), QStringLiteral("Email account"));
        QCOMPARE(regist->passwordAgainField()->echoMode(), QLineEdit::Password);
        regist->accountField()->setText(QStringLiteral("ann@example.org"));
        // Pressing the button with an account filled in must leave the dialog open, and the check
        // after the click shows that no request was recorded.
        QTest::mouseClick(regist->signUpButton(), Qt::LeftButton);
        QVERIFY(regist->isVisible());
        saveGrab(regist, QStringLiteral("regist.png"));
        grabbed = true;
        // Cancelling ends the modal loop and lets the outer click return.
        QTest::mouseClick(regist->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.dialog.signUpLink(), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Sign up"));
    QVERIFY(grabbed);
    QVERIFY(f.seam.sent.empty());
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &f.dialog);
}

// Follows the address through the settings: empty by default, left out of the XML while unset,
// written as attribute V, read back unchanged and carried along by assignment.
void tst_AccountDialogs::accountServiceSetting()
{
    VLConfig fresh;
    QVERIFY(fresh.accountService.isEmpty());
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    doc.appendChild(root);
    fresh.saveTo(root);
    // Unset, it is not written, and the file keeps its usual last key.
    QVERIFY(root.firstChildElement(QStringLiteral("AccountService")).isNull());
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("LastCrashTime"));

    VLConfig set;
    set.accountService = kService;
    // This root is created by the document but never added to it, which is enough for writing and
    // reading its children.
    QDomElement setRoot = doc.createElement(QStringLiteral("Settings"));
    set.saveTo(setRoot);
    QCOMPARE(setRoot.firstChildElement(QStringLiteral("AccountService")).attribute(QStringLiteral("V")), kService);
    VLConfig back;
    QVERIFY(back.loadFrom(setRoot, QStringLiteral("1.4")));
    QCOMPARE(back.accountService, kService);
    VLConfig copy;
    copy = set;
    QCOMPARE(copy.accountService, kService);

    QString problem;
    // The address is given without its final slash and must come back with one, since the request
    // paths are appended to it.
    VLDocument::s_config.accountService = QStringLiteral("https://accounts.example.org/svc");
    QCOMPARE(LoginDialog::serviceAddress(&problem).toString(), kService);
    QVERIFY(problem.isEmpty());
    VLDocument::s_config.accountService.clear();
    // Without an address the result is an empty URL and the reason is put into the string passed
    // in. After the valid address above that string was still empty.
    QVERIFY(LoginDialog::serviceAddress(&problem).isEmpty());
    QCOMPARE(problem, QStringLiteral("No account service is set up."));
}

// Changes the style of the whole application and doesn't put the old one back. It is the last of
// the test slots, and Qt Test runs them in the order of declaration, so the tests before it keep
// the default style.
void tst_AccountDialogs::screenshots()
{
    // In the program's own style, as a user would see them.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    for (bool dark : {false, true}) {
        // The flag is set before the dialogs are made, so they are built and drawn in the right
        // colours from the start.
        VlRibbon::OfficeStyle::s_isOffice2013Dark = dark;
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        {
            // The inner block destroys the sign-in dialog before the sign-up one is opened.
            Fixture f;
            saveGrab(&f.dialog, QStringLiteral("login") + suffix);
            // An account without an at sign brings up the format message, so the second picture
            // shows the form with an error.
            f.fill(QStringLiteral("ann.example.org"), QStringLiteral("secret"));
            f.signIn();
            saveGrab(&f.dialog, QStringLiteral("login-error") + suffix);
        }
        {
            RegistDialog regist;
            regist.show();
            QVERIFY(QTest::qWaitForWindowExposed(&regist));
            saveGrab(&regist, QStringLiteral("regist") + suffix);
        }
    }
}

QTEST_MAIN(tst_AccountDialogs)
#include "tst_accountdialogs.moc"
