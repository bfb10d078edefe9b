/*
 * Lays out and paints one ribbon group. The outer layout holds a content widget of fixed height,
 * whose horizontal layout takes large buttons, separators and columns of small items from left to
 * right. addAction and addWidget either close the open column or pass the control to addSmallItem,
 * which tracks the column and row being filled. Margins and heights come from the font through
 * updateMetrics, and paintEvent draws the title and lines into the space those margins leave.
 */
#include "ribbongroup.h"

#include "ribbonbutton.h"
#include "ribbonpalette.h"

#include <QAction>
#include <QActionEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace VlRibbon {

namespace {
constexpr int rowsPerColumn = 3;
constexpr int rowSpacing = 1;
constexpr int buttonsPerRow = 6;

// Clears cached sizes from an item down through nested layouts. Invalidating a layout does not
// reach the layouts inside it, hence the recursion; it ends at widgets, whose layout() is null.
void invalidateTree(QLayoutItem *item)
{
    item->invalidate();
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            invalidateTree(layout->itemAt(i));
    }
}
}

RibbonGroup::RibbonGroup(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    init();
}

RibbonGroup::RibbonGroup(const QIcon &icon, const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title), m_icon(icon)
{
    init();
}

void RibbonGroup::init()
{
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    m_content = new QWidget(this);
    m_columns = new QHBoxLayout(m_content);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(2);
    outer->addWidget(m_content, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);
    // Must come last, as it uses both the content widget and its layout.
    updateMetrics();
}

int RibbonGroup::rowHeight(const QFontMetrics &fm)
{
    // A font height of 14 gives the minimum of 22, one of 18 gives 25.
    return qMax(22, fm.height() + 7);
}

int RibbonGroup::contentHeight(const QFontMetrics &fm)
{
    // Rows of 22 give 3 * 22 + 2 * 1 = 68.
    return rowsPerColumn * rowHeight(fm) + (rowsPerColumn - 1) * rowSpacing;
}

int RibbonGroup::titleHeight() const
{
    return fontMetrics().height() + 6;
}

// Reapplies what depends on the font or on compact mode, so it has to run after a change of
// either.
void RibbonGroup::updateMetrics()
{
    // Room for the title below the controls and for the frame line at the right.
    layout()->setContentsMargins(m_compact ? 2 : 4, 3, m_compact ? 3 : 6, titleHeight());
    m_columns->setSpacing(m_compact ? 1 : 2);
    m_content->setFixedHeight(contentHeight(fontMetrics()));
    updateGeometry();
}

QSize RibbonGroup::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    size.setWidth(qMax(size.width(), fontMetrics().horizontalAdvance(m_title) + 16));
    return size;
}

QSize RibbonGroup::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(minimumSizeHint());
}

void RibbonGroup::setCompact(bool on)
{
    if (on == m_compact)
        return;
    m_compact = on;
    updateMetrics();
}

