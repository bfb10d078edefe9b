#ifndef INITSIZEWIDGET_H
#define INITSIZEWIDGET_H

#include <QWidget>

// A widget of nothing of its own whose preferred size is 249 x 500. Nothing in the program
// builds one yet.
class InitSizeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit InitSizeWidget(QWidget *parent = nullptr);
    ~InitSizeWidget() override;

    QSize sizeHint() const override;
};

#endif
