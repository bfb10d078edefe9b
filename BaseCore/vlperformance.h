#ifndef VLPERFORMANCE_H
#define VLPERFORMANCE_H

#include "vlbasecore_export.h"

#include <QElapsedTimer>
#include <QMap>
#include <QString>

// Times a named stretch of code from construction to destruction and adds the result
// to a process-wide table per name. The table is not locked: time on one thread only.
class VLBASECORE_EXPORT VLPerformance
{
public:
    struct TimerData
    {
        qint64 shortest = 0; // nanoseconds
        qint64 longest = 0;
        qint64 total = 0;
        int count = 0;
    };

    explicit VLPerformance(const QString &name);
    ~VLPerformance();
    VLPerformance(const VLPerformance &) = delete;
    VLPerformance &operator=(const VLPerformance &) = delete;

    // Average in milliseconds; 0.0 for a name without a finished measurement.
    static double getAverageDuration(const QString &name);
    static QString allToString();
    // Writes allToString() to "reports.txt" in the product's temporary folder; returns
    // the path, or an empty one when that folder cannot be made.
    static QString toTextFile();

    static void addMeasurement(const QString &name, qint64 nanoseconds);
    static TimerData timerData(const QString &name);

    static QMap<QString, TimerData> s_dataMap;

private:
    QString m_name;
    QElapsedTimer m_timer;
};

#endif
