#include "mainwindow.h"

#include "aboutvelmoradialog.h"
#include "commandtable.h"
#include "msgbox.h"
#include "runinglog.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

// The Help tab: the program's own help pages (or the addresses the settings name instead) and
// the About box. The project has no web site of its own, so every default is a local page.

namespace {
// The program's own page of each help command.
QString ownPage(int index)
{
    switch (index) {
    case 0: return MainWindow::helpFolder() + QStringLiteral("/tutorial.html");
    case 1: return MainWindow::helpFolder() + QStringLiteral("/faq.html");
    case 2: return MainWindow::shortcutPagePath();
    case 3: return MainWindow::helpFolder() + QStringLiteral("/index.html");
    case 4: return MainWindow::helpFolder() + QStringLiteral("/contact.html");
    default: return QString();
    }
}
} // namespace

QString MainWindow::helpFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
}

QString MainWindow::shortcutPagePath()
{
    // Written at every start, so it lives where the user may write, not beside the program.
    const QString folder = VLFilePathManager::configDir(QStringLiteral("help"));
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/shortcuts.html");
}

bool MainWindow::writeShortcutPage()
{
    const QString path = shortcutPagePath();
    if (path.isEmpty())
        return false;
    const QByteArray page = CommandTable::shortcutPageHtml().toUtf8();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == page)
        return true;
    current.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit()) {
        RuningLog::errorLog(QStringLiteral("The shortcut-key page %1 could not be written: %2")
                                .arg(path, file.errorString()));
        return false;
    }
    return true;
}

QUrl MainWindow::configuredHelpAddress(int index)
{
    const QString text = VLDocument::s_config.helpAddresses.value(index).trimmed();
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

QUrl MainWindow::helpAddress(int index)
{
    const QUrl configured = configuredHelpAddress(index);
    if (!configured.isEmpty())
        return configured;
    const QString page = ownPage(index);
    return page.isEmpty() ? QUrl() : QUrl::fromLocalFile(page);
}

bool MainWindow::isOpenableAddress(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A local address only when it is a page: a settings file must not make the program run a file.
    if (scheme == QLatin1String("file")) {
        const QFileInfo page(url.toLocalFile());
        const QString suffix = page.suffix().toLower();
        return url.host().isEmpty() && page.isFile() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
    }
    return false;
}

void MainWindow::openHelpAddress(int index)
{
    if (index == 2)
        writeShortcutPage();
    const QUrl url = helpAddress(index);
    if (!isOpenableAddress(url) || openUrl(url))
        return;
    // Without a program for pages (or mail) nothing would show: the user gets the address to open.
    const QString where = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    RuningLog::errorLog(QStringLiteral("No program of the desktop opened %1").arg(where));
    MsgBox::information(this, tr("Help"),
                        tr("No program of the desktop could open this help page or address. You can open it yourself:\n%1").arg(where),
                        QMessageBox::Ok);
}

void MainWindow::onlineTutorial()
{
    openHelpAddress(0);
}

void MainWindow::frequentlyAskedQuestions()
{
    openHelpAddress(1);
}

void MainWindow::showShortCut()
{
    openHelpAddress(2);
}

void MainWindow::visitHomePage()
{
    openHelpAddress(3);
}

void MainWindow::contactVelmoraProjectSupport()
{
    openHelpAddress(4);
}

void MainWindow::aboutVelmoraProject()
{
    AboutVelmoraDialog dialog(this);
    dialog.exec();
}
