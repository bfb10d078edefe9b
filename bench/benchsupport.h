#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// Set-up shared by the benchmark programs that write plan files.
#include "vllocalzone.h"
#include "vlnametables.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

namespace BenchSupport {

// A path in one temporary folder that is removed when the program ends.
inline QString tempFile(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// The body of main(): an offscreen application with English names, then the benchmarks.
inline int runBenchmarks(int argc, char **argv)
{
    VLLocalZone::pin();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VLNameTables::initEnglish();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport

#endif
