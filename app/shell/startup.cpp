#include "startup.h"

#include "application.h"
#include "imagepath.h"
#include "mainwindow.h"
#include "registdialog.h"
#include "ribbonstyle.h"
#include "runinglog.h"
#include "singleclient.h"
#include "softstartlabel.h"
#include "startfile.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vlversion.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QSplashScreen>
#include <QTranslator>

#include <memory>

namespace {
const int kSplashMs = 3250;

QString langFile(const QString &programFolder, const QString &name)
{
    return programFolder + QStringLiteral("lang/") + name + QStringLiteral(".qm");
}

// A run that was killed leaves its scratch folders and the files of its saves; take away ours.
// Ages count on the file system's clock, which wrote the files' times.
void removeCrashLitter()
{
    const int removed = VLFilePathManager::removeStaleTemporaries(VLFilePathManager::fileSystemNowSecs());
    if (removed > 0)
        RuningLog::log(QStringLiteral("removed %1 stale temporary files").arg(removed));
}

// The window is hidden by its accepted close, with the event loop still running until the quit:
// from then on a later launch must not hand its file to a program that is going away.
class CloseWatch : public QObject
{
public:
    CloseWatch(QObject *parent, SingleClient &guard)
        : QObject(parent)
        , m_guard(guard)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_guard.stopListening();
        return QObject::eventFilter(watched, event);
    }

private:
    SingleClient &m_guard;
};

// The start file's read as the splash shows it: once the read has taken a moment, a line over
// the foot of the splash says how far it is and that Esc cancels it; the splash keeps painting
// meanwhile.
class SplashProgress : public QObject
{
public:
    SplashProgress(QSplashScreen &splash, const QString &path)
        : m_splash(splash)
        , m_name(QFileInfo(path).fileName())
    {
        m_splash.installEventFilter(this);
        m_started.start();
    }
    ~SplashProgress() override
    {
        m_splash.removeEventFilter(this);
        delete m_line;
    }

    // VLDocument::readProgress: false once Esc was pressed.
    bool report(int permille)
    {
        if (!m_shown && m_started.elapsed() >= kQuietMs)
            m_shown = true;
        const int percent = permille / 10;
        if (m_shown && percent != m_percent) {
            m_percent = percent;
            const QString text = permille >= 1000
                ? QCoreApplication::translate("Startup", "Opening \"%1\"...").arg(m_name)
                : QCoreApplication::translate("Startup", "Reading \"%1\": %2 %. Press Esc to cancel.")
                      .arg(m_name)
                      .arg(percent);
            showLine(text);
        }
        QCoreApplication::processEvents();
        return !m_cancelled;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_cancelled = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Over the animation's row of dots, in the splash's own colours.
    void showLine(const QString &text)
    {
        if (!m_line) {
            m_line = new QLabel(&m_splash);
            m_line->setAlignment(Qt::AlignCenter);
            m_line->setStyleSheet(QStringLiteral("QLabel { color: #e8ecf4; background: #27304b; }"));
            const int height = m_splash.height() / 11;
            m_line->setGeometry(0, m_splash.height() * 3 / 4, m_splash.width(), height);
            m_line->show();
        }
        m_line->setText(text);
        m_line->raise();
    }

    // A read shorter than this shows nothing.
    static constexpr qint64 kQuietMs = 300;

    QSplashScreen &m_splash;
    QLabel *m_line = nullptr;
    QString m_name;
    QElapsedTimer m_started;
    bool m_shown = false;
    bool m_cancelled = false;
    int m_percent = -1;
};

void connectWindow(MainWindow &window, SingleClient &guard, Application &app)
{
    window.installEventFilter(new CloseWatch(&window, guard));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &guard, &SingleClient::stopListening);
    QObject::connect(&guard, &SingleClient::autoQuit, &window, &MainWindow::closeTheParogram, Qt::DirectConnection);
    QObject::connect(&guard, &SingleClient::startOpen, &window, &MainWindow::otherClientOpen, Qt::DirectConnection);
    QObject::connect(&app, &Application::fileOpen, &window, &MainWindow::otherClientOpen, Qt::DirectConnection);
}
} // namespace

bool softStartLoading(QSplashScreen *splash)
{
    return softStartLoading(splash, std::function<void()>());
}

