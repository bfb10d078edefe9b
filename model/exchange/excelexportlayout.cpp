#include "excelexportlayout.h"

#include "rowcolumndata.h"
#include "vldocument.h"

#include <QSet>

namespace {
constexpr int kMaxSheetName = 31;

const char *const kResourceFields[10] = {"ID", "Name", "Max Units", "Type", "Standard Rate",
                                         "Overtime Rate", "Cost Per", "Group", "E-Mail", "Notes"};
const char *const kAssignFields[5] = {"Task", "Resource", "Progress", "Work", "Unit"};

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
    if (name.size() > kMaxSheetName)
        name.truncate(name.at(kMaxSheetName - 1).isHighSurrogate() ? kMaxSheetName - 1 : kMaxSheetName);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : name;
}

// Appends " (n)" inside the length limit until the name is free.
QString uniqueSheetName(const QString &name, const QSet<QString> &taken)
{
    if (!taken.contains(name.toCaseFolded()))
        return name;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        QString base = name.left(kMaxSheetName - suffix.size());
        if (!base.isEmpty() && base.at(base.size() - 1).isHighSurrogate())
            base.chop(1);
        const QString candidate = base + suffix;
        if (!taken.contains(candidate.toCaseFolded()))
            return candidate;
    }
}
} // namespace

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

ExcelExportLayout ExcelExportLayout::fromDocument(const VLDocument *doc)
{
    ExcelExportLayout layout;
    layout.sheetNames = QStringList{QStringLiteral("Task"), QStringLiteral("Resource"),
                                    QStringLiteral("Assignments")};
    const RowColumnData *grid = doc ? doc->rowColumnData : nullptr;
    for (int pos = 0; grid && pos < grid->columnDataList.size(); ++pos) {
        const RowColumnData::ColumnData *column = grid->columnDataList.at(pos);
        if (column)
            layout.columns[TaskSheet].append({column->title, taskKeyOfTitle(column->title)});
    }
    const QString successors = RowColumnData::s_columnNames.value(RowColumnData::ColSuccessors);
    layout.columns[TaskSheet].append({successors, RowColumnData::ColSuccessors});
    for (int key = 0; key < 10; ++key)
        layout.columns[ResourceSheet].append({QString::fromLatin1(kResourceFields[key]), key});
    for (int key = 0; key < 5; ++key)
        layout.columns[AssignSheet].append({QString::fromLatin1(kAssignFields[key]), key});
    return layout;
}
