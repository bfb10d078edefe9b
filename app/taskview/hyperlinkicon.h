#ifndef HYPERLINKICON_H
#define HYPERLINKICON_H

#include <QIcon>
#include <QString>

class VLDocument;
struct VLHyperlink;

// The desktop's icon for a task's hyperlink, by its type: a project file, the file itself, a web
// page or a folder. Icons of kinds of files are found by file-name suffix alone; no file is
// made to ask for one.
class HyperlinkIcon
{
public:
    static QIcon icon(const VLHyperlink &link, const VLDocument *doc);
    // The icon of files ending in suffix; a suffix that is not 1 to 16 letters or digits gives
    // the plain file icon.
    static QIcon iconOfSuffix(const QString &suffix);
    // The text after the address's last ".", or empty when it has none.
    static QString suffixOf(const QString &address);

private:
    HyperlinkIcon() = delete;
};

#endif
