/*
 * Keeps character, block and list settings together as Qt text formats and moves them to and from
 * XML. Saving writes Character and Paragraph child elements and, when there is a bullet, a List;
 * parsing finds these by name and lays their values over the current ones, so a reused object
 * needs reset() first to start clean. The list part is held as a bullet number plus an indent and
 * becomes a QTextListFormat on demand. Static functions do the same conversions for single
 * formats, numbering elements with an IX attribute, and copy or compare formats property by
 * property.
 */
#include "vltextformat.h"

#include <QDomDocument>

namespace {

// QFont's bold on the 0..99 weight scale. writeCharAttributes() tests for exactly this value, so
// other weights aren't kept in the XML.
const int kBoldWeight = 75;
const int kNormalWeight = 50;

// One row of kBullets; the row index plus 1 is the bullet kind. After three symbols come five
// groups of three: plain, closing bracket, both brackets. bulletFromListFormat() counts on that
// layout.
struct BulletStyle
{
    QTextListFormat::Style style;
    const char *prefix;
    const char *suffix;
};

// Kinds 1..18; a null prefix or suffix leaves Qt's default.
const BulletStyle kBullets[18] = {
    {QTextListFormat::ListDisc, nullptr, nullptr},
    {QTextListFormat::ListCircle, nullptr, nullptr},
    {QTextListFormat::ListSquare, nullptr, nullptr},
    {QTextListFormat::ListDecimal, nullptr, nullptr},
    {QTextListFormat::ListDecimal, nullptr, ")"},
    {QTextListFormat::ListDecimal, "(", ")"},
    {QTextListFormat::ListUpperRoman, nullptr, nullptr},
    {QTextListFormat::ListUpperRoman, nullptr, ")"},
    {QTextListFormat::ListUpperRoman, "(", ")"},
    {QTextListFormat::ListLowerRoman, nullptr, nullptr},
    {QTextListFormat::ListLowerRoman, nullptr, ")"},
    {QTextListFormat::ListLowerRoman, "(", ")"},
    {QTextListFormat::ListUpperAlpha, nullptr, nullptr},
    {QTextListFormat::ListUpperAlpha, nullptr, ")"},
    {QTextListFormat::ListUpperAlpha, "(", ")"},
    {QTextListFormat::ListLowerAlpha, nullptr, nullptr},
    {QTextListFormat::ListLowerAlpha, nullptr, ")"},
    {QTextListFormat::ListLowerAlpha, "(", ")"},
};

// The returned handle refers to the node now in the tree, so callers can go on adding attributes
// to it.
QDomElement appendElement(QDomElement &parent, const QString &name, int index)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("IX"), index);
    return element;
}

// Readers act only on attributes that are present and not empty.
bool attribute(const QDomElement &element, const char *name, QString &value)
{
    value = element.attribute(QLatin1String(name));
    return !value.isEmpty();
}

// A missing or non-numeric IX reads as 0, which is why the parse functions use -1 for a null
// element.
int indexOf(const QDomElement &element)
{
    return element.attribute(QStringLiteral("IX")).toInt();
}

// Writes only brushes that were set, so an unset one stays absent. A fully transparent background
// counts as none, and name() yields #rrggbb, so partial transparency isn't stored.
void saveBrushColors(const QTextFormat &format, QDomElement &element)
{
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        element.setAttribute(QStringLiteral("Color"), format.foreground().color().name());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().color().alpha() != 0)
        element.setAttribute(QStringLiteral("BkColor"), format.background().color().name());
}

void writeCharAttributes(const QTextCharFormat &format, QDomElement &element)
{
    element.setAttribute(QStringLiteral("Family"), format.fontFamily());
    element.setAttribute(QStringLiteral("Size"), format.fontPointSize());
    // Bits are 1 for bold, 2 for italic and 4 for underline, so bold underlined text gives 5.
    int style = 0;
    if (format.intProperty(QTextFormat::FontWeight) == kBoldWeight)
        style |= 1;
    if (format.fontItalic())
        style |= 2;
    if (format.fontUnderline())
        style |= 4;
    if (style != 0)
        element.setAttribute(QStringLiteral("Style"), style);
    const int position = format.intProperty(QTextFormat::TextVerticalAlignment);
    if (position != 0)
        element.setAttribute(QStringLiteral("Pos"), position);
    if (format.fontStrikeOut())
        element.setAttribute(QStringLiteral("StrikeOut"), QStringLiteral("1"));
    saveBrushColors(format, element);
}

