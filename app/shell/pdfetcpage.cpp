/*
 * Offers one button for PDF export; a click passes through pdfVectorFormat to the main window's
 * exportPDFGantt, which does the work. The constructor and the slot both look for the main window
 * first: without it the pane stays empty and the slot does nothing.
 */
#include "pdfetcpage.h"

#include "imagepath.h"
#include "exporthost.h"
#include "stylebutton.h"

PdfEtcPage::PdfEtcPage(QWidget *parent)
    : ExportPane(parent)
{
    if (!mainWindow())
        return;
    auto *button = new StyleButton(this);
    button->setStyleType(StyleButton::IconTwoLines);
    button->setIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/4_pdf.svg"))), true);
    button->m_upperText = tr("PDF Vector");
    button->m_lowerText = tr("Format(*.pdf)");
    button->setObjectName(QStringLiteral(":/backstage/image32/backstage/4_pdf.svg-StyleButton"));
    connect(button, &QToolButton::clicked, this, &PdfEtcPage::pdfVectorFormat);
    buildPane(tr("Export to PDF"),
              tr("Save to the PDF file to make this document available from any computer as PDF reader."), button);
}

PdfEtcPage::~PdfEtcPage() = default;

void PdfEtcPage::pdfVectorFormat()
{
    if (mainWindow())
        mainWindow()->exportPDFGantt();
}
