// The product screen's inventory page: the advanced definition of the item.
#include "master/ProductPages.h"

#include "master/ProductRecord.h"
#include "master/frmProduct.h"

#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/Decimal.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;
using TypeCode::N;

namespace {

// Installs a grid as the box's layout at once; the box owns it, so the pointer need not be kept.
// gridOf depends on this for the frames made here.
QGroupBox *gridFrame(QWidget *parent, const char *name, const char *caption)
{
    auto *box = makeFrame(parent, QString::fromLatin1(name), QString::fromUtf8(caption));
    new QGridLayout(box);
    return box;
}

// The cast is unchecked, so pass only boxes whose layout is a QGridLayout, as gridFrame makes
// them. A box with another layout, or with none, would give a pointer that must not be used.
QGridLayout *gridOf(QGroupBox *box)
{
    return static_cast<QGridLayout *>(box->layout());
}

} // namespace

// Creates the controls first, then places the frames, then wires the handlers. The order matters:
// buildFrames and buildSideFrames set the frame, button and box members that the later steps use
// without a check. The record is held by reference and has to outlive the page.
ProductInventoryPage::ProductInventoryPage(frmProduct *shell, ProductRecord &record, QWidget *parent)
    : ScreenPage(QStringLiteral("INVENTORY"), shell)
    , m_shell(shell)
    , m_record(record)
{
    fraInventory = makeFrame(parent, QStringLiteral("fraInventory"), QStringLiteral("Advanced Product Definition"));
    auto *page = new QGridLayout(fraInventory);
    int r = 0;
    // Loose on the page: HS codes, count frequency, currency, pallet set-up, over-pick.
    auto *loose = new QWidget(fraInventory);
    auto *looseGrid = new QGridLayout(loose);
    // The inner grid would otherwise add its own margins inside those of the page.
    looseGrid->setContentsMargins(0, 0, 0, 0);
    m_record.place(looseGrid, r, {"cboHScode", "cboHSCodeRegion", "txtCycleCount", "cboCurrency", "txtPalletCfg",
                                  "txtPickTolerance"},
                   3);
    page->addWidget(loose, 0, 0, 1, 3);
    buildFrames(page);
    buildSideFrames();

    // The frames in three columns, the audit row across the page.
    auto *fraCostPrices = fraInventory->findChild<QGroupBox *>(QStringLiteral("fraCostPrices"));
    // Takes rows 1 and 2 of the first column, so that the quality and dangerous goods frames can
    // stand one above the other beside it.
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

    // Dropping the list down runs the parameter selection first, and the button then follows
    // whatever text is left in the combo. Reading the text before Select_Parameter would judge the
    // old group.
    if (auto *group = m_record.get<LookupCombo>("cboProdGrp"))
        group->onDropDown = [this, group] {
            Select_Parameter(QStringLiteral("Product Group"), group);
            cmdPGSizeColorClass->setEnabled(!group->currentText().trimmed().isEmpty());
        };
    // A group emptied (by the user, or by Clear) has no sizes, colours or
    // classes to keep: its button goes grey again, as a group picked enables it.
    if (auto *group = m_record.get<LookupCombo>("cboProdGrp"))
        connect(group, &QComboBox::currentTextChanged, this, [this](const QString &text) {
            // This handler only greys the button. Enabling is left to the drop-down above and to
            // chkSize, so a text merely set by code does not enable it here.
            if (text.trimmed().isEmpty())
                cmdPGSizeColorClass->setEnabled(false);
        });
    m_record.get<LookupCombo>("cboIMOclass")->onDropDown = [this] { cboIMOclass_DropDown(); };
    cboLanguage->setToolTip(QStringLiteral("Alternate Description Language"));
    txtContent->setToolTip(QStringLiteral("Dutiable Volume"));
    txtPercentage->setToolTip(QStringLiteral("e.g. Perecent of Alcohol of volume..."));
    txtDutyRate->setToolTip(QStringLiteral("Duty Payable per unit (litre / stick)"));
}

