#include "commandmessage.h"

#include <QPushButton>

CommandMessage::AnswerHook CommandMessage::s_hook;

void CommandMessage::setAnswerHook(const AnswerHook &hook)
{
    s_hook = hook;
}

int CommandMessage::run(QMessageBox &box)
{
    return s_hook ? int(s_hook(&box)) : box.exec();
}

void CommandMessage::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    run(box);
}

bool CommandMessage::question(QWidget *parent, const QString &title, const QString &text, const QString &first,
                              const QString &second)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *accept = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton *reject = box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(reject);
    box.setEscapeButton(reject);
    accept->setStyleSheet(QStringLiteral("color:#3c3c3c;"));
    reject->setStyleSheet(QStringLiteral("color:#3c3c3c;"));
    const int answer = run(box);
    // A hook answers with a standard button: Ok or Yes stands for the first.
    if (s_hook)
        return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
    return box.clickedButton() == accept;
}
