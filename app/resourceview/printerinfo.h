#ifndef PRINTERINFO_H
#define PRINTERINFO_H

#include <QList>
#include <QPageSize>
#include <QStringList>

// Where the print page learns which printers there are and which page sizes each offers: the
// system's printers unless another provider is installed. Tests install one of their own, since
// a test machine has no printer.
class PrinterInfoProvider
{
public:
    virtual ~PrinterInfoProvider();

    virtual QStringList printerNames() const = 0;
    // Empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    virtual QList<QPageSize> supportedPageSizes(const QString &printerName) const = 0;

    // The installed provider, the system's when none is.
    static const PrinterInfoProvider &current();
    // Installs provider (not owned; nullptr puts the system's back). Takes effect for print pages
    // built afterwards and for printer choices made afterwards.
    static void install(const PrinterInfoProvider *provider);
};

// The printers of the system, through QPrinterInfo.
class SystemPrinterInfo : public PrinterInfoProvider
{
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    QList<QPageSize> supportedPageSizes(const QString &printerName) const override;
};

// A fixed list of printers and their page sizes.
class FixedPrinterInfo : public PrinterInfoProvider
{
public:
    struct Printer
    {
        QString name;
        QList<QPageSize> pageSizes;
    };

    explicit FixedPrinterInfo(const QList<Printer> &printers, const QString &defaultName = QString());

    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    QList<QPageSize> supportedPageSizes(const QString &printerName) const override;

private:
    QList<Printer> m_printers;
    QString m_default;
};

#endif
