/*
 * Runs the report catalogue's stored procedures on a demo database and checks the rows, statuses
 * and refusal texts they answer. Procedure calls go through as(), which signs the user on before
 * sending the text, so one test can compare what users of different levels get. saveReport()
 * builds on it and returns either the report's ID or a text beginning with "refused: ". Tests that
 * need a report create it first and pass its ID or name on, so the statements within a test depend
 * on their order.
 */
#include "OutputTestSupport.h"

#include "core/SqlDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

// The catalogue procedures against the demo database: ADMIN (level 50,
// ADMINISTRATORS), SUPER1 (40, SUPERVISORS), CLERK1 (30, CLERKS).
class ReportCatalogueDbTest : public wms::test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // GoogleTest's skip and fatal failure only leave the function they stand in, so control
        // comes back here after a base SetUp that gave up. Without this return the grant below
        // would use testDb although the base had not finished its work.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The report setup screen's right given to the clerks: what each level
        // may save is what these tests show.
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuDefineRpt")));
    }
    // Signs on again for every query, so consecutive statements of a test may belong to different
    // users. A failed query counts as a test failure and gives an empty ResultSet; the test then
    // goes on, and a check for zero rows cannot hide the failure because it is already recorded.
    ResultSet as(const QString &user, const QString &text)
    {
        EXPECT_TRUE(signOnAs(user, QStringLiteral("WS01")));
        DbError error;
        auto rows = db->query(text, &error);
        EXPECT_TRUE(rows.has_value()) << text.toStdString() << ": " << error.description.toStdString();
        return rows.value_or(ResultSet());
    }
    // Reads the first row only and keeps the status as text: the tests compare it with "0" for a
    // change that was made and "-1" for one that was refused.
    static QString status(const ResultSet &rows) { return rows.text(0, u"SQLstatus"); }
    // Keeps the rows in the order of the answer, so a comparison with a QStringList checks the
    // sorting as well as the values. An answer without rows gives an empty list.
    static QStringList column(const ResultSet &rows, const char *name)
    {
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.text(r, QString::fromLatin1(name));
        return values;
    }
    // An empty id is sent as a bare NULL and creates a report, while a given id is quoted and
    // addresses an existing one. The other values go between the quotes as they are, so names used
    // here must not contain an apostrophe.
    QString saveReport(const QString &user, const QString &type, const QString &name, const QString &id = {})
    {
        // The four values are filled in by one arg() call, which replaces the placeholders in a
        // single pass; a percent sign inside a value is therefore not taken for a placeholder.
        // Template, group and description are the same for all reports saved this way.
        const ResultSet rows = as(user, QStringLiteral("system_report_master_update N'%1', %2, N'%3', N'%4', N'STOCK', "
                                                       "N'Stock.rpt', NULL, N'Stock by location'")
                                            .arg(user, id.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'%1'").arg(id),
                                                 type, name));
        // Both outcomes share one return value, so callers test for the prefix "refused" before
        // they use the text as an ID, or compare the whole refusal message.
        return status(rows) == QLatin1String("0") ? rows.text(0, u"report_id") : QStringLiteral("refused: ") + rows.text(0, u"sqlmsg");
    }
};

