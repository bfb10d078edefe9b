#include "excelrowimport.h"

#include "dataformat.h"
#include "excelsheetrows.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "translatetext.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vllinksanitizer.h"
#include "vlhyperlink.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"
#include "vlxmltext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr unsigned int kDaySecs = 86400;
constexpr double kRowHeight = 30.0;

// A cell's number as the field rules read it: quotes, blanks and commas dropped, the first
// number found; 0 for anything else (and for values that are not finite).
double numberOf(const QString &text, int decimals)
{
    const double value = DataFormat::numberStringFromString(text, decimals).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

int intOf(const QString &text)
{
    return text.trimmed().toInt();
}

// A flag cell: the "Yes" our export writes (translated or not), "true", or a number other than 0.
bool isYes(const QString &text)
{
    const QString flag = text.trimmed();
    const QString yes = TranslateText::s_translateText.value(1);
    if ((!yes.isEmpty() && flag.compare(yes, Qt::CaseInsensitive) == 0)
        || flag.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
        || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return intOf(flag) != 0;
}

unsigned int clampedSecs(double secs)
{
    if (!(secs > 0.0))
        return 0;
    if (secs >= double(std::numeric_limits<unsigned int>::max()))
        return std::numeric_limits<unsigned int>::max();
    return unsigned(secs);
}

// The working time of a day: the span from the first period's start to the last one's end
// would count the breaks as work.
double workingHoursPerDay(const VLDocument *doc)
{
    double secs = 0.0;
    for (const VLDayTime *period : doc->dayTimeList) {
        if (period && period->finishSecs > period->startSecs)
            secs += period->finishSecs - period->startSecs;
    }
    return secs / 3600.0;
}

// Digits with at most one point: a spreadsheet's serial day number, never a date text.
bool isPlainNumber(const QString &text)
{
    bool point = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// What Microsoft Project and spreadsheets write for a date a task does not have.
bool meansNoDate(const QString &text)
{
    static const char *const words[] = {"na", "n/a", "nd", "n/d", "nv", "n.v", "n.d", "-", "--"};
    QString key = text.toLower();
    if (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    for (const char *word : words) {
        if (key == QLatin1String(word))
            return true;
    }
    return !DataFormat::s_strFormts[2].isEmpty() && text.compare(DataFormat::s_strFormts[2], Qt::CaseInsensitive) == 0;
}

unsigned int modelUnit(DurationTextReader::Unit unit)
{
    switch (unit) {
    case DurationTextReader::Minute: return UnitMinute;
    case DurationTextReader::Hour: return UnitHour;
    case DurationTextReader::Week: return UnitWeek;
    case DurationTextReader::Month: return UnitMonth;
    case DurationTextReader::Quarter: return UnitQuarter;
    case DurationTextReader::Year: return UnitYear;
    case DurationTextReader::Day: break;
    }
    return UnitDay;
}

// A date-time as stored Unix seconds; 0 when it lies outside what the 32-bit field holds.
unsigned int toSecs(const QDateTime &time)
{
    const qint64 secs = time.isValid() ? time.toSecsSinceEpoch() : 0;
    if (secs <= 0 || secs > qint64(std::numeric_limits<unsigned int>::max()))
        return 0;
    return unsigned(secs);
}
} // namespace

namespace {
// "Row 4 became "Design2"", for at most a few rows.
QString renamedText(const QVector<QPair<int, QString>> &rows)
{
    const int shown = 10;
    QStringList lines;
    for (int i = 0; i < rows.size() && i < shown; ++i)
        lines.append(ExcelRowImport::tr("Row %1: \"%2\"").arg(rows.at(i).first).arg(rows.at(i).second));
    if (rows.size() > shown)
        lines.append(ExcelRowImport::tr("and %1 more rows").arg(rows.size() - shown));
    const QString head = rows.size() == 1
                             ? ExcelRowImport::tr("1 row repeated the task name of an earlier row; its name was made unique:")
                             : ExcelRowImport::tr("%1 rows repeated the task name of an earlier row; their names were made unique:")
                                   .arg(rows.size());
    return head + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}
} // namespace

QString ExcelImportReport::message() const
{
    if (isEmpty())
        return {};
    if (rows == 0)
        return renamedText(renamedRows);
    const QString cell = firstIsDuration
                             ? ExcelRowImport::tr("Row %1, %2: '%3' is not a duration I can read.")
                             : ExcelRowImport::tr("Row %1, %2: '%3' is not a date I can read.");
    const QString count = rows == 1
                              ? ExcelRowImport::tr("1 row of the task sheet holds a date or duration I cannot read.")
                              : ExcelRowImport::tr("%1 rows of the task sheet hold dates or durations I cannot read.")
                                    .arg(rows);
    QString text = count + QLatin1Char('\n') + cell.arg(firstRow).arg(firstField, firstText) + QLatin1Char('\n')
                   + ExcelRowImport::tr("Those rows keep what could be read; check their dates in the plan.");
    if (!renamedRows.isEmpty())
        text += QLatin1Char('\n') + renamedText(renamedRows);
    return text;
}

ExcelRowImport::ExcelRowImport(VLDocument *doc)
    : m_doc(doc)
{
}

void ExcelRowImport::readTitles(const ExcelSheet &sheet, ExcelTitles::ExportType type)
{
    readTitles(ExcelSheetRows(sheet), type);
}

void ExcelRowImport::readTitles(const ExcelRowSource &sheet, ExcelTitles::ExportType type)
{
    QList<ExcelData *> &list = ExcelTitles::excelTitles(type);
    ExcelTitles::clearExcelTitles(list);
    // The pairings of the previous workbook name its columns, not this one's.
    ExcelTitles::resetProjectPositions(type);
    const QVector<ExcelCell> titles = sheet.row(0);
    if (titles.isEmpty())
        return;
    // One record per column up to the last title, so a record's index is its column.
    for (int column = 0; column <= titles.last().column; ++column)
        list.append(new ExcelData);
    // The first column of a field takes it; a second one of the same title is left unpaired.
    QSet<int> taken;
    for (const ExcelCell &cell : titles) {
        ExcelData *record = list.at(cell.column);
        record->title = VLXmlText::carried(cell.text);
        const int pos = ExcelTitles::guessPos(type, cell.text);
        record->pos = taken.contains(pos) ? -1 : pos;
        taken.insert(pos);
    }
}

void ExcelRowImport::readTitles(const QVector<ExcelSheet> &sheets)
{
    std::vector<ExcelSheetRows> rows;
    rows.reserve(size_t(sheets.size()));
    QVector<const ExcelRowSource *> sources;
    for (const ExcelSheet &sheet : sheets) {
        rows.emplace_back(sheet);
        sources.append(&rows.back());
    }
    readTitles(sources);
}

void ExcelRowImport::readTitles(const QVector<const ExcelRowSource *> &sheets)
{
    // A set without a sheet is emptied too, so it shows nothing of an earlier workbook.
    const ExcelSheet none;
    const ExcelSheetRows noRows(none);
    for (int i = ExcelTitles::TaskType; i <= ExcelTitles::AssignType; ++i)
        readTitles(i < sheets.size() ? *sheets.at(i) : noRows, ExcelTitles::ExportType(i));
}

ExcelImportReport ExcelRowImport::importSheets(VLDocument *doc, const QVector<ExcelSheet> &sheets)
{
    std::vector<ExcelSheetRows> rows;
    rows.reserve(size_t(sheets.size()));
    QVector<const ExcelRowSource *> sources;
    for (const ExcelSheet &sheet : sheets) {
        rows.emplace_back(sheet);
        sources.append(&rows.back());
    }
    return importSheets(doc, sources);
}

ExcelImportReport ExcelRowImport::importSheets(VLDocument *doc, const QVector<const ExcelRowSource *> &sheets,
                                               const std::function<void(int)> &imported)
{
    const auto done = [&imported](int sheet) {
        if (imported)
            imported(sheet);
    };
    ExcelImportReport report;
    if (sheets.size() > 0) {
        ExcelRowImport tasks(doc);
        tasks.importTasks(*sheets.at(0));
        report = tasks.report();
        done(0);
    }
    if (sheets.size() > 1) {
        ExcelRowImport(doc).importResources(*sheets.at(1));
        done(1);
    }
    if (sheets.size() > 2) {
        ExcelRowImport(doc).importAssignments(*sheets.at(2));
        done(2);
    }
    if (sheets.size() > 0)
        ExcelRowImport(doc).assignNamedResources();
    return report;
}

QString ExcelRowImport::fieldTitle(ExcelTitles::ExportType type, int column)
{
    const ExcelData *record = ExcelTitles::excelTitles(type).value(column, nullptr);
    if (!record)
        return {};
    const QList<ExcelData *> &program = ExcelTitles::projectTitles(type);
    const ExcelData *field = record->pos >= 0 ? program.value(record->pos, nullptr) : nullptr;
    if (field)
        return field->title;
    // Predecessors are no program field: the reader takes them by the column's own title.
    if (type == ExcelTitles::TaskType && ExcelTitles::isPredecessorsTitle(record->title))
        return ExcelTitles::s_predecessorsTitle;
    return record->title.trimmed();
}

QVector<int> ExcelRowImport::columnFields(const ExcelRowSource &sheet, ExcelTitles::ExportType type,
                                          const QHash<QString, int> &fieldOfName)
{
    QVector<int> fields(sheet.columnCount(), -1);
    for (int column = 0; column < sheet.columnCount(); ++column) {
        const QString title = fieldTitle(type, column);
        if (!title.isEmpty())
            fields[column] = fieldOfName.value(title, -1);
    }
    return fields;
}

QHash<QString, int> ExcelRowImport::taskFieldNames()
{
    // The order decides between columns that share a title; the early dates follow from start
    // and finish and are not read, the duration only for telling milestones and for rows
    // without a finish.
    static const int order[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 22, 14, 15, 16, 17, 19, 20, 21, 18, 11, 23, 24, 4};
    QHash<QString, int> fields;
    for (int id : order) {
        const QString name = RowColumnData::s_columnNames.value(id);
        if (!name.isEmpty() && !fields.contains(name))
            fields.insert(name, id);
    }
    if (!ExcelTitles::s_predecessorsTitle.isEmpty() && !fields.contains(ExcelTitles::s_predecessorsTitle))
        fields.insert(ExcelTitles::s_predecessorsTitle, FieldPredecessors);
    return fields;
}

QHash<QString, int> ExcelRowImport::namedFields(const QMap<int, QString> &names)
{
    QHash<QString, int> fields;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (!it.value().isEmpty() && !fields.contains(it.value()))
            fields.insert(it.value(), it.key());
    }
    return fields;
}

bool ExcelRowImport::isBlankRow(const QVector<ExcelCell> &row)
{
    for (const ExcelCell &cell : row) {
        if (!cell.text.trimmed().isEmpty())
            return false;
    }
    return true;
}

QDateTime ExcelRowImport::serialToDateTime(double serial)
{
    // Beyond 9999-12-31 no date exists; the sheets count from 1900-01-01 as day 1 and
    // wrongly hold 1900-02-29, hence the 2 days.
    if (!(serial > 0.0) || serial >= 2958466.0)
        return {};
    const double whole = std::trunc(serial);
    const QDateTime midnight = QDate(1900, 1, 1).addDays(qint64(whole) - 2).startOfDay();
    return midnight.addSecs(qint64(std::llround((serial - whole) * kDaySecs)));
}

QDateTime ExcelRowImport::readDate(const QString &text, bool *unreadable) const
{
    if (unreadable)
        *unreadable = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || meansNoDate(trimmed))
        return {};
    QDateTime time;
    if (isPlainNumber(trimmed)) {
        time = serialToDateTime(trimmed.toDouble());
    } else {
        time = m_dates.read(trimmed);
        // The date formats of the program's settings, for a form the reader does not know.
        if (!time.isValid())
            time = DataFormat::getDateTimeByDateTimeText(trimmed, false);
    }
    if (toSecs(time) == 0)
        time = QDateTime();
    if (unreadable)
        *unreadable = !time.isValid();
    return time;
}

unsigned int ExcelRowImport::startSecs(const QDateTime &typed) const
{
    if (toSecs(typed) == 0)
        return 0;
    // The typed value is a clock time; it is snapped, then mapped onto the day scale.
    const unsigned int snapped = VLTaskCollection::moveForwarstartOnDayOff(m_doc, toSecs(typed), false);
    const QDateTime clock = QDateTime::fromSecsSinceEpoch(snapped);
    const unsigned int mapped = toSecs(VLTaskInfo::editTimeTransDayTime(m_doc, clock, true));
    // The end of a working day is the next one's start in working time; a start typed there
    // stays on its own day, one second before its midnight.
    const int endHour = VLTaskInfo::startOrFinishHour(m_doc, false);
    if (endHour > 0 && endHour < 24 && clock.time() == QTime(endHour, 0)
        && mapped == toSecs(clock.date().addDays(1).startOfDay()))
        return mapped - 1;
    return mapped;
}

unsigned int ExcelRowImport::finishSecs(const QDateTime &typedTime) const
{
    if (toSecs(typedTime) == 0)
        return 0;
    QDateTime typed = typedTime;
    // A finish typed at the start of a working day stays on that day, one second after its midnight.
    const int startHour = VLTaskInfo::startOrFinishHour(m_doc, true);
    if (startHour > 0 && typed.time() == QTime(startHour, 0)
        && VLTaskCollection::addFinishOnDayOff(m_doc, toSecs(typed), false) == toSecs(typed))
        return toSecs(typed.date().startOfDay()) + 1;
    // A finish without a time of day names its last day; the stored finish is the midnight after it.
    if (typed.time() == QTime(0, 0))
        typed = typed.addDays(1);
    const unsigned int snapped = VLTaskCollection::addFinishOnDayOff(m_doc, toSecs(typed), false);
    const QDateTime mapped = VLTaskInfo::editTimeTransDayTime(m_doc, QDateTime::fromSecsSinceEpoch(snapped), false);
    return toSecs(mapped.addDays(1));
}

bool ExcelRowImport::isMilestoneRow() const
{
    // A finish without a time of day names its whole last day, so a bare date equal to the
    // start is a task of one day.
    return (m_row.duration.valid && m_row.duration.amount == 0.0)
           || (m_row.start.isValid() && m_row.finish == m_row.start && m_row.finish.time() != QTime(0, 0));
}

void ExcelRowImport::importTasks(const ExcelSheet &sheet)
{
    importTasks(ExcelSheetRows(sheet));
}

void ExcelRowImport::importTasks(const ExcelRowSource &sheet)
{
    if (!m_doc || sheet.rowCount() < 1 || sheet.columnCount() < 1 || !m_doc->taskCollection)
        return;
    m_doc->clearTaskInfoList();
    RowColumnData *grid = m_doc->rowColumnData;
    if (!grid)
        return;
    grid->setAllColDataHide();
    // The old heights belong to the tasks just removed.
    grid->rowHeightList.clear();
    m_ids.clear();
    m_names.clear();
    m_lastOfLevel.clear();
    m_maxId = 0;
    m_previousLevel = 0;
    m_fromPredecessors = true;
    m_report = ExcelImportReport();
    m_undated.clear();
    m_planStart = 0;
    const QVector<int> fields = columnFields(sheet, ExcelTitles::TaskType, taskFieldNames());
    prepareDateReader(sheet, fields);
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const QVector<ExcelCell> row = sheet.row(r);
        if (isBlankRow(row))
            continue;
        auto *task = new VLTaskInfo;
        m_row = RowTexts();
        m_sheetRow = r + 1;
        for (const ExcelCell &cell : row) {
            const int field = fields.value(cell.column, -1);
            if (field >= 0)
                applyTaskField(task, field, VLXmlText::carried(cell.text));
        }
        placeTaskDates(task);
        const bool undated = task->start == 0 && task->finish == 0;
        if (undated)
            m_undated.append({task, m_row.duration});
        finishTaskRow(task);
        if (!undated)
            m_planStart = m_planStart == 0 ? task->start : qMin(m_planStart, task->start);
    }
    placeUndatedRows();
    showTaskColumns(sheet, fields);
    m_doc->updateDependTask(m_fromPredecessors);
    // A workbook may link a summary to its own rows or in a circle; the chart refuses both.
    VLLinkSanitizer::removeRefusedLinks(m_doc);
    spanSummaries();
    m_doc->taskCollection->updateRageAndTaskPoint();
}

