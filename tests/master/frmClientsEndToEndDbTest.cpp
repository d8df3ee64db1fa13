// Clients, customers and suppliers on the real database, as a signed-on user
// works through the screens: a client with its billing address, methods,
// receipt mask, company, stock owners, parameters and logo; a customer with a
// delivery address on the route of its postal code and an instruction; a
// supplier from a business entity. Each is read back. A level-45 user finds
// a client its group may not use, sees none of its data and cannot save it.
#include "master/frmClient.h"
#include "master/frmCustomer.h"
#include "master/frmOrderStatus.h"
#include "master/frmSupplier.h"
#include "master/frmUDFparameter.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "output/ReportClass.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"
#include "session/LoginClass.h"
#include "session/ProfileSettings.h"
#include "session/StartUp.h"
#include "support/NamedControl.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// Holds what the tests share: a seeded database, a main frame, a sign-on and the record of message
// boxes. Control runs from SetUp, which seeds rows and shows the frame, to signOn, which a test
// calls first, then open() for each screen. Screens are driven through their controls and methods,
// and scalar() reads the database behind them to see what was really stored.
class ClientsEndToEndDbTest : public DatabaseTest
{
protected:
    // Seeds through the administration connection before anyone signs on, since both the users and
    // their passwords have to exist by the time signOn runs.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // An ASSERT or a skip in the base SetUp returns from that method only, so the state is
        // asked for here. Going on would use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folder takes the data path given to the login, the exported PDF and the logo
        // picture, so a run leaves nothing in the source tree.
        ASSERT_TRUE(m_temp.isValid());
        // A level-45 group that may use ACME only, with a user of its own.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into user_group (groupid, group_name, access_level) values ('CLT45', 'Client 45', 45);"
            "insert into user_profile (user_id, user_name, user_group, access_lvl) values ('U45', 'User 45', 'CLT45', 45);"
            "insert into user_password (user_id, password_hash) values ('U45', crypt('U45-Pass-1', gen_salt('bf', 4)));"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('CLT45', 'CLIENT', 'ACME', 'Y')")));
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("select set_first_admin_password('Admin-Pass-1')")));
        setProgramValues();
        setProductIdentity();
        // open() puts its screens into mainFrame(), so the frame has to stand before a test opens
        // one.
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // Waits until the window is really on the screen; the tests that type keys and look at the
        // focus depend on a window that is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // Takes things down against the order they were built: the frame, then the login, then the
    // database. Both pointers may still be null when SetUp returned early, and reset() accepts
    // that.
    void TearDown() override
    {
        frame.reset();
        // Objects given to deleteLater() wait for an event loop, and none runs here. Sending the
        // DeferredDelete events by hand destroys them while the login and the database still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        login.reset();
        DatabaseTest::TearDown();
    }

    // Signs a user on with the settings of the test database, changes the password where the login
    // demands it, and sets the warehouse. A failed ASSERT ends this method and not the calling
    // test, so a test that depends on the level checks it straight afterwards.
    void signOn(const QString &user, QString password)
    {
        login = std::make_unique<LoginClass>();
        login->Station = QStringLiteral("TEST-MASTER");
        ProfileSettings s;
        const ConnectionSettings work = testDb->workSettings();
        s.driver = QStringLiteral("QPSQL");
        s.server = work.host;
        s.port = work.port;
        s.applicationDb = work.database;
        // Two database users are in play: one from checkSettings() for checking the login and one
        // from workSettings() for the work after it. Mixing them up would run one step with the
        // other's rights.
        s.loginUid = testDb->checkSettings().user;
        s.databaseUid = work.user;
        s.passFile = work.passFile;
        s.iniReportPath = reportFolder();
        s.iniDataPath = m_temp.path();
        login->useSettings(s);
        ASSERT_TRUE(login->Established_Connection());
        // Valid_User gets a copy of its own, so that password still holds what the caller passed
        // when changeOwnPassword needs it as the old one.
        QString signOnPassword = password;
        const auto result = login->Valid_User(user, signOnPassword);
        ASSERT_TRUE(result.accepted) << user.toStdString() << " " << result.message.toStdString() << " "
                                     << result.detail.toStdString();
        if (result.mustChangePassword) {
            // As the sign-on dialog asks before anything opens.
            QString fresh = QStringLiteral("Changed-Pass-2");
            ASSERT_TRUE(login->changeOwnPassword(password, fresh).changed);
        }
        // Comes after the login has been accepted. WH01 is also the warehouse the new client is
        // ticked for in the first test.
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
    }

    // The source tree's report templates.

    static QString reportFolder() { return QStringLiteral(WMS_SOURCE_DIR "/reports"); }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    template <typename Form>
    Form *open()
    {
        // The form goes to the frame through addScreen, and no test deletes a form it got from
        // here. Events are processed before returning so that the work queued by showing it is
        // done when the test touches its controls.
        auto *form = new Form;
        mainFrame()->addScreen(form)->show();
        QApplication::processEvents();
        return form;
    }

    // Finds the tab by the key in its data, not by caption or position, so captions may change
    // freely. A key that no tab carries leaves the page as it was, without a failure here.
    static void page(QTabBar *tabs, const QString &key)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key)
                tabs->setCurrentIndex(i);
        QApplication::processEvents();
    }

    // Row 0 holds the headings, so the search starts at 1 and any result above 0 is a hit; -1
    // means not found. The text has to match exactly, padding included.
    static int rowOf(const FlexGrid *grid, int col, const QString &text)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text)
                return r;
        return -1;
    }

    // Replaces the whole list with one entry and selects it, so the box holds a chosen item and
    // not merely typed text. It stands in for opening the list and picking.
    static void setItem(QComboBox *box, const QString &text)
    {
        clearList(box);
        box->addItem(text);
        box->setCurrentIndex(0);
    }

    // Declared first and so destroyed last: files in the folder outlive the login and the frame
    // that may use them.
    QTemporaryDir m_temp;
    // Takes the message boxes a screen raises. A reply is queued with answer() before the call
    // that asks; boxes(), lastBox() and texts() tell what was said since the last clear().
    ScriptedMessages messages;
    std::unique_ptr<LoginClass> login;
    std::unique_ptr<TestMainFrame> frame;
};

