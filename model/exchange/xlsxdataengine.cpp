#include "xlsxdataengine.h"

#include "excelrowimport.h"
#include "exceltitles.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vltemporarydir.h"
#include "vlzip.h"
#include "xlsxpackagereader.h"

#include <QDateTime>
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
// styles and worksheets; nothing outside is touched. The same unchanged file is not read again.
bool XLSXDataEngine::readPackage(const QString &path, QVector<ExcelSheet> &sheets)
{
    m_error.clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        m_error = tr("Cannot open the workbook \"%1\"").arg(path);
        return false;
    }
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (m_read.path == info.absoluteFilePath() && m_read.size == info.size() && m_read.modified == modified) {
        sheets = m_read.sheets;
        dateTimeFormat = m_read.dateTimeFormat;
        return true;
    }
    m_read = ReadPackage();
    QTemporaryDir qtDir(VLFilePathManager::scratchTemplate());
    VLTemporaryDir ownDir;
    QString folder = qtDir.isValid() ? qtDir.path() + QLatin1Char('/') : ownDir.path();
    if (folder.isEmpty()) {
        m_error = tr("No temporary folder for the workbook");
        return false;
    }
    // Only the workbook's XML parts are read; pictures, printer settings and macros stay packed.
    VLZip::Rules rules;
    rules.parts = QStringList{QStringLiteral("xl/*.xml"), QStringLiteral("xl/*.rels")};
    VLZip::Report report;
    if (!VLZip::unZip(path, folder, rules, &report)) {
        m_error = report.failure == VLZip::NotAnArchive
                      ? tr("The workbook \"%1\" is not a valid .xlsx package").arg(path)
                      : VLZip::describe(report, path);
        return false;
    }
    parseStylesXml(folder);
    if (!praserSheetXml(folder, QStringList(), sheets))
        return false;
    m_read = {info.absoluteFilePath(), info.size(), modified, sheets, dateTimeFormat};
    return true;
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
    if (!readPackage(path, sheets))
        return false;
    ExcelTitles::initImportMapList(document);
    ExcelRowImport::readTitles(sheets);
    return true;
}

bool XLSXDataEngine::importData(const QString &path)
{
    if (!document) {
        m_error = tr("No document to import into");
        return false;
    }
    QVector<ExcelSheet> sheets;
    if (!readPackage(path, sheets))
        return false;
    m_read = ReadPackage();
    // Every sheet was read before the document is touched.
    m_report = ExcelRowImport::importSheets(document, sheets);
    return true;
}

void XLSXDataEngine::createDocTaskInfo(const ExcelSheet &sheet) { ExcelRowImport(document).importTasks(sheet); }
void XLSXDataEngine::createDocResource(const ExcelSheet &sheet) { ExcelRowImport(document).importResources(sheet); }
void XLSXDataEngine::createWorkAssign(const ExcelSheet &sheet) { ExcelRowImport(document).importAssignments(sheet); }

void XLSXDataEngine::updateTaskInfoParentID(VLTaskInfo *task)
{
    ExcelRowImport::updateTaskInfoParentID(document, task);
}
