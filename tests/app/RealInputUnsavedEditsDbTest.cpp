// What a clerk types is kept, by real keyboard and mouse (Xvfb, openbox,
// xdotool; the fixture is RealInput.h): an edit is not dropped unasked by
// Return or Clear on the screens users named (Customers, Fixed Assets, a
// receipt's line), and a pallet number the clerk gives a receipt line is
// taken as typed and stored with the line.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputUnsavedEditsDbTest : public RealInputDbTest
{
protected:
    // The key pressed asks the question; "n" keeps the screen and what was
    // typed; the key again and "y" drops it.
    void askedThenKept(const QString &command, const QString &question, const QString &form, const QString &box,
                       const QString &typed)
    {
        key(command);
        Probe p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << command.toStdString() << " asks before " << typed.toStdString() << " is lost"
                                    << seen(p);
        EXPECT_EQ(p.message(), question) << seen(p);
        key(QStringLiteral("n"));
        p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
        EXPECT_EQ(p.screen(), form) << "No keeps the screen" << seen(p);
        EXPECT_EQ(p.text(box), typed) << "No keeps what was typed" << seen(p);
    }
};

// Customers: FAIRMART's street with " Annex" typed at its end, Return (F12)
// asks; Fixed Assets: an asset typed and refused by its save ("Please
// specify ..."), Clear (F6) asks; a receipt's new line with its product
// typed, Clear (F6) asks. No keeps each; Yes then drops it.
TEST_F(RealInputUnsavedEditsDbTest, ReturnAndClearAskBeforeWhatIsTypedIsLost)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());

    // Customers, Return.
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuCustomers"),
                                       QStringLiteral("frmCustomer"), QStringLiteral("txtCustomer")));
    QStringList said = runSteps(QStringLiteral("cboClient=ACME;txtCustomer=FAIRMART"));
    const QString street = scalar("select street from customer_master where client = 'ACME' and customer = 'FAIRMART'");
    ASSERT_FALSE(street.isEmpty());
    Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtStreet")) == street; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("txtStreet")), street) << said.join(u'|').toStdString() << seen(p);
    focusOn(QStringLiteral("txtStreet"));
    key(QStringLiteral("End"));
    type(QStringLiteral(" Annex"));
    p = waitFor([&](const Probe &p) { return p.text(QStringLiteral("txtStreet")) == street + QStringLiteral(" Annex"); }, 5000);
    ASSERT_NO_FATAL_FAILURE(askedThenKept(QStringLiteral("F12"), QStringLiteral("Changes may be lost when closed. Proceed?"),
                                          QStringLiteral("frmCustomer"), QStringLiteral("txtStreet"),
                                          street + QStringLiteral(" Annex")));
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when closed. Proceed?") << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([](const Probe &p) { return p.settled() && p.screen() != u"frmCustomer"; }, 10000);
    EXPECT_NE(p.screen().toStdString(), "frmCustomer") << "Yes closes" << seen(p);
    EXPECT_EQ(scalar("select street from customer_master where client = 'ACME' and customer = 'FAIRMART'"), street)
        << "nothing saved";

    // Fixed Assets, Clear after a refused save.
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuFixedAsset"),
                                       QStringLiteral("frmK7VFixedAsset"), QStringLiteral("cboCompany")));
    runSteps(QStringLiteral("cboCompany=VANTREL;txtAssetID=ZQASK1"));
    focusOn(QStringLiteral("txtAssetDescr"));
    type(QStringLiteral("ZQ typed asset"));
    waitFor([](const Probe &p) { return p.text(QStringLiteral("txtAssetDescr")) == u"ZQ typed asset"; }, 5000);
    runSteps(QStringLiteral("txtPurchaseValue=1000;txtDepreciationPeriod=5;txtBookValue=100;cboLocation="));
    key(QStringLiteral("F8"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.message().startsWith(u"Please specify")) << seen(p);
    key(QStringLiteral("Return"));
    waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 5000);
    ASSERT_NO_FATAL_FAILURE(askedThenKept(QStringLiteral("F6"), QStringLiteral("Changes may be lost when cleared. Proceed?"),
                                          QStringLiteral("frmK7VFixedAsset"), QStringLiteral("txtAssetDescr"),
                                          QStringLiteral("ZQ typed asset")));
    key(QStringLiteral("F6"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtAssetDescr")).isEmpty(); }, 10000);
    EXPECT_TRUE(p.text(QStringLiteral("txtAssetDescr")).isEmpty()) << "Yes clears" << seen(p);
    closeScreen(QStringLiteral("frmK7VFixedAsset"));

    // A receipt's new line, Clear.
    said.clear();
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboItemNo")).isValid(); }, 5000);
    ASSERT_TRUE(p.text(QStringLiteral("cboItemNo")).isEmpty()) << said.join(u'|').toStdString() << seen(p);
    said = runSteps(QStringLiteral("cboItemNo=CEREAL-500"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboItemNo")) == u"CEREAL-500"; }, 5000);
    ASSERT_EQ(p.text(QStringLiteral("cboItemNo")), "CEREAL-500") << said.join(u'|').toStdString() << seen(p);
    ASSERT_NO_FATAL_FAILURE(askedThenKept(QStringLiteral("F6"), QStringLiteral("Changes may be lost when cleared. Proceed?"),
                                          QStringLiteral("frmReceipt"), QStringLiteral("cboItemNo"),
                                          QStringLiteral("CEREAL-500")));
    key(QStringLiteral("F6"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboItemNo")).isEmpty(); }, 10000);
    EXPECT_TRUE(p.text(QStringLiteral("cboItemNo")).isEmpty()) << "Yes clears the line" << seen(p);
}

// Receipts, RC00000001, a new line: the pallet number P10A typed with the
// product is taken as typed (no "not found", the cursor moves on) and the
// line is saved on it; a pallet already in stock is refused by the save, in
// words, and nothing is saved on it.
TEST_F(RealInputUnsavedEditsDbTest, AReceiptLineTakesThePalletNumberTheClerkGives)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboPallet")).isValid(); }, 5000);
    ASSERT_TRUE(p.enabled(QStringLiteral("cboPallet"))) << said.join(u'|').toStdString() << seen(p);
    said = runSteps(QStringLiteral("cboItemNo=CEREAL-500;cboPallet=P10A"));
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cboPallet"; }, 5000);
    EXPECT_TRUE(said.filter(QStringLiteral("not found")).isEmpty()) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboPallet")).toStdString(), "P10A") << seen(p);
    EXPECT_NE(p.focus().toStdString(), "cboPallet") << "Tab moves on from the pallet" << seen(p);

    said = runSteps(QStringLiteral("txtLotNo=LOT-ZQ1;txtExpiry=31/12/2027;txtQty2=5"));
    key(QStringLiteral("F8"));
    said << answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtQty2")).isEmpty(); }, 20000);
    const auto linesOn = [this](const QString &pallet) {
        return scalar("select count(*) from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001' "
                      "and pallet_no = pallet_stored('"
                      + pallet + "')");
    };
    EXPECT_EQ(linesOn(QStringLiteral("P10A")).toStdString(), "1") << "the line stands on P10A: " << said.join(u'|').toStdString();

    // A pallet already in stock, typed as shown or as its label reads (its
    // stored ID, check suffix on): the save says so (the label as the label
    // of that pallet) and stores nothing on it, nor on a new pallet made of
    // the label.
    const QString placed = scalar("select pallet_shown(pallet_no) from stock where client = 'ACME' and qty > 0 "
                                  "order by pallet_no limit 1");
    ASSERT_FALSE(placed.isEmpty());
    const QString label = scalar("select pallet_stored('" + placed + "')");
    const QString before = linesOn(placed);
    for (const QString &typed : {placed, label}) {
        SCOPED_TRACE(typed.toStdString());
        said = runSteps(QStringLiteral("cboItemNo=CEREAL-500;cboPallet=") + typed
                        + QStringLiteral(";txtLotNo=LOT-ZQ1;txtExpiry=31/12/2027;txtQty2=5"));
        key(QStringLiteral("F8"));
        said << answerBoxes([](const Probe &p) { return p.settled(); }, 20000);
        const QString refusal = typed == placed ? QStringLiteral("Pallet is already in stock.")
                                                : QStringLiteral("reads as the label of pallet ") + placed;
        EXPECT_FALSE(said.filter(refusal).isEmpty()) << said.join(u'|').toStdString();
        EXPECT_EQ(linesOn(placed), before) << said.join(u'|').toStdString();
        EXPECT_EQ(linesOn(label).toStdString(), "0") << "a new pallet of the label and a second suffix: "
                                                     << said.join(u'|').toStdString();
    }
}

// Suppliers of ACME: one clicked in the list and shown, " Annex" typed at
// the end of its contact, a click on another supplier in the list asks
// first ("Changes may be lost when cleared. Proceed?"): No keeps the
// supplier shown with the contact as typed, the click again and Yes shows
// the supplier clicked; nothing is saved.
TEST_F(RealInputUnsavedEditsDbTest, ASupplierClickedInTheListAsksBeforeWhatIsTypedIsLost)
{
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuSupplier"),
                                          QStringLiteral("frmSupplier"), QStringLiteral("txtSupplierCode"),
                                          QStringLiteral("cboClient=ACME"), &said));
    const QString list = QStringLiteral("Grid"), keyBox = QStringLiteral("txtSupplierCode"), box = QStringLiteral("txtContact");
    // The client's suppliers listed: the first and another.
    const auto listed = [&](const Probe &p) {
        QStringList codes;
        for (int row = 1; row < 40 && !p.cell(list, row, 0).isEmpty(); ++row)
            codes << p.cell(list, row, 0);
        return codes;
    };
    Probe p = waitFor([&](const Probe &p) { return p.settled() && listed(p).size() >= 2; }, 10000);
    ASSERT_GE(listed(p).size(), 2) << said.join(u'|').toStdString() << seen(p);
    const QString first = listed(p).at(0), second = listed(p).at(1);
    click(p.gridRow(list, 1));
    p = waitFor([&](const Probe &p) { return p.settled() && p.text(keyBox) == first; }, 10000);
    ASSERT_EQ(p.text(keyBox), first) << seen(p);
    const QString contact = p.text(box);
    const int other = listed(p).indexOf(second) + 1;
    ASSERT_GT(other, 0) << seen(p);
    focusOn(box);
    key(QStringLiteral("End"));
    type(QStringLiteral(" Annex"));
    waitFor([&](const Probe &p) { return p.text(box) == contact + QStringLiteral(" Annex"); }, 5000);

    click(p.gridRow(list, other));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the click showed another supplier unasked" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
    key(QStringLiteral("n"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(keyBox), first) << seen(p);
    EXPECT_EQ(p.text(box), contact + QStringLiteral(" Annex")) << "No keeps what was typed" << seen(p);

    click(p.gridRow(list, other));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([&](const Probe &p) { return p.settled() && p.text(keyBox) == second; }, 10000);
    EXPECT_EQ(p.text(keyBox), second) << "Yes shows the supplier clicked" << seen(p);
    EXPECT_EQ(scalar("select count(*) from supplier_master where client = 'ACME' and contact_person like '% Annex'").toStdString(), "0")
        << "nothing saved";
}

// A new line's product typed on a document's lines page (Receipts,
// RC00000001's Details; a sales order of BETA just entered): a click on the
// header page's tab, which empties the line in hand, asks first; No stays on
// the lines page with the product as typed, the click again and Yes shows the
// header page.
TEST_F(RealInputUnsavedEditsDbTest, TheHeaderTabAsksBeforeTheLineTypedIsEmptied)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const auto headerAsks = [this](const QString &form, const QString &itemBox, const QString &item) {
        SCOPED_TRACE(form.toStdString());
        const QStringList said = runSteps(itemBox + u'=' + item);
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(itemBox) == item; }, 5000);
        ASSERT_EQ(p.text(itemBox), item) << said.join(u'|').toStdString() << seen(p);
        const QRect header = p.tab(QStringLiteral("tabPage"), 0);
        click(header);
        p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "the header page emptied the line unasked" << seen(p);
        EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
        key(QStringLiteral("n"));
        p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
        EXPECT_TRUE(p.control(itemBox).isValid()) << "No stays on the lines page" << seen(p);
        EXPECT_EQ(p.text(itemBox), item) << "No keeps the line" << seen(p);

        click(header);
        p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << seen(p);
        key(QStringLiteral("y"));
        p = waitFor([&](const Probe &p) { return p.settled() && !p.control(itemBox).isValid(); }, 10000);
        EXPECT_FALSE(p.control(itemBox).isValid()) << "Yes shows the header page" << seen(p);
        closeScreen(form);
    };
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    headerAsks(QStringLiteral("frmReceipt"), QStringLiteral("cboItemNo"), QStringLiteral("CEREAL-500"));
    QString order;
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    headerAsks(QStringLiteral("frmSOEntry"), QStringLiteral("cboItem"), QStringLiteral("USB-C-1M"));
}

