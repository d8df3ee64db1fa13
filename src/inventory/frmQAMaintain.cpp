/*
 * Puts an item's stock on QA hold or releases it, either for the product as a whole or pallet by
 * pallet. One class serves both directions: Form_Activate takes the mode from the instance's tag,
 * and the mode then picks the labels, the grid layout and the procedures called. A Get reads the
 * product's status and then its pallets into the grid, whose cells hold the marks and row edits
 * until the action button sends them. Grid_Click must run before a row is edited, since it sets
 * the available quantity and location that the later checks compare with. After the action the
 * data is read again.
 */
#include "inventory/frmQAMaintain.h"

#include "core/ControlEvents.h"

#include "core/Config.h"
#include "core/ControlState.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmQAMaintain);

namespace {
using TypeCode::C;
using TypeCode::N;

// The grid's cells of a pallet row.
enum Cell {
    // The numbers are tied to the order of rowColumns, whose entry i lands in cell i + 1. Cells 5
    // and 8, the unit and the present grade, have no name here because the code does not address
    // them. Inserting a column in the middle of rowColumns means renumbering what follows.
    Flag = 0, RecNum = 1, Warehouse = 2, Location = 3, Pallet = 4, Available = 6, ActQty = 7, ReleaseGrade = 9,
    DestLocation = 10
};

// One tab of the attribute choice: the caption is what the user reads, the key goes to the pallet
// query as the kind of filter, and the column names the field whose values fill the box beside the
// tabs.
struct AttributeTab
{
    const char *caption, *key, *column;
};
// The fourth entry, for example, shows "Batch #", sends BATCH with the pallet query and lists the
// values of batch_no.
constexpr AttributeTab attributeTabs[] = {
    {"Receipt No", "RECEIPT", "order_no"}, {"Reference", "REF", "ref_no"},      {"Lot #", "LOT", "lot_no"},
    {"Batch #", "BATCH", "batch_no"},      {"Expiry Date", "EXPIRY", "expiry_date"},
    {"Prodn Date", "MFGDATE", "prod_date"}, {"Item Color", "COLOR", "item_color"},
    {"Item Size", "SIZE", "item_size"},    {"Item Class", "CLASS", "item_class"},
};

// The answer columns of a pallet row, by grid cell from 1.
const QStringList rowColumns = {
    QStringLiteral("Rec_Num"), QStringLiteral("Warehouse"), QStringLiteral("Location"), QStringLiteral("Pallet"),
    QStringLiteral("UOM"), QStringLiteral("qty_avail"), QStringLiteral("qty_avail"), QStringLiteral("Grade"),
    QStringLiteral("pre_qa_grade"), QStringLiteral("Location"), QStringLiteral("qa_ref_no"),
    QStringLiteral("blocked_by"), QStringLiteral("blocked_date"), QStringLiteral("blocked_remarks"),
    QStringLiteral("rel_ref_no"), QStringLiteral("released_by"), QStringLiteral("released_date"),
    QStringLiteral("released_remarks"), QStringLiteral("Status"), QStringLiteral("Supplier"), QStringLiteral("Owner"),
    QStringLiteral("sales_order"), QStringLiteral("ref_no"), QStringLiteral("Lot_No"), QStringLiteral("Batch_No"),
    QStringLiteral("Order_No")};

// Writes 14:07 on 5 March 2024 as "05 Mar 2024 02:07 pm". The English locale keeps the month names
// the same whatever language the user works in, and the two replacements hold the day half in
// small letters.
QString historyDate(const QVariant &value)
{
    const QDateTime when = value.toDateTime();
    // A value that is no date is shown as the text it came as, so an empty one stays empty.
    if (!when.isValid())
        return value.toString();
    return QLocale(QLocale::English).toString(when, QStringLiteral("dd MMM yyyy hh:mm ap")).replace(QStringLiteral("AM"), QStringLiteral("am")).replace(QStringLiteral("PM"), QStringLiteral("pm"));
}
} // namespace

