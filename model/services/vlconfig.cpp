/*
 * Holds the program's settings and moves them between an XML document and the object's members.
 * load picks a document, readDocument finds its Settings element and loadFrom hands the children
 * to the readers, while save builds the tree through saveTo. Numeric keys are driven by one table
 * that gives reading, range checks and lookup by name the same members and limits; other keys have
 * cases of their own. The language read also goes to a static id in VLVersion, from which
 * applyLocale derives the locale, so that call comes after reading.
 */
#include "vlconfig.h"

#include "quarkmanager.h"
#include "unitutil.h"
#include "vlfilepathmanager.h"
#include "vlversion.h"
#include "xmlparser.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <cmath>
#include <utility>

namespace {

// The index of a word is the language number it stands for, both when saving and in
// languageFromWord, so the order must follow the Lang constants.
const char *const kLanguageWords[] = {"cn", "en", "fr", "de", "jp", "ch", "es", "ru"};
// The index is the value of expUnit; readKey spells out the same pairs when it turns a word back
// into a number.
const char *const kExpUnitWords[] = {"pixel", "mm", "cm", "in"};
const char kAccountServiceKey[] = "AccountService";

QString attr(const QDomElement &element)
{
    // A missing attribute gives an empty text, so readers cannot tell it from an empty value.
    return element.attribute(QStringLiteral("V"));
}

void appendKey(QDomElement &parent, unsigned int id, const QString &value)
{
    // Nodes are created by the document that owns the parent, so the parent must already belong to
    // one.
    QDomElement key = parent.ownerDocument().createElement(QuarkManager::quarkToString(int(id)));
    key.setAttribute(QStringLiteral("V"), value);
    parent.appendChild(key);
}

QString floatText(float value)
{
    // Six digits hide the noise of widening a float: 0.1f becomes 0.10000000149 as a double but is
    // written as 0.1.
    return QString::number(double(value), 'g', 6);
}

int languageFromWord(const QString &word)
{
    for (int id = 0; id < 8; ++id) {
        if (word == QLatin1String(kLanguageWords[id]))
            return id;
    }
    // An unknown or empty word falls back to English.
    return LangEnglish;
}

bool flagText(const QString &text)
{
    // Any other text, such as "yes" or an empty one, counts as off.
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

// What a value outside its range becomes: the nearer end, the default, or the default below the
// range and the upper end above it (a negative count is no choice of the user's).
enum class Outside { Clamp, Default, DefaultBelow };

// Every numeric key of the file, its member and the range reading keeps it to. Keys that name a
// choice (a theme, a time unit) fall back to their default; quantities are clamped.
struct NumberSetting
{
    unsigned int id;
    // Exactly one of the three member pointers is set, which the helpers below see to. valueOf and
    // store test the first two and take the third for granted.
    float VLConfig::*asFloat;
    int VLConfig::*asInt;
    unsigned int VLConfig::*asUnsigned;
    // Both ends are inclusive. They are doubles because a double holds each 32-bit int and
    // unsigned value exactly, so one type serves all three kinds of member.
    double low;
    double high;
    Outside outside;
};

constexpr NumberSetting floatKey(unsigned int id, float VLConfig::*member, double low, double high)
{
    return {id, member, nullptr, nullptr, low, high, Outside::Clamp};
}

constexpr NumberSetting intKey(unsigned int id, int VLConfig::*member, double low, double high,
                               Outside outside = Outside::Clamp)
{
    return {id, nullptr, member, nullptr, low, high, outside};
}

constexpr NumberSetting unsignedKey(unsigned int id, unsigned int VLConfig::*member, double low, double high,
                                    Outside outside = Outside::Clamp)
{
    return {id, nullptr, nullptr, member, low, high, outside};
}

constexpr double kMaxUnsigned = 4294967295.0;
// As an inclusive upper end it admits 86400, the midnight that closes the day; 86401 gives the
// default.
constexpr double kSecsPerDay = 86400.0;
// The time units of the chart, year (0) to minute (6).
constexpr double kLastTimeUnit = 6.0;
constexpr double kLastTheme = 7.0;

// A row here makes a key readable, bounded and visible to numberRanges and number, but saveTo
// needs its own line for it. The searches stop at the first row with an id, so an id belongs in
// one row only.
const NumberSetting kNumberSettings[] = {
    floatKey(QkMouseSensitive, &VLConfig::mouseSensitive, 0, VLConfig::kMaxDistance),
    floatKey(QkMinValidDist, &VLConfig::minValidDist, 0, VLConfig::kMaxDistance),
    floatKey(QkMinValidSize, &VLConfig::minValidSize, 0, VLConfig::kMaxDistance),
    floatKey(QkHideCptsMinSize, &VLConfig::hideCptsMinSize, 0, VLConfig::kMaxDistance),
    unsignedKey(QkAutoSaveElapse, &VLConfig::autoSaveElapse, VLConfig::kMinAutoSaveSecs, VLConfig::kMaxAutoSaveSecs),
    intKey(QkUndoLevel, &VLConfig::undoLevel, 0, VLConfig::kMaxCount),
    intKey(QkRecentTemplates, &VLConfig::recentTemplates, 0, VLConfig::kMaxCount, Outside::DefaultBelow),
    intKey(QkRecentFileNum, &VLConfig::recentFileNum, 0, VLConfig::kMaxCount, Outside::DefaultBelow),
    intKey(QkDefaultTheme, &VLConfig::defaultTheme, 0, kLastTheme, Outside::Default),
    intKey(QkExpSize, &VLConfig::expSize, 0, 10000),
    intKey(QkExpZoom, &VLConfig::expZoom, 0, 1000),
    intKey(QkExpShapes, &VLConfig::expShapes, 0, 1000),
    intKey(QkExpSolution, &VLConfig::expSolution, 0, 1000),
    intKey(QkExpSolutionX, &VLConfig::expSolutionX, 1, 10000),
    intKey(QkExpSolutionY, &VLConfig::expSolutionY, 1, 10000),
    intKey(QkExpUnit, &VLConfig::expUnit, 0, 3, Outside::Default),
    intKey(QkHSpacing, &VLConfig::hSpacing, 0, 1000),
    intKey(QkVSpacing, &VLConfig::vSpacing, 0, 1000),
    unsignedKey(QkApplyTheme, &VLConfig::applyTheme, 0, kLastTheme, Outside::Default),
    // A word of switches: every bit pattern is one.
    unsignedKey(QkExportFlag, &VLConfig::exportFlag, 0, kMaxUnsigned),
    unsignedKey(QkMajorUnit, &VLConfig::majorUnit, 0, kLastTimeUnit, Outside::Default),
    unsignedKey(QkMinorUnit, &VLConfig::minorUnit, 0, kLastTimeUnit, Outside::Default),
    // Unix seconds: every value is a time.
    unsignedKey(QkStartDate, &VLConfig::startDate, 0, kMaxUnsigned),
    unsignedKey(QkFinishDate, &VLConfig::finishDate, 0, kMaxUnsigned),
    unsignedKey(QkStartTime, &VLConfig::startTime, 0, kSecsPerDay, Outside::Default),
    unsignedKey(QkFinishTime, &VLConfig::finishTime, 0, kSecsPerDay, Outside::Default),
    intKey(QkOpenLibIdx, &VLConfig::openLibIdx, 0, VLConfig::kMaxCount),
    unsignedKey(QkLastCrashTime, &VLConfig::lastCrashTime, 0, kMaxUnsigned),
};

// A new settings object, the source of every default.
const VLConfig &defaultConfig()
{
    // Built on first use and then kept. VLConfig's constructor must not call this function,
    // directly or through a helper, since it would re-enter the initialization of this object.
    static const VLConfig defaults;
    return defaults;
}

double valueOf(const VLConfig &config, const NumberSetting &key)
{
    if (key.asFloat)
        return double(config.*key.asFloat);
    if (key.asInt)
        return double(config.*key.asInt);
    return double(config.*key.asUnsigned);
}

void store(VLConfig &config, const NumberSetting &key, double value)
{
    // The value must already be within the key's range: converting a double that does not fit an
    // int or unsigned is undefined. Both callers pass it through bounded first.
    if (key.asFloat)
        config.*key.asFloat = float(value);
    else if (key.asInt)
        config.*key.asInt = int(value);
    else
        config.*key.asUnsigned = unsigned(value);
}

// Keeps value to the key's range by its rule; defaultValue is what the key holds in a new object.
double bounded(const NumberSetting &key, double value, double defaultValue)
{
    // Must come before the comparisons: NaN fails each of them and would slip through to qBound.
    // This is also how text that is no number ends up as the default.
    if (!std::isfinite(value))
        return defaultValue;
    if (value >= key.low && value <= key.high)
        return value;
    // Only values out of range get here. For ExpSize (0 to 10000, Clamp) 12000 becomes 10000 and
    // -3 becomes 0; a DefaultTheme of 9 gives the default theme; a RecentFileNum of -3 gives its
    // default, but one above the range gives the upper end.
    switch (key.outside) {
    case Outside::Clamp: break;
    case Outside::Default: return defaultValue;
    case Outside::DefaultBelow:
        if (value < key.low)
            return defaultValue;
        break;
    }
    return qBound(key.low, value, key.high);
}

// The number a text gives: a float key takes any real number, the others whole numbers; a
// text that is none gives NaN, so that the key keeps its default (a garbled RecentFileNum must
// not empty the lists).
double parsedNumber(const NumberSetting &key, const QString &text)
{
    bool ok = false;
    if (key.asFloat) {
        const double value = text.toDouble(&ok);
        return ok ? value : std::nan("");
    }
    // "12.5" is no whole number and so gives the default rather than 12. Reading 64 bits lets a
    // number too large for an int still arrive as a large one, to be clamped instead of rejected.
    const qlonglong whole = text.toLongLong(&ok);
    return ok ? double(whole) : std::nan("");
}

} // namespace

// The window rectangle starts out empty, with right and bottom one less than left and top: width
// and height are 0.
VLConfig::VLConfig()
    : language(systemLanguage())
    , windowPos(QPoint(0, 0), QPoint(-1, -1))
    , dateFormat(QStringLiteral("MM/dd/yyyy"))
    , timeFormat(QStringLiteral("hh:mm:ss"))
    , currencyUnit(QStringLiteral("USD"))
{
}

// Gives a new object its language, which stays in force unless a settings file names another.
int VLConfig::systemLanguage()
{
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
    case QLocale::Chinese:
        // Only the traditional script selects the variant; Chinese in any other script gets
        // LangChinese.
        return locale.script() == QLocale::TraditionalChineseScript ? LangChineseVariant : LangChinese;
    case QLocale::French: return LangFrench;
    case QLocale::German: return LangGerman;
    case QLocale::Japanese: return LangJapanese;
    case QLocale::Spanish: return LangSpanish;
    case QLocale::Russian: return LangRussian;
    default: return LangEnglish;
    }
}

