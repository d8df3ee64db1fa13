#include "master/frmProduct.h"
#include "master/MasterKit.h"

#include "master/ProductFields.h"
#include "master/ProductSave.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Choosers.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerSession.h"
#include "pickers/ProductConfig.h"
#include "session/LoginClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmProduct);

using master::FieldKind;

namespace {

using TypeCode::C;

template <typename T>
T *named(QWidget *parent, const char *name)
{
    return makeNamed<T>(parent, QString::fromLatin1(name));
}

LookupCombo *combo(QWidget *parent, const char *name, bool editable)
{
    return makeCombo(parent, QString::fromLatin1(name), editable);
}

int productLength()
{
    if (auto *login = dynamic_cast<LoginClass *>(Current_Login()))
        return login->Product_Length;
    return 20;
}

using master::userId;
} // namespace

frmProduct::frmProduct(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmProduct"));
    setWindowTitle(QStringLiteral("Product Definition"));
    setToolbarLetters(QStringLiteral("CGODS"));
    setCaptionFromStatusBar(true);

    auto *header = new QGridLayout;
    cboClient = combo(this, "cboClient", true);
    cboItem = combo(this, "cboItem", true);
    cboItemDescription = combo(this, "cboItemDescription", true);
    field.insert(QStringLiteral("cboItemDescription"), cboItemDescription);
    lblItemCode = named<QLabel>(this, "lblItemCode");
    lblItemCode->setText(QStringLiteral("Product ID"));
    cmdFileAttachment = named<QPushButton>(this, "cmdFileAttachment");
    cmdFileAttachment->setText(QStringLiteral("File Attachment"));
    cmdFileAttachment->setToolTip(QStringLiteral("Multiple files attachment"));
    cmdStock = named<QPushButton>(this, "cmdStock");
    cmdStock->setText(QStringLiteral("Stock Query"));
    header->addWidget(new QLabel(QStringLiteral("Client"), this), 0, 0);
    header->addWidget(cboClient, 0, 1);
    header->addWidget(lblItemCode, 0, 2);
    header->addWidget(cboItem, 0, 3);
    header->addWidget(cmdFileAttachment, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("Product Description"), this), 1, 0);
    header->addWidget(cboItemDescription, 1, 1, 1, 3);
    header->addWidget(cmdStock, 1, 4);

    tabPage = named<QTabBar>(this, "tabPage");
    auto *root = new QVBoxLayout(this);
    root->addLayout(header);
    root->addWidget(tabPage);
    root->addWidget(buildBasicPage());
    root->addWidget(buildInventoryPage());
    root->addWidget(buildOtherPages());
    root->addStretch();
    connect(cmdImage, &QPushButton::clicked, this, [this] { cmdImage_Click(); });

    // Key boxes take typed letters in upper case.
    for (const char *name : {"cboClient", "cboItem", "cboAlternate", "cboSubstitute", "cboCodeOwner"})
        if (auto *box = findChild<QComboBox *>(QString::fromLatin1(name)))
            upperCaseTyping(box);
    upperCaseTyping(txtxRef);
    setupLookups();
    setToolTips();
    connect(cboUOMtype, &QComboBox::activated, this, [this] { cboUOMtype_Click(); });
    if (auto *seq = static_cast<QComboBox *>(field.value(QStringLiteral("cboPickSeq"))); seq && seq->lineEdit())
        connect(seq->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboPickSeq_LostFocus(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (!m_loadingTabs)
            tabPage_Click();
    });
    connect(cboItem, &QComboBox::editTextChanged, this, [this] { cboItem_Changed(); });
    connect(cboItem->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboItem_LostFocus(); });
    connect(cboClient->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboClient_LostFocus(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] {
        if (!item().isEmpty())
            Show_File_Attachments(QStringLiteral("PRODUCT"), client(), item());
    });
    connect(cmdStock, &QPushButton::clicked, this, [this] {
        if (client().isEmpty()) {
            master::titledBox(QStringLiteral("Please specify Client."), Msg::Critical);
            return;
        }
        if (item().isEmpty()) {
            master::titledBox(QStringLiteral("Please specify Product."), Msg::Critical);
            return;
        }
        const bool sizes = qobject_cast<QCheckBox *>(field.value(QStringLiteral("chkSize")))->isChecked();
        QStringList values{client(), item(), QStringLiteral("frmProduct"), sizes ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
        if (sizes)
            values << QStringLiteral("SIZE-COLOR") << cboWarehouse->currentText();
        QStringList result;
        Show_Stock_Query(values, result);
        Select_Tab(Find_Tab(Shown_Tab_Key, tabPage));
    });
}

QString frmProduct::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmProduct::item() const
{
    return cboItem->currentText().trimmed();
}

bool frmProduct::readOnly() const
{
    return Tag(this) == QLatin1String("g_fQryProduct");
}

// ---------------------------------------------------------------- layout

