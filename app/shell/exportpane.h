#ifndef EXPORTPANE_H
#define EXPORTPANE_H

#include <QWidget>

class ExportHost;
class StyleButton;

// A pane of the Export page: a heading, a dashed line and a description above one button. The
// window it works for is its parent; without one the pane stays empty.
class ExportPane : public QWidget
{
    Q_OBJECT
public:
    explicit ExportPane(QWidget *parent = nullptr);
    ~ExportPane() override;

protected:
    ExportHost *mainWindow() const { return m_mainWindow; }
    // Lays the pane out around its button, which it takes over.
    void buildPane(const QString &heading, const QString &description, StyleButton *button);

private:
    ExportHost *m_mainWindow = nullptr;
};

#endif
