// The lookup popup, the select wrappers and the dialog openers over scripted
// answers; the popup is driven as a user would (clicks on rows and buttons).
#include "PickerFixture.h"

#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"
#include "pickers/LookupCaptions.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"
#include "pickers/frmPopupHelp.h"

#include "core/ControlEvents.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/UnsavedEdits.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "support/GridLayoutAnswer.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

const QStringList kClientColumns = {"client", "client_name", "status"};

class LookupTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        answerGridLayout(db,
                  {{6000, "Code", 12, "L"}, {QVariant(), "Name", 30, "L"}, {QVariant(), "Status", 8, "L"}});
    }

    // Chooses a row of the next popup, or cancels it (row 0).
    static void chooseInNextPopup(int row, QStringList *seenTitles = nullptr)
    {
        handleNextModal([row, seenTitles](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupHelp *>(modal);
            if (!popup) {
                modal->close();
                return;
            }
            if (seenTitles)
                *seenTitles << popup->windowTitle();
            if (row == 0) {
                test::child<QPushButton>(popup, "cmdAbort")->click();
                return;
            }
            clickGridRow(test::child<FlexGrid>(popup, "Grid"), row);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    }
};

} // namespace

TEST(SearchPattern, PercentRules)
{
    EXPECT_EQ(searchPattern(""), "%");
    EXPECT_EQ(searchPattern("AC"), "AC%");
    EXPECT_EQ(searchPattern("A%C"), "A%C");
    EXPECT_EQ(searchPattern(" AC "), " AC %");
}

TEST_F(LookupTest, ClientLookupWithManyRowsIsChosenByTheUser)
{
    db.answer("client_help_get", kClientColumns, {{"ACME", "Acme", "ACTIVE"}, {"BETA", "Beta", "ACTIVE"}});
    db.answer("get_client_warehouse", {"Warehouse"}, {{"WH01"}});
    QLineEdit code, name;
    QString text = "a";
    QStringList titles;
    const int tabsBefore = queuedTabKeys();
    chooseInNextPopup(2, &titles);
    Select_Client(&code, text, "CODE", &name);
    EXPECT_EQ(titles, QStringList({"Clients"}));
    EXPECT_EQ(db.callsTo("client_help_get").first(), "EXEC client_help_get  N'CODE',  N'STORE',  N'a%',  N'GROUP'");
    EXPECT_EQ(code.text(), "BETA");
    EXPECT_EQ(name.text(), "Beta");
    EXPECT_EQ(text, "BETA");
    EXPECT_EQ(pickers::currentClient(), "BETA");
    EXPECT_EQ(pickers::currentWarehouse(), "WH01");
    EXPECT_EQ(db.callsTo("last_entity_accessed_update").value(0),
              "last_entity_accessed_update  N'LAST_CLIENT_ACCESSED',  N'BETA',  N'CLERK1'");
    EXPECT_EQ(queuedTabKeys(), tabsBefore + 1);
}

