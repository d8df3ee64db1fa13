// The configuration screen's serial, order-type, caption, language, unit, task
// and device pages on the real database, as an administrator: a serial given
// to "SALES ORDER" numbers the next order; a receipt order type at priority 5
// is offered where the receipt screen reads order types; a caption given a
// site text is what a user of that language then sees.
#include "setup/SysConfigDocRefPage.h"
#include "setup/SysConfigLanguagePages.h"
#include "setup/SysConfigListPages.h"
#include "setup/SysConfigOrderTypePage.h"
#include "setup/frmSystemConfig.h"

#include "core/FieldLabels.h"
#include "core/FieldLabelsLoad.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "pickers/ListHelpers.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace wms;
using namespace wms::test;

namespace {

// Each test signs on through the base fixture, gets one configuration form and drives its pages
// in-process. A page is chosen through the menu, a click on a grid row loads a record into the
// fields, and the page's own save or delete method is then called. Results are read from the
// message boxes and from the tables. An answer to a question has to be queued before the call that
// asks it, and boxes add up from step to step until they are cleared. The form exists only between
// SetUp and TearDown, inside the signed-on session.
class SysConfigPagesDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Without a sign-on the form stays null. It is built only after one because its pages read
        // the database.
        if (!startSignedOn(administrator()))
            return;
        form = std::make_unique<frmSystemConfig>();
    }

    void TearDown() override
    {
        // The form goes before the base fixture takes the session down, so no page outlives the
        // sign-on it works with.
        form.reset();
        SignedOnDbTest::TearDown();
    }

    // Chooses the page of the key in the screen's page menu.
    template <typename Page>
    Page *open(const char *key)
    {
        // The page is reached by a user's route: a menu row is made current and the menu's click
        // handler runs on it. The row is appended here so that the page opens whether or not the
        // loaded menu lists the key.
        FlexGrid *menu = form->menuGrid();
        form->Load_Page_Menu();
        if (menu->Cols() < 2)
            menu->setCols(2);
        // Keeps row 0 for the headings, so that in an empty menu the added row becomes row 1.
        if (menu->Rows() < 1)
            menu->setRows(1);
        menu->AddItem(QString::fromLatin1(key) + QStringLiteral("\tPage under test"));
        // The last row is the one just added, even if the loaded menu has the same key further up.
        menu->setRow(menu->Rows() - 1);
        form->grdMenu_Click();
        // Boxes raised while the page opened are dropped, so a test sees only those of its own
        // steps. The cast below gives null when the key leads to a page of another class.
        messages.clear();
        return qobject_cast<Page *>(form->pageFor(QString::fromLatin1(key)));
    }

    // Clicks the first row of a grid whose column holds the text; false when none does.
    bool pick(const char *grid, int column, const QString &text)
    {
        return pick(child<FlexGrid>(form.get(), grid), column, text);
    }
    bool pick(FlexGrid *g, int column, const QString &text)
    {
        // Row 0 holds the headings, so a result below 1 means no match and nothing is clicked.
        // Tests assert on the return value because the fields would otherwise still hold the
        // record shown before.
        const int row = findGridRow(g, column, text);
        if (row < 1)
            return false;
        clickGridRow(g, row, column);
        return true;
    }

    // Looks the control up by object name at each call. Pages reuse names such as grdSeries and
    // grdProcedure, so a pointer is fetched after its page has been opened.
    template <typename T>
    T *in(const char *name)
    {
        return child<T>(form.get(), name);
    }

    // The next number of a series that the document's own procedure draws
    // when it stores the document (no screen draws one of these).
    QString nextNumber(const QString &code)
    {
        // The call draws a number and so moves the counter on: with 500 stored it returns number
        // 501, and 501 is the stored last number from then on.
        return scalar(QStringLiteral("select pickers_next_number(pickers_series('WH01'), '%1')").arg(code));
    }

    std::unique_ptr<frmSystemConfig> form;
};

