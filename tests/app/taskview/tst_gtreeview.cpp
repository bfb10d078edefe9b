/*
 * Exercises GtTreeView on small in-memory plans in two ways. Texts are read from a recording paint
 * device that keeps the strings, positions and fonts drawn by drawTreeView(), while fills, lines
 * and icons are read as pixels from a grab of the viewport. A test builds its document first, lays
 * the view out with place(), attaches the document, then sends mouse or wheel events and compares
 * the selection, the task flags and the painted result. Expected coordinates follow from a
 * 40-pixel header, 30-pixel rows and known column widths. Date formats, the dark theme flag and
 * the column names are static state shared by the tests, so a test that changes them depends on
 * init() or on its own restore.
 */
#include "dataformat.h"
#include "gtcelltext.h"
#include "gtreeview.h"
#include "officestyle.h"
#include "resource.h"
#include "rowcolumndata.h"
#include "actionmanager.h"
#include "roweditor.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using TestSupport::addTask;

namespace {
// The texts a paint draws, with where they start: a paint device that records instead of drawing.
struct DrawnText
{
    QString text;
    // Position in device coordinates, with the painter's transform already applied, so it can be
    // compared with column and row edges less the scroll offsets.
    QPointF at;
    QFont font;
};

// AllFeatures tells QPainter that the engine handles everything itself, so text arrives as text
// items and is not broken down by emulation first. begin() has to return true or the painter stays
// inactive and nothing is recorded.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { pixmaps.append(r); }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The engine gets the point in the painter's logical coordinates. Mapping it here makes
        // texts drawn under a translated or scaled painter comparable with those drawn without
        // one.
        texts.append({item.text(), painter()->transform().map(p), item.font()});
    }
    Type type() const override { return User; }

    QList<DrawnText> texts;
    QList<QRectF> pixmaps;
};

// Lets a QPainter run against the recording engine at a chosen size. QPaintDevice asks for its
// engine through a const method that returns a non-const pointer, which is why the engine member
// is mutable.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // A fixed 96 dpi turns point sizes into the same pixel sizes whatever the screen, so text
        // widths and elision do not depend on the machine's display resolution.
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this metric as the pixel ratio multiplied by a fixed scale, so returning the
        // scale itself means a ratio of 1.0. The default of 1 would come out as a ratio close to
        // zero.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// Day of June 2024 as local seconds, the form in which the tests write task date fields directly;
// at() gives the same midnight as a QDateTime for addTask().
unsigned int midnight(int day)
{
    return TestSupport::localSecs(2024, 6, day);
}

QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// Phase (summary of Design and Build), Test, a milestone Ship; theme 2 has an opaque
// selection fill. Rows are 30 pixels under the 40-pixel header.
struct Fixture
{
    VLDocument doc;
    // Shortcuts to tasks of the document. They are good only while those task objects live; after
    // a removal and its undo, look tasks up again by position or name.
    VLTaskInfo *phase;
    VLTaskInfo *design;
    VLTaskInfo *build;
    VLTaskInfo *test;
    VLTaskInfo *ship;

    Fixture()
    {
        doc.themeIndex = 2;
        phase = addTask(doc, QStringLiteral("Phase"), at(3), 5);
        design = addTask(doc, QStringLiteral("Design"), at(3), 2, phase->id);
        build = addTask(doc, QStringLiteral("Build"), at(5), 3, phase->id);
        test = addTask(doc, QStringLiteral("Test"), at(10), 3);
        ship = addTask(doc, QStringLiteral("Ship"), at(13), 0);
        // Runs once the subtasks exist. The default-column test expects Phase in bold and Design
        // in the normal weight.
        phase->initFont();
        // Written straight into the task, so Phase is not recalculated: Design paints 25% while
        // its summary still paints 0%.
        design->percent = 0.25;
    }
};

// Shows a column by its id, in list order, at the given width.
void showColumn(VLDocument &doc, int id, double width = 80)
{
    RowColumnData::ColumnData *column = doc.rowColumnData->getColumnDataByName(RowColumnData::s_columnNames.value(id));
    QVERIFY(column);
    column->isHide = false;
    column->width = width;
}

// Shows only the given columns: ID at 30 pixels, the others at width.
void showOnly(VLDocument &doc, const QList<int> &ids, double width = 80)
{
    // Hiding everything first makes the result independent of the default set of columns. The
    // order of ids has no effect on the order on screen. With ID fixed at 30 pixels, the next
    // shown column starts at x = 30.
    doc.rowColumnData->setAllColDataHide();
    for (int id : ids)
        showColumn(doc, id, id == RowColumnData::ColId ? 30 : width);
}

// Calls drawTreeView() directly, without a paint event. The device has the viewport's size, so the
// view picks the same rows as on screen, yet nothing is clipped: a text that starts past the lower
// edge is still recorded.
QList<DrawnText> paintedTexts(GtTreeView &view)
{
    RecordingDevice device(view.viewport()->size());
    {
        QPainter painter(&device);
        view.drawTreeView(painter);
    }
    return device.engine().texts;
}

// The texts drawn inside one cell, left to right.
QStringList cellTexts(GtTreeView &view, const QList<DrawnText> &texts, int row, int column)
{
    const VLRowIndex &rows = view.document()->rowIndex();
    const double left = view.columnX(column - 1) - view.hOffset();
    const double right = view.columnX(column) - view.hOffset();
    const double top = rows.rowTop(row) - view.vOffset();
    const double bottom = rows.rowBottom(row) - view.vOffset();
    QStringList found;
    for (const DrawnText &t : texts) {
        // Rows scrolled under the header are hidden there; header titles are no cell texts.
        if (t.at.x() >= left && t.at.x() < right && t.at.y() > qMax(top, 40.0) && t.at.y() <= bottom)
            found.append(t.text);
    }
    return found;
}

// Shows the view at the size, so that its viewport and scroll bars are laid out.
void place(GtTreeView &view, int width, int height)
{
    view.resize(width, height);
    if (!view.isVisible()) {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // The window system may apply a resize later, so the size is polled instead of compared once.
    // Scroll ranges and viewport sizes read before that would belong to the old layout.
    QTRY_COMPARE(view.size(), QSize(width, height));
}

// Goes through the widget's own paint event, including clipping and the viewport background,
// unlike paintedTexts(). Pixel coordinates match widget coordinates as long as the device pixel
// ratio is 1.
QImage shot(GtTreeView &view)
{
    return view.viewport()->grab().toImage();
}

// Compares exact colours, so a single antialiased pixel counts as ink. The bounds are inclusive,
// as QRect defines right() and bottom(), and an empty area has no ink. Keep the area inside the
// image: a pixel outside it reads as an invalid colour, which differs from the background.
bool hasInk(const QImage &image, const QRect &area, const QColor &background)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

// Clicks at the fraction dx of the column's width and at the middle of the row. The sums are done
// in content coordinates and the scroll offsets are taken off last, so the target has to be
// scrolled into view beforehand.
void clickCell(GtTreeView &view, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               double dx = 0.5)
{
    const VLRowIndex &rows = view.document()->rowIndex();
    const double left = view.columnX(column - 1);
    const int x = int(left + view.columnWidth(column) * dx) - view.hOffset();
    const int y = int((rows.rowTop(row) + rows.rowBottom(row)) / 2) - view.vOffset();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, QPoint(x, y));
}

