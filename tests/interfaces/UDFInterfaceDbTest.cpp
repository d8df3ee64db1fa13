// The export definition editor on the real database: a definition made on
// the screen is kept with its criteria and fields and runs on the manual
// interface screen into a file; Delete keeps to the Export page; the layouts
// page and its changes belong to the configured support user only.
#include "interfaces/frmInterfaceManual.h"
#include "interfaces/frmUDFInterface.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/Tag.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QLabel>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The tests fill the definition editor as a user would, save, and compare the stored rows and the
// screen with what was entered. signOn() writes the support user setting and then signs CLERK1 on,
// so it comes before openEditor(), and the id passed to it decides whether CLERK1 reaches the
// layouts page. define() then fills the export page, and stored() gives a definition's criteria
// and fields as one string to compare. The remaining tests use the layouts page, where
// fixed-position fields are saved one at a time, and the manual interface screen, which runs a
// saved definition into a file.
class UDFInterfaceDbTest : public SignedOnDbTest
{
protected:
    // No session is started here: the tests differ in the support user, so each signs on by itself
    // through signOn().
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The base's skip or failure does not end this function by itself, and the grants below
        // need testDb.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(outbox.isValid());
        for (const char *option : {"mnuUdfInterfaceSetup", "mnuExport"})
            ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QString::fromLatin1(option)));
    }

    // The signed-on user is CLERK1 whatever is passed, so passing CLERK1 makes that user the
    // support user and another id makes it an ordinary one. The setting is written first so that
    // the new session starts with it.
    void signOn(const QString &supportUser)
    {
        ASSERT_TRUE(testDb->adminExec(
            QStringLiteral("update system_config set cfg_value = '%1' where cfg_code = 'SUPPORT USER ID'").arg(supportUser)));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
    }

    std::unique_ptr<frmUDFInterface> openEditor()
    {
        auto form = std::make_unique<frmUDFInterface>();
        form->Load();
        return form;
    }

    // The search starts at row 1 because row 0 is the header. It ignores case and gives -1 when
    // nothing matches, which is why callers ask for a row above 0.
    static int rowOf(FlexGrid *grid, const QString &text, int col = 0)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col).compare(text, Qt::CaseInsensitive) == 0)
                return r;
        return -1;
    }

    // Types a definition over VIEW_CLIENT_STOCK: criteria (prompt, field,
    // operator) and export fields, each clicked from the available fields.
    void define(frmUDFInterface *form, const QString &name, const QList<QStringList> &criteria, const QStringList &fields)
    {
        auto *source = ctl<LookupCombo>(form, "cboDataSource");
        source->setCurrentIndex(source->findText(QStringLiteral("VIEW_CLIENT_STOCK")));
        ASSERT_GE(source->currentIndex(), 0);
        // Setting the index is followed by the click handler by hand. The source has to be chosen
        // before the criteria and fields, which are looked up among its available fields.
        form->cboDataSource_Click();
        ctl<LookupCombo>(form, "cboExportOption")->setEditText(name);
        ctl<QLineEdit>(form, "txtDescr")->setText(name + QStringLiteral(" export"));
        auto *avail = ctl<FlexGrid>(form, "grdAvail");
        auto *addTo = ctl<QTabBar>(form, "tabOption");
        // The tab decides what a click on an available field does: on tab 0 it adds a criterion,
        // on tab 1 an export field.
        addTo->setCurrentIndex(0);
        auto *select = ctl<FlexGrid>(form, "grdSelect");
        for (const QStringList &c : criteria) {
            const int row = rowOf(avail, c[1]);
            ASSERT_GT(row, 0) << c[1].toStdString();
            form->grdAvail_Click(row);
            // A new criterion is the last row, and clicking it makes it the one that the boxes
            // below change. If the click before added nothing, as at the limit of ten, the last
            // row is still the earlier criterion and that one is changed instead.
            form->grdSelect_Click(select->Rows() - 1);
            ctl<QLineEdit>(form, "txtSelectName")->setText(c[0]);
            auto *op = ctl<QComboBox>(form, "cboSelectOperator");
            op->setCurrentIndex(op->findText(c[2]));
            // Prompt and operator are just typed so far; cmdUpdate_Click puts them into the chosen
            // criterion, so it has to run before the next field is clicked.
            form->cmdUpdate_Click();
        }
        addTo->setCurrentIndex(1);
        for (const QString &f : fields) {
            const int row = rowOf(avail, f);
            ASSERT_GT(row, 0) << f.toStdString();
            form->grdAvail_Click(row);
        }
    }

    // A definition reads as "1:Client/CLIENT/= | 1:ITEM_NO", criteria before the bar and fields
    // after it. string_agg over no rows gives null, and null joined to text makes the whole result
    // null, so both halves are coalesced; an unknown name therefore gives just " | ".
    QString stored(const QString &name)
    {
        return scalar(QStringLiteral(
                          "select coalesce((select string_agg(line_no || ':' || select_name || '/' || select_field || '/' || select_operator, ';' order by line_no) "
                          "from udf_export_select where export_name = '%1'), '') || ' | ' || "
                          "coalesce((select string_agg(line_no || ':' || field_name, ';' order by line_no) from udf_export_detail "
                          "where export_name = '%1'), '')")
                          .arg(name));
    }

    // The directory and the exported file in it are removed with the fixture, after each test.
    QTemporaryDir outbox;
};

} // namespace

