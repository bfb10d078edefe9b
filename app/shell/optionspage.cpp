/*
 * Edits the program-wide settings in VLDocument::s_config through a side list and a stack of two
 * panes, one for general options and one for the language. createContents builds the widgets from
 * the current settings; after that a user's change runs a slot that updates the settings, has the
 * host window store them and refreshes the timer or views that depend on them. Date and currency
 * choices arrive as indexes into the DataFormat lists, so the combo entries must keep the order of
 * those lists. Side list rows and stack panes are paired by position.
 */
#include "optionspage.h"

#include "dataformat.h"
#include "gtreeview.h"
#include "imagepath.h"
#include "line.h"
#include "mainwindow.h"
#include "optionspagehost.h"
#include "msgbox.h"
#include "pixlabel.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "tableview.h"
#include "tablewidget.h"
#include "taskpage.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlversion.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Scales a length given for 96 dpi to the current scale and cuts off the fraction: at a scale of
// 1.25, px(23) is 28.75 and becomes 28.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// A point size of 0 or less keeps the font the label starts with; labelledRow passes 0 for that
// reason.
QLabel *sizedLabel(const QString &text, int points, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (points > 0) {
        QFont font = label->font();
        font.setPointSize(points);
        label->setFont(font);
    }
    return label;
}

QWidget *optionsHeader(const QString &icon, const QString &text, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *pix = new PixLabel(header);
    // PixLabel::setPixmap takes a non-const reference and may replace the picture, so the pixmap
    // has to be a named variable and not a temporary.
    QPixmap pixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/") + icon));
    pix->setPixmap(pixmap, px(32), px(32));
    row->addWidget(pix);
    row->addWidget(sizedLabel(text, 12, header));
    row->addStretch();
    return header;
}

// The returned layout has no parent yet: the caller must add it to the pane's layout, which then
// owns it. The labels belong to the parent widget from the start. The common minimum label width
// lines the fields up from row to row.
QHBoxLayout *labelledRow(const QString &text, QWidget *field, QWidget *parent, const QString &after = QString())
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    QLabel *label = sizedLabel(text, 0, parent);
    label->setMinimumWidth(px(200));
    row->addWidget(label);
    row->addWidget(field);
    if (!after.isEmpty())
        row->addWidget(sizedLabel(after, 0, parent));
    row->addStretch();
    return row;
}

QSpinBox *numberBox(int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setFixedSize(px(80), px(23));
    // The range has to come before the value: a new QSpinBox stops at 99, so an undo level of 200
    // would be cut to 99. Values outside 0 to 1000 are shown as the nearest limit.
    box->setRange(0, 1000);
    box->setValue(value);
    return box;
}

QComboBox *listCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setMinimumWidth(px(168));
    combo->setFixedHeight(px(23));
    combo->setMaxVisibleItems(30);
    // The combo box takes ownership of the view, so the view is created without a parent.
    combo->setView(new TableView(true, nullptr));
    return combo;
}
} // namespace

// Remembers the host and sets up the bare page. The lists and panes stay null until createContents
// runs, and the host must outlive the page because the slots call it without a check.
OptionsPage::OptionsPage(OptionsPageHost *window)
    : VlRibbon::RibbonBackstagePage(window->hostWidget())
    , m_window(window)
{
    setWindowTitle(tr("Options"));
    setCursor(Qt::ArrowCursor);
}

OptionsPage::~OptionsPage() = default;

