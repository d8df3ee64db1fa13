#pragma once

#include <QList>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace wms {

// One printer installed on the workstation.
struct PrinterEntry
{
    QString deviceName;
    QString driverName;
    QString port;

    bool isNull() const { return deviceName.isEmpty(); }
    bool operator==(const PrinterEntry &other) const = default;
};

// The workstation's printers. The default one reads them from the print
// system; tests install a list of their own whose printers write PDF files.
class PrinterSystem
{
public:
    virtual ~PrinterSystem() = default;

    virtual QList<PrinterEntry> installedPrinters() const = 0;
    // The workstation's default printer; a null entry when there is none.
    virtual PrinterEntry defaultPrinter() const = 0;
    // A printer device ready to print on entry.
    virtual std::unique_ptr<QPrinter> makePrinter(const PrinterEntry &entry) const = 0;
    // Lets the user choose a printer that becomes the workstation default;
    // false when cancelled or failed.
    virtual bool choosePrinter(QWidget *parent);
};

PrinterSystem &printerSystem();
// Installs another printer system (tests); nullptr puts the print system back.
void installPrinterSystem(PrinterSystem *system);

// The program's current printer: the one the program's own printing uses
// (report runs select theirs and set this one back afterwards). It starts as
// the workstation's default printer.
PrinterEntry currentPrinter();
void setCurrentPrinter(const PrinterEntry &printer);
// Forgets the program's choice, so that the default printer is current again.
void resetCurrentPrinter();

} // namespace wms
