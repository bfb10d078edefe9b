// The small formula evaluator of DataFormat. Formula texts come from outside, so every field is
// read defensively: a missing or malformed field reads as 0, and the evaluation is one pass
// over at most nine fields, whatever the text holds.
#include "dataformat.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

enum FormulaField { CodeField = 1, DateField = 3, CountField = 3, LengthField = 4, FirstOperator = 5 };

int intField(const QStringList &fields, int index)
{
    bool ok = false;
    const int value = fields.value(index).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// "inf" and "nan" are no operands, nor is a number too large for a double.
double numberField(const QStringList &fields, int index)
{
    bool ok = false;
    const double value = fields.value(index).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

double notANumber() { return std::numeric_limits<double>::quiet_NaN(); }

// A division by zero, or a result past the range of a double, is no number rather than infinity.
double finiteOrNaN(double value) { return std::isfinite(value) ? value : notANumber(); }

double applyFirst(double value, int op, double operand)
{
    switch (op) {
    case 1: return value + operand;
    case 2: return value - operand;
    case 3: return value * operand;
    case 4: return operand == 0 ? notANumber() : value / operand;
    default: return value;
    }
}

double applySecond(double value, int op, double operand)
{
    switch (op) {
    case 1: return value + operand;
    case 3: return value * operand;
    case 4: return operand == 0 ? notANumber() : value / operand;
    case 14: return value - operand;
    default: return value;
    }
}

double arithmetic(const QStringList &fields, const QVariant &input)
{
    double value = input.toDouble();
    if (fields.size() < 6)
        return value;
    value = applyFirst(value, intField(fields, FirstOperator), numberField(fields, FirstOperator + 1));
    if (fields.size() > FirstOperator + 2)
        value = applySecond(value, intField(fields, FirstOperator + 2), numberField(fields, FirstOperator + 3));
    return finiteOrNaN(value);
}

double daysSince(const QStringList &fields, QByteArray &format, const QVariant &input)
{
    const double date = DataFormat::numberFromString(fields.value(DateField), QString::fromUtf8(format),
                                                     DataFormat::DtDate);
    format = QByteArrayLiteral("#,###0");
    return finiteOrNaN(date - input.toDouble());
}

QString leftPart(const QString &text, int count) { return count > 0 ? text.left(count) : QString(); }

QString rightPart(const QString &text, int count) { return count > 0 ? text.right(count) : QString(); }

// Positions count from 1; a part that is empty falls back to the text's last character.
QString middlePart(const QString &text, int position, int length)
{
    QString part;
    if (position >= 1 && length > 0)
        part = text.mid(position - 1, length);
    return part.isEmpty() ? text.right(1) : part;
}

} // namespace

void DataFormat::parseFromFormula(QString formula, QByteArray &format, QVariant &result, QVariant input)
{
    const QStringList fields = formula.split(QLatin1Char('|'));
    const QString text = input.toString();
    switch (intField(fields, CodeField)) {
    case 10:
    case 13:
    case 14:
    case 15:
    case 16: result = 0; break;
    case 11:
    case 12: result = arithmetic(fields, input); break;
    case 30: result = daysSince(fields, format, input); break;
    case 50: result = text.size(); break;
    case 51: result = leftPart(text, intField(fields, CountField)); break;
    case 52: result = middlePart(text, intField(fields, CountField), intField(fields, LengthField)); break;
    case 53: result = rightPart(text, intField(fields, CountField)); break;
    case 54: result = text.toLower(); break;
    case 55: result = text.toUpper(); break;
    case 56: result = input; break;
    default: break;
    }
}
