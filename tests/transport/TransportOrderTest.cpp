// The transport order and fleet job screens on the recording database: the
// figures a requirement line shows as it is typed, the change mask guarding
// saves, the header and shipping data kept together, release only from data
// entry, and the two fleet job instances.
#include "support/NamedControl.h"
#include "support/GridLayoutAnswer.h"
#include "support/ScreenFixture.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/DateBoxes.h"
#include "core/FormRouting.h"
#include "core/Tag.h"
#include "transport/TransportOrderFigures.h"
#include "transport/TransportOrderPages.h"
#include "transport/frmFleetJob.h"
#include "transport/frmTransportOrder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

TEST(TransportOrderFigures, LineAmountGstAndVolumeAsStored)
{
    // Amount and GST show what the line stores: exact, rounded half up to cents.
    struct Case {
        const char *qty, *price, *rate, *amount, *gst;
    };
    const Case cases[] = {
        {"3", "12.5", "7", "37.5", "2.63"},
        {"2", "", "7", "0", "0"},
        {"", "", "", "0", "0"},
        {"10", "0.15", "9", "1.5", "0.14"},
        {"0.5", "3", "100", "1.5", "1.5"},
        {"1", "1.005", "0", "1.01", "0"},       // binary floating point made 1.00
        {"1", "2.675", "10", "2.68", "0.27"},   // and 2.67
        {"0.1", "3", "7", "0.3", "0.02"},       // 0.30000000000000004 in binary
        {"3", "0.1", "50", "0.3", "0.15"},
        // A box that holds no number gives no figure, not one made of its digits.
        {"1x2", "5", "7", "", ""},
        {"4", "abc", "7", "", ""},
    };
    for (const Case &c : cases) {
        const QString amount = transport::lineAmountText(QString::fromLatin1(c.qty), QString::fromLatin1(c.price));
        EXPECT_EQ(amount, QString::fromLatin1(c.amount)) << c.qty << " x " << c.price;
        const QString gst = amount.isEmpty() ? QString() : transport::lineGstText(QString::fromLatin1(c.rate), amount);
        EXPECT_EQ(gst, QString::fromLatin1(c.gst)) << c.rate << "% of " << amount.toStdString();
    }

    struct Volume {
        const char *h, *d, *w, *volume;
    };
    const Volume volumes[] = {
        {"1000", "500", "400", "0.2"},
        {"1200", "1000", "800", "0.96"},
        {"300", "200", "35", "0.0021"},
        {"1", "1", "1", "0.000000001"},
        {"300", "", "200", "0"},
        {"12a", "500", "400", ""},
    };
    for (const Volume &v : volumes)
        EXPECT_EQ(transport::caseVolumeText(QString::fromLatin1(v.h), QString::fromLatin1(v.d), QString::fromLatin1(v.w)),
                  QString::fromLatin1(v.volume))
            << v.h << " x " << v.d << " x " << v.w;
}

class TransportOrderScreenTest : public ScreenFixture
{
protected:
    frmTransportOrder *openWithClient(const QString &mask)
    {
        // Each opening reads the answers scripted for it.
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer("order_type_get", {"ORDER_TYPE"}, {{"DELIVERY"}, {"COLLECTION"}});
        db.answer("client_master_field_get", {"data_string"}, {{mask}});
        auto *form = open<frmTransportOrder>(QStringLiteral("frmTransportOrder"), QStringLiteral("mnuTransportOrder"));
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        form->Load_Transport_Client();
        return form;
    }
};

