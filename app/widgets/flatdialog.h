#ifndef FLATDIALOG_H
#define FLATDIALOG_H

#include <QDialog>
#include <QPen>
#include <QPixmap>

// The frame of the program's own dialogs: no window-manager frame, a painted 24-pixel title band
// with icon, title and close button, a one-pixel border. Drag the band to move the dialog.
class FlatDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FlatDialog(QWidget *parent = nullptr);
    ~FlatDialog() override;

    void setWindowTitle(const QString &title);
    void setWindowIcon(const QPixmap &icon);
    void setSizeChanged(bool resizable);

    QString title() const { return m_title; }
    bool isCloseHovered() const { return m_closeHover; }

    // The largest part of size that fits the available area of a screen, never below the
    // minimum size the dialog's layout needs; the rectangle of that size kept inside the area.
    static QSize fittedSize(const QSize &size, const QSize &minimum, const QRect &available);
    static QRect keptInside(const QRect &frame, const QRect &available);

    // Geometry of the frame at 1.0 scale: band height, close zone and its painted highlight.
    static int titleBandHeight();
    static bool inCloseZone(const QPoint &pos, int width);
    static QRect closeHighlightRect(int width);

signals:
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Shrinks a dialog larger than its screen and keeps its frame on the screen.
    void showEvent(QShowEvent *event) override;

private:
    QRect availableArea() const;

    QString m_title;
    int m_pressY = -1;
    QPoint m_dragOffset;
    bool m_closeHover = false;
    QPixmap m_icon;
    QPixmap m_closePixmap;
    QPen m_pen;
};

#endif
