#ifndef FOCUSRETURN_H
#define FOCUSRETURN_H

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives a window its keyboard back when one of its dialogs closes: the window is activated
// again and the view that last had the focus gets it back (the first view when none had it),
// so that the window's shortcuts work at once, without a click.
class FocusReturn : public QObject
{
    Q_OBJECT
public:
    FocusReturn(QWidget *window, const QList<QWidget *> &views);

    // The view the focus goes back to; null when none is on view.
    QWidget *returnTarget() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteFocus(QWidget *now);
    void giveBack();

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_views;
    QPointer<QWidget> m_last;
};

#endif
