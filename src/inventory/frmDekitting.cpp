// The dekitting screen: the components a number of sets yields, and their
// processing in place by the database. The number of sets is a whole number
// of 1 or more; an order already processed is not sent again.
#include "inventory/frmDekitting.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Works an order in two states told apart by the status text: while it is the entry text, a set
// can be picked and sent to the database, and with other text both are refused. Leaving the
// quantity box fills the component list from the bill of materials multiplied by the sets, while
// loading an order fills it from that order's own rows. After a successful process the order is
// loaded again by the number in the order box, so the list then shows what the database holds
// rather than what was computed here.
WMS_REGISTER_FORM(frmDekitting);

using namespace TypeCode;

namespace {
// cmdClear writes this text and the set list and Process compare against it exactly. A loaded
// order brings its own Order_Status, so only one stored with this very text can still be
// processed.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

// The whole sets in a number of sets: its whole part, rounded down.
Decimal wholeSets(const Decimal &sets)
{
    // Rounding to no decimals can go up, so the result is compared with the input: if 2.6 became
    // 3, it is above 2.6 and comes back to 2, while 2.3 gives 2 and stays. A whole number comes
    // back unchanged, which the check in cmdProcess_Click relies on.
    const Decimal whole = sets.rounded(0);
    return whole > sets ? whole - Decimal(1) : whole;
}
} // namespace

