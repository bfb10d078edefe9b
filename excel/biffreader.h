#ifndef BIFFREADER_H
#define BIFFREADER_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <string>
#include <vector>

namespace VlExcel {

class BiffCellSink;
class BiffRecordInput;

// Reads the cells of an Excel 97-2003 "Workbook" stream (BIFF8 records) record by record and
// gives them to a sink. Every length and offset is checked against its record, so a damaged
// file fails instead of reading past it.
class BiffReader
{
public:
    explicit BiffReader(BiffRecordInput &input);
    // False, with error(), when the workbook or one of its sheets cannot be read; the sink may
    // then have taken the cells of the sheets before it.
    bool read(BiffCellSink &sink);
    const std::string &error() const { return m_error; }

    static bool isDateFormat(const QString &code);

private:
    struct SheetEntry
    {
        quint32 offset = 0;
        QString name;
    };

    bool readGlobals();
    bool readSheet(const SheetEntry &entry, BiffCellSink &sink);
    void readCell(BiffCellSink &sink);
    void readFormula(BiffCellSink &sink, quint16 row, quint16 col, int xf);
    void keepNumber(BiffCellSink &sink, quint16 row, quint16 col, int xf, double value, bool isInt);
    void keepText(BiffCellSink &sink, quint16 row, quint16 col, const QString &text);
    void readSst();
    void readFormat(const QByteArray &d);
    bool isDateXf(int xf) const;
    double dateValue(int xf, double value) const;
    bool fail(const char *why);

    BiffRecordInput &m_in;
    std::vector<SheetEntry> m_sheets;
    QVector<QString> m_sst;
    QVector<quint16> m_xfFormats;
    QHash<int, QString> m_formats;
    bool m_1904 = false;
    bool m_encrypted = false;
    // A formula's text result comes in the STRING record that follows it.
    bool m_pendingString = false;
    quint16 m_pendingRow = 0;
    quint16 m_pendingCol = 0;
    std::string m_error;
};

} // namespace VlExcel

#endif
