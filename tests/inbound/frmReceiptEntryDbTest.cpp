// Entering receipt lines over the real database as a clerk does: the grade a
// line starts with, a date typed into its box, and a line checked in to the
// location in its box.
#include "ReceiptDbFixture.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <utility>

using namespace wms;
using namespace wms::test;

namespace {

using ReceiptEntryDbTest = ReceiptDbFixture;

// Received stock carries the item's own grade, the one its orders ask for,
// and an expiry date typed into the box is what the line keeps.
TEST_F(ReceiptEntryDbTest, ALineTakesTheItemsGradeAndATypedExpiryDate)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));

    // The grade box holds what the previous line left; another item starts from its own grade.
    ctl<LookupCombo>(form, "cboGrade")->setCurrentText(QStringLiteral("B"));
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
    ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("CEREAL-500"));
    form->detailPage()->Apply_Item_Defaults();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), QStringLiteral("A"));

    // The item captures expiry dates: the box takes typing (DATE_MANUAL is off in the seed).
    ASSERT_TRUE(ctl<QLineEdit>(form, "txtExpiry")->isEnabled());
    const QDate expiry = QDate::currentDate().addMonths(8);
    ctl<QLineEdit>(form, "txtExpiry")->setFocus();
    QTest::keyClicks(ctl<QLineEdit>(form, "txtExpiry"), expiry.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtExpiry")->text(), expiry.toString(QStringLiteral("dd/MM/yyyy")));
    ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(QStringLiteral("CTN"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("40"));
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2612"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select grade || ' ' || expiry_date from receipt_detail where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("A ") + expiry.toString(Qt::ISODate))
        << messages.texts.join(u'|').toStdString();

    // Loaded again, the line shows its expiry as the short date and saves the same date back.
    ASSERT_GE(ctl<FlexGrid>(form, "Grid")->Rows(), 2);
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    emit ctl<FlexGrid>(form, "Grid")->cellClicked(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtExpiry")->text(), shortDateText(expiry));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select expiry_date from receipt_detail where receipt_no = '%1'").arg(receipt)),
              expiry.toString(Qt::ISODate))
        << messages.texts.join(u'|').toStdString();

    page(form, QStringLiteral("HEADER"));
    form->cmdCheckIn_Click();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(distinct grade, ',') from stock where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("A"))
        << "the stock a sales order of grade A can take";
}

// Numbers and dates typed as the workstation writes them are stored as
// values: a decimal comma and a German date, grouped thousands, the one form
// the screens show typed on a German workstation, and "3/4/2028" read in the
// British and in the American order of day and month.
TEST_F(ReceiptEntryDbTest, NumbersAndDatesTypedInTheWorkstationsFormAreStoredAsValues)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));

    // The workstation's separators and its short date with a four-digit
    // year, as the program takes them at start.
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        QLocale workstation;
        const char *typedDateForm, *cost, *expiry, *stored;
    };
    const Case cases[] = {
        {german, "dd.MM.yyyy", "1,5", "31.12.2027", "1.5 2027-12-31"},
        {german, "dd.MM.yyyy", "1.234,5", "30 Nov 2027", "1234.5 2027-11-30"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "2.25", "3/4/2028", "2.25 2028-04-03"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "M/d/yyyy", "1,234.5", "3/4/2028", "1234.5 2028-03-04"},
    };
    const ProgramValues before = Program();
    Program().Short_Date_Format = ShownDateFormat;
    Program().Long_Date_Format = ShownDateFormat;
    QApplication::setActiveWindow(form->window());
    for (const Case &c : cases) {
        loadLocaleSeparators(c.workstation);
        Program().Typed_Date_Format = QString::fromLatin1(c.typedDateForm);
        ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
        ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("CEREAL-500"));
        form->detailPage()->Apply_Item_Defaults();
        ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(QStringLiteral("CTN"));
        ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("40"));
        ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2612"));
        for (const auto &[box, text] : {std::pair{"mskUnitCost", c.cost}, std::pair{"txtExpiry", c.expiry}}) {
            auto *edit = ctl<QLineEdit>(form, box);
            edit->clear();
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        ctl<QLineEdit>(form, "txtLotNo")->setFocus(); // the date box is left, and checked
        QCoreApplication::processEvents();
        messages.texts.clear();
        form->cmdSave();
        EXPECT_EQ(scalar(QStringLiteral("select trim_scale(unit_cost) || ' ' || expiry_date from receipt_detail "
                                        "where receipt_no = '%1' order by line_no desc limit 1")
                             .arg(receipt)),
                  QString::fromLatin1(c.stored))
            << c.workstation.name().toStdString() << " typed " << c.cost << " and " << c.expiry << ": "
            << messages.texts.join(u'|').toStdString();
    }
    Program() = before;
}

