#include "ganttgraphicsview.h"
#include "gantttimescale.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "officestyle.h"
#include "roweditor.h"
#include "rowcolumndata.h"
#include "taskbar.h"
#include "taskeditor.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QPainter>
#include <QScrollBar>
#include <QtTest>

using namespace TestSupport;

namespace {
// The chart with the link gesture's state open to the test, as mouse editing will set it.
class ProbeChart : public GanttGraphicsView
{
public:
    using GanttGraphicsView::m_gesture;
    using GanttGraphicsView::m_linkEnd;
    using GanttGraphicsView::m_linkSourcePos;
    using GanttGraphicsView::m_linkStartX;
    using GanttGraphicsView::linkIndex;
    using GanttGraphicsView::linkIndexStale;
};

const QDateTime kMonday(QDate(2024, 6, 3), QTime(0, 0));

// Day scale under a week major, 100 px a day, no auto zoom; the range starts on Sunday
// 2 June, so day k of that week is at x = 100 k.
void setDayScale(VLDocument &doc)
{
    doc.autoZoom = false;
    doc.majorUnit = UnitWeek;
    doc.minorUnit = 0;
    doc.unitWidth = 100;
}

// Rows: 0 "Phase" (summary of 1 to 3), 1 "Build" Mon-Wed at 50 %, 2 "Test" Thu-Fri,
// 3 "Done" milestone on Friday; links Build -> Test (end to start) and Test -> Done (overlap).
struct PlanFixture
{
    VLDocument doc;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *build = nullptr;
    VLTaskInfo *test = nullptr;
    VLTaskInfo *done = nullptr;

    PlanFixture()
    {
        setDayScale(doc);
        phase = addTask(doc, "Phase", kMonday, 5);
        build = addTask(doc, "Build", kMonday, 3, phase->id);
        build->setPercent(0.5);
        test = addTask(doc, "Test", kMonday.addDays(3), 2, phase->id);
        done = addTask(doc, "Done", kMonday.addDays(4), 0, phase->id);
        link(doc, build->id, test->id);
        link(doc, test->id, done->id);
    }
};

// A chart of the given viewport size showing doc.
void showChart(GanttGraphicsView &chart, VLDocument &doc, int width, int height)
{
    chart.resize(width, height);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.resize(width + chart.width() - chart.viewport()->width(), height + chart.height() - chart.viewport()->height());
    chart.setDocument(&doc);
    QCOMPARE(chart.viewport()->size(), QSize(width, height));
}

QImage paintChart(GanttGraphicsView &chart)
{
    return chart.viewport()->grab().toImage();
}

// Whether some pixel in the rectangle has the colour (exactly, or within tolerance per channel).
bool hasColor(const QImage &image, const QRect &rect, const QColor &color, int tolerance = 0)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= tolerance && qAbs(c.green() - color.green()) <= tolerance
                && qAbs(c.blue() - color.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

// Thin pens (under a pixel) are drawn with their width as opacity: a connector's 0.5 px
// line shows as a grey of its colour over the background (tinted over shading).
bool hasLinePixel(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 160 && c.green() < 170 && c.blue() < 170 && qAbs(c.red() - c.blue()) < 24)
                return true;
        }
    }
    return false;
}

QColor overWhite(const QColor &color)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, 1, 1, color);
    return image.pixelColor(0, 0);
}

QStringList labelTexts(const QVector<GanttGraphicsView::TierLabel> &labels, bool upper)
{
    QStringList texts;
    for (const GanttGraphicsView::TierLabel &label : labels) {
        if (label.upper == upper)
            texts.append(label.text);
    }
    return texts;
}
} // namespace

class tst_GanttGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lowerLabels_data();
    void lowerLabels();
    void upperLabels_data();
    void upperLabels();
    void dayAndWeekTiersAtWidth100_data();
    void dayAndWeekTiersAtWidth100();
    void monthLabelsFallBetweenWeekTicks();
    void hourScaleShowsWorkingWindow();

    void barsAndProgress();
    void summaryBracket();
    void milestoneDiamond();
    void arrowHeadsAndDetour();
    void dayOffColumnsAndHeader();
    void selectedRowBandAndOutline();
    void halfVisibleLastRowIsPainted();
    void rowsUnderHeaderAreHidden();
    void rowsLineUpWithDocumentRows();
    void hiddenSuccessorGetsNoConnector();
    void linkAcrossViewIsPainted();
    void todayLineFollowsDocumentClock();
    void linkOverlayOutlinesCandidatesAndTarget();
    void printModePaintsAtScenePositions();
    void darkThemeColours();
    void hitTestByRowIndex();
    void linkIndexFindsWhatAWalkFinds();
    void stepsKeepLinksAndRowsAsARebuild_data();
    void stepsKeepLinksAndRowsAsARebuild();

private:
    QStringList m_savedFormats;
    int m_savedDefault = 0;
    QLocale m_savedLocale;
};

void tst_GanttGraphicsView::initTestCase()
{
    initLibrary();
    m_savedFormats = DataFormat::s_dateFormats;
    m_savedDefault = DataFormat::s_deftDateFmt;
    m_savedLocale = VLVersion::s_locale;
}

void tst_GanttGraphicsView::init()
{
    VlRibbon::OfficeStyle::s_isOffice2013Dark = false;
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy"), QStringLiteral("dddd,MMMM dd,yyyy")};
    DataFormat::s_deftDateFmt = 0;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
}

void tst_GanttGraphicsView::cleanup()
{
    VlRibbon::OfficeStyle::s_isOffice2013Dark = false;
    DataFormat::s_dateFormats = m_savedFormats;
    DataFormat::s_deftDateFmt = m_savedDefault;
    VLVersion::s_locale = m_savedLocale;
}