frmQAMaintain::frmQAMaintain(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmQAMaintain"));
    setWindowTitle(QStringLiteral("QA Hold"));
    setToolbarLetters(QStringLiteral("CG"));
    setCaptionFromStatusBar(true);

    frameHeading = makeNamed<QGroupBox>(this, QStringLiteral("frameHeading"));
    cboClient = makeCombo(frameHeading, QStringLiteral("cboClient"));
    cboItem = makeCombo(frameHeading, QStringLiteral("cboItem"));
    txtItem = makeLineEdit(frameHeading, QStringLiteral("txtItem"));
    makeReadOnly(txtItem);
    txtNewQARefNo = makeLineEdit(frameHeading, QStringLiteral("txtNewQARefNo"), 20);
    txtNewBlockedRemarks = makeLineEdit(frameHeading, QStringLiteral("txtNewBlockedRemarks"), 100);
    upperCaseTyping(cboClient);
    upperCaseTyping(cboItem);
    auto *head = new QGridLayout(frameHeading);
    addField(head, 0, 0, QStringLiteral("Client"), cboClient);
    addField(head, 0, 1, QStringLiteral("Item"), cboItem);
    addField(head, 0, 2, QStringLiteral("Item Description"), txtItem);
    lblNewQARefNo = makeLabel(frameHeading, QStringLiteral("Onhold Ref No"), QStringLiteral("lblNewQARefNo"));
    lblNewBlockedRemarks = makeLabel(frameHeading, QStringLiteral("Onhold Remarks"), QStringLiteral("lblNewBlockedRemarks"));
    head->addWidget(lblNewQARefNo, 1, 0);
    head->addWidget(txtNewQARefNo, 1, 1);
    head->addWidget(lblNewBlockedRemarks, 1, 2);
    head->addWidget(txtNewBlockedRemarks, 1, 3, 1, 3);

    optProduct = makeNamed<QRadioButton>(this, QStringLiteral("optProduct"));
    optProduct->setText(QStringLiteral("Product Master Status"));
    optLocation = makeNamed<QRadioButton>(this, QStringLiteral("optLocation"));
    optLocation->setText(QStringLiteral("Location Pallets Status"));
    cmdOnhold = makeNamed<QPushButton>(this, QStringLiteral("cmdOnhold"));
    cmdOnhold->setText(QStringLiteral("Onhold"));

    frameProduct = makeNamed<QGroupBox>(this, QStringLiteral("frameProduct"));
    auto *prod = new QGridLayout(frameProduct);
    // Takes the member pointers by reference, so that one call builds the read-only box with its
    // label and also fills the members that showHistory, Set_QA_Option and Load_Product_Status
    // work on.
    auto field = [&](QLineEdit *&edit, QLabel *&label, const char *name, const char *labelName, const char *caption, int row) {
        edit = makeLineEdit(frameProduct, QString::fromLatin1(name));
        makeReadOnly(edit);
        label = makeLabel(frameProduct, QString::fromLatin1(caption), QString::fromLatin1(labelName));
        prod->addWidget(label, row, 0);
        prod->addWidget(edit, row, 1);
    };
    field(txtCurrentGrade, lblCurrentGrade, "txtCurrentGrade", "lblCurrentGrade", "Current Grade", 0);
    field(txtChangedBy, lblChangedBy, "txtChangedBy", "lblChangedBy", "Updated By", 1);
    field(txtChangedDate, lblChangedDate, "txtChangedDate", "lblChangedDate", "Updated Date", 2);
    field(txtQARefNo, lblQARefNo, "txtQARefNo", "lblQARefNo", "QA Ref No", 3);
    field(txtBlockedRemarks, lblBlockedRemarks, "txtBlockedRemarks", "lblBlockedRemarks", "Remarks", 4);
    // The boxes are bound to neutral names and not to the answer's columns, because
    // Load_Product_Status fills the same five boxes from either the hold columns or the release
    // columns.
    m_history.bind(txtCurrentGrade, QStringLiteral("default_grade"))
        .bind(txtChangedBy, QStringLiteral("changed_by"))
        .bind(txtChangedDate, QStringLiteral("changed_date"))
        .bind(txtQARefNo, QStringLiteral("ref_no"))
        .bind(txtBlockedRemarks, QStringLiteral("remarks"));
    m_entry.bind(txtNewQARefNo, QStringLiteral("qa_ref_no")).bind(txtNewBlockedRemarks, QStringLiteral("remarks"));

    frameLocation = makeNamed<QGroupBox>(this, QStringLiteral("frameLocation"));
    tabReqKey = makeNamed<QTabBar>(frameLocation, QStringLiteral("tabReqKey"));
    for (const AttributeTab &t : attributeTabs) {
        const int i = tabReqKey->addTab(QString::fromLatin1(t.caption));
        tabReqKey->setTabData(i, QString::fromLatin1(t.key));
        // The tool tip is more than a hint: tabReqKey_Click reads the column name back from it.
        // Giving the tabs a friendlier or translated tip would break the reading of the values.
        tabReqKey->setTabToolTip(i, QString::fromLatin1(t.column));
    }
    cboReqAttribute = makeCombo(frameLocation, QStringLiteral("cboReqAttribute"));
    Grid = makeNamed<FlexGrid>(frameLocation, QStringLiteral("Grid"));
    cmdAll = makeNamed<QPushButton>(frameLocation, QStringLiteral("cmdAll"));
    cmdAll->setText(QStringLiteral("Select ALL"));
    cmdAll->setToolTip(QStringLiteral("Select All"));
    cmdNone = makeNamed<QPushButton>(frameLocation, QStringLiteral("cmdNone"));
    cmdNone->setText(QStringLiteral("UnSelect ALL"));
    cmdNone->setToolTip(QStringLiteral("Clear all selected"));
    picReleaseQty = makeNamed<QWidget>(frameLocation, QStringLiteral("picReleaseQty"));
    txtRelQty = makeLineEdit(picReleaseQty, QStringLiteral("txtRelQty"), 15);
    takeNumbersOnly(txtRelQty);
    cboNewGrade = makeCombo(picReleaseQty, QStringLiteral("cboNewGrade"));
    cmdSelectedUpdate = makeNamed<QPushButton>(picReleaseQty, QStringLiteral("cmdSelectedUpdate"));
    cmdSelectedUpdate->setText(QStringLiteral("Update Row"));
    cboWarehouse = makeCombo(frameLocation, QStringLiteral("cboWarehouse"));
    cboLocation = makeCombo(frameLocation, QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    limitTextLength(cboLocation, 20);
    auto *edit = new QHBoxLayout(picReleaseQty);
    lblMoveQty = makeLabel(picReleaseQty, QStringLiteral("Release Qty"), QStringLiteral("lblMoveQty"));
    lblDestGrade = makeLabel(picReleaseQty, QStringLiteral("Release Grade"), QStringLiteral("lblDestGrade"));
    edit->addWidget(lblMoveQty);
    edit->addWidget(txtRelQty);
    edit->addWidget(lblDestGrade);
    edit->addWidget(cboNewGrade);
    edit->addWidget(cmdSelectedUpdate);
    auto *loc = new QGridLayout(frameLocation);
    loc->addWidget(makeLabel(frameLocation, QStringLiteral("Select Option")), 0, 0);
    loc->addWidget(tabReqKey, 0, 1, 1, 3);
    loc->addWidget(cboReqAttribute, 0, 4);
    loc->addWidget(Grid, 1, 0, 1, 6);
    loc->addWidget(cmdAll, 2, 0);
    loc->addWidget(cmdNone, 2, 1);
    loc->addWidget(picReleaseQty, 2, 2, 1, 2);
    loc->addWidget(makeLabel(frameLocation, QStringLiteral("Warehouse")), 3, 0);
    loc->addWidget(cboWarehouse, 3, 1);
    loc->addWidget(makeLabel(frameLocation, QStringLiteral("Dest Location")), 3, 2);
    loc->addWidget(cboLocation, 3, 3);

    auto *options = new QHBoxLayout;
    options->addWidget(optProduct);
    options->addWidget(optLocation);
    options->addStretch();
    options->addWidget(cmdOnhold);
    auto *main = new QVBoxLayout(this);
    main->addWidget(frameHeading);
    main->addLayout(options);
    main->addWidget(frameProduct);
    main->addWidget(frameLocation, 1);

    // Raised by text set in code as well as by typing, which is why Form_Load and the drop-down
    // below lower the flag after they have changed the box.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        if (!Client_Typed)
            cboClient->setEditText(QString());
        // Emptying the box just above raises the flag through editTextChanged, so it can only be
        // lowered after that.
        Client_Typed = false;
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
    };
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItem);
    };
    onFocusOut(cboClient, [this] { cboClient_Validate(); });
    // An item's name is its client's: a client typed leaves no name of the
    // item read under the client before (it is read again as the item is checked).
    if (cboClient->lineEdit())
        connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] { txtItem->clear(); });
    // An item being typed, or emptied, has no name beside it yet.
    blankNameWhileTyped(cboItem, txtItem);
    // Covers the box being emptied by code too, which a signal for the user's typing alone would
    // miss.
    connect(cboItem, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (text.trimmed().isEmpty())
            txtItem->clear();
    });
    onFocusOut(cboItem, [this] { cboItem_Validate(); });
    // The key of the holds shown: client and item (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    markKeyBox(cboItem);
    // The clicked signal comes from the user and not from setChecked, so Set_QA_Option can set
    // both buttons without being called again by them.
    connect(optLocation, &QRadioButton::clicked, this, [this] { Set_QA_Option(QStringLiteral("LOCATION")); });
    connect(optProduct, &QRadioButton::clicked, this, [this] { Set_QA_Option(QStringLiteral("PRODUCT")); });
    connect(cmdOnhold, &QPushButton::clicked, this, [this] { cmdOnhold_Click(); });
    // tabBarClicked also comes for a click on the tab already current, which then reads its values
    // afresh. The index is set before the handler runs because tabReqKey_Click works from the
    // current tab.
    connect(tabReqKey, &QTabBar::tabBarClicked, this, [this](int i) {
        tabReqKey->setCurrentIndex(i);
        tabReqKey_Click();
    });
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(cmdAll, &QPushButton::clicked, this, [this] { cmdAll_Click(); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { cmdNone_Click(); });
    connect(cmdSelectedUpdate, &QPushButton::clicked, this, [this] { cmdSelectedUpdate_Click(); });
    onFocusOut(txtRelQty, [this] { txtRelQty_LostFocus(); });
    onFocusOut(cboLocation, [this] { cboLocation_LostFocus(); });
    cboNewGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboNewGrade); };
    cboWarehouse->onDropDown = [this] {
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->currentText(), QString(), QString());
    };
    // The locations offered are those of the warehouse in the box, which Grid_Click sets to the
    // warehouse of the chosen row.
    cboLocation->onDropDown = [this] {
        Popup_Select(QStringLiteral("LOCATION"), cboLocation, cboWarehouse->currentText(), cboLocation->currentText(),
                     QString());
    };
}

