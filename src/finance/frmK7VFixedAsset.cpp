/*
 * Keeps a company's fixed assets: lists them, shows one for editing, proposes its yearly
 * depreciation, and saves or deletes it. A company chosen or typed fills the grid, and a row
 * clicked or an asset ID typed brings that asset's stored values into the boxes. Company and asset
 * ID together form the key, which m_shown follows to ask before edits are lost or another stored
 * asset is overwritten. The depreciation is worked out by a free function from the texts in the
 * boxes. Saving and deleting both read the list again, which needs a company in its box first.
 */
#include "finance/frmK7VFixedAsset.h"

#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/DateBox.h"
#include "core/NumberText.h"
#include "core/ControlEvents.h"
#include "core/Decimal.h"
#include "core/DocumentFind.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VFixedAsset);

namespace {
using TypeCode::C;
using TypeCode::N;

// The two method codes that have a formula. They are compared exactly, upper case included, when
// the amount is worked out, when boxes are enabled and when a save checks its required boxes.
const QString kStraightLine = QStringLiteral("STRAIGHT_LINE");
const QString kReducingBalance = QStringLiteral("REDUCING_BALANCE");

// The register's plain DELETE runs as a procedure that checks the screen's
// right and answers whether a row went.
const bool deleteRegistered = [] {
    // The wording follows the statement cmdDelete builds, with the company and the asset ID as
    // placeholders in that order, so the two have to change together.
    CallTextDialect::registerStatement(QStringLiteral("delete from acc_fixed_asset where company = ? and asset_id = ?"),
                                       QStringLiteral("select * from acc_fixed_asset_delete($1, $2)"));
    // The value only gives the constant something to hold. The registration is the side effect of
    // initialising it, which happens once, outside any instance of the screen.
    return true;
}();

// Only the look is set here. Restricting what can be typed is a separate step, so a caller follows
// this with takeNumbersOnly.
QLineEdit *numberBox(QWidget *parent, const QString &name, const QString &toolTip = {})
{
    QLineEdit *box = makeLineEdit(parent, name, 20, toolTip);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Text made of spaces alone counts as blank, so it does not satisfy a required box.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}
} // namespace

// Works from texts and touches no control. An empty bookValue means the asset has not been
// depreciated yet, and amount is handed back unchanged wherever no formula applies.
QString depreciationAmount(const QString &method, const QString &purchasePrice, const QString &period,
                           const QString &rate, const QString &residualValue, const QString &amount,
                           const QString &bookValue)
{
    const Decimal residual = To_Decimal(residualValue);
    if (method == kStraightLine) {
        const Decimal years = To_Decimal(period);
        // Without a period there is nothing to divide by, so the amount already there stays.
        if (years.isZero())
            return amount;
        const Decimal base = To_Decimal(purchasePrice) - residual;
        // Equal parts of the price less the residual: 10000 with a residual of 1000 over 5 years
        // gives 9000 / 5 = 1800. A residual above the price gives zero, not a negative amount.
        return (base < Decimal() ? Decimal() : base).divided(years).shown();
    }
    if (method == kReducingBalance) {
        // The first charge is taken on the purchase price, later ones on what the asset is still
        // worth. A book value of "0" is not empty, so it is used as zero and does not fall back to
        // the price.
        const Decimal book = To_Decimal(bookValue.trimmed().isEmpty() ? purchasePrice : bookValue);
        const Decimal above = book - residual;
        // The rate is a percentage of the whole book value, without taking off the residual first:
        // 10000 at 20 gives 2000.
        const Decimal proposed = (book * To_Decimal(rate)).divided(Decimal(100));
        // The book value is already below the residual, so nothing more is written off.
        if (above < Decimal())
            return Decimal().shown();
        // The last charge stops at the residual. With a book value of 1500, a residual of 1000 and
        // a rate of 40, the proposed 600 is cut to the 500 that remains.
        return (proposed < above ? proposed : above).shown();
    }
    return amount;
}