// Creates and fills the frames but leaves their places on the page to the constructor, which is
// why the page grid goes unused. The shared controls come from m_record.place, so they can be
// fetched by name only after the frame holding them was filled.
void ProductInventoryPage::buildFrames(QGridLayout *page)
{
    Q_UNUSED(page);
    fraGrouping = gridFrame(fraInventory, "fraGrouping", "Product Classification");
    int g = 0;
    m_record.place(gridOf(fraGrouping), g, {"cboBrand", "cboProdGrp", "cboCategory", "cboSubCategory", "cboSubCategory1",
                                            "cboSubCategory2", "cboSubCategory3", "cboSubCategory4", "cboSubCategory5"},
                   2);
    cmdPGSizeColorClass = makeButton(fraGrouping, QStringLiteral("cmdPGSizeColorClass"), QStringLiteral("..."),
                                     QStringLiteral("Product Group Size / Color / Class Maintenance"));
    gridOf(fraGrouping)->addWidget(cmdPGSizeColorClass, 0, 4);
    markPickerButton(m_record.get<QWidget>("cboProdGrp"), cmdPGSizeColorClass);

    fraQA = gridFrame(fraInventory, "fraQA", "Quality Assurance");
    int q = 0;
    m_record.place(gridOf(fraQA), q, {"txtSample", "txtTolerance", "txtQuarantineDay"}, 1);
    takeWholeNumbersOnly(m_record.get<QLineEdit>("txtQuarantineDay")); // a count of days

    // Held in a local and not in a member; the constructor finds the frame again by its object
    // name, so the two spellings must stay the same.
    auto *fraCostPrices = gridFrame(fraInventory, "fraCostPrices", "Cost Prices");
    int cp = 0;
    m_record.place(gridOf(fraCostPrices), cp, {"txtOther", "txtFOB", "txtStd"}, 1);
    fraSellingPrices = gridFrame(fraInventory, "fraSellingPrices", "Selling Prices");
    int sp = 0;
    m_record.place(gridOf(fraSellingPrices), sp, {"txtRetail", "txtDealer", "txtExport"}, 1);

    // Dangerous goods: the flag heads the frame; the IMO class label picture beside the codes.
    fraDG = gridFrame(fraInventory, "fraDG", "");
    fraDG->setToolTip(QStringLiteral("Dangerous Goods attributes"));
    int dg = 0;
    m_record.place(gridOf(fraDG), dg, {"chkDGflag", "txtUNcode", "txtHazChemCode", "cboIMOclass"}, 1);
    picIMOLabel = makeNamed<QFrame>(fraDG, QStringLiteral("picIMOLabel"));
    picIMOLabel->setFrameShape(QFrame::StyledPanel);
    picIMOLabel->setToolTip(QStringLiteral("IMO Class Label"));
    imgIMOLabel = makeNamed<QLabel>(picIMOLabel, QStringLiteral("imgIMOLabel"));
    // Keeps room for the picture while none is loaded; with scaled contents a picture is stretched
    // to the label's size, whatever its own.
    imgIMOLabel->setMinimumSize(64, 64);
    imgIMOLabel->setScaledContents(true);
    imgIMOLabel->setToolTip(QStringLiteral("IMO Class Label"));
    (new QVBoxLayout(picIMOLabel))->addWidget(imgIMOLabel);
    // The row counter is carried on from place(), so the picture spans the rows of the codes
    // beside it. Adding a control to the list above lengthens the span without a change here.
    gridOf(fraDG)->addWidget(picIMOLabel, 0, 2, dg, 1);

    fraTemperature = gridFrame(fraInventory, "fraTemperature", "Ship Packing");
    int t = 0;
    m_record.place(gridOf(fraTemperature), t, {"txtShipPacking", "mskHumidity"}, 1);

    fraStockPreservation = gridFrame(fraInventory, "fraStockPreservation", "Stock Preservation");
    auto *preserveId = makeCombo(fraStockPreservation, QStringLiteral("cboPreserveID"));
    // The combo holds a handler that captures its own pointer by value, so the handler cannot
    // outlive the combo it uses.
    preserveId->onDropDown = [preserveId] { Select_Parameter(QStringLiteral("PRESERVEID"), preserveId); };
    makeCombo(fraStockPreservation, QStringLiteral("cboPreservePeriod"));
    auto *preserveNo = makeLineEdit(fraStockPreservation, QStringLiteral("txtPreserveNo"));
    auto *preservePeriod = fraStockPreservation->findChild<QComboBox *>(QStringLiteral("cboPreservePeriod"));
    gridOf(fraStockPreservation)->addWidget(preserveId, 0, 0, 1, 3);
    gridOf(fraStockPreservation)->addWidget(new QLabel(QStringLiteral("Preservation Period"), fraStockPreservation), 1, 0);
    gridOf(fraStockPreservation)->addWidget(preserveNo, 1, 1);
    gridOf(fraStockPreservation)->addWidget(preservePeriod, 1, 2);
    // Has to follow the creation of cboPreservePeriod, because it looks the combo up by name and
    // uses the result unchecked.
    Load_Preservation_Periods();

    // Audit fields and the count dates, read only.
    fraUpdatedBy = gridFrame(fraInventory, "fraUpdatedBy", "");
    int u = 0;
    m_record.place(gridOf(fraUpdatedBy), u, {"txtCreateDate", "txtCreateBy", "txtLastUpdate", "txtUpdateBy"}, 2);
    // txtStd is no audit field: it stands in the cost frame, but is shown read only like these.
    // The cost frame is filled further up, so the box already exists here.
    for (const char *name : {"txtCreateBy", "txtCreateDate", "txtLastUpdate", "txtUpdateBy", "txtStd"})
        makeReadOnly(m_record.get<QLineEdit>(name));
    // The two count dates have no row in Product_Fields. They are worked out in showCountDates and
    // emptied in clearItem, not filled from a column of the record.
    txtLastCycleCount = makeLineEdit(fraUpdatedBy, QStringLiteral("txtLastCycleCount"));
    txtNextCycleCount = makeLineEdit(fraUpdatedBy, QStringLiteral("txtNextCycleCount"));
    makeReadOnly(txtLastCycleCount);
    makeReadOnly(txtNextCycleCount);
    // Goes on with the row counter that place() used for the audit fields, so the dates follow
    // below them.
    addField(gridOf(fraUpdatedBy), u, 0, QStringLiteral("Last Count"), txtLastCycleCount);
    addField(gridOf(fraUpdatedBy), u, 1, QStringLiteral("Next Count"), txtNextCycleCount);

    auto *stack = m_record.get<QLineEdit>("txtStackFactor");
    // Rewrites the number once typing is over. editingFinished comes with Enter or the loss of
    // focus and not from setText, so the rewriting does not call itself.
    connect(stack, &QLineEdit::editingFinished, this, [stack] { stack->setText(typedNumberShown(stack->text())); });
    connect(m_record.get<QCheckBox>("chkOwner"), &QCheckBox::toggled, this, [this](bool on) {
        if (!on && m_record.ownerOffAtLoad())
            Show_Message(
                QStringLiteral(
                    "Be sure to run REMOVE STOCK OWNER function to clear existing stock of ownership else there may be problem allocation picks."),
                {}, Msg::Information);
    });
    connect(cmdPGSizeColorClass, &QPushButton::clicked, this, [this] { cmdPGSizeColorClass_Click(); });
    // The button follows this box in both directions, whatever the product group is: ticking
    // chkSize with no group enables it, and unticking greys it even with a group chosen.
    // cmdPGSizeColorClass_Click therefore checks the group again.
    connect(m_record.get<QCheckBox>("chkSize"), &QCheckBox::toggled, cmdPGSizeColorClass, &QWidget::setEnabled);
    cmdPGSizeColorClass->setEnabled(false);
    // toggled comes only when the state changes, so this does not set the first state of the two
    // controls; formLoaded does. The UN code stays as it is in both cases.
    connect(m_record.get<QCheckBox>("chkDGflag"), &QCheckBox::toggled, this, [this](bool on) {
        Set_Control_Enabled(m_record.get<QWidget>("txtHazChemCode"), on);
        Set_Control_Enabled(m_record.get<QWidget>("cboIMOclass"), on);
    });
}