// A row chosen in a lookup moves on to the next box (a Tab, queued). When the
// choice's handler asks a question at once, the Tab is dropped: it does not
// move the question's focus to its next button (Enter would answer that one:
// "No" to "...assign to SUPER1?"), nor move on after the question.
TEST_F(LookupTest, AChoiceMovesOnUnlessAQuestionFollowsIt)
{
    db.answer("client_help_get", kClientColumns, {{"ACME", "Acme", "ACTIVE"}, {"BETA", "Beta", "ACTIVE"}});
    db.answer("get_client_warehouse", {"Warehouse"}, {{"WH01"}});
    for (const bool asked : {false, true}) {
        QWidget screen;
        auto *code = new QLineEdit(&screen);
        auto *next = new QLineEdit(&screen);
        auto *layout = new QVBoxLayout(&screen);
        layout->addWidget(code);
        layout->addWidget(next);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        QApplication::setActiveWindow(&screen);
        code->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(code->hasFocus());

        QString text = "a";
        chooseInNextPopup(2);
        Select_Client(code, text, "CODE", nullptr);
        ASSERT_EQ(code->text(), "BETA");
        // The screen in front again once the lookup closed, as the window system does.
        QApplication::setActiveWindow(&screen);
        QString focusInQuestion;
        if (asked) {
            // The question, as a message box makes it: its first button has the focus.
            QDialog question(&screen);
            auto *yes = new QPushButton("Yes", &question);
            yes->setObjectName("yes");
            auto *no = new QPushButton("No", &question);
            no->setObjectName("no");
            auto *buttons = new QHBoxLayout(&question);
            buttons->addWidget(yes);
            buttons->addWidget(no);
            QTimer::singleShot(0, &question, [&question, yes] {
                QApplication::setActiveWindow(&question);
                yes->setFocus();
            });
            QTimer::singleShot(100, &question, [&question, &focusInQuestion] {
                focusInQuestion = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                question.reject();
            });
            question.exec();
            QApplication::setActiveWindow(&screen);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(focusInQuestion, asked ? "yes" : "") << "the question's focus stays where it opened";
        EXPECT_EQ(QApplication::focusWidget(), asked ? code : next) << (asked ? "asked" : "not asked");
    }
}

TEST_F(LookupTest, NoRowCancelsWithItsMessage)
{
    db.answer("client_help_get", kClientColumns, {});
    QStringList row;
    QString client, description, code = "untouched";
    EXPECT_FALSE(Popup_Search({"CLIENT", "ZZ%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    EXPECT_EQ(code, "untouched");
    EXPECT_EQ(messages.lastBox().text, "No Record matching search criteria is found.");
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
}

TEST_F(LookupTest, OneRowReturnsAtOnceOnlyWhenConfigured)
{
    db.answer("client_help_get", kClientColumns, {{"ACME", "Acme", "ACTIVE"}});
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    QStringList row;
    QString client, description, code;
    EXPECT_TRUE(Popup_Search({"CLIENT", "AC%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    EXPECT_EQ(code, "ACME");
    EXPECT_EQ(description, "Acme");
    EXPECT_EQ(client, "AC%") << "the client text is option 1 handed back";
    ASSERT_GE(row.size(), 31);
    EXPECT_EQ(row.mid(0, 3), QStringList({"ACME", "Acme", "ACTIVE"}));
    EXPECT_TRUE(Program().Last_Activity_Time.isValid());

    pickers::setSessionValuesForTest({1, 1, 1, 240, false, false});
    chooseInNextPopup(0);
    code.clear();
    EXPECT_FALSE(Popup_Search({"CLIENT", "AC%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code))
        << "without auto return the user cancels";
    EXPECT_TRUE(code.isEmpty());
}

TEST_F(LookupTest, AllClientsRowLeavesTheCurrentClient)
{
    db.answer("client_help_get", kClientColumns, {{"ACME", "Acme", "ACTIVE"}});
    pickers::setCurrentClient("CORAL");
    QComboBox combo;
    QString text;
    chooseInNextPopup(1);
    Select_Client(&combo, text, "CODE", nullptr, true);
    EXPECT_EQ(combo.currentText(), "All Clients");
    EXPECT_EQ(pickers::currentClient(), "CORAL");
    EXPECT_EQ(db.callsTo("last_entity_accessed_update").value(0),
              "last_entity_accessed_update  N'LAST_CLIENT_ACCESSED',  N'CORAL',  N'CLERK1'");
}

// A client list closed unanswered leaves the box as it was: never the
// current client put in over what it held (nor added again each time).
TEST_F(LookupTest, CancelledClientLookupLeavesTheBoxAsItWas)
{
    db.answer("client_help_get", kClientColumns, {{"ACME", "Acme", ""}, {"BETA", "Beta", ""}});
    pickers::setCurrentClient("ACME");
    QComboBox combo;
    combo.addItem("OLD");
    QString text;
    chooseInNextPopup(0);
    Select_Client(&combo, text, "CODE");
    chooseInNextPopup(0);
    Select_Client(&combo, text, "CODE");
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), "OLD");
    EXPECT_EQ(pickers::currentClient(), "ACME");
    EXPECT_TRUE(db.callsTo("last_entity_accessed_update").isEmpty());
}

TEST_F(LookupTest, LongAnswersAreCutWithAMoreRowAndTheHint)
{
    QList<QVariantList> rows;
    for (int i = 0; i < 600; ++i)
        rows << QVariantList{QStringLiteral("C%1").arg(i, 4, 10, QChar('0')), "name", "ACTIVE"};
    db.answer("client_help_get", kClientColumns, rows);
    frmPopupHelp popup;
    popup.SearchOption = {"CLIENT", "%", "GROUP", "STORE", "CODE", "False"};
    ASSERT_TRUE(popup.prepare());
    auto *grid = test::child<FlexGrid>(&popup, "Grid");
    auto *hint = test::child<QLabel>(&popup, "lblHint");
    auto *select = test::child<QPushButton>(&popup, "cmdSelect");
    EXPECT_EQ(grid->Rows(), 499);
    EXPECT_EQ(grid->TextMatrix(498, 0), "More...");
    EXPECT_TRUE(hint->isVisibleTo(&popup));
    EXPECT_EQ(hint->text(), "More... Specify search prefix for more precise listing.");
    emit grid->cellClicked(498, 0);
    EXPECT_FALSE(select->isEnabled());
    emit grid->cellClicked(3, 0);
    EXPECT_TRUE(select->isEnabled());
    EXPECT_EQ(test::child<QLabel>(&popup, "lblSelected")->text(), "C0002");
}

// The selected code shows whole however long it is: in a smaller font when
// it is wider than its label, never cut with an ellipsis.
TEST_F(LookupTest, TheSelectedCodeShowsWhole)
{
    const QString code = QStringLiteral("C") + QString(59, u'W');
    db.answer("client_help_get", kClientColumns, {{code, "name", "ACTIVE"}});
    frmPopupHelp popup;
    popup.SearchOption = {"CLIENT", "%", "GROUP", "STORE", "CODE", "False"};
    ASSERT_TRUE(popup.prepare());
    auto *label = test::child<QLabel>(&popup, "lblSelected");
    label->resize(120, label->height());
    emit test::child<FlexGrid>(&popup, "Grid")->cellClicked(1, 0);
    EXPECT_EQ(label->text(), code);
    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width());
}

TEST_F(LookupTest, GeneralQuerySendsTheTypeAndFifteenOptions)
{
    RecordingDatabase general;
    installWorkingDatabase(&general);
    answerGridLayout(general, {{6000, "Customer", 12, "L"}, {QVariant(), "Name", 30, "L"}});
    general.answer("frmPopupHelp_grid_get", {"col_1", "col_2", "col_3"}, {{"FAIR", "FairMart", QVariant()}});
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    QLineEdit target, description;
    Select_Customer(&target, "ACME", "F", "CODE", &description);
    EXPECT_EQ(general.callsTo("system_gridtitle_get").value(0), "system_gridtitle_get  N'CUSTOMER'");
    EXPECT_EQ(general.callsTo("frmPopupHelp_grid_get").value(0),
              "frmPopupHelp_grid_get  N'CUSTOMER',  N'ACME',  N'F%',  N'CODE', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
              "NULL, NULL, NULL, NULL, NULL");
    EXPECT_EQ(target.text(), "FAIR");
    EXPECT_EQ(description.text(), "FairMart");
    installWorkingDatabase(&db);
}

TEST_F(LookupTest, GeneralQueryColumnsAreTitledByTheTypesLayoutNeverByAnswerColumnNames)
{
    // The type's own layout, else "POPUPHELP" and the type.
    const struct { bool ownLayout; QString secondKey; } cases[] = {{true, QString()}, {false, "POPUPHELPRECEIPT"}};
    for (const auto &c : cases) {
        RecordingDatabase general;
        installWorkingDatabase(&general);
        const QList<QVariantList> layout = {{6000, "Receipt Number", 12, "L"}, {QVariant(), "Supplier", 30, "L"}};
        if (!c.ownLayout)
            general.answer("system_gridtitle_get", {"col_title"}, {});
        answerGridLayout(general, layout);
        general.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"RC1", "SUNFOODS"}, {"RC2", "SUNFOODS"}});
        frmPopupHelp popup;
        popup.SearchOption = {"RECEIPT", "ACME", "%"};
        ASSERT_TRUE(popup.prepare());
        auto *grid = test::child<FlexGrid>(&popup, "Grid");
        EXPECT_EQ(grid->TextMatrix(0, 0), "Receipt Number") << c.ownLayout;
        EXPECT_EQ(grid->TextMatrix(0, 1), "Supplier") << c.ownLayout;
        const QStringList layouts = general.callsTo("system_gridtitle_get");
        ASSERT_EQ(layouts.size(), c.ownLayout ? 1 : 2);
        EXPECT_EQ(layouts.value(0), "system_gridtitle_get  N'RECEIPT'");
        if (!c.ownLayout)
            EXPECT_EQ(layouts.value(1), "system_gridtitle_get  N'" + c.secondKey + "'");
        installWorkingDatabase(&db);
    }
}

// A code field's country list gives the field the code, never the name
// (a name does not fit a code field).
TEST_F(LookupTest, CountryCodeLookupGivesTheCode)
{
    RecordingDatabase general;
    installWorkingDatabase(&general);
    general.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"MY", "Malaysia"}});
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    QStringList row;
    QString client, description, code;
    ASSERT_TRUE(Popup_Search({"PARAMETER", "COUNTRY", "M%", "STORE", "CODE"}, row, client, description, code));
    EXPECT_EQ(code, "MY");
    EXPECT_EQ(description, "Malaysia");
    installWorkingDatabase(&db);
}

TEST_F(LookupTest, QueriesOfTheOwnLoaders)
{
    const struct
    {
        QStringList option;
        QString layout;
        QString callText;
    } cases[] = {
        {{"ITEM", "ACME", "CER%", "M2", "ACTIVE", ""}, "POPUPHELPITEM",
         "item_code_help  N'M2',  N'ACME',  N'CER%',  N'ACTIVE', NULL,  N'CLERK1'"},
        {{"ITEM_UOM", "ACME", "%"}, "POPUPHELPITEM_UOM", "get_product_uom  N'ACME'"},
        {{"SIZECOLORCLASS", "SIZE", "CORAL%", "TEE"}, "POPUPHELPSIZECOLORCLASS",
         "item_attribute_get  N'CORAL',  N'TEE',  N'SIZE'"},
        {{"LOCATION TO", "WH01", " "}, "POPUPHELPLOCATION", "get_matching_location  N'WH01'"},
        {{"PALLET_QUERY", "WH01", "A%", "HISTORY"}, "POPUPHELPPALLET_QUERY", "get_history_pallet  N'WH01',  N'A%'"},
        {{"TRX_CODE", "VANTREL", "", "SAL"}, "POPUPHELPTRX_CODE",
         "acc_trx_code_get  N'VANTREL', NULL,  N'SAL%', NULL, NULL, NULL"},
        {{"WHSETASKOS", "OPER1", "ACME", "PICK", "WO1"}, "WHSE_TASK",
         "get_wo_stock_movements  N'OPER1',  N'ACME',  N'PICK',  N'WO1'"},
        {{"STOCKTAKE", "ACME"}, "POPUPHELPSTOCKTAKE", "stock_count_ref_get  N'ACME',  N'STOCKTAKE'"},
        {{"PICKFACE", "ACME", "CEREAL", "WH01"}, "POPUPHELPLOCATION",
         "EXEC get_available_pickface  N'ACME',  N'CEREAL',  N'STORE',  N'WH01'"},
        {{"APP_STATUS", "supplier", ""}, "POPUPHELPAPP_STATUS", "application_status_get  N'SUPPLIER', NULL"},
    };
    for (const auto &c : cases) {
        const frmPopupHelp::Query query = frmPopupHelp::queryFor(c.option);
        EXPECT_EQ(query.layoutKey, c.layout) << c.option.first().toStdString();
        EXPECT_EQ(query.sql, c.callText) << c.option.first().toStdString();
    }
}

// The types the list answers with a query of its own are the ones it names
// so (their captions are checked against that list): each of them is sent to
// its own procedure, and a type of the database's lookup table to the
// general query.
TEST_F(LookupTest, TheTypesWithAQueryOfTheirOwnAreTheOnesNamedSo)
{
    for (const QString &type : ownQueryLookupTypes()) {
        const frmPopupHelp::Query query = frmPopupHelp::queryFor({type, "A", "B", "C", "D", "E"});
        EXPECT_FALSE(query.sql.contains(QLatin1String("frmPopupHelp_grid_get"))) << type.toStdString();
    }
    for (const QString type : {"SALESORDER", "COMPANY", "WAREHOUSE"}) {
        EXPECT_FALSE(ownQueryLookupTypes().contains(type));
        EXPECT_TRUE(frmPopupHelp::queryFor({type}).sql.startsWith(QLatin1String("frmPopupHelp_grid_get"))) << type.toStdString();
    }
}

TEST_F(LookupTest, GridTargetsGetEachCodeOnce)
{
    RecordingDatabase one;
    installWorkingDatabase(&one);
    one.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"A", "Alpha"}});
    one.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"A", "Alpha"}});
    one.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {});
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(1);
    Popup_Select("PARAMETER", &grid, "GRADE", "A", "STORE");
    Popup_Select("PARAMETER", &grid, "GRADE", "A", "STORE");
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "A");
    EXPECT_EQ(grid.FixedRows(), 1);
    installWorkingDatabase(&db);
}

