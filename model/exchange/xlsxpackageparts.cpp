/*
 * Writes the parts of an .xlsx package that frame the worksheets, and knows the folders they
 * belong in. The constructor derives the paths from the root, createFolders makes them, and the
 * create methods each describe their XML in a function that writePart runs on a new file. The
 * parts refer to one another by fixed names and ids: the content types, the workbook and its
 * relationships must agree on sheet numbers, and the cell formats point by index into the fonts,
 * fills and borders. A change to one of them usually needs a matching change in another. The
 * methods keep no state between calls beyond the paths.
 */
#include "xlsxpackageparts.h"

#include "vlfilepathmanager.h"
#include "vlsavefile.h"
#include "vlversion.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

#include <functional>

namespace {
// Namespaces are compared character by character when XML is read, so a changed letter here puts
// the elements into another vocabulary.
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kOfficeRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kMcNs = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString kX14acNs = QStringLiteral("http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac");
const QString kX14Ns = QStringLiteral("http://schemas.microsoft.com/office/spreadsheetml/2009/9/main");
const QString kX15Ns = QStringLiteral("http://schemas.microsoft.com/office/spreadsheetml/2010/11/main");
// A prefix, not a whole type: createContent adds an ending such as "worksheet+xml" for the part at
// hand.
const QString kSheetType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");

using Body = std::function<void(QXmlStreamWriter &)>;

// Every part: the XML declaration, then the body, into a file that replaces its target whole.
bool writePart(const QString &path, const Body &body)
{
    VLSaveFile file(path);
    if (!file.open())
        return false;
    QXmlStreamWriter xml(&file);
    xml.setCodec("UTF-8");
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    // The second argument marks the document as standalone in its XML declaration.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    body(xml);
    xml.writeEndDocument();
    // commit() is reached only if the XML writer met no error, so a part that broke off halfway is
    // not committed.
    return !xml.hasError() && file.commit();
}

// The writer keeps the tag open until something else is written, so a caller can still add
// attributes to the element afterwards. The xf and sheet elements rely on that.
void empty(QXmlStreamWriter &xml, const QString &name, const QList<QPair<QString, QString>> &attributes)
{
    xml.writeEmptyElement(name);
    for (const auto &attribute : attributes)
        xml.writeAttribute(attribute.first, attribute.second);
}

// The id has to be unique within its relationships part, because other parts name the target by
// that id alone.
void relationship(QXmlStreamWriter &xml, const QString &id, const QString &type, const QString &target)
{
    empty(xml, QStringLiteral("Relationship"),
          {{QStringLiteral("Id"), id}, {QStringLiteral("Type"), type}, {QStringLiteral("Target"), target}});
}

// The paths are built by plain joining, so "/tmp/x" must become "/tmp/x/" first; otherwise
// "_rels/" would be glued to the folder's own name.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Writes a single font, which the cell formats reach as fontId 0. A second font would need the
// count raised as well.
void writeFonts(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("fonts"));
    xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    // The prefix for this namespace is declared on the root by createStyles. Without that
    // declaration the writer would invent a prefix that the root's Ignorable attribute does not
    // list.
    xml.writeAttribute(kX14acNs, QStringLiteral("knownFonts"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("font"));
    empty(xml, QStringLiteral("sz"), {{QStringLiteral("val"), QStringLiteral("11")}});
    empty(xml, QStringLiteral("color"), {{QStringLiteral("theme"), QStringLiteral("1")}});
    empty(xml, QStringLiteral("name"), {{QStringLiteral("val"), QStringLiteral("宋体")}});
    empty(xml, QStringLiteral("family"), {{QStringLiteral("val"), QStringLiteral("2")}});
    empty(xml, QStringLiteral("charset"), {{QStringLiteral("val"), QStringLiteral("134")}});
    empty(xml, QStringLiteral("scheme"), {{QStringLiteral("val"), QStringLiteral("minor")}});
    xml.writeEndElement();
    xml.writeEndElement();
}

// The counts are written by hand and have to match the two fills of the loop and the one border
// below it.
void writeFillsAndBorders(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("fills"));
    xml.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
    // The order matters: the cell formats use fillId 0, which must stay the "none" pattern, and
    // spreadsheet programs reserve the first two places for these two patterns.
    for (const char *pattern : {"none", "gray125"}) {
        xml.writeStartElement(QStringLiteral("fill"));
        empty(xml, QStringLiteral("patternFill"), {{QStringLiteral("patternType"), QLatin1String(pattern)}});
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("borders"));
    xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("border"));
    // Five sides without a style give a border that draws no line; the cell formats use it as
    // borderId 0.
    for (const char *side : {"left", "right", "top", "bottom", "diagonal"})
        xml.writeEmptyElement(QLatin1String(side));
    xml.writeEndElement();
    xml.writeEndElement();
}

