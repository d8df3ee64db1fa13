// The customer screen and the parameter table editor over the recording
// database: what a save answer does to the customer code, what survives a
// refused instruction save, deletes that ask first, and the editor keeping
// typed values when the user comes back to it.
#include "master/frmCustomer.h"
#include "master/frmUDFparameter.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the customer screen and the parameter editor through their widgets, with a database that
// records the statements sent and hands back prepared answers. SetUp leaves client, customer code
// and name filled, so a save starts from a complete record. A test then alters boxes or changes
// page, queues database and message box answers, calls cmdSave or cmdDelete, and reads the
// widgets, the boxes shown and the recorded calls. Answers must be queued before the action that
// uses them, and recorded calls cleared first where an empty or exact count is expected.
class CustomerScreenTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the group, level and blank values written below are
        // the ones in force when the screen opens.
        SignedOnFixture::SetUp();
        session.User_Name.clear();
        session.User_Group = QStringLiteral("CLERKS");
        session.AccessLvl = 30;
        session.Company.clear();
        pickers::setSessionValuesForTest({});
        showMainFrame();
        form = new frmCustomer;
        mainFrame()->addScreen(form)->show();
        // Lets the events queued by opening the window run before the boxes are filled, so that
        // late start-up work does not come after the typed values.
        QCoreApplication::processEvents();
        child<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        child<QLineEdit>(form, "txtCustomer")->setText(QStringLiteral("SHOP1"));
        child<LookupCombo>(form, "cboCustName")->setEditText(QStringLiteral("Shop One"));
    }

    void page(const QString &key) { chooseTab(child<QTabBar>(form, "tabOption"), key); }

    frmCustomer *form = nullptr;
};

TEST_F(CustomerScreenTest, SaveAnswerDecidesWhatHappensToTheCode)
{
    // One row per kind of answer: 0 shows Information, 1 Exclamation and -1 Critical. The customer
    // code is expected to stay SHOP1 in all three.
    const struct
    {
        int status;
        int icon;
        const char *codeAfter;
    } cases[] = {{0, Msg::Information, "SHOP1"}, {1, Msg::Exclamation, "SHOP1"}, {-1, Msg::Critical, "SHOP1"}};
    for (const auto &c : cases) {
        // Answers and calls of the pass before are dropped; otherwise the old status or an old
        // list request could satisfy this pass.
        db.clearAnswers();
        db.clearCalls();
        db.answerStatus(QStringLiteral("customer_master_update"), c.status, QStringLiteral("answer"));
        child<QLineEdit>(form, "txtCustomer")->setText(QStringLiteral("SHOP1"));
        messages.clear();
        form->cmdSave();
        EXPECT_EQ(child<QLineEdit>(form, "txtCustomer")->text(), QString::fromLatin1(c.codeAfter)) << c.status;
        // The style also holds the button flags, so the mask leaves the icon bits for the
        // comparison.
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, c.icon) << c.status;
        // The list is read again for the first letter of the code: SHOP1 gives the pattern N'S%'.
        // The assertion on an empty list guards the call to last() below.
        const QStringList lists = db.callsTo(QStringLiteral("get_customer_info"));
        ASSERT_FALSE(lists.isEmpty());
        EXPECT_TRUE(lists.last().contains(QStringLiteral("N'S%'"))) << lists.last().toStdString();
    }
}

// A box the save needs, left empty, is named as required (not as invalid),
// and nothing is sent.
TEST_F(CustomerScreenTest, AnEmptyRequiredBoxIsSaidToBeRequired)
{
    const struct {
        const char *box, *said;
    } cases[] = {{"cboClient", "Error! Client is required."},
                 {"txtCustomer", "Error! Customer Code is required."},
                 {"cboCustName", "Error! Customer Name is required."}};
    for (const auto &c : cases) {
        // All three boxes are refilled in each pass, so exactly one is empty at the save and the
        // message can be tied to it.
        child<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        child<QLineEdit>(form, "txtCustomer")->setText(QStringLiteral("SHOP1"));
        child<LookupCombo>(form, "cboCustName")->setEditText(QStringLiteral("Shop One"));
        // The search by type tells the two kinds of box apart: it finds the combos and returns
        // null for txtCustomer, which is then cleared as a line edit.
        if (auto *combo = form->findChild<QComboBox *>(QString::fromLatin1(c.box)))
            combo->setEditText(QString());
        else
            child<QLineEdit>(form, c.box)->clear();
        messages.clear();
        db.clearCalls();
        form->cmdSave();
        // Comparing the whole list also fails when a second message is shown.
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.said)}) << c.box;
        EXPECT_TRUE(db.callsTo(QStringLiteral("customer_master_update")).isEmpty()) << c.box;
    }
}

