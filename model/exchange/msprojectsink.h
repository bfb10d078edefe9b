#ifndef MSPROJECTSINK_H
#define MSPROJECTSINK_H

#include "vlganttmodule_export.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

class QXmlStreamWriter;

// Where the Microsoft Project XML writer puts the elements of a task or an assignment: a DOM
// element, or the stream of the file being written, so that one description of the fields
// serves both.
class VLGANTTMODULE_EXPORT MsProjectSink
{
public:
    // Into element (created by the caller in doc).
    MsProjectSink(QDomElement &element, QDomDocument &doc);
    // Into the element the stream has open.
    explicit MsProjectSink(QXmlStreamWriter &stream);

    // An element holding text; an empty text writes nothing, since the schema gives every
    // element it knows a typed value.
    void add(const QString &name, const QString &text);
    // An element with children, up to the matching end().
    void begin(const QString &name);
    void end();

private:
    QDomDocument *m_doc = nullptr;
    QList<QDomElement> m_open;
    QXmlStreamWriter *m_stream = nullptr;
};

#endif
