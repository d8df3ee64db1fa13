/*
 * Provides the attribute and reason pages of the warehouse task form. Each page builds a frame of
 * boxes and binds them to column names in two sets: m_task for values loaded from the task's row,
 * and m_entries for what the user adds. Through hasColumn and value a column can be read by name
 * without knowing its box. loadTask fills the first set, newTask blanks the second and clearRecord
 * does both, while setAccess decides which boxes may be edited. taskTypeChosen has to come before
 * loadTask, which tests the task name it stores.
 */
#include "operations/WhseTaskPages.h"
#include "operations/frmWhseTask.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/DialogParent.h"
#include "core/Decimal.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

// Passes typed text through Decimal and back, so a number box shows the same form however the
// number was typed.
QString taskNumberText(const QString &text)
{
    return Decimal::typed(text).shown();
}

// ---- every page ---------------------------------------------------------------------

WhseTaskPage::WhseTaskPage(frmWhseTask *form, const QString &key)
    : ScreenPage(key, form)
    , m_form(form)
{
}

QWidget *WhseTaskPage::frame() const { return m_frame; }

bool WhseTaskPage::hasColumn(const QString &column) const
{
    return m_task.control(column) || m_entries.control(column);
}

// The task's set is asked first, so a column bound in both sets would be read from there. A caller
// unsure of a column can ask hasColumn beforehand.
QString WhseTaskPage::value(const QString &column) const
{
    return m_task.control(column) ? m_task.text(column) : m_entries.text(column);
}

// Looks in the task's set alone and expects a line edit, so a date column has to be bound in
// m_task to be read this way.
QVariant WhseTaskPage::dateValue(const QString &column) const
{
    return dateArgument(qobject_cast<const QLineEdit *>(m_task.control(column)));
}

// Blanks the user's entries and leaves the loaded task values alone, so the page is ready for new
// input on the same task.
void WhseTaskPage::newTask() const
{
    for (QWidget *entry : m_entries.controls()) {
        if (auto *combo = qobject_cast<QComboBox *>(entry)) {
            // A choice list keeps its choices.
            combo->setCurrentIndex(-1);
            // Index and text are both reset, which covers a picked entry as well as a code typed
            // by hand.
            combo->setEditText(QString());
        } else {
            setControlText(entry, QString());
        }
    }
}

void WhseTaskPage::loadTask(const ResultSet &rows) { m_task.load(rows); }

void WhseTaskPage::clearRecord()
{
    m_task.clear();
    newTask();
}

// The shared rule: the task's own values can be edited while counting and are locked otherwise.
// Boxes in m_entries are not touched, and the configuration and movement matter just to the pages
// that override this.
void WhseTaskPage::setAccess(bool counting, const Product_Config_Record &config, const QString &movement)
{
    Q_UNUSED(config);
    Q_UNUSED(movement);
    for (QWidget *w : m_task.controls())
        Set_Control_Enabled(w, counting);
}

// ---- attributes group 1 -----------------------------------------------------------------

namespace {
// A text that is no date stays for correction, with a message: it is never
// dropped without a word.
const std::pair<const char *, const char *> dateMessages[] = {{"expiry_date", "Error! Invalid Expiry / Use By Date"},
                                                              {"Prod_Date", "Error! Invalid Production Date"},
                                                              {"receipt_date", "Error! Invalid Receipt Date"}};
} // namespace

