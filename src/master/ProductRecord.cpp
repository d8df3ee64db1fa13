// The product screen's item record and the helpers its pages share.
#include "master/ProductRecord.h"

#include "master/frmProduct.h"

#include "core/Decimal.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/DialogParent.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "master/UomRules.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "session/LoginClass.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <cmath>

namespace wms {

using master::FieldKind;
using TypeCode::C;
using TypeCode::N;

// Only the shell is stored here. The controls come later through makeField(), and setSerialTabs()
// must have been called before clear(), load() or valueOf("tabSerial"), which use the tabs without
// testing for null.
ProductRecord::ProductRecord(frmProduct *shell)
    : m_shell(shell)
{
}

namespace {

// The boxes "product_master_update" and "product_master_update2" send as numbers.
bool sentAsNumber(const QString &name)
{
    // The first entry with this name decides. Types N and N# are numbers, and so is C#, a number
    // that travels as text; a plain C is not.
    for (const auto &v : master::Record_Call)
        if (name == QLatin1String(v.control))
            return QByteArrayView(v.type).startsWith("N") || QByteArrayView(v.type) == "C#";
    // These three are named by hand because callOfRecord2() writes its arguments out itself and
    // has no table to search.
    return name == u"txtNetWeight" || name == u"mskDegreeFr" || name == u"mskDegreeTo";
}

} // namespace

// Makes the control its table entry asks for and binds it to the entry's column. That binding is
// what control() searches later, so a field created any other way would be missed by the load, the
// clear and the save.
QWidget *ProductRecord::makeField(QWidget *parent, const master::ProductField &f)
{
    const QString name = QString::fromLatin1(f.control);
    QWidget *w = nullptr;
    switch (f.kind) {
    case FieldKind::Text:
        w = makeLineEdit(parent, name, f.maxLength);
        // A box the save sends as a number takes only a number from the
        // start (letters were sent as nothing and the save said it saved).
        if (sentAsNumber(name))
            takeNumbersOnly(static_cast<QLineEdit *>(w));
        break;
    case FieldKind::Combo:
        w = makeCombo(parent, name, true);
        break;
    case FieldKind::List:
        w = makeCombo(parent, name, false);
        break;
    case FieldKind::Flag:
        w = makeCheck(parent, name, QString::fromUtf8(f.caption));
        break;
    }
    // Binds by column and not by control name; control() makes the same translation in the other
    // direction.
    m_binding.bind(w, QString::fromLatin1(f.column));
    return w;
}

// Each field takes two grid columns, caption then control. With four names, three to a row and row
// at 5, the first three fill row 5 in columns 0 to 5, the fourth starts row 6, and row is left at
// 7.
void ProductRecord::place(QGridLayout *layout, int &row, std::initializer_list<const char *> names, int columns)
{
    // The layout must already be set on its frame, otherwise there is no parent widget for the new
    // controls.
    QWidget *parent = layout->parentWidget();
    int c = 0;
    for (const char *name : names) {
        const auto &f = master::productField(name);
        QWidget *w = makeField(parent, f);
        // A flag carries its caption on the check box itself. Its caption cell stays empty so that
        // check boxes line up with the other controls.
        if (f.kind != FieldKind::Flag)
            layout->addWidget(new QLabel(QString::fromUtf8(f.caption), parent), row, c * 2);
        layout->addWidget(w, row, c * 2 + 1);
        if (++c == columns)
            c = 0, ++row;
    }
    // A part-filled last row still counts as used. When the last row came out full, the loop has
    // already moved on and nothing is added.
    if (c != 0)
        ++row;
}

// Finds the table entry by name, then asks the binding for the widget of that entry's column. A
// name the table lacks gives nullptr, which callers using get() have to rule out themselves.
QWidget *ProductRecord::control(const QString &controlName) const
{
    const QByteArray name = controlName.toLatin1();
    for (const auto &f : master::Product_Fields)
        if (name == f.control)
            return m_binding.control(QString::fromLatin1(f.column));
    return nullptr;
}

QString ProductRecord::valueOf(const QString &name) const
{
    // The serial tabs stand outside the field table, so they are handled before the lookup. The
    // tab index counts from 0 and tabKey() is given a count from 1, hence the added one.
    if (name == QLatin1String("tabSerial"))
        return wms::tabKey(m_serial, m_serial->currentIndex() + 1);
    QWidget *w = control(name);
    if (auto *flag = qobject_cast<QCheckBox *>(w))
        return To_Yes_No(flag->isChecked());
    // An unknown name gives an empty text and no error, so a misspelt control name would be sent
    // as a blank.
    return w ? controlText(w) : QString();
}

// Picks the way to write by the widget's real class. An unknown name yields a null widget, all
// three casts fail and nothing happens.
void ProductRecord::setFieldValue(const QString &name, const QString &value, bool oneValueList)
{
    QWidget *w = control(name);
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->setText(value);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // With oneValueList false, an editable combo only gets its text changed and its entries
        // stay as they are. A combo that takes no typing can show a value only through its list,
        // so it goes through Set_Combo_Text() in both cases.
        if (oneValueList || !c->isEditable())
            Set_Combo_Text(c, value);
        else
            c->setEditText(value);
    } else if (auto *flag = qobject_cast<QCheckBox *>(w))
        flag->setChecked(Is_Y_Or_1(value));
}