void VLConfig::saveTo(QDomElement &parent) const
{
    appendKey(parent, QkMouseSensitive, floatText(mouseSensitive));
    appendKey(parent, QkMinValidDist, floatText(minValidDist));
    appendKey(parent, QkMinValidSize, floatText(minValidSize));
    appendKey(parent, QkHideCptsMinSize, floatText(hideCptsMinSize));
    appendKey(parent, QkAutoSaveElapse, QString::number(autoSaveElapse));
    appendKey(parent, QkUndoLevel, QString::number(undoLevel));
    appendKey(parent, QkRecentTemplates, QString::number(recentTemplates));
    appendKey(parent, QkRecentFileNum, QString::number(recentFileNum));
    appendKey(parent, QkDefaultTheme, QString::number(defaultTheme));
    appendKey(parent, QkExpSize, QString::number(expSize));
    appendKey(parent, QkExpZoom, QString::number(expZoom));
    appendKey(parent, QkExpShapes, QString::number(expShapes));
    appendKey(parent, QkExpSolution, QString::number(expSolution));
    appendKey(parent, QkExpSolutionX, QString::number(expSolutionX));
    appendKey(parent, QkExpSolutionY, QString::number(expSolutionY));
    // The check guards the array index: a number outside 0 to 3 is written as "pixel". The
    // language below is guarded in the same way, with "en".
    appendKey(parent, QkExpUnit, QString::fromLatin1(kExpUnitWords[expUnit >= 0 && expUnit <= 3 ? expUnit : 0]));
    appendKey(parent, QkHSpacing, QString::number(hSpacing));
    appendKey(parent, QkVSpacing, QString::number(vSpacing));
    appendKey(parent, QkApplyTheme, QString::number(applyTheme));
    appendKey(parent, QkExportFlag, QString::number(exportFlag));
    appendKey(parent, QkLanguage, QString::fromLatin1(language >= 0 && language <= 7 ? kLanguageWords[language] : "en"));
    QStringList days;
    for (bool day : workDays)
        days.append(day ? QStringLiteral("1") : QStringLiteral("0"));
    // Days are written as one text of ones and zeros, such as 1;1;1;1;1;0;0, which readKey splits
    // by position.
    appendKey(parent, QkWorkDay, days.join(QLatin1Char(';')));
    appendKey(parent, QkMajorUnit, QString::number(majorUnit));
    appendKey(parent, QkMinorUnit, QString::number(minorUnit));
    appendKey(parent, QkStartDate, QString::number(startDate));
    appendKey(parent, QkFinishDate, QString::number(finishDate));
    appendKey(parent, QkStartTime, QString::number(startTime));
    appendKey(parent, QkFinishTime, QString::number(finishTime));
    saveHelpAddresses(parent);
    const struct { unsigned int id; const QString &value; unsigned int mark; } marked[] = {
        {QkDateFormat, dateFormat, MarkDateFormat},
        {QkTimeFormat, timeFormat, MarkTimeFormat},
        {QkCurrencyUnit, currencyUnit, MarkCurrencyUnit},
    };
    for (const auto &key : marked) {
        appendKey(parent, key.id, key.value);
        // lastChildElement is the key appended just above, so nothing may be appended between the
        // two steps.
        if (formatMarks & key.mark)
            parent.lastChildElement().setAttribute(QStringLiteral("M"), QStringLiteral("TRUE"));
    }
    QDomElement pos = parent.ownerDocument().createElement(QuarkManager::quarkToString(QkWindowPos));
    pos.setAttribute(QStringLiteral("X"), windowPos.left());
    pos.setAttribute(QStringLiteral("Y"), windowPos.top());
    // QRect's right and bottom are the last pixels inside, hence the + 1: left 100 and right 899
    // give a width of 800. readWindowPos subtracts it again.
    pos.setAttribute(QStringLiteral("Width"), windowPos.right() - windowPos.left() + 1);
    pos.setAttribute(QStringLiteral("Height"), windowPos.bottom() - windowPos.top() + 1);
    parent.appendChild(pos);
    QDomElement libs = parent.ownerDocument().createElement(QuarkManager::quarkToString(QkLib));
    // The element is written even for an empty list, but then without a value, which readKey takes
    // as no change.
    if (!lib.join(QLatin1Char(';')).isEmpty())
        libs.setAttribute(QStringLiteral("V"), lib.join(QLatin1Char(';')));
    parent.appendChild(libs);
    appendKey(parent, QkOpenLibIdx, QString::number(openLibIdx));
    appendKey(parent, QkLastCrashTime, QString::number(lastCrashTime));
    if (!accountService.isEmpty()) {
        // This tag is a literal instead of a quark name, so loadFrom has to match it before it
        // looks up quarks.
        QDomElement service = parent.ownerDocument().createElement(QString::fromLatin1(kAccountServiceKey));
        service.setAttribute(QStringLiteral("V"), accountService);
        parent.appendChild(service);
    }
}