// One long run whose steps build on each other: client E2E has to be saved before its receipt,
// customer, parameters, logo and supplier, and customer SHOP1 before the stock owners are adopted.
// Moving a block means checking which records it relies on.
TEST_F(ClientsEndToEndDbTest, ClientCustomerAndSupplierAtLevel50)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("Admin-Pass-1"));
    // Stops the test if the sign-on failed, since an ASSERT inside signOn does not.
    ASSERT_EQ(Current_Login()->AccessLvl, 50);

    // A client: the billing page copies its address; methods, receipt mask and company; saved and listed.
    auto *client = open<frmClient>();
    client->cmdClear();
    child<QLineEdit>(client, "txtClientCode")->setText(QStringLiteral("e2e"));
    EXPECT_EQ(child<QLineEdit>(client, "txtClientCode")->text(), "E2E") << "typed in upper case";
    child<LookupCombo>(client, "cboClientName")->setEditText(QStringLiteral("End To End Ltd"));
    child<QLineEdit>(client, "txtStreet")->setText(QStringLiteral("5 Test Road"));
    child<QLineEdit>(client, "txtStreet3")->setText(QStringLiteral("Level 3"));
    child<QLineEdit>(client, "txtCity")->setText(QStringLiteral("Singapore"));
    child<LookupCombo>(client, "cboCountry")->setEditText(QStringLiteral("SG"));
    child<QLineEdit>(client, "txtPostCode")->setText(QStringLiteral("460010"));
    // The billing fields are not typed anywhere in this test. Turning to the page fills them from
    // the address, so the address has to be complete before this line.
    page(child<QTabBar>(client, "tabPage"), QStringLiteral("BILLING"));
    EXPECT_EQ(child<QLineEdit>(client, "txtBill_To")->text(), "End To End Ltd");
    EXPECT_EQ(child<QLineEdit>(client, "txtBillStreet3")->text(), "Level 3");
    EXPECT_EQ(child<QLineEdit>(client, "txtBillTown")->text(), "Singapore");
    child<LookupCombo>(client, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    page(child<QTabBar>(client, "tabPage"), QStringLiteral("CONFIGURATION"));
    setItem(child<LookupCombo>(client, "cboPickMethod"), QStringLiteral("FEFO"));
    setItem(child<LookupCombo>(client, "cboPutawayMethod"), QStringLiteral("SYSTEM"));
    setItem(child<LookupCombo>(client, "cboPickSeqMethod"), QStringLiteral("LOCATION"));
    // The handler has to be in place before HelpGenControlString runs, because a modal dialog
    // holds the caller until something closes it. Here the handler ticks one status and presses
    // the update button.
    handleNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<frmOrderStatus *>(w);
        ASSERT_NE(dialog, nullptr);
        ctl<QCheckBox>(dialog, "chkStatus_5")->setChecked(true); // "Picked"
        ctl<QPushButton>(dialog, "cmdUpdate")->click();
    });
    client->HelpGenControlString(child<LookupCombo>(client, "cboRCHchangeCS"));
    // Ten letters, one for each status, counted from 0. Ticking chkStatus_5 turns the sixth letter
    // to Y; the first is Y though the test does not tick it, as it is in the untouched
    // poh_change_cs read below, YNNNNNNNNN.
    EXPECT_EQ(child<LookupCombo>(client, "cboRCHchangeCS")->currentText(), "YNNNNYNNNN");
    // The tab itself is the value: index 1 is stored as costing B and must come back as index 1
    // when the client is read again at the end.
    child<QTabBar>(client, "tabPricing")->setCurrentIndex(1);
    child<QCheckBox>(client, "chkBackOrderFlag")->setChecked(true);
    // Served from WH01, ticked in the client's warehouse list.
    bool ticked = false;
    for (int i = 0; i < child<QListWidget>(client, "lstWarehouse")->count(); ++i) {
        QListWidgetItem *item = child<QListWidget>(client, "lstWarehouse")->item(i);
        EXPECT_EQ(item->checkState(), Qt::Unchecked) << "a new client starts with no warehouse";
        // The warehouse code is in the item's user data, so the match does not depend on the text
        // the list shows.
        if (item->data(Qt::UserRole).toString() == u"WH01") {
            item->setCheckState(Qt::Checked);
            ticked = true;
        }
    }
    ASSERT_TRUE(ticked) << "WH01 is listed";
    client->cmdSave();
    // concat_ws leaves out nulls together with their separator, so a column that was not stored
    // would shorten the string and fail the comparison. All ten values have to be present and in
    // this order.
    EXPECT_EQ(scalar("select concat_ws('|', client_name, bill_to, bill_street3, pick_method, putaway_method, "
                     "rch_change_cs, costing, backorder_flag, company, poh_change_cs) from client_master where client = 'E2E'"),
              "End To End Ltd|End To End Ltd|Level 3|FEFO|SYSTEM|YNNNNYNNNN|B|Y|VANTREL|YNNNNNNNNN");
    // Reads as warehouse WH01 with default flag Y: the one warehouse ticked has become the
    // default. As string_agg joins all the client's rows, a second warehouse would show here too.
    EXPECT_EQ(scalar("select string_agg(warehouse || default_flag, ',') from client_warehouse where client = 'E2E'"),
              "WH01Y");
    // Listed at once under its prefix, a new first letter in the prefix grid.
    EXPECT_GE(rowOf(child<FlexGrid>(client, "Grid"), 0, QStringLiteral("E2E")), 1) << "the new client is in the list";
    EXPECT_GE(rowOf(child<FlexGrid>(client, "grdPrefix"), 0, QStringLiteral("E")), 1);
    // Receipt entry accepts the new client in that warehouse (and refuses another).
    const auto receiptHeader = [](const char *warehouse) {
        // The receipt header's save with the fields the header screen sends, blank ones empty.
        QStringList values(35);
        values[0] = QStringLiteral("E2E");
        values[4] = QString::fromLatin1(warehouse);
        values[6] = QStringLiteral("NORMAL");
        values[24] = QStringLiteral("DATA ENTRY");
        values[25] = QStringLiteral("ADMIN");
        values[26] = QStringLiteral("Y");
        values[28] = QStringLiteral("N");
        values[30] = QStringLiteral("SYSTEM");
        // The arguments are positional: values[0] goes first and values[34] last. Inserting or
        // dropping one shifts everything after it.
        Procedure_Call_Text call(QStringLiteral("update_receipt_master"));
        for (int i = 0; i < values.size(); ++i) {
            // Position 10 is sent as a date, today's, and the other 34 as text; the entry of the
            // list at that index is not used.
            if (i == 10)
                call.arg(QDate::currentDate(), TypeCode::DATE);
            else
                call.arg(values.at(i), TypeCode::C);
        }
        const auto rows = ExecuteSQL(call);
        // Joins two columns of the answer, the message and a result number, as in "...|-1" for a
        // refusal and "...|0" for success. No result or no row gives "no answer", which fails both
        // checks below.
        return rows && rows->rowCount() > 0 ? rows->text(0, 2) + QLatin1Char('|') + rows->text(0, 4)
                                            : QStringLiteral("no answer");
    };
    // Only WH01 was ticked, so WH02 must be refused. The two calls differ in nothing but the
    // warehouse, which shows that the client's warehouse list decides.
    EXPECT_EQ(receiptHeader("WH02"), "Error! Invalid warehouse for client.|-1");
    // Only the closing number is fixed here; the message before it is left open.
    EXPECT_TRUE(receiptHeader("WH01").endsWith(QLatin1String("|0"))) << receiptHeader("WH01").toStdString();
    client->Load_Client_List(QStringLiteral("E"));
    const int listed = rowOf(child<FlexGrid>(client, "Grid"), 0, QStringLiteral("E2E"));
    ASSERT_GT(listed, 0) << "the saved client is in the list";
    // Column 2 tells whether the user's group may use the client. The level-45 test meets the
    // other value, N.
    EXPECT_EQ(child<FlexGrid>(client, "Grid")->TextMatrix(listed, 2), "Y");

    // A customer with blank groups; a delivery address from its main address on its postal code's route.
    auto *customer = open<frmCustomer>();
    // setEditText only changes the text, and does not act as a choice from the list.
    // cboClient_Click is called after it so that the screen takes the client over.
    child<LookupCombo>(customer, "cboClient")->setEditText(QStringLiteral("E2E"));
    customer->cboClient_Click();
    child<QLineEdit>(customer, "txtCustomer")->setText(QStringLiteral("SHOP1"));
    child<LookupCombo>(customer, "cboCustName")->setEditText(QStringLiteral("Shop One"));
    child<QLineEdit>(customer, "txtStreet")->setText(QStringLiteral("1 Bedok North"));
    child<QLineEdit>(customer, "txtCity")->setText(QStringLiteral("Singapore"));
    child<LookupCombo>(customer, "cboCountry")->setEditText(QStringLiteral("SG"));
    child<QLineEdit>(customer, "txtPostCode")->setText(QStringLiteral("460010"));
    // The groups, price type, payment term and bill-to name are left blank, so what is read below
    // was filled in on the way: the customer's own code for the groups, NA for the two terms and
    // the customer's name for billing.
    customer->cmdSave();
    EXPECT_EQ(child<LookupCombo>(customer, "cboCustomerGroup")->currentText(), "SHOP1");
    EXPECT_EQ(child<LookupCombo>(customer, "cboPriceType")->currentText(), "NA");
    EXPECT_EQ(child<QLineEdit>(customer, "txtCustomer")->text(), "SHOP1") << "a saved customer keeps its code";
    EXPECT_EQ(scalar("select concat_ws('|', customer_group, stk_owner_group, price_type, payment_term, bill_to, backorder) "
                     "from customer_master where client = 'E2E' and customer = 'SHOP1'"),
              "SHOP1|SHOP1|NA|NA|Shop One|Y");
    // The same cmdSave stores something else from here on: with the DELIVERY page open it writes a
    // delivery address, and with INSTRUCTION an instruction. The page has to be turned before the
    // fields are filled and saved.
    page(child<QTabBar>(customer, "tabOption"), QStringLiteral("DELIVERY"));
    ASSERT_TRUE(child<QGroupBox>(customer, "fraDelivery")->isVisible());
    customer->Clear_Delivery_Fields();
    child<LookupCombo>(customer, "cboDlvr_Country")->setEditText(QStringLiteral("SG"));
    child<QLineEdit>(customer, "txtDlvr_PostCode")->setText(QStringLiteral("460010"));
    // Setting text from code moves no focus, so the handler that looks up the route is called by
    // hand. It needs both the country and the postal code, which is why they are set first.
    customer->txtDlvr_PostCode_LostFocus();
    EXPECT_EQ(child<LookupCombo>(customer, "cboRoute")->currentText(), "R01") << "the route of the postal code";
    customer->cmdSave();
    // Code, name and street were not typed on this page; they come from the customer's main
    // record. SHOP1 thus serves as the code of its own first delivery address.
    EXPECT_EQ(scalar("select concat_ws('|', delivery, delivery_name, street, route) from customer_delivery "
                     "where client = 'E2E' and customer = 'SHOP1'"),
              "SHOP1|Shop One|1 Bedok North|R01");
    page(child<QTabBar>(customer, "tabOption"), QStringLiteral("INSTRUCTION"));
    child<QPlainTextEdit>(customer, "txtSpecialInstruction")->setPlainText(QStringLiteral("Ring the bell"));
    customer->cmdSave();
    EXPECT_EQ(child<QPlainTextEdit>(customer, "txtSpecialInstruction")->toPlainText(), "Ring the bell")
        << "an instruction without reference keeps what was typed";
    child<QLineEdit>(customer, "txtReference")->setText(QStringLiteral("BELL"));
    customer->cmdSave();
    EXPECT_EQ(scalar("select instruction from delivery_instruction where client = 'E2E' and customer = 'SHOP1' and reference = 'BELL'"),
              "Ring the bell");
    // The heading row and one instruction. The page was saved twice, so the save without a
    // reference has added no row.
    EXPECT_EQ(child<FlexGrid>(customer, "grdInstruction")->Rows(), 2);

    // The customer list previewed, and written as PDF.
    messages.clear();
    // Previews from the screen first. If no report window opens, the failure prints the last
    // message box, and the check for an empty list keeps lastBox() from being asked when nothing
    // was said.
    customer->cmdPreview();
    EXPECT_NE(Report_Engine().Report_Window(), nullptr) << (messages.boxes().isEmpty() ? std::string()
                                                                : messages.lastBox().text.toStdString());
    Close_Report_Window();
    // The engine is set up by hand for the export: report name, then parameter 1 with the client,
    // then the file. Only a file with some content is asked for; the pages themselves are not
    // examined.
    Report_Engine().reportName(QStringLiteral("Customer List.rpt"));
    Report_Engine().Parm_List(1, QStringLiteral("E2E"));
    QString pdf = m_temp.filePath(QStringLiteral("customers.pdf"));
    Report_Engine().Export_Report(pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0) << (messages.boxes().isEmpty() ? std::string()
                                                                        : messages.lastBox().text.toStdString());

    // Stock owners: one typed, then the customers adopted.
    page(child<QTabBar>(client, "tabPage"), QStringLiteral("STK_OWNER"));
    child<QLineEdit>(client, "txtStockOwner")->setText(QStringLiteral("OWN1"));
    child<QLineEdit>(client, "txtStockOwnerName")->setText(QStringLiteral("Owner One"));
    client->cmdSave();
    // The reply is queued before the click, because the question comes up inside cmdCustomer_Click
    // and has to be answered there.
    messages.answer(Msg::Yes);
    client->cmdCustomer_Click();
    // SHOP1 is the customer saved above, now a stock owner beside the typed OWN1. The order by
    // inside string_agg fixes the sequence, which would otherwise be left to the database.
    EXPECT_EQ(scalar("select string_agg(stock_owner, ',' order by stock_owner) from client_stockowner where client = 'E2E'"),
              "OWN1,SHOP1");
    // The heading row and the two owners.
    EXPECT_EQ(child<FlexGrid>(client, "grdStockOwner")->Rows(), 3);

    // Two parameters through the parameter table editor.
    auto *params = new frmUDFparameter;
    // The tag and the client are given before the editor is shown; the tabs are checked right
    // after that.
    setTag(params, QStringLiteral("CLT_UDF_GROUP"));
    params->findChild<QLineEdit *>(QStringLiteral("txtClient"))->setText(QStringLiteral("E2E"));
    params->findChild<QLineEdit *>(QStringLiteral("txtClientName"))->setText(QStringLiteral("End To End Ltd"));
    params->showModeless();
    QApplication::setActiveWindow(params);
    QApplication::processEvents();
    ASSERT_GT(params->findChild<QTabBar *>(QStringLiteral("tabOption"))->count(), 0);
    page(params->findChild<QTabBar *>(QStringLiteral("tabOption")), QStringLiteral("CLIENT_PARAMETER"));
    ASSERT_EQ(params->Current_Group, "CLIENT_PARAMETER");
    int row = rowOf(params->findChild<FlexGrid *>(QStringLiteral("grdParameter")), 0, QStringLiteral("JOB_COSTING"));
    ASSERT_GT(row, 0);
    // Setting the row is not a click, so grdParameter_Click follows to load the parameter into the
    // edit fields. Without it cmdSave would have the wrong parameter, or none, in hand.
    params->findChild<FlexGrid *>(QStringLiteral("grdParameter"))->setRow(row);
    params->grdParameter_Click();
    // JOB_COSTING takes its value from the list, while GST_PERCENT below takes a typed one, so
    // both ways of entering a value are covered.
    Find_In_List(QStringLiteral("Y"), params->findChild<LookupCombo *>(QStringLiteral("cboParamValue")));
    params->cmdSave();
    // The row is looked up again after the save and not worked out from the earlier one, so the
    // test does not depend on the grid keeping its order.
    row = rowOf(params->findChild<FlexGrid *>(QStringLiteral("grdParameter")), 0, QStringLiteral("GST_PERCENT"));
    ASSERT_GT(row, 0);
    params->findChild<FlexGrid *>(QStringLiteral("grdParameter"))->setRow(row);
    params->grdParameter_Click();
    params->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->setEditText(QStringLiteral("9.5"));
    params->cmdSave();
    EXPECT_EQ(scalar("select string_agg(param_code || '=' || param_value, ',' order by param_code) from client_parameter "
                     "where client = 'E2E'"),
              "GST_PERCENT=9.5,JOB_COSTING=Y");

    // A logo, uploaded and shown again.
    const QString logoFile = m_temp.filePath(QStringLiteral("logo.png"));
    // The picture is drawn here, so the test needs no image file of its own in the source tree.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logoFile));
    page(child<QTabBar>(client, "tabPage"), QStringLiteral("ADDRESS"));
    child<LookupCombo>(client, "cboLogo")->setEditText(logoFile);
    client->cmdSaveLogo_Click();
    // Without a stored logo length() gives null, not false, and the comparison with "true" fails
    // in either case.
    EXPECT_EQ(scalar("select length(logo) > 0 from client_master where client = 'E2E'"), "true");
    EXPECT_FALSE(child<QLabel>(client, "imgLogo")->pixmap().isNull()) << "the stored logo is shown";

    // A supplier from a business entity.
    auto *supplier = open<frmSupplier>();
    supplier->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("E2E"));
    supplier->cboClient_Click();
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("FASTCOURIER"));
    // A dialog raised by the drop-down is closed without a choice. The name that then stands in
    // the box therefore comes from the code typed, not from a pick.
    handleNextModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    supplier->cboSupplierName_DropDown();
    EXPECT_EQ(supplier->findChild<QComboBox *>(QStringLiteral("cboSupplierName"))->currentText(), "Fast Courier Pte Ltd");
    messages.clear();
    supplier->cmdSave();
    // Street and status were not entered on the screen either: they were filled in along with the
    // name taken for the code.
    EXPECT_EQ(scalar("select concat_ws('|', supplier_name, street, status) from supplier_master "
                     "where client = 'E2E' and supplier = 'FASTCOURIER'"),
              "Fast Courier Pte Ltd|8 Loyang Way|APPROVED");
    ASSERT_FALSE(messages.boxes().isEmpty()) << "a save says it is done";
    EXPECT_TRUE(messages.lastBox().text.startsWith("Supplier saved.")) << qPrintable(messages.lastBox().text);
    // The style value packs the icon together with other settings of the box, so the icon is
    // masked out before it is compared.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
    auto *suppliers = supplier->findChild<FlexGrid *>(QStringLiteral("Grid"));
    const int savedRow = rowOf(suppliers, 0, QStringLiteral("FASTCOURIER"));
    // Row 1 is the first below the headings. E2E was created in this test and has no other
    // supplier.
    EXPECT_EQ(savedRow, 1);
    EXPECT_EQ(suppliers->TextMatrix(savedRow, 2), "APPROVED") << "the list shows each supplier's status";
    // Another client typed over the box but not taken: nothing is saved under either client.
    supplier->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("TYPEDONLY"));
    supplier->findChild<QComboBox *>(QStringLiteral("cboSupplierName"))->setEditText(QStringLiteral("Typed Only"));
    messages.clear();
    supplier->cmdSave();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select client"));
    // Counts over all clients, so a row stored under E2E would be noticed as well as one under
    // ACME.
    EXPECT_EQ(scalar("select count(*) from supplier_master where supplier = 'TYPEDONLY'"), "0");
    // Puts the box back in step with the client taken, since the supplier is read again further
    // down.
    supplier->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("E2E"));

    // Each reloaded shows what was saved.
    client->cmdClear();
    child<QLineEdit>(client, "txtClientCode")->setText(QStringLiteral("E2E"));
    client->cmdGet();
    EXPECT_EQ(child<LookupCombo>(client, "cboClientName")->currentText(), "End To End Ltd");
    EXPECT_EQ(child<LookupCombo>(client, "cboRCHchangeCS")->currentText(), "YNNNNYNNNN");
    EXPECT_EQ(child<LookupCombo>(client, "cboPickMethod")->currentText(), "FEFO");
    EXPECT_EQ(child<LookupCombo>(client, "cboCompany")->currentText(), "VANTREL");
    EXPECT_TRUE(child<QCheckBox>(client, "chkBackOrderFlag")->isChecked());
    EXPECT_EQ(child<QTabBar>(client, "tabPricing")->currentIndex(), 1);
    EXPECT_EQ(client->Served_Warehouses(), QStringList({"WH01"}));
    customer->cmdClear();
    child<QLineEdit>(customer, "txtCustomer")->setText(QStringLiteral("SHOP1"));
    customer->cmdGet();
    EXPECT_EQ(child<LookupCombo>(customer, "cboCustName")->currentText(), "Shop One");
    EXPECT_EQ(child<QLineEdit>(customer, "txtBill_To")->text(), "Shop One");
    // The heading row and the one delivery address.
    EXPECT_EQ(child<FlexGrid>(customer, "grdDelivery")->Rows(), 2);
    supplier->cmdClear();
    // FAST is only the beginning of FASTCOURIER. Reading by code must match the whole code, so the
    // name stays empty until the full one is given.
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("FAST"));
    messages.clear();
    supplier->cmdGet();
    EXPECT_EQ(supplier->findChild<QComboBox *>(QStringLiteral("cboSupplierName"))->currentText(), "") << "a code prefix is not the supplier";
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("FASTCOURIER"));
    supplier->cmdGet();
    EXPECT_EQ(supplier->findChild<QLineEdit *>(QStringLiteral("txtStreet"))->text(), "8 Loyang Way");
}

