/*
 * Checks that print settings survive the trip through the PrintSetup child of a PrintCfg element,
 * and pins down which attributes are written and which are left out. A test changes a config,
 * writes it with saved(), looks at the attributes and then parses the same document into a fresh
 * config. Because the fresh config starts from its defaults, a value that comes back different
 * from the default must be the result of parsing. Each test owns its document, so no state is
 * shared.
 */
#include "vlprintconfig.h"

#include <QDomDocument>
#include <QtTest>

class tst_VLPrintConfig : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWrite();
    void zoomInsteadOfSheets();
    void flagsLeftOutWhenFalse();
    void portraitText_data();
    void portraitText();
    void missingSetupChangesNothing();
    void roundTrip_data();
    void roundTrip();
    void paperSizeText();

private:
    static QDomElement saved(const VLPrintConfig &config, QDomDocument &dom);
    static VLPrintConfig parsed(const QString &attributes);
};

// The caller passes the document in, so the tree outlives this call and can be parsed again from
// documentElement(). It has to be empty, because the new PrintCfg element becomes its root.
QDomElement tst_VLPrintConfig::saved(const VLPrintConfig &config, QDomDocument &dom)
{
    QDomElement printCfg = dom.createElement(QStringLiteral("PrintCfg"));
    dom.appendChild(printCfg);
    config.saveTo(printCfg);
    return printCfg.firstChildElement(QStringLiteral("PrintSetup"));
}

VLPrintConfig tst_VLPrintConfig::parsed(const QString &attributes)
{
    QDomDocument dom;
    // The text is pasted in as it stands, so it must be well-formed attributes with their quotes,
    // such as Portrait="1".
    dom.setContent(QStringLiteral("<PrintCfg><PrintSetup %1/></PrintCfg>").arg(attributes));
    VLPrintConfig config;
    config.parse(dom.documentElement());
    return config;
}

void tst_VLPrintConfig::defaultsWrite()
{
    QDomDocument dom;
    const QDomElement setup = saved(VLPrintConfig(), dom);
    QMap<QString, QString> attributes;
    const QDomNamedNodeMap map = setup.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.insert(map.item(i).nodeName(), map.item(i).nodeValue());
    // The whole map is compared, so an extra attribute fails too: with the defaults, Portrait,
    // Toggle and Zoom must not appear.
    const QMap<QString, QString> expected = {
        {"FittoSheet", "1"}, {"HSheet", "1"}, {"VSheet", "1"}, {"Background", "1"}, {"Left", "20"},
        {"Top", "20"}, {"Width", "210"}, {"Height", "297"}, {"Unit", "mm"}};
    QCOMPARE(attributes, expected);
}

void tst_VLPrintConfig::zoomInsteadOfSheets()
{
    VLPrintConfig config;
    config.fittoSheet = false;
    config.zoom = 75;
    // Sheet counts are written only while fittoSheet is on, so this 4 is lost and reads back as
    // the default 1.
    config.hSheet = 4;
    QDomDocument dom;
    const QDomElement setup = saved(config, dom);
    QCOMPARE(setup.attribute("Zoom"), QStringLiteral("75"));
    QVERIFY(!setup.hasAttribute("FittoSheet"));
    QVERIFY(!setup.hasAttribute("HSheet"));
    QVERIFY(!setup.hasAttribute("VSheet"));
    VLPrintConfig back;
    back.parse(dom.documentElement());
    QCOMPARE(back.fittoSheet, false);
    QCOMPARE(back.zoom, 75);
    QCOMPARE(back.hSheet, quint16(1));
}

void tst_VLPrintConfig::flagsLeftOutWhenFalse()
{
    VLPrintConfig config;
    // The default is true, so a missing Background has to be read as false. Keeping the old value,
    // as parse() does for a missing Left, would fail here.
    config.background = false;
    config.toggle = true;
    QDomDocument dom;
    const QDomElement setup = saved(config, dom);
    QVERIFY(!setup.hasAttribute("Background"));
    QCOMPARE(setup.attribute("Toggle"), QStringLiteral("1"));
    VLPrintConfig back;
    back.parse(dom.documentElement());
    QCOMPARE(back.background, false);
    QCOMPARE(back.toggle, true);
}