QWidget *frmProduct::buildBasicPage()
{
    fraBasic = named<QGroupBox>(this, "fraBasic");
    fraBasic->setTitle(QStringLiteral("Mandatory Product Definition"));
    auto *grid = new QGridLayout(fraBasic);
    int row = 0;
    placeFields(grid, row, {"cboProductClass", "cboStatus", "cboGrade", "cboBillingGrp", "txtMaxStock",
                                        "txtReorder", "cboABCclass", "cboABCvalue", "txtItemVersion", "cboAlternate",
                                        "cboSubstitute", "cboImageFile", "cboOriginCountry", "txtStackFactor",
                                        "cboPickSeq", "txtNestingFactor", "mskDegreeFr", "mskDegreeTo", "txtNetWeight",
                                        "chkBonded", "chkAmbiance"}, 4);
    cmdNestingCalculator = named<QPushButton>(fraBasic, "cmdNestingCalculator");
    cmdNestingCalculator->setText(QStringLiteral("..."));
    cmdNestingCalculator->setToolTip(QStringLiteral("Nesting Factor Calculation Help"));
    grid->addWidget(cmdNestingCalculator, row + 1, 0);
    // The image inquiry beside the image file name's row.
    cmdImage = makeNamed<QPushButton>(fraBasic, QStringLiteral("cmdImage"));
    cmdImage->setText(QStringLiteral("Image"));
    cmdImage->setToolTip(QStringLiteral("Item Image Query"));
    grid->addWidget(cmdImage, row + 1, 1);
    row += 2;

    fraStockControl = named<QGroupBox>(fraBasic, "fraStockControl");
    fraStockControl->setTitle(QStringLiteral("Stock Control Parameters"));
    auto *sc = new QGridLayout(fraStockControl);
    int sr = 0;
    placeFields(sc, sr, {"chkLot", "chkBatch", "chkExpiry", "chkProd", "chkSize", "chkColor",
                                          "chkClass", "chkWeight", "chkDimensions", "chkSupplier", "chkOwner",
                                          "chkCountryOrigin", "chkNonStandardPack", "chkCatchWeight", "txtNumSerial",
                                          "txtShelfLife", "txtPreAlert"}, 4);
    tabSerial = named<QTabBar>(fraStockControl, "tabSerial");
    for (const char *key : {"N", "R", "T"}) {
        const int i = tabSerial->addTab(QString::fromLatin1(key));
        tabSerial->setTabData(i, QString::fromLatin1(key));
    }
    tabSerial->setTabToolTip(0, QStringLiteral("Not Applicable"));
    tabSerial->setTabToolTip(1, QStringLiteral("Serial Number Recording"));
    tabSerial->setTabToolTip(2, QStringLiteral("Serial Number Tracking"));
    tabSerial->setToolTip(QStringLiteral("Serial Number: N - NA, R - Recording, T - Tracking (# of Serial EA)"));
    sc->addWidget(new QLabel(QStringLiteral("Serial Number Flag"), fraStockControl), sr + 1, 0);
    sc->addWidget(tabSerial, sr + 1, 1, 1, 3);
    connect(tabSerial, &QTabBar::currentChanged, this, [this] {
        auto *num = static_cast<QLineEdit *>(field.value(QStringLiteral("txtNumSerial")));
        const QString key = tabKey(tabSerial, tabSerial->currentIndex() + 1);
        Set_Control_Enabled(num, key != QLatin1String("N"));
        if (key == QLatin1String("N"))
            num->clear();
        else if (To_Number(num->text()) == 0)
            num->setText(QStringLiteral("1"));
    });
    auto *expiry = static_cast<QCheckBox *>(field.value(QStringLiteral("chkExpiry")));
    connect(expiry, &QCheckBox::toggled, this, [this](bool on) {
        auto *pre = static_cast<QLineEdit *>(field.value(QStringLiteral("txtPreAlert")));
        auto *life = static_cast<QLineEdit *>(field.value(QStringLiteral("txtShelfLife")));
        Set_Control_Enabled(pre, on);
        Set_Control_Enabled(life, on);
        if (on && pre->text().trimmed().isEmpty())
            master::titledBox(QStringLiteral("Please Specify Expiry Pre-alert (days)."), Msg::Information);
        if (!on)
            pre->clear(), life->clear();
    });
    grid->addWidget(fraStockControl, row++, 0, 1, 8);

    fraStorage = named<QGroupBox>(fraBasic, "fraStorage");
    auto *st = new QGridLayout(fraStorage);
    int zr = 0;
    placeFields(st, zr, {"chkZone"}, 1);
    grdZones = named<FlexGrid>(fraStorage, "grdZones");
    cmdZone = named<QPushButton>(fraStorage, "cmdZone");
    cmdZone->setText(QStringLiteral("Add"));
    cmdZone->setToolTip(QStringLiteral("If Strict Ambiance is checked, only zones within required temperature would be available."));
    cmdZoneDelete = named<QPushButton>(fraStorage, "cmdZoneDelete");
    cmdZoneDelete->setText(QStringLiteral("Remove"));
    st->addWidget(grdZones, 1, 0, 1, 2);
    st->addWidget(cmdZone, 2, 0);
    st->addWidget(cmdZoneDelete, 2, 1);
    connect(cmdZone, &QPushButton::clicked, this, [this] { cmdZone_Click(); });
    connect(cmdZoneDelete, &QPushButton::clicked, this, [this] { cmdZoneDelete_Click(); });
    connect(grdZones, &FlexGrid::clicked, this, [this] { m_zoneRow = Highlight_Grid_Row(m_zoneRow, grdZones); });

    fraUOM = named<QGroupBox>(fraBasic, "fraUOM");
    fraUOM->setTitle(QStringLiteral("Packaging UOM Definition"));
    auto *uo = new QGridLayout(fraUOM);
    grdUOM = named<FlexGrid>(fraUOM, "grdUOM");
    cboPacking = combo(fraUOM, "cboPacking", false);
    cboUnit = combo(fraUOM, "cboUnit", false);
    cboUOMtype = combo(fraUOM, "cboUOMtype", false);
    txtQty = named<QLineEdit>(fraUOM, "txtQty");
    txtHeight = named<QLineEdit>(fraUOM, "txtHeight");
    txtWidth = named<QLineEdit>(fraUOM, "txtWidth");
    txtDepth = named<QLineEdit>(fraUOM, "txtDepth");
    txtVolume = named<QLineEdit>(fraUOM, "txtVolume");
    txtWeight = named<QLineEdit>(fraUOM, "txtWeight");
    txtHeight->setMaxLength(8), txtWidth->setMaxLength(8), txtDepth->setMaxLength(8);
    txtVolume->setMaxLength(15), txtWeight->setMaxLength(15);
    cmdAddUnit = named<QPushButton>(fraUOM, "cmdAddUnit");
    cmdAddUnit->setText(QStringLiteral("Update"));
    cmdRemoveUnit = named<QPushButton>(fraUOM, "cmdRemoveUnit");
    cmdRemoveUnit->setText(QStringLiteral("Remove"));
    cmdAutoCalcDim = named<QPushButton>(fraUOM, "cmdAutoCalcDim");
    cmdAutoCalcDim->setText(QStringLiteral("Calculate"));
    cmdAutoCalcDim->setToolTip(QStringLiteral("Calculate Dimension"));
    lblUOM = named<QLabel>(fraUOM, "lblUOM");
    QWidget *dual = makeField(fraUOM, master::productField("chkDualUOM"));
    uo->addWidget(grdUOM, 0, 0, 1, 10);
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
    uo->addWidget(lblUOM, 3, 4, 1, 5);
    cmdUOMSetupHelp = named<QPushButton>(fraBasic, "cmdUOMSetupHelp");
    cmdUOMSetupHelp->setText(QStringLiteral("UOM Setup Help"));

    auto *split = new QHBoxLayout;
    split->addWidget(fraStorage, 1);
    split->addWidget(fraUOM, 4);
    grid->addLayout(split, row++, 0, 1, 8);
    grid->addWidget(cmdUOMSetupHelp, row++, 0, 1, 2);

    connect(cmdAddUnit, &QPushButton::clicked, this, [this] { cmdAddUnit_Click(); });
    connect(cmdRemoveUnit, &QPushButton::clicked, this, [this] { cmdRemoveUnit_Click(); });
    connect(cmdAutoCalcDim, &QPushButton::clicked, this, [this] { cmdAutoCalcDim_Click(); });
    connect(grdUOM, &FlexGrid::clicked, this, [this] { grdUOM_Click(); });
    connect(cmdUOMSetupHelp, &QPushButton::clicked, this, [this] { cmdUOMSetupHelp_Click(); });
    connect(cmdNestingCalculator, &QPushButton::clicked, this, [this] { cmdNestingCalculator_Click(); });
    connect(static_cast<QLineEdit *>(field.value(QStringLiteral("txtNestingFactor"))), &QLineEdit::editingFinished, this,
            [this] { txtNestingFactor_LostFocus(); });
    connect(txtQty, &QLineEdit::editingFinished, this, [this] {
        if (!numberText(txtQty->text()).has_value() || txtQty->text().trimmed().isEmpty())
            master::titledBox(QStringLiteral("Qty must be a number!"), Msg::Critical);
        else if (To_Number(txtQty->text()) <= 0)
            master::titledBox(QStringLiteral("Qty must be a positive value."), Msg::Critical);
    });
    for (QLineEdit *box : {txtHeight, txtWidth, txtDepth})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            box->setText(box->text().trimmed());
            if (!numberText(box->text()).has_value())
                box->clear();
            const double volume = master::cubicMetres(To_Double(txtHeight->text()), To_Double(txtWidth->text()),
                                                      To_Double(txtDepth->text()));
            QString text = Format_Number(QVariant(volume), Program().Volume_Format);
            if (To_Double(text) == 0 && volume > 0)
                text = QString::number(volume, 'f', 10);
            txtVolume->setText(text);
        });
    // Entering width, depth or weight offers Calculate when the level above was just written.
    for (QLineEdit *box : {txtWidth, txtDepth, txtWeight})
        box->installEventFilter(this);
    return fraBasic;
}

// One control of the record, made and registered under its name.
QWidget *frmProduct::makeField(QWidget *parent, const master::ProductField &f)
{
    QWidget *w = nullptr;
    switch (f.kind) {
    case FieldKind::Text: {
        auto *box = named<QLineEdit>(parent, f.control);
        if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        w = box;
        break;
    }
    case FieldKind::Combo:
        w = combo(parent, f.control, true);
        break;
    case FieldKind::List:
        w = combo(parent, f.control, false);
        break;
    case FieldKind::Flag:
        w = named<QCheckBox>(parent, f.control);
        static_cast<QCheckBox *>(w)->setText(QString::fromUtf8(f.caption));
        break;
    }
    field.insert(QString::fromLatin1(f.control), w);
    return w;
}

// The named controls of the record into a frame's grid, captioned, a given
// number to a row, from the row given on; the row after them is left in row.
void frmProduct::placeFields(QGridLayout *layout, int &row, std::initializer_list<const char *> names, int columns)
{
    QWidget *parent = layout->parentWidget();
    int c = 0;
    for (const char *name : names) {
        const auto &f = master::productField(name);
        QWidget *w = makeField(parent, f);
        if (f.kind != FieldKind::Flag)
            layout->addWidget(new QLabel(QString::fromUtf8(f.caption), parent), row, c * 2);
        layout->addWidget(w, row, c * 2 + 1);
        if (++c == columns)
            c = 0, ++row;
    }
    if (c != 0)
        ++row;
}

namespace {

QGroupBox *frame(QWidget *parent, const char *name, const char *caption)
{
    auto *box = makeNamed<QGroupBox>(parent, QString::fromLatin1(name));
    box->setTitle(QString::fromUtf8(caption));
    new QGridLayout(box);
    return box;
}

QGridLayout *gridOf(QGroupBox *box)
{
    return static_cast<QGridLayout *>(box->layout());
}

} // namespace