WhseTaskGroup1Page::WhseTaskGroup1Page(frmWhseTask *form, QWidget *frameParent)
    : WhseTaskPage(form, QStringLiteral("PG1"))
{
    m_frame = makeFrame(frameParent, QStringLiteral("fraPage1"));
    cboOwner = makeCombo(m_frame, QStringLiteral("cboOwner"), true, QStringLiteral("Customer / Stock Owner"));
    txtExpiry = makeLineEdit(m_frame, QStringLiteral("txtExpiry"), 20, QStringLiteral("Expiry / Use-by Date"));
    txtBatch = makeLineEdit(m_frame, QStringLiteral("txtBatch"), 30);
    txtProd = makeLineEdit(m_frame, QStringLiteral("txtProd"), 20);
    upperCaseTyping(txtProd);
    txtLot = makeLineEdit(m_frame, QStringLiteral("txtLot"), 30);
    txtReceipt = makeLineEdit(m_frame, QStringLiteral("txtReceipt"), 20);
    cboSupplier = makeCombo(m_frame, QStringLiteral("cboSupplier"), true, QStringLiteral("Supplier Code"));
    cmdSerial = makeButton(m_frame, QStringLiteral("cmdSerial"), QStringLiteral("Serial Numbers"),
                           QStringLiteral("Serial Numbers records update"));
    auto *p1 = new QGridLayout(m_frame);
    addField(p1, 0, 0, QStringLiteral("Customer Owner"), cboOwner);
    addField(p1, 0, 1, QStringLiteral("Expiry Date"), txtExpiry);
    addField(p1, 1, 0, QStringLiteral("Batch Number"), txtBatch);
    addField(p1, 1, 1, QStringLiteral("Production Date"), txtProd);
    addField(p1, 2, 0, QStringLiteral("Lot Number"), txtLot);
    addField(p1, 2, 1, QStringLiteral("Receipt Date"), txtReceipt);
    addField(p1, 3, 0, QStringLiteral("Supplier"), cboSupplier);
    p1->addWidget(cmdSerial, 3, 3);

    // Supplier and owner are left out of the bindings and are handled by hand in hasColumn, value,
    // loadTask and clearRecord; another unbound box would need the same four places.
    m_task.bind(txtLot, QStringLiteral("Lot_No"))
        .bind(txtBatch, QStringLiteral("Batch_No"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProd, QStringLiteral("Prod_Date"))
        .bind(txtReceipt, QStringLiteral("receipt_date"));

    connect(cmdSerial, &QPushButton::clicked, this, [this] { cmdSerial_Click(); });
    // The activated signal comes from a user's pick and not from code setting the box, so loading
    // a task causes no name lookup here.
    connect(cboOwner, &QComboBox::activated, this, [this] {
        cboOwner->setToolTip(Get_Customer_Name(m_form->clientCode(), cboOwner->currentText()));
    });
    connect(cboSupplier, &QComboBox::activated, this, [this] {
        cboSupplier->setToolTip(Get_Supplier_Name(m_form->clientCode(), cboSupplier->currentText()));
    });
    // Must follow the bindings above, since each box is found through its column name; a column
    // added to dateMessages has to be bound first.
    for (const auto &[column, message] : dateMessages) {
        auto *box = qobject_cast<QLineEdit *>(m_task.control(QString::fromLatin1(column)));
        // The box and message are copied into the handler because it outlives the loop. The
        // message points to a string literal, so the pointer stays valid.
        onFocusOut(box, [box, message = message] {
            const QString t = box->text().trimmed();
            if (t.isEmpty())
                return;
            const QDate date = boxDate(t);
            if (!date.isValid()) {
                refuseAt(box, QString::fromLatin1(message), {}, Msg::Critical);
                return;
            }
            // A recognised date is rewritten in the short form, so the user sees at once how the
            // entry was understood.
            box->setText(shortDateText(date));
        });
    }
}

// Adds the two unbound combos to the bound columns. The comparison is case-sensitive: "Owner" is
// found here, "owner" is not.
bool WhseTaskGroup1Page::hasColumn(const QString &column) const
{
    return column == u"Supplier" || column == u"Owner" || WhseTaskPage::hasColumn(column);
}

QString WhseTaskGroup1Page::value(const QString &column) const
{
    // The combo's text is returned and not a list position, so a code typed without picking it
    // from the list counts too.
    if (column == u"Supplier")
        return cboSupplier->currentText();
    if (column == u"Owner")
        return cboOwner->currentText();
    return WhseTaskPage::value(column);
}

// The task name is kept in the serial button's tag, where loadTask tests it and cmdSerial_Click
// uses it as the dialog's title.
void WhseTaskGroup1Page::taskTypeChosen(const QString &taskName) { setTag(cmdSerial, taskName); }

void WhseTaskGroup1Page::loadTask(const ResultSet &rows)
{
    m_task.load(rows);
    // The dates arrive as the row's raw text and are put into display form once the bindings have
    // filled the boxes.
    for (QLineEdit *date : {txtExpiry, txtProd, txtReceipt})
        date->setText(shownDate(date->text()));
    const QString client = m_form->clientCode();
    // The owner list is read when the row names a client and the box is open to editing, so it
    // depends on the access set earlier. It is filled before the owner is put in below, so that
    // the refill cannot disturb that value.
    if (!rows.text(0, u"Client").isEmpty() && cboOwner->isEnabled())
        Load_Customer_Combo(cboOwner, client, false);
    // Two conditions open the button: the task is picking, in any letter case, and the item
    // carries the serial flag. A tag of "Picking" passes the first test; the item is not looked up
    // for other task types.
    cmdSerial->setEnabled(Tag(cmdSerial).toUpper() == u"PICKING"
                          && Check_Serial_Flag(client, rows.text(0, u"Item_No"), QStringLiteral("R")));
    Set_Combo_Text(cboSupplier, rows.text(0, u"Supplier"));
    Set_Combo_Text(cboOwner, rows.text(0, u"Owner"));
}

// The two unbound combos are emptied here because the shared clearing cannot reach them; their
// lists of choices remain.
void WhseTaskGroup1Page::clearRecord()
{
    WhseTaskPage::clearRecord();
    for (QComboBox *b : {static_cast<QComboBox *>(cboSupplier), static_cast<QComboBox *>(cboOwner)}) {
        b->setCurrentIndex(-1);
        b->setEditText(QString());
    }
}

// Names its boxes one by one instead of calling the shared rule, which would also open the bound
// receipt date while counting.
void WhseTaskGroup1Page::setAccess(bool counting, const Product_Config_Record &config, const QString &movement)
{
    // The receipt date stays as it is.
    for (QWidget *w : {static_cast<QWidget *>(txtLot), static_cast<QWidget *>(txtBatch),
                       static_cast<QWidget *>(txtExpiry), static_cast<QWidget *>(txtProd),
                       static_cast<QWidget *>(cboSupplier), static_cast<QWidget *>(cboOwner)})
        Set_Control_Enabled(w, counting);
    // Outside counting this sets the button anew from movement and configuration: with
    // Serial_Required on, movement P opens it and R closes it. loadTask sets the same button by
    // other tests, so the later of the two calls decides.
    if (!counting)
        Set_Control_Enabled(cmdSerial, movement != u"R" && config.Serial_Required);
}

// The task's date boxes hold dates or nothing: a text that is no date is
// refused with its message, never sent as no date.
bool WhseTaskGroup1Page::valid() const
{
    // Leaving a box with a bad date only warns and keeps the text, so the dates are tested again
    // here. The order is expiry, production, receipt, and the first bad one ends the check; blanks
    // pass.
    for (const auto &[column, message] : dateMessages) {
        const QString text = m_task.text(QString::fromLatin1(column));
        if (!text.trimmed().isEmpty() && !boxDate(text).isValid()) {
            Show_Message(QString::fromLatin1(message), text, Msg::Critical);
            return false;
        }
    }
    return true;
}

void WhseTaskGroup1Page::cmdSerial_Click()
{
    // Client, destination pallet and item are required in this order, and the first one missing
    // stops the click with its own message before any dialog is created.
    if (m_form->clientCode().trimmed().isEmpty()) {
        askBox(QStringLiteral("Error! A Work Order/Client must be selected."), Msg::Critical | Msg::OkOnly);
        return;
    }
    if (m_form->field(QStringLiteral("pallet_to")).trimmed().isEmpty()) {
        askBox(QStringLiteral("Error! Destination Pallet must be specified."), Msg::Critical | Msg::OkOnly);
        return;
    }
    if (m_form->field(QStringLiteral("Item_No")).trimmed().isEmpty()) {
        askBox(QStringLiteral("Error! Item must be specified."), Msg::Critical | Msg::OkOnly);
        return;
    }
    // The dialog is made by name through the registry, which can come back empty; the user is then
    // told it is not available. OwnedDialog holds it for the rest of this method.
    const OwnedDialog<QWidget> form(ScreenRegistry::instance().create(QStringLiteral("frmSerialUpdate")));
    if (!form) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmSerialUpdate")), {}, Msg::Information);
        return;
    }
    form->setWindowTitle(Tag(cmdSerial));
    // Tells the dialog which form opened it. The pointer is stored as a plain QObject pointer, so
    // it has to be read back as that type, and it is set before exec because exec does not return
    // until the dialog closes.
    form->setProperty("frmCaller", QVariant::fromValue<QObject *>(m_form));
    if (auto *d = qobject_cast<QDialog *>(form.get()))
        d->exec();
}

