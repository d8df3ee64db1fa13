// The landed costing page of the receipt screen.
#include "inbound/ReceiptCostingPage.h"

#include "inbound/frmReceipt.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

namespace {
// The tag cbotxtCostID carries while the line is a service charge. grdCosting_Click puts the row's
// own code_type there instead, and Save_Costing_Line sends whichever tag is set as the line's
// type.
const QString kService = QStringLiteral("SERVICE");
} // namespace

// Order matters here: build() makes the widgets that wire() connects, and markSaved() comes last
// so that its snapshots hold the boxes as first shown and unsaved() starts out false.
ReceiptCostingPage::ReceiptCostingPage(frmReceipt *shell)
    : ScreenPage(QStringLiteral("COSTING"), shell)
    , m_shell(shell)
{
    build();
    wire();
    markSaved();
}

// The cost ID is added by hand because m_line does not bind it. Its text, tag and enabled state
// are handled separately wherever a line is loaded, saved or cleared.
QMap<QString, QString> ReceiptCostingPage::lineEntries() const
{
    QMap<QString, QString> values = m_line.values();
    values.insert(QStringLiteral("cost_id"), cbotxtCostID->currentText().trimmed());
    return values;
}

QMap<QString, QString> ReceiptCostingPage::pageEntries() const
{
    return {{QStringLiteral("local_currency"), cboLocalCurrency->currentText().trimmed()},
            {QStringLiteral("exchange_rate"), txtExchangeRate->text().trimmed()}};
}

// Takes both snapshots, the line's and the page's. Clear_Costing_Line calls markLineSaved() alone,
// so that emptying a line does not hide a currency or rate still unsaved.
void ReceiptCostingPage::markSaved()
{
    markLineSaved();
    m_savedPage = pageEntries();
}

// The entries are compared as text, not as numbers: a rate read as "1.5" and retyped as "1.50"
// counts as a change.
bool ReceiptCostingPage::unsaved() const
{
    return lineUnsaved() || pageEntries() != m_savedPage;
}

QWidget *ReceiptCostingPage::frame() const
{
    return fraCosting;
}

QString ReceiptCostingPage::client() const
{
    return m_shell->client();
}

QString ReceiptCostingPage::receiptNo() const
{
    return m_shell->receiptNo();
}

void ReceiptCostingPage::layOutGrid()
{
    Setup_Gridbox(QStringLiteral("RECEIPTCOSTING"), 1, grdCosting, m_shell);
}

// Rows() counts the heading row too, so 1 or less means the receipt has no cost lines yet and they
// are asked for. The snapshots are taken after both loads, so what was just read does not count as
// the user's change.
void ReceiptCostingPage::showPage()
{
    Load_Receipt_Costing();
    if (grdCosting->Rows() <= 1)
        Create_Costing_Lines();
    markSaved();
}

// Clear_Costing_Line marks only the line as saved. The closing markSaved() is needed for the
// emptied currency and rate, which would otherwise differ from the previous receipt's snapshot.
// The grid's rows are not touched here.
void ReceiptCostingPage::clearAll()
{
    Clear_Costing_Line();
    for (QLineEdit *e : {txtLCF, txtExchangeRate, txtInvoiceTotal, txtServiceTotal})
        e->clear();
    cboLocalCurrency->clear();
    cboLocalCurrency->setCurrentText(QString());
    markSaved();
}