// One serial is saved, drawn from, kept from being lowered and kept from being blanked. Each step
// rests on the counter left by the one before, so their order matters.
TEST_F(SysConfigPagesDbTest, ASalesOrderSerialNumbersTheNextOrderAndLoweringItAsksFirst)
{
    auto docRef = open<SysConfigDocRefPage>("DOC_REF");
    auto *series = in<FlexGrid>("grdSeries");
    // The group comes from the same database function that nextNumber uses, so the serial saved
    // here is the one the draw reads.
    const QString group = scalar(QStringLiteral("select pickers_series('WH01')"));
    ASSERT_TRUE(pick(series, 1, group));
    EXPECT_EQ(docRef->seriesGroup(), group);

    auto *documentType = in<LookupCombo>("cboDocumentType");
    Set_Combo_Text(documentType, QStringLiteral("SALES ORDER"));
    // The page's handler is called directly after the text is set; it fills the order types that
    // belong to the chosen document.
    docRef->Document_Type_Changed();
    auto *orderTypes = in<QComboBox>("cboOrderType");
    ASSERT_GT(orderTypes->count(), 1);
    EXPECT_TRUE(orderTypes->itemText(0).isEmpty()) << "a blank order type is the first choice";
    EXPECT_GE(orderTypes->findText(QStringLiteral("URGENT")), 0) << "the sales order types are offered";

    // The test builds on whatever number the database holds. A max over no rows is null, which
    // coalesce turns into 0, and the numbers below are all relative to this one.
    const qlonglong last = scalar(QStringLiteral("select coalesce(max(last_number), 0) from last_number_counter "
                                                 "where seq_group = '%1' and seq_code = 'SALES ORDER'")
                                      .arg(group))
                               .toLongLong();
    in<QLineEdit>("txtPrefix")->setText(QStringLiteral("SQ"));
    // Real key events are sent here, since the field has to turn the typed z into Z. The number
    // drawn below carries that capital too.
    QTest::keyClicks(in<QLineEdit>("txtAlpha"), QStringLiteral("z"));
    EXPECT_EQ(in<QLineEdit>("txtAlpha")->text(), QStringLiteral("Z"));
    // Prefix SQ and alpha Z take 3 characters and 5 digits must fit beside them, so 6 is raised to
    // 3 + 5 = 8. The focus handler is called by hand because no focus moves here.
    in<QLineEdit>("txtRefLength")->setText(QStringLiteral("6"));
    docRef->txtLastNumber_GotFocus();
    EXPECT_EQ(in<QLineEdit>("txtRefLength")->text(), QStringLiteral("8")) << "raised to prefix + alpha + 5";
    // Length 10 leaves 10 - 3 = 7 digits, which is the padding expected below. With last at 0, 500
    // is saved and the next number drawn is SQZ0000501.
    in<QLineEdit>("txtRefLength")->setText(QStringLiteral("10"));
    in<QLineEdit>("txtLastNumber")->setText(QString::number(last + 500));
    messages.clear();
    docRef->DocRefUpdate();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0), QStringLiteral("Document Reference updated."));
    EXPECT_TRUE(in<QLineEdit>("txtPrefix")->text().isEmpty()) << "a saved serial clears the form";
    EXPECT_EQ(nextNumber(QStringLiteral("SALES ORDER")),
              QStringLiteral("SQZ") + QString::number(last + 501).rightJustified(7, u'0'));

    // The serial read back; lowering it asks, and No changes nothing.
    auto *list = in<FlexGrid>("grdDocRef");
    ASSERT_TRUE(pick(list, 0, QStringLiteral("SALES ORDER")));
    EXPECT_EQ(in<QLineEdit>("txtPrefix")->text(), QStringLiteral("SQ"));
    // One more than was saved, because nextNumber has drawn a number since.
    EXPECT_EQ(in<QLineEdit>("txtLastNumber")->text(), QString::number(last + 501));
    in<QLineEdit>("txtLastNumber")->setText(QStringLiteral("1"));
    messages.clear();
    // The No is queued first because the question comes up inside DocRefUpdate. The stored number
    // is 501 above the starting one, so 1 counts as lower.
    messages.answer(Msg::No);
    docRef->DocRefUpdate();
    // Exactly one box: the refusal adds no message of its own after the question.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.startsWith(QStringLiteral("Last Number is lower")));
    EXPECT_EQ(scalar(QStringLiteral("select last_number from last_number_counter where seq_group = '%1' "
                                    "and seq_code = 'SALES ORDER'")
                         .arg(group)),
              QString::number(last + 501));
    EXPECT_EQ(in<QLineEdit>("txtLastNumber")->text(), QStringLiteral("1")) << "a refused save keeps the input";

    // Blank numbers are refused, never sent as 0.
    in<QLineEdit>("txtLastNumber")->clear();
    messages.clear();
    docRef->DocRefUpdate();
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0), QStringLiteral("Error! Last Number cannot be blank."));
    // Still last + 501, so neither the declined lowering nor the blank has written anything.
    EXPECT_EQ(scalar(QStringLiteral("select last_number from last_number_counter where seq_group = '%1' "
                                    "and seq_code = 'SALES ORDER'")
                         .arg(group)),
              QString::number(last + 501));
}

