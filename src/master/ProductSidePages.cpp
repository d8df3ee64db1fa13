// The product screen's side pages: barcodes and data strings, pickfaces,
// partner codes, UDF attributes and warranty.
#include "master/ProductPages.h"

#include "master/ProductRecord.h"
#include "master/frmProduct.h"

#include "core/NumberBox.h"
#include "core/RecordKey.h"
#include "core/Decimal.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerSession.h"
#include "pickers/ProductConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;
using TypeCode::N;

namespace {

// Captioned entry fields in a row under a list: caption row, field row.
void placeUnder(QGridLayout *grid, QWidget *parent, int row, const QList<QPair<QString, QWidget *>> &fields)
{
    // Uses two grid rows, the given one for captions and the next for the fields. The column moves
    // on only after the field is added, which keeps each caption above its own box.
    int c = 0;
    for (const auto &[caption, w] : fields) {
        grid->addWidget(new QLabel(caption, parent), row, c);
        grid->addWidget(w, row + 1, c++);
    }
}

void clearCombos(std::initializer_list<QComboBox *> combos)
{
    // Removes the entries as well as the text, so these lists have to be filled again by their
    // lookups.
    for (QComboBox *c : combos) {
        c->clear();
        c->setEditText(QString());
    }
}

} // namespace

// ---------------------------------------------------------------- barcodes and data strings

ProductBarcodePage::ProductBarcodePage(frmProduct *shell, QWidget *parent)
    : ScreenPage(QStringLiteral("INVENTORY2"), shell)
    , m_shell(shell)
{
    // The page frame holds two parts: the barcode list with its entry fields on top, and the data
    // strings with their editor below. The barcode controls sit in a frame of their own so that
    // setEditable() can close them separately.
    fraInventory2 = makeFrame(parent, QStringLiteral("fraInventory2"));
    auto *i2 = new QGridLayout(fraInventory2);
    fraBarcode = makeFrame(fraInventory2, QStringLiteral("fraBarcode"), QStringLiteral("Barcode Conversion"));
    auto *bc = new QGridLayout(fraBarcode);
    grdBarcode = makeNamed<FlexGrid>(fraBarcode, QStringLiteral("grdBarcode"));
    txtBarcode = makeLineEdit(fraBarcode, QStringLiteral("txtBarcode"));
    cboPackUom = makeCombo(fraBarcode, QStringLiteral("cboPackUom"), false);
    txtUnitEquivalent = makeLineEdit(fraBarcode, QStringLiteral("txtUnitEquivalent"));
    takeNumbersOnly(txtUnitEquivalent);
    // The same starting value that Clear_Barcode_Fields() puts back after a save or a delete.
    txtUnitEquivalent->setText(QStringLiteral("1"));
    cboItemSize = makeCombo(fraBarcode, QStringLiteral("cboItemSize"), true);
    cboItemColor = makeCombo(fraBarcode, QStringLiteral("cboItemColor"), true);
    cboItemClass = makeCombo(fraBarcode, QStringLiteral("cboItemClass"), true);
    txtBarcodeRemark = makeNamed<QPlainTextEdit>(fraBarcode, QStringLiteral("txtBarcodeRemark"));
    txtBarcodeRemark->setMaximumHeight(48);
    // QPlainTextEdit has no maximum length of its own, so the limit is set through a helper.
    limitTextLength(txtBarcodeRemark, 200);
    bc->addWidget(grdBarcode, 0, 0, 1, 8);
    placeUnder(bc, fraBarcode, 1,
               {{QStringLiteral("Barcode Reading"), txtBarcode}, {QStringLiteral("Pack UOM"), cboPackUom},
                {QStringLiteral("Unit Equivalent"), txtUnitEquivalent}, {QStringLiteral("Item Size"), cboItemSize},
                {QStringLiteral("Item Color"), cboItemColor}, {QStringLiteral("Item Class"), cboItemClass},
                {QStringLiteral("Remarks (Barcode)"), txtBarcodeRemark}});
    grdString = makeNamed<FlexGrid>(fraInventory2, QStringLiteral("grdString"));
    lblDataType = makeLabel(fraInventory2, QStringLiteral("Data Type"), QStringLiteral("lblDataType"));
    txtDataString = makeNamed<QPlainTextEdit>(fraInventory2, QStringLiteral("txtDataString"));
    txtDataString->setMaximumHeight(60);
    i2->addWidget(fraBarcode, 0, 0, 1, 2);
    i2->addWidget(new QLabel(QStringLiteral("String Data ID"), fraInventory2), 1, 0);
    i2->addWidget(grdString, 2, 0);
    i2->addWidget(lblDataType, 1, 1);
    i2->addWidget(txtDataString, 2, 1);
    connect(grdBarcode, &FlexGrid::clicked, this, [this] { grdBarcode_Click(); });
    connect(grdString, &FlexGrid::clicked, this, [this] { grdString_Click(); });
    limitTextLength(txtDataString, 500);
    // Copies each change of the editor into column 2 of its row. Save_Data_Strings() reads the
    // grid and not the editor, so text that missed this step would not be stored.
    connect(txtDataString, &QPlainTextEdit::textChanged, this, [this] {
        // Row 0 is the heading and -1 means no row, so both are kept out. The upper test covers a
        // list that has become shorter since the row was chosen.
        if (m_dataRow > 0 && m_dataRow < grdString->Rows()) {
            grdString->setTextMatrix(m_dataRow, 2, txtDataString->toPlainText());
            // Stored with the item's next save: a close asks before losing it.
            if (txtDataString->hasFocus())
                m_shell->recordEdited();
        }
    });
    const struct
    {
        LookupCombo *box;
        const char *group;
    } lists[] = {{cboItemSize, "ITEM_SIZE"}, {cboItemColor, "COLOR"}, {cboItemClass, "ITEM_CLASS"}};
    // The box and the group are copied for the lambda, because the lists array ends with the
    // constructor.
    for (const auto &l : lists) {
        LookupCombo *box = l.box;
        const QString group = QString::fromLatin1(l.group);
        box->onDropDown = [box, group] { Select_Parameter(group, box); };
    }
    // A barcode entered is stored by the page's save with the item: a close
    // asks before losing it (the screen's own watch leaves the side pages).
    for (QLineEdit *box : {txtBarcode, txtUnitEquivalent})
        connect(box, &QLineEdit::textEdited, this, [this] { m_shell->recordEdited(); });
    // This editor offers no signal for typing alone, so the focus test separates the user's typing
    // from a row click or a clear. The line edits above need no such test, since textEdited is not
    // sent for setText().
    connect(txtBarcodeRemark, &QPlainTextEdit::textChanged, this, [this] {
        if (txtBarcodeRemark->hasFocus())
            m_shell->recordEdited();
    });
    for (QComboBox *box : {static_cast<QComboBox *>(cboPackUom), static_cast<QComboBox *>(cboItemSize),
                           static_cast<QComboBox *>(cboItemColor), static_cast<QComboBox *>(cboItemClass)}) {
        // activated is sent for a choice made by the user and not for a selection made in code, so
        // loading an item does not count as an edit.
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { m_shell->recordEdited(); });
        // Also a unit typed into the pack unit's box, which takes typing only
        // once its list is loaded.
        onComboTyped(box, this, [this] { m_shell->recordEdited(); });
    }
}

