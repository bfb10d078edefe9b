#ifndef PDFETCPAGE_H
#define PDFETCPAGE_H

#include <QWidget>

class MainWindow;

// The PDF pane of the Export page: hands over to the main window's PDF export of the chart.
class PdfEtcPage : public QWidget
{
    Q_OBJECT
public:
    explicit PdfEtcPage(QWidget *parent = nullptr);
    ~PdfEtcPage() override;

    MainWindow *m_mainWindow = nullptr;

public slots:
    void pdfVectorFormat();
};

#endif
