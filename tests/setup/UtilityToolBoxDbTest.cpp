// The tool box on the real database: a group's menu lists exactly the tools
// the group holds, whatever group the screen names.
#include "setup/frmUtilityMiscell.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/SignedOnDbFixture.h"

#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// The codes are placed unescaped between quotes in the SQL of SetUp(), so none may contain a
// quote.
const QStringList kFiveTools = {QStringLiteral("BOOKED_STOCK_CORRECTION"), QStringLiteral("PALLET_MERGE"),
                                QStringLiteral("SYNLOCATION"), QStringLiteral("UOM_AMEND"),
                                QStringLiteral("WALK SEQ")};

class UtilityToolBoxDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function. Without
        // this check the inserts would go on against a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A group with the tool box's right and five of its tools; a sixth
        // entry is listed but not granted.
        QString sql = QStringLiteral(
            "insert into user_group (groupid, group_name, access_level) values ('TOOLS5', 'Five tools', 40);"
            "insert into user_profile (user_id, user_name, user_group, access_lvl) values ('TOOLER', 'Tool user', 'TOOLS5', 40);"
            "insert into user_group_menu (groupid, product_code, option_name, grant_flag) "
            "  values ('TOOLS5', 'WMS', 'mnuUtilityMiscell', 'Y');"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
            "  values ('TOOLS5', 'MISCELL_UTILITY_WMS', 'DB_INITIATE', 'N');");
        // One more insert for each tool, joined to the same text, so a single adminExec() prepares
        // the group completely or fails the test.
        for (const QString &tool : kFiveTools)
            sql += QStringLiteral("insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
                                  "values ('TOOLS5', 'MISCELL_UTILITY_WMS', '%1', 'Y');")
                       .arg(tool);
        ASSERT_TRUE(testDb->adminExec(sql));
    }

    // Answers the codes in the order the menu shows them. The group is set after signing on and
    // before the form loads, so a test can let the screen name a group other than the user's own.
    // Row 0 is the heading.
    QStringList menuCodes(const QString &user, const QString &group)
    {
        signOnSession(user, QString());
        session.User_Group = group;
        auto form = std::make_unique<frmUtilityMiscell>();
        form->Load();
        QStringList codes;
        for (int row = 1; row < form->menuGrid()->Rows(); ++row) {
            // Column 0 must number the rows 1, 2, 3 without a gap.
            EXPECT_EQ(form->menuGrid()->TextMatrix(row, 0), QString::number(row));
            codes << form->menuGrid()->TextMatrix(row, 1);
        }
        // The form goes first, then whatever it left for deferred deletion, so nothing of it
        // survives into a later step or the teardown.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return codes;
    }
};

TEST_F(UtilityToolBoxDbTest, AMemberSeesExactlyTheToolsOfTheGroup)
{
    const QStringList codes = menuCodes(QStringLiteral("TOOLER"), QStringLiteral("TOOLS5"));
    // Compared as sets because the order does not matter here. A set hides repeats, which is why
    // the size is checked as well.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), QSet<QString>(kFiveTools.begin(), kFiveTools.end()));
    EXPECT_EQ(codes.size(), kFiveTools.size()) << "each tool once";
}

TEST_F(UtilityToolBoxDbTest, NamingAnotherGroupListsOnlyTheUsersOwnTools)
{
    // The administrators hold every tool; the member still gets the group's five.
    const QStringList codes = menuCodes(QStringLiteral("TOOLER"), QStringLiteral("ADMINISTRATORS"));
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), QSet<QString>(kFiveTools.begin(), kFiveTools.end()));
}

