/*
 * Tests the print page of the backstage view: paper, orientation, printer and document choice,
 * preview zoom and printing to a file. Two made-up printers are installed before the first window
 * exists, so the results do not depend on the machine. A test sets a document's printConfig or
 * calls the slot behind a gallery, then compares the page's buttons, its QPrinter and the
 * document. Printing goes through quickPrint with a hook in place of the file dialog, and the
 * written PDF is examined as bytes.
 */
#include "printpage.h"

#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "mainwindow.h"
#include "msgbox.h"
#include "plangenerator.h"
#include "printerinfo.h"
#include "printpreviewwidget.h"
#include "printrenderer.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "shellstart.h"
#include "stylebutton.h"
#include "testsupport.h"
#include "vldocument.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPageSize>
#include <QRegularExpression>
#include <QPrinter>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using BackstagePage = MainWindow::BackstagePage;

namespace {
// The position in paperNames is also the position in the paper gallery, so the result can be used
// for getItem and checkedIndex. It is -1 when the current printer does not offer the paper.
int galleryIndex(const MainWindow &w, const QString &name)
{
    return w.printPage()->paperNames().indexOf(name);
}

// The test machine has no printer: the print page is offered two of its own. "Office" has the
// common sizes, "Labels" has no A3.
const FixedPrinterInfo &fakePrinters()
{
    // Static because the provider is given its address and windows built later still read it.
    // "Office" is the default printer, and the order of printers and papers here is the order the
    // galleries show.
    static const FixedPrinterInfo printers(
        {{QStringLiteral("Office"),
          {QPageSize(QPageSize::A3), QPageSize(QPageSize::A4), QPageSize(QPageSize::A5), QPageSize(QPageSize::Letter),
           QPageSize(QPageSize::Legal)}},
         {QStringLiteral("Labels"),
          {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4), QPageSize(QPageSize::A6)}}},
        QStringLiteral("Office"));
    return printers;
}

// Pages of a PDF file: its page objects, not the page tree.
int pdfPageCount(const QString &path)
{
    // Returns -1 when the file cannot be opened, which no expected page count can equal.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Font data holds NUL bytes, at which a QString made from the bytes would end.
    const QByteArray bytes = file.readAll().replace('\0', ' ');
    // The lookahead refuses an s after /Page, so "/Type /Page" counts and "/Type /Pages", the page
    // tree node, does not.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int count = 0;
    // Latin-1 turns every byte into one character, so binary parts of the file cannot break the
    // decoding.
    auto it = page.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// Also the index of the printer's gallery item, or -1 for an unknown name.
int printerIndex(const MainWindow &w, const QString &name)
{
    return w.printPage()->printerNames().indexOf(name);
}

// A window with a new document of a generated plan, the Gantt page in front.
struct PrintWindow
{
    MainWindow w;
    VLDocument *doc = nullptr;

    PrintWindow()
    {
        w.newDrawing();
        doc = w.activeDocument();
        // The plan is built after newDrawing has set the document up, so both views are handed the
        // document again to show the filled plan.
        PlanGenerator::build(*doc, 30);
        w.treeView()->setDocument(doc);
        w.ganttView()->setDocument(doc);
    }

    PrintPage *page() const { return w.printPage(); }
};
} // namespace

// The slots share m_dir for their PDF files, and each test builds its own PrintWindow, so page and
// document state does not carry over.
class tst_PrintPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void freshDocumentChecksA4();
    void unmatchedPaperFallsBackToA4AndSyncsOrientation();
    void letterStoresInches();
    void orientationChoiceWritesDocument();
    void ctrlWheelZooms();
    void printToFileWritesPdf();
    void cancelledPrintToFileStops();
    void nothingToPrintTellsTheUser();
    void rendererFollowsTheViewInFront();
    void fakePrintersAreOffered();
    void printerWithoutThePaperFallsBackToA4();
    void documentsListPrintsTheChosenDocument();
    void documentsListHasNoRowBehindOtherViews();
    void pageShowsItsPictures();

private:
    QTemporaryDir m_dir;
};

void tst_PrintPage::initTestCase()
{
    // Before any window: the print page reads its printers when it is built.
    PrinterInfoProvider::install(&fakePrinters());
    TestSupport::startShell();
    QVERIFY(m_dir.isValid());
}

// Runs after each test, also a failed one. The hooks capture locals of the test by reference and
// must not outlive it.
void tst_PrintPage::cleanup()
{
    MsgBox::setAnswerHook(nullptr);
    PrintPage::setPrintFileHook(nullptr);
}