// The expand box of a summary row in the Task column (column 1 by default).
QPoint boxOrigin(GtTreeView &view, const VLTaskInfo *task, int row)
{
    const int bx = int(view.columnX(0) + GtTreeView::taskIndent(task) - 14) - view.hOffset();
    const int by = int(view.document()->rowIndex().barTop(row) + 1) - view.vOffset();
    return QPoint(bx, by);
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data supplies the
// rows for the slot of the same name, and initTestCase() and init() are run by the framework. Any
// other private slot would be run as a test, so helpers belong in the namespace above.
class tst_GtTreeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void withoutDocumentPaintsNothing();
    void headerAndGridOfAnEmptyDocument();
    void rowsFollowDocumentRowHeights();
    void cellTextsOfDefaultColumns();
    void renamedColumnsPaintAsTheirKind_data();
    void renamedColumnsPaintAsTheirKind();
    void defaultDateFormatIsUsed();
    void moreColumnTexts_data();
    void moreColumnTexts();
    void resourcedCells();
    void successorsShowVisibleTags();
    void priorityCell_data();
    void priorityCell();
    void narrowColumnPutsIconAtLeftEdge();
    void hyperlinkIcon();
    void taskColumnIndentAndLevelZero();
    void rightToLeftNameKeepsItsStart();
    void idColumnFitsLargestId();
    void clickSelectsRowWithFill();
    void ctrlClickTogglesRows();
    void marksFollowSelectionAfterEdits();
    void onlyLeftPressDragsBand_data();
    void onlyLeftPressDragsBand();
    void wholeRowSelectionIsOutlined();
    void darkThemeSelectionFill();
    void expandBoxShowsMinusThenPlus();
    void collapseIsOneUndoStep();
    void halfVisibleLastRowIsPainted();
    void scrolledRowsMoveUnderHeader();
    void wheelScrollsThroughHiddenBar();
    void collapsedSummariesPaintAndHit_data();
    void collapsedSummariesPaintAndHit();
    void partlyVisibleColumnIsPainted();
    void columnFromPosFindsEdges_data();
    void columnFromPosFindsEdges();
    void sceneWidthGivesScrollRange();
    void previewFontOnSelectedRows();
    void printModePaintsEveryRow();
    void tooltipShowsNamesAsPlainText();
};

void tst_GtTreeView::initTestCase()
{
    TestSupport::initLibrary();
    // The program's interface font size, so that dates fit their default columns.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    // A list of one format with index 0 makes the expected date strings independent of the
    // machine's locale.
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy")};
    DataFormat::s_deftDateFmt = 0;
}

// Runs before each test function and each data row, so the dark theme flag and the format index
// set by one test do not reach the next, even when that test ends early on a failure.
void tst_GtTreeView::init()
{
    VlRibbon::OfficeStyle::s_isOffice2013Dark = false;
    DataFormat::s_deftDateFmt = 0;
}

// The view must answer geometry questions with no document attached: zero rows and columns, edges
// at 0 and -1 for "no column here". The grab proves that its paint event also copes, leaving just
// the palette's base colour.
void tst_GtTreeView::withoutDocumentPaintsNothing()
{
    GtTreeView view;
    place(view, 400, 200);
    QCOMPARE(view.rowCount(), 0);
    QCOMPARE(view.columnCount(), 0);
    QCOMPARE(view.columnX(0), 0.0);
    QCOMPARE(view.columnFromPos(50, false), -1);
    const QImage image = shot(view);
    QVERIFY(!hasInk(image, image.rect(), view.palette().color(QPalette::Base)));
}

void tst_GtTreeView::headerAndGridOfAnEmptyDocument()
{
    VLDocument doc;
    GtTreeView view;
    // The eight default columns end at x = 966, so a width of 1200 shows them in full and leaves a
    // stretch of header to their right, which the pixel near the right edge checks.
    place(view, 1200, 300);
    view.setDocument(&doc);
    QCOMPARE(view.rowCount(), 0);
    QCOMPARE(view.columnCount(), 8);
    const QImage image = shot(view);
    const QColor header(241, 241, 241);
    QCOMPARE(image.pixelColor(1, 2), header);
    QCOMPARE(image.pixelColor(view.viewport()->width() - 2, 38), header);
    // The grid line under the header, and nothing below it: no rows, no cells.
    QVERIFY(image.pixelColor(100, 40) != header);
    QVERIFY(image.pixelColor(100, 40) != QColor(Qt::white));
    QVERIFY(!hasInk(image, QRect(0, 42, image.width(), image.height() - 42), Qt::white));
    const QList<DrawnText> texts = paintedTexts(view);
    // The titles are compared in the order painted, which makes this a check of the column order
    // too.
    QStringList titles;
    for (const DrawnText &t : texts)
        titles.append(t.text);
    QCOMPARE(titles.join(QLatin1Char(' ')),
             QStringLiteral("ID Task Start Finish Duration Progress Priority Resources"));
}

void tst_GtTreeView::rowsFollowDocumentRowHeights()
{
    Fixture f;
    // Design's row becomes 50 pixels high, so it spans 70 to 120 and Build moves down to 120 to
    // 150. The height is set before the view gets the document.
    f.doc.rowColumnData->replaceRowHeightByRow(1, 50);
    GtTreeView view;
    place(view, 1200, 400);
    view.setDocument(&f.doc);
    QCOMPARE(view.rowCount(), 5);
    const QImage image = shot(view);
    // Row lines at each lower edge: 70, 120 (the tall row), 150; none inside the tall row.
    const int x = int(view.columnX(0)) + 150;
    for (int y : {70, 120, 150})
        QVERIFY2(image.pixelColor(x, y) != QColor(Qt::white), qPrintable(QString::number(y)));
    // y = 100 is where Design's row would end at the usual 30 pixels; a line here would mean the
    // view ignored the document's height.
    QCOMPARE(image.pixelColor(x, 100), QColor(Qt::white));
    const QList<DrawnText> texts = paintedTexts(view);
    QCOMPARE(cellTexts(view, texts, 1, 1), QStringList{QStringLiteral("Design")});
    QCOMPARE(cellTexts(view, texts, 2, 1), QStringList{QStringLiteral("Build")});
}