TEST_F(UtilityToolBoxDbTest, TheAdministratorsHoldEveryToolOfTheList)
{
    const QStringList codes = menuCodes(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"));
    // The expected number is read from the table, so a tool added to the list does not break the
    // test as long as the administrators are granted it.
    EXPECT_EQ(codes.size(), scalar(QStringLiteral("select count(*) from parameter "
                                                  "where param_group = 'MISCELL_UTILITY_WMS' and active_flag = 'Y'"))
                                .toInt());
    // This is the code TOOLS5 holds with grant flag 'N'. Its presence here shows that the flag,
    // not a missing entry, keeps it out of the five-tool menus.
    EXPECT_TRUE(codes.contains(QStringLiteral("DB_INITIATE")));
}

// The group travels as the fourth argument. For this list it must not filter: the answer has as
// many rows as the table has active ones.
TEST_F(UtilityToolBoxDbTest, OtherCodeListsStillIgnoreTheGroup)
{
    signOnSession(QStringLiteral("TOOLER"), QString());
    const auto withGroup = ExecuteSQL(Procedure_Call_Text(QStringLiteral("parameter_get"))
                                          .arg(QStringLiteral("GROUP_ACCESS"), TypeCode::C)
                                          .arg(QString(), TypeCode::C)
                                          .arg(QStringLiteral("DESC"), TypeCode::C)
                                          .arg(QStringLiteral("TOOLS5"), TypeCode::C)
                                          .text());
    ASSERT_TRUE(withGroup.has_value());
    EXPECT_EQ(withGroup->rowCount(),
              scalar(QStringLiteral("select count(*) from parameter where param_group = 'GROUP_ACCESS' and active_flag = 'Y'"))
                  .toInt());
}

// A lowest-unit change on the real database: the packing is read again, so
// the screen shows the new unit and refuses the same change a second time;
// the database refuses it too.
TEST_F(UtilityToolBoxDbTest, ALowestUnitChangeIsMadeOnceAndThePackingShowsTheNewUnit)
{
    signOnSession(QStringLiteral("ADMIN"), QString());
    session.User_Group = QStringLiteral("ADMINISTRATORS");
    auto form = std::make_unique<frmUtilityMiscell>();
    form->Load();
    // If the tool is missing, the loop stops at Rows() and the assertion below ends the test
    // before an invalid row is selected.
    int row = 1;
    while (row < form->menuGrid()->Rows() && form->menuGrid()->TextMatrix(row, 1) != QLatin1String("UOM_AMEND"))
        ++row;
    ASSERT_LT(row, form->menuGrid()->Rows());
    // grdMenu_Click() takes no argument, so the row has to be made current first.
    form->menuGrid()->setRow(row);
    form->grdMenu_Click();
    ctl<LookupCombo>(form.get(), "cboCode")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form.get(), "cboItem")->setEditText(QStringLiteral("RICE-5KG"));
    ctl<LookupCombo>(form.get(), "cboPacking")->addItem(QStringLiteral("EA"));
    ctl<QLineEdit>(form.get(), "txtUOM")->setText(QStringLiteral("EA"));
    ctl<QTabBar>(form.get(), "tabUOM")->setCurrentIndex(1);
    auto *newUom = ctl<LookupCombo>(form.get(), "cboNewUOM");
    // findText() answers -1 for a missing unit, and selecting index -1 would silently leave no
    // unit chosen.
    ASSERT_GE(newUom->findText(QStringLiteral("PCS")), 0) << "the unit list comes from the database";
    newUom->setCurrentIndex(newUom->findText(QStringLiteral("PCS")));
    ctl<QLineEdit>(form.get(), "txtCur2NewQty")->setText(QStringLiteral("10"));

    form->cmdUpdate_Click();
    // The mask leaves the icon part of the style, so the buttons of the box do not matter.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information) << messages.lastBox().text.toStdString();
    // The field was set to EA above; showing PCS proves that it was refreshed after the update.
    EXPECT_EQ(ctl<QLineEdit>(form.get(), "txtUOM")->text(), QStringLiteral("PCS"));
    EXPECT_EQ(scalar(QStringLiteral("select pkg_qty || ' ' || uom from product_uom "
                                    "where client = 'ACME' and item_no = 'RICE-5KG' and packing = 'EA'")),
              QStringLiteral("10 PCS"));

    // Nothing is entered again. The old unit is now PCS and so is the chosen new one, which the
    // screen refuses. Had the field kept EA, the pair would still differ and this check would let
    // it through.
    form->cmdUpdate_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Old and New UOM cannot be the same."));
    // Exactly one row may be marked as the lowest unit: the change must move the mark, not add a
    // second one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from product_uom where client = 'ACME' and item_no = 'RICE-5KG' "
                                    "and lowest_uom = 'Y'")),
              QStringLiteral("1"));
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
