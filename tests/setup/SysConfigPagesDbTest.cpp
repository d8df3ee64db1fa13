// The configuration screen's serial, order-type, caption, language, unit, task
// and device pages on the real database, as an administrator: a serial given
// to "SALES ORDER" numbers the next order; a receipt order type at priority 5
// is offered where the receipt screen reads order types; a caption given a
// site text is what a user of that language then sees.
#include "setup/SysConfigDocRefPage.h"
#include "setup/SysConfigLanguagePages.h"
#include "setup/SysConfigListPages.h"
#include "setup/SysConfigOrderTypePage.h"

#include "core/FieldLabels.h"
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

#include <memory>

using namespace wms;
using namespace wms::test;

namespace {

class SysConfigPagesDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("ADMIN"), QString());
    }

    template <typename Page>
    std::unique_ptr<Page> page()
    {
        auto p = std::make_unique<Page>(nullptr);
        p->showPage();
        return p;
    }

    // Clicks the row of a grid whose column holds the text; false when none does.
    static bool clickRow(FlexGrid *grid, int column, const QString &text, const std::function<void()> &click)
    {
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, column).trimmed() == text) {
                grid->setRow(r);
                click();
                return true;
            }
        }
        return false;
    }

    template <typename T>
    static T *in(const ScreenPage &p, const char *name)
    {
        return child<T>(p.frame(), name);
    }

    QString nextNumber(const QString &code)
    {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_next_seq"))
                                         .arg(QStringLiteral("WH01"), TypeCode::C)
                                         .arg(code, TypeCode::C));
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QString();
    }
};

TEST_F(SysConfigPagesDbTest, ASalesOrderSerialNumbersTheNextOrderAndLoweringItAsksFirst)
{
    auto docRef = page<SysConfigDocRefPage>();
    auto *series = in<FlexGrid>(*docRef, "grdSeries");
    const QString group = scalar(QStringLiteral("select pickers_series('WH01')"));
    ASSERT_TRUE(clickRow(series, 1, group, [&] { docRef->grdSeries_Click(); }));
    EXPECT_EQ(docRef->seriesGroup(), group);

    auto *documentType = in<LookupCombo>(*docRef, "cboDocumentType");
    Set_Combo_Text(documentType, QStringLiteral("SALES ORDER"));
    docRef->Document_Type_Changed();
    auto *orderTypes = in<QComboBox>(*docRef, "cboOrderType");
    ASSERT_GT(orderTypes->count(), 1);
    EXPECT_TRUE(orderTypes->itemText(0).isEmpty()) << "a blank order type is the first choice";
    EXPECT_GE(orderTypes->findText(QStringLiteral("URGENT")), 0) << "the sales order types are offered";

    const qlonglong last = scalar(QStringLiteral("select coalesce(max(last_number), 0) from last_number_counter "
                                                 "where seq_group = '%1' and seq_code = 'SALES ORDER'")
                                      .arg(group))
                               .toLongLong();
    in<QLineEdit>(*docRef, "txtPrefix")->setText(QStringLiteral("SQ"));
    in<QLineEdit>(*docRef, "txtAlpha")->setText(QStringLiteral("z"));
    EXPECT_EQ(in<QLineEdit>(*docRef, "txtAlpha")->text(), QStringLiteral("Z"));
    in<QLineEdit>(*docRef, "txtRefLength")->setText(QStringLiteral("6"));
    docRef->txtLastNumber_GotFocus();
    EXPECT_EQ(in<QLineEdit>(*docRef, "txtRefLength")->text(), QStringLiteral("8")) << "raised to prefix + alpha + 5";
    in<QLineEdit>(*docRef, "txtRefLength")->setText(QStringLiteral("10"));
    in<QLineEdit>(*docRef, "txtLastNumber")->setText(QString::number(last + 500));
    messages.clear();
    docRef->DocRefUpdate();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0), QStringLiteral("Document Reference updated."));
    EXPECT_TRUE(in<QLineEdit>(*docRef, "txtPrefix")->text().isEmpty()) << "a saved serial clears the form";
    EXPECT_EQ(nextNumber(QStringLiteral("SALES ORDER")),
              QStringLiteral("SQZ") + QString::number(last + 501).rightJustified(7, u'0'));

    // The serial read back; lowering it asks, and No changes nothing.
    auto *list = in<FlexGrid>(*docRef, "grdDocRef");
    ASSERT_TRUE(clickRow(list, 0, QStringLiteral("SALES ORDER"), [&] { docRef->grdDocRef_Click(); }));
    EXPECT_EQ(in<QLineEdit>(*docRef, "txtPrefix")->text(), QStringLiteral("SQ"));
    EXPECT_EQ(in<QLineEdit>(*docRef, "txtLastNumber")->text(), QString::number(last + 501));
    in<QLineEdit>(*docRef, "txtLastNumber")->setText(QStringLiteral("1"));
    messages.clear();
    messages.answer(Msg::No);
    docRef->DocRefUpdate();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.startsWith(QStringLiteral("Last Number is lower")));
    EXPECT_EQ(scalar(QStringLiteral("select last_number from last_number_counter where seq_group = '%1' "
                                    "and seq_code = 'SALES ORDER'")
                         .arg(group)),
              QString::number(last + 501));
    EXPECT_EQ(in<QLineEdit>(*docRef, "txtLastNumber")->text(), QStringLiteral("1")) << "a refused save keeps the input";

    // Blank numbers are refused, never sent as 0.
    in<QLineEdit>(*docRef, "txtLastNumber")->clear();
    messages.clear();
    docRef->DocRefUpdate();
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0), QStringLiteral("Error! Last Number cannot be blank."));
    EXPECT_EQ(scalar(QStringLiteral("select last_number from last_number_counter where seq_group = '%1' "
                                    "and seq_code = 'SALES ORDER'")
                         .arg(group)),
              QString::number(last + 501));
}

