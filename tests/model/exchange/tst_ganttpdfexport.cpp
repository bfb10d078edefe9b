/*
 * Builds small plans, exports them with GanttPdfExport and checks the outcome from two sides: the
 * exporter's getters for the geometry, and poppler's command line tools for what the written PDF
 * holds. A typical test fills a VLDocument, runs initExport() or exportGannt(), and reads sizes
 * and positions afterwards. Where a tool reads the file, the exporter is destroyed first and the
 * values needed later are copied out of its scope. The files go into one temporary directory
 * shared by the tests, under names that don't collide.
 */
#include "ganttpdfexport.h"
#include "resource.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QDir>
#include <algorithm>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::addTask;

namespace {
// 3 June 2024 is a Monday.
QDateTime day(int d, int h = 0)
{
    // With 3 June a Monday, 8 and 9 June are a weekend and 10 June is the next Monday; several
    // tests count on this.
    return QDateTime(QDate(2024, 6, d), QTime(h, 0));
}

// Runs a poppler tool; skips the calling test when it is not installed (scripts/deps.sh installs it).
#define RUN_TOOL(output, tool, ...)                                                                 \
    QString output;                                                                                 \
    do {                                                                                            \
        if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty())                         \
            QSKIP(tool " is not installed");                                                        \
        QProcess process;                                                                           \
        process.start(QStringLiteral(tool), QStringList{__VA_ARGS__});                              \
        QVERIFY(process.waitForFinished(60000));                                                    \
        QCOMPARE(process.exitCode(), 0);                                                            \
        output = QString::fromUtf8(process.readAllStandardOutput());                                \
    } while (false)

// Without a "Pages:" line the result is -1, which no expected page count equals.
int pdfPages(const QString &info)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Gives the size as pdfinfo prints it, for example "900 x 272", or an empty string when the line
// is absent.
QString pdfPageSize(const QString &info)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+) pts")).match(info);
    return m.captured(1);
}

// Allows a difference of 2 per channel for rounding during rendering: 241 matches 243 but not 244.
// Alpha is ignored.
bool sameRgb(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}
} // namespace

class tst_GanttPdfExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls the _data function first and then runs the test once per row. The names in
    // QFETCH must equal the column names, and the values of a row must follow the column order and
    // types.
    void layout_data();
    void layout();
    void emptyDocument();
    void cellTexts_data();
    void cellTexts();
    void milestoneInFirstUnit_data();
    void milestoneInFirstUnit();
    void smallProjectWithPdfTools();
    void renderedColours();
    void priorityIconsFromMemory();
    void tallChartSplitsIntoPages();
    void planOfOneScreenIsOnePage();
    void summariesBold();
    void textShapedOncePerDistinctText();
    void unwritableTargetKeepsOldFile();
    void nonAsciiPath();
    void namesInEveryScript();
    void saveImageToFile_data();
    void saveImageToFile();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Deletes the directory and the exported files in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

void tst_GanttPdfExport::initTestCase()
{
    TestSupport::initLibrary();
    // The column titles and the date and money texts compared below depend on this language and
    // locale.
    VLVersion::s_langID = LangEnglish;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // A failure here makes QtTest skip the test functions, so none of them writes to an invalid
    // path.
    QVERIFY(m_dir.isValid());
}

void tst_GanttPdfExport::layout_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("hourUnits");
    QTest::addColumn<int>("scaleUnit");
    QTest::addColumn<int>("timescaleWidth");
    // The default working day runs 8 to 17: 9 hours.
    QTest::newRow("3 days in hours") << 3 << true << int(UnitHour) << 486;
    // Day units are 56 wide while they fit: 3 * 56 = 168 and 14 * 56 = 784. Fifteen days would
    // need 840, so they share 800 instead, still in day units; ten weeks switch to week units at
    // the same 800.
    QTest::newRow("3 days in days") << 3 << false << int(UnitDay) << 168;
    QTest::newRow("14 days") << 14 << false << int(UnitDay) << 784;
    QTest::newRow("15 days") << 15 << false << int(UnitDay) << 800;
    QTest::newRow("10 weeks") << 70 << false << int(UnitWeek) << 800;
}

