/*
 * Edits one billable activity line: the fields are filled from a row picked in the shell's grid,
 * the amount follows quantity and rate as they change, and the line is saved or deleted through
 * stored procedures. Three pieces of state tie the boxes to that line: the tag on txtLine holds
 * its grid row, m_rowId its database row, and m_readQuantities the unrounded quantities behind the
 * texts shown. clearLine resets all three together. The billing group decides which service codes
 * are listed, and the service code which units and rate are offered, so those handlers refill one
 * list from the other.
 */
#include "finance/BillingEntryPages.h"

#include <QPointer>

#include "finance/frmK7VBillingEntry.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "finance/JobCostFigures.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// Selects a code in a list, adding it first when it is missing and not blank.
void selectAdding(QComboBox *box, const QString &code, bool insertFirst = false)
{
    if (Find_In_List(code, box))
        return;
    // This branch has no blank test: a missing code, even an empty one, becomes entry 0 and is
    // selected. The other branch leaves a blank code out of the list.
    if (insertFirst) {
        box->insertItem(0, code);
        box->setCurrentIndex(0);
    } else if (!code.trimmed().isEmpty()) {
        box->addItem(code);
        // Adding an entry does not move a selection the list already has, so the code is looked up
        // again to select it.
        Find_In_List(code, box);
    }
}
} // namespace

