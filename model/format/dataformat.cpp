/*
 * Turns numbers into text and back under small format strings, and tests or filters typed text.
 * formatInfo and formatInfo2 leave the reading of a format to readFormatSegment, and the group
 * size and decimals they report are the arguments formatNumber takes. Choice lists go through
 * choiceEntries in both directions, so a position from lookUpU means the same entry in indexU. The
 * static tables defined first are shared by the whole class; of these the functions here read only
 * s_dateFormats, which stays empty until the language tables are loaded.
 */
#include "dataformat.h"

#include <QRegExp>

#include <cmath>

QVector<DataFormat::FmtUnit> DataFormat::s_numberUnits;
QVector<DataFormat::FmtUnit> DataFormat::s_currencyUnits;
// Index from 0 into s_currencyUnits. It can point outside the table, so read it through
// currentCurrency(), which checks the range.
int DataFormat::s_deftCurrencyFmt = 0;
QStringList DataFormat::s_dateFormats;
// Index from 0 into s_dateFormats, checked the same way by currentDateFormat().
int DataFormat::s_deftDateFmt = 0;
QVector<QString> DataFormat::s_durUnits;
QString DataFormat::s_dtUnits[8];
QString DataFormat::s_strFormts[3];
// Becomes true once a language file has been read, after which init() does nothing.
bool DataFormat::s_inited = false;
QString DataFormat::s_userDateFormat;
QString DataFormat::s_userCurrency;
const QString DataFormat::m_fpInche = QStringLiteral("0 \"ft\" 0.000 \"in\"");
const QString DataFormat::m_fpIncheFrac = QStringLiteral("0 \"ft\" # ##/## \"in\"");
const QString DataFormat::m_fpIncheFracBrev = QStringLiteral("0\"'-\"# ##/##\"in\"");

