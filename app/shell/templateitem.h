#ifndef TEMPLATEITEM_H
#define TEMPLATEITEM_H

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTextDocument>
#include <QToolButton>

class QFontMetrics;

// One tile of a template gallery, 180 x 180: a picture in a 130-pixel box and a centred title
// of at most two lines. Nothing in the program builds one yet.
class TemplateItem : public QToolButton
{
    Q_OBJECT
public:
    explicit TemplateItem(QWidget *parent = nullptr);
    ~TemplateItem() override;

    void setItemText(const QString &text);
    QString itemText() const { return m_text; }
    // The title as the tile shows it: cut to two lines when it would take more.
    QString shownText() const { return m_document.toPlainText(); }
    const QTextDocument &titleDocument() const { return m_document; }

    void setItemIcon(const QPixmap &pixmap);
    QPixmap itemIcon() const { return m_pixmap; }
    QPoint iconPos() const { return m_iconPos; }
    QPoint textPos() const { return m_textPos; }

    // The words of text that fit on two lines of limit pixels, counted so: the first
    // word always stays, every word is measured with a blank after it, and the rest is dropped.
    static QString twoLineTitle(const QString &text, const QFontMetrics &metrics, int limit);

signals:
    void doubleClicked();
    void release(bool isLeftBtn);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void layoutTitle();

    QPoint m_iconPos;
    QPoint m_textPos;
    QPixmap m_pixmap;
    QString m_text;
    QTextDocument m_document;
};

#endif
