// The client screen over the recording database: every stored tab key and
// flag read and written back, the access rule by flag (at every level) and
// how the client was loaded, the company link only with a saved record, and the
// amendment mask dialog.
#include "master/frmClient.h"
#include "master/frmOrderStatus.h"
#include "master/frmCustomer.h"
#include "master/frmSupplier.h"

#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The columns the one-client read answers, in the order given.
const QStringList clientColumns{"client", "client_name", "access_status", "Status", "costing",
                                "interface_export_inship", "interface_export_outship", "pick_pack_first",
                                "Reference", "backorder_flag", "dlvry_confirmation", "customer_owner",
                                "truck_loading", "seq_group", "rch_change_cs", "Company"};

class ClientScreenTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        session.User_Name.clear();
        session.User_Group = QStringLiteral("CLERKS");
        session.AccessLvl = 50;
        session.Company.clear();
        pickers::setSessionValuesForTest({});
        scriptBase();
        showMainFrame();
        form = new frmClient;
        mainFrame()->addScreen(form)->show();
        QCoreApplication::processEvents();
    }


    // Grid layouts and the series list; answers of one key are taken in order, so
    // each scripted client starts from these again.
    void scriptBase()
    {
        db.clearAnswers();
        QList<QVariantList> layout;
        for (int c = 0; c < 60; ++c)
            layout << QVariantList{QVariant(), QStringLiteral("C%1").arg(c), 8, QStringLiteral("L")};
        db.answer(QStringLiteral("system_gridtitle_get"),
                  {QStringLiteral("form_width"), QStringLiteral("col_title"), QStringLiteral("col_width"),
                   QStringLiteral("col_align")},
                  layout);
        db.answer(QStringLiteral("generic_sp_get"), {QStringLiteral("seq_group")}, {{QStringLiteral("DEFAULT")}});
    }

    void answerClient(const QHash<QString, QString> &values)
    {
        scriptBase();
        QVariantList row;
        for (const QString &c : clientColumns)
            row << values.value(c, c == u"client" ? QStringLiteral("ACME") : QString());
        db.answer(QStringLiteral("client_master_get"), clientColumns, {row});
    }

    // The literals of a call text in order: N'x' gives x, NULL and numbers as written.
    static QStringList literalsOf(const QString &callText)
    {
        QStringList out;
        static const QRegularExpression literal(QStringLiteral("N'([^']*)'|\\bNULL\\b|\\bnull\\b|-?[0-9]+(\\.[0-9]+)?"));
        auto it = literal.globalMatch(callText.mid(callText.indexOf(u' ')));
        while (it.hasNext()) {
            const auto m = it.next();
            out << (m.captured(0).startsWith(QLatin1String("N'")) ? m.captured(1) : m.captured(0));
        }
        return out;
    }

    QStringList savedArguments()
    {
        db.clearCalls();
        db.answerStatus(QStringLiteral("client_master_update"), 0, QStringLiteral("Client updated."));
        db.answerStatus(QStringLiteral("acc_company_client_relation_update"), 0);
        db.answerStatus(QStringLiteral("client_warehouse_update"), 0, QStringLiteral("Client warehouses saved."));
        form->cmdSave();
        const QStringList calls = db.callsTo(QStringLiteral("client_master_update"));
        return calls.isEmpty() ? QStringList() : literalsOf(calls.first());
    }

    frmClient *form = nullptr;
};

// Where Tab goes against where the boxes stand: for each grid of fields of
// the screen whose boxes Tab meets out of reading order (row by row, left to
// right), the boxes as Tab meets them.
QStringList boxesOutOfReadingOrder(QWidget *form)
{
    QStringList faults;
    for (QGridLayout *grid : form->findChildren<QGridLayout *>()) {
        QList<std::tuple<int, int, QWidget *>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            QWidget *box = grid->itemAt(i)->widget();
            // (The boxes that take typing or a tick: buttons, lists and tab
            // strips beside them are left out.)
            const bool typed = qobject_cast<QLineEdit *>(box) || qobject_cast<QComboBox *>(box)
                || qobject_cast<QCheckBox *>(box) || qobject_cast<QAbstractSpinBox *>(box)
                || qobject_cast<QTextEdit *>(box) || qobject_cast<QPlainTextEdit *>(box);
            const auto *line = qobject_cast<QLineEdit *>(box);
            if (!typed || !(box->focusPolicy() & Qt::TabFocus) || (line && line->isReadOnly()) || !box->isEnabled())
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells.append({row, column, box});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
            return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
        });
        QList<QWidget *> reading, chain;
        for (const auto &cell : cells)
            reading << std::get<2>(cell);
        for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
            if (reading.contains(w) && !chain.contains(w))
                chain << w;
        if (chain == reading)
            continue;
        QStringList names;
        for (QWidget *w : chain)
            names << w->objectName();
        faults << grid->parentWidget()->objectName() + QStringLiteral(": ") + names.join(u' ');
    }
    return faults;
}

