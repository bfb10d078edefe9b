#ifndef STYLEBUTTON_H
#define STYLEBUTTON_H

#include "vlpaint.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QToolButton>

// The program's own-painted tool button: icon buttons, colour swatches and the captioned buttons of
// the backstage pages. A button whose object name is its icon path plus "-StyleButton" follows the
// theme: under the dark theme its icon comes from the white set.
class StyleButton : public QToolButton
{
    Q_OBJECT
public:
    enum ButtonStyle {
        SideText = 0,
        TwoLines = 1,
        Icon = 2,
        Swatch = 3,
        IconSideText = 4,
        IconHeadDetail = 5,
        IconTwoLines = 6,
        IconCaption = 7,
        IconCaptionBottom = 8,
        IconWideBar = 9,
        IconBar = 10
    };

    explicit StyleButton(QWidget *parent = nullptr);
    ~StyleButton() override;

    void setStyleType(ButtonStyle style);
    ButtonStyle styleType() const { return m_styleType; }
    void updateColorSelect(QBrush brush);
    void updateSelectVLStyle(VLPaint paint);
    void setIcon(const QPixmap &pixmap, bool scaled);
    void setTopIcon(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    QBrush colorBrush() const { return m_colorBrush; }

    // The theme-following icon path of an object name, for the theme now in force; empty when the
    // name carries no icon path.
    static QString themedIconPath(const QString &objectName);

    QString m_headText;
    QString m_detailText;
    QString m_sideText;
    QString m_upperText;
    QString m_lowerText;
    QString m_captionText;

signals:
    void enterButton();
    void mousePress();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap scaledPixmap(const QPixmap &pixmap) const;
    bool inPopupMode() const;
    void followTheme();
    void paintLook(QPainter &p);
    void paintIconLook(QPainter &p);
    void paintSwatch(QPainter &p);
    void paintSideText(QPainter &p);
    void paintIconSideText(QPainter &p);
    void paintHeadDetail(QPainter &p);
    void paintTwoLines(QPainter &p, double upperY, double lowerY, bool elide);
    void paintCaption(QPainter &p, bool atBottom);
    void paintBar(QPainter &p, bool wide);

    VLPaint m_paint;
    QBrush m_colorBrush;
    ButtonStyle m_styleType = Icon;
    QPixmap m_pixmap;
    QPixmap m_topPixmap;
    QColor m_textColor = QColor(80, 80, 80);
    QFont m_boldFont;
    QFont m_normalFont;
    bool m_usePaint = false;
    bool m_reloadIcon = false;
    int m_themeSeen = 8;
};

#endif