// The alternate description and the duty.
void ProductInventoryPage::buildSideFrames()
{
    // The boxes made in these two frames are not part of Product_Fields. The page loads, clears
    // and saves them itself, through procedures of their own.
    fraAlternateName = gridFrame(fraInventory, "fraAlternateName", "Alternate Language Item Description");
    cboLanguage = makeCombo(fraAlternateName, QStringLiteral("cboLanguage"), false);
    txtAlternateDescr = makeLineEdit(fraAlternateName, QStringLiteral("txtAlternateDescr"), 50);
    cmdSaveAltDescr = makeButton(fraAlternateName, QStringLiteral("cmdSaveAltDescr"), QStringLiteral("Save"),
                                 QStringLiteral("Save Language specific Alternate Description"));
    addField(gridOf(fraAlternateName), 0, 0, QStringLiteral("Language"), cboLanguage);
    gridOf(fraAlternateName)->addWidget(cmdSaveAltDescr, 0, 2);
    gridOf(fraAlternateName)->addWidget(txtAlternateDescr, 1, 0, 1, 3);

    fraDutyParam = gridFrame(fraInventory, "fraDutyParam", "Duty Calculation Parameters");
    txtContent = makeLineEdit(fraDutyParam, QStringLiteral("txtContent"), 13);
    txtPercentage = makeLineEdit(fraDutyParam, QStringLiteral("txtPercentage"), 13);
    txtDutyRate = makeLineEdit(fraDutyParam, QStringLiteral("txtDutyRate"), 13);
    for (QLineEdit *box : {txtContent, txtPercentage, txtDutyRate})
        box->setAlignment(Qt::AlignRight);
    addField(gridOf(fraDutyParam), 0, 0, QStringLiteral("Volume Net"), txtContent);
    addField(gridOf(fraDutyParam), 1, 0, QStringLiteral("Content Percent"), txtPercentage);
    addField(gridOf(fraDutyParam), 2, 0, QStringLiteral("Duty Rate"), txtDutyRate);
    // activated answers only a choice by the user. Load_Alternate_Description selects the language
    // in this same combo, so a signal that also follows changes made by code could start the load
    // again from within itself.
    connect(cboLanguage, &QComboBox::activated, this, [this] { Load_Alternate_Description(cboLanguage->currentText()); });
    connect(cmdSaveAltDescr, &QPushButton::clicked, this, [this] { saveAlternateNow(); });
}

