/*
 * Finds the date-time pattern in a workbook's stylesheet and rewrites Excel format codes as Qt
 * date patterns. parseStylesXml hands the custom codes to parseFormatType, which returns an empty
 * string for a code that isDateOrTimeCode turns down. Callers read that empty result as "not a
 * date or time".
 */
#include "xlsxdataengine.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QRegularExpression>

// folder must end in a slash, since the part's path is appended as it stands. Without a readable
// stylesheet dateTimeFormat keeps its earlier value.
void XLSXDataEngine::parseStylesXml(const QString &folder)
{
    QDomDocument styles;
    if (!XmlParser::loadFile(folder + QStringLiteral("xl/styles.xml"), styles))
        return;
    const QDomElement sheet = styles.firstChildElement(QStringLiteral("styleSheet"));
    if (sheet.isNull())
        return;
    // The last custom format decides, as the workbook's date-time pattern.
    const QDomNodeList formats = sheet.elementsByTagName(QStringLiteral("numFmt"));
    for (int i = 0; i < formats.size(); ++i)
        dateTimeFormat = parseFormatType(formats.at(i).toElement().attribute(QStringLiteral("formatCode")));
}

namespace {
bool isDateOrTimeCode(const QString &code)
{
    if (code.contains(QLatin1String("yy")) && code.contains(QLatin1Char('m'), Qt::CaseInsensitive))
        return true;
    if (code.contains(QLatin1String("h:mm"), Qt::CaseInsensitive))
        return true;
    static const QStringList exact{"MMM", "mmm", "yyy", "yyyy", "hh", "mm", "ss"};
    if (exact.contains(code))
        return true;
    for (const char *tag : {"[$-F800]", "[$-804]", "[$-F400]"}) {
        if (code.contains(QLatin1String(tag)))
            return true;
    }
    return false;
}
} // namespace

QString XLSXDataEngine::parseFormatType(const QString &code)
{
    if (!isDateOrTimeCode(code))
        return {};
    if (code.contains(QChar(0x5E74)) || code.contains(QChar(0x6708)) || code.contains(QChar(0x65E5)))
        return QStringLiteral("yyyy-MM-dd");
    QString pattern = code;
    // "[$-409]yyyy/m/d h:mm AM/PM;@" loses its tag here and ends as "yyyy/M/d h:mm ap".
    pattern.remove(QRegularExpression(QStringLiteral("^\\[\\$-.*\\]")));
    pattern.replace(QRegularExpression(QStringLiteral("AM/PM"), QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("ap"));
    pattern.remove(QStringLiteral(";@"));
    pattern.remove(QLatin1Char('\\'));
    pattern.replace(QRegularExpression(QStringLiteral("\\bm\\b")), QStringLiteral("M"));
    // Must run before the two-letter rule, which would turn "mmm" into "MMm".
    pattern.replace(QRegularExpression(QStringLiteral("\\bmmm\\b")), QStringLiteral("MMM"));
    pattern.replace(QRegularExpression(QStringLiteral("\\bmmmm\\b")), QStringLiteral("MMMM"));
    // Next to a colon mm means minutes, as in "hh:mm" and "mm:ss"; a code of just "mm" is kept as
    // minutes too.
    if (pattern != QLatin1String("mm"))
        pattern.replace(QRegularExpression(QStringLiteral("(?<!:)mm(?!:)")), QStringLiteral("MM"));
    return pattern;
}