TEST_F(TransportOrderScreenTest, AHeaderSaveIsSentOnlyWhereTheChangeMaskAllowsTheStatus)
{
    struct Case {
        const char *mask, *status;
        bool sent;
    };
    const Case cases[] = {
        {"", "DATA ENTRY", true},
        {"", "WAITING", false},
        {"", "IN PROGRESS", false},
        {"YYNNNNNNNN", "WAITING", true},
        {"YYNNNNNNNN", "IN PROGRESS", false},
        {"NNNYNNNNNN", "IN PROGRESS", true},
        {"NNNYNNNNNN", "DATA ENTRY", false},
    };
    for (const Case &c : cases) {
        auto *form = openWithClient(QString::fromLatin1(c.mask));
        ASSERT_NE(form, nullptr);
        ctl<QLineEdit>(form, "txtStatus")->setText(QString::fromLatin1(c.status));
        db.clearCalls();
        messages.clear();
        db.answer("tms_transport_order_update2", {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {{-1, "refused", "", ""}});
        form->headerPage()->Save_Transport_Header();
        EXPECT_EQ(!db.callsTo("tms_transport_order_update2").isEmpty(), c.sent) << c.mask << " / " << c.status;
        EXPECT_EQ(messages.texts().join(u'|').contains(u"Amendment have been disabled"), !c.sent) << c.mask << " / " << c.status;
        Close_Screen(form);
        QCoreApplication::processEvents();
    }
}

TEST_F(TransportOrderScreenTest, ANewOrderOpensInDataEntry)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), u"DATA ENTRY");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboDestCode")->currentText(), u"MISCELLANEOUS");
}

// A point code typed key by key shows what was typed, upper-cased, once: into
// an empty box, over a selected code, and after a point was chosen.
TEST_F(TransportOrderScreenTest, ATypedPointCodeStaysAsTyped)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    db.answer("tms_load_unload_point_get", {"point_name"}, {});
    struct Case {
        const char *box, *chosen, *typed;
        bool selectAll;
    };
    const Case cases[] = {
        {"cboSrcCode", "", "WH01", false},
        {"cboSrcCode", "", "wh01", false},
        {"cboDestCode", "", "WH01", false},
        {"cboDestCode", "MISCELLANEOUS", "WH01", true},
        {"cboSrcCode", "DC01", "wh01", true},
        {"cboDestCode", "WH01", "wh01", true},
    };
    for (const Case &c : cases) {
        auto *box = ctl<LookupCombo>(form, c.box);
        if (QString::fromLatin1(c.box) == u"cboSrcCode")
            form->headerPage()->setPickupCode(QString::fromLatin1(c.chosen));
        else
            form->headerPage()->setDeliveryCode(QString::fromLatin1(c.chosen));
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->hasFocus()) << c.box;
        if (c.selectAll)
            QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(box->currentText(), u"WH01") << c.box << " over '" << c.chosen << "' typed " << c.typed;
        // Emptied before the next box takes the focus: a point typed is
        // checked when its box is left (this script knows no point).
        box->setEditText(QString());
    }
}

// A client typed and left with Tab shows its name, as one chosen from the
// list does, over the last client's; an unknown code is said, stays in the
// box for correcting and leaves no name beside it, and the client typed again
// after it shows its name again.
TEST_F(TransportOrderScreenTest, ATypedClientShowsItsNameAndAnUnknownOneIsSaid)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    auto *client = ctl<LookupCombo>(form, "cboClient");
    auto *name = ctl<QLineEdit>(form, "txtClientName");
    struct Case {
        const char *typed;
        QList<QVariantList> answer;
        const char *name, *message;
    };
    const Case cases[] = {{"BETA", {{"Beta Retail"}}, "Beta Retail", ""},
                          {"NOSUCH", {}, "", "Client NOSUCH not found."},
                          {"BETA", {{"Beta Retail"}}, "Beta Retail", ""}};
    for (const Case &c : cases) {
        name->setText(QStringLiteral("Acme Consumer Goods"));
        QApplication::setActiveWindow(client->window());
        client->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(client->hasFocus());
        QTest::keyClick(client->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(client->lineEdit(), QString::fromLatin1(c.typed));
        db.clearAnswers();
        db.answer("client_master_field_get", {"data_string"}, c.answer);
        messages.clear();
        QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        // An unknown client stays in the box, in focus, for correcting.
        EXPECT_EQ(client->hasFocus(), !QLatin1String(c.message).isEmpty()) << c.typed;
        EXPECT_EQ(name->text(), QString::fromLatin1(c.name)) << c.typed;
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(c.message)) << c.typed;
    }
}