// Every select helper: a lookup that chooses nothing (cancelled, or no row to
// choose) leaves the box and its description as they were and answers false;
// a chosen row replaces both and answers true.
TEST_F(LookupTest, ALookupThatChoosesNothingKeepsTheBoxAndAChoiceReplacesIt)
{
    using Select = std::function<bool(QWidget *, QLineEdit *)>;
    struct Case
    {
        const char *what;
        Select select;
        bool writesDescription;
    };
    const QList<Case> cases = {
        {"Popup_Select", [](QWidget *box, QLineEdit *desc) { return Popup_Select("GRADE", box, "ACME", "", "", desc); },
         true},
        {"Popup_Select_Row", [](QWidget *box, QLineEdit *) { return Popup_Select_Row("GRADE", box, {"ACME"}); }, false},
        {"Popup_Select_Text",
         [](QWidget *box, QLineEdit *) {
             QString key1 = "ACME", text;
             return Popup_Select_Text(box, "PURCHASE", key1, text, "WAITING");
         },
         false},
    };
    for (const Case &c : cases) {
        for (const bool combo : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (combo ? " combo box" : " text box"));
            RecordingDatabase one;
            installWorkingDatabase(&one);
            answerGridLayout(one, {{6000, "Code", 12, "L"}, {QVariant(), "Name", 30, "L"}});
            for (int i = 0; i < 3; ++i)
                one.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"B", "Bravo"}, {"C", "Charlie"}});
            one.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {});
            pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});

            QComboBox comboBox;
            comboBox.setEditable(true);
            QLineEdit textBox;
            QWidget *box = combo ? static_cast<QWidget *>(&comboBox) : &textBox;
            auto boxText = [&] { return combo ? comboBox.currentText() : textBox.text(); };
            setControlText(box, "A");
            QLineEdit desc;
            desc.setText("Alpha");

            chooseInNextPopup(0);
            EXPECT_FALSE(c.select(box, &desc)) << "cancelled";
            EXPECT_EQ(boxText(), "A");
            EXPECT_EQ(desc.text(), "Alpha");

            chooseInNextPopup(2);
            EXPECT_TRUE(c.select(box, &desc)) << "chosen";
            EXPECT_EQ(boxText(), "C");
            EXPECT_EQ(desc.text(), c.writesDescription ? "Charlie" : "Alpha");

            chooseInNextPopup(0);
            EXPECT_FALSE(c.select(box, &desc)) << "cancelled after a choice";
            EXPECT_EQ(boxText(), "C");

            // No row: the popup says so and closes itself.
            EXPECT_FALSE(c.select(box, &desc)) << "no row";
            EXPECT_EQ(boxText(), "C");
            EXPECT_EQ(desc.text(), c.writesDescription ? "Charlie" : "Alpha");
            installWorkingDatabase(&db);
        }
    }
}

