/*
 * Recognises the column titles of workbooks from other programs by hash lookup, with one hash per
 * sheet type built from a static table on first use. Table entries and looked-up titles pass
 * through the same normalization, so they meet in one form. The task hash also serves to tell a
 * sheet's language: each recognised title that belongs to a single language counts as a vote for
 * it.
 */
#include "excelfieldtitles.h"

#include "rowcolumndata.h"

#include <QHash>
#include <QMap>

namespace {
// The table rows fill these members by position, so their order must match the rows.
struct KnownTitle
{
    // Field numbers of different types overlap, so a field means something only together with its
    // type.
    ExcelTitles::ExportType type;
    int field;
    // The language only this title is in; empty for English and for words several languages share.
    const char *language;
    // Held as UTF-8 bytes and decoded when the hashes are built. Case and spacing do not matter
    // here, because the text is normalized before it becomes a key.
    const char *title;
};

// These values also serve as indexes into the three hashes built below, so they must stay within 0
// to 2.
constexpr ExcelTitles::ExportType T = ExcelTitles::TaskType;
constexpr ExcelTitles::ExportType R = ExcelTitles::ResourceType;
constexpr ExcelTitles::ExportType A = ExcelTitles::AssignType;
// Its value, 100, lies outside the grid's column ids, so the importer can handle both in one
// switch.
constexpr int Pred = ExcelFieldTitles::FieldPredecessors;

// The same title may stand under several types, as "task name" does for tasks and assignments.
// Within one type the first row of a title wins and later ones are ignored, so the order matters.
// A word that a second language also uses needs an empty language, as "fin" has; otherwise it
// would count as a vote for the wrong one.
const KnownTitle kTitles[] = {
    // Microsoft Project's Excel export (its titles and its map's field names), GanttProject.
    {T, RowColumnData::ColId, "", "id"},
    {T, RowColumnData::ColTask, "", "name"},
    {T, RowColumnData::ColTask, "", "task name"},
    {T, RowColumnData::ColStart, "", "start date"},
    {T, RowColumnData::ColStart, "", "begin date"},
    {T, RowColumnData::ColFinish, "", "finish date"},
    {T, RowColumnData::ColFinish, "", "end date"},
    {T, RowColumnData::ColFinish, "", "end"},
    {T, RowColumnData::ColProgress, "", "% complete"},
    {T, RowColumnData::ColProgress, "", "percent complete"},
    {T, RowColumnData::ColResources, "", "resource names"},
    {T, RowColumnData::ColOutlineLevel, "", "outline level"},
    {T, RowColumnData::ColBaselineStart, "", "baseline start"},
    {T, RowColumnData::ColBaselineFinish, "", "baseline finish"},
    {T, RowColumnData::ColBaselineCost, "", "baseline cost"},
    {T, RowColumnData::ColLateStart, "", "late start"},
    {T, RowColumnData::ColLateFinish, "", "late finish"},
    {T, RowColumnData::ColHyperlinks, "", "hyperlink"},
    {T, Pred, "", "predecessors"},
    {T, RowColumnData::ColSuccessors, "", "successors"},
    {R, ExcelTitles::ResName, "", "resource name"},
    {R, ExcelTitles::ResMaxUnits, "", "max.units"},
    {R, ExcelTitles::ResStandardRate, "", "std.rate"},
    {R, ExcelTitles::ResOvertimeRate, "", "ovt.rate"},
    {R, ExcelTitles::ResCostPer, "", "cost/use"},
    {R, ExcelTitles::ResCostPer, "", "cost per use"},
    {R, ExcelTitles::ResEmail, "", "email address"},
    {A, ExcelTitles::AssignTask, "", "task name"},
    {A, ExcelTitles::AssignResource, "", "resource name"},
    {A, ExcelTitles::AssignUnit, "", "units"},
    {A, ExcelTitles::AssignProgress, "", "% work complete"},
    // Words more than one language uses.
    {T, RowColumnData::ColFinish, "", "fin"},
    {T, RowColumnData::ColTask, "", "nome"},
    {T, RowColumnData::ColResources, "", "recursos"},
    {T, RowColumnData::ColNotes, "", "notas"},
    // Spanish
    {T, RowColumnData::ColTask, "es", "nombre"},
    {T, RowColumnData::ColTask, "es", "nombre de tarea"},
    {T, RowColumnData::ColDuration, "es", "duración"},
    {T, RowColumnData::ColStart, "es", "comienzo"},
    {T, Pred, "es", "predecesoras"},
    {T, RowColumnData::ColSuccessors, "es", "sucesoras"},
    {T, RowColumnData::ColResources, "es", "nombres de los recursos"},
    {T, RowColumnData::ColOutlineLevel, "es", "nivel de esquema"},
    {T, RowColumnData::ColProgress, "es", "% completado"},
    // Portuguese
    {T, RowColumnData::ColTask, "pt", "nome da tarefa"},
    {T, RowColumnData::ColDuration, "pt", "duração"},
    {T, RowColumnData::ColStart, "pt", "início"},
    {T, RowColumnData::ColStart, "pt", "data de início"},
    {T, RowColumnData::ColFinish, "pt", "término"},
    {T, RowColumnData::ColFinish, "pt", "data de fim"},
    {T, Pred, "pt", "predecessoras"},
    {T, Pred, "pt", "antecessores"},
    {T, RowColumnData::ColResources, "pt", "nomes dos recursos"},
    {T, RowColumnData::ColOutlineLevel, "pt", "nível da estrutura de tópicos"},
    // French
    {T, RowColumnData::ColId, "fr", "n°"},
    {T, RowColumnData::ColTask, "fr", "nom"},
    {T, RowColumnData::ColTask, "fr", "nom de la tâche"},
    {T, RowColumnData::ColDuration, "fr", "durée"},
    {T, RowColumnData::ColStart, "fr", "début"},
    {T, Pred, "fr", "prédécesseurs"},
    {T, RowColumnData::ColSuccessors, "fr", "successeurs"},
    {T, RowColumnData::ColResources, "fr", "noms ressources"},
    {T, RowColumnData::ColOutlineLevel, "fr", "niveau hiérarchique"},
    {T, RowColumnData::ColNotes, "fr", "remarques"},
    // German
    {T, RowColumnData::ColId, "de", "nr."},
    {T, RowColumnData::ColTask, "de", "vorgangsname"},
    {T, RowColumnData::ColDuration, "de", "dauer"},
    {T, RowColumnData::ColStart, "de", "anfang"},
    {T, RowColumnData::ColFinish, "de", "ende"},
    {T, Pred, "de", "vorgänger"},
    {T, RowColumnData::ColSuccessors, "de", "nachfolger"},
    {T, RowColumnData::ColResources, "de", "ressourcennamen"},
    {T, RowColumnData::ColOutlineLevel, "de", "gliederungsebene"},
    {T, RowColumnData::ColNotes, "de", "notizen"},
    // Italian
    {T, RowColumnData::ColTask, "it", "nome attività"},
    {T, RowColumnData::ColDuration, "it", "durata"},
    {T, RowColumnData::ColStart, "it", "inizio"},
    {T, RowColumnData::ColFinish, "it", "fine"},
    {T, Pred, "it", "predecessori"},
    {T, RowColumnData::ColResources, "it", "nomi risorse"},
    {T, RowColumnData::ColOutlineLevel, "it", "livello struttura"},
    // Russian
    {T, RowColumnData::ColTask, "ru", "название"},
    {T, RowColumnData::ColTask, "ru", "название задачи"},
    {T, RowColumnData::ColDuration, "ru", "длительность"},
    {T, RowColumnData::ColStart, "ru", "начало"},
    {T, RowColumnData::ColFinish, "ru", "окончание"},
    {T, Pred, "ru", "предшественники"},
    {T, RowColumnData::ColResources, "ru", "названия ресурсов"},
    {T, RowColumnData::ColOutlineLevel, "ru", "уровень структуры"},
    // Vietnamese
    {T, RowColumnData::ColTask, "vi", "tên tác vụ"},
    {T, RowColumnData::ColDuration, "vi", "thời lượng"},
    {T, RowColumnData::ColStart, "vi", "bắt đầu"},
    {T, RowColumnData::ColFinish, "vi", "kết thúc"},
    {T, RowColumnData::ColResources, "vi", "tên tài nguyên"},
    // Chinese
    {T, RowColumnData::ColId, "zh", "标识号"},
    {T, RowColumnData::ColTask, "zh", "任务名称"},
    {T, RowColumnData::ColDuration, "zh", "工期"},
    {T, RowColumnData::ColStart, "zh", "开始时间"},
    {T, RowColumnData::ColFinish, "zh", "完成时间"},
    {T, Pred, "zh", "前置任务"},
    {T, RowColumnData::ColResources, "zh", "资源名称"},
    {T, RowColumnData::ColOutlineLevel, "zh", "大纲级别"},
};

// What a lookup yields: the field for fieldOf() and the language for languageOf().
struct Known
{
    int field = -1;
    QString language;
};

// The hashes are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. C++ guarantees that this initialisation runs only once even if threads
// arrive together.
const QHash<QString, Known> &knownTitles(ExcelTitles::ExportType type)
{
    static const QVector<QHash<QString, Known>> tables = [] {
        // One hash per export type, indexed by the enum value.
        QVector<QHash<QString, Known>> sets(3);
        for (const KnownTitle &entry : kTitles) {
            QHash<QString, Known> &set = sets[entry.type];
            const QString key = ExcelFieldTitles::normalized(QString::fromUtf8(entry.title));
            // insert() would replace an existing entry, so this test is what lets the earlier row
            // win when two titles normalize alike.
            if (!set.contains(key))
                set.insert(key, Known{entry.field, QString::fromLatin1(entry.language)});
        }
        return sets;
    }();
    return tables.at(type);
}
} // namespace

