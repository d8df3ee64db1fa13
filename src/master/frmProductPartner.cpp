/*
 * Keeps the codes under which a customer or a supplier knows a client's products, together with
 * price, currency and a lead time or QA flag. One screen serves both kinds of partner: modeWord()
 * turns the screen's tag into a mode, and that mode picks the labels, the grid layout and the
 * stored procedures. Client and partner fill the grid, a clicked row or cmdGet fills the boxes,
 * and cmdSave and cmdDelete send the boxes back to the database. Form_Activate must have run
 * Setup_Partner_Mode before the grid is used, since the columns are laid out there. Blanking the
 * boxes between lines goes through Clear_Item_Fields, so no value slips from one record into the
 * next.
 */
#include "master/frmProductPartner.h"

#include "master/UomRules.h"

#include "core/ControlState.h"
#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/NumberText.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmProductPartner);

namespace {
using TypeCode::C;
using TypeCode::N;

} // namespace

// Nothing built here depends on the mode. The labels start with customer wording until
// Setup_Partner_Mode sets them, and the lambdas ask modeWord() when they run instead of capturing
// an answer now.
frmProductPartner::frmProductPartner(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmProductPartner"));
    setWindowTitle(QStringLiteral("Customer Product Code Maintenance"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);
    auto combo = [this](const char *name) { return makeCombo(this, QString::fromLatin1(name)); };
    auto line = [this](const char *name, bool readOnly = false) {
        auto *l = makeLineEdit(this, QString::fromLatin1(name));
        if (readOnly)
            makeReadOnly(l);
        return l;
    };
    cboClient = combo("cboClient");
    cboCustomer = combo("cboCustomer");
    cboProduct = combo("cboProduct");
    cboCurrency = combo("cboCurrency");
    cboQAflag = combo("cboQAflag");
    txtClient = line("txtClient", true);
    txtCustomer = line("txtCustomer", true);
    // The product's name, shown beside its code: no save reads it.
    txtDescription = line("txtDescription", true);
    txtxRef = line("txtxRef");
    txtXRefDescr = line("txtXRefDescr");
    txtUnitPrice = line("txtUnitPrice");
    takeNumbersOnly(txtUnitPrice);
    txtLeadTime = line("txtLeadTime");
    takeNumbersOnly(txtLeadTime);
    txtMaker = line("txtMaker", true);
    txtLastUpdate = line("txtLastUpdate", true);
    lblOwnerCode = new QLabel(QStringLiteral("Customer"), this);
    lblOwnerCode->setObjectName(QStringLiteral("lblOwnerCode"));
    lblOwnerItem = new QLabel(QStringLiteral("Customer Product ID"), this);
    lblOwnerItem->setObjectName(QStringLiteral("lblOwnerItem"));
    cmdNext = new QPushButton(QStringLiteral("Next Item"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Label and box share one parent widget, so Setup_Partner_Mode can hide or show the pair with
    // a single call. The QA flag below is built the same way, and the zero margins keep both in
    // line with the other rows.
    picLeadTime = new QWidget(this);
    picLeadTime->setObjectName(QStringLiteral("picLeadTime"));
    auto *lt = new QHBoxLayout(picLeadTime);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(new QLabel(QStringLiteral("Leadtime (days)"), picLeadTime));
    lt->addWidget(txtLeadTime);
    picQAflag = new QWidget(this);
    picQAflag->setObjectName(QStringLiteral("picQAflag"));
    auto *qa = new QHBoxLayout(picQAflag);
    qa->setContentsMargins(0, 0, 0, 0);
    qa->addWidget(new QLabel(QStringLiteral("QA Flag"), picQAflag));
    qa->addWidget(cboQAflag);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Client"), this), 0, 0);
    g->addWidget(cboClient, 0, 1), g->addWidget(txtClient, 0, 2, 1, 2);
    g->addWidget(lblOwnerCode, 1, 0);
    g->addWidget(cboCustomer, 1, 1), g->addWidget(txtCustomer, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Product ID"), this), 2, 0);
    g->addWidget(cboProduct, 2, 1), g->addWidget(txtDescription, 2, 2, 1, 2);
    g->addWidget(lblOwnerItem, 3, 0);
    g->addWidget(txtxRef, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Customer Product Description"), this), 3, 2);
    g->addWidget(txtXRefDescr, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Currency"), this), 4, 0);
    g->addWidget(cboCurrency, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Unit Price"), this), 4, 2);
    g->addWidget(txtUnitPrice, 4, 3);
    g->addWidget(picLeadTime, 5, 0, 1, 2);
    g->addWidget(picQAflag, 5, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("User ID"), this), 6, 0);
    g->addWidget(txtMaker, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Updated"), this), 6, 2);
    g->addWidget(txtLastUpdate, 6, 3);
    g->addWidget(cmdNext, 7, 3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    // The stretch of 1 gives spare height to the grid, while the entry boxes above keep their
    // size.
    v->addWidget(Grid, 1);

    for (QComboBox *c : {cboClient, cboCustomer, cboProduct})
        upperCaseTyping(c);
    upperCaseTyping(txtxRef);
    showTypedClientName(cboClient, txtClient);
    clientLookupBox(cboClient);
    // The record's key: client, customer and item (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    markKeyBox(cboCustomer);
    markKeyBox(cboProduct);
    // The cast is unchecked, so makeCombo must go on returning a LookupCombo for these boxes.
    // Partner, item and grid belong to the client shown before and are cleared first; cmdClear
    // leaves the client's own text alone, so it can still serve as the search afterwards.
    static_cast<LookupCombo *>(cboClient)->onDropDown = [this] {
        txtClient->clear();
        cmdClear();
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient);
    };
    // The list offered follows the mode, and with no mode there is none. The grid is then loaded
    // for whatever text the partner box holds.
    static_cast<LookupCombo *>(cboCustomer)->onDropDown = [this] {
        if (modeWord() == QLatin1String("CUSTOMER"))
            Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"), txtCustomer);
        else if (modeWord() == QLatin1String("SUPPLIER"))
            Select_Supplier(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("APPROVED"),
                            txtCustomer);
        Load_Partner_Grid();
    };
    // A partner or item typed shows its name as the list's choice does.
    TypedCodeName partner;
    // Without a mode there is no master file to look in, so the name comes back empty.
    partner.nameOf = [this](const QString &code) {
        if (modeWord() == QLatin1String("SUPPLIER"))
            return Get_Supplier_Name(cboClient->currentText(), code);
        return modeWord() == QLatin1String("CUSTOMER") ? Get_Customer_Name(cboClient->currentText(), code) : QString();
    };
    partner.whatNow = [this] {
        return modeWord() == QLatin1String("SUPPLIER") ? QStringLiteral("Supplier") : QStringLiteral("Customer");
    };
    showTypedCodeName(cboCustomer, txtCustomer, partner);
    showTypedCodeName(cboProduct, txtDescription,
                      {QStringLiteral("Item"), [this](const QString &code) {
                           return Get_Product_Description(cboClient->currentText(), code);
                       }});
    // What has been typed so far becomes the search text, and the item list is drawn from the
    // client in cboClient.
    static_cast<LookupCombo *>(cboProduct)->onDropDown = [this] {
        QString search = cboProduct->currentText();
        Select_Item(cboProduct, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
                    txtDescription);
    };
    static_cast<LookupCombo *>(cboCurrency)->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    static_cast<LookupCombo *>(cboQAflag)->onDropDown = [this] { Select_Parameter(QStringLiteral("QA_FLAG"), cboQAflag); };
    // This also runs when code fills the box, as Grid_Click and Get_Partner_Item do. A code of 23
    // characters brings the message and is cut to its first 20; setText then fires the signal once
    // more, but the length now passes, so the message does not repeat.
    connect(txtxRef, &QLineEdit::textChanged, this, [this] {
        const int limit = 20;
        if (txtxRef->text().trimmed().size() > limit) {
            titledBox(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(limit)
                    + QStringLiteral(" characters max."),
                Msg::Critical);
            txtxRef->setText(txtxRef->text().left(limit));
        }
    });
    // Load_Partner_Grid blanks the item boxes as well, so the partner has to be settled before an
    // item is typed.
    connect(cboCustomer->lineEdit(), &QLineEdit::editingFinished, this, [this] { Load_Partner_Grid(); });
    // Client, partner and grid stay as they are, so several items can be entered in a row for one
    // partner.
    connect(cmdNext, &QPushButton::clicked, this, [this] { Clear_Item_Fields(); });
    connect(Grid, &FlexGrid::clicked, this, [this] { Grid_Click(); });
    // The boxes the save reads beside the keys (client, partner, product).
    for (QWidget *box : std::initializer_list<QWidget *>{txtxRef, txtXRefDescr, cboCurrency, txtUnitPrice, txtLeadTime, cboQAflag})
        watchRecordField(box);
}

// The mode follows the tag the menu gave the screen, never its caption.
QString frmProductPartner::modeWord() const
{
    const QString tag = Tag(this);
    if (tag == QLatin1String("g_fCustomerItem"))
        return QStringLiteral("CUSTOMER");
    if (tag == QLatin1String("g_fSupplierItem"))
        return QStringLiteral("SUPPLIER");
    // A null string means no mode. Loading, fetching, saving and deleting each test for it before
    // choosing a procedure, because their choice is otherwise two-way and would take the supplier
    // side.
    return {};
}

// Sets the starting client and leaves the mode to Form_Activate. The cmdClear run during that
// setup does not touch the client, so the default survives it.
void frmProductPartner::Form_Load()
{
    Default_Current_Client(cboClient, txtClient);
    cboClient->setEnabled(true);
}

void frmProductPartner::Form_Activate()
{
    // Setup runs once per mode, so coming back to the screen keeps what was typed. The isNull test
    // is needed because a null QString equals an empty one: with no mode the first comparison
    // finds no difference, yet setup must still run once. Storing "" then makes the value empty
    // but not null, and the next activation skips it.
    if (m_setupMode != modeWord() || m_setupMode.isNull()) {
        m_setupMode = modeWord();
        if (m_setupMode.isNull())
            m_setupMode = QStringLiteral("");
        Setup_Partner_Mode();
    }
}

void frmProductPartner::Setup_Partner_Mode()
{
    const QString mode = modeWord();
    if (mode == QLatin1String("CUSTOMER")) {
        lblOwnerCode->setText(Translate(QStringLiteral("Customer")));
        lblOwnerItem->setText(Translate(QStringLiteral("Customer Item Code")));
        picLeadTime->hide();
        picQAflag->show();
    } else if (mode == QLatin1String("SUPPLIER")) {
        lblOwnerCode->setText(Translate(QStringLiteral("Supplier")));
        lblOwnerItem->setText(Translate(QStringLiteral("Supplier Item Code")));
        picLeadTime->show();
        picQAflag->hide();
    }
    // The layout key joins the prefix and the mode, for example PRODUCTPARTNERSUPPLIER. Grid_Click
    // reads columns 0 to 8 by position, so a changed layout or procedure result must keep that
    // order.
    Setup_Gridbox(QStringLiteral("PRODUCTPARTNER") + mode, 0, Grid, this);
    cmdClear();
}

// Empties the screen down to the client, which stays with its name. One grid row is kept because
// row 0 is the heading.
void frmProductPartner::cmdClear()
{
    Grid->setRows(1);
    txtCustomer->clear();
    Clear_Item_Fields();
    cboClient->setEnabled(true);
    cboProduct->setEnabled(true);
    // An editable box has a chosen row and a text that can differ from it, so both are reset.
    cboProduct->setCurrentIndex(-1);
    cboProduct->setEditText(QString());
    cboCustomer->setCurrentIndex(-1);
    cboCustomer->setEditText(QString());
    Set_Focus_Safe(cboCustomer);
}

// A new line starts blank: currency, lead time and QA flag of the line shown
// before are not carried to the next item or partner.
void frmProductPartner::Clear_Item_Fields()
{
    for (QLineEdit *l : {txtDescription, txtUnitPrice, txtxRef, txtXRefDescr, txtMaker, txtLastUpdate, txtLeadTime})
        l->clear();
    cboProduct->setEditText(QString());
    for (QComboBox *c : {cboCurrency, cboQAflag}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

// Grid and item boxes are emptied before the checks, so a blank partner leaves an empty list and
// not the rows of the partner shown before.
void frmProductPartner::Load_Partner_Grid()
{
    Grid->setRows(1);
    Clear_Item_Fields();
    // The row remembered as highlighted went with the old rows; 0 points at the heading, meaning
    // none.
    m_highlighted = 0;
    if (cboCustomer->currentText().trimmed().isEmpty() || modeWord().isEmpty())
        return;
    // Get_Partner_Item calls the same procedures with the product as a third argument. Leaving it
    // out here asks for the partner's whole list.
    Load_Grid(Grid, Procedure_Call_Text(modeWord() == QLatin1String("CUSTOMER") ? QStringLiteral("get_customer_product")
                                                                                : QStringLiteral("supplier_item_get"))
                        .arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C));
}

void frmProductPartner::Grid_Click()
{
    // With the heading alone there is no record to show.
    if (Grid->Rows() < 2)
        return;
    // The call is given the row marked before and returns the one marked now, which must be kept
    // for the next click.
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    const int r = Grid->Row();
    cboProduct->setEditText(Grid->TextMatrix(r, 0));
    txtDescription->setText(Grid->TextMatrix(r, 1));
    txtxRef->setText(Grid->TextMatrix(r, 2));
    txtXRefDescr->setText(Grid->TextMatrix(r, 3));
    cboCurrency->setEditText(Grid->TextMatrix(r, 4));
    txtUnitPrice->setText(typedNumberShown(Grid->TextMatrix(r, 5)));
    // Column 6 has two meanings: the QA flag for a customer, the lead time in days for a supplier.
    // The box that belongs to the other mode is hidden and is not filled.
    if (modeWord() == QLatin1String("CUSTOMER"))
        cboQAflag->setEditText(Grid->TextMatrix(r, 6));
    else
        txtLeadTime->setText(Grid->TextMatrix(r, 6));
    txtMaker->setText(Grid->TextMatrix(r, 7));
    txtLastUpdate->setText(Grid->TextMatrix(r, 8));
}

// Shared by cmdGet, cmdSave and cmdDelete. It stops at the first empty key, so the user sees one
// message at a time with the box it concerns. It tests for blanks and does not look the codes up.
bool frmProductPartner::Valid_Partner_Keys()
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client not provided."), Msg::Critical);
        return false;
    }
    if (cboProduct->currentText().trimmed().isEmpty()) {
        refuseAt(cboProduct, QStringLiteral("Error! Product is required."), Msg::Critical);
        return false;
    }
    if (cboCustomer->currentText().trimmed().isEmpty()) {
        refuseAt(cboCustomer, QStringLiteral("Error! Customer not provided!"), Msg::Critical);
        return false;
    }
    return true;
}

void frmProductPartner::cmdGet()
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), Msg::Critical);
        return;
    }
    if (cboCustomer->currentText().trimmed().isEmpty()) {
        refuseAt(cboCustomer, QStringLiteral("Please Specify Customer."), Msg::Critical);
        return;
    }
    // Client and partner have passed by now, so the product is the one key that can still be
    // missing, and the cursor goes there.
    if (!Valid_Partner_Keys()) {
        Set_Focus_Safe(cboProduct);
        return;
    }
    // A record found puts the cursor on the partner's code, ready for editing; otherwise it
    // returns to the product.
    Set_Focus_Safe(Get_Partner_Item() ? static_cast<QWidget *>(txtxRef) : cboProduct);
}

// Returns true when a record has been put in the boxes. The grid is neither read nor changed, so a
// typed product need not be in the list shown.
bool frmProductPartner::Get_Partner_Item()
{
    const bool customer = modeWord() == QLatin1String("CUSTOMER");
    if (modeWord().isEmpty())
        return false;
    auto rows = ExecuteSQL(Procedure_Call_Text(customer ? QStringLiteral("get_customer_product") : QStringLiteral("supplier_item_get"))
                               .arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C)
                               .arg(cboProduct->currentText(), C));
    // A failed call and an empty answer are treated alike. The boxes are blanked, the typed
    // product included, so the values of an earlier record cannot be saved under a new key.
    if (!rows || rows->isEmpty()) {
        titledBox(QStringLiteral("Product / Item not found!"), Msg::Critical);
        Clear_Item_Fields();
        Set_Focus_Safe(cboProduct);
        return false;
    }
    // The two procedures name their columns differently, so each read picks the name by mode.
    txtxRef->setText(rows->text(0, customer ? u"XRef" : u"supplier_item_no"));
    txtXRefDescr->setText(rows->text(0, customer ? u"Description" : u"supplier_item_descr"));
    txtDescription->setText(rows->text(0, u"item_description"));
    if (const auto price = Decimal::fromValue(rows->value(0, u"unit_price")))
        // A price in the code's own currency, every digit kept: a save sends it back.
        txtUnitPrice->setText(priceText(*price, rows->text(0, u"currency"), Digits::Every));
    else
        txtUnitPrice->clear();
    // The code found shows all it holds, so that a save sends back its own
    // currency, lead time and QA flag, not the boxes' earlier values.
    cboCurrency->setEditText(rows->text(0, u"currency"));
    if (customer)
        cboQAflag->setEditText(rows->text(0, u"extra"));
    else
        txtLeadTime->setText(Decimal::value(rows->text(0, u"lead_time")).shown());
    txtMaker->setText(rows->text(0, u"maker"));
    txtLastUpdate->setText(rows->text(0, u"Last_Update"));
    return true;
}

void frmProductPartner::cmdSave()
{
    if (!Valid_Partner_Keys())
        return;
    // The description box is read-only and filled by lookups, so a blank one means the product
    // code has not been given a name. The cursor goes to the product because the user cannot type
    // in the description itself.
    if (txtDescription->text().trimmed().isEmpty()) {
        refuseAt(cboProduct, QStringLiteral("Product Description not provided!"), Msg::Critical);
        return;
    }
    if (txtxRef->text().trimmed().isEmpty()) {
        refuseAt(txtxRef, QStringLiteral("Customer Product # not provided!"), Msg::Critical);
        return;
    }
    const QString mode = modeWord();
    if (mode.isEmpty()) {
        titledBox(QStringLiteral("Invalid Option."), Msg::Critical);
        return;
    }
    const bool customer = mode == QLatin1String("CUSTOMER");
    Procedure_Call_Text call(customer ? QStringLiteral("upd_customer_product") : QStringLiteral("supplier_item_xref_update"));
    // Arguments go by position, so their order must match the procedures. Both modes share the
    // first nine, from client to user ID, and customer mode adds the QA flag as a tenth. The lead
    // time is sent for customers too; its box is hidden then and Clear_Item_Fields keeps it blank.
    call.arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C).arg(cboProduct->currentText(), C)
        .arg(txtxRef->text(), C).arg(txtXRefDescr->text(), C).arg(cboCurrency->currentText(), C)
        .arg(Decimal::typed(txtUnitPrice->text()).toVariant(), N)
        .arg(Decimal::typed(txtLeadTime->text()).toVariant(), N).arg(signedOnUserId(), C);
    if (customer)
        call.arg(cboQAflag->currentText(), C);
    const auto answer = Result_Protocol::of(ExecuteSQL(call));
    // Without an answer the outcome is unknown, so the boxes and the grid are left as they stand.
    if (!answer.answered)
        return;
    // A refusal is a refusal: its texts show and what was typed stays.
    if (!answer.done()) {
        answer.show();
        return;
    }
    titledBox(answer.sqlmsg, Msg::Information);
    // A product saved here joins the drop-down if it is not there yet. This has to come before the
    // reload, which blanks the product box and with it the code to add.
    if (!Find_In_List(cboProduct->currentText(), cboProduct))
        cboProduct->addItem(cboProduct->currentText());
    // The reload shows the line as the database now holds it and leaves the item boxes empty for
    // the next one.
    Load_Partner_Grid();
}

