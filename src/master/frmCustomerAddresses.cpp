// Customer Maintenance: the customer's delivery addresses listed, loaded,
// defaulted from the customer's own address, saved and deleted, and the map.
#include "master/frmCustomer.h"

#include "master/EntityAddress.h"
#include "master/CustomerRules.h"
#include "master/frmUDFparameter.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QLineEdit>

namespace wms {

using TypeCode::C;

// Refills the address list for the customer on screen. It calls the same procedure as
// Load_Customer_Delivery, but with an empty address code and an extra fourth argument. Saving and
// deleting both end here, so the list is read again from the database and not patched row by row.
void frmCustomer::Load_Delivery_List()
{
    // Cutting the grid to its heading row first keeps the previous customer's addresses from
    // staying above the new ones.
    grdDelivery->setRows(1);
    // The answer is each row's whole record (read again when a row is chosen):
    // the list shows the columns its layout has.
    Load_Grid(grdDelivery, Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                               .arg(client(), C)
                               .arg(txtCustomer, C)
                               .arg(QString(), C)
                               .arg(QStringLiteral("CUSTPROFILER2"), C),
              grdDelivery->Cols());
    // The heading is fixed only when an address row stands below it: three addresses give Rows() 4
    // and one fixed row, while an empty answer leaves Rows() 1 and none fixed.
    grdDelivery->setFixedRows(grdDelivery->Rows() > 1 ? 1 : 0);
}

// Reads one address by client, customer and the code in txtDlvr_Code, so that box must be filled
// before the call, as grdDelivery_Click does.
void frmCustomer::Load_Customer_Delivery()
{
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                               .arg(client(), C)
                               .arg(txtCustomer, C)
                               .arg(txtDlvr_Code, C));
    // A code that finds no address shows none of the address shown before.
    if (!documentFound(rows, txtDlvr_Code, QString(), [this] { Clear_Delivery_Fields(); }))
        return;
    // The result is dereferenced only after documentFound has accepted it; the reference stays
    // valid because rows lives to the end of the method.
    const ResultSet &r = *rows;
    // Every field comes from row 0; any further rows are ignored.
    const auto t = [&r](const char16_t *column) { return r.text(0, QStringView(column)); };
    txtDlvr_Code->setText(t(u"delivery"));
    txtDlvr_To->setText(t(u"DELIVER_TO"));
    txtDlvr_Contact->setText(t(u"deliver_contact"));
    txtDlvr_Street->setText(t(u"deliver_street"));
    txtDlvr_Building->setText(t(u"deliver_building"));
    txtDlvr_Town->setText(t(u"deliver_town"));
    cboDlvr_Country->setEditText(t(u"deliver_country"));
    txtDlvr_PostCode->setText(t(u"deliver_postcode"));
    txtDlvr_Phone->setText(t(u"deliver_phone"));
    txtDlvr_Fax->setText(t(u"deliver_fax"));
    txtDlvr_Email->setText(t(u"deliver_email"));
    txtInstruction->setPlainText(t(u"instruction"));
    txtDlvrStreet3->setText(t(u"deliver_street3"));
    cboDlvr_State->setEditText(t(u"deliver_state"));
    cboMapFilename->setEditText(t(u"map_filename"));
    txtDlvr_Email2->setText(t(u"deliver_email2"));
    cboRoute->setEditText(t(u"route_id"));
    txtDrop->setText(t(u"drop_seq"));
}

// Offers the customer's main address as a delivery address. Only the delivery code goes in from
// the delivery boxes, and the rule in defaultDeliveryAddress decides: on false nothing on screen
// changes, on true the boxes below are written from d. Contact, third street line, state, second
// email, instruction, map, route and drop are left as they are.
void frmCustomer::Default_Delivery_Address()
{
    master::DeliveryFields d;
    d.code = txtDlvr_Code->text();
    // These values are matched by position and are all text, so two swapped entries would still
    // compile and put, say, the town in the building box.
    const master::CustomerMainAddress main{txtCustomer->text().trimmed(), cboCustName->currentText(), txtStreet->text(),
                                           txtBuilding->text(), txtCity->text(), cboCountry->currentText(),
                                           txtPostCode->text(), txtPhone->text(), txtFax->text(),
                                           txtEmail->toPlainText()};
    if (!master::defaultDeliveryAddress(main, d))
        return;
    txtDlvr_Code->setText(d.code);
    txtDlvr_To->setText(d.name);
    txtDlvr_Street->setText(d.street);
    txtDlvr_Building->setText(d.building);
    txtDlvr_Town->setText(d.town);
    cboDlvr_Country->setEditText(d.country);
    txtDlvr_PostCode->setText(d.postCode);
    txtDlvr_Phone->setText(d.phone);
    txtDlvr_Fax->setText(d.fax);
    txtDlvr_Email->setText(d.email);
}

