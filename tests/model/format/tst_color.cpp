/*
 * Checks how VLColor derives a drawn colour from a reference colour and a signed tint, and that
 * the result survives XML and a binary stream; the ColorUtil conversions are tested on their own.
 * Positive tints lighten and negative ones shade, and a shade is stored as 100 plus its amount.
 * XML tests mostly go through saved(), then inspect the element or parse it into a second VLColor.
 * Tests share no state.
 */
#include "colorutil.h"
#include "vlcolor.h"

#include <QDataStream>
#include <QDomDocument>
#include <QtTest>

class tst_Color : public QObject
{
    Q_OBJECT
private slots:
    void newColorIsWhite();
    void tintTowardWhite();
    void shadeIsStoredAbove100();
    void tintArgumentIsClamped_data();
    void tintArgumentIsClamped();
    void referenceKeepsTwoDigitsPerChannel();
    void parseRecoversReference_data();
    void parseRecoversReference();
    void parseWithoutRefInvertsTint_data();
    void parseWithoutRefInvertsTint();
    void plainColorWritesValueOnly();
    void equalityAndTheme();
    void streamRoundTrip();
    void textForms();
    void grayTruncates();
    void zeroFactorLeavesColor();
    void transferFunctionsInvert();
};

// The caller owns the document so that the tree stays alive while the returned element is used. If
// saveTo() wrote no Color child, the result is a null element whose attributes read as empty.
static QDomElement saved(const VLColor &color, QDomDocument &doc)
{
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    doc.appendChild(root);
    color.saveTo(root);
    return root.firstChildElement(QStringLiteral("Color"));
}

void tst_Color::newColorIsWhite()
{
    const VLColor color;
    QCOMPARE(color.color(), QColor(Qt::white));
    QCOMPARE(color.refColor(), QColor(Qt::white));
    QCOMPARE(color.themeIndex(), 0);
    QCOMPARE(color.tint(), 0);
}

void tst_Color::tintTowardWhite()
{
    VLColor color;
    // Sets the alpha that must survive the next call: setTintColor() replaces the channels but
    // keeps 128, while the reference reads back opaque.
    color.setDrawnColor(QColor(0, 0, 0, 128));
    color.setTintColor(QColor(255, 0, 0), 40, 2);
    // The mix happens in linear light. Going 40% from 0 to white gives 0.4 linear, about 0.665 in
    // sRGB, hence 170; mixing the channel values directly would give 102.
    QCOMPARE(color.color(), QColor(255, 170, 170, 128));
    QCOMPARE(color.refColor(), QColor(255, 0, 0));
    QCOMPARE(color.themeIndex(), 2);

    QDomDocument doc;
    const QDomElement element = saved(color, doc);
    QCOMPARE(element.attribute("Tint"), QString("40"));
    QCOMPARE(element.attribute("Ref"), QString("#ff0000"));
    QCOMPARE(element.attribute("ThemeColor"), QString("2"));
    // V holds the drawn colour with alpha first: 128 is 80 and 170 is aa.
    QCOMPARE(element.attribute("V"), QString("#80ffaaaa"));
    QVERIFY(!element.hasAttribute("Shade"));
}

void tst_Color::shadeIsStoredAbove100()
{
    VLColor color;
    color.setTintColor(QColor(0, 128, 255), -30, 0);
    // -30 is stored as 100 + 30. The file carries the plain 30 under Shade, and parse() has to add
    // the 100 again.
    QCOMPARE(color.tint(), 130);
    QDomDocument doc;
    const QDomElement element = saved(color, doc);
    QCOMPARE(element.attribute("Shade"), QString("30"));
    QVERIFY(!element.hasAttribute("Tint"));

    VLColor back;
    back.parse(element);
    QCOMPARE(back.tint(), 130);
    QCOMPARE(back, color);
}

void tst_Color::tintArgumentIsClamped_data()
{
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("stored");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("full tint") << 100 << 100;
    QTest::newRow("over tint") << 150 << 100;
    QTest::newRow("light shade") << -1 << 101;
    QTest::newRow("full shade") << -100 << 200;
    QTest::newRow("over shade") << -150 << 200;
    // Negating INT_MIN overflows an int, so the argument must be limited to -100 before its sign
    // is turned.
    QTest::newRow("lowest int") << INT_MIN << 200;
}

void tst_Color::tintArgumentIsClamped()
{
    QFETCH(int, argument);
    QFETCH(int, stored);
    VLColor color;
    color.modifyTint(argument);
    QCOMPARE(color.tint(), stored);
}

// Channels below 16 need their leading zero. Written as "#123", the colour would be read by Qt as
// 11, 22, 33 in hex.
void tst_Color::referenceKeepsTwoDigitsPerChannel()
{
    VLColor color;
    color.setTintColor(QColor(1, 2, 3), 10, 0);
    QDomDocument doc;
    const QDomElement element = saved(color, doc);
    QCOMPARE(element.attribute("Ref"), QString("#010203"));
    VLColor back;
    back.parse(element);
    QCOMPARE(back.refColor(), QColor(1, 2, 3));
}

void tst_Color::parseRecoversReference_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QColor>("reference");
    QTest::addColumn<int>("tint");
    QTest::newRow("plain") << "<Color V=\"#ff102030\"/>" << QColor(0x10, 0x20, 0x30) << 0;
    // V is white and Ref is black, so the expected black shows that a given Ref wins over V. The
    // sign flips the meaning: Shade -20 is read as tint 20.
    QTest::newRow("negative shade is a tint") << "<Color V=\"#ffffffff\" Shade=\"-20\" Ref=\"#000000\"/>"
                                              << QColor(0, 0, 0) << 20;
    QTest::newRow("colour keyword") << "<Color V=\"red\"/>" << QColor(255, 0, 0) << 0;
}

