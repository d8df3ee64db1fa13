/*
 * Finds an order by its sales or delivery number, lists its packages with their waybills, and
 * saves, deletes, prints or exports them. Load_Order fills the order's boxes and Load_Packages
 * then fills the list and resets the entry below it; a click in the list brings one package into
 * that entry. The waybill picked and the one before it are held apart from the box, so that edits
 * do not change what a delete or a save refers to. The carrier governs the rest: it opens the
 * package entry and leads to the report template and the export procedure. Enter in the count box
 * runs the whole chain of creating packages, printing and exporting.
 */
#include "transport/frmWaybill.h"

#include "transport/CourierInterface.h"

#include "core/FigureBoxes.h"
#include "core/FieldCaption.h"
#include "core/NumberBox.h"
#include "core/DocumentFind.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "exchange/InterfaceExport.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace wms {

WMS_REGISTER_FORM(frmWaybill);

namespace {
using TypeCode::C;
using TypeCode::N;

// Names the column layout of the list and is also the first argument of both reads of packages.
// The code reads columns 0, 1 and 5 by number, so a change to the layout's column order has to be
// followed here.
const QString PackingLayout = QStringLiteral("DELIVERYCFMPACKING");

// The main window stays disabled while the interface files are written and
// is enabled again on every way out.
class FrameDisabled
{
public:
    // The caption is the text the status panel gets back when the guard ends, after the progress
    // messages have overwritten it.
    explicit FrameDisabled(QString caption)
        : m_caption(std::move(caption))
    {
        if (MainFrame *frame = mainFrame())
            frame->setFrameEnabled(false);
    }
    // Runs on an early return and on an exception alike. The main window is asked for again, not
    // remembered, so no pointer to it is held while the export runs.
    ~FrameDisabled()
    {
        if (MainFrame *frame = mainFrame()) {
            frame->setPanelText(2, m_caption);
            frame->setFrameEnabled(true);
        }
    }
    // A copy would have its own destructor and could enable the window while the first guard is
    // still at work.
    FrameDisabled(const FrameDisabled &) = delete;
    FrameDisabled &operator=(const FrameDisabled &) = delete;

private:
    QString m_caption;
};
} // namespace

