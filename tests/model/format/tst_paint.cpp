/*
 * Tests the VLPaint fill: its defaults and stop list, the conversion to Qt gradients, actual
 * painting, and storage in XML and QDataStream. Stop offsets are fractions from 0 to 1 in memory,
 * whole percents in XML, and are nudged apart for Qt. sampleFill() feeds the storage tests one
 * fill per type, and twoStops() the gradient tests. Painting tests draw on a transparent image and
 * look at pixels after the painter's block has ended.
 */
#include "vlpaint.h"
#include "vlpath.h"

#include <QDataStream>
#include <QDomDocument>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtTest>

using QtStops = QVector<QPair<double, QColor> >;
// The stops travel through the test tables inside a QVariant, so addColumn() and QFETCH need the
// type declared as a metatype before they are used.
Q_DECLARE_METATYPE(VLColorStops)

class tst_Paint : public QObject
{
    Q_OBJECT
private slots:
    void newFillIsEmpty();
    void gradientStopsForQt_data();
    void gradientStopsForQt();
    void linearRunsAcrossRectangle_data();
    void linearRunsAcrossRectangle();
    void radialRadius_data();
    void radialRadius();
    void insertAndRemoveStops();
    void parseTakesAnyChildAsStop();
    void saveRoundsOffsets();
    void xmlRoundTrip_data();
    void xmlRoundTrip();
    void unknownTypeGivesEmptyFill();
    void streamRoundTrip();
    void streamTooShortChangesNothing();
    void solidEquality();
    void hatchPaintsBackground_data();
    void hatchPaintsBackground();
    void rectangleGradientFromCorner();
    void fillVLPath();
    void hatchStyleTable();
    void singleRefKeepsTints();
};

static VLColorStops twoStops(float a, const QColor &ca, float b, const QColor &cb)
{
    return {qMakePair(a, VLColor(ca)), qMakePair(b, VLColor(cb))};
}

// Starting transparent makes untouched pixels recognisable by alpha 0, whatever colour a fill
// paints.
static QImage blankImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void tst_Paint::newFillIsEmpty()
{
    const VLPaint fill;
    QCOMPARE(fill.kind(), 0u);
    QCOMPARE(fill.focusX(), short(50));
    QCOMPARE(fill.focusY(), short(50));
    QCOMPARE(fill.radialIndex(), 2);
    QVERIFY(fill.stops().isEmpty());
}

// Two stops at 0.5 would collide, as QGradient keeps one colour per position, so the second moves
// to 0.501. The end colours are also repeated at 0 and 1. A first stop at 0 moves to 0.001 instead
// and gets no copy in front.
void tst_Paint::gradientStopsForQt_data()
{
    QTest::addColumn<VLColorStops>("stops");
    QTest::addColumn<QtStops>("expected");
    const QColor red(Qt::red), blue(Qt::blue);
    QTest::newRow("sharp edge") << twoStops(0.5f, red, 0.5f, blue)
                                << QtStops{{0, red}, {0.5, red}, {0.501, blue}, {1, blue}};
    QTest::newRow("full range") << twoStops(0, red, 1, blue) << QtStops{{0.001, red}, {1, blue}};
    QTest::newRow("empty") << VLColorStops() << QtStops();
}

void tst_Paint::gradientStopsForQt()
{
    QFETCH(VLColorStops, stops);
    QFETCH(QtStops, expected);
    QtStops out;
    VLPaint::toGradientStops(stops, out);
    QCOMPARE(out.size(), expected.size());
    for (int i = 0; i < out.size(); ++i) {
        // The offsets begin as floats, so the doubles are compared with a tolerance.
        QVERIFY2(qAbs(out[i].first - expected[i].first) < 1e-6, qPrintable(QString::number(out[i].first)));
        QCOMPARE(out[i].second, expected[i].second);
    }
}