void ExcelRowImport::prepareDateReader(const ExcelRowSource &sheet, const QVector<int> &fields)
{
    // The names and AM/PM markers of the workbook's language, of the machine and of the program.
    QStringList titles;
    const QVector<ExcelCell> titleRow = sheet.row(0);
    for (const ExcelCell &cell : titleRow)
        titles.append(cell.text);
    const QString language = ExcelFieldTitles::languageOf(titles);
    QList<QLocale> locales;
    if (!language.isEmpty())
        locales.append(QLocale(language));
    for (const QLocale &locale : {QLocale::system(), VLVersion::s_locale}) {
        if (locale.language() != QLocale::C && locale.language() != QLocale::English)
            locales.append(locale);
    }
    DateTextReader::Order order = DateTextReader::orderOfFormat(
        language.isEmpty() ? DataFormat::currentDateFormat() : QLocale(language).dateFormat(QLocale::ShortFormat));
    m_dates = DateTextReader(locales, order);
    // A date whose first number is above 12 shows how the whole sheet writes them, so that
    // "07-12-09" beside "29-12-09" is read as December too.
    static const int dateFields[] = {RowColumnData::ColStart, RowColumnData::ColFinish, RowColumnData::ColLateStart,
                                     RowColumnData::ColLateFinish, RowColumnData::ColBaselineStart,
                                     RowColumnData::ColBaselineFinish};
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const QVector<ExcelCell> cells = sheet.row(r);
        for (const ExcelCell &cell : cells) {
            const int field = fields.value(cell.column, -1);
            if (std::find(std::begin(dateFields), std::end(dateFields), field) == std::end(dateFields)
                || isPlainNumber(cell.text))
                continue;
            const DateTextReader::Evidence evidence = m_dates.evidence(cell.text.trimmed());
            if (evidence == DateTextReader::NoEvidence)
                continue;
            m_dates.setOrder(evidence == DateTextReader::SaysDayFirst ? DateTextReader::DayFirst
                                                                      : DateTextReader::MonthFirst);
            return;
        }
    }
}

