// The consumer profile screen on the recording database: coming back to the
// screen keeps what was typed, a refused consumer save saves no demography,
// a refused warranty save sends no extension, a warranty delete needs a
// warranty and a question, and a period extends all three expiry dates.
#include "service/frmCRMWarranty2.h"
#include "service/ProcedureCRM.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Unlike a fixture that opens its screen in SetUp, this one leaves that to each test, because some
// need an empty screen and others a loaded consumer. The helpers prepare the answers the screen
// reads while it opens, loads and saves.
class CRMWarrantyTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Shared beyond the form: a number left here would be loaded by the next empty screen that
        // is activated.
        Current_CRM_Customer().clear();
        baseAnswers();
    }
    // The recording database keeps answering its last answer of a call, so a
    // new answer starts from the base ones.
    void baseAnswers()
    {
        // This drops every answer, also those a test has just given. answerConsumer and
        // answerConsumerSave both come through here, so call them first and add further answers
        // afterwards.
        db.clearAnswers();
        answerGridLayout(db, 26);
        // One characteristic with a value and one without. The consumer save test relies on both
        // rows: it expects two updates, the second with NULL.
        db.answer(QStringLiteral("crm_customer_demography_get"), {QStringLiteral("Code"), QStringLiteral("value")},
                  {{QStringLiteral("AGE_GROUP"), QStringLiteral("25-40")}, {QStringLiteral("HOUSING"), QString()}});
        // The periods offered for an extension. The period test finds 6 MONTHS by its text, so
        // renaming it here breaks that test; the empty entry it picks later is not part of this
        // answer.
        db.answer(QStringLiteral("parameter_get"), {QStringLiteral("Param_Code")},
                  {{QStringLiteral("6 MONTHS")}, {QStringLiteral("12 MONTHS EXTENDED")}});
    }
    void TearDown() override
    {
        Current_CRM_Customer().clear();
        ScreenFixture::TearDown();
    }

    void answerConsumer(const QString &custNo, const QString &name)
    {
        baseAnswers();
        db.answer(QStringLiteral("crm_customer_master_get"),
                  {QStringLiteral("cust_no"), QStringLiteral("nric"), QStringLiteral("cust_name"), QStringLiteral("Street")},
                  {{custNo, QStringLiteral("S1"), name, QStringLiteral("NEW STREET")}});
    }

    frmCRMWarranty2 *openWithConsumer()
    {
        auto *form = open<frmCRMWarranty2>(QStringLiteral("frmCRMWarranty2"), QStringLiteral("mnuCRMwarranty"));
        // GoogleTest's ASSERT macros return without a value and cannot be used in a function that
        // returns one. A failed open is therefore handed back as null, and each caller asserts on
        // it.
        if (form) {
            answerConsumer(QStringLiteral("C00000007"), QStringLiteral("LIM"));
            form->Load_Consumer_Profile(QStringLiteral("C00000007"));
        }
        return form;
    }

    // Status 0 stands for a save that worked, anything else for a refusal. The row carries a
    // consumer number in both cases, so the form has to go by the status and not by whether a
    // number came back.
    void answerConsumerSave(int status, const QString &custNo)
    {
        baseAnswers();
        db.answer(QStringLiteral("crm_customer_master_update"),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("cust_no")},
                  {{status, status == 0 ? QStringLiteral("Saved.") : QStringLiteral("Error! Refused."), QString(), custNo}});
    }
};

