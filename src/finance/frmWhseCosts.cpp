/*
 * Keeps a warehouse's costs on one page and works out storage and handling rates from them on
 * another. The box cboYearZone holds a year on the first page and a zone on the second, and
 * pageKey tells the procedures which is meant. LoadCosts is the common reading path: getting,
 * saving, deleting, copying and clearing the simulation all end in it. The calculator adds up the
 * rows of grdCosts by cost group, passes them with the typed measures to whsecost::calculate, and
 * uses the resulting staff cost to fetch the handling services. The grids need their layout before
 * the first load, which Form_Load sees to.
 */
#include "finance/frmWhseCosts.h"

#include "finance/JobCostFigures.h"
#include "finance/WhseCostCalculator.h"

#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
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
#include "pickers/PickerSession.h"
#include "session/frmSingleInput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmWhseCosts);

namespace {
using TypeCode::C;
using TypeCode::N;
using jobcost::plainNumberText;

// Makes a right-aligned box of at most 20 characters. It puts no limit on which characters are
// typed; a box that needs one gets it separately, as txtWorkDay does.
QLineEdit *numberBox(QWidget *parent, const QString &name, bool readOnly = false)
{
    QLineEdit *box = makeLineEdit(parent, name, 20);
    box->setAlignment(Qt::AlignRight);
    if (readOnly)
        makeReadOnly(box);
    return box;
}

// A rate the calculation gives, or an empty box: no figure of an earlier
// calculation stays beside the new ones.
void showRate(QLineEdit *box, const std::optional<Decimal> &rate)
{
    box->setText(rate ? plainNumberText(*rate) : QString());
}

// A grid back to its heading row, with a fixed row only while it has data.
void emptyGrid(FlexGrid *grid)
{
    // The fixed row goes first, so that the grid isn't cut to one row while that row is still
    // fixed. Row 0 keeps the headings, which is why the data rows start at 1 throughout.
    grid->setFixedRows(0);
    grid->setRows(1);
}
} // namespace

