// A row chosen in a lookup list with Return moves the focus on to the next
// box, with a real keyboard under a window manager (Xvfb, openbox, xdotool;
// the fixture is RealInput.h): the window manager gives the screen's window
// its activation back only after the list closed, and the Tab the choice
// queues waits for it instead of going nowhere.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputPickerTabDbTest : public RealInputDbTest
{
};

TEST_F(RealInputPickerTabDbTest, AChoiceMadeWithReturnMovesOnToTheNextBox)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBankUpdateReceipt"),
                                       QStringLiteral("frmK7VBankTrx"), QStringLiteral("cboPayBank")));
    // The company first, as the screen asks: its banks are the company's.
    typeOver(QStringLiteral("cboCompany"), QStringLiteral("VANTREL"));
    const Probe company = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtCompany")).isEmpty(); });
    ASSERT_FALSE(company.text(QStringLiteral("txtCompany")).isEmpty()) << "the company typed shows its name" << seen(company);
    // Three rounds: the activation comes back at another moment each time.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        focusOn(QStringLiteral("cboPayBank"));
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        key(QStringLiteral("F2"));
        Probe p = waitFor([](const Probe &p) {
            return (p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid()) || p.messageBox();
        });
        ASSERT_FALSE(p.messageBox()) << "the bank list opened" << seen(p);
        ASSERT_NE(p.modal(), "-") << "the bank list opened" << seen(p);
        key(QStringLiteral("Return"));
        p = waitFor([](const Probe &p) {
            return p.settled() && !p.text(QStringLiteral("cboPayBank")).isEmpty() && p.focus() != u"cboPayBank"
                && !p.focus().isEmpty() && p.focus() != u"-";
        });
        EXPECT_FALSE(p.text(QStringLiteral("cboPayBank")).isEmpty()) << "Return chose the row" << seen(p);
        EXPECT_NE(p.focus(), "cboPayBank") << "the choice moved on to the next box" << seen(p);
        EXPECT_FALSE(p.focus().isEmpty() || p.focus() == u"-") << "a box of the screen has the focus" << seen(p);
    }
}

} // namespace
