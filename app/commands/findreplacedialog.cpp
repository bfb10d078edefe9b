/*
 * Lays out a fixed-size search panel and turns its button clicks into signals that carry the typed
 * texts. The constructor builds the controls once, and updateColumnsBox refills the column list
 * whenever the document or the choice changes, hiding the replace controls for a column that
 * cannot be replaced in. m_chosenColumn keeps the choice across refills, because clearing the box
 * loses it.
 */
#include "findreplacedialog.h"

#include "imagepath.h"
#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The fraction is cut off, not rounded: at a factor of 1.25, 23 gives 28.
int scaled(double px)
{
    return int(px * UnitUtil::dpiScale96());
}

// The row joins the column at once, so rows appear in the order of the calls, each with the same
// indent.
QHBoxLayout *newRow(QVBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->addSpacing(scaled(6));
    column->addLayout(row);
    return row;
}

// The shared minimum width lines up the fields behind short labels; a longer text still widens its
// own label.
QLabel *rowLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setMinimumWidth(scaled(53));
    return label;
}
} // namespace

FindReplaceDialog::FindReplaceDialog(QWidget *parent)
    : FlatDialog(parent)
{
    setWindowTitle(tr("Find & Replace"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/home/image32/home/find_replace.svg"))));
    setMinimumSize(scaled(400), scaled(180));
    setMaximumSize(scaled(400), scaled(180));
    // A child that floats inside the main window, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    setMouseTracking(true);
    createFindReplaceDialog();
}

// The choice carries over as a position, not as a title; a null document leaves just "All
// Columns".
void FindReplaceDialog::setDocument(VLDocument *document)
{
    m_document = document;
    updateColumnsBox();
}

QPushButton *FindReplaceDialog::addButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFixedSize(scaled(90), scaled(23));
    // Without a focus policy a click leaves the keyboard focus where it was, for instance in the
    // find field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Meant to run once, from the constructor: a widget holds one layout, and the member pointers are
// set here.
void FindReplaceDialog::createFindReplaceDialog()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(9), scaled(35), scaled(9), scaled(10));
    column->setSpacing(scaled(6));
    QFont small = font();
    small.setPointSize(9);

    m_findEdit = new QLineEdit;
    m_findEdit->setFixedHeight(scaled(23));
    m_findEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QHBoxLayout *row = newRow(column);
    row->addWidget(rowLabel(tr("Find:")));
    row->addWidget(m_findEdit);

    m_replaceLabel = rowLabel(tr("Replace:"));
    m_replaceEdit = new QLineEdit;
    m_replaceEdit->setFixedHeight(scaled(23));
    m_replaceEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_replaceEdit->setFont(small);
    row = newRow(column);
    row->addWidget(m_replaceLabel);
    row->addWidget(m_replaceEdit);

    m_columnsBox = new QComboBox;
    m_columnsBox->setFixedHeight(scaled(23));
    m_columnsBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_columnsBox->setFont(small);
    m_columnsBox->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView{outline:0px;}"));
    row = newRow(column);
    row->addWidget(rowLabel(tr("Columns:")));
    row->addWidget(m_columnsBox);

    m_caseBox = new QCheckBox(tr("Case sensitive"));
    m_wholeBox = new QCheckBox(tr("Whole words only"));
    row = newRow(column);
    row->addWidget(m_caseBox);
    row->addStretch();
    row->addWidget(m_wholeBox);

    m_findPreviousBtn = addButton(tr("Find Previous"));
    m_findNextBtn = addButton(tr("Find Next"));
    m_replaceBtn = addButton(tr("Replace"));
    m_replaceAllBtn = addButton(tr("Replace All"));
    row = newRow(column);
    for (QPushButton *button : {m_findPreviousBtn, m_findNextBtn, m_replaceBtn, m_replaceAllBtn})
        row->addWidget(button);
    row->addStretch();
    column->addStretch();

    // activated fires on a user's choice but not on setCurrentIndex, so the refill in
    // updateColumnsBox does not call back into onActivated.
    connect(m_columnsBox, QOverload<int>::of(&QComboBox::activated), this, &FindReplaceDialog::onActivated);
    connect(m_findPreviousBtn, &QPushButton::clicked, this, &FindReplaceDialog::findPreviousBtnReleased);
    connect(m_findNextBtn, &QPushButton::clicked, this, &FindReplaceDialog::findNextBtnReleased);
    connect(m_replaceBtn, &QPushButton::clicked, this, &FindReplaceDialog::replaceBtnReleased);
    connect(m_replaceAllBtn, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllBtnReleased);
    // Has to come after the buttons are made, since it shows or hides two of them.
    updateColumnsBox();
    m_findEdit->setFocus();
}