// The word "true" counts in each of these letter cases and so does "1"; another word such as "yes"
// gives false.
void tst_VLPrintConfig::portraitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("portrait");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("TrUe") << "TrUe" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("yes") << "yes" << false;
}

void tst_VLPrintConfig::portraitText()
{
    QFETCH(QString, text);
    QFETCH(bool, portrait);
    QCOMPARE(parsed(QStringLiteral("Portrait=\"%1\"").arg(text)).portrait, portrait);
}

void tst_VLPrintConfig::missingSetupChangesNothing()
{
    VLPrintConfig config;
    config.portrait = true;
    config.zoom = 50;
    QDomDocument dom;
    // The attribute sits under another tag, so it could switch portrait off only if parse() looked
    // beyond PrintSetup.
    dom.setContent(QStringLiteral("<PrintCfg><Other Portrait=\"0\"/></PrintCfg>"));
    config.parse(dom.documentElement());
    config.parse(QDomElement());
    QCOMPARE(config.portrait, true);
    QCOMPARE(config.zoom, 50);

    // Bad numbers read as 0, a word that is no length unit as unit 0.
    const VLPrintConfig bad = parsed(QStringLiteral("Width=\"wide\" Height=\"nan\" Unit=\"Task\""));
    QCOMPARE(bad.width, 0.0);
    QCOMPARE(bad.height, 0.0);
    QCOMPARE(bad.unit, 0);
    QCOMPARE(bad.left, 20.0);
}

void tst_VLPrintConfig::roundTrip_data()
{
    QTest::addColumn<bool>("fit");
    QTest::addColumn<int>("sheets");
    QTest::newRow("fit one sheet") << true << 1;
    // The largest value a quint16 sheet count can hold.
    QTest::newRow("fit many") << true << 65535;
    QTest::newRow("zoom") << false << 300;
}

void tst_VLPrintConfig::roundTrip()
{
    QFETCH(bool, fit);
    QFETCH(int, sheets);
    VLPrintConfig config;
    // The three flags are set against their defaults, so one that is not read back shows up.
    config.portrait = true;
    config.fittoSheet = fit;
    config.toggle = true;
    config.background = false;
    config.zoom = 150;
    config.hSheet = quint16(sheets);
    config.vSheet = quint16(sheets);
    config.left = 12.25;
    config.top = 0.1;
    config.width = 215.9;
    config.height = 279.4;
    config.unit = 2;
    QDomDocument dom;
    saved(config, dom);
    VLPrintConfig back;
    back.parse(dom.documentElement());
    QCOMPARE(back.portrait, true);
    QCOMPARE(back.fittoSheet, fit);
    QCOMPARE(back.toggle, true);
    QCOMPARE(back.background, false);
    // Only the active mode is written: with fit on, zoom 150 comes back as the default 100; with
    // fit off, the 300 sheets come back as 1.
    QCOMPARE(back.zoom, fit ? 100 : 150);
    QCOMPARE(int(back.hSheet), fit ? sheets : 1);
    QCOMPARE(int(back.vSheet), fit ? sheets : 1);
    QCOMPARE(back.left, 12.25);
    QCOMPARE(back.top, 0.1);
    QCOMPARE(back.width, 215.9);
    QCOMPARE(back.height, 279.4);
    QCOMPARE(back.unit, 2);

    VLPrintConfig copy;
    copy = back;
    QCOMPARE(copy.width, 215.9);
    QCOMPARE(copy.portrait, true);
}

void tst_VLPrintConfig::paperSizeText()
{
    QCOMPARE(VLPrintConfig().paperSize(), QStringLiteral("210 mm x 297 mm"));
}

QTEST_GUILESS_MAIN(tst_VLPrintConfig)
#include "tst_vlprintconfig.moc"
