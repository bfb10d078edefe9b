/*
 * Copies the page and print settings field by field, writes them as attributes of a PrintSetup
 * element and reads them back from one. A true flag is written as 1 and a false one is not
 * written, so reading takes a missing flag as false, while a missing number or unit leaves the
 * field as it was. Sizes go out through numberText() and come back through readNumber(), and the
 * unit travels as its word, not its id. Whoever adds a field has to extend the assignment,
 * saveTo() and parse() together.
 */
#include "vlprintconfig.h"

#include "quarkmanager.h"
#include "unitutil.h"

#include <QDomElement>

#include <cmath>

namespace {
bool readFlag(const QDomElement &element, const QString &name)
{
    // A missing attribute gives an empty text, which matches neither word and so reads as false.
    const QString text = element.attribute(name);
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

// Missing or empty leaves the value alone; anything else that is not a number reads as 0.
bool readText(const QDomElement &element, const QString &name, QString &text)
{
    text = element.attribute(name);
    return !text.isEmpty();
}

// "nan" and "inf" parse as numbers; a page size must stay finite.
double readNumber(const QString &text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

QString numberText(double value)
{
    // At 16 significant digits 0.1 is written as 0.1; 17 digits would give 0.10000000000000001.
    return QString::number(value, 'g', 16);
}
// Only the length-unit words count; any other word is unit 0.
int lengthUnitOf(const QString &word)
{
    const unsigned int id = QuarkManager::quarkFromString(word);
    // The quark id doubles as the unit id, so the range test needs the length units to stay
    // consecutive from QkMm to QkPx.
    return id >= QkMm && id <= QkPx ? int(id) : 0;
}
} // namespace

VLPrintConfig::VLPrintConfig() = default;

// Written out by hand while the copy constructor is defaulted: a new field is copied there by
// itself, but here only once it gets its own line.
VLPrintConfig &VLPrintConfig::operator=(const VLPrintConfig &other)
{
    portrait = other.portrait;
    fittoSheet = other.fittoSheet;
    background = other.background;
    toggle = other.toggle;
    zoom = other.zoom;
    hSheet = other.hSheet;
    vSheet = other.vSheet;
    left = other.left;
    top = other.top;
    width = other.width;
    height = other.height;
    unit = other.unit;
    return *this;
}

// Each call appends another element, and parse() reads the first one, so printCfg should hold no
// PrintSetup beforehand.
void VLPrintConfig::saveTo(QDomElement &printCfg) const
{
    QDomElement setup = printCfg.ownerDocument().createElement(QStringLiteral("PrintSetup"));
    if (portrait)
        setup.setAttribute(QStringLiteral("Portrait"), 1);
    // Only the figures of the mode in use are stored. A zoom of 80 saved while fittoSheet is on is
    // not written, and a fresh object that loads the element keeps its default of 100.
    if (fittoSheet) {
        setup.setAttribute(QStringLiteral("FittoSheet"), 1);
        setup.setAttribute(QStringLiteral("HSheet"), hSheet);
        setup.setAttribute(QStringLiteral("VSheet"), vSheet);
    } else {
        setup.setAttribute(QStringLiteral("Zoom"), zoom);
    }
    if (toggle)
        setup.setAttribute(QStringLiteral("Toggle"), 1);
    if (background)
        setup.setAttribute(QStringLiteral("Background"), 1);
    setup.setAttribute(QStringLiteral("Left"), numberText(left));
    setup.setAttribute(QStringLiteral("Top"), numberText(top));
    setup.setAttribute(QStringLiteral("Width"), numberText(width));
    setup.setAttribute(QStringLiteral("Height"), numberText(height));
    setup.setAttribute(QStringLiteral("Unit"), UnitUtil::unitStr(unsigned(unit)));
    printCfg.appendChild(setup);
}

void VLPrintConfig::parse(const QDomElement &printCfg)
{
    if (printCfg.isNull())
        return;
    const QDomElement setup = printCfg.firstChildElement(QStringLiteral("PrintSetup"));
    if (setup.isNull())
        return;
    // Flags are assigned without a test for presence because saveTo() omits false ones. A missing
    // Background thus turns the default true into false.
    portrait = readFlag(setup, QStringLiteral("Portrait"));
    fittoSheet = readFlag(setup, QStringLiteral("FittoSheet"));
    background = readFlag(setup, QStringLiteral("Background"));
    toggle = readFlag(setup, QStringLiteral("Toggle"));

    QString text;
    // A number outside 16 bits fails to convert and gives 0, as 70000 does.
    if (readText(setup, QStringLiteral("HSheet"), text))
        hSheet = static_cast<unsigned short>(text.toUShort());
    if (readText(setup, QStringLiteral("VSheet"), text))
        vSheet = static_cast<unsigned short>(text.toUShort());
    if (readText(setup, QStringLiteral("Zoom"), text))
        zoom = text.toInt();
    if (readText(setup, QStringLiteral("Left"), text))
        left = readNumber(text);
    if (readText(setup, QStringLiteral("Top"), text))
        top = readNumber(text);
    if (readText(setup, QStringLiteral("Width"), text))
        width = readNumber(text);
    if (readText(setup, QStringLiteral("Height"), text))
        height = readNumber(text);
    if (readText(setup, QStringLiteral("Unit"), text))
        unit = lengthUnitOf(text);
}

QString VLPrintConfig::paperSize() const
{
    const QString word = UnitUtil::unitStr(unsigned(unit));
    // One arg() call with all seven texts fills the places in a single pass, so a percent sign
    // inside a text is not taken for a place. A width of 210 and a height of 297 give "210 mm x
    // 297 mm" when the unit's word is mm.
    return QStringLiteral("%1%2%3%4%5%6%7")
        .arg(QString::number(width, 'g', 6), QStringLiteral(" "), word, QStringLiteral(" x "),
             QString::number(height, 'g', 6), QStringLiteral(" "), word);
}