bool VLConfig::loadFrom(QDomElement &element, const QString &version)
{
    Q_UNUSED(version)
    if (element.isNull())
        return false;
    // Children are taken in file order, so when a numeric key occurs twice the later one wins. A
    // key that is absent leaves its member as it was.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String(kAccountServiceKey))
            accountService = attr(child).trimmed();
        else if (child.tagName() == QLatin1String("HelpAddress"))
            readHelpAddress(child);
        else
            readKey(QuarkManager::quarkFromString(child.tagName()), child);
    }
    // Each number read was bounded on its way in; this pass also covers members the file did not
    // mention. It comes before the limit is copied, so that the recent list gets a value within
    // range.
    boundValues();
    recentFileManager.recentLimit = recentFileNum;
    return true;
}

// A damaged or hand-edited file must not give an undo stack without end, an autosave every
// moment or a recent list that empties itself at exit: each number is kept to its range in the
// table above (the options page offers 0 to 1000; autosave 1 to 1000 minutes).
void VLConfig::boundValues()
{
    // Values within range come back unchanged, floats too, since widening to double and back loses
    // nothing.
    for (const NumberSetting &key : kNumberSettings)
        store(*this, key, bounded(key, valueOf(*this, key), valueOf(defaultConfig(), key)));
}

bool VLConfig::readNumber(unsigned int id, const QString &text)
{
    for (const NumberSetting &key : kNumberSettings) {
        if (key.id != id)
            continue;
        // ExpUnit is stored as a word and read below; it is only bounded here.
        if (id == QkExpUnit)
            return false;
        store(*this, key, bounded(key, parsedNumber(key, text), valueOf(defaultConfig(), key)));
        return true;
    }
    return false;
}

