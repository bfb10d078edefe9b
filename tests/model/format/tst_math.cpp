/*
 * Checks the VLMath geometry helpers with small inputs whose results can be worked out by hand:
 * angles in degrees, line crossings, points on an ellipse, sides, turns and projections. The tests
 * are independent of each other. Several fix numeric result codes or what happens to an output
 * point when there is no result, so callers may rely on both.
 */
#include "vlmath.h"

#include <QtTest>

#include <cfloat>
#include <cmath>

class tst_Math : public QObject
{
    Q_OBJECT
private slots:
    void atan2_data();
    void atan2();
    void atanStaysInHalfTurns();
    void crossPoint();
    void crossPointOfSegments();
    void ellipsePoint_data();
    void ellipsePoint();
    void normalizeRect();
    void unitVector();
    void sidesAndTurns();
    void projections();
    void determinant();
};

// Angles run from 0 up to 360, so straight down the y axis is 270 and not -90. The last row is
// really at about 270.95 degrees; a tiny x offset snaps to the vertical.
void tst_Math::atan2_data()
{
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<double>("angle");
    QTest::newRow("up the y axis") << QPointF(0, 1) << 90.0;
    QTest::newRow("down the y axis") << QPointF(0, -1) << 270.0;
    QTest::newRow("left") << QPointF(-1, 0) << 180.0;
    QTest::newRow("right") << QPointF(1, 0) << 0.0;
    QTest::newRow("below right") << QPointF(1, -1) << 315.0;
    QTest::newRow("near vertical") << QPointF(0.05, -3) << 270.0;
}

void tst_Math::atan2()
{
    QFETCH(QPointF, p);
    QFETCH(double, angle);
    QCOMPARE(VLMath::vlAtan2(p, QPointF(0, 0)), angle);
}

// Unlike vlAtan2, the result is signed: (-1, -1) gives -135, not 225.
void tst_Math::atanStaysInHalfTurns()
{
    QCOMPARE(VLMath::vlAtan(QPointF(1, 1), QPointF(0, 0)), 45.0);
    QCOMPARE(VLMath::vlAtan(QPointF(-1, 1), QPointF(0, 0)), 135.0);
    QCOMPARE(VLMath::vlAtan(QPointF(-1, -1), QPointF(0, 0)), -135.0);
}

// The result codes are 2 for parallel lines, 0 for lines that coincide and 1 for a crossing. out
// starts at (7, 7) to show that it is written for code 1 and left alone for the other two.
void tst_Math::crossPoint()
{
    QPointF out(7, 7);
    QCOMPARE(VLMath::vlCrossPoint(QPointF(0, 0), QPointF(10, 0), QPointF(0, 5), QPointF(10, 5), out), 2);
    QCOMPARE(out, QPointF(7, 7));
    QCOMPARE(VLMath::vlCrossPoint(QPointF(0, 0), QPointF(10, 0), QPointF(2, 0), QPointF(8, 0), out), 0);
    QCOMPARE(out, QPointF(7, 7));
    QCOMPARE(VLMath::vlCrossPoint(QPointF(0, 0), QPointF(10, 10), QPointF(0, 10), QPointF(10, 0), out), 1);
    QCOMPARE(out, QPointF(5, 5));
}

void tst_Math::crossPointOfSegments()
{
    QPointF out;
    QVERIFY(VLMath::vlCrossPoint3(QPointF(0, 0), QPointF(10, 10), QPointF(0, 10), QPointF(10, 0), out, 1));
    QCOMPARE(out, QPointF(5, 5));
    // Lines cross, but beyond the end of the second segment.
    QVERIFY(!VLMath::vlCrossPoint3(QPointF(0, 0), QPointF(10, 10), QPointF(0, 10), QPointF(4, 6), out, 0));
    // Crossing within the margin of an end does not count.
    QVERIFY(!VLMath::vlCrossPoint3(QPointF(0, 0), QPointF(10, 0), QPointF(0.5, -5), QPointF(0.5, 5), out, 1));
    QVERIFY(!VLMath::vlCrossPoint3(QPointF(0, 0), QPointF(10, 0), QPointF(0, 1), QPointF(10, 1), out, 0));
}

// The ellipse has its centre at (50, 25) and half-axes of 50 and 25. Since 90 gives the largest y,
// positive angles turn clockwise on a screen whose y axis points down.
void tst_Math::ellipsePoint_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("point");
    QTest::newRow("0") << 0.0 << QPointF(100, 25);
    QTest::newRow("90") << 90.0 << QPointF(50, 50);
    QTest::newRow("180") << 180.0 << QPointF(0, 25);
    QTest::newRow("-90") << -90.0 << QPointF(50, 0);
    QTest::newRow("450 loses a turn") << 450.0 << QPointF(50, 50);
    QTest::newRow("270 is -90") << 270.0 << QPointF(50, 0);
}

