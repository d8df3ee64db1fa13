// Dates and amounts as users see them, driven by real keys and clicks
// (xdotool under openbox): a whole date typed over the kit's date boxes is
// kept and saved; on the smallest screen, with the window where the program
// puts it, the screens show every date whole in the one form ("dd MMM yyyy",
// "dd MMM yyyy HH:mm"), amounts with their currency's decimals, quantities
// with their unit's, a page of billable activities as many rows as fit, and a
// box left with Tab hands the focus to the next box of its screen.
#include "RealInput.h"

#include <QRegularExpression>

using namespace wms;
using namespace wms::test;

namespace {

class DatesTypedDbTest : public RealInputDbTest
{
protected:
    // Clicks into a box near the right end of its text, from another box, as
    // a user puts the cursor after the date shown; waits for the focus.
    void clickAtEnd(const QString &box)
    {
        const QRect at = waitFor([&](const Probe &p) { return p.control(box).isValid() && p.enabled(box); }).control(box);
        ASSERT_TRUE(at.isValid()) << box.toStdString();
        // The right end of the text, short of a date box's drop-down button.
        click(QRect(at.right() - at.height() - 12, at.top() + at.height() / 2 - 1, 2, 2));
        const Probe p = waitFor([&](const Probe &p) { return p.focus() == box; }, 5000);
        ASSERT_EQ(p.focus(), box) << seen(p);
    }
};

TEST_F(DatesTypedDbTest, AWholeDateTypedOverADateBoxIsKeptAndSaved)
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

    // Clicked at the end of the date it shows, with nothing selected first:
    // the date typed is the box's whole date, never a second one after it.
    for (const char *box : {"txtETD", "txtETA"}) {
        const QString name = QString::fromLatin1(box);
        ASSERT_NO_FATAL_FAILURE(clickAtEnd(name));
        type(QStringLiteral("20/12/2026"));
        key(QStringLiteral("Tab"));
        const Probe p = waitFor([&](const Probe &p) { return p.focus() != name && p.settled(); }, 5000);
        EXPECT_EQ(p.text(name).toStdString(), "20 Dec 2026") << box << " clicked at its end" << seen(p);
    }
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtETD")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("30 Nov 2026"));
    ASSERT_NO_FATAL_FAILURE(clickAtEnd(QStringLiteral("txtETA")));
    type(QStringLiteral("05/12/2026"));
    key(QStringLiteral("Tab"));
    waitFor([](const Probe &p) { return p.focus() != u"txtETA" && p.settled(); }, 5000);

    key(QStringLiteral("F8"));
    const QStringList saveBoxes = answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("cboOrder")).isEmpty(); });
    const Probe saved = waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboOrder")).isEmpty(); }, 10000);
    const QString order = saved.text(QStringLiteral("cboOrder"));
    ASSERT_FALSE(order.isEmpty()) << "the header saved; boxes: " << saveBoxes.join(u" | ").toStdString() << seen(saved);
    EXPECT_EQ(scalar("select etd_date || '/' || eta_date from sales_transport_order where transport_order = '" + order + "'"),
              "2026-11-30/2026-12-05");
}

// A date box (and a code box) clicked into while the program's window is not the one in
// front (another window took the keyboard: a message of another program, a
// box just answered) and typed into at once: the click that brings the
// window back and enters the box makes the date typed the box's whole date,
// never one written in where the click put the cursor ("18 Dec 2020/12/202626").
// The user who goes back to the window by the keyboard (Alt+Tab) goes on
// typing where they were.
class DatesTypedIntoAWindowInFrontDbTest : public DatesTypedDbTest
{
protected:
    void TearDown() override
    {
        other.kill();
        other.waitForFinished(5000);
        DatesTypedDbTest::TearDown();
    }

    // Another program's window comes up in front and takes the keyboard.
    void anotherWindowInFront()
    {
        other.kill();
        other.waitForFinished(5000);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        other.setProcessEnvironment(env);
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("-0-0"), QStringLiteral("another program")});
        ASSERT_TRUE(other.waitForStarted(10000));
        const Probe p = waitFor([](const Probe &p) { return p.active() == u"-"; }, 10000);
        ASSERT_EQ(p.active(), u"-") << "the program's window stayed in front" << seen(p);
    }

    // Clicks near the right end of a box's text and types the text at once,
    // while the window is still in the back; waits until the program took it.
    void clickAndTypeAtOnce(const QString &box, const QString &text)
    {
        const QRect at = probe().control(box);
        ASSERT_TRUE(at.isValid()) << box.toStdString();
        x.moveTo(QPoint(at.right() - at.height() - 12, at.top() + at.height() / 2));
        x.click(1);
        EXPECT_TRUE(x.type(text, 20)) << x.error().toStdString();
        lastClick.start();
        lastInput.start();
        taken();
    }

    QProcess other;
};