// Activation may read the shared consumer only when the screen is empty. Three states are tried in
// turn on one form: a name typed with no consumer loaded, a consumer loaded and then changed, and
// a cleared screen.
TEST_F(CRMWarrantyTest, ComingBackKeepsWhatIsOnScreen)
{
    auto *form = open<frmCRMWarranty2>(QStringLiteral("frmCRMWarranty2"), QStringLiteral("mnuCRMwarranty"));
    ASSERT_NE(form, nullptr);
    // Set after the screen was opened, so there is a consumer waiting to be loaded when the typed
    // name has to prevent it.
    Current_CRM_Customer() = QStringLiteral("C00000001");

    // Typing under way: nothing is read over it.
    ctl<QLineEdit>(form, "txtName")->setText(QStringLiteral("NEW CONSUMER"));
    db.clearCalls();
    // The handler is called directly, so no second window is needed to bring the screen back to
    // the front.
    form->Form_Activate();
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_master_get")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtName")->text(), QStringLiteral("NEW CONSUMER"));

    // A consumer on screen stays, even one changed since.
    form->cmdClear();
    answerConsumer(QStringLiteral("C00000002"), QStringLiteral("LEE"));
    form->Load_Consumer_Profile(QStringLiteral("C00000002"));
    // The answered row has no mobile number, so a reload could not restore this text.
    ctl<QLineEdit>(form, "txtMobile")->setText(QStringLiteral("+65 9000 1111"));
    // Drops the read made by Load_Consumer_Profile just above, which would otherwise fail the next
    // check.
    db.clearCalls();
    form->Form_Activate();
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_master_get")).isEmpty());
    EXPECT_EQ(form->consumerKey(), QStringLiteral("C00000002"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtMobile")->text(), QStringLiteral("+65 9000 1111"));

    // An empty screen shows the consumer last found.
    form->cmdClear();
    answerConsumer(QStringLiteral("C00000001"), QStringLiteral("TAN"));
    // The same call that read nothing twice before must now load, which shows that the two earlier
    // results came from the content of the screen.
    form->Form_Activate();
    EXPECT_EQ(form->consumerKey(), QStringLiteral("C00000001"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtName")->text(), QStringLiteral("TAN"));
}

// An item typed for a warranty and left shows its description as the list's
// choice does; an unknown one is said and leaves no description of the item
// before.
TEST_F(CRMWarrantyTest, ATypedItemShowsItsDescriptionAndAnUnknownOneIsSaid)
{
    auto *form = openWithConsumer();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("WARRANTY"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    auto *item = ctl<LookupCombo>(form, "cboItem");
    auto *description = ctl<LookupCombo>(form, "cboItemDescription");
    // The item box must be on display before it can take the focus, which is why the WARRANTY tab
    // was chosen first.
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    // Each case holds the code typed, the rows the database answers, and the description and
    // message expected. No rows means the item is unknown.
    const struct
    {
        const char *typed;
        QList<QVariantList> answer;
        const char *description, *message;
    } cases[] = {
        {"CEREAL-500", {{QStringLiteral("Crunchy Oat Cereal 500g")}}, "Crunchy Oat Cereal 500g", ""},
        {"NOSUCH", {}, "", "Item NOSUCH not found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Old text to be replaced: the known item must overwrite it and the unknown one must empty
        // it.
        description->setEditText(QStringLiteral("a description shown before"));
        // A widget has the focus only while its window is the active one, and the lookup under
        // test depends on the focus leaving the box.
        QApplication::setActiveWindow(item->window());
        item->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(item->hasFocus());
        // Selects the whole text so that the typing replaces it; otherwise the second case would
        // look up CEREAL-500 and NOSUCH run together.
        QTest::keyClick(item->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(item->lineEdit(), QString::fromLatin1(c.typed));
        // Removes the description answered for the case before. It must come ahead of the new
        // answer, which it would remove as well.
        baseAnswers();
        db.answer(QStringLiteral("product_description_get"), {QStringLiteral("Description")}, c.answer);
        messages.clear();
        // Tab moves the focus on, and leaving the box is what starts the lookup.
        QTest::keyClick(item->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(description->currentText(), QString::fromLatin1(c.description));
        // An empty list joins to an empty text, so the known item is also checked for raising no
        // message.
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(c.message));
    }
}

// The consumer is saved first and the demography only after it succeeded, because the rows need
// the consumer number, which for a new consumer comes from the answer to that save.
TEST_F(CRMWarrantyTest, ARefusedConsumerSaveSavesNoDemography)
{
    auto *form = openWithConsumer();
    ASSERT_NE(form, nullptr);
    db.clearCalls();
    answerConsumerSave(-1, QStringLiteral("C00000007"));
    EXPECT_FALSE(form->Save_Consumer());
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_demography_update")).isEmpty());
    // The refusal leaves the loaded consumer on screen, so the user can correct it and save again.
    EXPECT_EQ(form->consumerKey(), QStringLiteral("C00000007"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Error! Refused.")));

    // A new consumer saved: each demography row goes under the number issued.
    form->cmdClear();
    ctl<QLineEdit>(form, "txtName")->setText(QStringLiteral("NG"));
    db.clearCalls();
    answerConsumerSave(0, QStringLiteral("C00000009"));
    EXPECT_TRUE(form->Save_Consumer());
    ASSERT_EQ(db.callsTo(QStringLiteral("crm_customer_master_update")).size(), 1);
    // A new consumer has no number yet, so the first argument is NULL and the database issues one,
    // here C00000009.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("crm_customer_master_update")).first()).first(), QStringLiteral("NULL"));
    const QStringList demography = db.callsTo(QStringLiteral("crm_customer_demography_update"));
    // Two updates for the two characteristics in the base answers. HOUSING has no value and is
    // still sent, as NULL, not left out. The count is fatal because at(1) needs both entries.
    ASSERT_EQ(demography.size(), 2);
    EXPECT_EQ(literalsOf(demography.at(0)).mid(0, 3), (QStringList{"C00000009", "AGE_GROUP", "25-40"}));
    EXPECT_EQ(literalsOf(demography.at(1)).mid(0, 3), (QStringList{"C00000009", "HOUSING", "NULL"}));
}

// The extension is a second call that needs the warranty's number, so it may follow only a
// warranty save that worked, and only from the EXTENSION tab. The three saves cover a refusal, a
// success and a success from the other tab.
TEST_F(CRMWarrantyTest, ARefusedWarrantySaveSendsNoExtension)
{
    auto *form = openWithConsumer();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("EXTENSION"));
    ctl<QLineEdit>(form, "txtDocRef")->setText(QStringLiteral("APP-9"));
    db.clearCalls();
    // Added on top of the answers from openWithConsumer; calling baseAnswers first is not needed,
    // as this call has had no answer yet.
    db.answer(QStringLiteral("crm_warranty_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("warranty_no")},
              {{-1, QStringLiteral("Error! Invalid Client"), QString(), QString()}});
    form->cmdSave();
    EXPECT_EQ(db.callsTo(QStringLiteral("crm_warranty_update")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_warranty_extension_update")).isEmpty());

    // Clears the refusal before the success is answered. This does not clear the recorded calls,
    // so the single extension below is also proof that the refused save sent none.
    baseAnswers();
    db.answer(QStringLiteral("crm_warranty_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("warranty_no")},
              {{0, QStringLiteral("Saved."), QString(), QStringLiteral("W00000042")}});
    db.answerStatus(QStringLiteral("crm_warranty_extension_update"), 0);
    form->cmdSave();
    const QStringList extension = db.callsTo(QStringLiteral("crm_warranty_extension_update"));
    ASSERT_EQ(extension.size(), 1);
    // W00000042 was not typed anywhere before this save. It comes from the answer to the warranty
    // save and has to be passed on to the extension.
    EXPECT_EQ(literalsOf(extension.first()).at(3), QStringLiteral("W00000042"));

    // The warranty tab does not show the dates, and sends none of them.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("WARRANTY"));
    ctl<QLineEdit>(form, "txtWarranty")->setText(QStringLiteral("W00000042"));
    ctl<QLineEdit>(form, "txtDocRef")->setText(QStringLiteral("APP-9"));
    db.clearCalls();
    // Both successful answers are still in place, so a missing extension call can only come from
    // the tab and not from a refusal.
    form->cmdSave();
    EXPECT_EQ(db.callsTo(QStringLiteral("crm_warranty_update")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_warranty_extension_update")).isEmpty());
}

// Which record cmdDelete removes depends on the tab: here, with WARRANTY in front, it is the
// warranty, while the consumer delete test below uses it without changing tab.
TEST_F(CRMWarrantyTest, AWarrantyDeleteNeedsAWarrantyAndAsksFirst)
{
    auto *form = openWithConsumer();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("WARRANTY"));
    db.clearCalls();
    messages.clear();
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_warranty_delete")).isEmpty());
    // One message appears although nothing can be deleted. The next check makes sure that it is
    // not the confirmation question.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Confirm deletion")));

    ctl<QLineEdit>(form, "txtWarranty")->setText(QStringLiteral("W00000001"));
    // The reply has to be set before cmdDelete, which asks its question and acts on the answer
    // within the same call.
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_warranty_delete")).isEmpty());

    messages.answer(Msg::Yes);
    db.answerStatus(QStringLiteral("crm_warranty_delete"), 0, QStringLiteral("Deleted."));
    form->cmdDelete();
    const QStringList deletes = db.callsTo(QStringLiteral("crm_warranty_delete"));
    // The record has not been cleared since the start, so this one call also confirms that the
    // first two attempts sent nothing.
    ASSERT_EQ(deletes.size(), 1);
    // Arguments 1 and 2 are the consumer and the warranty; the warranty is identified together
    // with its consumer.
    EXPECT_EQ(literalsOf(deletes.first()).mid(1, 2), (QStringList{"C00000007", "W00000001"}));
    // The deleted warranty leaves the screen.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtWarranty")->text(), QString());
}

TEST_F(CRMWarrantyTest, APeriodExtendsEachExpiryDateItHas)
{
    auto *form = openWithConsumer();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("EXTENSION"));
    // Six months after 31 August 2027 falls in February 2028, which has no 31st. The result is
    // held to the last day, the 29th, as 2028 is a leap year.
    ctl<QLineEdit>(form, "txtServiceWarranty")->setText(shortDateText(QDate(2027, 8, 31)));
    ctl<QLineEdit>(form, "txtPartsWarranty")->clear();
    ctl<QLineEdit>(form, "txtKeyComponentWarranty")->setText(shortDateText(QDate(2026, 3, 15)));
    auto *period = ctl<LookupCombo>(form, "cboWarrantyExtPeriod");
    period->setCurrentIndex(period->findText(QStringLiteral("6 MONTHS")));
    // Changing a combo box's index in code does not raise Qt's activated signal, so the handler is
    // called by hand as a user's choice would do.
    form->cboWarrantyExtPeriod_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtServiceExt")->text(), shortDateText(QDate(2028, 2, 29)));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPartsExt")->text(), QString()); // no expiry date, no extended one
    // An ordinary case beside the month-end one: 15 March plus six months is 15 September. Both
    // sides use shortDateText, so the check does not depend on one fixed date format.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtKeyExt")->text(), shortDateText(QDate(2026, 9, 15)));

    // The empty entry takes the extension away.
    period->setCurrentIndex(0);
    form->cboWarrantyExtPeriod_Click();
    // The extended dates must be emptied, not left from the 6 MONTHS choice, or a save could send
    // an extension that was withdrawn.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtServiceExt")->text(), QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtKeyExt")->text(), QString());
}

// Goes through the three outcomes of one button: no consumer on screen, the question answered No,
// and Yes followed by a refusal from the database.
TEST_F(CRMWarrantyTest, AConsumerDeleteAsksFirstAndARefusalKeepsTheConsumer)
{
    auto *form = open<frmCRMWarranty2>(QStringLiteral("frmCRMWarranty2"), QStringLiteral("mnuCRMwarranty"));
    ASSERT_NE(form, nullptr);
    db.clearCalls();
    messages.clear();
    form->cmdDelete(); // no consumer on screen: nothing asked, nothing sent
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_master_delete")).isEmpty());

    answerConsumer(QStringLiteral("C00000007"), QStringLiteral("LIM"));
    form->Load_Consumer_Profile(QStringLiteral("C00000007"));
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_master_delete")).isEmpty());
    messages.answer(Msg::Yes);
    // Status -1 is a refusal that arrives after the user has confirmed, so the call is sent and
    // still nothing may leave the screen.
    db.answerStatus(QStringLiteral("crm_customer_master_delete"), -1, QStringLiteral("Error! Consumer C00000007 has warranties."));
    form->cmdDelete();
    EXPECT_EQ(db.callsTo(QStringLiteral("crm_customer_master_delete")).size(), 1);
    // A successful warranty delete empties its box; after this refusal the consumer's number and
    // name both have to stay.
    EXPECT_EQ(form->consumerKey(), QStringLiteral("C00000007"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtName")->text(), QStringLiteral("LIM"));
}

} // namespace