void tst_GanttGraphicsView::lowerLabels_data()
{
    QTest::addColumn<int>("minorUnit");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("format");
    QTest::addColumn<QDateTime>("tick");
    QTest::addColumn<QString>("label");
    const QDateTime april(QDate(2024, 4, 1), QTime(0, 0));
    const QDateTime may(QDate(2024, 5, 1), QTime(0, 0));
    QTest::newRow("day 100") << int(UnitDay) << 100 << 0 << kMonday << "06/03/2024";
    QTest::newRow("day 100 long English") << int(UnitDay) << 100 << 1 << kMonday << "Mon,Jun 03,2024";
    QTest::newRow("day 60") << int(UnitDay) << 60 << 0 << kMonday << "Jun 03";
    QTest::newRow("day 20") << int(UnitDay) << 20 << 0 << kMonday << "3";
    QTest::newRow("week 100") << int(UnitWeek) << 100 << 0 << kMonday << "06/03/2024";
    QTest::newRow("week 100 long English") << int(UnitWeek) << 100 << 1 << kMonday << "Mon,Jun 03,2024";
    QTest::newRow("week 60") << int(UnitWeek) << 60 << 0 << kMonday << "Jun 03";
    QTest::newRow("month 100") << int(UnitMonth) << 100 << 0 << april << "Apr-2024";
    QTest::newRow("month 60") << int(UnitMonth) << 60 << 0 << april << "Apr";
    QTest::newRow("month 20") << int(UnitMonth) << 20 << 0 << april << "4";
    QTest::newRow("quarter start") << int(UnitQuarter) << 20 << 0 << april << "Q2";
    QTest::newRow("quarter other") << int(UnitQuarter) << 100 << 0 << may << "";
    QTest::newRow("year 100") << int(UnitYear) << 100 << 0 << april << "04/01/2024";
    QTest::newRow("year 60") << int(UnitYear) << 60 << 0 << april << "2024";
    QTest::newRow("year 20") << int(UnitYear) << 20 << 0 << april << "24";
    QTest::newRow("hour") << int(UnitHour) << 100 << 0 << QDateTime(kMonday.date(), QTime(8, 0)) << "8";
    QTest::newRow("minute") << int(UnitMinute) << 20 << 0 << QDateTime(kMonday.date(), QTime(9, 41)) << "41";
}

void tst_GanttGraphicsView::lowerLabels()
{
    QFETCH(int, minorUnit);
    QFETCH(int, width);
    QFETCH(int, format);
    QFETCH(QDateTime, tick);
    QFETCH(QString, label);
    DataFormat::s_deftDateFmt = format;
    QCOMPARE(GanttTimescale::lowerLabel(minorUnit, width, tick), label);
}

void tst_GanttGraphicsView::upperLabels_data()
{
    QTest::addColumn<int>("majorUnit");
    QTest::addColumn<int>("minorUnit");
    QTest::addColumn<int>("width");
    QTest::addColumn<QDateTime>("tick");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    const QDateTime april(QDate(2024, 4, 1), QTime(0, 0));
    const QDateTime january(QDate(2024, 1, 1), QTime(0, 0));
    QTest::newRow("day under week, Monday") << int(UnitWeek) << int(UnitDay) << 100 << kMonday
                                            << int(GanttTimescale::Period) << "Monday,June 03,2024";
    QTest::newRow("day under week, Tuesday") << int(UnitWeek) << int(UnitDay) << 100 << kMonday.addDays(1)
                                             << int(GanttTimescale::NoLabel) << "";
    QTest::newRow("day under year") << int(UnitYear) << int(UnitDay) << 100 << january
                                    << int(GanttTimescale::YearLong) << "Monday,January 01,2024";
    QTest::newRow("month under quarter at 20") << int(UnitQuarter) << int(UnitMonth) << 20 << april
                                               << int(GanttTimescale::Period) << "Apr 01,2024";
    QTest::newRow("month under year") << int(UnitYear) << int(UnitMonth) << 100 << january
                                      << int(GanttTimescale::YearLong) << "Monday,January 01,2024";
    QTest::newRow("quarter under year at 20") << int(UnitYear) << int(UnitQuarter) << 20 << january
                                              << int(GanttTimescale::YearLong) << "Mon,Jan 01,2024";
    QTest::newRow("year under year at 20") << int(UnitYear) << int(UnitYear) << 20 << january
                                           << int(GanttTimescale::YearShort) << "24";
    QTest::newRow("hour under day, first hour") << int(UnitDay) << int(UnitHour) << 100
                                                << QDateTime(kMonday.date(), QTime(8, 0))
                                                << int(GanttTimescale::Period) << "Monday,June 03,2024";
    QTest::newRow("hour under day, later hour") << int(UnitDay) << int(UnitHour) << 100
                                                << QDateTime(kMonday.date(), QTime(9, 0))
                                                << int(GanttTimescale::NoLabel) << "";
    QTest::newRow("minute under hour") << int(UnitHour) << int(UnitMinute) << 100
                                       << QDateTime(kMonday.date(), QTime(10, 0)) << int(GanttTimescale::Hour)
                                       << "Monday,June 03,2024 10:00";
}

void tst_GanttGraphicsView::upperLabels()
{
    QFETCH(int, majorUnit);
    QFETCH(int, minorUnit);
    QFETCH(int, width);
    QFETCH(QDateTime, tick);
    QFETCH(int, kind);
    QFETCH(QString, label);
    DataFormat::s_deftDateFmt = 1;
    const GanttTimescale::UpperKind found = GanttTimescale::upperKind(majorUnit, minorUnit, tick, 8);
    QCOMPARE(int(found), kind);
    QCOMPARE(GanttTimescale::upperLabel(found, majorUnit, minorUnit, width, tick), label);
}

