#ifndef SOFTSTARTLABEL_H
#define SOFTSTARTLABEL_H

#include <QLabel>

// The splash screen's animation. It keeps mouse presses, so a click does not dismiss the splash.
class SoftStartLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SoftStartLabel(QWidget *parent = nullptr);
    ~SoftStartLabel() override;

signals:
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#endif