frmWhseCosts::frmWhseCosts(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmWhseCosts"));
    setWindowTitle(QStringLiteral("Warehouse Operations Costing"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    auto *fraKeys = makeFrame(this, QStringLiteral("fraKeys"));
    cboWarehouse = makeCombo(fraKeys, QStringLiteral("cboWarehouse"));
    upperCaseTyping(cboWarehouse);
    txtWarehouse = makeLineEdit(fraKeys, QStringLiteral("txtWarehouse"));
    makeReadOnly(txtWarehouse);
    lblYear = makeLabel(fraKeys, QStringLiteral("Year"), QStringLiteral("lblYear"));
    cboYearZone = makeCombo(fraKeys, QStringLiteral("cboYearZone"), true, QStringLiteral("Copy year costs"));
    upperCaseTyping(cboYearZone);
    txtTotal = numberBox(fraKeys, QStringLiteral("txtTotal"), true);
    auto *keys = new QGridLayout(fraKeys);
    addField(keys, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    keys->addWidget(txtWarehouse, 0, 2);
    keys->addWidget(lblYear, 0, 3);
    keys->addWidget(cboYearZone, 0, 4);
    keys->addWidget(makeLabel(fraKeys, QStringLiteral("Warehouse Cost Total")), 0, 5);
    keys->addWidget(txtTotal, 0, 6);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    // The keys, not the captions, decide what is read and written: pageKey returns them and the
    // get, update and delete procedures receive them.
    addKeyedTab(tabPage, QStringLiteral("Warehouse Cost"), QStringLiteral("WAREHOUSE"), QStringLiteral("Warehouse Costs"));
    addKeyedTab(tabPage, QStringLiteral("Costs Calculator"), QStringLiteral("COSTING"),
                QStringLiteral("Storage and Handling Costs Calculation"));

    fraWhse = makeFrame(this, QStringLiteral("fraWhse"));
    Grid = makeNamed<FlexGrid>(fraWhse, QStringLiteral("Grid"));
    txtWhseCostCode = makeLineEdit(fraWhse, QStringLiteral("txtWhseCostCode"));
    makeReadOnly(txtWhseCostCode);
    txtWhseCostName = makeLineEdit(fraWhse, QStringLiteral("txtWhseCostName"));
    makeReadOnly(txtWhseCostName);
    cboWhseCostGroup[0] = makeCombo(fraWhse, QStringLiteral("cboWhseCostGroup(0)"));
    // STORAGE is the one group the calculator counts as storage. cmdClear leaves this box alone,
    // so the group last shown stays in it.
    cboWhseCostGroup[0]->setEditText(QStringLiteral("STORAGE"));
    txtAmount = numberBox(fraWhse, QStringLiteral("txtAmount"));
    txtSimulation = numberBox(fraWhse, QStringLiteral("txtSimulation"));
    cmdUndoSimulation = makeButton(fraWhse, QStringLiteral("cmdUndoSimulation"), QStringLiteral("Clear"),
                                   QStringLiteral("Clear Simulation Data"));
    auto *w = new QGridLayout(fraWhse);
    w->addWidget(Grid, 0, 0, 1, 8);
    addField(w, 1, 0, QStringLiteral("Whse Cost Code"), txtWhseCostCode);
    w->addWidget(txtWhseCostName, 1, 2, 1, 2);
    addField(w, 2, 0, QStringLiteral("Whse Cost Group"), cboWhseCostGroup[0]);
    addField(w, 2, 1, QStringLiteral("Amount"), txtAmount);
    addField(w, 2, 2, QStringLiteral("Simulation "), txtSimulation);
    w->addWidget(cmdUndoSimulation, 2, 6);

    fraCosting = makeFrame(this, QStringLiteral("fraCosting"), QStringLiteral("Costs Calculator"));
    txtWhseArea = numberBox(fraCosting, QStringLiteral("txtWhseArea"));
    txtUsagePercent = numberBox(fraCosting, QStringLiteral("txtUsagePercent"));
    txtPalletNum = numberBox(fraCosting, QStringLiteral("txtPalletNum"));
    txtHeight = numberBox(fraCosting, QStringLiteral("txtHeight"));
    txtDepth = numberBox(fraCosting, QStringLiteral("txtDepth"));
    txtWidth = numberBox(fraCosting, QStringLiteral("txtWidth"));
    txtWorkDay = numberBox(fraCosting, QStringLiteral("txtWorkDay"));
    takeWholeNumbersOnly(txtWorkDay);
    // A starting figure for the staff cost, which the user may change. LoadCosts doesn't clear it
    // along with the area and pallet measures, so a typed number of days outlasts a change of
    // zone.
    txtWorkDay->setText(QStringLiteral("240"));
    txtStorageTotal = numberBox(fraCosting, QStringLiteral("txtStorageTotal"), true);
    txtHandlingTotal = numberBox(fraCosting, QStringLiteral("txtHandlingTotal"), true);
    cmdStotageCalculate = makeButton(fraCosting, QStringLiteral("cmdStotageCalculate"), QStringLiteral("Calculate"));
    fraStorage = makeFrame(fraCosting, QStringLiteral("fraStorage"), QStringLiteral("Storage Costing"));
    tabPeriod = makeTabs(fraStorage, QStringLiteral("tabPeriod"), {});
    tabPeriod->setToolTip(QStringLiteral("Period Options"));
    // The key goes to whsecost::periodDivisor, while the tool tip tells the user the number of
    // periods in a year. If one changes, the other has to follow.
    addKeyedTab(tabPeriod, QStringLiteral("Year"), QStringLiteral("YEAR"), QStringLiteral("Cost Per Year"));
    addKeyedTab(tabPeriod, QStringLiteral("Mth"), QStringLiteral("MTH"), QStringLiteral("Cost Per Month (12)"));
    addKeyedTab(tabPeriod, QStringLiteral("Wk"), QStringLiteral("WEEK"), QStringLiteral("Cost Per Week (52)"));
    addKeyedTab(tabPeriod, QStringLiteral("Day"), QStringLiteral("DAY"), QStringLiteral("Cost Per Day (365)"));
    txtStorageSqM = numberBox(fraStorage, QStringLiteral("txtStorageSqM"), true);
    txtStorageSqFt = numberBox(fraStorage, QStringLiteral("txtStorageSqFt"), true);
    txtStoragePallet = numberBox(fraStorage, QStringLiteral("txtStoragePallet"), true);
    txtStorageCbM = numberBox(fraStorage, QStringLiteral("txtStorageCbM"), true);
    auto *st = new QGridLayout(fraStorage);
    st->addWidget(tabPeriod, 0, 0, 1, 4);
    addField(st, 1, 0, QStringLiteral("Cost Sq M"), txtStorageSqM);
    addField(st, 1, 1, QStringLiteral("Cost Sq Ft"), txtStorageSqFt);
    addField(st, 2, 0, QStringLiteral("Cost Per Pallet"), txtStoragePallet);
    addField(st, 2, 1, QStringLiteral("Cost Per Cubic Metre"), txtStorageCbM);

    tabCosting = makeTabs(fraCosting, QStringLiteral("tabCosting"), {});
    addKeyedTab(tabCosting, QStringLiteral("Operation Costs"), QStringLiteral("OPERATION"));
    // The key COSTING also occurs on tabPage. The two don't mix, since tabCosting_Click reads this
    // tab bar and pageKey the other.
    addKeyedTab(tabCosting, QStringLiteral("Services Cost"), QStringLiteral("COSTING"));
    fraOperationCosts = makeFrame(fraCosting, QStringLiteral("fraOperationCosts"), QStringLiteral("Operation Costs"));
    grdCosts = makeNamed<FlexGrid>(fraOperationCosts, QStringLiteral("grdCosts"));
    grdCosts->setToolTip(QStringLiteral("To add new cost, update cost in System Parameter - Warehouse Cost"));
    txtCostDescription = makeLineEdit(fraOperationCosts, QStringLiteral("txtCostDescription"));
    makeReadOnly(txtCostDescription);
    cboWhseCostGroup[1] = makeCombo(fraOperationCosts, QStringLiteral("cboWhseCostGroup(1)"));
    txtOpsAmount = numberBox(fraOperationCosts, QStringLiteral("txtOpsAmount"));
    auto *ops = new QGridLayout(fraOperationCosts);
    ops->addWidget(grdCosts, 0, 0, 1, 6);
    addField(ops, 1, 0, QStringLiteral("Cost Description"), txtCostDescription);
    addField(ops, 1, 1, QStringLiteral("Whse Cost Group"), cboWhseCostGroup[1]);
    addField(ops, 1, 2, QStringLiteral("Amount"), txtOpsAmount);
    fraHandling = makeFrame(fraCosting, QStringLiteral("fraHandling"), QStringLiteral("Handling Costing"));
    txtOperatorNum = numberBox(fraHandling, QStringLiteral("txtOperatorNum"));
    txtCostFTE = numberBox(fraHandling, QStringLiteral("txtCostFTE"), true);
    txtCostFTE->setToolTip(QStringLiteral("Cost per Full Time Equivalent (8 working hours)"));
    txtCostFTEhr = numberBox(fraHandling, QStringLiteral("txtCostFTEhr"), true);
    grdHandling = makeNamed<FlexGrid>(fraHandling, QStringLiteral("grdHandling"));
    auto *hd = new QGridLayout(fraHandling);
    addField(hd, 0, 0, QStringLiteral("Number of Staff"), txtOperatorNum);
    addField(hd, 0, 1, QStringLiteral("Cost Per FTE"), txtCostFTE);
    addField(hd, 0, 2, QStringLiteral("Per Hour"), txtCostFTEhr);
    hd->addWidget(grdHandling, 1, 0, 1, 6);

    auto *calc = new QGridLayout(fraCosting);
    addField(calc, 0, 0, QStringLiteral("Whse Area (sq m)"), txtWhseArea);
    addField(calc, 0, 1, QStringLiteral("Usage Percent"), txtUsagePercent);
    addField(calc, 0, 2, QStringLiteral("Number of Pallets"), txtPalletNum);
    addField(calc, 1, 0, QStringLiteral("Height"), txtHeight);
    addField(calc, 1, 1, QStringLiteral("Depth"), txtDepth);
    addField(calc, 1, 2, QStringLiteral("Width"), txtWidth);
    addField(calc, 2, 0, QStringLiteral("Workdays of Year"), txtWorkDay);
    addField(calc, 2, 1, QStringLiteral("Total Storage Cost"), txtStorageTotal);
    addField(calc, 2, 2, QStringLiteral("Total Handling Cost"), txtHandlingTotal);
    calc->addWidget(cmdStotageCalculate, 3, 5);
    calc->addWidget(fraStorage, 4, 0, 1, 6);
    calc->addWidget(tabCosting, 5, 0, 1, 6);
    calc->addWidget(fraOperationCosts, 6, 0, 1, 6);
    calc->addWidget(fraHandling, 7, 0, 1, 6);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraKeys);
    layout->addWidget(tabPage);
    layout->addWidget(fraWhse, 1);
    layout->addWidget(fraCosting, 1);

    markKeyBox(cboWarehouse); // the costs are a warehouse's
    // Once the list returns, the name and the costs are read again even if the same warehouse was
    // kept, so choosing it anew also refreshes the page.
    cboWarehouse->onDropDown = [this] {
        QString code = cboWarehouse->currentText();
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, code, txtWarehouse->text(), QString());
        txtWarehouse->setText(Get_Warehouse_Description(cboWarehouse->currentText()));
        cmdGet();
    };
    // A warehouse typed shows its name and costs as the list's choice does.
    showTypedCodeName(cboWarehouse, txtWarehouse,
                      {QStringLiteral("Warehouse"), [](const QString &code) { return Get_Warehouse_Description(code); },
                       [this] { cmdGet(); }});
    // The arrow does different work on the two pages. For the calculator it lists the warehouse's
    // zones; on the cost page it offers to copy another year into the year now in the box. The
    // list is loaded afterwards in both cases.
    cboYearZone->onDropDown = [this] {
        if (pageKey() == QLatin1String("COSTING")) {
            // With nobody signed on there is no login to read from, so an empty user group is
            // passed instead.
            Popup_Select_Row(QStringLiteral("WHSE_ZONE"), cboYearZone,
                             {cboWarehouse->currentText(), QStringLiteral("N"), QString(), QString(), Current_Login() ? Current_Login()->User_Group : QString()});
            LoadCosts(grdCosts);
        } else {
            CopyYearCosts();
            LoadCosts(Grid);
        }
    };
    // A year the program puts in loads its costs at once; one the user types
    // loads once it is whole, when the box is left or Enter is pressed (not
    // "2", "20" and "202" on the way to 2026).
    connect(cboYearZone, &QComboBox::editTextChanged, this, [this] {
        // QLineEdit marks its text as modified when the user types and drops the mark on setText,
        // which is how the two kinds of change are told apart. A zone isn't loaded here, because
        // the zone list does that itself.
        if (pageKey() != QLatin1String("COSTING") && !cboYearZone->lineEdit()->isModified())
            LoadCosts(Grid);
    });
    const auto typedYearTaken = [this] {
        if (!cboYearZone->lineEdit()->isModified())
            return;
        // The mark is dropped before loading, so typing 2026, pressing Enter and then leaving the
        // box loads that year once and not twice.
        cboYearZone->lineEdit()->setModified(false);
        if (pageKey() != QLatin1String("COSTING"))
            LoadCosts(Grid);
    };
    onFocusOut(cboYearZone, typedYearTaken);
    onEnterKey(cboYearZone, typedYearTaken);
    markKeyBox(cboYearZone);
    for (LookupCombo *group : cboWhseCostGroup)
        group->onDropDown = [group] { Select_Parameter(QStringLiteral("COST TYPE"), group); };
    // The tab bars are connected after their tabs are in place. QTabBar emits currentChanged when
    // it gets its first tab, and the handlers would otherwise run while the screen is still being
    // built.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    // Choosing another period runs the whole calculation again, so the rates follow the tab
    // without the Calculate button.
    connect(tabPeriod, &QTabBar::currentChanged, this, [this] { cmdStotageCalculate_Click(); });
    connect(tabCosting, &QTabBar::currentChanged, this, [this] { tabCosting_Click(); });
    connect(cmdStotageCalculate, &QPushButton::clicked, this, [this] { cmdStotageCalculate_Click(); });
    connect(cmdUndoSimulation, &QPushButton::clicked, this, [this] { cmdUndoSimulation_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtWhseCostCode), none while none is.
    Grid->followShownRecord(0, txtWhseCostCode);
    connect(grdCosts, &FlexGrid::cellClicked, this, [this] { grdCosts_Click(); });
    for (QLineEdit *box : {txtAmount, txtSimulation})
        onFocusOut(box, [box] { box->setText(plainNumberText(Decimal::typed(box->text()))); });
    // The cost's boxes the save reads (the calculators' figures are a simulation, not saved).
    watchRecordFieldsIn(fraWhse, {txtWhseCostCode});
    watchRecordFieldsIn(fraOperationCosts);
}

// The order matters: the grids get their columns first, then the warehouse and its name are filled
// in, and the page is shown last.
void frmWhseCosts::Form_Load()
{
    SetupCostGrids();
    cboWarehouse->setEditText(pickers::currentWarehouse());
    txtWarehouse->setText(Get_Warehouse_Description(cboWarehouse->currentText()));
    cmdClear();
    // Setting the index a tab bar already has emits no signal, so with the first tab current the
    // page is prepared by a direct call. From another tab, setCurrentIndex brings tabPage_Click
    // about.
    if (tabPage->currentIndex() == 0)
        tabPage_Click();
    else
        tabPage->setCurrentIndex(0);
}

void frmWhseCosts::Form_Activate()
{
    setToolbarLetters(QStringLiteral("CDGS"));
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    Set_Focus_Safe(cboYearZone);
}

// LoadCosts fills columns 0 to 5 of Grid and grdCosts in the same order, so the layouts WHSE_COST1
// and WHSE_COST3 have to agree on them. The handling list has its own four columns.
void frmWhseCosts::SetupCostGrids()
{
    Setup_Gridbox(QStringLiteral("WHSE_COST1"), 0, Grid);
    Setup_Gridbox(QStringLiteral("WHSE_COST2"), 0, grdHandling);
    Setup_Gridbox(QStringLiteral("WHSE_COST3"), 0, grdCosts);
}

QString frmWhseCosts::pageKey() const
{
    const QString key = currentTabKey(tabPage);
    // Falls back to the cost page when the current tab gives no key, so the procedures aren't sent
    // an empty one.
    return key.isEmpty() ? QStringLiteral("WAREHOUSE") : key;
}

// Prepares the box and toolbar for the cost page first, then changes what differs for the
// calculator. A setting added for one page therefore needs its counterpart for the other, or it
// stays on after the next change of tab.
void frmWhseCosts::tabPage_Click()
{
    lblYear->setText(Translate(QStringLiteral("Year")));
    cboYearZone->setToolTip(Translate(QStringLiteral("Copy year costs")));
    // A year has no meaning as a zone, nor a zone as a year, so the box doesn't carry its text
    // over to the other page.
    emptyCombo(cboYearZone);
    cboYearZone->lineEdit()->setReadOnly(false);
    const bool costing = pageKey() == QLatin1String("COSTING");
    fraWhse->setVisible(!costing);
    fraCosting->setVisible(costing);
    setToolbarLetters(QStringLiteral("CDGS"));
    if (costing) {
        lblYear->setText(Translate(QStringLiteral("Zone")));
        cboYearZone->setToolTip(Translate(QStringLiteral("Warehouse Zone Help")));
        // A zone is picked from the list and can't be typed, so the handling of a typed year has
        // nothing to do on this page.
        cboYearZone->lineEdit()->setReadOnly(true);
        tabCosting_Click();
        setToolbarLetters(QStringLiteral("CDGPVS"));
    }
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
}

void frmWhseCosts::tabCosting_Click()
{
    // Any key other than COSTING, an empty one included, shows the operation costs, so one of the
    // two frames is visible at any time.
    const bool operation = currentTabKey(tabCosting) != QLatin1String("COSTING");
    fraOperationCosts->setVisible(operation);
    fraHandling->setVisible(!operation);
}

// Empties the list, the total and the measures before anything can return early, so a failed or
// empty read leaves a blank page and not the previous warehouse's costs. One answer brings both
// parts: the warehouse's measures and a row for each cost.
void frmWhseCosts::LoadCosts(FlexGrid *grid)
{
    emptyGrid(grid);
    txtTotal->clear();
    // The figures of another year or zone never stay beside this list.
    for (QLineEdit *box : {txtWhseArea, txtPalletNum, txtUsagePercent, txtHeight, txtDepth, txtWidth})
        box->clear();
    // The cost list needs a year and asks for nothing without one. The calculator's list is asked
    // for even when no zone is chosen.
    if (grid == Grid && cboYearZone->currentText().trimmed().isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("warehouse_costs_get"))
                                                         .arg(cboWarehouse->currentText(), C)
                                                         .arg(pageKey(), C)
                                                         .arg(cboYearZone->currentText(), C));
    if (!rows || rows->isEmpty())
        return;
    txtWhseArea->setText(numberShown(cellText(*rows, u"warehouse_area")));
    txtPalletNum->setText(numberShown(cellText(*rows, u"num_pallet")));
    txtUsagePercent->setText(numberShown(cellText(*rows, u"usage_percent")));
    txtHeight->setText(numberShown(cellText(*rows, u"pallet_height")));
    txtDepth->setText(numberShown(cellText(*rows, u"pallet_depth")));
    txtWidth->setText(numberShown(cellText(*rows, u"pallet_width")));
    const Result_Protocol answer = Result_Protocol::of(rows);
    // A negative status means the answer carries a message in place of costs. The message is shown
    // and the list stays empty.
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    Decimal total;
    for (int row = 0; row < rows->rowCount(); ++row) {
        // A row without a cost code isn't a cost. It can still have supplied the measures read
        // above, so it is passed over here and not treated as an error.
        if (cellText(*rows, u"whse_cost_code", row).isEmpty())
            continue;
        const int r = grid->Rows();
        grid->setRows(r + 1);
        const char16_t *cols[] = {u"whse_cost_code", u"whse_cost_descr", u"whse_cost_group", u"year_zone", u"amount",
                                  u"simulation"};
        for (int c = 0; c < 6; ++c) {
            const QString text = cellText(*rows, cols[c], row);
            // Columns 4 and 5 are the amount and the simulation, formatted as numbers; the first
            // four stay as text. The click handlers, and the calculator with columns 2 and 4, rely
            // on these positions.
            grid->setTextMatrix(r, c, c >= 4 ? numberShown(text) : text);
        }
        // Adds the value from the answer and not the formatted cell. The simulation stays out:
        // amounts of 1200 and 300 with a simulation of 500 give a total of 1500.
        total += Decimal::value(cellText(*rows, u"amount", row));
    }
    txtTotal->setText(total.shown());
    // Two costs make three rows with the heading, so the heading is fixed. Without a cost there is
    // just the one row, and it stays unfixed.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}

// Sends the staff cost as it stands in txtCostFTE, so the calculator has to write that box before
// calling this. If the read fails, the list keeps its heading alone.
void frmWhseCosts::LoadHandlingCosts()
{
    emptyGrid(grdHandling);
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("warehouse_costs_handling_get"))
                                                         .arg(cboWarehouse->currentText(), C)
                                                         .arg(txtCostFTE->text(), N));
    if (!rows)
        return;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const int r = grdHandling->Rows();
        grdHandling->setRows(r + 1);
        grdHandling->setTextMatrix(r, 0, cellText(*rows, u"bill_code", row));
        grdHandling->setTextMatrix(r, 1, cellText(*rows, u"bill_description", row));
        grdHandling->setTextMatrix(r, 2, numberShown(cellText(*rows, u"work_unit", row)));
        grdHandling->setTextMatrix(r, 3, shownCellText(*rows, row, rows->columnIndex(u"service_cost")));
    }
    grdHandling->setFixedRows(grdHandling->Rows() > 1 ? 1 : 0);
}

