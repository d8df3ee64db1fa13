// Air waybills and road consignment notes on the real database, through the
// screens' own routines: a transport order opens its air waybill, which gets
// two rating lines and other charges, shows its prepaid and collect totals,
// is closed and printed on both templates; the charges arithmetic as a table
// of exact cases; deleting a waybill or a line; and a truck load's
// consignment note saved, kept across activations and printed.
#include "transport/AirWaybillPages.h"
#include "transport/frmAWB.h"
#include "transport/frmConnote.h"
#include "transport/frmTransportOrder.h"

#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class ShippingDocumentsDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("ADMIN"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        printers = std::make_unique<FakePrinters>(QStringList{QStringLiteral("Office-Laser")}, dataFolder.path());
        installPrinterSystem(printers.get());
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        Close_Report_Window();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installPrinterSystem(nullptr);
        SignedOnDbTest::TearDown();
    }

    template <typename Form>
    Form *open(const QString &form, const QString &option, const QString &tag = {})
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test"), tag));
        QCoreApplication::processEvents();
        return w;
    }

    static void chooseTab(frmAWB *form, const char *key)
    {
        form->chooseTab(QString::fromLatin1(key));
        QCoreApplication::processEvents();
    }

    static void type(QWidget *form, const char *name, const QString &text)
    {
        setControlText(ctl<QWidget>(form, name), text);
    }

    QString waybill(const QString &number, const char *columns)
    {
        return scalar(QStringLiteral("select concat_ws('/', %1) from airwaybill_master where airline = '618' "
                                     "and country = 'SIN' and awb_no = '%2'")
                          .arg(QString::fromLatin1(columns), number));
    }

    QString boxes() const { return messages.texts().join(u'|'); }

    // A waybill of ACME entered through the screen's key and header.
    frmAWB *newWaybill(const QString &number)
    {
        auto *form = open<frmAWB>(QStringLiteral("frmAWB"), QStringLiteral("mnuAirWaybill"));
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        chooseTab(form, "HEADER");
        type(form, "cboAirline", QStringLiteral("618"));
        type(form, "cboCountry", QStringLiteral("SIN"));
        type(form, "cboAirWaybill", number);
        type(form, "cboClient", QStringLiteral("ACME"));
        form->cmdSave();
        EXPECT_EQ(waybill(number, "status, client"), u"DATA ENTRY/ACME") << boxes().toStdString();
        return form;
    }

    void addLine(frmAWB *form, const QString &chargeWeight, const QString &rate, int payMode)
    {
        type(form, "txtQty", QStringLiteral("1"));
        type(form, "txtChargeWeight", chargeWeight);
        type(form, "txtRate", rate);
        ctl<QTabBar>(form, "tabWgtPayMode")->setCurrentIndex(payMode);
        form->cmdSave();
    }

    void addOther(frmAWB *form, const QString &code, const QString &amount, int payMode, int dueTo)
    {
        type(form, "cboTrxCode", code);
        type(form, "txtAmount", amount);
        ctl<QTabBar>(form, "tabEtcPayMode")->setCurrentIndex(payMode);
        ctl<QTabBar>(form, "tabDueTo")->setCurrentIndex(dueTo);
        form->cmdSave();
    }

    std::unique_ptr<FakePrinters> printers;
    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(ShippingDocumentsDbTest, ATransportOrdersAirWaybillIsRatedChargedClosedAndPrinted)
{
    // The transport order hands its client, delivery point and waybill number over.
    auto *order = open<frmTransportOrder>(QStringLiteral("frmTransportOrder"), QStringLiteral("mnuTransportOrder"));
    ASSERT_NE(order, nullptr);
    ctl<LookupCombo>(order, "cboClient")->setEditText(QStringLiteral("ACME"));
    order->Load_Transport_Client();
    ctl<QLineEdit>(order, "txtAWB")->setText(QStringLiteral("618SIN12345678"));
    order->cmdAWB_Click();
    QCoreApplication::processEvents();
    auto *form = dynamic_cast<frmAWB *>(findOpenForm(QStringLiteral("frmAWB")));
    ASSERT_NE(form, nullptr) << boxes().toStdString();
    EXPECT_EQ(form->airline(), u"618");
    EXPECT_EQ(form->country(), u"SIN");
    EXPECT_EQ(form->awbNo(), u"12345678");
    // Not stored yet: the client and consignee handed over stay for the new waybill.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), u"ACME");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboConsignee")->currentText(), u"MISCELLANEOUS");

    chooseTab(form, "HEADER");
    type(form, "txtAirportDeparture", QStringLiteral("SINGAPORE CHANGI"));
    type(form, "txtAirportDestination", QStringLiteral("SYDNEY"));
    type(form, "txtRequestedFlight", QStringLiteral("SQ221"));
    type(form, "cboCurrency", QStringLiteral("SGD"));
    ctl<QDateEdit>(form, "dtpRequestedDate")->setDate(QDate(2027, 2, 3));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(waybill(QStringLiteral("12345678"), "status, client, consignee, airport_destination, requested_date"),
              u"DATA ENTRY/ACME/MISCELLANEOUS/SYDNEY/2027-02-03")
        << boxes().toStdString();

    // Two rating lines: 260 kg at 4.35 prepaid, 30 kg at 5.125 collect.
    chooseTab(form, "DETAIL");
    addLine(form, QStringLiteral("260"), QStringLiteral("4.35"), 0);
    EXPECT_TRUE(form->linesPage()->lineNo().isEmpty()) << "a saved line leaves the entry";
    addLine(form, QStringLiteral("30"), QStringLiteral("5.125"), 1);
    EXPECT_EQ(form->linesPage()->grid()->Rows(), 3) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(line_no || ':' || total::float8 || ':' || pay_mode, ',' "
                                    "order by line_no) from airwaybill_detail where awb_no = '12345678'")),
              u"1:1131:P,2:153.75:C");

    // Other charges: 25 prepaid due agent, 40.50 collect due carrier.
    chooseTab(form, "OTHER");
    addOther(form, QStringLiteral("AWC"), QStringLiteral("25"), 0, 0);
    addOther(form, QStringLiteral("MYC"), QStringLiteral("40.50"), 1, 1);
    EXPECT_EQ(form->othersPage()->grid()->Rows(), 3) << boxes().toStdString();
    EXPECT_EQ(form->chargesPage()->totalPrepaid(), u"1156");
    EXPECT_EQ(form->chargesPage()->totalCollect(), u"194.25");

    // The charges tab: tax prepaid typed; the screen's total follows at once,
    // the save keeps the header's execution data and the charges together. A
    // typed tax is stored in cents, half up, and the screen then shows what is
    // stored.
    chooseTab(form, "CHARGE");
    type(form, "txtTaxPPD", QStringLiteral("7.005"));
    EXPECT_EQ(form->chargesPage()->totalPrepaid(), u"1163.005");
    type(form, "txtExecuteAt", QStringLiteral("SINGAPORE"));
    form->cmdSave();
    EXPECT_EQ(waybill(QStringLiteral("12345678"),
                      "tax_ppd::text, (weight_charge_ppd + valuation_charge_ppd + tax_ppd + etc_agent_charge_ppd + "
                      "etc_carrier_charge_ppd)::text, (weight_charge_col + valuation_charge_col + tax_col + "
                      "etc_agent_charge_col + etc_carrier_charge_col)::text"),
              u"7.01/1163.01/194.25");
    EXPECT_EQ(waybill(QStringLiteral("12345678"), "execute_place, wt_val_ppd, wt_val_col, other_ppd, other_col"),
              u"SINGAPORE/X/X/X/X");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTaxPPD")->text(), u"7.01");
    EXPECT_EQ(form->chargesPage()->totalPrepaid(), u"1163.01");
    EXPECT_EQ(form->chargesPage()->totalCollect(), u"194.25");

    // Closed after the question; a closed waybill takes no further line:
    // its line boxes are locked and Save, though pressed, sends nothing.
    chooseTab(form, "HEADER");
    messages.answer(Msg::Yes);
    form->cmdClose_Click();
    EXPECT_EQ(waybill(QStringLiteral("12345678"), "status"), u"CLOSED");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), u"CLOSED");
    chooseTab(form, "DETAIL");
    EXPECT_TRUE(form->waybillLocked());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtChargeWeight")->isReadOnly());
    messages.clear();
    addLine(form, QStringLiteral("1"), QStringLiteral("1"), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(form->linesPage()->grid()->Rows(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from airwaybill_detail where awb_no = '12345678'")), u"2");

    // Print: template 1, then template 2, each once.
    printers->printed.clear();
    form->cmdPrint();
    ASSERT_EQ(printers->printed.size(), 2) << boxes().toStdString();
    const QString charges = pdfText(printers->output(printers->printed.last()));
    for (const QString &expected : {QStringLiteral("AIR WAYBILL CHARGES"), QStringLiteral("1,163.01"),
                                    QStringLiteral("194.25"), QStringLiteral("AWCA: 25")})
        EXPECT_TRUE(charges.contains(expected)) << expected.toStdString() << " in " << charges.toStdString();
    // Preview shows the first template only and prints nothing.
    printers->printed.clear();
    form->cmdPreview();
    EXPECT_TRUE(printers->printed.isEmpty());
    EXPECT_TRUE(Report_Engine().reportName().endsWith(u"Air Waybill.rpt")) << Report_Engine().reportName().toStdString();
    Close_Report_Window();
    // The first template, as the screen names it, written to PDF.
    Report_Engine().reportName(
        Get_Report_Template(QStringLiteral("ACME"), QStringLiteral("REPORT_TEMPLATE_AIRWAYBILL_1"), QString(), true));
    Report_Engine().Parm_List(1, QStringLiteral("618"));
    Report_Engine().Parm_List(2, QStringLiteral("SIN"));
    Report_Engine().Parm_List(3, QStringLiteral("12345678"));
    QString path = dataFolder.path() + QStringLiteral("/awb1.pdf");
    Report_Engine().Export_Report(path);
    const QString first = pdfText(path);
    // The shipper and consignee by name, and who executed it for whom: left blank on the screen, the
    // carrier's agent (the client's billing company) for the shipper.
    for (const QString &expected : {QStringLiteral("AIR WAYBILL"), QStringLiteral("618-SIN 12345678"),
                                    QStringLiteral("SYDNEY"), QStringLiteral("1,131.00"), QStringLiteral("153.75"),
                                    QStringLiteral("ACME Acme Consumer Goods"),
                                    QStringLiteral("MISCELLANEOUS Miscellaneous delivery point"),
                                    QStringLiteral("by Vantrel Demo Logistics Pte Ltd for Acme Consumer Goods")})
        EXPECT_TRUE(first.contains(expected)) << expected.toStdString() << " in " << first.toStdString();
    EXPECT_EQ(waybill(QStringLiteral("12345678"), "consignee_name"), u"Miscellaneous delivery point")
        << "the name of the consignee its code names is stored";
}

// The issuing carrier's agent prints what the screen shows: the demo waybill
// 618-SIN-12345675 holds none, and both show the address a new waybill is
// given (ACME's warehouse WH01's); one typed and saved prints as typed.
TEST_F(ShippingDocumentsDbTest, TheIssuingCarriersAgentPrintsWhatTheScreenShows)
{
    auto *form = open<frmAWB>(QStringLiteral("frmAWB"), QStringLiteral("mnuAirWaybill"));
    ASSERT_NE(form, nullptr);
    chooseTab(form, "HEADER");
    type(form, "cboAirline", QStringLiteral("618"));
    type(form, "cboCountry", QStringLiteral("SIN"));
    type(form, "cboAirWaybill", QStringLiteral("12345675"));
    form->cmdGet();
    auto *agent = ctl<QPlainTextEdit>(form, "txtAgentInfo");
    const auto printedAgent = [&] {
        Report_Engine().reportName(
            Get_Report_Template(QStringLiteral("ACME"), QStringLiteral("REPORT_TEMPLATE_AIRWAYBILL_1"), QString(), true));
        Report_Engine().Parm_List(1, QStringLiteral("618"));
        Report_Engine().Parm_List(2, QStringLiteral("SIN"));
        Report_Engine().Parm_List(3, QStringLiteral("12345675"));
        QString path = dataFolder.path() + QStringLiteral("/agent.pdf");
        Report_Engine().Export_Report(path);
        return pdfText(path);
    };
    const QString shown = agent->toPlainText().split(u'\n').value(0).trimmed();
    EXPECT_EQ(shown, u"21 Tuas Avenue") << agent->toPlainText().toStdString();
    EXPECT_TRUE(printedAgent().contains(shown)) << "the printout leaves the agent blank";

    agent->setPlainText(QStringLiteral("Vantrel Air Cargo Agents\n8 Harbour Drive"));
    form->cmdSave();
    EXPECT_EQ(waybill(QStringLiteral("12345675"), "agent_info"), u"Vantrel Air Cargo Agents\n8 Harbour Drive")
        << boxes().toStdString();
    EXPECT_TRUE(printedAgent().contains(u"Vantrel Air Cargo Agents"));
}

// The charges of a waybill as the database keeps them: rating lines give the
// weight charges, other charges the charges due agent and carrier, each by
// pay mode; each amount is stored in cents and the totals add the five stored
// amounts of each pay mode exactly.
TEST_F(ShippingDocumentsDbTest, TheChargesAreExactSumsByPayMode)
{
    struct Line {
        const char *chargeWeight, *rate;
        int payMode; // 0 prepaid, 1 collect
    };
    struct Other {
        const char *amount;
        int payMode, dueTo; // due 0 agent, 1 carrier
    };
    struct Case {
        const char *number;
        QList<Line> lines;
        QList<Other> others;
        const char *tax; // typed prepaid tax
        const char *totals; // prepaid/collect, as the screen shows them
        const char *stored; // weight ppd/col, agent ppd/col, carrier ppd/col
    };
    const QList<Case> cases = {
        {"C1", {{"100", "2.5", 0}}, {}, "", "250/0", "250/0/0/0/0/0"},
        {"C2", {{"0.1", "0.3", 0}, {"0.2", "0.1", 0}}, {}, "", "0.05/0", "0.05/0/0/0/0/0"},
        {"C3", {{"12.345", "1.1", 1}}, {{"10", 1, 0}}, "", "0/23.58", "0/13.58/0/0/10/0"}, // 13.5795 stored in cents
        {"C4", {{"100", "1", 0}, {"50", "2", 1}}, {{"7", 0, 1}}, "", "107/100", "100/100/0/7/0/0"},
        {"C5", {{"100", "", 0}}, {{"0.1", 0, 0}, {"0.2", 0, 0}}, "7", "7.3/0", "0/0/0.3/0/0/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        frmAWB *form = newWaybill(QString::fromLatin1(c.number));
        ASSERT_NE(form, nullptr);
        chooseTab(form, "DETAIL");
        for (const Line &line : c.lines)
            addLine(form, QString::fromLatin1(line.chargeWeight), QString::fromLatin1(line.rate), line.payMode);
        chooseTab(form, "OTHER");
        for (const Other &other : c.others)
            addOther(form, QStringLiteral("X%1").arg(other.dueTo), QString::fromLatin1(other.amount), other.payMode,
                     other.dueTo);
        chooseTab(form, "CHARGE");
        type(form, "txtTaxPPD", QString::fromLatin1(c.tax));
        form->cmdSave();
        EXPECT_EQ(form->chargesPage()->totalPrepaid() + u'/' + form->chargesPage()->totalCollect(),
                  QString::fromLatin1(c.totals))
            << boxes().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', weight_charge_ppd::float8, weight_charge_col::float8, "
                                        "etc_agent_charge_ppd::float8, etc_carrier_charge_ppd::float8, "
                                        "etc_agent_charge_col::float8, etc_carrier_charge_col::float8) "
                                        "from airwaybill_master where awb_no = '%1'")
                             .arg(QString::fromLatin1(c.number))),
                  QString::fromLatin1(c.stored));
        Close_Screen(form);
        QCoreApplication::processEvents();
    }
}

