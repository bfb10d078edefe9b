#include "xlsxdataengine.h"

#include "excelrowimport.h"
#include "exceltitles.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vltemporarydir.h"
#include "vlzip.h"
#include "xlsxpackagereader.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// The workbook holds at most these sheets, in this order: tasks, resources, assignments.
constexpr int kSheetCount = 3;
} // namespace

XLSXDataEngine::XLSXDataEngine(VLDocument *doc)
    : XLSXDataBase(doc)
{
}

XLSXDataEngine::~XLSXDataEngine() = default;

// Unpacks the package into a temporary folder of its own (removed on return) and reads its
// worksheets; nothing outside is touched.
bool XLSXDataEngine::readPackage(const QString &path, QVector<ExcelSheet> &sheets, bool withStyles)
{
    m_error.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_error = QStringLiteral("Cannot open the workbook \"%1\"").arg(path);
        return false;
    }
    QTemporaryDir qtDir(VLFilePathManager::scratchTemplate());
    VLTemporaryDir ownDir;
    QString folder = qtDir.isValid() ? qtDir.path() + QLatin1Char('/') : ownDir.path();
    if (folder.isEmpty()) {
        m_error = QStringLiteral("No temporary folder for the workbook");
        return false;
    }
    // Only the workbook's XML parts are read; pictures, printer settings and macros stay packed.
    VLZip::Rules rules;
    rules.parts = QStringList{QStringLiteral("xl/*.xml"), QStringLiteral("xl/*.rels")};
    VLZip::Report report;
    if (!VLZip::unZip(path, folder, rules, &report)) {
        m_error = report.failure == VLZip::NotAnArchive
                      ? QStringLiteral("The workbook \"%1\" is not a valid .xlsx package").arg(path)
                      : VLZip::describe(report, path);
        return false;
    }
    if (withStyles)
        parseStylesXml(folder);
    return praserSheetXml(folder, QStringList(), sheets);
}

bool XLSXDataEngine::praserSheetXml(const QString &folder, const QStringList &, QVector<ExcelSheet> &sheets)
{
    XLSXPackageReader reader(folder);
    if (!reader.read(sheets, kSheetCount)) {
        m_error = reader.errorString();
        sheets.clear();
        return false;
    }
    return true;
}

bool XLSXDataEngine::initExcelTitles(const QString &path)
{
    QVector<ExcelSheet> sheets;
    if (!readPackage(path, sheets, false))
        return false;
    ExcelTitles::initImportMapList(document);
    ExcelRowImport::readTitles(sheets);
    return true;
}

bool XLSXDataEngine::importData(const QString &path)
{
    if (!document) {
        m_error = QStringLiteral("No document to import into");
        return false;
    }
    QVector<ExcelSheet> sheets;
    if (!readPackage(path, sheets, true))
        return false;
    // Every sheet was read before the document is touched.
    ExcelRowImport::importSheets(document, sheets);
    return true;
}

void XLSXDataEngine::createDocTaskInfo(const ExcelSheet &sheet) { ExcelRowImport(document).importTasks(sheet); }
void XLSXDataEngine::createDocResource(const ExcelSheet &sheet) { ExcelRowImport(document).importResources(sheet); }
void XLSXDataEngine::createWorkAssign(const ExcelSheet &sheet) { ExcelRowImport(document).importAssignments(sheet); }

void XLSXDataEngine::updateTaskInfoParentID(VLTaskInfo *task)
{
    ExcelRowImport::updateTaskInfoParentID(document, task);
}
