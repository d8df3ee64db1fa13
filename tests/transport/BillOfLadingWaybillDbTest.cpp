// Bills of lading and courier waybills on the real database, through the
// screens' own routines: a bill of lading entered with its packages and
// charges, closed, refused to a level-30 user's unclose and unclosed at
// level 40; the demo delivery order's waybill count of 3 giving three
// packages numbered from the carrier's sequence, three waybills printed and
// three interface files written once each; the carrier's sequence drawn from two
// connections at once; and carrier records naming procedures that may not run.
#include "transport/frmBillOfLading.h"
#include "transport/frmWaybill.h"

#include "core/ControlState.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"
#include "output/ReportPrinters.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabBar>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class BillOfLadingWaybillDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        session.AccessLvl = 50;
        signOnSession(QStringLiteral("ADMIN"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("CORAL"));
        printers = std::make_unique<FakePrinters>(QStringList{QStringLiteral("Office-Laser")}, dataFolder.path());
        installPrinterSystem(printers.get());
    }
    void TearDown() override
    {
        Close_Report_Window();
        installPrinterSystem(nullptr);
        SignedOnDbTest::TearDown();
    }

    template <typename T>
    T *child(QWidget *form, const char *name)
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void actAs(const char *user, const char *group, int level)
    {
        ASSERT_TRUE(signOnAs(QString::fromLatin1(user)));
        session.User_ID = QString::fromLatin1(user);
        session.User_Group = QString::fromLatin1(group);
        session.AccessLvl = level;
    }

    QString bill(const char *columns)
    {
        return scalar(QStringLiteral("select concat_ws('/', %1) from bill_lading where bl_no = 'BL-TEST-1'")
                          .arg(QString::fromLatin1(columns)));
    }

    // The demo order found on the waybill screen.
    void findDemoOrder(frmWaybill &form)
    {
        form.Load();
        form.show();
        QApplication::processEvents();
        setOnlyItem(child<LookupCombo>(&form, "cboDO"), QStringLiteral("DEMO-DO-FC1"));
        form.cmdGet();
    }

    QStringList exportFiles()
    {
        return QDir(QDir(dataFolder.path()).filePath(QStringLiteral("EXPORT"))).entryList(QDir::Files, QDir::Name);
    }

    std::unique_ptr<FakePrinters> printers;
};