// The boxes are children of fraMaintain, while the signal connections name this page as their
// context, so Qt drops them when the page is destroyed and no handler runs on a page that is gone.
BillingLinesPage::BillingLinesPage(frmK7VBillingEntry *shell)
    : ScreenPage(QStringLiteral("MAINTAIN"), shell)
    , m_shell(shell)
{
    fraMaintain = makeFrame(shell, QStringLiteral("fraMaintain"), QStringLiteral("Billable Activity Maintenance"));
    txtRef = makeLineEdit(fraMaintain, QStringLiteral("txtRef"), 30);
    upperCaseTyping(txtRef);
    cmdDocRefHelp = makeButton(fraMaintain, QStringLiteral("cmdDocRefHelp"), QStringLiteral("..."));
    describeButton(cmdDocRefHelp, QStringLiteral("Source documents waiting for billing"));
    txtLine = makeLineEdit(fraMaintain, QStringLiteral("txtLine"), 6);
    takeNumbersOnly(txtLine);
    cboBillingGroup = makeCombo(fraMaintain, QStringLiteral("cboBillingGroup"));
    cboBillCode = makeCombo(fraMaintain, QStringLiteral("cboBillCode"));
    upperCaseTyping(cboBillCode);
    txtItem = makeLineEdit(fraMaintain, QStringLiteral("txtItem"), 30);
    upperCaseTyping(txtItem);
    cmdItemHelp = makeButton(fraMaintain, QStringLiteral("cmdItemHelp"), QStringLiteral("..."));
    describeButton(cmdItemHelp, QStringLiteral("Items of the client"));
    txtDescription = makeLineEdit(fraMaintain, QStringLiteral("txtDescription"), 100);
    txtItemDescription = makeLineEdit(fraMaintain, QStringLiteral("txtItemDescription"));
    makeReadOnly(txtItemDescription);
    cboBillUOM = makeCombo(fraMaintain, QStringLiteral("cboBillUOM"));
    txtBillQuantity = makeLineEdit(fraMaintain, QStringLiteral("txtBillQuantity"), 20);
    takeNumbersOnly(txtBillQuantity);
    txtUnitRate = makeLineEdit(fraMaintain, QStringLiteral("txtUnitRate"), 20);
    takeNumbersOnly(txtUnitRate);
    // Read-only because the amount is a result: ComputeAmount writes it, and cmdSave does not send
    // it.
    txtAmount = makeLineEdit(fraMaintain, QStringLiteral("txtAmount"), 20);
    makeReadOnly(txtAmount);
    cboItemUOM = makeCombo(fraMaintain, QStringLiteral("cboItemUOM"));
    txtItemQty = makeLineEdit(fraMaintain, QStringLiteral("txtItemQty"), 20);
    takeNumbersOnly(txtItemQty);
    auto *g = new QGridLayout(fraMaintain);
    addField(g, 0, 0, QStringLiteral("Source Document Ref"), withButton(txtRef, cmdDocRefHelp));
    addField(g, 0, 1, QStringLiteral("Line #"), txtLine);
    addField(g, 0, 2, QStringLiteral("Billing Group"), cboBillingGroup);
    addField(g, 1, 0, QStringLiteral("Billable Service Code"), cboBillCode);
    addField(g, 1, 1, QStringLiteral("Item Code"), withButton(txtItem, cmdItemHelp));
    addField(g, 1, 2, QStringLiteral("Item Description"), txtItemDescription);
    addField(g, 2, 0, QStringLiteral("Billable Service Description"), txtDescription, 3);
    addField(g, 3, 0, QStringLiteral("Billing UOM"), cboBillUOM);
    addField(g, 3, 1, QStringLiteral("Quantity"), txtBillQuantity);
    addField(g, 3, 2, QStringLiteral("Unit Rate"), txtUnitRate);
    addField(g, 4, 0, QStringLiteral("Amount"), txtAmount);
    addField(g, 4, 1, QStringLiteral("Item UOM"), cboItemUOM);
    addField(g, 4, 2, QStringLiteral("Item Quantity"), txtItemQty);

    cboBillCode->onDropDown = [this] { cboBillCode_DropDown(); };
    // A service code typed is found through its list as choosing it there, or said and kept.
    takeTypedCode(cboBillCode);
    // Leaving a box reloads what depends on it: the group refills the service codes, the code
    // refills the billing units.
    onFocusOut(cboBillCode, [this] { cboBillCode_LostFocus(); });
    onFocusOut(cboBillingGroup, [this] { cboBillingGroup_LostFocus(); });
    // textChanged fires for setText and clear as well as for typing, so loading a line, clearing
    // it or fetching a rate also works the amount out again without calling ComputeAmount.
    connect(txtBillQuantity, &QLineEdit::textChanged, this, [this] { ComputeAmount(); });
    connect(txtUnitRate, &QLineEdit::textChanged, this, [this] { ComputeAmount(); });
    connect(cmdItemHelp, &QPushButton::clicked, this, [this] {
        QString search = txtItem->text();
        Select_Item(txtItem, m_shell->client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItemDescription);
        // With the item box still empty after the lookup there is no item to list units for, so
        // the tooltip, the units and the focus stay as they were.
        if (!txtItem->text().trimmed().isEmpty()) {
            txtItem->setToolTip(txtItemDescription->text());
            Load_UOM_Combo(cboItemUOM, m_shell->client(), txtItem->text());
            Set_Focus_Safe(cboItemUOM);
        }
    });
    // An item typed shows its description and units as the list's choice does.
    showTypedCodeName(txtItem, txtItemDescription,
                      {QStringLiteral("Item"),
                       [this](const QString &code) { return Get_Product_Description(m_shell->client(), code); },
                       [this] {
                           txtItem->setToolTip(txtItemDescription->text());
                           Load_UOM_Combo(cboItemUOM, m_shell->client(), txtItem->text());
                       },
                       [this] { txtItem->setToolTip(QString()); }});
    connect(cmdDocRefHelp, &QPushButton::clicked, this, [this] {
        Popup_Select_Row(QStringLiteral("BILLABLE"), txtRef, {m_shell->client(), txtRef->text(), QStringLiteral("WAITING")});
    });
}

QWidget *BillingLinesPage::frame() const
{
    return fraMaintain;
}

QWidget *BillingLinesPage::lineKey() const
{
    return txtLine;
}

QComboBox *BillingLinesPage::billingGroupBox() const
{
    return cboBillingGroup;
}

QString BillingLinesPage::lineNo() const
{
    return txtLine->text();
}