// No series group is picked at first, so the save has to stop with a message. The delete is then
// answered with No, and both the box count and the row in the table must show that nothing
// followed.
TEST_F(SysConfigPagesDbTest, ASaveWithoutASeriesGroupIsRefusedAndADeleteAsksFirst)
{
    auto docRef = open<SysConfigDocRefPage>("DOC_REF");
    messages.clear();
    docRef->DocRefUpdate();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select series group."));

    auto *series = in<FlexGrid>("grdSeries");
    ASSERT_TRUE(pick(series, 1, QStringLiteral("DEFAULT")));
    ASSERT_TRUE(pick("grdDocRef", 0, QStringLiteral("CARTON NO")));
    EXPECT_EQ(in<QLineEdit>("txtPrefix")->maxLength(), 8) << "a carton prefix takes 8 characters";
    messages.clear();
    messages.answer(Msg::No);
    docRef->Delete_Doc_Serial();
    // A second box would mean that the page went on after the No and reported a result.
    EXPECT_EQ(messages.boxes().size(), 1) << "only the question";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from last_number_counter where seq_group = 'DEFAULT' "
                                    "and seq_code = 'CARTON NO'")),
              QStringLiteral("1"));
}

// A recurring receipt type is stored and then read three ways: through the receipt list, from the
// table and back on the page. The priority limits and a refused delete follow.
TEST_F(SysConfigPagesDbTest, AReceiptOrderTypeAtPriorityFiveIsOfferedToReceiptsWithItsFlags)
{
    auto types = open<SysConfigOrderTypePage>("ORDER_TYPE");
    auto *kinds = in<FlexGrid>("grdSeries");
    // The kind is chosen first because the new type is stored under it as its doc_type.
    ASSERT_TRUE(pick(kinds, 1, QStringLiteral("RECEIPT")));
    // isHidden reads the box's own flag, so the check does not need the form on screen; isVisible
    // would be false whenever a parent is not shown.
    EXPECT_FALSE(in<QGroupBox>("fraAllocationSeq")->isHidden()) << "receipts show the allocation priority";

    in<QLineEdit>("txtOrderType")->setText(QStringLiteral("PRI5"));
    in<QLineEdit>("txtOrderDescription")->setText(QStringLiteral("Priority five"));
    Find_In_List(QStringLiteral("NORMAL"), in<QComboBox>("cboOrderClass"));
    in<QCheckBox>("chkRecurring")->setChecked(true);
    // setChecked does not emit clicked, so the click handler is called by hand to let the page
    // react to the tick.
    types->chkRecurring_Click();
    // Wednesday, the second week and March: each box its own flag.
    for (const char *name : {"chkDay3", "chkWeek2", "chkMonth3", "chkMonth12"})
        in<QCheckBox>(name)->setChecked(true);
    in<QLineEdit>("txtAllocationSeq")->setText(QStringLiteral("5"));
    messages.clear();
    types->Save_Order_Type();
    // A successful save is silent on this page, unlike the serial page, so any box here is a
    // failure and its text is printed.
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.lastBox().text.toStdString();

    // This combo is no part of the form. The shared loader fills it, so the new type has to come
    // from the database.
    QComboBox receiptTypes;
    Load_Order_Type_Combo(&receiptTypes, QStringLiteral("RECEIPT"));
    EXPECT_GE(receiptTypes.findText(QStringLiteral("PRI5")), 0) << "the receipt screen's list offers the new type";
    EXPECT_EQ(scalar(QStringLiteral("select allocation_seq from order_type where doc_type = 'RECEIPT' and order_type = 'PRI5'")),
              QStringLiteral("5"));
    // The flags are joined into one string: regular, then 7 days, 4 weeks and 12 months. Day 3
    // gives NNYNNNN, week 2 gives NYNN, and months 3 and 12 give NNYNNNNNNNNY. A null in any part
    // would make the whole result null, so unticked boxes must be stored as N.
    EXPECT_EQ(scalar(QStringLiteral("select regular || day_1 || day_2 || day_3 || day_4 || day_5 || day_6 || day_7 || "
                                    "week_1 || week_2 || week_3 || week_4 || month_1 || month_2 || month_3 || month_4 || "
                                    "month_5 || month_6 || month_7 || month_8 || month_9 || month_10 || month_11 || month_12 "
                                    "from order_type where doc_type = 'RECEIPT' and order_type = 'PRI5'")),
              QStringLiteral("Y" "NNYNNNN" "NYNN" "NNYNNNNNNNNY"));

    // Read back: the same 23 boxes ticked, nothing else.
    ASSERT_TRUE(pick("grdDocRef", 0, QStringLiteral("PRI5")));
    // Every ticked box under the page's frame is collected, so one ticked wrongly on reading back
    // fails as well. The sort is by text, which puts chkMonth12 before chkMonth3.
    QStringList ticked;
    for (QCheckBox *box : types->frame()->findChildren<QCheckBox *>())
        if (box->isChecked())
            ticked << box->objectName();
    ticked.sort();
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("chkDay3"), QStringLiteral("chkMonth12"), QStringLiteral("chkMonth3"),
                                   QStringLiteral("chkRecurring"), QStringLiteral("chkWeek2")}));
    EXPECT_EQ(in<QLineEdit>("txtAllocationSeq")->text(), QStringLiteral("5"));

    // Priorities outside 1 to 99 are emptied at once.
    messages.clear();
    // No save is called: the change of text alone has to raise the message and empty the field. 0
    // is the first value below the range.
    in<QLineEdit>("txtAllocationSeq")->setText(QStringLiteral("0"));
    EXPECT_TRUE(in<QLineEdit>("txtAllocationSeq")->text().isEmpty());
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0), QStringLiteral("Only value from 1 to 99 is accepted."));

    // A delete asks first; a type in use is refused and shown as an error.
    ASSERT_TRUE(pick("grdDocRef", 0, QStringLiteral("NORMAL")));
    messages.clear();
    messages.answer(Msg::Yes);
    types->Delete_Order_Type();
    // Box 0 is the question, answered Yes, and box 1 is the refusal. The mask takes the icon out
    // of the style, which can carry other bits such as the buttons.
    ASSERT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(messages.boxes().at(1).style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(in<QLineEdit>("txtOrderType")->text(), QStringLiteral("NORMAL")) << "a refusal keeps the type shown";
}

