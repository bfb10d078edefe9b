/*
 * Builds the pages behind the File button and carries out what is picked there. createBackstage
 * adds the pages in a fixed order, because setBackstageEntries later switches entries by position,
 * and changePageActive reacts to a clicked entry. The three recent lists are filled from
 * VLDocument::s_config.recentFileManager in record order, so a row number doubles as the manager's
 * index. m_docItems joins the rows of the lists in the order files, Open folders, Save As folders;
 * docItemTop and docItemClosed turn a place in it back into a row by subtracting the lengths of
 * the lists before it.
 */
#include "mainwindow.h"

#include "docbtnitem.h"
#include "imagepath.h"
#include "line.h"
#include "msgbox.h"
#include "nofocusdelegate.h"
#include "optionspage.h"
#include "pixlabel.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "stylebutton.h"
#include "tablewidget.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlfileformats.h"
#include "vlinputfile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

// The backstage frame with its Open, New and Save As pages and the recent-document rows.

MainWindow::OpenNameHook MainWindow::s_openNameHook;

namespace {
// These tags become the object names of the rows. docItemTop and docItemClosed compare them to
// learn which list a row sits in, so the three must stay different.
const QString kOpenFileTag = QStringLiteral("Open_File_List");
const QString kOpenFolderTag = QStringLiteral("Open_Folder_List");
const QString kSaveFolderTag = QStringLiteral("Save_Folder_List");

// Scales a layout length and cuts off the fraction: with a scale of 1.25, px(301) is 376.25 and
// gives 376.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

QString backstageIcon(const QString &name)
{
    return scaledImagePath(QStringLiteral(":/backstage/image32/backstage/") + name);
}

// The size is in points and does not go through px(), because Qt already converts point sizes with
// the screen's resolution; scaling here would count it twice.
QLabel *pointLabel(const QString &text, int points, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    return label;
}

// Equal minimum and maximum heights pin the label to px(24), so headings of different point sizes
// take the same room and the dashed line below stays at the same height.
QLabel *pageHeading(const QString &text, int points, QWidget *parent)
{
    QLabel *label = pointLabel(text, points, parent);
    label->setMinimumHeight(px(24));
    label->setMaximumHeight(px(24));
    label->setAlignment(Qt::AlignBottom);
    return label;
}

Line *dashedLine(QWidget *parent)
{
    auto *line = new Line(parent);
    line->m_lineStyle = Line::HorizontalDashed;
    // The thickness is a bare 1 and not px(1), which keeps the line one unit thick at any scale.
    line->setMinimumSize(px(210), 1);
    return line;
}

Line *verticalLine(QWidget *parent)
{
    auto *line = new Line(parent);
    line->m_lineStyle = Line::VerticalSolid;
    line->setMinimumSize(1, px(210));
    return line;
}

QString sideListStyle()
{
    return QStringLiteral(
        "QTableWidget{border: 0px solid rgb(240, 240, 240);}"
        "QTableWidget::item{border: 0px solid rgb(240, 240, 240); border-left-color: transparent;"
        " border-top-color: transparent;}"
        "QTableWidget::item::hover{background: #d8e1f2; color: #3c3c3c;}"
        "QTableWidget::item::selected{background: #bdc1cc; color: #3c3c3c;}");
}

QWidget *paneHeader(const QString &icon, const QString &text, int points, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *pix = new PixLabel(header);
    QPixmap pixmap(backstageIcon(icon));
    // The target size is passed along with the pixmap, so the picture takes px(32) on each side
    // whatever size the image file has.
    pix->setPixmap(pixmap, px(32), px(32));
    row->addWidget(pix);
    row->addSpacing(px(5));
    row->addWidget(pointLabel(text, points, header));
    row->addStretch();
    return header;
}

QListWidget *recentList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(1);
    list->setFrameShape(QFrame::NoFrame);
    // setItemDelegate does not take ownership, so the delegate gets the list as its parent and is
    // deleted with it.
    list->setItemDelegate(new NoFocusDelegate(list));
    list->setMovement(QListView::Static);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by pixel lets the tall rows move smoothly; by item, each step would jump a whole
    // row.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return list;
}

