/*
 * Runs the print page of the backstage: printer, paper and orientation pickers and the document
 * list on the left, the preview with its zoom tools on the right. One QPrinter and one
 * PrintRenderer serve the whole page. Paper and orientation live in the active document's
 * printConfig; picking one updates that, then the buttons, then the preview. The preview asks for
 * its pages through printPreview, while quickPrint sends the same rendered content to a printer or
 * a file. Galleries and their backing lists share indexes, so they must be filled together.
 */
#include "printpage.h"

#include "imagepath.h"
#include "line.h"
#include "linklabel.h"
#include "mainwindow.h"
#include "printpagehost.h"
#include "msgbox.h"
#include "nofocusdelegate.h"
#include "officepopupmenu.h"
#include "officestyle.h"
#include "printerinfo.h"
#include "printpreviewwidget.h"
#include "printrenderer.h"
#include "printsetupdialog.h"
#include "reportsview.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "resourcestatusview.h"
#include "resourcetableview.h"
#include "stylebutton.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>

// Shared by all print pages. While it is set, quickPrint calls it for the file name and does not
// open the file dialog; an empty hook brings the dialog back.
PrintPage::FileHook PrintPage::s_printFileHook;

namespace {
// Scales a 96 dpi length and cuts off the fraction: at 1.5, spx(45) is 67.5 and becomes 67.
int spx(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// Picks the folder by scale and colour: image32 at exactly 1.0 and image at other scales, with a w
// in front for the white set. A missing white picture falls back to the ordinary one; that second
// call passes false, so it cannot repeat itself.
QString backstageIcon(const QString &file, bool white = false)
{
    const bool big = UnitUtil::dpiScale96() == 1.0;
    const QString set = white ? (big ? QStringLiteral("wimage32") : QStringLiteral("wimage"))
                              : (big ? QStringLiteral("image32") : QStringLiteral("image"));
    const QString path = QStringLiteral(":/backstage/%1/backstage/%2").arg(set, file);
    // Only the light set is drawn: the dark theme, which would want white pictures, is not offered.
    if (white && !QFile::exists(path))
        return backstageIcon(file, false);
    return path;
}

// Width x height in the page size's own unit, shortest form.
QString sizeText(const QPageSize &size)
{
    const QSizeF s = size.definitionSize();
    QString unit;
    // A4 gives "210 mm x 297 mm" and Letter "8.5 in x 11 in". Page sizes defined in other units
    // get an empty text.
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: unit = QStringLiteral(" mm"); break;
    case QPageSize::Inch: unit = QStringLiteral(" in"); break;
    case QPageSize::Point: unit = QStringLiteral(" pt"); break;
    default: return QString();
    }
    return QStringLiteral("%1%2%3%4").arg(s.width()).arg(unit + QStringLiteral(" x ")).arg(s.height()).arg(unit);
}

// These names have a picture of their own in the resources; paperIcon and updatePaperList ask here
// before they build a file name from the paper name.
bool hasPaperPicture(const QString &name)
{
    return name == QLatin1String("A3") || name == QLatin1String("A4") || name == QLatin1String("A5");
}

// A printer of the system is chosen on the printer itself; one that only a test's provider
// knows leaves the printer as it is (it prints to files only).
void usePrinter(QPrinter *printer, const QString &name)
{
    if (printer && !QPrinterInfo::printerInfo(name).isNull() && printer->printerName() != name)
        printer->setPrinterName(name);
}

QPixmap paperIcon(const QString &name)
{
    if (hasPaperPicture(name))
        return QPixmap(backstageIcon(QStringLiteral("2_%1.svg").arg(name), VlRibbon::OfficeStyle::s_isOffice2013Dark));
    // Other papers, and the empty name, get a fully transparent picture, so the icon's place stays
    // occupied and the text keeps its position.
    QPixmap empty(32, 32);
    empty.fill(QColor(255, 255, 255, 0));
    return empty;
}
} // namespace

// The galleries come first because createPage uses the printer and the gallery groups that
// createGalleryGroups makes. The host widget becomes the parent of this object, and the page
// widget must already exist.
PrintPage::PrintPage(PrintPageHost *window, VlRibbon::RibbonBackstagePage *page)
    : QObject(window->hostWidget())
    , m_window(window)
    , m_page(page)
{
    createGalleryGroups();
    createPage();
}

// Both objects are created with new and given no parent, so they have to be deleted here.
PrintPage::~PrintPage()
{
    delete m_printRenderer;
    delete m_printer;
}

void PrintPage::setPrintFileHook(const FileHook &hook)
{
    s_printFileHook = hook;
}

// Asks the printer information provider about the chosen printer. The list comes back filled in
// any case: without a printer, or when the provider knows no sizes for it, seven common sizes
// stand in.
QList<QPageSize> PrintPage::printerPageSizes() const
{
    QList<QPageSize> sizes;
    if (!m_printerName.isEmpty())
        sizes = PrinterInfoProvider::current().supportedPageSizes(m_printerName);
    // Print to File needs no printer: it offers the common sizes.
    if (sizes.isEmpty()) {
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                                         QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid})
            sizes << QPageSize(id);
    }
    return sizes;
}