void tst_GanttGraphicsView::dayAndWeekTiersAtWidth100_data()
{
    QTest::addColumn<int>("majorUnit");
    QTest::addColumn<int>("minorOffset");
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("lower");
    QTest::addColumn<QStringList>("upper");
    // Day scale from Sunday 2 June; week scale from Monday 27 May (a week before the first start).
    QTest::newRow("days, default format") << int(UnitWeek) << 0 << 0
                                          << QStringList{"06/02/2024", "06/03/2024", "06/04/2024"}
                                          << QStringList{"06/03/2024"};
    QTest::newRow("days, long English format")
        << int(UnitWeek) << 0 << 1 << QStringList{"Sun,Jun 02,2024", "Mon,Jun 03,2024", "Tue,Jun 04,2024"}
        << QStringList{"Monday,June 03,2024"};
    QTest::newRow("weeks, default format") << int(UnitMonth) << 0 << 0
                                           << QStringList{"05/27/2024", "06/03/2024", "06/10/2024"}
                                           << QStringList{"06/01/2024"};
    QTest::newRow("weeks, long English format")
        << int(UnitMonth) << 0 << 1 << QStringList{"Mon,May 27,2024", "Mon,Jun 03,2024", "Mon,Jun 10,2024"}
        << QStringList{"Saturday,June 01,2024"};
}

void tst_GanttGraphicsView::dayAndWeekTiersAtWidth100()
{
    QFETCH(int, majorUnit);
    QFETCH(int, minorOffset);
    QFETCH(int, format);
    QFETCH(QStringList, lower);
    QFETCH(QStringList, upper);
    DataFormat::s_deftDateFmt = format;
    PlanFixture plan;
    plan.doc.majorUnit = unsigned(majorUnit);
    plan.doc.minorUnit = unsigned(minorOffset);
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 250, 200);
    const QVector<GanttGraphicsView::TierLabel> labels = chart.timescaleLabels();
    QCOMPARE(labelTexts(labels, false).mid(0, 3), lower);
    QCOMPARE(labelTexts(labels, true).mid(0, 1), upper);
    // Lower labels are centred in their cells, 100 px wide, one per tick from x 0.
    QCOMPARE(labels.first().box, QRectF(0, 20, 100, 20));
}

void tst_GanttGraphicsView::monthLabelsFallBetweenWeekTicks()
{
    // Weeks from Monday 27 May: 1 June (a Saturday) falls 5/7 into the first week, 1 July
    // starts week 5 and 1 August (a Thursday) falls into week 9.
    VLDocument doc;
    setDayScale(doc);
    doc.majorUnit = UnitMonth;
    addTask(doc, "Summer", kMonday, 60);
    GanttGraphicsView chart;
    showChart(chart, doc, 1200, 200);
    QVector<double> xs;
    QStringList texts;
    for (const GanttGraphicsView::TierLabel &label : chart.timescaleLabels()) {
        if (label.upper) {
            xs.append(label.tickX);
            texts.append(label.text);
        }
    }
    QCOMPARE(texts, (QStringList{"06/01/2024", "07/01/2024", "08/01/2024"}));
    QCOMPARE(xs, (QVector<double>{71, 500, 942}));
}

void tst_GanttGraphicsView::hourScaleShowsWorkingWindow()
{
    // Working periods 08:00-12:00 and 13:00-17:00: nine ticks a day, 8 to 16, lunch shaded.
    VLDocument doc;
    setDayScale(doc);
    doc.majorUnit = UnitDay;
    addTask(doc, "Morning", kMonday.addSecs(8 * 3600), 0.5);
    GanttGraphicsView chart;
    showChart(chart, doc, 1900, 120);
    const QStringList lower = labelTexts(chart.timescaleLabels(), false);
    QVERIFY(lower.size() >= 19);
    QCOMPARE(lower.mid(0, 10), (QStringList{"8", "9", "10", "11", "12", "13", "14", "15", "16", "8"}));
    const QImage image = paintChart(chart);
    // The range starts the day before: Sunday 2 June is off, Monday 3 June works but not at noon.
    const QColor shade = doc.themeColor(VLDocument::WeekendColor);
    QCOMPARE(image.pixelColor(450, 50), shade);
    QCOMPARE(image.pixelColor(900 + 350, 66), QColor(Qt::white));
    QCOMPARE(image.pixelColor(900 + 450, 66), shade);
}

void tst_GanttGraphicsView::barsAndProgress()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    // Build: row 1, bar top 77, from x 100 to 400, half of its three days done.
    QCOMPARE(int(plan.build->beginPoint.x()), 100);
    QCOMPARE(int(plan.build->beginPoint.y()), 77);
    const int progressEnd = 100 + qRound(plan.build->firstWidth);
    QVERIFY(progressEnd > 200 && progressEnd < 300);
    QCOMPARE(image.pixelColor(120, 84), plan.doc.themeColor(VLDocument::TaskColor));
    QCOMPARE(image.pixelColor(progressEnd - 2, 84), plan.doc.themeColor(VLDocument::TaskColor));
    QCOMPARE(image.pixelColor(progressEnd + 2, 84), plan.doc.themeColor(VLDocument::ParentTaskColor));
    QCOMPARE(image.pixelColor(390, 84), plan.doc.themeColor(VLDocument::ParentTaskColor));
    QCOMPARE(image.pixelColor(390, 93), QColor(Qt::white));
    // Test: nothing done, all body.
    QCOMPARE(image.pixelColor(410, 114), plan.doc.themeColor(VLDocument::ParentTaskColor));
}