void tst_PrintPage::freshDocumentChecksA4()
{
    PrintWindow p;
    p.doc->printConfig.portrait = false;
    // The page does not watch printConfig: after a direct change this call brings the galleries,
    // buttons and printer in line with the document.
    p.page()->updateDocToPrint();
    const int a4 = galleryIndex(p.w, QStringLiteral("A4"));
    // Without this check a missing A4 would give -1 on both sides of the next comparison and let
    // it pass.
    QVERIFY(a4 >= 0);
    QCOMPARE(p.page()->paperGallery()->checkedIndex(), a4);
    QCOMPARE(p.page()->paperButton()->m_headText, QStringLiteral("A4"));
    QCOMPARE(p.page()->paperButton()->m_detailText, QStringLiteral("210 mm x 297 mm"));
    QCOMPARE(p.page()->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(p.page()->orientationButton()->m_sideText, QStringLiteral("Landscape Orientation"));
}

// The orientation button follows the document whether the paper matched or not.
void tst_PrintPage::unmatchedPaperFallsBackToA4AndSyncsOrientation()
{
    PrintWindow p;
    // No offered paper measures 123 by 456, so the page falls back to A4. The document itself must
    // keep its 123, as checked below.
    p.doc->printConfig.width = 123;
    p.doc->printConfig.height = 456;
    p.doc->printConfig.portrait = true;
    p.page()->updateDocToPrint();
    QCOMPARE(p.page()->paperGallery()->checkedIndex(), galleryIndex(p.w, QStringLiteral("A4")));
    // In the orientation gallery item 0 is portrait and item 1 is landscape.
    QCOMPARE(p.page()->orientationGalleryView()->checkedIndex(), 0);
    QCOMPARE(p.page()->orientationButton()->m_sideText, QStringLiteral("Portrait Orientation"));
    QCOMPARE(p.doc->printConfig.width, 123.0);
    // Now the size is exactly that of A4, so the orientation is checked on the way where the paper
    // does match.
    p.doc->printConfig.width = 210;
    p.doc->printConfig.height = 297;
    p.doc->printConfig.portrait = false;
    p.page()->updateDocToPrint();
    QCOMPARE(p.page()->orientationGalleryView()->checkedIndex(), 1);
    QCOMPARE(p.page()->orientationButton()->m_sideText, QStringLiteral("Landscape Orientation"));
}

void tst_PrintPage::letterStoresInches()
{
    PrintWindow p;
    // The name is asked of QPageSize and not spelled out, so the lookup follows whatever Qt calls
    // the paper.
    const int letter = galleryIndex(p.w, QPageSize(QPageSize::Letter).name());
    QVERIFY(letter >= 0);
    p.doc->isModified = false;
    // Calls the slot with the gallery item, as a click on Letter would. The size must be stored as
    // 8.5 by 11, not converted to millimetres.
    p.page()->paperSizeGallery(p.page()->paperGalleryGroup()->getItem(letter));
    QCOMPARE(p.doc->printConfig.width, 8.5);
    QCOMPARE(p.doc->printConfig.height, 11.0);
    QCOMPARE(p.doc->printConfig.unit, 5);
    QCOMPARE(p.page()->paperButton()->m_detailText, QStringLiteral("8.5 in x 11 in"));
    QCOMPARE(p.page()->printer()->pageLayout().pageSize().id(), QPageSize::Letter);
    // Choosing a paper writes into printConfig but does not count as a change to the document.
    QVERIFY(!p.doc->isModified);
}

void tst_PrintPage::orientationChoiceWritesDocument()
{
    PrintWindow p;
    // Both items are chosen in turn, so whichever orientation the document starts with, one of the
    // two steps has to change it.
    p.page()->orientationGallery(p.page()->orientationGalleryGroup()->getItem(0));
    QVERIFY(p.doc->printConfig.portrait);
    QCOMPARE(p.page()->orientationButton()->m_sideText, QStringLiteral("Portrait Orientation"));
    p.page()->orientationGallery(p.page()->orientationGalleryGroup()->getItem(1));
    QVERIFY(!p.doc->printConfig.portrait);
}

void tst_PrintPage::ctrlWheelZooms()
{
    PrintWindow p;
    PrintPreviewWidget *preview = p.page()->previewWidget();
    preview->setZoomFactor(0.7);
    // An angle delta of 120 is one notch of an ordinary mouse wheel. The Ctrl modifier is part of
    // the event, so no key has to be held.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview, &wheel);
    // One notch takes 0.70 to 0.76. The tolerance allows for binary rounding, and the slider shows
    // the same factor as 76 percent.
    QVERIFY(qAbs(preview->zoomFactor() - 0.76) < 1e-9);
    QCOMPARE(p.page()->zoomSlider()->value(), 76);
    // A further notch from 1.98 would go past 2.0, so the result shows the upper limit.
    preview->setZoomFactor(1.98);
    QApplication::sendEvent(preview, &wheel);
    QCOMPARE(preview->zoomFactor(), 2.0);
}

void tst_PrintPage::printToFileWritesPdf()
{
    PrintWindow p;
    p.doc->printConfig.fittoSheet = true;
    p.doc->printConfig.hSheet = 2;
    p.doc->printConfig.vSheet = 1;
    // The suffix is not .pdf on purpose of the check below: the content must be PDF whatever the
    // file is called.
    const QString path = m_dir.filePath(QStringLiteral("plan.prn"));
    QString caption;
    PrintPage::setPrintFileHook([&](const QString &c, const QString &, const QString &, QString *) {
        caption = c;
        return path;
    });
    // With this action checked, quickPrint asks for a file name and prints there.
    p.page()->printToFileAction()->setChecked(true);
    QVERIFY(p.page()->quickPrint());
    QCOMPARE(caption, QStringLiteral("Print to File"));
    // A finished print to file clears the choice, so the next print has to ask for it again. A
    // cancelled one keeps it.
    QVERIFY(!p.page()->printToFileAction()->isChecked());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

void tst_PrintPage::cancelledPrintToFileStops()
{
    PrintWindow p;
    // The printer already has an output file from before. Cancelling must neither print into that
    // file nor change its name.
    p.page()->printer()->setOutputFormat(QPrinter::PdfFormat);
    const QString earlier = m_dir.filePath(QStringLiteral("earlier.pdf"));
    p.page()->printer()->setOutputFileName(earlier);
    // An empty name is what a cancelled dialog returns.
    PrintPage::setPrintFileHook([](const QString &, const QString &, const QString &, QString *) { return QString(); });
    p.page()->printToFileAction()->setChecked(true);
    QVERIFY(!p.page()->quickPrint());
    QVERIFY(p.page()->printToFileAction()->isChecked());
    QCOMPARE(p.page()->printer()->outputFileName(), earlier);
    QVERIFY(!QFile::exists(earlier));
}

void tst_PrintPage::nothingToPrintTellsTheUser()
{
    PrintWindow p;
    // A zoom of 0 without fitting to sheets leaves no page to print. quickPrint must then say so,
    // return false and create no file, although a name was given.
    p.doc->printConfig.fittoSheet = false;
    p.doc->printConfig.zoom = 0;
    QString text;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        text = box->text();
        return int(QMessageBox::Ok);
    });
    const QString path = m_dir.filePath(QStringLiteral("none.pdf"));
    PrintPage::setPrintFileHook([&](const QString &, const QString &, const QString &, QString *) { return path; });
    p.page()->printToFileAction()->setChecked(true);
    QVERIFY(!p.page()->quickPrint());
    QVERIFY(text.startsWith(QLatin1String("There is nothing to print")));
    QVERIFY(!QFile::exists(path));
}

