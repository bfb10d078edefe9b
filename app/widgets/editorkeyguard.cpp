/*
 * An event filter that lets a focused text field keep keys which shortcuts would otherwise take.
 * Qt offers a key to the focused widget as a ShortcutOverride before it tries shortcuts, and
 * accepting that event turns the key into an ordinary key press for the widget. eventFilter does
 * so only when both the watched object and the key pass the two static tests.
 */
#include "editorkeyguard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

EditorKeyGuard::EditorKeyGuard(QObject *parent)
    : QObject(parent)
{
}

bool EditorKeyGuard::isEditingKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift and the keypad flag are tolerated, so Shift+Tab and the keypad's Enter count as
    // editing, while Ctrl+Return stays a shortcut.
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}

bool EditorKeyGuard::isTextInput(const QObject *object)
{
    if (qobject_cast<const QLineEdit *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
        || qobject_cast<const QTextEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(object);
    return combo && combo->isEditable();
}

bool EditorKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isTextInput(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEditingKey(key->key(), key->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