TEST_F(ShippingDocumentsDbTest, DeletingAsksNeedsASelectionAndLeavesNothingToSaveBack)
{
    frmAWB *form = newWaybill(QStringLiteral("D1"));
    ASSERT_NE(form, nullptr);
    chooseTab(form, "DETAIL");
    addLine(form, QStringLiteral("10"), QStringLiteral("2"), 0);
    addLine(form, QStringLiteral("20"), QStringLiteral("3"), 0);

    // A line delete needs a chosen line.
    messages.clear();
    form->cmdDelete();
    EXPECT_TRUE(boxes().contains(u"Please select a line to delete.")) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from airwaybill_detail where awb_no = 'D1'")), u"2");
    // The chosen line goes, and leaves the entry: a Save adds, it does not bring it back.
    auto *grid = form->linesPage()->grid();
    grid->setRow(1);
    form->linesPage()->Grid_Click();
    EXPECT_EQ(form->linesPage()->lineNo(), u"1");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), u"20.00"); // an amount, as money
    form->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(line_no::text, ',') from airwaybill_detail where awb_no = 'D1'")),
              u"2");
    EXPECT_TRUE(form->linesPage()->lineNo().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtChargeWeight")->text().isEmpty());
    EXPECT_EQ(waybill(QStringLiteral("D1"), "weight_charge_ppd::float8"), u"60");

    // The waybill: No keeps it; Yes deletes it and clears the screen.
    chooseTab(form, "HEADER");
    messages.clear();
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(boxes().contains(u"Delete Air Waybill?")) << boxes().toStdString();
    EXPECT_EQ(waybill(QStringLiteral("D1"), "status"), u"DATA ENTRY");
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_TRUE(waybill(QStringLiteral("D1"), "status").isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from airwaybill_detail where awb_no = 'D1'")), u"0");
    EXPECT_TRUE(form->awbNo().isEmpty());
    EXPECT_EQ(form->airline(), u"618") << "airline and country stay for the next waybill";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), u"DATA ENTRY");
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from airwaybill_master where awb_no = 'D1'")), u"0") << boxes().toStdString();

    // The Charges tab deletes nothing.
    frmAWB *again = newWaybill(QStringLiteral("D2"));
    ASSERT_NE(again, nullptr);
    chooseTab(again, "CHARGE");
    messages.clear();
    again->cmdDelete();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(waybill(QStringLiteral("D2"), "status"), u"DATA ENTRY");
}