// The last field tells whether a value beyond the range is clamped; it is false for both rules
// that can give the default instead.
QList<VLConfig::NumberRange> VLConfig::numberRanges()
{
    QList<NumberRange> ranges;
    for (const NumberSetting &key : kNumberSettings)
        ranges.append({QuarkManager::quarkToString(int(key.id)), key.low, key.high, valueOf(defaultConfig(), key),
                       key.outside == Outside::Clamp});
    return ranges;
}

double VLConfig::number(const QString &key) const
{
    // Unlike readNumber, this also answers for ExpUnit, with its number rather than its word.
    const unsigned int id = QuarkManager::quarkFromString(key);
    for (const NumberSetting &setting : kNumberSettings) {
        if (setting.id == id)
            return valueOf(*this, setting);
    }
    // An unknown key gives the same 0.0 as a key whose value is zero.
    return 0.0;
}

void VLConfig::readKey(unsigned int id, const QDomElement &element)
{
    const QString v = attr(element);
    // Numbers are tried first, then the option flags, then the named cases. An id that none of
    // them knows is ignored.
    if (readNumber(id, v))
        return;
    struct FlagKey { unsigned int id; unsigned int bit; };
    const FlagKey flags[] = {{QkAntiAlias, OptAntiAlias}, {QkCheckUpdate, OptCheckUpdate}, {QkRecovery, OptRecovery}};
    for (const FlagKey &key : flags) {
        if (key.id == id) {
            // Sets or clears just this key's bit and leaves the other options alone.
            optionFlags = flagText(v) ? (optionFlags | key.bit) : (optionFlags & ~key.bit);
            return;
        }
    }
    switch (id) {
    case QkLanguage:
        language = languageFromWord(v);
        // The static id has to follow at once, because applyLocale looks at it and not at this
        // member.
        VLVersion::s_langID = language;
        break;
    case QkExpUnit:
        // "pixel" and any unknown word both give 0.
        expUnit = v == QLatin1String("mm") ? 1 : v == QLatin1String("cm") ? 2 : v == QLatin1String("in") ? 3 : 0;
        break;
    case QkWorkDay:
        if (!v.isEmpty()) {
            const QStringList parts = v.split(QLatin1Char(';'));
            // A shorter text changes only the days it names: "1;0" sets the first two and keeps
            // the other five. Parts past the seventh are ignored.
            for (int i = 0; i < 7 && i < parts.size(); ++i)
                workDays[i] = parts.at(i) == QLatin1String("1");
        }
        break;
    case QkLib:
        if (!v.isEmpty()) {
            QString text = v;
            // Without this, "a;b;" would split into a, b and an empty third entry.
            if (text.endsWith(QLatin1Char(';')))
                text.chop(1);
            lib = text.split(QLatin1Char(';'));
        }
        break;
    case QkDateFormat: readMarkedText(element, dateFormat, MarkDateFormat); break;
    case QkTimeFormat: readMarkedText(element, timeFormat, MarkTimeFormat); break;
    case QkCurrencyUnit: readMarkedText(element, currencyUnit, MarkCurrencyUnit); break;
    case QkWindowPos: readWindowPos(element); break;
    default: break;
    }
}

