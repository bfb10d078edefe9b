/*
 * Checks how a drawing is split over printed sheets and what reaches the printer. The size and
 * grid arithmetic is tested with plain numbers; the other tests join a document, views and a
 * renderer, and many of them print to PDF files in one temporary directory. Their usual path is to
 * set doc.printConfig, ask the renderer for its grid, print, and compare page counts, scroll
 * positions or the content rectangle. Expected values rest on 96 px per inch and margins of 20 px,
 * so sheets must hold the content plus 40 px each way. Tests that count PDF pages need the pdfinfo
 * program.
 */
#include "customtable.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "plangenerator.h"
#include "printrenderer.h"
#include "reportsview.h"
#include "testsupport.h"
#include "viewfixture.h"
#include "vldocument.h"
#include "vlprintconfig.h"
#include "vltaskcollection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

// QTest handles the columns of a data table by meta-type. This makes VLPrintConfig known to it, so
// that whole configurations can be table cells; it has to stand at global scope, ahead of the
// first such column.
Q_DECLARE_METATYPE(VLPrintConfig)

namespace {
// A4 portrait in millimetres is 793.70 x 1122.52 px.
VLPrintConfig a4(bool fit, int zoom = 100, int across = 1, int down = 1)
{
    // Paper size and margins are not set here and keep the defaults of VLPrintConfig. The expected
    // numbers below hold only while those are A4 and 20 px.
    VLPrintConfig config;
    config.portrait = true;
    config.fittoSheet = fit;
    config.zoom = zoom;
    // The cast narrows to 16 bits: 0 stays 0, which the empty-grid cases use, but a negative count
    // would wrap to a large one, -1 to 65535.
    config.hSheet = quint16(across);
    config.vSheet = quint16(down);
    return config;
}

// Pages of a PDF by pdfinfo; -1 when it cannot tell.
int pdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // A program that does not start, runs longer than 30 seconds or ends with an error code leads
    // to -1, which no valid page count equals, so the caller's comparison fails.
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    const QStringList lines = QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The label is six characters long, so mid(6) leaves the padded number: "Pages:   6" gives
        // 6.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The task table beside the chart on a generated plan, shown so that both have scroll bars.
struct TaskViews
{
    // Members are destroyed in reverse order: first the renderer, then the window with the two
    // views it owns as children, and last the document they all point to. Keep the document first
    // and the renderer last.
    VLDocument doc;
    QWidget window;
    GtTreeView *table = nullptr;
    GanttGraphicsView *chart = nullptr;
    PrintRenderer renderer;

    explicit TaskViews(int tasks = 40)
    {
        PlanGenerator::build(doc, tasks);
        auto *layout = new QHBoxLayout(&window);
        table = new GtTreeView(&window);
        chart = new GanttGraphicsView(&window);
        layout->addWidget(table);
        layout->addWidget(chart);
        window.resize(900, 500);
        window.show();
        table->setDocument(&doc);
        chart->setDocument(&doc);
        // Scrolling the chart vertically moves the table along, so that their rows stay level.
        // printingKeepsScrollPositions relies on this link when it compares the table's offset
        // with the chart's scroll bar.
        QObject::connect(chart->verticalScrollBar(), &QScrollBar::valueChanged, table, &GtTreeView::verticalBarSlot);
        renderer.setDocument(&doc);
        renderer.setTaskViews(table, chart);
        renderer.setSource(PrintRenderer::Source::Tasks);
    }
};

std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    // The caller owns the printer and must keep it alive while a painter or the renderer uses it.
    // The file name should differ between tests, as they share one directory.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}
} // namespace

// QtTest runs the private slots in the order of declaration, after initTestCase. A slot ending in
// _data fills the table for its namesake, which then runs once per row.
class tst_PrintRenderer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageSize_data();
    void pageSize();
    void sheetGrid_data();
    void sheetGrid();
    void emptyGridsPrintNothing_data();
    void emptyGridsPrintNothing();
    void sheetsComeRowByRow();
    void reportTileIncludesTitleSpace();
    void deviceFactor();
    void pdfPagesMatchTheGrid_data();
    void pdfPagesMatchTheGrid();
    void pageRangePrintsOnlyItsSheets_data();
    void pageRangePrintsOnlyItsSheets();
    void printingKeepsScrollPositions();
    void contentRectFollowsLastSheet();

