/*
 * Tests line formatting in three ways: by drawing into small images and reading pixels back, by
 * checking the numbers behind arrow heads and dashes, and by saving and loading through XML and
 * QDataStream. connectorFormat() supplies a thin dark line with a triangle end head, richFormat()
 * a line with a tinted gradient, a dash and two heads for the round trips. The tests share no
 * state. Each painter lives in its own block so that painting has ended before the image is read.
 */
#include "vllineformat.h"
#include "vlpath.h"

#include <QDataStream>
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

#include <cmath>

class tst_LineFormat : public QObject
{
    Q_OBJECT
private slots:
    void newFormatIsSolidBlack();
    void ganttDependencyArrow();
    void beginHeadPointsBackward();
    void tinyLineDrawsNothing();
    void unknownHeadKindDrawsLineOnly();
    void rectangleIsOutlined();
    void headMiter_data();
    void headMiter();
    void headBaseGrowsWithWidth_data();
    void headBaseGrowsWithWidth();
    void lineFormatWidth();
    void sizeIndex();
    void dashes_data();
    void dashes();
    void everyHeadKindHasAShape();
    void emptyFillWritesEmptyElement();
    void xmlRoundTrip();
    void xmlDetails();
    void streamRoundTrip();
    void assignFromMask();
    void addHeadPathAppendsShapes();
};

static const QColor kConnector(30, 30, 30);

static QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Recolouring stop 0 works because a new format already holds one black stop, which
// newFormatIsSolidBlack pins down. With an empty default fill the index would be out of range.
static VLLineFormat connectorFormat()
{
    VLLineFormat format;
    format.fill().stops()[0].second = VLColor(kConnector);
    format.setWidth(1);
    format.endHead().set(2, 2.5);
    return format;
}

// End head kind 60 lies beyond the kinds with a shape, 1 to 49, yet saving and loading must keep
// the number. The tinted stop makes the round trips cover more than plain RGB.
static VLLineFormat richFormat()
{
    VLLineFormat format;
    VLColor tinted;
    tinted.setTintColor(QColor(0, 100, 50), -20, 3);
    format.fill().setGradient(VLPaint::Linear, {qMakePair(0.0f, tinted), qMakePair(1.0f, VLColor(QColor(Qt::red)))},
                              45, 0);
    format.setWidth(2.5f);
    format.setRounding(3.0f);
    format.setCap(Qt::RoundCap);
    format.dash().setId(7);
    format.beginHead().set(18, 3);
    format.endHead().set(60, 4.5);
    return format;
}

void tst_LineFormat::newFormatIsSolidBlack()
{
    const VLLineFormat format;
    QCOMPARE(format.fill().kind(), 1u);
    QCOMPARE(format.fill().stops().size(), 1);
    QCOMPARE(format.fill().stops().first().second, VLColor(QColor(Qt::black)));
    QCOMPARE(format.width(), 1.0f);
    QCOMPARE(format.cap(), 0);
    QCOMPARE(format.dash().id(), 1);
    QCOMPARE(format.endHead().size(), 2.5);
}

// The line is just 4 long and the head takes 3.5 of it: size 2.5 plus width 1, as in the triangle
// row of headMiter_data. The triangle's half-width at a given y is 14 - y, so 3 at the top of
// pixel row 11.
void tst_LineFormat::ganttDependencyArrow()
{
    QImage image = whiteImage(40, 40);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        connectorFormat().drawLine(painter, QPointF(20, 10), QPointF(20, 14), QRectF(20, 10, 10, 10), 1, nullptr);
    }
    // Tip at (20, 14), base 3.5 back at y = 10.5, reaching 3.5 to each side.
    QCOMPARE(image.pixelColor(19, 11), kConnector);
    QCOMPARE(image.pixelColor(20, 11), kConnector);
    QCOMPARE(image.pixelColor(17, 11), kConnector);
    QCOMPARE(image.pixelColor(22, 11), kConnector);
    QCOMPARE(image.pixelColor(19, 12), kConnector);
    QCOMPARE(image.pixelColor(20, 12), kConnector);
    // In row 13 the half-width shrinks from 1 to 0, so antialiasing blends this pixel with the
    // background and no exact colour can be expected.
    QVERIFY(image.pixelColor(19, 13) != QColor(Qt::white));
    QCOMPARE(image.pixelColor(20, 16), QColor(Qt::white));
    QCOMPARE(image.pixelColor(19, 8), QColor(Qt::white));
    QCOMPARE(image.pixelColor(14, 11), QColor(Qt::white));
    QCOMPARE(image.pixelColor(25, 11), QColor(Qt::white));
    // Outside the triangle's slanted sides, next to the tip.
    QCOMPARE(image.pixelColor(16, 13), QColor(Qt::white));
    QCOMPARE(image.pixelColor(23, 13), QColor(Qt::white));
}

