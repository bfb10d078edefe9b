#ifndef EXCELEXCHANGE_H
#define EXCELEXCHANGE_H

#include <QCoreApplication>
#include <QString>

#include <functional>

class ExcelDialog;
class QWidget;
class VLDocument;

// Opening and exporting workbooks (.xls, .xlsx) through the column-mapping dialog: the reader
// scans the titles, the user pairs them, then the reader or writer runs while the dialog still
// holds the pairings.
class ExcelExchange
{
    Q_DECLARE_TR_FUNCTIONS(ExcelExchange)

public:
    enum Result { Done, Cancelled, Failed };

    // Imports the workbook into doc, a new document. On Failed, error says why; on Failed and
    // Cancelled the caller drops the document.
    static Result importWorkbook(QWidget *parent, VLDocument *doc, const QString &path, QString *error = nullptr);
    // Writes doc's chosen columns to path: an .xls workbook for that suffix, else an .xlsx
    // package. Nothing is written when the dialog is cancelled; a failed write leaves an
    // existing file whole.
    static Result exportWorkbook(QWidget *parent, VLDocument *doc, const QString &path, QString *error = nullptr);

    // Stands in for running the dialog modally; it gets the built dialog and returns its result
    // (QDialog::Accepted or Rejected). Tests pair the columns through it.
    using DialogHook = std::function<int(ExcelDialog &dialog)>;
    static void setDialogHook(const DialogHook &hook);

    static bool isWorkbookPath(const QString &path);

private:
    static int run(ExcelDialog &dialog);
    static DialogHook s_dialogHook;
};

#endif