// ---- attributes group 2 -----------------------------------------------------------------

WhseTaskGroup2Page::WhseTaskGroup2Page(frmWhseTask *form, QWidget *frameParent)
    : WhseTaskPage(form, QStringLiteral("PG2"))
{
    m_frame = makeFrame(frameParent, QStringLiteral("fraPage2"));
    txtCatchWeight = makeLineEdit(m_frame, QStringLiteral("txtCatchWeight"), 15);
    txtClass = makeLineEdit(m_frame, QStringLiteral("txtClass"), 20);
    txtSize = makeLineEdit(m_frame, QStringLiteral("txtSize"), 20);
    txtColor = makeLineEdit(m_frame, QStringLiteral("txtColor"), 20);
    txtWeight = makeLineEdit(m_frame, QStringLiteral("txtWeight"), 15);
    txtWidth = makeLineEdit(m_frame, QStringLiteral("txtWidth"), 15);
    txtHeight = makeLineEdit(m_frame, QStringLiteral("txtHeight"), 15);
    txtDepth = makeLineEdit(m_frame, QStringLiteral("txtDepth"), 15);
    // Takes in the four item measures; the catch weight is a separate entry and is not part of
    // this group.
    for (QLineEdit *measure : {txtWeight, txtWidth, txtHeight, txtDepth})
        takeNumbersOnly(measure);
    auto *p2 = new QGridLayout(m_frame);
    addField(p2, 0, 0, QStringLiteral("Catch Weight"), txtCatchWeight);
    addField(p2, 0, 1, QStringLiteral("Item Class"), txtClass);
    addField(p2, 1, 0, QStringLiteral("Item Size"), txtSize);
    addField(p2, 1, 1, QStringLiteral("Item Color"), txtColor);
    addField(p2, 2, 0, QStringLiteral("Item Weight"), txtWeight);
    addField(p2, 2, 1, QStringLiteral("Item Width"), txtWidth);
    addField(p2, 3, 0, QStringLiteral("Item Height"), txtHeight);
    addField(p2, 3, 1, QStringLiteral("Item Depth"), txtDepth);
    // The prepack quantity is kept but not shown.
    fraPage3 = makeFrame(m_frame, QStringLiteral("fraPage3"));
    // Neither prepack box is bound, so value and hasColumn do not know them and clearRecord has to
    // empty them itself.
    txtPPQty = makeLineEdit(fraPage3, QStringLiteral("txtPPQty"), 15);
    cboPPQUom = makeCombo(fraPage3, QStringLiteral("cboPPQUom"));
    auto *p3 = new QGridLayout(fraPage3);
    addField(p3, 0, 0, QStringLiteral("Package Quantity"), txtPPQty);
    addField(p3, 0, 1, QStringLiteral("PrePack UOM"), cboPPQUom);
    p2->addWidget(fraPage3, 4, 0, 1, 6);
    fraPage3->hide();

    m_task.bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(txtWeight, QStringLiteral("Item_Weight"))
        .bind(txtHeight, QStringLiteral("item_height"))
        .bind(txtWidth, QStringLiteral("item_width"))
        .bind(txtDepth, QStringLiteral("item_depth"));
    // Bound as an entry and not as a task value: loading a task does not fill it, newTask blanks
    // it, and the shared access rule passes it by.
    m_entries.bind(txtCatchWeight, QStringLiteral("catch_weight"));

    // The measures are put into their shown form on leaving the box, not at each keystroke, so
    // typing is not disturbed.
    for (QLineEdit *box : {txtWeight, txtHeight, txtWidth, txtDepth})
        onFocusOut(box, [box] { box->setText(taskNumberText(box->text())); });
}