// A summary spans its sub-tasks. Children follow their parent in the list, so one pass from
// the end sees every child before its parent; nothing is scheduled or pushed.
void ExcelRowImport::spanSummaries()
{
    QHash<unsigned int, QPair<unsigned int, unsigned int>> spanOfParent;
    const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
    for (int pos = tasks.size() - 1; pos >= 0; --pos) {
        VLTaskInfo *task = tasks.at(pos);
        const auto span = spanOfParent.constFind(task->id);
        if (span != spanOfParent.constEnd()) {
            task->start = span->first;
            task->finish = span->second;
            task->durationSecs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, task->durationUnits);
        }
        if (task->parentId == 0)
            continue;
        auto parent = spanOfParent.find(task->parentId);
        // A milestone at a day's start ends its summary there, as the timeline's roll-up has it.
        if (parent == spanOfParent.end()) {
            spanOfParent.insert(task->parentId, qMakePair(task->start, task->summaryFinish()));
        } else {
            parent->first = qMin(parent->first, task->start);
            parent->second = qMax(parent->second, task->summaryFinish());
        }
    }
}

namespace {
// The names of a "Resources" cell: separated by ";" (ours) or else ",", each with units as
// Microsoft Project writes them ("Ann[50%]").
QVector<QPair<QString, double>> namedResources(const QString &text)
{
    QVector<QPair<QString, double>> named;
    const QChar separator = text.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    for (const QString &part : text.split(separator)) {
        QString name = part.trimmed();
        double units = 1.0;
        const int open = name.lastIndexOf(QLatin1Char('['));
        if (open > 0 && name.endsWith(QLatin1String("%]"))) {
            bool ok = false;
            const double percent = name.mid(open + 1, name.size() - open - 3).trimmed().toDouble(&ok);
            if (ok && std::isfinite(percent) && percent >= 0.0) {
                units = percent / 100.0;
                name = name.left(open).trimmed();
            }
        }
        if (!name.isEmpty())
            named.append({name, units});
    }
    return named;
}
} // namespace

