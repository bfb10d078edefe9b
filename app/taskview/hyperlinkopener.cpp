#include "hyperlinkopener.h"

#include "vlhyperlink.h"
#include "vlinputfile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QRegularExpression>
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
    // Installers and packages: opening one offers to install it.
    QStringLiteral("deb"),     QStringLiteral("udeb"), QStringLiteral("rpm"), QStringLiteral("flatpak"),
    QStringLiteral("flatpakrepo"), QStringLiteral("apk"), QStringLiteral("msix"), QStringLiteral("msp"),
    QStringLiteral("appx"),    QStringLiteral("appxbundle"), QStringLiteral("pkg"), QStringLiteral("mpkg"),
    QStringLiteral("dmg"),     QStringLiteral("xpi"), QStringLiteral("crx"), QStringLiteral("oxt"),
    QStringLiteral("ipa"),     QStringLiteral("xbps"),
};

const QStringList kProgramTypes = {
    QStringLiteral("application/x-executable"),       QStringLiteral("application/x-pie-executable"),
    QStringLiteral("application/x-sharedlib"),        QStringLiteral("application/x-shellscript"),
    QStringLiteral("application/x-desktop"),          QStringLiteral("application/x-ms-dos-executable"),
    QStringLiteral("application/x-msdownload"),       QStringLiteral("application/x-msi"),
    QStringLiteral("application/vnd.appimage"),       QStringLiteral("application/x-iso9660-appimage"),
    QStringLiteral("application/x-java-archive"),     QStringLiteral("application/x-executable-script"),
    QStringLiteral("application/vnd.flatpak.ref"),    QStringLiteral("application/vnd.snap"),
    QStringLiteral("application/vnd.debian.binary-package"), QStringLiteral("application/x-rpm"),
    QStringLiteral("application/x-redhat-package-manager"), QStringLiteral("application/vnd.flatpak"),
    QStringLiteral("application/vnd.flatpak.repo"),   QStringLiteral("application/vnd.android.package-archive"),
    QStringLiteral("application/x-apple-diskimage"),  QStringLiteral("application/x-xpinstall"),
};

// Longer than this a link is no real address; the desktop's handler would drop it unsaid.
constexpr int kMaxLinkLength = 32 * 1024;

// The only parameters a mail link keeps: the rest (attach, insert, ...) make some mail
// programs read local files.
const QStringList kMailKeys = {QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                               QStringLiteral("subject"), QStringLiteral("body")};

// The scheme an address names itself, "" for a bare address ("example.org/a", "host:8080").
QString explicitScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(//)?"));
    const QRegularExpressionMatch match = scheme.match(address);
    if (!match.hasMatch())
        return QString();
    // "host:8080/..." is a host and a port.
    const QString rest = address.mid(match.capturedEnd(1) + 1);
    if (match.captured(2).isEmpty() && !rest.isEmpty() && rest.at(0).isDigit())
        return QString();
    return match.captured(1).toLower();
}

HyperlinkOpener::Decision refused(const QString &text)
{
    HyperlinkOpener::Decision decision;
    decision.text = text;
    return decision;
}

// A stored address may be a path or a file: URL; file://localhost/x is the local /x.
QString localPath(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QUrl url(trimmed);
        if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            url.setHost(QString());
        return url.toLocalFile();
    }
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
        if (kMailKeys.contains(item.first.trimmed().toLower()))
            kept.addQueryItem(item.first, item.second);
    }
    url.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded));
    return url;
}

HyperlinkOpener::Decision HyperlinkOpener::decideWeb(const VLHyperlink &link)
{
    const QString address = link.address.trimmed();
    // Only web pages and mail: a document must not make the desktop run another scheme.
    const QString named = explicitScheme(address);
    if (!named.isEmpty() && named != QLatin1String("http") && named != QLatin1String("https")
        && named != QLatin1String("mailto"))
        return refused(tr("The address \"%1\" is not a web or mail address: links do not open \"%2:\" addresses.")
                           .arg(address, named));
    QUrl url(named == QLatin1String("mailto") ? address : link.getWebPageUrl(), QUrl::StrictMode);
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
    if (link.address.size() > kMaxLinkLength)
        return refused(tr("This link is too long to open (%1 characters; at most %2).")
                           .arg(link.address.size())
                           .arg(kMaxLinkLength));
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