void tst_GanttGraphicsView::summaryBracket()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    // Phase: row 0, bar top 47, from 100 to 600: 10 px high between its 8 px feet.
    const QColor body = plan.doc.themeColor(VLDocument::ParentTaskColor);
    const double done = plan.phase->firstWidth;
    QCOMPARE(image.pixelColor(590, 50), done > 490 ? plan.doc.themeColor(VLDocument::TaskColor) : body);
    QCOMPARE(image.pixelColor(590, 56), done > 490 ? plan.doc.themeColor(VLDocument::TaskColor) : body);
    QCOMPARE(image.pixelColor(350, 59), QColor(Qt::white));
    QCOMPARE(image.pixelColor(101, 60), body);
    QCOMPARE(image.pixelColor(598, 60), body);
    QCOMPARE(image.pixelColor(110, 61), QColor(Qt::white));

    // A bracket narrower than 16 px gets feet of half its width: they meet in the middle.
    plan.phase->countWidth = 10;
    plan.phase->endPoint.setX(plan.phase->beginPoint.x() + 10);
    const QPainterPath narrow = chart.drawParentTaskPath(plan.phase);
    QCOMPARE(QPointF(narrow.elementAt(2)), QPointF(105, 57));
    QCOMPARE(QPointF(narrow.elementAt(3)), QPointF(110, 62));
    QVERIFY(chart.drawParentTaskPath(plan.build).isEmpty());
}

void tst_GanttGraphicsView::milestoneDiamond()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    // Done: its bar begins at 400 (the day before Friday's start), row 3 (bar top 137): the
    // diamond from 442.5, centred at (450, 145).
    QCOMPARE(plan.done->beginPoint, QPointF(400, 137));
    const QColor milestone = plan.doc.themeColor(VLDocument::MilestoneColor);
    QCOMPARE(image.pixelColor(450, 145), milestone);
    QCOMPARE(image.pixelColor(445, 145), milestone);
    QCOMPARE(image.pixelColor(444, 139), QColor(Qt::white));
    QCOMPARE(image.pixelColor(456, 151), QColor(Qt::white));
    QVERIFY(chart.drawMilestonePath(plan.build).isEmpty());

    // At unit width 60 the diamond sits 22.5 px right of its bar's begin.
    plan.doc.unitWidth = 60;
    chart.updateGtGraphicsView();
    QCOMPARE(chart.drawMilestonePath(plan.done).boundingRect().left(), plan.done->beginPoint.x() + 22.5);
}

void tst_GanttGraphicsView::arrowHeadsAndDetour()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    const QColor head = GanttGraphicsView::arrowHeadColor(false);
    // Build ends where Test begins (x 400): right to x 404, down into Test's top at y 107,
    // ending in a filled head whose tip touches the bar.
    QVERIFY(hasLinePixel(image, QRect(401, 84, 2, 2)));
    QVERIFY(hasLinePixel(image, QRect(403, 94, 3, 4)));
    QCOMPARE(image.pixelColor(404, 104), head);
    QVERIFY(hasColor(image, QRect(403, 106, 3, 1), head, 30));
    QVERIFY(!hasLinePixel(image, QRect(398, 104, 2, 3)));
    QCOMPARE(image.pixelColor(404, 110), plan.doc.themeColor(VLDocument::ParentTaskColor));
    // Test ends (600) after Done's diamond begins (442.5): 6 px right, half a row down, back
    // left to the diamond's middle and down into it.
    QVERIFY(hasLinePixel(image, QRect(605, 118, 3, 6)));
    QVERIFY(hasLinePixel(image, QRect(570, 128, 4, 3)));
    QVERIFY(hasColor(image, QRect(448, 132, 5, 6), head, 30));
    QVERIFY(!hasLinePixel(image, QRect(380, 125, 60, 7)));
}

void tst_GanttGraphicsView::dayOffColumnsAndHeader()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    const QColor shade = plan.doc.themeColor(VLDocument::WeekendColor);
    // Saturday 8 June is x 600 to 700, Sunday 2 June x 0 to 100; Wednesday works.
    QCOMPARE(image.pixelColor(650, 55), shade);
    QCOMPARE(image.pixelColor(50, 120), shade);
    QCOMPARE(image.pixelColor(350, 66), QColor(Qt::white));
    // Below the last row: neither shading nor grid.
    QCOMPARE(image.pixelColor(650, 200), QColor(Qt::white));
    QCOMPARE(image.pixelColor(700, 200), QColor(Qt::white));
    QVERIFY(image.pixelColor(500, 125) != QColor(Qt::white));
    // The header: background, the white line between the tiers.
    QCOMPARE(image.pixelColor(5, 10), GanttGraphicsView::headerBackgroundColor(false));
    QCOMPARE(image.pixelColor(5, 20), QColor(Qt::white));
    QCOMPARE(image.pixelColor(5, 35), GanttGraphicsView::headerBackgroundColor(false));
}

void tst_GanttGraphicsView::selectedRowBandAndOutline()
{
    PlanFixture plan;
    plan.build->isActive = true;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    QCOMPARE(image.pixelColor(450, 80), overWhite(plan.doc.themeColor(VLDocument::SelectRowColor)));
    QCOMPARE(image.pixelColor(350, 110), QColor(Qt::white));
    QVERIFY(hasColor(image, QRect(99, 84, 3, 1), plan.doc.themeColor(VLDocument::HighlightLineColor)));
    QVERIFY(hasColor(image, QRect(398, 84, 4, 1), plan.doc.themeColor(VLDocument::HighlightLineColor)));
}