void ExcelRowImport::assignNamedResources()
{
    if (!m_doc || !m_doc->resourceInfoData)
        return;
    for (VLTaskInfo *task : qAsConst(m_doc->taskInfoList)) {
        if (task->isParent() || task->resourceNames.trimmed().isEmpty() || !task->resourceList.isEmpty())
            continue;
        const QString text = task->resourceNames;
        for (const auto &named : namedResources(text)) {
            task->addOrDelResourceByName(m_doc, named.first, true);
            if (Resource *assignment = task->getResourceByName(named.first)) {
                assignment->units = named.second;
                assignment->workSecs = assignment->type == 0 ? clampedSecs(double(task->durationSecs) * named.second) : 0;
            }
        }
        task->updateCostAndWork(m_doc);
        task->updateResourceName(m_doc);
        // The row keeps the text it was given; a roll-up writes the same names in the plan's form.
        task->resourceNames = text;
    }
}

void ExcelRowImport::showTaskColumns(const ExcelRowSource &sheet, const QVector<int> &fields)
{
    // Only columns that received a value are shown, in the sheet's column order.
    const QVector<bool> used = sheet.usedColumns();
    RowColumnData *grid = m_doc->rowColumnData;
    const int gridCount = grid->columnDataList.size();
    for (int column = 0; column < sheet.columnCount(); ++column) {
        if (!used.at(column) || fields.at(column) < 0)
            continue;
        const QString title = fieldTitle(ExcelTitles::TaskType, column);
        const int pos = grid->getPosByName(title);
        if (pos >= 0 && pos != column && pos < gridCount && column < gridCount)
            grid->moveColumnDataList(pos, column);
        if (RowColumnData::ColumnData *data = grid->getColumnDataByName(title))
            data->isHide = ExcelTitles::s_excelTaskTitles.at(column)->hidden;
    }
}