QWidget *ProductBarcodePage::frame() const
{
    return fraInventory2;
}

void ProductBarcodePage::formLoaded()
{
    // Lays out both grids once the form is loaded; the Load_ methods of this page only fill the
    // rows.
    Setup_Gridbox(QStringLiteral("PRODUCTBARCODE"), 0, grdBarcode, m_shell);
    Setup_Gridbox(QStringLiteral("PRODUCTSTRING"), 0, grdString, m_shell);
}

void ProductBarcodePage::setEditable(bool enabled)
{
    fraBarcode->setEnabled(enabled);
    if (!enabled)
        fraInventory2->setEnabled(false);
}

void ProductBarcodePage::saveRecord()
{
    // Tested before the item's save begins, so a missing pack unit stops everything and the item
    // is not stored without its barcode.
    if (Barcode_Lacks_Pack_Unit())
        return;
    // A refused barcode keeps its entry: the item is not read again over it.
    m_shell->saveItem([this] { return Save_Barcode(); });
}

// The trimmed code is used for the blank test and the question, while the call sends the box's
// text as it stands.
void ProductBarcodePage::Delete_Barcode()
{
    const QString barcode = txtBarcode->text().trimmed();
    if (!master::deleteSideRow(!barcode.isEmpty(), QStringLiteral("Barcode not specified."),
                               QStringLiteral("Delete barcode ") + barcode + QLatin1Char('?'),
                               Procedure_Call_Text(QStringLiteral("delete_product_barcode"))
                                   .arg(m_shell->clientText(), C).arg(txtBarcode->text(), C).arg(signedOnUserId(), C),
                               false))
        return;
    // The fields must be emptied after the delete: the page's save stores any barcode still in the
    // box, so the next save would bring the deleted one back.
    Clear_Barcode_Fields();
    Load_Barcodes();
}

void ProductBarcodePage::Clear_Barcode_Fields()
{
    // The pack unit is left as chosen, so several barcodes of the same unit can be entered one
    // after another.
    txtBarcode->clear();
    txtBarcodeRemark->clear();
    txtUnitEquivalent->setText(QStringLiteral("1"));
    clearCombos({cboItemSize, cboItemColor, cboItemClass});
}

void ProductBarcodePage::clearItem()
{
    // One row is the heading alone, which the click handlers and the save loop treat as an empty
    // list.
    grdBarcode->setRows(1);
    Clear_Barcode_Fields();
    grdString->setRows(1);
    // Set before the editor is cleared. The clear sends textChanged, and with a row still set the
    // handler could take the blank for an edit of that row.
    m_dataRow = -1;
    txtDataString->clear();
}

void ProductBarcodePage::loadItem()
{
    Load_Data_Strings();
    Load_Barcodes();
}

bool ProductBarcodePage::Save_Data_Strings(const std::function<bool(const QString &)> &step)
{
    // Starts below the heading and sends every row, changed or not: column 0 with the string from
    // column 2. Rows already handed to step are not taken back here when a later one fails, so
    // undoing them is up to the caller.
    for (int r = 1; r < grdString->Rows(); ++r)
        if (!step(Procedure_Call_Text(QStringLiteral("product_data_update"))
                      .arg(signedOnUserId(), C).arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                      .arg(grdString->TextMatrix(r, 0), C).arg(grdString->TextMatrix(r, 2), C)))
            return false;
    return true;
}

void ProductBarcodePage::Load_Barcodes()
{
    Load_Grid(grdBarcode, QStringLiteral("exec ") + Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                                                        .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                                                        .text());
    // The rows have been replaced, so the old highlight no longer points at anything.
    m_barcodeRow = 0;
    // The pack units offered are the item's own, from the moment it is shown.
    const QString unit = cboPackUom->currentText();
    // Refilling the list loses the selection, so the unit was read just before. It is looked up
    // again afterwards, and a unit the item no longer has is not forced back in.
    Load_UOM_Combo(cboPackUom, m_shell->clientText(), m_shell->itemText());
    // Nothing is preselected. Barcode_Lacks_Pack_Unit() counts on this, as a unit standing there
    // by default would pass for the user's choice.
    cboPackUom->setCurrentIndex(-1);
    if (!unit.isEmpty())
        Find_In_List(unit, cboPackUom);
}

void ProductBarcodePage::grdBarcode_Click()
{
    // The units are loaded before the row is copied, because column 1 is then looked up in this
    // list.
    if (grdBarcode->Rows() >= 2)
        Load_UOM_Combo(cboPackUom, m_shell->clientText(), m_shell->itemText());
    // Column 1 is skipped with a null because the pack unit has to be selected from its list and
    // not written as text. Row 0 means an empty list and ends the click here.
    if (const int r = master::copyClickedRow(grdBarcode, m_barcodeRow,
                                             {txtBarcode, nullptr, txtUnitEquivalent, cboItemSize, cboItemColor,
                                              cboItemClass, txtBarcodeRemark}))
        Find_In_List(grdBarcode->TextMatrix(r, 1), cboPackUom);
}

// True when a typed barcode needs its pack unit chosen first (said so).
bool ProductBarcodePage::Barcode_Lacks_Pack_Unit()
{
    // Without a barcode there is nothing to complain about, and the item may be saved alone. A
    // barcode passes once any unit is chosen.
    if (txtBarcode->text().trimmed().isEmpty() || !cboPackUom->currentText().trimmed().isEmpty())
        return false;
    // Points the user at the pack unit box; the caller then gives up the whole save.
    refuseAt(cboPackUom, QStringLiteral("Please select the Pack UOM of the barcode."), {}, Msg::Critical);
    return true;
}

// True unless a typed barcode was refused (its entry is then kept).
bool ProductBarcodePage::Save_Barcode()
{
    // Nothing was typed, so nothing is sent, and the item's save goes on as if the barcode had
    // been stored.
    if (txtBarcode->text().trimmed().isEmpty())
        return true;
    // The unit equivalent goes as a plain number, whatever the workstation's separators.
    const auto answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_product_barcode"))
                       .arg(m_shell->clientText(), C).arg(txtBarcode->text(), C).arg(m_shell->itemText(), C)
                       .arg(cboPackUom->currentText(), C)
                       .arg(Decimal::typed(txtUnitEquivalent->text()).toString(), C)
                       .arg(txtBarcodeRemark->toPlainText(), C).arg(signedOnUserId(), C)
                       .arg(cboItemSize->currentText(), C).arg(cboItemColor->currentText(), C)
                       .arg(cboItemClass->currentText(), C).arg(QStringLiteral("Y"), C)));
    // No usable answer counts as a refusal: the fields stay filled and the caller gets false.
    if (!answer.answered)
        return false;
    // A negative status is the database's refusal and its own messages are shown. Zero or above is
    // taken as stored.
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    // Reached only after the barcode was accepted. Clearing leaves the pack unit alone, and the
    // reload then finds it again in the refilled list.
    Clear_Barcode_Fields();
    Load_Barcodes();
    return true;
}

