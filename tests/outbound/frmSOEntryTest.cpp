// The sales order screen over scripted answers: the line check's cases, the
// release sequence's call texts, the qualified barcode scan and the order
// read on activation.
#include "outbound/frmSOEntry.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "session/frmPopupDate2.h"
#include "support/GridLayoutAnswer.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

const QStringList kStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};
const QStringList kFigures = {"qoh", "qty_avail", "qty_sales", "qty_reserved", "qoo", "qty_picking",
                              "qty_picked", "qty_rcvg", "qty_non_pick", "qty_replenish"};

class frmSOEntryTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 30;
        session.Signed_On = true;
        pickers::setSessionValuesForTest({});
        form = std::make_unique<frmSOEntry>();
    }
    void TearDown() override
    {
        form.reset();
        Globals().User_SO_Release = false;
        SignedOnFixture::TearDown();
    }

    // The settings: configuration keys and the client's "NO ADVANCE SO".
    void settings(bool inventoryCheck, bool noAdvance, const QString &bondedPrefix = {})
    {
        db.answer("get_system_config", {"Cfg_Code", "cfg_value"},
                  {{"SO INVENTORY", inventoryCheck ? "Y" : "N"}, {"BONDED PREFIX", bondedPrefix}});
        form->Load_SO_Config();
        // The client's parameters, read in one call.
        db.answer("client_parameter_tbl_get", {"param_group", "param_code", "param_value"},
                  {{"CLIENT_PARAMETER", "NO ADVANCE SO", noAdvance ? "Y" : "N"}});
        form->cboClient->setCurrentText(QStringLiteral("ACME"));
        form->cboClient_LostFocus();
        db.clearAnswers();
        db.clearCalls();
    }

    // A line of the order on the detail page.
    void line(const QString &qty, const QString &grade = QStringLiteral("01"))
    {
        form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
        form->cboOrder->setCurrentText(QStringLiteral("SO00000007"));
        form->cboItem->setCurrentText(QStringLiteral("CEREAL-500"));
        form->cboUOM2->addItem(QStringLiteral("EA"));
        form->cboUOM2->setCurrentIndex(0);
        form->txtQty2->setText(qty);
        form->cboGrade->setCurrentText(grade);
    }

    void answers(const QString &status, int owner, double required, double free)
    {
        db.answer("product_field_get", {"Status"}, {{status}});
        db.answerStatus(QStringLiteral("check_stock_owner"), owner);
        db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, required}});
        db.answer("compute_item_stock2", kFigures, {{free, free, 0, 0, 0, 0, 0, 0, 0, 0}});
        db.answer("upd_SO_line", QStringList(kStatus) << "line_no", {{0, "", "", 1}});
    }

    std::unique_ptr<frmSOEntry> form;
};

struct LineCase
{
    const char *what;
    const char *itemStatus;
    int ownerStatus;       // check_stock_owner: 0 in the purchasing list
    bool inventoryCheck;   // "SO INVENTORY"
    bool noAdvance;        // client's "NO ADVANCE SO"
    double required, free;
    bool backOrder;
    QList<int> answers;    // to the questions, in order
    bool sent;             // upd_SO_line sent
    const char *message;   // a box text that must appear ("" none expected)
    bool freeRead;         // the stock figures were read
};

TEST_F(frmSOEntryTest, TheLineCheckCases)
{
    const LineCase cases[] = {
        {"blocked item", "BLOCKED", 0, true, false, 1, 10, false, {}, false, "Item has been blocked from issuing.", false},
        {"blocked for all", "BLOCK ALL", 0, true, false, 1, 10, false, {}, false, "PLEASE INFORM SUPERVISOR.", false},
        {"not in the purchasing list, cancelled", "ACTIVE", -2, false, false, 1, 10, false, {Msg::Cancel}, false,
         "Item is not in Customer Purchasing List.", false},
        {"not in the purchasing list, accepted", "ACTIVE", -2, false, false, 1, 10, false, {Msg::Ok}, true,
         "Item is not in Customer Purchasing List.", false},
        {"no setting: no comparison", "ACTIVE", 0, false, false, 13, 12, false, {}, true, "", false},
        {"inventory check, equal passes", "ACTIVE", 0, true, false, 12, 12, false, {}, true, "", true},
        {"inventory check, above, answered No", "ACTIVE", 0, true, false, 13, 12, false, {Msg::No}, false,
         "Required Qty (13) is greater than Free Qty (12). Continue?", true},
        {"inventory check, above, Yes without back order warns", "ACTIVE", 0, true, false, 13, 12, false, {Msg::Yes},
         true, "Warning! Back Order mode has not been assigned", true},
        {"inventory check, above, Yes with back order", "ACTIVE", 0, true, false, 13, 12, true, {Msg::Yes}, true, "",
         true},
        {"no advance orders, equal passes", "ACTIVE", 0, false, true, 12, 12, false, {}, true, "", true},
        {"no advance orders, above is refused", "ACTIVE", 0, false, true, 13, 12, false, {}, false,
         "Item Line not accepted as ADVANCE SALES ORDER is not allowed.", true},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        settings(c.inventoryCheck, c.noAdvance);
        line(QString::number(c.required));
        form->chkBackOrder->setChecked(c.backOrder);
        answers(QString::fromLatin1(c.itemStatus), c.ownerStatus, c.required, c.free);
        messages.clear();
        for (int a : c.answers)
            messages.answer(a);
        form->Validate_SO_Line();
        EXPECT_EQ(!db.callsTo(QStringLiteral("upd_SO_line")).isEmpty(), c.sent);
        EXPECT_EQ(!db.callsTo(QStringLiteral("compute_item_stock2")).isEmpty(), c.freeRead);
        const QString boxes = messages.texts().join(u'|');
        if (*c.message) {
            EXPECT_TRUE(boxes.contains(QString::fromLatin1(c.message))) << boxes.toStdString();
        } else if (c.answers.isEmpty() && c.sent) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.toStdString();
        }
    }
}

