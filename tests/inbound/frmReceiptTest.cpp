// The receipt screen over scripted answers: what it sends, what it refuses to
// send, and how it takes the answers of the line save, the check-in and the
// label file.
#include "inbound/ReceiptDetailPage.h"
#include "inbound/ReceiptHeaderPage.h"
#include "inbound/frmReceipt.h"
#include "support/NamedControl.h"
#include "inbound/ReceiptBreakBulk.h"
#include "inbound/ReceiptCostingPage.h"
#include "inbound/ReceiptNoticePage.h"
#include "inbound/frmReceiptCartonLabel.h"

#include "core/DateBoxes.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"
#include "core/ScreenRegistry.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "session/frmPopupDate2.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// These names are the columns of a scripted answer row, so the values of each row must follow the
// same order: status number first, then the two message texts. The billing and cross-dock tests
// use this form, which carries no line number.
const QStringList kReceiptStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};
// The answer of a line save has the new line's number as a fourth column. Rows that refuse the
// line or ask for a confirmation give an empty QVariant there, because no line has been stored.
const QStringList kLineAnswer = {"SQLstatus", "sqlmsg", "sqlmsg2", "Line_No"};

// Each test starts from a signed-on clerk and a form that already holds a line ready to be saved.
// A test then spoils or changes a few boxes, scripts the database answers and the replies to
// message boxes, runs one command directly and looks at the calls sent and at what the boxes hold
// afterwards.
class frmReceiptTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first and the session is filled before the form is built, so
        // whatever the form reads while it is constructed finds these values and not those of an
        // earlier test.
        SignedOnFixture::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs; resetting the
        // still empty form pointer there does no harm.
        ASSERT_TRUE(temp.isValid());
        // A fresh SessionData drops whatever an earlier test left in the shared session before the
        // few fields needed here are set.
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 30;
        session.Signed_On = true;
        session.DataPath = temp.path();
        pickers::setSessionValuesForTest({});
        form = std::make_unique<frmReceipt>();
        // A receipt on the DETAIL page with a line in entry.
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000002"));
        ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("DATA ENTRY"));
        // The receipt date lives in the box's tag in ISO form, while the text is only what is
        // shown. Today's date keeps the question about a receipt date in advance from coming up
        // unless a test moves the tag.
        setTag(ctl<QLineEdit>(form, "txtDate"), QDate::currentDate().toString(Qt::ISODate));
        ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
        ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("CEREAL-500"));
        ctl<LookupCombo>(form, "cboUOM2")->addItems({QStringLiteral("CTN"), QStringLiteral("EA")});
        // Index 0 is CTN, the unit expected in the calls of most line tests; the pallet count test
        // switches to index 1, EA.
        ctl<LookupCombo>(form, "cboUOM2")->setCurrentIndex(0);
        ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("40"));
        // The box holds the pallet without its closing suffix. In the calls the same pallet
        // appears as A0000000120, one character longer.
        ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QStringLiteral("A000000012"));
        // Status 0 lets the access check pass for the tests here; the check-in test later scripts
        // a refusal in its place.
        db.answerStatus(QStringLiteral("authorise_user_access_entity"), 0);
    }
    void TearDown() override
    {
        // The form is destroyed while the base fixture's services still stand, so anything it does
        // on closing does not reach for something already taken down.
        form.reset();
        // The command starter is static and outlives the test. The label test installs one that
        // holds references to its own local variables, so it must be replaced before another test
        // could call it.
        frmReceipt::setCommandStarter([](const QString &, const QStringList &, const QString &) { return true; });
        SignedOnFixture::TearDown();
    }
    // Looks at the calls recorded since the last clearCalls, so a test with several rounds has to
    // clear them before it can say that a later round sent nothing.
    bool sentAny(const QString &procedure) const { return !db.callsTo(procedure).isEmpty(); }
    // Shown and in front: the screen reads its mode and settings.
    void activate()
    {
        form->show();
        // Qt gives the keyboard focus only within an active window. Without this step, setFocus in
        // a test would not bring the focus-in and focus-out handling that the date boxes depend
        // on.
        QApplication::setActiveWindow(form.get());
        // Showing and activating leave events in the queue; running them here means the screen has
        // reacted before the test goes on.
        QCoreApplication::processEvents();
    }

    QTemporaryDir temp;
    std::unique_ptr<frmReceipt> form;
};

TEST_F(frmReceiptTest, ALineSaveSendsThePalletWithItsSuffixAndAConfirmationOnlyWhenAsked)
{
    db.answer("update_receipt_detail_udf", kLineAnswer, {{-200, "Expiry Date has passed.", "Continue?", QVariant()}});
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 7}});
    messages.answer(Msg::No);
    form->detailPage()->Save_Receipt_Line();
    QStringList calls = db.callsTo(QStringLiteral("update_receipt_detail_udf"));
    ASSERT_EQ(calls.size(), 1) << "declined: nothing more is sent";
    // The pallet A000000012 from the box goes out with a 0 added at its end.
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'A0000000120'")));
    // The last parameter is the one that changes: 'Y' on the first sending, and 'N' on the sending
    // that follows a Yes. The one before it stays 'Y' both times.
    EXPECT_TRUE(calls.first().endsWith(QStringLiteral("'Y', 'Y'")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("40")) << "every field keeps its content";

    db.clearCalls();
    // The declined round left its second answer unused. If it stayed in the queue, the next save
    // would meet the good answer first and no confirmation would be asked.
    db.clearAnswers();
    db.answer("update_receipt_detail_udf", kLineAnswer, {{-200, "Expiry Date has passed.", "Continue?", QVariant()}});
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 7}});
    messages.answer(Msg::Yes);
    form->detailPage()->Save_Receipt_Line();
    calls = db.callsTo(QStringLiteral("update_receipt_detail_udf"));
    // One call that brought the question and one sent again after the Yes. More than two would
    // mean the line could be stored twice.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls.last().endsWith(QStringLiteral("'Y', 'N'")));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtQty2")->text().isEmpty()) << "a good save empties the quantity";
}

TEST_F(frmReceiptTest, ALineWithAMeasureThatIsNoNumberIsNotSent)
{
    // The text starts with digits but is no number as a whole. The save must refuse it rather than
    // send 12, and must leave it in the box for the clerk to correct.
    ctl<QLineEdit>(form, "txtWeight")->setText(QStringLiteral("12kg"));
    form->detailPage()->Save_Receipt_Line();
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_detail_udf")));
    EXPECT_FALSE(sentAny(QStringLiteral("get_next_pallet_no")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtWeight")->text(), QStringLiteral("12kg"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Please enter a number")));
}

TEST_F(frmReceiptTest, NoLineIsSavedWithoutAPallet)
{
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
    // Status -2 with no pallet stands for a draw that failed. The save has to end there, since a
    // line sent on would carry no pallet.
    db.answer("get_next_pallet_no", {"SQLstatus", "sqlmsg", "sqlmsg2", "Pallet"}, {{-2, "exhausted", "", QVariant()}});
    form->detailPage()->Save_Receipt_Line();
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_detail_udf")));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("No pallet number could be drawn")));
}

