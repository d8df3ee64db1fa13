// The product screen's record, units, zones and side pages.
#include "master/frmProduct.h"
#include "master/MasterKit.h"

#include "master/ProductFields.h"
#include "master/ProductSave.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ControlText.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/TypeCodes.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerSession.h"
#include "session/AuthoriserClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>
#include <functional>
#include <new>

namespace wms {

using master::FieldKind;

namespace {

using TypeCode::C;
using TypeCode::N;

using master::userId;
// Keeps the first ten characters, so a time behind the date is dropped. Text that does not start
// with an ISO date, a blank included, comes back unchanged rather than as an empty date.
QString shortDate(const QString &iso)
{
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(Qt::ISODate) : iso;
}

QString listValue(const QComboBox *c)
{
    return c->currentText();
}

// Opens a dialog of this folder by form name, modally, and releases it.
void runDialog(const QString &name, const std::function<void(QWidget *)> &prepare)
{
    // A name that gives no form ends here with a message, before prepare runs, so the callbacks
    // passed in may use the widget without testing it for null.
    QWidget *form = ScreenRegistry::instance().create(name);
    if (!form) {
        Show_Message(dialogNotAvailableText(name), {}, Msg::Information);
        return;
    }
    // Must come before exec(), which does not return until the dialog closes: a property set after
    // it would reach a dialog the user has already left.
    prepare(form);
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->exec();
    // The form belongs to this function, so prepare must not keep the pointer beyond the call.
    delete form;
}

} // namespace

// Asks for the authorisation first and sends the correction only when it is given; otherwise the
// user is told and nothing is run. Nothing is returned, so a caller cannot tell from this call
// whether the history was corrected.
void master::correctTransactionsHistory(const QString &client, const QString &item)
{
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("UOM TRANSACTIONS CORRECTION"))) {
        Show_Message(QStringLiteral("Transactions history not updated: the correction was not authorised."), {},
                     Msg::Exclamation);
        return;
    }
    Run_Procedure(Procedure_Call_Text(QStringLiteral("product_uom_transactions_correction"))
                      .arg(userId(), C).arg(client, C).arg(item, C),
                  false);
}

// ---------------------------------------------------------------- the record

QString frmProduct::valueOf(const QString &name) const
{
    // The serial tabs are read like a field although they hold no text: their value is the key of
    // the tab in front. The tab bar counts from 0 and tabKey is given a position from 1, hence the
    // + 1.
    if (name == QLatin1String("tabSerial"))
        return tabKey(tabSerial, tabSerial->currentIndex() + 1);
    // The control is found by its name and read according to its class. A name that leads to none
    // of the three classes below gives an empty string, so a misspelt name in a field table is
    // sent as a blank and is not reported.
    QWidget *w = field.value(name);
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return listValue(c);
    if (auto *flag = qobject_cast<QCheckBox *>(w))
        return To_Yes_No(flag->isChecked());
    return {};
}

// The counterpart of valueOf: writes a value into the control of that name in the way its class
// needs. A check box is ticked for Y or 1, and a name without a matching control is passed over
// silently.
void frmProduct::setFieldValue(const QString &name, const QString &value, bool oneValueList)
{
    QWidget *w = field.value(name);
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->setText(value);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // setEditText has no effect on a combo that is not editable, so such a list goes through
        // Set_Combo_Text whatever the caller asked for. An editable one with oneValueList false
        // just gets the text, and its entries stay as they are.
        if (oneValueList || !c->isEditable())
            Set_Combo_Text(c, value);
        else
            c->setEditText(value);
    } else if (auto *flag = qobject_cast<QCheckBox *>(w))
        flag->setChecked(Is_Y_Or_1(value));
}

// Blanks the controls of the Product_Fields table first and writes the defaults afterwards; in the
// other order the loop could wipe a default. The grids are then cut to one row: row 0 is the
// heading and their entries start at row 1, which the loops and click handlers of this screen
// count on.
void frmProduct::Clear_Product_Fields()
{
    for (const auto &f : master::Product_Fields) {
        const QString name = QString::fromLatin1(f.control);
        // Product class, status, receipt grade and currency take the defaults below.
        if (name == QLatin1String("cboProductClass") || name == QLatin1String("cboStatus")
            || name == QLatin1String("cboGrade") || name == QLatin1String("cboCurrency"))
            continue;
        // The pick sequence is just deselected and keeps its entries, because Load_Product looks
        // the stored number up in that list.
        if (name == QLatin1String("cboPickSeq")) {
            static_cast<QComboBox *>(field.value(name))->setCurrentIndex(-1);
            continue;
        }
        // The casts rely on the table: an entry of kind Combo or List must name a QComboBox that
        // exists in field. The edit text is emptied separately, since clear() on a list that has
        // no entries removes nothing and typed text can remain.
        if (f.kind == FieldKind::Combo || f.kind == FieldKind::List) {
            auto *c = static_cast<QComboBox *>(field.value(name));
            c->clear();
            c->setEditText(QString());
        } else {
            setFieldValue(name, QString(), false);
        }
    }
    Set_New_Item_Defaults();
    setFieldValue(QStringLiteral("txtStackFactor"), QStringLiteral("1"), false);
    // A nesting factor has to lie above 0 and go no higher than 1, so a cleared screen starts at
    // 1, the value txtNestingFactor_LostFocus also falls back to. A blank would read as 0.
    setFieldValue(QStringLiteral("txtNestingFactor"), QStringLiteral("1"), false);
    tabSerial->setCurrentIndex(0);
    for (QLineEdit *box : {txtQty, txtHeight, txtWidth, txtDepth, txtVolume, txtWeight})
        box->clear();
    grdZones->setRows(1);
    grdUOM->setRows(1);
    txtAlternateDescr->clear();
    grdBarcode->setRows(1);
    Clear_Barcode_Fields();
    txtUDFcode->clear();
    cboUDFvalue->clear();
    grdPickLocation->setRows(1);
    // The warehouse of the pickface entry goes back to the current one instead of to a blank.
    Find_In_List(pickers::currentWarehouse(), cboWarehouse);
    cboLocation->clear();
    cboLocation->setEditText(QString());
    cboPickGrade->setCurrentIndex(-1);
    cboPickUOM->setCurrentIndex(-1);
    txtMaxQty->clear();
    txtReplenish->clear();
    grdString->setRows(1);
    // Has to precede the clearing of txtDataString: with -1 no grid row is tied to the editor, so
    // emptying it is not written back into a row.
    m_dataRow = -1;
    txtDataString->clear();
    for (QLineEdit *box : {txtContent, txtPercentage, txtDutyRate, txtLastCycleCount, txtNextCycleCount})
        box->clear();
}

// A new item starts from the defaults, never from the item shown before: the
// configured receipt grade and product status, class "ASSEMBLY", no currency
// and no IMO label picture.
void frmProduct::Set_New_Item_Defaults()
{
    // The four combos set in this method are the ones the loop in Clear_Product_Fields skips. A
    // combo added to one of the two places needs the other as well, or it would keep the value of
    // the item shown before.
    Set_Combo_Text(static_cast<QComboBox *>(field.value(QStringLiteral("cboGrade"))),
                   Read_System_Config(QStringLiteral("DEFAULT RCPTGRADE"), QString()));
    Set_Combo_Text(static_cast<QComboBox *>(field.value(QStringLiteral("cboStatus"))),
                   Read_System_Config(QStringLiteral("DF PRODUCT STATUS"), QString()));
    Set_Combo_Text(static_cast<QComboBox *>(field.value(QStringLiteral("cboProductClass"))), QStringLiteral("ASSEMBLY"));
    auto *currency = static_cast<QComboBox *>(field.value(QStringLiteral("cboCurrency")));
    currency->clear();
    currency->setEditText(QString());
    Show_IMO_Label(QString());
}