// Both pages have a grid named grdSeries, but one lists series groups and the other order kinds. A
// group picked on the first must not turn up as the kind on the second.
TEST_F(SysConfigPagesDbTest, TheSeriesGroupOfTheSerialPageIsNeverSentAsAnOrderKind)
{
    auto *docRef = open<SysConfigDocRefPage>("DOC_REF");
    ASSERT_TRUE(pick("grdSeries", 1, QStringLiteral("DEFAULT")));
    EXPECT_EQ(docRef->seriesGroup(), QStringLiteral("DEFAULT"));

    auto *types = open<SysConfigOrderTypePage>("ORDER_TYPE");
    EXPECT_TRUE(types->orderKind().isEmpty());
    EXPECT_TRUE(in<QLineEdit>("txtSeqGroup")->text().isEmpty());
    in<QLineEdit>("txtOrderType")->setText(QStringLiteral("STRAY"));
    messages.clear();
    types->Save_Order_Type();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(in<QLineEdit>("txtOrderType")->text(), QStringLiteral("STRAY")) << "a refused save keeps the input";
    // The count has no doc_type condition, so it also shows that the type was not stored under
    // some other kind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from order_type where order_type = 'STRAY'")), QStringLiteral("0"));
}

// The same entry is saved twice: first as recurring with a week but no day, then as not recurring.
TEST_F(SysConfigPagesDbTest, ARecurringTypeWithoutADayIsRefusedAndANonRecurringOneKeepsNoFlag)
{
    auto types = open<SysConfigOrderTypePage>("ORDER_TYPE");
    ASSERT_TRUE(pick("grdSeries", 1, QStringLiteral("SALES")));
    EXPECT_TRUE(in<QGroupBox>("fraAllocationSeq")->isHidden());
    in<QLineEdit>("txtOrderType")->setText(QStringLiteral("WEEKLY"));
    in<QCheckBox>("chkRecurring")->setChecked(true);
    types->chkRecurring_Click();
    // A week alone does not say on which day the order recurs, so the save must be refused and
    // store no row.
    in<QCheckBox>("chkWeek1")->setChecked(true);
    messages.clear();
    types->Save_Order_Type();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("At least 1 day must be specified"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from order_type where order_type = 'WEEKLY'")), QStringLiteral("0"));

    // Unticking goes through the same handler, which disables the group and clears chkWeek1.
    // WEEKLY is still in its field after the refusal, so the second save needs no new input and
    // stores N for both flags.
    in<QCheckBox>("chkRecurring")->setChecked(false);
    types->chkRecurring_Click();
    EXPECT_FALSE(in<QGroupBox>("fraOrderType2")->isEnabled());
    EXPECT_FALSE(in<QCheckBox>("chkWeek1")->isChecked()) << "unticking Recurring clears the boxes";
    types->Save_Order_Type();
    EXPECT_EQ(scalar(QStringLiteral("select regular || week_1 from order_type where doc_type = 'SALES' and order_type = 'WEEKLY'")),
              QStringLiteral("NN"));
}

// A caption is followed from the default row to the user: copied for a new language, given a site
// text, loaded and translated. Each step needs the one before.
TEST_F(SysConfigPagesDbTest, ACaptionGivenASiteTextIsWhatAUserOfThatLanguageSees)
{
    // Makes sure there is a default row to copy, and leaves one that already exists alone. The row
    // inserted here has no ud_name, yet the copy for XX must carry Client Code there, so a missing
    // text starts as the original caption.
    ASSERT_TRUE(testDb->adminQuery(QStringLiteral(
        "insert into field_label (language_code, org_name, ud_name) values ('VANTREL', 'Client Code', null) "
        "on conflict do nothing")));

    auto languages = open<SysConfigLanguagePage>("LANG_GROUP");
    auto *code = in<QComboBox>("cboLanguage");
    // XX is typed and not picked from the list, as it is a new language.
    code->setEditText(QStringLiteral("XX"));
    in<QLineEdit>("txtFontType")->setText(QStringLiteral("Arial"));
    in<QLineEdit>("txtFontSize")->setText(QStringLiteral("9"));
    messages.clear();
    languages->Save_Language_Setting();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
    EXPECT_EQ(scalar(QStringLiteral("select ud_name from field_label where language_code = 'XX' and org_name = 'Client Code'")),
              QStringLiteral("Client Code"))
        << "the new language's captions start from the defaults";

    // A refused font is an error, and no captions are prepared for it.
    code->setEditText(QStringLiteral("YY"));
    // The size is no number, so the save must fail. YY has not been used before in this test, and
    // the count of 0 shows that its captions were not created ahead of the refusal.
    in<QLineEdit>("txtFontSize")->setText(QStringLiteral("huge"));
    messages.clear();
    languages->Save_Language_Setting();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from field_label where language_code = 'YY'")), QStringLiteral("0"));

    auto captions = open<SysConfigCaptionPage>("LANGUAGE");
    ASSERT_TRUE(pick("grdParameter", 0, QStringLiteral("XX")));
    messages.clear();
    // A language alone is not enough: with no caption picked in the grid the update is refused.
    captions->UDFCaptionUpdate();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Defualt caption not selected."));
    auto *grid = in<FlexGrid>("Grid");
    ASSERT_TRUE(pick(grid, 0, QStringLiteral("Client Code")));
    EXPECT_EQ(in<QLineEdit>("txtUdName")->text(), QStringLiteral("Client Code"));
    in<QLineEdit>("txtUdName")->setText(QStringLiteral("Kode Klien"));
    messages.clear();
    captions->UDFCaptionUpdate();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
    // The grid's current row has to show the new text after the save, without the page being
    // opened again.
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), QStringLiteral("Kode Klien"));

    session.User_Language = QStringLiteral("XX");
    // The labels are loaded after the save so that Translate works with the new text; a failed
    // load ends the test here.
    ASSERT_TRUE(loadFieldLabels(QStringLiteral("XX")));
    EXPECT_EQ(Translate(QStringLiteral("Client Code")), QStringLiteral("Kode Klien"));
    session.User_Language = QString();
}