// Expects cellFormats to be at least 1, which createStyles sees to. With 5, the count says 5 and
// five equal entries follow, so style indexes 0 to 4 can be used by cells.
void writeCellFormats(QXmlStreamWriter &xml, int cellFormats)
{
    // The zeros are indexes: the first font, the first fill and the first border written above,
    // together with number format 0, which is the general one.
    const QList<QPair<QString, QString>> xf = {{QStringLiteral("numFmtId"), QStringLiteral("0")},
                                               {QStringLiteral("fontId"), QStringLiteral("0")},
                                               {QStringLiteral("fillId"), QStringLiteral("0")},
                                               {QStringLiteral("borderId"), QStringLiteral("0")}};
    xml.writeStartElement(QStringLiteral("cellStyleXfs"));
    xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    empty(xml, QStringLiteral("xf"), xf);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("cellXfs"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(cellFormats));
    for (int i = 0; i < cellFormats; ++i) {
        empty(xml, QStringLiteral("xf"), xf);
        // Lands in the xf just begun, whose tag is still open. It ties the entry to the only
        // record of cellStyleXfs.
        xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    }
    xml.writeEndElement();
    // The one named style also points at record 0 of cellStyleXfs through its xfId.
    xml.writeStartElement(QStringLiteral("cellStyles"));
    xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    empty(xml, QStringLiteral("cellStyle"), {{QStringLiteral("name"), QStringLiteral("常规")},
                                             {QStringLiteral("xfId"), QStringLiteral("0")},
                                             {QStringLiteral("builtinId"), QStringLiteral("0")}});
    xml.writeEndElement();
}