// Works in two reads: get_product_barcode turns the typed code into an item number, then
// get_product_info delivers the record for the controls. True means that a record was put on the
// screen. False covers a failed read, a missing record, a declined new item and an accepted one;
// the accepted one is told apart by New_Item.
bool frmProduct::Load_Product()
{
    auto found = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                                .arg(cboClient->currentText(), C).literal(QStringLiteral("null"))
                                .arg(cboItem->currentText(), C));
    if (!found)
        return false;
    if (found->isEmpty()) {
        if (Messages().showBox(Msg::YesNo, Program().App_Title, QStringLiteral("Add new item code?")) != Msg::Yes) {
            // A declined new item empties the code box and opens it for typing again, so the user
            // can enter another code at once.
            cboItem->setEditText(QString());
            cboItem->lineEdit()->setReadOnly(false);
            Set_Focus_Safe(cboItem);
            return false;
        }
        // Offers the pallet measures in the unit entry fields. The unit grid itself is still
        // empty, and ProductUpdate refuses the item until a unit has been added to it.
        Fill_Pallet_Defaults();
        Set_Focus_Safe(cboItemDescription);
        // The return value below is false although the user agreed: no record was loaded, and
        // New_Item is what marks the entry as a new code.
        New_Item = true;
        setItemLabelRed(true);
        return false;
    }
    const QString resolved = found->text(0, u"Item_No").trimmed();
    // Both sides are trimmed, so padding alone does not pass for a barcode. If "4711" is typed and
    // the answer is item "A100", the user is told and A100 replaces 4711 in the box. This must
    // happen before the next read, which takes its item code from that box.
    if (resolved != cboItem->currentText().trimmed()) {
        master::titledBox(QStringLiteral("Required code is a barcode of ") + resolved, Msg::Critical);
        cboItem->setEditText(resolved);
    }
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_info"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C));
    if (!rows || rows->isEmpty())
        return false;
    for (const auto &f : master::Product_Fields) {
        const QString name = QString::fromLatin1(f.control);
        QString value = rows->text(0, QString::fromLatin1(f.column));
        if (name == QLatin1String("cboPickSeq")) {
            auto *seq = static_cast<QComboBox *>(field.value(name));
            // The list holds whole numbers, so the stored value is rounded down first: "3.00" is
            // looked up as "3". A number the list lacks is added and selected, otherwise the item
            // would show no sequence.
            const QString whole = QString::number(qint64(std::floor(To_Number(value))));
            if (!Find_In_List(whole, seq)) {
                seq->addItem(whole);
                seq->setCurrentIndex(seq->count() - 1);
            }
            continue;
        }
        if (name == QLatin1String("txtCreateDate") || name == QLatin1String("txtLastUpdate"))
            value = shortDate(value);
        // Codes lose their padding so that they match the entries of their lists. "cboSubstitute"
        // also begins with "cboSub", so the inner test takes it out again and its text stays as
        // stored.
        if (f.kind == FieldKind::List || name == QLatin1String("cboBrand") || name.startsWith(QLatin1String("cboSub"))
            || name == QLatin1String("cboProdGrp") || name == QLatin1String("cboCategory"))
            if (name != QLatin1String("cboSubstitute"))
                value = value.trimmed();
        // Whatever is not a plain text field goes through Set_Combo_Text if it is a combo; the
        // flag has no effect on text and check boxes.
        setFieldValue(name, value, f.kind != FieldKind::Text);
        // Read back from the box just set, so it records how the owner flag stood at loading,
        // whatever the user ticks later.
        if (name == QLatin1String("chkOwner"))
            Owner_Off_At_Load = !static_cast<QCheckBox *>(field.value(name))->isChecked();
    }
    const QString serial = rows->text(0, u"serial_no");
    // "T" brings the third serial tab to the front and "R" the second; another value, a blank
    // included, brings the first.
    tabSerial->setCurrentIndex(serial == QLatin1String("T") ? 2 : serial == QLatin1String("R") ? 1 : 0);
    auto *productClass = static_cast<QComboBox *>(field.value(QStringLiteral("cboProductClass")));
    // A stored item without a class is shown with the same class a new item gets. This changes the
    // screen; the database sees it with the next save.
    if (productClass->currentText().trimmed().isEmpty())
        Set_Combo_Text(productClass, QStringLiteral("ASSEMBLY"));
    // The field holds counts per year, so the next count falls 365 / frequency days after the last
    // one, cut to whole days: with 4 it is 91.25, hence 91 days, and with 12 it is 30. Without a
    // positive frequency or a valid last date both boxes are left as they are.
    const double frequency = To_Double(valueOf(QStringLiteral("txtCycleCount")));
    const QDate last = QDate::fromString(rows->text(0, u"last_cycle_count").left(10), Qt::ISODate);
    if (frequency > 0 && last.isValid()) {
        double per = To_Number(valueOf(QStringLiteral("txtCycleCount")));
        // The divisor is read separately from the frequency tested above, so a 0 is turned into 1
        // before the division.
        if (per == 0)
            per = 1;
        txtLastCycleCount->setText(last.toString(Program().Short_Date_Format));
        txtNextCycleCount->setText(last.addDays(qint64(365 / per)).toString(Program().Short_Date_Format));
    }
    // These follow from values loaded above and so must come after the loop: the serial count is
    // open unless the first serial tab is in front, and the alert and shelf life boxes are open
    // while the expiry flag is ticked.
    Set_Control_Enabled(field.value(QStringLiteral("txtNumSerial")), tabSerial->currentIndex() != 0);
    const bool expiry = static_cast<QCheckBox *>(field.value(QStringLiteral("chkExpiry")))->isChecked();
    Set_Control_Enabled(field.value(QStringLiteral("txtPreAlert")), expiry);
    Set_Control_Enabled(field.value(QStringLiteral("txtShelfLife")), expiry);
    Show_IMO_Label(rows->text(0, u"imo_label_file"));
    return true;
}

// Builds the main call of the save: user, client and item, then the controls of the Record_Call
// table in table order. The arguments go by position, so the order of that table is the order of
// the procedure's parameters, and an entry moved or inserted there shifts the ones behind it.
QString frmProduct::callOfRecord() const
{
    Procedure_Call_Text call(QStringLiteral("product_master_update"));
    call.arg(userId(), C).arg(cboClient->currentText(), C).arg(cboItem->currentText(), C);
    for (const auto &v : master::Record_Call) {
        const QString name = QString::fromLatin1(v.control);
        const QString type = QString::fromLatin1(v.type);
        const QString value = valueOf(name);
        // A blank stays blank in this form, so a field without an entry does not arrive as 0; the
        // "N#" form below makes it 0.
        if (type == QLatin1String("C#")) // a number sent as text: with a point under any locale
            call.arg(value.trimmed().isEmpty() ? QString() : master::plainNumber(To_Double(value)), C);
        else if (type == QLatin1String("N#")) // the number read from the box, 0 when blank
            call.arg(master::plainNumber(To_Double(value)), N);
        else
            call.arg(value, type);
    }
    return call;
}

// The second part of the record, sent by saveSideRecords inside the same transaction. The
// arguments are positional here too; the three empty strings hold the places of parameters this
// screen gives no value for and must stay where they are.
QString frmProduct::callOfRecord2() const
{
    return Procedure_Call_Text(QStringLiteral("product_master_update2"))
        .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)
        .arg(valueOf(QStringLiteral("cboHScode")), C).arg(valueOf(QStringLiteral("cboHSCodeRegion")), C)
        .arg(valueOf(QStringLiteral("txtNetWeight")), N).arg(valueOf(QStringLiteral("mskDegreeFr")), N)
        .arg(valueOf(QStringLiteral("mskDegreeTo")), N).arg(QString(), C).arg(QString(), C).arg(QString(), C)
        .arg(userId(), C).arg(valueOf(QStringLiteral("mskHumidity")), C).arg(valueOf(QStringLiteral("txtShipPacking")), C)
        .arg(valueOf(QStringLiteral("cboOriginCountry")), C).arg(valueOf(QStringLiteral("txtItemVersion")), C)
        .arg(valueOf(QStringLiteral("chkCatchWeight")), C).arg(valueOf(QStringLiteral("chkAmbiance")), C);
}

// Turns the unit grid into rows for the checks and the save. The heading is skipped, so element 0
// is grid row 1. The columns are packing, quantity, unit, height, width, depth, volume and weight
// in 0 to 7 and the unit type in 9; column 8 is not filled by writeUomRow.
QVector<master::UomGridRow> frmProduct::uomRows() const
{
    QVector<master::UomGridRow> rows;
    for (int r = 1; r < grdUOM->Rows(); ++r) {
        // A grid with fewer than ten columns reads as blank in the missing ones, so a row has ten
        // values either way.
        auto cell = [&](int c) { return c < grdUOM->Cols() ? grdUOM->TextMatrix(r, c) : QString(); };
        rows.append({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8), cell(9)});
    }
    return rows;
}

// The record, its second part, the alternate description, the zones, the
// units, the data strings and the duty are stored together or not at all.
bool frmProduct::ProductUpdate()
{
    // After a save the tag holds the code the item was stored under. If it says "A100" and the box
    // says "A100-B", the save would create a second item from the first, so it asks, with No as
    // the default. On No the old code returns to the box and nothing is sent. An empty tag skips
    // the question.
    const QString tag = Tag(cboItem);
    if (!tag.isEmpty() && tag != cboItem->currentText()) {
        if (Messages().showBox(Msg::YesNo + Msg::DefaultButton2, Program().App_Title,
                               Translate(QStringLiteral("Create Item Code from Item")) + QLatin1Char(' ') + tag
                                   + QLatin1Char('?'))
            != Msg::Yes) {
            cboItem->setEditText(tag);
            return false;
        }
    }
    // One row is the heading alone, so this refuses an item without units.
    if (grdUOM->Rows() <= 1) {
        Show_Message(QStringLiteral("Please define UOM hierarchy."),
                     QStringLiteral("Item cannot be processed without UOM.").toUpper(), Msg::Critical);
        return false;
    }
    // The unit checks run before anything is sent, so a refusal stores nothing.
    if (auto error = master::checkUomHierarchy(uomRows(), valueOf(QStringLiteral("txtNestingFactor")))) {
        // The first word of the error decides which box shows it, so rewording such a message in
        // checkUomHierarchy also changes how it appears.
        if (error->startsWith(QLatin1String("Nesting")) || error->startsWith(QLatin1String("Pkg")))
            Show_Message(*error, {}, Msg::Critical);
        else
            master::titledBox(*error, Msg::Critical);
        return false;
    }
    // Declared outside the block because the success text arrives with the first call but may be
    // shown only after the commit, when the side records are stored too.
    QString recordMessage, recordDetail;
    {
        // A return before commit() gives up what was sent inside this block, so the early exits
        // below need no undoing of their own.
        TransactionScope scope;
        auto rows = ExecuteSQL(callOfRecord());
        if (!rows || rows->isEmpty())
            return false;
        // A negative status is a refusal here, while 0 and above count as stored. The steps in
        // saveSideRecords are stricter and accept 0 alone.
        if (rows->text(0, u"SQLstatus").toInt() < 0) {
            Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), Msg::Critical);
            return false;
        }
        recordMessage = rows->text(0, u"sqlmsg");
        recordDetail = rows->text(0, u"sqlmsg2");
        // The order matters: commit() is not reached when a side record was refused.
        if (!saveSideRecords() || !scope.commit())
            return false;
    }
    // Set after the commit, so a failed save under a new code asks its question again at the next
    // try.
    setTag(cboItem, cboItem->currentText());
    Show_Message(recordMessage, recordDetail, Msg::Information);
    return true;
}