StyleButton *browseButton(const QString &toolTip, QWidget *parent)
{
    auto *button = new StyleButton(parent);
    button->setStyleType(StyleButton::IconCaption);
    button->setObjectName(QStringLiteral(":/backstage/image32/backstage/1_browser.svg-StyleButton"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(px(80), px(80));
    button->setIcon(QPixmap(backstageIcon(QStringLiteral("1_browser.svg"))), true);
    button->m_captionText = QObject::tr("Browse");
    button->setToolTip(toolTip);
    return button;
}

// Builds the one-column list at the left of a page. Texts and icons are read with the same index,
// so icons needs at least as many names as texts.
TableWidget *sideList(const QStringList &texts, const QStringList &icons, QWidget *parent)
{
    auto *list = new TableWidget(parent);
    list->setColumnCount(1);
    list->setFrameShape(QFrame::NoFrame);
    list->setIconSize(QSize(px(40), px(40)));
    list->verticalHeader()->setDefaultSectionSize(px(60));
    list->setStyleSheet(sideListStyle());
    list->setCursor(Qt::ArrowCursor);
    // Filling the table and choosing row 0 would emit item signals; the blocker holds them back
    // until the function returns.
    const QSignalBlocker blocker(list);
    list->setRowCount(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        list->setItem(i, 0, new QTableWidgetItem(QIcon(backstageIcon(icons.at(i))), texts.at(i)));
    list->setCurrentCell(0, 0);
    return list;
}

// The side column: the list and an empty filler below it.
QWidget *sideColumn(QWidget *list, int topMargin, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, px(topMargin), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list);
    auto *filler = new QWidget(column);
    filler->setMinimumWidth(px(280));
    // The filler may grow in height but not in width. The lists put above it have a fixed height,
    // so it takes up the rest of the column and keeps them at the top.
    filler->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    filler->setCursor(Qt::ArrowCursor);
    layout->addWidget(filler);
    return column;
}

// Lays out a page in three grid rows: the heading, a dashed line, then side column, vertical line
// and pane stack side by side. The first two span all three columns.
void pageGrid(QWidget *page, QWidget *heading, QWidget *column, QStackedWidget *stack)
{
    auto *grid = new QGridLayout(page);
    grid->setSpacing(6);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(dashedLine(page), 1, 0, 1, 3);
    grid->addWidget(column, 2, 0);
    grid->addWidget(verticalLine(page), 2, 1);
    grid->addWidget(stack, 2, 2);
    // All spare room goes to the cell at row 2, column 2, so enlarging the window widens the pane
    // stack and leaves the side column as it is.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

QWidget *headingRow(const QString &title, int points, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(pageHeading(title, points, row));
    layout->addStretch();
    return row;
}

// Makes a small icon button that is shared by the recent rows instead of being created once per
// row. It sits inside one row at a time, and rowOfSharedButton reads its parent to find out which.
QToolButton *sharedRowButton(QWidget *owner, const QString &icon, const QString &toolTip)
{
    auto *button = new QToolButton(owner);
    // Dropping the parent keeps the button from being deleted together with the window that
    // happened to create it.
    button->setParent(nullptr);
    button->setFixedSize(px(20), px(20));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(backstageIcon(icon)));
    button->setToolTip(toolTip);
    button->hide();
    return button;
}

// The Browse button and the recent folder rows both take their filter from here, so the two ways
// of opening offer the same file types.
QString openFilters()
{
    return VLFileFormats::filters(VLFileFormats::OpenOffer);
}
} // namespace

// While a hook is set, it supplies the file name in place of the open dialog, for Browse as well
// as for a recent folder. Passing an empty hook brings the dialog back.
void MainWindow::setOpenNameHook(const OpenNameHook &hook)
{
    s_openNameHook = hook;
}

// Asks the hook for the name when one is set, otherwise the system's save dialog. Either way an
// empty result means that nothing was chosen, and selectedFilter is handed on so the caller can
// learn the chosen file type.
QString MainWindow::askSaveName(QWidget *parent, const QString &caption, const QString &proposed,
                                const QString &filters, QString *selectedFilter)
{
    return s_saveNameHook ? s_saveNameHook(caption, proposed, filters, selectedFilter)
                          : QFileDialog::getSaveFileName(parent, caption, proposed, filters, selectedFilter);
}

// Creates the File button, the view and its pages, and ties the view's signals to showBackstage,
// hideBackstage and changePageActive. The view has to exist before the pages, since addEmptyPage
// adds to m_backstageView directly.
void MainWindow::createBackstage()
{
    VlRibbon::RibbonBar *bar = ribbonBar();
    if (QAction *file = bar->addSystemButton(tr("&File"))) {
        file->setToolTip(tr("Click here to see everything<br />you can do with your document<br />"
                            "                                  including saving, printing or<br />sharing it with others"));
        connect(file, &QAction::triggered, this, &MainWindow::jumpToFirstPage);
    }
    m_backstageView = new VlRibbon::RibbonBackstageView(bar);
    connect(m_backstageView, &VlRibbon::RibbonBackstageView::aboutToShow, this, &MainWindow::showBackstage);
    connect(m_backstageView, &VlRibbon::RibbonBackstageView::aboutToHide, this, &MainWindow::hideBackstage);
    connect(m_backstageView, &VlRibbon::RibbonBackstageView::actionClicked, this, &MainWindow::changePageActive);
    m_backstageView->hide();

    // The order of these calls fixes the positions that setBackstageEntries counts on. Open must
    // also come before Save As: createOpenRecentWidget resets m_saveFolderList to null, which
    // would wipe out the pointer if the Save As page had already set it.
    createOpenPage(m_backstageView);
    createNewPage(m_backstageView);
    m_savePage = addEmptyPage(tr("Save"));
    createSaveAsPage(m_backstageView);
    m_printPage = addEmptyPage(tr("Print"));
    createExportSendPage(m_backstageView);
    m_closePage = addEmptyPage(tr("Close"));
    createOptionsPage(m_backstageView);
    m_exitPage = addEmptyPage(tr("Exit"), QStringLiteral(":/backstage/image32/backstage/1_exit.svg"));
    if (VlRibbon::RibbonSystemButton *button = bar->getSystemButton())
        button->setBackstage(m_backstageView);
}

// Adds a page that has a title, and an icon if a path is given, but no content of its own. The
// returned pointer is kept because changePageActive recognises a clicked entry by comparing pages.
VlRibbon::RibbonBackstagePage *MainWindow::addEmptyPage(const QString &title, const QString &iconPath)
{
    auto *page = new VlRibbon::RibbonBackstagePage(this);
    page->setWindowTitle(title);
    if (!iconPath.isEmpty())
        page->setWindowIcon(QIcon(scaledImagePath(iconPath)));
    m_backstageView->addPage(page);
    return page;
}

// The page stays empty: choosing it makes changePageActive start a new drawing and hide the view.
void MainWindow::createNewPage(VlRibbon::RibbonBackstageView *view)
{
    m_newPage = new VlRibbon::RibbonBackstagePage(this);
    m_newPage->setWindowTitle(tr("New"));
    view->addPage(m_newPage);
}

// --- Open page

void MainWindow::createOpenPage(VlRibbon::RibbonBackstageView *view)
{
    // The two row buttons are static, so the first window creates them and later windows use the
    // same pair.
    if (!DocBtnItem::s_topBtn) {
        DocBtnItem::s_topBtn = sharedRowButton(this, QStringLiteral("1_top.svg"), tr("Top"));
        DocBtnItem::s_closeBtn = sharedRowButton(this, QStringLiteral("1_libclose.svg"), tr("Close"));
    }
    // These connections are made for each window, outside the check above. A click therefore
    // reaches every connected window, and rowOfSharedButton returns null in those whose m_docItems
    // does not contain the row.
    connect(DocBtnItem::s_topBtn, &QToolButton::clicked, this, &MainWindow::docItemTop);
    connect(DocBtnItem::s_closeBtn, &QToolButton::clicked, this, &MainWindow::docItemClosed);

    m_openPage = new VlRibbon::RibbonBackstagePage(this);
    m_openPage->setWindowTitle(tr("Open"));
    m_openPaneStack = new QStackedWidget(m_openPage);
    QWidget *heading = headingRow(tr("Open"), 15, m_openPage);
    m_openSideList = sideList({tr("Recent"), tr("Computer")},
                              {QStringLiteral("1_recent.svg"), QStringLiteral("1_local.svg")}, m_openPage);
    m_openSideList->setFixedSize(px(280), px(301));
    QFont font = m_openSideList->font();
    font.setPointSize(12);
    m_openSideList->setFont(font);
    // Connected only after sideList has selected row 0, so that first selection does not call
    // openItemClicked.
    connect(m_openSideList, &QTableWidget::currentItemChanged, this, &MainWindow::openItemClicked);
    QWidget *column = sideColumn(m_openSideList, 15, m_openPage);
    // Panes are added in the order of the side list's rows, Recent as 0 and Computer as 1, because
    // showSidePane uses the row number as the stack index.
    m_openPaneStack->addWidget(createOpenRecentWidget());
    m_openPaneStack->addWidget(createOpenLocalWidget());
    pageGrid(m_openPage, heading, column, m_openPaneStack);
    view->addPage(m_openPage);
}

// Builds the pane with the recent documents and fills it at once.
QWidget *MainWindow::createOpenRecentWidget()
{
    auto *pane = new QWidget(m_openPaneStack);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(px(10), px(10), px(10), px(10));
    layout->setSpacing(4);
    layout->addWidget(paneHeader(QStringLiteral("1_recent.svg"), tr("Recent Documents"), 14, pane));
    layout->addSpacing(px(10));
    // The other two lists do not exist yet. Setting them to null makes addToDocItems return early
    // when the fill below calls it, instead of reading pointers that were never set.
    m_recentFolderList = nullptr;
    m_saveFolderList = nullptr;
    m_recentFileList = recentList(pane);
    layout->addWidget(m_recentFileList);
    updateOpenRecentFileList();
    return pane;
}

QWidget *MainWindow::createOpenLocalWidget()
{
    StyleButton *browse = nullptr;
    QWidget *pane = localPane(m_openPaneStack, 14, &browse, &m_recentFolderList);
    // Browse starts in the remembered folder, and the title and filter are the same for the hook
    // and the dialog.
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString path = s_openNameHook
                                 ? s_openNameHook(tr("Open File"), VLDocument::s_config.recentFileManager.recentFileFolder,
                                                  openFilters())
                                 : QFileDialog::getOpenFileName(this, tr("Open File"),
                                                                VLDocument::s_config.recentFileManager.recentFileFolder,
                                                                openFilters());
        // The remembered folder changes only after the file has opened, so a cancelled, refused or
        // failed choice leaves it alone.
        if (!path.isEmpty() && openChosenFile(path))
            VLDocument::s_config.recentFileManager.setRecentFileFolder(path);
    });
    updateOpenRecentFolderList();
    return pane;
}

// The "Computer" pane of Open and of Save As: a browse button over the recent folders.
QWidget *MainWindow::localPane(QWidget *stack, int titleSize, StyleButton **browse, QListWidget **folders)
{
    auto *pane = new QWidget(stack);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(px(10), px(10), px(10), px(10));
    layout->setSpacing(6);
    layout->addWidget(paneHeader(QStringLiteral("1_local.svg"), tr("Computer"), titleSize, pane));
    layout->addSpacing(px(10));
    auto *browseRow = new QHBoxLayout;
    browseRow->addSpacing(px(12));
    *browse = browseButton(tr("Browse local file"), pane);
    browseRow->addWidget(*browse);
    browseRow->addStretch();
    layout->addLayout(browseRow);
    layout->addSpacing(px(5));
    layout->addWidget(pointLabel(tr("Recent Folders"), 11, pane));
    *folders = recentList(pane);
    layout->addWidget(*folders);
    return pane;
}

// Bound to the side list's currentItemChanged signal, and also called directly by open(). The row
// shown is remembered in m_openRow.
void MainWindow::openItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous)
{
    showSidePane(m_openPaneStack, current, previous, &m_openRow);
}

// The side list's current row picks the pane of the stack; the row is kept in *row.
void MainWindow::showSidePane(QStackedWidget *stack, QTableWidgetItem *current, QTableWidgetItem *previous, int *row)
{
    // Either item may be null, and an item that has left its table has no row, so both are checked
    // before the row is used as a stack index.
    if (previous && previous->tableWidget() && previous->row() >= 0 && stack->widget(previous->row()))
        stack->widget(previous->row())->hide();
    if (current && current->tableWidget() && current->row() >= 0) {
        stack->setCurrentIndex(current->row());
        // setCurrentIndex does nothing when the index is already current. The explicit show()
        // covers that case and brings back a pane that an earlier call had hidden.
        if (QWidget *pane = stack->currentWidget())
            pane->show();
        *row = current->row();
    }
}