// Builds the controls first and connects them afterwards, since the handlers use boxes from both
// frames and the grid. The starting values are set in Form_Load.
frmDekitting::frmDekitting(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmDekitting"));
    setWindowTitle(QStringLiteral("Dekitting Entry"));
    setToolbarLetters(QStringLiteral("CGVP"));
    setCaptionFromStatusBar(true);

    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    cboOrderNo = makeCombo(fraClient, QStringLiteral("cboOrderNo"));
    upperCaseTyping(cboOrderNo);
    dtpDate = makeDateBox(fraClient, QStringLiteral("dtpDate"));
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    auto *gc = new QGridLayout(fraClient);
    addField(gc, 0, 0, QStringLiteral("Client"), cboClient);
    addField(gc, 0, 2, QStringLiteral("Order No"), cboOrderNo);
    addField(gc, 1, 0, QStringLiteral("Date"), dtpDate);
    addField(gc, 1, 2, QStringLiteral("Status"), txtStatus);

    fraSetcode = makeFrame(this, QStringLiteral("fraSetcode"));
    cboSetcode = makeCombo(fraSetcode, QStringLiteral("cboSetcode"));
    upperCaseTyping(cboSetcode);
    txtSetCode = makeLineEdit(fraSetcode, QStringLiteral("txtSetCode"));
    makeReadOnly(txtSetCode);
    txtQty = makeLineEdit(fraSetcode, QStringLiteral("txtQty"), 9);
    takeNumbersOnly(txtQty);
    chkInSitu = makeCheck(fraSetcode, QStringLiteral("chkInSitu"), QStringLiteral("Process In-situ"));
    // Ticked before the handler is connected. The handler reacts to clicked, which setChecked does
    // not emit, so ticking the box again there cannot call it a second time.
    chkInSitu->setChecked(true);
    cmdProcess = makeButton(fraSetcode, QStringLiteral("cmdProcess"), QStringLiteral("Process"));
    auto *gs = new QGridLayout(fraSetcode);
    addField(gs, 0, 0, QStringLiteral("Setcode"), cboSetcode);
    addField(gs, 0, 2, QStringLiteral("Description"), txtSetCode);
    addField(gs, 1, 0, QStringLiteral("Quantity"), txtQty);
    gs->addWidget(chkInSitu, 1, 2);
    gs->addWidget(cmdProcess, 1, 3);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraClient);
    v->addWidget(fraSetcode);
    v->addWidget(makeLabel(this, QStringLiteral("List of Components"), QStringLiteral("lblComponents")));
    v->addWidget(Grid, 1);

    // editTextChanged is also raised when code sets the text, not just by typing, so code that
    // fills the box has to lower the flag afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboOrderNo->onDropDown = [this] { cboOrderNo_DropDown(); };
    // The document's key: cboClient and cboOrderNo (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboOrderNo, [this] { LoadDekitOrder(); });
    cboSetcode->onDropDown = [this] { cboSetcode_DropDown(); };
    // What Process sends: the date, the set and its quantity.
    watchRecordField(dtpDate);
    watchRecordFieldsIn(fraSetcode);
    onFocusOut(txtQty, [this] { txtQty_LostFocus(); });
    // In-situ is the only way dekitting works: the box stays ticked.
    connect(chkInSitu, &QCheckBox::clicked, this, [this] { chkInSitu->setChecked(true); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
}

void frmDekitting::Form_Load()
{
    Setup_Gridbox(QStringLiteral("DEKITTING"), 2, Grid);
    Default_Current_Client(cboClient);
    cmdClear();
    // Lowered last, because putting in the default client may have raised it. The first opening of
    // the client list then treats that client as not typed.
    Client_Typed = false;
}

void frmDekitting::emptyGrid()
{
    // Row 0 is the heading, so one remaining row means an empty list.
    Grid->setRows(1);
}

// Find reads the order whose number is typed, as Return in its box does.
void frmDekitting::cmdGet() { LoadDekitOrder(); }

// Leaves the client in place, so the next order can be entered for the same one. Putting the
// status back to the entry text is what opens the set list and Process again; LoadDekitOrder also
// hands this method on for an order that is not found.
void frmDekitting::cmdClear()
{
    dtpDate->setDate(QDate::currentDate());
    emptyCombo(cboOrderNo);
    txtStatus->setText(kDataEntry);
    emptyCombo(cboSetcode);
    txtSetCode->clear();
    txtQty->clear();
    emptyGrid();
}

void frmDekitting::txtQty_LostFocus()
{
    // Emptied before the returns below, so a cleared quantity or a failed read does not leave
    // components computed for an earlier number of sets.
    emptyGrid();
    if (txtQty->text().trimmed().isEmpty())
        return;
    // The typed number is cut to whole sets and written back, so the box and the list agree: 3.7
    // becomes 3 and the components are those of 3 sets. A number below 1 is not refused here but
    // when Process is pressed.
    const Decimal sets = wholeSets(Decimal::typed(txtQty->text()));
    txtQty->setText(sets.shown());
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_bom_detail"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboSetcode->currentText(), C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const Decimal perSet = Decimal::value(rows->value(r, u"Qty"));
        // The heading counts in Rows(), so the first line added gets number 1. The last column is
        // the quantity per set times the sets: 2 per set and 3 sets show 6. The order of the
        // fields must match the columns of the DEKITTING layout.
        Grid->AddItem(QStringList{QString::number(Grid->Rows()), rows->text(r, u"Item_No"),
                                  rows->text(r, u"item_description"), rows->text(r, u"UOM"), perSet.shown(),
                                  (perSet * sets).shown()}
                          .join(u'\t'));
    }
}

// Shared by Find, a typed number, the order list and the reload after processing. It reads by the
// client and number in the boxes, so both must be set before the call.
void frmDekitting::LoadDekitOrder()
{
    const QString order = cboOrderNo->currentText();
    // Leaves before the list is emptied, so an empty order number does not wipe the components of
    // a set being entered.
    if (order.trimmed().isEmpty())
        return;
    emptyGrid();
    const QString call = Procedure_Call_Text(QStringLiteral("get_kit_detail"))
                             .arg(cboClient->currentText(), C)
                             .arg(order, C)
                             .arg(QStringLiteral("DEKITTING"), C);
    const auto rows = ExecuteSQL(call);
    // An unknown order leaves nothing of the order shown before.
    if (!documentFound(rows, cboOrderNo, QStringLiteral("Kit order"), [this] { cmdClear(); }))
        return;
    // The header values are taken from the first row alone. The set goes in before its description
    // is looked up below, since that lookup reads the set box.
    setOnlyItem(cboSetcode, rows->text(0, u"setcode"));
    txtStatus->setText(rows->text(0, u"Order_Status"));
    dtpDate->setDate(rows->value(0, u"req_date").toDate());
    txtQty->setText(Decimal::value(rows->value(0, u"set_qty")).shown());
    // Columns col_0 to col_7 are the component lines; the header values above follow on every row.
    loadGridRows(Grid, rows, 8);
    txtSetCode->setText(Get_Product_Description(cboClient->currentText(), cboSetcode->currentText()));
    // Starts at 1 to spare the heading, and replaces whatever the first column was loaded with by
    // a running number.
    for (int r = 1; r < Grid->Rows(); ++r)
        Grid->setTextMatrix(r, 0, QString::number(r));
}

