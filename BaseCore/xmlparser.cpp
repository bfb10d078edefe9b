/*
 * Saves DOM documents through VLSaveFile and loads them back after a streaming check. The public
 * save functions differ only in indentation: a negative indent takes the one-line path, where text
 * and codec are prepared here and not by QDom. Loading scans the bytes once without building a
 * tree, and only input that passes is handed to the DOM parser. The caller's document is replaced
 * as the very last step.
 */
#include "xmlparser.h"

#include "vlsavefile.h"

#include <QDomDocument>
#include <QFile>
#include <QRegExp>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

// The encoding named by the document's declaration, UTF-8 without one.
QTextCodec *declaredCodec(const QDomDocument &doc)
{
    // QDom presents the XML declaration as a processing instruction named "xml", and it can only
    // be the first node.
    const QDomNode first = doc.firstChild();
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml")) {
        QRegExp encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
        // Takes the name from either kind of quotes: encoding='UTF-16' yields UTF-16. A name Qt
        // has no codec for falls through to UTF-8.
        if (encoding.indexIn(first.nodeValue()) >= 0) {
            if (QTextCodec *codec = QTextCodec::codecForName(encoding.cap(1).toLatin1()))
                return codec;
        }
    }
    return QTextCodec::codecForName("UTF-8");
}

// The DOM writer ends every processing instruction with a line break even without
// indentation; drop those so the whole document is one line.
QString oneLineText(const QDomDocument &doc)
{
    QString text;
    for (QDomNode node = doc.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QString part;
        QTextStream stream(&part);
        node.save(stream, -1);
        stream.flush();
        if (node.isProcessingInstruction() && part.endsWith(QLatin1Char('\n')))
            part.chop(1);
        text += part;
    }
    return text;
}

} // namespace

bool XmlParser::saveToFile(const QString &path, QDomDocument &doc)
{
    return save(path, doc, 2);
}

bool XmlParser::saveToFileNoIdent(const QString &path, QDomDocument &doc)
{
    return save(path, doc, -1);
}

bool XmlParser::save(const QString &path, const QDomDocument &doc, int indent, QString *error)
{
    VLSaveFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    // UTF-8 unless the document's own declaration names another encoding.
    out.setCodec("UTF-8");
    if (indent >= 0) {
        doc.save(out, indent, QDomNode::EncodingFromDocument);
    } else {
        out.setCodec(declaredCodec(doc));
        out << oneLineText(doc);
    }
    // The stream holds text back, so it must be emptied into the file before its status is read
    // and the file is committed.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancel();
        return false;
    }
    return true;
}

bool XmlParser::loadFile(const QString &path, QDomDocument &doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return parseBytes(file.readAll(), doc);
}

bool XmlParser::parseBytes(const QByteArray &bytes, QDomDocument &doc, QString *error)
{
    QXmlStreamReader scan(bytes);
    int depth = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            if (error)
                *error = tr("document types and entities are not read");
            return false;
        }
        // Depth goes up only on a start tag, because the token test comes first. The root is depth
        // 1, so 256 levels pass and the 257th is refused.
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth) {
            if (error)
                *error = tr("elements nested more than %1 deep").arg(kMaxDepth);
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (scan.hasError()) {
        if (error)
            *error = tr("line %1: %2").arg(scan.lineNumber()).arg(scan.errorString());
        return false;
    }
    QDomDocument parsed;
    QString message;
    int line = 0;
    // With namespace processing off, a prefixed tag such as "a:b" keeps its full name. Parsing
    // into a local document leaves doc untouched on failure.
    if (!parsed.setContent(bytes, false, &message, &line)) {
        if (error)
            *error = tr("line %1: %2").arg(line).arg(message);
        return false;
    }
    doc = parsed;
    return true;
}
