/*
 * Keeps a drawn colour together with the reference colour, theme index and tint it came from.
 * Changes to the reference or the tint end in updateFromReference, which recomputes the drawn
 * colour, while setColor resets the origin and setColorValues takes both colours as given. In XML
 * a missing reference is worked back from the drawn colour; the binary form is a plain run of
 * fields.
 */
#include "vlcolor.h"

#include "colorutil.h"

#include <QDataStream>
#include <QDomDocument>

#include <climits>

VLColor::VLColor()
    : m_color(Qt::white), m_ref(0xffffff), m_themeIndex(0), m_tint(0)
{
}

VLColor::VLColor(const QColor &color)
    : m_color(color), m_ref(pack(color)), m_themeIndex(0), m_tint(0)
{
}

// Packs as 0xRRGGBB, so alpha is lost: (255, 128, 0) gives 16744448.
qint32 VLColor::pack(const QColor &color)
{
    return color.red() * 65536 + color.green() * 256 + color.blue();
}

// Folds a signed tint into one stored number: 30 stays 30, 150 is capped at 100, -30 becomes 130
// and -250 becomes 200.
qint16 VLColor::tintFromArgument(int tint)
{
    if (tint >= 0)
        return qint16(qMin(tint, 100));
    // -tint would overflow for INT_MIN; anything below -100 is a full shade anyway.
    return qint16(tint < -100 ? 200 : 100 - tint);
}

void VLColor::setColor(const QColor &color)
{
    m_color = color;
    m_ref = pack(color);
    m_themeIndex = 0;
    m_tint = 0;
}

// The drawn colour is stored as given, not derived from ref and tint, so it may differ from them
// until the next recompute.
void VLColor::setColorValues(const QColor &ref, const QColor &color, int tint, int themeIndex)
{
    m_ref = pack(ref);
    m_color = color;
    m_tint = tintFromArgument(tint);
    setThemeIndex(themeIndex);
}

void VLColor::setTintColor(const QColor &ref, int tint, int themeIndex)
{
    m_ref = pack(ref);
    m_tint = tintFromArgument(tint);
    setThemeIndex(themeIndex);
    updateFromReference();
}

void VLColor::setRefColor(const QColor &ref, int themeIndex)
{
    m_ref = pack(ref);
    // -1 keeps the current theme index; setThemeIndex turns other negative values into 0.
    if (themeIndex != -1)
        setThemeIndex(themeIndex);
    updateFromReference();
}

void VLColor::modifyTint(int tint)
{
    m_tint = tintFromArgument(tint);
    updateFromReference();
}

QColor VLColor::refColor() const
{
    return QColor((m_ref >> 16) & 0xff, (m_ref >> 8) & 0xff, m_ref & 0xff);
}

void VLColor::updateFromReference()
{
    QColor drawn = refColor();
    if (m_tint >= 1 && m_tint <= 100)
        drawn = ColorUtil::tinted(drawn, m_tint * 0.01);
    else if (m_tint >= 101 && m_tint <= 200)
        drawn = ColorUtil::shaded(drawn, (m_tint - 100) * 0.01);
    // The reference carries no alpha, so the drawn colour keeps the alpha it had.
    m_color.setRgb(drawn.red(), drawn.green(), drawn.blue(), m_color.alpha());
}

bool VLColor::operator==(const VLColor &other) const
{
    return m_themeIndex == other.m_themeIndex && m_tint == other.m_tint && m_color == other.m_color
            && m_ref == other.m_ref;
}

// Two colours with equal index and tint match here even when their RGB values differ.
bool VLColor::isSameInTheme(const VLColor &other) const
{
    return m_themeIndex == other.m_themeIndex && m_tint == other.m_tint;
}

void VLColor::saveTo(QDomElement &parent, const QString &name) const
{
    QDomElement element = parent.ownerDocument().createElement(name.isEmpty() ? QStringLiteral("Color") : name);
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("V"), m_color.name(QColor::HexArgb));
    if (m_themeIndex != 0)
        element.setAttribute(QStringLiteral("ThemeColor"), int(m_themeIndex));
    bool tinted = false;
    if (m_tint >= 1 && m_tint <= 100) {
        element.setAttribute(QStringLiteral("Tint"), int(m_tint));
        tinted = true;
    } else if (m_tint != 0) {
        // A stored 130 is written as Shade 30; parse negates that to -30 and gets 130 again.
        element.setAttribute(QStringLiteral("Shade"), int(m_tint) - 100);
        tinted = true;
    }
    // Without a tint, parse can take the drawn colour itself as the reference.
    if (tinted)
        element.setAttribute(QStringLiteral("Ref"), refColor().name(QColor::HexRgb));
}

// An absent attribute leaves the present value in place, except for the reference, which is then
// rebuilt.
void VLColor::parse(const QDomElement &element)
{
    if (element.isNull())
        return;
    const QString value = element.attribute(QStringLiteral("V"));
    if (!value.isEmpty())
        m_color.setNamedColor(value);
    const QString theme = element.attribute(QStringLiteral("ThemeColor"));
    if (!theme.isEmpty())
        m_themeIndex = qint16(theme.toShort());
    const QString tint = element.attribute(QStringLiteral("Tint"));
    const QString shade = element.attribute(QStringLiteral("Shade"));
    // Tint wins when both are present. The bound keeps the negation from overflowing for INT_MIN.
    if (!tint.isEmpty())
        m_tint = tintFromArgument(tint.toInt());
    else if (!shade.isEmpty())
        m_tint = tintFromArgument(-qMax(shade.toInt(), -INT_MAX));
    // Must come last, because the fallbacks invert the colour and tint read above.
    const QString ref = element.attribute(QStringLiteral("Ref"));
    if (!ref.isEmpty())
        m_ref = pack(QColor(ref));
    else if (m_tint >= 1 && m_tint <= 100)
        m_ref = pack(ColorUtil::invertTint(m_color, m_tint * 0.01));
    else if (m_tint >= 101 && m_tint <= 200)
        m_ref = pack(ColorUtil::invertShade(m_color, (m_tint - 100) * 0.01));
    else if (m_tint == 0)
        m_ref = pack(m_color);
    else
        m_ref = 0;
}

void VLColor::read(QDataStream &stream)
{
    // The stream has no field tags, so order and types must match write.
    stream >> m_themeIndex >> m_tint >> m_color >> m_ref;
}

void VLColor::write(QDataStream &stream) const
{
    stream << m_themeIndex << m_tint << m_color << m_ref;
}