// The tag is the position of the line in the grid, kept as text, and is not the line number typed
// in the box. DeleteLine uses it to find the grid row to take out.
QString BillingLinesPage::lineRowTag() const
{
    return Tag(txtLine);
}

// The Debit Note tab's toggleRow sets this too when a row is ticked, so the tag is not written by
// loadLine alone.
void BillingLinesPage::setLineRowTag(const QString &row)
{
    setTag(txtLine, row);
}

void BillingLinesPage::clearLine()
{
    // txtAmount must stay last: clearing the quantity and the rate fires ComputeAmount, which
    // writes to txtAmount again, and only a later clear leaves it blank.
    for (QLineEdit *box : {txtRef, txtLine, txtDescription, txtBillQuantity, txtUnitRate, txtItem, txtItemQty, txtAmount})
        box->clear();
    setTag(txtLine, QString());
    // From here on a save or a delete sends an empty row id and no longer names the row that was
    // loaded.
    m_rowId.clear();
    // The remembered quantities belong to the line just cleared. If 2.3333 had been shown as 2.33
    // and its entry were kept, typing 2.33 for the next line would send 2.3333.
    m_readQuantities.clear();
    // The service codes are listed per billing group, so they go altogether; the other lists keep
    // their entries and only lose the choice.
    clearList(cboBillCode);
    for (QComboBox *box : {cboBillingGroup, cboBillUOM, cboItemUOM})
        setListIndex(box, -1);
}

// The quantity goes through boxNumber, so the amount rests on the number read and not on its
// shortened text: 2.3333 shown as 2.33 at a rate of 3 is worked out from 6.9999, not 6.99. The
// rate can be taken as shown, since loadLine and BillCodeRate write it with every digit.
void BillingLinesPage::ComputeAmount()
{
    // The amount in the line's currency, rounded as the database rounds it on saving.
    txtAmount->setText(moneyText(
        moneyAmount(Decimal::typed(boxNumber(txtBillQuantity)), Decimal::typed(txtUnitRate->text()), Decimal::Places),
        m_shell->currency()));
}

void BillingLinesPage::showQuantity(QLineEdit *box, const QVariant &read, const QString &unit)
{
    // A null quantity shows as a blank box, not as zero.
    const QString shown = read.isNull() ? QString() : quantityText(Decimal::value(read), unit);
    // The pair is stored before the text is set, because setText fires ComputeAmount at once and
    // boxNumber must already find the new entry. The other way round, the amount would be worked
    // out from the shortened text.
    m_readQuantities.insert(box, {shown, read});
    box->setText(shown);
}

// No flag records that the user edited the box; the texts are compared each time. One changed
// character makes the typed text count, and typing the shown text back brings the number read
// back. A box without an entry, as after clearLine, sends its text.
QString BillingLinesPage::boxNumber(const QLineEdit *box) const
{
    const auto read = m_readQuantities.constFind(box);
    return read != m_readQuantities.constEnd() && box->text() == read->first ? numberShown(read->second) : box->text();
}

