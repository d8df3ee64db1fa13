// The serial number entry dialog over the recording database: the mode and
// context from the caller, the pending count, adding (refused, last
// required), deleting and leaving incomplete entry.
#include "inventory/frmSerialUpdate.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace wms;
using namespace wms::test;

namespace {

// Fixture that builds callers for the dialog and scripts what the database returns for the stored
// serials and the pending count. The tests change those answers between steps to play the effect
// of an add or a delete, because the recording database stores nothing itself.
class SerialUpdateTest : public ScreenFixture
{
protected:
    // A caller with the named boxes and its cmdSerial carrying the tag.
    QWidget *caller(const QString &tag, const QList<std::pair<const char *, QString>> &boxes)
    {
        // Replaces the widget of the previous call and destroys it, so a dialog opened earlier
        // loses its caller; work on the dialog opened last.
        m_caller = std::make_unique<QWidget>();
        auto *button = new QPushButton(m_caller.get());
        button->setObjectName(QStringLiteral("cmdSerial"));
        setTag(button, tag);
        for (const auto &[name, text] : boxes) {
            auto *box = new QLineEdit(m_caller.get());
            box->setObjectName(QString::fromLatin1(name));
            box->setText(text);
        }
        return m_caller.get();
    }

    // A receipt keeps its item in cboItemNo; txtItemNo holds WRONG to reveal a lookup of the wrong
    // box. The unreadable txtDate must reach the database as NULL.
    QWidget *receiptCaller(const QString &qty = QStringLiteral("3"), const QString &line = QString())
    {
        return caller(QStringLiteral("Receipt"),
                      {{"cboClient", "BETA"}, {"cboItemNo", "USB-C-1M"}, {"cboPallet", "B000003701"},
                       {"cboReceiptNo", "RCV-T37"}, {"txtLineNo", line}, {"txtQty2", qty},
                       {"txtDate", "not a date"}, {"cboSupplier", "SUP1"}, {"txtItemNo", "WRONG"}});
    }

    // The reverse of receiptCaller: a task keeps its item in txtItemNo, and cboItemNo holds WRONG.
    // The pallet is blank to test that no lone suffix is sent.
    QWidget *taskCaller(const QString &tag, const QString &looseQty = QStringLiteral("2"))
    {
        return caller(tag, {{"cboClient", "BETA"}, {"txtItemNo", "USB-C-1M"}, {"txtPallet", ""},
                            {"txtOrderNo", "SO-9"}, {"cboWoNo", "WO1"}, {"txtTaskNo", "3"}, {"txtActivity", "1"},
                            {"txtLooseQty", looseQty}, {"txtReceipt", ""}, {"cboItemNo", "WRONG"}});
    }

    // The dialog opened for the caller, loaded and activated.
    std::unique_ptr<frmSerialUpdate> openFor(QWidget *from)
    {
        auto dialog = std::make_unique<frmSerialUpdate>();
        dialog->setProperty("frmCaller", QVariant::fromValue<QObject *>(from));
        dialog->show();
        // Lets the events queued by show run, so that the dialog is activated before a test reads
        // its boxes.
        QCoreApplication::processEvents();
        return dialog;
    }

    // Scripted answers are used in order and the last one stays: each step
    // starts afresh.
    void rescript()
    {
        // Drops the grid layout answer as well, so it has to be given again at once. The recorded
        // calls stay, which later checks by call index rely on.
        db.clearAnswers();
        answerGridLayout(db, 26);
    }

    void answerSerials(const QStringList &serials)
    {
        QList<QVariantList> rows;
        for (const QString &s : serials)
            rows.append({s, QString()});
        db.answer("product_serial_get", {"Serial_No", "warranty_no"}, rows);
    }
    // One row with the number still required; the dialog shows it in txtNumSerial and uses it to
    // refuse an add or to close itself.
    void answerPending(int pending) { db.answer("serial_pending_get", {"serial_pending"}, {{pending}}); }

