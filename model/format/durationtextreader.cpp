/*
 * Turns a short text such as "2,8 wks" into an amount and a unit. DurationTextReader::read()
 * strips blanks and trailing question marks, leadingNumber() evaluates the numeric start, and the
 * rest is looked up through unitOfWord() as one unit word. The pieces are tied by position: the
 * end index that leadingNumber() sets is where the unit word begins. The lookup table is built
 * once from constant data and only read afterwards, so one call does not influence the next.
 */
#include "durationtextreader.h"

#include <QHash>

namespace {
using Unit = DurationTextReader::Unit;

// Plain pointers and enum values, so the list below can stay a constant array; it becomes a hash
// in unitWords().
struct UnitWord
{
    // UTF-8 and in lower case. The lookup is exact and read() lower-cases its text, so an entry
    // with a capital would not be found from there.
    const char *word;
    Unit unit;
};

// English as Microsoft Project abbreviates it, then Spanish, Portuguese, French, German,
// Italian, Russian, Vietnamese and Chinese. No word names two units.
const UnitWord kUnitWords[] = {
    {"m", Unit::Minute}, {"min", Unit::Minute}, {"mins", Unit::Minute}, {"minute", Unit::Minute},
    {"minutes", Unit::Minute}, {"h", Unit::Hour}, {"hr", Unit::Hour}, {"hrs", Unit::Hour},
    {"hour", Unit::Hour}, {"hours", Unit::Hour}, {"d", Unit::Day}, {"dy", Unit::Day},
    {"dys", Unit::Day}, {"day", Unit::Day}, {"days", Unit::Day}, {"w", Unit::Week},
    {"wk", Unit::Week}, {"wks", Unit::Week}, {"week", Unit::Week}, {"weeks", Unit::Week},
    {"mo", Unit::Month}, {"mon", Unit::Month}, {"mons", Unit::Month}, {"month", Unit::Month},
    {"months", Unit::Month}, {"q", Unit::Quarter}, {"qtr", Unit::Quarter}, {"quarter", Unit::Quarter},
    {"quarters", Unit::Quarter}, {"y", Unit::Year}, {"yr", Unit::Year}, {"yrs", Unit::Year},
    {"year", Unit::Year}, {"years", Unit::Year},
    // es, pt
    {"minuto", Unit::Minute}, {"minutos", Unit::Minute}, {"hora", Unit::Hour}, {"horas", Unit::Hour},
    {"día", Unit::Day}, {"días", Unit::Day}, {"dia", Unit::Day}, {"dias", Unit::Day},
    {"semana", Unit::Week}, {"semanas", Unit::Week}, {"sem", Unit::Week}, {"mes", Unit::Month},
    {"meses", Unit::Month}, {"mês", Unit::Month},
    // fr
    {"mn", Unit::Minute}, {"heure", Unit::Hour}, {"heures", Unit::Hour}, {"j", Unit::Day},
    {"jour", Unit::Day}, {"jours", Unit::Day}, {"semaine", Unit::Week}, {"semaines", Unit::Week},
    {"mois", Unit::Month},
    // de
    {"minuten", Unit::Minute}, {"std", Unit::Hour}, {"stunde", Unit::Hour}, {"stunden", Unit::Hour},
    {"t", Unit::Day}, {"tag", Unit::Day}, {"tage", Unit::Day}, {"tagen", Unit::Day},
    {"wo", Unit::Week}, {"woche", Unit::Week}, {"wochen", Unit::Week}, {"monat", Unit::Month},
    {"monate", Unit::Month}, {"monaten", Unit::Month},
    // it
    {"minuti", Unit::Minute}, {"ora", Unit::Hour}, {"ore", Unit::Hour}, {"g", Unit::Day},
    {"gg", Unit::Day}, {"giorno", Unit::Day}, {"giorni", Unit::Day}, {"sett", Unit::Week},
    {"settimana", Unit::Week}, {"settimane", Unit::Week}, {"mese", Unit::Month}, {"mesi", Unit::Month},
    // ru
    {"мин", Unit::Minute}, {"минута", Unit::Minute}, {"минуты", Unit::Minute}, {"минут", Unit::Minute},
    {"ч", Unit::Hour}, {"час", Unit::Hour}, {"часа", Unit::Hour}, {"часов", Unit::Hour},
    {"д", Unit::Day}, {"дн", Unit::Day}, {"день", Unit::Day}, {"дня", Unit::Day}, {"дней", Unit::Day},
    {"нед", Unit::Week}, {"неделя", Unit::Week}, {"недели", Unit::Week}, {"недель", Unit::Week},
    {"мес", Unit::Month}, {"месяц", Unit::Month}, {"месяца", Unit::Month}, {"месяцев", Unit::Month},
    // vi
    {"phút", Unit::Minute}, {"giờ", Unit::Hour}, {"ngày", Unit::Day}, {"tuần", Unit::Week},
    {"tháng", Unit::Month},
    // zh
    {"分钟", Unit::Minute}, {"小时", Unit::Hour}, {"工时", Unit::Hour}, {"天", Unit::Day},
    {"工作日", Unit::Day}, {"个工作日", Unit::Day}, {"周", Unit::Week}, {"星期", Unit::Week},
    {"月", Unit::Month}, {"个月", Unit::Month},
};

// Hands out the one shared table by constant reference, so callers search it without copying.
const QHash<QString, Unit> &unitWords()
{
    // A local static is filled on the first call, and C++ makes other threads wait until that is
    // done.
    static const QHash<QString, Unit> words = [] {
        QHash<QString, Unit> table;
        // insert() replaces the value of a key already present, so a word listed twice with
        // different units would silently take the later one.
        for (const UnitWord &entry : kUnitWords)
            table.insert(QString::fromUtf8(entry.word), entry.unit);
        return table;
    }();
    return words;
}

// The number at the start of text, with "." or "," as decimal mark; with both, or with one of
// them more than once, the last mark is the decimal one and the others group thousands.
bool leadingNumber(const QString &text, int &end, double &value)
{
    // First pass: find how far digits and marks reach, and which mark came last. A sign is
    // neither, so "-3" stops at once with end 0.
    end = 0;
    int lastMark = -1;
    int marks = 0;
    bool mixed = false;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // Comparing with the previous mark is enough: as soon as two neighbouring marks
            // differ, both kinds occur.
            if (lastMark >= 0 && text.at(lastMark) != c)
                mixed = true;
            lastMark = end;
            ++marks;
        } else if (!c.isDigit()) {
            break;
        }
        ++end;
    }
    // A single mark is decimal even before three digits, so "1,234" is 1.234. In "1.234,5" the
    // marks differ and the last one is decimal, giving 1234.5. The same mark repeated, as in
    // "1.234.567", leaves -1 here, so all the digits join the whole part: 1234567.
    const int decimalAt = (marks == 1 || mixed) ? lastMark : -1;
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    int digits = 0;
    // Second pass: marks are skipped and digits go to one side of decimalAt or the other. For
    // "2,8" whole becomes 2, scale 0.1 and fraction 0.8.
    for (int i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit())
            continue;
        ++digits;
        if (decimalAt >= 0 && i > decimalAt) {
            scale /= 10.0;
            fraction += scale * c.digitValue();
        } else {
            whole = whole * 10.0 + c.digitValue();
        }
    }
    value = whole + fraction;
    // Marks alone, such as ".", are scanned but are no number; "5." and ".5" both are.
    return digits > 0;
}
} // namespace