TEST_F(frmSOEntryTest, AnEditedLineCountsItsOwnQuantityBack)
{
    settings(false, true);
    line(QStringLiteral("12"));
    // The line as loaded: 10 units.
    form->grdSales->setCols(2);
    form->grdSales->setRows(2);
    form->grdSales->setTextMatrix(1, 0, QStringLiteral("5"));
    form->grdSales->setRow(1);
    db.answer("get_sales_details", {"line_no", "Item_No", "Input_UOM", "Input_Qty", "line_status", "Grade", "receipt_date"},
              {{5, "CEREAL-500", "EA", 10, "WAITING", "01", QDate(2026, 1, 2)}});
    db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, 10}});
    form->GetSOLine();
    EXPECT_EQ(form->loadedLineQty(), 10);
    EXPECT_EQ(form->txtLineNo->text(), QStringLiteral("5"));
    EXPECT_EQ(form->txtReceipt->text(), shortDateText(QDate(2026, 1, 2))) << "the receipt date as the short date";
    form->txtQty2->setText(QStringLiteral("12"));
    db.clearAnswers();
    answers(QStringLiteral("ACTIVE"), 0, 12, 2);
    db.clearCalls();
    messages.clear();
    form->Validate_SO_Line();
    ASSERT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).first().contains(QStringLiteral(" 5,  N'CEREAL-500'")));
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).first().contains(QStringLiteral("{d'2026-01-02'}")))
        << "and goes back as the same date";

    db.clearAnswers();
    answers(QStringLiteral("ACTIVE"), 0, 13, 2);
    form->txtLineNo->setText(QStringLiteral("5"));
    db.clearCalls();
    form->Validate_SO_Line();
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).isEmpty()) << "13 is above 2 free plus its own 10";
}

TEST_F(frmSOEntryTest, BondedOrdersTakeBondedGradesOnly)
{
    const struct
    {
        const char *grade;
        bool sent;
    } cases[] = {{"01", false}, {"B1", true}};
    for (const auto &c : cases) {
        settings(false, false, QStringLiteral("B"));
        form->cboOrderType->addItem(QStringLiteral("BONDED"));
        form->cboOrderType->setCurrentText(QStringLiteral("BONDED"));
        line(QStringLiteral("1"), QString::fromLatin1(c.grade));
        answers(QStringLiteral("ACTIVE"), 0, 1, 10);
        messages.clear();
        form->Validate_SO_Line();
        EXPECT_EQ(!db.callsTo(QStringLiteral("upd_SO_line")).isEmpty(), c.sent) << c.grade;
        if (!c.sent) {
            EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Only bonded grade is allowed for BONDED order.")));
        }
    }
}

TEST_F(frmSOEntryTest, ReleaseThenPickGenerationSendTheirCallTexts)
{
    Globals().User_SO_Release = true;
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboCustomer->setCurrentText(QStringLiteral("C01"));
    form->cboOrder->setCurrentText(QStringLiteral("1001"));
    form->txtStatus->setText(QStringLiteral("DATA ENTRY"));
    session.User_ID = QStringLiteral("JOHN");
    db.answer("release_sales_order", QStringList(kStatus) << "Status", {{0, "released", "", "WAITING"}});
    db.answer("manual_pick_sales_order", QStringList(kStatus) << "Status", {{0, "Pick tasks generated.", "", "PICKING"}});
    messages.answer(Msg::Yes);
    form->cmdRelease_Click();
    const QStringList release = db.callsTo(QStringLiteral("release_sales_order"));
    ASSERT_EQ(release.size(), 1);
    EXPECT_TRUE(release.first().endsWith(QStringLiteral(" N'ACME',  N'C01',  N'1001', null,  N'JOHN'"))) << release.first().toStdString();
    const QStringList picks = db.callsTo(QStringLiteral("manual_pick_sales_order"));
    ASSERT_EQ(picks.size(), 1);
    EXPECT_TRUE(picks.first().contains(QStringLiteral("N'1001', NULL, NULL,  N'JOHN'"))) << picks.first().toStdString();
}

TEST_F(frmSOEntryTest, AFailedReleaseSendsNoPicksAndShowsTheRefusal)
{
    Globals().User_SO_Release = true;
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("1001"));
    form->txtStatus->setText(QStringLiteral("DATA ENTRY"));
    db.answer("release_sales_order", QStringList(kStatus) << "Status",
              {{-1, "Error! Insufficient stock for Full Pick Only order.", "Short: X (1)", "DATA ENTRY"}});
    form->cmdRelease_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("manual_pick_sales_order")).isEmpty());
    EXPECT_EQ(form->txtStatus->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Insufficient stock")));
}

TEST_F(frmSOEntryTest, AReleaseThatAllocatesNothingWarnsAndOffersNoPicks)
{
    Globals().User_SO_Release = true;
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("1001"));
    form->txtStatus->setText(QStringLiteral("DATA ENTRY"));
    db.answer("release_sales_order", QStringList(kStatus) << "Status",
              {{1, "No stock allocated: sales order 1001 stays DATA ENTRY.", "Short: X (4)", "DATA ENTRY"}});
    form->cmdRelease_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("manual_pick_sales_order")).isEmpty());
    EXPECT_EQ(form->txtStatus->text(), QStringLiteral("DATA ENTRY"));
    ASSERT_EQ(messages.boxes().size(), 1) << "no pick question follows";
    EXPECT_TRUE(messages.lastBox().style & Msg::Exclamation);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("No stock allocated")));
    EXPECT_FALSE(db.callsTo(QStringLiteral("get_sales_details")).isEmpty()) << "the lines are shown again";
}