// A line saved leaves nothing unsaved: Return (F12) right after the save
// closes the screen at once, asking nothing (a receipt's line with its
// pallet and attributes typed; a sales order's header and line).
TEST_F(RealInputUnsavedEditsDbTest, ReturnRightAfterALineIsSavedClosesWithoutAsking)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());

    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    said << runSteps(QStringLiteral("cboItemNo=CEREAL-500;cboPallet=P12A;txtLotNo=LOT-ZQ2;txtExpiry=31/12/2027;txtQty2=5"));
    key(QStringLiteral("F8"));
    said << answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtQty2")).isEmpty(); }, 20000);
    ASSERT_EQ(scalar("select count(*) from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001' "
                     "and lot_no = 'LOT-ZQ2'")
                  .toStdString(),
              "1")
        << said.join(u'|').toStdString();

    QString order;
    const auto closesAtOnce = [this](const QString &form) {
        key(QStringLiteral("F12"));
        const Probe p = waitFor([&](const Probe &p) { return p.messageBox() || (p.settled() && p.screen() != form); }, 10000);
        EXPECT_FALSE(p.messageBox()) << form.toStdString() << ": asked after the save: " << p.message().toStdString() << seen(p);
        EXPECT_NE(p.screen(), form) << seen(p);
        if (p.messageBox())
            closeScreen(form);
    };
    closesAtOnce(QStringLiteral("frmReceipt"));
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    closesAtOnce(QStringLiteral("frmSOEntry"));
}

} // namespace