// What the save fills in for itself (a pallet number drawn for an empty box,
// the expiry from the item's shelf life) stays only when the line is stored.
TEST_F(frmReceiptTest, ARefusedOrStoppedLineSaveLeavesThePalletAndExpiryAsTheUserLeftThem)
{
    // Each case gives the answers to the line save in order, the reply to a confirmation if one is
    // asked, and whether the line ends up stored. Only the stored case may leave the filled-in
    // values on the screen.
    const struct {
        const char *name;
        QList<QVariantList> answers; // of the line save, in turn
        int answer;                  // to a confirmation asked
        bool stored;
    } cases[] = {
        {"refused", {{-1, "Error! Pallet is already in stock.", "A000000099", QVariant()}}, Msg::No, false},
        {"confirmation declined", {{-200, "Expiry Date has passed.", "Continue?", QVariant()}}, Msg::No, false},
        {"confirmed, then refused",
         {{-200, "Expiry Date has passed.", "Continue?", QVariant()}, {-1, "Error! Invalid grade.", "", QVariant()}},
         Msg::Yes, false},
        {"stored", {{0, "", "", 7}}, Msg::No, true},
    };
    // The scripted shelf life is 30 days, so a filled-in expiry is today plus 30, written in the
    // program's short date form.
    const QString expiry = shortDateText(QDate::currentDate().addDays(30));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on the same form, so calls, answers and messages are emptied first; a
        // leftover answer or call would be counted for the wrong case.
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
        // The reply is tied to the text of the question and not to its place in a queue, because
        // the refused and the stored case never ask it.
        messages.answerByText(QStringLiteral("Expiry Date has passed."), c.answer);
        // Pallet and expiry are emptied for each case because the save is meant to fill exactly
        // these two. The quantity is entered again because a good save empties it.
        ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
        ctl<QLineEdit>(form, "txtExpiry")->clear();
        ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("40"));
        // The drawn number already ends in its suffix. It is sent as A0000000990 with no second 0
        // added, and the box later shows it without the last character as A000000099.
        db.answer("get_next_pallet_no", {"SQLstatus", "sqlmsg", "sqlmsg2", "Pallet"}, {{0, "", "", "A0000000990"}});
        db.answer("product_shelf_life_get", {"shelf_life"}, {{30}});
        // Each row becomes an answer of its own, so the first sending gets the first row and the
        // sending after a confirmation the second. Given together they would be one answer with
        // two rows.
        for (const QVariantList &row : c.answers)
            db.answer("update_receipt_detail_udf", kLineAnswer, {row});
        form->detailPage()->Save_Receipt_Line();
        const QStringList calls = db.callsTo(QStringLiteral("update_receipt_detail_udf"));
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_TRUE(calls.first().contains(QStringLiteral("N'A0000000990'"))) << "the drawn pallet is the one sent";
        // After a refusal the box must be empty again. If the drawn number stayed, it would look
        // like a pallet the clerk had typed.
        EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), c.stored ? QStringLiteral("A000000099") : QString());
        // The shelf life is expected in the box only where the expiry can be entered at all. With
        // the box disabled, an empty text is right even for the stored case.
        const bool shelfLifeFills = ctl<QLineEdit>(form, "txtExpiry")->isEnabled();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtExpiry")->text(), c.stored && shelfLifeFills ? expiry : QString());
    }
}

TEST_F(frmReceiptTest, AFailedPalletMoveStopsTheSave)
{
    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("B02-01-1"));
    // The pallet is known at A01-01-1 while the box asks for B02-01-1, so the save has to move it
    // first. The scripted Yes agrees to the move, which the next procedure then refuses.
    db.answer("get_exist_pallet_location", {"Location", "SQLstatus", "sqlmsg"}, {{"A01-01-1", 0, "assigned"}});
    db.answerStatus(QStringLiteral("pallet_location_change_update"), -1, QStringLiteral("Error! Pallet is in stock."));
    messages.answer(Msg::Yes);
    form->detailPage()->Save_Receipt_Line();
    ASSERT_TRUE(sentAny(QStringLiteral("pallet_location_change_update")));
    // The move comes before the line. Storing the line after a refused move would record a
    // location where the pallet is not.
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_detail_udf")));
}

TEST_F(frmReceiptTest, PalletCountAskedByItemAndAFailedReadIsReported)
{
    // The second tab switches to the entry by item, whose save goes through receipt_item_udf and
    // asks for the number of pallets first. The boxes are filled after the switch, so the count
    // works from these values.
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(1);
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QStringLiteral("A000000012"));
    ctl<LookupCombo>(form, "cboUOM2")->setCurrentIndex(1);
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("1000"));
    // One pallet holds 480 EA. 1000 EA need 1000 / 480 = 2.08 pallets, which is rounded up to 3,
    // the last one only partly filled.
    db.answer("get_packing_qty", {"luom_equivalent", "lowest_uom"}, {{480, "EA"}});
    EXPECT_EQ(form->detailPage()->Get_Pallet_Count(), 3);
    // Declining the pallet count must leave nothing sent. The text of the box is checked as well,
    // so that the question is known to show the same count as Get_Pallet_Count.
    messages.answer(Msg::No);
    form->detailPage()->Save_Receipt_Line();
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Number of Pallet Receiving  = 3")));
    EXPECT_FALSE(sentAny(QStringLiteral("receipt_item_udf")));

    // The good packing answer is dropped before the failure is set up, so the second count cannot
    // be worked out from it.
    db.clearAnswers();
    DbError broken;
    broken.number = 1;
    broken.description = QStringLiteral("connection lost");
    db.fail(QStringLiteral("get_packing_qty"), broken);
    messages.clear();
    // A count of 0 alone could be taken for an item without packing data. The message box is what
    // tells the clerk that the read itself failed.
    EXPECT_EQ(form->detailPage()->Get_Pallet_Count(), 0);
    EXPECT_FALSE(messages.boxes().isEmpty()) << "a failed read is reported";
}

TEST_F(frmReceiptTest, DeletingWithNoLineLoadedSendsNothing)
{
    // The line number box is what names the line to delete. With it empty the command has to stop
    // before the database is asked.
    ctl<QLineEdit>(form, "txtLineNo")->clear();
    form->detailPage()->Delete_Receipt_Line();
    EXPECT_FALSE(sentAny(QStringLiteral("delete_receipt_line")));
}

