/*
 * Sends elements either to a stream or into a DOM tree, chosen by the constructor used: the other
 * target's pointer stays null and m_stream decides each call.
 */
#include "msprojectsink.h"

#include "vlxmltext.h"

#include <QXmlStreamWriter>

MsProjectSink::MsProjectSink(QDomElement &element, QDomDocument &doc)
    : m_doc(&doc)
{
    m_open.append(element);
}

MsProjectSink::MsProjectSink(QXmlStreamWriter &stream)
    : m_stream(&stream)
{
}

void MsProjectSink::add(const QString &name, const QString &text)
{
    if (text.isEmpty())
        return;
    if (m_stream) {
        m_stream->writeTextElement(name, VLXmlText::carried(text));
        return;
    }
    QDomElement element = m_doc->createElement(name);
    element.appendChild(m_doc->createTextNode(text));
    m_open.last().appendChild(element);
}

void MsProjectSink::begin(const QString &name)
{
    if (m_stream) {
        m_stream->writeStartElement(name);
        return;
    }
    QDomElement element = m_doc->createElement(name);
    m_open.last().appendChild(element);
    m_open.append(element);
}

void MsProjectSink::end()
{
    // In a DOM the caller's element stays at the bottom of m_open, so add() and begin() find a
    // parent even after a surplus end().
    if (m_stream)
        m_stream->writeEndElement();
    else if (m_open.size() > 1)
        m_open.removeLast();
}