// Receipts, RC00000001, a new line of a lot-tracked item saved without its
// lot: the save's refusal ("Lot Number is required") answered, the cursor
// is in "Lot Number", so the lot typed next fills it (not the product box,
// where it was once taken for an item code), and the line then saves.
TEST_F(RealInputUnsavedEditsDbTest, ALineRefusedForItsLotPutsTheCursorInLotNumber)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboItemNo")).isValid(); }, 5000);
    said << runSteps(QStringLiteral("cboItemNo=CEREAL-500;cboPallet=P11A;txtExpiry=31/12/2027;txtQty2=5"));
    key(QStringLiteral("F8"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 20000);
    ASSERT_TRUE(p.message().startsWith(u"Error! Lot Number is required")) << said.join(u'|').toStdString() << seen(p);
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.focus().toStdString(), "txtLotNo") << seen(p);
    type(QStringLiteral("LOT-ZQ3"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("txtLotNo")) == u"LOT-ZQ3"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtLotNo")).toStdString(), "LOT-ZQ3") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboItemNo")).toStdString(), "CEREAL-500") << "the product stays" << seen(p);
    key(QStringLiteral("F8"));
    said << answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtQty2")).isEmpty(); }, 20000);
    EXPECT_EQ(scalar("select count(*) from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001' "
                     "and lot_no = 'LOT-ZQ3'")
                  .toStdString(),
              "1")
        << said.join(u'|').toStdString();
}

