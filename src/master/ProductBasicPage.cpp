// The product screen's basic page: the mandatory definition, the stock
// control flags, the storage zones and the packaging units.
#include "master/ProductPages.h"

#include "master/ProductRecord.h"
#include "master/frmProduct.h"

#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/FieldCaption.h"
#include "core/Decimal.h"
#include "core/Config.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace wms {

using TypeCode::C;
using TypeCode::N;

// Builds the page from top to bottom. The record's fields must be placed first, because the later
// steps fetch them by name with m_record.get. buildStockControl has to run before buildUnits,
// which lays out the frame it makes, and the nesting button must exist by then too, since
// buildUnits connects its click.
ProductBasicPage::ProductBasicPage(frmProduct *shell, ProductRecord &record, QWidget *parent)
    : ScreenPage(QStringLiteral("BASIC"), shell)
    , m_shell(shell)
    , m_record(record)
{
    fraBasic = makeFrame(parent, QStringLiteral("fraBasic"), QStringLiteral("Mandatory Product Definition"));
    auto *grid = new QGridLayout(fraBasic);
    int row = 0;
    m_record.place(grid, row, {"cboProductClass", "cboStatus", "cboGrade", "cboBillingGrp", "txtMaxStock", "txtReorder",
                               "cboABCclass", "cboABCvalue", "txtItemVersion", "cboAlternate", "cboSubstitute",
                               "cboImageFile", "cboOriginCountry", "txtStackFactor", "cboPickSeq", "txtNestingFactor",
                               "mskDegreeFr", "mskDegreeTo", "txtNetWeight", "chkBonded", "chkAmbiance"},
                   4);
    cmdNestingCalculator = makeButton(fraBasic, QStringLiteral("cmdNestingCalculator"), QStringLiteral("..."),
                                      QStringLiteral("Nesting Factor Calculation Help"));
    grid->addWidget(cmdNestingCalculator, row + 1, 0);
    markPickerButton(m_record.get<QLineEdit>("txtNestingFactor"), cmdNestingCalculator);
    // The image inquiry beside the image file name's row.
    auto *cmdImage = makeButton(fraBasic, QStringLiteral("cmdImage"), QStringLiteral("Image"),
                                QStringLiteral("Item Image Query"));
    grid->addWidget(cmdImage, row + 1, 1);
    // Both buttons sit on row + 1, so two rows on is the first free row for the frames added by
    // buildUnits.
    row += 2;
    buildStockControl(grid, row);
    buildUnits(grid, row);

    // The image inquiry for the item; a lack of memory to open it is said so.
    connect(cmdImage, &QPushButton::clicked, this, [this] {
        try {
            // The dialog's boxes are found by object name at run time, so a renamed txtClient or
            // txtProduct there would not show up as a compile error here.
            master::runDialog(QStringLiteral("frmQueryItemImage"), [this](QWidget *form) {
                setControlText(form->findChild<QWidget *>(QStringLiteral("txtClient")), m_shell->clientText());
                setControlText(form->findChild<QWidget *>(QStringLiteral("txtProduct")), m_shell->itemText());
            });
        } catch (const std::bad_alloc &) {
            Show_Message(QStringLiteral("Inadequate system resources to activate."), {}, Msg::Critical);
        }
    });
    // The signal activated comes only from a choice made by the user. Rows loaded into the boxes,
    // and the setCurrentIndex(-1) calls inside cboUOMtype_Click itself, therefore do not run the
    // check again.
    connect(cboUOMtype, &QComboBox::activated, this, [this] { cboUOMtype_Click(); });
}

QWidget *ProductBasicPage::frame() const
{
    return fraBasic;
}

// Fills the stock control frame and ties its boxes together: the serial tab governs the serial
// count, and the expiry box governs shelf life and pre-alert. The frame gets its place on the page
// only in buildUnits.
void ProductBasicPage::buildStockControl(QGridLayout *grid, int &row)
{
    fraStockControl = makeFrame(fraBasic, QStringLiteral("fraStockControl"), QStringLiteral("Stock Control Parameters"));
    auto *sc = new QGridLayout(fraStockControl);
    int sr = 0;
    m_record.place(sc, sr, {"chkLot", "chkBatch", "chkExpiry", "chkProd", "chkSize", "chkColor", "chkClass", "chkWeight",
                            "chkDimensions", "chkSupplier", "chkOwner", "chkCountryOrigin", "chkNonStandardPack",
                            "chkCatchWeight", "txtNumSerial", "txtShelfLife", "txtPreAlert"},
                   4);
    // Counts and days: number boxes from the start, before a product is loaded;
    // a count of serials or of days is a whole number.
    for (const char *count : {"txtStackFactor", "txtNestingFactor"})
        takeNumbersOnly(m_record.get<QLineEdit>(count));
    for (const char *count : {"txtNumSerial", "txtShelfLife", "txtPreAlert"})
        takeWholeNumbersOnly(m_record.get<QLineEdit>(count));
    tabSerial = makeTabs(fraStockControl, QStringLiteral("tabSerial"),
                         {{QStringLiteral("N"), QStringLiteral("N")},
                          {QStringLiteral("R"), QStringLiteral("R")},
                          {QStringLiteral("T"), QStringLiteral("T")}});
    m_record.setSerialTabs(tabSerial);
    tabSerial->setTabToolTip(0, QStringLiteral("Not Applicable"));
    tabSerial->setTabToolTip(1, QStringLiteral("Serial Number Recording"));
    tabSerial->setTabToolTip(2, QStringLiteral("Serial Number Tracking"));
    tabSerial->setToolTip(QStringLiteral("Serial Number: N - NA, R - Recording, T - Tracking (# of Serial EA)"));
    sc->addWidget(new QLabel(QStringLiteral("Serial Number Flag"), fraStockControl), sr + 1, 0);
    sc->addWidget(tabSerial, sr + 1, 1, 1, 3);
    // Runs for a change made by code as well as by the user. "N" empties and disables the count;
    // "R" or "T" enables it and makes sure it is not zero, so a blank or 0 becomes 1 while a count
    // of 3 stays. tabKey counts tabs from 1, Qt from 0, hence the + 1.
    connect(tabSerial, &QTabBar::currentChanged, this, [this] {
        auto *num = m_record.get<QLineEdit>("txtNumSerial");
        const QString key = tabKey(tabSerial, tabSerial->currentIndex() + 1);
        Set_Control_Enabled(num, key != QLatin1String("N"));
        if (key == QLatin1String("N"))
            num->clear();
        else if (To_Number(num->text()) == 0)
            num->setText(QStringLiteral("1"));
    });
    // The signal toggled also fires when code sets the box, so the two day boxes follow the flag
    // of a loaded item too. Unticking empties both, so no days stay behind an expiry flag that is
    // off.
    connect(m_record.get<QCheckBox>("chkExpiry"), &QCheckBox::toggled, this, [this](bool on) {
        auto *pre = m_record.get<QLineEdit>("txtPreAlert");
        auto *life = m_record.get<QLineEdit>("txtShelfLife");
        Set_Control_Enabled(pre, on);
        Set_Control_Enabled(life, on);
        if (!on)
            pre->clear(), life->clear();
    });
    // Asked of the user who ticks the box, never of an item read with the
    // box ticked and no pre-alert.
    connect(m_record.get<QCheckBox>("chkExpiry"), &QCheckBox::clicked, this, [this](bool on) {
        auto *pre = m_record.get<QLineEdit>("txtPreAlert");
        if (!on)
            return;
        if (pre->text().trimmed().isEmpty())
            titledBox(QStringLiteral("Please Specify Expiry Pre-alert (days)."), Msg::Information);
        // The focus goes to the pre-alert on each tick by the user, whether or not the message was
        // needed.
        Set_Focus_Safe(pre);
    });
    // Placed by buildUnits, beside the storage zones.
    Q_UNUSED(grid);
    Q_UNUSED(row);
}