void ReceiptCostingPage::build()
{
    fraCosting = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraCosting"));
    grdCosting = makeNamed<FlexGrid>(fraCosting, QStringLiteral("grdCosting"));
    (new QVBoxLayout(fraCosting))->addWidget(grdCosting);
    // The command frame is made on the shell rather than inside fraCosting, so the shell can place
    // it in its own command row.
    fraCostingCommand = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraCostingCommand"));
    cmdProcess = makeButton(fraCostingCommand, "cmdProcess", QStringLiteral("Post Costing"));
    (new QHBoxLayout(fraCostingCommand))->addWidget(cmdProcess);
    fraCosting->setTitle(QStringLiteral("Costing"));
    auto *page = new QGroupBox(fraCosting);
    auto *c = new QGridLayout(page);
    txtLine = makeLineEdit(page, QStringLiteral("txtLine"));
    takeNumbersOnly(txtLine);
    // The line number is never typed: it comes from a clicked row. Blank means a new line when
    // saving and the whole receipt when deleting.
    makeReadOnly(txtLine);
    txtLine->setAlignment(Qt::AlignCenter);
    cbotxtCostID = makeCombo(page, QStringLiteral("cbotxtCostID"));
    upperCaseTyping(cbotxtCostID);
    txtCostItemDesc = makeLineEdit(page, QStringLiteral("txtCostItemDesc"));
    makeReadOnly(txtCostItemDesc);
    txtCostGrade = makeLineEdit(page, QStringLiteral("txtCostGrade"), 20);
    txtCostUOM = makeLineEdit(page, QStringLiteral("txtCostUOM"), 20);
    txtCostQty = makeLineEdit(page, QStringLiteral("txtCostQty"), 20);
    txtCostQty->setAlignment(Qt::AlignRight);
    // These three follow from the line chosen: a grid click fills them from the stored line, and a
    // service charge gets the fixed values set in wire().
    for (QLineEdit *e : {txtCostGrade, txtCostUOM, txtCostQty})
        makeReadOnly(e);
    cboInvoiceCurrency = makeCombo(page, QStringLiteral("cboInvoiceCurrency"));
    upperCaseTyping(cboInvoiceCurrency);
    txtUnitCost = makeLineEdit(page, QStringLiteral("txtUnitCost"));
    takeNumbersOnly(txtUnitCost);
    txtUnitCost->setAlignment(Qt::AlignRight);
    cboLocalCurrency = makeCombo(page, QStringLiteral("cboLocalCurrency"));
    upperCaseTyping(cboLocalCurrency);
    txtExchangeRate = makeLineEdit(page, QStringLiteral("txtExchangeRate"), 20);
    takeNumbersOnly(txtExchangeRate);
    txtExchangeRate->setAlignment(Qt::AlignRight);
    txtInvoiceTotal = makeLineEdit(page, QStringLiteral("txtInvoiceTotal"), 20);
    txtServiceTotal = makeLineEdit(page, QStringLiteral("txtServiceTotal"), 20);
    txtLCF = makeLineEdit(page, QStringLiteral("txtLCF"), 20);
    for (QLineEdit *e : {txtInvoiceTotal, txtServiceTotal, txtLCF}) {
        makeReadOnly(e);
        e->setAlignment(Qt::AlignRight);
    }
    addField(c, 0, 0, QStringLiteral("Line #"), txtLine);
    addField(c, 0, 1, QStringLiteral("Product ID"), cbotxtCostID);
    addField(c, 0, 2, QStringLiteral("Description"), txtCostItemDesc);
    addField(c, 1, 0, QStringLiteral("Grade"), txtCostGrade);
    addField(c, 1, 1, QStringLiteral("UOM"), txtCostUOM);
    addField(c, 1, 2, QStringLiteral("Quantity"), txtCostQty);
    addField(c, 2, 0, QStringLiteral("Invoice Currency"), cboInvoiceCurrency);
    addField(c, 2, 1, QStringLiteral("Unit Price"), txtUnitCost);
    addField(c, 2, 2, QStringLiteral("Exchange Rate"), txtExchangeRate);
    addField(c, 3, 0, QStringLiteral("Local Currency"), cboLocalCurrency);
    addField(c, 3, 1, QStringLiteral("Invoice Total"), txtInvoiceTotal);
    addField(c, 3, 2, QStringLiteral("Services Charges"), txtServiceTotal);
    addField(c, 4, 0, QStringLiteral("Landed Cost Factor"), txtLCF);
    fraCosting->layout()->addWidget(page);
    // These names serve twice: m_line.load reads the answer's columns by them in grdCosting_Click,
    // and Save_Costing_Line asks m_line.text for them. Keep the spelling the same in both places.
    // The local currency and rate are left out because they belong to the page and outlast a
    // cleared line.
    m_line.bind(txtLine, QStringLiteral("Line_No"))
        .bind(txtCostGrade, QStringLiteral("Grade"))
        .bind(txtCostUOM, QStringLiteral("UOM"))
        .bind(txtCostQty, QStringLiteral("Qty"))
        .bind(cboInvoiceCurrency, QStringLiteral("invoice_Currency"))
        .bind(txtUnitCost, QStringLiteral("unit_cost"));
}