QList<RibbonButton *> RibbonGroup::buttons() const
{
    // Looks at direct children of the content widget, so a RibbonButton passed to addWidget is
    // listed too, though buttonFor does not know it.
    return m_content->findChildren<RibbonButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonGroup::refreshSizes()
{
    // The content widget's layout needs its own pass, because the walk from the outer layout stops
    // at the content widget. Inner sizes are cleared before the outer ones that build on them.
    invalidateTree(m_columns);
    m_content->updateGeometry();
    invalidateTree(layout());
    updateGeometry();
}

void RibbonGroup::setTitle(const QString &title)
{
    m_title = title;
    updateMetrics();
    update();
}

void RibbonGroup::setControlsCentering(bool on)
{
    m_centering = on;
    for (QVBoxLayout *column : qAsConst(m_smallColumns)) {
        // The stretches before and after the items decide where they sit.
        if (column->count() > 0)
            column->setStretch(0, on ? 1 : 0);
    }
}

void RibbonGroup::closeColumn()
{
    // Only forgets the open column and row; their layouts stay in place, and the next small item
    // starts a new column to the right.
    m_column = nullptr;
    m_row = nullptr;
    m_columnItems = 0;
    m_rowItems = 0;
}

// Puts a widget in the open column, or in the open row of that column when it is a button and
// grouping is on. A new column or row is made first where needed.
void RibbonGroup::addSmallItem(QWidget *widget, bool button)
{
    const bool grouped = button && m_grouping;
    // A row ends when it holds six buttons or when an item that is not grouped arrives.
    if (m_row && (!grouped || m_rowItems >= buttonsPerRow)) {
        m_row = nullptr;
        m_rowItems = 0;
    }
    const bool needsRow = grouped && !m_row;
    // A full column still takes buttons into its open third row. With grouping on, 18 buttons fill
    // three rows of six; the 19th needs a fourth row and so opens a new column.
    if (!m_column || (m_columnItems >= rowsPerColumn && (needsRow || !grouped))) {
        m_column = new QVBoxLayout;
        m_column->setSpacing(rowSpacing);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->addStretch(m_centering ? 1 : 0);
        m_column->addStretch(1);
        m_columns->addLayout(m_column);
        m_smallColumns.append(m_column);
        m_columnItems = 0;
        m_row = nullptr;
    }
    const int at = m_column->count() - 1; // before the closing stretch
    if (grouped) {
        if (!m_row) {
            m_row = new QHBoxLayout;
            m_row->setSpacing(0);
            m_row->addStretch(1);
            m_column->insertLayout(at, m_row);
            ++m_columnItems;
            m_rowItems = 0;
        }
        // Inserted before the row's closing stretch, which keeps the buttons packed to the left.
        m_row->insertWidget(m_row->count() - 1, widget);
        ++m_rowItems;
        return;
    }
    m_column->insertWidget(at, widget, 0, Qt::AlignLeft);
    ++m_columnItems;
}

QAction *RibbonGroup::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode, const QString &iconPath)
{
    if (!action)
        return nullptr;
    auto *button = new RibbonButton(m_content);
    button->setToolButtonStyle(style);
    button->setDefaultAction(action);
    if (menu)
        button->setMenu(menu);
    button->setPopupMode(mode);
    button->setIconPath(iconPath);
    button->setVisible(action->isVisible());
    m_buttons.insert(action, button);
    // Registering the action brings its later changes and removal to actionEvent. The base class
    // must be named because this class's addAction hides it.
    QWidget::addAction(action);
    if (style == Qt::ToolButtonTextUnderIcon) {
        // Small items added later then land to the right of the large button, not in a column
        // before it.
        closeColumn();
        m_columns->addWidget(button, 0, Qt::AlignTop);
    } else {
        addSmallItem(button, true);
    }
    return action;
}

void RibbonGroup::addSeparator()
{
    closeColumn();
    auto *gap = new QWidget(m_content);
    // The gap itself stays blank; paintEvent draws a line through its middle, with 3 pixels on
    // either side.
    gap->setFixedWidth(7);
    m_separators.append(gap);
    m_columns->addWidget(gap);
}

void RibbonGroup::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->setParent(m_content);
    // Anything taller than one and a half rows, a gallery for one, takes a column of its own.
    if (widget->sizeHint().height() > rowHeight(fontMetrics()) * 3 / 2) {
        // With rows of 22 the limit is 33: a hint of 33 still stacks, 34 comes here.
        closeColumn();
        m_columns->addWidget(widget, 0, Qt::AlignVCenter);
        return;
    }
    addSmallItem(widget, false);
}

void RibbonGroup::actionEvent(QActionEvent *event)
{
    if (event->type() == QEvent::ActionChanged) {
        if (RibbonButton *button = m_buttons.value(event->action()))
            button->setVisible(event->action()->isVisible());
    } else if (event->type() == QEvent::ActionRemoved) {
        // Deletion waits for the event loop, so a button whose click led to the removal can finish
        // handling it.
        if (RibbonButton *button = m_buttons.take(event->action()))
            button->deleteLater();
    }
    QWidget::actionEvent(event);
}

void RibbonGroup::changeEvent(QEvent *event)
{
    // Row and title heights are derived from the font.
    if (event->type() == QEvent::FontChange)
        updateMetrics();
    QWidget::changeEvent(event);
}

void RibbonGroup::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    p.setPen(pal.border);
    p.drawLine(width() - 1, 4, width() - 1, height() - 5);
    for (const QWidget *gap : qAsConst(m_separators)) {
        // The gap's position is relative to the content widget, while the painter works in the
        // group's coordinates.
        const int x = gap->geometry().center().x() + m_content->x();
        p.drawLine(x, m_content->y() + 2, x, m_content->geometry().bottom() - 2);
    }
    p.setPen(isEnabled() ? pal.mutedText : pal.mutedText.lighter(130));
    // The bottom layout margin is the same titleHeight(), which keeps the title clear of the
    // controls.
    const QRect titleRect(0, height() - titleHeight(), width() - 1, titleHeight() - 2);
    p.drawText(titleRect, Qt::AlignCenter, fontMetrics().elidedText(m_title, Qt::ElideRight, titleRect.width() - 4));
}

} // namespace VlRibbon
