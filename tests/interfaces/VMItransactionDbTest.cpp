// The VMI transaction screen on the real database: lines go into the
// client's open VMI document (a line saved twice stays one line; an unknown
// receipt number leaves nothing of the receipt before), Close Picks picks the order by hand and makes
// its delivery order, Close Receipt checks the receipt in, and the report
// mails record the replenishment day only when its report went out.
#include "interfaces/frmVMItransaction.h"

#include "core/FlexGrid.h"
#include "core/Tag.h"
#include "core/UnsavedEdits.h"
#include "core/Messages.h"
#include "MailTestSupport.h"
#include "support/SignedOnDbFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The tests enter lines on the VMI screen, close the document and compare the stored rows, the
// grid and the mailed report files. open() sets the tag that makes the form a pick or a receipt
// screen, loads it, fills client and code and activates it; enterLine() then types and saves one
// line, which makes the document if none is open. pickRoad() is a whole pick from first line to
// delivery order, shared by three tests that differ in user and settings, and it leaves the order
// number and report files in members for them. Receipts, repeated saves, lost edits and unknown
// numbers have tests of their own.
class VMItransactionDbTest : public SignedOnDbTest
{
protected:
    // The session is SUPER1's unless a test signs on again, and it comes last because the database
    // has to be ready for it.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or failure in the base returns here, and without this check the sign-on would run
        // without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("SUPER1"), dataFolder.path());
    }

    // The code is a customer when the tag opens the pick screen and a supplier when it opens the
    // receipt screen.
    std::unique_ptr<frmVMItransaction> open(const QString &tag, const QString &code)
    {
        auto form = std::make_unique<frmVMItransaction>();
        // The tag is set before Load() because it decides which of the two modes the form takes.
        setTag(form.get(), tag);
        form->Load();
        combo(form.get(), "cboClient")->setEditText(QStringLiteral("ACME"));
        combo(form.get(), "cboCode")->setEditText(code);
        // Client and code are filled before this event, so the activated form already knows whose
        // documents are meant. The form is not shown, so the event has to be sent by hand.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
        return form;
    }

    // findChild gives null for a name the form does not have, and the callers use the result at
    // once, so a renamed control ends the test run in a crash and not in a failed check.
    static QComboBox *combo(QWidget *form, const char *name)
    {
        return form->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    static QLineEdit *edit(QWidget *form, const char *name)
    {
        return form->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static FlexGrid *grid(QWidget *form) { return form->findChild<FlexGrid *>(QStringLiteral("Grid")); }

    // A line is entered as on the screen, with whole quantity and location left empty by default.
    // The result is not checked here: callers look at the grid and at the messages, which are
    // cleared just before the save and so tell of the save alone.
    void enterLine(frmVMItransaction *form, const QString &item, const QString &uom, const QString &qty,
                   const QString &reference, const QString &location = {}, const QString &whole = {},
                   const QString &wholeUom = {})
    {
        // Next Line comes first so that the values go into a new line; otherwise cmdSave would
        // change the line whose number is still in entry.
        form->cmdNextLine_Click();
        combo(form, "cboItem")->setEditText(item);
        // Both unit lists are replaced by the one unit wanted, so the test does not depend on
        // which units the screen has looked up. Without a whole unit its list holds one empty
        // entry.
        for (const auto &[name, unit] : {std::pair{"cboUOM", uom}, std::pair{"cboWholeUOM", wholeUom}}) {
            auto *units = combo(form, name);
            units->clear();
            units->addItem(unit);
            units->setCurrentIndex(0);
        }
        edit(form, "txtWholeQty")->setText(whole);
        edit(form, "txtQty")->setText(qty);
        edit(form, "txtReference")->setText(reference);
        combo(form, "cboLocation")->setEditText(location);
        messages.clear();
        form->cmdSave();
    }

    // pickRoad() leaves the number of the order it made here, for tests that go on with that
    // order.
    QString m_lastOrder;
    // The report files that closing the pick sent; the list stays empty if pickRoad() stops before
    // the closing.
    QStringList m_lastSent;

    // A VMI order entered, closed and delivered through the screen.
    void pickRoad()
    {
        auto form = open(QStringLiteral("g_fVMIpick"), QStringLiteral("GROCERLY"));
        ASSERT_EQ(form->Transaction_Type(), QStringLiteral("VMISO"));
        // The first line makes the order, and the screen shows its number.
        enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("BAY 3"));
        const QString order = combo(form.get(), "cboOrder")->currentText();
        m_lastOrder = order;
        // In a helper a failed ASSERT leaves just the helper and the calling test goes on, so a
        // caller that needs the results checks them again.
        ASSERT_FALSE(order.isEmpty()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select order_type || '/' || status || '/' || customer from sales_order_master "
                                        "where client = 'ACME' and order_no = '%1'").arg(order)),
                  QStringLiteral("VMI/DATA ENTRY/GROCERLY"));
        // The header and the one line just saved.
        ASSERT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(grid(form.get())->TextMatrix(1, 1), QStringLiteral("CEREAL-500"));
        EXPECT_EQ(grid(form.get())->TextMatrix(1, 6), QStringLiteral("BAY 3"));

        // A second Find finds the same open order, not a new one.
        combo(form.get(), "cboOrder")->setEditText(QString());
        // With the order box empty, cmdGet looks for the client's open VMI order, and it must come
        // back with the number just made.
        form->cmdGet();
        EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), order);

        messages.clear();
        form->cmdClose_Click();
        // The files are taken right after the closing, before another action of the form can
        // change the list.
        m_lastSent = form->reportsSent();
        // The screen shows the order as it stands after its delivery order.
        EXPECT_EQ(edit(form.get(), "txtStatus")->text(),
                  scalar(QStringLiteral("select status from sales_order_master where client = 'ACME' and order_no = '%1'").arg(order)))
            << messages.texts().join(u'\n').toStdString();
        EXPECT_NE(edit(form.get(), "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
        ASSERT_FALSE(form->deliveryOrder().isEmpty()) << messages.texts().join(u'\n').toStdString();
        // All delivery orders of this order are joined into one string, so equality with the
        // single number on the form also shows that there is no second one.
        EXPECT_EQ(scalar(QStringLiteral("select string_agg(delivery_order_no, ',') from delivery_order where client = 'ACME' and order_no = '%1'")
                             .arg(order)),
                  form->deliveryOrder());
        // The whole 6 ordered counts as picked though no pick was entered. It is compared as a
        // number because the text may carry decimals.
        EXPECT_EQ(scalar(QStringLiteral("select sum(qty_picked) from sales_order_line where client = 'ACME' and order_no = '%1'")
                             .arg(order)).toDouble(),
                  6.0);

        // The next Find of the screen finds no open VMI order (the picked one
        // is done) and makes none: the next line's save makes it.
        combo(form.get(), "cboOrder")->setEditText(QString());
        form->cmdGet();
        EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), QString());
    }
};

} // namespace