// The line's fields are listed once, for its load and its save: a line
// entered, loaded again from the grid and saved again stores every value as
// it was entered, each in its own column.
TEST_F(ReceiptEntryDbTest, ALineLoadedAndSavedAgainKeepsEveryField)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
    ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("CEREAL-500"));
    form->detailPage()->Apply_Item_Defaults();
    ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(QStringLiteral("CTN"));
    const struct
    {
        const char *box, *text;
    } typed[] = {{"txtQty2", "40"},       {"txtLotNo", "L2612"},   {"txtBatchNo", "B7"},  {"txtSize", "S"},
                 {"txtColor", "RED"},     {"txtClass", "C1"},      {"txtWidth", "12"},    {"txtDepth", "34"},
                 {"txtHeight", "56"},     {"txtWeight", "78"},     {"mskUnitCost", "9"},  {"txtUDF1", "U1"},
                 {"txtUDF2", "U2"},       {"txtUDF3", "U3"},       {"txtUDF4", "U4"},     {"txtUDF5", "U5"},
                 {"txtCustomLot", "CL9"}, {"txtCatchWeight", "3"}, {"txtLineRemark", "FRAGILE"}};
    for (const auto &t : typed)
        ctl<QLineEdit>(form, t.box)->setText(QString::fromLatin1(t.text));
    ctl<LookupCombo>(form, "cboCountry")->setCurrentText(QStringLiteral("SG"));
    ctl<LookupCombo>(form, "cboCurrency")->setCurrentText(QStringLiteral("USD"));
    const QDate expiry = QDate::currentDate().addYears(1);
    ctl<QLineEdit>(form, "txtExpiry")->setText(expiry.toString(Qt::ISODate));
    form->cmdSave();
    const QString read = QStringLiteral(
        "select concat_ws('|', expiry_date, input_uom, input_qty, grade, lot_no, batch_no, item_size, item_color, item_class, "
        "origin_country, width, depth, height, weight, currency, unit_cost, udf1, udf2, udf3, udf4, udf5, custom_lot, "
        "catch_weight, line_remark) from receipt_detail where receipt_no = '%1'").arg(receipt);
    const QString entered = expiry.toString(Qt::ISODate) + QStringLiteral("|CTN|40|A|L2612|B7|S|RED|C1|SG|12|34|56|78|USD|9|U1|U2|U3|U4|U5|CL9|3|FRAGILE");
    ASSERT_EQ(scalar(read), entered) << messages.texts.join(u'|').toStdString();

    form->cmdClear();
    ASSERT_TRUE(ctl<QLineEdit>(form, "txtUDF3")->text().isEmpty());
    ASSERT_GE(ctl<FlexGrid>(form, "Grid")->Rows(), 2);
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    emit ctl<FlexGrid>(form, "Grid")->cellClicked(1, 0);
    QCoreApplication::processEvents();
    for (const auto &t : typed)
        EXPECT_EQ(ctl<QLineEdit>(form, t.box)->text(), QString::fromLatin1(t.text)) << t.box;
    form->cmdSave();
    EXPECT_EQ(scalar(read), entered) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from receipt_detail where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("1"));
}

