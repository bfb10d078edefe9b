#ifndef DEPENDORDEPENDONMENU_H
#define DEPENDORDEPENDONMENU_H

#include <QMenu>

// The chart's menu of one bar's links: its predecessors, a separator, its successors. It tells
// when the pointer leaves it, so the chart can take the hover highlight off.
class DependOrDependOnMenu : public QMenu
{
    Q_OBJECT
public:
    explicit DependOrDependOnMenu(QWidget *parent = nullptr);
    ~DependOrDependOnMenu() override;

signals:
    void leave();

protected:
    void leaveEvent(QEvent *event) override;
};

#endif
