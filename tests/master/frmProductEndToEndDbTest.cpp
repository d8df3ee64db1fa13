// The product screen against the real database, as a supervisor defines a
// new item: the new code, a zone, the pallet from the defaults, carton and
// each with Calculate, a save and a reload; a pickface, a barcode and a
// supplier code; the barcode typed as the item; the pickface's unit that
// cannot be removed; and a save refused at its unit step that stores nothing.
#include "master/ProductFields.h"
#include "master/frmNestingCalculator.h"
#include "master/ProductPages.h"
#include "master/frmProduct.h"
#include "master/frmProductPartner.h"
#include "master/frmProductPrice.h"
#include "master/frmProductUomHelp.h"
#include "output/ReportClass.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"

#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/FigureBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "core/SqlDatabase.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Works the product, partner and price screens through their widgets against a real test database,
// then compares what the screen shows with what was stored, read through a separate administrative
// query. SetUp signs on and installs the session and the database before the main frame exists,
// and TearDown removes the frame while both are still in place. Small helpers open the screen,
// load an item, change page, click a grid row and enter a unit level. Answers to message boxes are
// queued before the call that asks. Grid row counts include the heading, so an item with three
// units shows four rows.
class ProductEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function but not from this
        // one, so it has to be tested before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_ID = QStringLiteral("SUPER1");
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        session.Signed_On = true;
        session.ReportPath = reportsFolder();
        // The installed pointer refers to a member of this fixture, so TearDown has to withdraw it
        // before the fixture is destroyed.
        installSession(&session);
        ASSERT_TRUE(signOnAs(QStringLiteral("SUPER1")));
        // A raw pointer is handed over while the fixture keeps its own handle; TearDown sets it
        // back to null before the base class ends its part.
        installWorkingDatabase(db.get());
        pickers::setSessionValuesForTest({});
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // Several tests check focus, visibility or positions, which mean little until the window
        // is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The frame goes first, with the screens in it, while session and database are still
        // installed for whatever the screens do as they close.
        frame.reset();
        // Objects released with deleteLater wait for an event loop, and none runs here, so their
        // deferred deletes are delivered explicitly before the session and database are withdrawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // The source tree's report templates.

    static QString reportsFolder() { return QStringLiteral(WMS_SOURCE_DIR "/reports"); }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // Finds the tab by the key in its data and not by position. An unknown key leaves the page as
    // it was without an error, so a test that depends on the change checks tabKey afterwards.
    static void page(frmProduct *form, const QString &key)
    {
        for (int i = 0; i < form->findChild<QTabBar *>(QStringLiteral("tabPage"))->count(); ++i)
            if (form->findChild<QTabBar *>(QStringLiteral("tabPage"))->tabData(i).toString() == key)
                form->findChild<QTabBar *>(QStringLiteral("tabPage"))->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    // No mouse is involved: the current cell is set and the clicked signal emitted by hand, in
    // that order, so a handler that reads the current row finds the right one. Row 0 is the
    // heading, so data starts at row 1.
    static void click(FlexGrid *grid, int row)
    {
        grid->setRow(row);
        grid->setCol(0);
        emit grid->clicked(grid->model()->index(row, 0));
        QCoreApplication::processEvents();
    }

    // Fails when the text is not in the list. A fatal assertion in a helper ends the helper alone;
    // the calling test carries on with the failure recorded.
    static void select(QComboBox *box, const QString &text)
    {
        ASSERT_TRUE(Find_In_List(text, box)) << text.toStdString();
    }

    // Enters one lower level: packing, quantity and unit typed, the rest from Calculate.
    void calculatedLevel(frmProduct *form, const QString &unit, const QString &qty)
    {
        // Off once a level is written; offered as soon as the next level's
        // quantity and unit are given, whichever box holds the focus.
        ASSERT_FALSE(form->findChild<QPushButton *>(QStringLiteral("cmdAutoCalcDim"))->isEnabled());
        form->findChild<QLineEdit *>(QStringLiteral("txtQty"))->setText(qty);
        select(form->findChild<QComboBox *>(QStringLiteral("cboUnit")), unit);
        ASSERT_TRUE(form->findChild<QPushButton *>(QStringLiteral("cmdAutoCalcDim"))->isEnabled()) << form->basicPage()->lastWrittenRow().unit.toStdString();
        // Calculate fills in the sizes and addUnit then writes the level to the grid. The other
        // way round, addUnit would find blank sizes and refuse the level.
        form->basicPage()->autoCalculate();
        form->basicPage()->addUnit();
    }

    // The tag decides the mode: the default opens the screen for maintenance, g_fQryProduct opens
    // it for looking only. The cast yields null when no product screen came back, so callers check
    // the result before using it.
    frmProduct *openProduct(const QString &tag = QStringLiteral("g_fItem"))
    {
        auto *form = dynamic_cast<frmProduct *>(
            Open_Screen(QStringLiteral("frmProduct"), QStringLiteral("mnuItem"), QStringLiteral("Products"), tag));
        QCoreApplication::processEvents();
        return form;
    }

    // The screen with a stored item shown.
    frmProduct *openItem(const QString &client, const QString &item)
    {
        auto *form = openProduct();
        if (!form)
            return nullptr;
        // The client is filled before the item because an item code is looked up within its
        // client.
        form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(client);
        form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(item);
        form->cmdGet();
        QCoreApplication::processEvents();
        return form;
    }

    // Both the session and the message script outlive the screens, since TearDown resets the frame
    // before the members are destroyed.
    SessionData session;
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

// One long story in which each stage uses what the stage before stored: the units feed the
// pickface and barcode lists, the barcode finds the item again, and the pickface blocks the
// removal of its unit.
TEST_F(ProductEndToEndDbTest, ANewItemFromCodeToPartnerCodes)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->tabKey(), QStringLiteral("BASIC"));
    ASSERT_EQ(form->findChild<QTabBar *>(QStringLiteral("tabPage"))->count(), 8);

    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("NEW-ITEM"));
    // The question comes up inside cmdGet, so the Yes has to be waiting before the call.
    messages.answer(Msg::Yes);
    form->cmdGet();
    ASSERT_TRUE(messages.texts().contains(QStringLiteral("Add new item code?")));
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboPacking"))->currentText(), QStringLiteral("PALLET"));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtQty"))->text(), QStringLiteral("40"));
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboUnit"))->currentText(), QStringLiteral("CTN"));

    form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->setEditText(QStringLiteral("New Granola 750g"));
    form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->AddItem(QStringLiteral("A"));
    // Adding the zone straight to the grid goes round the page's own button, so the unit frame has
    // to be told the new row count by hand before it opens for entry.
    form->basicPage()->Enable_UOM_Frame(form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->Rows());
    ASSERT_TRUE(form->findChild<QGroupBox *>(QStringLiteral("fraUOM"))->isEnabled());

    form->basicPage()->addUnit(); // the pallet as the defaults gave it
    // Heading plus pallet. The messages are joined into the failure text because a refused level
    // explains itself there.
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboPacking"))->currentText(), QStringLiteral("CTN"));
    calculatedLevel(form, QStringLiteral("EA"), QStringLiteral("12"));
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 3) << messages.texts().join(u'|').toStdString();
    // Row 2 is the carton and column 3 its height. The 438 was not typed: it is what Calculate
    // worked out from the pallet level above.
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->TextMatrix(2, 3), QStringLiteral("438"));
    // After the pallet the screen moved on to CTN by itself; for the loose level the test picks
    // the packing, since the helper gives only quantity and unit.
    select(form->findChild<QComboBox *>(QStringLiteral("cboPacking")), QStringLiteral("EA"));
    calculatedLevel(form, QStringLiteral("EA"), QStringLiteral("1"));
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 4) << messages.texts().join(u'|').toStdString();

    form->cmdSave();
    EXPECT_EQ(scalar("select description from product_master where item_no = 'NEW-ITEM'"), QStringLiteral("New Granola 750g"))
        << messages.texts().join(u'|').toStdString();
    // The three levels are joined in sequence order, so one comparison covers their content,
    // number and order. Each level's unit is the packing of the next, and the last, EA:1:EA, holds
    // one of itself.
    EXPECT_EQ(scalar("select string_agg(packing || ':' || pkg_qty::text || ':' || uom, ',' order by seq_no) from product_uom "
                     "where item_no = 'NEW-ITEM'"),
              QStringLiteral("PALLET:40:CTN,CTN:12:EA,EA:1:EA"));
    EXPECT_EQ(scalar("select string_agg(zone, ',') from product_zoning where item_no = 'NEW-ITEM'"), QStringLiteral("A"));
    // A brand-new item has no history whose units could be corrected: not asked.
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("Update transactions history's UOM dimensions and weight?")))
        << messages.texts().join(u'|').toStdString();
    // The save reloads the item.
    EXPECT_FALSE(form->newItem());
    // Three units and one zone, each with its heading, must come back from the database and not
    // merely remain from the entry.
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 4);
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->Rows(), 2);
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->currentText(), QStringLiteral("New Granola 750g"));

    // A pickface in the loose unit.
    page(form, QStringLiteral("PICKFACE"));
    ASSERT_EQ(form->tabKey(), QStringLiteral("PICKFACE"));
    select(form->findChild<QComboBox *>(QStringLiteral("cboWarehouse")), QStringLiteral("WH01"));
    form->findChild<QComboBox *>(QStringLiteral("cboLocation"))->setEditText(QStringLiteral("P-01-02"));
    // The choice of EA matters later: this pickface is the reason the loose unit cannot be taken
    // off the item.
    select(form->findChild<QComboBox *>(QStringLiteral("cboPickUOM")), QStringLiteral("EA"));
    form->findChild<QLineEdit *>(QStringLiteral("txtMaxQty"))->setText(QStringLiteral("120"));
    form->findChild<QLineEdit *>(QStringLiteral("txtReplenish"))->setText(QStringLiteral("24"));
    form->cmdSave();
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdPickLocation"))->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar("select pick_uom from product_pickface where item_no = 'NEW-ITEM'"), QStringLiteral("EA"));

    // A barcode, saved with the page's Save: refused, and kept on screen, until its pack unit is chosen
    // from the item's own units.
    page(form, QStringLiteral("INVENTORY2"));
    // The barcode and its equivalent are given but no pack unit, so the first save has exactly one
    // thing left to refuse.
    form->findChild<QLineEdit *>(QStringLiteral("txtBarcode"))->setText(QStringLiteral("4000000000017"));
    form->findChild<QLineEdit *>(QStringLiteral("txtUnitEquivalent"))->setText(QStringLiteral("1"));
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboPackUom"))->count(), 3) << "the item's units are offered before any barcode row is clicked";
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboPackUom"))->currentText(), QString());
    messages.clear();
    form->cmdSave();
    // The refusal is checked in three places: the message, the empty table and the barcode still
    // standing in its box.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select the Pack UOM of the barcode."));
    EXPECT_EQ(scalar("select count(*) from product_barcode where barcode = '4000000000017'"), QStringLiteral("0"));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtBarcode"))->text(), QStringLiteral("4000000000017"));
    select(form->findChild<QComboBox *>(QStringLiteral("cboPackUom")), QStringLiteral("EA"));
    form->cmdSave();
    EXPECT_EQ(scalar("select item_no || ':' || pack_uom from product_barcode where barcode = '4000000000017'"),
              QStringLiteral("NEW-ITEM:EA"))
        << messages.texts().join(u'|').toStdString();

    // A supplier code.
    page(form, QStringLiteral("SUPPLIER"));
    form->findChild<QComboBox *>(QStringLiteral("cboCodeOwner"))->setEditText(QStringLiteral("SUNFOODS"));
    form->findChild<QLineEdit *>(QStringLiteral("txtxRef"))->setText(QStringLiteral("SF-GRAN-750"));
    form->findChild<QLineEdit *>(QStringLiteral("txtXRefDescr"))->setText(QStringLiteral("Granola 750 g"));
    form->findChild<QComboBox *>(QStringLiteral("cboRefCurrency"))->setEditText(QStringLiteral("SGD"));
    form->findChild<QLineEdit *>(QStringLiteral("txtUnitPrice"))->setText(QStringLiteral("3.2"));
    form->findChild<QLineEdit *>(QStringLiteral("txtLeadTime"))->setText(QStringLiteral("10"));
    form->cmdSave();
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdStockOwner"))->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdStockOwner"))->TextMatrix(1, 2), QStringLiteral("SF-GRAN-750"));

    // The barcode typed as the item.
    page(form, QStringLiteral("BASIC"));
    // The whole clear removes the item shown, so the client is typed again and the item found
    // below can come only from the barcode lookup.
    form->cmdClear();
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("4000000000017"));
    form->cmdGet();
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Required code is a barcode of NEW-ITEM")));
    // The barcode typed in the item box is replaced by the code of the item it belongs to.
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboItem"))->currentText(), QStringLiteral("NEW-ITEM"));
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 4);

    // The pickface's unit cannot be removed.
    click(form->findChild<FlexGrid *>(QStringLiteral("grdUOM")), 3);
    ASSERT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboPacking"))->currentText(), QStringLiteral("EA"));
    form->basicPage()->removeUnit();
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 4);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("pickface")));

    // F6 leaves none of the last item's unit row in the (disabled) unit boxes.
    ASSERT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboUnit"))->currentText(), QStringLiteral("EA"));
    form->cmdClear();
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboPacking"))->currentText(), QString());
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboUnit"))->currentText(), QString());
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtQty"))->text(), QString());
}