TEST_F(ShippingDocumentsDbTest, ATruckLoadsConsignmentNoteIsSavedKeptAndPrinted)
{
    ASSERT_TRUE(testDb->adminQuery(QStringLiteral("insert into truck_load (load_ref, warehouse, client, vehicle) "
                                                  "values ('LD-CN1', 'WH01', 'ACME', 'TRK01') returning load_ref")));
    // As truck loading hands it over: a new instance, then the two tags.
    auto *note = open<frmConnote>(QStringLiteral("frmConnote"), QString(), QStringLiteral("g_fConnote1"));
    ASSERT_NE(note, nullptr);
    setTag(ctl<QWidget>(note, "txtClientAddress"), QStringLiteral("ACME"));
    setTag(ctl<QWidget>(note, "fraConnoteHeader"), QStringLiteral("LD-CN1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(note->client(), u"ACME");
    EXPECT_EQ(note->grid()->Rows(), 1) << "a new note has no goods";

    type(note, "txtClientAddress", QStringLiteral("Acme Pte Ltd, 1 Harbour Road"));
    type(note, "txtCarrierAddress", QStringLiteral("Fast Trucking"));
    ctl<QCheckBox>(note, "chkCOD")->setChecked(true);
    type(note, "txtMark", QStringLiteral("ACME 1-12"));
    type(note, "txtNumPack", QStringLiteral("12"));
    type(note, "txtPackMethod", QStringLiteral("PALLET"));
    type(note, "txtGoodsNature", QStringLiteral("Garden tools"));
    type(note, "txtWeight", QStringLiteral("480.5"));
    type(note, "txtVolume", QStringLiteral("2.4"));
    messages.clear();
    note->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', clt_address, carrier_address, cod_flag) from connote_header "
                                    "where client = 'ACME' and load_ref = 'LD-CN1'")),
              u"Acme Pte Ltd, 1 Harbour Road/Fast Trucking/Y")
        << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', line_no, marks, num_pack::float8, weight::float8, "
                                    "volume::float8) from connote_line where load_ref = 'LD-CN1'")),
              u"1/ACME 1-12/12/480.5/2.4");
    EXPECT_EQ(note->grid()->Rows(), 2);
    EXPECT_TRUE(ctl<QLineEdit>(note, "txtMark")->text().isEmpty()) << "the next Save adds a line";

    // A number typed as text is refused before anything is sent; the entry stays.
    type(note, "txtMark", QStringLiteral("ACME 13"));
    type(note, "txtNumPack", QStringLiteral("twelve"));
    messages.clear();
    note->cmdSave();
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from connote_line where load_ref = 'LD-CN1'")), u"1");
    EXPECT_EQ(ctl<QLineEdit>(note, "txtMark")->text(), u"ACME 13");
    type(note, "txtNumPack", QString());
    type(note, "txtMark", QString());

    // Unsaved header typing survives going to another window and back.
    type(note, "txtClientAddress", QStringLiteral("typed, not saved"));
    auto *other = open<frmAWB>(QStringLiteral("frmAWB"), QStringLiteral("mnuAirWaybill"));
    ASSERT_NE(other, nullptr);
    frame->mdiArea()->setActiveSubWindow(note->subWindow());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), note->subWindow());
    EXPECT_EQ(ctl<QPlainTextEdit>(note, "txtClientAddress")->toPlainText(), u"typed, not saved");
    EXPECT_TRUE(ctl<QCheckBox>(note, "chkCOD")->isChecked());

    // Print: the note on the consignment note template.
    printers->printed.clear();
    note->cmdPrint();
    ASSERT_EQ(printers->printed.size(), 1) << boxes().toStdString();
    const QString printed = pdfText(printers->output(printers->printed.last()));
    for (const QString &expected : {QStringLiteral("CONSIGNMENT NOTE"), QStringLiteral("LD-CN1"),
                                    QStringLiteral("ACME 1-12"), QStringLiteral("Garden tools"), QStringLiteral("480.5")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << " in " << printed.toStdString();

    // A note of a load that does not exist: the refusal is shown and nothing is lost.
    auto *stray = open<frmConnote>(QStringLiteral("frmConnote"), QString(), QStringLiteral("g_fConnote2"));
    ASSERT_NE(stray, nullptr);
    setTag(ctl<QWidget>(stray, "txtClientAddress"), QStringLiteral("ACME"));
    setTag(ctl<QWidget>(stray, "fraConnoteHeader"), QStringLiteral("NO-SUCH-LOAD"));
    type(stray, "txtMark", QStringLiteral("LOST?"));
    messages.clear();
    stray->cmdSave();
    EXPECT_TRUE(boxes().contains(u"Load reference not found")) << boxes().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(stray, "txtMark")->text(), u"LOST?");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from connote_header where load_ref = 'NO-SUCH-LOAD'")), u"0");
}

} // namespace