QWidget *ProductInventoryPage::frame() const
{
    return fraInventory;
}

void ProductInventoryPage::saveRecord()
{
    m_shell->saveItem();
}

void ProductInventoryPage::deleteRecord()
{
    m_shell->Delete_Product();
}

// The units flag is reset after the clearing, so whatever Clear_Product does to it, it ends up
// false.
void ProductInventoryPage::clearRecord()
{
    m_shell->Clear_Product();
    m_shell->basicPage()->setUnitsChanged(false);
}

// Unticking a box that is already unticked sends no toggled signal, so the two dangerous goods
// controls are disabled by hand and do not rely on the handler from buildFrames.
void ProductInventoryPage::formLoaded()
{
    m_record.get<QCheckBox>("chkDGflag")->setChecked(false);
    Set_Control_Enabled(m_record.get<QWidget>("txtHazChemCode"), false);
    Set_Control_Enabled(m_record.get<QWidget>("cboIMOclass"), false);
    Load_Validation_Code_Combo(cboLanguage, QStringLiteral("Code"), QStringLiteral("Language"));
}

// Empties the text boxes that the page keeps outside the record's table. The chosen language stays
// selected.
void ProductInventoryPage::clearItem()
{
    txtAlternateDescr->clear();
    for (QLineEdit *box : {txtContent, txtPercentage, txtDutyRate, txtLastCycleCount, txtNextCycleCount})
        box->clear();
}

// The shell must already know the item: without one the description is left as it stands and the
// duty boxes are only emptied. Starts from the user's own language, not from the one last picked
// in the combo.
void ProductInventoryPage::loadItem()
{
    Load_Alternate_Description(Current_Login() ? Current_Login()->User_Language : QString());
    Load_Duty_Parameters();
}

// Takes the frequency as counts per year and spreads them evenly over 365 days, starting from the
// last count.
void ProductInventoryPage::showCountDates(const QDate &last)
{
    // A product without a count frequency or a last count shows no dates,
    // never those of the product shown before.
    txtLastCycleCount->clear();
    txtNextCycleCount->clear();
    const double frequency = To_Double(m_record.valueOf(QStringLiteral("txtCycleCount")));
    if (frequency > 0 && last.isValid()) {
        double per = To_Number(m_record.valueOf(QStringLiteral("txtCycleCount")));
        // The text is converted a second time by another function, and its result is what divides
        // below. A zero from it becomes 1, one count a year, so the division stays defined.
        if (per == 0)
            per = 1;
        txtLastCycleCount->setText(shortDateText(last));
        // The fraction of a day is cut off: a frequency of 12 gives 365 / 12 = 30.4, so 30 days,
        // and a last count on 1 January leads to 31 January. Above 365 the step becomes 0 and both
        // dates are the same.
        txtNextCycleCount->setText(shortDateText(last.addDays(qint64(365 / per))));
    }
}

// The language under which a description is saved. It falls back to the user's language just as
// Load_Alternate_Description does, so that a text is stored under the language it was read for.
// Without a login and a choice it is empty.
QString ProductInventoryPage::language() const
{
    QString language = cboLanguage->currentText().trimmed();
    if (language.isEmpty())
        language = Current_Login() ? Current_Login()->User_Language : QString();
    return language;
}

// Saves the description alone, apart from the rest of the item. An empty text is not sent, so a
// stored description cannot be blanked this way.
void ProductInventoryPage::saveAlternateNow()
{
    if (m_shell->readOnly() || txtAlternateDescr->text().trimmed().isEmpty() || m_shell->item().isEmpty())
        return;
    // The same procedure and order of values as in Save_Alternate_Description: client, item,
    // language, text, user. A change to one call belongs in the other as well.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("update_ml_description"))
                      .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C).arg(language(), C)
                      .arg(txtAlternateDescr->text(), C).arg(signedOnUserId(), C),
                  true);
}