// Takes the first item until none is left. takeItem hands ownership to the caller, hence the
// delete. A null list is accepted.
void MainWindow::clearListWidget(QListWidget *list)
{
    if (!list)
        return;
    while (list->count() > 0)
        delete list->takeItem(0);
}

// Rebuilds one recent list from the manager: drops the old rows, reads files or folders, and adds
// one DocBtnItem per record. The tag tells the lists apart later, and the slot is what a click on
// a row runs.
void MainWindow::fillRecentRows(QListWidget *list, bool files, const QString &tag, void (MainWindow::*slot)())
{
    // A list whose pane has not been built yet is null and is skipped.
    if (!list)
        return;
    clearListWidget(list);
    QVector<VLRecentFileManager::RecFileInfo> records;
    if (files)
        VLDocument::s_config.recentFileManager.getRecentFiles(records);
    else
        VLDocument::s_config.recentFileManager.getRecentFolder(records);
    const QPixmap icon(backstageIcon(files ? QStringLiteral("recentdoc.svg") : QStringLiteral("1_folder.svg")));
    for (const VLRecentFileManager::RecFileInfo &record : qAsConst(records)) {
        auto *row = new DocBtnItem(list);
        row->setObjectName(tag);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->m_name = record.fileName;
        // A file record without a folder text shows its full path as second line; a folder row
        // shows its folder text even when that is empty.
        row->m_path = files && record.folderText.isEmpty() ? record.path : record.folderText;
        row->setIcon(icon);
        row->setToolTip(record.path);
        // The slot takes no argument. It finds its row through sender(), which is this widget, so
        // the signal has to come straight from the row.
        connect(row, &QToolButton::released, this, slot);
        auto *item = new QListWidgetItem(list);
        // Only the height is requested: px(50) gives 75 at a scale of 1.5. The width of 0 sets no
        // demand.
        item->setSizeHint(QSize(0, px(50)));
        list->setItemWidget(item, row);
    }
    // Clearing the list deleted rows that m_docItems still points to, so the joined list is
    // rebuilt before anyone can use it.
    addToDocItems();
}

