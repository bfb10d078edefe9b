/*
 * Fills two tables with the links of the document's active task and keeps them up to date. A
 * refill runs when the tab changes, when updateLinkPage is called from outside, or after a step
 * that PageRefresh reports; the last kind waits while a cell editor is open and is queued again
 * when that editor closes. Rows follow the order of the task's ID lists, so a row number is also
 * an index into dependOnIds or dependIds, and linkedTaskAt relies on this to get from a row back
 * to its task.
 */
#include "linkpage.h"

#include "dataformat.h"
#include "itemdelegate.h"
#include "plaintooltip.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The cast cuts off the fraction: 23 at a factor of 1.25 is 28.75 and gives 28.
int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}

const int kTableHeight = 680;
const int kRowStep = 23;

const char *const kTableStyle[] = {
    "QTableWidget {border: 0px solid rgb(240, 240, 240)}",
    "QTableWidget::item {border: 0px solid rgb(240, 240, 240);border-left-color: transparent;"
    "border-top-color: transparent;}",
    "QTableWidget::item::hover{background: #d8e1f2 ; color: #3c3c3c;}",
    "QTableWidget::item::selected {background: #bdc1cc; color: #3c3c3c}"};

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setToolTip(plainToolTip(text));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
} // namespace

// The callback runs only from the event loop, so it can be handed over before createLinkPage has
// built the tables it fills.
LinkPage::LinkPage(QWidget *parent)
    : QWidget(parent), m_refresh(new PageRefresh(this, [this] { refreshAfterStep(); }))
{
    createLinkPage();
}

LinkPage::~LinkPage()
{
    // Editors still open end their edits as the tables go, while this is still a link page;
    // without a document they find nothing to change.
    m_refresh->follow(nullptr);
    m_document = nullptr;
    // Taking tabs down can change the current one, and tabChanged must not start a refill by then.
    disconnect(m_tabWidget, nullptr, this, nullptr);
    QTabWidget *tabs = m_tabWidget;
    // Cleared before the delete, so that editorClosed and updateLinkPage return at once and
    // isPredecessorTab does not ask a widget that is being destroyed.
    m_tabWidget = nullptr;
    delete tabs;
}

void LinkPage::setDocument(VLDocument *document)
{
    m_refresh->follow(document);
    m_document = document;
    // Without a document no pointer into the old one may stay; with one, updateLinkPage sets the
    // collection and the active task anew.
    if (!document) {
        m_taskCollection = nullptr;
        m_taskInfo = nullptr;
        m_editTask = nullptr;
    }
}

// The held flag is set afresh on each call, so a refresh that does run also clears an earlier
// hold.
void LinkPage::refreshAfterStep()
{
    // An editor being used keeps its row: the tables are refilled when it closes.
    m_refreshHeld = isEditing();
    if (!m_refreshHeld)
        updateLinkPage();
}

bool LinkPage::isEditing() const
{
    for (const QTableWidget *table : {m_predecessorTable, m_successorTable}) {
        const auto *delegate = table ? qobject_cast<const ItemDelegate *>(table->itemDelegate()) : nullptr;
        if (delegate && delegate->hasOpenEditor())
            return true;
    }
    return false;
}

// Does nothing unless a step came while the editor was open. The refill is queued rather than
// called, so it runs on a later turn of the event loop and not in the middle of closing the
// editor.
void LinkPage::editorClosed()
{
    if (!m_refreshHeld || !m_tabWidget)
        return;
    m_refreshHeld = false;
    m_refresh->queue();
}

QTableWidget *LinkPage::createTable()
{
    auto *table = new QTableWidget(0, 3, this);
    table->setHorizontalHeaderLabels({tr("ID"), tr("Name"), tr("Lag")});
    table->setColumnWidth(ColumnId, px(75));
    table->setColumnWidth(ColumnName, px(150));
    table->setColumnWidth(ColumnLag, px(55));
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(px(22));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setMinimumHeight(px(kTableHeight));
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // One delegate per table: each tracks a single open editor, and isEditing asks both.
    table->setItemDelegate(new ItemDelegate(this));
    QStringList rules;
    for (const char *rule : kTableStyle)
        rules << QLatin1String(rule);
    table->setStyleSheet(rules.join(QLatin1Char(' ')));
    return table;
}

void LinkPage::createLinkPage()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setFont(VLVersion::s_font);
    m_tabWidget->setTabPosition(QTabWidget::North);
    m_tabWidget->setUsesScrollButtons(false);
    m_tabWidget->setMinimumHeight(px(kTableHeight));
    m_tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_predecessorTable = createTable();
    m_successorTable = createTable();
    // Predecessors must stay the first tab, since isPredecessorTab tests for index 0.
    m_tabWidget->addTab(m_predecessorTable, tr("Predecessors"));
    m_tabWidget->addTab(m_successorTable, tr("Successors"));
    m_tabWidget->setCurrentIndex(0);
    // Connected after the tabs are in place, because adding the first one already changes the
    // current index and would start a refill.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &LinkPage::tabChanged);
    layout->addWidget(m_tabWidget);

    m_noTaskLabel = new QLabel(tr("No selected task."), this);
    m_noTaskLabel->setAlignment(Qt::AlignCenter);
    m_noTaskLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = m_noTaskLabel->font();
    font.setPointSize(12);
    font.setWeight(75);
    m_noTaskLabel->setFont(font);
    QPalette palette(QColor(240, 240, 240));
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    m_noTaskLabel->setPalette(palette);
    m_noTaskLabel->setAutoFillBackground(true);
    // The label shares the layout with the tabs; showNoTask and updateLinkPage show one and hide
    // the other.
    m_noTaskLabel->hide();
    layout->addWidget(m_noTaskLabel);
}

