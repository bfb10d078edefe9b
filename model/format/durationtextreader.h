#ifndef DURATIONTEXTREADER_H
#define DURATIONTEXTREADER_H

#include "vlganttmodule_export.h"

#include <QString>

// Reads the duration texts that Microsoft Project's Excel export and spreadsheets write: a
// number with "." or "," as decimal mark, then a unit word or abbreviation ("42 days", "2,8 wks",
// "16 hrs", "90 min", "1 mon", "14 días", "3 Tage", "2 semaines"). A trailing "?" (an estimate)
// is read past; a number without a unit counts days. The unit words are English (Microsoft
// Project's and our own export's) and those of the languages whose Microsoft Project versions
// are common.
class VLGANTTMODULE_EXPORT DurationTextReader
{
public:
    enum Unit { Minute, Hour, Day, Week, Month, Quarter, Year };

    struct Duration
    {
        double amount = 0.0;
        Unit unit = Day;
        bool valid = false;
    };

    // Invalid for an empty text, a negative or missing number, and a unit word not known.
    static Duration read(const QString &text);
    // The unit of a word ("wks", "días"); false for a word that names none.
    static bool unitOfWord(const QString &word, Unit &unit);

private:
    DurationTextReader() = delete;
};

#endif
