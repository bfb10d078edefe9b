#ifndef RESOURCETABLEWIDGET_H
#define RESOURCETABLEWIDGET_H

#include <QComboBox>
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

// The in-cell type box: a type changes only by choosing it from the list. Return or Enter ends
// the edit; every other key is swallowed, so arrows do not step through the types.
class TableTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TableTypeComboBox(QWidget *parent = nullptr);

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The in-cell rate box: an amount typed into its line, or a time unit chosen from its list.
// Return or Enter ends the edit; other keys edit the line as usual.
class TableCostComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TableCostComboBox(QWidget *parent = nullptr);

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

#endif
