// The serial number maintenance screen: a sales order's serial records.
#include "inventory/frmSerialMaintain.h"

#include "core/DocumentFind.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Lists the serial records of one client's sales order and saves or deletes one of them through
// database procedures. Choosing or typing an order leads to Load_Serials, which fills the grid; a
// click on a row copies it into the detail boxes, and saving or deleting sends those boxes and
// then reads the list again. The client and sales order boxes are the shared key: loading, saving,
// deleting and printing read them at the time of the call. cmdClear empties the record but not
// that key, so it can run before or after a load.
WMS_REGISTER_FORM(frmSerialMaintain);

using namespace TypeCode;

namespace {
// The grid's columns, in the order of the list.
const char *const kSerialColumns[] = {"Item_No",  "Serial_No",      "Supplier",      "receipt_no", "receipt_date",
                                "Customer", "sales_order",    "delivery_order", "delivery_date", "works_order",
                                "Pallet",   "Last_Update",    "maker"};
} // namespace

// Builds the boxes and connects their handlers; the grid setup, default client and starting date
// come later, in Form_Load. The handlers capture this and read the boxes when they run, so a
// lookup uses the client and order shown at that moment.
frmSerialMaintain::frmSerialMaintain(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSerialMaintain"));
    setWindowTitle(QStringLiteral("Product Serial Number Maintenance"));
    setToolbarLetters(QStringLiteral("CDGPVS"));
    auto *fraHeader = makeFrame(this, QStringLiteral("fraHeader"));
    cboClient = makeCombo(fraHeader, QStringLiteral("cboClient"));
    txtClient = makeLineEdit(fraHeader, QStringLiteral("txtClient"));
    cboSalesOrder = makeCombo(fraHeader, QStringLiteral("cboSalesOrder"));
    txtCustomer = makeLineEdit(fraHeader, QStringLiteral("txtCustomer"));
    txtSerialRequired = makeLineEdit(fraHeader, QStringLiteral("txtSerialRequired"));
    for (QLineEdit *shown : {txtClient, txtCustomer, txtSerialRequired})
        makeReadOnly(shown);
    upperCaseTyping(cboClient);
    upperCaseTyping(cboSalesOrder);
    auto *h = new QGridLayout(fraHeader);
    addField(h, 0, 0, QStringLiteral("Client"), cboClient);
    h->addWidget(txtClient, 0, 2, 1, 2);
    addField(h, 1, 0, QStringLiteral("Sales Order"), cboSalesOrder);
    addField(h, 1, 1, QStringLiteral("Customer"), txtCustomer);
    addField(h, 2, 0, QStringLiteral("Serials Required"), txtSerialRequired);

    auto *fraDetail = makeFrame(this, QStringLiteral("fraDetail"));
    cboItem = makeCombo(fraDetail, QStringLiteral("cboItem"));
    txtItemDescription = makeLineEdit(fraDetail, QStringLiteral("txtItemDescription"));
    makeReadOnly(txtItemDescription);
    txtSerial = makeLineEdit(fraDetail, QStringLiteral("txtSerial"), 50);
    txtPallet = makeLineEdit(fraDetail, QStringLiteral("txtPallet"), 20);
    txtDeliveryOrder = makeLineEdit(fraDetail, QStringLiteral("txtDeliveryOrder"), 20);
    txtDeliveryDate = makeLineEdit(fraDetail, QStringLiteral("txtDeliveryDate"));
    txtWorksOrder = makeLineEdit(fraDetail, QStringLiteral("txtWorksOrder"), 20);
    upperCaseTyping(cboItem);
    upperCaseTyping(txtSerial);
    upperCaseTyping(txtPallet);
    cmdDeliveryOrder = makeButton(fraDetail, QStringLiteral("cmdDeliveryOrder"), QStringLiteral("..."));
    cmdDelivery = makeButton(fraDetail, QStringLiteral("cmdDelivery"), QStringLiteral("..."));
    describeButton(cmdDeliveryOrder, QStringLiteral("Delivery Order"));
    describeButton(cmdDelivery, QStringLiteral("Delivery Date"));
    auto *d = new QGridLayout(fraDetail);
    addField(d, 0, 0, QStringLiteral("Item Code"), cboItem);
    addField(d, 0, 1, QStringLiteral("Item Description"), txtItemDescription);
    addField(d, 1, 0, QStringLiteral("Serial #"), txtSerial);
    addField(d, 1, 1, QStringLiteral("Pallet #"), txtPallet);
    addField(d, 2, 0, QStringLiteral("Delivery Order"), withButton(txtDeliveryOrder, cmdDeliveryOrder));
    addField(d, 2, 1, QStringLiteral("Delivery Date"), withButton(txtDeliveryDate, cmdDelivery));
    addField(d, 3, 0, QStringLiteral("Works Order"), txtWorksOrder);
    // Item, serial, pallet and the two order numbers are reached by column name through m_detail.
    // The delivery date is not bound: it is filled, checked and sent directly through
    // txtDeliveryDate, and m_detail.clear() does not cover it.
    m_detail.bind(cboItem, QStringLiteral("Item_No"))
        .bind(txtItemDescription, QStringLiteral("description"))
        .bind(txtSerial, QStringLiteral("Serial_No"))
        .bind(txtPallet, QStringLiteral("Pallet"))
        .bind(txtDeliveryOrder, QStringLiteral("delivery_order"))
        .bind(txtWorksOrder, QStringLiteral("works_order"));

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    lblNote = makeLabel(this, QStringLiteral("Note:"), QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraHeader);
    // The stretch of 1 gives the grid the spare height; the frames and the note get none.
    top->addWidget(Grid, 1);
    top->addWidget(fraDetail);
    top->addWidget(lblNote);

    // This signal also fires when code changes the text, not just on typing. Code that fills the
    // box and wants the text treated as untyped has to reset m_clientTyped afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_clientTyped = true; });
    showTypedClientName(cboClient, txtClient);
    clientLookupBox(cboClient);
    // Text the user typed becomes the search for the client list. Text put there by default is
    // blanked first, so that opening the list is not narrowed to the client already shown.
    cboClient->onDropDown = [this] {
        if (!m_clientTyped)
            cboClient->setEditText(QString());
        // Must follow setEditText, whose change signal sets the flag to true again.
        m_clientTyped = false;
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient);
    };
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    // The document's key: cboClient and cboSalesOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    // Handles an order number typed rather than picked. The trimmed number is put back into the
    // box before Load_Serials, which takes no argument and reads the order from there; typing "
    // SO1 " therefore lists and later saves under "SO1".
    loadTypedKey(cboSalesOrder, [this] {
        // The order is looked up first: one that is not there is said; one
        // found lists its serials (none for an order without them), over
        // what is typed only once the user agrees.
        const QString typed = cboSalesOrder->currentText().trimmed();
        // When documentFound returns false the handler stops here. The function passed to it
        // performs the same reset and load as the lines below, so a change to one sequence belongs
        // in both.
        if (!documentFound(ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order"))
                                          .arg(cboClient->currentText(), C)
                                          .arg(QString(), C)
                                          .arg(typed, C)),
                           cboSalesOrder, QStringLiteral("Sales order"), [this, typed] {
                               // Nothing of the order before: its serials read under the number.
                               cmdClear();
                               Grid->setFixedRows(0);
                               Grid->setRows(1);
                               setOnlyItem(cboSalesOrder, typed);
                               Load_Serials();
                           }))
            return;
        cmdClear();
        Grid->setFixedRows(0);
        Grid->setRows(1);
        setOnlyItem(cboSalesOrder, typed);
        Load_Serials();
    });
    // The item list is asked for with the client, customer and sales order now on screen. The
    // customer box is filled by Load_Serials, so it is empty until an order with serial records
    // has been listed.
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("SO"), txtCustomer->text(),
                    txtItemDescription, cboSalesOrder->currentText());
    };
    // An item typed shows its description as the list's choice does (one of
    // the box's list is selected in it); an unknown one is said and blanks it.
    showTypedCodeName(cboItem, txtItemDescription,
                      {QStringLiteral("Item"),
                       [this](const QString &code) { return Get_Product_Description(cboClient->currentText(), code); },
                       [this] { Find_In_List(cboItem->currentText().trimmed(), cboItem); }});
    connect(cmdDeliveryOrder, &QPushButton::clicked, this, [this] {
        Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), txtDeliveryOrder,
                         {cboClient->currentText(), txtDeliveryOrder->text(), QStringLiteral("DO"),
                          QStringLiteral("ALL")});
    });
    connect(cmdDelivery, &QPushButton::clicked, this, [this] {
        // Popup_Date opens on the date already in the box. If it yields no date, the box keeps its
        // text.
        if (const auto date = Popup_Date(boxDate(txtDeliveryDate->text())))
            txtDeliveryDate->setText(shortDateText(*date));
    });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
}

