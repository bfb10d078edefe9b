/*
 * Draws a tool button whose content follows one of several looks, painted over the style's own
 * button. Setters store pictures and colours, and the two colour setters can also switch the look
 * to Swatch. paintEvent draws the standard control, lets followTheme reload the icon if needed,
 * and then paintLook picks the paint method for m_styleType. Positions are mostly fractions of the
 * button's size or pixel values multiplied by the interface scale.
 */
#include "stylebutton.h"

#include "baseeventargs.h"
#include "officestyle.h"
#include "unitutil.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>

// The shared widgets' pictures live in their own resource file, linked into a static library.
static void initWidgetResources()
{
    // The macro declares a function and so cannot be used inside a namespace, which is why this
    // stands outside the anonymous one below.
    Q_INIT_RESOURCE(widgets);
}

namespace {
const int kLightTheme = VlRibbon::OfficeStyle::Office2013White;
const int kDarkTheme = VlRibbon::OfficeStyle::Office2013Dark;
const QLatin1String kNameSuffix("-StyleButton");

double scale()
{
    return UnitUtil::dpiScale96();
}

QFont fontOfWeight(int weight)
{
    QFont font;
    font.setWeight(weight);
    return font;
}
} // namespace

StyleButton::StyleButton(QWidget *parent)
    : QToolButton(parent)
    , m_colorBrush(QColor(160, 160, 240))
    , m_boldFont(fontOfWeight(75))
    , m_normalFont(fontOfWeight(50))
{
    initWidgetResources();
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setText(QString());
}

StyleButton::~StyleButton() = default;

void StyleButton::setStyleType(ButtonStyle style)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_styleType = style;
}

void StyleButton::updateColorSelect(QBrush brush)
{
    // Makes paintSwatch use the plain brush again after an earlier updateSelectVLStyle.
    m_usePaint = false;
    // The two bar looks show the colour below their icon and stay as they are; other looks turn
    // into a swatch.
    if (m_styleType != IconWideBar && m_styleType != IconBar)
        m_styleType = Swatch;
    QColor color = brush.color();
    // Only the brush's colour is kept, made opaque; a pattern or gradient in the brush is dropped.
    color.setAlpha(255);
    m_colorBrush = QBrush(color);
    update();
}

void StyleButton::updateSelectVLStyle(VLPaint paint)
{
    m_usePaint = true;
    m_paint = paint;
    if (paint.kind() == VLPaint::RectGradient) {
        // A rectangle gradient has no brush of its own; show it as a picture in the swatch.
        const int w = width() - int(11 * scale()) - qRound(0.1 * width());
        const int h = height() - qRound(0.4 * height()) - 1;
        // At scale 1.0 a button of 100 by 30 gives a picture of 79 by 17. A very small button
        // gives zero or less, and then the icon stays as it was.
        if (w > 0 && h > 0) {
            QPixmap picture(w, h);
            picture.fill(Qt::white);
            QPainter p(&picture);
            const QRectF rect(0, 0, w, h);
            QPainterPath path;
            path.addRect(rect);
            m_paint.fillPath(path, p, rect, nullptr);
            // The painter has to end before setIcon copies or scales the picture it was drawing
            // on.
            p.end();
            setIcon(picture, true);
        }
    }
    if (m_styleType != IconWideBar && m_styleType != IconBar) {
        m_styleType = Swatch;
        update();
    }
}

