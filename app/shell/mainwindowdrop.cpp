#include "mainwindow.h"

#include "ribbonbackstageview.h"
#include "vldocument.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

// Files dropped on the window: project files and workbooks open as documents, anything else
// is left alone.

QStringList MainWindow::droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    // The URL list decodes percent escapes; a plain text line is only a local path when it says so.
    QList<QUrl> urls = data->urls();
    if (urls.isEmpty() && data->hasText()) {
        for (const QString &line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            urls << QUrl(line.trimmed());
    }
    for (const QUrl &url : qAsConst(urls)) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QString suffix = QFileInfo(path).suffix();
        if (suffix == QLatin1String("vlpx") || suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx"))
            files << path;
    }
    return files;
}

bool MainWindow::drop(const QMimeData *data)
{
    const QStringList files = droppedFiles(data);
    bool opened = false;
    for (const QString &path : files) {
        if (!openFile(path, QString()))
            continue;
        VLDocument::s_config.recentFileManager.addOpenFileInfo(path, 1, QString());
        opened = true;
    }
    if (opened && m_backstageView)
        m_backstageView->hide();
    return opened;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (drop(event->mimeData()))
        event->acceptProposedAction();
}
