#ifndef PRINTZOOMVIEW_H
#define PRINTZOOMVIEW_H

#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class VLDocument;

// The miniature of the print setup: how the drawing page (the content plus margins) falls on
// the paper sheets, at a zoom or fitted to a number of sheets. Rectangles and lines only; the
// sheet counts are the print renderer's.
class PrintZoomView : public QWidget
{
    Q_OBJECT
public:
    // What the painting shows, in widget pixels.
    struct Layout
    {
        bool valid = false;
        int columns = 0;
        int rows = 0;
        double sheetWidth = 0;
        double sheetHeight = 0;
        QRect grid;
        QRect drawing;
        // Bare paper shows around the drawing (hatched grid).
        bool hatched = false;
        // The folded-corner mark, where the drawing matches the grid; its corner point.
        bool corner = false;
        QPoint cornerAt;
    };

    explicit PrintZoomView(QWidget *parent = nullptr);

    // The paper in centimetres (landscape, orientation 1, turns it) and the drawing page from
    // the content of the last rendering plus twice the document's margins. No repaint.
    void setSizeIndex(int orientation, QSizeF sizeCm, VLDocument *doc, const QRectF &content);
    void setMode(bool zoomMode);
    // 1.0 is 100 %; a value above 5000 is stored without a repaint.
    void setZoomSize(double zoom);
    void setHorizontalSheet(int n);
    void setVerticalSheet(int n);

    bool zoomMode() const { return m_zoomMode; }
    double zoom() const { return m_zoom; }
    QSizeF paperSize() const { return QSizeF(m_paperWidth, m_paperHeight); }
    QSizeF drawingSize() const { return QSizeF(m_drawWidth, m_drawHeight); }
    // Without a paper size, a drawing or a zoom the layout is invalid and only the
    // background and legend are painted.
    Layout layout() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Layout zoomLayout(double areaWidth, double areaHeight) const;
    Layout fitLayout(double areaWidth, double areaHeight) const;
    void drawLegend(QPainter &painter);
    void drawHatched(QPainter &painter, const QRect &rect);
    void drawZoomBoundaries(QPainter &painter, const Layout &l);
    void drawFitBoundaries(QPainter &painter, const Layout &l);
    void drawCorner(QPainter &painter, const Layout &l, bool topRight);

    int m_orientation = 0;
    int m_across = 1;
    int m_down = 1;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_drawWidth = 0;
    double m_drawHeight = 0;
    double m_zoom = 1.0;
    bool m_zoomMode = true;
};

#endif
