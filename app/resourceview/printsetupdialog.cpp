/*
 * Lets the user edit a private copy of the document's print settings while a miniature shows the
 * effect on the sheets. The constructor copies the settings, builds the widgets, loads the values
 * into them and connects the change signals last, so loading has to call the handlers itself. From
 * then on the two radio handlers switch between a percentage and sheet counts, and the percentage
 * handler also decides whether OK is available. Paper and drawing sizes arrive separately through
 * setPrintSizeIndex. The document is read but not written here.
 */
#include "printsetupdialog.h"

#include "imagepath.h"
#include "printzoomview.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Scales a design length to the screen and cuts off the fraction: with a factor of 1.25, px(9) is
// 11.25 and becomes 11.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// The order matters: buildForm fills the combo box from this list, so a position here is also a
// combo index, and the preset index 3 there means 100.
const int kZoomList[] = {400, 200, 150, 100, 75, 50, 25};
// Room of the frame's title band above the form.
int bandRoom()
{
    return px(26);
}
} // namespace

PrintSetupDialog::PrintSetupDialog(VLDocument *doc, const QRectF &content, QWidget *parent)
    : FlatDialog(parent)
    , m_document(doc)
    , m_content(content)
{
    // Without a document the settings stay as VLPrintConfig constructs them.
    if (doc)
        m_config = doc->printConfig;
    buildForm();
    // Taken before the mode is applied: adjustClicked below runs sizeTextChanged on the combo's
    // initial "100 %", which overwrites m_config.zoom. A stored 60 would be lost without this
    // copy.
    const int zoom = m_config.zoom;
    setWindowTitle(tr("Print Setup"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/2_print2.svg"))));
    // setChecked does not emit clicked, so the matching handler is called by hand to set the
    // enabled states and the miniature's mode.
    if (m_config.fittoSheet) {
        m_fitBtn->setChecked(true);
        fitClicked(true);
    } else {
        m_adjustBtn->setChecked(true);
        adjustClicked(true);
    }
    // The boxes clamp to their range of 1 to 100. The miniature is given the values read back from
    // them, so it shows the same counts as the boxes.
    m_hSheetSpinBox->setValue(m_config.hSheet);
    m_vSheetSpinBox->setValue(m_config.vSheet);
    m_zoomView->setHorizontalSheet(m_hSheetSpinBox->value());
    m_zoomView->setVerticalSheet(m_vSheetSpinBox->value());
    // A zoom outside the list, such as 60, has no index; the combo then stays on 100 % and the
    // edit text set next shows the real number.
    if (zoomSizeindexOf(zoom) >= 0)
        m_sizeCombo->setCurrentIndex(zoomSizeindexOf(zoom));
    m_sizeCombo->setEditText(QStringLiteral("%1%2").arg(zoom).arg(QStringLiteral(" %")));
    // Not connected yet, so this call passes the stored zoom to the miniature, puts it back into
    // m_config and sets the OK button.
    sizeTextChanged(m_sizeCombo->currentText());
    m_bkgnd->setChecked(m_config.background);
    m_toggleicon->setChecked(m_config.toggle);

    connect(m_adjustBtn, &QRadioButton::clicked, this, &PrintSetupDialog::adjustClicked);
    connect(m_fitBtn, &QRadioButton::clicked, this, &PrintSetupDialog::fitClicked);
    connect(m_sizeCombo, &QComboBox::currentTextChanged, this, &PrintSetupDialog::sizeTextChanged);
    // The spin box range of 1 to 100 fits quint16, so the cast loses nothing.
    connect(m_hSheetSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int n) {
        m_zoomView->setHorizontalSheet(n);
        m_config.hSheet = quint16(n);
    });
    connect(m_vSheetSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int n) {
        m_zoomView->setVerticalSheet(n);
        m_config.vSheet = quint16(n);
    });
    connect(m_bkgnd, &QCheckBox::clicked, this, [this](bool checked) { m_config.background = checked; });
    connect(m_toggleicon, &QCheckBox::clicked, this, [this](bool checked) { m_config.toggle = checked; });
    // 580 x 360 of content under the frame's title band.
    setFixedSize(px(580), px(360) + bandRoom());
}

