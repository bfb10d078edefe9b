#include "hyperlinkopener.h"

#include "vlhyperlink.h"
#include "vlinputfile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QUrlQuery>

#include <sys/stat.h>

HyperlinkOpener::Asker HyperlinkOpener::s_asker;

namespace {
// Suffixes the desktop runs, starts or installs rather than shows.
const QStringList kProgramSuffixes = {
    QStringLiteral("desktop"), QStringLiteral("sh"),  QStringLiteral("bash"), QStringLiteral("zsh"),
    QStringLiteral("csh"),     QStringLiteral("ksh"), QStringLiteral("run"),  QStringLiteral("bin"),
    QStringLiteral("appimage"), QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
    QStringLiteral("cmd"),     QStringLiteral("msi"), QStringLiteral("scr"),  QStringLiteral("ps1"),
    QStringLiteral("vbs"),     QStringLiteral("jar"), QStringLiteral("flatpakref"), QStringLiteral("snap"),
};

const QStringList kProgramTypes = {
    QStringLiteral("application/x-executable"),       QStringLiteral("application/x-pie-executable"),
    QStringLiteral("application/x-sharedlib"),        QStringLiteral("application/x-shellscript"),
    QStringLiteral("application/x-desktop"),          QStringLiteral("application/x-ms-dos-executable"),
    QStringLiteral("application/x-msdownload"),       QStringLiteral("application/x-msi"),
    QStringLiteral("application/vnd.appimage"),       QStringLiteral("application/x-iso9660-appimage"),
    QStringLiteral("application/x-java-archive"),     QStringLiteral("application/x-executable-script"),
    QStringLiteral("application/vnd.flatpak.ref"),    QStringLiteral("application/vnd.snap"),
};

HyperlinkOpener::Decision refused(const QString &text)
{
    HyperlinkOpener::Decision decision;
    decision.text = text;
    return decision;
}

// A stored address may be a path or a file: URL.
QString localPath(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(trimmed).toLocalFile();
    return trimmed;
}
} // namespace

void HyperlinkOpener::setAsker(const Asker &asker)
{
    s_asker = asker;
}

bool HyperlinkOpener::isProgram(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    struct stat st;
    if (::stat(QFile::encodeName(real).constData(), &st) == 0 && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return true;
    // Both the link's name and its target's: a link "notes.txt" to "x.desktop" is a launcher.
    for (const QString &name : {info.fileName(), QFileInfo(real).fileName()}) {
        if (kProgramSuffixes.contains(QFileInfo(name).suffix().toLower()))
            return true;
    }
    // By name and content; the caller has made sure it is a regular file, so reading cannot block.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(real);
    for (const QString &program : kProgramTypes) {
        if (type.inherits(program))
            return true;
    }
    return false;
}

QUrl HyperlinkOpener::withoutAttachments(const QUrl &mailto)
{
    QUrl url(mailto);
    QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    QUrlQuery kept;
    for (const auto &item : items) {
        const QString key = item.first.trimmed().toLower();
        if (key != QLatin1String("attach") && key != QLatin1String("attachment"))
            kept.addQueryItem(item.first, item.second);
    }
    url.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded));
    return url;
}

HyperlinkOpener::Decision HyperlinkOpener::decideWeb(const VLHyperlink &link)
{
    const QString address = link.address.trimmed();
    QUrl url(address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? address : link.getWebPageUrl(),
             QUrl::StrictMode);
    // Only web pages and mail: a document must not make the desktop run another scheme.
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    if (!url.isValid() || !(web || mail))
        return refused(tr("The address \"%1\" is not a web or mail address.").arg(address));
    Decision decision;
    decision.verdict = OpenNow;
    decision.url = mail ? withoutAttachments(url) : url;
    return decision;
}

HyperlinkOpener::Decision HyperlinkOpener::decideFile(const QString &path)
{
    switch (VLInputFile::check(path)) {
    case VLInputFile::Missing:
        return refused(tr("The linked file \"%1\" does not exist.").arg(path));
    case VLInputFile::Folder:
        return refused(tr("\"%1\" is a folder, not a file.").arg(path));
    case VLInputFile::NotRegular:
        return refused(VLInputFile::describe(VLInputFile::NotRegular, path));
    case VLInputFile::Unreadable:
    case VLInputFile::NoFailure:
        break;
    }
    if (isProgram(path))
        return refused(tr("\"%1\" is a program or a launcher: links never start programs.").arg(path));
    Decision decision;
    decision.verdict = AskFirst;
    decision.url = QUrl::fromLocalFile(path);
    decision.text = tr("Open %1?").arg(path);
    return decision;
}

HyperlinkOpener::Decision HyperlinkOpener::decideFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return refused(tr("\"%1\" is not a folder.").arg(path));
    if (!info.isDir())
        return refused(tr("The linked folder \"%1\" does not exist.").arg(path));
    Decision decision;
    decision.verdict = AskFirst;
    decision.url = QUrl::fromLocalFile(path);
    decision.text = tr("Open %1?").arg(path);
    return decision;
}

HyperlinkOpener::Decision HyperlinkOpener::decide(const VLHyperlink &link, const VLDocument *document)
{
    if (link.type == VLHyperlink::WebPage)
        return decideWeb(link);
    if (link.type != VLHyperlink::File && link.type != VLHyperlink::Folder)
        return refused(tr("This link is of an unknown kind and is not followed."));
    const QString address = localPath(link.addressReal(document, true));
    if (address.isEmpty())
        return refused(QString());
    const QString path = QFileInfo(address).absoluteFilePath();
    return link.type == VLHyperlink::File ? decideFile(path) : decideFolder(path);
}

bool HyperlinkOpener::ask(const QString &text, bool question)
{
    const QString title = tr("Hyperlink");
    if (s_asker)
        return s_asker(title, text, question);
    QWidget *parent = QApplication::activeWindow();
    if (!question) {
        QMessageBox::information(parent, title, text);
        return false;
    }
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

bool HyperlinkOpener::follow(const VLHyperlink &link, const VLDocument *document,
                             const std::function<bool(const QUrl &)> &opener)
{
    const Decision decision = decide(link, document);
    if (decision.verdict == Refused) {
        if (!decision.text.isEmpty())
            ask(decision.text, false);
        return false;
    }
    if (decision.verdict == AskFirst && !ask(decision.text, true))
        return false;
    return opener && opener(decision.url);
}
