// Row commands run from the main window on generated plans, as a user clicks them: the command,
// the refreshes it asks for and the paint of the table and chart that follows. Each command is
// undone, untimed, before the next round; Undo itself is timed too. The first paint of the
// table and of the chart after the command and after its undo are timed apart (the rows and
// bars on view, into an image), so that the growth of the paint shows beside the command's.
#include "dataformat.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "mainwindow.h"
#include "msgbox.h"
#include "mdititle.h"
#include "plangenerator.h"
#include "ribbonbackstageview.h"
#include "ribbonstyle.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vltaskcollection.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>

#include <chrono>
#include <memory>

namespace {
using Clock = std::chrono::steady_clock;

struct Shell
{
    MainWindow w;
    VLDocument *doc = nullptr;

    explicit Shell(int tasks)
    {
        w.resize(1400, 900);
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        PlanGenerator::build(*doc, tasks);
        doc->taskCollection->updateRageAndTaskPoint();
        w.activeDocChanged(doc);
        settle();
    }
    ~Shell()
    {
        MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::NoToAll); });
        w.mdiTitle()->closeDoc(nullptr, true);
        MsgBox::setAnswerHook(nullptr);
    }
    void select(int row)
    {
        w.treeView()->setSelectedRows({row});
        w.treeView()->setActiveRow(row);
        w.updateUIBtnStatus(UiAll);
    }
    // Runs the command and what it posted, paints included.
    double run(QAction *action)
    {
        const auto t0 = Clock::now();
        action->trigger();
        settle();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // The table's and the chart's view painted into an image, in seconds.
    double paintTable()
    {
        return paintInto(w.treeView()->viewport());
    }
    double paintChart()
    {
        return paintInto(w.ganttView()->viewport());
    }
    static double paintInto(QWidget *widget)
    {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        const auto t0 = Clock::now();
        widget->render(&image);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// A leaf in the middle of the plan with a sibling above it.
int middleLeafRow(const VLDocument &doc)
{
    return (doc.taskInfoList.size() / 2 / 20) * 20 + 5;
}

void BM_ShellRowCommand(benchmark::State &state, CommandId id)
{
    Shell shell(int(state.range(0)));
    QAction *command = shell.w.command(id);
    double undoSecs = 0;
    double table = 0, chart = 0, undoTable = 0, undoChart = 0;
    // The first command on a plan also fills the undo baseline (opening a file does that
    // before the first edit), the new names' cache and the roll-up's and late dates' records.
    // It is reported apart (first_ms); the timed rounds are the commands after it.
    shell.select(middleLeafRow(*shell.doc));
    const double first = shell.run(command);
    shell.run(shell.w.command(CommandId::Undo));
    state.counters["first_ms"] = 1000 * first;
    for (auto _ : state) {
        shell.select(middleLeafRow(*shell.doc));
        state.SetIterationTime(shell.run(command));
        table += shell.paintTable();
        chart += shell.paintChart();
        undoSecs += shell.run(shell.w.command(CommandId::Undo));
        undoTable += shell.paintTable();
        undoChart += shell.paintChart();
    }
    const double n = double(state.iterations());
    state.counters["undo_ms"] = 1000 * undoSecs / n;
    state.counters["table_ms"] = 1000 * table / n;
    state.counters["chart_ms"] = 1000 * chart / n;
    state.counters["undo_table_ms"] = 1000 * undoTable / n;
    state.counters["undo_chart_ms"] = 1000 * undoChart / n;
}
} // namespace

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
    VLNameTables::initEnglish();
    DataFormat::init();
    for (CommandId id : {CommandId::InsertTask, CommandId::RemoveTask, CommandId::IndentTask, CommandId::OutdentTask,
                         CommandId::MoveUp, CommandId::MoveDown}) {
        const char *name = CommandTable::row(id).key;
        benchmark::RegisterBenchmark((std::string("BM_ShellRowCommand/") + name).c_str(), BM_ShellRowCommand, id)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