void tst_GanttGraphicsView::halfVisibleLastRowIsPainted()
{
    // Twenty rows of one day each; the view ends in the middle of row 5 (y 190 to 220).
    VLDocument doc;
    setDayScale(doc);
    for (int i = 0; i < 20; ++i)
        addTask(doc, QStringLiteral("T%1").arg(i), kMonday, 3);
    GanttGraphicsView chart;
    showChart(chart, doc, 600, 205);
    QImage image = paintChart(chart);
    QCOMPARE(image.pixelColor(150, 200), doc.themeColor(VLDocument::ParentTaskColor));
    // Scrolled by 13 px, row 0 is half under the header and row 5's bar at 184 to 199.
    chart.verticalScrollBar()->setValue(13);
    image = paintChart(chart);
    QCOMPARE(image.pixelColor(150, 190), doc.themeColor(VLDocument::ParentTaskColor));
    QCOMPARE(chart.verticalScrollBar()->maximum(), int(doc.getRowYByRow(19, false)) - 205);
}

void tst_GanttGraphicsView::rowsUnderHeaderAreHidden()
{
    VLDocument doc;
    setDayScale(doc);
    for (int i = 0; i < 20; ++i)
        addTask(doc, QStringLiteral("T%1").arg(i), kMonday, 3);
    GanttGraphicsView chart;
    showChart(chart, doc, 600, 200);
    chart.verticalScrollBar()->setValue(30);
    const QImage image = paintChart(chart);
    // Row 1's bar (scene 77 to 92) is at view 47 to 62, row 0's under the header.
    QCOMPARE(image.pixelColor(150, 50), doc.themeColor(VLDocument::ParentTaskColor));
    QCOMPARE(image.pixelColor(195, 30), GanttGraphicsView::headerBackgroundColor(false));
}

void tst_GanttGraphicsView::rowsLineUpWithDocumentRows()
{
    // Rows of different heights, one collapsed summary: separators at the document's row edges.
    VLDocument doc;
    setDayScale(doc);
    VLTaskInfo *summary = addTask(doc, "Summary", kMonday, 3);
    addTask(doc, "Hidden", kMonday, 1, summary->id);
    addTask(doc, "Tall", kMonday.addDays(3), 1);
    addTask(doc, "Last", kMonday.addDays(3), 1);
    doc.rowColumnData->replaceRowHeight(2, 52);
    collapse(doc, summary->id);
    GanttGraphicsView chart;
    showChart(chart, doc, 600, 300);
    const QImage image = paintChart(chart);
    for (int row = 0; row < 3; ++row) {
        const int y = int(doc.getRowYByRow(row, false));
        QVERIFY2(image.pixelColor(250, y) != QColor(Qt::white), qPrintable(QString::number(y)));
        QCOMPARE(image.pixelColor(250, y - 2), QColor(Qt::white));
    }
    // The tall row's bar is centred in it: 40 + 30 + (52 - 15) / 2.
    QCOMPARE(int(doc.getTaskInfoAt(2)->beginPoint.y()), 88);
    QCOMPARE(image.pixelColor(450, 90), doc.themeColor(VLDocument::ParentTaskColor));
    QCOMPARE(chart.sceneHeight(), int(doc.getRowYByRow(2, false)));
}

void tst_GanttGraphicsView::hiddenSuccessorGetsNoConnector()
{
    // A (row 0) links to B under the collapsed summary S; B would be right of A's end.
    VLDocument doc;
    setDayScale(doc);
    VLTaskInfo *a = addTask(doc, "A", kMonday, 1);
    VLTaskInfo *s = addTask(doc, "S", kMonday.addDays(2), 2);
    VLTaskInfo *b = addTask(doc, "B", kMonday.addDays(2), 2, s->id);
    link(doc, a->id, b->id);
    collapse(doc, s->id);
    GanttGraphicsView chart;
    showChart(chart, doc, 800, 200);
    QImage image = paintChart(chart);
    QVERIFY(!hasLinePixel(image, QRect(201, 50, 110, 5)));

    doc.expandTaskInfo(s);
    chart.updateGtGraphicsView();
    image = paintChart(chart);
    QVERIFY(hasLinePixel(image, QRect(201, 53, 110, 4)));
}

void tst_GanttGraphicsView::linkAcrossViewIsPainted()
{
    // Row 0 links to row 59; with rows 20 to 25 in view the connector still crosses the view.
    VLDocument doc;
    setDayScale(doc);
    VLTaskInfo *first = addTask(doc, "First", kMonday, 1);
    for (int i = 1; i < 59; ++i)
        addTask(doc, QStringLiteral("T%1").arg(i), kMonday, 1);
    VLTaskInfo *last = addTask(doc, "Last", kMonday.addDays(3), 1);
    link(doc, first->id, last->id);
    GanttGraphicsView chart;
    showChart(chart, doc, 800, 200);
    chart.verticalScrollBar()->setValue(600);
    const QImage image = paintChart(chart);
    // The connector runs down at x 404 (Last begins at 400).
    QVERIFY(hasLinePixel(image, QRect(403, 120, 3, 1)));
    QVERIFY(hasLinePixel(image, QRect(403, 190, 3, 1)));
}

void tst_GanttGraphicsView::todayLineFollowsDocumentClock()
{
    PlanFixture plan;
    plan.doc.fixedNowSecs = localSecs(2024, 6, 5, 10);
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    QVERIFY(!chart.isTodayLineShown());
    QCOMPARE(paintChart(chart).pixelColor(350, 200), QColor(Qt::white));
    chart.showToDayLine(true);
    // Wednesday noon: 300 + 50.
    const QImage image = paintChart(chart);
    QCOMPARE(image.pixelColor(350, 200), QColor(Qt::red));
    QCOMPARE(image.pixelColor(350, 10), QColor(Qt::red));
}

