// The document's working-time values: option texts and durations between dates.
#include "vldocument.h"

#include "vldaytime.h"
#include "vltaskinfo.h"

#include <QStringList>

#include <cmath>

double VLDocument::getDurationValue(unsigned int start, unsigned int finish, unsigned int unit, bool rounded)
{
    // The dates are unsigned, so equal or reversed ones return 0 here before any duration is
    // computed.
    if (start >= finish)
        return 0;
    const double v = VLTaskInfo::getDurationValue(this, VLTaskInfo::getDurationSecs(this, start, finish, unit), int(unit));
    if (!rounded)
        return v;
    // The shown precision: whole minutes, three decimals for years and quarters, else one.
    const int decimals = unit == UnitMinute ? 0 : (unit == UnitYear || unit == UnitQuarter ? 3 : 1);
    // With one decimal the scale is 10, so 1.26 becomes 12.6, rounds to 13 and returns 1.3.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

QString VLDocument::workDaysText() const
{
    QStringList parts;
    for (bool flag : workDays)
        parts.append(flag ? QStringLiteral("1") : QStringLiteral("0"));
    return parts.join(QLatin1Char(';'));
}

void VLDocument::parseWorkDaysText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    // Days beyond a short text keep their flags, and pieces past the seventh are ignored. Any
    // piece other than exactly "1" clears its day.
    for (int day = 0; day < 7 && day < parts.size(); ++day)
        workDays[day] = parts.at(day) == QLatin1String("1");
}

namespace {
QString joinPeriodSecs(const QList<VLDayTime *> &periods, bool starts)
{
    QStringList parts;
    for (const VLDayTime *period : periods) {
        // Null entries add no piece, not even an empty one.
        if (period)
            parts.append(QString::number(starts ? period->startSecs : period->finishSecs));
    }
    return parts.join(QLatin1Char(';'));
}
} // namespace

QString VLDocument::dayTimeStartText() const
{
    return joinPeriodSecs(dayTimeList, true);
}

QString VLDocument::dayTimeFinishText() const
{
    return joinPeriodSecs(dayTimeList, false);
}

// Appends one period per piece without clearing the list. Run it before parseDayTimeFinishText,
// which creates no periods itself.
void VLDocument::parseDayTimeStartText(const QString &text)
{
    for (const QString &piece : text.split(QLatin1Char(';')))
        dayTimeList.append(new VLDayTime(piece.toUInt(), 43200));
}

void VLDocument::parseDayTimeFinishText(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char(';'));
    // Pairs pieces with periods by position: surplus pieces are dropped, and periods without a
    // piece keep their finish. Text that is not a number becomes 0.
    for (int i = 0; i < pieces.size() && i < dayTimeList.size(); ++i) {
        if (dayTimeList.at(i))
            dayTimeList[i]->finishSecs = pieces.at(i).toUInt();
    }
}