VLDocument *PrintPage::activeDocument() const
{
    return m_window->activeDocument();
}

// Creates the printer and the three gallery groups. Printers are filled in at once, while papers
// and orientations follow in updatePaperList and updateOrientation, after their buttons and
// galleries exist.
void PrintPage::createGalleryGroups()
{
    m_printer = new QPrinter(QPrinter::HighResolution);
    // The printer itself keeps no margin, so its page layout covers the full sheet.
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    m_printerNames = PrinterInfoProvider::current().printerNames();
    const QString printerIcon = QStringLiteral(":/backstage/image32/backstage/2_print2.svg");
    m_printerGalleryGroup = VlRibbon::RibbonGalleryGroup::createGalleryGroup(m_window->hostWidget());
    m_printerGalleryGroup->setSize(QSize(spx(270), spx(45)));
    // The item id is the position in m_printerNames; painterReadyGallery turns the id back into a
    // name, so the two must stay in the same order.
    for (int i = 0; i < m_printerNames.size(); ++i) {
        VlRibbon::RibbonGalleryItem *item = m_printerGalleryGroup->addItemFromMap(
            m_printerNames.at(i), i, QPixmap(scaledImagePath(printerIcon)), QSize(spx(230), spx(32)), QColor(), 5,
            32, tr("Ready"));
        item->setImagePath(printerIcon);
    }
    m_orientationNames << tr("Portrait Orientation") << tr("Landscape Orientation");
    m_orientationGalleryGroup = VlRibbon::RibbonGalleryGroup::createGalleryGroup(m_window->hostWidget());
    m_orientationGalleryGroup->setSize(QSize(spx(270), spx(45)));
    m_paperGalleryGroup = VlRibbon::RibbonGalleryGroup::createGalleryGroup(m_window->hostWidget());
    m_paperGalleryGroup->setSize(QSize(spx(250), spx(45)));
}

// Builds the widgets in an order that matters: the preview before the tools that read its zoom,
// and the printer button before the paper list, because that button's setup chooses the printer
// whose sizes are listed.
void PrintPage::createPage()
{
    m_printRenderer = new PrintRenderer;
    m_page->setAutoFillBackground(true);
    m_page->setCursor(Qt::ArrowCursor);
    m_printPreview = new PrintPreviewWidget(m_printer, m_page);
    m_printPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_printPreview->setZoomFactor(0.7);
    m_printPreview->setAllPagesViewMode();
    // The preview holds no pages of its own making: whenever it needs them it raises this signal,
    // and printPreview draws them. A call to updatePreview is therefore enough to show a changed
    // setting.
    connect(m_printPreview, &QPrintPreviewWidget::paintRequested, this, &PrintPage::printPreview);
    connect(m_printPreview, &PrintPreviewWidget::zoomFactorChanged, this, &PrintPage::updatePreviewSliderValue);
    // Fitting the page works out the zoom when the preview lays out: the slider follows then.
    connect(m_printPreview, &QPrintPreviewWidget::previewChanged, this, &PrintPage::updatePreviewSliderValue);

    auto *scroll = new QScrollArea(m_page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedWidth(spx(280));
    scroll->setMinimumHeight(spx(840));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *left = new QWidget(scroll);
    left->setFixedWidth(spx(280));
    left->setMinimumHeight(spx(840));
    scroll->setWidget(left);

    auto *printButton = new StyleButton(left);
    printButton->setStyleType(StyleButton::IconCaption);
    printButton->m_captionText = tr("Print");
    printButton->setObjectName(QStringLiteral(":/backstage/image32/backstage/2_print.svg-StyleButton"));
    printButton->setIcon(QPixmap(backstageIcon(QStringLiteral("2_print.svg"))), true);
    printButton->setToolTip(tr("Print your document."));
    printButton->setGeometry(spx(8), spx(10), spx(80), spx(80));
    connect(printButton, &StyleButton::clicked, this, [this] { quickPrint(); });
    auto *title = new QLabel(tr("Print"), left);
    QFont big = title->font();
    big.setPointSize(17);
    title->setFont(big);
    title->setGeometry(spx(100), spx(10), spx(180), spx(30));
    auto *copies = new QLabel(tr("Copies:"), left);
    const int copiesY = UnitUtil::dpiScale96() > 1.0 ? 67 : 62;
    copies->setGeometry(spx(100), spx(copiesY), spx(50), spx(23));
    m_copiesBox = new QSpinBox(left);
    // Setting the range lifts the starting value from 0 to 1. The signal is connected afterwards,
    // so building the box does not touch the printer.
    m_copiesBox->setRange(1, 999);
    m_copiesBox->setGeometry(spx(152), spx(copiesY), spx(50), spx(23));
    connect(m_copiesBox, qOverload<int>(&QSpinBox::valueChanged), this, &PrintPage::numberOfPrint);

    // Takes y unscaled and scales it inside. The rule lies 35 units under the top of the label:
    // the Printer heading at 114 has its rule at 149, and the button below it starts at 156.
    auto heading = [left](const QString &text, int y) {
        auto *label = new QLabel(text, left);
        QFont font = label->font();
        font.setPointSize(15);
        label->setFont(font);
        label->setGeometry(spx(8), spx(y), spx(270), spx(35));
        auto *line = new Line(left);
        line->setGeometry(spx(8), spx(y + 35), spx(270), spx(2));
    };
    heading(tr("Printer"), 114);
    createPrinterButton(left);
    auto *properties = new LinkLabel(left);
    // The address is a placeholder that makes the text a link; a click arrives as linkActivated
    // and opens the dialog.
    properties->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("Printer Properties")));
    properties->setAlignment(Qt::AlignRight);
    properties->setGeometry(spx(100), spx(205), spx(176), spx(20));
    connect(properties, &QLabel::linkActivated, this, &PrintPage::printPropertyDialog);
    heading(tr("Settings"), 232);
    createOrientationButton(left);
    createPaperSizeButton(left);
    auto *setup = new LinkLabel(left);
    setup->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("More Print Setup...")));
    setup->setAlignment(Qt::AlignRight);
    setup->setGeometry(spx(100), spx(380), spx(176), spx(20));
    connect(setup, &QLabel::linkActivated, this, &PrintPage::printSetupDialog);
    heading(tr("Documents"), 407);
    createDocuments(left);

    auto *grid = new QGridLayout(m_page);
    grid->setSpacing(spx(5));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(scroll, 0, 0, 2, 1);
    grid->addWidget(m_printPreview, 0, 1);
    grid->addWidget(createPreviewTools(m_page), 1, 1);
    updatePaperList();
    updateOrientation();
    // The signal covers actions of the whole backstage view, so the refresh runs just when this
    // page is the active one. It picks up a document or view that changed since the page was last
    // shown.
    connect(m_window->backstageView(), &VlRibbon::RibbonBackstageView::actionClicked, this, [this] {
        if (m_window->backstageView()->getActivePage() == m_page)
            updateDocToPrint();
    });
}

