#ifndef EDITORKEYGUARD_H
#define EDITORKEYGUARD_H

#include <QObject>

// Window-wide single-key shortcuts (Return adds a task, Delete removes one, Tab indents) must not
// take those keys from a text field that has the focus: the field claims them first.
class EditorKeyGuard : public QObject
{
    Q_OBJECT
public:
    explicit EditorKeyGuard(QObject *parent = nullptr);

    static bool isEditingKey(int key, Qt::KeyboardModifiers modifiers);
    static bool isTextInput(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