    std::unique_ptr<QWidget> m_caller;
};

// Checks the mode derived from the tag on cmdSerial, then the arguments with which the list is
// loaded for a receipt and for a pick.
TEST_F(SerialUpdateTest, ModeAndContextComeFromTheCaller)
{
    struct Case {
        QString tag;
        QString mode;
    };
    // A tag that names both picking and putting away gets the pick mode WP, and one that names
    // neither gets an empty mode, which the dialog accepts until a serial is added.
    for (const Case &c : {Case{"Receipt", "R"}, Case{"PICKING", "WP"}, Case{"PUT AWAY", "WS"},
                          Case{"Pick and put away", "WP"}, Case{"COUNT", ""}}) {
        db.clearCalls();
        auto dialog = openFor(c.tag == u"Receipt" ? receiptCaller() : taskCaller(c.tag));
        EXPECT_EQ(dialog->Serial_Mode, c.mode) << c.tag.toStdString();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Serial Number - ") + c.tag);
        EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtItemNo")->text(), "USB-C-1M") << c.tag.toStdString();
    }
    db.clearCalls();
    auto receipt = openFor(receiptCaller());
    // The pallet B000003701 goes with a 0 appended. The last three arguments are NULL because a
    // receipt has no works order, task or activity.
    EXPECT_EQ(literalsOf(db.callsTo("product_serial_get").value(0)),
              (QStringList{"BETA", "R", "RCV-T37", "NULL", "USB-C-1M", "B0000037010", "NULL", "NULL", "NULL"}));
    db.clearCalls();
    auto pick = openFor(taskCaller("PICKING"));
    // For a task the document is the order SO-9, and the works order, task and activity WO1, 3 and
    // 1 fill the last three places.
    EXPECT_EQ(literalsOf(db.callsTo("product_serial_get").value(0)),
              (QStringList{"BETA", "WP", "SO-9", "NULL", "USB-C-1M", "NULL", "WO1", "3", "1"}))
        << "a blank pallet is sent as none, never as the suffix alone";
}

TEST_F(SerialUpdateTest, PendingCountFollowsTheCallersQuantity)
{
    // Differs from the caller's quantity of 3 on purpose: the box must show the database's answer
    // of 2, while the 3 is just passed on in the call.
    answerPending(2);
    auto dialog = openFor(receiptCaller("3"));
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtNumSerial")->text(), "2");
    EXPECT_EQ(literalsOf(db.callsTo("serial_pending_get").value(0)).value(6), "3");

    // A quantity that is no number is sent as none; no answer row counts one.
    rescript();
    // Keeps index 0 for the task's call; the receipt dialog has already asked for its own count.
    db.clearCalls();
    auto task = openFor(taskCaller("PICKING", "two"));
    EXPECT_EQ(literalsOf(db.callsTo("serial_pending_get").value(0)).value(6), "NULL");
    EXPECT_EQ(child<QLineEdit>(task.get(), "txtNumSerial")->text(), "1");
}

// Takes one receipt dialog through a refused, an accepted and a last required serial, after a
// first dialog has shown that an add with nothing pending never reaches the database.
TEST_F(SerialUpdateTest, AddRecordsAgainstTheModeAndShowsWhatIsStored)
{
    ScriptedMessages messages;
    answerPending(0);
    auto full = openFor(receiptCaller());
    child<QLineEdit>(full.get(), "txtSerialNo")->setText("X1");
    db.clearCalls();
    full->cmdAddSerial_Click();
    EXPECT_TRUE(db.callsTo("update_receipt_serial").isEmpty()) << "none pending: no call";
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.contains("Required number of Serial Numbers have been fulfilled"));

    // A refused serial: the message, the serial kept to be corrected, the list as stored.
    rescript();
    answerPending(2);
    answerSerials({"X1"});
    auto dialog = openFor(receiptCaller());
    // Given after opening, so it applies to the add that follows. A negative status is a refusal.
    db.answerStatus("update_receipt_serial", -1, "Error! Serial number X1 of item USB-C-1M is already recorded.");
    child<QLineEdit>(dialog.get(), "txtSerialNo")->setText("X1");
    dialog->cmdAddSerial_Click();
    EXPECT_TRUE(messages.lastBox().text.contains("already recorded"));
    // The text stays so the clerk can correct it, whereas an accepted serial clears the box.
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialNo")->text(), "X1");
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialCount")->text(), "1");