// Builds the printer button with its popup and makes the first choice of printer. It sets
// m_printerName, on which printerPageSizes depends.
void PrintPage::createPrinterButton(QWidget *parent)
{
    auto *menu = VlRibbon::OfficePopupMenu::createPopupMenu(parent);
    m_printerGallery = new VlRibbon::RibbonGallery(menu);
    m_printerGallery->setGalleryGroup(m_printerGalleryGroup);
    m_printerGallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes room for one row per printer, 135 units for three of them; with no printers, qMax
    // keeps the height of a single row.
    m_printerGallery->setMinimumSize(spx(270), spx(45) * qMax(1, m_printerNames.size()));
    menu->addWidget(m_printerGallery);
    menu->addSeparator();
    m_printToFileAction = menu->addAction(tr("Print to File"));
    m_printToFileAction->setCheckable(true);
    connect(m_printerGallery, &VlRibbon::RibbonGallery::itemClicked, this, &PrintPage::painterReadyGallery);
    m_printerButton = new StyleButton(parent);
    m_printerButton->setStyleType(StyleButton::IconHeadDetail);
    m_printerButton->setObjectName(QStringLiteral(":/backstage/image32/backstage/2_print2.svg-StyleButton"));
    m_printerButton->setIcon(QPixmap(backstageIcon(QStringLiteral("2_print2.svg"))), true);
    const QString defaultPrinter = PrinterInfoProvider::current().defaultPrinterName();
    if (m_printerNames.isEmpty()) {
        m_printerName.clear();
        m_printerButton->m_headText = tr("No printer");
        m_printerButton->m_detailText = tr("Unavailable");
    } else {
        // The system's default printer is preferred, but it counts only if it is in the list;
        // otherwise the first entry is taken. The name, the button text and the checked row then
        // all describe the same printer.
        m_printerName = m_printerNames.contains(defaultPrinter) ? defaultPrinter : m_printerNames.first();
        usePrinter(m_printer, m_printerName);
        m_printerButton->m_headText = m_printerName;
        m_printerButton->m_detailText = tr("Ready");
        m_printerGallery->setCheckedIndex(m_printerNames.indexOf(m_printerName));
    }
    m_printerButton->setToolTip(tr("Get your printer ready."));
    m_printerButton->setMenu(menu);
    m_printerButton->setPopupMode(QToolButton::InstantPopup);
    m_printerButton->setGeometry(spx(8), spx(156), spx(270), spx(45));
}