// ---- load and activation ------------------------------------------------------

void frmQAMaintain::Form_Load()
{
    Default_Current_Client(cboClient);
    Set_Combo_Text(cboWarehouse, Globals().Current_Warehouse);
    // Only a signed-on user with access level 50 or above may change the warehouse: level 49, or
    // no login at all, leaves the box disabled. Grid_Click disables it for everyone once a row is
    // chosen.
    cboWarehouse->setEnabled(Current_Login() && Current_Login()->AccessLvl >= 50);
    // Anything but exactly "Y", a missing setting included, means that one pallet is released at a
    // time; Grid_DblClick then drops the earlier marks.
    Multi_Release = Read_System_Config(QStringLiteral("QA_MULTIREL"), QString()) == u"Y";
    // Kept as the setting's raw text, since Load_Pallet_List writes it straight into the mark cell
    // of each row to be released.
    Release_Preselect = Read_System_Config(QStringLiteral("QA_RELSELECTED"), QString());
    Set_QA_Option(QStringLiteral("LOCATION"));
    // Lowered last, because putting in the default client has raised it.
    Client_Typed = false;
}

void frmQAMaintain::Form_Activate()
{
    // The mode is the instance's: its tag, never the (translated) caption.
    QA_Mode = Tag(this) == u"g_fQAOnhold" ? QStringLiteral("Onhold") : QStringLiteral("Release");
    // The wording is set again on each activation, ahead of the test that lets the grid be laid
    // out only once.
    if (holdMode()) {
        lblQARefNo->setText(Translate(QStringLiteral("Onhold Ref No")));
        lblNewQARefNo->setText(Translate(QStringLiteral("Onhold Ref No")));
        lblBlockedRemarks->setText(Translate(QStringLiteral("Onhold Remarks")));
        lblNewBlockedRemarks->setText(Translate(QStringLiteral("Onhold Remarks")));
        lblMoveQty->setText(Translate(QStringLiteral("QA Hold Qty")));
        lblDestGrade->setText(Translate(QStringLiteral("QA Hold Grade")));
        // A hold moves stock to grade QA and to no other, so the box is filled and locked.
        // Run_Pallets reads the grade for a hold from this box, so it must not be left empty.
        Set_Combo_Text(cboNewGrade, QStringLiteral("QA"));
        cboNewGrade->setEnabled(false);
    } else {
        lblQARefNo->setText(Translate(QStringLiteral("Release Ref No")));
        lblNewQARefNo->setText(Translate(QStringLiteral("Release Ref No")));
        lblBlockedRemarks->setText(Translate(QStringLiteral("Release Remarks")));
        lblNewBlockedRemarks->setText(Translate(QStringLiteral("Release Remarks")));
    }
    // The list is laid out once: coming back from another window keeps its
    // rows, marks and row edits.
    if (m_activated)
        return;
    m_activated = true;
    Setup_QA_Grid();
    // Called again although Form_Load did so already, because the action button's caption is built
    // from QA_Mode, which is set at the top of this method.
    Set_QA_Option(QStringLiteral("LOCATION"));
}

