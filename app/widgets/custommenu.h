#ifndef CUSTOMMENU_H
#define CUSTOMMENU_H

#include <QMenu>

// A context menu that says when the pointer leaves it.
class CustomMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CustomMenu(QWidget *parent = nullptr);
    CustomMenu(const QString &title, QWidget *parent = nullptr);
    ~CustomMenu() override;

signals:
    void leavePupop();

protected:
    void leaveEvent(QEvent *event) override;
};

#endif
