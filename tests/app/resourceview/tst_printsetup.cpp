/*
 * Checks the print setup dialog and the miniature of sheets and drawing it contains. The miniature
 * is tested alone first: it gets a paper, a drawing size and either a zoom or a number of sheets,
 * and its layout() is compared with the expected grid, hatching and corner mark. The dialog tests
 * then start from a document's printConfig, work the controls and read back config(), which holds
 * the edits apart from the document. Paper sizes go in as centimetres and are compared in pixels,
 * at 96 per inch.
 */
#include "printsetupdialog.h"
#include "printzoomview.h"
#include "testsupport.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace TestSupport;

namespace {
// A4 upright is 793.70 x 1122.52 px.
const QSizeF kA4Cm(21.0, 29.7);

// A miniature with an A4 paper and a drawing of the given size in pixels (margins included).
void setDrawing(PrintZoomView &view, VLDocument &doc, int orientation, const QSizeF &drawing)
{
    // Margins would be added to the drawing on each side. With both at 0 the rectangle passed
    // below is the full size, so the tests can state exact ratios to the sheet.
    doc.printConfig.left = 0;
    doc.printConfig.top = 0;
    view.setSizeIndex(orientation, kA4Cm, &doc, QRectF(QPointF(0, 0), drawing));
}

QPushButton *okButton(PrintSetupDialog &dialog)
{
    // The button belongs to the dialog's button box and must not be deleted or kept longer than
    // the dialog.
    return dialog.buttonBox()->button(QDialogButtonBox::Ok);
}
} // namespace

class tst_PrintSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oneExactSheetHasCornerTopLeft();
    void zoomedDrawingTakesThreeByThree();
    void fitTwoByOneFillsTheHeight();
    void fitSameProportionsHasCornerTopRight();
    void landscapeTurnsThePaper();
    void noPaperDrawsLegendOnly();
    void hugeZoomStoredWithoutRepaint();
    void zoomTexts_data();
    void zoomTexts();
    void unlistedZoomShowsItsNumber();
    void modeFollowsTheDocument();
    void cancelChangesNothing();
    void okWithoutEditsKeepsValues();
    void letterLabelsAndMiniature();
    void drawingPageBeforeAnyPreview();
    void zoomIndexes();
};

void tst_PrintSetup::initTestCase()
{
    initLibrary();
}

void tst_PrintSetup::oneExactSheetHasCornerTopLeft()
{
    VLDocument doc;
    PrintZoomView view;
    setDrawing(view, doc, 0, QSizeF(UnitUtil::unitToPixel(21.0, QStringLiteral("cm")),
                                    UnitUtil::unitToPixel(29.7, QStringLiteral("cm"))));
    // The miniature takes the zoom as a factor, 1.0 for 100 %, while the document and the dialog
    // store it in percent.
    view.setZoomSize(1.0);
    const PrintZoomView::Layout l = view.layout();
    QVERIFY(l.valid);
    QCOMPARE(l.columns, 1);
    QCOMPARE(l.rows, 1);
    // The drawing covers the sheet exactly, so no empty strip is left to hatch and the corner mark
    // is shown instead.
    QVERIFY(!l.hatched);
    QVERIFY(l.corner);
    QCOMPARE(l.cornerAt, l.grid.topLeft());
}

void tst_PrintSetup::zoomedDrawingTakesThreeByThree()
{
    VLDocument doc;
    PrintZoomView view;
    const QSizeF paper(UnitUtil::unitToPixel(21.0, QStringLiteral("cm")), UnitUtil::unitToPixel(29.7, QStringLiteral("cm")));
    // 1.4 sheets at factor 2 make 2.8, so three sheets are needed each way, with 0.2 of a sheet
    // left over to hatch.
    setDrawing(view, doc, 0, paper * 1.4);
    view.setZoomSize(2.0);
    const PrintZoomView::Layout l = view.layout();
    QCOMPARE(l.columns, 3);
    QCOMPARE(l.rows, 3);
    QVERIFY(l.hatched);
    QVERIFY(!l.corner);
    // The drawing is centred in the grid.
    QVERIFY(qAbs(l.drawing.center().x() - l.grid.center().x()) <= 1);
    QVERIFY(qAbs(l.drawing.center().y() - l.grid.center().y()) <= 1);
    const QImage image = view.grab().toImage();
    QCOMPARE(image.pixelColor(l.drawing.center()), QColor(Qt::white));
}

