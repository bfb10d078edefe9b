#ifndef VLRIBBON_RIBBONBACKSTAGEVIEW_H
#define VLRIBBON_RIBBONBACKSTAGEVIEW_H

#include "vlribbon_export.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace VlRibbon {

// The full-window File menu: a dark column with one entry per page (in the order added) and the
// active page beside it. Entries are the view's actions(); disabling one disables its entry.
class VLRIBBON_EXPORT RibbonBackstageView : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstageView(QWidget *parent = nullptr);

    // Adds an entry showing the page's window title and icon; returns the entry's action.
    QAction *addPage(QWidget *page);
    void setActivePage(QWidget *page);
    QWidget *getActivePage() const { return m_active; }
    QAction *actionForPage(const QWidget *page) const;
    QWidget *pageForAction(const QAction *action) const { return m_pages.value(action); }
    // The entry buttons in the column, in order.
    QList<QToolButton *> entryButtons() const { return m_entryButtons; }
    QToolButton *backButton() const { return m_backButton; }

    // Covers the whole window the view belongs to and shows it.
    void open();

    void setVisible(bool visible) override;

signals:
    void aboutToShow();
    void aboutToHide();
    // An entry was chosen; its page is already the active page.
    void actionClicked(QAction *action);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void entryTriggered(QAction *action);
    void updateColumnStyle();
    QWidget *hostWindow() const;

    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QToolButton *m_backButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPointer<QWidget> m_active;
    QPointer<QWidget> m_host;
    QHash<const QAction *, QWidget *> m_pages;
    QList<QToolButton *> m_entryButtons;
};

} // namespace VlRibbon

#endif