TEST_F(VMItransactionDbTest, ClosingAVmiPickPicksTheOrderAndMakesItsDeliveryOrder)
{
    pickRoad();
}

// Closing the pick sends one report, and asking for the same report twice more must give two
// further files. The three are compared by full path.
TEST_F(VMItransactionDbTest, ClosingAPickMailsItsConsumptionReport)
{
    // xdg-email is the desktop's command for opening a mail. Its replacement is created first and
    // so lives until the reports below are through.
    StandInProgram mailClient(QStringLiteral("xdg-email"));
    // Today is written as the last replenishment day, so the daily report is not due and the
    // order's own report is the one file expected. The insert turns into an update if the setting
    // already exists.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update system_config set cfg_value = 'vmi@client.example' where cfg_code = 'VMI_DEST_EMAIL'; "
        "insert into system_config (cfg_code, cfg_value) values ('VMI_LAST_REPLENISH', '%1') "
        "on conflict (cfg_code) do update set cfg_value = excluded.cfg_value")
        .arg(QDate::currentDate().toString(Qt::ISODate))));
    pickRoad();
    ASSERT_EQ(m_lastSent.size(), 1) << messages.texts().join(u'\n').toStdString();
    const QString name = QFileInfo(m_lastSent.first()).fileName();
    // The order's number and a time stamp to the second (minutes included).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1_\\d{14}\\.CSV$").arg(m_lastOrder),
                                   QRegularExpression::CaseInsensitiveOption).match(name).hasMatch())
        << name.toStdString();

    // Further consumption reports of the same order, within the same second
    // or not, each get a file of their own: none is written over.
    auto form = open(QStringLiteral("g_fVMIpick"), QStringLiteral("GROCERLY"));
    // The order number in the box makes the button report on that order. With the box empty it
    // would be the daily replenishment report.
    combo(form.get(), "cboOrder")->setEditText(m_lastOrder);
    QStringList files = m_lastSent;
    for (int i = 0; i < 2; ++i) {
        form->cmdReplenishment_Click();
        // One file after each press shows that the list holds the reports of the last press and
        // does not grow, so the files are gathered here.
        ASSERT_EQ(form->reportsSent().size(), 1) << messages.texts().join(u'\n').toStdString();
        files << form->reportsSent().first();
    }
    // A set drops repeats, so one file from the closing and two from the button give three only if
    // all paths differ.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 3) << files.join(u' ').toStdString();
    for (const QString &file : files) {
        // The earlier files must still be on the disk after the later ones were written.
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(m_lastOrder + u'_')) << file.toStdString();
    }
}