QPixmap StyleButton::scaledPixmap(const QPixmap &pixmap) const
{
    const double s = scale();
    if (s == 1.0 || s == 2.0 || pixmap.isNull())
        return pixmap;
    // The factor is half the scale: at 1.5 a 32-pixel picture becomes 24 pixels wide. At 2.0 it
    // would be 1, hence the early return; at 1.0 the picture is used as it is, without halving.
    return pixmap.scaled(int(0.5 * pixmap.width() * s), int(0.5 * pixmap.height() * s), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

void StyleButton::setIcon(const QPixmap &pixmap, bool scaled)
{
    // Kept apart from the icon of QAbstractButton, which is not set here; the paint methods draw
    // m_pixmap themselves.
    m_pixmap = scaled ? scaledPixmap(pixmap) : pixmap;
}

void StyleButton::setTopIcon(const QPixmap &pixmap)
{
    m_topPixmap = scaledPixmap(pixmap);
}

void StyleButton::mousePressEvent(QMouseEvent *event)
{
    // Emitted before the base call, because in the popup modes that call can open the menu and
    // return only after it has closed.
    emit mousePress();
    QToolButton::mousePressEvent(event);
}

void StyleButton::enterEvent(QEvent *event)
{
    emit enterButton();
    update();
    QToolButton::enterEvent(event);
}

void StyleButton::leaveEvent(QEvent *event)
{
    update();
    QToolButton::leaveEvent(event);
}

bool StyleButton::inPopupMode() const
{
    // Asks for the mode, not for a menu: the constructor sets InstantPopup, so this holds even for
    // a button without a menu until another mode is set.
    return popupMode() == QToolButton::MenuButtonPopup || popupMode() == QToolButton::InstantPopup;
}

QString StyleButton::themedIconPath(const QString &objectName)
{
    // The object name carries the icon's path followed by the suffix:
    // ":/skin/image32/a.png-StyleButton" gives ":/skin/image32/a.png".
    QString path = objectName.size() > kNameSuffix.size() ? objectName.left(objectName.size() - kNameSuffix.size())
                                                          : objectName;
    // Other names give an empty string, and followTheme then keeps the current icon.
    if (path.isEmpty() || !path.startsWith(QLatin1String(":/"))
        || !(path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".svg"))))
        return QString();
    const bool dark = VlRibbon::OfficeStyle::s_isOffice2013Dark;
    const bool unitRate = VlRibbon::BaseEventArgs::s_dpiRate == 1.0;
    // The light theme at rate 1.0 keeps the path. At 1.5 ":/skin/image32/a.svg" becomes
    // ":/skin/image/a.svg", or ":/skin/wimage/a.svg" under the dark theme.
    if (unitRate && dark)
        path.replace(QLatin1String("image32"), QLatin1String("wimage32"));
    else if (!unitRate)
        path.replace(QLatin1String("image32"), dark ? QLatin1String("wimage") : QLatin1String("image"));
    return path;
}

void StyleButton::followTheme()
{
    // Called at each paint, so the theme is compared with the one last seen and the picture is
    // loaded only after a change or while m_reloadIcon is set.
    const int theme = VlRibbon::OfficeStyle::s_isOffice2013Dark ? kDarkTheme : kLightTheme;
    if (theme != m_themeSeen) {
        m_themeSeen = theme;
        m_reloadIcon = true;
    }
    // A swatch returns with the flag still set, so the icon is loaded once the button takes
    // another look.
    if (!m_reloadIcon || m_styleType == Swatch)
        return;
    const QString path = themedIconPath(objectName());
    if (!path.isEmpty())
        setIcon(QPixmap(path), true);
    // Cleared even when the name held no path; otherwise the name would be examined again at each
    // paint.
    m_reloadIcon = false;
}

void StyleButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    // paintTwoLines and paintCaption set no pen of their own and rely on this colour.
    p.setPen(m_textColor);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    // Has to come before paintLook, which draws the pixmap that may be replaced here.
    followTheme();
    paintLook(p);
}

