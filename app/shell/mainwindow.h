#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "ribbonwindow.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QMenu;
class QListWidget;
class QPrinter;
class QSplitter;
class TaskSplit;
class QStackedWidget;
class QTableWidgetItem;
class QTimer;
class QToolButton;
class QComboBox;
class QSpinBox;
class QSlider;
class VLFontComboBox;
class QUrl;
class QMimeData;
class VLDocument;
class VLTaskCollection;
class GtTreeView;
class GanttGraphicsView;
class ReportsView;
class ResourceTableView;
class ResourceStatusView;
class ResourceTableRow;
class VLTaskInfo;
class MdiTitle;
class HyperLinkPage;
class ProjectPage;
class TaskPage;
class LinkPage;
class WidgetGalleryUndo;
class PrintPreviewWidget;
class FindReplaceDialog;
class SpellCheckWidget;
class SizeComboBox;
class StyleButton;
class TableWidget;
class DocBtnItem;
class DockTitleBar;
class DockWidget;
class Line;
class QFrame;
class QPropertyAnimation;
class PrintRenderer;
class QPageSize;

namespace VlRibbon {
class OfficePopupMenu;
class RibbonBackstagePage;
class RibbonBackstageView;
class RibbonGallery;
class RibbonGalleryGroup;
class RibbonGalleryItem;
class RibbonGroup;
class RibbonPage;
} // namespace VlRibbon

