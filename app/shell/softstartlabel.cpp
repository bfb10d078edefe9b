#include "softstartlabel.h"

#include <QMouseEvent>

SoftStartLabel::SoftStartLabel(QWidget *parent)
    : QLabel(parent)
{
}

SoftStartLabel::~SoftStartLabel() = default;

void SoftStartLabel::mousePressEvent(QMouseEvent *event)
{
    // QSplashScreen hides on a press that reaches it; stop the press here.
    event->accept();
}
