#ifndef VLFILEFORMATS_H
#define VLFILEFORMATS_H

#include "vlganttmodule_export.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// The one list of the file formats the program knows: every route that opens, drops, receives,
// saves or exports a file takes the suffix, the reader or writer and the dialog filter from
// here. A suffix matches whatever its case. Adding a format is one row and its reader or writer.
class VLGANTTMODULE_EXPORT VLFileFormats
{
    Q_DECLARE_TR_FUNCTIONS(VLFileFormats)

public:
    enum Reader { NoReader, NativeReader, MsProjectReader, XlsReader, XlsxReader };
    enum Writer { NoWriter, NativeWriter, MsProjectWriter, XlsWriter, XlsxWriter, PdfWriter };

    struct Format {
        QString suffix;      // lower case, without the dot
        Reader reader;
        Writer writer;
        bool needsMapping;   // the column-mapping dialog runs before the reader or the writer
        bool keepsDocument;  // a save in it makes the document stand for the file (Save, the close question)
        const char *filter;  // the dialog filter, translated in the QObject context

        bool canRead() const { return reader != NoReader; }
        bool canWrite() const { return writer != NoWriter; }
        QString filterText() const;
        QString dottedSuffix() const { return QLatin1Char('.') + suffix; }
    };

    // The formats a dialog offers.
    enum Offer {
        OpenOffer,      // every readable format, after a first filter that lists them all
        SaveAsOffer,    // every writable format
        DocumentOffer,  // the formats that keep the document (Save, the close question)
        WorkbookOffer,  // the Excel formats of the Export page
        PdfOffer,       // the PDF command
    };

    static const QVector<Format> &formats();
    // The format of the path's suffix, or null.
    static const Format *ofPath(const QString &path);
    static const Format *ofSuffix(const QString &suffix);
    // The format whose filter pattern "(*.suffix)" the filter text ends in, or null.
    static const Format *ofFilter(const QString &filter);

    static bool canRead(const QString &path);
    static bool isOffered(const Format &format, Offer offer);
    // The filter list of a file dialog: ";;"-joined, in the table's order.
    static QString filters(Offer offer);
    // The suffixes read, lower case ("vlpx", "xml", ...).
    static QStringList readSuffixes();

    // The format a save writes and the path it writes to. A typed suffix of an offered format
    // picks that format and is kept; otherwise the selected filter's format, with its suffix
    // appended (the first offered format when the filter names none). Null when the filter
    // names a format that is not offered.
    static const Format *saveTarget(QString &path, const QString &selectedFilter, Offer offer);

    // Why the file cannot be opened as this kind of input: not a known readable format, missing,
    // a folder, a FIFO or a device; empty when it may be read.
    static QString openRefusal(const QString &path);
};

#endif
