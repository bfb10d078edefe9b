/*
 * Checks a path made of moves, lines and curves: its conversion to and from QPainterPath, the
 * direction and joining of arcs, the shortening of open ends to make room for line heads, and the
 * search for open ends and their tangents. Each test builds its own path and reads the resulting
 * elements by index, so the number of elements that each call adds matters. The arcs lie on a
 * circle of radius 50 around (50, 50), which makes their points easy to check.
 */
#include "vlpath.h"

#include <QtTest>

class tst_VLPath : public QObject
{
    Q_OBJECT
private slots:
    void rectWithArcRoundTrips();
    void arcRunsClockwiseOnScreen();
    void arcJoinsCurrentPointWithLine();
    void setLineHeadShortensOpenLine();
    void setLineHeadCrossesShortSegments();
    void setLineHeadShortensCurve();
    void closedSubpathsKeepTheirShape();
    void openEndsAreReportedInOrder();
    void tangentAtStartAndEnd_data();
    void tangentAtStartAndEnd();
};

// Compares kind and position, with a small tolerance for rounding. The second points that
// setLineHead fills are not compared.
static bool samePoints(const VLPath &a, const VLPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const VLPath::VLElement &x = a.elements().at(i);
        const VLPath::VLElement &y = b.elements().at(i);
        if (x.kind != y.kind || qAbs(x.x - y.x) > 1e-9 || qAbs(x.y - y.y) > 1e-9)
            return false;
    }
    return true;
}

void tst_VLPath::rectWithArcRoundTrips()
{
    VLPath path;
    path.addRect(QRectF(10, 20, 30, 40));
    path.moveTo(QPointF(100, 50));
    path.arcTo(QRectF(0, 0, 100, 100), 0, 180);
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    QCOMPARE(painterPath.elementCount(), path.elementCount());
    // The rectangle gives a move and four lines, the second moveTo one element, and the half
    // circle two curves of three elements each. No joining line is added, because the arc begins
    // at the current point (100, 50).
    QCOMPARE(painterPath.elementCount(), 5 + 1 + 6);
    QCOMPARE(painterPath.elementAt(2).x, 40.0);
    QCOMPARE(painterPath.elementAt(2).y, 60.0);
    QVERIFY(painterPath.elementAt(6).isCurveTo());

    VLPath back;
    back.fromPainterPath(painterPath);
    QVERIFY(samePoints(path, back));
}

void tst_VLPath::arcRunsClockwiseOnScreen()
{
    VLPath path;
    path.moveTo(QPointF(100, 50));
    // With y growing downwards, 90 degrees clockwise from (100, 50) ends at the bottom, (50, 100).
    // An arc running the other way, as QPainterPath::arcTo does for a positive sweep, would end at
    // (50, 0).
    path.arcTo(QRectF(0, 0, 100, 100), 0, 90);
    const QPointF end = path.elements().last().point();
    QCOMPARE(end.x() + 1, 51.0);
    QCOMPARE(end.y(), 100.0);
    // The middle of the quarter lies on the circle.
    const QPointF mid = path.toPainterPath().pointAtPercent(0.5);
    // A cubic curve only comes close to a circle, so the distance from the centre gets a
    // tolerance.
    QVERIFY(qAbs(QLineF(QPointF(50, 50), mid).length() - 50) < 0.05);
    QVERIFY(mid.x() > 50 && mid.y() > 50);
}

void tst_VLPath::arcJoinsCurrentPointWithLine()
{
    VLPath path;
    path.moveTo(QPointF(0, 0));
    path.arcTo(QRectF(0, 0, 100, 100), 0, 90);
    QCOMPARE(path.elements().at(1).kind, int(VLPath::LineTo));
    QCOMPARE(path.elements().at(1).point(), QPointF(100, 50));
}

void tst_VLPath::setLineHeadShortensOpenLine()
{
    VLPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(10, 0));
    // The start moves in by 2 and the end by 3, from 0 to 2 and from 10 to 7. The second points
    // keep the original ends.
    path.setLineHead(2, 3);
    QCOMPARE(path.elementCount(), 2);
    QCOMPARE(path.elements().at(0).point(), QPointF(2, 0));
    QCOMPARE(path.elements().at(0).secondPoint(), QPointF(0, 0));
    QCOMPARE(path.elements().at(1).point(), QPointF(7, 0));
    QCOMPARE(path.elements().at(1).secondPoint(), QPointF(10, 0));
}