// The GS1 code boxes and the pallet number box take digits: a letter typed
// is refused where it is typed, and a figure that is no number, said when
// the box is left, stays for correcting (nothing typed thrown away).
TEST_F(CustomerScreenTest, CodeAndPalletNumberBoxesRefuseLettersAndKeepABadFigure)
{
    for (const char *name : {"txtEANCountry", "txtEAN", "txtPalletSeq"}) {
        auto *box = child<QLineEdit>(form, name);
        box->clear();
        // Z and Q are dropped key by key while the digits and the minus sign get through, so 1ZQ-2
        // becomes 1-2: allowed characters, but no number.
        QTest::keyClicks(box, QStringLiteral("1ZQ-2"));
        EXPECT_EQ(box->text(), QStringLiteral("1-2")) << name;
        messages.clear();
        // Typing alone does not end the edit, so the signal that Qt sends on leaving the box is
        // emitted by hand.
        emit box->editingFinished();
        EXPECT_EQ(messages.texts().size(), 1) << name;
        EXPECT_EQ(box->text(), QStringLiteral("1-2")) << name << ": the figure typed was thrown away";
    }
}

// SetUp leaves txtReference alone, so the instruction page has text but no reference to store it
// under.
TEST_F(CustomerScreenTest, InstructionWithoutReferenceKeepsWhatWasTyped)
{
    page(QStringLiteral("INSTRUCTION"));
    child<QPlainTextEdit>(form, "txtSpecialInstruction")->setPlainText(QStringLiteral("Use the side door"));
    form->cmdSave();
    EXPECT_EQ(messages.lastBox().text, "Please specify reference.");
    EXPECT_EQ(child<QPlainTextEdit>(form, "txtSpecialInstruction")->toPlainText(), "Use the side door");
    EXPECT_TRUE(db.callsTo(QStringLiteral("delivery_instruction_update")).isEmpty());
}

