#ifndef TIMETABLE_H
#define TIMETABLE_H

#include <QTableWidget>

// The tables of the options dialog: keys move between rows, add and delete, and nothing types
// into a cell (cells are edited by double click only). A cell's tooltip shows its time or text.
class TimeTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit TimeTable(QWidget *parent = nullptr);

    // The tooltip of the cell under a point measured from the table's own top-left corner
    // (header included); empty when that cell shows nothing.
    QString toolTipAt(const QPoint &pos) const;

signals:
    void addRow();
    void deleteRow();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The cells' left edge: the grid draws none there, and the table has no frame.
    void paintEvent(QPaintEvent *event) override;
};

#endif
