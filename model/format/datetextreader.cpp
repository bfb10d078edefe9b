/*
 * Reads dates, with or without a time, from free text in many languages, and judges whether a text
 * or a format puts the day before the month. The constructors fill two tables of names, single
 * words and phrases, in which a name added earlier keeps its meaning. A text is cut into numbers,
 * words and separators, from which parse picks the time first and then the date. Reading a date
 * and looking for evidence share that parse, but the reader's order matters just for reading,
 * where it settles dates such as 3/4/2025. A text that cannot be followed gives an invalid date or
 * no evidence.
 */
#include "datetextreader.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace {
// Scripts written without blanks between words: a name there ends wherever it ends.
bool isUnspacedScript(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF)
           || (u >= 0xFF00 && u <= 0xFFEF);
}

// Combining marks belong to the word, since a name written with them would otherwise break in the
// middle.
bool isWordChar(QChar c)
{
    return c.isLetter() || c.isMark();
}

// A name's key: lower case, blanks trimmed, without the dot of an abbreviation ("Sept." is "sept").
QString keyOf(const QString &text)
{
    QString key = text.trimmed().toLower();
    while (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    // Trimmed again because taking off the dot can bare a blank: "sept ." becomes "sept " and then
    // "sept".
    return key.trimmed();
}

// Tells which table a key belongs in. The word lookup in tokenize takes an unbroken run of
// letters, so a key with a blank, dot or digit in it, such as "a. m", or one in an unspaced script
// has to be found by matchPhrase.
bool isPhrase(const QString &key)
{
    for (QChar c : key) {
        if (!isWordChar(c) || isUnspacedScript(c))
            return true;
    }
    return false;
}

// A year of two digits means 1930 to 2029, as the spreadsheets read it.
int fullYear(int value, int digits)
{
    // The count of digits written decides, not the value: "0025" stays 25, while "25" is 2025,
    // "29" is 2029 and "30" is 1930.
    if (digits > 2)
        return value;
    return value < 30 ? 2000 + value : 1900 + value;
}
} // namespace

// One piece of the text. The digit count is kept beside the value because "05" and "0005" differ
// as years, and name means something just when known is set.
struct DateTextReader::Token
{
    enum Kind : qint8 { Number, Word, Separator };
    Kind kind = Separator;
    bool known = false;
    // An unknown word that may stand in a date: the "T" of ISO 8601 and zone names.
    bool ignorable = false;
    qint8 digits = 0;
    ushort separator = 0;
    int value = 0;
    Name name;
};

struct DateTextReader::Parts
{
    int year = 0;
    int month = 0;
    int day = 0;
    // Day and month are both 12 or less and differ: month and day as if month first.
    bool ambiguous = false;
    Evidence evidence = NoEvidence;
    // -1 says that no time was found, which keeps "no time" apart from midnight until read turns
    // it into 0.
    int hour = -1;
    int minute = 0;
    int second = 0;
    // 0 is none, 1 is before noon and 2 after noon, as in the name tables.
    int meridiem = 0;
};

DateTextReader::DateTextReader(const QList<QLocale> &locales, Order order)
    : m_order(order)
{
    // The order of these steps is the order of precedence: English first, then the given locales
    // in their order, then the rest.
    addFixedNames();
    for (const QLocale &locale : locales)
        addLocale(locale);
    // A workbook may come from a plan in any language, whatever this machine's is.
    addUnknownNames(everyLocale());
}

// Builds the table that the other constructor borrows from. It must not call everyLocale itself,
// which would enter the initialization of the static reader again.
DateTextReader::DateTextReader(EveryLocale)
{
    addFixedNames();
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    // The list's own entries may carry the default locale's names: each is made again.
    for (const QLocale &locale : all)
        addLocale(QLocale(locale.language(), locale.script(), locale.country()));
}

const DateTextReader &DateTextReader::everyLocale()
{
    // Built at the first call and kept until the program ends, because going through every locale
    // is too much work to repeat for each reader.
    static const DateTextReader reader{EveryLocale()};
    return reader;
}