void tst_GanttPdfExport::layout()
{
    QFETCH(int, days);
    QFETCH(bool, hourUnits);
    QFETCH(int, scaleUnit);
    QFETCH(int, timescaleWidth);
    VLDocument doc;
    // Plan spans the whole range, and the two later tasks lie inside it. They add rows without
    // changing the time scale.
    addTask(doc, QStringLiteral("Plan"), day(3), days)->durationUnits = hourUnits ? UnitHour : UnitDay;
    addTask(doc, QStringLiteral("Build"), day(3), 1);
    addTask(doc, QStringLiteral("Ship"), day(4), 1);
    GanttPdfExport exporter(&doc);
    // The getters below read what initExport() computes, so it has to run first. No file is
    // written here.
    QVERIFY(exporter.initExport());
    QCOMPARE(exporter.scaleUnit(), scaleUnit);
    QCOMPARE(exporter.timescaleWidth(), timescaleWidth);
    // A row is 24 high, and 200 is left for header and margins, which makes 272 for three rows.
    QCOMPARE(exporter.pageHeight(), 3 * 24 + 200);
    // From left to right the page holds the table up to tableWidth(), a gap of 82 to the chart,
    // the timescale and 80 at the right. With three days in day units the chart's part is 168 + 80
    // = 248.
    QCOMPARE(exporter.chartLeft(), exporter.tableWidth() + 82);
    QCOMPARE(exporter.pageWidth(), exporter.chartLeft() + timescaleWidth + 80);
    if (scaleUnit == UnitHour) // 4 day ticks (the finish midnight adds one) of 9 hours
        QCOMPARE(exporter.unitWidth(), 486.0 / 36);
    // A bar starts at its start's x and the range starts at the first lower tick.
    QCOMPARE(exporter.getPosXFromTimeSecs(exporter.rangeStart()), double(exporter.chartLeft()));
}

void tst_GanttPdfExport::emptyDocument()
{
    VLDocument doc;
    GanttPdfExport exporter(&doc);
    // A plan without tasks still exports successfully: no rows, so the height is the bare 200, and
    // a single day unit that fills the 800 wide timescale.
    QVERIFY(exporter.exportGannt(path(QStringLiteral("empty.pdf"))));
    QCOMPARE(exporter.pageHeight(), 200);
    QCOMPARE(exporter.timescaleWidth(), 800);
    QCOMPARE(exporter.scaleUnit(), int(UnitDay));
    QCOMPARE(exporter.unitWidth(), 800.0);
    QVERIFY(QFileInfo(path(QStringLiteral("empty.pdf"))).size() > 0);
}

void tst_GanttPdfExport::cellTexts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summaryText");
    QTest::addColumn<QString>("leafText");
    QTest::newRow("ID") << "ID" << "1" << "2";
    QTest::newRow("task") << "Task" << "Summary" << "Leaf";
    QTest::newRow("start") << "Start" << "06/03/2024" << "06/03/2024";
    // A task that ends at midnight shows the day before. The summary runs three days from 3 June
    // to midnight of 6 June and shows 5 June; the leaf runs two days and shows 4 June.
    QTest::newRow("finish one second early") << "Finish" << "06/05/2024" << "06/04/2024";
    QTest::newRow("duration") << "Duration" << "3 d" << "2 d";
    QTest::newRow("progress") << "Progress" << "0%" << "37.5%";
    QTest::newRow("cost only with resources") << "Cost" << "$1,234.5" << "$1,234.5";
    // The same stored 16 is written in hours for the summary and in days for the leaf.
    QTest::newRow("work of a summary in hours") << "Work" << "16 h" << "16 d";
    QTest::newRow("no baseline") << "Baseline Start" << "" << "";
    // A task that isn't critical gets an empty cell rather than "No".
    QTest::newRow("critical") << "Critical Path" << "" << "Yes";
    QTest::newRow("level") << "Outline Level" << "1" << "2";
    QTest::newRow("priority drawn, not written") << "Priority" << "" << "";
    QTest::newRow("unknown title") << "Colour" << "" << "";
}