// The tip sits on the start point x = 10 and the head widens along the line to x = 13.5. Pixel
// (13, 17) is therefore black, while the same height at x = 30 is white beside the thin line.
void tst_LineFormat::beginHeadPointsBackward()
{
    VLLineFormat format;
    format.beginHead().set(2, 2.5);
    QImage image = whiteImage(50, 40);
    {
        QPainter painter(&image);
        format.drawLine(painter, QPointF(10, 20), QPointF(40, 20), QRectF(), 1, nullptr);
    }
    QCOMPARE(image.pixelColor(11, 19), QColor(Qt::black));
    QCOMPARE(image.pixelColor(13, 17), QColor(Qt::black));
    QCOMPARE(image.pixelColor(7, 20), QColor(Qt::white));
    QCOMPARE(image.pixelColor(30, 20), QColor(Qt::black));
    QCOMPARE(image.pixelColor(30, 17), QColor(Qt::white));
}

void tst_LineFormat::tinyLineDrawsNothing()
{
    QImage image = whiteImage(20, 20);
    {
        QPainter painter(&image);
        connectorFormat().drawLine(painter, QPointF(10, 10), QPointF(10.5, 10.5), QRectF(), 1, nullptr);
        VLLineFormat plain;
        plain.setWidth(3);
        plain.drawLine(painter, QPointF(5, 5), QPointF(5.5, 5.5), QRectF(), 1, nullptr);
    }
    QImage white = whiteImage(20, 20);
    QCOMPARE(image, white);
}

void tst_LineFormat::unknownHeadKindDrawsLineOnly()
{
    VLLineFormat format;
    format.endHead().set(50, 2.5);
    QImage image = whiteImage(40, 20);
    {
        QPainter painter(&image);
        format.drawLine(painter, QPointF(5, 10), QPointF(35, 10), QRectF(), 1, nullptr);
    }
    QCOMPARE(image.pixelColor(20, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(20, 8), QColor(Qt::white));

    VLLineFormat none;
    none.fill().setNone();
    QImage blank = whiteImage(40, 20);
    {
        QPainter painter(&blank);
        none.drawLine(painter, QPointF(5, 10), QPointF(35, 10), QRectF(), 1, nullptr);
    }
    QCOMPARE(blank, whiteImage(40, 20));
}

// A pen of width 2 is centred on the edge: the left side covers x 9 to 11 and the right side 29 to
// 31, so pixels 10 and 29 are both blue.
void tst_LineFormat::rectangleIsOutlined()
{
    VLLineFormat format;
    format.fill().setSolidColor(VLColor(QColor(Qt::blue)));
    format.setWidth(2);
    QImage image = whiteImage(40, 40);
    {
        QPainter painter(&image);
        painter.setBrush(Qt::red); // the caller's brush must not fill the rectangle
        format.drawRect(QRectF(10, 10, 20, 20), painter, 1, nullptr);
    }
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(29, 20), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
}

// Expected values for head size 2.5. The triangle needs size plus width, 2.5 + 1 = 3.5; half L and
// double L are half and twice the width of 2; the 2c row is twice the base of 5 that
// headBaseGrowsWithWidth_data gives for width 4. Kind 60 gives the same as no head.
void tst_LineFormat::headMiter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("miter");
    QTest::newRow("none, thin") << 0 << 1.0 << 0.0;
    QTest::newRow("open V, thin") << 3 << 1.0 << 0.0;
    QTest::newRow("none, width 2") << 0 << 2.0 << 2.0;
    QTest::newRow("open V, width 2") << 3 << 2.0 << 2.0;
    QTest::newRow("triangle") << 2 << 1.0 << 3.5;
    QTest::newRow("half L") << 1 << 2.0 << 1.0;
    QTest::newRow("double L") << 8 << 2.0 << 4.0;
    QTest::newRow("bar") << 23 << 4.0 << 0.0;
    QTest::newRow("2c, thick") << 4 << 4.0 << 10.0;
    QTest::newRow("beyond shapes") << 60 << 2.0 << 2.0;
}

void tst_LineFormat::headMiter()
{
    QFETCH(int, kind);
    QFETCH(double, width);
    QFETCH(double, miter);
    VLArrowHead head;
    head.set(kind, 2.5);
    QCOMPARE(head.headMiter(width, 1.0), miter);
}