void tst_GanttGraphicsView::linkOverlayOutlinesCandidatesAndTarget()
{
    PlanFixture plan;
    ProbeChart chart;
    showChart(chart, plan.doc, 800, 240);
    chart.m_gesture = 2;
    chart.m_linkSourcePos = 1;
    chart.m_linkStartX = 250;
    chart.m_linkEnd = QPointF(500, 114);
    const QImage image = paintChart(chart);
    // The pointer is over Test: the target outline; Done, a sibling, gets the candidate's yellow.
    QVERIFY(hasColor(image, QRect(399, 110, 3, 1), plan.doc.themeColor(VLDocument::HighlightLineColor)));
    QVERIFY(hasColor(image, QRect(441, 140, 5, 10), QColor(Qt::yellow)));
    QVERIFY(!hasColor(image, QRect(99, 84, 3, 1), QColor(Qt::yellow)));
}

void tst_GanttGraphicsView::printModePaintsAtScenePositions()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 300, 240);
    chart.horizontalScrollBar()->setValue(300);
    const int screenLabels = labelTexts(chart.timescaleLabels(), false).size();
    chart.setPrintMode(true);
    QImage image(int(chart.totalWidth()), chart.sceneHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        chart.drawTaskView(painter);
    }
    QCOMPARE(image.pixelColor(120, 84), plan.doc.themeColor(VLDocument::TaskColor));
    QCOMPARE(labelTexts(chart.timescaleLabels(), false).size(), plan.doc.taskCollection->dayDateCount());
    QVERIFY(screenLabels < plan.doc.taskCollection->dayDateCount());
    chart.setPrintMode(false);
}

void tst_GanttGraphicsView::darkThemeColours()
{
    PlanFixture plan;
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    const QImage image = paintChart(chart);
    QCOMPARE(image.pixelColor(5, 10), QColor(72, 70, 70));
    QCOMPARE(image.pixelColor(650, 55), QColor(211, 201, 191));
    QVERIFY(hasColor(image, QRect(401, 84, 2, 2), QColor(0, 255, 0)));
    QCOMPARE(image.pixelColor(404, 104), QColor(0, 255, 0));
}

void tst_GanttGraphicsView::hitTestByRowIndex()
{
    PlanFixture plan;
    GanttGraphicsView chart;
    showChart(chart, plan.doc, 800, 240);
    QCOMPARE(chart.taskAtScenePoint(QPointF(250, 84), true), plan.build);
    QCOMPARE(chart.taskAtScenePoint(QPointF(401.5, 84), true), plan.build);
    QCOMPARE(chart.taskAtScenePoint(QPointF(450, 84), false), plan.build);
    QVERIFY(!chart.taskAtScenePoint(QPointF(450, 84), true));
    QCOMPARE(chart.taskAtScenePoint(QPointF(450, 145), true), plan.done);
    QVERIFY(!chart.taskAtScenePoint(QPointF(440, 145), true));
    QVERIFY(!chart.taskAtScenePoint(QPointF(250, 30), false));
    QVERIFY(!chart.taskAtScenePoint(QPointF(250, 500), false));
    for (const QPointF &p : {QPointF(250, 84), QPointF(450, 145), QPointF(450, 84), QPointF(250, 500)})
        QCOMPARE(chart.taskAtScenePoint(p, true), plan.doc.getTaskInfoByToScenePoint(p, true));
}

void tst_GanttGraphicsView::linkIndexFindsWhatAWalkFinds()
{
    VLDocument doc;
    const int n = 300;
    for (int i = 0; i < n; ++i)
        addTask(doc, QStringLiteral("T%1").arg(i), kMonday, 1);
    // A fixed pseudo-random set of links, short and long, up and down the list.
    quint32 state = 12345;
    auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % unsigned(bound));
    };
    for (int k = 0; k < 400; ++k) {
        const int from = next(n);
        const int to = next(5) == 0 ? next(n) : qBound(0, from + next(9) - 4, n - 1);
        if (from != to)
            link(doc, doc.taskInfoList.at(from)->id, doc.taskInfoList.at(to)->id);
    }
    GanttLinkIndex index;
    index.rebuild(&doc);
    QVector<GanttLinkIndex::Link> found;
    for (int first = 0; first < n; first += 17) {
        const int last = qMin(n - 1, first + next(40));
        index.linksMeeting(first, last, found);
        int expected = 0;
        for (int pos = 0; pos < n; ++pos) {
            for (unsigned int id : doc.taskInfoList.at(pos)->dependIds) {
                const int suc = doc.getPosByID(id);
                expected += qMax(pos, suc) >= first && qMin(pos, suc) <= last ? 1 : 0;
            }
        }
        QCOMPARE(found.size(), expected);
        for (int i = 0; i < found.size(); ++i) {
            QVERIFY(GanttLinkIndex::isCurrent(&doc, found.at(i)));
            QVERIFY(i == 0 || found.at(i - 1).prePos <= found.at(i).prePos);
        }
    }
    // An edit behind the index's back shows as a link that is no longer current.
    index.linksMeeting(0, n - 1, found);
    VLTaskInfo *pre = doc.taskInfoList.at(found.first().prePos);
    pre->dependIds.clear();
    QVERIFY(!GanttLinkIndex::isCurrent(&doc, found.first()));
}

