#ifndef DOCKTITLEBAR_H
#define DOCKTITLEBAR_H

#include <QPixmap>
#include <QWidget>

// The side panel's title: the page's name and, in its rightmost 24 pixels, the pin that shuts
// and opens the panel.
class DockTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit DockTitleBar(QWidget *parent = nullptr);
    ~DockTitleBar() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The pin's picture for an open (true) or shut panel.
    void changeClosePix(bool open);
    QString pinToolTip() const;

    int m_width = 100;
    QString m_title;
    QPixmap m_pinPixmap;
    bool m_pinHover = false;
    bool m_collapsed = false;

signals:
    void showDockWd(bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif
