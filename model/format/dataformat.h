#ifndef DATAFORMAT_H
#define DATAFORMAT_H

#include "vlganttmodule_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QDomDocument;
class QDomElement;

// Formats and parses numbers, dates, durations and currencies by format code, with the
// per-language tables of date formats, currencies and units. Numbers always use the C form:
// "." as decimal point, "," as group separator.
class VLGANTTMODULE_EXPORT DataFormat
{
public:
    // One entry of the unit and currency tables.
    struct VLGANTTMODULE_EXPORT FmtUnit {
        QString localName;
        QString code;
        QString symbol;
        QString displayString() const;
    };

    // Numbers
    static QString formatNumber(double value, int groupSize, int decimals, int roundDigits);
    static QString numberStringFromString(QString text, int decimals);
    static void formatInfo(const QString &format, int &groupSize, int &decimals, QString &unit);
    static void formatInfo2(const QString &format, QVector<int> &groupSizes, QVector<int> &decimals,
                            QStringList &units);
    static QString fmlFormat(const QByteArray &format, double value, QByteArray unit);
    static QString formatFraction(double value);

    // Choice lists ("a;b;c", or "VLDATEFORMAT" for the date formats); positions count from 1.
    static int lookUpU(const QString &list, const QString &text);
    static QString indexU(int position, const QString &list);
    static int lookUp(const QByteArray &list, const QByteArray &text);
    static QByteArray index(int position, const QByteArray &list);

    static bool isAbsReal(const QString &text, double &value);
    static bool isAbsBool(const QString &text, bool &value);
    static bool isAbsString(const QString &text, QString &value);
    static QString spanInclude(const QString &text, const QString &chars);
    static QString spanExclude(const QString &text, const QString &chars);
    static int numberUnitIndex(const QString &text);

    // Per-language tables
    static void init();
    static bool loadLocalize();
    static bool loadLocalizeFile(const QString &path);
    static QString localizePath();
    static void loadBuiltinDefaults();
    static void applyLocalize(const QDomDocument &doc);

    // The current date format and currency, with fallbacks when a table is short or empty.
    static QString currentDateFormat();
    static FmtUnit currentCurrency();
    static QString formatCost(double value);

    // Dates as serial day numbers (days since 30 December 1899 00:00, wall-clock time)
    static bool daysFromDateString(const QString &text, const QString &format, double &days);
    static bool dayMinuteFromDateString(const QString &text, const QString &format, double &days,
                                        int &minuteOfDay);
    static QString daysToDateString(double days, const QString &format);
    static double dateTimeToDouble(QDateTime moment);
    static QDateTime getDateTimeByDateTimeText(const QString &text, bool todayIfEmpty);

    // Durations in days
    static double timeToDuration(int days, int hours, int minutes, int seconds);
    static void durationToTime(double value, int &days, int &hours, int &minutes, int &seconds);
    static QString formatDuration(double &value, const QString &code);
    static QString durationToString(double value, const QString &format);
    static double durationFromString(const QString &text, const QString &format);

    static int currencyUnitIndex(const QString &text);

    // --- Typed values by format code
    // The data type of a value; any other value (9 included) reads and writes like DtText.
    enum eDataType {
        DtText = 0,
        DtMeasure = 1,    // a length in pixels, shown in the code's units
        DtDate = 2,       // serial day number
        DtDuration = 3,   // days
        DtNumber = 4,     // number or currency amount
        DtBool = 5,
        DtChoice = 6,
        DtPercent = 7,    // a fraction, shown in percent
        DtScientific = 8,
        DtPlainText = 10
    };
    static void generateFormats(QList<QString> &formats, eDataType type, bool grouping, int decimals,
                                int unitIndex, const QString &unitText);
    static QString numberToString(double value, const QString &format, eDataType type);
    static double numberFromString(const QString &text, const QString &format, unsigned int type);
    static double numberFromStringMU(const QString &text, const QVector<QString> &units);
    static double numberFromStringSU(const QString &text, const QString &unit);
    static QString stringToString(QString text, QString format, eDataType type);
    static QString stringFromString(const QString &text, const QString &list, unsigned int type);
    static void parseFromFormula(QString formula, QByteArray &format, QVariant &result, QVariant input);

    static QVector<FmtUnit> s_numberUnits;
    static QVector<FmtUnit> s_currencyUnits;
    static int s_deftCurrencyFmt;
    static QStringList s_dateFormats;
    static int s_deftDateFmt;
    static QVector<QString> s_durUnits;
    static QString s_dtUnits[8];
    static QString s_strFormts[3];
    static bool s_inited;

    // Set by the settings reader before init(): the date format text and currency code the
    // user chose; empty when the user chose none.
    static QString s_userDateFormat;
    static QString s_userCurrency;

    static const QString m_fpInche;
    static const QString m_fpIncheFrac;
    static const QString m_fpIncheFracBrev;

    static const QString s_fallbackDateFormat;
    static const QString s_fallbackCurrency;

private:
    DataFormat() = delete;
    static QStringList choiceEntries(const QString &list);
    static void readFormatSegment(const QString &segment, QVector<int> &groupSizes, QVector<int> &decimals);
    static void readDtUnits(const QDomElement &group);
    static void readStrings(const QDomElement &group);
    static void readDurations(const QDomElement &group);
    static void readDates(const QDomElement &group);
    static void readUnits(const QDomElement &group);
    static void readCurrencies(const QDomElement &group);
};

#endif