QWidget *frmProduct::buildInventoryPage()
{
    fraInventory = named<QGroupBox>(this, "fraInventory");
    fraInventory->setTitle(QStringLiteral("Advanced Product Definition"));
    auto *page = new QGridLayout(fraInventory);
    int r = 0;

    // Loose on the page: HS codes, count frequency, currency, pallet set-up, over-pick.
    auto *loose = new QWidget(fraInventory);
    auto *looseGrid = new QGridLayout(loose);
    looseGrid->setContentsMargins(0, 0, 0, 0);
    placeFields(looseGrid, r, {"cboHScode", "cboHSCodeRegion", "txtCycleCount", "cboCurrency", "txtPalletCfg",
                               "txtPickTolerance"},
                3);
    page->addWidget(loose, 0, 0, 1, 3);

    fraGrouping = frame(fraInventory, "fraGrouping", "Product Classification");
    int g = 0;
    placeFields(gridOf(fraGrouping), g, {"cboBrand", "cboProdGrp", "cboCategory", "cboSubCategory", "cboSubCategory1",
                                         "cboSubCategory2", "cboSubCategory3", "cboSubCategory4", "cboSubCategory5"},
                2);
    cmdPGSizeColorClass = named<QPushButton>(fraGrouping, "cmdPGSizeColorClass");
    cmdPGSizeColorClass->setText(QStringLiteral("..."));
    cmdPGSizeColorClass->setToolTip(QStringLiteral("Product Group Size / Color / Class Maintenance"));
    gridOf(fraGrouping)->addWidget(cmdPGSizeColorClass, 0, 4);

    fraQA = frame(fraInventory, "fraQA", "Quality Assurance");
    int q = 0;
    placeFields(gridOf(fraQA), q, {"txtSample", "txtTolerance", "txtQuarantineDay"}, 1);

    auto *fraCostPrices = frame(fraInventory, "fraCostPrices", "Cost Prices");
    int cp = 0;
    placeFields(gridOf(fraCostPrices), cp, {"txtOther", "txtFOB", "txtStd"}, 1);
    fraSellingPrices = frame(fraInventory, "fraSellingPrices", "Selling Prices");
    int sp = 0;
    placeFields(gridOf(fraSellingPrices), sp, {"txtRetail", "txtDealer", "txtExport"}, 1);

    // Dangerous goods: the flag heads the frame; the IMO class label picture beside the codes.
    fraDG = frame(fraInventory, "fraDG", "");
    fraDG->setToolTip(QStringLiteral("Dangerous Goods attributes"));
    int dg = 0;
    placeFields(gridOf(fraDG), dg, {"chkDGflag", "txtUNcode", "txtHazChemCode", "cboIMOclass"}, 1);
    picIMOLabel = named<QFrame>(fraDG, "picIMOLabel");
    picIMOLabel->setFrameShape(QFrame::StyledPanel);
    picIMOLabel->setToolTip(QStringLiteral("IMO Class Label"));
    imgIMOLabel = named<QLabel>(picIMOLabel, "imgIMOLabel");
    imgIMOLabel->setMinimumSize(64, 64);
    imgIMOLabel->setScaledContents(true);
    imgIMOLabel->setToolTip(QStringLiteral("IMO Class Label"));
    (new QVBoxLayout(picIMOLabel))->addWidget(imgIMOLabel);
    gridOf(fraDG)->addWidget(picIMOLabel, 0, 2, dg, 1);

    fraTemperature = frame(fraInventory, "fraTemperature", "Ship Packing");
    int t = 0;
    placeFields(gridOf(fraTemperature), t, {"txtShipPacking", "mskHumidity"}, 1);

    fraStockPreservation = frame(fraInventory, "fraStockPreservation", "Stock Preservation");
    auto *preserveId = makeCombo(fraStockPreservation, QStringLiteral("cboPreserveID"));
    preserveId->onDropDown = [preserveId] { Select_Parameter(QStringLiteral("PRESERVEID"), preserveId); };
    auto *preservePeriod = makeCombo(fraStockPreservation, QStringLiteral("cboPreservePeriod"));
    auto *preserveNo = makeLineEdit(fraStockPreservation, QStringLiteral("txtPreserveNo"));
    gridOf(fraStockPreservation)->addWidget(preserveId, 0, 0, 1, 3);
    gridOf(fraStockPreservation)->addWidget(new QLabel(QStringLiteral("Preservation Period"), fraStockPreservation), 1, 0);
    gridOf(fraStockPreservation)->addWidget(preserveNo, 1, 1);
    gridOf(fraStockPreservation)->addWidget(preservePeriod, 1, 2);
    Load_Preservation_Periods();

    // Audit fields and the count dates, read only.
    fraUpdatedBy = frame(fraInventory, "fraUpdatedBy", "");
    int u = 0;
    placeFields(gridOf(fraUpdatedBy), u, {"txtCreateDate", "txtCreateBy", "txtLastUpdate", "txtUpdateBy"}, 2);
    for (const char *name : {"txtCreateBy", "txtCreateDate", "txtLastUpdate", "txtUpdateBy", "txtStd"})
        makeReadOnly(static_cast<QLineEdit *>(field.value(QString::fromLatin1(name))));
    txtLastCycleCount = makeLineEdit(fraUpdatedBy, QStringLiteral("txtLastCycleCount"));
    txtNextCycleCount = makeLineEdit(fraUpdatedBy, QStringLiteral("txtNextCycleCount"));
    makeReadOnly(txtLastCycleCount);
    makeReadOnly(txtNextCycleCount);
    addField(gridOf(fraUpdatedBy), u, 0, QStringLiteral("Last Count"), txtLastCycleCount);
    addField(gridOf(fraUpdatedBy), u, 1, QStringLiteral("Next Count"), txtNextCycleCount);

    auto *stack = static_cast<QLineEdit *>(field.value(QStringLiteral("txtStackFactor")));
    connect(stack, &QLineEdit::editingFinished, this, [stack] { stack->setText(master::plainNumber(To_Double(stack->text()))); });
    auto *owner = static_cast<QCheckBox *>(field.value(QStringLiteral("chkOwner")));
    connect(owner, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && Owner_Off_At_Load)
            Show_Message(
                QStringLiteral(
                    "Be sure to run REMOVE STOCK OWNER function to clear existing stock of ownership else there may be problem allocation picks."),
                {}, Msg::Information);
    });
    connect(cmdPGSizeColorClass, &QPushButton::clicked, this, [this] { cmdPGSizeColorClass_Click(); });
    connect(static_cast<QCheckBox *>(field.value(QStringLiteral("chkSize"))), &QCheckBox::toggled, cmdPGSizeColorClass,
            &QWidget::setEnabled);
    cmdPGSizeColorClass->setEnabled(false);
    connect(static_cast<QCheckBox *>(field.value(QStringLiteral("chkDGflag"))), &QCheckBox::toggled, this, [this](bool on) {
        Set_Control_Enabled(field.value(QStringLiteral("txtHazChemCode")), on);
        Set_Control_Enabled(field.value(QStringLiteral("cboIMOclass")), on);
    });

    // Alternate description and duty.
    fraAlternateName = frame(fraInventory, "fraAlternateName", "Alternate Language Item Description");
    cboLanguage = combo(fraAlternateName, "cboLanguage", false);
    txtAlternateDescr = named<QLineEdit>(fraAlternateName, "txtAlternateDescr");
    txtAlternateDescr->setMaxLength(50);
    cmdSaveAltDescr = named<QPushButton>(fraAlternateName, "cmdSaveAltDescr");
    cmdSaveAltDescr->setText(QStringLiteral("Save"));
    cmdSaveAltDescr->setToolTip(QStringLiteral("Save Language specific Alternate Description"));
    addField(gridOf(fraAlternateName), 0, 0, QStringLiteral("Language"), cboLanguage);
    gridOf(fraAlternateName)->addWidget(cmdSaveAltDescr, 0, 2);
    gridOf(fraAlternateName)->addWidget(txtAlternateDescr, 1, 0, 1, 3);

    fraDutyParam = frame(fraInventory, "fraDutyParam", "Duty Calculation Parameters");
    txtContent = named<QLineEdit>(fraDutyParam, "txtContent");
    txtPercentage = named<QLineEdit>(fraDutyParam, "txtPercentage");
    txtDutyRate = named<QLineEdit>(fraDutyParam, "txtDutyRate");
    for (QLineEdit *box : {txtContent, txtPercentage, txtDutyRate}) {
        box->setMaxLength(13);
        box->setAlignment(Qt::AlignRight);
    }
    addField(gridOf(fraDutyParam), 0, 0, QStringLiteral("Volume Net"), txtContent);
    addField(gridOf(fraDutyParam), 1, 0, QStringLiteral("Content Percent"), txtPercentage);
    addField(gridOf(fraDutyParam), 2, 0, QStringLiteral("Duty Rate"), txtDutyRate);

    // The frames in three columns, the audit row across the page.
    page->addWidget(fraGrouping, 1, 0, 2, 1);
    page->addWidget(fraQA, 1, 1);
    page->addWidget(fraDG, 2, 1);
    page->addWidget(fraDutyParam, 1, 2);
    page->addWidget(fraTemperature, 2, 2);
    page->addWidget(fraCostPrices, 3, 0);
    page->addWidget(fraSellingPrices, 3, 1);
    page->addWidget(fraStockPreservation, 3, 2);
    page->addWidget(fraAlternateName, 4, 0, 1, 2);
    page->addWidget(fraUpdatedBy, 5, 0, 1, 3);
    // The overlapping frames' order, the last on top.
    for (QWidget *w : {static_cast<QWidget *>(fraTemperature), static_cast<QWidget *>(fraStockPreservation),
                       static_cast<QWidget *>(fraDG), static_cast<QWidget *>(fraSellingPrices),
                       static_cast<QWidget *>(fraDutyParam), static_cast<QWidget *>(fraAlternateName),
                       static_cast<QWidget *>(fraQA), static_cast<QWidget *>(fraGrouping)})
        w->raise();
    connect(cboLanguage, &QComboBox::activated, this, [this] { Load_Alternate_Description(cboLanguage->currentText()); });
    connect(cmdSaveAltDescr, &QPushButton::clicked, this, [this] {
        if (readOnly() || txtAlternateDescr->text().trimmed().isEmpty() || item().isEmpty())
            return;
        QString language = cboLanguage->currentText().trimmed();
        if (language.isEmpty())
            language = Current_Login() ? Current_Login()->User_Language : QString();
        Run_Procedure(Procedure_Call_Text(QStringLiteral("update_ml_description"))
                          .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C).arg(language, C)
                          .arg(txtAlternateDescr->text(), C).arg(userId(), C),
                      true);
    });
    return fraInventory;
}

