// The print system, loaded by the program the first time it lists printers
// or prints: Qt's print support (and the print system's libraries behind it)
// stays out of the program's start-up.
#include "core/PrintSupport.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Holds no state: each call works on the QPrinter it is handed, so one object can serve all
// callers.
class QtPrintSupport final : public wms::PrintSupport
{
public:
    QList<Printer> printers() const override
    {
        QList<Printer> list;
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
            list << Printer{info.printerName(), info.makeAndModel()};
        return list;
    }

    Printer defaultPrinter() const override
    {
        // Without a default printer the info is null, and the answer is a default-built Printer,
        // not an error.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        return info.isNull() ? Printer() : Printer{info.printerName(), info.makeAndModel()};
    }

    std::unique_ptr<QPrinter> newPrinter(const QString &name) const override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // An empty name keeps the printer QPrinter chose itself, the system's default.
        if (!name.isEmpty())
            printer->setPrinterName(name);
        return printer;
    }

    void prepare(QPrinter &printer, const QString &documentName, const QPageLayout *layout) const override
    {
        // Full page puts the painting origin at the corner of the paper, not of its printable
        // area. A null layout leaves paper size and orientation alone.
        printer.setFullPage(true);
        if (layout)
            printer.setPageLayout(*layout);
        printer.setDocName(documentName);
    }

    bool execDialog(QPrinter &printer, QWidget *parent, int pageCount, PageChoice *choice) const override
    {
        QPrintDialog dialog(&printer, parent);
        // A known count offers the range 1 to pageCount; zero or less clears the options, so no
        // page range is offered.
        if (pageCount > 0)
            dialog.setMinMax(1, pageCount);
        else
            dialog.setOptions({});
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // Filled in even after a cancel, so it counts only when the answer is true. Other ranges,
        // such as a selection, leave the default PageChoice.
        if (choice) {
            *choice = PageChoice();
            if (printer.printRange() == QPrinter::PageRange)
                *choice = PageChoice{PageChoice::Pages, printer.fromPage(), printer.toPage()};
            else if (printer.printRange() == QPrinter::CurrentPage)
                choice->range = PageChoice::Current;
        }
        return accepted;
    }

    QString printerName(const QPrinter &printer) const override { return printer.printerName(); }

    bool failed(const QPrinter &printer) const override { return printer.printerState() == QPrinter::Error; }
};

} // namespace

extern "C" Q_DECL_EXPORT wms::PrintSupport *wms_print_support()
{
    static QtPrintSupport support;
    return &support;
}