// A line is checked in to the location in its box, which the database checks
// first; a location that is not one refuses the line and moves nothing.
TEST_F(ReceiptEntryDbTest, ALineIsCheckedInToTheLocationInItsBox)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("MANUAL"), QStringLiteral("MANUAL"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(0);
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("10"), QStringLiteral("B02-05-1"));
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("5"), QStringLiteral("B02-05-2"));
    ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 3) << messages.texts.join(u'|').toStdString();

    ctl<FlexGrid>(form, "Grid")->setRow(1);
    emit ctl<FlexGrid>(form, "Grid")->cellClicked(1, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("1"));
    // A location typed that the putaway lookup leaves out is said with why
    // (the demo's B02-05-2 holds a pallet and takes one), not as unknown.
    {
        auto *location = ctl<LookupCombo>(form, "cboLocation");
        form->show();
        QApplication::setActiveWindow(location->window());
        location->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        location->lineEdit()->selectAll();
        messages.texts.clear();
        QTest::keyClicks(location->lineEdit(), QStringLiteral("B02-05-2"));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : location->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QString said = messages.texts.join(u'|');
        EXPECT_TRUE(said.contains(QStringLiteral("Location B02-05-2 is full: it holds 1 of 1 pallet.")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("not found"))) << said.toStdString();
    }
    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("NO-SUCH-LOC"));
    form->cmdLineCheckIn_Click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock where receipt_no = '%1'").arg(receipt)), QStringLiteral("0"));
    EXPECT_TRUE(messages.texts.join(u'|').contains(QStringLiteral("NO-SUCH-LOC")));

    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("B02-05-3"));
    form->cmdLineCheckIn_Click();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(location, ',') from stock where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("B02-05-3"))
        << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select location || ' ' || status from receipt_detail where receipt_no = '%1' and line_no = 1")
                         .arg(receipt)),
              QStringLiteral("B02-05-3 CLOSED"));
    // The receipt's header, which the line's putaway changed, shows as stored.
    const QString stored = scalar(QStringLiteral("select status from receipt_master where receipt_no = '%1'").arg(receipt));
    EXPECT_NE(stored, QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), stored);
}

// Receiving by pallet, the pallet stays in its box for the next line (with
// the item and its attributes): the next line goes onto that pallet where its
// earlier line put it, nothing asked about a pallet this receipt uses. A
// pallet another receipt put elsewhere is still asked about, in a box titled
// as every box of the program is.
TEST_F(ReceiptEntryDbTest, TheNextLineOnTheKeptPalletGoesWhereThePalletIsWithoutAQuestion)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("MANUAL"), QStringLiteral("MANUAL"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(0);
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("10"), QStringLiteral("B02-05-1"));
    const QString pallet = ctl<LookupCombo>(form, "cboPallet")->currentText().trimmed();
    ASSERT_FALSE(pallet.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLineNo")->text().isEmpty()) << "the next save makes a new line";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtQty2")->text().isEmpty());

    // The next line, its location box saying another location.
    messages.texts.clear();
    messages.titles.clear();
    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("B02-05-3"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("4"));
    form->cmdSave();
    for (const QString &text : std::as_const(messages.texts))
        EXPECT_FALSE(text.contains(QStringLiteral("Reassign"))) << text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(line_no || ' ' || pallet_no || ' ' || location, ',' order by line_no) "
                                    "from receipt_detail where receipt_no = '%1'")
                         .arg(receipt)),
              QStringLiteral("1 %1%2 B02-05-1,2 %1%2 B02-05-1").arg(pallet, Program().Pallet_Check_Suffix))
        << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLocation")->currentText(), QStringLiteral("B02-05-1"));

    // Another receipt's line on the same pallet at another location is asked
    // about, titled as the program's boxes are.
    page(form, QStringLiteral("HEADER"));
    form->cmdClear();
    newHeader(form, QStringLiteral("MANUAL"), QStringLiteral("MANUAL"));
    form->cmdSave();
    const QString second = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(second.isEmpty()) << messages.texts.join(u'|').toStdString();
    ASSERT_NE(second, receipt);
    page(form, QStringLiteral("DETAIL"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(0);
    messages.texts.clear();
    messages.titles.clear();
    ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("JUICE-1L"));
    form->detailPage()->Apply_Item_Defaults();
    ctl<LookupCombo>(form, "cboPallet")->setCurrentText(pallet);
    ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(QStringLiteral("CTN"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2612"));
    ctl<QLineEdit>(form, "txtExpiry")->setEnabled(true);
    ctl<QLineEdit>(form, "txtExpiry")->setText(QDate::currentDate().addYears(1).toString(Qt::ISODate));
    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(QStringLiteral("B02-05-3"));
    form->cmdSave();
    const int asked = messages.texts.indexOf(QRegularExpression(QStringLiteral("^Pallet has been assigned.*Reassign.*"),
                                                                QRegularExpression::DotMatchesEverythingOption));
    ASSERT_GE(asked, 0) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(messages.titles.at(asked), Program().App_Title);
    for (const QString &title : std::as_const(messages.titles))
        EXPECT_EQ(title, Program().App_Title);
}

// The goods received note of a receipt checked in earlier: fetched and
// previewed, it shows the receipt and its lines.
TEST_F(ReceiptEntryDbTest, ACheckedInReceiptsNotePreviewsWithItsLines)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form->headerPage()->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000001"));
    form->cmdGet();
    page(form, QStringLiteral("HEADER"));
    form->cmdCheckIn_Click();
    ASSERT_NE(scalar(QStringLiteral("select status from receipt_master where receipt_no = 'RC00000001'")),
              QStringLiteral("DATA ENTRY"))
        << messages.texts.join(u'|').toStdString();
    Close_Report_Window();

    page(form, QStringLiteral("HEADER"));
    form->cmdClear();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form->headerPage()->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000001"));
    form->cmdGet();
    messages.texts.clear();
    form->cmdPreview();
    auto *window = qobject_cast<ReportPreviewWindow *>(Report_Engine().Report_Window());
    ASSERT_NE(window, nullptr) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Goods Received Note.rpt"));
    QStringList shown;
    for (const ReportPage &p : window->document().pages)
        for (const ReportDrawItem &item : p.items)
            shown << item.text;
    const QString text = shown.join(u' ');
    EXPECT_TRUE(text.contains(QStringLiteral("RC00000001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CEREAL-500"))) << text.toStdString();
}

} // namespace

