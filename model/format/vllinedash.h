#ifndef VLLINEDASH_H
#define VLLINEDASH_H

#include "vlganttmodule_export.h"

#include <QVector>

class QPen;

// A dash pattern by id: 0 and 1 are solid, 2..23 pick a row of dash and gap
// lengths in units of the pen width.
class VLGANTTMODULE_EXPORT VLLineDash
{
public:
    VLLineDash() = default;
    explicit VLLineDash(int id) : m_id(id) {}

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool operator==(const VLLineDash &other) const { return m_id == other.m_id; }
    bool operator!=(const VLLineDash &other) const { return m_id != other.m_id; }

    void applyToPen(QPen &pen) const;
    void getDashArray(QVector<double> &values) const;

    static const int kRowCount = 24;

private:
    qint32 m_id = 1;
};

#endif
