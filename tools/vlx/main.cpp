// vlx: command-line driver of the document library (dump, convert, gen).
#include "dataformat.h"
#include "ganttpdfexport.h"
#include "plandump.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vlversion.h"
#include "xlsexport.h"
#include "xlsxexport.h"
#include "xlsdataengine.h"
#include "xlsxdataengine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int fail(const QString &message)
{
    err() << "vlx: " << message << '\n';
    err().flush();
    return 1;
}

// Titles pair with fields by name, as the import does before anyone changes the pairing.
template<typename Engine>
bool readWorkbook(VLDocument &doc, const QString &path, QString &error)
{
    Engine engine(&doc);
    if (!engine.initExcelTitles(path) || !engine.importData(path)) {
        error = engine.errorString();
        return false;
    }
    // The cells that could not be read, as the program says them.
    const QString unread = engine.importReport().message();
    for (const QString &line : unread.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        err() << "vlx: " << path << ": " << line << '\n';
    err().flush();
    doc.setFileName(QFileInfo(path).completeBaseName());
    return true;
}

// The formats the library reads and writes, by extension; other readers join here.
bool readDocument(VLDocument &doc, const QString &path, QString &error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return readWorkbook<XLSXDataEngine>(doc, path, error);
    if (suffix == QLatin1String("xls"))
        return readWorkbook<XLSDataEngine>(doc, path, error);
    if (QFileInfo(path).suffix() == QLatin1String("xml")) {
        if (!doc.loadFromXml(path)) {
            error = doc.errorString();
            return false;
        }
        // What the import could not carry over exactly.
        for (const QString &line : qAsConst(doc.microImportNotes))
            err() << "vlx: " << path << ": " << line << '\n';
        err().flush();
        return true;
    }
    if (QFileInfo(path).suffix() != QLatin1String("vlpx")) {
        error = QStringLiteral("cannot read \"%1\": unknown file type").arg(path);
        return false;
    }
    if (!doc.loadFromFile(path)) {
        error = doc.errorString();
        return false;
    }
    return true;
}

bool writeExcel(VLDocument &doc, const QString &path, QString &error)
{
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    const bool xlsx = QFileInfo(path).suffix() == QLatin1String("xlsx");
    XlsxExport xlsxExport(&doc, layout);
    XlsExport xlsExport(&doc, layout);
    if (xlsx ? xlsxExport.exportFile(path) : xlsExport.exportFile(path))
        return true;
    // The exporters' messages name the file and the cause.
    error = xlsx ? xlsxExport.errorString() : xlsExport.errorString();
    return false;
}

bool writePdf(VLDocument &doc, const QString &path, QString &error)
{
    // The file is complete once the exporter has finished; it is gone before anyone reads it.
    GanttPdfExport exporter(&doc);
    if (exporter.exportGannt(path))
        return true;
    error = exporter.errorString();
    return false;
}

bool writeDocument(VLDocument &doc, const QString &path, QString &error)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return writePdf(doc, path, error);
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls"))
        return writeExcel(doc, path, error);
    if (suffix != QLatin1String("vlpx") && suffix != QLatin1String("xml")) {
        error = QStringLiteral("cannot write \"%1\": unknown file type").arg(path);
        return false;
    }
    if (!doc.save(path)) {
        error = doc.errorString();
        return false;
    }
    return true;
}

int dump(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: vlx dump FILE"));
    VLDocument doc;
    QString error;
    if (!readDocument(doc, args.at(1), error))
        return fail(error);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    PlanDump::write(doc, out);
    return 0;
}

int convert(const QStringList &args)
{
    if (args.size() != 3)
        return fail(QStringLiteral("usage: vlx convert IN OUT"));
    VLDocument doc;
    QString error;
    if (!readDocument(doc, args.at(1), error) || !writeDocument(doc, args.at(2), error))
        return fail(error);
    return 0;
}

// Opens IN, brings late dates, slack and the critical flags up to date and saves OUT.
int lateDates(const QStringList &args)
{
    if (args.size() != 3)
        return fail(QStringLiteral("usage: vlx late IN OUT"));
    VLDocument doc;
    QString error;
    if (!readDocument(doc, args.at(1), error))
        return fail(error);
    doc.updateAllTaskEarlyLate();
    if (!writeDocument(doc, args.at(2), error))
        return fail(error);
    return 0;
}

int generate(const QStringList &args)
{
    bool ok = false;
    const int count = args.size() == 3 ? args.at(1).toInt(&ok) : 0;
    if (!ok || count < 1 || count > 10000000)
        return fail(QStringLiteral("usage: vlx gen N OUT (N from 1 to 10000000)"));
    VLDocument doc;
    doc.setFileName(QFileInfo(args.at(2)).completeBaseName());
    PlanGenerator::build(doc, count);
    QString error;
    if (!writeDocument(doc, args.at(2), error))
        return fail(error);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora Project document tool"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("dump FILE | convert IN OUT | late IN OUT | gen N OUT "
                                                "(IN and FILE: .vlpx, .xml, .xlsx, .xls; OUT also .pdf)"));
    parser.process(app);
    VLNameTables::initEnglish();
    // The driver speaks English: dates and the export font follow the interface language.
    VLVersion::s_langID = LangEnglish;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Dates in workbooks are texts in the default date format, written and read alike.
    DataFormat::init();
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    if (command == QLatin1String("dump"))
        return dump(args);
    if (command == QLatin1String("convert"))
        return convert(args);
    if (command == QLatin1String("late"))
        return lateDates(args);
    if (command == QLatin1String("gen") || command == QLatin1String("generate"))
        return generate(args);
    return fail(command.isEmpty() ? QStringLiteral("no command given") : QStringLiteral("unknown command ") + command);
}