void StyleButton::paintLook(QPainter &p)
{
    const double w = width();
    const double h = height();
    const double s = scale();
    switch (m_styleType) {
    case SideText:
        paintSideText(p);
        break;
    case TwoLines:
        paintTwoLines(p, 0.1 * h, 4 * s + 0.25 * h, false);
        break;
    case Icon:
        paintIconLook(p);
        break;
    case Swatch:
        paintSwatch(p);
        break;
    case IconSideText:
        paintIconSideText(p);
        break;
    case IconHeadDetail:
        paintHeadDetail(p);
        break;
    case IconTwoLines:
        if (!m_pixmap.isNull())
            p.drawPixmap(QPointF(0.5 * (w - m_pixmap.width()), 6 * s), m_pixmap);
        if (!m_upperText.isEmpty() || !m_lowerText.isEmpty())
            paintTwoLines(p, 0.12 * h, 3 * s + 0.28 * h, true);
        break;
    case IconCaption:
    case IconCaptionBottom:
        paintCaption(p, m_styleType == IconCaptionBottom);
        break;
    case IconWideBar:
    case IconBar:
        paintBar(p, m_styleType == IconWideBar);
        break;
    }
}

void StyleButton::paintSideText(QPainter &p)
{
    p.setFont(m_normalFont);
    p.setPen(QColor(80, 80, 80));
    p.drawText(rect(), Qt::AlignCenter, m_sideText);
}

void StyleButton::paintIconLook(QPainter &p)
{
    if (m_pixmap.isNull())
        return;
    // For a 16-pixel picture on a button 40 wide, the popup branch starts it at 0.3 * 24 = 7.2;
    // the other branch starts it at 12 + 5 = 17 at scale 1.0.
    const double w = width();
    const double h = height();
    const double pw = m_pixmap.width();
    const double ph = m_pixmap.height();
    // The popup modes keep room on the right for the menu arrow.
    if (inPopupMode())
        p.drawPixmap(QPointF(0.3 * (w - pw), 0.5 * (h - ph)), m_pixmap);
    else
        p.drawPixmap(QPointF(0.5 * (w - pw) + 5 * scale(), 0.5 * (h - ph) + 2), m_pixmap);
}

void StyleButton::paintSwatch(QPainter &p)
{
    const double s = scale();
    const int x = int(6 * s);
    const int y = int(5 * s);
    const int h = height() - int(10 * s);
    // At scale 1.0 the swatch starts 6 pixels from the left and leaves 6 free on the right, or 11
    // in a popup mode, where the menu arrow needs room.
    const int w = width() - int((inPopupMode() ? 17 : 12) * s);
    const QRect swatch(x, y, w, h);
    if (inPopupMode() && m_usePaint) {
        QPainterPath path;
        path.addRect(swatch);
        m_paint.fillPath(path, p, swatch, nullptr);
        return;
    }
    p.fillRect(swatch, m_colorBrush);
}

void StyleButton::paintIconSideText(QPainter &p)
{
    const double h = height();
    const double pw = m_pixmap.width();
    if (!m_pixmap.isNull())
        p.drawPixmap(QPointF(0.16 * h, 0.5 * (h - m_pixmap.height())), m_pixmap);
    if (m_sideText.isEmpty())
        return;
    p.setFont(m_normalFont);
    p.setPen(QColor(60, 60, 60));
    // A gap of a tenth of the height separates picture and text: at a height of 50 a 20-pixel
    // picture covers 8 to 28 and the text starts at 33. Without a picture pw is 0 and the text
    // moves left to 13.
    p.drawText(QRectF(0.26 * h + pw, 0, (width() - pw) - 0.26 * h, h), Qt::AlignLeft | Qt::AlignVCenter, m_sideText);
}

