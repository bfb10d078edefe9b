/*
 * Exercises a table view through its geometry, its painted pixels and the events sent to its
 * viewport. Each test builds its own view and, apart from the header width test, fills it with a
 * generated table whose cells name their row and column, so a moved column can be recognised by
 * its text. Mouse input is given in scene coordinates and delivered synchronously, so results can
 * be checked right after it. Painting is checked by grabbing the viewport or by drawing into an
 * image, then comparing single pixels or searching a band of them.
 */
#include "cell.h"
#include "customtable.h"
#include "customview.h"
#include "headitem.h"
#include "tablerow.h"
#include "testsupport.h"
#include "vldocument.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

namespace {
// What a translucent fill leaves on a background, as the raster painter blends it.
QColor blended(const QColor &fill, const QColor &background)
{
    // The pixel is opaque and starts as the background, so the painter does the blending and its
    // rounding is part of the expected value. A fully transparent fill returns the background, an
    // opaque one returns the fill.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background);
    QPainter painter(&pixel);
    painter.fillRect(QRect(0, 0, 1, 1), fill);
    painter.end();
    return pixel.pixelColor(0, 0);
}
} // namespace

// Qt Test runs the private slots as tests, with initTestCase once before the others. The static
// helpers are not slots, so they are never run as tests themselves.
class tst_CustomView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for every row
    // added there.
    void headerWidths_data();
    void headerWidths();
    void placement_data();
    void placement();
    void descriptionBand();
    void emptyTableDrawsHeaderOnly();
    void resizeStopsAtMinimum();
    void shortDragMovesNothing();
    void dropOnRightHalfMovesOnePlace();
    void dropOnLeftHalfOfRightNeighbourStays();
    void tooltipShowsEscapedText();
    void tooltipOverHeaderShowsNothing();
    void headerClickKeepsSelection();
    void printFormPaintsRowsBelowView();

private:
    // rows × columns of "r<row>c<col>" cells under the headers A, B, C, ...
    static void fill(CustomView &view, int rows, int columns, const QString &describe = QString());
    // buttons is the state after the event: the left button for a press or a drag move, none for a
    // release.
    static void sendMouse(CustomView &view, QEvent::Type type, QPointF scenePoint, Qt::MouseButtons buttons);
    static QStringList headerTitles(const CustomView &view);
};

void tst_CustomView::initTestCase()
{
    TestSupport::initLibrary();
}

// Can be called again on the same view to replace its contents, as the description test does. With
// rows at 0 only the headers are set up.
void tst_CustomView::fill(CustomView &view, int rows, int columns, const QString &describe)
{
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names.append(QString(QChar('A' + c)));
    // Has to come first, since it creates the head items whose widths the cells below copy.
    view.setDescribeAndNameList(describe, names);
    CustomTable *table = view.table();
    table->init();
    for (int r = 0; r < rows; ++r) {
        auto *row = new TableRow;
        // Cells are laid out from x 0, not from the table's final place, and each one starts where
        // the previous one ends: with 100 px columns at 0, 100, 200.
        double x = 0;
        for (int c = 0; c < columns; ++c) {
            auto *cell = new Cell;
            cell->x = x;
            cell->width = table->headItems.at(c)->width;
            // The first 40 px belong to the header, so row 0 starts at 40 and row 1 at 40 plus one
            // cell height.
            cell->y = 40 + r * cell->height;
            cell->text = QStringLiteral("r%1c%2").arg(r).arg(c);
            cell->columnIndex = c;
            cell->rowIndex = r;
            row->append(cell);
            x += cell->width;
        }
        table->append(row);
    }
    // These calls turn the raw layout into the shown one. Afterwards the table, its headers and
    // its cells carry the table's origin in their coordinates, so tests read positions from the
    // table and do not assume 0.
    view.updateTableSize();
    view.updateSceneSize();
    view.updateInitiShowPosition();
}

void tst_CustomView::sendMouse(CustomView &view, QEvent::Type type, QPointF scenePoint, Qt::MouseButtons buttons)
{
    // Mapping goes through the view's current scroll position and rounds to whole pixels, so a
    // scene point must be visible to be hit as meant.
    const QPoint pos = view.mapFromScene(scenePoint);
    // A move event reports no causing button in Qt; the held button is passed in buttons instead.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // Goes to the viewport, where a scroll area receives its mouse input, and returns only after
    // the event has been handled.
    QApplication::sendEvent(view.viewport(), &event);
}

QStringList tst_CustomView::headerTitles(const CustomView &view)
{
    QStringList titles;
    for (const HeadItem *head : qAsConst(view.table()->headItems))
        titles.append(head->title);
    return titles;
}