QWidget *frmProduct::buildOtherPages()
{
    auto *holder = new QWidget(this);
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);

    fraInventory2 = named<QGroupBox>(holder, "fraInventory2");
    auto *i2 = new QGridLayout(fraInventory2);
    fraBarcode = named<QGroupBox>(fraInventory2, "fraBarcode");
    fraBarcode->setTitle(QStringLiteral("Barcode Conversion"));
    auto *bc = new QGridLayout(fraBarcode);
    grdBarcode = named<FlexGrid>(fraBarcode, "grdBarcode");
    txtBarcode = named<QLineEdit>(fraBarcode, "txtBarcode");
    cboPackUom = combo(fraBarcode, "cboPackUom", false);
    txtUnitEquivalent = named<QLineEdit>(fraBarcode, "txtUnitEquivalent");
    txtUnitEquivalent->setText(QStringLiteral("1"));
    cboItemSize = combo(fraBarcode, "cboItemSize", true);
    cboItemColor = combo(fraBarcode, "cboItemColor", true);
    cboItemClass = combo(fraBarcode, "cboItemClass", true);
    txtBarcodeRemark = named<QPlainTextEdit>(fraBarcode, "txtBarcodeRemark");
    txtBarcodeRemark->setMaximumHeight(48);
    limitTextLength(txtBarcodeRemark, 200);
    bc->addWidget(grdBarcode, 0, 0, 1, 8);
    const QList<QPair<QString, QWidget *>> barcodeFields = {
        {QStringLiteral("Barcode Reading"), txtBarcode}, {QStringLiteral("Pack UOM"), cboPackUom},
        {QStringLiteral("Unit Equivalent"), txtUnitEquivalent}, {QStringLiteral("Item Size"), cboItemSize},
        {QStringLiteral("Item Color"), cboItemColor}, {QStringLiteral("Item Class"), cboItemClass},
        {QStringLiteral("Remarks (Barcode)"), txtBarcodeRemark}};
    int bcCol = 0;
    for (const auto &[caption, w] : barcodeFields) {
        bc->addWidget(new QLabel(caption, fraBarcode), 1, bcCol);
        bc->addWidget(w, 2, bcCol++);
    }
    grdString = named<FlexGrid>(fraInventory2, "grdString");
    lblDataType = named<QLabel>(fraInventory2, "lblDataType");
    lblDataType->setText(QStringLiteral("Data Type"));
    txtDataString = named<QPlainTextEdit>(fraInventory2, "txtDataString");
    txtDataString->setMaximumHeight(60);
    i2->addWidget(fraBarcode, 0, 0, 1, 2);
    i2->addWidget(new QLabel(QStringLiteral("String Data ID"), fraInventory2), 1, 0);
    i2->addWidget(grdString, 2, 0);
    i2->addWidget(lblDataType, 1, 1);
    i2->addWidget(txtDataString, 2, 1);
    connect(grdBarcode, &FlexGrid::clicked, this, [this] { grdBarcode_Click(); });
    connect(grdString, &FlexGrid::clicked, this, [this] { grdString_Click(); });
    limitTextLength(txtDataString, 500);
    connect(txtDataString, &QPlainTextEdit::textChanged, this, [this] {
        if (m_dataRow > 0 && m_dataRow < grdString->Rows())
            grdString->setTextMatrix(m_dataRow, 2, txtDataString->toPlainText());
    });

    fraPickLocation = named<QGroupBox>(holder, "fraPickLocation");
    fraPickLocation->setTitle(QStringLiteral("Pickfaces Maintenance"));
    auto *pk = new QGridLayout(fraPickLocation);
    grdPickLocation = named<FlexGrid>(fraPickLocation, "grdPickLocation");
    cboWarehouse = combo(fraPickLocation, "cboWarehouse", false);
    cboLocation = combo(fraPickLocation, "cboLocation", true);
    cboPickGrade = combo(fraPickLocation, "cboPickGrade", true);
    cboPickUOM = combo(fraPickLocation, "cboPickUOM", false);
    txtMaxQty = named<QLineEdit>(fraPickLocation, "txtMaxQty");
    txtReplenish = named<QLineEdit>(fraPickLocation, "txtReplenish");
    chkPreferLocation = named<QCheckBox>(fraPickLocation, "chkPreferLocation");
    chkPreferLocation->setText(QStringLiteral("Preferred Putaway"));
    pk->addWidget(grdPickLocation, 0, 0, 1, 8);
    const QList<QPair<QString, QWidget *>> pickFields = {
        {QStringLiteral("Warehouse"), cboWarehouse}, {QStringLiteral("Location"), cboLocation},
        {QStringLiteral("Pick Grade"), cboPickGrade}, {QStringLiteral("Pick UOM"), cboPickUOM},
        {QStringLiteral("Replenish Quantity"), txtMaxQty}, {QStringLiteral("Replenish Level"), txtReplenish}};
    int pc = 0;
    for (const auto &[caption, w] : pickFields) {
        pk->addWidget(new QLabel(caption, fraPickLocation), 1, pc);
        pk->addWidget(w, 2, pc++);
    }
    pk->addWidget(chkPreferLocation, 2, pc);
    connect(grdPickLocation, &FlexGrid::clicked, this, [this] { grdPickLocation_Click(); });
    for (QLineEdit *box : {txtMaxQty, txtReplenish})
        connect(box, &QLineEdit::editingFinished, this,
                [box] { box->setText(master::plainNumber(To_Number(box->text()))); });

    fraStockOwner = named<QGroupBox>(holder, "fraStockOwner");
    auto *so = new QGridLayout(fraStockOwner);
    grdStockOwner = named<FlexGrid>(fraStockOwner, "grdStockOwner");
    cboCodeOwner = combo(fraStockOwner, "cboCodeOwner", true);
    txtCodeOwner = named<QLineEdit>(fraStockOwner, "txtCodeOwner");
    txtxRef = named<QLineEdit>(fraStockOwner, "txtxRef");
    txtXRefDescr = named<QLineEdit>(fraStockOwner, "txtXRefDescr");
    cboRefCurrency = combo(fraStockOwner, "cboRefCurrency", true);
    txtUnitPrice = named<QLineEdit>(fraStockOwner, "txtUnitPrice");
    txtLeadTime = named<QLineEdit>(fraStockOwner, "txtLeadTime");
    lblLeadTime = named<QLabel>(fraStockOwner, "lblLeadTime");
    lblLeadTime->setText(QStringLiteral("LeadTime (days)"));
    so->addWidget(grdStockOwner, 0, 0, 1, 8);
    const QList<QPair<QString, QWidget *>> ownerFields = {
        {QStringLiteral("Customer"), cboCodeOwner}, {QStringLiteral("Name"), txtCodeOwner},
        {QStringLiteral("Customer Parts Number"), txtxRef}, {QStringLiteral("Description"), txtXRefDescr},
        {QStringLiteral("Currency"), cboRefCurrency}, {QStringLiteral("Unit Price"), txtUnitPrice}};
    int oc = 0;
    for (const auto &[caption, w] : ownerFields) {
        auto *label = new QLabel(caption, fraStockOwner);
        label->setObjectName(QStringLiteral("lblCustomer%1").arg(oc));
        so->addWidget(label, 1, oc);
        so->addWidget(w, 2, oc++);
    }
    so->addWidget(lblLeadTime, 1, oc);
    so->addWidget(txtLeadTime, 2, oc);
    connect(grdStockOwner, &FlexGrid::clicked, this, [this] { grdStockOwner_Click(); });
    connect(txtxRef, &QLineEdit::textChanged, this, [this] {
        const int limit = productLength();
        if (txtxRef->text().trimmed().size() > limit) {
            master::titledBox(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(limit)
                         + QStringLiteral(" characters max."),
                     Msg::Critical);
            txtxRef->setText(txtxRef->text().left(limit));
        }
    });
    connect(txtLeadTime, &QLineEdit::textEdited, this,
            [this] { txtLeadTime->setText(master::plainNumber(To_Number(txtLeadTime->text()))); });
    connect(cboCodeOwner->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cboCodeOwner->currentText().trimmed().isEmpty() || !Customer_Owner_Client)
            return;
        if (txtxRef->text().trimmed().isEmpty())
            txtxRef->setText(static_cast<QComboBox *>(field.value(QStringLiteral("cboAlternate")))->currentText());
        if (txtXRefDescr->text().trimmed().isEmpty())
            txtXRefDescr->setText(cboItemDescription->currentText());
    });

    fraUDF = named<QGroupBox>(holder, "fraUDF");
    fraUDF->setTitle(QStringLiteral("UDF Attributes"));
    auto *ud = new QGridLayout(fraUDF);
    grdUDF = named<FlexGrid>(fraUDF, "grdUDF");
    txtUDFcode = named<QLineEdit>(fraUDF, "txtUDFcode");
    txtUDFDescr = named<QLineEdit>(fraUDF, "txtUDFDescr");
    txtUDFcode->setReadOnly(true), txtUDFDescr->setReadOnly(true);
    cboUDFvalue = combo(fraUDF, "cboUDFvalue", true);
    ud->addWidget(grdUDF, 0, 0, 1, 6);
    ud->addWidget(new QLabel(QStringLiteral("Attribute Code"), fraUDF), 1, 0);
    ud->addWidget(txtUDFcode, 1, 1);
    ud->addWidget(txtUDFDescr, 1, 2, 1, 2);
    ud->addWidget(new QLabel(QStringLiteral("Attribute Value"), fraUDF), 1, 4);
    ud->addWidget(cboUDFvalue, 1, 5);
    connect(grdUDF, &FlexGrid::clicked, this, [this] { grdUDF_Click(); });

    fraWarranty = named<QGroupBox>(holder, "fraWarranty");
    fraWarranty->setTitle(QStringLiteral("Warranty Maintenance"));
    auto *wa = new QGridLayout(fraWarranty);
    txtParts = named<QLineEdit>(fraWarranty, "txtParts");
    txtService = named<QLineEdit>(fraWarranty, "txtService");
    txtKey = named<QLineEdit>(fraWarranty, "txtKey");
    txtPartsExt = named<QLineEdit>(fraWarranty, "txtPartsExt");
    txtServiceExt = named<QLineEdit>(fraWarranty, "txtServiceExt");
    txtKeyExt = named<QLineEdit>(fraWarranty, "txtKeyExt");
    for (QLineEdit *box : {txtParts, txtService, txtKey, txtPartsExt, txtServiceExt, txtKeyExt})
        box->setMaxLength(3);
    txtKeyComponent = named<QLineEdit>(fraWarranty, "txtKeyComponent");
    txtKeyComponent->setMaxLength(200);
    txtManufacturer = named<QLineEdit>(fraWarranty, "txtManufacturer");
    txtManufacturer->setReadOnly(true);
    cboManufacturer = combo(fraWarranty, "cboManufacturer", false);
    cboDepartment = combo(fraWarranty, "cboDepartment", false);
    cboCertificate = combo(fraWarranty, "cboCertificate", false);
    cboCommission = combo(fraWarranty, "cboCommission", false);
    // The periods and the key components in their frame; the model description
    // and the spare parts list are shown, not kept.
    auto *periods = named<QGroupBox>(fraWarranty, "fraWarrantyPeriods");
    periods->setTitle(QStringLiteral("Warranty Periods and Key Components"));
    auto *pe = new QGridLayout(periods);
    for (QLineEdit *box : {txtParts, txtService, txtKey, txtPartsExt, txtServiceExt, txtKeyExt, txtKeyComponent})
        box->setParent(periods);
    for (QLineEdit *box : {txtParts, txtService, txtKey, txtPartsExt, txtServiceExt, txtKeyExt})
        box->setAlignment(Qt::AlignRight);
    pe->addWidget(new QLabel(QStringLiteral("Parts"), periods), 0, 1);
    pe->addWidget(new QLabel(QStringLiteral("Service"), periods), 0, 2);
    pe->addWidget(new QLabel(QStringLiteral("Key Parts"), periods), 0, 3);
    pe->addWidget(new QLabel(QStringLiteral("Initial (Months)"), periods), 1, 0);
    pe->addWidget(txtParts, 1, 1), pe->addWidget(txtService, 1, 2), pe->addWidget(txtKey, 1, 3);
    pe->addWidget(new QLabel(QStringLiteral("Extension (Months)"), periods), 2, 0);
    pe->addWidget(txtPartsExt, 2, 1), pe->addWidget(txtServiceExt, 2, 2), pe->addWidget(txtKeyExt, 2, 3);
    pe->addWidget(new QLabel(QStringLiteral("Key Components Description"), periods), 3, 0);
    pe->addWidget(txtKeyComponent, 3, 1, 1, 3);
    wa->addWidget(periods, 0, 0, 4, 4);
    txtModel = makeLineEdit(fraWarranty, QStringLiteral("txtModel"), 80, QStringLiteral("Product description"));
    addField(wa, 8, 0, QStringLiteral("Model Description"), txtModel, 3);
    auto *parts = named<QGroupBox>(fraWarranty, "fraPartList");
    parts->setTitle(QStringLiteral("Spare Parts List"));
    grdPartList = named<FlexGrid>(parts, "grdPartList");
    (new QVBoxLayout(parts))->addWidget(grdPartList);
    wa->addWidget(parts, 0, 4, 8, 1);
    wa->addWidget(new QLabel(QStringLiteral("Manufacturer"), fraWarranty), 4, 0);
    wa->addWidget(cboManufacturer, 4, 1), wa->addWidget(txtManufacturer, 4, 2, 1, 2);
    wa->addWidget(new QLabel(QStringLiteral("Department"), fraWarranty), 5, 0);
    wa->addWidget(cboDepartment, 5, 1);
    wa->addWidget(new QLabel(QStringLiteral("Certificate Type "), fraWarranty), 6, 0);
    wa->addWidget(cboCertificate, 6, 1);
    wa->addWidget(new QLabel(QStringLiteral("Commissions Type"), fraWarranty), 7, 0);
    wa->addWidget(cboCommission, 7, 1);
    connect(cboManufacturer, &QComboBox::currentIndexChanged, this, [this] {
        txtManufacturer->setText(cboManufacturer->currentIndex() < 0
                                     ? QString()
                                     : Get_Supplier_Name(client(), cboManufacturer->currentText()));
    });

    for (QWidget *w : {static_cast<QWidget *>(fraInventory2), static_cast<QWidget *>(fraPickLocation),
                       static_cast<QWidget *>(fraStockOwner), static_cast<QWidget *>(fraUDF),
                       static_cast<QWidget *>(fraWarranty)})
        v->addWidget(w);
    return holder;
}