// The program's one main window: document area, ribbon, quick-access bar and backstage. Its members
// are the shared state of the interface; the views and commands that are not built yet stay null
// or disabled.
class MainWindow : public RibbonWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    bool isCurrentBackstagePage(QWidget *page) const;

    // --- The document list. Documents are made only by newDocument and deleted only by removeDocument.
    VLDocument *newDocument();
    void removeDocument(VLDocument *doc);
    // Index of the document with exactly this file path, or -1.
    static int isDocumentOpened(const QString &filePath);
    static VLDocument *docByIndex(int index);
    void setActDocument(VLDocument *doc);
    // Asks whether to save a changed document; true when it may close. A cancelled question, a
    // cancelled file dialog and a failed save keep it open.
    bool canClose(VLDocument *doc);
    // Closes one document after the save question and makes its left neighbour (else the next one)
    // active; false when the document stays open.
    bool closeDocument(VLDocument *doc);
    // The list style in the program's light colours for a selector and a border width.
    static QString getStyleSheet(const QString &selector, const QString &borderWidth);

    // Stands in for the file dialog of the close question and of Save; tests answer it. It gets the
    // caption, the proposed file and the filters, sets the chosen filter and returns the path.
    using SaveNameHook = std::function<QString(const QString &caption, const QString &proposed,
                                               const QString &filters, QString *selectedFilter)>;
    static void setSaveNameHook(const SaveNameHook &hook);
    // Opens a project file and makes it the active document; false (with a message for a damaged
    // file) when it cannot be read. A suffix the program does not open is refused without a message.
    bool openFile(const QString &filePath, const QString &docPath);
    // The Excel branch of an export: the column-mapping dialog, then the writer; the written
    // file is opened by the desktop unless s_openExportedFile is off (tests).
    bool exportWorkbook(const QString &filePath);
    static bool s_openExportedFile;
    // Autosave interval in milliseconds for a setting in seconds: never below a minute.
    static int autoSaveInterval(qint64 seconds);
    // 140, 120 and 1670 x 840, or the screen's free area when that does not hold it.
    static QRect defaultGeometry();
    QTimer *autoSaveTimer() const { return m_autoSaveTimer; }

    // --- Backstage pages, export and recovery.
    // Stands in for the open-file dialog of the Open page; it gets the caption, start folder and
    // filters and returns the chosen path.
    using OpenNameHook = std::function<QString(const QString &caption, const QString &folder, const QString &filters)>;
    static void setOpenNameHook(const OpenNameHook &hook);
    // The save-file dialog, or the save-name hook when one is set.
    static QString askSaveName(QWidget *parent, const QString &caption, const QString &proposed,
                               const QString &filters, QString *selectedFilter);
    // Hands an address to the desktop; tests replace it to see what would have been opened.
    using UrlOpener = std::function<bool(const QUrl &url)>;
    static void setUrlOpener(const UrlOpener &opener);
    static bool openUrl(const QUrl &url);
    // The help commands' addresses, in the order Tutorial, FAQ, Shortcut Key, Home Page, Contact Us.
    // Empty by default; a command without a usable address is disabled.
    static QStringList s_helpAddresses;
    static bool isOpenableAddress(const QUrl &url);
    void updateHelpCommands();
    // Writes a copy of the active document as PDF, Excel or MS Project XML by the filter; false,
    // after a message, when nothing was written.
    bool exportToFile(QString &path, const QString &filter);
    // Opens an autosave copy as a changed document without a path, named after its original.
    bool openRecoveryCopy(const QString &path);
    // The name of the document an autosave copy was made from.
    static QString originalNameOfCopy(const QString &copyPath);
    // Writes the autosave copy of every changed document.
    void autoSaveDocuments();
    // Opens the dropped project files and workbooks (local files only) and records them; true
    // when one was opened. The chart hands its drops here too.
    bool drop(const QMimeData *data);
    static QStringList droppedFiles(const QMimeData *data);

    // --- The page in front: 0 the Gantt page, 1 the resource page, 2 the report view, -1 none.
    int currentView() const;
    void showView(int view);
    // Unchecks the report commands; unless onlyUncheck, checks the one of kind and unchecks the
    // view commands.
    void updateReportsBtnChecked(int kind, bool onlyUncheck);
    // Gives (true) or takes away (false) the commands that only the Gantt page serves.
    void setChangeViewBtn(bool enable);

    // --- Members shared with the views, commands and reports.
    GtTreeView *m_treeView = nullptr;
    GanttGraphicsView *m_ganttView = nullptr;
    ReportsView *m_reportsView = nullptr;
    ResourceTableView *m_resourceTableView = nullptr;
    ResourceStatusView *m_resourceStatusView = nullptr;
    QSplitter *m_taskSplitter = nullptr;
    QSplitter *m_resourceSplitter = nullptr;
    TaskSplit *m_taskSplit = nullptr;
    bool m_resourceSplitterSized = false;
    QWidget *m_documentArea = nullptr;
    QLabel *m_welcomeLabel = nullptr;
    MdiTitle *m_mdiTitle = nullptr;
    HyperLinkPage *m_hyperLinkPage = nullptr;
    VLDocument *m_activeDoc = nullptr;
    int m_docCounter = 1;
    int m_themeIndex = 0;
    VlRibbon::RibbonPage *m_homePage = nullptr;
    VlRibbon::RibbonPage *m_viewPage = nullptr;
    VlRibbon::RibbonPage *m_reportsPage = nullptr;
    VlRibbon::RibbonGroup *m_groupClipboard = nullptr;
    VlRibbon::RibbonGroup *m_groupFont = nullptr;
    VlRibbon::RibbonGroup *m_groupGeneral = nullptr;
    VlRibbon::RibbonGroup *m_groupEditing = nullptr;
    VlRibbon::RibbonGroup *m_groupZoom = nullptr;
    VlRibbon::RibbonGroup *m_groupExpand = nullptr;
    VlRibbon::RibbonGroup *m_groupColumns = nullptr;
    VlRibbon::RibbonGroup *m_groupHomeShowView = nullptr;
    VlRibbon::RibbonGroup *m_groupRepShowView = nullptr;
    VlRibbon::RibbonGroup *m_groupCostReports = nullptr;
    VlRibbon::RibbonGroup *m_groupWorkReports = nullptr;
    VlRibbon::RibbonGallery *m_themeGallery = nullptr;
    VlRibbon::RibbonGallery *m_themePopupGallery = nullptr;
    VlRibbon::RibbonGalleryGroup *m_themeGalleryGroup = nullptr;
    QPrinter *m_printer = nullptr;
    PrintPreviewWidget *m_printPreview = nullptr;
    VlRibbon::RibbonGallery *m_printerGallery = nullptr;
    VlRibbon::RibbonGallery *m_paperGallery = nullptr;
    VlRibbon::RibbonGallery *m_orientationGallery = nullptr;
    VlRibbon::RibbonGalleryGroup *m_printerGalleryGroup = nullptr;
    VlRibbon::RibbonGalleryGroup *m_orientationGalleryGroup = nullptr;
    VlRibbon::RibbonGalleryGroup *m_paperGalleryGroup = nullptr;
    QList<QString> m_orientationNames;
    QList<QString> m_printerNames;
    QList<QString> m_orientationIcons;
    QList<QString> m_paperNames;
    QList<QString> m_paperTexts;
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
    TableWidget *m_exportSideList = nullptr;
    QStackedWidget *m_exportPaneStack = nullptr;
    QTableWidgetItem *m_exportItem = nullptr;
    QStackedWidget *m_optionsPaneStack = nullptr;
    TableWidget *m_optionsSideList = nullptr;
    QComboBox *m_dateFormatCombo = nullptr;
    QComboBox *m_currencyCombo = nullptr;
    QComboBox *m_languageCombo = nullptr;
    QList<QString> m_dockPageTitles;
    DockWidget *m_dockWidget = nullptr;
    DockTitleBar *m_dockTitleBar = nullptr;
    QStackedWidget *m_dockPageStack = nullptr;
    QList<QToolButton *> m_dockButtons;
    Line *m_dockButtonLine = nullptr;
    QPropertyAnimation *m_dockMinWidthAnimation = nullptr;
    QPropertyAnimation *m_dockMaxWidthAnimation = nullptr;
    int m_dockAnimationSteps = 0;
    bool m_taskPageFirstSize = true;
    bool m_dockCollapsed = false;
    bool m_dockIdle = true;
    ProjectPage *m_projectPage = nullptr;
    TaskPage *m_taskPage = nullptr;
    LinkPage *m_linkPage = nullptr;
    QAction *m_undoAction = nullptr;
    VlRibbon::OfficePopupMenu *m_undoMenu = nullptr;
    VlRibbon::RibbonGalleryGroup *m_undoGalleryGroup = nullptr;
    WidgetGalleryUndo *m_undoGallery = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_printAction = nullptr;
    // Home commands by caption, in ribbon order; view, view-switch and report commands likewise.
    QList<QAction *> m_homeActions;
    FindReplaceDialog *m_findPanel = nullptr;
    SpellCheckWidget *m_spellPanel = nullptr;
    VLFontComboBox *m_fontFamilyBox = nullptr;
    SizeComboBox *m_fontSizeBox = nullptr;
    QList<QToolButton *> m_fontButtons;
    QList<QAction *> m_viewActions;
    QList<QAction *> m_viewSwitchActions;
    QList<QAction *> m_reportActions;
    QList<QAction *> m_helpActions;
    VlRibbon::RibbonBackstageView *m_backstageView = nullptr;
    VlRibbon::RibbonBackstagePage *m_openPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_newPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_savePage = nullptr;
    VlRibbon::RibbonBackstagePage *m_saveAsPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_printPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_exportPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_optionsPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_closePage = nullptr;
    VlRibbon::RibbonBackstagePage *m_exitPage = nullptr;
    QList<DocBtnItem *> m_docItems;
    QListWidget *m_recentFileList = nullptr;
    QListWidget *m_recentFolderList = nullptr;
    TableWidget *m_openSideList = nullptr;
    TableWidget *m_saveAsSideList = nullptr;
    QStackedWidget *m_openPaneStack = nullptr;
    QStackedWidget *m_saveAsPaneStack = nullptr;
    int m_openRow = 0;
    int m_saveAsRow = 0;
    QListWidget *m_saveFolderList = nullptr;

    // --- Printing (mainwindowprint.cpp): the backstage Print page and the renderer it drives.
    // Stands in for the file dialog of Print to File; tests answer it.
    static void setPrintFileHook(const SaveNameHook &hook);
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
    QList<QPageSize> m_pageSizes;
    PrintRenderer *m_printRenderer = nullptr;

    // The open documents; the window owns them.
    static QList<VLDocument *> m_documents;

    // --- Interface state. The families of commands that updateUIBtnStatus recomputes.
    enum UiStatusMask : unsigned int {
        UiFont = 2, UiRows = 4, UiOutline = 8, UiMilestone = 16, UiUndo = 32, UiMove = 64,
        UiDocument = 128, UiLink = 256, UiExpand = 512, UiAll = 1022
    };
    // The attributes setTextFormat applies to the selected tasks' fonts.
    enum TextFormatFlag : unsigned int {
        TextSize = 16, TextFamily = 32, TextWeight = 64, TextStyle = 128, TextUnderline = 256, TextStrikeOut = 512
    };
    void updateUIBtnStatus(unsigned int mask);
    void updateUndoOrRedoBtn();
    void updateViewPort(bool recompute);
    // Refills the side panel's page in front from the active document; the link page also
    // refills when it is behind.
    void updateDockingPages();
    void updateLinkPage();
    VLTaskCollection *getTaskCollection() const;
    void updateThemeIndex();
    void updateActZoom();
    void setGtTreeActEnable(bool enabled);
    void setActUpgradeEnable(bool enabled);
    void setActDegradedEnable(bool enabled);
    void setActMoveUpEnableByRowList(QList<int> &rows);
    void setActMoveDownEnableByRowList(QList<int> &rows);
    void setActExpAndCollEnableByRowList(QList<int> &rows);
    void setActMilestoneEnableByRowList(QList<int> &rows);
    void setActUpOrDeEnableByRowList(QList<int> &rows);
    void setActSaveEnable(bool enabled);
    void setAutoZoomChecked(bool checked);
    void updateFontBtnByRow(int row);
    void fontSizeUpOrDown(bool up);
    // One undo step over the selected rows; nothing without a selection.
    void setTextFormat(const QFont &font, unsigned int flag);
    void getOutlineLevelTaskIDList(int level, QList<unsigned int> &ids);
    // A ribbon command by its icon's name ("link", "milestone", "zoom_in"); null when none.
    QAction *command(const QString &name) const;
    // Marks an action or control as having code to run; only marked ones are ever enabled.
    static void markCommand(QObject *control);
    static void setCommandEnabled(QObject *control, bool enabled);