// Makes the zone list, the unit grid with its edit row, and the connections between them, then
// places these frames and the stock control frame on the page. The unit boxes are a scratch row:
// nothing typed there reaches the grid until addUnit writes it, and the grid is what
// Save_Product_UOM stores.
void ProductBasicPage::buildUnits(QGridLayout *grid, int &row)
{
    fraStorage = makeFrame(fraBasic, QStringLiteral("fraStorage"));
    auto *st = new QGridLayout(fraStorage);
    int zr = 0;
    m_record.place(st, zr, {"chkZone"}, 1);
    grdZones = makeNamed<FlexGrid>(fraStorage, QStringLiteral("grdZones"));
    cmdZone = makeButton(fraStorage, QStringLiteral("cmdZone"), QStringLiteral("Add"),
                         QStringLiteral("If Strict Ambiance is checked, only zones within required temperature would be available."));
    cmdZoneDelete = makeButton(fraStorage, QStringLiteral("cmdZoneDelete"), QStringLiteral("Remove"));
    st->addWidget(grdZones, 1, 0, 1, 2);
    st->addWidget(cmdZone, 2, 0);
    st->addWidget(cmdZoneDelete, 2, 1);
    connect(cmdZone, &QPushButton::clicked, this, [this] { cmdZone_Click(); });
    connect(cmdZoneDelete, &QPushButton::clicked, this, [this] { cmdZoneDelete_Click(); });
    // m_zoneRow remembers the highlighted row, which Highlight_Grid_Row needs next time as the old
    // row; cmdZone_Click keeps it up to date in the same way.
    connect(grdZones, &FlexGrid::clicked, this, [this] { m_zoneRow = Highlight_Grid_Row(m_zoneRow, grdZones); });

    fraUOM = makeFrame(fraBasic, QStringLiteral("fraUOM"), QStringLiteral("Packaging UOM Definition"));
    auto *uo = new QGridLayout(fraUOM);
    grdUOM = makeNamed<FlexGrid>(fraUOM, QStringLiteral("grdUOM"));
    // Made in the order of the unit row, left to right: Tab follows it.
    cboPacking = makeCombo(fraUOM, QStringLiteral("cboPacking"), false);
    txtQty = makeLineEdit(fraUOM, QStringLiteral("txtQty"));
    takeNumbersOnly(txtQty);
    cboUnit = makeCombo(fraUOM, QStringLiteral("cboUnit"), false);
    // A unit typed is found in the list of units, or said and kept.
    takeTypedCode(cboPacking, QStringLiteral("Packaging"));
    takeTypedCode(cboUnit, QStringLiteral("UOM"));
    txtHeight = makeLineEdit(fraUOM, QStringLiteral("txtHeight"), 8);
    takeNumbersOnly(txtHeight);
    txtWidth = makeLineEdit(fraUOM, QStringLiteral("txtWidth"), 8);
    takeNumbersOnly(txtWidth);
    txtDepth = makeLineEdit(fraUOM, QStringLiteral("txtDepth"), 8);
    takeNumbersOnly(txtDepth);
    txtVolume = makeLineEdit(fraUOM, QStringLiteral("txtVolume"), 15);
    takeNumbersOnly(txtVolume);
    txtWeight = makeLineEdit(fraUOM, QStringLiteral("txtWeight"), 15);
    takeNumbersOnly(txtWeight);
    cboUOMtype = makeCombo(fraUOM, QStringLiteral("cboUOMtype"), false);
    cmdAddUnit = makeButton(fraUOM, QStringLiteral("cmdAddUnit"), QStringLiteral("Update"));
    cmdRemoveUnit = makeButton(fraUOM, QStringLiteral("cmdRemoveUnit"), QStringLiteral("Remove"));
    cmdAutoCalcDim = makeButton(fraUOM, QStringLiteral("cmdAutoCalcDim"), QStringLiteral("Calculate"),
                                QStringLiteral("Calculate Dimension"));
    lblUOM = makeNamed<QLabel>(fraUOM, QStringLiteral("lblUOM"));
    QWidget *dual = m_record.makeField(fraUOM, master::productField("chkDualUOM"));
    uo->addWidget(grdUOM, 0, 0, 1, 10);

    // Order here is the order on screen: entry n puts its caption in row 1 and its box in row 2 of
    // column n, counted from 0, so "UOM" stands in column 2. A box added to the list should also
    // be made at the matching point above, or Tab no longer follows the row.
    const QList<QPair<QString, QWidget *>> unitFields = {
        {QStringLiteral("Packaging"), cboPacking}, {QStringLiteral("Pkg Quantity"), txtQty},
        {QStringLiteral("UOM"), cboUnit}, {QStringLiteral("Height (mm)"), txtHeight},
        {QStringLiteral("Width (mm)"), txtWidth}, {QStringLiteral("Depth (mm)"), txtDepth},
        {QStringLiteral("Volume (cu.m)"), txtVolume}, {QStringLiteral("Weight (kg)"), txtWeight},
        {QStringLiteral("UOM Type"), cboUOMtype}};
    int uc = 0;
    for (const auto &[caption, w] : unitFields) {
        uo->addWidget(new QLabel(caption, fraUOM), 1, uc);
        uo->addWidget(w, 2, uc++);
    }
    uo->addWidget(cmdAddUnit, 3, 0);
    uo->addWidget(cmdRemoveUnit, 3, 1);
    uo->addWidget(cmdAutoCalcDim, 3, 2);
    uo->addWidget(dual, 3, 3);
    uo->addWidget(lblUOM, 3, 4, 1, 4);
    // On the unit buttons' row: the room below goes to the unit rows.
    cmdUOMSetupHelp = makeButton(fraUOM, QStringLiteral("cmdUOMSetupHelp"), QStringLiteral("UOM Setup Help"));
    uo->addWidget(cmdUOMSetupHelp, 3, 8);

    // The stock control parameters beside the storage zones, the packaging
    // units across the page below them: the page fits a 1024x768 window.
    auto *split = new QHBoxLayout;
    // The stretch of 4 to 1 gives the stock control flags four fifths of the spare width and the
    // zone list the rest.
    split->addWidget(fraStockControl, 4);
    split->addWidget(fraStorage, 1);
    grid->addLayout(split, row++, 0, 1, 8);
    grid->addWidget(fraUOM, row++, 0, 1, 8);

    connect(cmdAddUnit, &QPushButton::clicked, this, [this] { addUnit(); });
    connect(cmdRemoveUnit, &QPushButton::clicked, this, [this] { removeUnit(); });
    connect(cmdAutoCalcDim, &QPushButton::clicked, this, [this] { autoCalculate(); });
    connect(grdUOM, &FlexGrid::clicked, this, [this] { grdUOM_Click(); });
    connect(cmdUOMSetupHelp, &QPushButton::clicked, this, [this] { cmdUOMSetupHelp_Click(); });
    connect(cmdNestingCalculator, &QPushButton::clicked, this, [this] { cmdNestingCalculator_Click(); });
    connect(m_record.get<QLineEdit>("txtNestingFactor"), &QLineEdit::editingFinished, this,
            [this] { txtNestingFactor_LostFocus(); });
    // Only tells the user; the text stays and nothing is blocked. A blank or "abc" gets the first
    // message, 0 or -5 the second. The checks that stop a row are made in addUnit.
    connect(txtQty, &QLineEdit::editingFinished, this, [this] {
        if (!numberText(txtQty->text()).has_value() || txtQty->text().trimmed().isEmpty())
            titledBox(QStringLiteral("Qty must be a number!"), Msg::Critical);
        else if (To_Number(txtQty->text()) <= 0)
            titledBox(QStringLiteral("Qty must be a positive value."), Msg::Critical);
    });
    // The lambda takes box by value, because the loop variable is gone by the time the signal
    // fires.
    for (QLineEdit *box : {txtHeight, txtWidth, txtDepth})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { showVolume(box); });
    // Calculate is offered as soon as the level in hand can be derived from
    // the level written just above it: once its packing (the unit written
    // last), quantity and unit are given, whichever box the user is in, and
    // again on entering width, depth or weight.
    for (QLineEdit *box : {txtWidth, txtDepth, txtWeight})
        box->installEventFilter(this);
    connect(txtQty, &QLineEdit::textChanged, this, [this] { Enable_Auto_Calc(); });
    connect(cboPacking, &QComboBox::currentTextChanged, this, [this] { Enable_Auto_Calc(); });
    connect(cboUnit, &QComboBox::currentTextChanged, this, [this] { Enable_Auto_Calc(); });
}