void DateTextReader::addUnknownNames(const DateTextReader &other)
{
    for (auto it = other.m_words.cbegin(); it != other.m_words.cend(); ++it) {
        // A word known already is skipped and not merged as in addName, so a language outside the
        // reader's own cannot turn one of its months into a possible weekday.
        if (!m_words.contains(it.key()))
            m_words.insert(it.key(), it.value());
    }
    for (auto it = other.m_phrases.cbegin(); it != other.m_phrases.cend(); ++it) {
        QVector<QPair<QString, Name>> &phrases = m_phrases[it.key()];
        for (const auto &phrase : it.value()) {
            const bool known = std::any_of(phrases.cbegin(), phrases.cend(),
                                           [&](const QPair<QString, Name> &p) { return p.first == phrase.first; });
            if (known)
                continue;
            // Keeps each list ordered from long to short, which matchPhrase relies on; phrases of
            // equal length stay in the order they came.
            int at = 0;
            while (at < phrases.size() && phrases.at(at).first.size() >= phrase.first.size())
                ++at;
            phrases.insert(at, phrase);
        }
    }
}

// English, and the words of every language that stand between the parts of a date.
void DateTextReader::addFixedNames()
{
    // Goes first so that English meanings are in place before other languages add theirs.
    addLocale(QLocale::c());
    // English abbreviations Qt's table does not hold.
    const char *const extraMonths[][2] = {{"sept", "9"}};
    for (const auto &extra : extraMonths) {
        Name name;
        name.month = qint8(QByteArray(extra[1]).toInt());
        addName(QLatin1String(extra[0]), name);
    }
    Name weekday;
    weekday.weekday = true;
    for (const char *day : {"tues", "thur", "thurs", "weds"})
        addName(QLatin1String(day), weekday);
    Name am;
    am.meridiem = 1;
    Name pm;
    pm.meridiem = 2;
    // Written without the last dot, as keyOf would leave them; tokenize steps over that dot in the
    // text.
    for (const char *text : {"am", "a.m", "a. m"})
        addName(QLatin1String(text), am);
    for (const char *text : {"pm", "p.m", "p. m"})
        addName(QLatin1String(text), pm);
    // Words between the parts of a long date: "1 de septiembre de 2025", "1er", "2025 г.", 年月日.
    Name filler;
    // Fillers have neither month nor meridiem, so parse passes over them. Being known is what
    // counts: an unknown word after the first number would make it give up.
    filler.filler = true;
    // These names go beyond Latin-1 and have to be decoded as UTF-8, unlike the plain ASCII lists
    // above.
    for (const char *word : {"of", "at", "de", "del", "às", "as", "a las", "à", "le", "um", "den", "alle", "г",
                             "в", "lúc", "ngày", "年", "月", "日", "号", "년", "월", "일"})
        addName(QString::fromUtf8(word), filler);
}

void DateTextReader::addLocale(const QLocale &locale)
{
    for (int m = 1; m <= 12; ++m) {
        Name name;
        name.month = qint8(m);
        // Some languages inflect a month inside a date and use another form when it stands alone,
        // so both forms are taken, long and short.
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            addName(locale.monthName(m, type), name);
            addName(locale.standaloneMonthName(m, type), name);
        }
    }
    Name weekday;
    weekday.weekday = true;
    for (int d = 1; d <= 7; ++d) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            addName(locale.dayName(d, type), weekday);
            addName(locale.standaloneDayName(d, type), weekday);
        }
    }
    Name am;
    am.meridiem = 1;
    addName(locale.amText(), am);
    Name pm;
    pm.meridiem = 2;
    addName(locale.pmText(), pm);
}

