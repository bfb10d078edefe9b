#ifndef VLRIBBON_RIBBONBACKSTAGEPAGE_H
#define VLRIBBON_RIBBONBACKSTAGEPAGE_H

#include "vlribbon_export.h"

#include <QWidget>

namespace VlRibbon {

// A page of the backstage view. Its window title and icon make its entry; a page without
// children or layout is a command entry.
class VLRIBBON_EXPORT RibbonBackstagePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstagePage(QWidget *parent = nullptr);

    bool hasContent() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace VlRibbon

#endif