TEST_F(frmReceiptTest, CheckInStopsWhenItsHeaderSaveIsDeclinedOrRefused)
{
    // Three rounds show the order of a check-in: the client's access check, then the header save,
    // then receipt_checkin. A stop at one step must keep the later ones from being sent.
    // Tomorrow's date makes the header save ask its question in this first round.
    setTag(ctl<QLineEdit>(form, "txtDate"), QDate::currentDate().addDays(1).toString(Qt::ISODate));
    messages.answer(Msg::Yes); // detail entry completed
    messages.answer(Msg::No);  // receipt date in advance: no
    form->cmdCheckIn_Click();
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_master")));
    EXPECT_FALSE(sentAny(QStringLiteral("receipt_checkin")));

    // With today's date the question about a date in advance no longer comes, so a single Yes is
    // enough for this round.
    setTag(ctl<QLineEdit>(form, "txtDate"), QDate::currentDate().toString(Qt::ISODate));
    // Here the status is the last column. The header goes out and comes back with -1, which must
    // end the check-in even though a receipt number and a status text are in the same row.
    db.answer("update_receipt_master", {"receipt_no", "Status", "sqlmsg", "sqlmsg2", "SQLstatus"},
              {{"RC00000002", "DATA ENTRY", "Error! Invalid warehouse for client.", "", -1}});
    messages.answer(Msg::Yes);
    form->cmdCheckIn_Click();
    EXPECT_TRUE(sentAny(QStringLiteral("update_receipt_master")));
    EXPECT_FALSE(sentAny(QStringLiteral("receipt_checkin")));

    db.clearCalls();
    db.clearAnswers();
    // The answers were cleared, so the fixture's granted access is replaced by a refusal. As the
    // header save is not sent either, the access check must run before it.
    db.answerStatus(QStringLiteral("authorise_user_access_entity"), -1, QStringLiteral("Error! Not authorised."));
    messages.answer(Msg::Yes);
    form->cmdCheckIn_Click();
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_master"))) << "the client check comes first";
}

// A receipt number of a warehouse outside the group's limits is said with its
// refusal, stays over an empty header with no status, and neither the header
// save, the check-in, the lines page nor a line save takes it for a new receipt.
TEST_F(frmReceiptTest, ARefusedReceiptNumberLoadsNothingAndIsNoNewReceiptsNumber)
{
    const QString refusal = QStringLiteral("Error! User is not authorised for warehouse WH01.");
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000001"));
    // The read finds no row. That alone could mean a number not used yet, so the screen needs the
    // answer of key_refusal_get to tell a refused number from a new one.
    db.answer("get_receipt_master", {"receipt_no", "receipt_date", "status"}, {});
    db.answer("key_refusal_get", {"refusal"}, {{refusal}});
    form->cmdGet();
    EXPECT_EQ(messages.texts().filter(refusal).size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboReceiptNo")->currentText(), QStringLiteral("RC00000001")) << "the number typed stays";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtStatus")->text().isEmpty()) << "no receipt, not even a new one, is shown";

    // The header and line saves are scripted to succeed, so if one is sent after all the test
    // fails on the call itself and not because of some later refusal.
    db.answer("update_receipt_master", {"receipt_no", "Status", "sqlmsg", "sqlmsg2", "SQLstatus"},
              {{"RC00000001", "DATA ENTRY", "", "", 0}});
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 7}});
    messages.clear();
    // Any question asked on the way gets a Yes, so a call that is missing afterwards cannot be put
    // down to a declined question.
    for (int i = 0; i < 4; ++i)
        messages.answer(Msg::Yes);
    form->cmdSave();
    form->cmdCheckIn_Click();
    EXPECT_FALSE(form->detailPage()->openPage()) << "no lines are entered against it";
    form->detailPage()->Save_Receipt_Line();
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_master")));
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_detail_udf")));
    // Header save, check-in, opening the lines page and line save each say the refusal once, which
    // makes four. A lower count would mean that one of them stopped without telling the clerk why.
    EXPECT_EQ(messages.texts().filter(refusal).size(), 4) << messages.texts().join(u'|').toStdString();

    // Another number typed is a new receipt's again.
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000099"));
    // Cleared so that only the save of the newly typed number is counted.
    db.clearCalls();
    // The refusal belongs to the number it was given for. Once the box holds another number the
    // header save must go out again, or the clerk could enter no new receipt on this screen.
    form->cmdSave();
    EXPECT_TRUE(sentAny(QStringLiteral("update_receipt_master")));
}

TEST_F(frmReceiptTest, AWarningFromTheCheckInIsACheckInDone)
{
    db.answer("receipt_line_check", {"line_count"}, {{2}});
    // Status 1 is a warning: the receipt is checked in, with a remark in the second message. The
    // method must return true, because a caller told false would treat a finished check-in as not
    // done.
    db.answerStatus(QStringLiteral("receipt_checkin"), 1, QStringLiteral("Receipt confirmed."), QStringLiteral("1 pallet short of space."));
    messages.answer(Msg::Yes);
    EXPECT_TRUE(form->Check_In_System_Receipt());
    EXPECT_TRUE(sentAny(QStringLiteral("receipt_checkin")));
    // The refusal is the next answer (the warning would stay the answer).
    db.clearAnswers();
    db.answer("receipt_line_check", {"line_count"}, {{2}});
    db.answerStatus(QStringLiteral("receipt_checkin"), -1, QStringLiteral("Receipt Already Putaway!"));
    messages.answer(Msg::Yes);
    // The status is set back so that the second check-in starts from the same state as the first,
    // whatever the first one left in the box.
    ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    EXPECT_FALSE(form->Check_In_System_Receipt());
}

TEST_F(frmReceiptTest, LabelFilesPrintThroughAnArgumentListAndOnlyWithRows)
{
    QString program, folder;
    QStringList args;
    // The starter records the program, its arguments and the working folder instead of running
    // anything. It writes to the test's local variables by reference, and returning true reports a
    // successful start.
    frmReceipt::setCommandStarter([&](const QString &p, const QStringList &a, const QString &f) {
        program = p;
        args = a;
        folder = f;
        return true;
    });
    // The printer name holds a blank on purpose. It must arrive as one list entry, ZEBRA 1; a
    // command line put together as one string could split it into two arguments.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"zebra 1"}});
    db.answer("barcode_receipt_get", {"pallet", "item_no"}, {{"A000000012", "CEREAL-500"}});
    form->ReceiptBCLabel(QStringLiteral("ACME"), QStringLiteral("RC00000002"), QString(), QString());
    // The label file is named after the receipt and lies in the Label folder below the session's
    // data path, which is the temporary folder here, so the files vanish with the test.
    const QString file = QDir(temp.path()).filePath(QStringLiteral("Label/RC00000002.CSV"));
    EXPECT_EQ(program, QStringLiteral("PRINTFILE"));
    EXPECT_EQ(args, (QStringList{file, QStringLiteral("ZEBRA 1")})) << "the printer in upper case, one argument";
    EXPECT_EQ(folder, QDir(temp.path()).filePath(QStringLiteral("Label")));
    EXPECT_TRUE(QFile::exists(file));

    // The program name of the first print is emptied; otherwise it would look as if the second
    // call had printed too.
    program.clear();
    db.clearAnswers();
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"zebra 1"}});
    db.answer("barcode_receipt_get", {"pallet", "item_no"}, {});
    form->ReceiptBCLabel(QStringLiteral("ACME"), QStringLiteral("RC00000003"), QString(), QString());
    EXPECT_TRUE(program.isEmpty()) << "no label rows, no print";

    form->ReceiptBCLabel(QStringLiteral("ACME"), QStringLiteral("../RC9"), QString(), QString());
    EXPECT_TRUE(program.isEmpty()) << "a receipt number never names a file outside the label folder";
}

