// What the screens ask of the server for one user action, counted on the
// real database: no call text is sent twice for one action, typing a
// quantity sends nothing, and a receipt's lines are read once.
#include "core/ControlText.h"
#include "core/Decimal.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"

#include "support/CallRecorder.h"
#include "support/KeyDocuments.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace wms;
using namespace wms::test;

namespace {

class CallCountDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        signOnSession(QStringLiteral("SUPER1"), QStringLiteral(WMS_SOURCE_DIR "/reports"));
        if (HasFatalFailure())
            return;
        // Every call of the screens passes the recorder on its way to the server.
        recorder = std::make_unique<CallRecorder>(db.get());
        installWorkingDatabase(recorder.get());
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    void TearDown() override
    {
        Close_Report_Window();
        SignedOnDbTest::TearDown();
    }

    QWidget *open(const QString &form, const QString &option, const QString &tag = {})
    {
        QWidget *screen = Open_Screen(form, option, QString(), tag);
        settle();
        if (screen)
            QApplication::setActiveWindow(screen->window());
        return screen;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A code typed into a box as a user types it, then Tab.
    static void typeAndTab(QWidget *box, const QString &text)
    {
        box->setFocus(Qt::OtherFocusReason);
        settle();
        QWidget *typing = box;
        if (auto *combo = qobject_cast<QComboBox *>(box))
            typing = combo->lineEdit();
        if (auto *line = qobject_cast<QLineEdit *>(typing))
            line->selectAll();
        QTest::keyClicks(typing, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }

    // The calls of one action (run by `act`), none of them sent twice.
    QStringList callsOf(const std::function<void()> &act)
    {
        recorder->clear();
        act();
        settle();
        EXPECT_TRUE(recorder->repeated().isEmpty())
            << "sent more than once for one action:\n" << recorder->repeated().join(u'\n').toStdString();
        return recorder->calls();
    }

    std::unique_ptr<CallRecorder> recorder;
};

// A receipt's number typed and Tab reads its lines; its Details page shows
// them without reading them again. A line clicked is read once, with its
// item's units read once; each key typed into a quantity sends nothing, and
// the line's quantity shown is the one the item's factors give.
TEST_F(CallCountDbTest, ReceiptNumberLinePageLineClickAndQuantityKeys)
{
    QPointer<QWidget> form = open(QStringLiteral("frmReceipt"), QStringLiteral("mnuIncoming"), QStringLiteral("g_fIncoming"));
    ASSERT_FALSE(form.isNull());
    typeAndTab(child<QComboBox>(form, "cboClient"), QStringLiteral("ACME"));

    const QStringList find = callsOf([&] {
        typeAndTab(child<QComboBox>(form, "cboReceiptNo"), QStringLiteral("RC00000001"));
        chooseTab(child<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
        settle();
    });
    EXPECT_EQ(find.filter(QStringLiteral("gridbox_receipt_detail_get")).size(), 1)
        << "the lines are read once for the number and its Details page:\n" << find.join(u'\n').toStdString();
    auto *grid = child<FlexGrid>(form, "Grid");
    ASSERT_GE(grid->Rows(), 3) << messages.texts().join(QStringLiteral(" | ")).toStdString();

    const int row = findGridRow(grid, 0, QStringLiteral("1"));
    ASSERT_GT(row, 0);
    const QStringList click = callsOf([&] { clickGridRow(grid, row); });
    EXPECT_EQ(click.filter(QStringLiteral("get_product_uom")).size(), 1) << click.join(u'\n').toStdString();
    EXPECT_EQ(click.filter(QStringLiteral("product_uom_whole_loose_get")).size(), 1) << click.join(u'\n').toStdString();
    ASSERT_EQ(child<QComboBox>(form, "cboItemNo")->currentText(), QStringLiteral("CEREAL-500"));

    // Whole cartons and loose eaches, typed key by key.
    auto *whole = child<QLineEdit>(form, "mskQty");
    auto *loose = child<QLineEdit>(form, "txtQty2");
    child<QComboBox>(form, "cboUOM")->setCurrentText(QStringLiteral("CTN"));
    child<QComboBox>(form, "cboUOM2")->setCurrentText(QStringLiteral("EA"));
    settle();
    for (QLineEdit *box : {whole, loose}) {
        // Into the box (leaving the one before runs its own checks), then the keys alone.
        box->setEnabled(true);
        box->setFocus(Qt::OtherFocusReason);
        settle();
        box->selectAll();
        const QStringList keys = callsOf([&] { QTest::keyClicks(box, QStringLiteral("12")); });
        EXPECT_TRUE(keys.isEmpty()) << "keys typed into " << box->objectName().toStdString() << " sent:\n"
                                    << keys.join(u'\n').toStdString();
    }
    const QString perCarton =
        scalar(QStringLiteral("select factor::text from pickers_uom_factor('ACME', 'CEREAL-500') where packing = 'CTN'"));
    ASSERT_FALSE(perCarton.isEmpty());
    const QString expected = (Decimal::fromPlainText(perCarton).value() * Decimal(12) + Decimal(12)).shown();
    EXPECT_EQ(child<QLineEdit>(form, "txtLineQty")->text(), expected + QStringLiteral(" EA"));
}

// A load reference typed on Truck Loading is looked up before anything on
// the screen goes, and Find shows the load's orders the lookup read: they
// are read once.
TEST_F(CallCountDbTest, ALoadReferenceTypedReadsTheLoadsOrdersOnce)
{
    const QString load = test::KeyDocuments::key(testDb->name(), QStringLiteral("truckLoad"));
    ASSERT_FALSE(load.isEmpty());
    QPointer<QWidget> form = open(QStringLiteral("frmTruckLoading"), QStringLiteral("mnuTruckLoading"));
    ASSERT_FALSE(form.isNull());
    typeAndTab(child<QComboBox>(form, "cboWarehouse"), QStringLiteral("WH01"));
    typeAndTab(child<QComboBox>(form, "cboClient"), QStringLiteral("CORAL"));
    const QStringList calls = callsOf([&] { typeAndTab(child<QComboBox>(form, "cboLoadRef"), load); });
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(calls.filter(QStringLiteral("LOADING")).filter(QStringLiteral("get_loadref_do2")).size(), 1)
        << calls.join(u'\n').toStdString();
    EXPECT_GE(child<FlexGrid>(form, "grdSelected")->Rows(), 2) << "the load's orders are shown";
    messages.clear();
    form->close();
    settle();
}

// Item Inquiry: a tab chosen and Find for an item each send every call once
// (its grade matrix, grid titles and configuration included); an unknown
// item typed and Tab is said.
TEST_F(CallCountDbTest, ItemInquiryTabsAndFindSendEachCallOnceAndAnUnknownItemIsSaid)
{
    QPointer<QWidget> form = open(QStringLiteral("frmQueryItem"), QStringLiteral("mnuQryItems"));
    ASSERT_FALSE(form.isNull());
    typeAndTab(child<QComboBox>(form, "cboItemNo"), QStringLiteral("CEREAL-500"));
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    auto *tabs = child<QTabBar>(form, "tabOption");
    for (const char *key : {"MATRIX", "INVSUMMARY", "INVDETAIL", "TRXDETAIL", "ATTRIBUTE"}) {
        SCOPED_TRACE(key);
        const QStringList tab = callsOf([&] { chooseTab(tabs, QString::fromLatin1(key)); });
        EXPECT_FALSE(tab.isEmpty()) << "the tab ran its query";
        callsOf([&] { frame->pressButton(QStringLiteral("cmdGet")); });
    }

    messages.clear();
    typeAndTab(child<QComboBox>(form, "cboItemNo"), QStringLiteral("NOSUCHITEM"));
    EXPECT_EQ(messages.texts().join(QStringLiteral(" | ")), QStringLiteral("Item NOSUCHITEM not found."));
    EXPECT_TRUE(child<QComboBox>(form, "cboItemName")->currentText().isEmpty());
}

// Warehouse Utilisation: each view chosen reads its grid titles once.
TEST_F(CallCountDbTest, WarehouseUtilisationReadsEachViewOnce)
{
    QPointer<QWidget> form = open(QStringLiteral("frmKPIWhseUsage"), QStringLiteral("mnuKPIWhseUsage"));
    ASSERT_FALSE(form.isNull());
    auto *tabs = child<QTabBar>(form, "tabOption");
    for (int i = tabs->count() - 1; i >= 0; --i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        const QStringList view = callsOf([&] {
            tabs->setCurrentIndex(i);
            settle();
        });
        EXPECT_FALSE(view.isEmpty());
    }
}

// Warehouse Utilisation: a warehouse typed into its box (which steps through
// the warehouses letter by letter) is read once, when the box is left; the
// warehouse shown chosen again, or the box clicked, reads nothing; another
// warehouse chosen from the list is read once; a view's grid titles are read
// once for all its reads.
TEST_F(CallCountDbTest, WarehouseUtilisationReadsOncePerWarehouseChosen)
{
    QPointer<QWidget> form = open(QStringLiteral("frmKPIWhseUsage"), QStringLiteral("mnuKPIWhseUsage"));
    ASSERT_FALSE(form.isNull());
    auto *box = child<QComboBox>(form, "cboWareHouse");
    ASSERT_GE(box->findText(QStringLiteral("WH02")), 0);
    chooseTab(child<QTabBar>(form, "tabOption"), QStringLiteral("AISLE"));
    settle();
    const QString utilisation = QStringLiteral("rpt_whse_aisle_utilisation");
    const auto readsOf = [&](const QStringList &calls) {
        QStringList out;
        for (const QString &call : calls)
            if (call.contains(utilisation, Qt::CaseInsensitive))
                out << call;
        return out;
    };
    // The warehouse shown is WH01: WH02 typed, then Tab.
    box->setCurrentIndex(box->findText(QStringLiteral("WH01")));
    const QStringList typed = callsOf([&] {
        box->setFocus(Qt::OtherFocusReason);
        settle();
        for (const QChar key : QStringLiteral("WH02")) {
            QTest::keyClicks(box, QString(key));
            settle();
        }
        EXPECT_TRUE(readsOf(recorder->calls()).isEmpty()) << "read while typed:\n" << recorder->calls().join(u'\n').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    });
    EXPECT_EQ(box->currentText(), QStringLiteral("WH02"));
    ASSERT_EQ(readsOf(typed).size(), 1) << typed.join(u'\n').toStdString();
    EXPECT_TRUE(readsOf(typed).constFirst().contains(QStringLiteral("WH02"))) << typed.join(u'\n').toStdString();
    EXPECT_TRUE(recorder->callsTo(QStringLiteral("system_gridtitle_get")).isEmpty()) << "the titles are read again";

    // The box clicked and the warehouse shown chosen again: nothing read.
    const QStringList again = callsOf([&] {
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        box->hidePopup();
        emit box->activated(box->currentIndex());
        settle();
    });
    EXPECT_TRUE(readsOf(again).isEmpty()) << again.join(u'\n').toStdString();

    // Another warehouse chosen from the list: read once, titles not again.
    const QStringList chosen = callsOf([&] {
        box->setCurrentIndex(box->findText(QStringLiteral("WH01")));
        emit box->activated(box->currentIndex());
        settle();
    });
    EXPECT_EQ(readsOf(chosen).size(), 1) << chosen.join(u'\n').toStdString();
    EXPECT_TRUE(recorder->callsTo(QStringLiteral("system_gridtitle_get")).isEmpty()) << chosen.join(u'\n').toStdString();
}

// Receipts: opening the screen reads each of its lists and settings once,
// and a client typed and left with Tab is checked once.
TEST_F(CallCountDbTest, ReceiptsOpenAndClientLeftReadEachThingOnce)
{
    recorder->clear();
    QPointer<QWidget> form = open(QStringLiteral("frmReceipt"), QStringLiteral("mnuIncoming"), QStringLiteral("g_fIncoming"));
    ASSERT_FALSE(form.isNull());
    settle();
    EXPECT_TRUE(recorder->repeated().isEmpty())
        << "sent more than once on opening:\n" << recorder->repeated().join(u'\n').toStdString() << "\nall:\n"
        << recorder->calls().join(u'\n').toStdString();

    // Another client typed and left: checked once, its lists read once.
    const QStringList client = callsOf([&] { typeAndTab(child<QComboBox>(form, "cboClient"), QStringLiteral("CORAL")); });
    EXPECT_EQ(child<QComboBox>(form, "cboClient")->currentText(), QStringLiteral("CORAL"));
    EXPECT_EQ(client.filter(QStringLiteral("value_add_activity_get")).size(), 1) << client.join(u'\n').toStdString();
    EXPECT_EQ(client.filter(QStringLiteral("'CORAL'")).filter(QStringLiteral("client_name")).size(), 1)
        << "the client is checked once:\n" << client.join(u'\n').toStdString();

    // Clear: the client's defaults again, nothing of them read again.
    const QStringList clear = callsOf([&] { frame->pressButton(QStringLiteral("cmdClear")); });
    EXPECT_TRUE(clear.filter(QStringLiteral("value_add_activity_get")).isEmpty()) << clear.join(u'\n').toStdString();
}

// Opening a screen and the first things a user does on it send no call text
// twice: one row per screen and action. A note's lines are read once for its
// totals and its grid.
TEST_F(CallCountDbTest, ScreensOpenAndFirstActionsSendEachCallOnce)
{
    struct Case
    {
        const char *form, *option, *tag;
        const char *action; // what the user does once the screen is open (nothing: the open alone)
        std::function<void(QWidget *)> act;
        const char *readOnce; // a call the action must send exactly once, when given
    };
    const auto typeInto = [](const char *box, const char *text) {
        return [box, text](QWidget *form) { typeAndTab(child<QComboBox>(form, box), QString::fromLatin1(text)); };
    };
    const Case cases[] = {
        {"frmSOEntry", "mnuEditSO", "", "open", nullptr, nullptr},
        {"frmK7VBankTrx", "mnuBankUpdateReceipt", "g_fBankReceipt", "open", nullptr, nullptr},
        {"frmK7VBankTrx", "mnuBankUpdateReceipt", "g_fBankReceipt", "company typed and left",
         typeInto("cboCompany", "VANTREL"), nullptr},
        {"frmK7VNoteDebit", "mnuDebitNote", "", "open", nullptr, nullptr},
        {"frmK7VNoteDebit", "mnuDebitNote", "", "a note typed and left",
         [&](QWidget *form) {
             typeInto("cboCompany", "VANTREL")(form);
             typeInto("cboDebitNote", "DN00000001")(form);
         },
         "acc_debit_note_detail_get"},
        {"frmK7VNoteCredit", "mnuCreditNote", "", "open", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + ": " + c.action);
        recorder->clear();
        QPointer<QWidget> form = open(QString::fromLatin1(c.form), QString::fromLatin1(c.option), QString::fromLatin1(c.tag));
        ASSERT_FALSE(form.isNull());
        settle();
        QStringList calls = recorder->calls();
        if (c.act) {
            calls = callsOf([&] { c.act(form); });
            if (!recorder->repeated().isEmpty())
                ADD_FAILURE() << "all calls of the action:\n" << calls.join(u'\n').toStdString();
        }
        else
            EXPECT_TRUE(recorder->repeated().isEmpty()) << "sent more than once:\n"
                                                        << recorder->repeated().join(u'\n').toStdString() << "\nall:\n"
                                                        << calls.join(u'\n').toStdString();
        if (c.readOnce)
            EXPECT_EQ(recorder->callsTo(QString::fromLatin1(c.readOnce)).size(), 1) << calls.join(u'\n').toStdString();
        EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        messages.clear();
        if (form)
            form->close();
        settle();
    }
}

} // namespace