void ProductBarcodePage::Load_Data_Strings()
{
    // Done before the load, so that typing in the editor cannot land in a row of the newly loaded
    // item.
    m_dataRow = -1;
    Load_Grid(grdString, Procedure_Call_Text(QStringLiteral("product_data_get"))
                             .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C));
}

void ProductBarcodePage::grdString_Click()
{
    if (grdString->Rows() < 2)
        return;
    const int r = grdString->Row();
    // Column 1 is only shown as a label, while column 2 is the text that can be edited.
    lblDataType->setText(grdString->TextMatrix(r, 1));
    m_dataRow = -1; // no write back while the editor is filled
    txtDataString->setPlainText(grdString->TextMatrix(r, 2));
    // Set last, after the editor is filled; from here on, what is typed goes into this row.
    m_dataRow = r;
}

// ---------------------------------------------------------------- pickfaces

ProductPickfacePage::ProductPickfacePage(frmProduct *shell, QWidget *parent)
    : ScreenPage(QStringLiteral("PICKFACE"), shell)
    , m_shell(shell)
{
    fraPickLocation = makeFrame(parent, QStringLiteral("fraPickLocation"), QStringLiteral("Pickfaces Maintenance"));
    auto *pk = new QGridLayout(fraPickLocation);
    grdPickLocation = makeNamed<FlexGrid>(fraPickLocation, QStringLiteral("grdPickLocation"));
    cboWarehouse = makeCombo(fraPickLocation, QStringLiteral("cboWarehouse"), false);
    cboLocation = makeCombo(fraPickLocation, QStringLiteral("cboLocation"), true);
    cboPickGrade = makeCombo(fraPickLocation, QStringLiteral("cboPickGrade"), true, QStringLiteral("Product Grade"));
    cboPickUOM = makeCombo(fraPickLocation, QStringLiteral("cboPickUOM"), false, QStringLiteral("Picking Unit"));
    txtMaxQty = makeLineEdit(fraPickLocation, QStringLiteral("txtMaxQty"), 0, QStringLiteral("Replenishment Quantity"));
    takeNumbersOnly(txtMaxQty);
    txtReplenish = makeLineEdit(fraPickLocation, QStringLiteral("txtReplenish"), 0, QStringLiteral("Replenishment Level"));
    takeNumbersOnly(txtReplenish);
    chkPreferLocation = makeCheck(fraPickLocation, QStringLiteral("chkPreferLocation"), QStringLiteral("Preferred Putaway"),
                                  QStringLiteral("Preferred Putaway Location during Receipt - 1 location per item"));
    pk->addWidget(grdPickLocation, 0, 0, 1, 8);
    placeUnder(pk, fraPickLocation, 1,
               {{QStringLiteral("Warehouse"), cboWarehouse}, {QStringLiteral("Location"), cboLocation},
                {QStringLiteral("Pick Grade"), cboPickGrade}, {QStringLiteral("Pick UOM"), cboPickUOM},
                {QStringLiteral("Replenish Quantity"), txtMaxQty}, {QStringLiteral("Replenish Level"), txtReplenish}});
    // The six captioned fields take columns 0 to 5, so the check box sits next to them in column 6
    // of the field row.
    pk->addWidget(chkPreferLocation, 2, 6);
    connect(grdPickLocation, &FlexGrid::clicked, this, [this] { grdPickLocation_Click(); });
    // Rewritten when the user leaves the box and not at each key, so a half-typed number is left
    // in peace.
    for (QLineEdit *box : {txtMaxQty, txtReplenish})
        connect(box, &QLineEdit::editingFinished, this,
                [box] { box->setText(typedNumberShown(box->text())); });
    cboPickGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboPickGrade); };
    cboLocation->onDropDown = [this] {
        // The lookup is opened only while the pickface tab is the current one.
        if (m_shell->tabKey() != QLatin1String("PICKFACE"))
            return;
        // A lookup that chose nothing keeps the location typed.
        const QString before = cboLocation->currentText();
        // The search is tied to the item and to the warehouse chosen at that moment, so the
        // warehouse should be picked first.
        Popup_Select(QStringLiteral("PICKFACE"), cboLocation, m_shell->client(), m_shell->item(),
                     cboWarehouse->currentText());
        if (cboLocation->currentText().trimmed().isEmpty())
            cboLocation->setEditText(before);
    };
}

QWidget *ProductPickfacePage::frame() const
{
    return fraPickLocation;
}

QString ProductPickfacePage::warehouse() const
{
    return cboWarehouse->currentText();
}

void ProductPickfacePage::showPage()
{
    // The location goes first, since a location left from an earlier item or warehouse could
    // otherwise be saved with this one.
    cboLocation->clear();
    cboLocation->setEditText(QString());
    Load_Warehouse_Combo(cboWarehouse, m_shell->client(), m_shell->item());
    // The pickfaces are read each time the page is shown and not in loadItem(), so a newly loaded
    // item's list appears when the tab is opened.
    Load_Pickfaces();
}

void ProductPickfacePage::clearItem()
{
    grdPickLocation->setRows(1);
    // The warehouse is not blanked but turned back to the session's own, a useful start for the
    // next item.
    Find_In_List(pickers::currentWarehouse(), cboWarehouse);
    cboLocation->clear();
    cboLocation->setEditText(QString());
    cboPickGrade->setCurrentIndex(-1);
    cboPickUOM->setCurrentIndex(-1);
    txtMaxQty->clear();
    txtReplenish->clear();
}

void ProductPickfacePage::loadItem()
{
    Load_UOM_Combo(cboPickUOM, m_shell->clientText(), m_shell->itemText());
    // Removed after the list is filled and before the default is chosen, so that PALLET can be
    // neither picked nor preselected as a picking unit.
    Remove_List_Item(QStringLiteral("PALLET"), cboPickUOM);
    // The item's loose unit is offered as the picking unit until a row is clicked or the fields
    // are cleared.
    Find_In_List(Get_Whole_Loose_UOM(m_shell->client(), m_shell->item()), cboPickUOM);
}

void ProductPickfacePage::Load_Pickfaces()
{
    fraPickLocation->setTitle(Translate(QStringLiteral("Pickface Locations")));
    // The grid is laid out again before each load. The key sent with the query is joined from the
    // tab, so on this page it reads "PRODUCTPICKFACE", the same as the layout's name.
    Setup_Gridbox(QStringLiteral("PRODUCTPICKFACE"), 0, grdPickLocation, m_shell);
    Load_Grid(grdPickLocation, QStringLiteral("exec ") + Procedure_Call_Text(QStringLiteral("get_item_pickarea"))
                                                             .arg(m_shell->clientText(), C)
                                                             .arg(m_shell->itemText(), C)
                                                             .arg(QStringLiteral("PRODUCT") + m_shell->tabKey(), C)
                                                             .text());
    // A reload replaces the rows, so no row is in bold any more.
    m_pickRow = 0;
}