namespace {

// A line typed over in a list of lines (Receipts, RC00000001's Details; a
// sales order of BETA just entered with one line): a click on a line in the
// list, the line shown again included, asks first ("Changes may be lost when
// cleared. Proceed?"); Return answers No (its default), "n" too: the line
// stays as typed. The click again and "y" shows the line clicked, and Return
// (F12) then closes with no late question about the line dropped.
TEST_F(RealInputUnsavedEditsDbTest, AClickInTheListOfLinesAsksBeforeTheLineTypedIsLost)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString grid = QStringLiteral("Grid"), qty = QStringLiteral("txtQty2");
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    Probe p = waitFor([&](const Probe &p) { return p.settled() && !p.cell(grid, 2, 0).isEmpty(); }, 10000);
    ASSERT_FALSE(p.cell(grid, 2, 0).isEmpty()) << said.join(u'|').toStdString() << seen(p);
    const QString stored = scalar("select string_agg(input_qty::text || '/' || qty::text, ',' order by line_no) from receipt_detail "
                                  "where client = 'ACME' and receipt_no = 'RC00000001'");
    click(p.gridRow(grid, 1));
    p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == qty && !p.text(qty).isEmpty(); }, 10000);
    ASSERT_EQ(p.focus(), qty) << seen(p);
    const QString first = p.text(qty);
    ASSERT_NE(first, u"70") << seen(p);
    type(QStringLiteral("70"));
    p = waitFor([&](const Probe &p) { return p.text(qty) == u"70"; }, 5000);
    ASSERT_EQ(p.text(qty), "70") << seen(p);

    // The line shown clicked again, then another: each asks; Return and "n" keep the line typed.
    const auto askedAndKept = [&](int row, const QString &answer) {
        SCOPED_TRACE("line " + std::to_string(row) + ", " + answer.toStdString());
        click(p.gridRow(grid, row));
        p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "the click loaded the line over what was typed" << seen(p);
        EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
        key(answer);
        p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
        EXPECT_EQ(p.text(qty), "70") << "No keeps the line typed" << seen(p);
    };
    ASSERT_NO_FATAL_FAILURE(askedAndKept(1, QStringLiteral("Return")));
    ASSERT_NO_FATAL_FAILURE(askedAndKept(2, QStringLiteral("n")));

    click(p.gridRow(grid, 2));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([&](const Probe &p) { return p.settled() && !p.messageBox() && p.text(qty) != u"70"; }, 10000);
    EXPECT_NE(p.text(qty), "70") << "Yes shows the line clicked" << seen(p);
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.screen() != u"frmReceipt"); }, 10000);
    EXPECT_FALSE(p.messageBox()) << "a late question about the line dropped" << seen(p);
    answerBoxes([](const Probe &p) { return p.screen() != u"frmReceipt"; }, 10000);
    EXPECT_EQ(scalar("select string_agg(input_qty::text || '/' || qty::text, ',' order by line_no) from receipt_detail "
                     "where client = 'ACME' and receipt_no = 'RC00000001'"),
              stored)
        << "nothing saved";

    // A sales order's new line typed, the saved line clicked.
    QString order;
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    const QString lines = QStringLiteral("grdSales"), item = QStringLiteral("cboItem");
    p = waitFor([&](const Probe &p) { return p.settled() && !p.cell(lines, 1, 0).isEmpty(); }, 10000);
    ASSERT_FALSE(p.cell(lines, 1, 0).isEmpty()) << seen(p);
    focusOn(item);
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("CEREAL-500"));
    p = waitFor([&](const Probe &p) { return p.text(item) == u"CEREAL-500"; }, 5000);
    click(p.gridRow(lines, 1));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the click loaded the line over the new line typed" << seen(p);
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(item), "CEREAL-500") << "No keeps the new line typed" << seen(p);
    click(p.gridRow(lines, 1));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([&](const Probe &p) { return p.settled() && p.text(item) == u"USB-C-1M"; }, 10000);
    EXPECT_EQ(p.text(item), "USB-C-1M") << "Yes shows the line clicked" << seen(p);
}

} // namespace

