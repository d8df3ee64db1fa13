// Charter lines and vessel loading scans on the recording database: what the
// screens send (a delete names its line kind and is asked first, a pallet ID
// is completed with the pallet suffix, a cancelled time lookup keeps the
// time) and what they show.
#include "core/DateBox.h"
#include "transport/CharterLinesPage.h"
#include "transport/frmNBDespatch.h"
#include "transport/frmPsgrCharter.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// The pallet ID a scan sends: typed as listed (without the suffix), it goes
// as stored; blank stays blank. And a stored ID lists without its suffix.
TEST(VesselLoadingPallet, IdsAreCompletedWithTheSuffixBeforeTheyAreSent)
{
    const QString saved = Program().Pallet_Check_Suffix;
    Program().Pallet_Check_Suffix = QStringLiteral("0");
    struct Case
    {
        const char *typed, *sent;
    };
    for (const Case &c : {Case{"A000000001", "A0000000010"}, Case{" a000000001 ", "A0000000010"}, Case{"", ""},
                          Case{"   ", ""}}) {
        EXPECT_EQ(vesselloading::palletToSend(QString::fromLatin1(c.typed)), QString::fromLatin1(c.sent)) << c.typed;
    }
    EXPECT_EQ(vesselloading::palletShown(QStringLiteral("A0000000010")), QStringLiteral("A000000001"));
    EXPECT_EQ(vesselloading::palletShown(QString()), QString());
    Program().Pallet_Check_Suffix = saved;
}

class CharterScreenTest : public ScreenFixture
{
protected:
    frmPsgrCharter *openCharter()
    {
        auto *form = open<frmPsgrCharter>(QStringLiteral("frmPsgrCharter"), QStringLiteral("mnuPsgrCharter"));
        if (form)
            ctl<LookupCombo>(form, "cboTripNo")->setEditText(QStringLiteral("TRP0000001"));
        return form;
    }
};

// A line delete asks first and names the tab's kind, so that a cargo number
// never removes the passenger of the same number.
TEST_F(CharterScreenTest, ALineDeleteAsksFirstAndSendsItsKind)
{
    auto *form = openCharter();
    ASSERT_NE(form, nullptr);
    for (const char *kind : {"PAX", "GOODS"}) {
        chooseTab(ctl<QTabBar>(form, "tabPage"), QString::fromLatin1(kind));
        ctl<QLineEdit>(form, "txtLine")->setText(QStringLiteral("PSG001"));
        messages.answer(Msg::No);
        form->cmdDelete();
        EXPECT_TRUE(db.callsTo(QStringLiteral("trip_detail_delete")).isEmpty()) << kind;

        ctl<QLineEdit>(form, "txtLine")->setText(QStringLiteral("PSG001"));
        db.answerStatus(QStringLiteral("trip_detail_delete"), 0, QStringLiteral("Line PSG001 deleted."));
        messages.answer(Msg::Yes);
        form->cmdDelete();
        const QStringList sent = db.callsTo(QStringLiteral("trip_detail_delete"));
        ASSERT_EQ(sent.size(), 1) << kind;
        EXPECT_EQ(literalsOf(sent.first()).mid(1),
                  (QStringList{QStringLiteral("TRP0000001"), QStringLiteral("PSG001"), QString::fromLatin1(kind)}));
        db.clearCalls();
    }
}

// Delete on a closed trip is refused on every tab before anything is asked.
TEST_F(CharterScreenTest, DeleteOnAClosedTripIsRefusedOnEveryTab)
{
    auto *form = openCharter();
    ASSERT_NE(form, nullptr);
    for (const char *tab : {"HEADER", "PAX", "GOODS"}) {
        chooseTab(ctl<QTabBar>(form, "tabPage"), QString::fromLatin1(tab));
        ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("CLOSED"));
        form->cmdDelete();
        EXPECT_EQ(messages.texts().last(), QStringLiteral("Trip have been Closed")) << tab;
        EXPECT_EQ(ctl<LookupCombo>(form, "cboTripNo")->currentText(), QStringLiteral("TRP0000001")) << tab;
    }
    EXPECT_TRUE(db.callsTo(QStringLiteral("trip_detail_delete")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("trip_master_cancel")).isEmpty());
}

// Goods take numbers for quantity and weight: a slip is refused on the
// screen and the line stays in its boxes.
TEST_F(CharterScreenTest, AGoodsLineWithAQuantityThatIsNoNumberIsNotSent)
{
    auto *form = openCharter();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("GOODS"));
    ctl<QLineEdit>(form, "txtLine")->setText(QStringLiteral("BOX1"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("two"));
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("trip_detail_charter_update")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty")->text(), QStringLiteral("two"));
}

