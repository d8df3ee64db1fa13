/*
 * Builds the detail page of a transport order: a list of requirement lines above the boxes for the
 * one line in entry. Clicking a row reads that line afresh from the database into the boxes, and
 * saving sends the boxes back through a single procedure call. Client, order number, status and
 * currency are not kept here but asked of the shell at each use, so the shell must hold an order
 * before lines are read or saved. Amount, GST and volume are derived through text change signals,
 * so they follow typed and loaded values alike. Choosing a service code fetches its rate, unit and
 * GST rate.
 */
#include "transport/TransportOrderPages.h"

#include "transport/TransportOrderFigures.h"
#include "transport/frmTransportOrder.h"

#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/TaxText.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// One key serves both the column layout of the list and the procedure that fills it, so a change
// here has to suit both calls.
const QString kGridKey = QStringLiteral("TRANSPORTORDER");
} // namespace

// The boxes are made as children of the frame, so Qt deletes them with it and the page has no
// destructor of its own for them. The signal connections come last, when every box they touch
// exists.
TransportOrderLinesPage::TransportOrderLinesPage(frmTransportOrder *shell)
    : ScreenPage(QStringLiteral("DETAIL"), shell)
    , m_shell(shell)
{
    // The frame's parent is the shell, not this page object; frame() hands it out for the shell to
    // place.
    fraDetail = makeFrame(shell, QStringLiteral("fraDetail"), QStringLiteral("Transport Requirement Detail"));
    grdDetail = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdDetail"));
    txtLineNo = makeLineEdit(fraDetail, QStringLiteral("txtLineNo"), 5, QStringLiteral("Blank for NEW LINE"));
    takeNumbersOnly(txtLineNo);
    cboBillingGroup = makeCombo(fraDetail, QStringLiteral("cboBillingGroup"), false);
    cboServiceCode = makeCombo(fraDetail, QStringLiteral("cboServiceCode"));
    upperCaseTyping(cboServiceCode);
    txtServiceDetail = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtServiceDetail"));
    limitTextLength(txtServiceDetail, 100);
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 10);
    takeNumbersOnly(txtQty);
    txtHeight = makeLineEdit(fraDetail, QStringLiteral("txtHeight"), 10, QStringLiteral("Case Height in mm"));
    takeNumbersOnly(txtHeight);
    txtDepth = makeLineEdit(fraDetail, QStringLiteral("txtDepth"), 10, QStringLiteral("Case Depth in mm"));
    takeNumbersOnly(txtDepth);
    txtWidth = makeLineEdit(fraDetail, QStringLiteral("txtWidth"), 10, QStringLiteral("Case Width in mm"));
    takeNumbersOnly(txtWidth);
    txtVolume = makeLineEdit(fraDetail, QStringLiteral("txtVolume"), 0, QStringLiteral("Case Volume in meter cubic"));
    makeReadOnly(txtVolume);
    txtWeight = makeLineEdit(fraDetail, QStringLiteral("txtWeight"), 10, QStringLiteral("Case Weight in kg"));
    takeNumbersOnly(txtWeight);
    cboContainer = makeCombo(fraDetail, QStringLiteral("cboContainer"), true,
                             QStringLiteral("Container Number / Truck Number, if applicable"));
    upperCaseTyping(cboContainer);
    txtPrimeMover = makeLineEdit(fraDetail, QStringLiteral("txtPrimeMover"), 10);
    upperCaseTyping(txtPrimeMover);
    cboContainerType = makeCombo(fraDetail, QStringLiteral("cboContainerType"));
    cboUOM = makeCombo(fraDetail, QStringLiteral("cboUOM"), false);
    txtUnitPrice = makeLineEdit(fraDetail, QStringLiteral("txtUnitPrice"), 10);
    takeNumbersOnly(txtUnitPrice);
    txtLineGSTRate = makeLineEdit(fraDetail, QStringLiteral("txtLineGSTRate"), 10);
    takeNumbersOnly(txtLineGSTRate);
    txtAmount = makeLineEdit(fraDetail, QStringLiteral("txtAmount"));
    makeReadOnly(txtAmount);
    txtLineGST = makeLineEdit(fraDetail, QStringLiteral("txtLineGST"));
    makeReadOnly(txtLineGST);
    txtLineGST->setToolTip(lineTaxToolTip());
    txtLineStatus = makeLineEdit(fraDetail, QStringLiteral("txtLineStatus"));
    makeReadOnly(txtLineStatus);
    // Numbers are set to the right so that their digits line up. The line number stays out of this
    // list, being a key rather than a figure.
    for (QLineEdit *number : {txtQty, txtHeight, txtDepth, txtWidth, txtVolume, txtWeight, txtUnitPrice, txtLineGSTRate,
                              txtAmount, txtLineGST})
        number->setAlignment(Qt::AlignRight);

    auto *g = new QGridLayout(fraDetail);
    g->addWidget(grdDetail, 0, 0, 1, 8);
    // Only the list's row stretches, so extra window height goes to the list and the entry rows
    // keep their size.
    g->setRowStretch(0, 1);
    addField(g, 1, 0, QStringLiteral("Line #"), txtLineNo);
    addField(g, 1, 1, QStringLiteral("Billing Group"), cboBillingGroup);
    addField(g, 1, 2, QStringLiteral("Service Code"), cboServiceCode);
    addField(g, 1, 3, QStringLiteral("Line Status"), txtLineStatus);
    addField(g, 2, 0, QStringLiteral("Description"), txtServiceDetail, 4);
    addField(g, 3, 0, QStringLiteral("Quantity"), txtQty);
    addField(g, 3, 1, QStringLiteral("UOM"), cboUOM);
    addField(g, 3, 2, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(g, 3, 3, QStringLiteral("Line Amount"), txtAmount);
    addField(g, 4, 2, QStringLiteral("GST Rate"), txtLineGSTRate);
    addField(g, 4, 3, QStringLiteral("GST Amount"), txtLineGST);
    addField(g, 5, 0, QStringLiteral("Height (mm)"), txtHeight);
    addField(g, 5, 1, QStringLiteral("Depth (mm)"), txtDepth);
    addField(g, 5, 2, QStringLiteral("Width (mm)"), txtWidth);
    addField(g, 5, 3, QStringLiteral("Volume (m3)"), txtVolume);
    addField(g, 6, 0, QStringLiteral("Weight (kg)"), txtWeight);
    addField(g, 6, 1, QStringLiteral("Container Number"), cboContainer);
    addField(g, 6, 2, QStringLiteral("Container Type"), cboContainerType);
    addField(g, 6, 3, QStringLiteral("Prime Mover #"), txtPrimeMover);

    QObject::connect(grdDetail, &FlexGrid::cellClicked, this, [this] { grdDetail_Click(); });
    // The list's current row is the record shown (txtLineNo), none while none is.
    grdDetail->followShownRecord(0, txtLineNo);
    // activated fires only for a choice made by the user. Code that sets the billing group
    // therefore does not reload the service codes, which grdDetail_Click relies on and
    // loadBillingGroups makes up for with a direct call.
    QObject::connect(cboBillingGroup, qOverload<int>(&QComboBox::activated), this, [this] { cboBillingGroup_Click(); });
    cboServiceCode->onDropDown = [this] { cboServiceCode_DropDown(); };
    // A service code typed shows its description and rate as the list's
    // choice does: only a code the list offers (quoted for the client).
    showTypedCodeName(cboServiceCode, txtServiceDetail,
                      {QStringLiteral("Service Code"),
                       [this](const QString &code) {
                           // These arguments are the same as those of the popup in
                           // cboServiceCode_DropDown. Change both together, or a code may be
                           // offered by one way of entry and refused by the other.
                           const QString client = m_shell->client();
                           return Get_Trx_Code_Description(Get_Company_Name(client), QStringLiteral("AR"), code, client,
                                                           QStringLiteral("Y"), QStringLiteral("TRANSPORT"));
                       },
                       [this] {
                           BillCodeRate(m_shell->client(), cboBillingGroup->currentText(), cboServiceCode->currentText(),
                                        txtUnitPrice);
                       },
                       // No rate of the code before stays beside an unknown one.
                       [this] { txtUnitPrice->clear(); }});
    // A code chosen from the list shows its rate and unit as a typed one does.
    QObject::connect(cboServiceCode, qOverload<int>(&QComboBox::activated), this, [this] {
        BillCodeRate(m_shell->client(), cboBillingGroup->currentText(), cboServiceCode->currentText(), txtUnitPrice);
    });
    cboContainerType->onDropDown = [this] { Select_Parameter(QStringLiteral("CONTAINER TYPE"), cboContainerType); };
    // textChanged also fires when code sets the text, so loading a line or filling in a rate
    // recalculates the amount without a further call.
    for (QLineEdit *box : {txtQty, txtUnitPrice})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { computeAmount(); });
    QObject::connect(txtLineGSTRate, &QLineEdit::textChanged, this, [this] { computeGst(); });
    for (QLineEdit *box : {txtHeight, txtDepth, txtWidth})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { computeVolume(); });
}

QWidget *TransportOrderLinesPage::frame() const
{
    return fraDetail;
}

void TransportOrderLinesPage::setupGrid()
{
    Setup_Gridbox(kGridKey, 2, grdDetail);
}

void TransportOrderLinesPage::loadUnits()
{
    Load_All_UOM_Combo(cboUOM);
}

// The codes are reloaded by hand after the groups, because filling the combo in code does not
// raise the signal that a user's choice does. Without the call the service codes of the former
// client's group would stay in the list.
void TransportOrderLinesPage::loadBillingGroups(const QString &client)
{
    Load_Bill_Group_Combo(cboBillingGroup, client);
    cboBillingGroup_Click();
}

QString TransportOrderLinesPage::lineNo() const
{
    return txtLineNo->text();
}

// GST is worked out from the amount box, and that box has no connection of its own, so the amount
// has to be written first and computeGst called after it.
void TransportOrderLinesPage::computeAmount()
{
    txtAmount->setText(transport::lineAmountText(txtQty->text(), txtUnitPrice->text()));
    computeGst();
}

// A blank amount gives a blank GST rather than a zero. A changed GST rate comes here directly,
// since it leaves the amount as it is.
void TransportOrderLinesPage::computeGst()
{
    txtLineGST->setText(txtAmount->text().isEmpty() ? QString()
                                                    : transport::lineGstText(txtLineGSTRate->text(), txtAmount->text()));
}

