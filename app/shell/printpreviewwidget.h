/*
 * Adds a signalled wheel zoom to Qt's print preview and keeps a printer for callers.
 */
#ifndef PRINTPREVIEWWIDGET_H
#define PRINTPREVIEWWIDGET_H

#include <QPrintPreviewWidget>

// The print page's preview: Ctrl + wheel zooms between 10 % and 200 %.
class PrintPreviewWidget : public QPrintPreviewWidget
{
    Q_OBJECT
public:
    PrintPreviewWidget(QPrinter *printer, QWidget *parent = nullptr);
    QPrinter *mainPrinter() const { return m_printer; }

signals:
    // Emitted even at a zoom limit, where the factor stays the same.
    void zoomFactorChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QPrinter *m_printer = nullptr;
};

#endif