// Tab goes through the boxes of every page of the master screens in reading
// order: on Clients, Name goes to the address lines, Fax Number to Contact
// Person (not Name to Contact Person), and Pick Sequence Method to Pick By
// Method on its row.
TEST_F(ClientScreenTest, TabGoesThroughEveryPagesBoxesInReadingOrder)
{
    EXPECT_EQ(boxesOutOfReadingOrder(form).join(u'\n').toStdString(), "") << "Clients";
    std::unique_ptr<QWidget> customers(new frmCustomer), suppliers(new frmSupplier);
    EXPECT_EQ(boxesOutOfReadingOrder(customers.get()).join(u'\n').toStdString(), "") << "Customers";
    EXPECT_EQ(boxesOutOfReadingOrder(suppliers.get()).join(u'\n').toStdString(), "") << "Suppliers";
}

TEST_F(ClientScreenTest, EveryTabKeyAndFlagRoundTrips)
{
    // Argument numbers (from 1) of client_master_update.
    const struct
    {
        const char *column, *stored, *sent;
        int argument;
    } cases[] = {
        {"costing", "B", "B", 29},       {"costing", "R", "R", 29},          {"costing", "S", "S", 29},
        {"costing", "b", "N", 29},       {"costing", "", "N", 29},           {"interface_export_inship", "C", "C", 38},
        {"interface_export_inship", "P", "P", 38}, {"interface_export_inship", "D", "N", 38},
        {"interface_export_outship", "P", "P", 39}, {"interface_export_outship", "D", "D", 39},
        {"interface_export_outship", "C", "N", 39}, {"pick_pack_first", "Y", "Y", 49},
        {"pick_pack_first", "y", "N", 49}, {"Reference", "Y", "Y", 28},      {"Reference", "1", "N", 28},
        {"dlvry_confirmation", "Y", "Y", 30}, {"customer_owner", "y", "N", 31}, {"backorder_flag", "Y", "Y", 42},
        {"truck_loading", "Y", "Y", 52},
    };
    for (const auto &c : cases) {
        answerClient({{QString::fromLatin1(c.column), QString::fromLatin1(c.stored)}});
        child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
        ASSERT_TRUE(form->Load_Client());
        const QStringList args = savedArguments();
        ASSERT_EQ(args.size(), 55) << c.column;
        EXPECT_EQ(args.at(c.argument - 1), QString::fromLatin1(c.sent)) << c.column << " stored " << c.stored;
    }
}

// The GS1 code boxes and the pallet number box take digits: a letter typed
// is refused where it is typed, and a figure that is no number, said when
// the box is left, stays for correcting (nothing typed thrown away).
TEST_F(ClientScreenTest, CodeAndPalletNumberBoxesRefuseLettersAndKeepABadFigure)
{
    for (const char *name : {"txtCountryCode", "txtEAN", "txtPalletSeq"}) {
        auto *box = child<QLineEdit>(form, name);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("1ZQ-2"));
        EXPECT_EQ(box->text(), QStringLiteral("1-2")) << name;
        messages.clear();
        emit box->editingFinished();
        EXPECT_EQ(messages.texts().size(), 1) << name;
        EXPECT_EQ(box->text(), QStringLiteral("1-2")) << name << ": the figure typed was thrown away";
    }
}

TEST_F(ClientScreenTest, SaveKeepsWhatTheScreenDoesNotShow)
{
    // A series the list lacks goes back as it was; the masks of orders the
    // screen does not edit go as the fixed text the procedure ignores for an
    // existing client.
    answerClient({{"seq_group", "SPECIAL"}, {"rch_change_cs", "YNNNNYNNNN"}});
    child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(form->Load_Client());
    EXPECT_EQ(child<QComboBox>(form, "cboSeqGroup")->currentIndex(), -1);
    const QStringList args = savedArguments();
    ASSERT_EQ(args.size(), 55);
    EXPECT_EQ(args.at(23), "SPECIAL");
    EXPECT_EQ(args.at(42), "YNNNNYNNNN");
}