void ExcelRowImport::applyTaskField(VLTaskInfo *task, int field, const QString &text)
{
    switch (field) {
    case RowColumnData::ColId: {
        const unsigned int id = unsigned(qMax(0.0, numberOf(text, 0)));
        task->id = m_ids.contains(id) ? m_maxId + 1 : id;
        break;
    }
    case RowColumnData::ColTask: {
        QString name = text.trimmed();
        unsigned int counter = unsigned(m_doc->taskInfoList.size()) + 1;
        while (!name.isEmpty() && m_names.contains(name))
            name += QString::number(counter++);
        if (name != text.trimmed())
            m_report.renamedRows.append({m_sheetRow, name});
        task->name = name;
        break;
    }
    case RowColumnData::ColStart:
    case RowColumnData::ColFinish: {
        bool unreadable = false;
        (field == RowColumnData::ColStart ? m_row.start : m_row.finish) = readDate(text, &unreadable);
        if (unreadable)
            noteUnreadable(field, text, false);
        break;
    }
    case RowColumnData::ColDuration:
        // Whether it is zero, and the length of a row without a finish or a start.
        if (!text.trimmed().isEmpty()) {
            m_row.duration = DurationTextReader::read(text);
            if (!m_row.duration.valid)
                noteUnreadable(field, text, true);
        }
        break;
    case RowColumnData::ColProgress: {
        double percent = numberOf(text, 10);
        if (text.trimmed().endsWith(QLatin1Char('%')))
            percent /= 100.0;
        task->setPercent(qBound(0.0, percent, 1.0));
        break;
    }
    case RowColumnData::ColPriority:
        task->priority = text.isEmpty() || text == TranslateText::s_translateText.value(0) ? 0 : intOf(text);
        break;
    case RowColumnData::ColResources: task->resourceNames = text; break;
    case RowColumnData::ColHyperlinks: applyHyperlinks(task, text); break;
    case RowColumnData::ColCost: task->cost = 0.0; break;
    case RowColumnData::ColWork: task->work = 0.0; break;
    case RowColumnData::ColRemainingCost: task->remainingCost = numberOf(text, 2); break;
    case RowColumnData::ColLateStart: m_row.lateStart = readDate(text); break;
    case RowColumnData::ColLateFinish: m_row.lateFinish = readDate(text); break;
    case RowColumnData::ColEarlySlack: task->earlySlack = text; break;
    case RowColumnData::ColLateSlack: task->lateSlack = text; break;
    case RowColumnData::ColCriticalPath: task->criticalPath = isYes(text); break;
    case RowColumnData::ColNotes: task->notes = text; break;
    case RowColumnData::ColBaselineStart: task->baseStart = startSecs(readDate(text)); break;
    case RowColumnData::ColBaselineFinish: task->baseFinish = finishSecs(readDate(text)); break;
    case RowColumnData::ColBaselineCost:
        if (!text.isEmpty())
            task->baselineCost = DataFormat::numberStringFromString(text, 2);
        break;
    case RowColumnData::ColOutlineLevel: task->level = intOf(text); break;
    case RowColumnData::ColSuccessors: applyLinks(task, text, true); break;
    case FieldPredecessors: applyLinks(task, text, false); break;
    default: break;
    }
}

