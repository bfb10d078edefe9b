#ifndef OFFICEPAGE_H
#define OFFICEPAGE_H

#include <QWidget>

#include <functional>

class MainWindow;

// The Office pane of the Export page: writes the active project as an Excel workbook and lets the
// desktop open it.
class OfficePage : public QWidget
{
    Q_OBJECT
public:
    explicit OfficePage(QWidget *parent = nullptr);
    ~OfficePage() override;

    // Stands in for the column-mapping dialog in tests; true when the export goes ahead.
    using MappingHook = std::function<bool(QWidget *parent)>;
    static void setMappingHook(const MappingHook &hook);

    MainWindow *m_mainWindow = nullptr;

public slots:
    void exportExcel();

private:
    static MappingHook s_mappingHook;
};

#endif
