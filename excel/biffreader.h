#ifndef BIFFREADER_H
#define BIFFREADER_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <memory>
#include <string>
#include <vector>

namespace VlExcel {

class BasicExcelWorksheet;

// Reads the cells of an Excel 97-2003 "Workbook" stream (BIFF8 records). Every length and
// offset is checked against the stream, so a damaged file fails instead of reading past it.
class BiffReader
{
public:
    explicit BiffReader(const QByteArray &stream);
    bool read(std::vector<std::unique_ptr<BasicExcelWorksheet>> &sheets);
    const std::string &error() const { return m_error; }

    // The "Workbook" (or older "Book") stream of an OLE compound file; empty when there is none.
    static QByteArray workbookStream(const QByteArray &file, std::string &error);
    // The same read from the file at path (in the file system's encoding) sector by sector,
    // so the file is never held whole beside its stream.
    static QByteArray workbookStreamOfFile(const char *path, std::string &error);
    static bool isDateFormat(const QString &code);

private:
    struct SheetEntry
    {
        quint32 offset = 0;
        QString name;
    };
    struct Rec
    {
        quint16 type = 0;
        int pos = 0;
        int len = 0;
    };

    bool next(int &pos, Rec &rec) const;
    bool readGlobals();
    bool readSheet(const SheetEntry &entry, BasicExcelWorksheet &sheet);
    void readSst(int pos, const Rec &first);
    void readFormat(const Rec &rec);
    bool isDateXf(int xf) const;
    double dateValue(int xf, double value) const;
    bool fail(const char *why);

    QByteArray m_data;
    std::vector<SheetEntry> m_sheets;
    QVector<QString> m_sst;
    QVector<quint16> m_xfFormats;
    QHash<int, QString> m_formats;
    bool m_1904 = false;
    bool m_encrypted = false;
    std::string m_error;
};

} // namespace VlExcel

#endif