// Lower-casing here does not depend on the user's locale, so the keys are the same on every
// machine. For example, " Start__Date " becomes "start date".
QString ExcelFieldTitles::normalized(const QString &title)
{
    QString text = title;
    // This comes before simplified(), so that runs of underscores and underscores at the ends
    // collapse like blanks.
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text.simplified().toLower();
}

// The whole normalized title must match; part of one is not enough. "Task_Name" gives ColTask for
// a task sheet, AssignTask for an assignment sheet and -1 for a resource sheet. An empty title
// gives -1, as the table has no empty entry.
int ExcelFieldTitles::fieldOf(ExcelTitles::ExportType type, const QString &title)
{
    const QHash<QString, Known> &table = knownTitles(type);
    const auto found = table.constFind(normalized(title));
    return found == table.constEnd() ? -1 : found->field;
}

// "Nombre", "Duración", "Comienzo" and "Fin" give "es" three votes, since "Fin" is shared and
// counts for none. A single vote is enough to decide, and a title that occurs twice votes twice.
QString ExcelFieldTitles::languageOf(const QStringList &titles)
{
    // The task hash is used because the resource and assignment rows of the table carry no
    // language.
    const QHash<QString, Known> &table = knownTitles(ExcelTitles::TaskType);
    QMap<QString, int> votes;
    for (const QString &title : titles) {
        const auto found = table.constFind(normalized(title));
        if (found != table.constEnd() && !found->language.isEmpty())
            ++votes[found->language];
    }
    QString best;
    int most = 0;
    // Set when another language equals the current top count and cleared when a higher count
    // appears: votes of 1, 1 and 2 end without a tie and the third language wins.
    bool tie = false;
    for (auto it = votes.constBegin(); it != votes.constEnd(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
            tie = false;
        } else if (it.value() == most) {
            tie = true;
        }
    }
    // An even split names no language. The importer then takes its date order from the program's
    // current date format instead of from a guessed locale.
    return tie ? QString() : best;
}
