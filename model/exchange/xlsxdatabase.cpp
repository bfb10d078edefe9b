/*
 * Holds the parts of the .xlsx base that need no export code: the default formats, the
 * column-letter conversion and the reading of shared strings. The strings are returned in file
 * order, so a position in the list is the index of the string.
 */
#include "xlsxdatabase.h"

#include "dataformat.h"
#include "xmlparser.h"

#include <QDomDocument>

QStringList XLSXDataBase::s_xmlNameList;

XLSXDataBase::XLSXDataBase(VLDocument *doc)
    : document(doc)
{
    // Without a document both format patterns stay empty.
    if (!doc)
        return;
    dateTimeFormat = DataFormat::s_dateFormats.value(DataFormat::s_deftDateFmt) + QStringLiteral(" hh:mm");
    currencyFormat = QString::fromUtf8("\"\xEF\xBF\xA5\"#,##0.00_);(\"\xEF\xBF\xA5\"#,##0.00)");
}

XLSXDataBase::~XLSXDataBase() = default;

int XLSXDataBase::convertCharToNum(const QString &letters)
{
    // Three or more letters are refused before the loop, so "AAA" gives 0, as does a lowercase
    // letter further down.
    if (letters.isEmpty() || letters.size() > 2)
        return 0;
    int number = 0;
    for (const QChar c : letters) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return 0;
        // Base 26 with digits 1 to 26 and no zero: "AB" is 1 * 26 + 2 = 28.
        number = number * 26 + (c.unicode() - 'A' + 1);
    }
    return number;
}

namespace {
// The text of one "si" or "is" entry: its "t", or the "t" of each rich-text run; phonetic
// runs are no part of the text.
QString entryText(const QDomElement &entry)
{
    QString text;
    for (QDomElement child = entry.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("t"))
            text += child.text();
        else if (child.tagName() == QLatin1String("r"))
            text += child.firstChildElement(QStringLiteral("t")).text();
    }
    return text;
}
} // namespace

QStringList XLSXDataBase::praserShareStrXml(const QString &folder)
{
    return sharedStringsFromFile(folder + QStringLiteral("xl/sharedStrings.xml"));
}

QStringList XLSXDataBase::sharedStringsFromFile(const QString &path)
{
    QDomDocument doc;
    if (!XmlParser::loadFile(path, doc))
        return {};
    const QDomElement sst = doc.firstChildElement(QStringLiteral("sst"));
    QStringList strings;
    // An entry without text still adds an empty string; skipping it would shift the index of the
    // strings after it.
    for (QDomElement si = sst.firstChildElement(QStringLiteral("si")); !si.isNull();
         si = si.nextSiblingElement(QStringLiteral("si")))
        strings.append(entryText(si));
    return strings;
}
