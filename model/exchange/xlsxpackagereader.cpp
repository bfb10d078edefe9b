/*
 * Reads the worksheets of an unpacked .xlsx folder into rows of cell texts. read() first finds the
 * worksheet files through the workbook and its relationships, then loads the shared strings and,
 * for a workbook on the 1904 date count, the styles that show dates. Only then are the sheets
 * read, since turning a cell into text depends on all of these. The sheet, row and cell readers
 * pass one XML stream down, and each leaves it at the end of its own element. A failure stores its
 * message through fail() and is passed up as false.
 */
#include "xlsxpackagereader.h"

#include "xlsxdataengine.h"
#include "xlsxsharedstrings.h"
#include "xmlparser.h"

#include <climits>

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
// Column indexes are zero-based, so the last one allowed is 16383, the column XFD.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;
// Day 0 of the serial count: the day after it is serial 1, and noon adds 0.5.
const QDate kSerialEpoch(1899, 12, 30);

bool isTrue(const QStringRef &value)
{
    return value == QLatin1String("1") || value == QLatin1String("true");
}

// The text of an "si" or "is" entry: its "t", or the "t" of each run; phonetic runs are
// no part of the text. The reader stands on the entry's start and ends on its end.
QString entryText(QXmlStreamReader &xml)
{
    QString text;
    // Counts the open wrappers, such as the runs, inside the entry. The t and rPh branches consume
    // their own end tags and leave it alone, so an end tag met at depth 0 is the entry's own. Two
    // runs holding "A" and "B" give "AB".
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();
            else if (xml.name() == QLatin1String("t"))
                text += XlsxSharedStrings::unescapedText(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            else
                ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            --depth;
        }
    }
    return text;
}

// Built-in number formats that show dates or times.
bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}
} // namespace

// The slash is put back after cleaning because paths are built by joining, and because
// insideFolder compares beginnings: with it, "/tmp/x/" does not match "/tmp/xy/a.xml".
XLSXPackageReader::XLSXPackageReader(const QString &folder)
    : m_folder(QDir::cleanPath(folder) + QLatin1Char('/'))
{
}

// Adds the file name of the sheet being read, if there is one, and returns false so that callers
// can return the call itself.
bool XLSXPackageReader::fail(const QString &message)
{
    m_error = m_sheetName.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, m_sheetName);
    return false;
}

// Appends to sheets and never clears it; after a failure the sheets read before it are still
// there. At most maxSheets are read, in workbook order.
bool XLSXPackageReader::read(QVector<ExcelSheet> &sheets, int maxSheets)
{
    QStringList paths;
    if (!worksheetPaths(paths))
        return false;
    if (paths.isEmpty())
        return fail(tr("The workbook holds no worksheet"));
    if (!readSharedStrings(m_folder + QStringLiteral("xl/sharedStrings.xml"), m_sharedStrings))
        return fail(tr("The shared strings of the workbook cannot be read"));
    // Must follow worksheetPaths, which reads the 1904 flag on its way, and come before the first
    // sheet.
    readDateStyles();
    for (int i = 0; i < paths.size() && i < maxSheets; ++i) {
        ExcelSheet sheet;
        m_sheetName = QFileInfo(paths.at(i)).fileName();
        if (!readSheet(paths.at(i), sheet))
            return false;
        sheets.append(sheet);
    }
    m_sheetName.clear();
    return true;
}

bool XLSXPackageReader::worksheetPaths(QStringList &paths)
{
    QStringList targets;
    if (!workbookSheetTargets(targets))
        return false;
    // Also the case when a workbook exists but none of its sheets leads to a worksheet, for
    // instance because its relationships cannot be loaded.
    if (targets.isEmpty()) {
        // A package without a workbook part: take the worksheet files in number order.
        paths = listedWorksheets();
        return true;
    }
    for (const QString &target : qAsConst(targets)) {
        const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
        // A target with a leading slash counts from the package root, others from xl. So
        // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give the same path. Cleaning
        // resolves ".." before insideFolder compares.
        const QString path = QDir::cleanPath(decoded.startsWith(QLatin1Char('/'))
                                                 ? m_folder + decoded.mid(1)
                                                 : m_folder + QStringLiteral("xl/") + decoded);
        if (!insideFolder(path))
            return fail(tr("A worksheet of the workbook points outside the package"));
        paths.append(path);
    }
    return true;
}