private:
    // Removed with its files when the test object is destroyed, unless initTestCase turns that
    // off.
    QTemporaryDir m_dir;
};

void tst_PrintRenderer::initTestCase()
{
    initLibrary();
    ViewFixture::initNames();
    QVERIFY(m_dir.isValid());
    // Set to look at the printed files afterwards.
    if (qEnvironmentVariableIsSet("VL_KEEP_PRINTS")) {
        // The variable counts as set even when its value is empty.
        m_dir.setAutoRemove(false);
        qInfo() << "prints in" << m_dir.path();
    }
}

void tst_PrintRenderer::pageSize_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSizeF>("page");
    QTest::newRow("portrait A4") << true << 210.0 << 297.0 << QSizeF(793.70, 1122.52);
    // The portrait flag decides the result, not the order of the stored sides: 210 x 297 with the
    // flag off comes out as 1122.52 x 793.70, and 297 x 210 with the flag on comes out upright.
    QTest::newRow("landscape A4 stored upright") << false << 210.0 << 297.0 << QSizeF(1122.52, 793.70);
    QTest::newRow("portrait A4 stored sideways") << true << 297.0 << 210.0 << QSizeF(793.70, 1122.52);
}

void tst_PrintRenderer::pageSize()
{
    QFETCH(bool, portrait);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QSizeF, page);
    VLPrintConfig config = a4(false);
    config.portrait = portrait;
    config.width = width;
    config.height = height;
    const QSizeF size = PrintRenderer::pageSize(config);
    // The expected sizes are written with two decimals, so they can match only to about a
    // hundredth of a pixel.
    QVERIFY2(qAbs(size.width() - page.width()) < 0.01, qPrintable(QString::number(size.width())));
    QVERIFY2(qAbs(size.height() - page.height()) < 0.01, qPrintable(QString::number(size.height())));
}

void tst_PrintRenderer::sheetGrid_data()
{
    QTest::addColumn<VLPrintConfig>("config");
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("scale");
    const double pw = 793.7008;
    const double ph = 1122.5197;
    // With margins of 20 the content plus margins is 40 px larger each way.
    QTest::newRow("just over one sheet") << a4(false) << QSizeF(754, 1083) << 1 << 1 << 1.0;
    // 1588 / 793.70 is 2.0008 pages, and so small an excess must not open a third column. The next
    // row, at 2.03 pages, must. The tolerance for rounding up therefore has to lie between these
    // two.
    QTest::newRow("two pages wide and a hair") << a4(false) << QSizeF(1588 - 40, 1000) << 2 << 1 << 1.0;
    QTest::newRow("2.03 pages wide") << a4(false) << QSizeF(2.03 * pw - 40, 1000) << 3 << 1 << 1.0;
    QTest::newRow("a third of a sheet") << a4(false) << QSizeF(200, 300) << 1 << 1 << 1.0;
    QTest::newRow("zoom 200, one sheet") << a4(false, 200) << QSizeF(754, 1083) << 2 << 2 << 2.0;
    // 1.4 pages at scale 2 make 2.8, rounded up to 3 sheets each way.
    QTest::newRow("zoom 200, 1.4 sheets") << a4(false, 200) << QSizeF(1.4 * pw - 40, 1.4 * ph - 40) << 3 << 3 << 2.0;
    QTest::newRow("zoom 50") << a4(false, 50) << QSizeF(2 * pw - 40, 2 * ph - 40) << 1 << 1 << 0.5;
    // When fitting, the smaller of the two ratios wins so that both directions fit. Here the width
    // would allow 2 * 793.70 / 1000 = 1.587, but the height allows 1122.52 / 2000 = 0.561.
    QTest::newRow("fit 2 x 1, height decides") << a4(true, 100, 2, 1) << QSizeF(1000 - 40, 2000 - 40) << 2 << 1
                                                << ph / 2000;
    // The reverse case: the width allows 1587.40 / 4000 = 0.397 and the height 2.245, so the width
    // limits the scale.
    QTest::newRow("fit 2 x 1, width decides") << a4(true, 100, 2, 1) << QSizeF(4000 - 40, 500 - 40) << 2 << 1
                                               << 2 * pw / 4000;
    QTest::newRow("fit 3 x 2") << a4(true, 100, 3, 2) << QSizeF(3000, 1500) << 3 << 2
                               << qMin(3 * pw / 3040, 2 * ph / 1540);
}