void tst_GanttPdfExport::cellTexts()
{
    QFETCH(QString, title);
    QFETCH(QString, summaryText);
    QFETCH(QString, leafText);
    VLDocument doc;
    VLTaskInfo *summary = addTask(doc, QStringLiteral("Summary"), day(3), 3);
    // Passing the id of the summary makes this task its child, which gives it outline level 2 and
    // turns the parent into a summary.
    VLTaskInfo *leaf = addTask(doc, QStringLiteral("Leaf"), day(3), 2, summary->id);
    leaf->percent = 0.375;
    leaf->criticalPath = true;
    leaf->resourceList.append(new Resource);
    summary->cost = leaf->cost = 1234.5;
    summary->work = leaf->work = 16;
    // Cell texts need no initExport() call; they come from the task and the title alone.
    GanttPdfExport exporter(&doc);
    QCOMPARE(exporter.getColumnContent(summary, title), summaryText);
    QCOMPARE(exporter.getColumnContent(leaf, title), leafText);
    QCOMPARE(exporter.getColumnContent(nullptr, title), QString());
}

void tst_GanttPdfExport::milestoneInFirstUnit_data()
{
    QTest::addColumn<bool>("hourUnits");
    QTest::addColumn<int>("scaleUnit");
    QTest::newRow("day scale") << false << int(UnitDay);
    QTest::newRow("hour scale") << true << int(UnitHour);
}

void tst_GanttPdfExport::milestoneInFirstUnit()
{
    QFETCH(bool, hourUnits);
    QFETCH(int, scaleUnit);
    VLDocument doc;
    VLTaskInfo *start = addTask(doc, QStringLiteral("Kick-off"), day(3), 0);
    // This three-day task sets the range, and its duration units decide between the day and the
    // hour scale. The milestones have no length of their own.
    addTask(doc, QStringLiteral("Work"), day(3), 3)->durationUnits = hourUnits ? UnitHour : UnitDay;
    VLTaskInfo *second = addTask(doc, QStringLiteral("Second day"), day(4), 0);
    GanttPdfExport exporter(&doc);
    QVERIFY(exporter.initExport());
    QCOMPARE(exporter.scaleUnit(), scaleUnit);
    // A milestone at the very start of the range is centred in the first unit, half a unit right
    // of the chart's edge, not on the edge itself.
    const double firstUnit = exporter.chartLeft() + exporter.unitWidth() / 2;
    QCOMPARE(exporter.milestoneCenterX(start), firstUnit);
    // The next midnight begins the second day (its first hour at the hour scale).
    const int unitsPerDay = scaleUnit == UnitHour ? exporter.workEndHour() - exporter.workStartHour() : 1;
    // On the day scale the second milestone lies one unit further. On the hour scale a day is as
    // many units as it has working hours, so with 8 to 17 the step is 9 units.
    QCOMPARE(exporter.milestoneCenterX(second), firstUnit + unitsPerDay * exporter.unitWidth());
    // The rule of showing a finish one second early must not apply to a milestone, or this one
    // would read 06/02/2024.
    QCOMPARE(exporter.getColumnContent(start, QStringLiteral("Finish")), QStringLiteral("06/03/2024"));
}

void tst_GanttPdfExport::smallProjectWithPdfTools()
{
    VLDocument doc;
    addTask(doc, QStringLiteral("Design"), day(3), 2);
    addTask(doc, QStringLiteral("Build"), day(5), 3);
    addTask(doc, QStringLiteral("Release"), day(10), 0);
    // Tasks are numbered from 1 in the order they were added, so the links join Design with Build
    // and Build with Release.
    TestSupport::link(doc, 1, 2);
    TestSupport::link(doc, 2, 3);
    const QString file = path(QStringLiteral("small.pdf"));
    int width = 0;
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
        width = exporter.pageWidth();
    }
    // RUN_TOOL declares its first argument as a QString in this scope. When the tool is absent,
    // QSKIP leaves the test here, after the export itself has been checked.
    RUN_TOOL(info, "pdfinfo", file);
    QCOMPARE(pdfPages(info), 1);
    // One unit of the exporter is one PDF point, so the sizes can be compared without conversion:
    // 3 * 24 + 200 = 272.
    QCOMPARE(pdfPageSize(info), QStringLiteral("%1 x 272").arg(width));
    RUN_TOOL(fonts, "pdffonts", file);
    // The listing of pdffonts opens with two heading lines, which mid(2) drops.
    const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    // The listing has yes/no columns for embedded, subset and Unicode map; a font line must show
    // two of them in a row as yes.
    for (const QString &line : fontLines)
        QVERIFY2(line.contains(QLatin1String(" yes yes ")), qPrintable(line));
    // The final "-" sends the text to standard output, where RUN_TOOL picks it up, instead of to a
    // file.
    RUN_TOOL(text, "pdftotext", QStringLiteral("-layout"), file, QStringLiteral("-"));
    for (const char *title : {"ID", "Task", "Start", "Finish", "Duration", "Progress", "Priority", "Resources"})
        QVERIFY2(text.contains(QLatin1String(title)), title);
    const int design = text.indexOf(QLatin1String("Design"));
    const int build = text.indexOf(QLatin1String("Build"));
    const int release = text.indexOf(QLatin1String("Release"));
    // Rows must follow the column titles and keep the task order. A name that is missing has index
    // -1 and breaks one of these comparisons.
    QVERIFY(design > text.indexOf(QLatin1String("Resources")));
    QVERIFY(design < build && build < release);
    QVERIFY(text.contains(QLatin1String("06/03/2024")));
}