// Missing attributes leave format as it was, and the style bits can just switch features on. To
// read plain text as plain, start from a format without them.
void readCharAttributes(QTextCharFormat &format, const QDomElement &element)
{
    QString value;
    if (attribute(element, "Family", value))
        format.setFontFamily(value);
    if (attribute(element, "Size", value))
        format.setFontPointSize(value.toDouble());
    if (attribute(element, "Style", value)) {
        const int style = value.toInt();
        if (style & 1)
            format.setFontWeight(kBoldWeight);
        if (style & 2)
            format.setFontItalic(true);
        if (style & 4)
            format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }
    if (attribute(element, "Pos", value))
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(value.toInt()));
    // Presence is enough; the value isn't looked at.
    if (attribute(element, "StrikeOut", value))
        format.setFontStrikeOut(true);
    if (attribute(element, "Color", value))
        format.setForeground(QBrush(QColor(value)));
    if (attribute(element, "BkColor", value))
        format.setBackground(QBrush(QColor(value)));
}

// An unset weight reads as 0, and setCharFormat() stores normal as 0, so 0 has to equal an
// explicit 50.
int weightOf(const QTextFormat &format)
{
    const int weight = format.intProperty(QTextFormat::FontWeight);
    return weight == 0 ? kNormalWeight : weight;
}

bool sameCharFormat(const QTextCharFormat &a, const QTextCharFormat &b)
{
    // Whether a background is set is compared first, because an unset one yields a default brush
    // whose colour is black and would equal a real black background.
    const bool aBack = a.hasProperty(QTextFormat::BackgroundBrush);
    const bool bBack = b.hasProperty(QTextFormat::BackgroundBrush);
    if (aBack != bBack || (aBack && a.background().color() != b.background().color()))
        return false;
    return a.fontFamily() == b.fontFamily() && a.fontPointSize() == b.fontPointSize()
            && weightOf(a) == weightOf(b) && a.fontItalic() == b.fontItalic()
            && a.fontUnderline() == b.fontUnderline() && a.fontStrikeOut() == b.fontStrikeOut()
            && a.verticalAlignment() == b.verticalAlignment() && a.foreground().color() == b.foreground().color();
}

// Alignment and the top and bottom margins take no part, so formats that differ just there count
// as equal.
bool sameBlockFormat(const QTextBlockFormat &a, const QTextBlockFormat &b)
{
    return a.textIndent() == b.textIndent() && a.leftMargin() == b.leftMargin()
            && a.lineHeight() == b.lineHeight() && a.rightMargin() == b.rightMargin();
}

bool sameListFormat(const QTextListFormat &a, const QTextListFormat &b)
{
    return a.style() == b.style() && a.indent() == b.indent() && a.numberPrefix() == b.numberPrefix()
            && a.numberSuffix() == b.numberSuffix();
}

} // namespace

VLTextFormat::VLTextFormat()
{
    reset();
}

// The two formats are replaced by new objects before the defaults go in, so properties set
// earlier, such as a highlight or a margin, don't linger.
void VLTextFormat::reset()
{
    textFormatMask = 0;
    bullet = 0;
    listIndent = 1;
    color.setColor(QColor(Qt::black));
    charFormat = QTextCharFormat();
    charFormat.setFontFamily(QStringLiteral("Arial"));
    charFormat.setFontPointSize(10);
    blockFormat = QTextBlockFormat();
    blockFormat.setAlignment(Qt::AlignLeft);
    blockFormat.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
}

void VLTextFormat::assign(const VLTextFormat &other)
{
    textFormatMask = other.textFormatMask;
    bullet = other.bullet;
    listIndent = other.listIndent;
    color = other.color;
    charFormat = other.charFormat;
    blockFormat = other.blockFormat;
}