// Only ever switches the button on; switching off is left to formLoaded, resetUomFields and
// autoCalculate. Say PALLET of 40 CARTON was just written with all dimensions, volume and weight:
// the last unit is CARTON and the packing box already shows CARTON. Typing 12 and choosing EACH
// then completes the conditions, and Calculate is offered. A single blank figure in the written
// row keeps it off.
void ProductBasicPage::Enable_Auto_Calc()
{
    const auto &l = Last_Written_Row;
    if (!cmdAutoCalcDim->isEnabled() && !cboUnit->currentText().isEmpty() && !txtQty->text().isEmpty()
        && !cboPacking->currentText().isEmpty() && l.unit == cboPacking->currentText() && !l.qty.isEmpty()
        && !l.height.isEmpty() && !l.width.isEmpty() && !l.depth.isEmpty() && !l.volume.isEmpty()
        && !l.weight.isEmpty())
        cmdAutoCalcDim->setEnabled(true);
}

// Works out the volume again when height, width or depth is left. The result comes from all three
// boxes, not just the one left: 1200 by 1000 by 1500 mm gives 1.8 cu.m. A figure typed into the
// volume box is overwritten.
void ProductBasicPage::showVolume(QLineEdit *box)
{
    box->setText(box->text().trimmed());
    // A dimension that holds no number ("1.2.3", "-") is said and kept for
    // correcting, never emptied unseen; the volume waits for a number.
    if (!box->text().isEmpty() && !numberText(box->text()).has_value()) {
        sayBadFigureAndKeepIt(box, fieldCaption(box) + QStringLiteral(" must be a number."));
        return;
    }
    const Decimal volume = master::cubicMetres(Decimal::typed(txtHeight->text()), Decimal::typed(txtWidth->text()),
                                               Decimal::typed(txtDepth->text()));
    // Shown in the volume format when that keeps its value, else with every
    // digit (a format of two decimals never makes 0.012 m3 0.01).
    txtVolume->setText(Format_Exact_Number(volume, Program().Volume_Format));
}

