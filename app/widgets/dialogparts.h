#ifndef DIALOGPARTS_H
#define DIALOGPARTS_H

#include <QPushButton>
#include <QString>

class QWidget;

// A push button of the program's dialogs: at least 60 pixels wide, 23 high, and left out of
// the focus chain so that the table keeps the keyboard.
QPushButton *dialogButton(const QString &text, QWidget *parent);

// The same button, its click calling slot on dialog.
template <typename Dialog>
QPushButton *dialogButton(const QString &text, Dialog *dialog, void (Dialog::*slot)())
{
    QPushButton *button = dialogButton(text, dialog);
    QObject::connect(button, &QPushButton::clicked, dialog, slot);
    return button;
}

// The style sheet of the check tables in the column dialogs: flat cells, a blue hover, a grey
// selection and a light header.
QString dialogTableStyle();

#endif