TEST_F(frmReceiptTest, DirectPalletLabelsPrintTheReceiptsLabelRowsOnTheLabelPrinter)
{
    const QStringList config = {"SQLstatus", "sqlmsg", "sqlmsg2", "cfg_value"};
    // The key holds the procedure name and the start of its parameters, both blanks included, so
    // each of the two settings can be given its own value although the same procedure reads them.
    db.answer("get_system_config  N'PRINT_LABEL_METHOD'", config, {{0, "", "", "DIRECT"}});
    db.answer("get_system_config  N'PRINT_LABEL_PRINTER'", config, {{0, "", "", ""}});
    db.answer("barcode_receipt_get", {"Label"}, {{"^XA^FDA000000012^XZ"}});
    form->cmdLabel_Click();
    const QStringList calls = db.callsTo(QStringLiteral("barcode_receipt_get"));
    ASSERT_EQ(calls.size(), 1);
    // simplified() folds runs of blanks into one, so the comparison holds whatever spacing the
    // call was built with. The check also shows that the labels are asked for the whole receipt,
    // with no further parameter.
    EXPECT_EQ(calls.first().simplified(), QStringLiteral("barcode_receipt_get N'ACME', N'RC00000002'"));
    EXPECT_FALSE(sentAny(QStringLiteral("report_template_get"))) << "the direct road prints no label report";
    ASSERT_EQ(messages.boxes().size(), 1) << "without a label printer the clerk is told, nothing is printed";
    EXPECT_TRUE(messages.boxes().first().text.contains(QStringLiteral("Label printer not defined.")));

    // No label rows: nothing is printed, and the clerk is told so.
    db.clearAnswers();
    messages.clear();
    db.answer("get_system_config  N'PRINT_LABEL_METHOD'", config, {{0, "", "", "DIRECT"}});
    db.answer("get_system_config  N'PRINT_LABEL_PRINTER'", config, {{0, "", "", ""}});
    db.answer("barcode_receipt_get", {"Label"}, {});
    form->cmdLabel_Click();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.contains(QStringLiteral("There is nothing to print.")));
}

TEST_F(frmReceiptTest, ABreakBulkWritesItsPortionsAndRemainderInOneTransactionWithPalletSuffixes)
{
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("10"));
    // Row 0 is the heading, so four rows hold three orders, which is why the filling loop below
    // writes to r + 1.
    ctl<FlexGrid>(form, "grdSalesOrder")->setCols(6);
    ctl<FlexGrid>(form, "grdSalesOrder")->setRows(4);
    // Column 1 is the sales order, column 4 the carton pallet and column 5 the quantity portioned
    // out. SO-3 has 9 in column 3 but 0 in column 5, and gets no line.
    const char *rows[3][6] = {{"FAIRMART", "SO-1", "CTN", "4", "C1", "4"},
                              {"FAIRMART", "SO-2", "CTN", "3", "C2", "3"},
                              {"FAIRMART", "SO-3", "CTN", "9", "C3", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(r + 1, c, QString::fromLatin1(rows[r][c]));
    // Three answers for three expected lines: 4 for SO-1, 3 for SO-2, and the remainder of 10 - 4
    // - 3 = 3.
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 1}});
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 2}});
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 3}});
    form->breakBulk()->Distribute_Break_Bulk();
    const QStringList lines = db.callsTo(QStringLiteral("update_receipt_detail_udf"));
    ASSERT_EQ(lines.size(), 3);
    // The pallet C1 from the grid gets the same 0 at its end as the line's own pallet, hence C10.
    EXPECT_TRUE(lines.at(0).simplified().contains(QStringLiteral("N'C10', NULL, N'CEREAL-500', N'CTN', 4, ")));
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("N'SO-1'")));
    EXPECT_TRUE(lines.at(1).simplified().contains(QStringLiteral("N'C20', NULL, N'CEREAL-500', N'CTN', 3, ")));
    EXPECT_TRUE(lines.at(2).simplified().contains(QStringLiteral("N'A0000000120', NULL, N'CEREAL-500', N'CTN', 3, ")))
        << "the remainder goes on the line's own pallet";
    // A single begin and a single commit enclose all three lines. With a transaction for each
    // line, a later refusal could leave part of the split stored.
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("commit")}));
}

TEST_F(frmReceiptTest, ABreakBulkAboveTheQuantityReceivedOrWithARefusedLineWritesNothing)
{
    // The portions come to 4 + 3 = 7, which is more than the 5 received. The sum has to be checked
    // before the first line is sent.
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("5"));
    ctl<FlexGrid>(form, "grdSalesOrder")->setCols(6);
    ctl<FlexGrid>(form, "grdSalesOrder")->setRows(3);
    ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(1, 1, QStringLiteral("SO-1"));
    ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(1, 4, QStringLiteral("C1"));
    ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(1, 5, QStringLiteral("4"));
    ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(2, 1, QStringLiteral("SO-2"));
    ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(2, 4, QStringLiteral("C2"));
    ctl<FlexGrid>(form, "grdSalesOrder")->setTextMatrix(2, 5, QStringLiteral("3"));
    form->breakBulk()->Distribute_Break_Bulk();
    EXPECT_FALSE(sentAny(QStringLiteral("update_receipt_detail_udf")));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.contains(QStringLiteral("Total quantity packed Exceeded quantity received.")));

    // The second portion is refused: the split stops there and keeps nothing.
    messages.clear();
    // Now the portions match the quantity exactly, 7 - 4 - 3 = 0, so no remainder line is due and
    // the two calls counted below are the two portions.
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("7"));
    db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 1}});
    db.answer("update_receipt_detail_udf", kLineAnswer, {{-1, "Error! Pallet is used by another receipt.", "C2", QVariant()}});
    form->breakBulk()->Distribute_Break_Bulk();
    EXPECT_EQ(db.callsTo(QStringLiteral("update_receipt_detail_udf")).size(), 2);
    // The first line was accepted and the second refused, so the rollback has to take the first
    // one back. The log starts with this begin, which shows that the attempt above the quantity
    // opened no transaction.
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("rollback")}));
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains(QStringLiteral("Pallet is used by another receipt")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("7")) << "the line entry stays for another try";
}

TEST_F(frmReceiptTest, AScannedPalletLosesTheClientsQualifiedPrefix)
{
    db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
    db.answer("client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_APP_IDENTIFIER',  N'DATA_IDENTIFIER_START'", {"param_value"}, {{"]"}});
    db.answer("client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_APP_IDENTIFIER',  N'DATA_IDENTIFIER_PALLET'", {"param_value"}, {{"P"}});
    // Leaving the client box is what loads the client's identifiers, here ] as the start and P for
    // a pallet. It must happen before the pallet box is left.
    form->headerPage()->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QStringLiteral("]P123456"));
    form->detailPage()->cboPallet_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), QStringLiteral("123456"));
    // Q is not the client's pallet identifier. The text stays whole, since cutting it merely
    // because it starts with ] would make a wrong pallet number out of some other barcode.
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QStringLiteral("]Q123456"));
    form->detailPage()->cboPallet_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), QStringLiteral("]Q123456"));
}