// The part of a larger save: the caller's step runs the statement and reports whether to go on.
// Read-only mode and an empty item are not checked here, unlike in saveAlternateNow, so the caller
// has to have done so.
bool ProductInventoryPage::Save_Alternate_Description(const std::function<bool(const QString &)> &step)
{
    // Nothing to save counts as success; false would tell the caller that the save had failed.
    if (txtAlternateDescr->text().trimmed().isEmpty())
        return true;
    return step(Procedure_Call_Text(QStringLiteral("update_ml_description"))
                    .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C).arg(language(), C)
                    .arg(txtAlternateDescr->text(), C).arg(signedOnUserId(), C));
}

// Sends the three values even when the boxes are empty, so there is no early success as for the
// description. The user comes first in this call, not last.
bool ProductInventoryPage::Save_Duty_Parameters(const std::function<bool(const QString &)> &step)
{
    return step(Procedure_Call_Text(QStringLiteral("product_dutiable_update"))
                    .arg(signedOnUserId(), C).arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                    .arg(txtContent->text(), N).arg(txtPercentage->text(), N).arg(txtDutyRate->text(), N));
}

// The language is taken by value because an empty one is replaced below. With no item the method
// returns before touching the combo or the text, so emptying them is left to others.
void ProductInventoryPage::Load_Alternate_Description(QString language)
{
    if (m_shell->item().isEmpty())
        return;
    if (language.trimmed().isEmpty())
        language = Current_Login() ? Current_Login()->User_Language : QString();
    // Brings the combo in line with the language read, so that a later save through language()
    // goes to the same one.
    Find_In_List_Trimmed(language, cboLanguage, true);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_ml_description"))
                               .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C).arg(language, C));
    txtAlternateDescr->setText(cellText(rows, u"Description"));
}

void ProductInventoryPage::Load_Duty_Parameters()
{
    // An item without duty parameters shows none, never those of the item before.
    for (QLineEdit *box : {txtContent, txtPercentage, txtDutyRate})
        box->clear();
    if (m_shell->item().isEmpty())
        return;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_dutiable_get"))
                               .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C));
    // No result and an empty result end alike, with the boxes already emptied above.
    if (!rows || rows->isEmpty())
        return;
    txtContent->setText(rows->text(0, u"content"));
    txtPercentage->setText(rows->text(0, u"percentage"));
    txtDutyRate->setText(rows->text(0, u"duty_rate"));
}

void ProductInventoryPage::cmdPGSizeColorClass_Click()
{
    auto *group = m_record.get<QComboBox>("cboProdGrp");
    if (group->currentText().trimmed().isEmpty())
        return;
    // The dialog gets its input as dynamic properties, so the names are a contract with the
    // dialog; setProperty accepts a misspelt one without complaint. The lambda captures the local
    // group by reference and must therefore run before this method returns.
    master::runDialog(QStringLiteral("frmProductSizeColorClass"), [&](QWidget *dialog) {
        dialog->setProperty("client", m_shell->clientText());
        dialog->setProperty("productGroup", group->currentText());
        dialog->setProperty("subCategory", m_record.valueOf(QStringLiteral("cboSubCategory")));
    });
}

// The IMO class label: the picture file of the class chosen, from the help folder.
void ProductInventoryPage::cboIMOclass_DropDown()
{
    auto *imo = m_record.get<QComboBox>("cboIMOclass");
    Select_Parameter(QStringLiteral("IMO CLASS"), imo);
    // Read after the selection, so the label belongs to the class just picked and not to the one
    // before.
    Show_IMO_Label(Get_Parameter_Value(QStringLiteral("IMO CLASS"), imo->currentText()));
}

void ProductInventoryPage::Show_IMO_Label(const QString &fileName)
{
    // The file name is kept on the label next to the picture, which itself does not tell where it
    // came from.
    setTag(imgIMOLabel, fileName);
    Show_Item_Image(imgIMOLabel, fileName);
}

void ProductInventoryPage::Load_Preservation_Periods()
{
    auto *periods = fraStockPreservation->findChild<QComboBox *>(QStringLiteral("cboPreservePeriod"));
    // Emptied first, so that a repeated call does not list the periods twice. The blank entry at
    // the top is the one selected, which leaves the period open until the user picks one.
    periods->clear();
    periods->addItems({QString(), QStringLiteral("DAYS"), QStringLiteral("WEEKS"), QStringLiteral("MONTHS")});
    periods->setCurrentIndex(0);
}

} // namespace wms
