// The console's sales order mode: orders listed by day, route and carrier,
// started one by one or released together as a batch pick.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/Config.h"
#include "core/Decimal.h"
#include "core/DialogExchange.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
} // namespace

ManageSalesPage::ManageSalesPage(frmManage *console)
    : ManagePage(console, QStringLiteral("MNGSO"))
{
    m_frame = makeFrame(console, QStringLiteral("fraSales"));
    tabPick = makeNamed<QTabBar>(m_frame, QStringLiteral("tabPick"));
    addKeyedTab(tabPick, QStringLiteral("Discrete"), QStringLiteral("DISCRETE"), QStringLiteral("Discrete Order Picking"));
    addKeyedTab(tabPick, QStringLiteral("Batch"), QStringLiteral("BATCH"), QStringLiteral("Batch Picking"));
    lblBatchPick = makeLabel(m_frame, QStringLiteral("Batch Pick Ref"), QStringLiteral("lblBatchPick"));
    txtBatchPickRef = makeLineEdit(m_frame, QStringLiteral("txtBatchPickRef"), 20);
    // The batch reference is read-only because tabPick_Click supplies it from the numbering. The
    // two totals further down are read-only as well, being worked out from the selected rows.
    makeReadOnly(txtBatchPickRef);
    cboDayOption = makeCombo(m_frame, QStringLiteral("cboDayOption"));
    cboRoute = makeCombo(m_frame, QStringLiteral("cboRoute"), true, QStringLiteral("Leave BLANK for all routes"));
    cboCarrier = makeCombo(m_frame, QStringLiteral("cboCarrier"), true, QStringLiteral("Leave BLANK for all routes"));
    txtTotalVolume = makeLineEdit(m_frame, QStringLiteral("txtTotalVolume"));
    txtTotalWeight = makeLineEdit(m_frame, QStringLiteral("txtTotalWeight"));
    makeReadOnly(txtTotalVolume);
    makeReadOnly(txtTotalWeight);
    cmdDeliveryData = makeButton(m_frame, QStringLiteral("cmdDeliveryData"), QStringLiteral("Delivery Info"),
                                 QStringLiteral("Update Trucker, Driver..."));
    cmdAgentJob = makeButton(m_frame, QStringLiteral("cmdAgentJob"), QStringLiteral("Auto SO Process"));
    auto *fs = new QGridLayout(m_frame);
    addField(fs, 0, 0, QStringLiteral("SO List Options"), cboDayOption);
    addField(fs, 0, 1, QStringLiteral("Route Option"), cboRoute);
    addField(fs, 0, 2, QStringLiteral("Carrier"), cboCarrier);
    fs->addWidget(makeLabel(m_frame, QStringLiteral("Pick Option")), 1, 0);
    fs->addWidget(tabPick, 1, 1);
    fs->addWidget(lblBatchPick, 1, 2);
    fs->addWidget(txtBatchPickRef, 1, 3);
    addField(fs, 2, 0, QStringLiteral("M3"), txtTotalVolume);
    addField(fs, 2, 1, QStringLiteral("KG"), txtTotalWeight);
    fs->addWidget(cmdDeliveryData, 2, 4);
    fs->addWidget(cmdAgentJob, 2, 5);

    // Connected once both tabs and the reference box exist. Adding the first tab to a QTabBar
    // emits currentChanged, and the handler writes to that box.
    connect(tabPick, &QTabBar::currentChanged, this, [this] { tabPick_Click(); });
    cboDayOption->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PARAMETERSORTED"), cboDayOption, {QStringLiteral("SOMNGDAYOPTION")});
        if (!cboDayOption->currentText().trimmed().isEmpty())
            m_console->cmdGet();
    };
    // The chosen carrier has two uses: it filters the list, and it becomes the despatch carrier
    // sent with a batch. It is stored before the blank test, so a blank choice also empties the
    // despatch carrier, though the list is not read again. The user group is sent empty when
    // nobody is signed on.
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"),
                          Current_Login() ? Current_Login()->User_Group : QString()});
        Delivery_Carrier = cboCarrier->currentText();
        if (!Delivery_Carrier.trimmed().isEmpty())
            m_console->cmdGet();
    };
    // The route works like the carrier above, looked up within the current warehouse. The despatch
    // dialog writes the same two fields, so whichever was used last decides what a batch is sent
    // with.
    cboRoute->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {Globals().Current_Warehouse, cboRoute->currentText()});
        Delivery_Route = cboRoute->currentText();
        if (!Delivery_Route.trimmed().isEmpty())
            m_console->cmdGet();
    };
    connect(cmdDeliveryData, &QPushButton::clicked, this, [this] { cmdDeliveryData_Click(); });
}

