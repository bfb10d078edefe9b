#ifndef VLRIBBON_OFFICESTYLE_H
#define VLRIBBON_OFFICESTYLE_H

#include "vlribbon_export.h"

#include <QProxyStyle>

namespace VlRibbon {

// The application style of a ribbon program: a flat Fusion look plus the ribbon's colour theme.
class VLRIBBON_EXPORT OfficeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    enum Theme {
        Office2013White = 8,
        Office2013Gray = 9,
        Office2013Dark = 10
    };
    Q_ENUM(Theme)

    OfficeStyle();

    Theme getTheme() const { return m_theme; }
    void setTheme(Theme theme);

    bool isAnimationEnabled() const { return m_animation; }
    void setAnimationEnabled(bool on) { m_animation = on; }

    bool isDPIAware() const { return m_dpiAware; }
    void setDPIAware(bool on) { m_dpiAware = on; }

    // Our own widgets and the program's read this at every paint; writing it repaints nothing by itself.
    static bool s_isOffice2013Dark;

    // The theme of the application style, White when the application runs another style.
    static Theme currentTheme();

signals:
    void themeChanged(VlRibbon::OfficeStyle::Theme theme);

private:
    Theme m_theme = Office2013White;
    bool m_animation = true;
    bool m_dpiAware = true;
};

} // namespace VlRibbon

#endif