void frmQAMaintain::Setup_QA_Grid()
{
    // Hold and release have grid layouts of their own, but the cells are filled in the same order
    // for both, so the numbers in Cell hold for either.
    Setup_Gridbox(QA_Mode.toUpper() == u"RELEASE" ? QStringLiteral("QAMNTREL") : QStringLiteral("QAMNTHOLD"), 5, Grid);
    // Leaves the heading row alone. The loops over the grid start at row 1 for this reason.
    Grid->setRows(1);
}

// Switches between working on the whole product and on single pallets. The side not in use is
// disabled but stays in view, and cmdOnhold_Click later reads the choice from the radio buttons.
void frmQAMaintain::Set_QA_Option(const QString &option)
{
    const bool location = option == u"LOCATION";
    optLocation->setChecked(location);
    optProduct->setChecked(!location);
    for (QWidget *w : std::initializer_list<QWidget *>{frameLocation, Grid, cmdAll, cmdNone})
        w->setEnabled(location);
    for (QWidget *w : std::initializer_list<QWidget *>{frameProduct, lblCurrentGrade, lblChangedBy, lblChangedDate,
                                                       lblQARefNo, lblBlockedRemarks, txtCurrentGrade, txtChangedBy,
                                                       txtChangedDate, txtQARefNo, txtBlockedRemarks})
        w->setEnabled(!location);
    // The caption is put together before it is translated, so the translations need the whole
    // phrase, such as "Release Location Pallets" or "&Onhold Product", and not its parts.
    cmdOnhold->setText(location ? Translate(QA_Mode + QStringLiteral(" Location Pallets"))
                                : Translate(QStringLiteral("&") + QA_Mode + QStringLiteral(" Product")));
}

// A refused code is said when its box is left; the focus moves on as the
// user asked (the save refuses the code).
bool frmQAMaintain::cboClient_Validate()
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be provided."), Msg::Exclamation);
        return false;
    }
    // A client typed by hand is checked against the clients the user may
    // act for, as one chosen from the list; it then stands as the box's entry.
    // A refused code stays in the box to be put right.
    const QString client = cboClient->currentText().trimmed();
    // A code already in the list, matched whole and with its case, needs no query and is simply
    // selected.
    if (cboClient->findText(client, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return Find_In_List(client, cboClient);
    if (Get_Client_Field(client, QStringLiteral("client_name")).isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Invalid Client."), Msg::Exclamation);
        return false;
    }
    // Rebuilding the list would raise editTextChanged and so mark the client as typed; the next
    // drop-down would then search for it instead of starting from an empty box.
    const QSignalBlocker quiet(cboClient);
    cboClient->clear();
    cboClient->addItem(client);
    cboClient->setCurrentIndex(0);
    return true;
}

bool frmQAMaintain::cboItem_Validate()
{
    const QString item = cboItem->currentText().trimmed();
    // An empty item is no error on leaving the box. Load_QA_Details is where an item is demanded.
    if (item.isEmpty())
        return true;
    const QString client = cboClient->currentText().trimmed();
    // An item is a client's: a client its box refused (said there, the
    // focus going back to it) is asked nothing more, and no name of an item
    // stays beside it.
    if (!client.isEmpty() && checkedClientName(cboClient).isEmpty()) {
        txtItem->clear();
        return false;
    }
    if (Matching_Product_Exists(client, item)) {
        // Its description shows as the list's choice shows it.
        txtItem->setText(Get_Product_Description(client, item));
        // The attribute values belong to one client and item, so an accepted item reads them anew
        // for the current tab.
        tabReqKey_Click();
        return true;
    }
    // The refused code stays in its box for correcting; only the description beside it goes.
    txtItem->clear();
    titledBox(QStringLiteral("Error! Item '") + item + QStringLiteral("' is not a valid product for ") + client
                              + u'.', Msg::Exclamation);
    return false;
}

// Hides or shows who, when, reference and remarks together with their labels. The current grade is
// not among them, since it is known even for a product with no hold or release behind it.
void frmQAMaintain::showHistory(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblChangedBy, txtChangedBy, lblChangedDate, txtChangedDate,
                                                       lblQARefNo, txtQARefNo, lblBlockedRemarks, txtBlockedRemarks})
        w->setVisible(visible);
}