namespace {
enum StepCommand { StepInsert, StepInsertSub, StepRemove, StepIndent, StepOutdent, StepMoveUp, StepMoveDown,
                   StepLink, StepUnlink, StepCollapse, StepExpand, StepStartLater, StepProgress, StepMilestone,
                   StepRowHeight };

// 60 tasks: every tenth a summary of the nine below it, the third summary collapsed; links
// short and long, up and down, from summaries and into hidden subtasks; every third leaf
// half done.
void buildLinkedPlan(VLDocument &doc)
{
    setDayScale(doc);
    doc.fixedNowSecs = kMonday.toSecsSinceEpoch();
    unsigned int summary = 0;
    for (int i = 0; i < 60; ++i) {
        const bool top = i % 10 == 0;
        VLTaskInfo *task = addTask(doc, QStringLiteral("T%1").arg(i), kMonday.addDays(i % 7), 1 + i % 3,
                                   top ? 0 : summary);
        if (top)
            summary = task->id;
        else if (i % 3 == 1)
            task->setPercent(0.5);
    }
    const int pairs[][2] = {{1, 2},  {2, 3},   {3, 14}, {5, 48}, {12, 11}, {15, 16}, {21, 22}, {24, 57},
                            {27, 5}, {33, 34}, {36, 8}, {40, 41}, {43, 52}, {50, 51}, {55, 2}, {44, 3}, {10, 30}};
    for (const auto &pair : pairs)
        link(doc, doc.taskInfoList.at(pair[0])->id, doc.taskInfoList.at(pair[1])->id);
    collapse(doc, doc.taskInfoList.at(20)->id);
    doc.invalidateRowIndex();
    doc.taskCollection->firstOpenFitWidth();
    doc.taskCollection->updateRageAndTaskPoint();
    doc.updateAllTaskEarlyLate();
}

bool applyStep(VLDocument &doc, int command, const QList<int> &rows)
{
    RowEditor editor(&doc);
    QList<int> moved;
    switch (command) {
    case StepInsert: return editor.insertTask(rows.first(), false);
    case StepInsertSub: return editor.insertTask(rows.first(), true);
    case StepRemove: return editor.removeRows(rows);
    case StepIndent: return editor.indent(rows);
    case StepOutdent: return editor.outdent(rows);
    case StepMoveUp: return editor.moveRows(rows, false, &moved);
    case StepMoveDown: return editor.moveRows(rows, true, &moved);
    case StepLink: return editor.link(rows);
    case StepUnlink: return editor.unlink(rows);
    case StepCollapse: return editor.setCollapsed(rows, true);
    case StepExpand: return editor.setCollapsed(rows, false);
    case StepMilestone: return editor.toggleMilestones(rows);
    default: break;
    }
    TaskEditor cells(&doc);
    VLTaskInfo *task = doc.getTaskInfoByRow(rows.first());
    switch (command) {
    case StepStartLater: return task && cells.setStart(task, task->start + 40 * 86400);
    case StepProgress: return task && cells.setProgress(task, 75);
    case StepRowHeight: {
        QFont font;
        font.setPointSizeF(16);
        return cells.setFont(rows, font, TaskEditor::FontSize);
    }
    default: return false;
    }
}

// The chart's links for every window of positions against an index built afresh.
void compareLinksToRebuild(ProbeChart &chart, const VLDocument &doc, const char *when)
{
    GanttLinkIndex fresh;
    fresh.rebuild(&doc);
    QVERIFY2(chart.linkIndex().holdsOrder(), when);
    QVERIFY2(chart.linkIndex().linkCount() == fresh.linkCount(),
             qPrintable(QStringLiteral("%1: %2 links, a rebuild %3").arg(when).arg(chart.linkIndex().linkCount()).arg(fresh.linkCount())));
    const int n = doc.taskInfoList.size();
    QVector<GanttLinkIndex::Link> kept;
    QVector<GanttLinkIndex::Link> built;
    for (int first = 0; first < n; first += 3) {
        for (int size : {1, 4, 25, n}) {
            const int last = qMin(n - 1, first + size - 1);
            chart.linkIndex().linksMeeting(first, last, kept);
            fresh.linksMeeting(first, last, built);
            QVERIFY2(kept.size() == built.size(), qPrintable(QStringLiteral("%1: positions %2-%3: %4 links, a rebuild %5")
                                                                 .arg(when).arg(first).arg(last).arg(kept.size()).arg(built.size())));
            for (int i = 0; i < kept.size(); ++i) {
                QVERIFY2(kept.at(i).prePos == built.at(i).prePos && kept.at(i).sucPos == built.at(i).sucPos
                             && kept.at(i).slot == built.at(i).slot,
                         when);
            }
        }
    }
}

// Every bar, hidden ones too, and the chart's scroll ranges against the whole passes.
void compareRowsToRebuild(ProbeChart &chart, VLDocument &doc, const char *when)
{
    chart.updateSceneRect();
    QVector<Bar> kept;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        kept.append(Bar(*task));
    const int vMax = chart.verticalScrollBar()->maximum();
    const int hMax = chart.horizontalScrollBar()->maximum();
    doc.invalidateRowIndex();
    doc.taskCollection->updateRageAndTaskPoint();
    chart.updateSceneRect();
    QVERIFY2(chart.verticalScrollBar()->maximum() == vMax, when);
    QVERIFY2(chart.horizontalScrollBar()->maximum() == hMax, when);
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *task = doc.taskInfoList.at(pos);
        QVERIFY2(Bar(*task) == kept.at(pos),
                 qPrintable(QStringLiteral("%1: %2 kept %3, a whole pass %4").arg(when, task->name, kept.at(pos).text(), Bar(*task).text())));
    }
}