TEST_F(VMItransactionDbTest, TheVmiPickRightAloneEntersPicksAndDeliversAVmiOrder)
{
    // The new group gets a row for each option that is not a menu, with Y for mnuVMIpick alone. A
    // step of the pick that asked for a further right, such as picking or making the delivery
    // order, would therefore be refused.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group (groupid, group_name, access_level, created_by) values ('VMIONLY', 'VMI pickers', 30, 'TEST'); "
        "insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by) "
        "select 'VMIONLY', o.product_code, o.option_name, case when o.option_name = 'mnuVMIpick' then 'Y' else 'N' end, 'TEST' "
        "from menu_option o where not o.is_menu; "
        "insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) "
        "values ('VMI1', 'Vic VMI', 'VMIONLY', 30, 'FULL', 'TEST')")));
    // This replaces the SUPER1 session that SetUp started.
    signOnSession(QStringLiteral("VMI1"), dataFolder.path());
    // An ASSERT that fails inside signOnSession does not stop this test, and without the check the
    // pick could run under the wrong user.
    ASSERT_FALSE(HasFatalFailure());
    pickRoad();
}

TEST_F(VMItransactionDbTest, ClosingAVmiReceiptChecksItsLinesIn)
{
    // The screen enters no lot or expiry: the item takes none.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set lot_no = 'N', expiry_dt = 'N' where client = 'ACME' and item_no = 'CEREAL-500'")));
    auto form = open(QStringLiteral("g_fVMIreceipt"), QStringLiteral("SUNFOODS"));
    ASSERT_EQ(form->Transaction_Type(), QStringLiteral("VMIRC"));

    // Closing a receipt without lines sends nothing.
    messages.clear();
    // The closing is tried before a line exists; it has to stop at the screen's own message.
    form->cmdClose_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("There no detail line to process"));

    // The supplier is typed again so that the line has one, whatever the closing before left in
    // the box.
    combo(form.get(), "cboCode")->setEditText(QStringLiteral("SUNFOODS"));
    // Unlike a pick line, this one names a location, the place where the goods are received.
    enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("24"), QStringLiteral("PO-77"),
              QStringLiteral("B02-05-3"));
    ASSERT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();
    const QString receipt = combo(form.get(), "cboOrder")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts().join(u'\n').toStdString();
    // Column 7 shows the supplier on the receipt's lines.
    EXPECT_EQ(grid(form.get())->TextMatrix(1, 7), QStringLiteral("SUNFOODS"));
    EXPECT_EQ(scalar(QStringLiteral("select receipt_type || '/' || supplier from receipt_master where client = 'ACME' and receipt_no = '%1'")
                         .arg(receipt)),
              QStringLiteral("VMI/SUNFOODS"));

    messages.clear();
    form->cmdClose_Click();
    EXPECT_NE(scalar(QStringLiteral("select status from receipt_master where client = 'ACME' and receipt_no = '%1'").arg(receipt)),
              QStringLiteral("DATA ENTRY"))
        << messages.texts().join(u'\n').toStdString();
    // The stock is found through the pallets of this receipt's details, so other stock of the
    // client does not count. The 24 received must be there in full.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where client = 'ACME' and pallet_no in "
                                    "(select pallet_no from receipt_detail where client = 'ACME' and receipt_no = '%1')")
                         .arg(receipt)).toDouble(),
              24.0);
}