void ReceiptCostingPage::wire()
{
    connect(grdCosting, &FlexGrid::cellClicked, this, [this] { grdCosting_Click(); });
    grdCosting->loadsRowInto(fraCosting);
    // The costing list's current row is the line shown, none while a new line is.
    grdCosting->followShownRecord(0, txtLine);
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    // A service charge is entered as one unit, so its unit price is the whole charge. The grade,
    // unit and quantity boxes are read-only, so the user could not fill them for such a line.
    const auto serviceLine = [this] {
        setTag(cbotxtCostID, kService);
        txtCostUOM->setText(QStringLiteral("EA"));
        txtCostGrade->setText(QStringLiteral("01"));
        txtCostQty->setText(QStringLiteral("1"));
    };
    // The list offers service charges only. A product's ID reaches this box through a grid click,
    // which then locks the box.
    cbotxtCostID->onDropDown = [this, serviceLine] {
        Select_Parameter(QStringLiteral("SERVICE_CHARGE"), cbotxtCostID, txtCostItemDesc);
        serviceLine();
    };
    // A service charge typed shows its description and makes a service line,
    // as the list's choice does.
    showTypedCodeName(cbotxtCostID, txtCostItemDesc,
                      {QStringLiteral("Service charge"),
                       [](const QString &code) { return Get_Parameter_Description(QStringLiteral("SERVICE_CHARGE"), code); },
                       serviceLine});
    // Both currency boxes share one handler because the rate depends on the pair, whichever of the
    // two was changed.
    cboInvoiceCurrency->onDropDown = [this] { Pick_Costing_Currency(cboInvoiceCurrency); };
    cboLocalCurrency->onDropDown = [this] { Pick_Costing_Currency(cboLocalCurrency); };
}


void ReceiptCostingPage::Load_Receipt_Costing()
{
    // One row is kept for the headings. The other methods count on this when they take Rows()
    // below 2 as an empty list.
    grdCosting->setRows(1);
    const Procedure_Call_Text call = Procedure_Call_Text(QStringLiteral("receipt_costing_get")).arg(client(), C).arg(receiptNo(), C);
    const auto rows = ExecuteSQL(call);
    // A receipt without costing shows no totals of the receipt before.
    txtInvoiceTotal->clear();
    txtServiceTotal->clear();
    txtLCF->clear();
    // The query may fail or find nothing; the totals then stay blank. They are receipt totals, so
    // the first row is enough to read them from.
    if (rows && rows->rowCount() > 0) {
        txtInvoiceTotal->setText(rows->text(0, u"invoice_total"));
        txtServiceTotal->setText(rows->text(0, u"service_total"));
        txtLCF->setText(rows->text(0, u"lcf"));
        // A blank stored currency leaves the box as it is, so a currency already chosen is not
        // wiped by a reload.
        if (!rows->text(0, u"local_currency").trimmed().isEmpty())
            cboLocalCurrency->setCurrentText(rows->text(0, u"local_currency"));
    }
    // The local currency shown is the one stored.
    m_savedPage.insert(QStringLiteral("local_currency"), cboLocalCurrency->currentText().trimmed());
    loadGridRows(grdCosting, rows);
}

void ReceiptCostingPage::Create_Costing_Lines()
{
    if (receiptNo().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_costing_detail_create")).arg(client(), C).arg(receiptNo(), C).arg(signedOnUserId(), C),
                  true);
    // This reloads the list directly and not through showPage(), so a receipt for which no lines
    // could be made does not ask for them again and again.
    Load_Receipt_Costing();
}

void ReceiptCostingPage::grdCosting_Click()
{
    if (grdCosting->Rows() < 2)
        return;
    Costing_Previous_Row = Highlight_Grid_Row(Costing_Previous_Row, grdCosting);
    if (grdCosting->Row() < 1)
        return;
    // Column 0 holds the line number. The line is then read again by that number instead of being
    // copied from the grid's cells, so the boxes show what is stored now.
    const long line = grdCosting->TextMatrix(grdCosting->Row(), 0).toLong();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_costing_get"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(QString::number(line), N));
    // With no answer the boxes keep what they held, and the saved snapshot stays with them.
    if (!rows || rows->rowCount() == 0)
        return;
    m_line.load(*rows);
    Set_Combo_Text(cbotxtCostID, rows->text(0, u"Item_No"));
    // The tag must be set before the description is looked up, because it decides between the
    // product master and the service charge list.
    setTag(cbotxtCostID, rows->text(0, u"code_type"));
    txtCostItemDesc->setText(Tag(cbotxtCostID) != u"PRODUCT"
                                 ? Get_Parameter_Desc(QStringLiteral("SERVICE_CHARGE"), cbotxtCostID->currentText())
                                 : Get_Product_Description(client(), cbotxtCostID->currentText()));
    // An existing line keeps its ID; only its other entries can change. Clear_Costing_Line opens
    // the box again for a new line.
    Set_Control_Enabled(cbotxtCostID, false, 1);
    // Taken after the last box is filled, or the line just loaded would count as unsaved.
    markLineSaved();
}

