/*
 * Declares the tab widget that MdiTitle creates for each document it adds; the tab reports presses
 * and close requests through signals and holds no link to the strip.
 */
#ifndef MDIBUTTON_H
#define MDIBUTTON_H

#include <QFrame>

class PixLabel;
class QToolButton;
class VLDocument;

// One document's tab: a picture, the caption and a close button.
class MdiButton : public QFrame
{
    Q_OBJECT
public:
    explicit MdiButton(VLDocument *doc, QWidget *parent = nullptr);
    ~MdiButton() override;

    VLDocument *document() const { return m_document; }
    // Caption and tooltip; a caption longer than 22 characters shows its first 18 and "...".
    void setText(const QString &name, const QString &path);
    QString caption() const;
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setMdiPalette(const QColor &color);
    QToolButton *closeButton() const { return m_closeButton; }

signals:
    // Both signals carry the tab itself, so one slot can serve all tabs.
    void delMdiBtn(MdiButton *tab);
    void checkMdiBtn(MdiButton *tab);

public slots:
    void emitDelete();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setFrameColour(const QString &colour);

    // Not owned: the destructor leaves it alone. It is set once, at construction, and MdiTitle
    // finds a tab by this pointer.
    VLDocument *m_document = nullptr;
    PixLabel *m_iconLabel = nullptr;
    PixLabel *m_nameLabel = nullptr;
    QToolButton *m_closeButton = nullptr;
    bool m_checked = false;
};

#endif
