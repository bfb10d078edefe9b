#ifndef ITEMLISTWIDGET_H
#define ITEMLISTWIDGET_H

#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QPoint>

class TemplateItem;

// Documents and folders of a start page, as icons or as a list: drag one onto another to move
// it, and keyboard commands reported by code. Nothing in the program builds one yet, and
// nothing listens to its signals.
class ItemListWidget : public QListWidget
{
    Q_OBJECT
public:
    enum ItemMode { IconItems = 0, ListItems = 1 };

    // The codes keyPress reports.
    enum KeyCommand {
        CutCommand = 0,
        CopyCommand = 1,
        PasteCommand = 2,
        NewCommand = 3,
        RefreshCommand = 8,
        RenameCommand = 9,
        OpenCommand = 10,
        MoveUpCommand = 11,
        MoveDownCommand = 12,
        DeleteCommand = 13
    };

    explicit ItemListWidget(QWidget *parent = nullptr);
    ~ItemListWidget() override;

    void appendItem(TemplateItem *item);
    void appendWidgetItems(const QList<TemplateItem *> &items);
    void appendItems(const QList<QListWidgetItem *> &items);
    void setListMode(ItemMode mode);
    void setEditItem(QListWidgetItem *item) { m_editItem = item; }
    QListWidgetItem *editItem() const { return m_editItem; }
    // The flag has no further effect.
    void setCurrentItemSend(QListWidgetItem *item, bool send);
    void setCurrentRowSend(int row, bool send);

    bool isDragging() const { return m_dragging; }
    QPixmap documentPixmap() const { return m_docPixmap; }
    QPixmap folderPixmap() const { return m_dirPixmap; }
    // The picture a drag of the item shows: a document for the suffixes of documents, else a folder.
    QPixmap dragPixmap(const QListWidgetItem *item) const;

    // Pixels (horizontal plus vertical) the pointer must move with the button held before a drag starts.
    static int dragThreshold();
    // The code of a key with its modifiers, or -1 when it is no command.
    static int keyCommand(int key, Qt::KeyboardModifiers modifiers);

signals:
    void closeItemEdit(QListWidgetItem *item);
    void firstMoved();
    void movedItem(QListWidgetItem *selItem, QListWidgetItem *targetItem);
    void deleteItem();
    void keyPress(unsigned int code);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void closeEdit();
    void moveCurrent(int step);

    QListWidgetItem *m_editItem = nullptr;
    QPoint m_pressPos;
    QPoint m_movePos;
    QPixmap m_docPixmap;
    QPixmap m_dirPixmap;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_showDragPixmap = true;
    int m_pressRow = -1;
    int m_moveCount = -1;
};

#endif