void DateTextReader::addName(const QString &text, const Name &name)
{
    const QString key = keyOf(text);
    // A locale may have no text for a name, and an empty key would have no first character to file
    // it under.
    if (key.isEmpty())
        return;
    auto merge = [&name](Name &known) {
        // The first language keeps a name's meaning; a later one may only add a kind.
        if (known.month == 0 && known.meridiem == 0)
            known.month = name.month;
        if (known.meridiem == 0 && known.month == 0)
            known.meridiem = name.meridiem;
        // The weekday flag adds up while the month stays: "mar" is March in English and becomes a
        // possible weekday too once Spanish is added. A name remains a filler while all its uses
        // are fillers.
        known.weekday = known.weekday || name.weekday;
        known.filler = known.filler && name.filler;
    };
    if (!isPhrase(key)) {
        auto it = m_words.find(key);
        if (it == m_words.end())
            m_words.insert(key, name);
        else
            merge(*it);
        return;
    }
    // Phrases are filed under their first character, already in lower case, so a lookup compares
    // few of them.
    QVector<QPair<QString, Name>> &phrases = m_phrases[key.at(0)];
    for (auto &phrase : phrases) {
        if (phrase.first == key) {
            merge(phrase.second);
            return;
        }
    }
    // Longer phrases stand first; otherwise the filler 日 would be taken from the front of 日曜日 and
    // leave the rest unread.
    int at = 0;
    while (at < phrases.size() && phrases.at(at).first.size() >= key.size())
        ++at;
    phrases.insert(at, qMakePair(key, name));
}

// Returns the length of the longest phrase that starts at this position, or 0, in which case name
// is untouched.
int DateTextReader::matchPhrase(const QString &text, int at, Name &name) const
{
    const auto found = m_phrases.constFind(text.at(at).toLower());
    if (found == m_phrases.constEnd())
        return 0;
    for (const auto &phrase : *found) {
        const int length = phrase.first.size();
        if (at + length > text.size()
            || QStringRef(&text, at, length).compare(phrase.first, Qt::CaseInsensitive) != 0)
            continue;
        // A phrase must end where a word or number ends: "a las" does not match in "a last", nor a
        // name ending in 1 in front of another digit. Unspaced scripts are exempt, as the next
        // word follows directly there.
        const QChar last = phrase.first.at(length - 1);
        if (at + length < text.size() && !isUnspacedScript(last)) {
            const QChar next = text.at(at + length);
            if ((isWordChar(last) && isWordChar(next)) || (last.isDigit() && next.isDigit()))
                continue;
        }
        name = phrase.second;
        return length;
    }
    return 0;
}

bool DateTextReader::tokenize(const QString &text, QVector<Token> &tokens) const
{
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        Token token;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c.isDigit()) {
            token.kind = Token::Number;
            int digits = 0;
            while (i < n && text.at(i).isDigit()) {
                // Nine digits fit an int with room to spare, so the value cannot overflow; a
                // longer run rejects the whole text.
                if (++digits > 9)
                    return false;
                token.value = token.value * 10 + text.at(i).digitValue();
                ++i;
            }
            token.digits = qint8(digits);
        } else if (isWordChar(c)) {
            token.kind = Token::Word;
            // Phrases come before single words, since the run of letters below would take just the
            // "a" of "a las" or "a. m".
            const int length = matchPhrase(text, i, token.name);
            if (length > 0) {
                token.known = true;
                i += length;
            } else {
                int end = i;
                while (end < n && isWordChar(text.at(end)))
                    ++end;
                const QString word = text.mid(i, end - i).toLower();
                const auto found = m_words.constFind(word);
                token.known = found != m_words.constEnd();
                if (token.known)
                    token.name = *found;
                else
                    token.ignorable = word == QLatin1String("t") || word == QLatin1String("z")
                                      || word == QLatin1String("utc") || word == QLatin1String("gmt");
                i = end;
            }
            // The dot of an abbreviation: "Sept.", "Di.".
            if (i < n && text.at(i) == QLatin1Char('.'))
                ++i;
        } else {
            // Any other character becomes a separator by itself. The time search looks at which
            // one it is, the date search does not.
            token.separator = c.unicode();
            ++i;
        }
        tokens.append(token);
    }
    return true;
}

