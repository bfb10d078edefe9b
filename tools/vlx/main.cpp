// vlx: command-line driver of the document library (dump, convert, gen).
#include "dataformat.h"
#include "ganttpdfexport.h"
#include "plandump.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vlfileformats.h"
#include "vlinputfile.h"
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
// One buffered stream shared by the whole program; text may not appear until it is flushed, so the
// callers flush after each group of lines.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Returns the exit status 1, so a command can report and leave in one statement.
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
    // The titles must be read before the data, and a failure there skips the import. Either way
    // the cause comes from the same engine.
    if (!engine.initExcelTitles(path) || !engine.importData(path)) {
        error = engine.errorString();
        return false;
    }
    // The cells that could not be read, as the program says them.
    const QString unread = engine.importReport().message();
    // Unread cells are only warnings: the import still succeeds and the exit status is unaffected.
    // An empty message yields no lines.
    for (const QString &line : unread.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        err() << "vlx: " << path << ": " << line << '\n';
    err().flush();
    // Only the last suffix is cut off: "plan.v2.xlsx" names the document "plan.v2".
    doc.setFileName(QFileInfo(path).completeBaseName());
    return true;
}

// The formats the library reads and writes come from its one table, by the file's suffix.
bool readDocument(VLDocument &doc, const QString &path, QString &error)
{
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    // The refusal is asked for before the reader is chosen. An empty text means the file may be
    // read, and it also clears whatever the caller had left in error.
    error = VLInputFile::refusal(path);
    if (!error.isEmpty())
        return false;
    // A suffix missing from the table gives a null format, which is treated like a format that has
    // no reader; both reach the message after the switch.
    switch (format ? format->reader : VLFileFormats::NoReader) {
    case VLFileFormats::XlsxReader:
        return readWorkbook<XLSXDataEngine>(doc, path, error);
    case VLFileFormats::XlsReader:
        return readWorkbook<XLSDataEngine>(doc, path, error);
    case VLFileFormats::MsProjectReader:
        if (!doc.loadFromXml(path)) {
            error = doc.errorString();
            return false;
        }
        // What the import could not carry over exactly.
        for (const QString &line : qAsConst(doc.microImportNotes))
            err() << "vlx: " << path << ": " << line << '\n';
        // These notes do not make the import fail; the command goes on with the document as it was
        // read.
        err().flush();
        return true;
    case VLFileFormats::NativeReader:
        if (!doc.loadFromVLGT(path)) {
            error = doc.errorString();
            return false;
        }
        return true;
    case VLFileFormats::NoReader:
        break;
    }
    error = QStringLiteral("cannot read \"%1\": unknown file type").arg(path);
    return false;
}

bool writeExcel(VLDocument &doc, const QString &path, bool xlsx, QString &error)
{
    // Both exporters are built on the same layout, but only the chosen one writes. The error must
    // be taken from that same one.
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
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
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    // Used only by the two formats that the document saves itself; the other cases return directly
    // because their errors come from the exporters or from here.
    bool written = false;
    switch (format ? format->writer : VLFileFormats::NoWriter) {
    case VLFileFormats::PdfWriter:
        return writePdf(doc, path, error);
    case VLFileFormats::XlsxWriter:
    case VLFileFormats::XlsWriter:
        // The format cannot be null here, since a null one was sent to the NoWriter case.
        return writeExcel(doc, path, format->writer == VLFileFormats::XlsxWriter, error);
    case VLFileFormats::NativeWriter:
        written = doc.saveTo(path, false, true);
        break;
    case VLFileFormats::MsProjectWriter:
        written = doc.saveXml(path, false, true);
        break;
    case VLFileFormats::NoWriter:
        error = QStringLiteral("cannot write \"%1\": unknown file type").arg(path);
        return false;
    }
    if (!written)
        error = doc.errorString();
    return written;
}

int dump(const QStringList &args)
{
    // The command word is itself the first argument, so a command with one file has two.
    if (args.size() != 2)
        return fail(QStringLiteral("usage: vlx dump FILE"));
    VLDocument doc;
    QString error;
    if (!readDocument(doc, args.at(1), error))
        return fail(error);
    QTextStream out(stdout);
    // Fixes the encoding whatever the locale, so task names come out the same on every machine. By
    // now the document has been read, so a failed read leaves standard output empty.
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
    // A failed read stops the chain before OUT is touched, and both steps report through the same
    // text.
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
    // This is the step that sets the command apart from convert, and it has to come before the
    // write for OUT to hold the new values.
    doc.updateAllTaskEarlyLate();
    if (!writeDocument(doc, args.at(2), error))
        return fail(error);
    return 0;
}

int generate(const QStringList &args)
{
    bool ok = false;
    // The number is parsed only when the argument count is right; otherwise ok stays false. Text
    // that is no number or does not fit an int, such as 3000000000, also ends in the usage
    // message.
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

// Sets up the process, then hands the positional arguments to one command, whose result becomes
// the exit status: 0 for success, 1 for a reported failure.
int main(int argc, char **argv)
{
    VLLocalZone::pin();
    // Qt picks its platform plugin when the application object is built, so this must come first.
    // Offscreen lets the tool run without a display; a value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora Project document tool"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("dump FILE | convert IN OUT | late IN OUT | gen N OUT "
                                                "(IN and FILE: .vlpx, .xml, .xlsx, .xls; OUT also .pdf)"));
    // For the help option or an unknown option this prints its text and ends the process, so
    // nothing below runs.
    parser.process(app);
    // The process-wide names, language and date format are all set before a command creates its
    // document.
    VLNameTables::initEnglish();
    // The driver speaks English: dates and the export font follow the interface language.
    VLVersion::s_langID = LangEnglish;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Dates in workbooks are texts in the default date format, written and read alike.
    DataFormat::init();
    const QStringList args = parser.positionalArguments();
    // value gives an empty string when there are no arguments, which the last line tells apart
    // from an unknown command.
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
