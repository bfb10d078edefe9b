/*
 * Answers which printers exist and which page sizes each offers, through one replaceable source.
 * Callers ask current(), which hands out the installed provider or falls back to the one backed by
 * QPrinterInfo. The fixed provider answers the same questions from a list given at construction.
 */
#include "printerinfo.h"

#include <QPrinterInfo>

namespace {
const PrinterInfoProvider *s_installed = nullptr;
} // namespace

PrinterInfoProvider::~PrinterInfoProvider() = default;

const PrinterInfoProvider &PrinterInfoProvider::current()
{
    static const SystemPrinterInfo system;
    return s_installed ? *s_installed : system;
}

void PrinterInfoProvider::install(const PrinterInfoProvider *provider)
{
    // The bare pointer is kept, so the provider has to outlive its installation.
    s_installed = provider;
}

QStringList SystemPrinterInfo::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterInfo::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

QList<QPageSize> SystemPrinterInfo::supportedPageSizes(const QString &printerName) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // An unknown name yields a null info, answered with an empty list, as in the fixed provider.
    return info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
}

FixedPrinterInfo::FixedPrinterInfo(const QList<Printer> &printers, const QString &defaultName)
    : m_printers(printers)
    , m_default(defaultName)
{
}

QStringList FixedPrinterInfo::printerNames() const
{
    QStringList names;
    for (const Printer &printer : m_printers)
        names << printer.name;
    return names;
}

QString FixedPrinterInfo::defaultPrinterName() const
{
    return m_default;
}

QList<QPageSize> FixedPrinterInfo::supportedPageSizes(const QString &printerName) const
{
    for (const Printer &printer : m_printers) {
        if (printer.name == printerName)
            return printer.pageSizes;
    }
    return {};
}