TEST_F(SysConfigPagesDbTest, ASaveWithoutASeriesGroupIsRefusedAndADeleteAsksFirst)
{
    auto docRef = page<SysConfigDocRefPage>();
    messages.clear();
    docRef->DocRefUpdate();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select series group."));

    auto *series = in<FlexGrid>(*docRef, "grdSeries");
    ASSERT_TRUE(clickRow(series, 1, QStringLiteral("DEFAULT"), [&] { docRef->grdSeries_Click(); }));
    ASSERT_TRUE(clickRow(in<FlexGrid>(*docRef, "grdDocRef"), 0, QStringLiteral("CARTON NO"),
                         [&] { docRef->grdDocRef_Click(); }));
    EXPECT_EQ(in<QLineEdit>(*docRef, "txtPrefix")->maxLength(), 8) << "a carton prefix takes 8 characters";
    messages.clear();
    messages.answer(Msg::No);
    docRef->Delete_Doc_Serial();
    EXPECT_EQ(messages.boxes().size(), 1) << "only the question";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from last_number_counter where seq_group = 'DEFAULT' "
                                    "and seq_code = 'CARTON NO'")),
              QStringLiteral("1"));
}

TEST_F(SysConfigPagesDbTest, AReceiptOrderTypeAtPriorityFiveIsOfferedToReceiptsWithItsFlags)
{
    auto types = page<SysConfigOrderTypePage>();
    auto *kinds = in<FlexGrid>(*types, "grdSeries");
    ASSERT_TRUE(clickRow(kinds, 1, QStringLiteral("RECEIPT"), [&] { types->grdSeries_Click(); }));
    EXPECT_FALSE(in<QGroupBox>(*types, "fraAllocationSeq")->isHidden()) << "receipts show the allocation priority";

    in<QLineEdit>(*types, "txtOrderType")->setText(QStringLiteral("PRI5"));
    in<QLineEdit>(*types, "txtOrderDescription")->setText(QStringLiteral("Priority five"));
    Find_In_List(QStringLiteral("NORMAL"), in<QComboBox>(*types, "cboOrderClass"));
    in<QCheckBox>(*types, "chkRecurring")->setChecked(true);
    types->chkRecurring_Click();
    // Wednesday, the second week and March: each box its own flag.
    for (const char *name : {"chkDay3", "chkWeek2", "chkMonth3", "chkMonth12"})
        in<QCheckBox>(*types, name)->setChecked(true);
    in<QLineEdit>(*types, "txtAllocationSeq")->setText(QStringLiteral("5"));
    messages.clear();
    types->Save_Order_Type();
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.lastBox().text.toStdString();

    QComboBox receiptTypes;
    Load_Order_Type_Combo(&receiptTypes, QStringLiteral("RECEIPT"));
    EXPECT_GE(receiptTypes.findText(QStringLiteral("PRI5")), 0) << "the receipt screen's list offers the new type";
    EXPECT_EQ(scalar(QStringLiteral("select allocation_seq from order_type where doc_type = 'RECEIPT' and order_type = 'PRI5'")),
              QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("select regular || day_1 || day_2 || day_3 || day_4 || day_5 || day_6 || day_7 || "
                                    "week_1 || week_2 || week_3 || week_4 || month_1 || month_2 || month_3 || month_4 || "
                                    "month_5 || month_6 || month_7 || month_8 || month_9 || month_10 || month_11 || month_12 "
                                    "from order_type where doc_type = 'RECEIPT' and order_type = 'PRI5'")),
              QStringLiteral("Y" "NNYNNNN" "NYNN" "NNYNNNNNNNNY"));

    // Read back: the same 23 boxes ticked, nothing else.
    ASSERT_TRUE(clickRow(in<FlexGrid>(*types, "grdDocRef"), 0, QStringLiteral("PRI5"), [&] { types->grdDocRef_Click(); }));
    QStringList ticked;
    for (QCheckBox *box : types->frame()->findChildren<QCheckBox *>())
        if (box->isChecked())
            ticked << box->objectName();
    ticked.sort();
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("chkDay3"), QStringLiteral("chkMonth12"), QStringLiteral("chkMonth3"),
                                   QStringLiteral("chkRecurring"), QStringLiteral("chkWeek2")}));
    EXPECT_EQ(in<QLineEdit>(*types, "txtAllocationSeq")->text(), QStringLiteral("5"));

    // Priorities outside 1 to 99 are emptied at once.
    messages.clear();
    in<QLineEdit>(*types, "txtAllocationSeq")->setText(QStringLiteral("0"));
    EXPECT_TRUE(in<QLineEdit>(*types, "txtAllocationSeq")->text().isEmpty());
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0), QStringLiteral("Only value from 1 to 99 is accepted."));

    // A delete asks first; a type in use is refused and shown as an error.
    ASSERT_TRUE(clickRow(in<FlexGrid>(*types, "grdDocRef"), 0, QStringLiteral("NORMAL"), [&] { types->grdDocRef_Click(); }));
    messages.clear();
    messages.answer(Msg::Yes);
    types->Delete_Order_Type();
    ASSERT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(messages.boxes().at(1).style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(in<QLineEdit>(*types, "txtOrderType")->text(), QStringLiteral("NORMAL")) << "a refusal keeps the type shown";
}