void ProductPickfacePage::Clear_Pickface_Fields()
{
    // The grade box loses its selection and its typed text. The warehouse is left as it is, so
    // another location of the same warehouse can be entered straight away.
    cboPickGrade->setCurrentIndex(-1);
    cboPickGrade->setEditText(QString());
    cboPickUOM->setCurrentIndex(-1);
    cboLocation->setEditText(QString());
    txtReplenish->clear();
    txtMaxQty->clear();
    chkPreferLocation->setChecked(false);
}

void ProductPickfacePage::grdPickLocation_Click()
{
    if (grdPickLocation->Rows() < 2)
        return;
    const int r = grdPickLocation->Row();
    // The columns do not follow the order of the fields on screen: 2 is the unit, 3 the quantity,
    // 4 the level, 5 the grade and 6 the preferred flag. That is why each cell is placed by hand
    // and copyClickedRow() is not used.
    Find_In_List(grdPickLocation->TextMatrix(r, 0), cboWarehouse);
    cboLocation->setEditText(grdPickLocation->TextMatrix(r, 1));
    Set_Combo_Text(cboPickGrade, grdPickLocation->TextMatrix(r, 5));
    Find_In_List(grdPickLocation->TextMatrix(r, 2), cboPickUOM);
    txtMaxQty->setText(grdPickLocation->TextMatrix(r, 3));
    txtReplenish->setText(grdPickLocation->TextMatrix(r, 4));
    chkPreferLocation->setChecked(Is_Yes(grdPickLocation->TextMatrix(r, 6)));
    // Keeps the bold row for the next click, which copyClickedRow() does for the other lists.
    m_pickRow = Highlight_Grid_Row(m_pickRow, grdPickLocation);
}

void ProductPickfacePage::Save_Pickface()
{
    // The list is read again only after a successful call; after a failure it stays as it was. The
    // fields are not cleared in either case, so the entry can be corrected or used for the next
    // location.
    if (Run_Procedure(QStringLiteral("EXEC ") + Procedure_Call_Text(QStringLiteral("product_pickface_update2"))
                                                    .arg(QStringLiteral("Y"), C).arg(signedOnUserId(), C)
                                                    .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                                                    .arg(cboWarehouse->currentText(), C)
                                                    .arg(cboLocation->currentText(), C)
                                                    .arg(cboPickGrade->currentText(), C)
                                                    .arg(cboPickUOM->currentText(), C).arg(txtMaxQty->text(), N)
                                                    .arg(txtReplenish->text(), N)
                                                    .arg(To_Yes_No(chkPreferLocation->isChecked()), C)
                                                    .text(),
                      true))
        Load_Pickfaces();
}

void ProductPickfacePage::Delete_Pickface()
{
    const QString location = cboLocation->currentText().trimmed();
    // A pickface is known by warehouse and location together, so both must be filled before the
    // question is asked. The fields keep their text after the delete, and only the list is read
    // again.
    if (master::deleteSideRow(!cboWarehouse->currentText().trimmed().isEmpty() && !location.isEmpty(),
                              QStringLiteral("Please specify warehouse and location."),
                              QStringLiteral("Delete pickface ") + location + QLatin1Char('?'),
                              Procedure_Call_Text(QStringLiteral("product_pickface_delete"))
                                  .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                                  .arg(cboWarehouse->currentText(), C).arg(cboLocation->currentText(), C)
                                  .arg(QStringLiteral("Y"), C)))
        Load_Pickfaces();
}

// ---------------------------------------------------------------- partner codes