namespace {

// Receipts, RC00000001's Details: line 1 shown, its expiry typed over with a
// text that is no date, and line 2 clicked in the list of lines. The
// question comes first ("Changes may be lost when cleared. Proceed?"),
// nothing said of the date before it (the box not left yet). No keeps line 1
// as typed and the cursor in its expiry, nothing said after; Save (F8) then
// says the date is wrong, keeps it to be put right and stores nothing. Line
// 2 clicked again and Yes: line 2 shown and the date typed wrong dropped
// without a word.
TEST_F(RealInputUnsavedEditsDbTest, AClickOnAnotherLineAsksBeforeTheLineLeftChecksItsDate)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString grid = QStringLiteral("Grid"), expiry = QStringLiteral("txtExpiry"), wrong = QStringLiteral("31/13/2027");
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    Probe p = waitFor([&](const Probe &p) { return p.settled() && !p.cell(grid, 2, 0).isEmpty(); }, 10000);
    ASSERT_FALSE(p.cell(grid, 2, 0).isEmpty()) << said.join(u'|').toStdString() << seen(p);
    const auto storedLines = [this] {
        return scalar("select string_agg(line_no || ':' || coalesce(expiry_date::text, '-') || '/' || qty::text, ',' "
                      "order by line_no) from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001'");
    };
    const QString stored = storedLines();
    click(p.gridRow(grid, 1));
    p = waitFor([&](const Probe &p) { return p.settled() && !p.text(expiry).isEmpty(); }, 10000);
    const QString firstExpiry = p.text(expiry);
    ASSERT_FALSE(firstExpiry.isEmpty()) << "line 1's expiry shown" << seen(p);
    focusOn(expiry);
    key(QStringLiteral("ctrl+a"));
    type(wrong);
    p = waitFor([&](const Probe &p) { return p.text(expiry) == wrong; }, 5000);
    ASSERT_EQ(p.text(expiry), wrong) << seen(p);

    // The click on line 2: the question first; No keeps the line and the cursor, nothing said after.
    click(p.gridRow(grid, 2));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the click loaded line 2 over the line typed" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << "asked first" << seen(p);
    key(QStringLiteral("n"));
    p = waitFor([](const Probe &p) { return p.settled() || (p.messageBox() && !p.message().startsWith(u"Changes")); },
                10000);
    EXPECT_FALSE(p.messageBox()) << "said after No: " << p.message().toStdString() << seen(p);
    answerBoxes([](const Probe &p) { return p.settled(); });
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(p.text(expiry), wrong) << "No keeps the line typed" << seen(p);
    EXPECT_EQ(p.focus(), expiry) << "No keeps the cursor in the box" << seen(p);

    // Save with the date still wrong: said, kept, nothing stored.
    key(QStringLiteral("F8"));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the save took a date that is no date" << seen(p);
    EXPECT_TRUE(p.message().contains(u"Date")) << p.message().toStdString() << seen(p);
    said = answerBoxes([](const Probe &p) { return p.settled(); });
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(p.text(expiry), wrong) << "the date kept to be put right" << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.focus(), expiry) << seen(p);
    EXPECT_EQ(storedLines(), stored) << "nothing saved";

    // Line 2 clicked again and Yes: line 2 shown, nothing said of the date dropped.
    click(p.gridRow(grid, 2));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([&](const Probe &p) { return p.messageBox() || (p.settled() && p.text(expiry) != wrong); }, 10000);
    EXPECT_FALSE(p.messageBox()) << "said after Yes: " << p.message().toStdString() << seen(p);
    answerBoxes([](const Probe &p) { return p.settled(); });
    p = waitFor([&](const Probe &p) { return p.settled() && p.text(expiry) != wrong; }, 5000);
    EXPECT_NE(p.text(expiry), wrong) << "Yes shows line 2" << seen(p);
    EXPECT_NE(p.text(expiry), firstExpiry) << "line 2's own expiry" << seen(p);
    EXPECT_EQ(storedLines(), stored) << "nothing saved";
}

} // namespace

