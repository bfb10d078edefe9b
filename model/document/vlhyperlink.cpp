/*
 * Classifies a link's address and turns the stored strings into something to open or jump to. The
 * methods branch on the stored type and don't recompute it, so address and type have to be kept in
 * step. Nothing here changes a link, but results can depend on the disk, since folders and
 * relative targets are looked up there.
 */
#include "vlhyperlink.h"

#include "vldocument.h"

#include <QDir>
#include <QFileInfo>

int VLHyperlink::hyperlinkType(const QString &address)
{
    static const char *const webSuffixes[] = {".com", ".xyz", ".net", ".top", ".tech", ".org",
                                              ".gov", ".edu", ".ink", ".red", ".int", ".mil",
                                              ".pub", ".cn", ".cc", ".tv", ".biz"};
    for (const char *suffix : webSuffixes) {
        if (address.endsWith(QLatin1String(suffix), Qt::CaseSensitive))
            return WebPage;
    }
    if (!address.isEmpty() && QFileInfo(address).isDir())
        return Folder;
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole address. "docs/plan" leaves
    // "plan" and is a File; "docs/" with no such folder, or an empty address, leaves nothing.
    if (!address.mid(address.lastIndexOf(QLatin1Char('/')) + 1).isEmpty())
        return File;
    return PlaceInDocument;
}

QString VLHyperlink::linkedTaskName() const
{
    if (type == PlaceInDocument || address.isEmpty())
        return subAddress;
    if (type == File) {
        for (const char *suffix : {".vlnx", ".vlpx", ".vlx"}) {
            if (address.endsWith(QLatin1String(suffix), Qt::CaseSensitive))
                return subAddress;
        }
    }
    return QString();
}

QString VLHyperlink::linkedPageName() const
{
    const QString taskName = linkedTaskName();
    // "Page?Task" gives "Page"; a name without the mark is returned whole.
    const int mark = taskName.indexOf(QLatin1Char('?'));
    return mark < 0 ? taskName : taskName.left(mark);
}

QString VLHyperlink::getWebPageUrl() const
{
    if (type != WebPage)
        return QString();
    // Only a leading web scheme is taken as is; anything else (say "javascript:...//https:")
    // becomes a plain http address so the desktop never runs it as another scheme.
    for (const char *scheme : {"http:", "https:", "ftp:", "ftps:"}) {
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return address;
    }
    return QStringLiteral("http://") + address;
}

QString VLHyperlink::addressReal(const VLDocument *document, bool absolute) const
{
    if (relatAddress.isEmpty() || !document || document->filePath.isEmpty())
        return address;
    const QString folder = QDir::cleanPath(QFileInfo(document->filePath).absolutePath());
    QString relative = relatAddress;
    relative.remove(QStringLiteral("../"));
    const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    // Leftover ".." steps (from "....//" and the like) must not lead out of the folder.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The slash ending the prefix matters: for folder "/p/plan" it keeps "/p/plan2/a.txt" from
    // passing as inside.
    if (!candidate.startsWith(prefix) || !QFileInfo::exists(candidate))
        return address;
    return absolute ? candidate : relatAddress;
}
