#include "mainwindow.h"

#include "optionspage.h"
#include "resourcedialog.h"
#include "taskpage.h"

#include <QComboBox>

void MainWindow::showResourceDialog()
{
    if (!m_activeDoc)
        return;
    ResourceDialog dialog(m_activeDoc, this);
    connect(&dialog, &ResourceDialog::resourcesChanged, this, [this] {
        // Assignments and costs of tasks follow the sheet; the grid and the resource views show them.
        updateViewPort(false);
        updateResourceSplitter();
    });
    connect(&dialog, &ResourceDialog::currencyChanged, this, [this](int index) {
        m_optionsPage->generalDefUnitChanged(index);
        if (QComboBox *combo = m_optionsPage->currencyCombo())
            combo->setCurrentIndex(index);
        updateViewPort(false);
    });
    dialog.exec();
    // The task page's resource tree shows the sheet as the dialog left it.
    if (m_taskPage)
        m_taskPage->updateResourceWidget();
}