// A whole quantity typed beside the loose one is part of the line: the line
// stores the whole quantity times its unit's factor plus the loose quantity,
// shown in the line quantity box before the save. CEREAL-500: a carton of
// 12 each, a pallet of 40 cartons.
TEST_F(ReceiptEntryDbTest, AWholeQuantityTypedBesideTheLooseOneIsStoredInTheLinesQuantity)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));
    const struct
    {
        const char *whole, *wholeUom, *loose, *looseUom, *shown, *stored;
    } cases[] = {
        {"3", "CTN", "4", "EA", "40 EA", "EA 40"},
        {"1", "PALLET", "2", "CTN", "504 EA", "EA 504"},
        {"2", "CTN", "", "EA", "24 EA", "EA 24"},
        {"", "CTN", "5", "CTN", "5 CTN", "CTN 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.whole) + " " + c.wholeUom + " + " + c.loose + " " + c.looseUom);
        ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
        ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("CEREAL-500"));
        form->detailPage()->Apply_Item_Defaults();
        ASSERT_TRUE(ctl<QLineEdit>(form, "mskQty")->isEnabled());
        ctl<LookupCombo>(form, "cboUOM")->setCurrentText(QString::fromLatin1(c.wholeUom));
        ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(QString::fromLatin1(c.looseUom));
        ctl<QLineEdit>(form, "mskQty")->setText(QString::fromLatin1(c.whole));
        ctl<QLineEdit>(form, "txtQty2")->setText(QString::fromLatin1(c.loose));
        ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2612"));
        ctl<QLineEdit>(form, "txtExpiry")->setText(QDate::currentDate().addYears(1).toString(Qt::ISODate));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtLineQty")->text(), QString::fromLatin1(c.shown)) << "shown before the save";
        messages.texts.clear();
        form->cmdSave();
        EXPECT_EQ(scalar(QStringLiteral("select input_uom || ' ' || trim_scale(input_qty) from receipt_detail "
                                        "where receipt_no = '%1' order by line_no desc limit 1")
                             .arg(receipt)),
                  QString::fromLatin1(c.stored))
            << messages.texts.join(u'|').toStdString();
        EXPECT_TRUE(ctl<QLineEdit>(form, "mskQty")->text().isEmpty()) << "the next line starts without it";
    }
}