void ProductRecord::clear()
{
    // Every table field, apart from the four skipped below, must have been made by now, since the
    // combos are used without a null test.
    for (const auto &f : master::Product_Fields) {
        const QString name = QString::fromLatin1(f.control);
        // Product class, status, receipt grade and currency take the defaults.
        if (name == QLatin1String("cboProductClass") || name == QLatin1String("cboStatus")
            || name == QLatin1String("cboGrade") || name == QLatin1String("cboCurrency"))
            continue;
        // The pick sequence keeps its entries and only loses its selection; the other combos
        // cleared here lose their entries too.
        if (name == QLatin1String("cboPickSeq")) {
            get<QComboBox>("cboPickSeq")->setCurrentIndex(-1);
            continue;
        }
        if (f.kind == FieldKind::Combo || f.kind == FieldKind::List) {
            auto *c = static_cast<QComboBox *>(control(name));
            c->clear();
            c->setEditText(QString());
        } else {
            setFieldValue(name, QString(), false);
        }
    }
    // The loop has just blanked both factors, so the 1 has to be set after it.
    setFieldValue(QStringLiteral("txtStackFactor"), QStringLiteral("1"), false);
    setFieldValue(QStringLiteral("txtNestingFactor"), QStringLiteral("1"), false);
    m_serial->setCurrentIndex(0);
}

// Reads row 0 only, so the caller has to make sure that the answer holds a row.
void ProductRecord::load(const ResultSet &rows)
{
    for (const auto &f : master::Product_Fields) {
        const QString name = QString::fromLatin1(f.control);
        QString value = rows.text(0, QString::fromLatin1(f.column));
        // The list holds whole numbers, so the stored value is rounded down first: 1250.75 becomes
        // "1250". If that is not in the list yet, it is added at the end and selected.
        if (name == QLatin1String("cboPickSeq")) {
            auto *seq = get<QComboBox>("cboPickSeq");
            const QString whole = QString::number(qint64(std::floor(To_Number(value))));
            if (!Find_In_List(whole, seq)) {
                seq->addItem(whole);
                seq->setCurrentIndex(seq->count() - 1);
            }
            continue;
        }
        if (name == QLatin1String("txtCreateDate") || name == QLatin1String("txtLastUpdate"))
            value = shownDate(value);
        // These codes are trimmed before they are shown. The cboSub prefix covers the sub category
        // boxes but would also catch cboSubstitute, so that one is excluded by name and keeps its
        // text as answered.
        if (f.kind == FieldKind::List || name == QLatin1String("cboBrand") || name.startsWith(QLatin1String("cboSub"))
            || name == QLatin1String("cboProdGrp") || name == QLatin1String("cboCategory"))
            if (name != QLatin1String("cboSubstitute"))
                value = value.trimmed();
        // Anything but a plain text box asks for the one-value list; for a check box the argument
        // has no effect.
        setFieldValue(name, value, f.kind != FieldKind::Text);
        // Noted while the box still shows the stored value, so that ownerOffAtLoad() keeps
        // answering for the item as read after the user ticks the flag.
        if (name == QLatin1String("chkOwner"))
            Owner_Off_At_Load = !get<QCheckBox>("chkOwner")->isChecked();
    }
    const QString serial = rows.text(0, u"serial_no");
    // T opens the third tab and R the second. Anything else, a blank included, falls back to the
    // first.
    m_serial->setCurrentIndex(serial == QLatin1String("T") ? 2 : serial == QLatin1String("R") ? 1 : 0);
    auto *productClass = get<QComboBox>("cboProductClass");
    if (productClass->currentText().trimmed().isEmpty())
        Set_Combo_Text(productClass, QStringLiteral("ASSEMBLY"));
    // These boxes follow the tab and the expiry flag just loaded, so this has to come after the
    // loop. With the first serial tab showing, the number of serials is closed.
    Set_Control_Enabled(get<QWidget>("txtNumSerial"), m_serial->currentIndex() != 0);
    const bool expiry = get<QCheckBox>("chkExpiry")->isChecked();
    Set_Control_Enabled(get<QWidget>("txtPreAlert"), expiry);
    Set_Control_Enabled(get<QWidget>("txtShelfLife"), expiry);
}