ProductPartnerPage::ProductPartnerPage(frmProduct *shell, ProductRecord &record, QWidget *parent)
    : ScreenPage(QStringLiteral("OWNER"), shell)
    , m_shell(shell)
    , m_record(record)
{
    fraStockOwner = makeFrame(parent, QStringLiteral("fraStockOwner"));
    auto *so = new QGridLayout(fraStockOwner);
    grdStockOwner = makeNamed<FlexGrid>(fraStockOwner, QStringLiteral("grdStockOwner"));
    cboCodeOwner = makeCombo(fraStockOwner, QStringLiteral("cboCodeOwner"), true);
    txtCodeOwner = makeLineEdit(fraStockOwner, QStringLiteral("txtCodeOwner"));
    txtxRef = makeLineEdit(fraStockOwner, QStringLiteral("txtxRef"));
    txtXRefDescr = makeLineEdit(fraStockOwner, QStringLiteral("txtXRefDescr"));
    cboRefCurrency = makeCombo(fraStockOwner, QStringLiteral("cboRefCurrency"), true);
    txtUnitPrice = makeLineEdit(fraStockOwner, QStringLiteral("txtUnitPrice"));
    takeNumbersOnly(txtUnitPrice);
    txtLeadTime = makeLineEdit(fraStockOwner, QStringLiteral("txtLeadTime"));
    takeNumbersOnly(txtLeadTime);
    lblLeadTime = makeLabel(fraStockOwner, QStringLiteral("LeadTime (days)"), QStringLiteral("lblLeadTime"));
    so->addWidget(grdStockOwner, 0, 0, 1, 8);
    const QList<QPair<QString, QWidget *>> ownerFields = {
        {QStringLiteral("Customer"), cboCodeOwner}, {QStringLiteral("Name"), txtCodeOwner},
        {QStringLiteral("Customer Parts Number"), txtxRef}, {QStringLiteral("Description"), txtXRefDescr},
        {QStringLiteral("Currency"), cboRefCurrency}, {QStringLiteral("Unit Price"), txtUnitPrice}};
    int oc = 0;
    // The captions get numbered names, lblCustomer0 to lblCustomer5, so that showPage() can find
    // numbers 0 and 2 and change their wording for the tab. A new field put in front would shift
    // these numbers.
    for (const auto &[caption, w] : ownerFields) {
        so->addWidget(makeLabel(fraStockOwner, caption, QStringLiteral("lblCustomer%1").arg(oc)), 1, oc);
        so->addWidget(w, 2, oc++);
    }
    // After six fields oc stands at 6, so the lead time takes the next free column. It is placed
    // apart because only the supplier tab shows it.
    so->addWidget(lblLeadTime, 1, oc);
    so->addWidget(txtLeadTime, 2, oc);
    upperCaseTyping(cboCodeOwner);
    upperCaseTyping(txtxRef);
    connect(grdStockOwner, &FlexGrid::clicked, this, [this] { grdStockOwner_Click(); });
    // Catches pasted text and text set in code as well as typing. With a limit of 20, a code of 23
    // characters is reported and cut to its first 20. The cut fires this handler again, but the
    // text then fits and it ends there.
    connect(txtxRef, &QLineEdit::textChanged, this, [this] {
        const int limit = master::productCodeLength();
        if (txtxRef->text().trimmed().size() > limit) {
            titledBox(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(limit)
                          + QStringLiteral(" characters max."),
                      Msg::Critical);
            txtxRef->setText(txtxRef->text().left(limit));
        }
    });
    // textEdited is sent for typing only, so the setText() inside does not call this handler
    // again.
    connect(txtLeadTime, &QLineEdit::textEdited, this,
            [this] { txtLeadTime->setText(typedNumberShown(txtLeadTime->text())); });
    // Offers defaults once a partner code is entered, and only for a client the shell reports as a
    // customer-owner client. Boxes that already hold something are left alone, so no typed part
    // number or description is overwritten.
    connect(cboCodeOwner->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cboCodeOwner->currentText().trimmed().isEmpty() || !m_shell->customerOwnerClient())
            return;
        // The part number is suggested from the item's alternate code, read from the shared record
        // as it stands on screen.
        if (txtxRef->text().trimmed().isEmpty())
            txtxRef->setText(m_record.get<QComboBox>("cboAlternate")->currentText());
        if (txtXRefDescr->text().trimmed().isEmpty())
            txtXRefDescr->setText(m_shell->itemDescription());
    });
    cboRefCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboRefCurrency); };
    takeTypedCode(cboRefCurrency, QStringLiteral("Currency"));
    // A customer or supplier typed shows its name as the list's choice does.
    TypedCodeName partner;
    // The tab is asked at the moment a name is needed, so this single lookup serves customers and
    // suppliers. Fixing the choice in the constructor would tie it to one of them.
    partner.nameOf = [this](const QString &code) {
        return owner() ? Get_Customer_Name(m_shell->client(), code) : Get_Supplier_Name(m_shell->client(), code);
    };
    // Limits the name lookup to the two tabs of this page, so the box does nothing while another
    // tab is current.
    partner.applies = [this] {
        return m_shell->tabKey() == QLatin1String("OWNER") || m_shell->tabKey() == QLatin1String("SUPPLIER");
    };
    partner.whatNow = [this] { return owner() ? QStringLiteral("Customer") : QStringLiteral("Supplier"); };
    showTypedCodeName(cboCodeOwner, txtCodeOwner, partner);
    // Opens the customer or the supplier list by the current tab. Both receive the text already
    // typed and the name box to fill in, and on any other tab nothing opens.
    cboCodeOwner->onDropDown = [this] {
        if (m_shell->tabKey() == QLatin1String("OWNER"))
            Select_Customer(cboCodeOwner, m_shell->client(), cboCodeOwner->currentText(), QStringLiteral("CODE"),
                            txtCodeOwner);
        else if (m_shell->tabKey() == QLatin1String("SUPPLIER"))
            Select_Supplier(cboCodeOwner, m_shell->client(), cboCodeOwner->currentText(), QStringLiteral("APPROVED"),
                            txtCodeOwner);
    };
}

QWidget *ProductPartnerPage::frame() const
{
    return fraStockOwner;
}

bool ProductPartnerPage::owner() const
{
    // Anything but OWNER counts as supplier here, so code that must do nothing on other tabs tests
    // for SUPPLIER itself.
    return m_shell->tabKey() == QLatin1String("OWNER");
}

void ProductPartnerPage::showPage()
{
    const bool isOwner = owner();
    // Emptied first, so that the other tab's partners are not left under the new captions while
    // the list is read.
    Clear_Owner_Grid();
    fraStockOwner->setTitle(
        Translate(isOwner ? QStringLiteral("Customer SKU / Stock Owner") : QStringLiteral("Supplier SKU")));
    // Found by the name given in the constructor and used without a null test, so the two names
    // have to stay the same.
    fraStockOwner->findChild<QLabel *>(QStringLiteral("lblCustomer0"))
        ->setText(Translate(isOwner ? QStringLiteral("Customer") : QStringLiteral("Supplier")));
    fraStockOwner->findChild<QLabel *>(QStringLiteral("lblCustomer2"))
        ->setText(Translate(isOwner ? QStringLiteral("Customer Parts Number") : QStringLiteral("Supplier Parts Number")));
    // Customers have no lead time here. The box is hidden and not removed, and the save still
    // sends what it holds.
    lblLeadTime->setVisible(!isOwner);
    txtLeadTime->setVisible(!isOwner);
    // The clearing above has just put 0 in the box, and this blanks it again for the customer tab.
    if (isOwner)
        txtLeadTime->clear();
    Load_Partner_Codes();
}

void ProductPartnerPage::loadItem()
{
    // Reads only when one of the two partner tabs is current; otherwise the list is filled by
    // showPage() once the tab is opened.
    Load_Partner_Codes();
}

void ProductPartnerPage::clearItem()
{
    Clear_Owner_Grid();
}

void ProductPartnerPage::Load_Partner_Codes()
{
    const QString key = m_shell->tabKey();
    // The layout is chosen again for every load, "PRODUCTOWNER" or "PRODUCTSUPPLIER", because the
    // two lists share one grid.
    Setup_Gridbox(QStringLiteral("PRODUCT") + key, 0, grdStockOwner, m_shell);
    m_ownerRow = 0;
    // The two tabs read different procedures with the same four arguments, the second of them
    // blank, so partners are not narrowed to one code. Any other tab loads no rows.
    if (key == QLatin1String("OWNER"))
        Load_Grid(grdStockOwner, QStringLiteral("exec ") + Procedure_Call_Text(QStringLiteral("get_customer_product"))
                                                               .arg(m_shell->clientText(), C).arg(QString(), C)
                                                               .arg(m_shell->itemText(), C)
                                                               .arg(QStringLiteral("PRODUCTOWNER"), C).text());
    else if (key == QLatin1String("SUPPLIER"))
        Load_Grid(grdStockOwner, Procedure_Call_Text(QStringLiteral("supplier_item_get"))
                                     .arg(m_shell->clientText(), C).arg(QString(), C)
                                     .arg(m_shell->itemText(), C).arg(QStringLiteral("PRODUCTSUPPLIER"), C));
}

void ProductPartnerPage::Clear_Owner_Fields()
{
    // The currency is not cleared, so it carries over to the next partner entered.
    cboCodeOwner->clear();
    cboCodeOwner->setEditText(QString());
    for (QLineEdit *box : {txtCodeOwner, txtUnitPrice, txtxRef, txtXRefDescr})
        box->clear();
    // The lead time goes back to 0 and not to blank.
    txtLeadTime->setText(QStringLiteral("0"));
}

void ProductPartnerPage::Clear_Owner_Grid()
{
    grdStockOwner->setRows(1);
    Clear_Owner_Fields();
}