// Sets up grids, lists and starting states once the form exists. The lists must be filled before
// an item is shown, because Find_In_List can select only what a combo already holds.
void ProductBasicPage::formLoaded()
{
    Setup_Gridbox(QStringLiteral("PRODUCTUOM"), 0, grdUOM, m_shell);
    // An item has three units as a rule (pallet, carton, each): all three
    // rows show, whatever room the screen has (a title row, three rows and
    // the scroll bar).
    const int unitRow = std::max(grdUOM->verticalHeader()->defaultSectionSize(), grdUOM->fontMetrics().height() + 6);
    // Four rows are the title and three units. With rows of 24 pixels that is 96, plus the scroll
    // bar's height and the frame's two edges. It is a minimum, so the grid may still grow with the
    // window.
    grdUOM->setMinimumHeight(4 * unitRow + grdUOM->horizontalScrollBar()->sizeHint().height() + 2 * grdUOM->frameWidth());
    Setup_Gridbox(QStringLiteral("PRODUCTZONE"), 0, grdZones, m_shell);
    Load_All_UOM_Combo(cboPacking);
    Load_All_UOM_Combo(cboUnit);
    Load_Parameter_Combo(cboUOMtype, QStringLiteral("UOM_TYPE"), true);
    // The blank entry has to stay at index 0: clearItem and resetUomFields select index 0 to mean
    // that no unit type is chosen.
    cboUOMtype->insertItem(0, QString());
    cboUOMtype->setCurrentIndex(0);
    // Read once here and used by Fill_Pallet_Defaults, so a changed setting takes effect when the
    // form is loaded again.
    Default_Pallet = Read_System_Config(QStringLiteral("DEFAULT PALLET"), QString()) == QLatin1String("Y");
    tabSerial->setCurrentIndex(0);
    // Disabled directly, because the tab bar sends currentChanged only when the index really
    // changes. If the first tab is current already, the line above triggers nothing and the count
    // would stay enabled.
    Set_Control_Enabled(m_record.get<QWidget>("txtNumSerial"), false);
    cmdAutoCalcDim->setEnabled(false);
    // The bonded flag can be used only when a bonded receipt grade is configured; a setting of
    // spaces counts as none.
    m_record.get<QWidget>("chkBonded")
        ->setEnabled(!Read_System_Config(QStringLiteral("BONDED RCPTGRADE"), QString()).trimmed().isEmpty());
}

// The two inner frames are set as well as the outer one, since a child disabled on its own stays
// so when its parent is enabled. Enabling here pays no heed to the zones. Enable_UOM_Frame also
// sets fraUOM, by the zone count, and the later of the two calls decides.
void ProductBasicPage::setEditable(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(fraUOM), static_cast<QWidget *>(fraStorage),
                       static_cast<QWidget *>(fraBasic)})
        w->setEnabled(enabled);
}

void ProductBasicPage::showPage()
{
    cmdUOMSetupHelp->setVisible(true);
}

void ProductBasicPage::saveRecord()
{
    m_shell->saveItem();
}

void ProductBasicPage::deleteRecord()
{
    m_shell->Delete_Product();
}

// The flag is reset after Clear_Product, so whatever the clearing does to it, the page ends with
// no unit changes pending.
void ProductBasicPage::clearRecord()
{
    m_shell->Clear_Product();
    Units_Changed = false;
}

// Units can be edited only when the item has a storage zone and the shell allows editing. zoneRows
// includes the title row: 1 means no zone, 2 means one zone. The label goes by the zones alone, so
// it can show the lowest-UOM note while the frame is disabled for lack of edit rights.
void ProductBasicPage::Enable_UOM_Frame(int zoneRows)
{
    fraUOM->setTitle(Translate(QStringLiteral("Packaging UOM Definition")));
    lblUOM->setText(Translate(zoneRows < 2 ? QStringLiteral("Specify Storage Zones to enable")
                                           : QStringLiteral("Lowest UOM cannot be changed when active")));
    fraUOM->setEnabled(zoneRows > 1 && m_shell->editAllowed());
}

void ProductBasicPage::enableUnitFrame()
{
    Enable_UOM_Frame(grdZones->Rows());
}

// Empties what this page holds itself; the fields owned by the record are not touched. Both grids
// shrink to their title row, which is what hasUnits and Enable_UOM_Frame take as empty.
void ProductBasicPage::clearItem()
{
    for (QLineEdit *box : {txtQty, txtHeight, txtWidth, txtDepth, txtVolume, txtWeight})
        box->clear();
    // A new or cleared item shows none of the last item's unit row.
    cboPacking->setCurrentIndex(-1);
    cboUnit->setCurrentIndex(-1);
    cboUOMtype->setCurrentIndex(cboUOMtype->count() > 0 ? 0 : -1);
    grdZones->setRows(1);
    grdUOM->setRows(1);
}

// The state of the unit frame is not updated here. enableUnitFrame counts the zone rows, so it
// gives the right answer for an item only after this has filled them.
void ProductBasicPage::loadItem()
{
    Load_Product_Zoning();
    Load_Product_UOM();
}

bool ProductBasicPage::hasUnits() const
{
    return grdUOM->Rows() > 1;
}

// ---------------------------------------------------------------- units

QVector<master::UomGridRow> ProductBasicPage::uomRows() const
{
    // Row 0 of the grid is the title, so entry 0 of the result is grid row 1. A column the grid
    // does not have reads as empty, which lets a grid with fewer than ten columns be read without
    // going out of range.
    QVector<master::UomGridRow> rows;
    for (int r = 1; r < grdUOM->Rows(); ++r) {
        auto cell = [&](int c) { return c < grdUOM->Cols() ? grdUOM->TextMatrix(r, c) : QString(); };
        rows.append({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8), cell(9)});
    }
    return rows;
}

// The zones: all of the item's go, then the list's in its order.
bool ProductBasicPage::Save_Product_Zoning(const std::function<bool(const QString &)> &step)
{
    // The caller's step runs each statement and answers whether it worked; the first failure ends
    // the save with false. The old rows are already deleted by then, so the caller has to hold the
    // delete and the inserts in one transaction to keep the old zones on failure.
    const QString c = m_shell->clientText(), i = m_shell->itemText();
    if (!Delete_Product_Rows(QStringLiteral("product_zoning")))
        return false;
    // The grid row number goes along as the last argument, so the first zone in the list is stored
    // as 1, the second as 2.
    for (int r = 1; r < grdZones->Rows(); ++r)
        if (!step(Procedure_Call_Text(QStringLiteral("ins_product_zoning"))
                      .arg(c, C).arg(i, C).arg(grdZones->TextMatrix(r, 0), C).arg(QString::number(r), N)))
            return false;
    return true;
}