TEST_F(ProductEndToEndDbTest, ASaveRefusedAtItsUnitStepStoresNothing)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("CEREAL-500"));
    form->cmdGet();
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 4);
    // Carton made the loose unit: the loose unit EA (stock, pickface) would go.
    form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->RemoveItem(3);
    // Columns 1 and 2 are quantity and unit. Row 2 therefore reads CTN, 1, CTN, which closes the
    // list as a loose level in the same way EA, 1, EA did.
    form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->setTextMatrix(2, 1, QStringLiteral("1"));
    form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->setTextMatrix(2, 2, QStringLiteral("CTN"));
    // Description and zone are changed as well, so the checks below show that a failure at the
    // units also keeps back the other parts of the same save.
    form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->setEditText(QStringLiteral("Changed description"));
    form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->AddItem(QStringLiteral("B"));
    form->cmdSave();
    // All three tables are read: the old description, the three old units, and zones A and P
    // without the B just added.
    EXPECT_EQ(scalar("select description from product_master where item_no = 'CEREAL-500'"),
              QStringLiteral("Crunchy Oat Cereal 500g"));
    EXPECT_EQ(scalar("select count(*) from product_uom where item_no = 'CEREAL-500'"), QStringLiteral("3"));
    EXPECT_EQ(scalar("select string_agg(zone, ',' order by seq_no) from product_zoning where item_no = 'CEREAL-500'"),
              QStringLiteral("A,P"));
    // The refusal is shown and the edits stay on the screen.
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("in use")));
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->currentText(), QStringLiteral("Changed description"));
    // The heading and the two levels left after the edit; a reload would have brought back four
    // rows.
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 3);
}

// A pallet level made to hold more cartons than it has room for is refused
// by the save for its cartons, and again by every save after it until it is
// put right: the edit stays on the screen and nothing of it is stored.
TEST_F(ProductEndToEndDbTest, AUnitRefusedForItsSizeIsRefusedOnEverySave)
{
    auto *form = openItem(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    ASSERT_NE(form, nullptr);
    auto *units = form->findChild<FlexGrid *>(QStringLiteral("grdUOM"));
    ASSERT_EQ(units->Rows(), 4);
    ASSERT_EQ(units->TextMatrix(1, 0), QStringLiteral("PALLET"));
    const QString stored = QStringLiteral("select string_agg(packing || ':' || pkg_qty::text, ',' order by seq_no) "
                                          "from product_uom where item_no = 'CEREAL-500'");
    // Taken before the edit, so each refused save is compared with what this database really held
    // and not with a figure written into the test.
    const QString storedUnits = scalar(stored);
    click(units, 1);
    form->findChild<QLineEdit *>(QStringLiteral("txtQty"))->setText(QStringLiteral("4000"));
    messages.clear();
    // The page accepts the larger quantity into the grid; the size check that refuses it belongs
    // to the save.
    form->basicPage()->addUnit();
    ASSERT_EQ(units->TextMatrix(1, 1), QStringLiteral("4000")) << messages.texts().join(u'|').toStdString();
    // The second pass matters: a first refusal that marked the units as unchanged would let the
    // next save go through without checking them.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        messages.clear();
        form->cmdSave();
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Invalid dimensions (")))
            << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(stored), storedUnits);
        EXPECT_EQ(units->TextMatrix(1, 1), QStringLiteral("4000")) << "the refused edit stays";
    }
}