// The definition goes the whole way: typed in the editor, stored, listed by the other screen, run
// with the user's values and checked in the file.
TEST_F(UDFInterfaceDbTest, ADefinitionMadeOnTheScreenRunsOnTheManualInterfaceScreen)
{
    // The support user is someone else here, so the test also shows that making and running an
    // export needs no support right.
    signOn(QStringLiteral("HOBKERZ4"));
    auto editor = openEditor();
    define(editor.get(), QStringLiteral("ACME STOCK"),
           {{QStringLiteral("Client"), QStringLiteral("CLIENT"), QStringLiteral("=")},
            {QStringLiteral("Item"), QStringLiteral("ITEM_NO"), QStringLiteral("LIKE")}},
           {QStringLiteral("ITEM_NO"), QStringLiteral("QTY")});
    messages.clear();
    editor->Save_Export_Definition();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Export definition saved."))) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("ACME STOCK")), QStringLiteral("1:Client/CLIENT/=;2:Item/ITEM_NO/LIKE | 1:ITEM_NO;2:QTY"));
    // Read back at once: the new name is in the list and its lines on the grids.
    EXPECT_GE(ctl<LookupCombo>(editor.get(), "cboExportOption")->findText(QStringLiteral("ACME STOCK")), 0);
    // Row 0 is the header, so the second export field stands in row 2.
    EXPECT_EQ(ctl<FlexGrid>(editor.get(), "grdField")->TextMatrix(2, 0), QStringLiteral("QTY"));

    // The manual interface screen lists it as a user-defined export method.
    frmInterfaceManual manual;
    // The tag tells the screen that it is opened for exports, and it is set before Load() so that
    // the form loads with it.
    setTag(&manual, QStringLiteral("g_fExport"));
    manual.Load();
    // The form is never shown, so no activation would come from the window system. sendEvent
    // handles the event before it returns, and the list can be searched right after it.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&manual, &activate);
    auto *methods = ctl<FlexGrid>(&manual, "grdInterfaceMethod");
    const int row = rowOf(methods, QStringLiteral("ACME STOCK"));
    ASSERT_GT(row, 0);
    manual.grdInterfaceMethod_Click(row);
    // Criteria become the parameters in their order, so the second label carries the second
    // criterion's prompt.
    EXPECT_EQ(ctl<QLabel>(&manual, "lblParam2")->text(), QStringLiteral("Item"));
    ctl<QLineEdit>(&manual, "txtParam1")->setText(QStringLiteral("ACME"));
    // The second criterion was defined with LIKE, so the value may be a pattern: CEREAL% takes the
    // items beginning with CEREAL.
    ctl<QLineEdit>(&manual, "txtParam2")->setText(QStringLiteral("CEREAL%"));
    const QString file = outbox.filePath(QStringLiteral("ACMESTOCK.CSV"));
    ctl<LookupCombo>(&manual, "cboFileName")->setEditText(file);
    messages.clear();
    manual.cmdGo_Click();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Data export completed"))) << messages.texts().join(u'\n').toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << messages.texts().join(u'\n').toStdString();
    // Records end with CR LF. The split leaves an empty piece after the last one, which
    // SkipEmptyParts drops so that it is not checked as a record.
    const QStringList lines = QString::fromLatin1(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Without at least one record behind the header the loop below would check nothing and still
    // pass.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("\"ITEM_NO\",\"QTY\""));
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("\"CEREAL"))) << lines[i].toStdString();
    // The user's values are what the definition offers the next time.
    manual.grdInterfaceMethod_Click(row);
    EXPECT_EQ(ctl<QLineEdit>(&manual, "txtParam2")->text(), QStringLiteral("CEREAL%"));
}