// system_report_get answers in two shapes. With REPORTMENU as fifth argument the columns are
// numbered, col_2 being the report name and col_5 the template; without it they have names such as
// param_code and template_name.
TEST_F(ReportCatalogueDbTest, TheMenuListsOnlyWhatTheUsersGroupMayRun)
{
    EXPECT_EQ(column(as(QStringLiteral("SUPER1"), QStringLiteral("system_report_group_get N'SUPERVISORS'")), "Report Group"),
              (QStringList{QStringLiteral("INVENTORY"), QStringLiteral("LABELS"), QStringLiteral("SYSTEM ADMINISTRATION")}));
    // The sixth argument picks the menu group. "All Reports" gives the clerk two reports and none
    // of the three administration reports that the ADMIN call below receives.
    const ResultSet all = as(QStringLiteral("CLERK1"),
                             QStringLiteral("system_report_get N'CLERK1', NULL, NULL, NULL, N'REPORTMENU', N'All Reports'"));
    EXPECT_EQ(column(all, "col_2"), (QStringList{QStringLiteral("Label Definitions"), QStringLiteral("Stock By Location")}));
    EXPECT_EQ(all.text(0, u"col_5"), QStringLiteral("Label Definitions.rpt"));
    const ResultSet admin = as(QStringLiteral("ADMIN"), QStringLiteral(
        "system_report_get N'ADMIN', NULL, NULL, NULL, N'REPORTMENU', N'SYSTEM ADMINISTRATION'"));
    EXPECT_EQ(column(admin, "col_2"), (QStringList{QStringLiteral("Data Repair Log"), QStringLiteral("Report Catalogue"),
                                                 QStringLiteral("Report History")}));

    // The definition form: one row per parameter, and nothing for a report the group may not run.
    const ResultSet history = as(QStringLiteral("SUPER1"), QStringLiteral("system_report_get N'SUPER1', NULL, N'Report History'"));
    EXPECT_EQ(column(history, "param_code"), (QStringList{QStringLiteral("DATE FROM"), QStringLiteral("DATE TO"),
                                                         QStringLiteral("USER ID")}));
    // Row 0 is the DATE FROM parameter, so the type DATE and the flag M belong to that one; the
    // template name is read from the same row.
    EXPECT_EQ(history.text(0, u"template_name"), QStringLiteral("Report History.rpt"));
    EXPECT_EQ(history.text(0, u"param_type"), QStringLiteral("DATE"));
    EXPECT_EQ(history.text(0, u"param_flag"), QStringLiteral("M"));
    // The supervisor's call above found this report under the same name, so the empty answer comes
    // from the clerk's group and not from an unknown name.
    EXPECT_EQ(as(QStringLiteral("CLERK1"), QStringLiteral("system_report_get N'CLERK1', NULL, N'Report History'")).rowCount(), 0);
}

// A report just saved has no parameters yet, but its definition must still arrive: one row carries
// the report's own fields and leaves param_code empty, so the report_id can be read from row 0 as
// usual.
TEST_F(ReportCatalogueDbTest, AReportWithoutParametersAnswersOneRow)
{
    const QString id = saveReport(QStringLiteral("CLERK1"), QStringLiteral("SITE REPORTS"), QStringLiteral("ACME Stock"));
    ASSERT_FALSE(id.startsWith(QStringLiteral("refused"))) << id.toStdString();
    const ResultSet definition = as(QStringLiteral("CLERK1"), QStringLiteral(
        "system_report_get N'CLERK1', N'SITE REPORTS', N'ACME Stock'"));
    ASSERT_EQ(definition.rowCount(), 1);
    EXPECT_EQ(definition.text(0, u"report_id"), id);
    EXPECT_TRUE(definition.text(0, u"param_code").isEmpty());
    // Here the type in the second argument narrows the menu, and the new report is the only one
    // listed under it.
    EXPECT_EQ(column(as(QStringLiteral("CLERK1"), QStringLiteral(
                         "system_report_get N'CLERK1', N'SITE REPORTS', NULL, NULL, N'REPORTMENU'")), "col_2"),
              QStringList{QStringLiteral("ACME Stock")});
}

