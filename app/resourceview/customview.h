#ifndef CUSTOMVIEW_H
#define CUSTOMVIEW_H

#include "unitutil.h"

#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QString>
#include <QStringList>

class CustomTable;
class QPainter;
class TableRow;
class VLDocument;
struct Cell;
struct HeadItem;

// A scrollable, hand-painted table: the scene holds no items and only sets the scroll range;
// the view paints a CustomTable onto its viewport, with a description line above it. Columns
// resize by their right edge and move by their header; a left click selects a row. The same
// drawing code paints the whole table onto a printer page (the print form).
class CustomView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit CustomView(QGraphicsScene *scene = nullptr, QWidget *parent = nullptr);
    ~CustomView() override;

    // Empties the rows, which describe the previous document; the headers stay.
    virtual void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    CustomTable *table() const { return m_table; }
    QString describeText() const { return m_describeText; }
    TableRow *selectedRow() const { return m_selectRow; }

    // Replaces the description and the column headers; the rows are left to the caller.
    void setDescribeAndNameList(const QString &describe, const QStringList &names);
    // Virtual so that a view with rows of its own layout (the resource table) keeps its
    // bookkeeping when the base view empties the table.
    virtual void updateTableSize();
    void updateSceneSize();
    void updateInitiShowPosition();

    // Paints the table. The print form (printForm true) uses scene coordinates as they stand
    // on a painter the caller has translated, and draws every row and column.
    void drawCusomView(QPainter &painter, bool printForm = false);
    void drawDescribeText(QPainter &painter, bool printForm = false);
    void drawSelectRow(QPainter &painter, bool printForm = false);
    void drawHead(QPainter &painter, bool printForm = false);
    void drawTableBody(QPainter &painter, bool printForm = false);
    void drawOperateColLine(QPainter &painter, bool printForm = false);
    void drawLastVerLine(QPainter &painter, bool header, bool printForm = false);
    static void drawLine(QPoint from, QPoint to, const QColor &color, QPainter &painter);
    // Print form on a high-resolution device: font point sizes are divided by the device's
    // whole dots per point, as the task table does, so text keeps its size on the page.
    void setPrintDeviceRatio(int ratio) { m_printDevice = qMax(1, ratio); }
    int printDeviceRatio() const { return m_printDevice; }
    QFont paintFont(QFont font, bool printForm) const;

    // The tooltip of a cell: its whole text, escaped, so imported names never render as markup.
    static QString cellToolTip(const Cell *cell);

    // Colour of every view's description line.
    static QColor s_titleColor;

public slots:
    void vReportsBarChange(int value);
    void hReportsBarChange(int value);

protected:
    // Lengths at 96 dpi on the interface scale; the header band and the margin painted past the
    // visible rect, shared by the tables.
    static double px(double value) { return value * UnitUtil::dpiScale96(); }
    static constexpr double kHeader = 40;
    static constexpr double kCulling = 100;
    void fillSelectedRow(QPainter &painter, const TableRow *row, bool printForm);

    // Tooltips arrive at the viewport.
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // A scene point on the painter: mapped to the viewport on screen, truncated in print form.
    QPoint toPaint(QPointF scenePoint, bool printForm) const;
    QPointF scenePos(const QMouseEvent *event) const;
    // The scene rectangle the viewport shows.
    QRectF visibleSceneRect() const;
    // Index of the first row whose top lies at or below y; rows must be in ascending order of top.
    static int firstRowFrom(const QList<TableRow *> &rows, double y);

    VLDocument *m_document = nullptr;
    CustomTable *m_table = nullptr;
    HeadItem *m_operateHead = nullptr;
    double m_pressX = 0;
    double m_operateLineX = 0;
    QString m_describeText;
    bool m_isMoveColumn = false;
    bool m_centerTable = true;
    bool m_canMoveColumn = true;
    bool m_canResizeColumn = true;
    QColor m_lineColor = Qt::black;
    double m_sceneMargin = 30;
    TableRow *m_selectRow = nullptr;
    int m_printDevice = 1;

private:
    QGraphicsScene *m_ownScene = nullptr;
};

#endif