void frmDekitting::cmdProcess_Click()
{
    // A processed order is shown, not sent again.
    if (txtStatus->text() != kDataEntry) {
        Show_Message(QStringLiteral("Order already processed"));
        return;
    }
    const auto sets = Decimal::fromTyped(txtQty->text());
    // The test for a readable number comes before the value is used, as there is none to compare
    // otherwise. 0 fails the lower limit, and 2.5 fails because its whole part is 2.
    if (txtQty->text().trimmed().isEmpty() || !sets || *sets < Decimal(1) || *sets != wholeSets(*sets)) {
        refuseAt(txtQty, QStringLiteral("The number of sets must be a whole number of 1 or more."), Msg::Critical);
        return;
    }
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("dekit_insitu_process"))
                                                           .arg(cboClient->currentText(), C)
                                                           .arg(cboOrderNo->currentText(), C)
                                                           .arg(dtpDate, QStringLiteral("DATE"))
                                                           .arg(cboSetcode->currentText(), C)
                                                           .arg(sets->toVariant(), N)
                                                           .arg(signedOnUserId(), C)));
    // A call that answered nothing is reported: nothing was dekitted (one
    // that failed was said by ExecuteSQL, and nothing more is said).
    if (!answer.answered) {
        if (!answer.failed)
            titledBox(QStringLiteral("Dekitting was not processed: the database gave no answer."), Msg::Critical);
        return;
    }
    // The number has to be in the box before LoadDekitOrder runs below. An answer without one
    // leaves the box as it is.
    if (!answer.text(u"Order_No").isEmpty())
        setOnlyItem(cboOrderNo, answer.text(u"Order_No"));
    if (!answer.text(u"Order_Status").isEmpty())
        txtStatus->setText(answer.text(u"Order_Status"));
    // Only a negative status is shown as an error; zero and above appear as information.
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    if (answer.done()) {
        // The order is processed as shown: nothing on the screen is unsaved.
        formFieldsSettled(this);
        LoadDekitOrder();
    }
}

void frmDekitting::cboClient_DropDown()
{
    const QString typed = cboClient->currentText().trimmed();
    // A client that was not typed is no search text, so the box is emptied and the search starts
    // blank. The former text is held in typed.
    if (!Client_Typed)
        cboClient->setEditText(QString());
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    Client_Typed = false;
    // Nothing was chosen, so the client shown before the list opened is put back.
    if (cboClient->currentText().trimmed().isEmpty())
        setOnlyItem(cboClient, typed);
}

void frmDekitting::cboSetcode_DropDown()
{
    // A processed order keeps its own set, so the list does not open over it.
    if (txtStatus->text() != kDataEntry) {
        Show_Message(QStringLiteral("Order already processed"));
        return;
    }
    QString search = cboSetcode->currentText();
    Select_Item(cboSetcode, cboClient->currentText(), search, QStringLiteral("SET"), QStringLiteral("ACTIVE"));
    txtSetCode->setText(Get_Product_Description(cboClient->currentText(), cboSetcode->currentText()));
}

void frmDekitting::cboOrderNo_DropDown()
{
    Popup_Select(QStringLiteral("DEKIT"), cboOrderNo, cboClient->currentText(), cboOrderNo->currentText(),
                 txtStatus->text(), nullptr, QStringLiteral("DEKIT"), QString(), QString());
    LoadDekitOrder();
}

} // namespace wms

#include "moc_frmDekitting.cpp"