void LinkPage::tabChanged(int)
{
    updateLinkPage();
}

bool LinkPage::isPredecessorTab() const
{
    return !m_tabWidget || m_tabWidget->currentIndex() == 0;
}

QTableWidget *LinkPage::currentTable() const
{
    return isPredecessorTab() ? m_predecessorTable : m_successorTable;
}

// Reads the active task from the document and not from m_taskInfo, which is only as recent as the
// last refill. A row past the end of the ID list is one of the empty rows and gives null.
VLTaskInfo *LinkPage::linkedTaskAt(int row) const
{
    VLTaskInfo *active = m_document && m_document->taskCollection ? m_document->taskCollection->activeTask : nullptr;
    if (!active || row < 0)
        return nullptr;
    const QList<unsigned int> &ids = isPredecessorTab() ? active->dependOnIds : active->dependIds;
    return row < ids.size() ? m_document->getTaskInfoByID(ids.at(row)) : nullptr;
}

void LinkPage::showNoTask()
{
    m_taskInfo = nullptr;
    m_tabWidget->hide();
    m_noTaskLabel->show();
}

void LinkPage::updateLinkPage()
{
    if (!m_tabWidget)
        return;
    m_taskCollection = m_document ? m_document->taskCollection : nullptr;
    m_taskInfo = m_taskCollection ? m_taskCollection->activeTask : nullptr;
    // The active task may be gone (deleted rows, an undone insert): only listed tasks count.
    if (m_taskInfo && !m_document->taskInfoList.contains(m_taskInfo))
        m_taskInfo = nullptr;
    if (!m_taskInfo) {
        showNoTask();
        return;
    }
    m_noTaskLabel->hide();
    m_tabWidget->show();
    const bool predecessors = isPredecessorTab();
    QTableWidget *table = currentTable();
    table->clearContents();
    table->setHorizontalHeaderLabels({tr("ID"), tr("Name"), tr("Lag")});
    table->setFixedHeight(px(kTableHeight));
    const QList<unsigned int> &ids = predecessors ? m_taskInfo->dependOnIds : m_taskInfo->dependIds;
    // At a factor of 1 this is 680 / 23 = 29 rows. With 27 links that leaves two empty; with 28
    // the test 29 <= 29 holds and the table gets 30, so at least two rows stay free for new links.
    int rows = px(kTableHeight) / px(kRowStep);
    if (rows <= ids.size() + 1)
        rows = ids.size() + 2;
    table->setRowCount(rows);
    table->setFixedHeight(rows * px(kRowStep));
    // A link whose task is not found leaves its row blank instead of pulling the later ones up,
    // which keeps row and list index equal.
    for (int i = 0; i < ids.size(); ++i) {
        if (VLTaskInfo *linked = m_document->getTaskInfoByID(ids.at(i)))
            insertTableRow(table, linked, i, predecessors);
    }
}

void LinkPage::insertTableRow(QTableWidget *table, VLTaskInfo *task, int row, bool predecessor)
{
    if (!table || !task || !m_taskInfo || row < 0 || !m_document)
        return;
    // The cell shows the tag of the task's row, not its internal ID; a task without a visible row
    // gets no ID item but still its name and lag.
    const unsigned int tag = getTagByTaskID(task->id);
    if (tag != 0)
        table->setItem(row, ColumnId, centredItem(QString::number(tag)));
    auto *name = new QTableWidgetItem(task->name);
    name->setToolTip(plainToolTip(task->name));
    table->setItem(row, ColumnName, name);
    const int unit = m_document->getMinorUnit();
    const double lag = getDurationValue(m_taskInfo, task, predecessor);
    const QString text = DataFormat::formatNumber(lag, 3, unit == UnitMinute ? 0 : 1, 1) + QLatin1Char(' ')
        + m_document->getNameByMinorUnit(unsigned(unit), false);
    table->setItem(row, ColumnLag, centredItem(text));
}

unsigned int LinkPage::getTagByTaskID(unsigned int id) const
{
    if (!m_document)
        return 0;
    const int row = m_document->getRowByTaskID(id);
    return row < 0 ? 0 : m_document->getTagByRow(row);
}

double LinkPage::getDurationValue(VLTaskInfo *task, VLTaskInfo *linked, bool predecessor) const
{
    if (!m_document || !task || !linked)
        return 0;
    // The lag runs from the finish of the earlier task to the start of the later one, so the two
    // tasks swap roles with the direction.
    const unsigned int from = predecessor ? linked->finish : task->finish;
    const unsigned int to = predecessor ? task->start : linked->start;
    // Tasks that touch or overlap have a lag of 0, never a negative one; the times are unsigned
    // and could not express it.
    if (to <= from)
        return 0;
    const int unit = m_document->getMinorUnit();
    const unsigned int secs = VLTaskInfo::getDurationSecs(m_document, from, to, unsigned(unit));
    const double value = VLTaskInfo::getDurationValue(m_document, secs, unit);
    return DataFormat::formatNumber(value, 0, 1, 1).toDouble();
}