// The gradient runs through the middle of the rectangle, and 90 points down, so directions turn
// clockwise on screen. A zero-width rectangle counts as 1 wide, from x = 10 to 11, which keeps
// start and end apart.
void tst_Paint::linearRunsAcrossRectangle_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("finish");
    QTest::newRow("left to right") << 0 << QRectF(0, 0, 100, 50) << QPointF(0, 25) << QPointF(100, 25);
    QTest::newRow("top to bottom") << 90 << QRectF(0, 0, 100, 50) << QPointF(50, 0) << QPointF(50, 50);
    QTest::newRow("right to left") << 180 << QRectF(0, 0, 100, 50) << QPointF(100, 25) << QPointF(0, 25);
    QTest::newRow("zero width") << 0 << QRectF(10, 0, 0, 50) << QPointF(10, 25) << QPointF(11, 25);
}

void tst_Paint::linearRunsAcrossRectangle()
{
    QFETCH(int, direction);
    QFETCH(QRectF, rect);
    QFETCH(QPointF, start);
    QFETCH(QPointF, finish);
    VLPaint fill;
    fill.setGradient(VLPaint::Linear, twoStops(0, Qt::black, 1, Qt::white), short(direction), 0);
    const QBrush brush = fill.getBrush(rect, nullptr);
    // The gradient belongs to the brush, so the brush must outlive this pointer. The cast itself
    // checks nothing; the comparison of type() below confirms it before the linear members are
    // read.
    const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
    QVERIFY(gradient);
    QCOMPARE(gradient->type(), QGradient::LinearGradient);
    QVERIFY(QLineF(gradient->start(), start).length() < 1e-9);
    QVERIFY(QLineF(gradient->finalStop(), finish).length() < 1e-9);
}

// The 30 by 40 rectangle has a diagonal of 50. A focus in the centre needs half of it, 25, and one
// in a corner all of it. The free focus at 25 percent across gives 32.5, which is 0.65 of the
// diagonal.
void tst_Paint::radialRadius_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("focus");
    QTest::addColumn<double>("radius");
    QTest::newRow("centre") << 2 << QPointF(50, 50) << 25.0;
    QTest::newRow("corner") << 4 << QPointF(0, 0) << 50.0;
    QTest::newRow("free focus") << -1 << QPointF(25, 50) << 32.5;
}

void tst_Paint::radialRadius()
{
    QFETCH(int, index);
    QFETCH(QPointF, focus);
    QFETCH(double, radius);
    VLPaint fill;
    fill.setGradient(VLPaint::Radial, twoStops(0, Qt::black, 1, Qt::white), 0, short(index));
    fill.setFocus(short(focus.x()), short(focus.y()));
    const QRectF rect(0, 0, 30, 40);
    QBrush brush;
    fill.getRadialGradientBrush(brush, rect, nullptr);
    const auto *gradient = static_cast<const QRadialGradient *>(brush.gradient());
    QVERIFY(gradient);
    QCOMPARE(gradient->radius(), radius);
    // The focus is a percentage of the rectangle: (25, 50) becomes x = 7.5 and y = 20.
    const QPointF at(focus.x() / 100 * 30, focus.y() / 100 * 40);
    QCOMPARE(gradient->center(), at);
    QCOMPARE(gradient->focalPoint(), at);
}

// A gradient keeps at least two stops, so removal fails at that size. Index -1 inserts in front
// and size() appends. The list follows the index, not the offset: red at 0.2 ends up before black
// at 0.
void tst_Paint::insertAndRemoveStops()
{
    VLPaint fill;
    fill.setGradient(VLPaint::Linear, twoStops(0, Qt::black, 1, Qt::white), 0, 0);
    QVERIFY(!fill.removeColorAt(0));
    QVERIFY(fill.insertColorAt(-1, VLColor(QColor(Qt::red)), 0.2));
    QCOMPARE(fill.stops().first().second.color(), QColor(Qt::red));
    QVERIFY(fill.insertColorAt(fill.stops().size(), VLColor(QColor(Qt::blue)), 0.9));
    QCOMPARE(fill.stops().last().second.color(), QColor(Qt::blue));
    QCOMPARE(fill.stops().size(), 4);
    // Index 4 is one past the last of four stops and is refused; the two removals after it then
    // bring the list back to the minimum.
    QVERIFY(!fill.removeColorAt(4));
    QVERIFY(fill.removeColorAt(0));
    QVERIFY(fill.removeColorAt(0));
    QVERIFY(!fill.removeColorAt(0));
}