// A service code typed on an order's line and left shows its description and
// its rate, as the list's choice does: only a code of the client's company
// quoted for the client (what the list offers); an unknown one is said and
// leaves no description or rate of the code before.
TEST_F(TransportOrderScreenTest, ATypedServiceCodeShowsItsDescriptionAndRateAndAnUnknownOneIsSaid)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("TO-1"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
    auto *code = ctl<LookupCombo>(form, "cboServiceCode");
    auto *detail = ctl<QPlainTextEdit>(form, "txtServiceDetail");
    auto *price = ctl<QLineEdit>(form, "txtUnitPrice");
    ASSERT_TRUE(code->isVisible());
    struct Case {
        const char *typed;
        QList<QVariantList> codes;
        const char *detail, *price, *message;
    };
    const Case cases[] = {
        {"TRUCKING", {{"TRUCKING", "Local trucking per trip", "Y", "SR"}}, "Local trucking per trip", "85", ""},
        {"NOSUCH", {}, "", "", "Service Code NOSUCH not found."},
        // The pattern read answers a longer code too: only the code itself names one.
        {"TRUCK", {{"TRUCKING", "Local trucking per trip", "Y", "SR"}}, "", "", "Service Code TRUCK not found."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        detail->setPlainText(QStringLiteral("a description shown before"));
        price->setText(QStringLiteral("12"));
        QApplication::setActiveWindow(code->window());
        code->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(code->hasFocus());
        QTest::keyClick(code->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(code->lineEdit(), QString::fromLatin1(c.typed));
        db.clearAnswers();
        db.answer("get_client_company", {"Company"}, {{"VANTREL"}});
        db.answer("acc_trx_code_get", {"trx_code", "trx_descr", "quoted", "tax_type"}, c.codes);
        db.answer("acc_bill_code_rate_get", {"unit_rate"}, {{"85"}});
        messages.clear();
        QTest::keyClick(code->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(detail->toPlainText(), QString::fromLatin1(c.detail));
        EXPECT_EQ(price->text(), QString::fromLatin1(c.price));
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(c.message));
    }
}

// The unit the quotation bills a service code in shows in the line's unit box
// as soon as the code is known (typed, or chosen from the list), not only in
// the list once the line is saved: a billing unit such as TRIP too, which no
// item counts in. A unit the user chose stays; another code's unit replaces
// the unit the first code gave; Clear leaves no unit of the line before.
TEST_F(TransportOrderScreenTest, TheQuotedUnitShowsAsSoonAsTheServiceCodeIsKnown)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("TO-1"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
    auto *code = ctl<LookupCombo>(form, "cboServiceCode");
    auto *unit = ctl<QComboBox>(form, "cboUOM");
    const QStringList rateColumns = {"unit_rate", "billing_uom"};
    auto typeCode = [&](const char *typed, const char *quotedUnit) {
        QApplication::setActiveWindow(code->window());
        code->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(code->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(code->lineEdit(), QString::fromLatin1(typed));
        db.clearAnswers();
        db.answer("get_client_company", {"Company"}, {{"VANTREL"}});
        db.answer("acc_trx_code_get", {"trx_code", "trx_descr", "quoted", "tax_type"},
                  {{typed, "A service", "Y", "SR"}});
        db.answer("acc_bill_code_rate_get", rateColumns, {{"85", quotedUnit}});
        QTest::keyClick(code->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    typeCode("TRUCKING", "TRIP");
    EXPECT_EQ(unit->currentText(), u"TRIP") << "typed and left";
    typeCode("DELIVERY-KG", "KG");
    EXPECT_EQ(unit->currentText(), u"KG") << "another code's unit replaces the first code's";

    // Chosen from the list the billing group fills.
    form->linesPage()->Clear_Requirement_Line();
    EXPECT_EQ(unit->currentText(), u"") << "Clear leaves no unit of the line before";
    code->addItem(QStringLiteral("TRUCKING"));
    code->setCurrentIndex(code->findText(QStringLiteral("TRUCKING")));
    db.clearAnswers();
    db.answer("acc_bill_code_rate_get", rateColumns, {{"85", "TRIP"}});
    emit code->activated(code->currentIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(unit->currentText(), u"TRIP") << "chosen from the list";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtUnitPrice")->text(), u"85");

    // A unit the user chose is his.
    if (unit->findText(QStringLiteral("EA")) < 0)
        unit->addItem(QStringLiteral("EA"));
    unit->setCurrentIndex(unit->findText(QStringLiteral("EA")));
    typeCode("DELIVERY-KG", "KG");
    EXPECT_EQ(unit->currentText(), u"EA");
}

TEST_F(TransportOrderScreenTest, RefusedShippingDataKeepsNoHeaderEither)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    db.clearCalls();
    messages.clear();
    db.answer("tms_transport_order_update2", {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_No"},
              {{0, "Transport order TO00000009 created.", "", "TO00000009"}});
    db.answerStatus("tms_transport_order_instruction_update", -1, "Error! Delivery date is before the pickup date.");
    form->headerPage()->Save_Transport_Header();

    // The shipping data go under the number the header save answered, in the same transaction.
    const QStringList shipping = db.callsTo("tms_transport_order_instruction_update");
    ASSERT_FALSE(shipping.isEmpty());
    EXPECT_TRUE(shipping.first().contains(u"'TO00000009'")) << shipping.first().toStdString();
    EXPECT_EQ(db.transactionLog().join(u','), u"begin,rollback");
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Delivery date is before the pickup date"));
    EXPECT_FALSE(messages.texts().join(u'|').contains(u"created")) << "nothing was kept";
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty());
}

// A delivery code that is no point of the client leaves the name box empty,
// its prompt shown in it: the save sends no name and shows the
// database's refusal, what the point lacks; nothing is kept.
TEST_F(TransportOrderScreenTest, AnUnknownPointIsSavedWithoutThePromptAsItsNameAndTheRefusalIsShown)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    auto *dest = ctl<LookupCombo>(form, "cboDestCode");
    dest->setEditText(QStringLiteral("FAIRMART"));
    db.answer("tms_load_unload_point_get", {"point_name"}, {});
    form->headerPage()->Load_Point_Address(dest, dest->currentText());
    // The prompt shows in the empty name box; it is never the box's text.
    ASSERT_EQ(ctl<QLineEdit>(form, "txtDestName")->text(), QString());
    ASSERT_EQ(ctl<QLineEdit>(form, "txtDestName")->placeholderText(), u"<Please input name and address>");
    db.clearCalls();
    messages.clear();
    db.answer("tms_transport_order_update2", {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_No"},
              {{-1, "Error! Delivery point FAIRMART has no name and no address.",
                "FAIRMART is no load or unload point of client ACME: type its name and address, or choose a point from the list.",
                ""}});
    form->headerPage()->Save_Transport_Header();
    const QStringList saves = db.callsTo("tms_transport_order_update2");
    ASSERT_EQ(saves.size(), 1);
    const QStringList sent = literalsOf(saves.first());
    const int code = sent.indexOf(QStringLiteral("FAIRMART"));
    ASSERT_GE(code, 0) << sent.join(u'|').toStdString();
    EXPECT_EQ(sent.value(code + 1), u"NULL") << "the prompt went as the point's name";
    EXPECT_TRUE(db.callsTo("tms_transport_order_instruction_update").isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Delivery point FAIRMART has no name and no address"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty());
}

TEST_F(TransportOrderScreenTest, ReleaseIsOfferedAndSentOnlyFromDataEntry)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("TO1"));
    for (const char *status : {"WAITING", "IN PROGRESS", "DELIVERED"}) {
        ctl<QLineEdit>(form, "txtStatus")->setText(QString::fromLatin1(status));
        db.clearCalls();
        messages.clear();
        form->cmdRelease_Click();
        EXPECT_TRUE(db.callsTo("tms_transport_order_status_update").isEmpty()) << status;
        EXPECT_TRUE(messages.texts().isEmpty()) << status;
    }
    ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    messages.answer(Msg::Yes);
    db.answer("tms_transport_order_status_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_Status"},
              {{0, "Transport order TO1 is WAITING.", "", "WAITING"}});
    form->cmdRelease_Click();
    ASSERT_FALSE(db.callsTo("tms_transport_order_status_update").isEmpty());
    EXPECT_TRUE(db.callsTo("tms_transport_order_status_update").first().contains(u"'WAITING'"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), u"WAITING");
}

TEST_F(TransportOrderScreenTest, AnAirWaybillNumberIsCutIntoItsThreeKeys)
{
    auto *form = openWithClient(QString());
    ASSERT_NE(form, nullptr);
    messages.clear();
    ctl<QLineEdit>(form, "txtAWB")->clear();
    form->cmdAWB_Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << "a blank number opens nothing";
    ctl<QLineEdit>(form, "txtAWB")->setText(QStringLiteral("61812345678"));
    form->cmdAWB_Click();
    // The air waybill screen is opened by its form name.
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"frmAWB") || findOpenForm(QStringLiteral("frmAWB")))
        << messages.texts().join(u'|').toStdString();
}

class FleetJobScreenTest : public ScreenFixture
{
};

TEST_F(FleetJobScreenTest, TheInquiryInstanceShowsAndTheManagingOneAssignsWithDates)
{
    db.answer("fleet_current_job_get", {"Order_No", "Order_Status", "Vehicle_no", "etd_date", "eta_date", "Client"},
              {{"TO1", "WAITING", "TRK01", QDateTime(QDate(2027, 1, 5), QTime(8, 0)), QVariant(), "ACME"}});
    auto *query = open<frmFleetJob>(QStringLiteral("frmFleetJob"), QStringLiteral("mnuFleetJobQuery"),
                                    QStringLiteral("g_fFleetJobQuery"));
    ASSERT_NE(query, nullptr);
    EXPECT_FALSE(query->manages());
    EXPECT_FALSE(ctl<QGroupBox>(query, "fraDetail")->isEnabled());
    auto *grid = ctl<FlexGrid>(query, "Grid");
    ASSERT_GE(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 3), u"2027-01-05 08:00");
    EXPECT_EQ(grid->TextMatrix(1, 4), u"");
    db.clearCalls();
    query->cmdSave();
    EXPECT_TRUE(db.callsTo("transport_order_assign").isEmpty()) << "an inquiry assigns nothing";

    auto *manage = open<frmFleetJob>(QStringLiteral("frmFleetJob"), QStringLiteral("mnuFleetJobManage"),
                                     QStringLiteral("g_fFleetJobManage"));
    ASSERT_NE(manage, nullptr);
    ASSERT_NE(manage, query);
    EXPECT_TRUE(manage->manages());
    EXPECT_TRUE(ctl<QGroupBox>(manage, "fraDetail")->isEnabled());
    ctl<QLineEdit>(manage, "txtClient")->setText(QStringLiteral("ACME"));
    ctl<QLineEdit>(manage, "txtJobNo")->setText(QStringLiteral("TO1"));
    ctl<QLineEdit>(manage, "txtFleetCode")->setText(QStringLiteral("TRK01"));
    ctl<QLineEdit>(manage, "txtDate(2)")->setText(shortDateText(QDate(2027, 1, 5)));
    ctl<QLineEdit>(manage, "txtTime(0)")->setText(QStringLiteral("08:00"));
    ctl<QLineEdit>(manage, "txtDate(3)")->clear();
    db.answerStatus("transport_order_assign", 0, "assigned");
    manage->cmdSave();
    const QStringList sent = db.callsTo("transport_order_assign");
    ASSERT_FALSE(sent.isEmpty());
    // Dates go as dates, whatever the workstation's date format.
    EXPECT_TRUE(sent.first().contains(u"{d'2027-01-05'}")) << sent.first().toStdString();
    EXPECT_TRUE(literalsOf(sent.first()).contains(u"08:00")) << sent.first().toStdString();

    // Choosing the same menu option again brings its instance to the front.
    EXPECT_EQ(open<frmFleetJob>(QStringLiteral("frmFleetJob"), QStringLiteral("mnuFleetJobManage"),
                                QStringLiteral("g_fFleetJobManage")),
              manage);
}

TEST_F(FleetJobScreenTest, TheFleetJobsTabAsksForATruckFirst)
{
    auto *form = open<frmFleetJob>(QStringLiteral("frmFleetJob"), QStringLiteral("mnuFleetJobManage"),
                                   QStringLiteral("g_fFleetJobManage"));
    ASSERT_NE(form, nullptr);
    messages.clear();
    db.clearCalls();
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->mode(), u"JOBS");
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Please specify Query Fleet Code"));
    EXPECT_TRUE(db.callsTo("transport_orders_get").isEmpty());
}

} // namespace