// Blank size boxes are said together, once; the refusals leave the screen's
// boxes where they were (no band opens at its top or left).
TEST_F(ProductEndToEndDbTest, BlankSizesAreSaidTogetherAndTheRefusalsMoveNothing)
{
    auto *form = openItem(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    ASSERT_NE(form, nullptr);
    auto *units = form->findChild<FlexGrid *>(QStringLiteral("grdUOM"));
    ASSERT_EQ(units->Rows(), 4);
    // Qt reports a focus widget just for the active window, and the focus is checked further down.
    QApplication::setActiveWindow(form->window());
    auto *client = form->findChild<QComboBox *>(QStringLiteral("cboClient"));
    // Positions are measured against the main frame before any refusal, so a shift of the form
    // inside the frame shows as well as a shift inside the form.
    const QPoint clientAt = client->mapTo(frame.get(), QPoint(0, 0));
    const QRect formAt = QRect(form->mapTo(frame.get(), QPoint(0, 0)), form->size());
    click(units, 2);
    // All four measures of the carton are emptied, so a page that stopped at the first blank would
    // be caught by the message text below.
    for (const char *box : {"txtHeight", "txtWidth", "txtDepth", "txtWeight"})
        form->findChild<QLineEdit *>(QString::fromLatin1(box))->clear();
    messages.clear();
    form->basicPage()->addUnit();
    QCoreApplication::processEvents();
    // One box carries all four lines. Weight is named first, and the focus is expected in that
    // same box.
    ASSERT_EQ(messages.boxes().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts().constFirst(),
              QStringLiteral("Weight (kg) is needed for every unit.\r\nHeight (mm) is needed for every unit.\r\n"
                             "Width (mm) is needed for every unit.\r\nDepth (mm) is needed for every unit.\r\n"
                             "Type them, or press Calculate to work them out from the unit above."));
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QLineEdit *>(QStringLiteral("txtWeight")));
    // The carton's height is still in the grid although its edit box is blank.
    EXPECT_EQ(units->TextMatrix(2, 3).isEmpty(), false) << "the refused level wrote nothing";
    // Refused a second time, so that a layout change that appears on repetition is caught too.
    form->basicPage()->addUnit();
    QCoreApplication::processEvents();
    EXPECT_EQ(client->mapTo(frame.get(), QPoint(0, 0)), clientAt);
    EXPECT_EQ(QRect(form->mapTo(frame.get(), QPoint(0, 0)), form->size()), formAt);
}

// The code of a stored item typed and left shows the item as stored (its
// units, zones and description) with no Find, and Save then saves it without
// asking to show it; a barcode of it shows the item; a code that names no
// item begins a new one, the label red and nothing read.
TEST_F(ProductEndToEndDbTest, AStoredItemTypedAndLeftShowsAsStoredAndANewCodeBeginsANewItem)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    auto *itemBox = form->findChild<QComboBox *>(QStringLiteral("cboItem"));
    auto *units = form->findChild<FlexGrid *>(QStringLiteral("grdUOM"));
    auto *label = form->findChild<QLabel *>(QStringLiteral("lblItemCode"));
    // Setting the text from code does not count as leaving the box, so the line edit's signal is
    // emitted by hand; that is what starts the lookup.
    const auto typeAndLeave = [&](const QString &code) {
        itemBox->setEditText(code);
        emit itemBox->lineEdit()->editingFinished();
        QCoreApplication::processEvents();
    };
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    // Stored behind the screen's back, to give the second case a barcode that leads to the same
    // item.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into product_barcode (client, item_no, barcode, pack_uom, created_by) "
        "values ('ACME', 'CEREAL-500', '4000000000024', 'EA', 'SUPER1')")));
    const struct
    {
        const char *typed, *shown;
    } stored[] = {{"CEREAL-500", "CEREAL-500"}, {"4000000000024", "CEREAL-500"}};
    for (const auto &c : stored) {
        SCOPED_TRACE(c.typed);
        // Cleared before each code, so the second pass cannot succeed on what the first one left
        // on the screen.
        form->cmdClear();
        form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
        messages.clear();
        typeAndLeave(QString::fromLatin1(c.typed));
        EXPECT_EQ(itemBox->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->currentText(),
                  scalar("select description from product_master where item_no = 'CEREAL-500'"));
        EXPECT_EQ(units->Rows(), 4);
        // The heading with the stored zones A and P.
        EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->Rows(), 3);
        EXPECT_FALSE(form->newItem());
        EXPECT_TRUE(label->styleSheet().isEmpty()) << "the label in its normal colour";
    }
    messages.clear();
    form->cmdSave();
    // Had the screen taken the loaded item for a new one, the save would have come across the
    // stored code and said so.
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("already exists"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(units->Rows(), 4) << messages.texts().join(u'|').toStdString();

    form->cmdClear();
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    messages.clear();
    typeAndLeave(QStringLiteral("NEW-CODE-9"));
    EXPECT_TRUE(form->newItem());
    EXPECT_EQ(label->styleSheet(), QStringLiteral("color: red"));
    // The heading alone: no unit of the item shown before is carried into the new one.
    EXPECT_EQ(units->Rows(), 1);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// A unit row clicked shows in its edit boxes every digit the grid shows, and
// leaving a size box works the volume out again without cutting it to the
// volume format's decimals.
TEST_F(ProductEndToEndDbTest, AUnitRowShowsEveryDigitOfTheGridAndTheVolumeIsNeverCut)
{
    // Written to the table before the item is opened, so a weight with three decimals has to pass
    // through loading, the grid and the edit box.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_uom set weight = 0.012 where client = 'ACME' and item_no = 'CEREAL-500' and packing = 'EA'")));
    auto *form = openItem(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    ASSERT_NE(form, nullptr);
    auto *units = form->findChild<FlexGrid *>(QStringLiteral("grdUOM"));
    ASSERT_EQ(units->Rows(), 4);
    // Pairs each grid column with its edit box: 1 quantity, 3 height, 4 width, 5 depth, 7 weight.
    const QList<std::pair<int, const char *>> boxes{{1, "txtQty"}, {3, "txtHeight"}, {4, "txtWidth"}, {5, "txtDepth"},
                                                    {7, "txtWeight"}};
    for (int r = 1; r < units->Rows(); ++r) {
        click(units, r);
        // The grid text is trimmed first, so padding for display does not count as a difference
        // between grid and box.
        for (const auto &[col, name] : boxes)
            EXPECT_EQ(form->findChild<QLineEdit *>(QString::fromLatin1(name))->text(), units->TextMatrix(r, col).trimmed())
                << "row " << r << " " << name;
    }
    EXPECT_EQ(units->TextMatrix(3, 7).trimmed(), QStringLiteral("0.012")) << "the stored weight's digits in the grid";
    // The carton: 360 x 300 x 240 mm is 0.02592 m3, whatever the volume format's decimals.
    click(units, 2);
    // In figures, 360 x 300 x 240 is 25,920,000 cubic mm, and divided by 1,000,000,000 that is
    // 0.02592 cubic metres. Rounded to three decimals it would read 0.026.
    auto *volume = form->findChild<QLineEdit *>(QStringLiteral("txtVolume"));
    EXPECT_EQ(volume->text(), QStringLiteral("0.02592"));
    // Leaving the height box unchanged makes the page work the volume out again, so the same
    // figure must come from the calculation as came from the click.
    emit form->findChild<QLineEdit *>(QStringLiteral("txtHeight"))->editingFinished();
    EXPECT_EQ(volume->text(), QStringLiteral("0.02592"));
}

// The same screen opened for looking: its frames are disabled, and neither Save nor Delete may
// reach the database from the pages tried.
TEST_F(ProductEndToEndDbTest, TheQueryModeChangesNothing)
{
    auto *form = openProduct(QStringLiteral("g_fQryProduct"));
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("RICE-5KG"));
    form->cmdGet();
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->currentText(), QStringLiteral("Jasmine Rice 5kg"));
    EXPECT_FALSE(form->findChild<QGroupBox *>(QStringLiteral("fraBasic"))->isEnabled());
    EXPECT_FALSE(form->findChild<QGroupBox *>(QStringLiteral("fraWarranty"))->isEnabled());
    EXPECT_FALSE(form->findChild<QGroupBox *>(QStringLiteral("fraInventory2"))->isEnabled());
    EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("cmdFileAttachment"))->isEnabled());
    EXPECT_EQ(form->toolbarLetters(), QStringLiteral("CGO"));
    // Casting the whole row to text and hashing it lets one comparison cover all its columns,
    // whichever of them a save might touch.
    const QString before = scalar("select md5(p::text) from product_master p where item_no = 'RICE-5KG'");
    // A disabled frame stops the user but not code, so this puts a real difference on the screen.
    // Save itself then has to hold it back.
    form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->setEditText(QStringLiteral("Changed"));
    for (const char *key : {"BASIC", "INVENTORY", "INVENTORY2", "PICKFACE", "SUPPLIER", "UDF", "WARRANTY"}) {
        page(form, QString::fromLatin1(key));
        // A Yes is queued before each call, so a question that did come up would be agreed to and
        // could not be what protects the data.
        messages.answer(Msg::Yes);
        form->cmdSave();
        messages.answer(Msg::Yes);
        form->cmdDelete();
    }
    EXPECT_EQ(scalar("select md5(p::text) from product_master p where item_no = 'RICE-5KG'"), before);
    // The row hash does not cover the unit table, so the three units are counted separately.
    EXPECT_EQ(scalar("select count(*) from product_uom where item_no = 'RICE-5KG'"), QStringLiteral("3"));
}