// The same name is saved twice, the second time with fewer lines, and then a new name is saved
// with no source chosen. The first part shows that old lines are removed, the second that the
// lines wait for the master to be accepted.
TEST_F(UDFInterfaceDbTest, SavingAgainReplacesTheLinesAndARefusedMasterSendsNone)
{
    signOn(QStringLiteral("HOBKERZ4"));
    auto editor = openEditor();
    define(editor.get(), QStringLiteral("SHORTER"),
           {{QStringLiteral("Client"), QStringLiteral("CLIENT"), QStringLiteral("=")},
            {QStringLiteral("Lot"), QStringLiteral("LOT_NO"), QStringLiteral("<>")}},
           {QStringLiteral("ITEM_NO"), QStringLiteral("QTY"), QStringLiteral("LOT_NO")});
    editor->Save_Export_Definition();
    ASSERT_EQ(stored(QStringLiteral("SHORTER")), QStringLiteral("1:Client/CLIENT/=;2:Lot/LOT_NO/<> | 1:ITEM_NO;2:QTY;3:LOT_NO"));
    // One criterion and one field fewer: the earlier lines beyond go.
    editor->grdSelect_DblClick(2);
    // Rows go from the bottom up. Taking out row 2 first would move LOT_NO from row 3 to row 2,
    // and the next double click would meet another field.
    editor->grdField_DblClick(3);
    editor->grdField_DblClick(2);
    editor->Save_Export_Definition();
    EXPECT_EQ(stored(QStringLiteral("SHORTER")), QStringLiteral("1:Client/CLIENT/= | 1:ITEM_NO"));

    // A source that is no export view: the master is refused and no line is sent.
    ctl<LookupCombo>(editor.get(), "cboExportOption")->setEditText(QStringLiteral("NOSOURCE"));
    // Index -1 leaves the combo with no source, while the criterion and field of the definition
    // before are still on the grids and could be sent.
    ctl<LookupCombo>(editor.get(), "cboDataSource")->setCurrentIndex(-1);
    messages.clear();
    editor->Save_Export_Definition();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Error! The data source is not an export view.")))
        << messages.texts().join(u'\n').toStdString();
    // Nothing on either side of the bar: neither a criterion nor a field was stored under the
    // refused name.
    EXPECT_EQ(stored(QStringLiteral("NOSOURCE")), QStringLiteral(" | "));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from udf_export_master where export_name = 'NOSOURCE'")), QStringLiteral("0"));
}