void tst_PrintSetup::fitTwoByOneFillsTheHeight()
{
    VLDocument doc;
    PrintZoomView view;
    // Two A4 sheets lying side by side measure 2245 x 794 px. The width would allow a scale of
    // 1.12 and the height 0.79, so the height wins and the drawing becomes 1587 wide, leaving
    // about 329 free on either side.
    setDrawing(view, doc, 1, QSizeF(2000, 1000));
    view.setMode(false);
    view.setHorizontalSheet(2);
    view.setVerticalSheet(1);
    const PrintZoomView::Layout l = view.layout();
    QCOMPARE(l.columns, 2);
    QVERIFY(qAbs(l.drawing.height() - l.grid.height()) <= 1);
    QVERIFY(l.drawing.width() < l.grid.width() - 3);
    QVERIFY(l.hatched);
    // The one sheet boundary runs through the drawing.
    const double boundary = l.grid.x() + l.sheetWidth;
    // In full-size pixels the sheets meet at 1122.5, between the drawing's edges at about 329 and
    // 1916.
    QVERIFY(boundary > l.drawing.left() && boundary < l.drawing.right());
}

void tst_PrintSetup::fitSameProportionsHasCornerTopRight()
{
    VLDocument doc;
    PrintZoomView view;
    const QSizeF paper(UnitUtil::unitToPixel(21.0, QStringLiteral("cm")), UnitUtil::unitToPixel(29.7, QStringLiteral("cm")));
    // The number of sheets down is left at its starting value. The drawing has the proportions of
    // 2 x 1 upright sheets, so it fills the grid only if that value is 1.
    setDrawing(view, doc, 0, QSizeF(paper.width() * 2, paper.height()));
    view.setMode(false);
    view.setHorizontalSheet(2);
    const PrintZoomView::Layout l = view.layout();
    QVERIFY(!l.hatched);
    QVERIFY(l.corner);
    // When fitting, the mark sits at the right end of the drawing, not at the left as with a zoom.
    QVERIFY(qAbs(l.cornerAt.x() - (l.drawing.x() + l.drawing.width())) <= 1);
    QCOMPARE(l.cornerAt.y(), l.grid.y());
}

void tst_PrintSetup::landscapeTurnsThePaper()
{
    VLDocument doc;
    PrintZoomView view;
    // The same upright paper size is passed both times; orientation 1 turns it and 0 leaves it as
    // it is.
    setDrawing(view, doc, 1, QSizeF(100, 100));
    QVERIFY(view.paperSize().width() > view.paperSize().height());
    setDrawing(view, doc, 0, QSizeF(100, 100));
    QVERIFY(view.paperSize().width() < view.paperSize().height());
}

// No paper, or a zoom of 0: no division by zero, only the background and the legend.
void tst_PrintSetup::noPaperDrawsLegendOnly()
{
    PrintZoomView view;
    QVERIFY(!view.layout().valid);
    const QImage blank = view.grab().toImage();
    // This point lies in the background, half way across and clear of the legend.
    QCOMPARE(blank.pixelColor(view.width() / 2, 60), QColor(150, 150, 150));
    VLDocument doc;
    setDrawing(view, doc, 0, QSizeF(500, 500));
    view.setZoomSize(0);
    QVERIFY(!view.layout().valid);
    view.setMode(false);
    // In fit mode the zoom of 0 no longer matters, so it takes a count of no sheets to make the
    // layout invalid again.
    view.setHorizontalSheet(0);
    QVERIFY(!view.layout().valid);
}

