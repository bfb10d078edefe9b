#ifndef SCROLLAREA_H
#define SCROLLAREA_H

#include <QScrollArea>

// The frameless, vertically scrolling area of the side-panel pages and the document tabs. A click
// in it asks for the focus and still reaches the parent.
class ScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollArea(QWidget *parent = nullptr);
    ~ScrollArea() override;

signals:
    void areaFocus();
    void scrollVisible(bool visible);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

#endif
