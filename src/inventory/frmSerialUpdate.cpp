// The serial number entry dialog of the receipt and task screens.
#include "inventory/frmSerialUpdate.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

// Records and removes serial numbers through stored procedures, keeping only a context copied from
// the calling screen. Form_Load derives the mode from the window title and copies the caller's
// fields, and every later call sends members filled there. After an add or a delete the list and
// the pending figure are read again from the database, so the boxes follow what is stored and not
// a local tally. The pending figure in txtNumSerial steers the flow: zero refuses another add and
// lets the dialog close unasked, anything else makes closing a question.
WMS_REGISTER_FORM(frmSerialUpdate);

using namespace TypeCode;

namespace {

// The text of the caller's control of that name; empty when it has none.
QString callerText(const QWidget *caller, const char *name)
{
    // findChild also searches nested children, so a control inside a frame or tab of the caller is
    // found. A null caller takes the same path as a missing control and gives an empty text.
    const auto *control = caller ? caller->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
    return control ? controlText(control).trimmed() : QString();
}

// A caller's quantity as a whole number, or Null when the box holds no plain
// number (the database then counts the task's own quantity).
QVariant wholeNumber(const QString &text)
{
    // Only digits with an optional decimal part pass: "12" and "12.40" do, while "1,200", "-3" and
    // an empty text give Null.
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!plain.match(text).hasMatch())
        return {};
    // Rounds to the nearest whole number instead of cutting off: "11.6" becomes 12. In the default
    // rounding mode a half goes to the even neighbour, so "2.5" becomes 2 and "3.5" becomes 4.
    return static_cast<qlonglong>(std::nearbyint(text.toDouble()));
}

} // namespace

// Builds the controls and connects them, but reads nothing from the caller: frmCaller is looked at
// in Form_Load. The title set here is replaced there too.
frmSerialUpdate::frmSerialUpdate(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmSerialUpdate"));
    setWindowTitle(QStringLiteral("Serial Number Entry - Picking"));
    setLogsAccess(true);
    auto *fraList = makeFrame(this, QStringLiteral("fraList"), QStringLiteral("List of Serial Number"));
    txtClient = makeLineEdit(fraList, QStringLiteral("txtClient"));
    txtItemNo = makeLineEdit(fraList, QStringLiteral("txtItemNo"));
    txtNumSerial = makeLineEdit(fraList, QStringLiteral("txtNumSerial"));
    takeNumbersOnly(txtNumSerial);
    txtSerialCount = makeLineEdit(fraList, QStringLiteral("txtSerialCount"));
    for (QLineEdit *shown : {txtClient, txtItemNo, txtNumSerial, txtSerialCount})
        makeReadOnly(shown);
    grdSerial = makeNamed<FlexGrid>(fraList, QStringLiteral("grdSerial"));
    txtSerialNo = makeLineEdit(fraList, QStringLiteral("txtSerialNo"), 50);
    txtWarrantyNo = makeLineEdit(fraList, QStringLiteral("txtWarrantyNo"), 50);
    upperCaseTyping(txtSerialNo);
    cmdAddSerial = makeButton(fraList, QStringLiteral("cmdAddSerial"), QStringLiteral("Add"));
    cmdDelSerial = makeButton(fraList, QStringLiteral("cmdDelSerial"), QStringLiteral("Delete"));
    cmdCloseSerial = makeButton(fraList, QStringLiteral("cmdCloseSerial"), QStringLiteral("Done"));
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 0, 1, QStringLiteral("Product ID"), txtItemNo);
    addField(g, 1, 0, QStringLiteral("# of Serial Req"), txtNumSerial);
    addField(g, 1, 1, QStringLiteral("Serials Recorded"), txtSerialCount);
    auto *entry = new QGridLayout;
    addField(entry, 0, 0, QStringLiteral("Serial Number"), txtSerialNo);
    addField(entry, 1, 0, QStringLiteral("Warranty Number"), txtWarrantyNo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddSerial);
    buttons->addWidget(cmdDelSerial);
    buttons->addStretch(1);
    buttons->addWidget(cmdCloseSerial);
    auto *v = new QVBoxLayout(fraList);
    v->addLayout(g);
    v->addWidget(grdSerial, 1);
    v->addLayout(entry);
    v->addLayout(buttons);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraList);
    connect(cmdAddSerial, &QPushButton::clicked, this, [this] { cmdAddSerial_Click(); });
    connect(cmdDelSerial, &QPushButton::clicked, this, [this] { cmdDelSerial_Click(); });
    connect(cmdCloseSerial, &QPushButton::clicked, this, [this] { cmdCloseSerial_Click(); });
    connect(grdSerial, &FlexGrid::cellClicked, this, [this] { grdSerial_Click(); });
    // Enter in the serial box runs the same step as the Add button, so serials can be entered one
    // after another from the keyboard.
    connect(txtSerialNo, &QLineEdit::returnPressed, this, [this] { cmdAddSerial_Click(); });
}

void frmSerialUpdate::Form_Load()
{
    // Without a usable frmCaller this is null. callerText then returns empty texts, so the context
    // stays blank.
    const auto *caller = qobject_cast<QWidget *>(property("frmCaller").value<QObject *>());
    const QObject *callerButton = caller ? caller->findChild<QObject *>(QStringLiteral("cmdSerial")) : nullptr;
    setWindowTitle(QStringLiteral("Serial Number - ") + Tag(callerButton));
    const QString caption = windowTitle().toUpper();
    // The first match wins, in the order receipt, pick, put away. A Tag of "Pick Task" gives the
    // title "SERIAL NUMBER - PICK TASK" and so "WP". The fixed start of the title holds none of
    // the three words, so the Tag alone decides, and rewording it on the calling screen can change
    // the mode.
    Serial_Mode = caption.contains(u"RECEIPT")    ? QStringLiteral("R")
                  : caption.contains(u"PICK")     ? QStringLiteral("WP")
                  : caption.contains(u"PUT AWAY") ? QStringLiteral("WS")
                                                  : QString();
    const bool receipt = Serial_Mode == u"R";
    m_client = callerText(caller, "cboClient");
    m_item = callerText(caller, receipt ? "cboItemNo" : "txtItemNo");
    txtClient->setText(m_client);
    txtItemNo->setText(m_item);
    // Without a mode only client and item are filled. The other members stay blank, and
    // cmdAddSerial_Click refuses to record anything.
    if (!Serial_Mode.isEmpty()) {
        // A blank pallet stays blank: the suffix alone is no pallet.
        m_pallet = callerText(caller, receipt ? "cboPallet" : "txtPallet");
        if (!m_pallet.isEmpty())
            m_pallet += Program().Pallet_Check_Suffix;
        m_document = callerText(caller, receipt ? "cboReceiptNo" : "txtOrderNo");
        m_quantity = wholeNumber(callerText(caller, receipt ? "txtQty2" : "txtLooseQty"));
        if (receipt) {
            // The line number is taken for receipts only. cmdCloseSerial_Click relies on this: an
            // empty m_line means that serials of an incomplete entry are deleted.
            m_line = callerText(caller, "txtLineNo");
            m_supplier = callerText(caller, "cboSupplier");
        } else {
            m_worksOrder = callerText(caller, "cboWoNo");
            m_task = callerText(caller, "txtTaskNo");
            m_activity = callerText(caller, "txtActivity");
        }
        // A date that is no date is sent as none.
        const QDate date = boxDate(callerText(caller, receipt ? "txtDate" : "txtReceipt"));
        // A pick never gets a date, and its update call has no argument for one. Where no date is
        // set, m_date stays a null QVariant.
        if (Serial_Mode != u"WP" && date.isValid())
            m_date = date;
    }
    Setup_Gridbox(QStringLiteral("SERIALUPDATE"), 0, grdSerial);
}

void frmSerialUpdate::Form_Activate()
{
    // Both figures are read on activation, after the context is in place: the list gives the
    // recorded count, the second query the number still required.
    Load_Serials();
    showPending();
}

void frmSerialUpdate::showPending()
{
    txtNumSerial->setText(QString::number(Serials_Pending()));
}