void tst_PrintSetup::hugeZoomStoredWithoutRepaint()
{
    PrintZoomView view;
    // The value must be kept as given, without a limit, even though no paper or drawing has been
    // set.
    view.setZoomSize(6000);
    QCOMPARE(view.zoom(), 6000.0);
}

void tst_PrintSetup::zoomTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("okEnabled");
    QTest::newRow("with percent") << QStringLiteral("80 %") << 80 << true;
    QTest::newRow("bare number") << QStringLiteral("80") << 80 << true;
    // The fraction is cut off, not rounded: 80.7 gives 80, not 81. By the same rule 0.5 would
    // become 0, which is refused.
    QTest::newRow("decimals truncated") << QStringLiteral("80.7 %") << 80 << true;
    // In the refused rows 100 is the zoom the dialog started with, which a bad text must leave
    // alone while OK is disabled.
    QTest::newRow("zero refused") << QStringLiteral("0 %") << 100 << false;
    QTest::newRow("below one refused") << QStringLiteral("0.5") << 100 << false;
    QTest::newRow("no number refused") << QStringLiteral("abc") << 100 << false;
}

void tst_PrintSetup::zoomTexts()
{
    QFETCH(QString, text);
    QFETCH(int, zoom);
    QFETCH(bool, okEnabled);
    VLDocument doc;
    // In fit mode the size box is disabled and would ignore the typed keys.
    doc.printConfig.fittoSheet = false;
    PrintSetupDialog dialog(&doc, QRectF());
    dialog.sizeCombo()->lineEdit()->clear();
    // The keys arrive one at a time, so the dialog also sees the unfinished texts, such as "8" on
    // the way to "80 %".
    QTest::keyClicks(dialog.sizeCombo()->lineEdit(), text);
    QCOMPARE(dialog.config().zoom, zoom);
    QCOMPARE(okButton(dialog)->isEnabled(), okEnabled);
}

void tst_PrintSetup::unlistedZoomShowsItsNumber()
{
    VLDocument doc;
    // 120 is not among the listed sizes, so the box has to show it as free text and not fall back
    // to a listed entry.
    doc.printConfig.zoom = 120;
    doc.printConfig.fittoSheet = false;
    PrintSetupDialog dialog(&doc, QRectF());
    QCOMPARE(dialog.sizeCombo()->currentText(), QStringLiteral("120 %"));
    QCOMPARE(dialog.config().zoom, 120);
    QVERIFY(dialog.adjustButton()->isChecked());
    QVERIFY(!dialog.acrossBox()->isEnabled());
}

void tst_PrintSetup::modeFollowsTheDocument()
{
    VLDocument doc;
    doc.printConfig.fittoSheet = true;
    doc.printConfig.hSheet = 3;
    doc.printConfig.vSheet = 2;
    PrintSetupDialog dialog(&doc, QRectF());
    QVERIFY(dialog.fitButton()->isChecked());
    QVERIFY(!dialog.sizeCombo()->isEnabled());
    QCOMPARE(dialog.acrossBox()->value(), 3);
    QCOMPARE(dialog.downBox()->value(), 2);
    QVERIFY(!dialog.zoomView()->zoomMode());
    // Switching the mode takes effect in config() and in the miniature at once, without OK.
    dialog.adjustButton()->click();
    QVERIFY(!dialog.config().fittoSheet);
    QVERIFY(dialog.zoomView()->zoomMode());
}

void tst_PrintSetup::cancelChangesNothing()
{
    VLDocument doc;
    const VLPrintConfig before = doc.printConfig;
    PrintSetupDialog dialog(&doc, QRectF());
    dialog.adjustButton()->click();
    dialog.sizeCombo()->setEditText(QStringLiteral("50 %"));
    // In zoom mode this box is disabled for the user, but setValue() still changes it, so there is
    // an edit to discard.
    dialog.acrossBox()->setValue(4);
    // exec() blocks until the dialog closes, so the rejection must be queued beforehand; it runs
    // once the dialog's event loop starts.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(doc.printConfig.zoom, before.zoom);
    QCOMPARE(doc.printConfig.fittoSheet, before.fittoSheet);
    QCOMPARE(doc.printConfig.hSheet, before.hSheet);
}

