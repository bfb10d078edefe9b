/*
 * Builds the column plan of an Excel export from one of two sources, the document's own grid or
 * the shared title lists, and refuses documents that exceed a worksheet's size. Both builders take
 * their sheet names from the same shared list and leave a column they cannot match in place with
 * key -1. The row check needs only a document, so it can run before a layout exists; the full
 * check repeats it and then measures the columns of the layout it is called on.
 */
#include "excelexportlayout.h"

#include "excelcelltext.h"
#include "exceltitles.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "xlsxdatabase.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>

namespace {
// Counted in QChar units, so a character stored as a surrogate pair uses two of the 31.
constexpr int kMaxSheetName = 31;

// The index is the field key, so the order is fixed; an entry is used only when the program's own
// list is too short to hold that key.
const char *const kResourceFields[10] = {"ID", "Name", "Max Units", "Type", "Standard Rate",
                                         "Overtime Rate", "Cost Per", "Group", "E-Mail", "Notes"};
const char *const kAssignFields[5] = {"Task", "Resource", "Progress", "Work", "Unit"};

// The steps depend on their order: bad characters are replaced, blanks trimmed, leading
// apostrophes dropped, the length cut, and only then trailing apostrophes dropped. The index is
// 0-based, so an empty first name becomes "Sheet1".
QString cleanSheetName(QString name, int index)
{
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    for (QChar &c : name) {
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    // If the 31st unit is the first half of a surrogate pair, the cut moves to 30 so that no half
    // character is left behind.
    if (name.size() > kMaxSheetName)
        name.truncate(name.at(kMaxSheetName - 1).isHighSurrogate() ? kMaxSheetName - 1 : kMaxSheetName);
    // This has to follow the cut, which can turn an apostrophe inside the name into its last
    // character.
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : name;
}

// Appends " (n)" inside the length limit until the name is free.
QString uniqueSheetName(const QString &name, const QSet<QString> &taken)
{
    if (!taken.contains(name.toCaseFolded()))
        return name;
    // The loop ends because the set is finite and each n gives a different suffix.
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The base gives way to the suffix: a name of 31 units with " (2)" keeps its first 27.
        QString base = name.left(kMaxSheetName - suffix.size());
        if (!base.isEmpty() && base.at(base.size() - 1).isHighSurrogate())
            base.chop(1);
        const QString candidate = base + suffix;
        if (!taken.contains(candidate.toCaseFolded()))
            return candidate;
    }
}
} // namespace

// The comparison is exact, case included. Because 22 is tried ahead of 12, 18 and 11, it wins a
// title it shares with one of them.
int ExcelExportLayout::taskKeyOfTitle(const QString &title)
{
    // Where two titles are equal the earlier id in this order wins.
    static const int order[RowColumnData::ColCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 12,
                                                       13, 14, 15, 16, 17, 19, 20, 21, 18, 11, 23, 24};
    for (int id : order) {
        const auto it = RowColumnData::s_columnNames.constFind(id);
        if (it != RowColumnData::s_columnNames.constEnd() && it.value() == title)
            return id;
    }
    return -1;
}

// The result has one name per input, in the same order. Names are compared as finally written,
// suffix included: "A", "a", "a (2)" become "A", "a (2)", "a (2) (2)".
QStringList ExcelExportLayout::sanitizedSheetNames(const QStringList &names)
{
    QStringList result;
    QSet<QString> taken;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = uniqueSheetName(cleanSheetName(names.at(i), i), taken);
        taken.insert(name.toCaseFolded());
        result.append(name);
    }
    return result;
}

namespace {
// A list with fewer than three names is ignored as a whole, so program names and default names are
// never mixed.
QStringList sheetNamesInForce()
{
    if (XLSXDataBase::s_xmlNameList.size() >= ExcelExportLayout::SheetCount)
        return XLSXDataBase::s_xmlNameList.mid(0, ExcelExportLayout::SheetCount);
    return QStringList{QStringLiteral("Task"), QStringLiteral("Resource"), QStringLiteral("Assignments")};
}

// The caller must keep key within the fallback array, as only the names list is checked for
// length.
QString fieldName(const QStringList &names, const char *const fallback[], int key)
{
    return key < names.size() ? names.at(key) : QString::fromLatin1(fallback[key]);
}

// A column retitled "Owner" whose pos points at the program's "Name" record is looked up as
// "Name". A pos outside the list, or one that points at a null record, counts as unpaired.
QString keyTitle(const ExcelData *record, const QList<ExcelData *> &program)
{
    if (record->pos >= 0 && record->pos < program.size() && program.at(record->pos))
        return program.at(record->pos)->title;
    return record->title;
}
} // namespace