void MainWindow::updateOpenRecentFileList()
{
    fillRecentRows(m_recentFileList, true, kOpenFileTag, &MainWindow::openRecentFileClicked);
}

void MainWindow::updateOpenRecentFolderList()
{
    fillRecentRows(m_recentFolderList, false, kOpenFolderTag, &MainWindow::openRecentFolderClicked);
}

// Shows the same folder records as updateOpenRecentFolderList. The tag and slot differ, so a click
// here saves into the folder instead of opening from it.
void MainWindow::updateSaveRecentFolderList()
{
    fillRecentRows(m_saveFolderList, false, kSaveFolderTag, &MainWindow::saveRecentFolderClicked);
}

// Rebuilds the joined list of rows from the three lists as they now stand.
void MainWindow::addToDocItems()
{
    // While the pages are being built some lists are still null. The joined list is first filled
    // when createSaveLocalWidget, which supplies the last of the three, fills its own list.
    if (!m_recentFileList || !m_recentFolderList || !m_saveFolderList)
        return;
    m_docItems.clear();
    // docItemTop and docItemClosed depend on this order when they subtract list lengths; changing
    // it here means changing the arithmetic there.
    for (QListWidget *list : {m_recentFileList, m_recentFolderList, m_saveFolderList}) {
        for (int row = 0; row < list->count(); ++row) {
            if (auto *widget = qobject_cast<DocBtnItem *>(list->itemWidget(list->item(row))))
                m_docItems.append(widget);
        }
    }
}

namespace {
// Finds the row whose widget sent the signal. A null list, or a sender that is in no row, gives
// -1, and the callers then do nothing.
int rowOfSender(QListWidget *list, QObject *sender)
{
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->itemWidget(list->item(row)) == sender)
            return row;
    }
    return -1;
}
} // namespace

// Removes one file from the joined list, the visible list and the manager, which keeps row numbers
// and record numbers in step without a rebuild. The widget leaves m_docItems first, while it can
// still be looked up through its item.
void MainWindow::removeRecentFileRow(int row)
{
    QListWidgetItem *item = m_recentFileList->item(row);
    if (auto *widget = qobject_cast<DocBtnItem *>(m_recentFileList->itemWidget(item)))
        m_docItems.removeOne(widget);
    delete m_recentFileList->takeItem(row);
    VLDocument::s_config.recentFileManager.delRecentFile(row);
}

// Opens the document of the clicked row. A file that is missing, of an unreadable type or not a
// usable file is reported and its row is removed; a file that passes these checks but fails to
// open keeps its row.
void MainWindow::openRecentFileClicked()
{
    const int row = rowOfSender(m_recentFileList, sender());
    if (row < 0)
        return;
    QVector<VLRecentFileManager::RecFileInfo> records;
    VLDocument::s_config.recentFileManager.getRecentFiles(records);
    // The records are read afresh, so the row is checked against their current number before it is
    // used as an index.
    if (row >= records.size())
        return;
    const VLRecentFileManager::RecFileInfo record = records.at(row);
    if (record.kind != 1)
        return;
    const VLInputFile::Failure failure = VLInputFile::check(record.path);
    // Missing is tested before the file type, so a vanished file is reported as such whatever its
    // suffix. Other failures wait until the type has been accepted.
    if (failure == VLInputFile::Missing) {
        MsgBox::information(this, tr("Velmora Project File"), tr("This document doesn't exist."), QMessageBox::Ok);
        removeRecentFileRow(row);
        return;
    }
    if (!VLFileFormats::canRead(record.path)) {
        MsgBox::information(this, tr("Velmora Project File"), tr("This file has format error."), QMessageBox::Ok);
        removeRecentFileRow(row);
        return;
    }
    // A folder, FIFO or device under a project's name: said so, and dropped from the list.
    if (failure != VLInputFile::NoFailure) {
        MsgBox::information(this, tr("Velmora Project File"), VLInputFile::describe(failure, record.path),
                            QMessageBox::Ok);
        removeRecentFileRow(row);
        return;
    }
    // The record is renewed and the view hidden only when the file opened; otherwise the backstage
    // stays up for another choice.
    if (openFile(record.path, QString())) {
        VLDocument::s_config.recentFileManager.addOpenFileInfo(record.path, 1, QString());
        m_backstageView->hide();
    }
}