frmWaybill::frmWaybill(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmWaybill"));
    setWindowTitle(QStringLiteral("Waybill Data"));
    setToolbarLetters(QStringLiteral("CDGPSV"));

    fraOrder = makeFrame(this, QStringLiteral("fraOrder"));
    cboClient = makeCombo(fraOrder, QStringLiteral("cboClient"), true);
    upperCaseTyping(cboClient);
    cboSalesOrder = makeCombo(fraOrder, QStringLiteral("cboSalesOrder"), true);
    upperCaseTyping(cboSalesOrder);
    cboDO = makeCombo(fraOrder, QStringLiteral("cboDO"), true);
    upperCaseTyping(cboDO);
    txtCustomer = makeLineEdit(fraOrder, QStringLiteral("txtCustomer"), 20);
    makeReadOnly(txtCustomer);
    cboCarrier = makeCombo(fraOrder, QStringLiteral("cboCarrier"), false);
    txtStatus = makeLineEdit(fraOrder, QStringLiteral("txtStatus"), 20);
    makeReadOnly(txtStatus);
    auto *order = new QGridLayout(fraOrder);
    addField(order, 0, 0, QStringLiteral("Client"), cboClient);
    addField(order, 0, 1, QStringLiteral("Sales Order #"), cboSalesOrder);
    addField(order, 0, 2, QStringLiteral("Delivery Order #"), cboDO);
    addField(order, 1, 0, QStringLiteral("Customer"), txtCustomer);
    addField(order, 1, 1, QStringLiteral("Carrier"), cboCarrier);
    addField(order, 1, 2, QStringLiteral("Status"), txtStatus);

    grdPacking = makeNamed<FlexGrid>(this, QStringLiteral("grdPacking"));

    fraPacking = makeFrame(this, QStringLiteral("fraPacking"));
    txtPackageNo = makeLineEdit(fraPacking, QStringLiteral("txtPackageNo"), 50,
                                QStringLiteral("Carti=on Number - auto increment if blank"));
    takeNumbersOnly(txtPackageNo);
    txtPackageCount = makeLineEdit(fraPacking, QStringLiteral("txtPackageCount"), 10);
    takeNumbersOnly(txtPackageCount);
    txtWaybillID = makeLineEdit(fraPacking, QStringLiteral("txtWaybillID"), 50, QStringLiteral("Carton ID"));
    upperCaseTyping(txtWaybillID);
    cmdWaybillID = makeButton(fraPacking, QStringLiteral("cmdWaybillID"), QString(), QStringLiteral("Next Waybill IF"));
    cmdWaybillID->setAccessibleName(QStringLiteral("Next Waybill ID"));
    cmdWaybillID->setText(QStringLiteral("..."));
    txtPackageWeight = makeLineEdit(fraPacking, QStringLiteral("txtPackageWeight"), 50, QStringLiteral("Carton Weight"));
    takeNumbersOnly(txtPackageWeight);
    chkDelete = makeCheck(fraPacking, QStringLiteral("chkDelete"), QStringLiteral("Delete Flag"));
    cmdCourierInterface = makeButton(fraPacking, QStringLiteral("cmdCourierInterface"), QStringLiteral("Export Data"),
                                     QStringLiteral("Generate Label Interface"));
    auto *packing = new QGridLayout(fraPacking);
    addField(packing, 0, 0, QStringLiteral("Waybill No"), txtPackageNo);
    addField(packing, 0, 1, QStringLiteral("Waybill Count"), txtPackageCount);
    addField(packing, 1, 0, QStringLiteral("Waybill ID"), withButton(txtWaybillID, cmdWaybillID));
    addField(packing, 1, 1, QStringLiteral("Weight"), txtPackageWeight);
    packing->addWidget(chkDelete, 2, 1);
    packing->addWidget(cmdCourierInterface, 2, 3);
    // Closed until a carrier is known. Disabling the frame also disables the boxes and buttons
    // inside it.
    fraPacking->setEnabled(false);

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraOrder);
    top->addWidget(grdPacking, 1);
    top->addWidget(fraPacking);

    // Notes a change of the client text, which cboClient_DropDown uses to decide whether the text
    // is a search or just the default.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_typedClient = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    cboDO->onDropDown = [this] { cboDO_DropDown(); };
    cboCarrier->onDropDown = [this] { cboCarrier_DropDown(); };
    // The document's key: cboClient and cboSalesOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    // Both order boxes share one handler, which is told which box was typed in because the other
    // one has to be emptied.
    loadTypedKey(cboSalesOrder, [this] { loadTypedOrder(cboSalesOrder); });
    loadTypedKey(cboDO, [this] { loadTypedOrder(cboDO); });
    onEnterKey(txtPackageCount, [this] { txtPackageCount_Enter(); });
    onEnterKey(txtWaybillID, [this] { txtWaybillID_Enter(); });
    connect(grdPacking, &FlexGrid::cellClicked, this, [this] { grdPacking_Click(); });
    // The list's current row is the record shown (txtPackageNo), none while none is.
    grdPacking->followShownRecord(0, txtPackageNo);
    connect(cmdWaybillID, &QPushButton::clicked, this, [this] { cmdWaybillID_Click(); });
    connect(cmdCourierInterface, &QPushButton::clicked, this, [this] { cmdCourierInterface_Click(); });
    // The package's boxes and the carrier the save reads (the package number picks the package).
    watchRecordFieldsIn(fraPacking, {txtPackageNo});
    watchRecordField(cboCarrier);
}

// The flag is reset last, because putting in the default client changes the text and would
// otherwise count as typing.
void frmWaybill::Form_Load()
{
    Setup_Gridbox(PackingLayout, 0, grdPacking);
    Default_Current_Client(cboClient);
    m_typedClient = false;
}

void frmWaybill::Form_Activate()
{
    Set_Focus_Safe(cboSalesOrder);
}

// Number of packages listed, without the heading row: four grid rows mean three packages. A grid
// with no rows at all gives 0, not -1.
int frmWaybill::packageRows() const
{
    return std::max(0, grdPacking->Rows() - 1);
}