// The three sides are entered in millimetres and the volume is shown in cubic metres: a case of
// 1000 by 500 by 400 mm measures 0.2 m3. The save sends the text of this box, so what is shown is
// what is stored.
void TransportOrderLinesPage::computeVolume()
{
    txtVolume->setText(transport::caseVolumeText(txtHeight->text(), txtDepth->text(), txtWidth->text()));
}

// A unit shows in the box whether or not the list of units offers it (a
// billing unit of the quotation); none empties it.
void TransportOrderLinesPage::showUnit(const QString &unit)
{
    if (unit.trimmed().isEmpty()) {
        // Dropping the current index is not enough for an editable combo: if the index is already
        // -1 the call changes nothing and typed text would stay, so the text is emptied
        // separately.
        cboUOM->setCurrentIndex(-1);
        if (cboUOM->isEditable())
            cboUOM->setEditText(QString());
        return;
    }
    // Find_In_List selects the entry as well as reporting it, which is why it is called a second
    // time after the missing unit has been added. The added unit stays in the list for later
    // lines.
    if (!Find_In_List(unit.trimmed(), cboUOM)) {
        cboUOM->addItem(unit.trimmed());
        Find_In_List(unit.trimmed(), cboUOM);
    }
}

// Without a client or an order number the list is left as it stands. The blank third argument asks
// for all lines, where grdDetail_Click passes one line number in the same place.
void TransportOrderLinesPage::Load_Requirement_Lines()
{
    if (m_shell->client().isEmpty() || m_shell->orderNo().isEmpty())
        return;
    // The scroll position is taken before the reload and put back after it, so a user working far
    // down the list keeps the place. If the first visible row was 12 and only 10 rows come back,
    // row 12 no longer exists and the position is left alone.
    const int top = grdDetail->TopRow();
    Load_Grid(grdDetail, Procedure_Call_Text(QStringLiteral("tms_transport_detail_get"))
                             .arg(m_shell->client(), C)
                             .arg(m_shell->orderNo(), C)
                             .arg(QString(), C)
                             .arg(kGridKey, C));
    if (top > 1 && grdDetail->Rows() > top)
        grdDetail->setTopRow(top);
}