// The button starts without text or icon; showOrientation supplies both once the document's
// orientation is known.
void PrintPage::createOrientationButton(QWidget *parent)
{
    auto *menu = VlRibbon::OfficePopupMenu::createPopupMenu(parent);
    m_orientationGallery = new VlRibbon::RibbonGallery(menu);
    m_orientationGallery->setGalleryGroup(m_orientationGalleryGroup);
    m_orientationGallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_orientationGallery->setMinimumSize(spx(270), spx(90));
    menu->addWidget(m_orientationGallery);
    connect(m_orientationGallery, &VlRibbon::RibbonGallery::itemClicked, this, &PrintPage::orientationGallery);
    m_orientationButton = new StyleButton(parent);
    m_orientationButton->setStyleType(StyleButton::IconSideText);
    m_orientationButton->setObjectName(QStringLiteral(":/backstage/image32/backstage/1_portrait.svg-StyleButton"));
    m_orientationButton->setToolTip(tr("Orientation"));
    m_orientationButton->setMenu(menu);
    m_orientationButton->setPopupMode(QToolButton::InstantPopup);
    m_orientationButton->setGeometry(spx(8), spx(278), spx(270), spx(45));
}

void PrintPage::createPaperSizeButton(QWidget *parent)
{
    auto *menu = VlRibbon::OfficePopupMenu::createPopupMenu(parent);
    m_paperGallery = new VlRibbon::RibbonGallery(menu);
    m_paperGallery->setObjectName(QStringLiteral("m_paperSizePopupGallery"));
    m_paperGallery->setGalleryGroup(m_paperGalleryGroup);
    // The popup is 400 units high and a row is 45, so fewer than nine papers are visible at once;
    // the bar stays on for longer lists.
    m_paperGallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_paperGallery->setMinimumSize(spx(270), spx(400));
    menu->addWidget(m_paperGallery);
    connect(m_paperGallery, &VlRibbon::RibbonGallery::itemClicked, this, &PrintPage::paperSizeGallery);
    m_paperButton = new StyleButton(parent);
    m_paperButton->setStyleType(StyleButton::IconHeadDetail);
    m_paperButton->setIcon(paperIcon(QString()), true);
    // Stands on the button until showPaper replaces it with the name and size of a real entry.
    m_paperButton->m_headText = tr("Paper");
    m_paperButton->m_detailText = tr("8.5 in x 11 in ");
    m_paperButton->setToolTip(tr("Printing paper size."));
    m_paperButton->setMenu(menu);
    m_paperButton->setPopupMode(QToolButton::InstantPopup);
    m_paperButton->setGeometry(spx(8), spx(330), spx(270), spx(45));
}

// Creates the list empty; updatePrintDocList fills it whenever the page is refreshed. Selecting a
// row is what switches documents, through currentDocChanged.
void PrintPage::createDocuments(QWidget *parent)
{
    m_printDocList = new QListWidget(parent);
    m_printDocList->setObjectName(QStringLiteral("printDocList"));
    m_printDocList->setMovement(QListView::Static);
    m_printDocList->setResizeMode(QListView::Adjust);
    m_printDocList->setItemDelegate(new NoFocusDelegate(m_printDocList));
    m_printDocList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_printDocList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_printDocList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_printDocList->setIconSize(QSize(spx(24), spx(24)));
    m_printDocList->setStyleSheet(QStringLiteral(
        "QListWidget { border: 0.5px solid rgb(240, 240, 240); outline: 0; }"
        "QListWidget::item { border: none; }"
        "QListWidget::item:hover { background: #d8e1f2; color: #3c3c3c; }"
        "QListWidget::item:selected { background: #bdc1cc; color: #3c3c3c; }"));
    m_printDocList->setGeometry(spx(8), spx(450), spx(274), spx(200));
    connect(m_printDocList, &QListWidget::currentItemChanged, this, &PrintPage::currentDocChanged);
}

void PrintPage::updatePrintDocList()
{
    if (!m_printDocList)
        return;
    // Clearing the list and marking the current row would otherwise raise currentItemChanged and
    // send currentDocChanged off to switch documents during a mere refresh.
    const QSignalBlocker blocker(m_printDocList);
    m_printDocList->clear();
    // The same picture on a chosen row: the style would grey it.
    QIcon icon;
    icon.addFile(backstageIcon(QStringLiteral("1_folder.svg")), QSize(), QIcon::Normal);
    icon.addFile(backstageIcon(QStringLiteral("1_folder.svg")), QSize(), QIcon::Selected);
    // isHidden tells whether the splitter itself was hidden. isVisible would also be false when a
    // parent is not on screen, which is not the question here.
    const bool tasksShown = m_window->taskSplitter() && !m_window->taskSplitter()->isHidden();
    for (VLDocument *doc : qAsConst(MainWindow::documents())) {
        auto *item = new QListWidgetItem(icon, doc->fileName, m_printDocList);
        item->setToolTip(doc->filePath.isEmpty() ? doc->fileName : doc->filePath);
        item->setSizeHint(QSize(spx(40), spx(40)));
        // The document's address is stored as a plain number that serves as a key.
        // currentDocChanged compares it with the open documents and does not turn it back into a
        // pointer.
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(doc)));
        if (doc == activeDocument() && tasksShown)
            m_printDocList->setCurrentItem(item);
    }
    // With the task views hidden no row is current, so a click on the active document's row still
    // counts as a change and brings its tasks back.
    if (!tasksShown)
        m_printDocList->setCurrentItem(nullptr);
}

