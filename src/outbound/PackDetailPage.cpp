// The carton item packing screen's Details page: construction, the page's
// events, clearing, the package save and the carton and pallet labels (the
// lines are in frmPackCtnItemLines.cpp, the input methods in
// frmPackCtnItemInput.cpp).
#include "outbound/PackDetailPage.h"
#include "core/ControlEvents.h"
#include "core/NumberBox.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "outbound/ShipmentHelpers.h"
#include "outbound/frmPackCtnItem.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "session/SessionGlobals.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

// Moves items between the order lines and a carton of one packing, and saves and labels that
// packing's cartons and pallets. The client, customer and shipment boxes belong to the screen
// form, so a package save reads the packing's key straight from them. Incoming data has a fixed
// path: listPackages fills the pallet and carton boxes, then loadPacking reads the order lines and
// shows the first carton. Showing a carton goes through cboCarton_Click, which a package save runs
// again at its end. Whether the packing is closed is known to the form, and the page asks it
// before changing anything in a package save.
PackDetailPage::PackDetailPage(frmPackCtnItem *form)
    : ScreenPage(QStringLiteral("DETAIL"), form)
    , m_form(form)
    , cboClient(form->cboClient)
    , cboCustomer(form->cboCustomer)
    , cboShipmentNo(form->cboShipmentNo)
{
    // Widgets come first: wireEvents installs filters and connections on pointers that are null
    // until build has run. The form's three key boxes must exist even earlier, because their
    // pointers are copied once in the initializer list and are const.
    build();
    wireEvents();
}

QWidget *PackDetailPage::frame() const
{
    return fraDetail;
}