void ProductPartnerPage::grdStockOwner_Click()
{
    const bool supplier = m_shell->tabKey() == QLatin1String("SUPPLIER");
    // The field order has to match the grid's columns. The seventh column is copied on the
    // supplier tab only; on the customer tab a null leaves the hidden box alone.
    master::copyClickedRow(grdStockOwner, m_ownerRow,
                           {cboCodeOwner, txtCodeOwner, txtxRef, txtXRefDescr, cboRefCurrency, txtUnitPrice,
                            supplier ? txtLeadTime : nullptr});
}

void ProductPartnerPage::Save_Partner_Code()
{
    // Run_Procedure() fills this in, so the status can be looked at here as well as being reported
    // to the user.
    Result_Protocol answer;
    // Both procedures take the same arguments in the same order, so only the name depends on the
    // tab. The price and lead time are converted by Decimal::typed() first and go as numbers.
    Run_Procedure(Procedure_Call_Text(owner() ? QStringLiteral("upd_customer_product")
                                              : QStringLiteral("supplier_item_xref_update"))
                      .arg(m_shell->clientText(), C).arg(cboCodeOwner->currentText(), C)
                      .arg(m_shell->itemText(), C).arg(txtxRef->text(), C).arg(txtXRefDescr->text(), C)
                      .arg(cboRefCurrency->currentText(), C)
                      .arg(Decimal::typed(txtUnitPrice->text()).toVariant(), N)
                      .arg(Decimal::typed(txtLeadTime->text()).toVariant(), N).arg(signedOnUserId(), C),
                  true, &answer);
    // A refused code keeps what was typed for correction.
    if (answer.SQLstatus < 0 || answer.rows.isEmpty())
        return;
    // Reached only when an answer came back with a row and no negative status, so the entry can be
    // given up for the stored version.
    Clear_Owner_Fields();
    Load_Partner_Codes();
}

void ProductPartnerPage::Delete_Partner_Code()
{
    const QString code = txtxRef->text().trimmed();
    // Partner and part number are both needed, because they go to the procedure together as the
    // key. The tab decides which of the two delete procedures is called.
    if (!master::deleteSideRow(!cboCodeOwner->currentText().trimmed().isEmpty() && !code.isEmpty(),
                               QStringLiteral("Please select the partner item code to delete."),
                               QStringLiteral("Delete partner item code ") + code + QLatin1Char('?'),
                               Procedure_Call_Text(owner() ? QStringLiteral("delete_customer_product")
                                                           : QStringLiteral("supplier_item_xref_delete"))
                                   .arg(m_shell->clientText(), C).arg(cboCodeOwner->currentText(), C)
                                   .arg(m_shell->itemText(), C).arg(txtxRef->text(), C).arg(signedOnUserId(), C)))
        return;
    // After a refusal or a No the method has already returned, so the fields are emptied only when
    // the row is gone.
    Clear_Owner_Fields();
    Load_Partner_Codes();
}

// ---------------------------------------------------------------- UDF attributes

ProductUdfPage::ProductUdfPage(frmProduct *shell, QWidget *parent)
    : ScreenPage(QStringLiteral("UDF"), shell)
    , m_shell(shell)
{
    fraUDF = makeFrame(parent, QStringLiteral("fraUDF"), QStringLiteral("UDF Attributes"));
    auto *ud = new QGridLayout(fraUDF);
    grdUDF = makeNamed<FlexGrid>(fraUDF, QStringLiteral("grdUDF"));
    const QString tip = QStringLiteral("Select Attribute Code by click on above list");
    txtUDFcode = makeLineEdit(fraUDF, QStringLiteral("txtUDFcode"), 0, tip);
    txtUDFDescr = makeLineEdit(fraUDF, QStringLiteral("txtUDFDescr"), 0, tip);
    // Code and description come from a click in the list and cannot be typed, so a save always
    // concerns a listed attribute.
    txtUDFcode->setReadOnly(true), txtUDFDescr->setReadOnly(true);
    cboUDFvalue = makeCombo(fraUDF, QStringLiteral("cboUDFvalue"), true);
    ud->addWidget(grdUDF, 0, 0, 1, 6);
    ud->addWidget(new QLabel(QStringLiteral("Attribute Code"), fraUDF), 1, 0);
    ud->addWidget(txtUDFcode, 1, 1);
    ud->addWidget(txtUDFDescr, 1, 2, 1, 2);
    ud->addWidget(new QLabel(QStringLiteral("Attribute Value"), fraUDF), 1, 4);
    ud->addWidget(cboUDFvalue, 1, 5);
    connect(grdUDF, &FlexGrid::clicked, this, [this] { grdUDF_Click(); });
    // Where the values come from depends on the attribute selected. Three codes open a lookup of
    // their own and all others show the entries already in the box.
    cboUDFvalue->onDropDown = [this] {
        const QString code = txtUDFcode->text();
        if (code == QLatin1String("DEPT_CODE"))
            Select_Parameter(QStringLiteral("DEPARTMENT"), cboUDFvalue);
        else if (code == QLatin1String("PICK_METHOD"))
            Select_Parameter(QStringLiteral("PICK METHOD"), cboUDFvalue);
        else if (code == QLatin1String("PRIMARY_SUPPLIER")) {
            QStringList keys{m_shell->client(), QString(), QStringLiteral("APPROVED")};
            // The lookup is given 15 keys: the three set here, followed by twelve blanks.
            while (keys.size() < 15)
                keys << QString();
            Popup_Select_Row(QStringLiteral("SUPPLIER"), cboUDFvalue, keys);
        } else {
            // Called by its class name to get the plain list of QComboBox and not an override in
            // LookupCombo. It shows the N and Y that a boolean attribute gets in grdUDF_Click().
            cboUDFvalue->QComboBox::showPopup();
        }
    };
}

QWidget *ProductUdfPage::frame() const
{
    return fraUDF;
}

void ProductUdfPage::formLoaded()
{
    Setup_Gridbox(QStringLiteral("PRODUCTUDF"), 0, grdUDF, m_shell);
}

void ProductUdfPage::showPage()
{
    // This is the page's only way to load an item, apart from the reload after a save.
    Load_UDF_Attributes();
}

void ProductUdfPage::saveRecord()
{
    Save_UDF_Attribute(cboUDFvalue->currentText());
}

void ProductUdfPage::clearRecord()
{
    cboUDFvalue->clear();
    // The tag holds the data type of the attribute last clicked. Left behind, it would make the
    // next save check its value by the wrong type.
    setTag(cboUDFvalue, QString());
    txtUDFcode->clear();
    txtUDFDescr->clear();
}

void ProductUdfPage::clearItem()
{
    txtUDFcode->clear();
    cboUDFvalue->clear();
}

void ProductUdfPage::Load_UDF_Attributes()
{
    // Without a client and an item there is nothing to ask for, and the list stays as it is.
    if (m_shell->client().isEmpty() || m_shell->item().isEmpty())
        return;
    Load_Grid(grdUDF, Procedure_Call_Text(QStringLiteral("product_attribute_udf_get"))
                          .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                          .arg(QStringLiteral("ITEM_UDF_ATTRIBUTE"), C)
                          .arg(QStringLiteral("PRODUCT") + m_shell->tabKey(), C));
    m_udfRow = 0;
}

