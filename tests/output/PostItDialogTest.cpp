/*
 * Drives the post-it dialog and its opener Show_PostIt against a recording database. A test sets
 * the database answers, creates and presets a dialog, and hands run() a lambda that types and
 * clicks while exec() blocks. The outcome is then checked in three places: the dialog's result and
 * noteSaved(), the procedure calls recorded in db, and the boxes shown through messages. The test
 * of Show_PostIt handles the modal window itself, because the opener creates its own dialog.
 */
#include "output/MailTestSupport.h"
#include "output/PostItDialog.h"
#include "pickers/DialogOpeners.h"

#include "core/FlexGrid.h"
#include "core/ScreenFramework.h"
#include "support/GridLayoutAnswer.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class PostItDialogTest : public MailOutputTest
{
protected:
    void SetUp() override
    {
        MailOutputTest::SetUp();
        // The order fixes the column numbers: Date is 0, Reason 1, Remark 2 and By 3. The test of
        // the notes list reads column 2.
        answerGridLayout(db, {{QVariant(), QStringLiteral("Date"), 12, QStringLiteral("L")},
                   {QVariant(), QStringLiteral("Reason"), 10, QStringLiteral("L")},
                   {QVariant(), QStringLiteral("Remark"), 30, QStringLiteral("L")},
                   {QVariant(), QStringLiteral("By"), 8, QStringLiteral("L")}});
        // The two reason codes offered in the combo box.
        db.answer(QStringLiteral("parameter_get"), {QStringLiteral("Param_Code")},
                  {{QStringLiteral("DAMAGED")}, {QStringLiteral("LATE")}});
    }

    // Presets the dialog as the opener does.
    static void preset(frmPostIt &dlg, bool mandatory)
    {
        test::child<QLineEdit>(&dlg, "txtClient")->setText(QStringLiteral("ACME"));
        // The document type travels in the tag and the number in the text; both end up in the
        // procedure calls, type first.
        setTag(test::child<QLineEdit>(&dlg, "txtOrderNo"), QStringLiteral("SALESORDER"));
        test::child<QLineEdit>(&dlg, "txtOrderNo")->setText(QStringLiteral("SO0001"));
        // The tag of the remark field decides whether the note is mandatory (Y) or optional (N).
        setTag(test::child<QPlainTextEdit>(&dlg, "txtRemark"), mandatory ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    // Runs the dialog modally; `act` works on it while it is open, then it is
    // closed with its close box if still open. Answers exec()'s result.
    int run(frmPostIt &dlg, const std::function<void()> &act)
    {
        // Has to be registered before exec(), which does not return until the dialog is closed.
        handleNextModal([&](QWidget *) {
            // The offscreen platform activates nothing by itself.
            QApplication::setActiveWindow(&dlg);
            act();
            // A click on OK may already have closed the dialog; otherwise it is closed here so
            // that exec() can return.
            if (dlg.isVisible())
                dlg.close();
        });
        return dlg.exec();
    }
};

} // namespace

TEST_F(PostItDialogTest, MandatoryNoteNeedsReasonAndRemark)
{
    struct Case
    {
        const char *name;
        QString reason;
        QString remark;
        QString message; // empty: the note is saved
    };
    // The cases with blanks and line breaks show that the dialog must treat such text as missing,
    // not just an empty string.
    const QList<Case> cases = {
        {"no reason", QString(), QStringLiteral("Pallet broken"), QStringLiteral("Please specify reason code.")},
        {"reason of blanks", QStringLiteral("   "), QStringLiteral("Pallet broken"), QStringLiteral("Please specify reason code.")},
        {"no remark", QStringLiteral("DAMAGED"), QString(), QStringLiteral("Please input remark.")},
        {"remark of blanks", QStringLiteral("DAMAGED"), QStringLiteral("  \n "), QStringLiteral("Please input remark.")},
        {"reason and remark", QStringLiteral("DAMAGED"), QStringLiteral("Pallet broken"), QString()},
    };
    for (const Case &c : cases) {
        // Calls and boxes of the previous case would otherwise count for this one.
        db.clearCalls();
        messages.clear();
        // Set for the refused cases too: the database would accept the note, so it is the dialog
        // that has to stop it.
        db.answerStatus(QStringLiteral("system_post_it_update"), 0, QStringLiteral("Note saved."));
        frmPostIt dlg;
        preset(dlg, true);
        bool openAfterOk = false;
        const int result = run(dlg, [&] {
            test::child<QComboBox>(&dlg, "cboReasonCode")->setEditText(c.reason);
            test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(c.remark);
            test::child<QPushButton>(&dlg, "cmdOK")->click();
            // Read inside the lambda, since run() closes the dialog afterwards and it would then
            // be hidden in every case.
            openAfterOk = dlg.isVisible();
        });
        if (c.message.isEmpty()) {
            EXPECT_EQ(result, QDialog::Accepted) << c.name;
            EXPECT_TRUE(dlg.noteSaved()) << c.name;
            EXPECT_FALSE(openAfterOk) << c.name;
            // The whole call text is compared: user, client, document type, number, reason and
            // remark, in this order.
            EXPECT_EQ(db.callsTo(QStringLiteral("system_post_it_update")),
                      QStringList{QStringLiteral("system_post_it_update  N'CLERK1',  N'ACME',  N'SALESORDER',  N'SO0001',  "
                                                 "N'DAMAGED',  N'Pallet broken'")})
                << c.name;
        } else {
            // The dialog stayed open; closed without a note it answers "not done".
            EXPECT_TRUE(openAfterOk) << c.name;
            EXPECT_EQ(result, QDialog::Rejected) << c.name;
            EXPECT_FALSE(dlg.noteSaved()) << c.name;
            EXPECT_TRUE(db.callsTo(QStringLiteral("system_post_it_update")).isEmpty()) << c.name;
            ASSERT_FALSE(messages.boxes().isEmpty()) << c.name;
            EXPECT_TRUE(messages.boxes().first().text.startsWith(c.message)) << c.name;
            EXPECT_TRUE(messages.boxes().first().text.contains(QStringLiteral("It is mandatory."))) << c.name;
        }
    }
}

TEST_F(PostItDialogTest, ClosingAMandatoryNoteWithoutSavingAnswersNotDone)
{
    frmPostIt dlg;
    preset(dlg, true);
    // Nothing is typed or clicked; run() just closes the dialog.
    EXPECT_EQ(run(dlg, [] {}), QDialog::Rejected);
    EXPECT_FALSE(dlg.noteSaved());
    EXPECT_TRUE(db.callsTo(QStringLiteral("system_post_it_update")).isEmpty());
}

// With an optional note the reason code decides. A remark alone is dropped and OK still closes the
// dialog as accepted; a reason alone is saved. So Accepted does not mean that a note was written,
// and noteSaved() has to be asked.
TEST_F(PostItDialogTest, OptionalNoteSavesOnlyWithAReasonCode)
{
    {
        frmPostIt dlg;
        preset(dlg, false);
        const int result = run(dlg, [&] {
            test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Typed but no reason"));
            test::child<QPushButton>(&dlg, "cmdOK")->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_FALSE(dlg.noteSaved());
        // The typed remark must not reach the database without a reason.
        EXPECT_TRUE(db.callsTo(QStringLiteral("system_post_it_update")).isEmpty());
    }
    {
        db.answerStatus(QStringLiteral("system_post_it_update"), 0);
        frmPostIt dlg;
        preset(dlg, false);
        const int result = run(dlg, [&] {
            // The text is not among the offered codes, which shows that a free reason is accepted.
            test::child<QComboBox>(&dlg, "cboReasonCode")->setEditText(QStringLiteral("NOT LISTED"));
            test::child<QPushButton>(&dlg, "cmdOK")->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_TRUE(dlg.noteSaved());
        // An empty remark is passed as NULL, not as an empty text. value(0) gives an empty string
        // when no call was made, so the check fails instead of reading past the list.
        EXPECT_TRUE(db.callsTo(QStringLiteral("system_post_it_update")).value(0).endsWith(QStringLiteral("N'NOT LISTED', NULL")));
    }
}

TEST_F(PostItDialogTest, RefusedNoteKeepsTheDialogAndWhatWasTyped)
{
    // A negative status plays a database that refuses the note although both fields are filled in.
    db.answerStatus(QStringLiteral("system_post_it_update"), -1, QStringLiteral("Error! Remark is limited to 255 characters."));
    frmPostIt dlg;
    preset(dlg, true);
    bool open = false;
    QString remark;
    run(dlg, [&] {
        test::child<QComboBox>(&dlg, "cboReasonCode")->setEditText(QStringLiteral("DAMAGED"));
        test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Pallet broken"));
        test::child<QPushButton>(&dlg, "cmdOK")->click();
        // Both values are taken right after the click, while the user would still be looking at
        // the dialog.
        open = dlg.isVisible();
        remark = test::child<QPlainTextEdit>(&dlg, "txtRemark")->toPlainText();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(remark, QStringLiteral("Pallet broken"));
    EXPECT_FALSE(dlg.noteSaved());
    // The database's own message must reach the user.
    EXPECT_EQ(messages.lastBox().text.left(5), QStringLiteral("Error"));
}

TEST_F(PostItDialogTest, ListsTheDocumentsNotesAndOffersTheReasonCodes)
{
    db.answer(QStringLiteral("system_post_it_get"),
              {QStringLiteral("create_date"), QStringLiteral("reason_code"), QStringLiteral("Remark"), QStringLiteral("create_by")},
              {{QStringLiteral("2026-01-05 10:00"), QStringLiteral("LATE"), QStringLiteral("Truck late"), QStringLiteral("CLERK2")}});
    frmPostIt dlg;
    preset(dlg, false);
    QStringList reasons;
    int rows = 0;
    QString remarkCell;
    run(dlg, [&] {
        // The list starts with an empty entry, ahead of the codes from the database.
        for (int i = 0; i < test::child<QComboBox>(&dlg, "cboReasonCode")->count(); ++i)
            reasons << test::child<QComboBox>(&dlg, "cboReasonCode")->itemText(i);
        // Two rows are expected: the heading row 0 and the single note in row 1.
        rows = test::child<FlexGrid>(&dlg, "Grid")->Rows();
        remarkCell = test::child<FlexGrid>(&dlg, "Grid")->TextMatrix(1, 2);
    });
    EXPECT_EQ(reasons, (QStringList{QString(), QStringLiteral("DAMAGED"), QStringLiteral("LATE")}));
    EXPECT_EQ(db.callsTo(QStringLiteral("system_post_it_get")).value(0),
              QStringLiteral("system_post_it_get  N'ACME',  N'SALESORDER',  N'SO0001'"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(remarkCell, QStringLiteral("Truck late"));
    // The dialog is closed by now, but the object and its fields still exist. The text has 10
    // characters and the paste adds 300, so 310 would pass the limit of 255. The paste must be
    // refused as a whole; filling up the remaining 245 would count as a failure.
    test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Truck late"));
    test::child<QPlainTextEdit>(&dlg, "txtRemark")->insertPlainText(QString(300, QLatin1Char('x'))); // a paste past the column's 255
    EXPECT_EQ(test::child<QPlainTextEdit>(&dlg, "txtRemark")->toPlainText(), QStringLiteral("Truck late")) << "refused, nothing cut";
}

TEST_F(PostItDialogTest, ShowPostItLetsTheCallerGoOnOnlyAfterAMandatoryNote)
{
    struct Case
    {
        const char *name;
        bool mandatory;
        bool writeNote; // else the dialog is closed with its close box
        bool expected;
    };
    // Only a mandatory note that was not written holds the caller back; the other three
    // combinations let it go on.
    const QList<Case> cases = {
        {"mandatory, closed", true, false, false},
        {"mandatory, saved", true, true, true},
        {"optional, closed", false, false, true},
        {"optional, saved", false, true, true},
    };
    for (const Case &c : cases) {
        db.clearCalls();
        db.answerStatus(QStringLiteral("system_post_it_update"), 0);
        QString presetType;
        handleNextModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<frmPostIt *>(modal);
            // Some other modal window is closed so that the test does not hang. presetType then
            // stays empty and the check on it below fails.
            if (!dlg) {
                modal->close();
                return;
            }
            QApplication::setActiveWindow(dlg);
            // Taken before anything is typed, so it shows what the opener itself preset:
            // "RECEIPT/Y" for a mandatory note, "RECEIPT/N" for an optional one.
            presetType = Tag(test::child<QLineEdit>(dlg, "txtOrderNo")) + QLatin1Char('/') + Tag(test::child<QPlainTextEdit>(dlg, "txtRemark"));
            if (c.writeNote) {
                test::child<QComboBox>(dlg, "cboReasonCode")->setEditText(QStringLiteral("DAMAGED"));
                test::child<QPlainTextEdit>(dlg, "txtRemark")->setPlainText(QStringLiteral("Reversed at the customer's request"));
                test::child<QPushButton>(dlg, "cmdOK")->click();
            }
            // Covers the cases without a note, and a dialog that stayed open after OK; Show_PostIt
            // would otherwise not return.
            if (dlg->isVisible())
                dlg->close();
        });
        EXPECT_EQ(Show_PostIt(QStringLiteral("ACME"), QStringLiteral("RECEIPT"), QStringLiteral("GR0042"), c.mandatory),
                  c.expected)
            << c.name;
        EXPECT_EQ(presetType, QStringLiteral("RECEIPT/") + (c.mandatory ? u'Y' : u'N')) << c.name;
        // One saved note means exactly one call; closing the dialog must make none, even when the
        // note was optional.
        EXPECT_EQ(db.callsTo(QStringLiteral("system_post_it_update")).size(), c.writeNote ? 1 : 0) << c.name;
    }
}
