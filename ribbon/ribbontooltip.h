#ifndef VLRIBBON_RIBBONTOOLTIP_H
#define VLRIBBON_RIBBONTOOLTIP_H

#include "vlribbon_export.h"

#include <QFrame>

class QLabel;

namespace VlRibbon {

// The ribbon's tooltip: a bold title (with the shortcut) over an optional description.
class VLRIBBON_EXPORT RibbonToolTip : public QFrame
{
    Q_OBJECT
public:
    enum WrapMode {
        NoWrap = 0,   // lines break only where the text breaks them
        AutoWrap = 1  // long descriptions wrap at a fixed width
    };

    static void setWrapMode(int mode);
    static int wrapMode();

    static void showToolTip(const QPoint &globalPos, const QString &title, const QString &text, QWidget *w);
    static void hideToolTip();
    // The tooltip on screen, or null.
    static RibbonToolTip *instance();

    QString title() const;
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit RibbonToolTip(QWidget *parent);
    void setContent(const QString &title, const QString &text);

    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    static int s_wrapMode;
};

} // namespace VlRibbon

#endif