// Creates the widgets in their "Adjust to" state without looking at m_config; the constructor
// loads the values afterwards. Controls stand in column 0, the miniature and its labels in column
// 1, and the buttons span both.
void PrintSetupDialog::buildForm()
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(15);
    grid->setHorizontalSpacing(px(6));
    grid->setContentsMargins(px(9), px(9) + bandRoom(), px(9), px(9));
    // The miniature keeps its full width; the controls take what is left of the fixed size.
    const int controlsWidth = px(580 - 310 - 9 - 9 - 6);
    auto *zoomBox = new QGroupBox(tr("Print Zoom"), this);
    auto *zoomGrid = new QGridLayout(zoomBox);
    zoomGrid->setHorizontalSpacing(6);
    zoomGrid->setVerticalSpacing(9);
    m_adjustBtn = new QRadioButton(tr("Adjust to"), zoomBox);
    m_adjustBtn->setChecked(true);
    zoomGrid->addWidget(m_adjustBtn, 0, 0);
    m_sizeCombo = new QComboBox(zoomBox);
    // Editable, so zooms outside the list can be typed. The text, not the index, is what
    // sizeTextChanged evaluates.
    m_sizeCombo->setEditable(true);
    for (int percent : kZoomList)
        m_sizeCombo->addItem(QStringLiteral("%1 %").arg(percent));
    m_sizeCombo->setCurrentIndex(3);
    m_sizeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_sizeCombo->setMinimumContentsLength(5);
    m_sizeCombo->setMaximumWidth(px(90));
    m_sizeCombo->setFixedHeight(px(23));
    zoomGrid->addWidget(m_sizeCombo, 0, 1, 1, 2);
    m_fitBtn = new QRadioButton(tr("Fit to"), zoomBox);
    zoomGrid->addWidget(m_fitBtn, 1, 0);
    // Takes the pointer by reference so that it fills the member itself. The boxes start disabled
    // to match the checked "Adjust to" button; fitClicked enables them.
    auto sheetBox = [zoomBox](QSpinBox *&box) {
        box = new QSpinBox(zoomBox);
        box->setRange(1, 100);
        box->setEnabled(false);
        box->setFixedHeight(px(23));
        box->setMaximumWidth(px(55));
    };
    sheetBox(m_hSheetSpinBox);
    zoomGrid->addWidget(m_hSheetSpinBox, 1, 1);
    m_hSheet = new QLabel(tr("Sheet(s)"), zoomBox);
    m_hSheet->setEnabled(false);
    zoomGrid->addWidget(m_hSheet, 1, 2);
    sheetBox(m_vSheetSpinBox);
    zoomGrid->addWidget(m_vSheetSpinBox, 2, 1);
    m_vSheet = new QLabel(tr("Sheet(s)"), zoomBox);
    m_vSheet->setEnabled(false);
    zoomGrid->addWidget(m_vSheet, 2, 2);
    zoomBox->setMaximumWidth(controlsWidth);
    grid->addWidget(zoomBox, 0, 0);

    auto *preview = new QWidget(this);
    // The holder has no layout, so the miniature is placed by hand: 5 down plus its own height of
    // 250 stays within 260.
    preview->setFixedSize(px(310), px(260));
    grid->addWidget(preview, 0, 1, 3, 1);
    m_zoomView = new PrintZoomView(preview);
    m_zoomView->move(0, px(5));

    auto *printBox = new QGroupBox(tr("Print"), this);
    // One above the other: side by side they do not fit beside the miniature.
    auto *printRow = new QVBoxLayout(printBox);
    printRow->setSpacing(6);
    m_bkgnd = new QCheckBox(tr("Background"), printBox);
    m_toggleicon = new QCheckBox(tr("Toggle Icon"), printBox);
    printRow->addWidget(m_bkgnd);
    printRow->addWidget(m_toggleicon);
    printBox->setMaximumWidth(controlsWidth);
    grid->addWidget(printBox, 1, 0);
    grid->addWidget(new QWidget(this), 2, 0, 2, 1);

    auto *labels = new QVBoxLayout;
    labels->setSpacing(2);
    // Initial texts, shown until setPrintSizeIndex replaces them with the actual sizes.
    m_printerPaper = new QLabel(tr("Printer Paper: Letter, 8.5 X 11 in"), this);
    m_drawingPage = new QLabel(tr("Drawing Page: Letter, 8.5 X 11 in"), this);
    labels->addWidget(m_printerPaper);
    labels->addWidget(m_drawingPage);
    grid->addLayout(labels, 3, 1);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // Neither button touches m_config. After Cancel it still holds the edits, so the dialog result
    // has to be checked before config() is used.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(m_buttonBox, 4, 0, 1, 2);
}