void ManageSalesPage::showPage()
{
    const QString mode = Read_System_Config(QStringLiteral("SO_PICK_MODE"), QString());
    // A negative index, for a configured mode that matches no tab, becomes 0, the Discrete tab.
    const int index = std::max(0, tabIndexOfKey(tabPick, mode));
    // QTabBar emits no signal when the index does not change, so the handler is called directly in
    // that case and through the signal otherwise. With mode BATCH the index is 1: coming from tab
    // 0 the signal runs the handler, and already on tab 1 the direct call does. Either way it runs
    // once, and one batch number is asked for.
    if (tabPick->currentIndex() == index)
        tabPick_Click();
    else
        tabPick->setCurrentIndex(index);
    // The day choice goes back to ALL on each showing, so a day picked earlier does not go on
    // filtering the list. Route and carrier are not reset here.
    cboDayOption->clear();
    cboDayOption->addItem(QStringLiteral("ALL"));
    cboDayOption->setCurrentIndex(0);
}

std::optional<ManageBar> ManageSalesPage::batchBar() const
{
    ManageBar bar;
    // These three are off by default in ManageBar. The start and close settings keep their
    // defaults, shown and enabled.
    bar.sortBy = bar.priority = bar.pickLine = true;
    return bar;
}

void ManageSalesPage::loadList()
{
    const QString key = QStringLiteral("HMNGSO");
    Setup_Gridbox(key, 1, sharedList());
    // The arguments go by position: layout, client, day, route, carrier, sort order, user. The
    // invoice list of ManageDocumentPage calls the same procedure in the same order with day,
    // route and carrier empty, so a change of order here has to be made there as well.
    m_console->Fill_List(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get"))
                             .arg(key, C).arg(m_console->clientCode(), C).arg(cboDayOption->currentText(), C)
                             .arg(cboRoute->currentText(), C).arg(cboCarrier->currentText(), C)
                             .arg(m_console->sortOrder(), C).arg(signedOnUserId(), C),
                         true);
}

QString ManageSalesPage::detailCall(const QString &order) const
{
    return Procedure_Call_Text(QStringLiteral("gridbox_sales_details_get")).arg(QStringLiteral("DMNGSO"), C)
        .arg(m_console->clientCode(), C).arg(order, C);
}

// False leaves the rows to be started one at a time through startCall. In batch mode the answer is
// true even when BatchPicks refused or failed, so that the same orders are not then started
// singly.
bool ManageSalesPage::startsSelection()
{
    if (currentTabKey(tabPick) != u"BATCH")
        return false;
    BatchPicks();
    return true;
}

QString ManageSalesPage::startCall(int row) const
{
    const FlexGrid *grid = sharedList();
    // The priority is sent as the text of a whole number. std::nearbyint in the default rounding
    // mode takes halves to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Format 'f' with
    // no decimals keeps a point or an exponent out of the text.
    const double priority = std::nearbyint(To_Double(grid->TextMatrix(row, 11)));
    return Procedure_Call_Text(QStringLiteral("frmManage2_start_job")).arg(signedOnUserId(), C).arg(key(), C)
        .arg(m_console->clientCode(), C).arg(grid->TextMatrix(row, 0), C).arg(grid->TextMatrix(row, 4), C)
        .arg(QString::number(priority, 'f', 0), C).arg(QString(), C);
}

// Column 4 is also sent with column 0 by startCall and BatchPicks, so the three must change
// together if the list's columns move.
QString ManageSalesPage::closeLine(int row) const { return m_console->listText(row, 4); }

// Runs on a tab change, on showing the page and after jobs were started, so a released batch is
// followed by a request for the next number. On the Discrete tab the reference is blank, which
// BatchPicks would refuse.
void ManageSalesPage::tabPick_Click()
{
    if (currentTabKey(tabPick) == u"BATCH")
        Get_Next_Sequence(txtBatchPickRef, Globals().Current_Warehouse, QStringLiteral("BATCH_PICK"));
    else
        txtBatchPickRef->clear();
}