// An undo or redo run as the main window refreshes after it.
void exchange(VLDocument &doc, bool redo, int steps = 1)
{
    ActionManager::Written written;
    if (redo)
        doc.actionManager.redo(&written);
    else
        doc.actionManager.undo(steps, &written);
    QVERIFY(written.known);
    doc.taskCollection->updateAfterExchange(&written.ids);
}
} // namespace

void tst_GanttGraphicsView::stepsKeepLinksAndRowsAsARebuild_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("keepsIndex");
    QTest::newRow("insert above a linked leaf") << int(StepInsert) << QList<int>{3} << true;
    QTest::newRow("insert at the top") << int(StepInsert) << QList<int>{0} << true;
    QTest::newRow("insert a subtask under a leaf") << int(StepInsertSub) << QList<int>{5} << true;
    QTest::newRow("remove a linked leaf") << int(StepRemove) << QList<int>{2} << true;
    QTest::newRow("remove a summary with links in and out") << int(StepRemove) << QList<int>{10} << true;
    QTest::newRow("remove two rows") << int(StepRemove) << QList<int>{4, 15} << true;
    QTest::newRow("indent") << int(StepIndent) << QList<int>{12} << true;
    QTest::newRow("indent a top task") << int(StepIndent) << QList<int>{10} << true;
    QTest::newRow("outdent a linked leaf") << int(StepOutdent) << QList<int>{15} << true;
    QTest::newRow("move up") << int(StepMoveUp) << QList<int>{3} << true;
    QTest::newRow("move a linked leaf up") << int(StepMoveUp) << QList<int>{2} << true;
    QTest::newRow("move two rows down") << int(StepMoveDown) << QList<int>{13, 15} << true;
    QTest::newRow("move a summary down") << int(StepMoveDown) << QList<int>{0} << true;
    QTest::newRow("move the collapsed summary up") << int(StepMoveUp) << QList<int>{20} << true;
    QTest::newRow("move a leaf above the collapsed summary") << int(StepMoveUp) << QList<int>{21} << true;
    QTest::newRow("link three rows") << int(StepLink) << QList<int>{6, 7, 8} << true;
    QTest::newRow("link across the plan") << int(StepLink) << QList<int>{1, 30} << true;
    QTest::newRow("unlink") << int(StepUnlink) << QList<int>{1, 2, 3} << true;
    QTest::newRow("collapse a summary") << int(StepCollapse) << QList<int>{0} << true;
    QTest::newRow("expand the collapsed summary") << int(StepExpand) << QList<int>{20} << true;
    QTest::newRow("indent a summary into the collapsed one") << int(StepIndent) << QList<int>{21} << true;
    // Its successors and its summary follow, and the plan ends later: the range changes.
    QTest::newRow("start a linked leaf later") << int(StepStartLater) << QList<int>{1} << true;
    QTest::newRow("start a leaf later: its successor in another phase follows") << int(StepStartLater) << QList<int>{5}
                                                                                 << true;
    QTest::newRow("progress") << int(StepProgress) << QList<int>{2} << true;
    QTest::newRow("milestone") << int(StepMilestone) << QList<int>{12} << true;
    QTest::newRow("row height") << int(StepRowHeight) << QList<int>{4} << true;
}

void tst_GanttGraphicsView::stepsKeepLinksAndRowsAsARebuild()
{
    QFETCH(int, command);
    QFETCH(QList<int>, rows);
    QFETCH(bool, keepsIndex);
    VLDocument doc;
    buildLinkedPlan(doc);
    ProbeChart chart;
    showChart(chart, doc, 600, 300);
    compareLinksToRebuild(chart, doc, "before");
    QVERIFY(!chart.linkIndexStale());
    QVERIFY(applyStep(doc, command, rows));
    QCOMPARE(!chart.linkIndexStale(), keepsIndex);
    compareLinksToRebuild(chart, doc, "after the step");
    compareRowsToRebuild(chart, doc, "after the step");
    QVERIFY(doc.actionManager.m_undoActions.size() == 1);
    exchange(doc, false);
    QCOMPARE(!chart.linkIndexStale(), keepsIndex);
    compareLinksToRebuild(chart, doc, "after undo");
    compareRowsToRebuild(chart, doc, "after undo");
    exchange(doc, true);
    QCOMPARE(!chart.linkIndexStale(), keepsIndex);
    compareLinksToRebuild(chart, doc, "after redo");
    compareRowsToRebuild(chart, doc, "after redo");
    // The record holds bars drawn at 100 pixels a day; they are put back at 60, and the ones
    // kept at 60 are put back at 100.
    chart.reduUnitWidthOrIncreaseTiemUnit(-1);
    QCOMPARE(doc.unitWidth, 60);
    exchange(doc, false);
    compareRowsToRebuild(chart, doc, "after undo at another scale");
    chart.increaseUnitWidthOrReduTimeUnit(1);
    QCOMPARE(doc.unitWidth, 100);
    exchange(doc, true);
    compareRowsToRebuild(chart, doc, "after redo at another scale");
    // A second round on the kept index: the changes gathered so far are built on.
    exchange(doc, false);
    compareLinksToRebuild(chart, doc, "after a second undo");
    compareRowsToRebuild(chart, doc, "after a second undo");
    exchange(doc, true);
    compareRowsToRebuild(chart, doc, "after a second redo");
    // Two steps undone at once and done again.
    QVERIFY(applyStep(doc, StepInsert, {1}));
    compareRowsToRebuild(chart, doc, "after a second step");
    exchange(doc, false, 2);
    compareRowsToRebuild(chart, doc, "after both undone");
    exchange(doc, true);
    exchange(doc, true);
    compareRowsToRebuild(chart, doc, "after both redone");
}

QTEST_MAIN(tst_GanttGraphicsView)
#include "tst_ganttgraphicsview.moc"