// A client typed into the supplier screen's client box and left with Tab
// lists its suppliers; an unknown one is said, taken out of the box and
// leaves no list of the client before.
TEST_F(ClientsEndToEndDbTest, TheSupplierScreenSaysATypedUnknownClient)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("Admin-Pass-1"));
    auto *supplier = open<frmSupplier>();
    // A widget has keyboard focus only in the active window, so the frame is made active before
    // keys are typed and hasFocus() is asked.
    QApplication::setActiveWindow(frame.get());
    auto *box = supplier->findChild<QComboBox *>(QStringLiteral("cboClient"));
    auto *suppliers = supplier->findChild<FlexGrid *>(QStringLiteral("Grid"));
    // Types as a user does: the text present is selected so the new code replaces it, and Tab then
    // leaves the box. No handler is called directly, so the screen has to notice the change by
    // itself.
    const auto typeClient = [&](const QString &code) {
        box->setFocus();
        QApplication::processEvents();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), code);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    messages.clear();
    typeClient(QStringLiteral("ACME"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(suppliers->Rows(), 4) << "ACME's three suppliers";

    typeClient(QStringLiteral("ZZZ"));
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), "Client ZZZ not found.");
    EXPECT_EQ(box->currentText(), QStringLiteral("ZZZ")) << "kept for correcting";
    // Tab had already moved the focus on, so the screen must have brought it back to the box.
    EXPECT_TRUE(box->hasFocus());
    // The heading row alone: the list went from 4 rows to 1 when the client was not found.
    EXPECT_EQ(suppliers->Rows(), 1) << "no supplier of ACME stays listed";
}

