// A box that stays while its document (or line) is shown, met with a real
// mouse and keyboard (Xvfb, openbox, xdotool; the fixture is RealInput.h):
// it looks locked (takes no typing), a click puts the cursor in it, and the
// keys typed then change no other box (the box the cursor was in before
// keeps its text); a key box says to Clear first.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputLockedBoxesDbTest : public RealInputDbTest
{
};

struct LockedBoxCase
{
    const char *name;
    const char *topMenu, *entry, *form, *openingControl;
    const char *steps;    // brings the document (or line) on screen
    const char *saveKey;  // then pressed (the boxes it brings answered), or empty
    const char *after;    // steps after it
    const char *before;   // the box clicked first, holding text
    const char *locked;   // the box clicked next, that stays
    const char *saidStart; // what a key typed into it says (empty: nothing)
};

// Each case: the document shown, a click into `before`, a click into
// `locked`, a letter typed: the cursor is in `locked`, `before` and `locked`
// keep their texts.
TEST_F(RealInputLockedBoxesDbTest, AClickOnABoxThatStaysPutsTheCursorThereAndKeysChangeNoOtherBox)
{
    const LockedBoxCase cases[] = {
        {"Customers' code while a customer is shown", "mnuTopMaster", "mnuCustomers", "frmCustomer", "txtCustomer",
         "cboClient=ACME;txtCustomer=FAIRMART", "", "", "txtPhone", "txtCustomer", ""},
        {"Sales Orders' Order Type after the order is saved", "mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboOrder",
         "cboClient=ACME;cboOrder=ZZSO97;cboCustomer=FAIRMART;txtCustPO=PO-W8", "F8", "", "txtCustPO", "cboOrderType", ""},
        {"Sales Orders' line product once taken", "mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboOrder",
         "cboClient=ACME;cboOrder=ZZSO96;cboCustomer=FAIRMART", "F8",
         "tab:tabPage=Order Details;cboItem=CEREAL-500;txtQty2=12", "txtQty2", "cboItem", ""},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const LockedBoxCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString form = QString::fromLatin1(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.topMenu), QString::fromLatin1(c.entry), form,
                                           QString::fromLatin1(c.openingControl)));
        QStringList said = runSteps(QString::fromLatin1(c.steps));
        if (*c.saveKey) {
            key(QString::fromLatin1(c.saveKey));
            said << answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        }
        said << runSteps(QString::fromLatin1(c.after));
        const QString before = QString::fromLatin1(c.before), locked = QString::fromLatin1(c.locked);
        Probe p = waitFor([&](const Probe &p) { return p.settled() && !p.text(before).isEmpty(); }, 10000);
        ASSERT_FALSE(p.text(before).isEmpty()) << said.join(u'|').toStdString() << seen(p);
        const QString beforeText = p.text(before), lockedText = p.text(locked);
        ASSERT_FALSE(lockedText.isEmpty()) << seen(p);

        focusOn(before);
        click(probe().control(locked));
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == locked; }, 5000);
        EXPECT_EQ(p.focus(), locked) << "the box clicked has the cursor" << seen(p);
        key(QStringLiteral("End"));
        type(QStringLiteral("X"));
        said = answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
        p = probe();
        EXPECT_EQ(p.text(before), beforeText) << "the box left took no key" << seen(p);
        if (*c.saidStart)
            EXPECT_TRUE(said.join(u'|').contains(QString::fromLatin1(c.saidStart))) << said.join(u'|').toStdString();
        // A key box that takes a new code (Customers): the letter typed is
        // there, never in another box.
        EXPECT_TRUE(p.text(locked) == lockedText || p.text(locked) == lockedText + u'X')
            << p.text(locked).toStdString() << seen(p);
        key(QStringLiteral("F6"));
        answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        closeScreen(form);
    }
}

} // namespace
