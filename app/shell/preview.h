#ifndef PREVIEW_H
#define PREVIEW_H

#include <QSize>
#include <QWidget>

class QLabel;

// A framed preview of a template: its picture, or a text. Nothing in the program builds one yet.
class Preview : public QWidget
{
    Q_OBJECT
public:
    explicit Preview(QWidget *parent = nullptr);
    ~Preview() override;

    void setTextPreview(const QString &text);
    // A null picture is ignored.
    void setImagePreview(const QPixmap &pixmap);
    static QSize examplePreviewSize();
    QLabel *label() const { return m_label; }
    // The frame around the label: corners (5, 5) and (label width + 18, label height + 18).
    QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
};

#endif
