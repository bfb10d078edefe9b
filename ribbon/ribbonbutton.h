#ifndef VLRIBBON_RIBBONBUTTON_H
#define VLRIBBON_RIBBONBUTTON_H

#include "vlribbon_export.h"

#include <QToolButton>

namespace VlRibbon {

// A flat ribbon button: large (32-pixel icon over one or two lines of text) for Qt::ToolButtonTextUnderIcon,
// small (16-pixel icon, optional text) for the other styles; MenuButtonPopup splits it into two parts.
class VLRIBBON_EXPORT RibbonButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonButton(QWidget *parent = nullptr);

    // A resource path of the icon, so the dark theme can swap in the white set.
    void setIconPath(const QString &path) { m_iconPath = path; }
    QString iconPath() const { return m_iconPath; }

    bool isLarge() const { return toolButtonStyle() == Qt::ToolButtonTextUnderIcon; }
    bool hasMenu() const;
    bool isSplit() const { return hasMenu() && popupMode() == QToolButton::MenuButtonPopup; }
    // The part of a split button that opens the menu, in widget coordinates.
    QRect menuRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Text of an action as shown: single '&' marks dropped, "&&" shown as '&'.
    static QString plainText(const QString &text);
    static QString toolTipTitle(const QAction *action);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

    QIcon displayIcon() const;
    void paintLarge(QPainter &p);
    void paintSmall(QPainter &p);
    void paintBackground(QPainter &p, const QRect &r, bool split);
    static void drawArrow(QPainter &p, const QPoint &centre, const QColor &colour);

private:
    QString m_iconPath;
    bool m_overMenu = false;
};

} // namespace VlRibbon

#endif
