#ifndef DOCBTNITEM_H
#define DOCBTNITEM_H

#include <QPixmap>
#include <QString>
#include <QToolButton>

// One recent document or folder of the backstage: icon, bold name and the folder below it. The
// row under the pointer borrows the shared Top and Close buttons.
class DocBtnItem : public QToolButton
{
    Q_OBJECT
public:
    explicit DocBtnItem(QWidget *parent = nullptr);
    ~DocBtnItem() override;

    void setIcon(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }

    QString m_name;
    QString m_path;

    // Shared by every row; the row that holds them is their parent, otherwise they have none.
    static QToolButton *s_topBtn;
    static QToolButton *s_closeBtn;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

#endif
