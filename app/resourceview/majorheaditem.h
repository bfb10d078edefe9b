#ifndef MAJORHEADITEM_H
#define MAJORHEADITEM_H

#include <QString>

// An upper-tier label of the usage grid's time header: drawn while the column it belongs to is
// in view, from its own x, which may lie inside that column (a month beginning mid-week).
class MajorHeadItem
{
public:
    MajorHeadItem() = default;

    QString text;
    int column = -1;
    double x = 0;
};

#endif