public slots:
    void newDrawing();
    void activeDocChanged(VLDocument *doc);
    void save();
    void startFileRecovery();
    void showFileRecoveryDialog();
    void windowActivated();
    void otherClientOpen(const QString &filePath);
    void closeTheParogram();
    void openStartFile();
    void jumpToBackstagePrint();
    void updateResourceSplitter();
    void showGanttOption();
    void showResourceDialog();
    // The view switches and the ten reports of the ribbon.
    void showGanttView();
    void resourceStatus();
    void taskVisibleCol();
    void resorucesTable();
    void criticalTasks();
    void delayTasks();
    void behindTasks();
    void toplevelCost();
    void resourceCost();
    void toplevelWork();
    void resourceWork();
    void taskAllocation();
    void open();
    void backstageInit();
    void backstageValid();
    void jumpToFirstPage();
    void showBackstage();
    void hideBackstage();
    void changePageActive();
    void updateOpenRecentFileList();
    void printPreview(QPrinter *printer);
    void painterReadyGallery(VlRibbon::RibbonGalleryItem *item);
    void paperSizeGallery(VlRibbon::RibbonGalleryItem *item);
    void orientationGallery(VlRibbon::RibbonGalleryItem *item);
    void numberOfPrint(int copies);
    void printSetupDialog();
    void printPropertyDialog();
    void updatePreviewSliderValue();
    void previewSliderValueChanged(int value);
    void onSplitterMoved(int pos, int index);
    void saveAs();
    void exportPDFGantt();
    void openItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous);
    void openRecentFileClicked();
    void openRecentFolderClicked();
    void docItemTop();
    void docItemClosed();
    void updateOpenRecentFolderList();
    void addToDocItems();
    void saveAsItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous);
    void updateSaveRecentFolderList();
    void saveRecentFolderClicked();
    void eportOfficeItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous);
    void itemSelectDisplayHandle(QTableWidgetItem *item, bool show);
    void optionsItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous);
    void generalUndoChanged(int value);
    void generalFileChanged(int value);
    void generalSaveAutoChanged(int minutes);
    void generalDefDataFmtChanged(int index);
    void generalDefUnitChanged(int index);
    void defautLanguageComboChanged(int index);
    void onlineTutorial();
    void frequentlyAskedQuestions();
    void showShortCut();
    void visitHomePage();
    void contactVelmoraProjectSupport();
    void aboutVelmoraProject();
    // The font group: apply on a click, preview while the pointer rests on a list row.
    void textFamily(const QString &family);
    void textFamilyPreview(int row);
    void textSize(const QString &size);
    void textSizePreview(int row);
    void hoverLeave();
    void plusFontSize();
    void reduceFontSize();
    void textBold();
    void textItalic();
    void textUnderline();
    void charStrikethrough();
    void insertHyperlink();
    // Undo one step, the pressed step and all newer ones, or redo one step.
    void undoSlot();
    void undoItemPressed(VlRibbon::RibbonGalleryItem *item);
    void redoSlot();
    // The side panel: show a page (opening a shut panel), the pin, and the slides' steps and end.
    void clickedButton(int page);
    void closeDockWidget(bool open);
    void dockWidthValueChanged(const QVariant &value);
    void changeThemeDockWidth();
    // Find and replace, the spelling panel and the selection keys (mainwindowfind.cpp).
    void showFindReplaceDialog();
    void findReplaceClosed();
    void updateHoverWidgetPos();
    void findThePreviousText(const QString &text);
    void findTheNextText(const QString &text);
    void replaceTheText(const QString &find, const QString &replace);
    void replaceTheAllText(const QString &find, const QString &replace);
    void showSpellCheck();
    void selectAll();
    void hiedAllBtn();

    // The View tab (mainwindowviewtab.cpp); zoom and the expand commands act on the page in front.
    void zoomInGantt();
    void zoomOutGantt();
    void autoZoomGantt(bool checked);
    void expandItem();
    void collapseItem();
    void expandAllItem();
    void collapseAllGantt();
    void showAllLevels();
    void outlineMapperChanged(int index);
    void showColumns();
    void viewFileRecovery();
    void clickedThemeItem(VlRibbon::RibbonGalleryItem *item);
    void moveHoverThemes(VlRibbon::RibbonGalleryItem *item);
    void themesLeaveGallery();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void initData();
    void initialize();
    void createDocumentUi();
    void createGalleryItems();
    void createPrintPageGalleryItems();
    void createTopQuickAccessBar();
    void createBackstage();
    void createOpenPage(VlRibbon::RibbonBackstageView *view);
    QWidget *createOpenRecentWidget();
    QWidget *createOpenLocalWidget();
    void createNewPage(VlRibbon::RibbonBackstageView *view);
    void createSaveAsPage(VlRibbon::RibbonBackstageView *view);
    QWidget *createSaveLocalWidget();
    QWidget *localPane(QWidget *stack, int titleSize, StyleButton **browse, QListWidget **folders);
    void showSidePane(QStackedWidget *stack, QTableWidgetItem *current, QTableWidgetItem *previous, int *row);
    void createExportSendPage(VlRibbon::RibbonBackstageView *view);
    void createExportList(QWidget *column);
    void createOptionsPage(VlRibbon::RibbonBackstageView *view);
    QWidget *createGeneralWidget();
    QWidget *createLanguageWidget();
    void clearListWidget(QListWidget *list);
    void fillRecentRows(QListWidget *list, bool files, const QString &tag, void (MainWindow::*slot)());
    void removeRecentFileRow(int row);
    bool saveIntoFolder(VLDocument *doc, QString path, const QString &filter);
    void markSaved(VLDocument *doc, const QString &path);
    void showReplaced(bool replaced, int row, int column);
    DocBtnItem *rowOfSharedButton(QWidget *button, int *index) const;
    void openHelpAddress(int index);
    VlRibbon::RibbonBackstagePage *addEmptyPage(const QString &title, const QString &iconPath = QString());
    void createToolsRibbon();
    void createViewPages();
    void createHomeShowView(VlRibbon::RibbonPage *page);
    void createHoverPanels();
    void applyHomeCommandTable();
    bool findPreOrNextText(bool backward);
    QAction *viewSwitchAction(const QString &caption, const char *icon, VlRibbon::RibbonGroup *group);
    void addReportCommands(VlRibbon::RibbonGroup *group, int firstKind, int lastKind);
    void showReport(int kind);
    void setViewMarks(bool gantt, bool resource);
    void checkMarksOfView();
    void disableSelectedCommand();
    void showViewsOfDocument();
    void createGroupClipboard(VlRibbon::RibbonPage *page);
    void createGroupFormatFont(VlRibbon::RibbonPage *page);
    void createFormatFont(VlRibbon::RibbonGroup *group);
    bool canFormatText() const;
    void repaintTreePreview();
    void connectHyperlinkCommand();
    void createGroupGeneral(VlRibbon::RibbonPage *page);
    void createGroupReplace(VlRibbon::RibbonPage *page);
    void createGroupZoom(VlRibbon::RibbonPage *page);
    void createGroupExpand(VlRibbon::RibbonPage *page);
    void createGroupColumns(VlRibbon::RibbonPage *page);
    void createGroupFileRecovery(VlRibbon::RibbonPage *page);
    void createGroupThemes(VlRibbon::RibbonPage *page);
    void createRepShowView(VlRibbon::RibbonPage *page);
    void createTaskAndResorucesReports(VlRibbon::RibbonPage *page);
    void createCostReports(VlRibbon::RibbonPage *page);
    void createWorkReports(VlRibbon::RibbonPage *page);
    void createGroupHelp(VlRibbon::RibbonPage *page);
    void createGroupContact(VlRibbon::RibbonPage *page);
    QAction *commandAction(const QString &caption, const QString &iconPath, const QString &toolTip = QString());
    void setMyCursor(Qt::CursorShape shape);
    bool closeAllDocuments();
    void storeWindowRect();
    void showActiveDocument();
    void setBackstageEntries(bool withDocument);
    void updateWindowTitle();
    void showDocumentTab(VLDocument *doc);
    void setViewFocus();
    void checkGanttViewActions();
    void updateDocumentCommands();
    QString askSaveFileName(VLDocument *doc);
    bool saveReported(VLDocument *doc, const QString &path);

    void createPrintPage();
    void createPrinterButton(QWidget *parent);
    void createOrientationButton(QWidget *parent);
    void createPaperSizeButton(QWidget *parent);
    QWidget *createPreviewTools(QWidget *parent);
    int lastA4Index() const;
    void showPaper(int index);
    void showOrientation(bool portrait);
    void connectTaskViews();
    void connectViewTab();
    QMenu *createOutlineMenu();
    bool ganttReady() const;
    bool toggleTasks(int kind, const QList<VLTaskInfo *> &tasks, const std::function<bool(VLTaskInfo *)> &collapse);
    void toggleResourceRows(const std::function<bool(const ResourceTableRow *)> &collapse);
    void refreshBothViews();
    QList<QAction *> m_outlineActions;
    void connectRowCommands();
    void createDockWidget();
    QFrame *createDockButtons(QWidget *parent);
    void createWidgetGroup();
    void refitChartWidth();
    void refitTreeScene();
    void connectZoomCommands();
    void refreshAfterUndo();
    void updateSelectionCommands(VLDocument *doc, QList<int> &rows, unsigned int mask);
    void refitActiveCell(VLDocument *doc, int row);
    void setCommandsEnabled(const QStringList &names, bool enabled);
    void setFontControlsEnabled(bool enabled);

    QTimer *m_autoSaveTimer = nullptr;
    QSplitter *makeSplitter();
    static SaveNameHook s_saveNameHook;
    static SaveNameHook s_printFileHook;
    static OpenNameHook s_openNameHook;
    static UrlOpener s_urlOpener;
};

#endif