// Makes the entry area ready for a new line, which is what a blank line number means to the save.
// The billing group is not touched, so several lines of one group can be entered in a row.
void TransportOrderLinesPage::Clear_Requirement_Line()
{
    // Clearing a box sets off the recalculations, so each derived box stands after the boxes it is
    // worked out from: volume after the three sides, amount after quantity and price, GST after
    // its rate. In another order a recalculation could write into a box already cleared.
    for (QLineEdit *box : {txtLineNo, txtQty, txtHeight, txtDepth, txtWidth, txtVolume, txtWeight, txtUnitPrice,
                           txtAmount, txtLineGSTRate, txtLineGST, txtPrimeMover})
        box->clear();
    txtServiceDetail->clear();
    emptyCombo(cboServiceCode);
    emptyCombo(cboContainerType);
    // A new line shows no unit of the line before.
    showUnit(QString());
    // Forgotten together with the unit, so that the next code's unit counts as the first one and
    // not as a replacement.
    m_codeUnit.clear();
    cboContainer->setCurrentIndex(-1);
    cboContainer->setEditText(QString());
    txtLineStatus->setText(QStringLiteral("WAITING"));
}

void TransportOrderLinesPage::focusNewLine()
{
    Set_Focus_Safe(cboBillingGroup);
}

// Shows the clicked line from a fresh read, not from the cells of the list, which may be out of
// date and need not hold every field. Row 0 is the heading, so a list with fewer than two rows or
// a current row below 1 has nothing to show.
void TransportOrderLinesPage::grdDetail_Click()
{
    if (grdDetail->Rows() < 2 || grdDetail->Row() < 1)
        return;
    // Set before the read, because the procedure call below takes the line number from this box.
    txtLineNo->setText(grdDetail->TextMatrix(grdDetail->Row(), 0));
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_transport_detail_get"))
                                                         .arg(m_shell->client(), C)
                                                         .arg(m_shell->orderNo(), C)
                                                         .arg(txtLineNo->text(), N));
    // A line gone since the list was read leaves nothing of the line before
    // under its number: the fields stand ready for a new line.
    if (!documentFound(rows, nullptr, QString(), [this] { Clear_Requirement_Line(); }))
        return;
    auto cell = [&rows](const char16_t *column) { return rows->text(0, column); };
    // A stored group that the client's list no longer offers is added, so the line shows its own
    // group and not whichever was selected before. Selecting it in code does not run
    // cboBillingGroup_Click, so the service code set next is not emptied again.
    if (!Find_In_List(cell(u"billing_group"), cboBillingGroup)) {
        cboBillingGroup->addItem(cell(u"billing_group"));
        Find_In_List(cell(u"billing_group"), cboBillingGroup);
    }
    setOnlyItem(cboServiceCode, cell(u"bill_code"));
    txtServiceDetail->setPlainText(cell(u"bill_description"));
    showUnit(cell(u"UOM"));
    // The stored unit is treated as if the quotation had given it, so choosing another service
    // code on this line replaces it with that code's unit.
    m_codeUnit = cell(u"UOM");
    // Amount, GST and volume are not read from the row; setting their inputs here and below
    // recalculates them. In between they may briefly mix old and new figures, and they are right
    // once the last input is set.
    txtQty->setText(shownCellText(*rows, 0, rows->columnIndex(u"Qty"), Digits::Every));
    txtUnitPrice->setText(numberShown(cell(u"unit_price")));
    txtLineGSTRate->setText(numberShown(cell(u"gst_rate")));
    txtDepth->setText(numberShown(cell(u"Depth")));
    txtWidth->setText(numberShown(cell(u"Width")));
    txtHeight->setText(numberShown(cell(u"Height")));
    txtWeight->setText(numberShown(cell(u"weight")));
    // Set as text, not looked up in the list, because the list holds waiting containers and the
    // one stored on the line may no longer be among them.
    cboContainer->setEditText(cell(u"Container_No"));
    setOnlyItem(cboContainerType, cell(u"container_type"));
    txtPrimeMover->setText(cell(u"Vehicle_no"));
    txtLineStatus->setText(cell(u"line_status"));
}