// One form runs four cases, and each writes the recipients, the last day and the reorder level
// anew, so no case builds on the one before. The stored day is the point: it moves to today just
// in the case that sends a report.
TEST_F(VMItransactionDbTest, ReplenishmentReportGoesOutOnceADayAndRecordsTheDayOnlyWhenSent)
{
    // The days are handled as ISO text because the setting is stored as text and compared as such
    // at the end.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const struct
    {
        const char *name;
        QString recipients;
        QString lastRun;
        // This decides whether an item lies below its reorder level, and so whether there is
        // something to report.
        bool itemBelowLevel;
        int reportsSent;
        QString lastRunAfter;
    } cases[] = {
        {"no recipients: nothing", QString(), yesterday, true, 0, yesterday},
        {"already sent today", QStringLiteral("vmi@client.example"), today, true, 0, today},
        {"due and sent", QStringLiteral("vmi@client.example"), yesterday, true, 1, today},
        {"due but nothing to report: the day stays due", QStringLiteral("vmi@client.example"), yesterday, false, 0, yesterday},
    };
    StandInProgram mailClient(QStringLiteral("xdg-email"));
    auto form = open(QStringLiteral("g_fVMIpick"), QStringLiteral("GROCERLY"));
    for (const auto &c : cases) {
        // A level of 100000 puts the client's items below it, and null gives them no level, so the
        // report would be empty. Recipients and last day are set in the same call.
        ASSERT_TRUE(testDb->adminExec(
            QStringLiteral("update system_config set cfg_value = '%1' where cfg_code = 'VMI_DEST_EMAIL'; "
                           "insert into system_config (cfg_code, cfg_value) values ('VMI_LAST_REPLENISH', '%2') "
                           "on conflict (cfg_code) do update set cfg_value = excluded.cfg_value; "
                           "update product_master set reorder_level = %3 where client = 'ACME'")
                .arg(c.recipients, c.lastRun, c.itemBelowLevel ? QStringLiteral("100000") : QStringLiteral("null"))));
        // An empty order box asks for the daily replenishment report and not for the consumption
        // report of an order.
        combo(form.get(), "cboOrder")->setEditText(QString());
        messages.clear();
        form->cmdReplenishment_Click();
        EXPECT_EQ(form->reportsSent().size(), c.reportsSent) << c.name << ": " << messages.texts().join(u'\n').toStdString();
        // The name's beginning tells the two reports apart: the replenishment report starts with
        // Replenish_, a consumption report with its order number.
        for (const QString &file : form->reportsSent())
            EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("Replenish_"))) << c.name;
        // A report not sent must leave yesterday in place; with today recorded, a later try on the
        // same day would be held back as already done.
        EXPECT_EQ(scalar(QStringLiteral("select cfg_value from system_config where cfg_code = 'VMI_LAST_REPLENISH'")),
                  c.lastRunAfter)
            << c.name;
    }
}

