/*
 * Checks how version texts and packed numbers become a major and minor pair, how that pair turns
 * back into text, and what the static helpers for names, language codes, web addresses, scrambling
 * and the font return. A slot ending in _data fills a table, and the slot of the same name without
 * the ending runs once per row of it. The language and the addresses are static and shared by all
 * cases, so a case that changes the language sets it back, or sets the home one, at its end.
 */
#include "vlversion.h"

#include <QtTest>

class tst_Version : public QObject
{
    Q_OBJECT
private slots:
    void parseText_data();
    void parseText();
    void packed();
    void parseStringKeepsMinorForOnePart();
    void strToVal_data();
    void strToVal();
    void langBrev_data();
    void langBrev();
    void names();
    void webAddressesFollowLanguage();
    void scramblerRoundTrips();
    void utf8Helpers();
    void uiFontIsNinePoints();
};

void tst_Version::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::newRow("two parts") << "2.7" << 2 << 7;
    QTest::newRow("one part") << "3" << 3 << 0;
    // Without a major number of at least 1 the whole version falls back to 1.4, so "0.9" loses its
    // 9 as well.
    QTest::newRow("empty") << "" << 1 << 4;
    QTest::newRow("zero major") << "0.9" << 1 << 4;
    QTest::newRow("not a number") << "x.5" << 1 << 4;
    QTest::newRow("two digit minor") << "1.10" << 1 << 10;
    QTest::newRow("empty part dropped") << "1..4" << 1 << 4;
    QTest::newRow("dots only") << "..." << 1 << 4;
    QTest::newRow("third part ignored") << "2.3.9" << 2 << 3;
}

void tst_Version::parseText()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    const VLVersion version(text);
    QCOMPARE(version.m_major, major);
    QCOMPARE(version.m_minor, minor);
}

void tst_Version::packed()
{
    // The high byte is the major and the low byte the minor: 0x0203 gives 2.3. 0x0007 has major 0
    // and falls back to 1.4.
    QCOMPARE(VLVersion(0x0203u).toString(), QStringLiteral("2.3"));
    QCOMPARE(VLVersion(0x0007u).toString(), QStringLiteral("1.4"));
    QCOMPARE(VLVersion().toString(), QStringLiteral("1.4"));
}

void tst_Version::parseStringKeepsMinorForOnePart()
{
    VLVersion version(QStringLiteral("2.7"));
    // The constructor turns "3" into 3.0, but parseString keeps a minor it is not given: 2.7
    // followed by "5" makes 5.7. Empty text changes nothing.
    version.parseString(QStringLiteral("5"));
    QCOMPARE(version.toString(), QStringLiteral("5.7"));
    version.parseString(QString());
    QCOMPARE(version.toString(), QStringLiteral("5.7"));
}

void tst_Version::strToVal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("three parts") << "1.4.2" << 1.4;
    QTest::newRow("two parts") << "1.4" << 1.4;
    QTest::newRow("one part") << "2" << 2.0;
    QTest::newRow("long") << "10.25.3" << 10.25;
    // The empty second part is not skipped here; skipping it would make this 1.3.
    QTest::newRow("empty second") << "1..3" << 1.0;
    QTest::newRow("not a number") << "abc" << 0.0;
}

void tst_Version::strToVal()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(VLVersion::strToVal(text), value);
}

void tst_Version::langBrev_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("brev");
    QTest::newRow("chinese") << 0 << "cn";
    QTest::newRow("english") << 1 << "en";
    QTest::newRow("german") << 3 << "de";
    QTest::newRow("second chinese") << 5 << "ch";
    QTest::newRow("russian") << 7 << "ru";
    QTest::newRow("past the end") << 8 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_Version::langBrev()
{
    QFETCH(int, id);
    QFETCH(QString, brev);
    const int old = VLVersion::s_langID;
    VLVersion::s_langID = id;
    QCOMPARE(VLVersion::langBrev(), brev);
    VLVersion::s_langID = old;
}

void tst_Version::names()
{
    QCOMPARE(VLVersion::productName(), QStringLiteral("VelmoraProject"));
    QCOMPARE(VLVersion::productBrev(), QStringLiteral("proj"));
    QCOMPARE(VLVersion::lowProductName(), QStringLiteral("velmoraproject"));
    const QStringList parts = VLVersion::macName().split(QLatin1Char('.'));
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.last(), QStringLiteral("VelmoraProject"));
    QCOMPARE(VLVersion::macName(), VLVersion::macName());
}

void tst_Version::webAddressesFollowLanguage()
{
    const QString home = VLVersion::s_homePage;
    QVERIFY(VLVersion::s_cloud.endsWith(QStringLiteral("/viewer/public/")));
    VLVersion::s_langID = 1;
    // Constructing a version rebuilds the static addresses from s_langID, which is why this object
    // and homeRegion exist although nothing reads them.
    VLVersion international;
    QVERIFY(VLVersion::s_cloud.endsWith(QStringLiteral("/public/")));
    QVERIFY(!VLVersion::s_cloud.endsWith(QStringLiteral("/viewer/public/")));
    QCOMPARE(VLVersion::s_svg, VLVersion::s_cloud + QStringLiteral("api/user/"));
    VLVersion::s_langID = VLVersion::s_langPackingID;
    VLVersion homeRegion;
    QCOMPARE(VLVersion::s_homePage, home);
    QCOMPARE(VLVersion::s_svg, VLVersion::s_cloud + QStringLiteral("api/user/"));
}

void tst_Version::scramblerRoundTrips()
{
    const QString text = QStringLiteral("Velmora plan 2024");
    const QString scrambled = VLVersion::EncryptDecryptStr(text, 0x2a);
    QVERIFY(scrambled != text);
    // The same call with the same key undoes the scrambling.
    QCOMPARE(VLVersion::EncryptDecryptStr(scrambled, 0x2a), text);
    QCOMPARE(VLVersion::EncryptDecryptStr(QString(), 0x2a), QString());
}

void tst_Version::utf8Helpers()
{
    // The literal is split because "e" is a hex digit and would be read as part of the \x9f
    // escape.
    const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e");
    QCOMPARE(VLVersion::byteToQString(VLVersion::qstringToByte(text)), text);
    QVERIFY(VLVersion::qstringToByte(QString()).isEmpty());
    QVERIFY(VLVersion::byteToQString(QByteArray()).isEmpty());
}

void tst_Version::uiFontIsNinePoints()
{
    VLVersion::initUIFont();
    QCOMPARE(VLVersion::s_font.pointSize(), 9);
}

QTEST_GUILESS_MAIN(tst_Version)
#include "tst_version.moc"