// Saves the line shown, new or loaded. Until the database accepts it the boxes keep what was
// typed, so the user can correct it and save again; only an accepted line is cleared away to make
// room for the next.
void BillingLinesPage::cmdSave()
{
    if (!m_shell->referenceOpen()) {
        Show_Message(QStringLiteral("Bill Reference is CLOSED."), QStringLiteral("Amendment not allowed."), Msg::Critical);
        return;
    }
    // These are the four boxes whose contents go into the call as numbers, so they are checked
    // before anything is sent.
    if (!numberBoxesValid({txtLine, txtBillQuantity, txtUnitRate, txtItemQty}))
        return;
    // The arguments go by position, so their order has to match the procedure's. Reference,
    // currency and status come from the shell, not from this tab. The row id goes last and is
    // empty unless a line was loaded.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_update"))
                                                                      .arg(m_shell->client(), C)
                                                                      .arg(m_shell->billRef(), C)
                                                                      .arg(txtRef->text(), C)
                                                                      .arg(txtLine->text(), N)
                                                                      .arg(cboBillingGroup->currentText(), C)
                                                                      .arg(cboBillCode->currentText(), C)
                                                                      .arg(txtDescription->text(), C)
                                                                      .arg(cboBillUOM->currentText(), C)
                                                                      .arg(boxNumber(txtBillQuantity), N)
                                                                      .arg(m_shell->currency(), C)
                                                                      .arg(txtUnitRate->text(), N)
                                                                      .arg(txtItem->text(), C)
                                                                      .arg(cboItemUOM->currentText(), C)
                                                                      .arg(boxNumber(txtItemQty), N)
                                                                      .arg(m_shell->status(), C)
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(QString(), C)
                                                                      .arg(m_rowId, C)));
    if (!answer.answered)
        return;
    // Here every status other than zero is a refusal, unlike Generate DN on the Debit Note tab,
    // where only a negative one is.
    if (answer.SQLstatus != 0) {
        restoreRefusedCurrency(m_lineCurrency, QStringLiteral("Currency"), answer);
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // The reference is taken from the answer, not from the screen, because the screen may not have
    // one yet when the first line is saved.
    const QString billRef = answer.text(u"bill_ref");
    m_shell->activitiesChanged();
    // A first line gives the screen its reference before the grid row is read.
    if (m_shell->billRef() != billRef)
        m_shell->setBillRef(billRef);
    m_shell->GridLineRefresh(int(std::lround(To_Double(answer.text(u"Line_No")))));
    m_shell->cmdClear();
    // cmdClear may take the reference away, so it is compared a second time and put back; the next
    // line then goes to the same reference.
    if (m_shell->billRef() != billRef)
        m_shell->setBillRef(billRef);
    // What was saved is said ("Line 3 added.", "Line 2 saved.").
    const QPointer<QWidget> nextBox(cboBillingGroup);
    // nextBox is a QPointer because the screen can be closed while the message is up; it then
    // turns null and the focus step is skipped.
    if (!answer.sqlmsg.trimmed().isEmpty())
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    // The next line starts where a line starts: its billing group (which
    // decides the service codes and units offered), not the box the save
    // was pressed in.
    if (nextBox)
        Set_Focus_Safe(nextBox);
}