void tst_GanttPdfExport::renderedColours()
{
    // Ten days from a Monday: day scale, with the weekend of 8 and 9 June inside.
    VLDocument doc;
    VLTaskInfo *bar = addTask(doc, QStringLiteral("Half done"), day(3), 4);
    // A firstWidth of 50 in a countWidth of 100 splits the bar in the middle: the left half takes
    // the task colour, the right half the parent task colour.
    bar->countWidth = 100;
    bar->firstWidth = 50;
    addTask(doc, QStringLiteral("Later"), day(10), 3);
    addTask(doc, QStringLiteral("Idle row"), day(10), 1);
    const QString file = path(QStringLiteral("colours.pdf"));
    double x0 = 0, x1 = 0, weekendX = 0;
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
        QCOMPARE(exporter.scaleUnit(), int(UnitDay));
        x0 = exporter.getPosXFromTimeSecs(bar->start);
        x1 = exporter.getPosXFromTimeSecs(bar->finish);
        // The chart starts on Monday 3 June, so Saturday 8 June is the unit from 5 to 6 and 5.5 is
        // its middle.
        weekendX = exporter.chartLeft() + 5.5 * exporter.unitWidth();
    }
    const QString prefix = path(QStringLiteral("colours"));
    // At 72 dots per inch a pixel equals a point, so the exporter's coordinates can be used as
    // pixel positions. With -singlefile the picture is named after the prefix, without a page
    // number.
    RUN_TOOL(ignored, "pdftoppm", QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), file, prefix);
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // Rows begin at 120 and are 24 high, so 132 is the middle of the first row.
    const int barY = 126 + 6;
    // Samples at a quarter and three quarters of the bar stay clear of its ends and of the colour
    // change at the half.
    QVERIFY(sameRgb(page.pixelColor(int(x0 + (x1 - x0) * 0.25), barY), doc.themeColor(VLDocument::TaskColor)));
    QVERIFY(sameRgb(page.pixelColor(int(x0 + (x1 - x0) * 0.75), barY), doc.themeColor(VLDocument::ParentTaskColor)));
    // This point lies above the first row, in the grey of the table header.
    QVERIFY(sameRgb(page.pixelColor(100, 90), QColor(241, 241, 241)));
    // Three below the top of the third row, at 171. Its task starts on 10 June, so no bar covers
    // the weekend shading there.
    QVERIFY(sameRgb(page.pixelColor(int(weekendX), 120 + 24 * 2 + 3), doc.themeColor(VLDocument::WeekendColor)));
    QVERIFY(sameRgb(page.pixelColor(40, 40), Qt::white));
}