// Prepares the screen in a fixed order: the default client is filled in before the typed flag is
// reset.
void frmSerialMaintain::Form_Load()
{
    Setup_Gridbox(QStringLiteral("SERIALMAINTAIN"), 1, Grid);
    Default_Current_Client(cboClient, txtClient);
    // Filling in the default client may have set the flag through the text signal. Resetting it
    // here makes the first opening of the client list start with a blank search.
    m_clientTyped = false;
    cmdClear();
    txtDeliveryDate->setText(shortDateText(QDate::currentDate()));
    // The two literals of the first sentence are joined before Translate sees them, so they are
    // translated as one text; the second sentence is translated separately.
    lblNote->setText(Translate(QStringLiteral("To enable maximum flexibility needed, ")
                               + QStringLiteral("minimal data validation is incorporated. "))
                     + Translate(QStringLiteral("The onus is on the user to ensure data validity.")));
}

// Empties the record being edited but leaves client, sales order, customer, grid and delivery date
// as they are. cmdSave and cmdDelete rely on this, since the order must still be there for the
// next record.
void frmSerialMaintain::cmdClear()
{
    m_detail.clear();
    // The tag holds the item code of the row last loaded. Emptying it marks the boxes as holding
    // no listed record, so cmdSave does not ask about a changed item.
    setTag(cboItem, QString());
    // Drops the list selection as well as the text, so that no earlier item stays current behind
    // an empty box.
    cboItem->setCurrentIndex(-1);
    cboItem->setEditText(QString());
}

