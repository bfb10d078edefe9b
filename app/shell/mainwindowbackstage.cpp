#include "mainwindow.h"

#include "imagepath.h"
#include "line.h"
#include "msgbox.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "vldocument.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

namespace {
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(18);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #3c3c3c;"));
    return label;
}
} // namespace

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

    createOpenPage(m_backstageView);
    m_newPage = addEmptyPage(tr("New"));
    m_savePage = addEmptyPage(tr("Save"));
    m_saveAsPage = addEmptyPage(tr("Save As"));
    m_printPage = addEmptyPage(tr("Print"));
    m_exportPage = addEmptyPage(tr("Export"));
    m_closePage = addEmptyPage(tr("Close"));
    m_optionsPage = addEmptyPage(tr("Options"));
    m_exitPage = addEmptyPage(tr("Exit"), QStringLiteral(":/backstage/image32/backstage/1_exit.svg"));
    if (VlRibbon::RibbonSystemButton *button = bar->getSystemButton())
        button->setBackstage(m_backstageView);
}

VlRibbon::RibbonBackstagePage *MainWindow::addEmptyPage(const QString &title, const QString &iconPath)
{
    auto *page = new VlRibbon::RibbonBackstagePage(this);
    page->setWindowTitle(title);
    if (!iconPath.isEmpty())
        page->setWindowIcon(QIcon(scaledImagePath(iconPath)));
    m_backstageView->addPage(page);
    return page;
}

void MainWindow::createOpenPage(VlRibbon::RibbonBackstageView *view)
{
    m_openPage = new VlRibbon::RibbonBackstagePage(this);
    m_openPage->setWindowTitle(tr("Open"));
    auto *grid = new QGridLayout(m_openPage);
    grid->setContentsMargins(30, 20, 30, 20);
    grid->setSpacing(6);
    QLabel *title = heading(tr("Open"), m_openPage);
    title->setFixedHeight(36);
    title->setAlignment(Qt::AlignBottom);
    grid->addWidget(title, 0, 0, 1, 2);
    auto *line = new Line(m_openPage);
    line->setMinimumSize(210, 1);
    grid->addWidget(line, 1, 0, 1, 2);

    auto *recentTitle = new QLabel(tr("Recent Documents"), m_openPage);
    recentTitle->setStyleSheet(QStringLiteral("color: #3c3c3c; font-weight: bold;"));
    grid->addWidget(recentTitle, 2, 0);
    auto *browse = new QPushButton(QIcon(scaledImagePath(QStringLiteral(":/topbar/image32/topbar/1_open.svg"))),
                                   tr("Browse..."), m_openPage);
    browse->setIconSize(QSize(24, 24));
    browse->setMinimumHeight(36);
    connect(browse, &QPushButton::clicked, this, [this] {
        QString folder = VLDocument::s_config.recentFileManager.recentFileFolder;
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), folder,
                                                          tr("Velmora Project XML Files (*.vlpx)"));
        if (!path.isEmpty())
            otherClientOpen(path);
    });
    grid->addWidget(browse, 2, 1, Qt::AlignRight);

    m_recentFileList = new QListWidget(m_openPage);
    m_recentFileList->setFrameShape(QFrame::NoFrame);
    m_recentFileList->setIconSize(QSize(32, 32));
    m_recentFileList->setStyleSheet(QStringLiteral(
        "QListWidget{color:#3c3c3c;} QListWidget::item{padding:6px;} QListWidget::item:hover{background:#d8e1f2;}"
        "QListWidget::item:selected{background:#afbedf;color:#3c3c3c;}"));
    connect(m_recentFileList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        otherClientOpen(item->data(Qt::UserRole).toString());
    });
    grid->addWidget(m_recentFileList, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    view->addPage(m_openPage);
    updateOpenRecentFileList();
}

void MainWindow::updateOpenRecentFileList()
{
    if (!m_recentFileList)
        return;
    m_recentFileList->clear();
    QVector<VLRecentFileManager::RecFileInfo> files;
    VLDocument::s_config.recentFileManager.getRecentFiles(files);
    const QIcon icon(scaledImagePath(QStringLiteral(":/skin/image32/desktop.svg")));
    for (const VLRecentFileManager::RecFileInfo &info : qAsConst(files)) {
        auto *item = new QListWidgetItem(icon, info.fileName + QLatin1Char('\n') + info.folderText, m_recentFileList);
        item->setData(Qt::UserRole, info.path);
        item->setToolTip(info.path);
    }
    if (files.isEmpty()) {
        auto *item = new QListWidgetItem(tr("Projects you open appear here."), m_recentFileList);
        item->setFlags(Qt::NoItemFlags);
    }
}

void MainWindow::open()
{
    backstageInit();
    m_backstageView->setActivePage(m_openPage);
    updateOpenRecentFileList();
    m_backstageView->open();
}

void MainWindow::backstageInit()
{
    setBackstageEntries(false);
}

void MainWindow::backstageValid()
{
    setBackstageEntries(true);
}

void MainWindow::setBackstageEntries(bool withDocument)
{
    // Open, New and Exit always work; Save and Close need a document; the other pages are not in
    // this build yet.
    for (QAction *action : m_backstageView->actions()) {
        QWidget *page = m_backstageView->pageForAction(action);
        const bool always = page == m_openPage || page == m_newPage || page == m_exitPage;
        action->setEnabled(always || (withDocument && (page == m_savePage || page == m_closePage)));
    }
}

void MainWindow::jumpToFirstPage()
{
    if (m_activeDoc)
        backstageValid();
    else
        backstageInit();
    m_backstageView->setActivePage(m_openPage);
    updateOpenRecentFileList();
}

void MainWindow::showBackstage()
{
    if (VlRibbon::RibbonQuickAccessBar *bar = ribbonBar()->getQuickAccessBar())
        bar->setEnabled(false);
    minimizeAction()->setEnabled(false);
    optionsMenu()->setEnabled(false);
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

void MainWindow::changePageActive()
{
    QWidget *page = m_backstageView->getActivePage();
    if (!page)
        return;
    if (page == m_openPage) {
        updateOpenRecentFileList();
    } else if (page == m_newPage) {
        newDrawing();
        m_backstageView->hide();
    } else if (page == m_savePage) {
        if (!m_activeDoc)
            return;
        save();
        m_backstageView->hide();
    } else if (page == m_closePage) {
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
