#ifndef REGISTDIALOG_H
#define REGISTDIALOG_H

#include "flatdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Sign up" for an account: e-mail, name, password twice. Only the sign-in dialog's "Sign Up"
// link opens it, and its own "Sign Up" sends nothing. It also holds the start-up's wait.
class RegistDialog : public FlatDialog
{
    Q_OBJECT
public:
    explicit RegistDialog(QWidget *parent = nullptr);
    ~RegistDialog() override;

    QString account() const { return m_account; }

    QLineEdit *accountField() const { return m_accountField; }
    QLineEdit *nameField() const { return m_nameField; }
    QLineEdit *passwordField() const { return m_passwordField; }
    QLineEdit *passwordAgainField() const { return m_passwordAgainField; }
    QPushButton *signUpButton() const { return m_signUpButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QLabel *messageLabel() const { return m_messageLabel; }

    // Waits the given milliseconds in a local event loop, so events keep flowing without spinning.
    static void actionTimeDelay(int milliseconds);

public slots:
    // Signing up is not offered yet, so nothing is sent.
    void accountRegist();
    void deleteReply();

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QLineEdit *m_accountField = nullptr;
    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QLineEdit *m_passwordAgainField = nullptr;
    QPushButton *m_signUpButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QString m_name;
    QString m_account;
};

#endif