// Every field of the record, set on the screen, saved, read back after a Get.
TEST_F(ProductEndToEndDbTest, EveryRecordFieldRoundTrips)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("RICE-5KG"));
    form->cmdGet();
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 4);
    // The second serial tab is chosen before the save; its index is compared at the end, so this
    // choice has to survive the save and the Get too.
    form->findChild<QTabBar *>(QStringLiteral("tabSerial"))->setCurrentIndex(1);
    // Columns of plain text that may hold letters; other text fields get a bare number, since they
    // may be numeric in the table.
    const QStringList textColumns = {"pallet_config", "un_code", "hazchem_code", "ship_packing", "humidity", "item_version"};
    const QStringList readOnly = {"txtCreateBy", "txtCreateDate", "txtLastUpdate", "txtUpdateBy"};
    // The classification boxes take codes of their lists: codes those lists hold.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into parameter (param_group, param_code, param_desc) values ('Sub Category', 'SUB-RT', 'Round trip'), "
        "('Category 1', 'C1-RT', 'Round trip'), ('Category 2', 'C2-RT', 'Round trip'), ('Category 3', 'C3-RT', 'Round trip'), "
        "('Category 4', 'C4-RT', 'Round trip'), ('Category 5', 'C5-RT', 'Round trip') on conflict do nothing")));
    // Boxes that need a particular value, such as an existing item, a listed code or a factor
    // below one. The remaining boxes get a numbered value in the loop.
    const QHash<QString, QString> fixed = {{"cboProductClass", "SET"}, {"cboStatus", "OBSOLETE"}, {"cboGrade", "B"},
                                           {"txtNestingFactor", "0.5"}, {"cboSubstitute", "JUICE-1L"},
                                           {"cboItemDescription", "Rice, round trip"}, {"cboCurrency", "SGD"},
                                           {"cboOriginCountry", "MY"}, {"cboBrand", "SUNNY"}, {"cboCategory", "GRAIN"},
                                           {"cboSubCategory", "SUB-RT"}, {"cboSubCategory1", "C1-RT"},
                                           {"cboSubCategory2", "C2-RT"}, {"cboSubCategory3", "C3-RT"},
                                           {"cboSubCategory4", "C4-RT"}, {"cboSubCategory5", "C5-RT"},
                                           {"cboABCclass", "B"}, {"cboBillingGrp", "COLD"}};
    QHash<QString, QString> expected;
    int n = 0;
    // Flags first: their click rules empty or fill the boxes that follow them.
    for (const auto &f : master::Product_Fields)
        if (f.kind == master::FieldKind::Flag) {
            auto *box = qobject_cast<QCheckBox *>(form->findChild<QWidget *>(QString::fromLatin1(f.control)));
            ASSERT_NE(box, nullptr) << f.control;
            // All flags are ticked, so none can match just because it was left unticked.
            box->setChecked(true);
            expected.insert(QString::fromLatin1(f.control), QStringLiteral("Y"));
        }
    for (const auto &f : master::Product_Fields) {
        const QString name = QString::fromLatin1(f.control);
        if (f.kind == master::FieldKind::Flag || readOnly.contains(name))
            continue;
        // Counted for each field handled, including those with a fixed value, so the numbers do
        // not repeat.
        ++n;
        QString value = fixed.value(name);
        // For the seventh field, a text box gets 7 when its column is not in textColumns; a listed
        // text column or another kind of field gets V7.
        if (value.isEmpty())
            value = f.kind == master::FieldKind::Text && !textColumns.contains(QString::fromLatin1(f.column))
                        ? QString::number(n)
                        : QStringLiteral("V%1").arg(n);
        // This box takes a number although its kind would have given it the V form.
        if (name == QLatin1String("cboPickSeq"))
            value = QString::number(n);
        QWidget *w = form->findChild<QWidget *>(name);
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->setText(value);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            Set_Combo_Text(combo, value);
        // Entered even when the control is neither a line edit nor a combo. Such a field would
        // then read back as empty below and fail, where skipping it would hide it.
        expected.insert(name, value);
    }
    form->cmdSave();
    ASSERT_EQ(scalar("select description from product_master where item_no = 'RICE-5KG'"), QStringLiteral("Rice, round trip"))
        << messages.texts().join(u'|').toStdString();
    // Blanked on the screen, so the text found after the Get must have come from the database.
    form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->setEditText(QString());
    form->cmdGet();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QWidget *w = form->findChild<QWidget *>(it.key());
        QString shown;
        if (auto *box = qobject_cast<QLineEdit *>(w))
            shown = box->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            shown = combo->currentText();
        else if (auto *flag = qobject_cast<QCheckBox *>(w))
            shown = flag->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        EXPECT_EQ(shown, it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(form->findChild<QTabBar *>(QStringLiteral("tabSerial"))->currentIndex(), 1);
    // Both boxes hold different numbers, so the joined pair would come out reversed if the two
    // prices were stored in each other's column. The screen check above could not see that, since
    // a double swap reads back correctly.
    EXPECT_EQ(scalar("select dealer_price::text || '/' || export_price::text from product_master where item_no = 'RICE-5KG'"),
              expected.value("txtDealer") + u'/' + expected.value("txtExport"))
        << "the Dealer box holds the dealer price, the Export box the export price";
}

// The INVENTORY page keeps its fields in captioned frames; the dangerous goods
// frame shows the stored IMO label picture from the help folder; a Get takes
// the item box out of the tab order and the whole clear puts it back.
TEST_F(ProductEndToEndDbTest, TheInventoryFramesTheImoLabelAndTheItemBoxTabStop)
{
    // The folder and its picture last until the end of the test, which is as long as the screen
    // needs them.
    QTemporaryDir help;
    QImage label(16, 16, QImage::Format_RGB32);
    label.fill(Qt::red);
    ASSERT_TRUE(label.save(help.filePath(QStringLiteral("imo3.png"))));
    // The help path is set before the item is loaded, since the label file stored with the item is
    // a bare name to be found in that folder.
    session.HelpPath = help.path();
    // Grade B and status OBSOLETE differ from the configured A and ACTIVE, so the checks on an
    // unknown code can tell defaults from leftovers.
    ASSERT_TRUE(testDb->adminExec("update product_master set dg_flag = 'Y', imo_class = '3', imo_label_file = 'imo3.png', "
                                  "default_grade = 'B', status = 'OBSOLETE' where client = 'ACME' and item_no = 'RICE-5KG'"));
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);

    // Each row gives a frame, its caption and some of the controls it must hold. Two frames have
    // no caption; fraDG explains itself with a tooltip.
    const struct
    {
        QGroupBox *frame;
        const char *caption;
        QStringList controls;
    } frames[] = {
        {form->findChild<QGroupBox *>(QStringLiteral("fraGrouping")), "Product Classification", {"cboBrand", "cboProdGrp", "cboSubCategory5", "cmdPGSizeColorClass"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraQA")), "Quality Assurance", {"txtSample", "txtTolerance", "txtQuarantineDay"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraSellingPrices")), "Selling Prices", {"txtRetail", "txtDealer", "txtExport"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraDG")), "", {"chkDGflag", "txtUNcode", "txtHazChemCode", "cboIMOclass", "imgIMOLabel"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraTemperature")), "Ship Packing", {"txtShipPacking", "mskHumidity"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraStockPreservation")), "Stock Preservation", {"cboPreserveID", "txtPreserveNo", "cboPreservePeriod"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraDutyParam")), "Duty Calculation Parameters", {"txtContent", "txtPercentage", "txtDutyRate"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraAlternateName")), "Alternate Language Item Description", {"cboLanguage", "txtAlternateDescr"}},
        {form->findChild<QGroupBox *>(QStringLiteral("fraUpdatedBy")), "", {"txtCreateDate", "txtUpdateBy", "txtLastCycleCount", "txtNextCycleCount"}},
    };
    for (const auto &f : frames) {
        EXPECT_EQ(f.frame->title(), QString::fromUtf8(f.caption)) << f.frame->objectName().toStdString();
        // Ancestry is tested and not direct parentage, so layouts may put further containers
        // between the page, the frame and the control.
        EXPECT_TRUE(form->findChild<QGroupBox *>(QStringLiteral("fraInventory"))->isAncestorOf(f.frame)) << f.frame->objectName().toStdString();
        for (const QString &name : f.controls) {
            auto *w = form->findChild<QWidget *>(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_TRUE(f.frame->isAncestorOf(w)) << name.toStdString() << " outside " << f.frame->objectName().toStdString();
        }
    }
    EXPECT_EQ(form->findChild<QGroupBox *>(QStringLiteral("fraDG"))->toolTip(), QStringLiteral("Dangerous Goods attributes"));
    EXPECT_EQ(form->findChild<QFrame *>(QStringLiteral("picIMOLabel"))->toolTip(), QStringLiteral("IMO Class Label"));
    // The WARRANTY page: periods in their frame, the model box and the spare parts grid laid out.
    auto *periods = form->findChild<QGroupBox *>(QStringLiteral("fraWarrantyPeriods"));
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(periods->title(), QStringLiteral("Warranty Periods and Key Components"));
    EXPECT_TRUE(periods->isAncestorOf(form->findChild<QLineEdit *>(QStringLiteral("txtKeyExt"))));
    EXPECT_TRUE(periods->isAncestorOf(form->findChild<QLineEdit *>(QStringLiteral("txtKeyComponent"))));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtModel"))->maxLength(), 80);
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdPartList"))->Cols(), 3);
    EXPECT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdPartList"))->FixedCols(), 1);

    // The tab stop is one bit of the focus policy. Testing that bit leaves click focus out of the
    // question.
    EXPECT_TRUE(form->findChild<QComboBox *>(QStringLiteral("cboItem"))->focusPolicy() & Qt::TabFocus);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("RICE-5KG"));
    form->cmdGet();
    // The tag holds the file name and the pixmap the loaded picture, so both are checked: a name
    // can be set even when the image is not found.
    EXPECT_EQ(Tag(form->findChild<QLabel *>(QStringLiteral("imgIMOLabel"))), QStringLiteral("imo3.png"));
    EXPECT_FALSE(form->findChild<QLabel *>(QStringLiteral("imgIMOLabel"))->pixmap().isNull()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("cboIMOclass"))->isEnabled());
    EXPECT_FALSE(form->findChild<QComboBox *>(QStringLiteral("cboItem"))->focusPolicy() & Qt::TabFocus);
    ASSERT_EQ(static_cast<QComboBox *>(form->findChild<QWidget *>(QStringLiteral("cboGrade")))->currentText(), QStringLiteral("B"));

    // A code that is no item shows nothing of the last item: no IMO picture, and class, status, grade and
    // currency from the defaults, as a new item is saved with them.
    EXPECT_EQ(scalar("select currency from product_master where client = 'ACME' and item_no = 'RICE-5KG'"),
              QStringLiteral("SGD"));
    const auto shown = [form](const char *name) {
        return static_cast<QComboBox *>(form->findChild<QWidget *>(QString::fromLatin1(name)))->currentText();
    };
    // Moved away from the default class by hand, so that finding ASSEMBLY afterwards shows that
    // the box was really reset.
    Set_Combo_Text(static_cast<QComboBox *>(form->findChild<QWidget *>(QStringLiteral("cboProductClass"))), QStringLiteral("SET"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("NO-SUCH-ITEM"));
    messages.answer(Msg::Yes);
    form->cmdGet();
    EXPECT_EQ(Tag(form->findChild<QLabel *>(QStringLiteral("imgIMOLabel"))), QString());
    EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("imgIMOLabel"))->pixmap().isNull());
    EXPECT_EQ(shown("cboCurrency"), QString());
    EXPECT_EQ(shown("cboProductClass"), QStringLiteral("ASSEMBLY"));
    EXPECT_EQ(shown("cboGrade"), QStringLiteral("A")) << "the configured receipt grade";
    EXPECT_EQ(shown("cboStatus"), QStringLiteral("ACTIVE")) << "the configured product status";
    // Reading a code that names no item also takes the box out of the tab order; the whole clear
    // below is what restores it.
    EXPECT_FALSE(form->findChild<QComboBox *>(QStringLiteral("cboItem"))->focusPolicy() & Qt::TabFocus);

    form->cmdClear();
    EXPECT_TRUE(form->findChild<QComboBox *>(QStringLiteral("cboItem"))->focusPolicy() & Qt::TabFocus);
}

