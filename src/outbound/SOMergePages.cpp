// The pages of the sales order merge screen: the plan list with the master
// customer and delivery address, and the order lines.
#include "outbound/SOMergePages.h"
#include "outbound/frmSOMerge.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

namespace {

// The address columns of the customer's delivery read and of the order header.
const QList<std::pair<QString, QString>> kDeliveryColumns = {
    {QStringLiteral("DELIVER_TO"), QStringLiteral("dlvr_to")},
    {QStringLiteral("deliver_street"), QStringLiteral("dlvr_street")},
    {QStringLiteral("deliver_building"), QStringLiteral("dlvr_bldg")},
    {QStringLiteral("deliver_street3"), QStringLiteral("dlvr_street3")},
    {QStringLiteral("deliver_town"), QStringLiteral("dlvr_town")},
    {QStringLiteral("deliver_state"), QStringLiteral("dlvr_state")},
    {QStringLiteral("deliver_country"), QStringLiteral("dlvr_country")},
    {QStringLiteral("deliver_postcode"), QStringLiteral("dlvr_postcode")},
};

} // namespace

// The frame comes first because it is the parent of the widgets after it; the bindings come near
// the end because they need the finished fields.
SOMergePlanPage::SOMergePlanPage(frmSOMerge *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("HEADER"), shell)
    , m_shell(shell)
{
    fraHeader = makeFrame(parentWidget, QStringLiteral("fraHeader"), QStringLiteral("List of Shipment Plans"));
    cboCustomer = makeCombo(fraHeader, QStringLiteral("cboCustomer"), true, QStringLiteral("Customer Code"));
    upperCaseTyping(cboCustomer);
    txtCustomer = makeLineEdit(fraHeader, QStringLiteral("txtCustomer"), 0, QStringLiteral("Customer Name"));
    makeReadOnly(txtCustomer);
    fitNameText(txtCustomer);
    cboDlvr_Code = makeCombo(fraHeader, QStringLiteral("cboDlvr_Code"), true, QStringLiteral("Delivery Code"));
    upperCaseTyping(cboDlvr_Code);
    auto line = [this](const char *name, const char *tip, int length) {
        return makeLineEdit(fraHeader, QString::fromLatin1(name), length, QString::fromLatin1(tip));
    };
    txtDlvr_to = line("txtDlvr_to", "Deliver To Company Name", 60);
    txtDlvr_Street = line("txtDlvr_Street", "Street", 60);
    txtDlvr_Bldg = line("txtDlvr_Bldg", "Street 2 - Building", 60);
    txtDlvr_Street3 = line("txtDlvr_Street3", "Street 3", 60);
    txtDlvr_Town = line("txtDlvr_Town", "Street 4 - Town / City", 60);
    txtDlvr_State = line("txtDlvr_State", "State / Province", 30);
    txtDlvr_Country = line("txtDlvr_Country", "Country", 30);
    txtDlvr_PostCode = line("txtDlvr_PostCode", "Post Code", 15);
    txtContact = line("txtContact", "Contact Person", 40);
    txtPhone = line("txtPhone", "Phone Number", 30);
    grdPlan = makeNamed<FlexGrid>(fraHeader, QStringLiteral("grdPlan"));

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Master Customer"), cboCustomer);
    g->addWidget(txtCustomer, 0, 2, 1, 2);
    addField(g, 1, 0, QStringLiteral("Delivery Code"), cboDlvr_Code);
    g->addWidget(txtDlvr_to, 1, 2, 1, 2);
    addField(g, 2, 0, QStringLiteral("Address"), txtDlvr_Street);
    g->addWidget(txtDlvr_Bldg, 2, 2, 1, 2);
    g->addWidget(txtDlvr_Street3, 3, 1);
    g->addWidget(txtDlvr_Town, 3, 2, 1, 2);
    addField(g, 4, 0, QStringLiteral("State"), txtDlvr_State);
    addField(g, 4, 2, QStringLiteral("Country"), txtDlvr_Country);
    addField(g, 5, 0, QStringLiteral("Postal Code"), txtDlvr_PostCode);
    addField(g, 5, 2, QStringLiteral("Contact Person"), txtContact);
    addField(g, 6, 0, QStringLiteral("Telephone"), txtPhone);
    auto *v = new QVBoxLayout(fraHeader);
    v->addLayout(g);
    v->addWidget(grdPlan, 1);

    m_address.bind(txtDlvr_to, QStringLiteral("dlvr_to"))
        .bind(txtDlvr_Street, QStringLiteral("dlvr_street"))
        .bind(txtDlvr_Bldg, QStringLiteral("dlvr_bldg"))
        .bind(txtDlvr_Street3, QStringLiteral("dlvr_street3"))
        .bind(txtDlvr_Town, QStringLiteral("dlvr_town"))
        .bind(txtDlvr_State, QStringLiteral("dlvr_state"))
        .bind(txtDlvr_Country, QStringLiteral("dlvr_country"))
        .bind(txtDlvr_PostCode, QStringLiteral("dlvr_postcode"));
    // The copy is taken after the eight address fields are bound and before the customer fields
    // join, so filling m_address never touches the codes, while clearRecord empties both through
    // m_cleared.
    m_cleared = m_address;
    m_cleared.bind(cboCustomer, QStringLiteral("Customer"))
        .bind(txtCustomer, QStringLiteral("customer_name"))
        .bind(cboDlvr_Code, QStringLiteral("Dlvr_code"));

    cboCustomer->onDropDown = [this] { cboCustomer_DropDown(); };
    cboDlvr_Code->onDropDown = [this] { cboDlvr_Code_DropDown(); };
    // With the page as context object the connection ends with the page; the handler reads the
    // grid's current row itself.
    connect(grdPlan, &FlexGrid::cellDoubleClicked, this, [this] { grdPlan_DblClick(); });
}

