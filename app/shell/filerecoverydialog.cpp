#include "filerecoverydialog.h"

#include "imagepath.h"
#include "mainwindow.h"
#include "msgbox.h"
#include "nofocusdelegate.h"
#include "recoveryitem.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

unsigned int FileRecoveryDialog::s_fixedNow = 0;

namespace {
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

unsigned int FileRecoveryDialog::nowSecs()
{
    return s_fixedNow ? s_fixedNow : unsigned(QDateTime::currentSecsSinceEpoch());
}

QFileInfoList FileRecoveryDialog::recoveryFiles(bool notInUse)
{
    const QString folder = VLDocument::autosaveFolder();
    if (folder.isEmpty())
        return {};
    // Only finished copies: a save in progress writes a file of another name beside its copy.
    QFileInfoList files;
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.vlpx")}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : entries) {
        if (!notInUse || !VLDocument::copyInUse(info.absoluteFilePath()))
            files.append(info);
    }
    return files;
}

FileRecoveryDialog::FileRecoveryDialog(QWidget *parent, bool atStartup)
    : FlatDialog(parent)
    , m_mainWindow(qobject_cast<MainWindow *>(parent))
    , m_atStartup(atStartup)
{
    if (!m_mainWindow)
        return;
    setWindowTitle(tr("File recovery"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/view/image32/view/file_recovery.svg"))));
    setFixedSize(px(350), px(420));

    auto *message = new QLabel(this);
    message->setIndent(6);
    message->setWordWrap(true);
    if (atStartup) {
        message->setTextFormat(Qt::PlainText);
        message->setText(tr("Velmora Project terminated abnormally. The following files have been recovered."));
    } else {
        message->setText(tr("<p>Velmora Project has automatically recovered the following files. Save the ones you "
                            "wish to keep.</p><p>Available files:</p>"));
    }

    m_fileList = new QListWidget(this);
    m_fileList->setMovement(QListView::Static);
    m_fileList->setResizeMode(QListView::Adjust);
    m_fileList->setItemDelegate(new NoFocusDelegate(m_fileList));
    m_fileList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_fileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Several copies can be picked and each one opens.
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileList->setStyleSheet(QStringLiteral(
        "QListWidget{border: 0.5px solid rgb(240, 240, 240);}"
        "QListWidget::item{border: 0px solid rgb(240, 240, 240); border-left-color: transparent;"
        " border-top-color: transparent;}"
        "QListWidget::item::hover{background: #d8e1f2; color: #3c3c3c;}"
        "QListWidget::item::selected{background: #bdc1cc; color: #3c3c3c;}"));
    const QFileInfoList files = recoveryFiles(atStartup);
    for (const QFileInfo &info : files) {
        auto *item = new QListWidgetItem(m_fileList);
        item->setSizeHint(QSize(px(180), int(54 * UnitUtil::dpiScale96() + 0.5)));
        auto *row = new RecoveryItem(info.absoluteFilePath(), m_fileList);
        connect(row, &RecoveryItem::itemReleased, this, &FileRecoveryDialog::itemReleasedRecovery);
        m_fileList->setItemWidget(item, row);
    }
    m_fileList->setCurrentRow(0);
    itemReleasedRecovery();
    connect(this, &FlatDialog::closeClicked, this, &QDialog::reject);

    if (atStartup) {
        VLDocument::s_config.lastCrashTime = nowSecs();
        if (m_fileList->count() == 0)
            QTimer::singleShot(0, this, &QDialog::reject);
    }

    auto button = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(px(80), px(23));
        b->setMaximumHeight(px(23));
        return b;
    };
    QPushButton *deleteButton = button(tr("Delete"));
    QPushButton *deleteAllButton = button(tr("Delete All"));
    QPushButton *openButton = button(tr("Open"));
    connect(deleteButton, &QPushButton::clicked, this, &FileRecoveryDialog::deleteRecovery);
    connect(deleteAllButton, &QPushButton::clicked, this, &FileRecoveryDialog::deleteAllRecovery);
    connect(openButton, &QPushButton::clicked, this, &FileRecoveryDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 36, 15, 15);
    layout->setSpacing(6);
    layout->addWidget(message);
    layout->addSpacing(px(6));
    layout->addWidget(m_fileList);
    layout->addSpacing(px(22));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttons->addStretch();
    buttons->addWidget(openButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(deleteAllButton);
    layout->addLayout(buttons);
}

FileRecoveryDialog::~FileRecoveryDialog() = default;

void FileRecoveryDialog::accept()
{
    openRecoveryFile();
    QDialog::accept();
}

void FileRecoveryDialog::openRecoveryFile()
{
    if (!m_mainWindow || !m_fileList->currentItem())
        return;
    for (int row = 0; row < m_fileList->count(); ++row) {
        QListWidgetItem *item = m_fileList->item(row);
        auto *recovery = qobject_cast<RecoveryItem *>(m_fileList->itemWidget(item));
        if (item->isSelected() && recovery)
            m_mainWindow->openRecoveryCopy(recovery->filePath());
    }
}

void FileRecoveryDialog::itemReleasedRecovery()
{
    QListWidgetItem *item = m_fileList ? m_fileList->currentItem() : nullptr;
    m_currentItem = item ? qobject_cast<RecoveryItem *>(m_fileList->itemWidget(item)) : nullptr;
}

void FileRecoveryDialog::deleteRecovery()
{
    if (!m_currentItem)
        return;
    if (MsgBox::information(this, tr("Delete Recovery Files"), tr("Are you sure you want to delete the file?"),
                            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QFile::remove(m_currentItem->filePath());
    const int row = m_fileList->currentRow();
    delete m_fileList->takeItem(row);
    m_currentItem = nullptr;
    if (m_fileList->count() > 0) {
        m_fileList->setCurrentRow(row > 0 ? row - 1 : 0);
        itemReleasedRecovery();
    }
}

void FileRecoveryDialog::deleteAllRecovery()
{
    const QString folder = VLDocument::autosaveFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    if (files.isEmpty())
        return;
    if (MsgBox::information(this, tr("Delete Recovery Files"), tr("Are you sure you want to delete all the files?"),
                            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (const QFileInfo &info : files)
        QFile::remove(info.absoluteFilePath());
    while (m_fileList->count() > 0)
        delete m_fileList->takeItem(0);
    m_currentItem = nullptr;
}
