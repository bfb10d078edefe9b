#ifndef COMMANDMESSAGE_H
#define COMMANDMESSAGE_H

#include <QMessageBox>
#include <QString>

#include <functional>

// The modal boxes of the commands and dialogs. Tests answer them through a hook, which gets the
// box instead of the user and returns the button it pressed.
class CommandMessage
{
public:
    // A warning with one Ok button.
    static void warning(QWidget *parent, const QString &title, const QString &text);
    // A question with an accept button (first) and a reject button (second, the default);
    // true when the first was pressed.
    static bool question(QWidget *parent, const QString &title, const QString &text, const QString &first,
                         const QString &second);

    using AnswerHook = std::function<QMessageBox::StandardButton(QMessageBox *box)>;
    static void setAnswerHook(const AnswerHook &hook);

private:
    CommandMessage() = delete;
    static int run(QMessageBox &box);
    static AnswerHook s_hook;
};

#endif