void OptionsPage::createContents()
{
    // Created before the panes, because createGeneralWidget and createLanguageWidget use the stack
    // as the parent of what they build.
    m_optionsPaneStack = new QStackedWidget(this);
    m_optionsPaneStack->setMinimumWidth(px(800));
    auto *heading = sizedLabel(tr("Options"), 17, this);
    heading->setFixedHeight(px(24));
    heading->setAlignment(Qt::AlignBottom);
    auto *line = new Line(this);
    line->m_lineStyle = Line::HorizontalDashed;
    line->setMinimumSize(px(210), 1);

    m_optionsSideList = new TableWidget(this);
    m_optionsSideList->setColumnCount(1);
    m_optionsSideList->setFrameShape(QFrame::NoFrame);
    m_optionsSideList->setIconSize(QSize(px(40), px(40)));
    m_optionsSideList->verticalHeader()->setDefaultSectionSize(px(60));
    m_optionsSideList->setMinimumSize(px(280), px(181));
    m_optionsSideList->setMaximumSize(px(280), px(181));
    QFont font = m_optionsSideList->font();
    font.setPointSize(12);
    m_optionsSideList->setFont(font);
    m_optionsSideList->setStyleSheet(QStringLiteral(
        "QTableWidget{border: 0px solid rgb(240, 240, 240);}"
        "QTableWidget::item{border: 0px solid rgb(240, 240, 240); border-left-color: transparent;"
        " border-top-color: transparent;}"
        "QTableWidget::item::hover{background: #d8e1f2; color: #3c3c3c;}"
        "QTableWidget::item::selected{background: #bdc1cc; color: #3c3c3c;}"));
    {
        // Keeps the list from reporting a current item while it is being filled; the stack has no
        // panes yet at this point. The slot is connected further down, once the first row is
        // selected.
        const QSignalBlocker blocker(m_optionsSideList);
        const QString folder = QStringLiteral(":/backstage/image32/backstage/");
        m_optionsSideList->setRowCount(2);
        m_optionsSideList->setItem(0, 0, new QTableWidgetItem(QIcon(scaledImagePath(folder + QStringLiteral("1_general.svg"))),
                                                              tr("General")));
        m_optionsSideList->setItem(1, 0, new QTableWidgetItem(QIcon(scaledImagePath(folder + QStringLiteral("1_language.svg"))),
                                                              tr("Language")));
        m_optionsSideList->setCurrentCell(0, 0);
    }
    connect(m_optionsSideList, &QTableWidget::currentItemChanged, this, &OptionsPage::optionsItemClicked);
    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, px(10), 0, 0);
    columnLayout->addWidget(m_optionsSideList);
    columnLayout->addStretch();

    auto *separator = new Line(this);
    separator->m_lineStyle = Line::VerticalSolid;
    separator->setMinimumSize(1, px(210));
    // The order must match the side list rows, because optionsItemClicked uses the row number as
    // the pane index: row 0 is General and row 1 is Language.
    m_optionsPaneStack->addWidget(createGeneralWidget());
    m_optionsPaneStack->addWidget(createLanguageWidget());

    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(line, 1, 0, 1, 3);
    grid->addWidget(column, 2, 0);
    grid->addWidget(separator, 2, 1);
    grid->addWidget(m_optionsPaneStack, 2, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

// Builds the general pane from the current settings. It can also write to them: when no date
// format or currency has been marked as chosen, the default is copied into the settings object,
// though nothing is stored at that point.
QWidget *OptionsPage::createGeneralWidget()
{
    VLConfig &config = VLDocument::s_config;
    auto *pane = new QWidget(m_optionsPaneStack);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    layout->addWidget(optionsHeader(QStringLiteral("1_general.svg"), tr("General"), pane));
    layout->addSpacing(px(10));

    // Each box has its value before it is connected, so building the page changes nothing.
    QSpinBox *undo = numberBox(config.undoLevel, pane);
    undo->setObjectName(QStringLiteral("undoLevelBox"));
    connect(undo, QOverload<int>::of(&QSpinBox::valueChanged), this, &OptionsPage::generalUndoChanged);
    layout->addLayout(labelledRow(tr("Undo levels:"), undo, pane));
    QSpinBox *recent = numberBox(config.recentFileNum, pane);
    recent->setObjectName(QStringLiteral("recentFileBox"));
    connect(recent, QOverload<int>::of(&QSpinBox::valueChanged), this, &OptionsPage::generalFileChanged);
    layout->addLayout(labelledRow(tr("Recently used file list:"), recent, pane, tr("entries")));
    // The setting is in seconds and the box in minutes, rounded down: 600 seconds show as 10 and
    // 90 seconds as 1. The setting keeps its seconds until the user changes the box.
    QSpinBox *autoSave = numberBox(int(config.autoSaveElapse / 60), pane);
    autoSave->setObjectName(QStringLiteral("autoSaveBox"));
    connect(autoSave, QOverload<int>::of(&QSpinBox::valueChanged), this, &OptionsPage::generalSaveAutoChanged);
    layout->addLayout(labelledRow(tr("Save auto recover:"), autoSave, pane, tr("minutes")));
    layout->addSpacing(px(20));

    m_dateFormatCombo = listCombo(pane);
    // With an empty format list the combo stays empty. This also protects the bounds below, where
    // size() - 1 would be -1.
    if (!DataFormat::s_dateFormats.isEmpty()) {
        // One moment is taken for the whole list, so the entries differ in format and not in time.
        // The entry text is a sample; the format itself is found by index.
        const QDateTime now = QDateTime::currentDateTime();
        for (const QString &format : qAsConst(DataFormat::s_dateFormats))
            m_dateFormatCombo->addItem(VLVersion::s_locale.toString(now, format));
        // The mark says that the user picked a format, so the saved one is looked up. If it is no
        // longer in the list, indexOf gives -1 and qMax turns that into the first entry.
        if (config.formatMarks & VLConfig::MarkDateFormat) {
            m_dateFormatCombo->setCurrentIndex(qMax(0, DataFormat::s_dateFormats.indexOf(config.dateFormat)));
        } else {
            // Without a mark the default index applies, forced into the list: with 5 formats a
            // default of 7 becomes 4. The settings are brought into line so that they agree with
            // what the combo shows.
            const int index = qBound(0, DataFormat::s_deftDateFmt, DataFormat::s_dateFormats.size() - 1);
            config.dateFormat = DataFormat::s_dateFormats.at(index);
            m_dateFormatCombo->setCurrentIndex(index);
        }
    }
    // The activated signal comes from a user's choice and not from setCurrentIndex, so the
    // selections made above do not reach the slot.
    connect(m_dateFormatCombo, QOverload<int>::of(&QComboBox::activated), this, &OptionsPage::generalDefDataFmtChanged);
    layout->addLayout(labelledRow(tr("Default date format:"), m_dateFormatCombo, pane));

    m_currencyCombo = listCombo(pane);
    if (!DataFormat::s_currencyUnits.isEmpty()) {
        // Stays at -1 when no unit has the saved code. Should several share the code, the last one
        // is selected.
        int last = -1;
        for (int i = 0; i < DataFormat::s_currencyUnits.size(); ++i) {
            const DataFormat::FmtUnit &unit = DataFormat::s_currencyUnits.at(i);
            m_currencyCombo->addItem(unit.displayString());
            if (unit.code == config.currencyUnit)
                last = i;
        }
        // Follows the same rule as the date format: a marked choice is looked up by its code,
        // falling back to the first entry, and otherwise the bounded default is written into the
        // settings.
        if (config.formatMarks & VLConfig::MarkCurrencyUnit) {
            m_currencyCombo->setCurrentIndex(qMax(0, last));
        } else {
            const int index = qBound(0, DataFormat::s_deftCurrencyFmt, DataFormat::s_currencyUnits.size() - 1);
            config.currencyUnit = DataFormat::s_currencyUnits.at(index).code;
            m_currencyCombo->setCurrentIndex(index);
        }
    }
    connect(m_currencyCombo, QOverload<int>::of(&QComboBox::activated), this, &OptionsPage::generalDefUnitChanged);
    layout->addLayout(labelledRow(tr("Default currency unit:"), m_currencyCombo, pane));
    layout->addStretch();
    return pane;
}

QWidget *OptionsPage::createLanguageWidget()
{
    auto *pane = new QWidget(m_optionsPaneStack);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    layout->addWidget(optionsHeader(QStringLiteral("1_language.svg"), tr("Language"), pane));
    layout->addSpacing(px(15));
    m_languageCombo = listCombo(pane);
    m_languageCombo->setFixedWidth(px(170));
    m_languageCombo->addItems({tr("Simplified Chinese"), tr("English")});
    // An id other than 0 or 1 has no entry in this list, and index -1 leaves the combo without a
    // selection.
    m_languageCombo->setCurrentIndex(VLVersion::s_langID == 0 || VLVersion::s_langID == 1 ? VLVersion::s_langID : -1);
    connect(m_languageCombo, QOverload<int>::of(&QComboBox::activated), this, &OptionsPage::defautLanguageComboChanged);
    QHBoxLayout *row = labelledRow(tr("Change software language:"), m_languageCombo, pane);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addStretch();
    return pane;
}

// The current item is null when the list loses its current row; the visible pane then stays. The
// row is also checked against the number of panes before it is used as an index.
void OptionsPage::optionsItemClicked(QTableWidgetItem *current, QTableWidgetItem *)
{
    if (current && current->tableWidget() && current->row() >= 0 && current->row() < m_optionsPaneStack->count())
        m_optionsPaneStack->setCurrentIndex(current->row());
}

void OptionsPage::generalUndoChanged(int value)
{
    VLDocument::s_config.undoLevel = qBound(0, value, VLConfig::kMaxCount);
    m_window->storeSettings();
}

// The limit is held twice, in the settings and in the recent file manager, and both must change
// together for the manager to work with the new length.
void OptionsPage::generalFileChanged(int value)
{
    VLConfig &config = VLDocument::s_config;
    config.recentFileNum = qBound(0, value, VLConfig::kMaxCount);
    config.recentFileManager.recentLimit = config.recentFileNum;
    m_window->storeSettings();
}

// Turns the minutes of the box back into the seconds of the setting: 10 becomes 600. The bound is
// applied before the conversion to unsigned, so a negative number cannot turn into a huge one.
void OptionsPage::generalSaveAutoChanged(int minutes)
{
    VLConfig &config = VLDocument::s_config;
    config.autoSaveElapse = unsigned(qBound(0, minutes, VLConfig::kMaxCount)) * 60;
    // The next copy comes one new interval from now.
    if (QTimer *timer = m_window->autoSaveTimer())
        timer->start(MainWindow::autoSaveInterval(qint64(config.autoSaveElapse)));
    m_window->storeSettings();
}

// Stores the combo index as the language, 0 for Simplified Chinese and 1 for English, so the order
// of the entries is part of the saved setting. Nothing in the running interface is changed here.
void OptionsPage::defautLanguageComboChanged(int index)
{
    MsgBox::information(m_window->hostWidget(), tr("Change Language"),
                        tr("The language will take effect when you reopen the software."), tr("OK"));
    VLDocument::s_config.language = index;
    m_window->storeSettings();
}

// Records the choice in three places: the format text in the settings, the mark that makes
// createGeneralWidget respect it next time, and the default index in DataFormat. Views that the
// host does not have are skipped.
void OptionsPage::generalDefDataFmtChanged(int index)
{
    if (index < 0 || index >= DataFormat::s_dateFormats.size())
        return;
    VLDocument::s_config.dateFormat = DataFormat::s_dateFormats.at(index);
    VLDocument::s_config.formatMarks |= VLConfig::MarkDateFormat;
    DataFormat::s_deftDateFmt = index;
    m_window->storeSettings();
    // The task grid writes its dates in the default format; show the new one at once.
    if (GtTreeView *tree = m_window->treeView())
        tree->viewport()->update();
    if (TaskPage *page = m_window->taskPage())
        page->updateTimeFormat();
    m_window->updateResourceSplitter();
}

// Keeps the code, the mark and the default index in step, as generalDefDataFmtChanged does for
// dates. An index outside the list changes nothing and stores nothing.
void OptionsPage::generalDefUnitChanged(int index)
{
    if (index < 0 || index >= DataFormat::s_currencyUnits.size())
        return;
    VLDocument::s_config.currencyUnit = DataFormat::s_currencyUnits.at(index).code;
    VLDocument::s_config.formatMarks |= VLConfig::MarkCurrencyUnit;
    DataFormat::s_deftCurrencyFmt = index;
    m_window->storeSettings();
    m_window->updateResourceSplitter();
}