void tst_LineFormat::headBaseGrowsWithWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("base");
    QTest::newRow("width 4") << 4.0 << 5.0;
    QTest::newRow("width 1") << 1.0 << 2.5;
    QTest::newRow("width 0.5") << 0.5 << 2.5;
}

void tst_LineFormat::headBaseGrowsWithWidth()
{
    QFETCH(double, width);
    QFETCH(double, base);
    VLArrowHead head;
    head.set(5, 2.5);
    // updateSize() returns one more than the base: 6 at width 4, and 3.5 at widths 1 and 0.5,
    // where the base stays at the configured 2.5.
    QCOMPARE(head.updateSize(width), base + 1);
    QCOMPARE(head.curveMiter(width, 1.0), width);
}

void tst_LineFormat::lineFormatWidth()
{
    VLLineFormat format;
    format.setWidth(2);
    QCOMPARE(format.lineFormatWidth(), 2.0);
    format.endHead().set(2, 2.5);
    QCOMPARE(format.lineFormatWidth(), 2 + 2.5 * std::sqrt(2.0) + 2);
}

void tst_LineFormat::sizeIndex()
{
    QCOMPARE(VLArrowHead::sizeIndex(2), 0);
    QCOMPARE(VLArrowHead::sizeIndex(9), 4);
    QCOMPARE(VLArrowHead::sizeIndex(14), 6);
    QCOMPARE(VLArrowHead::sizeIndex(5), 7);
}

// Ids 0, 24 and -3 give an empty array. Id 1 gives a single value but leaves the pen solid, so a
// filled array alone does not mean a dashed pen. QPen reads custom values as pairs of dash and
// gap, hence the even counts.
void tst_LineFormat::dashes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVector<double> >("values");
    QTest::addColumn<bool>("custom");
    QTest::newRow("0") << 0 << QVector<double>() << false;
    QTest::newRow("1") << 1 << QVector<double>{1} << false;
    QTest::newRow("4") << 4 << QVector<double>{11, 5, 2.5, 5} << true;
    QTest::newRow("23") << 23 << QVector<double>{3.8, 1.2} << true;
    QTest::newRow("24") << 24 << QVector<double>() << false;
    QTest::newRow("negative") << -3 << QVector<double>() << false;
}

void tst_LineFormat::dashes()
{
    QFETCH(int, id);
    QFETCH(QVector<double>, values);
    QFETCH(bool, custom);
    const VLLineDash dash(id);
    // The 99 must be gone afterwards: getDashArray() replaces the content, even when the id has no
    // values.
    QVector<double> out{99};
    dash.getDashArray(out);
    QCOMPARE(out, values);
    QPen pen(Qt::SolidLine);
    dash.applyToPen(pen);
    QCOMPARE(pen.style(), custom ? Qt::CustomDashLine : Qt::SolidLine);
    // A solid pen reports an empty pattern, which would not match the {1} expected for id 1.
    if (custom)
        QCOMPARE(pen.dashPattern(), values);
}

// The loop goes one kind past each end of the shaped range. outline starts false and must come
// back true for the kinds not listed as filled, including 0 and 50 with their empty paths. The
// failure messages name the kind because a plain loop has no row names.
void tst_LineFormat::everyHeadKindHasAShape()
{
    const QVector<int> filled{2, 4, 5, 6, 8, 16, 17, 19, 21, 30, 31, 47};
    for (int kind = 0; kind <= 50; ++kind) {
        VLArrowHead head;
        head.set(kind, 2.5);
        QPainterPath path;
        bool outline = false;
        head.headPath(path, outline, 1, 1);
        const bool shaped = kind >= 1 && kind <= 49;
        QVERIFY2(path.isEmpty() != shaped, qPrintable(QString::number(kind)));
        QCOMPARE(outline, !filled.contains(kind));
        // Every shape stays behind the tip, within the head's reach.
        if (shaped)
            QVERIFY2(path.boundingRect().right() <= 2.5 + 1e-9, qPrintable(QString::number(kind)));
    }
}

// An empty fill makes saveTo() write a bare element, so the width, cap, dash and heads of
// richFormat() are not stored. parse() still accepts that element and replaces the default black
// fill; a null element returns false.
void tst_LineFormat::emptyFillWritesEmptyElement()
{
    VLLineFormat format = richFormat();
    format.fill().setNone();
    QDomDocument doc;
    QDomElement root = doc.createElement("Root");
    format.saveTo(root);
    const QDomElement element = root.firstChildElement("LineFormat");
    QVERIFY(!element.isNull());
    QVERIFY(!element.hasChildNodes());
    QVERIFY(!element.hasAttributes());

    VLLineFormat back;
    QVERIFY(back.parse(element));
    QCOMPARE(back.fill().kind(), 0u);
    QVERIFY(!back.parse(QDomElement()));
}

