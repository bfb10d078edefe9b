#ifndef XMLPARSER_H
#define XMLPARSER_H

#include "vlbasecore_export.h"

#include <QString>

class QDomDocument;

// Reads XML files into DOM documents and writes them back.
class VLBASECORE_EXPORT XmlParser
{
public:
    // Write through a temporary file, so a failed save leaves the old file whole.
    static bool saveToFile(const QString &path, QDomDocument &doc);
    static bool saveToFileNoIdent(const QString &path, QDomDocument &doc);
    static bool save(const QString &path, const QDomDocument &doc, int indent);
    // True only if the file opened and parsed; on failure doc is left as it was.
    static bool loadFile(const QString &path, QDomDocument &doc);

private:
    XmlParser() = delete;
};

#endif