// The package entry is open only while a carrier is shown. Load_Order and the carrier choice both
// call this after setting the carrier.
void frmWaybill::enablePacking()
{
    fraPacking->setEnabled(!cboCarrier->currentText().trimmed().isEmpty());
}

void frmWaybill::cmdClear()
{
    clearOrder();
    Set_Focus_Safe(cboSalesOrder);
}

// The order and its packages off the screen; the focus stays where it is.
void frmWaybill::clearOrder()
{
    // The list is cut to its heading row first, because Clear_Package_Entry takes the package
    // count from it. The client is not touched.
    grdPacking->setRows(1);
    m_lastRow = 0;
    emptyCombo(cboSalesOrder);
    emptyCombo(cboDO);
    emptyCombo(cboCarrier);
    txtCustomer->clear();
    txtStatus->clear();
    Clear_Package_Entry();
    fraPacking->setEnabled(false);
}

// Empties the package entry and forgets the waybill picked. The count box shows the number of
// packages listed, or nothing for an empty list, so the list has to be up to date before this is
// called.
void frmWaybill::Clear_Package_Entry()
{
    txtPackageCount->setText(packageRows() > 0 ? QString::number(packageRows()) : QString());
    txtPackageNo->clear();
    txtWaybillID->clear();
    txtPackageWeight->clear();
    m_pickedWaybill.clear();
    m_previousWaybill.clear();
}

// With an order number given, a failed lookup stops here. With both boxes blank the lookup is
// skipped and Load_Packages just empties the list.
void frmWaybill::cmdGet()
{
    if (!cboDO->currentText().trimmed().isEmpty() || !cboSalesOrder->currentText().trimmed().isEmpty())
        if (!Load_Order())
            return;
    Load_Packages();
    Set_Focus_Safe(txtPackageCount);
}

// A sales or delivery order typed stands alone: the other order shown before
// is not sent with it.
// It is looked up first: found, it replaces the order before (asked first
// over what is typed); not found, it is said.
void frmWaybill::loadTypedOrder(LookupCombo *box)
{
    LookupCombo *other = box == cboSalesOrder ? cboDO : cboSalesOrder;
    const QString otherShown = other->currentText();
    // Must come before Load_Order, which sends both boxes. If delivery D1 is shown and sales order
    // S2 is typed, the lookup then goes out with S2 and a blank delivery order.
    emptyCombo(other);
    if (!Load_Order()) {
        // Kept back (No): the order shown stays whole.
        if (keyLoadKeptBack(box) && !otherShown.isEmpty())
            setOnlyItem(other, otherShown);
        return;
    }
    Load_Packages();
    Set_Focus_Safe(txtPackageCount);
}

// Looks the order up and fills the boxes of the order frame; the packages are left to the caller,
// who calls Load_Packages next. False means that no new order was put on screen.
bool frmWaybill::Load_Order()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_do2"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboSalesOrder->currentText(), C)
                                     .arg(cboDO->currentText(), C));
    // The order is looked up by the delivery order when one is given.
    const bool byDelivery = !cboDO->currentText().trimmed().isEmpty();
    if (!documentFound(rows, byDelivery ? cboDO : cboSalesOrder,
                       byDelivery ? QStringLiteral("Delivery order") : QStringLiteral("Sales order"),
                       [this] { clearOrder(); }))
        return false;
    // Nothing of the order before stays beside this one.
    clearOrder();
    // The numbers come from the answer, not from the boxes, which clearOrder has just emptied.
    // Whichever number was used for the search, both are filled from here on.
    setOnlyItem(cboSalesOrder, rows->text(0, u"sales_order"));
    setOnlyItem(cboDO, rows->text(0, u"delivery"));
    txtStatus->setText(rows->text(0, u"Status"));
    txtCustomer->setText(rows->text(0, u"Customer"));
    Set_Combo_Text(cboCarrier, rows->text(0, u"Carrier"));
    enablePacking();
    // An order without a carrier still counts as loaded. Its packages can be listed, but the entry
    // stays closed until a carrier is chosen.
    if (cboCarrier->currentText().trimmed().isEmpty())
        Show_Message(QStringLiteral("No carrier specified. Waybill generation disabled."), QString(), Msg::Critical);
    return true;
}