// Lets the user pick a file, starting in the clicked folder. Everything after the choice is left
// to openChosenFile, and cancelling changes nothing.
void MainWindow::openRecentFolderClicked()
{
    const int row = rowOfSender(m_recentFolderList, sender());
    if (row < 0)
        return;
    QVector<VLRecentFileManager::RecFileInfo> records;
    VLDocument::s_config.recentFileManager.getRecentFolder(records);
    if (row >= records.size())
        return;
    const QString folder = records.at(row).path;
    const QString path = s_openNameHook ? s_openNameHook(tr("Open File"), folder, openFilters())
                                        : QFileDialog::getOpenFileName(this, tr("Open File"), folder, openFilters());
    if (path.isEmpty())
        return;
    openChosenFile(path);
}

// A file picked in a dialog: a name typed with a suffix the program does not read is said so.
// Only a file that really opened goes to the front of the recent lists.
bool MainWindow::openChosenFile(const QString &path)
{
    // The type is checked before openFile runs, so a refused name gets its own message and no
    // attempt is made to load it.
    if (!VLFileFormats::canRead(path)) {
        reportOpenFailure(VLFileFormats::openRefusal(path));
        return false;
    }
    if (!openFile(path, QString()))
        return false;
    VLDocument::s_config.recentFileManager.addOpenFileInfo(path, 1, QString());
    m_backstageView->hide();
    return true;
}

// The recent-list row that holds a shared row button, and its place among all the rows; null
// while the button is on no row.
DocBtnItem *MainWindow::rowOfSharedButton(QWidget *button, int *index) const
{
    // The button's parent is the row it currently sits in. With no button, or a parent of another
    // kind, row is null and the search sets *index to -1.
    auto *row = button ? qobject_cast<DocBtnItem *>(button->parentWidget()) : nullptr;
    *index = m_docItems.indexOf(row);
    // A row that is not in this window's joined list also gives null, so callers may use the index
    // without checking it.
    return row && *index >= 0 ? row : nullptr;
}

// Moves the record of the row holding the Top button to the front and rebuilds that row's list.
// The index counts through all three lists: with 3 files and 2 folders, i = 4 is Open folder 4 - 3
// = 1, and i = 6 is Save As folder 6 - 3 - 2 = 1.
void MainWindow::docItemTop()
{
    int i = -1;
    DocBtnItem *row = rowOfSharedButton(DocBtnItem::s_topBtn, &i);
    if (!row)
        return;
    // Both lengths are read before anything is rebuilt, because they have to match the state in
    // which i was counted.
    const int f = m_recentFileList->count();
    const int g = m_recentFolderList->count();
    VLRecentFileManager &manager = VLDocument::s_config.recentFileManager;
    // The rebuild deletes the row; the shared buttons must not go with it.
    if (row->objectName() == kOpenFileTag) {
        manager.moveRecentFileTop(i);
        updateOpenRecentFileList();
    } else if (row->objectName() == kOpenFolderTag) {
        manager.moveRecentFolderTop(i - f);
        updateOpenRecentFolderList();
    } else if (row->objectName() == kSaveFolderTag) {
        manager.moveRecentFolderTop(i - f - g);
        updateSaveRecentFolderList();
    }
}

// Drops the row holding the Close button from the joined list, the visible list and the manager,
// using the same index arithmetic as docItemTop. Files come first in the joined list, so their
// index needs no subtraction.
void MainWindow::docItemClosed()
{
    int i = -1;
    DocBtnItem *row = rowOfSharedButton(DocBtnItem::s_closeBtn, &i);
    if (!row)
        return;
    const int f = m_recentFileList->count();
    const int g = m_recentFolderList->count();
    VLRecentFileManager &manager = VLDocument::s_config.recentFileManager;
    // A copy of the name, taken before the row is removed, so the comparisons do not depend on the
    // row.
    const QString tag = row->objectName();
    if (tag == kOpenFileTag) {
        m_docItems.removeAt(i);
        delete m_recentFileList->takeItem(i);
        manager.delRecentFile(i);
    } else if (tag == kOpenFolderTag) {
        m_docItems.removeAt(i);
        delete m_recentFolderList->takeItem(i - f);
        manager.delRecentFolder(i - f);
    } else if (tag == kSaveFolderTag) {
        m_docItems.removeAt(i);
        delete m_saveFolderList->takeItem(i - f - g);
        manager.delRecentFolder(i - f - g);
    }
}