TEST_F(frmReceiptTest, TheAttributesButtonTellsWhatItChecksIn)
{
    EXPECT_EQ(ctl<QPushButton>(form, "cmdAttribute")->text(), QStringLiteral("Attributes"));
    EXPECT_EQ(ctl<QPushButton>(form, "cmdAttribute")->toolTip(), QStringLiteral("Check In by series attributes range (per pallet)"));
    // The tag holds the same word that the generator receives as its mode in the test further
    // down, so a changed tag and a changed mode have to be looked at together.
    EXPECT_EQ(Tag(ctl<QPushButton>(form, "cmdAttribute")), QStringLiteral("Receipt"));
}

// A stand-in for the attribute series generator: it keeps what the opener
// handed it and closes.
class FakeSeriesGenerator : public QDialog, public BoundDialog
{
public:
    // A single shot of zero milliseconds fires as soon as the dialog's event loop runs. The dialog
    // rejects itself then, and the command that opened it returns without anyone pressing a
    // button.
    FakeSeriesGenerator() { QTimer::singleShot(0, this, &QDialog::reject); }
    const RecordBinding &exchangeBinding() const override { return none; }
    void takeValues(const DialogValues &values) override { taken = values; }
    RecordBinding none;
    static inline DialogValues taken;
};

TEST_F(frmReceiptTest, TheAttributesButtonHandsTheLineToTheGenerator)
{
    ScreenRegistry::instance().remove(QStringLiteral("frmAttributeGenerator"));
    ScreenRegistry::instance().add(QStringLiteral("frmAttributeGenerator"), [] { return new FakeSeriesGenerator; });
    // The member is static and could still hold the values of an earlier opening, which would let
    // the checks pass although nothing was handed over.
    FakeSeriesGenerator::taken.clear();
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L-7"));
    ctl<QLineEdit>(form, "txtExpiry")->setText(QStringLiteral("31/03/2027"));
    form->detailPage()->cmdAttribute_Click();
    ScreenRegistry::instance().remove(QStringLiteral("frmAttributeGenerator"));
    const DialogValues &taken = FakeSeriesGenerator::taken;
    EXPECT_EQ(taken.value(QStringLiteral("mode")), QStringLiteral("Receipt"));
    EXPECT_EQ(taken.value(QStringLiteral("client")), QStringLiteral("ACME"));
    EXPECT_EQ(taken.value(QStringLiteral("document")), QStringLiteral("RC00000002"));
    EXPECT_EQ(taken.value(QStringLiteral("item")), QStringLiteral("CEREAL-500"));
    EXPECT_EQ(taken.value(QStringLiteral("uom")), QStringLiteral("CTN"));
    // The generator gets the pallet as the box shows it, without the 0 that a line save adds.
    EXPECT_EQ(taken.value(QStringLiteral("pallet")), QStringLiteral("A000000012"));
    EXPECT_EQ(taken.value(QStringLiteral("lot")), QStringLiteral("L-7"));
    EXPECT_EQ(taken.value(QStringLiteral("expiry")), QStringLiteral("31/03/2027"));
}

// A date typed into a line's date box in any form the reader takes shows in
// the program's date form once the box is left, as the line grid shows it; a
// text that is no date is said and kept.
TEST_F(frmReceiptTest, ALinesDateTypedShowsInTheProgramsFormOnceLeft)
{
    auto *expiry = ctl<QLineEdit>(form, "txtExpiry");
    const QString shown = shortDateText(QDate(2027, 12, 17));
    // For each text typed, the table gives what the box must show afterwards and how many messages
    // may appear. Three spellings of one day end in the same form, an empty box is left in
    // silence, and the 31st of February is kept and reported once.
    const struct { const char *typed; QString after; int boxes; } cases[] = {
        {"17/12/2027", shown, 0}, {"2027-12-17", shown, 0}, {"17 Dec 2027", shown, 0}, {"", QString(), 0},
        {"31/02/2027", QStringLiteral("31/02/2027"), 1}};
    // The test works through real focus changes, which need the window shown and active.
    activate();
    auto *lot = ctl<QLineEdit>(form, "txtLotNo");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        // Typed into the box and left for the next box of the screen.
        expiry->setFocus(Qt::TabFocusReason);
        expiry->setText(QString::fromLatin1(c.typed));
        lot->setFocus(Qt::TabFocusReason);
        // Lets reactions that were queued when the focus moved run before the box is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(expiry->text(), c.after);
        EXPECT_EQ(messages.boxes().size(), c.boxes);
    }
}

TEST_F(frmReceiptTest, NullifyAsksFirstAndSendsNothingWithoutAPassword)
{
    messages.answer(Msg::No);
    form->cmdNullifyReceipt_Click();
    EXPECT_FALSE(sentAny(QStringLiteral("sql_nullify_receipt")));
    // An empty receipt number has to stop the command before its question.
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QString());
    form->cmdNullifyReceipt_Click();
    // The messages were not cleared, so the one box counted is the question declined in the first
    // round; a second box would come from the call without a receipt.
    EXPECT_EQ(messages.boxes().size(), 1) << "without a receipt nothing is asked";
}

TEST_F(frmReceiptTest, ARefusedBillingOrCrossDockShowsAsAFailure)
{
    db.answer("billable_activity_receipt_compute", kReceiptStatus, {{-1, "Error! Receipt has been billed.", "DN-1"}});
    form->cmdDebitNote_Click();
    ASSERT_EQ(messages.boxes().size(), 1);
    // A box's style holds its buttons and its icon together. The mask leaves only the icon, so the
    // check does not depend on which buttons are shown.
    EXPECT_EQ(messages.boxes().first().style & Msg::IconMask, int(Msg::Critical));
    messages.clear();
    // Status 1 is taken differently here than in a check-in: there a warning counts as done, here
    // it must return false and show as a failure.
    db.answer("receipt_xdock_processing", kReceiptStatus, {{1, "Partly processed.", ""}});
    EXPECT_FALSE(form->Process_Cross_Dock_Receipt()) << "a warning is no cross-dock done";
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes().first().style & Msg::IconMask, int(Msg::Critical));
}

// The workstation's number format for one test: decimal and thousands separators.
class NumberFormat
{
public:
    NumberFormat(const QString &decimal, const QString &thousands)
        : m_decimal(Program().Decimal_Separator), m_thousands(Program().Thousands_Separator)
    {
        Program().Decimal_Separator = decimal;
        Program().Thousands_Separator = thousands;
    }
    ~NumberFormat()
    {
        Program().Decimal_Separator = m_decimal;
        Program().Thousands_Separator = m_thousands;
    }

private:
    QString m_decimal, m_thousands;
};

