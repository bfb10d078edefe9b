#include "mainwindow.h"

#include "aboutvelmoradialog.h"

#include <QAction>
#include <QUrl>

// The Help tab: pages of the configured addresses and the About box.

QStringList MainWindow::s_helpAddresses;

namespace {
// Order of the commands in m_helpActions: Tutorial, FAQ, Shortcut Key, Home Page, Contact Us, About.
const int kAboutCommand = 5;
} // namespace

bool MainWindow::isOpenableAddress(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void MainWindow::updateHelpCommands()
{
    void (MainWindow::*const handlers[])() = {&MainWindow::onlineTutorial, &MainWindow::frequentlyAskedQuestions,
                                           &MainWindow::showShortCut, &MainWindow::visitHomePage,
                                           &MainWindow::contactVelmoraProjectSupport, &MainWindow::aboutVelmoraProject};
    for (int i = 0; i < m_helpActions.size() && i <= kAboutCommand; ++i) {
        QAction *action = m_helpActions.at(i);
        if (!action->property("vlHelpConnected").toBool()) {
            connect(action, &QAction::triggered, this, handlers[i]);
            action->setProperty("vlHelpConnected", true);
            if (i == 0)
                action->setShortcut(QKeySequence(Qt::Key_F1));
        }
        action->setEnabled(i == kAboutCommand
                           || isOpenableAddress(QUrl(s_helpAddresses.value(i), QUrl::StrictMode)));
    }
}

void MainWindow::openHelpAddress(int index)
{
    const QUrl url(s_helpAddresses.value(index), QUrl::StrictMode);
    // Only web and mail addresses: a settings file must not make the program run something.
    if (isOpenableAddress(url))
        openUrl(url);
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
