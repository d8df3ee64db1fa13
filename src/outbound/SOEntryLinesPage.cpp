// The sales order screen's lines page: its controls, the drop-downs and
// buttons of the line, and the boxes that exclude each other (a line names a
// pick location or a pallet; a serial number is one loose unit).
#include "outbound/SOEntryLinesPage.h"
#include "outbound/frmSOEntry.h"

#include "core/ControlEvents.h"
#include "core/MainFrame.h"
#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/Tag.h"
#include "core/TypedIdBox.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"
#include "pickers/WholeLooseQuantity.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

// The order matters: build creates the controls, and the other two steps use the pointers it
// fills. Binding or connecting first would work on boxes that do not exist yet.
SOEntryLinesPage::SOEntryLinesPage(frmSOEntry *form)
    : ScreenPage(QStringLiteral("DETAIL"), form)
    , m_form(form)
{
    build();
    bindFields();
    wireEvents();
}

QWidget *SOEntryLinesPage::frame() const
{
    return fraDetail;
}

// The box with the line number stands for the line shown. The lines grid follows the same box, see
// wireEvents, so the two agree on which line is in hand.
QWidget *SOEntryLinesPage::lineKey() const
{
    return txtLineNo;
}

// The list is put together from the member pointers at each call, so it can be asked for once
// build has run.
QList<QWidget *> SOEntryLinesPage::stillTaken() const
{
    QList<QWidget *> kept{cboCustomLot, cmdCustomLot, cmdUDFUpdate, cmdImage, cmdStockMatrix, cmdStockQuery,
                          cmdLabelUtility};
    // txtUDF counts from 1 to match the captions UDF1 to UDF6. Slot 0 is not filled by build and
    // must stay out of loops like this one.
    for (int u = 1; u <= 6; ++u)
        kept.append(txtUDF[u]);
    return kept;
}