void tst_PrintRenderer::sheetGrid()
{
    QFETCH(VLPrintConfig, config);
    QFETCH(QSizeF, content);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(double, scale);
    const PrintRenderer::SheetGrid grid = PrintRenderer::sheetGrid(config, content);
    QCOMPARE(grid.columns, columns);
    QCOMPARE(grid.rows, rows);
    QVERIFY2(qAbs(grid.scale - scale) < 1e-4, qPrintable(QString::number(grid.scale)));
}

void tst_PrintRenderer::emptyGridsPrintNothing_data()
{
    QTest::addColumn<VLPrintConfig>("config");
    QTest::addColumn<QSizeF>("content");
    VLPrintConfig noPaper = a4(true);
    noPaper.width = 0;
    VLPrintConfig noMargins = a4(true);
    // Without margins a content of zero size really measures 0. With the default margins it would
    // still be 40 px each way and could be scaled to fit.
    noMargins.left = 0;
    noMargins.top = 0;
    QTest::newRow("zoom 0") << a4(false, 0) << QSizeF(500, 500);
    QTest::newRow("negative zoom") << a4(false, -5) << QSizeF(500, 500);
    QTest::newRow("fit to no sheets across") << a4(true, 100, 0, 1) << QSizeF(500, 500);
    QTest::newRow("fit to no sheets down") << a4(true, 100, 1, 0) << QSizeF(500, 500);
    QTest::newRow("no paper") << noPaper << QSizeF(500, 500);
    QTest::newRow("fit, zero size") << noMargins << QSizeF(0, 0);
}

// Each case gives no sheets, and printing it begins no job: no PDF file is written.
void tst_PrintRenderer::emptyGridsPrintNothing()
{
    QFETCH(VLPrintConfig, config);
    QFETCH(QSizeF, content);
    QCOMPARE(PrintRenderer::sheetGrid(config, content).count(), 0);

    TaskViews views;
    views.doc.printConfig = config;
    // print() measures the views itself and knows nothing of the row's content size. For the
    // zero-size row the source is therefore switched off; otherwise the generated plan would be
    // printed.
    if (content.isEmpty())
        views.renderer.setSource(PrintRenderer::Source::None);
    // The row's tag goes into the file name, so that a file from one row cannot upset the check
    // for another. Tags must not contain a slash.
    const QString path = m_dir.filePath(QStringLiteral("empty-%1.pdf").arg(QTest::currentDataTag()));
    const auto printer = pdfPrinter(path);
    QVERIFY(!views.renderer.print(printer.get()));
    QVERIFY(views.renderer.errorString().startsWith(QLatin1String("There is nothing to print")));
    QVERIFY(!QFile::exists(path));
}

void tst_PrintRenderer::sheetsComeRowByRow()
{
    TaskViews views;
    views.doc.printConfig = a4(true, 100, 2, 2);
    const PrintRenderer::SheetGrid grid = views.renderer.sheetGrid();
    QCOMPARE(grid.count(), 4);
    const QPointF topLeft = views.renderer.tileOrigin(grid, 0);
    // A tile is the part of the drawing on one sheet, in unscaled drawing pixels, hence the
    // division by the scale. It is rounded to whole pixels, so neighbouring sheets meet without a
    // gap or overlap.
    const double tw = qRound(grid.pageWidth / grid.scale);
    const double th = qRound(grid.pageHeight / grid.scale);
    // With two columns, indexes 0 and 1 form the upper row and 2 and 3 the lower one.
    QCOMPARE(views.renderer.tileOrigin(grid, 1), topLeft + QPointF(tw, 0));
    QCOMPARE(views.renderer.tileOrigin(grid, 2), topLeft + QPointF(0, th));
    QCOMPARE(views.renderer.tileOrigin(grid, 3), topLeft + QPointF(tw, th));
    // The grid is centred on the content with its margins.
    const QSizeF content = views.renderer.contentSize();
    // The content with its margin begins at -20, and half the spare width lies to the left of
    // that. With tiles 800 wide and content 1000 wide, the spare width is 1600 - 1040 = 560, so
    // the first tile begins at -20 - 280 = -300.
    QCOMPARE(topLeft.x() + (2 * tw - (content.width() + 40)) / 2, -20.0);
    QCOMPARE(topLeft.y() + (2 * th - (content.height() + 40)) / 2, -20.0);
}