// m_shown is built before the boxes exist, so its functions capture this and read the boxes only
// when called. They must not run until the body below has created cboCompany and txtAssetID.
frmK7VFixedAsset::frmK7VFixedAsset(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Asset"), [this] { return recordKeyOf({cboCompany->currentText().trimmed(), txtAssetID->text().trimmed()}); },
              [this] {
                  // The same two-argument call that cmdGet loads from: a row in the answer means
                  // this company and ID are already stored.
                  return anyRow(Procedure_Call_Text(QStringLiteral("acc_fixed_asset_get"))
                                    .arg(cboCompany->currentText(), C)
                                    .arg(txtAssetID->text(), C));
              },
              [this] { cmdGet(); })
{
    setObjectName(QStringLiteral("frmK7VFixedAsset"));
    setWindowTitle(QStringLiteral("Fixed Assets Registry"));
    setToolbarLetters(QStringLiteral("CGSD"));
    setCaptionFromStatusBar(true);

    auto *fraCompany = makeFrame(this, QStringLiteral("fraCompany"), QStringLiteral("Company"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    txtCompanyName = makeLineEdit(fraCompany, QStringLiteral("txtCompanyName"));
    makeReadOnly(txtCompanyName);
    auto *head = new QHBoxLayout(fraCompany);
    head->addWidget(cboCompany);
    head->addWidget(txtCompanyName, 1);

    auto *fraAsset = makeFrame(this, QStringLiteral("fraAsset"));
    txtAssetID = makeLineEdit(fraAsset, QStringLiteral("txtAssetID"), 20, QStringLiteral("Leave BLANK for System Generated"));
    upperCaseTyping(txtAssetID);
    txtAssetDescr = makeNamed<QPlainTextEdit>(fraAsset, QStringLiteral("txtAssetDescr"));
    txtAssetDescr->setMaximumHeight(60);
    cboAssetGroup = makeCombo(fraAsset, QStringLiteral("cboAssetGroup"), false);
    cboDepartment = makeCombo(fraAsset, QStringLiteral("cboDepartment"), false);
    // Blank for an asset stored without its purchase date (a new one starts at today).
    dtpPurchaseDate = makeDateBox(fraAsset, QStringLiteral("dtpPurchaseDate"), true);
    txtPurchaseValue = numberBox(fraAsset, QStringLiteral("txtPurchaseValue"));
    takeNumbersOnly(txtPurchaseValue);
    // Despite its name this box holds the residual value: it is bound to residual_value and goes
    // into the calculation as the residual. The asset's book value has no box and is kept in
    // m_depreciatedBook.
    txtBookValue = numberBox(fraAsset, QStringLiteral("txtBookValue"), QStringLiteral("Book Value"));
    takeNumbersOnly(txtBookValue);
    cboDepreciationMethod = makeCombo(fraAsset, QStringLiteral("cboDepreciationMethod"), false);
    txtDepreciationDescr = makeLineEdit(fraAsset, QStringLiteral("txtDepreciationDescr"));
    makeReadOnly(txtDepreciationDescr);
    txtDepreciationPeriod = numberBox(fraAsset, QStringLiteral("txtDepreciationPeriod"), QStringLiteral("Number of Years"));
    takeNumbersOnly(txtDepreciationPeriod);
    txtDepreciationRate = numberBox(fraAsset, QStringLiteral("txtDepreciationRate"));
    takeNumbersOnly(txtDepreciationRate);
    txtDepreciationAmount = numberBox(fraAsset, QStringLiteral("txtDepreciationAmount"));
    takeNumbersOnly(txtDepreciationAmount);
    cboLocation = makeCombo(fraAsset, QStringLiteral("cboLocation"), false);
    txtLocation = makeLineEdit(fraAsset, QStringLiteral("txtLocation"));
    makeReadOnly(txtLocation);
    txtFYRcode = makeLineEdit(fraAsset, QStringLiteral("txtFYRcode"));
    txtLastUpdate = makeLineEdit(fraAsset, QStringLiteral("txtLastUpdate"));
    txtMaker = makeLineEdit(fraAsset, QStringLiteral("txtMaker"));
    for (QLineEdit *shown : {txtFYRcode, txtLastUpdate, txtMaker})
        makeReadOnly(shown);
    auto *a = new QGridLayout(fraAsset);
    addField(a, 0, 0, QStringLiteral("Fixed Asset ID"), txtAssetID);
    addField(a, 1, 0, QStringLiteral("Asset Description"), txtAssetDescr, 3);
    addField(a, 2, 0, QStringLiteral("Asset Classifcation"), cboAssetGroup);
    addField(a, 2, 1, QStringLiteral("Department"), cboDepartment);
    addField(a, 3, 0, QStringLiteral("Purchase Date"), dtpPurchaseDate);
    addField(a, 3, 1, QStringLiteral("Purchase Price"), txtPurchaseValue);
    addField(a, 4, 0, QStringLiteral("Residual Value"), txtBookValue);
    addField(a, 4, 1, QStringLiteral("Depreciation Method"), cboDepreciationMethod);
    addField(a, 5, 0, QStringLiteral("Depreciation Method Description"), txtDepreciationDescr, 3);
    addField(a, 6, 0, QStringLiteral("Depreciation Period"), txtDepreciationPeriod);
    addField(a, 6, 1, QStringLiteral("Depreciation Rate"), txtDepreciationRate);
    addField(a, 7, 0, QStringLiteral("Depreciation Amount"), txtDepreciationAmount);
    addField(a, 7, 1, QStringLiteral("Current Location"), cboLocation);
    // Placed without a label of its own, since it describes the location code in the row above.
    a->addWidget(txtLocation, 8, 3);
    addField(a, 9, 0, QStringLiteral("Last Depreciated"), txtFYRcode);
    addField(a, 9, 1, QStringLiteral("Last Modified"), txtLastUpdate);
    addField(a, 10, 1, QStringLiteral("Modified By"), txtMaker);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraCompany);
    layout->addWidget(fraAsset);
    layout->addWidget(Grid, 1);

    // Each box is paired with the answer column that fills it. The purchase date and the
    // descriptions of method and location are not bound, so cmdGet sets those itself after the
    // load.
    m_asset.bind(txtAssetDescr, QStringLiteral("asset_descr"))
        .bind(txtPurchaseValue, QStringLiteral("purchase_value"))
        .bind(txtDepreciationPeriod, QStringLiteral("depreciation_period"))
        .bind(txtDepreciationRate, QStringLiteral("depreciation_rate"))
        .bind(txtDepreciationAmount, QStringLiteral("depreciation_amount"))
        .bind(txtBookValue, QStringLiteral("residual_value"))
        .bind(txtFYRcode, QStringLiteral("fy_code"))
        .bind(txtLastUpdate, QStringLiteral("Last_Update"))
        .bind(txtMaker, QStringLiteral("maker"))
        .bind(cboAssetGroup, QStringLiteral("asset_group"))
        .bind(cboDepreciationMethod, QStringLiteral("depreciation_method"))
        .bind(cboLocation, QStringLiteral("Location"))
        .bind(cboDepartment, QStringLiteral("department"));

    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search, txtCompanyName);
        Load_Asset_List();
        // Click focus takes the company box out of the Tab order once a company has been picked
        // from the list. It can still be reached with the mouse.
        cboCompany->setFocusPolicy(Qt::ClickFocus);
    };
    loadTypedKey(cboCompany, [this] { companyTyped(); });
    markKeyBox(txtAssetID); // an asset is keyed by its company and ID
    cboDepreciationMethod->onDropDown = [this] {
        Select_Parameter(QStringLiteral("DEPRECIATION"), cboDepreciationMethod, txtDepreciationDescr);
        methodPicked();
    };
    cboAssetGroup->onDropDown = [this] { Select_Parameter(QStringLiteral("ASSET_GROUP"), cboAssetGroup); };
    cboDepartment->onDropDown = [this] { Select_Parameter(QStringLiteral("DEPARTMENT"), cboDepartment); };
    cboLocation->onDropDown = [this] { Select_Parameter(QStringLiteral("ASSET_LOCATION"), cboLocation, txtLocation); };
    // A method or location typed shows its description as the list's choice does.
    showTypedCodeName(cboDepreciationMethod, txtDepreciationDescr,
                      {QStringLiteral("Depreciation method"),
                       [](const QString &code) { return Get_Parameter_Description(QStringLiteral("DEPRECIATION"), code); },
                       [this] { methodPicked(); }});
    showTypedCodeName(cboLocation, txtLocation,
                      {QStringLiteral("Asset location"),
                       [](const QString &code) { return Get_Parameter_Description(QStringLiteral("ASSET_LOCATION"), code); }});
    // The pairs are known before any list opens: a method or location
    // emptied (by the user, or by the clear after a save) names nothing.
    nameBoxBeside(cboDepreciationMethod, txtDepreciationDescr);
    nameBoxBeside(cboLocation, txtLocation);
    // A method emptied (by the user, or by Clear) uses neither box: both go
    // back to their state without a method, as a method picked enables its own.
    connect(cboDepreciationMethod, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        // Only an emptied box is handled here, so a code half typed does not switch the boxes at
        // each keystroke. A complete code goes through methodPicked.
        if (text.trimmed().isEmpty())
            showMethodBoxes();
    });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    // Price and residual both enter the formulas, so leaving either works the amount out again and
    // replaces one typed by hand if the method's formula applies.
    for (QLineEdit *box : {txtPurchaseValue, txtBookValue})
        onFocusOut(box, [this, box] {
            showMoney(box);
            Compute_Depreciation();
        });
    for (QLineEdit *box : {txtDepreciationPeriod, txtDepreciationRate})
        onFocusOut(box, [this, box] {
            // Years and percentages are plain numbers, so they are not given the currency's
            // decimals.
            box->setText(typedNumberShown(box->text()));
            Compute_Depreciation();
        });
    // The amount is only formatted here, not worked out again, so one typed by hand stays until a
    // value it depends on is left or a method is picked.
    onFocusOut(txtDepreciationAmount, [this] { showMoney(txtDepreciationAmount); });
    // An asset ID typed and left shows its stored asset, as Find does.
    connect(txtAssetID, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
    // What the asset's save stores counts as an entry (the company and the
    // ID are its key; the list is read only).
    m_shown.watchEdits(this, {cboCompany, txtAssetID, Grid});
}

