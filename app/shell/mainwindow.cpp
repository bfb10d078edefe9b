/*
 * Runs the life of the project window: it builds the views, commands and file menu in a fixed
 * order, opens and exports projects, and puts its state away on close. Documents live in one
 * static list, and m_activeDoc names the one that both the task table and the chart show. Opening
 * goes through openFile(), or through openReadStartFile() for a document already read; both end in
 * finishOpen(), which makes the document active. Window position and options sit in
 * VLDocument::s_config, read at construction and written back by closeEvent() and storeSettings().
 */
#include "mainwindow.h"

#include "dataformat.h"
#include "editorkeyguard.h"
#include "focusreturn.h"
#include "tasksplit.h"
#include "excelexchange.h"
#include "ganttgraphicsview.h"
#include "ganttoptionwidget.h"
#include "gtreeview.h"
#include "imagepath.h"
#include "mdititle.h"
#include "msgbox.h"
#include "printpage.h"
#include "officepopupmenu.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "rowcolumndata.h"
#include "runinglog.h"
#include "taskpage.h"
#include "undotaskbaseline.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlfileformats.h"
#include "vlinputfile.h"
#include "widgetgalleryundo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// Static, so the list is not tied to one window object, yet the destructor deletes every document
// in it.
QList<VLDocument *> MainWindow::m_documents;
// Consulted by exportWorkbook() after a successful export; a cancelled or failed one never opens
// the file.
bool MainWindow::s_openExportedFile = true;

void MainWindow::setOpenExportedFile(bool open)
{
    s_openExportedFile = open;
}

namespace {
const int kRecoveryDelayMs = 1000;

// Scales a length by the screen factor and cuts the fraction off: with a factor of 1.25, px(3) is
// 3.75 and becomes 3.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// The path goes through scaledImagePath() before loading. A file that cannot be loaded gives a
// null pixmap, not an error.
QPixmap picture(const QString &pathAt32)
{
    return QPixmap(scaledImagePath(pathAt32));
}

// Puts the reason on a second line, and leaves the text without a trailing line break when there
// is no reason.
QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}
} // namespace

// The order matters. initData() clears the view pointers, so it comes before createDocumentUi()
// fills them; the focus helper and the connections need the finished views; the quick access bar
// uses the commands and the undo gallery group. The auto-save timer starts only once all of this
// stands.
MainWindow::MainWindow(QWidget *parent)
    : RibbonWindow(parent)
{
    initData();
    initialize();
    DataFormat::init();
    setWindowFlags(Qt::Window);
    setWindowIcon(QIcon(picture(QStringLiteral(":/skin/image32/desktop.svg"))));
    // An inverted rectangle, right before left or top below bottom, means that no normal position
    // is stored. The default geometry is then set here, and showEvent() maximizes the window over
    // it.
    const QRect rect = VLDocument::s_config.windowPos;
    if (rect.right() >= rect.left() && rect.top() <= rect.bottom()) {
        // Saved on another screen (larger, or since removed), it must still come back on this one.
        const QRect fitted = fitOnScreen(QRect(rect.topLeft(), QSize(rect.right() - rect.left() + 1,
                                                                     rect.bottom() - rect.top() + 1)));
        move(fitted.topLeft());
        resize(fitted.size());
    } else {
        setGeometry(defaultGeometry());
    }
    setAcceptDrops(true);
    ribbonBar()->setTitleBarVisible(false);

    createDocumentUi();
    createDockWidget();
    createGalleryItems();
    createCommands();
    createTopQuickAccessBar();
    createBackstage();
    // m_printPage is passed on here, so it must be set by this point. The destructor deletes
    // m_print itself.
    m_print = new PrintPage(this, m_printPage);
    createToolsRibbon();
    // Installed on the application, the filter sees events before the widgets they are meant for,
    // in dialogs too. As a child of the window it goes away with it, and Qt then drops it from the
    // filter list.
    qApp->installEventFilter(new EditorKeyGuard(this));
    // A closed dialog hands the keyboard back to the view that had it.
    new FocusReturn(this, {m_treeView, m_ganttView});
    connectTaskViews();
    connectViewTab();
    connectCommandStates();
    writeShortcutPage();
    updateUIBtnStatus(UiAll);

    m_autoSaveTimer = new QTimer(this);
    connect(m_autoSaveTimer, &QTimer::timeout, this, &MainWindow::autoSaveDocuments);
    m_autoSaveTimer->start(autoSaveInterval(qint64(VLDocument::s_config.autoSaveElapse)));

    m_backstageView->open();
    backstageInit();
    setWindowTitle(tr("Velmora Project"));
    // As the options, the recent lists reach their file as they change: a kill keeps them.
    VLDocument::s_config.recentFileManager.writesOnChange = true;
}

