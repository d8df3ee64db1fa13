// Tab goes from box to box in reading order with a real keyboard under a
// window manager (Xvfb, openbox, xdotool; the fixture is RealInput.h): the
// "..." buttons beside the boxes (a date picker, the location status) are
// never where Tab lands, so the keys typed next go to a box; F2 in the box
// opens its picker.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputTabOrderDbTest : public RealInputDbTest
{
};

// Receipts: Tab from Receipt Type in a new receipt's header, and from Expiry
// Date in a line's attributes, lands in the next box, not on a "..." button.
TEST_F(RealInputTabOrderDbTest, TabPassesThePickersButtonsAndF2InTheBoxOpensIt)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"),
                                          QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptType"),
                                          QStringLiteral("cboClient=ACME")));
    // The "..." buttons beside the boxes of the two pages.
    const QStringList pickers = {QStringLiteral("cmdDate"),       QStringLiteral("cmdETA"),
                                 QStringLiteral("cmdQueryPO"),    QStringLiteral("cmdLotNo"),
                                 QStringLiteral("cmdLocation"),   QStringLiteral("cmdDateAttr0"),
                                 QStringLiteral("cmdDateAttr1"),  QStringLiteral("cmdSizeColorClass0"),
                                 QStringLiteral("cmdSizeColorClass1"), QStringLiteral("cmdSizeColorClass2")};
    const struct {
        const char *from;
        QStringList reached; // the next boxes in reading order (the first that takes the focus)
        const char *lastBox; // non-null: with none of them open, the box is its frame's last
        const char *steps;   // what shows the box first
    } cases[] = {
        {"cboReceiptType", {QStringLiteral("cboLocAssign"), QStringLiteral("cboDocRef")}, nullptr, ""},
        // (a type that forces manual putaway closes Location Assign)
        {"cboReceiptType", {QStringLiteral("cboLocAssign"), QStringLiteral("cboDocRef")}, nullptr, "cboReceiptType=MANUAL"},
        // (the item captures no production date: Expiry Date is the frame's last open box)
        {"txtExpiry", {QStringLiteral("txtProdDate")}, "txtExpiry",
         "cboReceiptNo=RC00000001;tab:tabPage=Receipt Details;cboItemNo=CEREAL-500"},
    };
    for (const auto &c : cases) {
        const QString from = QString::fromLatin1(c.from);
        SCOPED_TRACE(c.from);
        const QStringList said = runSteps(QString::fromLatin1(c.steps));
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.enabled(from); }, 10000);
        ASSERT_TRUE(p.enabled(from)) << said.join(u'|').toStdString() << seen(p);
        focusOn(from);
        key(QStringLiteral("Tab"));
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != from; }, 5000);
        EXPECT_FALSE(pickers.contains(p.focus())) << "Tab from " << c.from << " landed on a \"...\" button" << seen(p);
        QString expected;
        for (const QString &box : c.reached)
            if (expected.isEmpty() && p.enabled(box))
                expected = box;
        if (!expected.isEmpty() || c.lastBox == nullptr)
            EXPECT_EQ(p.focus(), expected) << "Tab from " << c.from << " goes to the next box" << seen(p);
    }

    // The expiry's picker from the keyboard: F2 in its box opens it.
    focusOn(QStringLiteral("txtExpiry"));
    key(QStringLiteral("F2"));
    Probe p = waitFor([](const Probe &p) { return p.modal() != u"-" && p.dialogWaits(); }, 5000);
    EXPECT_NE(p.modal(), "-") << "F2 in the expiry box opened its date picker" << seen(p);
    key(QStringLiteral("Escape"));
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(p.modal(), "-") << seen(p);
}

// Truck Loading's despatch date, a picker placed beside its box without the
// kit's mark before: Tab from the load reference goes on past the "..."
// button (it stopped on it, and the keys typed next were lost there), and F2
// in the date box opens the date picker (it opened nothing).
TEST_F(RealInputTabOrderDbTest, AnyPickersButtonIsPassedByTabAndPressedByF2InItsBox)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuTruckLoading"),
                                          QStringLiteral("frmTruckLoading"), QStringLiteral("cboLoadRef")));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cboLoadRef")); }, 10000);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboLoadRef")));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cboLoadRef"; }, 5000);
    EXPECT_NE(p.focus(), "cboLoadRef") << seen(p);
    EXPECT_NE(p.focus(), "cmdDate") << "Tab from the load reference landed on the \"...\" button" << seen(p);

    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtDespatchDate")));
    key(QStringLiteral("F2"));
    p = waitFor([](const Probe &p) { return p.modal() != u"-" && p.dialogWaits(); }, 5000);
    EXPECT_NE(p.modal(), "-") << "F2 in the despatch date opened its date picker" << seen(p);
    key(QStringLiteral("Escape"));
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(p.modal(), "-") << seen(p);
}

} // namespace
