#ifndef TABLEWIDGET_H
#define TABLEWIDGET_H

#include <QColor>
#include <QTableWidget>

// The one-column side list of the backstage pages: no headers or grid, rows tinted on hover and
// on click; the current row keeps its colour.
class TableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget *parent = nullptr);
    ~TableWidget() override;

    void setRowColor(int row, const QColor &color);
    void clearHoveredAll();
    void clearHover(int row);
    int hoverRow() const { return m_hoverRow; }

    static QColor hoverColor() { return QColor(212, 222, 240); }
    static QColor clickColor() { return QColor(175, 190, 223); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void listEntered(int row, int column);
    void listClicked(int row, int column);

private:
    int m_hoverRow = -1;
};

#endif