// The tag names of the children do not matter. Offset 100 becomes 1.0, while 50.5 is not a whole
// number and becomes 0. A stop without a Color element turns white.
void tst_Paint::parseTakesAnyChildAsStop()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
            "<F Type=\"Linear\" Direction=\"45\"><A Offset=\"0\"><Color V=\"#ff000000\"/></A>"
            "<B Offset=\"100\"/><C Offset=\"50.5\"/></F>")));
    VLPaint fill;
    QVERIFY(fill.parse(doc.documentElement()));
    QCOMPARE(fill.kind(), 2u);
    QCOMPARE(fill.direction(), short(45));
    QCOMPARE(fill.stops().size(), 3);
    QCOMPARE(fill.stops().at(0).first, 0.0f);
    QCOMPARE(fill.stops().at(0).second.color(), QColor(Qt::black));
    QCOMPARE(fill.stops().at(1).first, 1.0f);
    QCOMPARE(fill.stops().at(1).second.color(), QColor(Qt::white));
    QCOMPARE(fill.stops().at(2).first, 0.0f);
    QVERIFY(!fill.parse(QDomElement()));
}

// Offsets are written as whole percents, so 0.125 is 12.5 and rounds to 13; finer steps do not
// survive saving. Radial index 4 is the corner, hence the FocusX of 0.
void tst_Paint::saveRoundsOffsets()
{
    VLPaint fill;
    fill.setGradient(VLPaint::Radial, twoStops(0.125f, Qt::black, 0.5f, Qt::white), 0, 4);
    QDomDocument doc;
    QDomElement root = doc.createElement("Root");
    fill.saveTo(root, "Fill");
    const QDomElement element = root.firstChildElement("Fill");
    QCOMPARE(element.attribute("Type"), QString("Radial"));
    QCOMPARE(element.attribute("FocusX"), QString("0"));
    const QDomElement first = element.firstChildElement("Stop");
    QCOMPARE(first.attribute("Offset"), QString("13"));
    QCOMPARE(first.nextSiblingElement("Stop").attribute("Offset"), QString("50"));
    QVERIFY(!first.firstChildElement("Color").isNull());
}

void tst_Paint::xmlRoundTrip_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("none") << 0;
    QTest::newRow("solid") << 1;
    QTest::newRow("linear") << 2;
    QTest::newRow("radial") << 3;
    QTest::newRow("rectangle") << 4;
    QTest::newRow("hatch") << 6;
}

// The stop offsets are whole percents, so XML rounding cannot break the round trip. One colour has
// a tint and one an alpha of 100, to cover more than plain RGB. Any number without a case gives an
// empty fill.
static VLPaint sampleFill(int which)
{
    VLPaint fill;
    VLColor tinted;
    tinted.setTintColor(QColor(10, 100, 200), 30, 4);
    const VLColorStops stops = {qMakePair(0.0f, tinted), qMakePair(0.25f, VLColor(QColor(Qt::red))),
                                qMakePair(1.0f, VLColor(QColor(0, 0, 0, 100)))};
    switch (which) {
    case 1: fill.setSolidColor(tinted); break;
    case 2: fill.setGradient(VLPaint::Linear, stops, 135, 0); break;
    case 3: fill.setGradient(VLPaint::Radial, stops, 0, 1); break;
    case 4: fill.setGradient(VLPaint::RectGradient, stops, 0, 3); break;
    case 6: fill.setHatch(11, tinted, VLColor(QColor(Qt::yellow))); break;
    default: break;
    }
    return fill;
}

void tst_Paint::xmlRoundTrip()
{
    QFETCH(int, which);
    const VLPaint fill = sampleFill(which);
    QDomDocument doc;
    QDomElement root = doc.createElement("Root");
    fill.saveTo(root, "Fill");
    VLPaint back;
    // Starting from a solid green shows that parse() drops the old content, which matters most for
    // the row that stores no fill.
    back.setSolidColor(VLColor(QColor(Qt::green)));
    QVERIFY(back.parse(root.firstChildElement("Fill")));
    QVERIFY(back == fill);
    QCOMPARE(back.kind(), fill.kind());
}

