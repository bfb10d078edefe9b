#include "celldatetimeedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The same format with every field at its full width and no separators, or empty when a field
// is written as a word (a month's or a weekday's name, AM/PM), which digits cannot stand for.
QString digitsFormat(const QString &format)
{
    QString result;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text is a separator.
            const int close = format.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        i += run;
        switch (c.unicode()) {
        case 'd':
        case 'M':
            if (run > 2)
                return QString();
            result += QString(2, c);
            break;
        case 'y':
            result += QString(run >= 4 ? 4 : 2, c);
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's':
            result += QString(2, c);
            break;
        default:
            if (c.isLetter())
                return QString();
            break;
        }
    }
    return result;
}

QDateTime readDigits(const QString &text, const QString &dateFormat, const QString &timeFormat,
                     const QLocale &locale, const QTime &timeOfDay)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += QChar('0' + c.digitValue());
        else if (c.isLetter())
            return QDateTime();
    }
    const QString date = digitsFormat(dateFormat);
    const QString time = digitsFormat(timeFormat);
    if (date.isEmpty() || digits.isEmpty())
        return QDateTime();
    if (!time.isEmpty() && digits.size() == date.size() + time.size())
        return locale.toDateTime(digits, date + time);
    if (digits.size() == date.size()) {
        const QDate day = locale.toDate(digits, date);
        return day.isValid() ? QDateTime(day, timeOfDay) : QDateTime();
    }
    return QDateTime();
}
} // namespace

CellDateTimeEdit::CellDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    // The field-by-field cursor would move typed text between sections; the editor is a line edit.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this,
               SLOT(_q_editorCursorPositionChanged(int,int)));
}

void CellDateTimeEdit::setFormats(const QString &dateFormat, const QString &timeFormat)
{
    m_dateFormat = dateFormat;
    m_timeFormat = timeFormat;
    setDisplayFormat(timeFormat.isEmpty() ? dateFormat : dateFormat + QLatin1Char(' ') + timeFormat);
}

void CellDateTimeEdit::selectAllText()
{
    lineEdit()->selectAll();
}

QDateTime CellDateTimeEdit::parse(const QString &text, const QString &dateFormat, const QString &timeFormat,
                                  const QLocale &locale, const QTime &timeOfDay)
{
    const QString typed = text.simplified();
    if (typed.isEmpty() || dateFormat.isEmpty())
        return QDateTime();
    const QString full = timeFormat.isEmpty() ? dateFormat : dateFormat + QLatin1Char(' ') + timeFormat;
    QDateTime value = locale.toDateTime(typed, full.simplified());
    if (value.isValid())
        return value;
    const QDate day = locale.toDate(typed, dateFormat.simplified());
    if (day.isValid())
        return QDateTime(day, timeOfDay);
    return readDigits(typed, dateFormat, timeFormat, locale, timeOfDay);
}

QValidator::State CellDateTimeEdit::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    // Any text may stand while it is typed; only one that reads is a value.
    return dateTimeFromText(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

void CellDateTimeEdit::fixup(QString &input) const
{
    Q_UNUSED(input)
}

QDateTime CellDateTimeEdit::dateTimeFromText(const QString &text) const
{
    const QString dateFormat = m_dateFormat.isEmpty() ? displayFormat() : m_dateFormat;
    const QDateTime value = parse(text, dateFormat, m_timeFormat, locale(), dateTime().time());
    if (!value.isValid() || value < minimumDateTime() || value > maximumDateTime())
        return QDateTime();
    return value;
}

void CellDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    // A typed character goes into the text as typed; a separator does not jump to another field.
    if (typing) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}