// A line saved keeps its number: saving it again changes that line, never
// adds a second one. In both modes.
TEST_F(VMItransactionDbTest, ALineSavedTwiceIsOneLine)
{
    // The receipt half needs this: the screen has no box for lot or expiry, so the item must not
    // ask for them.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set lot_no = 'N', expiry_dt = 'N' where client = 'ACME' and item_no = 'CEREAL-500'")));
    struct Case
    {
        // The last text is the query that counts the document's lines and adds up their quantity,
        // with %1 for the document number, since the two modes store their lines in different
        // tables.
        const char *tag, *code, *location, *lines;
    } cases[] = {
        {"g_fVMIreceipt", "SUNFOODS", "B02-05-3",
         "select count(*) || '/' || sum(qty) from receipt_detail where client = 'ACME' and receipt_no = '%1'"},
        {"g_fVMIpick", "GROCERLY", "",
         "select count(*) || '/' || sum(qty_ordered) from sales_order_line where client = 'ACME' and order_no = '%1'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        auto form = open(QString::fromLatin1(c.tag), QString::fromLatin1(c.code));
        enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("REF-1"),
                  QString::fromLatin1(c.location));
        ASSERT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();
        const QString document = combo(form.get(), "cboOrder")->currentText();
        ASSERT_FALSE(document.isEmpty()) << messages.texts().join(u'\n').toStdString();
        // The line number left in the box is what makes the next save a change and not a new line.
        EXPECT_FALSE(edit(form.get(), "txtLine")->text().isEmpty()) << "the saved line's number is kept";

        edit(form.get(), "txtQty")->setText(QStringLiteral("8"));
        messages.clear();
        // This is a save without Next Line, so it goes to the line whose number is still in
        // txtLine.
        form->cmdSave();
        EXPECT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();
        const QString stored = scalar(QString::fromLatin1(c.lines).arg(document));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("1/"))) << stored.toStdString();
        // The result is count/sum, here 1 and 8. A second line would give 2/14, and an unchanged
        // one 1/6. The sum is read as a number because its text may carry decimals.
        EXPECT_EQ(stored.section(u'/', 1).toDouble(), 8.0) << stored.toStdString();
    }
}

