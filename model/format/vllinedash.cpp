/*
 * Turns a dash id into a list of dash and gap lengths from a fixed table and puts it on a pen.
 */
#include "vllinedash.h"

#include <QPen>

namespace {

// Each row ends at its first value that is not above 0.
const double kDashTable[VLLineDash::kRowCount][6] = {
    {0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0},
    {11, 5, 0, 0, 0, 0},
    {2, 5, 0, 0, 0, 0},
    {11, 5, 2.5, 5, 0, 0},
    {11, 5, 2.5, 5, 2.5, 5},
    {11, 5, 11, 5, 2.5, 5},
    {25, 5, 6, 5, 0, 0},
    {25, 5, 6, 5, 6, 5},
    {6, 4, 0, 0, 0, 0},
    {2.5, 2.5, 0, 0, 0, 0},
    {6, 2.5, 2.5, 2.5, 0, 0},
    {6, 2.5, 2.5, 2.5, 2.5, 2.5},
    {6, 2.5, 6, 2.5, 2.5, 2.5},
    {12, 3, 4, 3, 0, 0},
    {12, 3, 4, 3, 4, 3},
    {21, 10, 0, 0, 0, 0},
    {2.5, 10, 0, 0, 0, 0},
    {21, 10, 2.5, 10, 0, 0},
    {21, 10, 2.5, 10, 2.5, 10},
    {21, 10, 21, 10, 2.5, 10},
    {52, 10, 10, 10, 0, 0},
    {52, 10, 10, 10, 10, 10},
    {3.8, 1.2, 0, 0, 0, 0},
};

} // namespace

void VLLineDash::applyToPen(QPen &pen) const
{
    // Ids 0 and 1 and ids outside the table leave the pen as it is. Rows from 2 on hold an even
    // number of values, as Qt expects pairs of dash and gap.
    if (m_id < 2 || m_id >= kRowCount)
        return;
    QVector<double> pattern;
    getDashArray(pattern);
    pen.setStyle(Qt::CustomDashLine);
    pen.setDashPattern(pattern);
}

// Id 4 gives 11, 5, 2.5, 5, which on a pen of width 2 means 22 drawn, 10 free, 5 drawn, 10 free.
void VLLineDash::getDashArray(QVector<double> &values) const
{
    values.clear();
    if (m_id < 0 || m_id >= kRowCount)
        return;
    for (double v : kDashTable[m_id]) {
        if (!(v > 0.0))
            break;
        values.append(v);
    }
}
