// Copy boxes and screens just opened as a user meets them with a real mouse
// and keyboard at 1024x768 (Xvfb, openbox, xdotool; the fixture is
// RealInput.h): Tab goes from copy box to copy box past their arrows, a
// client typed sets every copy box from that client's settings, and the keys
// typed at once after a screen opens land in its empty key box (never in a
// letters list, nor over a key shown in the first box of its tab order).
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputCopiesAndOpeningDbTest : public RealInputDbTest
{
protected:
    QString screenSize() const override { return QStringLiteral("1024x768"); }

    // Tab from the box the focus is in: the control it went to.
    QString tabFrom(const QString &box)
    {
        key(QStringLiteral("Tab"));
        const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != box; }, 5000);
        return p.focus();
    }
};

// Delivery Orders: Tab goes from "Despatch Label" to "Packing List" to
// "Delivery Order" copies, never to the arrows beside them; the arrows still
// step their box by a click. A client typed over another sets every copy box
// from the new client's settings: its default delivery order copies, and the
// labels and packing lists back to 0 (no client setting of their own), so no
// count typed for the client before is printed for this one; the same client
// left again keeps what was typed.
TEST_F(RealInputCopiesAndOpeningDbTest, DeliveryOrdersCopyBoxesTabBoxToBoxAndFollowTheClientTyped)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into client_parameter (client, second_key, param_group, param_code, param_value) values "
        "('ACME', '', 'CLT_REPORT_FLAG', 'DEFAULT_COPY_DO', '2'), ('CORAL', '', 'CLT_REPORT_FLAG', 'DEFAULT_COPY_DO', '3') "
        "on conflict (client, second_key, param_group, param_code) do update set param_value = excluded.param_value")));
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuOutgoing"),
                                       QStringLiteral("frmDeliveryOrder"), QStringLiteral("cboClient")));
    runSteps(QStringLiteral("cboWarehouse=WH01;cboClient=ACME"));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtCopy(2)")) == u"2"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("txtCopy(2)")).toStdString(), "2") << "ACME's default copies" << seen(p);

    // Tab box to box.
    focusOn(QStringLiteral("txtCopy(0)"));
    EXPECT_EQ(tabFrom(QStringLiteral("txtCopy(0)")).toStdString(), "txtCopy(1)");
    EXPECT_EQ(tabFrom(QStringLiteral("txtCopy(1)")).toStdString(), "txtCopy(2)");

    // The arrows step their box by a click, the cursor staying where it is.
    focusOn(QStringLiteral("txtCopy(2)"));
    const QRect arrows = p.control(QStringLiteral("udnCopy(1)"));
    ASSERT_TRUE(arrows.isValid()) << seen(p);
    click(QRect(arrows.x(), arrows.y(), arrows.width(), arrows.height() / 2));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtCopy(1)")) == u"1"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(1)")).toStdString(), "1") << "the up arrow adds one" << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "txtCopy(2)") << "the click leaves the cursor in its box" << seen(p);

    // Counts typed for ACME; ACME left again keeps them.
    runSteps(QStringLiteral("txtCopy(0)=4;txtCopy(2)=5"));
    runSteps(QStringLiteral("cboClient=ACME"));
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(0)")).toStdString(), "4") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(1)")).toStdString(), "1") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(2)")).toStdString(), "5") << seen(p);

    // CORAL typed over it: every box from CORAL's settings.
    runSteps(QStringLiteral("cboClient=CORAL"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtCopy(2)")) == u"3"; }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(2)")).toStdString(), "3") << "CORAL's default copies" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(0)")).toStdString(), "0") << "no label count of ACME's" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtCopy(1)")).toStdString(), "0") << "no packing list count of ACME's" << seen(p);
}

// Screens with a letters list beside their codes (the first control they
// make): a code typed at once after the menu choice lands in the key box,
// never in the list.
TEST_F(RealInputCopiesAndOpeningDbTest, KeysTypedAtOnceAfterALettersListScreenOpensLandInItsKeyBox)
{
    struct Case {
        const char *top, *entry, *form, *keyBox;
    };
    const Case cases[] = {
        {"mnuTopSetup", "mnuEntity", "frmEntity", "txtEntityCode"},
        {"mnuTopMaster", "mnuSupplier", "frmSupplier", ""},
        {"mnuTopMaster", "mnuCustomers", "frmCustomer", ""},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        click(waitFor([&](const Probe &p) { return p.menu(QLatin1String(c.top)).isValid(); }).menu(QLatin1String(c.top)));
        click(waitFor([&](const Probe &p) { return p.menu(QLatin1String(c.entry)).isValid(); }).menu(QLatin1String(c.entry)));
        // Typed at once, as the screen opens.
        type(QStringLiteral("ZQX"));
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.screen() == form; }, 10000);
        ASSERT_EQ(p.screen(), form) << seen(p);
        // The key box: the one named, else the client box when it is empty
        // (the screen's first key), else the code box under the client.
        QString box = QString::fromLatin1(c.keyBox);
        if (box.isEmpty())
            box = p.focus();
        EXPECT_EQ(p.kind(box).toStdString(), "key") << "the keys went to " << box.toStdString() << seen(p);
        EXPECT_EQ(p.text(box).toStdString(), "ZQX") << "the keys typed land in the key box " << box.toStdString() << seen(p);
        // Emptied again, so that closing asks nothing of it.
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        closeScreen(form);
    }
}

// Delivery Orders opens with the warehouse filled (the working one, WH01,
// first in the tab order) and no client: the keys typed at once after the
// menu choice land in the empty Client box, and the warehouse keeps WH01.
TEST_F(RealInputCopiesAndOpeningDbTest, AClientTypedAtOnceAfterDeliveryOrdersOpensLandsInClient)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    click(waitFor([](const Probe &p) { return p.menu(QStringLiteral("mnuTopOutbound")).isValid(); })
              .menu(QStringLiteral("mnuTopOutbound")));
    click(waitFor([](const Probe &p) { return p.menu(QStringLiteral("mnuOutgoing")).isValid(); })
              .menu(QStringLiteral("mnuOutgoing")));
    // Typed at once, as the screen opens.
    type(QStringLiteral("ACME"));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboClient")) == u"ACME"; }, 10000);
    ASSERT_EQ(p.screen(), QStringLiteral("frmDeliveryOrder")) << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "ACME") << "the client typed lands in Client" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboWarehouse")).toStdString(), "WH01") << "the warehouse keeps its own" << seen(p);
    EXPECT_EQ(p.focus(), QStringLiteral("cboClient")) << seen(p);
    closeScreen(QStringLiteral("frmDeliveryOrder"));
}

} // namespace