TEST_F(DatesTypedIntoAWindowInFrontDbTest, TheClickThatBringsTheWindowBackMakesTheDateTypedTheWholeDate)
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
        const char *focused, *clicked, *typed, *shown;
    };
    const Case cases[] = {
        // from another box of the screen into the date box
        {"txtETD", "txtETA", "20/12/2026", "20 Dec 2026"},
        {"txtETA", "txtETD", "21/12/2026", "21 Dec 2026"},
        // into the date box that had the focus when the window went back
        {"txtETA", "txtETA", "22/12/2026", "22 Dec 2026"},
        // a code box by its own rule: the code typed is the whole code
        {"txtETD", "cboClient", "ACME", "ACME"},
    };
    for (const Case &c : cases) {
        const QString focused = QString::fromLatin1(c.focused), clicked = QString::fromLatin1(c.clicked);
        ASSERT_NO_FATAL_FAILURE(focusOn(focused));
        ASSERT_NO_FATAL_FAILURE(anotherWindowInFront());
        ASSERT_NO_FATAL_FAILURE(clickAndTypeAtOnce(clicked, QString::fromLatin1(c.typed)));
        key(QStringLiteral("Tab"));
        const Probe p = waitFor([&](const Probe &p) { return p.focus() != clicked && p.settled(); }, 5000);
        EXPECT_EQ(p.text(clicked).toStdString(), c.shown)
            << c.clicked << " clicked from " << c.focused << " in a window in the back, " << c.typed << " typed" << seen(p);
        answerBoxes([](const Probe &p) { return p.settled(); });
    }

    // Half a date typed, another window in front, back by Alt+Tab: the rest
    // typed goes on after it.
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtETA")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("05/12/20"));
    ASSERT_NO_FATAL_FAILURE(anotherWindowInFront());
    // Alt held down while Tab is pressed, as a user switches windows.
    EXPECT_TRUE(x.keyDown(QStringLiteral("Alt_L")));
    QThread::msleep(100);
    EXPECT_TRUE(x.key(QStringLiteral("Tab")));
    QThread::msleep(100);
    EXPECT_TRUE(x.keyUp(QStringLiteral("Alt_L")));
    lastInput.start();
    Probe p = waitFor([](const Probe &p) { return p.active() != u"-" && p.focus() == u"txtETA"; }, 10000);
    ASSERT_EQ(p.focus(), u"txtETA") << "back in the window by Alt+Tab" << seen(p);
    type(QStringLiteral("26"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.focus() != u"txtETA" && p.settled(); }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtETA")).toStdString(), "05 Dec 2026") << "typing went on after Alt+Tab" << seen(p);
}

// The smallest screen the program is made for: the main window at the size
// and place the program gives it there, the screens laid out in it.
class DatesOnASmallScreenDbTest : public RealInputDbTest
{
protected:
    QString screenSize() const override { return QStringLiteral("1024x768"); }

    void startSignedOn()
    {
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signOn());
        ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());
    }

    // Clicks into a box, types over its text and leaves the box with Tab.
    void typeOver(const QString &box, const QString &text)
    {
        ASSERT_NO_FATAL_FAILURE(focusOn(box));
        key(QStringLiteral("ctrl+a"));
        type(text);
        key(QStringLiteral("Tab"));
    }

    // A debit note of ACME for 500.00 at 9% GST in the currency given, stored
    // by the owner under the remark given; Debit Notes open with it typed in.
    void openNewDebitNote(const QString &currency, const QString &remark)
    {
        ASSERT_TRUE(testDb->adminExec(
            QStringLiteral("do $$ declare v text; begin perform set_config('wms.user_id', 'ADMIN', true); "
                           "select debit_note into v from acc_debit_note_master_update('VANTREL', null, null, "
                           "date '2026-11-30', null, 'ACME', 'ACMEHOLD', 'ACME Holdings', '', '', '', 'SG', '', '', 0, "
                           "'%1', '30D', 0, 0, 0, 0, 0, '%2', 'ADMIN', '', ''); "
                           "perform acc_debit_note_detail_update('VANTREL', v, '', 'G1', 'MGMT-FEE', 'Services', 'R1', "
                           "'JOB', 500, 1, 9, 0, 'ADMIN'); end $$")
                .arg(currency, remark)));
        const QString note = scalar(QStringLiteral("select debit_note from acc_debit_note where remark = '%1'").arg(remark));
        ASSERT_FALSE(note.isEmpty());
        ASSERT_NO_FATAL_FAILURE(startSignedOn());
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuDebitNote"),
                                           QStringLiteral("frmK7VNoteDebit"), QStringLiteral("cboDebitNote")));
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboCompany"), QStringLiteral("VANTREL")));
        answerBoxes([](const Probe &) { return true; });
        ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboDebitNote"), note));
    }

    // ACME's billing reference with more activities than a page holds
    // (addBillableActivities), listed on Billable Services (F7).
    void listBillableActivities();

    // A grid's titles and the cells of its first rows in view, for a failure.
    static std::string cells(const Probe &p, const QString &grid)
    {
        QStringList shown;
        for (const QString &line : p.lines)
            if (line.startsWith(QLatin1String("cell\t") + grid + u'\t') && line.section(u'\t', 2, 2).toInt() <= 3)
                shown << line.section(u'\t', 2);
        return ("\n" + shown.join(u'\n')).toStdString();
    }

    // Clicks a tab of a tab bar and waits for the program to settle.
    void clickTab(const QString &bar, int index)
    {
        click(waitFor([&](const Probe &p) { return p.tab(bar, index).isValid(); }).tab(bar, index));
        answerBoxes([](const Probe &) { return true; });
    }
};

// One form for a date, one for a date and time.
const QRegularExpression kShownDate(QStringLiteral("^\\d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4}$"));
const QRegularExpression kShownDateTime(
    QStringLiteral("^\\d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} \\d{2}:\\d{2}$"));

// The date and time boxes of the screens as they open (a dashboard once its
// warehouse is given): each shows its date (and time) in the one form,
// whole, in the window where the program puts it.
TEST_F(DatesOnASmallScreenDbTest, DateBoxesShowTheirWholeDateInTheOneForm)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOn());
    struct Case {
        const char *top, *entry, *form, *box;
        const QRegularExpression &shape;
        const char *warehouseBox; // typed WH01 and left first, or null
    };
    const Case cases[] = {
        {"mnuTopOutbound", "mnuTruckLoading", "frmTruckLoading", "txtDespatchDate", kShownDate, nullptr},
        {"mnuTopInquiry", "mnuKPIOperator", "frmKPIOperator", "txtTime", kShownDateTime, nullptr},
        {"mnuTopInquiry", "mnuKPIOrder", "frmKPIOrder", "txtTime", kShownDateTime, nullptr},
        {"mnuTopInquiry", "mnuKPIWhseUsage", "frmKPIWhseUsage", "txtTime", kShownDateTime, nullptr},
        {"mnuTopInquiry", "mnuKPIWhseActivity", "frmKPIWhseActivity", "txtTime", kShownDateTime, "cboWarehouse"},
    };
    for (const Case &c : cases) {
        const QString form = QString::fromLatin1(c.form), box = QString::fromLatin1(c.box);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry), form, box));
        if (c.warehouseBox) {
            ASSERT_NO_FATAL_FAILURE(typeOver(QString::fromLatin1(c.warehouseBox), QStringLiteral("WH01")));
        }
        answerBoxes([&](const Probe &p) { return !p.text(box).isEmpty(); });
        const Probe p = waitFor([&](const Probe &p) { return p.settled() && !p.text(box).isEmpty(); }, 10000);
        EXPECT_TRUE(c.shape.match(p.text(box)).hasMatch())
            << c.form << ' ' << c.box << " shows \"" << p.text(box).toStdString() << '"';
        EXPECT_EQ(p.fit(box).toStdString(), "whole") << c.form << ' ' << c.box << " \"" << p.text(box).toStdString() << '"';
        closeScreen(form);
    }
}

// The first row of a grid in view whose cell in the column is `text`; 0 when none.
int rowWith(const Probe &p, const QString &grid, int column, const QString &text)
{
    for (int row = 1; row <= p.gridRows(grid); ++row)
        if (p.cell(grid, row, column) == text)
            return row;
    return 0;
}

