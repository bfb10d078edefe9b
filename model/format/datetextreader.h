#ifndef DATETEXTREADER_H
#define DATETEXTREADER_H

#include "vlganttmodule_export.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVector>

// Reads the date texts that spreadsheets and Microsoft Project's Excel export write, in one pass
// over the text instead of one try per format: "9/1/25", "Mon 9/1/25 8:00 AM", "September 1,
// 2025 8:00 AM", "2025-09-01T08:00:00", "mar 29-12-09 15:00", "1 de septiembre de 2025 8:00",
// "08 September 2025 8:00 SA", "2025年9月1日 上午8:00". Month and weekday names and AM/PM markers
// are those of English and of the locales given first, then those of every other locale Qt knows
// where they mean nothing yet; a leading weekday is skipped, not checked.
// A numeric date of three numbers is year first when the first has four digits; otherwise the
// year is last, and day and month follow the order given, unless one of them is above 12.
class VLGANTTMODULE_EXPORT DateTextReader
{
public:
    enum Order { MonthFirst, DayFirst };
    // What a text says about the order of day and month by itself.
    enum Evidence { NoEvidence, SaysMonthFirst, SaysDayFirst };

    explicit DateTextReader(const QList<QLocale> &locales = {}, Order order = MonthFirst);

    void setOrder(Order order) { m_order = order; }
    Order order() const { return m_order; }

    // The local date and time the text names (midnight without a time); invalid when the text is
    // no date this reader knows, or names none that exists (31 April, 25:00).
    QDateTime read(const QString &text) const;
    // SaysDayFirst for "29/12/09", SaysMonthFirst for "12/29/09", NoEvidence for "6/8/09" and
    // for anything that is no numeric date.
    Evidence evidence(const QString &text) const;

    // The order of a date pattern such as "dd/MM/yyyy" or "M/d/yy"; MonthFirst when it has no
    // numeric day and month.
    static Order orderOfFormat(const QString &format);

private:
    // What a word of the text can be; a name may be a month in one language and a weekday in
    // another ("mar": March, and martes).
    struct Name
    {
        qint8 month = 0;       // 1-12, 0 for none
        bool weekday = false;
        qint8 meridiem = 0;    // 1 before noon, 2 after
        bool filler = false;   // "de", "of", 年: read past
    };
    struct Token;
    struct Parts;

    // The names of every locale Qt knows, made once.
    struct EveryLocale {};
    explicit DateTextReader(EveryLocale);
    static const DateTextReader &everyLocale();
    // The names of other that this reader does not know in any meaning.
    void addUnknownNames(const DateTextReader &other);
    void addFixedNames();
    void addLocale(const QLocale &locale);
    void addName(const QString &text, const Name &name);
    bool tokenize(const QString &text, QVector<Token> &tokens) const;
    int matchPhrase(const QString &text, int at, Name &name) const;
    bool parse(const QString &text, Parts &parts) const;

    QHash<QString, Name> m_words;
    // Names with a blank, a dot or a digit inside, or in a script without blanks ("a. m.",
    // "tháng 9", "星期一"), by their first character, longest first.
    QHash<QChar, QVector<QPair<QString, Name>>> m_phrases;
    Order m_order = MonthFirst;
};

#endif
