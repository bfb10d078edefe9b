#ifndef EXPORTHOST_H
#define EXPORTHOST_H

#include "vlfileformats.h"

#include <QString>

class VLDocument;

// What the panes of the Export page read of the window: the active document and its two exports.
class ExportHost
{
public:
    virtual ~ExportHost() = default;

    virtual VLDocument *activeDocument() const = 0;
    virtual bool exportToFile(QString &path, const QString &filter, VLFileFormats::Offer offer) = 0;
    virtual void exportPDFGantt() = 0;
};

#endif
