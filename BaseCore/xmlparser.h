#ifndef XMLPARSER_H
#define XMLPARSER_H

#include "vlbasecore_export.h"

#include <QCoreApplication>
#include <QString>

class QByteArray;
class QDomDocument;

// Reads XML files into DOM documents and writes them back.
class VLBASECORE_EXPORT XmlParser
{
    Q_DECLARE_TR_FUNCTIONS(XmlParser)

public:
    // Write through VLSaveFile, so a failed save leaves the old file whole; error says why.
    static bool saveToFile(const QString &path, QDomDocument &doc);
    static bool saveToFileNoIdent(const QString &path, QDomDocument &doc);
    static bool save(const QString &path, const QDomDocument &doc, int indent, QString *error = nullptr);
    // True only if the file opened and parsed; on failure doc is left as it was.
    static bool loadFile(const QString &path, QDomDocument &doc);
    // Parses outside XML; refuses document types (entities) and nesting deeper than kMaxDepth,
    // which would run the recursive DOM parser out of stack. doc is left alone on false.
    static bool parseBytes(const QByteArray &bytes, QDomDocument &doc, QString *error = nullptr);
    static constexpr int kMaxDepth = 256;

private:
    XmlParser() = delete;
};

#endif
