/*
 * Keeps the list of containers and their entry boxes for the shipment advice selected on the
 * owning form. Load_Containers reads the list by client, shipment type and shipment number, a
 * click on a row copies it into the boxes, and saving or removing sends the boxes to the database
 * and reads the list again. The selection belongs to the form and is asked for through
 * m_form->selected() at each operation, so with none set the list stays empty and both save and
 * delete are refused. fillContainerTypes must run before a type can be chosen, as it lays out the
 * grid and fills the combo.
 */
#include "transport/frmShipmentMgt.h"

#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
const QString ChooseShipment = QStringLiteral("To enable containers updating, select shipment from shipment gridbox");
} // namespace

ShipmentContainerPage::ShipmentContainerPage(frmShipmentMgt *form, QWidget *parent)
    : ScreenPage(QStringLiteral("CONTAINER"), form)
    , m_form(form)
{
    const QString tip = QStringLiteral("To update container, select shipment from shipment grid first");
    fraContainer = makeFrame(parent, QStringLiteral("fraContainer"), QStringLiteral("Container Info"));
    fraContainer->setToolTip(tip);
    grdContainer = makeNamed<FlexGrid>(fraContainer, QStringLiteral("grdContainer"));
    grdContainer->setToolTip(tip);
    txtContainerNo = makeLineEdit(fraContainer, QStringLiteral("txtContainerNo"), 20, QStringLiteral("Container / Package Number"));
    fitContainerNumber(txtContainerNo);
    upperCaseTyping(txtContainerNo);
    cboContainerType = makeCombo(fraContainer, QStringLiteral("cboContainerType"), false, QStringLiteral("Shipment / Container Type"));
    txtSealNo = makeLineEdit(fraContainer, QStringLiteral("txtSealNo"), 20, QStringLiteral("Container / Package Number"));
    fitContainerNumber(txtSealNo);
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Container Number"), txtContainerNo);
    addField(fields, 1, 0, QStringLiteral("Container Type"), cboContainerType);
    addField(fields, 2, 0, QStringLiteral("Seal Number"), txtSealNo);
    fields->setRowStretch(3, 1);
    auto *row = new QHBoxLayout(fraContainer);
    row->addWidget(grdContainer, 1);
    row->addLayout(fields);
    // The frame starts hidden and nothing in this class shows it; whoever holds frame() decides
    // when it is seen.
    fraContainer->setVisible(false);
    connect(grdContainer, &FlexGrid::cellClicked, this, [this] { grdContainer_Click(); });
    // The list's current row is the record shown (txtContainerNo), none while none is.
    grdContainer->followShownRecord(0, txtContainerNo);
}

QWidget *ShipmentContainerPage::frame() const
{
    return fraContainer;
}

QWidget *ShipmentContainerPage::lineKey() const
{
    return txtContainerNo;
}

// The combo is first set to no choice, so that offerFirstType alone decides: it picks an entry
// while the number box is blank, and leaves the type open while a container is shown.
void ShipmentContainerPage::fillContainerTypes()
{
    Setup_Gridbox(QStringLiteral("SHIPMGTCTNR"), 0, grdContainer);
    Load_Parameter_Combo(cboContainerType, QStringLiteral("CONTAINER TYPE"), true);
    cboContainerType->setCurrentIndex(-1);
    offerFirstType();
}

void ShipmentContainerPage::offerFirstType()
{
    // Both conditions matter: a type already chosen is kept, and a container shown with a type
    // missing from the list is not silently given the first one.
    if (cboContainerType->currentIndex() < 0 && txtContainerNo->text().trimmed().isEmpty())
        cboContainerType->setCurrentIndex(cboContainerType->count() > 1 ? 0 : -1);
}

void ShipmentContainerPage::emptyList()
{
    // Row 0 holds the headings, so one row means an empty list. The remembered highlight goes back
    // to 0 with it, as the row it named no longer exists.
    grdContainer->setRows(1);
    m_lastRow = 0;
}