// Tool tips of the record's controls.
void frmProduct::setToolTips()
{
    static const char *const tips[][2] = {
        {"chkZone", "Auto Storage Zone Allocation"}, {"cboCurrency", "Billing and Costing Currency"},
        {"chkBonded", "CAUTION: Item tagged as Bonded will ONLY be putaway to Bonded Zones"},
        {"chkCatchWeight", "Catch Weight Flag"}, {"cboCategory", "Category Code"},
        {"chkCountryOrigin", "Country of Origin Required"}, {"cboOriginCountry", "Default Country of Origin"},
        {"cboGrade", "Default Receiving Grade"}, {"chkExpiry", "Expiry / Used By Date"}, {"chkClass", "Item Class / Style"},
        {"chkDimensions", "Item Dimension - Width, Depth & Height"}, {"txtNetWeight", "Item unit Net Weight"},
        {"chkProd", "Manufactured / Production Date"}, {"txtPickTolerance", "Maximum OverPick Quantity"},
        {"txtMaxStock", "Maximum Stocking Level (Lowest UOM)"}, {"txtTolerance", "Maximum acceptable tolerance / difference"},
        {"txtReorder", "Minimum level for Reorder (lowest UOM)"}, {"chkNonStandardPack", "Multi PrePackQty Packaging"},
        {"txtStackFactor", "Number of Pallet can be stacked."}, {"txtNumSerial", "Number of Serial # EACH"},
        {"txtQuarantineDay", "Number of quarantine days"}, {"txtShipPacking", "Packing Requirement for Shipping"},
        {"txtPalletCfg", "Pallet Configuration (30 Char max)"},
        {"cboPickSeq", "Pick Sequence Based on item density * 1,000,000"}, {"txtPreAlert", "Pre-Alert before Expiry in Days"},
        {"cboProdGrp", "Product Grouping"}, {"txtSample", "Sample Size Required for QC (lowest UOM)"},
        {"cboBillingGrp", "Service Billing Group"}, {"txtShelfLife", "Shelf Life - Number of Days"},
        {"chkOwner", "Stock Owner Required During Receiving"}, {"mskHumidity", "Storage Humidity Requirement"},
        {"chkAmbiance", "Strict Ambiance Control Flag"}, {"cboSubCategory", "Sub Category Code"},
        {"chkSupplier", "Supplier Info Required"}, {"chkLot", "Lot Number"}, {"chkBatch", " Batch Number"},
        {"chkSize", "Item Size"}, {"chkColor", "Item Color"}, {"chkWeight", "Item Weight"}, {"cboStatus", "Product Status"},
        {"cboProductClass", "Product Class"}, {"cboBrand", "Brand"}, {"cboIMOclass", "IMO Classes"},
        {"txtHazChemCode", "HazChem Code"}, {"chkDGflag", "Dangerous Goods"}, {"mskDegreeFr", "Degree From"},
        {"mskDegreeTo", "Degree To"}};
    for (const auto &t : tips)
        if (QWidget *w = field.value(QString::fromLatin1(t[0])))
            w->setToolTip(QString::fromUtf8(t[1]));
    cboLanguage->setToolTip(QStringLiteral("Alternate Description Language"));
    txtUDFcode->setToolTip(QStringLiteral("Select Attribute Code by click on above list"));
    txtUDFDescr->setToolTip(QStringLiteral("Select Attribute Code by click on above list"));
    txtContent->setToolTip(QStringLiteral("Dutiable Volume"));
    txtPercentage->setToolTip(QStringLiteral("e.g. Perecent of Alcohol of volume..."));
    txtDutyRate->setToolTip(QStringLiteral("Duty Payable per unit (litre / stick)"));
    txtParts->setToolTip(QStringLiteral("General Parts Warranty Period"));
    txtService->setToolTip(QStringLiteral("Service Warranty Period"));
    txtKey->setToolTip(QStringLiteral("Key Component Warranty Period"));
    cboManufacturer->setToolTip(QStringLiteral("Supplier / Manufacturer"));
    txtMaxQty->setToolTip(QStringLiteral("Replenishment Quantity"));
    txtReplenish->setToolTip(QStringLiteral("Replenishment Level"));
    chkPreferLocation->setToolTip(QStringLiteral("Preferred Putaway Location during Receipt - 1 location per item"));
    cboPickUOM->setToolTip(QStringLiteral("Picking Unit"));
    cboPickGrade->setToolTip(QStringLiteral("Product Grade"));
}