    // Accepted with a positive status: listed as stored, no message; the
    // last required one closes the dialog.
    const auto shown = messages.boxes().size();
    rescript();
    // A status of 1 counts as accepted just like 0, so success must not be tested as equal to
    // zero.
    db.answerStatus("update_receipt_serial", 1, "");
    answerSerials({"X1", "X2"});
    answerPending(1);
    // Lower case with a trailing space: the call carries x2, trimmed but with its case kept, while
    // the grid shows X2 because it is filled from the database's answer.
    child<QLineEdit>(dialog.get(), "txtSerialNo")->setText("x2 ");
    dialog->cmdAddSerial_Click();
    EXPECT_EQ(messages.boxes().size(), shown);
    EXPECT_EQ(child<FlexGrid>(dialog.get(), "grdSerial")->TextMatrix(2, 1), "X2");
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialNo")->text(), "");
    EXPECT_TRUE(dialog->isVisible());
    rescript();
    db.answerStatus("update_receipt_serial", 0, "");
    answerSerials({"X1", "X2", "X3"});
    // Nothing left to record after X3, which brings up the closing message and hides the dialog.
    answerPending(0);
    child<QLineEdit>(dialog.get(), "txtSerialNo")->setText("X3");
    dialog->cmdAddSerial_Click();
    EXPECT_TRUE(messages.lastBox().text.contains("Required serial numbers updated."));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialCount")->text(), "3");
    // Index 1 is the second add: 0 was the refused X1 and 2 is X3. The serial is at position 3 and
    // the receipt date at position 6, counted from 0.
    const QStringList sent = literalsOf(db.callsTo("update_receipt_serial").value(1));
    EXPECT_EQ(sent.value(3), "x2") << "sent as typed; listed as stored";
    EXPECT_EQ(sent.value(6), "NULL") << "a caller date that is no date is sent as none";
}

// A pick is recorded through update_salesorder_serial with its warranty number. With an empty mode
// neither procedure may be called.
TEST_F(SerialUpdateTest, PickSerialsGoWithTheirWarrantyAndNoModeRecordsNothing)
{
    ScriptedMessages messages;
    answerPending(2);
    auto pick = openFor(taskCaller("PICKING"));
    db.answerStatus("update_salesorder_serial", 0);
    child<QLineEdit>(pick.get(), "txtSerialNo")->setText("P1");
    child<QLineEdit>(pick.get(), "txtWarrantyNo")->setText("W-1");
    pick->cmdAddSerial_Click();
    EXPECT_EQ(literalsOf(db.callsTo("update_salesorder_serial").value(0)),
              (QStringList{"BETA", "USB-C-1M", "P1", "WO1", "3", "1", "NULL", "CLERK1", "W-1"}));

    // The pending answer of 2 still applies, so P2 is not turned away as already fulfilled; it is
    // the missing mode that stops it.
    auto none = openFor(taskCaller("COUNT"));
    db.clearCalls();
    child<QLineEdit>(none.get(), "txtSerialNo")->setText("P2");
    none->cmdAddSerial_Click();
    EXPECT_TRUE(db.callsTo("update_salesorder_serial").isEmpty() && db.callsTo("update_receipt_serial").isEmpty());
    EXPECT_TRUE(messages.lastBox().text.contains("Invalid serial mode"));
}

// Leaving with serials still pending asks first. No changes nothing, and Yes deletes what a task
// has listed but leaves the serials of a numbered receipt line alone.
TEST_F(SerialUpdateTest, IncompleteTaskEntryDeletesTheListedSerialsAndTheCountSaysWhatIsLeft)
{
    ScriptedMessages messages;
    answerPending(2);
    answerSerials({"P1", "P2"});
    auto dialog = openFor(taskCaller("PICKING", "4"));
    db.answerStatus("delete_serial_no", 0, "deleted");
    messages.answer(Msg::No);
    dialog->cmdCloseSerial_Click();
    EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog open";
    EXPECT_TRUE(db.callsTo("delete_serial_no").isEmpty());

    rescript();
    db.answerStatus("delete_serial_no", 0, "deleted");
    // The dialog already lists P1 and P2, so the deletes work from that list; this empty answer is
    // what the reload finds afterwards and gives the final count of 0.
    answerSerials({});
    messages.answer(Msg::Yes);
    dialog->cmdCloseSerial_Click();
    EXPECT_FALSE(dialog->isVisible());
    const QStringList deletes = db.callsTo("delete_serial_no");
    ASSERT_EQ(deletes.size(), 2);
    // One call for each listed serial, in list order, so the second names P2.
    EXPECT_EQ(literalsOf(deletes.value(1)).mid(0, 5), (QStringList{"BETA", "WP", "SO-9", "USB-C-1M", "P2"}));
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialCount")->text(), "0");

    // A receipt line with a number keeps its serials.
    rescript();
    answerSerials({"X1"});
    answerPending(2);
    auto line = openFor(receiptCaller("3", "2"));
    db.clearCalls();
    messages.answer(Msg::Yes);
    line->cmdCloseSerial_Click();
    EXPECT_TRUE(db.callsTo("delete_serial_no").isEmpty());
    // The count reports the serial that stays recorded, although two are still pending.
    EXPECT_EQ(child<QLineEdit>(line.get(), "txtSerialCount")->text(), "1");
}

} // namespace
