// QA holds and stock counts end to end on the real database, with the call
// texts the screens send: hold a product and release pallet rows, set up a
// stocktake for a location pattern, count a line short and a found pallet,
// close and post, reverse once, run a cycle count by items, export the stock
// status and print the count sheet.
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "exchange/InterfaceExport.h"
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

// Fixture for one long scenario in which every step builds on the stock left by the one before, so
// steps cannot be reordered without recalculating the expected quantities. SUPER1 is signed on,
// and single actions are approved by CLERK1.
class StockCountEndToEndDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Runs DatabaseTest's SetUp directly, as the sign-on with this test's user and reports
        // folder follows below.
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("SUPER1"), reportsFolder());
    }

    // Runs a call; answers its first row's status and keeps the row.
    int run(const QString &call)
    {
        const auto rows = ExecuteSQL(call);
        EXPECT_TRUE(rows && !rows->isEmpty()) << call.toStdString();
        last = rows.value_or(ResultSet());
        // -999 is neither the 0 of success nor the -1 of a refusal, so a call without a row fails
        // both kinds of expectation.
        return last.isEmpty() ? -999 : last.text(0, u"SQLstatus").toInt();
    }

    // Quantity and grades of a pallet in one text, such as 480/QA. Rows with no quantity left are
    // ignored, and a pallet in two grades would list both after the slash.
    QString stockOf(const QString &pallet)
    {
        return scalar("select coalesce(sum(qty), 0) || '/' || string_agg(distinct grade, ',') from stock where pallet_no = '"
                      + pallet + "' and qty > 0");
    }

    // Overwritten by the next run, so a reference needed later must be copied out at once. The
    // failure texts read it after the call and thus show that call's message.
    ResultSet last;
};