// Dates in grids filled from the database: Batch Billing's receipts to bill
// (ACME's receipt of 5 November) and the lines of a receipt (their expiry).
TEST_F(DatesOnASmallScreenDbTest, GridsShowTheirDatesInTheOneForm)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOn());

    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBatchBillCompute"),
                                       QStringLiteral("frmK7VBatchBillCompute"), QStringLiteral("Grid")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboClient"), QStringLiteral("ACME")));
    answerBoxes([](const Probe &) { return true; });
    // The receipts of the client typed: the tab chosen again reads them.
    clickTab(QStringLiteral("tabOption"), 1);
    clickTab(QStringLiteral("tabOption"), 0);
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("Grid")) > 0; }, 10000);
    const int receiptRow = rowWith(p, QStringLiteral("Grid"), 3, QStringLiteral("RC-BILL-1105"));
    ASSERT_GT(receiptRow, 0) << "ACME's receipt to bill is listed" << cells(p, QStringLiteral("Grid")) << seen(p);
    EXPECT_EQ(p.cell(QStringLiteral("Grid"), receiptRow, 4).toStdString(), "05 Nov 2026") << cells(p, QStringLiteral("Grid"));
    closeScreen(QStringLiteral("frmK7VBatchBillCompute"));

    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"),
                                       QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptNo")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboClient"), QStringLiteral("ACME")));
    answerBoxes([](const Probe &) { return true; });
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboReceiptNo"), QStringLiteral("RC00000001")));
    answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("txtStatus")).isEmpty(); });
    clickTab(QStringLiteral("tabPage"), 1);
    p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("Grid")) >= 2; }, 10000);
    const int expiry = p.column(QStringLiteral("Grid"), QStringLiteral("Expiry Date"));
    ASSERT_GE(expiry, 0) << cells(p, QStringLiteral("Grid")) << seen(p);
    EXPECT_EQ(p.cell(QStringLiteral("Grid"), 1, expiry).toStdString(), "30 Jun 2027") << cells(p, QStringLiteral("Grid"));
    EXPECT_EQ(p.cell(QStringLiteral("Grid"), 2, expiry).toStdString(), "31 Mar 2027") << cells(p, QStringLiteral("Grid"));
    closeScreen(QStringLiteral("frmReceipt"));
}

// A billing reference of ACME with more activities than a page holds: a
// pro-rata storage line (ten days of thirty: a third of a pallet-month at
// 30.00, 10.00), lines of 2.50, 542.00 and 38000.00, and pallet-months after.
void addBillableActivities(TestDatabase &db)
{
    ASSERT_TRUE(db.adminQuery(QStringLiteral(
        "insert into acc_billing_reference (client, bill_ref, company, date_from, date_to, status, created_by) "
        "select 'ACME', 'BR-SHOWN', company, date '2026-12-01', date '2026-12-31', 'WAITING', 'SUPER1' "
        "  from client_master where client = 'ACME'")));
    ASSERT_TRUE(db.adminQuery(QStringLiteral(
        "insert into acc_billable_activity (client, bill_ref, line_no, source, doc_ref, trx_date, billing_group, "
        "       bill_code, description, bill_uom, bill_qty, currency, unit_rate, amount, unit_uom, unit_qty) "
        "select 'ACME', 'BR-SHOWN', n, 'STORAGE', 'ST-' || n, date '2026-12-05', 'STANDARD', 'STORAGE', "
        "       'Pallet storage', 'PALLET', q.qty, 'SGD', q.rate, q.amount, 'PALLET', q.qty "
        "  from generate_series(1, 60) n, "
        "       lateral (select case n when 1 then 10 / 30::numeric when 2 then 1 when 3 then 1 when 4 then 1 else n end as qty, "
        "                       case n when 2 then 2.5 when 3 then 542 when 4 then 38000 else 30 end as rate) r, "
        "       lateral (select r.qty, r.rate, round(r.qty * r.rate, 2) as amount) q")));
}

