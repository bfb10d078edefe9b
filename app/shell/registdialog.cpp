/*
 * Lays out a fixed-size form of a title, four starred input rows and two buttons, all built in the
 * constructor. The dialog is the parent of each widget and so deletes them. The dark-theme flag is
 * read once while building, so a later theme change does not recolour an open dialog. The timed
 * wait is static and touches no dialog.
 */
#include "registdialog.h"

#include "imagepath.h"
#include "officestyle.h"
#include "unitutil.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Scales a 96 dpi length to the screen and truncates it: px(26) at 1.25 is 32.5 and gives 32.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// Changes only the size on a copy, so the widget keeps the family and weight it already had.
QFont pointFont(const QFont &base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

const char kSignUpStyle[] =
    "QPushButton{color: #ffffff; border: 0px solid #ffffff; background-color: #4085e5;}"
    "QPushButton:hover{ background: #4791ff;}"
    "QPushButton:pressed{color: #ffffff;                                border: 0px solid #ffffff;"
    "                                background-color: #366ec2;}";
const char kCancelStyle[] = "QPushButton{border: 1px solid #448df4;}QPushButton:hover{ background: #d7e2f3;}"
                            "QPushButton:pressed{background-color: #87c5ff;}";

} // namespace

RegistDialog::RegistDialog(QWidget *parent)
    : FlatDialog(parent)
{
    setWindowTitle(tr("Sign up"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/1_signup.svg"))));
    setFixedSize(px(380), px(325));

    m_titleLabel = new QLabel(tr("Account sign up"), this);
    m_titleLabel->setFont(pointFont(m_titleLabel->font(), 14));

    auto *form = new QVBoxLayout;
    form->setSpacing(px(10));
    // Makes one input row. The field is taken by reference to the pointer, so the new editor lands
    // in the member passed in. Tab order follows the order of creation, so the order of the calls
    // below is also the order in which the keyboard walks the fields.
    auto addRow = [&](QLineEdit *&field, const QString &placeholder, bool secret) {
        field = new QLineEdit(this);
        field->setMinimumHeight(px(26));
        field->setFont(pointFont(field->font(), 11));
        field->setPlaceholderText(placeholder);
        if (secret)
            field->setEchoMode(QLineEdit::Password);
        auto *star = new QLabel(QStringLiteral("*"), this);
        star->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        auto *row = new QHBoxLayout;
        row->setSpacing(px(4));
        row->addWidget(field);
        row->addWidget(star);
        form->addLayout(row);
    };
    addRow(m_accountField, tr("Email account"), false);
    addRow(m_nameField, tr("Name"), false);
    addRow(m_passwordField, tr("Password"), true);
    addRow(m_passwordAgainField, tr("Password again"), true);
    // The stretch takes the spare height of the fixed-size dialog, which keeps the rows together
    // at the top and the buttons at the bottom.
    form->addStretch();

    m_signUpButton = new QPushButton(tr("Sign Up"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    for (QPushButton *button : {m_signUpButton, m_cancelButton}) {
        button->setMinimumSize(px(100), px(30));
        button->setFont(pointFont(button->font(), 10));
    }
    m_signUpButton->setStyleSheet(QString::fromLatin1(kSignUpStyle));
    m_cancelButton->setStyleSheet(QString::fromLatin1(kCancelStyle));
    connect(m_signUpButton, &QPushButton::clicked, this, &RegistDialog::accountRegist);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Closing from the title bar also restores the cursor.
    connect(this, &FlatDialog::closeClicked, this, &RegistDialog::deleteReply);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_signUpButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    form->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(30), px(45), px(30), px(15));
    layout->setSpacing(px(6));
    layout->addWidget(m_titleLabel);
    layout->addSpacing(px(16));
    layout->addLayout(form);

    // The message label is left out of the layout and starts hidden, so it takes no room from the
    // form.
    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setFixedHeight(px(18));
    m_messageLabel->setFont(pointFont(m_messageLabel->font(), 9));
    m_messageLabel->setStyleSheet(QStringLiteral("color: rgb(230, 0, 0);"));
    m_messageLabel->hide();

    // This has to come after the style sheets set above, or they would overwrite it. In the dark
    // theme the sign-up button loses its own sheet and falls back to the inherited style, while
    // Cancel keeps its sheet.
    if (VlRibbon::OfficeStyle::s_isOffice2013Dark) {
        m_signUpButton->setStyleSheet(QString());
        m_titleLabel->setStyleSheet(QStringLiteral("color: white;"));
    } else {
        m_titleLabel->setStyleSheet(QStringLiteral("color: rgb(70, 100, 200);"));
    }
    m_accountField->setFocus();
}

RegistDialog::~RegistDialog() = default;

void RegistDialog::accountRegist()
{
}

void RegistDialog::deleteReply()
{
    setCursor(Qt::ArrowCursor);
}

// Blocks the caller but not the event loop, so other slots can run before it returns and callers
// must allow for state changing meanwhile. Zero or a negative time returns at once, without
// handling events.
void RegistDialog::actionTimeDelay(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    // The loop is the timer's receiver, so the call is dropped if the loop is gone. The timer has
    // to be set before exec(), which does not return until quit() is called.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
