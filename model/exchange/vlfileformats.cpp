/*
 * Answers questions about file formats from one constant table. Lookups go by suffix, path or
 * dialog filter text and return a pointer into that table, or null when no row matches. isOffered
 * decides which rows belong to a given dialog, and both the filter list and the choice of save
 * format go through it, so the two agree. The row order also sets the default save format.
 */
#include "vlfileformats.h"

#include "vlinputfile.h"

#include <QFileInfo>

namespace {
using F = VLFileFormats;

// The order is that of the dialogs' filter lists.
const QVector<F::Format> kFormats = {
    {QStringLiteral("vlpx"), F::NativeReader, F::NativeWriter, false, true,
     QT_TRANSLATE_NOOP("QObject", "Velmora Project XML Files (*.vlpx)")},
    {QStringLiteral("pdf"), F::NoReader, F::PdfWriter, false, false, QT_TRANSLATE_NOOP("QObject", "Adobe PDF(*.pdf)")},
    {QStringLiteral("xlsx"), F::XlsxReader, F::XlsxWriter, true, false,
     QT_TRANSLATE_NOOP("QObject", "Excel Format(*.xlsx)")},
    {QStringLiteral("xls"), F::XlsReader, F::XlsWriter, true, false, QT_TRANSLATE_NOOP("QObject", "Excel Format(*.xls)")},
    {QStringLiteral("xml"), F::MsProjectReader, F::MsProjectWriter, false, true,
     QT_TRANSLATE_NOOP("QObject", "Microsoft Project XML Files (*.xml)")},
};
} // namespace

QString VLFileFormats::Format::filterText() const
{
    return QCoreApplication::translate("QObject", filter);
}

const QVector<VLFileFormats::Format> &VLFileFormats::formats()
{
    return kFormats;
}

// The suffix comes without its dot: "XML" finds the xml row, ".xml" finds nothing. The result
// points into the constant table, so callers must not delete it.
const VLFileFormats::Format *VLFileFormats::ofSuffix(const QString &suffix)
{
    for (const Format &format : kFormats) {
        if (format.suffix.compare(suffix, Qt::CaseInsensitive) == 0)
            return &format;
    }
    return nullptr;
}

const VLFileFormats::Format *VLFileFormats::ofPath(const QString &path)
{
    // "plan.tar.vlpx" is a .vlpx; QFileInfo::suffix() is the text after the last dot.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? nullptr : ofSuffix(suffix);
}

const VLFileFormats::Format *VLFileFormats::ofFilter(const QString &filter)
{
    const QString text = filter.trimmed();
    for (const Format &format : kFormats) {
        // The brackets are part of the match, so "(*.xls)" does not match the xlsx row. The
        // combined open filter ends in " *.xml)" rather than "(*.xml)" and so yields null.
        if (text.endsWith(QStringLiteral("(*.") + format.suffix + QLatin1Char(')'), Qt::CaseInsensitive))
            return &format;
    }
    return nullptr;
}

bool VLFileFormats::canRead(const QString &path)
{
    const Format *format = ofPath(path);
    return format && format->canRead();
}

bool VLFileFormats::isOffered(const Format &format, Offer offer)
{
    // Offers are derived from a row's fields: DocumentOffer gives vlpx and xml, WorkbookOffer
    // gives xlsx and xls. A new row joins each list its fields qualify it for.
    switch (offer) {
    case OpenOffer:
        return format.canRead();
    case SaveAsOffer:
        return format.canWrite();
    case DocumentOffer:
        return format.canWrite() && format.keepsDocument;
    case WorkbookOffer:
        return format.canWrite() && format.needsMapping;
    case PdfOffer:
        return format.writer == PdfWriter;
    }
    return false;
}

QString VLFileFormats::filters(Offer offer)
{
    QStringList list;
    QStringList patterns;
    for (const Format &format : kFormats) {
        if (!isOffered(format, offer))
            continue;
        list << format.filterText();
        patterns << QStringLiteral("*.") + format.suffix;
    }
    // Open shows every file it can read at once; the single formats follow.
    if (offer == OpenOffer)
        list.prepend(tr("All Project Files (%1)").arg(patterns.join(QLatin1Char(' '))));
    return list.join(QStringLiteral(";;"));
}

QStringList VLFileFormats::readSuffixes()
{
    QStringList suffixes;
    for (const Format &format : kFormats) {
        if (format.canRead())
            suffixes << format.suffix;
    }
    return suffixes;
}

// With SaveAsOffer and the xlsx filter, "plan.v2" becomes "plan.v2.xlsx", because "v2" is no known
// suffix. With DocumentOffer and the vlpx filter, "plan.pdf" becomes "plan.pdf.vlpx", since pdf is
// known but not offered there. The path changes only in this appending case; on a null result it
// is left as it came.
const VLFileFormats::Format *VLFileFormats::saveTarget(QString &path, const QString &selectedFilter, Offer offer)
{
    if (path.isEmpty())
        return nullptr;
    const Format *typed = ofPath(path);
    if (typed && isOffered(*typed, offer))
        return typed;
    const Format *chosen = ofFilter(selectedFilter);
    // A dialog that reports no filter means the first one it offered.
    for (auto it = kFormats.cbegin(); !chosen && it != kFormats.cend(); ++it) {
        if (isOffered(*it, offer))
            chosen = &*it;
    }
    if (!chosen || !isOffered(*chosen, offer))
        return nullptr;
    path += chosen->dottedSuffix();
    return chosen;
}

QString VLFileFormats::openRefusal(const QString &path)
{
    // The suffix is checked first, so a pdf, which has a writer but no reader, is refused here
    // before VLInputFile is asked.
    if (!canRead(path))
        return tr("Cannot open \"%1\": the program does not read this kind of file.").arg(path);
    return VLInputFile::refusal(path);
}
