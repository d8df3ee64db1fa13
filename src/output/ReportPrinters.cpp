#include "output/ReportPrinters.h"

#include "core/PrintSupport.h"

#include <QPrinter>

#include <optional>

namespace wms {

bool PrinterSystem::choosePrinter(QWidget *parent)
{
    return false;
}

namespace {

// The print system (CUPS on Linux) as Qt sees it, through the print module.
// Without the module there are no printers and nothing prints.
class SystemPrinters final : public PrinterSystem
{
public:
    QList<PrinterEntry> installedPrinters() const override
    {
        QList<PrinterEntry> printers;
        if (PrintSupport *support = printSupport())
            for (const PrintSupport::Printer &printer : support->printers())
                printers << entryOf(printer);
        return printers;
    }

    PrinterEntry defaultPrinter() const override
    {
        PrintSupport *support = printSupport();
        const PrintSupport::Printer printer = support ? support->defaultPrinter() : PrintSupport::Printer();
        return printer.name.isEmpty() ? PrinterEntry() : entryOf(printer);
    }

    std::unique_ptr<QPrinter> makePrinter(const PrinterEntry &entry) const override
    {
        PrintSupport *support = printSupport();
        return support ? support->newPrinter(entry.deviceName) : nullptr;
    }

    bool choosePrinter(QWidget *parent) override
    {
        PrintSupport *support = printSupport();
        if (!support)
            return false;
        std::unique_ptr<QPrinter> printer = support->newPrinter(QString());
        if (!support->execDialog(*printer, parent, 0, nullptr))
            return false;
        // The chosen printer becomes the one the program prints on.
        const QString name = support->printerName(*printer);
        setCurrentPrinter(PrinterEntry{name, QStringLiteral("CUPS"), name});
        return true;
    }

private:
    static PrinterEntry entryOf(const PrintSupport::Printer &printer)
    {
        // CUPS names a queue by its device name; the "port" is that queue too.
        return PrinterEntry{printer.name, printer.makeAndModel.isEmpty() ? QStringLiteral("CUPS") : printer.makeAndModel,
                            printer.name};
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