// Makes the chosen document the active one with its task views showing, then refreshes the paper,
// orientation, page mode and zoom. Losing the current row, or a key that matches no open document,
// changes nothing.
void PrintPage::currentDocChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    const auto key = current->data(Qt::UserRole).value<quintptr>();
    VLDocument *doc = nullptr;
    for (VLDocument *each : qAsConst(MainWindow::documents())) {
        if (reinterpret_cast<quintptr>(each) == key)
            doc = each;
    }
    if (!doc)
        return;
    // What prints is the task sheet and chart of the chosen document.
    if (!m_window->taskSplitter() || m_window->taskSplitter()->isHidden())
        m_window->checkGanttViewActions();
    // The splitter is tested again because the call above may have changed its state.
    if (doc != activeDocument() || !m_window->taskSplitter() || m_window->taskSplitter()->isHidden())
        m_window->activeDocChanged(doc);
    // Paper and orientation are the document's own.
    checkedPaperSizeGallery();
    // The new document is shown in the page mode and fit that the tool buttons have checked, so
    // switching documents keeps the user's view.
    if (m_allPagesButton->isChecked())
        m_printPreview->setAllPagesViewMode();
    else
        m_printPreview->setSinglePageViewMode();
    if (m_fitInViewButton->isChecked())
        m_printPreview->fitInView();
    else
        m_printPreview->fitToWidth();
    m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

// Builds the row of view buttons, the zoom text and the slider. The buttons form two independent
// pairs: single page or all pages, and fit to view or fit to width.
QWidget *PrintPage::createPreviewTools(QWidget *parent)
{
    auto *tools = new QWidget(parent);
    tools->setMinimumWidth(240);
    tools->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(tools);
    row->setContentsMargins(5, 5, 13, 18);
    row->setSpacing(6);
    auto tool = [tools, row](const QString &icon, const QString &tip) {
        auto *button = new QToolButton(tools);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setMinimumSize(23, 23);
        button->setIconSize(QSize(20, 20));
        button->setIcon(QIcon(backstageIcon(icon)));
        button->setObjectName(QStringLiteral(":/backstage/image32/backstage/") + icon);
        button->setToolTip(tip);
        row->addWidget(button);
        return button;
    };
    m_singlePageButton = tool(QStringLiteral("2_singlepage.svg"), tr("Single page fits in the view."));
    m_allPagesButton = tool(QStringLiteral("2_allpage.svg"), tr("The whole page matches the view."));
    m_fitInViewButton = tool(QStringLiteral("2_fitview.svg"), tr("Page fits in view"));
    QToolButton *fitWidth = tool(QStringLiteral("2_fitwidth.svg"), tr("Page matches width of the view"));
    // Auto-exclusive buttons with the same parent form a single group. Giving the fit buttons this
    // property too would mix the two pairs, so their click handlers keep them apart by hand.
    m_singlePageButton->setAutoExclusive(true);
    m_allPagesButton->setAutoExclusive(true);
    m_allPagesButton->setChecked(true);
    m_fitInViewButton->setChecked(true);
    connect(m_singlePageButton, &QToolButton::clicked, this, [this] {
        m_printPreview->setSinglePageViewMode();
        updatePreviewSliderValue();
    });
    connect(m_allPagesButton, &QToolButton::clicked, this, [this] {
        m_printPreview->setAllPagesViewMode();
        updatePreviewSliderValue();
    });
    connect(m_fitInViewButton, &QToolButton::clicked, this, [this, fitWidth] {
        fitWidth->setChecked(false);
        // A click on a checkable button that is already checked switches it off; setting it again
        // keeps one of the pair marked. setChecked does not raise clicked, so the handler is not
        // entered twice.
        m_fitInViewButton->setChecked(true);
        m_printPreview->fitInView();
        updatePreviewSliderValue();
    });
    connect(fitWidth, &QToolButton::clicked, this, [this, fitWidth] {
        m_fitInViewButton->setChecked(false);
        fitWidth->setChecked(true);
        m_printPreview->fitToWidth();
        updatePreviewSliderValue();
    });
    row->addSpacing(10);
    row->addStretch();
    m_zoomLabel = new QLabel(tools);
    m_zoomLabel->setMinimumWidth(40);
    m_zoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_zoomLabel);
    m_zoomSlider = new QSlider(Qt::Horizontal, tools);
    m_zoomSlider->setMinimumWidth(120);
    // The slider counts in percent: 10 to 200 stands for zoom factors from 0.1 to 2.0.
    m_zoomSlider->setRange(10, 200);
    m_zoomSlider->setPageStep(10);
    row->addWidget(m_zoomSlider);
    connect(m_zoomSlider, &QSlider::valueChanged, this, &PrintPage::previewSliderValueChanged);
    // Brings the slider and its text to the preview's present zoom, which is why the preview has
    // to exist before the tools.
    updatePreviewSliderValue();
    return tools;
}

