#include "registdialog.h"

#include <QEventLoop>
#include <QTimer>

RegistDialog::RegistDialog(QWidget *parent)
    : FlatDialog(parent)
{
}

RegistDialog::~RegistDialog() = default;

void RegistDialog::actionTimeDelay(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