void ExcelRowImport::applyLinks(VLTaskInfo *task, const QString &text, bool successors)
{
    if (text.isEmpty())
        return;
    QList<unsigned int> &ids = successors ? task->dependIds : task->dependOnIds;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const unsigned int number = part.trimmed().toUInt();
        if (number != 0 && number != task->id && !ids.contains(number))
            ids.append(number);
    }
    m_fromPredecessors = !successors;
}

void ExcelRowImport::applyHyperlinks(VLTaskInfo *task, const QString &text)
{
    if (text.isEmpty())
        return;
    task->hyperlinkSheet.clear();
    const QStringList parts = text.split(QLatin1Char(';'));
    for (int k = 0; k < parts.size(); ++k) {
        auto *link = new VLHyperlink;
        const QString target = parts.at(k).trimmed();
        link->type = VLHyperlink::hyperlinkType(target);
        if (link->type == VLHyperlink::PlaceInDocument)
            link->subAddress = target;
        else
            link->address = target;
        link->description = QStringLiteral("Hyperlink%1").arg(k + 1);
        task->hyperlinkSheet.appendHyperlink(link);
    }
}

unsigned int ExcelRowImport::moveByDuration(unsigned int from, const DurationTextReader::Duration &length,
                                            bool forward) const
{
    if (from == 0 || !length.valid || !(length.amount > 0.0))
        return 0;
    return VLTaskInfo::backwardsDateTime(m_doc, from, forward ? length.amount : -length.amount,
                                         modelUnit(length.unit));
}

void ExcelRowImport::noteUnreadable(int field, const QString &text, bool duration)
{
    if (!m_row.unreadable) {
        m_row.unreadable = true;
        ++m_report.rows;
    }
    if (m_report.firstRow != 0)
        return;
    m_report.firstRow = m_sheetRow;
    m_report.firstField = RowColumnData::s_columnNames.value(field);
    m_report.firstText = text.trimmed();
    m_report.firstIsDuration = duration;
}

