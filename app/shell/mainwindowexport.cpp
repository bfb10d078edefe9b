/*
 * Builds the Export page and writes a document in the format chosen for it. The list on the left
 * selects a pane of m_exportPaneStack by row number. Exports go through exportToFile to writeFile,
 * which settles the format and then either saves the document itself through saveReported or
 * writes a copy through writeCopy. Those two report their own failures to the user, so callers
 * only act on the returned bool.
 */
#include "mainwindow.h"

#include "excelexchange.h"
#include "ganttpdfexport.h"
#include "imagepath.h"
#include "line.h"
#include "msgbox.h"
#include "officepage.h"
#include "pdfetcpage.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "runinglog.h"
#include "tablewidget.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

// The Export page and the writers behind it.

MainWindow::UrlOpener MainWindow::s_urlOpener;

namespace {
// Truncates: at a scale factor of 1.25, a height of 50 becomes 62.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

// Replaces the opener for the whole program, as it is static; an empty one brings back the
// desktop's own.
void MainWindow::setUrlOpener(const UrlOpener &opener)
{
    s_urlOpener = opener;
}

// Returns what the opener reports, true when it accepted the address.
bool MainWindow::openUrl(const QUrl &url)
{
    return s_urlOpener ? s_urlOpener(url) : QDesktopServices::openUrl(url);
}

// The pane stack has to exist before createExportList runs, because selecting the first row there
// already switches and shows it.
void MainWindow::createExportSendPage(VlRibbon::RibbonBackstageView *view)
{
    m_exportPage = new VlRibbon::RibbonBackstagePage(this);
    m_exportPage->setWindowTitle(tr("Export"));
    m_exportItem = nullptr;
    m_exportPaneStack = new QStackedWidget(m_exportPage);
    // The order of the panes must match the rows of createExportList: PDF is 0, Office is 1.
    m_exportPaneStack->addWidget(new PdfEtcPage(this));
    m_exportPaneStack->addWidget(new OfficePage(this));
    // Hidden until a row is selected; itemSelectDisplayHandle shows it.
    m_exportPaneStack->hide();

    auto *column = new QWidget(m_exportPage);
    column->setMaximumWidth(px(280));
    column->setMinimumSize(px(280), px(540));
    column->setCursor(Qt::ArrowCursor);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(6);
    auto *heading = new QLabel(tr("Export Office"), column);
    QFont font = heading->font();
    font.setPointSize(17);
    heading->setFont(font);
    heading->setFixedHeight(px(24));
    heading->setAlignment(Qt::AlignBottom);
    columnLayout->addWidget(heading);
    auto *line = new Line(column);
    line->m_lineStyle = Line::HorizontalDashed;
    line->setMinimumSize(px(270), 1);
    columnLayout->addWidget(line);
    columnLayout->addSpacing(px(10));
    // Adds the list through column->layout(), so the column must have its layout by now, and the
    // list lands between the heading and the stretch.
    createExportList(column);
    columnLayout->addStretch();

    auto *separator = new Line(m_exportPage);
    separator->m_lineStyle = Line::VerticalSolid;
    separator->setMinimumSize(1, px(210));
    auto *layout = new QHBoxLayout(m_exportPage);
    layout->setSpacing(5);
    layout->addWidget(column);
    layout->addWidget(separator);
    // The stretch factor gives the pane all width left over by the fixed column and the separator.
    layout->addWidget(m_exportPaneStack, 1);
    view->addPage(m_exportPage);
}

void MainWindow::createExportList(QWidget *column)
{
    m_exportSideList = new TableWidget(column);
    m_exportSideList->setMinimumSize(px(280), px(308));
    m_exportSideList->setMaximumSize(px(280), px(308));
    m_exportSideList->setColumnCount(1);
    m_exportSideList->setIconSize(QSize(px(30), px(32)));
    m_exportSideList->setFrameShape(QFrame::NoFrame);
    m_exportSideList->verticalHeader()->setDefaultSectionSize(px(50));
    m_exportSideList->setStyleSheet(QStringLiteral(
        "QTableWidget{border: 0px solid rgb(240, 240, 240);}"
        "QTableWidget::item{border: 0px solid rgb(240, 240, 240); border-left-color: transparent;"
        " border-top-color: transparent;}"
        "QTableWidget::item::hover{background: #d8e1f2; color: #3c3c3c;}"
        "QTableWidget::item::selected{background: #bdc1cc; color: #3c3c3c;}"));
    QFont font = m_exportSideList->font();
    font.setPointSize(11);
    m_exportSideList->setFont(font);
    // Follows the current item rather than mouse clicks, so moving through the list with the keys
    // switches the pane too.
    connect(m_exportSideList, &QTableWidget::currentItemChanged, this, &MainWindow::eportOfficeItemClicked);
    {
        // Keeps the table silent while the rows are rebuilt. It ends with this block, before
        // setCurrentCell, whose signal is needed to show the first pane.
        const QSignalBlocker blocker(m_exportSideList);
        m_exportSideList->setRowCount(0);
        m_exportSideList->setRowCount(2);
        const QString folder = QStringLiteral(":/backstage/image32/backstage/");
        m_exportSideList->setItem(0, 0, new QTableWidgetItem(QIcon(scaledImagePath(folder + QStringLiteral("4_pdf.svg"))),
                                                             tr("PDF")));
        m_exportSideList->setItem(1, 0, new QTableWidgetItem(QIcon(scaledImagePath(folder + QStringLiteral("4_word.svg"))),
                                                             tr("Office")));
    }
    m_exportSideList->setCurrentCell(0, 0);
    column->layout()->addWidget(m_exportSideList);
}

// The current item is null when the table loses its selection, and the pane then stays as it is. A
// row without a pane is ignored as well; with two panes only rows 0 and 1 pass.
void MainWindow::eportOfficeItemClicked(QTableWidgetItem *current, QTableWidgetItem *)
{
    if (!current || !current->tableWidget() || current->row() < 0 || current->row() >= m_exportPaneStack->count())
        return;
    itemSelectDisplayHandle(current, true);
    m_exportPaneStack->setCurrentIndex(current->row());
}

// Also remembers the item, so m_exportItem names the row whose pane is on display.
void MainWindow::itemSelectDisplayHandle(QTableWidgetItem *item, bool show)
{
    m_exportPaneStack->setVisible(show);
    m_exportItem = item;
}

// Exports the active document. The path goes by reference down to writeFile, and exportPDFGantt
// opens whatever it holds afterwards.
bool MainWindow::exportToFile(QString &path, const QString &filter, VLFileFormats::Offer offer)
{
    return writeFile(m_activeDoc, path, filter, offer);
}

// Common end of saving and exporting, also used by saveAsked. Returns false without a message for
// a missing document or an empty path, which is what a cancelled file dialog leaves.
bool MainWindow::writeFile(VLDocument *doc, QString &path, const QString &filter, VLFileFormats::Offer offer)
{
    if (!doc || path.isEmpty())
        return false;
    // The format is settled from path, filter and offer together; null means that none of the
    // offered ones fits, and nothing is written.
    const VLFileFormats::Format *format = VLFileFormats::saveTarget(path, filter, offer);
    if (!format) {
        MsgBox::information(this, tr("Export"), tr("This format cannot be exported."), QMessageBox::Ok);
        return false;
    }
    // Save and the close question offer only the formats that keep the document.
    const QString title = offer == VLFileFormats::DocumentOffer ? tr("Save") : tr("Save As");
    // saveReported marks the document as saved under this path. writeCopy does not, so after a PDF
    // export the document keeps its own path and its unsaved changes.
    const bool written = format->keepsDocument ? saveReported(doc, path, title) : writeCopy(doc, path, *format);
    // Only a file that Open reads back as a plan goes to the recent lists; the folder of any
    // other (a PDF) is still where the next dialog starts.
    if (written && format->canRead())
        VLDocument::s_config.recentFileManager.addSaveFileInfo(path, 1, QString());
    else if (written)
        VLDocument::s_config.recentFileManager.setRecentFileFolder(path);
    return written;
}

// Writes a format that does not keep the document. The caller has checked that doc is not null.
// Each branch leaves its result in written and its reason in why, and the shared ending turns a
// failure into one log entry and one box.
bool MainWindow::writeCopy(VLDocument *doc, const QString &path, const VLFileFormats::Format &format)
{
    QString why;
    bool written = false;
    if (format.writer == VLFileFormats::PdfWriter) {
        GanttPdfExport exporter(doc);
        written = exporter.exportGannt(path);
        why = exporter.errorString();
    } else if (format.needsMapping) {
        // The workbook writers take their columns from the mapping dialog: without it they
        // would write a workbook that does not hold the plan.
        const ExcelExchange::Result result = ExcelExchange::exportWorkbook(this, doc, path, &why);
        // Cancelling is no failure: it gets its own message and skips the log. Returning false
        // still keeps writeFile from changing the recent files.
        if (result == ExcelExchange::Cancelled) {
            MsgBox::information(this, tr("Export"),
                                tr("Nothing was exported: the column mapping was cancelled."), QMessageBox::Ok);
            return false;
        }
        written = result == ExcelExchange::Done;
    } else {
        // Reached by a format that is neither PDF nor in need of a column mapping.
        why = tr("This format cannot be exported.");
    }
    if (written)
        return true;
    RuningLog::errorLog(why);
    QString text = tr("Export failed.");
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    MsgBox::information(this, tr("Export"), text, QMessageBox::Ok);
    return false;
}

// Asks for a name, writes the PDF and opens it. The document is checked first, so that no file
// dialog appears when there is nothing to export.
void MainWindow::exportPDFGantt()
{
    if (!m_activeDoc) {
        MsgBox::information(this, tr("Export"), tr("No document!"), QMessageBox::Ok);
        return;
    }
    QString folder = VLDocument::s_config.recentFileManager.recentFileFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only the last suffix is dropped: plan.a.vlpx is proposed as plan.a.pdf.
    const QString start = folder + QLatin1Char('/') + QFileInfo(m_activeDoc->fileName).completeBaseName()
                          + QStringLiteral(".pdf");
    QString selected;
    QString path = askSaveName(this, tr("Export"), start, VLFileFormats::filters(VLFileFormats::PdfOffer), &selected);
    if (path.isEmpty())
        return;
    // Done before writing, so the next dialog starts in the chosen folder even if this export
    // fails.
    VLDocument::s_config.recentFileManager.setRecentFileFolder(path);
    setMyCursor(Qt::WaitCursor);
    const bool written = exportToFile(path, selected, VLFileFormats::PdfOffer);
    setMyCursor(Qt::ArrowCursor);
    // After a failure the Export page stays open for another try. The user has already been told
    // why, so no second box is shown here.
    if (written) {
        m_backstageView->hide();
        openUrl(QUrl::fromLocalFile(path));
    }
}