TEST_F(SysConfigPagesDbTest, ARecurringTypeWithoutADayIsRefusedAndANonRecurringOneKeepsNoFlag)
{
    auto types = page<SysConfigOrderTypePage>();
    ASSERT_TRUE(clickRow(in<FlexGrid>(*types, "grdSeries"), 1, QStringLiteral("SALES"), [&] { types->grdSeries_Click(); }));
    EXPECT_TRUE(in<QGroupBox>(*types, "fraAllocationSeq")->isHidden());
    in<QLineEdit>(*types, "txtOrderType")->setText(QStringLiteral("WEEKLY"));
    in<QCheckBox>(*types, "chkRecurring")->setChecked(true);
    types->chkRecurring_Click();
    in<QCheckBox>(*types, "chkWeek1")->setChecked(true);
    messages.clear();
    types->Save_Order_Type();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("At least 1 day must be specified"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from order_type where order_type = 'WEEKLY'")), QStringLiteral("0"));

    in<QCheckBox>(*types, "chkRecurring")->setChecked(false);
    types->chkRecurring_Click();
    EXPECT_FALSE(in<QGroupBox>(*types, "fraOrderType2")->isEnabled());
    EXPECT_FALSE(in<QCheckBox>(*types, "chkWeek1")->isChecked()) << "unticking Recurring clears the boxes";
    types->Save_Order_Type();
    EXPECT_EQ(scalar(QStringLiteral("select regular || week_1 from order_type where doc_type = 'SALES' and order_type = 'WEEKLY'")),
              QStringLiteral("NN"));
}

TEST_F(SysConfigPagesDbTest, ACaptionGivenASiteTextIsWhatAUserOfThatLanguageSees)
{
    ASSERT_TRUE(testDb->adminQuery(QStringLiteral(
        "insert into field_label (language_code, org_name, ud_name) values ('VANTREL', 'Client Code', null) "
        "on conflict do nothing")));

    auto languages = page<SysConfigLanguagePage>();
    auto *code = in<QComboBox>(*languages, "cboLanguage");
    code->setEditText(QStringLiteral("XX"));
    in<QLineEdit>(*languages, "txtFontType")->setText(QStringLiteral("Arial"));
    in<QLineEdit>(*languages, "txtFontSize")->setText(QStringLiteral("9"));
    messages.clear();
    languages->Save_Language_Setting();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
    EXPECT_EQ(scalar(QStringLiteral("select ud_name from field_label where language_code = 'XX' and org_name = 'Client Code'")),
              QStringLiteral("Client Code"))
        << "the new language's captions start from the defaults";

    // A refused font is an error, and no captions are prepared for it.
    code->setEditText(QStringLiteral("YY"));
    in<QLineEdit>(*languages, "txtFontSize")->setText(QStringLiteral("huge"));
    messages.clear();
    languages->Save_Language_Setting();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from field_label where language_code = 'YY'")), QStringLiteral("0"));

    auto captions = page<SysConfigCaptionPage>();
    ASSERT_TRUE(clickRow(in<FlexGrid>(*captions, "grdParameter"), 0, QStringLiteral("XX"),
                         [&] { captions->grdParameter_Click(); }));
    messages.clear();
    captions->UDFCaptionUpdate();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Defualt caption not selected."));
    auto *grid = in<FlexGrid>(*captions, "Grid");
    ASSERT_TRUE(clickRow(grid, 0, QStringLiteral("Client Code"), [&] { captions->Pick_Field_Caption(); }));
    EXPECT_EQ(in<QLineEdit>(*captions, "txtUdName")->text(), QStringLiteral("Client Code"));
    in<QLineEdit>(*captions, "txtUdName")->setText(QStringLiteral("Kode Klien"));
    messages.clear();
    captions->UDFCaptionUpdate();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), QStringLiteral("Kode Klien"));

    session.User_Language = QStringLiteral("XX");
    ASSERT_TRUE(loadFieldLabels(QStringLiteral("XX")));
    EXPECT_EQ(Translate(QStringLiteral("Client Code")), QStringLiteral("Kode Klien"));
    session.User_Language = QString();
}

