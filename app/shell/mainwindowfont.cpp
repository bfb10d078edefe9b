#include "mainwindow.h"

#include "gtreeview.h"
#include "hyperlinkopener.h"
#include "hyperlinkpage.h"
#include "imagepath.h"
#include "msgbox.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "sizecombobox.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlfontcombobox.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QToolButton>

// The Home tab's font group with its live preview, and the Insert Hyperlink command.

namespace {
int px(double v)
{
    return int(v * UnitUtil::dpiScale96());
}

QString homeIcon(const char *name)
{
    return QStringLiteral(":/home/image32/home/%1.svg").arg(QLatin1String(name));
}

QWidget *fontRow(QHBoxLayout **layout)
{
    auto *row = new QWidget;
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return row;
}
} // namespace

void MainWindow::createGroupFormatFont(VlRibbon::RibbonPage *page)
{
    if (!page)
        return;
    m_groupFont = page->addGroup(tr("Format Font"));
    createFormatFont(m_groupFont);
}

void MainWindow::createFormatFont(VlRibbon::RibbonGroup *group)
{
    if (!group)
        return;
    group->setControlsCentering(true);
    m_fontFamilyBox = new VLFontComboBox;
    m_fontFamilyBox->setObjectName(QStringLiteral("FontComboBox"));
    m_fontFamilyBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fontFamilyBox->setFocusPolicy(Qt::ClickFocus);
    m_fontFamilyBox->setMaxVisibleItems(18);
    m_fontFamilyBox->setFixedSize(px(100), px(23));
    m_fontSizeBox = new SizeComboBox;
    m_fontSizeBox->setObjectName(QStringLiteral("FontComboBox"));
    m_fontSizeBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fontSizeBox->setMaxVisibleItems(18);
    m_fontSizeBox->setFixedSize(px(50), px(23));
    m_fontSizeBox->setEditable(true);
    for (int size : QFontDatabase::standardSizes())
        m_fontSizeBox->addItem(QString::number(size));
    m_fontSizeBox->setCurrentIndex(m_fontSizeBox->findText(QString::number(QApplication::font().pointSize())));
    connect(m_fontFamilyBox, &QComboBox::textActivated, this, &MainWindow::textFamily);
    connect(m_fontFamilyBox, &VLFontComboBox::itemHovered, this, &MainWindow::textFamilyPreview);
    connect(m_fontFamilyBox, &VLFontComboBox::leavePupop, this, &MainWindow::hoverLeave);
    connect(m_fontSizeBox, &QComboBox::textActivated, this, &MainWindow::textSize);
    connect(m_fontSizeBox, &SizeComboBox::itemHovered, this, &MainWindow::textSizePreview);
    connect(m_fontSizeBox, &SizeComboBox::leavePupop, this, &MainWindow::hoverLeave);
    markCommand(m_fontFamilyBox);
    markCommand(m_fontSizeBox);
    QHBoxLayout *boxLayout = nullptr;
    QWidget *boxes = fontRow(&boxLayout);
    boxLayout->addWidget(m_fontFamilyBox);
    boxLayout->addWidget(m_fontSizeBox);
    boxes->setEnabled(false);
    group->addWidget(boxes);

    struct Button
    {
        QString text;
        const char *icon;
        QString toolTip;
        void (MainWindow::*slot)();
    };
    const Button buttons[] = {
        {tr("Plus"), "font_grow", tr("Plus font size."), &MainWindow::plusFontSize},
        {tr("Minus"), "font_shrink", tr("Minus font size."), &MainWindow::reduceFontSize},
        {tr("Bold"), "bold", tr("Make the selected text bold."), &MainWindow::textBold},
        {tr("Italic"), "italic", tr("Italicize the selected text."), &MainWindow::textItalic},
        {tr("Underline"), "underline", tr("Underline the selected text."), &MainWindow::textUnderline},
        {tr("Strikethrough"), "strikethrough", tr("Draw a line through the middle of the selected text."),
         &MainWindow::charStrikethrough}};
    QHBoxLayout *buttonLayout = nullptr;
    QWidget *row = fontRow(&buttonLayout);
    for (const Button &b : buttons) {
        auto *button = new QToolButton;
        button->setText(b.text);
        button->setIcon(QIcon(scaledImagePath(homeIcon(b.icon))));
        button->setToolTip(b.toolTip);
        button->setIconSize(QSize(px(32), px(32)));
        button->setFixedSize(px(26), px(26));
        button->setAutoRaise(true);
        button->setCheckable(m_fontButtons.size() >= 2);
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, b.slot);
        markCommand(button);
        buttonLayout->addWidget(button);
        m_fontButtons << button;
    }
    m_fontButtons.at(0)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period));
    m_fontButtons.at(1)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma));
    QFont bold = m_fontButtons.at(2)->font();
    bold.setWeight(75);
    m_fontButtons.at(2)->setFont(bold);
    QFont italic = m_fontButtons.at(3)->font();
    italic.setItalic(true);
    m_fontButtons.at(3)->setFont(italic);
    QFont underline = m_fontButtons.at(4)->font();
    underline.setUnderline(true);
    m_fontButtons.at(4)->setFont(underline);
    group->addWidget(row);
}

