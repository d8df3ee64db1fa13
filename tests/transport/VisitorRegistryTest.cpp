// The visitor registry: a visitor ID typed after another visit was shown
// never travels with that visit's row ID (neither to the read nor to the
// save), a saved new visit is changed, not doubled, by the next save, typed
// moments travel with their time, and the visit-code list leaves remarks
// that were written alone.
#include "transport/frmVisitorRegistry.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

TEST(VisitorRowId, TravelsOnlyWithTheVisitorIdOfTheVisitShown)
{
    const struct
    {
        const char *row, *shown, *typed, *sent;
    } cases[] = {
        {"7", "V100", "V100", "7"},  // the visit shown
        {"7", "V100", " v100 ", "7"}, // as typed in lower case
        {"7", "", "", "7"},          // a grid click: the row ID alone
        {"7", "V100", "V200", ""},   // another visitor typed over it
        {"", "", "V200", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(visitor::rowIdToSend(QString::fromLatin1(c.row), QString::fromLatin1(c.shown), QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.sent))
            << c.typed;
}

TEST(VisitorMoments, TypedMomentsKeepTheirTime)
{
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    const struct
    {
        const char *typed;
        const char *sent; // nullptr: refused
    } cases[] = {{"14/12/2026 09:30", "2026-12-14 09:30"}, {"14/12/2026", "2026-12-14"},
                 {"2026-12-14 17:05", "2026-12-14 17:05"}, {"", ""}, {"  ", ""},
                 {"tomorrow", nullptr}, {"32/12/2026 09:30", nullptr}};
    for (const auto &c : cases) {
        const auto sent = visitor::sentMoment(QString::fromLatin1(c.typed));
        if (c.sent)
            EXPECT_EQ(sent.value_or(QStringLiteral("<refused>")), QString::fromLatin1(c.sent)) << c.typed;
        else
            EXPECT_FALSE(sent.has_value()) << c.typed;
    }
}

const QStringList kVisitColumns = {
    QStringLiteral("row_id"),       QStringLiteral("visitor_id"), QStringLiteral("visitor_name"),
    QStringLiteral("company_name"), QStringLiteral("pass_id"),    QStringLiteral("arrival_date"),
    QStringLiteral("depart_date"),  QStringLiteral("person_visit"), QStringLiteral("visit_code"),
    QStringLiteral("Vehicle_no"),   QStringLiteral("gender"),     QStringLiteral("Remark")};

class VisitorRegistryTest : public ScreenFixture
{
protected:
    frmVisitorRegistry *openRegistry()
    {
        db.answer(QStringLiteral("visitor_registry_get"), kVisitColumns,
                  {{7, QStringLiteral("V100"), QStringLiteral("Vera Tan"), QStringLiteral("Beta"), QStringLiteral("P1"),
                    QDateTime(QDate::currentDate(), QTime(9, 30)), QVariant(), QStringLiteral("Ops"),
                    QStringLiteral("MEETING"), QString(), QStringLiteral("Female"), QStringLiteral("Quarterly review")}});
        return open<frmVisitorRegistry>(QStringLiteral("frmVisitorRegistry"), QStringLiteral("mnuVisitorRegistry"));
    }
    // The row ID and visitor ID of each one-visit read (the list reads carry an option).
    QStringList visitReads() const
    {
        QStringList reads;
        for (const QString &call : db.callsTo(QStringLiteral("visitor_registry_get"))) {
            const QStringList values = literalsOf(call);
            if (!values.contains(QStringLiteral("PENDING")) && !values.contains(QStringLiteral("CLOSED"))
                && !values.contains(QStringLiteral("ALL")))
                reads << values.mid(1, 2).join(u'|');
        }
        return reads;
    }
};

TEST_F(VisitorRegistryTest, AVisitorIdTypedAfterAVisitWasShownTravelsWithoutItsRowId)
{
    auto *form = openRegistry();
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
    auto *visitorId = ctl<QLineEdit>(form, "txtVisitorID");
    EXPECT_EQ(visitorId->text(), QStringLiteral("V100"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboGender")->currentText(), QStringLiteral("Female"));
    visitorId->clear();
    typeText(visitorId, QStringLiteral("v200"));
    pressKey(visitorId, Qt::Key_Return);
    EXPECT_EQ(visitReads(), (QStringList{QStringLiteral("7|NULL"), QStringLiteral("NULL|V200")}));

    // A save of the form now shows V100 again (the recorded answer), so the
    // visit's own ID goes back with it; typed over, a new visit is recorded.
    db.answer(QStringLiteral("visitor_registry_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("row_id")},
              {{0, QStringLiteral("Visit of V300 saved."), QString(), 12}});
    visitorId->clear();
    typeText(visitorId, QStringLiteral("V300"));
    form->cmdSave();
    form->cmdSave();
    const QStringList saves = db.callsTo(QStringLiteral("visitor_registry_update"));
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(literalsOf(saves[0]).value(1), QStringLiteral("V300"));
    EXPECT_EQ(literalsOf(saves[0]).last(), QStringLiteral("NULL")); // not visit 7's
    EXPECT_EQ(literalsOf(saves[1]).last(), QStringLiteral("12"));   // the visit just saved, not a second one
}

// A typed visitor ID that finds no visit is said and leaves nothing of the
// visit shown before: no company, pass, vehicle, person or times of Vera
// Tan's visit stay on screen, and a save does not record them as a new visit
// of the ID typed.
TEST_F(VisitorRegistryTest, AVisitorIdThatFindsNoVisitLeavesNothingOfTheLastOne)
{
    auto *form = openRegistry();
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
    ASSERT_EQ(ctl<QLineEdit>(form, "txtPassID")->text(), QStringLiteral("P1"));
    db.clearAnswers();
    db.answer(QStringLiteral("visitor_registry_get"), kVisitColumns, {});
    auto *visitorId = ctl<QLineEdit>(form, "txtVisitorID");
    visitorId->clear();
    typeText(visitorId, QStringLiteral("V999"));
    messages.clear();
    pressKey(visitorId, Qt::Key_Return);
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), "Visitor V999 not found.");
    EXPECT_EQ(visitorId->text(), QStringLiteral("V999"));
    for (const char *box : {"txtVisitorName", "txtEntityName", "txtPassID", "txtVehicleNo", "txtArrival", "txtDepart",
                            "txtPersonVisit", "txtRemark"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box << ": " << ctl<QLineEdit>(form, box)->text().toStdString();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboVisitCode")->currentText().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboGender")->currentText().isEmpty());

    db.answer(QStringLiteral("visitor_registry_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("row_id")},
              {{-1, QStringLiteral("Error! Visitor name is required."), QStringLiteral("V999"), QVariant()}});
    form->cmdSave();
    const QStringList saves = db.callsTo(QStringLiteral("visitor_registry_update"));
    ASSERT_EQ(saves.size(), 1);
    const QStringList sent = literalsOf(saves[0]);
    for (const QString &kept : {QStringLiteral("Vera Tan"), QStringLiteral("Beta"), QStringLiteral("P1"),
                                QStringLiteral("Ops"), QStringLiteral("MEETING"), QStringLiteral("Quarterly review")})
        EXPECT_FALSE(sent.contains(kept)) << kept.toStdString() << " of the last visit was sent";
    EXPECT_EQ(sent.last(), QStringLiteral("NULL")); // no row ID of the last visit
}

TEST_F(VisitorRegistryTest, TheVisitCodeListLeavesWrittenRemarks)
{
    auto *form = openRegistry();
    ASSERT_NE(form, nullptr);
    db.answer(QStringLiteral("parameter_get"),
              {QStringLiteral("param_code"), QStringLiteral("param_desc"), QStringLiteral("Param_desc")},
              {{QStringLiteral("DELIVERY"), QStringLiteral("Delivery"), QStringLiteral("Delivery")}});
    auto *remark = ctl<QLineEdit>(form, "txtRemark");
    remark->setText(QStringLiteral("Brings the new forklift"));
    form->cboVisitCode_DropDown(); // the lookup lists nothing: no choice
    EXPECT_EQ(remark->text(), QStringLiteral("Brings the new forklift"));
}

} // namespace