// Three pages are taken in turn through save, read back and, for units and devices, delete. The
// test removes the unit and the device it adds.
TEST_F(SysConfigPagesDbTest, UnitsTasksAndDevicesAreKeptAndAUnitInUseStays)
{
    auto units = open<SysConfigUomPage>("PRODUCT_UOM");
    in<QLineEdit>("txtUOMCode")->setText(QStringLiteral("TSTU"));
    in<QLineEdit>("txtUOMDescription")->setText(QStringLiteral("Test unit"));
    in<QCheckBox>("chkDecimal")->setChecked(true);
    units->Save_Unit_Of_Measure();
    EXPECT_EQ(scalar(QStringLiteral("select decimals from uom where uom = 'TSTU'")), QStringLiteral("Y"));
    auto *list = in<FlexGrid>("grdProcedure");
    // The tick is checked both ways: stored as Y above, and shown again when the row is picked.
    ASSERT_TRUE(pick(list, 0, QStringLiteral("TSTU")));
    EXPECT_TRUE(in<QCheckBox>("chkDecimal")->isChecked());
    messages.clear();
    messages.answer(Msg::Yes);
    units->Delete_Unit_Of_Measure();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from uom where uom = 'TSTU'")), QStringLiteral("0"));

    // Any unit that a product uses will do, so no particular code is needed. The question is
    // answered Yes, so it is the refusal that keeps the unit.
    const QString used = scalar(QStringLiteral("select uom from product_uom limit 1"));
    ASSERT_TRUE(pick(list, 0, used));
    messages.clear();
    messages.answer(Msg::Yes);
    units->Delete_Unit_Of_Measure();
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0),
              QStringLiteral("Error! Unit of Measure is in use and cannot be deleted."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from uom where uom = '%1'").arg(used)), QStringLiteral("1"));

    auto tasks = open<SysConfigTaskPage>("TASKS_SETUP");
    messages.clear();
    // Saved before any row is picked, so the page has no task to store a priority for.
    tasks->Save_Task_Priority();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Task Type is required.")) << "no task chosen";
    ASSERT_TRUE(pick("grdProcedure", 1, QStringLiteral("PUTAWAY")));
    in<QLineEdit>("txtTaskPriority")->setText(QStringLiteral("3"));
    tasks->Save_Task_Priority();
    // The row is found by movement type and task type together, the two values that this check
    // relies on to single it out.
    EXPECT_EQ(scalar(QStringLiteral("select priority from task_priority where movement_type = 'S' and task_type = 'PUTAWAY'")),
              QStringLiteral("3"));

    auto devices = open<SysConfigDevicePage>("DEVICE_REGISTRY");
    in<QLineEdit>("txtDeviceID")->setText(QStringLiteral("HH7"));
    in<QLineEdit>("txtDeviceName")->setText(QStringLiteral("Dock handheld"));
    devices->Save_Device();
    // The unit and task pages use this grid name as well, so the grid is looked up again and the
    // earlier pointer is not reused.
    auto *deviceList = in<FlexGrid>("grdProcedure");
    ASSERT_TRUE(pick(deviceList, 0, QStringLiteral("HH7")));
    // The test never enters a type, so RF_PDA is what a device gets by default. It is in the field
    // again after the delete, while the ID is emptied.
    EXPECT_EQ(in<QLineEdit>("txtDeviceType")->text(), QStringLiteral("RF_PDA"));
    messages.clear();
    messages.answer(Msg::Yes);
    devices->Delete_Device();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from device_registry where device_id = 'HH7'")), QStringLiteral("0"));
    EXPECT_TRUE(in<QLineEdit>("txtDeviceID")->text().isEmpty()) << "a deleted device is not left to save again";
    EXPECT_EQ(in<QLineEdit>("txtDeviceType")->text(), QStringLiteral("RF_PDA"));
}

} // namespace