namespace {

const char kGroupingPattern[] = "[#]+[\\,]{1}[#]+";
const char kDigitsPattern[] = "[0]+[\\.]{0,1}[0]*";
const char kUnitPattern[] = "[\"']{1}[\\S]+[\"']{1}";

// Rounds to a multiple of 10^(roundDigits-1), half up. Done in double so that large values
// cannot overflow an integer.
QString roundedText(double value, int roundDigits)
{
    // With roundDigits 3 the step is 100, so 1250 becomes 12.5, then 13, then 1300. The cap of 300
    // keeps the power itself finite.
    const double step = std::pow(10.0, qMin(roundDigits, 300) - 1);
    double rounded = std::floor(value / step + 0.5) * step;
    // Rounding up close to the largest double can overflow to infinity, which prints as 0.
    if (!std::isfinite(rounded))
        rounded = 0;
    return QString::number(rounded + 0.0, 'f', 0);
}

// Walks leftwards from the decimal point, so an insertion never shifts the positions still to
// come. groupSize must be above 0, or the loop would not move left.
QString grouped(QString text, int groupSize)
{
    const int digitStart = (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) ? 1 : 0;
    int intEnd = text.indexOf(QLatin1Char('.'));
    if (intEnd < 0)
        intEnd = text.size();
    // Stopping at digitStart prevents a comma before the first digit: "-123" stays as it is, and
    // "123456" becomes "123,456".
    for (int pos = intEnd - groupSize; pos > digitStart; pos -= groupSize)
        text.insert(pos, QLatin1Char(','));
    return text;
}

QString trimmedZeros(QString text)
{
    // Without a point the zeros belong to the whole number: "100" must not shrink to "1", while
    // "2.50" becomes "2.5" and "2.00" becomes "2".
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString DataFormat::FmtUnit::displayString() const
{
    if (code.isEmpty())
        return localName;
    // Entries read by readUnits have no symbol and take this form.
    if (symbol.isEmpty())
        return code + QLatin1Char('(') + localName + QLatin1Char(')');
    return code + QLatin1Char('[') + symbol + QLatin1String("][") + localName + QLatin1Char(']');
}

// Infinity and NaN (a division by an empty working time) print as 0, never as "inf" or "nan".
QString DataFormat::formatNumber(double value, int groupSize, int decimals, int roundDigits)
{
    if (!std::isfinite(value))
        value = 0;
    // decimals is an upper limit in the plain form, since trailing zeros are trimmed at the end.
    decimals = qBound(0, decimals, 100);
    // A group size of -1 selects exponent form, which returns before the trimming and so keeps its
    // zeros.
    if (groupSize == -1)
        return QStringLiteral("%1").arg(value, 0, 'e', decimals);
    QString text;
    // Rounding to tens or more applies only when no decimals are asked for; otherwise roundDigits
    // is ignored.
    if (roundDigits >= 2 && decimals <= 0)
        text = roundedText(value, roundDigits);
    else
        text = QStringLiteral("%1").arg(value, 0, 'f', decimals);
    if (groupSize > 0)
        text = grouped(text, groupSize);
    return trimmedZeros(text);
}

// Takes the first number of a typed text. A number may begin with a point (".5"), and a
// letter E not followed by exponent digits ends it ("5 EUR" is 5).
QString DataFormat::numberStringFromString(QString text, int decimals)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    // Group commas must go before the search, or "1,234.5" would be read as 1.
    text.remove(QRegExp(QStringLiteral("[\"'\\s,]")));
    QRegExp number(QStringLiteral("[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([Ee][+-]?\\d{1,2})?"));
    double value = 0;
    if (number.indexIn(text) >= 0)
        value = number.cap(0).toDouble();
    return formatNumber(value, 0, decimals, 1);
}

// The group size is the count of # after the comma, and the decimals are the count of zeros after
// the point: "#,### 0.00" appends 3 and 2. A pattern that is absent, or a digit run without a
// point, appends nothing.
void DataFormat::readFormatSegment(const QString &segment, QVector<int> &groupSizes, QVector<int> &decimals)
{
    QRegExp grouping(QString::fromLatin1(kGroupingPattern));
    if (grouping.indexIn(segment) >= 0) {
        const QString match = grouping.cap(0);
        const int comma = match.indexOf(QLatin1Char(','));
        if (comma >= 0)
            groupSizes.append(match.size() - comma - 1);
    }
    QRegExp digits(QString::fromLatin1(kDigitsPattern));
    if (digits.indexIn(segment) >= 0) {
        const QString match = digits.cap(0);
        const int point = match.indexOf(QLatin1Char('.'));
        if (point >= 0)
            decimals.append(match.size() - point - 1);
    }
}

// Uses the first match of each kind and 0 or an empty unit where there is none, so the outputs are
// set in every case. The unit is found only if its quoted text has no whitespace.
void DataFormat::formatInfo(const QString &format, int &groupSize, int &decimals, QString &unit)
{
    QVector<int> groups;
    QVector<int> places;
    readFormatSegment(format, groups, places);
    groupSize = groups.isEmpty() ? 0 : groups.first();
    decimals = places.isEmpty() ? 0 : places.first();
    unit.clear();
    QRegExp unitText(QString::fromLatin1(kUnitPattern));
    if (unitText.indexIn(format) >= 0)
        unit = unitText.cap(0).mid(1, unitText.matchedLength() - 2);
}

void DataFormat::formatInfo2(const QString &format, QVector<int> &groupSizes, QVector<int> &decimals,
                             QStringList &units)
{
    QRegExp unitText(QString::fromLatin1(kUnitPattern));
    int segmentStart = 0;
    int pos = unitText.indexIn(format, 0);
    // Without a quoted unit the whole format is one segment, and units gets no entry.
    if (pos < 0) {
        readFormatSegment(format, groupSizes, decimals);
        if (groupSizes.isEmpty())
            groupSizes.append(0);
        if (decimals.isEmpty())
            decimals.append(0);
        return;
    }
    while (pos >= 0) {
        const int length = unitText.matchedLength();
        units.append(unitText.cap(0).mid(1, length - 2));
        // A segment is the text between the previous unit and this one.
        readFormatSegment(format.mid(segmentStart, pos - segmentStart), groupSizes, decimals);
        segmentStart = pos + length;
        pos = unitText.indexIn(format, segmentStart);
    }
    while (groupSizes.size() < units.size())
        groupSizes.append(0);
    while (decimals.size() < units.size())
        decimals.append(0);
}

// The zeros directly after the point set the decimals, and a letter u in either case adds the unit
// after a space: "0.00u" turns 3.14159 into "3.14" and the unit. More than five zeros give the six
// decimals of "%f".
QString DataFormat::fmlFormat(const QByteArray &format, double value, QByteArray unit)
{
    int decimals = 0;
    const int point = format.indexOf('.');
    if (point >= 0) {
        for (int i = point + 1; i < format.size() && format.at(i) == '0'; ++i)
            ++decimals;
    }
    QString text = decimals > 5 ? QString::asprintf("%f", value) : QString::asprintf("%.*f", decimals, value);
    if (format.contains('u') || format.contains('U'))
        text += QLatin1Char(' ') + QString::fromUtf8(unit);
    return text;
}

QString DataFormat::formatFraction(double value)
{
    // Each limit lies midway between two sixteenths, so the nearest one is chosen; 0.09375 is
    // 1.5/16. The first match wins, so the rows must stay in ascending order.
    static const struct {
        double below;
        const char *text;
    } sixteenths[] = {
        {0.09375, "1/16"}, {0.15625, "1/8"}, {0.21875, "3/16"}, {0.28125, "1/4"}, {0.34375, "5/16"},
        {0.40625, "3/8"}, {0.46875, "7/16"}, {0.53125, "1/2"}, {0.59375, "9/16"}, {0.65625, "5/8"},
        {0.71875, "11/16"}, {0.78125, "3/4"}, {0.84375, "13/16"}, {0.90625, "7/8"}, {0.96875, "15/16"},
    };
    if (!std::isfinite(value))
        return QString();
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    // From 15.5/16 up the nearest value is the next whole number: 5.97 gives "6", while 5.5 gives
    // "5 1/2".
    if (fraction >= 0.96875)
        return QString::number(whole + 1, 'f', 0);
    QString text = whole != 0 ? QString::number(whole, 'f', 0) : QString();
    if (fraction < 0.01)
        return text;
    for (const auto &row : sixteenths) {
        if (fraction < row.below)
            return text + QLatin1Char(' ') + QLatin1String(row.text);
    }
    return text;
}

QStringList DataFormat::choiceEntries(const QString &list)
{
    if (list == QLatin1String("VLDATEFORMAT"))
        return s_dateFormats;
    // Empty parts are kept, so they count as positions too.
    return list.split(QLatin1Char(';'));
}

// The match is exact and case-sensitive, and the first of equal entries wins: "c" in "a;b;c" gives
// 3. A missing text gives -1.
int DataFormat::lookUpU(const QString &list, const QString &text)
{
    const int found = choiceEntries(list).indexOf(text);
    return found < 0 ? -1 : found + 1;
}

QString DataFormat::indexU(int position, const QString &list)
{
    const QStringList entries = choiceEntries(list);
    if (entries.isEmpty())
        return QString();
    // An out-of-range position falls back to the last entry, which therefore also answers the -1
    // of a failed lookUpU.
    if (position < 1 || position > entries.size())
        return entries.last();
    return entries.at(position - 1);
}

int DataFormat::lookUp(const QByteArray &list, const QByteArray &text)
{
    return lookUpU(QString::fromUtf8(list), QString::fromUtf8(text));
}

QByteArray DataFormat::index(int position, const QByteArray &list)
{
    return indexU(position, QString::fromUtf8(list)).toUtf8();
}

// On failure value keeps what the caller put there; isAbsBool and isAbsString do the same.
bool DataFormat::isAbsReal(const QString &text, double &value)
{
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok)
        value = number;
    return ok;
}