// Checks run from the cheapest to the costliest and stop at the first failure: required values,
// then whether the order's status permits changes, then the number boxes, and only then the
// database. No box is changed here, so a refused line can be corrected and saved again.
bool TransportOrderLinesPage::Save_Requirement_Line()
{
    // The order of this table is the order in which the user is told of missing values. Only the
    // first blank one is reported, and text made of spaces alone counts as blank.
    const struct {
        QString value, message;
    } checks[] = {{m_shell->client(), QStringLiteral("Invalid Client Code.")},
                  {m_shell->orderNo(), QStringLiteral("Invalid Order number")},
                  {cboBillingGroup->currentText(), QStringLiteral("Invalid Billing Group")},
                  {cboServiceCode->currentText(), QStringLiteral("Invalid Service Code")}};
    for (const auto &check : checks) {
        if (check.value.trimmed().isEmpty()) {
            titledBox(check.message, Msg::Critical);
            return false;
        }
    }
    if (!Status_Change_Allowed(m_shell->changeMask(), m_shell->status())) {
        titledBox(QStringLiteral("Amendment have been disabled"), Msg::Information);
        return false;
    }
    // The volume is left out since it is read-only and derived from three boxes that are checked
    // here.
    if (!numberBoxesValid({txtQty, txtHeight, txtDepth, txtWidth, txtWeight, txtUnitPrice, txtLineGSTRate}))
        return false;
    Result_Protocol answer;
    // The arguments are matched by position, so their order must stay that of the procedure. The
    // line number goes as text because blank stands for a new line. Amount and GST amount are not
    // sent, only the quantity, price and rate they follow from.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_transport_detail_update"))
                      .arg(m_shell->client(), C)
                      .arg(m_shell->orderNo(), C)
                      .arg(txtLineNo->text(), C)
                      .arg(cboBillingGroup->currentText(), C)
                      .arg(cboServiceCode->currentText(), C)
                      .arg(txtServiceDetail->toPlainText(), C)
                      .arg(txtQty->text(), N)
                      .arg(txtHeight->text(), N)
                      .arg(txtDepth->text(), N)
                      .arg(txtWidth->text(), N)
                      .arg(txtVolume->text(), N)
                      .arg(txtWeight->text(), N)
                      .arg(cboContainer->currentText(), C)
                      .arg(signedOnUserId(), C)
                      .arg(txtPrimeMover->text(), C)
                      .arg(cboContainerType->currentText(), C)
                      .arg(cboUOM->currentText(), C)
                      .arg(txtUnitPrice->text(), N)
                      .arg(txtLineGSTRate->text(), N),
                  true, &answer);
    return answer.done(true);
}