bool frmK7VFixedAsset::Form_QueryUnload()
{
    return mayLoseChanges(m_shown.edited(), Losing::Closed);
}

// The order matters: the grid needs its columns before it is filled, and the list needs the
// default company, because Load_Asset_List returns at once when the company is blank.
void frmK7VFixedAsset::Form_Load()
{
    dtpPurchaseDate->setDate(QDate::currentDate());
    Setup_Gridbox(QStringLiteral("FIXEDASSET"), 0, Grid);
    showMethodBoxes(); // no method yet: neither box is used
    Default_Current_Company(cboCompany, txtCompanyName);
    Load_Asset_List();
}

// Digits::Every keeps digits beyond the currency's decimals, so showing a value does not round it.
// Compute_Depreciation leaves that option out because its result is meant to be rounded.
void frmK7VFixedAsset::showMoney(QLineEdit *box) const
{
    // Blank stays blank (a residual value left blank is refused as blank).
    if (!blank(box->text()))
        box->setText(moneyText(To_Decimal(box->text()), companyCurrency(), Digits::Every));
}

// Looked up from the company box at each call, so a change of company needs no refresh here. The
// list loader asks once before its loop and reuses the answer for its rows.
QString frmK7VFixedAsset::companyCurrency() const
{
    return Get_Account_Company_Currency(cboCompany->currentText());
}

