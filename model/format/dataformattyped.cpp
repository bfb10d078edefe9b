// Typed values of DataFormat: values of a data type to text and back through a format code.
#include "dataformat.h"

#include "unitutil.h"

#include <QDateTime>
#include <QRegExp>

#include <cmath>
#include <limits>

namespace {

// At least one digit has to stand before the point, while digits after it are optional, so "5."
// matches whole.
const char kNumber[] = "[+-]?[\\d]+([\\.][\\d]*)?";
// The exponent takes at most two digits and may have none, so "5e" matches whole and numberValue
// has to cut the bare mark off.
const char kNumberExp[] = "[+-]?[\\d]+([\\.][\\d]*)?([Ee][+-]?[0-9]{0,2})?";
// The run between the quotes is greedy and takes no white space, so two units in a format are told
// apart when a blank stands between them.
const char kQuotedUnit[] = "\"[\\S]+\"";
// Searched for as plain text, brackets included; it is not a character class.
const char kMagnitudeMarker[] = "[br]";
// Bounds a decimal count from a caller or a format before it becomes a string length or a
// precision.
const int kMaxDecimals = 100;

double notANumber() { return std::numeric_limits<double>::quiet_NaN(); }

// A length past the range of a double (1e308 feet in pixels) is no number.
double finiteOrNaN(double value) { return std::isfinite(value) ? value : notANumber(); }

QString quoted(const QString &word) { return QLatin1Char('"') + word + QLatin1Char('"'); }

// The pattern may take a bare exponent mark ("5e"); the number before it still counts.
// A value too large for a double is no number.
double numberValue(QString text)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok) {
        text.remove(QRegExp(QStringLiteral("[Ee][+-]?$")));
        value = text.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        return notANumber();
    return value;
}

// Group separators are dropped first, so a text this class wrote ("1,234.5 kg") reads back whole.
bool firstNumber(QString text, const char *pattern, double &value, int *end = nullptr)
{
    text.remove(QLatin1Char(','));
    QRegExp number(QString::fromLatin1(pattern));
    const int pos = number.indexIn(text);
    if (pos < 0)
        return false;
    // A match too large for a double still returns true, with NaN in value, so a caller that must
    // have a number tests for that too. Without a match, value keeps what the caller put there.
    value = numberValue(number.cap(0));
    if (end)
        *end = pos + number.matchedLength();
    return true;
}

double firstNumberOrNaN(const QString &text, const char *pattern)
{
    double value = 0;
    return firstNumber(text, pattern, value) ? value : notANumber();
}

// A plain %1 formats in the C locale, so the point is a dot whatever the default locale of the
// program is.
QString generalNumber(double value) { return QStringLiteral("%1").arg(value, 0, 'g'); }

// With grouping and 2 decimals the code is "#,###0.00"; with 0 or fewer decimals it has no point
// at all.
QString numberCode(bool grouping, int decimals)
{
    QString code = grouping ? QStringLiteral("#,###0") : QStringLiteral("0");
    decimals = qBound(0, decimals, kMaxDecimals);
    if (decimals > 0)
        code += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return code;
}

QVector<QString> quotedUnits(const QString &format)
{
    QVector<QString> units;
    QRegExp unit(QString::fromLatin1(kQuotedUnit));
    // Each search starts behind the previous match, and mid() takes the two quotes off: 0 "ft" 0
    // "in" gives ft, then in.
    for (int pos = unit.indexIn(format); pos >= 0; pos = unit.indexIn(format, pos + unit.matchedLength()))
        units.append(unit.cap(0).mid(1, unit.matchedLength() - 2));
    return units;
}

// A letter outside the table, or one with no Latin-1 form, scales by 1 and leaves the number as it
// is.
double magnitudeFactor(QChar letter)
{
    switch (letter.toUpper().toLatin1()) {
    case 'K': return 1e3;
    case 'M': return 1e6;
    case 'G': return 1e9;
    case 'T': return 1e12;
    default: return 1;
    }
}

// "12K" is 12000: the first letter K, M, G or T after the number scales it.
double magnitudeNumber(QString text)
{
    text.remove(QLatin1Char(','));
    QRegExp number(QString::fromLatin1(kNumber));
    const int pos = number.indexIn(text);
    if (pos < 0)
        return 0;
    double value = numberValue(number.cap(0));
    QRegExp letter(QStringLiteral("[KMGTkmgt]{1}"));
    if (letter.indexIn(text, pos + number.matchedLength()) >= 0)
        value *= magnitudeFactor(letter.cap(0).at(0));
    return value;
}

