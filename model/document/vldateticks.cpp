/*
 * Walks a date range day by day and files each midnight under the scale units it begins, in
 * ascending order.
 */
#include "vldateticks.h"

void VLDateTicks::clear()
{
    m_years.clear();
    m_quarters.clear();
    m_months.clear();
    m_weeks.clear();
    m_days.clear();
}

void VLDateTicks::build(const QDate &first, const QDate &last)
{
    clear();
    if (!first.isValid() || !last.isValid())
        return;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const QDateTime midnight(d, QTime(0, 0));
        m_days.append(midnight);
        if (d.dayOfWeek() == Qt::Monday)
            m_weeks.append(midnight);
        if (d.day() != 1)
            continue;
        m_months.append(midnight);
        // Months 1, 4, 7 and 10 pass: April gives (4 - 1) % 3 = 0.
        if ((d.month() - 1) % 3 == 0)
            m_quarters.append(midnight);
        if (d.month() == 1)
            m_years.append(midnight);
    }
}
