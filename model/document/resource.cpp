#include "resource.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {
QString doubleText(double value)
{
    return QString::number(value, 'g', 16);
}

template<typename T>
void readNumber(const QDomElement &element, const QString &name, T &field, T (*convert)(const QString &))
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        field = convert(text);
}

int toInt(const QString &text) { return text.toInt(); }
unsigned int toUInt(const QString &text) { return text.toUInt(); }
// "nan" and "inf" read as numbers but would poison every sum; a damaged value counts 0.
double toDouble(const QString &text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

void Resource::save(QDomElement &list) const
{
    QDomElement element = list.ownerDocument().createElement(QStringLiteral("Resource"));
    element.setAttribute(QStringLiteral("ID"), QString::number(id));
    element.setAttribute(QStringLiteral("Name"), name);
    element.setAttribute(QStringLiteral("Percent"), doubleText(units));
    element.setAttribute(QStringLiteral("WorkSecs"), QString::number(workSecs));
    element.setAttribute(QStringLiteral("Type"), QString::number(type));
    element.setAttribute(QStringLiteral("CostUnit"), QString::number(costUnit));
    element.setAttribute(QStringLiteral("Cost"), doubleText(cost));
    element.setAttribute(QStringLiteral("OvertimeUnit"), QString::number(overtimeUnit));
    element.setAttribute(QStringLiteral("OvertimeCost"), doubleText(overtimeCost));
    element.setAttribute(QStringLiteral("CostPer"), doubleText(costPer));
    list.appendChild(element);
}

void Resource::parse(const QDomElement &element)
{
    readNumber(element, QStringLiteral("ID"), id, toInt);
    const QString text = element.attribute(QStringLiteral("Name"));
    if (!text.isEmpty())
        name = text;
    readNumber(element, QStringLiteral("Percent"), units, toDouble);
    readNumber(element, QStringLiteral("WorkSecs"), workSecs, toUInt);
    readNumber(element, QStringLiteral("Type"), type, toInt);
    readNumber(element, QStringLiteral("CostUnit"), costUnit, toInt);
    readNumber(element, QStringLiteral("Cost"), cost, toDouble);
    readNumber(element, QStringLiteral("OvertimeUnit"), overtimeUnit, toInt);
    readNumber(element, QStringLiteral("OvertimeCost"), overtimeCost, toDouble);
    readNumber(element, QStringLiteral("CostPer"), costPer, toDouble);
}
