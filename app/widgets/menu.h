#ifndef MENU_H
#define MENU_H

#include <QMenu>

// The resources menu of the task table: a click reports the entry's position and, while the pointer
// stays inside, keeps the menu open so that several entries can be ticked in one visit.
class Menu : public QMenu
{
    Q_OBJECT
public:
    explicit Menu(QWidget *parent = nullptr);
    Menu(const QString &title, QWidget *parent = nullptr);
    ~Menu() override;

    bool pointerLeft() const { return m_pointerLeft; }

signals:
    // totalIdx counts every entry, idx only those that are not separators (a separator gives the
    // index of the entry above it, -1 when there is none).
    void triggered(int totalIdx, int idx);
    void leavePupop();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_pointerLeft = false;
};

#endif