void tst_CustomView::headerWidths_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("width");
    QTest::newRow("start") << "Start" << 120.0;
    QTest::newRow("baseline finish") << "Baseline Finish" << 120.0;
    QTest::newRow("early start") << "Early Start" << 120.0;
    QTest::newRow("task") << "Task" << 100.0;
    // The wide 120 px column is not given for a lower case "start"; the title gets the 100 px
    // default.
    QTest::newRow("lower case start") << "start date" << 100.0;
}

void tst_CustomView::headerWidths()
{
    QFETCH(QString, title);
    QFETCH(double, width);
    CustomView view;
    view.setDescribeAndNameList(QStringLiteral("d"), {QStringLiteral("ID"), title, QStringLiteral("Notes")});
    const QList<HeadItem *> &heads = view.table()->headItems;
    QCOMPARE(heads.size(), 3);
    QCOMPARE(heads.at(1)->width, width);
    QCOMPARE(heads.at(1)->columnIndex, 1);
    // Headers follow one another from x 0: "ID" takes 100 px, so a 120 px second column puts the
    // third at 220.
    QCOMPARE(heads.at(2)->x, 100 + width);
    QCOMPARE(view.describeText(), QStringLiteral("d"));
}

void tst_CustomView::placement_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QPointF>("origin");
    // The view's viewport is 400 × 300; a 30 px margin right of the table, 62 px below it.
    QTest::newRow("small floats in the middle") << 2 << 2 << QPointF(100, 100);
    // Six 100 px columns make 600 px, wider than the viewport, so x is half of the 30 px margin.
    // The height still fits and y stays 100: the two axes are placed independently.
    QTest::newRow("wide starts 15 in") << 2 << 6 << QPointF(15, 100);
    // Here the height overflows and y is half of the 62 px margin, while the 200 px width is still
    // centred: (400 - 200) / 2 = 100.
    QTest::newRow("tall starts 31 down") << 20 << 2 << QPointF(100, 31);
}

void tst_CustomView::placement()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QPointF, origin);
    CustomView view;
    // Without a frame and scroll bars the viewport is exactly the 400 × 300 that the expected
    // origins are worked out from.
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(400, 300);
    fill(view, rows, columns);
    const CustomTable *table = view.table();
    QCOMPARE(QPointF(table->x, table->y), origin);
    // Headers and cells moved with the origin.
    QCOMPARE(table->headItems.first()->x, origin.x());
    QCOMPARE(table->headItems.first()->y, origin.y());
    QCOMPARE(table->rows.first()->cells.first()->x, origin.x());
    // A row's top is in scene coordinates too, one header height of 40 below the table's origin.
    QCOMPARE(table->rows.first()->top, origin.y() + 40);
}

void tst_CustomView::descriptionBand()
{
    CustomView view;
    view.resize(400, 300);
    fill(view, 2, 3, QStringLiteral("All visible columns of tasks."));
    const CustomTable *table = view.table();
    const QPointF origin(table->x, table->y);
    QImage image = view.viewport()->grab().toImage();
    // The description occupies the 26 px directly above the table, across its full width.
    const QRect band(view.mapFromScene(origin - QPointF(0, 26)), QSize(int(table->width), 26));
    // One pixel in the exact title colour is enough. Antialiased glyph edges have mixed colours,
    // so the whole band is searched instead of one fixed point.
    bool titleColour = false;
    for (int y = band.top(); y < band.bottom() && !titleColour; ++y) {
        for (int x = band.left(); x < band.right() && !titleColour; ++x)
            titleColour = image.pixelColor(x, y) == CustomView::s_titleColor;
    }
    QVERIFY(titleColour);

    // Without a description the band stays empty and the table does not move.
    fill(view, 2, 3);
    QCOMPARE(QPointF(table->x, table->y), origin);
    image = view.viewport()->grab().toImage();
    // The corner pixel lies outside the table and the band, so it serves as the plain background
    // colour.
    const QColor base = image.pixelColor(0, 0);
    for (int y = band.top(); y < band.bottom(); ++y) {
        for (int x = band.left(); x < band.right(); ++x)
            QCOMPARE(image.pixelColor(x, y), base);
    }
}