// The type of a report decides who may save it: the clerk (level 30) succeeds with SITE REPORTS,
// while for the other type used here the supervisor (40) is refused and the administrator (50)
// gets through.
TEST_F(ReportCatalogueDbTest, SavingReportsFollowsTheRightsOfTheirType)
{
    EXPECT_FALSE(saveReport(QStringLiteral("CLERK1"), QStringLiteral("SITE REPORTS"), QStringLiteral("Site One")).startsWith(
        QStringLiteral("refused")));
    EXPECT_EQ(saveReport(QStringLiteral("SUPER1"), QStringLiteral("VANTREL REPORTS"), QStringLiteral("Standard One")),
              QStringLiteral("refused: Error! Your access level does not allow changes to this report type."));
    // This ID is used down to the end of the test, for the attempted rename and for both deletes,
    // so a refusal has to stop the test here.
    const QString id = saveReport(QStringLiteral("ADMIN"), QStringLiteral("VANTREL REPORTS"), QStringLiteral("Standard One"));
    ASSERT_FALSE(id.startsWith(QStringLiteral("refused"))) << id.toStdString();
    // The same name under another type, a name already used, a report ID nobody has.
    EXPECT_EQ(saveReport(QStringLiteral("ADMIN"), QStringLiteral("SITE REPORTS"), QStringLiteral("Standard One")),
              QStringLiteral("refused: Error! The report belongs to another report type."));
    // With an ID the call is an update: it tries to rename Standard One to the name of a report
    // that the demo database already has.
    EXPECT_EQ(saveReport(QStringLiteral("ADMIN"), QStringLiteral("VANTREL REPORTS"), QStringLiteral("Report History"), id),
              QStringLiteral("refused: Error! Report Name already used."));
    EXPECT_EQ(saveReport(QStringLiteral("ADMIN"), QStringLiteral("VANTREL REPORTS"), QStringLiteral("Standard Two"),
                         QStringLiteral("99999")),
              QStringLiteral("refused: Error! Report ID not found."));
    // Written out in full because saveReport() always sends Stock.rpt, and this case needs a
    // template name with another ending.
    const ResultSet badTemplate = as(QStringLiteral("ADMIN"), QStringLiteral(
        "system_report_master_update N'ADMIN', NULL, N'SITE REPORTS', N'X', NULL, N'x.txt', NULL, NULL"));
    EXPECT_EQ(badTemplate.text(0, u"sqlmsg"), QStringLiteral("Report Template invalid."));

    // Deleting takes the report's access rows with it.
    ASSERT_EQ(status(as(QStringLiteral("ADMIN"), QStringLiteral(
                  "report_access_update N'ADMIN', N'REPORT', N'Standard One', N'CLERKS', N'CLERKS'"))),
              QStringLiteral("0"));
    // ID, type and name are the same as in the administrator's call below, so only the user makes
    // the difference. The refused delete must leave the report in place for that next call.
    EXPECT_EQ(status(as(QStringLiteral("SUPER1"), QStringLiteral(
                  "system_report_master_delete N'SUPER1', N'%1', N'VANTREL REPORTS', N'Standard One'").arg(id))),
              QStringLiteral("-1"));
    EXPECT_EQ(status(as(QStringLiteral("ADMIN"), QStringLiteral(
                  "system_report_master_delete N'ADMIN', N'%1', N'VANTREL REPORTS', N'Standard One'").arg(id))),
              QStringLiteral("0"));
    // CLERKS was given access before the delete, so there was a row to lose; without that step an
    // empty answer would show nothing.
    EXPECT_EQ(as(QStringLiteral("ADMIN"), QStringLiteral("get_report_access N'VANTREL REPORTS', N'Standard One'")).rowCount(), 0);
}