void tst_PrintPage::rendererFollowsTheViewInFront()
{
    PrintWindow p;
    QCOMPARE(p.page()->printRenderer()->source(), PrintRenderer::Source::Tasks);
    QVERIFY(p.page()->printRenderer()->sheetGrid().count() > 0);
    // Swapping the splitters puts the resource view in front. The renderer must report the new
    // source without updateDocToPrint being called.
    p.w.taskSplitter()->hide();
    p.w.resourceSplitter()->show();
    QCOMPARE(p.page()->printRenderer()->source(), PrintRenderer::Source::Resources);
}

void tst_PrintPage::fakePrintersAreOffered()
{
    PrintWindow p;
    // Names come in the order of fakePrinters, and the default printer is both shown on the button
    // and checked in the gallery.
    QCOMPARE(p.page()->printerNames(), (QStringList{"Office", "Labels"}));
    QCOMPARE(p.page()->printerButton()->m_headText, QStringLiteral("Office"));
    QCOMPARE(p.page()->printerButton()->m_detailText, QStringLiteral("Ready"));
    QCOMPARE(p.page()->printerGallery()->checkedIndex(), 0);
    QCOMPARE(p.page()->paperNames(), (QStringList{"A3", "A4", "A5", QPageSize(QPageSize::Letter).name(),
                                             QPageSize(QPageSize::Legal).name()}));
    // Entries 1 and 3 are A4 and Letter: metric papers are described in millimetres and the
    // American ones in inches.
    QCOMPARE(p.page()->paperTexts().at(1), QStringLiteral("210 mm x 297 mm"));
    QCOMPARE(p.page()->paperTexts().at(3), QStringLiteral("8.5 in x 11 in"));
}

