#include "mainwindow.h"

#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "plangenerator.h"
#include "printpreviewwidget.h"
#include "printrenderer.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "shellstart.h"
#include "stylebutton.h"
#include "testsupport.h"
#include "vldocument.h"

#include <QAction>
#include <QPageSize>
#include <QPrinter>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {
int galleryIndex(const MainWindow &w, const QString &name)
{
    return w.m_paperNames.indexOf(name);
}

// A window with a new document of a generated plan, the Gantt page in front.
struct PrintWindow
{
    MainWindow w;
    VLDocument *doc = nullptr;

    PrintWindow()
    {
        w.newDrawing();
        doc = w.m_activeDoc;
        PlanGenerator::build(*doc, 30);
        w.m_treeView->setDocument(doc);
        w.m_ganttView->setDocument(doc);
    }
};
} // namespace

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

private:
    QTemporaryDir m_dir;
};

void tst_PrintPage::initTestCase()
{
    TestSupport::startShell();
    QVERIFY(m_dir.isValid());
}

void tst_PrintPage::cleanup()
{
    MsgBox::setAnswerHook(nullptr);
    MainWindow::setPrintFileHook(nullptr);
}

void tst_PrintPage::freshDocumentChecksA4()
{
    PrintWindow p;
    p.doc->printConfig.portrait = false;
    p.w.updateDocToPrint();
    const int a4 = galleryIndex(p.w, QStringLiteral("A4"));
    QVERIFY(a4 >= 0);
    QCOMPARE(p.w.m_paperGallery->checkedIndex(), a4);
    QCOMPARE(p.w.m_paperButton->m_headText, QStringLiteral("A4"));
    QCOMPARE(p.w.m_paperButton->m_detailText, QStringLiteral("210 mm x 297 mm"));
    QCOMPARE(p.w.m_printer->pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(p.w.m_orientationButton->m_sideText, QStringLiteral("Landscape Orientation"));
}

// The orientation button follows the document whether the paper matched or not.
void tst_PrintPage::unmatchedPaperFallsBackToA4AndSyncsOrientation()
{
    PrintWindow p;
    p.doc->printConfig.width = 123;
    p.doc->printConfig.height = 456;
    p.doc->printConfig.portrait = true;
    p.w.updateDocToPrint();
    QCOMPARE(p.w.m_paperGallery->checkedIndex(), galleryIndex(p.w, QStringLiteral("A4")));
    QCOMPARE(p.w.m_orientationGallery->checkedIndex(), 0);
    QCOMPARE(p.w.m_orientationButton->m_sideText, QStringLiteral("Portrait Orientation"));
    QCOMPARE(p.doc->printConfig.width, 123.0);
    p.doc->printConfig.width = 210;
    p.doc->printConfig.height = 297;
    p.doc->printConfig.portrait = false;
    p.w.updateDocToPrint();
    QCOMPARE(p.w.m_orientationGallery->checkedIndex(), 1);
    QCOMPARE(p.w.m_orientationButton->m_sideText, QStringLiteral("Landscape Orientation"));
}

void tst_PrintPage::letterStoresInches()
{
    PrintWindow p;
    const int letter = galleryIndex(p.w, QPageSize(QPageSize::Letter).name());
    QVERIFY(letter >= 0);
    p.doc->isModified = false;
    p.w.paperSizeGallery(p.w.m_paperGalleryGroup->getItem(letter));
    QCOMPARE(p.doc->printConfig.width, 8.5);
    QCOMPARE(p.doc->printConfig.height, 11.0);
    QCOMPARE(p.doc->printConfig.unit, 5);
    QCOMPARE(p.w.m_paperButton->m_detailText, QStringLiteral("8.5 in x 11 in"));
    QCOMPARE(p.w.m_printer->pageLayout().pageSize().id(), QPageSize::Letter);
    QVERIFY(!p.doc->isModified);
}

void tst_PrintPage::orientationChoiceWritesDocument()
{
    PrintWindow p;
    p.w.orientationGallery(p.w.m_orientationGalleryGroup->getItem(0));
    QVERIFY(p.doc->printConfig.portrait);
    QCOMPARE(p.w.m_orientationButton->m_sideText, QStringLiteral("Portrait Orientation"));
    p.w.orientationGallery(p.w.m_orientationGalleryGroup->getItem(1));
    QVERIFY(!p.doc->printConfig.portrait);
}

void tst_PrintPage::ctrlWheelZooms()
{
    PrintWindow p;
    PrintPreviewWidget *preview = p.w.m_printPreview;
    preview->setZoomFactor(0.7);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview, &wheel);
    QVERIFY(qAbs(preview->zoomFactor() - 0.76) < 1e-9);
    QCOMPARE(p.w.m_zoomSlider->value(), 76);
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
    const QString path = m_dir.filePath(QStringLiteral("plan.prn"));
    QString caption;
    MainWindow::setPrintFileHook([&](const QString &c, const QString &, const QString &, QString *) {
        caption = c;
        return path;
    });
    p.w.m_printToFileAction->setChecked(true);
    QVERIFY(p.w.quickPrint());
    QCOMPARE(caption, QStringLiteral("Print to File"));
    QVERIFY(!p.w.m_printToFileAction->isChecked());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

void tst_PrintPage::cancelledPrintToFileStops()
{
    PrintWindow p;
    p.w.m_printer->setOutputFormat(QPrinter::PdfFormat);
    const QString earlier = m_dir.filePath(QStringLiteral("earlier.pdf"));
    p.w.m_printer->setOutputFileName(earlier);
    MainWindow::setPrintFileHook([](const QString &, const QString &, const QString &, QString *) { return QString(); });
    p.w.m_printToFileAction->setChecked(true);
    QVERIFY(!p.w.quickPrint());
    QVERIFY(p.w.m_printToFileAction->isChecked());
    QCOMPARE(p.w.m_printer->outputFileName(), earlier);
    QVERIFY(!QFile::exists(earlier));
}

void tst_PrintPage::nothingToPrintTellsTheUser()
{
    PrintWindow p;
    p.doc->printConfig.fittoSheet = false;
    p.doc->printConfig.zoom = 0;
    QString text;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        text = box->text();
        return int(QMessageBox::Ok);
    });
    const QString path = m_dir.filePath(QStringLiteral("none.pdf"));
    MainWindow::setPrintFileHook([&](const QString &, const QString &, const QString &, QString *) { return path; });
    p.w.m_printToFileAction->setChecked(true);
    QVERIFY(!p.w.quickPrint());
    QVERIFY(text.startsWith(QLatin1String("There is nothing to print")));
    QVERIFY(!QFile::exists(path));
}

void tst_PrintPage::rendererFollowsTheViewInFront()
{
    PrintWindow p;
    QCOMPARE(p.w.printRenderer()->source(), PrintRenderer::Source::Tasks);
    QVERIFY(p.w.printRenderer()->sheetGrid().count() > 0);
    p.w.m_taskSplitter->hide();
    p.w.m_resourceSplitter->show();
    QCOMPARE(p.w.printRenderer()->source(), PrintRenderer::Source::Resources);
}

QTEST_MAIN(tst_PrintPage)
#include "tst_printpage.moc"
