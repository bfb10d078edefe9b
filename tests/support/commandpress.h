#ifndef COMMANDPRESS_H
#define COMMANDPRESS_H

#include "commandtable.h"
#include "mainwindow.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbonpage.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// Presses a command of the main window the way a user does: its first key through the window's
// focused widget, or a click on its button (the ribbon tab is brought to the front first). A
// disabled command, a key the window does not route to the command and a button that is not
// there are all failures: QAction::trigger() would fire a disabled action, and so proves nothing.
// Header-only, for the test programs that link the shell.
namespace TestSupport {

enum class Press { Any, Key, Button };
// Where across its width a button is clicked: every point of a button runs its command.
enum class Across { Middle, LeftEdge, RightEdge };

inline int acrossX(const QWidget *button, Across at)
{
    // A split button's menu part (at the right of a small one) opens its menu instead.
    const auto *ribbon = qobject_cast<const VlRibbon::RibbonButton *>(button);
    const int right = ribbon && ribbon->isSplit() && !ribbon->isLarge() ? ribbon->menuRect().left() : button->width();
    switch (at) {
    case Across::LeftEdge: return 1;
    case Across::RightEdge: return right - 2;
    case Across::Middle: break;
    }
    return button->width() / 2;
}

// Empty when the command ran once; otherwise what went wrong.
inline QString pressCommand(MainWindow &w, CommandId id, Press how = Press::Any, Across at = Across::Middle)
{
    QAction *action = w.command(id);
    const QString name = QLatin1String(CommandTable::row(id).key);
    if (!action)
        return QStringLiteral("%1: no such command").arg(name);
    if (!action->isEnabled())
        return QStringLiteral("%1 is disabled").arg(name);
    QSignalSpy spy(action, &QAction::triggered);
    const QKeySequence key = action->shortcut();
    if (how != Press::Button && key.count() == 1) {
        if (!w.isVisible())
            return QStringLiteral("%1: the window is not shown").arg(name);
        // Waiting runs the event loop, so only when needed: a test's timer armed for a dialog that
        // the command opens must still find it.
        if (!w.isActiveWindow()) {
            QApplication::setActiveWindow(&w);
            if (!QTest::qWaitForWindowActive(&w))
                return QStringLiteral("%1: the window is not active").arg(name);
        }
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != &w)
            target = &w;
        const int combined = key[0];
        QTest::keyClick(target, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    } else if (how == Press::Key) {
        return QStringLiteral("%1 has no key").arg(name);
    } else if (CommandTable::row(id).place == CommandPlace::ContextMenu) {
        // Only the views' right-press menus hold it: a menu of that entry, clicked.
        std::unique_ptr<QMenu> menu(w.commandMenu({id}, &w));
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        if (!QTest::qWaitForWindowExposed(menu.get()))
            return QStringLiteral("%1: its menu did not show").arg(name);
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, menu->actionGeometry(action).center());
    } else {
        QWidget *button = w.commandButton(id);
        if (!button)
            return QStringLiteral("%1 has no button").arg(name);
        // The tab that holds the button comes to the front, as a user would pick it.
        VlRibbon::RibbonBar *bar = w.ribbonBar();
        for (int p = 0; p < bar->getPageCount(); ++p) {
            if (bar->getPage(p)->isAncestorOf(button))
                bar->setCurrentPage(p);
        }
        if (!button->isVisible())
            return QStringLiteral("%1: its button is not shown").arg(name);
        if (!button->isEnabled())
            return QStringLiteral("%1: its button is disabled").arg(name);
        auto *tool = qobject_cast<QToolButton *>(button);
        if (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup) {
            // A command that holds a menu (Outline Level) opens it; the menu's own loop is left
            // by closing it once it shows.
            bool shown = false;
            QTimer::singleShot(0, tool, [tool, &shown] {
                if (QWidget *popup = QApplication::activePopupWidget()) {
                    shown = popup == static_cast<QWidget *>(tool->menu());
                    popup->close();
                }
            });
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(acrossX(button, at), button->height() / 4));
            return shown ? QString() : QStringLiteral("%1: its menu did not open").arg(name);
        }
        // The upper part of a button; a large button's lower part opens its menu.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(acrossX(button, at), button->height() / 4));
    }
    if (spy.count() != 1)
        return QStringLiteral("%1 did not run (%2 times)").arg(name).arg(spy.count());
    return QString();
}

} // namespace TestSupport

// Fails the test function unless the command ran.
#define VL_PRESS(window, id)                                                                                          \
    do {                                                                                                              \
        const QString pressError = TestSupport::pressCommand(window, id);                                             \
        if (!pressError.isEmpty())                                                                                    \
            QFAIL(qPrintable(pressError));                                                                            \
    } while (false)

#define VL_PRESS_BY(window, id, how)                                                                                  \
    do {                                                                                                              \
        const QString pressError = TestSupport::pressCommand(window, id, how);                                        \
        if (!pressError.isEmpty())                                                                                    \
            QFAIL(qPrintable(pressError));                                                                            \
    } while (false)

#endif