// Reads the packages of the sales order shown and resets the entry. Without a sales order the list
// stays empty.
void frmWaybill::Load_Packages()
{
    grdPacking->setRows(1);
    m_lastRow = 0;
    if (!cboSalesOrder->currentText().trimmed().isEmpty())
        Load_Grid(grdPacking, Procedure_Call_Text(QStringLiteral("delivery_packing_get"))
                                  .arg(PackingLayout, C)
                                  .arg(cboClient->currentText(), C)
                                  .arg(cboSalesOrder->currentText(), C));
    // Comes after the load, since the count box is filled from the rows now in the list. Any
    // waybill picked before is forgotten, so a delete needs a new click.
    Clear_Package_Entry();
}

// Brings the clicked package into the entry. It is read again by its number instead of being
// copied from the list, because the previous waybill and the delete flag are taken from that
// answer.
void frmWaybill::grdPacking_Click()
{
    if (packageRows() == 0 || grdPacking->Row() < 1)
        return;
    Clear_Package_Entry();
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdPacking);
    txtPackageNo->setText(grdPacking->TextMatrix(grdPacking->Row(), 0).trimmed());
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_packing_get"))
                                     .arg(PackingLayout, C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboSalesOrder->currentText(), C)
                                     .arg(txtPackageNo->text(), C));
    if (!rows || rows->isEmpty()) {
        // A package gone since the list was read keeps no waybill of the one before.
        txtWaybillID->clear();
        m_pickedWaybill.clear();
        m_previousWaybill.clear();
        txtPackageWeight->clear();
        chkDelete->setChecked(false);
        return;
    }
    txtWaybillID->setText(rows->text(0, u"package_id"));
    // A second copy beside the box. The box may be edited or given a new number, while this keeps
    // naming the waybill as it is stored.
    m_pickedWaybill = rows->text(0, u"package_id");
    txtPackageWeight->setText(numberShown(rows->text(0, u"weight")));
    m_previousWaybill = rows->text(0, u"package_id_last");
    chkDelete->setChecked(rows->text(0, u"delete_flag") == u"Y");
}

// Puts the carrier's next waybill ID into the box; nothing is stored until the save. The ID
// replaced is taken from the picked waybill, not from the box: with W1 picked, pressing twice may
// show W2 and then W3, yet W1 stays the previous one. With an empty box the previous ID is left as
// it was.
void frmWaybill::cmdWaybillID_Click()
{
    if (!txtWaybillID->text().trimmed().isEmpty())
        m_previousWaybill = m_pickedWaybill;
    txtWaybillID->setText(Get_Next_Waybill_Id(cboCarrier->currentText()).trimmed());
}

void frmWaybill::cmdSave()
{
    Save_Waybill();
}

// Saves the package in the entry (or, with a count and no package, creates
// the order's packages); the list is read again in any case.
bool frmWaybill::Save_Waybill()
{
    // Checked before anything is sent, so a bad number leaves the entry as typed. Past this point
    // Load_Packages resets the entry, whatever the procedure answers.
    if (!numberBoxesValid({txtPackageNo, txtPackageCount, txtPackageWeight}))
        return false;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("waybill_update"))
                      .arg(signedOnUserId(), C)
                      .arg(cboClient->currentText(), C)
                      .arg(cboSalesOrder->currentText(), C)
                      .arg(cboDO->currentText(), C)
                      .arg(txtCustomer->text(), C)
                      .arg(txtWaybillID->text(), C)
                      .arg(numberText(txtPackageNo->text()).value_or(QString()), N)
                      .arg(numberText(txtPackageWeight->text()).value_or(QString()), N)
                      .arg(m_previousWaybill, C)
                      .arg(numberText(txtPackageCount->text()).value_or(QString()), N)
                      .arg(QString(), C)
                      .arg(To_Yes_No(chkDelete->isChecked()), C)
                      .arg(cboCarrier->currentText(), C),
                  true, &answer);
    Load_Packages();
    // Tells whether the procedure reported success, not how many packages there are;
    // txtPackageCount_Enter therefore checks the list as well.
    return answer.done();
}

