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

const char *const kLanguageWords[] = {"cn", "en", "fr", "de", "jp", "ch", "es", "ru"};
const char *const kExpUnitWords[] = {"pixel", "mm", "cm", "in"};
const char kAccountServiceKey[] = "AccountService";

QString attr(const QDomElement &element)
{
    return element.attribute(QStringLiteral("V"));
}

void appendKey(QDomElement &parent, unsigned int id, const QString &value)
{
    QDomElement key = parent.ownerDocument().createElement(QuarkManager::quarkToString(int(id)));
    key.setAttribute(QStringLiteral("V"), value);
    parent.appendChild(key);
}

QString floatText(float value)
{
    return QString::number(double(value), 'g', 6);
}

int languageFromWord(const QString &word)
{
    for (int id = 0; id < 8; ++id) {
        if (word == QLatin1String(kLanguageWords[id]))
            return id;
    }
    return LangEnglish;
}

bool flagText(const QString &text)
{
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

// Stores the converted text in the member a key names; false when the table has no such key.
template <typename T, size_t N, typename Convert>
bool readNumberKey(const std::pair<unsigned int, T *> (&keys)[N], unsigned int id, Convert convert)
{
    for (const auto &key : keys) {
        if (key.first == id) {
            *key.second = convert();
            return true;
        }
    }
    return false;
}

} // namespace

VLConfig::VLConfig()
    : language(systemLanguage())
    , windowPos(QPoint(0, 0), QPoint(-1, -1))
    , dateFormat(QStringLiteral("MM/dd/yyyy"))
    , timeFormat(QStringLiteral("hh:mm:ss"))
    , currencyUnit(QStringLiteral("USD"))
{
}

int VLConfig::systemLanguage()
{
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalChineseScript ? LangChineseVariant : LangChinese;
    case QLocale::French: return LangFrench;
    case QLocale::German: return LangGerman;
    case QLocale::Japanese: return LangJapanese;
    case QLocale::Spanish: return LangSpanish;
    case QLocale::Russian: return LangRussian;
    default: return LangEnglish;
    }
}

VLConfig &VLConfig::operator=(const VLConfig &o)
{
    if (this == &o)
        return *this;
    formatMarks = o.formatMarks;
    mouseSensitive = o.mouseSensitive;
    minValidDist = o.minValidDist;
    minValidSize = o.minValidSize;
    hideCptsMinSize = o.hideCptsMinSize;
    autoSaveElapse = o.autoSaveElapse;
    undoLevel = o.undoLevel;
    recentTemplates = o.recentTemplates;
    recentFileNum = o.recentFileNum;
    defaultTheme = o.defaultTheme;
    expSize = o.expSize;
    expZoom = o.expZoom;
    expShapes = o.expShapes;
    expSolution = o.expSolution;
    expSolutionX = o.expSolutionX;
    expSolutionY = o.expSolutionY;
    expUnit = o.expUnit;
    hSpacing = o.hSpacing;
    vSpacing = o.vSpacing;
    applyTheme = o.applyTheme;
    exportFlag = o.exportFlag;
    optionFlags = o.optionFlags;
    std::copy(o.workDays, o.workDays + 7, workDays);
    majorUnit = o.majorUnit;
    minorUnit = o.minorUnit;
    startDate = o.startDate;
    finishDate = o.finishDate;
    startTime = o.startTime;
    finishTime = o.finishTime;
    windowPos = o.windowPos;
    helpAddresses = o.helpAddresses;
    dateFormat = o.dateFormat;
    timeFormat = o.timeFormat;
    currencyUnit = o.currencyUnit;
    lastCrashTime = o.lastCrashTime;
    accountService = o.accountService;
    return *this;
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
    appendKey(parent, QkExpUnit, QString::fromLatin1(kExpUnitWords[expUnit >= 0 && expUnit <= 3 ? expUnit : 0]));
    appendKey(parent, QkHSpacing, QString::number(hSpacing));
    appendKey(parent, QkVSpacing, QString::number(vSpacing));
    appendKey(parent, QkApplyTheme, QString::number(applyTheme));
    appendKey(parent, QkExportFlag, QString::number(exportFlag));
    appendKey(parent, QkLanguage, QString::fromLatin1(language >= 0 && language <= 7 ? kLanguageWords[language] : "en"));
    QStringList days;
    for (bool day : workDays)
        days.append(day ? QStringLiteral("1") : QStringLiteral("0"));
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
        if (formatMarks & key.mark)
            parent.lastChildElement().setAttribute(QStringLiteral("M"), QStringLiteral("TRUE"));
    }
    QDomElement pos = parent.ownerDocument().createElement(QuarkManager::quarkToString(QkWindowPos));
    pos.setAttribute(QStringLiteral("X"), windowPos.left());
    pos.setAttribute(QStringLiteral("Y"), windowPos.top());
    pos.setAttribute(QStringLiteral("Width"), windowPos.right() - windowPos.left() + 1);
    pos.setAttribute(QStringLiteral("Height"), windowPos.bottom() - windowPos.top() + 1);
    parent.appendChild(pos);
    QDomElement libs = parent.ownerDocument().createElement(QuarkManager::quarkToString(QkLib));
    if (!lib.join(QLatin1Char(';')).isEmpty())
        libs.setAttribute(QStringLiteral("V"), lib.join(QLatin1Char(';')));
    parent.appendChild(libs);
    appendKey(parent, QkOpenLibIdx, QString::number(openLibIdx));
    appendKey(parent, QkLastCrashTime, QString::number(lastCrashTime));
    if (!accountService.isEmpty()) {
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
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String(kAccountServiceKey))
            accountService = attr(child).trimmed();
        else if (child.tagName() == QLatin1String("HelpAddress"))
            readHelpAddress(child);
        else
            readKey(QuarkManager::quarkFromString(child.tagName()), child);
    }
    boundValues();
    recentFileManager.recentLimit = recentFileNum;
    return true;
}

