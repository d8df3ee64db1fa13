// Charters and vessel loading on the real database through the screens' own
// routines: a charter of the demo vessel of three whose fourth passenger is
// refused, then cancelled under another user's authorisation; three pallets
// loaded on the demo scheduled trip, one unloaded, and the trip processed.
#include "transport/frmNBDespatch.h"
#include "transport/frmPsgrCharter.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "pickers/PickerSession.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the charter and vessel loading forms against the real database and checks each step
// twice, in the controls and by a query on trip_master or trip_line. SetUp signs on, sets the
// pickers' client and warehouse and shows the main frame; a test then opens its form with
// openForm, fills the named controls and calls the form's own routines. Replies to message boxes
// are queued before the routine that asks. The steps within a test build on each other, so their
// order matters.
class CharterVesselLoadingDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be tested here before going on; the same holds after signOnSession.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        session.AccessLvl = 50;
        signOnSession(QStringLiteral("ADMIN"), QString());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The frame goes first, then the deletions Qt has deferred are carried out, so that
        // widgets are destroyed before the base TearDown runs.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    template <typename Form>
    Form *openForm(const char *form, const char *option)
    {
        // The cast gives null both when no screen opens and when it is of another type, so callers
        // assert the result before using it.
        auto *w = dynamic_cast<Form *>(Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option),
                                                   QStringLiteral("Test"), QString()));
        QCoreApplication::processEvents();
        return w;
    }

    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(CharterVesselLoadingDbTest, ACharterStopsAtTheVesselsCapacityAndIsCancelledUnderAuthorisation)
{
    auto *form = openForm<frmPsgrCharter>("frmPsgrCharter", "mnuPsgrCharter");
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboVessel")->setEditText(QStringLiteral("VSL02"));
    ctl<LookupCombo>(form, "cboPortFrom")->setEditText(QStringLiteral("MARINA"));
    ctl<LookupCombo>(form, "cboPortTo")->setEditText(QStringLiteral("ISLAND"));
    ctl<QLineEdit>(form, "txtContactPerson")->setText(QStringLiteral("Mr Tan"));
    form->cmdSave();
    const QString trip = form->tripNo();
    // The save fills in the trip number, and every later query is keyed on it, so the test stops
    // here without one and prints the messages shown.
    ASSERT_FALSE(trip.isEmpty()) << messages.texts().join(u'|').toStdString();
    // Joining with || gives null as soon as one column is null, so a missing value fails this
    // comparison as well as a wrong one.
    EXPECT_EQ(scalar(QStringLiteral("select movement_type || '/' || status || '/' || client || '/' || vessel "
                                    "from trip_master where trip_no = '%1'").arg(trip)),
              QStringLiteral("CHARTERED/OPEN/ACME/VSL02"));

    // Passengers: three board the vessel of three, the fourth is refused and
    // stays in the boxes.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("PAX"));
    auto *line = ctl<QLineEdit>(form, "txtLine");
    for (const char *passenger : {"PSG001", "PSG002", "PSG003", "PSG004"}) {
        line->setText(QString::fromLatin1(passenger));
        form->cmdSave();
    }
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("PAX capacity reached")))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(line->text(), QStringLiteral("PSG004"));
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(line_no, ',' order by line_no) from trip_line "
                                    "where trip_no = '%1' and line_kind = 'PAX'").arg(trip)),
              QStringLiteral("PSG001,PSG002,PSG003"));
    auto *grid = ctl<FlexGrid>(form, "Grid");
    // One heading row plus the three accepted passengers; data starts at row 1.
    EXPECT_EQ(grid->Rows(), 4);

    // Goods carry on: a cargo line of a passenger's number is its own line.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("GOODS"));
    line->setText(QStringLiteral("PSG001"));
    ctl<QLineEdit>(form, "txtItemDescritption")->setText(QStringLiteral("Tool box"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("2"));
    form->cmdSave();
    // Heading plus the one goods line. This is an ASSERT because row 1 is clicked next.
    ASSERT_EQ(grid->Rows(), 2);
    clickGridRow(grid, 1);
    messages.answer(Msg::Yes); // "Delete selected line?"
    form->cmdDelete();
    // Both kinds held PSG001 until the delete. A delete by number alone would have taken the
    // passenger too, and one that did nothing would leave a GOODS entry in the list.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(line_kind || ' ' || line_no, ',' order by line_no) "
                                    "from trip_line where trip_no = '%1' and line_no = 'PSG001'").arg(trip)),
              QStringLiteral("PAX PSG001"));

    // Cancelled under another user's authorisation.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("HEADER"));
    ctl<LookupCombo>(form, "cboTripNo")->setEditText(trip);
    form->cmdGet();
    // The same user signed on with Authorisation_Level 1. It is installed by address and lives
    // only in this test, so the fixture's session must be put back before the test returns; an
    // ASSERT in between could leave the pointer dangling.
    LoginClass login;
    login.User_ID = session.User_ID;
    login.User_Group = session.User_Group;
    login.AccessLvl = session.AccessLvl;
    login.Signed_On = true;
    login.Authorisation_Level = 1;
    installSession(&login);
    QStringList asked;
    // Takes the place of the authorisation prompt: it notes the action, has CLERK1 checked and
    // returns the authoriser's ID, or an empty string when refused. It holds a reference to the
    // local list, so it is removed right after the delete.
    AuthoriserClass::setAsker([&asked](const QString &action, bool same) {
        asked << action;
        QString password = QStringLiteral("clerk1-demo");
        const auto check = AuthoriserClass::checkAuthoriser(QStringLiteral("CLERK1"), password, same, action);
        return check.accepted ? check.authoriserId : QString();
    });
    form->cmdDelete();
    AuthoriserClass::setAsker({});
    installSession(&session);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Delete Trip?")});
    // The signed-on user is recorded as cancelling and the other user as authorising, each in its
    // own column.
    EXPECT_EQ(scalar(QStringLiteral("select status || '/' || cancelled_by || '/' || cancel_authorised_by "
                                    "from trip_master where trip_no = '%1'").arg(trip)),
              QStringLiteral("CANCELLED/ADMIN/CLERK1"));
    EXPECT_TRUE(form->tripNo().isEmpty());
}