// Sends one insert_product_uom2 call per grid row, from the top, and stops at the first that
// fails. The volume is not among the arguments, so a change to it alone has no effect on what is
// sent.
bool ProductBasicPage::Save_Product_UOM(const std::function<bool(const QString &)> &step)
{
    const QString c = m_shell->clientText(), i = m_shell->itemText();
    const auto units = uomRows();
    for (int r = 0; r < units.size(); ++r) {
        const auto &u = units[r];
        QString sql = QStringLiteral("insert_product_uom2 ");
        // The arguments go by position, so their order must match the procedure. Entry r is sent
        // with the sequence number r + 1, which carries the order of the packing levels: the first
        // row, PALLET when made through addUnit, gets 1.
        QStringList args{SQL_Value(signedOnUserId(), C), SQL_Value(c, C), SQL_Value(i, C), SQL_Value(u.packing, C),
                         SQL_Value(u.qty, N), SQL_Value(u.uom, C), SQL_Value(u.height, N), SQL_Value(u.width, N),
                         SQL_Value(u.depth, N), SQL_Value(u.weight, N), SQL_Value(QString::number(r + 1), N),
                         SQL_Value(u.uomType, C)};
        if (!step(sql + args.join(QLatin1Char(','))))
            return false;
    }
    // Comes after the inserts, so that it works on the new rows. It is also sent when the grid
    // holds no unit at all.
    return step(Procedure_Call_Text(QStringLiteral("update_product_uom_lowest_uom"))
                    .arg(c, C).arg(i, C).arg(QStringLiteral("1"), N));
}

// Deletes the rows of one side table of the item. Only the zoning is deleted
// this way; the plain statement is answered by a procedure that checks the
// user's right.
bool ProductBasicPage::Delete_Product_Rows(const QString &table)
{
    // Any other table name is refused before a statement is built, since the name goes into the
    // text as it stands.
    if (table != QLatin1String("product_zoning"))
        return false;
    // The text registered here and the one put together below must keep the same wording, with the
    // two values in place of the question marks; change one and the other has to follow.
    CallTextDialect::registerStatement(QStringLiteral("delete product_zoning where client = ? and item_no = ?"),
                                       QStringLiteral("select * from product_zoning_delete($1, $2)"));
    Result_Protocol answer;
    const bool ok = Run_Procedure(QStringLiteral("delete ") + table + QStringLiteral(" where client = ")
                                      + SQL_Value(m_shell->clientText(), C) + QStringLiteral(" and item_no = ")
                                      + SQL_Value(m_shell->itemText(), C),
                                  true, &answer);
    // A call that did not run and one answered with a non-zero status are treated alike. The
    // failure is noted for the transaction as well as returned.
    if (!ok || answer.SQLstatus != 0) {
        TransactionScope::noteFailure();
        return false;
    }
    return true;
}

// Refills the unit grid for the shell's present client and item. The remembered highlight is
// dropped at the end, as it belonged to a row of the former contents.
void ProductBasicPage::Load_Product_UOM()
{
    Setup_Gridbox(QStringLiteral("PRODUCTUOM"), 0, grdUOM, m_shell);
    Load_Grid(grdUOM, Procedure_Call_Text(QStringLiteral("product_uom_config_get"))
                          .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C));
    m_uomRow = 0;
}

// Answers whether a unit must be kept. Status 0 means it may go; any other status shows the
// server's message and keeps it. No answer also counts as active, so a lost connection cannot lead
// to a unit being removed.
bool ProductBasicPage::Product_UOM_Active(const QString &unit)
{
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_uom_active"))
                                                           .arg(m_shell->clientText(), C)
                                                           .arg(m_shell->itemText(), C).arg(unit, C)));
    if (!answer.answered)
        return true; // unknown: keep the unit
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return true;
    }
    return false;
}

// Offers the configured pallet as the first level of an item that has no units yet, if the DEFAULT
// PALLET setting is "Y". It only fills the edit row; the grid gets the level when the user presses
// Update.
void ProductBasicPage::Fill_Pallet_Defaults()
{
    if (grdUOM->Rows() > 1 || !Default_Pallet)
        return;
    // PALLET is added to the list when it is not there, because addUnit accepts nothing else as
    // the first packing.
    if (Find_In_List_Trimmed(QStringLiteral("PALLET"), cboPacking, true) < 0) {
        cboPacking->addItem(QStringLiteral("PALLET"));
        cboPacking->setCurrentIndex(cboPacking->count() - 1);
    }
    txtQty->setText(Read_System_Config(QStringLiteral("PALLET QTY"), QString()));
    Find_In_List(Read_System_Config(QStringLiteral("PALLET UOM"), QString()), cboUnit);
    // The settings hold plain numbers; the boxes show them as the workstation writes them.
    txtWidth->setText(numberShown(Read_System_Config(QStringLiteral("PALLET WIDTH"), QString())));
    txtDepth->setText(numberShown(Read_System_Config(QStringLiteral("PALLET DEPTH"), QString())));
    txtHeight->setText(numberShown(Read_System_Config(QStringLiteral("PALLET HEIGHT"), QString())));
    txtWeight->setText(numberShown(Read_System_Config(QStringLiteral("PALLET WEIGHT"), QString())));
    // Worked out from the text of the three boxes, so it must come after they are filled.
    txtVolume->setText(master::cubicMetres(Decimal::typed(txtHeight->text()), Decimal::typed(txtWidth->text()),
                                           Decimal::typed(txtDepth->text()))
                           .shown());
}

// Moves the edit row on to the next packing level. The boxes are first copied to Last_Written_Row,
// from which Calculate derives the next level, and only then emptied. After PALLET / 40 / CARTON
// the packing box shows CARTON and the other boxes are blank.
void ProductBasicPage::resetUomFields(const QString &writtenPacking)
{
    Last_Written_Row = {cboPacking->currentText(), txtQty->text(), txtHeight->text(), txtWidth->text(),
                     txtDepth->text(), txtVolume->text(), txtWeight->text()};
    Last_Written_Row.unit = cboUnit->currentText();
    // This change of packing fires Enable_Auto_Calc while quantity and unit still hold the old
    // values, which can switch Calculate on. That is why the button is switched off at the very
    // end and not earlier.
    Find_In_List(writtenPacking.isEmpty() ? cboUnit->currentText() : writtenPacking, cboPacking);
    cboUnit->setCurrentIndex(-1);
    for (QLineEdit *box : {txtQty, txtHeight, txtWidth, txtDepth, txtVolume, txtWeight})
        box->clear();
    cboUOMtype->setCurrentIndex(0);
    // Off until the next level's quantity and unit are given.
    cmdAutoCalcDim->setEnabled(false);
}

