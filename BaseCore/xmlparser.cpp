#include "xmlparser.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

bool XmlParser::saveToFile(const QString &path, QDomDocument &doc)
{
    return save(path, doc, 2);
}

bool XmlParser::saveToFileNoIdent(const QString &path, QDomDocument &doc)
{
    return save(path, doc, -1);
}

bool XmlParser::save(const QString &path, const QDomDocument &doc, int indent)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // UTF-8 unless the document's own declaration names another encoding.
    out.setCodec("UTF-8");
    doc.save(out, indent, QDomNode::EncodingFromDocument);
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool XmlParser::loadFile(const QString &path, QDomDocument &doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    const bool ok = parsed.setContent(&file, false, &message, &line, &column);
    file.close();
    if (ok)
        doc = parsed;
    return ok;
}