QWidget *SOMergePlanPage::frame() const
{
    return fraHeader;
}

void SOMergePlanPage::showPage()
{
    Setup_Gridbox(QStringLiteral("SOMERGEPLAN"), 0, grdPlan);
}

// The one row left is the heading; plan rows start at 1. lastRow returns to 0 because the
// highlighted row it named is gone.
void SOMergePlanPage::clearRecord()
{
    grdPlan->setRows(1);
    lastRow = 0;
    m_cleared.clear();
}

QString SOMergePlanPage::customer() const
{
    return cboCustomer->currentText();
}

// Both counts must parse as whole numbers, otherwise no colour is given. Zero in stock is tested
// first, so 0 of 0 lines gives magenta, not green. For 3 lines, 0 in stock is magenta, 2 yellow, 3
// green, and 4 falls through to no colour.
QColor SOMergePlanPage::planColour(const QString &lineCount, const QString &linesInStock)
{
    bool okA = false, okB = false;
    const long long a = lineCount.trimmed().toLongLong(&okA);
    const long long b = linesInStock.trimmed().toLongLong(&okB);
    if (!okA || !okB)
        return {};
    if (b == 0)
        return QColor(255, 0, 255);
    if (b < a)
        return QColor(255, 255, 0);
    if (b == a)
        return QColor(0, 255, 0);
    return {};
}

void SOMergePlanPage::Load_Shipment_Plans()
{
    grdPlan->setRows(1);
    lastRow = 0;
    Load_Grid(grdPlan, Procedure_Call_Text(QStringLiteral("shipment_plan_get"))
                           .arg(m_shell->client(), C)
                           .arg(m_shell->mergeOrder(), C));
    // The counts are read from the last two columns, whatever the width: with 8 columns they are 6
    // and 7. Fewer than 3 columns leaves no column 2 to colour.
    const int cols = grdPlan->Cols();
    if (cols < 3)
        return;
    for (int r = 1; r < grdPlan->Rows(); ++r) {
        // setCellBackColor takes no position and works on the current cell, so row and column have
        // to be set before it.
        grdPlan->setRow(r);
        grdPlan->setCol(2);
        const QColor colour = planColour(grdPlan->TextMatrix(r, cols - 2), grdPlan->TextMatrix(r, cols - 1));
        if (colour.isValid())
            grdPlan->setCellBackColor(colour);
    }
}

