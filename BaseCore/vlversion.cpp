/*
 * Holds a two-part version number, along with the product's names and the language, font and web
 * addresses that the whole process shares. A version is read from text or a packed integer, and
 * "1.4" is used when the major part comes out as 0. The addresses depend on the two language ids:
 * they are set at program start and chosen again each time an object is built by the default
 * constructor.
 */
#include "vlversion.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

const char kHomeSite[] = "https://velmora.example.org";
const char kIntlViewer[] = "https://viewer.velmora.example.com";
const char kIntlSite[] = "https://www.velmora.example.com";

// Reads a constant array, which is ready before any code runs, so the static addresses below can
// be built from it during start-up.
QString homeBase() { return QString::fromLatin1(kHomeSite); }

} // namespace

int VLVersion::s_langID = LangChinese;
int VLVersion::s_langPackingID = LangChinese;
QLocale VLVersion::s_locale(QLocale::Chinese, QLocale::AnyCountry);
QFont VLVersion::s_font;
QString VLVersion::s_cloud = homeBase() + QLatin1String("/viewer/public/");
QString VLVersion::s_svg = homeBase() + QLatin1String("/viewer/public/api/user/");
QString VLVersion::s_share = homeBase() + QLatin1String("/viewer/");
QString VLVersion::s_homePage = homeBase() + QLatin1String("/");
bool VLVersion::KWS_VERSION = false;

VLVersion::VLVersion()
    : m_major(0), m_minor(0)
{
    parseString(QStringLiteral("1.4"));
    // Equal ids select the home region's addresses. This writes the shared statics, not just this
    // object.
    useWebAddresses(s_langID == s_langPackingID);
}

// The major part is in bits 8 to 15 and the minor in bits 0 to 7; higher bits are ignored. 0x0203
// is 2.3, while 0x0005 has major 0 and becomes 1.4.
VLVersion::VLVersion(unsigned int packed)
    : m_major(int((packed >> 8) & 0xff)), m_minor(int(packed & 0xff))
{
    if (m_major == 0)
        parseString(QStringLiteral("1.4"));
}

VLVersion::VLVersion(const QString &text)
    : m_major(0), m_minor(0)
{
    parseString(text);
    if (m_major == 0)
        parseString(QStringLiteral("1.4"));
}

void VLVersion::parseString(const QString &text)
{
    // Empty parts are skipped, so ".5" gives major 5. Parts after the second are ignored: "2.5.1"
    // is 2.5. With a single part m_minor keeps its value, which the constructors have set to 0.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    m_major = parts.at(0).toInt(); // a part that is no number reads as 0
    if (parts.size() >= 2)
        m_minor = parts.at(1).toInt();
}

QString VLVersion::toString() const
{
    return QString::number(m_major) + QLatin1Char('.') + QString::number(m_minor);
}

QString VLVersion::productName() { return QStringLiteral("VelmoraProject"); }

QString VLVersion::productBrev() { return QStringLiteral("proj"); }

// Names the per-product temporary folder, so it must never change between runs.
QString VLVersion::macName() { return QStringLiteral("org.velmora.") + productName(); }

QString VLVersion::lowProductName() { return productName().toLower(); }

QString VLVersion::langBrev()
{
    static const char *const codes[] = {"cn", "en", "fr", "de", "jp", "ch", "es", "ru"};
    // The id is the index into the table, so the order of the codes must match the language ids.
    // An id outside it gives an empty string.
    if (s_langID < 0 || s_langID >= int(sizeof(codes) / sizeof(codes[0])))
        return QString();
    return QString::fromLatin1(codes[s_langID]);
}

void VLVersion::initUIFont()
{
    // The font database needs a GUI application; without one keep the default font.
    QFont font;
    bool found = false;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QStringList families = QFontDatabase().families();
        const QString yaheiUi = QStringLiteral("Microsoft YaHei UI");
        const QString yahei = QString::fromUtf8("\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91");
        // Searches from the end of the list and stops at the first match; if both names are
        // present, the one later in the list wins.
        for (int i = families.size() - 1; i >= 0 && !found; --i) {
            if (families.at(i) == yaheiUi || families.at(i) == yahei) {
                font = QFont(families.at(i));
                found = true;
            }
        }
        if (!found)
            font = QGuiApplication::font();
    }
    // The size is set whichever font was chosen, including the application's own.
    font.setPointSize(9);
    s_font = font;
}

QString VLVersion::byteToQString(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

QByteArray VLVersion::qstringToByte(const QString &text)
{
    return text.isEmpty() ? QByteArray() : text.toUtf8();
}

QString VLVersion::EncryptDecryptStr(const QString &text, const char &key)
{
    if (text.isEmpty())
        return QString();
    QByteArray bytes = text.toUtf8();
    for (char &c : bytes)
        c = char(c ^ key);
    return QString::fromUtf8(bytes);
}

double VLVersion::strToVal(const QString &text)
{
    // Three or more parts are cut to the first two, since "1.4.2" is not a number as a whole: it
    // reads as 1.4. Shorter text is converted as it stands, and text that is no number gives 0.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return text.toDouble();
    return (parts.at(0) + QLatin1Char('.') + parts.at(1)).toDouble();
}

// The home region uses one host for all four addresses. Otherwise the viewer host serves three of
// them and s_homePage has a host of its own; the viewer paths there also lack the "/viewer"
// prefix.
void VLVersion::useWebAddresses(bool homeRegion)
{
    if (homeRegion) {
        const QString site = homeBase();
        s_cloud = site + QLatin1String("/viewer/public/");
        s_svg = site + QLatin1String("/viewer/public/api/user/");
        s_share = site + QLatin1String("/viewer/");
        s_homePage = site + QLatin1String("/");
        return;
    }
    const QString viewer = QString::fromLatin1(kIntlViewer);
    s_cloud = viewer + QLatin1String("/public/");
    s_svg = viewer + QLatin1String("/public/api/user/");
    s_share = viewer + QLatin1String("/");
    s_homePage = QString::fromLatin1(kIntlSite) + QLatin1String("/");
}