bool MainWindow::canFormatText() const
{
    return m_activeDoc && m_treeView;
}

void MainWindow::textFamily(const QString &family)
{
    if (!canFormatText() || family.isEmpty())
        return;
    QFont font;
    font.setFamily(family);
    setTextFormat(font, TextFamily);
}

void MainWindow::textSize(const QString &size)
{
    if (!canFormatText() || size.isEmpty())
        return;
    bool ok = false;
    const int points = size.trimmed().toInt(&ok);
    // A typed word or a size below one point would make the text vanish: leave the rows alone.
    if (!ok || points < 1)
        return;
    QFont font;
    font.setPointSize(points);
    setTextFormat(font, TextSize);
}

void MainWindow::repaintTreePreview()
{
    m_treeView->viewport()->update(QRect(0, 0, m_treeView->width(), m_treeView->height()));
}

void MainWindow::textFamilyPreview(int row)
{
    if (!m_treeView || row < 0 || row >= m_fontFamilyBox->count())
        return;
    m_treeView->m_previewFont.setFamily(m_fontFamilyBox->itemText(row));
    m_treeView->m_previewMode = 1;
    repaintTreePreview();
}

void MainWindow::textSizePreview(int row)
{
    if (!m_treeView || row < 0 || row >= m_fontSizeBox->count())
        return;
    const int points = m_fontSizeBox->itemText(row).toInt();
    if (points < 1)
        return;
    m_treeView->m_previewFont.setPointSize(points);
    m_treeView->m_previewMode = 2;
    repaintTreePreview();
}

void MainWindow::hoverLeave()
{
    if (!m_treeView)
        return;
    m_treeView->m_previewMode = 0;
    repaintTreePreview();
}

void MainWindow::plusFontSize()
{
    if (!m_activeDoc)
        return;
    fontSizeUpOrDown(true);
    textSize(m_fontSizeBox->currentText());
}

void MainWindow::reduceFontSize()
{
    if (!m_activeDoc)
        return;
    fontSizeUpOrDown(false);
    textSize(m_fontSizeBox->currentText());
}

void MainWindow::textBold()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setWeight(m_fontButtons.at(2)->isChecked() ? 75 : 50);
    setTextFormat(font, TextWeight);
}

void MainWindow::textItalic()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setStyle(m_fontButtons.at(3)->isChecked() ? QFont::StyleItalic : QFont::StyleNormal);
    setTextFormat(font, TextStyle);
}

void MainWindow::textUnderline()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setUnderline(m_fontButtons.at(4)->isChecked());
    setTextFormat(font, TextUnderline);
}

void MainWindow::charStrikethrough()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setStrikeOut(m_fontButtons.at(5)->isChecked());
    setTextFormat(font, TextStrikeOut);
}

void MainWindow::connectHyperlinkCommand()
{
    QAction *action = command(QStringLiteral("hyperlink"));
    if (!action)
        return;
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    markCommand(action);
    connect(action, &QAction::triggered, this, &MainWindow::insertHyperlink);
    // Links followed in the task sheet reach the desktop through the window's one opener; the
    // question before a local target and the refusals are the window's own boxes.
    GtTreeView::setUrlOpener(&MainWindow::openUrl);
    // The asker outlives any one window, so it keeps none.
    HyperlinkOpener::setAsker([](const QString &title, const QString &text, bool question) {
        QWidget *parent = QApplication::activeWindow();
        if (!question) {
            MsgBox::information(parent, title, text, QMessageBox::Ok);
            return false;
        }
        return MsgBox::question(parent, title, text, QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
    });
}

void MainWindow::insertHyperlink()
{
    if (!m_hyperLinkPage) {
        m_hyperLinkPage = new HyperLinkPage(this);
        connect(m_hyperLinkPage, &HyperLinkPage::hyperlinksApplied, this, [this] {
            setActSaveEnable(true);
            updateUndoOrRedoBtn();
            updateViewPort(true);
        });
    }
    if (m_hyperLinkPage->updateHyperPage(m_activeDoc, m_treeView))
        m_hyperLinkPage->exec();
}