// This reads shared static lists, so they must be filled for the current export before the call.
ExcelExportLayout ExcelExportLayout::fromExcelTitles()
{
    ExcelExportLayout layout;
    layout.sheetNames = sheetNamesInForce();
    for (const ExcelData *record : qAsConst(ExcelTitles::s_excelTaskTitles)) {
        if (record)
            layout.columns[TaskSheet].append(
                {record->title, taskKeyOfTitle(keyTitle(record, ExcelTitles::s_projectTaskTitles))});
    }
    for (const ExcelData *record : qAsConst(ExcelTitles::s_excelResourceTitles)) {
        if (!record)
            continue;
        const QString title = keyTitle(record, ExcelTitles::s_projectResTitles);
        int key = -1;
        // The map is walked in ascending key order and the walk stops at a match, so the lowest
        // field id wins a shared title.
        for (auto it = ExcelTitles::s_resourcNames.cbegin(); key < 0 && it != ExcelTitles::s_resourcNames.cend(); ++it) {
            if (it.value() == title)
                key = it.key();
        }
        layout.columns[ResourceSheet].append({record->title, key});
    }
    // Assignment columns take their field from their position, not from a title. A null record
    // adds no column but still uses up its index, so the columns after it keep their fields.
    for (int j = 0; j < ExcelTitles::s_excelWorkTitles.size(); ++j) {
        if (const ExcelData *record = ExcelTitles::s_excelWorkTitles.at(j))
            layout.columns[AssignSheet].append({record->title, j < ExcelTitles::AssignCount ? j : -1});
    }
    return layout;
}

// Without a document or grid the task sheet still gets its successors column, and the other two
// sheets are complete.
ExcelExportLayout ExcelExportLayout::fromDocument(const VLDocument *doc)
{
    ExcelExportLayout layout;
    layout.sheetNames = sheetNamesInForce();
    const RowColumnData *grid = doc ? doc->rowColumnData : nullptr;
    for (int pos = 0; grid && pos < grid->columnDataList.size(); ++pos) {
        const RowColumnData::ColumnData *column = grid->columnDataList.at(pos);
        if (column)
            layout.columns[TaskSheet].append({column->title, taskKeyOfTitle(column->title)});
    }
    const QString successors = RowColumnData::s_columnNames.value(RowColumnData::ColSuccessors);
    layout.columns[TaskSheet].append({successors, RowColumnData::ColSuccessors});
    for (int key = 0; key < 10; ++key)
        layout.columns[ResourceSheet].append({fieldName(ExcelTitles::s_strResourceList, kResourceFields, key), key});
    for (int key = 0; key < 5; ++key)
        layout.columns[AssignSheet].append({fieldName(ExcelTitles::s_strWorkAssignList, kAssignFields, key), key});
    return layout;
}

// Sheets are checked in enum order and the first one that is too long is reported. The limit
// itself fits: 65535 tasks pass for .xls and 65536 are refused.
QString ExcelExportLayout::rowRefusal(VLDocument *doc, const QString &path, const Limits &limits)
{
    if (!doc)
        return QString();
    // Only row counts are asked of this object, no cell text.
    const ExcelCellText cells(doc, ExcelCellText::XlsForm);
    const ResourceInfoData *resources = doc->resourceInfoData;
    // Indexed by Sheet. The macro only marks the words for translation; they are translated when
    // the message is put together.
    const char *const what[SheetCount] = {QT_TRANSLATE_NOOP("ExcelExportLayout", "tasks"),
                                          QT_TRANSLATE_NOOP("ExcelExportLayout", "resources"),
                                          QT_TRANSLATE_NOOP("ExcelExportLayout", "assignments")};
    // The format is recognised by its row limit alone, which decides whether the message can
    // suggest .xlsx.
    const bool xls = limits.dataRows == kXlsLimits.dataRows;
    const QLocale english(QLocale::English);
    for (int sheet = 0; sheet < SheetCount; ++sheet) {
        int rows = 0;
        if (sheet == TaskSheet)
            rows = cells.taskRowCount();
        else if (sheet == ResourceSheet)
            rows = resources ? resources->resourceInfoList.size() : 0;
        else
            rows = cells.assignRowCount();
        if (rows <= limits.dataRows)
            continue;
        const QString count = english.toString(rows) + QLatin1Char(' ')
                              + QCoreApplication::translate("ExcelExportLayout", what[sheet]);
        // Passing all the strings to one arg() call replaces the markers in a single pass, so a
        // "%2" inside the path is left as it is.
        if (xls)
            return QCoreApplication::translate("ExcelExportLayout",
                                               "Cannot export \"%1\": it has %2, and an .xls worksheet holds at most "
                                               "%3 rows below its titles. Nothing was written; export to .xlsx, "
                                               "which holds %4.")
                .arg(path, count, english.toString(limits.dataRows), english.toString(kXlsxLimits.dataRows));
        return QCoreApplication::translate("ExcelExportLayout",
                                           "Cannot export \"%1\": it has %2, and a worksheet holds at most "
                                           "%3 rows below its titles. Nothing was written.")
            .arg(path, count, english.toString(limits.dataRows));
    }
    return QString();
}

// The column check covers this layout's own columns, so the layout must be filled first. With the
// .xls limits 256 columns pass and 257 are refused. A null document gives an empty answer whatever
// the columns are.
QString ExcelExportLayout::limitRefusal(VLDocument *doc, const QString &path, const Limits &limits) const
{
    if (!doc)
        return QString();
    const QString rows = rowRefusal(doc, path, limits);
    if (!rows.isEmpty())
        return rows;
    const QLocale english(QLocale::English);
    for (int sheet = 0; sheet < SheetCount; ++sheet) {
        if (columns[sheet].size() > limits.columns)
            return QCoreApplication::translate("ExcelExportLayout",
                                               "Cannot export \"%1\": a sheet would have %2 columns, and a "
                                               "worksheet holds at most %3. Nothing was written.")
                .arg(path, english.toString(columns[sheet].size()), english.toString(limits.columns));
    }
    return QString();
}