// Each step reports its own refusal; the first one ends the save.
bool frmProduct::saveSideRecords()
{
    // Runs one statement of the save. It counts as done when the call went through and the status
    // is exactly 0; otherwise the failure is noted for the open transaction and false stops the
    // sequence.
    auto step = [](const QString &sql) {
        Result_Protocol answer;
        const bool ok = Run_Procedure(sql, true, &answer);
        if (!ok || answer.SQLstatus != 0) {
            TransactionScope::noteFailure();
            return false;
        }
        return true;
    };
    const QString c = cboClient->currentText(), i = cboItem->currentText();
    // With a blank description this call is left out altogether; the other steps do not depend on
    // it.
    if (!txtAlternateDescr->text().trimmed().isEmpty()) {
        // Falls back to the language of the login, as Load_Alternate_Description does, so a text
        // is stored under the language it was read for. Without a login the language is sent
        // empty.
        QString language = cboLanguage->currentText().trimmed();
        if (language.isEmpty())
            language = Current_Login() ? Current_Login()->User_Language : QString();
        if (!step(Procedure_Call_Text(QStringLiteral("update_ml_description"))
                      .arg(c, C).arg(i, C).arg(language, C).arg(txtAlternateDescr->text(), C).arg(userId(), C)))
            return false;
    }
    if (!step(callOfRecord2()))
        return false;
    // The zones: all of the item's go, then the list's in its order.
    if (!Delete_Product_Rows(QStringLiteral("product_zoning")))
        return false;
    // The row number goes along as the zone's place, so the first zone is 1. The old zones are
    // already deleted at this point; without the surrounding transaction a refusal here would
    // leave the item with part of its zones or none.
    for (int r = 1; r < grdZones->Rows(); ++r)
        if (!step(Procedure_Call_Text(QStringLiteral("ins_product_zoning"))
                      .arg(c, C).arg(i, C).arg(grdZones->TextMatrix(r, 0), C).arg(QString::number(r), N)))
            return false;
    const auto units = uomRows();
    // The position in the grid is sent as the level of the unit: units[0], the top row, goes as 1.
    // Reordering the grid therefore changes what is stored. The volume is not among the arguments.
    for (int r = 0; r < units.size(); ++r) {
        const auto &u = units[r];
        // The argument list is joined by hand here, so the blank at the end of the name is needed
        // to part it from the first value.
        QString sql = QStringLiteral("insert_product_uom2 ");
        QStringList args{SQL_Value(userId(), C), SQL_Value(c, C), SQL_Value(i, C), SQL_Value(u.packing, C),
                         SQL_Value(u.qty, N), SQL_Value(u.uom, C), SQL_Value(u.height, N), SQL_Value(u.width, N),
                         SQL_Value(u.depth, N), SQL_Value(u.weight, N), SQL_Value(QString::number(r + 1), N),
                         SQL_Value(u.uomType, C)};
        if (!step(sql + args.join(QLatin1Char(','))))
            return false;
    }
    if (!step(Procedure_Call_Text(QStringLiteral("update_product_uom_lowest_uom")).arg(c, C).arg(i, C).arg(QStringLiteral("1"), N)))
        return false;
    // Column 0 identifies the data string and column 2 holds its text. Column 1 is the caption
    // that grdString_Click shows and is not sent.
    for (int r = 1; r < grdString->Rows(); ++r)
        if (!step(Procedure_Call_Text(QStringLiteral("product_data_update"))
                      .arg(userId(), C).arg(c, C).arg(i, C).arg(grdString->TextMatrix(r, 0), C)
                      .arg(grdString->TextMatrix(r, 2), C)))
            return false;
    // The last step, so its result is the result of the whole sequence. The duty is sent even when
    // its three boxes are blank.
    return step(Procedure_Call_Text(QStringLiteral("product_dutiable_update"))
                    .arg(userId(), C).arg(c, C).arg(i, C).arg(txtContent->text(), N).arg(txtPercentage->text(), N)
                    .arg(txtDutyRate->text(), N));
}

// Deletes the rows of one side table of the item. Only the zoning is deleted
// this way; the plain statement is answered by a procedure that checks the
// user's right.
bool frmProduct::Delete_Product_Rows(const QString &table)
{
    // Another table name is refused before a statement is built. A new table needs its own
    // registered statement below as well as a change to this test.
    if (table != QLatin1String("product_zoning"))
        return false;
    // Links the plain delete to the procedure that answers it, and has to be in place before the
    // statement runs. The text built below must keep the wording of this pattern, with the two
    // values where the ? stand; change both together.
    CallTextDialect::registerStatement(QStringLiteral("delete product_zoning where client = ? and item_no = ?"),
                                       QStringLiteral("select * from product_zoning_delete($1, $2)"));
    Result_Protocol answer;
    const bool ok = Run_Procedure(QStringLiteral("delete ") + table + QStringLiteral(" where client = ")
                                      + SQL_Value(cboClient->currentText(), C) + QStringLiteral(" and item_no = ")
                                      + SQL_Value(cboItem->currentText(), C),
                                  true, &answer);
    // Judged like a step of saveSideRecords: a status other than 0 is a failure and is noted for
    // the transaction, because the zones are deleted in the middle of the save.
    if (!ok || answer.SQLstatus != 0) {
        TransactionScope::noteFailure();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- units

void frmProduct::Load_Product_UOM()
{
    // The columns are set up first and then filled by the read.
    Setup_Gridbox(QStringLiteral("PRODUCTUOM"), 0, grdUOM, this);
    Load_Grid(grdUOM, Procedure_Call_Text(QStringLiteral("product_uom_config_get"))
                          .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C));
    // The grid has new rows, so the row remembered as highlighted is forgotten; grdUOM_Click hands
    // this number to Highlight_Grid_Row as the row marked before.
    m_uomRow = 0;
}

// True stops the removal in cmdRemoveUnit_Click. A status of 0 is the one answer that gives false;
// a failed read, an empty answer and another status all give true, so a unit is not dropped on a
// doubtful answer.
bool frmProduct::Product_UOM_Active(const QString &unit)
{
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_uom_active"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C).arg(unit, C));
    if (!rows || rows->isEmpty())
        return true; // unknown: keep the unit
    if (rows->text(0, u"SQLstatus").toInt() != 0) {
        Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), Msg::Critical);
        return true;
    }
    return false;
}

// Fills the entry fields, not the grid, with the configured pallet, so the user can still change
// the values before adding them. It does nothing once the grid holds a unit or when Default_Pallet
// is off.
void frmProduct::Fill_Pallet_Defaults()
{
    if (grdUOM->Rows() > 1 || !Default_Pallet)
        return;
    // cmdAddUnit_Click accepts nothing but "PALLET" as the first packing, so the entry is added
    // when the list lacks it.
    if (Find_In_List_Trimmed(QStringLiteral("PALLET"), cboPacking, true) < 0) {
        cboPacking->addItem(QStringLiteral("PALLET"));
        cboPacking->setCurrentIndex(cboPacking->count() - 1);
    }
    txtQty->setText(Read_System_Config(QStringLiteral("PALLET QTY"), QString()));
    Find_In_List(Read_System_Config(QStringLiteral("PALLET UOM"), QString()), cboUnit);
    txtWidth->setText(Read_System_Config(QStringLiteral("PALLET WIDTH"), QString()));
    txtDepth->setText(Read_System_Config(QStringLiteral("PALLET DEPTH"), QString()));
    txtHeight->setText(Read_System_Config(QStringLiteral("PALLET HEIGHT"), QString()));
    txtWeight->setText(Read_System_Config(QStringLiteral("PALLET WEIGHT"), QString()));
    // Calculated from the three boxes just filled, so it has to come after them.
    txtVolume->setText(master::plainNumber(
        master::cubicMetres(To_Double(txtHeight->text()), To_Double(txtWidth->text()), To_Double(txtDepth->text()))));
}