// Pairs boxes with the column names of the line's record. Quantities, units, serial number, pallet
// and supplier have no pair here, so a change to m_line does not reach them; the quantity and unit
// boxes are handed to m_quantity in build.
void SOEntryLinesPage::bindFields()
{
    m_line.bind(cboItem, QStringLiteral("Item_No"))
        .bind(mskUnitPrice, QStringLiteral("unit_price"))
        .bind(txtReceipt, QStringLiteral("receipt_date"))
        .bind(cboLotNo, QStringLiteral("Lot_No"))
        .bind(cboBatchNo, QStringLiteral("Batch_No"))
        .bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(cboGrade, QStringLiteral("Grade"))
        .bind(txtProdDate, QStringLiteral("Prod_Date"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtLineStatus, QStringLiteral("line_status"))
        .bind(cboLocation, QStringLiteral("location_picked"))
        .bind(cboCustomLot, QStringLiteral("custom_lot"))
        .bind(cboPPQpacking, QStringLiteral("PPQ_Packing"))
        .bind(txtPPQqty, QStringLiteral("ppq_qty"))
        .bind(txtUserDefined, QStringLiteral("user_defined"));
    // The column name comes from the index: u = 3 binds txtUDF[3] to udf3. Changing the count of
    // boxes means changing the loops in stillTaken and buildOtherAttributes as well.
    for (int u = 1; u <= 6; ++u)
        m_line.bind(txtUDF[u], QStringLiteral("udf%1").arg(u));
    m_line.bind(txtLineDiscount, QStringLiteral("line_discount"))
        .bind(txtLineGST, QStringLiteral("line_gst"))
        .bind(txtLineRemark, QStringLiteral("line_remark"))
        .bind(cboCountry, QStringLiteral("origin_country"));
}

QString SOEntryLinesPage::client() const
{
    return m_form->client();
}

// Creates the grid, the entry fields, the tool buttons and the tabs, lets three helpers fill the
// tab pages, and joins all of it in one column at the end. What the user sees from top to bottom
// follows the final layout, not the order of creation.
void SOEntryLinesPage::build()
{
    fraDetail = makeFrame(m_form, "fraDetail");
    grdSales = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdSales"));
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    auto combo = [](QWidget *parent, const char *name, bool editable = true) {
        return makeCombo(parent, QString::fromLatin1(name), editable);
    };
    auto *entry = new QGridLayout;
    txtLineNo = line(fraDetail, "txtLineNo");
    takeNumbersOnly(txtLineNo);
    makeReadOnly(txtLineNo);
    cboItem = combo(fraDetail, "cboItem");
    upperCaseTyping(cboItem);
    cboItemName = combo(fraDetail, "cboItemName");
    cboGrade = combo(fraDetail, "cboGrade");
    cboGrade->setToolTip(QStringLiteral("Required Item Stock Grade"));
    upperCaseTyping(cboGrade);
    txtQty = line(fraDetail, "txtQty");
    txtQty->setToolTip(QStringLiteral("Quantity (Whole)"));
    // The last argument makes this combo not editable: a unit can be chosen but not typed, unlike
    // the product and grade boxes. The loose unit below is made the same way.
    cboUOM = combo(fraDetail, "cboUOM", false);
    txtQty2 = line(fraDetail, "txtQty2");
    txtQty2->setToolTip(QStringLiteral("Quantity (loose)"));
    cboUOM2 = combo(fraDetail, "cboUOM2", false);
    txtLineQty = line(fraDetail, "txtLineQty");
    txtLineQty->setToolTip(QStringLiteral("The line's quantity: the whole quantity in its unit and the loose quantity"));
    addField(entry, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(entry, 0, 1, QStringLiteral("Product ID"), cboItem);
    addField(entry, 0, 2, QStringLiteral("Description"), cboItemName);
    addField(entry, 1, 0, QStringLiteral("Grade"), cboGrade);
    addField(entry, 1, 1, QStringLiteral("Quantity (Whole)"), txtQty);
    addField(entry, 1, 2, QStringLiteral("Whole UOM"), cboUOM);
    addField(entry, 2, 1, QStringLiteral("Quantity (loose)"), txtQty2);
    addField(entry, 2, 2, QStringLiteral("Loose UOM"), cboUOM2);
    addField(entry, 2, 0, QStringLiteral("Line Quantity"), txtLineQty);
    // The product's description takes the row's room left over: it is read
    // whole ("Crunchy Oat Cereal 500g"), where a product code is short.
    cboItemName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboItemName->setMinimumContentsLength(28);
    // Stretch 3 against 1: when the frame grows, columns 5 and 3 share the extra width at about
    // three to one, so of 40 spare pixels roughly 30 go to the description's column.
    entry->setColumnStretch(5, 3);
    entry->setColumnStretch(3, 1);
    // The boxes are passed by position: whole quantity, its unit, loose quantity, its unit, then
    // the line's total. Client and product are passed as functions because both change after the
    // page is built; a plain value taken here would stay at what the boxes held when empty.
    m_quantity = new WholeLooseQuantity({txtQty, cboUOM, txtQty2, cboUOM2, txtLineQty}, [this] { return client(); },
                                        [this] { return cboItem->currentText().trimmed(); }, this);
    auto *aids = new QHBoxLayout;
    cmdCarton = makeButton(fraDetail, "cmdCarton", QStringLiteral("Carton"), QStringLiteral("Input Required Carton Number"));
    cmdImage = makeButton(fraDetail, "cmdImage", QStringLiteral("Image"), QStringLiteral("Search by Item Image"));
    cmdSubstitute = makeButton(fraDetail, "cmdSubstitute", QStringLiteral("Substitute"), QStringLiteral("Substitute Item Code HELP"));
    cmdSetcode = makeButton(fraDetail, "cmdSetcode", QStringLiteral("Set Code"), QStringLiteral("Set code requirement entry"));
    cmdStockMatrix = makeButton(fraDetail, "cmdStockMatrix", QStringLiteral("Matrix"), QStringLiteral("Item Size-Color Matrix Query"));
    cmdLabelUtility = makeButton(fraDetail, "cmdLabelUtility", QStringLiteral("Labels"), QStringLiteral("Label Print Utility"));
    cmdStockQuery = makeButton(fraDetail, "cmdStockQuery", QStringLiteral("Stock"), QStringLiteral("Batch-Lot... Status"));
    for (QPushButton *b : {cmdCarton, cmdImage, cmdSubstitute, cmdSetcode, cmdStockMatrix, cmdLabelUtility, cmdStockQuery})
        aids->addWidget(b);

    tabAttribute = makeNamed<QTabBar>(fraDetail, QStringLiteral("tabAttribute"));
    addKeyedTab(tabAttribute, QStringLiteral("1"), QStringLiteral("PG1"));
    addKeyedTab(tabAttribute, QStringLiteral("2"), QStringLiteral("PG2"));
    addKeyedTab(tabAttribute, QStringLiteral("UDF"), QStringLiteral("UDF"));
    addKeyedTab(tabAttribute, QStringLiteral("R"), QStringLiteral("REMARK"), QStringLiteral("Line Remarks and Qualified Barcode Scan"));
    addKeyedTab(tabAttribute, QStringLiteral("Stk"), QStringLiteral("STOCK"), QStringLiteral("Stock Status"));
    attributePages = makeNamed<QStackedWidget>(fraDetail, QStringLiteral("attributePages"));
    // Frames count from 1 and the stack counts from 0, so fraAttributes[3] is stack page 2, the
    // same index as the UDF tab. Tabs and frames are added in the same order to keep these indexes
    // level; a new tab needs its frame at the same place.
    for (int i = 1; i <= 5; ++i) {
        fraAttributes[i] = makeFrame(attributePages, "fraAttributes");
        // The five frames are made with one name, so the index is added afterwards to tell them
        // apart when looked up by object name, as in fraAttributes(2).
        fraAttributes[i]->setObjectName(QStringLiteral("fraAttributes(%1)").arg(i));
        attributePages->addWidget(fraAttributes[i]);
    }

    // These put their boxes on the frames made in the loop above, so they must come after it. They
    // must also come before bindFields and wireEvents, which use boxes from all five pages.
    buildFirstAttributes();
    buildSecondAttributes();
    buildOtherAttributes();

    auto *v = new QVBoxLayout(fraDetail);
    // The grid alone gets a stretch factor, so spare height goes to the list of lines while the
    // entry fields and tabs below keep their own height.
    v->addWidget(grdSales, 1);
    v->addLayout(entry);
    v->addLayout(aids);
    v->addWidget(tabAttribute);
    v->addWidget(attributePages);
}

void SOEntryLinesPage::buildFirstAttributes()
{
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    auto combo = [](QWidget *parent, const char *name, bool editable = true) {
        return makeCombo(parent, QString::fromLatin1(name), editable);
    };
    // Page 1: lot, batch, dates, size-colour-class, price.
    QGroupBox *p1 = fraAttributes[1];
    auto *g1 = new QGridLayout(p1);
    cboLotNo = combo(p1, "cboLotNo");
    upperCaseTyping(cboLotNo);
    cboBatchNo = combo(p1, "cboBatchNo");
    upperCaseTyping(cboBatchNo);
    txtExpiry = line(p1, "txtExpiry");
    cmdExpiryDate = makeButton(p1, "cmdExpiryDate", QStringLiteral("..."));
    txtProdDate = line(p1, "txtProdDate");
    cmdProdDate = makeButton(p1, "cmdProdDate", QStringLiteral("..."));
    txtSize = line(p1, "txtSize");
    txtColor = line(p1, "txtColor");
    txtClass = line(p1, "txtClass");
    for (int i = 0; i < 3; ++i) {
        cmdSizeColorClass[i] = makeButton(p1, "cmdSizeColorClass", QStringLiteral("..."));
        cmdSizeColorClass[i]->setObjectName(QStringLiteral("cmdSizeColorClass(%1)").arg(i));
        // The tag tells the shared size, color and class lookup which of the three is wanted;
        // wireLookups reads it back at the click. The order 0 size, 1 color, 2 class must match
        // attributeBoxes there, or a button would put its answer into another attribute's box.
        setTag(cmdSizeColorClass[i], QString::fromLatin1(i == 0 ? "SIZE" : i == 1 ? "COLOR" : "CLASS"));
    }
    cmdAttribute = makeButton(p1, "cmdAttribute", QStringLiteral("Lots"), QStringLiteral("Order Line Entry By Lots Range"));
    setTag(cmdAttribute, QStringLiteral("SALES"));
    // Price, discount and GST get a parent widget of their own. Hiding or disabling picPrice
    // therefore acts on the three boxes and their captions together, without touching the rest of
    // the page.
    picPrice = makeNamed<QWidget>(p1, QStringLiteral("picPrice"));
    auto *pp = new QGridLayout(picPrice);
    mskUnitPrice = line(picPrice, "mskUnitPrice");
    txtLineDiscount = line(picPrice, "txtLineDiscount");
    txtLineGST = line(picPrice, "txtLineGST");
    addField(pp, 0, 0, QStringLiteral("Unit Price"), mskUnitPrice);
    addField(pp, 0, 1, QStringLiteral("Discount (%)"), txtLineDiscount);
    addField(pp, 0, 2, QStringLiteral("GST"), txtLineGST);
    addField(g1, 0, 0, QStringLiteral("Lot Number"), cboLotNo);
    addField(g1, 0, 1, QStringLiteral("Batch Number"), cboBatchNo);
    addField(g1, 1, 0, QStringLiteral("Expiry Date"), txtExpiry);
    g1->addWidget(cmdExpiryDate, 1, 2);
    addField(g1, 1, 1, QStringLiteral("Production Date"), txtProdDate);
    g1->addWidget(cmdProdDate, 1, 4);
    addField(g1, 2, 0, QStringLiteral("Size"), txtSize);
    g1->addWidget(cmdSizeColorClass[0], 2, 2);
    addField(g1, 2, 1, QStringLiteral("Color"), txtColor);
    g1->addWidget(cmdSizeColorClass[1], 2, 4);
    addField(g1, 2, 2, QStringLiteral("Class"), txtClass);
    g1->addWidget(cmdSizeColorClass[2], 2, 6);
    g1->addWidget(cmdAttribute, 0, 6);
    g1->addWidget(picPrice, 3, 0, 1, 7);
}

// Fills the second tab page. The location and pallet boxes made here exclude each other, and the
// serial number box has a step of its own on leaving; both are wired later in wireLookups.
void SOEntryLinesPage::buildSecondAttributes()
{
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    auto combo = [](QWidget *parent, const char *name, bool editable = true) {
        return makeCombo(parent, QString::fromLatin1(name), editable);
    };
    // Page 2: serial, pallet, receipt date, location, supplier, prepack, customs lot, country.
    QGroupBox *p2 = fraAttributes[2];
    auto *g2 = new QGridLayout(p2);
    cboSerialNo = combo(p2, "cboSerialNo");
    cboPallet = combo(p2, "cboPallet");
    upperCaseTyping(cboPallet);
    txtReceipt = line(p2, "txtReceipt");
    cboLocation = combo(p2, "cboLocation");
    cboLocation->setToolTip(QStringLiteral("Required Pick Location"));
    upperCaseTyping(cboLocation);
    cboSupplier = combo(p2, "cboSupplier");
    cboPPQpacking = combo(p2, "cboPPQpacking");
    cboPPQpacking->setToolTip(QStringLiteral("PrePack Packing"));
    txtPPQqty = line(p2, "txtPPQqty");
    txtPPQqty->setToolTip(QStringLiteral("PrePack Quantity"));
    cboCustomLot = combo(p2, "cboCustomLot");
    cboCustomLot->setToolTip(QStringLiteral("Customs Permit or Lot - as required"));
    // Serial, pallet and lot numbers a line asks for: chosen from stock or
    // typed as the customer gives them; the allocation checks them.
    for (QWidget *id : {static_cast<QWidget *>(cboSerialNo), static_cast<QWidget *>(cboPallet),
                        static_cast<QWidget *>(cboLotNo), static_cast<QWidget *>(cboCustomLot)})
        takesTypedId(id);
    cmdCustomLot = makeButton(p2, "cmdCustomLot", QStringLiteral("..."), QStringLiteral("Update Customs Permit Number"));
    // This caption is kept in a member, where the captions made through addField are not, so other
    // code of the page can reach it. The label of the qualified barcode is made the same way.
    lblCustomLot = makeLabel(p2, QStringLiteral("Customs Permits"), QStringLiteral("lblCustomLot"));
    cboCountry = combo(p2, "cboCountry");
    addField(g2, 0, 0, QStringLiteral("Serial No"), cboSerialNo);
    addField(g2, 0, 1, QStringLiteral("Pallet"), cboPallet);
    addField(g2, 1, 0, QStringLiteral("Receipt Date"), txtReceipt);
    addField(g2, 1, 1, QStringLiteral("Location"), cboLocation);
    addField(g2, 2, 0, QStringLiteral("Supplier"), cboSupplier);
    addField(g2, 2, 1, QStringLiteral("Country of Origin"), cboCountry);
    addField(g2, 3, 0, QStringLiteral("PrePack Packing"), cboPPQpacking);
    addField(g2, 3, 1, QStringLiteral("PrePack Quantity"), txtPPQqty);
    g2->addWidget(lblCustomLot, 4, 0);
    g2->addWidget(cboCustomLot, 4, 1);
    g2->addWidget(cmdCustomLot, 4, 2);
}

// Fills pages 3 to 5: the user-defined fields, the remarks with the scan box, and the stock
// figures, which are shown but cannot be typed into.
void SOEntryLinesPage::buildOtherAttributes()
{
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    // Page 3: user-defined fields.
    auto *g3 = new QGridLayout(fraAttributes[3]);
    for (int u = 1; u <= 6; ++u) {
        txtUDF[u] = makeLineEdit(fraAttributes[3], QStringLiteral("txtUDF%1").arg(u));
        // Three fields to a row: u = 5 gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle of the
        // second row. Six fields fill rows 0 and 1, which leaves row 2 for the update button.
        addField(g3, (u - 1) / 3, (u - 1) % 3, QStringLiteral("UDF%1").arg(u), txtUDF[u]);
    }
    cmdUDFUpdate = makeButton(fraAttributes[3], "cmdUDFUpdate", QStringLiteral("Update UDFs"));
    g3->addWidget(cmdUDFUpdate, 2, 0);

    // Page 4: remarks and the qualified barcode.
    auto *g4 = new QGridLayout(fraAttributes[4]);
    txtLineRemark = line(fraAttributes[4], "txtLineRemark");
    txtUserDefined = line(fraAttributes[4], "txtUserDefined");
    txtLineStatus = line(fraAttributes[4], "txtLineStatus");
    makeReadOnly(txtLineStatus);
    txtBarcode = line(fraAttributes[4], "txtBarcode");
    upperCaseTyping(txtBarcode);
    lblBarcode = makeLabel(fraAttributes[4], QStringLiteral("Qualified Barcode"), QStringLiteral("lblBarcode"));
    addField(g4, 0, 0, QStringLiteral("Line Remark"), txtLineRemark);
    addField(g4, 0, 1, QStringLiteral("User Defined"), txtUserDefined);
    addField(g4, 1, 0, QStringLiteral("Line Status"), txtLineStatus);
    g4->addWidget(lblBarcode, 2, 0);
    g4->addWidget(txtBarcode, 2, 1, 1, 3);

    // Page 5: stock figures.
    auto *g5 = new QGridLayout(fraAttributes[5]);
    // Holds the addresses of the member pointers, because the members are still unset at this
    // point: the loop below creates each box and stores it in its member through the address.
    const std::pair<QLineEdit **, const char *> figures[] = {
        {&txtQOH, "txtQOH"}, {&txtQtyAvail, "txtQtyAvail"}, {&txtQtySales, "txtQtySales"},
        {&txtQtyReserved, "txtQtyReserved"}, {&txtQOO, "txtQOO"}, {&txtQtyFree, "txtQtyFree"},
        {&txtQtyPicking, "txtQtyPicking"}, {&txtQtyPicked, "txtQtyPicked"}, {&txtQtyRecvg, "txtQtyRecvg"},
        {&txtQtyNonPick, "txtQtyNonPick"}, {&txtQtyReplenish, "txtQtyReplenish"}};
    // Runs parallel to figures and is read by the same index, so a new figure needs an entry at
    // the same place in both. With fewer captions than figures the loop would read past the end of
    // this array.
    const char *captions[] = {"On Hand", "Available", "Sales Order", "Reserved", "On Order", "Free", "Picking",
                              "Despatching", "Receiving", "Non-Pick", "Replenishment"};
    int i = 0;
    for (const auto &[box, name] : figures) {
        *box = line(fraAttributes[5], name);
        makeReadOnly(*box);
        // Four figures to a row: i = 6 is txtQtyPicking with the caption Picking, at row 6 / 4 = 1
        // and column 6 % 4 = 2.
        addField(g5, i / 4, i % 4, QString::fromLatin1(captions[i]), *box);
        ++i;
    }
    lblUOM = makeLabel(fraAttributes[5], QString(), QStringLiteral("lblUOM"));
    cmdPickLine = makeButton(fraAttributes[5], "cmdPickLine", QStringLiteral("Pick Line Selected"));
    // The eleven figures end at index 10, in row 2, so row 3 is free for the unit and the pick
    // button. More than twelve figures would run into this row.
    g5->addWidget(lblUOM, 3, 0);
    g5->addWidget(cmdPickLine, 3, 3);
}

// Connects the controls to their handlers. It must run when all pages are built, as it searches
// the frame for its boxes near the end and boxes added later would not be found.
void SOEntryLinesPage::wireEvents()
{
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    // The activated signal comes from a choice by the user and not from an index set in code, so
    // filling the box from a record does not run the grade step.
    connect(cboGrade, qOverload<int>(&QComboBox::activated), this, [this] { cboGrade_Click(); });
    connect(grdSales, &FlexGrid::cellClicked, this, [this] { grdSales_Click(); });
    grdSales->loadsRowInto(fraDetail);
    // The lines list's current row is the line shown, none while a new line is.
    grdSales->followShownRecord(0, txtLineNo);
    // Waits for Enter, so a code is handled once when it is complete and not at each character.
    connect(txtBarcode, &QLineEdit::returnPressed, this, [this] { txtBarcode_Enter(); });
    connect(cmdPickLine, &QPushButton::clicked, this, [this] { cmdPickLine_Click(); });
    connect(cmdUDFUpdate, &QPushButton::clicked, this, [this] { cmdUDFUpdate_Click(); });
    connect(cmdStockQuery, &QPushButton::clicked, this, [this] { cmdStockQuery_Click(); });
    connect(cmdCustomLot, &QPushButton::clicked, this, [this] { cmdCustomLot_Click(); });
    // The order tools the line's buttons open.
    const std::pair<QPushButton *, const char *> tools[] = {
        {cmdCarton, "frmSOCarton"}, {cmdSetcode, "frmSOSetcode"}, {cmdImage, "frmQueryItemImage"},
        {cmdAttribute, "frmAttributeGenerator"}, {cmdLabelUtility, "frmLabelUtility"}};
    // Each row of the table sends its button to the form's common tool handler with the form name:
    // cmdCarton calls cmdTool_Click with frmSOCarton. Another tool button needs a row in the
    // table, not a handler.
    for (const auto &[button, formName] : tools)
        connect(button, &QPushButton::clicked, this,
                [this, formName = QString::fromLatin1(formName)] { m_form->cmdTool_Click(formName); });
    connect(cmdExpiryDate, &QPushButton::clicked, this, [this] { Popup_Date_Select(txtExpiry->text(), txtExpiry, {}); });
    connect(cmdProdDate, &QPushButton::clicked, this, [this] { Popup_Date_Select(txtProdDate->text(), txtProdDate, {}); });
    // Its leaving steps say an unknown item in the screen's own words (the user may move on).
    checksItsOwnCode(cboItem);
    // The product lookup, searched by the code typed so far. It holds back the normal leaving step
    // while the lookup is open, runs that step itself afterwards, and then moves on to the loose
    // quantity.
    cboItem->onDropDown = [this] {
        // Opening the lookup takes the focus from cboItem. This flag keeps eventFilter from
        // running the leaving step then, on a search text that may be half a code. It must be set
        // before Select_Item and cleared after it.
        Item_Lookup_Open = true;
        // The grid is disabled during the lookup, so the user cannot choose another line while the
        // answer for this one is still to come. Every way out of the callback has to consider
        // turning it on again.
        enableKeepingFocus(grdSales, false);
        QString search = cboItem->currentText();
        Select_Item(cboItem, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemName);
        Item_Lookup_Open = false;
        // Makes up for the step eventFilter skipped, now with the text the lookup left in the box.
        // It is called without the argument that eventFilter passes.
        cboItem_LostFocus();
        enableKeepingFocus(grdSales, true);
        // A text put in by code does not raise the signals that mark a line as edited, so a
        // product chosen in the lookup is marked here, provided Set_Focus_Safe reports success.
        if (Set_Focus_Safe(txtQty2))
            Line_Edited = true;
    };
    wireLookups();
    // Entries of the line in hand typed or chosen by the user (the scan box
    // saves its lines itself; the grid only chooses a line).
    const auto isLineEntry = [this](const QWidget *w) { return w != txtBarcode && !grdSales->isAncestorOf(w); };
    // The search goes down through nested children, so it also finds the text boxes inside
    // editable combos: typing into cboLotNo marks the line as edited. textEdited reports typing
    // but not setText, so showing a stored line does not mark it.
    for (QLineEdit *e : fraDetail->findChildren<QLineEdit *>())
        if (isLineEntry(e))
            connect(e, &QLineEdit::textEdited, this, [this] { Line_Edited = true; });
    // Choosing from a combo's list does not raise textEdited, so it needs this second signal to
    // mark the line.
    for (QComboBox *c : fraDetail->findChildren<QComboBox *>())
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] { Line_Edited = true; });
    // A leaving step in eventFilter takes effect for a box when the filter is installed on it.
    // cboSerialNo gets its filter in wireLookups. The casts give the list one element type, as the
    // boxes are of different classes.
    for (QWidget *w : {static_cast<QWidget *>(cboItem), static_cast<QWidget *>(txtQty), static_cast<QWidget *>(txtQty2)})
        w->installEventFilter(this);
}

