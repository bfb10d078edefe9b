/*
 * Supplies the in-place editors of a tree and carries values between them and the model. Column 0
 * gets a plain line edit, which needs no page or document; the other columns get a number box,
 * which needs a page, a document and an active task. The box shows its unit as a suffix, so
 * setEditorData cuts the unit from the cell's text and setModelData writes back the bare number.
 */
#include "treeitemdelegate.h"

#include "doublespinbox.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "taskpage.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {
enum Column { ColName = 0, ColUnit = 1, ColWork = 2 };
}

// Without a page the tree is dropped too, so a null m_tree also covers a missing page.
TreeItemDelegate::TreeItemDelegate(TaskPage *page, QTreeWidget *tree)
    : QStyledItemDelegate(tree)
    , m_page(page)
    , m_tree(page ? tree : nullptr)
{
}

TreeItemDelegate::~TreeItemDelegate() = default;

void TreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The option is const, so the focus flag is cleared on a copy.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}

QString TreeItemDelegate::unitName() const
{
    VLDocument *document = m_page ? m_page->document() : nullptr;
    VLTaskInfo *task = m_page ? m_page->taskInfo() : nullptr;
    if (!document || !task)
        return QString();
    return document->getNameByMinorUnit(task->durationUnits, false);
}

QWidget *TreeItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (index.column() == ColName)
        return new QLineEdit(parent);
    VLDocument *document = m_page ? m_page->document() : nullptr;
    // Returning null leaves the cell without an editor. A non-null m_tree implies a page, which
    // makes the last test's use of m_page valid.
    if (!m_tree || !document || !document->resourceInfoData || !document->taskCollection || !m_page->taskInfo())
        return nullptr;
    Q_UNUSED(option)
    auto *box = new DoubleSpinBox(parent);
    box->setFixedHeight(int(18 * UnitUtil::dpiScale96()));
    box->setDecimals(1);
    // The view focuses the editor; the typing belongs in its field, and leaving the field (Return
    // or a click elsewhere) ends the edit. A closed editor is unknown to the view, so Escape,
    // which closes it first, commits nothing.
    box->setFocusProxy(box->lineEdit());
    connect(box, &DoubleSpinBox::editChagedText, this, [this, box] {
        // The commit must come first: it makes the view call setModelData while the box still
        // exists, and closing lets the view dispose of it. The cast is needed because createEditor
        // is const and the signals are not.
        auto *self = const_cast<TreeItemDelegate *>(this);
        emit self->commitData(box);
        emit self->closeEditor(box);
    });
    if (index.column() == ColUnit) {
        // The resource is looked up from the tree's current row, not from index, so the edited row
        // has to be the current one. An unknown name leaves the box without a suffix.
        const QTreeWidgetItem *row = m_tree->currentItem();
        const ResourceInfo *info = row ? document->resourceInfoData->getResourceInfoByName(row->text(ColName)) : nullptr;
        if (info && info->type != 0) {
            box->setSingleStep(0.5);
        } else if (info) {
            box->setSuffix(QStringLiteral("%"));
            box->setSingleStep(25);
        }
    } else {
        box->setSingleStep(1);
        box->setSuffix(QLatin1Char(' ') + unitName());
    }
    return box;
}

void TreeItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
        return;
    }
    auto *box = qobject_cast<DoubleSpinBox *>(editor);
    if (!box || !m_page || !m_page->document() || !m_page->taskInfo())
        return;
    QString number = text;
    const QString cut = index.column() == ColUnit ? QStringLiteral("%") : unitName();
    // "50%" becomes "50". For the work column, a text of "3 d" with the unit "d" becomes "3 ", and
    // the trim below removes the space.
    if (!cut.isEmpty() && number.endsWith(cut))
        number.chop(cut.size());
    box->setText(number.trimmed());
}

void TreeItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    auto *box = qobject_cast<DoubleSpinBox *>(editor);
    // The number goes in as a double without its suffix, and nothing is written when the tree has
    // no current row.
    if (box && m_tree && m_tree->currentItem())
        model->setData(index, box->value(), Qt::EditRole);
}

void TreeItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
    if (auto *box = qobject_cast<DoubleSpinBox *>(editor)) {
        box->setFocus();
        box->selectAll();
    }
}
