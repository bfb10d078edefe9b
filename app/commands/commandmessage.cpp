/*
 * Asks questions and shows notices in modal message boxes, or passes them to a hook when one is
 * set. The hook is a single static, so it serves all callers until it is replaced, and setting an
 * empty function brings the boxes back. Critical and warning calls meet in one shared routine.
 */
#include "commandmessage.h"

#include <QMessageBox>
#include <QPushButton>

CommandMessage::Hook CommandMessage::s_hook;

void CommandMessage::setHook(const Hook &hook)
{
    s_hook = hook;
}

bool CommandMessage::question(QWidget *parent, const QString &title, const QString &text)
{
    if (s_hook)
        return s_hook(Question, title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok;
}

bool CommandMessage::question(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                              const QString &cancelText)
{
    // The captions are not handed on, so a hook cannot tell this overload from the other.
    if (s_hook)
        return s_hook(Question, title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(okText, QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(cancelText, QMessageBox::RejectRole);
    // Enter answers false here, whereas in the overload above it answers true.
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void CommandMessage::critical(QWidget *parent, const QString &title, const QString &text)
{
    notice(parent, Critical, title, text);
}

void CommandMessage::warning(QWidget *parent, const QString &title, const QString &text)
{
    notice(parent, Warning, title, text);
}

void CommandMessage::notice(QWidget *parent, Kind kind, const QString &title, const QString &text)
{
    if (s_hook) {
        // The hook's answer is dropped, since a notice leaves nothing to decide.
        s_hook(kind, title, text);
        return;
    }
    QMessageBox box(kind == Critical ? QMessageBox::Critical : QMessageBox::Warning, title, text,
                    QMessageBox::NoButton, parent);
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}