void tst_GtTreeView::cellTextsOfDefaultColumns()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 400);
    view.setDocument(&f.doc);
    const QList<DrawnText> texts = paintedTexts(view);
    // ID, Task, Start, Finish, Duration, Progress of Design (row 1).
    QCOMPARE(cellTexts(view, texts, 1, 0), QStringList{QStringLiteral("2")});
    QCOMPARE(cellTexts(view, texts, 1, 1), QStringList{QStringLiteral("Design")});
    QCOMPARE(cellTexts(view, texts, 1, 2), QStringList{QStringLiteral("06/03/2024 08:00")});
    // A finish is shown as its last included second: the evening before the stored midnight.
    QCOMPARE(cellTexts(view, texts, 1, 3), QStringList{QStringLiteral("06/04/2024 17:00")});
    QCOMPARE(cellTexts(view, texts, 1, 4), QStringList{QStringLiteral("2 d")});
    QCOMPARE(cellTexts(view, texts, 1, 5), QStringList{QStringLiteral("25%")});
    // Column 6 is Priority. Design has no priority set, and the value 0 is shown as a word.
    QCOMPARE(cellTexts(view, texts, 1, 6), QStringList{QStringLiteral("None")});
    QCOMPARE(cellTexts(view, texts, 0, 5), QStringList{QStringLiteral("0%")});
    // Cells use the task's own font: the summary's is bold.
    for (const DrawnText &t : texts) {
        if (t.text == QLatin1String("Phase"))
            QVERIFY(t.font.bold());
        if (t.text == QLatin1String("Design"))
            QVERIFY(!t.font.bold());
    }
}

void tst_GtTreeView::renamedColumnsPaintAsTheirKind_data()
{
    QTest::addColumn<bool>("otherLanguage");
    QTest::newRow("renamed") << false;
    QTest::newRow("another language") << true;
}

// A column's title is only what its header shows: renamed, or its names in another language,
// each column still paints what it holds.
void tst_GtTreeView::renamedColumnsPaintAsTheirKind()
{
    QFETCH(bool, otherLanguage);
    // The name table is static, so a copy is kept and put back straight after the painting, ahead
    // of the checks. A check that fails returns at once and would otherwise leave the changed
    // names to later tests.
    const QMap<int, QString> names = RowColumnData::s_columnNames;
    Fixture f;
    // The two cases pull title and table apart from opposite sides. Here the columns keep the
    // titles they were created with and the table changes; in the other branch the table stays and
    // the titles change. Either way a lookup of the kind by title would find nothing.
    if (otherLanguage) {
        for (auto it = RowColumnData::s_columnNames.begin(); it != RowColumnData::s_columnNames.end(); ++it)
            it.value() = QStringLiteral("Col %1").arg(it.key());
    } else {
        for (RowColumnData::ColumnData *column : qAsConst(f.doc.rowColumnData->columnDataList))
            column->title = QStringLiteral("Col %1").arg(column->kind);
    }
    // Position 2 is the Start column. Its title is read after the renaming, so it is whatever the
    // header is expected to show in this case.
    const QString startTitle = f.doc.rowColumnData->getColumnDataByPos(2)->title;
    GtTreeView view;
    place(view, 1200, 400);
    view.setDocument(&f.doc);
    const QList<DrawnText> texts = paintedTexts(view);
    RowColumnData::s_columnNames = names;
    QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [&](const DrawnText &t) { return t.text == startTitle; }));
    QCOMPARE(cellTexts(view, texts, 1, 1), QStringList{QStringLiteral("Design")});
    QCOMPARE(cellTexts(view, texts, 1, 2), QStringList{QStringLiteral("06/03/2024 08:00")});
    QCOMPARE(cellTexts(view, texts, 1, 4), QStringList{QStringLiteral("2 d")});
    QCOMPARE(cellTexts(view, texts, 1, 5), QStringList{QStringLiteral("25%")});
    QCOMPARE(cellTexts(view, texts, 1, 6), QStringList{QStringLiteral("None")});
}

void tst_GtTreeView::defaultDateFormatIsUsed()
{
    Fixture f;
    // Index 1 picks the second format, so a view that always used the first would paint 06/10/2024
    // and fail.
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd")};
    DataFormat::s_deftDateFmt = 1;
    // The wider column keeps the date and time from being shortened, which would hide the format
    // under test.
    showColumn(f.doc, RowColumnData::ColStart, 200);
    GtTreeView view;
    place(view, 1200, 400);
    view.setDocument(&f.doc);
    const QList<DrawnText> texts = paintedTexts(view);
    QCOMPARE(cellTexts(view, texts, 3, 2), QStringList{QStringLiteral("2024-06-10 08:00")});
    // init() resets the index but not the list, so the one-format list is restored here.
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy")};
}

// All rows describe Design, with the values that moreColumnTexts() gives it. An empty text means
// that the cell must stay blank. The ids are cast to int because the test fetches an int, and Qt
// Test requires the fetched type to match the column's.
void tst_GtTreeView::moreColumnTexts_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Late dates without length: the finish is the moment of the start.
    QTest::newRow("late start equal to late finish") << int(RowColumnData::ColLateStart)
                                                     << QStringLiteral("06/12/2024 08:00");
    QTest::newRow("late finish") << int(RowColumnData::ColLateFinish) << QStringLiteral("06/12/2024 08:00");
    QTest::newRow("early start") << int(RowColumnData::ColEarlyStart) << QStringLiteral("06/03/2024 08:00");
    QTest::newRow("critical") << int(RowColumnData::ColCriticalPath) << QStringLiteral("Yes");
    QTest::newRow("notes") << int(RowColumnData::ColNotes) << QStringLiteral("Check <tags> & such");
    QTest::newRow("baseline start") << int(RowColumnData::ColBaselineStart) << QStringLiteral("06/04/2024 08:00");
    QTest::newRow("baseline finish unset") << int(RowColumnData::ColBaselineFinish) << QString();
    // The stored string 1250.5 gains the currency sign and the thousands separator, and its single
    // decimal is not padded.
    QTest::newRow("baseline cost") << int(RowColumnData::ColBaselineCost) << QStringLiteral("$1,250.5");
    QTest::newRow("outline level") << int(RowColumnData::ColOutlineLevel) << QStringLiteral("2");
    QTest::newRow("early slack") << int(RowColumnData::ColEarlySlack) << QStringLiteral("1 d");
    QTest::newRow("cost of a task without assignments") << int(RowColumnData::ColCost) << QString();
    QTest::newRow("work of a task without assignments") << int(RowColumnData::ColWork) << QString();
}

void tst_GtTreeView::moreColumnTexts()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    Fixture f;
    f.design->lateStart = f.design->lateFinish = midnight(12);
    f.design->criticalPath = true;
    f.design->notes = QStringLiteral("Check <tags> & such");
    f.design->baseStart = midnight(4);
    f.design->baselineCost = QStringLiteral("1250.5");
    f.design->earlySlack = QStringLiteral("1 d");
    // With just ID before it, the tested column is at position 1 whichever one it is, and 200
    // pixels leave room for the longest of the texts.
    showOnly(f.doc, {RowColumnData::ColId, column}, 200);
    GtTreeView view;
    place(view, 800, 300);
    view.setDocument(&f.doc);
    // The text is checked twice: as GtCellText builds it and as the view paints it. A blank cell
    // must draw no text item at all, hence the empty list rather than a list with an empty string.
    QCOMPARE(GtCellText::cellText(&f.doc, 1, f.design, column), text);
    const QStringList drawn = cellTexts(view, paintedTexts(view), 1, 1);
    QCOMPARE(drawn, text.isEmpty() ? QStringList() : QStringList{text});
}