void DatesOnASmallScreenDbTest::listBillableActivities()
{
    ASSERT_NO_FATAL_FAILURE(addBillableActivities(*testDb));
    ASSERT_NO_FATAL_FAILURE(startSignedOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBillableService"),
                                       QStringLiteral("frmK7VBillingEntry"), QStringLiteral("Grid")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboClient"), QStringLiteral("ACME")));
    answerBoxes([](const Probe &) { return true; });
    key(QStringLiteral("F7"));
    answerBoxes([](const Probe &p) { return p.gridRows(QStringLiteral("Grid")) > 0; });
}

// Billable Services: the activities' amounts with their currency's decimals
// and quantities with their unit's, in the grid and in the line's boxes; a
// page shows as many rows as the grid has room for.
TEST_F(DatesOnASmallScreenDbTest, BillableActivitiesShowAmountsAndQuantitiesAndAPageFillsTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(listBillableActivities());
    const QString grid = QStringLiteral("Grid");
    const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.gridRows(grid) > 0; }, 10000);
    ASSERT_GT(p.gridRows(grid), 0) << "the activities are read" << seen(p);

    // A page fills the grid: every row of it in view, no room for another.
    EXPECT_EQ(p.rowsWhollyInView(grid), p.gridRows(grid)) << "a page's rows are all in view";
    EXPECT_LT(p.roomBelowRows(grid), p.rowHeight(grid))
        << "a page of " << p.gridRows(grid) << " rows leaves room for more (" << p.roomBelowRows(grid) << " px)";
    EXPECT_GT(p.gridRows(grid), 5) << "a page is more than a few rows";

    struct Cell {
        int row;
        const char *column, *shown;
    };
    const Cell cells[] = {
        {1, "Quantity", "0.333"},  {1, "Unit Rate", "30.00"}, {1, "Amount", "10.00"},  {1, "Item Qty", "0.333"},
        {2, "Unit Rate", "2.50"},  {2, "Amount", "2.50"},     {3, "Amount", "542.00"}, {4, "Amount", "38000.00"},
        {5, "Quantity", "5"},      {5, "Amount", "150.00"},   {1, "Date", "05 Dec 2026"},
    };
    for (const Cell &c : cells) {
        const int column = p.column(grid, QString::fromLatin1(c.column));
        ASSERT_GE(column, 0) << c.column << this->cells(p, grid);
        EXPECT_EQ(p.cell(grid, c.row, column).toStdString(), c.shown) << "row " << c.row << ' ' << c.column;
    }

    // The first line in its boxes (the Maintenance tab): as the grid shows it.
    clickTab(QStringLiteral("tabPage"), 1);
    click(waitFor([&](const Probe &p) { return p.settled() && p.control(QStringLiteral("txtBillQuantity")).isValid(); })
              .gridRow(grid, 1));
    answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("txtAmount")).isEmpty(); });
    const Probe line = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtAmount")).isEmpty(); }, 5000);
    struct Box {
        const char *name, *shown;
    };
    for (const Box &b : {Box{"txtBillQuantity", "0.333"}, Box{"txtUnitRate", "30.00"}, Box{"txtAmount", "10.00"},
                         Box{"txtItemQty", "0.333"}})
        EXPECT_EQ(line.text(QString::fromLatin1(b.name)).toStdString(), b.shown) << b.name << seen(line);
}

// Accounts Setup's Exchange Rate tab, clicked: Client ID stays blank (the
// general rates, which the books read), never the last client used; the
// currencies and a date typed show which rate the books use on that date.
TEST_F(DatesOnASmallScreenDbTest, TheExchangeTabStartsOnTheBooksRatesAndSaysTheirRateOfADateTyped)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuAccountCodeSetup"),
                                       QStringLiteral("frmAccountSetup"), QStringLiteral("Grid")));
    clickTab(QStringLiteral("tabOption"), 5);
    const Probe tab = waitFor([](const Probe &p) {
        return p.settled() && p.control(QStringLiteral("dtpBooksRateDate")).isValid();
    }, 10000);
    ASSERT_TRUE(tab.control(QStringLiteral("dtpBooksRateDate")).isValid()) << "the Exchange Rate tab" << seen(tab);
    EXPECT_EQ(tab.text(QStringLiteral("cboCompany")).toStdString(), "") << "no client filled in unasked" << seen(tab);

    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboForeignCurrency"), QStringLiteral("USD")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboLocalCurrency"), QStringLiteral("SGD")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("dtpBooksRateDate"), QStringLiteral("15/06/2026")));
    const QString label = QStringLiteral("lblBooksRate");
    const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(label).contains(u"15 Jun 2026"); }, 10000);
    EXPECT_EQ(p.text(label).toStdString(), "The books use 1 USD = 1.34 SGD on 15 Jun 2026 (the general rate of 01 Jan 2026).")
        << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("dtpBooksRateDate")).toStdString(), "15 Jun 2026") << seen(p);
}

// Billable Services' summary previewed on the smallest screen (1024x768): the
// preview window lies on the screen whole, no wider than it, so its page
// turning, zoom and Close are all within reach, and its landscape page opens
// at a zoom that shows the page's whole width.
TEST_F(DatesOnASmallScreenDbTest, TheBillingSummarysPreviewFitsTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(listBillableActivities());
    const QString previewClass = QStringLiteral("wms::ReportPreviewWindow");
    key(QStringLiteral("F11")); // Preview; "Summary Report?" answered Yes (its default)
    answerBoxes([&](const Probe &p) { return p.hasWindowOfClass(previewClass); });
    const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.hasWindowOfClass(previewClass); }, 20000);
    ASSERT_TRUE(p.hasWindowOfClass(previewClass)) << "the summary is previewed" << seen(p);
    const QRect window = Probe::rect(p.find(QStringLiteral("window"), QStringLiteral("ReportPreviewWindow")).value(3));
    ASSERT_TRUE(window.isValid()) << seen(p);
    EXPECT_LE(window.width(), 1024) << "the preview is " << window.width() << " px wide" << seen(p);
    EXPECT_GE(window.left(), 0) << seen(p);
    EXPECT_LE(window.right(), 1023) << "the preview runs off the screen to " << window.right() << seen(p);
    // The page shows its whole width (the summary's amounts are at its
    // right): what shows of it stands clear of both sides of its view, not
    // cut by the view's right-hand edge.
    const QRect page = p.control(QStringLiteral("picPage")), view = p.control(QStringLiteral("scrPages"));
    ASSERT_TRUE(page.isValid() && view.isValid()) << seen(p);
    EXPECT_TRUE(page.left() > view.left() + 4 && page.right() < view.right() - 4)
        << "the page shows " << page.left() << ".." << page.right() << " of its view's " << view.left() << ".."
        << view.right() << seen(p);
    for (const char *button : {"cmdCloseReport", "cmdExportReport", "cboZoom"}) {
        const QRect at = p.control(QString::fromLatin1(button));
        EXPECT_TRUE(at.isValid() && at.right() <= 1023) << button << " out of reach" << seen(p);
    }
}