// An order whose lines wait on back order is released again, also while its
// picked part is under way; otherwise only a new order is (a waiting one goes
// on to its picks).
TEST_F(frmSOEntryTest, AnOrderWaitingOnBackOrderIsReleasedAgain)
{
    struct Case
    {
        const char *status, *backOrder;
        bool enabled, released;
    } cases[] = {{"DATA ENTRY", "0", true, true}, {"BACKORDER", "5", true, true}, {"PICKED", "5", true, true},
                 {"DO PRINT", "5", true, true}, {"WAITING", "0", true, false}, {"PICKED", "0", false, false}};
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("1001"));
    for (const Case &c : cases) {
        db.clearCalls();
        form->grdSales->setCols(12);
        form->grdSales->setRows(2);
        form->grdSales->setTextMatrix(1, 9, QString::fromLatin1(c.backOrder));
        form->txtStatus->setText(QString::fromLatin1(c.status));
        form->Release_Activate();
        EXPECT_EQ(form->cmdRelease->isEnabled(), c.enabled) << c.status << " " << c.backOrder;
        db.answer("release_sales_order", QStringList(kStatus) << "Status", {{0, "released", "", "WAITING"}});
        form->cmdRelease_Click();
        EXPECT_EQ(db.callsTo(QStringLiteral("release_sales_order")).size(), c.released ? 1 : 0)
            << c.status << " " << c.backOrder;
        db.clearAnswers();
    }
}

TEST_F(frmSOEntryTest, AScanThatSavedItsLineLeavesTheRestOfTheScanAlone)
{
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    db.answer("client_parameter_tbl_get", {"param_group", "param_code", "param_value"},
              {{group, "DATA_IDENTIFIER_START", "#"}, {group, "DATA_IDENTIFIER_END", ":"},
               {group, "DATA_IDENTIFIER_ITEM", "I"}, {group, "DATA_IDENTIFIER_QTY", "Q"},
               {group, "DATA_IDENTIFIER_LOT", "L"}});
    form->Load_Data_Identifiers(QStringLiteral("ACME"));
    EXPECT_EQ(db.callsTo(QStringLiteral("client_parameter_tbl_get")).size(), 1) << "the identifiers in one call";
    db.clearAnswers();
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
    form->cboOrder->setCurrentText(QStringLiteral("SO1"));
    {
        const QSignalBlocker block(form->tabPage);
        form->tabPage->setCurrentIndex(1);
    }
    form->tabPage_Click();
    db.answer("get_matching_product", {"Item_No"}, {{"ABC"}});
    db.answer("authorise_user_access_entity", kStatus, {{0, "", ""}});
    db.answer("product_field_get", {"Status"}, {{"ACTIVE"}});
    db.answerStatus(QStringLiteral("check_stock_owner"), 0);
    db.answer("upd_SO_line", QStringList(kStatus) << "line_no", {{0, "", "", 1}});
    form->Parse_Qualified_Barcode(QStringLiteral("#I:ABC#Q:5#L:LOT1"));
    const QStringList saves = db.callsTo(QStringLiteral("upd_SO_line"));
    ASSERT_EQ(saves.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(saves.first().contains(QStringLiteral("N'ABC'")));
    EXPECT_TRUE(form->cboLotNo->currentText().isEmpty()) << "the lot of that scan never lands on the next line";
}

TEST_F(frmSOEntryTest, ChoosingAClientReadsItsParametersAtOnce)
{
    db.answer("client_parameter_tbl_get", {"param_group", "param_code", "param_value"},
              {{"CLIENT_PARAMETER", "GST_PERCENT", "9"}, {"CLIENT_PARAMETER", "NO ADVANCE SO", "Y"},
               {"CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_START", "#"}});
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboClient_LostFocus();
    // All of them, the data identifiers' group, and the transport tab's setting.
    const QStringList reads = db.callsTo(QStringLiteral("client_parameter_tbl_get"));
    ASSERT_EQ(reads.size(), 3) << reads.join(u'\n').toStdString();
    EXPECT_TRUE(reads.at(0).contains(QStringLiteral("N'ACME', NULL, NULL, NULL"))) << reads.at(0).toStdString();
    form->Clear_SO_Line();
    EXPECT_EQ(form->txtLineGST->text(), QStringLiteral("9")) << "the client's GST percent reaches a new line";
}

TEST_F(frmSOEntryTest, ActivationKeepsHeaderEntriesNotYetSaved)
{
    form->Load();
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("SO1"));
    form->cmdGet();
    ASSERT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
    QTest::keyClicks(form->txtRemarks, QStringLiteral("call before delivery"));
    db.clearCalls();
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty()) << "no read over typed entries";
    EXPECT_EQ(form->txtRemarks->text(), QStringLiteral("call before delivery"));
}

