#ifndef VLRIBBON_RIBBONMAINWINDOW_H
#define VLRIBBON_RIBBONMAINWINDOW_H

#include "vlribbon_export.h"

#include <QMainWindow>

namespace VlRibbon {

class RibbonBar;

// A main window whose menu-widget slot holds the ribbon.
class VLRIBBON_EXPORT RibbonMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RibbonMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The ribbon, made on first use.
    RibbonBar *ribbonBar();
    void setRibbonBar(RibbonBar *bar);
};

} // namespace VlRibbon

#endif