// The worksheet targets in the order of the workbook's sheets, through its relationships.
bool XLSXPackageReader::workbookSheetTargets(QStringList &targets)
{
    QFile workbook(m_folder + QStringLiteral("xl/workbook.xml"));
    // A missing workbook is no error here; the empty list makes worksheetPaths list the folder
    // instead.
    if (!workbook.exists())
        return true;
    QHash<QString, QString> targetOfId;
    QDomDocument relations;
    if (XmlParser::loadFile(m_folder + QStringLiteral("xl/_rels/workbook.xml.rels"), relations)) {
        for (QDomElement rel = relations.documentElement().firstChildElement(); !rel.isNull();
             rel = rel.nextSiblingElement()) {
            // Other kinds of sheet are left out of the table, so their ids find no target below
            // and they are passed over.
            if (rel.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/worksheet")))
                targetOfId.insert(rel.attribute(QStringLiteral("Id")), rel.attribute(QStringLiteral("Target")));
        }
    }
    if (!workbook.open(QIODevice::ReadOnly))
        return fail(tr("The workbook part cannot be read"));
    QXmlStreamReader xml(&workbook);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr"))
            m_date1904 = isTrue(xml.attributes().value(QStringLiteral("date1904")));
        if (xml.name() != QLatin1String("sheet"))
            continue;
        // The relationship id is the "id" attribute of the relationships namespace.
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            // The prefix is free to vary, so the test is for an "id" in some namespace; the plain
            // sheetId attribute does not match.
            if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty()) {
                const QString target = targetOfId.value(attribute.value().toString());
                if (!target.isEmpty())
                    targets.append(target);
            }
        }
    }
    if (xml.hasError())
        return fail(tr("The workbook part is damaged: %1").arg(xml.errorString()));
    return true;
}

// Sorts by the number at the end of the name, so sheet2.xml comes before sheet10.xml. A name
// without a number counts as 0 and goes first, and ties keep the order of the listing.
QStringList XLSXPackageReader::listedWorksheets() const
{
    QDir dir(m_folder + QStringLiteral("xl/worksheets/"));
    QStringList names = dir.entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files);
    const QRegularExpression digits(QStringLiteral("(\\d+)\\.xml$"));
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        return digits.match(a).captured(1).toLongLong() < digits.match(b).captured(1).toLongLong();
    });
    QStringList paths;
    for (const QString &name : qAsConst(names))
        paths.append(dir.filePath(name));
    return paths;
}

bool XLSXPackageReader::insideFolder(const QString &path) const
{
    return path.startsWith(m_folder) && !QFileInfo(path).isSymLink();
}

bool XLSXPackageReader::readSharedStrings(const QString &path, QStringList &strings)
{
    strings.clear();
    QFile file(path);
    // A workbook without text cells may lack this part. The table is then empty, and a cell that
    // refers to it fails later in sharedString.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("sst"))
        return false;
    while (xml.readNextStartElement()) {
        // An entry without text is still appended, as an empty string, because cells name the
        // entries by position.
        if (xml.name() == QLatin1String("si"))
            strings.append(entryText(xml));
        else
            xml.skipCurrentElement();
    }
    return !xml.hasError();
}

void XLSXPackageReader::readDateStyles()
{
    // Only needed to move the serials of a 1904 workbook onto the 1900 count.
    if (!m_date1904)
        return;
    QDomDocument styles;
    if (!XmlParser::loadFile(m_folder + QStringLiteral("xl/styles.xml"), styles))
        return;
    const QDomElement sheet = styles.documentElement();
    QSet<int> dateFormats;
    const QDomNodeList formats = sheet.elementsByTagName(QStringLiteral("numFmt"));
    for (int i = 0; i < formats.size(); ++i) {
        const QDomElement format = formats.at(i).toElement();
        if (!XLSXDataEngine::parseFormatType(format.attribute(QStringLiteral("formatCode"))).isEmpty())
            dateFormats.insert(format.attribute(QStringLiteral("numFmtId")).toInt());
    }
    const QDomElement cellXfs = sheet.firstChildElement(QStringLiteral("cellXfs"));
    // A cell's s attribute is the position of an xf in cellXfs, so it is the position that is
    // stored and not the format id: a date format in the third xf stores 2.
    int index = 0;
    for (QDomElement xf = cellXfs.firstChildElement(QStringLiteral("xf")); !xf.isNull();
         xf = xf.nextSiblingElement(QStringLiteral("xf")), ++index) {
        const int id = xf.attribute(QStringLiteral("numFmtId")).toInt();
        if (isBuiltInDateFormat(id) || dateFormats.contains(id))
            m_dateStyles.insert(index);
    }
}

