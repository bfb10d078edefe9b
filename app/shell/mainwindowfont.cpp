/*
 * Builds the font controls of the ribbon and applies the chosen family, size or style to the
 * grid's text. Each formatting slot fills one attribute of a fresh QFont and passes it to
 * setTextFormat with a flag naming that attribute. Hovering over a list entry takes another path:
 * it changes only the grid's preview font and preview mode, until hoverLeave sets the mode back to
 * 0. The hyperlink command keeps one dialog and refreshes the window when links are applied.
 */
#include "mainwindow.h"

#include "gtreeview.h"
#include "hyperlinkpage.h"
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
// Scales a 96 dpi length and drops the fraction: px(23) at a scale of 1.25 is 28.75, so 28.
int px(double v)
{
    return int(v * UnitUtil::dpiScale96());
}

// Returns a bare row widget and hands its layout back through the pointer. The row owns the layout
// but has no parent itself until the caller adds it to a group.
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
    m_groupFont = addCommandGroup(page, CommandGroup::FormatFont);
    createFormatFont(m_groupFont);
}

// Creates the two boxes and the six buttons and adds them to the group as two rows. Without a
// group nothing is created. It is meant to run once, since the buttons are appended to
// m_fontButtons and later addressed by position.
void MainWindow::createFormatFont(VlRibbon::RibbonGroup *group)
{
    if (!group)
        return;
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
    // findText gives -1 when the application's point size is not among the standard sizes, and
    // then no entry is selected.
    m_fontSizeBox->setCurrentIndex(m_fontSizeBox->findText(QString::number(QApplication::font().pointSize())));
    // textActivated fires on a user's choice only, so setting a box from code does not reformat
    // the selected rows.
    connect(m_fontFamilyBox, &QComboBox::textActivated, this, &MainWindow::textFamily);
    connect(m_fontFamilyBox, &VLFontComboBox::itemHovered, this, &MainWindow::textFamilyPreview);
    connect(m_fontFamilyBox, &VLFontComboBox::leavePupop, this, &MainWindow::hoverLeave);
    connect(m_fontSizeBox, &QComboBox::textActivated, this, &MainWindow::textSize);
    connect(m_fontSizeBox, &SizeComboBox::itemHovered, this, &MainWindow::textSizePreview);
    connect(m_fontSizeBox, &SizeComboBox::leavePupop, this, &MainWindow::hoverLeave);
    // Both boxes start disabled, as there is no text to format before a document is open.
    setFontBoxesEnabled(false);
    QHBoxLayout *boxLayout = nullptr;
    QWidget *boxes = fontRow(&boxLayout);
    boxLayout->addWidget(m_fontFamilyBox);
    boxLayout->addWidget(m_fontSizeBox);
    group->addWidget(boxes);

    // The six buttons show the table's font commands, in ribbon order.
    QHBoxLayout *buttonLayout = nullptr;
    QWidget *row = fontRow(&buttonLayout);
    for (CommandId id : {CommandId::FontGrow, CommandId::FontShrink, CommandId::Bold, CommandId::Italic,
                         CommandId::Underline, CommandId::Strikethrough}) {
        auto *button = new QToolButton;
        // The default action gives the button its icon, tooltip, enabled and checked state, so the
        // button needs no updating of its own.
        button->setDefaultAction(command(id));
        button->setIconSize(QSize(px(32), px(32)));
        button->setFixedSize(px(26), px(26));
        button->setAutoRaise(true);
        buttonLayout->addWidget(button);
        m_fontButtons << button;
    }
    // Positions 2, 3 and 4 are Bold, Italic and Underline in the list above; reordering that list
    // means changing these numbers too.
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
    // The rest of the font holds application defaults; the flag marks the family as the part that
    // counts.
    setTextFormat(font, TextFamily);
}

// Takes both picked and typed sizes. " 14 " is trimmed and gives 14, while "10.5" is not a whole
// number and changes nothing.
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

// Callers must have checked m_treeView, as it is used here without a test.
void MainWindow::repaintTreePreview()
{
    m_treeView->viewport()->update(QRect(0, 0, m_treeView->width(), m_treeView->height()));
}

// Starts from the current preview font and replaces only the family, so its other attributes stay.
// Mode 1 marks a family preview and mode 2 a size preview; the document is not changed by either.
void MainWindow::textFamilyPreview(int row)
{
    if (!m_treeView || row < 0 || row >= m_fontFamilyBox->count())
        return;
    QFont font = m_treeView->previewFont();
    font.setFamily(m_fontFamilyBox->itemText(row));
    m_treeView->setPreviewFont(font);
    m_treeView->setPreviewMode(1);
    repaintTreePreview();
}

void MainWindow::textSizePreview(int row)
{
    if (!m_treeView || row < 0 || row >= m_fontSizeBox->count())
        return;
    const int points = m_fontSizeBox->itemText(row).toInt();
    if (points < 1)
        return;
    QFont font = m_treeView->previewFont();
    font.setPointSize(points);
    m_treeView->setPreviewFont(font);
    m_treeView->setPreviewMode(2);
    repaintTreePreview();
}

// Runs when the list of either box is left and ends both kinds of preview.
void MainWindow::hoverLeave()
{
    if (!m_treeView)
        return;
    m_treeView->setPreviewMode(0);
    repaintTreePreview();
}

// The step goes through the size box: whatever it holds after fontSizeUpOrDown is handed to
// textSize, which applies the same checks as for a typed size.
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
    // The command's checked state is the wanted result, so the slot sets a weight instead of
    // flipping the old one: 75 is bold and 50 normal on Qt 5's scale.
    font.setWeight(command(CommandId::Bold)->isChecked() ? 75 : 50);
    setTextFormat(font, TextWeight);
}

void MainWindow::textItalic()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setStyle(command(CommandId::Italic)->isChecked() ? QFont::StyleItalic : QFont::StyleNormal);
    setTextFormat(font, TextStyle);
}

void MainWindow::textUnderline()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setUnderline(command(CommandId::Underline)->isChecked());
    setTextFormat(font, TextUnderline);
}

void MainWindow::charStrikethrough()
{
    if (!canFormatText())
        return;
    QFont font;
    font.setStrikeOut(command(CommandId::Strikethrough)->isChecked());
    setTextFormat(font, TextStrikeOut);
}

void MainWindow::insertHyperlink()
{
    // The dialog is made on first use and kept. Connecting inside this branch matters: a
    // connection made at each call would run the refresh several times for one change.
    if (!m_hyperLinkPage) {
        m_hyperLinkPage = new HyperLinkPage(this);
        connect(m_hyperLinkPage, &HyperLinkPage::hyperlinksApplied, this, [this] {
            setActSaveEnable(true);
            updateUndoOrRedoBtn();
            updateViewPort(true);
        });
    }
    // The dialog opens only if updateHyperPage accepts the current document and grid.
    if (m_hyperLinkPage->updateHyperPage(m_activeDoc, m_treeView))
        m_hyperLinkPage->exec();
}