// Empties the item, the pallets, the history and the new reference and remarks. The client and the
// chosen option stay, so the next item of the same client can be entered straight away.
void frmQAMaintain::cmdClear()
{
    Grid->setRows(1);
    cboItem->clear();
    cboItem->setEditText(QString());
    // No name of an item stays beside an empty item box.
    txtItem->clear();
    m_history.clear();
    m_entry.clear();
    showHistory(false);
    Set_Focus_Safe(cboItem);
}

void frmQAMaintain::cmdGet()
{
    // When this answers false the Get ends here, and the list shown before is left as it was.
    if (!letEventsRun(this))
        return;
    Load_QA_Details();
}

void frmQAMaintain::cmdHelp()
{
    Show_Help(QStringLiteral("QA MODULE"), this);
}

int frmQAMaintain::dataRows() const
{
    // Row 0 is the heading whether or not it is fixed at the moment, so the count takes off one
    // row and does not use FixedRows(): 1 row in the grid means 0 pallets, 5 mean 4.
    return Grid->Rows() - 1;
}

// ---- the Get -----------------------------------------------------------------

void frmQAMaintain::Load_QA_Details()
{
    // Refused before anything is cleared, so that pressing Get without an item keeps the present
    // list.
    if (cboItem->currentText().trimmed().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify require item code"), {}, Msg::Information);
        return;
    }
    // The old rows and history are removed before the reads, so a failed read cannot leave another
    // item's data under this item's code.
    Setup_QA_Grid();
    showHistory(false);
    WaitCursor wait;
    const bool productRead = Load_Product_Status();
    // A failed read of the product is handed on, and the pallet rows are then not filled in: the
    // user is not offered pallets to act on beside an unknown product status.
    Load_Pallet_List(!productRead);
}

// The product's grade and its last hold or release. False when the read failed.
bool frmQAMaintain::Load_Product_Status()
{
    // Nothing of the product shown before stays beside this one.
    m_history.clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec qa_get_product_detail"))
                                     .arg(cboClient->currentText().trimmed(), C)
                                     .arg(cboItem->currentText().trimmed(), C));
    if (!rows)
        return false;
    // No row is an answer and not a failure, so the pallets are still listed.
    if (rows->rowCount() == 0)
        return true;
    const QString grade = rows->text(0, u"default_grade");
    m_history.setText(QStringLiteral("default_grade"), grade);
    // The last release of a product out of hold, or the hold it is under.
    const bool released = grade != u"QA" && !rows->text(0, u"released_by").isEmpty();
    // Three cases meet here. Grade "A" with a releaser shows the release; grade "QA" with an
    // earlier grade shows the hold; grade "A" never released, or "QA" without an earlier grade,
    // shows the grade alone and leaves the history hidden.
    if (!released && !(grade == u"QA" && !rows->text(0, u"pre_qa_grade").isEmpty()))
        return true;
    if (released) {
        lblChangedBy->setText(Translate(QStringLiteral("Released By")));
        lblChangedDate->setText(Translate(QStringLiteral("Release Date")));
        lblQARefNo->setText(Translate(QStringLiteral("Release Ref #")));
        lblBlockedRemarks->setText(Translate(QStringLiteral("Release Remarks")));
    } else {
        lblChangedBy->setText(QStringLiteral("Onhold By"));
        lblChangedDate->setText(QStringLiteral("Onhold Date"));
        lblQARefNo->setText(QStringLiteral("Onhold Ref #"));
        lblBlockedRemarks->setText(QStringLiteral("Onhold Remarks"));
    }
    // Four neutral names take either the release columns or the hold columns, by the same flag
    // that chose the labels above, so labels and values cannot disagree.
    m_history.setValues({{QStringLiteral("changed_by"), rows->text(0, released ? u"released_by" : u"blocked_by")},
                         {QStringLiteral("changed_date"),
                          historyDate(rows->value(0, released ? u"released_date" : u"blocked_date"))},
                         {QStringLiteral("ref_no"), rows->text(0, released ? u"rel_ref_no" : u"qa_ref_no")},
                         {QStringLiteral("remarks"), rows->text(0, released ? u"released_remarks" : u"blocked_remarks")}});
    showHistory(true);
    return true;
}

void frmQAMaintain::Load_Pallet_List(bool stepsFailed)
{
    const QString item = cboItem->currentText().trimmed();
    // The grade filter is written into the call as it stands, with no quoting added: the bare word
    // null for a hold, and QA with its own quotes for a release. The last two arguments narrow the
    // list by the current attribute tab and the value in the box beside it.
    const QString text = Procedure_Call_Text(QStringLiteral("exec qa_get_pallet_detail"))
                             .arg(cboClient->currentText().trimmed(), C)
                             .arg(item, C)
                             .literal(holdMode() ? QStringLiteral("null") : QStringLiteral("'QA'"))
                             .arg(tabKey(tabReqKey, tabReqKey->currentIndex() + 1), C)
                             .arg(cboReqAttribute->currentText(), C);
    const auto rows = ExecuteSQL(text);
    if (rows && !stepsFailed) {
        cboWarehouse->clear();
        Set_Combo_Text(cboWarehouse, rows->rowCount() > 0 ? rows->text(0, u"Warehouse") : QString());
        for (int r = 0; r < rows->rowCount(); ++r) {
            // A hold asks without a grade, so pallets already in QA can come back with the others;
            // they are left out here, whatever the case of the letters.
            if (holdMode() && rows->text(r, u"Grade").toUpper() == u"QA")
                continue;
            QStringList cells;
            // Pallets to be held start unmarked. Those to be released start with the configured
            // mark, and only an exact "Y" is shown bold below and sent by Run_Pallets.
            cells << (holdMode() ? QStringLiteral("N") : Release_Preselect);
            // Two columns are listed twice on purpose. The available quantity goes to cells 6 and
            // 7 and the location to cells 3 and 10: the first of each pair keeps what the stock
            // is, the second is what the user may change. Cell 9 starts as the grade the pallet
            // had before QA.
            for (const QString &column : rowColumns)
                cells << rows->text(r, column);
            Grid->AddItem(cells.join(u'\t'));
            if (cells[Flag] == u"Y")
                Set_Grid_Row_Bold(Grid, Grid->Rows() - 1, true);
        }
    }
    // The heading is fixed only when there is at least one pallet below it; in an empty list it is
    // the grid's sole row.
    Grid->setFixedRows(dataRows() > 0 ? 1 : 0);
    if (dataRows() == 0)
        titledBox(QStringLiteral("There are no pallets for ") + item + QStringLiteral(" to ") + QA_Mode + u'.', Msg::Information);
}

