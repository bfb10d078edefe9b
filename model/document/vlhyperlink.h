#ifndef VLHYPERLINK_H
#define VLHYPERLINK_H

#include "vlganttmodule_export.h"

#include <QString>

class VLDocument;

// One hyperlink of a task: a place in this document, a file, a web page or a folder.
struct VLGANTTMODULE_EXPORT VLHyperlink
{
    enum Type { PlaceInDocument = 1, File = 2, WebPage = 3, Folder = 4 };

    // Guesses the link type of a typed or imported address.
    static int hyperlinkType(const QString &address);

    // Name of the task the link points at, or empty when it points elsewhere.
    QString linkedTaskName() const;
    // linkedTaskName() up to the first "?".
    QString linkedPageName() const;
    // Address to hand to the desktop for a web link; empty for other types.
    QString getWebPageUrl() const;
    // Path of a file or folder link, preferring the stored relative address when it resolves
    // to something inside the document's folder.
    QString addressReal(const VLDocument *document, bool absolute) const;

    int id = 0;
    int type = PlaceInDocument;
    bool isDefault = false;
    QString name;
    QString description;
    QString address;
    QString subAddress;
    QString relatAddress;
    QString extraInfo;
};

#endif