// Units changed and saved: the history question, a second user's authorisation,
// and the receipt line received in the unit corrected, the outcome shown.
TEST_F(ProductEndToEndDbTest, TheUnitHistoryCorrectionIsAuthorisedAndChangesTheHistory)
{
    // The plain session is replaced for this test by a login object that carries an authorisation
    // level. It is local to the test, so the fixture's session is installed again before the end.
    LoginClass login;
    login.User_ID = session.User_ID;
    login.User_Group = session.User_Group;
    login.AccessLvl = session.AccessLvl;
    login.Signed_On = true;
    login.Authorisation_Level = 1;
    installSession(&login);
    QStringList asked;
    // Stands in for the prompt for a second user. It notes the action asked for and runs the real
    // check, returning the authoriser when accepted and an empty string when not.
    AuthoriserClass::setAsker([&asked](const QString &action, bool same) {
        asked << action;
        QString password = QStringLiteral("clerk1-demo");
        const auto check = AuthoriserClass::checkAuthoriser(QStringLiteral("CLERK1"), password, same, action);
        return check.accepted ? check.authoriserId : QString();
    });
    // A pallet of the item received before its pallet had measures; a carton
    // line measured on receipt.
    ASSERT_TRUE(testDb->adminExec(
        "insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, "
        "height, created_by) values ('ACME', 'RC00000001', 3, 'A0000009030', 'RICE-5KG', 'PALLET', 1, 200, null, "
        "'ADMIN'), ('ACME', 'RC00000001', 4, 'A0000009040', 'RICE-5KG', 'BOX', 10, 40, 310, 'ADMIN')"));
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("RICE-5KG"));
    form->cmdGet();
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->TextMatrix(1, 0), QStringLiteral("PALLET"));
    click(form->findChild<FlexGrid *>(QStringLiteral("grdUOM")), 1);
    // The pallet stored without measures shows none; all four are given.
    for (const char *box : {"txtHeight", "txtWidth", "txtDepth", "txtWeight"})
        EXPECT_EQ(form->findChild<QLineEdit *>(QString::fromLatin1(box))->text(), QString()) << box;
    // All four measures are needed, since addUnit refuses a level with a blank one.
    form->findChild<QLineEdit *>(QStringLiteral("txtHeight"))->setText(QStringLiteral("1500"));
    form->findChild<QLineEdit *>(QStringLiteral("txtWidth"))->setText(QStringLiteral("1200"));
    form->findChild<QLineEdit *>(QStringLiteral("txtDepth"))->setText(QStringLiteral("1000"));
    form->findChild<QLineEdit *>(QStringLiteral("txtWeight"))->setText(QStringLiteral("500"));
    form->basicPage()->addUnit();
    ASSERT_TRUE(form->basicPage()->unitsChanged()) << messages.texts().join(u'|').toStdString();
    // The two answers are used in the order queued: the first closes the notice of the update, the
    // second agrees to the history correction. Swapped, the question would be answered with Ok.
    messages.answer(Msg::Ok);  // "Item ... updated."
    messages.answer(Msg::Yes); // the history question
    form->cmdSave();
    // The function above refers to a local list, so it is taken out before that list goes.
    AuthoriserClass::setAsker({});
    installSession(&session);
    // One entry means the approval was asked for once, and under this name.
    EXPECT_EQ(asked, QStringList{QStringLiteral("UOM TRANSACTIONS CORRECTION")});
    EXPECT_EQ(scalar("select string_agg(coalesce(height::text, '-'), ',' order by line_no) from receipt_detail "
                     "where receipt_no = 'RC00000001' and item_no = 'RICE-5KG'"),
              QStringLiteral("1500,310"));
    // The count agrees with the lines inserted: the pallet line changed and the box line did not.
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Transactions history updated: 1 row changed.")))
        << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(form->basicPage()->unitsChanged());
}

// The demo items' stored units pass the save's own checks, so each can be
// saved again from the screen as it loads.
TEST_F(ProductEndToEndDbTest, TheDemoItemsUnitsPassTheSaveChecks)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    for (const auto &[client, item] : {std::pair{"ACME", "CEREAL-500"}, {"ACME", "JUICE-1L"}, {"ACME", "RICE-5KG"},
                                       {"CORAL", "TEE-BASIC"}, {"CORAL", "CAP-BASIC"}}) {
        form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QString::fromLatin1(client));
        form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QString::fromLatin1(item));
        form->cmdGet();
        // More than two rows means at least two units under the heading, so there is a real
        // hierarchy to check and not an empty grid that passes by default.
        ASSERT_GT(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 2) << item;
        // The nesting factor goes in with the rows because it takes part in the size rules. The
        // result holds a text when a rule is broken and no value when the units pass.
        const auto error = master::checkUomHierarchy(
            form->basicPage()->uomRows(), static_cast<QLineEdit *>(form->findChild<QWidget *>(QStringLiteral("txtNestingFactor")))->text());
        EXPECT_FALSE(error.has_value()) << item << ": " << error.value_or(QString()).toStdString();
        // Leaves no unit of this item on the screen before the next client and item are typed.
        form->cmdClear();
    }
}

