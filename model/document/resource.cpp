/*
 * Stores a resource as the attributes of one XML element and reads it back, either from a DOM
 * element or from the attributes of a stream reader. Both readers use the same converters and
 * leave a field as it was when its attribute is missing or empty. The attribute names appear in
 * save, in parseResource and in the table of the stream version, and must agree in all three.
 */
#include "resource.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamAttributes>

#include <cmath>

namespace {
QString doubleText(double value)
{
    // Up to 16 significant digits without trailing zeros: 0.1 is written as 0.1, and the sum 0.1 +
    // 0.2 as 0.3.
    return QString::number(value, 'g', 16);
}

// A missing attribute comes back as an empty string, so readNumber treats missing and empty alike.
QString valueOf(const QDomElement &element, const QString &name)
{
    return element.attribute(name);
}

QStringRef valueOf(const QXmlStreamAttributes &attributes, const QString &name)
{
    return attributes.value(name);
}

QString toText(const QString &text) { return text; }
QString toText(const QStringRef &text) { return text.toString(); }

template<typename Source, typename T, typename Convert>
void readNumber(const Source &element, const QString &name, T &field, Convert convert)
{
    // Only empty text keeps the field; text that is no number still overwrites it, with the
    // converter's 0.
    const auto text = valueOf(element, name);
    if (!text.isEmpty())
        field = convert(text);
}

// Generic, so it takes QString and QStringRef alike. Text that does not fit the type gives 0, as
// "2.5" does here and "-5" does in toUInt.
const auto toInt = [](const auto &text) { return text.toInt(); };
const auto toUInt = [](const auto &text) { return text.toUInt(); };
// "nan" and "inf" read as numbers but would poison every sum; a damaged value counts 0.
const auto toDouble = [](const auto &text) {
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
};

template<typename Source>
void parseResource(Resource &r, const Source &element)
{
    readNumber(element, QStringLiteral("ID"), r.id, toInt);
    const auto text = valueOf(element, QStringLiteral("Name"));
    // An empty name is not read as a cleared one. As save writes an empty name as an empty
    // attribute, parsing into an object already in use keeps its older name.
    if (!text.isEmpty())
        r.name = toText(text);
    readNumber(element, QStringLiteral("Percent"), r.units, toDouble);
    readNumber(element, QStringLiteral("WorkSecs"), r.workSecs, toUInt);
    readNumber(element, QStringLiteral("Type"), r.type, toInt);
    readNumber(element, QStringLiteral("CostUnit"), r.costUnit, toInt);
    readNumber(element, QStringLiteral("Cost"), r.cost, toDouble);
    readNumber(element, QStringLiteral("OvertimeUnit"), r.overtimeUnit, toInt);
    readNumber(element, QStringLiteral("OvertimeCost"), r.overtimeCost, toDouble);
    readNumber(element, QStringLiteral("CostPer"), r.costPer, toDouble);
}
} // namespace

void Resource::save(QDomElement &list) const
{
    // The element must be created by the document that owns the list. It is appended, so saving
    // twice gives two entries.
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
    parseResource(*this, element);
}

void Resource::parse(const QXmlStreamAttributes &attributes)
{
    // One pass over the attributes in place of a lookup per field; as with the lookups, the
    // first of a repeated name counts and an empty value keeps the field.
    static const QString names[] = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Percent"),
                                    QStringLiteral("WorkSecs"), QStringLiteral("Type"), QStringLiteral("CostUnit"),
                                    QStringLiteral("Cost"), QStringLiteral("OvertimeUnit"),
                                    QStringLiteral("OvertimeCost"), QStringLiteral("CostPer")};
    // A name's position in the table is its case number in the switch below, so the two must
    // change together.
    constexpr int count = int(sizeof(names) / sizeof(names[0]));
    bool seen[count] = {};
    for (const QXmlStreamAttribute &attribute : attributes) {
        // The qualified name includes any namespace prefix, so a prefixed ID does not match.
        const QStringRef key = attribute.qualifiedName();
        int which = 0;
        while (which < count && key != names[which])
            ++which;
        if (which == count || seen[which])
            continue;
        // Marked before the check for an empty value, so an empty first ID also blocks a later
        // one, and the field stays as it was.
        seen[which] = true;
        const QStringRef v = attribute.value();
        if (v.isEmpty())
            continue;
        switch (which) {
        case 0: id = toInt(v); break;
        case 1: name = v.toString(); break;
        case 2: units = toDouble(v); break;
        case 3: workSecs = toUInt(v); break;
        case 4: type = toInt(v); break;
        case 5: costUnit = toInt(v); break;
        case 6: cost = toDouble(v); break;
        case 7: overtimeUnit = toInt(v); break;
        case 8: overtimeCost = toDouble(v); break;
        case 9: costPer = toDouble(v); break;
        default: break;
        }
    }
}