void tst_Color::parseRecoversReference()
{
    QFETCH(QString, xml);
    QFETCH(QColor, reference);
    QFETCH(int, tint);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    VLColor color;
    color.parse(doc.documentElement());
    QCOMPARE(color.refColor(), reference);
    QCOMPARE(color.tint(), tint);
}

void tst_Color::parseWithoutRefInvertsTint_data()
{
    QTest::addColumn<int>("tint");
    QTest::newRow("tint") << 40;
    QTest::newRow("shade") << -25;
}

// With Ref removed, parse() has only the drawn colour and the amount, and must calculate the
// reference back from them. The two rows cover both directions.
void tst_Color::parseWithoutRefInvertsTint()
{
    QFETCH(int, tint);
    VLColor color;
    color.setTintColor(QColor(100, 150, 200), tint, 0);
    QDomDocument doc;
    QDomElement element = saved(color, doc);
    element.removeAttribute("Ref");
    VLColor back;
    back.parse(element);
    const QColor ref = back.refColor();
    // The drawn colour was rounded to whole channels, so the inverse is close, not exact.
    QVERIFY2(qAbs(ref.red() - 100) <= 2 && qAbs(ref.green() - 150) <= 2 && qAbs(ref.blue() - 200) <= 2,
             qPrintable(ref.name()));
}

void tst_Color::plainColorWritesValueOnly()
{
    QDomDocument doc;
    const QDomElement element = saved(VLColor(QColor(1, 2, 3, 4)), doc);
    // A zero tint and theme index are left out along with the reference, so V stands alone.
    QCOMPARE(element.attributes().count(), 1);
    QCOMPARE(element.attribute("V"), QString("#04010203"));

    VLColor untouched;
    // A null element must leave the colour at its defaults.
    untouched.parse(QDomElement());
    QCOMPARE(untouched, VLColor());
}

// isSameInTheme() ignores the reference colour: red and blue match because both have tint 20 and
// theme index 3. Full equality tells them apart, and even one step of alpha is enough to differ.
void tst_Color::equalityAndTheme()
{
    VLColor a, b;
    a.setTintColor(QColor(255, 0, 0), 20, 3);
    b.setTintColor(QColor(0, 0, 255), 20, 3);
    QVERIFY(a.isSameInTheme(b));
    QVERIFY(a != b);

    VLColor c(QColor(10, 20, 30, 255));
    VLColor d(QColor(10, 20, 30, 254));
    QVERIFY(c != d);
    d = c;
    QVERIFY(c == d);
}

void tst_Color::streamRoundTrip()
{
    VLColor color;
    color.setTintColor(QColor(12, 34, 56), -45, 7);
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        color.write(out);
    }
    QDataStream in(bytes);
    VLColor back;
    back.read(in);
    QCOMPARE(back, color);
}

// These helpers write capitals, unlike the lower-case attributes VLColor saves. The PPT form drops
// the "#", and the four-channel form puts alpha first, padding 1 to "01".
void tst_Color::textForms()
{
    QCOMPARE(ColorUtil::RGBToString(QColor(10, 200, 255)), QString("#0AC8FF"));
    QCOMPARE(ColorUtil::RGBToStringPPT(QColor(10, 200, 255)), QString("0AC8FF"));
    QCOMPARE(ColorUtil::RGBToString4(QColor(10, 200, 255, 1)), QString("#010AC8FF"));
}

void tst_Color::grayTruncates()
{
    // Alpha 9 passes through unchanged while the three channels become equal.
    QCOMPARE(ColorUtil::toGray(QColor(255, 0, 0, 9)), QColor(76, 76, 76, 9));
    QColor white(Qt::white);
    ColorUtil::gray(white, 0);
    QCOMPARE(white, QColor(255, 255, 255));
}

void tst_Color::zeroFactorLeavesColor()
{
    const QColor color(10, 20, 30, 40);
    QCOMPARE(ColorUtil::tinted(color, 0), color);
    QCOMPARE(ColorUtil::shaded(color, 0), color);
    // A non-zero shade returns an opaque colour even though the input alpha was 40, so a caller
    // that needs the alpha must put it back.
    QCOMPARE(ColorUtil::shaded(color, 0.5).alpha(), 255);
}

void tst_Color::transferFunctionsInvert()
{
    // 0.04045 is where the sRGB curve changes from a straight line to a power function. The
    // samples lie on both sides of it and on the joint itself.
    for (double x : {0.0, 0.02, 0.04045, 0.2, 0.5, 0.99}) {
        QVERIFY(qAbs(ColorUtil::SCRGB_To_SRGB(ColorUtil::SRGB_To_SCRGB(x)) - x) < 1e-6);
    }
    // Input outside 0 to 1 is clamped to the nearer end.
    QCOMPARE(ColorUtil::SRGB_To_SCRGB(-1), 0.0);
    QCOMPARE(ColorUtil::SRGB_To_SCRGB(2), 1.0);
    const QColor shadedRed = ColorUtil::shaded(QColor(200, 100, 50), 0.3);
    // Whole-number channels in between: the inverse lands within one step.
    const QColor back = ColorUtil::invertShade(shadedRed, 0.3);
    QVERIFY(qAbs(back.red() - 200) <= 1 && qAbs(back.green() - 100) <= 1 && qAbs(back.blue() - 50) <= 1);
}

QTEST_GUILESS_MAIN(tst_Color)
#include "tst_color.moc"
