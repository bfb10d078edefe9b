#ifndef RESOURCETABLEWIDGET_H
#define RESOURCETABLEWIDGET_H

#include <QTableWidget>

// The table of the resource sheet dialog. Keys and presses move the current row and ask the
// dialog to add or delete rows; the base class never sees a key.
class ResourceTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit ResourceTableWidget(QWidget *parent = nullptr);

    void selectRowAt(int row);

signals:
    void addRowRequested();
    void deleteRowRequested(int row);
    void pressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

#endif
