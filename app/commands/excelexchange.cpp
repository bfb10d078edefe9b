#include "excelexchange.h"

#include "commandmessage.h"
#include "exceldialog.h"
#include "excelexportlayout.h"
#include "exceltitles.h"
#include "runinglog.h"
#include "vlfileformats.h"
#include "xlsdataengine.h"
#include "xlsxdataengine.h"


ExcelExchange::DialogHook ExcelExchange::s_dialogHook;

namespace {
bool isXls(const QString &path)
{
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    return format && (format->reader == VLFileFormats::XlsReader || format->writer == VLFileFormats::XlsWriter);
}

ExcelExchange::Result failed(QString *error, const QString &detail)
{
    if (error)
        *error = detail;
    RuningLog::errorLog(detail);
    return ExcelExchange::Failed;
}

// The title scan, the dialog and the import with one engine.
template<typename Engine>
ExcelExchange::Result importWith(QWidget *parent, VLDocument *doc, const QString &path, QString *error,
                                 const std::function<int(ExcelDialog &)> &run)
{
    Engine engine(doc);
    if (!engine.initExcelTitles(path))
        return failed(error, engine.errorString());
    // The dialog's lists must outlive the import: it is destroyed on return.
    ExcelDialog dialog(ExcelTitles::TaskType, doc, parent, false);
    if (run(dialog) != QDialog::Accepted)
        return ExcelExchange::Cancelled;
    if (!engine.importData(path))
        return failed(error, engine.errorString());
    // Cells that could not be read are said before the plan is shown, never filled in unnoticed.
    const ExcelImportReport &report = engine.importReport();
    if (!report.isEmpty()) {
        RuningLog::log(report.message());
        CommandMessage::warning(parent, ExcelExchange::tr("Open File"), report.message());
    }
    return ExcelExchange::Done;
}
} // namespace

void ExcelExchange::setDialogHook(const DialogHook &hook)
{
    s_dialogHook = hook;
}

bool ExcelExchange::isWorkbookPath(const QString &path)
{
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    return format && format->needsMapping;
}

int ExcelExchange::run(ExcelDialog &dialog)
{
    // The caller may show the busy cursor for the work around it; the dialog waits for the user.
    dialog.setCursor(Qt::ArrowCursor);
    return s_dialogHook ? s_dialogHook(dialog) : dialog.exec();
}

ExcelExchange::Result ExcelExchange::importWorkbook(QWidget *parent, VLDocument *doc, const QString &path,
                                                    QString *error)
{
    if (!doc)
        return failed(error, QStringLiteral("No document to import into"));
    if (isXls(path))
        return importWith<XLSDataEngine>(parent, doc, path, error, &ExcelExchange::run);
    return importWith<XLSXDataEngine>(parent, doc, path, error, &ExcelExchange::run);
}

ExcelExchange::Result ExcelExchange::exportWorkbook(QWidget *parent, VLDocument *doc, const QString &path,
                                                    QString *error)
{
    if (!doc || path.isEmpty())
        return failed(error, QStringLiteral("No document or no file to export to"));
    // A plan that no sheet can hold is refused before the user pairs any column.
    const QString refusal = ExcelExportLayout::rowRefusal(
        doc, path, isXls(path) ? ExcelExportLayout::kXlsLimits : ExcelExportLayout::kXlsxLimits);
    if (!refusal.isEmpty())
        return failed(error, refusal);
    ExcelDialog dialog(ExcelTitles::TaskType, doc, parent, true);
    if (run(dialog) != QDialog::Accepted)
        return Cancelled;
    // A workbook without task columns would hold nothing of the plan.
    if (ExcelExportLayout::fromExcelTitles().columns[ExcelExportLayout::TaskSheet].isEmpty())
        return failed(error, tr("The column mapping names no task column: nothing was written to \"%1\".").arg(path));
    if (isXls(path)) {
        XLSDataEngine engine(doc);
        if (!engine.exportData(path))
            return failed(error, engine.errorString());
        return Done;
    }
    XLSXDataEngine engine(doc);
    if (!engine.exportFile(path))
        return failed(error, engine.errorString());
    return Done;
}
