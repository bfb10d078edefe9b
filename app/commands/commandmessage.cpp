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

void CommandMessage::critical(QWidget *parent, const QString &title, const QString &text)
{
    if (s_hook) {
        s_hook(Critical, title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, parent);
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}