namespace {

// Air Waybills: the demo waybill chosen from its list, its second destination
// typed over, and the same waybill chosen from the list again: the load
// asks first ("Changes may be lost when cleared. Proceed?"); No keeps what
// was typed, the pick again and Yes shows the waybill as stored.
TEST_F(RealInputUnsavedEditsDbTest, TheWaybillShownPickedAgainAsksBeforeWhatIsTypedIsLost)
{
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuAirWaybill"),
                                          QStringLiteral("frmAWB"), QStringLiteral("cboAirWaybill"), {}, &said));
    const QString keyBox = QStringLiteral("cboAirWaybill"), box = QStringLiteral("txtAirportTo2");
    const auto pick = [&] {
        focusOn(keyBox);
        key(QStringLiteral("F2"));
        Probe p = waitFor([](const Probe &p) { return p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid(); });
        ASSERT_TRUE(p.control(QStringLiteral("cmdSelect")).isValid()) << "the waybill list opened" << seen(p);
        type(QStringLiteral("12345675"));
        p = waitFor([](const Probe &p) { return p.text(QStringLiteral("lblSelected")) == u"12345675"; }, 5000);
        ASSERT_EQ(p.text(QStringLiteral("lblSelected")).toStdString(), "12345675") << seen(p);
        click(p.control(QStringLiteral("cmdSelect")));
    };
    ASSERT_NO_FATAL_FAILURE(pick());
    said << answerBoxes([&](const Probe &p) { return p.text(keyBox) == u"12345675" && p.text(QStringLiteral("cboClient")) == u"ACME"; }, 10000);
    Probe p = probe();
    ASSERT_EQ(p.text(keyBox), "12345675") << said.join(u'|').toStdString() << seen(p);
    const QString stored = p.text(box);
    focusOn(box);
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ZQX"));
    p = waitFor([&](const Probe &p) { return p.text(box) == u"ZQX"; }, 5000);
    ASSERT_EQ(p.text(box), "ZQX") << seen(p);

    ASSERT_NO_FATAL_FAILURE(pick());
    p = waitFor([](const Probe &p) { return (p.messageBox() && p.message().startsWith(u"Changes")) || (p.settled() && p.modal() == u"-"); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the waybill was loaded again over what was typed, unasked" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
    key(QStringLiteral("n"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox() && p.modal() == u"-"; }, 10000);
    EXPECT_EQ(p.text(box), "ZQX") << "No keeps what was typed" << seen(p);

    ASSERT_NO_FATAL_FAILURE(pick());
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.modal() == u"-"); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    key(QStringLiteral("y"));
    p = waitFor([&](const Probe &p) { return p.settled() && !p.messageBox() && p.text(box) == stored; }, 10000);
    EXPECT_EQ(p.text(box), stored) << "Yes shows the waybill as stored" << seen(p);
}

} // namespace

namespace {

// A note number that finds nothing, typed over no note shown, is said and
// drops nothing typed. Credit Notes: client ACME and debit note DN00000001
// typed (its figures show), then credit note CNW1: "Credit note CNW1 not
// found.", the client, the debit note and its figures stay. Debit Notes: a
// remark typed, DNW1 "not found" keeps it; DNW2 typed is said too, asking
// nothing, and DNW2 stays in the box with the remark.
TEST_F(RealInputUnsavedEditsDbTest, AnUnknownNoteNumberIsSaidAndDropsNothingTyped)
{
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuCreditNote"),
                                          QStringLiteral("frmK7VNoteCredit"), QStringLiteral("cboCompany"),
                                          QStringLiteral("cboCompany=VANTREL;cboClient=ACME;cboDebitNote=DN00000001"), &said));
    const QString total = QStringLiteral("txtDebitNoteTotal");
    Probe p = waitFor([&](const Probe &p) { return p.settled() && !p.text(total).isEmpty(); }, 10000);
    ASSERT_FALSE(p.text(total).isEmpty()) << said.join(u'|').toStdString() << seen(p);
    const QString figures = p.text(total);
    said = runSteps(QStringLiteral("cboCreditNote=CNW1"));
    EXPECT_EQ(said.join(u'|').toStdString(), "Credit note CNW1 not found.");
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("cboCreditNote")), "CNW1") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboClient")), "ACME") << "the client typed was dropped" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboDebitNote")), "DN00000001") << "the debit note typed was dropped" << seen(p);
    EXPECT_EQ(p.text(total), figures) << seen(p);
    closeScreen(QStringLiteral("frmK7VNoteCredit"));

    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuDebitNote"),
                                       QStringLiteral("frmK7VNoteDebit"), QStringLiteral("cboCompany")));
    said = runSteps(QStringLiteral("cboCompany=VANTREL;cboClient=ACME"));
    const QString remark = QStringLiteral("txtRemarks"), keyBox = QStringLiteral("cboDebitNote");
    focusOn(remark);
    type(QStringLiteral("ZQ typed remark"));
    p = waitFor([&](const Probe &p) { return p.text(remark) == u"ZQ typed remark"; }, 5000);
    ASSERT_EQ(p.text(remark), "ZQ typed remark") << said.join(u'|').toStdString() << seen(p);
    said = runSteps(keyBox + QStringLiteral("=DNW1"));
    EXPECT_FALSE(said.filter(QStringLiteral("Debit note DNW1 not found.")).isEmpty()) << said.join(u'|').toStdString();
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(remark), "ZQ typed remark") << "the unknown number dropped what was typed" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboClient")), "ACME") << seen(p);

    // Another unknown number is looked up before anything is asked: said,
    // and the number and the remark stay.
    focusOn(keyBox);
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("DNW2"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Debit note DNW2 not found.") << "asked before the number was looked up" << seen(p);
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(keyBox), "DNW2") << "the number typed was not kept" << seen(p);
    EXPECT_EQ(p.text(remark), "ZQ typed remark") << seen(p);
}

} // namespace

