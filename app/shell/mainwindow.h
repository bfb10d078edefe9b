#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "commandid.h"
#include "commandtable.h"
#include "exporthost.h"
#include "optionspagehost.h"
#include "printpagehost.h"
#include "ribbonwindow.h"
#include "uistatusmask.h"
#include "undokind.h"
#include "vlfileformats.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QLabel;
class QMenu;
class QListWidget;
class QSplitter;
class TaskSplit;
class QStackedWidget;
class QTableWidgetItem;
class QTimer;
class QToolButton;
class QComboBox;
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
class OptionsPage;
class PrintPage;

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

// The program's one main window: document area, ribbon, quick-access bar and backstage. Its state is
// its own (private members over its topic files); others read it through the const accessors. The
// views and commands that are not built yet stay null or disabled.
class MainWindow : public RibbonWindow, public PrintPageHost, public OptionsPageHost, public ExportHost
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
    // Opens each file and records the opened ones as recent; the failures are told in one box
    // that lists them. Returns how many opened.
    int openFiles(const QStringList &paths);
    // Makes a document read before the window existed (the start file) the active one, as
    // openFile would have.
    void openReadStartFile(VLDocument *doc, const QString &filePath);
    // The Excel branch of an export: the column-mapping dialog, then the writer; the written
    // file is opened by the desktop unless setOpenExportedFile(false) (tests).
    bool exportWorkbook(const QString &filePath);
    static void setOpenExportedFile(bool open);
    // Autosave interval in milliseconds for a setting in seconds: never below a minute.
    static int autoSaveInterval(qint64 seconds);
    // 140, 120 and 1670 x 840, or the screen's free area when that does not hold it.
    static QRect defaultGeometry();
    // A restored window rectangle brought inside the available area of the screen it lands on
    // (the primary one when it lands on none): no larger than the area, and wholly on it.
    static QRect fitOnScreen(const QRect &wanted);
    static QRect fitInto(const QRect &wanted, const QRect &available);
    QTimer *autoSaveTimer() const override { return m_autoSaveTimer; }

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
    // --- Help (mainwindowhelp.cpp). The addresses of Tutorial, FAQ, Shortcut Key, Home Page and
    // Contact Us (index 0 to 4) are settings; an empty one stands for the program's own page,
    // installed in the help folder beside the program (the shortcut-key page is written from
    // the command table at start). Contact Us has no page of its own.
    static QUrl helpAddress(int index);
    // The address the settings name, or an empty URL for the program's own page.
    static QUrl configuredHelpAddress(int index);
    static QString helpFolder();
    static QString shortcutPagePath();
    // Writes the shortcut-key page from the command table; false when it could not be written.
    static bool writeShortcutPage();
    // Only web and mail addresses and the program's own pages (local HTML files) are opened.
    static bool isOpenableAddress(const QUrl &url);
    // Writes the active document to path in the format the file table gives for the typed
    // suffix or the filter (see VLFileFormats::saveTarget; path gets the suffix appended when
    // needed). .vlpx and .xml save the document, the others write a copy, a workbook after the
    // column-mapping dialog. The file is recorded as recent only when written; false, after a
    // message, when nothing was written (also for a cancelled mapping).
    bool exportToFile(QString &path, const QString &filter,
                      VLFileFormats::Offer offer = VLFileFormats::SaveAsOffer) override;
    bool writeFile(VLDocument *doc, QString &path, const QString &filter, VLFileFormats::Offer offer);
    // Opens an autosave copy as a changed document without a path, named after its original.
    bool openRecoveryCopy(const QString &path);
    // The name of the document an autosave copy was made from.
    static QString originalNameOfCopy(const QString &copyPath);
    // Writes the autosave copy of every changed document.
    void autoSaveDocuments();
    // Writes the settings file now, through the safe writer; each changed option calls it.
    void storeSettings() override;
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
    // Checks the Gantt Chart switches and unchecks the others and the reports.
    void checkGanttViewActions() override;

    // --- What the window holds, for the window's helpers and the tests; the window alone changes it.
    VLDocument *activeDocument() const override { return m_activeDoc; }
    // The window as the parent of what its pages open.
    QWidget *hostWidget() override { return this; }
    // The open documents in tab order; the window owns them.
    static const QList<VLDocument *> &documents() { return m_documents; }
    // The views of the document area and the splitters that hold them.
    GtTreeView *treeView() const override { return m_treeView; }
    GanttGraphicsView *ganttView() const override { return m_ganttView; }
    ReportsView *reportsView() const override { return m_reportsView; }
    ResourceTableView *resourceTableView() const override { return m_resourceTableView; }
    ResourceStatusView *resourceStatusView() const override { return m_resourceStatusView; }
    QSplitter *taskSplitter() const override { return m_taskSplitter; }
    QSplitter *resourceSplitter() const override { return m_resourceSplitter; }
    QWidget *documentArea() const { return m_documentArea; }
    QLabel *welcomeLabel() const { return m_welcomeLabel; }
    MdiTitle *mdiTitle() const { return m_mdiTitle; }
    // The side panel and its pages.
    DockWidget *dockWidget() const { return m_dockWidget; }
    DockTitleBar *dockTitleBar() const { return m_dockTitleBar; }
    QStackedWidget *dockPageStack() const { return m_dockPageStack; }
    const QList<QToolButton *> &dockButtons() const { return m_dockButtons; }
    bool isDockCollapsed() const { return m_dockCollapsed; }
    // False while the panel slides open or shut.
    bool isDockIdle() const { return m_dockIdle; }
    ProjectPage *projectPage() const { return m_projectPage; }
    TaskPage *taskPage() const override { return m_taskPage; }
    LinkPage *linkPage() const { return m_linkPage; }
    // The ribbon's tabs and the controls that are no command of the table.
    VlRibbon::RibbonPage *homePage() const { return m_homePage; }
    VlRibbon::RibbonPage *viewPage() const { return m_viewPage; }
    VlRibbon::RibbonPage *reportsPage() const { return m_reportsPage; }
    // Gantt Chart and Resource Status of Home, then of Reports; the reports in ReportKind order.
    const QList<QAction *> &viewSwitchActions() const { return m_viewSwitchActions; }
    const QList<QAction *> &reportActions() const { return m_reportActions; }
    WidgetGalleryUndo *undoGallery() const { return m_undoGallery; }
    VLFontComboBox *fontFamilyBox() const { return m_fontFamilyBox; }
    SizeComboBox *fontSizeBox() const { return m_fontSizeBox; }
    const QList<QToolButton *> &fontButtons() const { return m_fontButtons; }
    FindReplaceDialog *findPanel() const { return m_findPanel; }
    SpellCheckWidget *spellPanel() const { return m_spellPanel; }
    int themeIndex() const { return m_themeIndex; }
    VlRibbon::RibbonGallery *themeGallery() const { return m_themeGallery; }
    VlRibbon::RibbonGallery *themePopupGallery() const { return m_themePopupGallery; }
    VlRibbon::RibbonGalleryGroup *themeGalleryGroup() const { return m_themeGalleryGroup; }
    // The backstage and its pages.
    enum class BackstagePage { Open, New, Save, SaveAs, Print, Export, Options, Close, Exit };
    VlRibbon::RibbonBackstageView *backstageView() const override { return m_backstageView; }
    VlRibbon::RibbonBackstagePage *backstagePage(BackstagePage kind) const;
    QListWidget *recentFileList() const { return m_recentFileList; }
    QListWidget *recentFolderList() const { return m_recentFolderList; }
    QListWidget *saveFolderList() const { return m_saveFolderList; }
    TableWidget *openSideList() const { return m_openSideList; }
    QStackedWidget *openPaneStack() const { return m_openPaneStack; }
    const QList<DocBtnItem *> &docItems() const { return m_docItems; }
    TableWidget *exportSideList() const { return m_exportSideList; }
    QStackedWidget *exportPaneStack() const { return m_exportPaneStack; }
    // The Options and Print pages, with their own controls.
    OptionsPage *optionsPage() const { return m_optionsPage; }
    PrintPage *printPage() const { return m_print; }

    // --- Interface state (mainwindowstate.cpp).
    // The attributes setTextFormat applies to the selected tasks' fonts.
    enum TextFormatFlag : unsigned int {
        TextSize = 16, TextFamily = 32, TextWeight = 64, TextStyle = 128, TextUnderline = 256, TextStrikeOut = 512
    };
    // Every command's state from its rule, then the families of other controls the mask names
    // (UiStatusMask).
    void updateUIBtnStatus(unsigned int mask);
    // The bits of CommandNeed that hold now.
    CommandRule commandConditions() const;
    // Enables each command of the table exactly when its rule holds, and sets the check marks
    // that follow the document (Milestone, Auto Zoom, the font styles).
    void updateCommandStates();
    void updateUndoOrRedoBtn();
    void updateViewPort(bool recompute);
    // Refills the side panel's page in front from the active document.
    void updateDockingPages();
    VLTaskCollection *getTaskCollection() const;
    void updateThemeIndex();
    void updateActZoom();
    // After a change that marked the document modified: Save follows.
    void setActSaveEnable(bool enabled);
    void setAutoZoomChecked(bool checked);
    void updateFontBtnByRow(int row);
    void fontSizeUpOrDown(bool up);
    // One undo step over the selected rows; nothing without a selection.
    void setTextFormat(const QFont &font, unsigned int flag);
    void getOutlineLevelTaskIDList(int level, QList<unsigned int> &ids);
    // --- Commands (mainwindowcommands.cpp), one per row of the command table.
    QAction *command(CommandId id) const;
    // A menu of the commands named, in order; kMenuSeparator puts a separator. The menu holds
    // the table's actions, so it shows and follows their states and keys.
    QMenu *commandMenu(const QList<CommandId> &ids, QWidget *parent = nullptr) const;
    // The ribbon button that shows a command; null for a command without one.
    QWidget *commandButton(CommandId id);
    // The task sheet's row menu and the chart menu's commands (mainwindowmenus.cpp).
    static QList<CommandId> rowMenuCommands();
    static QList<CommandId> chartMenuCommands();
    // Opens the row menu at a global position, modally; the states are brought up to date first.
    void showRowMenu(QPoint globalPos);

