#ifndef VLHYPERLINK_H
#define VLHYPERLINK_H

#include "vlganttmodule_export.h"

#include <QString>

// One hyperlink of a task: a place in this document, a file, a web page or a folder.
struct VLGANTTMODULE_EXPORT VLHyperlink
{
    enum Type { PlaceInDocument = 1, File = 2, WebPage = 3, Folder = 4 };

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
