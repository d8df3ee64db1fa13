// The tool box's exports on demand: a client's interface file made again
// (receipt, sales order pick, stock status, works order, serial numbers),
// the delivery pre-alert e-mail, and the AR debit notes of one journal for
// the accounting system. A file is reported created only when it was.
#include "setup/UtilityTool.h"
#include "setup/UtilityOrderLookup.h"

#include "core/ControlState.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/DateBoxes.h"
#include "core/WaitCursor.h"
#include "exchange/InterfaceExport.h"
#include "output/MailAdvice.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {

// One row for each interface file. The row tells setUp which boxes to show and runInterfaceExport
// what to require and send, so a further export keyed by a document number, or by nothing, needs
// only a new row.
struct InterfaceExport
{
    QString tool;
    // Sent to the export in place of the tool code. The two differ for stock status, which sends
    // EXPORT_STOCK_PROCEDURE, and for works orders, which send EXPORT TRX MOVEMENT.
    QString exportType;
    QString keyLabel; // empty: no document number
    QString caller;
    // Start of the success message, shown together with the document number or date where there is
    // one.
    QString createdFor;
};

// Lives until the program ends, so a row's address from interfaceExport can be kept and used
// freely.
const QList<InterfaceExport> &interfaceExports()
{
    static const QList<InterfaceExport> exports{
        {QStringLiteral("EXPORT RECEIPT"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("Receipt No"),
         QStringLiteral("frmUtilityMiscell_1"), QStringLiteral("Interface file created for Receipt")},
        {QStringLiteral("EXPORT SALESORDER PICK"), QStringLiteral("EXPORT SALESORDER PICK"), QStringLiteral("Sales Order No"),
         QStringLiteral("frmUtilityMiscell_2"), QStringLiteral("Interface file created for Sales Order")},
        {QStringLiteral("EXPORT_STOCK_STATUS"), QStringLiteral("EXPORT_STOCK_PROCEDURE"), QString(),
         QStringLiteral("frmUtilityMiscell_3"), QStringLiteral("Interface file created for Stock Status")},
        {QStringLiteral("EXPORT WORKSORDER"), QStringLiteral("EXPORT TRX MOVEMENT"), QStringLiteral("Works Order"),
         QStringLiteral("frmUtilityMiscell_4"), QStringLiteral("Interface file created for Works Order")},
        {QStringLiteral("EXPORT_SERIAL"), QStringLiteral("EXPORT_SERIAL"), QString(), QStringLiteral("frmUtilityMiscell_5"),
         QStringLiteral("Interface file created for Serial Numbers")},
    };
    return exports;
}

// Returns null for the two tools outside the table, EMAIL_DO_ASN and AR_EXPORT_NAVISION_AX. setUp
// and update therefore deal with those two first and use the result without a test.
const InterfaceExport *interfaceExport(const QString &tool)
{
    for (const InterfaceExport &e : interfaceExports())
        if (e.tool == tool)
            return &e;
    return nullptr;
}

// The two tools with their own handling are listed by hand; the rest come from the table, so each
// of them has a row to be found.
QStringList exportCodes()
{
    QStringList codes{QStringLiteral("EMAIL_DO_ASN"), QStringLiteral("AR_EXPORT_NAVISION_AX")};
    for (const InterfaceExport &e : interfaceExports())
        codes << e.tool;
    return codes;
}

class InterfaceExportTool final : public UtilityTool
{
public:
    explicit InterfaceExportTool(frmUtilityMiscell *form)
        : UtilityTool(form, exportCodes())
    {
        fraARDataExport = addFrame(QStringLiteral("fraARDataExport"), QStringLiteral("AR Data Export"));
        txtJournalNo = makeLineEdit(fraARDataExport, QStringLiteral("txtJournalNo"));
        txtDebitNoteFrom = makeLineEdit(fraARDataExport, QStringLiteral("txtDebitNoteFrom"));
        txtDebitNoteTo = makeLineEdit(fraARDataExport, QStringLiteral("txtDebitNoteTo"));
        auto *grid = new QGridLayout(fraARDataExport);
        addField(grid, 0, 0, Translate(QStringLiteral("Journal Number")), txtJournalNo);
        addField(grid, 1, 0, Translate(QStringLiteral("Debit Note From")), txtDebitNoteFrom);
        addField(grid, 2, 0, Translate(QStringLiteral("Debit Note To")), txtDebitNoteTo);
    }

    void setUp() override
    {
        const QString tool = selectedTool();
        if (tool == u"AR_EXPORT_NAVISION_AX") {
            showFrame(fraARDataExport);
            // The code box holds a company for this tool, not a client, so the content and name
            // left from before are removed and the label changed.
            emptyCombo(codeBox());
            codeNameBox()->clear();
            codeLabel()->setText(Translate(QStringLiteral("Company")));
            return;
        }
        if (tool == u"EMAIL_DO_ASN") {
            showFrame(shared().fraUndoOrder);
            setUpdateCaption(QStringLiteral("Email PreAlert"));
            shared().lblOrder->setText(Translate(QStringLiteral("Delivery Order")));
            return;
        }
        const InterfaceExport *e = interfaceExport(tool);
        // The serial number export is keyed by a receipt date instead of a document number, so it
        // needs the date frame as well as the file frame below.
        if (tool == u"EXPORT_SERIAL") {
            showFrame(shared().fraClrDespatch);
            shared().lblDate->setText(QStringLiteral("Receipt Date"));
            // The file's prefix is asked here too, so no earlier tool's stays in use unseen.
            shared().txtFilePrefix->clear();
        }
        showFrame(shared().fraFileExport);
        // The stock status and serial number rows have no label, so the number box is hidden for
        // them. Visibility is set both ways because the shared box may have been hidden for the
        // tool before.
        const bool keyed = !e->keyLabel.isEmpty();
        shared().lblFileExport->setVisible(keyed);
        shared().txtOrderNo->setVisible(keyed);
        if (keyed)
            shared().lblFileExport->setText(Translate(e->keyLabel));
    }

    // The delivery orders of EMAIL_DO_ASN come from the order lookup the undo tools share.
    void orderDropDown() override { utility::orderLookup(selectedTool(), codeText(), shared().cboOrder); }

    // The last branch is reached only by codes from the table, which is why the row can be
    // dereferenced directly. A tool handled outside the table needs its own branch above it.
    void update() override
    {
        const QString tool = selectedTool();
        if (tool == u"AR_EXPORT_NAVISION_AX")
            Export_AR_Debit_Notes();
        else if (tool == u"EMAIL_DO_ASN")
            emailPreAlert();
        else
            runInterfaceExport(*interfaceExport(tool));
    }

    // Offers companies instead of clients for the debit note export and returns true. For the
    // other tools it returns false and touches nothing.
    bool codeDropDown() override
    {
        if (selectedTool() != u"AR_EXPORT_NAVISION_AX")
            return false;
        QString search = codeBox()->currentText();
        Select_Company(codeBox(), search, codeNameBox());
        return true;
    }

    // Looks the company's name up again from the code as it now stands, so a code typed by hand
    // gets its name too. The other tools get false, as in codeDropDown.
    bool codeLeft() override
    {
        if (selectedTool() != u"AR_EXPORT_NAVISION_AX")
            return false;
        codeNameBox()->setText(Get_Account_Company_Name(codeBox()->currentText()));
        return true;
    }

private:
    // Checks the client, then the key the row calls for, and only then starts the export. Each
    // failed check shows its message and leaves with no file made.
    void runInterfaceExport(const InterfaceExport &e)
    {
        const QString client = codeText();
        if (client.isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Error! Please specify client code."), {}, Msg::Critical);
            return;
        }
        // The key goes to the export and the other text to the message. Both stay empty for stock
        // status, which covers the client as a whole.
        QString key1;
        QString shown;
        if (e.tool == u"EXPORT_SERIAL") {
            const QDate date = boxDate(shared().txtDelivery->text());
            if (!date.isValid()) {
                Show_Message(QStringLiteral("Error! Invalid date."), shared().txtDelivery->text(), Msg::Critical);
                return;
            }
            // The date is sent in one fixed form, so 5 March 2024 goes out as 2024-03-05 however
            // it was typed, while the message repeats the user's own text.
            key1 = date.toString(QStringLiteral("yyyy-MM-dd"));
            shown = shared().txtDelivery->text();
        } else if (!e.keyLabel.isEmpty()) {
            key1 = shared().txtOrderNo->text().trimmed();
            // A blank document number would export every document.
            if (key1.isEmpty()) {
                refuseAt(shared().txtOrderNo, QStringLiteral("Error! Please specify ") + e.keyLabel + QStringLiteral("."), {}, Msg::Critical);
                return;
            }
            shown = key1;
        }
        // The success message hangs on the export's result, so a failed run adds none here.
        if (ExportProcedure(shared().txtFilePrefix->text(), e.exportType, client, key1, QString(), QString(), e.caller))
            Show_Message(e.createdFor, shown, Msg::Information);
    }

    // The delivery order is the text standing in the order box, which orderDropDown fills for the
    // client. Customer and attachment go in empty, and the current time is passed to the second.
    void emailPreAlert()
    {
        QString customer;
        QString attachment;
        EmailDeliveryASN(codeText(), customer, shared().cboOrder->currentText(), attachment,
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }

    // Only the journal number is required. The two debit note limits are sent as they stand, blank
    // ones included.
    void Export_AR_Debit_Notes()
    {
        using namespace TypeCode;
        if (txtJournalNo->text().trimmed().isEmpty()) {
            refuseAt(txtJournalNo, QStringLiteral("Please specify Journal Number."), Msg::OkOnly | Msg::Critical);
            return;
        }
        // Starts as false and is declared outside the inner block, so the wait cursor's scope has
        // ended before either message box opens.
        bool written = false;
        {
            WaitCursor wait;
            const QString command = Procedure_Call_Text(QStringLiteral("navision_ax_debit_note_export"))
                                        .arg(signedOnUserId(), C)
                                        .arg(codeBox()->currentText(), C)
                                        .arg(txtJournalNo->text(), C)
                                        .arg(txtDebitNoteFrom->text(), C)
                                        .arg(txtDebitNoteTo->text(), C);
            // The file is named after the journal, with blanks at the ends removed.
            QString fileName = txtJournalNo->text().trimmed();
            written = ExportGeneric(command, fileName, shared().chkHeader->isChecked(), QString(), QString(),
                                    QStringLiteral("frmUtilityMiscell_2"));
        }
        if (written)
            askBox(QStringLiteral("Data Export Completed."), Msg::OkOnly | Msg::Information);
        else
            askBox(QStringLiteral("Unable to complete Data Export"), Msg::OkOnly | Msg::Critical);
    }

    QGroupBox *fraARDataExport = nullptr;
    QLineEdit *txtJournalNo = nullptr;
    QLineEdit *txtDebitNoteFrom = nullptr;
    QLineEdit *txtDebitNoteTo = nullptr;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(InterfaceExportTool);

} // namespace wms