// Prepares the entry fields for the next level. The old contents are first copied to
// Last_Written_Row, which Calculate and eventFilter use later, and are blanked after that; the
// copy must stay at the top.
void frmProduct::resetUomFields(const QString &writtenPacking)
{
    Last_Written_Row = {cboPacking->currentText(), txtQty->text(), txtHeight->text(), txtWidth->text(),
                        txtDepth->text(), txtVolume->text(), txtWeight->text()};
    // The remembered unit is the one the row contains, not its packing, because the next level
    // down is packed in it: after PALLET of 40 CTN, CTN is the unit to match.
    Last_Written_Row.unit = cboUnit->currentText();
    cmdAutoCalcDim->setEnabled(false);
    // Runs before cboUnit is deselected, since the unit still shown there is the fallback. After a
    // row PALLET of 40 CTN the packing box shows CTN and the unit waits for a choice.
    Find_In_List(writtenPacking.isEmpty() ? cboUnit->currentText() : writtenPacking, cboPacking);
    cboUnit->setCurrentIndex(-1);
    for (QLineEdit *box : {txtQty, txtHeight, txtWidth, txtDepth, txtVolume, txtWeight})
        box->clear();
    cboUOMtype->setCurrentIndex(0);
}

// Copies the entry fields into a grid row that must already exist, then resets them. A caller that
// still needs the packing or the unit has to read it before this call, because afterwards the
// boxes show the next level.
void frmProduct::writeUomRow(int row)
{
    // The unit type goes into column 9, so the grid needs at least ten columns before it is
    // written.
    if (grdUOM->Cols() < 10)
        grdUOM->setCols(10);
    const QStringList values{cboPacking->currentText(), txtQty->text(), cboUnit->currentText(), txtHeight->text(),
                             txtWidth->text(), txtDepth->text(), txtVolume->text(), txtWeight->text()};
    for (int c = 0; c < values.size(); ++c)
        grdUOM->setTextMatrix(row, c, values[c]);
    // Written apart from the loop, which fills columns 0 to 7, because column 8 is passed over.
    grdUOM->setTextMatrix(row, 9, cboUOMtype->currentText());
    // The next level starts under the unit just written.
    const QString unit = cboUnit->currentText();
    resetUomFields(unit);
}

// Checks the entry in stages and then finds its row. Into an empty grid goes the pallet; otherwise
// a row with the same packing and unit is overwritten, a new level goes under the row whose unit
// it packs, a pallet without such a row goes to the top, and the rest go to the end. A refusal
// before that leaves the grid as it was.
void frmProduct::cmdAddUnit_Click()
{
    master::UomFields f{cboPacking->currentText(), txtQty->text(), cboUnit->currentText(), txtHeight->text(),
                        txtWidth->text(), txtDepth->text(), txtVolume->text(), txtWeight->text(), cboUOMtype->currentText()};
    if (auto refusal = master::checkUomFields(f)) {
        if (refusal->translated)
            Show_Message(Translate(refusal->message), {}, Msg::Critical);
        else
            master::titledBox(refusal->message, Msg::Critical);
        // The refusal names the control by its object name, so the boxes of this screen must keep
        // the names that checkUomFields uses.
        Set_Focus_Safe(findChild<QWidget *>(refusal->focus));
        return;
    }
    // The volume follows from the three dimensions, so one typed by hand is replaced here.
    txtVolume->setText(master::eightDecimals(
        master::cubicMetres(To_Double(txtHeight->text()), To_Double(txtWidth->text()), To_Double(txtDepth->text()))));
    const QString packing = cboPacking->currentText();
    // The zones are asked about pallets alone. Check_Zone_Capacity is false for an item without
    // zones too, so the question also comes up then; on Yes the unit is accepted with a warning.
    if (packing == QLatin1String("PALLET") && !Check_Zone_Capacity()) {
        if (Messages().showBox(Msg::YesNo + Msg::Question, Program().App_Title,
                               QStringLiteral("Update PALLET configuration anyway?"))
            != Msg::Yes)
            return;
        master::titledBox(QStringLiteral("Ensure Locations with required dimension/weight are defined. ") + QLatin1Char('\r')
                     + QStringLiteral("Otherwise this item will not be putaway!"),
                 Msg::Critical);
    }
    Units_Changed = true;
    // Brings the numbers into one plain form before they reach the grid, which the save reads as
    // text.
    for (QLineEdit *box : {txtHeight, txtDepth, txtWidth, txtWeight, txtVolume})
        box->setText(master::plainNumber(To_Double(box->text())));
    // f was filled before the boxes were rewritten, so it is brought up to date; PackingValid then
    // judges the same figures that writeUomRow will store.
    f.height = txtHeight->text(), f.width = txtWidth->text(), f.depth = txtDepth->text();
    f.volume = txtVolume->text(), f.weight = txtWeight->text();
    if (grdUOM->Rows() <= 1) {
        // The hierarchy starts from the pallet, so the first row must have it as its packing.
        if (packing != QLatin1String("PALLET")) {
            master::titledBox(QStringLiteral("'PALLET' must be first Packing UOM!"), Msg::Critical);
            return;
        }
        grdUOM->setRows(2);
        writeUomRow(1);
        // The heading is fixed after a row has been put under it; a grid with the heading alone is
        // kept without a fixed row elsewhere in this class too.
        grdUOM->setFixedRows(1);
        return;
    }
    // Checks the entry against the units already in the grid, with the selected row and the
    // nesting factor. A message by itself is information and lets the entry through; a refusal or
    // a list of failed points ends it.
    const auto check = master::PackingValid(uomRows(), grdUOM->Row(), f, valueOf(QStringLiteral("txtNestingFactor")));
    if (!check.message.isEmpty())
        Show_Message(check.message, {}, Msg::Information);
    if (!check.failed.trimmed().isEmpty())
        master::titledBox(QStringLiteral("Error in following: ") + check.failed, Msg::Critical);
    if (check.refused || !check.failed.trimmed().isEmpty())
        return;
    const QString unit = cboUnit->currentText();
    // The same packing with the same unit is a correction of that level, so the row is overwritten
    // in place and not added a second time.
    for (int r = 1; r < grdUOM->Rows(); ++r)
        if (grdUOM->TextMatrix(r, 0) == packing && grdUOM->TextMatrix(r, 2) == unit) {
            writeUomRow(r);
            return;
        }
    // Looks for the first row whose unit is the new packing. With row 1 as PALLET of CTN, an entry
    // with packing CTN finds row 1 and goes to row 2. 0 means none was found, which is clear
    // because row 0 is the heading.
    int parent = 0;
    for (int r = 1; r < grdUOM->Rows(); ++r)
        if (grdUOM->TextMatrix(r, 2) == packing) {
            parent = r;
            break;
        }
    // Opens a gap at position and writes the entry there. The rows are moved from the bottom up,
    // as copying downwards from the top would repeat one row over the others: with 4 rows and
    // position 2, row 3 goes to 4 and then row 2 to 3.
    auto insertAt = [this](int position) {
        const int last = grdUOM->Rows();
        grdUOM->setRows(last + 1);
        for (int r = last; r > position; --r)
            for (int c = 0; c < grdUOM->Cols(); ++c)
                grdUOM->setTextMatrix(r, c, grdUOM->TextMatrix(r - 1, c));
        // The gap still holds the row that was moved down. writeUomRow does not touch column 8, so
        // without this the new row would keep the old value there.
        for (int c = 0; c < grdUOM->Cols(); ++c)
            grdUOM->setTextMatrix(position, c, QString());
        writeUomRow(position);
    };
    if (parent > 0) {
        insertAt(parent + 1);
        return;
    }
    // A pallet that no other unit packs goes directly under the heading, which keeps it the first
    // packing.
    if (packing == QLatin1String("PALLET")) {
        insertAt(1);
        return;
    }
    grdUOM->setRows(grdUOM->Rows() + 1);
    writeUomRow(grdUOM->Rows() - 1);
    // With the remembered weight blank, eventFilter does not switch Calculate on after a row added
    // at the end, until a grid row is clicked or another unit is written.
    Last_Written_Row.weight.clear();
}

// Removes the selected unit if the entry fields show that same row and the database does not
// report it in use.
void frmProduct::cmdRemoveUnit_Click()
{
    if (grdUOM->Rows() <= 1) {
        master::titledBox(QStringLiteral("There is no UOM line to remove."), Msg::Critical);
        return;
    }
    Units_Changed = true;
    const int r = grdUOM->Row();
    // The selected row and the entry fields can drift apart when the user changes a box after
    // clicking. Packing and unit must both match, so the row removed is the one the user sees in
    // the fields.
    if (r < 1 || cboPacking->currentText().trimmed() != grdUOM->TextMatrix(r, 0).trimmed()
        || cboUnit->currentText().trimmed() != grdUOM->TextMatrix(r, 2).trimmed()) {
        master::titledBox(QStringLiteral("Please select a row from the grid!"), Msg::Critical);
        return;
    }
    if (Product_UOM_Active(cboPacking->currentText()))
        return;
    // A warning and no refusal: the pallet row is removed after it, and the next unit added to an
    // empty grid has to be a pallet again.
    if (r == 1 && cboPacking->currentText() == QLatin1String("PALLET"))
        master::titledBox(QStringLiteral("Warning! 'PALLET' must be the first Packing UOM!"), Msg::Information);
    // The last unit goes by cutting the grid back to its heading; RemoveItem is used while other
    // units remain.
    if (grdUOM->Rows() == 2)
        grdUOM->setRows(1);
    else
        grdUOM->RemoveItem(r);
}

