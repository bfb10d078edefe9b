/*
 * Edits the rows of the link page in place and turns the result into changes of links in the
 * document, not into model data. makeEditor() picks an editor by column and leaves its starting
 * value on the page, in m_editTag, m_editPos or m_editTask with m_editLag. The slot for the end of
 * the edit compares against that value, then goes through replaceLink() or setLinkLag() and has
 * the page updated. Each step looks up the active task afresh, since it may have gone in the
 * meantime.
 */
#include "itemdelegate.h"

#include "linkpage.h"
#include "roweditor.h"
#include "tableview.h"
#include "taskeditor.h"
#include "undokind.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegExpValidator>

namespace {
VLTaskCollection *timelineOf(const LinkPage *page)
{
    return page && page->document() ? page->document()->taskCollection : nullptr;
}

VLTaskInfo *activeTaskOf(const LinkPage *page)
{
    VLTaskCollection *timeline = timelineOf(page);
    VLTaskInfo *active = timeline ? timeline->activeTask : nullptr;
    // contains() only compares pointers, so an active task that has left the list yields null
    // without being read.
    return active && page->document()->taskInfoList.contains(active) ? active : nullptr;
}
} // namespace

ItemDelegate::ItemDelegate(LinkPage *page)
    : QStyledItemDelegate(page), m_linkPage(page)
{
    m_errorBox = new QMessageBox(QMessageBox::Warning, tr("Link"), tr("Link error!"), QMessageBox::NoButton, page,
                                 Qt::Dialog);
    // The box must not block: it appears from within the slots that end an edit, and the page is
    // updated right after it is shown.
    m_errorBox->setModal(false);
    m_errorBox->hide();
}

ItemDelegate::~ItemDelegate() = default;

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    // Without the focus state the style draws no focus frame around the cell.
    copy.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, copy, index);
}

QWidget *ItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QWidget *editor = makeEditor(parent, option, index);
    if (editor)
        m_editor = editor;
    return editor;
}

void ItemDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Only the recorded editor is forgotten, so the late destruction of an older one does not
    // clear a newer. The page is told last, when m_editor is already up to date.
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
    m_linkPage->editorClosed();
}

QWidget *ItemDelegate::makeEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    LinkPage *page = m_linkPage;
    VLTaskInfo *active = activeTaskOf(page);
    if (!active || !page->m_tabWidget)
        return nullptr;
    VLDocument *document = page->document();
    VLTaskInfo *linked = page->linkedTaskAt(index.row());
    switch (index.column()) {
    case LinkPage::ColumnId: {
        auto *edit = new QLineEdit(parent);
        // 0 stands for a row without a link; editingIDFinished() relies on it.
        page->m_editTag = linked ? document->getTagByTaskID(linked->id) : 0;
        connect(edit, &QLineEdit::editingFinished, this, &ItemDelegate::editingIDFinished);
        return edit;
    }
    case LinkPage::ColumnName: {
        auto *box = new QComboBox(parent);
        box->setView(new TableView(true, box));
        for (int pos = 0; pos < document->taskInfoList.size(); ++pos) {
            const VLTaskInfo *task = document->taskInfoList.at(pos);
            box->addItem(QString::number(pos + 1) + QLatin1Char(' ') + task->name);
        }
        page->m_editPos = linked ? document->getPosByID(linked->id) : -1;
        const bool blocked = box->blockSignals(true);
        box->setCurrentIndex(page->m_editPos);
        box->blockSignals(blocked);
        // activated comes from the user's choice alone, not from setCurrentIndex(), and also when
        // the same entry is picked again. onActived() therefore has to check for an unchanged
        // position.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &ItemDelegate::onActived);
        return box;
    }
    case LinkPage::ColumnLag: {
        // An empty row has no link to give a lag.
        if (!linked)
            return nullptr;
        auto *box = new QDoubleSpinBox(parent);
        box->setMaximum(999999);
        box->setDecimals(1);
        page->m_editTask = linked;
        page->m_editLag = page->getDurationValue(active, linked, page->isPredecessorTab());
        const bool blocked = box->blockSignals(true);
        box->setValue(page->m_editLag);
        box->blockSignals(blocked);
        // The box rounds to one decimal and keeps the value within its range. Reading it back
        // makes an untouched box compare equal at the end: a lag of 2.46 is shown as 2.5, and
        // against 2.46 that would look like an edit.
        page->m_editLag = box->value();
        connect(box, &QDoubleSpinBox::editingFinished, this, &ItemDelegate::durationEditFinished);
        return box;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void ItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (index.column() != LinkPage::ColumnId) {
        // The combo box and the spin box were filled in makeEditor(), where the starting values
        // are recorded as well.
        if (!qobject_cast<QComboBox *>(editor) && !qobject_cast<QDoubleSpinBox *>(editor))
            QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // The view may call this again for an open editor when its data changes, so the validator
        // is made only once. The pattern also accepts empty text, which is how a link is removed.
        if (!edit->validator())
            edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\d]*")), edit));
        edit->setText(index.data(Qt::EditRole).toString());
    }
}

void ItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Up to the lag column the editors' own slots apply the change, so writing to the model is
    // left to the columns after it.
    if (index.column() > LinkPage::ColumnLag)
        QStyledItemDelegate::setModelData(editor, model, index);
}

void ItemDelegate::showErrorBox()
{
    QWidget *window = m_linkPage->window();
    // The position depends on the box's width, so the size is settled first. With a window of
    // 1200, a page of 300 and a box of 200, x is 1200 - 150 - 100 - 30 = 920 in window
    // coordinates.
    m_errorBox->adjustSize();
    const int x = window->width() - m_linkPage->width() / 2 - m_errorBox->width() / 2 - 30;
    m_errorBox->move(window->mapToGlobal(QPoint(x, 348)));
    m_errorBox->show();
}