QString withMagnitude(double value, int groupSize, int decimals, const QString &unit)
{
    static const char *const letters[] = {"", "K", "M", "G", "T"};
    int divisions = 0;
    // 1500 is divided once to 1.5 and gets K, while exactly 1000 stays undivided. Stopping at four
    // divisions keeps the index within the five letters.
    while (value > 1000 && divisions < 4) {
        value /= 1000;
        ++divisions;
    }
    QString text = DataFormat::formatNumber(value, groupSize, decimals, 1) + QLatin1String(letters[divisions]);
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

// Counts of the number code between the first two units, read apart from formatInfo2, which
// moves counts forward past a segment without a point.
void inchCode(const QString &format, int &groupSize, int &decimals)
{
    QRegExp unit(QString::fromLatin1("[\"']{1}[\\S]+[\"']{1}"));
    // Relies on measureToString having found two units in the format before the call. In 0 "ft"
    // 0.00 "in" the first unit ends at position 6 and the second starts at 12, so the six
    // characters between them carry the inch code.
    const int first = unit.indexIn(format);
    const int segmentStart = first + unit.matchedLength();
    const int second = unit.indexIn(format, segmentStart);
    QString ignored;
    DataFormat::formatInfo(format.mid(segmentStart, second - segmentStart), groupSize, decimals, ignored);
}

QString feetAndInches(double pixels, const QString &format)
{
    int groupSize = 0;
    int decimals = 0;
    inchCode(format, groupSize, decimals);
    // Whole feet are cut toward zero and the inches are what remains of the full length: 5.5 ft is
    // 5 feet and 66 - 60 = 6 inches. For a negative length both parts carry the sign.
    double feet = std::trunc(UnitUtil::pixelToUnit(pixels, QStringLiteral("ft")));
    double inches = UnitUtil::pixelToUnit(pixels, QStringLiteral("in")) - 12 * feet;
    // The inches are formatted before the feet are written, because rounding decides whether they
    // fill up another foot.
    QString inchText = DataFormat::formatNumber(inches, groupSize, decimals, 1);
    // 11.996 in with two places would print as "12 in" beside the feet.
    if (inchText == QLatin1String("12") && feet >= 0) {
        feet += 1;
        inchText = QStringLiteral("0");
    }
    // The feet stay a double and are written without exponent, so a very long length needs no
    // conversion to int.
    const QString feetText = QString::number(feet, 'f', 0) + QLatin1String(" ft");
    // A part that is zero is left out: "5 ft" or "6 in". When both are zero, "0 in" remains so
    // that the text is not empty.
    if (inchText == QLatin1String("0"))
        return feet != 0 ? feetText : QStringLiteral("0 in");
    return (feet != 0 ? feetText + QLatin1Char(' ') : QString()) + inchText + QLatin1String(" in");
}

QString measureToString(double value, const QString &format, bool magnitude)
{
    // The value is a length in pixels; one that is not finite is written as zero.
    if (!std::isfinite(value))
        value = 0;
    QVector<int> groupSizes;
    QVector<int> decimals;
    QStringList units;
    DataFormat::formatInfo2(format, groupSizes, decimals, units);
    if (units.size() >= 2) {
        // Feet followed by inches is the one combination with a text of its own; other formats
        // with two or more units give an empty string.
        if (units.at(0) == QLatin1String("ft") && units.at(1) == QLatin1String("in"))
            return feetAndInches(value, format);
        return QString();
    }
    const QString unit = units.isEmpty() ? QString() : units.first();
    // Conversion comes before the magnitude letter, so K counts thousands of the unit and not of
    // pixels. A format without a unit leaves the value in pixels.
    if (!unit.isEmpty())
        value = UnitUtil::pixelToUnit(value, unit);
    if (magnitude)
        return withMagnitude(value, groupSizes.first(), decimals.first(), unit);
    const QString text = DataFormat::formatNumber(value, groupSizes.first(), decimals.first(), 1);
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

QString amountToString(double value, const QString &format)
{
    int groupSize = 0;
    int decimals = 0;
    QString unit;
    DataFormat::formatInfo(format, groupSize, decimals, unit);
    const QString number = DataFormat::formatNumber(value, groupSize, decimals, 1);
    if (unit.isEmpty())
        return number;
    // The unit goes on the side where the format has it, judged by the first 0 of the number code:
    // 0.00 "USD" puts it after the number, "USD"0.00 before it. A blank separates the two either
    // way.
    const int unitPos = QRegExp(QStringLiteral("[\"']{1}[\\S]+[\"']{1}")).indexIn(format);
    const int zeroPos = format.indexOf(QLatin1Char('0'));
    if (zeroPos >= 0 && zeroPos < unitPos)
        return number + QLatin1Char(' ') + unit;
    return unit + QLatin1Char(' ') + number;
}

int formatDecimals(const QString &format)
{
    int groupSize = 0;
    int decimals = 0;
    QString unit;
    DataFormat::formatInfo(format, groupSize, decimals, unit);
    return qBound(0, decimals, kMaxDecimals);
}

QString scientificToString(double value, const QString &format)
{
    if (!std::isfinite(value))
        value = 0;
    // The form E writes one digit before the point: 1500 with two decimals is 1.50E+03.
    return QStringLiteral("%1").arg(value, 0, 'E', formatDecimals(format));
}

// Serial days count wall-clock time. A clock time that a change to summer time skips is still a
// text that numberToString writes, so it is read again as a clock time of UTC.
double dateFromText(const QString &text, const QString &format)
{
    QDateTime moment = QDateTime::fromString(text, format);
    // The appended t makes Qt read a time zone and the appended Z names UTC, which has no skipped
    // hour. The date and clock time are then taken as written.
    if (!moment.isValid())
        moment = QDateTime::fromString(text + QLatin1String(" Z"), format + QLatin1String(" t"));
    if (!moment.isValid())
        return notANumber();
    // The division is between integers, so a fraction of a second is dropped.
    const double secs = moment.time().msecsSinceStartOfDay() / 1000;
    // Day 0 is 30 December 1899, which makes 1 January 1900 day 2; noon adds 43200 / 86400 = 0.5.
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + secs / 86400.0;
}

double measureFromText(const QString &text, const QString &format, bool magnitude)
{
    // Without this test a text with no number would come back from numberFromStringMU as a sum of
    // 0, the same as a real zero length.
    if (!text.contains(QRegExp(QStringLiteral("[0-9]"))))
        return notANumber();
    const QVector<QString> units = quotedUnits(format);
    if (!magnitude)
        return DataFormat::numberFromStringMU(text, units);
    const double value = magnitudeNumber(text);
    // The letter has already scaled the number, so the conversion to pixels comes last. An
    // overflow in it ends as NaN, and a NaN from magnitudeNumber stays one.
    return finiteOrNaN(units.isEmpty() ? value : UnitUtil::unitToPixel(value, units.last()));
}

double boolFromText(QString text)
{
    text = text.remove(QLatin1Char('"')).simplified();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    double value = 0;
    // Text without a number, a number that is not positive and one too large for a double all read
    // as false, so the result here is 0 or 1 and not NaN.
    return firstNumber(text, kNumber, value) && value > 0 ? 1 : 0;
}

// Cuts the format before the magnitude marker; says whether there was one.
bool cutAtMagnitude(QString &format)
{
    // Drops the marker and all that follows it, whereas numberToString takes out just the marker
    // and keeps the rest of the format.
    const int marker = format.indexOf(QLatin1String(kMagnitudeMarker));
    if (marker < 0)
        return false;
    format.truncate(marker);
    return true;
}

// Unlike firstNumberOrNaN this falls back to 0, so stringToString has a number to format for any
// text.
double textNumber(const QString &text)
{
    double value = 0;
    if (!firstNumber(text, kNumberExp, value) || std::isnan(value))
        return 0;
    return value;
}

} // namespace

void DataFormat::generateFormats(QList<QString> &formats, eDataType type, bool grouping, int decimals,
                                 int unitIndex, const QString &unitText)
{
    // Comes before the unit and date lists of the class are read below.
    init();
    formats.clear();
    const QString n = numberCode(grouping, decimals);
    switch (type) {
    case DtText:
        formats << QStringLiteral("@") << QStringLiteral("@+") << QStringLiteral("@-");
        break;
    case DtMeasure:
        // A unit given as text wins over unitIndex, which is then not looked at.
        if (!unitText.isEmpty()) {
            formats << n + QLatin1Char(' ') + quoted(unitText);
        } else if (unitIndex > 1 && unitIndex < s_numberUnits.size() - 1) {
            // The indexes 0 and 1 and the last entry do not count as units here; they get the bare
            // number code.
            const FmtUnit &unit = s_numberUnits.at(unitIndex);
            formats << n + QLatin1Char(' ') + quoted(unit.code) << n + QLatin1Char(' ') + quoted(unit.localName);
        } else {
            formats << n;
        }
        break;
    case DtDate:
        formats = s_dateFormats;
        break;
    case DtNumber:
        if (unitIndex > 0 && unitIndex < s_currencyUnits.size()) {
            const FmtUnit &unit = s_currencyUnits.at(unitIndex);
            // Four variants: symbol or code in front, then code or local name behind.
            // amountToString reads the side back from this order.
            formats << quoted(unit.symbol) + n << quoted(unit.code) + n << n + QLatin1Char(' ') + quoted(unit.code)
                    << n + QLatin1Char(' ') + quoted(unit.localName);
        } else {
            formats << n;
        }
        break;
    case DtPercent:
        formats << n + QLatin1Char('%');
        break;
    case DtScientific:
        formats << n + QLatin1String("E+00") << n + QLatin1String("E+0");
        break;
    // The remaining types have no list of their own, and formats stays empty after the clear
    // above.
    default:
        break;
    }
}

QString DataFormat::numberToString(double value, const QString &format, eDataType type)
{
    QString code = format;
    // The marker is noted and then removed, so the functions below get a plain code. Its effect is
    // limited to measures.
    const bool magnitude = code.contains(QLatin1String(kMagnitudeMarker));
    code.remove(QLatin1String(kMagnitudeMarker));
    switch (type) {
    case DtMeasure: return measureToString(value, code, magnitude);
    case DtDate: return daysToDateString(value, code);
    case DtDuration: return durationToString(value, code);
    case DtNumber: return amountToString(value, code);
    case DtBool: return value > 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case DtPercent: return formatNumber(value * 100, 0, formatDecimals(code), 1) + QLatin1Char('%');
    case DtScientific: return scientificToString(value, code);
    default: return generalNumber(value);
    }
}

double DataFormat::numberFromString(const QString &text, const QString &format, unsigned int type)
{
    const QString simple = text.simplified();
    QString code = format;
    const bool magnitude = cutAtMagnitude(code);
    switch (type) {
    case DtMeasure: return measureFromText(simple, code, magnitude);
    case DtDate: return dateFromText(simple, code);
    case DtDuration: return durationFromString(simple, code);
    // The pattern has no exponent: "2E3" reads as 2 here and as 2000 under DtScientific.
    case DtNumber: return firstNumberOrNaN(simple, kNumber);
    case DtBool: return boolFromText(simple);
    // "25%" gives 0.25; a NaN for text without a number passes through the product unchanged.
    case DtPercent: return firstNumberOrNaN(simple, kNumber) * 0.01;
    case DtScientific: return firstNumberOrNaN(simple, kNumberExp);
    default: return notANumber();
    }
}

// Each step takes the next number and the next run of letters after it; letters after the last
// number name nothing and are not read. Every search starts past the previous match, so the
// walk is linear in the text.
double DataFormat::numberFromStringMU(const QString &text, const QVector<QString> &units)
{
    QString rest = text;
    // "5 ft 6 in" becomes "5ft6in", so letters and numbers can be matched without regard to
    // blanks, quotes or group separators.
    rest.remove(QRegExp(QStringLiteral("[\"'\\s,]")));
    QRegExp number(QString::fromLatin1(kNumberExp));
    QRegExp letters(QStringLiteral("[a-zA-Z]+"));
    double sum = 0;
    int numbersRead = 0;
    for (int pos = number.indexIn(rest); pos >= 0; pos = number.indexIn(rest, pos)) {
        const double value = numberValue(number.cap(0));
        pos += number.matchedLength();
        const int unitPos = letters.indexIn(rest, pos);
        QString unit;
        if (unitPos >= 0) {
            unit = letters.cap(0);
            pos = unitPos + letters.matchedLength();
        } else if (!units.isEmpty()) {
            // A number with no letters after it takes the format's unit at its own place, or the
            // last one when there are more numbers than units. With ft and in as units, "5ft6"
            // reads 5 as feet and 6 as inches.
            unit = units.at(qMin(numbersRead, units.size() - 1));
        }
        // A number too large for a double is left out of the sum but still counts below, so later
        // numbers keep their place in the list of units. With a unit the summand is in pixels.
        if (!std::isnan(value))
            sum += unit.isEmpty() ? value : UnitUtil::unitToPixel(value, unit);
        ++numbersRead;
    }
    return finiteOrNaN(sum);
}

// The unit is a fallback: letters in the text win over it, and an empty unit leaves the number
// unconverted.
double DataFormat::numberFromStringSU(const QString &text, const QString &unit)
{
    return numberFromStringMU(text, QVector<QString>{unit});
}

QString DataFormat::stringToString(QString text, QString format, eDataType type)
{
    switch (type) {
    case DtBool:
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("TRUE");
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("FALSE");
        return textNumber(text) > 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case DtChoice:
    case DtPlainText:
        return text;
    case DtText:
        if (format.contains(QLatin1String("@+")))
            return text.toUpper();
        if (format.contains(QLatin1String("@-")))
            return text.toLower();
        return text;
    default:
        // Text in which no number is found is formatted as 0.
        return numberToString(textNumber(text), format, type);
    }
}

QString DataFormat::stringFromString(const QString &text, const QString &list, unsigned int type)
{
    QString cleaned = text;
    cleaned = cleaned.remove(QLatin1Char('"')).trimmed();
    switch (type) {
    case DtText:
    case DtPlainText:
        return cleaned;
    case DtChoice:
        // The text is kept when lookUpU returns more than 0; otherwise what indexU gives for index
        // 0 takes its place.
        return lookUpU(list, cleaned) > 0 ? cleaned : indexU(0, list);
    default:
        // Other types get the text as it came, with its quotes and outer blanks.
        return text;
    }
}
