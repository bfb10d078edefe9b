#include "mainwindow.h"

#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "vldocument.h"
#include "vlfileformats.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

// Files dropped on the window: every format the program reads opens as a document, anything
// else is left alone.

namespace {
// A long list would make a box taller than the screen.
const int kListedFailures = 15;
} // namespace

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
        if (VLFileFormats::canRead(path))
            files << path;
    }
    return files;
}

void MainWindow::reportOpenFailure(const QString &why)
{
    if (m_openFailures) {
        m_openFailures->append(why);
        return;
    }
    QString text = tr("Open file failed!");
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    MsgBox::information(this, tr("Open File"), text, QMessageBox::Ok);
}

int MainWindow::openFiles(const QStringList &paths)
{
    QStringList failures;
    m_openFailures = &failures;
    int opened = 0;
    for (const QString &path : paths) {
        if (!openFile(path, QString()))
            continue;
        VLDocument::s_config.recentFileManager.addOpenFileInfo(path, 1, QString());
        ++opened;
    }
    m_openFailures = nullptr;
    if (failures.isEmpty())
        return opened;
    // One box for the lot: ten thousand missing files must not make ten thousand boxes.
    QStringList lines = failures.mid(0, kListedFailures);
    if (failures.size() > kListedFailures)
        lines << tr("... and %n more.", nullptr, failures.size() - kListedFailures);
    const QString text = failures.size() == 1 ? tr("Open file failed!")
                                              : tr("%n files could not be opened:", nullptr, failures.size());
    MsgBox::information(this, tr("Open File"), text + QLatin1Char('\n') + lines.join(QLatin1Char('\n')),
                        QMessageBox::Ok);
    return opened;
}

bool MainWindow::drop(const QMimeData *data)
{
    const bool opened = openFiles(droppedFiles(data)) > 0;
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