// "Expiry Date" asks for the pre-alert when the user ticks it, not when an
// item is read that tracks expiry without a pre-alert.
TEST_F(ProductEndToEndDbTest, ThePreAlertIsAskedWhenExpiryIsTickedNotWhenTheItemIsRead)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    // The test needs an item that tracks expiry but has no pre-alert; one with a figure would give
    // no reason to ask in either case.
    ASSERT_EQ(scalar("select coalesce(expiry_prealert::text, '') from product_master where client = 'ACME' and item_no = 'CEREAL-500'"),
              QString());
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("CEREAL-500"));
    messages.clear();
    form->cmdGet();
    auto *expiry = form->findChild<QCheckBox *>(QStringLiteral("chkExpiry"));
    ASSERT_TRUE(expiry->isChecked());
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Pre-alert"))) << messages.texts().join(u'|').toStdString();

    // The user's untick and tick: asked, and the pre-alert box takes the focus.
    form->show();
    // Needed for the focus check at the end, because a box in an inactive window is not reported
    // as having the focus.
    QApplication::setActiveWindow(frame.get());
    // click() acts as the user does and emits clicked, which setting the box from code would not.
    // The item arrives ticked, so the first click unticks it and the second is the one that asks.
    expiry->click();
    ASSERT_FALSE(expiry->isChecked());
    // Cleared between the two clicks, so the exact text below belongs to the ticking alone.
    messages.clear();
    expiry->click();
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), "Please Specify Expiry Pre-alert (days).");
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget *>(QStringLiteral("txtPreAlert")));
}

// CEREAL-500's day counts are whole-number boxes that keep a fraction as
// typed for the save to refuse (Pre Alert and Shelf Life stored 1.5), and a unit's dimension that holds no number ("1.2.3", "-",
// ".") is said and kept when left (it was emptied unseen).
TEST_F(ProductEndToEndDbTest, DayCountsTakeWholeDaysAndABadDimensionIsSaidAndKept)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("CEREAL-500"));
    form->cmdGet();
    form->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("chkExpiry"))->isChecked());
    for (const char *name : {"txtPreAlert", "txtShelfLife"}) {
        SCOPED_TRACE(name);
        auto *box = form->findChild<QLineEdit *>(QString::fromLatin1(name));
        // These boxes have to be open for typing; the ticked expiry flag checked above goes with
        // that.
        ASSERT_TRUE(box && box->isEnabled());
        box->clear();
        box->setFocus();
        // Sent key by key, because text set from code would not pass through whatever limits the
        // typing. Dropping the point would turn one and a half days into 15.
        QTest::keyClicks(box, QStringLiteral("1.5"));
        // Kept as typed (never 15) for the save to refuse: a box of a whole number.
        EXPECT_EQ(box->text(), QStringLiteral("1.5"));
        EXPECT_TRUE(isWholeNumberBox(box));
    }
    // Each of these is built from characters a number may contain, so the entry as a whole has to
    // be judged when the box is left.
    for (const char *bad : {"1.2.3", "-", "."}) {
        SCOPED_TRACE(bad);
        auto *height = form->findChild<QLineEdit *>(QStringLiteral("txtHeight"));
        ASSERT_NE(height, nullptr);
        messages.clear();
        // Set from code and then left by an emitted signal, so this checks the test made on
        // leaving, apart from any limit on typing.
        height->setText(QString::fromLatin1(bad));
        emit height->editingFinished();
        EXPECT_EQ(height->text(), QString::fromLatin1(bad)) << "kept for correcting";
        ASSERT_EQ(messages.texts().size(), 1);
        // Just the ending is compared, which leaves the name of the box in the message open.
        EXPECT_TRUE(messages.texts().value(0).endsWith(QStringLiteral(" must be a number.")))
            << messages.texts().value(0).toStdString();
    }
}

// A client code typed into the client box and left with Tab is checked: an
// unknown one is said and kept for correcting but not used, so no item is
// read or offered as new under it; a known one stays.
TEST_F(ProductEndToEndDbTest, ATypedUnknownClientIsSaidAndNotUsed)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->show();
    QApplication::setActiveWindow(frame.get());
    auto *client = form->findChild<QComboBox *>(QStringLiteral("cboClient"));
    auto *item = form->findChild<QComboBox *>(QStringLiteral("cboItem"));
    client->setFocus();
    QCoreApplication::processEvents();
    // The text already in the box is selected, so the typed code replaces it and is not added to
    // it.
    client->lineEdit()->selectAll();
    messages.clear();
    QTest::keyClicks(client->lineEdit(), QStringLiteral("ZZZ"));
    // A real Tab key is sent, so the focus truly moves and the check made on leaving runs as it
    // does for a user.
    QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), "Client ZZZ not found.");
    EXPECT_EQ(client->currentText(), QStringLiteral("ZZZ")) << "kept for correcting";
    // The focus is expected back in the client box, where the code has to be corrected.
    EXPECT_TRUE(client->hasFocus());

    item->setEditText(QStringLiteral("NEW-ITEM-1"));
    messages.clear();
    // Find is tried while ZZZ still stands in the box. An offer to add the item here would start a
    // record under a client that does not exist.
    form->cmdGet();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Add new item code?"))) << messages.texts().join(u'|').toStdString();

    // The item is emptied before the second round, so the silence expected for ACME concerns the
    // client alone.
    item->setEditText(QString());
    client->setFocus();
    QCoreApplication::processEvents();
    client->lineEdit()->selectAll();
    messages.clear();
    QTest::keyClicks(client->lineEdit(), QStringLiteral("ACME"));
    QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(client->currentText(), QStringLiteral("ACME"));
}

// A member of a group limited to product group FOOD types an item of another
// group and leaves the box with Tab: its refusal is said as Find says it, the
// box is emptied and no new item is begun; Stock Query over such a code says
// the refusal too and queries nothing. An unknown code is still a new item.
TEST_F(ProductEndToEndDbTest, AnItemOutsideTheGroupsProductGroupsIsRefusedByTabAndStockQuery)
{
    // The fixture signs on in the group SUPERVISORS, so this one grant limits the user to product
    // group FOOD. It is stored before the screen opens.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y')")));
    const QString refusal = QStringLiteral("Error! User is not authorised for item TEE-BASIC of client CORAL.");
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->show();
    QApplication::setActiveWindow(frame.get());
    auto *client = form->findChild<QComboBox *>(QStringLiteral("cboClient"));
    auto *item = form->findChild<QComboBox *>(QStringLiteral("cboItem"));
    auto *caption = form->findChild<QLabel *>(QStringLiteral("lblItemCode"));
    // The client is typed and left with Tab like the item, so the item check below works with a
    // client that was accepted and not merely set.
    client->setFocus();
    QCoreApplication::processEvents();
    client->lineEdit()->selectAll();
    QTest::keyClicks(client->lineEdit(), QStringLiteral("CORAL"));
    QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    item->setFocus();
    QCoreApplication::processEvents();
    messages.clear();
    QTest::keyClicks(item->lineEdit(), QStringLiteral("TEE-BASIC"));
    QTest::keyClick(item->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The joined text must equal the refusal exactly, so neither a repeat nor a further message
    // gets by.
    EXPECT_EQ(messages.texts().join(u'|'), refusal);
    EXPECT_FALSE(form->newItem()) << "no new item is begun";
    EXPECT_FALSE(caption->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(item->currentText().isEmpty());

    // Stock Query over the code put back without Tab: the refusal, no query.
    bool queried = false;
    // Waits up to two seconds for a dialog. If the query opened after all, the handler notes it
    // and closes it, so the test fails at the check below and does not hang.
    handleNextModal([&queried](QWidget *modal) {
        queried = true;
        modal->close();
    }, 2000);
    // Setting the text does not leave the box, so the code stands there unchecked and the Stock
    // Query button has to refuse it itself.
    item->setEditText(QStringLiteral("TEE-BASIC"));
    messages.clear();
    form->findChild<QPushButton *>(QStringLiteral("cmdStock"))->click();
    QCoreApplication::processEvents();
    // No dialog is expected, so the handler is still waiting; it is withdrawn before it can catch
    // a later one.
    cancelPendingModalHandlers();
    EXPECT_FALSE(queried);
    EXPECT_EQ(messages.texts().join(u'|'), refusal);

    // An unknown code left by Tab is a new item, said by nothing.
    item->setEditText(QString());
    item->setFocus();
    QCoreApplication::processEvents();
    // Cleared so that the refusal from Stock Query is not counted against the unknown code.
    messages.clear();
    QTest::keyClicks(item->lineEdit(), QStringLiteral("NEW-ITEM-1"));
    QTest::keyClick(item->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->newItem());
}

// A supplier typed on an item's partner page and left shows its name as the
// list's choice does; an unknown one is said and leaves no name of the one
// before.
TEST_F(ProductEndToEndDbTest, ATypedPartnerShowsItsNameAndAnUnknownOneIsSaid)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->show();
    QApplication::setActiveWindow(frame.get());
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("CEREAL-500"));
    form->cmdGet();
    page(form, QStringLiteral("SUPPLIER"));
    auto *partner = form->findChild<QComboBox *>(QStringLiteral("cboCodeOwner"));
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("txtCodeOwner"));
    ASSERT_TRUE(partner->isVisible());
    // The empty text in the said column means that no message may come: joining an empty list
    // gives an empty string as well.
    const struct
    {
        const char *typed, *name, *said;
    } cases[] = {
        {"SUNFOODS", "Sun Foods Manufacturing", ""},
        {"NOSUCH", "", "Supplier NOSUCH not found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // A false name is put in first. The known supplier must replace it and the unknown one
        // must blank it, so a box left untouched fails in both cases.
        name->setText(QStringLiteral("a name shown before"));
        partner->setFocus();
        QCoreApplication::processEvents();
        // In the second pass the code of the first is still there and would otherwise run together
        // with the new one.
        partner->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(partner->lineEdit(), QString::fromLatin1(c.typed));
        QTest::keyClick(partner->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(name->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(c.said));
    }
}

// A numeric attribute is stored as the number typed, refused when it is no
// number (nothing stored, the entry kept), and removed when saved blank.
TEST_F(ProductEndToEndDbTest, ANumericAttributeIsANumberOrRefused)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("RICE-5KG"));
    form->cmdGet();
    page(form, QStringLiteral("UDF"));
    // Joining no rows gives null, which is turned into a dash. Thus "-" means that no value is
    // stored and cannot be mistaken for a stored 0 or an empty text.
    const auto stored = [this] {
        return scalar("select coalesce(string_agg(attr_value, ','), '-') from product_attribute_udf "
                      "where item_no = 'RICE-5KG' and attribute_code = 'SHELF_DEPTH'");
    };
    // Fills in the attribute by hand as a chosen row would: its code, its type in the tag of the
    // value box, and the value. The tag is what has the entry treated as a number.
    const auto save = [form](const char *value) {
        form->findChild<QLineEdit *>(QStringLiteral("txtUDFcode"))->setText(QStringLiteral("SHELF_DEPTH"));
        setTag(form->findChild<QComboBox *>(QStringLiteral("cboUDFvalue")), QStringLiteral("NUMERIC"));
        form->findChild<QComboBox *>(QStringLiteral("cboUDFvalue"))->setEditText(QString::fromLatin1(value));
        form->udfPage()->Save_UDF_Attribute(QString::fromLatin1(value));
    };
    save("12.5");
    EXPECT_EQ(stored(), QStringLiteral("12.5")) << messages.texts().join(u'|').toStdString();
    messages.clear();
    // Begins with a valid figure, so a conversion that stopped at the first letter would store 40.
    // The old 12.5 has to remain.
    save("40 kg");
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Value must be numeric."));
    EXPECT_EQ(stored(), QStringLiteral("12.5"));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtUDFcode"))->text(), QStringLiteral("SHELF_DEPTH")) << "the refused entry stays";
    save("");
    EXPECT_EQ(stored(), QStringLiteral("-")) << "a blank value removes the attribute, never stores 0";
}