// ---- attribute values and selection --------------------------------------------

void frmQAMaintain::tabReqKey_Click()
{
    const QString column = tabReqKey->tabToolTip(tabReqKey->currentIndex());
    // Emptied before the check below, since Load_Pallet_List sends whatever stands in this box. A
    // value left from another tab would otherwise filter the next Get by the wrong attribute.
    cboReqAttribute->clear();
    cboReqAttribute->setEditText(QString());
    if (cboClient->currentText().trimmed().isEmpty() || cboItem->currentText().trimmed().isEmpty())
        return;
    ComboList(cboReqAttribute, column, cboClient->currentText(), cboItem->currentText());
}

void frmQAMaintain::ComboList(LookupCombo *combo, const QString &columnName, const QString &client, const QString &item)
{
    combo->clear();
    const QString text =
        Procedure_Call_Text(QStringLiteral("pallet_field_get")).arg(columnName, C).arg(client, C).arg(item, C);
    const auto rows = ExecuteSQL(text);
    // A failed read is logged with the call's text and leaves the box empty, having been cleared
    // above.
    if (!rows) {
        Log_Runtime_Error(QStringLiteral("Procedures.ComboList(") + combo->objectName() + u',' + columnName + u')', text,
                          0, QStringLiteral("Query failed"));
        return;
    }
    // The value is taken by position and not by name, as the answer's column differs with the
    // attribute asked for.
    for (int r = 0; r < rows->rowCount(); ++r)
        combo->addItem(rows->text(r, 0));
    // A combo box selects the first entry added to an empty list by itself. Undoing that keeps a
    // value the user never chose from narrowing the next Get.
    combo->setCurrentIndex(-1);
}

// Asks the database at the moment of marking and does not rely on the list, because picking may
// have begun since the Get. A booked quantity of 0 answers false, 3.5 answers true.
bool frmQAMaintain::Pallet_Has_Booked_Qty(qint64 recNum)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("qty_booked_get")).arg(QString::number(recNum), N));
    return rows && rows->rowCount() > 0 && Decimal::value(rows->value(0, u"qty_booked")) > Decimal();
}

void frmQAMaintain::Grid_DblClick()
{
    // With single release the other marks go first. This has to come before the flag is read
    // below: a row marked "Y" has become "N" by then and is marked again, so in this mode a double
    // click always ends with the row marked, unless it is booked.
    if (!holdMode() && !Multi_Release)
        cmdNone_Click();
    const int row = Grid->Row();
    if (dataRows() <= 0 || row < 1)
        return;
    // The record number is kept as cell text, so it is read as a number and rounded to a whole one
    // before it goes into the query.
    const qint64 recNum = std::llround(To_Double(Grid->TextMatrix(row, RecNum)));
    const QString flag = Grid->TextMatrix(row, Flag);
    // Tested before either change of the mark, so a booked pallet keeps the mark it has.
    if (Pallet_Has_Booked_Qty(recNum)) {
        titledBox(QStringLiteral("Picking in Progress. Please complete / cancel before QA hold Action."), Msg::Critical);
        return;
    }
    if (flag == u"N") {
        Grid->setTextMatrix(row, Flag, QStringLiteral("Y"));
        Set_Grid_Row_Bold(Grid, row, true);
    } else if (flag == u"Y") {
        Grid->setTextMatrix(row, Flag, QStringLiteral("N"));
        Set_Grid_Row_Bold(Grid, row, false);
    }
}

// Marks every row not allocated for picking: Select ALL never marks stock
// that is being picked (the hold procedures refuse it as well).
void frmQAMaintain::cmdAll_Click()
{
    if (dataRows() <= 0) {
        titledBox(QStringLiteral("Error! No pallets/locations to process."), Msg::Exclamation);
        return;
    }
    // Booked rows are only counted in the loop, so that ten of them bring one message at the end
    // and not ten.
    int booked = 0;
    for (int r = 1; r < Grid->Rows(); ++r) {
        // Rows already marked are passed over, which saves a query for each of them.
        if (Grid->TextMatrix(r, Flag) == u"Y")
            continue;
        if (Pallet_Has_Booked_Qty(std::llround(To_Double(Grid->TextMatrix(r, RecNum))))) {
            ++booked;
            continue;
        }
        Grid->setTextMatrix(r, Flag, QStringLiteral("Y"));
        Set_Grid_Row_Bold(Grid, r, true);
    }
    if (booked > 0)
        titledBox(QStringLiteral("Picking in Progress. Please complete / cancel before QA hold Action."), Msg::Critical);
}