void tst_PrintRenderer::reportTileIncludesTitleSpace()
{
    VLDocument doc;
    ViewFixture::build(doc);
    ReportsView report;
    report.resize(600, 400);
    report.setDocument(&doc);
    report.setDescribeAndNameList(QStringLiteral("Tasks"), {QStringLiteral("Task"), QStringLiteral("Work")});
    report.updateReportsView(0);
    PrintRenderer renderer;
    renderer.setDocument(&doc);
    renderer.setReportView(&report);
    renderer.setSource(PrintRenderer::Source::Report);
    doc.printConfig = a4(false);
    const PrintRenderer::SheetGrid grid = renderer.sheetGrid();
    QCOMPARE(grid.count(), 1);
    const CustomTable *table = report.table();
    const QSizeF content = renderer.contentSize();
    QCOMPARE(content, QSizeF(std::trunc(table->width), std::trunc(table->height)));
    // At zoom 100 the scale is 1, so the tile is simply the rounded page, 794 x 1123.
    const double tw = qRound(grid.pageWidth);
    const double th = qRound(grid.pageHeight);
    const QPointF origin = renderer.tileOrigin(grid, 0);
    QCOMPARE(origin.x(), table->x - 20 - (tw - (content.width() + 40)) / 2);
    // The extra 10 px move the tile up to leave room above the table. They are not part of
    // contentSize(), which is the table's own size cut to whole pixels.
    QCOMPARE(origin.y(), table->y - 10 - 20 - (th - (content.height() + 40)) / 2);
}

void tst_PrintRenderer::deviceFactor()
{
    QPainter idle;
    // A painter that is not active has no device to ask, and the factor must then be 1.
    QCOMPARE(PrintRenderer::deviceFactor(idle), 1.0);
    const auto printer = pdfPrinter(m_dir.filePath(QStringLiteral("factor.pdf")));
    // The resolution has to be set before a painter begins on the printer. At 600 dpi the factor
    // is 600 / 72 = 8.33, device pixels per point.
    printer->setResolution(600);
    QPainter painter(printer.get());
    QVERIFY(qAbs(PrintRenderer::deviceFactor(painter) - 600 / 72.0) < 1e-9);
    painter.end();
}

void tst_PrintRenderer::pdfPagesMatchTheGrid_data()
{
    QTest::addColumn<VLPrintConfig>("config");
    QTest::newRow("zoom 100") << a4(false, 100);
    QTest::newRow("zoom 50") << a4(false, 50);
    QTest::newRow("fit 2 x 1") << a4(true, 100, 2, 1);
    QTest::newRow("fit 3 x 2") << a4(true, 100, 3, 2);
    VLPrintConfig landscape = a4(false, 75);
    landscape.portrait = false;
    QTest::newRow("landscape zoom 75") << landscape;
}

void tst_PrintRenderer::pdfPagesMatchTheGrid()
{
    QFETCH(VLPrintConfig, config);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo is not installed");
    // With 200 tasks instead of 40 the drawing is taller, which gives the zoom rows more to split
    // over sheets.
    TaskViews views(200);
    views.doc.printConfig = config;
    const PrintRenderer::SheetGrid grid = views.renderer.sheetGrid();
    QVERIFY(grid.count() > 0);
    const QString path = m_dir.filePath(QStringLiteral("grid-%1.pdf").arg(QTest::currentDataTag()));
    const auto printer = pdfPrinter(path);
    QVERIFY2(views.renderer.print(printer.get()), qPrintable(views.renderer.errorString()));
    QCOMPARE(pdfPages(path), grid.rows * grid.columns);
}