// The Transport tab follows the client's "DISABLED_SO_TO": gone for a client
// that switches it off, back as third tab for the next client.
TEST_F(frmSOEntryTest, TheTransportTabFollowsTheClientsSetting)
{
    struct Case
    {
        const char *client, *disabled;
        bool present;
    } cases[] = {{"ACME", "Y", false}, {"ACME", "Y", false}, {"BETA", "", true}, {"GAMMA", "N", true}, {"ACME", "Y", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.disabled);
        db.clearAnswers();
        db.answer("client_parameter_tbl_get", {"param_value"}, {{QString::fromLatin1(c.disabled)}});
        form->cboClient->setCurrentText(QString::fromLatin1(c.client));
        form->Arrange_Transport_Tab();
        int found = -1;
        for (int t = 0; t < form->tabOption->count(); ++t)
            if (form->tabOption->tabData(t).toString() == QStringLiteral("TRANSPORT"))
                found = t;
        EXPECT_EQ(form->tabOption->count(), c.present ? 5 : 4);
        EXPECT_EQ(found, c.present ? 2 : -1);
        if (c.present) {
            EXPECT_EQ(form->tabOption->tabText(2), QStringLiteral("Transport"));
            EXPECT_EQ(form->tabOption->tabData(3).toString(), QStringLiteral("CUSTOM"));
        }
        EXPECT_TRUE(db.callsTo(QStringLiteral("client_parameter_tbl_get")).last().contains(QStringLiteral("DISABLED_SO_TO")));
    }
    // Back after a client that had it off: the frame shown is the selected tab's.
    db.clearAnswers();
    db.answer("client_parameter_tbl_get", {"param_value"}, {{QString()}});
    form->Arrange_Transport_Tab();
    EXPECT_EQ(form->tabOption->tabToolTip(2), QStringLiteral("Transport Order"));
    form->tabOption->setCurrentIndex(2);
    EXPECT_FALSE(form->fraTransport->isHidden());
    EXPECT_TRUE(form->fraDelivery->isHidden());
}

TEST_F(frmSOEntryTest, TheTransportOrderIsGeneratedFromThePage)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("SO1"));
    form->cboCarrier->setCurrentText(QStringLiteral("FASTWAY"));
    form->txtLoading->setText(QStringLiteral("2026-03-02"));
    form->txtETDTime->setText(QStringLiteral("10:00"));
    form->txtPrice->setText(QStringLiteral("abc"));
    session.User_ID = QStringLiteral("JOHN");
    const QStringList columns = QStringList(kStatus) << "transport_order";

    // A price that is no number is refused, not sent as none.
    form->cmdTOupdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("sales_order_transport_order_generate")).isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Invalid price."));
    form->txtPrice->setText(QStringLiteral("120.5"));

    // A new transport order: no number sent, the answered one shown.
    db.answer("sales_order_transport_order_generate", columns, {{0, "Transport order TO000001 updated.", "", "TO000001"}});
    form->cmdTOupdate_Click();
    QStringList calls = db.callsTo(QStringLiteral("sales_order_transport_order_generate"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'ACME',  N'SO1',  {d'2026-03-02'},  N'10:00'")))
        << calls.first().toStdString();
    EXPECT_TRUE(calls.first().endsWith(QStringLiteral("120.5, NULL,  N'FASTWAY',  N'JOHN'"))) << calls.first().toStdString();
    EXPECT_EQ(form->txtTransportOrder->text(), QStringLiteral("TO000001"));
    EXPECT_EQ(messages.lastBox().style & Msg::Information, Msg::Information);

    // A refusal is shown as such and keeps the number the page holds.
    db.clearAnswers();
    db.answer("sales_order_transport_order_generate", columns, {{-1, "Error! Sales order not found.", "SO1", QVariant()}});
    form->cmdTOupdate_Click();
    calls = db.callsTo(QStringLiteral("sales_order_transport_order_generate"));
    EXPECT_TRUE(calls.last().contains(QStringLiteral("N'TO000001'"))) << "the shown number is sent";
    EXPECT_EQ(form->txtTransportOrder->text(), QStringLiteral("TO000001"));
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Sales order not found")));

    // A blank order sends nothing.
    db.clearCalls();
    form->cboOrder->setCurrentText(QStringLiteral("  "));
    form->cmdTOupdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("sales_order_transport_order_generate")).isEmpty());
}

TEST_F(frmSOEntryTest, ReadingTheTransportOrderKeepsTheOrdersCurrencyWhenItHasNone)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("SO1"));
    form->cboTOcurrency->setCurrentText(QStringLiteral("SGD"));
    const QStringList columns = {"etd_date", "etd_time", "loading_reference", "bill_description", "unloading_reference",
                                 "eta_time", "Currency", "unit_price", "Order_No"};
    db.answer("sales_order_transport_order_get", columns,
              {{"2026-03-02", "10:00", "REF-A", "Goods", "", "15:00", "", "120.5", "TO000001"}});
    form->GetSOTransportOrder();
    EXPECT_EQ(form->cboTOcurrency->currentText(), QStringLiteral("SGD"));
    EXPECT_EQ(form->txtTransportOrder->text(), QStringLiteral("TO000001"));
    EXPECT_EQ(form->txtLoadRef->text(), QStringLiteral("REF-A"));
    db.clearAnswers();
    db.answer("sales_order_transport_order_get", columns,
              {{"2026-03-02", "10:00", "REF-A", "Goods", "", "15:00", "USD", "120.5", "TO000001"}});
    form->GetSOTransportOrder();
    EXPECT_EQ(form->cboTOcurrency->currentText(), QStringLiteral("USD"));
}