void tst_GanttPdfExport::priorityIconsFromMemory()
{
    // Pictures exist for the priorities 1 to 8; the values next to that range, 0 and 9, give a
    // null image.
    QCOMPARE(GanttPdfExport::priorityImage(3).size(), QSize(64, 64));
    QVERIFY(GanttPdfExport::priorityImage(0).isNull());
    QVERIFY(GanttPdfExport::priorityImage(9).isNull());

    VLDocument doc;
    for (int p = 1; p <= 8; ++p)
        addTask(doc, QStringLiteral("P%1").arg(p), day(3), 1)->priority = p;
    const QDir scratch(QDir::tempPath());
    // Entries are listed by name and without descending into folders. The test's own directory is
    // already there, so the PDF written inside it doesn't change the list.
    const QStringList before = scratch.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString file = path(QStringLiteral("icons.pdf"));
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
    }
    // Nothing goes through the temporary folder.
    QCOMPARE(scratch.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    RUN_TOOL(images, "pdfimages", QStringLiteral("-list"), file);
    // One 64-pixel picture (with its alpha mask) per priority.
    int pictures = 0;
    for (const QString &line : images.split(QLatin1Char('\n'))) {
        // After joining repeated spaces, field 2 is the type and field 3 the width. Alpha masks
        // are listed as "smask" and don't count, nor do the heading lines; a matching line adds 1,
        // others 0.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        pictures += fields.size() > 4 && fields.at(2) == QLatin1String("image") && fields.at(3) == QLatin1String("64");
    }
    QCOMPARE(pictures, 8);
}

void tst_GanttPdfExport::tallChartSplitsIntoPages()
{
    VLDocument doc;
    // The starts cycle through 3 to 22 June, so the plan grows in height but not in time range.
    for (int i = 0; i < 1500; ++i)
        addTask(doc, QStringLiteral("T%1").arg(i), day(3 + i % 20), 1);
    const QString file = path(QStringLiteral("tall.pdf"));
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
        QCOMPARE(exporter.pageCount(), 3);
        QVERIFY(exporter.pageHeight() <= GanttPdfExport::kMaxPageSize);
    }
    // Given a page range, pdfinfo prints a size line for each page in it, which the expression
    // below collects.
    RUN_TOOL(info, "pdfinfo", QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
             QStringLiteral("3"), file);
    QCOMPARE(pdfPages(info), 3);
    const QRegularExpression sizes(QStringLiteral("Page +\\d+ size:\\s+[\\d.]+ x ([\\d.]+) pts"));
    auto it = sizes.globalMatch(info);
    QList<int> heights;
    while (it.hasNext())
        heights << int(it.next().captured(1).toDouble());
    // The 1500 rows split into 591 + 591 + 318. A page of 591 rows is 14384 high, while one more
    // row would make 14408; the last page shrinks to its 318 rows, 7832 high.
    QCOMPARE(heights, (QList<int>{591 * 24 + 200, 591 * 24 + 200, 318 * 24 + 200}));
    // Reading starts at page 3, so the last task must have landed on the last page.
    RUN_TOOL(text, "pdftotext", QStringLiteral("-f"), QStringLiteral("3"), file, QStringLiteral("-"));
    QVERIFY(text.contains(QLatin1String("T1499")));
}

namespace {
// Summaries of four subtasks each, in bold as the table shows them.
void buildOutline(VLDocument &doc, int tasks)
{
    VLTaskInfo *summary = nullptr;
    for (int i = 0; i < tasks; ++i) {
        // Every fifth task opens a new summary. The previous one has its four subtasks by then, so
        // its font is set at this point: with 10 tasks, Phase 1 is handled at i = 5.
        if (i % 5 == 0) {
            if (summary)
                summary->initFont();
            summary = addTask(doc, QStringLiteral("Phase %1").arg(i / 5 + 1), day(3 + i % 20), 4);
            continue;
        }
        // The summary is never null here, since i = 0 creates the first one.
        addTask(doc, QStringLiteral("Work %1").arg(i), day(3 + i % 20), 1, summary->id);
    }
    // The last summary has no successor to trigger its font, so it is handled after the loop; with
    // no tasks there is none.
    if (summary)
        summary->initFont();
}

// Takes the first field of each font line. An embedded subset carries a prefix and a plus sign
// before the name, so callers search inside the name.
QStringList pdfFontNames(const QString &listing)
{
    QStringList names;
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2))
        names << line.section(QLatin1Char(' '), 0, 0);
    return names;
}
} // namespace

// The page is as large as its content: 85 rows of 24 below the header and its margins.
void tst_GanttPdfExport::planOfOneScreenIsOnePage()
{
    VLDocument doc;
    buildOutline(doc, 85);
    const QString file = path(QStringLiteral("eighty-five.pdf"));
    int width = 0;
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
        // 85 rows need a height of 2240, far below the height at which tallChartSplitsIntoPages()
        // sees a split.
        QCOMPARE(exporter.pageCount(), 1);
        QCOMPARE(exporter.pageHeight(), 85 * 24 + 200);
        QCOMPARE(exporter.pageWidth(), exporter.tableWidth() + 82 + exporter.timescaleWidth() + 80);
        width = exporter.pageWidth();
    }
    RUN_TOOL(info, "pdfinfo", file);
    QCOMPARE(pdfPages(info), 1);
    QCOMPARE(pdfPageSize(info), QStringLiteral("%1 x %2").arg(width).arg(85 * 24 + 200));
}

