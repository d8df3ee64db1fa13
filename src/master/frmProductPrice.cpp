/*
 * Keeps a client's price lists through stored procedures. Load_Price_List asks for the lines of
 * the client, reference and price type in the boxes and fills the grid; a clicked row is copied
 * into the entry boxes, from which one line at a time is saved. The binding m_line ties those
 * boxes to column names, so Grid_Click writes and cmdSave reads through the same names. Save and
 * delete both end by loading the list again. cmdClear empties all but the client, which lets the
 * client handlers call it once a client is taken.
 */
#include "master/frmProductPrice.h"

#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/NumberText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmProductPrice);

namespace {
using TypeCode::C;

LookupCombo *box(QWidget *parent, const char *name)
{
    return makeCombo(parent, QString::fromLatin1(name));
}

} // namespace

frmProductPrice::frmProductPrice(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmProductPrice"));
    setWindowTitle(QStringLiteral("Product Price Maintenance"));
    setToolbarLetters(QStringLiteral("CGSPVD"));
    setCaptionFromStatusBar(true);
    cboClient = box(this, "cboClient");
    cboRefNo = box(this, "cboRefNo");
    cboPriceType = box(this, "cboPriceType");
    cboItemNo = box(this, "cboItemNo");
    cboUOM = box(this, "cboUOM");
    cboCurrency = box(this, "cboCurrency");
    dtpValidFrom = makeDateBox(this, QStringLiteral("dtpValidFrom"));
    dtpValidTo = makeDateBox(this, QStringLiteral("dtpValidTo"));
    txtPrice = new QLineEdit(this);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // These names are keys: Grid_Click fills the boxes and cmdSave reads them by the same words. A
    // name changed here must be changed in both of those methods too.
    m_line.bind(cboItemNo, QStringLiteral("Item_No"))
        .bind(cboPriceType, QStringLiteral("price_type"))
        .bind(cboUOM, QStringLiteral("UOM"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtPrice, QStringLiteral("price"));
    auto *head = new QGridLayout;
    const QList<QPair<QString, QWidget *>> fields = {
        {QStringLiteral("Client"), cboClient}, {QStringLiteral("Reference"), cboRefNo},
        {QStringLiteral("Price Type"), cboPriceType}, {QStringLiteral("Valid From"), dtpValidFrom},
        {QStringLiteral("Valid To"), dtpValidTo}, {QStringLiteral("Item Code"), cboItemNo},
        {QStringLiteral("UOM"), cboUOM}, {QStringLiteral("Currency"), cboCurrency}, {QStringLiteral("Price"), txtPrice}};
    // Five fields go side by side, each caption in the grid row above its box. For i = 6, the UOM,
    // 6 / 5 * 2 gives row 2 for the caption and row 3 for the box, and 6 % 5 gives column 1.
    int i = 0;
    for (const auto &[caption, w] : fields) {
        head->addWidget(new QLabel(caption, this), i / 5 * 2, i % 5);
        head->addWidget(w, i / 5 * 2 + 1, i % 5);
        ++i;
    }
    auto *v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(Grid, 1);
    connect(Grid, &FlexGrid::clicked, this, [this] { Grid_Click(); });

    // The members are plain QComboBox pointers, but the drop-down hook belongs to LookupCombo. The
    // casts here and below are unchecked and hold only because box() made these combos; one
    // created in another way must not be cast.
    auto *client = static_cast<LookupCombo *>(cboClient);
    clientLookupBox(client);
    // The record's key: client and price reference (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    markKeyBox(cboRefNo);
    client->onDropDown = [this, client] {
        QString search = client->currentText();
        // A list escaped (nothing chosen) drops nothing typed.
        if (Select_Client(client, search, QStringLiteral("CODE")))
            cmdClear();
    };
    // A typed client is checked on leaving the box: an unknown one is said,
    // kept for correcting, and no price list of the client before stays.
    onFocusOut(cboClient, [this] {
        if (!cboClient->currentText().trimmed().isEmpty() && checkTypedClient(cboClient, true).isEmpty())
            cmdClear();
    });
    static_cast<LookupCombo *>(cboRefNo)->onDropDown = [this] {
        QStringList keys{cboClient->currentText(), cboRefNo->currentText()};
        // The popup gets fifteen keys: client and reference first, then thirteen blanks. The first
        // two go by position, so nothing may be put before them.
        while (keys.size() < 15)
            keys << QString();
        Popup_Select_Row(QStringLiteral("PRICE_REF"), cboRefNo, keys);
        if (!cboRefNo->currentText().trimmed().isEmpty())
            Load_Price_List();
    };
    // The price type is also a filter of the list, so the lines are read again after the lookup,
    // but only when a reference says which list is meant.
    static_cast<LookupCombo *>(cboPriceType)->onDropDown = [this] {
        Select_Parameter(QStringLiteral("PRICE TYPE"), cboPriceType);
        if (!cboRefNo->currentText().trimmed().isEmpty())
            Load_Price_List();
    };
    // A cancelled lookup leaves item, unit and price as they were; the price
    // goes only when another item is chosen.
    static_cast<LookupCombo *>(cboItemNo)->onDropDown = [this] {
        // The text is noted first because the lookup may empty the box. An empty box afterwards
        // gets the old text back; the same item chosen again compares equal and keeps its price.
        const QString before = cboItemNo->currentText();
        QString search = before;
        Select_Item(cboItemNo, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
        if (cboItemNo->currentText().trimmed().isEmpty())
            cboItemNo->setEditText(before);
        else if (cboItemNo->currentText() != before)
            txtPrice->clear();
    };
    // Works as the item lookup does, except that another unit chosen leaves the typed price
    // standing.
    static_cast<LookupCombo *>(cboUOM)->onDropDown = [this] {
        const QString before = cboUOM->currentText();
        Popup_Select(QStringLiteral("ITEM_UOM"), cboUOM, cboClient->currentText(), cboItemNo->currentText(), {});
        if (cboUOM->currentText().trimmed().isEmpty())
            cboUOM->setEditText(before);
    };
    static_cast<LookupCombo *>(cboCurrency)->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
}

void frmProductPrice::Form_Load()
{
    // The grid gets its layout before cmdClear cuts it to one row. The default client comes last
    // and no list is read yet, since the reference is still blank.
    Setup_Gridbox(QStringLiteral("PRODUCTPRICE"), 1, Grid, this);
    cmdClear();
    Default_Current_Client(cboClient);
}

void frmProductPrice::cmdClear()
{
    cboRefNo->clear();
    cboRefNo->setEditText(QString());
    // Both ends of the validity start at today, so a new list is valid for this one day until the
    // user sets other dates.
    dtpValidFrom->setDate(QDate::currentDate());
    dtpValidTo->setDate(QDate::currentDate());
    // The price type is one of the fields bound to m_line, so it is emptied here together with
    // item, unit, currency and price.
    Clear_Price_Detail();
    Grid->setRows(1);
}

void frmProductPrice::Clear_Price_Detail()
{
    m_line.clear();
}

void frmProductPrice::cmdGet()
{
    Load_Price_List();
}

void frmProductPrice::Load_Price_List()
{
    // Noted before the rows are dropped, so that a reload after a save can show the same part of
    // the list again.
    const int top = Grid->TopRow();
    Grid->setRows(1);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_price_list"))
                               .arg(cboClient->currentText(), C).arg(cboRefNo->currentText(), C)
                               .arg(cboPriceType->currentText(), C));
    // A failed call and an empty answer end alike: the grid stays at its single row, and price
    // type and dates keep what they show.
    if (!rows || rows->isEmpty())
        return;
    // The box takes the type of the first line answered. As the box is also an argument of the
    // call, the next load asks for that type.
    cboPriceType->setEditText(rows->text(0, u"price_type"));
    // The dates are taken from the first line only, and only for a named reference; without one
    // the date boxes are left alone.
    if (!cboRefNo->currentText().trimmed().isEmpty()) {
        dtpValidFrom->showDate(answeredDate(*rows, u"valid_from"));
        dtpValidTo->showDate(answeredDate(*rows, u"valid_to"));
    }
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The new row's index is the old row count: with just the heading, Rows() is 1 and the
        // first line goes to row 1.
        const int row = Grid->Rows();
        Grid->setRows(row + 1);
        // The order here sets the grid's columns, and Grid_Click reads them back by number: price
        // type from 2, price from 5. Moving a name means changing both places.
        const char16_t *const cols[] = {u"Item_No", u"item_description", u"price_type", u"UOM", u"Currency", u"price"};
        for (int c = 0; c < 6; ++c)
            Grid->setTextMatrix(row, c, shownCellText(*rows, r, rows->columnIndex(QStringView(cols[c]))));
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    Grid->setTopRow(top > 1 ? top : 1);
    // The highlight is remembered by row number, not by item, and is set again only when that row
    // still exists: with four rows, 1 to 3 qualify.
    if (m_highlighted >= 1 && m_highlighted < Grid->Rows()) {
        Grid->setRow(m_highlighted);
        m_highlighted = Highlight_Grid_Row(0, Grid);
    }
}

void frmProductPrice::Grid_Click()
{
    // One row is the heading alone, so there is no line to take over.
    if (Grid->Rows() < 2)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    const int r = Grid->Row();
    // The list's columns: item, description, price type, unit, currency, price.
    m_line.setValues({{QStringLiteral("Item_No"), Grid->TextMatrix(r, 0)},
                      {QStringLiteral("price_type"), Grid->TextMatrix(r, 2)},
                      {QStringLiteral("UOM"), Grid->TextMatrix(r, 3)},
                      {QStringLiteral("Currency"), Grid->TextMatrix(r, 4)},
                      {QStringLiteral("price"), Grid->TextMatrix(r, 5)}});
    Set_Focus_Safe(txtPrice);
}

void frmProductPrice::cmdSave()
{
    // A blank reference starts a new list: the next PRICE_REF number of the client's warehouse is
    // put into the box. This must come before the call below, which reads the reference from that
    // box.
    if (cboRefNo->currentText().trimmed().isEmpty())
        Get_Next_Sequence(cboRefNo, Fetch_Client_Warehouse(cboClient->currentText()), QStringLiteral("PRICE_REF"), {});
    // Arguments go by position. Reference and dates come from their own boxes, the line from
    // m_line; the price alone is sent as N.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("product_price_update"))
                      .arg(signedOnUserId(), C).arg(cboClient->currentText(), C).arg(cboRefNo->currentText(), C)
                      .arg(dtpValidFrom->date(), TypeCode::DATE).arg(dtpValidTo->date(), TypeCode::DATE)
                      .arg(m_line.text(QStringLiteral("Item_No")), C)
                      .arg(m_line.text(QStringLiteral("price_type")), C)
                      .arg(m_line.text(QStringLiteral("UOM")), C)
                      .arg(m_line.text(QStringLiteral("Currency")), C)
                      .arg(m_line.text(QStringLiteral("price")), TypeCode::N),
                  true);
    // Read again whether or not the save was accepted, so the grid shows what the database
    // answers.
    Load_Price_List();
}