void frmWhseCosts::Grid_Click()
{
    // Row 0 is the heading, so a click there or in a list without costs leaves the record boxes
    // unchanged.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // The row highlighted last is handed back so that the highlight can move from it to the new
    // one.
    m_gridRow = Highlight_Grid_Row(m_gridRow, Grid);
    const int row = Grid->Row();
    txtWhseCostCode->setText(Grid->TextMatrix(row, 0));
    txtWhseCostName->setText(Grid->TextMatrix(row, 1));
    Set_Combo_Text(cboWhseCostGroup[0], Grid->TextMatrix(row, 2));
    txtAmount->setText(Grid->TextMatrix(row, 4));
    txtSimulation->setText(Grid->TextMatrix(row, 5));
}

void frmWhseCosts::grdCosts_Click()
{
    if (grdCosts->Rows() < 2 || grdCosts->Row() < 1)
        return;
    m_costsRow = Highlight_Grid_Row(m_costsRow, grdCosts);
    const int row = grdCosts->Row();
    // This page has no box for the cost code, so the code travels in the description box's tag.
    // cmdSave takes it from there to say which cost is being changed.
    setTag(txtCostDescription, grdCosts->TextMatrix(row, 0));
    txtCostDescription->setText(grdCosts->TextMatrix(row, 1));
    Set_Combo_Text(cboWhseCostGroup[1], grdCosts->TextMatrix(row, 2));
    txtOpsAmount->setText(grdCosts->TextMatrix(row, 4));
}

