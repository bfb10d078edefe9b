#ifndef MSGBOX_H
#define MSGBOX_H

#include <QMessageBox>

#include <functional>

// The program's message box: its button colours, a dark background under the dark theme, and
// static functions that run a modal box and return the answer.
class MsgBox : public QMessageBox
{
    Q_OBJECT
public:
    MsgBox(QWidget *parent, const QString &title, const QString &text);
    ~MsgBox() override;

    // Standard buttons; returns the value of the button pressed. All three 0 give one Ok button.
    static int information(QWidget *parent, const QString &title, const QString &text, int button0 = 0,
                           int button1 = 0, int button2 = 0);
    static int question(QWidget *parent, const QString &title, const QString &text, int button0 = 0,
                        int button1 = 0, int button2 = 0);
    static int warning(QWidget *parent, const QString &title, const QString &text, int button0 = 0,
                       int button1 = 0, int button2 = 0);

    // Buttons by caption: 0 for the first, 1 for the second, 2 for anything else (Cancel, Escape).
    static int information(QWidget *parent, const QString &title, const QString &text, const QString &text0,
                           const QString &text1 = QString(), const QString &text2 = QString());
    static int question(QWidget *parent, const QString &title, const QString &text, const QString &text0,
                        const QString &text1 = QString(), const QString &text2 = QString());

    static void setMsgBtnText(MsgBox *box, const QString &text0, const QString &text1, const QString &text2);

    // When set, a box is handed to the hook instead of running modally; the hook returns the
    // standard button it pressed. Tests answer boxes through it.
    using AnswerHook = std::function<int(MsgBox *box)>;
    static void setAnswerHook(const AnswerHook &hook);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static int run(MsgBox &box);
    static int textResult(int button);
    static int standardBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                           int buttons, int whenNone);
    static AnswerHook s_answerHook;
};

#endif