// Every box the item's save sends as a number (stock levels, weights, prices,
// day counts, the packing's volume) takes only a number as it is typed: "a1.5b"
// typed is 1.5 (letters were kept, sent as nothing and the save said it saved).
TEST_F(ProductEndToEndDbTest, EveryBoxSavedAsANumberTakesOnlyANumberAsTyped)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("CEREAL-500"));
    form->cmdGet();
    QStringList names = {QStringLiteral("txtNetWeight"), QStringLiteral("txtVolume"), QStringLiteral("txtWeight")};
    // The list comes from the table that drives the save: types that begin with N, and the type
    // C#. The three names above are added by hand, so a numeric field added to that table is
    // tested without a change here.
    for (const auto &v : master::Record_Call)
        if (QByteArrayView(v.type).startsWith("N") || QByteArrayView(v.type) == "C#")
            names << QString::fromLatin1(v.control);
    // Failures are collected and reported together, so one run names each box that let letters in.
    QStringList tookLetters;
    for (const QString &name : std::as_const(names)) {
        auto *box = form->findChild<QLineEdit *>(name);
        if (!box) {
            ADD_FAILURE() << name.toStdString() << " not found";
            continue;
        }
        // Boxes may be disabled or read-only for this item and would then ignore the keys. They
        // are opened for the typing and put back as they were afterwards.
        const bool wasEnabled = box->isEnabled();
        const bool wasReadOnly = box->isReadOnly();
        box->setEnabled(true);
        box->setReadOnly(false);
        box->clear();
        // Letters stand before and after the figure, so dropping them must leave 1.5 with its
        // point intact.
        QTest::keyClicks(box, QStringLiteral("a1.5b"));
        if (box->text() != u"1.5")
            tookLetters << name + QStringLiteral(" = ") + box->text();
        box->setReadOnly(wasReadOnly);
        box->setEnabled(wasEnabled);
    }
    EXPECT_TRUE(tookLetters.isEmpty()) << tookLetters.join(u'\n').toStdString();
}

// Follows the supplier's view of item codes and then a price line from entry to print and
// deletion; the two halves share only the database and the frame.
TEST_F(ProductEndToEndDbTest, TheSupplierCodeOnThePartnerScreenAndAPricedListToPdf)
{
    // The demo supplier code, found from the supplier's side.
    auto *partner = dynamic_cast<frmProductPartner *>(Open_Screen(QStringLiteral("frmProductPartner"),
                                                                  QStringLiteral("mnuSupplierItem"),
                                                                  QStringLiteral("Supplier Item Codes"),
                                                                  QStringLiteral("g_fSupplierItem")));
    ASSERT_NE(partner, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(partner->modeWord(), QStringLiteral("SUPPLIER"));
    partner->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    partner->findChild<QComboBox *>(QStringLiteral("cboCustomer"))->setEditText(QStringLiteral("SUNFOODS"));
    partner->Load_Partner_Grid();
    // The heading and two lines of this supplier.
    ASSERT_EQ(partner->findChild<FlexGrid *>(QStringLiteral("Grid"))->Rows(), 3);
    partner->findChild<QComboBox *>(QStringLiteral("cboProduct"))->setEditText(QStringLiteral("CEREAL-500"));
    partner->cmdGet();
    EXPECT_EQ(partner->findChild<QLineEdit *>(QStringLiteral("txtxRef"))->text(), QStringLiteral("SF-OAT-500"));
    EXPECT_EQ(partner->findChild<QLineEdit *>(QStringLiteral("txtDescription"))->text(), QStringLiteral("Crunchy Oat Cereal 500g"));
    // Currency and lead time must be filled at this point, or finding them blank after the reload
    // would show nothing.
    ASSERT_EQ(partner->findChild<QComboBox *>(QStringLiteral("cboCurrency"))->currentText(), QStringLiteral("SGD"));
    ASSERT_FALSE(partner->findChild<QLineEdit *>(QStringLiteral("txtLeadTime"))->text().isEmpty());
    // Choosing the partner again starts a blank line: nothing of the line shown is carried over.
    partner->Load_Partner_Grid();
    EXPECT_EQ(partner->findChild<QComboBox *>(QStringLiteral("cboCurrency"))->currentText(), QString());
    EXPECT_EQ(partner->findChild<QLineEdit *>(QStringLiteral("txtLeadTime"))->text(), QString());
    partner->findChild<QComboBox *>(QStringLiteral("cboProduct"))->setEditText(QStringLiteral("CEREAL-500"));
    partner->cmdGet();
    // A code another item uses is refused and what was typed stays.
    partner->findChild<QComboBox *>(QStringLiteral("cboProduct"))->setEditText(QStringLiteral("JUICE-1L"));
    partner->findChild<QLineEdit *>(QStringLiteral("txtDescription"))->setText(QStringLiteral("Orange Juice 1L"));
    // SF-OAT-500 is already the supplier's code for CEREAL-500, as read above, so saving it for
    // JUICE-1L must be refused as a clash.
    partner->findChild<QLineEdit *>(QStringLiteral("txtxRef"))->setText(QStringLiteral("SF-OAT-500"));
    partner->cmdSave();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(partner->findChild<QLineEdit *>(QStringLiteral("txtxRef"))->text(), QStringLiteral("SF-OAT-500"));
    // The critical icon alone does not prove that nothing was written, so the table is asked as
    // well.
    EXPECT_EQ(scalar("select count(*) from supplier_item where item_no = 'JUICE-1L'"), QStringLiteral("0"));

    // A price under a new reference, listed and exported as PDF.
    auto *price = dynamic_cast<frmProductPrice *>(
        Open_Screen(QStringLiteral("frmProductPrice"), QStringLiteral("mnuProductPrice"), QStringLiteral("Product Prices")));
    ASSERT_NE(price, nullptr);
    QCoreApplication::processEvents();
    price->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    price->findChild<QComboBox *>(QStringLiteral("cboPriceType"))->setEditText(QStringLiteral("DEALER"));
    price->findChild<QComboBox *>(QStringLiteral("cboItemNo"))->setEditText(QStringLiteral("RICE-5KG"));
    price->findChild<QComboBox *>(QStringLiteral("cboUOM"))->setEditText(QStringLiteral("BOX"));
    price->findChild<QComboBox *>(QStringLiteral("cboCurrency"))->setEditText(QStringLiteral("SGD"));
    price->findChild<QLineEdit *>(QStringLiteral("txtPrice"))->setText(QStringLiteral("48.5"));
    // Lookups that choose nothing change nothing of the line: the unit list cancelled, an item search
    // that finds nothing.
    handleNextModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    static_cast<LookupCombo *>(price->findChild<QComboBox *>(QStringLiteral("cboUOM")))->onDropDown();
    EXPECT_EQ(price->findChild<QComboBox *>(QStringLiteral("cboUOM"))->currentText(), QStringLiteral("BOX"));
    // An item that does not exist is put in for the search; once it has shown that the price is
    // left alone, the real item is put back for the save.
    price->findChild<QComboBox *>(QStringLiteral("cboItemNo"))->setEditText(QStringLiteral("NO-SUCH-ITEM"));
    static_cast<LookupCombo *>(price->findChild<QComboBox *>(QStringLiteral("cboItemNo")))->onDropDown();
    EXPECT_EQ(price->findChild<QComboBox *>(QStringLiteral("cboItemNo"))->currentText(), QStringLiteral("NO-SUCH-ITEM"));
    EXPECT_EQ(price->findChild<QLineEdit *>(QStringLiteral("txtPrice"))->text(), QStringLiteral("48.5"));
    price->findChild<QComboBox *>(QStringLiteral("cboItemNo"))->setEditText(QStringLiteral("RICE-5KG"));
    // The end is reckoned from the start date on the screen, so the period stays 90 days and in
    // the right order whatever day the test runs.
    price->findChild<QDateEdit *>(QStringLiteral("dtpValidTo"))->setDate(price->findChild<QDateEdit *>(QStringLiteral("dtpValidFrom"))->date().addDays(90));
    price->cmdSave();
    // The save gives the price a reference number. It is kept in a variable because the deletion
    // is checked under it.
    const QString reference = price->findChild<QComboBox *>(QStringLiteral("cboRefNo"))->currentText();
    EXPECT_EQ(reference, QStringLiteral("PR00000002")) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(price->findChild<FlexGrid *>(QStringLiteral("Grid"))->Rows(), 2);
    // A price shows as money: the currency's decimals at least.
    EXPECT_EQ(price->findChild<FlexGrid *>(QStringLiteral("Grid"))->TextMatrix(1, 5), QStringLiteral("48.50"));
    price->Print_Price_List(true);
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("ProductPriceList.rpt"));
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("prices.pdf"));
    Report_Engine().Export_Report(file);
    // A file of more than 1000 bytes rules out a missing or empty export; the content of the page
    // is not examined.
    EXPECT_GT(QFileInfo(file).size(), 1000) << file.toStdString() << " " << messages.texts().join(u'|').toStdString();
    Close_Report_Window();

    // The delete names the line with its currency.
    price->findChild<FlexGrid *>(QStringLiteral("Grid"))->setRow(1);
    price->Grid_Click();
    messages.answer(Msg::Yes);
    price->cmdDelete();
    EXPECT_EQ(scalar("select count(*) from product_price where ref_no = '" + reference + "'"), QStringLiteral("0"));
}