void tst_PrintSetup::okWithoutEditsKeepsValues()
{
    VLDocument doc;
    doc.printConfig.zoom = 75;
    doc.printConfig.hSheet = 2;
    doc.printConfig.background = false;
    doc.printConfig.toggle = true;
    PrintSetupDialog dialog(&doc, QRectF());
    const VLPrintConfig &c = dialog.config();
    QCOMPARE(c.zoom, 75);
    QCOMPARE(c.hSheet, quint16(2));
    // The sheets down and the fit mode were not set above, so these two lines check that the
    // defaults, 1 and true, come through the form unchanged.
    QCOMPARE(c.vSheet, quint16(1));
    QCOMPARE(c.fittoSheet, true);
    QCOMPARE(c.background, false);
    QCOMPARE(c.toggle, true);
}

void tst_PrintSetup::letterLabelsAndMiniature()
{
    VLDocument doc;
    PrintSetupDialog dialog(&doc, QRectF(0, 0, 500, 300));
    dialog.setPrintSizeIndex(0, QPageSize(QSizeF(8.5, 11), QPageSize::Inch, QStringLiteral("Letter")));
    QCOMPARE(dialog.printerPaperLabel()->text(), QStringLiteral("Printer Paper: Letter, 8.5 x 11 in"));
    // The preview of 500 x 300 plus the default margins of 20 on each side gives 540 x 340.
    QCOMPARE(dialog.drawingPageLabel()->text(), QStringLiteral("Drawing Page: 540 x 340"));
    const QSizeF paper = dialog.zoomView()->paperSize();
    // The paper is given in inches but laid out in centimetres: 8.5 x 2.54 = 21.59 and 11 x 2.54 =
    // 27.94.
    QVERIFY(qAbs(paper.width() - UnitUtil::unitToPixel(21.59, QStringLiteral("cm"))) < 0.01);
    QVERIFY(qAbs(paper.height() - UnitUtil::unitToPixel(27.94, QStringLiteral("cm"))) < 0.01);
    QCOMPARE(dialog.zoomView()->drawingSize(), QSizeF(540, 340));

    dialog.setPrintSizeIndex(0, QPageSize(QPageSize::A4));
    // The label keeps the unit in which the page size was defined, so A4 appears in millimetres
    // and Letter in inches.
    QCOMPARE(dialog.printerPaperLabel()->text(), QStringLiteral("Printer Paper: A4, 210 x 297 mm"));
}

void tst_PrintSetup::drawingPageBeforeAnyPreview()
{
    VLDocument doc;
    PrintSetupDialog dialog(&doc, QRectF());
    dialog.setPrintSizeIndex(0, QPageSize(QPageSize::A4));
    // An empty preview rectangle leaves just the margins, 20 + 20 each way.
    QCOMPARE(dialog.drawingPageLabel()->text(), QStringLiteral("Drawing Page: 40 x 40"));
    // A negative index leaves the form's texts.
    PrintSetupDialog other(&doc, QRectF());
    other.setPrintSizeIndex(-1, QPageSize(QPageSize::A4));
    // The capital X tells the form's own text from a label the dialog composes, which has a small
    // x.
    QCOMPARE(other.printerPaperLabel()->text(), QStringLiteral("Printer Paper: Letter, 8.5 X 11 in"));
}

void tst_PrintSetup::zoomIndexes()
{
    // The index is the position in the list of sizes, counted from 0 with 400 first and falling to
    // 25 at 6. A size not in the list gives -1.
    QCOMPARE(PrintSetupDialog::zoomSizeindexOf(400), 0);
    QCOMPARE(PrintSetupDialog::zoomSizeindexOf(100), 3);
    QCOMPARE(PrintSetupDialog::zoomSizeindexOf(25), 6);
    QCOMPARE(PrintSetupDialog::zoomSizeindexOf(120), -1);
}

QTEST_MAIN(tst_PrintSetup)
#include "tst_printsetup.moc"
