#ifndef OPTIONSPAGE_H
#define OPTIONSPAGE_H

#include "ribbonbackstagepage.h"

class OptionsPageHost;
class QComboBox;
class QStackedWidget;
class QTableWidgetItem;
class TableWidget;

// The backstage Options page: the General and Language panes. Every change goes into the settings
// object and is written at once through the window.
class OptionsPage : public VlRibbon::RibbonBackstagePage
{
    Q_OBJECT
public:
    explicit OptionsPage(OptionsPageHost *window);
    ~OptionsPage() override;

    // Builds the side list and the panes; the page is in the backstage view by then.
    void createContents();

    TableWidget *optionsSideList() const { return m_optionsSideList; }
    QComboBox *dateFormatCombo() const { return m_dateFormatCombo; }
    QComboBox *currencyCombo() const { return m_currencyCombo; }

public slots:
    void optionsItemClicked(QTableWidgetItem *current, QTableWidgetItem *previous);
    void generalUndoChanged(int value);
    void generalFileChanged(int value);
    void generalSaveAutoChanged(int minutes);
    void generalDefDataFmtChanged(int index);
    void generalDefUnitChanged(int index);
    void defautLanguageComboChanged(int index);

private:
    QWidget *createGeneralWidget();
    QWidget *createLanguageWidget();

    OptionsPageHost *m_window = nullptr;
    QStackedWidget *m_optionsPaneStack = nullptr;
    TableWidget *m_optionsSideList = nullptr;
    QComboBox *m_dateFormatCombo = nullptr;
    QComboBox *m_currencyCombo = nullptr;
    QComboBox *m_languageCombo = nullptr;
};

#endif