// The unit type of the storage unit and of the loose unit stays blank.
void frmProduct::cboUOMtype_Click()
{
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

// A typed density sequence is taken when listed, or added when the user says so.
void frmProduct::cboPickSeq_LostFocus()
{
    auto *seq = static_cast<QComboBox *>(field.value(QStringLiteral("cboPickSeq")));
    const QString text = seq->currentText();
    if (text.trimmed().isEmpty() || Find_In_List(text, seq))
        return;
    if (Messages().showBox(Msg::YesNo, Program().App_Title, QStringLiteral("Add New Pick Sequence?")) == Msg::Yes) {
        seq->addItem(text);
        seq->setCurrentIndex(seq->count() - 1);
        return;
    }
    Messages().showBox(Msg::Exclamation, Program().App_Title, QStringLiteral("Specified Product PickSequence Not Defined."));
    seq->setCurrentIndex(-1);
    seq->setEditText(QString());
}

// The code boxes open their lookups instead of a list of their own.
void frmProduct::setupLookups()
{
    auto lookup = [this](const char *name) { return findChild<LookupCombo *>(QString::fromLatin1(name)); };
    const struct
    {
        const char *control, *group;
    } parameterLists[] = {{"cboOriginCountry", "COUNTRY"}, {"cboABCclass", "ABC CLASS"}, {"cboABCvalue", "ABC VALUE"},
                          {"cboProductClass", "PRODUCT CLASS"}, {"cboGrade", "GRADE"}, {"cboStatus", "PRODUCT STATUS"},
                          {"cboProdGrp", "Product Group"}, {"cboCategory", "Category"},
                          {"cboSubCategory", "Sub Category"}, {"cboSubCategory1", "Category 1"},
                          {"cboSubCategory2", "Category 2"}, {"cboSubCategory3", "Category 3"},
                          {"cboSubCategory4", "Category 4"}, {"cboSubCategory5", "Category 5"},
                          {"cboBrand", "BRAND"}, {"cboHScode", "HS_CODE"}, {"cboHSCodeRegion", "HS_CODE_REGION"},
                          {"cboCurrency", "CURRENCY"}, {"cboItemSize", "ITEM_SIZE"}, {"cboItemColor", "COLOR"},
                          {"cboItemClass", "ITEM_CLASS"}, {"cboPickGrade", "GRADE"}, {"cboRefCurrency", "CURRENCY"}};
    for (const auto &p : parameterLists)
        if (LookupCombo *box = lookup(p.control)) {
            const QString group = QString::fromLatin1(p.group);
            box->onDropDown = [box, group] { Select_Parameter(group, box); };
        }
    if (LookupCombo *group = lookup("cboProdGrp"))
        group->onDropDown = [this, group] {
            Select_Parameter(QStringLiteral("Product Group"), group);
            cmdPGSizeColorClass->setEnabled(!group->currentText().trimmed().isEmpty());
        };
    if (LookupCombo *imo = lookup("cboIMOclass"))
        imo->onDropDown = [this] { cboIMOclass_DropDown(); };
    if (LookupCombo *bill = lookup("cboBillingGrp"))
        bill->onDropDown = [this, bill] {
            QStringList keys{client()};
            while (keys.size() < 15)
                keys << QString();
            Popup_Select_Row(QStringLiteral("BILL GROUP"), bill, keys);
        };
    if (LookupCombo *box = lookup("cboClient"))
        box->onDropDown = [this, box] {
            QString search = box->currentText();
            Select_Client(box, search, QStringLiteral("CODE"));
            cmdClear();
        };
    if (LookupCombo *box = lookup("cboItem"))
        box->onDropDown = [this, box] {
            Loaded_Client = client();
            Loaded_Item = item();
            QString search = box->currentText();
            Select_Item(box, client(), search, QStringLiteral("ALL"), QStringLiteral("ALL"), cboItemDescription);
            Get_Product();
        };
    for (const auto &[name, mode] : {std::pair{"cboItemDescription", "D"}, std::pair{"cboAlternate", "A"}})
        if (LookupCombo *box = lookup(name)) {
            const QString searchMode = QString::fromLatin1(mode);
            box->onDropDown = [this, box, searchMode] {
                Loaded_Client = client();
                Loaded_Item = item();
                QString search = box->currentText();
                Select_Item(cboItem, client(), search, searchMode, QStringLiteral("ALL"), cboItemDescription);
                if (!item().isEmpty()) {
                    Loaded_Item.clear();
                    Get_Product();
                }
            };
        }
    if (LookupCombo *box = lookup("cboImageFile"))
        box->onDropDown = [this, box] {
            const QString chosen = chooseOpenFile(this, QStringLiteral("Image Filename"));
            if (chosen.isEmpty())
                return;
            // Kept relative to the image folder when it lies under it.
            Set_Combo_Text(box, Strip_Path_Prefix(chosen, Current_Login() ? Current_Login()->ImagePath : QString()));
        };
    if (LookupCombo *box = lookup("cboSubstitute"))
        box->onDropDown = [this, box] {
            if (item().isEmpty())
                return;
            QString search = box->currentText();
            Select_Item(box, client(), search, QStringLiteral("ALL"), QStringLiteral("ALL"));
            if (box->currentText() == cboItem->currentText()) {
                box->clear();
                Show_Message(QStringLiteral("Item Code cannot be substitute to itself"), {}, Msg::Critical);
            }
        };
    if (LookupCombo *box = lookup("cboLocation"))
        box->onDropDown = [this, box] {
            if (Tab_Key == QLatin1String("PICKFACE"))
                Popup_Select(QStringLiteral("PICKFACE"), box, client(), item(), cboWarehouse->currentText());
        };
    if (LookupCombo *box = lookup("cboCodeOwner"))
        box->onDropDown = [this, box] {
            if (Tab_Key == QLatin1String("OWNER"))
                Select_Customer(box, client(), box->currentText(), QStringLiteral("CODE"), txtCodeOwner);
            else if (Tab_Key == QLatin1String("SUPPLIER"))
                Select_Supplier(box, client(), box->currentText(), QStringLiteral("APPROVED"), txtCodeOwner);
        };
    if (LookupCombo *box = lookup("cboUDFvalue"))
        box->onDropDown = [this, box] {
            const QString code = txtUDFcode->text();
            if (code == QLatin1String("DEPT_CODE"))
                Select_Parameter(QStringLiteral("DEPARTMENT"), box);
            else if (code == QLatin1String("PICK_METHOD"))
                Select_Parameter(QStringLiteral("PICK METHOD"), box);
            else if (code == QLatin1String("PRIMARY_SUPPLIER")) {
                QStringList keys{client(), QString(), QStringLiteral("APPROVED")};
                while (keys.size() < 15)
                    keys << QString();
                Popup_Select_Row(QStringLiteral("SUPPLIER"), box, keys);
            } else {
                box->QComboBox::showPopup();
            }
        };
}

// ---------------------------------------------------------------- load and activation

void frmProduct::Form_Load()
{
    First_Activation = true;
    m_loadingTabs = true;
    Load_Parameter_Tabs(tabPage, QStringLiteral("PRODUCTDEFN"), QStringLiteral("DS"));
    m_loadingTabs = false;
    Setup_Gridbox(QStringLiteral("PRODUCTUOM"), 0, grdUOM, this);
    Setup_Gridbox(QStringLiteral("PRODUCTZONE"), 0, grdZones, this);
    Setup_Gridbox(QStringLiteral("PRODUCT"), 0, grdStockOwner, this);
    Setup_Gridbox(QStringLiteral("PRODUCTBARCODE"), 0, grdBarcode, this);
    Setup_Gridbox(QStringLiteral("PRODUCTUDF"), 0, grdUDF, this);
    Setup_Gridbox(QStringLiteral("PRODUCTSTRING"), 0, grdString, this);
    Setup_Gridbox(QStringLiteral("CRMPARTSLIST"), 1, grdPartList, this);
    Default_Current_Client(cboClient);
    Load_All_UOM_Combo(cboPacking);
    Load_All_UOM_Combo(cboUnit);
    Load_Parameter_Combo(cboUOMtype, QStringLiteral("UOM_TYPE"), true);
    cboUOMtype->insertItem(0, QString());
    cboUOMtype->setCurrentIndex(0);
    Default_Pallet = Read_System_Config(QStringLiteral("DEFAULT PALLET"), QString()) == QLatin1String("Y");
    static_cast<QCheckBox *>(field.value(QStringLiteral("chkDGflag")))->setChecked(false);
    Set_Control_Enabled(field.value(QStringLiteral("txtHazChemCode")), false);
    Set_Control_Enabled(field.value(QStringLiteral("cboIMOclass")), false);
    tabSerial->setCurrentIndex(0);
    Set_Control_Enabled(field.value(QStringLiteral("txtNumSerial")), false);
    cmdAutoCalcDim->setEnabled(false);
    field.value(QStringLiteral("chkBonded"))
        ->setEnabled(!Read_System_Config(QStringLiteral("BONDED RCPTGRADE"), QString()).trimmed().isEmpty());
    Select_Tab(Find_Tab(QStringLiteral("BASIC"), tabPage));
    tabPage_Click();
    Set_New_Item_Defaults();
    Load_Validation_Code_Combo(cboLanguage, QStringLiteral("Code"), QStringLiteral("Language"));
    cmdClear();
}

void frmProduct::Form_Activate()
{
    const QString tag = Tag(this);
    setToolbarLetters(readOnly() ? QStringLiteral("CGO") : QStringLiteral("CGODS"));
    Set_Toolbar(objectName(), windowTitle(), toolbarLetters());
    if (!First_Activation)
        return;
    First_Activation = false;
    m_loadingTabs = true;
    if (tag == QLatin1String("g_fItem"))
        Load_Form_Control_Tabs(tabPage, QStringLiteral("mnuItem"));
    else if (tag == QLatin1String("g_fVMIproduct"))
        Load_Form_Control_Tabs(tabPage, QStringLiteral("mnuItemLite"));
    m_loadingTabs = false;
    // Read only follows the mode tag and covers every page.
    Edit_Allowed = !readOnly();
    Enable_Product_Frames(Edit_Allowed);
    Select_Tab(Find_Tab(QStringLiteral("BASIC"), tabPage));
    tabPage_Click();
}

void frmProduct::Enable_Product_Frames(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(fraUOM), static_cast<QWidget *>(fraStorage),
                       static_cast<QWidget *>(fraBasic), static_cast<QWidget *>(fraInventory),
                       static_cast<QWidget *>(fraBarcode), static_cast<QWidget *>(fraPickLocation),
                       static_cast<QWidget *>(fraUDF), static_cast<QWidget *>(fraStockOwner)})
        w->setEnabled(enabled);
    if (!enabled) {
        fraInventory2->setEnabled(false);
        fraWarranty->setEnabled(false);
        cmdFileAttachment->setEnabled(false);
    }
}