// Accounts Setup's Exchange Rate tab on the smallest screen: its blank client
// box shows its words ("All clients (the books' rates)") whole, and the name
// box beside it names no company, since the box holds a client there; back
// on the Transaction Code tab the company and its name show again.
TEST_F(DatesOnASmallScreenDbTest, TheExchangeTabsBlankClientShowsItsWordsWholeAndNoCompanyName)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuAccountCodeSetup"),
                                       QStringLiteral("frmAccountSetup"), QStringLiteral("Grid")));
    const QString name = QStringLiteral("txtCompanyName"), box = QStringLiteral("cboCompany");
    ASSERT_NO_FATAL_FAILURE(typeOver(box, QStringLiteral("VANTREL")));
    answerBoxes([&](const Probe &p) { return !p.text(name).isEmpty(); });
    const Probe codes = waitFor([&](const Probe &p) { return p.settled() && !p.text(name).isEmpty(); }, 10000);
    const QString company = codes.text(name);
    ASSERT_FALSE(company.isEmpty()) << "the company's name on the first tab" << seen(codes);
    clickTab(QStringLiteral("tabOption"), 5);
    const Probe tab = waitFor([](const Probe &p) {
        return p.settled() && p.control(QStringLiteral("dtpBooksRateDate")).isValid();
    }, 10000);
    ASSERT_TRUE(tab.control(QStringLiteral("dtpBooksRateDate")).isValid()) << "the Exchange Rate tab" << seen(tab);
    EXPECT_EQ(tab.text(box).toStdString(), "") << seen(tab);
    EXPECT_EQ(tab.fit(box).toStdString(), "whole") << "the blank client box's words are cut" << seen(tab);
    EXPECT_EQ(tab.text(name).toStdString(), "") << "a company's name beside the blank client box" << seen(tab);
    clickTab(QStringLiteral("tabOption"), 0);
    const Probe back = waitFor([&](const Probe &p) { return p.settled() && p.text(name) == company; }, 10000);
    EXPECT_EQ(back.text(name), company) << seen(back);
}

// Stock Count Entry: a client typed and left with Tab reads its count in
// progress (CORAL's stock take, its aisles listed) and the focus goes on to
// the next box of the screen (the lists read meanwhile disable the window).
TEST_F(DatesOnASmallScreenDbTest, TabFromStockCountsClientBoxGoesToTheNextBox)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInventory"), QStringLiteral("mnuStockCountEntry"),
                                       QStringLiteral("frmStockCount"), QStringLiteral("cboClient")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboClient"), QStringLiteral("CORAL")));
    const QStringList boxes = answerBoxes([](const Probe &p) { return p.gridRows(QStringLiteral("grdAisle")) > 0; });
    const Probe p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("grdAisle")) > 0; }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("cboStockTake")).toStdString(), "ST-DEMO-01") << boxes.join(u" | ").toStdString();
    EXPECT_EQ(p.focus().toStdString(), "cboStockTake") << "the focus after Tab" << seen(p);
    EXPECT_EQ(p.focusForm().toStdString(), "frmStockCount") << seen(p);
}