TEST_F(LookupTest, CustomerAndItemNeedAClient)
{
    QLineEdit target;
    QString text;
    Select_Customer(&target, "", "F", "CODE");
    Select_Item(&target, "", text, "M2", "ACTIVE");
    EXPECT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(messages.lastBox().text, "Please specify client code");
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(LookupTest, SelectTextOnAComboThatListsTheCodeSelectsIt)
{
    RecordingDatabase one;
    installWorkingDatabase(&one);
    one.answer("frmPopupHelp_grid_get", {"col_1"}, {{"PO2"}});
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    QComboBox combo;
    combo.addItems({"PO1", "PO2"});
    QString key1 = "ACME", text = "PO";
    const int tabs = queuedTabKeys();
    Popup_Select_Text(&combo, "PURCHASE", key1, text, "WAITING");
    EXPECT_EQ(one.lastCall(), "frmPopupHelp_grid_get  N'PURCHASE',  N'ACME',  N'PO',  N'WAITING', NULL, NULL, NULL, "
                              "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(text, "PO2");
    EXPECT_EQ(queuedTabKeys(), tabs) << "no Tab when the list already held the code";
    installWorkingDatabase(&db);
}

TEST_F(LookupTest, DefaultsOfTheCurrentClientAndCompany)
{
    db.answer("client_master_field_get", {"data_string"}, {{"Acme"}});
    db.answer("acc_company_get", {"company_name"}, {{"Vantrel"}});
    QLineEdit client, name, company, companyName;
    client.setText(" ");
    pickers::setCurrentClient("ACME");
    pickers::setCurrentCompany("VANTREL");
    Default_Current_Client(&client, &name);
    EXPECT_EQ(client.text(), " ") << "a field holding blanks is left";
    client.clear();
    Default_Current_Client(&client, &name);
    EXPECT_EQ(client.text(), "ACME");
    EXPECT_EQ(name.text(), "Acme");
    company.setText("OTHER");
    Default_Current_Company(&company, &companyName);
    EXPECT_EQ(company.text(), "VANTREL") << "the company field is overwritten";
    EXPECT_EQ(companyName.text(), "Vantrel");
    pickers::setCurrentClient({});
    company.setText("OTHER");
    Default_Current_Company(&company, &companyName);
    EXPECT_EQ(company.text(), "OTHER");
}

namespace {
// A stand-in for the stock query of the inquiry screens: it takes the keys
// through its binding, keeps the other presets in Tags as the real one does,
// and gives its grid's answer.
class FakeStockQuery : public QDialog, public BoundDialog
{
public:
    FakeStockQuery()
    {
        for (const char *name : {"txtClient", "txtItem", "txtQOH", "cmdSelect", "txtCustomer", "txtSalesOrder",
                                 "txtCustomLot", "txtLotNo", "txtWarehouse"}) {
            auto *box = new QLineEdit(this);
            box->setObjectName(name);
        }
        keys.bind(findChild<QLineEdit *>("txtClient"), "client").bind(findChild<QLineEdit *>("txtItem"), "item");
        grid = new FlexGrid(this);
        grid->setObjectName("Grid");
        grid->setCols(18);
        grid->setRows(1);
        QStringList cells;
        for (int c = 0; c < 18; ++c)
            cells << QStringLiteral("c%1").arg(c);
        grid->AddItem(cells.join('\t'));
        QTimer::singleShot(0, this, [this] {
            seen = {findChild<QLineEdit *>("txtClient")->text(), Tag(findChild<QLineEdit *>("txtQOH")),
                    Tag(findChild<QLineEdit *>("txtClient")), Tag(this)};
            grid->setRow(1);
            setTag(grid, "SELECTED");
            accept();
        });
    }
    const RecordBinding &exchangeBinding() const override { return keys; }
    void takeValues(const DialogValues &values) override
    {
        setTag(this, values.value("opener"));
        setTag(findChild<QLineEdit *>("txtQOH"), values.value("mode"));
        setTag(findChild<QLineEdit *>("txtClient"), values.value("stock_owner"));
    }
    DialogValues givenValues() const override
    {
        DialogValues given{{"answer", Tag(grid)}};
        for (int c = 0; c < grid->Cols(); ++c)
            given.insert(QStringLiteral("cell%1").arg(c), grid->TextMatrix(grid->Row(), c));
        return given;
    }

    RecordBinding keys;
    FlexGrid *grid;
    static inline QStringList seen;
};
} // namespace

TEST_F(LookupTest, DialogOpenersPresetAndReadBackOrSayWhenADialogIsMissing)
{
    ScreenRegistry::instance().remove("frmStockQuery");
    QStringList result;
    Show_Stock_Query({"ACME", "CEREAL"}, result);
    EXPECT_EQ(messages.lastBox().text, dialogNotAvailableText("frmStockQuery"));

    ScreenRegistry::instance().add("frmStockQuery", [] { return new FakeStockQuery; });
    QStringList values(31);
    values[0] = "ACME";
    values[1] = "CEREAL";
    values[2] = "frmSalesOrder";
    values[4] = "PALLET";
    values[5] = "WH01";
    Show_Stock_Query(values, result);
    EXPECT_EQ(FakeStockQuery::seen, QStringList({"ACME", "PALLET", "WH01", "frmSalesOrder"}));
    ASSERT_GE(result.size(), 21);
    EXPECT_EQ(result[20], "SELECTED");
    EXPECT_EQ(result[0], "c0");
    EXPECT_EQ(result[13], "c13");
    EXPECT_EQ(result[15], "c14");
    EXPECT_EQ(result[14], "c17");
    EXPECT_EQ(result[17], "CEREAL") << "pallet mode answers the item field";
    ScreenRegistry::instance().remove("frmStockQuery");

    EXPECT_FALSE(Show_PostIt("ACME", "SALESORDER", "   ", true));
    Show_File_Attachments("SALES ORDER", "ACME", " ");
    EXPECT_EQ(messages.lastBox().text, "Please specify company / client and document ID.");
}

// A note dialog that this program does not have stops the caller's action,
// even where the note is optional, and says so.
TEST_F(LookupTest, ANoteDialogThatCannotOpenStopsTheAction)
{
    ASSERT_EQ(ScreenRegistry::instance().create(QStringLiteral("frmPostIt")), nullptr);
    for (const bool mandatory : {true, false}) {
        messages.clear();
        EXPECT_FALSE(Show_PostIt("ACME", "SALESORDER", "SO0001", mandatory)) << mandatory;
        EXPECT_EQ(messages.boxes().size(), 1) << mandatory;
    }
}

// The popup answers a date, never text read back; a cancel changes nothing.
TEST_F(LookupTest, DatePopupAnswersTheDateAndACancelKeepsTheField)
{
    auto select = [](QWidget *modal) {
        if (auto *button = modal->findChild<QPushButton *>("cmdSelect"))
            button->click();
        else
            modal->close();
    };
    auto cancel = [](QWidget *modal) {
        if (auto *button = modal->findChild<QPushButton *>("cmdCancel"))
            button->click();
        else
            modal->close();
    };
    const QDate date(2026, 3, 14);
    handleNextModal(select);
    EXPECT_EQ(Popup_Date(date), std::optional<QDate>(date)) << "the calendar starts at the given date";
    handleNextModal(cancel);
    EXPECT_EQ(Popup_Date(date), std::nullopt);
    handleNextModal([](QWidget *modal) { modal->close(); });
    EXPECT_EQ(Popup_Date(date), std::nullopt) << "closing the window is no choice";

    // A box in any of the date forms on screen opens at its date and takes the short date.
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    for (const QString &shown : {QStringLiteral("14/03/2026"), QStringLiteral("14 March 2026"), QStringLiteral("2026-03-14")}) {
        QLineEdit field;
        field.setText(shown);
        handleNextModal(select);
        Popup_Date_Select("", &field, {1000, 7000});
        EXPECT_EQ(field.text(), QStringLiteral("14/03/2026")) << shown.toStdString();
    }

    QLineEdit kept;
    kept.setText(QStringLiteral("14/03/2026"));
    handleNextModal(cancel);
    Popup_Date_Select("", &kept, {});
    EXPECT_EQ(kept.text(), QStringLiteral("14/03/2026")) << "a cancel leaves the box as it was";

    QComboBox combo;
    combo.addItems({"14/03/2026", "y"});
    handleNextModal(cancel);
    Popup_Date_Select("", &combo, {0});
    EXPECT_EQ(combo.count(), 2) << "a cancel leaves the list as it was";
    EXPECT_EQ(combo.currentText(), QStringLiteral("14/03/2026"));
}

TEST_F(LookupTest, ADialogNotInThisVersionIsSaidWithoutItsFormName)
{
    ASSERT_FALSE(ScreenRegistry::instance().contains("frmVAService"));
    Show_VA_Service({"ACME", "WO1"});
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("This function is not available in this version."));
}

// A row clicked in a narrow list with a long code leaves the dialog's size
// and its Select button where they were, so the next click lands on it.
TEST_F(LookupTest, ARowClickedKeepsTheListsSizeAndItsSelectButton)
{
    answerGridLayout(db, {{5400, "Code", 20, "L"}, {QVariant(), "Name", 20, "L"}, {QVariant(), "Status", 8, "L"}});
    db.answer("client_help_get", kClientColumns,
              {{"A-VERY-LONG-CLIENT-CODE-OF-A-GROUP", "Long", "ACTIVE"}, {"BETA", "Beta", "ACTIVE"}});
    db.answer("get_client_warehouse", {"Warehouse"}, {{"WH01"}});
    QRect before, after;
    int widthBefore = 0, widthAfter = 0;
    handleNextModal([&](QWidget *modal) {
        auto *select = test::child<QPushButton>(modal, "cmdSelect");
        QApplication::processEvents();
        before = QRect(select->mapTo(modal, QPoint(0, 0)), select->size());
        widthBefore = modal->width();
        clickGridRow(test::child<FlexGrid>(modal, "Grid"), 1);
        QApplication::processEvents();
        after = QRect(select->mapTo(modal, QPoint(0, 0)), select->size());
        widthAfter = modal->width();
        select->click();
    });
    QLineEdit code;
    QString text;
    Select_Client(&code, text, "CODE");
    EXPECT_EQ(after, before);
    EXPECT_EQ(widthAfter, widthBefore);
    EXPECT_EQ(code.text(), "A-VERY-LONG-CLIENT-CODE-OF-A-GROUP");
}

// A list box whose value is chosen from its list (a variance's reason): a
// click into its text opens the list; the open list takes typed text, which
// moves to the first row whose code (else name) starts with it, Backspace
// takes a character back, a text no row starts with moves nothing, and Tab
// or Return choose the current row; Tab then moves on from the box.
TEST_F(LookupTest, AClickOpensAListBoxAndTheOpenListTakesTypedTextAndTab)
{
    struct Case
    {
        const char *typed;
        const char *chooseKey;
        const char *chosen;
    };
    const Case cases[] = {
        {"CH", "Tab", "CHK"},       // the code's start
        {"Cx", "Tab", "CHK"},       // a character no row follows with moves nothing
        {"CHa\b\b", "Return", "CHK"}, // Backspace takes the characters back
        {"dam", "Tab", "DMG"},      // no code starts so: the name
        {"l", "Return", "LST"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        RecordingDatabase one;
        installWorkingDatabase(&one);
        answerGridLayout(one, {{6000, "Code", 12, "L"}, {QVariant(), "Name", 30, "L"}});
        one.answer("frmPopupHelp_grid_get", {"col_1", "col_2"},
                   {{"BRK", "Broken"}, {"CHK", "Checked short"}, {"CHX", "Checked over"}, {"DMG", "Damaged"},
                    {"LST", "Lost"}});
        pickers::setSessionValuesForTest({1, 1, 1, 240, false, false});

        QWidget screen;
        auto *reason = makeCombo(&screen, "cboReason");
        reason->onDropDown = [reason] { Select_Parameter("REASONCODE", reason); };
        opensListOnClick(reason);
        auto *next = new QLineEdit(&screen);
        auto *layout = new QVBoxLayout(&screen);
        layout->addWidget(reason);
        layout->addWidget(next);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        QApplication::setActiveWindow(&screen);

        bool opened = false;
        QString current;
        handleNextModal([&](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupHelp *>(modal);
            ASSERT_NE(popup, nullptr);
            opened = true;
            // The list is in front: the offscreen platform activates no
            // window by itself, so the test does what the window system does.
            QApplication::setActiveWindow(popup);
            for (const QChar ch : QString::fromLatin1(c.typed)) {
                QWidget *focus = popup->focusWidget() ? popup->focusWidget() : popup;
                if (ch == u'\b')
                    QTest::keyClick(focus, Qt::Key_Backspace);
                else
                    QTest::keyClicks(focus, QString(ch));
            }
            auto *grid = test::child<FlexGrid>(popup, "Grid");
            current = grid->TextMatrix(grid->Row(), 0);
            QWidget *focus = popup->focusWidget() ? popup->focusWidget() : popup;
            QTest::keyClick(focus, QLatin1String(c.chooseKey) == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
            if (popup->isVisible())
                popup->reject(); // the key chose nothing
        });
        QTest::mouseClick(reason->lineEdit(), Qt::LeftButton, {}, reason->lineEdit()->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(opened, 3000);
        EXPECT_EQ(current, QString::fromLatin1(c.chosen)) << "the row the typed text moved to";
        QTRY_COMPARE_WITH_TIMEOUT(reason->currentText(), QString::fromLatin1(c.chosen), 3000);
        if (QLatin1String(c.chooseKey) == QLatin1String("Tab")) {
            QApplication::setActiveWindow(&screen);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(next), 3000);
        }
        cancelPendingModalHandlers();
        installWorkingDatabase(&db);
    }
}

// An unknown client said as its box is left with Tab, and the box's screen
// closed and deleted while the box is being given the focus back (a click on
// Return waiting in the queue): nothing of the box is touched afterwards.
TEST_F(LookupTest, AClientBoxWhoseScreenClosesWhileItTakesTheFocusBackIsNotTouched)
{
    RecordingDatabase one;
    installWorkingDatabase(&one);
    one.answer("client_master_field_get", {"data_string"}, QList<QVariantList>{});
    auto *screen = new QWidget;
    auto *client = makeCombo(screen, "cboClient");
    auto *next = new QLineEdit(screen);
    auto *layout = new QVBoxLayout(screen);
    layout->addWidget(client);
    layout->addWidget(next);
    clientLookupBox(client);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    QApplication::setActiveWindow(screen);
    client->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(client->lineEdit(), QStringLiteral("NOSUCH"));
    const QPointer<QWidget> alive(screen);
    QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(messages.texts(), QStringList{"Client NOSUCH not found."});
    // Behind the box's own return of the focus: the screen's close.
    QTimer::singleShot(0, screen, [screen] { delete screen; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    installWorkingDatabase(&db);
}

// A client box typed into and left: an unknown client is said, stays
// selected in the box with the focus for correcting, and the screen's own
// leaving and Enter steps (installed before or after the box became a client
// box) see nothing of it; a known one is read once and taken as chosen; a
// client the program put in is not checked by the box.
TEST_F(LookupTest, ATypedClientIsCheckedOnceWhenItsBoxIsLeft)
{
    struct Case
    {
        const char *typed;  // empty: put in by the program
        const char *put;
        const char *name;   // the client's name in the database
        Qt::Key leaveKey;
        bool taken;
    };
    const Case cases[] = {
        {"NOSUCH", "", "", Qt::Key_Tab, false},
        {"NOSUCH", "", "", Qt::Key_Return, false},
        {"ACME", "", "Acme", Qt::Key_Tab, true},
        {"ACME", "", "Acme", Qt::Key_Return, true},
        {"", "ACME", "Acme", Qt::Key_Tab, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (QLatin1String(c.put).isEmpty() ? "" : "put ") + c.put + (c.leaveKey == Qt::Key_Tab ? " Tab" : " Return"));
        RecordingDatabase one;
        installWorkingDatabase(&one);
        one.answer("client_master_field_get", {"data_string"},
                   QLatin1String(c.name).isEmpty() ? QList<QVariantList>{} : QList<QVariantList>{{c.name}});
        messages.clear();
        pickers::setCurrentClient({});

        QWidget screen;
        auto *client = makeCombo(&screen, "cboClient");
        auto *next = new QLineEdit(&screen);
        auto *layout = new QVBoxLayout(&screen);
        layout->addWidget(client);
        layout->addWidget(next);
        QStringList steps;
        QString nameSeen;
        onFocusOut(client, [&] { steps << "left before"; });
        clientLookupBox(client);
        onFocusOut(client, [&] {
            steps << "left after";
            nameSeen = checkTypedClient(client, true);
        });
        onEnterKey(client, [&] {
            steps << "enter";
            next->setFocus();
        });
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        QApplication::setActiveWindow(&screen);
        client->setFocus();
        QCoreApplication::processEvents();

        if (QLatin1String(c.put).isEmpty())
            QTest::keyClicks(client->lineEdit(), QString::fromLatin1(c.typed));
        else
            setOnlyItem(client, QString::fromLatin1(c.put));
        QTest::keyClick(client->lineEdit(), c.leaveKey);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        const QString code = QString::fromLatin1(c.typed) + QString::fromLatin1(c.put);
        EXPECT_EQ(client->currentText(), code);
        // One read of the client: the check's, which the screen's own check
        // reuses; for a client put in, the screen's own.
        EXPECT_EQ(one.callsTo("client_master_field_get").size(), 1) << one.calls().join(u'\n').toStdString();
        if (c.taken) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
            const QStringList expected = c.leaveKey == Qt::Key_Tab
                                             ? QStringList{"left before", "left after"}
                                             : QStringList{"enter", "left before", "left after"};
            QStringList sorted = steps;
            sorted.sort();
            QStringList wanted = expected;
            wanted.sort();
            EXPECT_EQ(sorted, wanted) << "the screen's own steps run once";
            EXPECT_EQ(QApplication::focusWidget(), next);
            EXPECT_EQ(nameSeen, "Acme");
            if (!QLatin1String(c.typed).isEmpty())
                EXPECT_EQ(pickers::currentClient(), "ACME") << "a typed client is not taken as a chosen one";
        } else {
            EXPECT_EQ(pickers::currentClient(), "");
            EXPECT_EQ(messages.texts(), QStringList{"Client NOSUCH not found."});
            EXPECT_TRUE(steps.isEmpty()) << "read under the unknown client: " << steps.join(u',').toStdString();
            const QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == client || client->isAncestorOf(focus)) << "not kept for correcting";
            EXPECT_EQ(client->lineEdit()->selectedText(), "NOSUCH");
        }
        installWorkingDatabase(&db);
    }
}

// A key picked from its list while the screen holds what the user typed:
// No to "Changes may be lost when cleared. Proceed?" keeps the box as it held
// before its list (not the emptied search its drop-down wrote) and what is
// typed stays; Yes takes the key picked.
TEST_F(LookupTest, AKeyPickedFromItsListAndKeptBackLeavesTheBoxAsItHeld)
{
    for (int i = 0; i < 3; ++i)
        db.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"B", "Bravo"}, {"C", "Charlie"}});
    QWidget form;
    keepsRecordEdits(&form);
    auto *layout = new QVBoxLayout(&form);
    auto *key = new LookupCombo(&form);
    key->setEditable(true);
    auto *field = new QLineEdit(&form);
    layout->addWidget(key);
    layout->addWidget(field);
    watchRecordField(field);
    loadTypedKey(key, [] {});
    key->onDropDown = [key] {
        key->setEditText(QString()); // the whole list is searched
        Popup_Select_Row(QStringLiteral("GRADE"), key, {QStringLiteral("ACME")});
    };
    form.show();
    setControlText(key, QStringLiteral("A"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("typed"));
    ASSERT_TRUE(hasUnsavedEdits(&form));

    messages.answer(Msg::No);
    chooseInNextPopup(2);
    key->showPopup();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.lastBox().text, "Changes may be lost when cleared. Proceed?");
    EXPECT_EQ(key->currentText(), "A") << "kept back: the box as it held before its list";
    EXPECT_EQ(field->text(), "typed");
    EXPECT_TRUE(hasUnsavedEdits(&form));

    messages.answer(Msg::Yes);
    chooseInNextPopup(2);
    key->showPopup();
    EXPECT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(key->currentText(), "C") << "Yes: the key picked";
}