void frmWhseCosts::cmdGet()
{
    LoadCosts(pageKey() == QLatin1String("COSTING") ? grdCosts : Grid);
}

// The warehouse and its name stay, since the next load needs them. Emptying the year or zone
// leaves the user to choose it again.
void frmWhseCosts::cmdClear()
{
    emptyCombo(cboYearZone);
    for (QLineEdit *box : {txtWhseCostCode, txtWhseCostName, txtAmount, txtSimulation})
        box->clear();
}

// Both pages save through the same procedure with nine arguments: user, warehouse, page and year
// or zone, then code, description, group, amount and simulation. A change to one branch must keep
// the other at the same five, in the same order. The calculator's page has no simulation and sends
// an empty number in its place.
void frmWhseCosts::cmdSave()
{
    const bool costing = pageKey() == QLatin1String("COSTING");
    Procedure_Call_Text call(QStringLiteral("warehouse_costs_update"));
    call.arg(signedOnUserId(), C).arg(cboWarehouse->currentText(), C).arg(pageKey(), C).arg(cboYearZone->currentText(), C);
    if (costing)
        call.arg(Tag(txtCostDescription), C)
            .arg(txtCostDescription->text(), C)
            .arg(cboWhseCostGroup[1]->currentText(), C)
            .arg(txtOpsAmount->text(), N)
            .arg(QString(), N);
    else
        call.arg(txtWhseCostCode->text(), C)
            .arg(txtWhseCostName->text(), C)
            .arg(cboWhseCostGroup[0]->currentText(), C)
            .arg(txtAmount->text(), N)
            .arg(txtSimulation->text(), N);
    Run_Procedure(call, true);
    // The list is read again whether or not the update was accepted, so it shows what the database
    // holds and not what was typed.
    LoadCosts(costing ? grdCosts : Grid);
}

