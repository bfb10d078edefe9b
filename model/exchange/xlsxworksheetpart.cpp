/*
 * Collects rows as indexes into a shared-string table and writes them as a worksheet part.
 * appendRow registers its texts at once, so the table must outlive this object and be written
 * after the last appendRow of the sheets that share it. write then emits head, sheetData and tail
 * in the element order the worksheet schema requires, leaving the collected rows unchanged.
 */
#include "xlsxworksheetpart.h"

#include "vlsavefile.h"
#include "xlsxsharedstrings.h"

#include <QXmlStreamWriter>

namespace {
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kMcNs = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString kX14acNs = QStringLiteral("http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac");

// Leaves the worksheet element open, so that sheetData and the tail land inside it; writeTail
// closes it.
void writeHead(QXmlStreamWriter &xml, const QString &dimension, bool selected)
{
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeDefaultNamespace(kMainNs);
    xml.writeNamespace(kRelNs, QStringLiteral("r"));
    xml.writeNamespace(kMcNs, QStringLiteral("mc"));
    xml.writeNamespace(kX14acNs, QStringLiteral("x14ac"));
    // Names a prefix, not a namespace, so x14ac must be declared on this element. Readers that do
    // not know that namespace may then skip its attributes instead of rejecting the part.
    xml.writeAttribute(kMcNs, QStringLiteral("Ignorable"), QStringLiteral("x14ac"));
    xml.writeEmptyElement(QStringLiteral("dimension"));
    xml.writeAttribute(QStringLiteral("ref"), dimension);
    xml.writeStartElement(QStringLiteral("sheetViews"));
    xml.writeStartElement(QStringLiteral("sheetView"));
    if (selected)
        xml.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
    // An empty element closes itself at the next write that is not an attribute. The two end calls
    // below therefore close sheetView and sheetViews.
    xml.writeEmptyElement(QStringLiteral("selection"));
    xml.writeAttribute(QStringLiteral("activeCell"), QStringLiteral("A1"));
    xml.writeAttribute(QStringLiteral("sqref"), QStringLiteral("A1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("sheetFormatPr"));
    xml.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("13.5"));
    xml.writeAttribute(kX14acNs, QStringLiteral("dyDescent"), QStringLiteral("0.15"));
}

// No r:id on pageSetup: the package has no printer-settings part it could name.
void writeTail(QXmlStreamWriter &xml)
{
    xml.writeEmptyElement(QStringLiteral("phoneticPr"));
    xml.writeAttribute(QStringLiteral("fontId"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("noConversion"));
    xml.writeEmptyElement(QStringLiteral("pageMargins"));
    const char *const margins[6][2] = {{"left", "0.7"}, {"right", "0.7"}, {"top", "0.75"},
                                       {"bottom", "0.75"}, {"header", "0.3"}, {"footer", "0.3"}};
    for (const auto &margin : margins)
        xml.writeAttribute(QLatin1String(margin[0]), QLatin1String(margin[1]));
    xml.writeEmptyElement(QStringLiteral("pageSetup"));
    xml.writeAttribute(QStringLiteral("paperSize"), QStringLiteral("9"));
    xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
    // Closes the worksheet element that writeHead opened.
    xml.writeEndElement();
}
} // namespace

XlsxWorksheetPart::XlsxWorksheetPart(XlsxSharedStrings &strings)
    : m_strings(strings)
{
}

// An empty list still takes up a row number, so the rows after it keep their place. Equal texts,
// within a row or across sheets sharing the table, get the same index.
void XlsxWorksheetPart::appendRow(const QStringList &cells)
{
    QVector<int> row;
    row.reserve(cells.size());
    for (const QString &text : cells)
        row.append(m_strings.indexOf(text));
    m_rows.append(row);
}

// Letters count from 1 with no zero digit, hence the n - 1 in both steps. For 28, 27 % 26 gives B
// and 27 / 26 leaves 1, which gives A in front: AB. Zero or less gives an empty name.
QString XlsxWorksheetPart::columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return name;
}

bool XlsxWorksheetPart::write(const QString &path, int columnCount, bool selected) const
{
    VLSaveFile file(path);
    if (!file.open())
        return false;
    QXmlStreamWriter xml(&file);
    xml.setCodec("UTF-8");
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // The range spans at least two rows and one column: no rows and a columnCount of 3 give A1:C2.
    // The lower bound on columnCount is needed because columnName(0) is empty and would leave a
    // reference without a column. The width comes from the caller and is not checked against the
    // rows.
    const int lastRow = qMax(2, m_rows.size());
    writeHead(xml, QStringLiteral("A1:%1%2").arg(columnName(qMax(1, columnCount))).arg(lastRow), selected);
    xml.writeStartElement(QStringLiteral("sheetData"));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVector<int> &cells = m_rows.at(r);
        // A skipped row leaves a gap in the numbering, which the explicit r attributes make legal:
        // rows 1 and 3 can follow each other.
        if (cells.isEmpty())
            continue;
        const QString rowNumber = QString::number(r + 1);
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), rowNumber);
        xml.writeAttribute(QStringLiteral("spans"), QStringLiteral("1:%1").arg(cells.size()));
        xml.writeAttribute(kX14acNs, QStringLiteral("dyDescent"), QStringLiteral("0.15"));
        for (int c = 0; c < cells.size(); ++c) {
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), columnName(c + 1) + rowNumber);
            // Type s makes the number in v an index into the shared strings; without it the cell
            // would show the index itself.
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
            xml.writeTextElement(QStringLiteral("v"), QString::number(cells.at(c)));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    writeTail(xml);
    xml.writeEndDocument();
    return !xml.hasError() && file.commit();
}
