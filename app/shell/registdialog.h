#ifndef REGISTDIALOG_H
#define REGISTDIALOG_H

#include "flatdialog.h"

// The account dialog; for now only its wait that keeps the interface alive.
class RegistDialog : public FlatDialog
{
    Q_OBJECT
public:
    explicit RegistDialog(QWidget *parent = nullptr);
    ~RegistDialog() override;

    // Waits the given milliseconds in a local event loop, so events keep flowing without spinning.
    static void actionTimeDelay(int milliseconds);
};

#endif