void frmSerialUpdate::Load_Serials()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_serial_get"))
                                     .arg(m_client, C)
                                     .arg(Serial_Mode, C)
                                     .arg(m_document, C)
                                     .arg(m_line, C)
                                     .arg(m_item, C)
                                     .literal(QStringLiteral("''"))
                                     .arg(m_pallet, C)
                                     .arg(m_worksOrder, C)
                                     .arg(m_task, C)
                                     .arg(m_activity, C));
    // The heading is released before the list is cut back to that one row, and fixed again below
    // only if a serial was added under it.
    grdSerial->setFixedRows(0);
    // Rows() is taken before each row is added, so it doubles as the running number: with the
    // heading alone it is 1, which numbers the first serial 1. The serial lands in column 1 and
    // the warranty number in column 2, where grdSerial_Click and Delete_Listed_Serials read them.
    grdSerial->setRows(1);
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            grdSerial->AddItem(QStringList{QString::number(grdSerial->Rows()), rows->text(r, u"Serial_No"),
                                           rows->text(r, u"warranty_no")}
                                   .join(u'\t'));
    grdSerial->setFixedRows(grdSerial->Rows() > 1 ? 1 : 0);
    // Scrolls to the newest entries: 31 rows put row 21 on top, while with 5 rows the maximum
    // keeps it at row 1, below the heading.
    grdSerial->setTopRow(std::max(1, grdSerial->Rows() - 10));
    // The heading row is not counted. A read that fails leaves only that row, so the count shows
    // 0.
    txtSerialCount->setText(QString::number(grdSerial->Rows() - 1));
}

int frmSerialUpdate::Serials_Pending()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("serial_pending_get"))
                                     .arg(m_client, C)
                                     .arg(Serial_Mode, C)
                                     .arg(m_document, C)
                                     .arg(m_line, C)
                                     .arg(m_item, C)
                                     .arg(m_pallet, C)
                                     .arg(m_quantity.isNull() ? QString() : m_quantity.toString(), C)
                                     .arg(m_worksOrder, C)
                                     .arg(m_task, C)
                                     .arg(m_activity, C));
    // No answer counts as one serial still pending, not as none: adding stays possible, and
    // closing asks first instead of treating the entry as complete.
    if (!rows || rows->rowCount() == 0)
        return 1;
    return static_cast<int>(std::nearbyint(To_Double(rows->text(0, u"serial_pending"))));
}

