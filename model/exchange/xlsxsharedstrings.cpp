/*
 * Builds a table of distinct texts and writes it as an XML part. indexOf hands out positions while
 * the table grows, so write belongs after the last indexOf call, or later texts are missing from
 * the part. Escaping and unescaping both rely on isEscapeAt, which keeps them agreed on what
 * counts as an escape.
 */
#include "xlsxsharedstrings.h"

#include "vlsavefile.h"

#include <QXmlStreamWriter>

namespace {
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// Surrogate code units pass this test, so escapedText has to sort them out before it asks here.
bool isXmlChar(char16_t c)
{
    return c == 0x9 || c == 0xA || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A literal "_xHHHH_" at i, which a reader would decode.
bool isEscapeAt(const QString &text, int i)
{
    // An escape fills the seven positions i to i + 6. The size test comes first because at() must
    // not be called past the end.
    if (i + 7 > text.size() || text.at(i) != QLatin1Char('_') || text.at(i + 1) != QLatin1Char('x')
        || text.at(i + 6) != QLatin1Char('_'))
        return false;
    for (int k = 2; k < 6; ++k) {
        if (!isHex(text.at(k + i)))
            return false;
    }
    return true;
}

// Padding to four digits matters, since isEscapeAt accepts exactly four: character 0x1 becomes
// _x0001_.
QString escapeCode(char16_t c)
{
    return QStringLiteral("_x%1_").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}
} // namespace

// The list and the hash grow together: the value stored for a text is its position in m_texts, so
// entries must not be removed or reordered once an index is handed out.
int XlsxSharedStrings::indexOf(const QString &text)
{
    const auto it = m_index.constFind(text);
    if (it != m_index.constEnd())
        return it.value();
    const int index = m_texts.size();
    m_texts.append(text);
    m_index.insert(text, index);
    return index;
}

QString XlsxSharedStrings::escapedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (c.isSurrogate()) {
            continue;
        } else if (isEscapeAt(text, i)) {
            // Only the underscore is replaced; the loop then copies the rest as plain text.
            // _x0041_ is written as _x005F_x0041_, which unescapedText turns back into _x0041_.
            out.append(QLatin1String("_x005F_"));
        } else if (!isXmlChar(c.unicode()) || c == QLatin1Char('\r')) {
            // A carriage return would come back as a line feed from any XML parser.
            out.append(escapeCode(c.unicode()));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString XlsxSharedStrings::unescapedText(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (isEscapeAt(text, i)) {
            out.append(QChar(char16_t(text.midRef(i + 2, 4).toUShort(nullptr, 16))));
            // With the loop's own step this passes all seven characters. The decoded character is
            // not scanned again, so an unescaped underscore cannot start a new escape.
            i += 6;
        } else {
            out.append(text.at(i));
        }
    }
    return out;
}

void XlsxSharedStrings::writeTextElement(QXmlStreamWriter &xml, const QString &text)
{
    xml.writeStartElement(QStringLiteral("t"));
    if (!text.isEmpty() && (text.at(0).isSpace() || text.at(text.size() - 1).isSpace()))
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(escapedText(text));
    xml.writeEndElement();
}

bool XlsxSharedStrings::write(const QString &path) const
{
    VLSaveFile file(path);
    if (!file.open())
        return false;
    QXmlStreamWriter xml(&file);
    xml.setCodec("UTF-8");
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("sst"));
    xml.writeDefaultNamespace(kMainNs);
    xml.writeAttribute(QStringLiteral("count"), QString::number(m_texts.size()));
    xml.writeAttribute(QStringLiteral("uniqueCount"), QString::number(m_texts.size()));
    for (const QString &text : m_texts) {
        xml.writeStartElement(QStringLiteral("si"));
        writeTextElement(xml, text);
        xml.writeEmptyElement(QStringLiteral("phoneticPr"));
        xml.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("noConversion"));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    // The order matters: after a stream error commit is not reached, so an incomplete part does
    // not replace the earlier file.
    return !xml.hasError() && file.commit();
}