// Copies the edit row into an existing grid row and then clears the edit row, so a caller that
// still needs a value from the boxes must take it beforehand.
void ProductBasicPage::writeUomRow(int row)
{
    if (grdUOM->Cols() < 10)
        grdUOM->setCols(10);
    // These eight values fill columns 0 to 7 in the order uomRows reads them. The unit type goes
    // to column 9 on its own; column 8 is left as it is.
    const QStringList values{cboPacking->currentText(), txtQty->text(), cboUnit->currentText(), txtHeight->text(),
                             txtWidth->text(), txtDepth->text(), txtVolume->text(), txtWeight->text()};
    for (int c = 0; c < values.size(); ++c)
        grdUOM->setTextMatrix(row, c, values[c]);
    grdUOM->setTextMatrix(row, 9, cboUOMtype->currentText());
    // The next level starts under the unit just written.
    const QString unit = cboUnit->currentText();
    resetUomFields(unit);
}

// Opens a gap at the given position and writes the edit row there. Rows are copied from the bottom
// up so that none is overwritten before it has moved: with a title and two units, inserting at 2
// copies row 2 to 3, blanks row 2 and fills it. The blanking matters for column 8, which
// writeUomRow does not set.
void ProductBasicPage::insertUnitRow(int position)
{
    const int last = grdUOM->Rows();
    grdUOM->setRows(last + 1);
    for (int r = last; r > position; --r)
        for (int c = 0; c < grdUOM->Cols(); ++c)
            grdUOM->setTextMatrix(r, c, grdUOM->TextMatrix(r - 1, c));
    for (int c = 0; c < grdUOM->Cols(); ++c)
        grdUOM->setTextMatrix(position, c, QString());
    writeUomRow(position);
}

// Takes the edit row into the grid, as a new level or over an existing one. The checks run from
// the boxes themselves to the zones' capacity and then to the fit with the other rows; each can
// end the method with the boxes still filled for correcting. Only writeUomRow clears them. Nothing
// is stored yet.
void ProductBasicPage::addUnit()
{
    master::UomFields f{cboPacking->currentText(), txtQty->text(), cboUnit->currentText(), txtHeight->text(),
                        txtWidth->text(), txtDepth->text(), txtVolume->text(), txtWeight->text(), cboUOMtype->currentText()};
    if (auto refusal = master::checkUomFields(f)) {
        // The refusal names its box by object name, and the search starts at the shell, so the box
        // need not be a member of this page.
        QWidget *box = m_shell->findChild<QWidget *>(refusal->focus);
        if (refusal->translated)
            refuseAt(box, Translate(refusal->message), {}, Msg::Critical);
        else
            refuseAt(box, refusal->message, Msg::Critical);
        return;
    }
    // The volume is always taken from the dimensions, even if the user typed another: 300 by 200
    // by 150 mm gives 0.009 cu.m. Eight decimals keep small packages from being rounded to
    // nothing.
    txtVolume->setText(master::eightDecimals(
        master::cubicMetres(Decimal::typed(txtHeight->text()), Decimal::typed(txtWidth->text()), Decimal::typed(txtDepth->text()))));
    const QString packing = cboPacking->currentText();
    // Only pallets are checked against the zones. Anything but Yes stops here; Yes goes on after a
    // warning that the item may find no location.
    if (packing == QLatin1String("PALLET") && !Check_Zone_Capacity()) {
        if (askBox(QStringLiteral("Update PALLET configuration anyway?"), Msg::YesNo + Msg::Question) != Msg::Yes)
            return;
        titledBox(QStringLiteral("Ensure Locations with required dimension/weight are defined. ") + QLatin1Char('\r')
                      + QStringLiteral("Otherwise this item will not be putaway!"),
                  Msg::Critical);
    }
    Units_Changed = true;
    m_shell->recordEdited(); // the units are stored with the item's save
    for (QLineEdit *box : {txtHeight, txtDepth, txtWidth, txtWeight, txtVolume})
        box->setText(typedNumberShown(box->text()));
    // f was filled before the figures were rewritten, so it is brought up to date for
    // PackingValid, which would otherwise compare the old texts.
    f.height = txtHeight->text(), f.width = txtWidth->text(), f.depth = txtDepth->text();
    f.volume = txtVolume->text(), f.weight = txtWeight->text();
    // With only the title row there is nothing to compare with, so PackingValid is skipped and the
    // one rule is that the first level packs a PALLET. The title row is fixed only once there is a
    // row under it.
    if (grdUOM->Rows() <= 1) {
        if (packing != QLatin1String("PALLET")) {
            titledBox(QStringLiteral("'PALLET' must be first Packing UOM!"), Msg::Critical);
            return;
        }
        grdUOM->setRows(2);
        writeUomRow(1);
        grdUOM->setFixedRows(1);
        return;
    }
    // A message alone is information and the row still goes in; a refusal or a list of failed
    // checks stops it. The nesting factor comes from the record, so its present value counts,
    // saved or not.
    const auto check = master::PackingValid(uomRows(), grdUOM->Row(), f, m_record.valueOf(QStringLiteral("txtNestingFactor")));
    if (!check.message.isEmpty())
        Show_Message(check.message, {}, Msg::Information);
    if (!check.failed.trimmed().isEmpty())
        titledBox(QStringLiteral("Error in following: ") + check.failed, Msg::Critical);
    if (check.refused || !check.failed.trimmed().isEmpty())
        return;
    const QString unit = cboUnit->currentText();
    // The pair of packing and unit identifies a level. Entering PALLET / CARTON again with another
    // quantity changes the existing row and adds no second one.
    for (int r = 1; r < grdUOM->Rows(); ++r)
        if (grdUOM->TextMatrix(r, 0) == packing && grdUOM->TextMatrix(r, 2) == unit) {
            writeUomRow(r);
            return;
        }
    // A new level belongs straight below the row whose unit it packs. With PALLET / CARTON and
    // CARTON / EACH in the grid, a new CARTON / INNER finds its parent in row 1 and goes in at row
    // 2, moving CARTON / EACH to row 3. Without a parent row, a PALLET goes to the top and any
    // other packing to the end.
    int parent = 0;
    for (int r = 1; r < grdUOM->Rows(); ++r)
        if (grdUOM->TextMatrix(r, 2) == packing) {
            parent = r;
            break;
        }
    if (parent > 0) {
        insertUnitRow(parent + 1);
        return;
    }
    if (packing == QLatin1String("PALLET")) {
        insertUnitRow(1);
        return;
    }
    grdUOM->setRows(grdUOM->Rows() + 1);
    writeUomRow(grdUOM->Rows() - 1);
    // Enable_Auto_Calc asks for a weight in the last written row, so clearing it keeps Calculate
    // from being offered after a level that was added without a parent.
    Last_Written_Row.weight.clear();
}

