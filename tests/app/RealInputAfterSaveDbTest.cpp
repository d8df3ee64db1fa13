// Screens that clear themselves after a save, a confirmation or a posting,
// met with a real keyboard under a window manager (Xvfb, openbox, xdotool;
// the fixture is RealInput.h): once the document is saved and the screen
// cleared (its boxes answered, a preview closed), the keys typed next at once
// land in the screen's key box, as after Clear, not in a box the save
// emptied, on a button or nowhere.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

using RealInputAfterSaveDbTest = RealInputDbTest;

TEST_F(RealInputAfterSaveDbTest, KeysTypedAfterAScreenClearsItselfOnASaveLandInItsKeyBox)
{
    struct Case {
        const char *top, *entry, *form;
        const char *steps; // the document, as runSteps takes it
        const char *load;  // a key that shows it then ("": none)
        const char *from;  // the box the save is pressed in
        const char *save;  // the key that saves, confirms or posts
        const char *keyBox; // the key box the next keys go to, empty after the save
    };
    const Case cases[] = {
        // A fixed asset saved (the company stays, the asset's ID goes).
        {"mnuTopBilling", "mnuFixedAsset", "frmK7VFixedAsset", "cboCompany=VANTREL;txtAssetID=FA-REACH01",
         "F7", "txtMaker", "F8", "txtAssetID"},
        // A new passenger saved (the client stays).
        {"mnuTopTransport", "mnuPsgrData", "frmPsgrRegistry", "cboClient=ACME;txtPsgrName=ZQ TEST PERSON",
         "", "txtPassportNo", "F8", "txtPsgrNo"},
        // An event code saved on the code page.
        {"mnuTopSystem", "mnuComplaint", "frmEventLog",
         "cboClient=ACME;tab:tabPage=Code Setup;cboCode=ZQCODE1;txtCode=A code of the test", "", "txtCode", "F8",
         "cboCode"},
        // A delivery order confirmed (the sales order's box comes first).
        {"mnuTopOutbound", "mnuDlvyConfirmation", "frmDeliveryConfirm", "cboClient=CORAL;cboDO=DOTL00001;txtDeliveredDate=01/12/2026;txtRecipient=Ann",
         "", "txtRecipient", "F8", "cboSalesOrder"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form), keyBox = QString::fromLatin1(c.keyBox);
        const QString steps = QString::fromLatin1(c.steps);
        ASSERT_NO_FATAL_FAILURE(
            openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry), form, steps.section(u'=', 0, 0)));
        QStringList said = runSteps(steps);
        if (*c.load) {
            key(QString::fromLatin1(c.load));
            said << answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        }
        focusOn(QString::fromLatin1(c.from));
        key(QString::fromLatin1(c.save));
        // Saved and cleared: the key box empties; the boxes on the way answered.
        const auto cleared = [&](const Probe &p) {
            return p.settled() && p.screen() == form && p.focusForm() == form && p.text(keyBox).isEmpty();
        };
        said << answerBoxes(cleared, 20000);
        Probe p = waitFor(cleared, 10000);
        ASSERT_TRUE(cleared(p)) << "saved and cleared; said: " << said.join(u'|').toStdString() << seen(p);

        // The next keys, typed at once: in the key box.
        p = ahead([&] { type(QStringLiteral("ZQ7")); });
        p = waitFor([&](const Probe &p) { return p.settled() && p.text(keyBox) == u"ZQ7"; }, 5000);
        EXPECT_EQ(p.text(keyBox).toStdString(), "ZQ7")
            << "the keys typed landed in " << p.focus().toStdString() << "; said: " << said.join(u'|').toStdString()
            << seen(p);
        EXPECT_EQ(p.focus().toStdString(), c.keyBox) << seen(p);
        EXPECT_EQ(p.kind(keyBox).toStdString(), "key") << seen(p);
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        closeScreen(form);
        answerBoxes([&](const Probe &p) { return p.settled() && p.screen() != form; }, 10000);
        ASSERT_NE(probe().screen(), form) << "closed";
    }
}

} // namespace