// The delete names the whole line, currency included, and asks first.
void frmProductPrice::cmdDelete()
{
    // Without a reference the delete ends silently; a missing part of the line, checked next, is
    // told to the user.
    if (cboRefNo->currentText().trimmed().isEmpty())
        return;
    if (cboItemNo->currentText().trimmed().isEmpty() || cboPriceType->currentText().trimmed().isEmpty()
        || cboUOM->currentText().trimmed().isEmpty() || cboCurrency->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select the price line to delete."), {}, Msg::Critical);
        return;
    }
    // No is the default button, so a hasty Enter deletes nothing. For item A100, unit PCS and
    // currency USD the question reads "Delete the price of A100 PCS USD?".
    if (Messages().showBox(Msg::YesNo + Msg::Question + Msg::DefaultButton2, Program().App_Title,
                           QStringLiteral("Delete the price of ") + cboItemNo->currentText().trimmed() + QLatin1Char(' ')
                               + cboUOM->currentText().trimmed() + QLatin1Char(' ')
                               + cboCurrency->currentText().trimmed() + QLatin1Char('?'))
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("product_price_delete"))
                      .arg(signedOnUserId(), C).arg(cboClient->currentText(), C).arg(cboRefNo->currentText(), C)
                      .arg(cboItemNo->currentText(), C).arg(cboPriceType->currentText(), C)
                      .arg(cboUOM->currentText(), C).arg(cboCurrency->currentText(), C),
                  true);
    Load_Price_List();
}

void frmProductPrice::cmdPrint()
{
    Print_Price_List(false);
}

void frmProductPrice::cmdPreview()
{
    Print_Price_List(true);
}

void frmProductPrice::Print_Price_List(bool preview)
{
    // The template set up for the client goes first; the standard report is used only when none is
    // answered.
    QString name = Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_PRODUCT_PRICELIST"), {}, true);
    if (name.isEmpty())
        name = QStringLiteral("ProductPriceList.rpt");
    auto &report = Report_Engine();
    report.reportName(name);
    // The parameters are numbered and taken from the boxes, not from the grid, so a price type
    // changed since the last load does count in the report.
    report.Parm_List(1, cboClient->currentText());
    report.Parm_List(2, cboRefNo->currentText());
    report.Parm_List(3, cboPriceType->currentText());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmProductPrice.cpp"
