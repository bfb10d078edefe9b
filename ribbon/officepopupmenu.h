#ifndef VLRIBBON_OFFICEPOPUPMENU_H
#define VLRIBBON_OFFICEPOPUPMENU_H

#include "vlribbon_export.h"

#include <QMenu>

class QLabel;
class QWidgetAction;

namespace VlRibbon {

// A flat drop-down that hosts widgets, galleries above all. A menu with a gallery gets an info line
// under it, a QLabel shown while it has text (the undo list's "Undo 3 Actions").
class VLRIBBON_EXPORT OfficePopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit OfficePopupMenu(QWidget *parent = nullptr);

    static OfficePopupMenu *createPopupMenu(QWidget *parent = nullptr);

    QAction *addWidget(QWidget *widget);
    // The info line, null until a gallery is added.
    QLabel *infoLine() const { return m_infoLine; }
    // Shows or hides the info line after its text changed.
    void updateInfoLine();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateStyle();

    QLabel *m_infoLine = nullptr;
    QWidgetAction *m_infoAction = nullptr;
};

} // namespace VlRibbon

#endif
