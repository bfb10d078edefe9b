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
    // A small button's caption may give up words from its end, down to its first word.
    QSize minimumSizeHint() const override;

    // A small button shows its caption beside the icon; its page may give it a shorter one.
    bool showsCaptionBeside() const;
    // The caption a small button is sized for; an empty one restores the action's whole text.
    void setShownCaption(const QString &caption);
    QString shownCaption() const;
    // What the button shows now: the sized-for caption, less any words its width has no room for.
    QString visibleCaption() const;

    // Text of an action as shown: single '&' marks dropped, "&&" shown as '&'.
    static QString plainText(const QString &text);
    static QString toolTipTitle(const QAction *action);
    // The longest run of whole words from the caption's start that fits the width; empty when
    // not even the first word does.
    static QString wholeWords(const QString &caption, const QFontMetrics &fm, int width);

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
    int smallWidth(int textWidth) const;
    int captionRoom() const;

private:
    QString m_iconPath;
    QString m_shownCaption;
    bool m_overMenu = false;
};

} // namespace VlRibbon

#endif