// Brings the clicked unit back into the entry fields, where it can be corrected and added again,
// which overwrites the same row, or removed.
void frmProduct::grdUOM_Click()
{
    if (grdUOM->Rows() <= 1)
        return;
    m_uomRow = Highlight_Grid_Row(m_uomRow, grdUOM);
    const int r = grdUOM->Row();
    Find_In_List(grdUOM->TextMatrix(r, 0), cboPacking);
    // The numbers are shown in plain form, so "12.500" from the grid appears as 12.5.
    txtQty->setText(master::plainNumber(To_Double(grdUOM->TextMatrix(r, 1))));
    Find_In_List(grdUOM->TextMatrix(r, 2), cboUnit);
    txtHeight->setText(master::plainNumber(To_Double(grdUOM->TextMatrix(r, 3))));
    txtWidth->setText(master::plainNumber(To_Double(grdUOM->TextMatrix(r, 4))));
    txtDepth->setText(master::plainNumber(To_Double(grdUOM->TextMatrix(r, 5))));
    // Calculated again from the dimensions above and not taken from column 6, so the four boxes
    // agree with one another.
    txtVolume->setText(master::eightDecimals(
        master::cubicMetres(To_Double(txtHeight->text()), To_Double(txtWidth->text()), To_Double(txtDepth->text()))));
    txtWeight->setText(master::plainNumber(To_Double(grdUOM->TextMatrix(r, 7))));
    if (grdUOM->Cols() > 9)
        Find_In_List(grdUOM->TextMatrix(r, 9), cboUOMtype);
    // The clicked row becomes the level that Calculate derives from.
    Last_Written_Row = {cboUnit->currentText(), txtQty->text(), txtHeight->text(), txtWidth->text(), txtDepth->text(),
                        txtVolume->text(), txtWeight->text()};
}

// Derives the measures of the level in the fields from Last_Written_Row, the level written or
// clicked last. The boxes change only when there is neither a refusal nor a request to switch the
// button off.
void frmProduct::cmdAutoCalcDim_Click()
{
    const master::UomFields f{cboPacking->currentText(), txtQty->text(), cboUnit->currentText(), txtHeight->text(),
                              txtWidth->text(), txtDepth->text(), txtVolume->text(), txtWeight->text(), {}};
    const auto r = master::autoCalculate(Last_Written_Row, f, Program().Volume_Format);
    if (!r.refusal.isEmpty())
        master::titledBox(r.refusal, Msg::Critical);
    // The two outcomes are independent: a refusal with its message can leave the button on for
    // another try, and the button can be switched off without a message.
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

// Offers Calculate when the user enters the width, depth or weight box. It works for these boxes
// only if this screen is installed as their event filter.
bool frmProduct::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtWidth || watched == txtDepth || watched == txtWeight)) {
        const auto &l = Last_Written_Row;
        // The level in the fields must be packed in the unit remembered last, for example packing
        // CTN after a row PALLET of CTN, and the remembered row must be complete. Otherwise there
        // is nothing to derive the measures from. This test just switches the button on;
        // resetUomFields and cmdAutoCalcDim_Click switch it off.
        if (!cmdAutoCalcDim->isEnabled() && !cboUnit->currentText().isEmpty() && !txtQty->text().isEmpty()
            && !cboPacking->currentText().isEmpty() && l.unit == cboPacking->currentText() && !l.qty.isEmpty()
            && !l.height.isEmpty() && !l.width.isEmpty() && !l.depth.isEmpty() && !l.volume.isEmpty()
            && !l.weight.isEmpty())
            cmdAutoCalcDim->setEnabled(true);
    }
    // The event is passed on in either case, so the box still takes the focus normally.
    return Screen::eventFilter(watched, event);
}

// Rewrites the factor in plain form and puts 1 in place of a value outside the range the message
// names. The unit checks read this box, so it should not be left with a value they cannot use.
void frmProduct::txtNestingFactor_LostFocus()
{
    auto *box = static_cast<QLineEdit *>(field.value(QStringLiteral("txtNestingFactor")));
    const double factor = To_Double(box->text());
    box->setText(master::plainNumber(factor));
    if (!master::nestingFactorValid(factor)) {
        Show_Message(QStringLiteral("Valid VALUE > 0 to 1"), {}, Msg::Information);
        box->setText(QStringLiteral("1"));
    }
}

void frmProduct::cmdUOMSetupHelp_Click()
{
    if (client().isEmpty() || item().isEmpty() || readOnly())
        return;
    // Set before the dialog opens, so the units count as changed whether or not the user alters
    // anything there.
    Units_Changed = true;
    // The dialog gets this screen as its frmCaller and works on it while it is open.
    runDialog(QStringLiteral("frmProductUomHelp"),
              [this](QWidget *dialog) { dialog->setProperty("frmCaller", QVariant::fromValue<QObject *>(this)); });
    // The dialog may have added or removed units, so the heading is fixed or released by the row
    // count after it has closed.
    grdUOM->setFixedRows(grdUOM->Rows() > 1 ? 1 : 0);
}

// Needs an item code but no client, unlike the unit setup above. The dialog reaches this screen
// through frmCaller.
void frmProduct::cmdNestingCalculator_Click()
{
    if (item().isEmpty() || readOnly())
        return;
    runDialog(QStringLiteral("frmNestingCalculator"),
              [this](QWidget *dialog) { dialog->setProperty("frmCaller", QVariant::fromValue<QObject *>(this)); });
}

void frmProduct::cmdPGSizeColorClass_Click()
{
    // The dialog is opened for a product group, so without one there is nothing to show.
    auto *group = static_cast<QComboBox *>(field.value(QStringLiteral("cboProdGrp")));
    if (group->currentText().trimmed().isEmpty())
        return;
    // Capturing by reference holds here because runDialog calls this function before it returns
    // and does not keep it.
    runDialog(QStringLiteral("frmProductSizeColorClass"), [&](QWidget *dialog) {
        dialog->setProperty("client", cboClient->currentText());
        dialog->setProperty("productGroup", group->currentText());
        dialog->setProperty("subCategory", valueOf(QStringLiteral("cboSubCategory")));
    });
}

// The IMO class label: the picture file of the class chosen, from the help folder.
void frmProduct::cboIMOclass_DropDown()
{
    // The choice comes first, because the label is looked up by the text the combo shows after it.
    auto *imo = static_cast<QComboBox *>(field.value(QStringLiteral("cboIMOclass")));
    Select_Parameter(QStringLiteral("IMO CLASS"), imo);
    Show_IMO_Label(Get_Parameter_Value(QStringLiteral("IMO CLASS"), imo->currentText()));
}

// The file name is kept in the tag next to the picture, so the two must be changed together
// through this method. An empty name stands for no label.
void frmProduct::Show_IMO_Label(const QString &fileName)
{
    setTag(imgIMOLabel, fileName);
    Show_Item_Image(imgIMOLabel, fileName);
}

void frmProduct::Load_Preservation_Periods()
{
    // Found by object name and used directly, so the combo must exist under this name before the
    // call. The blank first entry stands for no period and is the one selected.
    auto *periods = findChild<QComboBox *>(QStringLiteral("cboPreservePeriod"));
    periods->clear();
    periods->addItems({QString(), QStringLiteral("DAYS"), QStringLiteral("WEEKS"), QStringLiteral("MONTHS")});
    periods->setCurrentIndex(0);
}

// The image inquiry for the item; a lack of memory to open it is said so.
void frmProduct::cmdImage_Click()
{
    try {
        runDialog(QStringLiteral("frmQueryItemImage"), [this](QWidget *form) {
            // The boxes are looked up by name in the other form, so renaming them there breaks the
            // handover of client and item.
            setControlText(form->findChild<QWidget *>(QStringLiteral("txtClient")), cboClient->currentText());
            setControlText(form->findChild<QWidget *>(QStringLiteral("txtProduct")), cboItem->currentText());
        });
    } catch (const std::bad_alloc &) {
        Show_Message(QStringLiteral("Inadequate system resources to activate."), {}, Msg::Critical);
    }
}

// ---------------------------------------------------------------- zones