// Tears down from the users of the documents to the documents themselves. The views are child
// widgets, destroyed only after this body has run, so without setDocument(nullptr) they would
// outlive the documents they point to.
MainWindow::~MainWindow()
{
    delete m_print;
    m_print = nullptr;
    // The views (and an editor still open in them) let go of the documents before they are deleted.
    m_activeDoc = nullptr;
    m_treeView->setDocument(nullptr);
    m_ganttView->setDocument(nullptr);
    // Called with m_activeDoc already null and the documents still alive, so the pages can let go
    // of them before qDeleteAll().
    updateDockingPages();
    qDeleteAll(m_documents);
    m_documents.clear();
    m_activeDoc = nullptr;
}

// At a scale of 1 the rectangle reaches to x 1810 and y 960. If the primary screen's free area
// does not hold all of it, the window takes that whole area instead of a shifted or trimmed
// default.
QRect MainWindow::defaultGeometry()
{
    QRect rect(px(140), px(120), px(1670), px(840));
    // On a screen smaller than the default the window stays whole and on it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        if (!available.contains(rect))
            rect = available;
    }
    return rect;
}

// Picks the screen under the centre of the wanted rectangle, then the one under its top left
// corner, then the primary one. With no screen at all the rectangle comes back unchanged.
QRect MainWindow::fitOnScreen(const QRect &wanted)
{
    const QScreen *screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? fitInto(wanted, screen->availableGeometry()) : wanted;
}

// Limits the size first, because the furthest allowed position depends on it. With 1920 x 1040
// free at 0,0, a window of 1670 x 840 at 2500,100 keeps its size and y, while x becomes 1920 -
// 1670 = 250. An empty area would give qBound() a maximum below its minimum, hence the early
// return.
QRect MainWindow::fitInto(const QRect &wanted, const QRect &available)
{
    if (available.isEmpty())
        return wanted;
    const int width = qBound(1, wanted.width(), available.width());
    const int height = qBound(1, wanted.height(), available.height());
    const int x = qBound(available.left(), wanted.x(), available.left() + available.width() - width);
    const int y = qBound(available.top(), wanted.y(), available.top() + available.height() - height);
    return QRect(x, y, width, height);
}

// Every change is written at once, so that a crash does not take it back.
void MainWindow::storeSettings()
{
    // A failed write is only logged; the values in s_config stay in force for this run.
    if (!VLDocument::s_config.save(QStringLiteral("settings.xml")))
        RuningLog::errorLog(QStringLiteral("settings.xml could not be written"));
}

// Turns seconds into the milliseconds QTimer takes, with one minute as the floor: 0 gives 60000
// and 300 gives 300000. Without the floor a setting of 0 would make the timer fire continuously.
int MainWindow::autoSaveInterval(qint64 seconds)
{
    return int(qMax<qint64>(seconds, 60) * 1000);
}

// Start values for a window without documents. Calling it again after createDocumentUi() would
// lose the pointers to the live views.
void MainWindow::initData()
{
    m_activeDoc = nullptr;
    m_docCounter = 1;
    m_themeIndex = 0;
    m_treeView = nullptr;
    m_ganttView = nullptr;
    m_taskPageFirstSize = true;
    m_dockCollapsed = false;
    m_dockIdle = true;
}

// The splitter comes back hidden, so whoever uses it has to show it. With opaque resizing off the
// views are laid out once, when the handle is released, and not at each step of the drag; the
// children cannot be dragged down to nothing.
QSplitter *MainWindow::makeSplitter()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setOpaqueResize(false);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgb(241, 241, 241);}"));
    splitter->setHandleWidth(px(3));
    splitter->setContentsMargins(0, 0, 0, 0);
    splitter->setChildrenCollapsible(false);
    splitter->hide();
    return splitter;
}