// Opens the order list and loads what the box holds afterwards. The grid is emptied before the
// popup opens, so rows of the previous order are not left under a new number.
void frmSerialMaintain::cboSalesOrder_DropDown()
{
    // The list's choice starts the screen again: not over what is typed unasked.
    if (!recordMayLoadOverEdits(this))
        return;
    cmdClear();
    Grid->setFixedRows(0);
    Grid->setRows(1);
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboSalesOrder,
                     {cboClient->currentText(), cboSalesOrder->currentText(), QString(), QString(), QString(),
                      QStringLiteral("ALL")});
    // A box still blank after the popup ends quietly; calling Load_Serials would show its refusal
    // message.
    if (!cboSalesOrder->currentText().trimmed().isEmpty())
        Load_Serials();
}

// Reads the order's serial records again and rebuilds the grid from row 1. The blank check comes
// before anything is emptied, so a refused call leaves the current list in place.
void frmSerialMaintain::Load_Serials()
{
    if (cboSalesOrder->currentText().trimmed().isEmpty()) {
        refuseAt(cboSalesOrder, QStringLiteral("Please specify sales order"), Msg::Critical);
        return;
    }
    // The heading row is unfixed before the grid is cut down to that single row. It is fixed again
    // below once there are records under it.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    // The remembered highlight is a row number of the old list and means nothing once the rows are
    // replaced.
    m_lastRow = 0;
    // The order's own figures, none of the order listed before.
    txtSerialRequired->clear();
    txtCustomer->clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_serial_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(QStringLiteral("S"), C)
                                     .arg(cboSalesOrder->currentText(), C));
    // A failed query and an order without serial records end alike: an empty grid, with required
    // count and customer blank.
    if (!rows || rows->rowCount() == 0)
        return;
    // Both figures are taken from the first record alone.
    txtSerialRequired->setText(rows->text(0, u"serial_required"));
    txtCustomer->setText(rows->text(0, u"Customer"));
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Column 0 carries a running number. The grid has one row before the first record, so that
        // record gets 1, the next 2, matching their grid rows.
        QStringList cells{QString::number(Grid->Rows())};
        for (const char *column : kSerialColumns) {
            const QString text = rows->text(r, QString::fromLatin1(column));
            // The column name decides the format: receipt_date and delivery_date end in "_date"
            // and go through shownDate, while Last_Update does not and is shown as received.
            cells << (QByteArrayView(column).endsWith("_date") ? shownDate(text) : text);
        }
        Grid->AddItem(cells.join(u'\t'));
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // Scrolls to the end of a long list. With 39 records there are 40 rows, so row 27 comes to the
    // top and rows 27 to 39 are the last 13; with 13 rows or fewer the position is left alone.
    if (Grid->Rows() > 1 && Grid->Rows() - 13 >= 1)
        Grid->setTopRow(Grid->Rows() - 13);
}

void frmSerialMaintain::Grid_Click()
{
    // Ignores clicks on the heading row and on a grid without records.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    Show_Selected_Serial();
}