// Elements other than the dimension and the sheet data are skipped whole, which keeps the loop at
// the level of the worksheet's children.
bool XLSXPackageReader::readSheet(const QString &path, ExcelSheet &sheet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("A worksheet of the workbook is missing"));
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("worksheet"))
        return fail(tr("A worksheet of the workbook is damaged"));
    int dimensionColumns = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("dimension")) {
            const QStringList parts = xml.attributes().value(QStringLiteral("ref")).toString().split(QLatin1Char(':'));
            // "A1:D20" gives 4 columns. A single reference gives 0, and so does an unreadable one,
            // as -1 + 1.
            dimensionColumns = parts.size() == 2 ? columnOfReference(parts.at(1)) + 1 : 0;
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("sheetData")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("row")) {
                    xml.skipCurrentElement();
                } else if (!readRow(xml, sheet)) {
                    return false;
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loops end alike at the closing tag and on broken XML; only this check tells the two
    // apart.
    if (xml.hasError())
        return fail(tr("A worksheet of the workbook is damaged: %1").arg(xml.errorString()));
    // The cells decide how wide the sheet is; a dimension may be missing or too small.
    sheet.columnCount = qMax(sheet.columnCount, qBound(0, dimensionColumns, kMaxColumns));
    return true;
}

// Appends one row even if it has no cells. The cells in it end up in ascending column order, each
// column at most once.
bool XLSXPackageReader::readRow(QXmlStreamReader &xml, ExcelSheet &sheet)
{
    if (sheet.rows.size() >= kMaxRows)
        return fail(tr("A worksheet has more rows than a workbook can hold"));
    QVector<ExcelCell> row;
    // A cell without a reference stands right after the one before it, so the position moves on
    // even past cells without a value.
    int nextColumn = 0;
    bool sorted = true;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("c")) {
            xml.skipCurrentElement();
            continue;
        }
        ExcelCell cell;
        bool hasValue = false;
        if (!readCell(xml, nextColumn, cell, hasValue))
            return false;
        // An equal column also clears the flag, so that repeated cells reach the clean-up below.
        sorted = sorted && (row.isEmpty() || cell.column > row.last().column);
        nextColumn = cell.column + 1;
        if (hasValue)
            row.append(cell);
    }
    if (!sorted) {
        // The sort has to be stable, or the later of two equal cells could not be told. Columns 0,
        // 2, 1, 2 become 0, 1, 2, 2, and of the last two the second is kept.
        std::stable_sort(row.begin(), row.end(),
                         [](const ExcelCell &a, const ExcelCell &b) { return a.column < b.column; });
        // Of two cells at one place the later one stands.
        QVector<ExcelCell> unique;
        for (const ExcelCell &cell : qAsConst(row)) {
            if (!unique.isEmpty() && unique.last().column == cell.column)
                unique.last() = cell;
            else
                unique.append(cell);
        }
        row = unique;
    }
    if (!row.isEmpty())
        sheet.columnCount = qMax(sheet.columnCount, row.last().column + 1);
    sheet.rows.append(row);
    return true;
}

// The reference, type and style are read where the reader holds them, and a shared string's
// index from the value's characters: a cell makes no string but its text, and a shared
// string's text is the table's own.
bool XLSXPackageReader::readCell(QXmlStreamReader &xml, int defaultColumn, ExcelCell &cell, bool &hasValue)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringRef reference = attributes.value(QLatin1String("r"));
    const QStringRef type = attributes.value(QLatin1String("t"));
    const int style = attributes.value(QLatin1String("s")).toInt();
    cell.column = reference.isEmpty() ? defaultColumn : columnOfReference(reference);
    if (cell.column < 0 || cell.column >= kMaxColumns)
        return fail(tr("The cell reference \"%1\" cannot be read").arg(reference.toString()));
    QString value;
    bool inlineText = false;
    bool shared = false;
    // Remembered rather than acted on at once, so the stream still reaches the end of the cell and
    // damaged XML is reported first.
    bool sharedOk = true;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            if (type == QLatin1String("s")) {
                sharedOk = sharedString(xml, cell.text);
                shared = true;
            } else {
                value = xml.readElementText();
            }
            hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            value = entryText(xml);
            hasValue = inlineText = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return fail(tr("A worksheet of the workbook is damaged: %1").arg(xml.errorString()));
    // An inline text takes precedence over a shared string in the same cell.
    if (shared && !inlineText)
        return sharedOk || fail(tr("The cell %1 cannot be read").arg(reference.toString()));
    // A cell without a value succeeds with an empty text; readRow then leaves it out of the row.
    if (!hasValue || inlineText)
        return cell.text = value, true;
    if (!cellValue(type, value, style, cell.text))
        return fail(tr("The cell %1 cannot be read").arg(reference.toString()));
    return true;
}