// Runs a box's own step when the focus really leaves it, as judged by focusLeavesBox. The step
// runs before the box handles the event itself, and the event is then passed to the base class, so
// the usual focus handling goes on.
bool SOEntryLinesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && focusLeavesBox(static_cast<QWidget *>(watched), event)) {
        // While the product lookup is open, cboItem matches no branch here and nothing runs; its
        // drop-down callback calls the step when the lookup has closed.
        if (watched == cboItem && !Item_Lookup_Open)
            cboItem_LostFocus(true);
        else if (watched == cboSerialNo)
            cboSerialNo_LostFocus();
        else if (watched == txtQty || watched == txtQty2)
            txtQty_LostFocus(static_cast<QLineEdit *>(watched));
    }
    return ScreenPage::eventFilter(watched, event);
}

// Gives the drop-downs and buttons their lookups. The callbacks read client, product and search
// text when they are opened, so a lookup opened after the product was changed asks about the new
// one.
void SOEntryLinesPage::wireLookups()
{
    // Parameter lookups: the chosen code becomes the box's text.
    const std::pair<LookupCombo *, const char *> parameterLookups[] = {
        {cboPPQpacking, "PPQ_PACKING"}, {cboCountry, "COUNTRY"}};
    // Combo and name are copied into the callback because it runs long after the loop has ended.
    // In C++17 the names of a structured binding cannot be captured directly, hence the
    // written-out copies.
    for (const auto &[combo, group] : parameterLookups)
        combo->onDropDown = [combo = combo, group = QString::fromLatin1(group)] { Select_Parameter(group, combo); };

    // Differs from the plain parameter lookups above: keepLineProduct is called before the lookup
    // opens, while the box still holds its earlier grade, and the focus goes on to the loose
    // quantity afterwards.
    cboGrade->onDropDown = [this] {
        keepLineProduct();
        Select_Parameter(QStringLiteral("GRADE"), cboGrade);
        Set_Focus_Safe(txtQty2);
    };
    // Finds the product by its description. The answer goes to the same two boxes as in the lookup
    // by code, so cboItem decides afterwards whether there is a product to activate.
    cboItemName->onDropDown = [this] {
        enableKeepingFocus(grdSales, false);
        QString search = cboItemName->currentText();
        Select_Item(cboItem, client(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemName);
        if (!letEventsRun(this))
            return;
        // Reached when letEventsRun returned true. On false the callback ends at once and touches
        // no member again, so further steps that use the page belong below that check.
        enableKeepingFocus(grdSales, true);
        // Tests the code and not the description: with cboItem empty after the lookup nothing is
        // activated. A code already there before the lookup passes the test too.
        if (!cboItem->currentText().trimmed().isEmpty())
            Item_Activate();
    };

    // Lookups of the line.
    connect(cmdSubstitute, &QPushButton::clicked, this, [this] {
        // cboItem serves twice: its text is the product asked about, and the box itself is handed
        // over for the answer.
        Popup_Select(QStringLiteral("SUBSTITUTE"), cboItem, client(), cboItem->currentText(), QString());
    });
    cboUOM2->onDropDown = [this] {
        Popup_Select(QStringLiteral("ITEM_UOM"), cboUOM2, client(), cboItem->currentText(), QString());
    };
    // Searches by the supplier text typed so far, where the lookups for the unit and the
    // substitute go by the product.
    cboSupplier->onDropDown = [this] {
        Popup_Select(QStringLiteral("SUPPLIER"), cboSupplier, client(), cboSupplier->currentText(), QString());
    };
    QLineEdit *const attributeBoxes[] = {txtSize, txtColor, txtClass};
    for (int i = 0; i < 3; ++i) {
        // The index and the target box are captured by value, so each button keeps its own pair:
        // button 1 carries the tag COLOR and fills txtColor.
        connect(cmdSizeColorClass[i], &QPushButton::clicked, this, [this, i, box = attributeBoxes[i]] {
            Popup_Select(QStringLiteral("SIZECOLORCLASS"), box, Tag(cmdSizeColorClass[i]), client(),
                         cboItem->currentText());
        });
    }
    cboSerialNo->onDropDown = [this] {
        // An item's serial numbers are listed: without an item that is said.
        if (cboItem->currentText().trimmed().isEmpty()) {
            refuseAt(cboItem, QStringLiteral("Please specify Item Code."), Msg::Critical);
            return;
        }
        Popup_Select_Row(QStringLiteral("SERIALHELP"), cboSerialNo,
                         {client(), cboItem->currentText(), cboSerialNo->currentText(), QStringLiteral("STOCK"),
                          cboGrade->currentText()});
        // A serial number stands for one unit, so the loose quantity becomes 1. The whole quantity
        // is not changed here.
        txtQty2->setText(QStringLiteral("1"));
    };

    // The stock query behind the attribute boxes.
    cboLotNo->onDropDown = [this] { Select_From_Stock(Stock_Query_Method, QStringLiteral("N"), true); };
    // The setting is tested when the box is opened, not when it is wired, so a change to it takes
    // effect without connecting anything again. The query method is read at the same moment.
    cboCustomLot->onDropDown = [this] {
        // A customs lot used as the permit number is typed, not chosen from stock.
        if (!Custom_Lot_As_Permit)
            Select_From_Stock(Stock_Query_Method, QStringLiteral("N"), true);
    };
    connect(cmdStockMatrix, &QPushButton::clicked, this,
            [this] { Select_From_Stock(QStringLiteral("SIZE-COLOR"), QStringLiteral("Y"), false); });
    // Location, pallet and the size-color matrix name their own query, so Stock_Query_Method
    // governs the lot and customs lot boxes but not these.
    cboLocation->onDropDown = [this] { Select_From_Stock(QStringLiteral("LOCATION"), QStringLiteral("Y"), false); };
    cboPallet->onDropDown = [this] { Select_From_Stock(QStringLiteral("PALLET"), QStringLiteral("Y"), false); };

    // A line names a pick location or a pallet, not both.
    connect(cboLocation, &QComboBox::editTextChanged, this,
            [this](const QString &text) { Set_Control_Enabled(cboPallet, text.isEmpty()); });
    // The signal also comes for text set by code, so a stored line with a pallet disables the
    // location as typing would, and emptying the box enables it again. The text is not trimmed: a
    // single space counts as filled. Code that fills one box has to leave the other empty, since
    // any text in either disables its partner.
    connect(cboPallet, &QComboBox::editTextChanged, this,
            [this](const QString &text) { Set_Control_Enabled(cboLocation, text.isEmpty()); });
    // Without this filter the serial number branch in eventFilter would not be reached.
    cboSerialNo->installEventFilter(this);

    // Attribute boxes take codes in upper case, as typed.
    for (QLineEdit *box : {txtSize, txtColor, txtClass})
        upperCaseTyping(box);
}

} // namespace wms

#include "moc_SOEntryLinesPage.cpp"