// Closes the stylesheet with empty lists and the defaults for tables, pivots, slicers and
// timelines. No cell format refers to anything in here.
void writeStyleTail(QXmlStreamWriter &xml)
{
    empty(xml, QStringLiteral("dxfs"), {{QStringLiteral("count"), QStringLiteral("0")}});
    empty(xml, QStringLiteral("tableStyles"), {{QStringLiteral("count"), QStringLiteral("0")},
                                               {QStringLiteral("defaultTableStyle"), QStringLiteral("TableStyleMedium2")},
                                               {QStringLiteral("defaultPivotStyle"), QStringLiteral("PivotStyleMedium9")}});
    xml.writeStartElement(QStringLiteral("extLst"));
    xml.writeStartElement(QStringLiteral("ext"));
    // Declared after the start tag, so the declaration belongs to this ext element, and the child
    // in the same namespace then gets the x14 prefix.
    xml.writeNamespace(kX14Ns, QStringLiteral("x14"));
    xml.writeAttribute(QStringLiteral("uri"), QStringLiteral("{EB79DEF2-80B8-43e5-95BD-54CBDDF9020C}"));
    xml.writeEmptyElement(kX14Ns, QStringLiteral("slicerStyles"));
    xml.writeAttribute(QStringLiteral("defaultSlicerStyle"), QStringLiteral("SlicerStyleLight1"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ext"));
    // The x14 prefix ended with the previous ext element; this one declares its own for its child.
    xml.writeNamespace(kX15Ns, QStringLiteral("x15"));
    xml.writeAttribute(QStringLiteral("uri"), QStringLiteral("{9260A510-F301-46a8-8635-F512D64BE5F5}"));
    xml.writeEmptyElement(kX15Ns, QStringLiteral("timelineStyles"));
    xml.writeAttribute(QStringLiteral("defaultTimelineStyle"), QStringLiteral("TimeSlicerStyleLight1"));
    xml.writeEndElement();
    xml.writeEndElement();
}
} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// Each path must therefore be declared after the one it is built from. The root "/tmp/x" gives
// "/tmp/x/xl/worksheets/_rels/" for worksheetRelsFolder.
XlsxPackageParts::XlsxPackageParts(const QString &root)
    : rootFolder(withSlash(root))
    , relsFolder(rootFolder + QStringLiteral("_rels/"))
    , docPropsFolder(rootFolder + QStringLiteral("docProps/"))
    , workbookFolder(rootFolder + QStringLiteral("xl/"))
    , worksheetsFolder(workbookFolder + QStringLiteral("worksheets/"))
    , workbookRelsFolder(workbookFolder + QStringLiteral("_rels/"))
    , worksheetRelsFolder(worksheetsFolder + QStringLiteral("_rels/"))
    , themeFolder(workbookFolder + QStringLiteral("theme/"))
{
}

bool XlsxPackageParts::createFolders() const
{
    bool ok = true;
    // mkpath stands left of the &&, so the remaining folders are still tried after a failure while
    // ok stays false. Folders that exist already count as made.
    for (const QString &folder : {relsFolder, docPropsFolder, workbookFolder, worksheetsFolder,
                                  worksheetRelsFolder, workbookRelsFolder, themeFolder})
        ok = QDir().mkpath(folder) && ok;
    return ok;
}

// Tells a reader the type of each part. The two Default entries go by file extension, and an
// Override goes by part name and takes precedence for that part.
bool XlsxPackageParts::createContent() const
{
    return writePart(rootFolder + QStringLiteral("[Content_Types].xml"), [](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("Types"));
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        empty(xml, QStringLiteral("Default"),
              {{QStringLiteral("Extension"), QStringLiteral("rels")},
               {QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")}});
        empty(xml, QStringLiteral("Default"),
              {{QStringLiteral("Extension"), QStringLiteral("xml")}, {QStringLiteral("ContentType"), QStringLiteral("application/xml")}});
        // Part names are absolute within the package and start with a slash, whatever folder the
        // tree lies in. A new kind of part needs its own call here.
        auto override = [&xml](const QString &part, const QString &type) {
            empty(xml, QStringLiteral("Override"), {{QStringLiteral("PartName"), part}, {QStringLiteral("ContentType"), type}});
        };
        override(QStringLiteral("/xl/workbook.xml"), kSheetType + QStringLiteral("sheet.main+xml"));
        // Gives sheet1.xml to sheet3.xml, the names under which XlsxExport::writeSheets stores its
        // worksheets.
        for (int k = 1; k <= kSheetCount; ++k)
            override(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(k), kSheetType + QStringLiteral("worksheet+xml"));
        override(QStringLiteral("/xl/styles.xml"), kSheetType + QStringLiteral("styles+xml"));
        override(QStringLiteral("/xl/sharedStrings.xml"), kSheetType + QStringLiteral("sharedStrings+xml"));
        override(QStringLiteral("/docProps/core.xml"), QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
        override(QStringLiteral("/docProps/app.xml"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"));
        xml.writeEndElement();
    });
}

// The sizes of the two vectors are written by hand, so they have to follow the number of entries
// put into them.
bool XlsxPackageParts::createApp() const
{
    return writePart(docPropsFolder + QStringLiteral("app.xml"), [](QXmlStreamWriter &xml) {
        const QString vt = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
        xml.writeStartElement(QStringLiteral("Properties"));
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
        xml.writeNamespace(vt, QStringLiteral("vt"));
        xml.writeTextElement(QStringLiteral("Application"), VLVersion::productName());
        xml.writeTextElement(QStringLiteral("DocSecurity"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("ScaleCrop"), QStringLiteral("false"));
        xml.writeStartElement(QStringLiteral("HeadingPairs"));
        xml.writeStartElement(vt, QStringLiteral("vector"));
        // One heading pair makes two variants: the caption and the number of titles it covers.
        xml.writeAttribute(QStringLiteral("size"), QStringLiteral("2"));
        xml.writeAttribute(QStringLiteral("baseType"), QStringLiteral("variant"));
        xml.writeStartElement(vt, QStringLiteral("variant"));
        xml.writeTextElement(vt, QStringLiteral("lpstr"), QStringLiteral("Work Sheets"));
        xml.writeEndElement();
        xml.writeStartElement(vt, QStringLiteral("variant"));
        xml.writeTextElement(vt, QStringLiteral("i4"), QString::number(kSheetCount));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("TitlesOfParts"));
        xml.writeStartElement(vt, QStringLiteral("vector"));
        // The size and the loop below share kSheetCount, so the list of titles stays as long as
        // announced.
        xml.writeAttribute(QStringLiteral("size"), QString::number(kSheetCount));
        xml.writeAttribute(QStringLiteral("baseType"), QStringLiteral("lpstr"));
        for (int k = 1; k <= kSheetCount; ++k)
            xml.writeTextElement(vt, QStringLiteral("lpstr"), QStringLiteral("Sheet%1").arg(k));
        xml.writeEndElement();
        xml.writeEndElement();
        for (const char *flag : {"LinksUpToDate", "SharedDoc", "HyperlinksChanged"})
            xml.writeTextElement(QLatin1String(flag), QStringLiteral("false"));
        const VLVersion version;
        // The major number is padded to two digits and the minor one to four: major 3 and minor 1
        // give "03.0001".
        xml.writeTextElement(QStringLiteral("AppVersion"), QStringLiteral("%1.%2")
                                                               .arg(version.m_major, 2, 10, QLatin1Char('0'))
                                                               .arg(version.m_minor, 4, 10, QLatin1Char('0')));
        xml.writeEndElement();
    });
}

bool XlsxPackageParts::createCore(const QDateTime &now) const
{
    // The instant is converted before it is formatted, because the Z is plain text in the pattern
    // and would be wrong after a local time. 10:30 in a zone eight hours ahead of UTC is written
    // as 02:30:00Z.
    const QString stamp = now.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
    return writePart(docPropsFolder + QStringLiteral("core.xml"), [&stamp](QXmlStreamWriter &xml) {
        const QString cp = QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
        const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
        const QString dcterms = QStringLiteral("http://purl.org/dc/terms/");
        const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
        // Namespaces announced before any element is open are written into the next start tag.
        // They come first because the root element itself already needs the cp prefix.
        xml.writeNamespace(cp, QStringLiteral("cp"));
        xml.writeNamespace(dc, QStringLiteral("dc"));
        xml.writeNamespace(dcterms, QStringLiteral("dcterms"));
        xml.writeNamespace(QStringLiteral("http://purl.org/dc/dcmitype/"), QStringLiteral("dcmitype"));
        xml.writeNamespace(xsi, QStringLiteral("xsi"));
        xml.writeStartElement(cp, QStringLiteral("coreProperties"));
        xml.writeTextElement(dc, QStringLiteral("creator"), QString());
        xml.writeTextElement(cp, QStringLiteral("lastModifiedBy"), QString());
        // Creation and modification get the same stamp, since the package is written in one go.
        for (const char *name : {"created", "modified"}) {
            xml.writeStartElement(dcterms, QLatin1String(name));
            xml.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("dcterms:W3CDTF"));
            xml.writeCharacters(stamp);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

// All three parts are attempted even if an earlier one fails, and the result is true only if each
// was written. Names beyond the sheet count are ignored.
bool XlsxPackageParts::createOthers(const QStringList &sheetNames) const
{
    const bool workbook = writePart(workbookFolder + QStringLiteral("workbook.xml"), [&sheetNames](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeDefaultNamespace(kMainNs);
        xml.writeNamespace(kOfficeRelNs, QStringLiteral("r"));
        xml.writeNamespace(kMcNs, QStringLiteral("mc"));
        xml.writeNamespace(kX15Ns, QStringLiteral("x15"));
        // Lists the prefix that a reader may skip if it does not know the namespace. The prefix
        // has to be declared on this element, which the line above does.
        xml.writeAttribute(kMcNs, QStringLiteral("Ignorable"), QStringLiteral("x15"));
        empty(xml, QStringLiteral("fileVersion"), {{QStringLiteral("appName"), QStringLiteral("xl")},
                                                   {QStringLiteral("lastEdited"), QStringLiteral("6")},
                                                   {QStringLiteral("lowestEdited"), QStringLiteral("4")},
                                                   {QStringLiteral("rupBuild"), QStringLiteral("14420")}});
        empty(xml, QStringLiteral("workbookPr"), {{QStringLiteral("filterPrivacy"), QStringLiteral("1")},
                                                  {QStringLiteral("defaultThemeVersion"), QStringLiteral("124226")}});
        xml.writeStartElement(QStringLiteral("bookViews"));
        empty(xml, QStringLiteral("workbookView"), {{QStringLiteral("xWindow"), QStringLiteral("240")},
                                                    {QStringLiteral("yWindow"), QStringLiteral("105")},
                                                    {QStringLiteral("windowWidth"), QStringLiteral("14805")},
                                                    {QStringLiteral("windowHeight"), QStringLiteral("8010")}});
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("sheets"));
        for (int k = 1; k <= kSheetCount; ++k) {
            // value() returns an empty name if the list is too short, where at() would be an
            // invalid access.
            empty(xml, QStringLiteral("sheet"), {{QStringLiteral("name"), sheetNames.value(k - 1)},
                                                 {QStringLiteral("sheetId"), QString::number(k)}});
            // This id is the link to the worksheet file: sheet 2 carries rId2, which the
            // workbook's relationships resolve to worksheets/sheet2.xml.
            xml.writeAttribute(kOfficeRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(k));
        }
        xml.writeEndElement();
        // No fileRecoveryPr: its repairLoad flag would ask for a repair on every open.
        empty(xml, QStringLiteral("calcPr"), {{QStringLiteral("calcId"), QStringLiteral("122211")}});
        xml.writeEndElement();
    });
    // Targets here are relative to the xl folder, the place of the workbook, and not to the
    // package root.
    const bool workbookRels = writePart(workbookRelsFolder + QStringLiteral("workbook.xml.rels"), [](QXmlStreamWriter &xml) {
        const QString base = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
        xml.writeStartElement(QStringLiteral("Relationships"));
        xml.writeDefaultNamespace(kPackageRelNs);
        // Uses the same numbering as the sheet elements of the workbook; if the two loops drift
        // apart, a sheet opens the wrong file or none.
        for (int k = 1; k <= kSheetCount; ++k)
            relationship(xml, QStringLiteral("rId%1").arg(k), base + QStringLiteral("worksheet"),
                         QStringLiteral("worksheets/sheet%1.xml").arg(k));
        // The sheets take rId1 to rId3. A larger kSheetCount would run into this fixed id, so the
        // ids below would have to move with it.
        relationship(xml, QStringLiteral("rId4"), base + QStringLiteral("styles"), QStringLiteral("styles.xml"));
        relationship(xml, QStringLiteral("rId6"), base + QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml"));
        xml.writeEndElement();
    });
    // The entry point of the package: a reader finds the workbook and the two property parts from
    // here. These targets are relative to the package root.
    const bool packageRels = writePart(relsFolder + QStringLiteral(".rels"), [](QXmlStreamWriter &xml) {
        const QString base = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
        xml.writeStartElement(QStringLiteral("Relationships"));
        xml.writeDefaultNamespace(kPackageRelNs);
        relationship(xml, QStringLiteral("rId3"), base + QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml"));
        relationship(xml, QStringLiteral("rId2"),
                     QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
                     QStringLiteral("docProps/core.xml"));
        relationship(xml, QStringLiteral("rId1"), base + QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"));
        xml.writeEndElement();
    });
    return workbook && workbookRels && packageRels;
}

// The sections are written in the order the spreadsheet schema prescribes, number formats first
// and extensions last, so the helper calls cannot be rearranged freely.
bool XlsxPackageParts::createStyles(int cellFormats, const QString &dateTimeCode) const
{
    // A count of zero or less still gives one cell format, so that style index 0 exists.
    const int formats = qMax(1, cellFormats);
    return writePart(workbookFolder + QStringLiteral("styles.xml"), [formats, &dateTimeCode](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("styleSheet"));
        xml.writeDefaultNamespace(kMainNs);
        xml.writeNamespace(kMcNs, QStringLiteral("mc"));
        xml.writeNamespace(kX14acNs, QStringLiteral("x14ac"));
        xml.writeAttribute(kMcNs, QStringLiteral("Ignorable"), QStringLiteral("x14ac"));
        xml.writeStartElement(QStringLiteral("numFmts"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        // As the only custom format it is also the last one, the one
        // XLSXDataEngine::parseStylesXml settles on when reading. A code such as "yyyy-MM-dd
        // hh:mm" passes through parseFormatType unchanged.
        empty(xml, QStringLiteral("numFmt"), {{QStringLiteral("numFmtId"), QStringLiteral("176")},
                                              {QStringLiteral("formatCode"), dateTimeCode}});
        xml.writeEndElement();
        writeFonts(xml);
        writeFillsAndBorders(xml);
        writeCellFormats(xml, formats);
        writeStyleTail(xml);
        xml.writeEndElement();
    });
}

// A stylesheet made by createStyles wins over the template. The test for it also matters because
// QFile::copy fails if its target exists.
bool XlsxPackageParts::copyStylesTemplate() const
{
    const QString target = workbookFolder + QStringLiteral("styles.xml");
    const QString source = VLFilePathManager::appConfigDir() + QStringLiteral("ExpMediate/DX/XLSXDataStyles.xml");
    // Without a template the package simply has no styles part.
    if (QFile::exists(target) || !QFile::exists(source))
        return true;
    return QFile::copy(source, target);
}