void ReceiptCostingPage::Pick_Costing_Currency(QComboBox *currencyBox)
{
    // A rate is looked up only for a currency found: chosen from the list, or
    // typed and found in it (an unknown one is said by the box's check).
    if (!Select_Parameter(QStringLiteral("CURRENCY"), currencyBox))
        return;
    const Decimal rate = Fetch_Exchange_Rate(client(), cboInvoiceCurrency->currentText(), cboLocalCurrency->currentText());
    // A rate of zero or less leaves the exchange rate box alone, so a rate typed by hand survives
    // a pair with no usable rate.
    if (rate > Decimal())
        txtExchangeRate->setText(rate.shown());
}

void ReceiptCostingPage::Save_Costing_Line()
{
    // The rate goes as a number read in the workstation's own number format;
    // a text that is no number there is refused here, never guessed at.
    if (!numberBoxesValid({txtExchangeRate, txtUnitCost}))
        return;
    // The arguments go by position, so their order must stay as the procedure takes it. Bound
    // fields come from m_line, the rest straight from their boxes; the local currency, document
    // reference and rate are sent with every line.
    Procedure_Call_Text call(QStringLiteral("receipt_costing_update"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(m_line.text(QStringLiteral("Line_No")), N)
        .arg(Tag(cbotxtCostID), C)
        .arg(cbotxtCostID->currentText(), C)
        .arg(m_line.text(QStringLiteral("Grade")), C)
        .arg(m_line.text(QStringLiteral("UOM")), C)
        .arg(m_line.text(QStringLiteral("Qty")), N)
        .arg(m_line.text(QStringLiteral("invoice_Currency")), C)
        .arg(m_line.text(QStringLiteral("unit_cost")), N)
        .arg(cboLocalCurrency->currentText(), C)
        .arg(m_shell->documentRef(), C)
        .arg(txtExchangeRate->text(), N)
        .arg(signedOnUserId(), C);
    // The list is reloaded whether or not the save was accepted. That does not touch the line's
    // own boxes, which is why a refused line can stay for correcting.
    const bool saved = Run_Procedure(call, true);
    Load_Receipt_Costing();
    // A refused line stays as typed, to be put right and saved again; a saved
    // one took the local currency and rate with it.
    if (saved) {
        Clear_Costing_Line();
        markSaved();
    }
}

void ReceiptCostingPage::Delete_Costing_Line()
{
    // The line box alone decides how much is deleted. The same text goes to the procedure, so the
    // question asked and the deletion cover the same thing: line "3" means that line, blank the
    // receipt's whole costing.
    const QString question = txtLine->text().trimmed().isEmpty() ? QStringLiteral("Delete costing for receipt?")
                                                                  : QStringLiteral("Delete selected line?");
    if (askBox(Translate(question), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_costing_delete"))
                      .arg(client(), C)
                      .arg(receiptNo(), C)
                      .arg(txtLine->text(), N)
                      .arg(signedOnUserId(), C),
                  true);
    Load_Receipt_Costing();
}

void ReceiptCostingPage::clearRecord()
{
    // Clear empties the line only: it asks about the line's entries.
    if (mayLoseChanges(lineUnsaved(), Losing::Cleared))
        Clear_Costing_Line();
}

void ReceiptCostingPage::Clear_Costing_Line()
{
    m_line.clear();
    cbotxtCostID->clear();
    cbotxtCostID->setCurrentText(QString());
    // A line started from blank is a service charge until a grid click says otherwise; without
    // this reset the type of the line shown before would be saved with the new one.
    setTag(cbotxtCostID, kService);
    txtCostItemDesc->clear();
    Set_Control_Enabled(cbotxtCostID, true, 1);
    markLineSaved();
}

void ReceiptCostingPage::cmdProcess_Click()
{
    if (askBox(Translate(QStringLiteral("Receipt costing entry completed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_costing_post")).arg(client(), C).arg(receiptNo(), C).arg(signedOnUserId(), C),
                  false);
    // The posted costing is read back, and the page is then marked as saved so that leaving it
    // asks nothing.
    Load_Receipt_Costing();
    markSaved();
}

void ReceiptCostingPage::placeCommandFrame(QBoxLayout *row) const
{
    row->addWidget(fraCostingCommand);
}

// The command frame lies outside fraCosting, so hiding the page does not hide the button; the
// shell has to switch it separately.
void ReceiptCostingPage::showCommandFrame(bool shown)
{
    fraCostingCommand->setVisible(shown);
}

} // namespace wms

#include "moc_ReceiptCostingPage.cpp"
