#ifndef GANTTTIMESCALE_H
#define GANTTTIMESCALE_H

#include <QDateTime>
#include <QString>

// The texts of the chart's two timescale tiers, apart from any painting, so that each label
// can be checked on its own. Units are TimeUnit values; widths are the unit widths 20, 60
// and 100 (other widths read as the nearest of those below them, 20 at least).
class GanttTimescale
{
public:
    // What the upper tier shows at a tick of the minor unit.
    enum UpperKind { NoLabel, YearShort, YearLong, Period, Hour };

    // The document's default date format.
    static QString defaultDateFormat();
    // The default format as the lower tier uses it: the long English weekday form shortened.
    static QString lowerDateFormat();

    static QString lowerLabel(int minorUnit, int unitWidth, const QDateTime &tick);
    static QString yearLabel(bool longForm, int minorUnit, int unitWidth, const QDateTime &tick);
    static QString periodLabel(int majorUnit, int minorUnit, int unitWidth, const QDateTime &tick);
    static QString hourLabel(const QDateTime &tick);
    static QString upperLabel(UpperKind kind, int majorUnit, int minorUnit, int unitWidth, const QDateTime &tick);

    // The label a tick starts, for every minor unit but the week (whose labels fall between
    // ticks, see the chart). firstHour is the first working hour of the hour and minute scales.
    static UpperKind upperKind(int majorUnit, int minorUnit, const QDateTime &tick, int firstHour);
    // Whether a day begins a period of the major unit: 1 January, a quarter's or a month's
    // first day, a Monday, or any day under a day major.
    static bool startsPeriod(int majorUnit, const QDate &date);

    static int widthClass(int unitWidth);
};

#endif