bool softStartLoading(QSplashScreen *splash, const std::function<void()> &duringWait)
{
    if (!splash)
        return false;
    QElapsedTimer shown;
    shown.start();
    auto *movie = new QMovie(scaledImagePath(QStringLiteral(":/skin/image32/soft_loading.gif")), QByteArray());
    if (movie->isValid()) {
        movie->setParent(splash);
        auto *label = new SoftStartLabel(splash);
        label->setMovie(movie);
        auto *layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        splash->setLayout(layout);
        splash->showNormal();
        splash->raise();
        splash->activateWindow();
        splash->setFocus(Qt::OtherFocusReason);
        movie->start();
        // Paint the splash before the work of the wait blocks it.
        QCoreApplication::processEvents();
        if (duringWait)
            duringWait();
        RegistDialog::actionTimeDelay(int(kSplashMs - shown.elapsed()));
    } else {
        delete movie;
        if (duringWait)
            duringWait();
    }
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return false;
    return args.at(1) == QLatin1String("New Version") || args.at(1).endsWith(QLatin1String(".vlpx"));
}

void installTranslations(const QString &programFolder)
{
    if (VLVersion::s_langID == LangEnglish)
        return;
    // A missing file leaves its translator empty: the English texts show.
    auto *qtTranslator = new QTranslator(qApp);
    const QString qtName = VLVersion::s_langID == LangChinese ? QStringLiteral("qt_zh_CN")
                                                               : QStringLiteral("qt_") + VLVersion::langBrev();
    qtTranslator->load(langFile(programFolder, qtName));
    QCoreApplication::installTranslator(qtTranslator);
    auto *ownTranslator = new QTranslator(qApp);
    const QString own = langFile(programFolder, VLVersion::langBrev());
    ownTranslator->load(own);
    RuningLog::log(QStringLiteral("path:") + own);
    QCoreApplication::installTranslator(ownTranslator);
}

int runProgram(int &argc, char **argv)
{
    Application app(argc, argv);
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(VLVersion::productName());
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setWindowIcon(QIcon(scaledImagePath(QStringLiteral(":/skin/image32/desktop.svg"))));

    SingleClient guard(false);
    if (guard.m_isRunning)
        return 0;

    const QString programFolder = QCoreApplication::applicationDirPath().replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  + QLatin1Char('/');
    RuningLog::log(QStringLiteral("translator"));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
    installTranslations(programFolder);
    VLVersion::initUIFont();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        RuningLog::log(QStringLiteral("initScreen"));
        UnitUtil::initScreen(screen->logicalDotsPerInch(), screen->devicePixelRatio(), screen->size());
    }

    const QSize splashSize = UnitUtil::dpiScale96() == 1.0 ? QSize(440, 280) : QSize(880, 560);
    QPixmap splashPixmap(splashSize);
    splashPixmap.fill(QColor("#2f3a56"));
    QSplashScreen splash(splashPixmap);
    // The splash's wait is spent reading the start file and clearing what a killed run left.
    StartFile start(StartFile::pathFromArguments(QCoreApplication::arguments()));
    // Kept until the splash goes: its last line stays up while the window is built.
    SplashProgress progress(splash, start.path());
    const bool newVersion = softStartLoading(&splash, [&start, &progress] {
        if (start.read([&progress](int permille) { return progress.report(permille); }))
            RuningLog::log(QStringLiteral("start file read"));
        else if (start.cancelled())
            RuningLog::log(QStringLiteral("start file read cancelled"));
        removeCrashLitter();
    });
    RuningLog::log(QStringLiteral("isNewVersion"));

    auto window = std::make_unique<MainWindow>(nullptr);
    // Shown first: the splash waits for the window to be on screen before it goes.
    window->show();
    splash.finish(window.get());
    RuningLog::log(QStringLiteral("splash.finish"));
    if (newVersion) {
        window->windowActivated();
    } else {
        window->raise();
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    }
    RuningLog::log(QStringLiteral("w.startFileRecovery"));
    window->startFileRecovery();
    connectWindow(*window, guard, app);
    // A start file that was not read (another kind, or damaged) opens the usual way, with its
    // message now that the window is up.
    if (VLDocument *doc = start.takeDocument())
        window->openReadStartFile(doc, start.path());
    else if (!start.cancelled())
        window->openStartFile(QCoreApplication::arguments());
    window->otherClientOpen(app.m_filePath);
    guard.setReceiverReady();
    const int status = QApplication::exec();
    window.reset();
    return status;
}