void ExcelRowImport::placeTaskDates(VLTaskInfo *task)
{
    task->start = startSecs(m_row.start);
    task->finish = finishSecs(m_row.finish);
    // A milestone starts where it finishes when its start could not be read.
    if (task->start == 0 && isMilestoneRow())
        task->start = startSecs(m_row.finish);
    // A sheet that lists durations instead of finishes keeps its task lengths; a row whose
    // start is missing or unreadable keeps its finish and length.
    if (task->finish == 0)
        task->finish = moveByDuration(task->start, m_row.duration, true);
    if (task->start == 0)
        task->start = moveByDuration(task->finish, m_row.duration, false);
    task->lateStart = startSecs(m_row.lateStart);
    task->lateFinish = finishSecs(m_row.lateFinish);
}

void ExcelRowImport::placeUndatedRows()
{
    // Rows without a date that could be read start where the plan starts, as in Microsoft
    // Project; only a sheet without any date puts them on today.
    if (m_planStart == 0)
        return;
    for (const Undated &row : qAsConst(m_undated)) {
        VLTaskInfo *task = row.task;
        task->start = m_planStart;
        const unsigned int finish = moveByDuration(task->start, row.duration, true);
        task->finish = task->milestone ? task->start : finish > task->start ? finish : task->start + kDaySecs;
        task->durationSecs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, task->durationUnits);
    }
}

void ExcelRowImport::finishTaskRow(VLTaskInfo *task)
{
    // A row with one of its dates keeps it: the other lies one day away.
    if (task->start == 0 && task->finish == 0) {
        task->start = m_doc->todayMidnightSecs();
        task->finish = task->start + kDaySecs;
    } else if (task->start == 0) {
        task->start = task->finish > kDaySecs ? task->finish - kDaySecs : 0;
    }
    if (task->start != 0 && isMilestoneRow()) {
        task->milestone = true;
        task->finish = task->start;
    } else if (task->finish <= task->start) {
        task->finish = task->start + kDaySecs;
    }
    if (m_row.lateStart.isValid() && m_row.lateFinish == m_row.lateStart && m_row.lateFinish.time() != QTime(0, 0))
        task->lateFinish = task->lateStart;
    task->durationSecs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, task->durationUnits);
    // Every task needs an id of its own: parents and links go by id.
    if (task->id == 0 || m_ids.contains(task->id))
        task->id = m_maxId + 1;
    m_ids.insert(task->id);
    m_maxId = qMax(m_maxId, task->id);
    m_names.insert(task->name.trimmed());
    // An outline cannot skip a level: a deeper level hangs under the row before it.
    task->level = qBound(1, task->level, m_previousLevel + 1);
    m_previousLevel = task->level;
    task->initFont();
    task->parentId = 0;
    if (VLTaskInfo *parent = m_lastOfLevel.value(task->level - 1, nullptr)) {
        task->parentId = parent->id;
        parent->insertTaskChildID(parent->childIds.size(), task->id);
        parent->font.setWeight(75);
    }
    m_lastOfLevel.insert(task->level, task);
    m_doc->appendTaskInfoList(task);
    m_doc->rowColumnData->rowHeightList.append(kRowHeight);
}

void ExcelRowImport::updateTaskInfoParentID(VLDocument *doc, VLTaskInfo *task)
{
    if (!doc || !task)
        return;
    if (task->level <= 1) {
        task->parentId = 0;
        return;
    }
    for (int pos = doc->taskInfoList.size() - 1; pos >= 0; --pos) {
        VLTaskInfo *candidate = doc->taskInfoList.at(pos);
        if (candidate->level == task->level - 1) {
            task->parentId = candidate->id;
            candidate->insertTaskChildID(candidate->childIds.size(), task->id);
            candidate->font.setWeight(75);
            break;
        }
    }
    task->initFont();
}

void ExcelRowImport::importResources(const ExcelSheet &sheet)
{
    importResources(ExcelSheetRows(sheet));
}

void ExcelRowImport::importResources(const ExcelRowSource &sheet)
{
    ResourceInfoData *sheetData = m_doc ? m_doc->resourceInfoData : nullptr;
    if (!sheetData || sheet.rowCount() < 1 || sheet.columnCount() < 1)
        return;
    sheetData->clearResourceInfoData();
    const QVector<int> fields =
        columnFields(sheet, ExcelTitles::ResourceType, namedFields(ExcelTitles::s_resourcNames));
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const QVector<ExcelCell> row = sheet.row(r);
        if (isBlankRow(row))
            continue;
        auto *info = new ResourceInfo;
        for (const ExcelCell &cell : row) {
            const int field = fields.value(cell.column, -1);
            if (field >= 0)
                applyResourceField(info, field, VLXmlText::carried(cell.text));
        }
        finishResourceRow(info, r);
        sheetData->resourceInfoList.append(info);
    }
}

namespace {
// The cost unit named after the last "/" of a rate; per hour when there is none or it is unknown.
int costUnitOf(const QString &text)
{
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    const int unit = slash >= 0 ? ResourceInfoData::getCostUnitIndex(text.mid(slash).trimmed()) : -1;
    return unit >= 0 ? unit : 1;
}
} // namespace

