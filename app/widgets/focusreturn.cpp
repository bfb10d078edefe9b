/*
 * Watches the application for dialogs of one window being hidden and then hands the keyboard back
 * to that window. focusChanged feeds noteFocus, which remembers the listed view that last held the
 * focus; a matching Hide event queues giveBack, which asks returnTarget where the focus should go.
 * Window and views are held as QPointer, so deleted ones read as null and are skipped.
 */
#include "focusreturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FocusReturn::FocusReturn(QWidget *window, const QList<QWidget *> &views)
    : QObject(window)
    , m_window(window)
{
    for (QWidget *view : views)
        m_views.append(view);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { noteFocus(now); });
}

void FocusReturn::noteFocus(QWidget *now)
{
    for (const QPointer<QWidget> &view : qAsConst(m_views)) {
        // The focus may sit in a child of the view, such as a cell editor. Focus outside the views
        // leaves m_last as it was.
        if (view && now && (now == view || view->isAncestorOf(now))) {
            m_last = view;
            return;
        }
    }
}

QWidget *FocusReturn::returnTarget() const
{
    if (m_last && m_last->isVisible())
        return m_last;
    for (const QPointer<QWidget> &view : m_views) {
        if (view && view->isVisible())
            return view;
    }
    return nullptr;
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType() || !m_window)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Dialogs of the window, whatever their frame; menus and tooltips are no dialogs.
    if (!widget->isWindow() || widget == m_window || !qobject_cast<QDialog *>(widget))
        return false;
    QWidget *parent = widget->parentWidget();
    // The dialog is still being hidden at this point; the zero timer runs giveBack from the event
    // loop afterwards.
    if (parent && parent->window() == m_window)
        QTimer::singleShot(0, this, &FocusReturn::giveBack);
    return false;
}

void FocusReturn::giveBack()
{
    // Another dialog still open keeps the keyboard.
    if (!m_window || !m_window->isVisible() || QApplication::activeModalWidget())
        return;
    m_window->activateWindow();
    QWidget *focus = QApplication::focusWidget();
    // A widget of the window that already has the focus after the activation keeps it.
    if (focus && focus->window() == m_window)
        return;
    if (QWidget *target = returnTarget())
        target->setFocus(Qt::ActiveWindowFocusReason);
}
