#ifndef CELLDATETIMEEDIT_H
#define CELLDATETIMEEDIT_H

#include <QDateTimeEdit>
#include <QLocale>

// The Start and Finish cells' editor. It takes text as a line edit does: the date and time in
// the format the cell shows, separators and all, or their digits alone. What does not read
// puts the old value back when the edit ends. The calendar drop-down stays.
class CellDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit CellDateTimeEdit(QWidget *parent = nullptr);

    // The date part and the time part of the shown format; they are shown joined by a space.
    void setFormats(const QString &dateFormat, const QString &timeFormat);
    // Selects the whole text, so that what is typed next replaces it.
    void selectAllText();

    // Reads a typed date and time: in the format (any run of spaces counting as one), the date
    // part alone (at the given time of day), or the digits of either with the separators left
    // out. Invalid when the text reads in none of these ways.
    static QDateTime parse(const QString &text, const QString &dateFormat, const QString &timeFormat,
                           const QLocale &locale, const QTime &timeOfDay);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_dateFormat;
    QString m_timeFormat;
};

#endif