// Checks GtCellText alone, without a view. Build has an assignment, Phase has one among its
// descendants and Test has none, and the cost and work texts depend on that difference.
void tst_GtTreeView::resourcedCells()
{
    Fixture f;
    auto *assignment = new Resource;
    assignment->name = QStringLiteral("Ann");
    f.build->resourceList.append(assignment);
    f.build->resourceNames = QStringLiteral("Ann");
    f.build->cost = 960;
    // Work of 3 in days is shown as 24 h, at 8 hours a day. Phase stores 24 with weeks as its unit
    // and still shows 24 h, so a summary's figure is not converted.
    f.build->work = 3;
    f.build->durationUnits = UnitDay;
    f.phase->work = 24;
    f.phase->durationUnits = UnitWeek;
    f.phase->cost = 960;
    f.test->cost = 70;
    // The summary's descendants have assignments, so its work shows in hours whatever its unit.
    QCOMPARE(GtCellText::cellText(&f.doc, 0, f.phase, RowColumnData::ColWork), QStringLiteral("24 h"));
    QCOMPARE(GtCellText::cellText(&f.doc, 2, f.build, RowColumnData::ColWork), QStringLiteral("24 h"));
    QCOMPARE(GtCellText::cellText(&f.doc, 0, f.phase, RowColumnData::ColCost), QStringLiteral("$960"));
    QCOMPARE(GtCellText::cellText(&f.doc, 2, f.build, RowColumnData::ColRemainingCost), QStringLiteral("$0"));
    QCOMPARE(GtCellText::cellText(&f.doc, 2, f.build, RowColumnData::ColResources), QStringLiteral("Ann"));
    // A leaf without assignments shows none of them; its tooltip still shows the cost.
    QCOMPARE(GtCellText::cellText(&f.doc, 3, f.test, RowColumnData::ColCost), QString());
    QCOMPARE(GtCellText::cellText(&f.doc, 3, f.test, RowColumnData::ColRemainingCost), QString());
    QCOMPARE(GtCellText::toolTipText(&f.doc, 3, f.test, RowColumnData::ColCost), QStringLiteral("$70"));
    QCOMPARE(GtCellText::toolTipText(&f.doc, 3, f.test, RowColumnData::ColBaselineCost), QStringLiteral("$0"));
}

// Successors are listed by their one-based list positions: Build is 3 and Ship is 5. Collapsing
// Phase hides Build, which drops out of the text, while Ship keeps its 5 because positions count
// hidden tasks too.
void tst_GtTreeView::successorsShowVisibleTags()
{
    Fixture f;
    TestSupport::link(f.doc, f.design->id, f.build->id);
    TestSupport::link(f.doc, f.design->id, f.ship->id);
    QCOMPARE(GtCellText::cellText(&f.doc, 1, f.design, RowColumnData::ColSuccessors), QStringLiteral("3; 5"));
    f.doc.collapseTaskInfo(f.phase);
    // Design is itself hidden under the collapsed Phase and has no row on screen, so -1 is passed
    // as the row.
    QCOMPARE(GtCellText::cellText(&f.doc, -1, f.design, RowColumnData::ColSuccessors), QStringLiteral("5"));
}

// Covers both ends of the icon range, 1 and 8, and the values just outside it. 0 is the one value
// drawn as a word; 9 and -1 draw neither word nor icon.
void tst_GtTreeView::priorityCell_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 shows its word") << 0 << false << QStringLiteral("None");
    QTest::newRow("1 shows an icon") << 1 << true << QString();
    QTest::newRow("8 shows an icon") << 8 << true << QString();
    QTest::newRow("9 shows nothing") << 9 << false << QString();
    QTest::newRow("-1 shows nothing") << -1 << false << QString();
}

void tst_GtTreeView::priorityCell()
{
    QFETCH(int, priority);
    QFETCH(bool, icon);
    QFETCH(QString, text);
    Fixture f;
    f.test->priority = priority;
    showOnly(f.doc, {RowColumnData::ColId, RowColumnData::ColPriority});
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    const QList<DrawnText> texts = paintedTexts(view);
    QCOMPARE(cellTexts(view, texts, 3, 1), text.isEmpty() ? QStringList() : QStringList{text});
    // The icon is 20 x 20, centred in the 80-pixel cell of row 3 (y 130 to 160).
    const QImage image = shot(view);
    // The cell spans x 30 to 110, so a centred 20-pixel icon starts at 30 + (80 - 20) / 2 = 60,
    // and at y 135 in a row that starts at 130.
    const QRect iconArea(30 + 30, 135, 20, 20);
    // The area is shrunk by 2 pixels so that cell borders and the icon's soft rim do not decide
    // the result. The word None reaches into it as well, so ink is expected for an icon or a word.
    QCOMPARE(hasInk(image, iconArea.adjusted(2, 2, -2, -2), Qt::white), icon || !text.isEmpty());
    if (icon)
        QVERIFY(!hasInk(image, QRect(32, 135, 25, 20), Qt::white));
}

void tst_GtTreeView::narrowColumnPutsIconAtLeftEdge()
{
    Fixture f;
    f.test->priority = 3;
    showOnly(f.doc, {RowColumnData::ColId});
    // A 20-pixel column is no wider than the icon, so no space is left to centre it in. The probed
    // area, x 31 to 48 and y 136 to 153, lies within that one cell.
    showColumn(f.doc, RowColumnData::ColPriority, 20);
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    const QImage image = shot(view);
    QVERIFY(hasInk(image, QRect(31, 136, 18, 18), Qt::white));
}

void tst_GtTreeView::hyperlinkIcon()
{
    Fixture f;
    // autoAddHyperlink() returns the new entry, whose address is filled in afterwards. One entry
    // is enough for the icon to appear.
    f.test->hyperlinkSheet.autoAddHyperlink()->address = QStringLiteral("https://example.org");
    showOnly(f.doc, {RowColumnData::ColId, RowColumnData::ColHyperlinks});
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    const QImage image = shot(view);
    QVERIFY(hasInk(image, QRect(60, 135, 20, 20), Qt::white));
    // Build's row, 30 pixels higher, has no link and must stay blank at the same place, so the ink
    // found above cannot come from something drawn in all rows.
    QVERIFY(!hasInk(image, QRect(60, 105, 20, 20), Qt::white));
}

