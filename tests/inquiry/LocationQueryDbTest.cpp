// The location and pallet query, the location picker and the item image
// browser on the demo database: the pallet in its location with its history,
// the location a receipt gets from the picker, the pictures' file names, and
// nothing of a client outside the user's group.
#include "inquiry/frmLocationHelp.h"
#include "inquiry/frmQueryItemImage.h"
#include "inquiry/frmQueryPltLoc.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "output/ReportJob.h"
#include "pickers/PickerSession.h"
#include "OutputTestSupport.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// A quantity as the program shows it in its numeric format.
QString shownNumber(double value)
{
    // The expected text is built from the program's own format setting, so a comparison with a
    // grid cell holds whichever format is in force.
    QString format = Program().Numeric_Format;
    return Format_Number(value, format);
}

// The expected rows, such as pallet A000000001 standing in A01-01-1, are demo data read through a
// signed-on session, so a change to the demo documents or stock has to be carried over into the
// tests below.
class LocationQueryDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // A sign-on that does not succeed ends the set-up here, before the warehouse, the registry
        // or the main frame is touched.
        if (!startSignedOn(supervisor()))
            return;
        // No test here types a warehouse into the query screen, so the current one is set before a
        // form is opened.
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        // Open_Screen looks a form up by name, so the name registered here and the one passed in
        // openMode have to stay the same.
        ScreenRegistry::instance().add(QStringLiteral("frmQueryPltLoc"), [] { return new frmQueryPltLoc; });
        showMainFrame();
    }

    // The group sees ACME alone.
    void onlyAcme()
    {
        // ASSERT_TRUE returns from this helper alone and needs it to be void; the calling test
        // goes on. The grant is written before the screen opens, so that its first lists are
        // already read under it.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "values ('SUPERVISORS', 'CLIENT', 'ACME', 'Y', 'TEST')")));
    }

    QWidget *openMode(const QString &tag)
    {
        QWidget *form = Open_Screen(QStringLiteral("frmQueryPltLoc"), QString(), QStringLiteral("Query"), tag);
        // Opening leaves events in the queue; they are run here so that the callers find the lists
        // filled.
        QCoreApplication::processEvents();
        return form;
    }

    static QStringList column(const FlexGrid *grid, int col)
    {
        QStringList out;
        // Row 0 is the heading row and is left out, so entry i of the result belongs to grid row i
        // + 1.
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }

    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(LocationQueryDbTest, TheLocationShowsItsPalletAndItsHistory)
{
    QWidget *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    auto *list = test::child<FlexGrid>(form, "grdPltLoc");
    // Rows() counts the heading too, so a grid with anything to show has more than one row.
    ASSERT_GT(list->Rows(), 1) << "the first aisle's locations";
    EXPECT_EQ(list->TextMatrix(1, 0), QStringLiteral("A01-01-1"));
    EXPECT_EQ(list->TextMatrix(1, 1), QStringLiteral("100")) << "one pallet in a one-pallet location";

    // The click alone runs the status query for the location; no cmdGet follows it. The two rows
    // expected below are the heading and the one pallet.
    clickGridRow(list, 1);
    auto *grid = test::child<FlexGrid>(form, "Grid");
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("A01-01-1"));
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("A000000001"));
    EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("CEREAL-500"));

    // Both tabs share this one grid. Choosing HISTORY refills it for the location already picked,
    // and the columns change their meaning: column 6 held the item before and holds the two ends
    // of the move afterwards.
    chooseTab(test::child<QTabBar>(form, "tabOption"), QStringLiteral("HISTORY"));
    ASSERT_GE(grid->Rows(), 2) << "the move into the location";
    // indexOf counts from 0 without the heading and gives -1 for a missing document. Adding 1
    // makes it a grid row, so a missing move becomes row 0 and fails the check below.
    const int move = column(grid, 2).indexOf(QStringLiteral("DEMO-MOVE-1801")) + 1;
    ASSERT_GT(move, 0) << "the move into the location is in its history";
    EXPECT_EQ(grid->TextMatrix(move, 6), QStringLiteral("A01-01-3 > A01-01-1"));
}

