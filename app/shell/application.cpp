/*
 * Keeps the path of a file-open event in m_filePath before emitting fileOpen(), so a path that
 * came before any connection can still be read.
 */
#include "application.h"

#include <QFileOpenEvent>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

void Application::loadFile(const QString &path)
{
    m_filePath = path;
    emit fileOpen(path);
}

bool Application::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        loadFile(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    }
    return QApplication::event(event);
}