void ItemDelegate::endLinkStep(bool linked)
{
    LinkPage *page = m_linkPage;
    // Only a change that took effect becomes an undo step and refreshes the chart. The page is
    // updated in either case, so a refused entry does not skip it.
    if (linked) {
        emit page->undoStepCommitted();
        emit page->chartRefitRequested();
        emit page->viewPortUpdateRequested(true);
    } else {
        showErrorBox();
    }
    page->updateLinkPage();
}

bool ItemDelegate::replaceLink(VLTaskInfo *active, VLTaskInfo *newTask, VLTaskInfo *oldTask)
{
    // The tab says which side of the link the active task is on.
    const bool predecessors = m_linkPage->isPredecessorTab();
    // A null old task adds a link and a null new one removes it. With X active, replacing A by B
    // turns A -> X into B -> X on the predecessor tab, and X -> A into X -> B on the other.
    VLTaskInfo *oldPredecessor = oldTask ? (predecessors ? oldTask : active) : nullptr;
    VLTaskInfo *oldSuccessor = oldTask ? (predecessors ? active : oldTask) : nullptr;
    VLTaskInfo *predecessor = newTask ? (predecessors ? newTask : active) : nullptr;
    VLTaskInfo *successor = newTask ? (predecessors ? active : newTask) : nullptr;
    return RowEditor(m_linkPage->document()).replaceLink(oldPredecessor, oldSuccessor, predecessor, successor);
}

void ItemDelegate::onActived(int index)
{
    LinkPage *page = m_linkPage;
    // Held in a local until the slot returns, so it outlasts the signals and the page update
    // below.
    const auto own = page->ownEdit();
    // Picking the task already linked changes nothing and must not add an undo step.
    if (index < 0 || index == page->m_editPos) {
        page->updateLinkPage();
        return;
    }
    VLDocument *document = page->document();
    VLTaskInfo *active = activeTaskOf(page);
    VLTaskInfo *newTask = active ? document->getTaskInfoAt(index) : nullptr;
    if (!newTask)
        return;
    VLTaskInfo *oldTask = document->getTaskInfoAt(page->m_editPos);
    endLinkStep(replaceLink(active, newTask, oldTask));
}

void ItemDelegate::editingIDFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    LinkPage *page = m_linkPage;
    if (!edit)
        return;
    const auto own = page->ownEdit();
    // Return and the focus leaving the closed editor both end the edit: it is applied once.
    disconnect(edit, &QLineEdit::editingFinished, this, &ItemDelegate::editingIDFinished);
    const QString text = edit->text().trimmed();
    bool isNumber = false;
    const unsigned int newTag = text.toUInt(&isNumber);
    // 0 is excluded because it marks an empty row in m_editTag: a typed 0 is not "unchanged" but
    // is looked up like any other ID.
    if (isNumber && newTag != 0 && newTag == page->m_editTag)
        return;
    VLDocument *document = page->document();
    VLTaskInfo *active = activeTaskOf(page);
    if (!active)
        return;
    // Digits too large for an unsigned int, such as 4294967296, fail the conversion and count as
    // an unknown ID.
    VLTaskInfo *newTask = isNumber ? document->getTaskByTag(newTag) : nullptr;
    VLTaskInfo *oldTask = document->getTaskByTag(page->m_editTag);
    if (text.isEmpty() && !oldTask) {
        // Nothing typed in an empty row.
        page->updateLinkPage();
        return;
    }
    // Empty text removes the row's link; an unknown ID, the task's own or one linked already
    // keeps it.
    const bool changed = (text.isEmpty() || newTask) && replaceLink(active, text.isEmpty() ? nullptr : newTask, oldTask);
    // A change that was not made ends in the error box.
    endLinkStep(changed);
}

void ItemDelegate::durationEditFinished()
{
    auto *box = qobject_cast<QDoubleSpinBox *>(sender());
    LinkPage *page = m_linkPage;
    if (!box)
        return;
    const auto own = page->ownEdit();
    disconnect(box, &QDoubleSpinBox::editingFinished, this, &ItemDelegate::durationEditFinished);
    VLDocument *document = page->document();
    VLTaskCollection *timeline = timelineOf(page);
    VLTaskInfo *active = activeTaskOf(page);
    VLTaskInfo *linked = page->m_editTask;
    // m_editTask was recorded when the editor opened, so it is checked against the list before
    // use.
    if (!active || !linked || !document->taskInfoList.contains(linked))
        return;
    const double lag = box->value();
    // Exact comparison works here, since m_editLag was read back from this same box.
    if (lag == page->m_editLag)
        return;
    const bool predecessors = page->isPredecessorTab();
    // On the predecessor tab the active task is the one that follows, so it is passed as the moved
    // task; otherwise the linked one is.
    VLTaskInfo *predecessor = predecessors ? linked : active;
    VLTaskInfo *moved = predecessors ? active : linked;
    if (TaskEditor(document).setLinkLag(predecessor, moved, lag))
        emit page->undoStepCommitted();
    page->updateLinkPage();
    // timeline cannot be null here: the active task was reached through it. This and the signals
    // below run even if setLinkLag() reports no change; only the undo step depends on its result.
    timeline->updateRageAndTaskPoint();
    emit page->chartRefitRequested();
    emit page->viewPortUpdateRequested(true);
}
