#ifndef DOCKWIDGET_H
#define DOCKWIDGET_H

#include <QDockWidget>

// The side panel's dock: it cannot be closed and tells its size to the pages.
class DockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit DockWidget(QWidget *parent = nullptr);
    ~DockWidget() override;

signals:
    void dockSizeChange(QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

#endif
