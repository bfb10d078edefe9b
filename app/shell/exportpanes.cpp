#include "officepage.h"
#include "pdfetcpage.h"

#include "imagepath.h"
#include "line.h"
#include "mainwindow.h"
#include "stylebutton.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlfileformats.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>


namespace {
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// Heading, separator and a description above the pane's one button.
void buildPane(QWidget *pane, const QString &heading, const QString &description, StyleButton *button)
{
    auto *title = new QLabel(heading, pane);
    title->setFixedHeight(px(18));
    title->setAlignment(Qt::AlignBottom);
    auto *line = new Line(pane);
    line->m_lineStyle = Line::HorizontalDashed;
    line->setMinimumSize(px(210), 1);
    auto *content = new QWidget(pane);
    content->setMinimumHeight(px(600));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(25);
    auto *text = new QLabel(description, content);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(11);
    button->setParent(content);
    button->setFixedSize(px(110), px(90));
    row->addWidget(button);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(7);
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addSpacing(px(5));
    layout->addWidget(content);
    layout->addStretch();
}
} // namespace

PdfEtcPage::PdfEtcPage(QWidget *parent)
    : QWidget(parent)
    , m_mainWindow(qobject_cast<MainWindow *>(parent))
{
    if (!m_mainWindow)
        return;
    auto *button = new StyleButton(this);
    button->setStyleType(StyleButton::IconTwoLines);
    button->setIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/4_pdf.svg"))), true);
    button->m_upperText = tr("PDF Vector");
    button->m_lowerText = tr("Format(*.pdf)");
    button->setObjectName(QStringLiteral(":/backstage/image32/backstage/4_pdf.svg-StyleButton"));
    connect(button, &QToolButton::clicked, this, &PdfEtcPage::pdfVectorFormat);
    buildPane(this, tr("Export to PDF"),
              tr("Save to the PDF file to make this document available from any computer as PDF reader."), button);
}

PdfEtcPage::~PdfEtcPage() = default;

void PdfEtcPage::pdfVectorFormat()
{
    if (m_mainWindow)
        m_mainWindow->exportPDFGantt();
}

OfficePage::OfficePage(QWidget *parent)
    : QWidget(parent)
    , m_mainWindow(qobject_cast<MainWindow *>(parent))
{
    if (!m_mainWindow)
        return;
    auto *button = new StyleButton(this);
    button->setStyleType(StyleButton::IconCaption);
    button->setIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/4_excel.svg"))), true);
    button->m_captionText = tr("Excel");
    button->setObjectName(QStringLiteral(":/backstage/image32/backstage/4_excel.svg-StyleButton"));
    connect(button, &QToolButton::clicked, this, &OfficePage::exportExcel);
    buildPane(this, tr("Export to MS Office"),
              tr("Save to the MS Excel file to make this document available from any computer with MS Office."),
              button);
}

OfficePage::~OfficePage() = default;

void OfficePage::exportExcel()
{
    VLDocument *doc = m_mainWindow ? m_mainWindow->m_activeDoc : nullptr;
    if (!doc)
        return;
    VLRecentFileManager &recent = VLDocument::s_config.recentFileManager;
    QString start = recent.recentFileFolder;
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!doc->fileName.isEmpty())
        start += QLatin1Char('/') + QFileInfo(doc->fileName).completeBaseName() + QStringLiteral(".xlsx");
    QString selected;
    QString path = MainWindow::askSaveName(this, tr("Export"), start,
                                           VLFileFormats::filters(VLFileFormats::WorkbookOffer), &selected);
    if (path.isEmpty())
        return;
    recent.setRecentFileFolder(path);
    setCursor(Qt::WaitCursor);
    // The mapping dialog runs inside, before anything is written.
    const bool written = m_mainWindow->exportToFile(path, selected, VLFileFormats::WorkbookOffer);
    setCursor(Qt::ArrowCursor);
    // Only a file that is really there is handed to the desktop; a plain path is no URL.
    if (written)
        MainWindow::openUrl(QUrl::fromLocalFile(path));
}
