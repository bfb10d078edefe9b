/*
 * Stores one calendar exception with its dates and working periods, and moves it to and from a
 * CdCalendar XML element. The periods are heap objects owned by the list, so copying duplicates
 * them while parsing, removal and destruction free them. Saving and parsing need the same flags,
 * because VLWallTime::kFlag decides whether dates are stored as UTC or local seconds.
 */
#include "vlcalendar.h"

#include "vlwalltime.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

namespace {
// Null entries are skipped for starts and finishes alike, so the nth pieces of both strings still
// describe the same period. Periods 28800-43200 and 46800-61200 give "28800;46800" and
// "43200;61200".
QString joinSecs(const QList<VLDayTime *> &periods, bool starts)
{
    QStringList parts;
    for (const VLDayTime *period : periods) {
        if (period)
            parts.append(QString::number(starts ? period->startSecs : period->finishSecs));
    }
    return parts.join(QLatin1Char(';'));
}

// Text that is not a number returns the fallback. With the flag the seconds are read in UTC, so
// the date does not depend on the machine's time zone; without it they are read as local time.
QDate dateOfUnixText(const QString &text, const QDate &fallback, unsigned int flags)
{
    bool ok = false;
    if (flags & VLWallTime::kFlag) {
        const qint64 wall = text.toLongLong(&ok);
        return ok ? QDateTime::fromSecsSinceEpoch(wall, Qt::UTC).date() : fallback;
    }
    const uint secs = text.toUInt(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(qint64(secs)).date() : fallback;
}

bool flagOfText(const QString &text)
{
    return text.toInt() != 0;
}

QString dateText(const QDate &date, unsigned int flags)
{
    if (flags & VLWallTime::kFlag)
        return QString::number(date.isValid() ? date.startOfDay(Qt::UTC).toSecsSinceEpoch() : 0);
    // The unflagged form must fit the unsigned value that dateOfUnixText reads back, so a date
    // before 1970 is stored as 0.
    const qint64 secs = date.isValid() ? date.startOfDay().toSecsSinceEpoch() : 0;
    return QString::number(qBound<qint64>(0, secs, 0xffffffffLL));
}
} // namespace

// finishDate can copy startDate because the class declares startDate first; the new range is today
// alone.
VLCalendar::VLCalendar()
    : startDate(QDateTime::currentDateTime().date()),
      finishDate(startDate)
{
}

VLCalendar::~VLCalendar()
{
    clear();
}

VLCalendar::VLCalendar(const VLCalendar &other)
{
    *this = other;
}

VLCalendar &VLCalendar::operator=(const VLCalendar &other)
{
    // Self-assignment has to stop here, since clear() would free the very periods about to be
    // copied.
    if (this == &other)
        return *this;
    exceptionName = other.exceptionName;
    startDate = other.startDate;
    finishDate = other.finishDate;
    isException = other.isException;
    isWork = other.isWork;
    clear();
    for (const VLDayTime *period : other.dayTimeList) {
        if (period)
            dayTimeList.append(new VLDayTime(*period));
    }
    return *this;
}

void VLCalendar::saveTo(QDomElement &parent, unsigned int flags) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("CdCalendar"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("CdExceptionName"), exceptionName);
    element.setAttribute(QStringLiteral("CdStartDate"), dateText(startDate, flags));
    element.setAttribute(QStringLiteral("CdFinishDate"), dateText(finishDate, flags));
    element.setAttribute(QStringLiteral("CdIsException"), isException ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("CdIsWork"), isWork ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("CdStartTime"), joinSecs(dayTimeList, true));
    element.setAttribute(QStringLiteral("CdFinishTime"), joinSecs(dayTimeList, false));
}

void VLCalendar::parse(const QDomElement &element, unsigned int flags)
{
    if (element.isNull())
        return;
    // A missing or empty attribute keeps the current value.
    auto attr = [&element](const char *name) { return element.attribute(QLatin1String(name)); };
    if (!attr("CdExceptionName").isEmpty())
        exceptionName = attr("CdExceptionName");
    if (!attr("CdStartDate").isEmpty())
        startDate = dateOfUnixText(attr("CdStartDate"), startDate, flags);
    if (!attr("CdFinishDate").isEmpty())
        finishDate = dateOfUnixText(attr("CdFinishDate"), finishDate, flags);
    if (!attr("CdIsException").isEmpty())
        isException = flagOfText(attr("CdIsException"));
    if (!attr("CdIsWork").isEmpty())
        isWork = flagOfText(attr("CdIsWork"));
    // The old periods go even when the element has no CdStartTime, and finishes alone create no
    // periods.
    clear();
    const QString starts = attr("CdStartTime");
    if (!starts.isEmpty()) {
        // 43200 stands as the finish until CdFinishTime supplies one for the same index.
        for (const QString &piece : starts.split(QLatin1Char(';')))
            dayTimeList.append(new VLDayTime(piece.toUInt(), 43200));
    }
    const QString finishes = attr("CdFinishTime");
    if (!finishes.isEmpty()) {
        const QStringList pieces = finishes.split(QLatin1Char(';'));
        // Finishes beyond the number of starts are ignored.
        for (int i = 0; i < pieces.size() && i < dayTimeList.size(); ++i)
            dayTimeList[i]->finishSecs = pieces.at(i).toUInt();
    }
}

void VLCalendar::clear()
{
    qDeleteAll(dayTimeList);
    dayTimeList.clear();
}

VLDayTime *VLCalendar::getDayTimeAt(int i) const
{
    return i >= 0 && i < dayTimeList.size() ? dayTimeList.at(i) : nullptr;
}

void VLCalendar::removeDayTimesAt(int i)
{
    if (i < 0 || i >= dayTimeList.size())
        return;
    delete dayTimeList.takeAt(i);
}
