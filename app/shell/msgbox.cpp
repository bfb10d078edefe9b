/*
 * Builds modal message boxes and turns the answer into a return value. Calls with button values go
 * through standardBox and return the pressed button's value as it is; calls with captions label
 * standard buttons in setMsgBtnText and map the answer to 0, 1 or 2 in textResult. Both ways end
 * in run, where a hook, if set, answers in place of the modal loop. The hook is static and so
 * applies to every box run this way.
 */
#include "msgbox.h"

#include "officestyle.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPainter>

// Starts empty, so boxes run modally until a hook is set.
MsgBox::AnswerHook MsgBox::s_answerHook;

MsgBox::MsgBox(QWidget *parent, const QString &title, const QString &text)
    : QMessageBox(parent)
{
    setWindowTitle(title);
    setText(text);
    // The sheet on the button box also reaches buttons added to it later, so colouring once at
    // construction is enough.
    for (QObject *child : children()) {
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            button->setStyleSheet(QStringLiteral("QAbstractButton{color:#3c3c3c;}QAbstractButton:disabled{color:#a0a0a0;}"));
        else if (auto *box = qobject_cast<QDialogButtonBox *>(child))
            box->setStyleSheet(QStringLiteral("QPushButton{color:#3c3c3c;}QPushButton:disabled{color:#a0a0a0;}"));
    }
}

MsgBox::~MsgBox() = default;

void MsgBox::setAnswerHook(const AnswerHook &hook)
{
    // An empty function brings back the modal run.
    s_answerHook = hook;
}

int MsgBox::run(MsgBox &box)
{
    if (s_answerHook)
        return s_answerHook(&box);
    return box.exec();
}

int MsgBox::textResult(int button)
{
    if (button == QMessageBox::Ok)
        return 0;
    // Only the three-caption box has a NoToAll button, so 1 comes from there alone; Cancel and
    // Escape fall through to 2.
    if (button == QMessageBox::NoToAll)
        return 1;
    return 2;
}

int MsgBox::standardBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                        int buttons, int whenNone)
{
    MsgBox box(parent, title, text);
    box.setIcon(icon);
    // The fallback set applies only when no button at all was asked for.
    box.setStandardButtons(QMessageBox::StandardButtons(buttons ? buttons : whenNone));
    // The focus goes to No first and then to Yes, so Yes keeps it when both are there.
    if (icon != QMessageBox::Information) {
        if (QAbstractButton *no = box.button(QMessageBox::No))
            no->setFocus(Qt::OtherFocusReason);
    }
    if (QAbstractButton *yes = box.button(QMessageBox::Yes)) {
        // Also makes Yes the answer to the Enter key.
        box.setDefaultButton(QMessageBox::Yes);
        yes->setFocus(Qt::OtherFocusReason);
    }
    return run(box);
}

int MsgBox::information(QWidget *parent, const QString &title, const QString &text, int button0, int button1,
                        int button2)
{
    // The values are joined as flags, so their order does not place the buttons and a repeated
    // value adds nothing.
    return standardBox(QMessageBox::Information, parent, title, text, button0 | button1 | button2, QMessageBox::Ok);
}

int MsgBox::question(QWidget *parent, const QString &title, const QString &text, int button0, int button1,
                     int button2)
{
    return standardBox(QMessageBox::Question, parent, title, text, button0 | button1 | button2, QMessageBox::Yes);
}

int MsgBox::warning(QWidget *parent, const QString &title, const QString &text, int button0, int button1,
                    int button2)
{
    const int buttons = button0 | button1 | button2;
    // A button2 of 0 adds Yes and No to what was passed: Ok alone becomes Ok, Yes and No. A
    // non-zero button2 leaves the set unchanged.
    const int extra = button2 == 0 ? int(QMessageBox::Yes | QMessageBox::No) : 0;
    return standardBox(QMessageBox::Warning, parent, title, text, buttons | extra, QMessageBox::Yes | QMessageBox::No);
}

int MsgBox::information(QWidget *parent, const QString &title, const QString &text, const QString &text0,
                        const QString &text1, const QString &text2)
{
    MsgBox box(parent, title, text);
    box.setIcon(QMessageBox::Information);
    setMsgBtnText(&box, text0, text1, text2);
    return textResult(run(box));
}

int MsgBox::question(QWidget *parent, const QString &title, const QString &text, const QString &text0,
                     const QString &text1, const QString &text2)
{
    MsgBox box(parent, title, text);
    box.setIcon(QMessageBox::Question);
    setMsgBtnText(&box, text0, text1, text2);
    return textResult(run(box));
}

void MsgBox::setMsgBtnText(MsgBox *box, const QString &text0, const QString &text1, const QString &text2)
{
    if (!box)
        return;
    // The third caption is tested first and decides the layout even if the second is empty. In
    // each branch setStandardButtons must come before the captions, because button() returns null
    // for a button not yet added.
    if (!text2.isEmpty()) {
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::NoToAll | QMessageBox::Cancel);
        box->button(QMessageBox::Ok)->setText(text0);
        box->button(QMessageBox::NoToAll)->setText(text1);
        box->button(QMessageBox::Cancel)->setText(text2);
        // The last caption is the default, so Enter picks it and the answer is 2.
        box->setDefaultButton(QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->setFocus(Qt::OtherFocusReason);
    } else if (text1.isEmpty()) {
        // A sole button also serves Escape, so this box answers 0 either way.
        box->setStandardButtons(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->setText(text0);
    } else {
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->button(QMessageBox::Ok)->setText(text0);
        box->button(QMessageBox::Cancel)->setText(text1);
        box->setDefaultButton(QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->setFocus(Qt::OtherFocusReason);
    }
}

void MsgBox::paintEvent(QPaintEvent *event)
{
    if (VlRibbon::OfficeStyle::s_isOffice2013Dark) {
        QPainter p(this);
        // The rectangle is given by its corner pixels, hence the - 1. The painter must be gone
        // before the base class paints, so it stays inside this block.
        p.fillRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)), QColor("#4f4d4d"));
    }
    QMessageBox::paintEvent(event);
}