// A country typed that the list does not hold is said as the box is left
// ("Country ZQ9X not found.", its caption's padding not said) and kept; the
// save then refuses it in the database's words, stores nothing and leaves
// the code in the box for correcting: on the client, customer and supplier
// screens alike. The client's configuration lists take a typed code too.
TEST_F(ClientsEndToEndDbTest, AnUnknownCodeTypedIsSaidRefusedOnSaveAndKept)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("Admin-Pass-1"));
    QApplication::setActiveWindow(frame.get());
    const auto type = [](QComboBox *box, const QString &code) {
        box->setFocus();
        QApplication::processEvents();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), code);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    // Runs one screen through both stages: leaving the box with an unknown code, then saving. The
    // caller passes its own save as a function, along with a query and the value that query gave
    // beforehand. An ASSERT in here ends the lambda, not the test.
    const auto refusedAndKept = [&](QWidget *screen, const char *name, const std::function<void()> &save,
                                    const QString &storedSql, const QString &stored) {
        auto *box = screen->findChild<QComboBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        messages.clear();
        type(box, QStringLiteral("ZQ9X"));
        EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("Country ZQ9X not found.")) << name;
        // Emptied between the two stages, so the message of leaving the box cannot be taken for
        // that of the save.
        messages.clear();
        save();
        // Compares only the beginning, as the refusal may carry further text; the message of the
        // first stage has to match in full.
        EXPECT_TRUE(messages.texts().join(u'|').startsWith(QLatin1String("Error! Country ZQ9X is not known.")))
            << name << ": " << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(box->currentText(), QStringLiteral("ZQ9X")) << name << ": the code is kept for correcting";
        EXPECT_EQ(scalar(storedSql), stored) << name << ": nothing is written";
    };

    auto *client = open<frmClient>();
    client->cmdClear();
    child<QLineEdit>(client, "txtClientCode")->setText(QStringLiteral("ACME"));
    client->cmdGet();
    // updated_at is part of the string, so a save that wrote the same values again would be
    // noticed too, provided it sets the time. The supplier and customer queries do likewise.
    const QString clientRow = QStringLiteral("select concat_ws('|', country, putaway_method, updated_at) from client_master "
                                             "where client = 'ACME'");
    const QString clientBefore = scalar(clientRow);
    refusedAndKept(client, "cboCountry", [&] { client->cmdSave(); }, clientRow, clientBefore);

    // RF Putaway Method: a code typed is found and shown, an unknown one said and kept.
    page(child<QTabBar>(client, "tabPage"), QStringLiteral("CONFIGURATION"));
    auto *putaway = child<LookupCombo>(client, "cboPutawayMethod");
    messages.clear();
    // Typed in lower case, found without a message and shown as the list has it, in capitals.
    type(putaway, QStringLiteral("manual"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(putaway->currentText(), QStringLiteral("MANUAL"));
    type(putaway, QStringLiteral("ZQ9X"));
    EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("RF Putaway Method ZQ9X not found."));
    EXPECT_EQ(putaway->currentText(), QStringLiteral("ZQ9X")) << "kept for correcting";
    type(putaway, QStringLiteral("SYSTEM"));
    EXPECT_EQ(putaway->currentText(), QStringLiteral("SYSTEM"));

    auto *customer = open<frmCustomer>();
    child<LookupCombo>(customer, "cboClient")->setEditText(QStringLiteral("ACME"));
    customer->cboClient_Click();
    child<QLineEdit>(customer, "txtCustomer")->setText(QStringLiteral("FAIRMART"));
    customer->cmdGet();
    const QString customerRow = QStringLiteral("select concat_ws('|', country, updated_at) from customer_master "
                                               "where client = 'ACME' and customer = 'FAIRMART'");
    // The last argument is worked out before the lambda starts, so it holds the row as it was
    // before the refused save.
    refusedAndKept(customer, "cboCountry", [&] { customer->cmdSave(); }, customerRow, scalar(customerRow));

    auto *supplier = open<frmSupplier>();
    supplier->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    supplier->cboClient_Click();
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("SUNFOODS"));
    supplier->cmdGet();
    const QString supplierRow = QStringLiteral("select concat_ws('|', country, supplier_type, updated_at) from supplier_master "
                                               "where client = 'ACME' and supplier = 'SUNFOODS'");
    refusedAndKept(supplier, "cboCountry", [&] { supplier->cmdSave(); }, supplierRow, scalar(supplierRow));
}

