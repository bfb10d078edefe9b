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
#include <QHBoxLayout>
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
    const bool newVersion = softStartLoading(&splash, [&start] {
        if (start.read())
            RuningLog::log(QStringLiteral("start file read"));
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
    else
        window->openStartFile(QCoreApplication::arguments());
    window->otherClientOpen(app.m_filePath);
    guard.setReceiverReady();
    const int status = QApplication::exec();
    window.reset();
    return status;
}
