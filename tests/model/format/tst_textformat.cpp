/*
 * Checks that text formats survive being written to XML and read back, and pins how parts of a
 * format are parsed, copied and compared. The round trips save under a scratch root through
 * savedFormat() and give the resulting element to parse(), while the parsing tests take literal
 * XML through parsedElement(). Tests share no state; each works on its own local documents and
 * formats, so their order does not matter.
 */
#include "vltextformat.h"

#include <QDomDocument>
#include <QtTest>

class tst_TextFormat : public QObject
{
    Q_OBJECT
private slots:
    void resetFormatXml();
    void resetFormatRoundTrips();
    void richFormatRoundTrips();
    void bulletKindsRoundTrip();
    void paragraphReading_data();
    void paragraphReading();
    void strikeOutIsAnyValue();
    void maskedCharacterCopy();
    void paragraphsIgnoreAlignmentAndSpacing();
    void differentTypesNeverEqual();
    void imageFormat();
};

// Expects a fresh document, since a QDomDocument accepts a single root element. If no TextFormat
// child was written, the result is a null element whose attributes read as empty strings, so the
// comparisons fail instead of crashing.
static QDomElement savedFormat(const VLTextFormat &format, QDomDocument &doc)
{
    QDomElement root = doc.createElement("Root");
    doc.appendChild(root);
    format.saveToNode(root);
    return root.firstChildElement("TextFormat");
}

static QDomElement parsedElement(const QString &xml, QDomDocument &doc)
{
    doc.setContent(xml);
    return doc.documentElement();
}

void tst_TextFormat::resetFormatXml()
{
    QDomDocument doc;
    const QDomElement element = savedFormat(VLTextFormat(), doc);
    QCOMPARE(element.attribute("TextFormatMask"), QString("0"));
    QCOMPARE(element.firstChildElement("Color").attribute("V"), QString("#ff000000"));
    const QDomElement character = element.firstChildElement("Character");
    QCOMPARE(character.attribute("IX"), QString("0"));
    QCOMPARE(character.attribute("Family"), QString("Arial"));
    QCOMPARE(character.attribute("Size"), QString("10"));
    QVERIFY(!character.hasAttribute("Style"));
    const QDomElement paragraph = element.firstChildElement("Paragraph");
    QCOMPARE(paragraph.attribute("SpLine"), QString("100"));
    QCOMPARE(paragraph.attribute("Align"), QString("1"));
    QVERIFY(element.firstChildElement("List").isNull());
}

void tst_TextFormat::resetFormatRoundTrips()
{
    QDomDocument doc;
    const QDomElement element = savedFormat(VLTextFormat(), doc);
    VLTextFormat back;
    QVERIFY(back.parse(element));
    QVERIFY(back == VLTextFormat());
    QVERIFY(!back.parse(QDomElement()));
}

void tst_TextFormat::richFormatRoundTrips()
{
    VLTextFormat format;
    format.textFormatMask = 0x1234;
    format.bullet = 9;
    format.listIndent = 3;
    format.color.setTintColor(QColor(Qt::blue), 25, 2);
    format.charFormat.setFontWeight(75);
    format.charFormat.setFontItalic(true);
    format.charFormat.setFontUnderline(true);
    format.charFormat.setFontStrikeOut(true);
    format.charFormat.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    format.charFormat.setForeground(QColor(10, 20, 30));
    format.charFormat.setBackground(QColor(200, 210, 220));
    format.blockFormat.setTextIndent(12);
    format.blockFormat.setLeftMargin(4.5);
    format.blockFormat.setRightMargin(3);
    format.blockFormat.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    QDomDocument doc;
    const QDomElement element = savedFormat(format, doc);
    // Weight, italic, underline and strike-out are all set, yet 7 is three bits, 1 + 2 + 4;
    // strike-out has an attribute of its own, as strikeOutIsAnyValue() shows.
    QCOMPARE(element.firstChildElement("Character").attribute("Style"), QString("7"));
    VLTextFormat back;
    QVERIFY(back.parse(element));
    QVERIFY(back == format);
    QCOMPARE(back.textFormatMask, 0x1234u);
    QCOMPARE(back.charFormat.background().color(), QColor(200, 210, 220));
}

void tst_TextFormat::bulletKindsRoundTrip()
{
    for (int kind = 0; kind <= 18; ++kind)
        QCOMPARE(VLTextFormat::bulletFromListFormat(VLTextFormat::listFormatFromBullet(kind)), kind);
    QCOMPARE(VLTextFormat::listFormatFromBullet(0).indent(), 0);
    QCOMPARE(VLTextFormat::listFormatFromBullet(19).indent(), 0);
    QCOMPARE(VLTextFormat::listFormatFromBullet(6).numberPrefix(), QString("("));
    QCOMPARE(VLTextFormat::listFormatFromBullet(6).indent(), 1);

    VLTextFormat format;
    format.bullet = 14;
    format.listIndent = 2;
    VLTextFormat back;
    back.fromListFormat(format.toListFormat());
    QCOMPARE(back.bullet, 14);
    QCOMPARE(back.listIndent, 2);
}

