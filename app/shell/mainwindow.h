#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "ribbonwindow.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QPrinter;
class QSplitter;
class QStackedWidget;
class QTableWidgetItem;
class QTimer;
class QToolButton;
class QComboBox;
class QSpinBox;
class QSlider;
class QFontComboBox;
class VLDocument;
class GtTreeView;
class GanttGraphicsView;
class ReportsView;
class ResourceTableView;
class ResourceStatusView;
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

namespace VlRibbon {
class OfficePopupMenu;
class RibbonBackstagePage;
class RibbonBackstageView;
class RibbonGallery;
class RibbonGalleryGroup;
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
    QFontComboBox *m_fontFamilyBox = nullptr;
    QComboBox *m_fontSizeBox = nullptr;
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

    // The open documents; the window owns them.
    static QList<VLDocument *> m_documents;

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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initData();
    void initialize();
    void createDocumentUi();
    void createGalleryItems();
    void createPrintPageGalleryItems();
    void createTopQuickAccessBar();
    void createBackstage();
    void createOpenPage(VlRibbon::RibbonBackstageView *view);
    VlRibbon::RibbonBackstagePage *addEmptyPage(const QString &title, const QString &iconPath = QString());
    void createToolsRibbon();
    void createViewPages();
    void createHomeShowView(VlRibbon::RibbonPage *page);
    QAction *viewSwitchAction(const QString &caption, const char *icon, VlRibbon::RibbonGroup *group);
    void addReportCommands(VlRibbon::RibbonGroup *group, int firstKind, int lastKind);
    void showReport(int kind);
    void setViewMarks(bool gantt, bool resource);
    void checkMarksOfView();
    void disableSelectedCommand();
    void showViewsOfDocument();
    void createGroupClipboard(VlRibbon::RibbonPage *page);
    void createGroupFormatFont(VlRibbon::RibbonPage *page);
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
    void setViewFocus();
    void checkGanttViewActions();
    void updateDocumentCommands();
    QString askSaveFileName(VLDocument *doc);
    bool saveReported(VLDocument *doc, const QString &path);

    QTimer *m_autoSaveTimer = nullptr;
    QSplitter *makeSplitter();
    static SaveNameHook s_saveNameHook;
};

#endif