// On false, parts may be half filled and must be thrown away. On true the numbers are sorted into
// place but not checked for range; that is left to read.
bool DateTextReader::parse(const QString &text, Parts &parts) const
{
    QVector<Token> tokens;
    tokens.reserve(16);
    if (!tokenize(text, tokens))
        return false;
    const int count = tokens.size();
    QVector<bool> used(count, false);
    // Both helpers check the index as well, so the lookups ahead may run past the last token.
    auto isNumber = [&](int i, int maxDigits) {
        return i < count && tokens.at(i).kind == Token::Number && tokens.at(i).digits <= maxDigits;
    };
    auto isSeparator = [&](int i, char c) {
        return i < count && tokens.at(i).kind == Token::Separator && tokens.at(i).separator == ushort(c);
    };
    // The time: h:mm, h:mm:ss, h:mm:ss.fff.
    for (int i = 0; i + 2 < count; ++i) {
        // Minutes need exactly two digits, the hour one or two. The first match is taken, and its
        // tokens are marked so that the date search passes over them.
        if (!isNumber(i, 2) || !isSeparator(i + 1, ':') || !isNumber(i + 2, 2) || tokens.at(i + 2).digits != 2)
            continue;
        parts.hour = tokens.at(i).value;
        parts.minute = tokens.at(i + 2).value;
        used[i] = used[i + 1] = used[i + 2] = true;
        if (isSeparator(i + 3, ':') && isNumber(i + 4, 2)) {
            parts.second = tokens.at(i + 4).value;
            used[i + 3] = used[i + 4] = true;
            // The fraction of a second is marked as used but not stored; left unmarked, it would
            // count as a number of the date.
            if ((isSeparator(i + 5, '.') || isSeparator(i + 5, ',')) && isNumber(i + 6, 9))
                used[i + 5] = used[i + 6] = true;
        }
        break;
    }
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int numberCount = 0;
    int month = 0;
    // The name could be a weekday: it is one in another language, or it stands before the numbers.
    bool monthMayBeWeekday = false;
    for (int i = 0; i < count; ++i) {
        if (used.at(i))
            continue;
        const Token &token = tokens.at(i);
        if (token.kind == Token::Separator)
            continue;
        if (token.kind == Token::Number) {
            // "8 AM": an hour without minutes.
            if (parts.hour < 0 && i + 1 < count && tokens.at(i + 1).known && tokens.at(i + 1).name.meridiem
                && token.digits <= 2 && numberCount == 3 - (month ? 1 : 0)) {
                // Taken as the hour once the date has its numbers: three, or two beside a month
                // name. In "9/1/2025 8 AM" the 8 comes after three numbers, so it is the hour.
                parts.hour = token.value;
                continue;
            }
            if (numberCount == 3)
                return false;
            numbers[numberCount] = token.value;
            digits[numberCount] = token.digits;
            ++numberCount;
            continue;
        }
        if (!token.known) {
            // A word before the date is a weekday in a language not known here; later words say
            // something this reader cannot follow.
            if (token.ignorable || (numberCount == 0 && month == 0))
                continue;
            return false;
        }
        const Name &name = token.name;
        if (name.meridiem) {
            parts.meridiem = name.meridiem;
        } else if (name.month) {
            if (month && !monthMayBeWeekday)
                continue;
            // In "mar 1 sept 2025" the first name may be a weekday, since no number stands before
            // it, so "sept" replaces it. After a number, a month that is not also a weekday stays.
            month = name.month;
            monthMayBeWeekday = name.weekday || numberCount == 0;
        }
    }
    // A name and three numbers: the name was a weekday ("mar 29-12-09", martes).
    if (month && monthMayBeWeekday && numberCount == 3)
        month = 0;
    if (month) {
        if (numberCount != 2)
            return false;
        parts.month = month;
        // Beside a month name the longer number is the year: "2025 sept 1" has it first and "1
        // sept 2025" last. With two short numbers the first is the day, so "1 sept 25" is in 2025.
        if (digits[0] > 2 && digits[1] <= 2) {
            parts.year = numbers[0];
            parts.day = numbers[1];
        } else if (digits[0] <= 2) {
            parts.day = numbers[0];
            parts.year = fullYear(numbers[1], digits[1]);
            if (digits[1] == 3)
                return false;
        } else {
            return false;
        }
        return true;
    }
    if (numberCount != 3)
        return false;
    // A year in front needs four digits and is followed by month and day, as in 2025-09-01. That
    // order is fixed, so it is neither ambiguous nor evidence.
    if (digits[0] > 2) {
        if (digits[0] != 4 || digits[1] > 2 || digits[2] > 2)
            return false;
        parts.year = numbers[0];
        parts.month = numbers[1];
        parts.day = numbers[2];
        return true;
    }
    if (digits[1] > 2 || digits[2] == 3 || digits[2] > 4)
        return false;
    parts.year = fullYear(numbers[2], digits[2]);
    const int a = numbers[0];
    const int b = numbers[1];
    // A number above 12 can only be a day, which settles the order: 29/12/09 says day first,
    // 12/29/09 month first. If both are above 12, the month is out of range and read refuses the
    // date.
    if (a > 12 && b <= 12) {
        parts.day = a;
        parts.month = b;
        parts.evidence = SaysDayFirst;
    } else {
        parts.month = a;
        parts.day = b;
        if (b > 12 && a <= 12)
            parts.evidence = SaysMonthFirst;
        // With equal numbers, as in 5/5/2025, both orders give the same date and there is nothing
        // to decide.
        parts.ambiguous = a <= 12 && b <= 12 && a != b;
    }
    return true;
}