// The name starts at the column's left edge plus the indent: 18 pixels for a top-level task and 10
// more for its subtask. A task at level 0 gets no name in this column.
void tst_GtTreeView::taskColumnIndentAndLevelZero()
{
    Fixture f;
    f.ship->level = 0;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    QCOMPARE(GtTreeView::taskIndent(f.phase), 18.0);
    QCOMPARE(GtTreeView::taskIndent(f.design), 28.0);
    const QList<DrawnText> texts = paintedTexts(view);
    QCOMPARE(cellTexts(view, texts, 4, 1), QStringList());
    for (const DrawnText &t : texts) {
        if (t.text == QLatin1String("Phase"))
            QCOMPARE(t.at.x(), 30.0 + 18);
        if (t.text == QLatin1String("Design"))
            QCOMPARE(t.at.x(), 30.0 + 28);
    }
    // A long name is shortened to the column less 12 pixels.
    f.test->name = QString(80, QLatin1Char('W'));
    const QStringList drawn = cellTexts(view, paintedTexts(view), 3, 1);
    QCOMPARE(drawn.size(), 1);
    QVERIFY(drawn.first().endsWith(QChar(0x2026)));
    QVERIFY(view.fontMetrics().horizontalAdvance(drawn.first()) <= 240 - 12);
}

// A long Persian summary name starts at the cell's right edge and is elided on its left,
// after the indent and the collapse box.
void tst_GtTreeView::rightToLeftNameKeepsItsStart()
{
    Fixture f;
    // At 160 pixels the Task column spans 30 to 190, too narrow for this name, so it has to be
    // elided.
    showOnly(f.doc, {RowColumnData::ColId, RowColumnData::ColTask}, 160);
    f.phase->name = QString::fromUtf8("برنامه‌ریزی ساخت ساختمان مسکونی چهار طبقه با پارکینگ و انبار");
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    const QImage image = shot(view);
    const VLRowIndex &rows = f.doc.rowIndex();
    const int top = int(rows.rowTop(0)) + 4;
    const int bottom = int(rows.rowBottom(0)) - 4;
    const int right = int(view.columnX(1)) - 1;
    // Sampled near the lower right corner of the cell, below the glyphs, so the checks compare
    // with the row's real background instead of assuming white.
    const QColor background = image.pixelColor(right - 3, bottom);
    // The first glyphs touch the right end of the cell, inside the cell's margin.
    QVERIFY(hasInk(image, QRect(right - 14, top, 12, bottom - top), background));
    // Nothing is drawn over the collapse box or the indent before it.
    const QPoint box = boxOrigin(view, f.phase, 0);
    // With the box at x = 34 this strip is a single pixel wide, at x = 32; the gaps keep the
    // column line and the box border out of it. The next check covers x 47 to 50, just right of
    // the box.
    QVERIFY(!hasInk(image, QRect(int(view.columnX(0)) + 2, top, box.x() - int(view.columnX(0)) - 3, bottom - top),
                    background));
    QVERIFY(!hasInk(image, QRect(box.x() + 13, top, 4, bottom - top), background));
    // The name is elided at its end, which a right-to-left text puts on the left.
    const QStringList drawn = cellTexts(view, paintedTexts(view), 0, 1);
    QCOMPARE(drawn.size(), 1);
    // The string is in reading order, so the ellipsis is its last character even though it appears
    // at the left on screen.
    QVERIFY(drawn.first().endsWith(QChar(0x2026)));
    // The kept start may carry a joiner so that its last letter keeps its joined form.
    QString kept = drawn.first().chopped(1);
    kept.remove(QChar(0x200D));
    // An empty or very short rest would satisfy startsWith() without proving that the start of the
    // name was kept.
    QVERIFY(kept.size() > 5);
    QVERIFY(f.phase->name.startsWith(kept));
}

void tst_GtTreeView::idColumnFitsLargestId()
{
    Fixture f;
    showOnly(f.doc, {RowColumnData::ColId, RowColumnData::ColTask});
    RowColumnData::ColumnData *id =
        f.doc.rowColumnData->getColumnDataByName(RowColumnData::s_columnNames.value(RowColumnData::ColId));
    // Too narrow for any ID at 30 points. Attaching the document must widen the column, and the
    // new width is written to the document's column data, not just kept in the view.
    id->width = 12;
    QFont big = f.test->font;
    big.setPointSize(30);
    for (VLTaskInfo *task : qAsConst(f.doc.taskInfoList))
        task->font = big;
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    // The largest ID is the task count, measured in the cells' font, with the cells' margin.
    const int needed = QFontMetrics(big).horizontalAdvance(QString::number(f.doc.taskInfoList.size())) + 12;
    QVERIFY2(id->width >= needed, qPrintable(QString::number(id->width)));
    QCOMPARE(view.columnX(0), id->width);
    // A wide enough column is left as the user set it.
    id->width = 200;
    // Runs the fitting again on a column that is already wide enough: it may widen a column but
    // must not shrink it.
    view.updateSceneWidth();
    QCOMPARE(id->width, 200.0);
}

void tst_GtTreeView::clickSelectsRowWithFill()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    // The spies are created after the document is attached, so they hold just what the click
    // emits: one repaint request, and a status request whose first argument is checked below.
    QSignalSpy status(&view, &GtTreeView::uiStatusChangeRequested);
    QSignalSpy repaint(&view, &GtTreeView::viewPortUpdateRequested);
    clickCell(view, 3, 4);
    QCOMPARE(view.selectedRows(), QList<int>{3});
    QCOMPARE(view.activeRow(), 3);
    QCOMPARE(view.activeColumn(), 4);
    // Column 4 is Duration, which spans x 526 to 606. The rectangle is one pixel taller than the
    // 30-pixel row.
    QCOMPARE(view.activeCellRect(), QRectF(view.columnX(3), 130, view.columnWidth(4), 31));
    QCOMPARE(status.at(0).at(0).toInt(), 990);
    QCOMPARE(repaint.count(), 1);
    QVERIFY(f.test->isActive);
    QVERIFY(!f.design->isActive);
    QCOMPARE(f.doc.taskCollection->activeTask, f.test);
    const QImage image = shot(view);
    const QColor fill = f.doc.themeColor(VLDocument::SelectRowColor);
    // Fill across the row, away from its texts; the row above stays white.
    QCOMPARE(image.pixelColor(int(view.columnX(0)) + 200, 145), fill);
    QCOMPARE(image.pixelColor(int(view.columnX(0)) + 200, 115), QColor(Qt::white));
    // The active cell is outlined with a 2-pixel pen along its top edge at y 130.
    QCOMPARE(image.pixelColor(int(view.columnX(3)) + 20, 130), f.doc.themeColor(VLDocument::SelectLineColor));
    QCOMPARE(image.pixelColor(int(view.columnX(3)) + 20, 129), f.doc.themeColor(VLDocument::SelectLineColor));
    // A click below the last row selects nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(100, 250));
    QVERIFY(view.selectedRows().isEmpty());
    QCOMPARE(view.activeRow(), -1);
    QVERIFY(!f.test->isActive);
    // QCOMPARE needs both sides to have the same type, so the null pointer is cast to the task
    // pointer type.
    QCOMPARE(f.doc.taskCollection->activeTask, static_cast<VLTaskInfo *>(nullptr));
}