TEST_F(LocationQueryDbTest, ThePalletShowsWhereItIsAndItsWholeHistory)
{
    QWidget *form = openMode(QStringLiteral("g_fQueryPallet"));
    ASSERT_NE(form, nullptr);
    auto *aisles = test::child<FlexGrid>(form, "grdAisle");
    // The pallet list is filled per aisle, so the aisle has to be clicked before the pallet can be
    // looked for.
    clickGridRow(aisles, findGridRow(aisles, 0, QStringLiteral("A01")));
    auto *list = test::child<FlexGrid>(form, "grdPltLoc");
    const int row = findGridRow(list, 0, QStringLiteral("A000000001"));
    // findGridRow gives -1 when nothing matches, and row 0 is the heading, so just a row above 0
    // can be clicked as a pallet.
    ASSERT_GT(row, 0);
    clickGridRow(list, row);
    auto *grid = test::child<FlexGrid>(form, "Grid");
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("A01-01-1"));
    chooseTab(test::child<QTabBar>(form, "tabOption"), QStringLiteral("HISTORY"));
    // Its receipt comes before its move (other demo documents may stand between).
    const QStringList documents = column(grid, 2);
    const int receipt = documents.indexOf(QStringLiteral("DEMO-RCPT-1801"));
    ASSERT_GE(receipt, 0);
    // This also catches a missing move: its index would be -1, which is not above a receipt found
    // at 0 or later.
    EXPECT_GT(documents.indexOf(QStringLiteral("DEMO-MOVE-1801")), receipt);
}