bool DataFormat::isAbsBool(const QString &text, bool &value)
{
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")) {
        value = false;
        return true;
    }
    double number = 0;
    if (!isAbsReal(text, number))
        return false;
    // The small margin makes a number that is zero but for rounding error count as false.
    value = number > 0.0000000001;
    return true;
}

bool DataFormat::isAbsString(const QString &text, QString &value)
{
    // The length check stops a lone quote mark from serving as both ends. Two quote marks are a
    // valid empty string.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return false;
    value = text.mid(1, text.size() - 2);
    return true;
}

// chars becomes the inside of a regular expression class, so "0-9" is a range: "a1b2" gives "12"
// here and "ab" from spanExclude.
QString DataFormat::spanInclude(const QString &text, const QString &chars)
{
    if (chars.isEmpty())
        return text;
    QString result = text;
    return result.remove(QRegExp(QLatin1String("[^") + chars + QLatin1Char(']')));
}

QString DataFormat::spanExclude(const QString &text, const QString &chars)
{
    if (chars.isEmpty())
        return text;
    QString result = text;
    return result.remove(QRegExp(QLatin1Char('[') + chars + QLatin1Char(']')));
}

int DataFormat::numberUnitIndex(const QString &text)
{
    Q_UNUSED(text)
    return -1;
}