// Next Line empties the line in entry: a line typed and not saved is asked
// about first; No keeps it, Yes empties it and leaves no edit behind (Return
// then asks nothing).
TEST_F(VMItransactionDbTest, NextLineAsksBeforeItDropsALineTyped)
{
    auto form = open(QStringLiteral("g_fVMIreceipt"), QStringLiteral("SUNFOODS"));
    // The button itself is clicked here, so the test goes the way of a user, with the question in
    // between.
    auto *next = form->findChild<QPushButton *>(QStringLiteral("cmdNextLine"));
    ASSERT_NE(next, nullptr);
    QLineEdit *qty = edit(form.get(), "txtQty");
    // Keys are sent one by one because setText does not count as typing in Qt: textEdited comes
    // from the user's input alone.
    QTest::keyClicks(qty, QStringLiteral("5"));
    QTest::keyClicks(edit(form.get(), "txtReference"), QStringLiteral("REF-9"));
    ASSERT_TRUE(hasUnsavedEdits(form.get()));
    // Counts the messages that ask about lost changes, so a question asked twice would show as
    // well as one not asked.
    const auto asked = [this] { return messages.texts().filter(QStringLiteral("Changes may be lost")).size(); };

    messages.clear();
    // The answer is set before the click because the question is asked and answered while the
    // click runs.
    messages.answer(Msg::No);
    next->click();
    EXPECT_EQ(asked(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(qty->text(), QStringLiteral("5")) << "No dropped the line typed";
    EXPECT_EQ(edit(form.get(), "txtReference")->text(), QStringLiteral("REF-9"));

    messages.clear();
    messages.answer(Msg::Yes);
    next->click();
    EXPECT_EQ(asked(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(qty->text().isEmpty());
    // Emptying the boxes has to reset the edit mark as well, or the form would ask again although
    // nothing is left to lose.
    EXPECT_FALSE(hasUnsavedEdits(form.get())) << "the emptied line is still counted as an edit";

    // Nothing typed: Next Line asks nothing.
    messages.clear();
    next->click();
    EXPECT_EQ(asked(), 0) << messages.texts().join(u'\n').toStdString();
}

// A pick line with a whole quantity (3 CTN beside 4 EA, as the order entry
// saves it) shows all of it: the grid and the line's boxes give the whole
// quantity, its unit and the line's quantity, and saving the line again keeps
// every piece. A whole quantity typed on the screen is saved with the loose one.
TEST_F(VMItransactionDbTest, APickLineShowsAndKeepsItsWholeQuantity)
{
    auto form = open(QStringLiteral("g_fVMIpick"), QStringLiteral("GROCERLY"));
    enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("4"), QStringLiteral("REF-1"));
    ASSERT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();
    const QString order = combo(form.get(), "cboOrder")->currentText();
    ASSERT_FALSE(order.isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The line is put into the state that order entry leaves. Three cartons and 4 loose pieces
    // make 40, so a carton holds (40 - 4) / 3 = 12.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update sales_order_line set whole_uom = 'CTN', whole_qty = 3, qty_ordered = 40 "
        "where client = 'ACME' and order_no = '%1'").arg(order)));
    // The query gives count/sum/whole quantity, with "-" where no line has a whole quantity any
    // more.
    const QString stored = QStringLiteral(
        "select count(*) || '/' || sum(qty_ordered) || '/' || coalesce(max(whole_qty)::text, '-') "
        "from sales_order_line where client = 'ACME' and order_no = '%1'").arg(order);

    // The change was made behind the form's back, so the order is read again; its number is still
    // in the box.
    form->cmdGet();
    FlexGrid *lines = grid(form.get());
    ASSERT_EQ(lines->Rows(), 2);
    // The columns up to 10 are read below, so there must be at least eleven.
    ASSERT_GE(lines->Cols(), 11);
    // Columns 3 and 4 hold the loose unit and quantity, 8 and 9 the whole quantity and its unit,
    // and 10 the line's total.
    EXPECT_EQ((QStringList{lines->TextMatrix(1, 3), lines->TextMatrix(1, 4), lines->TextMatrix(1, 8),
                           lines->TextMatrix(1, 9), lines->TextMatrix(1, 10)}),
              (QStringList{QStringLiteral("EA"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("CTN"),
                           QStringLiteral("40")}));

    // Grid_Click takes the current row, so the row is set first.
    lines->setRow(1);
    form->Grid_Click();
    EXPECT_EQ(edit(form.get(), "txtWholeQty")->text(), QStringLiteral("3"));
    EXPECT_EQ(combo(form.get(), "cboWholeUOM")->currentText(), QStringLiteral("CTN"));
    EXPECT_EQ(edit(form.get(), "txtQty")->text(), QStringLiteral("4"));
    EXPECT_EQ(combo(form.get(), "cboUOM")->currentText(), QStringLiteral("EA"));
    EXPECT_EQ(edit(form.get(), "txtLineQty")->text(), QStringLiteral("40 EA"));

    // Saved again from the screen: the line keeps its 40 each, one quantity.
    messages.clear();
    // The boxes hold 3 CTN and 4 EA, and the save turns them into 3 x 12 + 4 = 40 in the line's
    // own unit. The whole quantity is emptied with it, or the cartons would be counted twice on
    // the next reading.
    form->cmdSave();
    EXPECT_EQ(scalar(stored), QStringLiteral("1/40/-")) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(lines->TextMatrix(1, 4), QStringLiteral("40"));

    // Typed as 2 CTN and 6 EA: a new line of 30 each.
    enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("REF-2"),
              QString(), QStringLiteral("2"), QStringLiteral("CTN"));
    // The new line has 2 x 12 + 6 = 30, so the order now has two lines with 40 + 30 = 70 pieces.
    EXPECT_EQ(scalar(stored), QStringLiteral("2/70/-")) << messages.texts().join(u'\n').toStdString();
}

// A receipt number the database does not know leaves nothing of the receipt
// shown before: no supplier, date or lines to be saved under the new number.
TEST_F(VMItransactionDbTest, AnUnknownReceiptNumberClearsTheReceiptShown)
{
    // The first receipt has to be saved before it can be cleared, and the screen cannot give a lot
    // or an expiry date.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set lot_no = 'N', expiry_dt = 'N' where client = 'ACME' and item_no = 'CEREAL-500'")));
    auto form = open(QStringLiteral("g_fVMIreceipt"), QStringLiteral("SUNFOODS"));
    enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("REF-1"),
              QStringLiteral("B02-05-3"));
    ASSERT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();

    // The number is typed over that of the receipt on the screen, whose supplier and line are
    // still shown when cmdGet runs.
    combo(form.get(), "cboOrder")->setEditText(QStringLiteral("RC99999999"));
    messages.clear();
    form->cmdGet();
    // The number typed stays in the box, which is why everything else must go: a save now would be
    // made under it.
    EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), QStringLiteral("RC99999999"));
    EXPECT_EQ(grid(form.get())->Rows(), 1);
    EXPECT_TRUE(combo(form.get(), "cboCode")->currentText().isEmpty()) << "the supplier of the receipt before";
    // An old line number left here would let the next save pass for a change to a line of the
    // earlier receipt.
    EXPECT_TRUE(edit(form.get(), "txtLine")->text().isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Receipt RC99999999 not found."));
}