namespace {

// Sales Orders, a new header of ACME: a vehicle and a carrier picked from
// their lists (F2, a row chosen; nothing typed), then an existing order's
// number typed and Tab: the order is found and asks first ("Changes may be
// lost when cleared. Proceed?"); No keeps the picks and the number typed.
TEST_F(RealInputUnsavedEditsDbTest, AValuePickedFromAListIsAskedAboutBeforeAnOrderLoadsOverIt)
{
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"),
                                          QStringLiteral("frmSOEntry"), QStringLiteral("cboClient"),
                                          QStringLiteral("cboClient=ACME"), &said));
    Probe p = probe();
    click(p.tab(QStringLiteral("tabOption"), 1));
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboVehicle")).isValid(); }, 5000);
    ASSERT_TRUE(p.control(QStringLiteral("cboVehicle")).isValid()) << said.join(u'|').toStdString() << seen(p);
    const auto pick = [&](const QString &box, const QString &typed) {
        SCOPED_TRACE(box.toStdString());
        focusOn(box);
        key(QStringLiteral("F2"));
        Probe p = waitFor([](const Probe &p) {
            return p.modal() == u"frmPopupHelp" && p.active() == u"frmPopupHelp" && p.control(QStringLiteral("cmdSelect")).isValid();
        }, 10000);
        ASSERT_EQ(p.modal().toStdString(), "frmPopupHelp") << "F2 opens the list" << seen(p);
        type(typed);
        p = waitFor([&](const Probe &p) { return p.text(QStringLiteral("lblSelected")).startsWith(typed); }, 15000);
        const QString chosen = p.text(QStringLiteral("lblSelected"));
        ASSERT_TRUE(chosen.startsWith(typed)) << seen(p);
        click(p.control(QStringLiteral("cmdSelect")));
        p = waitFor([&](const Probe &p) { return p.settled() && p.modal() == u"-" && p.text(box) == chosen; }, 10000);
        ASSERT_EQ(p.text(box), chosen) << "the pick is in the box" << seen(p);
    };
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("cboVehicle"), QStringLiteral("TRK")));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("cboCarrier"), QStringLiteral("FAST")));
    p = probe();
    const QString vehicle = p.text(QStringLiteral("cboVehicle")), carrier = p.text(QStringLiteral("cboCarrier"));

    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("DEMO-PACK1"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && !p.text(QStringLiteral("cboCustomer")).isEmpty()); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the order loaded over the values picked, unasked" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when cleared. Proceed?") << seen(p);
    key(QStringLiteral("n"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("cboVehicle")), vehicle) << "No keeps the vehicle picked" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboCarrier")), carrier) << "No keeps the carrier picked" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")).toStdString(), "DEMO-PACK1") << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("cboCustomer")).isEmpty()) << "the order was shown after No" << seen(p);
}

// Sales Orders, a new header of ACME for GROCERLY: the number of FAIRMART's
// order PLAN-0001 typed and Tab is said then, in words (not only at the
// save); the number and the customer typed stay.
TEST_F(RealInputUnsavedEditsDbTest, AnOrderNumberOfAnotherCustomerIsSaidAtTab)
{
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"),
                                          QStringLiteral("frmSOEntry"), QStringLiteral("cboClient"),
                                          QStringLiteral("cboClient=ACME;cboCustomer=GROCERLY"), &said));
    said = runSteps(QStringLiteral("cboOrder=PLAN-0001"));
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.first().startsWith(u"Sales order PLAN-0001 is an order of customer FAIRMART, not of GROCERLY."))
        << said.first().toStdString();
    const Probe p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")).toStdString(), "PLAN-0001") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboCustomer")).toStdString(), "GROCERLY") << seen(p);
}