// The service codes depend on the billing group, so the old code is emptied first, also when the
// group is blank or the read fails. A code of one group therefore never stays under another.
void TransportOrderLinesPage::cboBillingGroup_Click()
{
    emptyCombo(cboServiceCode);
    if (cboBillingGroup->currentText().trimmed().isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billgrp_bill_code_get"))
                                                         .arg(m_shell->client(), C)
                                                         .arg(cboBillingGroup->currentText(), C)
                                                         .arg(QStringLiteral("ADHOC"), C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            cboServiceCode->addItem(rows->text(row, u"bill_code"));
    // Qt selects the first item added to an empty combo. Without this reset the first code would
    // look chosen although nobody picked it.
    cboServiceCode->setCurrentIndex(-1);
}

// The popup fills in both the code and its description, but not the price, which is why the rate
// is asked for afterwards.
void TransportOrderLinesPage::cboServiceCode_DropDown()
{
    const QString client = m_shell->client();
    QString company = Get_Company_Name(client);
    const bool chosen = Popup_Select(QStringLiteral("TRX_CODE"), cboServiceCode, company, QStringLiteral("AR"),
                                     cboServiceCode->currentText(), txtServiceDetail, client, QStringLiteral("Y"),
                                     QStringLiteral("TRANSPORT"));
    // A list escaped leaves the code typed and its price as they were.
    if (!chosen)
        return;
    BillCodeRate(client, cboBillingGroup->currentText(), cboServiceCode->currentText(), txtUnitPrice);
}

// Fills the price, and where allowed the unit and GST rate, from the quotation. The rate is that
// for the quantity and entry date at the moment of the call: a quantity changed later recalculates
// the amount but does not ask for the rate again. Only the price goes to target; unit and GST rate
// go to this page's own boxes.
void TransportOrderLinesPage::BillCodeRate(const QString &client, const QString &billingGroup, const QString &billCode,
                                           QLineEdit *target)
{
    if (client.trimmed().isEmpty() || billCode.trimmed().isEmpty())
        return;
    // The rate is asked for in the order's currency: a quotation in another
    // one answers it converted at a stored rate, which is said, or no rate
    // with the reason; never its figure under the order's currency.
    const QString call = Procedure_Call_Text(QStringLiteral("acc_bill_code_rate_get"))
                             .arg(client, C)
                             .arg(billingGroup, C)
                             .arg(billCode, C)
                             .arg(m_shell->entryDate(), TypeCode::DATE)
                             .arg(txtQty->text(), N)
                             .arg(m_shell->headerPage()->currency(), C);
    const std::optional<ResultSet> rows = ExecuteSQL(call);
    // A failed read is logged with its call and leaves the price as it was, unlike an answer with
    // a blank rate, which empties it.
    if (!rows) {
        Log_Runtime_Error(QStringLiteral("frmTransportOrder.BillCodeRate"), call, 0,
                          QStringLiteral("The unit rate could not be read."), QStringLiteral("frmTransportOrder"));
        return;
    }
    if (rows->isEmpty())
        return;
    const QString rate = rows->text(0, u"unit_rate");
    // Writing the price sets off computeAmount and through it computeGst when target is the price
    // box. A blank rate clears the price, so that of the former code cannot stay beside the new
    // one.
    target->setText(rate.isEmpty() ? QString() : numberShown(rate));
    // The unit the quotation bills the code in shows at once (what the save
    // stores for a line without one), where none is typed: a billing unit such
    // as TRIP, which no item counts in, too.
    const QString unit = rows->text(0, u"billing_uom").trimmed();
    const QString shownUnit = cboUOM->currentText().trimmed();
    // A unit is replaced only if it is blank or came from the quotation. With TRIP filled in by
    // the first code, a second code billed by PALLET changes it to PALLET; had the user picked
    // CARTON in between, it no longer equals m_codeUnit and stays.
    if (!unit.isEmpty() && (shownUnit.isEmpty() || shownUnit == m_codeUnit)) {
        showUnit(unit);
        m_codeUnit = unit;
    }
    const QString gst = rows->text(0, u"gst_rate");
    // A GST rate already in the box wins over the quotation's; only a blank box is filled.
    if (txtLineGSTRate->text().trimmed().isEmpty() && !gst.isEmpty())
        txtLineGSTRate->setText(numberShown(gst));
    const QString note = rows->text(0, u"rate_note");
    // Shown last, so the user reads the note with the new figures already in the boxes.
    if (!note.isEmpty())
        titledBox(note, Msg::Information);
}

// Refreshes the choices without disturbing the entry: the container need not be one of those
// waiting, so the typed text is saved, since clear() empties the edit field too, and put back at
// the end. It is kept even if the read fails.
void TransportOrderLinesPage::Load_Waiting_Containers(const QString &client)
{
    if (client.trimmed().isEmpty())
        return;
    const QString typed = cboContainer->currentText();
    cboContainer->clear();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_station_history_container_get"))
                                                         .arg(client, C)
                                                         .arg(QStringLiteral("WAITING"), C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            cboContainer->addItem(rows->text(row, u"Container_No"));
    // Undoes the selection Qt makes when the first item is added, before the typed text is
    // restored.
    cboContainer->setCurrentIndex(-1);
    cboContainer->setEditText(typed);
}

} // namespace wms