// Shows the backstage on the Open page with the Computer pane in front, whatever pane was used
// last, and with fresh recent lists.
void MainWindow::open()
{
    if (m_activeDoc)
        backstageValid();
    else
        backstageInit();
    m_backstageView->setActivePage(m_openPage);
    {
        // The signal is held back because the pane is switched by hand below. If row 1 were
        // already current, no signal would come at all.
        const QSignalBlocker blocker(m_openSideList);
        m_openSideList->setCurrentCell(1, 0);
    }
    // Row 0 is passed as the previous item so that the Recent pane is hidden and the Computer pane
    // shown in either case.
    openItemClicked(m_openSideList->item(1, 0), m_openSideList->item(0, 0));
    updateOpenRecentFileList();
    updateOpenRecentFolderList();
    m_backstageView->open();
}

// --- Save As page

void MainWindow::createSaveAsPage(VlRibbon::RibbonBackstageView *view)
{
    m_saveAsPage = new VlRibbon::RibbonBackstagePage(this);
    m_saveAsPage->setWindowTitle(tr("Save As"));
    m_saveAsPaneStack = new QStackedWidget(m_saveAsPage);
    QWidget *heading = headingRow(tr("Save As"), 17, m_saveAsPage);
    // The list has a single row, which matches the single pane added to the stack below.
    m_saveAsSideList = sideList({tr("Computer")}, {QStringLiteral("1_local.svg")}, m_saveAsPage);
    m_saveAsSideList->setMinimumSize(px(280), px(181));
    m_saveAsSideList->setMaximumSize(px(280), px(181));
    QFont font = m_saveAsSideList->font();
    font.setPointSize(13);
    m_saveAsSideList->setFont(font);
    connect(m_saveAsSideList, &QTableWidget::currentItemChanged, this, &MainWindow::saveAsItemClicked);
    QWidget *column = sideColumn(m_saveAsSideList, 10, m_saveAsPage);
    m_saveAsPaneStack->addWidget(createSaveLocalWidget());
    pageGrid(m_saveAsPage, heading, column, m_saveAsPaneStack);
    view->addPage(m_saveAsPage);
}

// Uses the same pane as Open's Computer page, but Browse runs saveAs. localPane sets
// m_saveFolderList, so it must run before the list is filled.
QWidget *MainWindow::createSaveLocalWidget()
{
    StyleButton *browse = nullptr;
    QWidget *pane = localPane(m_saveAsPaneStack, 12, &browse, &m_saveFolderList);
    // Qt honours a button's shortcut only while the button is visible, so these keys act through
    // this button only when the pane is showing.
    browse->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(browse, &QToolButton::clicked, this, &MainWindow::saveAs);
    updateSaveRecentFolderList();
    return pane;
}

void MainWindow::saveAsItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous)
{
    showSidePane(m_saveAsPaneStack, current, previous, &m_saveAsRow);
}

// Saves the active document under a name the user is asked for. The view is hidden only if
// saveAsked reports success, while the folder list is refreshed either way.
void MainWindow::saveAs()
{
    if (!m_activeDoc) {
        MsgBox::information(this, tr("Save As"), tr("No document!"), QMessageBox::Ok);
        return;
    }
    if (saveAsked(m_activeDoc, VLFileFormats::SaveAsOffer))
        m_backstageView->hide();
    updateSaveRecentFolderList();
}

// Saves the active document starting in the clicked folder. Unlike saveAs it says nothing when
// there is no document and simply returns.
void MainWindow::saveRecentFolderClicked()
{
    const int row = rowOfSender(m_saveFolderList, sender());
    if (row < 0 || !m_activeDoc)
        return;
    QVector<VLRecentFileManager::RecFileInfo> records;
    VLDocument::s_config.recentFileManager.getRecentFolder(records);
    if (row >= records.size())
        return;
    QString start = records.at(row).path;
    // Proposes a name inside the folder, preferring savedName to fileName: folder /plans with
    // savedName "site" gives /plans/site. When fileName is empty, the dialog gets the folder
    // alone.
    if (!m_activeDoc->fileName.isEmpty())
        start += QLatin1Char('/') + (m_activeDoc->savedName.isEmpty() ? m_activeDoc->fileName : m_activeDoc->savedName);
    QString selected;
    QString path = askSaveName(this, tr("Save As"), start, VLFileFormats::filters(VLFileFormats::SaveAsOffer),
                               &selected);
    if (path.isEmpty())
        return;
    // Handles the events still waiting, so the closed dialog can vanish from the screen before
    // writing keeps the program busy.
    QApplication::processEvents();
    setMyCursor(Qt::WaitCursor);
    const bool written = writeFile(m_activeDoc, path, selected, VLFileFormats::SaveAsOffer);
    // The cursor is reset before the result is looked at, so a failed write does not leave the
    // waiting cursor behind.
    setMyCursor(Qt::ArrowCursor);
    if (written)
        m_backstageView->hide();
}

// --- Frame

void MainWindow::backstageInit()
{
    setBackstageEntries(false);
}

void MainWindow::backstageValid()
{
    setBackstageEntries(true);
}

