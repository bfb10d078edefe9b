#ifndef VLRIBBON_RIBBONGROUP_H
#define VLRIBBON_RIBBONGROUP_H

#include "vlribbon_export.h"

#include <QHash>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace VlRibbon {

class RibbonButton;

// A framed group of a ribbon page: large buttons side by side, small buttons and widgets in columns of
// three rows, the title underneath.
class VLRIBBON_EXPORT RibbonGroup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGroup(const QString &title, QWidget *parent = nullptr);
    RibbonGroup(const QIcon &icon, const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QIcon icon() const { return m_icon; }

    // Places the action as a button; Qt::ToolButtonTextUnderIcon makes a large one. Returns the action.
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup,
                       const QString &iconPath = QString());
    void addSeparator();
    void addWidget(QWidget *widget);

    // Small controls sit in the middle of the group's height rather than at its top.
    void setControlsCentering(bool on);
    bool isControlsCentering() const { return m_centering; }
    // Small buttons join into rows instead of stacking in columns.
    void setControlsGrouping(bool on) { m_grouping = on; }
    bool isControlsGrouping() const { return m_grouping; }

    // The button showing an action, or null.
    RibbonButton *buttonFor(const QAction *action) const { return m_buttons.value(action); }
    // The group's buttons in the order they were added.
    QList<RibbonButton *> buttons() const;
    // Narrower margins and gaps, for a page short of room.
    void setCompact(bool on);
    bool isCompact() const { return m_compact; }
    // Drops the cached sizes of the group's layouts, so hints follow changed captions at once.
    void refreshSizes();

    static int rowHeight(const QFontMetrics &fm);
    static int contentHeight(const QFontMetrics &fm);

    // Never narrower than its title, nor than its controls at their shortest captions.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init();
    void addSmallItem(QWidget *widget, bool button);
    void closeColumn();
    void updateMetrics();
    int titleHeight() const;

    QString m_title;
    QIcon m_icon;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_columns = nullptr;
    QVBoxLayout *m_column = nullptr;   // column being filled with small items
    QHBoxLayout *m_row = nullptr;      // row being filled while grouping
    int m_columnItems = 0;
    int m_rowItems = 0;
    bool m_centering = false;
    bool m_grouping = false;
    bool m_compact = false;
    QList<QWidget *> m_separators;
    QList<QVBoxLayout *> m_smallColumns;
    QHash<const QAction *, RibbonButton *> m_buttons;
};

} // namespace VlRibbon

#endif
