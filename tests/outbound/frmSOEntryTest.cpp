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
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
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

class frmSOEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 30;
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(&db);
        pickers::setSessionValuesForTest({});
        form = std::make_unique<frmSOEntry>();
    }
    void TearDown() override
    {
        form.reset();
        Globals().User_SO_Release = false;
        installWorkingDatabase(nullptr);
        installSession(nullptr);
    }

    // The settings: configuration keys and the client's "NO ADVANCE SO".
    void settings(bool inventoryCheck, bool noAdvance, const QString &bondedPrefix = {})
    {
        db.answer("get_system_config", {"Cfg_Code", "cfg_value"},
                  {{"SO INVENTORY", inventoryCheck ? "Y" : "N"}, {"BONDED PREFIX", bondedPrefix}});
        form->Load_SO_Config();
        // Client parameters in the order the client's settings read them.
        const QList<QString> values = {"", "", "", noAdvance ? "Y" : "N", ""};
        for (const QString &v : values)
            db.answer("client_parameter_tbl_get", {"param_value"}, {{v}});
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

    SessionData session;
    RecordingDatabase db;
    ScriptedMessages messages;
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
    db.answer("get_sales_details", {"line_no", "Item_No", "Input_UOM", "Input_Qty", "line_status", "Grade"},
              {{5, "CEREAL-500", "EA", 10, "WAITING", "01"}});
    db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, 10}});
    form->GetSOLine();
    EXPECT_EQ(form->loadedLineQty(), 10);
    EXPECT_EQ(form->txtLineNo->text(), QStringLiteral("5"));
    form->txtQty2->setText(QStringLiteral("12"));
    db.clearAnswers();
    answers(QStringLiteral("ACTIVE"), 0, 12, 2);
    db.clearCalls();
    messages.clear();
    form->Validate_SO_Line();
    ASSERT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).first().contains(QStringLiteral(" 5,  N'CEREAL-500'")));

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

TEST_F(frmSOEntryTest, AScanThatSavedItsLineLeavesTheRestOfTheScanAlone)
{
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"#"}});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{":"}});
    const QList<QString> codes = {"I", "Q", "", "L", "", "", "", "", "", "", ""};
    for (const QString &code : codes)
        db.answer("client_parameter_tbl_get", {"param_value"}, {{code}});
    form->Load_Data_Identifiers(QStringLiteral("ACME"));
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

    // A new transport order: no number sent, the answered one shown.
    db.answer("sales_order_transport_order_generate", columns, {{0, "Transport order TO000001 updated.", "", "TO000001"}});
    form->cmdTOupdate_Click();
    QStringList calls = db.callsTo(QStringLiteral("sales_order_transport_order_generate"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'ACME',  N'SO1',  {d'2026-03-02'},  N'10:00'")))
        << calls.first().toStdString();
    EXPECT_TRUE(calls.first().endsWith(QStringLiteral("null, NULL,  N'FASTWAY',  N'JOHN'"))) << calls.first().toStdString();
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
        // A cancelled item lookup empties the item box: each case starts with the item.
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
                popup->cmdCancel->click();
                return;
            }
            popup->calDate->setSelectedDate(date);
            popup->cmdSelect->click();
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