// Sends the delivery boxes to update_customer_delivery, then reloads the list; the boxes keep
// their contents. The arguments go by position, with the third street line and the state after the
// user id, so a new field must follow the procedure's own order.
void frmCustomer::Save_Customer_Delivery()
{
    // Rows() counts the heading, so 1 or less means no address is listed yet and the main address
    // may be used. With one address listed Rows() is 2 and the boxes are saved as they stand.
    if (grdDelivery->Rows() <= 1)
        Default_Delivery_Address();
    Run_Procedure(Procedure_Call_Text(QStringLiteral("update_customer_delivery"))
                      .arg(client(), C)
                      .arg(txtCustomer, C)
                      .arg(txtDlvr_Code, C)
                      .arg(txtDlvr_To, C)
                      .arg(txtDlvr_Contact, C)
                      .arg(txtDlvr_Street, C)
                      .arg(txtDlvr_Building, C)
                      .arg(txtDlvr_Town, C)
                      .arg(cboDlvr_Country->currentText(), C)
                      .arg(txtDlvr_PostCode, C)
                      .arg(txtDlvr_Phone, C)
                      .arg(txtDlvr_Fax, C)
                      .arg(txtDlvr_Email, C)
                      .arg(txtInstruction->toPlainText(), C)
                      .arg(Current_Login()->User_ID, C)
                      .arg(txtDlvrStreet3, C)
                      .arg(cboDlvr_State->currentText(), C)
                      .arg(QStringLiteral("Y"), C)
                      .arg(cboMapFilename->currentText(), C)
                      .arg(txtDlvr_Email2, C)
                      .arg(cboRoute->currentText(), C)
                      .arg(txtDrop, C),
                  false);
    Load_Delivery_List();
}

void frmCustomer::Delete_Customer_Delivery()
{
    // A blank code names no address, so the method ends before asking anything.
    if (txtDlvr_Code->text().trimmed().isEmpty())
        return;
    // The second button, No, is the default, and any answer other than Yes keeps the address.
    if (Messages().showBox(Msg::YesNo | Msg::DefaultButton2, Program().App_Title,
                           Translate(QStringLiteral("Confirm deletion?")))
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_customer_delivery"))
                      .arg(client(), C)
                      .arg(txtCustomer, C)
                      .arg(txtDlvr_Code, C)
                      .arg(Current_Login()->User_ID, C),
                  false);
    // Clearing must wait until the call above has read txtDlvr_Code, which tells it which address
    // to delete.
    Clear_Delivery_Fields();
    Load_Delivery_List();
}

// Empties the whole address form, code included; used after a delete and when a code finds no
// address.
void frmCustomer::Clear_Delivery_Fields()
{
    for (QLineEdit *box : {txtDlvr_Code, txtDlvr_To, txtDlvr_Street, txtDlvr_Building, txtDlvrStreet3, txtDlvr_Town,
                           txtDlvr_PostCode, txtDlvr_Contact, txtDlvr_Phone, txtDlvr_Fax, txtDlvr_Email,
                           txtDlvr_Email2, txtDrop})
        box->clear();
    txtInstruction->clear();
    for (QComboBox *box : {static_cast<QComboBox *>(cboDlvr_Country), static_cast<QComboBox *>(cboDlvr_State),
                           static_cast<QComboBox *>(cboMapFilename), static_cast<QComboBox *>(cboRoute)}) {
        // Both the drop-down entries and the edit text go, since the loading code writes the text
        // directly without choosing an entry.
        clearList(box);
        box->setEditText(QString());
    }
}

void frmCustomer::grdDelivery_Click()
{
    // Row 0 is the heading, so with two addresses only rows 1 and 2 get past this check.
    if (grdDelivery->Rows() < 2 || grdDelivery->Row() < 1)
        return;
    // The row returned is kept and handed back on the next click as the previously highlighted
    // one.
    m_lastDeliveryRow = Highlight_Grid_Row(m_lastDeliveryRow, grdDelivery);
    // Column 0 of the list must hold the address code. It goes into the box first because
    // Load_Customer_Delivery takes its key from there.
    txtDlvr_Code->setText(grdDelivery->TextMatrix(grdDelivery->Row(), 0));
    Load_Customer_Delivery();
}

// Fills the route from the delivery zone for the country and postcode. A blank postcode leaves the
// route alone; otherwise the lookup's answer replaces whatever the route box held.
void frmCustomer::txtDlvr_PostCode_LostFocus()
{
    if (txtDlvr_PostCode->text().trimmed().isEmpty())
        return;
    cboRoute->setEditText(Get_Delivery_Zone(cboDlvr_Country->currentText(), txtDlvr_PostCode->text().trimmed()));
}

// The map opens in the desktop's viewer, only as an existing local file.
void frmCustomer::cmdMapView_Click()
{
    const QString file = cboMapFilename->currentText().trimmed();
    // A name of spaces only is trimmed to nothing, and the button then does nothing.
    if (!file.isEmpty())
        Open_File_Viewer(file);
}

} // namespace wms