void tst_Math::ellipsePoint()
{
    QFETCH(double, angle);
    QFETCH(QPointF, point);
    const QPointF p = VLMath::vlEllipsePoint(QRectF(0, 0, 100, 50), angle);
    QVERIFY2(QLineF(p, point).length() < 1e-6, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
}

void tst_Math::normalizeRect()
{
    QCOMPARE(VLMath::vlNormalizeRect(QPointF(10, 5), QPointF(2, 9)), QRectF(2, 5, 8, 4));
}

void tst_Math::unitVector()
{
    QCOMPARE(VLMath::vlUnitVector(QPointF(3, 4)), QPointF(0.6, 0.8));
    QCOMPARE(VLMath::vlUnitVector(QPointF(0, 0)), QPointF(0, 0));
    QVERIFY(VLMath::vlIsUnitVector(QPointF(0.6, 0.8)));
    QVERIFY(!VLMath::vlIsUnitVector(QPointF(1, 1)));
    // Squaring such coordinates overflows a double. In the next case even the true length, about
    // 2.4e308, is too large, so the vector has to be scaled down before its length is taken.
    QCOMPARE(VLMath::vlUnitVector(QPointF(-1.7e308, 0)), QPointF(-1, 0));
    QCOMPARE(VLMath::vlUnitVector(QPointF(1.7e308, -1.7e308)), QPointF(0.7071067811865476, -0.7071067811865476));
    QCOMPARE(VLMath::vlUnitVector(QPointF(1e308, 1e308)), QPointF(0.7071067811865476, 0.7071067811865476));
}

// vlLineSide gives 1 and 2 for the two sides, 3 for on the line but past the segment, 4 for on the
// segment. vlOrtTurnOrder gives 3 for straight on, 0 for doubling back, and 1 or 2 for the turn
// direction. Swapping the outer points flips the sign of vlDegree.
void tst_Math::sidesAndTurns()
{
    QCOMPARE(VLMath::vlLineSide(QPointF(5, 5), QPointF(0, 0), QPointF(10, 0)), 1);
    QCOMPARE(VLMath::vlLineSide(QPointF(5, -5), QPointF(0, 0), QPointF(10, 0)), 2);
    QCOMPARE(VLMath::vlLineSide(QPointF(12, 0), QPointF(0, 0), QPointF(10, 0)), 3);
    QCOMPARE(VLMath::vlLineSide(QPointF(5, 0), QPointF(0, 0), QPointF(10, 0)), 4);
    QCOMPARE(VLMath::vlOrtTurnOrder(QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)), 3);
    QCOMPARE(VLMath::vlOrtTurnOrder(QPointF(0, 0), QPointF(15, 0), QPointF(10, 0)), 0);
    QCOMPARE(VLMath::vlOrtTurnOrder(QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)), 1);
    QCOMPARE(VLMath::vlOrtTurnOrder(QPointF(0, 0), QPointF(10, 0), QPointF(10, -10)), 2);
    QCOMPARE(VLMath::vlDegree(QPointF(10, 0), QPointF(0, 0), QPointF(0, 10)), 90.0);
    QCOMPARE(VLMath::vlDegree(QPointF(0, 10), QPointF(0, 0), QPointF(10, 0)), -90.0);
}

// Mind the argument order: vlProjection takes the point between the two line ends, vlUprightPoint
// takes it last. The line x = 2 has no finite slope and still needs a proper foot.
void tst_Math::projections()
{
    QCOMPARE(VLMath::vlProjection(QPointF(0, 0), QPointF(3, 7), QPointF(10, 0)), QPointF(3, 0));
    QCOMPARE(VLMath::vlUprightPoint(QPointF(0, 0), QPointF(10, 10), QPointF(0, 10)), QPointF(5, 5));
    QCOMPARE(VLMath::vlUprightPoint(QPointF(2, 0), QPointF(2, 10), QPointF(7, 3)), QPointF(2, 3));
    // A degenerate line has no direction: the foot is its point, not NaN.
    QCOMPARE(VLMath::vlProjection(QPointF(1, 1), QPointF(3, 7), QPointF(1, 1)), QPointF(1, 1));
}

// The first row has just one entry that is not zero, so the result is 2 * (3 * 4 - 0 * 1) = 24.
void tst_Math::determinant()
{
    const double r0[3] = {2, 0, 0}, r1[3] = {0, 3, 0}, r2[3] = {1, 1, 4};
    QCOMPARE(VLMath::vlDeterminate(r0, r1, r2), 24.0);
}

QTEST_GUILESS_MAIN(tst_Math)
#include "tst_math.moc"