// The lists beside a master record follow it: a code typed over the one
// listed leaves no row current; a client read by its code is listed under
// its letter, its row current; a customer and a supplier saved under a new
// first letter show at once, the letter in the prefix list with its count.
TEST_F(ClientsEndToEndDbTest, TheListsFollowTheRecordShownAndSaved)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("Admin-Pass-1"));
    // Gives the code in column 0 of the grid's current row, trimmed, or an empty string when the
    // current row is the heading or lies outside the grid. Empty thus stands for "no row current"
    // in the checks below.
    const auto current = [](FlexGrid *grid) {
        const int r = grid->Row();
        return r >= 1 && r < grid->Rows() ? grid->TextMatrix(r, 0).trimmed() : QString();
    };

    auto *client = open<frmClient>();
    auto *clients = child<FlexGrid>(client, "Grid");
    auto *clientLetters = child<FlexGrid>(client, "grdPrefix");
    client->Load_Client_List(QStringLiteral("A"));
    const int acme = rowOf(clients, 0, QStringLiteral("ACME"));
    ASSERT_GT(acme, 0);
    // Selecting the row and calling Grid_Click together make up a click in the list; the ASSERT
    // after it fixes the starting point for the typing that follows.
    clients->setRow(acme);
    client->Grid_Click();
    ASSERT_EQ(current(clients), "ACME");
    auto *code = child<QLineEdit>(client, "txtClientCode");
    code->selectAll();
    // Uses real key strokes because setText does not send the signal Qt keeps for a user's
    // editing, textEdited.
    QTest::keyClicks(code, QStringLiteral("DAY"));
    EXPECT_EQ(current(clients), QString()) << "a new code: ACME is no longer the row current";
    code->setText(QStringLiteral("BETA"));
    // The list still holds the clients under A. Reading BETA must move the letter grid to B and
    // load that letter's clients before the row can become current.
    client->cmdGet();
    EXPECT_EQ(current(clientLetters), "B");
    EXPECT_EQ(current(clients), "BETA");

    auto *customer = open<frmCustomer>();
    customer->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    customer->cboClient_Click();
    auto *customerLetters = child<FlexGrid>(customer, "grdPrefix");
    // A precondition: with a customer under Z already there, finding the letter after the save
    // would prove nothing. The supplier part asks the same of Q.
    ASSERT_LT(rowOf(customerLetters, 0, QStringLiteral("Z")), 0) << "no customer of ACME begins with Z";
    child<QLineEdit>(customer, "txtCustomer")->setText(QStringLiteral("ZEDSHOP"));
    child<LookupCombo>(customer, "cboCustName")->setEditText(QStringLiteral("Zed Shop"));
    child<QLineEdit>(customer, "txtStreet")->setText(QStringLiteral("1 Bedok North"));
    child<QLineEdit>(customer, "txtCity")->setText(QStringLiteral("Singapore"));
    child<LookupCombo>(customer, "cboCountry")->setEditText(QStringLiteral("SG"));
    child<QLineEdit>(customer, "txtPostCode")->setText(QStringLiteral("460010"));
    // Nothing reloads the lists between this save and the checks, so the new letter and row have
    // to come from the save.
    customer->cmdSave();
    ASSERT_EQ(scalar("select customer_name from customer_master where client = 'ACME' and customer = 'ZEDSHOP'"), "Zed Shop")
        << messages.texts().join(u'|').toStdString();
    const int z = rowOf(customerLetters, 0, QStringLiteral("Z"));
    ASSERT_GT(z, 0) << "the new letter joins the prefix list";
    // Column 1 is the number of customers under the letter, and ZEDSHOP is the first.
    EXPECT_EQ(customerLetters->TextMatrix(z, 1).trimmed(), "1");
    EXPECT_EQ(current(customerLetters), "Z");
    EXPECT_EQ(current(child<FlexGrid>(customer, "grdCustomer")), "ZEDSHOP");

    auto *supplier = open<frmSupplier>();
    supplier->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    supplier->cboClient_Click();
    auto *supplierLetters = child<FlexGrid>(supplier, "grdPrefix");
    ASSERT_LT(rowOf(supplierLetters, 0, QStringLiteral("Q")), 0) << "no supplier of ACME begins with Q";
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("QUICKSHIP"));
    supplier->findChild<QComboBox *>(QStringLiteral("cboSupplierName"))->setEditText(QStringLiteral("Quick Ship Pte Ltd"));
    supplier->cmdSave();
    ASSERT_EQ(scalar("select supplier_name from supplier_master where client = 'ACME' and supplier = 'QUICKSHIP'"),
              "Quick Ship Pte Ltd")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(current(supplierLetters), "Q");
    EXPECT_EQ(current(child<FlexGrid>(supplier, "Grid")), "QUICKSHIP");
}