TEST_F(frmReceiptTest, TheQuantityTakesTheWorkstationsDecimalAndGoesAsANumber)
{
    struct Case
    {
        const char *decimal, *thousands, *typed, *sent;
    };
    // Both cases mean one and a half. With a comma as decimal the clerk types 1,5 and the box
    // keeps it so, but the call must carry 1.5, since a comma in the call would separate two
    // parameters.
    for (const Case &c : {Case{".", ",", "1.5", "1.5"}, Case{",", ".", "1,5", "1.5"}}) {
        // Made anew in each pass, so the first format is put back before the second is set.
        NumberFormat format(QString::fromLatin1(c.decimal), QString::fromLatin1(c.thousands));
        const QChar decimal = QLatin1Char(c.decimal[0]);
        const QChar other = QLatin1Char(c.thousands[0]);
        // The key handler returns true for a character it lets through. Only the decimal separator
        // in force passes; the thousands separator is refused along with letters.
        EXPECT_TRUE(form->detailPage()->txtQty2_KeyPress(decimal)) << c.decimal;
        EXPECT_FALSE(form->detailPage()->txtQty2_KeyPress(other)) << "a separator the quantity is not read with is refused: " << c.thousands;
        EXPECT_FALSE(form->detailPage()->txtQty2_KeyPress(QLatin1Char('x')));
        messages.clear();
        db.clearCalls();
        // The unit has to take decimals here, or leaving the box would round 1.5 to 2 before the
        // save.
        db.answer("get_uom", {"decimals"}, {{"Y"}});
        db.answer("update_receipt_detail_udf", kLineAnswer, {{0, "", "", 7}});
        ctl<QLineEdit>(form, "txtQty2")->setText(QString::fromLatin1(c.typed));
        form->detailPage()->txtQty2_LostFocus();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QString::fromLatin1(c.typed)) << "leaving keeps the quantity as the workstation reads it";
        form->detailPage()->Save_Receipt_Line();
        const QStringList calls = db.callsTo(QStringLiteral("update_receipt_detail_udf"));
        ASSERT_EQ(calls.size(), 1);
        // The call is compared as it was sent, with the two blanks before the unit. The quantity
        // stands without quotes because it goes as a number and not as text.
        EXPECT_TRUE(calls.first().contains(QStringLiteral("N'CEREAL-500',  N'CTN', %1,").arg(QString::fromLatin1(c.sent))))
            << calls.first().toStdString();
    }
}

// Leaving the quantity rounds it to its unit by the one rule: three places
// where the unit takes decimals, else whole; halves away from zero.
TEST_F(frmReceiptTest, TheQuantityRoundsToItsUnitHalvesAwayFromZero)
{
    const struct
    {
        // Some traced cases: 2.5 in a whole unit becomes 3, where rounding halves to even would
        // give 2. With decimals, 1.2345 becomes 1.235 and -0.0005 becomes -0.001, away from zero
        // on both sides. 2.6755 has no exact binary form, so the half must be judged by its
        // decimal digits to reach 2.676.
        const char *decimals, *typed, *shown;
    } cases[] = {{"N", "2.5", "3"},        {"N", "3.5", "4"},         {"N", "359.5", "360"},    {"Y", "1.23456", "1.235"},
                 {"Y", "1.2345", "1.235"}, {"Y", "0.0005", "0.001"},  {"N", "12", "12"},        {"Y", "1.005", "1.005"},
                 {"Y", "2.6755", "2.676"}, {"Y", "-0.0005", "-0.001"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.decimals) + " " + c.typed);
        // Without this the unit answer of the case before could be served first, and a quantity
        // would be rounded by the wrong rule.
        db.clearAnswers();
        db.clearCalls();
        db.answer("get_uom", {"decimals"}, {{c.decimals}});
        ctl<QLineEdit>(form, "txtQty2")->setText(QString::fromLatin1(c.typed));
        form->detailPage()->txtQty2_LostFocus();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QString::fromLatin1(c.shown));
        // Leaving the box asks for the unit once. A second read would be a needless trip to the
        // database each time the clerk moves on.
        EXPECT_EQ(db.callsTo("get_uom").size(), 1);
    }
}

TEST_F(frmReceiptTest, APastedQuantityThatIsNoNumberIsSaidSoAndKept)
{
    // Setting the text directly goes past the key handler, as pasting does, so leaving the box is
    // the last place where a wrong text can be caught.
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("1,5"));
    form->detailPage()->txtQty2_LostFocus();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("1,5")) << "never turned into 0";
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Only Numeric charters are permited.")));
}

TEST_F(frmReceiptTest, TheExchangeRateGoesAsANumberReadInTheWorkstationsFormat)
{
    NumberFormat format(QStringLiteral(","), QStringLiteral("."));
    ctl<LookupCombo>(form, "cboInvoiceCurrency")->setCurrentText(QStringLiteral("USD"));
    ctl<LookupCombo>(form, "cboLocalCurrency")->setCurrentText(QStringLiteral("SGD"));
    ctl<QLineEdit>(form, "txtUnitCost")->setText(QStringLiteral("8"));
    // With a comma as decimal this is a rate a little above one and must reach the call as 1.2345.
    ctl<QLineEdit>(form, "txtExchangeRate")->setText(QStringLiteral("1,2345"));
    db.answerStatus(QStringLiteral("receipt_costing_update"), 0);
    form->costingPage()->Save_Costing_Line();
    QStringList calls = db.callsTo(QStringLiteral("receipt_costing_update"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral(", 1.2345, "))) << calls.first().toStdString();

    db.clearCalls();
    // Here the point is the thousands separator, and it stands in no valid place for one. Dropping
    // it would turn the rate into 12345, so the text is refused and stays in the box.
    ctl<QLineEdit>(form, "txtExchangeRate")->setText(QStringLiteral("1.2345"));
    form->costingPage()->Save_Costing_Line();
    EXPECT_FALSE(sentAny(QStringLiteral("receipt_costing_update"))) << "a rate that is no number here is not sent";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtExchangeRate")->text(), QStringLiteral("1.2345"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Please enter a number")));
}

TEST_F(frmReceiptTest, LineCheckInSendsTheLocationInTheBox)
{
    ctl<QLineEdit>(form, "txtLineNo")->setText(QStringLiteral("2"));
    ctl<LookupCombo>(form, "cboOperator")->setCurrentText(QStringLiteral("CLERK1"));
    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("B02-05-2"));
    db.answer("receipt_line_check", {"line_count"}, {{3}});
    db.answerStatus(QStringLiteral("receipt_manual_putaway"), 0, QStringLiteral("Line checked in."));
    // The Yes agrees to the question asked before the line is checked in; without it nothing would
    // be sent.
    messages.answer(Msg::Yes);
    form->cmdLineCheckIn_Click();
    const QStringList calls = db.callsTo(QStringLiteral("receipt_manual_putaway"));
    ASSERT_EQ(calls.size(), 1);
    // The location is the last parameter and goes exactly as it stands in the box, so a clerk's
    // own choice reaches the putaway.
    EXPECT_TRUE(calls.first().endsWith(QStringLiteral("N'B02-05-2'"))) << calls.first().toStdString();
}