// Builds the text of the call without running it. The arguments are positional: user, client and
// item, then the controls in the order of Record_Call, so moving an entry in that table moves a
// parameter of the procedure.
QString ProductRecord::callOfRecord(const QString &client, const QString &item) const
{
    Procedure_Call_Text call(QStringLiteral("product_master_update"));
    call.arg(signedOnUserId(), C).arg(client, C).arg(item, C);
    for (const auto &v : master::Record_Call) {
        const QString name = QString::fromLatin1(v.control);
        const QString type = QString::fromLatin1(v.type);
        const QString value = valueOf(name);
        // A blank box sends an empty text here and not 0, unlike the N# case below.
        if (type == QLatin1String("C#")) // a number sent as text: with a point under any locale
            call.arg(value.trimmed().isEmpty() ? QString() : Decimal::typed(value).toString(), C);
        else if (type == QLatin1String("N#")) // the number read from the box, 0 when blank
            call.arg(Decimal::typed(value).toVariant(), N);
        else
            call.arg(value, type);
    }
    return call;
}

// The arguments are written out in the procedure's own order. The user comes eleventh here, not
// first as in callOfRecord(), and the three blanks before it hold the eighth to tenth places;
// dropping one would shift all that follow.
QString ProductRecord::callOfRecord2(const QString &client, const QString &item) const
{
    return Procedure_Call_Text(QStringLiteral("product_master_update2"))
        .arg(client, C).arg(item, C)
        .arg(valueOf(QStringLiteral("cboHScode")), C).arg(valueOf(QStringLiteral("cboHSCodeRegion")), C)
        .arg(valueOf(QStringLiteral("txtNetWeight")), N).arg(valueOf(QStringLiteral("mskDegreeFr")), N)
        .arg(valueOf(QStringLiteral("mskDegreeTo")), N).arg(QString(), C).arg(QString(), C).arg(QString(), C)
        .arg(signedOnUserId(), C).arg(valueOf(QStringLiteral("mskHumidity")), C)
        .arg(valueOf(QStringLiteral("txtShipPacking")), C).arg(valueOf(QStringLiteral("cboOriginCountry")), C)
        .arg(valueOf(QStringLiteral("txtItemVersion")), C).arg(valueOf(QStringLiteral("chkCatchWeight")), C)
        .arg(valueOf(QStringLiteral("chkAmbiance")), C);
}

void ProductRecord::setToolTips()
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
    // Names that the record does not hold are passed over, so a tip may be listed without its
    // control.
    for (const auto &t : tips)
        if (QWidget *w = control(QString::fromLatin1(t[0])))
            w->setToolTip(QString::fromUtf8(t[1]));
}

void ProductRecord::setupParameterLookups()
{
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
                          {"cboCurrency", "CURRENCY"}};
    // Only controls that really are LookupCombo get a list; a missing or different control is
    // skipped without a message.
    for (const auto &p : parameterLists)
        if (auto *box = qobject_cast<LookupCombo *>(control(QString::fromLatin1(p.control)))) {
            // The group is copied into a string that the lambda keeps, because the local table is
            // gone by the time a list is opened.
            const QString group = QString::fromLatin1(p.group);
            box->onDropDown = [box, group] { Select_Parameter(group, box); };
        }
}

int master::copyClickedRow(FlexGrid *grid, int &highlighted, std::initializer_list<QWidget *> fields)
{
    // Row 0 holds the headings, so fewer than two rows means there is nothing to copy, and the
    // fields stay as they are.
    if (grid->Rows() < 2)
        return 0;
    // The caller's variable is updated here. It has to be kept between clicks, since the next call
    // uses it to take the bold off this row.
    highlighted = Highlight_Grid_Row(highlighted, grid);
    const int r = grid->Row();
    int c = 0;
    for (QWidget *field : fields) {
        // A null field still uses up its column. Given {txtBarcode, nullptr, txtUnitEquivalent},
        // column 0 goes to the first box, column 1 is left out and column 2 goes to the third.
        if (field)
            setControlText(field, grid->TextMatrix(r, c));
        ++c;
    }
    return r;
}

bool master::deleteSideRow(bool keyGiven, const QString &blankText, const QString &question, const QString &call,
                           bool quiet)
{
    // The call text was built by the caller before this test, so a blank key is stopped here,
    // before anything is asked or run.
    if (!keyGiven) {
        Show_Message(blankText, {}, Msg::Critical);
        return false;
    }
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (askBox(question, Msg::YesNo + Msg::Question + Msg::DefaultButton2) != Msg::Yes)
        return false;
    return Run_Procedure(call, quiet);
}

void master::runDialog(const QString &name, const std::function<void(QWidget *)> &prepare)
{
    // The form is released when this function returns, so prepare must not store the pointer for
    // later use.
    const OwnedDialog<QWidget> form(ScreenRegistry::instance().create(name));
    if (!form) {
        Show_Message(dialogNotAvailableText(name), {}, Msg::Information);
        return;
    }
    // Runs before the dialog opens, so that it starts with its values in place.
    prepare(form.get());
    // exec() returns only once the dialog is closed, so local variables that prepare captured by
    // reference are still alive while it is open.
    if (auto *dialog = qobject_cast<QDialog *>(form.get()))
        dialog->exec();
}

int master::productCodeLength()
{
    // Without a login of this class, a null one included, the limit falls back to 20 characters.
    if (auto *login = dynamic_cast<LoginClass *>(Current_Login()))
        return login->Product_Length;
    return 20;
}

} // namespace wms
