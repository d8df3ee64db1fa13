// Passenger embarkation on the real database through the screen's own
// routines: a trip opened on the demo vessel of three seats, three passengers
// scanned on, the fourth refused with the label full, one taken off and the
// fourth on, the manifest previewed, the trip closed and reopened after the
// question.
#include "transport/frmPsgrMove.h"

#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "output/ReportClass.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Takes one embarkation trip from opening to reopening and compares the screen with the
// trip_master and trip_line rows at its turning points. scan boards a passenger or takes one off,
// aboard reads back who holds a seat, and previewed turns the report window into searchable text.
// The test is one chain whose stages build on each other: the save yields the trip number for the
// queries, and three boardings fill the vessel for the refusal. The order of the steps therefore
// matters.
class PsgrMoveEndToEndDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Starts from DatabaseTest because the sign-on follows right here, with this test's own
        // user and the reports folder that the manifest preview needs.
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("SUPER1"), reportsFolder());
        if (HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        pickers::setSessionValuesForTest({});
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // A test that stops early can leave the preview open, so it is closed here before the
        // frame goes.
        Close_Report_Window();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    void scan(frmPsgrMove *form, const QString &action, const QString &number)
    {
        // ADD selects the first tab and any other action the second. The tab is set before the
        // scan because it decides whether the number is boarded or taken off.
        ctl<QTabBar>(form, "tabScan")->setCurrentIndex(action == u"ADD" ? 0 : 1);
        ctl<QLineEdit>(form, "txtPassengerNo")->setText(number);
        form->Scan_Passenger();
    }

    QString aboard(const QString &tripNo)
    {
        // Sorted by line_no, which holds the passenger number for PAX lines, so the result does
        // not depend on the order of boarding.
        return scalar(QStringLiteral("select string_agg(line_no, ' ' order by line_no) from trip_line "
                                     "where trip_no = '%1' and line_kind = 'PAX'").arg(tripNo));
    }

    QString previewed()
    {
        auto *window = qobject_cast<ReportPreviewWindow *>(Report_Engine().Report_Window());
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the null window is left by the return below.
        EXPECT_NE(window, nullptr) << messages.texts().join(u'|').toStdString();
        if (!window)
            return {};
        QStringList shown;
        // The texts are copied before the window closes. The bar between them keeps neighbouring
        // items from running together into a false match.
        for (const ReportPage &p : window->document().pages)
            for (const ReportDrawItem &item : p.items)
                shown << item.text;
        Close_Report_Window();
        return shown.join(u'|');
    }

    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(PsgrMoveEndToEndDbTest, ThreePassengersBoardTheFourthWaitsForASeatAndTheTripClosesAndReopens)
{
    auto *form = dynamic_cast<frmPsgrMove *>(Open_Screen(QStringLiteral("frmPsgrMove"), QStringLiteral("mnuPsgrEmbark"),
                                                         QStringLiteral("Passenger Embarkation"),
                                                         QStringLiteral("g_fPsgrEmbark")));
    QCoreApplication::processEvents();
    ASSERT_NE(form, nullptr);
    // The movement type comes from the way the screen was opened, and it is stored with the trip
    // below.
    ASSERT_EQ(form->movementType(), QStringLiteral("EMBARK"));

    setOnlyItem(ctl<LookupCombo>(form, "cboOrigin"), QStringLiteral("MARINA"));
    setOnlyItem(ctl<LookupCombo>(form, "cboDestination"), QStringLiteral("ISLAND"));
    setOnlyItem(ctl<LookupCombo>(form, "cboVessel"), QStringLiteral("VSL02"));
    // Choosing the vessel fills in its capacity; the three seats are what the fourth passenger
    // runs into.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPaxMax")->text(), QStringLiteral("3"));
    form->cmdVoyage_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtVoyage")->text(), QStringLiteral("2")) << "after the demo's voyage 1";
    form->cmdSave();
    // The number is given by the save and read from the screen; all later queries use it.
    const QString tripNo = ctl<LookupCombo>(form, "cboTripNo")->currentText();
    ASSERT_FALSE(tripNo.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select movement_type || ' ' || vessel || ' ' || voyage from trip_master "
                                    "where trip_no = '%1'").arg(tripNo)),
              QStringLiteral("EMBARK VSL02 2"));

    // The second number is typed in small letters and must still be stored as PSG002.
    for (const char *number : {"PSG001", "psg002", "PSG003"})
        scan(form, QStringLiteral("ADD"), QString::fromLatin1(number));
    EXPECT_EQ(aboard(tripNo), QStringLiteral("PSG001 PSG002 PSG003"));
    // The heading and three passengers make four rows.
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 4);
    // This colour marks a full vessel, here 3 of 3 seats. It has to stay after the refusal and go
    // once a seat is free.
    EXPECT_EQ(ctl<QLabel>(form, "lblMoveType")->palette().color(QPalette::Window), QColor(192, 192, 0));
    // The details shown are those of the last number scanned, PSG003.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPsgrName")->text(), QStringLiteral("Chandra Das"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtClientName")->text(), QStringLiteral("Acme Consumer Goods"));

    // Emptied so that the capacity message can only come from the next scan.
    messages.clear();
    scan(form, QStringLiteral("ADD"), QStringLiteral("PSG004"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("PAX capacity reached")));
    EXPECT_EQ(aboard(tripNo), QStringLiteral("PSG001 PSG002 PSG003"));
    EXPECT_EQ(ctl<QLabel>(form, "lblMoveType")->palette().color(QPalette::Window), QColor(192, 192, 0));

    scan(form, QStringLiteral("DEL"), QStringLiteral("PSG002"));
    EXPECT_NE(ctl<QLabel>(form, "lblMoveType")->palette().color(QPalette::Window), QColor(192, 192, 0));
    scan(form, QStringLiteral("ADD"), QStringLiteral("PSG004"));
    EXPECT_EQ(aboard(tripNo), QStringLiteral("PSG001 PSG003 PSG004"));

    messages.clear();
    form->cmdPreview();
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Trip Manifest.rpt"));
    const QString manifest = previewed();
    for (const char *shown : {"PSG001", "Adam Ng", "PSG004", "Dewi Sari", "VSL02"})
        EXPECT_TRUE(manifest.contains(QString::fromUtf8(shown))) << shown << " in " << manifest.toStdString();
    // PSG002 was aboard earlier, so its absence shows that the manifest follows the present lines.
    EXPECT_FALSE(manifest.contains(QStringLiteral("PSG002")));

    auto *close = ctl<QPushButton>(form, "cmdClose");
    close->click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("CLOSED"));
    EXPECT_EQ(close->text(), QStringLiteral("RE-OPEN"));
    messages.clear();
    // Taking someone off needs no free seat, so the refusal here can only be due to the closed
    // trip.
    scan(form, QStringLiteral("DEL"), QStringLiteral("PSG001"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("is CLOSED"))) << messages.texts().join(u'|').toStdString();

    messages.answer(Msg::No);
    // The same button now asks to reopen. The table is read after No, and the trip must still be
    // closed there.
    close->click();
    EXPECT_EQ(scalar(QStringLiteral("select status from trip_master where trip_no = '%1'").arg(tripNo)),
              QStringLiteral("CLOSED"));
    messages.answer(Msg::Yes);
    close->click();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Reopen trip?")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("OPEN"));
    EXPECT_EQ(close->text(), QStringLiteral("CLOSE"));
    // Reopening also records who did it, here the signed-on user.
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || reopened_by from trip_master where trip_no = '%1'").arg(tripNo)),
              QStringLiteral("OPEN SUPER1"));
}

} // namespace