void tst_GtTreeView::ctrlClickTogglesRows()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    clickCell(view, 3, 2);
    clickCell(view, 1, 2, Qt::ControlModifier);
    // The rows were clicked as 3 and then 1; the selection is reported in ascending order.
    QCOMPARE(view.selectedRows(), (QList<int>{1, 3}));
    QVERIFY(f.design->isActive && f.test->isActive);
    clickCell(view, 3, 2, Qt::ControlModifier);
    clickCell(view, 1, 2, Qt::ControlModifier);
    // Ctrl-clicking a selected row takes it out again. When the last one goes, the active cell
    // goes with it, so row and column both read -1.
    QVERIFY(view.selectedRows().isEmpty());
    QCOMPARE(view.activeRow(), -1);
    QCOMPARE(view.activeColumn(), -1);
}

// The marks are cleared from the ones set last, not by a pass over the plan: after a move, a
// removal and its undo, and a mark set beside the selection, exactly the selected tasks are marked.
void tst_GtTreeView::marksFollowSelectionAfterEdits()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    // Reads the flags of all tasks in list order, so a stale mark anywhere in the plan shows up as
    // an extra name. Names are used because the undo below replaces task objects.
    auto marked = [&f] {
        QStringList names;
        for (const VLTaskInfo *task : qAsConst(f.doc.taskInfoList)) {
            if (task->isActive)
                names << task->name;
        }
        return names;
    };
    // Marks left by an earlier view of the plan are cleared on the first marking.
    f.ship->isActive = true;
    clickCell(view, 3, 2);
    QCOMPARE(marked(), QStringList{QStringLiteral("Test")});
    // Adds a mark beside the selection without clearing the others. The next marking has to clear
    // this one too.
    view.markActive(f.ship);
    QCOMPARE(marked(), (QStringList{QStringLiteral("Test"), QStringLiteral("Ship")}));
    QList<int> moved;
    // The list is now Test, Phase, Design, Build, Ship, so row 1 means Phase and row 4 still means
    // Ship.
    QVERIFY(RowEditor(&f.doc).moveRows({3}, false, &moved));
    // Test went above the phase.
    view.setSelectedRows({1});
    view.setClickMutiRowActive();
    QCOMPARE(marked(), QStringList{QStringLiteral("Phase")});
    view.setSelectedRows({1, 4});
    view.setClickMutiRowActive();
    QCOMPARE(marked(), (QStringList{QStringLiteral("Phase"), QStringLiteral("Ship")}));
    // Phase goes together with its subtasks, leaving Test and Ship. Phase and Ship were both
    // marked, so the next marking has to clear Ship while Phase is no longer in the plan.
    QVERIFY(RowEditor(&f.doc).removeRows({1}));
    view.setSelectedRows({0});
    view.setClickMutiRowActive();
    QCOMPARE(marked(), QStringList{QStringLiteral("Test")});
    // The undo makes the phase and its subtasks again, from their records.
    f.doc.actionManager.undo(1);
    // The undo brings back the order Test, Phase, Design, Build, Ship, so row 2 is Design. Do not
    // use the fixture's pointers to Phase, Design and Build from here on.
    view.setSelectedRows({2});
    view.setClickMutiRowActive();
    QCOMPARE(marked(), QStringList{QStringLiteral("Design")});
}

void tst_GtTreeView::onlyLeftPressDragsBand_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("band");
    QTest::newRow("left press") << int(Qt::LeftButton) << true;
    // Its menu takes the release, so a band would follow the pointer until the next click.
    QTest::newRow("right press") << int(Qt::RightButton) << false;
}

// A press on row 0, then the pointer moves down and right to row 4 with no release: the rows between are
// painted as a band only under a left press.
void tst_GtTreeView::onlyLeftPressDragsBand()
{
    QFETCH(int, button);
    QFETCH(bool, band);
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    const VLRowIndex &rows = f.doc.rowIndex();
    // A point 200 pixels into the Task column, clear of short names and of the expand box: (230,
    // 55) for row 0 and (230, 175) for row 4.
    auto middle = [&](int row) { return QPoint(int(view.columnX(0)) + 200, int((rows.rowTop(row) + rows.rowBottom(row)) / 2)); };
    QTest::mousePress(view.viewport(), Qt::MouseButton(button), {}, middle(0));
    const QPoint to = middle(4) + QPoint(100, 0);
    // Built by hand because a drag is told by the held buttons: a move event names no button of
    // its own and carries the pressed one in the buttons argument.
    QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, Qt::MouseButtons(button),
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    const QImage image = shot(view);
    // The probe at (280, 115) lies in row 2, between the press at (230, 55) and the pointer at
    // (330, 175), so a band over the dragged rows must colour it.
    QCOMPARE(image.pixelColor(middle(2) + QPoint(50, 0)) != QColor(Qt::white), band);
    // While the button is down, the selection itself is still the row that was pressed.
    QCOMPARE(view.selectedRows(), QList<int>{0});
    QTest::mouseRelease(view.viewport(), Qt::MouseButton(button), {}, middle(4));
}

void tst_GtTreeView::wholeRowSelectionIsOutlined()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    // The row is selected through the calls that take a row and no column, in place of a click on
    // a cell, so the outline is expected around the whole row and not around one cell.
    view.pressGanttViewSelectTreeView(2);
    view.clickMutiRow(false, false, 2);
    view.setClickMutiRowActive();
    const QImage image = shot(view);
    const QColor outline = f.doc.themeColor(VLDocument::SelectLineColor);
    // Row 2 spans 100 to 130; its outline shows above the row line at 100 and at the left edge.
    QCOMPARE(image.pixelColor(400, 99), outline);
    QCOMPARE(image.pixelColor(0, 115), outline);
    QCOMPARE(image.pixelColor(400, 115), f.doc.themeColor(VLDocument::SelectRowColor));
}

void tst_GtTreeView::darkThemeSelectionFill()
{
    Fixture f;
    // A static flag that overrides the theme's colours: the fill is a fixed dark grey rather than
    // SelectRowColor, and the header darkens as well. init() clears it before the next test.
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    clickCell(view, 1, 3);
    const QImage image = shot(view);
    QCOMPARE(image.pixelColor(int(view.columnX(0)) + 200, 85), QColor(60, 60, 60));
    QCOMPARE(image.pixelColor(2, 2), QColor(72, 70, 70));
}