// Removes the selected level from the grid; the item's save carries it further. The server is
// asked first, through Product_UOM_Active, and its refusal or silence keeps the row.
void ProductBasicPage::removeUnit()
{
    if (grdUOM->Rows() <= 1) {
        titledBox(QStringLiteral("There is no UOM line to remove."), Msg::Critical);
        return;
    }
    Units_Changed = true;
    // The grid row and the edit boxes must name the same packing and unit. Clicking a row fills
    // the boxes, so a mismatch means that nothing was clicked or that the boxes were changed
    // since, and the wrong level could go.
    const int r = grdUOM->Row();
    if (r < 1 || cboPacking->currentText().trimmed() != grdUOM->TextMatrix(r, 0).trimmed()
        || cboUnit->currentText().trimmed() != grdUOM->TextMatrix(r, 2).trimmed()) {
        titledBox(QStringLiteral("Please select a row from the grid!"), Msg::Critical);
        return;
    }
    if (Product_UOM_Active(cboPacking->currentText()))
        return;
    // A warning only: the row is removed all the same, whatever then stands first.
    if (r == 1 && cboPacking->currentText() == QLatin1String("PALLET"))
        titledBox(QStringLiteral("Warning! 'PALLET' must be the first Packing UOM!"), Msg::Information);
    if (grdUOM->Rows() == 2)
        grdUOM->setRows(1);
    else
        grdUOM->RemoveItem(r);
    m_shell->recordEdited(); // stored with the item's next save
}

namespace {

// A number of the unit grid as its edit box shows it: every digit the grid
// shows (0.012 stays 0.012, 170.00 stays 170.00), with the workstation's
// decimal separator and no grouping.
QString cellForEditing(const QString &cell)
{
    // Text that is not a number passes through trimmed, so an odd cell reaches the box as it is
    // and is not turned into 0.
    const auto plain = numberText(cell);
    return plain ? numberShown(*plain) : cell.trimmed();
}

} // namespace

// Brings the clicked row into the edit boxes, for changing with Update or for removeUnit, which
// compares the boxes with the row.
void ProductBasicPage::grdUOM_Click()
{
    if (grdUOM->Rows() <= 1)
        return;
    m_uomRow = Highlight_Grid_Row(m_uomRow, grdUOM);
    const int r = grdUOM->Row();
    Find_In_List(grdUOM->TextMatrix(r, 0), cboPacking);
    txtQty->setText(cellForEditing(grdUOM->TextMatrix(r, 1)));
    Find_In_List(grdUOM->TextMatrix(r, 2), cboUnit);
    txtHeight->setText(cellForEditing(grdUOM->TextMatrix(r, 3)));
    txtWidth->setText(cellForEditing(grdUOM->TextMatrix(r, 4)));
    txtDepth->setText(cellForEditing(grdUOM->TextMatrix(r, 5)));
    // The volume is worked out afresh from the three boxes just filled, not read from column 6,
    // whose display format may have fewer digits.
    txtVolume->setText(master::eightDecimals(
        master::cubicMetres(Decimal::typed(txtHeight->text()), Decimal::typed(txtWidth->text()), Decimal::typed(txtDepth->text()))));
    txtWeight->setText(cellForEditing(grdUOM->TextMatrix(r, 7)));
    // A grid with fewer than ten columns has no unit type to show, and the combo then keeps its
    // choice.
    if (grdUOM->Cols() > 9)
        Find_In_List(grdUOM->TextMatrix(r, 9), cboUOMtype);
    // The clicked row becomes the level that Calculate derives from.
    Last_Written_Row = {cboUnit->currentText(), txtQty->text(), txtHeight->text(), txtWidth->text(), txtDepth->text(),
                     txtVolume->text(), txtWeight->text()};
}

// Derives the edit row's dimensions, volume and weight from Last_Written_Row through
// master::autoCalculate. A refusal is shown and leaves the boxes as they are; so does a result
// that only switches the button off. The boxes are overwritten only when neither applies.
void ProductBasicPage::autoCalculate()
{
    const master::UomFields f{cboPacking->currentText(), txtQty->text(), cboUnit->currentText(), txtHeight->text(),
                              txtWidth->text(), txtDepth->text(), txtVolume->text(), txtWeight->text(), {}};
    const auto r = master::autoCalculate(Last_Written_Row, f, Program().Volume_Format);
    if (!r.refusal.isEmpty())
        titledBox(r.refusal, Msg::Critical);
    if (r.disable || !r.refusal.isEmpty()) {
        if (r.disable)
            cmdAutoCalcDim->setEnabled(false);
        return;
    }
    txtHeight->setText(r.height);
    txtWidth->setText(r.width);
    txtDepth->setText(r.depth);
    txtVolume->setText(r.volume);
    txtWeight->setText(r.weight);
}

// Looks at the focus event without using it up: the event goes on to the base class in any case,
// so the boxes take the focus as usual.
bool ProductBasicPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtWidth || watched == txtDepth || watched == txtWeight))
        Enable_Auto_Calc();
    return ScreenPage::eventFilter(watched, event);
}

// Rewrites the factor as the program shows numbers and checks its range. A value outside it, such
// as 1.5, is told and replaced by 1, so the box never keeps a refused factor.
void ProductBasicPage::txtNestingFactor_LostFocus()
{
    auto *box = m_record.get<QLineEdit>("txtNestingFactor");
    const Decimal factor = Decimal::typed(box->text());
    box->setText(factor.shown());
    if (!master::nestingFactorValid(factor)) {
        Show_Message(QStringLiteral("Valid VALUE > 0 to 1"), {}, Msg::Information);
        box->setText(QStringLiteral("1"));
    }
}

// Needs a client, an item and the right to edit; otherwise the click does nothing. The dialog gets
// the shell as its caller through the frmCaller property.
void ProductBasicPage::cmdUOMSetupHelp_Click()
{
    if (m_shell->client().isEmpty() || m_shell->item().isEmpty() || m_shell->readOnly())
        return;
    // Set before the dialog opens, so the units count as changed even if the user closes it
    // without doing anything.
    Units_Changed = true;
    master::runDialog(QStringLiteral("frmProductUomHelp"), [this](QWidget *dialog) {
        dialog->setProperty("frmCaller", QVariant::fromValue<QObject *>(m_shell));
    });
    // The number of rows may be different after the dialog, so the fixed title row is set again; a
    // grid with the title alone gets no fixed row.
    grdUOM->setFixedRows(grdUOM->Rows() > 1 ? 1 : 0);
}