// A trip read shows the dates it has and a blank for a date it has none of
// (never today's), and its save sends none for it: the trip date (stored
// null by older data) and the completed date of a trip not completed. Only a
// new trip (cleared) starts at today's date.
TEST_F(CharterScreenTest, ATripReadShowsAndSendsTheDatesItHasAndNoneWhereItHasNone)
{
    struct Case
    {
        const char *what;
        QVariant tripDate, completed;
        const char *tripSent, *completedSent;
    } cases[] = {{"not completed", QVariant(QDate(2026, 11, 28)), QVariant(), "{d'2026-11-28'}", "NULL"},
                 {"completed", QVariant(QDate(2026, 11, 28)), QVariant(QDate(2026, 11, 30)), "{d'2026-11-28'}",
                  "{d'2026-11-30'}"},
                 {"no trip date, after one with dates", QVariant(), QVariant(), "NULL", "NULL"},
                 {"no trip date, completed", QVariant(), QVariant(QDate(2026, 11, 30)), "NULL", "{d'2026-11-30'}"}};
    auto *form = openCharter();
    ASSERT_NE(form, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearCalls();
        db.clearAnswers();
        db.answer(QStringLiteral("trip_master_get"),
                  {"trip_no", "movement_type", "trip_date", "Status", "complete_date", "complete_time"},
                  {{"TRP0000001", "CHARTER", c.tripDate, "OPEN", c.completed, ""}});
        form->cmdGet();
        auto *started = ctl<DateBox>(form, "dtpDateStart");
        EXPECT_EQ(started->isBlank(), !c.tripDate.isValid()) << started->text().toStdString();
        if (c.tripDate.isValid())
            EXPECT_EQ(started->date(), c.tripDate.toDate());
        auto *completed = ctl<DateBox>(form, "dtpDateCompleted");
        EXPECT_EQ(completed->isBlank(), !c.completed.isValid()) << completed->text().toStdString();
        db.answerStatus(QStringLiteral("trip_master_update"), 0, QStringLiteral("Trip saved."));
        form->cmdSave();
        const QStringList sent = db.callsTo(QStringLiteral("trip_master_update"));
        ASSERT_EQ(sent.size(), 1);
        // The trip date is the 3rd value, the completed date the 15th: user,
        // trip, date, time, origin, destination, vessel, voyage, remark, kind,
        // driver, client, contact, phone.
        const QStringList values = sent[0].mid(sent[0].indexOf(u' ', sent[0].indexOf(QStringLiteral("trip_master_update"))))
                                       .split(QStringLiteral(", "));
        ASSERT_GE(values.size(), 15) << sent[0].toStdString();
        EXPECT_EQ(values[2].trimmed().toStdString(), c.tripSent) << sent[0].toStdString();
        EXPECT_EQ(values[14].trimmed().toStdString(), c.completedSent) << sent[0].toStdString();
    }
    form->cmdClear();
    EXPECT_FALSE(ctl<DateBox>(form, "dtpDateStart")->isBlank());
    EXPECT_EQ(ctl<DateBox>(form, "dtpDateStart")->date(), QDate::currentDate());
}

class VesselLoadingScreenTest : public ScreenFixture
{
};

// A scan sends the pallet as stored (with its suffix) in the direction
// shown; the list shows stored IDs without the suffix.
TEST_F(VesselLoadingScreenTest, AScanSendsThePalletWithItsSuffixAndListsItWithout)
{
    const QString saved = Program().Pallet_Check_Suffix;
    Program().Pallet_Check_Suffix = QStringLiteral("0");
    auto *form = open<frmNBDespatch>(QStringLiteral("frmNBDespatch"), QStringLiteral("mnuNBDespatch"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboTripNo")->setEditText(QStringLiteral("TRPDEMO01"));
    db.answerStatus(QStringLiteral("trip_detail_scheduled_update"), 0, QStringLiteral("Pallet loaded."));
    db.answer(QStringLiteral("trip_detail_get"), {QStringLiteral("passenger_no"), QStringLiteral("dimension"),
                                                  QStringLiteral("weight"), QStringLiteral("Client"),
                                                  QStringLiteral("Status")},
              {{QStringLiteral("A0000000010"), QString(), QString(), QStringLiteral("ACME"), QStringLiteral("LOADED")}});
    for (const char *direction : {">", "<"}) {
        if (form->scanDirection() != QLatin1String(direction))
            ctl<QPushButton>(form, "cmdAddMinus")->click();
        auto *pallet = ctl<QLineEdit>(form, "txtPallet");
        pallet->setText(QStringLiteral("A000000001"));
        QTest::keyClick(pallet, Qt::Key_Return);
        const QString sent = db.callsTo(QStringLiteral("trip_detail_scheduled_update")).last();
        EXPECT_EQ(literalsOf(sent).mid(1), (QStringList{QStringLiteral("TRPDEMO01"), QStringLiteral("A0000000010"),
                                                        QString::fromLatin1(direction)}));
        EXPECT_TRUE(pallet->text().isEmpty());
    }
    auto *grid = ctl<FlexGrid>(form, "grdPallet");
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("A000000001"));
    form->cmdClear();
    EXPECT_EQ(form->scanDirection(), QStringLiteral(">"));
    Program().Pallet_Check_Suffix = saved;
}

// Closing a time lookup without a choice changes nothing: the recorded
// times stay, and the save sends them.
TEST_F(VesselLoadingScreenTest, ACancelledTimeLookupKeepsTheRecordedTime)
{
    auto *form = open<frmNBDespatch>(QStringLiteral("frmNBDespatch"), QStringLiteral("mnuNBDespatch"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboTripNo")->setEditText(QStringLiteral("TRPDEMO01"));
    struct Case
    {
        const char *box, *button, *time;
    } cases[] = {{"txtTimeStart", "cmdTimeFr", "08:30"}, {"txtTimeCompleted", "cmdTimeTo", "17:45"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = ctl<QLineEdit>(form, c.box);
        box->setText(QString::fromLatin1(c.time));
        handleNextModal([](QWidget *modal) { modal->close(); }, 500);
        ctl<QPushButton>(form, c.button)->click();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.time));
    }
    db.clearCalls();
    db.answer(QStringLiteral("trip_master_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("trip_no")},
              {{0, QStringLiteral("Saved."), QString(), QStringLiteral("TRPDEMO01")}});
    form->cmdSave();
    const QStringList saved = db.callsTo(QStringLiteral("trip_master_update"));
    ASSERT_EQ(saved.size(), 1) << db.calls().join(u'\n').toStdString();
    EXPECT_TRUE(literalsOf(saved.first()).contains(QStringLiteral("08:30"))) << saved.first().toStdString();
    EXPECT_TRUE(literalsOf(saved.first()).contains(QStringLiteral("17:45"))) << saved.first().toStdString();
}

} // namespace