TEST_F(UDFInterfaceDbTest, DeleteKeepsToTheExportPage)
{
    // CLERK1 is made the support user because the test has to reach the Import page, which is
    // closed to others.
    signOn(QStringLiteral("CLERK1"));
    auto editor = openEditor();
    define(editor.get(), QStringLiteral("GONE"), {{QStringLiteral("Client"), QStringLiteral("CLIENT"), QStringLiteral("=")}},
           {QStringLiteral("ITEM_NO")});
    editor->Save_Export_Definition();
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from udf_export_master where export_name = 'GONE'")), QStringLiteral("1"));

    auto *pages = ctl<QTabBar>(editor.get(), "tabPage");
    ASSERT_TRUE(pages->isEnabled());
    pages->setCurrentIndex(1);
    ASSERT_EQ(editor->page(), QStringLiteral("IMPORT"));
    messages.clear();
    // A Yes stands ready, so a question asked on the wrong page would be agreed to and the loss
    // would show in the count below.
    messages.answer(Msg::Yes);
    editor->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from udf_export_master where export_name = 'GONE'")), QStringLiteral("1"))
        << "Delete on the Import page deletes no export definition";
    // Delete does not even ask on this page, so the text list stays empty.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();

    pages->setCurrentIndex(0);
    messages.clear();
    messages.answer(Msg::Yes);
    editor->cmdDelete();
    // One delete has to clear three places: the definition, the export method listed under its
    // name and the entry in the editor's combo, where findText then gives -1.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from udf_export_master where export_name = 'GONE'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from interface_method where method_code = 'GONE'")), QStringLiteral("0"));
    EXPECT_LT(ctl<LookupCombo>(editor.get(), "cboExportOption")->findText(QStringLiteral("GONE")), 0);
}

// CLERK1 is signed on in each round and just the setting changes. The round with ADMIN shows that
// the right hangs on the configured id and not on an administrator's name.
TEST_F(UDFInterfaceDbTest, TheLayoutsPageFollowsTheSupportUserSetting)
{
    const struct
    {
        const char *supportUser;
        bool reaches;
    } cases[] = {{"CLERK1", true}, {"HOBKERZ4", false}, {"ADMIN", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.supportUser);
        signOn(QString::fromLatin1(c.supportUser));
        auto editor = openEditor();
        auto *pages = ctl<QTabBar>(editor.get(), "tabPage");
        EXPECT_EQ(pages->isEnabled(), c.reaches);
        // A disabled tab bar stops the user but not a call from code, so the index is set in each
        // round and page() must still answer EXPORT where the page is closed.
        pages->setCurrentIndex(1);
        EXPECT_EQ(editor->page(), c.reaches ? QStringLiteral("IMPORT") : QStringLiteral("EXPORT"));
        // The database keeps the layouts to the support user whatever the screen shows.
        const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("itf_fix_pos_detail_update"))
                                                               .arg(QStringLiteral("CLERK1"), TypeCode::C)
                                                               .arg(QStringLiteral("GATE"), TypeCode::C)
                                                               .arg(QStringLiteral("d"), TypeCode::C)
                                                               .arg(QStringLiteral("ABCDEFGH"), TypeCode::C)
                                                               .arg(1, TypeCode::N)
                                                               .arg(QStringLiteral("F1"), TypeCode::C)
                                                               .arg(QString(), TypeCode::C)
                                                               .arg(QStringLiteral("C"), TypeCode::C)
                                                               .arg(1, TypeCode::N)
                                                               .arg(2, TypeCode::N)
                                                               .arg(QString(), TypeCode::C)
                                                               .arg(QStringLiteral("Y"), TypeCode::C)));
        // Status 0 means that the procedure accepted the field. It is compared with c.reaches, so
        // a refusal is as much a required result as an acceptance.
        EXPECT_EQ(answer.SQLstatus == 0, c.reaches) << answer.sqlmsg.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from itf_fix_pos_detail where import_id = 'GATE'")),
                  c.reaches ? QStringLiteral("1") : QStringLiteral("0"));
        // The accepted round leaves a layout behind, and the next rounds expect none under this
        // id, so it is removed before the setting changes.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("delete from itf_fix_pos where import_id = 'GATE'")));
    }
}