// The paper falls back, the document keeps its size; the same printer
// again changes nothing, not even the copies.
void tst_PrintPage::printerWithoutThePaperFallsBackToA4()
{
    PrintWindow p;
    const int a3 = galleryIndex(p.w, QStringLiteral("A3"));
    p.page()->paperSizeGallery(p.page()->paperGalleryGroup()->getItem(a3));
    QCOMPARE(p.doc->printConfig.width, 297.0);
    QCOMPARE(p.doc->printConfig.height, 420.0);
    QCOMPARE(p.page()->printer()->pageLayout().pageSize().id(), QPageSize::A3);
    // A value other than 1, so that the reset by the change of printer can be seen.
    p.page()->copiesBox()->setValue(3);

    p.page()->painterReadyGallery(
        p.page()->printerGalleryGroup()->getItem(printerIndex(p.w, QStringLiteral("Labels"))));
    QCOMPARE(p.page()->printerButton()->m_headText, QStringLiteral("Labels"));
    QCOMPARE(p.page()->paperNames(), (QStringList{QPageSize(QPageSize::Letter).name(), "A4", "A6"}));
    // "Labels" offers Letter, A4 and A6, so the fallback is item 1 here. It is found by paper, not
    // by a fixed position.
    QCOMPARE(p.page()->paperGallery()->checkedIndex(), 1);
    QCOMPARE(p.page()->paperButton()->m_headText, QStringLiteral("A4"));
    QCOMPARE(p.page()->paperButton()->m_detailText, QStringLiteral("210 mm x 297 mm"));
    QCOMPARE(p.page()->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(p.page()->copiesBox()->value(), 1);
    // The fallback concerns the page and the printer only: the document still holds the 297 by 420
    // of A3.
    QCOMPARE(p.doc->printConfig.width, 297.0);
    QCOMPARE(p.doc->printConfig.height, 420.0);

    // Choosing the printer already in use must not run the reset again, so the 2 has to survive.
    p.page()->copiesBox()->setValue(2);
    p.page()->painterReadyGallery(
        p.page()->printerGalleryGroup()->getItem(printerIndex(p.w, QStringLiteral("Labels"))));
    QCOMPARE(p.page()->copiesBox()->value(), 2);
    QCOMPARE(p.page()->paperGallery()->checkedIndex(), 1);

    // Back on a printer that has the paper in use, it stays.
    p.page()->painterReadyGallery(
        p.page()->printerGalleryGroup()->getItem(printerIndex(p.w, QStringLiteral("Office"))));
    // The document's size is still that of A3, which "Office" offers, yet the page keeps A4: the
    // paper in use decides, not the stored size.
    QCOMPARE(p.page()->paperButton()->m_headText, QStringLiteral("A4"));
    QCOMPARE(p.page()->paperGallery()->checkedIndex(), galleryIndex(p.w, QStringLiteral("A4")));
}

// Two plans open: the Documents list decides which one the page previews and prints.
void tst_PrintPage::documentsListPrintsTheChosenDocument()
{
    // The first plan is fitted to one sheet and the second to three, so the page count of a PDF
    // tells which document was printed.
    PrintWindow p;
    p.doc->printConfig.fittoSheet = true;
    p.doc->printConfig.hSheet = 1;
    p.doc->printConfig.vSheet = 1;
    VLDocument *first = p.doc;
    p.w.newDrawing();
    VLDocument *second = p.w.activeDocument();
    QVERIFY(second != first);
    PlanGenerator::build(*second, 30);
    second->printConfig.fittoSheet = true;
    second->printConfig.hSheet = 3;
    second->printConfig.vSheet = 1;
    second->printConfig.portrait = true;
    p.w.treeView()->setDocument(second);
    p.w.ganttView()->setDocument(second);

    p.w.backstageView()->open();
    // The list belongs to the Print page, so the backstage view is opened there and the page is
    // then filled from the open documents.
    p.w.backstageView()->setActivePage(p.w.backstagePage(BackstagePage::Print));
    p.page()->updateDocToPrint();
    QListWidget *list = p.page()->printDocList();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), first->fileName);
    QCOMPARE(list->item(1)->text(), second->fileName);
    // The row follows the active document, which is the second because it was created last.
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(!list->item(0)->icon().isNull());

    // Prints to a file in m_dir and returns its page count, or -1 if nothing was printed. The path
    // is captured by value because the hook stays set after the lambda has returned.
    auto printToFile = [&](const QString &name) {
        const QString path = m_dir.filePath(name);
        PrintPage::setPrintFileHook(
            [path](const QString &, const QString &, const QString &, QString *) { return path; });
        // Set before every print, since a successful print to file unchecks it.
        p.page()->printToFileAction()->setChecked(true);
        if (!p.page()->quickPrint())
            return -1;
        return pdfPageCount(path);
    };
    QCOMPARE(printToFile(QStringLiteral("second.pdf")), 3);
    QCOMPARE(p.page()->orientationGalleryView()->checkedIndex(), 0);

    // Changing the row makes that document the active one, and the tree view and the orientation
    // follow it.
    list->setCurrentRow(0);
    QCOMPARE(p.w.activeDocument(), first);
    QCOMPARE(p.w.treeView()->document(), first);
    QCOMPARE(p.page()->orientationGalleryView()->checkedIndex(), first->printConfig.portrait ? 0 : 1);
    QCOMPARE(printToFile(QStringLiteral("first.pdf")), 1);

    // Going back shows that the second document kept its three sheets while the first was chosen
    // and printed.
    list->setCurrentRow(1);
    QCOMPARE(p.w.activeDocument(), second);
    QCOMPARE(printToFile(QStringLiteral("second-again.pdf")), 3);
    p.w.backstageView()->hide();
}