QDateTime DateTextReader::read(const QString &text) const
{
    Parts parts;
    if (text.isEmpty() || !parse(text, parts))
        return {};
    // parse filled the parts as if the month came first, so 3/4/2025 is 4 March until this swap
    // makes it 3 April.
    if (parts.ambiguous && m_order == DayFirst)
        qSwap(parts.day, parts.month);
    const QDate date(parts.year, parts.month, parts.day);
    if (!date.isValid() || parts.year < 1)
        return {};
    // A date without a time is read as midnight.
    int hour = qMax(0, parts.hour);
    if (parts.meridiem && parts.hour >= 0) {
        if (hour < 1 || hour > 12)
            return {};
        // 12 wraps to 0 before the half day is added: 12 AM is 0, 12 PM is 12 and 8 PM is 20.
        hour = hour % 12 + (parts.meridiem == 2 ? 12 : 0);
    }
    const QTime time(hour, parts.minute, parts.second);
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

// Does not use the reader's order, so it can be asked of texts in order to find out which order to
// read them with. Dates with a month name or a leading year give none.
DateTextReader::Evidence DateTextReader::evidence(const QString &text) const
{
    Parts parts;
    if (text.isEmpty() || !parse(text, parts))
        return NoEvidence;
    return parts.evidence;
}

// Looks for the first day and the first month written as numbers; if either is absent the answer
// is MonthFirst.
DateTextReader::Order DateTextReader::orderOfFormat(const QString &format)
{
    int dayAt = -1;
    int monthAt = -1;
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // Letters between single quotes are literal text; a doubled quote switches twice and so
        // changes nothing.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        // Runs of three or more letters are names of weekdays or months and do not count: in "ddd
        // dd/MM/yyyy" the day is found at 4 and the month at 7, which is day first.
        if (!quoted && run <= 2) {
            if (c == QLatin1Char('d') && dayAt < 0)
                dayAt = i;
            else if (c == QLatin1Char('M') && monthAt < 0)
                monthAt = i;
        }
        i += run;
    }
    return dayAt >= 0 && monthAt >= 0 && dayAt < monthAt ? DayFirst : MonthFirst;
}
