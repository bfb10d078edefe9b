#ifndef ITEMDELEGATE_H
#define ITEMDELEGATE_H

#include <QPointer>
#include <QStyledItemDelegate>

class LinkPage;
class QMessageBox;
class VLTaskInfo;

// The editors of the link page's tables: a digits-only ID field, a task chooser for the Name
// and a number field for the Lag. Their slots apply the edit as one undo step and refill the
// page; a refused link shows "Link error!" beside the page without blocking and changes nothing.
class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemDelegate(LinkPage *page);
    ~ItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // The slots write the edits and refill the cells; an editor's text is never stored as it is.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    QMessageBox *errorBox() const { return m_errorBox; }
    // An editor of this delegate is open in its table.
    bool hasOpenEditor() const { return !m_editor.isNull(); }

public slots:
    void onActived(int index);
    void editingIDFinished();
    void durationEditFinished();

private:
    QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Links the row's new task (none: the row emptied) to the active task in the direction of
    // the tab, and removes the row's old link with it, as one step; false when refused.
    bool replaceLink(VLTaskInfo *active, VLTaskInfo *newTask, VLTaskInfo *oldTask);
    void showErrorBox();
    // Ends a link edit: the committed step is shown, a refused one shows the error box; the page
    // shows the links again either way.
    void endLinkStep(bool linked);

    LinkPage *m_linkPage = nullptr;
    QMessageBox *m_errorBox = nullptr;
    mutable QPointer<QWidget> m_editor;
};

#endif