QTextListFormat VLTextFormat::toListFormat() const
{
    QTextListFormat list = listFormatFromBullet(bullet);
    // Set after the conversion, which puts its own indent of 0 or 1 into the list.
    list.setIndent(listIndent);
    return list;
}

void VLTextFormat::fromListFormat(const QTextListFormat &list)
{
    bullet = bulletFromListFormat(list);
    listIndent = list.indent();
}

void VLTextFormat::saveTo(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("TextFormatMask"), textFormatMask);
    color.saveTo(element);
    saveCharFormat(charFormat, element, 0);
    saveBlockFormat(blockFormat, element, 0);
    // Without a bullet the indent isn't written either, and parse() then keeps the bullet and
    // indent it already has.
    if (bullet != 0) {
        QDomElement list = appendElement(element, QStringLiteral("List"), 0);
        list.setAttribute(QStringLiteral("Bullet"), bullet);
        list.setAttribute(QStringLiteral("Indent"), listIndent);
    }
}

void VLTextFormat::saveToNode(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("TextFormat"));
    parent.appendChild(element);
    saveTo(element);
}

// Returns false only for a null element. An absent mask, Character, Paragraph or List leaves the
// matching fields as they are.
bool VLTextFormat::parse(const QDomElement &element)
{
    if (element.isNull())
        return false;
    if (element.hasAttribute(QStringLiteral("TextFormatMask")))
        textFormatMask = element.attribute(QStringLiteral("TextFormatMask")).toUInt();
    parseCharFormat(charFormat, element.firstChildElement(QStringLiteral("Character")));
    parseBlockFormat(blockFormat, element.firstChildElement(QStringLiteral("Paragraph")));
    const QDomElement listElement = element.firstChildElement(QStringLiteral("List"));
    if (!listElement.isNull()) {
        // Goes through a list format: Bullet 5 with Indent 2 becomes a decimal list with a closing
        // bracket, and fromListFormat() turns it back into 5 and 2. A bullet number outside 1..18
        // ends up as 0.
        QTextListFormat list;
        parseListFormat(list, listElement);
        fromListFormat(list);
    }
    color.parse(element.firstChildElement(QStringLiteral("Color")));
    return true;
}

// textFormatMask isn't compared. eqCharFormat() serves the block formats too, since it picks its
// comparison by format type.
bool VLTextFormat::operator==(const VLTextFormat &other) const
{
    return eqCharFormat(charFormat, other.charFormat) && eqCharFormat(blockFormat, other.blockFormat)
            && bullet == other.bullet && listIndent == other.listIndent && color == other.color;
}

// Each mask bit copies one property, and clear bits leave target alone; 0x30, for example, copies
// size and family.
void VLTextFormat::setCharFormat(QTextCharFormat &target, const QTextCharFormat &source, unsigned int mask)
{
    if (mask & 0x10)
        target.setFontPointSize(source.fontPointSize());
    if (mask & 0x20)
        target.setFontFamily(source.fontFamily());
    if (mask & 0x40) {
        const int weight = source.intProperty(QTextFormat::FontWeight);
        target.setProperty(QTextFormat::FontWeight, weight == kNormalWeight ? 0 : weight);
    }
    if (mask & 0x80)
        target.setFontItalic(source.fontItalic());
    if (mask & 0x100)
        target.setUnderlineStyle(source.fontUnderline() ? QTextCharFormat::SingleUnderline
                                                        : QTextCharFormat::NoUnderline);
    if (mask & 0x200)
        target.setFontStrikeOut(source.fontStrikeOut());
    if (mask & 0x400)
        target.setForeground(source.foreground());
    // A source without a background removes the target's, so copying can also clear a highlight.
    if (mask & 0x800) {
        if (source.hasProperty(QTextFormat::BackgroundBrush))
            target.setBackground(source.background());
        else
            target.clearBackground();
    }
}

// Handles alignment alone, under bit 0x2000. An unset alignment reads as 0 and is stored as 1,
// Qt::AlignLeft.
void VLTextFormat::setBlockFormat(QTextBlockFormat &target, const QTextBlockFormat &source, unsigned int mask)
{
    if (mask & 0x2000) {
        const int alignment = source.intProperty(QTextFormat::BlockAlignment);
        target.setProperty(QTextFormat::BlockAlignment, alignment == 0 ? 1 : alignment);
    }
}