void frmQAMaintain::cmdNone_Click()
{
    if (dataRows() <= 0) {
        titledBox(QStringLiteral("Error! No pallets/locations to process."), Msg::Exclamation);
        return;
    }
    for (int r = 1; r < Grid->Rows(); ++r) {
        // Whatever is not "N" is set to "N", so an unusual starting mark from the configuration is
        // put right as well.
        if (Grid->TextMatrix(r, Flag) == u"N")
            continue;
        Grid->setTextMatrix(r, Flag, QStringLiteral("N"));
        Set_Grid_Row_Bold(Grid, r, false);
    }
}

// ---- row edits ------------------------------------------------------------------

void frmQAMaintain::Grid_Click()
{
    // Copies the clicked row into the edit boxes and remembers the two figures that
    // cmdSelectedUpdate_Click checks against. The row itself is not changed here.
    const int row = Grid->Row();
    if (dataRows() <= 0 || row < 1)
        return;
    cboWarehouse->clear();
    Set_Combo_Text(cboWarehouse, Grid->TextMatrix(row, Warehouse));
    // Locked from here on, since the location typed is looked up in this warehouse and must be one
    // of the row's own.
    cboWarehouse->setEnabled(false);
    // The limit comes from the untouched cell and the box from the editable one. After a pallet of
    // 100 was cut to 40, clicking it again shows 40 but still allows up to 100.
    Row_Available_Qty = Decimal::typed(Grid->TextMatrix(row, Available));
    txtRelQty->setText(Decimal::typed(Grid->TextMatrix(row, ActQty)).shown());
    // For a release this is the grade before QA or the one an earlier update put in the row; for a
    // hold it is QA.
    Set_Combo_Text(cboNewGrade, QA_Mode.toUpper() == u"RELEASE" ? Grid->TextMatrix(row, ReleaseGrade) : QStringLiteral("QA"));
    // The present location is kept apart from the destination put in the box below, so that the
    // update can tell whether the stock is to move.
    Row_Location = Grid->TextMatrix(row, Location);
    cboLocation->clear();
    cboLocation->addItem(Grid->TextMatrix(row, DestLocation));
    cboLocation->setCurrentIndex(0);
}

void frmQAMaintain::txtRelQty_LostFocus()
{
    // The full available quantity passes; only more than that is refused. The box is then set to
    // the limit and gets the focus back.
    if (Decimal::typed(txtRelQty->text()) > Row_Available_Qty) {
        titledBox(QStringLiteral("Quantity releasing cannot be greater than available."), Msg::Critical);
        txtRelQty->setText(Row_Available_Qty.shown());
        Set_Focus_Safe(txtRelQty);
    }
}

void frmQAMaintain::cboLocation_LostFocus()
{
    // The location is looked for where the row's stock stands: the warehouse
    // box holds the row's warehouse once a row is chosen.
    const QString location = cboLocation->currentText();
    // A blank location is let through here, and cmdSelectedUpdate_Click does nothing with it.
    if (location.trimmed().isEmpty() || Location_Is_Available(cboWarehouse->currentText(), location))
        return;
    Show_Message(QStringLiteral("Specified location invalid."), QString(), Msg::Critical);
    cboLocation->clear();
    cboLocation->setEditText(QString());
}

void frmQAMaintain::cmdSelectedUpdate_Click()
{
    const int row = Grid->Row();
    if (dataRows() <= 0 || row < 1)
        return;
    const QString qtyText = txtRelQty->text().trimmed();
    const QString location = cboLocation->currentText().trimmed();
    const QString grade = cboNewGrade->currentText().trimmed();
    // A missing quantity, location or grade ends the update without a message and without touching
    // the row.
    if (qtyText.isEmpty() || location.isEmpty() || grade.isEmpty())
        return;
    const Decimal qty = Decimal::typed(qtyText);
    // Stock released into grade QA would still be on hold.
    if (QA_Mode.toUpper() == u"RELEASE" && grade == u"QA") {
        titledBox(QStringLiteral("Invalid Request."), Msg::Critical);
        return;
    }
    // The limit is tested again at the point where the value enters the grid, so the row does not
    // depend on the check made on leaving the quantity box.
    if (qty > Row_Available_Qty) {
        titledBox(QStringLiteral("Release Qty cannot be greater that available."), Msg::Critical);
        return;
    }
    // Part of a pallet may change grade only if it also moves. With 100 available at A1, 100 to A1
    // and 40 to B2 are accepted, while 40 to A1 is refused, since the remaining 60 would stand at
    // the same place in another grade.
    if (qty == Row_Available_Qty || cboLocation->currentText() != Row_Location) {
        // Only the grid is changed. The database hears of the edit when Run_Pallets sends the row,
        // and a new Get before that loses it.
        Grid->setTextMatrix(row, ActQty, qty.shown());
        Grid->setTextMatrix(row, ReleaseGrade, cboNewGrade->currentText());
        Grid->setTextMatrix(row, DestLocation, cboLocation->currentText());
        return;
    }
    titledBox(QStringLiteral("Partial OnHold/release cannot to the same location."), Msg::Critical);
}

// ---- the action -------------------------------------------------------------------