void frmProductPartner::cmdDelete()
{
    // The row is noted before the question and the database call, and used once the delete has
    // succeeded.
    const int noted = Grid->Row();
    if (!Valid_Partner_Keys())
        return;
    if (txtxRef->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Customer Product # not provided!"), Msg::Critical);
        return;
    }
    const QString mode = modeWord();
    if (mode.isEmpty()) {
        titledBox(QStringLiteral("Invalid Option."), Msg::Critical);
        return;
    }
    // DefaultButton2 makes No the default, so pressing Enter by habit deletes nothing. An answer
    // other than Yes ends the method before the database is called.
    if (Messages().showBox(Msg::YesNo + Msg::Question + Msg::DefaultButton2, Program().App_Title,
                           QStringLiteral("Delete item code ") + txtxRef->text().trimmed() + QLatin1Char('?'))
        != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(mode == QLatin1String("CUSTOMER") ? QStringLiteral("delete_customer_product")
                                                                          : QStringLiteral("supplier_item_xref_delete"))
                       .arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C)
                       .arg(cboProduct->currentText(), C).arg(txtxRef->text(), C).arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    // Success and refusal use the same box and differ in the icon. After a refusal the grid and
    // boxes stay, since the record still exists.
    titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    if (!answer.done())
        return;
    // With a heading and three items Rows() is 4, and a noted row 2 is taken out alone. With a
    // heading and one item Rows() is 2, and the grid is cut back to its heading; the same happens
    // when the noted row is 0 or past the end.
    if (Grid->Rows() > 2 && noted > 0 && noted < Grid->Rows())
        Grid->RemoveItem(noted);
    else
        Grid->setRows(1);
    // This must run before Clear_Item_Fields, which empties the product box the code is read from.
    Remove_List_Item(cboProduct->currentText(), cboProduct);
    Clear_Item_Fields();
    cboClient->setEnabled(true);
    cboProduct->setEnabled(true);
}

void frmProductPartner::cmdPrint()
{
    Print_Report(false);
}

void frmProductPartner::cmdPreview()
{
    Print_Report(true);
}

// Printing and previewing share the checks and the parameters and part at the last call. Both
// codes are required, as they are the report's two parameters.
void frmProductPartner::Print_Report(bool preview)
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), Msg::OkOnly);
        return;
    }
    if (cboCustomer->currentText().trimmed().isEmpty()) {
        refuseAt(cboCustomer, QStringLiteral("Error! Customer must be specified."), Msg::OkOnly);
        return;
    }
    auto &report = Report_Engine();
    report.reportName(QStringLiteral("Customer Parts List.rpt"));
    // Parameters go by number, client first and partner second. They are trimmed, so blanks typed
    // around a code do not reach the report.
    report.Parm_List(1, cboClient->currentText().trimmed());
    report.Parm_List(2, cboCustomer->currentText().trimmed());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmProductPartner.cpp"