void frmWhseCosts::cmdDelete()
{
    // The second button, No, is the default, so pressing Enter without thinking doesn't delete.
    // The call names no cost code: it concerns the whole year or zone in the box, not just the
    // cost shown.
    if (askBox(Translate(QStringLiteral("Clear year data?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("warehouse_costs_delete"))
                      .arg(signedOnUserId(), C)
                      .arg(cboWarehouse->currentText(), C)
                      .arg(pageKey(), C)
                      .arg(cboYearZone->currentText(), C),
                  true);
    LoadCosts(pageKey() == QLatin1String("COSTING") ? grdCosts : Grid);
}

// The year in the box is the one written to, and the year to copy from is asked for. An empty box,
// a No or an empty answer ends it before anything is run, and the caller reloads the list all the
// same.
void frmWhseCosts::CopyYearCosts()
{
    if (cboYearZone->currentText().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Copy will override existing data. Proceed?")), Msg::YesNo) != Msg::Yes)
        return;
    const QString fromYear = frmSingleInput::ask(Translate(QStringLiteral("Year to copy from")), false, this).trimmed();
    // Without a year to copy from nothing is copied.
    if (fromYear.isEmpty())
        return;
    // The source year goes before the target: with 2026 in the box and 2025 answered, the call
    // receives 2025 and then 2026. No page key is sent, as the copy is reached from the cost page
    // alone.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("warehouse_costs_copy"))
                      .arg(signedOnUserId(), C)
                      .arg(cboWarehouse->currentText(), C)
                      .arg(fromYear, C)
                      .arg(cboYearZone->currentText(), C));
}

// Concerns the simulation of the whole year in the box, as no cost code is sent. The reload then
// shows the column as it now stands.
void frmWhseCosts::cmdUndoSimulation_Click()
{
    Run_Procedure(Procedure_Call_Text(QStringLiteral("warehouse_costs_simulation_clear"))
                      .arg(signedOnUserId(), C)
                      .arg(cboWarehouse->currentText(), C)
                      .arg(cboYearZone->currentText(), C));
    LoadCosts(Grid);
}

// Works from what is on the screen: the rows loaded in grdCosts and the measures in the boxes,
// which the user may have changed since. An amount typed in txtOpsAmount counts once it has been
// saved and the list read again.
void frmWhseCosts::cmdStotageCalculate_Click()
{
    whsecost::CalculatorInput in;
    in.periodDivisor = whsecost::periodDivisor(currentTabKey(tabPeriod));
    for (int row = 1; row < grdCosts->Rows(); ++row) {
        const Decimal amount = Decimal::typed(grdCosts->TextMatrix(row, 4));
        // The group has to be exactly STORAGE; any other group, a blank one included, counts as
        // handling. A STORAGE row of 9000 with rows of 2000 and 500 in other groups gives 9000 for
        // storage and 2500 for handling.
        if (grdCosts->TextMatrix(row, 2) == QLatin1String("STORAGE"))
            in.storageTotal += amount;
        else
            in.handlingTotal += amount;
    }
    txtStorageTotal->setText(plainNumberText(in.storageTotal));
    txtHandlingTotal->setText(plainNumberText(in.handlingTotal));
    in.area = Decimal::typed(txtWhseArea->text());
    in.usagePercent = Decimal::typed(txtUsagePercent->text());
    in.pallets = Decimal::typed(txtPalletNum->text());
    in.height = Decimal::typed(txtHeight->text());
    in.depth = Decimal::typed(txtDepth->text());
    in.width = Decimal::typed(txtWidth->text());
    in.operators = Decimal::typed(txtOperatorNum->text());
    in.workDays = Decimal::typed(txtWorkDay->text());
    const whsecost::CalculatorResult out = whsecost::calculate(in);
    // A rate that can't be worked out comes back without a value and empties its box, so the user
    // sees a blank and not a zero.
    showRate(txtStorageSqM, out.perSquareMetre);
    showRate(txtStorageSqFt, out.perSquareFoot);
    showRate(txtStoragePallet, out.perPallet);
    showRate(txtStorageCbM, out.perCubicMetre);
    showRate(txtCostFTE, out.perFte);
    showRate(txtCostFTEhr, out.perFteHour);
    // The services are priced from the staff cost just shown, so this has to come after txtCostFTE
    // is filled. Without that cost the list is emptied, because its rows would belong to an
    // earlier calculation.
    if (out.perFte)
        LoadHandlingCosts();
    else
        emptyGrid(grdHandling);
}

void frmWhseCosts::cmdPrint()
{
    PrintCosting(false);
}

void frmWhseCosts::cmdPreview()
{
    PrintCosting(true);
}

// Print and preview share this path, so both give the same report for the same warehouse, page and
// year or zone. The parameters go by number. The figures worked out on the screen aren't passed
// on, and without a warehouse nothing is produced.
void frmWhseCosts::PrintCosting(bool preview)
{
    if (cboWarehouse->currentText().trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("WarehouseCosting.rpt"));
    report.Parm_List(1, cboWarehouse->currentText());
    report.Parm_List(2, pageKey());
    report.Parm_List(3, cboYearZone->currentText());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmWhseCosts.cpp"