TEST_F(BillOfLadingWaybillDbTest, ABillOfLadingIsEnteredClosedAndUnclosedOnlyAtLevel40)
{
    frmBillOfLading form;
    form.Load();
    form.show();
    QApplication::processEvents();
    // Find with a number that has no record keeps the number, ready to be saved as a new one.
    setOnlyItem(child<LookupCombo>(&form, "cboBillLading"), QStringLiteral("bl-test-1"));
    form.cmdGet();
    EXPECT_EQ(child<LookupCombo>(&form, "cboBillLading")->currentText(), u"bl-test-1");
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), u"DATA ENTRY");
    setOnlyItem(child<LookupCombo>(&form, "cboClient"), QStringLiteral("CORAL"));
    setOnlyItem(child<LookupCombo>(&form, "cboConsignee"), QStringLiteral("STYLEHUB"));
    child<QPlainTextEdit>(&form, "txtNotifyParty")->setPlainText(QStringLiteral("Style Hub Imports, Rotterdam"));
    child<QLineEdit>(&form, "txtPreCarriageBy")->setText(QStringLiteral("Truck"));
    child<QLineEdit>(&form, "txtVessel")->setText(QStringLiteral("MV CORAL STAR"));
    child<QLineEdit>(&form, "txtPortLoading")->setText(QStringLiteral("Singapore"));
    child<QLineEdit>(&form, "txtPortDischarge")->setText(QStringLiteral("Rotterdam"));
    form.cmdSave();
    ASSERT_EQ(bill("client, consignee, pre_carriage, vessel, port_discharge, status"),
              u"CORAL/STYLEHUB/Truck/MV CORAL STAR/Rotterdam/DATA ENTRY")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&form, "txtPreCarriageBy")->text(), u"Truck") << "the reload shows each value in its box";
    EXPECT_TRUE(isControlLocked(child<LookupCombo>(&form, "cboBillLading")))
        << "the number of the bill shown takes no other until Clear, so no second bill is saved from it";
    EXPECT_EQ(child<QLineEdit>(&form, "txtPortDischarge")->text(), u"Rotterdam");

    // Two package lines. Header typing not yet saved stays when the user comes back to the header.
    child<QLineEdit>(&form, "txtPlaceReceipt")->setText(QStringLiteral("Jurong depot"));
    form.chooseTab(QStringLiteral("DETAIL"));
    for (const auto &[marks, weight] : {std::pair{"CSQU3054383 / SEAL 1101", "1250.5"}, {"CSQU3054384 / SEAL 1102", "980"}}) {
        child<QPlainTextEdit>(&form, "txtMark")->setPlainText(QString::fromLatin1(marks));
        child<QPlainTextEdit>(&form, "txtNumPack")->setPlainText(QStringLiteral("40 cartons T-shirts"));
        child<QLineEdit>(&form, "txtWeight")->setText(QString::fromLatin1(weight));
        child<QLineEdit>(&form, "txtVolume")->setText(QStringLiteral("12.75"));
        form.cmdSave();
    }
    EXPECT_EQ(scalar("select string_agg(line_no || ':' || gross_weight || ':' || volume, ',' order by line_no) "
                     "from bill_lading_detail where bl_no = 'BL-TEST-1'"),
              u"1:1250.5:12.75,2:980:12.75")
        << messages.texts().join(u'|').toStdString();

    // Charges: revenue tons times rate (exact), a collect lump sum.
    form.chooseTab(QStringLiteral("CHARGE"));
    child<QLineEdit>(&form, "txtFreightCharge")->setText(QStringLiteral("Ocean freight"));
    child<QLineEdit>(&form, "txtRTon")->setText(QStringLiteral("25.5"));
    child<QLineEdit>(&form, "txtRate")->setText(QStringLiteral("0.1"));
    EXPECT_EQ(child<QLineEdit>(&form, "txtAmount")->text(), u"2.55");
    form.cmdSave();
    child<QLineEdit>(&form, "txtFreightCharge")->setText(QStringLiteral("Terminal handling"));
    child<QLineEdit>(&form, "txtAmount")->setText(QStringLiteral("180"));
    child<QTabBar>(&form, "tabPayMode")->setCurrentIndex(1);
    form.cmdSave();
    EXPECT_EQ(scalar("select string_agg(description || ':' || amount || ':' || pay_mode, ',' order by line_no) "
                     "from bill_lading_charge where bl_no = 'BL-TEST-1'"),
              u"Ocean freight:2.55:P,Terminal handling:180.00:C")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<FlexGrid>(&form, "grdCharge")->Rows(), 3);

    // A line delete needs a chosen line: nothing goes without one.
    messages.clear();
    form.cmdDelete();
    EXPECT_EQ(scalar("select count(*) from bill_lading_charge where bl_no = 'BL-TEST-1'"), u"2");

    // Close, then printed as a copy.
    form.chooseTab(QStringLiteral("HEADER"));
    EXPECT_EQ(child<QLineEdit>(&form, "txtVessel")->text(), u"MV CORAL STAR");
    EXPECT_EQ(child<QLineEdit>(&form, "txtPlaceReceipt")->text(), u"Jurong depot");
    form.cmdSave();
    EXPECT_EQ(bill("place_receipt"), u"Jurong depot");
    // Print asks original or copy; Cancel prints nothing.
    messages.answer(Msg::Cancel);
    form.cmdPrint();
    EXPECT_TRUE(printers->printed.isEmpty());
    form.cmdClose_Click();
    EXPECT_EQ(bill("status"), u"CLOSED");
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), u"CLOSED");
    messages.answer(Msg::No);
    form.cmdPrint();
    ASSERT_FALSE(printers->printed.isEmpty()) << messages.texts().join(u'|').toStdString();
    const QString printed = pdfText(printers->output(printers->printed.last()));
    // The consignee by its name and address beside its code; the goods' weight and volume under their
    // headings with their units.
    for (const char *expected : {"BL-TEST-1", "COPY", "MV CORAL STAR", "Ocean freight", "CSQU3054384", "STYLEHUB Style Hub",
                                 "7 Orchard Road", "Gross Weight (Kg)", "Volume (M3)", "Numbers / Kind of Packages",
                                 "1,250.5", "12.75"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << " in " << printed.toStdString();

    // Previewed as the original or as a copy ("No = Copy"), one after the
    // other: each answer opens its own preview.
    const struct
    {
        int answer;
        const char *kind;
    } previews[] = {{Msg::Yes, "ORIGINAL"}, {Msg::No, "COPY - NON NEGOTIABLE"}, {Msg::Yes, "ORIGINAL"}};
    for (const auto &preview : previews) {
        Close_Report_Window();
        messages.clear();
        messages.answer(preview.answer);
        form.cmdPreview();
        auto *window = qobject_cast<ReportPreviewWindow *>(Report_Engine().Report_Window());
        ASSERT_NE(window, nullptr) << preview.kind << ": " << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(window->isVisible()) << preview.kind;
        QStringList texts;
        for (const ReportDrawItem &item : window->document().pages.value(0).items)
            texts << item.text;
        EXPECT_TRUE(texts.contains(QString::fromLatin1(preview.kind))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("BL-TEST-1"))) << texts.join(u'|').toStdString();
    }
    Close_Report_Window();

    // A closed bill refuses changes.
    child<QLineEdit>(&form, "txtVessel")->setText(QStringLiteral("MV OTHER"));
    form.cmdSave();
    EXPECT_EQ(bill("vessel"), u"MV CORAL STAR");

    // A level-30 clerk with the screen's right cannot unclose it: the procedure refuses.
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuBillOfLading")));
    actAs("CLERK1", "CLERKS", 30);
    form.cmdUnClose_Click();
    EXPECT_EQ(bill("status"), u"CLOSED") << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), u"CLOSED");

    // A supervisor (level 40) can.
    actAs("SUPER1", "SUPERVISORS", 40);
    messages.clear();
    form.cmdUnClose_Click();
    EXPECT_EQ(bill("status"), u"DATA ENTRY") << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), u"DATA ENTRY");

    // Deleting asks, then clears the screen, so that a Save cannot bring it back.
    actAs("ADMIN", "ADMINISTRATORS", 50);
    messages.answer(Msg::Yes);
    form.cmdDelete();
    EXPECT_EQ(scalar("select count(*) from bill_lading where bl_no = 'BL-TEST-1'"), u"0");
    EXPECT_TRUE(child<LookupCombo>(&form, "cboBillLading")->currentText().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(&form, "txtVessel")->text().isEmpty());
}