void frmProduct::Load_Product_Zoning()
{
    // Fills the grid with one zone per row below the heading. The order of the rows matters,
    // because saveSideRecords stores the row number as the zone's place.
    Setup_Gridbox(QStringLiteral("PRODUCTZONE"), 0, grdZones, this);
    grdZones->setRows(1);
    if (auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_zoning_get"))
                                   .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)))
        for (int r = 0; r < rows->rowCount(); ++r)
            grdZones->AddItem(rows->text(r, u"Zone").trimmed());
    grdZones->setFixedRows(grdZones->Rows() > 1 ? 1 : 0);
}

void frmProduct::cmdZone_Click()
{
    if (item().isEmpty())
        return;
    auto *strict = static_cast<QCheckBox *>(field.value(QStringLiteral("chkAmbiance")));
    const QString from = valueOf(QStringLiteral("mskDegreeFr")), to = valueOf(QStringLiteral("mskDegreeTo"));
    // With the ambiance flag ticked both temperatures must be given, since they are handed to the
    // zone picker along with the flag. Without the flag they may stay blank.
    if (strict->isChecked()) {
        if (from.trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Please specify ambiance temperature FROM."), {}, Msg::Critical);
            return;
        }
        if (to.trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Please specify ambiance temperature TO."), {}, Msg::Critical);
            return;
        }
    }
    // The picker takes its keys by position: an empty one, the ambiance flag, the two temperatures
    // and the user group, then blanks up to 15 entries. Inserting a key moves the ones after it.
    QStringList keys{QString(), To_Yes_No(strict->isChecked()), from, to,
                     Current_Login() ? Current_Login()->User_Group : QString()};
    while (keys.size() < 15)
        keys << QString();
    Popup_Select_Row(QStringLiteral("WHSE_ZONE"), grdZones, keys);
    if (grdZones->Rows() > 1)
        grdZones->setFixedRows(1);
    // The count passed includes the heading, so 1 stands for an item without zones.
    // cmdZoneDelete_Click passes it in the same way.
    Enable_UOM_Frame(grdZones->Rows());
}

// Removes the selected zone from the list. The database is not touched here; the change is stored
// when saveSideRecords rewrites the item's zones.
void frmProduct::cmdZoneDelete_Click()
{
    const int r = grdZones->Row();
    if (grdZones->Rows() < 2 || r < 1)
        return;
    if (grdZones->Rows() == 2) {
        // The last zone is leaving: the heading is released before the grid is cut to that single
        // row.
        grdZones->setFixedRows(0);
        grdZones->setRows(1);
    } else {
        grdZones->RemoveItem(r);
    }
    Enable_UOM_Frame(grdZones->Rows());
}

// Asks zone by zone whether a location can take the pallet in the entry fields. The first zone
// that answers 0 ends the search with true. Zones that refuse show their message on the way, and
// zones that give no answer are passed over. An item without zones gives false.
bool frmProduct::Check_Zone_Capacity()
{
    for (int r = 1; r < grdZones->Rows(); ++r) {
        auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("check_location_avail"))
                                   .arg(grdZones->TextMatrix(r, 0), C).arg(txtWidth->text(), N)
                                   .arg(txtDepth->text(), N).arg(txtHeight->text(), N).arg(txtWeight->text(), N));
        if (!rows || rows->isEmpty())
            continue;
        if (rows->text(0, u"SQLstatus").toInt() == 0)
            return true;
        master::titledBox(rows->text(0, u"sqlmsg"), Msg::Critical);
    }
    return false;
}

// ---------------------------------------------------------------- barcodes and data strings

void frmProduct::Load_Barcodes()
{
    // Reads the item's barcodes and refills the list of pack units. Save_Barcode and
    // Delete_Barcode call it to show the new state.
    Load_Grid(grdBarcode, QStringLiteral("exec ") + Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                                                        .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)
                                                        .text());
    m_barcodeRow = 0;
    // The pack units offered are the item's own, from the moment it is shown.
    const QString unit = cboPackUom->currentText();
    Load_UOM_Combo(cboPackUom, cboClient->currentText(), cboItem->currentText());
    // The refill may leave an entry selected, so the selection is dropped and the unit chosen
    // before is looked up again. If the item no longer has that unit, none is selected.
    cboPackUom->setCurrentIndex(-1);
    if (!unit.isEmpty())
        Find_In_List(unit, cboPackUom);
}

// Empties the barcode entry. A unit equivalent of 1 is the starting value, and the pack unit is
// left as the user chose it.
void frmProduct::Clear_Barcode_Fields()
{
    txtBarcode->clear();
    txtBarcodeRemark->clear();
    txtUnitEquivalent->setText(QStringLiteral("1"));
    for (QComboBox *c : {cboItemSize, cboItemColor, cboItemClass}) {
        c->clear();
        c->setEditText(QString());
    }
}

// A list page's click: the clicked row in bold (the one before plain again)
// and its cells, by position, into the entry fields (null skips a column).
// Answers the row, or 0 when the list holds none.
int frmProduct::copyClickedRow(FlexGrid *grid, int &highlighted, std::initializer_list<QWidget *> fields)
{
    // A single row is the heading alone. The answer 0 cannot be mistaken for an entry, as row 0 is
    // that heading.
    if (grid->Rows() < 2)
        return 0;
    // The remembered row is passed by reference, so each grid needs its own variable, which its
    // load method sets back to 0.
    highlighted = Highlight_Grid_Row(highlighted, grid);
    const int r = grid->Row();
    int c = 0;
    for (QWidget *field : fields) {
        if (field)
            setControlText(field, grid->TextMatrix(r, c));
        // Counted for a null field too, which is what skips the column: with {txtBarcode, nullptr,
        // txtUnitEquivalent} column 1 is left out and column 2 goes into txtUnitEquivalent.
        ++c;
    }
    return r;
}

void frmProduct::grdBarcode_Click()
{
    // The list of pack units is refilled before the copy, so that the unit of the clicked row,
    // column 1, can be found in it at the end.
    if (grdBarcode->Rows() >= 2)
        Load_UOM_Combo(cboPackUom, cboClient->currentText(), cboItem->currentText());
    if (const int r = copyClickedRow(grdBarcode, m_barcodeRow,
                                     {txtBarcode, nullptr, txtUnitEquivalent, cboItemSize, cboItemColor, cboItemClass,
                                      txtBarcodeRemark}))
        Find_In_List(grdBarcode->TextMatrix(r, 1), cboPackUom);
}

// True when a typed barcode needs its pack unit chosen first (said so).
bool frmProduct::Barcode_Lacks_Pack_Unit()
{
    // A blank barcode needs no unit. Save_Barcode does not make this check itself, so a caller
    // that wants it has to ask here before saving.
    if (txtBarcode->text().trimmed().isEmpty() || !cboPackUom->currentText().trimmed().isEmpty())
        return false;
    Show_Message(QStringLiteral("Please select the Pack UOM of the barcode."), {}, Msg::Critical);
    Set_Focus_Safe(cboPackUom);
    return true;
}

// True unless a typed barcode was refused (its entry is then kept).
bool frmProduct::Save_Barcode()
{
    // No barcode typed counts as success, so a save that includes this step can go on.
    if (txtBarcode->text().trimmed().isEmpty())
        return true;
    // The unit equivalent goes as a plain number, whatever the workstation's separators.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_product_barcode"))
                               .arg(cboClient->currentText(), C).arg(txtBarcode->text(), C)
                               .arg(cboItem->currentText(), C).arg(cboPackUom->currentText(), C)
                               .arg(master::plainNumber(To_Double(txtUnitEquivalent->text())), C)
                               .arg(txtBarcodeRemark->toPlainText(), C).arg(userId(), C)
                               .arg(cboItemSize->currentText(), C).arg(cboItemColor->currentText(), C)
                               .arg(cboItemClass->currentText(), C).arg(QStringLiteral("Y"), C));
    // A call without an answer is treated as not stored: the entry stays and false is returned.
    if (!rows || rows->isEmpty())
        return false;
    if (rows->text(0, u"SQLstatus").toInt() < 0) {
        Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), Msg::Critical);
        return false;
    }
    // Reached when the barcode was stored: the entry is emptied for the next one and the grid is
    // read again.
    txtBarcode->clear();
    txtBarcodeRemark->clear();
    txtUnitEquivalent->setText(QStringLiteral("1"));
    for (QComboBox *c : {cboItemSize, cboItemColor, cboItemClass}) {
        c->clear();
        c->setEditText(QString());
    }
    Load_Barcodes();
    return true;
}

// Deletes one side row after asking: a blank key is refused with its message
// first, and a refusal keeps the fields. True when the database deleted it.
bool frmProduct::deleteSideRow(bool keyGiven, const QString &blankText, const QString &question, const QString &call,
                               bool quiet)
{
    // The checks run from cheap to final: the key, then the question, then the call. The callers
    // hand over the finished call text, so what is deleted is what the fields held at the click.
    if (!keyGiven) {
        Show_Message(blankText, {}, Msg::Critical);
        return false;
    }
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (Messages().showBox(Msg::YesNo + Msg::Question + Msg::DefaultButton2, Program().App_Title, question) != Msg::Yes)
        return false;
    return Run_Procedure(call, quiet);
}