// A damaged or hand-edited file must not give an undo stack without end, an autosave every
// moment or a recent list that empties itself at exit: each value is kept to the range the
// options page offers (0 to 1000; autosave 1 to 1000 minutes).
void VLConfig::boundValues()
{
    const VLConfig defaults;
    undoLevel = qBound(0, undoLevel, kMaxCount);
    // A negative count is no choice of the user's; zero is, and keeps no list.
    recentFileNum = recentFileNum < 0 ? defaults.recentFileNum : qMin(recentFileNum, kMaxCount);
    autoSaveElapse = qBound(kMinAutoSaveSecs, autoSaveElapse, kMaxAutoSaveSecs);
    const std::pair<float *, float> floats[] = {{&mouseSensitive, defaults.mouseSensitive},
                                                {&minValidDist, defaults.minValidDist},
                                                {&minValidSize, defaults.minValidSize},
                                                {&hideCptsMinSize, defaults.hideCptsMinSize}};
    for (const auto &value : floats)
        *value.first = std::isfinite(*value.first) ? qBound(0.0f, *value.first, kMaxDistance) : value.second;
}

void VLConfig::readKey(unsigned int id, const QDomElement &element)
{
    const QString v = attr(element);
    const std::pair<unsigned int, float *> floats[] = {
        {QkMouseSensitive, &mouseSensitive}, {QkMinValidDist, &minValidDist},
        {QkMinValidSize, &minValidSize}, {QkHideCptsMinSize, &hideCptsMinSize}};
    if (readNumberKey(floats, id, [&] { return float(v.toDouble()); }))
        return;
    const std::pair<unsigned int, int *> ints[] = {
        {QkUndoLevel, &undoLevel}, {QkRecentTemplates, &recentTemplates}, {QkRecentFileNum, &recentFileNum},
        {QkDefaultTheme, &defaultTheme}, {QkExpSize, &expSize}, {QkExpZoom, &expZoom},
        {QkExpShapes, &expShapes}, {QkExpSolution, &expSolution}, {QkExpSolutionX, &expSolutionX},
        {QkExpSolutionY, &expSolutionY}, {QkHSpacing, &hSpacing}, {QkVSpacing, &vSpacing},
        {QkOpenLibIdx, &openLibIdx}};
    if (readNumberKey(ints, id, [&] { return v.toInt(); }))
        return;
    const std::pair<unsigned int, unsigned int *> uints[] = {
        {QkAutoSaveElapse, &autoSaveElapse}, {QkApplyTheme, &applyTheme}, {QkExportFlag, &exportFlag},
        {QkMajorUnit, &majorUnit}, {QkMinorUnit, &minorUnit}, {QkStartDate, &startDate},
        {QkFinishDate, &finishDate}, {QkStartTime, &startTime}, {QkFinishTime, &finishTime},
        {QkLastCrashTime, &lastCrashTime}};
    if (readNumberKey(uints, id, [&] { return v.toUInt(); }))
        return;
    struct FlagKey { unsigned int id; unsigned int bit; };
    const FlagKey flags[] = {{QkAntiAlias, OptAntiAlias}, {QkCheckUpdate, OptCheckUpdate}, {QkRecovery, OptRecovery}};
    for (const FlagKey &key : flags) {
        if (key.id == id) {
            optionFlags = flagText(v) ? (optionFlags | key.bit) : (optionFlags & ~key.bit);
            return;
        }
    }
    switch (id) {
    case QkLanguage:
        language = languageFromWord(v);
        VLVersion::s_langID = language;
        break;
    case QkExpUnit:
        expUnit = v == QLatin1String("mm") ? 1 : v == QLatin1String("cm") ? 2 : v == QLatin1String("in") ? 3 : 0;
        break;
    case QkWorkDay:
        if (!v.isEmpty()) {
            const QStringList parts = v.split(QLatin1Char(';'));
            for (int i = 0; i < 7 && i < parts.size(); ++i)
                workDays[i] = parts.at(i) == QLatin1String("1");
        }
        break;
    case QkLib:
        if (!v.isEmpty()) {
            QString text = v;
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
    if (!ok || index < 0 || index >= kHelpAddressCount)
        return;
    while (helpAddresses.size() <= index)
        helpAddresses.append(QString());
    helpAddresses[index] = attr(element).trimmed();
}

void VLConfig::saveHelpAddresses(QDomElement &parent) const
{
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
    if (!element.attribute(QStringLiteral("M")).isEmpty())
        formatMarks |= mark;
}

void VLConfig::readWindowPos(const QDomElement &element)
{
    auto present = [&](const char *name, int &out) {
        const QString text = element.attribute(QString::fromLatin1(name));
        if (text.isEmpty())
            return false;
        out = text.toInt();
        return true;
    };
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
    if (width != 0 && height != 0 && windowPos.top() < minTop)
        windowPos.moveTop(minTop);
}

bool VLConfig::readDocument(const QDomDocument &doc)
{
    QDomElement element = doc.firstChildElement();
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
    const QString path = VLFilePathManager::configPath(name);
    if (path.isEmpty())
        return false;
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.4"));
    doc.appendChild(root);
    saveTo(root);
    return XmlParser::save(path, doc, 4);
}