void VLConfig::readHelpAddress(const QDomElement &element)
{
    bool ok = false;
    const int index = element.attribute(QStringLiteral("N")).toInt(&ok);
    // The index comes from the file and decides how far the list grows, so it is checked before
    // the loop below.
    if (!ok || index < 0 || index >= kHelpAddressCount)
        return;
    // Fills gaps with empty texts: N = 3 on an empty list adds four entries, of which only the
    // last gets an address.
    while (helpAddresses.size() <= index)
        helpAddresses.append(QString());
    helpAddresses[index] = attr(element).trimmed();
}

void VLConfig::saveHelpAddresses(QDomElement &parent) const
{
    // Skipping empty entries loses nothing, because N records each address's place and reading
    // fills the gaps again.
    for (int index = 0; index < helpAddresses.size() && index < kHelpAddressCount; ++index) {
        if (helpAddresses.at(index).isEmpty())
            continue;
        QDomElement key = parent.ownerDocument().createElement(QStringLiteral("HelpAddress"));
        key.setAttribute(QStringLiteral("N"), index);
        key.setAttribute(QStringLiteral("V"), helpAddresses.at(index));
        parent.appendChild(key);
    }
}

void VLConfig::readMarkedText(const QDomElement &element, QString &value, unsigned int mark)
{
    value = attr(element);
    // Any non-empty M sets the mark, whatever its text. Nothing here clears a mark that is already
    // set.
    if (!element.attribute(QStringLiteral("M")).isEmpty())
        formatMarks |= mark;
}