// The fourth argument of report_access_update lists the groups that shall have the report, the
// fifth the groups the save decides about. A group in the fifth list but not in the fourth loses
// its access, unless its level is above the user's.
TEST_F(ReportCatalogueDbTest, SavingAccessKeepsTheGroupsTheUserMayNotManage)
{
    const QString id = saveReport(QStringLiteral("CLERK1"), QStringLiteral("SITE REPORTS"), QStringLiteral("Site Stock"));
    ASSERT_FALSE(id.startsWith(QStringLiteral("refused")));
    // The administrators (level 50) were given the report by an administrator.
    ASSERT_EQ(status(as(QStringLiteral("ADMIN"), QStringLiteral(
                  "report_access_update N'ADMIN', N'REPORT', N'Site Stock', N'ADMINISTRATORS;SUPERVISORS', "
                  "N'ADMINISTRATORS;SUPERVISORS;CLERKS'"))),
              QStringLiteral("0"));
    // A supervisor (level 40) sees and saves only groups up to level 40, and
    // even a forged list cannot take the administrators' row away.
    const ResultSet saved = as(QStringLiteral("SUPER1"), QStringLiteral(
        "report_access_update N'SUPER1', N'REPORT', N'Site Stock', N'CLERKS', N'SUPERVISORS;CLERKS;ADMINISTRATORS'"));
    // Before this save the rows were ADMINISTRATORS and SUPERVISORS. CLERKS is added, SUPERVISORS
    // is dropped as offered but not chosen, and ADMINISTRATORS stays because level 50 is above the
    // supervisor's 40, which leaves the two rows read back below.
    EXPECT_EQ(status(saved), QStringLiteral("0"));
    EXPECT_EQ(saved.text(0, u"sqlmsg2"), QStringLiteral("2 groups"));
    EXPECT_EQ(column(as(QStringLiteral("SUPER1"), QStringLiteral("get_report_access N'SITE REPORTS', N'Site Stock'")),
                     "User_Group"),
              (QStringList{QStringLiteral("ADMINISTRATORS"), QStringLiteral("CLERKS")}));
    // The access kind must match the report's type.
    EXPECT_EQ(status(as(QStringLiteral("ADMIN"), QStringLiteral(
                  "report_access_update N'ADMIN', N'DADARI', N'Site Stock', N'CLERKS', N'CLERKS'"))),
              QStringLiteral("-1"));
    // The save first takes the access rows away: the supervisor's removal
    // leaves the administrators' row, and a report of another type is not found.
    EXPECT_EQ(status(as(QStringLiteral("SUPER1"), QStringLiteral("delete_report_access N'Site Stock', N'DADARI REPORTS'"))),
              QStringLiteral("-1"));
    const ResultSet removed = as(QStringLiteral("SUPER1"), QStringLiteral("delete_report_access N'Site Stock', N'SITE REPORTS'"));
    EXPECT_EQ(status(removed), QStringLiteral("0"));
    // The number is not that of the rows taken away: ADMINISTRATORS and CLERKS stood before, and
    // only CLERKS goes.
    EXPECT_EQ(removed.text(0, u"sqlmsg2"), QStringLiteral("2 groups"));
    EXPECT_EQ(column(as(QStringLiteral("SUPER1"), QStringLiteral("get_report_access N'SITE REPORTS', N'Site Stock'")),
                     "User_Group"),
              (QStringList{QStringLiteral("ADMINISTRATORS")}));
}

