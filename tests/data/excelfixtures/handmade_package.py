# Hand-made packages: sheet order from the workbook, inline strings, no dimension,
# a "str" cell, a zip-slip entry, a damaged shared-string index.
import sys, zipfile
kind, out = sys.argv[1], sys.argv[2]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
def sheet(rows):
    return '<?xml version="1.0" encoding="UTF-8"?><worksheet %s><sheetData>%s</sheetData></worksheet>' % (ns, rows)
def istr(ref, text):
    return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, text)
tasks = sheet('<row r="1">' + istr("A1", "Task") + istr("C1", "Start") + istr("D1", "Predecessors") + '</row>'
              '<row r="2">' + istr("A2", "First") + '<c r="C2"><v>45446</v></c></row>'
              '<row r="3"><c r="A3" t="str"><v>Second</v></c><c r="D3" t="s"><v>%s</v></c></row>'
              % ("0" if kind != "badindex" else "7"))
other = sheet('<row r="1">' + istr("A1", "Name") + '</row><row r="2">' + istr("A2", "Res") + '</row>')
with zipfile.ZipFile(out, "w") as z:
    z.writestr("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr("xl/workbook.xml", '<workbook %s><sheets><sheet name="T" sheetId="1" r:id="rId7"/>'
               '<sheet name="R" sheetId="2" r:id="rId1"/></sheets></workbook>' % ns)
    z.writestr("xl/_rels/workbook.xml.rels",
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
               '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
               '</Relationships>')
    z.writestr("xl/sharedStrings.xml", '<sst %s><si><t>1</t></si></sst>' % ns)
    z.writestr("xl/worksheets/sheet2.xml", tasks)
    z.writestr("xl/worksheets/sheet1.xml", other)
    if kind == "zipslip":
        z.writestr("../../escaped.txt", "outside")