void tst_LineFormat::xmlRoundTrip()
{
    const VLLineFormat format = richFormat();
    QDomDocument doc;
    QDomElement root = doc.createElement("Root");
    format.saveTo(root);
    VLLineFormat back;
    QVERIFY(back.parse(root.firstChildElement("LineFormat")));
    QVERIFY(back == format);
    QCOMPARE(back.endHead().kind(), 60);
}

// Cap and dash are set beforehand to show how unusable values are treated: the cap "round" leaves
// the earlier square cap, while pattern ID "x" turns 5 into 0. Head ID -4 becomes 0, the missing
// Size gives 0, and the missing LineFill gives an empty fill instead of the default black.
void tst_LineFormat::xmlDetails()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
            "<LineFormat><LineWeight V=\"3\"/><LineCap V=\"round\"/><LinePattern ID=\"x\"/>"
            "<EndArrow ID=\"-4\"/></LineFormat>")));
    VLLineFormat format;
    format.setCap(Qt::SquareCap);
    format.dash().setId(5);
    QVERIFY(format.parse(doc.documentElement()));
    QCOMPARE(format.width(), 3.0f);
    QCOMPARE(format.cap(), int(Qt::SquareCap));
    QCOMPARE(format.dash().id(), 0);
    QCOMPARE(format.endHead().kind(), 0);
    QCOMPARE(format.endHead().size(), 0.0);
    QCOMPARE(format.fill().kind(), 0u);

    // Cap 0, pattern 1 and a begin head of kind 0 are the defaults and are left out, but the width
    // is written even at its default of 1.
    QDomElement root = doc.createElement("Root");
    connectorFormat().saveTo(root);
    const QDomElement saved = root.firstChildElement("LineFormat");
    QCOMPARE(saved.firstChildElement("LineWeight").attribute("V"), QString("1"));
    QVERIFY(saved.firstChildElement("LineCap").isNull());
    QVERIFY(saved.firstChildElement("LinePattern").isNull());
    QVERIFY(saved.firstChildElement("BeginArrow").isNull());
    QCOMPARE(saved.firstChildElement("EndArrow").attribute("ID"), QString("2"));
    QCOMPARE(saved.firstChildElement("EndArrow").attribute("Size"), QString("2.5"));
    QCOMPARE(saved.firstChildElement("LineFill").attribute("Type"), QString("Solid"));
}

void tst_LineFormat::streamRoundTrip()
{
    const VLLineFormat format = richFormat();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        format.write(out);
    }
    QDataStream in(bytes);
    VLLineFormat back;
    QVERIFY(back.read(in));
    QVERIFY(back == format);

    // Without the last 4 bytes the earlier fields are still there to be read, but none of them may
    // reach the target when read() fails.
    bytes.chop(4);
    QDataStream shortIn(bytes);
    VLLineFormat untouched;
    QVERIFY(!untouched.read(shortIn));
    QVERIFY(untouched == VLLineFormat());
}

// The mask picks what is copied. 0x100 and 0x80 together bring over width 2.5 and dash 7 and leave
// cap, begin head and fill alone; the second mask brings over begin head 18 and leaves width and
// dash.
void tst_LineFormat::assignFromMask()
{
    const VLLineFormat source = richFormat();
    VLLineFormat target;
    target.assignLineFromMask(source, 0x100 | 0x80);
    QCOMPARE(target.width(), source.width());
    QCOMPARE(target.cap(), 0);
    QCOMPARE(target.dash().id(), 7);
    QCOMPARE(target.beginHead().kind(), 0);
    QCOMPARE(target.fill().kind(), 1u);
    VLLineFormat other;
    other.assignLineFromMask(source, 0x1000 | 0x20000);
    QCOMPARE(other.width(), 1.0f);
    QCOMPARE(other.dash().id(), 1);
    QCOMPARE(other.beginHead().kind(), 18);
}

void tst_LineFormat::addHeadPathAppendsShapes()
{
    VLPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(20, 0));
    connectorFormat().addHeadPath(path, 1);
    // The line keeps its length; the triangle follows with its tip at the end.
    QCOMPARE(path.elements().at(1).point(), QPointF(20, 0));
    QVERIFY(path.elementCount() > 2);
    // The triangle reaches 3.5 to each side, so the bounds are 7 high. They stay 20 wide because
    // the tip does not pass the line's end.
    const QRectF head = path.toPainterPath().boundingRect();
    QCOMPARE(head, QRectF(0, -3.5, 20, 7));
}

QTEST_MAIN(tst_LineFormat)
#include "tst_lineformat.moc"