// The lookups behind the drop-downs and buttons: each asks the lookup of its
// own kind with the keys the screen holds; a lookup answered by no row
// leaves the rest of the line as it was.
TEST_F(frmSOEntryTest, EachLookupAsksWithItsKeys)
{
    session.User_Group = QStringLiteral("STORE");
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboWarehouse->addItem(QStringLiteral("WH01"));
    form->cboWarehouse->setCurrentIndex(form->cboWarehouse->count() - 1);
    form->cboCarrier->setCurrentText(QStringLiteral("FAST"));
    form->cboSupplier->setCurrentText(QStringLiteral("SUP"));
    form->txtQty2->setText(QStringLiteral("7"));
    answerGridLayout(db, 3); // every popup lays out its grid and asks its rows
    struct Case
    {
        const char *what;
        std::function<void()> open;
        QStringList expected; // texts of the lookup's call
    } cases[] = {
        {"currency", [&] { form->cboCurrency->showPopup(); }, {"N'PARAMETER',  N'CURRENCY', NULL,  N'STORE'"}},
        {"transport order currency", [&] { form->cboTOcurrency->showPopup(); }, {"CURRENCY"}},
        {"ship mode", [&] { form->cboShipMode->showPopup(); }, {"SHIP MODE"}},
        {"delivery term", [&] { form->cboDeliveryTerm->showPopup(); }, {"DELIVERY_TERM"}},
        {"payment term", [&] { form->cboPaymentTerm->showPopup(); }, {"PAY-TERM"}},
        {"grade", [&] { form->cboGrade->showPopup(); }, {"GRADE"}},
        {"prepack", [&] { form->cboPPQpacking->showPopup(); }, {"PPQ_PACKING"}},
        {"country", [&] { form->cboCountry->showPopup(); }, {"COUNTRY"}},
        {"carrier", [&] { form->cboCarrier->showPopup(); }, {"N'ENTITY',  N'FAST',  N'CARRIER',  N'STORE'"}},
        {"vehicle", [&] { form->cboVehicle->showPopup(); }, {"N'EQUIPMENT',  N'TRUCK', NULL,  N'STORE'"}},
        {"route", [&] { form->cboRoute->showPopup(); }, {"N'ROUTE',  N'WH01'"}},
        {"units", [&] { form->cboUOM2->showPopup(); }, {"get_product_uom  N'ACME',  N'CEREAL-500%'"}},
        {"supplier", [&] { form->cboSupplier->showPopup(); }, {"N'SUPPLIER',  N'ACME',  N'SUP%'"}},
        {"substitute", [&] { form->cmdSubstitute->click(); }, {"N'SUBSTITUTE',  N'ACME',  N'CEREAL-500%'"}},
        {"size", [&] { form->cmdSizeColorClass[0]->click(); }, {"N'ACME',  N'CEREAL-500',  N'SIZE'"}},
        {"class", [&] { form->cmdSizeColorClass[2]->click(); }, {"N'ACME',  N'CEREAL-500',  N'CLASS'"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearCalls();
        // Each case starts with the item.
        form->cboItem->setCurrentText(QStringLiteral("CEREAL-500"));
        c.open();
        const QString sent = db.calls().join(u'\n');
        for (const QString &text : c.expected)
            EXPECT_TRUE(sent.contains(text)) << text.toStdString() << " not in: " << sent.toStdString();
    }
    EXPECT_EQ(form->txtQty2->text(), QStringLiteral("7"));
}

TEST_F(frmSOEntryTest, ALineNamesALocationOrAPalletAndASerialNumberIsOneUnit)
{
    form->cboLocation->setEditText(QStringLiteral("A02-01-1"));
    EXPECT_FALSE(form->cboPallet->isEnabled());
    form->cboLocation->setEditText(QString());
    EXPECT_TRUE(form->cboPallet->isEnabled());
    form->cboPallet->setEditText(QStringLiteral("P100"));
    EXPECT_FALSE(form->cboLocation->isEnabled());
    form->cboPallet->setEditText(QString());

    form->txtQty->setText(QStringLiteral("2"));
    form->txtQty2->setText(QStringLiteral("12"));
    form->cboSerialNo_LostFocus();
    EXPECT_EQ(form->txtQty2->text(), QStringLiteral("12")) << "passing over an empty serial box keeps the quantity";
    EXPECT_TRUE(form->txtQty2->isEnabled());
    form->cboSerialNo->setEditText(QStringLiteral("SN-1"));
    form->cboSerialNo_LostFocus();
    EXPECT_EQ(form->txtQty2->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->txtQty->text().isEmpty());
    EXPECT_FALSE(form->txtQty2->isEnabled());
}

TEST_F(frmSOEntryTest, AttributeAndReferenceBoxesTakeUpperCase)
{
    for (QLineEdit *box : {form->txtSize, form->txtColor, form->txtClass, form->txtConsignment, form->txtInvoice}) {
        box->setEnabled(true);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("ab-1"));
        EXPECT_EQ(box->text(), QStringLiteral("AB-1")) << box->objectName().toStdString();
    }
}

TEST_F(frmSOEntryTest, AChosenShipmentFillsTheShippingDocumentsAndContainers)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboShipment->addItem(QStringLiteral("SX1"));
    form->cboShipment->setCurrentIndex(form->cboShipment->count() - 1);
    form->txtAWB->setText(QStringLiteral("OLD-AWB"));
    const QStringList columns = {"awb_no", "hawb_no", "bl_no", "ETD", "vessel_flight"};
    db.answer("tms_shipment_master_get", columns, {{"", "H-1", "BL-9", "2026-04-01", "MV CORAL BAY"}});
    db.answer("tms_shipment_container_get", {"Container_No"}, {{"TCLU7788990"}, {"TCLU0000001"}});
    form->cboShipment_Click();
    EXPECT_EQ(db.callsTo(QStringLiteral("tms_shipment_master_get")).value(0),
              QStringLiteral("tms_shipment_master_get  N'ACME', 'EXPORT',  N'SX1'"));
    EXPECT_EQ(form->txtAWB->text(), QString()) << "the shipment's documents replace the order's";
    EXPECT_EQ(form->txtBL->text(), QStringLiteral("BL-9"));
    EXPECT_EQ(form->txtETD->text(), shortDateText(QDate(2026, 4, 1))) << "dates show in the short date format";
    EXPECT_EQ(form->txtVessel->text(), QStringLiteral("MV CORAL BAY"));
    EXPECT_EQ(form->cboContainer->count(), 2);
    EXPECT_EQ(form->cboContainer->currentText(), QStringLiteral("TCLU7788990"));

    // A shipment without a master row keeps the documents and still reloads the containers.
    db.clearAnswers();
    db.answer("tms_shipment_master_get", columns, {});
    db.answer("tms_shipment_container_get", {"Container_No"}, {});
    form->txtBL->setText(QStringLiteral("BL-KEEP"));
    form->cboShipment_Click();
    EXPECT_EQ(form->txtBL->text(), QStringLiteral("BL-KEEP"));
    EXPECT_EQ(form->cboContainer->count(), 0);
}