// Debit Notes: the demo note of VANTREL to ACME (a fee of 500 and 120
// cartons labelled at 0.35, 5% discount, 9% GST) shows its amounts with its
// currency's decimals in the header's totals, its lines' grid and a line's
// boxes, and its quantities with their unit's.
TEST_F(DatesOnASmallScreenDbTest, ADebitNoteShowsItsAmountsAndQuantities)
{
    const QString note = scalar(QStringLiteral("select debit_note from acc_debit_note where remark = 'Demo: fee in advance'"));
    ASSERT_FALSE(note.isEmpty()) << "the demo debit note";
    ASSERT_NO_FATAL_FAILURE(startSignedOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuDebitNote"),
                                       QStringLiteral("frmK7VNoteDebit"), QStringLiteral("cboDebitNote")));
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboCompany"), QStringLiteral("VANTREL")));
    answerBoxes([](const Probe &) { return true; });
    ASSERT_NO_FATAL_FAILURE(typeOver(QStringLiteral("cboDebitNote"), note));
    answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("txtDebitNoteTotal")).isEmpty(); });
    Probe p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtDebitNoteTotal")).isEmpty(); }, 10000);
    struct Box {
        const char *name, *shown;
    };
    // 500.00 + 42.00 = 542.00, less 5% (27.10) = 514.90, 9% GST 46.34, 561.24
    for (const Box &b : {Box{"txtDebitNoteAmount", "542.00"}, Box{"txtDiscountAmt", "27.10"}, Box{"txtDebitNoteNet", "514.90"},
                         Box{"txtGSTamount", "46.34"}, Box{"txtDebitNoteTotal", "561.24"}})
        EXPECT_EQ(p.text(QString::fromLatin1(b.name)).toStdString(), b.shown) << b.name << seen(p);

    clickTab(QStringLiteral("tabOption"), 1);
    const QString grid = QStringLiteral("Grid");
    p = waitFor([&](const Probe &p) { return p.settled() && p.gridRows(grid) >= 2 && p.control(QStringLiteral("txtQty")).isValid(); }, 10000);
    struct Cell {
        int row;
        const char *column, *shown;
    };
    for (const Cell &c : {Cell{1, "Quantity", "1"}, Cell{1, "Unit Price", "500.00"}, Cell{1, "Amount", "500.00"},
                          Cell{2, "Quantity", "120"}, Cell{2, "Unit Price", "0.35"}, Cell{2, "Amount", "42.00"}}) {
        const int column = p.column(grid, QString::fromLatin1(c.column));
        ASSERT_GE(column, 0) << c.column << cells(p, grid);
        EXPECT_EQ(p.cell(grid, c.row, column).toStdString(), c.shown) << "row " << c.row << ' ' << c.column << cells(p, grid);
    }
    click(p.gridRow(grid, 2));
    const Probe line = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtLineNo")) == u"2"; }, 5000);
    for (const Box &b : {Box{"txtQty", "120"}, Box{"txtUnitPrice", "0.35"}, Box{"txtLineAmount", "42.00"}})
        EXPECT_EQ(line.text(QString::fromLatin1(b.name)).toStdString(), b.shown) << b.name << seen(line);
}

// Posting a debit note greys "Post  Receivable", paying it "Post Payment":
// the focus goes on to the next step (paying the note, then the note's
// number), never into the bill-to name nor onto "Reverse AR Posting".
TEST_F(DatesOnASmallScreenDbTest, APostedAndPaidDebitNoteLeavesTheFocusOnTheNextStep)
{
    ASSERT_NO_FATAL_FAILURE(openNewDebitNote(QStringLiteral("USD"), QStringLiteral("focus walk")));
    answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtDebitNoteTotal")) == u"545.00"; });
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdPost")); }, 10000);
    ASSERT_TRUE(p.enabled(QStringLiteral("cmdPost"))) << seen(p);

    click(p.control(QStringLiteral("cmdPost")));
    // Posted and not yet paid: shown outstanding, as the receivables list it.
    const QStringList asked = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtStatus")) == u"OUTSTANDING"; });
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtStatus")) == u"OUTSTANDING"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("txtStatus")).toStdString(), "OUTSTANDING") << asked.join(u" | ").toStdString() << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cmdPayment") << "posted: paying it is next" << seen(p);

    click(p.control(QStringLiteral("cmdPayment")));
    p = waitFor([](const Probe &p) { return p.modal() == u"frmPayment" && p.control(QStringLiteral("cmdUpdate")).isValid(); }, 10000);
    ASSERT_EQ(p.modal().toStdString(), "frmPayment") << seen(p);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtCheckNumber")));
    type(QStringLiteral("CHQ-FOCUS"));
    click(p.control(QStringLiteral("cmdUpdate")));
    p = waitFor([](const Probe &p) { return !p.enabled(QStringLiteral("cmdUpdate")) || p.messageBox(); }, 10000);
    ASSERT_FALSE(p.enabled(QStringLiteral("cmdUpdate"))) << "paid" << seen(p);
    key(QStringLiteral("Escape"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtAmountPaid")) == u"545.00"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("txtAmountPaid")).toStdString(), "545.00") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtStatus")).toStdString(), "CLOSED") << "paid in full" << seen(p);
    EXPECT_FALSE(p.enabled(QStringLiteral("cmdPayment")));
    EXPECT_EQ(p.focus().toStdString(), "cboDebitNote") << "paid: the note's number is next" << seen(p);
}

} // namespace