// Refills the gallery for the current printer. The item id, m_pageSizes, m_paperNames and
// m_paperTexts all use the same index, so they are cleared and filled together. No paper is
// selected here; callers follow up with showPaper or checkedPaperSizeGallery.
void PrintPage::updatePaperList()
{
    if (!m_printer || !m_paperGalleryGroup)
        return;
    m_paperGalleryGroup->clear();
    m_paperNames.clear();
    m_paperTexts.clear();
    m_pageSizes = printerPageSizes();
    for (int i = 0; i < m_pageSizes.size(); ++i) {
        const QPageSize &size = m_pageSizes.at(i);
        const QString text = sizeText(size);
        VlRibbon::RibbonGalleryItem *item = m_paperGalleryGroup->addItemFromMap(
            size.name(), i, paperIcon(size.name()), QSize(spx(230), spx(32)), QColor(), 5, 32, text);
        if (hasPaperPicture(size.name()))
            item->setImagePath(backstageIcon(QStringLiteral("2_%1.svg").arg(size.name())));
        m_paperNames << size.name();
        m_paperTexts << text;
    }
}

// Fills the gallery so that id 0 is portrait and id 1 landscape. orientationGallery and
// showOrientation rely on these numbers, and the icons and names are listed in the same order.
void PrintPage::updateOrientation()
{
    m_orientationIcons = {backstageIcon(QStringLiteral("1_portrait.svg")),
                          backstageIcon(QStringLiteral("1_landscape.svg"))};
    m_orientationGalleryGroup->clear();
    for (int i = 0; i < m_orientationNames.size(); ++i)
        m_orientationGalleryGroup->addItemFromMap(m_orientationNames.at(i), i, QPixmap(m_orientationIcons.value(i)),
                                                  QSize(spx(250), spx(40)), QColor(), 3, 32, QString());
}

// The fallback when a wanted paper is not offered. Without an A4 it gives 0, the first paper; for
// an empty list that index is out of range too, and showPaper then does nothing.
int PrintPage::lastA4Index() const
{
    const int index = m_paperNames.lastIndexOf(QStringLiteral("A4"));
    return index < 0 ? 0 : index;
}

// Makes the button, the gallery and the printer agree on one paper. It leaves the document's
// printConfig alone, so it can be used for a fallback without changing what the document asks for.
void PrintPage::showPaper(int index)
{
    if (index < 0 || index >= m_pageSizes.size())
        return;
    m_paperButton->setIcon(paperIcon(m_paperNames.at(index)), true);
    m_paperButton->m_headText = m_paperNames.at(index);
    m_paperButton->m_detailText = m_paperTexts.at(index);
    m_paperButton->update();
    m_paperGallery->setCheckedIndex(index);
    // The printer is touched just when its page has another name.
    if (m_printer->pageLayout().pageSize().name() != m_paperNames.at(index))
        m_printer->setPageSize(m_pageSizes.at(index));
}

// Updates the button and the gallery alone; the orientation itself stays in the document, from
// which the callers read it.
void PrintPage::showOrientation(bool portrait)
{
    const int index = portrait ? 0 : 1;
    m_orientationButton->m_sideText = m_orientationNames.value(index);
    m_orientationButton->setIcon(QPixmap(m_orientationIcons.value(index)), true);
    m_orientationButton->update();
    m_orientationGallery->setCheckedIndex(index);
}

// Finds the listed paper for the document's stored width and height, each within 0.01, and takes
// the first hit: 210 by 297 selects A4. Without a hit the fallback paper is shown while the
// document keeps its own numbers.
void PrintPage::checkedPaperSizeGallery()
{
    if (!activeDocument())
        return;
    const VLPrintConfig &config = activeDocument()->printConfig;
    int match = -1;
    for (int i = 0; i < m_pageSizes.size() && match < 0; ++i) {
        const QSizeF size = m_pageSizes.at(i).definitionSize();
        if (qAbs(size.width() - config.width) < 0.01 && qAbs(size.height() - config.height) < 0.01)
            match = i;
    }
    showPaper(match >= 0 ? match : lastA4Index());
    // The button shows the document's orientation whether or not its paper matched.
    showOrientation(config.portrait);
}

