/*
 * Collects run times by name in one shared map and reports them as text. An object starts its
 * clock when built, and its destructor passes the elapsed nanoseconds to addMeasurement(), which
 * folds them into the entry for that name. Averages and the report are worked out from the entries
 * on demand.
 */
#include "vlperformance.h"

#include "runinglog.h"
#include "vlfilepathmanager.h"
#include "vlsavefile.h"

#include <QTextStream>

QMap<QString, VLPerformance::TimerData> VLPerformance::s_dataMap;

VLPerformance::VLPerformance(const QString &name)
    : m_name(name)
{
    // Enters the name at once, so a stretch that is still running already shows in the report,
    // with count 0.
    if (!s_dataMap.contains(name))
        s_dataMap.insert(name, TimerData());
    m_timer.start();
}

VLPerformance::~VLPerformance()
{
    addMeasurement(m_name, m_timer.nsecsElapsed());
}

void VLPerformance::addMeasurement(const QString &name, qint64 nanoseconds)
{
    TimerData &data = s_dataMap[name];
    // The first value replaces the initial 0, which would otherwise stay the minimum: 500 then 300
    // gives 300.
    data.shortest = data.count == 0 ? nanoseconds : qMin(data.shortest, nanoseconds);
    data.longest = qMax(data.longest, nanoseconds);
    data.total += nanoseconds;
    ++data.count;
}

VLPerformance::TimerData VLPerformance::timerData(const QString &name)
{
    return s_dataMap.value(name);
}

double VLPerformance::getAverageDuration(const QString &name)
{
    const auto it = s_dataMap.constFind(name);
    if (it == s_dataMap.constEnd() || it->count == 0)
        return 0.0;
    // Nanoseconds to milliseconds: a total of 3000000 over 2 runs gives 1.5.
    return it->total * 1e-6 / it->count;
}

QString VLPerformance::allToString()
{
    QString text;
    for (auto it = s_dataMap.constBegin(); it != s_dataMap.constEnd(); ++it) {
        text += QStringLiteral("Name = %1 : \r\n\tTotal Time = %2\r\n\tCount Number = %3\r\n\tAverage Time = %4\r\n\n")
                        .arg(it.key(), QString::number(it->total * 1e-6, 'g', 6), QString::number(it->count),
                             QString::number(getAverageDuration(it.key()), 'g', 6));
    }
    return text;
}

QString VLPerformance::toTextFile()
{
    const QString path = VLFilePathManager::templatePath(QStringLiteral("reports.txt"));
    VLSaveFile file(path);
    if (path.isEmpty() || !file.open()) {
        RuningLog::errorLog(file.errorString());
        return path;
    }
    {
        // The stream lives in its own block because its destructor flushes the text into file,
        // which must happen before commit().
        QTextStream stream(&file);
        stream << allToString();
    }
    // The path is the answer either way; a report that could not be written is logged.
    if (!file.commit())
        RuningLog::errorLog(file.errorString());
    return path;
}