// Customer and order are read by position from columns 1 and 2, so the grid's layout must keep
// them there; currentPlan and grdPlan_DblClick rely on the same.
QList<QStringList> SOMergePlanPage::listedPlans() const
{
    QList<QStringList> plans;
    for (int r = 1; r < grdPlan->Rows(); ++r)
        plans << QStringList{grdPlan->TextMatrix(r, 1), grdPlan->TextMatrix(r, 2)};
    return plans;
}

// Without a plan the answer is an empty list, not two empty strings, because Load_Plan_Details
// tests the size to decide whether to read lines.
QStringList SOMergePlanPage::currentPlan() const
{
    const int r = grdPlan->Row();
    if (grdPlan->Rows() < 2 || r < 1)
        return {};
    return {grdPlan->TextMatrix(r, 1), grdPlan->TextMatrix(r, 2)};
}

void SOMergePlanPage::grdPlan_DblClick()
{
    if (grdPlan->Rows() < 2 || grdPlan->Row() < 1)
        return;
    // Asked only while there is no merged order, and before anything changes, so a refusal leaves
    // flag and customer as they were.
    if (m_shell->mergeOrder().trimmed().isEmpty()
        && askBox(Translate(QStringLiteral("Create new merged order?")), Msg::YesNo | Msg::DefaultButton1)
               != Msg::Yes)
        return;
    lastRow = Highlight_Grid_Row(lastRow, grdPlan);
    // The row is held in r, so setting the flag and putting it back hit the same row even if the
    // current row moves in between.
    const int r = grdPlan->Row();
    const QString before = grdPlan->TextMatrix(r, 0);
    // Only an exact Y turns into N; a blank or any other text turns into Y.
    const QString flag = before == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    grdPlan->setTextMatrix(r, 0, flag);
    // A plan supplies the master customer only while none is entered. This happens before the
    // update, so mergeValues already holds the customer and address during that call.
    if (cboCustomer->currentText().trimmed().isEmpty())
        takeCustomer(grdPlan->TextMatrix(r, 1));
    // A choice the server did not take is not shown as made.
    if (!m_shell->Update_Plan_Selection(grdPlan->TextMatrix(r, 1), grdPlan->TextMatrix(r, 2), flag))
        grdPlan->setTextMatrix(r, 0, before);
}

// cboCustomer must hold the code before the last step, because Load_Customer_Delivery reads the
// customer from the combo. The delivery code starts out equal to the customer code: customer C01
// gets the address found under delivery code C01.
void SOMergePlanPage::takeCustomer(const QString &customer)
{
    setOnlyItem(cboCustomer, customer);
    cboCustomer->setEditText(customer);
    txtCustomer->setText(Get_Customer_Name(m_shell->client(), customer));
    setOnlyItem(cboDlvr_Code, customer);
    cboDlvr_Code->setEditText(customer);
    Load_Customer_Delivery(customer);
}

// The combo's text is taken after the popup whether or not it changed, so a code typed earlier
// also fills name and address and resets the delivery code to the customer's own. Blank text
// leaves the other fields alone.
void SOMergePlanPage::cboCustomer_DropDown()
{
    Popup_Select_Row(QStringLiteral("CUSTOMER"), cboCustomer, {m_shell->client(), cboCustomer->currentText()});
    const QString customer = cboCustomer->currentText().trimmed();
    if (!customer.isEmpty())
        takeCustomer(customer);
}

void SOMergePlanPage::cboDlvr_Code_DropDown()
{
    Popup_Select_Row(QStringLiteral("DELIVER_TO"), cboDlvr_Code,
                     {m_shell->client(), cboCustomer->currentText(), cboDlvr_Code->currentText(), txtDlvr_to->text()});
    const QString code = cboDlvr_Code->currentText().trimmed();
    if (!code.isEmpty())
        Load_Customer_Delivery(code);
}

