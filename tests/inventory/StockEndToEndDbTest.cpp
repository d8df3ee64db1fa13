// The stock maintenance movements end to end on the real database, with the
// call texts the screen sends: relocate a pallet, transfer 5 of its 20 units
// to a new pallet elsewhere, relabel the lot of the 15 left, adjust them by
// -3 under a second user's authorisation, transfer two serial-tracked units,
// move stock location to location, and print each reference's report.
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "OutputTestSupport.h"
#include "support/SignedOnDbFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;

class StockEndToEndDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("CLERK1"), reportsFolder());
        if (HasFatalFailure())
            return;
        Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    }

    // Runs a changing call; answers its row (status checked by the caller).
    ResultSet run(const QString &call)
    {
        const auto rows = ExecuteSQL(call);
        EXPECT_TRUE(rows && !rows->isEmpty()) << call.toStdString();
        return rows.value_or(ResultSet());
    }

    // The 36 arguments that relabel and adjustment share, for record rec.
    Procedure_Call_Text attributes(const QString &name, const QString &rec, const QString &lot, const QString &qty)
    {
        Procedure_Call_Text call(name);
        call.arg(rec, N).arg("C0000009010", C).arg("WH01", C).arg("A02-01-1", C).arg("CORAL", C).arg("TEE-BASIC", C)
            .arg(lot, C).arg(QString(), C).arg("2026-07-15", DATE).arg(QString(), DATE).arg(QString(), DATE)
            .arg("M", C).arg("BLACK", C).arg("STD", C).arg("A", C).arg(QString(), C).arg(QString(), C)
            .arg(QString(), C).arg(QString(), N).arg(QString(), N).arg(QString(), N).arg(QString(), N)
            .arg(QString(), C).arg(QString(), N).arg("PCS", C).arg(qty, N).arg("E2E-" + name.section(' ', -1), C)
            .arg("OTHERS", C).arg(QString(), C).arg("CLERK1", C).arg(QString(), C).arg(QString(), C)
            .arg(QString(), C).arg("Y", C).arg(QString(), C).arg(QString(), C);
        return call;
    }

    // The report of a reference, as PDF text.
    QString report(const QString &client, const QString &reference, const QString &mode)
    {
        ReportClass engine;
        engine.reportName(QStringLiteral("Stock Maintenance.rpt"));
        engine.Parm_List(1, client);
        engine.Parm_List(2, reference);
        engine.Parm_List(3, mode);
        QString file = dataFolder.filePath(reference);
        engine.Export_Report(file);
        EXPECT_TRUE(QFile::exists(file)) << messages.texts().join('|').toStdString();
        return pdfText(file);
    }
};

