#ifndef COMMANDMESSAGE_H
#define COMMANDMESSAGE_H

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

// The modal boxes of the command dialogs. A hook, when set, answers instead of the box: tests
// set one, and so may a host that wants its own boxes.
class CommandMessage
{
    Q_DECLARE_TR_FUNCTIONS(CommandMessage)

public:
    enum Kind { Question, Critical, Warning };

    // Returns true for "Ok".
    using Hook = std::function<bool(Kind kind, const QString &title, const QString &text)>;
    static void setHook(const Hook &hook);

    // "Ok" and "Cancel"; true for "Ok". Closing the box is Cancel.
    static bool question(QWidget *parent, const QString &title, const QString &text);
    // The same with other captions for the two buttons; the second is the default.
    static bool question(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                         const QString &cancelText);
    // One "Ok" button.
    static void critical(QWidget *parent, const QString &title, const QString &text);
    static void warning(QWidget *parent, const QString &title, const QString &text);

private:
    static void notice(QWidget *parent, Kind kind, const QString &title, const QString &text);
    static Hook s_hook;
};

#endif