void frmProduct::Enable_UOM_Frame(int zoneRows)
{
    fraUOM->setTitle(Translate(QStringLiteral("Packaging UOM Definition")));
    lblUOM->setText(Translate(zoneRows < 2 ? QStringLiteral("Specify Storage Zones to enable")
                                           : QStringLiteral("Lowest UOM cannot be changed when active")));
    fraUOM->setEnabled(zoneRows > 1 && Edit_Allowed);
}

void frmProduct::Select_Tab(int position)
{
    if (position < 1 || position > tabPage->count())
        return;
    if (tabPage->currentIndex() != position - 1)
        tabPage->setCurrentIndex(position - 1); // runs the click rule
}

void frmProduct::tabPage_Click()
{
    const int index = tabPage->currentIndex();
    Tab_Key = index >= 0 ? tabKey(tabPage, index + 1).toUpper() : QString();
    if (Tab_Key != QLatin1String("BASIC") && !Tab_Key.isEmpty()) {
        bool refused = false;
        if (client().isEmpty() || item().isEmpty()) {
            Show_Message(QStringLiteral("Please specify Client and Item No."), {}, Msg::Critical);
            refused = true;
        }
        if (New_Item) {
            Show_Message(QStringLiteral("Please save new item code first"), {}, Msg::Critical);
            refused = true;
        }
        if (refused) {
            Select_Tab(1);
            return;
        }
    }
    const QString key = Tab_Key;
    if (key == QLatin1String("PICKFACE")) {
        cboLocation->clear();
        cboLocation->setEditText(QString());
        Load_Warehouse_Combo(cboWarehouse, client(), item());
        Load_Pickfaces();
    } else if (key == QLatin1String("OWNER") || key == QLatin1String("SUPPLIER")) {
        const bool owner = key == QLatin1String("OWNER");
        Clear_Owner_Grid();
        fraStockOwner->setTitle(Translate(owner ? QStringLiteral("Customer SKU / Stock Owner") : QStringLiteral("Supplier SKU")));
        findChild<QLabel *>(QStringLiteral("lblCustomer0"))->setText(Translate(owner ? QStringLiteral("Customer") : QStringLiteral("Supplier")));
        findChild<QLabel *>(QStringLiteral("lblCustomer2"))
            ->setText(Translate(owner ? QStringLiteral("Customer Parts Number") : QStringLiteral("Supplier Parts Number")));
        lblLeadTime->setVisible(!owner);
        txtLeadTime->setVisible(!owner);
        if (owner)
            txtLeadTime->clear();
        Load_Partner_Codes();
    } else if (key == QLatin1String("UDF")) {
        Load_UDF_Attributes();
    } else if (key == QLatin1String("WARRANTY")) {
        Load_Supplier_Combo(cboManufacturer, client(), true);
        Load_Department_Combo(cboDepartment);
        Load_Parameter_Combo(cboCommission, QStringLiteral("COMMISSION_TYPE"), true);
        Load_Parameter_Combo(cboCertificate, QStringLiteral("CERTIFICATE_TYPE"), true);
        Load_Warranty_Attributes();
    }
    fraBasic->setVisible(key == QLatin1String("BASIC") || key.isEmpty());
    fraInventory->setVisible(key == QLatin1String("INVENTORY"));
    fraInventory2->setVisible(key == QLatin1String("INVENTORY2"));
    fraPickLocation->setVisible(key == QLatin1String("PICKFACE"));
    fraStockOwner->setVisible(key == QLatin1String("OWNER") || key == QLatin1String("SUPPLIER"));
    fraUDF->setVisible(key == QLatin1String("UDF"));
    fraWarranty->setVisible(key == QLatin1String("WARRANTY"));
    cboItem->lineEdit()->setReadOnly(key != QLatin1String("BASIC") && !key.isEmpty());
    cmdUOMSetupHelp->setVisible(key == QLatin1String("BASIC"));
    Shown_Tab_Key = Tab_Key;
}

