#ifndef MSPROJECTTEXT_H
#define MSPROJECTTEXT_H

#include "vlganttmodule_export.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringRef>

struct VLDayTime;

// The text forms of Microsoft Project XML and the mapping between its clock times and the
// document's day scale, on which the working window fills the whole day. Dates are local
// dates; a text is built from the date and the clock, so it does not depend on the zone's offset.
class VLGANTTMODULE_EXPORT MsProjectText
{
public:
    // A window that is empty or inverted falls back to 08:00 - 17:00; minutesPerDay of 0 to 480.
    MsProjectText(const QString &startClock, const QString &finishClock, unsigned int minutesPerDay = 480);
    MsProjectText(unsigned int windowStartSecs, unsigned int windowFinishSecs, unsigned int minutesPerDay);
    // The window and the working day as the document's scheduling sees its periods: whole hours
    // from the first start to the last finish, and the working hours of a day.
    static MsProjectText forPeriods(const QList<VLDayTime *> &periods);

    // "hh:mm:ss" (or "hh:mm", fractions of a second ignored); false for anything else.
    static bool readClock(const QString &text, unsigned int &secs);
    static QString clockText(unsigned int secs);

    unsigned int startSecs() const { return m_start; }
    unsigned int finishSecs() const { return m_finish; }
    QString startClock() const { return clockText(m_start); }
    QString finishClock() const { return clockText(m_finish); }
    unsigned int minutesPerDay() const { return m_minutesPerDay; }

    // A stored start (or late start) as "yyyy-MM-ddThh:mm:ss": midnight is the start clock.
    QString startText(unsigned int stored) const;
    // A stored finish: the midnight that ends a day is that day at the finish clock.
    QString finishText(unsigned int stored) const;
    // Read "yyyy-MM-ddThh:mm:ss" onto the day scale; clocks outside the window are clamped to it.
    // The end of one working day and the start of the next are the same moment of work, so
    // a start at the window's end is kept one second before its midnight and a finish at the
    // window's start one second after it: both stay on the date the file gave them.
    // False for a text that is not a date-time.
    bool readStart(const QString &text, unsigned int &stored) const;
    bool readFinish(const QString &text, unsigned int &stored) const;
    // The date and the clock of a date-time text as written, for comparing two of them.
    static bool readDateAndClock(const QString &text, QDate &date, unsigned int &clock);
    // A finish the file gives at or before its start: the task has no length, whatever clocks
    // the two fall on (a milestone at 17:00 reads as the end of its day, not the next day).
    static bool isZeroLength(const QString &startText, const QString &finishText);

    // Day-scale seconds (86400 a working day) as "PT#H#M#S" of working time, and back.
    QString durationText(unsigned int daySecs) const;
    bool readDuration(const QString &text, unsigned int &daySecs) const;

    // A stream reader's text as a string of its own: QStringRef::toString() shares the
    // reader's whole buffer, spare capacity included, when the text fills it, and every
    // field kept that way holds on to that buffer.
    static QString ownText(const QStringRef &text);

    // Whole percent (the schema's integer) from a fraction, and back (clamped to 0..1).
    static QString percentText(double fraction);
    static double readPercent(const QString &text);

    // A work resource's rates are per hour in the file whatever unit shows them (the rate
    // formats 1 minute, 2 hour, 3 day, 4 week, 5 month, 7 year); the sheet keeps a rate in its
    // own unit (0 minute to 4 month). Days have the given working hours, weeks the given working
    // days and months 22 working days, as the cost calculation counts them.
    static double ratePerHour(double rate, int unit, int hoursPerDay, int weekDays);
    static double rateInUnit(double perHour, int unit, int hoursPerDay, int weekDays);
    // The sheet's unit as a rate format, and back; a format the sheet has no unit for is per hour.
    static int rateFormatOfUnit(int unit);
    static int unitOfRateFormat(const QString &format);
    // The schema's decimal: no exponent, no trailing zeros.
    static QString decimalText(double value);
    // A finite number of at least 0; false leaves value alone.
    static bool readAmount(const QString &text, double &value);

private:
    bool readOnDay(const QString &text, qint64 &midnight, qint64 &dayLength, unsigned int &clock) const;
    // Local midnights and dates cost a zone look-up each; a file has few distinct days.
    qint64 midnightOf(const QDate &date) const;
    QDate dateOf(unsigned int stored) const;
    mutable QHash<qint64, qint64> m_midnights; // Julian day -> local midnight
    mutable QMap<qint64, QDate> m_days;        // local midnight -> its date
    unsigned int m_start = 8 * 3600;
    unsigned int m_finish = 17 * 3600;
    unsigned int m_minutesPerDay = 480;
};

#endif
