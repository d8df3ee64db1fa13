// Copy boxes and screens just opened as a user meets them with a real mouse
// and keyboard at 1024x768 (Xvfb, openbox, xdotool; the fixture is
// RealInput.h): Tab goes from copy box to copy box past their arrows, a
// client typed sets every copy box from that client's settings, and the keys
// typed at once after a screen opens land in its empty key box (never in a
// letters list, nor over a key shown in the first box of its tab order), and
// Tab from that key box goes on to the record's next box, past the lists.
#include "RealInput.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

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

// The menu screens with a letters list beside their codes, found from the
// program's code: the forms whose own source fills one (Load_Prefix_Grid,
// outside the kit that defines it), each opened by the menu option the
// route table names for it, under the top menu the menu table puts that
// option in for the demo supervisor.
struct MenuScreen
{
    QString top, entry, form;
};

std::vector<MenuScreen> lettersListScreens(const std::function<QString(const QString &)> &scalar)
{
    QStringList forms;
    QDirIterator files(QStringLiteral(WMS_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/src/pickers/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("Load_Prefix_Grid("))
            continue;
        const QString base = QFileInfo(path).completeBaseName();
        if (base.startsWith(QLatin1String("frm")))
            forms << base;
    }
    QFile routes(QStringLiteral(WMS_SOURCE_DIR "/src/session/RouteTable.cpp"));
    const QString table = routes.open(QIODevice::ReadOnly) ? QString::fromUtf8(routes.readAll()) : QString();
    static const QRegularExpression route(
        QStringLiteral(R"re(\{QStringLiteral\("(mnu\w+)"\), QStringLiteral\("(frm\w+)"\))re"));
    std::vector<MenuScreen> screens;
    for (auto m = route.globalMatch(table); m.hasNext();) {
        const auto match = m.next();
        const QString entry = match.captured(1), form = match.captured(2);
        if (!forms.contains(form))
            continue;
        forms.removeAll(form); // the first option that opens it
        const QString top = scalar(QStringLiteral(
            "select o.parent_name from menu_option o join menu_option t on t.product_code = o.product_code"
            " and t.option_name = o.parent_name and t.parent_name is null"
            " join user_group_menu g on g.product_code = o.product_code and g.option_name = o.option_name"
            " and g.grant_flag = 'Y' and g.groupid = (select user_group from user_profile where user_id = 'SUPER1')"
            " where o.product_code = 'WMS' and o.option_name = '%1'").arg(entry));
        if (!top.isEmpty())
            screens.push_back({top, entry, form});
    }
    return screens;
}

// Every screen with a letters list beside its codes (the first control some
// make), opened from the menu with a code typed at once after the menu
// choice, as fast as a scanner types it: every key lands in the key box, in
// order (never in the list, in the window behind, or lost while the screen
// loads its lists); and Tab from that key box goes to the record's next box
// to type in, never to the letters list or the codes listed.
TEST_F(RealInputCopiesAndOpeningDbTest, KeysTypedAtOnceAfterALettersListScreenOpensLandInItsKeyBoxAndTabGoesOnToABox)
{
    const std::vector<MenuScreen> screens = lettersListScreens([this](const QString &sql) { return scalar(sql); });
    QStringList found;
    for (const MenuScreen &s : screens)
        found << s.form;
    for (const char *form : {"frmClient", "frmSupplier", "frmCustomer", "frmEntity"})
        ASSERT_TRUE(found.contains(QLatin1String(form))) << form << " not found among " << found.join(u' ').toStdString();
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const MenuScreen &s : screens) {
        SCOPED_TRACE(s.form.toStdString());
        click(waitFor([&](const Probe &p) { return p.menu(s.top).isValid(); }).menu(s.top));
        const QRect entry = waitFor([&](const Probe &p) { return p.menu(s.entry).isValid(); }).menu(s.entry);
        // The click and the keys at once, none waiting for the screen.
        ahead([&] {
            click(entry);
            type(QStringLiteral("ACMZ"), 12);
        });
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.screen() == s.form; }, 10000);
        ASSERT_EQ(p.screen(), s.form) << seen(p);
        // The key box: the client box when it is empty (the screen's first
        // key), else the code box under the client.
        const QString box = p.focus();
        EXPECT_EQ(p.kind(box).toStdString(), "key") << "the keys went to " << box.toStdString() << seen(p);
        EXPECT_EQ(p.text(box).toStdString(), "ACMZ") << "the keys typed land in the key box " << box.toStdString() << seen(p);
        // Emptied again, so that closing asks nothing of it. Tab from the
        // code box (under a known client) with a new code typed.
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        QString codeBox = box;
        if (box == u"cboClient") {
            type(QStringLiteral("ACME"));
            key(QStringLiteral("Tab"));
            answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
            const Probe q = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cboClient"; }, 5000);
            codeBox = q.focus();
            ASSERT_EQ(q.kind(codeBox).toStdString(), "key") << seen(q);
        }
        type(QStringLiteral("ZQTAB"));
        key(QStringLiteral("Tab"));
        answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != codeBox; }, 5000);
        const QString next = p.focus();
        EXPECT_FALSE(p.kind(next).isEmpty()) << "Tab from " << codeBox.toStdString() << " went to " << next.toStdString()
                                             << ", no box to type in" << seen(p);
        EXPECT_TRUE(p.find(QStringLiteral("grid"), next).isEmpty()) << "Tab went to the list " << next.toStdString();
        focusOn(codeBox);
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        closeScreen(s.form);
        answerBoxes([&](const Probe &p) { return p.settled() && p.screen() != s.form; }, 10000);
        ASSERT_NE(probe().screen(), s.form) << "closed";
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
