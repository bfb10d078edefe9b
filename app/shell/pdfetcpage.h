#ifndef PDFETCPAGE_H
#define PDFETCPAGE_H

#include "exportpane.h"

// The PDF pane of the Export page: hands over to the main window's PDF export of the chart.
class PdfEtcPage : public ExportPane
{
    Q_OBJECT
public:
    explicit PdfEtcPage(QWidget *parent = nullptr);
    ~PdfEtcPage() override;

public slots:
    void pdfVectorFormat();
};

#endif