void tst_VLPath::setLineHeadCrossesShortSegments()
{
    VLPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(2, 0));
    path.lineTo(QPointF(2, 10));
    path.setLineHead(5, 0);
    // The first segment uses up 2 of the 5 units and is dropped; the other 3 are taken from the
    // second, so the path now starts at (2, 3).
    QCOMPARE(path.elementCount(), 2);
    QCOMPARE(path.elements().at(0).point(), QPointF(2, 3));
    QCOMPARE(path.elements().at(0).secondPoint(), QPointF(0, 0));
    QCOMPARE(path.elements().at(1).secondPoint(), QPointF(2, 10));

    // Longer than the whole line: it shrinks to its last point, never past it.
    VLPath shortLine;
    shortLine.moveTo(QPointF(0, 0));
    shortLine.lineTo(QPointF(4, 0));
    shortLine.setLineHead(0, 9);
    QCOMPARE(shortLine.elements().at(1).point(), QPointF(0, 0));
    QCOMPARE(shortLine.elements().at(1).secondPoint(), QPointF(4, 0));
}

void tst_VLPath::setLineHeadShortensCurve()
{
    VLPath path;
    path.moveTo(QPointF(100, 50));
    path.arcTo(QRectF(0, 0, 100, 100), 0, 90);
    const double before = path.toPainterPath().length();
    path.setLineHead(0, 10);
    // The quarter circle is about 78.5 long, so about 68.5 remain. The new end must still lie on
    // the circle: the curve is cut, not bent towards another point.
    QVERIFY(qAbs(path.toPainterPath().length() - (before - 10)) < 0.1);
    const QPointF end = path.elements().last().point();
    QVERIFY(qAbs(QLineF(QPointF(50, 50), end).length() - 50) < 0.05);
    QCOMPARE(path.elements().last().y2, 100.0);
}

void tst_VLPath::closedSubpathsKeepTheirShape()
{
    VLPath path;
    path.addRect(QRectF(0, 0, 10, 10));
    const VLPath before = path;
    // A closed subpath has no open end to shorten, so neither value has an effect.
    path.setLineHead(3, 3);
    QVERIFY(samePoints(path, before));
    QPointF first, second;
    int cursor = 0;
    QCOMPARE(path.getOpenedStart(first, second, cursor), -1);
}

void tst_VLPath::openEndsAreReportedInOrder()
{
    VLPath path;
    path.addRect(QRectF(0, 0, 10, 10));      // elements 0..4, closed
    path.moveTo(QPointF(20, 0));             // 5
    path.lineTo(QPointF(30, 0));             // 6
    path.moveTo(QPointF(40, 0));             // 7
    path.lineTo(QPointF(40, 5));             // 8
    path.lineTo(QPointF(50, 5));             // 9
    QPointF first, second;
    // The cursor carries the search from one call to the next. It must be 0 before the first call
    // of a series, and -1 tells that no open subpath is left.
    int cursor = 0;
    QCOMPARE(path.getOpenedStart(first, second, cursor), 5);
    QCOMPARE(first, QPointF(20, 0));
    QCOMPARE(second, QPointF(30, 0));
    QCOMPARE(path.getOpenedStart(first, second, cursor), 7);
    QCOMPARE(path.getOpenedStart(first, second, cursor), -1);

    cursor = 0;
    int other = -1;
    QCOMPARE(path.getOpenedEnd(first, second, cursor, other), 6);
    QCOMPARE(other, 5);
    // For an end, first is the point before it and second the end itself; for a start, first is
    // the start and second the point after it. The last argument receives the index where the same
    // subpath starts.
    QCOMPARE(path.getOpenedEnd(first, second, cursor, other), 9);
    QCOMPARE(first, QPointF(40, 5));
    QCOMPARE(second, QPointF(50, 5));
    QCOMPARE(other, 7);
    QCOMPARE(path.getOpenedEnd(first, second, cursor, other), -1);
}

void tst_VLPath::tangentAtStartAndEnd_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("angle");
    QTest::newRow("right") << QPointF(10, 0) << 0.0;
    QTest::newRow("down") << QPointF(0, 10) << 90.0;
    QTest::newRow("left") << QPointF(-10, 0) << 180.0;
    // Angles grow clockwise on screen, and upwards is reported as -90, not 270.
    QTest::newRow("up") << QPointF(0, -10) << -90.0;
}

void tst_VLPath::tangentAtStartAndEnd()
{
    QFETCH(QPointF, to);
    QFETCH(double, angle);
    VLPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(to);
    QCOMPARE(path.getTangent(0, true), angle);
    QCOMPARE(path.getTangent(1, false), angle);
}

QTEST_GUILESS_MAIN(tst_VLPath)
#include "tst_vlpath.moc"