void ProductUdfPage::grdUDF_Click()
{
    Set_Control_Enabled(cboUDFvalue, true);
    // Emptied before the row is copied, otherwise the N and Y of a boolean attribute would still
    // be offered for the next one.
    cboUDFvalue->clear();
    const int r = master::copyClickedRow(grdUDF, m_udfRow, {txtUDFcode, txtUDFDescr, cboUDFvalue});
    if (r == 0)
        return;
    // Column 3 is the attribute's data type. It is kept on the value box because
    // Save_UDF_Attribute() needs it after the click is over.
    setTag(cboUDFvalue, grdUDF->TextMatrix(r, 3));
    // A boolean gets a two-entry list. Only a stored "Y" selects the second entry; a blank or any
    // other value shows as N, and saving then stores that N.
    if (grdUDF->TextMatrix(r, 3) == QLatin1String("BOOLEAN")) {
        const QString value = grdUDF->TextMatrix(r, 2);
        cboUDFvalue->addItems({QStringLiteral("N"), QStringLiteral("Y")});
        cboUDFvalue->setCurrentIndex(value == QLatin1String("Y") ? 1 : 0);
    }
}

void ProductUdfPage::Save_UDF_Attribute(QString value)
{
    // Checked in the order the user works: the item first, then the attribute. Each message ends
    // the save with the fields untouched.
    if (m_shell->client().isEmpty() || m_shell->item().isEmpty()) {
        titledBox(QStringLiteral("Please specify both client and item code"), Msg::Critical);
        return;
    }
    if (txtUDFcode->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Attribute Code"), Msg::Critical);
        return;
    }
    // A numeric attribute is a number by the workstation's separators, or
    // blank (which removes it); anything else is refused and kept for correction.
    const bool numeric = Tag(cboUDFvalue) == QLatin1String("NUMERIC");
    // A blank is let through here because it stands for removal and not for a bad number.
    if (numeric && !value.trimmed().isEmpty()) {
        const auto plain = numberText(value.trimmed());
        if (!plain) {
            refuseAt(cboUDFvalue, QStringLiteral("Error! Value must be numeric."), Msg::Critical);
            return;
        }
        // From here on the value is in plain form, free of the workstation's separators, as the
        // numeric argument below needs it.
        value = *plain;
    }
    const QString c = m_shell->clientText(), i = m_shell->itemText();
    QString sql;
    // A blank value, or one of spaces only, selects the delete procedure. Otherwise the update is
    // sent, with the value typed as a number for a NUMERIC attribute and as text for any other.
    if (value.trimmed().isEmpty())
        sql = QStringLiteral("product_attribute_udf_delete") + SQL_Value(c, C) + QStringLiteral(", ") + SQL_Value(i, C)
              + QStringLiteral(", ") + SQL_Value(txtUDFcode->text(), C) + QStringLiteral(", ")
              + SQL_Value(signedOnUserId(), C);
    else
        sql = QStringLiteral("product_attribute_udf_update") + SQL_Value(c, C) + QStringLiteral(", ") + SQL_Value(i, C)
              + QStringLiteral(", ") + SQL_Value(txtUDFcode->text(), C) + QStringLiteral(", ")
              + SQL_Value(QStringLiteral("ITEM_UDF_ATTRIBUTE"), C) + QStringLiteral(", ")
              + (numeric ? SQL_Value(value, N) : SQL_Value(value, C)) + QStringLiteral(", ")
              + SQL_Value(signedOnUserId(), C);
    const auto rows = ExecuteSQL(sql);
    // Without a result nothing is cleared, so the user can try again with the same entry.
    if (!rows)
        return;
    const auto answer = Result_Protocol::of(rows);
    // Here any status other than 0 is shown as an error, while the barcode and warranty saves do
    // so for negative ones only.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus != 0 ? Msg::Critical : Msg::Information);
    // Runs whether the value was accepted or not, so the list shows what is stored and the next
    // entry starts with a fresh click.
    Load_UDF_Attributes();
    clearRecord();
}

// ---------------------------------------------------------------- warranty