// Prefix and suffix are set but not removed, so pass a fresh list: switching one object from kind
// 6, with both brackets, to kind 4 would keep the brackets. Kinds outside 1..18 set indent 0 and
// leave the rest.
void VLTextFormat::listFormatFromBullet(QTextListFormat &list, int bullet)
{
    if (bullet < 1 || bullet > 18) {
        list.setIndent(0);
        return;
    }
    list.setIndent(1);
    const BulletStyle &style = kBullets[bullet - 1];
    list.setStyle(style.style);
    if (style.prefix)
        list.setNumberPrefix(QLatin1String(style.prefix));
    if (style.suffix)
        list.setNumberSuffix(QLatin1String(style.suffix));
}

QTextListFormat VLTextFormat::listFormatFromBullet(int bullet)
{
    QTextListFormat list;
    listFormatFromBullet(list, bullet);
    return list;
}

// Reverses listFormatFromBullet(): the style gives the base and the brackets the offset, so upper
// Roman with both brackets is 7 + 2 = 9. An opening bracket alone counts as plain, and a style
// without a case gives 0.
int VLTextFormat::bulletFromListFormat(const QTextListFormat &list)
{
    int base = 0;
    switch (list.style()) {
    case QTextListFormat::ListDisc: return 1;
    case QTextListFormat::ListCircle: return 2;
    case QTextListFormat::ListSquare: return 3;
    case QTextListFormat::ListDecimal: base = 4; break;
    case QTextListFormat::ListUpperRoman: base = 7; break;
    case QTextListFormat::ListLowerRoman: base = 10; break;
    case QTextListFormat::ListUpperAlpha: base = 13; break;
    case QTextListFormat::ListLowerAlpha: base = 16; break;
    default: return 0;
    }
    const bool closing = list.numberSuffix() == QLatin1String(")");
    if (closing && list.numberPrefix() == QLatin1String("("))
        return base + 2;
    return closing ? base + 1 : base;
}

void VLTextFormat::saveCharFormat(const QTextCharFormat &format, QDomElement &parent, int index)
{
    QDomElement element = appendElement(parent, QStringLiteral("Character"), index);
    writeCharAttributes(format, element);
}

void VLTextFormat::saveBlockFormat(const QTextBlockFormat &format, QDomElement &parent, int index)
{
    QDomElement element = appendElement(parent, QStringLiteral("Paragraph"), index);
    const double lineHeight = format.lineHeight();
    // An unset line height reads as 0, and parseBlockFormat() turns 1 into 100, so neither is
    // written.
    if (lineHeight > 0 && lineHeight != 1)
        element.setAttribute(QStringLiteral("SpLine"), lineHeight);
    const int alignment = format.intProperty(QTextFormat::BlockAlignment);
    element.setAttribute(QStringLiteral("Align"), alignment == 0 ? 1 : alignment);
    // Tests for the property, not its value, so an indent explicitly set to 0 is written and one
    // that was not set is left out.
    auto saveIfSet = [&](QTextFormat::Property property, const char *name) {
        if (format.hasProperty(property))
            element.setAttribute(QLatin1String(name), format.doubleProperty(property));
    };
    saveIfSet(QTextFormat::TextIndent, "IndFirst");
    saveIfSet(QTextFormat::BlockLeftMargin, "IndLeft");
    saveIfSet(QTextFormat::BlockRightMargin, "IndRight");
    saveIfSet(QTextFormat::BlockTopMargin, "SpaceBefore");
    saveIfSet(QTextFormat::BlockBottomMargin, "SpaceAfter");
    saveBrushColors(format, element);
}

void VLTextFormat::saveListFormat(const QTextListFormat &format, QDomElement &parent, int index)
{
    // The style property decides whether this is a list at all; without it no element is added.
    if (!format.hasProperty(QTextFormat::ListStyle))
        return;
    QDomElement element = appendElement(parent, QStringLiteral("List"), index);
    element.setAttribute(QStringLiteral("Bullet"), bulletFromListFormat(format));
    element.setAttribute(QStringLiteral("Indent"), format.indent());
}