TEST_F(StockCountEndToEndDbTest, HoldCountPostReverseExportAndPrint)
{
    // Hold the product: its stock goes to QA and the hold shows.
    EXPECT_EQ(run(Procedure_Call_Text("exec qa_onhold_product_item").arg("ACME", C).arg("CEREAL-500", C)
                      .arg("SUPER1", C).arg(QString(), C).arg("QH-E2E", C).arg("wet cartons", C).arg(QString(), C)),
              0) << last.text(0, u"sqlmsg").toStdString();
    auto detail = ExecuteSQL(Procedure_Call_Text("exec qa_get_product_detail").arg("ACME", C).arg("CEREAL-500", C));
    ASSERT_TRUE(detail && detail->rowCount() == 1);
    EXPECT_EQ(detail->text(0, u"default_grade"), "QA");
    EXPECT_EQ(detail->text(0, u"blocked_by"), "SUPER1");
    // The whole pallet changes grade while its quantity stays 480.
    EXPECT_EQ(stockOf("A0000000010"), "480/QA");

    // Release the held JUICE row whole and 100 of the first CEREAL row to another location, in grade 01.
    auto list = ExecuteSQL(Procedure_Call_Text("exec qa_get_pallet_detail").arg("ACME", C).arg("CEREAL-500", C)
                               .literal("'QA'").arg("RECEIPT", C).arg(QString(), C));
    ASSERT_TRUE(list && list->rowCount() >= 3);
    // The release names a stock row by its id, so the ids are looked up first. The cereal id is
    // used again for the attempted move during the count.
    const QString cereal = scalar("select stock_id from stock where pallet_no = 'A0000000010'");
    const QString juice = scalar("select stock_id from stock where pallet_no = 'A0000000040'");
    auto release = [&](const QString &rec, const QString &pallet, const QString &qty, const QString &location) {
        return run(Procedure_Call_Text("exec qa_release_pallet_item2").arg("SUPER1", C).arg(rec, C).arg(pallet, C)
                       .arg("1", N).arg("QR-E2E", C).arg("passed", C).arg(QString(), C).arg("01", C).arg(qty, N)
                       .arg("WH01", C).arg(location, C));
    };
    EXPECT_EQ(release(juice, "A0000000040", "360", "Q-01"), 0) << last.text(0, u"sqlmsg").toStdString();
    // A partial release splits the row: 480 - 100 leaves 380 on the pallet in grade QA, and the
    // 100 appear at A02-02-1 in grade 01.
    EXPECT_EQ(release(cereal, "A0000000010", "100", "A02-02-1"), 0) << last.text(0, u"sqlmsg").toStdString();
    EXPECT_EQ(stockOf("A0000000040"), "360/01");
    EXPECT_EQ(stockOf("A0000000010"), "380/QA");
    EXPECT_EQ(scalar("select sum(qty) || '/' || min(grade) from stock where location = 'A02-02-1' and item_no = 'CEREAL-500'"),
              "100/01");

    // A stocktake of A01%: one line counted 2 short, one found pallet. Each
    // count action under another user's approval.
    auto approve = [&](const char *action) {
        // The approving user differs from the signed-on one, and the action text names the step
        // approved. It is called just before the step it is meant for.
        EXPECT_EQ(authorise(QStringLiteral("CLERK1"), QStringLiteral("clerk1-demo"), QString::fromLatin1(action)), 0);
    };
    approve("Initialise Stock Count.");
    EXPECT_EQ(run(Procedure_Call_Text("create_stocktake2").arg("ACME", C).arg(QString(), C).arg(QString(), C)
                      .arg(QString(), C).arg(QString(), C).arg(QString(), C).arg(QString(), C).arg("WH01", C)
                      .arg(QString(), C).arg("A01%", C).arg("SUPER1", C).arg(QString(), C).arg("N", C)),
              0) << last.text(0, u"sqlmsg").toStdString();
    // Copied because the count calls below replace last; the reference ties together counting,
    // posting, reversal and the printed sheet.
    const QString ref = last.text(0, u"stocktake_ref");
    ASSERT_FALSE(ref.isEmpty());
    // Total taken after the releases, which move stock without changing its sum, and before
    // posting; the checks after posting and reversal are measured against it.
    const QString before = scalar("select sum(qty) from stock where client = 'ACME'");
    auto lines = ExecuteSQL(Procedure_Call_Text("get_stock_count").arg("ACME", C).arg(ref, C).arg("WH01", C)
                                .arg("A01-01-1", C).arg("N", C));
    ASSERT_TRUE(lines && lines->rowCount() == 1);
    // With a record number it counts an existing line of the stocktake; with an empty one it
    // reports a pallet found where no line expected it.
    auto count = [&](const QString &rec, const QString &location, const QString &pallet, const QString &qty) {
        Procedure_Call_Text call("update_stock_count");
        call.arg(ref, C).arg(rec, N).arg("LOCATION", C).arg("WH01", C).arg(location, C).arg(QString(), N)
            .arg(pallet, C).arg("ACME", C).arg("CEREAL-500", C).arg("EA", C).arg(QString(), N).arg(qty, N)
            .arg(QString(), N).arg("A", C);
        // Eight empty arguments, the third and fourth typed as dates. The procedure takes its
        // arguments by position, so their number and types must be kept.
        for (int i = 0; i < 8; ++i)
            call.arg(QString(), i == 2 || i == 3 ? QStringLiteral("DATE") : C);
        call.arg("SUPER1", C).arg("e2e", C);
        return run(call);
    };
    // 380 are on the pallet after the release, so 378 is 2 short.
    EXPECT_EQ(count(lines->text(0, u"Rec_Num"), "A01-01-1", "A0000000010", "378"), 0);
    EXPECT_EQ(count(QString(), "A01-04-1", "A0000000970", "12"), 0) << last.text(0, u"sqlmsg").toStdString();
    EXPECT_EQ(count(QString(), "A01-04-1", "A0000000970", "-1"), -1) << "a negative count is refused";

    // Moves of counted stock wait for the count.
    const auto moved = ExecuteSQL(Procedure_Call_Text("exec stock_relocation_update").arg("SUPER1", C).arg("X", C)
                                      .arg(cereal, N).arg("WH01", C).arg("A02-02-2", C).arg("5", N));
    // A failed call, an empty result or a status other than 0 all count as refused; the stock
    // check that follows proves that nothing moved.
    EXPECT_FALSE(moved && !moved->isEmpty() && moved->text(0, u"SQLstatus") == "0");
    EXPECT_EQ(stockOf("A0000000010"), "380/QA");

    approve("Post / Close Stock Count.");
    EXPECT_EQ(run(Procedure_Call_Text("update_stock_variance ").arg("ACME", C).arg(ref, C).arg("SUPER1", C)), 0)
        << last.text(0, u"sqlmsg2").toStdString();
    // The shortage takes off 2 and the found pallet adds 12, so the total rises by 10.
    EXPECT_EQ(scalar("select sum(qty) from stock where client = 'ACME'").toDouble(), before.toDouble() - 2 + 12);
    // One movement for each variance, the short line and the found pallet.
    EXPECT_EQ(scalar("select count(*) from stock_movement where doc_ref = '" + ref + "' and reason_code = 'STOCKTAKE'"),
              "2");

    approve("Reverse Stocktake Posting.");
    EXPECT_EQ(run(Procedure_Call_Text("stocktake_posting_reverse ").arg("SUPER1", C).arg("ACME", C).arg(ref, C)), 0);
    // The reversal undoes both variances, so the total is back at its value before the count.
    EXPECT_EQ(scalar("select sum(qty) from stock where client = 'ACME'").toDouble(), before.toDouble());
    EXPECT_EQ(run(Procedure_Call_Text("stocktake_posting_reverse ").arg("SUPER1", C).arg("ACME", C).arg(ref, C)), -1)
        << "a posting is reversed once";

    // A cycle count by items: plan, start, cancel.
    EXPECT_EQ(run(Procedure_Call_Text("cycle_count_item_select ").arg("ACME", C).arg(QString(), C).arg("20", N)
                      .arg("SUPER1", C)),
              0) << last.text(0, u"sqlmsg").toStdString();
    approve("Initialise Stock Count.");
    EXPECT_EQ(run(Procedure_Call_Text("cycle_count_item_initiate ").arg("ACME", C).arg("WH01", C).arg("SUPER1", C)
                      .arg("N", C)),
              0) << last.text(0, u"sqlmsg").toStdString();
    // The cycle count has its own reference, by which the active list, the cancellation and the
    // final status check find it.
    const QString cycle = last.text(0, u"count_ref");
    auto active = ExecuteSQL(Procedure_Call_Text("cycle_count_active_get ").arg("ITEM", C).arg("ACME", C).arg("WH01", C));
    ASSERT_TRUE(active && active->rowCount() == 1);
    EXPECT_EQ(active->text(0, u"cycle_count_ref"), cycle);
    approve("Cancel Stock Count.");
    EXPECT_EQ(run(Procedure_Call_Text("cycle_count_cancel ").arg("ITEM", C).arg("ACME", C).arg(cycle, C)
                      .arg("SUPER1", C)),
              0);
    // Cancelling keeps the master record and marks it, so it can still be looked up.
    EXPECT_EQ(scalar("select status from stocktake_master where stocktake_ref = '" + cycle + "'"), "CANCELLED");

    // The stock status to CSV, read back.
    EXPECT_EQ(run(Procedure_Call_Text("get_stocktake_count ").arg("ACME", C).arg("N", C).arg("N", C).arg("N", C)
                      .arg("SUPER1", C)),
              0);
    // Goes in as a bare name and comes back as the full path of the written file, which is then
    // opened through the same variable.
    QString file = QStringLiteral("stock");
    ASSERT_TRUE(ExportGeneric(Procedure_Call_Text("export_stock_status").arg("ACME", C).text(), file, false, QString(),
                              QString(), QStringLiteral("cmdExport_Click")))
        << messages.texts().join('|').toStdString();
    EXPECT_TRUE(file.endsWith("EXPORT/stock.CSV")) << file.toStdString();
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(csv.readAll());
    EXPECT_TRUE(content.contains("\"ACME\",\"WH01\",\"CEREAL-500\"")) << content.toStdString();
    // The last record is also ended with a line break.
    EXPECT_TRUE(content.endsWith("\r\n"));

    // The count sheet of the stocktake.
    ReportClass engine;
    engine.reportName(QStringLiteral("Stock Count Sheet.rpt"));
    engine.Parm_List(1, "ACME");
    // The reference of the posted and reversed stocktake: its sheet can still be printed after the
    // reversal.
    engine.Parm_List(2, ref);
    engine.Parm_List(3, "ALL");
    QString pdf = dataFolder.filePath("sheet");
    engine.Export_Report(pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << messages.texts().join('|').toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Stock Count Sheet")) << text.toStdString();
    // The pallet number without its last digit, so the check holds whether or not the sheet prints
    // the suffix.
    EXPECT_TRUE(text.contains("A000000001")) << text.toStdString();
}

} // namespace