TEST_F(BillOfLadingWaybillDbTest, AWaybillCountOfThreeNumbersPrintsAndExportsThreePackages)
{
    const QString last = scalar("select coalesce(waybill_last, 0) from entity where entity_code = 'FASTCOURIER'");
    frmWaybill form;
    findDemoOrder(form);
    EXPECT_EQ(child<LookupCombo>(&form, "cboSalesOrder")->currentText(), u"DEMO-FC1");
    EXPECT_EQ(child<LookupCombo>(&form, "cboCarrier")->currentText(), u"FASTCOURIER");
    ASSERT_TRUE(child<QGroupBox>(&form, "fraPacking")->isEnabled());

    // A zero count or one that is no number does nothing but say so, the
    // count kept for correcting (it was emptied without a word).
    for (const char *bad : {"0", "3x"}) {
        SCOPED_TRACE(bad);
        messages.clear();
        child<QLineEdit>(&form, "txtPackageCount")->setText(QString::fromLatin1(bad));
        form.txtPackageCount_Enter();
        EXPECT_EQ(child<QLineEdit>(&form, "txtPackageCount")->text(), QString::fromLatin1(bad));
        EXPECT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(scalar("select count(*) from delivery_package where order_no = 'DEMO-FC1'"), u"0");
    }

    child<QLineEdit>(&form, "txtPackageCount")->setText(QStringLiteral("3"));
    form.txtPackageCount_Enter();
    // Three packages numbered from the carrier's sequence, after its last number.
    const int first = last.toInt() + 1;
    QStringList ids;
    for (int n = first; n < first + 3; ++n)
        ids << QStringLiteral("FC%1").arg(n, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(scalar("select string_agg(package_no || ':' || waybill_id, ',' order by package_no) from delivery_package "
                     "where client = 'CORAL' and order_no = 'DEMO-FC1'"),
              QStringLiteral("1:%1,2:%2,3:%3").arg(ids[0], ids[1], ids[2]))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar("select count(*) from waybill_issued where entity_code = 'FASTCOURIER' and reference = 'DEMO-DO-FC1'"),
              u"3");
    EXPECT_EQ(child<FlexGrid>(&form, "grdPacking")->Rows(), 4);

    // Three waybills printed, one page each.
    ASSERT_EQ(printers->printed.size(), 1) << messages.texts().join(u'|').toStdString();
    const QString pdf = printers->output(printers->printed.last());
    EXPECT_EQ(pdfPageCount(pdf), 3);
    const QString printed = pdfText(pdf);
    for (const QString &id : ids)
        EXPECT_TRUE(printed.contains(id)) << id.toStdString();

    // Three interface files in the client's export folder, from the carrier's procedure.
    QStringList expected;
    for (const QString &id : ids)
        expected << QStringLiteral("OUDEMO-FC1%1.CSV").arg(id);
    EXPECT_EQ(exportFiles(), expected) << messages.texts().join(u'|').toStdString();
    QFile file(QDir(dataFolder.path()).filePath(QStringLiteral("EXPORT/") + expected.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.startsWith(QStringLiteral("\"HDR\",\"%1\",\"DEMO-FC1/DEMO-DO-FC1\"").arg(ids[0])))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("\"PKG\",\"%1\"").arg(ids[0]))) << content.toStdString();

    // Each file written is recorded against its package.
    EXPECT_EQ(scalar("select string_agg(interface_file, ',' order by package_no) from delivery_package "
                     "where order_no = 'DEMO-FC1'"),
              expected.join(u','));
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Interface files written:")))
        << messages.lastBox().text.toStdString();
    for (const QString &name : expected)
        EXPECT_TRUE(messages.lastBox().text.contains(name)) << name.toStdString();

    // A package flagged for deletion gets no file, nor does one whose file was
    // written; Enter again prints and exports without saving, and says what it
    // left out and why.
    QDir(QDir(dataFolder.path()).filePath(QStringLiteral("EXPORT"))).removeRecursively();
    auto *grid = child<FlexGrid>(&form, "grdPacking");
    grid->setRow(2);
    form.grdPacking_Click();
    EXPECT_EQ(child<QLineEdit>(&form, "txtWaybillID")->text(), ids[1]);
    child<QCheckBox>(&form, "chkDelete")->setChecked(true);
    form.cmdSave();
    EXPECT_EQ(scalar("select delete_flag from delivery_package where order_no = 'DEMO-FC1' and package_no = 2"), u"Y");
    child<QCheckBox>(&form, "chkDelete")->setChecked(false);
    child<QLineEdit>(&form, "txtPackageCount")->setText(QStringLiteral("3"));
    messages.clear();
    form.txtPackageCount_Enter();
    EXPECT_EQ(scalar("select count(*) from delivery_package where order_no = 'DEMO-FC1'"), u"3");
    EXPECT_TRUE(exportFiles().isEmpty()) << exportFiles().join(u',').toStdString();
    const QString report = messages.lastBox().text;
    EXPECT_TRUE(report.contains(QStringLiteral("No interface file written."))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Package 1 %1: interface file already written").arg(ids[0])))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Package 2 %1: flagged DELETED").arg(ids[1]))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Package 3 %1: interface file already written").arg(ids[2])))
        << report.toStdString();

    // Delete needs a package picked from the list and a Yes.
    messages.clear();
    form.cmdDelete();
    EXPECT_EQ(scalar("select count(*) from delivery_package where order_no = 'DEMO-FC1'"), u"3");
    grid->setRow(3);
    form.grdPacking_Click();
    messages.answer(Msg::Yes);
    form.cmdDelete();
    EXPECT_EQ(scalar("select string_agg(waybill_id, ',' order by package_no) from delivery_package "
                     "where order_no = 'DEMO-FC1'"),
              ids[0] + u',' + ids[1]);
}