void MainWindow::createDocumentUi()
{
    // The table and chart on the Gantt page; the resource views and the report view follow.
    m_taskSplitter = makeSplitter();
    m_resourceSplitter = makeSplitter();
    m_treeView = new GtTreeView(m_taskSplitter);
    m_ganttView = new GanttGraphicsView(m_taskSplitter);
    m_taskSplitter->addWidget(m_treeView);
    m_taskSplitter->addWidget(m_ganttView);
    // The factors 16 and 5 share out extra width between table and chart when the splitter grows.
    m_taskSplitter->setStretchFactor(0, 16);
    m_taskSplitter->setStretchFactor(1, 5);
    // The split then follows the table's columns.
    m_taskSplit = new TaskSplit(m_taskSplitter, m_treeView);
    // One vertical position for both views: the chart's bar drives the table's hidden one.
    connect(m_ganttView->verticalScrollBar(), &QScrollBar::rangeChanged, m_treeView->verticalScrollBar(),
            &QScrollBar::setRange);
    // The values are linked in both directions without going round in a loop, since setValue()
    // emits nothing when the value is already the one set. The range travels only from chart to
    // table.
    connect(m_ganttView->verticalScrollBar(), &QScrollBar::valueChanged, m_treeView->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_treeView->verticalScrollBar(), &QScrollBar::valueChanged, m_ganttView->verticalScrollBar(),
            &QScrollBar::setValue);
    // A press in the chart selects through the table.
    m_ganttView->setTreeView(m_treeView);

    m_welcomeLabel = new QLabel(tr("Welcome to Velmora Project"), this);
    m_welcomeLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_welcomeLabel->setAlignment(Qt::AlignCenter);
    m_welcomeLabel->setStyleSheet(QStringLiteral("color: rgb(180, 180, 180);"));
    QFont font = m_welcomeLabel->font();
    font.setPointSize(36);
    m_welcomeLabel->setFont(font);

    m_documentArea = new QWidget(this);
    auto *layout = new QVBoxLayout(m_documentArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdiTitle = new MdiTitle(this);
    // A change of tab goes to activeDocChanged(), the same entry openFile() and finishOpen() use,
    // so all three switch documents alike.
    connect(m_mdiTitle, &MdiTitle::docChanged, this, &MainWindow::activeDocChanged);
    layout->addWidget(m_mdiTitle);
    layout->addWidget(m_taskSplitter);
    layout->addWidget(m_welcomeLabel);
    layout->addWidget(m_resourceSplitter);
    setCentralWidget(m_documentArea);
    createViewPages();
}

// Fills the groups that galleries show later. createTopQuickAccessBar() hands m_undoGalleryGroup
// to the undo gallery, so this has to run first.
void MainWindow::createGalleryItems()
{
    m_undoGalleryGroup = VlRibbon::RibbonGalleryGroup::createGalleryGroup(this);
    m_undoGalleryGroup->clear();
    m_undoGalleryGroup->setClipItems(false);
    m_undoGalleryGroup->setSize(QSize(0, px(20)));

    m_themeGalleryGroup = VlRibbon::RibbonGalleryGroup::createGalleryGroup(this);
    m_themeGalleryGroup->setSize(QSize(px(100), px(72)));
    m_themeGalleryGroup->clear();
    // Item 0 is the default theme with its own picture; items 1 to 7 take the number into both
    // caption and file name, as in Theme3.svg.
    for (int index = 0; index < 8; ++index) {
        const QString caption = index == 0 ? tr("Default theme") : tr("Theme") + QLatin1Char(' ') + QString::number(index);
        const QString path = index == 0 ? QStringLiteral(":/view/image32/view/Default-theme.svg")
                                        : QStringLiteral(":/view/image32/view/Theme%1.svg").arg(index);
        const QPixmap pix = fitPixmap(picture(path), QSize(px(80), px(60)));
        VlRibbon::RibbonGalleryItem *item = m_themeGalleryGroup->addItem(caption, pix, QColor());
        item->setItemStyle(VlRibbon::RibbonGalleryItem::PictureStyle);
        item->setValue(0);
        item->setToolTip(QString());
    }
}

// Adds the commands of the QuickAccess group in the order of the command table, then hangs the
// undo list under the undo button as a menu holding a gallery.
void MainWindow::createTopQuickAccessBar()
{
    VlRibbon::RibbonQuickAccessBar *bar = ribbonBar()->getQuickAccessBar();
    bar->actionCustomizeButton()->setToolTip(tr("Customize quick access toolbar."));
    for (const CommandRow &row : CommandTable::rows()) {
        if (row.group == CommandGroup::QuickAccess)
            bar->addAction(command(row.id));
    }
    m_undoAction->setFont(QFont());
    m_undoMenu = VlRibbon::OfficePopupMenu::createPopupMenu(this);
    m_undoGallery = new WidgetGalleryUndo;
    m_undoGallery->setGalleryGroup(m_undoGalleryGroup);
    m_undoGallery->setScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_undoGallery->setBaseSize(px(120), px(20));
    m_undoGallery->setMaximumWidth(px(120));
    m_undoMenu->addWidget(m_undoGallery);
    m_undoAction->setMenu(m_undoMenu);
    for (QAction *a : {m_undoAction, m_redoAction, m_newAction, m_openAction, m_saveAction})
        bar->setActionVisible(a, true);
    ribbonBar()->showQuickAccess(true);
}

// Does nothing unless the recovery option is set. The dialog comes from the event loop, after the
// delay, so the caller returns at once; with the window as context, the call is dropped if the
// window is gone by then.
void MainWindow::startFileRecovery()
{
    if (VLDocument::s_config.optionFlags & VLConfig::OptRecovery)
        QTimer::singleShot(kRecoveryDelayMs, this, &MainWindow::showFileRecoveryDialog);
}

// Leaves an active window as it is. Otherwise showNormal() brings it back from the minimized,
// maximized or full-screen state before it is raised.
void MainWindow::windowActivated()
{
    if (isActiveWindow())
        return;
    activateWindow();
    showNormal();
    raise();
}

// Raises the window even when there is nothing to open: an empty path or the word "New Version"
// stops there. The recent list gets the path, and the file menu closes, only after a successful
// open.
void MainWindow::otherClientOpen(const QString &filePath)
{
    windowActivated();
    if (filePath.isEmpty() || filePath == QLatin1String("New Version"))
        return;
    if (openFile(filePath, QString())) {
        VLDocument::s_config.recentFileManager.addOpenFileInfo(filePath, 1, QString());
        m_backstageView->hide();
    }
}

// Goes through closeEvent(), so a document that may not be closed keeps the program running.
void MainWindow::closeTheParogram()
{
    close();
}

void MainWindow::openStartFile(const QStringList &arguments)
{
    // A project named on the first launch's command line opens like one sent by a later launch;
    // one that cannot be opened (missing, a FIFO, a kind the program does not read) says why.
    if (arguments.size() < 2)
        return;
    // The first argument is the program itself, so two are needed, and only the last one counts.
    // The words tested below are commands rather than file names.
    const QString last = arguments.last();
    if (last.isEmpty() || last == QLatin1String("quit") || last == QLatin1String("connect")
        || last == QLatin1String("New Version"))
        return;
    // A relative name is resolved against the working directory here, so the recent list gets a
    // full path. The refusal is asked for before openFile(), which returns false without a message
    // for a format it cannot read.
    const QString path = QFileInfo(last).absoluteFilePath();
    const QString refusal = VLFileFormats::openRefusal(path);
    if (!refusal.isEmpty()) {
        reportOpenFailure(refusal);
        return;
    }
    otherClientOpen(path);
}

// Returns true only when the workbook was written. Cancelling gives false with no message; a
// failure gives false after a message with the reason.
bool MainWindow::exportWorkbook(const QString &filePath)
{
    if (!m_activeDoc)
        return false;
    QString why;
    const ExcelExchange::Result written = ExcelExchange::exportWorkbook(this, m_activeDoc, filePath, &why);
    if (written == ExcelExchange::Failed)
        MsgBox::information(this, tr("Export"), withReason(tr("Export failed!"), why), QMessageBox::Ok);
    else if (written == ExcelExchange::Done && s_openExportedFile)
        openUrl(QUrl::fromLocalFile(filePath));
    return written == ExcelExchange::Done;
}

// Returns true when the file ends up as the active document, whether it was read now or was open
// already. An unknown or unreadable format and a cancelled mapping return false silently; other
// failures are reported here first.
bool MainWindow::openFile(const QString &filePath, const QString &docPath)
{
    const VLFileFormats::Format *format = VLFileFormats::ofPath(filePath);
    if (!format || !format->canRead())
        return false;
    // A file that is already open is brought to the front instead of being read twice, which would
    // give two documents on one path.
    const int opened = isDocumentOpened(filePath);
    if (opened >= 0) {
        VLDocument *doc = docByIndex(opened);
        doc->savedName = doc->fileName;
        checkGanttViewActions();
        activeDocChanged(doc);
        return true;
    }
    // A FIFO or a device would block or never end: refused before any reader opens it.
    const QString refusal = VLInputFile::refusal(filePath);
    if (!refusal.isEmpty()) {
        reportOpenFailure(refusal);
        return false;
    }
    setMyCursor(Qt::WaitCursor);
    // The reader fills a fresh document, so a failure part of the way leaves the active one alone.
    // Each path from here has to end in finishOpen() or removeDocument(), and has to put the arrow
    // cursor back.
    VLDocument *doc = newDocument();
    const bool native = format->reader == VLFileFormats::NativeReader;
    // A workbook is read through the column-mapping dialog; cancelling it drops the document.
    ExcelExchange::Result read = ExcelExchange::Failed;
    QString why;
    if (format->needsMapping)
        read = ExcelExchange::importWorkbook(this, doc, filePath, &why);
    else if (native ? doc->loadFromVLGT(filePath) : doc->loadFromXml(filePath))
        read = ExcelExchange::Done;
    else
        why = doc->errorString(); // names the file and what went wrong (damaged, refused, no space)
    if (read != ExcelExchange::Done) {
        removeDocument(doc);
        setMyCursor(Qt::ArrowCursor);
        if (read == ExcelExchange::Cancelled)
            return false;
        reportOpenFailure(why);
        return false;
    }
    finishOpen(doc, filePath, docPath, native);
    return true;
}

// For a project in the native format that has been read before the window takes it over. Appending
// it to m_documents passes ownership on, as the destructor deletes what is in that list.
void MainWindow::openReadStartFile(VLDocument *doc, const QString &filePath)
{
    windowActivated();
    setMyCursor(Qt::WaitCursor);
    m_documents.append(doc);
    finishOpen(doc, filePath, QString(), true);
    VLDocument::s_config.recentFileManager.addOpenFileInfo(filePath, 1, QString());
    m_backstageView->hide();
}

// Shared end of every successful open. Path, name and modified flag are set before
// activeDocChanged(), so that what it refreshes works with the final values.
void MainWindow::finishOpen(VLDocument *doc, const QString &filePath, const QString &docPath, bool native)
{
    ++m_docCounter;
    if (native) {
        doc->isModified = false;
        doc->setFilePath(filePath, QString());
    } else {
        // An imported project counts as changed; its reader has set the path.
        doc->setFileName(QFileInfo(filePath).completeBaseName());
        doc->isModified = true;
        doc->untouchedImport = true;
    }
    if (!docPath.isEmpty())
        doc->setFilePath(QString(), docPath);
    // Has to follow the branches above, which settle the name: an imported plan.v2.xml is named
    // plan.v2, as completeBaseName() cuts only the last suffix.
    doc->savedName = doc->fileName;
    checkGanttViewActions();
    activeDocChanged(doc);
    // The undo baseline is filled now, with the wait cursor still up, so that the first edit of a
    // large plan costs what later ones do rather than a copy of every task.
    if (doc->rowColumnData)
        doc->actionManager.taskBaseline().sync(doc->taskInfoList, doc->rowColumnData->rowHeightList);
    setViewFocus();
    setMyCursor(Qt::ArrowCursor);
    // The note on what the reader could not keep is read over the plan, not over the file menu.
    if (!doc->microImportNotes.isEmpty() && m_backstageView)
        m_backstageView->hide();
    showImportNotes(doc);
}

// Both views get the same document, or null when none is active, before the pages and the title
// follow.
void MainWindow::showActiveDocument()
{
    m_treeView->setDocument(m_activeDoc);
    m_ganttView->setDocument(m_activeDoc);
    showViewsOfDocument();
    updateWindowTitle();
}

// For a document named Plan the title reads "Plan - Velmora Project"; without one only the program
// name is left.
void MainWindow::updateWindowTitle()
{
    setWindowTitle(m_activeDoc ? m_activeDoc->fileName + QStringLiteral(" - ") + tr("Velmora Project")
                               : tr("Velmora Project"));
    // The tab follows a new name or path of the document.
    if (m_mdiTitle && m_activeDoc)
        m_mdiTitle->setTitleName(m_activeDoc);
}

void MainWindow::setMyCursor(Qt::CursorShape shape)
{
    // The wait cursor of a long command shows over both views, and the arrow comes back on both.
    if (m_ganttView && m_treeView) {
        m_ganttView->setCursor(shape);
        m_treeView->setCursor(shape);
    }
    setCursor(shape);
}

// False for a null page as well, even when no page is active and the two pointers would compare
// equal.
bool MainWindow::isCurrentBackstagePage(QWidget *page) const
{
    QWidget *active = m_backstageView ? m_backstageView->getActivePage() : nullptr;
    return active && active == page;
}

// The page is made active before the file menu opens, so the menu comes up on printing. Without a
// document or a print page the menu is set up by backstageInit() and a message says why.
void MainWindow::jumpToBackstagePrint()
{
    setMyCursor(Qt::BusyCursor);
    if (m_activeDoc && m_printPage) {
        backstageValid();
        m_backstageView->setActivePage(m_printPage);
        changePageActive();
        m_backstageView->open();
    } else {
        backstageInit();
        MsgBox::information(this, tr("Print"), tr("No document!"), QMessageBox::Ok);
    }
    setMyCursor(Qt::ArrowCursor);
}

// exec() keeps the dialog on the stack until it closes, while optionsApplied can refresh the views
// behind it. The connection ends with the dialog, so nothing has to be disconnected.
void MainWindow::showGanttOption()
{
    if (!m_activeDoc)
        return;
    GanttOptionWidget dialog(m_activeDoc, m_ganttView, this);
    connect(&dialog, &GanttOptionWidget::optionsApplied, this,
            [this](bool committed, bool unitsChanged, bool dateFormatChanged) {
                // A new date format also affects the resource views and the task page, which the
                // chart refresh below is not relied on to update.
                if (dateFormatChanged) {
                    updateResourceSplitter();
                    if (m_taskPage)
                        m_taskPage->updateTimeFormat();
                }
                // Moved tasks need their late dates and critical flags again.
                m_ganttView->updateGtGraphicsView();
                updateViewPort(true);
                if (committed)
                    updateUndoOrRedoBtn();
                if (unitsChanged)
                    setAutoZoomChecked(false);
            });
    dialog.exec();
}

// Writes the stored rectangle in place. A maximized or full-screen window stores right and bottom
// as -1, the inverted form that makes the next start maximize.
void MainWindow::storeWindowRect()
{
    QRect &rect = VLDocument::s_config.windowPos;
    if (isMaximized() || isFullScreen()) {
        rect = QRect(QPoint(0, 0), QPoint(-1, -1));
        return;
    }
    const QRect geo = geometry();
    // x() and y() include the window frame while the size leaves it out. The constructor restores
    // them with move() and resize(), which use the same two measures, so the window does not creep
    // by the frame width at each start.
    rect = QRect(QPoint(x(), y()), QSize(geo.width(), geo.height()));
}

// The position is taken first, while the window still has its final state. If closing the
// documents is refused, the event is ignored and neither file is written here; a failed write, in
// contrast, does not stop the close.
void MainWindow::closeEvent(QCloseEvent *event)
{
    storeWindowRect();
    if (m_backstageView->isVisible())
        m_backstageView->hide();
    if (!closeAllDocuments()) {
        event->ignore();
        return;
    }
    // Nothing can be done about it at exit but leave a trace; the old files stay whole.
    if (!VLDocument::s_config.save(QStringLiteral("settings.xml")))
        RuningLog::errorLog(QStringLiteral("settings.xml could not be written"));
    if (!VLDocument::s_config.recentFileManager.save())
        RuningLog::errorLog(QStringLiteral("RecentFiles.xml could not be written"));
    RibbonWindow::closeEvent(event);
}

// Only the first show in the process applies the stored state, as the flag is static. Showing the
// window again later, after it was hidden, must not maximize it against the user's choice.
void MainWindow::showEvent(QShowEvent *event)
{
    static bool isFirstShowMainWindow = false;
    if (!isFirstShowMainWindow) {
        const QRect rect = VLDocument::s_config.windowPos;
        if (rect.right() < rect.left() || rect.top() > rect.bottom())
            showMaximized();
        ribbonBar()->setFrameThemeEnabled(true);
        isFirstShowMainWindow = true;
    }
    RibbonWindow::showEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    RibbonWindow::resizeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    RibbonWindow::keyPressEvent(event);
}