// A layout of two fields is typed in and then read back in three ways: on the grid, through the
// function that gives the text import its elements, and by opening the page again.
TEST_F(UDFInterfaceDbTest, AFieldSavedOnTheLayoutsPageIsWhatTheTextImportCuts)
{
    signOn(QStringLiteral("CLERK1"));
    auto editor = openEditor();
    ctl<QTabBar>(editor.get(), "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(editor->page(), QStringLiteral("IMPORT"));
    const struct
    {
        // The two fields cover the sample without a gap: characters 1 to 10 for ITEM_NO and 11 to
        // 15 for QTY, with 11 + 5 - 1 = 15 being the sample's length.
        const char *pos, *name, *start, *width;
    } fields[] = {{"1", "ITEM_NO", "1", "10"}, {"2", "QTY", "11", "5"}};
    ctl<QLineEdit>(editor.get(), "txtImportID")->setText(QStringLiteral("TXT_STK"));
    ctl<QLineEdit>(editor.get(), "txtImportDescr")->setText(QStringLiteral("Stock lines"));
    ctl<QLineEdit>(editor.get(), "txtSample")->setText(QStringLiteral("CEREAL-500   12"));
    for (const auto &f : fields) {
        ctl<QLineEdit>(editor.get(), "txtPos")->setText(QString::fromLatin1(f.pos));
        ctl<QLineEdit>(editor.get(), "txtFieldName")->setText(QString::fromLatin1(f.name));
        ctl<QLineEdit>(editor.get(), "txtStart")->setText(QString::fromLatin1(f.start));
        ctl<QLineEdit>(editor.get(), "txtWidth")->setText(QString::fromLatin1(f.width));
        // A save sends just the field in the boxes, so it runs once for each field while the
        // layout's id, text and sample stay as typed.
        editor->Save_Fixed_Position_Field();
    }
    // The field ends on the sample's last character and still shows its part.
    EXPECT_EQ(ctl<QLineEdit>(editor.get(), "txtSampleValue")->text(), QStringLiteral("   12"));
    auto *data = ctl<FlexGrid>(editor.get(), "grdImportData");
    // The grid shows the header and the two stored fields.
    ASSERT_EQ(data->Rows(), 3);
    EXPECT_EQ(data->TextMatrix(2, 1), QStringLiteral("QTY"));
    // The import gets each field as name=start,width, so QTY typed with 11 and 5 has to come back
    // as QTY=11,5.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(ref_name, ';') from wi_import_data_element_get('STK', 'TXT_STK')")),
              QStringLiteral("ITEM_NO=1,10;QTY=11,5"));

    // A refused field (no start) leaves the stored ones and the grid shows them anew.
    ctl<QLineEdit>(editor.get(), "txtPos")->setText(QStringLiteral("3"));
    // Name and width still hold the values of the field before, so the empty start is what the
    // refusal is about.
    ctl<QLineEdit>(editor.get(), "txtStart")->setText(QString());
    messages.clear();
    editor->Save_Fixed_Position_Field();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Error! Start and Width must be whole numbers from 1.")))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(data->Rows(), 3);

    // Reopening the page lists the new layout; choosing it fills the boxes.
    ctl<QTabBar>(editor.get(), "tabPage")->setCurrentIndex(0);
    // The page was already open when the layout was saved. Going to Export and back makes the page
    // list its layouts again.
    ctl<QTabBar>(editor.get(), "tabPage")->setCurrentIndex(1);
    auto *layouts = ctl<FlexGrid>(editor.get(), "grdImport");
    // The layout's id stands in column 1 of this grid, not in column 0 as in the others searched
    // here.
    const int row = rowOf(layouts, QStringLiteral("TXT_STK"), 1);
    ASSERT_GT(row, 0);
    editor->grdImport_Click(row);
    // Choosing the layout fills its field grid, and choosing row 1 there fills the boxes, so the
    // two clicks have to come in this order. The sample shown is then characters 1 to 10.
    editor->grdImportData_Click(1);
    EXPECT_EQ(ctl<QLineEdit>(editor.get(), "txtFieldName")->text(), QStringLiteral("ITEM_NO"));
    EXPECT_EQ(ctl<QLineEdit>(editor.get(), "txtSampleValue")->text(), QStringLiteral("CEREAL-500"));
}