void frmSerialUpdate::cmdAddSerial_Click()
{
    // The check uses the figure last shown by showPending and does not ask the database again.
    if (To_Double(txtNumSerial->text()) == 0) {
        titledBox(QStringLiteral("Required number of Serial Numbers have been fulfilled"), Msg::Information);
        return;
    }
    if (txtSerialNo->text().trimmed().isEmpty())
        return;
    // The second choice also catches an unknown mode, but that call is never run: the last branch
    // below returns first.
    Procedure_Call_Text call = Serial_Mode == u"WP" ? Procedure_Call_Text(QStringLiteral("update_salesorder_serial"))
                                                    : Procedure_Call_Text(QStringLiteral("update_receipt_serial"));
    if (Serial_Mode == u"WP") {
        call.arg(m_client, C).arg(m_item, C).arg(txtSerialNo->text(), C).arg(m_worksOrder, C).arg(m_task, C)
            .arg(m_activity, C).arg(m_pallet, C).arg(signedOnUserId(), C).arg(txtWarrantyNo->text(), C);
    } else if (Serial_Mode == u"R" || Serial_Mode == u"WS") {
        // Receipt and putaway share one procedure, so the mode is sent along. Fields that belong
        // to the other mode go out blank: works order, task and activity for a receipt, line and
        // supplier for a putaway.
        call.arg(m_client, C).arg(Serial_Mode, C).arg(m_item, C).arg(txtSerialNo->text(), C).arg(m_document, C)
            .arg(m_line, C).arg(m_date, DATE).arg(m_supplier, C).arg(m_worksOrder, C).arg(m_task, C)
            .arg(m_activity, C).arg(m_pallet, C).arg(signedOnUserId(), C);
    } else {
        // The caller named no receipt, putaway or pick: nothing to record against.
        Show_Message(QStringLiteral("Error! Invalid serial mode."), {}, Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // Without an answer the typed serial, the list and the pending figure all stay as they were.
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        // The refused serial stays in its box to be corrected.
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        // With the text selected, the next entry replaces the refused serial.
        txtSerialNo->selectAll();
    } else {
        txtSerialNo->clear();
        txtWarrantyNo->clear();
    }
    // The list shows what is stored.
    Load_Serials();
    // Must run before the test below, which reads the box it fills. If one serial was pending and
    // is now stored, the box turns to 0 and the dialog closes itself; cmdCloseSerial_Click then
    // finds 0 and asks nothing.
    showPending();
    if (To_Double(txtNumSerial->text()) != 0) {
        Set_Focus_Safe(txtSerialNo);
        return;
    }
    Show_Message(QStringLiteral("Required serial numbers updated."), {}, Msg::Information);
    cmdCloseSerial_Click();
}

void frmSerialUpdate::grdSerial_Click()
{
    // Row 0 is the heading, so a click there or in an empty list changes nothing.
    if (grdSerial->Rows() < 2 || grdSerial->Row() < 1)
        return;
    // Copying the row into the entry boxes is also how a listed serial is picked for Delete, which
    // works on the text in txtSerialNo.
    txtSerialNo->setText(grdSerial->TextMatrix(grdSerial->Row(), 1));
    txtWarrantyNo->setText(grdSerial->TextMatrix(grdSerial->Row(), 2));
}

// Deletes one serial in the database and leaves the grid alone; the callers read the list again
// afterwards. A blank serial is skipped without a call.
void frmSerialUpdate::Delete_Serial(const QString &serial)
{
    if (serial.trimmed().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_serial_no"))
                      .arg(m_client, C)
                      .arg(Serial_Mode, C)
                      .arg(m_document, C)
                      .arg(m_item, C)
                      .arg(serial, C)
                      .arg(signedOnUserId(), C),
                  true);
}

void frmSerialUpdate::cmdDelSerial_Click()
{
    // The serial is read from the box, so this has to come before the box is cleared.
    Delete_Serial(txtSerialNo->text());
    txtSerialNo->clear();
    Load_Serials();
    showPending();
    Set_Focus_Safe(txtSerialNo);
}

void frmSerialUpdate::Delete_Listed_Serials()
{
    if (grdSerial->Rows() < 2)
        return;
    {
        // The grid is not reloaded inside the loop, so the row numbers hold while each listed
        // serial is deleted. The inner braces end the life of busy before the list is read again.
        WaitCursor busy;
        for (int r = 1; r < grdSerial->Rows(); ++r)
            Delete_Serial(grdSerial->TextMatrix(r, 1));
    }
    // The caller reads what is left stored, not the count before.
    Load_Serials();
}

void frmSerialUpdate::cmdCloseSerial_Click()
{
    // Any pending figure other than 0 asks first, and any answer but Yes keeps the dialog open
    // with the cursor in the serial box.
    if (To_Double(txtNumSerial->text()) != 0) {
        const QString question = Translate(QStringLiteral("Serial Number entry incomplete.")) + QStringLiteral("\r\r")
                                 + (m_line.isEmpty()
                                        ? Translate(QStringLiteral("Serial Numbers recorded so far WILL BE DELETED. Continue?"))
                                        : Translate(QStringLiteral("Quantity will be adjusted to the number of serials input. Continue?")));
        if (askBox(question, Msg::YesNo) != Msg::Yes) {
            Set_Focus_Safe(txtSerialNo);
            return;
        }
        // With a line number nothing is deleted: the serials stored so far stand, and
        // txtSerialCount keeps their number.
        if (m_line.isEmpty())
            Delete_Listed_Serials();
    }
    hide();
    // The result is Accepted even when the entry was cut short and its serials deleted, so it does
    // not tell a complete entry from an incomplete one; the recorded count has to be read for
    // that.
    done(QDialog::Accepted);
}

} // namespace wms

#include "moc_frmSerialUpdate.cpp"