void VLConfig::readWindowPos(const QDomElement &element)
{
    // Returns false and leaves the edge alone when the attribute is missing or empty. Text that is
    // no number reads as 0.
    auto present = [&](const char *name, int &out) {
        const QString text = element.attribute(QString::fromLatin1(name));
        if (text.isEmpty())
            return false;
        // Kept to a size no screen has, so that the inclusive corners cannot overflow.
        out = int(qBound<qlonglong>(-kMaxWindowExtent, text.toLongLong(), kMaxWindowExtent));
        return true;
    };
    // Left and top must be set before right and bottom, which are computed from them. X = 100 and
    // Width = 800 give right = 800 + 100 - 1 = 899.
    int value = 0;
    if (present("X", value))
        windowPos.setLeft(qMax(value, 0));
    if (present("Y", value))
        windowPos.setTop(qMax(value, 0));
    if (present("Width", value))
        windowPos.setRight(qMax(value, 0) + windowPos.left() - 1);
    if (present("Height", value))
        windowPos.setBottom(qMax(value, 0) + windowPos.top() - 1);
    const int width = windowPos.right() - windowPos.left() + 1;
    const int height = windowPos.bottom() - windowPos.top() + 1;
    // Keep the title bar below the top edge of the screen.
    const int minTop = int(24 * UnitUtil::dpiScale());
    // An empty rectangle, such as the one a new object has, is not moved. moveTop shifts both
    // edges, so the height stays the same.
    if (width != 0 && height != 0 && windowPos.top() < minTop)
        windowPos.moveTop(minTop);
}

bool VLConfig::readDocument(const QDomDocument &doc)
{
    QDomElement element = doc.firstChildElement();
    // A document without a root gives a null element here; its attribute is empty, the loop does
    // not run and the result is false.
    QString version = element.attribute(QStringLiteral("Version"));
    if (version.isEmpty())
        version = QStringLiteral("1.4");
    bool result = false;
    for (; !element.isNull(); element = element.nextSiblingElement()) {
        if (element.tagName() == QLatin1String("Settings"))
            result = loadFrom(element, version);
    }
    return result;
}

bool VLConfig::load(const QString &name)
{
    // The per-user file first, then the one shipped beside the program.
    const QString userPath = VLFilePathManager::configPath(name);
    const QString shippedPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Config/") + name;
    QDomDocument doc;
    // The shipped file is tried only when there is no user path or the user's file fails to load,
    // so the two are never merged.
    const bool parsed = (!userPath.isEmpty() && VLFilePathManager::loadXmlFile(doc, userPath))
                        || VLFilePathManager::loadXmlFile(doc, shippedPath);
    if (!parsed) {
        // A first start: the interface speaks the system's language where we have it.
        VLVersion::s_langID = language;
        applyLocale();
        return false;
    }
    const bool result = readDocument(doc);
    applyLocale();
    return result;
}

void VLConfig::applyLocale()
{
    // An id outside the cases leaves the locale as it was.
    switch (VLVersion::s_langID) {
    case LangChinese:
    case LangChineseVariant: VLVersion::s_locale = QLocale(QLocale::Chinese, QLocale::AnyCountry); break;
    case LangFrench: VLVersion::s_locale = QLocale(QLocale::French, QLocale::AnyCountry); break;
    case LangGerman: VLVersion::s_locale = QLocale(QLocale::German, QLocale::AnyCountry); break;
    case LangJapanese: VLVersion::s_locale = QLocale(QLocale::Japanese, QLocale::AnyCountry); break;
    case LangRussian: VLVersion::s_locale = QLocale(QLocale::Russian, QLocale::AnyCountry); break;
    case LangEnglish:
    case LangSpanish: VLVersion::s_locale = QLocale(QLocale::English, QLocale::AnyCountry); break;
    default: break;
    }
}

bool VLConfig::save(const QString &name) const
{
    // This is the per-user path, which load tries first, so saved settings take precedence over
    // the shipped file, which is not written here.
    const QString path = VLFilePathManager::configPath(name);
    if (path.isEmpty())
        return false;
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    // readDocument assumes the same number for a file that has no Version attribute.
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.4"));
    doc.appendChild(root);
    saveTo(root);
    return XmlParser::save(path, doc, 4);
}