public slots:
    void newDrawing();
    void activeDocChanged(VLDocument *doc) override;
    void save();
    void startFileRecovery();
    void showFileRecoveryDialog();
    void windowActivated();
    void otherClientOpen(const QString &filePath);
    void closeTheParogram();
    void openStartFile(const QStringList &arguments);
    void jumpToBackstagePrint();
    void updateResourceSplitter() override;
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
    void onSplitterMoved(int pos, int index);
    void saveAs();
    void exportPDFGantt() override;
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
    // The Home tab's clipboard, row and scroll commands (mainwindowrows.cpp).
    void pasteSlot();
    void cutSlot();
    void copySlot();
    void addTask();
    void insertTask();
    void addSubTask();
    void removeTask();
    void outdentTask();
    void indentTask();
    void moveUp();
    void moveDown();
    void link();
    void unLink();
    void milestone();
    // Scroll To: the selected task's bar (or the active resource), today.
    void selected();
    void today();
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
    // The spelling panel on the selected tasks' names.
    void startSpellCheck();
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
    // --- State shared by the window's topic files: the views, the ribbon, the backstage pages.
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
    // To the active document's announcements of its steps.
    QMetaObject::Connection m_stepConnection;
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
    // The Print page; it owns the printer and the renderer.
    PrintPage *m_print = nullptr;
    TableWidget *m_exportSideList = nullptr;
    QStackedWidget *m_exportPaneStack = nullptr;
    QTableWidgetItem *m_exportItem = nullptr;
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
    // The table's commands by id; the quick-access ones also by name.
    QVector<QAction *> m_commands;
    QAction *m_undoAction = nullptr;
    VlRibbon::OfficePopupMenu *m_undoMenu = nullptr;
    VlRibbon::RibbonGalleryGroup *m_undoGalleryGroup = nullptr;
    WidgetGalleryUndo *m_undoGallery = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_printAction = nullptr;
    FindReplaceDialog *m_findPanel = nullptr;
    SpellCheckWidget *m_spellPanel = nullptr;
    VLFontComboBox *m_fontFamilyBox = nullptr;
    SizeComboBox *m_fontSizeBox = nullptr;
    QList<QToolButton *> m_fontButtons;
    // Gantt Chart and Resource Status of Home, then of Reports; the reports in ReportKind order.
    QList<QAction *> m_viewSwitchActions;
    QList<QAction *> m_reportActions;
    VlRibbon::RibbonBackstageView *m_backstageView = nullptr;
    VlRibbon::RibbonBackstagePage *m_openPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_newPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_savePage = nullptr;
    VlRibbon::RibbonBackstagePage *m_saveAsPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_printPage = nullptr;
    VlRibbon::RibbonBackstagePage *m_exportPage = nullptr;
    OptionsPage *m_optionsPage = nullptr;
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
    static bool s_openExportedFile;

    // What openFile does once the document is read.
    void finishOpen(VLDocument *doc, const QString &filePath, const QString &docPath, bool native);
    void initData();
    void initialize();
    void createDocumentUi();
    void createGalleryItems();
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
    void clearListWidget(QListWidget *list);
    void fillRecentRows(QListWidget *list, bool files, const QString &tag, void (MainWindow::*slot)());
    void removeRecentFileRow(int row);
    bool writeCopy(VLDocument *doc, const QString &path, const VLFileFormats::Format &format);
    bool openChosenFile(const QString &path);
    void reportOpenFailure(const QString &why);
    static bool keepsDocument(const QString &path);
    void markSaved(VLDocument *doc, const QString &path);
    void showReplaced(bool replaced, int row, int column);
    DocBtnItem *rowOfSharedButton(QWidget *button, int *index) const;
    void openHelpAddress(int index);
    bool m_backstageOpen = false;
    CommandRule m_helpConditions = CommandNeed::None;
    VlRibbon::RibbonBackstagePage *addEmptyPage(const QString &title, const QString &iconPath = QString());
    void createToolsRibbon();
    void createViewPages();
    void createHomeShowView(VlRibbon::RibbonPage *page);
    void createHoverPanels();
    bool findPreOrNextText(bool backward);
    void showReport(int kind);
    void setViewMarks(bool gantt, bool resource);
    void checkMarksOfView();
    void showViewsOfDocument();
    void createGroupClipboard(VlRibbon::RibbonPage *page);
    void createGroupFormatFont(VlRibbon::RibbonPage *page);
    void createFormatFont(VlRibbon::RibbonGroup *group);
    bool canFormatText() const;
    void repaintTreePreview();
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
    void createCommands();
    void connectCommands();
    void connectCommandStates();
    VlRibbon::RibbonGroup *addCommandGroup(VlRibbon::RibbonPage *page, CommandGroup group);
    void placeCommand(VlRibbon::RibbonGroup *group, const CommandRow &row);
    void setMyCursor(Qt::CursorShape shape);
    bool closeAllDocuments();
    void storeWindowRect();
    void showActiveDocument();
    void setBackstageEntries(bool withDocument);
    void updateWindowTitle();
    void showDocumentTab(VLDocument *doc);
    void setViewFocus();
    void updateDocumentCommands();
    QString askSaveFileName(VLDocument *doc, VLFileFormats::Offer offer, QString *selectedFilter);
    // Asks for a file name and writes the document there; false when nothing was written.
    bool saveAsked(VLDocument *doc, VLFileFormats::Offer offer);
    bool saveReported(VLDocument *doc, const QString &path, const QString &title);
    // What the import of a file could not keep: said once after it opens, and asked about
    // before the first save over the file.
    void showImportNotes(VLDocument *doc);
    enum class SaveOver { Write, SavedElsewhere, Cancelled };
    SaveOver askSaveOverImport(VLDocument *doc);

    void connectTaskViews();
    void connectViewMenus();
    void connectViewTab();
    bool ganttReady() const;
    bool toggleTasks(UndoKind kind, const QList<VLTaskInfo *> &tasks, const std::function<bool(VLTaskInfo *)> &collapse);
    void toggleResourceRows(const std::function<bool(const ResourceTableRow *)> &collapse);
    void refreshBothViews();
    void createDockWidget();
    QFrame *createDockButtons(QWidget *parent);
    void createWidgetGroup();
    void refitChartWidth();
    void refitTreeScene();
    // written: the tasks the exchange wrote, or null when it could not tell.
    void refreshAfterUndo(const QList<unsigned int> *written);
    void refitActiveCell(VLDocument *doc, int row);
    void setFontBoxesEnabled(bool enabled);

    QTimer *m_autoSaveTimer = nullptr;
    // While openFiles runs, the failures of openFile are collected here instead of shown.
    QStringList *m_openFailures = nullptr;
    QSplitter *makeSplitter();
    static SaveNameHook s_saveNameHook;
    static OpenNameHook s_openNameHook;
    static UrlOpener s_urlOpener;
};

#endif