TEST_F(frmSOEntryTest, TheStockQueryRequestFollowsItsTrigger)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    // Without an item the lot drop-down still asks; the stock query button does not.
    form->cboLotNo->showPopup();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Please specify Item Code.")));
    form->cmdStockQuery_Click();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Please specify Item Code.")));
}

// Leaving a quantity box keeps the number typed: only a fraction the unit
// does not take is rounded, and only a fraction's zeros go.
TEST_F(frmSOEntryTest, QuantitiesKeepTheirValueWhenLeft)
{
    const struct
    {
        const char *decimals, *typed, *shown;
    } cases[] = {{"N", "10", "10"},   {"N", "20", "20"},       {"N", "100", "100"},   {"N", "1000", "1000"},
                 {"N", "2.5", "2"},   {"N", "2.6", "3"},       {"Y", "10", "10"},     {"Y", "1.500", "1.5"},
                 {"Y", "1.23456", "1.235"}, {"Y", "0.05", "0.05"}, {"", "40", "40"}};
    for (QLineEdit *box : {form->txtQty, form->txtQty2}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + c.decimals + " " + c.typed);
            db.clearAnswers();
            if (*c.decimals)
                db.answer("get_uom", {"uom", "decimals"}, {{"CTN", QString::fromLatin1(c.decimals)}});
            box->setText(QString::fromLatin1(c.typed));
            form->txtQty_LostFocus(box);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        }
    }
}

// The free stock is what the order can take: the order's customer does not
// narrow it (stock is held under its owner, which a release does not ask).
TEST_F(frmSOEntryTest, TheFreeStockIsNotNarrowedByTheOrdersCustomer)
{
    settings(true, false);
    line(QStringLiteral("5"), QStringLiteral("A"));
    form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
    db.answer("compute_item_stock2", kFigures, {{900, 900, 0, 0, 0, 0, 0, 0, 0, 0}});
    form->cboGrade_Click();
    const QStringList calls = db.callsTo(QStringLiteral("compute_item_stock2"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'ACME',  N'CEREAL-500',  N'A'"))) << calls.first().toStdString();
    EXPECT_FALSE(calls.first().contains(QStringLiteral("FAIRMART"))) << calls.first().toStdString();
    EXPECT_EQ(form->txtQtyFree->text(), QStringLiteral("900"));
}

// Opening (and coming back to) the screen without a client says nothing;
// Find still asks for the client.
TEST_F(frmSOEntryTest, OpeningWithoutAClientSaysNothing)
{
    form->Load();
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    form->cmdClear();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Invalid Client"))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->cboClient->currentText().isEmpty());
    form->cmdGet();
    EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("Error! Invalid Client."));
}

// A customer chosen for a new order brings its instructions in force; the
// next customer's (none) replace them. A new line asks for the item's own
// default grade; the customer's default grade serves an item without one.
TEST_F(frmSOEntryTest, TheCustomerGivesInstructionsAndTheItemItsGrade)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    const QStringList columns = {"Customer", "customer_name", "pick_instruction", "pack_instruction", "delivery_instruction"};
    db.answer("get_customer_info", columns, {{"FAIRMART", "FairMart", "Pick fresh stock first", "Shrink-wrap", "Dock 3"}});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"A"}});
    form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
    form->Customer_Activate();
    EXPECT_EQ(form->txtPickingInstr->text(), QStringLiteral("Pick fresh stock first"));
    EXPECT_EQ(form->txtPackingInstr->text(), QStringLiteral("Shrink-wrap"));
    EXPECT_EQ(form->txtDeliveryInstr->text(), QStringLiteral("Dock 3"));

    const struct
    {
        const char *itemGrade, *lineGrade;
    } grades[] = {{"01", "01"}, {"B", "B"}, {"", "A"}};
    for (const auto &g : grades) {
        SCOPED_TRACE(g.itemGrade);
        db.clearAnswers();
        db.answer("get_product_config", {"default_grade"}, {{QString::fromLatin1(g.itemGrade)}});
        form->cboItem->setCurrentText(QStringLiteral("CEREAL-500"));
        form->Item_Activate();
        EXPECT_EQ(form->cboGrade->currentText(), QString::fromLatin1(g.lineGrade));
    }

    db.clearAnswers();
    db.answer("get_customer_info", columns, {{"NEWSHOP", "New Shop", QVariant(), QVariant(), QVariant()}});
    form->cboCustomer->setCurrentText(QStringLiteral("NEWSHOP"));
    form->Customer_Activate();
    for (QLineEdit *box : {form->txtPickingInstr, form->txtPackingInstr, form->txtDeliveryInstr})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
}

