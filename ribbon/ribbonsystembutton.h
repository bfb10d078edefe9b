#ifndef VLRIBBON_RIBBONSYSTEMBUTTON_H
#define VLRIBBON_RIBBONSYSTEMBUTTON_H

#include "ribbonbutton.h"

#include <QPointer>

#include "ribbonbackstageview.h"

namespace VlRibbon {

class RibbonBackstageView;

// The coloured "File" button at the left of the tab row; it opens its backstage view.
class VLRIBBON_EXPORT RibbonSystemButton : public RibbonButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(QWidget *parent = nullptr);

    void setBackstage(RibbonBackstageView *backstage);
    RibbonBackstageView *backstage() const { return m_backstage; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openBackstage();

    QPointer<RibbonBackstageView> m_backstage;
};

} // namespace VlRibbon

#endif
