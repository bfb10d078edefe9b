/*
 * Keeps the row of document tabs, its scrolling and the choice of the active document. A press on
 * a tab reaches buttonChecked, which moves the check and emits docChanged; a close request runs
 * through closeDoc, which asks the main window, drops the tab with takeTab and then has the
 * document removed. The tab list and m_checkedIndex must change together, since the index is a
 * position in that list and is -1 when it is empty. The arrows depend on the row's width, so each
 * change to the tabs ends with measuring the row and calling setBtnHidden.
 */
#include "mdititle.h"

#include "imagepath.h"
#include "line.h"
#include "mainwindow.h"
#include "mdibutton.h"
#include "scrollarea.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}

QToolButton *arrow(const QString &picture, const QString &fallback, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // An SVG icon lists no sizes: whether the picture is there is asked of the file.
    const QString path = scaledImagePath(QStringLiteral(":/backstage/image32/backstage/") + picture);
    if (QFile::exists(path))
        button->setIcon(QIcon(path));
    else
        button->setText(fallback);
    button->setMaximumWidth(px(15));
    // Stays hidden until setBtnHidden finds the row too wide.
    button->hide();
    return button;
}
} // namespace

MdiTitle::MdiTitle(QWidget *parent)
    : QWidget(parent)
    , m_mainWindow(qobject_cast<MainWindow *>(parent))
{
    setAutoFillBackground(true);
    setFixedHeight(px(24));
    m_scrollArea = new ScrollArea(this);
    m_scrollArea->setFixedHeight(px(25));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setAlignment(Qt::AlignLeft);
    m_scrollArea->setContentsMargins(0, 0, 0, 0);
    connect(m_scrollArea, &ScrollArea::areaFocus, this, &MdiTitle::getFocus);
    // Created without a parent because setWidget hands it to the scroll area.
    m_tabRow = new QWidget;
    m_tabLayout = new QHBoxLayout(m_tabRow);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    // Holds the row at the width its tabs ask for, so it overflows and scrolls instead of
    // squeezing them.
    m_tabLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_scrollArea->setWidget(m_tabRow);
    m_leftArrow = arrow(QStringLiteral("2_forward.svg"), QStringLiteral("<"), this);
    m_rightArrow = arrow(QStringLiteral("2_next.svg"), QStringLiteral(">"), this);
    // The lambda drops the checked flag of clicked. Connected directly, false would arrive as a
    // width of 0 and nothing would scroll.
    connect(m_leftArrow, &QToolButton::clicked, this, [this] { moveLeft(); });
    connect(m_rightArrow, &QToolButton::clicked, this, &MdiTitle::moveRight);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_scrollArea, 100);
    row->addWidget(m_leftArrow, 1);
    row->addWidget(m_rightArrow, 1);
    m_line = new Line(this);
    m_line->m_lineStyle = Line::HorizontalSolid;
    m_line->m_color = QColor(230, 230, 230);
    m_line->setMinimumSize(200, 1);
    m_line->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addWidget(m_line);
}

MdiTitle::~MdiTitle() = default;

MdiButton *MdiTitle::tabOf(VLDocument *doc) const
{
    for (MdiButton *tab : m_tabs) {
        if (tab->document() == doc)
            return tab;
    }
    return nullptr;
}

bool MdiTitle::isLineShown() const
{
    // isHidden reads the line's own state, so the answer holds even while the strip is not on
    // screen.
    return !m_line->isHidden();
}

void MdiTitle::addMdiTitle(VLDocument *doc)
{
    if (!doc)
        return;
    // Needs no parent here: adding it to the layout places it under the tab row.
    auto *tab = new MdiButton(doc);
    m_tabs.append(tab);
    tab->setText(doc->fileName, doc->filePath);
    connect(tab, &MdiButton::checkMdiBtn, this, &MdiTitle::buttonChecked);
    connect(tab, &MdiButton::delMdiBtn, this, &MdiTitle::delMdiBtn);
    m_tabLayout->addWidget(tab);
    tab->show();
    m_line->show();
    // For the first tab the old and the new tab are the same; it is unchecked and then checked
    // below.
    if (m_tabs.size() == 1)
        m_checkedIndex = 0;
    if (MdiButton *old = m_tabs.value(m_checkedIndex))
        old->setChecked(false);
    m_checkedIndex = m_tabs.size() - 1;
    tab->setChecked(true);
    // Sent once the index and check are in place, so a receiver already sees the new tab as
    // current.
    emit docChanged(doc);
    m_rightArrow->setEnabled(false);
    m_leftArrow->setEnabled(true);
    m_tabRow->adjustSize();
    setBtnHidden();
    // Show the end of the row, where the new tab is.
    m_scrollArea->horizontalScrollBar()->setValue(m_tabRow->width() - width() + 40);
}

void MdiTitle::setCurrentDoc(VLDocument *doc)
{
    MdiButton *tab = tabOf(doc);
    if (!tab)
        return;
    // Unchecking comes first, so a document that is already current still ends up checked.
    if (MdiButton *old = m_tabs.value(m_checkedIndex))
        old->setChecked(false);
    m_checkedIndex = m_tabs.indexOf(tab);
    tab->setChecked(true);
}

