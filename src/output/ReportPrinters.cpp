#include "output/ReportPrinters.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace wms {

bool PrinterSystem::choosePrinter(QWidget *parent)
{
    return false;
}

namespace {

// The print system (CUPS on Linux) as Qt sees it.
class SystemPrinters final : public PrinterSystem
{
public:
    QList<PrinterEntry> installedPrinters() const override
    {
        QList<PrinterEntry> printers;
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
            printers << entryOf(info);
        return printers;
    }

    PrinterEntry defaultPrinter() const override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        return info.isNull() ? PrinterEntry() : entryOf(info);
    }

    std::unique_ptr<QPrinter> makePrinter(const PrinterEntry &entry) const override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!entry.isNull())
            printer->setPrinterName(entry.deviceName);
        return printer;
    }

    bool choosePrinter(QWidget *parent) override
    {
        QPrinter printer;
        QPrintDialog dialog(&printer, parent);
        dialog.setOptions({});
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The chosen printer becomes the one the program prints on.
        setCurrentPrinter(PrinterEntry{printer.printerName(), QStringLiteral("CUPS"), printer.printerName()});
        return true;
    }

private:
    static PrinterEntry entryOf(const QPrinterInfo &info)
    {
        // CUPS names a queue by its device name; the "port" is that queue too.
        return PrinterEntry{info.printerName(), info.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : info.makeAndModel(),
                            info.printerName()};
    }
};

PrinterSystem *g_installed = nullptr;
std::optional<PrinterEntry> g_current;

} // namespace

PrinterSystem &printerSystem()
{
    static SystemPrinters system;
    return g_installed ? *g_installed : system;
}

void installPrinterSystem(PrinterSystem *system)
{
    g_installed = system;
    g_current.reset();
}

PrinterEntry currentPrinter()
{
    if (g_current)
        return *g_current;
    return printerSystem().defaultPrinter();
}

void setCurrentPrinter(const PrinterEntry &printer)
{
    g_current = printer;
}

void resetCurrentPrinter()
{
    g_current.reset();
}

} // namespace wms