void tst_GanttPdfExport::summariesBold()
{
    VLDocument flat;
    for (int i = 0; i < 4; ++i)
        addTask(flat, QStringLiteral("Leaf %1").arg(i), day(3 + i), 1);
    VLDocument outline;
    buildOutline(outline, 10);
    // Index 0 is the first summary and index 1 its first subtask, so the fonts are known to differ
    // before anything is exported.
    QVERIFY(outline.getTaskInfoAt(0)->font.bold());
    QVERIFY(!outline.getTaskInfoAt(1)->font.bold());
    const QString flatFile = path(QStringLiteral("flat.pdf"));
    const QString outlineFile = path(QStringLiteral("outline.pdf"));
    int flatTable = 0;
    int flatTask = 0;
    {
        GanttPdfExport exporter(&flat);
        QVERIFY(exporter.exportGannt(flatFile));
        flatTable = exporter.tableWidth();
    }
    {
        GanttPdfExport exporter(&outline);
        QVERIFY(exporter.exportGannt(outlineFile));
        // Holds the table width of the outline plan, as flatTable does for the flat one.
        flatTask = exporter.tableWidth();
    }
    QVERIFY(flatTable > 0 && flatTask > 0);
    RUN_TOOL(flatFonts, "pdffonts", flatFile);
    RUN_TOOL(outlineFonts, "pdffonts", outlineFile);
    auto hasBold = [](const QStringList &names) {
        return std::any_of(names.cbegin(), names.cend(),
                           [](const QString &name) { return name.contains(QLatin1String("Bold")); });
    };
    // The flat plan is the control: its titles and rows use no bold font, so a bold one in the
    // other file comes from the summaries.
    QVERIFY2(!hasBold(pdfFontNames(flatFonts)), qPrintable(flatFonts));
    QVERIFY2(hasBold(pdfFontNames(outlineFonts)), qPrintable(outlineFonts));
    // The subtasks stay in the regular face.
    QVERIFY2(pdfFontNames(outlineFonts).size() >= 2, qPrintable(outlineFonts));
}

// Texts repeat from row to row ("0.0%", dates, "None"): each is shaped once per font, however
// many rows show it, while measuring, centring and drawing all ask for it.
void tst_GanttPdfExport::textShapedOncePerDistinctText()
{
    VLDocument doc;
    // One name and five start dates make nearly all cells repeat, apart from the task numbers.
    for (int i = 0; i < 300; ++i)
        addTask(doc, QStringLiteral("Same name"), day(3 + i % 5), 1);
    GanttPdfExport exporter(&doc);
    QVERIFY(exporter.exportGannt(path(QStringLiteral("repeated.pdf"))));
    // About 8 columns of 300 rows are drawn; distinct texts are a few dozen (tags are not).
    const int tags = 300;
    // The bound is 3 * 300 + 200 = 1100. Shaping the roughly 2400 cells one by one would already
    // exceed it.
    QVERIFY2(exporter.shapedTexts() < 3 * tags + 200, qPrintable(QString::number(exporter.shapedTexts())));
}

void tst_GanttPdfExport::unwritableTargetKeepsOldFile()
{
    VLDocument doc;
    addTask(doc, QStringLiteral("Only"), day(3), 1);
    {
        GanttPdfExport exporter(&doc);
        // The export doesn't create missing folders; it returns false and leaves a message in
        // errorString().
        QVERIFY(!exporter.exportGannt(path(QStringLiteral("missing/folder/p.pdf"))));
        QVERIFY(!exporter.errorString().isEmpty());
    }
    // A failed export leaves an existing file as it was.
    const QString existing = path(QStringLiteral("existing.pdf"));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // Removing the grid makes the export fail although the target is writable. The pointer is
    // cleared so that nothing reaches the deleted object later.
    delete doc.rowColumnData;
    doc.rowColumnData = nullptr;
    GanttPdfExport exporter(&doc);
    QVERIFY(!exporter.exportGannt(existing));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
    // Without a document the exporter can still be constructed, and the export just returns false.
    GanttPdfExport none(nullptr);
    QVERIFY(!none.exportGannt(existing));
}