// Expects the word already trimmed and in lower case. The unit is written only on success, so the
// caller's value survives a failed lookup.
bool DurationTextReader::unitOfWord(const QString &word, Unit &unit)
{
    const auto found = unitWords().constFind(word);
    if (found == unitWords().constEnd())
        return false;
    unit = *found;
    return true;
}

// The result starts out invalid and each early return hands it back untouched, so a failure
// carries amount 0 and the unit Day.
DurationTextReader::Duration DurationTextReader::read(const QString &text)
{
    Duration result;
    QString rest = text.trimmed();
    // "5 days?" is an estimate of five days.
    while (rest.endsWith(QLatin1Char('?')))
        rest = rest.left(rest.size() - 1).trimmed();
    int end = 0;
    double amount = 0.0;
    if (rest.isEmpty() || !leadingNumber(rest, end, amount))
        return result;
    // Everything after the number must be one known word: "3 days 4 hrs" leaves "days 4 hrs",
    // which is not in the table, and the text is refused.
    QString word = rest.mid(end).trimmed().toLower();
    // Abbreviation dots go before the lookup, so "wks." is found as "wks".
    while (word.endsWith(QLatin1Char('.')))
        word.chop(1);
    // Stays in force when no word follows: "42" is 42 days.
    Unit unit = Day;
    if (!word.isEmpty() && !unitOfWord(word, unit))
        return result;
    result.amount = amount;
    result.unit = unit;
    result.valid = true;
    return result;
}