// Opening the screen, finding again after Clear and closing it write no
// document: with none open the number stays empty until the first line's
// save makes one. A first line the database refuses (an unknown supplier)
// leaves no document either; the next one accepted makes it. In both modes.
TEST_F(VMItransactionDbTest, ADocumentIsWrittenOnlyWithItsFirstLine)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set lot_no = 'N', expiry_dt = 'N' where client = 'ACME' and item_no = 'CEREAL-500'")));
    // The result is receipts/orders, counted for the VMI type alone.
    const QString documents = QStringLiteral(
        "select (select count(*) from receipt_master where receipt_type = 'VMI') || '/' || "
        "(select count(*) from sales_order_master where order_type = 'VMI')");
    const QString none = scalar(documents);
    // The counts expected further down are absolute, so the test has to start without a VMI
    // document.
    ASSERT_EQ(none, QStringLiteral("0/0"));
    struct Case
    {
        // The last text is the count after the case's accepted line. It goes on from the case
        // before: the receipt gives 1/0 and the order then 1/1, so the order of the cases matters.
        const char *tag, *code, *refusedCode, *refusal, *location, *made;
    } cases[] = {
        {"g_fVMIreceipt", "SUNFOODS", "ZZQ9", "Error! Invalid Supplier.", "B02-05-3", "1/0"},
        {"g_fVMIpick", "GROCERLY", "ZZQ9", "Error! Invalid Customer.", "", "1/1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // The second case starts with the receipt of the first, so the count is taken anew for
        // each case.
        const QString before = scalar(documents);
        {
            // The first form lives in a block of its own, so it is gone before the count is taken
            // and the next form opens.
            auto form = open(QString::fromLatin1(c.tag), QString::fromLatin1(c.code));
            EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), QString()) << "no document open";
            // Clear followed by Find is tried as well, because a search that finds nothing could
            // be tempted to make a document.
            form->cmdClear();
            form->cmdGet();
            EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), QString());
            form->close();
        }
        EXPECT_EQ(scalar(documents), before) << "opened, found and closed: nothing written";

        // The code belongs to no supplier or customer, so the document cannot be made, and the
        // line has nothing to go into.
        auto form = open(QString::fromLatin1(c.tag), QString::fromLatin1(c.refusedCode));
        enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("REF-1"),
                  QString::fromLatin1(c.location));
        EXPECT_TRUE(messages.texts().join(u'|').contains(QString::fromLatin1(c.refusal)))
            << messages.texts().join(u'|').toStdString();
        // The box stays empty after the refusal, so the next save makes a document and does not
        // look for one that was never stored.
        EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), QString());
        EXPECT_EQ(scalar(documents), before) << "a refused first line leaves no document";

        // Just the code is put right on the same form, which shows that the refusal left the form
        // usable.
        combo(form.get(), "cboCode")->setEditText(QString::fromLatin1(c.code));
        enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("REF-1"),
                  QString::fromLatin1(c.location));
        EXPECT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'|').toStdString();
        EXPECT_FALSE(combo(form.get(), "cboOrder")->currentText().isEmpty()) << "the document made is shown";
        EXPECT_EQ(scalar(documents), QString::fromLatin1(c.made));
    }
}
