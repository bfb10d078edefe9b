#include "resource.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
QString number(double value)
{
    return QString::number(value, 'g', 16);
}

// Sets target from attribute name when the attribute holds text; bad numbers read as 0.
void readInt(const QDomElement &e, const char *name, int &target)
{
    const QString text = e.attribute(QLatin1String(name));
    if (!text.isEmpty())
        target = text.toInt();
}

void readDouble(const QDomElement &e, const char *name, double &target)
{
    const QString text = e.attribute(QLatin1String(name));
    if (!text.isEmpty())
        target = text.toDouble();
}
} // namespace

void Resource::save(QDomElement &list) const
{
    QDomElement e = list.ownerDocument().createElement(QStringLiteral("Resource"));
    e.setAttribute(QStringLiteral("ID"), QString::number(id));
    e.setAttribute(QStringLiteral("Name"), name);
    e.setAttribute(QStringLiteral("Percent"), number(units));
    e.setAttribute(QStringLiteral("WorkSecs"), QString::number(workSecs));
    e.setAttribute(QStringLiteral("Type"), QString::number(type));
    e.setAttribute(QStringLiteral("CostUnit"), QString::number(costUnit));
    e.setAttribute(QStringLiteral("Cost"), number(cost));
    e.setAttribute(QStringLiteral("OvertimeUnit"), QString::number(overtimeUnit));
    e.setAttribute(QStringLiteral("OvertimeCost"), number(overtimeCost));
    e.setAttribute(QStringLiteral("CostPer"), number(costPer));
    list.appendChild(e);
}

void Resource::parse(const QDomElement &e)
{
    readInt(e, "ID", id);
    const QString text = e.attribute(QStringLiteral("Name"));
    if (!text.isEmpty())
        name = text;
    readDouble(e, "Percent", units);
    const QString work = e.attribute(QStringLiteral("WorkSecs"));
    if (!work.isEmpty())
        workSecs = work.toUInt();
    readInt(e, "Type", type);
    readInt(e, "CostUnit", costUnit);
    readDouble(e, "Cost", cost);
    readInt(e, "OvertimeUnit", overtimeUnit);
    readDouble(e, "OvertimeCost", overtimeCost);
    readDouble(e, "CostPer", costPer);
}
