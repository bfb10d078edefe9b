#ifndef PRINTPAGE_H
#define PRINTPAGE_H

#include <QList>
#include <QObject>
#include <QPageSize>
#include <QString>

#include <functional>

class PrintPageHost;
class PrintPreviewWidget;
class PrintRenderer;
class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QSlider;
class QSpinBox;
class QToolButton;
class QWidget;
class StyleButton;
class VLDocument;

namespace VlRibbon {
class RibbonBackstagePage;
class RibbonGallery;
class RibbonGalleryGroup;
class RibbonGalleryItem;
} // namespace VlRibbon

// The backstage Print page: printer, orientation and paper choices, the documents to print, the
// preview with its zoom tools, and the renderer it drives. It builds its controls into the
// window's backstage page and owns the printer.
class PrintPage : public QObject
{
    Q_OBJECT
public:
    PrintPage(PrintPageHost *window, VlRibbon::RibbonBackstagePage *page);
    ~PrintPage() override;

    // Stands in for the file dialog of Print to File; tests answer it. It gets the caption, the
    // proposed file and the filters and returns the path.
    using FileHook = std::function<QString(const QString &caption, const QString &proposed,
                                           const QString &filters, QString *selectedFilter)>;
    static void setPrintFileHook(const FileHook &hook);

    // The renderer set to the active document and the view in front.
    PrintRenderer *printRenderer();
    // Prints the active document to the main printer, or to a PDF file while "Print to File" is
    // checked; false when nothing was printed (a cancelled file choice, nothing to print).
    bool quickPrint();
    bool printDocument(QPrinter *printer);
    void updatePaperList();
    void updateOrientation();
    void updateDocToPrint();
    void checkedPaperSizeGallery();
    void getPrintSizeIndex(int &orientation, int &paper) const;
    // The main printer's page sizes; the common sizes when there is no printer.
    QList<QPageSize> printerPageSizes() const;

    QPrinter *printer() const { return m_printer; }
    PrintPreviewWidget *previewWidget() const { return m_printPreview; }
    VlRibbon::RibbonGallery *printerGallery() const { return m_printerGallery; }
    VlRibbon::RibbonGallery *paperGallery() const { return m_paperGallery; }
    VlRibbon::RibbonGallery *orientationGalleryView() const { return m_orientationGallery; }
    VlRibbon::RibbonGalleryGroup *printerGalleryGroup() const { return m_printerGalleryGroup; }
    VlRibbon::RibbonGalleryGroup *orientationGalleryGroup() const { return m_orientationGalleryGroup; }
    VlRibbon::RibbonGalleryGroup *paperGalleryGroup() const { return m_paperGalleryGroup; }
    const QList<QString> &printerNames() const { return m_printerNames; }
    const QList<QString> &orientationIcons() const { return m_orientationIcons; }
    const QList<QString> &paperNames() const { return m_paperNames; }
    const QList<QString> &paperTexts() const { return m_paperTexts; }
    QListWidget *printDocList() const { return m_printDocList; }
    QSpinBox *copiesBox() const { return m_copiesBox; }
    QAction *printToFileAction() const { return m_printToFileAction; }
    StyleButton *printerButton() const { return m_printerButton; }
    StyleButton *orientationButton() const { return m_orientationButton; }
    StyleButton *paperButton() const { return m_paperButton; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    QToolButton *singlePageButton() const { return m_singlePageButton; }
    QToolButton *allPagesButton() const { return m_allPagesButton; }
    QToolButton *fitInViewButton() const { return m_fitInViewButton; }

public slots:
    void printPreview(QPrinter *printer);
    void painterReadyGallery(VlRibbon::RibbonGalleryItem *item);
    void paperSizeGallery(VlRibbon::RibbonGalleryItem *item);
    void orientationGallery(VlRibbon::RibbonGalleryItem *item);
    void numberOfPrint(int copies);
    void printSetupDialog();
    void printPropertyDialog();
    void updatePreviewSliderValue();
    void previewSliderValueChanged(int value);
    // The Documents list: the chosen document becomes the active one, and the page previews
    // and prints it.
    void currentDocChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    VLDocument *activeDocument() const;
    void createGalleryGroups();
    void createPage();
    void createPrinterButton(QWidget *parent);
    void createOrientationButton(QWidget *parent);
    void createPaperSizeButton(QWidget *parent);
    void createDocuments(QWidget *parent);
    void updatePrintDocList();
    QWidget *createPreviewTools(QWidget *parent);
    int lastA4Index() const;
    void showPaper(int index);
    void showOrientation(bool portrait);

    PrintPageHost *m_window = nullptr;
    VlRibbon::RibbonBackstagePage *m_page = nullptr;
    QPrinter *m_printer = nullptr;
    PrintRenderer *m_printRenderer = nullptr;
    PrintPreviewWidget *m_printPreview = nullptr;
    VlRibbon::RibbonGallery *m_printerGallery = nullptr;
    VlRibbon::RibbonGallery *m_paperGallery = nullptr;
    VlRibbon::RibbonGallery *m_orientationGallery = nullptr;
    VlRibbon::RibbonGalleryGroup *m_printerGalleryGroup = nullptr;
    VlRibbon::RibbonGalleryGroup *m_orientationGalleryGroup = nullptr;
    VlRibbon::RibbonGalleryGroup *m_paperGalleryGroup = nullptr;
    QList<QString> m_orientationNames;
    QList<QString> m_printerNames;
    // The printer chosen on the page, by its name in the printer provider.
    QString m_printerName;
    QList<QString> m_orientationIcons;
    QList<QString> m_paperNames;
    QList<QString> m_paperTexts;
    QList<QPageSize> m_pageSizes;
    QListWidget *m_printDocList = nullptr;
    QSpinBox *m_copiesBox = nullptr;
    QAction *m_printToFileAction = nullptr;
    StyleButton *m_printerButton = nullptr;
    StyleButton *m_orientationButton = nullptr;
    StyleButton *m_paperButton = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QToolButton *m_singlePageButton = nullptr;
    QToolButton *m_allPagesButton = nullptr;
    QToolButton *m_fitInViewButton = nullptr;
    static FileHook s_printFileHook;
};

#endif