// With true each entry is enabled; with false only those from position 4 on are switched off.
// Adding a page before Print in createBackstage shifts the positions, and the 4 would have to
// follow.
void MainWindow::setBackstageEntries(bool withDocument)
{
    // Positions 4 to 8 (Print, Export, Close, Options, Exit) need a document; the others keep their state.
    const QList<QAction *> entries = m_backstageView->actions();
    for (int i = 0; i < entries.size(); ++i) {
        if (withDocument || i >= 4)
            entries.at(i)->setEnabled(withDocument);
    }
}

// Runs when the File button is triggered. It sets the entries for the current state, so a document
// opened or closed since the last time is taken into account, and returns to the Open page.
void MainWindow::jumpToFirstPage()
{
    if (m_activeDoc)
        backstageValid();
    else
        backstageInit();
    m_backstageView->setActivePage(m_openPage);
    // Files opened since the last rebuild (command line, drop, recent rows) also added their
    // folders; a stale folder list would show them missing and map Top and Close to the wrong entries.
    updateOpenRecentFileList();
    updateOpenRecentFolderList();
}

// While the backstage is showing, the quick access bar, the minimize action and the options menu
// are off. hideBackstage undoes exactly these steps, so a change to one needs the same change in
// the other.
void MainWindow::showBackstage()
{
    if (VlRibbon::RibbonQuickAccessBar *bar = ribbonBar()->getQuickAccessBar())
        bar->setEnabled(false);
    minimizeAction()->setEnabled(false);
    optionsMenu()->setEnabled(false);
    // The menu's own action is switched as well, since that is what represents the menu in a bar
    // or on a button.
    optionsMenu()->menuAction()->setEnabled(false);
}

void MainWindow::hideBackstage()
{
    if (VlRibbon::RibbonQuickAccessBar *bar = ribbonBar()->getQuickAccessBar())
        bar->setEnabled(true);
    minimizeAction()->setEnabled(true);
    optionsMenu()->setEnabled(true);
    optionsMenu()->menuAction()->setEnabled(true);
}

// Acts on the entry just clicked. Open and Save As refresh their recent lists, while New, Save,
// Close and Exit run a command; a page without a branch here, such as Print or Options, is simply
// shown.
void MainWindow::changePageActive()
{
    QWidget *page = m_backstageView->getActivePage();
    if (!page)
        return;
    if (page == m_openPage) {
        updateOpenRecentFileList();
        updateOpenRecentFolderList();
    } else if (page == m_newPage) {
        newDrawing();
        m_backstageView->hide();
    } else if (page == m_savePage) {
        // Save As is put in front first, so without a document the click ends on that page and
        // nothing is saved.
        m_backstageView->setActivePage(m_saveAsPage);
        if (!m_activeDoc)
            return;
        // A document that has no path yet cannot be saved in place. The nested call finds Save As
        // as the active page, refreshes its folder list and goes no deeper.
        if (m_activeDoc->filePath.isEmpty()) {
            m_backstageView->setActivePage(m_saveAsPage);
            changePageActive();
            return;
        }
        save();
        m_backstageView->hide();
    } else if (page == m_saveAsPage) {
        updateSaveRecentFolderList();
    } else if (page == m_closePage) {
        // The view is hidden first, so closing the document, or the message that there is none,
        // happens over the normal window.
        m_backstageView->hide();
        if (m_activeDoc)
            closeDocument(m_activeDoc);
        else
            MsgBox::information(this, tr("Close Document"), tr("No documents"), QMessageBox::Ok);
    } else if (page == m_exitPage) {
        m_backstageView->hide();
        close();
    }
}

// Gives other code the page for a kind without exposing the members. The switch has no default, so
// a compiler can warn when a new kind is not handled.
VlRibbon::RibbonBackstagePage *MainWindow::backstagePage(BackstagePage kind) const
{
    switch (kind) {
    case BackstagePage::Open:
        return m_openPage;
    case BackstagePage::New:
        return m_newPage;
    case BackstagePage::Save:
        return m_savePage;
    case BackstagePage::SaveAs:
        return m_saveAsPage;
    case BackstagePage::Print:
        return m_printPage;
    case BackstagePage::Export:
        return m_exportPage;
    case BackstagePage::Options:
        return m_optionsPage;
    case BackstagePage::Close:
        return m_closePage;
    case BackstagePage::Exit:
        return m_exitPage;
    }
    // Reached only for a value that is none of the listed kinds; callers then get null.
    return nullptr;
}

void MainWindow::createOptionsPage(VlRibbon::RibbonBackstageView *view)
{
    m_optionsPage = new OptionsPage(this);
    view->addPage(m_optionsPage);
    m_optionsPage->createContents();
}
