/*
 * Pairs a small comparable value, a major and a minor number, with static state that the whole
 * process shares. An instance starts at 1.4 unless a constructor is given a packed number or a
 * text, and both numbers are public, so they can change after construction. The language, locale,
 * font and address members belong to no instance: setting one changes what every user of the class
 * reads from then on.
 */
#ifndef VLVERSION_H
#define VLVERSION_H

#include "vlbasecore_export.h"

#include <QByteArray>
#include <QFont>
#include <QLocale>
#include <QString>

// Interface languages, the values of VLVersion::s_langID.
enum LanguageId {
    LangChinese = 0,
    LangEnglish = 1,
    LangFrench = 2,
    LangGerman = 3,
    LangJapanese = 4,
    LangChineseVariant = 5,
    LangSpanish = 6,
    LangRussian = 7
};

// A document format version (major.minor), plus the identity of the product and of this run:
// names, interface language, locale, font and the web addresses.
class VLBASECORE_EXPORT VLVersion
{
public:
    VLVersion();
    explicit VLVersion(unsigned int packed);
    explicit VLVersion(const QString &text);

    void parseString(const QString &text);
    QString toString() const;

    bool operator==(const VLVersion &other) const
    {
        return m_major == other.m_major && m_minor == other.m_minor;
    }
    bool operator!=(const VLVersion &other) const { return !(*this == other); }
    // The minor number counts only when the majors are equal, and both compare as whole numbers:
    // 1.4 is below 1.10, and 1.10 below 2.0.
    bool operator<(const VLVersion &other) const
    {
        return m_major != other.m_major ? m_major < other.m_major : m_minor < other.m_minor;
    }

    static QString productName();
    static QString productBrev();
    static QString macName();
    static QString lowProductName();
    static QString langBrev();
    static void initUIFont();
    static QString byteToQString(const QByteArray &bytes);
    static QByteArray qstringToByte(const QString &text);
    static QString EncryptDecryptStr(const QString &text, const char &key);
    static double strToVal(const QString &text);

    int m_major = 1;
    int m_minor = 4;

    static int s_langID;
    static int s_langPackingID;
    static QLocale s_locale;
    static QFont s_font;
    static QString s_cloud;
    static QString s_svg;
    static QString s_share;
    static QString s_homePage;
    static bool KWS_VERSION;

private:
    static void useWebAddresses(bool homeRegion);
};

#endif