// The grid supplies only the keys of the line; its other values are read from the database. Row 0
// is the heading, so a grid with fewer than two rows has no line to load.
void BillingLinesPage::loadLine(int row)
{
    FlexGrid *grid = m_shell->grid();
    if (grid->Rows() < 2 || row < 1)
        return;
    setTag(txtLine, QString::number(row));
    lastRow = Highlight_Grid_Row(lastRow, grid);
    // Columns 1, 3 and 14 carry the source document reference, the line number and the database
    // row id. DeleteSelected on the Debit Note tab reads the same three, so a change of the grid's
    // columns must be made in both places.
    txtRef->setText(grid->TextMatrix(row, 1));
    txtLine->setText(grid->TextMatrix(row, 3));
    m_rowId = grid->TextMatrix(row, 14);
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_line_get"))
                                                         .arg(m_shell->client(), C)
                                                         .arg(txtRef->text(), C)
                                                         .arg(txtLine->text(), N)
                                                         .arg(m_rowId, C));
    if (!rows || rows->isEmpty()) {
        // Nothing of the line read: no field keeps the previous line's value.
        const QString ref = txtRef->text(), line = txtLine->text(), rowId = m_rowId, tag = Tag(txtLine);
        // clearLine wipes the keys as well, so they are copied first and put back after it; the
        // line picked can then still be named in a delete.
        clearLine();
        txtRef->setText(ref);
        txtLine->setText(line);
        m_rowId = rowId;
        setTag(txtLine, tag);
    } else {
        auto cell = [&rows](const char16_t *column) { return cellText(*rows, column); };
        selectAdding(cboBillingGroup, cell(u"billing_group"));
        // Only the line's own code is listed, as the codes of its group are not fetched here.
        // Leaving the billing group box fetches them and keeps this code if it is among them.
        setOnlyItem(cboBillCode, cell(u"bill_code"));
        selectAdding(cboBillUOM, cell(u"bill_uom"));
        txtDescription->setText(cell(u"bill_description"));
        auto *currency = m_shell->findChild<QComboBox *>(QStringLiteral("cboCurrency"));
        Find_In_List(cell(u"Currency"), currency);
        // The currency box is bound once, with the first line read. markStored runs for each line
        // after its currency is selected, so a refused save returns to the currency of the line
        // now shown.
        if (!m_lineCurrency.control(QStringLiteral("Currency")))
            m_lineCurrency.bind(currency, QStringLiteral("Currency"));
        m_lineCurrency.markStored();
        // Shown with every digit because cmdSave sends the text of this box itself; a decimal
        // dropped here would be lost on saving.
        txtUnitRate->setText(priceText(Decimal::value(rows->value(0, u"unit_rate")), cell(u"Currency"), Digits::Every));
        showQuantity(txtBillQuantity, rows->value(0, u"bill_qty"), cell(u"bill_uom"));
        txtItem->setText(cell(u"Item_No"));
        // Inserted first even when blank, so a line without an item unit does not keep the unit of
        // the line shown before.
        selectAdding(cboItemUOM, cell(u"unit_uom"), true);
        showQuantity(txtItemQty, rows->value(0, u"unit_qty"), cell(u"unit_uom"));
    }
    // A line stored without a description of its own shows the general one of its service code.
    if (txtDescription->text().trimmed().isEmpty())
        txtDescription->setText(Get_Parameter_Description(QStringLiteral("ACTIVITY"), cboBillCode->currentText()));
}

void BillingLinesPage::cboBillCode_DropDown()
{
    const bool chosen = Popup_Select(QStringLiteral("TRX_CODE"), cboBillCode, m_shell->company(), QStringLiteral("AR"),
                                     cboBillCode->currentText(), txtDescription, m_shell->client(), QStringLiteral("Y"),
                                     QString());
    if (!chosen) {
        // A code typed and not found (said as the box is left): what the code
        // taken before filled in goes, its unit and rate never stand beside
        // a code not found. A list escaped leaves the code typed and what it
        // filled in as they were: the kit puts the screen back as it showed.
        setListIndex(cboBillUOM, -1);
        if (cboBillUOM->isEditable())
            cboBillUOM->setEditText(QString());
        txtUnitRate->clear();
        return;
    }
    // The code box still has the focus after a choice, so its focus-out handler is called directly
    // to load the units before the rate is fetched.
    cboBillCode_LostFocus();
    BillCodeRate(m_shell->client(), cboBillingGroup->currentText(), cboBillCode->currentText(), txtUnitRate, txtDescription);
}

void BillingLinesPage::cboBillCode_LostFocus()
{
    // Units are looked up for a group and a code together; with either one missing the list stays
    // as it is.
    if (cboBillingGroup->currentText().trimmed().isEmpty() || cboBillCode->currentText().trimmed().isEmpty())
        return;
    const QString code = cboBillCode->currentText();
    clearList(cboBillUOM);
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billing_code_get"))
                                                         .arg(m_shell->client(), C)
                                                         .arg(cboBillingGroup->currentText(), C)
                                                         .arg(code, C));
    QString last;
    // Blank and repeated units are skipped, while last ends as the unit of the final row. Rows of
    // CTN, PLT, CTN list CTN and PLT, and CTN is selected below.
    if (rows) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            last = cellText(*rows, u"billing_uom", row);
            if (!last.isEmpty() && !Find_In_List(last, cboBillUOM))
                cboBillUOM->addItem(last);
        }
    }
    // No unit came back for the code, so all units are offered. last is blank in that case, and
    // the box is left without a choice for the user to make.
    if (cboBillUOM->count() == 0)
        Load_All_UOM_Combo(cboBillUOM);
    if (!Find_In_List(last, cboBillUOM) || last.isEmpty())
        setListIndex(cboBillUOM, -1);
}