void WhseTaskGroup2Page::clearRecord()
{
    WhseTaskPage::clearRecord();
    txtPPQty->clear();
    cboPPQUom->setCurrentIndex(-1);
    cboPPQUom->setEditText(QString());
}

// The measures and attributes follow the shared rule. The catch weight needs its own: outside
// counting it is open when the product's configuration asks for it, and while counting it stays as
// it was.
void WhseTaskGroup2Page::setAccess(bool counting, const Product_Config_Record &config, const QString &movement)
{
    WhseTaskPage::setAccess(counting, config, movement);
    if (!counting)
        Set_Control_Enabled(txtCatchWeight, config.Catch_Weight);
}

// ---- reason code and remarks ------------------------------------------------------------

WhseTaskReasonPage::WhseTaskReasonPage(frmWhseTask *form, QWidget *frameParent)
    : WhseTaskPage(form, QStringLiteral("REASON"))
{
    m_frame = makeFrame(frameParent, QStringLiteral("fraReason"));
    cboReason = makeCombo(m_frame, QStringLiteral("cboReason"));
    txtRemark = makeLineEdit(m_frame, QStringLiteral("txtRemark"), 100);
    txtDmgdQty = makeLineEdit(m_frame, QStringLiteral("txtDmgdQty"), 15, QStringLiteral("Damaged Quantity"));
    txtLostQty = makeLineEdit(m_frame, QStringLiteral("txtLostQty"), 15);
    auto *rs = new QGridLayout(m_frame);
    addField(rs, 0, 0, QStringLiteral("Reason Code"), cboReason);
    addField(rs, 0, 1, QStringLiteral("Remark"), txtRemark);
    addField(rs, 1, 0, QStringLiteral("Damaged"), txtDmgdQty);
    addField(rs, 1, 1, QStringLiteral("Lost"), txtLostQty);

    // Everything on this page is an entry, so loading a task leaves it alone, newTask blanks it,
    // and the shared access rule finds nothing here to lock.
    m_entries.bind(cboReason, QStringLiteral("reason_code"))
        .bind(txtRemark, QStringLiteral("remark"))
        .bind(txtDmgdQty, QStringLiteral("damaged_qty"))
        .bind(txtLostQty, QStringLiteral("lost_qty"));

    // Opening the list goes through the selection for the same REASONCODE group that formLoad
    // reads into the combo, so both offer reasons from one source.
    cboReason->onDropDown = [this] { Select_Parameter(QStringLiteral("REASONCODE"), cboReason); };
    opensListOnClick(cboReason);
}

void WhseTaskReasonPage::formLoad() { Load_Parameter_Combo(cboReason, QStringLiteral("REASONCODE"), false); }

void WhseTaskReasonPage::focusReason() const { Set_Focus_Safe(cboReason); }

} // namespace wms

#include "moc_WhseTaskPages.cpp"