void MdiTitle::setTitleName(VLDocument *doc)
{
    if (MdiButton *tab = tabOf(doc)) {
        tab->setText(doc->fileName, doc->filePath);
        // A new caption can change the tab's width, so the need for arrows is judged again.
        m_tabRow->adjustSize();
        setBtnHidden();
    }
}

void MdiTitle::buttonChecked(MdiButton *tab)
{
    const int index = m_tabs.indexOf(tab);
    if (index < 0)
        return;
    if (MdiButton *old = m_tabs.value(m_checkedIndex); old && old != tab)
        old->setChecked(false);
    tab->setChecked(true);
    m_checkedIndex = index;
    emit docChanged(tab->document());
}

void MdiTitle::delMdiBtn(MdiButton *tab)
{
    if (tab)
        closeDoc(tab, false);
}

void MdiTitle::takeTab(MdiButton *tab)
{
    // The tab must be in the list, as both callers ensure. Its position is taken before removal
    // because the steps below depend on it.
    const int index = m_tabs.indexOf(tab);
    const bool wasChecked = index == m_checkedIndex;
    // The close request may come from the tab's own button.
    tab->hide();
    tab->deleteLater();
    m_tabs.removeAt(index);
    m_tabLayout->removeWidget(tab);
    if (!wasChecked) {
        // Tabs to the right move down one place: with tab 3 checked, closing tab 1 makes the index
        // 2. Closing a tab to the right of the checked one changes nothing.
        if (m_checkedIndex > index)
            --m_checkedIndex;
        return;
    }
    if (m_tabs.isEmpty()) {
        m_checkedIndex = -1;
        m_line->hide();
        emit docChanged(nullptr);
        return;
    }
    // The left neighbour takes over, so closing checked tab 2 checks tab 1; closing checked tab 0
    // checks the tab that slides into its place.
    m_checkedIndex = index > 0 ? index - 1 : 0;
    m_tabs.at(m_checkedIndex)->setChecked(true);
    emit docChanged(m_tabs.at(m_checkedIndex)->document());
}

bool MdiTitle::closeDoc(MdiButton *tab, bool all)
{
    // Walking backwards keeps the positions still to visit valid as tabs are removed.
    for (int i = m_tabs.size() - 1; i >= 0; --i) {
        MdiButton *current = m_tabs.at(i);
        if (!all && current != tab)
            continue;
        VLDocument *doc = current->document();
        if (m_mainWindow && !m_mainWindow->canClose(doc))
            return false;
        // The tab goes first, so docChanged has announced the next document, or null, before this
        // one is removed.
        takeTab(current);
        if (m_mainWindow)
            m_mainWindow->removeDocument(doc);
        m_tabRow->adjustSize();
        if (!all) {
            setBtnHidden();
            return false;
        }
    }
    setBtnHidden();
    return true;
}

bool MdiTitle::closeDoc(VLDocument *doc)
{
    if (MdiButton *tab = tabOf(doc))
        closeDoc(tab, false);
    return true;
}

void MdiTitle::removeTab(VLDocument *doc)
{
    MdiButton *tab = tabOf(doc);
    if (!tab)
        return;
    // Mutes the docChanged that takeTab may emit; the check still moves to a neighbour. The
    // earlier blocking state is put back, not simply cleared.
    const bool blocked = blockSignals(true);
    takeTab(tab);
    blockSignals(blocked);
    m_tabRow->adjustSize();
    setBtnHidden();
}

void MdiTitle::moveLeft(int width)
{
    // A negative width, the default, means the standard step.
    if (width < 0)
        width = px(120);
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() - width);
    // The bar stops at its minimum: from 100, a step of 120 ends at 0 and the left arrow is
    // disabled.
    if (bar->value() < 2)
        m_leftArrow->setEnabled(false);
    m_rightArrow->setEnabled(true);
}

void MdiTitle::moveRight()
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() + px(120));
    // With a row of 900 and a strip of 600 the end counts as reached from 298 on.
    if (m_tabRow->width() - width() <= bar->value() + 2)
        m_rightArrow->setEnabled(false);
    m_leftArrow->setEnabled(true);
}

void MdiTitle::getFocus()
{
    // Focus that reaches the scroll area is passed on to the task views.
    if (m_mainWindow && m_mainWindow->taskSplitter())
        m_mainWindow->taskSplitter()->setFocus(Qt::OtherFocusReason);
}

void MdiTitle::setBtnHidden()
{
    // The allowance of 30 brings the arrows in early: in a strip of 600 they show for a row of 580
    // but not for one of 570.
    const bool shown = m_tabRow->width() + 30 > width();
    m_leftArrow->setVisible(shown);
    m_rightArrow->setVisible(shown);
}

void MdiTitle::resizeEvent(QResizeEvent *event)
{
    // The strip's own width is half of the comparison, so it is repeated at each resize.
    setBtnHidden();
    QWidget::resizeEvent(event);
}
