// Screens that clear themselves after a save, a confirmation or a posting
// (delivery orders made and previewed too), met with a real keyboard under a window manager (Xvfb, openbox, xdotool;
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
        const char *pick;  // "grid=text": the row showing the text double-clicked, then `more` steps
        const char *more;
        const char *from;  // the box the save is pressed in
        const char *save;  // the key that saves, confirms, posts or makes
        const char *answer; // the key answering the save's first question ("": its default)
        bool preview;       // a preview follows, closed with Escape
        const char *emptied; // a box the screen's clear empties
        const char *keyBox;  // the key box the next keys go to
    };
    const Case cases[] = {
        // A fixed asset saved (the company stays, the asset's ID goes).
        {"mnuTopBilling", "mnuFixedAsset", "frmK7VFixedAsset", "cboCompany=VANTREL;txtAssetID=FA-REACH01", "F7", "",
         "", "txtMaker", "F8", "", false, "txtAssetID", "txtAssetID"},
        // A new passenger saved (the client stays).
        {"mnuTopTransport", "mnuPsgrData", "frmPsgrRegistry", "cboClient=ACME;txtPsgrName=ZQ TEST PERSON", "", "", "",
         "txtPassportNo", "F8", "", false, "txtPsgrNo", "txtPsgrNo"},
        // An event code saved on the code page.
        {"mnuTopSystem", "mnuComplaint", "frmEventLog",
         "cboClient=ACME;tab:tabPage=Code Setup;cboCode=ZQCODE1;txtCode=A code of the test", "", "", "", "txtCode",
         "F8", "", false, "cboCode", "cboCode"},
        // A delivery order confirmed (the sales order's box comes first).
        {"mnuTopOutbound", "mnuDlvyConfirmation", "frmDeliveryConfirm",
         "cboClient=CORAL;cboDO=DOTL00001;txtDeliveredDate=01/12/2026;txtRecipient=Ann", "", "", "", "txtRecipient",
         "F8", "", false, "cboSalesOrder", "cboSalesOrder"},
        // A picked order's delivery order made and previewed (warehouse and
        // client stay: the first key box), the preview closed first.
        {"mnuTopOutbound", "mnuOutgoing", "frmDeliveryOrder", "cboWarehouse=WH01;cboClient=CORAL", "",
         "grdSO=DEMO-DSP1", "txtCopy(0)=0;txtCopy(1)=0;txtCopy(2)=1", "txtCopy(2)", "F11", "y", true, "txtSalesOrder",
         "cboWarehouse"},
    };
    const auto previewed = [](const Probe &p) { return p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form), keyBox = QString::fromLatin1(c.keyBox),
                      emptied = QString::fromLatin1(c.emptied);
        const QString steps = QString::fromLatin1(c.steps);
        ASSERT_NO_FATAL_FAILURE(
            openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry), form, steps.section(u'=', 0, 0)));
        QStringList said = runSteps(steps);
        if (*c.load) {
            key(QString::fromLatin1(c.load));
            said << answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        }
        if (*c.pick) {
            // The row showing the text, double-clicked: the document to make.
            const QString grid = QString::fromLatin1(c.pick).section(u'=', 0, 0), text = QString::fromLatin1(c.pick).section(u'=', 1);
            const auto rowOf = [&](const Probe &p) {
                for (int row = 1; row <= p.rowsWhollyInView(grid); ++row)
                    for (int column = 0; column < 8; ++column)
                        if (p.cell(grid, row, column) == text)
                            return row;
                return -1;
            };
            Probe p = waitFor([&](const Probe &p) { return p.settled() && rowOf(p) > 0; }, 10000);
            ASSERT_GT(rowOf(p), 0) << text.toStdString() << " listed; said: " << said.join(u'|').toStdString() << seen(p);
            const QPoint at = p.gridRow(grid, rowOf(p)).center();
            // A double click: two clicks 80 ms apart.
            x.moveTo(at);
            x.click(1);
            QThread::msleep(80);
            x.click(1);
            said << answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
            said << runSteps(QString::fromLatin1(c.more));
        }
        focusOn(QString::fromLatin1(c.from));
        key(QString::fromLatin1(c.save));
        if (*c.answer) {
            const Probe asked = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
            ASSERT_TRUE(asked.messageBox()) << "the save asks first" << seen(asked);
            said << asked.message();
            key(QString::fromLatin1(c.answer));
        }
        if (c.preview) {
            said << answerBoxes(previewed, 20000);
            Probe p = waitFor([&](const Probe &p) { return previewed(p) && p.active() == u"ReportPreviewWindow"; }, 10000);
            ASSERT_TRUE(previewed(p)) << "the preview shows; said: " << said.join(u'|').toStdString() << seen(p);
            key(QStringLiteral("Escape"));
        }
        // Saved and cleared (the preview closed): the box the clear empties
        // is empty, the screen in front; the boxes on the way answered.
        const auto cleared = [&](const Probe &p) {
            return p.settled() && !previewed(p) && p.screen() == form && p.focusForm() == form
                && p.text(emptied).isEmpty();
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