// An unknown type still counts as parsed, but it clears the fill, including the three stops it had
// before.
void tst_Paint::unknownTypeGivesEmptyFill()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<F Type=\"Plaid\"><Color V=\"#ff000000\"/></F>")));
    VLPaint fill = sampleFill(2);
    QVERIFY(fill.parse(doc.documentElement()));
    QCOMPARE(fill.kind(), 0u);
    QVERIFY(fill.stops().isEmpty());
}

// Focus and hatch style are compared on their own here, so that the check does not depend on
// whether == looks at them for a given type.
void tst_Paint::streamRoundTrip()
{
    for (int which : {0, 1, 2, 3, 4, 6}) {
        const VLPaint fill = sampleFill(which);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            fill.write(out);
        }
        QDataStream in(bytes);
        VLPaint back;
        QVERIFY(back.read(in));
        QVERIFY(back == fill);
        QCOMPARE(back.focusX(), fill.focusX());
        QCOMPARE(back.hatchStyle(), fill.hatchStyle());
    }
}

void tst_Paint::streamTooShortChangesNothing()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        sampleFill(2).write(out);
    }
    // Cutting 5 bytes off the end makes read() fail late, after earlier fields have arrived; the
    // solid fill must still be as it was.
    bytes.chop(5);
    QDataStream in(bytes);
    VLPaint fill = sampleFill(1);
    QVERIFY(!fill.read(in));
    QVERIFY(fill == sampleFill(1));

    // A forged stop count must not make the reader loop or allocate.
    QByteArray forged;
    {
        QDataStream out(&forged, QIODevice::WriteOnly);
        // The values before the count stand for an ordinary linear fill with its focus at 50, so
        // it is the count of 2147483647 that cannot be met. No stop follows it, and read() has to
        // return false.
        out << quint16(2) << qint16(0) << qint16(0) << qint16(50) << qint16(50) << qint32(0x7fffffff);
    }
    QDataStream forgedIn(forged);
    QVERIFY(!fill.read(forgedIn));
}

void tst_Paint::solidEquality()
{
    VLPaint empty;
    empty.setSolidColor(VLColor());
    empty.stops().clear();
    const VLPaint red = [] { VLPaint p; p.setSolidColor(VLColor(QColor(Qt::red))); return p; }();
    QVERIFY(empty == red);
    QVERIFY(!(red == empty));
    // The stops stay the same and just the direction changes from 135 to 10, which is enough to
    // make two linear fills differ.
    VLPaint linear = sampleFill(2);
    VLPaint turned = linear;
    QVERIFY(turned == linear);
    turned.setGradient(VLPaint::Linear, linear.stops(), 10, 0);
    QVERIFY(!(turned == linear));
    QVERIFY(!(linear == sampleFill(3)));
}

// Styles 0 and 15 draw no pattern and leave the plain background. Style 11 shows both colours, and
// with a single stop there is no background colour, so the pattern stands alone.
void tst_Paint::hatchPaintsBackground_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("stopCount");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("pattern");
    QTest::newRow("style 0") << 0 << 2 << true << false;
    QTest::newRow("style 15") << 15 << 2 << true << false;
    QTest::newRow("cross") << 11 << 2 << true << true;
    QTest::newRow("one stop") << 11 << 1 << false << true;
}

void tst_Paint::hatchPaintsBackground()
{
    QFETCH(int, style);
    QFETCH(int, stopCount);
    QFETCH(bool, background);
    QFETCH(bool, pattern);
    VLPaint fill;
    fill.setHatch(style, VLColor(QColor(Qt::red)), VLColor(QColor(Qt::blue)));
    // setHatch() stores the pattern colour first and the background second, so removing the last
    // stop takes away the blue.
    if (stopCount == 1)
        fill.stops().removeLast();
    QImage image = blankImage(40, 40);
    {
        QPainter painter(&image);
        fill.fillRect(QRectF(0, 0, 40, 40), painter, nullptr);
    }
    int red = 0, blue = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c == QColor(Qt::red);
            blue += c == QColor(Qt::blue);
        }
    }
    QCOMPARE(blue > 0, background);
    QCOMPARE(red > 0, pattern);
}