TEST_F(CustomerScreenTest, DeletesAskFirst)
{
    const struct
    {
        const char *page, *procedure;
    } cases[] = {{"DETAIL", "delete_customer"}, {"INSTRUCTION", "delivery_instruction_delete"}};
    // Each page is tried with No, which must send nothing, and then with Yes, which must send
    // exactly one call. The boxes are refilled per pass, so whatever the previous delete did to
    // them does not matter.
    for (const auto &c : cases) {
        page(QString::fromLatin1(c.page));
        child<QLineEdit>(form, "txtCustomer")->setText(QStringLiteral("SHOP1"));
        child<QLineEdit>(form, "txtReference")->setText(QStringLiteral("R1"));
        db.clearCalls();
        messages.answer(Msg::No);
        form->cmdDelete();
        EXPECT_TRUE(db.callsTo(QString::fromLatin1(c.procedure)).isEmpty()) << c.page;
        messages.answer(Msg::Yes);
        form->cmdDelete();
        EXPECT_EQ(db.callsTo(QString::fromLatin1(c.procedure)).size(), 1) << c.page;
    }
    // A refused customer delete leaves the customer on screen.
    page(QStringLiteral("DETAIL"));
    child<QLineEdit>(form, "txtCustomer")->setText(QStringLiteral("SHOP1"));
    // The negative status stands for a refusal by the database after the user has already said
    // Yes, so the screen must not be cleared on the confirmation alone.
    db.answerStatus(QStringLiteral("delete_customer"), -1, QStringLiteral("Error! Customer has open orders."));
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_EQ(child<QLineEdit>(form, "txtCustomer")->text(), "SHOP1");
    EXPECT_EQ(child<LookupCombo>(form, "cboCustName")->currentText(), "Shop One");
    // A billing page has nothing to delete.
    page(QStringLiteral("BILLING"));
    // Emptied here so that an empty call list and an empty box list can be put down to this
    // delete.
    db.clearCalls();
    messages.clear();
    form->cmdDelete();
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(CustomerScreenTest, NewAddressTakesTheMainAddressOnlyWithoutCodeOrList)
{
    child<QLineEdit>(form, "txtStreet")->setText(QStringLiteral("1 Main St"));
    child<LookupCombo>(form, "cboCountry")->setEditText(QStringLiteral("SG"));
    page(QStringLiteral("DELIVERY"));
    // With the delivery boxes cleared and just the third street line typed, the call is expected
    // to repeat the customer's own code and name: ACME, SHOP1, SHOP1, Shop One.
    form->Clear_Delivery_Fields();
    child<QLineEdit>(form, "txtDlvrStreet3")->setText(QStringLiteral("Level 3"));
    db.answerStatus(QStringLiteral("update_customer_delivery"), 0);
    form->cmdSave();
    const QStringList calls = db.callsTo(QStringLiteral("update_customer_delivery"));
    ASSERT_EQ(calls.size(), 1);
    // Runs of white space are collapsed, so the match does not depend on how the statement is laid
    // out.
    const QString call = calls.first().simplified();
    EXPECT_TRUE(call.contains(QStringLiteral("N'ACME', N'SHOP1', N'SHOP1', N'Shop One'"))) << call.toStdString();
    EXPECT_TRUE(call.contains(QStringLiteral("N'Level 3'")));
}

TEST_F(CustomerScreenTest, ParameterEditorKeepsTypedValueOnReturn)
{
    QList<QVariantList> layout;
    // Five column descriptions, titled C0 to C4, give the parameter grid its layout.
    for (int c = 0; c < 5; ++c)
        layout << QVariantList{QVariant(), QStringLiteral("C%1").arg(c), 8, QStringLiteral("L")};
    db.answer(QStringLiteral("system_gridtitle_get"),
              {QStringLiteral("form_width"), QStringLiteral("col_title"), QStringLiteral("col_width"),
               QStringLiteral("col_align")},
              layout);
    db.answer(QStringLiteral("parameter_get"),
              {QStringLiteral("param_code"), QStringLiteral("param_desc"), QStringLiteral("param_value")},
              {{QStringLiteral("CUSTOMER_PARAMETER"), QStringLiteral("Customer Parameters"), QString()}});
    db.answer(QStringLiteral("client_parameter_list_get"),
              {QStringLiteral("Param_Code"), QStringLiteral("Param_desc"), QStringLiteral("default_flag"),
               QStringLiteral("param_value"), QStringLiteral("value_type")},
              {{QStringLiteral("PICK_METHOD"), QStringLiteral("Pick method"), QString(), QStringLiteral("FIFO"),
                QStringLiteral("TEXT")}});
    // Choosing this tab opens the editor, so the three answers above have to be in place by now.
    page(QStringLiteral("UDF_PARAMETER"));
    EXPECT_EQ(form->Current_Page_Key, "DETAIL") << "the customer screen goes back to its first page";
    auto *editor = form->findChild<frmUDFparameter *>();
    // The editor may be a child of the customer form or a window of its own; the list of open
    // forms covers the second case.
    if (!editor)
        for (QWidget *w : openForms())
            if ((editor = qobject_cast<frmUDFparameter *>(w)))
                break;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("txtCustomer"))->text(), "SHOP1");
    EXPECT_EQ(Tag(editor), "CUST_UDF_GROUP");
    QMdiArea *area = mainFrame()->mdiArea();
    area->setActiveSubWindow(editor->subWindow());
    QCoreApplication::processEvents();
    ASSERT_GT(editor->findChild<QTabBar *>(QStringLiteral("tabOption"))->count(), 0) << "the first activation builds the tabs";
    // Two rows are the heading and the one parameter answered above.
    ASSERT_EQ(editor->findChild<FlexGrid *>(QStringLiteral("grdParameter"))->Rows(), 2);
    // The click handler takes no row, so the current row is set before it is called.
    editor->findChild<FlexGrid *>(QStringLiteral("grdParameter"))->setRow(1);
    editor->grdParameter_Click();
    editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->setEditText(QStringLiteral("FEFO"));
    // Another window in front, then the editor again: the typed value stays.
    area->setActiveSubWindow(form->subWindow());
    QCoreApplication::processEvents();
    area->setActiveSubWindow(editor->subWindow());
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->currentText(), "FEFO");
    EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("txtParameter"))->text(), "PICK_METHOD");
}

} // namespace
