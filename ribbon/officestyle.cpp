#include "officestyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace VlRibbon {

bool OfficeStyle::s_isOffice2013Dark = false;

OfficeStyle::OfficeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    qRegisterMetaType<OfficeStyle::Theme>();
}

void OfficeStyle::setTheme(Theme theme)
{
    if (theme != Office2013White && theme != Office2013Gray && theme != Office2013Dark)
        theme = Office2013White;
    m_theme = theme;
    // Ribbon widgets pick their colours at paint time, so a repaint is all a theme switch needs.
    const auto widgets = QApplication::allWidgets();
    for (QWidget *w : widgets)
        w->update();
    emit themeChanged(theme);
}

OfficeStyle::Theme OfficeStyle::currentTheme()
{
    if (auto *style = qobject_cast<OfficeStyle *>(QApplication::style()))
        return style->getTheme();
    return Office2013White;
}

} // namespace VlRibbon