void tst_CustomView::emptyTableDrawsHeaderOnly()
{
    CustomView view;
    view.resize(400, 300);
    fill(view, 0, 2);
    const CustomTable *table = view.table();
    // With no rows the table is as high as its header.
    QCOMPARE(table->height, 40.0);
    const QImage image = view.viewport()->grab().toImage();
    const QPoint topLeft = view.mapFromScene(QPointF(table->x, table->y));
    // 10 px in and halfway down the header, this point shows the header's fill.
    QCOMPARE(image.pixelColor(topLeft + QPoint(10, 20)), QColor(241, 241, 241));
    // The header's right border, and nothing of a body below it.
    QCOMPARE(image.pixelColor(topLeft + QPoint(200, 20)), QColor(Qt::black));
    // Two 100 px columns put the right border at 200; y 60 is 20 px below the header's end.
    QCOMPARE(image.pixelColor(topLeft + QPoint(200, 60)), image.pixelColor(0, 0));
    QCOMPARE(image.pixelColor(topLeft + QPoint(100, 60)), image.pixelColor(0, 0));
}

void tst_CustomView::resizeStopsAtMinimum()
{
    CustomView view;
    view.resize(600, 300);
    fill(view, 3, 3);
    const HeadItem *b = view.table()->headItems.at(1);
    // Taken before the drag, because b's width changes with it and the expected value needs the
    // old edge.
    const double right = b->x + b->width;
    const double y = b->y + 20;
    // The press lands 1 px beyond the border, which still grabs it. That offset is kept during the
    // drag and shows up in the final width.
    const double pressX = right + 1;
    sendMouse(view, QEvent::MouseButtonPress, QPointF(pressX, y), Qt::LeftButton);
    // The target is 50 px left of the column's own start, which would make the width negative if
    // nothing limited it.
    sendMouse(view, QEvent::MouseMove, QPointF(b->x - 50, y), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPointF(b->x - 50, y), Qt::NoButton);
    // The pointer stops at 30 px and the press offset is taken off: 30 - 1 = 29.
    QCOMPARE(b->width, 30 + (right - pressX));
    // The column to its right and every row's cells follow.
    const HeadItem *c = view.table()->headItems.at(2);
    QCOMPARE(c->x, b->x + b->width);
    QCOMPARE(view.table()->rows.at(2)->cells.at(2)->x, c->x);
    QCOMPARE(view.table()->rows.at(2)->cells.at(1)->width, b->width);
    // Columns A and C keep their 100 px: 100 + 29 + 100 = 229.
    QCOMPARE(view.table()->width, 229.0);
}

void tst_CustomView::shortDragMovesNothing()
{
    CustomView view;
    view.resize(600, 300);
    fill(view, 2, 3);
    const HeadItem *a = view.table()->headItems.at(0);
    const QPointF press(a->x + 50, a->y + 20);
    sendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
    // From 50 px into A the pointer goes to 59 px, so it never leaves the column it pressed.
    sendMouse(view, QEvent::MouseMove, press + QPointF(9, 0), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, press + QPointF(9, 0), Qt::NoButton);
    QCOMPARE(headerTitles(view), QStringList({"A", "B", "C"}));
}

void tst_CustomView::dropOnRightHalfMovesOnePlace()
{
    CustomView view;
    view.resize(600, 300);
    fill(view, 2, 3);
    const CustomTable *table = view.table();
    const double x0 = table->x;
    const QPointF press(x0 + 50, table->y + 20);
    // B spans 100 to 200 from the table's left edge, so 175 is past its middle at 150 and A moves
    // behind it.
    const QPointF drop(x0 + 175, table->y + 20); // right half of B
    sendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, drop, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, drop, Qt::NoButton);
    QCOMPARE(headerTitles(view), QStringList({"B", "A", "C"}));
    QCOMPARE(table->headItems.at(0)->x, x0);
    QCOMPARE(table->headItems.at(1)->x, x0 + 100);
    // The cells move with their header: the first cell of row 1 is now the one created for column
    // B.
    QCOMPARE(table->rows.at(1)->cells.at(0)->text, QStringLiteral("r1c1"));
    QCOMPARE(table->rows.at(1)->cells.at(1)->x, x0 + 100);
}

void tst_CustomView::dropOnLeftHalfOfRightNeighbourStays()
{
    CustomView view;
    view.resize(600, 300);
    fill(view, 2, 3);
    const CustomTable *table = view.table();
    const QPointF press(table->x + 50, table->y + 20);
    // 125 is over B but short of its middle at 150, so the order stays as it was.
    const QPointF drop(table->x + 125, table->y + 20); // left half of B
    sendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, drop, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, drop, Qt::NoButton);
    QCOMPARE(headerTitles(view), QStringList({"A", "B", "C"}));
}