TEST_F(LocationQueryDbTest, AClientOutsideTheGroupShowsNothing)
{
    // The grant has to be in place before the form opens, because opening and clicking already
    // read the lists.
    onlyAcme();
    QWidget *form = openMode(QStringLiteral("g_fQueryPallet"));
    ASSERT_NE(form, nullptr);
    auto *aisles = test::child<FlexGrid>(form, "grdAisle");
    clickGridRow(aisles, findGridRow(aisles, 0, QStringLiteral("B01")));
    EXPECT_EQ(findGridRow(test::child<FlexGrid>(form, "grdPltLoc"), 0, QStringLiteral("B000000001")), -1);
    // Typing the pallet goes round the list, so the query itself has to leave the other client out
    // as well. One row left in the grid is the heading alone.
    setControlText(test::child<LookupCombo>(form, "cboPltLoc"), QStringLiteral("B000000001"));
    callFormCommand(form, QStringLiteral("cmdGet"));
    EXPECT_EQ(test::child<FlexGrid>(form, "Grid")->Rows(), 1);

    // The location itself is the warehouse's: it is listed, without the stock.
    const auto rows = ExecuteSQL(QStringLiteral(
        "exec gridbox_location_attribute_get N'LOCSTK1', N'WH01', N'B01-01-1%', N'ALL', NULL"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_TRUE(rows->text(0, u"Client").isEmpty());
    // Each call asks outright for the other client or for pallets beginning with B. It has to
    // succeed and return no rows, so that a failed call cannot pass for an empty answer.
    for (const QString &sql : {QStringLiteral("exec rpt_location_status_attribute N'WH01', N'B01-01-1', N'BETA'"),
                               QStringLiteral("zone_client_warehouse_get N'BETA', N'WH01'"),
                               QStringLiteral("get_treeview_product N'QRYIMAGE_ITEM', N'BETA', NULL, N'N'"),
                               QStringLiteral("get_matching_pallet N'WH01', N'B%'")}) {
        const auto answer = ExecuteSQL(sql);
        ASSERT_TRUE(answer) << sql.toStdString();
        EXPECT_EQ(answer->rowCount(), 0) << sql.toStdString();
    }
}

TEST_F(LocationQueryDbTest, TheReceiptGetsTheLocationClickedInThePicker)
{
    // As the receipt screen hands over: warehouse text, client tag; it reads
    // the tags of cmdSelect and grdLocation after the picker closed.
    frmLocationHelp picker;
    setControlText(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("WH01"));
    setTag(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("ACME"));
    runInModal(&picker, [&] {
        auto *zones = test::child<FlexGrid>(&picker, "grdZone");
        // The last entry is a row the picker adds itself after the zones from the database.
        EXPECT_EQ(column(zones, 0), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"),
                                                 QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("All Zones")}));
        auto *aisles = test::child<FlexGrid>(&picker, "grdAisle");
        // The picker opens on its first zone, so just two of the warehouse's seven aisles are
        // listed.
        EXPECT_EQ(column(aisles, 0), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
        auto *locations = test::child<FlexGrid>(&picker, "grdLocation");
        const int row = findGridRow(locations, 0, QStringLiteral("A01-01-2"));
        // An ASSERT inside the lambda leaves the lambda and not the test, so the tag checks after
        // it still run.
        ASSERT_GT(row, 0);
        clickGridRow(locations, row);
        auto *stock = test::child<FlexGrid>(&picker, "grdItem");
        ASSERT_EQ(stock->Rows(), 2);
        EXPECT_EQ(stock->TextMatrix(1, 1), QStringLiteral("CEREAL-500"));
        EXPECT_EQ(stock->TextMatrix(1, 2), shownNumber(475)) << "480 less the 5 WO-KPI-DEMO2's relocation holds";
        test::child<QPushButton>(&picker, "cmdSelect")->click();
    });
    // The picker is a local object: closing it ends the dialog but keeps its controls, so their
    // tags can still be read here.
    EXPECT_EQ(Tag(picker.findChild<QWidget *>(QStringLiteral("cmdSelect"))), QStringLiteral("Y"));
    EXPECT_EQ(Tag(picker.findChild<QWidget *>(QStringLiteral("grdLocation"))), QStringLiteral("A01-01-2"));
}

TEST_F(LocationQueryDbTest, TheLocationReportsRunWithTheScreensParameters)
{
    const struct
    {
        const char *file;
        // Values go in by position, so their order has to follow the report's parameters. The
        // pallet value A0000000010 is the displayed ID A000000001 with its 0 suffix.
        QStringList values;
    } cases[] = {{"Warehouse Locations - Detail.Rpt",
                  {QStringLiteral("WH01"), QStringLiteral("ALL"), QStringLiteral("ALL"), QString(), QString(),
                   QStringLiteral("A01-01-1"), QString()}},
                 {"Location History.rpt",
                  {QStringLiteral("WH01"), QStringLiteral("A01-01-1"),
                   QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")),
                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("DATE"), QString()}},
                 // In pallet mode: the pallet by its stored ID, no location.
                 {"Warehouse Locations - Detail.Rpt",
                  {QStringLiteral("WH01"), QStringLiteral("ALL"), QStringLiteral("ALL"), QString(), QString(), QString(),
                   QStringLiteral("A0000000010")}},
                 {"Location History.rpt",
                  {QStringLiteral("WH01"), QString(),
                   QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")),
                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("DATE"),
                   QStringLiteral("A0000000010")}}};
    for (const auto &c : cases) {
        ReportJob job;
        ASSERT_TRUE(job.open(QDir(reportsFolder()).filePath(QString::fromLatin1(c.file)))) << job.errorText().toStdString();
        // The count is checked before the loop fills parameters by index; a report with one more
        // would otherwise run with a value left unset.
        ASSERT_EQ(job.parameterCount(), c.values.size()) << c.file;
        for (int i = 0; i < c.values.size(); ++i)
            job.addParameterValue(i, c.values[i]);
        ASSERT_TRUE(job.logOn(db.get()));
        // Just the run itself is checked, since the history period moves with today's date and the
        // rows can differ from day to day.
        EXPECT_TRUE(job.start()) << c.file << ": " << job.errorText().toStdString();
    }
}

TEST_F(LocationQueryDbTest, TheReadersKeepServingTheirCallers)
{
    // A request for one field answers under data_string, while the list of fields further down
    // answers under the fields' own names. Both shapes have to stay.
    const auto status = ExecuteSQL(QStringLiteral("product_field_get N'ACME', N'CEREAL-500', N'status'"));
    // The result is tested first and && stops there, so a failed query fails the test without
    // being read.
    ASSERT_TRUE(status && status->rowCount() == 1);
    EXPECT_EQ(status->text(0, u"data_string"), QStringLiteral("ACTIVE"));
    const auto picture =
        ExecuteSQL(QStringLiteral("product_field_get N'ACME', N'CEREAL-500', 'image_filename, image_filename, Description' "));
    ASSERT_TRUE(picture && picture->rowCount() == 1);
    EXPECT_EQ(picture->text(0, u"image_filename"), QStringLiteral("CEREAL-500.png"));
    EXPECT_EQ(picture->text(0, u"Description"), QStringLiteral("Crunchy Oat Cereal 500g"));
    // An argument that is more than a list of field names gives an answer without rows, not a
    // failed call.
    const auto refused = ExecuteSQL(QStringLiteral("product_field_get N'ACME', N'CEREAL-500', 'status; drop table stock'"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->rowCount(), 0);

    const auto where = ExecuteSQL(QStringLiteral("pallet_location_get N'WH01', N'A000000001'"));
    ASSERT_TRUE(where && where->rowCount() == 1);
    EXPECT_EQ(where->text(0, u"Warehouse"), QStringLiteral("WH01"));
    EXPECT_EQ(where->text(0, u"Location"), QStringLiteral("A01-01-1"));

    // Without a zone argument the aisles of the whole warehouse come back, unlike in the picker,
    // which passes its zone.
    const auto aisles = ExecuteSQL(QStringLiteral("get_aisle N'WH01'"));
    ASSERT_TRUE(aisles);
    EXPECT_EQ(aisles->rowCount(), 7) << "A01 A02 B01 B02 DS P01 Q";

    const auto brands = ExecuteSQL(QStringLiteral("get_treeview_product N'QRYIMAGE_BRAND', N'ACME', NULL, N'Y'"));
    ASSERT_TRUE(brands);
    EXPECT_EQ(brands->rowCount(), 2) << "GOLDEN and SUNNY have pictures";
}

} // namespace