ProductWarrantyPage::ProductWarrantyPage(frmProduct *shell, QWidget *parent)
    : ScreenPage(QStringLiteral("WARRANTY"), shell)
    , m_shell(shell)
{
    fraWarranty = makeFrame(parent, QStringLiteral("fraWarranty"), QStringLiteral("Warranty Maintenance"));
    auto *wa = new QGridLayout(fraWarranty);
    // The periods and the key components in their frame; the model description
    // and the spare parts list are shown, not kept.
    auto *periods = makeFrame(fraWarranty, QStringLiteral("fraWarrantyPeriods"),
                              QStringLiteral("Warranty Periods and Key Components"));
    auto *pe = new QGridLayout(periods);
    // The limit of three characters applies to all six period boxes, so 999 months is the longest
    // period that fits.
    txtParts = makeLineEdit(periods, QStringLiteral("txtParts"), 3, QStringLiteral("General Parts Warranty Period"));
    txtService = makeLineEdit(periods, QStringLiteral("txtService"), 3, QStringLiteral("Service Warranty Period"));
    txtKey = makeLineEdit(periods, QStringLiteral("txtKey"), 3, QStringLiteral("Key Component Warranty Period"));
    txtPartsExt = makeLineEdit(periods, QStringLiteral("txtPartsExt"), 3);
    txtServiceExt = makeLineEdit(periods, QStringLiteral("txtServiceExt"), 3);
    txtKeyExt = makeLineEdit(periods, QStringLiteral("txtKeyExt"), 3);
    txtKeyComponent = makeLineEdit(periods, QStringLiteral("txtKeyComponent"), 200);
    txtManufacturer = makeLineEdit(fraWarranty, QStringLiteral("txtManufacturer"));
    // The name is never typed; it follows the manufacturer chosen in the list beside it.
    txtManufacturer->setReadOnly(true);
    cboManufacturer = makeCombo(fraWarranty, QStringLiteral("cboManufacturer"), false, QStringLiteral("Supplier / Manufacturer"));
    cboDepartment = makeCombo(fraWarranty, QStringLiteral("cboDepartment"), false);
    cboCertificate = makeCombo(fraWarranty, QStringLiteral("cboCertificate"), false);
    cboCommission = makeCombo(fraWarranty, QStringLiteral("cboCommission"), false);
    for (QLineEdit *box : {txtParts, txtService, txtKey, txtPartsExt, txtServiceExt, txtKeyExt})
        box->setAlignment(Qt::AlignRight);
    pe->addWidget(new QLabel(QStringLiteral("Parts"), periods), 0, 1);
    pe->addWidget(new QLabel(QStringLiteral("Service"), periods), 0, 2);
    pe->addWidget(new QLabel(QStringLiteral("Key Parts"), periods), 0, 3);
    pe->addWidget(new QLabel(QStringLiteral("Initial (Months)"), periods), 1, 0);
    pe->addWidget(txtParts, 1, 1), pe->addWidget(txtService, 1, 2), pe->addWidget(txtKey, 1, 3);
    pe->addWidget(new QLabel(QStringLiteral("Extension (Months)"), periods), 2, 0);
    pe->addWidget(txtPartsExt, 2, 1), pe->addWidget(txtServiceExt, 2, 2), pe->addWidget(txtKeyExt, 2, 3);
    pe->addWidget(new QLabel(QStringLiteral("Key Components Description"), periods), 3, 0);
    pe->addWidget(txtKeyComponent, 3, 1, 1, 3);
    // The periods frame covers rows 0 to 3, the four choices below it take rows 4 to 7 and the
    // model description row 8. The parts list stands beside them over rows 0 to 7, so a new row
    // means changing these spans.
    wa->addWidget(periods, 0, 0, 4, 4);
    txtModel = makeLineEdit(fraWarranty, QStringLiteral("txtModel"), 80, QStringLiteral("Product description"));
    addField(wa, 8, 0, QStringLiteral("Model Description"), txtModel, 3);
    auto *parts = makeFrame(fraWarranty, QStringLiteral("fraPartList"), QStringLiteral("Spare Parts List"));
    grdPartList = makeNamed<FlexGrid>(parts, QStringLiteral("grdPartList"));
    (new QVBoxLayout(parts))->addWidget(grdPartList);
    wa->addWidget(parts, 0, 4, 8, 1);
    wa->addWidget(new QLabel(QStringLiteral("Manufacturer"), fraWarranty), 4, 0);
    wa->addWidget(cboManufacturer, 4, 1), wa->addWidget(txtManufacturer, 4, 2, 1, 2);
    wa->addWidget(new QLabel(QStringLiteral("Department"), fraWarranty), 5, 0);
    wa->addWidget(cboDepartment, 5, 1);
    wa->addWidget(new QLabel(QStringLiteral("Certificate Type "), fraWarranty), 6, 0);
    wa->addWidget(cboCertificate, 6, 1);
    wa->addWidget(new QLabel(QStringLiteral("Commissions Type"), fraWarranty), 7, 0);
    wa->addWidget(cboCommission, 7, 1);
    // Sent for selections made in code too, so loading an item also fills in the name. An index of
    // -1 blanks the name without a lookup, which is how Clear_Warranty_Fields() empties it.
    connect(cboManufacturer, &QComboBox::currentIndexChanged, this, [this] {
        txtManufacturer->setText(cboManufacturer->currentIndex() < 0
                                     ? QString()
                                     : Get_Supplier_Name(m_shell->client(), cboManufacturer->currentText()));
    });
}

QWidget *ProductWarrantyPage::frame() const
{
    return fraWarranty;
}

void ProductWarrantyPage::formLoaded()
{
    Setup_Gridbox(QStringLiteral("CRMPARTSLIST"), 1, grdPartList, m_shell);
}

void ProductWarrantyPage::showPage()
{
    // The lists come first and the item last: the stored codes are only searched for in these
    // lists, so with the order reversed there would be nothing to select.
    Load_Supplier_Combo(cboManufacturer, m_shell->client(), true);
    Load_Department_Combo(cboDepartment);
    Load_Parameter_Combo(cboCommission, QStringLiteral("COMMISSION_TYPE"), true);
    Load_Parameter_Combo(cboCertificate, QStringLiteral("CERTIFICATE_TYPE"), true);
    Load_Warranty_Attributes();
}

void ProductWarrantyPage::Clear_Warranty_Fields()
{
    for (QLineEdit *box : {txtParts, txtService, txtKey, txtPartsExt, txtServiceExt, txtKeyExt, txtKeyComponent})
        box->clear();
    // Only the selection is dropped. The entries stay, because Load_Warranty_Attributes() calls
    // this after the lists are filled and needs them right after.
    for (QComboBox *c : {cboManufacturer, cboDepartment, cboCertificate, cboCommission})
        c->setCurrentIndex(-1);
}

void ProductWarrantyPage::clearItem()
{
    Clear_Warranty_Fields();
}

void ProductWarrantyPage::Load_Warranty_Attributes()
{
    // Cleared before the query, so an item with no warranty row shows blank fields and not those
    // of the item before it.
    Clear_Warranty_Fields();
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_product_attribute_get"))
                               .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C));
    // No row is no error: the item simply has no warranty stored yet, and the blank fields can be
    // filled in and saved.
    if (!rows || rows->isEmpty())
        return;
    txtParts->setText(rows->text(0, u"parts_warranty"));
    txtService->setText(rows->text(0, u"service_warranty"));
    txtKey->setText(rows->text(0, u"key_warranty"));
    txtPartsExt->setText(rows->text(0, u"parts_warranty_ext"));
    txtServiceExt->setText(rows->text(0, u"service_warranty_ext"));
    txtKeyExt->setText(rows->text(0, u"key_warranty_ext"));
    txtKeyComponent->setText(rows->text(0, u"key_component"));
    // From here on the values are codes that have to be selected in their lists, not written as
    // text. Selecting the manufacturer also brings up its name through the signal connected in the
    // constructor.
    Find_In_List(rows->text(0, u"manufacturer"), cboManufacturer);
    Find_In_List(rows->text(0, u"department"), cboDepartment);
    Find_In_List(rows->text(0, u"certificate_type"), cboCertificate);
    Find_In_List(rows->text(0, u"commission_type"), cboCommission);
}

void ProductWarrantyPage::Save_Warranty_Attributes()
{
    // The page makes this test itself and leaves without a message, so a read-only screen sends
    // nothing.
    if (m_shell->readOnly())
        return;
    // A list without a selection sends nothing, so the stored value stays.
    auto n = [](const QLineEdit *box) { return Decimal::typed(box->text()).toVariant(); };
    // The periods go as key, parts and service, then their extensions in that same order, which is
    // not the order on screen. All six are numbers, so a swapped pair would raise no type error
    // and would store the wrong periods.
    const auto answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_product_attribute_update"))
                       .arg(m_shell->clientText(), C).arg(m_shell->itemText(), C)
                       .arg(cboManufacturer->currentText(), C).arg(cboCertificate->currentText(), C)
                       .arg(n(txtKey), N).arg(n(txtParts), N).arg(n(txtService), N).arg(n(txtKeyExt), N)
                       .arg(n(txtPartsExt), N).arg(n(txtServiceExt), N).arg(txtKeyComponent->text(), C)
                       .arg(cboCommission->currentText(), C).arg(cboDepartment->currentText(), C)
                       .arg(signedOnUserId(), C)));
    // The procedure's own message is shown for success and refusal alike, as an error when the
    // status is negative. The fields keep their values in both cases.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

} // namespace wms
