#ifndef VLCOLOR_H
#define VLCOLOR_H

#include "vlganttmodule_export.h"

#include <QColor>
#include <QDomElement>
#include <QString>

class QDataStream;

// A drawn colour that remembers its origin: a reference colour, an optional theme
// colour index, and a tint (1..100 toward white) or shade (101..200 toward black).
class VLGANTTMODULE_EXPORT VLColor
{
public:
    VLColor();
    VLColor(const QColor &color); // implicit on purpose: a plain colour is a VLColor

    void setColor(const QColor &color);
    void setColorValues(const QColor &ref, const QColor &color, int tint, int themeIndex);
    void setTintColor(const QColor &ref, int tint, int themeIndex);
    void setRefColor(const QColor &ref, int themeIndex);
    void modifyTint(int tint);

    QColor color() const { return m_color; }
    QColor refColor() const;
    int refRgb() const { return m_ref; }
    int themeIndex() const { return m_themeIndex; }
    int tint() const { return m_tint; }
    void setThemeIndex(int index) { m_themeIndex = qint16(index < 0 ? 0 : index); }
    void setDrawnColor(const QColor &color) { m_color = color; }

    bool operator==(const VLColor &other) const;
    bool operator!=(const VLColor &other) const { return !(*this == other); }
    bool isSameInTheme(const VLColor &other) const;

    void saveTo(QDomElement &parent, const QString &name = QString()) const;
    void parse(const QDomElement &element);
    void read(QDataStream &stream);
    void write(QDataStream &stream) const;

    // Stored tint for a signed argument: shades are negative, below -100 is a full shade.
    static qint16 tintFromArgument(int tint);

private:
    void updateFromReference();
    static qint32 pack(const QColor &color);

    QColor m_color;
    qint32 m_ref;
    qint16 m_themeIndex;
    qint16 m_tint;
};

#endif