namespace {

// Paying part of a posted note, as a clerk types it: an unknown cheque
// currency is said once and stays in its box, selected, for correcting (the
// dialog is modal: the box takes the cursor back all the same); the code
// typed over it is the currency; the amount takes what is typed, entered by
// Tab or by a click, as its whole value. Once posted the dialog shows the
// balance and takes nothing more; closed, the cursor waits on the note's
// number, where the next note is typed.
TEST_F(DatesOnASmallScreenDbTest, APartPaymentTakesTheCurrencyCorrectedAndEndsOnTheNotesNumber)
{
    ASSERT_NO_FATAL_FAILURE(openNewDebitNote(QStringLiteral("SGD"), QStringLiteral("part payment walk")));
    answerBoxes([](const Probe &p) { return p.enabled(QStringLiteral("cmdPost")); });
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdPost")); }, 10000);
    ASSERT_TRUE(p.enabled(QStringLiteral("cmdPost"))) << seen(p);
    click(p.control(QStringLiteral("cmdPost")));
    answerBoxes([](const Probe &p) { return p.enabled(QStringLiteral("cmdPayment")); });
    p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdPayment")); }, 10000);
    ASSERT_TRUE(p.enabled(QStringLiteral("cmdPayment"))) << seen(p);

    click(p.control(QStringLiteral("cmdPayment")));
    p = waitFor([](const Probe &p) { return p.modal() == u"frmPayment" && p.control(QStringLiteral("cmdUpdate")).isValid(); }, 10000);
    ASSERT_EQ(p.modal().toStdString(), "frmPayment") << seen(p);

    // An unknown currency: said once, kept and selected in its box.
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboCheckCurrency")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("XXX"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    EXPECT_EQ(p.message().toStdString(), "Currency XXX not found.") << seen(p);
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return !p.messageBox() && p.focus() == u"cboCheckCurrency"; }, 5000);
    ASSERT_EQ(p.focus().toStdString(), "cboCheckCurrency") << "the unknown currency is not there to correct" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboCheckCurrency")).toStdString(), "XXX");
    // The code typed next replaces it; Tab goes on to the amount, whose
    // first typing is its whole value.
    type(QStringLiteral("SGD"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.focus() == u"txtCheckAmount"; }, 5000);
    ASSERT_EQ(p.focus().toStdString(), "txtCheckAmount") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboCheckCurrency")).toStdString(), "SGD");
    EXPECT_FALSE(p.messageBox()) << seen(p);
    type(QStringLiteral("300"));
    p = taken();
    EXPECT_EQ(p.text(QStringLiteral("txtCheckAmount")).toStdString(), "300") << "entered by Tab";
    // Entered by a click from another box: the same.
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtCheckNumber")));
    type(QStringLiteral("CHQ-PART"));
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtCheckAmount")));
    type(QStringLiteral("200"));
    p = taken();
    EXPECT_EQ(p.text(QStringLiteral("txtCheckAmount")).toStdString(), "200") << "entered by a click";

    click(p.control(QStringLiteral("cmdUpdate")));
    p = waitFor([](const Probe &p) { return !p.enabled(QStringLiteral("cmdUpdate")) || p.messageBox(); }, 10000);
    ASSERT_FALSE(p.enabled(QStringLiteral("cmdUpdate"))) << "paid" << seen(p);
    // Posted: the boxes take nothing more; the cursor is on the balance.
    p = waitFor([](const Probe &p) { return p.focus() == u"txtAccBalance"; }, 5000);
    EXPECT_EQ(p.focus().toStdString(), "txtAccBalance") << seen(p);
    for (const char *box : {"cboCheckCurrency", "txtCheckAmount", "txtCheckNumber", "cboBank", "cboBankAccount"})
        EXPECT_FALSE(p.enabled(QString::fromLatin1(box))) << box;

    key(QStringLiteral("Escape"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtAmountPaid")) == u"200.00"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("txtAmountPaid")).toStdString(), "200.00") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtStatus")).toStdString(), "OUTSTANDING") << "the rest is still owed";
    EXPECT_TRUE(p.enabled(QStringLiteral("cmdPayment")));
    EXPECT_EQ(p.focus().toStdString(), "cboDebitNote") << "paid: the note's number is next" << seen(p);
}

} // namespace