// Refills the grid for the company in the box. A blank company leaves the grid as it is, and a
// query that fails leaves only the heading row.
void frmK7VFixedAsset::Load_Asset_List()
{
    if (blank(cboCompany->currentText()))
        return;
    // The heading is released as a fixed row before the grid shrinks to that single row. It is
    // fixed again at the end only if asset rows follow it.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    // The row highlighted before no longer exists. Keeping its number would make the next
    // highlight change act on some other asset's row.
    m_gridRow = 0;
    // With the company alone the procedure answers the company's assets; cmdGet adds the ID to get
    // a single one.
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_fixed_asset_get")).arg(cboCompany->currentText(), C));
    if (rows) {
        const QString currency = companyCurrency();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const int r = Grid->Rows();
            Grid->setRows(r + 1);
            Grid->setTextMatrix(r, 0, cellText(*rows, u"asset_id", row));
            Grid->setTextMatrix(r, 1, cellText(*rows, u"asset_descr", row));
            Grid->setTextMatrix(r, 2, gridCellText(rows->value(row, u"purchase_date")));
            Grid->setTextMatrix(r, 3, cellText(*rows, u"depreciation_method", row));
            Grid->setTextMatrix(r, 4, numberShown(rows->value(row, u"depreciation_period")));
            // A book value that does not read as a number leaves the cell empty, which keeps it
            // apart from an asset written down to zero.
            const std::optional<Decimal> bookValue = Decimal::fromValue(rows->value(row, u"book_value"));
            Grid->setTextMatrix(r, 5, bookValue ? moneyText(*bookValue, currency) : QString());
        }
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    followAssetInList();
}