void frmProduct::setItemLabelRed(bool red)
{
    lblItemCode->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

void frmProduct::cboItem_Changed()
{
    const int limit = productLength();
    if (cboItem->currentText().trimmed().size() > limit) {
        master::titledBox(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(limit)
                     + QStringLiteral(" characters max."),
                 Msg::Critical);
        cboItem->setEditText(cboItem->currentText().left(limit));
    }
    cboClient->setEnabled(cboItem->currentText().isEmpty());
}

void frmProduct::cboItem_LostFocus()
{
    if (item().isEmpty())
        return;
    New_Item = cboItem->currentText() != Tag(cboItem);
    if (New_Item) {
        setItemLabelRed(true);
        Loaded_Item.clear();
    }
}

void frmProduct::cboClient_LostFocus()
{
    if (!client().isEmpty())
        cboClient->setToolTip(Get_Client_Field(client(), QStringLiteral("client_name")));
    Customer_Owner_Client = Get_Client_Field(client(), QStringLiteral("customer_owner")) == QLatin1String("Y");
    auto *seq = static_cast<QComboBox *>(field.value(QStringLiteral("cboPickSeq")));
    seq->clear();
    if (auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_density_sequence_get")).arg(client(), C)))
        for (int r = 0; r < rows->rowCount(); ++r)
            seq->addItem(master::plainNumber(To_Number(rows->text(r, u"Pick_Seq"))));
    seq->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- commands

void frmProduct::cmdGet()
{
    tabPage->setEnabled(false);
    Units_Changed = false;
    Loaded_Client.clear();
    Loaded_Item.clear();
    Get_Product();
    QApplication::processEvents();
    tabPage->setEnabled(true);
}

void frmProduct::Get_Product()
{
    const QString c = client(), i = item();
    if (c.isEmpty() || i.isEmpty())
        return;
    if (c == Loaded_Client && i == Loaded_Item)
        return;
    Loaded_Client = c;
    Loaded_Item = i;
    Clear_Product_Fields();
    if (Load_Product()) {
        setTag(cboItem, cboItem->currentText());
        Load_Product_Zoning();
        Load_Product_UOM();
        Load_Data_Strings();
        Load_UOM_Combo(cboPickUOM, cboClient->currentText(), cboItem->currentText());
        Remove_List_Item(QStringLiteral("PALLET"), cboPickUOM);
        Find_In_List(Get_Whole_Loose_UOM(c, i), cboPickUOM);
        Load_Partner_Codes();
        Load_Barcodes();
        cboItem->lineEdit()->setReadOnly(Tab_Key != QLatin1String("BASIC"));
        cboClient->setEnabled(cboItem->currentText().isEmpty());
        Load_Alternate_Description(Current_Login() ? Current_Login()->User_Language : QString());
        Load_Duty_Parameters();
    }
    Enable_UOM_Frame(grdZones->Rows());
    // Found or not, the item box leaves the tab order until the next clear.
    cboItem->setFocusPolicy(Qt::ClickFocus);
    New_Item = false;
    setItemLabelRed(false);
}

void frmProduct::cmdClear()
{
    const QString key = Tab_Key;
    if (key == QLatin1String("BASIC") || key == QLatin1String("INVENTORY")) {
        Clear_Product();
        Units_Changed = false;
    } else if (key == QLatin1String("INVENTORY2")) {
        Clear_Barcode_Fields();
    } else if (key == QLatin1String("UDF")) {
        cboUDFvalue->clear();
        setTag(cboUDFvalue, QString());
        txtUDFcode->clear();
        txtUDFDescr->clear();
    } else if (key == QLatin1String("PICKFACE")) {
        Clear_Pickface_Fields();
    } else if (key == QLatin1String("OWNER") || key == QLatin1String("SUPPLIER")) {
        Clear_Owner_Fields();
    } else if (key == QLatin1String("WARRANTY")) {
        Clear_Warranty_Fields();
    }
}

void frmProduct::Clear_Product()
{
    cboItem->clear();
    cboItem->setEditText(QString());
    setTag(cboItem, QString());
    Loaded_Item.clear();
    cboClient->setEnabled(true);
    Clear_Product_Fields();
    Clear_Owner_Grid();
    Clear_Warranty_Fields();
    static_cast<QCheckBox *>(field.value(QStringLiteral("chkDGflag")))->setChecked(false);
    Select_Tab(1);
    Enable_UOM_Frame(grdZones->Rows());
    cboItem->setFocusPolicy(Qt::StrongFocus);
    New_Item = false;
    setItemLabelRed(false);
}

void frmProduct::cmdSave()
{
    if (readOnly())
        return;
    const QString key = Tab_Key;
    if (key == QLatin1String("BASIC") || key == QLatin1String("INVENTORY") || key == QLatin1String("INVENTORY2")) {
        if (key == QLatin1String("INVENTORY2") && Barcode_Lacks_Pack_Unit())
            return;
        if (ProductUpdate()) {
            // A refused barcode keeps its entry: the item is not read again over it.
            const bool barcodeSaved = key != QLatin1String("INVENTORY2") || Save_Barcode();
            New_Item = false;
            setItemLabelRed(false);
            if (Units_Changed
                && Show_Message(Translate(QStringLiteral("Update transactions history's UOM dimensions and weight?")), {},
                                Msg::YesNo + Msg::Question + Msg::DefaultButton2)
                       == Msg::Yes)
                master::correctTransactionsHistory(client(), item());
            if (barcodeSaved)
                cmdGet();
        }
    } else if (key == QLatin1String("PICKFACE")) {
        Save_Pickface();
    } else if (key == QLatin1String("UDF")) {
        Save_UDF_Attribute(cboUDFvalue->currentText());
    } else if (key == QLatin1String("OWNER") || key == QLatin1String("SUPPLIER")) {
        Save_Partner_Code();
    } else if (key == QLatin1String("WARRANTY")) {
        Save_Warranty_Attributes();
    }
    QApplication::processEvents();
}

void frmProduct::cmdDelete()
{
    if (readOnly())
        return;
    const QString key = Tab_Key;
    if (key == QLatin1String("BASIC") || key == QLatin1String("INVENTORY"))
        Delete_Product();
    else if (key == QLatin1String("PICKFACE"))
        Delete_Pickface();
    else if (key == QLatin1String("INVENTORY2"))
        Delete_Barcode();
    else if (key == QLatin1String("OWNER") || key == QLatin1String("SUPPLIER"))
        Delete_Partner_Code();
}

void frmProduct::Delete_Product()
{
    // A blank key deletes nothing and is said so, before any question.
    if (client().isEmpty() || item().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Client and Item No."), {}, Msg::Critical);
        return;
    }
    if (Messages().showBox(Msg::YesNo + Msg::Exclamation, Program().App_Title,
                           QStringLiteral("Confirm Deletion of Item Code?"))
        != Msg::Yes)
        return;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_product"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C).arg(userId(), C));
    if (!rows || rows->isEmpty())
        return;
    if (rows->text(0, u"SQLstatus").toInt() < 0) {
        Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), Msg::Critical);
        return;
    }
    cmdClear();
}

void frmProduct::cmdPostIt()
{
    Show_PostIt(cboClient->currentText(), QStringLiteral("PRODUCT"), cboItem->currentText(), false);
}

} // namespace wms

#include "moc_frmProduct.cpp"