// A minus has ink at (6, 6) and none at (6, 4), while a plus has ink at both, so the point above
// the middle tells the two signs apart. Phase is row 0, so its box stays in place when the rows
// below it disappear and the same point serves for all clicks.
void tst_GtTreeView::expandBoxShowsMinusThenPlus()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    const QColor grid(25, 50, 76);
    QPoint box = boxOrigin(view, f.phase, 0);
    QImage image = shot(view);
    QCOMPARE(image.pixelColor(box + QPoint(6, 6)), grid);
    QCOMPARE(image.pixelColor(box + QPoint(6, 4)), QColor(Qt::white));
    // The box is drawn with the text pen.
    QCOMPARE(image.pixelColor(box + QPoint(0, 6)), QColor(30, 30, 30));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box + QPoint(6, 6));
    QVERIFY(f.phase->isToggler);
    QCOMPARE(view.rowCount(), 3);
    image = shot(view);
    QCOMPARE(image.pixelColor(box + QPoint(6, 4)), grid);
    QCOMPARE(image.pixelColor(box + QPoint(6, 6)), grid);
    // Rows below keep their list positions as IDs, with a gap.
    const QList<DrawnText> texts = paintedTexts(view);
    // Test moves up to row 1 but keeps ID 4, since Design and Build still hold 2 and 3.
    QCOMPARE(cellTexts(view, texts, 1, 0), QStringList{QStringLiteral("4")});
    QCOMPARE(cellTexts(view, texts, 1, 1), QStringList{QStringLiteral("Test")});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box + QPoint(6, 6));
    QVERIFY(!f.phase->isToggler);
    QCOMPARE(view.rowCount(), 5);
    // A press elsewhere in the summary's Task cell only selects it.
    clickCell(view, 0, 1);
    QVERIFY(!f.phase->isToggler);
    QCOMPARE(view.selectedRows(), QList<int>{0});
}

void tst_GtTreeView::collapseIsOneUndoStep()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    QSignalSpy committed(&view, &GtTreeView::undoStepCommitted);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, boxOrigin(view, f.phase, 0) + QPoint(6, 6));
    QCOMPARE(committed.count(), 1);
    QCOMPARE(f.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Collapse")});
    QVERIFY(f.doc.isModified);
    f.doc.actionManager.undo(1);
    // The task is fetched again from the document instead of through the fixture, because an undo
    // can put new task objects in the list.
    QVERIFY(!f.doc.getTaskInfoAt(0)->isToggler);
    QCOMPARE(view.rowCount(), 5);
}

void tst_GtTreeView::halfVisibleLastRowIsPainted()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    // The last row spans 160 to 190; make the view end 12 pixels into it.
    place(view, 1200, 300 - view.viewport()->height() + 172);
    QCOMPARE(view.viewport()->height(), 172);
    view.clickMutiRow(false, false, 4);
    view.setClickMutiRowActive();
    const QImage image = shot(view);
    // y = 168 is inside the 12 visible pixels of Ship's row. A view that counted just the rows
    // that fit completely would leave it unpainted.
    QCOMPARE(image.pixelColor(int(view.columnX(0)) + 200, 168), f.doc.themeColor(VLDocument::SelectRowColor));
    const QList<DrawnText> texts = paintedTexts(view);
    QCOMPARE(cellTexts(view, texts, 4, 1), QStringList{QStringLiteral("Ship")});
}

void tst_GtTreeView::scrolledRowsMoveUnderHeader()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    // All rows end at y = 190 and fit the view, so a range is set by hand to make scrolling
    // possible.
    view.verticalScrollBar()->setRange(0, 200);
    view.verticalScrollBar()->setValue(45);
    QCOMPARE(view.vOffset(), 45);
    const QList<DrawnText> texts = paintedTexts(view);
    QStringList names;
    for (const DrawnText &t : texts)
        names.append(t.text);
    // Row 0 (40 to 70) is under the header now; row 1 shows in part below it.
    QVERIFY(!names.contains(QStringLiteral("Phase")));
    QCOMPARE(cellTexts(view, texts, 1, 1), QStringList{QStringLiteral("Design")});
    const QImage image = shot(view);
    QCOMPARE(image.pixelColor(1, 20), QColor(241, 241, 241));
}

void tst_GtTreeView::wheelScrollsThroughHiddenBar()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 100);
    view.setDocument(&f.doc);
    QVERIFY(!view.verticalScrollBar()->isVisible());
    view.verticalScrollBar()->setRange(0, 200);
    const QPoint pos(100, 60);
    // An angle delta of -120 is one notch towards the user. The bar is hidden, but its range and
    // value still drive the scrolling, so the offset has to follow the value.
    QWheelEvent wheel(QPointF(pos), QPointF(view.viewport()->mapToGlobal(pos)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(view.vOffset() > 0);
    QCOMPARE(view.vOffset(), view.verticalScrollBar()->value());
}

// The scroll offsets put the collapsed summaries above, inside and below the visible part in
// different rows, and the last group collapses all nine at once.
void tst_GtTreeView::collapsedSummariesPaintAndHit_data()
{
    QTest::addColumn<QList<int>>("collapsed");
    QTest::addColumn<int>("scroll");
    // 20 summaries S0..S19 with two children each; rows are 30 pixels.
    const QList<int> top{0, 1, 2};
    const QList<int> middle{8, 9, 11};
    const QList<int> end{17, 18, 19};
    for (int scroll : {0, 250, 700}) {
        QTest::addRow("top, scrolled %d", scroll) << top << scroll;
        QTest::addRow("middle, scrolled %d", scroll) << middle << scroll;
        QTest::addRow("end, scrolled %d", scroll) << end << scroll;
        QTest::addRow("all, scrolled %d", scroll) << (top + middle + end) << scroll;
    }
}

// Rows hidden under collapsed summaries take no room: the rows on view are painted with their
// own names, in order, and a click lands on the row under the pointer.
void tst_GtTreeView::collapsedSummariesPaintAndHit()
{
    QFETCH(QList<int>, collapsed);
    QFETCH(int, scroll);
    VLDocument doc;
    for (int i = 0; i < 20; ++i) {
        VLTaskInfo *summary = addTask(doc, QStringLiteral("S%1").arg(i), at(3), 2);
        addTask(doc, QStringLiteral("S%1.a").arg(i), at(3), 1, summary->id);
        addTask(doc, QStringLiteral("S%1.b").arg(i), at(4), 1, summary->id);
    }
    // Each summary takes three list entries, so summary i is at list position 3 * i, for example
    // S8 at 24. Collapsing keeps the hidden tasks in the list, so the later positions do not
    // shift.
    for (int i : collapsed)
        TestSupport::collapse(doc, doc.getTaskInfoAt(3 * i)->id);
    // Drops the row index so that rows are worked out again from the collapsed state before the
    // view uses them.
    doc.invalidateRowIndex();
    QStringList shown;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        // The expected rows come from the tasks' own hidden state and not from the row index, so
        // the index is checked against something independent of it.
        if (task->hideId == 0)
            shown.append(task->name);
    }
    GtTreeView view;
    place(view, 800, 300);
    view.setDocument(&doc);
    view.verticalScrollBar()->setRange(0, 2000);
    view.verticalScrollBar()->setValue(scroll);
    QCOMPARE(view.vOffset(), scroll);
    const int height = view.viewport()->height();
    QStringList expected;
    for (int row = 0; row < shown.size(); ++row) {
        const int top = 40 + 30 * row - scroll;
        // Keeps rows that show at least in part. At scroll 250, row 8 spans 30 to 60 and counts,
        // while row 7 ends at 30 under the header and does not.
        if (top + 30 > 40 && top < height)
            expected.append(shown.at(row));
    }
    QVERIFY(!expected.isEmpty());
    QStringList painted;
    const double left = view.columnX(0) - view.hOffset();
    const double right = view.columnX(1) - view.hOffset();
    for (const DrawnText &t : paintedTexts(view)) {
        // The limits to the Task column and to y below 40 keep header titles such as Start out,
        // although they begin with the same letter.
        if (t.at.x() >= left && t.at.x() < right && t.at.y() > 40 && t.text.startsWith(QLatin1Char('S')))
            painted.append(t.text);
    }
    QCOMPARE(painted, expected);
    for (int row = 0; row < shown.size(); ++row) {
        const int y = 40 + 30 * row + 15 - scroll;
        // Rows whose middle is under the header or below the view cannot be clicked there, so they
        // are skipped.
        if (y <= 40 || y >= height)
            continue;
        // x = 70 is to the right of the summaries' expand boxes, so the click selects the row and
        // does not change the rows being walked through.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(left + 40), y));
        QVERIFY(doc.taskCollection->activeTask);
        QCOMPARE(doc.taskCollection->activeTask->name, shown.at(row));
    }
}