void frmProduct::Delete_Barcode()
{
    // The trimmed text serves the blank check and the question, while the call sends the box as
    // typed.
    const QString barcode = txtBarcode->text().trimmed();
    if (!deleteSideRow(!barcode.isEmpty(), QStringLiteral("Barcode not specified."),
                       QStringLiteral("Delete barcode ") + barcode + QLatin1Char('?'),
                       Procedure_Call_Text(QStringLiteral("delete_product_barcode"))
                           .arg(cboClient->currentText(), C).arg(txtBarcode->text(), C).arg(userId(), C),
                       false))
        return;
    // The fields are cleared and the grid read again after a deletion that succeeded; the return
    // above keeps the entry in the other cases.
    Clear_Barcode_Fields();
    Load_Barcodes();
}

void frmProduct::Load_Data_Strings()
{
    // Set before the grid is filled, so that no text in the editor is tied to a row of the list
    // that is being replaced.
    m_dataRow = -1;
    Load_Grid(grdString, Procedure_Call_Text(QStringLiteral("product_data_get"))
                             .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C));
}

void frmProduct::grdString_Click()
{
    if (grdString->Rows() < 2)
        return;
    const int r = grdString->Row();
    lblDataType->setText(grdString->TextMatrix(r, 1));
    m_dataRow = -1; // no write back while the editor is filled
    txtDataString->setPlainText(grdString->TextMatrix(r, 2));
    // From here the editor belongs to the clicked row, and what is typed can be written back to
    // its column 2, which saveSideRecords sends.
    m_dataRow = r;
}

// ---------------------------------------------------------------- pickfaces

void frmProduct::Load_Pickfaces()
{
    // The key of the tab in front is part of the read, so this has to be called while the pickface
    // tab is the current one.
    fraPickLocation->setTitle(Translate(QStringLiteral("Pickface Locations")));
    Setup_Gridbox(QStringLiteral("PRODUCTPICKFACE"), 0, grdPickLocation, this);
    Load_Grid(grdPickLocation, QStringLiteral("exec ") + Procedure_Call_Text(QStringLiteral("get_item_pickarea"))
                                                             .arg(cboClient->currentText(), C)
                                                             .arg(cboItem->currentText(), C)
                                                             .arg(QStringLiteral("PRODUCT") + Tab_Key, C).text());
    m_pickRow = 0;
}

// The warehouse is left as chosen, so several locations of one warehouse can be entered in turn.
// Clear_Product_Fields is where it goes back to the current warehouse.
void frmProduct::Clear_Pickface_Fields()
{
    cboPickGrade->setCurrentIndex(-1);
    cboPickGrade->setEditText(QString());
    cboPickUOM->setCurrentIndex(-1);
    cboLocation->setEditText(QString());
    txtReplenish->clear();
    txtMaxQty->clear();
    chkPreferLocation->setChecked(false);
}

void frmProduct::grdPickLocation_Click()
{
    if (grdPickLocation->Rows() < 2)
        return;
    const int r = grdPickLocation->Row();
    // The columns are warehouse, location, unit, maximum, replenishment, grade and preference,
    // from 0 to 6. They need different setters, so the row is copied by hand here and not through
    // copyClickedRow.
    Find_In_List(grdPickLocation->TextMatrix(r, 0), cboWarehouse);
    cboLocation->setEditText(grdPickLocation->TextMatrix(r, 1));
    Set_Combo_Text(cboPickGrade, grdPickLocation->TextMatrix(r, 5));
    Find_In_List(grdPickLocation->TextMatrix(r, 2), cboPickUOM);
    txtMaxQty->setText(grdPickLocation->TextMatrix(r, 3));
    txtReplenish->setText(grdPickLocation->TextMatrix(r, 4));
    chkPreferLocation->setChecked(Is_Yes(grdPickLocation->TextMatrix(r, 6)));
    m_pickRow = Highlight_Grid_Row(m_pickRow, grdPickLocation);
}

void frmProduct::Save_Pickface()
{
    // The grid is read again when the call succeeds. The entry fields keep their contents either
    // way, so a refused pickface can be corrected.
    if (Run_Procedure(QStringLiteral("EXEC ") + Procedure_Call_Text(QStringLiteral("product_pickface_update2"))
                                                    .arg(QStringLiteral("Y"), C).arg(userId(), C)
                                                    .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)
                                                    .arg(cboWarehouse->currentText(), C)
                                                    .arg(cboLocation->currentText(), C)
                                                    .arg(cboPickGrade->currentText(), C)
                                                    .arg(cboPickUOM->currentText(), C).arg(txtMaxQty->text(), N)
                                                    .arg(txtReplenish->text(), N)
                                                    .arg(To_Yes_No(chkPreferLocation->isChecked()), C)
                                                    .text(),
                      true))
        Load_Pickfaces();
}

void frmProduct::Delete_Pickface()
{
    // A pickface is named by its warehouse and location together, so a blank in either is refused
    // before the question is asked.
    const QString location = cboLocation->currentText().trimmed();
    if (deleteSideRow(!cboWarehouse->currentText().trimmed().isEmpty() && !location.isEmpty(),
                      QStringLiteral("Please specify warehouse and location."),
                      QStringLiteral("Delete pickface ") + location + QLatin1Char('?'),
                      Procedure_Call_Text(QStringLiteral("product_pickface_delete"))
                          .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)
                          .arg(cboWarehouse->currentText(), C).arg(cboLocation->currentText(), C)
                          .arg(QStringLiteral("Y"), C)))
        Load_Pickfaces();
}

// ---------------------------------------------------------------- partner codes

void frmProduct::Load_Partner_Codes()
{
    // One grid serves the owner and the supplier tab, and Tab_Key chooses both its layout and the
    // procedure that fills it. With another key the columns are set up but no rows are read.
    Setup_Gridbox(QStringLiteral("PRODUCT") + Tab_Key, 0, grdStockOwner, this);
    m_ownerRow = 0;
    if (Tab_Key == QLatin1String("OWNER"))
        Load_Grid(grdStockOwner, QStringLiteral("exec ") + Procedure_Call_Text(QStringLiteral("get_customer_product"))
                                                               .arg(cboClient->currentText(), C).arg(QString(), C)
                                                               .arg(cboItem->currentText(), C)
                                                               .arg(QStringLiteral("PRODUCTOWNER"), C).text());
    else if (Tab_Key == QLatin1String("SUPPLIER"))
        Load_Grid(grdStockOwner, Procedure_Call_Text(QStringLiteral("supplier_item_get"))
                                     .arg(cboClient->currentText(), C).arg(QString(), C)
                                     .arg(cboItem->currentText(), C).arg(QStringLiteral("PRODUCTSUPPLIER"), C));
}

// The lead time goes back to 0 and not to a blank. The reference currency is left as it was, which
// suits several codes entered in one currency.
void frmProduct::Clear_Owner_Fields()
{
    cboCodeOwner->clear();
    cboCodeOwner->setEditText(QString());
    for (QLineEdit *box : {txtCodeOwner, txtUnitPrice, txtxRef, txtXRefDescr})
        box->clear();
    txtLeadTime->setText(QStringLiteral("0"));
}

void frmProduct::Clear_Owner_Grid()
{
    grdStockOwner->setRows(1);
    Clear_Owner_Fields();
}

void frmProduct::grdStockOwner_Click()
{
    // The lead time is copied for suppliers alone; for owners the null makes copyClickedRow skip
    // column 6, so the box keeps its value.
    const bool supplier = Tab_Key == QLatin1String("SUPPLIER");
    copyClickedRow(grdStockOwner, m_ownerRow,
                   {cboCodeOwner, txtCodeOwner, txtxRef, txtXRefDescr, cboRefCurrency, txtUnitPrice,
                    supplier ? txtLeadTime : nullptr});
}

void frmProduct::Save_Partner_Code()
{
    // A tab other than OWNER is saved as a supplier code, so this may be called from the two
    // partner tabs only. Both procedures take the same arguments in the same order.
    const bool owner = Tab_Key == QLatin1String("OWNER");
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(owner ? QStringLiteral("upd_customer_product") : QStringLiteral("supplier_item_xref_update"))
                      .arg(cboClient->currentText(), C).arg(cboCodeOwner->currentText(), C)
                      .arg(cboItem->currentText(), C).arg(txtxRef->text(), C).arg(txtXRefDescr->text(), C)
                      .arg(cboRefCurrency->currentText(), C)
                      .arg(master::plainNumber(To_Double(txtUnitPrice->text())), N)
                      .arg(master::plainNumber(To_Double(txtLeadTime->text())), N).arg(userId(), C),
                  true, &answer);
    // A refused code keeps what was typed for correction.
    if (answer.SQLstatus < 0 || answer.rows.isEmpty())
        return;
    // Reached for a stored code: the entry is emptied and the grid shows the new state.
    Clear_Owner_Fields();
    Load_Partner_Codes();
}