// The containers of the shipment advice taken from the list.
void ShipmentContainerPage::Load_Containers()
{
    // The scroll position is taken before the list is emptied, because emptying loses it.
    const int top = grdContainer->TopRow();
    emptyList();
    clearRecord();
    const SelectedShipment &shipment = m_form->selected();
    if (!shipment.isSet())
        return;
    Load_Grid(grdContainer, Procedure_Call_Text(QStringLiteral("tms_shipment_container_get"))
                                .arg(shipment.client, C)
                                .arg(shipment.shipmentType, C)
                                .arg(shipment.shipmentNo, C));
    // The old position is restored only where it still exists: with row 8 on top, a new list of 12
    // rows scrolls back to it, one of 6 rows stays at its start.
    if (top > 1 && top < grdContainer->Rows())
        grdContainer->setTopRow(top);
}

void ShipmentContainerPage::grdContainer_Click()
{
    // A click on the heading row, or in a list holding nothing else, changes neither the boxes nor
    // the highlight.
    if (grdContainer->Rows() < 2 || grdContainer->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdContainer);
    const int row = grdContainer->Row();
    txtContainerNo->setText(grdContainer->TextMatrix(row, 0));
    // findText gives -1 for a type not in the list, which leaves the combo without a choice;
    // saveRecord then asks for a type before it stores the row.
    cboContainerType->setCurrentIndex(cboContainerType->findText(grdContainer->TextMatrix(row, 1).trimmed()));
    txtSealNo->setText(grdContainer->TextMatrix(row, 2));
}

bool ShipmentContainerPage::shipmentSelected() const
{
    if (!m_form->selected().isSet()) {
        titledBox(ChooseShipment, Msg::Information);
        return false;
    }
    return true;
}

// Warehouse and booking reference come from the selected advice, while the number, type and seal
// come from the boxes. Number and type are required; the seal may be blank.
void ShipmentContainerPage::saveRecord()
{
    if (!shipmentSelected())
        return;
    if (txtContainerNo->text().trimmed().isEmpty()) {
        refuseAt(txtContainerNo, QStringLiteral("Please Specify Container No."), Msg::Critical);
        return;
    }
    if (cboContainerType->currentText().trimmed().isEmpty()) {
        refuseAt(cboContainerType, QStringLiteral("Please Specify Container Type."), Msg::Critical);
        return;
    }
    const SelectedShipment &shipment = m_form->selected();
    Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_station_history_update"))
                      .arg(shipment.client, C)
                      .arg(shipment.warehouse, C)
                      .arg(shipment.shipmentType, C)
                      .arg(shipment.shipmentNo, C)
                      .arg(txtContainerNo->text().trimmed(), C)
                      .arg(cboContainerType->currentText().trimmed(), C)
                      .arg(shipment.bookingRef, C)
                      .arg(txtSealNo->text().trimmed(), C)
                      .arg(signedOnUserId(), C),
                  true);
    // Reading the list again also empties the number and seal boxes, ready for the next container.
    Load_Containers();
}

// Removes the container in the box from the selected advice, after a question.
void ShipmentContainerPage::deleteRecord()
{
    if (!shipmentSelected())
        return;
    // The number is copied before the question, so the container named in it is the one removed.
    const QString container = txtContainerNo->text().trimmed();
    if (container.isEmpty()) {
        refuseAt(txtContainerNo, QStringLiteral("Please Specify Container No."), Msg::Critical);
        return;
    }
    const SelectedShipment &shipment = m_form->selected();
    // The second button, No, is the default: pressing Enter by habit removes nothing.
    if (askBox(QStringLiteral("Remove container ") + container + QStringLiteral(" from shipment ") + shipment.shipmentNo
                   + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_station_history_delete"))
                      .arg(shipment.client, C)
                      .arg(shipment.shipmentType, C)
                      .arg(shipment.shipmentNo, C)
                      .arg(container, C)
                      .arg(signedOnUserId(), C),
                  true);
    Load_Containers();
}

// The type is left as it is, so several containers of one type can be entered in a row.
void ShipmentContainerPage::clearRecord()
{
    txtContainerNo->clear();
    txtSealNo->clear();
}

} // namespace wms