TEST_F(UDFInterfaceDbTest, ASaveWithARefusedLineKeepsTheDefinitionAsItWas)
{
    // The view has no qty column, which makes one line of the later save invalid. It is created
    // and granted before the editor opens, so that the list of sources can offer it.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create view view_items_only as select client, item_no from stock; "
        "grant select on view_items_only to public")));
    signOn(QStringLiteral("HOBKERZ4"));
    auto editor = openEditor();
    define(editor.get(), QStringLiteral("SWAP"), {{QStringLiteral("Client"), QStringLiteral("CLIENT"), QStringLiteral("=")}},
           {QStringLiteral("ITEM_NO"), QStringLiteral("QTY")});
    editor->Save_Export_Definition();
    ASSERT_EQ(stored(QStringLiteral("SWAP")), QStringLiteral("1:Client/CLIENT/= | 1:ITEM_NO;2:QTY"));
    // Another source keeps the listed fields on the screen; QTY is none of its.
    auto *source = ctl<LookupCombo>(editor.get(), "cboDataSource");
    source->setCurrentIndex(source->findText(QStringLiteral("VIEW_ITEMS_ONLY")));
    ASSERT_GE(source->currentIndex(), 0);
    // The new source replaces the available fields but not the ones already listed. ITEM_NO would
    // be accepted and QTY not, so the save fails in the middle of its lines.
    editor->cboDataSource_Click();
    messages.clear();
    editor->Save_Export_Definition();
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QStringLiteral("qty is not a field of VIEW_ITEMS_ONLY"), Qt::CaseInsensitive))
        << messages.texts().join(u'\n').toStdString();
    // The new source itself is a valid one, so the old name in the master shows that the master's
    // change was undone with the refused line.
    EXPECT_EQ(scalar(QStringLiteral("select table_name from udf_export_master where export_name = 'SWAP'")),
              QStringLiteral("VIEW_CLIENT_STOCK"));
    EXPECT_EQ(stored(QStringLiteral("SWAP")), QStringLiteral("1:Client/CLIENT/= | 1:ITEM_NO;2:QTY"));
}

// One definition is taken to its limits: more criteria than fit, the same field twice, and then
// grids emptied by double clicks and by Clear.
TEST_F(UDFInterfaceDbTest, TheGridsTakeRepeatsUpToTenCriteriaAndEmptyToTheirHeader)
{
    signOn(QStringLiteral("HOBKERZ4"));
    auto editor = openEditor();
    QList<QStringList> eleven;
    // Eleven prompts on the same field and operator show that repeats are allowed and that just
    // the number of criteria is limited.
    for (int i = 1; i <= 11; ++i)
        eleven << QStringList{QStringLiteral("Item %1").arg(i), QStringLiteral("ITEM_NO"), QStringLiteral("=")};
    define(editor.get(), QStringLiteral("TWICE"), eleven, {QStringLiteral("QTY"), QStringLiteral("QTY")});
    auto *select = ctl<FlexGrid>(editor.get(), "grdSelect");
    // Ten criteria and the header make eleven rows.
    EXPECT_EQ(select->Rows(), 11) << "the eleventh criterion is not added";
    messages.clear();
    editor->Save_Export_Definition();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from udf_export_select where export_name = 'TWICE'")), QStringLiteral("10"));
    // The repeated field is kept as two lines, told apart by line_no, so the export has the column
    // twice.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(field_name, ',' order by line_no) from udf_export_detail where export_name = 'TWICE'")),
              QStringLiteral("QTY,QTY"));

    auto *fields = ctl<FlexGrid>(editor.get(), "grdField");
    // The lower row goes first, so that row 1 is still the other field when its turn comes.
    editor->grdField_DblClick(2);
    editor->grdField_DblClick(1);
    EXPECT_EQ(fields->Rows(), 1);
    // An emptied grid keeps its header as a fixed row, and the next field added goes below it.
    EXPECT_EQ(fields->FixedRows(), 1);
    messages.clear();
    editor->Save_Export_Definition();
    // The criteria are still there and just the fields are gone, so the message names the data
    // structure.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No data structure defined"));
    editor->cmdClear();
    EXPECT_EQ(select->Rows(), 1);
    editor->Save_Export_Definition();
    // After Clear both grids are empty, and the message about criteria shows that these are
    // checked before the fields.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No Select criteria specified"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from udf_export_detail where export_name = 'TWICE'")), QStringLiteral("2"))
        << "a refused save sends nothing";
}