void tst_CustomView::tooltipShowsEscapedText()
{
    Cell cell;
    cell.text = QStringLiteral("<b>Rock & Roll</b> <img src=x>");
    const QString tip = CustomView::cellToolTip(&cell);
    QVERIFY(!tip.contains(QStringLiteral("<b>")));
    // Rendering the tip as HTML has to give back the original characters. Unescaped, the tags
    // would be taken as markup and vanish from the plain text.
    QTextDocument rendered;
    rendered.setHtml(tip);
    QCOMPARE(rendered.toPlainText(), cell.text);
    cell.text.clear();
    // An empty cell gives an empty tip, not an empty shell of markup.
    QVERIFY(CustomView::cellToolTip(&cell).isEmpty());

    CustomView view;
    view.resize(400, 300);
    fill(view, 2, 2);
    Cell *target = view.table()->rows.at(1)->cells.at(0);
    target->text = QStringLiteral("<i>imported</i>");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPoint pos = view.mapFromScene(QPointF(target->x + 10, target->y + 10));
    // Sending the help event directly avoids waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), CustomView::cellToolTip(target));
    QToolTip::hideText();
}

void tst_CustomView::tooltipOverHeaderShowsNothing()
{
    CustomView view;
    view.resize(400, 300);
    fill(view, 2, 2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The tooltip is shared by the whole application and may take a moment to hide, so the test
    // waits until its text is gone before sending its own event.
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    const CustomTable *table = view.table();
    // 10 px down is inside the 40 px header, where no cell lies.
    const QPoint pos = view.mapFromScene(QPointF(table->x + 10, table->y + 10));
    QHelpEvent help(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &help);
    QVERIFY(QToolTip::text().isEmpty());
}

void tst_CustomView::headerClickKeepsSelection()
{
    // Declared before the view, so it is destroyed after it and the view never outlives its
    // document.
    VLDocument doc;
    CustomView view;
    view.resize(400, 300);
    view.setDocument(&doc);
    fill(view, 3, 2);
    const CustomTable *table = view.table();
    const TableRow *second = table->rows.at(1);
    sendMouse(view, QEvent::MouseButtonPress, QPointF(table->x + 50, second->top + 5), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPointF(table->x + 50, second->top + 5), Qt::NoButton);
    QCOMPARE(view.selectedRow(), second);
    QImage image = view.viewport()->grab().toImage();
    // The selection colour is translucent, so the expected pixel is that colour blended over the
    // view's background, sampled close to the row's top left corner.
    QCOMPARE(image.pixelColor(view.mapFromScene(QPointF(table->x + 5, second->top + 3))),
             blended(doc.themeColor(VLDocument::SelectRowColor), image.pixelColor(0, 0)));

    sendMouse(view, QEvent::MouseButtonPress, QPointF(table->x + 50, table->y + 20), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPointF(table->x + 50, table->y + 20), Qt::NoButton);
    QCOMPARE(view.selectedRow(), second);

    // 5 px below the last row is outside the table, and a click there clears the selection that
    // the header click left alone.
    sendMouse(view, QEvent::MouseButtonPress, QPointF(table->x + 50, table->y + table->height + 5), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPointF(table->x + 50, table->y + table->height + 5), Qt::NoButton);
    QVERIFY(!view.selectedRow());
}

void tst_CustomView::printFormPaintsRowsBelowView()
{
    CustomView view;
    view.resize(300, 200);
    fill(view, 40, 2);
    const CustomTable *table = view.table();
    const TableRow *last = table->rows.last();
    // Confirms the setup: the last of the 40 rows must lie below the 200 px high view, otherwise
    // both forms could paint it.
    QVERIFY(view.mapFromScene(QPointF(0, last->top)).y() > view.viewport()->height());

    // The print renderer translates its painter to the table's corner; here it is at the origin.
    const QRectF scene = view.scene()->sceneRect();
    // Sized to the whole scene and not to the viewport, so scene coordinates can be used as pixel
    // positions down to the last row.
    QImage page(int(scene.width()), int(scene.height()), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the page is read or filled again.
        QPainter painter(&page);
        view.drawCusomView(painter, true);
    }
    const int bottom = int(last->top + last->height);
    QCOMPARE(page.pixelColor(int(table->x) + 50, bottom), QColor(Qt::black));
    // The scan stays 2 px inside the cell of a 100 px column, so its borders cannot be mistaken
    // for text.
    bool text = false;
    for (int y = int(last->top) + 2; y < bottom - 2 && !text; ++y) {
        for (int x = int(table->x) + 2; x < int(table->x) + 98 && !text; ++x)
            text = page.pixelColor(x, y) != Qt::white;
    }
    QVERIFY2(text, "the last row's text is painted");

    // The screen form draws the rows in view only: the same painter gets nothing that far down.
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view.drawCusomView(painter, false);
    }
    // The pixel that held the last row's black bottom border in the print form is still the white
    // of the fresh fill.
    QCOMPARE(page.pixelColor(int(table->x) + 50, bottom), QColor(Qt::white));
}

QTEST_MAIN(tst_CustomView)
#include "tst_customview.moc"
