/*
 * Picks a link's icon from its type, where an existing file supplies its own icon and other files
 * fall back to one looked up by the suffix of their path.
 */
#include "hyperlinkicon.h"

#include "vlhyperlink.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

QString HyperlinkIcon::suffixOf(const QString &address)
{
    // The last dot decides: "a.tar.gz" gives "gz", while "name." and a path without a dot give an
    // empty string.
    const int dot = address.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : address.mid(dot + 1);
}

QIcon HyperlinkIcon::iconOfSuffix(const QString &suffix)
{
    // Anything but 1 to 16 ASCII letters or digits gets the general file icon.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    const QFileIconProvider provider;
    if (!plain.match(suffix).hasMatch())
        return provider.icon(QFileIconProvider::File);
    // Matches by name alone, so "link." plus the suffix need not exist as a file.
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("link.") + suffix, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    return icon.isNull() ? provider.icon(QFileIconProvider::File) : icon;
}

QIcon HyperlinkIcon::icon(const VLHyperlink &link, const VLDocument *doc)
{
    const QFileIconProvider provider;
    switch (link.type) {
    case VLHyperlink::PlaceInDocument:
        return iconOfSuffix(QStringLiteral("vlpx"));
    case VLHyperlink::File: {
        const QString path = link.addressReal(doc, false);
        const QFileInfo info(path);
        if (!path.isEmpty() && info.exists()) {
            const QIcon own = provider.icon(info);
            if (!own.isNull())
                return own;
        }
        const QString suffix = suffixOf(path);
        // Without a suffix the result is a null icon, which callers must expect.
        return suffix.isEmpty() ? QIcon() : iconOfSuffix(suffix);
    }
    case VLHyperlink::WebPage:
        return iconOfSuffix(QStringLiteral("html"));
    case VLHyperlink::Folder:
        return provider.icon(QFileIconProvider::Folder);
    default:
        return QIcon();
    }
}