// A package row listed without a waybill ID gets no file, and the packages
// listed after it still get theirs.
TEST_F(BillOfLadingWaybillDbTest, APackageWithoutAWaybillIdDoesNotStopTheExport)
{
    frmWaybill form;
    findDemoOrder(form);
    child<QLineEdit>(&form, "txtPackageCount")->setText(QStringLiteral("3"));
    form.txtPackageCount_Enter();
    ASSERT_EQ(exportFiles().size(), 3) << messages.texts().join(u'|').toStdString();
    const QStringList ids = scalar("select string_agg(waybill_id, ',' order by package_no) from delivery_package "
                                   "where client = 'CORAL' and order_no = 'DEMO-FC1'")
                                .split(u',');
    ASSERT_EQ(ids.size(), 3);
    QDir(QDir(dataFolder.path()).filePath(QStringLiteral("EXPORT"))).removeRecursively();
    // As packages not yet written: their marks taken off.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update delivery_package set interface_file = null, "
                                                 "interface_written_at = null where order_no = 'DEMO-FC1'")));
    // The database keeps no package without an ID; a list row may still show none.
    auto *grid = child<FlexGrid>(&form, "grdPacking");
    ASSERT_EQ(grid->Rows(), 4);
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, 5, QString());
    grid->setTextMatrix(2, 1, QString());
    form.cmdCourierInterface_Click();
    EXPECT_EQ(exportFiles(), (QStringList{QStringLiteral("OUDEMO-FC1%1.CSV").arg(ids[0]),
                                          QStringLiteral("OUDEMO-FC1%1.CSV").arg(ids[2])}))
        << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Package 2: no waybill ID")))
        << messages.texts().join(u'|').toStdString();
}

