/*
 * Checks the label dialog from its opening to the printed or previewed report. The dialog lists a
 * client's label templates from the database, keeps the template of the clicked row, and passes
 * its input boxes and two widget tags to the report as numbered parameters. The fixture fills
 * those boxes and tags first, as the calling screen would, and then acts on the dialog while it is
 * open. The preview tick decides whether a report window opens or a printer job starts.
 */
#include "output/DirectLabelUtility.h"
#include "output/MailTestSupport.h"

#include "core/FlexGrid.h"
#include "core/ScreenFramework.h"
#include "support/GridLayoutAnswer.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class LabelUtilityTest : public MailReportTest
{
protected:
    void SetUp() override
    {
        MailReportTest::SetUp();
        // The dialog is a member and so is already built when this runs; the layout answer is in
        // place before a test opens it.
        answerGridLayout(db, {{QVariant(), QStringLiteral("Label"), 30, QStringLiteral("L")}, {QVariant(), QStringLiteral("Template"), 30, QStringLiteral("L")}});
        // What the sales order screen hands in.
        setTag(test::child<QLineEdit>(&dlg, "txtOrderNo"), QStringLiteral("ACME"));
        // The tags carry values with no box of their own: the order number's tag holds the client,
        // which becomes parameter 1 and the filter of the template query, and the grid's tag
        // becomes parameter 2.
        setTag(test::child<FlexGrid>(&dlg, "Grid"), QStringLiteral("SALESORDER"));
        test::child<QLineEdit>(&dlg, "txtOrderNo")->setText(QStringLiteral("SO0001"));
        test::child<QLineEdit>(&dlg, "txtLineNo")->setText(QStringLiteral("3"));
        test::child<QLineEdit>(&dlg, "txtItemNo")->setText(QStringLiteral("A-100"));
        test::child<QLineEdit>(&dlg, "txtLabelRequired")->setText(QStringLiteral("12"));
    }

    // Work on the open dialog goes into act. Whatever the later checks need is copied into local
    // variables there.
    void run(const std::function<void()> &act) { runInModal(&dlg, act); }
    void clickRow(int row) { clickGridRow(test::child<FlexGrid>(&dlg, "Grid"), row); }

    frmLabelUtility dlg;
};

} // namespace

TEST_F(LabelUtilityTest, ListsTheClientsLabelTemplatesAndPrintsTheChosenOne)
{
    // The second row has a description but only blanks as its template, so it should be dropped
    // from the list.
    db.answer(QStringLiteral("client_parameter_list_get"),
              {QStringLiteral("param_code"), QStringLiteral("Param_desc"), QStringLiteral("param_value")},
              {{QStringLiteral("CARTON"), QStringLiteral("Carton label"), QStringLiteral("Alert.rpt")},
               {QStringLiteral("NOFILE"), QStringLiteral("Described only"), QStringLiteral("  ")},
               {QStringLiteral("ITEM"), QStringLiteral("Item label"), QStringLiteral("Item.rpt")}});
    int rows = 0;
    bool previewed = false;
    run([&] {
        // The count includes the heading row: two usable templates and the heading make 3.
        rows = test::child<FlexGrid>(&dlg, "Grid")->Rows();
        // Row 0 is the heading, so row 1 is the carton label with Alert.rpt.
        clickRow(1);
        test::child<QLineEdit>(&dlg, "txtPrefix")->setText(QStringLiteral("CT"));
        test::child<QPushButton>(&dlg, "cmdPrint")->click();
        // The preview box starts ticked, so this click should open a report window and not print.
        previewed = Report_Engine().Report_Window() != nullptr;
    });
    EXPECT_EQ(db.callsTo(QStringLiteral("client_parameter_list_get")).value(0),
              QStringLiteral("client_parameter_list_get  N'ACME', NULL,  N'CLIENT_LABEL'"));
    EXPECT_EQ(rows, 3) << "the row without a template is not listed";
    // The chosen template can still be read after the dialog has closed.
    EXPECT_EQ(dlg.selectedLabelTemplate(), QStringLiteral("Alert.rpt"));
    EXPECT_TRUE(previewed);
    // Start number left blank is passed as it stands.
    EXPECT_EQ(parameters(), (QList<QPair<int, QString>>{{1, QStringLiteral("ACME")},
                                                         {2, QStringLiteral("SALESORDER")},
                                                         {3, QStringLiteral("SO0001")},
                                                         {4, QStringLiteral("3")},
                                                         {5, QStringLiteral("CT")},
                                                         {6, QString()},
                                                         {7, QStringLiteral("12")}}));

    // Unticked, the label goes to the printer.
    Close_Report_Window();
    test::child<QCheckBox>(&dlg, "chkPreview")->setChecked(false);
    // The handler is called directly on the closed dialog. It works without another row click
    // because the earlier choice is kept, and the single job shows that the preview before it
    // printed nothing.
    dlg.cmdPrint_Click();
    EXPECT_EQ(printers.jobs, 1);
}

TEST_F(LabelUtilityTest, NothingIsPrintedBeforeALabelIsChosen)
{
    // The columns are answered but no rows, as for a client without label templates.
    db.answer(QStringLiteral("client_parameter_list_get"),
              {QStringLiteral("param_code"), QStringLiteral("Param_desc"), QStringLiteral("param_value")}, {});
    int rows = 0;
    run([&] {
        rows = test::child<FlexGrid>(&dlg, "Grid")->Rows();
        // Only the heading row exists, and clicking it must not count as choosing a label.
        clickRow(0);
        test::child<QPushButton>(&dlg, "cmdPrint")->click();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select Required Label")});
    EXPECT_EQ(Report_Engine().Report_Window(), nullptr);
    EXPECT_EQ(printers.jobs, 0);
    // Shows the starting state of the tick, which the other test relies on for its preview.
    EXPECT_TRUE(test::child<QCheckBox>(&dlg, "chkPreview")->isChecked());
}