void tst_GtTreeView::partlyVisibleColumnIsPainted()
{
    Fixture f;
    f.test->priority = 2;
    showOnly(f.doc, {RowColumnData::ColId});
    showColumn(f.doc, RowColumnData::ColPriority, 400);
    GtTreeView view;
    place(view, 150, 300);
    view.setDocument(&f.doc);
    // The icon sits at 30 + 190 to 30 + 210; scroll until its column's left edge is 201 pixels out.
    view.horizontalScrollBar()->setValue(30 + 201);
    // The bar limits its value to its range, so this confirms that the full scroll was reached
    // before pixels are compared.
    QCOMPARE(view.hOffset(), 231);
    const QImage image = shot(view);
    QVERIFY(hasInk(image, QRect(0, 136, 8, 18), Qt::white));
}

// With edge set, the question is which column's right edge is near x, as for resizing; without it,
// which column x falls in. -1 means none. The ID column still answers at x = 31, one pixel past
// its edge, and Task takes over by x = 33.
void tst_GtTreeView::columnFromPosFindsEdges_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<int>("column");
    // ID 0 to 30, Task 30 to 270, Start 270 to 398.
    QTest::newRow("left margin") << 2.0 << false << -1;
    QTest::newRow("inside ID") << 10.0 << false << 0;
    QTest::newRow("ID edge less one") << 29.0 << true << 0;
    QTest::newRow("ID edge plus one") << 31.0 << true << 0;
    QTest::newRow("ID edge plus two") << 32.0 << true << -1;
    QTest::newRow("just right of ID edge") << 31.0 << false << 0;
    QTest::newRow("inside Task") << 33.0 << false << 1;
    QTest::newRow("Task edge") << 270.0 << true << 1;
    QTest::newRow("inside Start") << 300.0 << false << 2;
    QTest::newRow("beyond the columns") << 5000.0 << false << -1;
}

void tst_GtTreeView::columnFromPosFindsEdges()
{
    QFETCH(double, x);
    QFETCH(bool, edge);
    QFETCH(int, column);
    Fixture f;
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    QCOMPARE(view.columnFromPos(x, edge), column);
}

void tst_GtTreeView::sceneWidthGivesScrollRange()
{
    Fixture f;
    GtTreeView view;
    place(view, 600, 300);
    view.setDocument(&f.doc);
    const int total = int(view.columnX(view.columnCount() - 1));
    // The widths of the eight default columns from ID to Resources, 966 in all. The scene adds 30
    // pixels after the last column, so the bar can scroll by 996 less the viewport's width.
    QCOMPARE(total, 30 + 240 + 128 + 128 + 80 + 80 + 80 + 200);
    QCOMPARE(view.horizontalScrollBar()->maximum(), total + 30 - view.viewport()->width());
    // At 2000 pixels everything fits, and the range has to fall to 0 instead of keeping the old
    // maximum.
    place(view, 2000, 300);
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
}

void tst_GtTreeView::previewFontOnSelectedRows()
{
    Fixture f;
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    // The preview applies to selected rows, so one is selected first: Test must take the preview
    // size while the unselected Design keeps its own font.
    clickCell(view, 3, 2);
    QFont preview = view.previewFont();
    preview.setPointSize(20);
    view.setPreviewFont(preview);
    view.setPreviewMode(2);
    for (const DrawnText &t : paintedTexts(view)) {
        if (t.text == QLatin1String("Test"))
            QCOMPARE(t.font.pointSize(), 20);
        if (t.text == QLatin1String("Design"))
            QCOMPARE(t.font.pointSize(), f.design->font.pointSize());
    }
}

void tst_GtTreeView::printModePaintsEveryRow()
{
    Fixture f;
    GtTreeView view;
    // At a height of 100 just the first rows show; Ship starts at y = 160 and is left out of a
    // normal paint.
    place(view, 1200, 100);
    view.setDocument(&f.doc);
    QStringList names;
    for (const DrawnText &t : paintedTexts(view))
        names.append(t.text);
    QVERIFY(!names.contains(QStringLiteral("Ship")));
    // The second argument divides the font size, so with 2 the texts are drawn at half their
    // points. In print mode the viewport no longer limits which rows are painted, although the
    // recording device keeps the small size.
    view.setPrintMode(true, 2);
    names.clear();
    for (const DrawnText &t : paintedTexts(view)) {
        names.append(t.text);
        if (t.text == QLatin1String("Ship"))
            QCOMPARE(t.font.pointSizeF(), f.ship->font.pointSizeF() / 2);
    }
    QVERIFY(names.contains(QStringLiteral("Ship")));
}

void tst_GtTreeView::tooltipShowsNamesAsPlainText()
{
    Fixture f;
    // A name that looks like markup. A tooltip shows such a string as rich text unless it is
    // escaped, which would drop the tags from what the user reads.
    f.test->name = QStringLiteral("<b>Bold</b> & <i>co</i>");
    GtTreeView view;
    place(view, 1200, 300);
    view.setDocument(&f.doc);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Inside the Task column, at the middle of Test's row.
    const QPoint pos(100, 145);
    QHelpEvent help(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(f.test->name, Qt::WhiteSpaceNormal));
    QTextDocument shown;
    // Reads the tooltip back as the rich text it is displayed as; the plain text that comes out
    // must be the name with its tags and ampersand intact.
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), f.test->name);
    // Tooltips belong to the application and not to the view, so this one is closed before the
    // test ends.
    QToolTip::hideText();
}

// Creates the QApplication that widgets need and runs the slots. The class with Q_OBJECT is
// defined in a source file, so its moc output has to be included here, after the class.
QTEST_MAIN(tst_GtTreeView)
#include "tst_gtreeview.moc"