void tst_PrintPage::documentsListHasNoRowBehindOtherViews()
{
    PrintWindow p;
    p.w.taskSplitter()->hide();
    p.w.resourceSplitter()->show();
    p.page()->updateDocToPrint();
    QCOMPARE(p.page()->printDocList()->count(), 1);
    // The document is listed, but no row is current while the resource view is in front. That also
    // matters for the next step: QListWidget reports a new current row only when it differs from
    // the old one.
    QCOMPARE(p.page()->printDocList()->currentRow(), -1);
    // Choosing the document brings its task views back, which print.
    p.page()->printDocList()->setCurrentRow(0);
    // isHidden asks only whether the widget was hidden explicitly, so the check holds in a window
    // that has not been shown.
    QVERIFY(!p.w.taskSplitter()->isHidden());
    QCOMPARE(p.page()->printRenderer()->source(), PrintRenderer::Source::Tasks);
}

void tst_PrintPage::pageShowsItsPictures()
{
    PrintWindow p;
    p.page()->updateDocToPrint();
    for (StyleButton *button : {p.page()->printerButton(), p.page()->paperButton(), p.page()->orientationButton()})
        QVERIFY2(!button->pixmap().isNull(), qPrintable(button->toolTip()));
    // A QIcon made from a missing file is not itself null. Only asking it for a pixmap shows
    // whether there is a picture.
    for (QToolButton *button : {p.page()->singlePageButton(), p.page()->allPagesButton(), p.page()->fitInViewButton()})
        QVERIFY2(!button->icon().pixmap(20).isNull(), qPrintable(button->toolTip()));
    const QList<StyleButton *> buttons = p.w.backstagePage(BackstagePage::Print)->findChildren<StyleButton *>();
    // The Print button is found by its caption. Without this flag the loop would pass silently if
    // no button carried it.
    bool printButton = false;
    for (StyleButton *button : buttons) {
        if (button->m_captionText == QStringLiteral("Print")) {
            printButton = true;
            QVERIFY(!button->pixmap().isNull());
        }
    }
    QVERIFY(printButton);
    // These are paths, so it is enough that each one exists; QFile::exists also answers for files
    // compiled in as Qt resources.
    for (int i = 0; i < p.page()->orientationIcons().size(); ++i)
        QVERIFY2(QFile::exists(p.page()->orientationIcons().at(i)), qPrintable(p.page()->orientationIcons().at(i)));
}

QTEST_MAIN(tst_PrintPage)
#include "tst_printpage.moc"
