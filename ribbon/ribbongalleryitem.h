#ifndef VLRIBBON_RIBBONGALLERYITEM_H
#define VLRIBBON_RIBBONGALLERYITEM_H

#include "vlribbon_export.h"

#include <QColor>
#include <QIcon>
#include <QMetaType>
#include <QRect>
#include <QString>

class QPainter;

namespace VlRibbon {

class RibbonGallery;
class RibbonGalleryGroup;

// One cell of a gallery. The group owns its items; subclasses may draw themselves.
class VLRIBBON_EXPORT RibbonGalleryItem
{
public:
    // Looks of the default drawing, chosen with setItemStyle.
    enum ItemStyle {
        CaptionStyle = 0,       // caption, or picture/colour when there is one
        PictureStyle = 1,       // picture alone, caption as tooltip
        IconCaptionStyle = 3,   // icon at the left, caption beside it
        TwoLineStyle = 5        // icon at the left, bold caption over the assist text
    };

    RibbonGalleryItem();
    explicit RibbonGalleryItem(const QString &caption);
    virtual ~RibbonGalleryItem();

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QString assistText() const { return m_assistText; }
    void setAssistText(const QString &text) { m_assistText = text; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &text) { m_toolTip = text; }
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon) { m_icon = icon; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    int itemStyle() const { return m_itemStyle; }
    void setItemStyle(int style) { m_itemStyle = style; }
    // Icon size in pixels for the icon styles; 0 uses the default.
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString &path) { m_imagePath = path; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    QSize sizeHint() const { return m_sizeHint; }
    void setSizeHint(const QSize &size) { m_sizeHint = size; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Position in the group, -1 outside one.
    int getIndex() const { return m_index; }
    RibbonGalleryGroup *galleryGroup() const { return m_group; }

    virtual void draw(QPainter *p, RibbonGallery *gallery, QRect rect, bool enabled, bool selected,
                      bool pressed, bool checked);

private:
    friend class RibbonGalleryGroup;
    void drawBackground(QPainter *p, const QRect &rect, bool enabled, bool selected, bool pressed, bool checked) const;
    void drawCaption(QPainter *p, const QRect &rect, bool enabled) const;
    void drawPicture(QPainter *p, const QRect &rect, bool enabled) const;
    void drawIconAndText(QPainter *p, const QRect &rect, bool enabled, bool twoLines) const;

    QString m_caption;
    QString m_assistText;
    QString m_toolTip;
    QString m_imagePath;
    QIcon m_icon;
    QColor m_color;
    QSize m_sizeHint;
    int m_itemStyle = CaptionStyle;
    int m_value = 0;
    int m_id = -1;
    int m_index = -1;
    bool m_enabled = true;
    RibbonGalleryGroup *m_group = nullptr;
};

} // namespace VlRibbon

Q_DECLARE_METATYPE(VlRibbon::RibbonGalleryItem *)

#endif