void FindReplaceDialog::updateColumnsBox()
{
    m_columnsBox->clear();
    m_columnsBox->insertItem(0, tr("All Columns"));
    const RowColumnData *grid = m_document ? m_document->rowColumnData : nullptr;
    if (grid) {
        for (const RowColumnData::ColumnData *data : grid->columnDataList) {
            if (!data->isHide)
                m_columnsBox->addItem(data->title);
        }
    }
    // A position past the end, as after columns were hidden, falls back to "All Columns".
    if (m_chosenColumn < 0 || m_chosenColumn >= m_columnsBox->count())
        m_chosenColumn = 0;
    m_columnsBox->setCurrentIndex(m_chosenColumn);
    // Entry 0 is "All Columns", so entry 3 asks isReplaceColumn about 2. Without a grid the
    // fallback above has already made the choice 0.
    const bool replaceable = m_chosenColumn == 0 || (grid && grid->isReplaceColumn(m_chosenColumn - 1));
    for (QWidget *control : {static_cast<QWidget *>(m_replaceLabel), static_cast<QWidget *>(m_replaceEdit),
                             static_cast<QWidget *>(m_replaceBtn), static_cast<QWidget *>(m_replaceAllBtn)})
        control->setVisible(replaceable);
    // The panel gives up 30 units of height when the replace row is hidden. Equal minimum and
    // maximum sizes keep the user from resizing it.
    const int height = replaceable ? 180 : 150;
    setMinimumSize(scaled(400), scaled(height));
    setMaximumSize(scaled(400), scaled(height));
}

QString FindReplaceDialog::findText() const
{
    return m_findEdit->text();
}

QString FindReplaceDialog::columnTitle() const
{
    return m_columnsBox->currentIndex() > 0 ? m_columnsBox->currentText() : QString();
}

bool FindReplaceDialog::isCaseSensitive() const
{
    return m_caseBox->isChecked();
}

bool FindReplaceDialog::isWholeWords() const
{
    return m_wholeBox->isChecked();
}

// isHidden tells whether the field itself was hidden, so the answer also holds while the whole
// panel is not on screen.
bool FindReplaceDialog::isReplaceShown() const
{
    return !m_replaceEdit->isHidden();
}

// The index follows the order on the panel: 0 find previous, 1 find next, 2 replace, 3 replace
// all; another value gives null.
QPushButton *FindReplaceDialog::button(int index) const
{
    const QPushButton *buttons[] = {m_findPreviousBtn, m_findNextBtn, m_replaceBtn, m_replaceAllBtn};
    return index >= 0 && index < 4 ? const_cast<QPushButton *>(buttons[index]) : nullptr;
}

// The choice is stored first because updateColumnsBox clears the box and restores the selection
// from m_chosenColumn.
void FindReplaceDialog::onActivated(int index)
{
    m_chosenColumn = index;
    updateColumnsBox();
}

// The text goes out as typed, even when empty. Case, whole-word and column choices are not in the
// signal; the getters give them.
void FindReplaceDialog::findPreviousBtnReleased()
{
    emit findPreviousText(m_findEdit->text());
}

void FindReplaceDialog::findNextBtnReleased()
{
    emit findNextText(m_findEdit->text());
}

void FindReplaceDialog::replaceBtnReleased()
{
    emit replaceText(m_findEdit->text(), m_replaceEdit->text());
}

void FindReplaceDialog::replaceAllBtnReleased()
{
    emit replaceAllText(m_findEdit->text(), m_replaceEdit->text());
}