// The text of the shared string whose index the value element holds; the reader is left at
// the element's end. False for an index that names no string.
bool XLSXPackageReader::sharedString(QXmlStreamReader &xml, QString &text)
{
    // -1 means that no digit has been seen. The state lives outside the loop because the
    // characters may arrive in several pieces.
    qint64 index = -1;
    bool digits = false;
    bool sign = false;
    bool ok = true;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            // One run of digits with blanks about it, as the text's toInt() would take.
            for (const QChar c : xml.text()) {
                const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
                if (digit && (index < 0 || digits)) {
                    // For "12" the index goes from -1 to 1 and then to 12.
                    index = qMax<qint64>(index, 0) * 10 + (c.unicode() - '0');
                    digits = true;
                    ok = ok && index <= INT_MAX;
                } else if (c == QLatin1Char('+') && index < 0 && !sign) {
                    sign = true;
                } else if (c.isSpace() && (!sign || index >= 0)) {
                    // A blank ends the run of digits, so in "1 2" the second digit is refused. A
                    // blank between the sign and the digits is refused as well.
                    digits = false;
                } else {
                    ok = false;
                }
            }
        } else if (token == QXmlStreamReader::StartElement) {
            xml.skipCurrentElement();
            ok = false;
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    if (!ok || index < 0 || index >= m_sharedStrings.size())
        return false;
    text = m_sharedStrings.at(int(index));
    return true;
}

// The text of a cell's value by its type: ISO date, or the value itself.
bool XLSXPackageReader::cellValue(const QStringRef &type, const QString &value, int style, QString &text)
{
    if (type == QLatin1String("d")) {
        QDateTime time = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        if (!time.isValid())
            return false;
        // A typed date is a wall-clock value; give it as the serial the rows expect.
        const qint64 days = kSerialEpoch.daysTo(time.date());
        // Noon two days after the epoch gives 2 + 43200000 / 86400000 = 2.5. The serial is already
        // on the 1900 count, so the 1904 shift below does not apply to it.
        text = QString::number(double(days) + time.time().msecsSinceStartOfDay() / 86400000.0, 'g', 15);
        return true;
    }
    text = value;
    // Numbers are shifted only under a date style, as amounts and durations in other styles must
    // stay as they are. The serial 100.25 becomes 1562.25; a value that is no number is passed on
    // unchanged.
    if (m_date1904 && (type.isEmpty() || type == QLatin1String("n")) && m_dateStyles.contains(style)) {
        bool ok = false;
        const double serial = value.toDouble(&ok);
        if (ok)
            text = QString::number(serial + 1462, 'g', 15);
    }
    return true;
}

int XLSXPackageReader::columnOfReference(const QString &reference)
{
    return columnOfReference(QStringRef(&reference));
}

// Returns the zero-based column of a reference such as "AB12", or -1 if it does not consist of one
// to three capital letters and a row number of at least 1.
int XLSXPackageReader::columnOfReference(const QStringRef &reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // The letters count as digits from 1 to 26 in base 26: "AB" is 1 * 26 + 2 = 28, which is
        // index 27.
        column = column * 26 + (c.unicode() - 'A' + 1);
        // Stopping at the fourth letter keeps the number small however long the reference is.
        // Three letters can still exceed the sheet's width, which readCell checks.
        if (++letters > 3)
            return -1;
    }
    bool ok = false;
    const int row = reference.mid(letters).toInt(&ok);
    if (letters == 0 || !ok || row < 1)
        return -1;
    return column - 1;
}