void BillingLinesPage::cboBillingGroup_LostFocus()
{
    if (cboBillingGroup->currentText().trimmed().isEmpty())
        return;
    // Read before the list is emptied, since clearing it takes the current code away.
    const QString kept = cboBillCode->currentText().trimmed();
    clearList(cboBillCode);
    // The same procedure as for the units, but without a code, so the answer covers the whole
    // group.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billing_code_get"))
                                                         .arg(m_shell->client(), C)
                                                         .arg(cboBillingGroup->currentText(), C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            cboBillCode->addItem(cellText(*rows, u"bill_code", row));
    // A code that also exists in the new group stays selected. Otherwise the first code of the
    // group is taken, or none when the group has no codes.
    if (!kept.isEmpty() && !Find_In_List(kept, cboBillCode))
        setListIndex(cboBillCode, cboBillCode->count() > 0 ? 0 : -1);
}

void BillingLinesPage::BillCodeRate(const QString &client, const QString &billingGroup, const QString &billCode,
                                    QLineEdit *rate, QLineEdit *description)
{
    if (client.trimmed().isEmpty() || billCode.trimmed().isEmpty())
        return;
    // The rate is asked for the start date, quantity and currency as they stand now. Changing the
    // quantity later works out the amount again but does not fetch another rate.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_bill_code_rate_get"))
                                                         .arg(client, C)
                                                         .arg(billingGroup, C)
                                                         .arg(billCode, C)
                                                         .arg(m_shell->dateFrom(), TypeCode::DATE)
                                                         .arg(txtBillQuantity->text(), N)
                                                         .arg(m_shell->currency(), C));
    // A code without a rate shows none of the code chosen before.
    if (!rows || rows->isEmpty()) {
        rate->clear();
        return;
    }
    // The rate comes in the line's currency: a quotation in another one
    // answers it converted at a stored rate, or none, and says which.
    const QVariant offered = rows->value(0, u"unit_rate");
    // No rate is shown as a blank box, so it cannot be taken for a rate of zero.
    if (offered.isNull())
        rate->clear();
    else
        rate->setText(priceText(Decimal::value(offered), m_shell->currency(), Digits::Every));
    const QString text = cellText(*rows, u"Description");
    // A code answered without a description leaves the text already in the box.
    if (!text.isEmpty())
        description->setText(text);
    const QString note = cellText(*rows, u"rate_note");
    if (!note.isEmpty())
        titledBox(note, Msg::Information);
}

void BillingLinesPage::DeleteLine()
{
    // The line number and the row id narrow this to one line; DeleteBillRef on the Debit Note tab
    // calls the same procedure for the whole reference.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_delete"))
                                                                      .arg(m_shell->client(), C)
                                                                      .arg(m_shell->billRef(), C)
                                                                      .arg(txtLine->text(), N)
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(m_rowId, C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus == 0) {
        const int row = int(std::trunc(To_Number(Tag(txtLine))));
        FlexGrid *grid = m_shell->grid();
        // A tag that names the heading or a row no longer in the grid leaves the grid alone.
        if (row >= 1 && row < grid->Rows()) {
            // Two rows mean the heading and one line: that last line goes by cutting the grid back
            // to its heading, and RemoveItem serves only while other lines remain.
            if (grid->Rows() > 2)
                grid->RemoveItem(row);
            else
                grid->setRows(1);
        }
        // The rows below have moved up: after row 3 is removed, the old row 4 is row 3, and a tag
        // still saying 3 would point at the wrong line.
        setTag(txtLine, QString());
        m_shell->activitiesChanged();
    }
    // Said for a refusal too, in which case the grid, the tag and the boxes are untouched.
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

} // namespace wms