// Makes the highlighted row match the asset ID in its box, or removes the highlight if that ID is
// blank or not listed. It selects a row without loading anything, so cmdGet and cmdClear can call
// it freely.
void frmK7VFixedAsset::followAssetInList()
{
    const QString shown = txtAssetID->text().trimmed();
    const int row = shown.isEmpty() || Grid->Rows() < 2 ? 0 : Index_In_Array(shown, Grid, 0);
    // The right row is already current, so the list is not scrolled under the user. This is the
    // usual case after a click in the grid.
    if (row > 0 && row == m_gridRow && Grid->Row() == row)
        return;
    if (row <= 0) {
        // The upper bound guards against a remembered row that lies beyond the end of a shorter
        // list.
        if (m_gridRow > 0 && m_gridRow < Grid->Rows())
            Set_Grid_Row_Bold(Grid, m_gridRow, false);
        m_gridRow = 0;
        // Row 0 is the heading, which Grid_Click ignores, so no asset counts as chosen.
        Grid->setRow(0);
        return;
    }
    Grid->setRow(row);
    m_gridRow = Highlight_Grid_Row(m_gridRow, Grid);
    // The model does not count the heading row, so grid row 3 is model row 2.
    Grid->scrollTo(Grid->model()->index(row - 1, 0));
}

// A company typed shows its name and its assets as the list's choice does;
// an unknown one is said and leaves no other company's assets on view.
void frmK7VFixedAsset::companyTyped()
{
    const QString name = Get_Account_Company_Name(cboCompany->currentText().trimmed());
    if (name.isEmpty()) {
        documentNotFound(cboCompany, QStringLiteral("Company"), [this] {
            txtCompanyName->clear();
            Grid->setFixedRows(0);
            Grid->setRows(1);
            m_gridRow = 0;
            cmdClear();
        });
        return;
    }
    // Asked before anything changes: if the answer is no, the asset, the name and the list stay as
    // they were.
    if (!foundKeyMayShow(cboCompany))
        return;
    txtCompanyName->setText(name);
    // Cleared before the list is read, so the former company's asset ID is not looked up among the
    // new company's assets.
    cmdClear();
    Load_Asset_List();
}

void frmK7VFixedAsset::Grid_Click()
{
    // A click on the heading, or in a list without assets, loads nothing.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // Highlighting first records the row, so when cmdGet later calls followAssetInList for the
    // same ID it finds nothing left to do.
    m_gridRow = Highlight_Grid_Row(m_gridRow, Grid);
    txtAssetID->setText(Grid->TextMatrix(Grid->Row(), 0));
    cmdGet();
}