TEST_F(ClientScreenTest, CompanyLinkOnlyWithASavedRecordInOneTransaction)
{
    answerClient({{"Company", "VANTREL"}});
    child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(form->Load_Client());
    savedArguments();
    EXPECT_EQ(db.callsTo(QStringLiteral("acc_company_client_relation_update")).size(), 1);
    EXPECT_EQ(db.transactionLog(), QStringList({"begin", "commit"}));

    db.clearCalls();
    db.clearAnswers();
    db.answerStatus(QStringLiteral("client_master_update"), -1, QStringLiteral("Error! Invalid Client Code."));
    const int before = db.transactionLog().size();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_company_client_relation_update")).isEmpty())
        << "no company link for a client that was not saved";
    EXPECT_EQ(db.transactionLog().mid(before), QStringList({"begin", "rollback"}));
}

// The warehouses that serve the client are listed with the record, the
// client's own ticked, and saved with it in the one transaction: a new client
// can then receive goods in the warehouses ticked for it.
TEST_F(ClientScreenTest, ServedWarehousesLoadedTickedAndSavedWithTheRecord)
{
    answerClient({});
    db.answer(QStringLiteral("client_warehouse_get"), {"warehouse", "description", "served", "default_flag"},
              {{"WH01", "Main", "Y", "Y"}, {"WH02", "North", "N", "N"}, {"WH03", "", "Y", "N"}});
    child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(form->Load_Client());
    ASSERT_EQ(child<QListWidget>(form, "lstWarehouse")->count(), 3);
    EXPECT_EQ(child<QListWidget>(form, "lstWarehouse")->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(child<QListWidget>(form, "lstWarehouse")->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->Served_Warehouses(), QStringList({"WH01", "WH03"}));
    child<QListWidget>(form, "lstWarehouse")->item(1)->setCheckState(Qt::Checked);
    child<QListWidget>(form, "lstWarehouse")->item(2)->setCheckState(Qt::Unchecked);
    savedArguments();
    const QStringList calls = db.callsTo(QStringLiteral("client_warehouse_update"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(literalsOf(calls.first()).mid(0, 2), QStringList({"ACME", "WH01,WH02"}));
    EXPECT_EQ(db.transactionLog(), QStringList({"begin", "commit"}));

    // A refused warehouse list undoes the record's save too.
    db.clearCalls();
    db.clearAnswers();
    db.answerStatus(QStringLiteral("client_master_update"), 0, QStringLiteral("Client updated."));
    db.answerStatus(QStringLiteral("acc_company_client_relation_update"), 0);
    db.answerStatus(QStringLiteral("client_warehouse_update"), -1, QStringLiteral("Error! Invalid Warehouse."));
    const int before = db.transactionLog().size();
    form->cmdSave();
    EXPECT_EQ(db.transactionLog().mid(before), QStringList({"begin", "rollback"}));
}

// Clear starts a new client blank: no state, billing state or billing company
// of the client shown before (else the new client is linked to its company).
TEST_F(ClientScreenTest, ClearLeavesNothingOfThePreviousClient)
{
    answerClient({{"client_name", "Acme"}, {"Company", "VANTREL"}});
    child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(form->Load_Client());
    child<LookupCombo>(form, "cboState")->setEditText(QStringLiteral("SEL"));
    child<LookupCombo>(form, "cboBillState")->setEditText(QStringLiteral("JHR"));
    child<LookupCombo>(form, "cboBillCountry")->setEditText(QStringLiteral("MY"));
    ASSERT_EQ(child<LookupCombo>(form, "cboCompany")->currentText(), "VANTREL");
    form->cmdClear();
    for (QComboBox *box : {static_cast<QComboBox *>(child<LookupCombo>(form, "cboState")), static_cast<QComboBox *>(child<LookupCombo>(form, "cboBillState")),
                           static_cast<QComboBox *>(child<LookupCombo>(form, "cboBillCountry")), static_cast<QComboBox *>(child<LookupCombo>(form, "cboCompany")),
                           static_cast<QComboBox *>(child<LookupCombo>(form, "cboCountry"))})
        EXPECT_EQ(box->currentText(), "") << box->objectName().toStdString();
    db.clearAnswers(); // NEWCO is stored nowhere
    child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("NEWCO"));
    child<LookupCombo>(form, "cboClientName")->setEditText(QStringLiteral("New Co"));
    savedArguments();
    const QStringList link = db.callsTo(QStringLiteral("acc_company_client_relation_update"));
    ASSERT_EQ(link.size(), 1);
    EXPECT_EQ(literalsOf(link.first()).value(0), "NULL") << "the new client is linked to no company";
}

TEST_F(ClientScreenTest, AccessRuleByLevelFlagAndHowTheClientWasLoaded)
{
    const struct
    {
        int level;
        const char *flag;
        bool fromList;
        bool saveEnabled;
        bool saved;
    } cases[] = {
        {45, "N", true, false, false}, {45, "N", false, false, false}, {39, "N", false, false, false},
        {45, "Y", false, true, true},  {45, "D", true, true, true},     {50, "N", true, false, false},
        {60, "N", false, false, false}, {30, "Y", true, true, true},
    };
    for (const auto &c : cases) {
        session.AccessLvl = c.level;
        form->cmdClear();
        answerClient({{"access_status", QString::fromLatin1(c.flag)}, {"client_name", "Acme"}});
        if (c.fromList) {
            scriptBase();
            QVariantList listRow{QStringLiteral("ACME"), QStringLiteral("Acme"), QString::fromLatin1(c.flag)};
            while (listRow.size() < clientColumns.size())
                listRow << QString();
            db.answer(QStringLiteral("client_master_get"), clientColumns, {listRow});
            form->Load_Client_List(QStringLiteral("A"));
            answerClient({{"access_status", QString::fromLatin1(c.flag)}, {"client_name", "Acme"}});
            ASSERT_EQ(child<FlexGrid>(form, "Grid")->Rows(), 2);
            child<FlexGrid>(form, "Grid")->setRow(1);
            form->Grid_Click();
        } else {
            child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
            form->cmdGet();
        }
        const std::string label = std::to_string(c.level) + " " + c.flag + (c.fromList ? " list" : " find");
        EXPECT_EQ(mainFrame()->isButtonEnabled(QStringLiteral("cmdSave")), c.saveEnabled) << label;
        EXPECT_EQ(child<QLabel>(form, "lblNote")->isVisibleTo(form), QString::fromLatin1(c.flag) == u"N") << label;
        messages.clear();
        savedArguments();
        EXPECT_EQ(!db.callsTo(QStringLiteral("client_master_update")).isEmpty(), c.saved) << label;
        if (!c.saved) {
            EXPECT_EQ(messages.lastBox().text, "User not authorised to update client data.") << label;
        }
    }
    // After Clear the same user may enter a new client.
    session.AccessLvl = 45;
    form->cmdClear();
    EXPECT_TRUE(mainFrame()->isButtonEnabled(QStringLiteral("cmdSave")));
}

TEST_F(ClientScreenTest, RefusedStockOwnerSaveKeepsWhatWasTyped)
{
    answerClient({});
    child<QLineEdit>(form, "txtClientCode")->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(form->Load_Client());
    child<QTabBar>(form, "tabPage")->setCurrentIndex(3);
    ASSERT_EQ(form->Current_Page, "STK_OWNER");
    child<QLineEdit>(form, "txtStockOwnerName")->setText(QStringLiteral("Typed name"));
    db.answerStatus(QStringLiteral("client_stockowner_update"), -1, QStringLiteral("Error! Stock owner code is required."));
    form->cmdSave();
    EXPECT_EQ(child<QLineEdit>(form, "txtStockOwnerName")->text(), "Typed name");
    db.clearAnswers();
    db.answerStatus(QStringLiteral("client_stockowner_update"), 0, QStringLiteral("Stock owner saved."));
    child<QLineEdit>(form, "txtStockOwner")->setText(QStringLiteral("OWN1"));
    form->cmdSave();
    EXPECT_EQ(child<QLineEdit>(form, "txtStockOwnerName")->text(), "");
    // Delete asks first; No keeps the stock owner.
    child<QLineEdit>(form, "txtStockOwner")->setText(QStringLiteral("OWN1"));
    db.clearCalls();
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("client_stockowner_delete")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("delete_client")).isEmpty()) << "the page's delete is the stock owner's";
}

TEST(OrderStatusDialog, OkBuildsTheMaskCancelKeepsIt)
{
    ScriptedMessages messages;
    const struct
    {
        const char *mask;
        bool ok;
        const char *returned;
    } cases[] = {{"", true, "YNNNNNNNNN"},
                 {"NYNNNNNNYN", true, "YYNNNNNNYN"},
                 {"YYY", true, "YYYNNNNNNN"},
                 {"YNNNNNNNNN", false, ""}};
    for (const auto &c : cases) {
        frmOrderStatus dialog;
        setTag(child<QPushButton>(&dialog, "cmdUpdate"), QString::fromLatin1(c.mask));
        dialog.Load();
        EXPECT_TRUE(child<QCheckBox>(&dialog, "chkStatus_0")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&dialog, "chkStatus_0")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(&dialog, "chkStatus_8")->isEnabled());
        if (c.ok)
            dialog.cmdUpdate_Click();
        else
            dialog.cmdAbort_Click();
        EXPECT_EQ(Tag(child<QPushButton>(&dialog, "cmdUpdate")), QString::fromLatin1(c.returned)) << c.mask;
    }
}

} // namespace