// Stop 1 lies at the far corner. Pixel (80, 10) and its mirror image are both at 80 of 100, and
// 0.8 * 255 = 204; the tolerance of 4 allows for pixel centres and rounding.
void tst_Paint::rectangleGradientFromCorner()
{
    VLPaint fill;
    fill.setGradient(VLPaint::RectGradient, twoStops(0, Qt::black, 1, Qt::white), 0, 4);
    QImage image = blankImage(100, 100);
    {
        QPainter painter(&image);
        QPainterPath path;
        path.addRect(0, 0, 100, 100);
        fill.fillPath(path, painter, QRectF(0, 0, 100, 100), nullptr);
    }
    // Contours are rectangles around the top-left corner: the farther coordinate decides.
    const int upper = qGray(image.pixel(80, 10));
    const int lower = qGray(image.pixel(10, 80));
    QVERIFY2(qAbs(upper - 204) <= 4, qPrintable(QString::number(upper)));
    QVERIFY2(qAbs(lower - 204) <= 4, qPrintable(QString::number(lower)));
    // Near the corners the grey is close to black, about 3.5 percent or 9, and close to white,
    // about 96.5 percent or 246. The alpha check shows that the middle is fully covered.
    QVERIFY(qGray(image.pixel(3, 3)) < 16);
    QVERIFY(qGray(image.pixel(96, 96)) > 240);
    QCOMPARE(qAlpha(image.pixel(50, 50)), 255);
}

// Uses the fillPath() overload that takes a VLPath. The square covers 5 to 15, so pixel 10 is
// inside and pixel 2 stays transparent.
void tst_Paint::fillVLPath()
{
    VLPaint fill;
    fill.setSolidColor(VLColor(QColor(Qt::green)));
    VLPath path;
    path.addRect(QRectF(5, 5, 10, 10));
    QImage image = blankImage(20, 20);
    {
        QPainter painter(&image);
        fill.fillPath(path, painter, QRectF(5, 5, 10, 10), nullptr);
    }
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::green));
    QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
}

// Styles 0 and 52 are converted by the table; one step outside on either side, -1 and 53, falls
// back to 1.
void tst_Paint::hatchStyleTable()
{
    QCOMPARE(VLPaint::convertHatchStyle(0), 9);
    QCOMPARE(VLPaint::convertHatchStyle(19), 12);
    QCOMPARE(VLPaint::convertHatchStyle(52), 14);
    QCOMPARE(VLPaint::convertHatchStyle(53), 1);
    QCOMPARE(VLPaint::convertHatchStyle(-1), 1);
}

// setSingleRefColor() swaps the base colour of the stops but keeps their tints: the first stop
// takes red and theme index 5 and still has tint 50. The untinted one becomes plain red. The fill
// then counts as single-coloured although its two stops differ in shade.
void tst_Paint::singleRefKeepsTints()
{
    VLColor tinted;
    tinted.setTintColor(QColor(Qt::black), 50, 1);
    VLPaint fill;
    fill.setGradient(VLPaint::Linear, {qMakePair(0.0f, tinted), qMakePair(1.0f, VLColor(QColor(Qt::gray)))}, 0, 0);
    VLColor theme(QColor(Qt::red));
    theme.setThemeIndex(5);
    fill.setSingleRefColor(theme);
    QCOMPARE(fill.stops().at(0).second.tint(), 50);
    QCOMPARE(fill.stops().at(0).second.refColor(), QColor(Qt::red));
    QCOMPARE(fill.stops().at(0).second.themeIndex(), 5);
    QCOMPARE(fill.stops().at(1).second.color(), QColor(Qt::red));
    QVERIFY(fill.isSingleColor());
}

QTEST_MAIN(tst_Paint)
#include "tst_paint.moc"
