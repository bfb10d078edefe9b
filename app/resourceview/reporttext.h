#ifndef REPORTTEXT_H
#define REPORTTEXT_H

#include <QString>

class VLDocument;

// The value texts shared by the reports and the resource table: numbers in the C form with
// trailing zeros dropped, money with the currency symbol in front, and date-times in the
// default date format followed by the time of day.
class ReportText
{
public:
    // formatNumber with that grouping and at most that many decimals.
    static QString number(double value, int group, int decimals);
    static QString currencySymbol();
    // The symbol directly followed by the amount with groups of three and two decimals.
    static QString money(double value);
    // A stored start as it stands, a finish one second earlier (an end at midnight shows on the
    // day before), in the program locale.
    static QString dateTime(VLDocument *document, unsigned int secs, bool isStart);
    // A finish, shown at its start when the span has no length.
    static QString finishDateTime(VLDocument *document, unsigned int start, unsigned int finish);
    // The short name of the hour ("h").
    static QString hourName(const VLDocument *document);
    // A fraction as a percentage with one decimal at most ("50%").
    static QString percent(double fraction);

private:
    ReportText() = delete;
};

#endif