// Debit Notes (the demo note in data entry): a number typed over a note shown with its remark typed over is looked up
// first: one no note has is said, asks nothing and drops nothing (the note
// stays under its own number); a note shown unchanged is cleared by an
// unknown number, and Clear (F6) after that asks nothing.
TEST_F(RealInputUnsavedEditsDbTest, ADebitNoteNumberIsLookedUpBeforeAnythingIsAsked)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    // The demo note in data entry, so that its remark takes typing.
    ASSERT_EQ(scalar("update acc_debit_note set status = 'DATA ENTRY' where company = 'VANTREL' "
                     "and debit_note = 'DN00000001' returning status")
                  .toStdString(),
              "DATA ENTRY");
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuDebitNote"),
                                       QStringLiteral("frmK7VNoteDebit"), QStringLiteral("cboCompany")));
    QStringList said = runSteps(QStringLiteral("cboCompany=VANTREL;cboDebitNote=DN00000001"));
    const QString remark = QStringLiteral("txtRemarks"), keyBox = QStringLiteral("cboDebitNote"), status = QStringLiteral("txtStatus");
    Probe p = waitFor([&](const Probe &p) { return p.settled() && !p.text(status).isEmpty() && p.text(QStringLiteral("cboClient")) == u"ACME"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("cboClient")), "ACME") << said.join(u'|').toStdString() << seen(p);
    const QString edited = QStringLiteral("ZQ remark");
    ASSERT_NE(p.text(remark), edited) << seen(p);
    focusOn(remark);
    key(QStringLiteral("ctrl+a"));
    type(edited);
    p = waitFor([&](const Probe &p) { return p.text(remark) == edited; }, 5000);
    ASSERT_EQ(p.text(remark), edited) << seen(p);

    focusOn(keyBox);
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("DNW3"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Debit note DNW3 not found.") << "asked before the number was looked up" << seen(p);
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 10000);
    EXPECT_EQ(p.text(remark), edited) << "the unknown number dropped the edit" << seen(p);
    EXPECT_EQ(p.text(keyBox).toStdString(), "DN00000001") << "the note shown stays under its number" << seen(p);
    EXPECT_FALSE(p.text(status).isEmpty()) << seen(p);

    // The edit dropped on Clear; the note again, unchanged, then an unknown number.
    key(QStringLiteral("F6"));
    said = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboDebitNote")).isEmpty(); }, 10000);
    EXPECT_EQ(said.join(u'|').toStdString(), "Changes may be lost when cleared. Proceed?");
    said = runSteps(QStringLiteral("cboDebitNote=DN00000001"));
    p = waitFor([&](const Probe &p) { return p.settled() && !p.text(status).isEmpty(); }, 10000);
    ASSERT_FALSE(p.text(status).isEmpty()) << said.join(u'|').toStdString() << seen(p);
    focusOn(keyBox);
    key(QStringLiteral("ctrl+a"));
    said = runSteps(keyBox + QStringLiteral("=DNW4"));
    EXPECT_EQ(said.join(u'|').toStdString(), "Debit note DNW4 not found.");
    p = waitFor([&](const Probe &p) { return p.settled() && !p.messageBox() && p.text(QStringLiteral("cboClient")).isEmpty(); }, 10000);
    EXPECT_TRUE(p.text(QStringLiteral("cboClient")).isEmpty()) << "the note shown unchanged is cleared" << seen(p);
    key(QStringLiteral("F6"));
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.text(QStringLiteral("cboDebitNote")).isEmpty()); }, 10000);
    EXPECT_FALSE(p.messageBox()) << "Clear asked with nothing edited: " << p.message().toStdString() << seen(p);
    if (p.messageBox())
        key(QStringLiteral("y"));
}

} // namespace

namespace {

// A box whose text the save sends, typed on a screen showing no document yet,
// then Return (F12): the question comes first and No keeps what was typed.
struct SentBoxCase
{
    const char *topMenu, *entry, *form, *openingControl;
    const char *steps; // the screen's key given first
    const char *box, *typed;
};

TEST_F(RealInputUnsavedEditsDbTest, EveryBoxTheSaveSendsIsAnEditReturnAsksAbout)
{
    const SentBoxCase cases[] = {
        // Purchase Orders: the client's document reference, sent by the header save.
        {"mnuTopInbound", "mnuEditPO", "frmPOEntry", "cboOrder", "cboClient=ACME", "txtReference", "REF-88"},
        // Stock Adjustments: the destination pallet, sent by the adjustment.
        {"mnuTopInventory", "mnuAdjustments", "frmStockMaintain", "cboDestPallet", "", "cboDestPallet", "PW7-99"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const SentBoxCase &c : cases) {
        const QString form = QString::fromLatin1(c.form), box = QString::fromLatin1(c.box), typed = QString::fromLatin1(c.typed);
        SCOPED_TRACE(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.topMenu), QString::fromLatin1(c.entry), form,
                                           QString::fromLatin1(c.openingControl)));
        const QStringList said = runSteps(QString::fromLatin1(c.steps));
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        type(typed);
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(box) == typed; }, 5000);
        ASSERT_EQ(p.text(box), typed) << said.join(u'|').toStdString() << seen(p);
        ASSERT_NO_FATAL_FAILURE(askedThenKept(QStringLiteral("F12"), QStringLiteral("Changes may be lost when closed. Proceed?"),
                                              form, box, typed));
        ASSERT_NO_FATAL_FAILURE(askedThenKept(QStringLiteral("F6"), QStringLiteral("Changes may be lost when cleared. Proceed?"),
                                              form, box, typed));
        key(QStringLiteral("F12"));
        answerBoxes([&](const Probe &p) { return p.screen() != form; }, 10000);
        p = probe();
        ASSERT_NE(p.screen(), form) << "Yes closes" << seen(p);
    }
}

} // namespace