// "Delivery Data" saves the order header's despatch data, also from the
// detail page with a line in hand: the line is neither checked nor saved.
TEST_F(frmSOEntryTest, DeliveryDataSavesTheHeadersDespatchDataOnEitherPage)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
    form->cboOrder->setCurrentText(QStringLiteral("SO7"));
    form->txtVoyageNo->setText(QStringLiteral("V-3"));
    form->txtETD->setText(shortDateText(QDate(2027, 4, 30))); // as a loaded order shows it
    setTag(form->txtDelivery, QStringLiteral("2027-05-10"));
    {
        const QSignalBlocker block(form->tabPage);
        form->tabPage->setCurrentIndex(1);
    }
    form->tabPage_Click();
    ASSERT_EQ(form->currentPage(), QStringLiteral("DETAIL"));
    form->txtLineNo->setText(QStringLiteral("5"));
    form->cboItem->setCurrentText(QStringLiteral("CEREAL-500"));
    form->txtQty2->setText(QStringLiteral("4"));
    for (const char *button : {"cmdAbort", "cmdUpdate"}) {
        SCOPED_TRACE(button);
        db.clearCalls();
        db.answer("parameter_get", {"Param_Code"}, {{"DRV01"}});
        db.answerStatus("sales_order_despatch_data_update", 0, "Despatch data of SO7 saved.");
        QDate handedOver;
        handleNextModal([button, &handedOver](QWidget *w) {
            handedOver = w->findChild<QDateEdit *>(QStringLiteral("dtpDespatch"))->date();
            w->findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QStringLiteral("FEDEX"));
            w->findChild<QComboBox *>(QStringLiteral("cboDriver"))->setCurrentText(QStringLiteral("DRV01"));
            w->findChild<QDateEdit *>(QStringLiteral("dtpDespatch"))->setDate(QDate(2027, 5, 2));
            w->findChild<QDateEdit *>(QStringLiteral("dtpDelivery"))->setDate(QDate(2027, 5, 4));
            w->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        form->cmdDeliveryData_Click();
        EXPECT_EQ(handedOver, QDate(2027, 4, 30)) << "the dialog starts at the order's own despatch date";
        EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).isEmpty());
        EXPECT_TRUE(db.callsTo(QStringLiteral("upd_sales_order")).isEmpty());
        const QStringList saves = db.callsTo(QStringLiteral("sales_order_despatch_data_update"));
        if (std::string(button) == "cmdAbort") {
            EXPECT_TRUE(saves.isEmpty());
            continue;
        }
        ASSERT_EQ(saves.size(), 1);
        EXPECT_TRUE(saves.first().contains(
            QStringLiteral("N'ACME',  N'SO7',  {d'2027-05-02'},  {d'2027-05-04'},  N'FEDEX', NULL, NULL,  N'V-3'")))
            << saves.first().toStdString();
        EXPECT_TRUE(saves.first().endsWith(QStringLiteral("N'DRV01',  N'CLERK1'"))) << saves.first().toStdString();
        EXPECT_FALSE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty()) << "the order is read back as stored";
    }
}

// A refused save keeps what was entered, header and line alike: no read of
// the stored order over the entries, no reload, no emptied item.
TEST_F(frmSOEntryTest, ARefusedSaveKeepsWhatWasEntered)
{
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
    form->cboOrder->setCurrentText(QStringLiteral("SO1"));
    form->txtRemarks->setText(QStringLiteral("Call before delivery"));
    db.answer("upd_sales_order", QStringList(kStatus) << "Order_No", {{-1, "Error! Invalid warehouse for client.", "WH9", "SO1"}});
    form->Update_Sales_Order();
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("sales_order_ext_update")).isEmpty());
    EXPECT_EQ(form->txtRemarks->text(), QStringLiteral("Call before delivery"));
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);

    // The header saved but its extension refused: nothing of the save stays.
    db.clearAnswers();
    db.clearCalls();
    form->cboOrder->setCurrentText(QString());
    messages.answer(Msg::Yes); // Create new Sales Order ?
    db.answer("upd_sales_order", QStringList(kStatus) << "Order_No", {{0, "", "", "SO9"}});
    db.answerStatus(QStringLiteral("sales_order_ext_update"), -1, "Error! Sales order can no longer be changed.");
    form->Update_Sales_Order();
    EXPECT_EQ(db.callsTo(QStringLiteral("sales_order_ext_update")).size(), 1);
    EXPECT_EQ(db.transactionLog().value(db.transactionLog().size() - 1), QStringLiteral("rollback"))
        << db.transactionLog().join(u' ').toStdString();
    EXPECT_TRUE(form->cboOrder->currentText().isEmpty()) << "the number of a save rolled back is not shown";
    EXPECT_EQ(form->entryMode(), QStringLiteral("NEW"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty());
    EXPECT_EQ(form->txtRemarks->text(), QStringLiteral("Call before delivery"));

    settings(false, false);
    line(QStringLiteral("7"), QStringLiteral("A"));
    db.answer("product_field_get", {"Status"}, {{"ACTIVE"}});
    db.answerStatus(QStringLiteral("check_stock_owner"), 0);
    db.answer("upd_SO_line", QStringList(kStatus) << "line_no", {{-1, "Error! Lines cannot be changed in PICKING status.", "SO1", 0}});
    form->Validate_SO_Line();
    EXPECT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_details")).isEmpty()) << "no reload over the refused line";
    EXPECT_EQ(form->cboItem->currentText(), QStringLiteral("CEREAL-500"));
    EXPECT_EQ(form->txtQty2->text(), QStringLiteral("7"));
    EXPECT_EQ(form->cboGrade->currentText(), QStringLiteral("A"));
}

