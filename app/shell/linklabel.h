#ifndef LINKLABEL_H
#define LINKLABEL_H

#include <QLabel>

// A label that acts as a link: pointing hand while hovered, released() on a left click.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);
    ~LinkLabel() override;

    void setActiveClicked(bool active) { m_activeClicked = active; }
    bool isActiveClicked() const { return m_activeClicked; }

signals:
    void released();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_activeClicked = true;
};

#endif