// The orders and the batch's release stand or fall together.
void ManageSalesPage::BatchPicks()
{
    const QString batch = txtBatchPickRef->text().trimmed();
    if (batch.isEmpty()) {
        Show_Message(QStringLiteral("Batch Picks Reference not defined"), {}, Msg::Critical);
        return;
    }
    const QString client = m_console->clientCode();
    // Opened after the blank test and before the first call, so that the order updates and the
    // release share one transaction.
    TransactionScope scope;
    Result_Protocol answer;
    bool ok = true;
    // Each order is first given the batch reference and the despatch data. The release below names
    // only the client and the batch, not the orders, so it has to come after these updates.
    for (int r : m_console->selectedRows()) {
        const QString sql = Procedure_Call_Text(QStringLiteral("update_selected_so")).arg(client, C)
                                .arg(m_console->listText(r, 4), C).arg(m_console->listText(r, 0), C).arg(batch, C)
                                .arg(Delivery_Carrier, C).arg(Delivery_Vehicle, C).arg(Delivery_Driver, C)
                                .arg(Delivery_Container, C).arg(Delivery_Route, C).arg(QString(), C)
                                .arg(signedOnUserId(), C);
        ok = Run_Procedure(sql, true, &answer) && answer.SQLstatus >= 0;
        // One refused order is enough to give up the whole batch: the remaining orders are not
        // tried, and the release is skipped.
        if (!ok)
            break;
    }
    if (ok) {
        const QString sql = Procedure_Call_Text(QStringLiteral("release_consol_pick")).arg(client, C).arg(batch, C)
                                .arg(signedOnUserId(), C);
        ok = Run_Procedure(sql, false, &answer) && answer.SQLstatus >= 0;
    }
    if (!ok)
        TransactionScope::noteFailure();
    // The commit is called whether or not the calls succeeded, and a failure has been noted before
    // it. The message is for one case only: every call was accepted and the commit itself failed.
    if (!scope.commit() && ok)
        Show_Message(QStringLiteral("The batch pick was not released."), QStringLiteral("Nothing of this change was saved."),
                     Msg::Critical);
}

void ManageSalesPage::selectionChanged(bool cleared)
{
    // Clear Selection leaves the boxes blank, while any other change writes a sum, which is a zero
    // total when no row is left selected.
    if (cleared) {
        txtTotalVolume->clear();
        txtTotalWeight->clear();
    } else {
        Sum_Selected_Totals();
    }
}

// The volume and weight of the selected orders (the leading number of their cells).
void ManageSalesPage::Sum_Selected_Totals()
{
    // The totals are added up afresh over the whole list at each change instead of being adjusted
    // by the clicked row, so they follow the selection however it was changed.
    Decimal volume, weight;
    const FlexGrid *grid = sharedList();
    for (int r = 0; r < grid->Rows(); ++r) {
        // Columns count from 0, so reading column 13 needs at least 14 of them. A list with fewer
        // is skipped row by row and the totals stay at zero.
        if (!m_console->rowSelected(r) || grid->Cols() < 14)
            continue;
        // Selected rows with volumes of 1.5 and 2.25 show 3.75; the weight is added in the same
        // way from the next column.
        volume += Decimal::leading(grid->TextMatrix(r, 12));
        weight += Decimal::leading(grid->TextMatrix(r, 13));
    }
    txtTotalVolume->setText(volume.toString());
    txtTotalWeight->setText(weight.toString());
}

// The despatch data of a batch pick, kept for the batch's release; only Done
// gives values back.
void ManageSalesPage::cmdDeliveryData_Click()
{
    // The dialog opens with the values now held, so an earlier entry can be corrected without
    // typing it all again. The key names are shared with the dialog and are read back below under
    // the same spelling.
    const std::optional<DialogValues> answer = exchangeWithDialog(
        QStringLiteral("frmDeliveryData"),
        {{QStringLiteral("mode"), m_console->clientCode()}, {QStringLiteral("carrier"), Delivery_Carrier},
         {QStringLiteral("container"), Delivery_Container}, {QStringLiteral("vehicle"), Delivery_Vehicle},
         {QStringLiteral("route"), Delivery_Route}, {QStringLiteral("driver"), Delivery_Driver}});
    // Without an answer all five fields keep what they held before.
    if (!answer)
        return;
    // The answer goes to the fields only. The carrier and route boxes above the list are not
    // changed, so the list keeps its filter while the batch is sent with the new data.
    Delivery_Carrier = answer->value(QStringLiteral("carrier"));
    Delivery_Container = answer->value(QStringLiteral("container"));
    Delivery_Vehicle = answer->value(QStringLiteral("vehicle"));
    Delivery_Route = answer->value(QStringLiteral("route"));
    Delivery_Driver = answer->value(QStringLiteral("driver"));
}

void ManageSalesPage::printDocument(const QString &reference, bool preview)
{
    const QString client = m_console->clientCode();
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true));
    report.Parm_List(1, client);
    report.Parm_List(2, reference);
    // This report is given a third parameter as well, left empty.
    report.Parm_List(3, QString());
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms
