/*
 * Turns values into the texts of the report cells, with the number format, currency and date
 * format taken from DataFormat. money and percent both go through number, so a change there
 * reaches them too. The settings are read on each call, not kept.
 */
#include "reporttext.h"

#include "dataformat.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

QString ReportText::number(double value, int group, int decimals)
{
    return DataFormat::formatNumber(value, group, decimals, 1);
}

QString ReportText::currencySymbol()
{
    return DataFormat::currentCurrency().symbol;
}

QString ReportText::money(double value)
{
    return currencySymbol() + number(value, 3, 2);
}

QString ReportText::dateTime(VLDocument *document, unsigned int secs, bool isStart)
{
    const QString pattern = DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
    return VLVersion::s_locale.toString(VLTaskInfo::showDateTime(document, secs, isStart), pattern);
}

QString ReportText::finishDateTime(VLDocument *document, unsigned int start, unsigned int finish)
{
    const QString pattern = DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
    return VLVersion::s_locale.toString(VLTaskInfo::showFinishDateTime(document, start, finish), pattern);
}

QString ReportText::hourName(const VLDocument *document)
{
    // Without a document there is no unit name to ask for, so a fixed "h" is used.
    return document ? document->getNameByMinorUnit(UnitHour, false) : QStringLiteral("h");
}

QString ReportText::percent(double fraction)
{
    // Expects a fraction: 0.5 becomes 50.
    return number(fraction * 100, 3, 1) + QLatin1Char('%');
}
