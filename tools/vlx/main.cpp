// vlx: command-line driver of the document library (dump, convert, generate).
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Velmora Project document tool");
    parser.addHelpOption();
    parser.addPositionalArgument("command", "dump | convert | generate");
    parser.process(app);
    QTextStream err(stderr);
    err << "vlx: no command given\n";
    return 2;
}