// Name isn't written here although parseImageFormat() reads it, so writer is the place to add what
// identifies the image. It runs before the character attributes, which replace any it set under
// the same names.
void VLTextFormat::saveImageFormat(const QTextImageFormat &format, QDomElement &parent, int index,
                                   const ImageWriter &writer)
{
    QDomElement element = appendElement(parent, QStringLiteral("Image"), index);
    element.setAttribute(QStringLiteral("Width"), format.width());
    element.setAttribute(QStringLiteral("Height"), format.height());
    if (writer)
        writer(format, element);
    writeCharAttributes(format, element);
}

// Returns the element's IX, or -1 for a null element with format untouched; the block, list and
// image versions do the same.
int VLTextFormat::parseCharFormat(QTextCharFormat &format, const QDomElement &element)
{
    if (element.isNull())
        return -1;
    readCharAttributes(format, element);
    return indexOf(element);
}

int VLTextFormat::parseBlockFormat(QTextBlockFormat &format, const QDomElement &element)
{
    if (element.isNull())
        return -1;
    QString value;
    // Percent. Text that isn't a whole number falls back to 100, as do 0, 1 and a missing
    // attribute.
    int lineHeight = 100;
    if (attribute(element, "SpLine", value)) {
        bool ok = false;
        lineHeight = value.toInt(&ok);
        if (!ok || lineHeight == 0 || lineHeight == 1)
            lineHeight = 100;
    }
    format.setLineHeight(lineHeight, QTextBlockFormat::ProportionalHeight);
    // Set in either case: a missing Align means centred, whereas saveBlockFormat() writes an unset
    // alignment as 1.
    format.setProperty(QTextFormat::BlockAlignment,
                       attribute(element, "Align", value) ? value.toInt() : int(Qt::AlignHCenter));
    if (attribute(element, "IndFirst", value))
        format.setTextIndent(value.toDouble());
    if (attribute(element, "IndLeft", value))
        format.setLeftMargin(value.toDouble());
    if (attribute(element, "IndRight", value))
        format.setRightMargin(value.toDouble());
    if (attribute(element, "SpaceBefore", value))
        format.setTopMargin(value.toDouble());
    if (attribute(element, "SpaceAfter", value))
        format.setBottomMargin(value.toDouble());
    return indexOf(element);
}

int VLTextFormat::parseListFormat(QTextListFormat &format, const QDomElement &element)
{
    if (element.isNull())
        return -1;
    QString value;
    if (attribute(element, "Bullet", value))
        listFormatFromBullet(format, value.toInt());
    // Comes after Bullet, since listFormatFromBullet() sets an indent of its own and would
    // overwrite this one.
    if (attribute(element, "Indent", value))
        format.setIndent(value.toInt());
    return indexOf(element);
}

// The name goes back through its own parameter and isn't put into format, so the caller has to set
// it there. A missing Name makes it empty; a null element leaves it untouched.
int VLTextFormat::parseImageFormat(QTextImageFormat &format, const QDomElement &element, QString &name)
{
    if (element.isNull())
        return -1;
    QString value;
    if (attribute(element, "Width", value))
        format.setWidth(value.toDouble());
    if (attribute(element, "Height", value))
        format.setHeight(value.toDouble());
    name = element.attribute(QStringLiteral("Name"));
    readCharAttributes(format, element);
    return indexOf(element);
}

// Types other than char, block and list, such as frame formats, are unequal even to themselves.
// Image formats take the char branch, so size and name need eqImageFormat().
bool VLTextFormat::eqCharFormat(const QTextFormat &a, const QTextFormat &b)
{
    if (a.type() != b.type())
        return false;
    if (a.isCharFormat())
        return sameCharFormat(a.toCharFormat(), b.toCharFormat());
    if (a.isBlockFormat())
        return sameBlockFormat(a.toBlockFormat(), b.toBlockFormat());
    if (a.isListFormat())
        return sameListFormat(a.toListFormat(), b.toListFormat());
    return false;
}

bool VLTextFormat::eqImageFormat(const QTextImageFormat &a, const QTextImageFormat &b)
{
    return eqCharFormat(a, b) && a.width() == b.width() && a.height() == b.height() && a.name() == b.name();
}
