#ifndef TABLEVIEW_H
#define TABLEVIEW_H

#include <QTableView>

// The borderless, header-less list of the program's combo-box popups; says when the pointer leaves.
class TableView : public QTableView
{
    Q_OBJECT
public:
    // Rows are 23 px high for the big lists, 20 px otherwise.
    explicit TableView(bool big, QWidget *parent = nullptr);
    ~TableView() override;

signals:
    void leaveView();

protected:
    void leaveEvent(QEvent *event) override;
};

#endif