// The scanning dialog opens on the receipt, pallet, line and putaway location
// in entry, for plain or qualified barcodes as the command asked.
TEST_F(frmReceiptTest, TheScanDialogTakesTheLineInEntryPlainOrQualified)
{
    for (const bool qualified : {false, true}) {
        // The receipt re-read after the dialog is not on file here: the line is entered again.
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000002"));
        ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QStringLiteral("A000000012"));
        ctl<QLineEdit>(form, "txtLineNo")->setText(QStringLiteral("3"));
        ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("B02-05-1"));
        ctl<QPushButton>(form, "cmdSerial")->setEnabled(false);
        QStringList shown;
        // The handler is set up before the command, because the command does not return until the
        // dialog is closed. It reads the boxes while the dialog is open and then closes it.
        handleNextModal([&shown](QWidget *dialog) {
            for (const char *box : {"txtClient", "txtReceiptNo", "txtPallet", "txtLineNo"})
                shown << child<QLineEdit>(dialog, box)->text();
            // The putaway location travels in the tag of the pallet box, and the kind of reading
            // in the tag of the barcode label: QUALIFIED for qualified barcodes.
            shown << Tag(child<QLineEdit>(dialog, "txtPallet")) << child<QLabel>(dialog, "lblBarcode")->text()
                  << Tag(child<QLabel>(dialog, "lblBarcode"));
            dialog->close();
        });
        if (qualified)
            form->detailPage()->cmdQbarcode_Click();
        else
            form->detailPage()->cmdScan_Click();
        // The list is filled only inside the dialog. If no dialog had opened it would be empty,
        // and this comparison would fail.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("ACME"), QStringLiteral("RC00000002"), QStringLiteral("A000000012"),
                                      QStringLiteral("3"), QStringLiteral("B02-05-1"),
                                      qualified ? QStringLiteral("Qualified Barcode Reading") : QStringLiteral("Barcode Reading"),
                                      qualified ? QStringLiteral("QUALIFIED") : QString()}));
    }
}

// The carton label utility opens on the receipt shown.
TEST_F(frmReceiptTest, TheCartonLabelDialogTakesTheReceiptShown)
{
    // The dialog (and its registration by form name) is linked into this test program.
    ASSERT_NE(&frmReceiptCartonLabel::staticMetaObject, nullptr);
    QStringList shown;
    // The values are read while the dialog is open; after closing, its boxes may be gone.
    handleNextModal([&shown](QWidget *dialog) {
        shown << child<QLineEdit>(dialog, "txtClient")->text() << child<QLineEdit>(dialog, "txtReceiptNo")->text();
        dialog->close();
    });
    form->cmdReceiptCartonLabel_Click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ACME"), QStringLiteral("RC00000002")}));
}

TEST_F(frmReceiptTest, APurchaseOrderDialogClosedWithoutALineKeepsTheTypedLine)
{
    ctl<LookupCombo>(form, "cboLinePO")->setCurrentText(QStringLiteral("PO-1001"));
    ctl<LookupCombo>(form, "cboGrade")->setCurrentText(QStringLiteral("B"));
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L9"));
    ctl<QLineEdit>(form, "txtExpiry")->setText(QStringLiteral("31/12/2027"));
    // Closing the dialog without a choice stands for a clerk who only looked. The boxes filled
    // above must come through unchanged, the quantity 40 of the fixture among them.
    handleNextModal([](QWidget *dialog) { dialog->close(); });
    form->detailPage()->cmdQueryPO_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("40"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), QStringLiteral("B"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLotNo")->text(), QStringLiteral("L9"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtExpiry")->text(), QStringLiteral("31/12/2027"));
}

TEST_F(frmReceiptTest, AnyClientChangeTakesOnlyThatClientsSettings)
{
    db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
    db.answer("client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_PARAMETER',  N'JOB_COSTING'", {"param_value"}, {{"Y"}});
    form->headerPage()->cboClient_LostFocus();
    // First shows that the client's own setting turns the button on. Without this, finding it off
    // later would prove nothing about the change of client.
    ASSERT_TRUE(ctl<QPushButton>(form, "cmdJobCost")->isEnabled());
    for (const char *code : {"AB", "Z", "NOPE"}) {
        // Switched on by hand in each pass, so that finding it off afterwards can only come from
        // this client change and not from the pass before.
        ctl<QPushButton>(form, "cmdJobCost")->setEnabled(true);
        messages.clear();
        // With the answers gone the codes below find no client, which must also lock the header
        // against entry.
        db.clearAnswers();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QString::fromLatin1(code));
        form->headerPage()->cboClient_LostFocus();
        EXPECT_FALSE(ctl<QPushButton>(form, "cmdJobCost")->isEnabled()) << code << ": the previous client's settings are gone";
        // Said only in the box's own words ("Client AB not found.", as the box is
        // left in its window: RealInputUnknownClientDbTest), never a second wording.
        EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Specified Client ID invalid."))) << code;
        EXPECT_FALSE(ctl<QGroupBox>(form, "fraHeader")->isEnabled()) << code;
    }
}

TEST_F(frmReceiptTest, EveryPickButtonSaysWhatItOpens)
{
    int named = 0;
    for (const QPushButton *b : form->findChildren<QPushButton *>()) {
        // Pick buttons are known by their three dots alone. Such a text tells a screen reader
        // nothing, so the tool tip has to be there and be repeated as the accessible name.
        if (b->text() != u"...")
            continue;
        ++named;
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        EXPECT_EQ(b->accessibleName(), b->toolTip()) << b->objectName().toStdString();
    }
    // Guards the loop: if no button carried the three dots any more, its checks would never run
    // and the test would pass without having looked at anything.
    EXPECT_GT(named, 0);
}

TEST_F(frmReceiptTest, AShipmentFillsAnEmptySupplierAndReplacesTheRemarksOfTheOneBefore)
{
    const QStringList columns = {"awb_no", "hawb_no", "bl_no", "eta", "vessel_flight", "Remarks", "Supplier"};
    ctl<QLineEdit>(form, "txtRemarks")->setText(QStringLiteral("Clerk's note"));
    ctl<LookupCombo>(form, "cboShipment")->addItems({QStringLiteral("SH1"), QStringLiteral("SH2")});
    db.answer("tms_shipment_master_get", columns, {{"A1", "", "", "", "", "First ship", "SUNFOODS"}});
    ctl<LookupCombo>(form, "cboShipment")->setCurrentIndex(0);
    form->headerPage()->cboShipment_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboSupplier")->currentText(), QStringLiteral("SUNFOODS")) << "an empty supplier box is filled";
    // A supplier is now in the box, so the next shipment's OTHER must not replace it. Only an
    // empty box is filled.
    ctl<LookupCombo>(form, "cboSupplier")->setCurrentText(QStringLiteral("TYPED"));
    db.clearAnswers();
    db.answer("tms_shipment_master_get", columns, {{"A2", "", "", "", "", "Second ship", "OTHER"}});
    ctl<LookupCombo>(form, "cboShipment")->setCurrentIndex(1);
    form->headerPage()->cboShipment_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboSupplier")->currentText(), QStringLiteral("TYPED")) << "a supplier the clerk gave stays";
    // The first shipment's text was added after the clerk's note. The second choice has to take
    // exactly that part out again, or the remarks would grow with every shipment tried.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), QStringLiteral("Clerk's note Second ship"));
}