// Exact match against the list: 75 gives 4, while 60 gives -1.
int PrintSetupDialog::zoomSizeindexOf(int percent)
{
    for (int i = 0; i < int(std::size(kZoomList)); ++i) {
        if (kZoomList[i] == percent)
            return i;
    }
    return -1;
}

void PrintSetupDialog::adjustClicked(bool checked)
{
    if (!checked)
        return;
    m_sizeCombo->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(m_hSheetSpinBox), static_cast<QWidget *>(m_vSheetSpinBox),
                       static_cast<QWidget *>(m_hSheet), static_cast<QWidget *>(m_vSheet)})
        w->setEnabled(false);
    m_zoomView->setMode(true);
    // Must be cleared before sizeTextChanged runs, because that handler leaves the OK button alone
    // while fittoSheet is set. The text is evaluated again here since it may have been
    // unacceptable when the mode was left.
    m_config.fittoSheet = false;
    sizeTextChanged(m_sizeCombo->currentText());
}

void PrintSetupDialog::fitClicked(bool checked)
{
    if (!checked)
        return;
    m_sizeCombo->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(m_hSheetSpinBox), static_cast<QWidget *>(m_vSheetSpinBox),
                       static_cast<QWidget *>(m_hSheet), static_cast<QWidget *>(m_vSheet)})
        w->setEnabled(true);
    m_zoomView->setMode(false);
    m_config.fittoSheet = true;
    // The percentage does not count in this mode, so an unusable text in the combo must not keep
    // OK disabled.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void PrintSetupDialog::sizeTextChanged(const QString &zoomStr)
{
    QString number = zoomStr.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    // A zoom below 1 % would print nothing; it is refused rather than stored.
    const bool valid = ok && value >= 1;
    // Unusable text leaves the last accepted zoom in both the miniature and m_config.
    if (valid) {
        m_zoomView->setZoomSize(value * 0.01);
        m_config.zoom = int(value);
    }
    if (!m_config.fittoSheet)
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

void PrintSetupDialog::setPrintSizeIndex(int orientation, const QPageSize &paper)
{
    if (!m_document || orientation < 0 || !paper.isValid())
        return;
    // The size in the unit the paper is defined in, so the label shows familiar numbers such as
    // 210 x 297 mm or 8.5 x 11 in.
    const QSizeF size = paper.definitionSize();
    QString unit;
    QSizeF cm;
    // Picks the label's unit and converts to centimetres for the miniature. 8.5 in and 612 pt both
    // come to 21.59 cm, and 210 mm to 21 cm.
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter:
        unit = QStringLiteral(" mm");
        cm = size * 0.1;
        break;
    case QPageSize::Inch:
        unit = QStringLiteral(" in");
        cm = size * 2.54;
        break;
    case QPageSize::Point:
        unit = QStringLiteral(" pt");
        cm = size / 72 * 2.54;
        break;
    default:
        // No centimetres for this unit: the miniature is given the size in millimetres.
        cm = paper.size(QPageSize::Millimeter) * 0.1;
        break;
    }
    // The unit is empty just for the default branch above, where no suffix fits the definition
    // size, so the label is blanked.
    if (unit.isEmpty()) {
        m_printerPaper->clear();
    } else {
        m_printerPaper->setText(QStringLiteral("%1%2%3%4%5%6%7")
                                    .arg(tr("Printer Paper: "), paper.name(), QStringLiteral(", "))
                                    .arg(size.width())
                                    .arg(QStringLiteral(" x "))
                                    .arg(size.height())
                                    .arg(unit));
    }
    // The margin counts on both sides: content 800 wide with a left margin of 20 at scale 1 gives
    // 840. PrintZoomView::setSizeIndex uses the same formula, so label and miniature agree as long
    // as both are changed together.
    const double s = UnitUtil::dpiScale();
    const double w = m_content.width() + 2 * m_document->printConfig.left * s;
    const double h = m_content.height() + 2 * m_document->printConfig.top * s;
    m_drawingPage->setText(QStringLiteral("%1%2%3%4").arg(tr("Drawing Page: ")).arg(w).arg(QStringLiteral(" x ")).arg(h));
    if (cm.width() > 0 && cm.height() > 0)
        m_zoomView->setSizeIndex(orientation, cm, m_document, m_content);
}