// Brings the page up to date when it is opened. Paper comes first, since the preview draws with
// the printer's page size; the page mode follows the checked button, and the zoom starts again at
// fitting the view.
void PrintPage::updateDocToPrint()
{
    if (!activeDocument() || !m_printPreview)
        return;
    checkedPaperSizeGallery();
    if (m_singlePageButton->isChecked())
        m_printPreview->setSinglePageViewMode();
    else
        m_printPreview->setAllPagesViewMode();
    m_printPreview->fitInView();
    m_fitInViewButton->setChecked(true);
    updatePrintDocList();
    m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

void PrintPage::painterReadyGallery(VlRibbon::RibbonGalleryItem *item)
{
    if (!item)
        return;
    m_printerGallery->setCheckedItem(item);
    // The id is the position in m_printerNames. Picking the printer already in use stops here, so
    // its copies and paper are not reset.
    const int index = item->id();
    if (index < 0 || index >= m_printerNames.size() || m_printerNames.at(index) == m_printerName)
        return;
    m_printerButton->m_headText = m_printerNames.at(index);
    m_printerButton->m_detailText = tr("Ready");
    m_printerButton->update();
    // Read before the printer changes, because changing it can alter the page layout. The name is
    // looked up again below in the new printer's list.
    const QString paper = m_printer->pageLayout().pageSize().name();
    m_printerName = m_printerNames.at(index);
    usePrinter(m_printer, m_printerName);
    // If the box showed another number, this also reaches the printer through numberOfPrint.
    m_copiesBox->setValue(1);
    updatePaperList();
    // Keeps the paper if the new printer offers one of the same name, and otherwise goes to A4 or
    // the first entry. The document's own setting is not rewritten.
    const int kept = m_paperNames.indexOf(paper);
    showPaper(kept >= 0 ? kept : lastA4Index());
    if (m_printPreview)
        m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

// Stores the picked paper in the active document and then shows it. Without a document nothing
// changes, since there would be nowhere to keep the choice.
void PrintPage::paperSizeGallery(VlRibbon::RibbonGalleryItem *item)
{
    if (!activeDocument() || !item)
        return;
    const int index = item->id();
    if (index < 0 || index >= m_pageSizes.size())
        return;
    const QPageSize &size = m_pageSizes.at(index);
    VLPrintConfig &config = activeDocument()->printConfig;
    const QSizeF definition = size.definitionSize();
    config.width = definition.width();
    config.height = definition.height();
    // The unit has to go with the two numbers: Letter is stored as 8.5, 11 and unit 5, A4 as 210,
    // 297 and unit 1. For other units the previous value stays.
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: config.unit = 1; break;
    case QPageSize::Inch: config.unit = 5; break;
    case QPageSize::Point: config.unit = 10; break;
    default: break;
    }
    showPaper(index);
    m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

// Writes the choice to the document, which printRenderer hands to the renderer; the shared
// printer's layout is not changed here. Id 0 is portrait, and the other id means landscape.
void PrintPage::orientationGallery(VlRibbon::RibbonGalleryItem *item)
{
    if (!activeDocument() || !item)
        return;
    activeDocument()->printConfig.portrait = item->id() == 0;
    showOrientation(activeDocument()->printConfig.portrait);
    m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

// With collation, two copies of a two-page document come out as 1, 2, 1, 2 and not as 1, 1, 2, 2.
void PrintPage::numberOfPrint(int copies)
{
    m_printer->setCollateCopies(true);
    m_printer->setCopyCount(copies);
}

// Reports the checked rows of the two galleries, with -1 standing for no row. A missing
// orientation becomes 0, which is portrait.
void PrintPage::getPrintSizeIndex(int &orientation, int &paper) const
{
    orientation = m_orientationGallery ? m_orientationGallery->checkedIndex() : -1;
    paper = m_paperGallery ? m_paperGallery->checkedIndex() : -1;
    if (orientation < 0)
        orientation = 0;
    else if (paper < 0)
        paper = lastA4Index();
}

void PrintPage::printSetupDialog()
{
    if (!activeDocument())
        return;
    int orientation = -1;
    int paper = -1;
    getPrintSizeIndex(orientation, paper);
    // printRenderer() first gives the renderer the present document and views, so the content size
    // the dialog receives belongs to what is on screen.
    PrintSetupDialog dialog(activeDocument(), printRenderer()->printContentRect(), m_window->hostWidget());
    // The paper index can still be -1 after getPrintSizeIndex, so it is checked before at() uses
    // it.
    if (paper >= 0 && paper < m_pageSizes.size())
        dialog.setPrintSizeIndex(orientation, m_pageSizes.at(paper));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's settings replace the document's as a whole, and only after it was accepted;
    // cancelling leaves the document and the preview alone.
    activeDocument()->printConfig = dialog.config();
    m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

// The dialog works directly on the shared printer, so its changes apply to later jobs as well. Its
// result is not examined: the preview is redrawn after a cancel too.
void PrintPage::printPropertyDialog()
{
    if (m_printerNames.isEmpty()) {
        MsgBox::information(m_window->hostWidget(), tr("Print property"), tr("No printer available."), tr("OK"));
        return;
    }
    QPrintDialog dialog(m_printer, m_window->hostWidget());
    dialog.exec();
    m_printPreview->updatePreview();
    updatePreviewSliderValue();
}

// Carries the preview's zoom over to the slider and the text; a factor of 0.5 reads 50%. It does
// nothing while the preview or slider does not exist, so early signals from the preview do no
// harm.
void PrintPage::updatePreviewSliderValue()
{
    if (!m_printPreview || !m_zoomSlider)
        return;
    const int zoom = int(m_printPreview->zoomFactor() * 100);
    // Keeps the value from travelling back to the preview. At a zoom of 250% the slider stops at
    // 200, and without the blocker that would force the preview down to 200% as well.
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(zoom);
    m_zoomLabel->setText(QStringLiteral("%1%2").arg(zoom).arg(QLatin1Char('%')));
}

// The opposite direction, from a user's move of the slider to the preview: 150 becomes a factor of
// 1.5.
void PrintPage::previewSliderValueChanged(int value)
{
    m_zoomLabel->setText(QStringLiteral("%1%2").arg(value).arg(QLatin1Char('%')));
    m_printPreview->setZoomFactor(value * 0.01);
}

// Hands out the one renderer after setting it up for the present state of the window. Documents
// and views can change between uses, so callers should fetch it here each time and not keep it.
PrintRenderer *PrintPage::printRenderer()
{
    if (!m_printRenderer)
        m_printRenderer = new PrintRenderer;
    PrintRenderer::Source source = PrintRenderer::Source::None;
    // The first view that is not hidden decides the content: tasks, then resources, then the
    // report. With no document, or with all three hidden, the source stays None.
    if (activeDocument()) {
        if (m_window->taskSplitter() && !m_window->taskSplitter()->isHidden())
            source = PrintRenderer::Source::Tasks;
        else if (m_window->resourceSplitter() && !m_window->resourceSplitter()->isHidden())
            source = PrintRenderer::Source::Resources;
        else if (m_window->reportsView() && !m_window->reportsView()->isHidden())
            source = PrintRenderer::Source::Report;
    }
    m_printRenderer->setDocument(activeDocument());
    m_printRenderer->setTaskViews(m_window->treeView(), m_window->ganttView());
    m_printRenderer->setResourceViews(m_window->resourceTableView(), m_window->resourceStatusView());
    m_printRenderer->setReportView(m_window->reportsView());
    m_printRenderer->setSource(source);
    return m_printRenderer;
}

// Answers the preview's request for pages. It goes through printRenderer, as printDocument does,
// so both use the same document and source.
void PrintPage::printPreview(QPrinter *printer)
{
    if (!activeDocument() || !printer)
        return;
    // The preview's own printer takes the main printer's paper, so that it shows what prints.
    printer->setPageSize(m_printer->pageLayout().pageSize());
    printRenderer()->preview(printer);
}

bool PrintPage::printDocument(QPrinter *printer)
{
    if (!activeDocument() || !printer)
        return false;
    PrintRenderer *renderer = printRenderer();
    // The renderer gets the host window just when that is on screen, and null otherwise. A failure
    // is reported with the renderer's own text.
    if (renderer->print(printer, m_window->hostWidget()->isVisible() ? m_window->hostWidget() : nullptr))
        return true;
    MsgBox::information(m_window->hostWidget(), tr("Print"), renderer->errorString(), tr("OK"));
    return false;
}

// Sends the job to a file or to the printer, depending on the checked menu action. Either way it
// sets both the format and the file name, because the shared printer remembers those of the job
// before. Returns false when nothing was printed.
bool PrintPage::quickPrint()
{
    if (!m_printer || !activeDocument())
        return false;
    if (m_printToFileAction && m_printToFileAction->isChecked()) {
        QString folder = VLDocument::s_config.recentFileManager.recentFileFolder;
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A document saved as plan.abc puts plan after the folder as the suggested name; one that
        // was never saved offers the folder alone.
        if (!activeDocument()->filePath.isEmpty())
            folder += QLatin1Char('/') + QFileInfo(activeDocument()->filePath).completeBaseName();
        const QString filters = tr("Print Files (*.prn);;All Files (*.*)");
        const QString path = s_printFileHook
            ? s_printFileHook(tr("Print to File"), folder, filters, nullptr)
            : QFileDialog::getSaveFileName(m_window->hostWidget(), tr("Print to File"), folder, filters);
        // A cancelled choice of file prints nothing: the job must not go to a physical printer.
        if (path.isEmpty())
            return false;
        // The folder is remembered once a file is chosen, whether or not the printing succeeds.
        VLDocument::s_config.recentFileManager.recentFileFolder = QFileInfo(path).absolutePath();
        // This format lets Qt write the file itself, so no installed printer is needed.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(path);
        // Printing to a file holds for one job; the next click goes to the printer unless the
        // action is checked again.
        m_printToFileAction->setChecked(false);
    } else {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        // An empty name turns file output off; otherwise a file name left from an earlier job
        // would catch this one as well.
        m_printer->setOutputFileName(QString());
    }
    return printDocument(m_printer);
}