// A shipment without a master row shows none of the shipment chosen before:
// its waybills, bill of lading, arrival and remarks go; the clerk's note stays.
TEST_F(frmReceiptTest, AShipmentNotFoundLeavesNoDocumentOfTheOneBefore)
{
    const QStringList columns = {"awb_no", "hawb_no", "bl_no", "eta", "vessel_flight", "Remarks", "Supplier"};
    ctl<QLineEdit>(form, "txtRemarks")->setText(QStringLiteral("Clerk's note"));
    ctl<LookupCombo>(form, "cboShipment")->addItems({QStringLiteral("SH1"), QStringLiteral("SH2")});
    db.answer("tms_shipment_master_get", columns, {{"AWB-1", "HAWB-1", "BL-1", "2026-05-01", "MV ONE", "First ship", ""}});
    // The second shipment's read succeeds but brings no row, which is a different thing from a
    // failed read.
    db.answer("tms_shipment_master_get", columns, {});
    ctl<LookupCombo>(form, "cboShipment")->setCurrentIndex(0);
    form->headerPage()->cboShipment_Click();
    // Makes sure the first shipment really filled the header; otherwise the empty boxes below
    // would be no sign of clearing.
    ASSERT_EQ(ctl<QLineEdit>(form, "txtAWB")->text(), QStringLiteral("AWB-1"));
    ctl<LookupCombo>(form, "cboShipment")->setCurrentIndex(1);
    form->headerPage()->cboShipment_Click();
    for (const char *box : {"txtAWB", "txtHAWB", "txtBL", "txtETA", "txtVessel"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), QStringLiteral("Clerk's note"));
}

TEST_F(frmReceiptTest, ASalesOrderTakesItsCustomerAndARefusedReadKeepsTheCustomerShown)
{
    const QStringList columns = {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_No", "Customer", "customer_name"};
    // Puts a single order into the list, selects it and opens the list, which is the step that
    // reads the order's customer.
    auto pickOrder = [this](const QString &order) {
        auto *orders = ctl<LookupCombo>(form, "cboSalesOrder");
        orders->clear();
        orders->addItem(order);
        orders->setCurrentIndex(0);
        // The order list finds nothing to offer: the order shown is read.
        form->headerPage()->cboSalesOrder_DropDown();
    };
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("CUST1"));
    ctl<QLineEdit>(form, "txtCustomer")->setText(QStringLiteral("Customer One"));

    // The refusal comes as a row whose customer columns are empty. Status -1 has to be looked at
    // before the customer is taken, or the empty values would wipe out CUST1.
    db.answer("get_sales_order", columns, {{-1, "Error! Invalid Client", "ACME", QVariant(), QVariant(), QVariant()}});
    pickOrder(QStringLiteral("SO1"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), QStringLiteral("CUST1"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCustomer")->text(), QStringLiteral("Customer One"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Error! Invalid Client"))) << "the refusal is said";

    // The refusal and its message are dropped, so the check at the end that no error is said
    // covers only the second order.
    db.clearAnswers();
    messages.clear();
    db.answer("get_sales_order", columns, {{0, "", "", "SO2", "CUST2", "Customer Two"}});
    pickOrder(QStringLiteral("SO2"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), QStringLiteral("CUST2"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCustomer")->text(), QStringLiteral("Customer Two"));
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Error!")));
}

TEST_F(frmReceiptTest, AnExportReceiptParameterOfNLeavesExportDataOff)
{
    // The parameter is compared without regard to case, so n turns the export off just as N does.
    for (const char *value : {"N", "n", ""}) {
        db.clearAnswers();
        db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
        db.answer("client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_PARAMETER',  N'EXPORT_RECEIPT'", {"param_value"},
                  {{QString::fromLatin1(value)}});
        form->headerPage()->cboClient_LostFocus();
        EXPECT_FALSE(ctl<QPushButton>(form, "cmdExportReceiptData")->isEnabled()) << value;
    }
    db.clearAnswers();
    db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
    // The parameter is not a plain yes or no: a word such as CUSTOMS switches the export on.
    db.answer("client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_PARAMETER',  N'EXPORT_RECEIPT'", {"param_value"}, {{"CUSTOMS"}});
    form->headerPage()->cboClient_LostFocus();
    EXPECT_TRUE(ctl<QPushButton>(form, "cmdExportReceiptData")->isEnabled());
}

} // namespace

// The receipt date button: a chosen date is taken as a date; a cancelled pick,
// and a change the authoriser refuses, keep the receipt's stored date.
TEST_F(frmReceiptTest, ACancelledOrRefusedDatePickKeepsTheReceiptDate)
{
    // Prepares the reaction to the next dialog and returns at once. An invalid date stands for a
    // cancel, and the date is captured by value because the handler runs later, when the command
    // opens the dialog.
    auto choose = [](const QDate &date) {
        handleNextModal([date](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupDate2 *>(modal);
            if (!popup || !date.isValid()) {
                modal->close();
                return;
            }
            test::child<QCalendarWidget>(popup, "calDate")->setSelectedDate(date);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    };
    // Scripted before the form is activated, because the screen reads its settings when it comes
    // to the front. N means that a changed date needs no authorisation.
    db.answer("get_system_config", {"Cfg_Code", "cfg_value"}, {{"RCVDDATECHANGE", "N"}});
    activate();
    const QDate stored(2026, 11, 2);
    db.answer("get_receipt_master", {"receipt_no", "receipt_date", "status"}, {{"RC00000002", "2026-11-02", "DATA ENTRY"}});
    form->headerPage()->Load_Receipt_Header(QStringLiteral("ACME"), QStringLiteral("RC00000002"), QString());
    // Loading the header puts the stored date into the tag. The later checks compare with it, so
    // the test stops here if the load did not work.
    ASSERT_EQ(Tag(ctl<QLineEdit>(form, "txtDate")), stored.toString(Qt::ISODate));

    choose(QDate());
    form->headerPage()->cmdDate_Click();
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDate")), stored.toString(Qt::ISODate)) << "a cancel keeps the date";
    // The tag and the shown text are checked separately, since a cancel that reset only one of
    // them would show a different date from the one saved.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDate")->text(), longDateText(stored));

    const QDate chosen(2026, 11, 5);
    choose(chosen);
    form->headerPage()->cmdDate_Click();
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDate")), chosen.toString(Qt::ISODate)) << "no authorisation asked";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDate")->text(), longDateText(chosen));
}

TEST_F(frmReceiptTest, ARefusedDateChangeGoesBackToTheStoredDate)
{
    // With Y a changed date has to be signed off, so the choice made below is not final.
    db.answer("get_system_config", {"Cfg_Code", "cfg_value"}, {{"RCVDDATECHANGE", "Y"}});
    activate();
    db.answer("get_receipt_master", {"receipt_no", "receipt_date", "status"}, {{"RC00000002", "2026-11-02", "DATA ENTRY"}});
    form->headerPage()->Load_Receipt_Header(QStringLiteral("ACME"), QStringLiteral("RC00000002"), QString());
    // The date popup gets a new day chosen; any other dialog is closed without input, so nobody
    // signs the change off.
    handleNextModal([](QWidget *modal) {
        if (auto *popup = qobject_cast<frmPopupDate2 *>(modal)) {
            test::child<QCalendarWidget>(popup, "calDate")->setSelectedDate(QDate(2026, 11, 9));
            test::child<QPushButton>(popup, "cmdSelect")->click();
        } else {
            modal->close();
        }
    });
    form->headerPage()->cmdDate_Click(); // no authoriser signs it off
    // The tag must go back along with the text. If only the text did, the refused date would still
    // be there for the next header save.
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDate")), QStringLiteral("2026-11-02"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDate")->text(), longDateText(QDate(2026, 11, 2)));
}