TEST_F(BillOfLadingWaybillDbTest, TwoConnectionsNeverDrawTheSameWaybillNumber)
{
    const ConnectionSettings settings = testDb->workSettings();
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("SUPER1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("ADMIN"), QStringLiteral("WS2"), false)};
    std::atomic<int> ready{0};
    QStringList drawn[2];
    const auto draw = [&](int who) {
        auto connection = std::make_unique<SqlDatabase>(settings);
        const bool ok = connection->open() && TestDatabase::presentSessionKey(*connection, keys[who]);
        ++ready;
        if (!ok)
            return;
        while (ready < 2)
            std::this_thread::yield();
        for (int i = 0; i < 25; ++i) {
            const auto rows = connection->query(Procedure_Call_Text(QStringLiteral("waybil_id_next"))
                                                    .arg(who ? "ADMIN" : "SUPER1", TypeCode::C)
                                                    .arg("Y", TypeCode::C)
                                                    .arg("FASTCOURIER", TypeCode::C)
                                                    .arg(QString(), TypeCode::C));
            if (rows && !rows->isEmpty())
                drawn[who] << rows->text(0, u"next_seq");
        }
    };
    std::thread first(draw, 0), second(draw, 1);
    first.join();
    second.join();
    ASSERT_EQ(drawn[0].size(), 25);
    ASSERT_EQ(drawn[1].size(), 25);
    QSet<QString> distinct(drawn[0].begin(), drawn[0].end());
    distinct.unite(QSet<QString>(drawn[1].begin(), drawn[1].end()));
    EXPECT_EQ(distinct.size(), 50) << "no number is issued twice";
    EXPECT_EQ(scalar("select count(*) - count(distinct waybill_no) from waybill_issued where entity_code = 'FASTCOURIER'"),
              u"0");
}

TEST_F(BillOfLadingWaybillDbTest, ACarrierRecordNamingAProcedureThatMayNotRunWritesNothing)
{
    frmWaybill form;
    findDemoOrder(form);
    child<QLineEdit>(&form, "txtPackageCount")->setText(QStringLiteral("2"));
    form.cmdSave();
    ASSERT_EQ(child<FlexGrid>(&form, "grdPacking")->Rows(), 3) << messages.texts().join(u'|').toStdString();

    struct Case
    {
        const char *procedure, *message;
    } cases[] = {
        {"", "Stored procedure to generate interface package not specified."},
        {"waybill_fc_interface; drop table entity", "Defined stored procedure invalid."},
        {"waybill_fc_interface(null,null,null,null,null) --", "Defined stored procedure invalid."},
        {"pg_sleep", "Defined stored procedure invalid."},
        {"pg_catalog.pg_terminate_backend", "Defined stored procedure invalid."},
        {"bill_lading_master_delete", "Defined stored procedure invalid."}, // ours, not allowed for the use
        {"no_such_procedure", "Defined stored procedure invalid."},
    };
    for (const Case &c : cases) {
        // Written behind the carrier save's own check, as a tampered record would be.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("update entity set waybill_procedure = %1 where entity_code = 'FASTCOURIER'")
                                          .arg(*c.procedure ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.procedure))
                                                           : QStringLiteral("null"))));
        messages.clear();
        form.cmdCourierInterface_Click();
        EXPECT_TRUE(messages.texts().join(u'|').contains(QString::fromLatin1(c.message)))
            << c.procedure << ": " << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(exportFiles().isEmpty()) << c.procedure;
    }
    EXPECT_EQ(scalar("select count(*) from entity where entity_code = 'FASTCOURIER'"), u"1");

    // A carrier without a waybill template prints nothing and says why.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update entity set waybill_template = null where entity_code = 'FASTCOURIER'")));
    messages.clear();
    form.cmdPrint();
    EXPECT_TRUE(printers->printed.isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"No waybill template is set for carrier FASTCOURIER."))
        << messages.texts().join(u'|').toStdString();
}

} // namespace