// Loads the asset named by company and ID and needs both. A failed query leaves the screen
// untouched, whereas an empty answer clears the former asset's values.
void frmK7VFixedAsset::cmdGet()
{
    if (blank(cboCompany->currentText()) || blank(txtAssetID->text()))
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_fixed_asset_get"))
                                                         .arg(cboCompany->currentText(), C)
                                                         .arg(txtAssetID->text(), C));
    if (!rows)
        return;
    if (rows->isEmpty()) {
        // Nothing found: no other asset's values stay on screen under this ID.
        const QString id = txtAssetID->text();
        // The clear empties the ID box too, so the typed ID is kept aside and put back, ready for
        // a new asset to be entered under it.
        cmdClear();
        txtAssetID->setText(id);
        followAssetInList();
        return;
    }
    for (QComboBox *code : {cboAssetGroup, cboDepreciationMethod, cboLocation, cboDepartment})
        code->clear();
    m_asset.load(*rows);
    for (QLineEdit *number : {txtPurchaseValue, txtDepreciationPeriod, txtDepreciationRate, txtDepreciationAmount, txtBookValue})
        number->setText(numberShown(number->text()));
    // Money shows its currency's decimals ("1800.00"), every stored digit kept.
    for (QLineEdit *money : {txtPurchaseValue, txtDepreciationAmount, txtBookValue})
        showMoney(money);
    // Depreciated: the book value stands apart from the price (and from the residual).
    m_depreciatedBook = cellText(*rows, u"fy_code", 0).trimmed().isEmpty()
                            ? QString()
                            : Decimal::fromValue(rows->value(0, u"book_value")).value_or(Decimal()).shown();
    const QDate bought = rows->value(0, u"purchase_date").toDate();
    // None stored shows blank (and is saved blank), never today's.
    static_cast<DateBox *>(dtpPurchaseDate)->showDate(bought);
    txtLocation->setText(Get_Parameter_Description(QStringLiteral("ASSET_LOCATION"), cboLocation->currentText()));
    txtDepreciationDescr->setText(
        Get_Parameter_Description(QStringLiteral("DEPRECIATION"), cboDepreciationMethod->currentText()));
    // The method shown enables its own boxes, as picking it does (the stored
    // amount stays as stored).
    showMethodBoxes();
    // Comes after the boxes are filled, so the values just loaded are the starting point from
    // which later edits are told.
    m_shown.loaded();
    followAssetInList();
}

void frmK7VFixedAsset::methodPicked()
{
    showMethodBoxes();
    Compute_Depreciation();
}

// The rate is used by the reducing balance, the amount by the straight line;
// any other method, or none, uses neither (greyed).
void frmK7VFixedAsset::showMethodBoxes()
{
    const QString method = cboDepreciationMethod->currentText().trimmed();
    Set_Control_Enabled(txtDepreciationRate, method == kReducingBalance, 0);
    // Under the reducing balance this box cannot be typed in, yet Compute_Depreciation still fills
    // it and a save still sends it.
    Set_Control_Enabled(txtDepreciationAmount, method == kStraightLine, 0);
}

void frmK7VFixedAsset::Compute_Depreciation()
{
    // The present amount goes in as well and comes back where no formula applies, so then it is
    // only formatted. A price of 10000 over 3 years with no residual ends as 3333.33 in a currency
    // with two decimals.
    const QString amount = depreciationAmount(cboDepreciationMethod->currentText(), txtPurchaseValue->text(),
                                              txtDepreciationPeriod->text(), txtDepreciationRate->text(),
                                              txtBookValue->text(), txtDepreciationAmount->text(), m_depreciatedBook);
    // A worked-out amount is money of the company: rounded to its currency's
    // decimals, as the box shows and a save sends it.
    txtDepreciationAmount->setText(moneyText(To_Decimal(amount), companyCurrency()));
}

