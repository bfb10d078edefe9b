#ifndef VLDATETICKS_H
#define VLDATETICKS_H

#include "vlganttmodule_export.h"

#include <QDateTime>
#include <QVector>

// The local midnights of a date range that begin a year, a quarter, a month, a week (Monday)
// and a day: the ticks of a time scale.
class VLGANTTMODULE_EXPORT VLDateTicks
{
public:
    // Every date from first to last, both included; nothing when either is invalid.
    void build(const QDate &first, const QDate &last);
    void clear();

    const QVector<QDateTime> &years() const { return m_years; }
    const QVector<QDateTime> &quarters() const { return m_quarters; }
    const QVector<QDateTime> &months() const { return m_months; }
    const QVector<QDateTime> &weeks() const { return m_weeks; }
    const QVector<QDateTime> &days() const { return m_days; }

private:
    QVector<QDateTime> m_years;
    QVector<QDateTime> m_quarters;
    QVector<QDateTime> m_months;
    QVector<QDateTime> m_weeks;
    QVector<QDateTime> m_days;
};

#endif
