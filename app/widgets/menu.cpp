/*
 * Reports a clicked entry by its position and decides whether the menu may close. The base class's
 * release handling triggers the action and closes the menu, so a hit is passed on to it only while
 * m_pointerLeft, kept by enterEvent and leaveEvent, is set.
 */
#include "menu.h"

#include <QMouseEvent>

Menu::Menu(QWidget *parent)
    : QMenu(parent)
{
}

Menu::Menu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

Menu::~Menu() = default;

void Menu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *hit = actionAt(event->pos());
    if (!hit) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    const QList<QAction *> entries = actions();
    int idx = -1;
    for (int total = 0; total < entries.size(); ++total) {
        // For the entries A, separator, B, a click on B reports total 2 and idx 1.
        if (!entries.at(total)->isSeparator())
            ++idx;
        if (entries.at(total) == hit) {
            emit triggered(total, idx);
            break;
        }
    }
    if (m_pointerLeft)
        QMenu::mouseReleaseEvent(event);
}

void Menu::enterEvent(QEvent *event)
{
    m_pointerLeft = false;
    QMenu::enterEvent(event);
}

void Menu::leaveEvent(QEvent *)
{
    m_pointerLeft = true;
    emit leavePupop();
}