TEST_F(CharterVesselLoadingDbTest, ThreePalletsLoadOneUnloadsAndTheTripIsProcessed)
{
    auto *form = openForm<frmNBDespatch>("frmNBDespatch", "mnuNBDespatch");
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboTripNo")->setEditText(QStringLiteral("TRPDEMO01"));
    form->cmdGet();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("OPEN"));
    auto *pallet = ctl<QLineEdit>(form, "txtPallet");
    // Setting the text alone sends nothing; the Return key submits the scan, in whichever
    // direction the form currently shows.
    const auto scan = [pallet](const char *shown) {
        pallet->setText(QString::fromLatin1(shown));
        QTest::keyClick(pallet, Qt::Key_Return);
    };
    // Typed as listed, without the suffix.
    for (const char *shown : {"A000000001", "A000000002", "A000000003"})
        scan(shown);
    auto *grid = ctl<FlexGrid>(form, "grdPallet");
    ASSERT_EQ(grid->Rows(), 4) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("A000000001"));

    // The button switches the scan direction to "<", so the same kind of scan now takes a pallet
    // off.
    ctl<QPushButton>(form, "cmdAddMinus")->click();
    ASSERT_EQ(form->scanDirection(), QStringLiteral("<"));
    scan("A000000002");
    EXPECT_EQ(grid->Rows(), 3);
    // Unloading removes the line instead of changing its status. The stored IDs carry the suffix:
    // A000000001 as typed is A0000000010 here.
    EXPECT_EQ(scalar("select string_agg(line_no || ' ' || status, ',' order by line_no) from trip_line "
                     "where trip_no = 'TRPDEMO01'"),
              QStringLiteral("A0000000010 LOADED,A0000000030 LOADED"));

    messages.answer(Msg::Yes); // "Process and Close Loading?"
    ctl<QPushButton>(form, "cmdProcess")->click();
    EXPECT_EQ(scalar("select status from trip_master where trip_no = 'TRPDEMO01'"), QStringLiteral("PROCESSED"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("PROCESSED"));
    // Distinct folds the two remaining lines into one word only if both have changed; a line left
    // behind would add "LOADED" to the result.
    EXPECT_EQ(scalar("select string_agg(distinct status, ',') from trip_line where trip_no = 'TRPDEMO01'"),
              QStringLiteral("PROCESSED"));
}

} // namespace