// A failed call and an empty answer count alike, and of several rows only the first is used.
// kDeliveryColumns translates the names: the answer's deliver_street goes to the field bound as
// dlvr_street.
void SOMergePlanPage::Load_Customer_Delivery(const QString &deliveryCode)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                     .arg(m_shell->client(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(deliveryCode, C));
    // A code without an address shows none of the address shown before.
    const bool found = rows && !rows->isEmpty();
    for (const auto &[answered, column] : kDeliveryColumns)
        m_address.setText(column, found ? rows->text(0, answered) : QString());
}

// The address comes from the order's own columns and is not looked up again by delivery code, so
// the screen shows what the order holds even where the customer's address differs.
void SOMergePlanPage::loadOrderHeader(const ResultSet &order)
{
    const QString customer = order.text(0, u"Customer");
    setOnlyItem(cboCustomer, customer);
    cboCustomer->setEditText(customer);
    txtCustomer->setText(order.text(0, u"customer_name"));
    const QString code = order.text(0, u"Dlvr_code");
    setOnlyItem(cboDlvr_Code, code);
    cboDlvr_Code->setEditText(code);
    m_address.load(order);
}

// The values go by position: 2 codes, 8 address lines in the order of kDeliveryColumns, then
// contact and telephone, 12 in all. Reordering that list would shift the values. Contact and
// telephone are read from their fields directly, being in neither binding.
QStringList SOMergePlanPage::mergeValues() const
{
    QStringList values{cboCustomer->currentText(), cboDlvr_Code->currentText()};
    for (const auto &[answered, column] : kDeliveryColumns) {
        Q_UNUSED(answered);
        values << m_address.text(column);
    }
    values << txtContact->text() << txtPhone->text();
    return values;
}

// One grid serves both loads below; each sets the frame's title, which tells the user which lines
// are shown.
SOMergeDetailPage::SOMergeDetailPage(frmSOMerge *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("PLAN"), shell)
    , m_shell(shell)
{
    fraDetail = makeFrame(parentWidget, QStringLiteral("fraDetail"), QStringLiteral("Requirement Details"));
    grdDetail = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdDetail"));
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(grdDetail, 1);
}

QWidget *SOMergeDetailPage::frame() const
{
    return fraDetail;
}

void SOMergeDetailPage::showPage()
{
    Setup_Gridbox(QStringLiteral("SOMERGEDET"), 0, grdDetail);
}

void SOMergeDetailPage::clearRows()
{
    grdDetail->setRows(1);
}

void SOMergeDetailPage::Load_Plan_Details(const QStringList &plan)
{
    fraDetail->setTitle(Translate(QStringLiteral("Shipment Plan Details")));
    // Cleared before the size check, so an empty plan shows no lines instead of the previous
    // plan's.
    clearRows();
    if (plan.size() < 2)
        return;
    Load_Grid(grdDetail, Procedure_Call_Text(QStringLiteral("get_sales_details"))
                             .arg(m_shell->client(), C)
                             .arg(plan.at(0), C)
                             .arg(plan.at(1), C)
                             .arg(QString(), C)
                             .arg(QStringLiteral("SOMERGEDET"), C));
}

// Only the merged order is passed, not the plans flagged in the grid, so the lines follow what the
// server holds for that order. The layout name goes first here but last in get_sales_details.
void SOMergeDetailPage::Load_Selected_Details()
{
    fraDetail->setTitle(Translate(QStringLiteral("Selected Plans Details")));
    clearRows();
    Load_Grid(grdDetail, Procedure_Call_Text(QStringLiteral("merge_order_detail_get"))
                             .arg(QStringLiteral("SOMERGEDET"), C)
                             .arg(m_shell->client(), C)
                             .arg(m_shell->mergeOrder(), C));
}

} // namespace wms

#include "moc_SOMergePages.cpp"