void tst_PrintRenderer::pageRangePrintsOnlyItsSheets_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    QTest::newRow("2 to 3") << 2 << 3 << 2;
    QTest::newRow("one sheet") << 4 << 4 << 1;
    // Sheets count from 1 and both ends are included. The grid has 3 x 2 = 6 sheets, so 5 to 9
    // leaves sheets 5 and 6.
    QTest::newRow("past the end is cut") << 5 << 9 << 2;
}

void tst_PrintRenderer::pageRangePrintsOnlyItsSheets()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo is not installed");
    TaskViews views;
    views.doc.printConfig = a4(true, 100, 3, 2);
    QCOMPARE(views.renderer.sheetGrid().count(), 6);
    const QString path = m_dir.filePath(QStringLiteral("range-%1.pdf").arg(QTest::currentDataTag()));
    const auto printer = pdfPrinter(path);
    // The from and to values belong to the page-range mode, so both calls are needed.
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(from, to);
    QVERIFY2(views.renderer.print(printer.get()), qPrintable(views.renderer.errorString()));
    QCOMPARE(pdfPages(path), pages);
}

void tst_PrintRenderer::printingKeepsScrollPositions()
{
    TaskViews views;
    views.chart->verticalScrollBar()->setValue(300);
    views.chart->horizontalScrollBar()->setValue(250);
    views.table->horizontalScrollBar()->setValue(views.table->horizontalScrollBar()->maximum());
    // A scroll bar limits what it is given to its range, so the positions are read back instead of
    // assuming 300 and 250.
    const int chartV = views.chart->verticalScrollBar()->value();
    const int chartH = views.chart->horizontalScrollBar()->value();
    const int tableH = views.table->horizontalScrollBar()->value();
    const int hOffset = views.table->hOffset();
    const int vOffset = views.table->vOffset();
    // At position 0 the comparisons after printing would pass even if printing reset the bars.
    QVERIFY(chartV > 0);
    QVERIFY(chartH > 0);
    QCOMPARE(vOffset, chartV);
    views.doc.printConfig = a4(true, 100, 2, 2);
    const auto printer = pdfPrinter(m_dir.filePath(QStringLiteral("scroll.pdf")));
    QVERIFY(views.renderer.print(printer.get()));
    QCOMPARE(views.chart->verticalScrollBar()->value(), chartV);
    QCOMPARE(views.chart->horizontalScrollBar()->value(), chartH);
    QCOMPARE(views.table->horizontalScrollBar()->value(), tableH);
    QCOMPARE(views.table->hOffset(), hOffset);
    QCOMPARE(views.table->vOffset(), vOffset);
    // Both views must have left print mode, or they would go on painting on screen as if for
    // paper.
    QVERIFY(!views.table->isPrintMode());
    QVERIFY(!views.chart->isPrintMode());
}

void tst_PrintRenderer::contentRectFollowsLastSheet()
{
    TaskViews views;
    // Before the first print there is no last sheet, and the rectangle is null.
    QCOMPARE(views.renderer.printContentRect(), QRectF());
    views.doc.printConfig = a4(false);
    const auto printer = pdfPrinter(m_dir.filePath(QStringLiteral("content.pdf")));
    QVERIFY(views.renderer.print(printer.get()));
    double left = 0;
    const QSizeF content = views.renderer.contentSize(&left);
    QCOMPARE(views.renderer.printContentRect(), QRectF(QPointF(0, 0), content));
    // contentSize() reports through its argument where the chart starts, which is the width taken
    // by the table. The chart's total width is added to it for the whole drawing.
    QCOMPARE(left, std::trunc(views.table->columnX(views.table->columnCount() - 1)));
    QCOMPARE(content.width(), left + views.doc.taskCollection->totalWidth);
    // 40 tasks at more than 20 px each: the height covers the whole plan, not just the part
    // visible in the 500 px window.
    QVERIFY(content.height() > 40 * 20);
}

// The macro also creates the application object that widgets need. The moc file is included below
// it because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_PrintRenderer)
#include "tst_printrenderer.moc"