TEST_F(ReportCatalogueDbTest, ParametersAppendReplaceAndDeleteFromThePlaceChosen)
{
    const QString id = saveReport(QStringLiteral("CLERK1"), QStringLiteral("SITE REPORTS"), QStringLiteral("Site Moves"));
    ASSERT_FALSE(id.startsWith(QStringLiteral("refused")));
    // Sends one parameter row as CLERK1. The place goes in without quotes, so callers pass either
    // a number or the word NULL, which appends. An empty fixed value becomes NULL too. In the
    // procedure's text the fixed value comes before the flag, the other way round than in the
    // lambda's arguments.
    auto detail = [&](const QString &code, const QString &seq, const QString &flag, const QString &fixed = {}) {
        return as(QStringLiteral("CLERK1"), QStringLiteral("system_report_detail_update N'CLERK1', N'%1', N'%2', %3, %4, N'%5'")
                                                 .arg(id, code, seq, fixed.isEmpty() ? QStringLiteral("NULL")
                                                                                     : QStringLiteral("N'%1'").arg(fixed),
                                                      flag));
    };
    EXPECT_EQ(status(detail(QStringLiteral("CLIENT"), QStringLiteral("NULL"), QStringLiteral("M"))), QStringLiteral("0"));
    EXPECT_EQ(status(detail(QStringLiteral("DATE FROM"), QStringLiteral("NULL"), QStringLiteral("O"))), QStringLiteral("0"));
    // Two parameters exist, so place 3 is the next free one and naming it appends just as NULL
    // does.
    EXPECT_EQ(status(detail(QStringLiteral("DATE TO"), QStringLiteral("3"), QStringLiteral("F"), QStringLiteral("2026-12-31"))),
              QStringLiteral("0"));
    // Place 2 is taken by DATE FROM, which USER ID replaces; the list still has three entries.
    EXPECT_EQ(status(detail(QStringLiteral("USER ID"), QStringLiteral("2"), QStringLiteral("D"))), QStringLiteral("0"));
    // With three entries the next free place is 4, so place 6 is refused.
    EXPECT_EQ(detail(QStringLiteral("ITEM"), QStringLiteral("6"), QStringLiteral("O")).text(0, u"sqlmsg"),
              QStringLiteral("Error! Parameters cannot be inserted between others."));
    // This call and the next use NULL as place, which is accepted elsewhere, so each refusal is
    // due to the code or the flag alone.
    EXPECT_EQ(detail(QStringLiteral("NO SUCH"), QStringLiteral("NULL"), QStringLiteral("O")).text(0, u"sqlmsg"),
              QStringLiteral("Error! Unknown parameter code."));
    EXPECT_EQ(detail(QStringLiteral("ITEM"), QStringLiteral("NULL"), QStringLiteral("X")).text(0, u"sqlmsg"),
              QStringLiteral("Error! Flag must be O, M, F or D."));

    const ResultSet list = as(QStringLiteral("CLERK1"), QStringLiteral(
        "system_report_get N'CLERK1', N'SITE REPORTS', N'Site Moves', NULL, N'REPORTPARAM'"));
    // In the REPORTPARAM listing col_2 is the parameter code, not the report name. The three
    // refused calls have left no trace in the list.
    EXPECT_EQ(column(list, "col_2"), (QStringList{QStringLiteral("CLIENT"), QStringLiteral("USER ID"), QStringLiteral("DATE TO")}));
    EXPECT_EQ(list.text(2, u"col_4"), QStringLiteral("2026-12-31"));
    // A place in the fourth argument narrows REPORTPARAM to that one parameter, and the answer
    // then uses the named columns.
    const ResultSet one = as(QStringLiteral("CLERK1"), QStringLiteral(
        "system_report_get N'CLERK1', N'SITE REPORTS', N'Site Moves', N'2', N'REPORTPARAM'"));
    ASSERT_EQ(one.rowCount(), 1);
    EXPECT_EQ(one.text(0, u"param_code"), QStringLiteral("USER ID"));
    EXPECT_TRUE(one.text(0, u"fixed_value").isEmpty()) << "a fixed value only stays with the flag F";

    // Deleting the second takes the third with it; a code that does not match its place deletes nothing.
    EXPECT_EQ(status(as(QStringLiteral("CLERK1"), QStringLiteral(
                  "system_report_detail_delete N'CLERK1', N'%1', N'CLIENT', N'2'").arg(id))),
              QStringLiteral("-1"));
    // USER ID does stand at place 2, so places 2 and 3 go together, and of CLIENT, USER ID and
    // DATE TO only CLIENT remains.
    EXPECT_EQ(status(as(QStringLiteral("CLERK1"), QStringLiteral(
                  "system_report_detail_delete N'CLERK1', N'%1', N'USER ID', N'2'").arg(id))),
              QStringLiteral("0"));
    EXPECT_EQ(column(as(QStringLiteral("CLERK1"), QStringLiteral(
                         "system_report_get N'CLERK1', N'SITE REPORTS', N'Site Moves', NULL, N'REPORTPARAM'")), "col_2"),
              QStringList{QStringLiteral("CLIENT")});
}

// The same user sends the same statement twice, and only the configured support user changes in
// between, so the step from refusal to success can come from nothing else.
TEST_F(ReportCatalogueDbTest, ParametersOfShippedReportsAreTheSupportUsers)
{
    const ResultSet history = as(QStringLiteral("ADMIN"), QStringLiteral("get_menu_report N'VANTREL REPORTS', N'Report History'"));
    ASSERT_EQ(history.rowCount(), 1);
    // The ID is looked up instead of written into the test. The definition has a row for each
    // parameter, all of the same report, so the first row is enough.
    const QString id = as(QStringLiteral("ADMIN"), QStringLiteral("system_report_get N'ADMIN', N'VANTREL REPORTS', N'Report History'"))
                           .text(0, u"report_id");
    // USER ID already is the third parameter of this report, so the save that succeeds replaces
    // its row and does not lengthen the list.
    const QString text = QStringLiteral("system_report_detail_update N'ADMIN', N'%1', N'USER ID', 3, NULL, N'M'").arg(id);
    EXPECT_EQ(as(QStringLiteral("ADMIN"), text).text(0, u"sqlmsg"),
              QStringLiteral("Error! Parameters of this report type are maintained by the vendor."));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update system_config set cfg_value = 'ADMIN' where cfg_code = 'SUPPORT USER ID'")));
    EXPECT_EQ(status(as(QStringLiteral("ADMIN"), text)), QStringLiteral("0"));
}

} // namespace
