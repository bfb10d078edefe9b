#ifndef PIXLABEL_H
#define PIXLABEL_H

#include <QLabel>

// A label whose pixmap follows the interface scale factor.
class PixLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PixLabel(QWidget *parent = nullptr);
    ~PixLabel() override;

    // At scale 1.0 or 2.0 the pixmap is shown as it is; otherwise it is replaced by its scaled copy.
    void setPixmap(QPixmap &pixmap, int width, int height);
    void setPixmap(QPixmap &pixmap, QSize size);
};

#endif