// Copies the current grid row into the detail boxes. The column numbers are positions in
// kSerialColumns plus one, because column 0 is the running number: Serial_No is 2, delivery_order
// 8, Pallet 11. Reordering that array means changing these numbers too.
void frmSerialMaintain::Show_Selected_Serial()
{
    const int r = Grid->Row();
    const QString item = Grid->TextMatrix(r, 1);
    m_detail.setText(QStringLiteral("Item_No"), item);
    // Remembers the item as listed, for cmdSave to compare with what the box holds by then.
    setTag(cboItem, item);
    // The list has no description column, so it is looked up for the client and item.
    m_detail.setText(QStringLiteral("description"), Get_Product_Description(cboClient->currentText(), item));
    m_detail.setText(QStringLiteral("Serial_No"), Grid->TextMatrix(r, 2));
    m_detail.setText(QStringLiteral("delivery_order"), Grid->TextMatrix(r, 8));
    txtDeliveryDate->setText(Grid->TextMatrix(r, 9));
    m_detail.setText(QStringLiteral("works_order"), Grid->TextMatrix(r, 10));
    m_detail.setText(QStringLiteral("Pallet"), Grid->TextMatrix(r, 11));
}

// Sends the detail boxes to update_serial_no under the current client and order. A blank serial
// ends it without a message; the item question and the date check both come before anything is
// sent.
void frmSerialMaintain::cmdSave()
{
    if (txtSerial->text().trimmed().isEmpty())
        return;
    const QString picked = Tag(cboItem).trimmed();
    // Asks only when a listed record was loaded and its item differs: loaded as "A100" and now
    // "A200" brings the question, with No as the default button. After cmdClear the tag is empty
    // and the save goes straight on.
    if (!picked.isEmpty() && picked != cboItem->currentText()
        && askBox(Translate(QStringLiteral("Item Code have been Changed. Proceed?")),
                  Msg::YesNo | Msg::DefaultButton2)
               != Msg::Yes)
        return;
    // A delivery date that is no date is refused, not sent as none.
    if (!txtDeliveryDate->text().trimmed().isEmpty() && !boxDate(txtDeliveryDate->text()).isValid()) {
        refuseAt(txtDeliveryDate, QStringLiteral("Please specify a valid delivery date."), Msg::Critical);
        return;
    }
    // A blank pallet is sent as empty text; otherwise the check suffix would go out alone as if it
    // were a pallet number.
    const QString pallet = m_detail.text(QStringLiteral("Pallet")).trimmed();
    Run_Procedure(Procedure_Call_Text(QStringLiteral("update_serial_no"))
                      .arg(cboClient->currentText(), C)
                      .arg(m_detail.text(QStringLiteral("Item_No")), C)
                      .arg(m_detail.text(QStringLiteral("Serial_No")), C)
                      .arg(cboSalesOrder->currentText(), C)
                      .arg(m_detail.text(QStringLiteral("delivery_order")), C)
                      .arg(dateArgument(txtDeliveryDate), DATE)
                      .arg(m_detail.text(QStringLiteral("works_order")), C)
                      .arg(pallet.isEmpty() ? QString() : pallet + Program().Pallet_Check_Suffix, C)
                      .arg(signedOnUserId(), C),
                  true);
    Load_Serials();
    // Nothing of this record is carried into the next one, which starts at
    // its item.
    cmdClear();
    Set_Focus_Safe(cboItem);
}

// Deletes the serial named by the boxes as they stand, not by the highlighted row: item and serial
// are read from cboItem and txtSerial after the user confirms.
void frmSerialMaintain::cmdDelete()
{
    if (txtSerial->text().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Delete selected serial?")), Msg::YesNo) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_serial_no"))
                                                                      .arg(cboClient->currentText(), C)
                                                                      .arg(QStringLiteral("S"), C)
                                                                      .arg(cboSalesOrder->currentText(), C)
                                                                      .arg(cboItem->currentText(), C)
                                                                      .arg(txtSerial->text(), C)
                                                                      .arg(signedOnUserId(), C)));
    // The procedure's own message is shown when it answered, as an error for any status other than
    // 0. Without an answer there is no text to show, so a fixed one is used.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus != 0 ? Msg::Critical : Msg::Information);
    else
        titledBox(QStringLiteral("Serial number not deleted."), Msg::Critical);
    // The list is read again whatever the outcome, so it shows what the database now holds.
    Load_Serials();
    cmdClear();
}

// Serves both cmdPrint and cmdPreview, which differ in the final call alone. The report receives
// the client and order as parameters rather than the grid's rows, and a blank order prints
// nothing.
void frmSerialMaintain::Print_Serial_List(bool preview)
{
    if (cboSalesOrder->currentText().trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("SaleOrderSerialList.rpt"));
    report.Parm_List(1, cboClient->currentText().trimmed());
    report.Parm_List(2, cboSalesOrder->currentText().trimmed());
    report.Parm_List(3, QString());
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms

#include "moc_frmSerialMaintain.cpp"