// The audit dates show in the short date format, like every other date on screen.
TEST_F(ProductEndToEndDbTest, TheAuditDatesShowInTheShortDateFormat)
{
    auto *form = openProduct();
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("RICE-5KG"));
    form->cmdGet();
    // The cast drops the time of day and gives ISO text, which is read into a date and then
    // formatted as the screen should do it.
    const QDate created = QDate::fromString(
        scalar("select created_at::date from product_master where client = 'ACME' and item_no = 'RICE-5KG'"), Qt::ISODate);
    ASSERT_TRUE(created.isValid());
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtCreateDate"))->text(),
              shortDateText(created));
    // Guards the check above: if the short format were ISO itself, a box showing the raw database
    // date would pass unnoticed.
    EXPECT_NE(shortDateText(created), created.toString(Qt::ISODate)) << "the session's short format is not ISO";
}

// What the barcodes page stores with the item (a data string, a barcode
// entered) is not lost unasked: closing the screen before the save asks
// "Changes may be lost when closed. Proceed?" (No keeps the screen and the
// entry); once saved, closing asks nothing.
TEST_F(ProductEndToEndDbTest, ABarcodePageEntryIsNotLostUnaskedOnClosing)
{
    const QString asked = QStringLiteral("Changes may be lost when closed. Proceed?");
    const struct {
        const char *name, *box, *typed;
        const char *stored, *expected; // read after the save, and what it reads
    } cases[] = {
        {"data string", "txtDataString", "Keep dry",
         "select data_value from product_data where client = 'ACME' and item_no = 'CEREAL-500' and data_id = "
         "(select param_code from parameter where param_group = 'PRODUCT_DATA_ID' order by seq_no, param_code limit 1)",
         "Keep dry"},
        {"barcode", "txtBarcode", "4000000000024",
         "select item_no || ':' || pack_uom from product_barcode where barcode = '4000000000024'", "CEREAL-500:EA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The guarded pointer turns null when the screen is destroyed, so the test can tell a
        // screen that stayed open from one that has gone.
        QPointer<frmProduct> form = openItem(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
        ASSERT_FALSE(form.isNull());
        page(form, QStringLiteral("INVENTORY2"));
        // A data string belongs to a row of the grid. Without a chosen row the text would not be
        // stored and would not count as an entry.
        if (QString::fromLatin1(c.box) == u"txtDataString") {
            auto *strings = form->findChild<FlexGrid *>(QStringLiteral("grdString"));
            ASSERT_GT(strings->Rows(), 1) << "no data string of the item listed";
            click(strings, 1);
        }
        QWidget *box = form->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // Selects what the box already holds, so the typed text replaces it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));

        messages.clear();
        messages.answer(Msg::No);
        // A refused close returns false, and the comparison below allows exactly one question.
        EXPECT_FALSE(form->close());
        EXPECT_EQ(messages.texts(), QStringList{asked});
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(controlText(box).contains(QString::fromLatin1(c.typed))) << "No did not keep the entry";

        // The barcode needs its equivalent and pack unit before it can be stored. They are filled
        // after the first close, so the typed barcode alone was what set off the question.
        if (QString::fromLatin1(c.box) == u"txtBarcode") {
            form->findChild<QLineEdit *>(QStringLiteral("txtUnitEquivalent"))->setText(QStringLiteral("1"));
            select(form->findChild<QComboBox *>(QStringLiteral("cboPackUom")), QStringLiteral("EA"));
        }
        messages.clear();
        form->cmdSave();
        EXPECT_EQ(scalar(QString::fromLatin1(c.stored)), QString::fromLatin1(c.expected))
            << messages.texts().join(u'|').toStdString();
        messages.clear();
        // With the entry stored there is nothing left to lose, so no answer is queued for this
        // close.
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(messages.texts().contains(asked)) << messages.texts().join(u'|').toStdString();
        // (Gone before the screen opens again.)
        QCoreApplication::processEvents();
        // Processing events does not by itself deliver deferred deletes outside an event loop, so
        // they are sent here; the next pass then opens a fresh screen and not this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(form.isNull());
    }
}

// A pack unit typed into its box (a list-only box until the item's units
// load, taking typing after) is an entry the barcode's save stores with the
// item: closing asks first. A multi-line box of a page the item's save does
// not store (a data string with no data row chosen) is no entry: closing
// asks nothing.
TEST_F(ProductEndToEndDbTest, APackUnitTypedCountsAsAnEntryAndABoxOfAPageLeftOutDoesNot)
{
    const QString asked = QStringLiteral("Changes may be lost when closed. Proceed?");
    const struct
    {
        const char *name, *box, *typed;
        bool asks;
    } cases[] = {
        {"pack unit", "cboPackUom", "EA", true},
        {"data string without a row", "txtDataString", "Keep dry", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmProduct> form = openItem(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
        ASSERT_FALSE(form.isNull());
        page(form, QStringLiteral("INVENTORY2"));
        QWidget *box = form->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        // The combo's inner line edit receives the keys. It is null while the box is list-only, so
        // the assertion also shows that loading the item's units opened it for typing.
        if (auto *combo = qobject_cast<QComboBox *>(box)) {
            ASSERT_NE(combo->lineEdit(), nullptr) << "the pack unit's box takes typing";
            box = combo->lineEdit();
        }
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_TRUE(controlText(box).contains(QString::fromLatin1(c.typed)));

        messages.clear();
        // Yes lets the close go through where the question is asked, so close() returns true in
        // both cases and the message list alone tells them apart.
        messages.answer(Msg::Yes);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(messages.texts().contains(asked), c.asks) << messages.texts().join(u'|').toStdString();
        QCoreApplication::processEvents();
        // The screen must be gone before the next case opens its own, or the second case could
        // find the entry typed in the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(form.isNull());
    }
}

} // namespace