void ExcelRowImport::applyResourceField(ResourceInfo *info, int field, const QString &text)
{
    switch (field) {
    case ExcelTitles::ResId: info->id = intOf(text); break;
    case ExcelTitles::ResName: info->name = text.trimmed(); break;
    case ExcelTitles::ResMaxUnits: info->maxUnits = qMax(0.0, numberOf(text, 1) / 100.0); break;
    case ExcelTitles::ResType: {
        const int type = m_doc->resourceInfoData->getTypeIndex(text.trimmed());
        info->type = type >= 0 && type <= 4 ? type : 0;
        break;
    }
    case ExcelTitles::ResStandardRate:
        info->cost = numberOf(text, 2);
        info->costUnit = costUnitOf(text);
        break;
    case ExcelTitles::ResOvertimeRate:
        info->overtimeCost = numberOf(text, 2);
        info->overtimeUnit = costUnitOf(text);
        break;
    case ExcelTitles::ResCostPer: info->costPer = numberOf(text, 2); break;
    case ExcelTitles::ResGroup: info->group = text; break;
    case ExcelTitles::ResEmail: info->email = text; break;
    case ExcelTitles::ResNotes: info->notes = text; break;
    default: break;
    }
}

void ExcelRowImport::finishResourceRow(ResourceInfo *info, int row)
{
    if (info->name.isEmpty())
        info->name = ExcelTitles::s_workAssignNames.value(ExcelTitles::AssignResource) + QString::number(row);
    info->name = m_doc->resourceInfoData->differentSuffixResourceName(info->name);
}

void ExcelRowImport::importAssignments(const ExcelSheet &sheet)
{
    importAssignments(ExcelSheetRows(sheet));
}

void ExcelRowImport::importAssignments(const ExcelRowSource &sheet)
{
    if (!m_doc || !m_doc->resourceInfoData || sheet.rowCount() < 2 || sheet.columnCount() < 1)
        return;
    const QVector<int> fields =
        columnFields(sheet, ExcelTitles::AssignType, namedFields(ExcelTitles::s_workAssignNames));
    // The rows look tasks up by trimmed name, the first of a name winning.
    QHash<QString, VLTaskInfo *> taskOfName;
    taskOfName.reserve(m_doc->taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(m_doc->taskInfoList)) {
        const QString name = task->name.trimmed();
        if (!taskOfName.contains(name))
            taskOfName.insert(name, task);
    }
    AssignState state;
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const QVector<ExcelCell> row = sheet.row(r);
        if (isBlankRow(row))
            continue;
        for (const ExcelCell &cell : row) {
            const int field = fields.value(cell.column, -1);
            if (field == ExcelTitles::AssignTask)
                state.task = taskOfName.value(VLXmlText::carried(cell.text).trimmed(), nullptr);
            else if (field >= 0)
                applyAssignField(state, field, VLXmlText::carried(cell.text));
        }
        completeAssignment(state);
    }
}

void ExcelRowImport::applyAssignField(AssignState &state, int field, const QString &text)
{
    const QString trimmed = text.trimmed();
    switch (field) {
    case ExcelTitles::AssignResource:
        state.resourceName = trimmed;
        if (state.task && !state.task->isParent())
            state.task->addOrDelResourceByName(m_doc, state.resourceName, true);
        break;
    case ExcelTitles::AssignWork:
        state.work = numberOf(text, 1);
        if (trimmed.endsWith(QLatin1String("min")))
            state.work /= 60.0;
        break;
    case ExcelTitles::AssignUnit:
        state.units = numberOf(text, 2);
        if (trimmed.endsWith(QLatin1Char('%')))
            state.units /= 100.0;
        break;
    default: break;
    }
}

void ExcelRowImport::completeAssignment(AssignState &state)
{
    Resource *assignment = state.task ? state.task->getResourceByName(state.resourceName) : nullptr;
    if (!assignment)
        return;
    VLTaskInfo *task = state.task;
    if (assignment->type != 0) {
        assignment->workSecs = 0;
        assignment->units = state.units;
    } else {
        const double hours = workingHoursPerDay(m_doc);
        const double days = VLTaskInfo::getDurationValue(m_doc, task->durationSecs, int(task->durationUnits));
        // Without working hours or duration the work says nothing about the units.
        const double span = days * hours;
        double units = span > 0.0 ? state.work / span : 0.0;
        if (!std::isfinite(units) || units <= state.units)
            units = state.units;
        state.units = units;
        assignment->units = units;
        assignment->workSecs = clampedSecs(double(task->durationSecs) * units);
    }
    task->updateCostAndWork(m_doc);
}
