/*
 * Fills a list and a map from one fixed name table, so that a name can be turned into its id and
 * back. Either lookup triggers the filling when it has not happened yet. An id is the position of
 * its name in the table, and 0 stands for an empty or unknown name.
 */
#include "quarkmanager.h"

#include <QByteArray>

QVector<QString> QuarkManager::m_names;
QMap<QString, unsigned int> QuarkManager::m_idMap;
bool QuarkManager::m_inited = false;

namespace {

// Positions must follow QuarkId; the assertion below compares only the number of entries, not
// their order. A null entry is a reserved id and gets its text from reservedName().
const char *const kNames[] = {
    "", "mm", "cm", "m", "km", "in", "ft in", "ft", "yd", "mi", "pt", "p", "d", "c", "px",
    "deg", "rad", "da", "V", "Page", nullptr, "Width", "Height", "X", "Y",
    "Document", "Version", "PrintSetup", "GanttOption", "Type", "ID", "Value", nullptr,
    "Task", "WorkDay", "MajorUnit", "MinorUnit", "ProjectUnit", "BaselineCost", "StartDate",
    "FinishDate", "StartTime", "FinishTime", "UnitWidth", "TaskList", "AutoZoom", "Auto", "ThemeIndex",
    "ResourceInfo", "RowColumn", "RowHeightList", "ColumnList", "PrintCfg", "Format", "ResourceList",
    "Hyperlinks", "Hyperlink", "Description", "Address", "SubAddress", "RelatAddress", "ExtraInfo",
    "Default", "HSpacing", "VSpacing", "Color", "Character", "Paragraph", "List", "LineFormat",
    "Solid", "Hatch", "Linear", "Radial", "Rectangle", nullptr,
    "Lib", "OpenLibIdx", "MouseSensitive", "MinValidDist", "MinValidSize", "HideCptsMinSize",
    "AutoSaveElapse", "UndoLevel", "RecentTemplates", "RecentFileNum", "DefaultTheme", "AntiAlias",
    "CheckUpdate", "Recovery", "ClipArtWHRatio", "LastCrashTime", "Language",
    "CdStartTime", "CdFinishTime", "CdCalendar", "CdCalendarList", "CdExceptionName", "CdStartDate",
    "CdFinishDate", "CdIsException", "CdIsWork", "CdDayTimes",
    "ExpSize", "ExpZoom", "ExpShapes", "ExpSolution", "ExpSolutionX", "ExpSolutionY", "ExpUnit",
    "ApplyTheme", "ExportFlag", nullptr, "DateFormat", "TimeFormat", "CurrencyUnit", "WindowPos",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == QkCount + 1, "one name per id");

// The four reserved ids only hold their place: a 32-character text that no format writes,
// assembled in pieces so it is not a plain literal anywhere.
QString reservedName(unsigned int id)
{
    char buf[33] = {};
    const char *pieces[] = {"_", "vl", "res", "erved", "#"};
    int pos = 0;
    for (int round = 0; pos < 32; ++round) {
        const char *piece = pieces[round % 5];
        for (int i = 0; piece[i] && pos < 32; ++i)
            buf[pos++] = piece[i];
    }
    // The id overwrites the last three characters, which keeps the reserved names distinct as map
    // keys. Id 20 gives "_vlreserved#_vlreserved#_vlre020".
    const QByteArray digits = QByteArray::number(id).rightJustified(3, '0');
    for (int i = 0; i < 3; ++i)
        buf[29 + i] = digits.at(i);
    return QString::fromLatin1(buf, int(qstrnlen(buf, 32)));
}

} // namespace

void QuarkManager::init()
{
    m_inited = true;
    for (unsigned int id = 0; id <= QkCount; ++id)
        addAndVerify(id, kNames[id] ? QString::fromLatin1(kNames[id]) : reservedName(id));
}

void QuarkManager::addAndVerify(unsigned int id, const QString &name)
{
    Q_UNUSED(id)
    if (name.isEmpty())
        return;
    // The id comes from the list size, not from the argument. The empty name at position 0 was
    // skipped, so "mm" is appended first and gets 1. Skipping another entry would shift all later
    // ids.
    m_names.append(name);
    m_idMap[name] = unsigned(m_names.size());
}

unsigned int QuarkManager::quarkFromString(const QString &name)
{
    if (!m_inited)
        init();
    if (name.isEmpty())
        return 0;
    // The match is exact, including case; an unknown name gives 0, the same as QkNone.
    return m_idMap.value(name, 0);
}

QString QuarkManager::quarkToString(int id)
{
    if (!m_inited)
        init();
    // The list has no entry for id 0, so id 1 is at index 0. Zero, negative and too large ids give
    // a null string.
    if (id < 1 || id > m_names.size())
        return QString();
    return m_names.at(id - 1);
}