// The layout runs from top to bottom as order lines, entry boxes, carton and pallet data, packed
// lines. Both grids are added with stretch 1, so they share the spare height while the entry part
// keeps its size.
void PackDetailPage::build()
{
    fraDetail = makeFrame(m_form, "fraDetail");
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(makeLabel(fraDetail, QStringLiteral("Item To Pack")));
    grdOrderItem = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdOrderItem"));
    v->addWidget(grdOrderItem, 1);

    auto *entry = new QGridLayout;
    lblBarcode = makeLabel(fraDetail, QStringLiteral("EAN Barcode"), QStringLiteral("lblBarcode"));
    txtBarcode = makeLineEdit(fraDetail, QStringLiteral("txtBarcode"), 0, QStringLiteral("EAN Barcode Reading"));
    upperCaseTyping(txtBarcode);
    txtItem = makeLineEdit(fraDetail, QStringLiteral("txtItem"), 0, QStringLiteral("Item Code"));
    upperCaseTyping(txtItem);
    txtSize = makeLineEdit(fraDetail, QStringLiteral("txtSize"), 0, QStringLiteral("Item Size"));
    txtColor = makeLineEdit(fraDetail, QStringLiteral("txtColor"), 0, QStringLiteral("Item Color"));
    txtClass = makeLineEdit(fraDetail, QStringLiteral("txtClass"));
    txtLotNo = makeLineEdit(fraDetail, QStringLiteral("txtLotNo"));
    txtBatchNo = makeLineEdit(fraDetail, QStringLiteral("txtBatchNo"));
    txtUnitPrice = makeLineEdit(fraDetail, QStringLiteral("txtUnitPrice"), 0, QStringLiteral("Item Unit Price"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 0, QStringLiteral("Quantity"));
    takeNumbersOnly(txtQty);
    // The caption doubles as the sign of the move, so the page starts out adding to the carton.
    cmdPlusMinus = makeButton(fraDetail, "cmdPlusMinus", QStringLiteral("+"),
                          QStringLiteral("+ : Add to Carton / - : Remove from Carton"));
    cmdAdd = makeButton(fraDetail, "cmdAdd", QStringLiteral("Add"), QStringLiteral("Add To Carton"));
    cmdRemove = makeButton(fraDetail, "cmdRemove", QStringLiteral("Remove"), QStringLiteral("Remove from Carton"));
    entry->addWidget(lblBarcode, 0, 0);
    entry->addWidget(txtBarcode, 0, 1, 1, 3);
    entry->addWidget(cmdPlusMinus, 0, 4);
    addField(entry, 1, 0, QStringLiteral("Product ID"), txtItem);
    addField(entry, 1, 1, QStringLiteral("Size"), txtSize);
    addField(entry, 1, 2, QStringLiteral("Color"), txtColor);
    addField(entry, 2, 0, QStringLiteral("Class"), txtClass);
    addField(entry, 2, 1, QStringLiteral("Lot No"), txtLotNo);
    addField(entry, 2, 2, QStringLiteral("Batch No"), txtBatchNo);
    addField(entry, 3, 0, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(entry, 3, 1, QStringLiteral("Quantity"), txtQty);
    entry->addWidget(cmdAdd, 3, 4);
    entry->addWidget(cmdRemove, 3, 5);
    v->addLayout(entry);

    fraPalletCarton = makeFrame(fraDetail, "fraPalletCarton");
    auto *pc = new QGridLayout(fraPalletCarton);
    cboCarton = makeCombo(fraPalletCarton, QStringLiteral("cboCarton"), true, QStringLiteral("Carton Number"));
    upperCaseTyping(cboCarton);
    cmdNewCarton = makeButton(fraPalletCarton, "cmdNewCarton", QStringLiteral("+"), QStringLiteral("Next Carton Number"));
    cmdPrintCarton = makeButton(fraPalletCarton, "cmdPrintCarton", QStringLiteral("Label"));
    cboShipPacking = makeCombo(fraPalletCarton, QStringLiteral("cboShipPacking"), true,
                               QStringLiteral("Shipping Packing Requirement"));
    txtPackID = makeLineEdit(fraPalletCarton, QStringLiteral("txtPackID"), 0, QStringLiteral("Shipment Pack Number"));
    // The 1 set here and in txtNumPack is a starting value. Both boxes are bound to m_box below,
    // so clearing that list empties them along with the carton measures.
    txtPackID->setText(QStringLiteral("1"));
    txtNumPack = makeLineEdit(fraPalletCarton, QStringLiteral("txtNumPack"), 0, QStringLiteral("Number of Packages"));
    takeNumbersOnly(txtNumPack);
    txtNumPack->setText(QStringLiteral("1"));
    // The number of packs is for display: it is bound as num_pack, but the package save sends
    // pack_id and leaves num_pack out.
    makeReadOnly(txtNumPack);
    txtBoxHeight = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxHeight"), 0, QStringLiteral("Carton Height"));
    txtBoxWidth = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxWidth"), 0, QStringLiteral("Carton Width"));
    txtBoxDepth = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxDepth"), 0, QStringLiteral("Carton Depth"));
    txtBoxWeight = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxWeight"), 0, QStringLiteral("Carton Weight"));
    // The names given here are the keys by which Update_Shipment_Package fetches the texts. A name
    // changed here has to be changed there too; the order of the bindings does not matter to the
    // save, which asks by name.
    m_box.bind(txtBoxHeight, QStringLiteral("box_height"))
        .bind(txtBoxDepth, QStringLiteral("box_depth"))
        .bind(txtBoxWidth, QStringLiteral("box_width"))
        .bind(txtBoxWeight, QStringLiteral("box_weight"))
        .bind(txtPackID, QStringLiteral("pack_id"))
        .bind(txtNumPack, QStringLiteral("num_pack"));
    addField(pc, 0, 0, QStringLiteral("Carton ID"), cboCarton);
    pc->addWidget(cmdNewCarton, 0, 2);
    pc->addWidget(cmdPrintCarton, 0, 3);
    addField(pc, 1, 0, QStringLiteral("Carton Ship Packing"), cboShipPacking);
    addField(pc, 1, 2, QStringLiteral("Pack #"), txtPackID);
    addField(pc, 1, 3, QStringLiteral("Packs"), txtNumPack);
    addField(pc, 2, 0, QStringLiteral("Height"), txtBoxHeight);
    addField(pc, 2, 1, QStringLiteral("Width"), txtBoxWidth);
    addField(pc, 2, 2, QStringLiteral("Depth"), txtBoxDepth);
    addField(pc, 2, 3, QStringLiteral("Weight"), txtBoxWeight);

    fraPallet = makeFrame(fraPalletCarton, "fraPallet");
    auto *p = new QGridLayout(fraPallet);
    cboPallet = makeCombo(fraPallet, QStringLiteral("cboPallet"), true, QStringLiteral("Pallet Number"));
    upperCaseTyping(cboPallet);
    cmdNewPallet = makeButton(fraPallet, "cmdNewPallet", QStringLiteral("New Pallet"), QStringLiteral("Next Pallet Number"));
    cmdPrintPallet = makeButton(fraPallet, "cmdPrintPallet", QStringLiteral("Label"));
    txtPltHeight = makeLineEdit(fraPallet, QStringLiteral("txtPltHeight"), 0, QStringLiteral("Pallet Height"));
    txtPltWidth = makeLineEdit(fraPallet, QStringLiteral("txtPltWidth"), 0, QStringLiteral("Pallet Width"));
    txtPltDepth = makeLineEdit(fraPallet, QStringLiteral("txtPltDepth"), 0, QStringLiteral("Pallet Depth"));
    txtPltWeight = makeLineEdit(fraPallet, QStringLiteral("txtPltWeight"), 0, QStringLiteral("Pallet Weight"));
    // The pallet's measures form a list of their own, so they can be read or emptied without
    // touching the carton's.
    m_pallet.bind(txtPltHeight, QStringLiteral("plt_height"))
        .bind(txtPltDepth, QStringLiteral("plt_depth"))
        .bind(txtPltWidth, QStringLiteral("plt_width"))
        .bind(txtPltWeight, QStringLiteral("plt_weight"));
    addField(p, 0, 0, QStringLiteral("Pallet Number"), cboPallet);
    p->addWidget(cmdNewPallet, 0, 2);
    p->addWidget(cmdPrintPallet, 0, 3);
    addField(p, 1, 0, QStringLiteral("Height"), txtPltHeight);
    addField(p, 1, 1, QStringLiteral("Width"), txtPltWidth);
    addField(p, 1, 2, QStringLiteral("Depth"), txtPltDepth);
    addField(p, 1, 3, QStringLiteral("Weight"), txtPltWeight);
    // The pallet frame is a child of the carton frame, so hiding or disabling fraPalletCarton
    // takes the pallet fields with it.
    pc->addWidget(fraPallet, 3, 0, 1, 8);
    v->addWidget(fraPalletCarton);

    v->addWidget(makeLabel(fraDetail, QStringLiteral("Carton Item Packed")));
    grdCarton = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdCarton"));
    v->addWidget(grdCarton, 1);
}


// Event filters cover what the connections cannot: leaving the pallet box, Enter in the quantity
// and barcode boxes, and a click on lblBarcode, since a QLabel has no clicked signal.
void PackDetailPage::wireEvents()
{
    cboPallet->installEventFilter(this);
    txtQty->installEventFilter(this);
    txtBarcode->installEventFilter(this);
    lblBarcode->installEventFilter(this);
    connect(cmdPrintCarton, &QPushButton::clicked, this, [this] { cmdPrintCarton_Click(); });
    connect(cmdPrintPallet, &QPushButton::clicked, this, [this] { cmdPrintPallet_Click(); });
    // A double click also reports clicks, so the click handlers of both grids run around the
    // double click handlers and must stand being repeated.
    connect(grdOrderItem, &FlexGrid::cellClicked, this, [this] { grdOrderItem_Click(); });
    connect(grdOrderItem, &FlexGrid::cellDoubleClicked, this, [this] { grdOrderItem_DblClick(); });
    connect(grdCarton, &FlexGrid::cellClicked, this, [this] { grdCarton_Click(); });
    connect(grdCarton, &FlexGrid::cellDoubleClicked, this, [this] { grdCarton_DblClick(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdPlusMinus, &QPushButton::clicked, this, [this] { cmdPlusMinus_Click(); });
    connect(cmdNewCarton, &QPushButton::clicked, this, [this] { cmdNewCarton_Click(); });
    connect(cmdNewPallet, &QPushButton::clicked, this, [this] { cmdNewPallet_Click(); });
    // QComboBox emits activated for a user's choice but not for setCurrentIndex or setCurrentText.
    // Code that changes the carton itself therefore has to call cboCarton_Click, as loadPacking
    // does.
    connect(cboCarton, &QComboBox::activated, this, [this] { cboCarton_Click(); });
    // The packing requirements are looked up when the list is opened, not while the page is being
    // built.
    cboShipPacking->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP_PACKING"), cboShipPacking); };
}

// Handles the few watched events and hands the rest to the base class. Key presses other than
// Enter go on to the box, so typing is unaffected.
bool PackDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Not every FocusOut means that the user is done with the pallet box; focusLeavesBox
        // decides, and the handler is skipped when it says no.
        if (watched == cboPallet && focusLeavesBox(cboPallet, event))
            cboPallet_LostFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both have to
        // be tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtQty) {
                txtQty_Enter();
                // Returning true ends the event here, so the box does not handle the same Enter a
                // second time. The barcode branch below does likewise.
                return true;
            }
            if (watched == txtBarcode) {
                txtBarcode_Enter();
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == lblBarcode) {
        // The mouse button is not tested, so a right click counts as well. The event is not
        // consumed and still goes to the base class.
        lblBarcode_Click();
    }
    return ScreenPage::eventFilter(watched, event);
}

// The two codes choose different layouts: CARTONITEMPACK2 for the lines still to pack,
// CARTONITEMPACKED for the carton's contents. They must stay with their own grids.
void PackDetailPage::setupGrids()
{
    Setup_Gridbox(QStringLiteral("CARTONITEMPACK2"), 3, grdOrderItem, m_form);
    Setup_Gridbox(QStringLiteral("CARTONITEMPACKED"), 3, grdCarton, m_form);
}

// The page keeps no closed flag of its own. Asking the form each time means that a packing closed
// or reopened on the Header page is treated accordingly here at once. True tells the caller to
// stop.
bool PackDetailPage::refuseWhenClosed()
{
    return m_form->refuseWhenClosed();
}

bool PackDetailPage::packingClosed() const
{
    return m_form->packingClosed();
}

QString PackDetailPage::client() const
{
    return m_form->client();
}

QString PackDetailPage::shipmentNo() const
{
    return m_form->shipmentNo();
}

void PackDetailPage::clearLine()
{
    for (QLineEdit *box : {txtBarcode, txtItem, txtSize, txtColor, txtClass, txtUnitPrice, txtQty})
        box->clear();
    // The limit belongs to the line that was in the boxes.
    setTag(txtQty, QString());
}

// Cutting a grid to its fixed rows drops the data and keeps the headings: with 1 fixed row, a grid
// of 6 rows goes back to 1. The item entry boxes are not touched here; clearLine empties those.
void PackDetailPage::clearPacking()
{
    grdOrderItem->setRows(grdOrderItem->FixedRows());
    grdCarton->setRows(grdCarton->FixedRows());
    Clear_Packing_Fields();
    Clear_Scanned_Values();
}

// Removing the list rows is not enough for an editable box: a typed text that matches no row can
// outlive them, so the text is emptied separately.
void PackDetailPage::Clear_Packing_Fields()
{
    for (LookupCombo *c : {cboCarton, cboShipPacking, cboPallet}) {
        c->clear();
        c->setCurrentText(QString());
    }
    m_box.clear();
    m_pallet.clear();
}

// Saves the chosen pallet's and carton's data in one call. With showSuccess false an accepted save
// passes silently, while a refusal is shown in either case.
void PackDetailPage::Update_Shipment_Package(bool showSuccess)
{
    if (refuseWhenClosed())
        return;
    // The values are passed by position, so their order is part of the call. Depth goes before
    // width, although the screen shows width first: a carton entered as height 40, width 30, depth
    // 20 is sent as 40, 20, 30, followed by its weight.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_data_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(cboPallet->currentText(), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_height")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_depth")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_width")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_weight")), C)
                                     .arg(cboCarton->currentText(), C)
                                     .arg(m_box.text(QStringLiteral("box_height")), C)
                                     .arg(m_box.text(QStringLiteral("box_depth")), C)
                                     .arg(m_box.text(QStringLiteral("box_width")), C)
                                     .arg(m_box.text(QStringLiteral("box_weight")), C)
                                     .arg(m_box.text(QStringLiteral("pack_id")), C)
                                     .arg(cboShipPacking->currentText(), C)));
    // Without an answer nothing is known about the stored data, so the typed values stay and the
    // carton is not read again.
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    // A negative status is a refusal; 0 and above count as saved. A status of 0 with showSuccess
    // false therefore shows no message at all.
    if (status < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    else if (showSuccess)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    // Runs after a refusal as well as after a success, so the page goes back to showing the chosen
    // carton in the usual way.
    cboCarton_Click();
}

// The carton and pallet labels differ in the template code and in the box that supplies the
// number; the rest is shared in Print_Label.
void PackDetailPage::cmdPrintCarton_Click()
{
    Print_Label(QStringLiteral("LABEL_SHIP_PACK_CARTON"), cboCarton->currentText());
}

void PackDetailPage::cmdPrintPallet_Click()
{
    Print_Label(QStringLiteral("LABEL_SHIP_PACK_PALLET"), cboPallet->currentText());
}

// Does nothing, without a message, when the client, shipment or number is missing. A number of
// blanks counts as missing, but a number that passes is handed on untrimmed.
void PackDetailPage::Print_Label(const QString &templateCode, const QString &number)
{
    if (client().isEmpty() || shipmentNo().isEmpty() || number.trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(cboClient->currentText(), templateCode, QString(), true));
    // Report parameters go by position: 1 client, 2 shipment, 3 carton or pallet number. Both
    // label templates have to expect them in this order.
    report.Parm_List(1, client());
    report.Parm_List(2, shipmentNo());
    report.Parm_List(3, number);
    // Only the support user (a setting, not a built-in ID) previews labels.
    if (isSupportUser())
        report.Preview_Report();
    else
        report.Print_Report();
}

// The label buttons are not in the list, so labels can still be printed for a closed packing. The
// package save is started from elsewhere and relies on its own refuseWhenClosed test.
void PackDetailPage::showClosed(bool closed)
{
    // The list type is spelled out because buttons and a line edit have different pointer types,
    // from which no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAdd, cmdRemove, txtQty, cmdNewCarton, cmdNewPallet})
        w->setEnabled(!closed);
}

// One answer fills both boxes. Which carton and pallet are then chosen is settled by loadPacking.
void PackDetailPage::listPackages(const ResultSet &rows)
{
    shipment::listPackages(rows, cboPallet, cboCarton);
}

// Needs listPackages to have run, because the number of listed cartons decides the path. With no
// carton chosen at the end, the pallet box takes its first entry, or index -1 when it has none.
void PackDetailPage::loadPacking()
{
    Load_Order_Items();
    // The first carton shows with its package data and lines (read once).
    if (cboCarton->count() > 0) {
        cboCarton->setCurrentIndex(0);
        cboCarton_Click();
    } else {
        // With no cartons, cboCarton_Click is not run. The box is emptied and Load_Carton_Items
        // called directly, so that the grid answers to the empty choice and not to an earlier
        // carton.
        cboCarton->setCurrentIndex(-1);
        cboCarton->setCurrentText(QString());
        Load_Carton_Items();
    }
    // The chosen carton's own pallet stays chosen (its package data selected
    // it), so that the next package save does not move the carton.
    if (cboCarton->currentText().trimmed().isEmpty())
        cboPallet->setCurrentIndex(cboPallet->count() > 0 ? 0 : -1);
}

} // namespace wms

#include "moc_PackDetailPage.cpp"