TEST_F(StockEndToEndDbTest, MovesOfTheStockMaintenanceScreen)
{
    const QString before = scalar("select sum(qty) from stock where client = 'CORAL' and item_no = 'TEE-BASIC'");

    // Relocate the dated demo pallet.
    ResultSet r = run(Procedure_Call_Text("exec pallet_relocation").arg("WH01", C).arg("A01-02-1", C)
                          .arg("C0000009010", C).arg("WH01", C).arg("A02-01-1", C).arg("E2E-RELOC", C)
                          .arg("CLERK1", C).arg("N", C));
    EXPECT_EQ(r.text(0, u"SQLstatus"), "0") << r.text(0, u"sqlmsg").toStdString();

    // Transfer 5 of its 20 units to a new pallet in another location.
    Procedure_Call_Text xfer("exec item_relocation_update");
    xfer.arg("CLERK1", C).arg("Y", C).arg(6, N).arg("C0000009010", C).arg("WH01", C).arg("C0000009990", C)
        .arg("WH01", C).arg("A02-02-1", C).arg("CORAL", C).arg("TEE-BASIC", C);
    for (int i = 0; i < 15; ++i)
        xfer.arg(QString(), i >= 2 && i <= 4 ? DATE : (i >= 11 ? N : C));
    xfer.arg("U", C).arg(5, N).arg("E2E-XFER", C).arg(QString(), C).arg(QString(), C).arg(QString(), C);
    r = run(xfer);
    EXPECT_EQ(r.text(0, u"SQLstatus"), "0") << r.text(0, u"sqlmsg").toStdString();

    // Relabel the lot of the 15 left.
    r = run(attributes("exec item_relabel_update", "6", "T2611", "15").arg("C000000901", C));
    EXPECT_EQ(r.text(0, u"SQLstatus"), "0") << r.text(0, u"sqlmsg").toStdString();
    const QString relabelled = r.text(0, u"Rec_Num");

    // Adjust them by -3, authorised by a second user on this connection.
    ASSERT_TRUE(testDb->adminExec("insert into client_parameter (client, second_key, param_group, param_code, param_value) "
                                  "values ('CORAL', '', 'CLIENT_PARAMETER', 'STK_ADJ_AUTHORISATION', 'Y')"));
    const QString adjust = attributes("exec stock_adjustment_update", relabelled, "T2611", "12").arg(relabelled, C).text();
    r = run(adjust);
    EXPECT_EQ(r.text(0, u"SQLstatus"), "-1") << "no authorisation yet";
    r = run(Procedure_Call_Text("authorisation_checks").arg("SUPER1", C).arg("super1-demo", C).arg("CLERK1", C)
                .arg("N", C).arg("Process Stock Adjustment?", C));
    EXPECT_EQ(r.text(0, u"SQLstatus"), "0") << r.text(0, u"sqlmsg").toStdString();
    r = run(adjust);
    EXPECT_EQ(r.text(0, u"SQLstatus"), "0") << r.text(0, u"sqlmsg").toStdString();

    // Two serial-tracked units, with their serial numbers, in one scope.
    {
        TransactionScope scope;
        Procedure_Call_Text move("exec item_relocation_update");
        move.arg("CLERK1", C).arg("Y", C).arg(8, N).arg("B0000009010", C).arg("WH01", C).arg("B0000009990", C)
            .arg("WH01", C).arg("B02-01-1", C).arg("BETA", C).arg("USB-C-1M", C);
        for (int i = 0; i < 15; ++i)
            move.arg(QString(), i >= 2 && i <= 4 ? DATE : (i >= 11 ? N : C));
        move.arg("U", C).arg(2, N).arg("E2E-SERIAL", C).arg(QString(), C).arg(QString(), C).arg(QString(), C);
        Result_Protocol answer;
        ASSERT_TRUE(Run_Procedure(move, true, &answer));
        const QString rec = answer.rows.text(0, u"Rec_Num");
        for (const char *serial : {"SN0001", "SN0002"})
            EXPECT_TRUE(Run_Procedure(Procedure_Call_Text("item_serial_pallet_update").arg("BETA", C).arg(serial, C)
                                          .arg("USB-C-1M", C).arg("B000000999", C).arg(rec, C).arg("U", C)
                                          .arg("E2E-SERIAL", C).arg("CLERK1", C),
                                      true));
        EXPECT_TRUE(scope.commit());
    }

    // Location to location: 4 of the transferred 5 to another location.
    const QString moved = scalar("select stock_id from stock where pallet_no = 'C0000009990'");
    r = run(Procedure_Call_Text("exec stock_relocation_update").arg("CLERK1", C).arg("E2E-L2L", C).arg(moved, N)
                .arg("WH01", C).arg("A02-03-1", C).arg(4, N));
    EXPECT_EQ(r.text(0, u"SQLstatus"), "0") << r.text(0, u"sqlmsg").toStdString();

    // Pallets stand where moved; the item's total changed by -3 only.
    EXPECT_EQ(scalar("select location from pallet where pallet_no = 'C0000009010'"), "A02-01-1");
    EXPECT_EQ(scalar("select location from pallet where pallet_no = 'C0000009990'"), "A02-02-1");
    EXPECT_EQ(scalar("select sum(qty) from stock where pallet_no = 'WH01-A02-03-10'"), "4");
    EXPECT_EQ(scalar("select sum(qty) from stock where client = 'CORAL' and item_no = 'TEE-BASIC'").toInt(),
              before.toInt() - 3);
    EXPECT_EQ(scalar("select string_agg(lot_no || ':' || qty, ',' order by lot_no) from stock "
                     "where pallet_no = 'C0000009010' and qty > 0"),
              "T2611:12");
    // The serial numbers follow their stock.
    EXPECT_EQ(scalar("select string_agg(z.serial_no, ',' order by z.serial_no) from stock_serial z "
                     "join stock s on s.stock_id = z.stock_id where s.pallet_no = 'B0000009990'"),
              "SN0001,SN0002");
    EXPECT_EQ(scalar("select count(*) from stock_serial z join stock s on s.stock_id = z.stock_id "
                     "where s.pallet_no = 'B0000009010'"),
              "8");

    // Each reference's report lists its journal rows.
    struct Expected
    {
        const char *client, *reference, *mode, *text;
        int rows;
    };
    for (const Expected &e : {Expected{"CORAL", "E2E-RELOC", "T", "Pallet relocation", 1},
                              Expected{"CORAL", "E2E-XFER", "U", "Item transfer", 2},
                              Expected{"CORAL", "E2E-item_relabel_update", "L", "Item relabel", 1},
                              Expected{"CORAL", "E2E-stock_adjustment_update", "A", "Stock adjustment", 1},
                              Expected{"BETA", "E2E-SERIAL", "U", "Serial number", 4},
                              Expected{"CORAL", "E2E-L2L", "T", "Location move", 2}}) {
        SCOPED_TRACE(e.reference);
        const QString text = report(e.client, e.reference, e.mode);
        EXPECT_TRUE(text.contains(QString::fromLatin1(e.text))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 journal %2").arg(e.rows).arg(e.rows == 1 ? QStringLiteral("row") : QStringLiteral("rows")))) << text.toStdString();
    }
}

} // namespace
