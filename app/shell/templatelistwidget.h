#ifndef TEMPLATELISTWIDGET_H
#define TEMPLATELISTWIDGET_H

#include <QList>
#include <QListWidget>
#include <QSize>

class TemplateItem;

// A row of template tiles with one checked at a time. Nothing in the program builds one yet,
// and nothing listens to its signals.
class TemplateListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit TemplateListWidget(QWidget *parent = nullptr);
    ~TemplateListWidget() override;

    void addTemplateItem(TemplateItem *item);
    void insertTemplateItem(int row, TemplateItem *item);
    void deleteItem(int row);
    TemplateItem *templateItem(int row) const;
    void clearItem();
    int templateCount() const { return m_items.size(); }
    int currentIndex() const { return m_currentIndex; }

signals:
    void templateItemClicked(int index);
    void templateItemDoubleClicked(int index);
    void templateMenuRequested(int index);

private slots:
    void releasedTemplatesItem();
    void doubleClickedTemplatesItem();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void uncheckAll();

    QList<TemplateItem *> m_items;
    int m_currentIndex = -1;
    QSize m_itemSize;
    bool m_inDoubleClick = false;
};

#endif