// Alignment numbers are Qt::Alignment values: 1 left, 2 right, 4 horizontally centred. SpLine is a
// percentage, and small values are not read as factors: 1.5 gives 100, not 150, whereas 120 is
// kept. Missing attributes give 100 and 4.
void tst_TextFormat::paragraphReading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<int>("alignment");
    QTest::newRow("fraction") << "<Paragraph SpLine=\"1.5\" Align=\"2\"/>" << 100.0 << 2;
    QTest::newRow("one") << "<Paragraph SpLine=\"1\" Align=\"1\"/>" << 100.0 << 1;
    QTest::newRow("no align is centred") << "<Paragraph SpLine=\"120\"/>" << 120.0 << 4;
    QTest::newRow("nothing") << "<Paragraph/>" << 100.0 << 4;
}

void tst_TextFormat::paragraphReading()
{
    QFETCH(QString, xml);
    QFETCH(double, lineHeight);
    QFETCH(int, alignment);
    QDomDocument doc;
    QTextBlockFormat format;
    // Starting from a fixed height of 300 shows that parsing replaces both the height and its
    // type, even for an empty Paragraph element.
    format.setLineHeight(300, QTextBlockFormat::FixedHeight);
    QCOMPARE(VLTextFormat::parseBlockFormat(format, parsedElement(xml, doc)), 0);
    QCOMPARE(format.lineHeight(), lineHeight);
    QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(format.intProperty(QTextFormat::BlockAlignment), alignment);
}

// The presence of the StrikeOut attribute decides, not its value, so "0" still strikes out. The
// return value is the IX attribute, here 3, or -1 for a null element.
void tst_TextFormat::strikeOutIsAnyValue()
{
    QDomDocument doc;
    QTextCharFormat format;
    QCOMPARE(VLTextFormat::parseCharFormat(format, parsedElement("<Character IX=\"3\" StrikeOut=\"0\"/>", doc)), 3);
    QVERIFY(format.fontStrikeOut());
    QCOMPARE(VLTextFormat::parseCharFormat(format, QDomElement()), -1);
}

void tst_TextFormat::maskedCharacterCopy()
{
    QTextCharFormat source;
    source.setFontWeight(50);
    source.setFontFamily("Serif");
    QTextCharFormat target;
    target.setFontWeight(75);
    target.setFontFamily("Mono");
    target.setBackground(Qt::yellow);
    // Two mask bits let two properties through. The source has no background, so the yellow brush
    // is removed rather than kept; its weight of 50 arrives as 0, which intProperty() also reports
    // for an unset property. The family is outside the mask and stays Mono.
    VLTextFormat::setCharFormat(target, source, 0x40 | 0x800);
    QCOMPARE(target.intProperty(QTextFormat::FontWeight), 0);
    QVERIFY(!target.hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(target.fontFamily(), QString("Mono"));

    QTextBlockFormat block;
    // The empty source has no alignment, yet 1, left, is written: the value
    // QTextBlockFormat::alignment() reports when the property is missing.
    VLTextFormat::setBlockFormat(block, QTextBlockFormat(), 0x2000);
    QCOMPARE(block.intProperty(QTextFormat::BlockAlignment), 1);
}

void tst_TextFormat::paragraphsIgnoreAlignmentAndSpacing()
{
    QTextBlockFormat a, b;
    a.setAlignment(Qt::AlignRight);
    a.setTopMargin(5);
    b.setBottomMargin(7);
    // Alignment and the top and bottom margins differ here without counting; the left margin set
    // next does count.
    QVERIFY(VLTextFormat::eqCharFormat(a, b));
    b.setLeftMargin(1);
    QVERIFY(!VLTextFormat::eqCharFormat(a, b));
}

void tst_TextFormat::differentTypesNeverEqual()
{
    QVERIFY(!VLTextFormat::eqCharFormat(QTextCharFormat(), QTextBlockFormat()));
    // Two default frame formats hold the same properties, yet the answer is false for this type.
    QVERIFY(!VLTextFormat::eqCharFormat(QTextFrameFormat(), QTextFrameFormat()));
    QTextCharFormat bold, normal;
    bold.setFontWeight(0);
    normal.setFontWeight(50);
    QVERIFY(VLTextFormat::eqCharFormat(bold, normal));
}

void tst_TextFormat::imageFormat()
{
    QTextImageFormat image;
    image.setWidth(40);
    image.setHeight(30);
    image.setFontFamily("Arial");
    QDomDocument doc;
    QDomElement root = doc.createElement("Root");
    // The Name attribute is left to this callback. On reading, the name comes back through the
    // third argument of parseImageFormat(), while the return value is the index 2 written as IX.
    VLTextFormat::saveImageFormat(image, root, 2, [](const QTextImageFormat &, QDomElement &element) {
        element.setAttribute("Name", "logo.png");
    });
    const QDomElement element = root.firstChildElement("Image");
    QCOMPARE(element.attribute("IX"), QString("2"));
    QTextImageFormat back;
    QString name;
    QCOMPARE(VLTextFormat::parseImageFormat(back, element, name), 2);
    QCOMPARE(name, QString("logo.png"));
    QCOMPARE(back.width(), 40.0);
    QVERIFY(VLTextFormat::eqImageFormat(back, image));
}

QTEST_MAIN(tst_TextFormat)
#include "tst_textformat.moc"
