#ifndef VLRIBBON_RIBBONTAB_H
#define VLRIBBON_RIBBONTAB_H

#include "vlribbon_export.h"

#include <QAbstractButton>

namespace VlRibbon {

// A tab of the ribbon's tab row; the current one opens onto the page area below it.
class VLRIBBON_EXPORT RibbonTab : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RibbonTab(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

} // namespace VlRibbon

#endif