void frmWaybill::cmdDelete()
{
    Delete_Package();
}

// Removes the package picked from the list, after a question.
void frmWaybill::Delete_Package()
{
    // Works on the stored ID of the clicked package, so a text typed into the waybill box is never
    // what gets deleted.
    if (m_pickedWaybill.isEmpty()) {
        titledBox(QStringLiteral("Please select the waybill to delete from the list."), Msg::Information);
        return;
    }
    // The second button is the default, so pressing Enter without reading does not delete.
    if (askBox(QStringLiteral("Delete waybill ") + m_pickedWaybill + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delivery_packing_delete"))
                      .arg(signedOnUserId(), C)
                      .arg(cboClient->currentText(), C)
                      .arg(cboSalesOrder->currentText(), C)
                      .arg(cboDO->currentText(), C)
                      .arg(txtCustomer->text(), C)
                      .arg(m_pickedWaybill, C),
                  true);
    Load_Packages();
}

// Saves the entry with the waybill ID, then empties the box and returns the cursor to it, ready
// for the next ID. The previous waybill is dropped so that it is not sent along with that next ID.
void frmWaybill::txtWaybillID_Enter()
{
    cmdSave();
    txtWaybillID->clear();
    m_previousWaybill.clear();
    Set_Focus_Safe(txtWaybillID);
}

// Enter in the count box takes the order from a number of packages to printed waybills and
// interface files. Packages are created only when the list is empty; with packages already listed
// the count is not saved, and printing and export start at once.
void frmWaybill::txtPackageCount_Enter()
{
    const std::optional<QString> count = numberText(txtPackageCount->text());
    // A count that is no number, or none above 0, is said and kept for
    // correcting (it was emptied without a word).
    if (!count) {
        sayBadFigureAndKeepIt(txtPackageCount, fieldCaption(txtPackageCount) + QStringLiteral(" must be a number."));
        return;
    }
    if (count->toDouble() <= 0) {
        refuseAt(txtPackageCount, fieldCaption(txtPackageCount) + QStringLiteral(" must be more than 0."), Msg::Critical);
        return;
    }
    if (cboSalesOrder->currentText().trimmed().isEmpty())
        return;
    if (packageRows() == 0) {
        // The list is counted again after the save, which has reloaded it. A save reported as done
        // that still leaves no package must not go on to print.
        if (!Save_Waybill() || packageRows() == 0)
            return; // the refusal was shown; nothing to print or export
        letWindowsRepaint();
    }
    // A support user gets the preview where others get the printout.
    Print_Waybill(isSupportUser());
    letWindowsRepaint();
    cmdCourierInterface_Click();
    letWindowsRepaint();
    Set_Focus_Safe(cboSalesOrder);
}

void frmWaybill::cmdPrint()
{
    Print_Waybill(false);
}

void frmWaybill::cmdPreview()
{
    Print_Waybill(true);
}

// Runs the report that is set as waybill template on the carrier's entity record. Without a
// carrier nothing happens; a carrier without a template is reported.
void frmWaybill::Print_Waybill(bool preview)
{
    const QString carrier = cboCarrier->currentText().trimmed();
    if (carrier.isEmpty())
        return;
    const QString name =
        Generic_Lookup(carrier, QStringLiteral("waybill_template"), QStringLiteral("entity_master"),
                       QStringLiteral("entity_code"))
            .trimmed();
    if (name.isEmpty()) {
        Show_Message(QStringLiteral("No waybill template is set for carrier ") + carrier + u'.', QString(),
                     Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(name);
    // The report takes its values by number, so these positions have to match the template. The
    // waybill ID in the fifth is blank after Load_Packages and is filled once a package is picked
    // or an ID is entered.
    report.Parm_List(1, signedOnUserId());
    report.Parm_List(2, cboClient->currentText().trimmed());
    report.Parm_List(3, cboSalesOrder->currentText().trimmed());
    report.Parm_List(4, cboDO->currentText().trimmed());
    report.Parm_List(5, txtWaybillID->text().trimmed());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// Gives the export procedure set for the carrier, or an empty text if the carrier is blank, the
// read fails or no record matches.
QString frmWaybill::Get_Waybill_Procedure(const QString &carrier) const
{
    const QString code = carrier.trimmed();
    if (code.isEmpty())
        return {};
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("entity_master_get")).arg(code, C));
    // The answer may hold more rows than the one wanted, so the code is compared in full, ignoring
    // case. A failed read has no rows object and skips the loop.
    for (int r = 0; rows && r < rows->rowCount(); ++r)
        if (rows->text(r, u"entity_code").compare(code, Qt::CaseInsensitive) == 0)
            return rows->text(r, u"waybill_procedure").trimmed();
    return {};
}

// A failure of the export itself is logged with the call as far as it was
// built; the main window comes back first (the export's frame guard).
void frmWaybill::cmdCourierInterface_Click()
{
    // Declared outside the try block so that the handler can still read it. It is empty at first,
    // then holds the procedure's name, then the text of each call in turn.
    QString command;
    try {
        // An exception that leaves this call ends the guard inside it first, so the main window is
        // enabled again before the handler logs anything.
        exportCourierFiles(command);
    } catch (const std::exception &e) {
        Log_Runtime_Error(QStringLiteral("cmdCourierInterface_Click : 0"), command, -1, QString::fromLocal8Bit(e.what()),
                          QStringLiteral("frmWaybill"));
    }
}

// One interface file per package not flagged, each holding the answer of
// the carrier's procedure, which runs only when the database allows it for
// "WAYBILL_EXPORT". Each file written is recorded against its package, so
// that the next run leaves the package out; the run ends by naming the files
// written and the packages left out, and why.
void frmWaybill::exportCourierFiles(QString &command)
{
    // Stands before the first check so that every return below passes through its destructor.
    FrameDisabled disabled(windowTitle());
    if (packageRows() == 0)
        return;
    const QString client = cboClient->currentText().trimmed(), order = cboSalesOrder->currentText().trimmed();
    const QString folder = Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"),
                                                QStringLiteral("FTP_EXPORT"));
    const QString named = Get_Waybill_Procedure(cboCarrier->currentText());
    if (named.isEmpty()) {
        Show_Message(QStringLiteral("Stored procedure to generate interface package not specified."), QString(),
                     Msg::Critical);
        return;
    }
    // Noted before the permission check, so a failure during that check is logged with the name it
    // was about.
    command = named;
    const QString procedure = transport::allowedWaybillProcedure(named);
    if (procedure.isEmpty()) {
        Show_Message(QStringLiteral("Defined stored procedure invalid."), named, Msg::Critical);
        return;
    }
    const QString extension = Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"),
                                                   QStringLiteral("EXPORT_FILE_EXT"));
    const QString message = Translate(QStringLiteral("Generating inteface file. Please wait..."));
    // The row count can be fixed here because the loop does not reload the list; that happens
    // once, after the last package.
    const int rows = grdPacking->Rows();
    QStringList written, skipped;
    for (int i = 1; i < rows; ++i) {
        const QString key = grdPacking->TextMatrix(i, 1).trimmed();
        const QString package = QStringLiteral("Package ") + grdPacking->TextMatrix(i, 0).trimmed();
        const QString flag = grdPacking->TextMatrix(i, 5).trimmed();
        if (MainFrame *frame = mainFrame())
            frame->setPanelText(2, message + QString::number(i));
        // Without a waybill ID there is no key for the call or the file name. The package is noted
        // for the closing message and the run goes on.
        if (key.isEmpty()) {
            skipped << package + QStringLiteral(": no waybill ID");
            continue;
        }
        // Whatever the flag says, a package that has one is left out. WRITTEN differs only in the
        // wording of the reason.
        if (!flag.isEmpty()) {
            skipped << package + u' ' + key + QStringLiteral(": ")
                           + (flag == u"WRITTEN" ? QStringLiteral("interface file already written")
                                                 : QStringLiteral("flagged ") + flag);
            continue;
        }
        QString fileName = transport::courierFileName(order, key, extension);
        const QString call = Procedure_Call_Text(procedure)
                                 .arg(signedOnUserId(), C)
                                 .arg(client, C)
                                 .arg(order, C)
                                 .arg(cboDO->currentText(), C)
                                 .arg(key, C);
        command = call;
        // Keeps the name as it was before the export call for the error message, since fileName
        // itself is handed to that call.
        const QString shownName = fileName;
        // A failed file does not end the run. The package is not recorded as written, so it is
        // tried again next time.
        if (!ExportGeneric(call, fileName, false, folder, QString(), QStringLiteral("frmWaybill"))) {
            Show_Message(QStringLiteral("Error generating GLS Label File"), shownName, Msg::Critical);
            skipped << package + u' ' + key + QStringLiteral(": file not written");
            continue;
        }
        written << fileName;
        Result_Protocol mark;
        // Recorded only after the file exists. The other way round, a failed export would leave a
        // package marked as written without its file. Only the bare file name is stored, without
        // its folder.
        Run_Procedure(Procedure_Call_Text(QStringLiteral("courier_interface_mark"))
                          .arg(signedOnUserId(), C)
                          .arg(client, C)
                          .arg(order, C)
                          .arg(key, C)
                          .arg(QFileInfo(fileName).fileName(), C),
                      true, &mark);
        // The file does exist, so such a package appears in both lists of the closing message.
        if (!mark.done())
            skipped << package + u' ' + key + QStringLiteral(": written, but not recorded (") + mark.sqlmsg
                           + QStringLiteral("); the next run writes it again");
    }
    // Brings the flags just recorded into the list, so that a second export in the same session
    // sees them.
    Load_Packages();
    QStringList report;
    report << (written.isEmpty() ? QStringLiteral("No interface file written.")
                                 : QStringLiteral("Interface files written:\n") + written.join(u'\n'));
    if (!skipped.isEmpty())
        report << QStringLiteral("Left out:\n") + skipped.join(u'\n');
    // One package left out is enough to turn the message from information into a warning. With
    // three packages, one exported, one already written and one without an ID, it names one file
    // and gives two reasons.
    Show_Message(QStringLiteral("Courier interface export"), report.join(QStringLiteral("\n\n")),
                 skipped.isEmpty() ? Msg::Information : Msg::Exclamation);
}