namespace {

// A receipt the database no longer lets change shows its header and line
// boxes locked and offers no Save; Clear gives the boxes back, and a receipt
// that still takes changes shows them open.
TEST_F(ReceiptEntryDbTest, AClosedReceiptShowsItsBoxesLockedAndOffersNoSave)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update receipt_master set status = 'CLOSED' where receipt_no = 'RC00000001'")));
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    const auto fetch = [&](const QString &receipt) {
        page(form, QStringLiteral("HEADER"));
        form->cmdClear();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        form->headerPage()->cboClient_LostFocus();
        ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(receipt);
        form->cmdGet();
    };
    const auto locked = [&] {
        return std::pair{isControlLocked(ctl<LookupCombo>(form, "cboCarrier")), frame->isButtonEnabled(QStringLiteral("cmdSave"))};
    };

    fetch(QStringLiteral("RC00000001"));
    ASSERT_EQ(form->headerPage()->status(), QStringLiteral("CLOSED")) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(form->receiptLocked());
    EXPECT_EQ(locked(), std::pair(true, false)) << "a closed receipt's header box is locked and Save greyed";
    EXPECT_FALSE(isControlLocked(ctl<LookupCombo>(form, "cboClient"))) << "the client stays as the header left it";

    // Save (by its key, though greyed) sends nothing.
    ctl<LookupCombo>(form, "cboCarrier")->setCurrentText(QStringLiteral("NEWCARRIER"));
    messages.texts.clear();
    form->cmdSave();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_NE(scalar(QStringLiteral("select coalesce(carrier, '') from receipt_master where receipt_no = 'RC00000001'")),
              QStringLiteral("NEWCARRIER"));

    // The lines page: the line entry is locked and its commands greyed; the lines stay listed.
    page(form, QStringLiteral("DETAIL"));
    ASSERT_EQ(form->pageKey(), QStringLiteral("DETAIL")) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(isControlLocked(ctl<LookupCombo>(form, "cboItemNo")));
    EXPECT_TRUE(isControlLocked(ctl<QLineEdit>(form, "txtLotNo")));
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdLineCheckIn")->isEnabled());
    EXPECT_GE(ctl<FlexGrid>(form, "Grid")->Rows(), 2);

    // Clear gives everything back; a receipt that still takes changes loads open.
    page(form, QStringLiteral("HEADER"));
    form->cmdClear();
    EXPECT_FALSE(form->receiptLocked());
    EXPECT_EQ(locked(), std::pair(false, true));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update receipt_master set status = 'DATA ENTRY' where receipt_no = 'RC00000001'")));
    fetch(QStringLiteral("RC00000001"));
    ASSERT_EQ(form->headerPage()->status(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(locked(), std::pair(false, true));
    page(form, QStringLiteral("DETAIL"));
    EXPECT_FALSE(isControlLocked(ctl<LookupCombo>(form, "cboItemNo")));
}

// The customs declaration type is the clerk's choice: a new receipt, also
// one after a receipt with a type was loaded, proposes none, saves none
// unless one is chosen, and saves the one chosen.
TEST_F(ReceiptEntryDbTest, ANewReceiptsCustomsTypeIsBlankUntilChosen)
{
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from parameter where param_group = 'CUSTOM_DECLARE_TYPE'")).toInt() > 1, true);
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    auto *type = ctl<LookupCombo>(form, "cboCustomType");
    for (const QString &chosen : {QString(), QStringLiteral("RE-EXPORT"), QString()}) {
        SCOPED_TRACE(chosen.toStdString());
        newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
        EXPECT_EQ(type->currentText(), QString()) << "nothing proposed";
        if (!chosen.isEmpty())
            type->setCurrentText(chosen);
        form->cmdSave();
        const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
        ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(custom_type, '') from receipt_master where receipt_no = '%1'").arg(receipt)),
                  chosen);
    }
}

} // namespace