TEST_F(SysConfigPagesDbTest, UnitsTasksAndDevicesAreKeptAndAUnitInUseStays)
{
    auto units = page<SysConfigUomPage>();
    in<QLineEdit>(*units, "txtUOMCode")->setText(QStringLiteral("TSTU"));
    in<QLineEdit>(*units, "txtUOMDescription")->setText(QStringLiteral("Test unit"));
    in<QCheckBox>(*units, "chkDecimal")->setChecked(true);
    units->Save_Unit_Of_Measure();
    EXPECT_EQ(scalar(QStringLiteral("select decimals from uom where uom = 'TSTU'")), QStringLiteral("Y"));
    auto *list = in<FlexGrid>(*units, "grdProcedure");
    ASSERT_TRUE(clickRow(list, 0, QStringLiteral("TSTU"), [&] { units->grdProcedure_Click(); }));
    EXPECT_TRUE(in<QCheckBox>(*units, "chkDecimal")->isChecked());
    messages.clear();
    messages.answer(Msg::Yes);
    units->Delete_Unit_Of_Measure();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from uom where uom = 'TSTU'")), QStringLiteral("0"));

    const QString used = scalar(QStringLiteral("select uom from product_uom limit 1"));
    ASSERT_TRUE(clickRow(list, 0, used, [&] { units->grdProcedure_Click(); }));
    messages.clear();
    messages.answer(Msg::Yes);
    units->Delete_Unit_Of_Measure();
    EXPECT_EQ(messages.lastBox().text.section(u'\n', 0, 0),
              QStringLiteral("Error! Unit of Measure is in use and cannot be deleted."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from uom where uom = '%1'").arg(used)), QStringLiteral("1"));

    auto tasks = page<SysConfigTaskPage>();
    messages.clear();
    tasks->Save_Task_Priority();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Invalid Task Type.")) << "no task chosen";
    ASSERT_TRUE(clickRow(in<FlexGrid>(*tasks, "grdProcedure"), 1, QStringLiteral("PUTAWAY"),
                         [&] { tasks->grdProcedure_Click(); }));
    in<QLineEdit>(*tasks, "txtTaskPriority")->setText(QStringLiteral("3"));
    tasks->Save_Task_Priority();
    EXPECT_EQ(scalar(QStringLiteral("select priority from task_priority where movement_type = 'S' and task_type = 'PUTAWAY'")),
              QStringLiteral("3"));

    auto devices = page<SysConfigDevicePage>();
    in<QLineEdit>(*devices, "txtDeviceID")->setText(QStringLiteral("HH7"));
    in<QLineEdit>(*devices, "txtDeviceName")->setText(QStringLiteral("Dock handheld"));
    devices->Save_Device();
    auto *deviceList = in<FlexGrid>(*devices, "grdProcedure");
    ASSERT_TRUE(clickRow(deviceList, 0, QStringLiteral("HH7"), [&] { devices->grdProcedure_Click(); }));
    EXPECT_EQ(in<QLineEdit>(*devices, "txtDeviceType")->text(), QStringLiteral("RF_PDA"));
    messages.clear();
    messages.answer(Msg::Yes);
    devices->Delete_Device();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from device_registry where device_id = 'HH7'")), QStringLiteral("0"));
    EXPECT_TRUE(in<QLineEdit>(*devices, "txtDeviceID")->text().isEmpty()) << "a deleted device is not left to save again";
    EXPECT_EQ(in<QLineEdit>(*devices, "txtDeviceType")->text(), QStringLiteral("RF_PDA"));
}

} // namespace