void ProductBasicPage::cmdNestingCalculator_Click()
{
    if (m_shell->item().isEmpty() || m_shell->readOnly())
        return;
    master::runDialog(QStringLiteral("frmNestingCalculator"), [this](QWidget *dialog) {
        dialog->setProperty("frmCaller", QVariant::fromValue<QObject *>(m_shell));
    });
}

// The unit type of the storage unit and of the loose unit stays blank.
void ProductBasicPage::cboUOMtype_Click()
{
    // A type is allowed only for levels between the two ends. Row 1 is the storage unit, and a
    // level whose packing equals its unit, such as EACH / EACH, is the loose one. In both cases
    // the choice is taken back, with a message only if it was not blank. Without any unit row the
    // message always comes.
    const QString type = cboUOMtype->currentText().trimmed();
    if (grdUOM->Rows() <= 1) {
        Show_Message(QStringLiteral("First record must be a Storage Unit"), {}, Msg::Critical);
        cboUOMtype->setCurrentIndex(-1);
        return;
    }
    if (grdUOM->Row() == 1) {
        if (!type.isEmpty())
            Show_Message(cboPacking->currentText() + QStringLiteral(" is a Storage Unit"), {}, Msg::Critical);
        cboUOMtype->setCurrentIndex(-1);
        return;
    }
    if (!cboPacking->currentText().trimmed().isEmpty()
        && cboUnit->currentText().trimmed() == cboPacking->currentText().trimmed()) {
        if (!type.isEmpty())
            Show_Message(cboUnit->currentText() + QStringLiteral(" is a LOOSE Unit"), {}, Msg::Critical);
        cboUOMtype->setCurrentIndex(-1);
    }
}

// ---------------------------------------------------------------- zones

void ProductBasicPage::Load_Product_Zoning()
{
    // The list is cut to its title row before the query, so a query without a result leaves an
    // empty list and not the last item's zones.
    Setup_Gridbox(QStringLiteral("PRODUCTZONE"), 0, grdZones, m_shell);
    grdZones->setRows(1);
    if (auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_zoning_get"))
                                   .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)))
        for (int r = 0; r < rows->rowCount(); ++r)
            grdZones->AddItem(rows->text(r, u"Zone").trimmed());
    grdZones->setFixedRows(grdZones->Rows() > 1 ? 1 : 0);
}

// Lets the user add a storage zone from a list narrowed by the item's temperatures. With strict
// ambiance ticked both temperatures are required first, as the zones could not be narrowed without
// them.
void ProductBasicPage::cmdZone_Click()
{
    if (m_shell->item().isEmpty())
        return;
    auto *strict = m_record.get<QCheckBox>("chkAmbiance");
    const QString from = m_record.valueOf(QStringLiteral("mskDegreeFr")), to = m_record.valueOf(QStringLiteral("mskDegreeTo"));
    if (strict->isChecked()) {
        if (from.trimmed().isEmpty()) {
            refuseAt(m_record.get<QWidget>("mskDegreeFr"), QStringLiteral("Please specify ambiance temperature FROM."), {},
                     Msg::Critical);
            return;
        }
        if (to.trimmed().isEmpty()) {
            refuseAt(m_record.get<QWidget>("mskDegreeTo"), QStringLiteral("Please specify ambiance temperature TO."), {},
                     Msg::Critical);
            return;
        }
    }
    // The lookup reads its keys by position: a blank, the strict flag as yes or no, the two
    // temperatures and the user group, which is blank when nobody is signed on. The loop fills up
    // with blanks to 15 entries.
    QStringList keys{QString(), To_Yes_No(strict->isChecked()), from, to,
                     Current_Login() ? Current_Login()->User_Group : QString()};
    while (keys.size() < 15)
        keys << QString();
    // Compared afterwards to tell a real addition from a cancelled list, so the item is marked as
    // edited only when the number of rows has changed.
    const int before = grdZones->Rows();
    // The popup runs its own event loop, in which this page can be destroyed. QPointer turns null
    // when the grid goes, and the check after the call comes before any member is used again.
    const QPointer<FlexGrid> zones(grdZones);
    const bool chosen = Popup_Select_Row(QStringLiteral("WHSE_ZONE"), grdZones, keys);
    if (!zones)
        return; // the screen closed while the list was open
    if (grdZones->Rows() > 1)
        grdZones->setFixedRows(1);
    // The zone chosen is the row highlighted; one added is an entry the
    // item's save stores, as a typed one is.
    if (chosen && grdZones->Row() > 0)
        m_zoneRow = Highlight_Grid_Row(m_zoneRow, grdZones);
    if (grdZones->Rows() != before)
        m_shell->recordEdited();
    Enable_UOM_Frame(grdZones->Rows());
}

// Removes the selected zone; with no zone or no selected row it does nothing. Taking out the last
// one also disables the unit frame, since Enable_UOM_Frame wants at least one zone.
void ProductBasicPage::cmdZoneDelete_Click()
{
    const int r = grdZones->Row();
    if (grdZones->Rows() < 2 || r < 1)
        return;
    if (grdZones->Rows() == 2) {
        // The title row is unfixed first, so that the grid is never left with its only row fixed.
        grdZones->setFixedRows(0);
        grdZones->setRows(1);
    } else {
        grdZones->RemoveItem(r);
    }
    m_shell->recordEdited(); // stored with the item's next save
    Enable_UOM_Frame(grdZones->Rows());
}

// Answers true as soon as one zone has a location for the dimensions and weight in the edit boxes,
// so it must be asked before writeUomRow clears them. Zones tried before that one show their
// refusals. An item without zones gives false.
bool ProductBasicPage::Check_Zone_Capacity()
{
    for (int r = 1; r < grdZones->Rows(); ++r) {
        const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("check_location_avail"))
                                                               .arg(grdZones->TextMatrix(r, 0), C)
                                                               .arg(txtWidth->text(), N).arg(txtDepth->text(), N)
                                                               .arg(txtHeight->text(), N).arg(txtWeight->text(), N)));
        // A zone that gave no answer is passed over silently and counts neither way; if none
        // answers, the result is false.
        if (!answer.answered)
            continue;
        if (answer.SQLstatus == 0)
            return true;
        titledBox(answer.sqlmsg, Msg::Critical);
    }
    return false;
}

} // namespace wms

#include "moc_ProductPages.cpp"
