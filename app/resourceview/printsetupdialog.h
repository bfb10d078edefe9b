#ifndef PRINTSETUPDIALOG_H
#define PRINTSETUPDIALOG_H

#include "flatdialog.h"
#include "vlprintconfig.h"

#include <QDialog>
#include <QRectF>

class PrintZoomView;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPageSize;
class QRadioButton;
class QSpinBox;
class VLDocument;

// "Print Setup": zoom ("Adjust to") or sheet counts ("Fit to"), background and icon switches,
// edited on a copy of the document's print settings beside the miniature of the sheets. The
// caller copies config() back after OK. Zoom texts below 1 % are refused: OK stays disabled.
// The program's flat frame: its close button is Cancel.
class PrintSetupDialog : public FlatDialog
{
    Q_OBJECT
public:
    // content: the rectangle the print renderer drew last (empty before any rendering).
    PrintSetupDialog(VLDocument *doc, const QRectF &content, QWidget *parent = nullptr);

    // The two labels and the miniature's sizes for the print page's orientation index
    // (0 portrait, 1 landscape) and the printer's page size; nothing for a negative index.
    void setPrintSizeIndex(int orientation, const QPageSize &paper);
    static int zoomSizeindexOf(int percent);

    const VLPrintConfig &config() const { return m_config; }
    PrintZoomView *zoomView() const { return m_zoomView; }
    QComboBox *sizeCombo() const { return m_sizeCombo; }
    QRadioButton *adjustButton() const { return m_adjustBtn; }
    QRadioButton *fitButton() const { return m_fitBtn; }
    QSpinBox *acrossBox() const { return m_hSheetSpinBox; }
    QSpinBox *downBox() const { return m_vSheetSpinBox; }
    QLabel *printerPaperLabel() const { return m_printerPaper; }
    QLabel *drawingPageLabel() const { return m_drawingPage; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private slots:
    void adjustClicked(bool checked);
    void fitClicked(bool checked);
    void sizeTextChanged(const QString &zoomStr);

private:
    void buildForm();

    VLPrintConfig m_config;
    VLDocument *m_document = nullptr;
    QRectF m_content;
    PrintZoomView *m_zoomView = nullptr;
    QRadioButton *m_adjustBtn = nullptr;
    QRadioButton *m_fitBtn = nullptr;
    QComboBox *m_sizeCombo = nullptr;
    QSpinBox *m_hSheetSpinBox = nullptr;
    QSpinBox *m_vSheetSpinBox = nullptr;
    QLabel *m_hSheet = nullptr;
    QLabel *m_vSheet = nullptr;
    QCheckBox *m_bkgnd = nullptr;
    QCheckBox *m_toggleicon = nullptr;
    QLabel *m_printerPaper = nullptr;
    QLabel *m_drawingPage = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

#endif
