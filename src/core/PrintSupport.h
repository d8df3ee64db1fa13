#pragma once

#include <QList>
#include <QString>

#include <memory>

class QPageLayout;
class QPrinter;
class QWidget;

namespace wms {

// What the program needs of the print system (Qt's print support). It lives
// in a module (wms_print) that is loaded the first time the program lists
// printers or prints, so that start-up does not load the print libraries.
// The interface is inline only: the module needs nothing of the program.
class PrintSupport
{
public:
    struct Printer
    {
        QString name;
        QString makeAndModel;
    };
    // The pages a print dialog chose.
    struct PageChoice
    {
        enum Range { All, Pages, Current } range = All;
        int from = 0;
        int to = 0;
    };

    virtual ~PrintSupport() = default;

    virtual QList<Printer> printers() const = 0;
    // The workstation's default printer; an empty name when there is none.
    virtual Printer defaultPrinter() const = 0;
    // A high-resolution printer on the named queue (empty: the default one).
    virtual std::unique_ptr<QPrinter> newPrinter(const QString &name) const = 0;
    // Full page, the document's name and, when given, its page layout.
    virtual void prepare(QPrinter &printer, const QString &documentName, const QPageLayout *layout) const = 0;
    // The print dialog on printer; pages 1..pageCount (0: no page choice, no
    // options). False when cancelled; *choice gets the pages chosen.
    virtual bool execDialog(QPrinter &printer, QWidget *parent, int pageCount, PageChoice *choice) const = 0;
    virtual QString printerName(const QPrinter &printer) const = 0;
    // The printer reported an error while printing.
    virtual bool failed(const QPrinter &printer) const = 0;
};

// The print support, or nullptr with *error saying why it is missing.
PrintSupport *printSupport(QString *error = nullptr);

} // namespace wms