void StyleButton::paintHeadDetail(QPainter &p)
{
    const double w = width();
    const double h = height();
    const double s = scale();
    const double pw = m_pixmap.width();
    const double ph = m_pixmap.height();
    const double textX = 0.26 * h + pw;
    const double textW = (w - pw) - 0.26 * h;
    // The picture's own height counts only if it exceeds iconSize and still fits. With an iconSize
    // of 16 and a height of 40, a 32-pixel picture starts at 4, while a 12-pixel one is placed as
    // if it were 16 high, at 12.
    const double iconH = (iconSize().height() < ph && ph <= h - 1) ? ph : iconSize().height();
    if (!m_pixmap.isNull())
        p.drawPixmap(QPointF(0.16 * h, 0.5 * (h - iconH)), m_pixmap);
    // Both texts are needed; with either one empty, only the picture is drawn.
    if (m_headText.isEmpty() || m_detailText.isEmpty())
        return;
    p.setFont(m_boldFont);
    p.setPen(QColor(60, 60, 60));
    // The head's limit ignores the picture's width, unlike the detail's: for a button of 200 by 40
    // with a 32-pixel picture they are 124 and 121 pixels.
    const QString head = QFontMetrics(m_boldFont).elidedText(m_headText, Qt::ElideRight, int(w - h - 36));
    p.drawText(QRectF(textX, 0.1 * h - 2 * s, textW, 0.5 * h), Qt::AlignLeft | Qt::AlignVCenter, head);
    p.setFont(m_normalFont);
    p.setPen(QColor(140, 140, 140));
    const QString detail = QFontMetrics(m_normalFont).elidedText(m_detailText, Qt::ElideRight, int(textW - 36));
    p.drawText(QRectF(textX, 0.5 * h, textW, 0.5 * h), Qt::AlignLeft | Qt::AlignVCenter, detail);
}

void StyleButton::paintTwoLines(QPainter &p, double upperY, double lowerY, bool elide)
{
    const double w = width();
    const double h = height();
    const QFontMetrics metrics = fontMetrics();
    const QString upper = elide ? metrics.elidedText(m_upperText, Qt::ElideRight, width() - 10) : m_upperText;
    const QString lower = elide ? metrics.elidedText(m_lowerText, Qt::ElideRight, width() - 10) : m_lowerText;
    // Both rectangles have the button's full height, so the offsets shift centred text down from
    // the middle. At a height of 60 and scale 1.0, the TwoLines look centres its lines at 36 and
    // 49.
    p.drawText(QRectF(0, upperY, w, h), Qt::AlignCenter, upper);
    p.drawText(QRectF(0, lowerY, w, h), Qt::AlignCenter, lower);
}

void StyleButton::paintCaption(QPainter &p, bool atBottom)
{
    const double w = width();
    const double h = height();
    if (!m_pixmap.isNull())
        p.drawPixmap(QPointF(0.5 * (w - m_pixmap.width()), 0.14 * h), m_pixmap);
    if (m_captionText.isEmpty())
        return;
    const QString caption = fontMetrics().elidedText(m_captionText, Qt::ElideRight, width() - 10);
    // The bottom variant's rectangle ends at the button's lower edge. The other keeps the full
    // height but starts a quarter down, so its text is centred at three quarters of the height.
    if (atBottom)
        p.drawText(QRectF(0, 0.2 * h, w, h - 0.2 * h), Qt::AlignHCenter | Qt::AlignBottom, caption);
    else
        p.drawText(QRectF(0, 0.25 * h, w, h), Qt::AlignCenter, caption);
}

void StyleButton::paintBar(QPainter &p, bool wide)
{
    const double w = width();
    const double h = height();
    const double s = scale();
    const double pw = m_pixmap.width();
    const double ph = m_pixmap.height();
    if (!m_pixmap.isNull())
        p.drawPixmap(QPointF(0.3 * (w - pw), (wide ? 0.1 : 0.5) * (h - ph)), m_pixmap);
    // For a 16-pixel picture on a button 50 wide at scale 1.0, both bars start at 11; the wide one
    // is 32 long, the other 24.
    const QRect bar = wide ? QRect(int(0.35 * (w - pw)), int(0.7 * h), int(0.65 * w), int(0.2 * h))
                           : QRect(int(0.3 * (w - pw) + s), int(0.7 * h), int(0.5 * w - s), int(0.2 * h));
    // Filled last, so the bar covers the picture where the two overlap.
    p.fillRect(bar, m_colorBrush);
}