void frmWaybill::cboClient_DropDown()
{
    grdPacking->setRows(1);
    // A client that was only put in as the default is not used as search text, so the choice
    // starts from a blank box. A typed one is kept and narrows the search.
    if (!m_typedClient)
        emptyCombo(cboClient);
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"));
}

void frmWaybill::cboDO_DropDown()
{
    Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboDO,
                     {cboClient->currentText(), cboDO->currentText(), QStringLiteral("DO"), QStringLiteral("ALL")});
    // A blank box loads nothing and leaves the order on screen.
    if (!cboDO->currentText().trimmed().isEmpty())
        cmdGet();
}

// The lookup answers a delivery order number in this mode too.
void frmWaybill::cboSalesOrder_DropDown()
{
    Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboSalesOrder,
                     {cboClient->currentText(), cboSalesOrder->currentText(), QStringLiteral("SO"), QStringLiteral("ALL")});
    const QString chosen = cboSalesOrder->currentText().trimmed();
    if (chosen.isEmpty())
        return;
    // The number chosen moves to the delivery order box and the sales order box is emptied before
    // the lookup. A choice of D10 is thus looked up with a blank sales order and delivery D10, and
    // Load_Order then fills in the real sales order number.
    setOnlyItem(cboDO, chosen);
    emptyCombo(cboSalesOrder);
    cmdGet();
}

void frmWaybill::cboCarrier_DropDown()
{
    // The user group narrows the choice of carriers; without a login an empty text is sent in its
    // place.
    Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                     {QString(), QStringLiteral("CARRIER"), Current_Login() ? Current_Login()->User_Group : QString()});
    // Opens the package entry for an order that came without a carrier. It has to run before the
    // focus call, because a disabled box cannot take the focus.
    enablePacking();
    Set_Focus_Safe(txtPackageCount);
}

} // namespace wms

#include "moc_frmWaybill.cpp"