// Nothing of the order shown before carries over: Clear resets its customs
// type, debit note and closed-order buttons; a read of an order without a
// container or ETA shows none; a line no longer stored is not shown under
// its number with the last line's values.
TEST_F(frmSOEntryTest, NothingOfTheOrderShownBeforeCarriesOver)
{
    form->cboCustomType->clear();
    form->cboCustomType->addItems({QString(), QStringLiteral("EXPORT"), QStringLiteral("IMPORT")});
    form->cboCustomType->setCurrentIndex(1);
    form->txtDebitNote->setText(QStringLiteral("DN-1"));
    form->cmdDeliveryData->setVisible(true);
    form->cmdDebitNote->setEnabled(true);
    form->cmdClear();
    EXPECT_EQ(form->cboCustomType->currentText(), QStringLiteral("IMPORT")) << "the new order's default type";
    EXPECT_TRUE(form->txtDebitNote->text().isEmpty());
    EXPECT_TRUE(form->cmdDeliveryData->isHidden());
    EXPECT_FALSE(form->cmdDebitNote->isEnabled());

    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboOrder->setCurrentText(QStringLiteral("SO2"));
    form->cboContainer->setCurrentText(QStringLiteral("TCLU0000001"));
    form->txtETA->setText(QStringLiteral("01 March 2027"));
    form->dtpPickDate->setDate(QDate(2027, 2, 27));
    db.answer("get_sales_order", {"SQLstatus", "Order_No", "Status", "Container", "required_date", "pick_date"},
              {{0, "SO2", "WAITING", QVariant(), QVariant(), QVariant()}});
    form->cmdGet();
    EXPECT_TRUE(form->cboContainer->currentText().isEmpty());
    EXPECT_TRUE(form->txtETA->text().isEmpty());
    EXPECT_EQ(form->dtpPickDate->date(), QDate::currentDate());

    form->grdSales->setCols(2);
    form->grdSales->setRows(2);
    form->grdSales->setTextMatrix(1, 0, QStringLiteral("5"));
    form->grdSales->setRow(1);
    form->cboItem->setCurrentText(QStringLiteral("JUICE-1L"));
    form->txtQty2->setText(QStringLiteral("9"));
    db.answer("get_sales_details", {"line_no", "Item_No", "Input_Qty"}, {});
    form->GetSOLine();
    EXPECT_TRUE(form->cboItem->currentText().isEmpty());
    EXPECT_TRUE(form->txtQty2->text().isEmpty());
    EXPECT_TRUE(form->txtLineNo->text().isEmpty());

    db.answer("pick_order_line_selected", kStatus, {{-1, "Error! Line 5 is not allocated.", ""}});
    form->cmdPickLine_Click();
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical) << "a refusal never shows as done";
}

// The price panel follows each customer's price type; a customer without one
// shows prices whatever the customer before had.
TEST_F(frmSOEntryTest, ThePricePanelFollowsEachCustomer)
{
    const struct
    {
        const char *priceType;
        bool answered, shown;
    } cases[] = {{"NA", true, false}, {"", false, true}, {"NA", true, false}, {"na", true, true}, {"RETAIL", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.priceType) + (c.answered ? " answered" : " no row"));
        db.clearAnswers();
        db.answer("check_customer_pricetype", {"price_type"},
                  c.answered ? QList<QVariantList>{{QString::fromLatin1(c.priceType)}} : QList<QVariantList>{});
        form->Price_Activate(form->picPrice, QStringLiteral("ACME"), QStringLiteral("C1"));
        EXPECT_EQ(!form->picPrice->isHidden(), c.shown);
    }
}

} // namespace

// The date buttons hand the popup's date over as a date: the delivery date
// and the ETA take it, a chosen ETA moves the delivery date by the customer's
// delivery window, and a cancelled popup leaves every date box as it was.
TEST_F(frmSOEntryTest, DatePicksTakeTheChosenDateAndACancelKeepsEachField)
{
    auto choose = [](const QDate &date) {
        handleNextModal([date](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupDate2 *>(modal);
            if (!popup) {
                modal->close();
                return;
            }
            if (!date.isValid()) {
                test::child<QPushButton>(popup, "cmdCancel")->click();
                return;
            }
            test::child<QCalendarWidget>(popup, "calDate")->setSelectedDate(date);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    };
    form->Load();
    form->cboClient->setCurrentText(QStringLiteral("ACME"));
    form->cboCustomer->setCurrentText(QStringLiteral("FAIRMART"));
    db.answer("get_customer_info", {"Customer", "customer_name", "pick_window", "delivery_window"},
              {{"FAIRMART", "Fairmart", 0, 3}});
    form->Read_Customer_Info();

    const QDate delivery = QDate::currentDate().addDays(10);
    choose(delivery);
    form->cmdDelivery->click();
    EXPECT_EQ(Tag(form->txtDelivery), delivery.toString(Qt::ISODate));
    EXPECT_EQ(form->txtDelivery->text(), longDateText(delivery));

    const QDate eta = QDate::currentDate().addDays(20);
    choose(eta);
    form->cmdETA->click();
    EXPECT_EQ(Tag(form->txtETA), eta.toString(Qt::ISODate));
    EXPECT_EQ(form->txtETA->text(), longDateText(eta));
    EXPECT_EQ(Tag(form->txtDelivery), eta.addDays(-3).toString(Qt::ISODate)) << "ETA less the delivery window";

    choose(QDate());
    form->cmdDelivery->click();
    choose(QDate());
    form->cmdETA->click();
    EXPECT_EQ(Tag(form->txtDelivery), eta.addDays(-3).toString(Qt::ISODate)) << "a cancel keeps the delivery date";
    EXPECT_EQ(Tag(form->txtETA), eta.toString(Qt::ISODate)) << "a cancel keeps the ETA";

    const QString held = shortDateText(QDate(2026, 12, 31));
    const std::pair<QPushButton *, QLineEdit *> boxes[] = {
        {form->cmdDate, form->txtETD}, {form->cmdExpiryDate, form->txtExpiry}, {form->cmdProdDate, form->txtProdDate}};
    for (const auto &[button, box] : boxes) {
        button->setEnabled(true);
        box->setText(held);
        choose(QDate());
        button->click();
        EXPECT_EQ(box->text(), held) << box->objectName().toStdString();
        choose(QDate(2027, 1, 2));
        button->click();
        EXPECT_EQ(box->text(), shortDateText(QDate(2027, 1, 2))) << box->objectName().toStdString();
    }
}
