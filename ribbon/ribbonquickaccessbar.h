#ifndef VLRIBBON_RIBBONQUICKACCESSBAR_H
#define VLRIBBON_RIBBONQUICKACCESSBAR_H

#include "vlribbon_export.h"

#include <QHash>
#include <QSet>
#include <QWidget>

class QHBoxLayout;
class QMenu;

namespace VlRibbon {

class RibbonButton;

// The row of small commands above or below the ribbon. Actions are added with QWidget::addAction and
// shown once marked visible; the customise button lists them all.
class VLRIBBON_EXPORT RibbonQuickAccessBar : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);

    void setActionVisible(QAction *action, bool visible);
    bool isActionVisible(QAction *action) const;

    // The action of the customise button (its tooltip is the button's).
    QAction *actionCustomizeButton() const { return m_customizeAction; }
    RibbonButton *customizeButton() const { return m_customizeButton; }
    // The customise menu; rebuilt each time it opens.
    QMenu *customizeMenu() const { return m_customizeMenu; }
    // The button showing an action, or null.
    RibbonButton *buttonFor(const QAction *action) const { return m_buttons.value(action); }

signals:
    // Emitted each time the customise menu is about to open, after its own entries are in.
    void showCustomizeMenu(QMenu *menu);

protected:
    void actionEvent(QActionEvent *event) override;

private:
    void openCustomizeMenu();
    void updateButton(QAction *action);

    QHBoxLayout *m_layout = nullptr;
    QAction *m_customizeAction = nullptr;
    RibbonButton *m_customizeButton = nullptr;
    QMenu *m_customizeMenu = nullptr;
    QHash<const QAction *, RibbonButton *> m_buttons;
    QSet<const QAction *> m_visible;
};

} // namespace VlRibbon

#endif
