// Keys typed ahead of the program (real X input on Xvfb, RealInput.h): each
// key reaches what it was typed for, in order, however long the program takes
// over the key before it. Return answering a box and F12 typed at once close
// the screen; Ctrl+F4 closes the active screen as Return - F12 does.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputTypeAheadDbTest : public RealInputDbTest
{
protected:
    struct Screen
    {
        const char *top, *entry, *form;
    };

    void open(const Screen &s)
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(s.top), QString::fromLatin1(s.entry), QString::fromLatin1(s.form),
                                           QStringLiteral("cboClient")));
        // The screen has put its cursor where it opens.
        waitFor([&](const Probe &p) { return p.settled() && p.focusForm() == QLatin1String(s.form); }, 10000);
    }

    // Whether a screen of that form is open (shown in the MDI area).
    static bool isOpen(const Probe &p, const QString &form)
    {
        for (const QString &line : p.lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"control" && f.value(2) == form)
                return true;
        }
        return false;
    }
};

// An unknown client typed into a screen's client box and left with Tab is
// said; Return (answering it) and F12 typed at once: the Return answers the
// box and the F12 closes the screen, on every screen with a client box.
TEST_F(RealInputTypeAheadDbTest, ReturnAnsweringABoxAndF12TypedAtOnceCloseTheScreen)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const Screen screens[] = {{"mnuTopInbound", "mnuIncoming", "frmReceipt"},
                              {"mnuTopInbound", "mnuEditPO", "frmPOEntry"},
                              {"mnuTopInventory", "mnuStockTakeInit", "frmStockCountMgt"},
                              {"mnuTopInventory", "mnuKittingOrder", "frmKittingOrder"},
                              {"mnuTopOutbound", "mnuEditSO", "frmSOEntry"},
                              {"mnuTopOutbound", "mnuTruckLoading", "frmTruckLoading"},
                              {"mnuTopMaster", "mnuCustomers", "frmCustomer"},
                              {"mnuTopBilling", "mnuCreditNote", "frmK7VNoteCredit"}};
    QStringList lost;
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.form);
        const QString form = QString::fromLatin1(s.form);
        ASSERT_NO_FATAL_FAILURE(open(s));
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("NOSUCH"));
        key(QStringLiteral("Tab"));
        Probe p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "the unknown client is said" << seen(p);
        const QString said = p.message();
        // Typed as a fast typist does: F12 pressed before Return is up.
        ahead([&] { keysTogether({QStringLiteral("Return"), QStringLiteral("F12")}); });
        // The F12 closes the screen (what its close asks answered with the default).
        answerBoxes([&](const Probe &p) { return !isOpen(p, form); }, 10000);
        p = waitFor([&](const Probe &p) { return p.settled() && !isOpen(p, form); }, 5000);
        if (isOpen(p, form)) {
            lost << form + QStringLiteral(" (said: ") + said + QStringLiteral("; then ") + p.message() + u')';
            closeScreen(form);
            answerBoxes([&](const Probe &p) { return p.settled() && !isOpen(p, form); }, 10000);
        }
        ASSERT_TRUE(programRunning());
    }
    EXPECT_TRUE(lost.isEmpty()) << "the F12 typed behind the Return was lost on: " << lost.join(u", ").toStdString();
}

// Ctrl+F4 closes the screen in front, by the road its window's close takes
// (Return - F12 closes every screen): the screens behind stay open.
TEST_F(RealInputTypeAheadDbTest, CtrlF4ClosesTheActiveScreen)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const Screen screens[] = {{"mnuTopOutbound", "mnuEditSO", "frmSOEntry"},
                              {"mnuTopMaster", "mnuCustomers", "frmCustomer"},
                              {"mnuTopInbound", "mnuIncoming", "frmReceipt"}};
    for (const Screen &s : screens)
        ASSERT_NO_FATAL_FAILURE(open(s));
    const QString front = QString::fromLatin1(screens[2].form);
    Probe p = waitFor([&](const Probe &p) { return p.settled() && p.screen() == front; }, 5000);
    ASSERT_EQ(p.screen(), front) << seen(p);
    key(QStringLiteral("ctrl+F4"));
    answerBoxes([&](const Probe &p) { return !isOpen(p, front); }, 10000);
    p = waitFor([&](const Probe &p) { return p.settled() && !isOpen(p, front); }, 5000);
    ASSERT_FALSE(isOpen(p, front)) << "Ctrl+F4 closed the screen in front" << seen(p);
    for (int j = 0; j < 2; ++j)
        EXPECT_TRUE(isOpen(p, QString::fromLatin1(screens[j].form))) << screens[j].form << " stays open" << seen(p);
    ASSERT_TRUE(programRunning());
}

} // namespace