void tst_GanttPdfExport::nonAsciiPath()
{
    VLDocument doc;
    addTask(doc, QStringLiteral("Überprüfung 検査"), day(3), 1);
    const QString file = path(QStringLiteral("Plän März 計画.pdf"));
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
    }
    QFile written(file);
    // The file is opened under the same Unicode name, and its first five bytes are the PDF
    // signature. No tool is needed, so this runs without poppler as well.
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
}

// Names in scripts the Latin font lacks print with glyphs of a font that has them, right to left
// where they are written so; pdftotext gives every name back.
void tst_GanttPdfExport::namesInEveryScript()
{
    const QStringList names = {QString::fromUtf8("برنامه‌ریزی پروژه"), QString::fromUtf8("项目计划"),
                               QString::fromUtf8("План проекта"), QStringLiteral("Project plan")};
    VLDocument doc;
    for (int i = 0; i < names.size(); ++i)
        addTask(doc, names.at(i), day(3 + i), 1);
    const QString file = path(QStringLiteral("scripts.pdf"));
    {
        GanttPdfExport exporter(&doc);
        QVERIFY(exporter.exportGannt(file));
    }
    RUN_TOOL(text, "pdftotext", file, QStringLiteral("-"));
    // The letters in their order: the tool spaces the glyphs of joined Arabic letters apart and
    // marks right-to-left runs, and the zero-width non-joiner only shapes the letters.
    auto letters = [](const QString &s) {
        QString out;
        for (const QChar c : s) {
            // The format category covers both the zero-width non-joiner and the direction marks.
            // Name and output pass through the same filter, so they stay comparable.
            if (!c.isSpace() && c.category() != QChar::Other_Format)
                out.append(c);
        }
        return out;
    };
    for (const QString &name : names)
        QVERIFY2(letters(text).contains(letters(name)), qPrintable(name + QStringLiteral(" missing from:\n") + text));
    RUN_TOOL(fonts, "pdffonts", file);
    const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // A Latin font, and others that have the Arabic and the Han letters; all of them embedded.
    QSet<QString> families;
    for (const QString &line : fontLines) {
        QVERIFY2(line.contains(QLatin1String(" yes yes ")), qPrintable(line));
        // Cuts the subset prefix: "ABCDEF+Sans" becomes "Sans", so two subsets of one font count
        // once.
        families.insert(line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1));
    }
    // Four names but three fonts at least, because Cyrillic and Latin letters may come from the
    // same font.
    QVERIFY2(families.size() >= 3, qPrintable(fonts));
}

void tst_GanttPdfExport::saveImageToFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // The second column is the name the file must have on disk: suffixes are lowered, and a
    // missing or unknown one becomes png.
    QTest::newRow("pgm becomes ppm") << "a.pgm" << "a.ppm";
    QTest::newRow("no suffix gets png") << "b" << "b.png";
    QTest::newRow("upper-case jpg") << "c.JPG" << "c.jpg";
    QTest::newRow("unknown suffix is png") << "d.xyz" << "d.png";
    QTest::newRow("bmp") << "f.bmp" << "f.bmp";
    QTest::newRow("ico") << "g.ico" << "g.ico";
    QTest::newRow("xpm") << "h.xpm" << "h.xpm";
}

void tst_GanttPdfExport::saveImageToFile()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    const QImage image = GanttPdfExport::priorityImage(5);
    QVERIFY(GanttPdfExport::saveImageToFile(image, path(name)));
    // Loading the picture back shows that the file exists under the adjusted name and can be
    // decoded.
    QVERIFY(!QImage(path(written)).isNull());
    // A null image and a folder that doesn't exist are both reported by a false result.
    QVERIFY(!GanttPdfExport::saveImageToFile(QImage(), path(QStringLiteral("null.png"))));
    QVERIFY(!GanttPdfExport::saveImageToFile(image, path(QStringLiteral("no/such/dir.png"))));
}

QTEST_MAIN(tst_GanttPdfExport)
#include "tst_ganttpdfexport.moc"