// Checks the boxes, lets m_shown ask if needed, then sends everything in one call. A blank asset
// ID is not refused, because the system then generates one.
void frmK7VFixedAsset::cmdSave()
{
    if (blank(cboCompany->currentText())) {
        refuseAt(cboCompany, QStringLiteral("Please specify Company"), Msg::Information);
        return;
    }
    if (blank(txtAssetDescr->toPlainText())) {
        refuseAt(txtAssetDescr, QStringLiteral("Please specify Asset Description"), Msg::Information);
        return;
    }
    const QString method = cboDepreciationMethod->currentText();
    // A required box left blank is said, and the cursor goes to the box the
    // message names.
    QString refusal;
    QWidget *named = nullptr;
    // Only the first failing check is reported. The period is required by the straight line alone
    // and the rate by the reducing balance alone, while price, residual and location are required
    // whatever the method.
    if (method == kStraightLine && blank(txtDepreciationPeriod->text())) {
        refusal = QStringLiteral("Please specifiy number of years asset to be depreciated over.");
        named = txtDepreciationPeriod;
    } else if (method == kReducingBalance && blank(txtDepreciationRate->text())) {
        refusal = QStringLiteral("Please specify the depreciation rate for asset.");
        named = txtDepreciationRate;
    } else if (To_Decimal(txtPurchaseValue->text()) <= Decimal()) {
        refusal = QStringLiteral("Purchase Price cannot be ZERO or Negative");
        named = txtPurchaseValue;
    } else if (blank(txtBookValue->text())) {
        refusal = QStringLiteral("Please specify Residual Value of asset");
        named = txtBookValue;
    } else if (blank(cboLocation->currentText())) {
        refusal = QStringLiteral("Please specify Location of Asset");
        named = cboLocation;
    }
    if (!refusal.isEmpty()) {
        refuseAt(named, refusal, Msg::Information);
        return;
    }
    // Asked only after the checks have passed, so the user is not questioned about a save that
    // would be refused anyway.
    if (!m_shown.maySave())
        return;
    // Arguments go by position, so their order must stay that of the procedure: the residual from
    // txtBookValue follows the price. The period is read as a number first but sent as text.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_fixed_asset_update"))
                       .arg(cboCompany->currentText(), C)
                       .arg(txtAssetID->text(), C)
                       .arg(txtAssetDescr->toPlainText(), C)
                       .arg(cboAssetGroup->currentText(), C)
                       .arg(cboDepartment->currentText(), C)
                       .arg(static_cast<DateBox *>(dtpPurchaseDate)->typedDate(), TypeCode::DATE) // none when blank
                       .arg(txtPurchaseValue->text(), N)
                       .arg(txtBookValue->text(), N)
                       .arg(method, C)
                       .arg(To_Decimal(txtDepreciationPeriod->text()).toString(), C)
                       .arg(txtDepreciationRate->text(), N)
                       .arg(txtDepreciationAmount->text(), N)
                       .arg(cboLocation->currentText(), C)
                       .arg(signedOnUserId(), C)));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    // Read again whatever the answer was, and before the clear, so the list shows what is now
    // stored.
    Load_Asset_List();
    // A refused save keeps what was typed, to be corrected and sent again.
    if (answer.done()) {
        m_shown.loaded(); // saved: nothing of it is lost by the clear
        // The company stays in its box, so several assets of one company can be entered one after
        // another.
        cmdClear();
        focusKeyBoxAfterSaveClear(this); // the next asset's keys go to its key box
    }
}

void frmK7VFixedAsset::cmdDelete()
{
    if (blank(cboCompany->currentText()) || blank(txtAssetID->text()))
        return;
    // The second button, No, is the default, so pressing Enter by habit does not delete the asset.
    if (askBox(Translate(QStringLiteral("Proceed with Deletion?")), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(QStringLiteral("delete from acc_fixed_asset where company = ") + SQL_Value(cboCompany->currentText(), C)
                      + QStringLiteral(" and asset_id = ") + SQL_Value(txtAssetID->text(), C),
                  true, &answer);
    // Success is announced only when the answer says the delete was done. The list is read again
    // either way.
    if (answer.done())
        titledBox(QStringLiteral("Record Deleted."), Msg::Information);
    Load_Asset_List();
}

// Empties the asset but keeps the company and its list, which is why companyTyped and cmdGet can
// use it as a step of their own.
void frmK7VFixedAsset::cmdClear()
{
    for (QLineEdit *box : {txtAssetID, txtPurchaseValue, txtDepreciationPeriod, txtDepreciationRate, txtDepreciationAmount,
                           txtBookValue, txtLocation, txtLastUpdate, txtMaker})
        box->clear();
    txtAssetDescr->clear();
    // Left in place, the former asset's book value would be taken for the next one's, and its
    // reducing balance would start from that instead of the purchase price.
    m_depreciatedBook.clear();
    dtpPurchaseDate->setDate(QDate::currentDate());
    // (A box that takes typing keeps its text through clear(): emptied too.)
    for (QComboBox *code : {cboAssetGroup, cboDepreciationMethod, cboLocation, cboDepartment}) {
        code->clear();
        code->setEditText(QString());
    }
    // No asset is on screen from here on, so the key shown before is dropped once the boxes are
    // empty.
    m_shown.forget();
    // The ID is blank by now, so this removes the highlight from the list.
    followAssetInList();
}

void frmK7VFixedAsset::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

} // namespace wms

#include "moc_frmK7VFixedAsset.cpp"