void frmQAMaintain::cmdOnhold_Click()
{
    // Rows are needed for the pallet run only; a product can be held or released with an empty
    // list.
    if (optLocation->isChecked() && dataRows() <= 0) {
        titledBox(QStringLiteral("Error! No pallet to process."), Msg::Exclamation);
        return;
    }
    // A reference typed by the user is kept. A blank one is filled with the next number, drawn
    // from separate series for holds and releases, and it shows in its box because it is set
    // through the binding.
    if (m_entry.text(QStringLiteral("qa_ref_no")).trimmed().isEmpty())
        m_entry.setText(QStringLiteral("qa_ref_no"), Get_Next_Document_Id(Globals().Current_Warehouse,
                                                    holdMode() ? QStringLiteral("QA_ONHOLD") : QStringLiteral("QA_RELEASE"),
                                                    QString()));
    // Without a number from the series the user has to give one, as both runs send it.
    if (m_entry.text(QStringLiteral("qa_ref_no")).trimmed().isEmpty()) {
        refuseAt(txtNewQARefNo, QStringLiteral("Please specify QA Ref No."), Msg::Critical);
        return;
    }
    if (optProduct->isChecked())
        Run_Product();
    else
        Run_Pallets();
    // Read again whatever the outcome, so the list shows what the database now holds. Marks and
    // row edits start afresh with it.
    Load_QA_Details();
}

// The product run: the answer decides, and says so whatever its status
// (a refusal shows with the critical icon).
void frmQAMaintain::Run_Product()
{
    WaitCursor wait;
    // Both procedures take the same arguments in the same order, so only the name depends on the
    // mode.
    const QString text = Procedure_Call_Text(holdMode() ? QStringLiteral("exec qa_onhold_product_item")
                                                        : QStringLiteral("exec qa_release_product_item"))
                             .arg(cboClient->currentText().trimmed(), C)
                             .arg(cboItem->currentText().trimmed(), C)
                             .arg(signedOnUserId(), C)
                             .arg(QString(), C)
                             .arg(m_entry.text(QStringLiteral("qa_ref_no")).trimmed(), C)
                             .arg(m_entry.text(QStringLiteral("remarks")).trimmed(), C)
                             .arg(QString(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(text));
    // When no answer came there is no message of the database to show, and nothing is said here.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done(true) ? Msg::Information : Msg::Critical);
}

// The pallet run: one call per marked row; the rows the database refused are
// listed at the end so that a refusal never passes for success.
void frmQAMaintain::Run_Pallets()
{
    WaitCursor wait;
    MainFrame *frame = mainFrame();
    // The status panel is borrowed for the progress of the run, so its text is saved here and put
    // back at the end. There may be no main frame, hence the tests.
    const QString savedPanel = frame ? frame->panelText(2) : QString();
    const QString user = signedOnUserId();
    // One grade read before the loop serves each held pallet; a release takes the grade from the
    // row's own cell.
    const QString holdGrade = cboNewGrade->currentText();
    const QString ref = m_entry.text(QStringLiteral("qa_ref_no")).trimmed();
    const QString remarks = m_entry.text(QStringLiteral("remarks")).trimmed();
    QStringList refused;
    for (int r = 1; r < Grid->Rows(); ++r) {
        // The mark must be exactly "Y"; rows with another text are not sent.
        if (Grid->TextMatrix(r, Flag) != u"Y")
            continue;
        Procedure_Call_Text call(holdMode() ? QStringLiteral("exec qa_onhold_pallet_item2")
                                            : QStringLiteral("exec qa_release_pallet_item2"));
        // The suffix belongs to the call only. The list of refused pallets shows the number as it
        // stands in the grid.
        call.arg(user, C).arg(Grid->TextMatrix(r, RecNum), C).arg(Grid->TextMatrix(r, Pallet) + Program().Pallet_Check_Suffix, C);
        // The two procedures order their arguments differently after the first three. The hold
        // sends reference, remarks, grade and quantity after an empty text, the release begins
        // with the grid's row number, and both end with warehouse and destination, which the hold
        // follows with another empty text. The values go by position, so a change to one branch
        // cannot simply be copied to the other.
        if (holdMode()) {
            call.arg(QString(), C).arg(ref, C).arg(remarks, C).arg(holdGrade, C).arg(Grid->TextMatrix(r, ActQty), N)
                .arg(Grid->TextMatrix(r, Warehouse), C).arg(Grid->TextMatrix(r, DestLocation), C).arg(QString(), C);
        } else {
            call.arg(QString::number(r), N).arg(ref, C).arg(remarks, C).arg(QString(), C)
                .arg(Grid->TextMatrix(r, ReleaseGrade), C).arg(Grid->TextMatrix(r, ActQty), N)
                .arg(Grid->TextMatrix(r, Warehouse), C).arg(Grid->TextMatrix(r, DestLocation), C);
        }
        // Each row is a call of its own, and the loop goes on after a refusal, so some pallets can
        // be done while others are not.
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call.text()));
        const QString &message = answer.sqlmsg;
        if (frame)
            frame->setPanelText(2, message);
        // (A call that failed was said by ExecuteSQL: not said again.)
        if (!answer.done(true) && !answer.failed)
            refused << Grid->TextMatrix(r, Pallet) + QStringLiteral(" (") + Grid->TextMatrix(r, Location)
                           + QStringLiteral("): ") + (message.isEmpty() ? QStringLiteral("no answer") : message);
    }
    // Put back before the closing message, so the last row's answer does not stay in the status
    // bar.
    if (frame)
        frame->setPanelText(2, savedPanel);
    // Each refused pallet has a line with its present location and the reason, such as "P100 (A1):
    // no answer" when the reply carried no text.
    if (!refused.isEmpty())
        Show_Message(QStringLiteral("Some pallets were not processed."), refused.join(u'\n'), Msg::Critical);
}

} // namespace wms
#include "moc_frmQAMaintain.cpp"