void frmProduct::Delete_Partner_Code()
{
    const bool owner = Tab_Key == QLatin1String("OWNER");
    // The code asked about is the partner's own code for the item, not the item code of this
    // screen. The partner and this code must both be filled.
    const QString code = txtxRef->text().trimmed();
    if (!deleteSideRow(!cboCodeOwner->currentText().trimmed().isEmpty() && !code.isEmpty(),
                       QStringLiteral("Please select the partner item code to delete."),
                       QStringLiteral("Delete partner item code ") + code + QLatin1Char('?'),
                       Procedure_Call_Text(owner ? QStringLiteral("delete_customer_product")
                                                 : QStringLiteral("supplier_item_xref_delete"))
                           .arg(cboClient->currentText(), C).arg(cboCodeOwner->currentText(), C)
                           .arg(cboItem->currentText(), C).arg(txtxRef->text(), C).arg(userId(), C)))
        return;
    Clear_Owner_Fields();
    Load_Partner_Codes();
}

// ---------------------------------------------------------------- UDF, duty, warranty, alternate description

void frmProduct::Load_UDF_Attributes()
{
    if (client().isEmpty() || item().isEmpty())
        return;
    // The key of the current tab is part of the request, so the attributes depend on the tab in
    // front when this runs.
    Load_Grid(grdUDF, Procedure_Call_Text(QStringLiteral("product_attribute_udf_get"))
                          .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)
                          .arg(QStringLiteral("ITEM_UDF_ATTRIBUTE"), C).arg(QStringLiteral("PRODUCT") + Tab_Key, C));
    m_udfRow = 0;
}

void frmProduct::grdUDF_Click()
{
    Set_Control_Enabled(cboUDFvalue, true);
    // Emptied before the row is copied, so the yes/no choices of an attribute clicked earlier do
    // not stay in the list.
    cboUDFvalue->clear();
    const int r = copyClickedRow(grdUDF, m_udfRow, {txtUDFcode, txtUDFDescr, cboUDFvalue});
    if (r == 0)
        return;
    // Column 3 is the data type of the attribute. The tag carries it to Save_UDF_Attribute, which
    // checks numeric values by it.
    setTag(cboUDFvalue, grdUDF->TextMatrix(r, 3));
    // A yes/no attribute gets a fixed list of N and Y. Anything other than "Y", a blank included,
    // is shown as N.
    if (grdUDF->TextMatrix(r, 3) == QLatin1String("BOOLEAN")) {
        const QString value = grdUDF->TextMatrix(r, 2);
        cboUDFvalue->addItems({QStringLiteral("N"), QStringLiteral("Y")});
        cboUDFvalue->setCurrentIndex(value == QLatin1String("Y") ? 1 : 0);
    }
}

void frmProduct::Save_UDF_Attribute(QString value)
{
    if (client().isEmpty() || item().isEmpty()) {
        master::titledBox(QStringLiteral("Please specify both client and item code"), Msg::Critical);
        return;
    }
    if (txtUDFcode->text().trimmed().isEmpty()) {
        master::titledBox(QStringLiteral("Please select Attribute Code"), Msg::Critical);
        return;
    }
    // A numeric attribute is a number by the workstation's separators, or
    // blank (which removes it); anything else is refused and kept for correction.
    const bool numeric = Tag(cboUDFvalue) == QLatin1String("NUMERIC");
    if (numeric && !value.trimmed().isEmpty()) {
        // The number is turned into its plain form before it is sent, so under a decimal comma
        // "2,5" goes as 2.5. This is why value is a copy that may be changed.
        const auto plain = numberText(value.trimmed());
        if (!plain) {
            master::titledBox(QStringLiteral("Error! Value must be numeric."), Msg::Critical);
            Set_Focus_Safe(cboUDFvalue);
            return;
        }
        value = *plain;
    }
    QString sql;
    if (value.trimmed().isEmpty())
        sql = QStringLiteral("product_attribute_udf_delete") + SQL_Value(cboClient->currentText(), C) + QStringLiteral(", ")
              + SQL_Value(cboItem->currentText(), C) + QStringLiteral(", ") + SQL_Value(txtUDFcode->text(), C)
              + QStringLiteral(", ") + SQL_Value(userId(), C);
    else
        sql = QStringLiteral("product_attribute_udf_update") + SQL_Value(cboClient->currentText(), C)
              + QStringLiteral(", ") + SQL_Value(cboItem->currentText(), C) + QStringLiteral(", ")
              + SQL_Value(txtUDFcode->text(), C) + QStringLiteral(", ") + SQL_Value(QStringLiteral("ITEM_UDF_ATTRIBUTE"), C)
              + QStringLiteral(", ") + (numeric ? SQL_Value(value, N) : SQL_Value(value, C)) + QStringLiteral(", ")
              + SQL_Value(userId(), C);
    auto rows = ExecuteSQL(sql);
    if (!rows)
        return;
    if (!rows->isEmpty())
        master::titledBox(rows->text(0, u"sqlmsg"), To_Number(rows->text(0, u"SQLstatus")) != 0 ? Msg::Critical : Msg::Information);
    Load_UDF_Attributes();
    cboUDFvalue->clear();
    // The data type belongs to the attribute just finished and is dropped with it, so that it does
    // not decide the check of a later entry.
    setTag(cboUDFvalue, QString());
    txtUDFcode->clear();
    txtUDFDescr->clear();
}

void frmProduct::Load_Alternate_Description(QString language)
{
    if (item().isEmpty())
        return;
    if (language.trimmed().isEmpty())
        language = Current_Login() ? Current_Login()->User_Language : QString();
    // Shows the language in the list as well, because saveSideRecords takes the language of the
    // text from there. Reading without selecting would store the text under another language.
    Find_In_List_Trimmed(language, cboLanguage, true);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_ml_description"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C).arg(language, C));
    // Without a row, or when the read fails, the box is emptied, so the description of another
    // item or language does not remain.
    txtAlternateDescr->setText(rows && !rows->isEmpty() ? rows->text(0, u"Description") : QString());
}

void frmProduct::Load_Duty_Parameters()
{
    if (item().isEmpty())
        return;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_dutiable_get"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C));
    // The boxes keep their contents when the item has no duty row; blanking them is the task of
    // Clear_Product_Fields.
    if (!rows || rows->isEmpty())
        return;
    txtContent->setText(rows->text(0, u"content"));
    txtPercentage->setText(rows->text(0, u"percentage"));
    txtDutyRate->setText(rows->text(0, u"duty_rate"));
}

void frmProduct::Clear_Warranty_Fields()
{
    for (QLineEdit *box : {txtParts, txtService, txtKey, txtPartsExt, txtServiceExt, txtKeyExt, txtKeyComponent})
        box->clear();
    // The lists are deselected and keep their entries, since Load_Warranty_Attributes picks the
    // stored values from them.
    for (QComboBox *c : {cboManufacturer, cboDepartment, cboCertificate, cboCommission})
        c->setCurrentIndex(-1);
}

void frmProduct::Load_Warranty_Attributes()
{
    // Cleared before the read, so an item without warranty data shows blank fields and not those
    // of the item before.
    Clear_Warranty_Fields();
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_product_attribute_get"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C));
    if (!rows || rows->isEmpty())
        return;
    txtParts->setText(rows->text(0, u"parts_warranty"));
    txtService->setText(rows->text(0, u"service_warranty"));
    txtKey->setText(rows->text(0, u"key_warranty"));
    txtPartsExt->setText(rows->text(0, u"parts_warranty_ext"));
    txtServiceExt->setText(rows->text(0, u"service_warranty_ext"));
    txtKeyExt->setText(rows->text(0, u"key_warranty_ext"));
    txtKeyComponent->setText(rows->text(0, u"key_component"));
    Find_In_List(rows->text(0, u"manufacturer"), cboManufacturer);
    Find_In_List(rows->text(0, u"department"), cboDepartment);
    Find_In_List(rows->text(0, u"certificate_type"), cboCertificate);
    Find_In_List(rows->text(0, u"commission_type"), cboCommission);
}

void frmProduct::Save_Warranty_Attributes()
{
    if (readOnly())
        return;
    // A list without a selection sends nothing, so the stored value stays.
    auto n = [](const QLineEdit *box) { return master::plainNumber(To_Double(box->text())); };
    // Blank periods go as 0 through n. The arguments are positional, with key before parts and
    // service in both groups, which differs from the order in which Load_Warranty_Attributes fills
    // the boxes.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_product_attribute_update"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C)
                               .arg(cboManufacturer->currentText(), C).arg(cboCertificate->currentText(), C)
                               .arg(n(txtKey), N).arg(n(txtParts), N).arg(n(txtService), N).arg(n(txtKeyExt), N)
                               .arg(n(txtPartsExt), N).arg(n(txtServiceExt), N).arg(txtKeyComponent->text(), C)
                               .arg(cboCommission->currentText(), C).arg(cboDepartment->currentText(), C)
                               .arg(userId(), C));
    // The answer's text is shown either way and a negative status makes it an error. The fields
    // are not cleared or read again, so they still show what was sent.
    if (rows && !rows->isEmpty())
        master::titledBox(rows->text(0, u"sqlmsg"), rows->text(0, u"SQLstatus").toInt() < 0 ? Msg::Critical : Msg::Information);
}

} // namespace wms
