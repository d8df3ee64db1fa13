// Keys typed ahead of the program (real X input on Xvfb, RealInput.h): each
// key reaches what it was typed for, in order, however long the program takes
// over the key before it. Return answering a box and F12 typed at once close
// the screen; Ctrl+F4 closes the active screen as Return - F12 does; a
// quantity typed at once after a product code and Tab (as a scanner types)
// lands whole in the quantity box the product's check sends the cursor to.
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

// A line's product code, Tab and a quantity typed as a scanner types them (a
// key each 15 ms, the quantity's first keys while the product box's check
// still reads the product): the quantity lands whole, in order, in the
// quantity box the check sends the cursor to, on every line page or grid
// with a product box followed by a quantity. An unknown code's refusal
// holds the cursor in the product box: the quantity typed behind it reaches
// no quantity box.
TEST_F(RealInputTypeAheadDbTest, AQuantityTypedAtOnceAfterAProductCodeLandsInTheQuantityBox)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into purchase_order (client, po_no, supplier, status, order_type, supplier_name, created_by) "
        "values ('ACME', 'PO-SCAN1', 'SUNFOODS', 'DATA ENTRY', 'NORMAL', 'Sun Foods Trading', 'ADMIN')")));
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    struct Line
    {
        const char *form, *codeBox, *code, *quantityBoxes;
        int rounds;
        std::function<void()> open;
    };
    const Line lines[] = {
        {"frmReceipt", "cboItemNo", "CEREAL-500", "mskQty txtQty2", 3, [this] { ASSERT_NO_FATAL_FAILURE(openReceiptDetails()); }},
        {"frmSOEntry", "cboItem", "CEREAL-500", "txtQty2", 1,
         [this] {
             ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("PLAN-0002"), [](const Probe &p) {
                 return p.text(QStringLiteral("cboOrder")) == u"PLAN-0002" && p.text(QStringLiteral("txtStatus")) == u"DATA ENTRY";
             }));
             click(probe().tab(QStringLiteral("tabPage"), 1));
             answerBoxes([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboItem")).isValid(); }, 5000);
         }},
        {"frmPOEntry", "cboItem", "CEREAL-500", "txtQty2", 1,
         [this] {
             ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                                QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder")));
             runSteps(QStringLiteral("cboClient=ACME;cboOrder=PO-SCAN1"));
             click(probe().tab(QStringLiteral("tabPage"), 1));
             answerBoxes([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboItem")).isValid(); }, 5000);
         }},
    };
    const auto quantityBox = [](const Line &l, const Probe &p) {
        const QStringList boxes = QString::fromLatin1(l.quantityBoxes).split(u' ');
        return boxes.contains(p.focus()) ? p.focus() : QString();
    };
    // Typed as a scanner types: no wait for the program between the keys.
    const auto scan = [this](const QString &text) {
        ahead([&] { type(text, 15); });
    };
    for (const Line &l : lines) {
        SCOPED_TRACE(l.form);
        ASSERT_NO_FATAL_FAILURE(l.open());
        const QString codeBox = QString::fromLatin1(l.codeBox), code = QString::fromLatin1(l.code);
        // An unknown code, Tab and a quantity at once: the refusal holds the
        // cursor in the product box, and no quantity box takes the quantity.
        focusOn(codeBox);
        key(QStringLiteral("ctrl+a"));
        scan(QStringLiteral("ZQ9X\t77"));
        const QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == codeBox; }, 5000);
        EXPECT_FALSE(said.isEmpty()) << "the unknown code is said" << seen(p);
        EXPECT_EQ(p.focus().toStdString(), l.codeBox) << seen(p);
        for (const QString &box : QString::fromLatin1(l.quantityBoxes).split(u' '))
            EXPECT_FALSE(p.text(box).contains(u"77")) << box.toStdString() << " took keys typed behind a refused code" << seen(p);
        // A known one so (again, where the product box takes a click once
        // its line has a product).
        for (int round = 1; round <= l.rounds; ++round) {
            SCOPED_TRACE(round);
            if (p.focus() != codeBox)
                focusOn(codeBox);
            key(QStringLiteral("ctrl+a"));
            const QString quantity = QString::number(20 + round) + QStringLiteral("5");
            scan(code + u'\t' + quantity);
            const QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
            p = waitFor([&](const Probe &p) { return p.settled() && !quantityBox(l, p).isEmpty(); }, 5000);
            EXPECT_TRUE(said.isEmpty()) << said.join(u" | ").toStdString();
            EXPECT_EQ(p.text(codeBox).toStdString(), code.toStdString()) << seen(p);
            ASSERT_FALSE(quantityBox(l, p).isEmpty()) << "the cursor is in a quantity box" << seen(p);
            EXPECT_EQ(p.text(quantityBox(l, p)).toStdString(), quantity.toStdString())
                << "the quantity typed at once lands whole" << seen(p);
        }
        ASSERT_TRUE(programRunning());
        // The screen closed, the line dropped.
        closeScreen(QString::fromLatin1(l.form));
        ASSERT_NE(waitFor([&](const Probe &p) { return p.settled() && p.screen() != QLatin1String(l.form); }, 5000)
                      .screen()
                      .toStdString(),
                  l.form);
    }
}

} // namespace
