#ifndef OFFICEPAGE_H
#define OFFICEPAGE_H

#include "exportpane.h"

// The Office pane of the Export page: writes the active project as an Excel workbook, after the
// column-mapping dialog (ExcelExchange::setDialogHook answers it in tests), and lets the desktop
// open it.
class OfficePage : public ExportPane
{
    Q_OBJECT
public:
    explicit OfficePage(QWidget *parent = nullptr);
    ~OfficePage() override;

public slots:
    void exportExcel();
};

#endif