// Reaches the denied client BETA by its code, by a click in the list and through the parameter
// editor. ACME, the one client granted in SetUp, serves as the contrast.
TEST_F(ClientsEndToEndDbTest, ClientDeniedToTheGroupCannotBeSavedAtLevel45)
{
    signOn(QStringLiteral("U45"), QStringLiteral("U45-Pass-1"));
    ASSERT_EQ(Current_Login()->AccessLvl, 45);
    auto *client = open<frmClient>();

    // Found by its code, as well as clicked in the list.
    client->cmdClear();
    child<QLineEdit>(client, "txtClientCode")->setText(QStringLiteral("BETA"));
    // The code stays in its field, while the name and contact stay empty and the note comes up in
    // their place.
    client->cmdGet();
    EXPECT_EQ(child<QLineEdit>(client, "txtClientCode")->text(), "BETA");
    EXPECT_TRUE(child<LookupCombo>(client, "cboClientName")->currentText().isEmpty()) << "none of its data is shown";
    EXPECT_TRUE(child<QLineEdit>(client, "txtContact")->text().isEmpty());
    // isVisibleTo() asks whether the label would show within its screen, whatever the state of the
    // windows around it.
    EXPECT_TRUE(child<QLabel>(client, "lblNote")->isVisibleTo(client));
    EXPECT_FALSE(mainFrame()->isButtonEnabled(QStringLiteral("cmdSave")));
    // Puts in a value that differs from the stored contact, so a save that got through would be
    // seen in the table.
    child<QLineEdit>(client, "txtContact")->setText(QStringLiteral("Somebody Else"));
    messages.clear();
    // The button is disabled, so the method is called directly: the refusal has to hold behind the
    // button as well.
    client->cmdSave();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains(QLatin1String("User not authorised to update client data.")));
    EXPECT_EQ(scalar("select contact_person from client_master where client = 'BETA'"), "Bala Kumar");

    // An empty prefix lists the clients of all letters, which brings ACME and BETA into one grid.
    client->Load_Client_List(QString());
    const int beta = rowOf(child<FlexGrid>(client, "Grid"), 0, QStringLiteral("BETA"));
    const int acme = rowOf(child<FlexGrid>(client, "Grid"), 0, QStringLiteral("ACME"));
    ASSERT_GT(beta, 0);
    EXPECT_EQ(child<FlexGrid>(client, "Grid")->TextMatrix(beta, 2), "N");
    EXPECT_EQ(child<FlexGrid>(client, "Grid")->TextMatrix(beta, 1), "") << "the list shows its code and flag only";
    EXPECT_EQ(child<FlexGrid>(client, "Grid")->TextMatrix(acme, 2), "Y");
    // Goes from the denied client to the granted one and back, so the note and the save button
    // have to follow the client in both directions.
    child<FlexGrid>(client, "Grid")->setRow(acme);
    client->Grid_Click();
    EXPECT_FALSE(child<QLabel>(client, "lblNote")->isVisibleTo(client));
    EXPECT_TRUE(mainFrame()->isButtonEnabled(QStringLiteral("cmdSave")));
    child<FlexGrid>(client, "Grid")->setRow(beta);
    client->Grid_Click();
    EXPECT_TRUE(child<QLabel>(client, "lblNote")->isVisibleTo(client));
    EXPECT_FALSE(mainFrame()->isButtonEnabled(QStringLiteral("cmdSave")));

    // The parameter editor refuses that client's table too.
    messages.clear();
    auto *params = new frmUDFparameter;
    setTag(params, QStringLiteral("CLT_UDF_GROUP"));
    params->findChild<QLineEdit *>(QStringLiteral("txtClient"))->setText(QStringLiteral("BETA"));
    params->findChild<QLineEdit *>(QStringLiteral("txtClientName"))->setText(QStringLiteral("Beta Electronics"));
    params->findChild<QLineEdit *>(QStringLiteral("txtParameter"))->setText(QStringLiteral("GST_PERCENT"));
    // The editor is not shown here and no tab is turned, so the group is set directly, as are the
    // client and the parameter code.
    params->Current_Group = QStringLiteral("CLIENT_PARAMETER");
    params->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->setEditText(QStringLiteral("5"));
    params->cmdSave();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains(QLatin1String("User not authorised to update client data.")));
    EXPECT_EQ(scalar("select count(*) from client_parameter where client = 'BETA' and param_code = 'GST_PERCENT'"), "0");
    // This form was not shown or given to the frame, so the test deletes it itself.
    delete params;
}

} // namespace
