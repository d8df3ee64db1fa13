// Dates typed into the kit's date boxes by real keys (xdotool under openbox):
// a whole date typed over the box after Ctrl+A, in the program's form or in
// the workstation's own (a day-first British workstation here), is the date
// the box keeps and the date its save stores.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

TEST_F(RealInputDbTest, AWholeDateTypedOverADateBoxIsKeptAndSaved)
{
    programLocale = QStringLiteral("en_GB.UTF-8");
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuTransportOrder"),
                                       QStringLiteral("frmTransportOrder"), QStringLiteral("txtETD")));
    focusOn(QStringLiteral("cboClient"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboSrcCode")).isEmpty(); }, 5000);

    struct Case {
        const char *box, *typed, *shown;
    };
    const Case cases[] = {
        {"txtETD", "15 Dec 2026", "15 Dec 2026"},
        // the month name typed over another date's: the whole date is kept
        {"txtETD", "30 Nov 2026", "30 Nov 2026"},
        // the workstation's own form, day first
        {"txtETA", "05/12/2026", "05 Dec 2026"},
        {"txtETA", "7/1/2027", "07 Jan 2027"},
        {"txtETA", "5-Dec-2026", "05 Dec 2026"},
    };
    for (const Case &c : cases) {
        const QString box = QString::fromLatin1(c.box);
        const QString before = probe().text(box);
        ASSERT_NO_FATAL_FAILURE(focusOn(box));
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(c.typed));
        key(QStringLiteral("Tab"));
        const Probe p = waitFor([&](const Probe &p) { return p.focus() != box && p.settled(); }, 5000);
        EXPECT_EQ(p.text(box).toStdString(), c.shown)
            << c.box << " over '" << before.toStdString() << "' typed " << c.typed << seen(p);
    }

    key(QStringLiteral("F8"));
    const QStringList saveBoxes = answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("cboOrder")).isEmpty(); });
    const Probe saved = waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboOrder")).isEmpty(); }, 10000);
    const QString order = saved.text(QStringLiteral("cboOrder"));
    ASSERT_FALSE(order.isEmpty()) << "the header saved; boxes: " << saveBoxes.join(u" | ").toStdString() << seen(saved);
    EXPECT_EQ(scalar("select etd_date || '/' || eta_date from sales_transport_order where transport_order = '" + order + "'"),
              "2026-11-30/2026-12-05");
}

} // namespace
