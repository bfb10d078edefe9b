#ifndef LINE_H
#define LINE_H

#include <QColor>
#include <QWidget>

// A one-pixel separator: solid, dashed or a soft gradient, horizontal or vertical.
class Line : public QWidget
{
    Q_OBJECT
public:
    enum Style { HorizontalSolid = 0, VerticalSolid = 1, VerticalGradient = 2, HorizontalDashed = 3, VerticalDashed = 4 };

    explicit Line(QWidget *parent = nullptr);
    ~Line() override;

    // A notched separator at x, the widget fixed to height.
    void setSeparatorLine(bool separator, int x, int height);

    int m_lineStyle = HorizontalDashed;
    QColor m_color = QColor(160, 160, 160, 150);

    // The colour every solid and dashed line takes under the dark theme.
    static QColor darkColor() { return QColor(0x41, 0x41, 0x41); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintSeparator(QPainter &p);
    void paintLine(QPainter &p);

    bool m_separator = false;
    int m_separatorX = 0;
    double m_separatorY = 0;
};

#endif
